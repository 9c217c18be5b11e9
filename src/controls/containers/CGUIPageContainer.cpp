/*
 * Shows one child at a time as a page, lets the user drag between pages, and draws a row of
 * indicators that can be clicked. Pages lie side by side along one axis, and a scroll offset moves
 * them all: 0 shows the first page, minus one page size the second. Dragging changes the offset
 * directly and picks a target and an easing; releasing, clicking an indicator or setting a value
 * starts a timer animation towards the target. During it the stored offset remains the starting
 * point, and becomes the target when the animation stops, which is also when the data pool hears
 * of the new page.
 */
#include "controls/containers/CGUIPageContainer.h"

#include "controls/display/DisplayControlSupport.h"
#include "core/GUIServices.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

using GUIServices::Resources;
using GUIServices::Timer;

namespace
{
// The duration is a float in memory but a whole number in the stream, so a written 250.7 comes
// back as 250. Tags and fields must mirror WriteEasing.
template <class Easing_t> void ReadEasing(const char* pcBlock, Easing_t& rkEasing)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(pcBlock);
    rkEasing.m_eType = CGUIEasing::ReadType(rkReader, "EasingType");
    rkEasing.m_fDuration = static_cast<float>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag((Zt_String("/") + pcBlock));
}

template <class Easing_t> void WriteEasing(const char* pcBlock, const Easing_t& rkEasing)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(pcBlock);
    rkWriter.WriteInt(static_cast<int>(rkEasing.m_eType), "EasingType");
    rkWriter.WriteInt(static_cast<int>(rkEasing.m_fDuration), "EasingDuration");
    rkWriter.WriteCommentTag(Zt_String("/") + pcBlock);
}

// Dragging by hand: a placed container turns the page after this many pixels, the
// factory's at any drag.
const float cfPlacedSwipeDistance = 60.0f;
} // namespace

CGUIPageContainer::CGUIPageContainer() : CGUICompositeObject(), m_kIndicatorRects()
{
    Init();
}

CGUIPageContainer::CGUIPageContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                                     float const& fWidth, float const& fHeight, ObjectHandle_t const& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_fSwipeDistance(cfPlacedSwipeDistance),
      m_kIndicatorRects()
{
    Init();
}

// The base is default-constructed, not copied, so the other's children, size and position are not
// taken over, just the fields of this class.
CGUIPageContainer::CGUIPageContainer(const CGUIPageContainer& kOther)
    : CGUICompositeObject(), m_kIndicatorRects()
{
    Init();
    CopyFields(kOther);
}

// Our images must be freed before CopyFields overwrites their IDs. Without the self-check DeInit
// would zero the very IDs that are about to be copied.
CGUIPageContainer& CGUIPageContainer::operator=(const CGUIPageContainer& kOther)
{
    if (this != &kOther)
    {
        DeInit();
        CopyFields(kOther);
    }
    return *this;
}

CGUIPageContainer::~CGUIPageContainer()
{
    DeInit();
}

void CGUIPageContainer::Init()
{
    m_kBorders = CGUINinePatch(0, 0, 0, 0);
    SetStreamName(Zt_String("GUIPageContainer"));
}

// Clearing the IDs lets this run again, for instance on loading and then in the destructor,
// without freeing a reference twice.
void CGUIPageContainer::DeInit()
{
    Resources().FreeImageResource(m_eBackgroundImage);
    Resources().FreeImageResource(m_eIndicatorInactive);
    Resources().FreeImageResource(m_eIndicatorActive);
    m_eBackgroundImage = ImageResource_t(0);
    m_eIndicatorInactive = ImageResource_t(0);
    m_eIndicatorActive = ImageResource_t(0);
}

// Overwrites the image IDs without freeing them, so the caller must hold none: the copy
// constructor starts fresh and the assignment calls DeInit first. The timer is not involved, so a
// scroll running in the other container does not start here.
void CGUIPageContainer::CopyFields(const CGUIPageContainer& kOther)
{
    m_eDirection = kOther.m_eDirection;
    m_bDragActive = kOther.m_bDragActive;
    m_fDragDistance = kOther.m_fDragDistance;
    m_fSwipeDistance = kOther.m_fSwipeDistance;
    m_fOvershoot = kOther.m_fOvershoot;
    m_eBackgroundImage = kOther.m_eBackgroundImage;
    m_kBorders = kOther.m_kBorders;
    m_eIndicatorAlignment = kOther.m_eIndicatorAlignment;
    m_eIndicatorInactive = kOther.m_eIndicatorInactive;
    m_eIndicatorActive = kOther.m_eIndicatorActive;
    m_fIndicatorWidth = kOther.m_fIndicatorWidth;
    m_fIndicatorHeight = kOther.m_fIndicatorHeight;
    m_bIndicatorNavigation = kOther.m_bIndicatorNavigation;
    m_uiAnimationStart = kOther.m_uiAnimationStart;
    m_uiPressTime = kOther.m_uiPressTime;
    m_kPressPoint = kOther.m_kPressPoint;
    m_kActiveEasing = kOther.m_kActiveEasing;
    m_kNormalEasing = kOther.m_kNormalEasing;
    m_kBounceEasing = kOther.m_kBounceEasing;
    // The other's pages are not ours: the copy finds its page among its own children.
    m_pkCurrentPage = nullptr;
    m_uiCurrentIndex = kOther.m_uiCurrentIndex;
    m_fContentSize = kOther.m_fContentSize;
    m_fPosition = kOther.m_fPosition;
    m_fTarget = kOther.m_fTarget;
    // The copy frees its images when destroyed, so it holds its own references.
    RequestImages();
}

// Takes one reference per image field, matching the three frees in DeInit. Call it once after the
// IDs have been set directly; ExchangeImage handles single changes.
void CGUIPageContainer::RequestImages()
{
    Resources().RequestImageResource(m_eBackgroundImage);
    Resources().RequestImageResource(m_eIndicatorInactive);
    Resources().RequestImageResource(m_eIndicatorActive);
}

void CGUIPageContainer::ExchangeImage(ImageResource_t& reField, ImageResource_t const& eNew)
{
    if (displaycontrol::ReplaceImage(reField, eNew))
    {
        InvalidateArea();
    }
}

// A page is as long as the container along the scroll direction. The result is 0 for any other
// direction, so code that divides by it must check first.
float CGUIPageContainer::GetPageSize() const
{
    if (m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        return GetWidth();
    }
    if (m_eDirection == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        return GetHeight();
    }
    return 0.0f;
}

// An index past the last child leaves the page pointer as it was, which can happen while pages are
// still being added.
void CGUIPageContainer::SetCurrentPageByIndex()
{
    if (m_uiCurrentIndex < GetNumberOfChildren())
    {
        m_pkCurrentPage = GetChild(m_uiCurrentIndex);
    }
}

// Returns the place worked out at the last arrangement or click, or a default rectangle for an
// index out of range.
CGUIRect CGUIPageContainer::GetIndicatorRect(unsigned int uiIndex) const
{
    return uiIndex < m_kIndicatorRects.GetQuantity() ? m_kIndicatorRects[uiIndex] : CGUIRect();
}

void CGUIPageContainer::SetDirection(CGUICommonEnums::Orientation_t const& eDirection)
{
    if (eDirection != m_eDirection)
    {
        m_eDirection = eDirection;
        ArrangeChildren();
    }
}

void CGUIPageContainer::SetBGImage(ImageResource_t const& eImage)
{
    ExchangeImage(m_eBackgroundImage, eImage);
}

void CGUIPageContainer::SetIndicatorAlignment(CGUICommonEnums::Alignment_t const& eAlignment)
{
    if (eAlignment != m_eIndicatorAlignment)
    {
        m_eIndicatorAlignment = eAlignment;
        InvalidateArea();
    }
}

void CGUIPageContainer::SetIndicatorImages(ImageResource_t const& eInactive, ImageResource_t const& eActive)
{
    ExchangeImage(m_eIndicatorInactive, eInactive);
    ExchangeImage(m_eIndicatorActive, eActive);
}

void CGUIPageContainer::GetIndicatorImages(ImageResource_t& reInactive, ImageResource_t& reActive) const
{
    reInactive = m_eIndicatorInactive;
    reActive = m_eIndicatorActive;
}

void CGUIPageContainer::SetIndicatorSize(float const& fWidth, float const& fHeight)
{
    m_fIndicatorWidth = fWidth;
    m_fIndicatorHeight = fHeight;
    InvalidateArea();
}

void CGUIPageContainer::GetIndicatorSize(float& rfWidth, float& rfHeight) const
{
    rfWidth = m_fIndicatorWidth;
    rfHeight = m_fIndicatorHeight;
}

void CGUIPageContainer::SetWidth(float const& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    ArrangeChildren();
}

void CGUIPageContainer::SetHeight(float const& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    ArrangeChildren();
}

// The whole row is laid out again, so a new page takes the container's size whatever size it had
// before.
bool CGUIPageContainer::AddObject(CGUIObject* pkChild)
{
    const bool bResult = CGUICompositeObject::AddObject(pkChild);
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    ArrangeChildren();
    return bResult;
}

void CGUIPageContainer::RemoveObject(CGUIObject* pkChild)
{
    CGUICompositeObject::RemoveObject(pkChild);
    // Clear the pointer before arranging, so it cannot refer to a page that has left.
    // ArrangeChildren then picks the page now at the current index: with page 1 of three removed
    // while showing, the former page 2 takes its place.
    if (pkChild == m_pkCurrentPage)
    {
        m_pkCurrentPage = nullptr;
    }
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    if (GetNumberOfChildren() > 0)
    {
        ArrangeChildren();
    }
}

// Computes the first indicator's place and the step to the next, in absolute coordinates, for
// drawing and hit testing alike. A configured size of 0 or less falls back to the active image's
// size, which then applies to inactive indicators too.
CGUIPageContainer::IndicatorRow_t CGUIPageContainer::GetIndicatorRow() const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    IndicatorRow_t kRow = {};
    kRow.m_fW = m_fIndicatorWidth > 0.0f ? m_fIndicatorWidth
                                         : static_cast<float>(rkGfx.GetImgWidth(m_eIndicatorActive));
    kRow.m_fH = m_fIndicatorHeight > 0.0f ? m_fIndicatorHeight
                                          : static_cast<float>(rkGfx.GetImgHeight(m_eIndicatorActive));
    const float fW = GetWidth();
    const float fH = GetHeight();
    const float fN = static_cast<float>(GetNumberOfChildren());
    float fOX = 0.0f;
    float fOY = 0.0f;
    switch (m_eIndicatorAlignment)
    {
    // Top and bottom rows are centred across the width: three indicators 20 wide in a container
    // 300 wide start at (300 - 60) * 0.5 = 120 and follow at 140 and 160. Left and right do the
    // same along the height.
    case CGUICommonEnums::ALIGNMENT_TOP:
        fOX = (fW - fN * kRow.m_fW) * 0.5f;
        kRow.m_fStepX = kRow.m_fW;
        break;
    case CGUICommonEnums::ALIGNMENT_BOTTOM:
        fOX = (fW - fN * kRow.m_fW) * 0.5f;
        fOY = fH - kRow.m_fH;
        kRow.m_fStepX = kRow.m_fW;
        break;
    case CGUICommonEnums::ALIGNMENT_LEFT:
        fOY = (fH - fN * kRow.m_fH) * 0.5f;
        kRow.m_fStepY = kRow.m_fH;
        break;
    case CGUICommonEnums::ALIGNMENT_RIGHT:
        fOX = fW - kRow.m_fW;
        fOY = (fH - fN * kRow.m_fH) * 0.5f;
        kRow.m_fStepY = kRow.m_fH;
        break;
    // With any other alignment offset and step stay 0, so the indicators all land on the
    // container's top left corner.
    default:
        break;
    }
    kRow.m_fX = GetCurrentRelXPos() + GetParentAbsXPos() + fOX;
    kRow.m_fY = GetCurrentRelYPos() + GetParentAbsYPos() + fOY;
    return kRow;
}

// Gives each page the container's size and lines them up from 0, leaving the scroll offset out. At
// width 300, three pages stand at 0, 300 and 600 and the content size becomes 900, which
// AdjustPosition uses to find the end of the scroll range.
void CGUIPageContainer::ArrangeChildren()
{
    const float fW = GetWidth();
    const float fH = GetHeight();
    float fX = 0.0f;
    float fY = 0.0f;
    const unsigned int uiCount = GetNumberOfChildren();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIObject* pkChild = GetChildInDrawOrder(i);
        pkChild->SetWidth(fW);
        pkChild->SetHeight(fH);
        pkChild->SetRelXPos(fX);
        pkChild->SetRelYPos(fY);
        if (m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL)
        {
            fX += fW;
            m_fContentSize = fX;
        }
        else if (m_eDirection == CGUICommonEnums::ORIENTATION_VERTICAL)
        {
            fY += fH;
            m_fContentSize = fY;
        }
    }
    SetCurrentPageByIndex();
    UpdateIndicatorRects();
}

// Stores absolute rectangles, so they are out of date once the container or a parent moves;
// callers that need them exact must refresh them first.
void CGUIPageContainer::UpdateIndicatorRects()
{
    const unsigned int uiCount = GetNumberOfChildren();
    const IndicatorRow_t kRow = GetIndicatorRow();
    m_kIndicatorRects.SetQuantity(uiCount, true);
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const float fI = static_cast<float>(i);
        m_kIndicatorRects[i] = CGUIRect(
            CGUIPoint(kRow.m_fX + fI * kRow.m_fStepX, kRow.m_fY + fI * kRow.m_fStepY), kRow.m_fW, kRow.m_fH);
    }
}

// Places the pages for a given offset without storing it, which lets DoAnimate show steps in
// between while m_fPosition keeps the start. With pages 300 wide, an offset of -300 puts page 0 at
// -300, page 1 at 0 and page 2 at 300.
void CGUIPageContainer::UpdateChildPositions(float const& fPosition)
{
    const unsigned int uiCount = GetNumberOfChildren();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        CGUIObject* pkChild = GetChildInDrawOrder(i);
        const float fK = static_cast<float>(i);
        float fX = 0.0f;
        float fY = 0.0f;
        if (m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL)
        {
            fX = fPosition + fK * GetWidth();
        }
        else if (m_eDirection == CGUICommonEnums::ORIENTATION_VERTICAL)
        {
            fY = fPosition + fK * GetHeight();
        }
        pkChild->SetRelXPos(fX);
        pkChild->SetRelYPos(fY);
    }
    InvalidateChildren();
}

// Finds the resting offset for the current one and also sets m_uiCurrentIndex to that page. The
// cast cuts towards zero, so a page counts as reached only once offset plus threshold covers a
// whole page size.
float CGUIPageContainer::GetValidPosition(float const& fPosition, float const& fThreshold)
{
    const float fS = GetPageSize();
    // No page size, no pages to settle on (and no division by it).
    if (fS <= 0.0f)
    {
        m_uiCurrentIndex = 0;
        return 0.0f;
    }
    const int iN = static_cast<int>(GetNumberOfChildren());
    int iK = static_cast<int>((fPosition + fThreshold) / fS);
    // Keeps the result on an existing page: with three pages a quotient of -3 becomes -2, the last
    // one. With no pages this gives 1, which the next check turns into 0.
    if (std::abs(iK) >= iN)
    {
        iK = 1 - iN;
    }
    if (iK > 0)
    {
        iK = 0;
    }
    m_uiCurrentIndex = static_cast<unsigned int>(-iK);
    return static_cast<float>(iK) * fS;
}

void CGUIPageContainer::AdjustPosition(float const& fDelta, float const& fTotal)
{
    const float fS = GetPageSize();
    // The threshold depends on the drag direction, so that the swipe distance decides both ways.
    // With pages of 300 and a distance of 60, dragging forward from page 0 gives -240: offset -60
    // makes -300 and turns to page 1, -59 does not. Dragging back from page 1 gives -60: offset
    // -240 makes -300 and stays, -239 turns to page 0.
    const float fThreshold = fTotal < 0.0f ? -(fS - m_fSwipeDistance) : -m_fSwipeDistance;
    m_fPosition += fDelta;
    // Lowest offset allowed while dragging. Three pages of 300 with an overshoot of 40 give 300 -
    // 940 = -640, while the last page rests at -600.
    const float fLower = fS - (m_fContentSize + m_fOvershoot);
    const unsigned int uiCount = GetNumberOfChildren();
    // Past either end the offset is held at the limit and the target is the end page's resting
    // place, so releasing bounces it back.
    if (m_fPosition < fLower)
    {
        m_fPosition = fLower;
        m_uiCurrentIndex = uiCount > 0 ? uiCount - 1 : 0;
        m_fTarget = fS - m_fContentSize;
        m_kActiveEasing = m_kBounceEasing;
    }
    else if (m_fPosition > m_fOvershoot)
    {
        m_fPosition = m_fOvershoot;
        m_uiCurrentIndex = 0;
        m_fTarget = 0.0f;
        m_kActiveEasing = m_kBounceEasing;
    }
    else
    {
        m_fTarget = GetValidPosition(m_fPosition, fThreshold);
        m_kActiveEasing = m_kNormalEasing;
    }
    // The current page follows the drag at once, so the active indicator changes before the finger
    // or button is released.
    SetCurrentPageByIndex();
    UpdateChildPositions(m_fPosition);
}

// Rejects an index without a page before changing anything. Otherwise the page becomes current
// immediately, ahead of the movement, and the target is its resting offset: page 2 at a size of
// 300 gives -600.
bool CGUIPageContainer::PrepareScroll(unsigned int uiIndex)
{
    if (uiIndex >= GetNumberOfChildren())
    {
        return false;
    }
    m_uiAnimationStart = Timer().GetTime();
    m_uiCurrentIndex = uiIndex;
    m_pkCurrentPage = GetChild(uiIndex);
    if (m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL ||
        m_eDirection == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        m_fTarget = -static_cast<float>(uiIndex) * GetPageSize();
    }
    return true;
}

void CGUIPageContainer::ScrollTo(unsigned int uiIndex)
{
    if (PrepareScroll(uiIndex))
    {
        // Start and target are now equal, so nothing glides. The animation is still started
        // because its end places the pages and notifies the data pool.
        m_fPosition = m_fTarget;
        StartScrollingAnimation();
    }
}

void CGUIPageContainer::ScrollToAnimated(unsigned int uiIndex)
{
    if (PrepareScroll(uiIndex))
    {
        m_kActiveEasing = m_kNormalEasing;
        StartScrollingAnimation();
    }
}

// A value arriving while the user drags this container is dropped, so that it does not pull the
// page away. Negative indices are ignored as well, and the result is true in each case.
bool CGUIPageContainer::SetValue(CGUIValue const& kValue)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasEventHandler() && rkRegistry.GetEventHandler().GetDraggedObject() == this)
    {
        return true;
    }
    const int iIndex = kValue.ToInt();
    if (iIndex >= 0)
    {
        ScrollToAnimated(static_cast<unsigned int>(iIndex));
    }
    return true;
}

// Restarts the clock even when an animation is running, but registers the callback only if it is
// not there yet.
void CGUIPageContainer::StartScrollingAnimation()
{
    m_uiAnimationStart = Timer().GetTime();
    if (!Timer().IsAnimating(this))
    {
        Timer().AddAnimationCallback(ANIMATION_INTERVAL, this);
    }
}

// Finishes rather than interrupts: the pages jump to the target, and that becomes the stored
// offset. Without a running animation nothing happens, so no notification is sent. HasTimer is
// tested first because Timer() may be used only if one exists, for example during shutdown.
void CGUIPageContainer::StopScrollingAnimation()
{
    if (!CGUIComponentManager::GetInstance().HasTimer() || !Timer().IsAnimating(this))
    {
        return;
    }
    m_fPosition = m_fTarget;
    UpdateChildPositions(m_fPosition);
    Timer().RemoveAnimationCallback(this);
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(m_uiCurrentIndex), this, 0, 0);
    }
    InvalidateArea();
}

void CGUIPageContainer::DoAnimate(float const& /*fFactor*/)
{
    const unsigned int uiElapsed = Timer().GetTime() - m_uiAnimationStart;
    CGUIEasing kEasing;
    // Eases from the stored offset by the remaining distance, always measured from the start: from
    // -60 to -300 the change is -240. Writing the result to m_fPosition would shift the starting
    // point at every step.
    const float fP = kEasing(m_kActiveEasing.m_eType, static_cast<float>(uiElapsed), m_fPosition,
                             m_fTarget - m_fPosition, m_kActiveEasing.m_fDuration);
    UpdateChildPositions(fP);
    // The step above may have been computed past the duration; stopping places the pages exactly
    // on the target.
    if (uiElapsed > static_cast<unsigned int>(m_kActiveEasing.m_fDuration))
    {
        StopScrollingAnimation();
    }
}

// A press completes a running scroll first, even with dragging turned off, so a drag begins from a
// resting page.
bool CGUIPageContainer::DoButtonDown(float const& fX, float const& fY)
{
    StopScrollingAnimation();
    if (!m_bDragActive)
    {
        return false;
    }
    m_kPressPoint = CGUIPoint(fX, fY);
    m_uiPressTime = Timer().GetTime();
    return true;
}

bool CGUIPageContainer::DoDrag(float const& fDX, float const& fDY, float const& fX, float const& fY)
{
    if (!m_bDragActive)
    {
        return false;
    }
    float fDelta = 0.0f;
    float fTotal = 0.0f;
    if (m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        fDelta = fDX;
        fTotal = fX - m_kPressPoint.m_fX;
    }
    else if (m_eDirection == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        fDelta = fDY;
        fTotal = fY - m_kPressPoint.m_fY;
    }
    else
    {
        return false;
    }
    // Until the pointer is far enough from the press point the pages stay put, and that movement
    // is not made up later. With a drag distance of 10 and steps of 4, totals 4 and 8 are ignored
    // and the third event, at 12, moves the pages by 4.
    if (std::fabs(fTotal) < m_fDragDistance)
    {
        return false;
    }
    m_uiAnimationStart = Timer().GetTime();
    AdjustPosition(fDelta, fTotal);
    return true;
}

// Target and easing were already chosen by the last AdjustPosition, so releasing just starts the
// movement towards them.
bool CGUIPageContainer::DoDragEnd(float const& /*fX*/, float const& /*fY*/)
{
    if (m_bDragActive)
    {
        StartScrollingAnimation();
    }
    return m_bDragActive;
}

bool CGUIPageContainer::DoClick(float const& fX, float const& fY)
{
    if (!m_bIndicatorNavigation)
    {
        return false;
    }
    // A page read from a file is arranged before it is placed, and a container may move after: the
    // indicators are hit where they are drawn.
    UpdateIndicatorRects();
    for (unsigned int i = 0; i < m_kIndicatorRects.GetQuantity(); ++i)
    {
        const CGUIRect& rkRect = m_kIndicatorRects[i];
        // The right and bottom edges are excluded, so neighbours sharing an edge do not both
        // match: with indicators at 120 and 140, each 20 wide, x = 140 belongs to the second.
        if (rkRect.m_bValid && rkRect.m_fX1 <= fX && fX < rkRect.m_fX2 && rkRect.m_fY1 <= fY &&
            fY < rkRect.m_fY2)
        {
            ScrollToAnimated(i);
            return true;
        }
    }
    return false;
}

bool CGUIPageContainer::DoDraw()
{
    if (m_eBackgroundImage != ImageResource_t(0))
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(
            m_eBackgroundImage, GetCurrentScreenRect(), m_kBorders, GetAlpha());
    }
    return CGUIObject::DoDraw();
}

// Works out the row afresh instead of using the stored rectangles, so the indicators follow a
// container that has moved.
void CGUIPageContainer::DoPostDraw()
{
    const IndicatorRow_t kRow = GetIndicatorRow();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiCount = GetNumberOfChildren();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const bool bCurrent = GetChildInDrawOrder(i) == m_pkCurrentPage;
        const float fI = static_cast<float>(i);
        rkGfx.BlitImgExt(bCurrent ? m_eIndicatorActive : m_eIndicatorInactive, kRow.m_fX + fI * kRow.m_fStepX,
                         kRow.m_fY + fI * kRow.m_fStepY, kRow.m_fW, kRow.m_fH, true, 255);
    }
}

void CGUIPageContainer::ReadFromStream()
{
    // Free the current images before the IDs are replaced by the ones read below.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, 0);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIPageContainer");
    m_eDirection = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                       CGUICommonEnums::ORIENTATION_VERTICAL);
    m_bDragActive = rkReader.ReadBool("DragActive");
    m_fDragDistance = rkReader.ReadFloat("DragDistance");
    m_fSwipeDistance = rkReader.ReadFloat("SwipeDistance");
    m_fOvershoot = rkReader.ReadFloat("Overshoot");
    // Only version 1 has this field; it must still be read so that the stream moves on to the next
    // one.
    if (uiVersion == 1)
    {
        // Sizing follows the container anyway.
        (void)rkReader.ReadBool("AutoResize");
    }
    m_uiCurrentIndex = rkReader.ReadIntAs<unsigned int>("CurrentIndex");
    m_eBackgroundImage = rkReader.ReadImageID("BackgroundImageID");
    m_kBorders.ReadFromStream();
    rkReader.DeleteCommentTag("Indicators");
    m_eIndicatorAlignment =
        rkReader.ReadChoice("Alignment", CGUICommonEnums::ALIGNMENT_TOP, CGUICommonEnums::ALIGNMENT_RIGHT);
    m_eIndicatorActive = rkReader.ReadImageID("IndicatorActive");
    m_eIndicatorInactive = rkReader.ReadImageID("IndicatorInactive");
    m_fIndicatorWidth = rkReader.ReadSize("CGUIPageContainer::ReadFromStream:", "IndicatorWidth",
                                          "the page indicator is drawn wrong or not at all");
    m_fIndicatorHeight = rkReader.ReadSize("CGUIPageContainer::ReadFromStream:", "IndicatorHeight",
                                           "the page indicator is drawn wrong or not at all");
    // Data older than version 2 has no such field, and clicking indicators is then switched on.
    m_bIndicatorNavigation = uiVersion >= 2 ? rkReader.ReadBool("IndicatorNavigation") : true;
    rkReader.DeleteCommentTag("/Indicators");
    ReadEasing("NormalEasing", m_kNormalEasing);
    ReadEasing("BounceEasing", m_kBounceEasing);
    rkReader.DeleteCommentTag("/GUIPageContainer");

    // Reading sets bare IDs; take the references that DeInit will free.
    RequestImages();
    // Arranged again here because direction and index are read after the base class's data. The
    // layout starts at offset 0, so the saved page comes into view only through
    // UpdateChildPositions below.
    ArrangeChildren();
    SetCurrentPageByIndex();
    if (m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL ||
        m_eDirection == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        m_fTarget = -static_cast<float>(m_uiCurrentIndex) * GetPageSize();
    }
    // Equal offset and target open the saved page at rest, without an animation.
    m_fPosition = m_fTarget;
    UpdateChildPositions(m_fPosition);
    InvalidateArea();
}

// The order of fields must match ReadFromStream. AutoResize is no longer written and
// IndicatorNavigation is, so the version in the header has to be at least 2. Offset and target are
// left out because the reader derives them from the index and the page size.
void CGUIPageContainer::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIPageContainer");
    rkWriter.WriteUInt(m_eDirection, "Orientation");
    rkWriter.WriteBool(m_bDragActive, "DragActive");
    rkWriter.WriteFloat(m_fDragDistance, "DragDistance");
    rkWriter.WriteFloat(m_fSwipeDistance, "SwipeDistance");
    rkWriter.WriteFloat(m_fOvershoot, "Overshoot");
    rkWriter.WriteUInt(m_uiCurrentIndex, "CurrentIndex");
    rkWriter.WriteImageID(m_eBackgroundImage, "BackgroundImageID");
    m_kBorders.WriteToStream();
    rkWriter.WriteCommentTag("Indicators");
    rkWriter.WriteInt(static_cast<int>(m_eIndicatorAlignment), "Alignment");
    rkWriter.WriteImageID(m_eIndicatorActive, "IndicatorActive");
    rkWriter.WriteImageID(m_eIndicatorInactive, "IndicatorInactive");
    rkWriter.WriteFloat(m_fIndicatorWidth, "IndicatorWidth");
    rkWriter.WriteFloat(m_fIndicatorHeight, "IndicatorHeight");
    rkWriter.WriteBool(m_bIndicatorNavigation, "IndicatorNavigation");
    rkWriter.WriteCommentTag("/Indicators");
    WriteEasing("NormalEasing", m_kNormalEasing);
    WriteEasing("BounceEasing", m_kBounceEasing);
    rkWriter.WriteCommentTag("/GUIPageContainer");
    WriteStreamingFooter(bWriteClassID);
}
