#pragma once

#include "core/CGUIObject.h"

// A control of the application's own: a bar filled to the level (0 to 100) of the data-pool
// entry it is bound to. Description files name it by its class ID under "ControlClassID".
class CLevelBar : public CGUIObject
{
public:
    static constexpr int ckClassID = 0x41500001;

    CLevelBar();

    // What the application's factory calls to build one from a description file.
    static CGUIObject* Create();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    // The data pool delivers a changed entry here, on the GUI thread.
    bool SetValue(CDataPoolEntry& rkEntry) override;

    int GetLevel() const { return m_iLevel; }

private:
    unsigned int m_uiBarColor;
    int m_iLevel;
};
