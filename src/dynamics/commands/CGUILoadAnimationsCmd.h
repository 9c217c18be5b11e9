#pragma once

#include "core/CGUICommand.h"

// Loads an animations file into the animation handler, optionally replacing what
// it holds.
class CGUILoadAnimationsCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -6;

    CGUILoadAnimationsCmd();
    CGUILoadAnimationsCmd(const Zt_String& kAnimationsFileName, bool bDeleteExistingAnimations);

    const Zt_String& GetAnimationsFileName() const { return m_kAnimationsFileName; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    Zt_String m_kAnimationsFileName;
    bool m_bDeleteExistingAnimations;
    // For the line about a file that is not there.
    ReadAt_t m_kReadAt;
};
