/*
 * Shows a container object through a smaller clipper and shifts it by the values of two scroll
 * bars. The clipper and both bars are the view's own children, the container is the clipper's
 * first child, and objects added to a complete view land in the container. Changes of size,
 * content or bar side run through AdjustScrollBars, which places the bars, fits clipper and
 * container, settles bar visibility, updates the ranges and then brings the focussed object into
 * view. Wheel steps, restored positions and focus following all end as a SetValue on a bar. With
 * an inertia above 1 the timer calls back and the view glides in steps.
 */
#include "controls/containers/CGUIScrollView.h"

#include "controls/NeededChildren.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <utility>

using GUIServices::Registry;

namespace
{
// These names are set both by Init and by ReadFromStream, so a built and a loaded view carry the
// same ones. pcViewName is also the opening comment tag in the stream; its closing tag is spelled
// out where it is read and written, so the two must change together.
const char* const pcViewName = "GUIScrollView";
const char* const pcClipperName = "GUIClippingContainer";
const char* const pcContainerName = "GUIScrolledContainer";
const char* const pcHorizontalName = "GUIHorizontalScrollBar";
const char* const pcVerticalName = "GUIVerticalScrollBar";

// Policies can only converge, but a file may hold content that changes under the
// passes; this bounds them all the same.
const int iMaxVisibilityPasses = 8;

// Of the two distances to the viewport's edges, the one that brings the object in.
float Nearer(float fLow, float fHigh)
{
    // The larger magnitude wins. For an object that fits the viewport at least one distance is 0,
    // so -30 and 0 give -30, and 0 and 12 give 12. Equal arguments return that value, which
    // ScrollToObject uses for objects larger than the viewport.
    return std::fabs(fLow) < std::fabs(fHigh) ? fHigh : fLow;
}

// A glide step: a share of the distance, at least one pixel while there is any.
int GlideStep(float fDistance, float fInertia)
{
    // Without the one-pixel minimum a glide would stall just short of its goal: a distance of 3 at
    // inertia 8 gives 0.375, which becomes a step of 1. The finite test keeps a NaN quotient from
    // passing as -1, since NaN differs from 0 and is not greater than 0.
    const float fQuotient = fDistance / fInertia;
    const int iStep = SaturateToInt(fQuotient);
    if (iStep == 0 && fQuotient != 0.0f && std::isfinite(fQuotient))
    {
        return fQuotient > 0.0f ? 1 : -1;
    }
    return iStep;
}

// Whether a glide along one bar has nothing left to do.
bool AxisDone(CGUIScrollBar* pkBar, float fDistance, long long llNew)
{
    // llNew is the target before clamping. An axis is done within one step size of the goal, or
    // when the target lies beyond an end at which the bar already stands. With a range of 0 to
    // 100, a value of 100 and a target of 105 the bar cannot get closer, and without this test the
    // glide would never end.
    const CGUIRange& rkRange = pkBar->GetRange();
    const int iValue = rkRange.GetValue();
    return std::fabs(fDistance) <= static_cast<float>(rkRange.GetStepSize()) ||
           (llNew < rkRange.GetMinValue() && iValue == rkRange.GetMinValue()) ||
           (llNew > rkRange.GetMaxValue() && iValue == rkRange.GetMaxValue());
}
} // namespace

// Leaves the view without parts, to be filled by ReadFromStream. The policies and saved positions
// differ from those of SetDefaults, so they have to be set after it.
CGUIScrollView::CGUIScrollView() : CGUICompositeObject()
{
    SetDefaults();
    m_eVerticalPolicy = SCROLLBAR_ALWAYS;
    m_eHorizontalPolicy = SCROLLBAR_ALWAYS;
    m_iSavedHorizontalPosition = 0;
    m_iSavedVerticalPosition = 0;
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID)
{
    // SetDefaults must come before Init: Init attaches new parts before it has stored their
    // pointers, and AddObject and AdjustScrollBars test those pointers for null.
    SetDefaults();
    Init();
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                               const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    SetDefaults();
    Init();
}

// The copy builds parts of its own through Init and takes over none of kOther's part pointers; the
// assignment then brings in the settings.
CGUIScrollView::CGUIScrollView(const CGUIScrollView& kOther) : CGUICompositeObject(kOther)
{
    SetDefaults();
    Init();
    operator=(kOther);
}

// Takes over settings only, not the children, the size or the saved scroll positions. The policy
// setters merely store their value, so the closing AdjustScrollBars is what puts the policies and
// flags into effect.
CGUIScrollView& CGUIScrollView::operator=(const CGUIScrollView& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    SetVerticalScrollBarAtRight(kOther.m_bVerticalScrollBarAtRight);
    SetHorizontalScrollBarAtBottom(kOther.m_bHorizontalScrollBarAtBottom);
    SetHorizontalScrollbarPolicy(kOther.m_eHorizontalPolicy);
    SetVerticalScrollbarPolicy(kOther.m_eVerticalPolicy);
    if (kOther.m_fScrollingInertia >= 1.0f)
    {
        SetScrollingInertia(kOther.m_fScrollingInertia);
    }
    SetScrollingViewport(kOther.m_fViewportXBorder, kOther.m_fViewportYBorder);
    m_bAdjustScrollBars = kOther.m_bAdjustScrollBars;
    m_bAdjustContainer = kOther.m_bAdjustContainer;
    AdjustScrollBars();
    return *this;
}

CGUIScrollView::~CGUIScrollView()
{
    // The timer holds a pointer to this view, so the callback has to go before the object does.
    Registry().GetTimer().RemoveAnimationCallback(this);
    // The children die in the base destructor, which no longer reaches RemoveObject here.
    m_pkClipper = nullptr;
    m_pkHorizontalScrollBar = nullptr;
    m_pkVerticalScrollBar = nullptr;
}

void CGUIScrollView::SetDefaults()
{
    m_pkClipper = nullptr;
    m_pkHorizontalScrollBar = nullptr;
    m_pkVerticalScrollBar = nullptr;
    m_eVerticalPolicy = SCROLLBAR_AS_NEEDED;
    m_eHorizontalPolicy = SCROLLBAR_AS_NEEDED;
    m_fScrollingInertia = 1.0f;
    m_fViewportXBorder = 0.0f;
    m_fViewportYBorder = 0.0f;
    // -1 is also what SaveScrollPosition stores for a bar that cannot be used.
    m_iSavedHorizontalPosition = -1;
    m_iSavedVerticalPosition = -1;
    m_bVerticalScrollBarAtRight = true;
    m_bHorizontalScrollBarAtBottom = true;
    m_bAdjustScrollBars = true;
    m_bAdjustContainer = true;
    SetStreamName(Zt_String(pcViewName));
}

// Creates the parts in the order clipper, horizontal bar, vertical bar. ReadFromStream finds them
// again by these child positions 0, 1 and 2, so the order must not change.
void CGUIScrollView::Init()
{
    m_eVerticalPolicy = SCROLLBAR_AS_NEEDED;
    m_eHorizontalPolicy = SCROLLBAR_AS_NEEDED;
    m_fScrollingInertia = 1.0f;
    m_fViewportXBorder = 0.0f;
    m_fViewportYBorder = 0.0f;
    m_bVerticalScrollBarAtRight = true;
    m_bHorizontalScrollBarAtBottom = true;
    m_bAdjustScrollBars = true;
    m_bAdjustContainer = true;

    // Each part is attached from inside its own construction; the members are set
    // once it is complete.
    CGUICompositeObject* pkClipper =
        new CGUICompositeObject(this, 0.0f, 0.0f, GetWidth(), GetHeight(), ObjectHandle_t(0));
    pkClipper->SetClickThrough(true);
    m_pkClipper = pkClipper;
    // The container is created without a parent and then given to the clipper, not to the view. It
    // must be the clipper's first child, because GetContainer looks there.
    CGUICompositeObject* pkContainer =
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, GetWidth(), GetHeight(), ObjectHandle_t(0));
    pkClipper->AddObject(pkContainer);
    pkContainer->SetClickThrough(true);

    m_pkHorizontalScrollBar = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_MIN,
                                                CGUICommonEnums::ORIENTATION_HORIZONTAL, ObjectHandle_t(0));
    // BUTTON_SIZE is the thickness of the bar. The length is provisional: FitBars shortens a bar
    // where the other one is visible.
    m_pkHorizontalScrollBar->SetHeight(CGUIScrollBar::BUTTON_SIZE);
    m_pkHorizontalScrollBar->SetWidth(GetWidth());
    m_pkVerticalScrollBar = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_MIN,
                                              CGUICommonEnums::ORIENTATION_VERTICAL, ObjectHandle_t(0));
    m_pkVerticalScrollBar->SetHeight(GetHeight());
    m_pkVerticalScrollBar->SetWidth(CGUIScrollBar::BUTTON_SIZE);
    m_pkHorizontalScrollBar->SetFocussable(false);
    m_pkVerticalScrollBar->SetFocussable(false);

    AdjustScrollBars();

    m_iSavedHorizontalPosition = -1;
    m_iSavedVerticalPosition = -1;
    SetStreamName(Zt_String(pcViewName));
    pkClipper->SetStreamName(Zt_String(pcClipperName));
    pkContainer->SetStreamName(Zt_String(pcContainerName));
    m_pkHorizontalScrollBar->SetStreamName(Zt_String(pcHorizontalName));
    m_pkVerticalScrollBar->SetStreamName(Zt_String(pcVerticalName));
}

// Passes the bar through if its value may be read and set, else gives null. The slider is required
// because GetRange throws without one.
CGUIScrollBar* CGUIScrollView::Usable(CGUIScrollBar* pkBar)
{
    return pkBar != nullptr && pkBar->GetSlider() != nullptr && pkBar->GetScrolledObject() != nullptr
               ? pkBar
               : nullptr;
}

// The 0 for an unusable bar looks like a real position 0; a caller that must tell them apart asks
// Usable first, as SaveScrollPosition does.
int CGUIScrollView::BarValue(CGUIScrollBar* pkBar)
{
    return Usable(pkBar) != nullptr ? pkBar->GetRange().GetValue() : 0;
}

// Returns true when the bar could be used, even if clamping left its value where it was.
bool CGUIScrollView::MoveBar(CGUIScrollBar* pkBar, float fDelta)
{
    if (Usable(pkBar) == nullptr)
    {
        return false;
    }
    const CGUIRange& rkRange = pkBar->GetRange();
    // The sum is formed in long long because value plus delta may exceed int; Clamp brings it back
    // into the range before the cast.
    const long long llTarget = static_cast<long long>(rkRange.GetValue()) + SaturateToInt(fDelta);
    pkBar->SetValue(CGUIValue(static_cast<int>(rkRange.Clamp(llTarget))));
    return true;
}

// The view itself does not count as its own content, so a focussed view does not try to scroll to
// itself.
bool CGUIScrollView::Contains(const CGUIObject* pkObject) const
{
    return pkObject != nullptr && pkObject != this && IsAncestorOf(pkObject);
}

// Only stores the policy; bars appear or vanish at the next AdjustScrollBars. The horizontal
// setter works the same way.
void CGUIScrollView::SetVerticalScrollbarPolicy(ScrollBarPolicy ePolicy)
{
    m_eVerticalPolicy = ePolicy;
}

void CGUIScrollView::SetHorizontalScrollbarPolicy(ScrollBarPolicy ePolicy)
{
    m_eHorizontalPolicy = ePolicy;
}

// At 1 ScrollToObject jumps, above 1 it divides the distance by this value for each step. Smaller
// values, NaN and infinity are ignored and the old inertia stays; an infinite one would make every
// step 0.
void CGUIScrollView::SetScrollingInertia(float fInertia)
{
    if (fInertia >= 1.0f && std::isfinite(fInertia))
    {
        m_fScrollingInertia = fInertia;
    }
}

// Each border is checked by itself, so a refused X border does not keep a good Y border out. The
// new borders count from the next ScrollToObject.
void CGUIScrollView::SetScrollingViewport(float fXBorder, float fYBorder)
{
    if (fXBorder >= 0.0f && std::isfinite(fXBorder))
    {
        m_fViewportXBorder = fXBorder;
    }
    if (fYBorder >= 0.0f && std::isfinite(fYBorder))
    {
        m_fViewportYBorder = fYBorder;
    }
}

void CGUIScrollView::SetVerticalScrollBarAtRight(bool bAtRight)
{
    if (bAtRight != m_bVerticalScrollBarAtRight)
    {
        m_bVerticalScrollBarAtRight = bAtRight;
        AdjustScrollBars();
    }
}

void CGUIScrollView::SetHorizontalScrollBarAtBottom(bool bAtBottom)
{
    if (bAtBottom != m_bHorizontalScrollBarAtBottom)
    {
        m_bHorizontalScrollBarAtBottom = bAtBottom;
        AdjustScrollBars();
    }
}

// False also means that there is no vertical bar. Code that acts on a bar at the left must check
// the pointer first, as AdjustClipperSize and SpanBar do. The horizontal counterpart follows the
// same rule.
bool CGUIScrollView::IsVerticalScrollBarAtRight() const
{
    return m_pkVerticalScrollBar != nullptr && m_bVerticalScrollBarAtRight;
}

bool CGUIScrollView::IsHorizontalScrollBarAtBottom() const
{
    return m_pkHorizontalScrollBar != nullptr && m_bHorizontalScrollBarAtBottom;
}

CGUIObject* CGUIScrollView::GetClipper() const
{
    return m_pkClipper;
}

// Looked up on each call instead of being stored, so it follows a change of the clipper. Null
// means that the view is not complete; AddObject, RemoveObject and AdjustScrollBars rely on this.
CGUICompositeObject* CGUIScrollView::GetContainer() const
{
    const CGUICompositeObject* pkClipper = dynamic_cast<const CGUICompositeObject*>(m_pkClipper);
    return pkClipper != nullptr ? dynamic_cast<CGUICompositeObject*>(pkClipper->GetChild(0)) : nullptr;
}

void CGUIScrollView::SetWidth(const float& fWidth)
{
    if (fWidth != GetWidth())
    {
        // The base must store the width first, since AdjustScrollBars reads it back through
        // GetWidth.
        CGUICompositeObject::SetWidth(fWidth);
        AdjustScrollBars();
    }
}

void CGUIScrollView::SetHeight(const float& fHeight)
{
    if (fHeight != GetHeight())
    {
        CGUICompositeObject::SetHeight(fHeight);
        AdjustScrollBars();
    }
}

bool CGUIScrollView::AddObject(CGUIObject* pkObject)
{
    CGUICompositeObject* pkContainer = GetContainer();
    bool bAdded = false;
    // The count keeps parts out of the container while the view is being put together: when the
    // second bar arrives, the container already exists but the view has only two children, so the
    // bar becomes the view's own.
    if (pkContainer != nullptr && GetNumberOfChildren() >= 3)
    {
        bAdded = pkContainer->AddObject(pkObject);
    }
    else
    {
        bAdded = CGUICompositeObject::AddObject(pkObject);
        if (bAdded && pkObject != nullptr && pkObject->IsCompositeObject())
        {
            // Parts are recognised by arrival: the first composite is the clipper, then come the
            // horizontal and the vertical bar. A bar attached from its base class constructor does
            // not yet cast to CGUIScrollBar, so pkBar is null then and Init stores the pointer
            // itself.
            CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(pkObject);
            if (m_pkClipper == nullptr)
            {
                m_pkClipper = pkObject;
            }
            else if (m_pkHorizontalScrollBar == nullptr && pkBar != nullptr)
            {
                m_pkHorizontalScrollBar = pkBar;
            }
            else if (m_pkVerticalScrollBar == nullptr && pkBar != nullptr)
            {
                m_pkVerticalScrollBar = pkBar;
            }
        }
    }
    AdjustScrollBars();
    return bAdded;
}

void CGUIScrollView::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject* pkContainer = GetContainer();
    // The clipper and the bars are detached from the view itself; anything else is looked for in
    // the container, where AddObject put it. Without a container everything goes to the base
    // class.
    const bool bPart =
        pkObject != nullptr &&
        (pkObject == m_pkClipper || pkObject == m_pkHorizontalScrollBar || pkObject == m_pkVerticalScrollBar);
    if (!bPart && pkContainer != nullptr)
    {
        pkContainer->RemoveObject(pkObject);
    }
    else
    {
        CGUICompositeObject::RemoveObject(pkObject);
        // The view's pointer to a removed part must be cleared before AdjustScrollBars runs, which
        // would otherwise use the part again.
        if (pkObject == m_pkClipper)
        {
            m_pkClipper = nullptr;
        }
        if (pkObject == m_pkHorizontalScrollBar)
        {
            m_pkHorizontalScrollBar = nullptr;
        }
        if (pkObject == m_pkVerticalScrollBar)
        {
            m_pkVerticalScrollBar = nullptr;
        }
    }
    AdjustScrollBars();
}

void CGUIScrollView::GetFocus()
{
    AdjustScrollBars();
    CGUICompositeObject::GetFocus();
}

// Only the sign of fDelta counts, the distance is the bar's scroll speed: at value 50 and speed 20
// a delta of -3 aims at 30. A delta of 0 counts as forward. The result is true even when there is
// no usable bar.
bool CGUIScrollView::DoScroll(const float& /*fX*/, const float& /*fY*/, const float& fDelta,
                              const bool& bHorizontal)
{
    CGUIScrollBar* pkBar = bHorizontal ? m_pkHorizontalScrollBar : m_pkVerticalScrollBar;
    if (Usable(pkBar) != nullptr)
    {
        const CGUIRange& rkRange = pkBar->GetRange();
        const long long llSpeed = pkBar->GetScrollSpeed();
        const long long llValue = rkRange.GetValue();
        pkBar->SetValue(
            CGUIValue(rkRange.StepTowards(fDelta < 0.0f ? llValue - llSpeed : llValue + llSpeed)));
    }
    return true;
}

void CGUIScrollView::SaveScrollPosition()
{
    m_iSavedHorizontalPosition =
        Usable(m_pkHorizontalScrollBar) != nullptr ? BarValue(m_pkHorizontalScrollBar) : -1;
    m_iSavedVerticalPosition =
        Usable(m_pkVerticalScrollBar) != nullptr ? BarValue(m_pkVerticalScrollBar) : -1;
}

// The saved values are kept, so the same position can be restored more than once.
void CGUIScrollView::RestoreScrollPosition()
{
    if (m_pkHorizontalScrollBar != nullptr)
    {
        m_pkHorizontalScrollBar->SetValue(CGUIValue(m_iSavedHorizontalPosition));
    }
    if (m_pkVerticalScrollBar != nullptr)
    {
        m_pkVerticalScrollBar->SetValue(CGUIValue(m_iSavedVerticalPosition));
    }
}

void CGUIScrollView::StartScrollingAnimation()
{
    CGUITimer& rkTimer = Registry().GetTimer();
    // Keeps the view from being registered twice, which matters because each tick may come back
    // here through ScrollToObject.
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(SCROLLING_INTERVAL, this);
    }
}

void CGUIScrollView::StopScrollingAnimation()
{
    Registry().GetTimer().RemoveAnimationCallback(this);
}

// The target is not stored: each tick asks for the focussed object again and takes one step
// towards it, so a change of focus within the view redirects a running glide.
void CGUIScrollView::DoAnimate(const float& /*fFactor*/)
{
    ScrollToFocussedObject();
    InvalidateArea();
}

void CGUIScrollView::ScrollToFocussedObject()
{
    CGUIObject* pkFocussed = Registry().GetEventHandler().GetFocussedObject();
    if (Contains(pkFocussed))
    {
        ScrollToObject(pkFocussed);
    }
}

// Returns true only if the bar's visibility changed, which tells AdjustScrollBars to make another
// pass. The clipper must not be null here; the caller's loop checks it.
bool CGUIScrollView::ApplyPolicy(CGUIScrollBar* pkBar, ScrollBarPolicy ePolicy, bool bVertical)
{
    if (pkBar == nullptr)
    {
        return false;
    }
    const bool bWasInvisible = pkBar->IsInvisible();
    bool bInvisible = bWasInvisible;
    if (ePolicy == SCROLLBAR_ALWAYS)
    {
        bInvisible = false;
    }
    else if (ePolicy == SCROLLBAR_NEVER)
    {
        bInvisible = true;
    }
    else if (ePolicy == SCROLLBAR_AS_NEEDED)
    {
        const CGUIObject* pkScrolled = pkBar->GetScrolledObject();
        if (pkScrolled == nullptr)
        {
            return false;
        }
        const float fVisible = bVertical ? m_pkClipper->GetHeight() : m_pkClipper->GetWidth();
        const float fSize = bVertical ? pkScrolled->GetHeight() : pkScrolled->GetWidth();
        const float fPos = bVertical ? pkScrolled->GetRelYPos() : pkScrolled->GetRelXPos();
        // Both tests are needed. With 100 visible, a size of 150 at position -60 ends at 90 but is
        // cut off at its start, so the first test keeps the bar. A size of 80 at position 30 ends
        // at 110, so the second one does.
        bInvisible = fVisible >= fSize && fVisible >= fSize + fPos;
    }
    if (bInvisible == bWasInvisible)
    {
        return false;
    }
    pkBar->SetInvisible(bInvisible);
    // Done at once, so that the policy of the other bar is judged by the room that is left now.
    AdjustClipperSize();
    return true;
}

// The two calls do not depend on their order: one writes the vertical bar's Y and height and reads
// the horizontal bar's, the other does the same with X and width. The positions across must
// already be set by AdjustScrollBars.
void CGUIScrollView::FitBars()
{
    SpanBar(m_pkVerticalScrollBar, m_pkHorizontalScrollBar, IsHorizontalScrollBarAtBottom(), true);
    SpanBar(m_pkHorizontalScrollBar, m_pkVerticalScrollBar, IsVerticalScrollBarAtRight(), false);
}

void CGUIScrollView::SpanBar(CGUIScrollBar* pkBar, const CGUIScrollBar* pkOther, bool bOtherAtEnd,
                             bool bVertical)
{
    if (pkBar == nullptr || pkBar->GetScrolledObject() == nullptr)
    {
        return;
    }
    // From the view's edge, so that a bar leaving the top or left gives its room back.
    float fStart = 0.0f;
    float fEnd = bVertical ? GetHeight() : GetWidth();
    if (pkOther != nullptr && !pkOther->IsInvisible())
    {
        // In a view 200 high, a horizontal bar at the bottom with Y 180 leaves the vertical bar 0
        // to 180. At the top with height 20 it leaves 20 to 200.
        if (bOtherAtEnd)
        {
            fEnd = bVertical ? pkOther->GetRelYPos() : pkOther->GetRelXPos();
        }
        else
        {
            fStart = bVertical ? pkOther->GetHeight() : pkOther->GetWidth();
        }
    }
    if (bVertical)
    {
        pkBar->SetRelYPos(fStart);
        pkBar->SetHeight(fEnd - fStart);
    }
    else
    {
        pkBar->SetRelXPos(fStart);
        pkBar->SetWidth(fEnd - fStart);
    }
}

// The order of the steps matters, as each one reads what the one before has set. It is called
// after every change of layout or content, and repeats without effect once everything fits.
void CGUIScrollView::AdjustScrollBars()
{
    CGUIScrollBar* pkH = m_pkHorizontalScrollBar;
    CGUIScrollBar* pkV = m_pkVerticalScrollBar;
    // The positions across come first, because AdjustClipperSize and SpanBar measure from them.
    if (m_bAdjustScrollBars)
    {
        if (pkH != nullptr)
        {
            pkH->SetRelYPos(IsHorizontalScrollBarAtBottom() ? GetHeight() - pkH->GetHeight() : 0.0f);
        }
        if (pkV != nullptr)
        {
            pkV->SetRelXPos(IsVerticalScrollBarAtRight() ? GetWidth() - pkV->GetWidth() : 0.0f);
        }
    }
    // Ends here while the view is still being built or loaded.
    if (GetContainer() == nullptr)
    {
        return;
    }
    AdjustClipperSize();
    AdjustContainerSize();

    const CGUIObject* pkScrolledV = pkV != nullptr ? pkV->GetScrolledObject() : nullptr;
    const CGUIObject* pkScrolledH = pkH != nullptr ? pkH->GetScrolledObject() : nullptr;
    // One bar can call for the other. Take a 200 by 200 view with hidden bars 20 thick and content
    // of 190 by 250: the vertical bar appears, the clipper shrinks to 180 wide, 190 no longer
    // fits, and the horizontal bar appears too. The next pass changes nothing and ends the loop.
    for (int iPass = 0; m_pkClipper != nullptr && iPass < iMaxVisibilityPasses; ++iPass)
    {
        const bool bVChanged = ApplyPolicy(pkV, m_eVerticalPolicy, true);
        const bool bHChanged = ApplyPolicy(pkH, m_eHorizontalPolicy, false);
        if (m_bAdjustScrollBars)
        {
            FitBars();
        }
        if (!bVChanged && !bHChanged)
        {
            break;
        }
    }

    CGUICompositeObject* pkContainer = GetContainer();
    // Holds even when m_bAdjustContainer is off: the container is never left smaller than the
    // clipper.
    if (m_pkClipper != nullptr && pkContainer != nullptr)
    {
        if (m_pkClipper->GetWidth() > pkContainer->GetWidth())
        {
            pkContainer->SetWidth(m_pkClipper->GetWidth());
        }
        if (m_pkClipper->GetHeight() > pkContainer->GetHeight())
        {
            pkContainer->SetHeight(m_pkClipper->GetHeight());
        }
    }
    // The ranges depend on the final sizes of clipper and container, so they come after the
    // passes. A container 250 high behind a clipper of 180 leaves 70 to scroll.
    if (m_pkClipper != nullptr)
    {
        if (pkV != nullptr && pkScrolledV != nullptr)
        {
            pkV->RecalculateScrollingRange(m_pkClipper->GetHeight());
        }
        if (pkH != nullptr && pkScrolledH != nullptr)
        {
            pkH->RecalculateScrollingRange(m_pkClipper->GetWidth());
        }
    }
    // Must follow the new ranges, since the bar values are clamped to them.
    ScrollToFocussedObject();
}

// Gives the clipper the room that the visible bars leave. A left bar 20 wide in a view 200 wide
// yields X 20 and width 180; an invisible bar takes no room.
void CGUIScrollView::AdjustClipperSize()
{
    if (!m_bAdjustScrollBars || m_pkClipper == nullptr)
    {
        return;
    }
    const CGUIScrollBar* pkH = m_pkHorizontalScrollBar;
    const CGUIScrollBar* pkV = m_pkVerticalScrollBar;
    float fX = 0.0f;
    float fY = 0.0f;
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    if (pkV != nullptr && !pkV->IsInvisible())
    {
        if (IsVerticalScrollBarAtRight())
        {
            fWidth = pkV->GetRelXPos() - fX;
        }
        else
        {
            fX = pkV->GetRelXPos() + pkV->GetWidth();
            fWidth = GetWidth() - fX;
        }
    }
    else
    {
        fWidth = GetWidth() - fX;
    }
    if (pkH != nullptr && !pkH->IsInvisible())
    {
        if (IsHorizontalScrollBarAtBottom())
        {
            fHeight = pkH->GetRelYPos() - fY;
        }
        else
        {
            fY = pkH->GetRelYPos() + pkH->GetHeight();
            fHeight = GetHeight() - fY;
        }
    }
    else
    {
        fHeight = GetHeight() - fY;
    }
    m_pkClipper->SetRelXPos(fX);
    m_pkClipper->SetRelYPos(fY);
    if (fWidth != m_pkClipper->GetWidth() || fHeight != m_pkClipper->GetHeight())
    {
        // A view narrower than its bar gives a negative size: 10 wide with a right bar of 20 puts
        // the bar at -10, and the clipper gets width 0.
        m_pkClipper->SetWidth(std::max(0.0f, fWidth));
        m_pkClipper->SetHeight(std::max(0.0f, fHeight));
        // The container's minimum size is the clipper's, so it has to be fitted again before
        // ApplyPolicy compares the two.
        AdjustContainerSize();
        InvalidateArea();
    }
}

void CGUIScrollView::AdjustContainerSize()
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (!m_bAdjustContainer || m_pkClipper == nullptr || pkContainer == nullptr)
    {
        return;
    }
    float fRight = 0.0f;
    float fBottom = 0.0f;
    pkContainer->GetVisibleChildrenExtent(fRight, fBottom);
    // The container reaches to its furthest visible child but at least fills the clipper, so it
    // can shrink as well as grow. A clipper of 180 by 180 with children reaching to 190 and 120
    // gives 190 by 180.
    const float fWidth = std::max(m_pkClipper->GetWidth(), fRight);
    const float fHeight = std::max(m_pkClipper->GetHeight(), fBottom);
    pkContainer->SetWidth(fWidth);
    pkContainer->SetHeight(fHeight);
}

// Brings the object inside the clipper less its borders, at once or by one glide step per call. An
// object outside the view or already fully visible ends a running glide. Both bars must be usable,
// otherwise nothing moves.
void CGUIScrollView::ScrollToObject(CGUIObject* pkObject)
{
    CGUITimer& rkTimer = Registry().GetTimer();
    if (!Contains(pkObject))
    {
        if (rkTimer.IsAnimating(this))
        {
            StopScrollingAnimation();
        }
        return;
    }
    CGUIScrollBar* pkH = Usable(m_pkHorizontalScrollBar);
    CGUIScrollBar* pkV = Usable(m_pkVerticalScrollBar);
    if (pkH == nullptr || pkV == nullptr || m_pkClipper == nullptr)
    {
        return;
    }
    // The viewport is in absolute coordinates: a clipper at X 100, 200 wide, with a border of 10
    // gives 110 to 290.
    const float fClipX = m_pkClipper->GetCurrentAbsXPos();
    const float fClipY = m_pkClipper->GetCurrentAbsYPos();
    const float fLeft = fClipX + m_fViewportXBorder;
    const float fRight = fClipX + m_pkClipper->GetWidth() - m_fViewportXBorder;
    const float fTop = fClipY + m_fViewportYBorder;
    const float fBottom = fClipY + m_pkClipper->GetHeight() - m_fViewportYBorder;

    const CGUIRect kRect = pkObject->GetCurrentAbsRect();
    if (kRect.m_bValid && kRect.m_fX1 >= fLeft && kRect.m_fX1 < fRight && kRect.m_fY1 >= fTop &&
        kRect.m_fY1 < fBottom && kRect.m_fX2 <= fRight && kRect.m_fY2 <= fBottom)
    {
        if (rkTimer.IsAnimating(this))
        {
            StopScrollingAnimation();
        }
        return;
    }

    const float fAX = pkObject->GetCurrentAbsXPos();
    const float fAY = pkObject->GetCurrentAbsYPos();
    const bool bWider = pkObject->GetWidth() > fRight - fLeft;
    const bool bTaller = pkObject->GetHeight() > fBottom - fTop;
    // Distances towards the left and top are negative or 0, towards the right and bottom positive
    // or 0, which is also the sign of the bar's move. With a right edge of 290, an object at 280
    // and 40 wide gives 30.
    float fLeftDistance = std::min(0.0f, fAX - fLeft);
    float fRightDistance = std::max(0.0f, fAX + pkObject->GetWidth() - fRight);
    float fTopDistance = std::min(0.0f, fAY - fTop);
    float fBottomDistance = std::max(0.0f, fAY + pkObject->GetHeight() - fBottom);
    const CGUIRect kScreen = pkObject->GetCurrentScreenRect();
    // An object wider than the viewport can stick out on both sides, and Nearer would pull it to
    // the side that sticks out more. One shared distance, measured at the left edge, avoids that;
    // the height is handled alike.
    if (bWider)
    {
        fLeftDistance = fRightDistance = kScreen.m_fX1 - fLeft;
    }
    if (bTaller)
    {
        fTopDistance = fBottomDistance = kScreen.m_fY1 - fTop;
    }

    if (m_fScrollingInertia <= 1.0f)
    {
        MoveBar(pkH, Nearer(fLeftDistance, fRightDistance));
        MoveBar(pkV, Nearer(fTopDistance, fBottomDistance));
        return;
    }

    const float fDX = bWider ? fAX - fLeft : Nearer(fLeftDistance, fRightDistance);
    const float fDY = bTaller ? fAY - fTop : Nearer(fTopDistance, fBottomDistance);
    // Started before the test for the end, so that a glide which finishes within this same call
    // leaves no callback behind.
    if (!rkTimer.IsAnimating(this))
    {
        StartScrollingAnimation();
    }
    // The targets stay unclamped until AxisDone has seen them, because it has to notice when they
    // run past an end of the range.
    const long long llH = static_cast<long long>(BarValue(pkH)) + GlideStep(fDX, m_fScrollingInertia);
    const long long llV = static_cast<long long>(BarValue(pkV)) + GlideStep(fDY, m_fScrollingInertia);
    // Both axes must be done before the timer stops. The last values are still set below.
    if (AxisDone(pkH, fDX, llH) && AxisDone(pkV, fDY, llV))
    {
        StopScrollingAnimation();
    }
    pkH->SetValue(CGUIValue(static_cast<int>(pkH->GetRange().Clamp(llH))));
    pkV->SetValue(CGUIValue(static_cast<int>(pkV->GetRange().Clamp(llV))));
}

void CGUIScrollView::ReadFromStream()
{
    // Cleared before the children are read, so that AddObject does not take earlier parts for the
    // new ones.
    m_pkClipper = nullptr;
    m_pkHorizontalScrollBar = nullptr;
    m_pkVerticalScrollBar = nullptr;
    m_fScrollingInertia = 1.0f;
    m_fViewportXBorder = 0.0f;
    m_fViewportYBorder = 0.0f;
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const auto ReadOwn = [&]()
    {
        m_eVerticalPolicy =
            rkReader.ReadChoice("VerticalScrollbarPolicy", SCROLLBAR_AS_NEEDED, SCROLLBAR_NEVER);
        m_eHorizontalPolicy =
            rkReader.ReadChoice("HorizontalScrollbarPolicy", SCROLLBAR_AS_NEEDED, SCROLLBAR_NEVER);
        const float fInertia = rkReader.ReadFloat("ScrollingInertia");
        m_fScrollingInertia = fInertia >= 1.0f && std::isfinite(fInertia) ? fInertia : 1.0f;
        m_fViewportXBorder = static_cast<float>(std::max(0, rkReader.ReadInt("ViewportXBorder")));
        m_fViewportYBorder = static_cast<float>(std::max(0, rkReader.ReadInt("ViewportYBorder")));
    };
    // Up to version 2 the view's own fields stand before those of the base class, later ones have
    // them after it between comment tags. The fields are the same, only their place differs.
    if (uiVersion <= 2)
    {
        ReadOwn();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(pcViewName);
        ReadOwn();
        rkReader.DeleteCommentTag("/GUIScrollView");
    }

    // From here on the parts are taken by child position, whatever AddObject noted during reading.
    // A child of the wrong type gives null, and the layout code copes with a null part.
    CGUICompositeObject* pkClipper = dynamic_cast<CGUICompositeObject*>(GetChild(0));
    CGUICompositeObject* pkContainer = nullptr;
    m_pkClipper = pkClipper;
    if (pkClipper != nullptr)
    {
        pkClipper->SetClickThrough(true);
        pkContainer = dynamic_cast<CGUICompositeObject*>(pkClipper->GetChild(0));
        if (pkContainer != nullptr)
        {
            pkContainer->SetClickThrough(true);
        }
    }
    m_pkHorizontalScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(1));
    m_pkVerticalScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(2));
    if (pkContainer != nullptr)
    {
        // Both bars are tied to the container just loaded, whatever object they referred to
        // before.
        for (CGUIScrollBar* pkBar : {m_pkHorizontalScrollBar, m_pkVerticalScrollBar})
        {
            if (pkBar != nullptr)
            {
                pkBar->SetScrolledObject(pkContainer);
            }
        }
    }
    const std::pair<CGUIObject*, const char*> akParts[] = {{pkClipper, pcClipperName},
                                                           {pkContainer, pcContainerName},
                                                           {m_pkHorizontalScrollBar, pcHorizontalName},
                                                           {m_pkVerticalScrollBar, pcVerticalName}};
    for (const auto& rkPart : akParts)
    {
        if (rkPart.first != nullptr)
        {
            rkPart.first->SetStreamName(Zt_String(rkPart.second));
        }
    }
    // Each entry pairs the cast part with the raw child, so a child of the wrong type can be told
    // from one that is absent.
    CheckNeededChildren(
        "CGUIScrollView::ReadFromStream():",
        {{pkClipper, GetChild(0), "Clipper", "its first child, a GUICompositeObject", LossWithoutContainer()},
         {pkContainer, pkClipper != nullptr ? pkClipper->GetChild(0) : nullptr, "Container",
          "the Clipper's first child, a GUICompositeObject", LossWithoutContainer()},
         {m_pkHorizontalScrollBar, GetChild(1), "horizontal ScrollBar", "its second child, a GUIScrollBar",
          "it does not scroll across"},
         {m_pkVerticalScrollBar, GetChild(2), "vertical ScrollBar", "its third child, a GUIScrollBar",
          "it does not scroll up and down"}});
    AdjustScrollBars();
}

// The order must match the branch for versions above 2 in ReadFromStream. Bar sides, adjust flags
// and saved positions are not written here.
void CGUIScrollView::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(pcViewName);
    rkWriter.WriteInt(static_cast<int>(m_eVerticalPolicy), "VerticalScrollbarPolicy");
    rkWriter.WriteInt(static_cast<int>(m_eHorizontalPolicy), "HorizontalScrollbarPolicy");
    rkWriter.WriteFloat(m_fScrollingInertia, "ScrollingInertia");
    // Borders are written as whole numbers, so a fraction does not survive saving and loading.
    rkWriter.WriteInt(SaturateToInt(m_fViewportXBorder), "ViewportXBorder");
    rkWriter.WriteInt(SaturateToInt(m_fViewportYBorder), "ViewportYBorder");
    rkWriter.WriteCommentTag("/GUIScrollView");
    WriteStreamingFooter(bWriteClassID);
}

// Compares addresses, so it is true for the view's two bars and false for the clipper and for
// scroll bars within the content.
bool CGUIScrollView::KeepsVisibilityOf(const CGUIObject& rkChild) const
{
    // A bar shows as the content needs it.
    return &rkChild == m_pkHorizontalScrollBar || &rkChild == m_pkVerticalScrollBar;
}
