/*
 * Shows the dialog of another file inside this container, either adopted as a child tree or drawn
 * as a snapshot from a bitmap plane. SetFragmentName just marks the name for loading; LoadFragment
 * does the work, at the end of ReadFromStream or from DoDraw. Before and after loading it checks
 * that the dialog is not already shown around the container, as it would otherwise contain itself
 * without end. With no fragment to show, a placeholder is drawn. The nesting count is shared by
 * all containers, because loading one file can load further fragments inside it.
 */
#include "controls/containers/CGUIFragmentContainer.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "wrappers/CGfxWrap.h"
#include "zt/StringOperations.h"

const char* const CGUIFragmentContainer::XMLTAG_FRAGMENTFILENAME = "FragmentFileName";
unsigned int CGUIFragmentContainer::ms_uiNesting = 0;

namespace
{
void SetColor(CGfxWrap& rkGfx, unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue)
{
    // The setter scales the alpha by the drawing alpha factor, once.
    rkGfx.SetForegroundColor(ucRed, ucGreen, ucBlue, 255);
}

// A snapshot's name label: the built-in font, dark on a pale box that leaves the
// fragment seen through both.
const FontResource_t ceLabelFont = FontResource_t(-1);
const unsigned int cuiLabelBoxColor = 0x40FFFFFFu;
const unsigned int cuiLabelTextColor = 0x40000000u;
const float cfLabelMargin = 10.0f;
} // namespace

CGUIFragmentContainer::CGUIFragmentContainer() : CGUICompositeObject()
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                                             float const& fWidth, float const& fHeight,
                                             ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, CGUIRect const& kRect,
                                             ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init();
}

CGUIFragmentContainer::~CGUIFragmentContainer()
{
    DeInit();
}

void CGUIFragmentContainer::Init()
{
    SetStreamName(Zt_String("GUIFragmentContainer"));
    m_kFragmentFileName = Zt_String();
    m_bAutoSize = false;
    m_kFragment = nullptr;
    m_bSnapshot = false;
    m_uiSnapshotPlane = 0;
    m_bReload = false;
    m_bAdopted = false;
}

// The member is cleared before the deletion, so code that runs while the fragment is being
// destroyed finds none here and cannot delete it twice.
void CGUIFragmentContainer::DeInit()
{
    CGUIObject* pkFragment = m_kFragment.Get();
    m_kFragment = nullptr;
    m_bAdopted = false;
    delete pkFragment;
}

// Loads nothing yet: the flag lets the next LoadFragment go ahead, and DoDraw calls that while no
// fragment is held.
void CGUIFragmentContainer::SetFragmentName(Zt_String const& kName)
{
    m_kFragmentFileName = kName;
    m_bReload = true;
    InvalidateArea();
}

// With auto-size on, a loaded fragment dictates the size and outside requests are dropped. Before
// anything is loaded they still apply.
void CGUIFragmentContainer::SetWidth(float const& fWidth)
{
    if (m_bAutoSize && m_kFragment.Get() != nullptr)
    {
        return;
    }
    CGUICompositeObject::SetWidth(fWidth);
}

void CGUIFragmentContainer::SetHeight(float const& fHeight)
{
    if (m_bAutoSize && m_kFragment.Get() != nullptr)
    {
        return;
    }
    CGUICompositeObject::SetHeight(fHeight);
}

// Object ID 0 counts as no ID and matches nothing. The search starts at the parent: if a page with
// ID 1200 surrounds the container and the loaded top object also has 1200, the result is true.
bool CGUIFragmentContainer::HasAncestorID(const CGUIObject& kFragment) const
{
    const ObjectHandle_t eID = kFragment.GetObjectID();
    if (eID == ObjectHandle_t(0))
    {
        return false;
    }
    for (const CGUICompositeObject* pkAncestor = GetParent(); pkAncestor != nullptr;
         pkAncestor = pkAncestor->GetParent())
    {
        if (pkAncestor->GetObjectID() == eID)
        {
            return true;
        }
    }
    return false;
}

// An empty result means the file may be loaded. Otherwise the sentence starts with a space, as
// RefuseRecursion appends it to another one.
Zt_String CGUIFragmentContainer::WhyFileIsInUse() const
{
    // A fragment read before it is linked into the tree cannot see its ancestors:
    // the files still being read stand in for them, the page that holds it among them.
    bool bInUse =
        CGUIComponentManager::GetInstance().GetFactoryManager().IsDialogBeingRead(m_kFragmentFileName);
    const CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    const Zt_String kKey = rkFiles.FileKey(m_kFragmentFileName);
    // Only ancestors that are fragment containers carry a file name to compare. A surrounding page
    // that was opened directly is found by the test above while it is being read, or by its object
    // ID once the fragment is loaded.
    for (const CGUICompositeObject* pkAncestor = GetParent(); pkAncestor != nullptr && !bInUse;
         pkAncestor = pkAncestor->GetParent())
    {
        const CGUIFragmentContainer* pkOuter = dynamic_cast<const CGUIFragmentContainer*>(pkAncestor);
        bInUse = pkOuter != nullptr && rkFiles.FileKey(pkOuter->m_kFragmentFileName) == kKey;
    }
    if (bInUse)
    {
        return Zt_String(" The dialog is shown around the container already.");
    }
    // The count covers loads still in progress, so with MAX_NESTING of them under way the next one
    // is refused.
    if (ms_uiNesting >= MAX_NESTING)
    {
        return Zt_String(" Fragments nest ") + Zt_String(MAX_NESTING) + " deep there, the most they may.";
    }
    return Zt_String();
}

// Turning the snapshot off as well makes DoDraw stop asking for the file at each drawing, so the
// error is not logged again with every frame.
void CGUIFragmentContainer::RefuseRecursion(const Zt_String& kWhy, const CGUIStreamReader* pkReader)
{
    m_bSnapshot = false;
    m_uiSnapshotPlane = 0;
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "), Zt_String("CGUIFragmentContainer::SetFragmentName: Recursion detected.") +
                                  Named(Zt_String("names the dialog '") +
                                            StringOperations::Quoted(m_kFragmentFileName) + "'." + kWhy,
                                        pkReader) +
                                  "\n");
}

// Without a reader the sentence carries no position in a file. With one, a nonzero m_uiNamePlace
// points at the spot where the name was read; zero falls back to the reader's own position.
Zt_String CGUIFragmentContainer::Named(const Zt_String& kSentence, const CGUIStreamReader* pkReader) const
{
    const Zt_String kNamed = Zt_String(" The fragment container with object ID ") +
                             Zt_String(static_cast<int>(GetObjectID())) + " " + kSentence;
    if (pkReader == nullptr)
    {
        return kNamed;
    }
    return m_uiNamePlace != 0 ? pkReader->LocatedAt(kNamed, m_uiNamePlace) : pkReader->Located(kNamed);
}

void CGUIFragmentContainer::LoadFragment()
{
    LoadFragment(nullptr);
}

// An empty name or a cleared reload flag ends the call before the present fragment is touched. The
// reader serves only to give messages a position and may be null.
void CGUIFragmentContainer::LoadFragment(const CGUIStreamReader* pkReader)
{
    if (!m_bReload || m_kFragmentFileName.IsEmpty())
    {
        return;
    }
    // Cleared before the attempt, so a load that fails or is refused is not tried again at the
    // next drawing.
    m_bReload = false;
    DeInit();
    if (CGUI::ms_pkInstance == nullptr)
    {
        return;
    }
    const Zt_String kInUse = WhyFileIsInUse();
    if (!kInUse.IsEmpty())
    {
        RefuseRecursion(kInUse, pkReader);
        return;
    }
    // A file that cannot be opened is named in one line, with the container.
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Loading can reach further fragment containers, which set a namer of their own. Each one puts
    // back what it found, so a message about the outer file names the outer container again.
    const Zt_String kOuterNamer = rkFactories.GetDialogNamer();
    rkFactories.SetDialogNamer(Named(Zt_String("names it."), pkReader));
    ++ms_uiNesting;
    CGUIObject* pkFragment =
        CGUI::ms_pkInstance->LoadDialog(m_kFragmentFileName, m_bSnapshot, m_uiSnapshotPlane);
    --ms_uiNesting;
    rkFactories.SetDialogNamer(kOuterNamer);
    if (pkFragment == nullptr)
    {
        return;
    }
    // The top object's ID is known only after loading, hence this second check. The reason is put
    // together before the deletion because it reads that ID from the fragment.
    if (HasAncestorID(*pkFragment))
    {
        const Zt_String kWhy = Zt_String(" Its top object has the object ID ") +
                               Zt_String(static_cast<int>(pkFragment->GetObjectID())) +
                               " of an object around the container.";
        delete pkFragment;
        RefuseRecursion(kWhy, pkReader);
        return;
    }
    m_kFragment = pkFragment;
    // Only a live fragment becomes a child, replacing those there before. A snapshot's fragment
    // stays outside the tree, and DrawSnapshot shows its picture.
    if (!m_bSnapshot)
    {
        RemoveAllChildren();
        pkFragment->SetParent(this);
        m_bAdopted = true;
        InvalidateArea();
    }
    // Calls the base class directly, since the container's own SetWidth and SetHeight ignore
    // requests now that a fragment is held.
    if (m_bAutoSize)
    {
        CGUICompositeObject::SetWidth(pkFragment->GetWidth());
        CGUICompositeObject::SetHeight(pkFragment->GetHeight());
    }
}

void CGUIFragmentContainer::DrawPlaceholder() const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetCurrentScreenRect();
    SetColor(rkGfx, 0x44, 0xFF, 0x11);
    rkGfx.FilledRect(kArea);
    SetColor(rkGfx, 0xFF, 0x66, 0xAA);
    rkGfx.SetLineWidth(2.0f);
    rkGfx.Line(kArea);
    // Swapping the two x values gives the other diagonal: for an area from 0,0 to 100,50 this line
    // runs from 100,0 to 0,50.
    rkGfx.Line(CGUIRect(kArea.m_fX2, kArea.m_fY1, kArea.m_fX1, kArea.m_fY2));
}

void CGUIFragmentContainer::DrawSnapshot() const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIBitmapPlane* pkPlane = rkGfx.GetBitmapPlane(m_uiSnapshotPlane);
    CGUIObject* pkFragment = m_kFragment.Get();
    if (pkPlane == nullptr || pkFragment == nullptr)
    {
        return;
    }
    // The plane belongs to the graphics wrapper, so its position is put back after drawing. Its
    // size and alpha values are left as set here.
    const float fOldX = pkPlane->GetXPos2D();
    const float fOldY = pkPlane->GetYPos2D();
    pkPlane->SetPos2D(GetCurrentAbsXPos(), GetCurrentAbsYPos() - 0.5f);
    pkPlane->SetWidth(pkFragment->GetWidth(), true);
    pkPlane->SetHeight(pkFragment->GetHeight(), true);
    pkPlane->SetAlphaValues(GetAlpha(), GetAlpha(), GetAlpha(), GetAlpha());
    pkPlane->DoDraw();
    pkPlane->SetPos2D(fOldX, fOldY);
}

bool CGUIFragmentContainer::DoDraw()
{
    if (!m_kFragmentFileName.IsEmpty())
    {
        if (m_kFragment.Get() != nullptr)
        {
            if (!m_bSnapshot)
            {
                // The adopted tree draws itself as a child.
                return true;
            }
        }
        else
        {
            // While the reload flag is clear this returns at once, so a failed load costs no new
            // attempt with each frame.
            LoadFragment();
        }
    }
    if (!m_bSnapshot)
    {
        // A page change that started from the fragment deletes it at its end and leaves the page it entered
        // in its place: the placeholder would show around that page wherever it turns or shrinks in the
        // next change.
        if (m_kFragment.Get() == nullptr && !(m_bAdopted && GetNumberOfChildren() != 0))
        {
            DrawPlaceholder();
        }
        return true;
    }
    // A snapshot is asked for anew at every drawing.
    m_bReload = true;
    LoadFragment();
    // LoadFragment leaves the flag set when the name is empty, so it is cleared here in any case.
    m_bReload = false;
    if (m_kFragment.Get() == nullptr)
    {
        DrawPlaceholder();
    }
    // Tested again because the load just made may have been refused, which turns the snapshot off
    // and sets its plane to 0.
    if (!m_bSnapshot || m_uiSnapshotPlane == 0)
    {
        return true;
    }
    DrawSnapshot();
    return true;
}

void CGUIFragmentContainer::DoPostDraw()
{
    if (!m_bSnapshot || m_kFragmentFileName.IsEmpty())
    {
        return;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetFont(ceLabelFont);
    float fTextWidth = 0.0f;
    float fTextHeight = 0.0f;
    rkGfx.RequiredSpace(&m_kFragmentFileName, fTextWidth, fTextHeight);
    const CGUIRect kArea = GetCurrentScreenRect();
    // The box is centred on the container and grows with the text. In an area of 400 by 300, a
    // name 80 wide and 20 high gives a box from 150,130 to 250,170, with the text starting at
    // 160,140.
    const float fCX = (kArea.m_fX1 + kArea.m_fX2) * 0.5f;
    const float fCY = (kArea.m_fY1 + kArea.m_fY2) * 0.5f;
    const float fHalfW = fTextWidth * 0.5f + cfLabelMargin;
    const float fHalfH = fTextHeight * 0.5f + cfLabelMargin;
    rkGfx.SetForegroundColor(cuiLabelBoxColor);
    rkGfx.FilledRect(CGUIRect(fCX - fHalfW, fCY - fHalfH, fCX + fHalfW, fCY + fHalfH));
    rkGfx.SetForegroundColor(cuiLabelTextColor);
    rkGfx.Text(fCX - fTextWidth * 0.5f, fCY - fTextHeight * 0.5f, &m_kFragmentFileName);
}

void CGUIFragmentContainer::ReadFromStream()
{
    // The old fragment goes first, before the base class reads new children.
    DeInit();
    ReadStreamingHeader(CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIFragmentContainer");
    // Zero while the name is being read, then the place just behind it. Messages logged after
    // AutoSize has been read can thus still point at the name.
    m_uiNamePlace = 0;
    SetFragmentName(rkReader.ReadString(XMLTAG_FRAGMENTFILENAME));
    m_uiNamePlace = rkReader.GetPlace();
    if (m_kFragmentFileName.IsEmpty())
    {
        // Nothing sets a name later: the crossed box would stand there unexplained.
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUIFragmentContainer::ReadFromStream:") +
                Named(Zt_String(
                          "names no dialog: its FragmentFileName is empty, and it draws its placeholder."),
                      &rkReader) +
                "\n");
    }
    m_bAutoSize = rkReader.ReadBool("AutoSize");
    rkReader.DeleteCommentTag("/GUIFragmentContainer");
    // Comes after AutoSize, because LoadFragment decides by it whether to take over the fragment's
    // size. The place is reset afterwards, as it has meaning only for this reader.
    LoadFragment(&rkReader);
    m_uiNamePlace = 0;
}

// Stores the name and the auto-size flag in the order ReadFromStream expects. The snapshot
// settings are not among the fields written here.
void CGUIFragmentContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIFragmentContainer");
    rkWriter.WriteString(m_kFragmentFileName, XMLTAG_FRAGMENTFILENAME);
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteCommentTag("/GUIFragmentContainer");
    WriteStreamingFooter(bWriteClassID);
}
