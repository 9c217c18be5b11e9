// A size that no control can draw, written negative in a saved file, is kept and named in one line
// at its value's line, naming the object and what is drawn instead; a size of 0 or more is read
// without a word.

#include "EveryControlDialog.h"
#include "containers/ContainerTestSupport.h"
#include "support/FactoryTestSupport.h"
#include "support/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
// Every size of the controls read as a float whose negative value draws wrong: the first one after
// the text before it (empty: the first in the file).
struct Size_t
{
    const char* pcAfter;
    const char* pcTag;
};
const Size_t gs_akSizes[] = {
    {"", "Radius"},
    {"", "EntryWidth"},
    {"", "EntryHeight"},
    {"", "IndicatorWidth"},
    {"", "IndicatorHeight"},
    {"", "ButtonWidth"},
    {"", "ButtonHeight"},
    {"", "MaxButtonWidth"},
    {"", "MaxButtonHeight"},
    {"", "SplitterSize"},
    {"", "FrameBorderWidth"},
    {"", "FrameMarginX"},
    {"", "FrameMarginY"},
    {"", "BorderSpace"},
    {"", "TextWidth"},
    {"", "TextHeight"},
    {"", "CursorWidth"},
    {"", "RingWidth"},
    {"", "AxisLineWidth"},
    {"", "DrawLineWidth"},
    {"", "PointSize"},
    {"", "LengthOfScaling"},
    {"", "HourNeedleLength"},
    {"", "HourNeedleWidth"},
    {"", "MinuteNeedleLength"},
    {"", "MinuteNeedleWidth"},
    {"", "SecondNeedleLength"},
    {"", "SecondNeedleWidth"},
    {"", "DayWidth"},
    {"", "DayHeight"},
    {"", "HeadlineHeight"},
    {"", "HelperLineWidth"},
    {"", "LineWidth"},
    {"", "SegmentWidth"},
    {"", "SegmentHeight"},
    {"", "BarWidth"},
    {"", "BarHeight"},
    {"", "KnobRadius"},
    {"", "LineLength"},
    {"", "CircleRadius"},
    {"", "NeedleLength"},
    {"", "NeedleWidth"},
    // A button's image placed by hand, a check box's icon.
    {"<ManualLayout>", "Width"},
    {"<ManualLayout>", "Height"},
    {"<CheckBoxLayout>", "Width"},
    {"<CheckBoxLayout>", "Height"},
};

size_t LineOf(const std::string& kText, size_t uiAt)
{
    return static_cast<size_t>(std::count(kText.begin(), kText.begin() + static_cast<long>(uiAt), '\n')) + 1;
}

class NegativeSizes : public containertest::RootedContainerTest
{
};
} // namespace

TEST_F(NegativeSizes, EachIsNamedInOneLineAtItsValueAndKept)
{
    std::set<std::string> kFound;
    for (const int iID : everycontrol::RangeIDs())
    {
        std::unique_ptr<CGUICompositeObject> pkDialog = everycontrol::Dialog({iID});
        if (pkDialog->GetChild(0) == nullptr)
        {
            continue;
        }
        const std::string kFile = facttest::WriteDialogXML(*pkDialog);
        for (const Size_t& rkSize : gs_akSizes)
        {
            const char* pcTag = rkSize.pcTag;
            const std::string kOpen = std::string("<") + pcTag + ">";
            const size_t uiAfter = kFile.find(rkSize.pcAfter);
            // Its first place that is the control's own: the parts a control makes itself carry no
            // ID, and theirs are not named.
            for (size_t uiValue = uiAfter == std::string::npos ? uiAfter : kFile.find(kOpen, uiAfter);
                 uiValue != std::string::npos; uiValue = kFile.find(kOpen, uiValue + 1))
            {
                const size_t uiStart = uiValue + kOpen.size();
                std::string kChanged = kFile;
                kChanged.replace(uiStart, kChanged.find('<', uiStart) - uiStart, "-7.5");
                SCOPED_TRACE(std::string("control ID ") + std::to_string(iID) + ", " + pcTag + " at line " +
                             std::to_string(LineOf(kChanged, uiValue)));
                streamtest::CLogCapture kLog;
                const std::unique_ptr<CGUIObject> pkLoaded = facttest::LoadDialog(kChanged, false);
                EXPECT_NE(nullptr, pkLoaded.get());
                const std::vector<std::string> kErrors = kLog.With("ERROR: ");
                if (kErrors.empty())
                {
                    EXPECT_EQ(0, kFile.compare(kFile.rfind("<ObjectID>", uiValue), 12, "<ObjectID>0<"))
                        << "no line for a size of the control itself";
                    continue;
                }
                kFound.insert(std::string(rkSize.pcAfter) + pcTag);
                ASSERT_EQ(1u, kErrors.size()) << ::testing::PrintToString(kLog.m_kLines);
                EXPECT_NE(std::string::npos, kErrors[0].find("::Read")) << kErrors[0];
                EXPECT_NE(std::string::npos, kErrors[0].find(" Object ID 100 (control ID ")) << kErrors[0];
                EXPECT_NE(std::string::npos,
                          kErrors[0].find(std::string(") has the negative ") + pcTag + " -7.5: "))
                    << kErrors[0];
                EXPECT_NE(std::string::npos,
                          kErrors[0].find("line " + std::to_string(LineOf(kChanged, uiValue)) + ")"))
                    << kErrors[0];
                break;
            }
        }
        // The control as saved names no size (a fragment container without its fragment says so).
        streamtest::CLogCapture kLog;
        facttest::LoadDialog(kFile, false);
        for (const std::string& rkLine : kLog.m_kLines)
        {
            EXPECT_EQ(std::string::npos, rkLine.find("negative")) << iID << rkLine;
        }
    }
    for (const Size_t& rkSize : gs_akSizes)
    {
        EXPECT_EQ(1u, kFound.count(std::string(rkSize.pcAfter) + rkSize.pcTag))
            << rkSize.pcAfter << rkSize.pcTag << " is in no control's file";
    }
}
