#pragma once

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "dynamics/animations/CGUIAnimation.h"
#include "dynamics/animations/CGUIAnimationHandler.h"

#include <gtest/gtest.h>

#include <functional>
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

// An application animation: records the elapsed times it is applied with and
// streams one value of its own.
class CTestAnimation : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = 7300;

    CTestAnimation() { SetStreamName(Zt_String("TestAnimation")); }
    CTestAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime,
                   bool bDeleteAfterFinish)
        : CGUIAnimation(pkObject, uiDuration, uiStepTime, bDeleteAfterFinish)
    {
        SetStreamName(Zt_String("TestAnimation"));
    }
    static CGUIAnimation* Create() { return new CTestAnimation(); }

    void ApplyAnimation(unsigned int uiElapsed) override { m_kApplied.push_back(uiElapsed); }
    void InitAttributes() override { ++m_iInits; }

    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, 1);
        CGUIAnimation::WriteToStream(false);
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        w.WriteCommentTag("TestAnimation");
        w.WriteInt(m_iPayload, "Payload");
        w.WriteCommentTag("/TestAnimation");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUIAnimation::ReadFromStream();
        CGUIStreamReader& r = CGUIStreamReader::GetInstance();
        r.DeleteCommentTag("TestAnimation");
        m_iPayload = r.ReadInt("Payload");
        r.DeleteCommentTag("/TestAnimation");
    }

    int m_iPayload = 0;
    int m_iInits = 0;
    std::vector<unsigned int> m_kApplied;
};

// Records the statuses it hears, with the animation's ID.
class CStatusRecorder : public CGUIAnimationObserver
{
public:
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* /*pkAnimation*/) override
    {
        m_kStatuses.push_back(static_cast<int>(eStatus));
    }
    std::vector<int> m_kStatuses;
};

// A fresh handler and a timer in step mode; times are measured from the test's start.
class AnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIAnimationHandler::DeleteInstance();
        CGUITimer::DeleteInstance();
        Timer().SetStepMode(true);
        m_uiOrigin = Timer().GetTime();
    }
    void TearDown() override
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
} // namespace animtest

#include "core/CGUIFactory.h"
#include "core/CGUIFactoryManager.h"

namespace animtest
{
// Knows the test animation only.
class CTestAnimationFactory : public CGUIFactory
{
public:
    CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override
    {
        return eID == CTestAnimation::ms_iClassID ? new CTestAnimation() : nullptr;
    }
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
