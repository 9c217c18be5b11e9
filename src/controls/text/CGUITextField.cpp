/*
 * Draws a text field over a nine-patch image and keeps its image requests and releases paired. The
 * constructors that take a parent request their image through Init, copying and assigning go
 * through SetBackgroundImage, and the destructor releases through DeInit. Between these calls
 * m_eBackgroundImage names the image this object has to free, with 0 for none. Streaming puts the
 * base class's data and this class's own fields inside one header and footer, and the version read
 * decides their order.
 */
#include "controls/text/CGUITextField.h"

#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Resources;

CGUITextField::CGUITextField() : CGUIBaseTextField(), m_eBackgroundImage(ImageResource_t(0)), m_kNinePatch()
{
    SetStreamName(Zt_String("GUITextField"));
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                             const float& fWidth, const float& fHeight, const Zt_String& kText,
                             const bool& bMultiLine, const ImageResource_t& eImage, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, fX, fY, fWidth, fHeight, kText, bMultiLine, 0, eID),
      m_eBackgroundImage(ImageResource_t(0)), m_kNinePatch()
{
    Init(eImage);
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                             const bool& bMultiLine, const ImageResource_t& eImage, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect, kText, bMultiLine, 0, eID), m_eBackgroundImage(ImageResource_t(0)),
      m_kNinePatch()
{
    Init(eImage);
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                             const float& fWidth, const float& fHeight, const TextResource_t& eTextID,
                             const bool& bMultiLine, const ImageResource_t& eImage, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, fX, fY, fWidth, fHeight, eTextID, bMultiLine, 0, eID),
      m_eBackgroundImage(ImageResource_t(0)), m_kNinePatch()
{
    Init(eImage);
}

CGUITextField::CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                             const TextResource_t& eTextID, const bool& bMultiLine,
                             const ImageResource_t& eImage, const ObjectHandle_t& eID)
    : CGUIBaseTextField(pkParent, kRect, eTextID, bMultiLine, 0, eID), m_eBackgroundImage(ImageResource_t(0)),
      m_kNinePatch()
{
    Init(eImage);
}

// The image ID starts at 0 instead of being copied, so that SetBackgroundImage sees a change and
// requests the image for this object too. With the ID copied up front it would return early, and
// the destructor would then free an image this copy never requested.
CGUITextField::CGUITextField(const CGUITextField& kOther)
    : CGUIBaseTextField(kOther), m_eBackgroundImage(ImageResource_t(0)), m_kNinePatch(kOther.m_kNinePatch)
{
    SetStreamName(Zt_String("GUITextField"));
    SetBackgroundImage(kOther.m_eBackgroundImage);
}

CGUITextField& CGUITextField::operator=(const CGUITextField& kOther)
{
    if (this != &kOther)
    {
        CGUIBaseTextField::operator=(kOther);
        m_kNinePatch = kOther.m_kNinePatch;
        // Swaps the images through the setter, because a plain copy of the ID would lose the old
        // image unfreed and leave the new one unrequested.
        SetBackgroundImage(kOther.m_eBackgroundImage);
    }
    return *this;
}

CGUITextField::~CGUITextField()
{
    DeInit();
}

// Expects a field that holds no image: the old ID is overwritten without being freed.
void CGUITextField::Init(const ImageResource_t& eImage)
{
    m_eBackgroundImage = eImage;
    Resources().RequestImageResource(eImage);
    SetStreamName(Zt_String("GUITextField"));
}

void CGUITextField::DeInit()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A field may be destroyed after the resource manager is gone; then there is nothing to give
    // the image back to, and only the ID is reset.
    if (rkRegistry.HasResourceManager())
    {
        Resources().FreeImageResource(m_eBackgroundImage);
    }
    // Forgetting the ID keeps a later DeInit, such as the destructor's, from freeing the same
    // image twice.
    m_eBackgroundImage = ImageResource_t(0);
}

void CGUITextField::SetBackgroundImage(const ImageResource_t& eImage)
{
    // Setting the same image again must not release it, and it costs no redraw.
    if (eImage == m_eBackgroundImage)
    {
        return;
    }
    Resources().FreeImageResource(m_eBackgroundImage);
    m_eBackgroundImage = eImage;
    Resources().RequestImageResource(eImage);
    InvalidateArea();
}

bool CGUITextField::DoDraw()
{
    if (static_cast<int>(m_eBackgroundImage) == 0)
    {
        return CGUIBaseTextField::DoDraw();
    }
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(
        m_eBackgroundImage, GetCurrentAbsRect(), m_kNinePatch.GetTop(), m_kNinePatch.GetBottom(),
        m_kNinePatch.GetLeft(), m_kNinePatch.GetRight(), 255);
    // Drawn after the image so that the text lies on top; the base DoDraw is not run in this case.
    DrawText();
    return true;
}

void CGUITextField::ReadTextFieldBody(unsigned int uiVersion)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The current image is released first, since its ID is overwritten below.
    DeInit();
    ImageResource_t eImage;
    // Versions 0 and 1 store the image ID ahead of the base data and have no borders, so
    // m_kNinePatch keeps its present value. From version 2 on the base data comes first and this
    // class's fields stand between comment tags.
    if (uiVersion < 2)
    {
        eImage = rkReader.ReadImageID("BackgroundImage");
        CGUIBaseTextField::ReadFromStream();
    }
    else
    {
        CGUIBaseTextField::ReadFromStream();
        rkReader.DeleteCommentTag("GUITextField");
        eImage = rkReader.ReadImageID("BackgroundImage");
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag("/GUITextField");
    }
    m_eBackgroundImage = eImage;
    Resources().RequestImageResource(eImage);
}

void CGUITextField::WriteTextFieldBody()
{
    // The order from here on must match the version 2 branch of ReadTextFieldBody. A changed
    // layout needs a higher CLASS_VERSION and a branch of its own there.
    CGUIBaseTextField::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUITextField");
    rkWriter.WriteImageID(m_eBackgroundImage, "BackgroundImage");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUITextField");
}

void CGUITextField::ReadFromStream()
{
    ReadTextFieldBody(ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION));
}

void CGUITextField::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    WriteTextFieldBody();
    // Takes the same flag as the header, so that the two match.
    WriteStreamingFooter(bWriteClassID);
}
