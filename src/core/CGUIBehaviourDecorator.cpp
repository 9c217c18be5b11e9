/*
 * Keeps the link between a behaviour and its holder equal on both sides and deletes the behaviour
 * when a change leaves it without one. SetObject and SetParentBehaviour store their new pointer
 * first and then tell the other side; a call coming back with the same value returns at once,
 * which ends the mutual calls.
 */
#include "core/CGUIBehaviourDecorator.h"

#include "core/CGUIObject.h"
#include "core/UpperLayerCalls.h"
#include <new>

CGUIBehaviourDecorator::CGUIBehaviourDecorator() : m_pkAssociatedObject(nullptr), m_pkParentBehaviour(nullptr)
{
}

CGUIBehaviourDecorator::CGUIBehaviourDecorator(const CGUIBehaviourDecorator& /*kOther*/)
    : CGUIBehaviour(), m_pkAssociatedObject(nullptr), m_pkParentBehaviour(nullptr)
{
}

CGUIBehaviourDecorator::CGUIBehaviourDecorator(CGUIObject* pkObject)
    : m_pkAssociatedObject(nullptr), m_pkParentBehaviour(nullptr)
{
    // With a null object this returns early, so the new decorator stays alive unattached.
    SetObject(pkObject);
}

CGUIBehaviourDecorator::~CGUIBehaviourDecorator()
{
    if (m_pkParentBehaviour != nullptr)
    {
        // The member is cleared before the call, so a SetParentBehaviour(nullptr) coming back
        // finds no change and cannot delete this a second time.
        CGUICompositeBehaviour* pkParent = m_pkParentBehaviour;
        m_pkParentBehaviour = nullptr;
        NUpperLayer::RemoveBehaviour(pkParent, this);
    }
    if (m_pkAssociatedObject != nullptr)
    {
        CGUIObject* pkObject = m_pkAssociatedObject;
        m_pkAssociatedObject = nullptr;
        pkObject->SetBehaviour(nullptr);
    }
}

CGUIBehaviourDecorator* CGUIBehaviourDecorator::Clone() const
{
    return new (std::nothrow) CGUIBehaviourDecorator(*this);
}

void CGUIBehaviourDecorator::SetObject(CGUIObject* pkObject)
{
    CGUIObject* pkOld = m_pkAssociatedObject;
    if (pkObject == pkOld)
    {
        return;
    }
    AssociatedObjectChanges(pkObject);
    m_pkAssociatedObject = pkObject;

    if (pkObject != nullptr && pkObject->GetBehaviour() != this)
    {
        pkObject->SetBehaviour(this);
    }
    // The new object is already stored, so losing the composite here does not meet the delete
    // condition.
    if (m_pkAssociatedObject != nullptr && m_pkParentBehaviour != nullptr)
    {
        // Attached to an object or to a composite behaviour, never both.
        NUpperLayer::RemoveBehaviour(m_pkParentBehaviour, this);
    }
    if (pkOld != nullptr && pkOld->GetBehaviour() == this)
    {
        pkOld->SetBehaviour(nullptr);
    }
    if (m_pkAssociatedObject == nullptr && m_pkParentBehaviour == nullptr)
    {
        delete this;
    }
}

void CGUIBehaviourDecorator::SetParentBehaviour(CGUICompositeBehaviour* pkParent)
{
    CGUICompositeBehaviour* pkOldParent = m_pkParentBehaviour;
    if (pkParent == pkOldParent)
    {
        return;
    }
    m_pkParentBehaviour = pkParent;
    if (pkParent != nullptr)
    {
        NUpperLayer::AddBehaviour(pkParent, this);
    }
    if (pkOldParent != nullptr)
    {
        NUpperLayer::RemoveBehaviour(pkOldParent, this);
    }
    // The parent is set by now, so SetObject(nullptr) drops the object without deleting this.
    if (m_pkParentBehaviour != nullptr)
    {
        SetObject(nullptr);
    }
    else if (m_pkAssociatedObject == nullptr)
    {
        delete this;
    }
}

CGUIObject* CGUIBehaviourDecorator::GetAssociatedObject() const
{
    // A member of composite A, itself inside composite B, answers with B's object, or null if B
    // has none.
    const CGUIBehaviourDecorator* pkOuter = this;
    while (pkOuter->m_pkParentBehaviour != nullptr)
    {
        pkOuter = NUpperLayer::AsDecorator(pkOuter->m_pkParentBehaviour);
    }
    return pkOuter->m_pkAssociatedObject;
}
