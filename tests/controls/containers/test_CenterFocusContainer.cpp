#include "ContainerTestSupport.h"

#include "controls/containers/CGUICenterFocusContainer.h"

#include <cmath>

using namespace containertest;

namespace
{
// A panel at the origin holding a container of 600 x 200 at (0, 0) with the focus
// centre (200, 100) and four focusable tiles in a row, 50 x 20, whose centres lie
// at x 60, 160, 260 and 360 (y 100).
class CenterFocusTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        m_pkPanel = new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(1));
        m_pkCenter = new CGUICenterFocusContainer(m_pkPanel, 0.0f, 0.0f, 600.0f, 200.0f, 200.0f, 100.0f,
                                                  ObjectHandle_t(2));
        for (int i = 0; i < 4; ++i)
        {
            m_apkTiles[i] =
                new CGUIObject(m_pkCenter, 35.0f + 100.0f * i, 90.0f, 50.0f, 20.0f, ObjectHandle_t(10 + i));
        }
        Sync();
    }
    // One punctual timer step, then the redraw that makes the moves current.
    void Step()
    {
        Tick();
        Sync();
    }
    bool Animating() const { return Timer().IsAnimating(m_pkCenter); }
    int FocussedTile() const
    {
        for (int i = 0; i < 4; ++i)
        {
            if (Events().GetFocussedObject() == m_apkTiles[i])
            {
                return i;
            }
        }
        return -1;
    }

    CGUICompositeObject* m_pkPanel = nullptr;
    CGUICenterFocusContainer* m_pkCenter = nullptr;
    CGUIObject* m_apkTiles[4] = {};
};
} // namespace

TEST_F(CenterFocusTest, GlidesWithInertiaAndSnapsExactly)
{
    EXPECT_EQ("GUICenterFocusContainer", streamtest::ToStd(m_pkCenter->GetStreamName()));
    EXPECT_FALSE(m_pkCenter->GetFocussableFlag());
    // Registered from the start, even without a centre object: the first step ends it.
    EXPECT_TRUE(Animating());
    Step();
    EXPECT_FALSE(Animating());
    EXPECT_EQ("0,0 600x200", Geometry(m_pkCenter));

    m_pkCenter->SetCenterObject(m_apkTiles[2]);
    EXPECT_TRUE(Animating());
    Step();
    EXPECT_FLOAT_EQ(-4.0f, m_pkCenter->GetRelXPos());
    EXPECT_FLOAT_EQ(0.0f, m_pkCenter->GetRelYPos());
    float fBefore = m_pkCenter->GetRelXPos();
    int iSteps = 1;
    while (Animating() && iSteps < 500)
    {
        fBefore = m_pkCenter->GetRelXPos();
        Step();
        ++iSteps;
    }
    EXPECT_FALSE(Animating());
    // The last step started within 0.375 px of the goal and jumped onto it.
    EXPECT_FLOAT_EQ(-60.0f, m_pkCenter->GetRelXPos());
    EXPECT_LE(std::fabs(fBefore + 60.0f), 0.375f);
    EXPECT_GT(std::fabs(fBefore + 60.0f), 0.0f);
    EXPECT_GT(iSteps, 40);
}

TEST_F(CenterFocusTest, AxesWithoutInertiaStayAndLateCallsCatchUp)
{
    m_apkTiles[2]->SetRelYPos(130.0f);
    m_pkCenter->SetInertia(0.0f, 15.0f);
    m_pkCenter->SetCenterObject(m_apkTiles[2]);
    for (int i = 0; i < 500 && Animating(); ++i)
    {
        Step();
    }
    EXPECT_FALSE(Animating());
    EXPECT_EQ(0.0f, m_pkCenter->GetRelXPos());
    EXPECT_EQ(-40.0f, m_pkCenter->GetRelYPos());

    // A call two intervals late covers twice the share.
    m_pkCenter->SetInertia(15.0f, 15.0f);
    m_pkCenter->SetCenterObject(m_apkTiles[0]);
    m_pkCenter->DoAnimate(2.0f);
    EXPECT_FLOAT_EQ(140.0f / 7.5f, m_pkCenter->GetRelXPos());
    // Neither axis may move: the callback ends at once, nothing moves.
    m_pkCenter->SetInertia(0.0f, -1.0f);
    m_pkCenter->DoAnimate(1.0f);
    EXPECT_FALSE(Animating());
    EXPECT_FLOAT_EQ(140.0f / 7.5f, m_pkCenter->GetRelXPos());
}

TEST_F(CenterFocusTest, JumpAndTheCentreObjectsLife)
{
    m_pkCenter->SetCenterObject(m_apkTiles[3]);
    m_pkCenter->JumpToCenterObject();
    EXPECT_EQ(-160.0f, m_pkCenter->GetRelXPos());
    EXPECT_FALSE(Animating());

    // Objects outside the subtree are refused; the container itself is accepted.
    m_pkCenter->SetCenterObject(m_pkPanel);
    EXPECT_EQ(m_apkTiles[3], m_pkCenter->GetCenterObject());
    // A destroyed centre object is forgotten and the next step stops the callback.
    m_pkCenter->SetCenterObject(m_apkTiles[1]);
    delete m_apkTiles[1];
    EXPECT_EQ(nullptr, m_pkCenter->GetCenterObject());
    EXPECT_TRUE(Animating());
    Step();
    EXPECT_FALSE(Animating());

    m_pkCenter->SetFocusCenter(10.0f, 20.0f);
    EXPECT_TRUE(Animating());
    EXPECT_EQ(10.0f, m_pkCenter->GetFocusCenterRelX());
    EXPECT_EQ(20.0f, m_pkCenter->GetFocusCenterRelY());
    m_pkPanel->SetRelXPos(5.0f);
    Sync();
    EXPECT_EQ(15.0f, m_pkCenter->GetFocusCenterCurrentAbsX());
    EXPECT_EQ(20.0f, m_pkCenter->GetFocusCenterCurrentAbsY());
}

TEST_F(CenterFocusTest, FocusInsideBecomesTheCentre)
{
    Events().SetFocussedObject(m_apkTiles[1]);
    EXPECT_EQ(m_apkTiles[1], m_pkCenter->GetCenterObject());
    EXPECT_TRUE(Animating());

    // Only children count when asked so; a grandchild leaves the centre as it is.
    CGUICompositeObject* pkGroup =
        new CGUICompositeObject(m_pkCenter, 0.0f, 150.0f, 100.0f, 40.0f, ObjectHandle_t(20));
    CGUIObject* pkGrandchild = new CGUIObject(pkGroup, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(21));
    m_pkCenter->SetCenterOnImmediateChildrenOnly(true);
    Events().SetFocussedObject(pkGrandchild);
    EXPECT_EQ(m_apkTiles[1], m_pkCenter->GetCenterObject());
    m_pkCenter->SetCenterOnImmediateChildrenOnly(false);
    Events().SetFocussedObject(m_apkTiles[0]);
    EXPECT_EQ(m_apkTiles[0], m_pkCenter->GetCenterObject());
    Events().SetFocussedObject(pkGrandchild);
    EXPECT_EQ(pkGrandchild, m_pkCenter->GetCenterObject());
    // Focus outside is ignored.
    CGUIObject* pkOutside = new CGUIObject(m_pkPanel, 0.0f, 250.0f, 10.0f, 10.0f, ObjectHandle_t(30));
    Events().SetFocussedObject(pkOutside);
    EXPECT_EQ(pkGrandchild, m_pkCenter->GetCenterObject());
}

TEST_F(CenterFocusTest, DragsBecomeFocusMovesAgainstTheirDirection)
{
    Events().SetFocussedObject(m_apkTiles[3]);
    // 95 px to the right: three moves to the left, 5 px kept.
    EXPECT_TRUE(m_pkCenter->DoDrag(40.0f, 0.0f, 300.0f, 100.0f));
    EXPECT_TRUE(m_pkCenter->IsDragging());
    EXPECT_TRUE(m_pkCenter->IsFocusBoundary());
    EXPECT_EQ(2, FocussedTile());
    EXPECT_TRUE(m_pkCenter->DoDrag(55.0f, 0.0f, 355.0f, 100.0f));
    EXPECT_EQ(0, FocussedTile());
    EXPECT_FLOAT_EQ(5.0f, m_pkCenter->GetDragSumX());
    EXPECT_EQ(m_apkTiles[0], m_pkCenter->GetCenterObject());
    EXPECT_TRUE(m_pkCenter->DoDragEnd(0.0f, 0.0f));
    EXPECT_FALSE(m_pkCenter->IsFocusBoundary());
    EXPECT_FALSE(m_pkCenter->DoDragEnd(0.0f, 0.0f));

    // Exactly the sensitivity moves nothing; a new drag starts from 0.
    EXPECT_TRUE(m_pkCenter->DoDrag(-30.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(0, FocussedTile());
    EXPECT_FLOAT_EQ(-30.0f, m_pkCenter->GetDragSumX());
    EXPECT_TRUE(m_pkCenter->DoDrag(-1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(1, FocussedTile());
    EXPECT_FLOAT_EQ(-1.0f, m_pkCenter->GetDragSumX());
    m_pkCenter->DoDragEnd(0.0f, 0.0f);

    // Without sensitivities the drag goes on to the parents.
    m_pkCenter->SetDragSensitivity(0, 0);
    EXPECT_FALSE(m_pkCenter->DoDrag(100.0f, 100.0f, 0.0f, 0.0f));
    EXPECT_EQ(1, FocussedTile());
    // Vertical only: the horizontal sum just grows.
    m_pkCenter->SetDragSensitivity(10, 0);
    EXPECT_TRUE(m_pkCenter->DoDrag(100.0f, 5.0f, 0.0f, 0.0f));
    EXPECT_EQ(1, FocussedTile());
}

TEST_F(CenterFocusTest, StreamsWriteVersion3AndReadVersion2)
{
    m_pkCenter->SetCenterOnImmediateChildrenOnly(true);
    m_pkCenter->SetInertia(7.0f, 9.0f);
    m_pkCenter->SetDragSensitivity(11, 13);
    const std::string kXML = WriteXML(*m_pkCenter);
    // Children first, then the own block between its comment tags.
    const std::string::size_type uiOwn = kXML.rfind("<GUICenterFocusContainer>");
    EXPECT_LT(kXML.find("<ChildCount>"), uiOwn);
    EXPECT_LT(uiOwn, kXML.find("<CenterOnChildrenOnly>"));
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>3</ClassVersion>"));

    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*m_pkCenter, bBinary);
        CGUICenterFocusContainer* pkRead = dynamic_cast<CGUICenterFocusContainer*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        EXPECT_TRUE(pkRead->GetCenterOnImmediateChildrenOnly());
        EXPECT_EQ(7.0f, pkRead->GetInertiaX());
        EXPECT_EQ(9.0f, pkRead->GetInertiaY());
        EXPECT_EQ(200.0f, pkRead->GetFocusCenterRelX());
        EXPECT_EQ(100.0f, pkRead->GetFocusCenterRelY());
        EXPECT_EQ(11u, pkRead->GetVerticalDragSensitivity());
        EXPECT_EQ(13u, pkRead->GetHorizontalDragSensitivity());
        EXPECT_EQ(4u, pkRead->GetNumberOfChildren());
    }

    // Version 2: the attributes without comment tags before the children.
    const std::string::size_type uiHeader = kXML.find("<ClassVersion>3</ClassVersion>");
    const std::string::size_type uiAttributes = uiOwn + std::string("<GUICenterFocusContainer>\n").size();
    const std::string::size_type uiOwnEnd = kXML.find("</GUICenterFocusContainer>", uiAttributes);
    const std::string kBody = kXML.substr(uiHeader + 31, uiOwn - uiHeader - 31);
    const std::string kV2 = kXML.substr(0, uiHeader) + "<ClassVersion>2</ClassVersion>\n" +
                            kXML.substr(uiAttributes, uiOwnEnd - uiAttributes) + kBody +
                            "</GUICenterFocusContainer>\n";
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CGUICenterFocusContainer kRead;
    ReadXML(kRead, kV2);
    Registry().DeleteFactoryManager();
    EXPECT_TRUE(kRead.GetCenterOnImmediateChildrenOnly());
    EXPECT_EQ(9.0f, kRead.GetInertiaY());
    EXPECT_EQ(13u, kRead.GetHorizontalDragSensitivity());
    EXPECT_EQ(4u, kRead.GetNumberOfChildren());
}
