/*
 * Gives the shared image check control what is particular to this check box: its name, its ten
 * standard images and its stream tags. The constructors that build a new box run Init, while
 * copying leaves the images to the base class. Reading and writing pass the version numbers and
 * the same tag table to the base.
 */
#include "controls/buttons/CGUICheckBox.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"

namespace
{

// The same ten tags in two orders: normal, highlighted, pressed, grayed out, focused in the first
// list, and focused, highlighted, pressed, normal, grayed out in the second. Position gives a tag
// its meaning, and the spelling "Focussed" belongs to the stream format, so neither may be tidied
// up.
const CCheckImageSet::Tags_t ckTags = {
    {"SelectedImageIDNormal", "SelectedImageIDHighlighted", "SelectedImageIDPressed",
     "SelectedImageIDGrayedOut", "SelectedImageIDFocussed", "NotSelectedImageIDNormal",
     "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed", "NotSelectedImageIDGrayedOut",
     "NotSelectedImageIDFocussed"},
    {"SelectedImageIDFocussed", "SelectedImageIDHighlighted", "SelectedImageIDPressed",
     "SelectedImageIDNormal", "SelectedImageIDGrayedOut", "NotSelectedImageIDFocussed",
     "NotSelectedImageIDHighlighted", "NotSelectedImageIDPressed", "NotSelectedImageIDNormal",
     "NotSelectedImageIDGrayedOut"}};
} // namespace

CGUICheckBox::CGUICheckBox() : CGUIImageCheckControl()
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, const bool& bSelected,
                           const ObjectHandle_t& eID)
    : CGUIImageCheckControl(pkParent, fX, fY, fWidth, fHeight, bSelected, eID)
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                           const ObjectHandle_t& eID)
    : CGUIImageCheckControl(pkParent, kRect, bSelected, eID)
{
    Init();
}

CGUICheckBox::CGUICheckBox(const CGUICheckBox& kSource) : CGUIImageCheckControl(kSource)
{
    // Init is not called here, because it would clear m_kImages after the base class copy.
    SetStreamName(Zt_String("GUICheckBox"));
}

CGUICheckBox& CGUICheckBox::operator=(const CGUICheckBox& kSource)
{
    CGUIImageCheckControl::operator=(kSource);
    return *this;
}

CGUICheckBox::~CGUICheckBox() {}

void CGUICheckBox::Init()
{
    SetStreamName(Zt_String("GUICheckBox"));
    m_kImages.Clear();
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
    // Comes last and in either case, so a new box has default borders with or without the standard
    // images.
    m_kImages.m_kNinePatch = CGUINinePatch();
}

void CGUICheckBox::SetStandardImages()
{
    // The arguments go focused, highlighted, pressed, normal, grayed out, first for the selected
    // box and then for the unselected one.
    SetImages(ceImageCheckBoxOnFocused, ceImageCheckBoxOnHighlighted, ceImageCheckBoxOnPressed,
              ceImageCheckBoxOnNormal, ceImageCheckBoxOnGrayedOut, ceImageCheckBoxOffFocused,
              ceImageCheckBoxOffHighlighted, ceImageCheckBoxOffPressed, ceImageCheckBoxOffNormal,
              ceImageCheckBoxOffGrayedOut);
}

void CGUICheckBox::WriteToStream(bool bWriteClassID)
{
    WriteImages(bWriteClassID, CONTROL_CLASS_ID, CLASS_VERSION, "GUICheckBox", "/GUICheckBox", ckTags);
}

void CGUICheckBox::ReadFromStream()
{
    ReadImages(CLASS_VERSION, OLDEST_CLASS_VERSION, "GUICheckBox", "/GUICheckBox", ckTags);
}
