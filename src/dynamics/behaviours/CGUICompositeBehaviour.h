#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "dynamics/behaviours/CGUIDeleteNotification.h"
#include "zt/Zt_TListDoubleLinked.h"

// A behaviour made of member behaviours, so that one object can carry several. It
// owns its members: a member that leaves it and has no object of its own deletes
// itself. Events go to the members in order until one consumes them; the
// object-life notifications and scaling are not passed on.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator, private CGUIDeleteNotification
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
    // The members become clones of the other's; the object binding stays.
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour& kOther);

    CGUIBehaviourDecorator* Clone() const override;
    bool IsCompositeBehaviour() const override { return true; }

    unsigned int GetNOFBehaviours() const { return m_kBehaviours.GetQuantity(); }
    CGUIBehaviourDecorator* GetBehaviour(unsigned int uiIndex) const;

    bool DoClick(const float& fX, const float& fY) override;
    bool DoLongClick(const float& fX, const float& fY) override;
    bool DoDoubleClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoButtonUp(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    bool DoMouseEnter(const float& fX, const float& fY) override;
    bool DoMouseLeave(const float& fX, const float& fY) override;
    bool DoMouseMove(const float& fX, const float& fY) override;
    bool FocusPrevious(CGUIObject* pkRequester, const bool& bDescend) override;
    bool FocusNext(CGUIObject* pkRequester, const bool& bDescend) override;
    void GetFocus() override;
    void LoseFocus() override;
    bool Decrease() override;
    bool Increase() override;
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                const unsigned int& uiModifiers) override;
    bool DoScroll(const float& fX, const float& fY, const float& fDelta, const bool& bAlternate) override;
    bool DoUserEvent(CGUIEvent* pkEvent) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&) = delete;

    // Offers a handler call to the members in order. A member may destroy this
    // composite: the walk then returns that member's result without touching it.
    template <class Call_t> bool Forward(const Call_t& kCall, bool bStopWhenHandled);

    Zt_TListDoubleLinked<CGUIBehaviourDecorator*> m_kBehaviours;
};
