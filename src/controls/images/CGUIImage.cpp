/*
 * Draws one image resource centred, as a nine-patch or tiled, and keeps the resource request in
 * step with the stored ID. SetImage swaps images: it frees the old request and makes the new one.
 * Init stores an ID without a request, so the constructors that take an image add it themselves,
 * and DeInit gives it back in the destructor and before a read. The blit type decides how DoDraw
 * places the image in the current rectangle.
 */
#include "controls/images/CGUIImage.h"

#include "controls/images/ImageTiling.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Resources;

CGUIImage::CGUIImage()
    : CGUIObject(), m_eImage(ImageResource_t(0)), m_kNinePatch(), m_eBlitType(BLIT_NINEPATCH)
{
    Init(ImageResource_t(0), true);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ImageResource_t& eImage, const bool& bStretch,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), m_eImage(ImageResource_t(0)), m_kNinePatch(),
      m_eBlitType(BLIT_NINEPATCH)
{
    Init(eImage, bStretch);
    Resources().RequestImageResource(m_eImage);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
                     const bool& bStretch, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_eImage(ImageResource_t(0)), m_kNinePatch(),
      m_eBlitType(BLIT_NINEPATCH)
{
    Init(eImage, bStretch);
    Resources().RequestImageResource(m_eImage);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                     const ImageResource_t& eImage, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, 0.0f, 0.0f, eID), m_eImage(ImageResource_t(0)), m_kNinePatch(),
      m_eBlitType(BLIT_NINEPATCH)
{
    Init(eImage, true);
    // Requested before its size is asked for. The object starts at 0 by 0 and takes width and
    // height from the image.
    Resources().RequestImageResource(m_eImage);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIObject::SetWidth(static_cast<float>(rkGfx.GetImgWidth(m_eImage)));
    CGUIObject::SetHeight(static_cast<float>(rkGfx.GetImgHeight(m_eImage)));
}

CGUIImage::CGUIImage(const CGUIImage& kSource)
    : CGUIObject(kSource), m_eImage(ImageResource_t(0)), m_kNinePatch(), m_eBlitType(BLIT_NINEPATCH)
{
    // m_eImage is still 0 here, so SetImage makes a request of this object's own for a source
    // image other than 0.
    CopyAttributes(kSource);
}

CGUIImage& CGUIImage::operator=(const CGUIImage& kSource)
{
    if (this != &kSource)
    {
        CGUIObject::operator=(kSource);
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIImage::~CGUIImage()
{
    DeInit();
}

// Overwrites the stored ID without freeing it. On an object that already holds an image, DeInit
// has to run first, or the old request stays open.
void CGUIImage::Init(const ImageResource_t& eImage, const bool& bStretch)
{
    m_eImage = eImage;
    m_kNinePatch = CGUINinePatch();
    SetStretchBlit(bStretch);
    SetFocussable(false);
    SetStreamName(Zt_String("GUIImage"));
}

void CGUIImage::DeInit()
{
    Resources().FreeImageResource(m_eImage);
    // A failed read must not free the same request twice.
    m_eImage = ImageResource_t(0);
}

void CGUIImage::SetImage(const ImageResource_t& eImage, const bool& bResize)
{
    // With an unchanged ID nothing happens, not even the resize asked for by bResize.
    if (eImage == m_eImage)
    {
        return;
    }
    Resources().FreeImageResource(m_eImage);
    m_eImage = eImage;
    Resources().RequestImageResource(m_eImage);
    if (bResize)
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        SetWidth(static_cast<float>(rkGfx.GetImgWidth(m_eImage)));
        SetHeight(static_cast<float>(rkGfx.GetImgHeight(m_eImage)));
    }
}

void CGUIImage::CopyAttributes(const CGUIImage& kSource)
{
    SetImage(kSource.m_eImage, false);
    SetBlitType(kSource.m_eBlitType);
}

bool CGUIImage::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetCurrentAbsRect();
    const unsigned char ucAlpha = GetAlpha();
    switch (m_eBlitType)
    {
    case BLIT_CENTERED:
    {
        const unsigned int uiWidth = rkGfx.GetImgWidth(m_eImage);
        const unsigned int uiHeight = rkGfx.GetImgHeight(m_eImage);
        // Half of the spare width goes to each side: an image 40 wide in an area of 100 starts 30
        // from the left. An image 120 wide starts at -10, so its centre still meets that of the
        // area.
        const float fX = kArea.m_fX1 + (GetCurrentWidth() - static_cast<float>(uiWidth)) / 2.0f;
        const float fY = kArea.m_fY1 + (GetCurrentHeight() - static_cast<float>(uiHeight)) / 2.0f;
        BlitUnscaled(rkGfx, m_eImage, fX, fY, uiWidth, uiHeight, ucAlpha);
        break;
    }
    case BLIT_NINEPATCH:
        rkGfx.BlitImgNinePatch(m_eImage, kArea, m_kNinePatch, ucAlpha);
        break;
    case BLIT_TILED:
        TileImage(rkGfx, m_eImage, kArea, ucAlpha);
        break;
    default:
        break;
    }
    return true;
}

void CGUIImage::ReadFromStream()
{
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Requested only once the whole block is read, so a failure holds nothing.
    ImageResource_t eImage = ImageResource_t(0);
    // From version 3 the CGUIObject block comes first and the image fields follow between tags;
    // before that, the image fields came first, without tags.
    if (uiVersion >= 3)
    {
        m_kNinePatch = CGUINinePatch();
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUIImage");
        eImage = rkReader.ReadImageID("ImageID");
        if (uiVersion >= 4)
        {
            SetBlitType(rkReader.ReadChoice("BlitType", BLIT_CENTERED, BLIT_TILED));
            m_kNinePatch.ReadFromStream();
        }
        else
        {
            // The flag maps to nine-patch or centred, so a version 3 block cannot ask for tiling.
            SetStretchBlit(rkReader.ReadBool("StretchBlit"));
        }
        rkReader.DeleteCommentTag("/GUIImage");
    }
    else
    {
        eImage = rkReader.ReadImageID("ImageID");
        SetStretchBlit(rkReader.ReadBool("StretchBlit"));
        unsigned char ucAlpha = 255;
        if (uiVersion == 1)
        {
            ucAlpha = rkReader.ReadUByte("Alpha");
        }
        CGUIObject::ReadFromStream();
        if (uiVersion == 1)
        {
            // Set after the CGUIObject block so that the alpha read from the version 1 image
            // fields has the last word.
            SetAlpha(ucAlpha);
        }
    }
    m_eImage = eImage;
    Resources().RequestImageResource(m_eImage);
}

// Keeps to the field order of the version 4 read branch, so a change here needs one there and a
// new CLASS_VERSION.
void CGUIImage::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIImage");
    rkWriter.WriteImageID(m_eImage, "ImageID");
    rkWriter.WriteInt(static_cast<int>(m_eBlitType), "BlitType");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUIImage");
    WriteStreamingFooter(bWriteClassID);
}
