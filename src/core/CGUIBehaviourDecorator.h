#pragma once

#include "core/CGUIBehaviour.h"

class CGUICompositeBehaviour;

// Base of the behaviours: attached either to one GUI object or to a composite
// behaviour, and asked before the object. Whoever holds it owns it; a decorator that
// is left with neither an object nor a composite behaviour deletes itself, so
// after SetObject or SetParentBehaviour the caller may no longer use the pointer
// unless the decorator is still attached somewhere.
class CGUIBehaviourDecorator : public CGUIBehaviour
{
public:
    CGUIBehaviourDecorator();
    // Nothing is copied: the copy belongs to nobody yet.
    CGUIBehaviourDecorator(const CGUIBehaviourDecorator& kOther);
    explicit CGUIBehaviourDecorator(CGUIObject* pkObject);
    ~CGUIBehaviourDecorator() override;

    virtual CGUIBehaviourDecorator* Clone() const;
    virtual bool IsCompositeBehaviour() const { return false; }
    // Called before the associated object changes.
    virtual void AssociatedObjectChanges(CGUIObject* /*pkNewObject*/) {}

    void SetObject(CGUIObject* pkObject);
    void SetParentBehaviour(CGUICompositeBehaviour* pkParent);

    // The object of the outermost composite behaviour, so members answer with the
    // object their composite belongs to.
    CGUIObject* GetAssociatedObject() const;
    CGUICompositeBehaviour* GetParentBehaviour() const { return m_pkParentBehaviour; }

private:
    CGUIBehaviourDecorator& operator=(const CGUIBehaviourDecorator&) = delete;

    CGUIObject* m_pkAssociatedObject;
    CGUICompositeBehaviour* m_pkParentBehaviour;
};
