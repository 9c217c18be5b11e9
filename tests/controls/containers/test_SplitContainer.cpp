/*
 * Checks a container that divides its area between at most two children with a movable handle. The
 * handle's position is the centre of the handle along the axis it moves on, and both children are
 * laid out from it, so most tests set or drag the position and then compare the children's
 * geometry. Pressing or hovering over the handle highlights it, and that state decides whether
 * drags are taken and which colour or image is drawn. The last tests read streams of an older
 * version and streams whose number of children is not two.
 */
#include "ContainerTestSupport.h"

#include "controls/CGUIStandardFactory.h"
#include "controls/containers/CGUISplitContainer.h"

using namespace containertest;

namespace
{
// A container 100 x 200 at (0, 0) under the root, horizontal handle of size 5 at
// 100, two children.
class SplitTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        m_pkSplit = new CGUISplitContainer(m_pkRoot, 0.0f, 0.0f, 100.0f, 200.0f, ObjectHandle_t(1));
        m_pkA = Child(m_pkSplit, 0.0f, 0.0f, 10.0f, 10.0f);
        m_pkB = Child(m_pkSplit, 0.0f, 0.0f, 10.0f, 10.0f);
        // Set after both children are in, at the middle of the height of 200; most expected
        // numbers below start from here.
        m_pkSplit->SetHandlePosition(100.0f);
        Sync();
    }

    CGUISplitContainer* m_pkSplit = nullptr;
    CGUIObject* m_pkA = nullptr;
    CGUIObject* m_pkB = nullptr;
};
} // namespace

TEST_F(SplitTest, ClampsAndLaysOutAroundTheHandle)
{
    EXPECT_EQ("GUISplitContainer", streamtest::ToStd(m_pkSplit->GetStreamName()));
    // The handle of 5 reaches from 97.5 to 102.5. Both edges are cut to whole pixels, so the first
    // child ends at 97 and the second takes 200 - 102 = 98.
    EXPECT_EQ("0,0 100x97", Geometry(m_pkA));
    EXPECT_EQ("0,102 100x98", Geometry(m_pkB));
    m_pkSplit->SetHandlePosition(-50.0f);
    // The limit is half the handle's size from either edge, so that the whole handle stays inside:
    // 2.5 and 200 - 2.5 = 197.5.
    EXPECT_FLOAT_EQ(2.5f, m_pkSplit->GetHandlePosition());
    m_pkSplit->SetHandlePosition(500.0f);
    EXPECT_FLOAT_EQ(197.5f, m_pkSplit->GetHandlePosition());
    EXPECT_EQ("0,0 100x195", Geometry(m_pkA));
    EXPECT_EQ("0,200 100x0", Geometry(m_pkB));

    // Vertical handle: the axes exchange.
    m_pkSplit->SetHandleOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    m_pkSplit->SetHandlePosition(40.0f);
    // Now measured across the width of 100: 40 - 2.5 is cut to 37, 40 + 2.5 to 42, and 58 remain
    // for the second child.
    EXPECT_EQ("0,0 37x200", Geometry(m_pkA));
    EXPECT_EQ("42,0 58x200", Geometry(m_pkB));
    // Other orientations lay nothing out.
    m_pkSplit->SetHandleOrientation(2);
    m_pkSplit->SetHandlePosition(10.0f, 10.0f);
    // The position given as a point is ignored for such an orientation, so the 40 stays.
    EXPECT_FLOAT_EQ(40.0f, m_pkSplit->GetHandlePosition());
    EXPECT_EQ("0,0 37x200", Geometry(m_pkA));
}

TEST_F(SplitTest, SizeSettersIgnoreSmallValuesAndScaleThePosition)
{
    m_pkSplit->SetHeight(15.0f);
    EXPECT_FLOAT_EQ(200.0f, m_pkSplit->GetHeight());
    // 20 itself is still refused; a height has to be greater than that.
    m_pkSplit->SetHeight(20.0f);
    EXPECT_FLOAT_EQ(200.0f, m_pkSplit->GetHeight());
    m_pkSplit->SetHeight(400.0f);
    EXPECT_FLOAT_EQ(400.0f, m_pkSplit->GetHeight());
    // The handle keeps its share of the height: 100 of 200 becomes 200 of 400.
    EXPECT_FLOAT_EQ(200.0f, m_pkSplit->GetHandlePosition());
    EXPECT_EQ("0,202 100x198", Geometry(m_pkB));
    // The width is not the handle's axis here.
    m_pkSplit->SetWidth(50.0f);
    EXPECT_FLOAT_EQ(200.0f, m_pkSplit->GetHandlePosition());
    EXPECT_EQ("0,0 50x197", Geometry(m_pkA));
}

TEST_F(SplitTest, HandleIsGrabbedWithinTheEnlargementAndDragged)
{
    // Handle rows 97..101; 95 is 2 px above.
    EXPECT_FALSE(m_pkSplit->DoButtonDown(50.0f, 95.0f));
    // The press missed the handle; it is released all the same, so that the next press starts from
    // a clean state.
    m_pkSplit->DoButtonUp(50.0f, 95.0f);
    m_pkSplit->SetHandleEnlarge(3);
    EXPECT_TRUE(m_pkSplit->DoButtonDown(50.0f, 95.0f));
    EXPECT_TRUE(m_pkSplit->IsHighlighted());
    // Moves are ignored while pressed.
    EXPECT_FALSE(m_pkSplit->DoMouseMove(50.0f, 10.0f));
    // The drag's offset and the pointer agree here: 100 + 20 is also the pointer's y of 120.
    EXPECT_TRUE(m_pkSplit->DoDrag(0.0f, 20.0f, 50.0f, 120.0f));
    EXPECT_FLOAT_EQ(120.0f, m_pkSplit->GetHandlePosition());
    // Beyond the edge the handle stops at the limit.
    EXPECT_TRUE(m_pkSplit->DoDrag(0.0f, 500.0f, 50.0f, 700.0f));
    EXPECT_FLOAT_EQ(197.5f, m_pkSplit->GetHandlePosition());
    // Ends both the highlight and the press, which is why the button release after it finds
    // nothing to do and returns false.
    EXPECT_TRUE(m_pkSplit->DoDragEnd(50.0f, 700.0f));
    EXPECT_FALSE(m_pkSplit->IsHighlighted());
    EXPECT_FALSE(m_pkSplit->DoButtonUp(50.0f, 700.0f));
    // Not highlighted: drags are not taken.
    EXPECT_FALSE(m_pkSplit->DoDrag(0.0f, -10.0f, 50.0f, 50.0f));
    // With the handle at 197.5 its rows are 195 to 199, so the pointer at 196 is over it.
    EXPECT_TRUE(m_pkSplit->DoMouseMove(50.0f, 196.0f));
    EXPECT_FALSE(m_pkSplit->DoMouseLeave(50.0f, 196.0f));
    EXPECT_FALSE(m_pkSplit->IsHighlighted());
}

TEST_F(SplitTest, DoubleClickCentresHalfAHandleBeforeTheMiddle)
{
    m_pkSplit->SetHandleSize(10.0f);
    // The handle of 10 covers 95 to 105, so a double click at 20 misses it and changes nothing.
    EXPECT_FALSE(m_pkSplit->DoDoubleClick(50.0f, 20.0f));
    EXPECT_FLOAT_EQ(100.0f, m_pkSplit->GetHandlePosition());
    m_pkSplit->SetHandlePosition(30.0f);
    EXPECT_TRUE(m_pkSplit->DoDoubleClick(50.0f, 30.0f));
    // Half the height less half the handle: 200 / 2 - 10 / 2 = 95.
    EXPECT_FLOAT_EQ(95.0f, m_pkSplit->GetHandlePosition());
    m_pkSplit->SetHandleOrientation(2);
    // Unlike the form that takes a point, the one with a single value stores it even for an
    // orientation that lays nothing out. The double click then leaves it alone.
    m_pkSplit->SetHandlePosition(10.0f);
    m_pkSplit->DoDoubleClick(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(10.0f, m_pkSplit->GetHandlePosition());
}

TEST_F(SplitTest, ChildrenAreAtMostTwoAndMoveUpWhenOneLeaves)
{
    // Kept by the test in a smart pointer, because the container refuses it each time and so never
    // takes it over.
    std::unique_ptr<CGUIObject> pkThird(new CGUIObject());
    EXPECT_FALSE(m_pkSplit->AddObject(pkThird.get()));
    EXPECT_FALSE(m_pkSplit->AddObject(pkThird.get(), 0));
    EXPECT_EQ(2u, m_pkSplit->GetNumberOfChildren());

    m_pkSplit->RemoveObject(m_pkA);
    delete m_pkA;
    EXPECT_EQ(m_pkB, m_pkSplit->GetFirstChild());
    EXPECT_EQ(nullptr, m_pkSplit->GetSecondChild());
    // The remaining child moves from the second place to the first and is laid out there at once.
    EXPECT_EQ("0,0 100x97", Geometry(m_pkB));

    // Index 0 puts the new child first; an unknown index keeps it out.
    EXPECT_FALSE(m_pkSplit->AddObject(pkThird.get(), 2));
    EXPECT_EQ(nullptr, pkThird->GetParent());
    // A plain pointer this time, since the container accepts this child and holds it from then on.
    CGUIObject* pkNew = new CGUIObject();
    EXPECT_TRUE(m_pkSplit->AddObject(pkNew, 0));
    EXPECT_EQ(pkNew, m_pkSplit->GetFirstChild());
    EXPECT_EQ(m_pkB, m_pkSplit->GetSecondChild());
    EXPECT_EQ("0,102 100x98", Geometry(m_pkB));
    EXPECT_EQ("0,0 100x97", Geometry(pkNew));
}

TEST_F(SplitTest, HandleDrawsItsColourOrImage)
{
    // The colours are alpha, red, green, blue from the highest byte down: 0x80112233 gives alpha
    // 128 and the colour 17, 34, 51 seen in the journal.
    m_pkSplit->SetHandleColor(0x80112233u, 0xFF445566u);
    unsigned int uiNormal = 0;
    unsigned int uiHighlighted = 0;
    m_pkSplit->GetHandleColor(uiNormal, uiHighlighted);
    EXPECT_EQ(0x80112233u, uiNormal);
    EXPECT_EQ(0xFF445566u, uiHighlighted);
    // Empties the journal, so that what is compared below comes from this draw alone.
    m_pkGfx->TakeJournal();
    m_pkSplit->DoPostDraw();
    EXPECT_EQ((std::vector<std::string>{"Color(17, 34, 51, 128)", "FilledRect(0, 97, 100, 102)"}), Drawn());
    // Under a translucent parent the colour's alpha is scaled once: 128 * 102 / 255.
    m_pkGfx->SetDrawingAlpha(102);
    m_pkGfx->TakeJournal();
    m_pkSplit->DoPostDraw();
    EXPECT_EQ((std::vector<std::string>{"Color(17, 34, 51, 51)", "FilledRect(0, 97, 100, 102)"}), Drawn());
    m_pkGfx->SetDrawingAlpha(255);

    m_pkGfx->AddImage(-57, 4, 4);
    m_pkSplit->SetHandleImage(ImageResource_t(0), ImageResource_t(-57));
    EXPECT_EQ(2u, ImageRequests(-57));
    // With no enlargement the press has to hit the handle itself; row 98 lies within its rows 97
    // to 101.
    m_pkSplit->SetHandleEnlarge(0);
    m_pkSplit->DoButtonDown(10.0f, 98.0f);
    m_pkGfx->TakeJournal();
    m_pkSplit->DoPostDraw();
    const std::vector<std::string> kDrawn = Drawn();
    // A single entry means that the image is drawn instead of the colour, not on top of it. It is
    // the highlighted image, stretched from 4 x 4 to the handle's 100 x 5.
    ASSERT_EQ(1u, kDrawn.size());
    EXPECT_EQ(0u, kDrawn[0].find("Blit(-57, 0, 0, 4, 4, 0, 97, 100, 5, 255"));
    m_pkSplit->DoButtonUp(10.0f, 98.0f);
}

TEST_F(SplitTest, RoundTripsAndReadsVersionOne)
{
    m_pkSplit->SetHandleEnlarge(4);
    m_pkSplit->SetHandleSize(8.0f);
    m_pkSplit->SetHandlePosition(60.0f);
    m_pkSplit->SetHandleColor(0xFF010203u, 0xFF040506u);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkCopy = valuetest::RoundTrip(*m_pkSplit, bBinary);
        CGUISplitContainer* pkSplit = dynamic_cast<CGUISplitContainer*>(pkCopy.get());
        ASSERT_NE(nullptr, pkSplit) << bBinary;
        EXPECT_FLOAT_EQ(60.0f, pkSplit->GetHandlePosition());
        EXPECT_FLOAT_EQ(8.0f, pkSplit->GetHandleSize());
        EXPECT_EQ(4u, pkSplit->GetHandleEnlarge());
        unsigned int uiNormal = 0;
        unsigned int uiHighlighted = 0;
        pkSplit->GetHandleColor(uiNormal, uiHighlighted);
        EXPECT_EQ(0xFF010203u, uiNormal);
        EXPECT_EQ(0xFF040506u, uiHighlighted);
        ASSERT_EQ(2u, pkSplit->GetNumberOfChildren());
        EXPECT_EQ(pkSplit->GetChild(0), pkSplit->GetFirstChild());
        // The second child starts at 60 + 8 / 2 = 64 and gets the remaining 136, which shows that
        // the layout was redone from the values read.
        EXPECT_EQ("0,64 100x136", Geometry(pkSplit->GetSecondChild()));
    }
    std::string kText = WriteXML(*m_pkSplit);
    SetElement(kText, "ClassVersion", "1");
    // A version 1 stream has no such element, so it is taken out along with the changed version
    // number.
    ReplaceElement(kText, "SplitterEnlarge", "");
    CGUISplitContainer kOld;
    // A value that differs from the written 4, to show that reading version 1 leaves the
    // enlargement as it was.
    kOld.SetHandleEnlarge(9);
    ReadOld(kOld, kText);
    EXPECT_EQ(9u, kOld.GetHandleEnlarge());
    EXPECT_FLOAT_EQ(60.0f, kOld.GetHandlePosition());
}

TEST_F(SplitTest, FileWithOneOrMoreThanTwoChildren)
{
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    const std::string kTwo = WriteXML(*m_pkSplit);
    // Marks where a child starts. The text between its first and second match is one whole child,
    // used below as a template.
    const std::string kFirst = "<GUIObject>\n<ControlClassID>";
    const size_t uiFirst = kTwo.find(kFirst);
    const size_t uiSecond = kTwo.find(kFirst, uiFirst + 1);
    ASSERT_NE(std::string::npos, uiSecond);
    const std::string kChild = kTwo.substr(uiFirst, uiSecond - uiFirst);

    // Children past the second are left out with one line naming the container, the file and the
    // line, however many there are.
    const std::pair<int, const char*> akCases[] = {{3, "takes no more children: child 3 of 3 is left out."},
                                                   {300,
                                                    "takes no more children: children 3 to 300 of 300 are "
                                                    "left out."}};
    for (const auto& rkCase : akCases)
    {
        std::string kMany = kTwo;
        // The text already holds two children, so a case of 300 inserts 298 copies. The count
        // element has to be raised to match.
        for (int i = 2; i < rkCase.first; ++i)
        {
            kMany.insert(uiSecond, kChild);
        }
        SetElement(kMany, "ChildCount", std::to_string(rkCase.first));
        CGUISplitContainer kRead;
        streamtest::CLogCapture kLog;
        streamtest::ReadXMLBlock(kRead, kMany, "split.xml");
        EXPECT_EQ(2u, kRead.GetNumberOfChildren());
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        // One line even for 298 children left out; a line for each of them would flood the log.
        ASSERT_EQ(1u, kErrors.size()) << ::testing::PrintToString(kErrors);
        EXPECT_NE(std::string::npos, kErrors[0].find(rkCase.second)) << kErrors[0];
        EXPECT_NE(std::string::npos, kErrors[0].find("(file 'split.xml', line ")) << kErrors[0];
    }

    // One child fills the part above the handle; the part below stays empty.
    std::string kOne = kTwo;
    kOne.erase(uiSecond, kChild.size());
    // The count has to agree with the one child that is left in the text.
    SetElement(kOne, "ChildCount", "1");
    CGUISplitContainer kSingle;
    streamtest::ReadXMLBlock(kSingle, kOne);
    ASSERT_EQ(1u, kSingle.GetNumberOfChildren());
    EXPECT_EQ(kSingle.GetChild(0), kSingle.GetFirstChild());
    EXPECT_EQ(nullptr, kSingle.GetSecondChild());
    EXPECT_EQ("0,0 100x97", Geometry(kSingle.GetFirstChild()));
}
