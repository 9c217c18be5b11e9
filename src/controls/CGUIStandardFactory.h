#pragma once

#include "core/CGUIFactory.h"

// Constructs every built-in class of the framework by its negative class ID, with
// the class's default construction and nothing else; any other ID gives null.
class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory();
    virtual ~CGUIStandardFactory();

    virtual CGUIObject* CreateControl(const ControlClassID_t& eID) override;
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override;
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override;
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eID) override;
    virtual CGUIText* CreateText(const TextTypeID_t& eID) override;
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override;
};
