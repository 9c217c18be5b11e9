/*
 * Keeps an integer value, its bounds, its step and its level consistent with each other. Changes
 * to the value end in SetValue or in a direct clamp or mirror, followed by CalcLevel, so the
 * stored level follows the integer value. Percentages, levels and steps are worked out in wider
 * types and saturated before they are narrowed, which lets the bounds span the full int range.
 * Levels set from outside pass through whole percents before they become a value.
 */
#include "controls/values/CGUIRange.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

#include <climits>
#include <cmath>

namespace
{
int ToInt(long long llValue)
{
    if (llValue > INT_MAX)
    {
        return INT_MAX;
    }
    if (llValue < INT_MIN)
    {
        return INT_MIN;
    }
    return static_cast<int>(llValue);
}

// Truncation toward zero with the result kept inside the integer range.
long long TruncateWide(double dValue)
{
    // The limit lies just below 2 to the power of 63, about 9.223e18. Casting a double beyond the
    // range of long long is undefined, so the check comes before the cast.
    if (dValue >= 9.2e18)
    {
        return LLONG_MAX;
    }
    if (dValue <= -9.2e18)
    {
        return LLONG_MIN;
    }
    return static_cast<long long>(dValue);
}

unsigned int ToUnsigned(float fValue)
{
    // Written as a negated comparison so that NaN ends up here too, along with zero and negative
    // numbers.
    if (!(fValue > 0.0f))
    {
        return 0;
    }
    // This is 2 to the power of 32, which a float holds exactly, unlike UINT_MAX.
    if (fValue >= 4294967296.0f)
    {
        return UINT_MAX;
    }
    return static_cast<unsigned int>(fValue);
}
} // namespace

CGUIRange::CGUIRange()
    : m_fLevel(0.0f), m_iValue(0), m_uiStepSize(1), m_iMaxValue(1), m_iMinValue(0), m_eBase(BASE_MIN),
      m_bExtremeLevelsAreAlwaysValid(false)
{
}

// The result lies between two int bounds, so callers can cast it back to int without loss.
long long CGUIRange::Clamp(long long llValue) const
{
    if (llValue < m_iMinValue)
    {
        return m_iMinValue;
    }
    if (llValue > m_iMaxValue)
    {
        return m_iMaxValue;
    }
    return llValue;
}

void CGUIRange::CalcLevel()
{
    // The subtraction is done in 64 bits because INT_MIN to INT_MAX spans 4294967295, too much for
    // an int.
    const long long llSpan = static_cast<long long>(m_iMaxValue) - m_iMinValue;
    if (llSpan == 0)
    {
        m_fLevel = 0.0f;
        return;
    }
    m_fLevel =
        static_cast<float>(static_cast<long long>(m_iValue) - m_iMinValue) / static_cast<float>(llSpan);
}

void CGUIRange::SetBase(Base_t eBase)
{
    if (eBase == m_eBase)
    {
        return;
    }
    m_eBase = eBase;
    // Mirrors the value about the middle of the range: 30 in 0 to 100 becomes 70.
    m_iValue = ToInt(static_cast<long long>(m_iMinValue) + m_iMaxValue - m_iValue);
    CalcLevel();
}

void CGUIRange::SetRange(int iMinimum, int iMaximum)
{
    if (iMinimum > iMaximum)
    {
        const int iSwap = iMinimum;
        iMinimum = iMaximum;
        iMaximum = iSwap;
    }
    if (iMinimum == m_iMinValue && iMaximum == m_iMaxValue)
    {
        return;
    }
    m_iMinValue = iMinimum;
    m_iMaxValue = iMaximum;
    m_iValue = static_cast<int>(Clamp(m_iValue));
    CalcLevel();
}

void CGUIRange::RoundToNextStep(int& riValue) const
{
    if (m_uiStepSize <= 1)
    {
        return;
    }
    // With a range of 0 to 100 and a step of 30, the maximum would round down to 90; this flag
    // lets it stay at 100.
    if (m_bExtremeLevelsAreAlwaysValid && (riValue == m_iMaxValue || riValue == m_iMinValue))
    {
        return;
    }
    const long long llStep = m_uiStepSize;
    const long long llOffset = static_cast<long long>(riValue) - m_iMinValue;
    // Integer division drops the part of a step above the grid line. With a minimum of 10, a step
    // of 15 and a value of 47, the offset 37 holds two whole steps and the result is 40.
    riValue = ToInt(m_iMinValue + llStep * (llOffset / llStep));
}

int CGUIRange::StepTowards(long long llTarget) const
{
    int iNew = static_cast<int>(Clamp(llTarget));
    RoundToNextStep(iNew);
    // Rounding down undoes an upward move shorter than a step.
    if (llTarget > m_iValue && iNew <= m_iValue && m_uiStepSize > 1)
    {
        const long long llStep = m_uiStepSize;
        // The first grid line above the current value. At 40 with a step of 10 and a target of 43,
        // rounding gave 40 again, so the result becomes 50.
        const long long llNext =
            m_iMinValue + llStep * ((static_cast<long long>(m_iValue) - m_iMinValue) / llStep + 1);
        if (llNext <= m_iMaxValue)
        {
            iNew = static_cast<int>(llNext);
        }
        else if (m_bExtremeLevelsAreAlwaysValid)
        {
            // No whole step fits any more. In 0 to 95 with a step of 10, a target of 93 from 90
            // ends at 95 with the flag, and stays at 90 without it.
            iNew = m_iMaxValue;
        }
    }
    return iNew;
}

void CGUIRange::SetValue(int iValue)
{
    if (iValue == m_iValue)
    {
        return;
    }
    int iNew = static_cast<int>(Clamp(iValue));
    RoundToNextStep(iNew);
    m_iValue = iNew;
    CalcLevel();
}

void CGUIRange::SetLevelPercentage(unsigned int uiPercent)
{
    if (uiPercent > 100)
    {
        uiPercent = 100;
    }
    const float fSpan = static_cast<float>(static_cast<long long>(m_iMaxValue) - m_iMinValue);
    const float fX = (static_cast<float>(uiPercent) / 100.0f) * fSpan;
    // In a range of 0 to 200, 25 percent gives 50 counted from the minimum and 150 counted from
    // the maximum.
    const double dValue = m_eBase == BASE_MAX ? static_cast<double>(m_iMaxValue) - static_cast<double>(fX)
                                              : static_cast<double>(fX) + static_cast<double>(m_iMinValue);
    SetValue(ToInt(TruncateWide(dValue)));
}

void CGUIRange::SetLevel(float fLevel)
{
    // NaN would fail both comparisons below and reach the cast to unsigned, so the value is left
    // alone.
    if (std::isnan(fLevel))
    {
        return;
    }
    if (fLevel > 1.0f)
    {
        SetLevelPercentage(100);
    }
    else if (fLevel < 0.0f)
    {
        SetLevelPercentage(0);
    }
    else
    {
        // The fraction of a percent is dropped, so a level of 0.359 sets 35 percent.
        SetLevelPercentage(static_cast<unsigned int>(fLevel * 100.0f));
    }
}

bool CGUIRange::Increase()
{
    // The sum is signed and 64 bits wide, so neither the int value nor the unsigned step can wrap.
    // At 90 in 0 to 100 with a step of 30 it is 120, and the step is refused, not shortened.
    const long long llNew = static_cast<long long>(m_iValue) + m_uiStepSize;
    if (llNew > m_iMaxValue)
    {
        return false;
    }
    SetValue(static_cast<int>(llNew));
    return true;
}

bool CGUIRange::Decrease()
{
    const long long llNew = static_cast<long long>(m_iValue) - m_uiStepSize;
    if (llNew < m_iMinValue)
    {
        return false;
    }
    SetValue(static_cast<int>(llNew));
    return true;
}

void CGUIRange::SetStepSize(unsigned int uiStep)
{
    if (uiStep == m_uiStepSize)
    {
        return;
    }
    m_uiStepSize = uiStep;
    // The current value has to fit the new grid: 47 in 0 to 100 becomes 40 when the step changes
    // to 10. A step of 0 or 1 leaves it alone.
    int iValue = m_iValue;
    RoundToNextStep(iValue);
    SetValue(iValue);
}

void CGUIRange::SetStepSizeLevelPercentage(unsigned int uiPercent)
{
    if (uiPercent > 100)
    {
        uiPercent = 100;
    }
    const float fSpan = static_cast<float>(static_cast<long long>(m_iMaxValue) - m_iMinValue);
    // The fraction is dropped here too: 5 percent of a span of 200 gives a step of 10, but 1
    // percent of a span of 50 gives 0.
    SetStepSize(ToUnsigned((fSpan / 100.0f) * static_cast<float>(uiPercent)));
}

void CGUIRange::SetStepSizeLevel(float fLevel)
{
    if (std::isnan(fLevel))
    {
        return;
    }
    fLevel = fLevel < 0.0f ? 0.0f : (fLevel > 1.0f ? 1.0f : fLevel);
    const float fSpan = static_cast<float>(static_cast<long long>(m_iMaxValue) - m_iMinValue);
    SetStepSize(ToUnsigned(fSpan * fLevel));
}

void CGUIRange::CopyValues(const CGUIRange& kSource)
{
    m_fLevel = kSource.m_fLevel;
    m_iValue = kSource.m_iValue;
    m_uiStepSize = kSource.m_uiStepSize;
    m_iMaxValue = kSource.m_iMaxValue;
    m_iMinValue = kSource.m_iMinValue;
    m_eBase = kSource.m_eBase;
    m_bExtremeLevelsAreAlwaysValid = kSource.m_bExtremeLevelsAreAlwaysValid;
}

void CGUIRange::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The order matters. SetBase mirrors the current value, so it must come before the stored
    // value is set, and the flag, the bounds and the step must be in place before SetValue clamps
    // and rounds.
    SetBase(rkReader.ReadChoice("Base", BASE_MIN, BASE_MAX));
    m_bExtremeLevelsAreAlwaysValid = rkReader.ReadBool("ExtremeLevelsAreAlwaysValid");
    const int iMinimum = rkReader.ReadInt("MinValue");
    const int iMaximum = rkReader.ReadInt("MaxValue");
    SetRange(iMinimum, iMaximum);
    SetStepSize(rkReader.ReadIntAs<unsigned int>("StepSize"));
    SetValue(rkReader.ReadInt("Value"));
}

void CGUIRange::WriteToStream(bool /*bWriteClassID*/)
{
    WriteStreamingHeader(false, "", 0, CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(m_eBase), "Base");
    rkWriter.WriteBool(m_bExtremeLevelsAreAlwaysValid, "ExtremeLevelsAreAlwaysValid");
    rkWriter.WriteInt(m_iMinValue, "MinValue");
    rkWriter.WriteInt(m_iMaxValue, "MaxValue");
    rkWriter.WriteInt(static_cast<int>(m_uiStepSize), "StepSize");
    rkWriter.WriteInt(m_iValue, "Value");
}
