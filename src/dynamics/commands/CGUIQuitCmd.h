#pragma once

#include "core/CGUICommand.h"

// Ends the root's main loop after the current pass.
class CGUIQuitCmd : public CGUICommand
{
public:
    CGUIQuitCmd();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;
};
