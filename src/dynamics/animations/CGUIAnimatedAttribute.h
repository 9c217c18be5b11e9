/*
 * Holds the values of one eased quantity, which animation classes build, keep in a list and read
 * back at each step. The start and target are absolute values. CGUIAnimation::EasedValue turns
 * them into the start and the change that the easing curve takes.
 */
#pragma once

#include "dynamics/animations/CGUIEasing.h"

// One animated quantity: which attribute, along which curve, from where to where.
// Which attribute an entry drives is up to each animation class.
class CGUIAnimatedAttribute
{
public:
    enum AnimatedAttribute_t : int
    {
        // CGUIAnimationAttribute streams these values as plain integers and reads them back within
        // the range NONE to ALPHA, -1 to 4, so renumbering them changes the meaning of stored
        // files.
        ANIMATED_ATTRIBUTE_NONE = -1,
        ANIMATED_ATTRIBUTE_X = 0,
        ANIMATED_ATTRIBUTE_Y = 1,
        ANIMATED_ATTRIBUTE_WIDTH = 2,
        ANIMATED_ATTRIBUTE_HEIGHT = 3,
        ANIMATED_ATTRIBUTE_ALPHA = 4
    };

    CGUIAnimatedAttribute()
        : m_eAttributeType(ANIMATED_ATTRIBUTE_NONE), m_eEasingType(CGUIEasing::EASING_NONE),
          m_fStartValue(0.0f), m_fTargetValue(0.0f)
    {
    }
    CGUIAnimatedAttribute(const AnimatedAttribute_t& eAttributeType,
                          const CGUIEasing::EasingType_t& eEasingType, const float& fStartValue,
                          const float& fTargetValue)
        : m_eAttributeType(eAttributeType), m_eEasingType(eEasingType), m_fStartValue(fStartValue),
          m_fTargetValue(fTargetValue)
    {
    }

    AnimatedAttribute_t GetAttributeType() const { return m_eAttributeType; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    void SetEasingType(const CGUIEasing::EasingType_t& eEasingType) { m_eEasingType = eEasingType; }
    float GetStartValue() const { return m_fStartValue; }
    void SetStartValue(const float& fStartValue) { m_fStartValue = fStartValue; }
    float GetTargetValue() const { return m_fTargetValue; }
    void SetTargetValue(const float& fTargetValue) { m_fTargetValue = fTargetValue; }

private:
    // Has no setter: an entry gets another attribute only by being assigned or replaced as a
    // whole.
    AnimatedAttribute_t m_eAttributeType;
    CGUIEasing::EasingType_t m_eEasingType;
    float m_fStartValue;
    float m_fTargetValue;
};
