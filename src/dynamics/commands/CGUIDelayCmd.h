#pragma once

#include "core/CGUICommand.h"

// Becomes due its duration after it is queued, so that its additional commands run
// that much later. Run as another command's additional command it delays nothing.
class CGUIDelayCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -10;

    CGUIDelayCmd();
    explicit CGUIDelayCmd(unsigned int uiDuration);

    unsigned int GetDuration() const { return m_uiDuration; }

    // Sets the time until the next execution to the duration too.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    // Rearms itself, so that queued again it waits the full duration again.
    void Do() override;

private:
    unsigned int m_uiDuration;
};
