/*
 * Builds a small dialog out of child controls, lets the user drag it within its parent and closes
 * it through its button. Init creates the parts in a fixed order and FindParts picks them up again
 * by that order after a layout has been streamed in, so the two must change together. In the modal
 * form this object becomes a layer as large as the parent and the visible box is a child of it;
 * otherwise the object is the box itself. A button press stores the grip point that later drag
 * events work from, and a click on the button ends the object's life.
 */
#include "controls/containers/CGUIBaseMessageBox.h"

#include "controls/NeededChildren.h"
#include "controls/buttons/CGUIBaseButton.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIText.h"
#include "core/CGUICommand.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"

namespace
{
const unsigned int cuiDimmingColor = 0x66222222u;
const unsigned int cuiBackgroundColor = 0xFFFFFFFFu;
const unsigned int cuiTextColor = 0xFF000000u;
// The OK button, centred at the foot of the box.
const float cfButtonWidth = 100.0f;
const float cfButtonHeight = 30.0f;
// Measured from the foot up to the button's top edge, so a button 30 high leaves a gap of 10 below
// it.
const float cfButtonFromFoot = 40.0f;
} // namespace

CGUIBaseMessageBox::CGUIBaseMessageBox()
    : CGUICompositeObject(), m_pkBackground(nullptr), m_pkBox(nullptr), m_pkTextField(nullptr),
      m_pkOKButton(nullptr), m_bModal(false), m_fDragOffsetX(0.0f), m_fDragOffsetY(0.0f)
{
    RequestFocus();
    // With this size the button lands at x = 0 and y = 60, which leaves a height of 60 for the
    // text.
    Init(0.0f, 0.0f, 100.0f, 100.0f, false);
}

CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const Zt_String& kText,
                                       const bool& bModal, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_pkBackground(nullptr), m_pkBox(nullptr),
      m_pkTextField(nullptr), m_pkOKButton(nullptr), m_bModal(false), m_fDragOffsetX(0.0f),
      m_fDragOffsetY(0.0f)
{
    // In the modal form fX and fY end up on the inner box, because Init moves this object to the
    // parent's origin.
    Init(fX, fY, fWidth, fHeight, bModal);
    // Has to follow Init: before it there is no text field, and SetText would do nothing.
    SetText(kText);
}

// Turns the corners into a position and a size: (10, 20, 110, 70) becomes a box at 10, 20 that is
// 100 wide and 50 high.
CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const Zt_String& kText, const bool& bModal, const ObjectHandle_t& eID)
    : CGUIBaseMessageBox(pkParent, kRect.m_fX1, kRect.m_fY1, kRect.m_fX2 - kRect.m_fX1,
                         kRect.m_fY2 - kRect.m_fY1, kText, bModal, eID)
{
}

// Differs from the string form in the last step, which hands the text object a resource ID instead
// of a string.
CGUIBaseMessageBox::CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight,
                                       const TextResource_t& eTextID, const bool& bModal,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_pkBackground(nullptr), m_pkBox(nullptr),
      m_pkTextField(nullptr), m_pkOKButton(nullptr), m_bModal(false), m_fDragOffsetX(0.0f),
      m_fDragOffsetY(0.0f)
{
    Init(fX, fY, fWidth, fHeight, bModal);
    SetText(eTextID);
}

// The parts are children, so they go with the composite and need no delete here.
CGUIBaseMessageBox::~CGUIBaseMessageBox() {}

// Creates new children without removing earlier ones, so it is meant to run once per object. Parts
// that FindParts looks up depend on the order of creation below.
void CGUIBaseMessageBox::Init(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
                              const bool& bModal)
{
    SetStreamName(Zt_String("GUIBaseMessageBox"));
    m_pkBox = this;
    m_bModal = bModal;
    CGUICompositeObject* pkParent = GetParent();
    // Without a parent there is nothing to cover, so even a modal box then stays its own box.
    if (bModal && pkParent != nullptr)
    {
        SetRelXPos(0.0f);
        SetRelYPos(0.0f);
        SetWidth(pkParent->GetWidth());
        SetHeight(pkParent->GetHeight());
        // Created before the box so that it becomes child 0 and the box child 1, the place where
        // FindParts looks for it. No pointer is kept, as this object holds it as a child.
        new CGUIGeometryObject(this, 0.0f, 0.0f, GetWidth(), GetHeight(), cuiDimmingColor,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 0.0f, true, ObjectHandle_t(0));
        m_pkBox = new CGUICompositeObject(this, fX, fY, fWidth, fHeight, ObjectHandle_t(0));
    }
    m_pkBackground = new CGUIGeometryObject(m_pkBox, 0.0f, 0.0f, m_pkBox->GetWidth(), m_pkBox->GetHeight(),
                                            cuiBackgroundColor, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                                            true, ObjectHandle_t(0));
    // Centred across the width: in a box of 300 by 200 the button sits at x = (300 - 100) * 0.5 =
    // 100 and y = 200 - 40 = 160.
    m_pkOKButton = new CGUIBaseButton(m_pkBox, (fWidth - cfButtonWidth) * 0.5f, fHeight - cfButtonFromFoot,
                                      cfButtonWidth, cfButtonHeight, Zt_String("OK"),
                                      NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(0));
    // Reaches from the top of the box down to the button's upper edge, which is why the button has
    // to exist first.
    m_pkTextField = new CGUIBaseTextField(m_pkBox, 0.0f, 0.0f, fWidth, m_pkOKButton->GetRelYPos(),
                                          Zt_String(), true, 0u, ObjectHandle_t(0));
    CGUIText* pkText = m_pkTextField->GetText();
    if (pkText != nullptr)
    {
        pkText->SetTextColor(cuiTextColor, cuiTextColor, cuiTextColor, cuiTextColor);
        pkText->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_HCENTER);
    }
    // Puts the new box above the siblings that the parent already holds.
    if (pkParent != nullptr)
    {
        pkParent->DrawOnTop(this);
    }
    RequestFocus();
}

// Works by position and type: a child of another type at the expected place gives null, which the
// accessors below tolerate. m_pkBox is the exception and never ends up null.
void CGUIBaseMessageBox::FindParts()
{
    // A streamed modal layout holds the box as its second child.
    m_pkBox = dynamic_cast<CGUICompositeObject*>(GetChild(1));
    if (m_pkBox == nullptr)
    {
        m_pkBox = this;
    }
    m_pkBackground = dynamic_cast<CGUIGeometryObject*>(m_pkBox->GetChild(0));
    m_pkOKButton = dynamic_cast<CGUIBaseButton*>(GetChild(0));
    if (m_pkOKButton == nullptr)
    {
        // The place Init gives the button, behind the background.
        m_pkOKButton = dynamic_cast<CGUIBaseButton*>(m_pkBox->GetChild(1));
    }
    m_pkTextField = dynamic_cast<CGUIBaseTextField*>(m_pkBox->GetChild(2));
}

// Dragging the modal form must leave the dimming layer where it is, so the inner box moves instead
// of this object.
CGUIObject* CGUIBaseMessageBox::GetDragTarget() const
{
    return m_bModal ? static_cast<CGUIObject*>(m_pkBox) : const_cast<CGUIBaseMessageBox*>(this);
}

bool CGUIBaseMessageBox::ClaimFocus()
{
    return true;
}

// Stores where inside the target the pointer went down, in absolute coordinates minus the target's
// corner. Pressing at x = 130 on a box at 100 gives an offset of 30, which DoDrag subtracts again.
bool CGUIBaseMessageBox::DoButtonDown(const float& fX, const float& fY)
{
    const CGUIObject* pkTarget = GetDragTarget();
    if (pkTarget != nullptr)
    {
        m_fDragOffsetX = fX - pkTarget->GetCurrentAbsXPos();
        m_fDragOffsetY = fY - pkTarget->GetCurrentAbsYPos();
    }
    return true;
}

// Places the target from the pointer's absolute position and ignores the deltas, so movement
// beyond an edge does not add up and the grip point is met again when the pointer returns.
bool CGUIBaseMessageBox::DoDrag(const float& /*fDX*/, const float& /*fDY*/, const float& fX, const float& fY)
{
    CGUICompositeObject* pkParent = GetParent();
    CGUIObject* pkTarget = GetDragTarget();
    if (pkParent == nullptr || pkTarget == nullptr)
    {
        return false;
    }
    // With the pointer at 180, the parent at 50 and an offset of 30 the new position is 100. The
    // result also fits the modal inner box, since its own parent lies at the origin of this
    // parent.
    float fNewX = fX - pkParent->GetCurrentAbsXPos() - m_fDragOffsetX;
    float fNewY = fY - pkParent->GetCurrentAbsYPos() - m_fDragOffsetY;
    if (fNewX < 0.0f)
    {
        fNewX = 0.0f;
    }
    if (fNewY < 0.0f)
    {
        fNewY = 0.0f;
    }
    // Checked after the left and top limits and therefore stronger: a box 300 wide in a parent of
    // 200 ends at -100, with its right edge aligned.
    if (pkTarget->GetWidth() + fNewX >= pkParent->GetWidth())
    {
        fNewX = pkParent->GetWidth() - pkTarget->GetWidth();
    }
    if (pkTarget->GetHeight() + fNewY >= pkParent->GetHeight())
    {
        fNewY = pkParent->GetHeight() - pkTarget->GetHeight();
    }
    // Nothing moved, for instance while pushing against an edge, so the redraw is saved.
    if (fNewX == pkTarget->GetRelXPos() && fNewY == pkTarget->GetRelYPos())
    {
        return true;
    }
    // Invalidated before and after the move, so that both the area left behind and the newly
    // covered one are redrawn.
    pkTarget->InvalidateArea();
    pkTarget->SetRelXPos(fNewX);
    pkTarget->SetRelYPos(fNewY);
    pkTarget->InvalidateArea();
    return true;
}

// Closes the box when the object that was pressed is the OK button; other clicks are just
// consumed. The object must come from new, and neither this method after the delete nor an owner
// may touch it afterwards.
bool CGUIBaseMessageBox::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (m_pkOKButton != nullptr && rkRegistry.HasEventHandler() &&
        rkRegistry.GetEventHandler().GetPressedObject() == m_pkOKButton)
    {
        delete this;
    }
    return true;
}

void CGUIBaseMessageBox::SetText(const Zt_String& kText)
{
    if (m_pkTextField != nullptr && m_pkTextField->GetText() != nullptr)
    {
        m_pkTextField->GetText()->SetTextString(kText);
    }
}

void CGUIBaseMessageBox::SetText(const TextResource_t& eTextID)
{
    if (m_pkTextField != nullptr && m_pkTextField->GetText() != nullptr)
    {
        m_pkTextField->GetText()->SetTextID(eTextID);
    }
}

// Returns a copy, or an empty string when any link from the field to its string is null.
Zt_String CGUIBaseMessageBox::GetText() const
{
    if (m_pkTextField == nullptr || m_pkTextField->GetText() == nullptr ||
        m_pkTextField->GetText()->GetText() == nullptr)
    {
        return Zt_String();
    }
    return *m_pkTextField->GetText()->GetText();
}

// Gives all four colours of the text the same value, which is why GetTextColor can answer with the
// standard one alone.
void CGUIBaseMessageBox::SetTextColor(unsigned int uiColor)
{
    if (m_pkTextField != nullptr && m_pkTextField->GetText() != nullptr)
    {
        m_pkTextField->GetText()->SetTextColor(uiColor, uiColor, uiColor, uiColor);
        m_pkTextField->InvalidateArea();
    }
}

unsigned int CGUIBaseMessageBox::GetTextColor() const
{
    return (m_pkTextField != nullptr && m_pkTextField->GetText() != nullptr)
               ? m_pkTextField->GetText()->GetTextColorStandard()
               : 0u;
}

void CGUIBaseMessageBox::SetTextFont(const FontResource_t& eFont)
{
    if (m_pkTextField != nullptr && m_pkTextField->GetText() != nullptr)
    {
        m_pkTextField->GetText()->SetFont(eFont);
        m_pkTextField->InvalidateArea();
    }
}

// FontResource_t(0) stands for a missing text part here, as it does for a missing label in
// GetButtonFont.
FontResource_t CGUIBaseMessageBox::GetTextFont() const
{
    return (m_pkTextField != nullptr && m_pkTextField->GetText() != nullptr)
               ? m_pkTextField->GetText()->GetFont()
               : FontResource_t(0);
}

void CGUIBaseMessageBox::SetBackgroundColor(unsigned int uiColor)
{
    if (m_pkBackground != nullptr)
    {
        m_pkBackground->SetColor(uiColor);
        m_pkBackground->InvalidateArea();
    }
}

unsigned int CGUIBaseMessageBox::GetBackgroundColor() const
{
    return m_pkBackground != nullptr ? m_pkBackground->GetColor() : 0u;
}

// The font belongs to the button's label, but the whole button is invalidated.
void CGUIBaseMessageBox::SetButtonFont(const FontResource_t& eFont)
{
    if (m_pkOKButton != nullptr && m_pkOKButton->GetLabel() != nullptr)
    {
        m_pkOKButton->GetLabel()->SetFont(eFont);
        m_pkOKButton->InvalidateArea();
    }
}

FontResource_t CGUIBaseMessageBox::GetButtonFont() const
{
    return (m_pkOKButton != nullptr && m_pkOKButton->GetLabel() != nullptr)
               ? m_pkOKButton->GetLabel()->GetFont()
               : FontResource_t(0);
}

void CGUIBaseMessageBox::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Passes false because the header above already deals with the class ID.
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBaseMessageBox::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    // The children they point to are about to be deleted.
    m_pkBackground = nullptr;
    m_pkBox = nullptr;
    m_pkTextField = nullptr;
    m_pkOKButton = nullptr;
    CGUICompositeObject::ReadFromStream();
    // Sets m_pkBox to a valid object in every case, so the checks below can call GetChild on it.
    FindParts();
    // Pairs each part found with the child that actually stands at its place, together with the
    // wording of what is expected there and what is lost without it.
    CheckNeededChildren(
        "CGUIBaseMessageBox::ReadFromStream():",
        {{m_pkBackground, m_pkBox->GetChild(0), "background", "the box's first child, a GUIGeometryObject",
          ""},
         {m_pkOKButton, m_pkBox->GetChild(1), "OK button", "the box's second child, a GUIBaseButton",
          "no OK button closes it"},
         {m_pkTextField, m_pkBox->GetChild(2), "text field", "the box's third child, a GUIBaseTextField",
          "the text an application sets does not show"}});
}
