#pragma once

#include "dynamics/behaviours/CGUICmdBehaviour.h"

// Alternates between a True and a False command on every click.
class CGUIToggleBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -11;

    CGUIToggleBehaviour();

    // Sets the current state too.
    void SetInitialState(const bool& bState);
    bool GetInitialState() const { return m_bInitialState; }

    void SetTrueCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand) { m_spTrueCommand = spCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetTrueCommand() const { return m_spTrueCommand; }
    void SetFalseCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand) { m_spFalseCommand = spCommand; }
    NSmartPtr::SharedPtr<CGUICommand> GetFalseCommand() const { return m_spFalseCommand; }

    // Carries the settings and the (shared) commands, so that a copied composite
    // behaviour keeps them.
    CGUIBehaviourDecorator* Clone() const override;
    void ExecuteCommand(const BehaviourType_t& eType) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    bool m_bInitialState;
    bool m_bCurrentState;
    NSmartPtr::SharedPtr<CGUICommand> m_spTrueCommand;
    NSmartPtr::SharedPtr<CGUICommand> m_spFalseCommand;
};
