#include "controls/buttons/CGUIRadioButton.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIProperties.h"

namespace
{
const GlobalProperty_t cePropStandardImages = GlobalProperty_t(-1);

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

CGUIRadioButton::CGUIRadioButton() : CGUIBaseRadioButton()
{
    SetStreamName(Zt_String("GUIRadioButton"));
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight, const bool& bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkGroup, fX, fY, fWidth, fHeight, bSelected, eID)
{
    SetStreamName(Zt_String("GUIRadioButton"));
    ApplyStandardImagesIfWanted();
}

CGUIRadioButton::CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, const bool& bSelected,
                                 const ObjectHandle_t& eID)
    : CGUIBaseRadioButton(pkGroup, kRect, bSelected, eID)
{
    SetStreamName(Zt_String("GUIRadioButton"));
    ApplyStandardImagesIfWanted();
}

CGUIRadioButton::CGUIRadioButton(const CGUIRadioButton& kSource) : CGUIBaseRadioButton(kSource)
{
    SetStreamName(Zt_String("GUIRadioButton"));
    m_kImages.CopyImages(kSource.m_kImages);
}

CGUIRadioButton& CGUIRadioButton::operator=(const CGUIRadioButton& kSource)
{
    if (this != &kSource)
    {
        CGUIBaseRadioButton::operator=(kSource);
        m_kImages.CopyImages(kSource.m_kImages);
    }
    return *this;
}

CGUIRadioButton::~CGUIRadioButton()
{
    DeInit();
}

void CGUIRadioButton::ApplyStandardImagesIfWanted()
{
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
}

void CGUIRadioButton::DeInit()
{
    m_kImages.Free();
}

void CGUIRadioButton::SetImages(
    const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
    const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
    const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
    const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
    const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut)
{
    m_kImages.SetImages(eSelectedFocussed, eSelectedHighlighted, eSelectedPressed, eSelectedNormal,
                        eSelectedGrayedOut, eNotSelectedFocussed, eNotSelectedHighlighted,
                        eNotSelectedPressed, eNotSelectedNormal, eNotSelectedGrayedOut);
}

void CGUIRadioButton::SetStandardImages()
{
    SetImages(ImageResource_t(-20), ImageResource_t(-19), ImageResource_t(-18), ImageResource_t(-17),
              ImageResource_t(-16), ImageResource_t(-15), ImageResource_t(-14), ImageResource_t(-13),
              ImageResource_t(-12), ImageResource_t(-11));
}

bool CGUIRadioButton::DoDraw()
{
    m_kImages.Draw(*this, IsSelected(), AbsoluteIconRect());
    PrintLayoutLabel();
    return true;
}

void CGUIRadioButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIBaseRadioButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIRadioButton");
    m_kImages.Write(ckTags);
    rkWriter.WriteCommentTag("/GUIRadioButton");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIRadioButton::ReadFromStream()
{
    DeInit();
    m_kImages.Clear();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    if (uiVersion >= 2)
    {
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        CGUIBaseRadioButton::ReadFromStream();
        rkReader.DeleteCommentTag("GUIRadioButton");
        m_kImages.Read(ckTags, uiVersion >= 3);
        rkReader.DeleteCommentTag("/GUIRadioButton");
        return;
    }
    m_kImages.ReadOld(ckTags);
    CGUIBaseRadioButton::ReadFromStream();
}
