#pragma once

// A dialog file with one number put out of its range, at each place its tag stands: the
// dialog is refused in one line that names the value, the range and the place.

#include "support/FactoryTestSupport.h"
#include "support/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace refusednumbers
{
struct Case_t
{
    const char* pcTag;
    const char* pcValue;
    std::string kLine;
    // Each place reads the tag in its own class; a float is read by one rule for all.
    bool bEachPlace;
};

inline void CheckEachPlace(const std::string& kFile, const std::vector<Case_t>& kCases)
{
    // What loading the whole file says (pictures the test registers nowhere): a damaged file adds one line.
    std::vector<std::string> kUsual;
    {
        streamtest::CLogCapture kLog;
        EXPECT_NE(facttest::LoadDialog(kFile, false), nullptr);
        kUsual = kLog.m_kLines;
    }
    for (const Case_t& rkCase : kCases)
    {
        const std::string kOpen = std::string("<") + rkCase.pcTag + ">";
        size_t uiPlaces = 0;
        for (size_t uiAt = kFile.find(kOpen); uiAt != std::string::npos; uiAt = kFile.find(kOpen, uiAt + 1))
        {
            const size_t uiValue = uiAt + kOpen.size();
            // A float of the same name (a shape's Rotation) is no choice.
            const bool bFloatPlace =
                kFile.substr(uiValue, kFile.find('<', uiValue) - uiValue).find('.') != std::string::npos;
            if (bFloatPlace != (rkCase.kLine.find("ReadFloat") != std::string::npos))
            {
                continue;
            }
            ++uiPlaces;
            std::string kDamaged = kFile;
            kDamaged.replace(uiValue, kDamaged.find('<', uiValue) - uiValue, rkCase.pcValue);
            const std::string kPlace =
                "line " + std::to_string(std::count(kFile.begin(), kFile.begin() + uiAt, '\n') + 1) + ")";
            SCOPED_TRACE(kOpen + rkCase.pcValue + " at " + kPlace);
            streamtest::CLogCapture kLog;
            EXPECT_EQ(facttest::LoadDialog(kDamaged, false), nullptr);
            std::vector<std::string> kErrors;
            for (const std::string& rkLine : kLog.m_kLines)
            {
                if (rkLine.rfind("ERROR", 0) == 0 &&
                    std::find(kUsual.begin(), kUsual.end(), rkLine) == kUsual.end())
                {
                    kErrors.push_back(rkLine);
                }
            }
            ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
            EXPECT_NE(kErrors[0].find(rkCase.kLine), std::string::npos) << kErrors[0];
            EXPECT_NE(kErrors[0].find(kPlace), std::string::npos) << kErrors[0];
            if (!rkCase.bEachPlace)
            {
                break;
            }
        }
        EXPECT_GT(uiPlaces, 0u) << kOpen << " stands nowhere in the dialog";
    }
}

} // namespace refusednumbers
