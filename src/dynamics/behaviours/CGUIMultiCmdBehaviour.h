#pragma once

#include "dynamics/behaviours/CGUICmdBehaviour.h"
#include "zt/Zt_TArray.h"

// One command slot for each event code.
class CGUIMultiCmdBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -1;

    CGUIMultiCmdBehaviour();

    // A code above 27 is ignored; an empty pointer clears the slot.
    void SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand> spCommand, const BehaviourType_t& eType);
    // Null for an empty slot or a code above 27.
    NSmartPtr::SharedPtr<CGUICommand> GetCmdForBehaviour(const BehaviourType_t& eType) const;

    CGUIBehaviourDecorator* Clone() const override;
    void ExecuteCommand(const BehaviourType_t& eType) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    static bool IsSlot(BehaviourType_t eType);

    Zt_TArray<NSmartPtr::SharedPtr<CGUICommand>> m_kCommands;
};
