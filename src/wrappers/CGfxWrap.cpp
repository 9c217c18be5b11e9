/*
 * Draws shapes, text and images for a GUI, either to the screen or to off-screen bitmap planes,
 * and leaves the pixel work to the Impl calls and the plane objects. The public drawing calls add
 * the rendering offset, check image IDs and scale alpha before they hand on; font work goes to the
 * font wrapper. InvalidateRect merges dirty areas into a list, and RedrawGUI later walks that
 * list, drawing and refreshing one rectangle at a time. The drawing calls share the current
 * target, invalidated rectangle, clip rectangle, offset and alpha, so the order in which these are
 * set matters. Bitmap planes belong to the wrapper and are freed by DeInit, which has to run
 * before destruction.
 */
#include "wrappers/CGfxWrap.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIProfiler.h"
#include "core/CGUITrace.h"
#include "core/SaturatingCast.h"
#include "resources/CGUIImageCache.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUINinePatch.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/WorkingMemory.h"

#include <cmath>
#include <cstring>
#include <new>
#include <memory>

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
    // Held by reference, so the semaphore must outlive the lock. Here it is a member of the
    // wrapper whose method creates the lock on its stack.
    Zt_Semaphore& m_rkSemaphore;
};
} // namespace

namespace
{
// Slots count from 0, hence the strict comparison: with 10 images, slots 0 to 9 pass and 10 is
// refused. A count of 0 refuses every ID.
bool IsLegalImageID(const ImageResource_t& eImage, unsigned int uiNOFImages)
{
    return CGfxWrap::SlotOf(eImage) < uiNOFImages;
}

void LogIllegalImageID(const char* pcOperation, const ImageResource_t& eImage)
{
    // IDs for which the resource manager answers true here are passed over without a trace line;
    // the calling method still refuses them.
    if (CGUIResourceManager::WasNamedUnlisted(CGUIResourceManager::LIST_IMAGES, eImage))
    {
        return;
    }
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", Zt_String("CGfxWrap::") + pcOperation + ": Illegal image ID (" +
                       Zt_String(static_cast<int>(eImage)) + ") supplied.\n");
}

// Tells the image cache of the access, then whether the image is loaded.
bool AccessedImageExists(const CGfxWrap& rkWrap, const ImageResource_t& eImage)
{
    // The cache is optional. When there is one, it is told before the existence test, so the
    // answer reflects whatever the notification did to the image.
    if (CGUIImageCache::ms_pInstance != nullptr)
    {
        CGUIImageCache::ms_pInstance->NotifyImageAccessInternal(eImage);
    }
    return rkWrap.ImageExists(eImage);
}
} // namespace

CGfxWrap::CGfxWrap()
    : m_uiPhysicalWidth(0), m_uiPhysicalHeight(0), m_fLineWidth(1.0f), m_pkGfxEnv(nullptr),
      m_uiNOFImages(cuiNOFImageResources), m_uiForegroundColor(0), m_bForegroundClears(false),
      m_ucDrawingAlpha(255), m_fDrawingAlphaFactor(1.0f), m_fRenderingOffsetX(0.0f),
      m_fRenderingOffsetY(0.0f), m_kBackendName("UNDEF"), m_bOptimizedBlit(true), m_bFilteredBlit(true),
      m_eGfxDependentImageType(0), m_uiTargetBitmapID(0), m_bRedrawing(false), m_pkDummyPlane(nullptr),
      m_pkDummyOwner(nullptr), m_pkWorkingMemory(nullptr)
{
    m_kImageSemaphore.Create("GfxWrapSemaphore");
    // From here on the component manager can hand out this object, although the working memory is
    // not allocated until the next line.
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
    // A failed allocation leaves a null pointer instead of throwing; GetWorkingMemory and
    // ReleaseWorkingMemory both test for it.
    m_pkWorkingMemory = new (std::nothrow) WorkingMemory(2000);
}

// Frees just the working memory. The planes, the dummy plane and its owner are raw pointers that
// DeInit deletes, so DeInit comes first.
CGfxWrap::~CGfxWrap()
{
    delete m_pkWorkingMemory;
}

// The result is null when the wrapper has no working memory, so callers have to test it before
// writing.
unsigned char* CGfxWrap::GetWorkingMemory(const unsigned int& uiSize)
{
    return m_pkWorkingMemory != nullptr ? m_pkWorkingMemory->Acquire(uiSize) : nullptr;
}

void CGfxWrap::ReleaseWorkingMemory()
{
    if (m_pkWorkingMemory != nullptr)
    {
        m_pkWorkingMemory->Release();
    }
}

// Can be called twice: the pointers are null after the first run, and deleting null does nothing.
// The slots themselves stay in the array, empty, and may be filled again by CreateBitmapPlane.
void CGfxWrap::DeInit()
{
    for (unsigned int i = 0; i < m_kBitmapPlanes.GetQuantity(); ++i)
    {
        CGUIBitmapPlane* pkPlane = m_kBitmapPlanes[i];
        // The slot is emptied before the delete, so that a call back into the wrapper from the
        // plane's destructor finds no plane here rather than one that is half destroyed.
        m_kBitmapPlanes[i] = nullptr;
        delete pkPlane;
    }
    CGUIBitmapPlane* pkDummyPlane = m_pkDummyPlane;
    CGUIObject* pkDummyOwner = m_pkDummyOwner;
    m_pkDummyPlane = nullptr;
    m_pkDummyOwner = nullptr;
    // The plane goes before its owner because it was created with a reference to that owner.
    delete pkDummyPlane;
    // The owner's destructor asks for its planes; none are left.
    delete pkDummyOwner;
}

// Adds a dirty area to the list in such a way that the listed rectangles do not overlap each
// other, which keeps a redraw from painting the same spot twice. The new area swallows each listed
// rectangle it overlaps, and what remains is appended as one entry.
void CGfxWrap::InvalidateRect(const CGUIRect& kRect)
{
    // Areas reported while a redraw is running are dropped, not queued for the next pass.
    if (!kRect.m_bValid || m_bRedrawing)
    {
        return;
    }
    CGUIRect kMerged = kRect;
    ListNode<CGUIRect>* pkNode = m_kInvalidatedRects.GetBegin().GetNode();
    while (pkNode != nullptr)
    {
        // Example with the list holding (0,0)-(10,10) and (20,0)-(30,40), and (0,30)-(25,40)
        // arriving: the first does not overlap, the second does and grows the area to
        // (0,0)-(30,40). That now covers the first, which only the restart finds. The loop ends
        // because each restart has removed a node.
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
    // Keeps the list short: once the limit is reached, the new area and the listed ones become a
    // single rectangle around them. This may repaint more than was asked for, but loses no area.
    if (m_kInvalidatedRects.GetQuantity() >= MOST_INVALIDATED_RECTS)
    {
        for (Zt_TIterator<CGUIRect> kIt = m_kInvalidatedRects.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kMerged.Union(*kIt);
        }
        m_kInvalidatedRects.RemoveAll();
    }
    m_kInvalidatedRects.AddAtEnd(kMerged);
}

// Sets the one area being drawn now, which SetCliprect cuts against. It is separate from the list
// of pending areas that InvalidateRect fills, and does not change that list.
void CGfxWrap::SetInvalidatedRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    m_kInvalidatedRect.Assign(fX1, fY1, fX2, fY2);
}

void CGfxWrap::ResetInvalidatedRect()
{
    m_kInvalidatedRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
    // Cleared after Assign, so that the rectangle ends up invalid whatever Assign does to the
    // flag.
    m_kInvalidatedRect.m_bValid = false;
}

void CGfxWrap::ResetInvalidation()
{
    m_kInvalidatedRects.RemoveAll();
    ResetInvalidatedRect();
}

// The clip area is cut to the current invalidated rectangle, so that rectangle has to be set
// first. Changing it afterwards does not adjust a clip area that is already set.
void CGfxWrap::SetCliprect(const CGUIRect& kRect)
{
    m_kCliprect = kRect;
    m_kCliprect.InterSect(m_kInvalidatedRect);
}

// IDs are one higher than the slot index, which leaves 0 free to mean "no plane" or "the screen".
// The lowest empty slot is reused first: with slots full, empty, full the result is 2; with three
// full slots the array grows and the result is 4. Nothing is reserved, so a second call before the
// slot is filled returns the same ID. 0 means that the array could not grow.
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
    return new (std::nothrow) CGUIBitmapPlane(uiPlaneID, kOwner, fWidth, fHeight);
}

unsigned int CGfxWrap::CreateBitmapPlane(const CGUIObject& kOwner, const float& fWidth, const float& fHeight)
{
    const unsigned int uiID = GetFreeBitmapID();
    if (uiID == 0)
    {
        return 0;
    }
    CGUIBitmapPlane* pkPlane = CreateGfxDependentBitmap(uiID, kOwner, fWidth, fHeight);
    // Stored even when null: the slot then simply stays free for the next call, and the caller
    // gets 0. Otherwise the wrapper owns the plane until one of the delete methods or DeInit
    // removes it.
    m_kBitmapPlanes[uiID - 1] = pkPlane;
    if (pkPlane == nullptr)
    {
        return 0;
    }
    pkPlane->SetPos2D(0.0f, 0.0f);
    return uiID;
}

// Supplies a stand-by plane of 1 by 1 for lookups that fail, so that callers of GetBitmapPlane
// have something to work on. It is made on first use, kept until DeInit, and lives outside the
// slot array. Its ID 0 is what DrawToBitmap tests to refuse it as a target.
CGUIBitmapPlane* CGfxWrap::GetDummyBitmap()
{
    if (m_pkDummyPlane == nullptr)
    {
        if (m_pkDummyOwner == nullptr)
        {
            m_pkDummyOwner = new (std::nothrow) CGUIObject();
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
    // ID 0 gets the dummy plane silently, since it is the regular "no plane" value; any other ID
    // without a plane is traced as an error and gets the dummy as well.
    if (uiID != 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n"));
    }
    return GetDummyBitmap();
}

// ID 0, IDs past the end and slots already empty are accepted and do nothing.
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
        // Owners are compared by address and pkOwner is not dereferenced, so an object can pass
        // itself while it is being destroyed. A null pointer matches no plane.
        if (pkPlane != nullptr && &pkPlane->GetOwner() == pkOwner)
        {
            m_kBitmapPlanes[i] = nullptr;
            delete pkPlane;
        }
    }
}

// Switches the target; 0 stands for the screen. Going from the screen to plane 3, then plane 5,
// then 0 saves the screen's rectangles at 3, only finishes plane 3 at 5, and restores the
// rectangles at 0. Asking for the current target returns true without touching anything.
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
    // The target and the rectangles below change even if the plane then reports failure, so the
    // caller still has to switch back with DrawToBitmap(0) or DrawToScreen.
    m_uiTargetBitmapID = uiPlaneID;
    const bool bResult = pkPlane->DrawToBitmap();
    // The whole plane counts as invalidated, in its own coordinates starting at 0,0. This precedes
    // SetCliprect, which would otherwise cut the clip area to the rectangle of the previous
    // target.
    SetInvalidatedRect(0.0f, 0.0f, pkPlane->GetWidth(), pkPlane->GetHeight());
    SetCliprect(m_kInvalidatedRect);
    return bResult;
}

// Ends drawing on the plane but leaves it recorded as the target; DrawToBitmap or DrawToScreen
// moves the target on. Returns false when the screen is the target.
bool CGfxWrap::FinishDrawToBitmap()
{
    if (m_uiTargetBitmapID == 0)
    {
        return false;
    }
    return GetBitmapPlane(m_uiTargetBitmapID)->FinishDrawToBitmap();
}

// Returns false if the screen already is the target, whereas DrawToBitmap(0) reports true in that
// case.
bool CGfxWrap::DrawToScreen()
{
    if (m_uiTargetBitmapID == 0)
    {
        return false;
    }
    // Finishing and the lookup that follows both need the target ID, so it is cleared only after
    // them.
    FinishDrawToBitmap();
    CGUIBitmapPlane* pkPlane = GetBitmapPlane(m_uiTargetBitmapID);
    // The invalidated rectangle is restored before the clip area, because SetCliprect cuts to it;
    // the other way round the saved clip area would be cut to the plane's size.
    SetInvalidatedRect(m_kSavedInvalidatedRect.m_fX1, m_kSavedInvalidatedRect.m_fY1,
                       m_kSavedInvalidatedRect.m_fX2, m_kSavedInvalidatedRect.m_fY2);
    SetCliprect(m_kSavedCliprect);
    m_uiTargetBitmapID = 0;
    return pkPlane->DrawToScreen();
}

// Deletion goes through the component manager, with which the constructor registered this object.
// Do not use the wrapper after this call.
void CGfxWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

void CGfxWrap::SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight)
{
    // Without an environment object the size is dropped, not remembered for later. The window
    // caption is treated the same way.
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

// Replaces the offset rather than adding to it: setting 5 and then 7 leaves 7. The drawing methods
// add it just before calling the Impl methods, which therefore receive final coordinates. Clip and
// invalidated rectangles are not moved by it.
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

// Runs one redraw pass. StartRedrawGUI is matched by EndRedrawGUI on both normal ways out: here
// when nothing is dirty, otherwise at the end of DrawInvalidatedRects.
void CGfxWrap::RedrawGUI()
{
    // An alpha left over from earlier drawing would fade this whole pass.
    SetDrawingAlpha(255);
    // Runs before the list is tested and before m_bRedrawing is set, so areas it reports through
    // InvalidateRect are still accepted and drawn in this pass.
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
    try
    {
        DrawInvalidatedRects(rkProfiler);
    }
    catch (...)
    {
        // The list stays for the next pass; the flag must not shut out later
        // invalidations for ever.
        m_bRedrawing = false;
        throw;
    }
    ResetInvalidation();
    m_bRedrawing = false;
}

// For each dirty rectangle: make it current, clear it, let the GUI draw into it, then refresh. The
// profiler's overlay is drawn with the last one. Called by RedrawGUI with at least one rectangle
// in the list.
void CGfxWrap::DrawInvalidatedRects(CGUIProfiler& rkProfiler)
{
    rkProfiler.StartMeasurementFPS();
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->UpdateLayerPositions();
    }
    const bool bSingle = m_kInvalidatedRects.GetQuantity() < 2;
    bool bFirst = true;
    for (Zt_TSafeIterator<CGUIRect> kIt = m_kInvalidatedRects.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        // Taken before drawing, and still true afterwards because m_bRedrawing keeps
        // InvalidateRect from appending to the list.
        const bool bLast = kIt.GetNode() != nullptr && kIt.GetNode()->m_pNext == nullptr;
        const bool bFirstInList = bFirst;
        bFirst = false;
        if (kIt.GetNode() == nullptr || !kIt->m_bValid)
        {
            continue;
        }
        SetInvalidatedRect(kIt->m_fX1, kIt->m_fY1, kIt->m_fX2, kIt->m_fY2);
        // Takes no argument, so the current rectangle has to be set on the line before.
        ClearInvalidRect();
        StartHandleDraw(m_kInvalidatedRect);
        rkProfiler.DisplayInvalidation(m_kInvalidatedRect);
        if (bLast)
        {
            // The overlay may lie outside the rectangle just drawn.
            const CGUIRect kDrawn = m_kInvalidatedRect;
            SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(GetPhysicalScreenWidth()),
                               static_cast<float>(GetPhysicalScreenHeight()));
            rkProfiler.Draw();
            // Puts the drawn rectangle back before Refresh, which is told the kind of call but not
            // the area.
            SetInvalidatedRect(kDrawn.m_fX1, kDrawn.m_fY1, kDrawn.m_fX2, kDrawn.m_fY2);
            rkProfiler.EndMeasurementFPS();
        }
        // Tells the back end where in the pass this refresh stands. One rectangle gives ONLY; two
        // give FIRST, LAST; four give FIRST, MIDDLE, MIDDLE, LAST.
        RefreshCall_t eKind = REFRESH_MIDDLE;
        if (bSingle)
        {
            eKind = REFRESH_ONLY;
        }
        else if (bFirstInList)
        {
            eKind = REFRESH_FIRST;
        }
        else if (bLast)
        {
            eKind = REFRESH_LAST;
        }
        // The refresh measurement opens before the first Refresh and closes after the last. With
        // several rectangles it thus also spans the drawing of the second and later ones.
        if (eKind == REFRESH_ONLY || eKind == REFRESH_FIRST)
        {
            rkProfiler.EndRedraw();
            rkProfiler.StartRefresh();
        }
        Refresh(eKind);
        if (eKind == REFRESH_ONLY || eKind == REFRESH_LAST)
        {
            rkProfiler.EndRefresh();
        }
    }
    EndRedrawGUI();
}

void CGfxWrap::StartHandleDraw(const CGUIRect& kRect)
{
    CGUI::GetInstance().HandleDraw(kRect);
}

// Keeps the byte and its factor from 0 to 1 in step; change them only together. The factor scales
// the alpha of colours and images set or drawn afterwards, while the byte serves the test for zero
// in SetForegroundColor.
void CGfxWrap::SetDrawingAlpha(const unsigned char& ucAlpha)
{
    m_ucDrawingAlpha = ucAlpha;
    m_fDrawingAlphaFactor = ucAlpha / 255.0f;
}

// The packed colour holds alpha in the top byte, then red, green and blue. 0x80FF4020 gives alpha
// 0x80, red 0xFF, green 0x40 and blue 0x20; the casts cut off the higher bits.
void CGfxWrap::SetForegroundColor(const unsigned int& uiColor)
{
    SetForegroundColor(static_cast<unsigned char>(uiColor >> 16), static_cast<unsigned char>(uiColor >> 8),
                       static_cast<unsigned char>(uiColor), static_cast<unsigned char>(uiColor >> 24));
}

void CGfxWrap::SetForegroundColor(const unsigned char& ucRed, const unsigned char& ucGreen,
                                  const unsigned char& ucBlue, const unsigned char& ucAlpha)
{
    // The product is cut, not rounded: alpha 200 at drawing alpha 128 is about 100.4 and becomes
    // 100. The factor is at most 1, so the result fits a byte.
    unsigned char ucDrawAlpha = static_cast<unsigned char>(ucAlpha * m_fDrawingAlphaFactor);
    SetForegroundColorImpl(ucRed, ucGreen, ucBlue, ucDrawAlpha);
    // Can only switch the flag off. It survives when the caller itself asked for alpha 0, not when
    // fading brought the alpha down to 0: alpha 1 at drawing alpha 128 also gives 0 above, but
    // must not count as clearing.
    m_bForegroundClears = m_bForegroundClears && ucAlpha == 0 && m_ucDrawingAlpha != 0;
}

void CGfxWrap::LoadImg(const Zt_String& kPath, const ImageResource_t& eImage)
{
    // Taken before the ID is checked, because SetNOFImages uses the same semaphore; the image
    // count cannot change through it between the check and the load.
    CImageLock kLock(m_kImageSemaphore);
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("LoadImg", eImage);
        return;
    }
    // An image that is already loaded is kept, so loading another path under the same ID has no
    // effect while the first is there.
    if (!ImageExists(eImage))
    {
        LoadImgImpl(kPath, eImage);
    }
}

void CGfxWrap::LoadImg(void* pPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                       const unsigned int& uiImageType, const ImageResource_t& eImage)
{
    CImageLock kLock(m_kImageSemaphore);
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("LoadImg", eImage);
        return;
    }
    // If the ID is refused or the image is already loaded, pPixels is neither read nor released
    // here and remains the caller's concern.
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

void CGfxWrap::Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    LineImpl(fX1 + m_fRenderingOffsetX, fY1 + m_fRenderingOffsetY, fX2 + m_fRenderingOffsetX,
             fY2 + m_fRenderingOffsetY);
}

void CGfxWrap::Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    RectImpl(fX1 + m_fRenderingOffsetX, fY1 + m_fRenderingOffsetY, fX2 + m_fRenderingOffsetX,
             fY2 + m_fRenderingOffsetY);
}

void CGfxWrap::FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    FilledRectImpl(fX1 + m_fRenderingOffsetX, fY1 + m_fRenderingOffsetY, fX2 + m_fRenderingOffsetX,
                   fY2 + m_fRenderingOffsetY);
}

void CGfxWrap::Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                       const bool& bFilled)
{
    EllipseImpl(fX1 + m_fRenderingOffsetX, fY1 + m_fRenderingOffsetY, fX2 + m_fRenderingOffsetX,
                fY2 + m_fRenderingOffsetY, bFilled);
}

void CGfxWrap::Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                   const float& fStartAngle, const float& fEndAngle, const float& fRotation,
                   const bool& bFilled)
{
    ArcImpl(fX1 + m_fRenderingOffsetX, fY1 + m_fRenderingOffsetY, fX2 + m_fRenderingOffsetX,
            fY2 + m_fRenderingOffsetY, fStartAngle, fEndAngle, fRotation, bFilled);
}

// Only the corner positions are moved by the offset. Ring width and angles are no positions and
// pass through unchanged.
void CGfxWrap::Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                    const float& fRingWidth, const float& fStartAngle, const float& fEndAngle,
                    const float& fRotation, const bool& bFilled)
{
    RingImpl(fX1 + m_fRenderingOffsetX, fY1 + m_fRenderingOffsetY, fX2 + m_fRenderingOffsetX,
             fY2 + m_fRenderingOffsetY, fRingWidth, fStartAngle, fEndAngle, fRotation, bFilled);
}

// Adds the offset to a temporary copy, since the caller's coordinates are const. Even indices are
// x and odd ones y: 1, 2, 3, 4 with offset (10,20) becomes 11, 22, 13, 24. kCoordinate fetches the
// value for an index, which lets both Polygon overloads share this without a second buffer. If
// memory is short, nothing is drawn.
template <class Coordinate_t>
void CGfxWrap::PolygonMoved(const unsigned int& uiFloatCount, const bool& bFilled, Coordinate_t kCoordinate)
{
    std::unique_ptr<float[]> kMoved(new (std::nothrow) float[uiFloatCount]);
    if (kMoved == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < uiFloatCount; ++i)
    {
        kMoved[i] = kCoordinate(i) + (i % 2 == 0 ? m_fRenderingOffsetX : m_fRenderingOffsetY);
    }
    // The buffer is freed when this method returns, so PolygonImpl must not keep the pointer.
    PolygonImpl(kMoved.get(), uiFloatCount, bFilled);
}

void CGfxWrap::Polygon(const float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled)
{
    if (pfCoordinates != nullptr)
    {
        PolygonMoved(uiFloatCount, bFilled, [pfCoordinates](unsigned int i) { return pfCoordinates[i]; });
    }
}

// The CGUIRect overloads go through the coordinate versions and leave the offset to them; adding
// it here too would move the shape twice.
void CGfxWrap::Line(const CGUIRect& kRect)
{
    Line(kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2);
}

void CGfxWrap::Rect(const CGUIRect& kRect)
{
    Rect(kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2);
}

void CGfxWrap::FilledRect(const CGUIRect& kRect)
{
    FilledRect(kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2);
}

void CGfxWrap::Ellipse(const CGUIRect& kRect, const bool& bFilled)
{
    Ellipse(kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2, bFilled);
}

void CGfxWrap::Arc(const CGUIRect& kRect, const float& fStartAngle, const float& fEndAngle,
                   const float& fRotation, const bool& bFilled)
{
    Arc(kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2, fStartAngle, fEndAngle, fRotation, bFilled);
}

void CGfxWrap::Ring(const CGUIRect& kRect, const float& fRingWidth, const float& fStartAngle,
                    const float& fEndAngle, const float& fRotation, const bool& bFilled)
{
    Ring(kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2, fRingWidth, fStartAngle, fEndAngle, fRotation,
         bFilled);
}

void CGfxWrap::Polygon(const CGUIPoint* pkPoints, const unsigned int& uiCount, const bool& bFilled)
{
    // The float count is handed on in 32 bits; more points cannot be described.
    if (pkPoints != nullptr && uiCount <= 0x7FFFFFFFu)
    {
        // Two floats per point: index 4 reads x of point 2 and index 5 its y. The largest count
        // allowed, 0x7FFFFFFF, doubles to 0xFFFFFFFE and still fits.
        PolygonMoved(2 * uiCount, bFilled,
                     [pkPoints](unsigned int i)
                     { return i % 2 == 0 ? pkPoints[i / 2].m_fX : pkPoints[i / 2].m_fY; });
    }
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

// The offset is added here, so the font wrapper receives the final position. RequiredSpace yields
// sizes and needs none.
void CGfxWrap::Text(const float& fX, const float& fY, const Zt_String* pkText)
{
    CGUIComponentManager::GetInstance().GetFntWrap().Text(fX + m_fRenderingOffsetX, fY + m_fRenderingOffsetY,
                                                          pkText);
}

// Returns 0 both for an illegal ID and for an image that is not loaded; only the first is traced.
// Asking for the size counts as an access for the image cache.
unsigned int CGfxWrap::GetImgWidth(const ImageResource_t& eImage) const
{
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("GetImgWidth", eImage);
        return 0;
    }
    return AccessedImageExists(*this, eImage) ? GetImgWidthImpl(eImage) : 0;
}

unsigned int CGfxWrap::GetImgHeight(const ImageResource_t& eImage) const
{
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("GetImgHeight", eImage);
        return 0;
    }
    return AccessedImageExists(*this, eImage) ? GetImgHeightImpl(eImage) : 0;
}

// The other image calls end up here, apart from BlitImgTiles, which does the same checks once and
// calls the Impl methods itself. The source area is passed on without being compared with the
// image size.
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
    // Image ID 0 means "no image": it draws nothing, without a trace line and without notifying
    // the cache.
    if (static_cast<int>(eImage) == 0)
    {
        return;
    }
    if (!AccessedImageExists(*this, eImage))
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

namespace
{
// Floats whose sums with whole numbers below 2^24 stay exact.
bool IsSmallWhole(float fValue)
{
    // 8388608 is 2^23, so two such values add up to less than 2^24, below which a float holds
    // whole numbers exactly. 12.0 passes and 12.5 does not; NaN and infinity fail the first
    // comparison.
    return std::fabs(fValue) < 8388608.0f && fValue == std::floor(fValue);
}
} // namespace

// Fills a grid with unscaled copies of the image, starting at the top left. The back end may draw
// the grid in one go; otherwise the loop below draws tile by tile with the same alpha.
void CGfxWrap::BlitImgTiles(const ImageResource_t& eImage, const float& fX, const float& fY,
                            const unsigned int& uiColumns, const unsigned int& uiRows,
                            const unsigned char& ucAlpha)
{
    if (!IsLegalImageID(eImage, m_uiNOFImages))
    {
        LogIllegalImageID("BlitImgTiles", eImage);
        return;
    }
    if (static_cast<int>(eImage) == 0 || uiColumns == 0 || uiRows == 0)
    {
        return;
    }
    if (!AccessedImageExists(*this, eImage))
    {
        return;
    }
    const unsigned int uiWidth = GetImgWidthImpl(eImage);
    const unsigned int uiHeight = GetImgHeightImpl(eImage);
    const float fWidth = static_cast<float>(uiWidth);
    const float fHeight = static_cast<float>(uiHeight);
    const unsigned char ucAlphaOut = static_cast<unsigned char>(ucAlpha * m_fDrawingAlphaFactor);
    // Whole positions far from the float limits give every tile the same place as its own call would;
    // only then may the back end draw them together.
    const float fLeft = fX + m_fRenderingOffsetX;
    const float fTop = fY + m_fRenderingOffsetY;
    // Calculated in double because the product can exceed 32 bits: 100000 columns of 65536 pixels
    // are 6553600000, which an unsigned int would wrap to a small, seemingly harmless span.
    const double dSpanX = double(uiColumns) * uiWidth;
    const double dSpanY = double(uiRows) * uiHeight;
    // The spans are tested with and without the offset, since the loop below first adds the tile
    // distance to fX and fY and the offset afterwards. Both steps must be exact for the two ways
    // of drawing to agree.
    const bool bWhole = IsSmallWhole(fX) && IsSmallWhole(fY) && IsSmallWhole(m_fRenderingOffsetX) &&
                        IsSmallWhole(m_fRenderingOffsetY) && std::fabs(fLeft) + dSpanX < 8388608.0 &&
                        std::fabs(fTop) + dSpanY < 8388608.0 && std::fabs(fX) + dSpanX < 8388608.0 &&
                        std::fabs(fY) + dSpanY < 8388608.0;
    // The casts lose nothing, as bWhole has been tested first. A false result has to mean that
    // nothing was drawn, because the loop then draws the full grid.
    if (bWhole && BlitImgTilesImpl(eImage, static_cast<int>(fLeft), static_cast<int>(fTop), uiColumns, uiRows,
                                   ucAlphaOut))
    {
        return;
    }
    for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        // Multiplied out from the start instead of adding up a running sum, so rounding errors do
        // not build up from tile to tile. With fX at 10 and tiles 32 wide, the third column starts
        // at 10 + 2 * 32 = 74.
        const float fTileY = fY + static_cast<float>(uiRow) * fHeight;
        for (unsigned int uiCol = 0; uiCol < uiColumns; ++uiCol)
        {
            const float fTileX = fX + static_cast<float>(uiCol) * fWidth;
            BlitImgExtImpl(eImage, 0, 0, uiWidth, uiHeight, fTileX + m_fRenderingOffsetX,
                           fTileY + m_fRenderingOffsetY, fWidth, fHeight, ucAlphaOut, 0.0f, 0.5f, 0.5f);
        }
    }
}

void CGfxWrap::FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                               const bool& bFromEnd)
{
    CGUIComponentManager::GetInstance().GetFntWrap().FittingNumChars(pkText, fWidth, ruiCount, bFromEnd);
}

void CGfxWrap::ChangeFont(const FontResource_t& eFont, const char* pcFile, const unsigned int& uiSize,
                          const CFntWrap::GUIFont_t& eStyle)
{
    CGUIComponentManager::GetInstance().GetFntWrap().ChangeFont(eFont, Zt_String(pcFile), uiSize, eStyle);
}

int CGfxWrap::GetAscender()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetAscender();
}

int CGfxWrap::GetDescender()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetDescender();
}

int CGfxWrap::GetInternalLeading()
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetInternalLeading();
}

void CGfxWrap::GetGlyphMetrics(char cChar, CFntWrap::GlyphMetrics_t& rkMetrics)
{
    CGUIComponentManager::GetInstance().GetFntWrap().GetGlyphMetrics(cChar, rkMetrics);
}

float CGfxWrap::GetTextXPosAdjustment(CGUITextAlignment::HorAligned_t eAligned)
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetTextXPosAdjustment(eAligned);
}

float CGfxWrap::GetTextYPosAdjustment(CGUITextAlignment::VerAligned_t eAligned)
{
    return CGUIComponentManager::GetInstance().GetFntWrap().GetTextYPosAdjustment(eAligned);
}

// The font count is kept by the font wrapper and has no connection with m_uiNOFImages or the image
// semaphore.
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

// Draws the image into an area, either stretched to fill it or at its own size with the surplus on
// the right and at the bottom cut off. Without stretching, an area larger than the image is left
// partly unpainted.
void CGfxWrap::BlitImgExt(const ImageResource_t& eImage, const float& fX, const float& fY,
                          const float& fWidth, const float& fHeight, const bool& bStretch,
                          const unsigned char& ucAlpha)
{
    // The negated test also refuses NaN sizes.
    if (static_cast<int>(eImage) == 0 || !(fWidth > 0.0f) || !(fHeight > 0.0f))
    {
        return;
    }
    const unsigned int uiWidth = GetImgWidth(eImage);
    const unsigned int uiHeight = GetImgHeight(eImage);
    if (bStretch)
    {
        BlitImgExt(eImage, 0, 0, uiWidth, uiHeight, fX, fY, fWidth, fHeight, ucAlpha, 0.0f, 0.5f, 0.5f);
        return;
    }
    // Example: a 100 by 50 image in a 60 by 80 area is cut to 60 by 50. An image that is not
    // loaded has size 0 and leaves at the test below.
    const float fCutWidth = static_cast<float>(uiWidth) < fWidth ? static_cast<float>(uiWidth) : fWidth;
    const float fCutHeight = static_cast<float>(uiHeight) < fHeight ? static_cast<float>(uiHeight) : fHeight;
    if (!(fCutWidth > 0.0f) || !(fCutHeight > 0.0f))
    {
        return;
    }
    // Source sizes are whole pixels while the destination keeps its fraction: a width of 60.5
    // shows 60 source pixels across 60.5.
    BlitImgExt(eImage, 0, 0, static_cast<unsigned int>(fCutWidth), static_cast<unsigned int>(fCutHeight), fX,
               fY, fCutWidth, fCutHeight, ucAlpha, 0.0f, 0.5f, 0.5f);
}

// Turns corners into a size. An area whose corners coincide or are swapped gets a size of zero or
// less and is then refused by the overload called here.
void CGfxWrap::BlitImgExt(const ImageResource_t& eImage, const CGUIRect& kArea, const bool& bStretch,
                          const unsigned char& ucAlpha)
{
    BlitImgExt(eImage, kArea.m_fX1, kArea.m_fY1, kArea.m_fX2 - kArea.m_fX1, kArea.m_fY2 - kArea.m_fY1,
               bStretch, ucAlpha);
}

namespace
{
// One axis of a nine-patch: source sizes and destination sizes of its three pieces.
struct NinePatchAxis_t
{
    unsigned int m_uiStart;
    unsigned int m_uiMiddle;
    unsigned int m_uiEnd;
    float m_fStart;
    float m_fMiddle;
    float m_fEnd;
};

// Only an area larger than the image along the axis splits it; the borders then keep their
// size, as far as the image holds them, and the middle stretches.
NinePatchAxis_t SplitNinePatchAxis(unsigned int uiImage, float fArea, unsigned int uiStartBorder,
                                   unsigned int uiEndBorder)
{
    // The unsplit case: the whole image is the middle piece and covers the whole area, with no
    // borders.
    NinePatchAxis_t kAxis = {0, uiImage, 0, 0.0f, fArea, 0.0f};
    const float fImage = static_cast<float>(uiImage);
    if (fArea > fImage)
    {
        const float fStartBorder = static_cast<float>(uiStartBorder);
        const float fEndBorder = static_cast<float>(uiEndBorder);
        // The start border is served first and the end border gets what is left. Image 30, area
        // 100, borders 10 and 10: source 10, 10, 10 and destination 10, 80, 10. With borders 20
        // and 25 the end is cut to 10 and the source middle is 0.
        kAxis.m_fStart = fStartBorder < fImage ? fStartBorder : fImage;
        kAxis.m_fEnd = fEndBorder < fImage - kAxis.m_fStart ? fEndBorder : fImage - kAxis.m_fStart;
        kAxis.m_uiStart = static_cast<unsigned int>(kAxis.m_fStart);
        kAxis.m_uiEnd = static_cast<unsigned int>(kAxis.m_fEnd);
        // Start and end together are no larger than the image after the cuts above, which keeps
        // this unsigned subtraction from wrapping.
        kAxis.m_uiMiddle = uiImage - kAxis.m_uiStart - kAxis.m_uiEnd;
        kAxis.m_fMiddle = fArea - kAxis.m_fStart - kAxis.m_fEnd;
    }
    return kAxis;
}
} // namespace

// Scales a part of the image into the destination; a source 32 wide and a destination 64 wide
// double it. Both sizes come from corner differences, and an empty source or destination draws
// nothing.
void CGfxWrap::BlitImgExt(const ImageResource_t& eImage, const CGUIRect& kSource, const CGUIRect& kDest,
                          const unsigned char& ucAlpha)
{
    const unsigned int uiSrcWidth = SaturateToUnsigned(kSource.m_fX2 - kSource.m_fX1);
    const unsigned int uiSrcHeight = SaturateToUnsigned(kSource.m_fY2 - kSource.m_fY1);
    const float fDestWidth = kDest.m_fX2 - kDest.m_fX1;
    const float fDestHeight = kDest.m_fY2 - kDest.m_fY1;
    if (uiSrcWidth == 0 || uiSrcHeight == 0 || !(fDestWidth > 0.0f) || !(fDestHeight > 0.0f))
    {
        return;
    }
    BlitImgExt(eImage, SaturateToUnsigned(kSource.m_fX1), SaturateToUnsigned(kSource.m_fY1), uiSrcWidth,
               uiSrcHeight, kDest.m_fX1, kDest.m_fY1, fDestWidth, fDestHeight, ucAlpha, 0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eImage, const CGUIRect& kArea,
                                const CGUINinePatch& kBorders, const unsigned char& ucAlpha)
{
    // The order is top, bottom, left, right. The four are plain unsigned numbers, so the compiler
    // does not notice a mix-up.
    BlitImgNinePatch(eImage, kArea, kBorders.GetTop(), kBorders.GetBottom(), kBorders.GetLeft(),
                     kBorders.GetRight(), ucAlpha);
}

// Cuts the image into up to nine pieces by splitting columns and rows separately. Corners keep
// their size, edges stretch along one axis and the centre along both. For an image that is not
// loaded, the source sizes come out as 0 and no piece is drawn.
void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eImage, const CGUIRect& kArea, unsigned int uiTop,
                                unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                const unsigned char& ucAlpha)
{
    if (static_cast<int>(eImage) == 0)
    {
        return;
    }
    const unsigned int w = GetImgWidth(eImage);
    const unsigned int h = GetImgHeight(eImage);
    // Such borders would leave a negative centre piece; they are cut to the image below.
    if (w != 0 && h != 0 &&
        (static_cast<unsigned long long>(uiLeft) + uiRight > w ||
         static_cast<unsigned long long>(uiTop) + uiBottom > h))
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", Zt_String("CGfxWrap::BlitImgNinePatch: Borders of image ID ") +
                           Zt_String(static_cast<int>(eImage)) + " are larger than the image.\n");
    }
    const float W = static_cast<float>(w);
    const float H = static_cast<float>(h);
    const float fAreaWidth = kArea.m_fX2 - kArea.m_fX1;
    const float fAreaHeight = kArea.m_fY2 - kArea.m_fY1;
    // If the area exceeds the image on neither axis, the image is scaled down as a whole, borders
    // included.
    if (W >= fAreaWidth && H >= fAreaHeight)
    {
        BlitImgExt(eImage, kArea, true, ucAlpha);
        return;
    }

    // Columns: source widths L, C, R and destination widths lw, cw, rw; rows likewise with
    // T, M, B and th, mh, bh.
    const NinePatchAxis_t kColumns = SplitNinePatchAxis(w, fAreaWidth, uiLeft, uiRight);
    // The axes are independent. A 30 by 30 image with borders of 10 in an area of 100 by 20 has
    // three columns but a single row, 30 source pixels high and drawn 20 high.
    const NinePatchAxis_t kRows = SplitNinePatchAxis(h, fAreaHeight, uiTop, uiBottom);
    // Catches an area wider than the image but without height, such as 100 by 0, which gets past
    // the test above.
    if (!(fAreaHeight > H) && (h == 0 || !(fAreaHeight > 0.0f)))
    {
        return;
    }
    const unsigned int L = kColumns.m_uiStart;
    const unsigned int C = kColumns.m_uiMiddle;
    const unsigned int R = kColumns.m_uiEnd;
    const float lw = kColumns.m_fStart;
    const float cw = kColumns.m_fMiddle;
    const float rw = kColumns.m_fEnd;
    const unsigned int T = kRows.m_uiStart;
    const unsigned int M = kRows.m_uiMiddle;
    const unsigned int B = kRows.m_uiEnd;
    const float th = kRows.m_fStart;
    const float mh = kRows.m_fMiddle;
    const float bh = kRows.m_fEnd;

    const float x1 = kArea.m_fX1;
    const float y1 = kArea.m_fY1;
    const float x2 = kArea.m_fX2;
    const float y2 = kArea.m_fY2;
    // One row of up to three pieces: source y and height, destination y and height.
    auto Row = [&](unsigned int uiSrcY, unsigned int uiSrcHeight, float fDestY, float fDestHeight)
    {
        // Pieces without source pixels are skipped. Each of the others passes through the full
        // BlitImgExt, which applies offset and drawing alpha, so plain values are given here.
        if (L != 0)
        {
            BlitImgExt(eImage, 0, uiSrcY, L, uiSrcHeight, x1, fDestY, lw, fDestHeight, ucAlpha, 0.0f, 0.5f,
                       0.5f);
        }
        if (R != 0)
        {
            // Measured from the right edges of image and area, so the border ends exactly at x2
            // whatever rounding there is in the middle width.
            BlitImgExt(eImage, w - R, uiSrcY, R, uiSrcHeight, x2 - rw, fDestY, rw, fDestHeight, ucAlpha, 0.0f,
                       0.5f, 0.5f);
        }
        if (C != 0)
        {
            BlitImgExt(eImage, L, uiSrcY, C, uiSrcHeight, x1 + lw, fDestY, cw, fDestHeight, ucAlpha, 0.0f,
                       0.5f, 0.5f);
        }
    };
    if (T != 0)
    {
        Row(0, T, y1, th);
    }
    if (M != 0 && mh > 0.0f)
    {
        Row(T, M, y1 + th, mh);
    }
    if (B != 0)
    {
        Row(h - B, B, y2 - bh, bh);
    }
}

// Gives the glyph its own copy of the bytes, so the caller keeps pucData and may free it. One byte
// per pixel is read, which means pucData must hold at least width times height bytes. If the size
// is too large or memory runs out, the glyph is left as it was.
void CGfxWrap::LoadGlyphData(CGUIImageData* pkGlyph, const unsigned int& uiWidth,
                             const unsigned int& uiHeight, unsigned char* pucData)
{
    if (pkGlyph == nullptr)
    {
        return;
    }
    // Multiplied in 64 bits: 65536 by 65536 is 2^32, which would wrap to 0 in 32 bits and pass as
    // an empty glyph.
    const unsigned long long ullSize = static_cast<unsigned long long>(uiWidth) * uiHeight;
    if (ullSize > 0xFFFFFFFFull)
    {
        return;
    }
    // Zeroed, so a glyph without source bytes shows nothing rather than stale memory.
    unsigned char* pucCopy = new (std::nothrow) unsigned char[static_cast<std::size_t>(ullSize)]();
    if (pucCopy == nullptr)
    {
        return;
    }
    if (ullSize != 0 && pucData != nullptr)
    {
        std::memcpy(pucCopy, pucData, static_cast<std::size_t>(ullSize));
    }
    // The array comes from new[] and no pointer to it is kept here; from now on it is up to the
    // glyph. A glyph of size 0 also gets a buffer, of no length.
    pkGlyph->SetData(pucCopy);
}

// Reads a plane's pixels into a new array that the caller has to delete. Null is returned only if
// the array object itself cannot be allocated. An ID without a plane yields the data of the dummy
// plane.
Zt_TArray<unsigned char>* CGfxWrap::GetBitmapPlaneData(const unsigned int& uiPlaneID)
{
    CGUIBitmapPlane* pkPlane = GetBitmapPlane(uiPlaneID);
    // Fractions of a pixel are dropped before the size is calculated; a side below 1 gives a size
    // of 0.
    const int iWidth = static_cast<int>(pkPlane->GetWidth());
    const int iHeight = static_cast<int>(pkPlane->GetHeight());
    // In 64 bits: a large plane must not wrap to a small buffer that the plane then
    // overruns.
    unsigned long long ullSize = 0;
    if (iWidth > 0 && iHeight > 0)
    {
        ullSize = static_cast<unsigned long long>(iWidth) * static_cast<unsigned long long>(iHeight) *
                  pkPlane->GetBytesPerPixel();
    }
    Zt_TArray<unsigned char>* pkData = new (std::nothrow) Zt_TArray<unsigned char>();
    if (pkData == nullptr)
    {
        return nullptr;
    }
    if (ullSize != 0 &&
        (ullSize > 0xFFFFFFFFull || !pkData->SetQuantity(static_cast<unsigned int>(ullSize), false)))
    {
        // No room for the pixels: the plane is not asked to fill them.
        return pkData;
    }
    // The plane is made the target for the read, and the former target is set again afterwards. A
    // remembered 0 leads back to the screen and its saved rectangles. If the plane already was the
    // target, both switches return at once.
    const unsigned int uiPreviousTarget = m_uiTargetBitmapID;
    DrawToBitmap(uiPlaneID);
    pkPlane->GetData(pkData);
    DrawToBitmap(uiPreviousTarget);
    return pkData;
}
