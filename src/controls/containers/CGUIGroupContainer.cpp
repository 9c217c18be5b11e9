/*
 * Draws a one-colour frame whose top edge is left open where the label stands, and can widen and
 * heighten itself as children are added. Construction, copying and assignment all end in Init(),
 * which sets the defaults and builds an empty label that the container owns until DeInit() deletes
 * it. Setters that change the look invalidate the area, so that DoDraw() works from the members at
 * the next drawing. Writing and reading the stream follow one fixed order of fields, with the base
 * class's part ahead of the container's own.
 */
#include "controls/containers/CGUIGroupContainer.h"

#include "controls/text/CGUIText.h"
#include "controls/text/OwnedLabel.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "resources/CGUILocalisationHandler.h"
#include "wrappers/CGfxWrap.h"

namespace
{
// Serves as the stream name and as the comment tag around the container's fields; writer and
// reader both build the closing tag from it with a leading slash.
const char* const cpcStreamName = "GUIGroupContainer";
} // namespace

// The label must be null before Init() runs, since Init() begins by deleting whatever the pointer
// holds.
CGUIGroupContainer::CGUIGroupContainer() : CGUICompositeObject(), m_pkLabel(nullptr)
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_pkLabel(nullptr)
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_pkLabel(nullptr)
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(const CGUIGroupContainer& kSource)
    : CGUICompositeObject(kSource), m_pkLabel(nullptr)
{
    CopyAttributes(kSource);
}

CGUIGroupContainer& CGUIGroupContainer::operator=(const CGUIGroupContainer& kSource)
{
    // Without this test, assigning a container to itself would reset its margins, colour and
    // AutoSize and discard its label.
    if (this != &kSource)
    {
        CGUICompositeObject::operator=(kSource);
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIGroupContainer::~CGUIGroupContainer()
{
    DeInit();
}

// Also runs on a live object, through assignment: the old label is deleted first, or the new one
// would overwrite the only pointer to it.
void CGUIGroupContainer::Init()
{
    DeInit();
    m_fFrameMarginX = 0.0f;
    m_fFrameMarginY = 0.0f;
    m_fHorizontalSpacing = 5.0f;
    m_fVerticalSpacing = 5.0f;
    m_uiFrameColor = 0xFF000000u;
    m_bAutoSize = false;
    m_pkLabel = new CGUIText(this, Zt_String(), 0.0f, 0.0f, true);
    SetStreamName(Zt_String(cpcStreamName));
}

void CGUIGroupContainer::DeInit()
{
    delete m_pkLabel;
    // Cleared so that a second call, from Init() or the destructor, deletes null, which does
    // nothing.
    m_pkLabel = nullptr;
}

void CGUIGroupContainer::CopyAttributes(const CGUIGroupContainer& /*kSource*/)
{
    // Sharing the source's label would delete it twice; the copy starts afresh.
    Init();
}

void CGUIGroupContainer::SetLabel(const Zt_String& kText)
{
    if (NOwnedLabel::SetString(m_pkLabel, this, kText))
    {
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetLabel(const TextResource_t& eTextID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // An ID out of range is only reported here; the call still goes on to hand it to the label.
    if (!rkRegistry.GetLocalisationHandler().IsValidID(eTextID))
    {
        // Worded as the button's message.
        rkRegistry.GetLocalisationHandler().ReportInvalidTextID(
            Zt_String("CGUIBaseButton::SetLabel: The given text-ID is out of range.\n"));
    }
    if (NOwnedLabel::SetTextID(m_pkLabel, this, eTextID))
    {
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetText(CGUIText* pkText)
{
    NOwnedLabel::Replace(m_pkLabel, this, pkText);
}

void CGUIGroupContainer::SetFrameMarginX(const float& fMargin)
{
    // An unchanged margin costs no redraw.
    if (fMargin != m_fFrameMarginX)
    {
        m_fFrameMarginX = fMargin;
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetFrameMarginY(const float& fMargin)
{
    if (fMargin != m_fFrameMarginY)
    {
        m_fFrameMarginY = fMargin;
        InvalidateArea();
    }
}

void CGUIGroupContainer::SetFrameMargin(const float& fMarginX, const float& fMarginY)
{
    SetFrameMarginX(fMarginX);
    SetFrameMarginY(fMarginY);
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameColor(const unsigned int& uiColor)
{
    if (uiColor != m_uiFrameColor)
    {
        m_uiFrameColor = uiColor;
        InvalidateArea();
    }
}

bool CGUIGroupContainer::AddObject(CGUIObject* pkChild)
{
    const bool bAdded = CGUICompositeObject::AddObject(pkChild);
    if (pkChild != nullptr && pkChild != this && m_bAutoSize)
    {
        GrowAround(*pkChild);
    }
    return bAdded;
}

// Extends only the right and bottom sides, and never shrinks. With margin 10 and spacing 5 the
// padding is 15: in a container 160 wide, a child at x 50 and 100 wide ends at 150, beyond 145, so
// the width becomes 165 and the label's text width 135.
void CGUIGroupContainer::GrowAround(const CGUIObject& kChild)
{
    const float fPadX = m_fFrameMarginX + m_fHorizontalSpacing;
    const float fRight = kChild.GetRelXPos() + kChild.GetWidth();
    if (fRight > GetWidth() - fPadX)
    {
        SetWidth(fRight + fPadX);
        // The label is null while ReadFromStream() has the base class read the children, which may
        // come through here.
        if (m_pkLabel != nullptr)
        {
            m_pkLabel->SetTextWidth(GetWidth() - 2.0f * fPadX);
        }
    }
    const float fPadY = m_fFrameMarginY + m_fVerticalSpacing;
    const float fBottom = kChild.GetRelYPos() + kChild.GetHeight();
    if (fBottom > GetHeight() - fPadY)
    {
        SetHeight(fBottom + fPadY);
    }
}

void CGUIGroupContainer::SetForegroundToFrameColor() const
{
    // The wrapper multiplies the alpha by the alpha of the object being drawn.
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(m_uiFrameColor);
}

bool CGUIGroupContainer::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fLeft = GetCurrentAbsXPos();
    const float fTop = GetCurrentAbsYPos();
    const float fRight = fLeft + GetCurrentWidth();
    const float fBottom = fTop + GetCurrentHeight();
    const float fX1 = fLeft + m_fFrameMarginX;
    const float fX2 = fRight - m_fFrameMarginX;
    const float fY1 = fTop + m_fFrameMarginY;
    const float fY2 = fBottom - m_fFrameMarginY;

    SetForegroundToFrameColor();
    rkGfx.SetLineWidth(1.0f);
    rkGfx.Line(fX1, fY1, fX1, fY2);
    rkGfx.Line(fX2, fY1, fX2, fY2);
    rkGfx.Line(fX1, fY2, fX2, fY2);
    if (m_pkLabel == nullptr)
    {
        return true;
    }
    float fLabelWidth = 0.0f;
    float fLabelHeight = 0.0f;
    m_pkLabel->GetRequiredTextSpace(fLabelWidth, fLabelHeight);
    const float fLabelX = m_pkLabel->GetRelXPos();
    // The top edge is drawn in two pieces around the label. With the container at x 100, the label
    // at 10 and 40 wide, the first piece ends at 110 and the second starts at 150.
    rkGfx.Line(fX1, fY1, fLeft + fLabelX, fY1);
    m_pkLabel->PrintText();
    // Set again because printing the label may leave another foreground colour behind.
    SetForegroundToFrameColor();
    rkGfx.Line(fLeft + fLabelX + fLabelWidth, fY1, fX2, fY1);
    return true;
}

// The order of the fields must match ReadFromStream(). The two spacings are not written, so a
// container read back keeps those it got from Init().
void CGUIGroupContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcStreamName);
    rkWriter.WriteFloat(m_fFrameMarginX, "FrameMarginX");
    rkWriter.WriteFloat(m_fFrameMarginY, "FrameMarginY");
    rkWriter.WriteHex(m_uiFrameColor, "FrameColor");
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteCommentTag(Zt_String("/") + cpcStreamName);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIGroupContainer::ReadFromStream()
{
    // The label from Init() goes first, as the pointer is overwritten further down by the one
    // loaded from the stream.
    DeInit();
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    // Children go through AddObject with the AutoSize held before reading.
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcStreamName);
    m_fFrameMarginX = rkReader.ReadSize("CGUIGroupContainer::ReadFromStream:", "FrameMarginX",
                                        "its frame is drawn outside its area");
    m_fFrameMarginY = rkReader.ReadSize("CGUIGroupContainer::ReadFromStream:", "FrameMarginY",
                                        "its frame is drawn outside its area");
    m_uiFrameColor = rkReader.ReadHex("FrameColor");
    m_bAutoSize = rkReader.ReadBool("AutoSize");
    m_pkLabel = CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream();
    // Loading may yield no label. One that is loaded gets this container as its owner, and
    // DeInit() deletes it like the one made in Init().
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetOwner(this);
    }
    rkReader.DeleteCommentTag(Zt_String("/") + cpcStreamName);
}
