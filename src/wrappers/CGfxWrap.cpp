#include "wrappers/CGfxWrap.h"

#include "core/CGUIComponentManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxEnv.h"

namespace
{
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

unsigned int CGfxWrap::GetNOFFonts()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetNOFFonts();
}

bool CGfxWrap::SetNOFFonts(unsigned int uiCount)
{
    return CGUIComponentManager::GetInstance().GetFntWrap().SetNOFFonts(uiCount);
}

void CGfxWrap::LoadFont(const FontResource_t& eFont)
{
    CGUIComponentManager::GetInstance().GetFntWrap().LoadFont(eFont);
}

void CGfxWrap::UnloadFont(const FontResource_t& eFont)
{
    CGUIComponentManager::GetInstance().GetFntWrap().UnloadFont(eFont);
}
