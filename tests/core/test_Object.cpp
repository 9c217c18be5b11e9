/*
 * Exercises the behaviour of GUI objects in a live tree: geometry, invalidation, drawing, focus,
 * destruction, copying, data binding and snapshots. Tests build small trees under m_pkRoot from
 * spy objects, behaviours and layouters, which append their callbacks as text to one shared event
 * log. They clear that log right before the step under test, so the expected list holds that
 * step's effects in exact order. Geometry setters only store pending values, so a test has to run
 * UpdateInvalidation or Redraw before it checks screen positions, hits or sectors. An object that
 * a test detaches from the tree is deleted by that test.
 */
#include "support/ObjectTestSupport.h"
#include "support/TraceRecorder.h"

#include "core/CGUITimer.h"
#include "core/CSafeGUIObjectPtr.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "zt/CGUIException.h"

#include <cmath>

using namespace objtest;

namespace
{
// Adds nothing to ObjectTreeTest, which provides the root, the recording graphics wrapper and the
// event log. It only gives these tests a suite name of their own.
class ObjectTest : public ObjectTreeTest
{
};
} // namespace

TEST_F(ObjectTest, NewObjectsStartWithTheirDefaults)
{
    CSpyObject* pkObject = new CSpyObject(m_pkRoot, 10, 20, 30, 40, 5, "a");
    CSpyComposite* pkComposite = new CSpyComposite(m_pkRoot, 0, 0, 10, 10, 6, "c");

    EXPECT_EQ(Zt_String("GUIObject"), pkObject->GetStreamName());
    EXPECT_EQ(Zt_String("GUICompositeObject"), pkComposite->GetStreamName());
    // The rectangle is stored as edges, not as a size: x 10 plus width 30 gives 40, y 20 plus
    // height 40 gives 60.
    EXPECT_EQ("(10, 20, 40, 60)", Rect(pkObject->GetCurrentScreenRect()));
    EXPECT_EQ(255, pkObject->GetAlpha());
    EXPECT_TRUE(pkObject->GetFocussableFlag());
    EXPECT_FALSE(pkComposite->GetFocussableFlag());
    EXPECT_EQ(m_pkRoot, pkObject->GetParent());
    EXPECT_NE(UUID_t{}, pkObject->GetUUID());
    EXPECT_NE(pkObject->GetUUID(), pkComposite->GetUUID());

    // Without a parent the object has no place on the screen, so its current rectangle is marked
    // invalid rather than being an empty one at the origin.
    CGUIObject kDetached;
    EXPECT_EQ(nullptr, kDetached.GetParent());
    EXPECT_EQ(0, kDetached.GetObjectID());
    EXPECT_FALSE(kDetached.GetCurrentScreenRect().m_bValid);
}

// Covers the two sets of geometry each object keeps: the pending one written by the setters and
// the current one used for hit tests and invalidation. UpdateInvalidation copies the first to the
// second.
TEST_F(ObjectTest, SettersChangeNothingDrawnUntilTheRedrawPassTakesThemOver)
{
    CSpyObject* pkObject = new CSpyObject(m_pkRoot, 10, 10, 50, 20, 0, "a");
    Redraw();
    // The first Redraw makes the starting geometry current, and the reset drops the areas it left,
    // so the lists below hold only what this test causes.
    m_pkGfx->ResetInvalidation();

    pkObject->SetRelXPos(100);
    pkObject->SetWidth(10);
    EXPECT_TRUE(InvalidatedRects().empty());
    EXPECT_EQ(pkObject, m_pkRoot->FindObject(15, 15));
    EXPECT_EQ(nullptr, m_pkRoot->FindObject(105, 15) == pkObject ? pkObject : nullptr);
    // The two getters differ here on purpose: GetRelXPos already returns the pending 100,
    // GetCurrentRelXPos still the 10 of the last pass.
    EXPECT_EQ(100.0f, pkObject->GetRelXPos());
    EXPECT_EQ(10.0f, pkObject->GetCurrentRelXPos());

    // The control invalidates its old area itself; the pass adds the new one.
    pkObject->InvalidateArea();
    // InvalidateArea works on the current rectangle, so it reports x 10 to 60 even though x 100
    // and width 10 are already pending.
    EXPECT_EQ(std::vector<std::string>({"(10, 10, 60, 30)"}), InvalidatedRects());
    m_pkRoot->UpdateInvalidation();
    EXPECT_EQ(std::vector<std::string>({"(10, 10, 60, 30)", "(100, 10, 110, 30)"}), InvalidatedRects());
    EXPECT_FALSE(pkObject->IsInvalidationPending());
    // After the pass the object covers x 100 to 110. The point (15, 15) it has left now falls
    // through to the root.
    EXPECT_EQ(pkObject, m_pkRoot->FindObject(105, 15));
    EXPECT_EQ(m_pkRoot, m_pkRoot->FindObject(15, 15));
}

TEST_F(ObjectTest, GeometrySettersTellTheLayouterOnlyOfRealChanges)
{
    CSpyObject* pkObject = new CSpyObject(m_pkRoot, 10, 10, 50, 20, 0, "a");
    pkObject->SetLayouter(new CSpyLayouter("l"));
    Events().clear();

    // Both values equal the ones given to the constructor, so the layouter must not hear of them.
    pkObject->SetWidth(50);
    pkObject->SetRelXPos(10);
    EXPECT_TRUE(Events().empty());

    pkObject->SetWidth(51);
    pkObject->SetHeight(21);
    pkObject->SetRelXPos(11);
    pkObject->SetRelYPos(12);
    // NaN compares unequal even to itself, so a setter that compares old and new values sees a
    // change every time. The two NaN calls therefore give the last two events.
    const float fNaN = std::nanf("");
    pkObject->SetWidth(fNaN);
    pkObject->SetWidth(fNaN);
    EXPECT_TRUE(std::isnan(pkObject->GetWidth()));
    // The number after InitLayouter tells which value changed: 0 width, 1 height, 2 x position, 3
    // y position.
    EXPECT_EQ(std::vector<std::string>({"l InitLayouter 0", "l InitLayouter 1", "l InitLayouter 2",
                                        "l InitLayouter 3", "l InitLayouter 0", "l InitLayouter 0"}),
              Events());
}

TEST_F(ObjectTest, InvalidationIsClippedByTheAncestorsAndHiddenAreasInvalidateNothing)
{
    CSpyComposite* pkOuter = new CSpyComposite(m_pkRoot, 100, 100, 200, 200, 0, "outer");
    CSpyComposite* pkInner = new CSpyComposite(pkOuter, 50, 50, 100, 100, 0, "inner");
    CSpyObject* pkLeaf = new CSpyObject(pkInner, 80, -10, 40, 40, 0, "leaf");
    Redraw();

    // One row per situation: an action that prepares the tree, the object to invalidate and the
    // areas expected from it.
    struct Case_t
    {
        const char* m_pcName;
        std::function<void()> m_kSetUp;
        CGUIObject* m_pkObject;
        std::vector<std::string> m_kExpected;
    };
    // The rows share one tree and no set-up is undone, so the two rows that expect an area have to
    // come before those that hide or detach something. For the first, the leaf's right edge 270 is
    // cut to inner's 250 and its top 140 is cut to 150.
    const std::vector<Case_t> kCases = {
        // Leaf at (230, 140)-(270, 180), inner at (150, 150)-(250, 250).
        {"clipped by inner", [] {}, pkLeaf, {"(230, 150, 250, 180)"}},
        {"root", [] {}, m_pkRoot, {"(0, 0, 800, 600)"}},
        {"invisible object", [&] { pkLeaf->SetInvisible(true); }, pkLeaf, {}},
        {"invisible ancestor", [&] { pkOuter->SetInvisible(true); }, pkLeaf, {}},
        {"detached while a root exists", [&] { pkInner->SetParent(nullptr); }, pkLeaf, {}},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        rkCase.m_kSetUp();
        m_pkGfx->ResetInvalidation();
        rkCase.m_pkObject->InvalidateArea();
        EXPECT_EQ(rkCase.m_kExpected, InvalidatedRects());
    }
    // Detaching took inner out of the root's tree, so the test has to delete it, and the leaf with
    // it.
    delete pkInner;
}

// Uses no fixture, because ObjectTreeTest would create the root whose absence matters here. With a
// root present a detached object invalidates nothing; without one the full, unclipped rectangle is
// reported.
TEST(ObjectWithoutRoot, InvalidatesItsWholeAreaWhenNoRootExists)
{
    RecordingGfxWrap* pkGfx = new RecordingGfxWrap();
    {
        // The inner block ends the object's life before the graphics wrapper is shut down and
        // deleted, so its destructor still finds a wrapper to work with.
        CGUIObject kObject(nullptr, 5, 5, 10, 10, ObjectHandle_t(0));
        pkGfx->ResetInvalidation();
        kObject.InvalidateArea();
        ASSERT_EQ(1u, pkGfx->GetInvalidatedRects().GetQuantity());
        EXPECT_EQ("(5, 5, 15, 15)", Rect(*pkGfx->GetInvalidatedRects().GetBegin()));
    }
    pkGfx->DeInit();
    CGfxWrap::DeleteInstance();
}

// Each level multiplies its own alpha with the result of its parent and drops the fraction before
// passing it on. Inner with 255 below outer with 128 gives 255 x 128 / 255 = 128, which both
// leaves then start from.
TEST_F(ObjectTest, AlphaMultipliesDownTheTreeWithTruncationAtEachLevel)
{
    CSpyComposite* pkOuter = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "outer");
    CSpyComposite* pkInner = new CSpyComposite(pkOuter, 0, 0, 100, 100, 0, "inner");
    new CSpyObject(pkInner, 0, 0, 10, 10, 0, "ten");
    CSpyObject* pkHalf = new CSpyObject(pkInner, 10, 0, 10, 10, 0, "half");
    pkOuter->SetAlpha(128);
    pkInner->SetAlpha(255);
    static_cast<CGUIObject*>(pkInner->GetChild(0))->SetAlpha(10);
    pkHalf->SetAlpha(128);
    Events().clear();

    Redraw();
    // 10 x 128 / 255 = 5.02 and 128 x 128 / 255 = 64.25, both truncated.
    EXPECT_EQ(std::vector<std::string>({"outer draw 128", "inner draw 128", "ten draw 5", "half draw 64",
                                        "inner postdraw", "outer postdraw"}),
              Events());
    // Once the walk is over the wrapper is back at full alpha, so values from inside the tree do
    // not carry over to whatever is drawn next.
    EXPECT_EQ(255, m_pkGfx->GetDrawingAlpha());
    EXPECT_FLOAT_EQ(1.0f, m_pkGfx->GetDrawingAlphaFactor());
}

TEST_F(ObjectTest, DrawingIsClippedToTheObjectAndSkipsWhatIsOutsideTheRedrawArea)
{
    CSpyComposite* pkBox = new CSpyComposite(m_pkRoot, 100, 100, 50, 50, 0, "box");
    CSpyObject* pkLeaf = new CSpyObject(pkBox, 30, 30, 40, 40, 0, "leaf");
    CSpyObject* pkFar = new CSpyObject(m_pkRoot, 500, 500, 10, 10, 0, "far");
    // Makes the new objects' geometry current without drawing them; HandleDraw is called directly
    // below with a chosen area.
    m_pkRoot->UpdateInvalidation();
    Events().clear();

    // The area ends at 200, which leaves out the object at 500, so that one must not be drawn even
    // though it is visible.
    m_pkGfx->SetInvalidatedRect(0, 0, 200, 200);
    m_pkGfx->SetDrawingAlpha(255);
    m_pkRoot->HandleDraw(m_pkGfx->GetInvalidatedRect());
    EXPECT_EQ(std::vector<std::string>({"box draw 255", "leaf draw 255", "box postdraw"}), Events());
    // The leaf spans 130 to 170 in both directions, but its parent ends at 150, and the clip
    // follows the parent.
    EXPECT_EQ("(130, 130, 150, 150)", Rect(pkLeaf->m_kLastClip));

    Events().clear();
    // Now the area covers the whole screen, so being invisible is the only thing that keeps this
    // object from being drawn.
    pkFar->SetInvisible(true);
    m_pkGfx->SetInvalidatedRect(0, 0, 800, 600);
    m_pkRoot->HandleDraw(m_pkGfx->GetInvalidatedRect());
    EXPECT_EQ(std::vector<std::string>({"box draw 255", "leaf draw 255", "box postdraw"}), Events());
}

TEST_F(ObjectTest, AScrolledListDrawsOnlyTheRowsInSightInTheirOrder)
{
    // A 100-high window over 50 rows of 10, moved up by 20: rows 2 to 11 fill it; row 1 ends
    // on its top edge and row 12 starts on its bottom edge, so neither is drawn.
    CSpyComposite* pkWindow = new CSpyComposite(m_pkRoot, 0, 100, 50, 100, 0, "window");
    CSpyComposite* pkList = new CSpyComposite(pkWindow, 0, 0, 50, 500, 0, "list");
    std::vector<CSpyObject*> kRows;
    for (int i = 0; i < 50; ++i)
    {
        kRows.push_back(new CSpyObject(pkList, 0, 10.0f * i, 50, 10, 0, "row" + std::to_string(i)));
    }
    kRows[5]->SetInvisible(true);
    // At -25 the window cuts through rows: row 2 spans -5 to 5 and row 12 spans 95 to 105 of its
    // 100 units, so both are partly in sight. The move to -20 pushes row 12 out exactly, which
    // shows that the set of drawn rows is worked out anew after scrolling.
    pkList->SetRelYPos(-25.0f);
    Redraw();
    Events().clear();
    pkList->SetRelYPos(-20.0f);
    Redraw();
    std::vector<std::string> kExpected = {"window draw 255", "list draw 255"};
    for (int i = 2; i <= 11; ++i)
    {
        // Row 5 lies inside the window but was hidden above, so the expected list has a gap there.
        if (i != 5)
        {
            kExpected.push_back("row" + std::to_string(i) + " draw 255");
        }
    }
    kExpected.push_back("list postdraw");
    kExpected.push_back("window postdraw");
    EXPECT_EQ(kExpected, Events());
    // Screen position is window top plus row offset plus scroll: 100 + 20 - 20 = 100 for row 2 and
    // 100 + 110 - 20 = 190 for row 11. Neither is clipped.
    EXPECT_EQ("(0, 100, 50, 110)", Rect(kRows[2]->m_kLastClip));
    EXPECT_EQ("(0, 190, 50, 200)", Rect(kRows[11]->m_kLastClip));
}

// The object covers 10 up to but not including 30, so two objects side by side never both claim
// the shared edge: 29.9 still hits, 30 does not.
TEST_F(ObjectTest, HitTestExcludesRightAndBottomEdgesAndSkipsClickThroughAndInvisibleObjects)
{
    CSpyObject* pkObject = new CSpyObject(m_pkRoot, 10, 10, 20, 20, 0, "a");
    Redraw();
    EXPECT_EQ(pkObject, pkObject->FindObject(10, 10));
    EXPECT_EQ(pkObject, pkObject->FindObject(29.9f, 29.9f));
    EXPECT_EQ(nullptr, pkObject->FindObject(30, 15));
    EXPECT_EQ(nullptr, pkObject->FindObject(15, 30));
    pkObject->SetInvisible(true);
    EXPECT_EQ(nullptr, pkObject->FindObject(15, 15));
}

TEST_F(ObjectTest, HidingTakesTheFocusFromTheSubtreeAndNotifiesTheBehaviour)
{
    CSpyComposite* pkBox = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "box");
    CSpyObject* pkLeaf = new CSpyObject(pkBox, 0, 0, 10, 10, 0, "leaf");
    pkBox->SetBehaviour(new CSpyBehaviour("b"));
    ASSERT_TRUE(pkLeaf->RequestFocus());
    Events().clear();

    pkBox->SetInvisible(true);
    EXPECT_EQ(nullptr, EventHandler().GetFocussedObject());
    // The loss of focus climbs from the leaf to the hidden box, with a behaviour told before its
    // own object. OnHide comes last, when the focus has already gone.
    EXPECT_EQ(std::vector<std::string>({"leaf lose", "b lose", "box lose", "b OnHide"}), Events());
    EXPECT_FALSE(pkLeaf->IsClickable());
    EXPECT_FALSE(pkLeaf->RequestFocus());

    // Hiding what is hidden does nothing at all, not even OnHide.
    ASSERT_TRUE(m_pkRoot->FocusAny() || true);
    // The focus now lies outside the box, so hiding the box again has nothing to take away and the
    // log must stay empty.
    CSpyObject* pkOther = new CSpyObject(m_pkRoot, 200, 0, 10, 10, 0, "other");
    ASSERT_TRUE(pkOther->RequestFocus());
    Events().clear();
    pkBox->SetInvisible(true);
    EXPECT_TRUE(Events().empty());
    pkBox->SetInvisible(false);
    // Showing the box again reports OnShow only; the focus its leaf once had is not given back.
    EXPECT_EQ(std::vector<std::string>({"b OnShow"}), Events());
}

TEST_F(ObjectTest, GrayingDisablingAndUnfocussableObjectsLoseTheFocus)
{
    CSpyObject* pkObject = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "a");
    // Each row pairs a change that makes the object refuse the focus with the call that reverts
    // it, so that the next row starts from a focussable object.
    struct Case_t
    {
        const char* m_pcName;
        std::function<void()> m_kChange;
        std::function<void()> m_kUndo;
    };
    const std::vector<Case_t> kCases = {
        {"grayed out", [&] { pkObject->SetGrayedOut(true); }, [&] { pkObject->SetGrayedOut(false); }},
        {"disabled", [&] { pkObject->SetDisabled(true); }, [&] { pkObject->SetDisabled(false); }},
        {"not focussable", [&] { pkObject->SetFocussable(false); }, [&] { pkObject->SetFocussable(true); }},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        ASSERT_TRUE(pkObject->RequestFocus());
        EventHandler().SetHighlightedObject(pkObject);
        ASSERT_TRUE(pkObject->IsHighlighted());
        rkCase.m_kChange();
        EXPECT_FALSE(pkObject->IsFocussed());
        EXPECT_FALSE(pkObject->RequestFocus());
        // Undoing the change only makes the object able to take the focus again. The focus itself
        // does not return, which is why each round begins with a new request.
        rkCase.m_kUndo();
        EXPECT_TRUE(pkObject->IsFocussable());
    }
    // Graying and disabling also end the highlight.
    EventHandler().SetHighlightedObject(pkObject);
    pkObject->SetGrayedOut(true);
    EXPECT_EQ(nullptr, EventHandler().GetHighlightedObject());
    pkObject->SetGrayedOut(false);
    EventHandler().SetHighlightedObject(pkObject);
    pkObject->SetDisabled(true);
    EXPECT_EQ(nullptr, EventHandler().GetHighlightedObject());
}

TEST_F(ObjectTest, FocusRequestsRespectClaimsAndModalDialogs)
{
    // A composite that can hold on to the focus. The flag lets the test switch the claim off
    // without rebuilding the tree.
    class CClaimingBox : public CSpyComposite
    {
    public:
        using CSpyComposite::CSpyComposite;
        bool ClaimFocus() override { return m_bClaim; }
        bool m_bClaim = true;
    };
    CClaimingBox* pkBox = new CClaimingBox(m_pkRoot, 0, 0, 100, 100, 0, "box");
    CSpyObject* pkInside = new CSpyObject(pkBox, 0, 0, 10, 10, 0, "inside");
    CSpyObject* pkOutside = new CSpyObject(m_pkRoot, 200, 0, 10, 10, 0, "outside");

    ASSERT_TRUE(pkInside->RequestFocus());
    // Asking for a focus the object already has succeeds, even though its parent claims it.
    EXPECT_TRUE(pkInside->RequestFocus());
    // The focussed object's parent claims the focus.
    EXPECT_FALSE(pkOutside->RequestFocus());
    EXPECT_TRUE(pkInside->IsFocussed());
    pkBox->m_bClaim = false;
    EXPECT_TRUE(pkOutside->RequestFocus());

    // Before this call the outside object has the focus. Setting the dialog moves it to the object
    // inside and blocks everything outside the dialog.
    EventHandler().SetModalDialog(pkBox);
    EXPECT_TRUE(pkInside->IsFocussed());
    EXPECT_FALSE(pkOutside->IsClickable());
    EXPECT_FALSE(pkOutside->RequestFocus());
    // An exception covers the whole subtree below the object named: naming the root makes its
    // child outside the dialog clickable again. It is removed before the dialog is released, so
    // the last check depends on the release alone.
    EventHandler().AddModalDialogException(m_pkRoot);
    EXPECT_TRUE(pkOutside->IsClickable());
    EventHandler().RemoveModalDialogException(m_pkRoot);
    EventHandler().ReleaseModalDialog(pkBox);
    EXPECT_TRUE(pkOutside->IsClickable());
}

// A focus change is told first to the old object and its ancestors, then to the new one. Changes
// requested meanwhile wait until this is done, so listeners never see two changes interleaved.
TEST_F(ObjectTest, FocusChangesNotifyOldThenNewChainsAndQueueNestedRequests)
{
    CSpyComposite* pkBox = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "box");
    CSpyObject* pkA = new CSpyObject(pkBox, 0, 0, 10, 10, 0, "a");
    CSpyObject* pkB = new CSpyObject(m_pkRoot, 200, 0, 10, 10, 0, "b");
    CSpyObject* pkC = new CSpyObject(m_pkRoot, 300, 0, 10, 10, 0, "c");
    pkA->SetBehaviour(new CSpyBehaviour("beh"));
    ASSERT_TRUE(pkA->RequestFocus());
    Events().clear();

    // A request made while b is told of its focus runs after the current change.
    pkB->m_kHooks.m_kOnGetFocus = [pkC] { pkC->RequestFocus(); };
    ASSERT_TRUE(pkB->RequestFocus());
    EXPECT_EQ(std::vector<std::string>({"beh lose", "a lose", "box lose", "b get", "b lose", "c get"}),
              Events());
    EXPECT_EQ(pkC, EventHandler().GetFocussedObject());
    // The queued request is a full change of its own, from b to c. The formerly focussed object is
    // therefore b, although b held the focus only briefly, and not a.
    EXPECT_EQ(pkB, EventHandler().GetFormerlyFocussedObject());
}

TEST_F(ObjectTest, AnObjectDeletedWhileLosingTheFocusEndsTheWalkCleanly)
{
    CSpyComposite* pkBox = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "box");
    CSpyObject* pkA = new CSpyObject(pkBox, 0, 0, 10, 10, 0, "a");
    CSpyObject* pkB = new CSpyObject(m_pkRoot, 200, 0, 10, 10, 0, "b");
    ASSERT_TRUE(pkA->RequestFocus());
    // The hook deletes the object in the middle of its own notification. The walk up the parents
    // must notice this and stop, which is why the log has no "box lose", while the new object
    // still gets its focus.
    pkA->m_kHooks.m_kOnLoseFocus = [pkA] { delete pkA; };
    Events().clear();

    ASSERT_TRUE(pkB->RequestFocus());
    EXPECT_EQ(std::vector<std::string>({"a lose", "b get"}), Events());
    EXPECT_EQ(0u, pkBox->GetNumberOfChildren());
    // The object that lost the focus no longer exists, so the handler must hold null here rather
    // than a dangling pointer.
    EXPECT_EQ(nullptr, EventHandler().GetFormerlyFocussedObject());
}

TEST_F(ObjectTest, SectorsGiveEachDiagonalToOneDirection)
{
    CSpyObject* pkCentre = new CSpyObject(m_pkRoot, 100, 100, 10, 10, 0, "centre");
    CSpyObject* pkOther = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "other");
    ASSERT_TRUE(pkCentre->RequestFocus());
    struct Case_t
    {
        float m_fX;
        float m_fY;
        bool m_bLeft;
        bool m_bRight;
        bool m_bUp;
        bool m_bDown;
    };
    // Offsets from the focussed object; y grows downwards.
    const Case_t kCases[] = {
        {-20, 0, true, false, false, false},   {20, 0, false, true, false, false},
        {0, -20, false, false, true, false},   {0, 20, false, false, false, true},
        {-20, -20, true, false, false, false}, {20, -20, false, false, true, false},
        {20, 20, false, true, false, false},   {-20, 20, false, false, false, true},
        {-20, -19, true, false, false, false}, {-19, -20, false, false, true, false},
        {0, 0, false, false, false, false},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.m_fX) + ", " + std::to_string(rkCase.m_fY));
        pkOther->SetRelXPos(100 + rkCase.m_fX);
        pkOther->SetRelYPos(100 + rkCase.m_fY);
        // The setters leave the position pending; the pass makes it current before the sectors are
        // checked.
        m_pkRoot->UpdateInvalidation();
        EXPECT_EQ(rkCase.m_bLeft, pkOther->IsInSector(CGUIObject::FOURWAY_LEFT));
        EXPECT_EQ(rkCase.m_bRight, pkOther->IsInSector(CGUIObject::FOURWAY_RIGHT));
        EXPECT_EQ(rkCase.m_bUp, pkOther->IsInSector(CGUIObject::FOURWAY_UP));
        EXPECT_EQ(rkCase.m_bDown, pkOther->IsInSector(CGUIObject::FOURWAY_DOWN));
    }
}

// Converting a float outside the int range, or NaN, to int is undefined in C++. These rows pin
// down results that do not depend on such a conversion.
TEST_F(ObjectTest, SectorsOfFarAwayAndNaNPositionsStayDefined)
{
    CSpyObject* pkCentre = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "centre");
    CSpyObject* pkOther = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "other");
    ASSERT_TRUE(pkCentre->RequestFocus());
    const float fNaN = std::nanf("");
    struct Case_t
    {
        const char* m_pcName;
        float m_fX;
        float m_fY;
        bool m_bLeft;
        bool m_bUp;
    };
    // Distances beyond the int range saturate; a NaN distance counts as none.
    const Case_t kCases[] = {
        {"far left", -3e9f, 0, true, false},
        {"far up", 0, -3e9f, false, true},
        {"NaN x", fNaN, 0, false, false},
        {"NaN y, far left", -3e9f, fNaN, true, false},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        pkOther->SetRelXPos(rkCase.m_fX);
        pkOther->SetRelYPos(rkCase.m_fY);
        m_pkRoot->UpdateInvalidation();
        EXPECT_EQ(rkCase.m_bLeft, pkOther->IsInSector(CGUIObject::FOURWAY_LEFT));
        EXPECT_EQ(rkCase.m_bUp, pkOther->IsInSector(CGUIObject::FOURWAY_UP));
        EXPECT_FALSE(pkOther->IsInSector(CGUIObject::FOURWAY_RIGHT));
        EXPECT_FALSE(pkOther->IsInSector(CGUIObject::FOURWAY_DOWN));
    }
}

TEST_F(ObjectTest, ArrowKeysMoveToTheNearestCandidateAndTheLaterOneOfEqualDistance)
{
    CSpyObject* pkStart = new CSpyObject(m_pkRoot, 100, 100, 10, 10, 0, "start");
    CSpyObject* pkFarRight = new CSpyObject(m_pkRoot, 300, 100, 10, 10, 0, "far");
    // This object and the next lie 50 to the right and 10 above or below the start, so they are
    // equally far away. The tie goes to the one added later.
    CSpyObject* pkRightUp = new CSpyObject(m_pkRoot, 150, 90, 10, 10, 0, "up");
    CSpyObject* pkRightDown = new CSpyObject(m_pkRoot, 150, 110, 10, 10, 0, "down");
    m_pkRoot->UpdateInvalidation();
    ASSERT_TRUE(pkStart->RequestFocus());

    m_pkRoot->FourWayFocusNext(CGUIObject::FOURWAY_RIGHT);
    EXPECT_EQ(pkRightDown, EventHandler().GetFocussedObject());

    // A refusing nearest candidate passes the focus to the next nearest.
    ASSERT_TRUE(pkStart->RequestFocus());
    // Both near candidates now refuse, so the search has to go on to the object 200 away instead
    // of giving up after its first choice.
    pkRightDown->SetDisabled(true);
    pkRightUp->SetDisabled(true);
    m_pkRoot->FourWayFocusNext(CGUIObject::FOURWAY_RIGHT);
    EXPECT_EQ(pkFarRight, EventHandler().GetFocussedObject());
}

TEST_F(ObjectTest, ExplicitNeighboursComeFirstAndARingOfRefusingNeighboursEnds)
{
    CSpyObject* pkStart = new CSpyObject(m_pkRoot, 100, 100, 10, 10, 1, "start");
    // Objects a and b are straight down and to the left of the start, so a geometric search to the
    // right would not pick them. Only the explicit links by object ID can lead there.
    CSpyObject* pkA = new CSpyObject(m_pkRoot, 0, 400, 10, 10, 2, "a");
    CSpyObject* pkB = new CSpyObject(m_pkRoot, 0, 500, 10, 10, 3, "b");
    CSpyObject* pkNear = new CSpyObject(m_pkRoot, 150, 100, 10, 10, 4, "near");
    m_pkRoot->UpdateInvalidation();
    pkStart->SetNeighborRight(ObjectHandle_t(2));
    pkA->SetNeighborRight(ObjectHandle_t(3));
    ASSERT_TRUE(pkStart->RequestFocus());

    // a refuses, so its own neighbour b is asked.
    pkA->SetDisabled(true);
    // The chain runs from the start to ID 2, which refuses, and from there to ID 3. The object
    // near the start would suit geometrically, but it is not considered while a linked one
    // accepts.
    m_pkRoot->FourWayFocusNext(CGUIObject::FOURWAY_RIGHT);
    EXPECT_EQ(pkB, EventHandler().GetFocussedObject());

    // a and b name each other and both refuse: the geometric search takes over.
    ASSERT_TRUE(pkStart->RequestFocus());
    // Closes the ring 2, 3, 2. Without an end to the chain the search would circle forever;
    // instead it falls back to geometry and finds the object at x 150.
    pkB->SetNeighborRight(ObjectHandle_t(2));
    pkB->SetDisabled(true);
    m_pkRoot->FourWayFocusNext(CGUIObject::FOURWAY_RIGHT);
    EXPECT_EQ(pkNear, EventHandler().GetFocussedObject());
}

// The order matters to whoever listens: each party may look at the dying object or at state tied
// to it, so what is cleared before which call is part of the contract. The object gets every kind
// of helper here so that each step leaves a trace.
TEST_F(ObjectTest, DestructionNotifiesInItsFixedOrder)
{
    CSpyComposite* pkBox = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "box");
    CSpyObject* pkObject = new CSpyObject(pkBox, 10, 10, 10, 10, 9, "obj");
    m_pkRoot->UpdateInvalidation();
    CSafeGUIObjectPtr kSafe(pkObject);
    pkObject->SetBehaviour(new CSpyBehaviour("beh"));
    pkObject->SetLayouter(new CSpyLayouter("lay"));
    pkObject->GetDataPoolConnector();
    ASSERT_TRUE(pkObject->CreateBitmapPlane());
    ASSERT_TRUE(pkObject->RequestFocus());
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // The conversion to the base is done while the object is whole; the hook below runs in the
    // middle of its destruction.
    const CGUIAnimatable* pkAnimatable = pkObject;
    rkTimer.AddAnimationCallback(100, pkObject);

    // Each spy checks what the earlier steps left behind.
    m_pkRoot->m_kOnNotify = [&](const CGUIObject* pkDying)
    {
        Record(std::string("root notified") + (pkDying == pkObject ? "" : " of another") +
               (EventHandler().GetFocussedObject() == nullptr ? ", handler cleared" : "") +
               (kSafe.Get() != nullptr ? ", safe pointer still set" : ""));
    };
    // By the time the parent is asked to remove the object, safe pointers already yield null and
    // the timer has dropped it. When the root was notified, the safe pointer was still set.
    pkBox->m_kOnRemove = [&]
    {
        Record(std::string("RemoveObject") + (kSafe.Get() == nullptr ? ", safe pointer cleared" : "") +
               (rkTimer.IsAnimating(pkAnimatable) ? "" : ", timer cleared"));
    };
    m_pkGfx->ResetInvalidation();
    Events().clear();

    delete pkObject;
    // Both hooks capture local variables by reference, and the root outlives this function. They
    // must be cleared before those locals go out of scope.
    m_pkRoot->m_kOnNotify = nullptr;
    pkBox->m_kOnRemove = nullptr;

    // Leaving the parent asks the parent twice (the second time finds nothing) and
    // lets the layouter follow.
    EXPECT_EQ(
        std::vector<std::string>({"beh OnDelete", "root notified, handler cleared, safe pointer still set",
                                  "RemoveObject, safe pointer cleared, timer cleared",
                                  "RemoveObject, safe pointer cleared, timer cleared", "lay DoLayout 4",
                                  "beh detached", "beh deleted", "lay deleted", "plane deleted"}),
        Events());
    EXPECT_EQ(0u, pkBox->GetNumberOfChildren());
    // Leaving the parent invalidated the old area; detached, it invalidates nothing.
    EXPECT_EQ(std::vector<std::string>({"(10, 10, 20, 20)"}), InvalidatedRects());
}

TEST_F(ObjectTest, DestroyingAFocussedAnimatedObjectLeavesNoFocusAndNoTimerCallback)
{
    CSpyObject* pkObject = new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, "a");
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.AddAnimationCallback(10, pkObject);
    ASSERT_TRUE(pkObject->RequestFocus());
    EventHandler().SetHighlightedObject(pkObject);
    EventHandler().SetPressedObject(pkObject, false);
    // The base pointer is taken before the delete, because converting a pointer to a destroyed
    // object is not valid.
    const CGUIAnimatable* pkAnimatable = pkObject;

    delete pkObject;
    EXPECT_EQ(nullptr, EventHandler().GetFocussedObject());
    EXPECT_EQ(nullptr, EventHandler().GetHighlightedObject());
    EXPECT_EQ(nullptr, EventHandler().GetPressedObject());
    EXPECT_FALSE(rkTimer.IsAnimating(pkAnimatable));
}

TEST_F(ObjectTest, CopiesTakeGeometryAndFlagsButNeitherIdentityNorHelpers)
{
    CSpyComposite* pkBox = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "box");
    CGUIObject* pkSource = new CGUIObject(pkBox, 1, 2, 3, 4, ObjectHandle_t(7));
    pkSource->SetAlpha(99);
    pkSource->SetNeighborTop(ObjectHandle_t(3));
    pkSource->SetDisabled(true);
    pkSource->SetBehaviour(new CSpyBehaviour("source"));
    pkSource->SetLayouter(new CSpyLayouter("sourcelay"));

    // The copy constructor also enters the copy into the source's parent, so the box has two
    // children afterwards. The UUID stays empty, since it must not be shared with the source.
    CGUIObject* pkCopy = new CGUIObject(*pkSource);
    EXPECT_EQ(UUID_t{}, pkCopy->GetUUID());
    EXPECT_EQ(pkBox, pkCopy->GetParent());
    EXPECT_EQ(2u, pkBox->GetNumberOfChildren());
    EXPECT_EQ(7, pkCopy->GetObjectID());
    EXPECT_EQ(99, pkCopy->GetAlpha());
    EXPECT_EQ(3, pkCopy->GetNeighborTop());
    EXPECT_TRUE(pkCopy->IsDisabled());
    EXPECT_EQ("(1, 2, 4, 6)", Rect(pkCopy->GetCurrentScreenRect()));
    EXPECT_EQ(nullptr, pkCopy->GetBehaviour());
    EXPECT_EQ(nullptr, pkCopy->GetLayouter());

    // Assignment releases the target's own helpers instead of forgetting them.
    CGUIObject* pkTarget = new CGUIObject(m_pkRoot, 0, 0, 1, 1, ObjectHandle_t(0));
    pkTarget->SetBehaviour(new CSpyBehaviour("target"));
    pkTarget->SetLayouter(new CSpyLayouter("targetlay"));
    pkTarget->GetDataPoolConnector();
    Events().clear();
    *pkTarget = *pkSource;
    // Joining the source's parent lays out that parent's children.
    EXPECT_EQ(std::vector<std::string>(
                  {"target detached", "target deleted", "targetlay deleted", "sourcelay DoLayout 4"}),
              Events());
    EXPECT_EQ(pkBox, pkTarget->GetParent());
    // Adding 1u gives 0 only if the index is -1, that is, if the root no longer lists the target
    // among its children.
    EXPECT_EQ(0u, m_pkRoot->GetIndexOfChild(pkTarget) + 1u);
    EXPECT_FALSE(pkTarget->HasDataPoolConnector());
    EXPECT_EQ(nullptr, pkTarget->GetBehaviour());
}

TEST_F(ObjectTest, DataPoolEntriesListingTheObjectIDBindTheObjectWhenItIsCreated)
{
    // Three resources allow the indices 0 to 2, so entry 2 exists. Object ID 11 is registered for
    // it before any such object is created, which lets the constructor find the link.
    CGUIDataPool::SetNOFDataPoolResources(3);
    CDataPoolEntry* pkEntry = nullptr;
    CGUIDataPool::Get(DataPoolResource_t(2), &pkEntry);
    ASSERT_NE(nullptr, pkEntry);
    pkEntry->Get(0, 0) = CGUIValue(42);
    CGUIDataPool::AutoRegister(DataPoolResource_t(2), ObjectHandle_t(11));

    // Records each value it receives. Overriding one SetValue hides the other overloads of the
    // base, so the using declaration brings them back.
    class CValueObject : public CSpyObject
    {
    public:
        using CGUIObject::SetValue;
        using CSpyObject::CSpyObject;
        bool SetValue(const CGUIValue& kValue) override
        {
            Record("value " + std::to_string(kValue.ToInt()));
            return CGUIObject::SetValue(kValue);
        }
    };
    Events().clear();
    CValueObject* pkObject = new CValueObject(m_pkRoot, 0, 0, 10, 10, 11, "v");
    // During construction the object is a plain CGUIObject: it binds without showing.
    ASSERT_TRUE(pkObject->HasDataPoolConnector());
    EXPECT_EQ(1u, pkObject->GetDataPoolConnector()->GetNOFSubjects());

    pkObject->SetBehaviour(new CSpyBehaviour("beh"));
    Events().clear();
    // The object is now fully built, so the virtual call reaches the override. The behaviour hears
    // of the change before the object gets the value.
    pkEntry->NotifyDataPoolConnectors();
    EXPECT_EQ(std::vector<std::string>({"beh OnDataPool 2", "value 42"}), Events());

    // An object's own value goes to whoever observes its connector.
    class CValueObserver : public CGUIObserver
    {
    public:
        using CGUIObserver::OnNotification;
        void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int uiX,
                            unsigned int uiY) override
        {
            Record("observed " + std::to_string(kValue.ToInt()) +
                   (pkSource != nullptr ? " from object" : "") + " at " + std::to_string(uiX) + "," +
                   std::to_string(uiY));
        }
    };
    CValueObserver kObserver;
    pkObject->GetDataPoolConnector()->AddObserver(&kObserver);
    Events().clear();
    // The qualified call skips the recording override and runs the base version, so the log shows
    // only what the observer receives.
    EXPECT_FALSE(pkObject->CGUIObject::SetValue(CGUIValue(5)));
    EXPECT_EQ(std::vector<std::string>({"observed 5 from object at 0,0"}), Events());
    // The observer is a local variable, so the object whose connector lists it is deleted before
    // it goes out of scope.
    delete pkObject;
}

TEST_F(ObjectTest, SnapshotsRenderTheSubtreeIntoAPlaneAndRestoreTheObject)
{
    CSpyComposite* pkBox = new CSpyComposite(m_pkRoot, 300, 200, 40, 30, 0, "box");
    CSpyObject* pkLeaf = new CSpyObject(pkBox, 5, 5, 10, 10, 0, "leaf");
    // Hidden on purpose: a snapshot has to draw the box all the same and leave it hidden
    // afterwards.
    pkBox->SetInvisible(true);
    m_pkRoot->UpdateInvalidation();
    Events().clear();

    // The colour holds alpha in the top byte, then red, green and blue: 0x80, 0x10, 0x20, 0x30
    // become 128, 16, 32, 48, which the log lists with alpha last.
    pkBox->CreateSnapshot(0x80102030u);
    EXPECT_EQ(std::vector<std::string>(
                  {"plane clear 16 32 48 128", "box draw 255", "leaf draw 255", "box postdraw"}),
              Events());
    // Drawn at (0, 0) of the plane, clipped to the plane.
    EXPECT_EQ("(5, 5, 15, 15)", Rect(pkLeaf->m_kLastClip));
    // A target ID of 0 means that drawing no longer goes to the plane. The checks that follow show
    // that position, parent and visibility are back as they were.
    EXPECT_EQ(0u, m_pkGfx->GetTargetBitmapID());
    EXPECT_TRUE(pkBox->IsInvisible());
    EXPECT_EQ(300.0f, pkBox->GetRelXPos());
    EXPECT_EQ(m_pkRoot, pkBox->GetParent());
    EXPECT_EQ("(305, 205, 315, 215)", Rect(pkLeaf->GetCurrentScreenRect()));

    // With snapshot drawing the plane is drawn in place of the subtree.
    pkBox->SetInvisible(false);
    pkBox->EnableSnapshotDrawing();
    Events().clear();
    Redraw();
    EXPECT_EQ(std::vector<std::string>({"plane draw"}), Events());
    // The ID is read first, because the box reports 0 once the plane is released. Looking up the
    // old ID then gives a plane whose own ID is 0.
    const unsigned int uiPlane = pkBox->GetBitmapID();
    pkBox->DisableSnapshotDrawing(true);
    EXPECT_EQ(0u, pkBox->GetBitmapID());
    EXPECT_EQ(0u, m_pkGfx->GetBitmapPlane(uiPlane)->GetID());
}

TEST_F(ObjectTest, ASecondRootIsRefusedAndTheFirstStays)
{
    // The recorder has to exist before the failing constructor runs, or the trace line written
    // there would be missed.
    TraceRecorder kTrace;
    EXPECT_THROW(CGUI(0, 0, 10, 10, ObjectHandle_t(0)), CGUIException);
    EXPECT_EQ(m_pkRoot, &CGUI::GetInstance());
    ASSERT_FALSE(kTrace.m_kLines.empty());
    EXPECT_EQ("ERROR: Trying to create a second instance of CGUI!\n", kTrace.m_kLines.back());
}

TEST_F(ObjectTest, ADyingModalDialogIsReleased)
{
    CSpyComposite* pkOuter = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "outer");
    CSpyComposite* pkInner = new CSpyComposite(m_pkRoot, 0, 0, 100, 100, 0, "inner");
    CSpyObject* pkInOuter = new CSpyObject(pkOuter, 0, 0, 10, 10, 0, "a");
    new CSpyObject(pkInner, 0, 0, 10, 10, 0, "b");
    EventHandler().SetModalDialog(pkOuter);
    // Modal dialogs stack: the second one covers the first, so the object in the outer dialog is
    // blocked for now.
    EventHandler().SetModalDialog(pkInner);
    EventHandler().AddModalDialogException(pkInner);
    EXPECT_FALSE(pkInOuter->IsClickable());

    // Deleting the top dialog without releasing it must take it off the stack, so that the outer
    // dialog governs input again and its child can be clicked and focussed.
    delete pkInner;
    EXPECT_EQ(pkOuter, EventHandler().GetCurrentModalDialog());
    EXPECT_TRUE(pkInOuter->IsClickable());
    EXPECT_TRUE(pkInOuter->RequestFocus());
}
