/*
 * Checks a graph control by the lines, texts and colours it draws, with small function objects
 * standing in for application data. Pixel positions follow from the fixed 200 x 100 size, the
 * default scaling of 0.05 units per pixel and a label every 20 pixels, so one label step is one
 * unit. Tests pick out calls by kind and position, which makes the drawing order part of what they
 * check: axes come first, and a function's lines follow its colour call. The remaining tests cover
 * panning, scaling, copying and streaming, including altered XML.
 */
#include "DisplayTestSupport.h"

#include "controls/display/CGUIGraph.h"
#include "resources/CDataPoolEntry.h"
#include "zt/CGUIException.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace displaytest;

namespace
{
class Identity : public CGUIGraphFunction
{
public:
    // With equal scaling on both axes this gives a 45 degree line, so expected heights can be read
    // straight from the x distance to the origin.
    float Evaluate(const float& fX) override { return fX; }
};

class Power : public CGUIGraphFunction
{
public:
    // Exceeds the range of float once fX passes about 38.5; pow() then returns infinity.
    float Evaluate(const float& fX) override { return std::pow(10.0f, fX); }
};

// No number left of the origin, none at all at it.
class Gap : public CGUIGraphFunction
{
public:
    float Evaluate(const float& fX) override
    {
        // The band of 0.001 around zero absorbs rounding in the argument. It is far narrower than
        // the distance between two samples, 5 px * 0.05 = 0.25, so only the sample at the origin
        // falls into it.
        return fX < -0.001f ? std::nan("") : (fX < 0.001f ? INFINITY : fX);
    }
};

class GraphTest : public DisplayControlTest
{
protected:
    // At (0, 0), 200 x 100: the origin is (100, 50).
    static std::unique_ptr<CGUIGraph> Graph()
    {
        return std::unique_ptr<CGUIGraph>(
            new CGUIGraph(nullptr, 0.0f, 0.0f, 200.0f, 100.0f, ObjectHandle_t(4)));
    }

    // The label texts in drawing order, x labels first.
    std::vector<std::string> Labels(CGUIGraph& rkGraph)
    {
        // With the default size and spacing, indices 0 to 10 are the x labels: 5 is the one at the
        // origin and 6 the first to its right. The tests index the result on that basis.
        std::vector<std::string> kResult;
        for (const std::string& rkCall : Only(Drawn(rkGraph), "Text"))
        {
            kResult.push_back(TextOf(rkCall));
        }
        return kResult;
    }
};
} // namespace

TEST_F(GraphTest, DefaultAxesAndLabels)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    const std::vector<std::string> kCalls = Drawn(*pkGraph);
    const std::vector<std::string> kLines = Only(kCalls, "Line");
    // Guards the two index accesses below; the exact number of lines is checked further down.
    ASSERT_LE(2u, kLines.size());
    EXPECT_EQ("Line(0, 50, 200, 50)", kLines[0]);
    EXPECT_EQ("Line(100, 0, 100, 100)", kLines[1]);
    const std::vector<std::string> kTexts = Only(kCalls, "Text");
    ASSERT_EQ(11u + 6u, kTexts.size());
    // x labels every 20 px from the left edge to the right edge, 6 px below the axis.
    EXPECT_EQ("Text(-10, 56, -5)", kTexts[0]);
    // Labels are centred on their position. One character is 10 px wide here, so "0" at x = 100
    // starts at 95 and "-5" at x = 0 starts at -10.
    EXPECT_EQ("Text(95, 56, 0)", kTexts[5]);
    EXPECT_EQ("Text(195, 56, 5)", kTexts[10]);
    // y labels from 3 above the top down to -2.
    EXPECT_EQ("Text(84, -15, 3)", kTexts[11]);
    // The y labels end 6 px left of the axis: "2" starts at 100 - 6 - 10 = 84, the two characters
    // of "-2" at 74. Vertically they are centred too: the value 2 lies at 50 - 40 = 10, so its
    // text starts at 5.
    EXPECT_EQ("Text(84, 5, 2)", kTexts[12]);
    EXPECT_EQ("Text(74, 85, -2)", kTexts[16]);
    // With helper lines in both directions: a vertical one at each x label, a horizontal
    // one at each y label, besides the ticks.
    EXPECT_EQ(2u + 2u * 11u + 2u * 6u, kLines.size());
    const std::vector<std::string>::const_iterator itHelper =
        std::find(kCalls.begin(), kCalls.end(), std::string("Line(0, 0, 0, 100)"));
    ASSERT_NE(kCalls.end(), itHelper);
    // The colour call must come directly before the first helper line, or that line would take the
    // colour of whatever was drawn earlier.
    EXPECT_EQ("Color(204, 204, 204, 255)", *(itHelper - 1));

    // Without helper lines the axes and one tick per label remain: 2 + 11 + 6 = 19.
    pkGraph->SetHelperLines(0);
    EXPECT_EQ(2u + 11u + 6u, Only(Drawn(*pkGraph), "Line").size());
}

TEST_F(GraphTest, DecimalsFollowTheLabelStep)
{
    struct Case_t
    {
        float fScaling;
        unsigned char ucDecimals;
        std::string kFirstPositive;
    };
    // The label step is 20 px times the scaling: 0.01 gives 0.2 and needs one decimal, 0.001 gives
    // 0.02 and needs two. A step of 1/3 has no short decimal form; it reports 7, and the text then
    // shows six digits.
    const Case_t akCases[] = {{0.05f, 0, "1"},
                              {0.01f, 1, "0.2"},
                              {0.001f, 2, "0.02"},
                              {1.0f / 60.0f, 7, "0.333333"},
                              {0.5f, 0, "10"}};
    for (const Case_t& c : akCases)
    {
        std::unique_ptr<CGUIGraph> pkGraph = Graph();
        pkGraph->SetScaling(c.fScaling, 0.05f);
        EXPECT_EQ(c.ucDecimals, pkGraph->GetDecimalsX()) << c.fScaling;
        EXPECT_EQ(c.kFirstPositive, Labels(*pkGraph)[6]) << c.fScaling;
    }
}

TEST_F(GraphTest, LogarithmicAxis)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    pkGraph->SetAxisStyle(CGUICommonEnums::AXISSTYLE_LOGARITHMIC, CGUICommonEnums::AXISSTYLE_LINEAR);
    EXPECT_EQ(7, pkGraph->GetDecimalsX());
    std::vector<std::string> kLabels = Labels(*pkGraph);
    // On a logarithmic axis the label is the base raised to the linear position: 10^0 = 1 at the
    // origin, 10^2 = 100 two steps to the right.
    EXPECT_EQ("1.000000", kLabels[5]);
    EXPECT_EQ("100.000000", kLabels[7]);
    // Back to linear: the decimals follow, the fractional form stays.
    pkGraph->SetAxisStyle(CGUICommonEnums::AXISSTYLE_LINEAR, CGUICommonEnums::AXISSTYLE_LINEAR);
    EXPECT_EQ(0, pkGraph->GetDecimalsX());
    EXPECT_EQ("1", Labels(*pkGraph)[6]);

    struct Case_t
    {
        unsigned int uiBase;
        float fValue;
        float fResult;
    };
    // Values without a logarithm give 0 instead of NaN, so -1 and 1 both map to 0. The base
    // matters: 8 to base 2 gives 3, as does 1000 to base 10.
    for (const Case_t& c :
         {Case_t{10, 1000.0f, 3.0f}, Case_t{10, -1.0f, 0.0f}, Case_t{2, 8.0f, 3.0f}, Case_t{10, 1.0f, 0.0f}})
    {
        EXPECT_NEAR(c.fResult, CGUIGraph::Log2Lin(c.uiBase, c.fValue), 1e-6f) << c.uiBase << " " << c.fValue;
    }
    EXPECT_FLOAT_EQ(100.0f, CGUIGraph::Lin2Log(10, 2.0f));

    // A base below 2 has no logarithm to draw by: no labels, no data.
    Power kPower;
    // At linear position t the argument is 10^t and the value 10^(10^t), which leaves the range of
    // float from about t = 1.6 on. The check below therefore asks for more lines than the 36 of
    // the axes, ticks and helper lines, not for an exact number.
    pkGraph->SetFunction(0, &kPower);
    pkGraph->SetAxisStyle(CGUICommonEnums::AXISSTYLE_LOGARITHMIC, CGUICommonEnums::AXISSTYLE_LOGARITHMIC);
    pkGraph->SetLogBase(10, 10);
    std::vector<std::string> kCalls = Drawn(*pkGraph);
    EXPECT_EQ("1.000000", TextOf(Only(kCalls, "Text")[5]));
    // Power of a logarithmic argument on a logarithmic y axis.
    EXPECT_LT(2u + 2u * 11u + 2u * 6u, Only(kCalls, "Line").size());
    pkGraph->SetLogBase(1, 1);
    kCalls = Drawn(*pkGraph);
    // Exactly the 36 lines of axes, ticks and helper lines are left: an unusable base removes the
    // data and the label texts but not the grid.
    EXPECT_EQ(2u + 2u * 11u + 2u * 6u, Only(kCalls, "Line").size());
    for (const std::string& rkText : Only(kCalls, "Text"))
    {
        EXPECT_EQ("", TextOf(rkText)) << rkText;
    }
}

TEST_F(GraphTest, FunctionsDrawSegmentsFromTheCentreOutwards)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    pkGraph->SetHelperLines(0);
    Identity kIdentity;
    pkGraph->SetFunction(1, &kIdentity);
    pkGraph->SetLineColor(1, 0xFF00FF00u);
    TraceRecorder kTrace;
    // Slots run from 0 to 9, so 10 is refused with a traced error. The recorder has to exist
    // before this call to catch the message.
    pkGraph->SetFunction(10, &kIdentity);
    ASSERT_FALSE(kTrace.m_kLines.empty());
    EXPECT_NE(std::string::npos, kTrace.m_kLines.back().find("ERROR: CGUIGraph::SetFunction"));

    std::vector<std::string> kCalls = Drawn(*pkGraph);
    // Green is used by slot 1 alone, so the lines from its colour call onwards are the function's
    // data, without axes or ticks.
    std::vector<std::string>::iterator it =
        std::find(kCalls.begin(), kCalls.end(), std::string("Color(0, 255, 0, 255)"));
    ASSERT_NE(kCalls.end(), it);
    const std::vector<std::string> kData = Only(std::vector<std::string>(it, kCalls.end()), "Line");
    // Samples lie 5 px apart. The right half starts segments at x = 100, 105, ... 200, the left
    // half at 100, 95, ... 0, which makes 21 each. Both halves begin at the origin, so that
    // segment is drawn twice. Each runs from its x to x + 5, and heights beyond the control are
    // not cut, as in y = -50 or 150.
    ASSERT_EQ(21u + 21u, kData.size());
    EXPECT_EQ("Line(100, 50, 105, 45)", kData[0]);
    EXPECT_EQ("Line(200, -50, 205, -55)", kData[20]);
    EXPECT_EQ("Line(100, 50, 105, 45)", kData[21]);
    EXPECT_EQ("Line(0, 150, 5, 145)", kData[41]);

    // No segments for a spacing of 0, no heights for a y scaling of 0.
    pkGraph->SetValueSpacing(0);
    EXPECT_TRUE(Only(Drawn(*pkGraph), "Color(0, 255").empty());
    std::string kText = WriteXML(*pkGraph);
    EXPECT_NE(std::string::npos, kText.find("<Value-Spacing>0</Value-Spacing>"));
    pkGraph->SetValueSpacing(5);
    kText = WriteXML(*pkGraph);
    // SetScaling() ignores a 0, so the stream is the way to get a y scaling of 0 into the graph.
    // Searching from the Y-Axis tag on keeps an earlier Scaling element untouched.
    const std::string::size_type uiY = kText.find("<Scaling>", kText.find("<Y-Axis>"));
    kText.replace(uiY, kText.find("</Scaling>", uiY) - uiY, "<Scaling>0");
    ReadXML(*pkGraph, kText);
    EXPECT_TRUE(Only(Drawn(*pkGraph), "Color(0, 255").empty());
}

TEST_F(GraphTest, ScalingKeepsTheValueUnderTheOriginAndDragPans)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    // The offset is kept in pixels and converted when the scaling changes: 40 px * 0.05 = 2 units,
    // and 2 / 0.1 = 20 px. The y scaling of 0 passed next means no change, so y keeps both its
    // 0.05 and its offset of 10.
    pkGraph->SetOffset(40.0f, 10.0f);
    pkGraph->SetScaling(0.1f, 0.0f);
    float fX = 0.0f;
    float fY = 0.0f;
    pkGraph->GetOffset(fX, fY);
    EXPECT_FLOAT_EQ(20.0f, fX);
    EXPECT_FLOAT_EQ(10.0f, fY);
    pkGraph->GetScaling(fX, fY);
    EXPECT_FLOAT_EQ(0.1f, fX);
    EXPECT_FLOAT_EQ(0.05f, fY);

    pkGraph->SetOffset(0.0f, 0.0f);
    // The drag distance is added to the offset in pixels, which moves the x axis from y = 50 to
    // 45. A double click sets the offset back to 0 in both directions.
    EXPECT_TRUE(pkGraph->DoDrag(15.0f, -5.0f, 0.0f, 0.0f));
    EXPECT_EQ("Line(0, 45, 200, 45)", Only(Drawn(*pkGraph), "Line")[0]);
    EXPECT_TRUE(pkGraph->DoDoubleClick(0.0f, 0.0f));
    pkGraph->GetOffset(fX, fY);
    EXPECT_FLOAT_EQ(0.0f, fX);
    EXPECT_FLOAT_EQ(0.0f, fY);
    // A graph that is not interactive returns false for both gestures and leaves the offset alone.
    pkGraph->SetInteractive(false);
    EXPECT_FALSE(pkGraph->DoDrag(15.0f, -5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(pkGraph->DoDoubleClick(0.0f, 0.0f));
    pkGraph->GetOffset(fX, fY);
    EXPECT_FLOAT_EQ(0.0f, fX);
}

TEST_F(GraphTest, LineColoursAndStreams)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    // Setting a colour past the end extends the list: entry 0 keeps its default red, and the
    // skipped entries 1 and 2 are filled with opaque black.
    pkGraph->SetLineColor(3, 0xFF123456u);
    EXPECT_EQ(4u, pkGraph->GetNumberOfLineColors());
    EXPECT_EQ(0xFFFF0000u, pkGraph->GetLineColor(0));
    EXPECT_EQ(0xFF000000u, pkGraph->GetLineColor(1));
    EXPECT_EQ(0xFF000000u, pkGraph->GetLineColor(2));
    EXPECT_EQ(0xFF123456u, pkGraph->GetLineColor(3));
    pkGraph->SetLineColor(1, GlobalProperty_t(-12));
    pkGraph->SetAxisStyle(0, 1);
    pkGraph->SetLabelSpacing(25, 30);
    pkGraph->SetLogBase(2, 3);
    pkGraph->SetHelperLines(2);
    pkGraph->SetHelperLinesColor(0xFF010203u);
    pkGraph->SetInteractive(false);

    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkGraph, bBinary);
        CGUIGraph* pkRead = dynamic_cast<CGUIGraph*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(4u, pkRead->GetNumberOfLineColors());
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(CGUIGraph::INDEX_LINECOLOR + 1));
        EXPECT_EQ(0xFF123456u, pkRead->GetLineColor(3));
        unsigned int uiX = 0;
        unsigned int uiY = 0;
        pkRead->GetLabelSpacing(uiX, uiY);
        EXPECT_EQ(25u, uiX);
        EXPECT_EQ(30u, uiY);
        pkRead->GetLogBase(uiX, uiY);
        EXPECT_EQ(3u, uiY);
        // 9 is neither of the styles set above, so a getter that failed to write its result would
        // be noticed.
        CGUIGraph::AxisStyle_t eX = 9;
        CGUIGraph::AxisStyle_t eY = 9;
        pkRead->GetAxisStyle(eX, eY);
        EXPECT_EQ(1u, eY);
        // The 7 was never set directly; it has to follow from the logarithmic y style once the
        // graph is loaded.
        EXPECT_EQ(7, pkRead->GetDecimalsY());
        EXPECT_EQ(2u, pkRead->GetHelperLines());
        EXPECT_EQ(0xFF010203u, pkRead->GetHelperLinesColor());
        EXPECT_FALSE(pkRead->GetInteractive());
    }

    // Twelve colours read: ten kept and written back.
    std::string kText = WriteXML(*pkGraph);
    std::string kColours = "<LineColors>12</LineColors>\n";
    for (unsigned int i = 0; i < 12; ++i)
    {
        // The two decimal digits are read as part of a hexadecimal number, so entry 9 becomes
        // 0xFF000009.
        kColours += "<Color>0xff0000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "</Color>\n";
    }
    kText.replace(kText.find("<LineColors>"), kText.find("<DrawLineWidth>") - kText.find("<LineColors>"),
                  kColours);
    CGUIGraph kRead;
    ReadXML(kRead, kText);
    EXPECT_EQ(10u, kRead.GetNumberOfLineColors());
    EXPECT_EQ(0xFF000009u, kRead.GetLineColor(9));
    // Reading a colour beyond the list returns 0 and does not extend it.
    EXPECT_EQ(0u, kRead.GetLineColor(10));
    const std::string kBack = WriteXML(kRead);
    EXPECT_NE(std::string::npos, kBack.find("<LineColors>10</LineColors>"));

    // Version 0 holds the same block.
    std::string kOld = kText;
    kOld.replace(kOld.find("<ClassVersion>1"), 15, "<ClassVersion>0");
    CGUIGraph kOlder;
    ReadXML(kOlder, kOld);
    EXPECT_EQ(10u, kOlder.GetNumberOfLineColors());

    kText.replace(kText.find("<LineColors>12"), 16, "<LineColors>-1");
    EXPECT_THROW(ReadXML(kRead, kText), CGUIStreamingException);

    // A label spacing of 0 draws no labels and is kept.
    pkGraph->SetLabelSpacing(0, 0);
    EXPECT_TRUE(Labels(*pkGraph).empty());
    EXPECT_NE(std::string::npos, WriteXML(*pkGraph).find("<Label-Spacing>0</Label-Spacing>"));
}

TEST_F(GraphTest, CopiesShareFunctionsAndColours)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    Identity kIdentity;
    // The graph gets a plain pointer to an object on the stack and does not own it. pkGraph is
    // declared before the function and so destroyed after it, which means a graph must not use its
    // functions in its destructor.
    pkGraph->SetFunction(2, &kIdentity);
    pkGraph->SetLineColor(2, 0xFF00FF00u);
    pkGraph->SetOffset(3.0f, 4.0f);
    CGUIGraph kCopy(*pkGraph);
    EXPECT_EQ(&kIdentity, kCopy.GetFunction(2));
    EXPECT_EQ(0xFF00FF00u, kCopy.GetLineColor(2));
    EXPECT_EQ(3u, kCopy.GetNumberOfLineColors());
    CGUIGraph kAssigned;
    kAssigned = *pkGraph;
    float fX = 0.0f;
    float fY = 0.0f;
    kAssigned.GetOffset(fX, fY);
    EXPECT_FLOAT_EQ(4.0f, fY);
    // Equal call lists cover the offset, function and colour together, including the order in
    // which they are drawn.
    EXPECT_EQ(Drawn(*pkGraph), Drawn(kCopy));
}

TEST_F(GraphTest, ValuesThatAreNoNumbersLeaveGaps)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    pkGraph->SetHelperLines(0);
    Gap kGap;
    pkGraph->SetFunction(0, &kGap);
    const std::vector<std::string> kCalls = Drawn(*pkGraph);
    // Slot 0 draws in the default red, since no line colour is set in this test.
    std::vector<std::string>::const_iterator it =
        std::find(kCalls.begin(), kCalls.end(), std::string("Color(255, 0, 0, 255)"));
    ASSERT_NE(kCalls.end(), it);
    const std::vector<std::string> kData = Only(std::vector<std::string>(it, kCalls.end()), "Line");
    // Right of the origin only, and not the segment that starts at it.
    ASSERT_EQ(20u, kData.size());
    EXPECT_EQ("Line(105, 45, 110, 40)", kData[0]);
}

// A graph draws the functions the application gives it alone: a data-pool entry naming it draws
// nothing on its axes.
TEST_F(GraphTest, ADataPoolEntryNamingTheGraphDrawsNothingOnIt)
{
    std::unique_ptr<CGUIGraph> pkGraph = Graph();
    pkGraph->GetDataPoolConnector();
    const std::vector<std::string> kAxes = Drawn(*pkGraph);
    CDataPoolEntry kEntry;
    kEntry.SetQuantity(2, 1, false);
    kEntry.Get(0, 0) = CGUIValue(3.0f);
    kEntry.Get(1, 0) = CGUIValue(4.0f);
    // The entry holds two real values, so the refusal is not caused by an empty entry.
    EXPECT_FALSE(pkGraph->SetValue(kEntry));
    EXPECT_EQ(kAxes, Drawn(*pkGraph));
    // A function the application gives is drawn.
    Identity kIdentity;
    pkGraph->SetFunction(0, &kIdentity);
    // Shows that the comparison above can tell the difference: a function with data does lengthen
    // the list of calls.
    EXPECT_GT(Drawn(*pkGraph).size(), kAxes.size());
}
