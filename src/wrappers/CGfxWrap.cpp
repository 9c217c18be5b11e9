#include "wrappers/CGfxWrap.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxEnv.h"

namespace
{
// Built-in images -77 to -1, the dummy 0.
const unsigned int cuiNOFImageResources = 78;

// Gives the semaphore back on every path, also when a back end throws.
class CImageLock
{
public:
    explicit CImageLock(Zt_Semaphore& rkSemaphore) : m_rkSemaphore(rkSemaphore)
    {
        m_rkSemaphore.Enter(0xFFFFFFFFu);
    }
    ~CImageLock() { m_rkSemaphore.Leave(); }

private:
    Zt_Semaphore& m_rkSemaphore;
};
} // namespace

CGfxWrap::CGfxWrap()
    : m_uiPhysicalWidth(0), m_uiPhysicalHeight(0), m_fLineWidth(1.0f), m_pkGfxEnv(nullptr),
      m_uiNOFImages(cuiNOFImageResources), m_uiForegroundColor(0), m_ucDrawingAlpha(255),
      m_fDrawingAlphaFactor(1.0f), m_fRenderingOffsetX(0.0f), m_fRenderingOffsetY(0.0f),
      m_kBackendName("UNDEF"), m_bOptimizedBlit(true), m_bFilteredBlit(true), m_eGfxDependentImageType(0),
      m_uiTargetBitmapID(0), m_bRedrawing(false)
{
    m_kImageSemaphore.Create("GfxWrapSemaphore");
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
}

CGfxWrap::~CGfxWrap() {}

void CGfxWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

void CGfxWrap::SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight)
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetScreenSize(uiWidth, uiHeight);
    }
}

void CGfxWrap::SetWindowCaption(const Zt_String& kCaption)
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetWindowCaption(kCaption);
    }
}

void CGfxWrap::SetRenderingOffset(const float& fX, const float& fY)
{
    m_fRenderingOffsetX = fX;
    m_fRenderingOffsetY = fY;
}

void CGfxWrap::GetRenderingOffset(float& rfX, float& rfY) const
{
    rfX = m_fRenderingOffsetX;
    rfY = m_fRenderingOffsetY;
}

void CGfxWrap::SetDrawingAlpha(const unsigned char& ucAlpha)
{
    m_ucDrawingAlpha = ucAlpha;
    m_fDrawingAlphaFactor = ucAlpha / 255.0f;
}

void CGfxWrap::SetForegroundColor(const unsigned int& uiColor)
{
    SetForegroundColor(static_cast<unsigned char>(uiColor >> 16), static_cast<unsigned char>(uiColor >> 8),
                       static_cast<unsigned char>(uiColor), static_cast<unsigned char>(uiColor >> 24));
}

void CGfxWrap::SetForegroundColor(const unsigned char& ucRed, const unsigned char& ucGreen,
                                  const unsigned char& ucBlue, const unsigned char& ucAlpha)
{
    unsigned char ucDrawAlpha = static_cast<unsigned char>(ucAlpha * m_fDrawingAlphaFactor);
    SetForegroundColorImpl(ucRed, ucGreen, ucBlue, ucDrawAlpha);
}

void CGfxWrap::LoadImg(const Zt_String& kPath, const ImageResource_t& eImage)
{
    CImageLock kLock(m_kImageSemaphore);
    if (!ImageExists(eImage))
    {
        LoadImgImpl(kPath, eImage);
    }
}

void CGfxWrap::LoadImg(void* pPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                       const unsigned int& uiImageType, const ImageResource_t& eImage)
{
    CImageLock kLock(m_kImageSemaphore);
    if (!ImageExists(eImage))
    {
        LoadImgImpl(pPixels, uiWidth, uiHeight, uiImageType, eImage);
    }
}

bool CGfxWrap::SetNOFImages(unsigned int uiCount)
{
    CImageLock kLock(m_kImageSemaphore);
    return SetNOFImagesImpl(uiCount);
}

void CGfxWrap::Line(const CGUIRect& kRect)
{
    Line(kRect.m_fX1 + m_fRenderingOffsetX, kRect.m_fY1 + m_fRenderingOffsetY,
         kRect.m_fX2 + m_fRenderingOffsetX, kRect.m_fY2 + m_fRenderingOffsetY);
}

void CGfxWrap::Rect(const CGUIRect& kRect)
{
    Rect(kRect.m_fX1 + m_fRenderingOffsetX, kRect.m_fY1 + m_fRenderingOffsetY,
         kRect.m_fX2 + m_fRenderingOffsetX, kRect.m_fY2 + m_fRenderingOffsetY);
}

void CGfxWrap::FilledRect(const CGUIRect& kRect)
{
    FilledRect(kRect.m_fX1 + m_fRenderingOffsetX, kRect.m_fY1 + m_fRenderingOffsetY,
               kRect.m_fX2 + m_fRenderingOffsetX, kRect.m_fY2 + m_fRenderingOffsetY);
}

void CGfxWrap::Ellipse(const CGUIRect& kRect, const bool& bFilled)
{
    Ellipse(kRect.m_fX1 + m_fRenderingOffsetX, kRect.m_fY1 + m_fRenderingOffsetY,
            kRect.m_fX2 + m_fRenderingOffsetX, kRect.m_fY2 + m_fRenderingOffsetY, bFilled);
}

void CGfxWrap::SetFont(const FontResource_t& eFont)
{
    CGUIComponentManager::GetInstance().GetFntWrap().SetFont(eFont);
}

void CGfxWrap::SetFontSpacing(const float& fSpacing)
{
    CGUIComponentManager::GetInstance().GetFntWrap().SetFontSpacing(fSpacing);
}

void CGfxWrap::RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight)
{
    CGUIComponentManager::GetInstance().GetFntWrap().RequiredSpace(pkText, rfWidth, rfHeight);
}

void CGfxWrap::Text(const float& fX, const float& fY, const Zt_String* pkText)
{
    CGUIComponentManager::GetInstance().GetFntWrap().Text(fX + m_fRenderingOffsetX, fY + m_fRenderingOffsetY,
                                                          pkText);
}

namespace
{
// The table is indexed by ID + 77; IDs below -77 wrap to large indices.
bool IsLegalImageID(const ImageResource_t& eImage, unsigned int uiNOFImages)
{
    return static_cast<unsigned int>(static_cast<int>(eImage) + 77) < uiNOFImages;
}

void LogIllegalImageID(const char* pcOperation, const ImageResource_t& eImage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", Zt_String("CGfxWrap::") + pcOperation + ": Illegal image ID (" +
                       Zt_String(static_cast<int>(eImage)) + ") supplied.\n");
}
} // namespace

unsigned int CGfxWrap::GetImgWidth(const ImageResource_t& eImage) const
{
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("GetImgWidth", eImage);
        return 0;
    }
    return ImageExists(eImage) ? GetImgWidthImpl(eImage) : 0;
}

unsigned int CGfxWrap::GetImgHeight(const ImageResource_t& eImage) const
{
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("GetImgHeight", eImage);
        return 0;
    }
    return ImageExists(eImage) ? GetImgHeightImpl(eImage) : 0;
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eImage, const unsigned int& uiSrcX,
                          const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                          const unsigned int& uiSrcHeight, const float& fDestX, const float& fDestY,
                          const float& fDestWidth, const float& fDestHeight, const unsigned char& ucAlpha,
                          const float& fAngle, const float& fPivotX, const float& fPivotY)
{
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("BlitImgExt", eImage);
        return;
    }
    if (static_cast<int>(eImage) == 0 || !ImageExists(eImage))
    {
        return;
    }
    const unsigned char ucAlphaOut = static_cast<unsigned char>(ucAlpha * m_fDrawingAlphaFactor);
    BlitImgExtImpl(eImage, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, fDestX + m_fRenderingOffsetX,
                   fDestY + m_fRenderingOffsetY, fDestWidth, fDestHeight, ucAlphaOut, fAngle, fPivotX,
                   fPivotY);
}

void CGfxWrap::BlitImg(const ImageResource_t& eImage, const float& fX, const float& fY)
{
    const unsigned int uiWidth = GetImgWidth(eImage);
    const unsigned int uiHeight = GetImgHeight(eImage);
    BlitImgExt(eImage, 0, 0, uiWidth, uiHeight, fX, fY, static_cast<float>(uiWidth),
               static_cast<float>(uiHeight), 255, 0.0f, 0.5f, 0.5f);
}
