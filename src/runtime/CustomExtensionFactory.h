#pragma once

#include "core/CGUIFactory.h"

// The application's own factory: serves the classes registered with it, asked
// after the standard factory. Records are searched from the first on, so the
// earliest registration of an ID wins.
class CustomExtensionFactory : public CGUIFactory
{
public:
    // Made on first use (by the first registering static initialiser); never deleted.
    static CustomExtensionFactory& GetInstance();

    CGUIObject* CreateControl(const ControlClassID_t& eID) override;
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override;
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override;
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override;
    CGUIText* CreateText(const TextTypeID_t& eID) override;
    CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override;

    // One line for each registered class that is never made because a built-in class or an
    // earlier registration answers its kind and ID. Nothing is refused.
    void LogTakenClassIDs() const;

private:
    CustomExtensionFactory() {}
};
