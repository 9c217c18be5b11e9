/*
 * Checks a chart control from its data model through drawing and interaction to its streams,
 * comparing recorded drawing calls, window rectangles and read-back settings with numbers worked
 * out by hand. The fixture gives a fixed-metric font and a chart of known area, so that a pixel
 * stands for a known number of positions and values. Data goes in through AddData or a data-pool
 * entry, a draw brings offsets and areas up to date, and clicks and drags act on that layout. A
 * drag needs a button press inside the chart area first.
 */
#include "support/ReferencePage.h"
#include "DisplayTestSupport.h"
#include "support/BinaryTestWriter.h"
#include "support/TraceRecorder.h"

#include "controls/display/CGUIChart.h"
#include "controls/CGUIStandardFactory.h"
#include "resources/CDataPoolEntry.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using displaytest::LineOf;
using displaytest::TextOf;
using valuetest::ValueControlTest;

// Recording wrappers with a fixed-metric font (8 x 12 per character) and a chart
// laid out so that its chart area is (20, 10) to (320, 190): 300 by 180 pixels.
class ChartTest : public ValueControlTest
{
protected:
    // The base set-up comes first because the font wrapper is built on the graphics wrapper that
    // it provides; TearDown removes the font wrapper before the base tears the rest down.
    void SetUp() override
    {
        ValueControlTest::SetUp();
        m_pkFnt = new RecordingFntWrap(*m_pkGfx);
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
        m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
        m_pkGfx->SetDrawingAlpha(255);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteFntWrap();
        ValueControlTest::TearDown();
    }

    // Ticks without labels keep the offsets at margin + scale length (20).
    static std::unique_ptr<CGUIChart> MakeChart(float fWidth = 330.0f, float fHeight = 210.0f)
    {
        std::unique_ptr<CGUIChart> pkChart(
            new CGUIChart(nullptr, 0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(1)));
        pkChart->SetRangeY(-50.0f, 150.0f);
        // Mode 2 draws an axis with ticks but no labels, mode 3 adds labels and mode 0 drops the
        // axis. The offsets are worked out before the area because the area is what they leave of
        // the chart: 330 less 20 on the left and 10 on the right is 300 px.
        pkChart->SetRepresentationXAxis(2);
        pkChart->SetRepresentationYAxis(2);
        pkChart->SetHelperLineRepresentation(0);
        pkChart->RecalculateChartOffsets();
        pkChart->RecalculateChartArea();
        return pkChart;
    }

    std::vector<std::string> Draw(CGUIChart& rkChart)
    {
        // Taking the journal once before the draw throws away calls recorded earlier, so the
        // result holds this draw's calls alone.
        m_pkGfx->TakeJournal();
        rkChart.DoDraw();
        return m_pkGfx->TakeJournal();
    }

    static bool Contains(const std::vector<std::string>& kCalls, const std::string& kCall)
    {
        for (const std::string& rkCall : kCalls)
        {
            if (rkCall == kCall)
            {
                return true;
            }
        }
        return false;
    }

    static void ExpectFocus(const CGUIChart& rkChart, float fX1, float fX2)
    {
        EXPECT_NEAR(rkChart.GetFocusArea().m_fX1, fX1, 1e-3f);
        EXPECT_NEAR(rkChart.GetFocusArea().m_fX2, fX2, 1e-3f);
    }

    static void Fill(CGUIChart& rkChart, unsigned int uiCount, float fValue)
    {
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            rkChart.AddData(fValue, 0);
        }
    }

    // A data-pool entry of the given columns and rows, value(c, r) = 10 r + c + 1.
    static std::unique_ptr<CDataPoolEntry> Entry(unsigned int uiColumns, unsigned int uiRows)
    {
        std::unique_ptr<CDataPoolEntry> pkEntry(new CDataPoolEntry());
        pkEntry->SetQuantity(uiColumns, uiRows, false);
        for (unsigned int r = 0; r < uiRows; ++r)
        {
            for (unsigned int c = 0; c < uiColumns; ++c)
            {
                pkEntry->Get(c, r) = CGUIValue(static_cast<float>(10 * r + c + 1));
            }
        }
        return pkEntry;
    }

    // The gallery's Data page chart: 250 by 170 with labels of digits 6 px wide and
    // 13 high like its small font, so the chart area is 202 by 127 pixels; 5 divisions
    // on each axis, x 0 to 10 and y 0 to 100, and two series of 20 values from 10 to 85,
    // so that the data area runs from -9.35 to 93.5 in y.
    std::unique_ptr<CGUIChart> GalleryChart()
    {
        // The metrics must be set before the first draw, because the label sizes decide the
        // offsets and so the 202 by 127 px area that the tests count on.
        m_pkFnt->m_fCharWidth = 6.0f;
        m_pkFnt->m_fHeight = 13.0f;
        std::unique_ptr<CGUIChart> pkChart(
            new CGUIChart(nullptr, 20.0f, 72.0f, 250.0f, 170.0f, ObjectHandle_t(601)));
        pkChart->SetScalingXAxis(5);
        pkChart->SetScalingYAxis(5);
        pkChart->SetRangeX(0, 10);
        pkChart->SetRangeY(0.0f, 100.0f);
        std::unique_ptr<CDataPoolEntry> pkEntry(new CDataPoolEntry());
        pkEntry->SetQuantity(20, 2, false);
        for (unsigned int c = 0; c < 20; ++c)
        {
            // Series 0 runs from 20 to 85: column 5 gives 65 modulo 66, so 85. The data area's top
            // is 85 times 1.1, 93.5, and its bottom a tenth of that below zero, -9.35.
            pkEntry->Get(c, 0) = CGUIValue(static_cast<float>(20 + (c * 13) % 66));
            pkEntry->Get(c, 1) = CGUIValue(static_cast<float>(10 + (c * 7) % 31));
        }
        pkChart->SetValue(*pkEntry);
        // Tests read the areas and drag without drawing first, so this draw must bring the
        // offsets, the chart area and the data area up to date.
        Draw(*pkChart);
        return pkChart;
    }

    RecordingFntWrap* m_pkFnt = nullptr;
};

std::vector<float> Values(const CGUIChart& rkChart, unsigned int uiSeries)
{
    std::vector<float> kValues;
    const CGUIChart::Series_t* pkSeries = rkChart.GetSeries(uiSeries);
    // A series that does not exist gives an empty list, as an empty series does, so a comparison
    // with an empty list does not tell the two apart.
    for (unsigned int j = 0; pkSeries != nullptr && j < pkSeries->GetQuantity(); ++j)
    {
        kValues.push_back((*pkSeries)[j].m_fValue);
    }
    return kValues;
}

// ---- data model

TEST_F(ChartTest, DataAreaFollowsTheValues)
{
    CGUIChart kChart;
    kChart.WipeAllData();
    kChart.UpdateDataArea();
    EXPECT_EQ(kChart.GetDataArea().m_fX1, 0.0f);
    EXPECT_EQ(kChart.GetDataArea().m_fX2, 0.0f);
    EXPECT_EQ(kChart.GetDataArea().m_fY1, 0.0f);
    EXPECT_EQ(kChart.GetDataArea().m_fY2, 0.0f);
    kChart.SetDataRepresentation(CGUIChart::REPRESENTATION_BARS);
    kChart.UpdateDataArea();
    // Bars take half a position more on each side than points and lines, so even without values
    // the area runs from -0.5 to 0.5.
    EXPECT_EQ(kChart.GetDataArea().m_fX1, -0.5f);
    EXPECT_EQ(kChart.GetDataArea().m_fX2, 0.5f);

    kChart.SetDataRepresentation(CGUIChart::REPRESENTATION_LINES_AND_POINTS);
    for (float fValue : {20.0f, 40.0f, 60.0f, 80.0f, 100.0f})
    {
        kChart.AddData(fValue, 0);
    }
    // AddData marks the data as changed and UpdateDataArea clears the mark; in between, the data
    // area is out of date.
    EXPECT_TRUE(kChart.IsDataChanged());
    kChart.UpdateDataArea();
    EXPECT_FALSE(kChart.IsDataChanged());
    EXPECT_EQ(kChart.GetDataArea().m_fX2, 5.0f);
    // The area reaches a tenth past the largest value, 110 for 100, and a tenth of that result,
    // 11, below the zero line. With negative values alone, as below, the zero line becomes the
    // upper end.
    EXPECT_NEAR(kChart.GetDataArea().m_fY1, -11.0f, 1e-4f);
    EXPECT_NEAR(kChart.GetDataArea().m_fY2, 110.0f, 1e-4f);

    kChart.WipeAllData();
    for (float fValue : {-50.0f, -10.0f})
    {
        kChart.AddData(fValue, 0);
    }
    kChart.UpdateDataArea();
    EXPECT_NEAR(kChart.GetDataArea().m_fY1, -55.0f, 1e-4f);
    EXPECT_EQ(kChart.GetDataArea().m_fY2, 0.0f);
}

TEST_F(ChartTest, StackedSeriesSumAndBase)
{
    CGUIChart kChart;
    kChart.SetDataRepresentation(CGUIChart::REPRESENTATION_STACKED_LINES_AND_POINTS);
    std::unique_ptr<CDataPoolEntry> pkEntry(new CDataPoolEntry());
    pkEntry->SetQuantity(2, 2, false);
    pkEntry->Get(0, 0) = CGUIValue(1.0f);
    pkEntry->Get(1, 0) = CGUIValue(2.0f);
    pkEntry->Get(0, 1) = CGUIValue(3.0f);
    pkEntry->Get(1, 1) = CGUIValue(4.0f);
    ASSERT_TRUE(kChart.SetValue(*pkEntry));
    kChart.UpdateDataArea();
    // Stacking counts the column sums, 1 + 3 = 4 and 2 + 4 = 6, so the top is 6 times 1.1. A
    // value's base is the sum of what lies under it at the same position: 1 and 2 for series 1, 0
    // for series 0.
    EXPECT_NEAR(kChart.GetDataArea().m_fY1, -0.66f, 1e-4f);
    EXPECT_NEAR(kChart.GetDataArea().m_fY2, 6.6f, 1e-4f);
    EXPECT_EQ((*kChart.GetSeries(1))[0].m_fStackedBase, 1.0f);
    EXPECT_EQ((*kChart.GetSeries(1))[1].m_fStackedBase, 2.0f);
    EXPECT_EQ((*kChart.GetSeries(0))[1].m_fStackedBase, 0.0f);
}

TEST_F(ChartTest, KeepLastElementsActsOnSeriesZeroOnly)
{
    CGUIChart kChart;
    for (float fValue : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f})
    {
        kChart.AddData(fValue, 0);
    }
    kChart.UpdateDataArea();
    kChart.KeepLastXElemenets(5);
    EXPECT_EQ(Values(kChart, 0), (std::vector<float>{1, 2, 3, 4, 5}));
    kChart.KeepLastXElemenets(3);
    EXPECT_EQ(Values(kChart, 0), (std::vector<float>{3, 4, 5}));
    for (unsigned int j = 0; j < 3; ++j)
    {
        // The remaining entries are numbered anew from 1, so value 3, once at position 3, now has
        // position 1.
        EXPECT_EQ((*kChart.GetSeries(0))[j].m_uiPosition, j + 1);
    }
    EXPECT_FALSE(kChart.IsDataChanged());
}

TEST_F(ChartTest, SeriesColourSlots)
{
    TraceRecorder kTrace;
    CGUIChart kChart;
    EXPECT_EQ(kChart.GetLineColor(0), 0xFF4B6113u);
    EXPECT_EQ(kChart.GetPointColor(0), 0xFF5D06E9u);
    EXPECT_EQ(kChart.GetBarColor(0), 0xFF4B6113u);
    // An index past the list gives 0, while a gap that a higher index opens is filled with opaque
    // black: setting slot 3 in a list of one makes slots 1 and 2 0xFF000000.
    EXPECT_EQ(kChart.GetLineColor(1), 0u);

    kChart.SetLineColor(3, 0xFF123456u);
    EXPECT_EQ(kChart.GetLineColor(1), 0xFF000000u);
    EXPECT_EQ(kChart.GetLineColor(2), 0xFF000000u);
    EXPECT_EQ(kChart.GetLineColor(3), 0xFF123456u);
    EXPECT_EQ(kChart.GetNOFLineColors(), 4u);
    kChart.SetLineColor(1, 0xFF00FF00u);
    EXPECT_EQ(kChart.GetLineColor(1), 0xFF00FF00u);
    EXPECT_EQ(kChart.GetNOFLineColors(), 4u);

    // A tenth series would land in the bar colours.
    const unsigned int uiLines = static_cast<unsigned int>(kTrace.m_kLines.size());
    // A refused index changes neither list nor count and leaves a trace line, which is why the
    // number of lines is taken beforehand.
    kChart.SetLineColor(10, 0xFFABCDEFu);
    EXPECT_EQ(kChart.GetBarColor(0), 0xFF4B6113u);
    EXPECT_EQ(kChart.GetNOFLineColors(), 4u);
    ASSERT_GT(kTrace.m_kLines.size(), uiLines);
    EXPECT_NE(kTrace.m_kLines.back().find("CGUIChart::SetLineColor"), std::string::npos);

    Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF0A0B0Cu);
    // A slot can hold a link to a global colour property. The link is resolved on reading, so
    // changing the property afterwards changes GetPointColor without another call on the chart.
    kChart.SetPointColor(2, GlobalProperty_t(-13));
    EXPECT_EQ(kChart.GetPointColor(1), 0xFF000000u);
    EXPECT_EQ(kChart.GetPointColor(2), 0xFF0A0B0Cu);
    Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF0D0E0Fu);
    EXPECT_EQ(kChart.GetPointColor(2), 0xFF0D0E0Fu);
}

TEST_F(ChartTest, RangesAndFocusWindow)
{
    CGUIChart kChart;
    EXPECT_EQ(kChart.GetFocusArea().m_fY1, -50.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fY2, 150.0f);
    // A minimum above the maximum is not refused; the two ends are put in order. From -50 to 150,
    // a minimum of 200 gives 150 to 200, and a maximum of 100 then gives 100 to 150.
    kChart.SetMinValueY(200.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fY1, 150.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fY2, 200.0f);
    kChart.SetMaxValueY(100.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fY1, 100.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fY2, 150.0f);

    kChart.SetRangeX(60, 10);
    kChart.SetRangeY(5.0f, -5.0f);
    int iMin = 0;
    int iMax = 0;
    kChart.GetRangeX(iMin, iMax);
    EXPECT_EQ(iMin, 10);
    EXPECT_EQ(iMax, 60);
    float fMin = 0.0f;
    float fMax = 0.0f;
    kChart.GetRangeY(fMin, fMax);
    EXPECT_EQ(fMin, -5.0f);
    EXPECT_EQ(fMax, 5.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fX1, 10.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fX2, 60.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fY1, -5.0f);
    EXPECT_EQ(kChart.GetFocusArea().m_fY2, 5.0f);

    CGUIChart kOther(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(3));
    EXPECT_EQ(kOther.GetFocusArea().m_fY1, 0.0f);
    EXPECT_EQ(kOther.GetFocusArea().m_fY2, 100.0f);

    Zt_TArray<unsigned int> kColors;
    // An empty list gives opaque black. An index past the end gives the first colour and does not
    // wrap: 5 in a list of two would be 8 by modulo, but 7 is expected.
    EXPECT_EQ(kChart.GetChartColor(0, kColors), 0xFF000000u);
    kColors.AddElement(7u, true);
    kColors.AddElement(8u, true);
    EXPECT_EQ(kChart.GetChartColor(1, kColors), 8u);
    EXPECT_EQ(kChart.GetChartColor(5, kColors), 7u);
}

TEST_F(ChartTest, DataPoolRowsFeedSeries)
{
    CGUIChart kChart;
    kChart.GetDataPoolConnector();
    std::unique_ptr<CDataPoolEntry> pkEntry = Entry(3, 2);
    ASSERT_TRUE(kChart.SetValue(*pkEntry));
    ASSERT_EQ(kChart.GetNOFSeries(), 2u);
    EXPECT_EQ(Values(kChart, 0), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(Values(kChart, 1), (std::vector<float>{11, 12, 13}));
    EXPECT_EQ((*kChart.GetSeries(1))[2].m_fStackedBase, 3.0f);

    // The same values again change nothing but still mark the data as changed.
    kChart.UpdateDataArea();
    ASSERT_TRUE(kChart.SetValue(*pkEntry));
    EXPECT_TRUE(kChart.IsDataChanged());
    EXPECT_EQ(Values(kChart, 1), (std::vector<float>{11, 12, 13}));

    // A narrower entry updates its columns and keeps the rest.
    std::unique_ptr<CDataPoolEntry> pkNarrow = Entry(1, 1);
    pkNarrow->Get(0, 0) = CGUIValue(9.0f);
    ASSERT_TRUE(kChart.SetValue(*pkNarrow));
    EXPECT_EQ(Values(kChart, 0), (std::vector<float>{9, 2, 3}));
    EXPECT_EQ(Values(kChart, 1), (std::vector<float>{11, 12, 13}));
}

TEST_F(ChartTest, AddDataRouting)
{
    TraceRecorder kTrace;
    CGUIChart kChart;
    // Before the data-pool connector is asked for, the series number is not used and the value
    // goes to series 0. Afterwards it picks the series, and a number past the last one is refused
    // with a trace line and adds no series.
    kChart.AddData(4.0f, 5);
    EXPECT_EQ(Values(kChart, 0), (std::vector<float>{4}));

    kChart.GetDataPoolConnector();
    kChart.SetValue(*Entry(1, 2));
    kChart.AddData(7.0f, 1);
    EXPECT_EQ(Values(kChart, 1), (std::vector<float>{11, 7}));
    EXPECT_EQ((*kChart.GetSeries(1))[1].m_uiPosition, 2u);

    const size_t uiLines = kTrace.m_kLines.size();
    kChart.AddData(1.0f, 7);
    EXPECT_EQ(kChart.GetNOFSeries(), 2u);
    ASSERT_GT(kTrace.m_kLines.size(), uiLines);
    EXPECT_NE(kTrace.m_kLines.back().find("ERROR: CGUIChart::AddData"), std::string::npos);

    // Wiping empties series 0 and leaves series 1 as it was.
    kChart.WipeAllData();
    EXPECT_TRUE(Values(kChart, 0).empty());
    EXPECT_EQ(Values(kChart, 1), (std::vector<float>{11, 7}));
}

// ---- drawing

TEST_F(ChartTest, YStepAndTicks)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    ASSERT_EQ(pkChart->GetChartArea().m_fY2 - pkChart->GetChartArea().m_fY1, 180.0f);
    // 180 px for 200 values are 0.9 px per value, and ten divisions give 20 values or 18 px. The
    // data step is negative, the pixel step positive.
    EXPECT_EQ(pkChart->CalculateYLabelStepSizeInData(), -20.0f);
    EXPECT_EQ(pkChart->CalculateYLabelStepSizeInPixel(), 18.0f);
    pkChart->SetRepresentationXAxis(0);
    std::vector<std::string> kLines = Only(Draw(*pkChart), "Line(");
    // The y axis line, then ticks 18 px apart from 9 px above the bottom edge.
    ASSERT_EQ(kLines.size(), 11u);
    EXPECT_EQ(kLines[0], "Line(20, 10, 20, 190)");
    for (unsigned int i = 0; i < 10; ++i)
    {
        // The lowest label value is -40, 10 values above the lower end -50, so its tick lies 9 px
        // above 190, at 181; the others follow every 18 px upwards.
        const std::string kY = RecordingGfxWrap::Number(181.0f - 18.0f * static_cast<float>(i));
        EXPECT_EQ(kLines[i + 1], "Line(10, " + kY + ", 20, " + kY + ")");
    }

    // Labels -40 to 140 in steps of 20.
    pkChart->SetRepresentationYAxis(3);
    std::vector<std::string> kTexts = Only(Draw(*pkChart), "Text(");
    ASSERT_EQ(kTexts.size(), 10u);
    EXPECT_NE(kTexts.front().find(", -40)"), std::string::npos) << kTexts.front();
    EXPECT_NE(kTexts[2].find(", 0)"), std::string::npos) << kTexts[2];
    EXPECT_NE(kTexts.back().find(", 140)"), std::string::npos) << kTexts.back();

    std::unique_ptr<CGUIChart> pkFine = MakeChart(330.0f, 130.0f);
    pkFine->SetRangeY(0.0f, 0.5f);
    // The step is 0.0625 and not 0.5 / 10: eight steps fill the window, and 1/16 has an exact
    // float value, so the comparison can be exact.
    EXPECT_EQ(pkFine->CalculateYLabelStepSizeInData(), -0.0625f);

    // An area lower than the scaling: no ticks, the axis line still.
    std::unique_ptr<CGUIChart> pkLow = MakeChart(330.0f, 39.0f);
    pkLow->SetRepresentationXAxis(0);
    // The area is 9 px high, from 10 to 19, for ten divisions, which leaves less than a pixel per
    // step; the step is then reported as 0.
    EXPECT_EQ(pkLow->CalculateYLabelStepSizeInData(), 0.0f);
    EXPECT_EQ(Only(Draw(*pkLow), "Line("), (std::vector<std::string>{"Line(20, 10, 20, 19)"}));
}

TEST_F(ChartTest, XTicksAndLabels)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetRepresentationYAxis(0);
    // The axis line, then ticks at 0, 10, ... 100, the end of the window included.
    std::vector<std::string> kLines = Only(Draw(*pkChart), "Line(");
    // 100 positions on 300 px make 3 px each, so ticks every 10 positions lie 30 px apart. Hiding
    // the y axis did not move the area from x 20, as the offsets have not been worked out again.
    ASSERT_EQ(kLines.size(), 12u);
    EXPECT_EQ(kLines[0], "Line(20, 190, 320, 190)");
    for (unsigned int i = 0; i < 11; ++i)
    {
        const std::string kX = RecordingGfxWrap::Number(20.0f + 30.0f * static_cast<float>(i));
        EXPECT_EQ(kLines[i + 1], "Line(" + kX + ", 200, " + kX + ", 190)");
    }

    pkChart->SetRangeX(0, 5);
    // A window of 5 positions has fewer positions than divisions; ticks stand at the whole
    // positions 0 to 5, six of them, plus the axis line.
    EXPECT_EQ(Only(Draw(*pkChart), "Line(").size(), 7u);

    // Labels: centred under the tick, 2 px below it, shifted by StartValueX. Without
    // the y axis the area starts at the margin: 310 px, a tick every 31 px from x = 10.
    pkChart->SetRangeX(0, 100);
    pkChart->SetRepresentationXAxis(3);
    pkChart->SetStartLabelValue(1);
    pkChart->RecalculateChartOffsets();
    std::vector<std::string> kCalls = Draw(*pkChart);
    ASSERT_EQ(pkChart->GetChartArea().m_fX1, 10.0f);
    ASSERT_EQ(pkChart->GetChartArea().m_fY2, 178.0f);
    const std::vector<std::string> kTexts = Only(kCalls, "Text(");
    ASSERT_EQ(kTexts.size(), 11u);
    // One character is 8 px, so the 1 under the tick at x 10 starts at 6, and 101, 24 px wide,
    // under the tick at 320 starts at 308. The y is the area's bottom 178 plus 10 px of scale and
    // the gap of 2 px.
    EXPECT_EQ(kTexts[0], "Text(6, 190, 1)");
    EXPECT_EQ(kTexts[1], "Text(33, 190, 11)");
    EXPECT_EQ(kTexts[9], "Text(281, 190, 91)");
    EXPECT_EQ(kTexts[10], "Text(308, 190, 101)");
    // The bottom offset holds the label height: 12 + margin + scale length.
    EXPECT_EQ(pkChart->GetBottomOffset(), 32.0f);
}

// The steps between the labels follow the window's size, not its place: panning a
// window of 100 positions and 200 values by single pixels keeps 10 and 20.
TEST_F(ChartTest, PanningKeepsTheLabelSteps)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetRestrictNavigation(false);
    ASSERT_TRUE(pkChart->DoButtonDown(100.0f, 100.0f));
    for (int i = 0; i < 300; ++i)
    {
        // Each step moves the window by a third of a position, and every third one by a bit over
        // one value as well, so that rounding errors can pile up over 300 steps.
        pkChart->DoDrag(-1.0f, i % 3 == 0 ? 1.0f : 0.0f, 0.0f, 0.0f);
        const CGUIRect kFocus = pkChart->GetFocusArea();
        ASSERT_EQ(pkChart->CalculateYLabelStepSizeInData(), -20.0f) << kFocus.m_fY1 << " to " << kFocus.m_fY2;
        // The x ticks: from 10 px below the x axis up to it, 10 positions apart.
        std::vector<float> kTicks;
        for (const std::string& rkLine : Only(Draw(*pkChart), "Line("))
        {
            const std::vector<float> kEnds = LineOf(rkLine);
            // Picks the x ticks out of the lines: they run from y 200 to 190, a pair of y values
            // that neither the axis lines nor the y ticks have.
            if (kEnds[1] == 200.0f && kEnds[3] == 190.0f)
            {
                kTicks.push_back(kEnds[0]);
            }
        }
        ASSERT_GE(kTicks.size(), 2u);
        for (size_t t = 1; t < kTicks.size(); ++t)
        {
            ASSERT_NEAR(kTicks[t] - kTicks[t - 1], 30.0f, 1e-3f) << kFocus.m_fX1 << " to " << kFocus.m_fX2;
        }
    }
}

// A tick on either end of the window is labelled whichever way float rounding put it,
// a hair inside or outside; one past the end is not. The gallery's chart: positions
// 0 to 10 at first, values 0 to 100 throughout.
TEST_F(ChartTest, TicksOnTheEndsOfTheWindowAreLabelled)
{
    std::unique_ptr<CGUIChart> pkChart = GalleryChart();
    const auto Labels = [this, &pkChart]()
    {
        std::vector<std::string> kLabels;
        for (const std::string& rkText : Only(Draw(*pkChart), "Text("))
        {
            kLabels.push_back(TextOf(rkText));
        }
        return kLabels;
    };
    // The x labels from iFirst to iLast, then the y labels.
    const auto Expected = [](int iFirst, int iLast)
    {
        // The drawing order is x labels first, then y labels from the bottom up, and the
        // comparison includes it.
        std::vector<std::string> kLabels;
        for (int i = iFirst; i <= iLast; ++i)
        {
            kLabels.push_back(std::to_string(i));
        }
        for (const char* pcValue : {"0", "20", "40", "60", "80", "100"})
        {
            kLabels.push_back(pcValue);
        }
        return kLabels;
    };
    EXPECT_EQ(Labels(), Expected(0, 10));
    for (int iStart : {1, 6, 8, 9})
    {
        pkChart->JumpToDataPoint(iStart);
        EXPECT_EQ(Labels(), Expected(iStart, iStart + 10)) << iStart;
    }
    pkChart->JumpToDataPoint(0);

    // The cases build on each other. The data holds 20 values, so the far drag stops at 10 to 20;
    // one position back gives 9 to 19, half a position on 9.5 to 19.5. There the first and last
    // whole positions inside are 10 and 19.
    struct Case_t
    {
        float m_fDX;
        int m_iFirst;
        int m_iLast;
    };
    // 20.2 px per position.
    const Case_t akCases[] = {
        {-1000.0f, 10, 20}, // to the end of the data
        {20.2f, 9, 19},     // back by one position
        {-10.1f, 10, 19},   // half a position on: 9.5 to 19.5, no label past either end
        {1000.0f, 0, 10},   // back to the start
        {-30.3f, 2, 11},    // 1.5 to 11.5
    };
    ASSERT_TRUE(pkChart->DoButtonDown(150.0f, 120.0f));
    for (const Case_t& rkCase : akCases)
    {
        pkChart->DoDrag(rkCase.m_fDX, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(Labels(), Expected(rkCase.m_iFirst, rkCase.m_iLast)) << rkCase.m_fDX;
    }
    // A pixel left and back from 4 leaves the window a hair right of 4: 4 is still labelled.
    pkChart->JumpToDataPoint(4);
    pkChart->DoDrag(-1.0f, 0.0f, 0.0f, 0.0f);
    pkChart->DoDrag(1.0f, 0.0f, 0.0f, 0.0f);
    // Makes sure that rounding did put the window to the right of 4; without it the label check
    // could pass with no rounding to cope with.
    ASSERT_GT(pkChart->GetFocusArea().m_fX1, 4.0f);
    EXPECT_EQ(Labels(), Expected(4, 14));

    // Free to leave the data: 24 single pixels down and 24 back up leave the window a
    // hair above 0 and below 100 in y, and both are still labelled.
    pkChart->SetRestrictNavigation(false);
    pkChart->JumpToDataPoint(0);
    // One large step back does not round as 24 small ones do, so the window ends near 0 and 100
    // but not on them. With navigation restricted, the drag would stop at the data area's top,
    // 93.5.
    for (int i = 0; i < 24; ++i)
    {
        pkChart->DoDrag(0.0f, 1.0f, 0.0f, 0.0f);
    }
    pkChart->DoDrag(0.0f, -24.0f, 0.0f, 0.0f);
    ASSERT_GT(pkChart->GetFocusArea().m_fY1, 0.0f);
    ASSERT_LT(pkChart->GetFocusArea().m_fY2, 100.0f);
    EXPECT_EQ(Labels(), Expected(0, 10));
}

TEST_F(ChartTest, FormatStringTrims)
{
    // Three or more zeros at the end of the decimals are cut: 0.125000 loses its three, while
    // 0.062500 keeps its two. With nothing left behind the point, as in 12.000000, the point goes
    // too. Zeros before the point do not count, so 10000.500000 keeps them.
    const std::vector<std::pair<std::string, std::string>> kCases = {
        {"12.000000", "12"},         {"12.500000", "12.5"},  {"0.125000", "0.125"},
        {"10000.500000", "10000.5"}, {"100.000500", "100."}, {"-20.000000", "-20"},
        {"0.062500", "0.062500"},    {"42", "42"},           {"1.234567", "1.234567"},
    };
    for (const auto& rkCase : kCases)
    {
        Zt_String kText(rkCase.first.c_str());
        CGUIChart::FormatString(kText);
        EXPECT_EQ(RecordingGfxWrap::Utf8(kText), rkCase.second) << rkCase.first;
    }
}

TEST_F(ChartTest, BarsStandSideBySide)
{
    // Chart area from x = 70, ten positions on 300 px: 30 px per position.
    std::unique_ptr<CGUIChart> pkChart(
        new CGUIChart(nullptr, 50.0f, 0.0f, 330.0f, 210.0f, ObjectHandle_t(1)));
    pkChart->SetRepresentationXAxis(2);
    pkChart->SetRepresentationYAxis(2);
    pkChart->SetRangeX(0, 10);
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_BARS);
    pkChart->GetDataPoolConnector();
    pkChart->SetValue(*Entry(3, 2));
    pkChart->RecalculateChartOffsets();
    pkChart->SetBarColor(1, 0xFF00FF00u);
    std::vector<std::string> kCalls = Draw(*pkChart);
    // Nine tenths of the 30 px per position, 27 px, are shared by two series, which leaves 13.5 px
    // for each.
    EXPECT_EQ(pkChart->GetBarWidth(), 13.5f);
    const std::vector<std::string> kBars = Only(kCalls, "FilledRect(");
    ASSERT_EQ(kBars.size(), 6u);
    const std::string kZero = RecordingGfxWrap::Number(std::ceil(pkChart->TranslateDataPosToAbsYPos(0.0f)));
    const std::string kTwo = RecordingGfxWrap::Number(std::ceil(pkChart->TranslateDataPosToAbsYPos(2.0f)));
    const std::string kTwelve =
        RecordingGfxWrap::Number(std::ceil(pkChart->TranslateDataPosToAbsYPos(12.0f)));
    // The calls come series by series, so index 1 is value 2 and index 4 value 12, both at
    // position 1, x 70 + 30 = 100. The second bar starts at 113, half a pixel before the first
    // one's end. Tops and zero line are rounded up to whole pixels.
    EXPECT_EQ(kBars[1], "FilledRect(100, " + kTwo + ", 113.5, " + kZero + ")");
    EXPECT_EQ(kBars[4], "FilledRect(113, " + kTwelve + ", 127, " + kZero + ")");
    EXPECT_TRUE(Contains(kCalls, "Color(0, 255, 0, 255)"));

    // Stacked: one full-width bar per position from the base up.
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_STACKED_BARS);
    kCalls = Only(Draw(*pkChart), "FilledRect(");
    ASSERT_EQ(kCalls.size(), 6u);
    const std::string kThree = RecordingGfxWrap::Number(std::ceil(pkChart->TranslateDataPosToAbsYPos(3.0f)));
    const std::string kSixteen =
        RecordingGfxWrap::Number(std::ceil(pkChart->TranslateDataPosToAbsYPos(16.0f)));
    // Series 1 at position 2 has the value 13 on a base of 3, so its bar runs from 16 down to 3.
    // Its x is 70 + 2 * 30 = 130 and its width the full 27 px.
    EXPECT_EQ(kCalls[5], "FilledRect(130, " + kSixteen + ", 157, " + kThree + ")");
}

TEST_F(ChartTest, RepresentationsChooseTheDrawers)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    Fill(*pkChart, 5, 50.0f);
    // Five values give up to five ellipses, four segments or five bars. 0 draws points, 2 lines, 1
    // and 6 both, 3 and 7 bars; 4, 5 and 9 draw axes and ticks without data.
    struct Case_t
    {
        int m_iRepresentation;
        size_t m_uiEllipses;
        size_t m_uiDataLines;
        size_t m_uiBars;
    };
    // 2 axis lines and 21 ticks besides the data lines.
    const Case_t akCases[] = {{0, 5, 0, 0}, {1, 5, 4, 0}, {2, 0, 4, 0}, {3, 0, 0, 5}, {4, 0, 0, 0},
                              {5, 0, 0, 0}, {6, 5, 4, 0}, {7, 0, 0, 5}, {9, 0, 0, 0}};
    for (const Case_t& rkCase : akCases)
    {
        pkChart->SetDataRepresentation(rkCase.m_iRepresentation);
        const std::vector<std::string> kCalls = Draw(*pkChart);
        EXPECT_EQ(Only(kCalls, "FilledEllipse(").size(), rkCase.m_uiEllipses) << rkCase.m_iRepresentation;
        EXPECT_EQ(Only(kCalls, "Line(").size(), 23u + rkCase.m_uiDataLines) << rkCase.m_iRepresentation;
        EXPECT_EQ(Only(kCalls, "FilledRect(").size(), rkCase.m_uiBars) << rkCase.m_iRepresentation;
    }

    // One entry draws no line segment; two draw one.
    std::unique_ptr<CGUIChart> pkShort = MakeChart();
    pkShort->SetDataRepresentation(CGUIChart::REPRESENTATION_LINES);
    pkShort->AddData(10.0f, 0);
    EXPECT_EQ(Only(Draw(*pkShort), "Line(").size(), 23u);
    pkShort->AddData(20.0f, 0);
    const std::vector<std::string> kLines = Only(Draw(*pkShort), "Line(");
    ASSERT_EQ(kLines.size(), 24u);
    // Positions 0 and 1 are 3 px apart, from x 20 to 23, and the data segment comes after the axes
    // in the journal.
    EXPECT_EQ(kLines.back(),
              RecordingGfxWrap::Call("Line", {20.0f, pkShort->TranslateDataPosToAbsYPos(10.0f), 23.0f,
                                              pkShort->TranslateDataPosToAbsYPos(20.0f)}));
}

TEST_F(ChartTest, NarrowBarsFallBackToLines)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart(120.0f, 210.0f);
    // The area is 90 px wide for 200 positions, under half a pixel each, too narrow for bars. 200
    // values make up to 199 segments, and the check asks for more than 150 besides showing no bar.
    pkChart->SetRangeX(0, 200);
    Fill(*pkChart, 200, 10.0f);
    for (int iRepresentation : {3, 7})
    {
        pkChart->SetDataRepresentation(iRepresentation);
        const std::vector<std::string> kCalls = Draw(*pkChart);
        EXPECT_TRUE(Only(kCalls, "FilledRect(").empty()) << iRepresentation;
        EXPECT_GT(Only(kCalls, "Line(").size(), 150u) << iRepresentation;
    }
}

TEST_F(ChartTest, PointsVisitOnlyTheWindow)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
    pkChart->SetRangeX(500, 600);
    Fill(*pkChart, 10000, 50.0f);
    // The range of entries to visit goes one past the window on each side: from 499 up to, but not
    // including, 602. The end is held at the number of entries, so 550 entries give 550.
    EXPECT_EQ(pkChart->GetStartValue(), 499u);
    EXPECT_EQ(pkChart->GetEndValue(10000), 602u);
    EXPECT_EQ(pkChart->GetEndValue(550), 550u);
    const std::vector<std::string> kCalls = Draw(*pkChart);
    // Positions 500 to 600 lie inside; 499 and 601 only touch the edges.
    const std::vector<std::string> kPoints = Only(kCalls, "FilledEllipse(");
    ASSERT_EQ(kPoints.size(), 101u);
    // Position 500 is the left edge, x 20, and value 50 is halfway up, y 100; the ellipse reaches
    // 3 px to each side.
    EXPECT_EQ(kPoints.front(), "FilledEllipse(17, 97, 23, 103)");
    EXPECT_TRUE(Contains(kCalls, "Color(93, 6, 233, 255)"));
}

TEST_F(ChartTest, SelectedEntryIsHighlightedAndLabelled)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
    pkChart->SetRangeX(0, 10);
    pkChart->SetShowBarData(true);
    pkChart->SetStartLabelValue(1);
    pkChart->SetSelectionColor(0xFF112233u);
    for (float fValue : {1.0f, 2.0f, 3.0f, 12.5f, 5.0f})
    {
        pkChart->AddData(fValue, 0);
    }
    Draw(*pkChart);
    const float fX = pkChart->TranslateDataPosToAbsXPos(3.0f);
    const float fY = pkChart->TranslateDataPosToAbsYPos(12.5f);
    ASSERT_TRUE(pkChart->DoClick(fX, fY));
    // The index counts from 0 while the label adds the start value: entry 3 is shown as 4.
    EXPECT_EQ(pkChart->GetSelectedIndex(), 3u);
    std::vector<std::string> kCalls = Draw(*pkChart);
    // "(4, 12.500000)" is 14 characters of 8 px, centred over the area at the top edge.
    EXPECT_EQ(Only(kCalls, "Text(").back(), "Text(114, 0, (4, 12.500000))");
    const std::vector<std::string> kPoints = Only(kCalls, "FilledEllipse(");
    ASSERT_EQ(kPoints.size(), 5u);
    // The selection colour has to be set directly before the selected point's own ellipse; merely
    // finding it somewhere in the journal would not show which point has it.
    for (size_t i = 1; i < kCalls.size(); ++i)
    {
        if (kCalls[i] == kPoints[3])
        {
            EXPECT_EQ(kCalls[i - 1], "Color(17, 34, 51, 255)");
        }
    }

    // Without show bar data: neither highlight nor label.
    pkChart->SetShowBarData(false);
    kCalls = Draw(*pkChart);
    EXPECT_FALSE(Contains(kCalls, "Color(17, 34, 51, 255)"));
    EXPECT_TRUE(Only(kCalls, "Text(").empty());
}

// ---- interaction

TEST_F(ChartTest, DragPansInsideTheChartArea)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetRestrictNavigation(false);
    // x 5 is left of the area and y 195 below it. A press there starts no drag, so the following
    // DoDrag and DoDragEnd are not taken either.
    EXPECT_FALSE(pkChart->DoButtonDown(5.0f, 100.0f));
    EXPECT_FALSE(pkChart->DoButtonDown(100.0f, 195.0f));
    EXPECT_FALSE(pkChart->DoDrag(30.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(pkChart->DoDragEnd(0.0f, 0.0f));

    ASSERT_TRUE(pkChart->DoButtonDown(100.0f, 100.0f));
    EXPECT_TRUE(pkChart->DoDrag(30.0f, 0.0f, 0.0f, 0.0f));
    // 30 px to the right at 3 px per position move the window of 0 to 100 back by 10 positions.
    ExpectFocus(*pkChart, -10.0f, 90.0f);
    // Dragging down by 18 px shows values 20 higher.
    EXPECT_TRUE(pkChart->DoDrag(0.0f, 18.0f, 0.0f, 0.0f));
    EXPECT_NEAR(pkChart->GetFocusArea().m_fY1, -30.0f, 1e-3f);
    EXPECT_NEAR(pkChart->GetFocusArea().m_fY2, 170.0f, 1e-3f);
    EXPECT_TRUE(pkChart->DoDragEnd(0.0f, 0.0f));
    EXPECT_FALSE(pkChart->IsDragActive());

    std::unique_ptr<CGUIChart> pkRestricted = MakeChart();
    Fill(*pkRestricted, 100, 50.0f);
    Draw(*pkRestricted);
    ASSERT_TRUE(pkRestricted->DoButtonDown(100.0f, 100.0f));
    // The data fills the window from 0 to 100 exactly, so there is no room to pan; the drag is
    // still taken and returns true.
    EXPECT_TRUE(pkRestricted->DoDrag(30.0f, 0.0f, 0.0f, 0.0f));
    ExpectFocus(*pkRestricted, 0.0f, 100.0f);
}

// A drag along one axis leaves the other where the window already shows all of its
// data (and the zero line), even though the window is not inside the data area there;
// a drag along that axis still pans and keeps the window inside the data area.
TEST_F(ChartTest, DragAlongOneAxisKeepsAWindowThatHoldsTheOther)
{
    std::unique_ptr<CGUIChart> pkChart = GalleryChart();
    ASSERT_NEAR(pkChart->GetDataArea().m_fY1, -9.35f, 1e-3f);
    ASSERT_NEAR(pkChart->GetDataArea().m_fY2, 93.5f, 1e-3f);
    ASSERT_EQ(pkChart->GetChartArea().m_fX2 - pkChart->GetChartArea().m_fX1, 202.0f);
    ASSERT_EQ(pkChart->GetChartArea().m_fY2 - pkChart->GetChartArea().m_fY1, 127.0f);
    ASSERT_TRUE(pkChart->DoButtonDown(150.0f, 120.0f));
    // The window keeps its height of 100 in each case: 12.7 px down would make it 10 to 110, and
    // it is then moved back until its top is 93.5, which leaves -6.5 at the bottom. The cases
    // build on each other, so the last one starts from -9.35 to 90.65.
    struct Case_t
    {
        float m_fDX;
        float m_fDY;
        float m_fX1;
        float m_fY1;
        float m_fY2;
    };
    // 20.2 px per position, 1.27 px per value.
    const Case_t akCases[] = {
        {-60.6f, 0.0f, 3.0f, 0.0f, 100.0f},     // left by three positions, y untouched
        {-1000.0f, 0.0f, 10.0f, 0.0f, 100.0f},  // to the end of the data
        {1000.0f, 0.0f, 0.0f, 0.0f, 100.0f},    // back to the start
        {0.0f, 12.7f, 0.0f, -6.5f, 93.5f},      // down by 10 values: the top stops at the data area's
        {0.0f, -1000.0f, 0.0f, -9.35f, 90.65f}, // far up: the bottom stops at the data area's
        {-20.2f, 0.0f, 1.0f, -9.35f, 90.65f},   // and a horizontal drag keeps that
    };
    for (const Case_t& rkCase : akCases)
    {
        EXPECT_TRUE(pkChart->DoDrag(rkCase.m_fDX, rkCase.m_fDY, 0.0f, 0.0f));
        const CGUIRect kFocus = pkChart->GetFocusArea();
        EXPECT_NEAR(kFocus.m_fX1, rkCase.m_fX1, 1e-3f) << rkCase.m_fDX << ", " << rkCase.m_fDY;
        EXPECT_NEAR(kFocus.m_fX2, rkCase.m_fX1 + 10.0f, 1e-3f) << rkCase.m_fDX << ", " << rkCase.m_fDY;
        EXPECT_NEAR(kFocus.m_fY1, rkCase.m_fY1, 1e-3f) << rkCase.m_fDX << ", " << rkCase.m_fDY;
        EXPECT_NEAR(kFocus.m_fY2, rkCase.m_fY2, 1e-3f) << rkCase.m_fDX << ", " << rkCase.m_fDY;
    }

    // The same along x: a window wider than the data keeps its place on a vertical drag.
    std::unique_ptr<CGUIChart> pkWide = GalleryChart();
    // The window holds all 20 values on x, so the vertical drag has no reason to move it there,
    // although it reaches past the data on both sides.
    pkWide->SetRangeX(-5, 25);
    ASSERT_TRUE(pkWide->DoButtonDown(150.0f, 120.0f));
    EXPECT_TRUE(pkWide->DoDrag(0.0f, 12.7f, 0.0f, 0.0f));
    ExpectFocus(*pkWide, -5.0f, 25.0f);
    EXPECT_NEAR(pkWide->GetFocusArea().m_fY2, 93.5f, 1e-3f);

    // A window that misses some of the data along y is still brought into the data
    // area by a horizontal drag.
    std::unique_ptr<CGUIChart> pkHigh = GalleryChart();
    pkHigh->SetRangeY(50.0f, 150.0f);
    ASSERT_TRUE(pkHigh->DoButtonDown(150.0f, 120.0f));
    // From 50 to 150 the window leaves out the values below 50, so even this horizontal drag moves
    // it down until its top is at 93.5.
    EXPECT_TRUE(pkHigh->DoDrag(-20.2f, 0.0f, 0.0f, 0.0f));
    ExpectFocus(*pkHigh, 1.0f, 11.0f);
    EXPECT_NEAR(pkHigh->GetFocusArea().m_fY1, -6.5f, 1e-3f);
    EXPECT_NEAR(pkHigh->GetFocusArea().m_fY2, 93.5f, 1e-3f);
}

TEST_F(ChartTest, ZoomAroundTheCentre)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetRestrictNavigation(false);
    pkChart->ZoomInX();
    // The default zoom factor is 1.2: 100 / 1.2 is 83.3333, and half of the missing 16.6667 is
    // taken from each end.
    ExpectFocus(*pkChart, 8.3333f, 91.6667f);
    // The second argument is a factor on the height: 200 becomes 100 around the centre 50.
    pkChart->Zoom(1.0f, 0.5f);
    EXPECT_NEAR(pkChart->GetFocusArea().m_fY1, 0.0f, 1e-3f);
    EXPECT_NEAR(pkChart->GetFocusArea().m_fY2, 100.0f, 1e-3f);

    std::unique_ptr<CGUIChart> pkData = MakeChart();
    Fill(*pkData, 100, 50.0f);
    Draw(*pkData);
    pkData->ZoomOutX();
    // 120 positions around 50 would run from -10 to 110. With restricted navigation the window is
    // moved to begin at 0, where the data begins, and keeps its width.
    ExpectFocus(*pkData, 0.0f, 120.0f);

    // A span of 2 or less refuses to shrink but still grows.
    std::unique_ptr<CGUIChart> pkNarrow = MakeChart();
    pkNarrow->SetRestrictNavigation(false);
    pkNarrow->SetRangeX(10, 12);
    pkNarrow->ZoomInX();
    ExpectFocus(*pkNarrow, 10.0f, 12.0f);
    pkNarrow->ZoomOutX();
    ExpectFocus(*pkNarrow, 9.8f, 12.2f);
}

TEST_F(ChartTest, ZoomStopsAtFloatPrecision)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetRestrictNavigation(false);
    CGUIRect kLast = pkChart->GetFocusArea();
    int iChanges = 0;
    for (int i = 0; i < 300; ++i)
    {
        pkChart->ZoomInY();
        const CGUIRect kNow = pkChart->GetFocusArea();
        if (kNow.m_fY1 != kLast.m_fY1 || kNow.m_fY2 != kLast.m_fY2)
        {
            ++iChanges;
        }
        kLast = kNow;
    }
    EXPECT_GT(iChanges, 20);
    EXPECT_LT(iChanges, 300);
    // Half a pixel as a difference of values. It must still change both ends when added or taken
    // away; a smaller window would have pixels that float values cannot tell apart.
    const float fHalf = pkChart->TranslateRelYPosToDataPos(0.5f) - pkChart->TranslateRelYPosToDataPos(0.0f);
    EXPECT_LT(kLast.m_fY1, kLast.m_fY2);
    EXPECT_NE(kLast.m_fY2 + fHalf, kLast.m_fY2);
    EXPECT_NE(kLast.m_fY1 - fHalf, kLast.m_fY1);
    // Growing again still works.
    pkChart->ZoomOutY();
    EXPECT_GT(pkChart->GetFocusArea().m_fY2 - pkChart->GetFocusArea().m_fY1, kLast.m_fY2 - kLast.m_fY1);

    // Far out on x a pixel is lost in float precision too: panning there is refused.
    std::unique_ptr<CGUIChart> pkFar = MakeChart();
    pkFar->SetRestrictNavigation(false);
    // Near 1000000000 neighbouring floats are 64 apart, while a pixel is a third of a position.
    // Even the drag of 600 px, worth 200 positions, is taken but leaves the window alone.
    pkFar->JumpToDataPoint(1000000000);
    const CGUIRect kBefore = pkFar->GetFocusArea();
    ASSERT_TRUE(pkFar->DoButtonDown(100.0f, 100.0f));
    EXPECT_TRUE(pkFar->DoDrag(600.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(pkFar->GetFocusArea().m_fX1, kBefore.m_fX1);
    EXPECT_EQ(pkFar->GetFocusArea().m_fX2, kBefore.m_fX2);
}

TEST_F(ChartTest, ClickHitsWithinRadiusAndTolerance)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
    pkChart->SetRangeX(0, 10);
    pkChart->SetPointSelectionTolerance(2.0f);
    Fill(*pkChart, 10, 50.0f);
    Draw(*pkChart);
    const float fX = pkChart->TranslateDataPosToAbsXPos(5.0f);
    const float fY = pkChart->TranslateDataPosToAbsYPos(50.0f);
    struct Case_t
    {
        float m_fDX;
        float m_fDY;
        bool m_bHit;
    };
    // The hit area is a square and not a circle: (6.9, 6.9) is nearly 10 px away and still hits.
    // The lower ends belong to it and the upper ends do not, so -7 hits and 7 misses.
    const Case_t akCases[] = {{0, 0, true},  {-7, -7, true},    {6.9f, 6.9f, true}, {7, 0, false},
                              {0, 7, false}, {-7.1f, 0, false}, {0, -7.1f, false}};
    for (const Case_t& rkCase : akCases)
    {
        const bool bHit = pkChart->DoClick(fX + rkCase.m_fDX, fY + rkCase.m_fDY);
        EXPECT_EQ(bHit, rkCase.m_bHit) << rkCase.m_fDX << ", " << rkCase.m_fDY;
        // A miss also drops the selection of the hit before it.
        EXPECT_EQ(pkChart->IsSelectionValid(), rkCase.m_bHit);
        if (bHit)
        {
            EXPECT_EQ(pkChart->GetSelectedSeries(), 0u);
            EXPECT_EQ(pkChart->GetSelectedIndex(), 5u);
        }
    }

    // A hit invalidates; a miss does not.
    ASSERT_TRUE(pkChart->DoClick(fX, fY));
    ForgetInvalidation();
    EXPECT_FALSE(pkChart->DoClick(fX + 10.0f, fY + 10.0f));
    EXPECT_FALSE(Invalidated());

    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_LINES);
    EXPECT_FALSE(pkChart->DoClick(fX, fY));

    // Bars are hit inside their rectangle.
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_BARS);
    Draw(*pkChart);
    const float fBarY = pkChart->TranslateDataPosToAbsYPos(25.0f);
    // A bar starts at its position and extends to the right, so 10 px further on is still inside,
    // and value 25 is halfway up the bar of 50.
    ASSERT_TRUE(pkChart->DoClick(fX + 10.0f, fBarY));
    EXPECT_EQ(pkChart->GetSelectedIndex(), 5u);
}

TEST_F(ChartTest, Jumps)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->JumpToDataPoint(20);
    ExpectFocus(*pkChart, 20.0f, 120.0f);
    // A jump keeps the window's width and is not held inside the data, unlike a drag: -1000 is
    // accepted with navigation restricted, as it is by default.
    pkChart->JumpToDataPoint(-1000);
    ExpectFocus(*pkChart, -1000.0f, -900.0f);
    Fill(*pkChart, 150, 1.0f);
    pkChart->JumpToTheEnd();
    // The end is the number of values: 150 less the width of 100 gives 50.
    ExpectFocus(*pkChart, 50.0f, 150.0f);
}

// ---- robustness

TEST_F(ChartTest, DegenerateSettingsDrawOnlyFiniteValues)
{
    struct Case_t
    {
        const char* m_pcName;
        std::function<void(CGUIChart&)> m_fnSetUp;
    };
    // Each entry puts a chart into one extreme state. The loop below then draws and operates it in
    // five representations; the journal prints numbers as text, so a division by zero or an
    // overflow would show as nan or inf.
    const std::vector<Case_t> kCases = {
        {"empty x range", [](CGUIChart& c) { c.SetRangeX(5, 5); }},
        {"empty y range", [](CGUIChart& c) { c.SetRangeY(3.0f, 3.0f); }},
        {"0 x 0",
         [](CGUIChart& c)
         {
             c.SetWidth(0.0f);
             c.SetHeight(0.0f);
         }},
        {"scalings 0",
         [](CGUIChart& c)
         {
             c.SetScalingXAxis(0);
             c.SetScalingYAxis(0);
         }},
        {"huge scalings",
         [](CGUIChart& c)
         {
             c.SetScalingXAxis(4000000000u);
             c.SetScalingYAxis(4000000000u);
         }},
        {"zoom factors 0",
         [](CGUIChart& c)
         {
             c.SetZoomFactorX(0.0f);
             c.SetZoomFactorY(0.0f);
             // Neither factor 0 nor -1 may move the window; the loop compares it with the one
             // before for the cases whose name starts with zoom, so a renamed case would lose that
             // check.
             c.ZoomInX();
             c.ZoomOutX();
             c.ZoomInY();
             c.ZoomOutY();
         }},
        {"zoom factors -1",
         [](CGUIChart& c)
         {
             c.SetZoomFactorX(-1.0f);
             c.SetZoomFactorY(-1.0f);
             c.ZoomInX();
             c.ZoomOutX();
             c.ZoomInY();
             c.ZoomOutY();
             c.Zoom(-1.0f, -1.0f);
         }},
        {"short stacked series",
         [](CGUIChart& c)
         {
             c.GetDataPoolConnector();
             CDataPoolEntry kEntry;
             // Three series with one value each; the two added values then make series 0 longer
             // than those stacked on it.
             kEntry.SetQuantity(1, 3, false);
             c.SetValue(kEntry);
             c.AddData(4.0f, 0);
             c.AddData(5.0f, 0);
             c.SetDataRepresentation(CGUIChart::REPRESENTATION_STACKED_BARS);
             c.CalculateOffsets();
         }},
        {"data for series 7 of 1",
         [](CGUIChart& c)
         {
             c.GetDataPoolConnector();
             c.AddData(1.0f, 7);
         }},
        {"selection after wiping",
         [](CGUIChart& c)
         {
             c.SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
             c.SetShowBarData(true);
             c.DoDraw();
             // Selects entry 1, whose value is 20, and then wipes it, so that the selection refers
             // to an entry that is gone.
             c.DoClick(c.TranslateDataPosToAbsXPos(1.0f), c.TranslateDataPosToAbsYPos(20.0f));
             c.WipeAllData();
         }},
        {"huge values",
         [](CGUIChart& c)
         {
             c.AddData(3.0e38f, 0);
             c.AddData(-3.0e38f, 0);
             // The height of 6.0e38 is larger than the largest float, about 3.4e38, so a plain
             // subtraction of the ends gives infinity.
             c.SetRangeY(-3.0e38f, 3.0e38f);
         }},
        {"tiny window",
         [](CGUIChart& c)
         {
             c.SetRangeY(1.0e-30f, 2.0e-30f);
             // The width of 4000000000 does not fit into a 32-bit int, whose largest value is
             // 2147483647.
             c.SetRangeX(-2000000000, 2000000000);
         }},
    };
    for (const Case_t& rkCase : kCases)
    {
        std::unique_ptr<CGUIChart> pkChart = MakeChart();
        pkChart->SetRepresentationXAxis(3);
        pkChart->SetRepresentationYAxis(3);
        pkChart->SetHelperLineRepresentation(3);
        pkChart->AddData(10.0f, 0);
        pkChart->AddData(20.0f, 0);
        const CGUIRect kBefore = pkChart->GetFocusArea();
        rkCase.m_fnSetUp(*pkChart);
        if (std::strncmp(rkCase.m_pcName, "zoom", 4) == 0)
        {
            EXPECT_EQ(pkChart->GetFocusArea().m_fX1, kBefore.m_fX1) << rkCase.m_pcName;
            EXPECT_EQ(pkChart->GetFocusArea().m_fY2, kBefore.m_fY2) << rkCase.m_pcName;
        }
        for (int iRepresentation : {0, 1, 3, 6, 7})
        {
            pkChart->SetDataRepresentation(iRepresentation);
            pkChart->RecalculateChartOffsets();
            for (const std::string& rkCall : Draw(*pkChart))
            {
                EXPECT_EQ(rkCall.find("nan"), std::string::npos) << rkCase.m_pcName << ": " << rkCall;
                EXPECT_EQ(rkCall.find("inf"), std::string::npos) << rkCase.m_pcName << ": " << rkCall;
            }
            pkChart->DoClick(100.0f, 100.0f);
            pkChart->DoButtonDown(100.0f, 100.0f);
            pkChart->DoDrag(5.0f, 5.0f, 0.0f, 0.0f);
            pkChart->DoDragEnd(0.0f, 0.0f);
        }
    }
}

TEST_F(ChartTest, SelectionOfAVanishedEntryDrawsNothing)
{
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
    pkChart->SetRangeX(0, 10);
    pkChart->SetShowBarData(true);
    pkChart->SetSelectionColor(0xFF112233u);
    Fill(*pkChart, 5, 20.0f);
    Draw(*pkChart);
    ASSERT_TRUE(pkChart->DoClick(pkChart->TranslateDataPosToAbsXPos(4.0f),
                                 pkChart->TranslateDataPosToAbsYPos(20.0f)));
    ASSERT_EQ(Only(Draw(*pkChart), "Text(").size(), 1u);

    // Two entries stay, so the selected index 4 points past the end. Drawing has to check the
    // index against the series, because the selection itself is kept, as the last two checks show.
    pkChart->KeepLastXElemenets(2);
    std::vector<std::string> kCalls = Draw(*pkChart);
    EXPECT_TRUE(Only(kCalls, "Text(").empty());
    EXPECT_FALSE(Contains(kCalls, "Color(17, 34, 51, 255)"));
    pkChart->WipeAllData();
    kCalls = Draw(*pkChart);
    EXPECT_TRUE(Only(kCalls, "Text(").empty());
    EXPECT_TRUE(pkChart->IsSelectionValid());
    EXPECT_EQ(pkChart->GetSelectedIndex(), 4u);
}

// ---- streams

// Writes a chart as version 1 did: the y range as "MinValue" and "MaxValue", no x range.
template <class Base> class CVersion1Writer : public Base
{
public:
    using Base::Base;
    // The chart's class ID arms the flag, and the next class version written becomes 1 and disarms
    // it. Versions written before the ID or after that one pass unchanged, so other classes in the
    // stream keep theirs.
    void WriteInt(int iValue, const char* pcTag) override
    {
        if (m_bChartNext && std::strcmp(pcTag, "ClassVersion") == 0)
        {
            iValue = 1;
            m_bChartNext = false;
        }
        m_bChartNext = m_bChartNext ||
                       (std::strcmp(pcTag, "ControlClassID") == 0 && iValue == CGUIChart::CONTROL_CLASS_ID);
        Base::WriteInt(iValue, pcTag);
    }
    void WriteFloat(float fValue, const char* pcTag) override
    {
        if (std::strcmp(pcTag, "MinValueX") == 0 || std::strcmp(pcTag, "MaxValueX") == 0)
        {
            return;
        }
        if (std::strcmp(pcTag, "MinValueY") == 0)
        {
            pcTag = "MinValue";
        }
        else if (std::strcmp(pcTag, "MaxValueY") == 0)
        {
            pcTag = "MaxValue";
        }
        Base::WriteFloat(fValue, pcTag);
    }

private:
    bool m_bChartNext = false;
};

// Writes the same sequence in both forms: an opening tag, the header, the object, the closing tag.
// WriteToStream is given no writer, so the writer has to exist before it is called. The XML form
// goes to a memory stream and is read from there at the end.
std::string WriteVersion1(CGUIObject& rkObject, bool bBinary)
{
    if (bBinary)
    {
        CVersion1Writer<streamtest::CBinaryTestWriter> kWriter(true, 0);
        kWriter.WriteCommentTag("Dialog");
        kWriter.WriteStreamingFileHeader(1);
        rkObject.WriteToStream(true);
        kWriter.WriteCommentTag("/Dialog");
        return kWriter.Text();
    }
    streamtest::CMemoryStream kOut(1U << 20);
    CVersion1Writer<CGUIStreamWriterXML> kWriter;
    kWriter.SetStreamingFile(kOut.File());
    kWriter.WriteCommentTag("Dialog");
    kWriter.WriteStreamingFileHeader(1);
    rkObject.WriteToStream(true);
    kWriter.WriteCommentTag("/Dialog");
    return kOut.Written();
}

CGUIChart* AsChart(const std::unique_ptr<CGUIObject>& rkObject)
{
    return dynamic_cast<CGUIChart*>(rkObject.get());
}

TEST_F(ChartTest, StreamRoundTrip)
{
    Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF0A0B0Cu);
    CGUIChart kChart;
    kChart.SetDataRepresentation(CGUIChart::REPRESENTATION_BARS);
    kChart.SetRepresentationXAxis(2);
    kChart.SetRepresentationYAxis(1);
    kChart.SetHelperLineRepresentation(1);
    kChart.SetAxisColor(0xFF010203u);
    kChart.SetTextLabelColor(GlobalProperty_t(-13));
    kChart.SetSelectionColor(0xFF040506u);
    kChart.SetHorizontalHelperLineColor(0xFF070809u);
    kChart.SetVerticalHelperLineColor(0xFF0A0B0Du);
    // Setting slot 2 in a list of one also creates slot 1, so three line colours are written;
    // AddBarColor adds one behind the default, which makes two.
    kChart.SetLineColor(2, 0xFF111111u);
    kChart.SetPointColor(1, 0xFF222222u);
    kChart.AddBarColor(0xFF333333u);
    kChart.SetAxisLineWidth(3.0f);
    kChart.SetDrawLineWidth(4.0f);
    kChart.SetPointSize(8.0f);
    kChart.SetRangeX(10, 60);
    kChart.SetRangeY(-5.0f, 5.0f);
    kChart.SetRestrictNavigation(false);
    kChart.SetScalingXAxis(7);
    kChart.SetScalingYAxis(6);
    kChart.SetScaleLength(5.0f);
    kChart.SetZoomFactorX(1.5f);
    kChart.SetZoomFactorY(2.0f);
    kChart.SetStartLabelValue(-3);
    kChart.SetShowBarData(true);
    kChart.SetPointSelectionTolerance(1.5f);
    kChart.SetWidth(200.0f);
    kChart.SetHeight(120.0f);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(kChart, bBinary);
        CGUIChart* pkChart = AsChart(pkLoaded);
        ASSERT_NE(pkChart, nullptr) << bBinary;
        EXPECT_EQ(pkChart->GetDataRepresentation(), CGUIChart::REPRESENTATION_BARS);
        EXPECT_EQ(pkChart->GetRepresentationXAxis(), 2);
        EXPECT_EQ(pkChart->GetRepresentationYAxis(), 1);
        EXPECT_EQ(pkChart->GetHelperLineRepresentation(), 1u);
        EXPECT_EQ(pkChart->GetAxisColor(), 0xFF010203u);
        EXPECT_EQ(pkChart->GetTextLabelColor(), 0xFF0A0B0Cu);
        EXPECT_EQ(pkChart->GetSelectionColor(), 0xFF040506u);
        EXPECT_EQ(pkChart->GetHorizontalHelperLineColor(), 0xFF070809u);
        EXPECT_EQ(pkChart->GetVerticalHelperLineColor(), 0xFF0A0B0Du);
        EXPECT_EQ(pkChart->GetNOFLineColors(), 3u);
        EXPECT_EQ(pkChart->GetLineColor(1), 0xFF000000u);
        EXPECT_EQ(pkChart->GetLineColor(2), 0xFF111111u);
        EXPECT_EQ(pkChart->GetNOFPointColors(), 2u);
        EXPECT_EQ(pkChart->GetPointColor(1), 0xFF222222u);
        EXPECT_EQ(pkChart->GetNOFBarColors(), 2u);
        EXPECT_EQ(pkChart->GetBarColor(1), 0xFF333333u);
        EXPECT_EQ(pkChart->GetAxisLineWidth(), 3.0f);
        EXPECT_EQ(pkChart->GetDrawLineWidth(), 4.0f);
        EXPECT_EQ(pkChart->GetPointSize(), 8.0f);
        EXPECT_EQ(pkChart->GetFocusArea().m_fX1, 10.0f);
        EXPECT_EQ(pkChart->GetFocusArea().m_fX2, 60.0f);
        EXPECT_EQ(pkChart->GetFocusArea().m_fY1, -5.0f);
        EXPECT_EQ(pkChart->GetFocusArea().m_fY2, 5.0f);
        EXPECT_FALSE(pkChart->GetRestrictNavigation());
        EXPECT_EQ(pkChart->GetScalingXAxis(), 7u);
        EXPECT_EQ(pkChart->GetScalingYAxis(), 6u);
        EXPECT_EQ(pkChart->GetScaleLength(), 5.0f);
        EXPECT_EQ(pkChart->GetZoomFactorX(), 1.5f);
        EXPECT_EQ(pkChart->GetZoomFactorY(), 2.0f);
        EXPECT_EQ(pkChart->GetStartLabelValue(), -3);
        EXPECT_TRUE(pkChart->GetShowBarData());
        EXPECT_EQ(pkChart->GetPointSelectionTolerance(), 1.5f);
        // The bound colour keeps following its property.
        Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF0A0B0Eu);
        EXPECT_EQ(pkChart->GetTextLabelColor(), 0xFF0A0B0Eu);
        // Put back for the second pass, which expects the first colour again after loading.
        Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF0A0B0Cu);
        // The chart area follows the streamed geometry and offsets.
        EXPECT_EQ(pkChart->GetChartArea().m_fX2, 190.0f);
        EXPECT_EQ(pkChart->GetChartArea().m_fY2, 120.0f - 15.0f);
    }

    const std::string kXML = streamtest::WriteXMLBlock(kChart);
    for (const char* pcTag : {"<X-Axis-Representation>", "<LineColors>3</LineColors>", "<MinValueX>",
                              "<LengthOfScaling>", "<EnableSelection>", "<AxisAlignment>"})
    {
        EXPECT_NE(kXML.find(pcTag), std::string::npos) << pcTag;
    }
}

TEST_F(ChartTest, Version1KeepsTheXRange)
{
    CGUIChart kChart;
    kChart.SetRangeX(10, 60);
    kChart.SetRangeY(-5.0f, 5.0f);
    kChart.SetStartLabelValue(4);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::LoadDialog(WriteVersion1(kChart, bBinary), bBinary);
        CGUIChart* pkChart = AsChart(pkLoaded);
        ASSERT_NE(pkChart, nullptr) << bBinary;
        // The written chart had 10 to 60, so 0 to 100 shows that x kept the new chart's own range.
        EXPECT_EQ(pkChart->GetFocusArea().m_fX1, 0.0f);
        EXPECT_EQ(pkChart->GetFocusArea().m_fX2, 100.0f);
        EXPECT_EQ(pkChart->GetFocusArea().m_fY1, -5.0f);
        EXPECT_EQ(pkChart->GetFocusArea().m_fY2, 5.0f);
        EXPECT_EQ(pkChart->GetStartLabelValue(), 4);
    }
}

TEST_F(ChartTest, ColourListsKeepTen)
{
    CGUIChart kChart;
    std::string kXML = streamtest::WriteXMLBlock(kChart);
    std::string kEleven = "<LineColors>11</LineColors>";
    for (unsigned int i = 0; i < 11; ++i)
    {
        // The running number is read as hex digits: entry 9 has 10 + 9, so its colour is
        // 0xFF000019. The eleventh colour must be read past, or the lists after it would be read
        // from the wrong place.
        kEleven += "<Color>0xFF0000" + std::to_string(10 + i) + "</Color>";
    }
    const std::string::size_type uiStart = kXML.find("<LineColors>");
    const std::string::size_type uiEnd = kXML.find("<Color>", kXML.find("</LineColors>"));
    ASSERT_NE(uiStart, std::string::npos);
    // The list's single colour follows the count element, so the replaced part runs from the count
    // up to the end of that colour; 8 is the length of its closing tag.
    const std::string kColor = kXML.substr(uiEnd, kXML.find("</Color>", uiEnd) + 8 - uiEnd);
    kXML.replace(uiStart, uiEnd + kColor.size() - uiStart, kEleven);

    CGUIChart kRead;
    streamtest::ReadXMLBlock(kRead, kXML);
    EXPECT_EQ(kRead.GetNOFLineColors(), 10u);
    EXPECT_EQ(kRead.GetLineColor(9), 0xFF000019u);
    // The bar colours after the list are untouched.
    EXPECT_EQ(kRead.GetBarColor(0), 0xFF4B6113u);
    const std::string kWritten = streamtest::WriteXMLBlock(kRead);
    EXPECT_NE(kWritten.find("<LineColors>10</LineColors>"), std::string::npos);

    // A negative count reads no colour.
    std::string kNegative = streamtest::WriteXMLBlock(kChart);
    const std::string::size_type uiCount = kNegative.find("<PointColors>1</PointColors>");
    ASSERT_NE(uiCount, std::string::npos);
    const std::string::size_type uiColorEnd = kNegative.find("</Color>", uiCount) + 8;
    // The colour is taken out together with the count, because with a negative count no colour is
    // read and a leftover one would stand where the next element is expected.
    kNegative.replace(uiCount, uiColorEnd - uiCount, "<PointColors>-3</PointColors>");
    CGUIChart kNone;
    streamtest::ReadXMLBlock(kNone, kNegative);
    EXPECT_EQ(kNone.GetNOFPointColors(), 0u);
    EXPECT_EQ(kNone.GetPointColor(0), 0u);
    EXPECT_EQ(kNone.GetBarColor(0), 0xFF4B6113u);
}

// An x range written the other way round is read as SetRangeX takes it, low end first.
TEST_F(ChartTest, AnXRangeWrittenTheOtherWayRoundIsReadLowEndFirst)
{
    CGUIChart kChart;
    kChart.SetRangeX(10, 20);
    std::string kXML = streamtest::WriteXMLBlock(kChart);
    for (const auto& rkEnd : {std::make_pair("MinValueX", "20"), std::make_pair("MaxValueX", "10")})
    {
        const std::string kOpen = std::string("<") + rkEnd.first + ">";
        // The value runs from behind the opening tag to the next angle bracket. Replacing both
        // ends turns 10 to 20 into 20 to 10.
        const std::string::size_type uiValue = kXML.find(kOpen) + kOpen.size();
        kXML.replace(uiValue, kXML.find('<', uiValue) - uiValue, rkEnd.second);
    }
    CGUIChart kRead;
    streamtest::ReadXMLBlock(kRead, kXML);
    int iMin = 0;
    int iMax = 0;
    kRead.GetRangeX(iMin, iMax);
    EXPECT_EQ(10, iMin);
    EXPECT_EQ(20, iMax);
    EXPECT_EQ(10.0f, kRead.GetFocusArea().m_fX1);
    EXPECT_EQ(20.0f, kRead.GetFocusArea().m_fX2);
}

TEST(ChartFactory, CreatesTheChart)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIChart::CONTROL_CLASS_ID)));
    ASSERT_NE(pkObject, nullptr);
    const auto& rkDynamic = *pkObject;
    // Compares the exact class: typeid on a reference to a polymorphic object gives its dynamic
    // type, so a class derived from the chart would fail.
    EXPECT_EQ(typeid(rkDynamic), typeid(CGUIChart));
    EXPECT_FALSE(pkObject->IsHighlightable());
}
} // namespace

// The chart holds one request on its font: a new font moves it, the same font changes nothing.
TEST_F(ChartTest, HoldsOneRequestOnItsFont)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const auto Requests = [&rkResources](int iFont)
    { return rkResources.GetFontRequestCount(static_cast<FontResource_t>(iFont)); };
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    // The counts belong to the shared resource manager, so the checks are made against the counts
    // before the chart changes its font.
    const unsigned int uiFirst = Requests(-1);
    const unsigned int uiSecond = Requests(-2);
    pkChart->SetFont(FontResource_t(-1));
    EXPECT_EQ(uiFirst + 1, Requests(-1));
    pkChart->SetFont(FontResource_t(-1));
    EXPECT_EQ(uiFirst + 1, Requests(-1));
    pkChart->SetFont(FontResource_t(-2));
    EXPECT_EQ(uiFirst, Requests(-1));
    EXPECT_EQ(uiSecond + 1, Requests(-2));
    EXPECT_EQ(FontResource_t(-2), pkChart->GetFont());
    pkChart.reset();
    EXPECT_EQ(uiSecond, Requests(-2));
}

// As the reference page says, a chart's values stand at x 0, 1, 2, ... and its x labels add StartValueX.
TEST_F(ChartTest, ValuesStandAtXFromZeroAndLabelsAddTheStartValue)
{
    referencepage::ExpectSays(
        "its columns are the series' values in turn, the first at x 0, the next at x 1.");
    referencepage::ExpectSays("with 2000, the values at x 0, 1, 2 are labelled 2000, 2001, 2002.");
    std::unique_ptr<CGUIChart> pkChart = MakeChart();
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_POINTS);
    pkChart->SetRangeX(0, 10);
    for (float fValue : {10.0f, 20.0f, 30.0f})
    {
        pkChart->AddData(fValue, 0);
    }
    Draw(*pkChart);
    for (unsigned int i = 0; i < 3; ++i)
    {
        const float fValue = 10.0f * static_cast<float>(i + 1);
        // Value i stands at position i, so a click on that spot must select index i; the values
        // differ so that a wrong pairing of x and y misses.
        ASSERT_TRUE(pkChart->DoClick(pkChart->TranslateDataPosToAbsXPos(static_cast<float>(i)),
                                     pkChart->TranslateDataPosToAbsYPos(fValue)))
            << i;
        EXPECT_EQ(i, pkChart->GetSelectedIndex());
    }
    pkChart->SetRepresentationXAxis(3);
    pkChart->SetStartLabelValue(2000);
    const std::vector<std::string> kCalls = Draw(*pkChart);
    for (const char* pcLabel : {"2000", "2001", "2002"})
    {
        // The comma before and the bracket after the label match the end of a text call, so 2000
        // is not found as part of a longer number.
        EXPECT_NE(kCalls.end(), std::find_if(kCalls.begin(), kCalls.end(),
                                             [&](const std::string& rkCall) {
                                                 return rkCall.find(std::string(", ") + pcLabel + ")") !=
                                                        std::string::npos;
                                             }))
            << pcLabel;
    }
}
