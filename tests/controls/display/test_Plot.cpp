/*
 * Checks a plot control through the drawing calls it makes and the values it reports. A test adds
 * samples with AddData, moves the plot on with DoAnimate or Refresh, and draws it; the fixture
 * then finds a source's curve by its line colour and turns pixel heights back into sample values.
 * How many steps follow an added sample decides whether it is visible yet, so the order of these
 * calls matters. Further tests cover dragging, copying, streaming and input outside the accepted
 * range.
 */
#include "DisplayTestSupport.h"
#include "support/ReferencePage.h"

#include "controls/display/CGUIPlot.h"
#include "resources/CDataPoolEntry.h"
#include "zt/CGUIException.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace displaytest;

namespace
{
class PlotTest : public DisplayControlTest
{
protected:
    // At (0, 0), 350 x 100: the zero line is at y 50, the plot area starts at x 50.
    static std::unique_ptr<CGUIPlot> Plot()
    {
        return std::unique_ptr<CGUIPlot>(
            new CGUIPlot(nullptr, 0.0f, 0.0f, 350.0f, 100.0f, ObjectHandle_t(6)));
    }

    // The data lines of the first source (after its line colour).
    std::vector<std::vector<float>> Data(CGUIPlot& rkPlot,
                                         const std::string& kColor = "Color(255, 0, 0, 255)")
    {
        const std::vector<std::string> kCalls = Drawn(rkPlot);
        std::vector<std::vector<float>> kResult;
        // The curve is found by its colour call, so a source drawn in another colour needs that
        // colour passed as kColor.
        std::vector<std::string>::const_iterator it = std::find(kCalls.begin(), kCalls.end(), kColor);
        if (it == kCalls.end())
        {
            return kResult;
        }
        // The curve ends at the first call that is not a line, which keeps the lines of a
        // following source out of the result.
        for (++it; it != kCalls.end() && it->compare(0, 5, "Line(") == 0; ++it)
        {
            kResult.push_back(LineOf(*it));
        }
        return kResult;
    }

    // The value of the newest sample drawn.
    float Newest(CGUIPlot& rkPlot)
    {
        // Reads the first source in its default red; index 3 is the y of a segment's right end.
        const std::vector<std::vector<float>> kLines = Data(rkPlot);
        // Inverts the default y scale of 0.05 units per pixel: a line ending at y 10 gives (50 -
        // 10) * 0.05 = 2. It holds only for offset 0 and that scale. With no lines, -1000 is
        // returned, which matches no value the tests expect.
        return kLines.empty() ? -1000.0f : (50.0f - kLines.back()[3]) * 0.05f;
    }
};
} // namespace

TEST_F(PlotTest, DefaultWindowAndLayout)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    EXPECT_EQ(300u, pkPlot->GetBufferSize());
    EXPECT_EQ(30u, pkPlot->GetWindow());
    EXPECT_TRUE(Timer().IsAnimating(pkPlot.get()));
    const std::vector<std::vector<float>> kLines = Data(*pkPlot);
    // The 300 px plot area at 10 px per sample gives a window of 30, drawn as 30 segments that
    // meet the right edge at x 350.
    ASSERT_EQ(30u, kLines.size());
    EXPECT_EQ((std::vector<float>{50, 50, 60, 50}), kLines[0]);
    EXPECT_EQ((std::vector<float>{340, 50, 350, 50}), kLines[29]);

    const std::vector<std::string> kCalls = Drawn(*pkPlot);
    // The axes come before the curve: the zero line first, then the vertical axis.
    EXPECT_EQ("Line(50, 50, 350, 50)", Only(kCalls, "Line")[0]);
    EXPECT_EQ("Line(50, 5, 50, 95)", Only(kCalls, "Line")[1]);
    // Labels every 20 px: 2 at y 10 down to -2 at y 90.
    const std::vector<std::string> kTexts = Only(kCalls, "Text");
    // Labels every 20 px from 3, above the plot area, down to -2.
    ASSERT_EQ(6u, kTexts.size());
    // 20 px are one unit at 0.05 per pixel. The text stands 5 px above its height, so 3, at y -10,
    // is drawn at -15. A second character moves the start 10 px left, from 35 to 25.
    EXPECT_EQ("Text(35, -15, 3)", kTexts[0]);
    EXPECT_EQ("Text(35, 5, 2)", kTexts[1]);
    EXPECT_EQ("Text(25, 85, -2)", kTexts[5]);

    // An x scale below one pixel per sample is raised to 1, so the window becomes 300 samples, the
    // whole buffer.
    pkPlot->SetScaling(0.5f, 0.1f);
    float fX = 0.0f;
    float fY = 0.0f;
    pkPlot->GetScaling(fX, fY);
    EXPECT_FLOAT_EQ(1.0f, fX);
    EXPECT_EQ(300u, pkPlot->GetWindow());
    // A label step is now 20 * 0.01 = 0.2, which needs one decimal; the second label, 40 px above
    // the zero line, reads 0.4.
    pkPlot->SetScaling(10.0f, 0.01f);
    EXPECT_EQ(1, pkPlot->GetDecimalsY());
    EXPECT_EQ("0.4", TextOf(Only(Drawn(*pkPlot), "Text")[1]));
}

TEST_F(PlotTest, AutomaticRefreshRetainsOrDropsValues)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    // A new slot is filled from the first tick on.
    pkPlot->DoAnimate(1.0f);
    pkPlot->AddData(0, 2.0f);
    pkPlot->DoAnimate(3.0f);
    pkPlot->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(2.0f, Newest(*pkPlot));
    // The last segment also starts at y 10, the height of 2: the retained value fills the
    // following sample as well, so the curve stays flat.
    const std::vector<std::vector<float>> kLines = Data(*pkPlot);
    EXPECT_FLOAT_EQ(10.0f, kLines.back()[1]);

    // The first tick after the switch still shows 2; from the second tick on, a sample without new
    // data falls to 0.
    pkPlot->SetRetainValues(false);
    pkPlot->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(2.0f, Newest(*pkPlot));
    pkPlot->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(0.0f, Newest(*pkPlot));

    // Of two values between ticks, the second shows.
    pkPlot->AddData(0, 1.0f);
    pkPlot->AddData(0, -1.0f);
    // The plot has one source here, so index 3 is out of range; the value must not disturb source
    // 0.
    pkPlot->AddData(3, 7.0f);
    pkPlot->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(-1.0f, Newest(*pkPlot));
}

TEST_F(PlotTest, ManualRefreshShowsOneSampleBehind)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    pkPlot->SetRefresh(false, 100);
    EXPECT_FALSE(Timer().IsAnimating(pkPlot.get()));
    // Each pass adds one value and steps once, yet after the third pass the newest drawn sample is
    // still 2. One more Refresh without data brings up the 3.
    for (float fValue : {1.0f, 2.0f, 3.0f})
    {
        pkPlot->AddData(0, fValue);
        pkPlot->Refresh();
    }
    EXPECT_FLOAT_EQ(2.0f, Newest(*pkPlot));
    pkPlot->Refresh();
    EXPECT_FLOAT_EQ(3.0f, Newest(*pkPlot));
}

TEST_F(PlotTest, SourcesAndBufferSizes)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    // A count of 11 is refused and the old count of 1 stays.
    pkPlot->SetNumberOfDataSources(11);
    EXPECT_EQ(1u, pkPlot->GetNumberOfDataSources());
    pkPlot->DoAnimate(1.0f);
    pkPlot->AddData(0, 4.0f);
    pkPlot->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(4.0f, Newest(*pkPlot));
    // Changing the number of sources empties the buffers: the 4 just drawn is gone.
    pkPlot->SetNumberOfDataSources(2);
    EXPECT_FLOAT_EQ(0.0f, Newest(*pkPlot));
    pkPlot->SetLineColor(1, 0xFF0000FFu);
    pkPlot->AddData(1, 3.0f);
    pkPlot->DoAnimate(1.0f);
    // Blue selects the second source. 3 / 0.05 is 60 px, so the line ends at y -10, above the
    // control's top edge: the plot does not clamp values to its height.
    EXPECT_FLOAT_EQ(50.0f - 3.0f / 0.05f, Data(*pkPlot, "Color(0, 0, 255, 255)").back()[3]);

    // Ring positions beyond a smaller buffer are brought below it.
    for (unsigned int i = 0; i < 250; ++i)
    {
        pkPlot->DoAnimate(1.0f);
    }
    // The ticks above have carried the ring positions well past 10. They must be brought inside
    // the new size, or the adding and stepping below would index beyond the buffer.
    pkPlot->SetBufferSize(10);
    EXPECT_LT(pkPlot->GetDisplayPosition(), 10u);
    EXPECT_LT(pkPlot->GetWritePosition(), 10u);
    pkPlot->AddData(1, 1.0f);
    pkPlot->DoAnimate(1.0f);
    pkPlot->Refresh();
    // The smallest buffer is one sample, so a size of 0 becomes 1 and the ring still has a slot to
    // write to.
    pkPlot->SetBufferSize(0);
    EXPECT_EQ(1u, pkPlot->GetBufferSize());
    pkPlot->DoAnimate(1.0f);
    pkPlot->AddData(0, 1.0f);

    // A buffer just as long as the window still ends at the newest sample.
    pkPlot->SetBufferSize(30);
    pkPlot->UpdateWindow();
    EXPECT_EQ(30u, pkPlot->GetWindow());
    // Forty samples go once round the 30-slot ring and on into it. The last value is 39 % 7 = 4
    // and the one before it 38 % 7 = 3, which is where the last segment has to start.
    for (unsigned int i = 0; i < 40; ++i)
    {
        pkPlot->AddData(0, static_cast<float>(i % 7));
        pkPlot->DoAnimate(1.0f);
    }
    EXPECT_FLOAT_EQ(39.0f - 35.0f, Newest(*pkPlot));
    const std::vector<std::vector<float>> kLines = Data(*pkPlot);
    ASSERT_EQ(30u, kLines.size());
    EXPECT_FLOAT_EQ(50.0f - 3.0f / 0.05f, kLines.back()[1]);
}

TEST_F(PlotTest, DragMovesTheZeroLine)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    // Only the vertical part of the drag counts: 15 px down moves the zero line from y 50 to 65,
    // while its x range stays 50 to 350. A double click puts the offset back to 0.
    EXPECT_TRUE(pkPlot->DoDrag(10.0f, 15.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(15.0f, pkPlot->GetOffset());
    EXPECT_EQ("Line(50, 65, 350, 65)", Only(Drawn(*pkPlot), "Line")[0]);
    EXPECT_TRUE(pkPlot->DoDoubleClick(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, pkPlot->GetOffset());
    // A plot that is not interactive reports the drag as not handled and keeps its offset.
    pkPlot->SetInteractive(false);
    EXPECT_FALSE(pkPlot->DoDrag(10.0f, 15.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, pkPlot->GetOffset());
}

TEST_F(PlotTest, CopiesGetClearedBuffersAndOwnColours)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    pkPlot->SetNumberOfDataSources(3);
    pkPlot->SetLineColor(2, 0xFF00FF00u);
    pkPlot->DoAnimate(1.0f);
    pkPlot->AddData(0, 5.0f);
    pkPlot->DoAnimate(1.0f);
    CGUIPlot kCopy(*pkPlot);
    EXPECT_EQ(3u, kCopy.GetNumberOfDataSources());
    EXPECT_EQ(0xFF00FF00u, kCopy.GetLineColor(2));
    EXPECT_EQ(3u, kCopy.GetNumberOfLineColors());
    // The copy takes over the sources and colours but starts with empty buffers, so the 5 of the
    // original is not in it.
    EXPECT_FLOAT_EQ(0.0f, Newest(kCopy));
    // Writing to the third source needs buffers for all three in the copy itself. The checks below
    // show that neither its samples nor its colour reach the original.
    kCopy.AddData(2, 1.0f);
    kCopy.DoAnimate(1.0f);
    kCopy.SetLineColor(2, 0xFF0000FFu);
    EXPECT_EQ(0xFF00FF00u, pkPlot->GetLineColor(2));
    EXPECT_FLOAT_EQ(5.0f, Newest(*pkPlot));
    CGUIPlot kAssigned;
    kAssigned = *pkPlot;
    EXPECT_EQ(3u, kAssigned.GetNumberOfDataSources());
    // The target was built with default settings; using index 2 makes sure assignment gave it
    // buffers for the new number of sources.
    kAssigned.AddData(2, 1.0f);
    kAssigned.DoAnimate(1.0f);
}

TEST_F(PlotTest, Streams)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    pkPlot->SetNumberOfDataSources(2);
    pkPlot->SetBufferSize(77);
    pkPlot->SetRefresh(false, 250);
    pkPlot->SetRetainValues(false);
    pkPlot->SetLabelSpacingY(25);
    pkPlot->SetScaling(5.0f, 0.2f);
    pkPlot->SetPadding(30.0f, 8.0f);
    // A colour given as a property must come back as that property, not as the colour it resolves
    // to.
    pkPlot->SetLineColor(1, GlobalProperty_t(-12));
    pkPlot->SetAxisColor(0xFF010203u);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkPlot, bBinary);
        CGUIPlot* pkRead = dynamic_cast<CGUIPlot*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(2u, pkRead->GetNumberOfDataSources());
        EXPECT_EQ(77u, pkRead->GetBufferSize());
        // Both variables start with values other than the expected ones, so a GetRefresh that left
        // them alone would fail.
        bool bAutomatic = true;
        unsigned int uiInterval = 0;
        pkRead->GetRefresh(bAutomatic, uiInterval);
        EXPECT_FALSE(bAutomatic);
        EXPECT_EQ(250u, uiInterval);
        EXPECT_FALSE(Timer().IsAnimating(pkRead));
        EXPECT_FALSE(pkRead->GetRetainValues());
        EXPECT_EQ(25u, pkRead->GetLabelSpacingY());
        // The window is worked out from the loaded values: (350 - 30) / 5 = 64 samples, within the
        // buffer of 77.
        EXPECT_EQ(64u, pkRead->GetWindow());
        EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
                  pkRead->GetColorProperty(CGUIPlot::INDEX_LINECOLOR + 1));
        EXPECT_EQ(0xFF010203u, pkRead->GetAxisColor());
    }

    std::string kText = WriteXML(*Plot());
    ReplaceElement(kText, "BufferSize", "<BufferSize>0</BufferSize>");
    ReplaceElement(kText, "Label-Spacing", "<Label-Spacing>0</Label-Spacing>");
    std::string kColours = "<LineColors>12</LineColors>\n";
    for (unsigned int i = 0; i < 12; ++i)
    {
        // The modulo keeps the last part to one digit, so each colour has eight hex digits.
        kColours += "<Color>0xff00000" + std::to_string(i % 10) + "</Color>\n";
    }
    kText.replace(kText.find("<LineColors>"), kText.find("<DrawLineWidth>") - kText.find("<LineColors>"),
                  kColours);
    // Version 0 holds the same block.
    kText.replace(kText.find("<ClassVersion>1"), 15, "<ClassVersion>0");
    CGUIPlot kRead;
    ReadXML(kRead, kText);
    // Values out of range in the file are corrected while reading: buffer size 0 becomes 1, and of
    // twelve colours ten are kept.
    EXPECT_EQ(1u, kRead.GetBufferSize());
    EXPECT_EQ(10u, kRead.GetNumberOfLineColors());
    EXPECT_TRUE(Timer().IsAnimating(&kRead));
    // A label spacing of 0 is kept when it comes from a file and means no labels.
    EXPECT_TRUE(Only(Drawn(kRead), "Text").empty());
    const std::string kBack = WriteXML(kRead);
    EXPECT_NE(std::string::npos, kBack.find("<LineColors>10</LineColors>"));
    EXPECT_NE(std::string::npos, kBack.find("<Label-Spacing>0</Label-Spacing>"));
    kRead.SetLabelSpacingY(0);
    EXPECT_EQ(0u, kRead.GetLabelSpacingY());
    kRead.SetLabelSpacingY(10);
    // The setter ignores 0, unlike the stream: the spacing stays at the last value set, 10.
    kRead.SetLabelSpacingY(0);
    EXPECT_EQ(10u, kRead.GetLabelSpacingY());
}

// A damaged file's buffer size must not make the plot allocate gigabytes.
TEST_F(PlotTest, AStreamedBufferSizeIsBounded)
{
    std::string kText = WriteXML(*Plot());
    // The number still fits a 32-bit unsigned integer, so it reaches the plot's own limit of
    // 1048576 and is not stopped by the parsing.
    ReplaceElement(kText, "BufferSize", "<BufferSize>4000000000</BufferSize>");
    CGUIPlot kRead;
    TraceRecorder kTrace;
    ReadXML(kRead, kText);
    EXPECT_EQ(1048576u, kRead.GetBufferSize());
    // The check stops here if nothing was recorded, because front() on an empty list is undefined.
    ASSERT_FALSE(kTrace.m_kLines.empty());
    EXPECT_NE(std::string::npos,
              kTrace.m_kLines.front().find(
                  "ERROR: CGUIPlot::ReadFromStream: The description gives a plot the BufferSize "
                  "4000000000, above 1048576; that many samples are kept."));

    // The limit itself is still accepted; only larger sizes are cut.
    ReplaceElement(kText, "BufferSize", "<BufferSize>1048576</BufferSize>");
    CGUIPlot kLargest;
    ReadXML(kLargest, kText);
    EXPECT_EQ(1048576u, kLargest.GetBufferSize());
}

TEST_F(PlotTest, SamplesThatAreNoNumbersLeaveGaps)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    // Without this the value that is no number would be repeated on later ticks and the gap would
    // grow.
    pkPlot->SetRetainValues(false);
    pkPlot->DoAnimate(1.0f);
    pkPlot->AddData(0, std::nanf(""));
    pkPlot->DoAnimate(1.0f);
    // At the right end the bad sample touches one segment, so 29 of 30 remain. Two ticks later it
    // has a neighbour on both sides and costs two segments, leaving 28.
    EXPECT_EQ(29u, Data(*pkPlot).size());
    pkPlot->DoAnimate(1.0f);
    pkPlot->DoAnimate(1.0f);
    EXPECT_EQ(28u, Data(*pkPlot).size());
    pkPlot->SetScaling(std::nanf(""), 0.05f);
    float fX = 0.0f;
    float fY = 0.0f;
    pkPlot->GetScaling(fX, fY);
    // An x scale that is no number ends at the lower limit of 1, like one that is too small.
    EXPECT_FLOAT_EQ(1.0f, fX);
}

// A plot takes its values from the application alone: a data-pool entry naming it draws nothing on it.
TEST_F(PlotTest, ADataPoolEntryNamingThePlotDrawsNothingOnIt)
{
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    pkPlot->GetDataPoolConnector();
    pkPlot->DoAnimate(1.0f);
    const std::vector<std::string> kBefore = Drawn(*pkPlot);
    CDataPoolEntry kEntry;
    kEntry.SetQuantity(1, 1, false);
    kEntry.Get(0, 0) = CGUIValue(7.0f);
    // The entry is refused and the drawing stays the same; the tick further down makes sure that
    // the 7 does not turn up late either.
    EXPECT_FALSE(pkPlot->SetValue(kEntry));
    EXPECT_EQ(kBefore, Drawn(*pkPlot));
    pkPlot->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(0.0f, Newest(*pkPlot));
    // Where the application adds the value, it is drawn.
    pkPlot->AddData(0, 7.0f);
    pkPlot->DoAnimate(1.0f);
    EXPECT_FLOAT_EQ(7.0f, Newest(*pkPlot));
}

// As the reference page says, a plot the application feeds nothing draws each curve as a flat line at 0.
TEST_F(PlotTest, APlotFedNothingDrawsAFlatLineAtZero)
{
    referencepage::ExpectSays("and the plot's axes and, for each curve, a flat line at 0");
    std::unique_ptr<CGUIPlot> pkPlot = Plot();
    pkPlot->DoAnimate(1.0f);
    const std::vector<std::vector<float>> kLines = Data(*pkPlot);
    ASSERT_FALSE(kLines.empty());
    // Both ends of each segment must lie on the zero line at y 50; the first start and the last
    // end then show that the curve spans the whole plot area.
    for (const std::vector<float>& rkLine : kLines)
    {
        EXPECT_EQ(50.0f, rkLine[1]);
        EXPECT_EQ(50.0f, rkLine[3]);
    }
    EXPECT_EQ(50.0f, kLines.front()[0]);
    EXPECT_EQ(350.0f, kLines.back()[2]);
}
