/*
 * Turns the check box into one choice among several by leaving the selection to a
 * CGUIRadioButtonGroup. The constructors that take a group add the button to it, a click runs only
 * the plain button handling, and Select asks the group to make this button the selected one. Box
 * and label placement, selection storage and observers come from CGUIBaseCheckBox; only the
 * painting, as nested ellipses, is its own.
 */
#include "controls/buttons/CGUIBaseRadioButton.h"

#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

namespace
{
// A dark ring inside the state-coloured disc, and the dot of a selected button.
const unsigned int cuiRingColor = 0xFF171717u;
const float cfRingInset = 2.0f;
const float cfDotInset = 5.0f;

void UseColorProperty(CGfxWrap& rkGfx, GlobalProperty_t eProperty)
{
    rkGfx.SetForegroundColor(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(eProperty));
}

// Shrinks the rectangle by the inset on all four sides, so the ellipses drawn from one box share a
// centre.
void InsetEllipse(CGfxWrap& rkGfx, const CGUIRect& kRect, float fInset)
{
    rkGfx.Ellipse(kRect.m_fX1 + fInset, kRect.m_fY1 + fInset, kRect.m_fX2 - fInset, kRect.m_fY2 - fInset,
                  true);
}
} // namespace

CGUIBaseRadioButton::CGUIBaseRadioButton() : CGUIBaseCheckBox(), m_pkGroup(nullptr)
{
    Init();
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const float& fX, const float& fY,
                                         const float& fWidth, const float& fHeight, const bool& bSelected,
                                         const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(nullptr, fX, fY, fWidth, fHeight, bSelected, eID), m_pkGroup(pkGroup)
{
    Init();
}

CGUIBaseRadioButton::CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect,
                                         const bool& bSelected, const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(nullptr, kRect, bSelected, eID), m_pkGroup(pkGroup)
{
    Init();
}

CGUIBaseRadioButton::CGUIBaseRadioButton(const CGUIBaseRadioButton& kSource)
    : CGUIBaseCheckBox(), m_pkGroup(nullptr)
{
    SetStreamName(Zt_String("GUIBaseRadioButton"));
    *this = kSource;
}

CGUIBaseRadioButton& CGUIBaseRadioButton::operator=(const CGUIBaseRadioButton& kSource)
{
    if (this != &kSource)
    {
        // Label, command, layout and icon rectangle stay; a copy joins no group.
        CGUIObject::operator=(kSource);
        m_pkGroup = nullptr;
        // Goes through SetSelected, so this button's observers are told if the selection changes,
        // unlike in a check box assignment. The group pointer is already null by then.
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIBaseRadioButton::~CGUIBaseRadioButton() {}

void CGUIBaseRadioButton::Init()
{
    if (m_pkGroup != nullptr)
    {
        // The object is still under construction, so virtual calls the group makes on it do not
        // reach overrides of a class derived from this one.
        m_pkGroup->AddObject(this);
    }
    SetStreamName(Zt_String("GUIBaseRadioButton"));
}

void CGUIBaseRadioButton::CopyAttributes(const CGUIBaseRadioButton& kSource)
{
    SetSelected(kSource.IsSelected());
}

void CGUIBaseRadioButton::Select()
{
    // SetGroup merely stores the pointer, so having a group does not prove membership; the parent
    // must be that group as well.
    if (m_pkGroup != nullptr && GetParent() == m_pkGroup)
    {
        m_pkGroup->SetSelectedRadioButton(*this);
    }
}

// Skips CGUIBaseCheckBox::DoClick on purpose: its toggle would clear a button that is clicked
// while selected.
bool CGUIBaseRadioButton::DoClick(const float& fX, const float& fY)
{
    // The group selects on the click passed on to it.
    CGUIBaseButton::DoClick(fX, fY);
    return false;
}

bool CGUIBaseRadioButton::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kBox = AbsoluteIconRect();
    UseColorProperty(rkGfx, IsPressed()                         ? cePropPressedColor
                            : (IsHighlighted() || IsFocussed()) ? cePropHighlightedColor
                                                                : cePropNormalColor);
    // Painted from the outside in, each ellipse covering the middle of the last. In a 20 x 20 box
    // they span 0 to 20, 2 to 18 and, when selected, 5 to 15.
    InsetEllipse(rkGfx, kBox, 0.0f);
    rkGfx.SetForegroundColor(cuiRingColor);
    InsetEllipse(rkGfx, kBox, cfRingInset);
    if (IsSelected())
    {
        UseColorProperty(rkGfx, cePropHighlightedColor);
        InsetEllipse(rkGfx, kBox, cfDotInset);
    }
    PrintLayoutLabel();
    return true;
}

void CGUIBaseRadioButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The group is not written, and there are no own fields between this header and footer.
    CGUIBaseCheckBox::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBaseRadioButton::ReadFromStream()
{
    // The version is not needed, since every version is read alike: the check box part follows
    // directly. The group pointer stays as it is.
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIBaseCheckBox::ReadFromStream();
}
