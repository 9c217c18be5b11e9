/*
 * Declares a scroll view that takes presses, drags and releases through the DoButtonDown, DoDrag
 * and DoDragEnd overrides and moves its content in DoAnimate, stepping an easing object kept
 * between calls. Velocities, directions, the time of the last move and the object a glide heads
 * for are shared state that links one input or animation call to the next. The setters for float
 * settings replace NaN and infinity by 0, so a bad value cannot spread from them into the motion
 * arithmetic.
 */
#pragma once

#include "controls/containers/CGUIScrollView.h"
#include "core/CSafeGUIObjectPtr.h"
#include "dynamics/animations/CGUIEasing.h"

#include <cmath>

// A scroll view scrolled by dragging its content. A quick release glides on, slowed
// by an easing curve and reflected at the ends of the range; with a target line the
// child closest to it is glided onto the line and focused.
class CGUITouchScrollView : public CGUIScrollView
{
public:
    static constexpr int CONTROL_CLASS_ID = -48;
    static constexpr unsigned int CLASS_VERSION = 5;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 3;

    CGUITouchScrollView();
    CGUITouchScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                        const float& fHeight, const ObjectHandle_t& eID);
    ~CGUITouchScrollView() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void ScrollToFocussedObject() override;
    void ScrollToObject(CGUIObject* pkObject) override;
    void DoAnimate(const float& fFactor) override;
    void StopScrollingAnimation() override;
    virtual void ScrollToObjectAnimated(CGUIObject* pkObject);

    bool HasTargetPosition() const;
    bool HasTargetPositionInScrollDirection() const;
    bool HasTargetPositionInDragDirection() const;
    float GetAbsDestinationPosX() const;
    float GetAbsDestinationPosY() const;
    float CalcDistanceToObject(const CGUIObject* pkObject, const float& fX, const float& fY) const;
    CGUIObject* FindClosestObjectToPosition(const CGUICompositeObject* pkRoot, const float& fX,
                                            const float& fY) const;
    CGUIObject* GetValidScrollTarget(CGUIObject* pkObject);
    int GetElementIndexOfActiveObject() const;

    // Returns a raw pointer without the tracking that CSafeGUIObjectPtr gives the member. Fetch it
    // again when it is needed instead of keeping it across calls in which the object may die.
    CGUIObject* GetActiveObject() const { return m_pkActiveObject.Get(); }
    float GetVelocityX() const { return m_fVelocityX; }
    float GetVelocityY() const { return m_fVelocityY; }
    bool IsDragging() const { return m_bDragging; }
    unsigned int GetAnimationDirection() const { return m_uiAnimationDirection; }

    // Not finite: no bounce.
    void SetBounceBackFactor(float fFactor) { m_fBounceBackFactor = std::isfinite(fFactor) ? fFactor : 0.0f; }
    float GetBounceBackFactor() const { return m_fBounceBackFactor; }
    // Not finite: no target line.
    void SetTargetPositionCenter(float fCenter)
    {
        // Zero is the stored form of "no target line", so passing 0 switches the line off just as
        // NaN does. Other finite values, such as 120 or -5, are kept unchanged.
        m_fTargetPositionCenter = std::isfinite(fCenter) ? fCenter : 0.0f;
    }
    float GetTargetPositionCenter() const { return m_fTargetPositionCenter; }
    void SetTargetDirection(unsigned int uiDirection) { m_uiTargetDirection = uiDirection; }
    unsigned int GetTargetDirection() const { return m_uiTargetDirection; }
    void SetOnlyScrollToDirectChildren(bool bOnly) { m_bOnlyScrollToDirectChildren = bOnly; }
    bool GetOnlyScrollToDirectChildren() const { return m_bOnlyScrollToDirectChildren; }
    void SetKineticScrollingVertical(bool bKinetic) { m_bKineticScrollingVertical = bKinetic; }
    bool GetKineticScrollingVertical() const { return m_bKineticScrollingVertical; }
    void SetKineticScrollingHorizontal(bool bKinetic) { m_bKineticScrollingHorizontal = bKinetic; }
    bool GetKineticScrollingHorizontal() const { return m_bKineticScrollingHorizontal; }
    void SetEasingType(CGUIEasing::EasingType_t eType) { m_eEasingType = eType; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    void SetEasingDuration(float fDuration)
    {
        // A NaN or infinite duration becomes 0, so it cannot enter the easing arithmetic. Finite
        // durations are kept as given.
        m_fEasingDuration = std::isfinite(fDuration) ? fDuration : 0.0f;
    }
    float GetEasingDuration() const { return m_fEasingDuration; }

private:
    void SetTouchDefaults();
    void ReadOwnAttributes();
    // Moves a usable bar by the truncated velocity; stops a seeking motion whose bar
    // did not move.
    void MoveBy(CGUIScrollBar* pkBar, float fVelocity);

    CSafeGUIObjectPtr m_pkActiveObject;
    unsigned int m_uiLastMoveTime;
    // Kept as floats although a bar moves by whole steps: MoveBy truncates, so 3.8 moves the bar
    // by 3 and 0.6 does not move it. A seeking motion therefore ends once its velocity falls below
    // 1 in size.
    float m_fVelocityX;
    float m_fVelocityY;
    // 0 means that a glide does not bounce at the ends of the range.
    float m_fBounceBackFactor;
    // 0 means that there is no target line; the setter also maps values that are not finite to it.
    float m_fTargetPositionCenter;
    unsigned int m_uiTargetDirection;
    bool m_bOnlyScrollToDirectChildren;
    bool m_bKineticScrollingVertical;
    bool m_bKineticScrollingHorizontal;
    unsigned int m_uiAnimationDirection;
    unsigned int m_uiDragDirection;
    unsigned int m_uiDragTime;
    float m_fStartVelocityX;
    float m_fStartVelocityY;
    CGUIEasing::EasingType_t m_eEasingType;
    float m_fEasingDuration;
    bool m_bDragging;
    // A glide towards the active object runs; it ends when that object dies.
    bool m_bSeeking;
    CGUIEasing m_kEasing;
};
