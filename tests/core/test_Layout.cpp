/*
 * Checks the static layout functions of CGUILayoutHelper and the binding between objects and
 * layouters. The layout tests build a small composite under the root with explicit child
 * rectangles, apply one or more helper calls, and compare the resulting positions and sizes as
 * text. Positions in that text are relative to the parent, while some helpers work with absolute
 * ones, so expected values often have the parent's offset taken off. The layouter tests use spy
 * classes that append to a shared event list, which has to be cleared before the step under test.
 */
#include "support/ObjectTestSupport.h"

#include "core/CGUILayoutHelper.h"

#include <initializer_list>

using namespace objtest;

namespace
{
// Shared helpers for building a composite under m_pkRoot and for reading its children back as
// strings. A failed comparison therefore prints readable rectangles.
class LayoutTest : public ObjectTreeTest
{
protected:
    // A composite at (x, y) with children of the given rectangles (x, y, width, height).
    CGUICompositeObject* Tree(float fX, float fY, float fWidth, float fHeight,
                              std::initializer_list<std::initializer_list<float>> kChildren)
    {
        CGUICompositeObject* pkBox =
            new CGUICompositeObject(m_pkRoot, fX, fY, fWidth, fHeight, ObjectHandle_t(0));
        for (const auto& rkChild : kChildren)
        {
            // The inner list is read through a raw pointer without a size check, so each child
            // must be given exactly four values; a shorter one would be read past its end.
            const float* pf = rkChild.begin();
            // The pointer is not kept: the child is handed to pkBox as its parent, and tests reach
            // it later with GetChild in the order given here.
            new CGUIObject(pkBox, pf[0], pf[1], pf[2], pf[3], ObjectHandle_t(0));
        }
        return pkBox;
    }

    // "x,y wxh" for each child.
    static std::vector<std::string> Geometry(const CGUICompositeObject* pkBox)
    {
        std::vector<std::string> kResult;
        // The result follows child order, not position, so the expected strings keep their places
        // even when a helper rearranges the children on screen.
        for (unsigned int i = 0; i < pkBox->GetNumberOfChildren(); ++i)
        {
            kResult.push_back(Describe(pkBox->GetChild(i)));
        }
        return kResult;
    }

    // The namespace has to be spelled out: inside this class the plain name finds the static
    // Geometry above, which hides the one from objtest and takes a composite.
    static std::string Describe(const CGUIObject* pkObject) { return objtest::Geometry(*pkObject); }
};

// Expected lists are written as Strings_t({...}) because the parentheses keep the commas from
// being split into separate macro arguments by EXPECT_EQ.
typedef std::vector<std::string> Strings_t;
} // namespace

TEST_F(LayoutTest, ALayouterBelongsToOneObjectAndDiesExactlyOnceWhenGivenUp)
{
    CSpyObject* pkFirst = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "first");
    CSpyObject* pkSecond = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "second");

    // Passing an object to the constructor binds both directions at once, as the next two checks
    // show.
    CSpyLayouter* pkLayouter = new CSpyLayouter("l", pkFirst);
    EXPECT_EQ(pkLayouter, pkFirst->GetLayouter());
    EXPECT_EQ(pkFirst, pkLayouter->GetAssociatedObject());
    // Drops what the constructor's binding recorded, so the list below holds the events of the
    // move alone.
    Events().clear();

    pkLayouter->SetAssociatedObject(pkSecond);
    EXPECT_EQ(nullptr, pkFirst->GetLayouter());
    EXPECT_EQ(pkLayouter, pkSecond->GetLayouter());
    // A move initialises the layouter for its new object and records no deletion; the same
    // instance lives on.
    EXPECT_EQ(Strings_t({"l InitLayouter 4"}), Events());

    Events().clear();
    // Read before the layouter is given up. After the next line pkLayouter points to a deleted
    // object and must not be used, so the static counter stands in for it.
    const int iAlive = CSpyLayouter::ms_iAlive;
    pkLayouter->SetAssociatedObject(nullptr);
    EXPECT_EQ(Strings_t({"l deleted"}), Events());
    EXPECT_EQ(iAlive - 1, CSpyLayouter::ms_iAlive);
    EXPECT_EQ(nullptr, pkSecond->GetLayouter());
}

TEST_F(LayoutTest, ObjectsDeleteTheLayoutersTheyDropButNotThoseThatMovedOn)
{
    CSpyObject* pkFirst = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "first");
    CSpyObject* pkSecond = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "second");
    pkFirst->SetLayouter(new CSpyLayouter("old"));
    Events().clear();

    pkFirst->SetLayouter(new CSpyLayouter("new"));
    // The order matters: the new layouter is initialised first, and the old one is deleted after
    // that.
    EXPECT_EQ(Strings_t({"new InitLayouter 4", "old deleted"}), Events());

    // Taking over another object's layouter leaves that object without one.
    CGUILayouter* pkMoving = pkFirst->GetLayouter();
    Events().clear();
    // The first object loses the layouter without deleting it. If it did delete it, a "deleted"
    // event would appear below and pkSecond would hold a dangling pointer.
    pkSecond->SetLayouter(pkMoving);
    EXPECT_EQ(nullptr, pkFirst->GetLayouter());
    EXPECT_EQ(pkMoving, pkSecond->GetLayouter());
    EXPECT_EQ(Strings_t({"new InitLayouter 4"}), Events());

    // A layouter deleted directly unbinds itself.
    Events().clear();
    // The destructor must clear the pointer held by pkSecond, or the object would go on using
    // freed memory.
    delete pkMoving;
    EXPECT_EQ(nullptr, pkSecond->GetLayouter());
    EXPECT_EQ(Strings_t({"new deleted"}), Events());
}

TEST_F(LayoutTest, AbsolutePositionsAddUpTheSetPositions)
{
    CGUICompositeObject* pkBox = Tree(100, 50, 200, 200, {{10, 20, 30, 40}});
    CGUIObject* pkChild = pkBox->GetChild(0);
    // The box moves after the child was placed, so the result shows that the parent's present
    // position is used: 110 + 10 = 120 across and 50 + 20 = 70 down. Adding the 30x40 size gives
    // the right and bottom edges, 150 and 110.
    pkBox->SetRelXPos(110);
    EXPECT_EQ(120.0f, CGUILayoutHelper::GetCurrentAbsXPos(pkChild));
    EXPECT_EQ(120.0f, pkChild->GetCurrentAbsXPos());
    EXPECT_EQ("(120, 70, 150, 110)", Rect(pkChild->GetCurrentAbsRect()));
    // A null object is accepted and counts as position 0.
    EXPECT_EQ(0.0f, CGUILayoutHelper::GetCurrentAbsXPos(nullptr));

    // The target is absolute, so the box's position is taken off: 200 - 110 = 90 and 0 - 50 = -50.
    // A negative relative position is allowed, and the size stays as it was.
    CGUILayoutHelper::MoveToCurrentAbsXPos(pkChild, 200);
    CGUILayoutHelper::MoveToCurrentAbsYPos(pkChild, 0);
    EXPECT_EQ("90,-50 30x40", Describe(pkChild));
    // The distances to the parent's far edges follow the move: 80 on the right, and 210 at the
    // bottom because the child now ends 10 above the box.
    EXPECT_EQ(200.0f - 30.0f - 90.0f, pkChild->GetDistanceRight());
    EXPECT_EQ(200.0f - (-50.0f + 40.0f), pkChild->GetDistanceBottom());
}

TEST_F(LayoutTest, AlignChildrenPlacesEveryChildInsideTheComposite)
{
    struct Case_t
    {
        int m_iCode;
        const char* m_pcExpected;
    };
    // The child is 20x10 at (3, 7) in a 100x50 box with border 5. Code 1 gives 100 - 20 - 5 = 75
    // and code 3 gives 50 - 10 - 5 = 35. Codes 4 and 5 centre on one axis and ignore the border:
    // (100 - 20) / 2 = 40 and (50 - 10) / 2 = 20. Code 6 moves nothing.
    const Case_t kCases[] = {
        {0, "5,7 20x10"},  {1, "75,7 20x10"}, {2, "3,5 20x10"}, {3, "3,35 20x10"},
        {4, "40,7 20x10"}, {5, "3,20 20x10"}, {6, "3,7 20x10"},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_iCode);
        // A new composite for each case, so that a position set by one code cannot carry over into
        // the next.
        CGUICompositeObject* pkBox = Tree(0, 0, 100, 50, {{3, 7, 20, 10}});
        CGUILayoutHelper::AlignChildren(pkBox, CGUILayoutHelper::LayoutAlignment_t(rkCase.m_iCode), 5);
        EXPECT_EQ(Strings_t({rkCase.m_pcExpected}), Geometry(pkBox));
        delete pkBox;
    }
}

TEST_F(LayoutTest, AlignObjectUsesAbsolutePositionsOfTheReference)
{
    struct Case_t
    {
        int m_iCode;
        bool m_bWithParent;
        const char* m_pcExpected;
    };
    // The reference is at absolute (100, 200), 60 x 40; the object 20 x 10 inside a
    // box at (10, 10).
    const Case_t kCases[] = {
        {0, false, "90,5 20x10"},  {1, false, "130,5 20x10"}, {2, false, "5,190 20x10"},
        {3, false, "5,220 20x10"}, {4, false, "110,5 20x10"}, {6, false, "110,5 20x10"},
        {7, false, "5,205 20x10"}, {8, false, "5,5 20x10"},   {1, true, "80,5 20x10"},
        {6, true, "5,5 20x10"},
    };
    // Results are relative to the box, so 10 comes off each absolute value. For code 1 the
    // reference ends at 100 + 60 = 160, the object starts at 140 and is stored as 130. For code 7
    // the middle is 220, the top 215, stored as 205. Code 6 acts like code 4 with an explicit
    // reference but leaves the object alone without one.
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.m_iCode) + (rkCase.m_bWithParent ? " with parent" : ""));
        CGUICompositeObject* pkBox = Tree(10, 10, 100, 100, {{5, 5, 20, 10}});
        // A local object parented to the root: it is destroyed at the end of each iteration, well
        // before the fixture takes the root down.
        CGUIObject kReference(m_pkRoot, 100, 200, 60, 40, ObjectHandle_t(0));
        const auto eCode = CGUILayoutHelper::LayoutAlignment_t(rkCase.m_iCode);
        if (rkCase.m_bWithParent)
        {
            // Without a third argument the box itself serves as reference: for code 1 its right
            // edge gives 100 - 20 = 80.
            CGUILayoutHelper::AlignObject(pkBox->GetChild(0), eCode);
        }
        else
        {
            CGUILayoutHelper::AlignObject(pkBox->GetChild(0), eCode, &kReference);
        }
        EXPECT_EQ(Strings_t({rkCase.m_pcExpected}), Geometry(pkBox));
        delete pkBox;
    }
}

TEST_F(LayoutTest, DistributeSpacesCentresEvenlyInListOrder)
{
    // Positions and widths are parallel lists, one entry per object, and must have the same length
    // because the loop below indexes both by the position count.
    struct Case_t
    {
        const char* m_pcName;
        std::vector<float> m_kXs;
        std::vector<float> m_kWidths;
        Strings_t m_kExpected;
    };
    // The outermost objects fix the first and last centre, and the list order decides who gets
    // which. In the third case the centres run from 5 to 105 in steps of 50, so the second entry
    // moves to x 50 and the third, which stood at 40, to 100. In the last case one object is both
    // leftmost and rightmost, and nothing moves.
    const std::vector<Case_t> kCases = {
        {"two objects", {0, 100}, {10, 10}, {"0,0 10x10", "100,0 10x10"}},
        {"already evenly spaced",
         {-300, -200, -100},
         {10, 10, 10},
         {"-300,0 10x10", "-200,0 10x10", "-100,0 10x10"}},
        {"list order, not position", {0, 100, 40}, {10, 10, 10}, {"0,0 10x10", "50,0 10x10", "100,0 10x10"}},
        {"one spans all", {0, 10, 20}, {100, 10, 10}, {"0,0 100x10", "10,0 10x10", "20,0 10x10"}},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CGUICompositeObject* pkBox = Tree(0, 0, 800, 600, {});
        Zt_TListDoubleLinked<CGUIObject*> kList;
        for (std::size_t i = 0; i < rkCase.m_kXs.size(); ++i)
        {
            // Different y values make the vertical extremes distinct objects.
            kList.AddAtEnd(
                new CGUIObject(pkBox, rkCase.m_kXs[i], 0, rkCase.m_kWidths[i], 10, ObjectHandle_t(0)));
        }
        // The two flags choose the axes: this call changes x only, the one further down y only.
        CGUILayoutHelper::DistributeObjects(kList, true, false);
        EXPECT_EQ(rkCase.m_kExpected, Geometry(pkBox));
        delete pkBox;
    }

    // Vertically with heights taken from the outermost objects.
    CGUICompositeObject* pkBox = Tree(0, 0, 800, 600, {{0, 0, 10, 20}, {0, 100, 10, 10}, {0, 30, 10, 40}});
    Zt_TListDoubleLinked<CGUIObject*> kList;
    for (unsigned int i = 0; i < 3; ++i)
    {
        kList.AddAtEnd(pkBox->GetChild(i));
    }
    // The second object ends at 110 and sets the last centre, 105, but the third in the list
    // receives it: 105 - 40 / 2 = 85. The second gets the middle centre: 57.5 - 5 = 52.5.
    CGUILayoutHelper::DistributeObjects(kList, false, true);
    // Centres from 10 to 105 in steps of 47.5.
    EXPECT_EQ(Strings_t({"0,0 10x20", "0,52.5 10x10", "0,85 10x40"}), Geometry(pkBox));
}

TEST_F(LayoutTest, GridCentresChildrenInCellsAndParksTheRestAtTheOrigin)
{
    CGUICompositeObject* pkBox =
        Tree(0, 0, 100, 50, {{1, 1, 10, 10}, {1, 1, 10, 10}, {1, 1, 10, 10}, {1, 1, 10, 10}, {5, 5, 10, 10}});
    // Zero rows act like one row, so two columns make cells of 50x50. A 10x10 child centred in the
    // first lies at 25 - 5 = 20, and in the second at 75 - 5 = 70. The three children beyond the
    // two cells go to 0,0.
    CGUILayoutHelper::AlignToGrid(pkBox, 0, 2, false);
    EXPECT_EQ(Strings_t({"20,20 10x10", "70,20 10x10", "0,0 10x10", "0,0 10x10", "0,0 10x10"}),
              Geometry(pkBox));

    // With the last flag set, children take the size of their cell, here 50x25. The fifth has no
    // cell and goes to the origin, yet it is resized as well.
    CGUILayoutHelper::AlignToGrid(pkBox, 2, 2, true);
    EXPECT_EQ(Strings_t({"0,0 50x25", "50,0 50x25", "0,25 50x25", "50,25 50x25", "0,0 50x25"}),
              Geometry(pkBox));
}

TEST_F(LayoutTest, BoundingRectangleFitsTheCompositeAndKeepsChildrenInPlace)
{
    CGUICompositeObject* pkBox = Tree(10, 10, 100, 100, {{5, 5, 10, 10}, {20, 0, 10, 10}, {50, 50, 0, 10}});
    // The child of zero width does not count. The other two cover x 5 to 30 and y 0 to 15, which
    // gives 25x15. The box moves by (5, 0) and each child by (-5, 0), so absolute positions stay
    // the same; the uncounted child is shifted too.
    CGUILayoutHelper::UseBoundingRectangleOfChildren(pkBox);
    EXPECT_EQ("15,10 25x15", Describe(pkBox));
    EXPECT_EQ(Strings_t({"0,5 10x10", "15,0 10x10", "45,50 0x10"}), Geometry(pkBox));

    // Without a child that counts, the composite shrinks to nothing at its place.
    CGUICompositeObject* pkEmpty = Tree(30, 40, 100, 100, {});
    CGUILayoutHelper::UseBoundingRectangleOfChildren(pkEmpty);
    EXPECT_EQ("30,40 0x0", Describe(pkEmpty));
}

TEST_F(LayoutTest, RepositionStacksTheVisibleChildren)
{
    struct Case_t
    {
        const char* m_pcName;
        int m_iAlignment;
        bool m_bResize;
        bool m_bBothEnds;
        const char* m_pcComposite;
        Strings_t m_kChildren;
    };
    // Children 30 x 10, invisible 5 x 5, 30 x 20; border 2, gap 3; composite 100 x 100 at (50, 50).
    const std::vector<Case_t> kCases = {
        {"top, resized", 0, true, true, "50,50 100x37", {"0,2 30x10", "9,9 5x5", "0,15 30x20"}},
        {"top", 0, false, false, "50,50 100x100", {"0,2 30x10", "9,9 5x5", "0,15 30x20"}},
        {"left, resized, one border", 2, true, false, "50,50 65x100", {"2,0 30x10", "9,9 5x5", "35,0 30x20"}},
        {"bottom", 1, false, false, "50,50 100x100", {"0,88 30x10", "9,9 5x5", "0,65 30x20"}},
        {"bottom, resized", 1, true, true, "50,113 100x37", {"0,25 30x10", "9,9 5x5", "0,2 30x20"}},
        {"right, resized", 3, true, false, "85,50 65x100", {"35,0 30x10", "9,9 5x5", "2,0 30x20"}},
        {"other", 4, true, true, "50,50 100x100", {"0,0 30x10", "9,9 5x5", "0,0 30x20"}},
        {"negative", -1, true, true, "50,50 100x100", {"0,0 30x10", "9,9 5x5", "0,0 30x20"}},
    };
    // In "top, resized" the first child lies at border 2, the second at 2 + 10 + 3 = 15, and the
    // height is 15 + 20 + 2 = 37. Resizing at the bottom keeps the lower edge at 150, hence y 150
    // - 37 = 113. With one border, the right-hand stack starts flush with the edge: 65 - 30 = 35,
    // then 35 - 3 - 30 = 2. Alignments outside 0 to 3 change nothing.
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CGUICompositeObject* pkBox = Tree(50, 50, 100, 100, {{0, 0, 30, 10}, {9, 9, 5, 5}, {0, 0, 30, 20}});
        // An invisible child takes no room in the stack and keeps its own position, so 9,9 appears
        // in every case.
        pkBox->GetChild(1)->SetInvisible(true);
        CGUILayoutHelper::RepositionChildren(pkBox, 2, 3,
                                             CGUILayoutHelper::RepositionAlignment_t(rkCase.m_iAlignment),
                                             rkCase.m_bResize, rkCase.m_bBothEnds);
        EXPECT_EQ(rkCase.m_pcComposite, Describe(pkBox));
        EXPECT_EQ(rkCase.m_kChildren, Geometry(pkBox));
        delete pkBox;
    }
}

TEST_F(LayoutTest, ListFlowWrapsRowsAndColumnsBelowTheirReferenceChild)
{
    struct Case_t
    {
        const char* m_pcName;
        int m_iAlignment;
        bool m_bSameSize;
        std::vector<std::vector<float>> m_kSizes;
        Strings_t m_kExpected;
    };
    const std::vector<Case_t> kCases = {
        {"rows of equal children",
         0,
         false,
         {{40, 10}, {40, 10}, {40, 10}},
         {"0,0 40x10", "40,0 40x10", "0,10 40x10"}},
        {"later rows sit below the child one row back",
         0,
         false,
         {{40, 10}, {40, 30}, {40, 20}, {40, 5}},
         {"0,0 40x10", "40,0 40x30", "0,10 40x20", "40,30 40x5"}},
        {"same size uses the largest cell",
         0,
         true,
         {{40, 10}, {20, 30}, {40, 20}},
         {"0,0 40x30", "40,0 40x30", "0,30 40x30"}},
        {"columns", 1, false, {{10, 40}, {10, 40}, {10, 40}}, {"0,0 10x40", "0,40 10x40", "10,0 10x40"}},
        {"other alignments only resize", 2, true, {{40, 10}, {20, 30}}, {"7,7 40x30", "7,7 40x30"}},
    };
    // Two children of width 40 fit into 100, and a third would reach 120 and wraps. In the second
    // case the fourth child sits at y 30, under the child two places before it, not under the
    // tallest of its row. The common size takes the largest width and the largest height
    // separately, so 40x10 and 20x30 give 40x30.
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CGUICompositeObject* pkBox = Tree(0, 0, 100, 100, {});
        for (const std::vector<float>& rkSize : rkCase.m_kSizes)
        {
            // Starting at 7,7 makes an unmoved child distinguishable from one placed at the area's
            // corner.
            new CGUIObject(pkBox, 7, 7, rkSize[0], rkSize[1], ObjectHandle_t(0));
        }
        CGUILayoutHelper::AdjustListArrangement(pkBox, CGUIRect(0, 0, 100, 100), rkCase.m_bSameSize,
                                                CGUILayoutHelper::ListAlignment_t(rkCase.m_iAlignment));
        EXPECT_EQ(rkCase.m_kExpected, Geometry(pkBox));
        delete pkBox;
    }

    // Invisible children go to the area's corner and take no place.
    CGUICompositeObject* pkBox = Tree(0, 0, 100, 100, {{7, 7, 40, 10}, {7, 7, 40, 10}, {7, 7, 40, 10}});
    pkBox->GetChild(1)->SetInvisible(true);
    // The area starts at (5, 6), so the third child lands at 5 + 40 = 45, directly after the
    // first.
    CGUILayoutHelper::AdjustListArrangement(pkBox, CGUIRect(5, 6, 100, 100), false,
                                            CGUILayoutHelper::LIST_ROWS);
    EXPECT_EQ(Strings_t({"5,6 40x10", "5,6 40x10", "45,6 40x10"}), Geometry(pkBox));
}

TEST_F(LayoutTest, ResizeChildrenRoundsHalfUpAndLeavesChildrenWithLayoutersAlone)
{
    CGUICompositeObject* pkBox = Tree(0, 0, 100, 100, {{3, 1, 10, 5}, {3, 1, 10, 5}});
    pkBox->GetChild(1)->SetLayouter(new CSpyLayouter("lay"));
    // A nested composite shows that scaling goes down the tree: it is scaled itself, and so is its
    // child.
    CGUICompositeObject* pkInner = new CGUICompositeObject(pkBox, 2, 2, 20, 20, ObjectHandle_t(0));
    new CGUIObject(pkInner, 1, 3, 7, 9, ObjectHandle_t(0));

    CGUILayoutHelper::ResizeChildren(pkBox, 1.5f, 0.5f);
    // 4.5 + 0.5 -> 5, 0.5 + 0.5 -> 1, 15 and 2.5 + 0.5 -> 3.
    EXPECT_EQ(Strings_t({"5,1 15x3", "3,1 10x5", "3,1 30x10"}), Geometry(pkBox));
    // Rounded in the same way: 1.5 -> 2, 1.5 -> 2, 10.5 -> 11 and 4.5 -> 5.
    EXPECT_EQ(Strings_t({"2,2 11x5"}), Geometry(pkInner));
}

TEST_F(LayoutTest, SpreadsLineChildrenUpInOrderOfPosition)
{
    CGUICompositeObject* pkBox = Tree(0, 0, 100, 100, {{50, 1, 10, 10}, {0, 2, 10, 10}, {20, 3, 10, 10}});
    // Sorted by x the children stand at 0, 20 and 50. The first stays, and the others follow
    // without a gap at 10 and 20. Only x changes, and the child order in the composite remains.
    CGUILayoutHelper::SpreadHorizontally(pkBox, 0);
    EXPECT_EQ(Strings_t({"20,1 10x10", "0,2 10x10", "10,3 10x10"}), Geometry(pkBox));

    CGUICompositeObject* pkColumn = Tree(0, 0, 100, 100, {{0, 40, 10, 5}, {0, 10, 10, 20}, {0, 90, 10, 5}});
    // The topmost child keeps y 10; the next lies at 10 + 20 + 2 = 32 and the last at 32 + 5 + 2 =
    // 39.
    CGUILayoutHelper::SpreadVertically(pkColumn, 2);
    EXPECT_EQ(Strings_t({"0,32 10x5", "0,10 10x20", "0,39 10x5"}), Geometry(pkColumn));

    CGUICompositeObject* pkSingle = Tree(0, 0, 100, 100, {{50, 1, 10, 10}});
    // A single child has nothing to line up with and stays at 50; it is not pulled to the origin.
    CGUILayoutHelper::SpreadHorizontally(pkSingle, 5);
    EXPECT_EQ(Strings_t({"50,1 10x10"}), Geometry(pkSingle));
}

TEST_F(LayoutTest, ResizeAdaptFlipAndRotateReachOnlyWhatTheyShould)
{
    CGUICompositeObject* pkBox = Tree(0, 0, 100, 100, {{0, 0, 10, 20}, {0, 0, 30, 40}});
    CGUIObject kReference(m_pkRoot, 0, 0, 7, 9, ObjectHandle_t(0));
    Zt_TListDoubleLinked<CGUIObject*> kList;
    // The list holds the same objects as the box, so every change made through it is visible in
    // Geometry(pkBox).
    kList.AddAtEnd(pkBox->GetChild(0));
    kList.AddAtEnd(pkBox->GetChild(1));

    CGUILayoutHelper::AdaptWidth(kList, &kReference);
    EXPECT_EQ(Strings_t({"0,0 7x20", "0,0 7x40"}), Geometry(pkBox));
    CGUILayoutHelper::AdaptHeight(kList, &kReference);
    EXPECT_EQ(Strings_t({"0,0 7x9", "0,0 7x9"}), Geometry(pkBox));
    kReference.SetWidth(1);
    kReference.SetHeight(2);
    CGUILayoutHelper::ResizeObjects(kList, &kReference);
    EXPECT_EQ(Strings_t({"0,0 1x2", "0,0 1x2"}), Geometry(pkBox));
    // A null reference is accepted by both calls and leaves the objects unchanged.
    CGUILayoutHelper::ResizeObject(pkBox->GetChild(0), nullptr);
    CGUILayoutHelper::AlignObjects(kList, CGUILayoutHelper::LAYOUT_ALIGN_LEFT, nullptr);
    EXPECT_EQ(Strings_t({"0,0 1x2", "0,0 1x2"}), Geometry(pkBox));

    // Flip and rotate act on composites only.
    CGUILayoutHelper::FlipObject(pkBox->GetChild(0), CGUILayoutHelper::FLIP_HORIZONTAL);
    EXPECT_EQ("0,0 1x2", Describe(pkBox->GetChild(0)));
    // Each child is mirrored inside the box: 100 - 0 - 1 = 99.
    CGUILayoutHelper::FlipObject(pkBox, CGUILayoutHelper::FLIP_HORIZONTAL);
    EXPECT_EQ(Strings_t({"99,0 1x2", "99,0 1x2"}), Geometry(pkBox));
    // The other axis: 100 - 0 - 2 = 98. The x values from the first flip stay.
    CGUILayoutHelper::FlipObject(pkBox, CGUILayoutHelper::LayoutFlip_t(0));
    EXPECT_EQ(Strings_t({"99,98 1x2", "99,98 1x2"}), Geometry(pkBox));
    // Width and height swap. The new x is the old distance to the bottom, 100 - (98 + 2) = 0, and
    // the new y is the old x, 99.
    CGUILayoutHelper::RotateObject(pkBox, CGUILayoutHelper::ROTATE_90);
    EXPECT_EQ(Strings_t({"0,99 2x1", "0,99 2x1"}), Geometry(pkBox));
    // A value that is no known rotation has no effect.
    CGUILayoutHelper::RotateObject(pkBox, CGUILayoutHelper::LayoutRotate_t(5));
    EXPECT_EQ(Strings_t({"0,99 2x1", "0,99 2x1"}), Geometry(pkBox));
    // Flipping mirrored the box inside the root (800 x 600); rotating kept its place.
    EXPECT_EQ("700,500 100x100", Describe(pkBox));
}
