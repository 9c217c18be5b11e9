#pragma once

#include "controls/values/CGUIRange.h"
#include "core/CGUIObject.h"

// Base of every value control: owns the range and announces its changes (hook,
// data-pool observers, invalidation), steps it from the keyboard and animates it
// towards a target on the timer. It has no class ID of its own.
class CGUIAbstractBar : public CGUIObject
{
public:
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIAbstractBar();
    CGUIAbstractBar(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const ObjectHandle_t& eID);
    CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIAbstractBar(const CGUIAbstractBar& kOther);
    CGUIAbstractBar& operator=(const CGUIAbstractBar& kOther);
    ~CGUIAbstractBar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    // Both return false, so that the key goes on to the parents.
    bool Decrease() override;
    bool Increase() override;
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    void DoAnimate(const float& fFactor) override;

    // True when the subclass invalidated what it needs itself.
    virtual bool OnValueChange() { return false; }

    CGUIRange& GetRange() { return m_kRange; }
    const CGUIRange& GetRange() const { return m_kRange; }
    void CheckForValueChange();
    void AnimateToValue(int iValue);

    unsigned int GetAnimationSpeed() const { return m_uiAnimationSpeed; }
    void SetAnimationSpeed(unsigned int uiSpeed) { m_uiAnimationSpeed = uiSpeed; }
    unsigned int GetAnimationInterval() const { return m_uiAnimationInterval; }
    void SetAnimationInterval(unsigned int uiInterval) { m_uiAnimationInterval = uiInterval; }
    int GetAnimationTarget() const { return m_iAnimationTarget; }

    void Init();
    void CopyAttributes(const CGUIAbstractBar& kSource);

protected:
    CGUIRange m_kRange{};
    int m_iLastValue{};
    unsigned int m_uiAnimationSpeed{};
    unsigned int m_uiAnimationInterval{};
    int m_iAnimationTarget{};
};
