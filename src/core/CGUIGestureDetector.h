#pragma once

#include "core/CGUIRect.h"

class CGUIEvent;

// Turns two-finger touch input into pinch events (CGUIGestureEvent) and
// two-finger scrolls (wheel events). One gesture state for the whole process,
// used only by the thread that polls input.
class CGUIGestureDetector
{
public:
    // The kind of touch change the input media reports.
    enum GestureEventType_t : int
    {
        GESTURE_FIRST_DOWN = 0,
        GESTURE_LAST_UP = 1,
        GESTURE_POINTER_DOWN = 2,
        GESTURE_POINTER_UP = 3,
        GESTURE_MOVE = 4
    };

    // What has been recognised in the current sequence.
    enum GestureType_t : int
    {
        GESTURE_NONE = 0,
        GESTURE_PINCH = 1,
        GESTURE_SCROLL = 2,
        GESTURE_ROTATION = 3
    };

    struct PointerState_t
    {
        bool m_bActive;
        // Set by the caller for the first finger; not read here.
        bool m_bPrimary;
        int m_iPointerID;
        int m_iX;
        int m_iY;
    };

    // Feeds one touch change; returns a new event owned by the caller, or null.
    static CGUIEvent* ProcessEvent(const GestureEventType_t& eType, const PointerState_t& kPointer);

    static const unsigned int cuiMaxPointers = 3;

    static PointerState_t ms_akPointers[cuiMaxPointers];
    static unsigned int ms_uiActivePointers;
    static int ms_iDownX;
    static int ms_iDownY;
    static CGUIPoint ms_kFocusPoint;
    static CGUIPoint ms_kLastFocus;
    static GestureType_t ms_eCurrentType;
    static float ms_vCurrentScrollX;
    static float ms_vCurrentScrollY;
    static float ms_vAverageDeviationX;
    static float ms_vAverageDeviationY;
    static float ms_vCurrentSpanX;
    static float ms_vCurrentSpanY;
    static float ms_vCurrentSpan;
    // The largest finite float until a span has been recorded.
    static float ms_vPreviousSpan;
    static float ms_vCurrentAngle;
    static int ms_iSkipIndex;

private:
    CGUIGestureDetector() = delete;

    static bool UpdatePointer(const GestureEventType_t& eType, const PointerState_t& kPointer, int& riSlot);
    static void ClearPointers();
    static void Reset();
    static void UpdateScale();
    static void UpdateScroll();
    static void UpdateRotation();
    static int FindPointer(int iPointerID);
    static void ClearSlot(PointerState_t& rkSlot);
};
