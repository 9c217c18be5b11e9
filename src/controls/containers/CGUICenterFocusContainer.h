/*
 * Declares a container that its own animation callback moves toward a resting place. What moves is
 * the container itself, while the focus centre is a point in its parent. A change of the centre
 * object or the focus centre restarts the animation; inertia, drag sensitivity and the
 * direct-children switch are just stored for later calls to read.
 */
#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CSafeGUIObjectPtr.h"

// Glides itself inside its parent until the centre of its focussed descendant
// rests on the focus centre; drags become four-way focus moves.
class CGUICenterFocusContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -30;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;
    static constexpr unsigned int ANIMATION_INTERVAL = 30;

    CGUICenterFocusContainer();
    CGUICenterFocusContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY,
                             float const& fWidth, float const& fHeight, float const& fCenterX,
                             float const& fCenterY, ObjectHandle_t const& eID);
    ~CGUICenterFocusContainer() override;

    // Called by both constructors. A later call resets the inertia, the drag sums and the flags
    // but keeps the centre object, the focus centre and the drag sensitivities.
    void Init();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDrag(float const& fDX, float const& fDY, float const& fX, float const& fY) override;
    bool DoDragEnd(float const& fX, float const& fY) override;
    void GetFocus() override;
    void DoAnimate(float const& fFactor) override;

    void SetCenterObject(CGUIObject* pkObject);
    CGUIObject* GetCenterObject() const { return m_kCenterObject.Get(); }
    // Moves at once by the whole remaining distance.
    void JumpToCenterObject();
    void SetFocusCenter(float fX, float fY);
    float GetFocusCenterRelX() const { return m_fFocusCenterX; }
    float GetFocusCenterRelY() const { return m_fFocusCenterY; }
    float GetFocusCenterCurrentAbsX() const;
    float GetFocusCenterCurrentAbsY() const;
    // Read by GetFocus; SetCenterObject accepts deeper descendants regardless.
    void SetCenterOnImmediateChildrenOnly(bool bOnlyChildren) { m_bCenterOnChildrenOnly = bOnlyChildren; }
    bool GetCenterOnImmediateChildrenOnly() const { return m_bCenterOnChildrenOnly; }
    void StartDrag(float fX, float fY);

    // Larger values glide more slowly. Zero or less stops the axis in DoAnimate, though
    // JumpToCenterObject still moves it.
    void SetInertia(float fX, float fY)
    {
        m_fInertiaX = fX;
        m_fInertiaY = fY;
    }
    float GetInertiaX() const { return m_fInertiaX; }
    float GetInertiaY() const { return m_fInertiaY; }
    // Takes the vertical value first, unlike SetInertia. A value is the drag distance per focus
    // move, so a larger one needs more dragging, and 0 switches the axis off.
    void SetDragSensitivity(unsigned int uiVertical, unsigned int uiHorizontal)
    {
        m_uiVerticalDragSensitivity = uiVertical;
        m_uiHorizontalDragSensitivity = uiHorizontal;
    }
    unsigned int GetVerticalDragSensitivity() const { return m_uiVerticalDragSensitivity; }
    unsigned int GetHorizontalDragSensitivity() const { return m_uiHorizontalDragSensitivity; }
    float GetDragSumX() const { return m_fDragSumX; }
    bool IsDragging() const { return m_bDragging; }

private:
    void RestartAnimation();
    // From the centre object's centre to the focus centre.
    void GetRemainingDistance(CGUIObject& rkCenter, float& rfDX, float& rfDY) const;
    void ReadAttributes();
    void WriteAttributes();

    // Can be null, so DoAnimate and JumpToCenterObject test it before use.
    CSafeGUIObjectPtr m_kCenterObject;
    bool m_bCenterOnChildrenOnly;
    float m_fInertiaX;
    float m_fInertiaY;
    float m_fFocusCenterX;
    float m_fFocusCenterY;
    float m_fDragSumX;
    float m_fDragSumY;
    unsigned int m_uiVerticalDragSensitivity;
    unsigned int m_uiHorizontalDragSensitivity;
    // The focus boundary as it was before the drag, to be put back by DoDragEnd.
    bool m_bSavedFocusTerminating;
    bool m_bDragging;
};
