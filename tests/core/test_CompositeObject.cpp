/*
 * Tests CGUICompositeObject on small trees hung under m_pkRoot: child order, hit testing, drawing,
 * inherited state, lookup by ID, tab traversal, layout and screen places. Leaf and Box create spy
 * objects and remember their names, so that expectations can be written as short strings. The
 * spies and layouters write to the log behind Events(), which tests clear just before the step
 * they examine. Relative positions change at once, but screen rectangles follow only with the next
 * pass, so tests call Redraw or UpdateInvalidation before they read them.
 */
#include "support/ObjectTestSupport.h"

#include "support/StreamTestSupport.h"

#include "zt/CGUIException.h"

#include <cmath>
#include <map>

using namespace objtest;

namespace
{
// Adds named objects and a textual view of the child lists to the shared object tree fixture.
class CompositeTest : public ObjectTreeTest
{
protected:
    // With a null parent the leaf belongs to no tree, and the test has to add it somewhere or
    // delete it.
    CSpyObject* Leaf(CGUICompositeObject* pkParent, const std::string& kName, float fX = 0, float fY = 0,
                     float fWidth = 10, float fHeight = 10, int iID = 0)
    {
        CSpyObject* pkLeaf = new CSpyObject(pkParent, fX, fY, fWidth, fHeight, iID, kName);
        // Assigning overwrites, so if a deleted object's address is used again, the new object's
        // name replaces the old one.
        m_kNames[pkLeaf] = kName;
        return pkLeaf;
    }
    CSpyComposite* Box(CGUICompositeObject* pkParent, const std::string& kName, float fX = 0, float fY = 0,
                       float fWidth = 100, float fHeight = 100, int iID = 0)
    {
        CSpyComposite* pkBox = new CSpyComposite(pkParent, fX, fY, fWidth, fHeight, iID, kName);
        m_kNames[pkBox] = kName;
        return pkBox;
    }
    std::string Name(const CGUIObject* pkObject) const
    {
        // Objects not made by Leaf or Box, such as the root, come out as "?", and a null pointer
        // as "null", so a bad entry shows in the compared string without a crash.
        auto kIt = m_kNames.find(pkObject);
        return kIt != m_kNames.end() ? kIt->second : (pkObject == nullptr ? "null" : "?");
    }

    // Both lists, as "logical | draw"; fails when they hold different children or a
    // child does not name the composite as its parent.
    std::string Lists(const CGUICompositeObject* pkComposite) const
    {
        std::string kLogical;
        std::string kDraw;
        const unsigned int uiCount = pkComposite->GetNumberOfChildren();
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            const CGUIObject* pkChild = pkComposite->GetChild(i);
            const CGUIObject* pkDrawn = pkComposite->GetChildInDrawOrder(i);
            EXPECT_NE(nullptr, pkDrawn);
            EXPECT_EQ(pkComposite, pkChild->GetParent());
            // 0xFFFFFFFF is the index reported for an object that is not a child. Each drawn
            // object must therefore also be in the logical list.
            EXPECT_NE(0xFFFFFFFFu, pkComposite->GetIndexOfChild(pkDrawn));
            kLogical += Name(pkChild);
            kDraw += Name(pkDrawn);
        }
        // One past the end must give null in both lists; this catches a list that is longer than
        // the reported count.
        EXPECT_EQ(nullptr, pkComposite->GetChildInDrawOrder(uiCount));
        EXPECT_EQ(nullptr, pkComposite->GetChild(uiCount));
        return kLogical + " | " + kDraw;
    }

    std::map<const CGUIObject*, std::string> m_kNames;
};
} // namespace

// Runs a chain of operations on one composite and checks its logical and draw order after each.
TEST_F(CompositeTest, BothChildListsStayConsistentThroughEveryOperation)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    CSpyComposite* pkOther = Box(m_pkRoot, "Y");
    CSpyObject* pkA = Leaf(pkBox, "a");
    CSpyObject* pkB = Leaf(pkBox, "b");
    CSpyObject* pkC = Leaf(pkBox, "c");
    CSpyObject* pkD = Leaf(pkOther, "d");
    // e and f start without a parent. They serve as strangers first and are offered to
    // InsertChildAt later.
    CSpyObject* pkE = Leaf(nullptr, "e");
    CSpyObject* pkF = Leaf(nullptr, "f");

    // One operation with its expected result and the lists it must leave. Steps share their state,
    // so a new or reordered step changes the expectations of those after it.
    struct Step_t
    {
        const char* m_pcName;
        std::function<bool()> m_kOperation;
        // Operations without a result of their own return true from the lambda, so for them the
        // lists carry the check.
        bool m_bResult;
        const char* m_pcLists;
    };
    // The last letter of the draw order is the topmost child. Bringing a to the front turns the
    // draw order abcd into bcda and leaves the logical order alone; raising b in dbca swaps it
    // with c and gives dcba. Insertion places the child at the index in both lists, as "eacd |
    // eacd" shows.
    const std::vector<Step_t> kSteps = {
        {"add again", [&] { return pkBox->AddObject(pkA); }, false, "abc | abc"},
        {"add from another composite", [&] { return pkBox->AddObject(pkD); }, true, "abcd | abcd"},
        {"bring to front", [&] { return pkBox->BringToFront(pkA); }, true, "abcd | bcda"},
        {"bring the topmost to front", [&] { return pkBox->BringToFront(pkA); }, false, "abcd | bcda"},
        {"send to back", [&] { return pkBox->SendToBack(pkD); }, true, "abcd | dbca"},
        {"send the first to back", [&] { return pkBox->SendToBack(pkD); }, false, "abcd | dbca"},
        {"raise", [&] { return pkBox->RaiseOneLevel(pkB); }, true, "abcd | dcba"},
        {"raise the last", [&] { return pkBox->RaiseOneLevel(pkA); }, false, "abcd | dcba"},
        {"lower", [&] { return pkBox->LowerOneLevel(pkB); }, true, "abcd | dbca"},
        {"lower the first", [&] { return pkBox->LowerOneLevel(pkD); }, false, "abcd | dbca"},
        {"raise a stranger", [&] { return pkBox->RaiseOneLevel(pkE); }, false, "abcd | dbca"},
        {"draw on top of the composite",
         [&]
         {
             // With the composite itself as reference, the child goes directly above it and so
             // below its siblings: dbca becomes adbc.
             pkBox->DrawOnTopOf(pkA, pkBox);
             return true;
         },
         true, "abcd | adbc"},
        {"draw on top of a sibling",
         [&]
         {
             // The child lands right after the sibling: adbc becomes dbac.
             pkBox->DrawOnTopOf(pkA, pkB);
             return true;
         },
         true, "abcd | dbac"},
        {"draw on top of a stranger",
         [&]
         {
             // e is not a child here, so there is no place to refer to and the order stays.
             pkBox->DrawOnTopOf(pkA, pkE);
             return true;
         },
         true, "abcd | dbac"},
        {"draw on top",
         [&]
         {
             // Moves d to the end of the draw order: dbac becomes bacd.
             pkBox->DrawOnTop(pkD);
             return true;
         },
         true, "abcd | bacd"},
        {"remove",
         [&]
         {
             // Removal detaches b without deleting it, which lets a later step insert it again.
             pkBox->RemoveObject(pkB);
             return pkB->GetParent() == nullptr;
         },
         true, "acd | acd"},
        {"insert at the front", [&] { return pkBox->InsertChildAt(0, pkE); }, true, "eacd | eacd"},
        {"insert at the count", [&] { return pkBox->InsertChildAt(4, pkB); }, true, "eacdb | eacdb"},
        {"insert beyond the count", [&] { return pkBox->InsertChildAt(6, pkF); }, false, "eacdb | eacdb"},
        {"move a child with insert", [&] { return pkBox->InsertChildAt(1, pkB); }, true, "ebacd | ebacd"},
        {"insert null", [&] { return pkBox->InsertChildAt(0, nullptr); }, false, "ebacd | ebacd"},
    };
    for (const Step_t& rkStep : kSteps)
    {
        SCOPED_TRACE(rkStep.m_pcName);
        // The operation runs in this line, so the lists have to be read after it.
        EXPECT_EQ(rkStep.m_bResult, rkStep.m_kOperation());
        EXPECT_EQ(rkStep.m_pcLists, Lists(pkBox));
    }
    // Adding d to the first composite took it out of this one.
    EXPECT_EQ(0u, pkOther->GetNumberOfChildren());
    EXPECT_EQ(0xFFFFFFFFu, pkBox->GetIndexOfChild(pkF));
    // The final order is ebacd, so a has index 2 and c index 3.
    EXPECT_EQ(2u, pkBox->GetIndexOfChild(pkA));
    EXPECT_EQ(pkC, pkBox->GetChild(3));
    // Its only insertion was refused, so no composite took it over and the test still owns it.
    delete pkF;
}

TEST_F(CompositeTest, ReorderingInvalidatesOnlyForFrontAndBack)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    Leaf(pkBox, "a", 0, 0, 10, 10);
    CSpyObject* pkB = Leaf(pkBox, "b", 20, 0, 10, 10);
    // Lets the children get their screen rectangles, from which the invalidated area is reported
    // later.
    Redraw();

    m_pkGfx->ResetInvalidation();
    // b is already topmost, so this raise changes nothing; the next line moves b below a, and
    // DrawOnTopOf then keeps it at the bottom. No area may be reported for these.
    pkBox->RaiseOneLevel(pkB);
    pkBox->LowerOneLevel(pkB);
    pkBox->DrawOnTopOf(pkB, pkBox);
    EXPECT_TRUE(InvalidatedRects().empty());
    // b is below a by now, so this is a real move. The area is b's own rectangle, 20 to 30 across
    // and 0 to 10 down, not the whole composite.
    pkBox->BringToFront(pkB);
    EXPECT_EQ(std::vector<std::string>({"(20, 0, 30, 10)"}), InvalidatedRects());
}

// A composite must not become its own descendant, or walks up or down the tree would not end.
TEST_F(CompositeTest, AncestorsAreRefusedAsChildrenLikeTheOwnParent)
{
    CSpyComposite* pkTop = Box(m_pkRoot, "T");
    CSpyComposite* pkMiddle = Box(pkTop, "M");
    CSpyComposite* pkBottom = Box(pkMiddle, "B");
    // Attached to the composite that refuses, so that a layout run during the refusal shows in the
    // log.
    pkBottom->SetLayouter(new CSpyLayouter("lay"));

    struct Case_t
    {
        const char* m_pcName;
        CGUIObject* m_pkChild;
    };
    const Case_t kCases[] = {
        {"itself", pkBottom}, {"its parent", pkMiddle}, {"its grandparent", pkTop}, {"the root", m_pkRoot}};
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // Cleared for each case, since each refusal may log a layout of its own.
        Events().clear();
        EXPECT_FALSE(pkBottom->AddObject(rkCase.m_pkChild));
        // The refusal still lays the composite out, except for itself.
        EXPECT_EQ(rkCase.m_pkChild == pkBottom ? std::vector<std::string>()
                                               : std::vector<std::string>({"lay DoLayout 4"}),
                  Events());
        EXPECT_EQ(0u, pkBottom->GetNumberOfChildren());
    }
    // SetParent refuses any descendant as the new parent.
    pkTop->SetParent(pkBottom);
    EXPECT_EQ(m_pkRoot, pkTop->GetParent());
    pkTop->SetParent(pkTop);
    EXPECT_EQ(m_pkRoot, pkTop->GetParent());
    EXPECT_TRUE(pkTop->IsAncestorOf(pkBottom));
    EXPECT_FALSE(pkBottom->IsAncestorOf(pkTop));
    EXPECT_TRUE(pkBottom->IsDescendantOf(pkTop));
    EXPECT_FALSE(pkBottom->IsDescendantOf(Leaf(pkTop, "leaf")));
}

// The point (50, 50) is (40, 40) inside the box and lies in both leaves: a covers 0 to 50 and b
// covers 25 to 75.
TEST_F(CompositeTest, HitTestReturnsTheChildDrawnLastAndClickThroughCompositesOnlyTheirChildren)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X", 10, 10, 100, 100);
    CSpyObject* pkA = Leaf(pkBox, "a", 0, 0, 50, 50);
    CSpyObject* pkB = Leaf(pkBox, "b", 25, 25, 50, 50);
    Redraw();

    EXPECT_EQ(pkB, m_pkRoot->FindObject(50, 50));
    // Hit testing goes by draw order, so this alone changes the answer from b to a.
    pkBox->BringToFront(pkA);
    EXPECT_EQ(pkA, m_pkRoot->FindObject(50, 50));
    // a keeps its place in front, but an invisible child is passed over and b answers again.
    pkA->SetInvisible(true);
    EXPECT_EQ(pkB, m_pkRoot->FindObject(50, 50));
    // (100, 100) is (90, 90) inside the box, beyond both leaves, so the box itself answers.
    EXPECT_EQ(pkBox, m_pkRoot->FindObject(100, 100));
    // The box stops answering for itself and the root behind it is hit, while its children can
    // still be found.
    pkBox->SetClickThrough(true);
    EXPECT_EQ(m_pkRoot, m_pkRoot->FindObject(100, 100));
    EXPECT_EQ(pkB, m_pkRoot->FindObject(50, 50));
    // Outside the composite its children are not asked.
    EXPECT_EQ(nullptr, pkBox->FindObject(5, 5));
}

TEST_F(CompositeTest, ChildrenAreDrawnInDrawOrderBelowThePostDraw)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    Leaf(pkBox, "a");
    CSpyObject* pkB = Leaf(pkBox, "b");
    Leaf(pkBox, "c");
    // Makes the draw order b, a, c while the logical order stays a, b, c, so a draw in logical
    // order would fail.
    pkBox->SendToBack(pkB);
    Events().clear();
    Redraw();
    EXPECT_EQ(
        std::vector<std::string>({"X draw 255", "b draw 255", "a draw 255", "c draw 255", "X postdraw"}),
        Events());
}

// Children may be destroyed while the composite is walking its list, both while drawing and while
// removing them all.
TEST_F(CompositeTest, ObjectsDyingDuringAWalkEndItCleanly)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    CSpyObject* pkA = Leaf(pkBox, "a");
    CSpyObject* pkB = Leaf(pkBox, "b");
    Leaf(pkBox, "c");
    // a deletes the sibling drawn after it.
    pkA->m_kHooks.m_kOnDraw = [pkB] { delete pkB; };
    Events().clear();
    Redraw();
    EXPECT_EQ(std::vector<std::string>({"X draw 255", "a draw 255", "c draw 255", "X postdraw"}), Events());
    EXPECT_EQ("ac | ac", Lists(pkBox));

    // A child whose destruction takes its siblings along.
    class CTakingAlong : public CSpyObject
    {
    public:
        using CSpyObject::CSpyObject;
        // This body runs while the object is still in its parent's list. The base destructor does
        // the detaching afterwards.
        ~CTakingAlong() override
        {
            // Ends because deleting a child also takes it out of the list, which brings the count
            // down towards one.
            while (m_pkParent != nullptr && m_pkParent->GetNumberOfChildren() > 1)
            {
                CGUIObject* pkLast = m_pkParent->GetChild(m_pkParent->GetNumberOfChildren() - 1);
                // Without this stop the object would delete itself a second time from within its
                // own destructor.
                if (pkLast == this)
                {
                    break;
                }
                delete pkLast;
            }
        }
    };
    // b is gone, so the hook must not run again; it would delete b twice.
    pkA->m_kHooks.m_kOnDraw = nullptr;
    new CTakingAlong(pkBox, 0, 0, 5, 5, 0, "t");
    Leaf(pkBox, "d");
    // Puts u before the others, so the list is u, a, c, t, d. If u is destroyed first, it takes d,
    // t, c and a with it before it goes itself.
    pkBox->InsertChildAt(0, new CTakingAlong(nullptr, 0, 0, 5, 5, 0, "u"));
    pkBox->RemoveAllChildren();
    EXPECT_EQ(0u, pkBox->GetNumberOfChildren());
    EXPECT_EQ(nullptr, pkBox->GetChildInDrawOrder(0));
}

// The setters take two values: the first for the composite, the second for everything below it,
// through nested composites as well.
TEST_F(CompositeTest, SubtreeStateGivesTheChildrenTheSecondValue)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    CSpyComposite* pkInner = Box(pkBox, "Y");
    CSpyObject* pkLeaf = Leaf(pkInner, "a");
    CSpyObject* pkDirect = Leaf(pkBox, "b");
    pkBox->SetDisabled(true, true);
    ASSERT_TRUE(pkLeaf->IsDisabled() && pkInner->IsDisabled() && pkDirect->IsDisabled());

    // The subtree was disabled before, so this has to clear the children actively and not merely
    // leave them alone.
    pkBox->SetDisabled(true, false);
    EXPECT_TRUE(pkBox->IsDisabled());
    EXPECT_FALSE(pkInner->IsDisabled());
    EXPECT_FALSE(pkLeaf->IsDisabled());
    EXPECT_FALSE(pkDirect->IsDisabled());

    // The two values differ here and below, so a mix-up of own and subtree value would show.
    pkBox->SetFocussable(false, true);
    EXPECT_FALSE(pkBox->GetFocussableFlag());
    EXPECT_TRUE(pkInner->GetFocussableFlag());
    pkBox->SetGrayedOut(false, true);
    EXPECT_TRUE(pkLeaf->IsGrayedOut());
    EXPECT_FALSE(pkBox->IsGrayedOut());
    pkBox->SetInvisible(false, true);
    EXPECT_TRUE(pkLeaf->IsInvisible());
    EXPECT_FALSE(pkBox->IsInvisible());
    pkBox->SetClickThrough(true, false);
    EXPECT_TRUE(pkBox->IsClickThrough());
    EXPECT_FALSE(pkLeaf->IsClickThrough());
    // The reverse of the call above: the composite is cleared while the children, including those
    // of the inner composite, are set.
    pkBox->SetClickThrough(false, true);
    EXPECT_TRUE(pkInner->IsClickThrough() && pkLeaf->IsClickThrough() && pkDirect->IsClickThrough());
    EXPECT_FALSE(pkBox->IsClickThrough());
}

namespace
{
// A control that shows and hides its first child itself, as a tab container its pages.
class CKeepingFirst : public CGUICompositeObject
{
public:
    using CGUICompositeObject::CGUICompositeObject;
    // Compares by address with the child at index 0. Without children GetChild(0) gives null, so
    // nothing matches.
    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override { return &rkChild == GetChild(0); }
};
} // namespace

// A subtree-wide visibility change must skip a part that its control manages, but still reach what
// that part contains. Leaf and composite parts are both tried, initially hidden and initially
// shown.
TEST_F(CompositeTest, SubtreeVisibilityLeavesThePartsAControlKeepsAsTheyAre)
{
    for (const bool bPartComposite : {true, false})
    {
        for (const bool bPartHidden : {true, false})
        {
            CKeepingFirst* pkControl = new CKeepingFirst(m_pkRoot, 0, 0, 100, 100, ObjectHandle_t(0));
            // The cast gives the conditional a common type, since the two helpers return different
            // pointer types.
            CGUIObject* pkPart =
                bPartComposite ? static_cast<CGUIObject*>(Box(pkControl, "part")) : Leaf(pkControl, "part");
            CSpyObject* pkInPart =
                bPartComposite ? Leaf(static_cast<CGUICompositeObject*>(pkPart), "in") : nullptr;
            CSpyObject* pkOther = Leaf(pkControl, "other");
            // The part's own state, which must come through both passes of the loop below
            // unchanged.
            pkPart->SetInvisible(bPartHidden);
            const std::string kCase = std::string(bPartComposite ? "composite" : "leaf") +
                                      (bPartHidden ? " part hidden" : " part shown");
            for (const bool bHide : {true, false})
            {
                // The root itself stays visible; only the objects below it get the value, first
                // hidden and then shown again.
                m_pkRoot->SetInvisible(false, bHide);
                // The control is an ordinary child of the root and follows, unlike its own first
                // child.
                EXPECT_EQ(bHide, pkControl->IsInvisible()) << kCase;
                EXPECT_EQ(bPartHidden, pkPart->IsInvisible()) << kCase;
                EXPECT_EQ(bHide, pkOther->IsInvisible()) << kCase;
                // What the part holds is the designer's and gets the value.
                EXPECT_TRUE(pkInPart == nullptr || pkInPart->IsInvisible() == bHide) << kCase;
            }
            // Takes the control out of the root before the next combination builds its own.
            delete pkControl;
        }
    }
}

// Two leaves share the ID 5, one nested in Y and one directly in X behind it, so the result tells
// the search order.
TEST_F(CompositeTest, LookupByIDSearchesDepthFirstAndCanSkipInvisibleSubtrees)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X", 0, 0, 100, 100, 1);
    CSpyComposite* pkInner = Box(pkBox, "Y", 0, 0, 100, 100, 2);
    CSpyObject* pkDeep = Leaf(pkInner, "deep", 0, 0, 10, 10, 5);
    CSpyObject* pkLater = Leaf(pkBox, "later", 0, 0, 10, 10, 5);

    EXPECT_EQ(pkDeep, m_pkRoot->GetObjectByID(ObjectHandle_t(5), true));
    EXPECT_EQ(nullptr, m_pkRoot->GetObjectByID(ObjectHandle_t(0), false));
    // The search includes the object it starts from.
    EXPECT_EQ(pkBox, pkBox->GetObjectByID(ObjectHandle_t(1), true));
    // Hides Y together with the leaf in it. A search with true as second argument now skips that
    // branch and gets to the later leaf; with false it still finds the nested one.
    pkInner->SetInvisible(true);
    EXPECT_EQ(pkLater, m_pkRoot->GetObjectByID(ObjectHandle_t(5), true));
    EXPECT_EQ(pkDeep, m_pkRoot->GetObjectByID(ObjectHandle_t(5), false));
    // Through the base class a composite still searches its subtree.
    EXPECT_EQ(pkDeep, static_cast<CGUIObject*>(pkBox)->GetObjectByID(ObjectHandle_t(5), false));
    // A leaf has no subtree to search, so it can only find itself, and its ID is 5.
    EXPECT_EQ(nullptr, pkLater->GetObjectByID(ObjectHandle_t(2), false));

    // Has to exist before the lookups, because it collects the lines logged from here on.
    streamtest::CLogCapture kLog;
    EXPECT_EQ(pkInner, pkBox->GetAndCheckObjectByID(ObjectHandle_t(2), Zt_String("inner")));
    EXPECT_THROW(pkBox->GetAndCheckObjectByID(ObjectHandle_t(77), Zt_String("missing")), CGUIException);
    // One line for two calls: the successful lookup logs nothing. ASSERT guards the access to the
    // first line below.
    ASSERT_EQ(1u, kLog.m_kLines.size());
    EXPECT_EQ(
        "ERROR: CGUICompositeObject::GetAndCheckObjectByID: The pointer of the object with ID 77 (missing) "
        "is NULL.\n",
        kLog.m_kLines[0]);
}

TEST_F(CompositeTest, TabTraversalFollowsWrappingCompositesAndFocusBoundaries)
{
    // root: a, G1 (wrap: b, c), G2 (boundary: d, G3 (e)), f
    CSpyObject* pkA = Leaf(m_pkRoot, "a");
    CSpyComposite* pkG1 = Box(m_pkRoot, "G1");
    // Movement past the last child of this composite goes back to its first child instead of
    // leaving it.
    pkG1->SetWrapFocus(true);
    CSpyObject* pkB = Leaf(pkG1, "b");
    CSpyObject* pkC = Leaf(pkG1, "c");
    CSpyComposite* pkG2 = Box(m_pkRoot, "G2");
    // Movement inside this composite must not go beyond it, although it does not wrap around
    // either.
    pkG2->SetBoundary(true);
    CSpyObject* pkD = Leaf(pkG2, "d");
    CSpyComposite* pkG3 = Box(pkG2, "G3");
    CSpyObject* pkE = Leaf(pkG3, "e");
    CSpyObject* pkF = Leaf(m_pkRoot, "f");

    // One focus movement: where it starts, its direction and where it must end.
    struct Case_t
    {
        const char* m_pcName;
        CGUIObject* m_pkStart;
        bool m_bForward;
        // Decides whether G3 is a stop of its own. From e, forward movement ends on G3 when it is
        // focussable and stays on e when it is not.
        bool m_bG3Focussable;
        CGUIObject* m_pkExpected;
    };
    // Backwards from f the search enters G2 by its last child G3 and there takes the last leaf, e.
    // The focussable G3 comes after its child when e is left, yet passes the focus down to e when
    // it holds it itself.
    const Case_t kCases[] = {
        {"into a wrapping composite", pkA, true, false, pkB},
        {"inside it", pkB, true, false, pkC},
        {"it wraps around", pkC, true, false, pkB},
        {"backwards it wraps too", pkB, false, false, pkC},
        {"into a nested composite", pkD, true, false, pkE},
        {"a focussable composite follows its children", pkE, true, true, pkG3},
        {"a focussed composite passes the focus into its children", pkG3, true, true, pkE},
        {"the boundary ends the movement", pkE, true, false, pkE},
        {"the root wraps to the first leaf", pkF, true, false, pkA},
        {"backwards the root wraps to the last leaf", pkA, false, false, pkF},
        {"backwards into the last child's last leaf", pkF, false, false, pkE},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // Set before the focus is requested, because G3 is itself the starting point of one case.
        pkG3->SetFocussable(rkCase.m_bG3Focussable);
        // The movement is measured from the focussed object, so a refused request would make the
        // rest of the case meaningless.
        ASSERT_TRUE(rkCase.m_pkStart->RequestFocus());
        if (rkCase.m_bForward)
        {
            rkCase.m_pkStart->FocusNext(nullptr, false);
        }
        else
        {
            rkCase.m_pkStart->FocusPrevious(nullptr, false);
        }
        // Compares names, so a failure shows letters and not addresses.
        EXPECT_EQ(Name(rkCase.m_pkExpected), Name(EventHandler().GetFocussedObject()));
    }

    // Without any focus, Tab asks the root to focus anything.
    EventHandler().FocusLost();
    // Called on d, yet the result is a, the first leaf under the root: without a focus, d's
    // position and the boundary around it do not count.
    pkD->FocusNext(nullptr, false);
    EXPECT_EQ(pkA, EventHandler().GetFocussedObject());
    (void)pkC;
}

// The other objects are disabled or hidden, so the search comes back to where it started. It must
// stop there, report false and leave the focus alone.
TEST_F(CompositeTest, TabEndsWhenNothingElseTakesTheFocus)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    CSpyObject* pkOnly = Leaf(pkBox, "only");
    Leaf(pkBox, "disabled")->SetDisabled(true);
    Leaf(m_pkRoot, "hidden")->SetInvisible(true);
    ASSERT_TRUE(pkOnly->RequestFocus());

    EXPECT_FALSE(pkOnly->FocusNext(nullptr, false));
    EXPECT_EQ(pkOnly, EventHandler().GetFocussedObject());
    EXPECT_FALSE(pkOnly->FocusPrevious(nullptr, false));
    EXPECT_EQ(pkOnly, EventHandler().GetFocussedObject());
}

TEST_F(CompositeTest, SizeChangesLayOutTheCompositeAndItsChildren)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    CSpyObject* pkChild = Leaf(pkBox, "a");
    pkBox->SetLayouter(new CSpyLayouter("own"));
    pkChild->SetLayouter(new CSpyLayouter("child"));
    Events().clear();

    // Box already made it 100 wide, so an unchanged size must not cause any layout.
    pkBox->SetWidth(100);
    EXPECT_TRUE(Events().empty());
    pkBox->SetWidth(120);
    pkBox->SetHeight(80);
    // Per change the composite's own layouter is initialised and run before the child's. The
    // number at the end tells the changes apart: 0 for the width, 1 for the height.
    EXPECT_EQ(std::vector<std::string>({"own InitLayouter 0", "own DoLayout 0", "child DoLayout 0",
                                        "own InitLayouter 1", "own DoLayout 1", "child DoLayout 1"}),
              Events());

    // A layouter that follows the parent's size is left to the parent.
    pkBox->SetLayouter(new CSpyLayouter("dependent", nullptr, true));
    Events().clear();
    pkBox->RefreshLayout(CGUILayouter::XPOS);
    EXPECT_EQ(std::vector<std::string>({"child DoLayout 2"}), Events());
}

TEST_F(CompositeTest, FlippingAndRotatingMirrorTheSubtree)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X", 100, 50, 400, 300);
    CSpyObject* pkChild = Leaf(pkBox, "a", 10, 20, 100, 50);

    pkBox->Flip(true);
    // The place is mirrored within the parent: 800 - (100 + 400) = 300 for the box in the root,
    // and 400 - (10 + 100) = 290 for the child in the box.
    EXPECT_EQ(300.0f, pkBox->GetRelXPos());
    EXPECT_EQ(290.0f, pkChild->GetRelXPos());
    pkBox->Flip(true);
    EXPECT_EQ(10.0f, pkChild->GetRelXPos());
    pkBox->Flip(false);
    // The same vertically: 600 - (50 + 300) = 250 for the box and 300 - (20 + 50) = 230 for the
    // child.
    EXPECT_EQ(250.0f, pkBox->GetRelYPos());
    EXPECT_EQ(230.0f, pkChild->GetRelYPos());
    // A second flip along the same axis restores the place, so the rotation below starts from the
    // original layout.
    pkBox->Flip(false);

    // 400 x 300 becomes 300 x 400; the child lands at 300 - (20 + 50) = 230, y 10.
    pkBox->Rotate(90, true);
    // With true the box keeps its corner at (100, 50) and swaps its sides, so it ends at 100 + 300
    // = 400 and 50 + 400 = 450.
    EXPECT_EQ("(100, 50, 400, 450)",
              Rect(CGUIRect(pkBox->GetRelXPos(), pkBox->GetRelYPos(), pkBox->GetRelXPos() + pkBox->GetWidth(),
                            pkBox->GetRelYPos() + pkBox->GetHeight())));
    EXPECT_EQ(230.0f, pkChild->GetRelXPos());
    EXPECT_EQ(10.0f, pkChild->GetRelYPos());
    EXPECT_EQ(50.0f, pkChild->GetWidth());
    EXPECT_EQ(100.0f, pkChild->GetHeight());

    // Back by 270, now moving the composite inside the root (800 x 600).
    pkBox->Rotate(270, false);
    // The new x is the former y, 50. The new y is measured from the root's height using the former
    // x and width. The child returns to (10, 20) by the same rule inside the box.
    EXPECT_EQ(50.0f, pkBox->GetRelXPos());
    EXPECT_EQ(600.0f - (100.0f + 300.0f), pkBox->GetRelYPos());
    EXPECT_EQ(10.0f, pkChild->GetRelXPos());
    EXPECT_EQ(20.0f, pkChild->GetRelYPos());
    // 45 degrees is not a quarter turn, so the child stays where it is.
    pkBox->Rotate(45, false);
    EXPECT_EQ(10.0f, pkChild->GetRelXPos());
}

// Covers both orders: late has its layouter before it joins, early gets one after it has joined.
TEST_F(CompositeTest, ChildrenThatJoinOrLeaveLaterAreLaidOutWithTheRest)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "X");
    CSpyObject* pkEarly = Leaf(pkBox, "early");
    CSpyObject* pkLate = Leaf(nullptr, "late");
    pkLate->SetLayouter(new CSpyLayouter("late"));
    pkBox->AddObject(pkLate);
    pkEarly->SetLayouter(new CSpyLayouter("early"));
    Events().clear();
    // The box has no layouter of its own, so the log holds just the children, in child order.
    pkBox->SetWidth(50);
    EXPECT_EQ(std::vector<std::string>({"early DoLayout 0", "late DoLayout 0"}), Events());

    // One child leaves with its layouter and the other stays but loses its layouter. The next size
    // change must reach neither.
    pkBox->RemoveObject(pkLate);
    pkEarly->SetLayouter(nullptr);
    Events().clear();
    pkBox->SetWidth(60);
    EXPECT_TRUE(Events().empty());
    // Removal left it without a parent, so the test deletes it.
    delete pkLate;
}

TEST_F(CompositeTest, ARedrawPassGivesUnchangedChildrenTheirParentsNewPlace)
{
    // Every third row is a composite holding a leaf, so the new place passes down two levels.
    CSpyComposite* pkWindow = Box(m_pkRoot, "window", 0, 100, 50, 100);
    CSpyComposite* pkList = Box(pkWindow, "list", 0, 0, 50, 600);
    std::vector<CGUIObject*> kRows;
    std::vector<CGUIObject*> kInner;
    for (int i = 0; i < 60; ++i)
    {
        // Rows 0, 3, 6 and so on up to 57 are composites, which makes 20 inner leaves for 60 rows.
        if (i % 3 == 0)
        {
            CSpyComposite* pkRow = Box(pkList, "row", 0, 10.0f * i, 50, 10);
            kInner.push_back(Leaf(pkRow, "inner", 2, 3, 4, 5));
            kRows.push_back(pkRow);
        }
        else
        {
            kRows.push_back(Leaf(pkList, "row", 0, 10.0f * i, 50, 10));
        }
    }
    Redraw();
    // Moves the window, the list and one row before a single pass. The other rows have not changed
    // themselves and must still get their new place from above.
    pkWindow->SetRelXPos(5);
    pkList->SetRelYPos(-37);
    kRows[7]->SetRelXPos(20);
    Redraw();
    for (int i = 0; i < 60; ++i)
    {
        // Row 7 has its own offset of 20 on top of the window's 5.
        const float fX = i == 7 ? 25.0f : 5.0f;
        const float fY = 100.0f - 37.0f + 10.0f * i;
        EXPECT_EQ(Rect(CGUIRect(fX, fY, fX + 50, fY + 10)), Rect(kRows[i]->GetCurrentScreenRect())) << i;
        // The list's top, 100 - 37 = 63, is the same for every row, including those far below the
        // window's lower edge.
        EXPECT_EQ(63.0f, kRows[i]->GetParentAbsYPos()) << i;
    }
    for (size_t i = 0; i < kInner.size(); ++i)
    {
        // Inner leaf i sits in row 3 * i, hence 30 per step, and 3 below the top of its row.
        // Across it lies at 5 + 2 = 7 and is 4 wide.
        const float fY = 100.0f - 37.0f + 30.0f * i + 3.0f;
        EXPECT_EQ(Rect(CGUIRect(7, fY, 11, fY + 5)), Rect(kInner[i]->GetCurrentScreenRect())) << i;
    }
    // Hit testing sees the new places as well.
    EXPECT_EQ(kInner[2], m_pkRoot->FindObject(8, 100 - 37 + 60 + 4));
}

// Changing the parent does not touch the screen rectangle at once, so the area where the child was
// last drawn is still known until the next pass.
TEST_F(CompositeTest, AMovedChildKeepsItsFormerPlaceUntilTheNextPass)
{
    CSpyComposite* pkFrom = Box(m_pkRoot, "from", 100, 0);
    CSpyComposite* pkTo = Box(m_pkRoot, "to", 300, 50);
    std::vector<CSpyObject*> kFiller;
    for (int i = 0; i < 40; ++i)
    {
        // Fills the target list, so the moved leaf joins behind 40 children that are already
        // placed.
        kFiller.push_back(Leaf(pkTo, "filler", 0, 2.0f * i, 5, 2));
    }
    CSpyObject* pkLeaf = Leaf(pkFrom, "leaf", 1, 2, 3, 4);
    Redraw();
    pkTo->SetRelXPos(310);
    Redraw();
    pkTo->AddObject(pkLeaf);
    // Still the place under the former parent: 100 + 1 across and 0 + 2 down.
    EXPECT_EQ("(101, 2, 104, 6)", Rect(pkLeaf->GetCurrentScreenRect()));
    Redraw();
    // After the pass it lies under the new parent: 310 + 1 across and 50 + 2 down.
    EXPECT_EQ("(311, 52, 314, 56)", Rect(pkLeaf->GetCurrentScreenRect()));
    // The last filler starts 2 * 39 = 78 below the parent's top at 50, so at 128; the newcomer did
    // not disturb it.
    EXPECT_EQ("(310, 128, 315, 130)", Rect(kFiller[39]->GetCurrentScreenRect()));
}

// Taking a child out leaves nothing of it for the next pass to visit, whatever changed in it, so
// that the caller may delete it at once; its siblings' changes are still taken in.
TEST_F(CompositeTest, AChildTakenOutCanBeDeletedBeforeTheNextPass)
{
    // What is taken out, and whether something in it was changed since the last pass.
    struct Case_t
    {
        const char* m_pcName;
        bool m_bComposite;
        // Moves the leaf, or the composite's own child, after the first pass.
        bool m_bMove;
    };
    const Case_t akCases[] = {
        {"unchanged leaf", false, false},
        {"moved leaf", false, true},
        {"unchanged composite", true, false},
        {"composite whose child moved", true, true},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CSpyComposite* pkParent = Box(m_pkRoot, "parent", 100, 0);
        CSpyObject* pkSibling = Leaf(pkParent, "sibling", 0, 50);
        CGUIObject* pkLeaving = nullptr;
        CGUIObject* pkMoved = nullptr;
        if (rkCase.m_bComposite)
        {
            pkLeaving = Box(pkParent, "leaving", 0, 0, 20, 20);
            pkMoved = Leaf(static_cast<CSpyComposite*>(pkLeaving), "inner");
        }
        else
        {
            // For a leaf, the object that moves and the one that leaves are the same.
            pkLeaving = pkMoved = Leaf(pkParent, "leaving");
        }
        // The first pass places everything, so the moves below are changes that a later pass has
        // to take in.
        Redraw();
        if (rkCase.m_bMove)
        {
            pkMoved->SetRelXPos(5);
        }
        // Changed before the removal; taking out the neighbour must not lose this change.
        pkSibling->SetRelXPos(30);
        pkParent->RemoveObject(pkLeaving);
        EXPECT_EQ(nullptr, pkLeaving->GetParent());
        // Deleted before the pass on purpose of the test: if the parent still referred to it,
        // Redraw would touch freed memory.
        delete pkLeaving;
        Redraw();
        // The parent's 100 plus the sibling's new 30 gives 130 across.
        EXPECT_EQ("(130, 50, 140, 60)", Rect(pkSibling->GetCurrentScreenRect()));
        delete pkParent;
    }
}

// Checks the drawing of 60 children of which a few are in sight, for several arrangements. The
// expected log is built by testing each child against the window, independently of how the
// composite finds the visible ones.
TEST_F(CompositeTest, LongChildListsDrawWhatIsInSightInDrawOrderWhateverTheirLayout)
{
    // Rows of 10 in a 100-square window; the list is moved by 35 along its axis.
    struct Case_t
    {
        const char* m_pcName;
        bool m_bColumns;
        bool m_bReversed;
        // Index of a row placed away from its neighbours, or -1 for none.
        int m_iMovedOutOfOrder;
        // Index of a row brought to the front, or -1 for none; draw order and position then no
        // longer agree.
        int m_iBroughtToFront;
    };
    const Case_t akCases[] = {
        {"rows", false, false, -1, -1},        {"columns", true, false, -1, -1},
        {"reversed", false, true, -1, -1},     {"one moved", false, false, 30, -1},
        {"one in front", false, false, -1, 6},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CSpyComposite* pkWindow = Box(m_pkRoot, "window", 10, 20, 100, 100);
        CSpyComposite* pkList = Box(pkWindow, "list", 0, 0, 600, 600);
        std::vector<CSpyObject*> kRows;
        for (int i = 0; i < 60; ++i)
        {
            // Reversed lists run from 590 down to 0, so the first child has the largest
            // coordinate.
            const float fAlong = 10.0f * (rkCase.m_bReversed ? 59 - i : i);
            const std::string kName = std::to_string(i);
            kRows.push_back(rkCase.m_bColumns ? Leaf(pkList, kName, fAlong, 0, 10, 100)
                                              : Leaf(pkList, kName, 0, fAlong, 100, 10));
        }
        Redraw();
        if (rkCase.m_iMovedOutOfOrder >= 0)
        {
            // At 40 in the list, and so at 5 in the window after the shift by 35. Row 30 becomes
            // visible although its neighbours are far below.
            kRows[rkCase.m_iMovedOutOfOrder]->SetRelYPos(40);
        }
        if (rkCase.m_iBroughtToFront >= 0)
        {
            pkList->BringToFront(kRows[rkCase.m_iBroughtToFront]);
        }
        rkCase.m_bColumns ? pkList->SetRelXPos(-35) : pkList->SetRelYPos(-35);
        // The loop below reads screen rectangles, so the changes above have to be taken in first.
        m_pkRoot->UpdateInvalidation();

        std::vector<std::string> kExpected = {"window draw 255", "list draw 255"};
        const CGUIRect kWindow = pkWindow->GetCurrentScreenRect();
        for (unsigned int i = 0; i < pkList->GetNumberOfChildren(); ++i)
        {
            const CGUIRect kRow = pkList->GetChildInDrawOrder(i)->GetCurrentScreenRect();
            // Strict comparisons: touching edges do not count as visible. Row 2 ends at -15 + 10 =
            // -5 and is out, row 3 covers -5 to 5 and is in, and row 13 from 95 to 105 is the last
            // one partly in.
            if (kRow.m_fX1 < kWindow.m_fX2 && kWindow.m_fX1 < kRow.m_fX2 && kRow.m_fY1 < kWindow.m_fY2 &&
                kWindow.m_fY1 < kRow.m_fY2)
            {
                kExpected.push_back(Name(pkList->GetChildInDrawOrder(i)) + " draw 255");
            }
        }
        kExpected.push_back("list postdraw");
        kExpected.push_back("window postdraw");
        // Rows 3 to 13, and the moved one.
        EXPECT_EQ(rkCase.m_iMovedOutOfOrder >= 0 ? 12u : 11u, kExpected.size() - 4);
        Events().clear();
        // The whole root area is marked, so the window is what limits the drawing and not a
        // smaller invalidated area.
        m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
        m_pkRoot->HandleDraw(m_pkGfx->GetInvalidatedRect());
        EXPECT_EQ(kExpected, Events());
        // Removes the list from the root, so the next case's log holds only its own objects.
        delete pkWindow;
    }
}

// Access by index and the extent of the visible children must be right after every kind of change,
// without a pass in between.
TEST_F(CompositeTest, ChildIndexAndExtentFollowEveryChange)
{
    CSpyComposite* pkBox = Box(m_pkRoot, "box", 0, 0, 10, 10);
    std::vector<CSpyObject*> kChildren;
    for (int i = 0; i < 40; ++i)
    {
        // The widths grow from 10 to 49 and the last bottom is 5 * 39 + 5 = 200, far outside the
        // box of 10 by 10.
        kChildren.push_back(Leaf(pkBox, "c" + std::to_string(i), 0, 5.0f * i, 10 + i, 5));
    }
    // Walks the child list and compares it with access by index. The null check at the end makes
    // sure that the index does not hold more than the list.
    const auto ExpectIndexMatchesList = [pkBox]()
    {
        unsigned int uiIndex = 0;
        for (Zt_TIterator<CGUIObject*> kIt = pkBox->GetChildren().GetBegin(); kIt.IsInsideList();
             ++kIt, ++uiIndex)
        {
            EXPECT_EQ(*kIt, pkBox->GetChild(uiIndex)) << uiIndex;
        }
        EXPECT_EQ(nullptr, pkBox->GetChild(uiIndex));
    };
    // The right and bottom ends of the visible children as text, for example "49 200".
    const auto Extent = [pkBox]()
    {
        float fRight = 0.0f;
        float fBottom = 0.0f;
        pkBox->GetVisibleChildrenExtent(fRight, fBottom);
        return objtest::Num(fRight) + " " + objtest::Num(fBottom);
    };
    ExpectIndexMatchesList();
    EXPECT_EQ("49 200", Extent());

    CSpyObject* pkInserted = Leaf(nullptr, "inserted", 0, 0, 100, 1);
    // Inserted in the middle, so the children from index 3 on all move up by one.
    pkBox->InsertChildAt(3, pkInserted);
    ExpectIndexMatchesList();
    EXPECT_EQ(pkInserted, pkBox->GetChild(3));
    EXPECT_EQ("100 200", Extent());
    // Detached but not deleted; the test frees it further down.
    pkBox->RemoveObject(kChildren[20]);
    ExpectIndexMatchesList();
    Leaf(pkBox, "appended", 0, 300, 1, 1);
    ExpectIndexMatchesList();
    // The width comes from the inserted child and the bottom from the appended one, 300 + 1.
    EXPECT_EQ("100 301", Extent());

    // The child is 5 high, so the bottom grows to 505.
    kChildren[39]->SetRelYPos(500);
    EXPECT_EQ("100 505", Extent());
    // A hidden child no longer counts, so the extent has to shrink back to the appended child's
    // 301.
    kChildren[39]->SetInvisible(true);
    EXPECT_EQ("100 301", Extent());
    // The widest child shrinks while child 39 is hidden, which leaves child 38 with 10 + 38 = 48.
    pkInserted->SetWidth(1);
    EXPECT_EQ("48 301", Extent());
    delete kChildren[20];

    CSpyComposite* pkEmpty = Box(m_pkRoot, "empty");
    float fRight = 0.0f;
    float fBottom = 0.0f;
    pkEmpty->GetVisibleChildrenExtent(fRight, fBottom);
    // Without visible children both values are minus infinity and not the 0 passed in, so a caller
    // has to expect that before using them as a size.
    EXPECT_TRUE(std::isinf(fRight) && fRight < 0.0f);
    EXPECT_TRUE(std::isinf(fBottom) && fBottom < 0.0f);
}
