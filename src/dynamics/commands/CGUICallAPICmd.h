#pragma once

#include "core/CGUICommand.h"

// Hands an API name and a parameter to the application's hook on the root object.
class CGUICallAPICmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -11;

    CGUICallAPICmd();
    CGUICallAPICmd(const Zt_String& kApplicationAPI, const Zt_String& kParameter);

    const Zt_String& GetParameter() const { return m_kParameter; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    Zt_String m_kApplicationAPI;
    Zt_String m_kParameter;
};
