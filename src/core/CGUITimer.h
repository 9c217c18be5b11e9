#pragma once

#include "zt/Zt_TListDoubleLinked.h"

class CGUIAnimatable;

// One periodic callback of the timer.
struct CTimerCallback
{
    // Time left until the next call, in ms.
    unsigned int m_uiRemaining;
    // Period in ms, never 0.
    unsigned int m_uiInterval;
    // Not owned.
    CGUIAnimatable* m_pkAnimatable;
    // Timer time when the callback was last processed or registered.
    unsigned int m_uiLastTime;
};

// Drives the periodic callbacks of the animatables and is the time base of the
// framework: everything that measures time asks GetTime, so that the step mode
// (a simulated clock advanced by NextTick) reaches all of it. GUI thread only.
class CGUITimer
{
public:
    CGUITimer();

    // The monotonic clock in ms (wrapping at 32 bits), or the simulated time in
    // step mode.
    virtual unsigned int GetTime();

    virtual ~CGUITimer();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Registers a callback every uiInterval ms, the first one interval from now.
    // An animatable that has a callback gets the new interval and its phase
    // restarts. An interval of 0 changes nothing.
    void AddAnimationCallback(unsigned int uiInterval, CGUIAnimatable* pkAnimatable);
    // Safe from inside DoAnimate, also for the animatable being called.
    void RemoveAnimationCallback(CGUIAnimatable* pkAnimatable);
    bool IsAnimating(const CGUIAnimatable* pkAnimatable) const;

    // Calls every due callback; once per main-loop pass.
    void Process();
    // ms until the nearest callback is due, at most 1000.
    unsigned int GetIdleTime();

    void SetStepMode(const bool& bStepMode);
    bool GetStepMode() const { return m_bStepMode; }
    void SetStepDuration(const unsigned int& uiDuration) { m_uiStepDuration = uiDuration; }
    unsigned int GetStepDuration() const { return m_uiStepDuration; }
    // Advances the simulated time by the step duration.
    void NextTick();

private:
    CGUITimer(const CGUITimer&) = delete;
    CGUITimer& operator=(const CGUITimer&) = delete;

    // Newest registration first.
    Zt_TListDoubleLinked<CTimerCallback> m_kCallbacks;
    bool m_bStepMode;
    unsigned int m_uiSimulatedTime;
    unsigned int m_uiStepDuration;
};
