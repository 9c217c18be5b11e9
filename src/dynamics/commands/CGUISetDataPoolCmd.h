/*
 * Declares a command that carries a pool ID, a value and two coordinates, and writes the value to
 * that cell when run.
 */
#pragma once

#include "core/CGUICommand.h"
#include "core/CGUIValue.h"
#include "core/ResourceIDs.h"

// Writes a value into one cell of a data-pool entry.
class CGUISetDataPoolCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -13;

    CGUISetDataPoolCmd();
    CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue,
                       const unsigned int& uiX, const unsigned int& uiY);

    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    const CGUIValue& GetValue() const { return m_kValue; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    DataPoolResource_t m_eDataPoolID;
    // Keeps its own type, which WriteToStream() stores beside the text so that reading can restore
    // it.
    CGUIValue m_kValue;
    unsigned int m_uiX;
    unsigned int m_uiY;
};
