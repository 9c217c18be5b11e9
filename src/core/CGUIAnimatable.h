#pragma once

// Mix-in of everything that receives periodic timer callbacks. A destroyed
// animatable takes its callback with it, so the timer never calls a dead object.
class CGUIAnimatable
{
public:
    CGUIAnimatable() {}
    CGUIAnimatable(const CGUIAnimatable&) = default;
    CGUIAnimatable& operator=(const CGUIAnimatable&) = default;
    virtual ~CGUIAnimatable();

    // fFactor: intervals passed since the last call, 1.0 when on time, so that
    // a late call can catch up.
    virtual void DoAnimate(const float& fFactor);
    virtual void StartAnimation();
    virtual void StopAnimation();
    // Whether the timer holds a callback for this animatable.
    virtual bool IsAnimating() const;
};
