/*
 * Checks the group container: the frame it draws around its label, its growth around added
 * children, the label's ownership, copying and streaming. The drawing tests go through one path:
 * the fixture settles invalidation, empties the recorded journal, draws the group and reduces the
 * new calls to colours, lines and text. The tests then compare those strings, so both the order of
 * the calls and their coordinates matter. Groups are mostly built on the stack without a parent,
 * and several tests change one group step by step, so later expected values rest on earlier steps.
 */
#include "ContainerTestSupport.h"

#include "core/CGUIObserver.h"

using namespace containertest;

namespace
{
using R = RecordingGfxWrap;

// Holds the drawing helpers for the tests below. They reduce a draw to the calls the frame and its
// label are judged by, so other recorded calls, such as fills, cannot upset an expected list.
class GroupContainerTest : public ContainerTest
{
protected:
    // Frame colour, lines and text, in drawing order.
    std::vector<std::string> Frame()
    {
        std::vector<std::string> kResult;
        for (const std::string& rkCall : Drawn())
        {
            for (const char* pcName : {"Color(", "Line(", "Text("})
            {
                // The names include the opening bracket, so a call matches only by its whole name
                // and not by a longer name that starts alike. The journal's order is kept.
                if (rkCall.compare(0, std::string(pcName).size(), pcName) == 0)
                {
                    kResult.push_back(rkCall);
                }
            }
        }
        return kResult;
    }
    std::vector<std::string> Draw(CGUIGroupContainer& rkGroup)
    {
        // Settling and emptying the journal come before DoDraw, so that the result holds the calls
        // of this one draw and nothing left over from an earlier one.
        rkGroup.UpdateInvalidation();
        m_pkGfx->TakeJournal();
        rkGroup.DoDraw();
        return Frame();
    }
    static std::string Line(float fX1, float fY1, float fX2, float fY2)
    {
        // Expected lines are built by the recording wrapper's own Call, so the numbers are
        // formatted in one place and the tests need not repeat that format.
        return R::Call("Line", {fX1, fY1, fX2, fY2});
    }
};
} // namespace

TEST_F(GroupContainerTest, DefaultsAndConstructors)
{
    CGUICompositeObject kParent(nullptr, 0, 0, 500, 500, ObjectHandle_t(1));
    // The rectangle gives edges, not a size: from 10 to 210 makes the width 200.
    auto* pkGroup = new CGUIGroupContainer(&kParent, CGUIRect(10, 20, 210, 120), ObjectHandle_t(5));
    EXPECT_EQ(pkGroup, kParent.GetChild(0));
    EXPECT_EQ(200.0f, pkGroup->GetWidth());
    EXPECT_EQ(0.0f, pkGroup->GetFrameMarginX());
    EXPECT_EQ(0.0f, pkGroup->GetFrameMarginY());
    EXPECT_EQ(0xFF000000u, pkGroup->GetFrameColor());
    EXPECT_FALSE(pkGroup->GetAutoSize());
    EXPECT_EQ(Zt_String("GUIGroupContainer"), pkGroup->GetStreamName());
    ASSERT_NE(nullptr, pkGroup->GetLabel());
    EXPECT_EQ(pkGroup, pkGroup->GetLabel()->GetOwner());
    // A new group has a label whose text is empty, which differs from having no label: the first
    // still draws a top edge, the second draws none.
    EXPECT_EQ(Zt_String(), *pkGroup->GetLabel()->GetText());
    EXPECT_TRUE(pkGroup->GetLabel()->IsSingleLine());
    EXPECT_EQ(0.0f, pkGroup->GetLabel()->GetRelXPos());
    EXPECT_EQ(0.0f, pkGroup->GetLabel()->GetRelYPos());
}

TEST_F(GroupContainerTest, FrameEdgesInOrderAroundTheLabel)
{
    // Container at (10, 20), 200 x 100, margins 4 and 5.
    CGUIGroupContainer kGroup(nullptr, 10, 20, 200, 100, ObjectHandle_t(0));
    kGroup.SetFrameMargin(4.0f, 5.0f);
    kGroup.SetFrameColor(0xFF112233u);
    const std::string kColor = "Color(17, 34, 51, 255)";
    // The margins move the edges inwards. Left is 10 + 4 = 14, right 10 + 200 - 4 = 206, top 20 +
    // 5 = 25 and bottom 20 + 100 - 5 = 115. The order is left, right, bottom; the top edge follows
    // separately because it depends on the label.
    const std::vector<std::string> kSides = {kColor, Line(14, 25, 14, 115), Line(206, 25, 206, 115),
                                             Line(14, 115, 206, 115)};

    // Labelled "Group" (50 px) at x 20: the top edge stops at the label and
    // starts again after it, in the frame colour again.
    kGroup.SetLabel(Zt_String("Group"));
    // The label's x counts from the container's edge and not from the frame: 10 + 20 = 30. With 50
    // pixels of text the gap runs from 30 to 80.
    kGroup.GetLabel()->SetRelXPos(20.0f);
    std::vector<std::string> kExpected = kSides;
    kExpected.push_back(Line(14, 25, 30, 25));
    // A width other than 1 is set first, so that the check after the draw proves that drawing
    // leaves the line width at 1 and does not merely find it there.
    m_pkGfx->SetLineWidth(3.0f);
    // The label sets its own colour (the text colour property) before printing.
    kExpected.insert(kExpected.end(),
                     {"Color(16, 32, 48, 255)", "Text(30, 20, Group)", kColor, Line(80, 25, 206, 25)});
    EXPECT_EQ(kExpected, Draw(kGroup));
    EXPECT_EQ(1.0f, m_pkGfx->GetLineWidth());

    // An empty label: two segments meeting at its x.
    kGroup.SetLabel(Zt_String());
    const std::vector<std::string> kEmpty = Draw(kGroup);
    // Seven is the least that can come: the colour, three sides, the first top segment, then a
    // colour and the second segment. What the empty label itself records in between is left open,
    // so the last line is taken from the end.
    ASSERT_GE(kEmpty.size(), 7u) << ::testing::PrintToString(kEmpty);
    EXPECT_EQ(Line(14, 25, 30, 25), kEmpty[4]);
    EXPECT_EQ(Line(30, 25, 206, 25), kEmpty.back());

    // No label: three edges and no top edge.
    kGroup.SetText(nullptr);
    EXPECT_EQ(nullptr, kGroup.GetLabel());
    EXPECT_EQ(kSides, Draw(kGroup));
}

TEST_F(GroupContainerTest, FrameColourCarriesTheDrawingAlpha)
{
    CGUIGroupContainer kGroup(nullptr, 0, 0, 100, 50, ObjectHandle_t(0));
    kGroup.SetText(nullptr);
    // The top byte is the colour's own alpha, 0x80 or 128. Only that byte is scaled by the drawing
    // alpha; red stays at 255 in the expected call.
    kGroup.SetFrameColor(0x80FF0000u);
    m_pkGfx->SetDrawingAlpha(128);
    const std::vector<std::string> kDrawn = Draw(kGroup);
    ASSERT_FALSE(kDrawn.empty());
    // 0x80 x 128 / 255.
    EXPECT_EQ("Color(255, 0, 0, 64)", kDrawn[0]);
}

TEST_F(GroupContainerTest, AutoSizeGrowsAroundAddedChildrenOnly)
{
    CGUIGroupContainer kGroup(nullptr, 0, 0, 100, 80, ObjectHandle_t(0));
    kGroup.SetAutoSize(true);
    // Inside the inner bound (100 - 5): nothing changes.
    Child(&kGroup, 60, 10, 30, 20);
    EXPECT_EQ(100.0f, kGroup.GetWidth());
    EXPECT_EQ(80.0f, kGroup.GetHeight());
    // Right edge 110: width 115, the label 105 wide.
    Child(&kGroup, 80, 10, 30, 20);
    EXPECT_EQ(115.0f, kGroup.GetWidth());
    EXPECT_EQ(105.0f, kGroup.GetLabel()->GetTextWidth());
    EXPECT_EQ(80.0f, kGroup.GetHeight());
    // Margins count in both directions: bottom 90 + 3 + 5.
    kGroup.SetFrameMargin(2.0f, 3.0f);
    Child(&kGroup, 0, 60, 10, 30);
    EXPECT_EQ(98.0f, kGroup.GetHeight());
    EXPECT_EQ(115.0f, kGroup.GetWidth());
    // It never shrinks, whatever happens to the children.
    CGUIObject* pkSmall = Child(&kGroup, 0, 0, 1, 1);
    // This removes the child whose right edge at 110 had forced the width of 115. The width
    // staying there shows that growth is not undone.
    delete kGroup.GetChild(1);
    EXPECT_EQ(115.0f, kGroup.GetWidth());
    // A refused child (already there) is still measured.
    pkSmall->SetWidth(200.0f);
    EXPECT_FALSE(kGroup.AddObject(pkSmall));
    // The right edge 200 plus the margin 2 plus 5 gives 207. The label gets 207 less both margins
    // and 10, so 193, just as 115 gave 105 while the margin was 0.
    EXPECT_EQ(207.0f, kGroup.GetWidth());
    EXPECT_EQ(193.0f, kGroup.GetLabel()->GetTextWidth());
    EXPECT_FALSE(kGroup.AddObject(nullptr));
    EXPECT_EQ(207.0f, kGroup.GetWidth());

    // Switching it on measures nothing already there; without a label only the size grows.
    CGUIGroupContainer kLate(nullptr, 0, 0, 50, 50, ObjectHandle_t(0));
    Child(&kLate, 0, 0, 100, 100);
    kLate.SetAutoSize(true);
    EXPECT_EQ(50.0f, kLate.GetWidth());
    kLate.SetText(nullptr);
    Child(&kLate, 0, 0, 60, 10);
    // Only the child just added counts: 60 + 5 = 65. The older child, 100 wide, is still ignored.
    EXPECT_EQ(65.0f, kLate.GetWidth());
}

TEST_F(GroupContainerTest, SettersInvalidateOnlyOnChange)
{
    CGUIGroupContainer kGroup(nullptr, 0, 0, 100, 50, ObjectHandle_t(0));
    kGroup.SetFrameMargin(3.0f, 4.0f);
    kGroup.SetFrameColor(0xFF00FF00u);
    // Settles the changes made while setting up, so that the first case starts from a quiet group.
    kGroup.UpdateInvalidation();
    struct Case_t
    {
        const char* pcWhat;
        std::function<void()> kSet;
        bool bInvalidates;
    };
    // The cases share one group and run in order. Those that set an unchanged value must come
    // before those that change it. SetFrameMargin is the exception among the setters: it
    // invalidates even when both margins stay the same, unlike the setters for a single margin.
    for (const Case_t& c :
         {
             Case_t{"same x", [&] { kGroup.SetFrameMarginX(3.0f); }, false},
             Case_t{"same y", [&] { kGroup.SetFrameMarginY(4.0f); }, false},
             Case_t{"same colour", [&] { kGroup.SetFrameColor(0xFF00FF00u); }, false},
             Case_t{"same label", [&] { kGroup.SetLabel(Zt_String()); }, false},
             Case_t{"auto size", [&] { kGroup.SetAutoSize(true); }, false},
             Case_t{"both margins the same", [&] { kGroup.SetFrameMargin(3.0f, 4.0f); }, true},
             Case_t{"new x", [&] { kGroup.SetFrameMarginX(6.0f); }, true},
             Case_t{"new colour", [&] { kGroup.SetFrameColor(0xFF0000FFu); }, true},
             Case_t{"new label", [&] { kGroup.SetLabel(Zt_String("A")); }, true},
         })
    {
        ForgetInvalidation();
        c.kSet();
        EXPECT_EQ(c.bInvalidates, Invalidated()) << c.pcWhat;
    }
    // The values left by the last cases show that the setters stored them as well as invalidating.
    EXPECT_EQ(6.0f, kGroup.GetFrameMarginX());
    EXPECT_EQ(0xFF0000FFu, kGroup.GetFrameColor());
    EXPECT_EQ(Zt_String("A"), *kGroup.GetLabel()->GetText());
}

TEST_F(GroupContainerTest, LabelsByTextAndByID)
{
    CGUIGroupContainer kGroup(nullptr, 0, 0, 100, 50, ObjectHandle_t(0));
    kGroup.SetLabel(TextResource_t(1));
    EXPECT_EQ(TextResource_t(1), kGroup.GetLabel()->GetTextID());
    EXPECT_EQ(Zt_String("Hello"), *kGroup.GetLabel()->GetText());

    // An ID out of range is reported in the button's words and kept all the same.
    {
        // The capture has its own block, so it sees the message of this one call and ends before
        // the labels below are made.
        streamtest::CLogCapture kLog;
        kGroup.SetLabel(TextResource_t(50));
        ASSERT_EQ(1u, kLog.m_kLines.size());
        EXPECT_NE(std::string::npos,
                  kLog.m_kLines[0].find("CGUIBaseButton::SetLabel: The given text-ID is out of range.\n"));
        EXPECT_EQ(TextResource_t(50), kGroup.GetLabel()->GetTextID());
    }

    // Without a label both forms make a new one owned by the container.
    kGroup.SetText(nullptr);
    kGroup.SetLabel(TextResource_t(2));
    ASSERT_NE(nullptr, kGroup.GetLabel());
    EXPECT_EQ(&kGroup, kGroup.GetLabel()->GetOwner());
    EXPECT_EQ(Zt_String("Bye"), *kGroup.GetLabel()->GetText());
    kGroup.SetText(nullptr);
    kGroup.SetLabel(Zt_String("Own"));
    ASSERT_NE(nullptr, kGroup.GetLabel());
    EXPECT_EQ(Zt_String("Own"), *kGroup.GetLabel()->GetText());

    // A replacement label becomes the container's.
    CGUIText* pkText = new CGUIText(nullptr, Zt_String("New"), 3.0f, 4.0f, true);
    kGroup.SetText(pkText);
    EXPECT_EQ(pkText, kGroup.GetLabel());
    EXPECT_EQ(&kGroup, pkText->GetOwner());
    // Passing the label the group already holds must keep that very object, so replacing a label
    // cannot simply delete the old one first.
    kGroup.SetText(pkText);
    EXPECT_EQ(pkText, kGroup.GetLabel());
}

TEST_F(GroupContainerTest, CopiesStartFromTheDefaultsWithALabelOfTheirOwn)
{
    CGUIGroupContainer kSource(nullptr, 5, 6, 100, 50, ObjectHandle_t(3));
    kSource.SetFrameMargin(2.0f, 3.0f);
    kSource.SetFrameColor(0xFF123456u);
    kSource.SetAutoSize(true);
    kSource.SetLabel(Zt_String("Source"));

    CGUIGroupContainer kCopy(kSource);
    CGUIGroupContainer kAssigned(nullptr, 0, 0, 10, 10, ObjectHandle_t(0));
    // Takes the label away before assigning, so the label found afterwards must have been made by
    // the assignment.
    kAssigned.SetText(nullptr);
    kAssigned = kSource;
    for (CGUIGroupContainer* pkCopy : {&kCopy, &kAssigned})
    {
        // The size comes from the source, while margins, colour, auto size and label start afresh.
        // Each group needs a label of its own because a label names one owner.
        EXPECT_EQ(100.0f, pkCopy->GetWidth());
        EXPECT_EQ(0.0f, pkCopy->GetFrameMarginX());
        EXPECT_EQ(0xFF000000u, pkCopy->GetFrameColor());
        EXPECT_FALSE(pkCopy->GetAutoSize());
        ASSERT_NE(nullptr, pkCopy->GetLabel());
        EXPECT_NE(kSource.GetLabel(), pkCopy->GetLabel());
        EXPECT_EQ(pkCopy, pkCopy->GetLabel()->GetOwner());
    }
    EXPECT_EQ(Zt_String("Source"), *kSource.GetLabel()->GetText());
}

TEST_F(GroupContainerTest, RoundTripsWithLabelAsText)
{
    CGUIGroupContainer kSource(nullptr, 5, 6, 100, 50, ObjectHandle_t(3));
    kSource.SetFrameMargin(2.0f, 3.0f);
    kSource.SetFrameColor(0x80123456u);
    kSource.SetLabel(Zt_String("Title"));
    kSource.GetLabel()->SetRelXPos(12.0f);
    // Beyond the frame: the streamed size stays.
    Child(&kSource, 90, 40, 50, 50);
    // Switched on only after the child was added, so the source keeps 100 x 50 although the child
    // reaches to 140 and 90. The copies read back must keep that size too, with auto size on.
    kSource.SetAutoSize(true);

    CGUIGroupContainer kNoLabel(nullptr, 0, 0, 30, 30, ObjectHandle_t(4));
    kNoLabel.SetText(nullptr);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkRead = facttest::RoundTrip(kSource, bBinary);
        auto* pkGroup = dynamic_cast<CGUIGroupContainer*>(pkRead.get());
        ASSERT_NE(nullptr, pkGroup) << bBinary;
        EXPECT_EQ(2.0f, pkGroup->GetFrameMarginX());
        EXPECT_EQ(3.0f, pkGroup->GetFrameMarginY());
        EXPECT_EQ(0x80123456u, pkGroup->GetFrameColor());
        EXPECT_TRUE(pkGroup->GetAutoSize());
        EXPECT_EQ(100.0f, pkGroup->GetWidth());
        EXPECT_EQ(50.0f, pkGroup->GetHeight());
        EXPECT_EQ(1u, pkGroup->GetNumberOfChildren());
        ASSERT_NE(nullptr, pkGroup->GetLabel());
        EXPECT_EQ(pkGroup, pkGroup->GetLabel()->GetOwner());
        EXPECT_EQ(Zt_String("Title"), *pkGroup->GetLabel()->GetText());
        EXPECT_EQ(12.0f, pkGroup->GetLabel()->GetRelXPos());

        // A placeholder for a missing label reads as no label.
        std::unique_ptr<CGUIObject> pkEmpty = facttest::RoundTrip(kNoLabel, bBinary);
        auto* pkPlain = dynamic_cast<CGUIGroupContainer*>(pkEmpty.get());
        ASSERT_NE(nullptr, pkPlain) << bBinary;
        EXPECT_EQ(nullptr, pkPlain->GetLabel());
    }

    // Read into a container that measures already: the children read make it
    // grow, with the margins it had before reading.
    const std::string kXML = WriteXML(kSource);
    CGUIGroupContainer kMeasuring(nullptr, 0, 0, 10, 10, ObjectHandle_t(0));
    // Auto size is on before reading, so the streamed child is measured as it is added: 90 + 50 +
    // 5 = 145 and 40 + 50 + 5 = 95. The streamed margins of 2 and 3 would have given 147 and 98,
    // so they are not yet in force at that point.
    kMeasuring.SetAutoSize(true);
    ReadOld(kMeasuring, kXML);
    EXPECT_EQ(145.0f, kMeasuring.GetWidth());
    EXPECT_EQ(95.0f, kMeasuring.GetHeight());
}

TEST_F(GroupContainerTest, NewerVersionIsRefused)
{
    CGUIGroupContainer kSample(nullptr, 0, 0, 30, 30, ObjectHandle_t(0));
    std::string kXML = WriteXML(kSample);
    // Only the version number in the text is raised; the rest stays readable, so the refusal must
    // come from the version check.
    SetElement(kXML, "ClassVersion", "2");
    streamtest::CLogCapture kLog;
    CGUIGroupContainer kRead(nullptr, 0, 0, 10, 10, ObjectHandle_t(0));
    // A colour that is neither the default nor the sample's shows that the refused read leaves the
    // frame colour as it was.
    kRead.SetFrameColor(0xFF010203u);
    EXPECT_THROW(ReadXML(kRead, kXML), CGUIStreamingException);
    EXPECT_EQ(0xFF010203u, kRead.GetFrameColor());
    ASSERT_FALSE(kLog.m_kLines.empty());
    EXPECT_NE(std::string::npos, kLog.m_kLines[0].find("GUIGroupContainer::ReadFromStream: Incompatible"));
}
