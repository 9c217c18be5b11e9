#include "core/CGUIAnimatable.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"

CGUIAnimatable::~CGUIAnimatable()
{
    // Without a timer there is no callback; asking the getter would make one.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer())
    {
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIAnimatable::DoAnimate(const float&) {}

void CGUIAnimatable::StartAnimation() {}

void CGUIAnimatable::StopAnimation() {}

bool CGUIAnimatable::IsAnimating() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasTimer() && rkRegistry.GetTimer().IsAnimating(this);
}
