/*
 * Exercises a carousel that sets its children on a ring, turns them by an angle and takes the
 * frontmost one as selected. Each test gets a fresh ring of four under the root, and the helpers
 * read back positions and draw order. Angles run against the index: child i is in front at minus i
 * times the degrees per child. Jumps and drags change the current angle at once, while a rotation
 * or the release of a drag sets a target that timer ticks approach.
 */
#include "ContainerTestSupport.h"

#include "controls/containers/CGUICarousel.h"

#include <cmath>

using namespace containertest;

namespace
{
// A carousel 200 x 200 at (0, 0) (radius 100) with four children 20 x 20.
class CarouselTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        m_pkRing = new CGUICarousel(m_pkRoot, 0.0f, 0.0f, 200.0f, 200.0f, ObjectHandle_t(1));
        AddChildren(m_pkRing, 4);
    }
    static void AddChildren(CGUICarousel* pkRing, int iCount)
    {
        for (int i = 0; i < iCount; ++i)
        {
            pkRing->AddObject(new CGUIObject(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(10 + i)));
        }
    }
    // Relies on the front child being drawn last. Its place in the draw order is the number of
    // children minus one, so the ring needs at least one child.
    static CGUIObject* Front(CGUICarousel* pkRing)
    {
        return pkRing->GetChildInDrawOrder(pkRing->GetNumberOfChildren() - 1);
    }

    CGUICarousel* m_pkRing = nullptr;
};

// The ring's positions come from angles and carry tiny fractions, so each value is rounded to the
// nearest whole number before it becomes text, in the form x,y WxH.
std::string Rounded(const CGUIObject* pkObject)
{
    return std::to_string(static_cast<int>(std::lround(pkObject->GetRelXPos()))) + "," +
           std::to_string(static_cast<int>(std::lround(pkObject->GetRelYPos()))) + " " +
           std::to_string(static_cast<int>(std::lround(pkObject->GetWidth()))) + "x" +
           std::to_string(static_cast<int>(std::lround(pkObject->GetHeight())));
}
} // namespace

TEST_F(CarouselTest, ArrangesOnTheRingWithTheFrontChildDrawnLast)
{
    EXPECT_EQ("GUICarousel", streamtest::ToStd(m_pkRing->GetStreamName()));
    EXPECT_FALSE(m_pkRing->IsHighlightable());
    EXPECT_FALSE(m_pkRing->GetFocussableFlag());
    EXPECT_FLOAT_EQ(90.0f, m_pkRing->GetDegreesPerChild());
    // The centres lie on a circle of radius 100 around (100, 100). Child 0 has its centre at the
    // bottom, (100, 200), so its 20 px square begins at (90, 190). Child 1 follows on the right
    // and child 2 at the top.
    EXPECT_EQ("90,190 20x20", Rounded(m_pkRing->GetChild(0)));
    EXPECT_EQ("190,90 20x20", Rounded(m_pkRing->GetChild(1)));
    EXPECT_EQ("90,-10 20x20", Rounded(m_pkRing->GetChild(2)));
    EXPECT_EQ(m_pkRing->GetChild(0), Front(m_pkRing));
    // Only the selected child takes the focus.
    EXPECT_TRUE(m_pkRing->GetChild(0)->GetFocussableFlag());
    EXPECT_FALSE(m_pkRing->GetChild(1)->GetFocussableFlag());

    // Seen at 90 degrees the front child is scaled up, the back one down.
    m_pkRing->SetTiltAngle(90.0f);
    // At this tilt the ring has no height left and both centres fall on (100, 100). The front
    // child grows by half to 30 and begins at 100 - 15 = 85; the back one shrinks to 10 and begins
    // at 95.
    EXPECT_EQ("85,85 30x30", Rounded(m_pkRing->GetChild(0)));
    EXPECT_EQ("95,95 10x10", Rounded(m_pkRing->GetChild(2)));
    EXPECT_EQ(m_pkRing->GetChild(2), m_pkRing->GetChildInDrawOrder(0));

    m_pkRing->JumpToObject(m_pkRing->GetChild(2));
    EXPECT_FLOAT_EQ(-180.0f, m_pkRing->GetCurrentAngle());
    EXPECT_EQ(m_pkRing->GetChild(2), Front(m_pkRing));
    EXPECT_EQ(2, m_pkRing->GetSelectedIndex());
    EXPECT_TRUE(m_pkRing->GetChild(2)->GetFocussableFlag());
    EXPECT_FALSE(m_pkRing->GetChild(0)->GetFocussableFlag());
}

TEST_F(CarouselTest, DragTurnsTheRingAndTheReleaseCoastsThenSnaps)
{
    EXPECT_TRUE(m_pkRing->DoDrag(10.0f, 0.0f, 110.0f, 100.0f));
    EXPECT_FLOAT_EQ(9.0f, m_pkRing->GetCurrentAngle());
    EXPECT_FLOAT_EQ(5.0f, m_pkRing->GetDragSpeed());
    EXPECT_TRUE(m_pkRing->DoDragEnd(110.0f, 100.0f));
    // The release aims 10 degrees past the current 9. Children stand 90 degrees apart, so 19 is
    // still nearest to child 0, and the ring comes back to it.
    EXPECT_FLOAT_EQ(19.0f, m_pkRing->GetTargetAngle());
    EXPECT_TRUE(m_pkRing->IsReleasing());
    for (int i = 0; i < 300 && Timer().IsAnimating(m_pkRing); ++i)
    {
        Tick();
    }
    EXPECT_FALSE(m_pkRing->IsReleasing());
    // Snapped back onto the front child.
    EXPECT_EQ(0, m_pkRing->GetSelectedIndex());
    EXPECT_NEAR(0.0f, m_pkRing->GetCurrentAngle(), 0.1f);

    // A long drag wraps the angle once into -180..180 and selects the front child.
    m_pkRing->SetCurrentAngle(0.0f);
    m_pkRing->DoDrag(100.0f, 0.0f, 0.0f, 0.0f);
    m_pkRing->DoDrag(100.0f, 0.0f, 0.0f, 0.0f);
    // Two drags of 100 px give exactly 180, which still belongs to the range. The next 20 px add
    // 18 degrees, and 198 less a full turn is -162.
    EXPECT_FLOAT_EQ(180.0f, m_pkRing->GetCurrentAngle());
    m_pkRing->DoDrag(20.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(-162.0f, m_pkRing->GetCurrentAngle());
    m_pkRing->SetCurrentAngle(0.0f);
    for (int i = 0; i < 10; ++i)
    {
        m_pkRing->DoDrag(-20.0f, 0.0f, 0.0f, 0.0f);
    }
    EXPECT_FLOAT_EQ(-180.0f, m_pkRing->GetCurrentAngle());
    EXPECT_EQ(2, m_pkRing->GetSelectedIndex());
    m_pkRing->DoDragEnd(0.0f, 0.0f);

    CGUICarousel kEmpty;
    EXPECT_TRUE(kEmpty.DoDrag(10.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(18.0f, kEmpty.GetCurrentAngle());
    EXPECT_EQ(nullptr, kEmpty.GetSelectedObject());
}

TEST_F(CarouselTest, RotatingToAChildTakesTheShortWay)
{
    m_pkRing->RotateToObject(m_pkRing->GetChild(3));
    // Child 3 is in front at -270, three quarters of a turn from 0. The current angle is therefore
    // rewritten to -360, the same position, which leaves only 90 degrees to go.
    EXPECT_FLOAT_EQ(-270.0f, m_pkRing->GetTargetAngle());
    EXPECT_FLOAT_EQ(-360.0f, m_pkRing->GetCurrentAngle());
    EXPECT_TRUE(Timer().IsAnimating(m_pkRing));
    Tick();
    Tick();
    const float fAfterOne = m_pkRing->GetCurrentAngle();
    EXPECT_GT(fAfterOne, -360.0f);
    EXPECT_LT(fAfterOne, -270.0f);
    for (int i = 0; i < 300 && Timer().IsAnimating(m_pkRing); ++i)
    {
        Tick();
    }
    EXPECT_NEAR(-270.0f, m_pkRing->GetCurrentAngle(), 0.1f);
    EXPECT_EQ(m_pkRing->GetChild(3), Front(m_pkRing));

    // Increase and Decrease wrap outside flow mode and consume nothing.
    EXPECT_FALSE(m_pkRing->Increase());
    EXPECT_EQ(0, m_pkRing->GetSelectedIndex());
    EXPECT_FALSE(m_pkRing->Decrease());
    EXPECT_EQ(3, m_pkRing->GetSelectedIndex());
    // Arrow keys: left increases on a horizontal ring; other keys pass.
    EXPECT_TRUE(m_pkRing->DoKeyDown(GUIKEY_LEFT, 0));
    EXPECT_EQ(0, m_pkRing->GetSelectedIndex());
    EXPECT_TRUE(m_pkRing->DoKeyDown(GUIKEY_RIGHT, 0));
    EXPECT_EQ(3, m_pkRing->GetSelectedIndex());
    EXPECT_FALSE(m_pkRing->DoKeyDown(GUIKEY_UP, 0));
    m_pkRing->SetRotateByCursorKeys(false);
    EXPECT_FALSE(m_pkRing->DoKeyDown(GUIKEY_LEFT, 0));
}

TEST_F(CarouselTest, FlowModeHidesFarChildrenAndStopsAtTheEnds)
{
    CGUICarousel* pkFlow = new CGUICarousel(m_pkRoot, 0.0f, 0.0f, 200.0f, 200.0f, ObjectHandle_t(2));
    pkFlow->SetFlowMode(true);
    pkFlow->SetNumberOfEntries(8);
    AddChildren(pkFlow, 8);
    for (unsigned int i = 0; i < 8; ++i)
    {
        // From the first child, those up to three places away are shown and the rest hidden. After
        // the jump to child 7 the same distance hides child 3 and shows child 4.
        EXPECT_EQ(i > 3, pkFlow->GetChild(i)->IsInvisible()) << i;
    }
    pkFlow->JumpToObject(pkFlow->GetChild(7));
    EXPECT_TRUE(pkFlow->GetChild(3)->IsInvisible());
    EXPECT_FALSE(pkFlow->GetChild(4)->IsInvisible());
    EXPECT_FALSE(pkFlow->Increase());
    EXPECT_EQ(7, pkFlow->GetSelectedIndex());
    EXPECT_FLOAT_EQ(-315.0f, pkFlow->GetTargetAngle());
    // At the last child a drag towards the end turns only a fifth.
    const float fBefore = pkFlow->GetCurrentAngle();
    pkFlow->DoDrag(-10.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(fBefore - 1.8f, pkFlow->GetCurrentAngle());
}

TEST_F(CarouselTest, TiltIsLimitedAndRemovedChildrenGetTheirSizeBack)
{
    m_pkRing->SetTiltAngle(200.0f);
    // The setter takes degrees and the getter returns radians: 200 is limited to 180, which is pi,
    // and -5 to 0. The stream holds degrees again.
    EXPECT_FLOAT_EQ(3.14159265f, m_pkRing->GetTiltAngle());
    EXPECT_NE(std::string::npos, WriteXML(*m_pkRing).find("<TiltAngle>180.000"));
    m_pkRing->SetTiltAngle(-5.0f);
    EXPECT_FLOAT_EQ(0.0f, m_pkRing->GetTiltAngle());

    m_pkRing->SetTiltAngle(90.0f);
    CGUIObject* pkChild = m_pkRing->GetChild(0);
    EXPECT_EQ("85,85 30x30", Rounded(pkChild));
    m_pkRing->RemoveObject(pkChild);
    // Removal undoes the scaling of the size only; the position stays where the 30 px child began.
    // The child has left the ring, so the test deletes it itself.
    EXPECT_EQ("85,85 20x20", Rounded(pkChild));
    delete pkChild;
    EXPECT_FLOAT_EQ(120.0f, m_pkRing->GetDegreesPerChild());
}

TEST_F(CarouselTest, ValueRotatesAndIsEchoed)
{
    valuetest::CValueRecorder kRecorder;
    Observe(*m_pkRing, kRecorder);
    EXPECT_TRUE(m_pkRing->SetValue(CGUIValue(2)));
    EXPECT_EQ(2, m_pkRing->GetSelectedIndex());
    EXPECT_FLOAT_EQ(-180.0f, m_pkRing->GetTargetAngle());
    // A value that changes the selection is reported twice, while the 9 below, which selects
    // nothing, adds a single report.
    EXPECT_EQ((std::vector<std::string>{"2@0,0", "2@0,0"}), kRecorder.m_kSeen);
    // An index out of range selects nothing but is echoed.
    EXPECT_TRUE(m_pkRing->SetValue(CGUIValue(9)));
    EXPECT_EQ(2, m_pkRing->GetSelectedIndex());
    EXPECT_EQ(3u, kRecorder.m_kSeen.size());
}

TEST_F(CarouselTest, RoundTripsUnscaledAndReadsVersionTwo)
{
    m_pkRing->SetTiltAngle(60.0f);
    m_pkRing->SetPerspectiveFactor(0.25f);
    m_pkRing->SetVertical(true);
    m_pkRing->JumpToObject(m_pkRing->GetChild(1));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkCopy = valuetest::RoundTrip(*m_pkRing, bBinary);
        CGUICarousel* pkRing = dynamic_cast<CGUICarousel*>(pkCopy.get());
        ASSERT_NE(nullptr, pkRing) << bBinary;
        EXPECT_NEAR(60.0f * 0.017453292f, pkRing->GetTiltAngle(), 1e-5f);
        EXPECT_FLOAT_EQ(0.25f, pkRing->GetPerspectiveFactor());
        EXPECT_TRUE(pkRing->GetVertical());
        EXPECT_FLOAT_EQ(100.0f, pkRing->GetRadius());
        EXPECT_EQ(1, pkRing->GetSelectedIndex());
        EXPECT_FLOAT_EQ(-90.0f, pkRing->GetCurrentAngle());
        ASSERT_EQ(4u, pkRing->GetNumberOfChildren());
        // Sizes were stored unscaled: the front child is scaled from 20 again.
        EXPECT_EQ(pkRing->GetChild(1), Front(pkRing));
        // The factor is 1 + sin(60 degrees) * 0.25, about 1.217, so the front child is some 24.3
        // px wide. Had the scaled width been stored, reading would enlarge it a second time.
        EXPECT_NEAR(20.0f * (1.0f + std::sin(60.0f * 0.017453292f) * 0.25f), Front(pkRing)->GetWidth(),
                    1e-3f);
    }
    EXPECT_EQ(m_pkRing->GetChild(1), Front(m_pkRing));

    // Version 2: attributes first, no comment tags, no "Vertical".
    CGUICarousel kOld;
    // Set beforehand because the text built below lacks this element: the value has to survive the
    // reading.
    kOld.SetVertical(true);
    std::string kText = WriteXML(*m_pkRing);
    // The envelope uses the same tag, so the search runs from the end to find the attribute block.
    // The numbers added below are tag lengths: 13 for the opening tag, 14 for the closing one and
    // 11 for the end of the Vertical element.
    const std::string::size_type uiBlock = kText.rfind("<GUICarousel>");
    ASSERT_NE(std::string::npos, uiBlock);
    const std::string::size_type uiEnd = kText.find("</GUICarousel>", uiBlock);
    std::string kAttributes = kText.substr(uiBlock + 13, uiEnd - uiBlock - 13);
    const std::string::size_type uiVertical = kAttributes.find("<Vertical>");
    kAttributes.erase(uiVertical, kAttributes.find("</Vertical>") + 11 - uiVertical);
    kText.erase(uiBlock, uiEnd + 14 - uiBlock);
    const std::string::size_type uiVersion = kText.find("<ClassVersion>4</ClassVersion>");
    ASSERT_NE(std::string::npos, uiVersion);
    // The version element is 30 characters long. The attributes follow its replacement directly,
    // which puts them ahead of the children.
    kText.replace(uiVersion, 30, "<ClassVersion>2</ClassVersion>" + kAttributes);
    ReadOld(kOld, kText);
    EXPECT_TRUE(kOld.GetVertical());
    EXPECT_EQ(4u, kOld.GetNumberOfChildren());
    EXPECT_EQ(1, kOld.GetSelectedIndex());
    EXPECT_NEAR(60.0f * 0.017453292f, kOld.GetTiltAngle(), 1e-5f);
}
