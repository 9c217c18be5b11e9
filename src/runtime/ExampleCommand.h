#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"

// Example of an application command: grows (or shrinks) an object by a step on
// every side, keeping its centre.
class ExampleCommand : public CGUICommand
{
public:
    ExampleCommand(ObjectHandle_t eTarget, float fStepSize);
    ~ExampleCommand() override;

    static CGUICommand* Create();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

    ObjectHandle_t GetTarget() const { return m_eTarget; }
    float GetStepSize() const { return m_fStepSize; }

    static bool ms_bInitialized;

private:
    ObjectHandle_t m_eTarget;
    float m_fStepSize;
};

const int CMD_EXAMPLE_UID = 0x1DAFBD3C;
