#pragma once

#include "graphics/core/Vorb_ARGB32Rows.h"

// Puts the row level back as it was however the test ends.
class RowLevelRestorer
{
public:
    RowLevelRestorer() : m_eLevel(Vorb_ARGB32Rows::GetLevel()) {}
    ~RowLevelRestorer() { Vorb_ARGB32Rows::SetLevel(m_eLevel); }
    RowLevelRestorer(const RowLevelRestorer&) = delete;
    RowLevelRestorer& operator=(const RowLevelRestorer&) = delete;

private:
    Vorb_ARGB32Rows::Level m_eLevel;
};
