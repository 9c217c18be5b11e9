/*
 * Declares a container that places its children around a ring and turns that ring by angle. The
 * inline setters for radius, perspective factor, flow mode, entry count and orientation store
 * their value and run ArrangeChildren at once. The turn is held as a current and a target angle,
 * and setting the current angle does not arrange anything by itself. The geometry a child had when
 * it was added is kept in separate records, apart from the one the ring gives it.
 */
#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CGUIRect.h"

#include <vector>

// Children on a tilted ring, scaled for perspective and drawn back to front; the
// front child is the selected one.
class CGUICarousel : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -42;
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;
    static constexpr unsigned int COAST_INTERVAL = 20;
    static constexpr unsigned int TURN_INTERVAL = 40;

    // A child's set geometry when it was added.
    struct sSizeStorage
    {
        // A plain pointer that does not follow the child's lifetime, so the record is of use just
        // as long as that child exists.
        CGUIObject* m_pkChild;
        CGUIRect m_kRect;
    };
    // A child and its depth key during one arrangement.
    struct ZOrderEntry
    {
        CGUIObject* m_pkChild;
        float m_fKey;
    };

    // Swaps the directions of the arrow keys.
    static bool ms_bInvertInput;

    CGUICarousel();
    CGUICarousel(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
                 float const& fHeight, ObjectHandle_t const& eID);
    ~CGUICarousel() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDrag(float const& fDX, float const& fDY, float const& fX, float const& fY) override;
    bool DoDragEnd(float const& fX, float const& fY) override;
    bool Decrease() override;
    bool Increase() override;
    bool DoKeyDown(GUIKeyIdentifier_t const& eKey, unsigned int const& uiModifiers) override;
    void SetWidth(float const& fWidth) override;
    void SetHeight(float const& fHeight) override;
    bool IsHighlightable() const override { return false; }
    using CGUIObject::SetValue;
    // Declaring this overload would hide the other SetValue overloads of the base; the using
    // declaration above keeps them callable.
    bool SetValue(CGUIValue const& kValue) override;
    bool AddObject(CGUIObject* pkChild) override;
    void RemoveObject(CGUIObject* pkChild) override;
    void DoAnimate(float const& fFactor) override;

    // Virtual, so the inline setters below run a derived class's arrangement. It can run after a
    // single setter, while related values are still the old ones.
    virtual void ArrangeChildren();

    void SetTiltAngle(float fDegrees);
    float GetTiltAngle() const { return m_fTilt; }
    float GetDegreesPerChild() const;
    void SetSelectedObject(CGUIObject* pkChild);
    CGUIObject* GetSelectedObject() const;
    int GetSelectedIndex() const { return m_iSelectedIndex; }
    void RotateToObject(CGUIObject* pkChild);
    void JumpToObject(CGUIObject* pkChild);
    void EnforceFocusBehaviour();

    float GetCurrentAngle() const { return m_fCurrentAngle; }
    // Stores the angle without arranging the children, unlike SetRadius and its neighbours.
    void SetCurrentAngle(float fAngle) { m_fCurrentAngle = fAngle; }
    float GetTargetAngle() const { return m_fTargetAngle; }
    void SetRotateByCursorKeys(bool bRotate) { m_bRotateByCursorKeys = bRotate; }
    // Arranges at once, so setting radius, perspective factor and entry count in a row runs
    // ArrangeChildren three times.
    void SetRadius(float fRadius)
    {
        m_fRadius = fRadius;
        ArrangeChildren();
    }
    float GetRadius() const { return m_fRadius; }
    void SetPerspectiveFactor(float fFactor)
    {
        m_fPerspectiveFactor = fFactor;
        ArrangeChildren();
    }
    float GetPerspectiveFactor() const { return m_fPerspectiveFactor; }
    void SetFlowMode(bool bFlowMode)
    {
        m_bFlowMode = bFlowMode;
        ArrangeChildren();
    }
    void SetNumberOfEntries(int iEntries)
    {
        m_iNumberOfEntries = iEntries;
        ArrangeChildren();
    }
    int GetNumberOfEntries() const { return m_iNumberOfEntries; }
    void SetVertical(bool bVertical)
    {
        m_bVertical = bVertical;
        ArrangeChildren();
    }
    bool GetVertical() const { return m_bVertical; }
    float GetDragSpeed() const { return m_fDragSpeed; }
    bool IsReleasing() const { return m_bReleasing; }

    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override;

private:
    void Init();
    int IndexOf(const CGUIObject* pkChild) const;
    const sSizeStorage* FindStorage(const CGUIObject* pkChild) const;
    void RestoreStoredSizes();
    void SelectFrontChild();
    void Select(int iIndex);
    void ReadAttributes(unsigned int uiVersion);
    void WriteAttributes();

    std::vector<sSizeStorage> m_kSizeStorage;
    float m_fCurrentAngle;
    // Has a public getter but no plain setter, so outside code cannot write it directly as it can
    // m_fCurrentAngle.
    float m_fTargetAngle;
    float m_fTilt;
    // GetSelectedIndex returns this as stored, without looking at the children again.
    int m_iSelectedIndex;
    bool m_bRotateByCursorKeys;
    float m_fRadius;
    bool m_bDragging;
    float m_fPerspectiveFactor;
    bool m_bFlowMode;
    int m_iNumberOfEntries;
    bool m_bReleasing;
    float m_fDragSpeed;
    bool m_bVertical;
};
