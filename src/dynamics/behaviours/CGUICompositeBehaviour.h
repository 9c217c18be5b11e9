#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "zt/Zt_TListDoubleLinked.h"

// A behaviour made of member behaviours, so that one object can carry several. It
// owns its members: a member that leaves it and has no object of its own deletes
// itself.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -4;

    CGUICompositeBehaviour();
    ~CGUICompositeBehaviour() override;

    // Null and members already held are ignored.
    void AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, bool bAtFront);
    // Members only; walks over the members stay valid.
    void RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    void RemoveAllBehaviours();
    void CopyBehaviours(const CGUICompositeBehaviour& kOther);

    CGUIBehaviourDecorator* Clone() const override;
    bool IsCompositeBehaviour() const override { return true; }

    unsigned int GetNOFBehaviours() const { return m_kBehaviours.GetQuantity(); }
    CGUIBehaviourDecorator* GetBehaviour(unsigned int uiIndex) const;

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&) = delete;
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour&) = delete;

    Zt_TListDoubleLinked<CGUIBehaviourDecorator*> m_kBehaviours;
};
