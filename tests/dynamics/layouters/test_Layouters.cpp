/*
 * Checks how the GUI layouters place and size objects, which changes make them run, and what comes
 * back after they are written to a stream and read again. A fixture builds a small object tree, a
 * test binds a layouter to one of its objects, and then a size setter or a direct DoLayout call
 * triggers the arrangement. Results are mostly compared as text of the form "x,y WxH", relative to
 * the parent. Several tests call the base class setter by its qualified name, which changes a size
 * without running a layout, so that measuring and laying out can be told apart. The last group
 * sends layouters through XML and binary streams, the standard factory and blocks assembled by
 * hand in older layouts.
 */
#include "support/FactoryTestSupport.h"
#include "support/ObjectTestSupport.h"

#include "controls/StandardClassTables.h"

#include "dynamics/layouters/CGUILayouterAlignToParent.h"
#include "dynamics/layouters/CGUILayouterAnchor.h"
#include "dynamics/layouters/CGUILayouterGrid.h"
#include "dynamics/layouters/CGUILayouterList.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"
#include "dynamics/layouters/CGUILayouterReposition.h"
#include "support/ClassIDLines.h"

#include <cmath>
#include <functional>
#include <limits>
#include <typeinfo>

using namespace objtest;

namespace
{
typedef std::vector<std::string> Strings_t;

// Hidden children are listed too and keep their index, so an entry can be matched with GetChild(i)
// whatever is visible.
Strings_t ChildGeometry(const CGUICompositeObject* pkBox)
{
    Strings_t kResult;
    for (unsigned int i = 0; i < pkBox->GetNumberOfChildren(); ++i)
    {
        kResult.push_back(Geometry(pkBox->GetChild(i)));
    }
    return kResult;
}

// The line of a written XML block that holds the tag.
std::string Line(const std::string& kText, const std::string& kTag)
{
    // The angle brackets are part of the search, so "Row" does not match a longer tag that merely
    // begins with it, nor a closing tag.
    const std::string::size_type uiStart = kText.find("<" + kTag + ">");
    // This check does not end the function: with the tag absent, the substr below throws
    // std::out_of_range because its start is npos.
    EXPECT_NE(std::string::npos, uiStart) << kTag;
    // The length takes in the newline, so returned lines can be joined into a new block as they
    // are. If no newline follows, npos + 1 wraps to 0 and the unsigned difference is so large that
    // substr returns the rest of the text.
    return kText.substr(uiStart, kText.find('\n', uiStart) + 1 - uiStart);
}

// Ends in a newline like the result of Line(), so that both can be strung together to build a
// block of a chosen version.
std::string VersionLine(unsigned int uiVersion)
{
    return "<ClassVersion>" + std::to_string(uiVersion) + "</ClassVersion>\n";
}

// Shared ground for the tests: a parent and object of known size, builders for further trees, and
// two helpers that compare the screen before and after a layout with the rectangles the graphics
// object was told to redraw.
class LayouterTest : public ObjectTreeTest
{
protected:
    // A 200 x 100 composite under the root holding one 40 x 30 object at (20, 10).
    void SetUp() override
    {
        // The base set-up has to come first, since the parent below is hung under m_pkRoot.
        ObjectTreeTest::SetUp();
        m_pkParent = new CGUICompositeObject(m_pkRoot, 0, 0, 200, 100, ObjectHandle_t(0));
        // These numbers give the distances used throughout: 200 - 20 - 40 = 140 to the right edge,
        // 100 - 10 - 30 = 60 to the bottom edge, and a centre at 40/200 = 0.2 and 25/100 = 0.25 of
        // the parent.
        m_pkObject = new CGUIObject(m_pkParent, 20, 10, 40, 30, ObjectHandle_t(0));
    }

    // Binds a new anchor layouter to m_pkObject and switches its anchors. The distances are
    // already measured when the constructor binds it, so the object's place and the parent's size
    // must be set before this call. The returned pointer is for inspection; callers do not delete
    // it.
    CGUILayouterAnchor* Anchor(bool bTop, bool bBottom, bool bLeft, bool bRight)
    {
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(m_pkObject);
        pkAnchor->SetAnchors(bTop, bBottom, bLeft, bRight);
        return pkAnchor;
    }

    // A composite of the given size under the root with n children of 20 x 10.
    CGUICompositeObject* Box(float fWidth, float fHeight, unsigned int uiChildren,
                             CGUICompositeObject* pkParent)
    {
        // The box starts at 7,9 and its children at 3,3, places that the layouts tested here do
        // not produce by themselves, so a result still showing them means that nothing was
        // arranged. With a null parent the box hangs under no tree and the caller has to own it.
        CGUICompositeObject* pkBox =
            new CGUICompositeObject(pkParent, 7, 9, fWidth, fHeight, ObjectHandle_t(0));
        for (unsigned int i = 0; i < uiChildren; ++i)
        {
            // The new child is reached through its parent from here on, which is why the pointer
            // is not kept.
            new CGUIObject(pkBox, 3, 3, 20, 10, ObjectHandle_t(0));
        }
        return pkBox;
    }

    // The screen rectangle of the object and of everything below it, inside the
    // parent's, in tree order.
    static std::vector<std::pair<CGUIObject*, CGUIRect>> ScreenRects(CGUIObject* pkObject)
    {
        std::vector<std::pair<CGUIObject*, CGUIRect>> kRects;
        // A std::function rather than auto, because the lambda calls itself by name and captures
        // that name by reference. The clip rectangle is passed by value, so narrowing it for one
        // branch leaves the siblings' clip as it was.
        std::function<void(CGUIObject*, CGUIRect)> Walk = [&](CGUIObject* pkAt, CGUIRect kClip)
        {
            CGUIRect kRect = pkAt->GetCurrentScreenRect();
            // Clipping leaves just the part that can be seen. An object laid out at x = -30 with
            // width 40, in a parent whose screen x is 300, spans 270 to 310 and is recorded as 300
            // to 310; pixels outside the parent need no redraw.
            kRect.InterSect(kClip);
            // The pointer is stored beside the rectangle so that a caller can tell whose rectangle
            // it is and skip or query that object.
            kRects.emplace_back(pkAt, kRect);
            if (pkAt->IsCompositeObject())
            {
                const CGUICompositeObject* pkComposite = static_cast<CGUICompositeObject*>(pkAt);
                for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
                {
                    Walk(pkComposite->GetChild(i), kRect);
                }
            }
        };
        // The walk starts with the parent's rectangle as clip, so pkObject must have a parent.
        Walk(pkObject, pkObject->GetParent()->GetCurrentScreenRect());
        return kRects;
    }

    // Whether every pixel of the rectangle lies in one of the invalidated ones.
    bool IsInvalidated(const CGUIRect& kRect) const
    {
        // Goes pixel by pixel because the area may be covered by several rectangles together: 0 to
        // 10 counts as covered by 0 to 5 and 5 to 10, though neither holds it alone. For an empty
        // rectangle the loops do not run and the answer is true.
        for (int iY = static_cast<int>(kRect.m_fY1); iY < static_cast<int>(kRect.m_fY2); ++iY)
        {
            for (int iX = static_cast<int>(kRect.m_fX1); iX < static_cast<int>(kRect.m_fX2); ++iX)
            {
                bool bCovered = false;
                for (Zt_TIterator<CGUIRect> kIt = m_pkGfx->GetInvalidatedRects().GetBegin();
                     !bCovered && kIt.IsInsideList(); ++kIt)
                {
                    // Pixel iX takes up the span from iX to iX + 1, and both ends must lie inside
                    // the same invalidated rectangle. A rectangle ending at 60 therefore covers
                    // pixel 59 but not pixel 60.
                    bCovered =
                        kIt->m_fX1 <= iX && iX + 1 <= kIt->m_fX2 && kIt->m_fY1 <= iY && iY + 1 <= kIt->m_fY2;
                }
                if (!bCovered)
                {
                    return false;
                }
            }
        }
        return true;
    }

    // Both pointers are set anew by SetUp for each test, as the test framework creates a fresh
    // fixture every time. The object hangs under the parent and the parent under the root, so
    // neither is deleted here.
    CGUICompositeObject* m_pkParent = nullptr;
    CGUIObject* m_pkObject = nullptr;
};

// --- Anchor ----------------------------------------------------------------------------

TEST_F(LayouterTest, AnchorsFollowTheParentsSizeAlongTheChangedAxisOnly)
{
    // The two changes build on each other: the second expectation starts from the geometry left by
    // the first, which is why the y and height parts stay the same between the two strings.
    struct Case_t
    {
        bool bTop, bBottom, bLeft, bRight;
        const char* pcAfterTaller; // parent 200 x 150
        const char* pcAfterWider;  // then 400 x 150
    };
    // With opposite anchors set the size gives way: height 150 - 10 - 60 = 80, width 400 - 20 -
    // 140 = 240. With just the far one set the object shifts: y = 150 - 60 - 30 = 60, x = 400 -
    // 140 - 40 = 220. With neither set the centre keeps its fraction: 0.25 * 150 - 15 = 22.5 and
    // 0.2 * 400 - 20 = 60.
    const Case_t akCases[] = {
        {true, true, true, true, "20,10 40x80", "20,10 240x80"},
        {false, true, false, true, "20,60 40x30", "220,60 40x30"},
        {true, false, true, false, "20,10 40x30", "20,10 40x30"},
        // Centre kept at 0.25 of the height and 0.2 of the width.
        {false, false, false, false, "20,22.5 40x30", "60,22.5 40x30"},
    };
    for (const Case_t& rkCase : akCases)
    {
        // The parent is reset before the object because the anchor of the previous case is still
        // bound and reacts to the parent's change. Setting the object's values afterwards puts it
        // back to 20,10 40x30 before the new anchor measures it.
        m_pkParent->SetHeight(100);
        m_pkParent->SetWidth(200);
        m_pkObject->SetRelXPos(20);
        m_pkObject->SetRelYPos(10);
        m_pkObject->SetWidth(40);
        m_pkObject->SetHeight(30);
        Anchor(rkCase.bTop, rkCase.bBottom, rkCase.bLeft, rkCase.bRight);
        m_pkParent->SetHeight(150);
        EXPECT_EQ(rkCase.pcAfterTaller, Geometry(m_pkObject)) << rkCase.pcAfterTaller;
        m_pkParent->SetWidth(400);
        EXPECT_EQ(rkCase.pcAfterWider, Geometry(m_pkObject)) << rkCase.pcAfterWider;
    }
}

// The edge code names what changed on the parent. A move of the parent does not alter relative
// places, so XPOS and YPOS do nothing here, while HEIGHT handles the vertical axis and WIDTH the
// horizontal one.
TEST_F(LayouterTest, AnchorIgnoresParentMovesAndLaysOutOnlyTheAxisOfTheEdgeCode)
{
    CGUILayouterAnchor* pkAnchor = Anchor(false, true, false, true);
    // The parent's size changes behind the layouters' back.
    m_pkParent->CGUIObject::SetWidth(300);
    // The qualified call skips the composite's own setter and with it the layout, so the steps
    // below start from an anchor that still holds distances of 140 and 60.
    m_pkParent->CGUIObject::SetHeight(150);
    pkAnchor->DoLayout(CGUILayouter::XPOS);
    pkAnchor->DoLayout(CGUILayouter::YPOS);
    EXPECT_EQ("20,10 40x30", Geometry(m_pkObject));
    pkAnchor->DoLayout(CGUILayouter::HEIGHT);
    // The bottom distance of 60 is kept: 150 - 60 - 30 = 60. The x value stays at 20 although the
    // parent's width has changed as well, because that axis was not asked for.
    EXPECT_EQ("20,60 40x30", Geometry(m_pkObject));
    pkAnchor->DoLayout(CGUILayouter::WIDTH);
    // Now the right distance of 140 counts: 300 - 140 - 40 = 120.
    EXPECT_EQ("120,60 40x30", Geometry(m_pkObject));
}

// Distances are a snapshot. This follows when the snapshot is renewed: an axis is measured when
// its right or bottom anchor goes from off to on, and not when the left anchor is set or when a
// set anchor is set again.
TEST_F(LayouterTest, SwitchingOnTheRightOrBottomAnchorMeasuresThatAxisFirst)
{
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(m_pkObject);
    // Without any anchor set the distances are nevertheless present, since binding the object
    // measured them.
    EXPECT_EQ(0, pkAnchor->GetAnchors());
    EXPECT_FLOAT_EQ(140, pkAnchor->GetDistanceRight());
    EXPECT_FLOAT_EQ(60, pkAnchor->GetDistanceBottom());

    // After this a new measurement would give 300 - 20 - 40 = 240 and 150 - 10 - 30 = 110, so the
    // values below show whether one took place.
    m_pkParent->CGUIObject::SetWidth(300);
    m_pkParent->CGUIObject::SetHeight(150);
    // The left anchor measures nothing.
    pkAnchor->SetAnchors(CGUILayouterAnchor::ANCHOR_LEFT);
    EXPECT_FLOAT_EQ(140, pkAnchor->GetDistanceRight());
    EXPECT_FLOAT_EQ(60, pkAnchor->GetDistanceBottom());
    pkAnchor->SetAnchors(CGUILayouterAnchor::ANCHOR_LEFT | CGUILayouterAnchor::ANCHOR_RIGHT);
    // The right anchor is new, so the horizontal axis is measured and its centre fraction becomes
    // 40/300. The bottom distance remains at the old 60 until its own anchor is switched on
    // further down.
    EXPECT_FLOAT_EQ(240, pkAnchor->GetDistanceRight());
    EXPECT_FLOAT_EQ(60, pkAnchor->GetDistanceBottom());
    EXPECT_FLOAT_EQ(40.0f / 300.0f, pkAnchor->GetRelativeCenterX());
    pkAnchor->SetAnchors(true, true, true, true);
    EXPECT_FLOAT_EQ(110, pkAnchor->GetDistanceBottom());
    // The anchors are kept as bits of one number; with the four of them set it reads 15.
    EXPECT_EQ(15, pkAnchor->GetAnchors());

    // Already set: nothing measured again, and no layout runs.
    m_pkParent->CGUIObject::SetWidth(500);
    pkAnchor->SetAnchors(true, true, true, true);
    // A new measurement would have given 500 - 20 - 40 = 440, and a layout would have stretched
    // the object to 240 wide.
    EXPECT_FLOAT_EQ(240, pkAnchor->GetDistanceRight());
    EXPECT_EQ("20,10 40x30", Geometry(m_pkObject));
}

// A centre fraction is replaced only if the new one is usable: the parent must have a size to
// divide by, and the result must not be zero. The edge distances are renewed in both cases, even
// when they come out negative.
TEST_F(LayouterTest, AnchorKeepsTheOldFractionForAParentWithoutWidthOrACentreOnTheEdge)
{
    CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(m_pkObject);
    EXPECT_FLOAT_EQ(0.2f, pkAnchor->GetRelativeCenterX());
    EXPECT_FLOAT_EQ(0.25f, pkAnchor->GetRelativeCenterY());

    m_pkParent->CGUIObject::SetWidth(0);
    // Measures the horizontal axis again with a parent of width 0. The fraction stays at 0.2 as
    // there is nothing to divide by, and the right distance becomes 0 - 20 - 40 = -60.
    pkAnchor->InitLayouter(CGUILayouter::WIDTH);
    EXPECT_FLOAT_EQ(0.2f, pkAnchor->GetRelativeCenterX());
    EXPECT_FLOAT_EQ(-60, pkAnchor->GetDistanceRight());

    m_pkParent->CGUIObject::SetWidth(200);
    // The setter makes the bound anchor measure again: centre -15 + 15 = 0, which does not replace
    // 0.25, while the bottom distance becomes 100 + 15 - 30 = 85.
    m_pkObject->SetRelYPos(-15); // centre exactly on the top edge
    EXPECT_FLOAT_EQ(0.25f, pkAnchor->GetRelativeCenterY());
    EXPECT_FLOAT_EQ(85, pkAnchor->GetDistanceBottom());
}

// Two situations without usable distances: no parent to measure against, and a stream whose
// numbers do not fit a float. The object has to stay where it is in both.
TEST_F(LayouterTest, AnchorWithoutParentOrWithDamagedDistancesMovesNothing)
{
    CGUIObject kOrphan(nullptr, 5, 6, 7, 8, ObjectHandle_t(0));
    CGUILayouterAnchor* pkOrphanAnchor = new CGUILayouterAnchor(&kOrphan);
    pkOrphanAnchor->SetAnchors(false, true, false, true);
    pkOrphanAnchor->DoLayout(CGUILayouter::ALL);
    EXPECT_EQ("5,6 7x8", Geometry(&kOrphan));
    // With no parent nothing was measured, so the distance is still 0. Taking that as a real
    // distance would pull the object to an edge.
    EXPECT_FLOAT_EQ(0, pkOrphanAnchor->GetDistanceRight());

    CGUILayouterAnchor* pkAnchor = Anchor(true, true, false, true);
    const std::string kXML = streamtest::WriteXMLBlock(*pkAnchor);
    // Both signs lie beyond the largest finite float, about 3.4e38, and so cannot be stored as a
    // finite distance.
    for (const char* pcValue : {"1e39", "-1e39"})
    {
        std::string kDamaged = kXML;
        const std::string kBottom = Line(kXML, "DistanceBottom");
        const std::string kRight = Line(kXML, "DistanceRight");
        kDamaged.replace(kDamaged.find(kBottom), kBottom.size(),
                         std::string("<DistanceBottom>") + pcValue + "</DistanceBottom>\n");
        kDamaged.replace(kDamaged.find(kRight), kRight.size(),
                         std::string("<DistanceRight>") + pcValue + "</DistanceRight>\n");
        // Refused by the reader, as every float past what a distance takes.
        streamtest::CLogCapture kLog;
        EXPECT_THROW(streamtest::ReadXMLBlock(*pkAnchor, kDamaged), CGUIStreamingException) << pcValue;
        EXPECT_EQ(kLog.With("ERROR").size(), 1u) << pcValue;
        // The same anchor is laid out after the refused read, which shows that a failed read
        // leaves no distance behind that would move the object. The loop then uses this anchor
        // again for the other sign.
        pkAnchor->DoLayout(CGUILayouter::ALL);
        EXPECT_EQ("20,10 40x30", Geometry(m_pkObject)) << pcValue;
    }
}

// Reading has an order that matters: the anchor bits come first and may trigger a measurement,
// then the streamed distances overwrite what was measured. The other way round the streamed values
// would be lost.
TEST_F(LayouterTest, AnchorStreamKeepsTheBitsAndStoresTheStreamedDistancesOverTheMeasuredOnes)
{
    CGUILayouterAnchor* pkAnchor = Anchor(true, false, false, true);
    const std::string kXML = streamtest::WriteXMLBlock(*pkAnchor);
    EXPECT_EQ(0u, kXML.find("<GUILayouterAnchor>\n" +
                            classid::Layouter(CGUILayouterAnchor::LAYOUTER_CLASS_ID) + VersionLine(1)));
    EXPECT_EQ(std::string::npos, kXML.find("<GUILayouterAnchor>", 1)) << "no comment tag of its own";

    // A bound anchor reads right and bottom "switched on" (re-measuring) and then takes the
    // streamed distances.
    CGUILayouterAnchor* pkRead = new CGUILayouterAnchor(nullptr);
    // Against this 10 x 10 object at 0,0 a measurement gives 190 to the right and 90 to the
    // bottom. The 77 and 60 expected below can therefore come just from the stream.
    pkRead->SetAssociatedObject(new CGUIObject(m_pkParent, 0, 0, 10, 10, ObjectHandle_t(0)));
    std::string kOther = kXML;
    const std::string kRight = Line(kXML, "DistanceRight");
    kOther.replace(kOther.find(kRight), kRight.size(), "<DistanceRight>77</DistanceRight>\n");
    streamtest::ReadXMLBlock(*pkRead, kOther);
    EXPECT_EQ(CGUILayouterAnchor::ANCHOR_TOP | CGUILayouterAnchor::ANCHOR_RIGHT, pkRead->GetAnchors());
    EXPECT_FLOAT_EQ(77, pkRead->GetDistanceRight());
    EXPECT_FLOAT_EQ(60, pkRead->GetDistanceBottom());

    // Version 0 reads as version 1.
    CGUILayouterAnchor kOld(nullptr);
    streamtest::ReadXMLBlock(kOld, VersionLine(0) + kXML.substr(kXML.find(Line(kXML, "AnchorTop"))));
    // An unbound anchor can be read as well; the bits do not depend on an object.
    EXPECT_EQ(pkAnchor->GetAnchors(), kOld.GetAnchors());
}

// The centre fractions do not come back from the stream: the loaded anchor has 0 for both. An axis
// with neither anchor set is placed by its fraction, so the centre lands on the parent's edge, at
// 0 - 40/2 = -20 and 0 - 30/2 = -15, instead of at 20,10.
TEST_F(LayouterTest, AStreamedAnchorWithBothAnchorsOfAnAxisClearLandsOnTheParentsEdge)
{
    Anchor(false, false, false, false);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*m_pkParent, bBinary);
        ASSERT_TRUE(pkLoaded && pkLoaded->IsCompositeObject());
        const CGUIObject* pkChild = static_cast<CGUICompositeObject*>(pkLoaded.get())->GetChild(0);
        const CGUILayouterAnchor* pkAnchor = dynamic_cast<CGUILayouterAnchor*>(pkChild->GetLayouter());
        ASSERT_NE(nullptr, pkAnchor);
        EXPECT_EQ("-20,-15 40x30", Geometry(pkChild));
        EXPECT_FLOAT_EQ(0, pkAnchor->GetRelativeCenterX());
        EXPECT_FLOAT_EQ(0, pkAnchor->GetRelativeCenterY());
    }
}

// --- Align to parent and percentage ----------------------------------------------------

TEST_F(LayouterTest, AlignToParentPlacesEachAxisByItsCode)
{
    // Plain integers let the table also use codes such as 0 and 7, which are cast to the
    // enumerations below.
    struct Case_t
    {
        int iHorizontal, iVertical;
        const char* pcExpected;
    };
    // Code 1 gives 0, code 2 the middle, (200 - 40) / 2 = 80 and (100 - 30) / 2 = 35, and code 3
    // the far edge, 200 - 40 = 160 and 100 - 30 = 70. The remaining codes keep the axis as it is,
    // and the mixed pair 3 and 4 shows that the axes are independent.
    const Case_t akCases[] = {
        {1, 1, "0,0 40x30"},   {2, 2, "80,35 40x30"}, {3, 3, "160,70 40x30"},
        {4, 4, "20,10 40x30"}, {0, 7, "20,10 40x30"}, {3, 4, "160,10 40x30"},
    };
    for (const Case_t& rkCase : akCases)
    {
        // A fresh object per case, so each one starts from 20,10 and not from where the last
        // alignment left it.
        CGUIObject* pkObject = new CGUIObject(m_pkParent, 20, 10, 40, 30, ObjectHandle_t(0));
        CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(pkObject);
        pkAlign->SetAlignment(
            static_cast<CGUILayouterAlignToParent::HorizontalAlignment_t>(rkCase.iHorizontal),
            static_cast<CGUILayouterAlignToParent::VerticalAlignment_t>(rkCase.iVertical));
        EXPECT_EQ("20,10 40x30", Geometry(pkObject)) << "SetAlignment lays nothing out";
        pkAlign->DoLayout(CGUILayouter::ALL);
        EXPECT_EQ(rkCase.pcExpected, Geometry(pkObject));
    }
}

// A changed place or size of the object itself also runs the alignment, so an aligned axis cannot
// be moved by its setter. With code 4, which a new layouter has on both axes, neither the object's
// nor the parent's setters cause a move.
TEST_F(LayouterTest, AlignedObjectSnapsBackAtOnceWhileAlignmentFourNeverMoves)
{
    CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(m_pkObject);
    EXPECT_FALSE(pkAlign->IsDependentOnParentSize());
    m_pkObject->SetRelXPos(33);
    m_pkParent->SetWidth(300);
    EXPECT_EQ("33,10 40x30", Geometry(m_pkObject));

    pkAlign->SetAlignment(CGUILayouterAlignToParent::HORIZONTAL_ALIGNMENT_RIGHT,
                          CGUILayouterAlignToParent::VERTICAL_ALIGNMENT_NONE);
    m_pkObject->SetRelXPos(5);
    // The 5 just set is replaced at once by 300 - 40 = 260, and the wider object below goes to 300
    // - 100 = 200. The vertical axis is not aligned, so its 44 is kept.
    EXPECT_EQ("260,10 40x30", Geometry(m_pkObject));
    m_pkObject->SetWidth(100);
    EXPECT_EQ("200,10 100x30", Geometry(m_pkObject));
    m_pkObject->SetRelYPos(44);
    EXPECT_EQ("200,44 100x30", Geometry(m_pkObject));
}

// The four fractions are x, y, width and height, taken of the parent's size; a negative one means
// that the value is left alone. Unlike the anchor, this layouter does the same work for whichever
// edge code it gets.
TEST_F(LayouterTest, PercentageSetsTheNonNegativeFractionsAndInvalidatesForEveryEdgeCode)
{
    m_pkParent->SetWidth(400);
    m_pkParent->SetHeight(300);
    for (int iEdge = 0; iEdge <= 4; ++iEdge)
    {
        CGUIObject* pkObject = new CGUIObject(m_pkParent, 20, 10, 40, 30, ObjectHandle_t(0));
        CGUILayouterPercentage* pkPercent = new CGUILayouterPercentage(pkObject, 0.5f, -1, 0.25f, -1);
        // Drawing and then clearing the list removes what creating the object had invalidated, so
        // what is listed afterwards stems from DoLayout.
        Redraw();
        m_pkGfx->ResetInvalidation();
        pkPercent->DoLayout(static_cast<CGUILayouter::eMovedEdges_t>(iEdge));
        // In the 400 wide parent x is 0.5 * 400 = 200 and the width 0.25 * 400 = 100. The y and
        // height of 10 and 30 stay because of the -1.
        EXPECT_EQ("200,10 100x30", Geometry(pkObject)) << iEdge;
        // Right after the layout the list holds the old place, written as corners: 20 + 40 = 60
        // and 10 + 30 = 40. The new place is not listed at this point.
        EXPECT_EQ(Strings_t({"(20, 10, 60, 40)"}), InvalidatedRects()) << iEdge;
    }

    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    // NaN and infinity are skipped like negative fractions, so none of the four values is applied.
    CGUILayouterPercentage* pkDamaged = new CGUILayouterPercentage(m_pkObject, fNaN, fInf, -0.5f, fNaN);
    pkDamaged->DoLayout(CGUILayouter::ALL);
    EXPECT_EQ("20,10 40x30", Geometry(m_pkObject));
    pkDamaged->SetLayoutParameters(0, 1, 0.1f, 0.5f);
    EXPECT_EQ("20,10 40x30", Geometry(m_pkObject)) << "SetLayoutParameters lays nothing out";
    m_pkParent->SetWidth(200);
    // Zero is a valid fraction, unlike -1: x = 0 * 200. The others give y = 1 * 300, width 0.1 *
    // 200 = 20 and height 0.5 * 300 = 150.
    EXPECT_EQ("0,300 20x150", Geometry(m_pkObject));
}

// --- Group layouters -------------------------------------------------------------------

TEST_F(LayouterTest, GridCentresChildrenInItsCellsAndPutsTheRestAtTheOrigin)
{
    CGUICompositeObject* pkBox = Box(200, 100, 5, m_pkRoot);
    // The constructor arranges the children at once. Two rows and two columns make cells of 100 x
    // 50, and a 20 x 10 child is centred at (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20. The fifth
    // child has no cell left.
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid(pkBox, 2, 2, false, false);
    EXPECT_EQ(Strings_t({"40,20 20x10", "140,20 20x10", "40,70 20x10", "140,70 20x10", "0,0 20x10"}),
              ChildGeometry(pkBox));

    // Its own width change re-arranges the cells.
    pkBox->SetWidth(100);
    // The cells are now 50 wide: (50 - 20) / 2 = 15, and 50 + 15 = 65 in the second column.
    EXPECT_EQ("15,20 20x10", Geometry(pkBox->GetChild(0)));
    EXPECT_EQ("65,20 20x10", Geometry(pkBox->GetChild(1)));

    pkGrid->SetRows(0);
    pkGrid->SetColumns(0);
    pkGrid->SetMakeSameSize(true);
    // Zero rows and columns must not lead to a division by zero: the children take the whole 100 x
    // 100 box as if it were one cell. XPOS suffices to arrange them, so the group does not limit
    // itself to one axis as the anchor does.
    pkGrid->DoLayout(CGUILayouter::XPOS);
    EXPECT_EQ(Strings_t({"0,0 100x100", "0,0 100x100", "0,0 100x100", "0,0 100x100", "0,0 100x100"}),
              ChildGeometry(pkBox));
}

// With the take-over flag set, the composite first gets the parent's full area and then divides
// that area among its children. Its size is thereby dictated from outside, which is why a change
// of its own width does not start a layout.
TEST_F(LayouterTest, TakingOverTheParentLayoutFillsTheParentFirstAndFollowsOnlyTheParent)
{
    CGUICompositeObject* pkOuter = new CGUICompositeObject(m_pkRoot, 10, 10, 300, 200, ObjectHandle_t(0));
    CGUICompositeObject* pkBox = Box(50, 50, 2, pkOuter);
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid(pkBox, 1, 2, false, true);
    EXPECT_TRUE(pkGrid->IsDependentOnParentSize());
    EXPECT_EQ("0,0 300x200", Geometry(pkBox));
    // One row of two cells, 150 x 200 each: (150 - 20) / 2 = 65 and (200 - 10) / 2 = 95, with the
    // second child 150 further right.
    EXPECT_EQ(Strings_t({"65,95 20x10", "215,95 20x10"}), ChildGeometry(pkBox));

    // Its own width does not count; the parent's does.
    pkBox->SetWidth(100);
    // Cells made from the new width of 100 would have put this child at 15.
    EXPECT_EQ("65,95 20x10", Geometry(pkBox->GetChild(0)));
    pkOuter->SetWidth(400);
    EXPECT_EQ("0,0 400x200", Geometry(pkBox));
    EXPECT_EQ(Strings_t({"90,95 20x10", "290,95 20x10"}), ChildGeometry(pkBox));

    // Without a parent nothing is arranged.
    CGUICompositeObject* pkLonely = Box(60, 60, 1, nullptr);
    // The box has no parent, so this pointer owns it.
    std::unique_ptr<CGUIObject> kOwner(pkLonely);
    CGUILayouterGrid* pkLonelyGrid = new CGUILayouterGrid(pkLonely, 1, 1, true, true);
    EXPECT_FALSE(pkLonelyGrid->LayoutAction());
    EXPECT_EQ("7,9 60x60", Geometry(pkLonely));
    EXPECT_EQ("3,3 20x10", Geometry(pkLonely->GetChild(0)));
}

// Stacks children along one direction with a gap between them and a border at the ends, and may
// fit the composite's size to the result. LayoutAction returns false when the settings cannot be
// used, and then touches neither children nor composite.
TEST_F(LayouterTest, RepositionStacksFromItsBasePointAndBasePointFourArrangesNothing)
{
    CGUICompositeObject* pkBox = Box(100, 100, 2, m_pkRoot);
    pkBox->GetChild(1)->SetHeight(20);
    CGUILayouterReposition* pkStack =
        new CGUILayouterReposition(pkBox, CGUILayoutHelper::REPOSITION_TOP, 2.0f, false);
    EXPECT_TRUE(pkStack->GetResizeObject());
    EXPECT_FLOAT_EQ(0, pkStack->GetBorderSpace());
    pkStack->SetBorderSpace(5);
    pkStack->DoLayout(CGUILayouter::ALL);
    // With border 5 and gap 2 the first child sits at 5 and the second at 5 + 10 + 2 = 17. The box
    // is fitted to 17 + 20 + 5 = 42, as resizing is on by default.
    EXPECT_FLOAT_EQ(5, pkBox->GetChild(0)->GetRelYPos());
    EXPECT_FLOAT_EQ(17, pkBox->GetChild(1)->GetRelYPos());
    EXPECT_FLOAT_EQ(42, pkBox->GetHeight());

    // Damaged spacing and base points outside 0..3 move nothing.
    pkBox->GetChild(0)->SetRelYPos(50);
    for (float fGap : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        pkStack->SetGapBetweenChildren(fGap);
        EXPECT_FALSE(pkStack->LayoutAction());
    }
    pkStack->SetGapBetweenChildren(2);
    for (int iBase : {4, -1, 99})
    {
        pkStack->SetBasePoint(static_cast<CGUILayoutHelper::RepositionAlignment_t>(iBase));
        EXPECT_FALSE(pkStack->LayoutAction()) << iBase;
    }
    EXPECT_FLOAT_EQ(50, pkBox->GetChild(0)->GetRelYPos());
    EXPECT_FLOAT_EQ(42, pkBox->GetHeight());

    CGUIStandardFactory kFactory;
    // A layouter from the factory starts with the base point that arranges nothing, so binding it
    // to a box and running it leaves children and box as Box() made them.
    CGUILayouter* pkDefault =
        kFactory.CreateLayouter(static_cast<LayouterClassID_t>(CGUILayouterReposition::LAYOUTER_CLASS_ID));
    CGUICompositeObject* pkOther = Box(100, 100, 2, m_pkRoot);
    pkDefault->SetAssociatedObject(pkOther);
    pkDefault->DoLayout(CGUILayouter::ALL);
    EXPECT_EQ(Strings_t({"3,3 20x10", "3,3 20x10"}), ChildGeometry(pkOther));
    EXPECT_EQ("7,9 100x100", Geometry(pkOther));
}

TEST_F(LayouterTest, ListFlowsTheChildrenInsideTheComposite)
{
    CGUICompositeObject* pkBox = Box(50, 100, 3, m_pkRoot);
    // Children flow until the next would not fit. In a width of 50 two of 20 fit, the third would
    // reach 60 and starts a new row at y = 10.
    new CGUILayouterList(pkBox, CGUILayoutHelper::LIST_ROWS, false);
    EXPECT_EQ(Strings_t({"0,0 20x10", "20,0 20x10", "0,10 20x10"}), ChildGeometry(pkBox));
    CGUICompositeObject* pkColumns = Box(100, 25, 3, m_pkRoot);
    // The same along the height of 25: a third child would reach 30, so it starts a new column at
    // x = 20.
    new CGUILayouterList(pkColumns, CGUILayoutHelper::LIST_COLUMNS, false);
    EXPECT_EQ(Strings_t({"0,0 20x10", "0,10 20x10", "20,0 20x10"}), ChildGeometry(pkColumns));
}

TEST_F(LayouterTest, LayoutersOfTheVisibleChildrenCloseAndReopenTheGapOfAChildHiddenOrShown)
{
    // Attaching is kept as a function so that both kinds of layouter go through the same steps:
    // arrange, hide the middle child, show it again.
    struct Case_t
    {
        const char* m_pcName;
        std::function<void(CGUICompositeObject*)> m_kAttach;
        Strings_t m_kAllShown;
        std::string m_kThirdWithMiddleHidden;
    };
    // The reposition stack steps by 10 + 2 = 12 and leaves x at 3, so the third child moves from
    // 24 to 12. In the list it moves up from the second row into the place freed at 20,0.
    const std::vector<Case_t> kCases = {
        {"reposition",
         [](CGUICompositeObject* pkBox)
         { new CGUILayouterReposition(pkBox, CGUILayoutHelper::REPOSITION_TOP, 2.0f, false); },
         {"3,0 20x10", "3,12 20x10", "3,24 20x10"},
         "3,12 20x10"},
        {"list",
         [](CGUICompositeObject* pkBox) { new CGUILayouterList(pkBox, CGUILayoutHelper::LIST_ROWS, false); },
         {"0,0 20x10", "20,0 20x10", "0,10 20x10"},
         "20,0 20x10"},
    };
    for (const Case_t& rkCase : kCases)
    {
        CGUICompositeObject* pkBox = Box(50, 100, 3, m_pkRoot);
        rkCase.m_kAttach(pkBox);
        EXPECT_EQ(rkCase.m_kAllShown, ChildGeometry(pkBox)) << rkCase.m_pcName;
        pkBox->GetChild(1)->SetInvisible(true);
        // The first child comes before the gap and must not move.
        EXPECT_EQ(rkCase.m_kAllShown[0], Geometry(pkBox->GetChild(0))) << rkCase.m_pcName;
        EXPECT_EQ(rkCase.m_kThirdWithMiddleHidden, Geometry(pkBox->GetChild(2))) << rkCase.m_pcName;
        pkBox->GetChild(1)->SetInvisible(false);
        EXPECT_EQ(rkCase.m_kAllShown, ChildGeometry(pkBox)) << rkCase.m_pcName;
    }
}

// Every object a layout moves is drawn again where it was and where it goes, so no
// copy of it stays behind on the screen (a hidden child of a list left its follower's
// old place drawn, for one).
TEST_F(LayouterTest, EveryLayouterInvalidatesWhereAMovedObjectWasAndWhereItGoes)
{
    // What changes a layout, and the object it changes itself (which draws nothing by itself).
    struct Change_t
    {
        // The change is run later than the build, so that the test can draw the tree and clear the
        // invalidated rectangles in between.
        std::function<void()> m_kChange;
        CGUIObject* m_pkChanged;
    };
    struct Case_t
    {
        const char* m_pcName;
        // Builds the layout under the parent.
        std::function<Change_t(CGUICompositeObject*)> m_kBuild;
    };
    // Returns a builder instead of building, as the parent exists just inside the loop further
    // down. kAttach is captured by value because the parameter is gone by the time the builder
    // runs.
    auto HideMiddle = [this](std::function<void(CGUICompositeObject*)> kAttach)
    {
        return [this, kAttach](CGUICompositeObject* pkParent)
        {
            CGUICompositeObject* pkBox = Box(50, 60, 3, pkParent);
            kAttach(pkBox);
            CGUIObject* pkMiddle = pkBox->GetChild(1);
            return Change_t{[pkMiddle]() { pkMiddle->SetInvisible(true); }, pkMiddle};
        };
    };
    auto ResizeParent = [](std::function<void(CGUIObject*)> kAttach)
    {
        return [kAttach](CGUICompositeObject* pkParent)
        {
            kAttach(new CGUIObject(pkParent, 20, 10, 40, 30, ObjectHandle_t(0)));
            // Narrowing from 200 to 150 moves the object in the three cases that use this: the
            // anchor takes it to x = 150 - 140 - 40 = -30, the right alignment to 150 - 40 = 110,
            // and the percentage to 0.5 * 150 = 75.
            return Change_t{[pkParent]() { pkParent->SetWidth(150); }, pkParent};
        };
    };
    const std::vector<Case_t> kCases = {
        {"list in rows", HideMiddle([](CGUICompositeObject* pkBox)
                                    { new CGUILayouterList(pkBox, CGUILayoutHelper::LIST_ROWS, false); })},
        {"list in columns",
         HideMiddle([](CGUICompositeObject* pkBox)
                    { new CGUILayouterList(pkBox, CGUILayoutHelper::LIST_COLUMNS, false); })},
        {"reposition",
         HideMiddle([](CGUICompositeObject* pkBox)
                    { new CGUILayouterReposition(pkBox, CGUILayoutHelper::REPOSITION_TOP, 2.0f, false); })},
        {"grid",
         [this](CGUICompositeObject* pkParent)
         {
             CGUICompositeObject* pkBox = Box(120, 60, 4, pkParent);
             new CGUILayouterGrid(pkBox, 2, 2, false, false);
             // Halving the width from 120 to 60 halves the cells from 60 to 30, which takes the
             // columns' children from x = 20 and 80 to 5 and 35.
             return Change_t{[pkBox]() { pkBox->SetWidth(60); }, pkBox};
         }},
        {"group taking over its parent",
         [this](CGUICompositeObject* pkParent)
         {
             CGUICompositeObject* pkBox = Box(50, 50, 2, pkParent);
             new CGUILayouterGrid(pkBox, 1, 2, false, true);
             return Change_t{[pkParent]() { pkParent->SetWidth(150); }, pkParent};
         }},
        {"anchor",
         ResizeParent([](CGUIObject* pkObject)
                      { (new CGUILayouterAnchor(pkObject))->SetAnchors(true, false, false, true); })},
        {"align to parent", ResizeParent(
                                [](CGUIObject* pkObject)
                                {
                                    (new CGUILayouterAlignToParent(pkObject))
                                        ->SetAlignment(CGUILayouterAlignToParent::HorizontalAlignment_t(3),
                                                       CGUILayouterAlignToParent::VerticalAlignment_t(4));
                                })},
        {"percentage", ResizeParent([](CGUIObject* pkObject)
                                    { new CGUILayouterPercentage(pkObject, 0.5f, -1, 0.25f, -1); })},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // Placed at 300,200 so that screen coordinates differ from relative ones; mixing the two
        // up would then show.
        CGUICompositeObject* pkParent =
            new CGUICompositeObject(m_pkRoot, 300, 200, 200, 100, ObjectHandle_t(0));
        const Change_t kChange = rkCase.m_kBuild(pkParent);
        Redraw();
        // The order of steps matters: draw, note the old rectangles, clear the list, then change.
        // Clearing later would drop the old places that the layout reports while it moves objects.
        const std::vector<std::pair<CGUIObject*, CGUIRect>> kBefore = ScreenRects(pkParent);
        m_pkGfx->ResetInvalidation();
        kChange.m_kChange();
        // Must run before the check, because new places are not listed by the layout itself; this
        // call brings them in.
        m_pkRoot->UpdateInvalidation();
        const std::vector<std::pair<CGUIObject*, CGUIRect>> kAfter = ScreenRects(pkParent);
        unsigned int uiMoved = 0;
        for (size_t i = 0; i < kBefore.size(); ++i)
        {
            // Index i means the same object in both lists, as the changes hide or resize objects
            // but do not add, remove or reorder them.
            const CGUIRect& rkOld = kBefore[i].second;
            const CGUIRect& rkNew = kAfter[i].second;
            // Compared as text. The object that was changed directly is left out, since the test
            // is about what the layout moves as a consequence.
            if (Rect(rkOld) == Rect(rkNew) || kBefore[i].first == kChange.m_pkChanged)
            {
                continue;
            }
            ++uiMoved;
            EXPECT_TRUE(IsInvalidated(rkOld)) << "was at " << Rect(rkOld);
            // A hidden object draws nothing at its new place, so there just the old one has to be
            // redrawn.
            if (!kAfter[i].first->IsInvisible())
            {
                EXPECT_TRUE(IsInvalidated(rkNew)) << "goes to " << Rect(rkNew);
            }
        }
        // Guards against a case in which nothing moves, where the loop above would pass without
        // having checked anything.
        EXPECT_NE(0u, uiMoved);
        // The next case builds at the same screen position, so this tree has to be gone first.
        delete pkParent;
    }
}

// Group layouters need children to arrange. Binding one to a plain object is logged but accepted,
// and the layouter then stays without effect, whether it is run directly or through a change of
// the parent's size.
TEST_F(LayouterTest, AGroupLayouterOnANonCompositeIsReportedStaysBoundAndArrangesNothing)
{
    streamtest::CLogCapture kLog;
    // Even one that takes over its parent's area leaves the object where and as large as it was.
    CGUILayouterGrid* pkGrid = new CGUILayouterGrid(nullptr, 2, 1, false, true);
    pkGrid->SetAssociatedObject(m_pkObject);
    EXPECT_EQ(
        Strings_t({"ERROR: A GUIGroupLayouter may only be associated to a composite object. Object ID 0 is "
                   "none: the layouter arranges nothing, and the object keeps its place and size.\n"}),
        kLog.m_kLines);
    EXPECT_EQ(m_pkObject, pkGrid->GetAssociatedObject());
    EXPECT_EQ(pkGrid, m_pkObject->GetLayouter());
    EXPECT_FALSE(pkGrid->LayoutAction());
    pkGrid->DoLayout(CGUILayouter::ALL);
    EXPECT_EQ("20,10 40x30", Geometry(m_pkObject));
    // A group that takes over its parent's area would normally react to this change and fill the
    // parent.
    m_pkParent->SetWidth(m_pkParent->GetWidth() + 50);
    EXPECT_EQ("20,10 40x30", Geometry(m_pkObject));

    // Bound from the object's side, it is reported once as well; unbinding deletes it.
    CGUIObject* pkOther = new CGUIObject(m_pkParent, 0, 0, 5, 5, ObjectHandle_t(0));
    kLog.m_kLines.clear();
    CGUILayouterList* pkList = new CGUILayouterList();
    pkOther->SetLayouter(pkList);
    // Binding through SetLayouter involves both object and layouter, and must not log the same
    // message twice.
    EXPECT_EQ(1u, kLog.m_kLines.size());
    EXPECT_EQ(pkOther, pkList->GetAssociatedObject());
    pkList->SetAssociatedObject(nullptr);
    EXPECT_EQ(nullptr, pkOther->GetLayouter());

    kLog.m_kLines.clear();
    // No object counts as valid, because an unbound layouter is a normal state, for example fresh
    // from the factory.
    EXPECT_TRUE(CGUIGroupLayouter::AssertAssociatedObjectValid(nullptr));
    EXPECT_TRUE(CGUIGroupLayouter::AssertAssociatedObjectValid(m_pkParent));
    EXPECT_TRUE(kLog.m_kLines.empty());
}

// --- Streams and factory ---------------------------------------------------------------

// Each layouter bound in a small tree, with values away from its defaults.
struct Bound_t
{
    // The ID is both searched for in the written XML and shown in failure messages. kBind receives
    // the box and its first child and uses whichever of them its layouter belongs to; kDescribe
    // turns the layouter's values into one string for comparing original and loaded copy.
    int iClassID;
    std::function<void(CGUICompositeObject*, CGUIObject*)> kBind;
    std::function<std::string(const CGUILayouter*)> kDescribe;
};

// One entry for each of the six layouter classes. A new stream value has to be added to the
// matching description here, or the round trip will not notice its loss.
std::vector<Bound_t> BoundLayouters()
{
    return {
        {CGUILayouterAnchor::LAYOUTER_CLASS_ID,
         [](CGUICompositeObject*, CGUIObject* pkChild)
         { (new CGUILayouterAnchor(pkChild))->SetAnchors(true, false, true, true); },
         [](const CGUILayouter* p)
         {
             auto* a = dynamic_cast<const CGUILayouterAnchor*>(p);
             return std::to_string(a->GetAnchors()) + " " + Num(a->GetDistanceBottom()) + " " +
                    Num(a->GetDistanceRight());
         }},
        {CGUILayouterReposition::LAYOUTER_CLASS_ID,
         [](CGUICompositeObject* pkBox, CGUIObject*)
         {
             // Base point, gap, border and resizing differ from what a factory-made layouter
             // holds, so a value that was not read shows up in the description.
             auto* r = new CGUILayouterReposition(pkBox, CGUILayoutHelper::REPOSITION_RIGHT, 1.5f, false);
             r->SetBorderSpace(2.5f);
             r->SetResizeObject(false);
         },
         [](const CGUILayouter* p)
         {
             auto* r = dynamic_cast<const CGUILayouterReposition*>(p);
             return std::to_string(r->GetBasePoint()) + " " + Num(r->GetGapBetweenChildren()) + " " +
                    Num(r->GetBorderSpace()) + " " + std::to_string(r->GetResizeObject()) + " " +
                    std::to_string(r->GetTakeOverParentLayout());
         }},
        {CGUILayouterGrid::LAYOUTER_CLASS_ID,
         [](CGUICompositeObject* pkBox, CGUIObject*) { new CGUILayouterGrid(pkBox, 3, 4, true, true); },
         [](const CGUILayouter* p)
         {
             auto* g = dynamic_cast<const CGUILayouterGrid*>(p);
             return std::to_string(g->GetRows()) + " " + std::to_string(g->GetColumns()) + " " +
                    std::to_string(g->GetMakeSameSize()) + " " + std::to_string(g->GetTakeOverParentLayout());
         }},
        {CGUILayouterList::LAYOUTER_CLASS_ID,
         [](CGUICompositeObject* pkBox, CGUIObject*)
         { new CGUILayouterList(pkBox, CGUILayoutHelper::LIST_COLUMNS, false); },
         [](const CGUILayouter* p)
         {
             auto* l = dynamic_cast<const CGUILayouterList*>(p);
             return std::to_string(l->GetListAlignment()) + " " +
                    std::to_string(l->GetTakeOverParentLayout());
         }},
        {CGUILayouterAlignToParent::LAYOUTER_CLASS_ID,
         [](CGUICompositeObject*, CGUIObject* pkChild)
         {
             (new CGUILayouterAlignToParent(pkChild))
                 ->SetAlignment(CGUILayouterAlignToParent::HORIZONTAL_ALIGNMENT_CENTER,
                                CGUILayouterAlignToParent::VERTICAL_ALIGNMENT_BOTTOM);
         },
         [](const CGUILayouter* p)
         {
             auto* a = dynamic_cast<const CGUILayouterAlignToParent*>(p);
             return std::to_string(a->GetHorizontalAlignment()) + " " +
                    std::to_string(a->GetVerticalAlignment());
         }},
        {CGUILayouterPercentage::LAYOUTER_CLASS_ID,
         [](CGUICompositeObject*, CGUIObject* pkChild)
         { new CGUILayouterPercentage(pkChild, 0.5f, -1, 0.25f, 1); },
         [](const CGUILayouter* p)
         {
             auto* c = dynamic_cast<const CGUILayouterPercentage*>(p);
             return Num(c->GetXPercentage()) + " " + Num(c->GetYPercentage()) + " " +
                    Num(c->GetWidthPercentage()) + " " + Num(c->GetHeightPercentage());
         }},
    };
}

TEST_F(LayouterTest, EveryLayouterRoundTripsThroughTheStandardFactoryWithItsGeometry)
{
    for (const Bound_t& rkCase : BoundLayouters())
    {
        // The outer composite is needed because the grid case takes over its parent's area and
        // would arrange nothing without a parent.
        CGUICompositeObject* pkOuter = new CGUICompositeObject(m_pkRoot, 0, 0, 300, 200, ObjectHandle_t(0));
        CGUICompositeObject* pkBox = Box(120, 80, 2, pkOuter);
        rkCase.kBind(pkBox, pkBox->GetChild(0));
        // Group layouters sit on the box and the others on its first child; whichever holds the
        // layouter is compared.
        const CGUIObject* pkHolder = pkBox->GetLayouter() != nullptr ? pkBox : pkBox->GetChild(0);
        // Run once explicitly, because setting an alignment or a percentage does not lay out by
        // itself. The original must show its final geometry before it is compared with the loaded
        // tree.
        pkHolder->GetLayouter()->DoLayout(CGUILayouter::ALL);
        const std::string kValues = rkCase.kDescribe(pkHolder->GetLayouter());
        const std::string kXML = streamtest::WriteXMLBlock(*pkHolder->GetLayouter());
        EXPECT_NE(std::string::npos, kXML.find("<LayouterClassID>" + std::to_string(rkCase.iClassID) + "<"));

        for (bool bBinary : {false, true})
        {
            std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkOuter, bBinary);
            ASSERT_TRUE(pkLoaded && pkLoaded->IsCompositeObject()) << rkCase.iClassID;
            const auto* pkLoadedBox = static_cast<CGUICompositeObject*>(
                static_cast<CGUICompositeObject*>(pkLoaded.get())->GetChild(0));
            const CGUIObject* pkLoadedHolder = pkHolder == pkBox ? pkLoadedBox : pkLoadedBox->GetChild(0);
            const CGUILayouter* pkLayouter = pkLoadedHolder->GetLayouter();
            ASSERT_NE(nullptr, pkLayouter) << rkCase.iClassID;
            // typeid yields the actual class just for an object, not for a pointer, hence the two
            // references.
            const auto& rkLoaded = *pkLayouter;
            const auto& rkOriginal = *pkHolder->GetLayouter();
            EXPECT_EQ(typeid(rkOriginal), typeid(rkLoaded)) << rkCase.iClassID;
            EXPECT_EQ(kValues, rkCase.kDescribe(pkLayouter))
                << rkCase.iClassID << (bBinary ? " binary" : " xml");
            EXPECT_EQ(Geometry(pkBox), Geometry(pkLoadedBox)) << rkCase.iClassID;
            EXPECT_EQ(ChildGeometry(pkBox), ChildGeometry(pkLoadedBox)) << rkCase.iClassID;
        }
    }
}

// Creates each class by ID and looks at the state before any binding or reading. These starting
// values matter for older streams, where a missing value leaves the constructed one in place.
TEST_F(LayouterTest, StandardFactoryBuildsEachLayouterUnboundWithItsConstructionValues)
{
    CGUIStandardFactory kFactory;
    struct Case_t
    {
        int m_iID;
        const char* m_pcName;
        bool m_bGroup;
    };
    const Case_t akCases[] = {
        {CGUILayouterAnchor::LAYOUTER_CLASS_ID, "GUILayouterAnchor", false},
        {CGUILayouterReposition::LAYOUTER_CLASS_ID, "GUILayouterReposition", true},
        {CGUILayouterGrid::LAYOUTER_CLASS_ID, "GUILayouterGrid", true},
        {CGUILayouterList::LAYOUTER_CLASS_ID, "GUILayouterList", true},
        {CGUILayouterAlignToParent::LAYOUTER_CLASS_ID, "GUILayouterAlignToParent", false},
        {CGUILayouterPercentage::LAYOUTER_CLASS_ID, "GUILayouterPercentage", false},
    };
    for (const Case_t& rkCase : akCases)
    {
        // As the layouter is bound to no object, the test has to own it.
        std::unique_ptr<CGUILayouter> pkLayouter(
            kFactory.CreateLayouter(static_cast<LayouterClassID_t>(rkCase.m_iID)));
        ASSERT_NE(nullptr, pkLayouter) << rkCase.m_pcName;
        EXPECT_EQ(nullptr, pkLayouter->GetAssociatedObject());
        EXPECT_EQ(rkCase.m_pcName, streamtest::ToStd(pkLayouter->GetStreamName()));
        EXPECT_EQ(rkCase.m_bGroup, pkLayouter->IsGroupLayouter()) << rkCase.m_pcName;
    }
    std::unique_ptr<CGUILayouter> pkReposition(
        kFactory.CreateLayouter(static_cast<LayouterClassID_t>(CGUILayouterReposition::LAYOUTER_CLASS_ID)));
    auto* pkR = static_cast<CGUILayouterReposition*>(pkReposition.get());
    // The defaults are inert: no base point, -1 as percentage and 4 as alignment leave an object
    // as it is until values are set or read.
    EXPECT_EQ(CGUILayoutHelper::REPOSITION_NONE, pkR->GetBasePoint());
    EXPECT_TRUE(pkR->GetResizeObject());
    EXPECT_FALSE(pkR->GetTakeOverParentLayout());
    std::unique_ptr<CGUILayouter> pkPercent(
        kFactory.CreateLayouter(static_cast<LayouterClassID_t>(CGUILayouterPercentage::LAYOUTER_CLASS_ID)));
    EXPECT_FLOAT_EQ(-1, static_cast<CGUILayouterPercentage*>(pkPercent.get())->GetHeightPercentage());
    std::unique_ptr<CGUILayouter> pkAlign(kFactory.CreateLayouter(
        static_cast<LayouterClassID_t>(CGUILayouterAlignToParent::LAYOUTER_CLASS_ID)));
    EXPECT_EQ(4, static_cast<CGUILayouterAlignToParent*>(pkAlign.get())->GetHorizontalAlignment());
    // Class IDs count downwards, so this is the first one after the table: a count of 6 gives -7.
    // The conversion to int comes before the minus, so that the result is negative. An unknown ID
    // yields null rather than a layouter.
    const int iPast = -static_cast<int>(NStandardClasses::Layouters().m_uiCount) - 1;
    EXPECT_EQ(nullptr, kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iPast)));
}

// Today the group part, with its own version and the take-over flag, stands directly after the
// class version. In the older blocks it follows the class's own values, so the reader must choose
// the order by the version it has just read.
TEST_F(LayouterTest, OlderGroupBlocksCarryTheGroupPartLast)
{
    CGUICompositeObject* pkBox = Box(100, 100, 1, m_pkRoot);
    CGUILayouterReposition* pkStack =
        new CGUILayouterReposition(pkBox, CGUILayoutHelper::REPOSITION_BOTTOM, 4.0f, true);
    pkStack->SetBorderSpace(3);
    pkStack->SetResizeObject(false);
    const std::string kXML = streamtest::WriteXMLBlock(*pkStack);
    // Two version lines in a row: 3 belongs to the class and 1 to its group part.
    EXPECT_NE(std::string::npos, kXML.find(VersionLine(3) + VersionLine(1) +
                                           Line(kXML, "TakeOverParentLayout") + Line(kXML, "BasePoint")));
    const std::string kOwn =
        Line(kXML, "BasePoint") + Line(kXML, "GapBetweenChildren") + Line(kXML, "BorderSpace");
    // The group part as older blocks have it, with version 0. It is appended to the three kinds of
    // old block below.
    const std::string kGroup0 = VersionLine(0) + Line(kXML, "TakeOverParentLayout");

    for (unsigned int uiVersion : {0u, 1u, 2u})
    {
        // Built with other values than the stream holds, top, 0 and no take-over, so that a value
        // which was skipped or read from the wrong place shows.
        CGUILayouterReposition kRead(nullptr, CGUILayoutHelper::REPOSITION_TOP, 0, false);
        // ResizeObject belongs to version 2 blocks and not to 0 and 1. Where it is present it
        // reads false, as set on pkStack above; otherwise the constructed true remains.
        streamtest::ReadXMLBlock(kRead, VersionLine(uiVersion) + kOwn +
                                            (uiVersion == 2 ? Line(kXML, "ResizeObject") : "") + kGroup0);
        EXPECT_EQ(CGUILayoutHelper::REPOSITION_BOTTOM, kRead.GetBasePoint()) << uiVersion;
        EXPECT_FLOAT_EQ(4, kRead.GetGapBetweenChildren());
        EXPECT_FLOAT_EQ(3, kRead.GetBorderSpace());
        EXPECT_EQ(uiVersion != 2, kRead.GetResizeObject()) << uiVersion;
        EXPECT_TRUE(kRead.GetTakeOverParentLayout()) << uiVersion;
    }

    // The box gets a new layouter here, and pkStack is not used from this point on.
    new CGUILayouterGrid(pkBox, 2, 5, true, true);
    const std::string kGrid = streamtest::WriteXMLBlock(*pkBox->GetLayouter());
    CGUILayouterGrid kOldGrid;
    streamtest::ReadXMLBlock(kOldGrid, VersionLine(1) + Line(kGrid, "Row") + Line(kGrid, "Column") +
                                           Line(kGrid, "MakeSameSize") + kGroup0);
    EXPECT_EQ(2u, kOldGrid.GetRows());
    EXPECT_EQ(5u, kOldGrid.GetColumns());
    EXPECT_TRUE(kOldGrid.GetMakeSameSize());
    EXPECT_TRUE(kOldGrid.GetTakeOverParentLayout());

    new CGUILayouterList(pkBox, CGUILayoutHelper::LIST_COLUMNS, true);
    const std::string kList = streamtest::WriteXMLBlock(*pkBox->GetLayouter());
    CGUILayouterList kOldList;
    streamtest::ReadXMLBlock(kOldList, VersionLine(0) + Line(kList, "ListBasePoint") + kGroup0);
    EXPECT_EQ(CGUILayoutHelper::LIST_COLUMNS, kOldList.GetListAlignment());
    EXPECT_TRUE(kOldList.GetTakeOverParentLayout());

    // Too new a version is refused.
    CGUILayouterList kNew;
    // Versions are counted per class: 3 is what the reposition layouter writes, but it is more
    // than the list layouter knows.
    EXPECT_THROW(streamtest::ReadXMLBlock(kNew, VersionLine(3) + kGroup0 + Line(kList, "ListBasePoint")),
                 CGUIStreamingException);
}
} // namespace
