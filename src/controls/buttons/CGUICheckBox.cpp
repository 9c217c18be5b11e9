#include "controls/buttons/CGUICheckBox.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIProperties.h"

namespace
{
const GlobalProperty_t cePropStandardImages = GlobalProperty_t(-1);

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

CGUICheckBox::CGUICheckBox() : CGUIBaseCheckBox()
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, const bool& bSelected,
                           const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(pkParent, fX, fY, fWidth, fHeight, bSelected, eID)
{
    Init();
}

CGUICheckBox::CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                           const ObjectHandle_t& eID)
    : CGUIBaseCheckBox(pkParent, kRect, bSelected, eID)
{
    Init();
}

CGUICheckBox::CGUICheckBox(const CGUICheckBox& kSource) : CGUIBaseCheckBox(kSource)
{
    SetStreamName(Zt_String("GUICheckBox"));
    m_kImages.CopyImages(kSource.m_kImages);
}

CGUICheckBox& CGUICheckBox::operator=(const CGUICheckBox& kSource)
{
    if (this != &kSource)
    {
        CGUIBaseCheckBox::operator=(kSource);
        m_kImages.CopyImages(kSource.m_kImages);
    }
    return *this;
}

CGUICheckBox::~CGUICheckBox()
{
    DeInit();
}

void CGUICheckBox::Init()
{
    SetStreamName(Zt_String("GUICheckBox"));
    m_kImages.Clear();
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
    m_kImages.m_kNinePatch = CGUINinePatch();
}

void CGUICheckBox::DeInit()
{
    m_kImages.Free();
}

void CGUICheckBox::SetImages(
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

void CGUICheckBox::SetStandardImages()
{
    SetImages(ImageResource_t(-5), ImageResource_t(-4), ImageResource_t(-3), ImageResource_t(-2),
              ImageResource_t(-1), ImageResource_t(-10), ImageResource_t(-9), ImageResource_t(-8),
              ImageResource_t(-7), ImageResource_t(-6));
}

bool CGUICheckBox::DoDraw()
{
    m_kImages.Draw(*this, IsSelected(), AbsoluteIconRect());
    PrintLayoutLabel();
    return true;
}

void CGUICheckBox::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIBaseCheckBox::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUICheckBox");
    m_kImages.Write(ckTags);
    rkWriter.WriteCommentTag("/GUICheckBox");
    WriteStreamingFooter(bWriteClassID);
}

void CGUICheckBox::ReadFromStream()
{
    DeInit();
    m_kImages.Clear();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    if (uiVersion >= 2)
    {
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        CGUIBaseCheckBox::ReadFromStream();
        rkReader.DeleteCommentTag("GUICheckBox");
        m_kImages.Read(ckTags, uiVersion >= 3);
        rkReader.DeleteCommentTag("/GUICheckBox");
        return;
    }
    m_kImages.ReadOld(ckTags);
    CGUIBaseCheckBox::ReadFromStream();
}
