#pragma once

#include "resources/CDataPoolConnector.h"
#include "core/CGUIObject.h"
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
// The strip position uiElapsed ms into an eased scroll from fStart to fTarget.
inline float EasedPosition(CGUIEasing::EasingType_t eType, unsigned int uiElapsed, float fStart, float fTarget,
                           float fDuration)
{
    CGUIEasing kEasing;
    return kEasing(eType, static_cast<float>(uiElapsed), fStart, fTarget - fStart, fDuration);
}

// A scroll ends in the step after its whole milliseconds have passed.
inline bool IsScrollOver(unsigned int uiElapsed, float fDuration)
{
    return uiElapsed > SaturateToUnsigned(fDuration);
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
