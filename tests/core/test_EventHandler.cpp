/*
 * Drives the GUI event handler with synthetic mouse, key and gesture events and checks which
 * objects hear of them, in what order, and what state the handler keeps. The object tree is built
 * from recorder classes whose overrides append a text line to the shared Events() list and then
 * run an optional hook. Small helpers send an event, step the clock or filter that list, and the
 * tests compare the outcome with the path from the target object up through its parents. The clock
 * runs in steps set by the tests, so time limits can be hit to the millisecond. Records pile up
 * until they are taken or cleared.
 */
#include "support/ObjectTestSupport.h"

#include "core/CGUITimer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace objtest;

namespace
{
typedef std::vector<std::string> Calls_t;

// Puts a space before each value and formats it with %g, so {120, 1.5} becomes " 120 1.5" and an
// empty list gives an empty string. The expected strings in the tests depend on whole numbers
// having no decimal point.
std::string Args(std::initializer_list<float> kValues)
{
    std::string kText;
    for (float fValue : kValues)
    {
        char acBuffer[32];
        std::snprintf(acBuffer, sizeof(acBuffer), " %g", static_cast<double>(fValue));
        kText += acBuffer;
    }
    return kText;
}

// Records every input handler and focus notification as "name Handler args"; a
// handler named in m_kConsumes reports the input as consumed. The hook runs last,
// so it may delete the receiver.
template <class Base> class CRecorder : public Base
{
public:
    // The name stays here and the remaining arguments go on to the base constructor. One template
    // thus serves objects that need a parent, a rectangle and an ID as well as behaviours that are
    // built from nothing but the name.
    template <class... Args_t>
    explicit CRecorder(const std::string& kName, Args_t&&... kArgs)
        : Base(std::forward<Args_t>(kArgs)...), m_kName(kName)
    {
    }

    bool DoClick(const float& fX, const float& fY) override { return Got("DoClick", Args({fX, fY})); }
    bool DoLongClick(const float& fX, const float& fY) override { return Got("DoLongClick", Args({fX, fY})); }
    bool DoDoubleClick(const float& fX, const float& fY) override
    {
        return Got("DoDoubleClick", Args({fX, fY}));
    }
    bool DoButtonDown(const float& fX, const float& fY) override
    {
        return Got("DoButtonDown", Args({fX, fY}));
    }
    bool DoButtonUp(const float& fX, const float& fY) override { return Got("DoButtonUp", Args({fX, fY})); }
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override
    {
        return Got("DoDrag", Args({fDX, fDY, fX, fY}));
    }
    bool DoDragEnd(const float& fX, const float& fY) override { return Got("DoDragEnd", Args({fX, fY})); }
    bool DoMouseEnter(const float& fX, const float& fY) override
    {
        return Got("DoMouseEnter", Args({fX, fY}));
    }
    bool DoMouseLeave(const float& fX, const float& fY) override
    {
        return Got("DoMouseLeave", Args({fX, fY}));
    }
    bool DoMouseMove(const float& fX, const float& fY) override { return Got("DoMouseMove", Args({fX, fY})); }
    // Focus notifications return nothing, so the result of Got is dropped and naming them in
    // m_kConsumes cannot stop the walk.
    void GetFocus() override { Got("GetFocus", ""); }
    void LoseFocus() override { Got("LoseFocus", ""); }
    bool Decrease() override { return Got("Decrease", ""); }
    bool Increase() override { return Got("Increase", ""); }
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        return Got("DoKeyDown", Args({float(eKey), float(uiModifiers)}));
    }
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        return Got("DoKeyUp", Args({float(eKey), float(uiModifiers)}));
    }
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                const unsigned int& uiModifiers) override
    {
        return Got("DoChar", Args({float(uiCharacter), float(eKey), float(uiModifiers)}));
    }
    bool DoScroll(const float& fX, const float& fY, const float& fDelta, const bool& bAlternate) override
    {
        return Got("DoScroll", Args({fX, fY, fDelta, float(bAlternate)}));
    }
    bool DoUserEvent(CGUIEvent* pkEvent) override
    {
        return Got("DoUserEvent", Args({float(pkEvent->GetType())}));
    }
    bool DoScale(const float& fScale) override { return Got("DoScale", Args({fScale})); }

    std::string m_kName;
    // Holds bare handler names such as "DoClick", without the object name or arguments. An empty
    // set lets the input travel on to the next receiver.
    std::set<std::string> m_kConsumes;
    // Receives the bare handler name on every recorded call, so a hook has to compare it before
    // acting. An empty hook is skipped.
    std::function<void(const std::string&)> m_kHook;

private:
    bool Got(const std::string& kHandler, const std::string& kArgs)
    {
        Record(m_kName + " " + kHandler + kArgs);
        // Looked up before the hook runs, because the set is gone if the hook deletes this object.
        // From the hook call on, only locals and the caller's arguments may be used.
        const bool bConsumed = m_kConsumes.count(kHandler) != 0;
        if (m_kHook)
        {
            // Copied: the hook may delete this object and with it the function.
            std::function<void(const std::string&)> kHook = m_kHook;
            kHook(kHandler);
        }
        return bConsumed;
    }
};

typedef CRecorder<CGUIObject> CRecObject;
typedef CRecorder<CGUICompositeObject> CRecComposite;
typedef CRecorder<CGUIBehaviourDecorator> CRecBehaviour;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// root (800 x 600)
//   panel (0, 0, 400, 400), ID 1, behaviour panelB
//     button (100, 100, 100, 50), ID 2, behaviour buttonB
//   other (500, 100, 100, 50), ID 3
// The button has the focus; time runs in steps.
class EventHandlerTest : public ObjectTreeTest
{
protected:
    void SetUp() override
    {
        // The root comes from the base fixture and has to exist before the objects below can name
        // it as their parent.
        ObjectTreeTest::SetUp();
        // With the clock in step mode, a slow machine cannot turn a click into a long click or
        // break a double click.
        Timer().SetStepMode(true);
        m_pkPanel = new CRecComposite("panel", m_pkRoot, 0.0f, 0.0f, 400.0f, 400.0f, ObjectHandle_t(1));
        m_pkPanelB = new CRecBehaviour("panelB");
        m_pkPanel->SetBehaviour(m_pkPanelB);
        m_pkButton = new CRecObject("button", m_pkPanel, 100.0f, 100.0f, 100.0f, 50.0f, ObjectHandle_t(2));
        m_pkButtonB = new CRecBehaviour("buttonB");
        m_pkButton->SetBehaviour(m_pkButtonB);
        m_pkOther = new CRecObject("other", m_pkRoot, 500.0f, 100.0f, 100.0f, 50.0f, ObjectHandle_t(3));
        m_pkRoot->UpdateInvalidation();
        Handler().SetFocussedObject(m_pkButton);
        // Giving the button the focus has just recorded GetFocus calls, so the list is emptied
        // last and a test starts with a clean record.
        Events().clear();
    }

    static CGUIEventHandler& Handler() { return EventHandler(); }
    // The event is a local that ends with this call, so the handler must be done with the pointer
    // when HandleEvent returns.
    static void Mouse(int iType, int iX, int iY, float fDelta = 0.0f, unsigned int uiModifiers = 0)
    {
        CGUIMouseEvent kEvent(iType, uiModifiers, iX, iY, false, false, fDelta);
        Handler().HandleEvent(&kEvent);
    }
    static void Press(int iX, int iY) { Mouse(CGUIEvent::LBUTTONDOWN, iX, iY); }
    static void Release(int iX, int iY) { Mouse(CGUIEvent::LBUTTONUP, iX, iY); }
    static void Move(int iX, int iY) { Mouse(CGUIEvent::MOUSEMOVE, iX, iY); }
    static void Key(int iType, GUIKeyIdentifier_t eKey, unsigned int uiCharacter = 0)
    {
        CGUIKeyboardEvent kEvent(iType, 0, uiCharacter, eKey);
        Handler().HandleEvent(&kEvent);
    }
    // A pass without input. It lets work that depends on time alone, such as a long click that has
    // come due, run without a new mouse or key event.
    static void Pass() { Handler().HandleEvent(nullptr); }
    static void Advance(unsigned int uiMilliseconds)
    {
        // The duration has to be set before the tick, since that one tick moves the clock by the
        // whole step.
        Timer().SetStepDuration(uiMilliseconds);
        Timer().NextTick();
    }
    static void Click(int iX, int iY)
    {
        Press(iX, iY);
        Release(iX, iY);
    }
    // The recorded calls of the given handler only.
    static Calls_t Only(const std::string& kHandler)
    {
        Calls_t kCalls;
        for (const std::string& kEvent : Events())
        {
            // The handler name starts after the first space and has to match as a whole word. In
            // "button DoDragEnd 120 120" it starts at 7; looking for "DoDrag" matches six
            // characters, but the next one is 'E' instead of a space, so the line is rejected. A
            // line without arguments, such as "button GetFocus", passes because it ends right
            // there.
            const size_t uiStart = kEvent.find(' ') + 1;
            if (kEvent.compare(uiStart, kHandler.size(), kHandler) == 0 &&
                (kEvent.size() == uiStart + kHandler.size() || kEvent[uiStart + kHandler.size()] == ' '))
            {
                kCalls.push_back(kEvent);
            }
        }
        return kCalls;
    }
    // Everything recorded so far, and a fresh record.
    static Calls_t TakeAll()
    {
        Calls_t kCalls;
        // Swapping with an empty list hands over the records and clears the shared list in one
        // step.
        kCalls.swap(Events());
        return kCalls;
    }
    // The same without the user-event offers that precede every event.
    static Calls_t Take()
    {
        Calls_t kCalls;
        for (const std::string& kCall : TakeAll())
        {
            if (kCall.find(" DoUserEvent ") == std::string::npos)
            {
                kCalls.push_back(kCall);
            }
        }
        return kCalls;
    }
    // The full path of a call that starts at the button and is consumed by no one: an object's
    // behaviour comes before the object, and the child before its parent. The root is no recorder
    // and leaves no line, so an unconsumed call counts as four records, which is where the 4 and 8
    // in the tests come from.
    static Calls_t Chain(const std::string& kCall)
    {
        return {"buttonB " + kCall, "button " + kCall, "panelB " + kCall, "panel " + kCall};
    }

    // Plain pointers into the tree. When a hook deletes the button, m_pkButton keeps the old
    // address, so such a test must not use it afterwards.
    CRecComposite* m_pkPanel = nullptr;
    CRecBehaviour* m_pkPanelB = nullptr;
    CRecObject* m_pkButton = nullptr;
    CRecBehaviour* m_pkButtonB = nullptr;
    CRecObject* m_pkOther = nullptr;
};

TEST_F(EventHandlerTest, PressMoveAndReleaseWithinTheThresholdClicks)
{
    Press(120, 120);
    EXPECT_EQ(m_pkButton, Handler().GetPressedObject());
    EXPECT_EQ(m_pkButton, Handler().GetDraggedObject());
    int iX = 0;
    int iY = 0;
    Handler().GetDragStart(iX, iY);
    EXPECT_EQ(120, iX);
    EXPECT_EQ(120, iY);
    // 39 pixels stay one short of the limit that suppresses the click. While the button is being
    // dragged, the move produces DoDrag with the distance and position, but no enter or move
    // notification.
    Move(159, 120);
    Release(159, 120);
    // The focussed button's behaviour sees every event first, as a user event.
    Calls_t kExpected;
    for (const Calls_t& kPart :
         {Chain("DoUserEvent 7"), Chain("DoButtonDown 120 120"), Chain("DoUserEvent 4"),
          Chain("DoDrag 39 0 159 120"), Chain("DoUserEvent 6"), Chain("DoButtonUp 159 120"),
          Chain("DoClick 159 120"), Chain("DoDragEnd 159 120")})
    {
        kExpected.insert(kExpected.end(), kPart.begin(), kPart.end());
    }
    EXPECT_EQ(kExpected, TakeAll());
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    EXPECT_EQ(nullptr, Handler().GetDraggedObject());
    // With the drag over, the start position falls back to -1 on both axes, which no press inside
    // the window could leave behind.
    Handler().GetDragStart(iX, iY);
    EXPECT_EQ(-1, iX);
    EXPECT_EQ(-1, iY);
}

TEST_F(EventHandlerTest, MovingFortyPixelsOnOneAxisSuppressesTheClick)
{
    struct Case_t
    {
        int m_iX;
        int m_iY;
        bool m_bClickAfterDrag;
        size_t m_uiClicks;
    };
    // The limit applies to each axis by itself. Moving to (81, 81) is 39 pixels both ways, about
    // 55 in a straight line, and still clicks; (80, 81) reaches 40 on one axis and does not. The
    // last case repeats a 40 pixel move with the compatibility mode on, where the click comes
    // through.
    const Case_t akCases[] = {
        {159, 120, false, 4}, {160, 120, false, 0}, {120, 159, false, 4}, {120, 80, false, 0},
        {81, 81, false, 4},   {80, 81, false, 0},   {160, 120, true, 4},
    };
    for (const Case_t& kCase : akCases)
    {
        Handler().SetCompatibilityMode(kCase.m_bClickAfterDrag);
        // The pointer comes back to the press point before the release.
        Press(120, 120);
        Move(kCase.m_iX, kCase.m_iY);
        // Coming back does not restore the click: the distance that counts is the farthest reached
        // during the press, not the one at the release.
        Move(120, 120);
        Release(120, 120);
        EXPECT_EQ(kCase.m_uiClicks, Only("DoClick").size()) << kCase.m_iX << " " << kCase.m_iY;
        // Two moves through a chain of four make eight records.
        EXPECT_EQ(8u, Only("DoDrag").size()) << "drag input flows whatever the distance";
        Events().clear();
        // Moves past the double click time, so that the next case starts with an unrelated first
        // click.
        Advance(1000);
    }
}

TEST_F(EventHandlerTest, PressedLookFollowsThePointer)
{
    Press(120, 120);
    Move(250, 120);
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    // The button covers x from 100 up to but not including 200 and y from 100 to 150 in the same
    // way. (199, 149) is its last pixel and brings the pressed state back, while x = 200 is
    // already outside.
    Move(199, 149);
    EXPECT_EQ(m_pkButton, Handler().GetPressedObject());
    Move(200, 120);
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    // Released outside the button: no click, whatever the threshold.
    Release(250, 120);
    EXPECT_TRUE(Only("DoClick").empty());
}

TEST_F(EventHandlerTest, DoubleClickNeedsLessThanTheDoubleClickTimeOnTheSameObject)
{
    // Consuming both calls ends each chain at the button, so a call leaves two records instead of
    // four. The click is still expected after a consumed double click.
    m_pkButton->m_kConsumes = {"DoClick", "DoDoubleClick"};
    const Calls_t kDouble = {"buttonB DoDoubleClick 120 120", "button DoDoubleClick 120 120"};
    const Calls_t kClick = {"buttonB DoClick 120 120", "button DoClick 120 120"};
    struct Case_t
    {
        unsigned int m_uiGap;
        bool m_bDouble;
    };
    // The limit is exclusive: a gap of 299 ms makes a pair, 300 ms does not.
    for (const Case_t& kCase : {Case_t{299, true}, Case_t{300, false}})
    {
        Click(120, 120);
        Advance(kCase.m_uiGap);
        Events().clear();
        Click(120, 120);
        Calls_t kExpected = kCase.m_bDouble ? kDouble : Calls_t();
        kExpected.insert(kExpected.end(), kClick.begin(), kClick.end());
        // The double click comes first, then the click.
        Calls_t kCalls = Only("DoDoubleClick");
        const Calls_t kClicks = Only("DoClick");
        kCalls.insert(kCalls.end(), kClicks.begin(), kClicks.end());
        EXPECT_EQ(kExpected, kCalls) << kCase.m_uiGap;
        // Separates the cases, as the last click of one would otherwise pair with the first click
        // of the next.
        Advance(1000);
    }
    // A third click within the time of the second is a double click again.
    Click(120, 120);
    Advance(100);
    Click(120, 120);
    Advance(100);
    Events().clear();
    Click(120, 120);
    EXPECT_EQ((Calls_t{"buttonB DoDoubleClick 120 120", "button DoDoubleClick 120 120"}),
              Only("DoDoubleClick"));
    // Another object in between breaks the pair.
    Advance(1000);
    Click(120, 120);
    // This click lands on the other object and replaces the button as the first half of a pair.
    // The clock does not move here, so the time limit plays no part.
    Click(520, 120);
    Events().clear();
    Click(120, 120);
    EXPECT_TRUE(Only("DoDoubleClick").empty());
}

TEST_F(EventHandlerTest, LongClickRunsOnceAfterTheLongClickTimeAndTheReleaseStillClicks)
{
    // The idle time is 1000 ms while nothing is pending. After a press it tells how long until the
    // long click is due: 1 after 999 ms, 0 after 1000.
    EXPECT_EQ(1000u, Handler().GetIdleTime());
    Press(120, 120);
    EXPECT_EQ(1000u, Handler().GetIdleTime());
    Advance(999);
    EXPECT_EQ(1u, Handler().GetIdleTime());
    Pass();
    EXPECT_TRUE(Only("DoLongClick").empty());
    Advance(1);
    EXPECT_EQ(0u, Handler().GetIdleTime());
    // Reaching the time alone sends nothing; the long click goes out in the first pass after it.
    Pass();
    EXPECT_EQ(Chain("DoLongClick 120 120"), Only("DoLongClick"));
    EXPECT_EQ(1000u, Handler().GetIdleTime());
    // Another full period with the button still held must not repeat the long click, so the count
    // below stays at four. The release still clicks.
    Advance(1000);
    Pass();
    Release(120, 120);
    EXPECT_EQ(4u, Only("DoLongClick").size());
    EXPECT_EQ(Chain("DoClick 120 120"), Only("DoClick"));
}

TEST_F(EventHandlerTest, LongClickNeedsAStillPointerOverThePressedObject)
{
    Press(120, 120);
    // A detour of 40 pixels would suppress a click, but it does not rule out the long click once
    // the pointer has returned.
    Move(160, 120);
    Move(120, 120);
    Advance(1000);
    Pass();
    // Measured from the last pointer position, which is back at the press point.
    EXPECT_EQ(4u, Only("DoLongClick").size());
    Release(120, 120);
    Events().clear();

    Press(120, 120);
    // Here the pointer stays 41 pixels away from the press point when the time runs out.
    Move(161, 120);
    Advance(1000);
    Pass();
    Release(161, 120);
    EXPECT_TRUE(Only("DoLongClick").empty());

    // Still, but no longer over the pressed object.
    Press(195, 120);
    // Ten pixels are well within the limit, but the button ends at x = 200, so the pointer rests
    // over the panel.
    Move(205, 120);
    Advance(1000);
    Pass();
    Release(205, 120);
    EXPECT_TRUE(Only("DoLongClick").empty());
}

TEST_F(EventHandlerTest, RightButtonDrivesTheSamePressClickAndDragPath)
{
    Mouse(CGUIEvent::RBUTTONDOWN, 120, 120);
    EXPECT_EQ(m_pkButton, Handler().GetPressedObject());
    Move(130, 120);
    Mouse(CGUIEvent::RBUTTONUP, 130, 120);
    EXPECT_EQ(Chain("DoButtonDown 120 120"), Only("DoButtonDown"));
    EXPECT_EQ(Chain("DoDrag 10 0 130 120"), Only("DoDrag"));
    EXPECT_EQ(Chain("DoClick 130 120"), Only("DoClick"));
    EXPECT_EQ(Chain("DoDragEnd 130 120"), Only("DoDragEnd"));
    // The release has to drop the pending long click too, or the idle time would keep counting
    // down.
    EXPECT_EQ(1000u, Handler().GetIdleTime());
}

TEST_F(EventHandlerTest, RepeatedLeftPressWithoutReleaseIsIgnored)
{
    Press(120, 120);
    // This press lies over the other object. Were it accepted, it would replace the pressed button
    // and the release at the first point could not click it.
    Press(520, 120);
    EXPECT_EQ(m_pkButton, Handler().GetPressedObject());
    EXPECT_EQ(4u, Only("DoButtonDown").size());
    Release(120, 120);
    EXPECT_EQ(4u, Only("DoClick").size());
}

TEST_F(EventHandlerTest, ConsumingHandlerEndsTheChainAndGatesSkipObjects)
{
    // Consuming the button down keeps it from the button and the panel, but the press itself
    // stands and the click follows.
    m_pkButtonB->m_kConsumes = {"DoButtonDown"};
    m_pkButton->m_kConsumes = {"DoClick"};
    // Disabling the parent takes only the panel and its behaviour out of the chain; the button
    // inside it can still be clicked.
    m_pkPanel->SetDisabled(true);
    Press(120, 120);
    Release(120, 120);
    EXPECT_EQ((Calls_t{"buttonB DoButtonDown 120 120"}), Only("DoButtonDown"));
    EXPECT_EQ((Calls_t{"buttonB DoClick 120 120", "button DoClick 120 120"}), Only("DoClick"));
    // The disabled panel fails the clickable gate; the drag end has no gate.
    EXPECT_EQ((Calls_t{"buttonB DoButtonUp 120 120", "button DoButtonUp 120 120"}), Only("DoButtonUp"));
    EXPECT_EQ(Chain("DoDragEnd 120 120"), Only("DoDragEnd"));
}

TEST_F(EventHandlerTest, PointerEnterLeaveHighlightAndMove)
{
    // Puts the pointer over empty root area first, so that the next move is a real entry into the
    // button.
    Move(450, 450);
    Events().clear();
    Move(120, 120);
    EXPECT_EQ(m_pkButton, Handler().GetHighlightedObject());
    Calls_t kExpected = Chain("DoMouseEnter 120 120");
    const Calls_t kMoves = Chain("DoMouseMove 120 120");
    kExpected.insert(kExpected.end(), kMoves.begin(), kMoves.end());
    EXPECT_EQ(kExpected, Take());
    Move(520, 120);
    // The leave calls carry the new pointer position, not the last one inside the button, and come
    // before the other object hears of the enter.
    kExpected = Chain("DoMouseLeave 520 120");
    kExpected.push_back("other DoMouseEnter 520 120");
    kExpected.push_back("other DoMouseMove 520 120");
    EXPECT_EQ(kExpected, Take());
    EXPECT_EQ(m_pkOther, Handler().GetHighlightedObject());
    unsigned int uiX = 0;
    unsigned int uiY = 0;
    Handler().GetLastMousePos(uiX, uiY);
    EXPECT_EQ(520u, uiX);
    EXPECT_EQ(120u, uiY);
    // Switching highlighting off takes effect on the next move, even though the pointer stays over
    // the same object.
    Handler().SetHighlightingDisabled(true);
    Move(521, 120);
    EXPECT_EQ(nullptr, Handler().GetHighlightedObject());
}

TEST_F(EventHandlerTest, KeysReachTheFocussedObject)
{
    struct Case_t
    {
        GUIKeyIdentifier_t m_eKey;
        Calls_t m_kAfterKeyDown;
        bool m_bPressed;
    };
    // Enter and space click with (-1, -1), since no pointer position is involved. Escape marks the
    // button as pressed without clicking it, and the page keys change a value without pressing. An
    // ordinary key goes no further than DoKeyDown.
    const Case_t akCases[] = {
        {GUIKEY_ENTER, Chain("DoClick -1 -1"), true},
        {GUIKEY_SPACE, Chain("DoClick -1 -1"), true},
        {GUIKEY_ESCAPE, {}, true},
        {GUIKEY_PAGEUP, Chain("Increase"), false},
        {GUIKEY_PAGEDOWN, Chain("Decrease"), false},
        {GUIKEY_A, {}, false},
    };
    for (const Case_t& kCase : akCases)
    {
        Events().clear();
        Key(CGUIEvent::KEYDOWN, kCase.m_eKey);
        const std::string kKey = Args({float(kCase.m_eKey), 0.0f});
        // The order matters: the offer as a user event comes first, then the key itself, and the
        // action derived from it last, because either of the first two may stop it.
        Calls_t kExpected = Chain("DoUserEvent 0");
        const Calls_t kDown = Chain("DoKeyDown" + kKey);
        kExpected.insert(kExpected.end(), kDown.begin(), kDown.end());
        kExpected.insert(kExpected.end(), kCase.m_kAfterKeyDown.begin(), kCase.m_kAfterKeyDown.end());
        EXPECT_EQ(kExpected, TakeAll()) << kCase.m_eKey;
        EXPECT_EQ(kCase.m_bPressed ? m_pkButton : nullptr, Handler().GetPressedObject()) << kCase.m_eKey;
        EXPECT_FALSE(Handler().MouseWasUsed());
        Key(CGUIEvent::KEYUP, kCase.m_eKey);
        EXPECT_EQ(nullptr, Handler().GetPressedObject()) << kCase.m_eKey;
        EXPECT_EQ(Chain("DoKeyUp" + kKey), Only("DoKeyUp"));
    }
    Events().clear();
    // 'x' has the code 120; the zeros are the missing key and modifiers.
    Key(CGUIEvent::CHAR, GUIKEY_NONE, 'x');
    EXPECT_EQ(Chain("DoChar 120 0 0"), Only("DoChar"));
}

TEST_F(EventHandlerTest, ConsumedKeyDownOrUserEventStopsTheKeyHandling)
{
    // The button and its behaviour see the key before the panel's behaviour consumes it. One
    // consumer anywhere on the path is enough to cancel the click that Enter stands for.
    m_pkPanelB->m_kConsumes = {"DoKeyDown"};
    Key(CGUIEvent::KEYDOWN, GUIKEY_ENTER);
    EXPECT_TRUE(Only("DoClick").empty());
    EXPECT_EQ(nullptr, Handler().GetPressedObject());

    // A consumed user event ends the handling of the whole event, so the press and the key leave
    // one record each.
    m_pkButtonB->m_kConsumes = {"DoUserEvent"};
    Events().clear();
    Press(120, 120);
    Key(CGUIEvent::KEYDOWN, GUIKEY_ENTER);
    EXPECT_EQ((Calls_t{"buttonB DoUserEvent 7", "buttonB DoUserEvent 0"}), TakeAll());
    // The early exit has to reset the current event as well, because the event was a local of the
    // helper and no longer exists.
    EXPECT_EQ(nullptr, Handler().GetCurrentEvent());
}

TEST_F(EventHandlerTest, ArrowKeysMoveTheFocusByDirection)
{
    // A grid of three beside the panel: a (450, 300), b (650, 300), c (450, 500).
    CRecObject* pkA = new CRecObject("a", m_pkRoot, 450.0f, 300.0f, 50.0f, 50.0f, ObjectHandle_t(10));
    CRecObject* pkB = new CRecObject("b", m_pkRoot, 650.0f, 300.0f, 50.0f, 50.0f, ObjectHandle_t(11));
    CRecObject* pkC = new CRecObject("c", m_pkRoot, 450.0f, 500.0f, 50.0f, 50.0f, ObjectHandle_t(12));
    m_pkRoot->UpdateInvalidation();
    Handler().SetFocussedObject(pkA);
    struct Step_t
    {
        GUIKeyIdentifier_t m_eKey;
        CGUIObject* m_pkFocussed;
    };
    // The steps build on each other: each key starts from the object focussed by the one before,
    // and the last one returns to a.
    const Step_t akSteps[] = {{GUIKEY_RIGHT, pkB}, {GUIKEY_LEFT, pkA}, {GUIKEY_DOWN, pkC}, {GUIKEY_UP, pkA}};
    for (const Step_t& kStep : akSteps)
    {
        Key(CGUIEvent::KEYDOWN, kStep.m_eKey);
        EXPECT_EQ(kStep.m_pkFocussed, Handler().GetFocussedObject()) << kStep.m_eKey;
        Key(CGUIEvent::KEYUP, kStep.m_eKey);
    }
}

TEST_F(EventHandlerTest, ArrowKeysNeverMoveTheFocusToTheRoot)
{
    // A focussable root holds the focus while nothing else has it; its centre, that of
    // the screen, is no neighbour of anything.
    m_pkRoot->SetFocussable(true);
    CRecObject* pkA = new CRecObject("a", m_pkRoot, 450.0f, 300.0f, 50.0f, 50.0f, ObjectHandle_t(10));
    m_pkRoot->UpdateInvalidation();
    Handler().SetFocussedObject(pkA);
    // The root's centre is (400, 300) and that of a is (475, 325). Seen from a it lies to the left
    // and closer than the button or the panel, so it would win if the root were a candidate.
    Key(CGUIEvent::KEYDOWN, GUIKEY_LEFT);
    EXPECT_NE(static_cast<CGUIObject*>(m_pkRoot), Handler().GetFocussedObject());
    EXPECT_NE(nullptr, Handler().GetFocussedObject());
}

TEST_F(EventHandlerTest, TabMovesTheFocusInTabOrderAndShiftTabBack)
{
    CRecObject* pkA = new CRecObject("a", m_pkRoot, 450.0f, 300.0f, 50.0f, 50.0f, ObjectHandle_t(10));
    CRecObject* pkB = new CRecObject("b", m_pkRoot, 650.0f, 300.0f, 50.0f, 50.0f, ObjectHandle_t(11));
    CRecObject* pkC = new CRecObject("c", m_pkRoot, 450.0f, 500.0f, 50.0f, 50.0f, ObjectHandle_t(12));
    m_pkRoot->UpdateInvalidation();
    Handler().SetFocussedObject(pkA);
    struct Step_t
    {
        unsigned int m_uiModifiers;
        CGUIObject* m_pkFocussed;
    };
    const Step_t akSteps[] = {
        {0u, pkB}, {0u, pkC}, {CGUIEvent::MODIFIER_SHIFT, pkB}, {CGUIEvent::MODIFIER_SHIFT, pkA}};
    for (const Step_t& kStep : akSteps)
    {
        // Built by hand because Key sends no modifiers, and shift is what reverses the direction.
        CGUIKeyboardEvent kDown(CGUIEvent::KEYDOWN, kStep.m_uiModifiers, 0, GUIKEY_TAB);
        Handler().HandleEvent(&kDown);
        EXPECT_EQ(kStep.m_pkFocussed, Handler().GetFocussedObject()) << kStep.m_uiModifiers;
        CGUIKeyboardEvent kUp(CGUIEvent::KEYUP, kStep.m_uiModifiers, 0, GUIKEY_TAB);
        Handler().HandleEvent(&kUp);
    }
}

TEST_F(EventHandlerTest, ModalDialogConfinesPointerInputButNotGestures)
{
    // The dialog covers x 450 to 750 and y 300 to 550, with ok at (460, 310). The button at (100,
    // 100) and the list at the top lie outside it.
    CRecComposite* pkDialog =
        new CRecComposite("dialog", m_pkRoot, 450.0f, 300.0f, 300.0f, 250.0f, ObjectHandle_t(20));
    CRecObject* pkOk = new CRecObject("ok", pkDialog, 10.0f, 10.0f, 50.0f, 50.0f, ObjectHandle_t(21));
    CRecComposite* pkList =
        new CRecComposite("list", m_pkRoot, 450.0f, 0.0f, 300.0f, 90.0f, ObjectHandle_t(22));
    m_pkRoot->UpdateInvalidation();
    Handler().SetModalDialog(pkDialog);
    // The focus moved into the dialog.
    EXPECT_TRUE(Handler().GetFocussedObject() == pkDialog || Handler().GetFocussedObject() == pkOk);
    Events().clear();

    Press(120, 120);
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    Move(121, 120);
    EXPECT_EQ(nullptr, Handler().GetHighlightedObject());
    Release(121, 120);
    Mouse(CGUIEvent::MOUSEWHEEL, 120, 120, 2.0f);
    // Press, move, release and wheel over the button must all stay unheard. Searching for "button"
    // also finds the lines of buttonB.
    for (const std::string& kCall : Take())
    {
        EXPECT_EQ(std::string::npos, kCall.find("button")) << kCall;
    }

    Handler().AddModalDialogException(pkList);
    // The list lies outside the dialog and receives input only as an exception. The wheel delta of
    // 2 arrives as -2, and shift sets the alternate flag, shown as 1.
    Mouse(CGUIEvent::MOUSEWHEEL, 500, 50, 2.0f, CGUIEvent::MODIFIER_SHIFT);
    EXPECT_EQ((Calls_t{"list DoScroll 500 50 -2 1"}), Only("DoScroll"));

    // The pinch hits the button outside the dialog and still travels its whole chain.
    CGUIGestureEvent kPinch(120, 120, 1.5f, 10.0f, 10.0f);
    Handler().HandleEvent(&kPinch);
    EXPECT_EQ(Chain("DoScale 1.5"), Only("DoScale"));

    Events().clear();
    Click(470, 320);
    EXPECT_EQ((Calls_t{"ok DoClick 470 320", "dialog DoClick 470 320"}), Only("DoClick"));
    // Once the dialog is released, the button answers to the pointer again with its full chain.
    Handler().ReleaseModalDialog(pkDialog);
    Events().clear();
    Click(120, 120);
    EXPECT_EQ(4u, Only("DoClick").size());
}

TEST_F(EventHandlerTest, ObjectDeletedInsideItsOwnClickEndsTheChain)
{
    CRecObject* pkButton = m_pkButton;
    // The pointer is captured by value, so the hook does not depend on the fixture or on a member
    // of the object it deletes.
    pkButton->m_kHook = [pkButton](const std::string& kHandler)
    {
        if (kHandler == "DoClick")
        {
            delete pkButton;
        }
    };
    // Makes the button the highlighted object and the one under the pointer, so that the checks
    // below test references that really were set.
    Move(120, 120);
    Click(120, 120);
    // The deletion happens in the button's own call, so the walk has to stop without asking it for
    // its parent; panelB and panel hear nothing.
    EXPECT_EQ((Calls_t{"buttonB DoClick 120 120", "button DoClick 120 120"}), Only("DoClick"));
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    EXPECT_EQ(nullptr, Handler().GetFocussedObject());
    EXPECT_EQ(nullptr, Handler().GetHighlightedObject());
    EXPECT_EQ(nullptr, Handler().GetObjectUnderMousePointer());
    EXPECT_EQ(nullptr, Handler().GetFormerlyUnderMouseObject());
    // Dragged when it died: no drag end reaches anyone.
    EXPECT_EQ(nullptr, Handler().GetDraggedObject());
    EXPECT_TRUE(Only("DoDragEnd").empty());
    // Nothing remembers the dead button for a double click.
    Click(120, 120);
    EXPECT_TRUE(Only("DoDoubleClick").empty());
}

TEST_F(EventHandlerTest, ObjectDeletedByTheDoubleClickIsNotClicked)
{
    CRecObject* pkButton = m_pkButton;
    pkButton->m_kHook = [pkButton](const std::string& kHandler)
    {
        if (kHandler == "DoDoubleClick")
        {
            delete pkButton;
        }
    };
    // The first click does not trigger the hook. The button dies in the second, between the double
    // click and the click that would normally follow.
    Click(120, 120);
    Events().clear();
    Click(120, 120);
    EXPECT_EQ((Calls_t{"buttonB DoDoubleClick 120 120", "button DoDoubleClick 120 120"}),
              Only("DoDoubleClick"));
    EXPECT_TRUE(Only("DoClick").empty());
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
}

TEST_F(EventHandlerTest, FocusRequestsDuringAFocusChangeRunInOrder)
{
    m_pkButton->m_kHook = [this](const std::string& kHandler)
    {
        if (kHandler == "LoseFocus")
        {
            // This request arrives while the change to the other object is under way. It is
            // queued: the running change completes, including the GetFocus of the other object,
            // and then a second change moves the focus to the panel. That is why the other object
            // is the formerly focussed one.
            Handler().SetFocussedObject(m_pkPanel);
        }
    };
    Handler().SetFocussedObject(m_pkOther);
    EXPECT_EQ(m_pkPanel, Handler().GetFocussedObject());
    EXPECT_EQ(m_pkOther, Handler().GetFormerlyFocussedObject());
    EXPECT_EQ((Calls_t{"buttonB LoseFocus", "button LoseFocus", "panelB LoseFocus", "panel LoseFocus",
                       "other GetFocus", "other LoseFocus", "panelB GetFocus", "panel GetFocus"}),
              Take());
}

TEST_F(EventHandlerTest, ObjectDyingWithAPendingFocusRequestIsNeverFocussed)
{
    CRecObject* pkDoomed =
        new CRecObject("doomed", m_pkRoot, 700.0f, 500.0f, 50.0f, 50.0f, ObjectHandle_t(30));
    m_pkButton->m_kHook = [&pkDoomed](const std::string& kHandler)
    {
        if (kHandler == "LoseFocus" && pkDoomed != nullptr)
        {
            // The request comes before the deletion, so the handler holds a pending entry for an
            // object that then dies. Clearing pkDoomed first keeps a further LoseFocus from
            // deleting it twice.
            EventHandler().SetFocussedObject(pkDoomed);
            CGUIObject* pkObject = pkDoomed;
            pkDoomed = nullptr;
            delete pkObject;
        }
    };
    Handler().SetFocussedObject(m_pkOther);
    EXPECT_EQ(m_pkOther, Handler().GetFocussedObject());
    EXPECT_TRUE(Only("GetFocus") == (Calls_t{"other GetFocus"}));
}

TEST_F(EventHandlerTest, ObjectDyingInItsOwnFocusNotificationEndsOnlyItsWalk)
{
    CRecObject* pkButton = m_pkButton;
    pkButton->m_kHook = [pkButton](const std::string& kHandler)
    {
        if (kHandler == "LoseFocus")
        {
            delete pkButton;
        }
    };
    Handler().SetFocussedObject(m_pkOther);
    // The walk up from the dead button stops; the new object still hears of its focus.
    EXPECT_EQ((Calls_t{"buttonB LoseFocus", "button LoseFocus", "other GetFocus"}), Take());
    EXPECT_EQ(m_pkOther, Handler().GetFocussedObject());
    EXPECT_EQ(nullptr, Handler().GetFormerlyFocussedObject());
}

TEST_F(EventHandlerTest, ProgrammedClickRestoresThePressedObject)
{
    // Escape gives a pressed object without a click, and no key up follows, so the button stays
    // pressed.
    Key(CGUIEvent::KEYDOWN, GUIKEY_ESCAPE);
    ASSERT_EQ(m_pkButton, Handler().GetPressedObject());
    Events().clear();
    EXPECT_FALSE(Handler().ExecuteClickHandler(m_pkOther));
    // The click lands in the centre of the object: 500 + 100 / 2 = 550 and 100 + 50 / 2 = 125. The
    // return value tells whether someone consumed it, which is not the case here.
    EXPECT_EQ((Calls_t{"other DoClick 550 125"}), Take());
    EXPECT_EQ(m_pkButton, Handler().GetPressedObject());
    m_pkOther->m_kConsumes = {"DoClick"};
    EXPECT_TRUE(Handler().ExecuteClickHandler(m_pkOther));
    // A null object and a disabled one are refused with false; the latter does not get a DoClick
    // either.
    EXPECT_FALSE(Handler().ExecuteClickHandler(nullptr));
    m_pkOther->SetDisabled(true);
    Events().clear();
    EXPECT_FALSE(Handler().ExecuteClickHandler(m_pkOther));
    EXPECT_TRUE(Take().empty());

    // The saved pressed object dies during the click: nothing dangles.
    m_pkOther->SetDisabled(false);
    CRecObject* pkButton = m_pkButton;
    m_pkOther->m_kHook = [pkButton](const std::string& kHandler)
    {
        if (kHandler == "DoClick")
        {
            delete pkButton;
        }
    };
    // The other object still consumes DoClick, hence true. The button was set aside for the length
    // of the call and must not be put back once it is dead.
    EXPECT_TRUE(Handler().ExecuteClickHandler(m_pkOther));
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
}

TEST_F(EventHandlerTest, ModalEventsReportTheReleasedButton)
{
    CRecComposite* pkBox =
        new CRecComposite("box", m_pkRoot, 450.0f, 300.0f, 300.0f, 250.0f, ObjectHandle_t(40));
    CRecObject* pkYes = new CRecObject("yes", pkBox, 10.0f, 10.0f, 50.0f, 50.0f, ObjectHandle_t(41));
    new CRecObject("no", pkBox, 100.0f, 10.0f, 50.0f, 50.0f, ObjectHandle_t(42));
    m_pkRoot->UpdateInvalidation();
    Handler().SetModalDialog(pkBox);

    // (570, 320) lies in the "no" button, which starts at 450 + 100 = 550 and 300 + 10 = 310.
    CGUIMouseEvent kDown(CGUIEvent::LBUTTONDOWN, 0, 570, 320, true, false);
    CGUIMouseEvent kUp(CGUIEvent::LBUTTONUP, 0, 570, 320, false, false);
    // A press alone decides nothing and returns 0; the ID of the hit button is reported on the
    // release.
    EXPECT_EQ(ObjectHandle_t(0),
              Handler().HandleModalEvents(&kDown, ObjectHandle_t(41), ObjectHandle_t(42), ObjectHandle_t(0)));
    EXPECT_EQ(ObjectHandle_t(42),
              Handler().HandleModalEvents(&kUp, ObjectHandle_t(41), ObjectHandle_t(42), ObjectHandle_t(0)));

    pkYes->RequestFocus();
    CGUIKeyboardEvent kEnter(CGUIEvent::KEYDOWN, 0, 0, GUIKEY_ENTER);
    // Enter reports the focussed button as soon as the key goes down, while escape below reports
    // the second ID although "yes" has the focus.
    EXPECT_EQ(ObjectHandle_t(41), Handler().HandleModalEvents(&kEnter, ObjectHandle_t(41), ObjectHandle_t(42),
                                                              ObjectHandle_t(0)));
    CGUIKeyboardEvent kEnterUp(CGUIEvent::KEYUP, 0, 0, GUIKEY_ENTER);
    Handler().HandleEvent(&kEnterUp);
    CGUIKeyboardEvent kEscape(CGUIEvent::KEYDOWN, 0, 0, GUIKEY_ESCAPE);
    EXPECT_EQ(ObjectHandle_t(42), Handler().HandleModalEvents(&kEscape, ObjectHandle_t(41),
                                                              ObjectHandle_t(42), ObjectHandle_t(0)));
    Handler().HandleEvent(&kEnterUp);
    // None of the given IDs belongs to a button in the box, so the key yields 0, as does a call
    // without an event.
    EXPECT_EQ(ObjectHandle_t(0),
              Handler().HandleModalEvents(&kEnter, ObjectHandle_t(7), ObjectHandle_t(8), ObjectHandle_t(9)));
    EXPECT_EQ(ObjectHandle_t(0), Handler().HandleModalEvents(nullptr, ObjectHandle_t(41), ObjectHandle_t(42),
                                                             ObjectHandle_t(0)));
}

TEST_F(EventHandlerTest, DisabledHandlingStillAssignsAFocus)
{
    Handler().SetDisableEventHandling(true);
    // Takes the focus away first, so that there is one to assign while handling is disabled.
    Handler().FocusLost();
    Events().clear();
    Click(120, 120);
    Key(CGUIEvent::KEYDOWN, GUIKEY_ENTER);
    // The root's FocusAny gave the focus to the first focussable object.
    EXPECT_EQ(Chain("GetFocus"), Take());
    EXPECT_EQ(m_pkButton, Handler().GetFocussedObject());
    EXPECT_EQ(nullptr, Handler().GetPressedObject());
    // The input ignored before must leave no half-finished press behind, so a normal click works
    // at once.
    Handler().SetDisableEventHandling(false);
    Click(120, 120);
    EXPECT_EQ(4u, Only("DoClick").size());
}
} // namespace
