#include "controls/buttons/CGUIRadioButton.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"

namespace
{

const CCheckImageSet::Tags_t ckTags = {
    {"SelectedIDNormal", "SelectedIDHighlighted", "SelectedIDPressed", "SelectedIDGrayedOut",
     "SelectedIDFocussed", "NotSelectedIDNormal", "NotSelectedIDHighlighted", "NotSelectedIDPressed",
     "NotSelectedIDGrayedOut", "NotSelectedIDFocussed"},
    {"IMG_STDCTRL_RB_SELECTED_FOCUSSED", "IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED",
     "IMG_STDCTRL_RB_SELECTED_PRESSED", "IMG_STDCTRL_RB_SELECTED_NORMAL", "IMG_STDCTRL_RB_SELECTED_GRAYEDOUT",
     "IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED", "IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED",
     "IMG_STDCTRL_RB_NOTSELECTED_PRESSED", "IMG_STDCTRL_RB_NOTSELECTED_NORMAL",
     "IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT"}};
} // namespace

CGUIRadioButton::CGUIRadioButton() : CGUIImageCheckControl()
{
    SetStreamName(Zt_String("GUIRadioButton"));
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight, const bool& bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIImageCheckControl(pkGroup, fX, fY, fWidth, fHeight, bSelected, eID)
{
    SetStreamName(Zt_String("GUIRadioButton"));
    ApplyStandardImagesIfWanted();
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, const bool& bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIImageCheckControl(pkGroup, kRect, bSelected, eID)
{
    SetStreamName(Zt_String("GUIRadioButton"));
    ApplyStandardImagesIfWanted();
}

CGUIRadioButton::CGUIRadioButton(const CGUIRadioButton& kSource) : CGUIImageCheckControl(kSource)
{
    SetStreamName(Zt_String("GUIRadioButton"));
}

CGUIRadioButton& CGUIRadioButton::operator=(const CGUIRadioButton& kSource)
{
    CGUIImageCheckControl::operator=(kSource);
    return *this;
}

CGUIRadioButton::~CGUIRadioButton() {}

void CGUIRadioButton::ApplyStandardImagesIfWanted()
{
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
}

void CGUIRadioButton::SetStandardImages()
{
    SetImages(ceImageRadioOnFocused, ceImageRadioOnHighlighted, ceImageRadioOnPressed, ceImageRadioOnNormal,
              ceImageRadioOnGrayedOut, ceImageRadioOffFocused, ceImageRadioOffHighlighted,
              ceImageRadioOffPressed, ceImageRadioOffNormal, ceImageRadioOffGrayedOut);
}

void CGUIRadioButton::WriteToStream(bool bWriteClassID)
{
    WriteImages(bWriteClassID, CONTROL_CLASS_ID, CLASS_VERSION, "GUIRadioButton", "/GUIRadioButton", ckTags);
}

void CGUIRadioButton::ReadFromStream()
{
    ReadImages(CLASS_VERSION, OLDEST_CLASS_VERSION, "GUIRadioButton", "/GUIRadioButton", ckTags);
}
