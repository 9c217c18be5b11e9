/*
 * Checks CGUISegmentBar, which shows a value of its range as a row or column of blitted segments
 * and turns pointer positions back into values. A test builds a bar, changes it through its
 * setters or its range, and compares the getters or the nine-patch calls in the journal of
 * m_pkGfx. Taking the journal empties it, so older calls are dropped that way before DoDraw.
 * Pointer and journal coordinates are absolute.
 */
#include "controls/ValueTestSupport.h"

#include "controls/values/CGUISegmentBar.h"
#include "support/ClassIDLines.h"

using namespace valuetest;

namespace
{
// Segments() compares with the text "-69", so a new value for eActive needs the same change there.
const ImageResource_t eInactive = ImageResource_t(-70);
const ImageResource_t eActive = ImageResource_t(-69);

class SegmentBarTest : public ValueControlTest
{
protected:
    // A row at (10, 20), 110 x 30, range 0..5, margins 5, gap 5: segments 16 wide.
    static CGUISegmentBar* Row()
    {
        // The caller owns the bar, which has no parent. Five segments share what margins and gaps
        // leave: (110 - 2 * 5 - 4 * 5) / 5 = 16 wide, so one starts every 16 + 5 = 21.
        CGUISegmentBar* pkBar = new CGUISegmentBar(nullptr, 10.0f, 20.0f, 110.0f, 30.0f, ObjectHandle_t(1));
        pkBar->GetRange().SetRange(0, 5);
        pkBar->CheckForValueChange();
        pkBar->UpdateValues();
        pkBar->SetImages(eInactive, eActive);
        pkBar->SetMargin(5.0f, 5.0f);
        pkBar->SetGap(5.0f);
        return pkBar;
    }

    // "x:image" for every segment blit.
    std::vector<std::string> Segments()
    {
        std::vector<std::string> kResult;
        for (const std::string& rkCall : m_pkGfx->TakeJournal("NinePatch("))
        {
            // NinePatch(image, x1, y1, ...
            const std::string::size_type uiImage = rkCall.find('(') + 1;
            // For "NinePatch(-69, 15, ..." uiImage points at "-69" and uiX skips the comma and
            // space to "15", giving "15:active". The left edge stays text, so expected values must
            // match the journal's number format.
            const std::string::size_type uiX = rkCall.find(", ", uiImage) + 2;
            const std::string kImage = rkCall.substr(uiImage, rkCall.find(',', uiImage) - uiImage);
            kResult.push_back(rkCall.substr(uiX, rkCall.find(',', uiX) - uiX) + ":" +
                              (kImage == "-69" ? "active" : "inactive"));
        }
        return kResult;
    }
};
} // namespace

TEST_F(SegmentBarTest, RowLayoutAndActiveSegments)
{
    std::unique_ptr<CGUISegmentBar> pkBar(Row());
    EXPECT_EQ(5u, pkBar->GetSegmentCount());
    EXPECT_FLOAT_EQ(16.0f, pkBar->GetDrawnSegmentWidth());
    EXPECT_FLOAT_EQ(20.0f, pkBar->GetDrawnSegmentHeight());
    // Value 3 of 0..5 lights the first three segments. The first left edge is 10 + 5 = 15, the
    // others follow 21 apart.
    pkBar->SetValue(CGUIValue(3));
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(pkBar->DoDraw());
    EXPECT_EQ((std::vector<std::string>{"15:active", "36:active", "57:active", "78:inactive", "99:inactive"}),
              Segments());
    pkBar->SetValue(CGUIValue(0));
    pkBar->DoDraw();
    EXPECT_EQ(
        (std::vector<std::string>{"15:inactive", "36:inactive", "57:inactive", "78:inactive", "99:inactive"}),
        Segments());
}

TEST_F(SegmentBarTest, PressesSetTheSegmentNumber)
{
    std::unique_ptr<CGUISegmentBar> pkBar(Row());
    struct Case_t
    {
        float fOffset;
        int iExpected;
    };
    // Segments start at 5, 26, 47, 68, 89 (relative).
    for (const Case_t& c : {Case_t{2.0f, 0}, Case_t{5.0f, 1}, Case_t{50.0f, 3}, Case_t{44.0f, 2},
                            Case_t{90.0f, 5}, Case_t{500.0f, 5}})
    {
        // A press gives the number of the last segment that starts at or before it: 44 lies in the
        // gap between 42 and 47 and gives 2. The left margin gives 0, and beyond the end the
        // result stays 5.
        pkBar->DoButtonDown(10.0f + c.fOffset, 30.0f);
        EXPECT_EQ(c.iExpected, pkBar->GetRange().GetValue()) << c.fOffset;
    }
    EXPECT_TRUE(pkBar->DoClick(10.0f + 30.0f, 30.0f));
    EXPECT_EQ(2, pkBar->GetRange().GetValue());
    EXPECT_TRUE(pkBar->DoDrag(1.0f, 0.0f, 10.0f + 70.0f, 30.0f));
    EXPECT_EQ(4, pkBar->GetRange().GetValue());
}

TEST_F(SegmentBarTest, FixedSizeColumnAndSetterChecks)
{
    CGUISegmentBar kBar(nullptr, 0.0f, 0.0f, 30.0f, 200.0f, ObjectHandle_t(2));
    kBar.GetRange().SetRange(0, 4);
    kBar.SetImages(eInactive, eActive);
    // Without stretching the segments keep a fixed size, 16 here as none was set, so the step is
    // 16 + 2 = 18 down the column. The fourth segment then runs from 3 * 18 = 54 to 70.
    kBar.SetAutoStretch(false);
    kBar.SetOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    kBar.SetGap(2.0f);
    EXPECT_FLOAT_EQ(0.0f, kBar.GetStepX());
    EXPECT_FLOAT_EQ(18.0f, kBar.GetStepY());
    m_pkGfx->TakeJournal();
    kBar.DoDraw();
    std::vector<std::string> kCalls = m_pkGfx->TakeJournal("NinePatch");
    ASSERT_EQ(4u, kCalls.size());
    EXPECT_EQ("NinePatch(-70, 0, 54, 16, 70, 0, 0, 0, 0, 255)", kCalls[3]);

    // One negative part rejects the whole pair: the valid 5 is not taken either, and fY reads back
    // as 0.
    kBar.SetMargin(-1.0f, 5.0f);
    float fX = 1.0f;
    float fY = 1.0f;
    kBar.GetMargin(fX, fY);
    EXPECT_FLOAT_EQ(0.0f, fY);
    kBar.SetOrientation(CGUICommonEnums::Orientation_t(2));
    EXPECT_EQ(CGUICommonEnums::ORIENTATION_VERTICAL, kBar.GetOrientation());
    kBar.SetSegmentSize(-3.0f, 4.0f);
    kBar.GetSegmentSize(fX, fY);
    EXPECT_FLOAT_EQ(16.0f, fX);
    // A negative gap is accepted: the segments overlap.
    kBar.SetGap(-4.0f);
    EXPECT_FLOAT_EQ(12.0f, kBar.GetStepY());
}

TEST_F(SegmentBarTest, EqualRangeEndsDrawNothingAndPressesGiveTheMinimum)
{
    CGUISegmentBar kBar(nullptr, 0.0f, 0.0f, 100.0f, 20.0f, ObjectHandle_t(3));
    kBar.SetImages(eInactive, eActive);
    // Equal ends leave 7 - 7 = 0 segments, so a press at any position can only give 7.
    kBar.GetRange().SetRange(7, 7);
    kBar.SetValue(CGUIValue(7));
    kBar.UpdateValues();
    EXPECT_EQ(0u, kBar.GetSegmentCount());
    m_pkGfx->TakeJournal();
    kBar.DoDraw();
    EXPECT_TRUE(m_pkGfx->TakeJournal("NinePatch").empty());
    for (float fX : {0.0f, 50.0f, 99.0f})
    {
        kBar.DoButtonDown(fX, 10.0f);
        EXPECT_EQ(7, kBar.GetRange().GetValue());
    }
    // Segments without pitch (a gap eating the segment) name no segment.
    kBar.GetRange().SetRange(0, 4);
    // 16 - 16 = 0 leaves no step to divide a position by. The press is expected to give 1, a value
    // inside 0..4.
    kBar.SetAutoStretch(false);
    kBar.SetGap(-16.0f);
    kBar.DoButtonDown(50.0f, 10.0f);
    EXPECT_EQ(1, kBar.GetRange().GetValue());
}

TEST_F(SegmentBarTest, HugeRangesDrawOnlyWhatCanBeSeen)
{
    CGUISegmentBar kBar(nullptr, 10.0f, 20.0f, 110.0f, 30.0f, ObjectHandle_t(4));
    kBar.SetImages(eInactive, eActive);
    // One blit per value would mean a billion of them. The limit allows two per unit of the 110
    // wide bar plus 10, which is 230.
    kBar.GetRange().SetRange(0, 1000000000);
    kBar.SetValue(CGUIValue(500000000));
    m_pkGfx->TakeJournal();
    kBar.DoDraw();
    const std::vector<std::string> kSegments = Segments();
    EXPECT_LE(kSegments.size(), 2u * 110u + 10u);
    // The active half and the inactive half both show.
    EXPECT_NE(std::string::npos, kSegments.front().find(":active"));
    // std::stof stops at the colon, so it reads just the left edge, which must lie within 1 of the
    // bar's own at 10.
    EXPECT_LE(std::stof(kSegments.front()), 11.0f);
    EXPECT_NE(std::string::npos, kSegments.back().find(":inactive"));

    // Within a redraw only the segments in the redrawn strip are blitted.
    CGUISegmentBar kWide(nullptr, 0.0f, 0.0f, 1000.0f, 20.0f, ObjectHandle_t(5));
    kWide.SetImages(eInactive, eActive);
    kWide.GetRange().SetRange(0, 100);
    kWide.UpdateValues();
    m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
    // The pitch is about 1000 / 100 = 10, so the 40 wide strip needs some four segments. The
    // bounds below leave room for neighbours at the strip's edges.
    m_pkGfx->SetCliprect(CGUIRect(300.0f, 0.0f, 340.0f, 20.0f));
    m_pkGfx->TakeJournal();
    kWide.DoDraw();
    const std::vector<std::string> kStrip = Segments();
    EXPECT_GE(kStrip.size(), 4u);
    EXPECT_LE(kStrip.size(), 7u);
    for (const std::string& rkSegment : kStrip)
    {
        const float fX = std::stof(rkSegment);
        EXPECT_GE(fX, 280.0f) << rkSegment;
        EXPECT_LE(fX, 350.0f) << rkSegment;
    }
}

TEST_F(SegmentBarTest, RoundTripsWithItsOwnTags)
{
    std::unique_ptr<CGUISegmentBar> pkBar(Row());
    pkBar->SetValue(CGUIValue(4));
    pkBar->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    // After loading, GetStepX() gives 12 + 5 = 17 only if the fixed width, the gap and the
    // switched off stretching all came back.
    pkBar->SetAutoStretch(false);
    pkBar->SetSegmentSize(12.0f, 9.0f);
    const std::string kText = WriteXML(*pkBar);
    EXPECT_EQ(0u, kText.find("<SegmentBar>\n" + classid::Control(CGUISegmentBar::CONTROL_CLASS_ID)));
    EXPECT_NE(std::string::npos, kText.find("<GUISegmentBar>"));
    EXPECT_NE(std::string::npos, kText.find("</GUISegmentBar>\n</SegmentBar>"));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = RoundTrip(*pkBar, bBinary);
        CGUISegmentBar* pkRead = dynamic_cast<CGUISegmentBar*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(4, pkRead->GetRange().GetValue());
        ImageResource_t eReadInactive, eReadActive;
        pkRead->GetImages(eReadInactive, eReadActive);
        EXPECT_EQ(eActive, eReadActive);
        EXPECT_FALSE(pkRead->GetAutoStretch());
        EXPECT_FLOAT_EQ(17.0f, pkRead->GetStepX());
        EXPECT_EQ(3u, pkRead->GetNinePatch().GetLeft());
        EXPECT_EQ(5u, pkRead->GetSegmentCount());
    }
}
