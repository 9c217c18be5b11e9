#pragma once

#include "resources/CDataPoolConnector.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/SaturatingCast.h"
#include "dynamics/animations/CGUIEasing.h"
#include "zt/Zt_TListDoubleLinked.h"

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
// Position of the node counted from the head; the count of the list when it is not there.
template <class T> unsigned int PositionOf(const Zt_TListDoubleLinked<T>& rkList, const ListNode<T>* pNode)
{
    unsigned int uiIndex = 0;
    for (Zt_TIterator<T> kIt = rkList.GetBegin(); kIt.GetNode() != nullptr; ++kIt, ++uiIndex)
    {
        if (kIt.GetNode() == pNode)
        {
            break;
        }
    }
    return uiIndex;
}

// The next element, from the tail back to the head; an iterator without a node stays so.
template <class T>
Zt_TIterator<T> NextCyclic(const Zt_TListDoubleLinked<T>& rkList, Zt_TIterator<T> kIter, bool& rbWrapped)
{
    rbWrapped = false;
    if (kIter.GetNode() == nullptr)
    {
        return kIter;
    }
    ++kIter;
    if (kIter.GetNode() != nullptr)
    {
        return kIter;
    }
    rbWrapped = true;
    return rkList.GetBegin();
}

template <class T>
Zt_TIterator<T> PreviousCyclic(const Zt_TListDoubleLinked<T>& rkList, Zt_TIterator<T> kIter)
{
    if (kIter.GetNode() == nullptr)
    {
        return kIter;
    }
    --kIter;
    return kIter.GetNode() != nullptr ? kIter : rkList.GetEnd();
}
} // namespace wheelmotion
