#include "wrappers/CGfxWrap.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIProfiler.h"
#include "core/CGUITrace.h"
#include "resources/CGUIImageCache.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGUIBitmapPlane.h"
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
      m_uiTargetBitmapID(0), m_bRedrawing(false), m_pkDummyPlane(nullptr), m_pkDummyOwner(nullptr)
{
    m_kImageSemaphore.Create("GfxWrapSemaphore");
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
}

CGfxWrap::~CGfxWrap() {}

void CGfxWrap::DeInit()
{
    for (unsigned int i = 0; i < m_kBitmapPlanes.GetQuantity(); ++i)
    {
        CGUIBitmapPlane* pkPlane = m_kBitmapPlanes[i];
        m_kBitmapPlanes[i] = nullptr;
        delete pkPlane;
    }
    CGUIBitmapPlane* pkDummyPlane = m_pkDummyPlane;
    CGUIObject* pkDummyOwner = m_pkDummyOwner;
    m_pkDummyPlane = nullptr;
    m_pkDummyOwner = nullptr;
    delete pkDummyPlane;
    // The owner's destructor asks for its planes; none are left.
    delete pkDummyOwner;
}

void CGfxWrap::InvalidateRect(const CGUIRect& kRect)
{
    if (!kRect.m_bValid || m_bRedrawing)
    {
        return;
    }
    CGUIRect kMerged = kRect;
    ListNode<CGUIRect>* pkNode = m_kInvalidatedRects.GetBegin().GetNode();
    while (pkNode != nullptr)
    {
        if (pkNode->m_Value.Overlaps(kMerged))
        {
            // The grown area may overlap rectangles already passed: start again.
            kMerged.Union(pkNode->m_Value);
            m_kInvalidatedRects.Remove(pkNode);
            pkNode = m_kInvalidatedRects.GetBegin().GetNode();
        }
        else
        {
            pkNode = pkNode->m_pNext;
        }
    }
    m_kInvalidatedRects.AddAtEnd(kMerged);
}

void CGfxWrap::SetInvalidatedRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    m_kInvalidatedRect.Assign(fX1, fY1, fX2, fY2);
}

void CGfxWrap::ResetInvalidatedRect()
{
    m_kInvalidatedRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
    m_kInvalidatedRect.m_bValid = false;
}

void CGfxWrap::ResetInvalidation()
{
    m_kInvalidatedRects.RemoveAll();
    ResetInvalidatedRect();
}

void CGfxWrap::SetCliprect(const CGUIRect& kRect)
{
    m_kCliprect = kRect;
    m_kCliprect.InterSect(m_kInvalidatedRect);
}

unsigned int CGfxWrap::GetFreeBitmapID()
{
    const unsigned int uiCount = m_kBitmapPlanes.GetQuantity();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (m_kBitmapPlanes[i] == nullptr)
        {
            return i + 1;
        }
    }
    if (!m_kBitmapPlanes.SetQuantity(uiCount + 1, true))
    {
        return 0;
    }
    m_kBitmapPlanes[uiCount] = nullptr;
    return uiCount + 1;
}

CGUIBitmapPlane* CGfxWrap::CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                    const float& fWidth, const float& fHeight)
{
    return new CGUIBitmapPlane(uiPlaneID, kOwner, fWidth, fHeight);
}

unsigned int CGfxWrap::CreateBitmapPlane(const CGUIObject& kOwner, const float& fWidth, const float& fHeight)
{
    const unsigned int uiID = GetFreeBitmapID();
    if (uiID == 0)
    {
        return 0;
    }
    CGUIBitmapPlane* pkPlane = CreateGfxDependentBitmap(uiID, kOwner, fWidth, fHeight);
    m_kBitmapPlanes[uiID - 1] = pkPlane;
    if (pkPlane == nullptr)
    {
        return 0;
    }
    pkPlane->SetPos2D(0.0f, 0.0f);
    return uiID;
}

CGUIBitmapPlane* CGfxWrap::GetDummyBitmap()
{
    if (m_pkDummyPlane == nullptr)
    {
        if (m_pkDummyOwner == nullptr)
        {
            m_pkDummyOwner = new CGUIObject();
        }
        m_pkDummyPlane = CreateGfxDependentBitmap(0, *m_pkDummyOwner, 1.0f, 1.0f);
    }
    return m_pkDummyPlane;
}

CGUIBitmapPlane* CGfxWrap::GetBitmapPlane(unsigned int uiID)
{
    if (uiID != 0 && uiID <= m_kBitmapPlanes.GetQuantity() && m_kBitmapPlanes[uiID - 1] != nullptr)
    {
        return m_kBitmapPlanes[uiID - 1];
    }
    if (uiID != 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n"));
    }
    return GetDummyBitmap();
}

void CGfxWrap::DeleteBitmapPlane(unsigned int uiID)
{
    if (uiID != 0 && uiID <= m_kBitmapPlanes.GetQuantity())
    {
        CGUIBitmapPlane* pkPlane = m_kBitmapPlanes[uiID - 1];
        m_kBitmapPlanes[uiID - 1] = nullptr;
        delete pkPlane;
    }
}

void CGfxWrap::DeleteBitmapPlanes(const CGUIObject* pkOwner)
{
    for (unsigned int i = 0; i < m_kBitmapPlanes.GetQuantity(); ++i)
    {
        CGUIBitmapPlane* pkPlane = m_kBitmapPlanes[i];
        if (pkPlane != nullptr && &pkPlane->GetOwner() == pkOwner)
        {
            m_kBitmapPlanes[i] = nullptr;
            delete pkPlane;
        }
    }
}

bool CGfxWrap::DrawToBitmap(unsigned int uiPlaneID)
{
    if (uiPlaneID == m_uiTargetBitmapID)
    {
        return true;
    }
    if (uiPlaneID == 0)
    {
        return DrawToScreen();
    }
    if (m_uiTargetBitmapID != 0)
    {
        FinishDrawToBitmap();
    }
    CGUIBitmapPlane* pkPlane = GetBitmapPlane(uiPlaneID);
    if (pkPlane == nullptr || pkPlane->GetID() == 0)
    {
        return false;
    }
    // The screen's rectangles are kept while the first plane is the target.
    if (m_uiTargetBitmapID == 0)
    {
        m_kSavedInvalidatedRect = m_kInvalidatedRect;
        GetCliprect(m_kSavedCliprect);
    }
    m_uiTargetBitmapID = uiPlaneID;
    const bool bResult = pkPlane->DrawToBitmap();
    SetInvalidatedRect(0.0f, 0.0f, pkPlane->GetWidth(), pkPlane->GetHeight());
    SetCliprect(m_kInvalidatedRect);
    return bResult;
}

bool CGfxWrap::FinishDrawToBitmap()
{
    if (m_uiTargetBitmapID == 0)
    {
        return false;
    }
    return GetBitmapPlane(m_uiTargetBitmapID)->FinishDrawToBitmap();
}

bool CGfxWrap::DrawToScreen()
{
    if (m_uiTargetBitmapID == 0)
    {
        return false;
    }
    FinishDrawToBitmap();
    CGUIBitmapPlane* pkPlane = GetBitmapPlane(m_uiTargetBitmapID);
    SetInvalidatedRect(m_kSavedInvalidatedRect.m_fX1, m_kSavedInvalidatedRect.m_fY1,
                       m_kSavedInvalidatedRect.m_fX2, m_kSavedInvalidatedRect.m_fY2);
    SetCliprect(m_kSavedCliprect);
    m_uiTargetBitmapID = 0;
    return pkPlane->DrawToScreen();
}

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

void CGfxWrap::RedrawGUI()
{
    SetDrawingAlpha(255);
    CGUI::GetInstance().UpdateInvalidation();
    StartRedrawGUI();
    if (m_kInvalidatedRects.GetQuantity() == 0)
    {
        EndRedrawGUI();
        return;
    }
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    rkProfiler.StartRedraw();
    // Drawing must not add areas to the list it walks.
    m_bRedrawing = true;
    rkProfiler.StartMeasurementFPS();
    const bool bSingle = m_kInvalidatedRects.GetQuantity() < 2;
    bool bFirst = true;
    for (Zt_TSafeIterator<CGUIRect> kIt = m_kInvalidatedRects.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() == nullptr || !kIt->m_bValid)
        {
            continue;
        }
        SetInvalidatedRect(kIt->m_fX1, kIt->m_fY1, kIt->m_fX2, kIt->m_fY2);
        ClearInvalidRect();
        StartHandleDraw(m_kInvalidatedRect);
        rkProfiler.DisplayInvalidation(m_kInvalidatedRect);
        const bool bLast = kIt.GetNode()->m_pNext == nullptr;
        if (bLast)
        {
            // The overlay may lie outside the rectangle just drawn.
            const CGUIRect kDrawn = m_kInvalidatedRect;
            SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(GetPhysicalScreenWidth()),
                               static_cast<float>(GetPhysicalScreenHeight()));
            rkProfiler.Draw();
            SetInvalidatedRect(kDrawn.m_fX1, kDrawn.m_fY1, kDrawn.m_fX2, kDrawn.m_fY2);
            rkProfiler.EndMeasurementFPS();
        }
        if (bSingle || bFirst)
        {
            rkProfiler.EndRedraw();
            rkProfiler.StartRefresh();
        }
        if (bSingle || bLast)
        {
            rkProfiler.EndRefresh();
        }
        bFirst = false;
    }
    EndRedrawGUI();
    ResetInvalidation();
    m_bRedrawing = false;
}

void CGfxWrap::StartHandleDraw(const CGUIRect& kRect)
{
    CGUI::GetInstance().HandleDraw(kRect);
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
    if (CGUIImageCache::ms_pInstance != nullptr)
    {
        CGUIImageCache::ms_pInstance->NotifyImageAccessInternal(eImage);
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
    if (CGUIImageCache::ms_pInstance != nullptr)
    {
        CGUIImageCache::ms_pInstance->NotifyImageAccessInternal(eImage);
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
    if (static_cast<int>(eImage) == 0)
    {
        return;
    }
    if (CGUIImageCache::ms_pInstance != nullptr)
    {
        CGUIImageCache::ms_pInstance->NotifyImageAccessInternal(eImage);
    }
    if (!ImageExists(eImage))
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
