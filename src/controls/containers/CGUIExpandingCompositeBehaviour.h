#pragma once

#include "core/CGUIBehaviourDecorator.h"

// Attached to the headline button of an expanding composite: a click toggles the
// composite instead of the button.
class CGUIExpandingCompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUIExpandingCompositeBehaviour();
    ~CGUIExpandingCompositeBehaviour() override;

    // Always true, so the check box never toggles itself.
    bool DoClick(const float& fX, const float& fY) override;
};
