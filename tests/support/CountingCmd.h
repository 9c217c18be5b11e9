#pragma once

#include "core/CGUICommand.h"

// Counts its runs into the test's counter, which outlives the command (the queue deletes it).
class CCountingToCmd : public CGUICommand
{
public:
    explicit CCountingToCmd(int& riRuns) : CGUICommand(0, 0, true), m_riRuns(riRuns) {}
    void Do() override { ++m_riRuns; }

private:
    int& m_riRuns;
};
