/*
 * Keeps a boolean selection on top of the button and tells observers when it changes. A click or
 * an incoming value ends in SetSelected, which stores the state, asks for a redraw and then
 * notifies the selection observers and the data pool connector. Drawing first computes the box for
 * the current layout and stores it in m_kIconRect, then paints frame, box and tick, and last
 * places the label beside the stored box, so that order matters. Streaming restores four versions,
 * which differ in the order of their fields.
 */
#include "controls/buttons/CGUIBaseCheckBox.h"

#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

#include <algorithm>

namespace
{
const float cfLabelGap = 5.0f;
// A dark box inside the state-coloured frame, and the tick's distance from the frame.
const unsigned int cuiBoxColor = 0xFF373737u;
// Both distances count from the outer edge of the box, so the tick starts 2 units inside the dark
// area.
const float cfFrameWidth = 2.0f;
const float cfTickInset = 4.0f;

// Fetches the property at each call instead of keeping the colour, so drawing follows the global
// properties.
void UseColorProperty(CGfxWrap& rkGfx, GlobalProperty_t eProperty)
{
    rkGfx.SetForegroundColor(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(eProperty));
}
} // namespace

CGUIBaseCheckBox::CGUIBaseCheckBox() : CGUIBaseButton(), m_kIconRect()
{
    Init(false);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                   const float& fWidth, const float& fHeight, const bool& bSelected,
                                   const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, fX, fY, fWidth, fHeight, Zt_String(), nullptr, eID), m_kIconRect()
{
    Init(bSelected);
}

CGUIBaseCheckBox::CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                   const bool& bSelected, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, Zt_String(), nullptr, eID), m_kIconRect()
{
    Init(bSelected);
}

// The selection subject is not copied: it starts out fresh, so observers of the source hear
// nothing from the copy.
CGUIBaseCheckBox::CGUIBaseCheckBox(const CGUIBaseCheckBox& kSource)
    : CGUIBaseButton(kSource), m_eLayout(LAYOUT_SQUARE_LEFT), m_kIconRect(), m_bSelected(false)
{
    SetStreamName(Zt_String("GUIBaseCheckBox"));
    CopyAttributes(kSource);
}

CGUIBaseCheckBox& CGUIBaseCheckBox::operator=(const CGUIBaseCheckBox& kSource)
{
    if (this != &kSource)
    {
        // Label and command stay this box's own.
        CGUIObject::operator=(kSource);
        // Writes the fields directly, not through SetSelected, so this box's observers are not
        // told when the assignment changes its selection.
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIBaseCheckBox::~CGUIBaseCheckBox() {}

void CGUIBaseCheckBox::Init(const bool& bSelected)
{
    m_eLayout = LAYOUT_SQUARE_LEFT;
    m_bSelected = bSelected;
    // Runs after the base constructor, so this name replaces one set there.
    SetStreamName(Zt_String("GUIBaseCheckBox"));
}

void CGUIBaseCheckBox::CopyAttributes(const CGUIBaseCheckBox& kSource)
{
    m_eLayout = kSource.m_eLayout;
    m_kIconRect = kSource.m_kIconRect;
    m_bSelected = kSource.m_bSelected;
}

void CGUIBaseCheckBox::SetCheckBoxLayout(CheckBoxLayout_t eLayout)
{
    if (eLayout != m_eLayout)
    {
        // The rectangles are not recomputed here; the next draw does that from the new layout.
        m_eLayout = eLayout;
        InvalidateArea();
    }
}

void CGUIBaseCheckBox::SetSelected(bool bSelected)
{
    // Setting the same state again notifies nobody. This also ends the recursion when an observer
    // answers a change by setting the same value back.
    if (bSelected == m_bSelected)
    {
        return;
    }
    // Stored before anyone is notified, so an observer that calls IsSelected already sees the new
    // state.
    m_bSelected = bSelected;
    InvalidateArea();
    const CGUIValue kValue(bSelected);
    m_kSelectionSubject.NotifyObservers(kValue, this, 0, 0);
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
}

bool CGUIBaseCheckBox::SetValue(const CGUIValue& kValue)
{
    SetSelected(kValue.ToBool());
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

bool CGUIBaseCheckBox::DoClick(const float& fX, const float& fY)
{
    // Toggles before the base handles the click, so whatever the base starts finds the new
    // selection. The base's result is dropped.
    SetSelected(!IsSelected());
    CGUIBaseButton::DoClick(fX, fY);
    return false;
}

CGUIRect CGUIBaseCheckBox::CalculateIconRect()
{
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fSide = std::min(fW, fH);
    // The stored rectangle is input as well as output: the icon layouts keep its size and only
    // move it, so these must be read before the switch. The square and whole layouts overwrite it,
    // so a size given to SetIconRect does not outlast a draw in one of them.
    const float fIconW = m_kIconRect.m_fX2 - m_kIconRect.m_fX1;
    const float fIconH = m_kIconRect.m_fY2 - m_kIconRect.m_fY1;
    const float fIconTop = fH * 0.5f - fIconH * 0.5f;
    switch (m_eLayout)
    {
    case LAYOUT_SQUARE_LEFT:
        // The square sits at the top and is not centred when the control is taller than wide. A
        // 100 x 20 control gives (0, 0, 20, 20) here and (80, 0, 100, 20) on the right.
        m_kIconRect = CGUIRect(0.0f, 0.0f, fSide, fSide);
        break;
    case LAYOUT_SQUARE_RIGHT:
        m_kIconRect = CGUIRect(fW - fSide, 0.0f, fW, fSide);
        break;
    case LAYOUT_ICON_LEFT:
        // With a height of 20 and a 10 x 10 icon, fIconTop is 10 - 5 = 5 and the box runs from 5
        // to 15 vertically.
        m_kIconRect = CGUIRect(0.0f, fIconTop, fIconW, fIconTop + fIconH);
        break;
    case LAYOUT_ICON_RIGHT:
        m_kIconRect = CGUIRect(fW - fIconW, fIconTop, fW, fIconTop + fIconH);
        break;
    case LAYOUT_WHOLE:
        m_kIconRect = CGUIRect(0.0f, 0.0f, fW, fH);
        break;
    // LAYOUT_MANUAL ends here and leaves the rectangle as it was set.
    default:
        break;
    }
    return m_kIconRect;
}

// Only the horizontal extent follows the box; top and height are always the label's own.
CGUIRect CGUIBaseCheckBox::CalculateLabelRect(const CGUIRect& kIconRect)
{
    if (m_pkLabel == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const float fX = m_pkLabel->GetRelXPos();
    const float fY = m_pkLabel->GetRelYPos();
    const float fBottom = fY + m_pkLabel->GetTextHeight();
    const float fIconW = kIconRect.m_fX2 - kIconRect.m_fX1;
    switch (m_eLayout)
    {
    case LAYOUT_SQUARE_LEFT:
    case LAYOUT_ICON_LEFT:
        // For a width of 100 and a box 20 wide the label spans 25 to 100 here, and 0 to 75 when
        // the box is on the right.
        return CGUIRect(fIconW + cfLabelGap, fY, GetWidth(), fBottom);
    case LAYOUT_SQUARE_RIGHT:
    case LAYOUT_ICON_RIGHT:
        return CGUIRect(0.0f, fY, GetWidth() - fIconW - cfLabelGap, fBottom);
    // LAYOUT_MANUAL and LAYOUT_WHOLE leave the label at its own position and width.
    default:
        return CGUIRect(fX, fY, fX + m_pkLabel->GetTextWidth(), fBottom);
    }
}

CGUIRect CGUIBaseCheckBox::AbsoluteIconRect()
{
    // The move is applied to a copy, so m_kIconRect stays relative to the control.
    CGUIRect kBox = CalculateIconRect();
    kBox.Move(GetCurrentAbsXPos(), GetCurrentAbsYPos());
    return kBox;
}

void CGUIBaseCheckBox::PrintLayoutLabel()
{
    if (m_pkLabel == nullptr)
    {
        return;
    }
    // Relies on the rectangle stored by CalculateIconRect, so AbsoluteIconRect has to run earlier
    // in the same draw.
    const CGUIRect kLabel = CalculateLabelRect(m_kIconRect);
    const float fWidth = kLabel.m_fX2 - kLabel.m_fX1;
    const float fHeight = kLabel.m_fY2 - kLabel.m_fY1;
    // Only changed values: each setter makes the text lay itself out again.
    if (m_pkLabel->GetRelXPos() != kLabel.m_fX1)
    {
        m_pkLabel->SetRelXPos(kLabel.m_fX1);
    }
    if (m_pkLabel->GetRelYPos() != kLabel.m_fY1)
    {
        m_pkLabel->SetRelYPos(kLabel.m_fY1);
    }
    if (m_pkLabel->GetTextWidth() != fWidth)
    {
        m_pkLabel->SetTextWidth(fWidth);
    }
    if (m_pkLabel->GetTextHeight() != fHeight)
    {
        m_pkLabel->SetTextHeight(fHeight);
    }
    m_pkLabel->PrintText();
}

bool CGUIBaseCheckBox::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kBox = AbsoluteIconRect();
    // Pressed wins over highlighted and focussed when several states hold at once.
    UseColorProperty(rkGfx, IsPressed()                         ? cePropPressedColor
                            : (IsHighlighted() || IsFocussed()) ? cePropHighlightedColor
                                                                : cePropNormalColor);
    // The frame is what remains visible of this larger rectangle once the dark one covers its
    // middle.
    rkGfx.FilledRect(kBox.m_fX1, kBox.m_fY1, kBox.m_fX2, kBox.m_fY2);
    rkGfx.SetForegroundColor(cuiBoxColor);
    rkGfx.FilledRect(kBox.m_fX1 + cfFrameWidth, kBox.m_fY1 + cfFrameWidth, kBox.m_fX2 - cfFrameWidth,
                     kBox.m_fY2 - cfFrameWidth);
    if (IsSelected())
    {
        // The width stays set for whatever draws next.
        rkGfx.SetLineWidth(
            static_cast<float>(CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(
                cePropCheckLineWidth)));
        const float fX1 = kBox.m_fX1 + cfTickInset;
        const float fY1 = kBox.m_fY1 + cfTickInset;
        const float fX2 = kBox.m_fX2 - cfTickInset;
        const float fY2 = kBox.m_fY2 - cfTickInset;
        const float fW = fX2 - fX1;
        const float fH = fY2 - fY1;
        // Left end, low point and right end of the tick. A 24 x 24 box at the origin leaves 4 to
        // 20 on both axes, which gives (4, 12), (8, 20) and (20, 4).
        const float afPoints[6] = {fX1, fY1 + fH * 0.5f, fX1 + fW * 0.25f, fY2, fX2, fY1};
        UseColorProperty(rkGfx, cePropNormalColor);
        // The same two strokes shifted down by 2 act as a shadow; they come first so that the
        // highlighted strokes lie on top.
        rkGfx.Line(afPoints[0], afPoints[1] + 2.0f, afPoints[2], afPoints[3] + 2.0f);
        rkGfx.Line(afPoints[2], afPoints[3] + 2.0f, afPoints[4], afPoints[5] + 2.0f);
        UseColorProperty(rkGfx, cePropHighlightedColor);
        rkGfx.Line(afPoints[0], afPoints[1], afPoints[2], afPoints[3]);
        rkGfx.Line(afPoints[2], afPoints[3], afPoints[4], afPoints[5]);
    }
    PrintLayoutLabel();
    return true;
}

void CGUIBaseCheckBox::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // False because the class ID belongs to the outermost class only. The base part goes before
    // the own fields, as the newest read case expects.
    CGUIBaseButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIBaseCheckBox");
    rkWriter.WriteBool(m_bSelected, "Selected");
    rkWriter.WriteInt(static_cast<int>(m_eLayout), "CheckBoxLayout");
    m_kIconRect.WriteToStream();
    rkWriter.WriteCommentTag("/GUIBaseCheckBox");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBaseCheckBox::ReadFromStream()
{
    // The selection read is stored silently: nobody has observed this box yet.
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const auto kReadOwn = [this, &rkReader]()
    {
        m_bSelected = rkReader.ReadBool("Selected");
        // The two bounds span the whole enum, so a layout added after LAYOUT_WHOLE needs the upper
        // one raised.
        m_eLayout = rkReader.ReadChoice("CheckBoxLayout", LAYOUT_MANUAL, LAYOUT_WHOLE);
    };
    switch (uiVersion)
    {
    // Version 1 holds only the selection and the plain object part; layout and icon rectangle keep
    // their present values.
    case 1:
        m_bSelected = rkReader.ReadBool("Selected");
        CGUIObject::ReadFromStream();
        break;
    // Version 2 has the own fields ahead of the button part, with comment tags around the
    // rectangle.
    case 2:
        kReadOwn();
        rkReader.DeleteCommentTag("IconRect");
        m_kIconRect.ReadFromStream();
        rkReader.DeleteCommentTag("/IconRect");
        CGUIBaseButton::ReadFromStream();
        break;
    // Version 3 moves the button part to the front and has no comment tags.
    case 3:
        CGUIBaseButton::ReadFromStream();
        kReadOwn();
        m_kIconRect.ReadFromStream();
        break;
    // The current format, which must mirror WriteToStream field by field.
    default:
        CGUIBaseButton::ReadFromStream();
        rkReader.DeleteCommentTag("GUIBaseCheckBox");
        kReadOwn();
        m_kIconRect.ReadFromStream();
        rkReader.DeleteCommentTag("/GUIBaseCheckBox");
        break;
    }
}
