#pragma once

#include "core/CGUICommand.h"

// Ends the root's main loop after the current pass.
class CGUIQuitCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -1;

    CGUIQuitCmd();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;
};
