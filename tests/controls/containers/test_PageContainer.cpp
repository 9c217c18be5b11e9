/*
 * Checks how a container lays out pages one page size apart and scrolls between them by call,
 * drag, indicator click or incoming value. Page i rests at i times the page size, and scrolling to
 * it moves the content to minus that offset. The current index changes at once, whereas the pages
 * move on timer ticks and the observer gets its report, such as "2@0,0", when the scroll ends.
 * Drags run through DoButtonDown(), DoDrag() and DoDragEnd(), and the release starts the scroll
 * that settles on a page.
 */
#include "ContainerTestSupport.h"

#include "controls/containers/CGUIPageContainer.h"

using namespace containertest;

namespace
{
// A horizontal container 200 x 100 at (0, 0) under the root (placed: swipe
// distance 60) with three pages; 20 ms timer steps.
class PageTest : public RootedContainerTest
{
protected:
    // The direction is set explicitly because a new container stacks its pages vertically. The 5 x
    // 5 children are stretched to the full 200 x 100 as pages.
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        Timer().SetStepDuration(20);
        m_pkPages = new CGUIPageContainer(m_pkRoot, 0.0f, 0.0f, 200.0f, 100.0f, ObjectHandle_t(1));
        m_pkPages->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
        for (int i = 0; i < 3; ++i)
        {
            Child(m_pkPages, 0.0f, 0.0f, 5.0f, 5.0f);
        }
        Observe(*m_pkPages, m_kRecorder);
    }
    // Gives the x positions of the pages in child order, cut to whole pixels, so a layout can be
    // compared as one string like "0 200 400".
    std::string PageXs() const
    {
        std::string kResult;
        for (unsigned int i = 0; i < m_pkPages->GetNumberOfChildren(); ++i)
        {
            kResult +=
                (i == 0 ? "" : " ") + std::to_string(static_cast<int>(m_pkPages->GetChild(i)->GetRelXPos()));
        }
        return kResult;
    }
    // Ticks until the scroll ends; returns the milliseconds it took.
    unsigned int Settle()
    {
        unsigned int uiTime = 0;
        // The cap of 10000 ms ends the loop if a scroll never finishes. The 20 added per tick has
        // to match the step duration chosen in SetUp().
        while (Timer().IsAnimating(m_pkPages) && uiTime < 10000)
        {
            Tick();
            uiTime += 20;
        }
        return uiTime;
    }
    // A press at (100, 50) and one drag step by dx.
    void Drag(float fDX)
    {
        // There is no release here: the caller sends DoDragEnd() itself when the pages are meant
        // to settle.
        m_pkPages->DoButtonDown(100.0f, 50.0f);
        m_pkPages->DoDrag(fDX, 0.0f, 100.0f + fDX, 50.0f);
    }

    CGUIPageContainer* m_pkPages = nullptr;
    valuetest::CValueRecorder m_kRecorder;
};
} // namespace

TEST_F(PageTest, ScrollToJumpsAtTheNextStepAndReportsAfterTheActiveDuration)
{
    EXPECT_EQ("GUIPageContainer", streamtest::ToStd(m_pkPages->GetStreamName()));
    EXPECT_EQ("0 200 400", PageXs());
    EXPECT_FLOAT_EQ(200.0f, m_pkPages->GetChild(1)->GetWidth());
    EXPECT_FLOAT_EQ(100.0f, m_pkPages->GetChild(1)->GetHeight());
    EXPECT_FLOAT_EQ(600.0f, m_pkPages->GetContentSize());

    // Index 5 is out of range for three pages, so the call is ignored and no scroll starts.
    m_pkPages->ScrollTo(5);
    EXPECT_FALSE(Timer().IsAnimating(m_pkPages));
    m_pkPages->ScrollTo(2);
    // ScrollTo() has not moved anything yet; the jump comes with the next timer step.
    EXPECT_EQ("0 200 400", PageXs());
    Tick();
    // No easing was active yet: duration 0, so the first step ends it.
    EXPECT_EQ("-400 -200 0", PageXs());
    EXPECT_EQ(std::vector<std::string>{"2@0,0"}, m_kRecorder.m_kSeen);
    EXPECT_EQ(2u, m_pkPages->GetCurrentIndex());

    // An animated scroll glides with the normal easing, 1500 ms.
    m_pkPages->ScrollToAnimated(0);
    Tick();
    const float fFirst = m_pkPages->GetChild(0)->GetRelXPos();
    EXPECT_GT(fFirst, -400.0f);
    EXPECT_LT(fFirst, 0.0f);
    // The Tick() above took the first 20 ms, hence the + 20. The total of 1520 ms is 76 steps, one
    // more than 1500 / 20 = 75.
    EXPECT_EQ(1520u, Settle() + 20);
    EXPECT_EQ("0 200 400", PageXs());
    EXPECT_EQ((std::vector<std::string>{"2@0,0", "0@0,0"}), m_kRecorder.m_kSeen);

    // ScrollTo keeps the active duration: jump now, report after 1500 ms.
    m_pkPages->ScrollTo(1);
    Tick();
    EXPECT_EQ("-200 0 200", PageXs());
    // The pages are already in place, but the third report is still outstanding until the duration
    // has run out.
    EXPECT_EQ(2u, m_kRecorder.m_kSeen.size());
    Settle();
    EXPECT_EQ("1@0,0", m_kRecorder.m_kSeen.back());
}

TEST_F(PageTest, OvershootStopsThePullAndBouncesBack)
{
    m_pkPages->SetBounceEasing(CGUIEasing::EASING_LINEAR, 100.0f);
    Drag(150.0f);
    // The pull of 150 px is cut to the overshoot of 100 px, while the target stays on page 0.
    EXPECT_EQ("100 300 500", PageXs());
    EXPECT_FLOAT_EQ(0.0f, m_pkPages->GetTarget());
    EXPECT_EQ(CGUIEasing::EASING_LINEAR, m_pkPages->GetActiveEasingType());
    EXPECT_TRUE(m_pkPages->DoDragEnd(250.0f, 50.0f));
    Tick();
    // Linear over 100 ms, one 20 ms step covers a fifth of the way: 100 - 100 * 20 / 100 = 80.
    EXPECT_EQ("80 280 480", PageXs());
    Settle();
    EXPECT_EQ("0 200 400", PageXs());
    EXPECT_EQ(std::vector<std::string>{"0@0,0"}, m_kRecorder.m_kSeen);

    // Beyond the last page: 100 px past it, settling on it.
    m_pkPages->ScrollTo(2);
    Tick();
    // ScrollTo() took over the 100 ms of the bounce, so that scroll is still running. The press
    // inside Drag() finishes it at -400, and the pull of -150 then stops at -500 instead of -550.
    Drag(-150.0f);
    EXPECT_EQ("-500 -300 -100", PageXs());
    EXPECT_FLOAT_EQ(-400.0f, m_pkPages->GetTarget());
    m_pkPages->DoDragEnd(-50.0f, 50.0f);
    Settle();
    EXPECT_EQ("-400 -200 0", PageXs());
    EXPECT_EQ(2u, m_pkPages->GetCurrentIndex());
}

TEST_F(PageTest, ReleaseSettlesOnTheNeighbourOnlyBeyondTheSwipeDistance)
{
    struct Case_t
    {
        float fDrag;
        unsigned int uiStart;
        unsigned int uiIndex;
    };
    // The swipe distance is 60, so 50 px fall back to the starting page and 70 px reach the
    // neighbour. The last case starts on the last page, where no neighbour follows.
    const Case_t akCases[] = {{-50.0f, 0, 0}, {-70.0f, 0, 1}, {50.0f, 1, 1}, {70.0f, 1, 0}, {-70.0f, 2, 2}};
    for (const Case_t& rkCase : akCases)
    {
        m_pkPages->ScrollTo(rkCase.uiStart);
        // Without this step the pages would not yet have left their old place. A duration still
        // running from the previous case is ended by the press in Drag().
        Tick();
        Drag(rkCase.fDrag);
        // The release point (0, 0) does not match the end of the drag and does not matter: the
        // page is chosen by how far the content was dragged.
        m_pkPages->DoDragEnd(0.0f, 0.0f);
        Settle();
        EXPECT_EQ(rkCase.uiIndex, m_pkPages->GetCurrentIndex()) << rkCase.fDrag << " from " << rkCase.uiStart;
        EXPECT_FLOAT_EQ(-200.0f * rkCase.uiIndex, m_pkPages->GetChild(0)->GetRelXPos());
    }
}

TEST_F(PageTest, DragsWaitForTheDragDistanceAndThePressFinishesAScroll)
{
    m_pkPages->SetDragDistance(15.0f);
    m_pkPages->DoButtonDown(100.0f, 50.0f);
    EXPECT_FALSE(m_pkPages->DoDrag(-14.0f, 0.0f, 86.0f, 50.0f));
    EXPECT_EQ("0 200 400", PageXs());
    // The distance adds up over the steps, 14 + 1 = 15. The 14 px spent on reaching it are not
    // made up for, so the pages move by the last step of 1 px.
    EXPECT_TRUE(m_pkPages->DoDrag(-1.0f, 0.0f, 85.0f, 50.0f));
    EXPECT_EQ("-1 199 399", PageXs());

    // A press during a scroll puts the pages on the target and reports at once.
    m_pkPages->ScrollToAnimated(1);
    Tick();
    EXPECT_TRUE(m_pkPages->DoButtonDown(10.0f, 10.0f));
    EXPECT_EQ("-200 0 200", PageXs());
    EXPECT_EQ(std::vector<std::string>{"1@0,0"}, m_kRecorder.m_kSeen);

    // A release without a drag step still settles on the last target and reports.
    m_pkPages->DoButtonDown(10.0f, 10.0f);
    EXPECT_TRUE(m_pkPages->DoDragEnd(10.0f, 10.0f));
    EXPECT_TRUE(Timer().IsAnimating(m_pkPages));
    Settle();
    EXPECT_EQ("-200 0 200", PageXs());
    // The index is the same as before, but it is reported again: a finished scroll counts, not a
    // change of page.
    EXPECT_EQ((std::vector<std::string>{"1@0,0", "1@0,0"}), m_kRecorder.m_kSeen);

    m_pkPages->SetDragActive(false);
    EXPECT_FALSE(m_pkPages->DoButtonDown(10.0f, 10.0f));
    EXPECT_FALSE(m_pkPages->DoDrag(-100.0f, 0.0f, -90.0f, 10.0f));
    EXPECT_FALSE(m_pkPages->DoDragEnd(-90.0f, 10.0f));
    m_pkPages->SetDragActive(true);
    // Other directions stack the pages and refuse drags.
    m_pkPages->SetDirection(5);
    EXPECT_EQ("0 0 0", PageXs());
    EXPECT_FALSE(m_pkPages->DoDrag(-100.0f, 0.0f, -90.0f, 10.0f));
}

TEST_F(PageTest, ZeroPageSizeSettlesOnTheFirstPage)
{
    // With a width of 0 the pages share one offset, so a position cannot be turned into an index
    // by dividing by the page size. The index has to stay 0.
    m_pkPages->SetWidth(0.0f);
    Drag(-30.0f);
    EXPECT_EQ(0u, m_pkPages->GetCurrentIndex());
    EXPECT_FLOAT_EQ(0.0f, m_pkPages->GetValidPosition(-30.0f, -10.0f));
    EXPECT_EQ(0u, m_pkPages->GetCurrentIndex());
}

TEST_F(PageTest, IndicatorsFormAColumnAndClicksScrollToTheirPage)
{
    m_pkGfx->AddImage(-61, 20, 10);
    m_pkGfx->AddImage(-62, 20, 10);
    CGUIPageContainer* pkPages =
        new CGUIPageContainer(m_pkRoot, 0.0f, 0.0f, 300.0f, 200.0f, ObjectHandle_t(2));
    for (int i = 0; i < 4; ++i)
    {
        Child(pkPages, 0.0f, 0.0f, 5.0f, 5.0f);
    }
    // The first image marks the other pages and the second the current one, as the drawing below
    // shows: page 0 uses -61 and page 3 uses -62.
    pkPages->SetIndicatorImages(ImageResource_t(-62), ImageResource_t(-61));
    pkPages->SetIndicatorAlignment(CGUICommonEnums::ALIGNMENT_RIGHT);
    // The hit rectangles follow at the next arrangement.
    EXPECT_NE(280.0f, pkPages->GetIndicatorRect(0).m_fX1);
    // Four indicators of 20 x 10 form a column 40 px high, centred in the 200 px: (200 - 40) / 2 =
    // 80. Aligned right they start at 300 - 20 = 280.
    pkPages->ArrangeChildren();
    for (unsigned int i = 0; i < 4; ++i)
    {
        const CGUIRect kRect = pkPages->GetIndicatorRect(i);
        EXPECT_FLOAT_EQ(280.0f, kRect.m_fX1) << i;
        EXPECT_FLOAT_EQ(80.0f + 10.0f * i, kRect.m_fY1) << i;
        EXPECT_FLOAT_EQ(300.0f, kRect.m_fX2) << i;
        EXPECT_FLOAT_EQ(90.0f + 10.0f * i, kRect.m_fY2) << i;
    }
    // Empties the journal, so that Drawn() returns the indicators alone.
    m_pkGfx->TakeJournal();
    pkPages->DoPostDraw();
    const std::vector<std::string> kDrawn = Drawn();
    ASSERT_EQ(4u, kDrawn.size());
    // Position 0 means that the entry starts with this text; what follows the 255 is left open.
    EXPECT_EQ(0u, kDrawn[0].find("Blit(-61, 0, 0, 20, 10, 280, 80, 20, 10, 255"));
    EXPECT_EQ(0u, kDrawn[3].find("Blit(-62, 0, 0, 20, 10, 280, 110, 20, 10, 255"));

    // One pixel above the column misses it. At y = 105 the click is 25 px into the column and hits
    // indicator 2, whose target is -2 * 200 = -400, counted in heights because this container is
    // vertical.
    EXPECT_FALSE(pkPages->DoClick(285.0f, 79.0f));
    EXPECT_TRUE(pkPages->DoClick(285.0f, 105.0f));
    EXPECT_EQ(2u, pkPages->GetCurrentIndex());
    EXPECT_FLOAT_EQ(-400.0f, pkPages->GetTarget());
    pkPages->SetIndicatorsActive(false);
    // The point lies on indicator 0 (80..90), so an active column would have gone back to page 0.
    EXPECT_FALSE(pkPages->DoClick(285.0f, 85.0f));
    EXPECT_EQ(2u, pkPages->GetCurrentIndex());
}

TEST_F(PageTest, ValuesFromTheDataPoolScrollUnlessDragged)
{
    EXPECT_TRUE(m_pkPages->SetValue(CGUIValue(1)));
    EXPECT_EQ(1u, m_pkPages->GetCurrentIndex());
    Events().SetDraggedObject(m_pkPages);
    // The value is accepted with true but does not scroll, so an update cannot pull the pages away
    // from under the finger.
    EXPECT_TRUE(m_pkPages->SetValue(CGUIValue(2)));
    EXPECT_EQ(1u, m_pkPages->GetCurrentIndex());
    // The pointer must not stay registered once the fixture takes the container down.
    Events().SetDraggedObject(nullptr);
}

TEST_F(PageTest, CopiesHoldTheirOwnImageReferences)
{
    m_pkGfx->AddImage(-61, 20, 10);
    m_pkPages->SetBGImage(ImageResource_t(-61));
    EXPECT_EQ(2u, ImageRequests(-61));
    {
        CGUIPageContainer kCopy(*m_pkPages);
        EXPECT_EQ(ImageResource_t(-61), kCopy.GetBGImage());
        // The copy requests the image for itself, 2 to 3, and its destructor gives that request
        // back at the end of the block. Children are not copied, which is why there is no current
        // page.
        EXPECT_EQ(3u, ImageRequests(-61));
        EXPECT_EQ(0u, kCopy.GetNumberOfChildren());
        EXPECT_EQ(nullptr, kCopy.GetCurrentPage());
    }
    EXPECT_EQ(2u, ImageRequests(-61));
}

TEST_F(PageTest, RoundTripsAndReadsVersionOne)
{
    m_pkPages->SetDragDistance(7.0f);
    m_pkPages->SetOverShoot(40.0f);
    m_pkPages->SetIndicatorSize(12.0f, 6.0f);
    m_pkPages->SetIndicatorsActive(false);
    // The fraction is there on purpose: after the round trip the duration reads 300, not 300.5.
    m_pkPages->SetNormalEasing(CGUIEasing::EASING_OUT_QUAD, 300.5f);
    m_pkPages->SetBounceEasing(CGUIEasing::EASING_LINEAR, 200.0f);
    m_pkPages->ScrollTo(1);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkCopy = valuetest::RoundTrip(*m_pkPages, bBinary);
        CGUIPageContainer* pkPages = dynamic_cast<CGUIPageContainer*>(pkCopy.get());
        ASSERT_NE(nullptr, pkPages) << bBinary;
        EXPECT_EQ(0u, pkPages->GetDirection());
        EXPECT_FLOAT_EQ(7.0f, pkPages->GetDragDistance());
        EXPECT_FLOAT_EQ(60.0f, pkPages->GetSwipeDistance());
        EXPECT_FLOAT_EQ(40.0f, pkPages->GetOverShoot());
        EXPECT_FALSE(pkPages->GetIndicatorsActive());
        // The start values differ from the expected ones, so the checks fail if the getter leaves
        // them untouched.
        CGUIEasing::EasingType_t eType = CGUIEasing::EASING_NONE;
        float fDuration = 0.0f;
        pkPages->GetNormalEasing(eType, fDuration);
        EXPECT_EQ(CGUIEasing::EASING_OUT_QUAD, eType);
        EXPECT_FLOAT_EQ(300.0f, fDuration);
        EXPECT_EQ(1u, pkPages->GetCurrentIndex());
        ASSERT_EQ(3u, pkPages->GetNumberOfChildren());
        // The original was never ticked after ScrollTo(1), yet the loaded copy lies on page 1
        // straight away: -1 * 200.
        EXPECT_FLOAT_EQ(-200.0f, pkPages->GetChild(0)->GetRelXPos());
        EXPECT_EQ(pkPages->GetChild(1), pkPages->GetCurrentPage());
    }
    std::string kText = WriteXML(*m_pkPages);
    EXPECT_EQ(std::string::npos, kText.find("AutoResize"));
    // Turns the current text into the version 1 layout, which has no IndicatorNavigation but an
    // AutoResize after Overshoot.
    SetElement(kText, "ClassVersion", "1");
    ReplaceElement(kText, "IndicatorNavigation", "");
    ReplaceElement(kText, "Overshoot", "<Overshoot>40</Overshoot><AutoResize>1</AutoResize>");
    CGUIPageContainer kOld;
    ReadOld(kOld, kText);
    // The source had the indicators switched off, but version 1 cannot say so and the default of
    // true applies. The index read below shows that the extra AutoResize did not upset the other
    // values.
    EXPECT_TRUE(kOld.GetIndicatorsActive());
    EXPECT_FLOAT_EQ(7.0f, kOld.GetDragDistance());
    EXPECT_EQ(1u, kOld.GetCurrentIndex());
    // Writing an old object again gives version 2, with IndicatorNavigation and without
    // AutoResize.
    const std::string kAgain = WriteXML(kOld);
    EXPECT_NE(std::string::npos, kAgain.find("<ClassVersion>2</ClassVersion>"));
    EXPECT_NE(std::string::npos, kAgain.find("IndicatorNavigation"));
    EXPECT_EQ(std::string::npos, kAgain.find("AutoResize"));
}

TEST_F(PageTest, FactoryMadeContainerHasNoSwipeDistance)
{
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(
        kFactory.CreateControl(ControlClassID_t(CGUIPageContainer::CONTROL_CLASS_ID)));
    CGUIPageContainer* pkPages = dynamic_cast<CGUIPageContainer*>(pkObject.get());
    ASSERT_NE(nullptr, pkPages);
    // The factory gives no rectangle, so there is no size to derive a swipe distance from, unlike
    // the 60 of the container placed in SetUp().
    EXPECT_FLOAT_EQ(0.0f, pkPages->GetSwipeDistance());
    EXPECT_EQ(1u, pkPages->GetDirection());
    EXPECT_FLOAT_EQ(100.0f, pkPages->GetOverShoot());
    CGUIEasing::EasingType_t eType = CGUIEasing::EASING_NONE;
    float fDuration = 0.0f;
    pkPages->GetBounceEasing(eType, fDuration);
    EXPECT_EQ(CGUIEasing::EASING_OUT_EXPO, eType);
    EXPECT_FLOAT_EQ(1500.0f, fDuration);
}
