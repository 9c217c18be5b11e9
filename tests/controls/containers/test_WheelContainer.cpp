#include "WheelTestSupport.h"

#include <memory>

using namespace wheeltest;

namespace
{
// A vertical container 100 high over children 40, 30 and 50 high (or n equal ones).
class WheelContainerTest : public WheelTest
{
protected:
    void TearDown() override
    {
        // Before the wrappers go: the container frees its image there.
        m_pkWheel.reset();
        WheelTest::TearDown();
    }
    CGUIWheelContainer* Make(std::vector<float> kSizes, bool bCyclic, unsigned int uiIndex)
    {
        m_kChildren.clear();
        m_pkWheel.reset(new CGUIWheelContainer(nullptr, 0.0f, 0.0f, 60.0f, 100.0f, ObjectHandle_t(0)));
        m_pkWheel->SetCyclic(bCyclic);
        for (float fSize : kSizes)
        {
            m_kChildren.push_back(
                new CGUIObject(m_pkWheel.get(), 0.0f, 0.0f, 20.0f, fSize, ObjectHandle_t(0)));
        }
        m_pkWheel->ScrollTo(uiIndex);
        return m_pkWheel.get();
    }
    CGUIWheelContainer* MakeUneven(bool bCyclic) { return Make({40.0f, 30.0f, 50.0f}, bCyclic, 1); }
    float Y(unsigned int uiChild) const { return m_kChildren[uiChild]->GetRelYPos(); }

    std::unique_ptr<CGUIWheelContainer> m_pkWheel;
    std::vector<CGUIObject*> m_kChildren;
};
} // namespace

TEST_F(WheelContainerTest, ChildrenLieAfterTheCurrentOne)
{
    CGUIWheelContainer* pkWheel = MakeUneven(true);
    EXPECT_EQ("GUIWheelContainer", streamtest::ToStd(pkWheel->GetStreamName()));
    EXPECT_FLOAT_EQ(120.0f, pkWheel->GetTotalSize());
    EXPECT_FLOAT_EQ(0.0f, Y(1));
    EXPECT_FLOAT_EQ(30.0f, Y(2));
    EXPECT_FLOAT_EQ(80.0f, Y(0));
    // Centred across the direction.
    EXPECT_FLOAT_EQ(20.0f, m_kChildren[0]->GetRelXPos());

    MakeUneven(false);
    EXPECT_FLOAT_EQ(0.0f, Y(1));
    EXPECT_FLOAT_EQ(30.0f, Y(2));
    EXPECT_FLOAT_EQ(-40.0f, Y(0));
}

TEST_F(WheelContainerTest, StripPositionAndIndexConvert)
{
    CGUIWheelContainer* pkWheel = MakeUneven(true);
    pkWheel->DoButtonDown(30.0f, 50.0f);
    EXPECT_FLOAT_EQ(-40.0f, pkWheel->GetScrollPosition());
    struct Case_t
    {
        float fPos;
        int iIndex, iCycle;
        float fOffset;
    };
    const Case_t akCases[] = {{-40.0f, 1, 0, 0.0f},
                              {15.0f, 0, 0, 15.0f},
                              {60.0f, 2, -1, 10.0f},
                              {-130.0f, 1, 0, 30.0f},
                              {130.0f, 0, 0, 10.0f}};
    for (const Case_t& rkCase : akCases)
    {
        int iIndex = -9;
        int iCycle = -9;
        float fOffset = -9.0f;
        pkWheel->GetNodeIndexForPosition(rkCase.fPos, iIndex, iCycle, fOffset);
        EXPECT_EQ(rkCase.iIndex, iIndex) << rkCase.fPos;
        EXPECT_EQ(rkCase.iCycle, iCycle) << rkCase.fPos;
        EXPECT_FLOAT_EQ(rkCase.fOffset, fOffset) << rkCase.fPos;
    }
    EXPECT_FLOAT_EQ(-40.0f, pkWheel->GetPositionForNodeIndex(1, 0, 0.0f));
    EXPECT_FLOAT_EQ(60.0f, pkWheel->GetPositionForNodeIndex(2, -1, 10.0f));
    EXPECT_FLOAT_EQ(15.0f, pkWheel->GetPositionForNodeIndex(0, 0, 15.0f));
}

TEST_F(WheelContainerTest, DragsStartAfterTheMinimumDistanceAndSnapOnRelease)
{
    struct Case_t
    {
        float fPull;
        unsigned int uiRest;
    };
    // 15 px past the rest position falls back, 25 px brings the previous child.
    const Case_t akCases[] = {{15.0f, 1u}, {25.0f, 0u}};
    for (const Case_t& rkCase : akCases)
    {
        CGUIWheelContainer* pkWheel = MakeUneven(true);
        ASSERT_TRUE(pkWheel->DoButtonDown(30.0f, 50.0f));
        EXPECT_FALSE(pkWheel->DoDrag(0.0f, 8.0f, 30.0f, 42.0f));
        EXPECT_FLOAT_EQ(0.0f, Y(1));
        EXPECT_TRUE(pkWheel->DoDrag(0.0f, rkCase.fPull, 30.0f, 50.0f + rkCase.fPull));
        pkWheel->DoDragEnd(30.0f, 50.0f + rkCase.fPull);
        RunAnimation(pkWheel, 10);
        EXPECT_EQ(rkCase.uiRest, pkWheel->GetCurrentIndex()) << rkCase.fPull;
        EXPECT_FLOAT_EQ(0.0f, m_kChildren[rkCase.uiRest]->GetRelYPos()) << rkCase.fPull;
    }
    // With equal children the thresholds hold toward negative for the child that came in.
    for (float fPull : {-15.0f, -25.0f})
    {
        CGUIWheelContainer* pkWheel = Make({50.0f, 50.0f, 50.0f}, true, 1);
        pkWheel->DoButtonDown(30.0f, 50.0f);
        pkWheel->DoDrag(0.0f, fPull, 30.0f, 50.0f + fPull);
        EXPECT_EQ(2u, pkWheel->GetCurrentIndex());
        pkWheel->DoDragEnd(30.0f, 50.0f + fPull);
        RunAnimation(pkWheel, 10);
        EXPECT_EQ(fPull < -20.0f ? 2u : 1u, pkWheel->GetCurrentIndex()) << fPull;
    }
}

TEST_F(WheelContainerTest, BoundedContainerStopsAtItsEnds)
{
    CGUIWheelContainer* pkWheel = MakeUneven(false);
    pkWheel->DoButtonDown(30.0f, 0.0f);
    pkWheel->DoDrag(0.0f, 200.0f, 30.0f, 200.0f);
    EXPECT_FLOAT_EQ(0.0f, pkWheel->GetScrollPosition());
    EXPECT_EQ(0u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(0.0f, Y(0));
    pkWheel->DoDrag(0.0f, -500.0f, 30.0f, -300.0f);
    EXPECT_FLOAT_EQ(-70.0f, pkWheel->GetScrollPosition());
    EXPECT_EQ(2u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(0.0f, Y(2));
}

TEST_F(WheelContainerTest, ScrollsTheShortWayAndReportsOnlyWhereTheUserPutsIt)
{
    CGUIWheelContainer* pkWheel = Make(std::vector<float>(10, 10.0f), true, 1);
    CReportLog kLog;
    Observe(*pkWheel, kLog);
    pkWheel->ScrollToAnimated(8u);
    EXPECT_EQ(-1, pkWheel->GetAnimationTarget().m_iCycle);
    std::vector<unsigned int> kPassed;
    Timer().SetStepDuration(10);
    while (Timer().IsAnimating(pkWheel))
    {
        Tick();
        if (kPassed.empty() || kPassed.back() != pkWheel->GetCurrentIndex())
        {
            kPassed.push_back(pkWheel->GetCurrentIndex());
        }
    }
    EXPECT_EQ((std::vector<unsigned int>{1u, 0u, 9u, 8u}), kPassed);
    EXPECT_TRUE(kLog.m_kSeen.empty());

    // Data-pool values: ignored during a drag, animated otherwise.
    Events().SetDraggedObject(pkWheel);
    EXPECT_TRUE(pkWheel->SetValue(CGUIValue(3)));
    EXPECT_FALSE(Timer().IsAnimating(pkWheel));
    Events().SetDraggedObject(nullptr);
    pkWheel->SetValue(CGUIValue(3));
    RunAnimation(pkWheel, 10);
    EXPECT_EQ(3u, pkWheel->GetCurrentIndex());
    EXPECT_TRUE(kLog.m_kSeen.empty());

    // A direct scroll is reported.
    pkWheel->ScrollTo(5u);
    EXPECT_EQ(std::vector<std::string>{"5"}, kLog.m_kSeen);
}

TEST_F(WheelContainerTest, PressFinishesARunningSnap)
{
    CGUIWheelContainer* pkWheel = Make(std::vector<float>(4, 25.0f), true, 0);
    CReportLog kLog;
    Observe(*pkWheel, kLog);
    pkWheel->ScrollToAnimated(2u);
    Timer().SetStepDuration(10);
    Tick();
    ASSERT_TRUE(Timer().IsAnimating(pkWheel));
    EXPECT_TRUE(pkWheel->DoButtonDown(30.0f, 30.0f));
    EXPECT_FALSE(Timer().IsAnimating(pkWheel));
    EXPECT_EQ(2u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(0.0f, m_kChildren[2]->GetRelYPos());
    EXPECT_EQ(std::vector<std::string>{"2"}, kLog.m_kSeen);

    // Without children presses go to the parents and nothing is laid out.
    CGUIWheelContainer kEmpty(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(0));
    EXPECT_FALSE(kEmpty.DoButtonDown(1.0f, 1.0f));
    kEmpty.ScrollToAnimated(0u);
    kEmpty.AdaptWheel();
    EXPECT_FALSE(Timer().IsAnimating(&kEmpty));
}

TEST_F(WheelContainerTest, ChildrenComeAndGo)
{
    CGUIWheelContainer* pkWheel = MakeUneven(true);
    CReportLog kLog;
    Observe(*pkWheel, kLog);
    // A child added keeps the current child, unreported.
    m_kChildren.push_back(new CGUIObject(pkWheel, 0.0f, 0.0f, 20.0f, 10.0f, ObjectHandle_t(0)));
    EXPECT_EQ(1u, pkWheel->GetCurrentIndex());
    EXPECT_FLOAT_EQ(80.0f, Y(3));
    EXPECT_TRUE(kLog.m_kSeen.empty());
    // Removing the current child makes the first current.
    pkWheel->RemoveObject(m_kChildren[1]);
    delete m_kChildren[1];
    EXPECT_EQ(0u, pkWheel->GetCurrentIndex());
    EXPECT_EQ(std::vector<std::string>{"0"}, kLog.m_kSeen);
    EXPECT_FLOAT_EQ(0.0f, Y(0));
    EXPECT_FLOAT_EQ(40.0f, Y(2));
}

TEST_F(WheelContainerTest, StreamsKeepTheCurrentChildAndReadOlderVersions)
{
    CGUIWheelContainer* pkWheel = MakeUneven(false);
    pkWheel->SetMinimumDragDistance(4.0f);
    pkWheel->SetSwipeDistance(7.0f);
    pkWheel->SetTargetSnappingPosition(5.0f);
    pkWheel->SetEasing(CGUIEasing::EasingType_t(2), 300.0f);
    pkWheel->ScrollTo(2u);
    const std::string kXML = WriteXML(*pkWheel);
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>2</ClassVersion>"));
    EXPECT_LT(kXML.find("<ChildCount>"), kXML.rfind("<GUIWheelContainer>"));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkWheel, bBinary);
        CGUIWheelContainer* pkRead = dynamic_cast<CGUIWheelContainer*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(3u, pkRead->GetNumberOfChildren());
        EXPECT_EQ(2u, pkRead->GetCurrentIndex());
        EXPECT_FLOAT_EQ(5.0f, pkRead->GetChild(2)->GetRelYPos());
        EXPECT_EQ(4.0f, pkRead->GetMinimumDragDistance());
        EXPECT_EQ(7.0f, pkRead->GetSwipeDistance());
        EXPECT_FALSE(pkRead->IsCyclic());
        EXPECT_EQ(WriteXML(*pkWheel), WriteXML(*pkRead));
        // Dragging from there moves the strip without a jump.
        pkRead->DoButtonDown(30.0f, 50.0f);
        pkRead->DoDrag(0.0f, 12.0f, 30.0f, 62.0f);
        EXPECT_FLOAT_EQ(17.0f, pkRead->GetChild(2)->GetRelYPos());
    }

    // Versions 0 and 1 have no drag distances; an index past the end wraps.
    for (unsigned int uiVersion : {0u, 1u})
    {
        std::string kOld = kXML;
        const std::string::size_type uiAt = kOld.rfind("<ClassVersion>2</ClassVersion>");
        kOld.replace(uiAt, 30, "<ClassVersion>" + std::to_string(uiVersion) + "</ClassVersion>");
        for (const char* pcTag : {"MinimumDragDistance", "SwipeDistance"})
        {
            const std::string::size_type uiStart = kOld.find(std::string("<") + pcTag + ">");
            kOld.erase(uiStart, kOld.find('\n', uiStart) + 1 - uiStart);
        }
        ReplaceElement(kOld, "CurrentIndex", "<CurrentIndex>4</CurrentIndex>");
        CGUIWheelContainer kRead;
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        ReadXML(kRead, kOld);
        Registry().DeleteFactoryManager();
        EXPECT_EQ(10.0f, kRead.GetMinimumDragDistance());
        EXPECT_EQ(20.0f, kRead.GetSwipeDistance());
        EXPECT_EQ(1u, kRead.GetCurrentIndex());
    }
}

TEST_F(WheelContainerTest, CopiesTakeTheSettingsAndTheirOwnImageReference)
{
    m_pkGfx->LoadImg(nullptr, 10, 10, 0, ImageResource_t(-70));
    CGUIWheelContainer* pkWheel = MakeUneven(false);
    pkWheel->SetBGImage(ImageResource_t(-70));
    pkWheel->SetSwipeDistance(33.0f);
    {
        CGUIWheelContainer kCopy(*pkWheel);
        EXPECT_EQ(2u, ImageRequests(-70));
        EXPECT_EQ(33.0f, kCopy.GetSwipeDistance());
        EXPECT_FALSE(kCopy.IsCyclic());
        EXPECT_EQ(0u, kCopy.GetNumberOfChildren());
        EXPECT_EQ(nullptr, kCopy.GetCurrentNodeSafeIter().GetNode());
    }
    EXPECT_EQ(1u, ImageRequests(-70));
}
