/*
 * Declares the command behaviour for the case of a single event, storing just one code and one
 * command instead of a slot for each code.
 */
#pragma once

#include "dynamics/behaviours/CGUICmdBehaviour.h"

// One command for one event code.
class CGUISingleCmdBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -2;

    CGUISingleCmdBehaviour();

    // Replaces both: the behaviour holds one pair only.
    void SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand> spCommand, const BehaviourType_t& eType);
    BehaviourType_t GetBehaviourType() const { return m_eBehaviourType; }
    NSmartPtr::SharedPtr<CGUICommand> GetCommand() const { return m_spCommand; }

    CGUIBehaviourDecorator* Clone() const override;
    void ExecuteCommand(const BehaviourType_t& eType) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    BehaviourType_t m_eBehaviourType;
    // Shared with clones, so a change made to the command object itself shows in them too; setting
    // another command here does not affect them.
    NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
};
