/*
 * Turns finger down, move and up events into pinch events and mouse wheel events. ProcessEvent
 * first updates a fixed table of finger slots, then works out the focus point, the mean position
 * of the active fingers, and from it the span and the scroll travel. While no gesture is chosen it
 * compares these with thresholds; once one is chosen, later moves produce events until a finger is
 * added or lifted. All state is static, so there is one recognition for the whole program.
 */
#include "core/CGUIGestureDetector.h"

#include <cfloat>
#include <cmath>

#include "core/CGUIEvent.h"
#include <new>

namespace
{
// Change of span since the last finger went down or up that makes the gesture a pinch.
const float cfPinchThreshold = 20.0f;
const float cfScrollThreshold = 10.0f;
const float cfRotationThreshold = 5.0f;
// Smallest span change that a running pinch reports.
const float cfPinchStep = 0.5f;
} // namespace

CGUIGestureDetector::PointerState_t CGUIGestureDetector::ms_akPointers[CGUIGestureDetector::cuiMaxPointers] =
    {};
// Equals the number of active slots, because UpdatePointer and ClearPointers change both together;
// it is the divisor for the averages.
unsigned int CGUIGestureDetector::ms_uiActivePointers = 0;
int CGUIGestureDetector::ms_iDownX = 0;
int CGUIGestureDetector::ms_iDownY = 0;
CGUIPoint CGUIGestureDetector::ms_kFocusPoint;
CGUIPoint CGUIGestureDetector::ms_kLastFocus;
CGUIGestureDetector::GestureType_t CGUIGestureDetector::ms_eCurrentType = CGUIGestureDetector::GESTURE_NONE;
float CGUIGestureDetector::ms_vCurrentScrollX = 0.0f;
float CGUIGestureDetector::ms_vCurrentScrollY = 0.0f;
float CGUIGestureDetector::ms_vAverageDeviationX = 0.0f;
float CGUIGestureDetector::ms_vAverageDeviationY = 0.0f;
float CGUIGestureDetector::ms_vCurrentSpanX = 0.0f;
float CGUIGestureDetector::ms_vCurrentSpanY = 0.0f;
float CGUIGestureDetector::ms_vCurrentSpan = 0.0f;
float CGUIGestureDetector::ms_vPreviousSpan = 0.0f;
float CGUIGestureDetector::ms_vCurrentAngle = 0.0f;
// Slot left out of the sums; -1 matches none.
int CGUIGestureDetector::ms_iSkipIndex = -1;

int CGUIGestureDetector::FindPointer(int iPointerID)
{
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        // Cleared slots hold ID 0, a valid finger ID: only active slots match.
        if (ms_akPointers[i].m_bActive && ms_akPointers[i].m_iPointerID == iPointerID)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CGUIGestureDetector::ClearSlot(PointerState_t& rkSlot)
{
    rkSlot.m_bActive = false;
    rkSlot.m_bPrimary = false;
    rkSlot.m_iPointerID = 0;
    rkSlot.m_iX = 0;
    rkSlot.m_iY = 0;
}

bool CGUIGestureDetector::UpdatePointer(const GestureEventType_t& eType, const PointerState_t& kPointer,
                                        int& riSlot)
{
    switch (eType)
    {
    case GESTURE_FIRST_DOWN:
    case GESTURE_POINTER_DOWN:
        for (unsigned int i = 0; i < cuiMaxPointers; ++i)
        {
            if (!ms_akPointers[i].m_bActive)
            {
                // The whole state is copied and then marked active, whatever flag the caller
                // passed in. With no free slot the finger is refused and ProcessEvent ignores the
                // event.
                ms_akPointers[i] = kPointer;
                ms_akPointers[i].m_bActive = true;
                riSlot = static_cast<int>(i);
                ++ms_uiActivePointers;
                return true;
            }
        }
        return false;
    case GESTURE_LAST_UP:
    case GESTURE_POINTER_UP:
    {
        const int iSlot = FindPointer(kPointer.m_iPointerID);
        if (iSlot < 0)
        {
            // An unknown finger must leave the count alone, or it would no longer match the active
            // slots.
            return false;
        }
        ClearSlot(ms_akPointers[iSlot]);
        riSlot = iSlot;
        --ms_uiActivePointers;
        return true;
    }
    case GESTURE_MOVE:
    {
        const int iSlot = FindPointer(kPointer.m_iPointerID);
        if (iSlot < 0)
        {
            return false;
        }
        ms_akPointers[iSlot].m_iX = kPointer.m_iX;
        ms_akPointers[iSlot].m_iY = kPointer.m_iY;
        riSlot = iSlot;
        return true;
    }
    default:
        return false;
    }
}

void CGUIGestureDetector::ClearPointers()
{
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        ClearSlot(ms_akPointers[i]);
    }
    ms_uiActivePointers = 0;
}

// Forgets the recognised gesture and its measurements but keeps the finger slots and the first
// down position, since fingers may still be touching.
void CGUIGestureDetector::Reset()
{
    ms_eCurrentType = GESTURE_NONE;
    ms_vCurrentScrollX = 0.0f;
    ms_vCurrentScrollY = 0.0f;
    ms_vCurrentSpanX = 0.0f;
    ms_vCurrentSpanY = 0.0f;
    ms_vCurrentSpan = 0.0f;
    ms_vCurrentAngle = 0.0f;
    // Marks the baseline as missing; the next UpdateScale fills it with the span it measures.
    ms_vPreviousSpan = FLT_MAX;
    ms_kFocusPoint = CGUIPoint(0.0f, 0.0f);
    ms_kLastFocus = CGUIPoint(0.0f, 0.0f);
}

// Measures how far the fingers are spread around the focus point, which must already be current.
// Fingers at (100, 100) and (200, 100) have their focus at (150, 100), deviations of 50 and 0, and
// so a span of 100, which for two fingers is their distance.
void CGUIGestureDetector::UpdateScale()
{
    float fSumX = 0.0f;
    float fSumY = 0.0f;
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        if (ms_akPointers[i].m_bActive && static_cast<int>(i) != ms_iSkipIndex)
        {
            fSumX += std::fabs(static_cast<float>(ms_akPointers[i].m_iX) - ms_kFocusPoint.m_fX);
            fSumY += std::fabs(static_cast<float>(ms_akPointers[i].m_iY) - ms_kFocusPoint.m_fY);
        }
    }
    // Not zero here, since ProcessEvent returns earlier with fewer than two fingers.
    const float fCount = static_cast<float>(ms_uiActivePointers);
    ms_vAverageDeviationX = fSumX / fCount;
    ms_vAverageDeviationY = fSumY / fCount;
    ms_vCurrentSpanX = ms_vAverageDeviationX;
    ms_vCurrentSpanY = ms_vAverageDeviationY;
    const float fSpanX = 2.0f * ms_vAverageDeviationX;
    const float fSpanY = 2.0f * ms_vAverageDeviationY;
    const float fSpan = std::sqrt(fSpanX * fSpanX + fSpanY * fSpanY);
    if (ms_vPreviousSpan == FLT_MAX)
    {
        ms_vPreviousSpan = fSpan;
    }
    ms_vCurrentSpan = fSpan;
}

void CGUIGestureDetector::UpdateScroll()
{
    // The sums are signed, so movement back and forth cancels out, while steps of 6 and 5 in one
    // direction add up to 11 and pass the threshold of 10.
    ms_vCurrentScrollX += ms_kFocusPoint.m_fX - ms_kLastFocus.m_fX;
    ms_vCurrentScrollY += ms_kFocusPoint.m_fY - ms_kLastFocus.m_fY;
}

void CGUIGestureDetector::UpdateRotation()
{
    // No angle is computed: rotations are never recognised.
}

CGUIEvent* CGUIGestureDetector::ProcessEvent(const GestureEventType_t& eType, const PointerState_t& kPointer)
{
    if (eType == GESTURE_FIRST_DOWN)
    {
        // Drops fingers left over from an earlier touch whose up event never arrived.
        ClearPointers();
        ms_iDownX = kPointer.m_iX;
        ms_iDownY = kPointer.m_iY;
    }

    int iSlot = -1;
    if (!UpdatePointer(eType, kPointer, iSlot))
    {
        return nullptr;
    }

    if (eType == GESTURE_LAST_UP)
    {
        Reset();
        return nullptr;
    }
    if (eType == GESTURE_POINTER_DOWN || eType == GESTURE_POINTER_UP)
    {
        // A finger added or lifted restarts the recognition.
        Reset();
    }

    // One finger alone is no gesture here, but its slot has been updated, so its position is
    // current when a second one joins.
    if (ms_uiActivePointers < 2)
    {
        return nullptr;
    }

    ms_iSkipIndex = (eType == GESTURE_POINTER_UP) ? iSlot : -1;
    float fSumX = 0.0f;
    float fSumY = 0.0f;
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        if (ms_akPointers[i].m_bActive && static_cast<int>(i) != ms_iSkipIndex)
        {
            fSumX += static_cast<float>(ms_akPointers[i].m_iX);
            fSumY += static_cast<float>(ms_akPointers[i].m_iY);
        }
    }
    // A lifted finger has already left both the table and the count, so the sums and the divisor
    // cover the same fingers.
    const float fCount = static_cast<float>(ms_uiActivePointers);
    ms_kFocusPoint = CGUIPoint(fSumX / fCount, fSumY / fCount);

    if (eType != GESTURE_MOVE)
    {
        // A changed set of fingers moves the focus without any finger moving: 100 and 200 average
        // 150, and a third at 300 makes it 200. Taking the new focus as the start keeps this jump
        // of 50 out of the scroll travel.
        ms_kLastFocus = ms_kFocusPoint;
    }

    switch (ms_eCurrentType)
    {
    case GESTURE_PINCH:
    {
        UpdateScale();
        const float fDiff = ms_vCurrentSpan - ms_vPreviousSpan;
        // The previous span stays as it is, so slow changes add up: two steps of 0.3 are reported
        // together as 0.6.
        if (std::fabs(fDiff) < cfPinchStep)
        {
            ms_kLastFocus = ms_kFocusPoint;
            return nullptr;
        }
        // The first pinch event also carries the change that led to recognition: from a baseline
        // of 100, a span of 121 selects the pinch and 123 on the next move reports 23. A failed
        // allocation gives null, which looks like no event.
        CGUIEvent* pkEvent = new (std::nothrow)
            CGUIGestureEvent(ms_iDownX, ms_iDownY, fDiff, ms_vCurrentSpanX, ms_vCurrentSpanY);
        ms_vPreviousSpan = ms_vCurrentSpan;
        ms_kLastFocus = ms_kFocusPoint;
        return pkEvent;
    }
    case GESTURE_SCROLL:
    {
        const float fDX = ms_kFocusPoint.m_fX - ms_kLastFocus.m_fX;
        const float fDY = ms_kFocusPoint.m_fY - ms_kLastFocus.m_fY;
        // The larger axis wins and a tie counts as horizontal, here and in fDelta alike. A focus
        // movement of (6, -2) gives a wheel event with shift and delta 6; (2, -6) gives one
        // without shift and delta -6.
        const unsigned int uiModifiers =
            (std::fabs(fDY) <= std::fabs(fDX)) ? static_cast<unsigned int>(CGUIEvent::MODIFIER_SHIFT) : 0u;
        const float fDelta = (std::fabs(fDX) < std::fabs(fDY)) ? fDY : fDX;
        CGUIEvent* pkEvent = new (std::nothrow)
            CGUIMouseEvent(CGUIEvent::MOUSEWHEEL, uiModifiers, static_cast<int>(ms_kFocusPoint.m_fX),
                           static_cast<int>(ms_kFocusPoint.m_fY), false, false, fDelta);
        ms_kLastFocus = ms_kFocusPoint;
        return pkEvent;
    }
    case GESTURE_ROTATION:
        ms_kLastFocus = ms_kFocusPoint;
        return nullptr;
    case GESTURE_NONE:
    default:
        break;
    }

    UpdateScale();
    // Pinch is tested before scroll, so it wins when one move would satisfy both. The baseline is
    // not moved here, which lets small span changes accumulate.
    if (std::fabs(ms_vCurrentSpan - ms_vPreviousSpan) >= cfPinchThreshold)
    {
        ms_eCurrentType = GESTURE_PINCH;
    }
    else
    {
        UpdateScroll();
        if (std::fabs(ms_vCurrentScrollX) >= cfScrollThreshold ||
            std::fabs(ms_vCurrentScrollY) >= cfScrollThreshold)
        {
            // Wheel events start with the next move; the travel that led to recognition is not
            // reported.
            ms_eCurrentType = GESTURE_SCROLL;
        }
        else
        {
            UpdateRotation();
            if (std::fabs(ms_vCurrentAngle) >= cfRotationThreshold)
            {
                ms_eCurrentType = GESTURE_ROTATION;
            }
        }
    }
    // Without this the next UpdateScroll would count the same travel twice.
    ms_kLastFocus = ms_kFocusPoint;
    return nullptr;
}
