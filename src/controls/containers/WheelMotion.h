#pragma once

#include "resources/CDataPoolConnector.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/SaturatingCast.h"
#include "dynamics/animations/CGUIEasing.h"

// A place on a picker's strip: the entry, the repetition of the strip it lies in
// and the offset of the entry's slot.
struct WheelStripPos_t
{
    int m_iIndex = 0;
    int m_iCycle = 0;
    float m_fOffset = 0.0f;
};

namespace wheelmotion
{
// Restarts the scroll clock; one timer registration serves however many restarts.
inline void StartScroll(CGUIAnimatable& rkPicker, unsigned int& ruiStartTime, unsigned int uiInterval)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    ruiStartTime = rkTimer.GetTime();
    if (!rkTimer.IsAnimating(&rkPicker))
    {
        rkTimer.AddAnimationCallback(uiInterval, &rkPicker);
    }
}

inline void StopScroll(CGUIAnimatable& rkPicker)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer())
    {
        rkRegistry.GetTimer().RemoveAnimationCallback(&rkPicker);
    }
}

// One step of an eased scroll between two strip places, which kToPixel turns into positions.
struct ScrollStep_t
{
    float m_fPos;
    // The step after the scroll's whole milliseconds have passed is its last.
    bool m_bOver;
};

template <class ToPixel>
ScrollStep_t StepScroll(unsigned int uiStartTime, const WheelStripPos_t& kStart,
                        const WheelStripPos_t& kTarget, CGUIEasing::EasingType_t eType, float fDuration,
                        ToPixel kToPixel)
{
    const unsigned int uiElapsed = CGUIComponentManager::GetInstance().GetTimer().GetTime() - uiStartTime;
    const float fStart = kToPixel(kStart);
    const float fTarget = kToPixel(kTarget);
    CGUIEasing kEasing;
    return {kEasing(eType, static_cast<float>(uiElapsed), fStart, fTarget - fStart, fDuration),
            uiElapsed > SaturateToUnsigned(fDuration)};
}

// Tells the data pool of a new current entry; a picker without a connector gets none for it.
inline void ReportCurrent(CGUIObject& rkPicker, const CGUIValue& kValue)
{
    if (rkPicker.HasDataPoolConnector())
    {
        rkPicker.GetDataPoolConnector()->NotifyObservers(kValue, &rkPicker, 0, 0);
    }
}
} // namespace wheelmotion
