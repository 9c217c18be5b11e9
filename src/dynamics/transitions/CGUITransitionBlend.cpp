/*
 * Blends a source into a destination by fading both or by resizing both about their centres.
 * InitTransition records rectangles for a zoom and prepares either snapshot planes or the objects'
 * own alpha, according to the mode; UpdateTransition turns progress into alpha values or sizes
 * through EaseOver. EndTransition drops the planes and puts recorded rectangles back.
 * m_bUseSnapshots, set at each start, tells SetAlphaOf which of the two alphas to change.
 */
#include "dynamics/transitions/CGUITransitionBlend.h"

#include "wrappers/CGUIBitmapPlane.h"

#include <cmath>

namespace
{
// Truncated toward zero, then the low 8 bits; out-of-range values cannot reach
// the integer conversion.
unsigned char AlphaOf(float fValue)
{
    if (!std::isfinite(fValue) || std::fabs(fValue) >= 2147483520.0f)
    {
        return 0;
    }
    // Fractions are cut and values past a byte wrap: 127.9 gives 127, 300 gives 44 and -1 gives
    // 255.
    return static_cast<unsigned char>(static_cast<unsigned int>(static_cast<int>(fValue)) & 0xFFu);
}
} // namespace

CGUITransitionBlend::CGUITransitionBlend(const unsigned int& uiTime, const BlendMode_t& eMode,
                                         const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteSelf)
    : CGUITransitionBase(uiTime, bDeleteSelf), m_eMode(eMode), m_eEasing(eEasing), m_bUseSnapshots(true)
{
}

CGUITransitionBlend::~CGUITransitionBlend() {}

// In snapshot mode the object must already have its plane from InitTransition, as the pointer is
// used without a test.
void CGUITransitionBlend::SetAlphaOf(CGUIObject* pkObject, float fAlpha) const
{
    if (pkObject == nullptr)
    {
        return;
    }
    const unsigned char ucAlpha = AlphaOf(fAlpha);
    if (m_bUseSnapshots)
    {
        pkObject->GetBitmapPlane()->SetAlphaValues(ucAlpha, ucAlpha, ucAlpha, ucAlpha);
    }
    else
    {
        pkObject->SetAlpha(ucAlpha);
    }
}

// Gives the source's plane the ID of the destination's plane, or 0 for no pairing. A missing
// destination or destination plane also gives 0.
void CGUITransitionBlend::PairPlanes(bool bPaired) const
{
    const CGUIObject* pkSource = GetSource();
    const CGUIObject* pkDestination = GetDestination();
    CGUIBitmapPlane* pkPlane = pkSource != nullptr ? pkSource->GetBitmapPlane() : nullptr;
    if (pkPlane == nullptr)
    {
        return;
    }
    // The plane checks at its draw that the two still lie at one place with nothing drawn between them.
    const CGUIBitmapPlane* pkOver = pkDestination != nullptr ? pkDestination->GetBitmapPlane() : nullptr;
    pkPlane->SetOverlay(bPaired && pkOver != nullptr ? pkOver->GetID() : 0);
}

void CGUITransitionBlend::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    // Recorded before Zoom(0.0f) below changes the sizes; all later zoom steps and the final
    // restore start from these rectangles.
    if (IsZoom())
    {
        if (pkSource != nullptr)
        {
            m_kSourceRect = SetRectOf(*pkSource);
        }
        if (pkDestination != nullptr)
        {
            m_kDestinationRect = SetRectOf(*pkDestination);
        }
    }
    if (m_eMode == BLEND_CROSS_FADE_OBJECT_ALPHA || m_eMode == BLEND_FADE_OUT_IN_OBJECT_ALPHA)
    {
        m_bUseSnapshots = false;
        if (pkDestination != nullptr)
        {
            // Hides the new page until the first update raises its alpha.
            pkDestination->SetAlpha(0);
        }
        return;
    }
    m_bUseSnapshots = true;
    if (pkSource != nullptr)
    {
        BeginSnapshot(pkSource);
        // The plane starts at the source's own alpha, so swapping the object for its snapshot does
        // not change how strongly it shows.
        const unsigned char ucAlpha = pkSource->GetAlpha();
        pkSource->GetBitmapPlane()->SetAlphaValues(ucAlpha, ucAlpha, ucAlpha, ucAlpha);
    }
    if (pkDestination != nullptr)
    {
        BeginSnapshot(pkDestination);
        // A zoom shows the new page growing out of the old one; the other modes fade it in.
        const unsigned char ucAlpha = IsZoom() ? 255 : 0;
        pkDestination->GetBitmapPlane()->SetAlphaValues(ucAlpha, ucAlpha, ucAlpha, ucAlpha);
    }
    // The page has just been attached at its full size: a frame drawn before the first
    // update would show it whole.
    if (IsZoom())
    {
        // At time 0 a curve leaves the source at full size and the destination at zero. With no
        // easing, EaseOver gives the end sizes here and marks the cut, so the first timer step
        // finishes.
        Zoom(0.0f);
    }
    else
    {
        PairPlanes(true);
    }
}

void CGUITransitionBlend::UpdateTransition(float fProgress)
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    const float fT = ElapsedAt(fProgress);
    const float fD = static_cast<float>(GetTransitionTime());
    switch (m_eMode)
    {
    case BLEND_CROSS_FADE:
    case BLEND_CROSS_FADE_OBJECT_ALPHA:
        SetAlphaOf(pkSource, EaseOver(m_eEasing, fT, 255.0f, -255.0f, fD));
        SetAlphaOf(pkDestination, EaseOver(m_eEasing, fT, 0.0f, 255.0f, fD));
        break;
    case BLEND_FADE_OUT_IN:
    case BLEND_FADE_OUT_IN_OBJECT_ALPHA:
    {
        // Each half runs a full curve. With 1000 ms, progress 0.25 puts the source at 250 of 500,
        // and progress 0.75 puts the destination at 750 - 500 = 250 of 500. A time of 1 ms makes
        // the half 0, for which EaseOver returns the end value.
        const float fHalf = static_cast<float>(GetTransitionTime() / 2u);
        if (fProgress < 0.5f)
        {
            SetAlphaOf(pkSource, EaseOver(m_eEasing, fT, 255.0f, -255.0f, fHalf));
        }
        else
        {
            SetAlphaOf(pkDestination, EaseOver(m_eEasing, fT - fHalf, 0.0f, 255.0f, fHalf));
        }
        break;
    }
    case BLEND_SHRINK:
    case BLEND_GROW:
        Zoom(fT);
        break;
    default:
        break;
    }
    if (pkSource != nullptr)
    {
        pkSource->InvalidateArea();
    }
    if (pkDestination != nullptr)
    {
        pkDestination->InvalidateArea();
    }
}

// Eases the destination from nothing to its recorded size, while the source shrinks to nothing or
// grows to double.
void CGUITransitionBlend::Zoom(float fT)
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    const float fD = static_cast<float>(GetTransitionTime());
    if (pkSource != nullptr)
    {
        const float fW = m_kSourceRect.m_fX2 - m_kSourceRect.m_fX1;
        const float fH = m_kSourceRect.m_fY2 - m_kSourceRect.m_fY1;
        // The change is minus or plus the full size: a source 400 wide ends at 0 when shrinking
        // and at 800 when growing.
        const float fSign = m_eMode == BLEND_SHRINK ? -1.0f : 1.0f;
        ResizeAboutCentre(pkSource, m_kSourceRect, EaseOver(m_eEasing, fT, fW, fSign * fW, fD),
                          EaseOver(m_eEasing, fT, fH, fSign * fH, fD));
    }
    if (pkDestination != nullptr)
    {
        const float fW = m_kDestinationRect.m_fX2 - m_kDestinationRect.m_fX1;
        const float fH = m_kDestinationRect.m_fY2 - m_kDestinationRect.m_fY1;
        ResizeAboutCentre(pkDestination, m_kDestinationRect, EaseOver(m_eEasing, fT, 0.0f, fW, fD),
                          EaseOver(m_eEasing, fT, 0.0f, fH, fD));
    }
}

// Positions come from the recorded rectangle, not the current one, so rounding does not build up
// over the steps. With x 100 and width 400, a new width of 200 gives x = 100 + 200 * 0.5 = 200,
// and the centre stays at 300.
void CGUITransitionBlend::ResizeAboutCentre(CGUIObject* pkObject, const CGUIRect& kRecorded, float fWidth,
                                            float fHeight)
{
    const float fW = kRecorded.m_fX2 - kRecorded.m_fX1;
    const float fH = kRecorded.m_fY2 - kRecorded.m_fY1;
    pkObject->SetWidth(fWidth);
    pkObject->SetHeight(fHeight);
    pkObject->SetRelXPos(kRecorded.m_fX1 + (fW - fWidth) * 0.5f);
    pkObject->SetRelYPos(kRecorded.m_fY1 + (fH - fHeight) * 0.5f);
}

void CGUITransitionBlend::EndTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    // Comes before the snapshots end, while the planes it looks up still exist.
    PairPlanes(false);
    EndSnapshot(pkSource);
    EndSnapshot(pkDestination);
    if (IsZoom())
    {
        // The last update left the source at zero or double size; a source that is kept needs its
        // real rectangle when it is shown again.
        RestoreRect(pkSource, m_kSourceRect);
        RestoreRect(pkDestination, m_kDestinationRect);
    }
}
