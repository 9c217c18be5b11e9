#pragma once

#include "core/CGUIValue.h"
#include "dynamics/behaviours/CGUICmdBehaviour.h"

// On every data-pool notification of its object, compares a data-pool value with a
// stored value and runs its command when the comparison holds.
class CGUIConditionalBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -10;

    // The data-pool value is the left operand.
    enum Operation_t : int
    {
        OPERATION_LESS = 0,
        OPERATION_LESS_OR_EQUAL = 1,
        OPERATION_EQUAL = 2,
        OPERATION_NOT_EQUAL = 3,
        OPERATION_GREATER_OR_EQUAL = 4,
        OPERATION_GREATER = 5
    };

    CGUIConditionalBehaviour();

    void SetDataPoolID(const DataPoolResource_t& eID) { m_eDataPoolID = eID; }
    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    // Column, then row of the value inside the entry.
    void SetIndex(const unsigned int& uiX, const unsigned int& uiY);
    void GetIndex(unsigned int& ruiX, unsigned int& ruiY) const;
    void SetOperation(const Operation_t& eOperation) { m_eOperation = eOperation; }
    Operation_t GetOperation() const { return m_eOperation; }
    // Its type is the type the data-pool value is compared in.
    void SetValue(const CGUIValue& kValue) { m_kValue = kValue; }
    CGUIValue GetValue() const { return m_kValue; }
    void SetCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand) { m_spCommand = spCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_spCommand; }

    // Carries the settings and the (shared) command, so that a copied composite
    // behaviour keeps them.
    CGUIBehaviourDecorator* Clone() const override;
    void ExecuteCommand(const BehaviourType_t& eType) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    bool Holds(const CGUIValue& kCurrent) const;

    DataPoolResource_t m_eDataPoolID;
    unsigned int m_uiX;
    unsigned int m_uiY;
    Operation_t m_eOperation;
    CGUIValue m_kValue;
    NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
};
