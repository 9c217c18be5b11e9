#pragma once

#include "TestAnimation.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUITimer.h"
#include "dynamics/animations/CGUIAnimationHandler.h"

#include <gtest/gtest.h>

#include <vector>

namespace animtest
{
inline CGUIAnimationHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetAnimationHandler();
}

inline CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// Records the statuses it hears.
class CStatusRecorder : public CGUIAnimationObserver
{
public:
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* /*pkAnimation*/) override
    {
        m_kStatuses.push_back(static_cast<int>(eStatus));
    }
    std::vector<int> m_kStatuses;
};

// A timer in step mode with times measured from StartClock.
class StepClock
{
protected:
    // A fresh handler and a fresh timer in step mode.
    void StartClock()
    {
        CGUIAnimationHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
        Timer().SetStepMode(true);
        m_uiOrigin = Timer().GetTime();
    }
    void StopClock()
    {
        CGUIAnimationHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
    }

    unsigned int Now() { return Timer().GetTime() - m_uiOrigin; }
    // Moves the clock to the time (from the origin) and runs the due callbacks.
    void RunTo(unsigned int uiTime)
    {
        Timer().SetStepDuration(uiTime - Now());
        Timer().NextTick();
        Timer().Process();
    }
    // Runs every step of the given length up to and including the time.
    void StepTo(unsigned int uiTime, unsigned int uiStep = 1)
    {
        while (Now() + uiStep <= uiTime)
        {
            RunTo(Now() + uiStep);
        }
    }

    unsigned int m_uiOrigin = 0;
};

// A fresh handler and a timer in step mode.
class AnimationTest : public ::testing::Test, public StepClock
{
protected:
    void SetUp() override { StartClock(); }
    void TearDown() override { StopClock(); }
};

// The animation test fixture with the test factory in the factory manager.
class AnimationFileTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CTestAnimationFactory(),
                                                                               true);
    }
    void TearDown() override
    {
        AnimationTest::TearDown();
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
    }
};
} // namespace animtest
