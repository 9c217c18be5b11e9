/*
 * Checks how click repeating, multitouch, object state, object visuals and tab switching act on a
 * small object tree. The fixture drives the shared timer by hand: StartClockAt sets an origin,
 * Press sends the button down, HoldUntil moves the clock and gives the event handler empty passes,
 * and the box notes its clicks relative to that origin. StartClockAt therefore has to come before
 * a press. The state, visuals and tab tests call DoClick directly on behaviours that find their
 * targets by object ID, so the fixture's IDs matter. The last test writes each behaviour as XML,
 * reads it back through the factory and compares the text.
 */
#include "dynamics/DynamicsTestSupport.h"

#include "dynamics/behaviours/CGUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"
#include "dynamics/behaviours/CGUIObjectStateBehaviour.h"
#include "dynamics/behaviours/CGUIObjectVisualsBehaviour.h"
#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"
#include "zt/CGUIException.h"
#include "support/ClassIDLines.h"

#include <cmath>
#include <limits>

using namespace dyntest;

namespace
{
CGUITimer& Timer()
{
    return Registry().GetTimer();
}

// Records the time of every click that reaches it.
class CClickedObject : public objtest::CSpyObject
{
public:
    using objtest::CSpyObject::CSpyObject;
    bool DoClick(const float&, const float&) override
    {
        // The unsigned difference stays right when the clock wraps: with an origin of 0xFFFFFFFF -
        // 2500 and a clock reading 9, it gives 2510.
        m_kClicks.push_back(Timer().GetTime() - m_uiOrigin);
        return true;
    }
    std::vector<unsigned int> m_kClicks;
    // Set by StartClockAt. Click times are elapsed milliseconds from here, not clock readings.
    unsigned int m_uiOrigin = 0;
};

// root
//   panel (composite, ID 10): tab1 (11), tab2 (13), tab3 (14)
//   box (ID 12, at 0,0 50 x 20), clicked when it repeats
class ObjectBehaviourTest : public DynamicsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the objects below are created under m_pkRoot.
        DynamicsTest::SetUp();
        // The panel starts at y 100, clear of the box, so the mouse events at 25,10 meet only the
        // box.
        m_pkPanel = new objtest::CSpyComposite(m_pkRoot, 0, 100, 100, 50, 10, "panel");
        // Creation order is child order: index 0 is ID 11, index 1 is ID 13 and index 2 is ID 14.
        // Visible() and the GetChild calls rely on it.
        for (int iID : {11, 13, 14})
        {
            new objtest::CSpyObject(m_pkPanel, 0, 0, 20, 20, iID, "tab");
        }
        m_pkBox = new CClickedObject(m_pkRoot, 0, 0, 50, 20, 12, "box");
        // The event handler outlives a single test, so its long click time is kept here and put
        // back in TearDown. One test changes it to 600.
        m_uiLongClickTime = objtest::EventHandler().GetLongClickTime();
    }
    void TearDown() override
    {
        objtest::EventHandler().SetLongClickTime(m_uiLongClickTime);
        DynamicsTest::TearDown();
    }

    // Moves the clock to the time from the origin, in steps of 10 ms, running the timer.
    void HoldUntil(unsigned int uiTime)
    {
        // Stops at the first step that reaches uiTime. Times that are no multiple of 10 are
        // overshot: 1355 would end at 1360. Going in small steps lets each repeat click be
        // recorded at its own time instead of at the end of one long jump.
        while (Timer().GetTime() - m_pkBox->m_uiOrigin < uiTime)
        {
            Timer().SetStepDuration(10);
            Timer().NextTick();
            Timer().Process();
            // A pass without an event, in which the handler may see a long click.
            objtest::EventHandler().HandleEvent(nullptr);
        }
    }
    // Puts the clock at the time given and makes it the origin of the click times.
    void StartClockAt(unsigned int uiTime)
    {
        // One single step covers the whole distance, so the clock lands exactly on uiTime. The
        // time should lie ahead of the clock, as the unsigned difference turns a time behind it
        // into a very large step.
        Timer().SetStepDuration(uiTime - Timer().GetTime());
        Timer().NextTick();
        Timer().Process();
        m_pkBox->m_uiOrigin = Timer().GetTime();
    }
    static void Mouse(int iType)
    {
        // The point 25,10 is the middle of the box at its starting place and size. The fifth
        // argument is true for the press and false for the release.
        CGUIMouseEvent kEvent(iType, 0, 25, 10, iType == CGUIEvent::LBUTTONDOWN, false);
        objtest::EventHandler().HandleEvent(&kEvent);
    }
    // A press on the box held until the time, and its release.
    void Press(unsigned int uiRelease)
    {
        // The press happens at the origin, so uiRelease is also the length of the hold. A call
        // without a fresh StartClockAt would measure from the old origin.
        Mouse(CGUIEvent::LBUTTONDOWN);
        HoldUntil(uiRelease);
        Mouse(CGUIEvent::LBUTTONUP);
    }
    // Puts the behaviour on the box and hands it back as a reference for further calls. The tests
    // never delete it themselves, and the reference must not be used after the box gets another
    // behaviour.
    CGUIAutoRepeatBehaviour& Repeater(CGUIAutoRepeatBehaviour* pkBehaviour)
    {
        m_pkBox->SetBehaviour(pkBehaviour);
        return *pkBehaviour;
    }
    // Gives one character for each tab in child order, V for shown and - for invisible. "-V-"
    // means that only the tab with ID 13 shows.
    std::string Visible() const
    {
        std::string kVisible;
        for (unsigned int ui = 0; ui < m_pkPanel->GetNumberOfChildren(); ++ui)
        {
            kVisible += m_pkPanel->GetChild(ui)->IsInvisible() ? "-" : "V";
        }
        return kVisible;
    }

    objtest::CSpyComposite* m_pkPanel = nullptr;
    CClickedObject* m_pkBox = nullptr;
    unsigned int m_uiLongClickTime = 0;
};

// Both ends are included: from 3120 to 3200 in steps of 20 gives 3120, 3140, 3160, 3180 and 3200.
// The step must not be 0, or the loop would not end.
std::vector<unsigned int> Every(unsigned int uiFrom, unsigned int uiTo, unsigned int uiStep)
{
    std::vector<unsigned int> kTimes;
    for (unsigned int ui = uiFrom; ui <= uiTo; ui += uiStep)
    {
        kTimes.push_back(ui);
    }
    return kTimes;
}
} // namespace

TEST_F(ObjectBehaviourTest, AutoRepeatClicksAfterTheDelayAndSwallowsTheReleaseClick)
{
    CGUIAutoRepeatBehaviour& rkRepeat = Repeater(new CGUIAutoRepeatBehaviour());
    StartClockAt(5000);
    // The default repeater first clicks at 1100 and then every 100 ms. The release at 1350 falls
    // between two repeats, so a click of its own would show up as a fourth entry.
    Press(1350);
    EXPECT_EQ((std::vector<unsigned int>{1100, 1200, 1300}), m_pkBox->m_kClicks);
    // The release must also take the behaviour off the timer, otherwise it would go on clicking
    // without a button held.
    EXPECT_FALSE(Timer().IsAnimating(&rkRepeat));

    m_pkBox->m_kClicks.clear();
    StartClockAt(Timer().GetTime() + 1000);
    // Released long before the first repeat, the press counts as a plain click and is let through
    // at 200, the moment of the release.
    Press(200);
    EXPECT_EQ(std::vector<unsigned int>{200}, m_pkBox->m_kClicks);
    EXPECT_FALSE(Timer().IsAnimating(&rkRepeat));
}

TEST_F(ObjectBehaviourTest, AutoRepeatSwitchesToAFurtherIntervalAlsoAcrossTheClockWrap)
{
    // The second start lies 2501 ms before the 32-bit clock returns to 0, so the wrap falls inside
    // the 3200 ms hold. The click times must be the same as from the harmless start at 1000.
    for (unsigned int uiStart : {1000u, 0xFFFFFFFFu - 2500u})
    {
        // The box is shared by both rounds, so the clicks of the first have to go before the
        // second is compared.
        m_pkBox->m_kClicks.clear();
        CGUIAutoRepeatBehaviour& rkRepeat = Repeater(new CGUIAutoRepeatBehaviour());
        rkRepeat.AddAdditionalPhase(2000, 20);
        EXPECT_EQ(1u, rkRepeat.GetNumberOfAdditionalPhases());
        StartClockAt(uiStart);
        Press(3200);
        // 100 ms until more than 2000 ms of repeating have passed, then 20 ms.
        std::vector<unsigned int> kExpected = Every(1100, 3100, 100);
        // Repeating counts from 1000. At 3000 exactly 2000 ms have passed, which is not yet more,
        // so the next click is still 100 ms later at 3100. From there the 20 ms interval gives
        // 3120 up to 3200.
        for (unsigned int uiTime : Every(3120, 3200, 20))
        {
            kExpected.push_back(uiTime);
        }
        EXPECT_EQ(kExpected, m_pkBox->m_kClicks) << uiStart;
    }
}

TEST_F(ObjectBehaviourTest, AutoRepeatOnLongClickStartsOnlyThereAndEndsWithADrag)
{
    // The arguments are long click use, initial delay and interval. With long click use on, the
    // delay of 1000 plays no part in the expected times: the first click comes at 650, which is
    // the long click time of 600 plus one interval of 50.
    CGUIAutoRepeatBehaviour& rkRepeat = Repeater(new CGUIAutoRepeatBehaviour(true, 1000, 50));
    objtest::EventHandler().SetLongClickTime(600);
    StartClockAt(3000);
    Press(300);
    // A hold of 300 ms ends before the long click at 600. No repeat starts, and the short press
    // does not click either, unlike in the mode without long click.
    EXPECT_TRUE(m_pkBox->m_kClicks.empty());

    StartClockAt(Timer().GetTime() + 1000);
    // The press is sent by hand instead of through Press, because the drag has to end while the
    // button is still down.
    Mouse(CGUIEvent::LBUTTONDOWN);
    HoldUntil(800);
    // Called directly on the behaviour, without any mouse movement. The further 200 ms of holding
    // would add clicks at 850, 900, 950 and 1000 if the drag end did not stop the repeating.
    rkRepeat.DoDragEnd(0, 0);
    HoldUntil(1000);
    EXPECT_EQ((std::vector<unsigned int>{650, 700, 750, 800}), m_pkBox->m_kClicks);
    // The click that ends the press is swallowed, the next one passes.
    Mouse(CGUIEvent::LBUTTONUP);
    EXPECT_EQ(4u, m_pkBox->m_kClicks.size());
    objtest::EventHandler().ExecuteClickHandler(m_pkBox);
    EXPECT_EQ(5u, m_pkBox->m_kClicks.size());
}

TEST_F(ObjectBehaviourTest, AutoRepeatReadsThePhasesTheFileHoldsUnderANegativeCount)
{
    // The part common to all cases, up to the phase count. Each case adds its own count, its
    // phases and the closing tag.
    const std::string kHead = "<GUIAutoRepeatBehaviour>\n" +
                              classid::Behaviour(CGUIAutoRepeatBehaviour::BEHAVIOUR_CLASS_ID) +
                              "<ClassVersion>2</ClassVersion>\n<UseLongClick>false</UseLongClick>\n"
                              "<InitialDelay>500</InitialDelay>\n<Interval>40</Interval>\n";
    const std::string kTwo = "<StartTime>5</StartTime>\n<Interval>6</Interval>\n"
                             "<StartTime>7</StartTime>\n<Interval>8</Interval>\n";
    // The count as written, the phases that follow it, the phases read and the line's words.
    const struct
    {
        // Kept as text because it is pasted into the XML as it stands, including counts that do
        // not match the phases.
        const char* pcCount;
        std::string kPhases;
        unsigned int uiRead;
        // A null pointer means that the case must log no error at all. Otherwise exactly one error
        // line is expected, and it must contain these words.
        const char* pcWords;
    } akCases[] = {
        {"2", kTwo, 2, nullptr},
        {"-1", "", 0, "the negative RepeatPhases -1; it reads no phases."},
        {"-1", kTwo, 2, "the negative RepeatPhases -1; it reads the 2 phases the file holds."},
        {"2000000000", "<StartTime>5</StartTime>\n<Interval>6</Interval>\n", 1,
         "RepeatPhases 2000000000, but the file holds 1 phase; it reads the 1."},
        {"1", kTwo, 2, "RepeatPhases 1, but the file holds 2 phases; it reads the 2."},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(rkCase.pcCount) + " " + rkCase.kPhases);
        // A new behaviour for each case, so phases read earlier cannot add to the number checked.
        CGUIAutoRepeatBehaviour kRead;
        streamtest::CLogCapture kLog;
        ReadBlockInto(kRead, kHead + "<RepeatPhases>" + rkCase.pcCount + "</RepeatPhases>\n" +
                                 rkCase.kPhases + "</GUIAutoRepeatBehaviour>\n");
        EXPECT_EQ(rkCase.uiRead, kRead.GetNumberOfAdditionalPhases());
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        // This has to be an ASSERT, since kErrors[0] is read next and would not exist in an empty
        // list.
        ASSERT_EQ(rkCase.pcWords != nullptr ? 1u : 0u, kErrors.size());
        if (rkCase.pcWords != nullptr)
        {
            EXPECT_NE(std::string::npos, kErrors[0].find(rkCase.pcWords)) << kErrors[0];
        }
    }
    // A phase cut in half is refused.
    CGUIAutoRepeatBehaviour kCut;
    // The start time has no interval after it. Half a phase cannot be kept as a whole one, so here
    // the reader throws instead of logging and reading on.
    EXPECT_THROW(ReadBlockInto(kCut, kHead + "<RepeatPhases>1</RepeatPhases>\n<StartTime>5</StartTime>\n"
                                             "</GUIAutoRepeatBehaviour>\n"),
                 CGUIStreamingException);
}

TEST_F(ObjectBehaviourTest, MultitouchScalesAroundTheCentreOrMovesOnScroll)
{
    CGUIMultitouchBehaviour* pkScale =
        new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MULTITOUCH_SCALE, true, 4.0f);
    m_pkBox->SetBehaviour(pkScale);
    // The gesture scale times the factor is added to both sides in pixels: 1.5 * 4 = 6 turns 50x20
    // into 56x26. With the centre kept at 25,10, the corner moves by half of that to -3,-3.
    EXPECT_TRUE(pkScale->DoScale(1.5f));
    EXPECT_EQ("-3,-3 56x26", objtest::Geometry(*m_pkBox));
    // A behaviour answers only its own gesture. The false return leaves the other one unhandled,
    // and the scroll behaviour below does the same with a scale.
    EXPECT_FALSE(pkScale->DoScroll(0, 0, 5.0f, false));
    const float fInf = std::numeric_limits<float>::infinity();
    for (float fScale : {std::nanf(""), fInf, 0.0f})
    {
        // The scale of 0 is paired with an infinite factor because 0 times infinity is not a
        // number. So a check of the scale alone would not be enough: the product has to be finite
        // too before the geometry changes.
        pkScale->SetFactor(fScale == 0.0f ? fInf : 4.0f);
        pkScale->DoScale(fScale);
        EXPECT_EQ("-3,-3 56x26", objtest::Geometry(*m_pkBox)) << fScale;
    }

    CGUIMultitouchBehaviour* pkScroll =
        new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MULTITOUCH_SCROLL, true, 4.0f);
    m_pkBox->SetBehaviour(pkScroll);
    EXPECT_FALSE(pkScroll->DoScale(1.5f));
    EXPECT_EQ("-3,-3 56x26", objtest::Geometry(*m_pkBox));
    // The last argument picks the axis, false for vertical and true for horizontal. The distances
    // are taken as they are, without the factor of 4: y goes from -3 to -3 - 5 = -8 and x from -3
    // to -3 - 7 = -10.
    EXPECT_TRUE(pkScroll->DoScroll(0, 0, 5.0f, false));
    EXPECT_TRUE(pkScroll->DoScroll(0, 0, 7.0f, true));
    // Later content: the object moves back.
    EXPECT_EQ("-10,-8 56x26", objtest::Geometry(*m_pkBox));

    // Set on no object, the behaviour has nothing to resize. It must still report the gesture as
    // handled and not reach for a missing object.
    CGUIMultitouchBehaviour kAlone(CGUIMultitouchBehaviour::MULTITOUCH_SCALE, false, 1.0f);
    EXPECT_TRUE(kAlone.DoScale(2.0f));
}

TEST_F(ObjectBehaviourTest, ObjectStateFromAnOldBlockSetsFocussableOnClick)
{
    // Compared with the block in the round trip test below, this one has no Toggle element and
    // spells the focus flag Foccusable. Both have to stay readable for pages stored in that form.
    std::unique_ptr<CGUIBehaviourDecorator> pkRead = LoadBehaviourXML(
        classid::Head("GUIObjectStateBehaviour",
                      classid::Behaviour(CGUIObjectStateBehaviour::BEHAVIOUR_CLASS_ID), 1) +
        "<ObjectID>12</ObjectID>\n<Foccusable>true</Foccusable>\n<Invisible>false</Invisible>\n"
        "<GrayedOut>false</GrayedOut>\n<Disabled>false</Disabled>\n</GUIObjectStateBehaviour>\n");
    ASSERT_NE(nullptr, dynamic_cast<CGUIObjectStateBehaviour*>(pkRead.get()));
    // Disabled beforehand, so that the false in the block has a visible effect: without toggling,
    // false flags are applied as well as true ones.
    m_pkBox->SetDisabled(true);
    EXPECT_FALSE(pkRead->DoClick(0, 0));
    EXPECT_TRUE(m_pkBox->IsFocussable());
    EXPECT_FALSE(m_pkBox->IsDisabled());

    // Toggling on a composite: its children follow; unknown targets do nothing.
    CGUIObjectStateBehaviour kToggle(OID(10), true, false, false, true, false);
    // The arguments after the ID are toggle, focussable, invisible, grayed out and disabled, so
    // only graying is toggled here.
    kToggle.DoClick(0, 0);
    EXPECT_TRUE(m_pkPanel->IsGrayedOut());
    EXPECT_TRUE(m_pkPanel->GetChild(2)->IsGrayedOut());
    CGUIObjectStateBehaviour kNobody(OID(99), false, false, true, true, true);
    kNobody.DoClick(0, 0);
    EXPECT_FALSE(m_pkBox->IsInvisible());
}

TEST_F(ObjectBehaviourTest, ObjectVisualsSetAtOnceAndOnlyOnAKnownTarget)
{
    // Each group has its own switch in front of its values: position 30,40, size 10x11 and alpha
    // 99. The new values are checked right after the click, without moving the timer.
    CGUIObjectVisualsBehaviour kVisuals(OID(12), true, 30, 40, true, 10, 11, true, 99);
    EXPECT_FALSE(kVisuals.DoClick(0, 0));
    EXPECT_EQ("30,40 10x11", objtest::Geometry(*m_pkBox));
    EXPECT_EQ(99, m_pkBox->GetAlpha());
    // Only the size is switched on. The position 1,1 and the alpha 1 are given too, but must be
    // ignored, so 30,40 and 99 stay from the step before.
    CGUIObjectVisualsBehaviour kPartial(OID(12), false, 1, 1, true, 5, 6, false, 1);
    kPartial.DoClick(0, 0);
    EXPECT_EQ("30,40 5x6", objtest::Geometry(*m_pkBox));
    EXPECT_EQ(99, m_pkBox->GetAlpha());
    for (int iID : {0, 99})
    {
        CGUIObjectVisualsBehaviour kLost(OID(iID), true, 1, 1, true, 1, 1, true, 1);
        kLost.DoClick(0, 0);
        EXPECT_EQ("30,40 5x6", objtest::Geometry(*m_pkBox));
    }
}

TEST_F(ObjectBehaviourTest, TabSwitchShowsOnlyItsTargetChild)
{
    struct Case_t
    {
        int iContainer;
        int iTarget;
        const char* pcVisible;
    };
    // The cases build on each other, so their order matters. An unknown target (99) in a known
    // container hides all tabs, while target 0 changes nothing. After "--V" is reached, the rest
    // must leave it alone: an unknown container, the box, which is no composite, and the ID 0 on
    // either side.
    const Case_t akCases[] = {
        {10, 13, "-V-"}, {10, 99, "---"}, {10, 14, "--V"}, {99, 11, "--V"},
        {12, 11, "--V"}, {0, 11, "--V"},  {10, 0, "--V"},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUITabSwitchBehaviour kSwitch(OID(rkCase.iContainer), OID(rkCase.iTarget));
        EXPECT_FALSE(kSwitch.DoClick(0, 0));
        EXPECT_EQ(rkCase.pcVisible, Visible()) << rkCase.iContainer << " " << rkCase.iTarget;
    }
}

TEST_F(ObjectBehaviourTest, EveryBehaviourRoundTripsThroughTheFactory)
{
    CGUIAutoRepeatBehaviour* pkRepeat = new CGUIAutoRepeatBehaviour(true, 700, 30);
    // The phase is added before the table is built, so that the written block has a RepeatPhases
    // count of 1 followed by one start time and interval.
    pkRepeat->AddAdditionalPhase(900, 10);
    struct Case_t
    {
        CGUIBehaviourDecorator* pkBehaviour;
        // The text with which the written block must begin. It fixes element names, order and
        // number format, so a change to any of these in a behaviour shows here.
        std::string kHead;
    };
    const Case_t akCases[] = {
        {new CGUIObjectStateBehaviour(OID(12), true, true, false, true, false),
         classid::Head("GUIObjectStateBehaviour",
                       classid::Behaviour(CGUIObjectStateBehaviour::BEHAVIOUR_CLASS_ID), 2) +
             "<ObjectID>12</ObjectID>\n<Toggle>true</Toggle>\n<Focussable>true</Focussable>\n"
             "<Invisible>false</Invisible>\n<GrayedOut>true</GrayedOut>\n<Disabled>false</Disabled>\n"
             "</GUIObjectStateBehaviour>"},
        {pkRepeat,
         classid::Head("GUIAutoRepeatBehaviour",
                       classid::Behaviour(CGUIAutoRepeatBehaviour::BEHAVIOUR_CLASS_ID), 2) +
             "<UseLongClick>true</UseLongClick>\n<InitialDelay>700</InitialDelay>\n<Interval>30</Interval>\n"
             "<RepeatPhases>1</RepeatPhases>\n<StartTime>900</StartTime>\n<Interval>10</Interval>\n"
             "</GUIAutoRepeatBehaviour>"},
        {new CGUITabSwitchBehaviour(OID(10), OID(13)),
         classid::Head("GUITabSwitchBehaviour",
                       classid::Behaviour(CGUITabSwitchBehaviour::BEHAVIOUR_CLASS_ID), 2) +
             "<Container>10</Container>\n<TargetObject>13</TargetObject>\n</GUITabSwitchBehaviour>"},
        {new CGUIObjectVisualsBehaviour(OID(12), true, 1.5f, 2, false, 3, 4, true, 200),
         "<GUIObjectVisualsBehaviour>\n" +
             classid::Behaviour(CGUIObjectVisualsBehaviour::BEHAVIOUR_CLASS_ID) +
             "<ClassVersion>1</ClassVersion>\n"
             "<TargetObjectID>12</TargetObjectID>\n<Position>\n<Active>true</Active>\n<TargetX>1.500000</"
             "TargetX>\n"
             "<TargetY>2.000000</TargetY>\n</Position>\n<Size>\n<Active>false</Active>\n"
             "<TargetWidth>3.000000</TargetWidth>\n<TargetHeight>4.000000</TargetHeight>\n</Size>\n<Alpha>\n"
             "<Active>true</Active>\n<TargetAlpha>200</TargetAlpha>\n</Alpha>\n</GUIObjectVisualsBehaviour>"},
        {new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MULTITOUCH_SCROLL, true, 2.5f),
         classid::Head("GUIMultitouchBehaviour",
                       classid::Behaviour(CGUIMultitouchBehaviour::BEHAVIOUR_CLASS_ID), 1) +
             "<GestureType>1</GestureType>\n<KeepCenter>true</KeepCenter>\n<Factor>2.500000</Factor>\n"
             "</GUIMultitouchBehaviour>"},
    };
    for (const Case_t& rkCase : akCases)
    {
        // A fresh object without a parent carries each behaviour. After SetBehaviour the test does
        // not delete the behaviour itself; the raw pointer in the table is usable only while this
        // carrier lives.
        std::unique_ptr<CGUIObject> pkCarrier(new CGUIObject(nullptr, 0, 0, 10, 10, OID(30)));
        pkCarrier->SetBehaviour(rkCase.pkBehaviour);
        const std::string kBlock = streamtest::WriteXMLBlock(*rkCase.pkBehaviour);
        // Position 0 means that the block starts with the expected text. Text after it is allowed.
        EXPECT_EQ(0u, kBlock.find(rkCase.kHead)) << kBlock;
        ExpectRoundTrips(*pkCarrier);
        // The factory's default object writes under the same name.
        std::unique_ptr<CGUIBehaviourDecorator> pkLoaded = LoadBehaviourXML(kBlock);
        ASSERT_NE(nullptr, pkLoaded);
        EXPECT_EQ(kBlock, streamtest::WriteXMLBlock(*pkLoaded));
    }
}
