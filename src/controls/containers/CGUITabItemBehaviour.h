#pragma once

#include "core/CGUIBehaviourDecorator.h"

class CGUICompositeObject;

// Attached to a tab button: a click makes its index the tab container's current tab
// (in any other composite it shows the child at its index and hides the others), and
// passes on so that the button still selects itself.
class CGUITabItemBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUITabItemBehaviour();
    explicit CGUITabItemBehaviour(const unsigned int& uiIndex);
    ~CGUITabItemBehaviour() override;

    bool DoClick(const float& fX, const float& fY) override;

    void SetContainer(CGUICompositeObject* pkContainer) { m_pkContainer = pkContainer; }
    CGUICompositeObject* GetContainer() const { return m_pkContainer; }
    unsigned int GetIndex() const { return m_uiIndex; }

private:
    CGUICompositeObject* m_pkContainer;
    unsigned int m_uiIndex;
};
