#pragma once

#include "dynamics/animations/CGUIAnimation.h"

// Eases any of x, y, width, height and alpha of an object: five slots in that
// order, each with its own entry and an enabled flag.
class CGUIAnimationStdGUIObject : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = -5;
    static constexpr unsigned int cuiNOFSlots = 5;
    // The slot names in the stream.
    static const Zt_String XMLTAG_ATTRIBUTES[cuiNOFSlots];

    CGUIAnimationStdGUIObject();
    // Start and target both take the object's current values.
    CGUIAnimationStdGUIObject(CGUIObject* pkObject, const CGUIEasing::EasingType_t& eEasingX,
                              const CGUIEasing::EasingType_t& eEasingY,
                              const CGUIEasing::EasingType_t& eEasingWidth,
                              const CGUIEasing::EasingType_t& eEasingHeight,
                              const CGUIEasing::EasingType_t& eEasingAlpha, const unsigned int& uiDuration,
                              const unsigned int& uiStepTime);
    CGUIAnimationStdGUIObject(CGUIObject* pkObject, const CGUIEasing::EasingType_t& eEasing,
                              const unsigned int& uiDuration, const unsigned int& uiStepTime);

    void SetStartValues(const CGUIObject* pkObject);
    void SetTargetValues(const CGUIObject* pkObject);

    // 0 without an object or for a slot above 4.
    float GetAnimatedObjectNthAttribute(const unsigned int& uiSlot) const;
    // Sets the slot's attribute and invalidates the object.
    void SetAnimatedObjectNthAttribute(const unsigned int& uiSlot, const float& fValue);

    // These throw the integer 0 for a slot above 4.
    CGUIEasing::EasingType_t GetEasingForNthAttribute(const unsigned int& uiSlot);
    void SetEasingForNthAttribute(const unsigned int& uiSlot, const CGUIEasing::EasingType_t& eEasing);
    float GetStartValueForNthAttribute(const unsigned int& uiSlot);
    void SetStartValueForNthAttribute(const unsigned int& uiSlot, const float& fValue);
    float GetTargetValueForNthAttribute(const unsigned int& uiSlot);
    void SetTargetValueForNthAttribute(const unsigned int& uiSlot, const float& fValue);
    void SetEnabledNthAttribute(const unsigned int& uiSlot, const bool& bEnabled);
    bool GetEnabledNthAttribute(const unsigned int& uiSlot) const;

    void ApplyAnimation(unsigned int uiElapsed) override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

protected:
    bool DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                         CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const override;

private:
    void InitSlots(const CGUIEasing::EasingType_t (&aeEasing)[cuiNOFSlots]);
    // The object's attribute of each slot, or nothing without an object.
    static float ObjectAttribute(const CGUIObject* pkObject, unsigned int uiSlot);

    CGUIAnimatedAttribute::AnimatedAttribute_t m_aeAttributeTypes[cuiNOFSlots];
    bool m_abEnabled[cuiNOFSlots];
};
