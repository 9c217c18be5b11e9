/*
 * Checks how a scroll view arranges its clipper, its scrolled container and its two bars, and how
 * wheel, focus, jumps and streams move the content. The fixture puts one view under a root;
 * content added to the view lands in the container, after which the view shows or hides bars,
 * refits the clipper and sets each bar's range to the content's extent less the clipper's.
 * Scrolling goes through the bars: a bar's value shifts the container by the opposite amount, so
 * the tests mostly read the bar to learn the position. After a policy change or a resized child
 * they call AdjustScrollBars() before looking at the layout.
 */
#include "ContainerTestSupport.h"

#include "controls/containers/CGUIScrollView.h"
#include "controls/CGUIStandardFactory.h"

#include <vector>

using namespace containertest;

namespace
{
// A 200 x 100 view at (0, 0) under the root, timer ticks of 25 ms.
class ScrollViewTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the view is built under m_pkRoot.
        RootedContainerTest::SetUp();
        Timer().SetStepDuration(25);
        m_pkView = new CGUIScrollView(m_pkRoot, 0.0f, 0.0f, 200.0f, 100.0f, ObjectHandle_t(1));
    }
    void TearDown() override
    {
        // Dropped before the base class's teardown, so that the event handler keeps no pointer to
        // a control of this test as its dragged object.
        Events().SetDraggedObject(nullptr);
        RootedContainerTest::TearDown();
    }

    // Goes through the bar's slider without a check, so the bar must still have one; the test that
    // deletes a slider looks at saved positions instead.
    static int Value(const CGUIScrollBar* pkBar) { return pkBar->GetSlider()->GetRange().GetValue(); }
    // Gives "min..max", for example "0..220", so that one comparison covers both ends of the
    // range. Needs a slider just as Value() does.
    static std::string Range(const CGUIScrollBar* pkBar)
    {
        const CGUIRange& rkRange = pkBar->GetSlider()->GetRange();
        return std::to_string(rkRange.GetMinValue()) + ".." + std::to_string(rkRange.GetMaxValue());
    }
    CGUIScrollBar* H() const { return m_pkView->GetHorizontalScrollBar(); }
    CGUIScrollBar* V() const { return m_pkView->GetVerticalScrollBar(); }
    // A running glide is recognised by the view being registered with the timer, not by its
    // position changing.
    bool Animating() const { return Timer().IsAnimating(m_pkView); }

    CGUIScrollView* m_pkView = nullptr;
};

// The layout of one view after content of one size is added.
struct LayoutCase_t
{
    float fViewWidth;
    float fViewHeight;
    float fContentWidth;
    float fContentHeight;
    bool bVerticalAtRight;
    bool bHorizontalAtBottom;
    // Position and size as Geometry() prints them: "x,y WxH".
    const char* pcClipper;
    const char* pcVertical;   // geometry, or "hidden"
    const char* pcHorizontal; // geometry, or "hidden"
    // Checked for hidden bars too, whose range must be "0..0".
    const char* pcVerticalRange;
    const char* pcHorizontalRange;
};
} // namespace

TEST_F(ScrollViewTest, BarsShowByContentAndTheClipperFitsBetweenThem)
{
    // The third case shows how the bars depend on each other: 300 does not fit into 100, nor 250
    // into 200, so both bars of 20 show and leave a clipper of 180 x 80. The ranges follow from
    // that clipper, not from the view: 300 - 80 = 220 down and 250 - 180 = 70 across.
    const LayoutCase_t akCases[] = {
        {200, 100, 150, 80, true, true, "0,0 200x100", "hidden", "hidden", "0..0", "0..0"},
        {200, 100, 150, 300, true, true, "0,0 180x100", "180,0 20x100", "hidden", "0..200", "0..0"},
        {200, 100, 250, 300, true, true, "0,0 180x80", "180,0 20x80", "0,80 180x20", "0..220", "0..70"},
        {300, 200, 400, 150, true, true, "0,0 300x180", "hidden", "0,180 300x20", "0..0", "0..100"},
        // Bars at the left and the top mirror the layout.
        {200, 100, 250, 300, false, false, "20,20 180x80", "0,20 20x80", "20,0 180x20", "0..220", "0..70"},
        {200, 100, 150, 300, false, true, "20,0 180x100", "0,0 20x100", "hidden", "0..200", "0..0"},
    };
    for (const LayoutCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(rkCase.pcClipper) + " " + rkCase.pcVertical + " " + rkCase.pcHorizontal);
        // A fresh view for each case, without a parent, so that no bar state or content carries
        // over from the case before.
        CGUIScrollView kView(nullptr, 0.0f, 0.0f, rkCase.fViewWidth, rkCase.fViewHeight, ObjectHandle_t(0));
        // Both sides are chosen before the content is added, because adding it triggers the layout
        // that is compared below.
        kView.SetVerticalScrollBarAtRight(rkCase.bVerticalAtRight);
        kView.SetHorizontalScrollBarAtBottom(rkCase.bHorizontalAtBottom);
        Child(&kView, 0.0f, 0.0f, rkCase.fContentWidth, rkCase.fContentHeight);
        EXPECT_EQ(rkCase.pcClipper, Geometry(kView.GetClipper()));
        const CGUIScrollBar* pkV = kView.GetVerticalScrollBar();
        const CGUIScrollBar* pkH = kView.GetHorizontalScrollBar();
        // A hidden bar is compared by its visibility alone; whatever geometry it still holds does
        // not matter.
        EXPECT_EQ(rkCase.pcVertical, pkV->IsInvisible() ? std::string("hidden") : Geometry(pkV));
        EXPECT_EQ(rkCase.pcHorizontal, pkH->IsInvisible() ? std::string("hidden") : Geometry(pkH));
        EXPECT_EQ(rkCase.pcVerticalRange, Range(pkV));
        EXPECT_EQ(rkCase.pcHorizontalRange, Range(pkH));
        // The scrolled container covers at least the visible area.
        EXPECT_GE(kView.GetContainer()->GetWidth(), kView.GetClipper()->GetWidth());
        EXPECT_GE(kView.GetContainer()->GetHeight(), kView.GetClipper()->GetHeight());
    }
}

TEST_F(ScrollViewTest, PoliciesForceBarsAndResizingAdjusts)
{
    // With no content the container is as large as the clipper, here the whole view.
    EXPECT_EQ("0,0 200x100", Geometry(m_pkView->GetContainer()));
    m_pkView->SetVerticalScrollbarPolicy(CGUIScrollView::SCROLLBAR_ALWAYS);
    // Stored only: nothing moves before the next adjustment.
    EXPECT_TRUE(V()->IsInvisible());
    // The forced bar takes 20 from the width although there is nothing to scroll, so the clipper
    // shrinks from 200 to 180.
    m_pkView->AdjustScrollBars();
    EXPECT_FALSE(V()->IsInvisible());
    EXPECT_EQ("0,0 180x100", Geometry(m_pkView->GetClipper()));

    // Wider than the 180 left for it but only 50 high, so the horizontal bar appears on need while
    // the vertical one stays by policy.
    Child(m_pkView, 0.0f, 0.0f, 500.0f, 50.0f);
    EXPECT_FALSE(H()->IsInvisible());
    // NEVER wins over content that does not fit: the bar goes, and its 20 pixels return to the
    // clipper and the vertical bar, which are 100 high again.
    m_pkView->SetHorizontalScrollbarPolicy(CGUIScrollView::SCROLLBAR_NEVER);
    m_pkView->AdjustScrollBars();
    EXPECT_TRUE(H()->IsInvisible());
    EXPECT_EQ("0,0 180x100", Geometry(m_pkView->GetClipper()));
    EXPECT_EQ("180,0 20x100", Geometry(V()));

    // Growing the view moves the bar to the new edge.
    m_pkView->SetWidth(300.0f);
    EXPECT_EQ("280,0 20x100", Geometry(V()));
    EXPECT_EQ("0,0 280x100", Geometry(m_pkView->GetClipper()));
    // A bar that is forced to show can have nothing to scroll: the content is 50 high in a clipper
    // of 100.
    EXPECT_EQ("0..0", Range(V()));
}

TEST_F(ScrollViewTest, ContentGoesIntoTheScrolledContainer)
{
    // The order of the direct children matters beyond drawing: a view read from a stream looks for
    // its clipper, horizontal bar and vertical bar as first, second and third child.
    ASSERT_EQ(3u, m_pkView->GetNumberOfChildren());
    EXPECT_EQ(m_pkView->GetClipper(), m_pkView->GetChild(0));
    EXPECT_EQ(H(), m_pkView->GetChild(1));
    EXPECT_EQ(V(), m_pkView->GetChild(2));
    CGUICompositeObject* pkContainer = m_pkView->GetContainer();
    ASSERT_NE(nullptr, pkContainer);
    EXPECT_EQ("GUIScrollView", streamtest::ToStd(m_pkView->GetStreamName()));
    EXPECT_EQ("GUIClippingContainer", streamtest::ToStd(m_pkView->GetClipper()->GetStreamName()));
    EXPECT_EQ("GUIScrolledContainer", streamtest::ToStd(pkContainer->GetStreamName()));
    EXPECT_EQ("GUIHorizontalScrollBar", streamtest::ToStd(H()->GetStreamName()));
    EXPECT_EQ("GUIVerticalScrollBar", streamtest::ToStd(V()->GetStreamName()));
    // Both bars must point at the same container, since moving it is how they scroll.
    EXPECT_EQ(pkContainer, H()->GetScrolledObject());
    EXPECT_EQ(pkContainer, V()->GetScrolledObject());
    EXPECT_FALSE(H()->GetFocussableFlag());
    EXPECT_EQ(-1, m_pkView->GetSavedHorizontalPosition());

    CGUIObject* pkItem = Child(m_pkView, 0.0f, 0.0f, 50.0f, 300.0f);
    // Still three: the view passes the new child on to the container instead of keeping it beside
    // its own parts.
    EXPECT_EQ(3u, m_pkView->GetNumberOfChildren());
    EXPECT_EQ(pkContainer, pkItem->GetParent());
    EXPECT_FALSE(V()->IsInvisible());
    // Removal is passed on to the container as well, and the layout is adjusted at once: the
    // vertical bar goes without a call to AdjustScrollBars().
    m_pkView->RemoveObject(pkItem);
    EXPECT_EQ(0u, pkContainer->GetNumberOfChildren());
    EXPECT_EQ(3u, m_pkView->GetNumberOfChildren());
    EXPECT_TRUE(V()->IsInvisible());
    // Removing an object does not delete it, so the test has to.
    delete pkItem;

    // Settings are copied, content is not.
    m_pkView->SetScrollingInertia(3.0f);
    m_pkView->SetScrollingViewport(4.0f, 6.0f);
    m_pkView->SetVerticalScrollBarAtRight(false);
    Child(m_pkView, 0.0f, 0.0f, 50.0f, 300.0f);
    CGUIScrollView kCopy(*m_pkView);
    EXPECT_EQ(3.0f, kCopy.GetScrollingInertia());
    EXPECT_EQ(6.0f, kCopy.GetViewportYBorder());
    EXPECT_FALSE(kCopy.IsVerticalScrollBarAtRight());
    EXPECT_EQ(0u, kCopy.GetContainer()->GetNumberOfChildren());
    // The copy builds parts of its own; sharing them would tie two views to one clipper.
    EXPECT_NE(m_pkView->GetClipper(), kCopy.GetClipper());
}

TEST_F(ScrollViewTest, SettersIgnoreValuesOutOfRange)
{
    m_pkView->SetScrollingInertia(2.5f);
    // An inertia of 0.5 is refused and the earlier 2.5 stays; it is not raised to a minimum,
    // unlike the value read from an old stream further down.
    m_pkView->SetScrollingInertia(0.5f);
    EXPECT_EQ(2.5f, m_pkView->GetScrollingInertia());
    // The two borders are judged separately: the negative one does not keep the 7 from being
    // stored.
    m_pkView->SetScrollingViewport(-1.0f, 7.0f);
    EXPECT_EQ(0.0f, m_pkView->GetViewportXBorder());
    EXPECT_EQ(7.0f, m_pkView->GetViewportYBorder());

    // The factory's view differs from an initialised one.
    CGUIScrollView kBare;
    EXPECT_EQ(CGUIScrollView::SCROLLBAR_ALWAYS, kBare.GetVerticalScrollbarPolicy());
    EXPECT_EQ(CGUIScrollView::SCROLLBAR_ALWAYS, kBare.GetHorizontalScrollbarPolicy());
    // The bare view starts with 0 as its saved position, while an initialised one starts with -1,
    // which stands for nothing saved.
    EXPECT_EQ(0, kBare.GetSavedVerticalPosition());
    EXPECT_EQ(CGUIScrollView::SCROLLBAR_AS_NEEDED, m_pkView->GetVerticalScrollbarPolicy());
    EXPECT_FALSE(kBare.IsVerticalScrollBarAtRight());
    EXPECT_EQ(nullptr, kBare.GetContainer());
}

TEST_F(ScrollViewTest, WheelStepsTheBarsAndSavedPositionsComeBack)
{
    // Larger than the view both ways, so both bars show and there is room to scroll: 0..320 down
    // and 0..220 across.
    Child(m_pkView, 0.0f, 0.0f, 400.0f, 400.0f);
    V()->SetScrollSpeed(10);
    H()->SetScrollSpeed(7);
    // A delta of 0 counts as a positive one.
    const struct
    {
        float fDelta;
        bool bHorizontal;
        int iVertical;
        int iHorizontal;
    } akSteps[] = {{1.0f, false, 10, 0}, {0.0f, false, 20, 0}, {-3.0f, false, 10, 0},
                   {0.0f, true, 10, 7},  {-1.0f, true, 10, 0}, {-1.0f, true, 10, 0}};
    // The steps build on each other. Only the sign of the delta counts: -3 moves the vertical bar
    // back by one scroll speed, from 20 to 10, not by three. The last step asks for less than 0
    // and stays at 0, yet the scroll is still reported as taken.
    for (const auto& rkStep : akSteps)
    {
        EXPECT_TRUE(m_pkView->DoScroll(0.0f, 0.0f, rkStep.fDelta, rkStep.bHorizontal));
        EXPECT_EQ(rkStep.iVertical, Value(V()));
        EXPECT_EQ(rkStep.iHorizontal, Value(H()));
    }
    // The bar moves the scrolled container.
    EXPECT_EQ(-10.0f, m_pkView->GetContainer()->GetRelYPos());

    H()->SetValue(CGUIValue(33));
    m_pkView->SaveScrollPosition();
    EXPECT_EQ(33, m_pkView->GetSavedHorizontalPosition());
    EXPECT_EQ(10, m_pkView->GetSavedVerticalPosition());
    // Both bars are moved away from the saved 33 and 10, so that the values found after restoring
    // can only come from the saved ones.
    H()->SetValue(CGUIValue(0));
    V()->SetValue(CGUIValue(150));
    m_pkView->RestoreScrollPosition();
    EXPECT_EQ(33, Value(H()));
    EXPECT_EQ(10, Value(V()));

    // Without bars the wheel is still taken and nothing is saved.
    CGUIScrollView kBare;
    EXPECT_TRUE(kBare.DoScroll(0.0f, 0.0f, 1.0f, false));
    kBare.SaveScrollPosition();
    // Saving without bars overwrites the initial 0 with -1, the mark for nothing saved.
    EXPECT_EQ(-1, kBare.GetSavedHorizontalPosition());
    EXPECT_EQ(-1, kBare.GetSavedVerticalPosition());
    kBare.RestoreScrollPosition();
    kBare.ScrollToObject(&kBare);
}

// A notch shorter than the bar's step still moves one step, either way.
TEST_F(ScrollViewTest, AWheelNotchMovesAtLeastOneStepOfTheGrid)
{
    // The vertical bar runs on a grid of 15 with a scroll speed of 10. A plain 0 + 10 would not
    // reach the next grid point, yet each notch moves a full step: 0, 15, 30, then back to 15 and
    // 0.
    Child(m_pkView, 0.0f, 0.0f, 400.0f, 400.0f);
    V()->GetRange().SetStepSize(15);
    V()->SetScrollSpeed(10);
    for (const auto& rkStep : {std::pair<float, int>{1.0f, 15}, {1.0f, 30}, {-1.0f, 15}, {-1.0f, 0}})
    {
        EXPECT_TRUE(m_pkView->DoScroll(0.0f, 0.0f, rkStep.first, false));
        EXPECT_EQ(rkStep.second, Value(V())) << rkStep.first;
    }
    EXPECT_EQ(0.0f, m_pkView->GetContainer()->GetRelYPos());
}

TEST_F(ScrollViewTest, JumpBringsAnObjectIntoTheViewportWithItsBorders)
{
    CGUIObject* pkFar = Child(m_pkView, 0.0f, 250.0f, 100.0f, 40.0f);
    CGUIObject* pkTop = Child(m_pkView, 0.0f, 0.0f, 100.0f, 40.0f);
    // Makes the content 400 high, so the bar reaches 300. With the far object as the last one the
    // range would end at 190, and the position of 200 expected further down, with a border, could
    // not be reached.
    Child(m_pkView, 0.0f, 360.0f, 10.0f, 40.0f);
    ASSERT_EQ("0,0 180x100", Geometry(m_pkView->GetClipper()));
    m_pkView->ScrollToObject(pkFar);
    // The object's lower edge is brought to the clipper's lower edge: 250 + 40 - 100 = 190. The
    // view has its initial inertia, so it gets there at once, without a glide.
    EXPECT_EQ(190, Value(V()));
    EXPECT_FALSE(Animating());
    // Fully visible: nothing moves.
    m_pkView->ScrollToObject(pkFar);
    EXPECT_EQ(190, Value(V()));
    // Above the viewport: its top edge comes to the viewport's top, inside the border.
    m_pkView->SetScrollingViewport(0.0f, 10.0f);
    m_pkView->ScrollToObject(pkTop);
    // The top edge less the border would be 0 - 10 = -10, which the bar's range limits to 0.
    EXPECT_EQ(0, Value(V()));
    m_pkView->ScrollToObject(pkFar);
    // The border now counts below the object too: 290 + 10 - 100 = 200, ten more than without it.
    EXPECT_EQ(200, Value(V()));
    // Objects outside the view are left alone.
    CGUIObject* pkOutside = Child(m_pkRoot, 0.0f, 500.0f, 10.0f, 10.0f);
    m_pkView->ScrollToObject(pkOutside);
    m_pkView->ScrollToObject(nullptr);
    EXPECT_EQ(200, Value(V()));
}

TEST_F(ScrollViewTest, GlideCoversAQuarterOfTheRestPerTick)
{
    // The only content, so the range ends at 250 + 40 - 100 = 190, which is also where the glide
    // has to stop.
    CGUIObject* pkItem = Child(m_pkView, 0.0f, 250.0f, 100.0f, 40.0f);
    m_pkView->SetScrollingInertia(4.0f);
    // Focusing the item scrolls towards it through the view's focus handling.
    ASSERT_TRUE(pkItem->RequestFocus());
    // The first step is taken while the focus is being set, before any tick: 190 / 4 = 47.5, cut
    // to 47.
    EXPECT_EQ(47, Value(V()));
    EXPECT_TRUE(Animating());
    std::vector<int> kSteps;
    int iBefore = Value(V());
    // The limit of 100 ticks turns a glide that never ends into a failed comparison instead of a
    // hanging test.
    for (int i = 0; i < 100 && Animating(); ++i)
    {
        Tick();
        kSteps.push_back(Value(V()) - iBefore);
        iBefore = Value(V());
    }
    // Each step is a quarter of the rest, cut to a whole number but at least 1. After 47 the rest
    // is 143, so 35; then 108, so 27; then 81, so 20. From a rest of 7 on it goes by ones, since
    // without that minimum a rest of 3 would give 0 and never arrive. No 0 follows the last step:
    // the tick that reaches 190 also ends the animation.
    EXPECT_EQ((std::vector<int>{35, 27, 20, 15, 11, 8, 6, 5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1}), kSteps);
    EXPECT_EQ(190, Value(V()));
    EXPECT_FALSE(Animating());

    // A focused object outside the view leaves a running glide alone.
    m_pkView->StartScrollingAnimation();
    CGUIObject* pkOutside = Child(m_pkRoot, 0.0f, 500.0f, 10.0f, 10.0f);
    ASSERT_TRUE(pkOutside->RequestFocus());
    Tick();
    EXPECT_TRUE(Animating());
    EXPECT_EQ(190, Value(V()));
}

TEST_F(ScrollViewTest, StreamsRoundTripAndOldVersionsAreRead)
{
    m_pkView->SetVerticalScrollbarPolicy(CGUIScrollView::SCROLLBAR_ALWAYS);
    m_pkView->SetHorizontalScrollbarPolicy(CGUIScrollView::SCROLLBAR_NEVER);
    m_pkView->SetScrollingInertia(2.5f);
    m_pkView->SetScrollingViewport(3.9f, 5.0f);
    // Its lower edge is at 20 + 300 = 320, hence the range of 0..220 expected after reading. The
    // handle 77 is what finds it again in the loaded view.
    new CGUIObject(m_pkView, 10.0f, 20.0f, 50.0f, 300.0f, ObjectHandle_t(77));
    m_pkView->AdjustScrollBars();
    V()->SetValue(CGUIValue(40));
    const std::string kXML = WriteXML(*m_pkView);
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>3</ClassVersion>"));
    // Borders are written as whole numbers.
    EXPECT_NE(std::string::npos, kXML.find("<ViewportXBorder>3</ViewportXBorder>"));
    // In version 3 the view's own block comes after its children; the version 2 text below is made
    // by moving its attributes in front of them.
    EXPECT_LT(kXML.find("<ChildCount>"), kXML.rfind("<GUIScrollView>"));

    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*m_pkView, bBinary);
        CGUIScrollView* pkRead = dynamic_cast<CGUIScrollView*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        EXPECT_EQ(CGUIScrollView::SCROLLBAR_ALWAYS, pkRead->GetVerticalScrollbarPolicy());
        EXPECT_EQ(CGUIScrollView::SCROLLBAR_NEVER, pkRead->GetHorizontalScrollbarPolicy());
        EXPECT_EQ(2.5f, pkRead->GetScrollingInertia());
        // The fraction of 3.9 is lost in the binary form as well as in XML.
        EXPECT_EQ(3.0f, pkRead->GetViewportXBorder());
        EXPECT_EQ(5.0f, pkRead->GetViewportYBorder());
        ASSERT_NE(nullptr, pkRead->GetContainer());
        ASSERT_NE(nullptr, pkRead->GetVerticalScrollBar());
        EXPECT_EQ(pkRead->GetContainer(), pkRead->GetVerticalScrollBar()->GetScrolledObject());
        EXPECT_EQ("GUIScrolledContainer", streamtest::ToStd(pkRead->GetContainer()->GetStreamName()));
        CGUIObject* pkContent = pkRead->GetObjectByID(ObjectHandle_t(77), false);
        ASSERT_NE(nullptr, pkContent);
        EXPECT_EQ(pkRead->GetContainer(), pkContent->GetParent());
        EXPECT_EQ("0..220", Range(pkRead->GetVerticalScrollBar()));
        EXPECT_EQ(40, Value(pkRead->GetVerticalScrollBar()));
        // The position has to come back in both places: in the bar's value and in the container's
        // offset.
        EXPECT_EQ(-40.0f, pkRead->GetContainer()->GetRelYPos());
        // Content added later still goes into the scrolled container.
        CGUIObject* pkMore = Child(pkRead, 0.0f, 0.0f, 10.0f, 10.0f);
        EXPECT_EQ(pkRead->GetContainer(), pkMore->GetParent());
    }

    // Version 2: the five attributes without comment tags before the children.
    const std::string::size_type uiHeader = kXML.find("<ClassVersion>3</ClassVersion>");
    // Searched from the end, because the view's own block is the last one with this tag.
    const std::string::size_type uiOwn = kXML.rfind("<GUIScrollView>");
    const std::string::size_type uiAttributes = uiOwn + std::string("<GUIScrollView>\n").size();
    const std::string::size_type uiOwnEnd = kXML.find("</GUIScrollView>", uiAttributes);
    // The 31 is the length of the version element with its line break, so the body starts right
    // after that line and runs up to the view's own block.
    const std::string kBody = kXML.substr(uiHeader + 31, uiOwn - uiHeader - 31);
    std::string kV2 = kXML.substr(0, uiHeader) + "<ClassVersion>2</ClassVersion>\n" +
                      kXML.substr(uiAttributes, uiOwnEnd - uiAttributes) + kBody +
                      kXML.substr(uiOwnEnd + std::string("</GUIScrollView>\n").size());
    // Below the smallest inertia allowed; the reader is expected to come out at 1 rather than
    // fail.
    SetElement(kV2, "ScrollingInertia", "0.5");
    // Registered before the read, which has to create the view's children from their entries in
    // the stream.
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CGUIScrollView kRead;
    ReadXML(kRead, kV2);
    Registry().DeleteFactoryManager();
    EXPECT_EQ(1.0f, kRead.GetScrollingInertia());
    EXPECT_EQ(CGUIScrollView::SCROLLBAR_NEVER, kRead.GetHorizontalScrollbarPolicy());
    ASSERT_NE(nullptr, kRead.GetContainer());
    EXPECT_EQ(1u, kRead.GetContainer()->GetNumberOfChildren());
    EXPECT_EQ("GUIVerticalScrollBar", streamtest::ToStd(kRead.GetVerticalScrollBar()->GetStreamName()));
}

// The parts it lacks are named in one line with the file and the line.
TEST_F(ScrollViewTest, AStreamWithoutItsPartsIsLoggedAndStaysUsable)
{
    CGUIScrollView kBare;
    const std::string kXML = WriteXML(kBare);
    CGUIScrollView kRead;
    // Set up before the read, so that it catches what the read logs.
    streamtest::CLogCapture kLog;
    streamtest::ReadXMLBlock(kRead, kXML, "view.xml");
    const std::string kLines = ::testing::PrintToString(kLog.m_kLines);
    ASSERT_EQ(1u, kLog.m_kLines.size()) << kLines;
    const std::string& rkLine = kLog.m_kLines[0];
    EXPECT_EQ(0u, rkLine.find("ERROR: CGUIScrollView::ReadFromStream(): ")) << rkLine;
    // Compared piece by piece. The last piece stops before the line number, so that a change to
    // the stream's layout does not break the test.
    for (const char* pcPart :
         {"could not find Clipper (its first child, a GUICompositeObject), ",
          "Container (the Clipper's first child, a GUICompositeObject), ",
          "horizontal ScrollBar (its second child, a GUIScrollBar), ",
          "vertical ScrollBar (its third child, a GUIScrollBar): it draws the children it has, but its "
          "content does not scroll; it does not scroll across; it does not scroll up and down.",
          "(file 'view.xml', line "})
    {
        EXPECT_NE(std::string::npos, rkLine.find(pcPart)) << pcPart << "\n" << rkLine;
    }
    // Nothing that needs a part throws.
    EXPECT_TRUE(kRead.DoScroll(0.0f, 0.0f, -1.0f, true));
    kRead.AdjustScrollBars();
    kRead.DoAnimate(1.0f);
    EXPECT_EQ(nullptr, kRead.GetContainer());
}

TEST_F(ScrollViewTest, ABarWithoutSliderCountsAsMissing)
{
    CGUIObject* pkItem = Child(m_pkView, 0.0f, 250.0f, 100.0f, 40.0f);
    m_pkView->SetScrollingInertia(4.0f);
    CGUISlider* pkSlider = V()->GetSlider();
    // Taken out of the bar before it is deleted, so that the bar is not left with a pointer to a
    // dead slider.
    V()->RemoveObject(pkSlider);
    delete pkSlider;
    ASSERT_EQ(nullptr, V()->GetSlider());
    ASSERT_TRUE(pkItem->RequestFocus());
    // The focus would start a glide here, as in the glide test; without a slider there is no value
    // to move, so none begins.
    EXPECT_FALSE(Animating());
    EXPECT_TRUE(m_pkView->DoScroll(0.0f, 0.0f, 1.0f, false));
    m_pkView->StartScrollingAnimation();
    Tick();
    m_pkView->SaveScrollPosition();
    // The bar itself still exists, but the saved position is the same -1 as for a view with no
    // bar.
    EXPECT_EQ(-1, m_pkView->GetSavedVerticalPosition());
}

TEST_F(ScrollViewTest, ABarLeavingTheTopGivesItsRoomBack)
{
    m_pkView->SetHorizontalScrollBarAtBottom(false);
    CGUIObject* pkWide = Child(m_pkView, 0.0f, 0.0f, 400.0f, 300.0f);
    // The horizontal bar takes the upper 20 pixels, so the vertical bar and the clipper both start
    // at y = 20 and are 80 high.
    EXPECT_EQ("180,20 20x80", Geometry(V()));
    EXPECT_EQ("0,20 180x80", Geometry(m_pkView->GetClipper()));
    pkWide->SetWidth(100.0f);
    m_pkView->AdjustScrollBars();
    EXPECT_TRUE(H()->IsInvisible());
    EXPECT_EQ("180,0 20x100", Geometry(V()));
    EXPECT_EQ("0,0 180x100", Geometry(m_pkView->GetClipper()));
    // The range shrinks with the room regained: 300 - 80 = 220 before, 300 - 100 = 200 now.
    EXPECT_EQ("0..200", Range(V()));
}
