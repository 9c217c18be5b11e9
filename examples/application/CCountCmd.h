#pragma once

#include "core/CGUICommand.h"

// A command of the application's own: adds its step to the data-pool entry it names each time it
// runs (a button's presses), and says so in the log. Both come from the description file.
class CCountCmd : public CGUICommand
{
public:
    static constexpr int ckClassID = 0x41500002;

    CCountCmd();

    // What the application's factory calls to build one from a description file.
    static CGUICommand* Create();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    // On the GUI thread, when the queue runs it.
    void Do() override;

private:
    int m_iEntry;
    int m_iStep;
};
