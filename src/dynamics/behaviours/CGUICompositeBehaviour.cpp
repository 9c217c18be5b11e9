#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include <new>

CGUICompositeBehaviour::CGUICompositeBehaviour()
{
    SetStreamName(Zt_String("GUICompositeBehaviour"));
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    RemoveAllBehaviours();
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, bool bAtFront)
{
    if (pkBehaviour == nullptr || m_kBehaviours.GetFind(pkBehaviour).GetNode() != nullptr)
    {
        return;
    }
    if (bAtFront)
    {
        m_kBehaviours.Add(pkBehaviour);
    }
    else
    {
        m_kBehaviours.AddAtEnd(pkBehaviour);
    }
    pkBehaviour->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour == nullptr || !m_kBehaviours.Remove(pkBehaviour))
    {
        return;
    }
    // A member that has moved on to another composite already keeps that one.
    if (pkBehaviour->GetParentBehaviour() == this)
    {
        pkBehaviour->SetParentBehaviour(nullptr);
    }
}

void CGUICompositeBehaviour::RemoveAllBehaviours()
{
    while (m_kBehaviours.GetQuantity() != 0)
    {
        RemoveBehaviour(*m_kBehaviours.GetBegin());
    }
}

void CGUICompositeBehaviour::CopyBehaviours(const CGUICompositeBehaviour& kOther)
{
    for (Zt_TIterator<CGUIBehaviourDecorator*> kIt = kOther.m_kBehaviours.GetBegin(); kIt.IsInsideList();
         ++kIt)
    {
        CGUIBehaviourDecorator* pkClone = (*kIt)->Clone();
        if (pkClone != nullptr)
        {
            AddBehaviour(pkClone, false);
        }
    }
}

CGUIBehaviourDecorator* CGUICompositeBehaviour::Clone() const
{
    CGUICompositeBehaviour* pkClone = new (std::nothrow) CGUICompositeBehaviour();
    if (pkClone != nullptr)
    {
        pkClone->CopyBehaviours(*this);
    }
    return pkClone;
}

CGUIBehaviourDecorator* CGUICompositeBehaviour::GetBehaviour(unsigned int uiIndex) const
{
    Zt_TIterator<CGUIBehaviourDecorator*> kIt = m_kBehaviours.GetAt(uiIndex);
    return kIt.IsInsideList() ? *kIt : nullptr;
}
