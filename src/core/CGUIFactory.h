#pragma once

#include "core/NSmartPtr.h"

class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;
class CGUICommand;

// Class IDs as streamed: negative for the built-in classes, 0 for none.
enum ControlClassID_t : int
{
};

enum LayouterClassID_t : int
{
};

enum BehaviourClassID_t : int
{
};

enum CommandClassID_t : int
{
};

// Turns a class ID read from a stream into a new, default-initialised object that
// then reads itself. The object belongs to the caller; an unknown ID gives null.
class CGUIFactory : public NSmartPtr::RefCounted
{
public:
    CGUIFactory() {}
    virtual ~CGUIFactory() {}

    virtual CGUIObject* CreateControl(const ControlClassID_t& /*eID*/) { return nullptr; }
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& /*eID*/) { return nullptr; }
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& /*eID*/) { return nullptr; }
    virtual CGUICommand* CreateCommand(const CommandClassID_t& /*eID*/) { return nullptr; }

private:
    CGUIFactory(const CGUIFactory&) = delete;
    CGUIFactory& operator=(const CGUIFactory&) = delete;
};
