#pragma once

#include "ContainerTestSupport.h"

#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"

#include <string>
#include <vector>

namespace wheeltest
{
// Records what a picker tells its data-pool connector, as text.
class CReportLog : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject* /*pkSource*/, unsigned int /*uiX*/,
                        unsigned int /*uiY*/) override
    {
        m_kSeen.push_back(streamtest::ToStd(kValue.ToString()));
    }
    std::vector<std::string> m_kSeen;
};

class WheelTest : public containertest::ContainerTest
{
protected:
    static void Observe(CGUIObject& rkPicker, CReportLog& rkLog)
    {
        rkPicker.GetDataPoolConnector()->AddObserver(&rkLog);
    }
    // Moves the clock without running the callbacks.
    static void Wait(unsigned int uiMs)
    {
        const unsigned int uiStep = Timer().GetStepDuration();
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
        Timer().SetStepDuration(uiStep);
    }
    // Runs the callbacks in steps of uiStep ms until nothing animates the object (at most 10 s).
    static unsigned int RunAnimation(const CGUIAnimatable* pkObject, unsigned int uiStep)
    {
        Timer().SetStepDuration(uiStep);
        unsigned int uiTime = 0;
        while (Timer().IsAnimating(pkObject) && uiTime < 10000)
        {
            Tick();
            uiTime += uiStep;
        }
        return uiTime;
    }
};
} // namespace wheeltest
