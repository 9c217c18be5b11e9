/*
 * Splits a container into two panes along one axis, with a handle between them that the user can
 * drag. The handle's position is its centre, measured from the container's own edge; layout turns
 * it into the areas of both panes and a handle rectangle, which hit testing and drawing then use.
 * Mouse events set a highlighted and a pressed flag, and a drag moves the handle only while the
 * highlight is on. Adding and removing children keeps the two pane pointers in step with the child
 * list, and changes of size, position or orientation run the layout again.
 */
#include "controls/containers/CGUISplitContainer.h"

#include "controls/display/DisplayControlSupport.h"
#include "core/GUIServices.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

using GUIServices::Resources;

namespace
{
const unsigned int cuiOpaqueBlack = 0xFF000000u;
// The setters never make the container this small or smaller.
const float cfMinimumSize = 20.0f;

} // namespace

CGUISplitContainer::CGUISplitContainer()
    : CGUICompositeObject(), CGUIColorPropertyObserver(), m_eOrientation(0), m_fHandlePosition(0.0f),
      m_fHandleSize(5.0f), m_eHandleImage(ImageResource_t(0)), m_eHandleImageHighlighted(ImageResource_t(0)),
      m_uiHandleEnlarge(0), m_pkFirst(nullptr), m_pkSecond(nullptr), m_kHandleRect(), m_bHighlighted(false),
      m_bPressed(false)
{
    Init();
}

CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                                       float const& fWidth, float const& fHeight, ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver(),
      m_eOrientation(0), m_fHandlePosition(fHeight * 0.5f), m_fHandleSize(5.0f),
      m_eHandleImage(ImageResource_t(0)), m_eHandleImageHighlighted(ImageResource_t(0)), m_uiHandleEnlarge(0),
      m_pkFirst(nullptr), m_pkSecond(nullptr), m_kHandleRect(), m_bHighlighted(false), m_bPressed(false)
{
    Init();
}

CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, CGUIRect const& kRect,
                                       ObjectHandle_t const& eID)
    : CGUISplitContainer(pkParent, kRect.m_fX1, kRect.m_fY1, kRect.m_fX2 - kRect.m_fX1,
                         kRect.m_fY2 - kRect.m_fY1, eID)
{
}

// Frees the images first, then drops the two colour properties that Init added, in reverse order.
CGUISplitContainer::~CGUISplitContainer()
{
    DeInit();
    RemoveColorProperty(INDEX_COLORHIGHLIGHTED);
    RemoveColorProperty(INDEX_COLOR);
}

void CGUISplitContainer::Init()
{
    SetStreamName(Zt_String("GUISplitContainer"));
    AddColorProperty(INDEX_COLOR, false, cuiOpaqueBlack, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLORHIGHLIGHTED, false, cuiOpaqueBlack, GlobalProperty_t(0));
}

// Clearing the ids after the release leaves no stale image for drawing or for a second call to
// pick up; DoPostDraw takes 0 as no image.
void CGUISplitContainer::DeInit()
{
    Resources().FreeImageResource(m_eHandleImage);
    Resources().FreeImageResource(m_eHandleImageHighlighted);
    m_eHandleImage = ImageResource_t(0);
    m_eHandleImageHighlighted = ImageResource_t(0);
}

// The length the handle can travel along: the width when the panes lie side by side, otherwise the
// height. Any orientation other than vertical counts as stacked here.
float CGUISplitContainer::GetAxisLength() const
{
    return m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL ? GetWidth() : GetHeight();
}

// Clamps the centre so that the whole handle stays inside, then lays out the panes. With a height
// of 100 and a handle size of 5, the allowed centres run from 2.5 to 97.5, so a request for 99
// ends at 97.5.
void CGUISplitContainer::SetHandlePosition(float const& fPosition)
{
    const float fHalf = m_fHandleSize * 0.5f;
    float fPos = fPosition;
    if (fPos < fHalf)
    {
        fPos = fHalf;
    }
    // The upper limit wins in a container smaller than the handle.
    if (fPos > GetAxisLength() - fHalf)
    {
        fPos = GetAxisLength() - fHalf;
    }
    m_fHandlePosition = fPos;
    AdjustContainers();
}

// Takes an absolute point, as the mouse events deliver it, and uses only the coordinate along the
// split axis. Subtracting the container's absolute position gives the local position that the
// other overload clamps.
void CGUISplitContainer::SetHandlePosition(float const& fX, float const& fY)
{
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        SetHandlePosition(fY - GetCurrentAbsYPos());
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        SetHandlePosition(fX - GetCurrentAbsXPos());
    }
}

void CGUISplitContainer::SetHandleSize(float const& fSize)
{
    if (fSize != m_fHandleSize)
    {
        m_fHandleSize = fSize;
        AdjustContainers();
    }
}

void CGUISplitContainer::SetHandleOrientation(CGUICommonEnums::Orientation_t const& eOrientation)
{
    if (eOrientation != m_eOrientation)
    {
        m_eOrientation = eOrientation;
        AdjustContainers();
    }
}

void CGUISplitContainer::SetHandleImage(ImageResource_t const& eNormal, ImageResource_t const& eHighlighted)
{
    displaycontrol::ReplaceImage(m_eHandleImage, eNormal);
    displaycontrol::ReplaceImage(m_eHandleImageHighlighted, eHighlighted);
}

void CGUISplitContainer::GetHandleImage(ImageResource_t& reNormal, ImageResource_t& reHighlighted) const
{
    reNormal = m_eHandleImage;
    reHighlighted = m_eHandleImageHighlighted;
}

void CGUISplitContainer::SetHandleColor(unsigned int const& uiNormal, unsigned int const& uiHighlighted)
{
    SetColorProperty(INDEX_COLOR, uiNormal);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, uiHighlighted);
}

void CGUISplitContainer::SetHandleColor(GlobalProperty_t const& eNormal, GlobalProperty_t const& eHighlighted)
{
    SetColorProperty(INDEX_COLOR, eNormal);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, eHighlighted);
}

void CGUISplitContainer::GetHandleColor(unsigned int& ruiNormal, unsigned int& ruiHighlighted) const
{
    ruiNormal = GetColorValue(INDEX_COLOR);
    ruiHighlighted = GetColorValue(INDEX_COLORHIGHLIGHTED);
}

// An empty pane is passed as null and skipped, so the layout can run with no child, one child or
// two. Positions are relative to this container.
void CGUISplitContainer::SetChildArea(CGUIObject* pkChild, float fX, float fY, float fWidth, float fHeight)
{
    if (pkChild == nullptr)
    {
        return;
    }
    pkChild->SetRelXPos(fX);
    pkChild->SetRelYPos(fY);
    pkChild->SetWidth(fWidth);
    pkChild->SetHeight(fHeight);
}

// Derives everything from the handle's centre and size, so it has to run after either of them, the
// orientation, the container's size or a pane pointer changes. An orientation that is neither
// horizontal nor vertical leaves the panes and the handle rectangle as they were.
void CGUISplitContainer::AdjustContainers()
{
    const float fHalf = m_fHandleSize * 0.5f;
    const float fW = GetWidth();
    const float fH = GetHeight();
    // Rounding both edges down puts them on whole units, and the panes reuse the same values, so
    // neither a gap nor an overlap appears beside the handle. A centre of 50 with size 5 gives
    // edges 47 and 52; in a height of 100 the first pane gets 47 and the second 48.
    const float fStart = std::floor(m_fHandlePosition - fHalf);
    const float fEnd = std::floor(m_fHandlePosition + fHalf);
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        SetChildArea(m_pkFirst, 0.0f, 0.0f, fW, fStart);
        SetChildArea(m_pkSecond, 0.0f, fEnd, fW, fH - fEnd);
        m_kHandleRect = CGUIRect(0.0f, fStart, fW, fEnd);
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        SetChildArea(m_pkFirst, 0.0f, 0.0f, fStart, fH);
        SetChildArea(m_pkSecond, fEnd, 0.0f, fW - fEnd, fH);
        m_kHandleRect = CGUIRect(fStart, 0.0f, fEnd, fH);
    }
    InvalidateChildren();
}

void CGUISplitContainer::CenterSplitterHandle()
{
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        m_fHandlePosition = (GetHeight() - m_fHandleSize) * 0.5f;
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        m_fHandlePosition = (GetWidth() - m_fHandleSize) * 0.5f;
    }
    AdjustContainers();
}

// Works on a copy of the handle rectangle, so the enlarged grab zone affects hits but not drawing.
// It grows only across the handle: edges 47 and 52 with an enlargement of 3 accept 44 up to, but
// not including, 55.
bool CGUISplitContainer::IsInsideSplitter(float const& fX, float const& fY) const
{
    CGUIRect kRect = m_kHandleRect;
    const float fEnlarge = static_cast<float>(m_uiHandleEnlarge);
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        kRect.m_fY1 -= fEnlarge;
        kRect.m_fY2 += fEnlarge;
    }
    else
    {
        kRect.m_fX1 -= fEnlarge;
        kRect.m_fX2 += fEnlarge;
    }
    // The stored rectangle is local while the mouse point is absolute, so the copy is shifted
    // before the comparison.
    kRect.Move(GetCurrentAbsXPos(), GetCurrentAbsYPos());
    if (!kRect.m_bValid)
    {
        return false;
    }
    return kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY && fY < kRect.m_fY2;
}

void CGUISplitContainer::SetHighlighted(bool bHighlighted)
{
    m_bHighlighted = bHighlighted;
    InvalidateArea();
}

bool CGUISplitContainer::DoMouseMove(float const& fX, float const& fY)
{
    // While the button is held, the highlight stays as the press left it. Otherwise a pointer that
    // outruns the handle would clear it, and DoDrag would stop following.
    if (m_bPressed)
    {
        return false;
    }
    const bool bInside = IsInsideSplitter(fX, fY);
    SetHighlighted(bInside);
    return bInside;
}

bool CGUISplitContainer::DoMouseEnter(float const& fX, float const& fY)
{
    return DoMouseMove(fX, fY);
}

// Decides whether a following drag belongs to the handle: a press outside turns the highlight off,
// and DoDrag then refuses. The pressed flag is set either way, so moving over the handle with the
// button down does not start a drag.
bool CGUISplitContainer::DoButtonDown(float const& fX, float const& fY)
{
    m_bPressed = true;
    const bool bInside = IsInsideSplitter(fX, fY);
    SetHighlighted(bInside);
    return bInside;
}

bool CGUISplitContainer::DoButtonUp(float const& /*fX*/, float const& /*fY*/)
{
    m_bPressed = false;
    // Remembered before the highlight is cleared, because the result reports whether the handle
    // was in use.
    const bool bWasHighlighted = m_bHighlighted;
    if (bWasHighlighted)
    {
        SetHighlighted(false);
    }
    return bWasHighlighted;
}

bool CGUISplitContainer::DoMouseLeave(float const& /*fX*/, float const& /*fY*/)
{
    // During a press the pointer may leave the container without ending the drag, so the highlight
    // is kept until the button is released.
    if (!m_bPressed)
    {
        SetHighlighted(false);
    }
    return false;
}

// Uses the absolute pointer position and ignores the deltas, so the handle's centre goes to the
// pointer and clamping at an edge builds up no offset. When the pointer comes back from beyond the
// edge, the handle follows again at once.
bool CGUISplitContainer::DoDrag(float const& /*fDX*/, float const& /*fDY*/, float const& fX, float const& fY)
{
    if (!m_bHighlighted)
    {
        return false;
    }
    // Invalidated before and after the move, so that both the old and the new layout are covered.
    InvalidateArea();
    SetHandlePosition(fX, fY);
    InvalidateArea();
    return true;
}

bool CGUISplitContainer::DoDragEnd(float const& /*fX*/, float const& /*fY*/)
{
    m_bHighlighted = false;
    return true;
}

bool CGUISplitContainer::DoDoubleClick(float const& fX, float const& fY)
{
    if (!IsInsideSplitter(fX, fY))
    {
        return false;
    }
    InvalidateArea();
    CenterSplitterHandle();
    InvalidateArea();
    return true;
}

// A width of 20 or less is ignored, not raised to the minimum, so the old width stays. In vertical
// orientation the handle keeps its share of the width: growing from 200 to 300 moves a centre at
// 50 to 75.
void CGUISplitContainer::SetWidth(float const& fWidth)
{
    // Read before the base class stores the new width, since the ratio needs the old one. An old
    // width of 0 has no ratio, and the position is then left alone.
    const float fOld = GetWidth();
    if (fWidth == fOld || fWidth <= cfMinimumSize)
    {
        return;
    }
    CGUICompositeObject::SetWidth(fWidth);
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL && fOld != 0.0f)
    {
        m_fHandlePosition *= fWidth / fOld;
    }
    AdjustContainers();
}

// The counterpart of SetWidth: the handle position scales only in horizontal orientation, where it
// is measured along the height. The panes are laid out again in both orientations.
void CGUISplitContainer::SetHeight(float const& fHeight)
{
    const float fOld = GetHeight();
    if (fHeight == fOld || fHeight <= cfMinimumSize)
    {
        return;
    }
    CGUICompositeObject::SetHeight(fHeight);
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL && fOld != 0.0f)
    {
        m_fHandlePosition *= fHeight / fOld;
    }
    AdjustContainers();
}

// Holds at most two children; a third is refused before the base class sees it. The first child
// fills the first pane, the next one the pane that is still empty.
bool CGUISplitContainer::AddObject(CGUIObject* pkChild)
{
    if (GetNumberOfChildren() >= 2)
    {
        return false;
    }
    const bool bResult = CGUICompositeObject::AddObject(pkChild);
    if (GetNumberOfChildren() == 1)
    {
        // Taken from the child list and not from the argument, so if the base class refuses a
        // second child, the existing one remains the first pane.
        m_pkFirst = GetChild(0);
        m_pkSecond = nullptr;
    }
    else if (GetNumberOfChildren() == 2)
    {
        if (m_pkFirst == nullptr)
        {
            m_pkFirst = pkChild;
        }
        else if (m_pkSecond == nullptr)
        {
            m_pkSecond = pkChild;
        }
    }
    AdjustContainers();
    return bResult;
}

// Index 0 puts the child in front, index 1 behind an existing first child. Index 1 in an empty
// container is refused, as there would be no first pane before it.
bool CGUISplitContainer::AddObject(CGUIObject* pkChild, unsigned int const& uiIndex)
{
    if (pkChild == nullptr || GetNumberOfChildren() >= 2)
    {
        return false;
    }
    if (uiIndex == 0)
    {
        if (GetNumberOfChildren() == 0)
        {
            AddObject(pkChild);
            return true;
        }
        // Children are only appended, so the old child is taken out and added again after the new
        // one. Removing it empties the first pane pointer, which lets the new child take that
        // place and the old one become the second pane.
        CGUIObject* pkOld = GetChild(0);
        RemoveObject(pkOld);
        AddObject(pkChild);
        AddObject(pkOld);
        return true;
    }
    if (uiIndex == 1)
    {
        if (GetNumberOfChildren() == 0)
        {
            return false;
        }
        AddObject(pkChild);
        return true;
    }
    // No third place: the child stays with the caller.
    return false;
}

void CGUISplitContainer::RemoveObject(CGUIObject* pkChild)
{
    CGUICompositeObject::RemoveObject(pkChild);
    if (pkChild != nullptr && pkChild == m_pkFirst)
    {
        // The second pane moves up, so the first pointer keeps matching child 0. The remaining
        // child takes over the first area, and the handle stays where it is.
        m_pkFirst = m_pkSecond;
        m_pkSecond = nullptr;
    }
    else if (pkChild != nullptr && pkChild == m_pkSecond)
    {
        m_pkSecond = nullptr;
    }
    AdjustContainers();
}

void CGUISplitContainer::DoPostDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kRect = m_kHandleRect;
    kRect.Move(GetCurrentAbsXPos(), GetCurrentAbsYPos());
    // Image and colour are chosen by the highlight state separately: with only a normal image set,
    // the highlighted handle is drawn as a filled rectangle in the highlight colour.
    const ImageResource_t eImage = m_bHighlighted ? m_eHandleImageHighlighted : m_eHandleImage;
    if (eImage != ImageResource_t(0))
    {
        rkGfx.BlitImgExt(eImage, kRect, true, 255);
        return;
    }
    const unsigned int uiColor = GetColorValue(m_bHighlighted ? INDEX_COLORHIGHLIGHTED : INDEX_COLOR);
    // The setter scales the alpha by the drawing alpha factor, once.
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.FilledRect(kRect);
}

// Reads the fields in the order WriteToStream writes them; a change to one needs the same change
// in the other.
void CGUISplitContainer::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIComponentManager::GetInstance().GetStreamReader();
    rkReader.DeleteCommentTag("GUISplitContainer");
    m_eOrientation = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                         CGUICommonEnums::ORIENTATION_VERTICAL);
    // Kept in a local until the end, because clamping it needs the orientation and the handle
    // size, and the size comes later in the stream.
    const float fPosition = rkReader.ReadFloat("SplitterPosition");
    m_fHandleSize = rkReader.ReadSize("CGUISplitContainer::ReadFromStream:", "SplitterSize",
                                      "the splitter and its panes are drawn wrong");
    // Streams before version 2 do not carry this field, so the member keeps its present value, 0
    // in a newly built container.
    if (uiVersion >= 2)
    {
        m_uiHandleEnlarge = rkReader.ReadUInt("SplitterEnlarge");
    }
    const ImageResource_t eImage = rkReader.ReadImageID("SplitterImage");
    const ImageResource_t eImageH = rkReader.ReadImageID("SplitterImageH");
    SetHandleImage(eImage, eImageH);
    SetColorProperty(INDEX_COLOR, rkReader.ReadColor("SplitterColor"));
    SetColorProperty(INDEX_COLORHIGHLIGHTED, rkReader.ReadColor("SplitterColorH"));
    rkReader.DeleteCommentTag("/GUISplitContainer");
    // The pane pointers are not streamed themselves; they are taken from the children by index.
    // This must come before SetHandlePosition, whose layout places the panes.
    m_pkFirst = GetNumberOfChildren() > 0 ? GetChild(0) : nullptr;
    m_pkSecond = GetNumberOfChildren() > 1 ? GetChild(1) : nullptr;
    SetHandlePosition(fPosition);
}

// The base class part goes out without a class id, since the header here has already dealt with
// it. A new field needs a higher CLASS_VERSION and a version check in ReadFromStream, as
// SplitterEnlarge has, so that older streams can still be read.
void CGUISplitContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIComponentManager::GetInstance().GetStreamWriter();
    rkWriter.WriteCommentTag("GUISplitContainer");
    rkWriter.WriteInt(static_cast<int>(m_eOrientation), "Orientation");
    rkWriter.WriteFloat(m_fHandlePosition, "SplitterPosition");
    rkWriter.WriteFloat(m_fHandleSize, "SplitterSize");
    rkWriter.WriteUInt(m_uiHandleEnlarge, "SplitterEnlarge");
    rkWriter.WriteImageID(m_eHandleImage, "SplitterImage");
    rkWriter.WriteImageID(m_eHandleImageHighlighted, "SplitterImageH");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "SplitterColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLORHIGHLIGHTED), "SplitterColorH");
    rkWriter.WriteCommentTag("/GUISplitContainer");
    WriteStreamingFooter(bWriteClassID);
}
