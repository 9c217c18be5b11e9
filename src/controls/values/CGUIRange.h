#pragma once

#include "core/CGUIStreamableObject.h"

// The integer value model of the value controls: bounds, a step grid counted from
// the minimum, the value, its level within the span and the end it counts from.
// Every setter leaves the value within minimum..maximum.
class CGUIRange : public CGUIStreamableObject
{
public:
    enum Base_t : int
    {
        BASE_MIN = 0,
        BASE_MAX = 1
    };

    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIRange();

    int GetValue() const { return m_iValue; }
    int GetMinValue() const { return m_iMinValue; }
    int GetMaxValue() const { return m_iMaxValue; }
    unsigned int GetStepSize() const { return m_uiStepSize; }
    float GetLevel() const { return m_fLevel; }
    Base_t GetBase() const { return m_eBase; }
    bool IsExtremeLevelsAreAlwaysValid() const { return m_bExtremeLevelsAreAlwaysValid; }
    void SetExtremeLevelsAreAlwaysValid(bool bValid) { m_bExtremeLevelsAreAlwaysValid = bValid; }

    // Mirrors the value, without rounding it again.
    void SetBase(Base_t eBase);
    // Bounds given in reverse order are swapped; the value is clamped, not rounded.
    void SetRange(int iMinimum, int iMaximum);
    void SetValue(int iValue);
    // Whole percent of the span, measured from the end the base names.
    void SetLevel(float fLevel);
    void SetLevelPercentage(unsigned int uiPercent);
    // False, and no change, when one step would leave the range.
    bool Increase();
    bool Decrease();
    void SetStepSize(unsigned int uiStep);
    void SetStepSizeLevel(float fLevel);
    void SetStepSizeLevelPercentage(unsigned int uiPercent);
    void RoundToNextStep(int& riValue) const;
    // Where a click, key or wheel notch aimed at the target lands: clamped and on the grid,
    // and at least one step from the value in the target's direction where that step fits.
    int StepTowards(long long llTarget) const;
    void CalcLevel();

    // Copies everything but the stream name.
    void CopyValues(const CGUIRange& kSource);

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    // Clamps a wide intermediate result into the bounds.
    long long Clamp(long long llValue) const;

private:
    float m_fLevel;
    int m_iValue;
    unsigned int m_uiStepSize;
    int m_iMaxValue;
    int m_iMinValue;
    Base_t m_eBase;
    bool m_bExtremeLevelsAreAlwaysValid;
};
