#pragma once

#include "core/CGUICommand.h"
#include "core/NSmartPtr.h"
#include "dynamics/animations/CGUIAnimation.h"

// Changes nothing visible: it stops itself one step after its start and hands its
// command to the command queue whenever it is stopped while running, which makes
// it a step of an animation chain that runs a command.
class CGUIAnimationTrigger : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = -7;

    CGUIAnimationTrigger();
    // No object, duration 0, a step of 25 ms.
    explicit CGUIAnimationTrigger(NSmartPtr::SharedPtr<CGUICommand> spCommand);

    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_spCommand; }

    void ApplyAnimation(unsigned int uiElapsed) override;
    // Leaves the duration 0, whatever the stream holds.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

private:
    NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
};
