/*
 * Exercises the commands that change objects, play or load animations, write the data pool and
 * switch resource sets. Tests that run a command hand it to the registry's command handler and
 * call Pass before they look at the outcome in the objects, the animation handler, the pool or the
 * captured log. Animated changes also need RunFor, which ticks the timer by hand. The animation
 * handler and the data pool are global, so the fixtures reset them around each test. The last test
 * instead writes each kind of command to XML and reads it back.
 */
#include "dynamics/DynamicsTestSupport.h"

#include "core/CGUIStreamReaderBinary.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "dynamics/animations/CGUIAnimationAttribute.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/animations/CGUIAnimationSize.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/commands/CGUIAnimationChainCmds.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
#include "dynamics/commands/CGUISetDataPoolCmd.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "support/ClassIDLines.h"
#include "support/TraceRecorder.h"

#include <filesystem>
#include <fstream>

using namespace dyntest;

namespace
{
typedef CGUIEasing::EasingType_t Easing_t;

// Asks the registry on every call. A kept reference would dangle, because the fixture deletes the
// handler instance in SetUp and again in TearDown.
CGUIAnimationHandler& Animations()
{
    return Registry().GetAnimationHandler();
}

// Copies the handler's list into a vector, so that tests can compare sizes and loop over it while
// the handler's own list changes. The pointers stay the handler's: animations that delete
// themselves at their end leave them dangling, so they must not be used after RunFor. Durations
// passes nullptr to get animations whatever their object.
std::vector<CGUIAnimation*> AnimationsOf(const CGUIObject* pkObject)
{
    std::vector<CGUIAnimation*> kFound;
    Zt_TListDoubleLinked<CGUIAnimation*> kList = Animations().GetAnimations(pkObject);
    for (Zt_TIterator<CGUIAnimation*> kIt = kList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kFound.push_back(*kIt);
    }
    return kFound;
}

// root
//   panel (composite, ID 10, at 0,0 100 x 50)
//     child (ID 11)
//   box (ID 12, at 10,20 40 x 30)
class ObjectCmdTest : public DynamicsTest
{
protected:
    void SetUp() override
    {
        DynamicsTest::SetUp();
        // Drops the handler an earlier test may have left, so that counts of animations and chains
        // start at zero.
        CGUIAnimationHandler::DeleteInstance();
        m_pkPanel = new objtest::CSpyComposite(m_pkRoot, 0, 0, 100, 50, 10, "panel");
        m_pkChild = new objtest::CSpyObject(m_pkPanel, 0, 0, 20, 20, 11, "child");
        m_pkBox = new objtest::CSpyObject(m_pkRoot, 10, 20, 40, 30, 12, "box");
    }
    void TearDown() override
    {
        // The handler goes first, while the objects its animations point to still exist; the base
        // fixture is torn down only after that.
        CGUIAnimationHandler::DeleteInstance();
        DynamicsTest::TearDown();
    }

    // Takes over a freshly created command: the CmdPtr made here owns it, so the caller must not
    // use the raw pointer afterwards. A test that needs the same command twice holds its own
    // CmdPtr and calls Execute and Pass itself.
    static void Run(CGUICommand* pkCommand)
    {
        Registry().GetCommandHandler().Execute(CmdPtr(pkCommand));
        Pass();
    }
    // Advances the clock in steps of 5 ms, running the timer and the queue.
    static void RunFor(unsigned int uiMilliseconds)
    {
        // Rounds up to whole steps: 450 gives 90 ticks, 30 gives 6, and 7 would give 2 ticks, that
        // is 10 ms.
        for (unsigned int ui = 0; ui < uiMilliseconds; ui += 5)
        {
            Registry().GetTimer().SetStepDuration(5);
            Registry().GetTimer().NextTick();
            Registry().GetTimer().Process();
        }
    }
    // Packs the four states into one string, a capital letter meaning the state is on, in the
    // order invisible, disabled, grayed out, focussable. "idGf" is an object that is only grayed
    // out. The last letter is what IsFocussable reports, which is 'f' for a disabled object even
    // if its own flag is set.
    static std::string States(const CGUIObject& rkObject)
    {
        return std::string(rkObject.IsInvisible() ? "I" : "i") + (rkObject.IsDisabled() ? "D" : "d") +
               (rkObject.IsGrayedOut() ? "G" : "g") + (rkObject.IsFocussable() ? "F" : "f");
    }
    // Moves to 200,100, sizes to 60 x 70 and sets alpha 128. The durations 400, 200, 300 and the
    // easings 1, 2, 3 all differ, so a command that mixed up its three blocks would be noticed.
    // With bAnimate false the durations and easings have no visible effect.
    static CGUISetObjectVisualsCmd* Visuals(int iTarget, bool bAnimate)
    {
        return new CGUISetObjectVisualsCmd(OID(iTarget), true, 200.0f, 100.0f, bAnimate, 400, Easing_t(1),
                                           true, 60.0f, 70.0f, bAnimate, 200, Easing_t(2), true, 128,
                                           bAnimate, 300, Easing_t(3));
    }

    // SetUp creates these three under m_pkRoot or the panel; the fixture holds plain pointers and
    // does not delete them itself.
    objtest::CSpyComposite* m_pkPanel = nullptr;
    objtest::CSpyObject* m_pkChild = nullptr;
    objtest::CSpyObject* m_pkBox = nullptr;
};
} // namespace

TEST_F(ObjectCmdTest, StateToggleInvertsOnlyTheSelectedStatesOfACompositeAndItsChildren)
{
    // The second argument gives the children their state. Without it the child would not start out
    // like the panel, and the checks on it below would fail.
    m_pkPanel->SetGrayedOut(true, true);
    m_pkPanel->SetInvisible(true, true);
    Run(new CGUISetObjectStateCmd(OID(10), true, false, true, false, false));
    EXPECT_EQ("idGf", States(*m_pkPanel));
    EXPECT_EQ("idGf", States(*m_pkChild));
    Run(new CGUISetObjectStateCmd(OID(10), true, false, true, false, false));
    EXPECT_EQ("IdGf", States(*m_pkPanel));
    EXPECT_EQ("IdGf", States(*m_pkChild));
}

TEST_F(ObjectCmdTest, StateSetWritesAllFourAndIgnoresUnknownTargets)
{
    m_pkBox->SetInvisible(true);
    m_pkBox->SetDisabled(true);
    m_pkBox->SetGrayedOut(true);
    m_pkBox->SetFocussable(true);
    // Without toggle the flags are the values themselves, so four times false clears all four
    // states set above.
    Run(new CGUISetObjectStateCmd(OID(12), false, false, false, false, false));
    EXPECT_EQ("idgf", States(*m_pkBox));
    Run(new CGUISetObjectStateCmd(OID(12), false, true, false, false, false));
    EXPECT_EQ("idgF", States(*m_pkBox));
    // Toggling focussable reads the clickable-aware state: a disabled object reads as
    // not focussable, so the toggle sets it.
    m_pkBox->SetDisabled(true);
    // The stored flag is already on from the run before, but the disabled box reads as 'f', so the
    // toggle writes true. The string still shows 'f' here because the box remains disabled.
    Run(new CGUISetObjectStateCmd(OID(12), true, true, false, false, false));
    EXPECT_EQ("iDgf", States(*m_pkBox));
    m_pkBox->SetDisabled(false);
    // Enabling the box reveals the stored flag. Had the toggle inverted that flag instead of the
    // state read, this would be "idgf".
    EXPECT_EQ("idgF", States(*m_pkBox));
    // ID 0 stands for no target and 99 for one that no object has; neither may touch the box or
    // the panel.
    for (int iID : {0, 99})
    {
        Run(new CGUISetObjectStateCmd(OID(iID), false, false, true, true, true));
        EXPECT_EQ("idgF", States(*m_pkBox)) << iID;
        EXPECT_EQ("idgf", States(*m_pkPanel)) << iID;
    }
    // A target no object has is named at the command's first run alone; no target is no mistake.
    TraceRecorder kTrace;
    // The report is held back per command, so one and the same command has to run three times. A
    // new command in each round would report each time.
    const CmdPtr kUnknown(new CGUISetObjectStateCmd(OID(99), false, false, true, true, true));
    for (int i = 0; i < 3; ++i)
    {
        Registry().GetCommandHandler().Execute(kUnknown);
        Pass();
    }
    Run(new CGUISetObjectStateCmd(OID(0), false, false, true, true, true));
    EXPECT_EQ(
        std::vector<std::string>{"ERROR: CGUISetObjectStateCmd::Do: No object has the target object ID 99: "
                                 "the command sets no state.\n"},
        kTrace.m_kLines);
}

namespace
{
// Records the state setters in the order they are called.
class CSetterObject : public CGUIObject
{
public:
    CSetterObject(CGUICompositeObject* pkParent, int iID) : CGUIObject(pkParent, 0, 0, 10, 10, OID(iID)) {}
    // Each setter notes the call first and then passes it on to the base class, so the object
    // really changes state as well.
    void SetFocussable(const bool& b) override { Note("focussable", b), CGUIObject::SetFocussable(b); }
    void SetInvisible(const bool& b) override { Note("invisible", b), CGUIObject::SetInvisible(b); }
    void SetGrayedOut(const bool& b) override { Note("grayed", b), CGUIObject::SetGrayedOut(b); }
    void SetDisabled(const bool& b) override { Note("disabled", b), CGUIObject::SetDisabled(b); }
    static void Note(const char* pcName, bool b) { objtest::Record(std::string(pcName) + (b ? " 1" : " 0")); }
};

// Overrides the setters with two arguments, the ones the command uses for a composite. The "all"
// in front of each note tells them from the notes of a plain object, so the test can see which
// path was taken.
class CSetterComposite : public CGUICompositeObject
{
public:
    CSetterComposite(CGUICompositeObject* pkParent, int iID)
        : CGUICompositeObject(pkParent, 0, 0, 10, 10, OID(iID))
    {
    }
    using CGUICompositeObject::SetDisabled;
    using CGUICompositeObject::SetFocussable;
    using CGUICompositeObject::SetGrayedOut;
    using CGUICompositeObject::SetInvisible;
    // The overrides would hide the inherited one-argument setters of the same name, which is why
    // the using declarations above bring them back.
    void SetFocussable(const bool& b, const bool& c) override
    {
        Note("focussable", b, c), CGUICompositeObject::SetFocussable(b, c);
    }
    void SetInvisible(const bool& b, const bool& c) override
    {
        Note("invisible", b, c), CGUICompositeObject::SetInvisible(b, c);
    }
    void SetGrayedOut(const bool& b, const bool& c) override
    {
        Note("grayed", b, c), CGUICompositeObject::SetGrayedOut(b, c);
    }
    void SetDisabled(const bool& b, const bool& c) override
    {
        Note("disabled", b, c), CGUICompositeObject::SetDisabled(b, c);
    }
    // Notes the composite's own value and then the one for its children. The command passes the
    // same value twice. The second is a state and not a switch for whether children follow: "0 0"
    // also clears the state on the children.
    static void Note(const char* pcName, bool b, bool c)
    {
        objtest::Record(std::string("all ") + pcName + (b ? " 1" : " 0") + (c ? " 1" : " 0"));
    }
};
} // namespace

TEST_F(ObjectCmdTest, StatesAreSetInAFixedOrderWithChildrenFollowingOnAComposite)
{
    new CSetterObject(m_pkRoot, 20);
    new CSetterComposite(m_pkRoot, 21);
    // TakeRuns returns what was recorded and empties the record, so the checks below see only what
    // the commands did.
    TakeRuns();
    Run(new CGUISetObjectStateCmd(OID(20), false, true, false, true, false));
    EXPECT_EQ((std::vector<std::string>{"focussable 1", "invisible 0", "grayed 1", "disabled 0"}),
              TakeRuns());
    Run(new CGUISetObjectStateCmd(OID(21), false, false, true, false, true));
    EXPECT_EQ((std::vector<std::string>{"all focussable 0 0", "all invisible 1 1", "all grayed 0 0",
                                        "all disabled 1 1"}),
              TakeRuns());
    // A toggle calls the setters of the chosen states alone, so focussable and grayed leave no
    // note. Invisible and disabled were set to 1 by the run before, hence both are now written as
    // 0.
    Run(new CGUISetObjectStateCmd(OID(21), true, false, true, false, true));
    EXPECT_EQ((std::vector<std::string>{"all invisible 0 0", "all disabled 0 0"}), TakeRuns());
}

TEST_F(ObjectCmdTest, VisualsAnimatedStartThreeAnimationsThatDeleteThemselves)
{
    Run(Visuals(12, true));
    std::vector<CGUIAnimation*> kStarted = AnimationsOf(m_pkBox);
    ASSERT_EQ(3u, kStarted.size());
    // Keyed by kind, so the check does not depend on the order in which the handler lists the
    // three animations.
    std::map<std::string, std::pair<unsigned int, int>> kSeen;
    for (CGUIAnimation* pkAnimation : kStarted)
    {
        // The command keeps no hold on what it starts, so each animation has to remove itself; the
        // empty list after RunFor below relies on this.
        EXPECT_TRUE(pkAnimation->GetDeleteAfterFinish());
        EXPECT_TRUE(pkAnimation->IsAnimating());
        const int iEasing = static_cast<int>(pkAnimation->GetAnimatedAttribute(0).GetEasingType());
        if (dynamic_cast<CGUIAnimationMove*>(pkAnimation) != nullptr)
        {
            EXPECT_EQ(25u, pkAnimation->GetStepTime());
            kSeen["move"] = {pkAnimation->GetDuration(), iEasing};
        }
        else if (dynamic_cast<CGUIAnimationSize*>(pkAnimation) != nullptr)
        {
            EXPECT_EQ(25u, pkAnimation->GetStepTime());
            kSeen["size"] = {pkAnimation->GetDuration(), iEasing};
        }
        else if (dynamic_cast<CGUIAnimationAttribute*>(pkAnimation) != nullptr)
        {
            EXPECT_EQ(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA,
                      pkAnimation->GetAnimatedAttribute(0).GetAttributeType());
            // The fade starts from the box's present alpha, which nothing has changed yet, and
            // ends at the 128 given to the command.
            EXPECT_EQ(255.0f, pkAnimation->GetAnimatedAttribute(0).GetStartValue());
            EXPECT_EQ(128.0f, pkAnimation->GetAnimatedAttribute(0).GetTargetValue());
            kSeen["alpha"] = {pkAnimation->GetDuration(), iEasing};
        }
    }
    // Each pair is duration and easing as passed in Visuals, so a duration given to the wrong
    // animation fails here.
    const std::map<std::string, std::pair<unsigned int, int>> kExpected = {
        {"move", {400u, 1}}, {"size", {200u, 2}}, {"alpha", {300u, 3}}};
    EXPECT_EQ(kExpected, kSeen);
    // Nothing jumps: the move starts where the box stands.
    EXPECT_EQ("10,20 40x30", objtest::Geometry(*m_pkBox));

    // The longest of the three, the move, takes 400 ms; 50 ms more leave room for its last step
    // and for the deletion.
    RunFor(450);
    EXPECT_TRUE(AnimationsOf(m_pkBox).empty());
    EXPECT_EQ("200,100 60x70", objtest::Geometry(*m_pkBox));
    EXPECT_EQ(128, m_pkBox->GetAlpha());
}

TEST_F(ObjectCmdTest, VisualsAnimatedOverNoTimeLandAtTheFirstStep)
{
    Run(new CGUISetObjectVisualsCmd(OID(12), true, 200.0f, 100.0f, true, 0, Easing_t(1), true, 60.0f, 70.0f,
                                    true, 0, Easing_t(2), true, 128, true, 0, Easing_t(3)));
    // Move and size step every 25 ms, so 30 ms covers one step but not a second one at 50 ms. A
    // duration of 0 must therefore reach the target in that single step.
    RunFor(30);
    EXPECT_TRUE(AnimationsOf(m_pkBox).empty());
    EXPECT_EQ("200,100 60x70", objtest::Geometry(*m_pkBox));
    EXPECT_EQ(128, m_pkBox->GetAlpha());
}

TEST_F(ObjectCmdTest, AFadeShowsAnObjectHiddenByTheStateCommandWhileMovesAndSizesLeaveItHidden)
{
    struct Case_t
    {
        const char* m_pcName;
        bool m_bPosition;
        bool m_bSize;
        bool m_bAlpha;
        bool m_bAnimate;
        // Whether the box is visible once the case has run.
        bool m_bShown;
    };
    // The fourth case separates the animation from the value: setting alpha at once leaves the box
    // hidden, only an animated fade shows it.
    const Case_t akCases[] = {
        {"move", true, false, false, true, false},
        {"size", false, true, false, true, false},
        {"fade", false, false, true, true, true},
        {"alpha at once", false, false, true, false, false},
        {"all three animated", true, true, true, true, true},
    };
    for (const Case_t& rkCase : akCases)
    {
        // Hides the box anew for each case, since a fade in an earlier case has shown it.
        Run(new CGUISetObjectStateCmd(OID(12), false, false, true, false, false));
        ASSERT_TRUE(m_pkBox->IsInvisible());
        // The targets are the same in every case. By the last one the box already stands at 30,40
        // with 50 x 60 and alpha 90, so a fade that changes no value must still show it.
        Run(new CGUISetObjectVisualsCmd(OID(12), rkCase.m_bPosition, 30.0f, 40.0f, rkCase.m_bAnimate, 100,
                                        Easing_t(1), rkCase.m_bSize, 50.0f, 60.0f, rkCase.m_bAnimate, 100,
                                        Easing_t(1), rkCase.m_bAlpha, 90, rkCase.m_bAnimate, 100,
                                        Easing_t(1)));
        // Hidden while it runs; the fade shows it when it ends.
        EXPECT_TRUE(m_pkBox->IsInvisible()) << rkCase.m_pcName;
        RunFor(150);
        EXPECT_TRUE(AnimationsOf(m_pkBox).empty()) << rkCase.m_pcName;
        EXPECT_EQ(!rkCase.m_bShown, m_pkBox->IsInvisible()) << rkCase.m_pcName;
    }
}

TEST_F(ObjectCmdTest, VisualsWithoutAnimationSetAtOnceAndStay)
{
    // Kept in a CmdPtr so the same command can run twice; the second run must find its values
    // unchanged and give the same result.
    CmdPtr spCommand(Visuals(12, false));
    for (int iRun = 0; iRun < 2; ++iRun)
    {
        Registry().GetCommandHandler().Execute(spCommand);
        Pass();
        EXPECT_EQ("200,100 60x70", objtest::Geometry(*m_pkBox)) << iRun;
        EXPECT_EQ(128, m_pkBox->GetAlpha()) << iRun;
        EXPECT_TRUE(AnimationsOf(m_pkBox).empty());
    }
    // Inactive blocks and unknown targets leave everything alone.
    Run(new CGUISetObjectVisualsCmd(OID(12), false, 1, 1, false, 0, Easing_t(0), false, 1, 1, false, 0,
                                    Easing_t(0), true, 7, false, 0, Easing_t(0)));
    // The inactive blocks carried 1 and 1 for position and size, so any use of them would show in
    // this string.
    EXPECT_EQ("200,100 60x70", objtest::Geometry(*m_pkBox));
    EXPECT_EQ(7, m_pkBox->GetAlpha());
    // Commands with an unknown or no target must not fall back on some other object; the panel
    // stands in for the others here.
    Run(Visuals(99, false));
    Run(Visuals(0, false));
    EXPECT_EQ("0,0 100x50", objtest::Geometry(*m_pkPanel));
}

namespace
{
// Brings up the static data pool for each test and takes it down again, so that values and pending
// notifications do not pass from one test to the next.
class DataPoolCmdTest : public DynamicsTest
{
protected:
    void SetUp() override
    {
        DynamicsTest::SetUp();
        CGUIDataPool::Init();
        // The pool has to be given its number of entries before a test stores anything; the tests
        // use entries 1 and 2.
        CGUIDataPool::SetNOFDataPoolResources(3);
    }
    void TearDown() override
    {
        CGUIDataPool::DeInit();
        DynamicsTest::TearDown();
    }
    // Reads column 0, row 0 of an entry. Tests on other places call Get themselves.
    static CGUIValue Stored(int iID)
    {
        CGUIValue kValue;
        CGUIDataPool::Get(static_cast<DataPoolResource_t>(iID), kValue, 0, 0);
        return kValue;
    }
};

// A version-2 block that sets entry 2 at column X, row Y.
std::string DataPoolV2(unsigned int uiX, unsigned int uiY, int iType, const std::string& kValue)
{
    // The tags stand in the order in which the command writes them. The 2 passed to Head is the
    // command's own version; the ClassVersion near the end belongs to the part that also holds the
    // additional commands and is counted separately.
    return classid::Head("GUISetDataPoolCmd", classid::Command(CGUISetDataPoolCmd::COMMAND_CLASS_ID), 2) +
           "<DataPoolID>2</DataPoolID>\n<X>" + std::to_string(uiX) + "</X>\n<Y>" + std::to_string(uiY) +
           "</Y>\n<PropertyType>" + std::to_string(iType) + "</PropertyType>\n<PropertyValue>" + kValue +
           "</PropertyValue>\n<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n"
           "</GUISetDataPoolCmd>\n";
}

const std::string kDataPoolV2 = DataPoolV2(0, 0, CGUIValue::TYPE_FLOAT, "2.5");
} // namespace

TEST_F(DataPoolCmdTest, AVersionTwoBlockStoresItsValueInTheTypeReadAndOnlyOnce)
{
    CmdPtr spCommand = LoadCommandXML(kDataPoolV2);
    ASSERT_NE(nullptr, spCommand.Get());
    Registry().GetCommandHandler().Execute(spCommand);
    Pass();
    EXPECT_EQ(CGUIValue::TYPE_FLOAT, Stored(2).GetType());
    EXPECT_EQ(2.5f, Stored(2).ToFloat());
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());
    // Clears the pending mark left by the first run; otherwise the check after the second run
    // would see the old one.
    CGUIDataPool::ProcessNotifications();
    // Storing 2.5 over 2.5 is no change, so the second run must not announce anything.
    Registry().GetCommandHandler().Execute(spCommand);
    Pass();
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    // Written back as the value's text.
    EXPECT_NE(
        std::string::npos,
        streamtest::WriteXMLBlock(*spCommand).find("<PropertyType>1</PropertyType>\n<PropertyValue>2.5"));
}

// A description file's X past the entry's width does not reach the next row.
TEST_F(DataPoolCmdTest, AColumnOrRowOutsideTheEntryChangesNothing)
{
    const unsigned int uiColumns = 20;
    const unsigned int uiRows = 2;
    struct Case_t
    {
        unsigned int uiX;
        unsigned int uiY;
        bool bInside;
    };
    // With 20 columns and 2 rows, 19,1 is the last place inside, 20,0 the first column outside and
    // 0,2 the first row outside. If places were simply counted on through the rows, 25,0 would
    // land on column 5 of row 1, as 25 = 1 x 20 + 5.
    for (const Case_t& rkCase :
         {Case_t{19, 1, true}, Case_t{20, 0, false}, Case_t{25, 0, false}, Case_t{0, 2, false}})
    {
        SCOPED_TRACE(std::to_string(rkCase.uiX) + "," + std::to_string(rkCase.uiY));
        // Every place back to the default 0.
        CGUIDataPool::SetQuantity(static_cast<DataPoolResource_t>(2), 1, 1, false);
        // Shrinking the entry and growing it again creates its places afresh, so the 7 written by
        // the first case is gone.
        CGUIDataPool::SetQuantity(static_cast<DataPoolResource_t>(2), uiColumns, uiRows, false);
        // Takes away whatever resizing has announced, so the last check of the loop counts the
        // command's notification alone.
        CGUIDataPool::ProcessNotifications();
        CmdPtr spCommand = LoadCommandXML(DataPoolV2(rkCase.uiX, rkCase.uiY, CGUIValue::TYPE_INT, "7"));
        ASSERT_NE(nullptr, spCommand.Get());
        Registry().GetCommandHandler().Execute(spCommand);
        Pass();
        // Goes through all 40 places, since a wrongly placed write could turn up anywhere and not
        // just next to the target.
        for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
        {
            for (unsigned int uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
            {
                const bool bTarget = rkCase.bInside && uiColumn == rkCase.uiX && uiRow == rkCase.uiY;
                CGUIValue kValue;
                CGUIDataPool::Get(static_cast<DataPoolResource_t>(2), kValue, uiColumn, uiRow);
                EXPECT_EQ(bTarget ? 7 : 0, kValue.ToInt()) << uiColumn << "," << uiRow;
            }
        }
        EXPECT_EQ(rkCase.bInside, CGUIDataPool::HasPendingNotifications());
    }
}

// Versions 0 and 1 hold the value as a complete block of its own between the ID and X, while
// version 2 has type and text after Y. The reader must therefore choose the layout by version
// before it reads anything behind the ID.
TEST_F(DataPoolCmdTest, OlderVersionsCarryAWholeValueBlock)
{
    // The value writes its own block, so the test does not repeat that format by hand.
    // WriteToStream is given no writer, which is why the lambda leaves its parameter unnamed.
    const std::string kValueBlock = WriteXML(
        [](CGUIStreamWriter&) { CGUIValue(Zt_String("hi"), CGUIValue::TYPE_STRING).WriteToStream(false); });
    for (int iVersion : {0, 1})
    {
        const std::string kBlock =
            classid::Head("GUISetDataPoolCmd", classid::Command(CGUISetDataPoolCmd::COMMAND_CLASS_ID),
                          iVersion) +
            "<DataPoolID>1</DataPoolID>\n" + kValueBlock +
            "<X>0</X>\n<Y>0</Y>\n<ClassVersion>1</ClassVersion>\n" +
            "<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUISetDataPoolCmd>\n";
        CmdPtr spCommand = LoadCommandXML(kBlock);
        ASSERT_NE(nullptr, spCommand.Get()) << kBlock;
        // Puts an integer into the entry first. Without it the "hi" stored for version 0 would let
        // version 1 pass even if its command did nothing.
        CGUIDataPool::Set(static_cast<DataPoolResource_t>(1), CGUIValue(0), 0, 0);
        Registry().GetCommandHandler().Execute(spCommand);
        Pass();
        EXPECT_EQ(CGUIValue::TYPE_STRING, Stored(1).GetType()) << iVersion;
        EXPECT_EQ(Zt_String("hi"), Stored(1).ToString()) << iVersion;
    }
}

namespace
{
// A scratch folder that the resource file handler reads from.
class ScratchFilesTest : public ObjectCmdTest
{
protected:
    void SetUp() override
    {
        ObjectCmdTest::SetUp();
        // mkdtemp replaces the six X in place and creates the folder, so this must be a writable
        // array and not a pointer to a literal. Each test gets a folder of its own.
        char acDir[] = "/tmp/tamsel_cmds_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(acDir));
        m_kDir = acDir;
        Registry().GetResourceFileHandler().SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
        SetNameSwitches(false);
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        SetNameSwitches(false);
        Registry().GetResourceFileHandler().SetResourcePathPrefix(Zt_String());
        std::error_code kError;
        // This overload reports a failure through kError instead of throwing, so the base
        // tear-down still runs if the folder cannot be removed.
        std::filesystem::remove_all(m_kDir, kError);
        ObjectCmdTest::TearDown();
    }
    // bPredict decides whether the resource manager adds a file extension to names itself. The
    // file prefix is switched off either way, so names in the expected log lines stay as given.
    static void SetNameSwitches(bool bPredict)
    {
        Registry().GetResourceManager().SetPredictResourceFileExtension(bPredict);
        Registry().GetResourceManager().SetAddResourceFilePrefix(false);
    }
    Zt_String Path(const char* pcName) const { return Zt_String((m_kDir + "/" + pcName).c_str()); }
    // The capture lives just for this run, so the returned lines are those of the one command;
    // they are copied out before the capture ends.
    static Lines_t RunLogged(CGUICommand* pkCommand)
    {
        streamtest::CLogCapture kLog;
        Run(pkCommand);
        return kLog.m_kLines;
    }

    std::string m_kDir;
};

// Collects the durations of all animations held. The tests give each animation a duration of its
// own, which makes it the mark by which they tell a loaded one from an older one.
std::vector<unsigned int> Durations()
{
    std::vector<unsigned int> kDurations;
    for (CGUIAnimation* pkAnimation : AnimationsOf(nullptr))
    {
        kDurations.push_back(pkAnimation->GetDuration());
    }
    return kDurations;
}

unsigned int NumberOfChains()
{
    return Animations().GetAnimationChains().GetQuantity();
}

// The handler knows a chain once it is created, so a caller may ignore the returned pointer and
// need not delete it. The duration is the only value that differs between callers.
CGUIAnimationChain* NewChainWithMove(CGUIObject* pkObject, unsigned int uiDuration)
{
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    pkChain->AddAnimation(
        new CGUIAnimationMove(pkObject, Easing_t(1), Easing_t(1), 10, 20, 300, 20, uiDuration, false, 20), 0);
    return pkChain;
}
} // namespace

TEST_F(ScratchFilesTest, LoadingAnimationsReplacesWhatTheHandlerHeldOrOnlyEmptiesIt)
{
    NewChainWithMove(m_pkBox, 500);
    {
        // WriteAnimationsToFile gets only a path and uses the writer that exists at that time, so
        // this one has to live around the call. The braces end it before the reader below is
        // created.
        CGUIStreamWriterXML kWriter;
        ASSERT_TRUE(Animations().WriteAnimationsToFile(Path("anims.xml")));
    }
    Run(new CGUILoadAnimationsCmd(Zt_String(), true));
    EXPECT_TRUE(Durations().empty());
    EXPECT_EQ(0u, NumberOfChains());

    // A duration other than the 500 in the file: after loading, 500 alone must be left, which
    // shows that the old animation was deleted and the file's was read.
    NewChainWithMove(m_pkBox, 777);
    // Stays alive to the end of the test, because the load commands use the reader that exists
    // when they run.
    CGUIStreamReaderXML kReader;
    EXPECT_TRUE(RunLogged(new CGUILoadAnimationsCmd(Zt_String("anims.xml"), true)).empty());
    EXPECT_EQ(std::vector<unsigned int>{500}, Durations());
    EXPECT_EQ(1u, NumberOfChains());

    // Without deleting, what is held stays; a missing file is logged by the handler and refuses
    // the run: what was to follow does not run.
    CGUILoadAnimationsCmd* pkGone = new CGUILoadAnimationsCmd(Zt_String("gone.xml"), false);
    // The follow-up command leaves "after" in the record when it runs, which shows whether the
    // load let the rest go ahead.
    pkGone->AddAdditionalCmd(dyntest::Cmd("after"), false);
    TakeRuns();
    EXPECT_EQ("ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file 'gone.xml'.\n",
              RunLogged(pkGone).back());
    EXPECT_EQ(std::vector<std::string>(), TakeRuns());
    EXPECT_EQ(std::vector<unsigned int>{500}, Durations());
    EXPECT_EQ(1u, NumberOfChains());
    // The counterpart with a file that exists: here "after" is recorded, so above it was the
    // failed load that held it back.
    CGUILoadAnimationsCmd* pkFound = new CGUILoadAnimationsCmd(Zt_String("anims.xml"), true);
    pkFound->AddAdditionalCmd(dyntest::Cmd("after"), false);
    EXPECT_TRUE(RunLogged(pkFound).empty());
    EXPECT_EQ(std::vector<std::string>{"after"}, TakeRuns());
}

TEST_F(ObjectCmdTest, ChainsStartAndStopByIDOrAllAtOnce)
{
    CGUIAnimationChain* pkFirst = NewChainWithMove(m_pkBox, 500);
    CGUIAnimationChain* pkSecond = NewChainWithMove(m_pkPanel, 500);
    const AnimationHandle_t eFirst = pkFirst->GetID();
    const AnimationHandle_t eSecond = pkSecond->GetID();
    Run(new CGUIStartAnimationChainCmd(eFirst));
    EXPECT_TRUE(pkFirst->IsAnimating());
    EXPECT_FALSE(pkSecond->IsAnimating());
    Run(new CGUIStartAnimationChainCmd(eSecond));
    // With false as second argument only the chain with this ID stops; the other one must go on.
    Run(new CGUIStopAnimationChainCmd(eFirst, false));
    EXPECT_FALSE(pkFirst->IsAnimating());
    EXPECT_TRUE(pkSecond->IsAnimating());
    // Starts the first chain again so that both are running when the next command stops them all.
    Run(new CGUIStartAnimationChainCmd(eFirst));
    // With true the ID plays no part: 0 belongs to neither chain, yet both stop.
    Run(new CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(0), true));
    EXPECT_FALSE(pkFirst->IsAnimating());
    EXPECT_FALSE(pkSecond->IsAnimating());
}

TEST_F(ObjectCmdTest, AVersionOneStartBlockSkipsItsExtraFlag)
{
    CGUIStartAnimationChainCmd kWritten(static_cast<AnimationHandle_t>(4));
    // The additional command follows the skipped flag in the block. If the reader left the flag
    // unread, everything behind it would be out of step and this command would not come back.
    kWritten.AddAdditionalCmd(CmdPtr(new CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(9), false)),
                              false);
    const std::string kCurrent = streamtest::WriteXMLBlock(kWritten);
    const std::string kOwn = "<ClassVersion>2</ClassVersion>\n<AnimationChainID>4</AnimationChainID>\n";
    // Makes sure the text is there, since replace below would throw if find returned npos.
    ASSERT_NE(std::string::npos, kCurrent.find(kOwn)) << kCurrent;
    std::string kOld = kCurrent;
    kOld.replace(kOld.find(kOwn), kOwn.size(),
                 "<ClassVersion>1</ClassVersion>\n<AnimationChainID>4</AnimationChainID>\n"
                 "<StartSingleAnimationChain>true</StartSingleAnimationChain>\n");
    CmdPtr spRead = LoadCommandXML(kOld);
    CGUIStartAnimationChainCmd* pkRead = dynamic_cast<CGUIStartAnimationChainCmd*>(spRead.Get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(4, pkRead->GetAnimationChainID());
    EXPECT_EQ(1u, pkRead->GetNOFAdditionalCmds());
    // Writing the command again gives the current version without the flag, so an old block is
    // brought up to date by reading and writing it.
    EXPECT_EQ(kCurrent, streamtest::WriteXMLBlock(*pkRead));
}

TEST_F(ScratchFilesTest, ResourceSetsLoadTheNamedListAndRedrawButAfterAFailedImageOrFontListOrSounds)
{
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.RegisterImageResource(Zt_String("night.png"), ImageResource_t(-1), false);
    {
        CGUIStreamWriterXML kWriter;
        ASSERT_TRUE(rkResources.WriteImageResourcesToFile(Path("night.xml")));
    }
    // Gives the same ID another image after the file is written, so that night.png can only come
    // back from night.xml.
    rkResources.RegisterImageResource(Zt_String("day.png"), ImageResource_t(-1), false);
    CGUIStreamReaderXML kReader;
    // Forgets earlier redraw requests, so the rectangle checked below comes from the switch
    // itself.
    m_pkGfx->ResetInvalidation();
    EXPECT_TRUE(RunLogged(new CGUISwitchResourceSetsCmd(ResourceType_t(0), Zt_String("night"))).empty());
    EXPECT_EQ(Zt_String("night.png"), rkResources.GetImagePath(ImageResource_t(-1)));
    EXPECT_EQ(std::vector<std::string>{"(0, 0, 800, 600)"}, InvalidatedRects());

    // The reader's suffix is added only where the manager adds none itself.
    for (bool bPredict : {false, true})
    {
        SetNameSwitches(bPredict);
        m_pkGfx->ResetInvalidation();
        // The log must name dusk.xml under both settings: neither plain dusk, which would mean
        // nobody added the suffix, nor dusk.xml.xml, which would mean both did.
        EXPECT_EQ("ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Could not load file "
                  "'dusk.xml'.\n",
                  RunLogged(new CGUISwitchResourceSetsCmd(ResourceType_t(0), Zt_String("dusk"))).back())
            << bPredict;
        EXPECT_EQ("ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Could not load file "
                  "'dusk.xml'\n",
                  RunLogged(new CGUISwitchResourceSetsCmd(ResourceType_t(1), Zt_String("dusk"))).back())
            << bPredict;
        // A list that could not be read changes nothing on the page, so images and fonts ask for
        // no redraw then.
        EXPECT_TRUE(InvalidatedRects().empty()) << bPredict;
    }
    // Texts, properties and general resources show on the page, read or not; sounds do not.
    for (int iType : {2, 3, 4, 5})
    {
        m_pkGfx->ResetInvalidation();
        // Only the redraw counts in this loop. The log is left unchecked because some of these
        // types may fail to read the set.
        RunLogged(new CGUISwitchResourceSetsCmd(ResourceType_t(iType), Zt_String("night")));
        EXPECT_EQ(iType == 2 ? std::vector<std::string>() : std::vector<std::string>{"(0, 0, 800, 600)"},
                  InvalidatedRects())
            << iType;
    }
}

TEST_F(ScratchFilesTest, ALanguageSetIsLoadedByItsNameAsGiven)
{
    CGUIStreamReaderXML kReader;
    for (bool bPredict : {false, true})
    {
        SetNameSwitches(bPredict);
        // Unlike the image and font lists, a language set gets no .xml from the command, so the
        // same file is tried under both settings.
        const Lines_t kLog = RunLogged(new CGUISwitchResourceSetsCmd(ResourceType_t(3), Zt_String("night")));
        ASSERT_FALSE(kLog.empty()) << bPredict;
        // The searched text includes the closing quote, so night.xml.lng or night.lng.xml would
        // not match.
        EXPECT_NE(std::string::npos, kLog[0].find(m_kDir + "/night.lng'.")) << kLog[0];
    }
    // Values that name no resource type are passed over without a log line and without a redraw.
    for (int iType : {6, 7, -1})
    {
        m_pkGfx->ResetInvalidation();
        EXPECT_TRUE(
            RunLogged(new CGUISwitchResourceSetsCmd(ResourceType_t(iType), Zt_String("night"))).empty());
        EXPECT_TRUE(InvalidatedRects().empty());
    }
}

TEST_F(ObjectCmdTest, AFailingSwitchIsLoggedAndEndsTheCommand)
{
    // No stream reader exists, so the reader's suffix cannot be asked for; unknown
    // types do not get that far.
    Registry().GetResourceManager().SetPredictResourceFileExtension(false);
    streamtest::CLogCapture kLog;
    // The unknown type goes first, while the log is empty; the lines found later must then come
    // from the image switch.
    Run(new CGUISwitchResourceSetsCmd(ResourceType_t(6), Zt_String("night")));
    EXPECT_TRUE(kLog.m_kLines.empty());
    Run(new CGUISwitchResourceSetsCmd(ResourceType_t(0), Zt_String("night")));
    ASSERT_FALSE(kLog.m_kLines.empty());
    EXPECT_EQ("ERROR: error occured during resource switch.\n", kLog.m_kLines.back());
}

TEST_F(ObjectCmdTest, EveryCommandRoundTripsThroughTheFactory)
{
    // Plain pointers at first; each is put into a CmdPtr in the loop below, which then owns it.
    const std::vector<CGUICommand*> kCommands = {
        new CGUISetObjectStateCmd(OID(12), true, true, false, true, false),
        new CGUILoadAnimationsCmd(Zt_String("anims"), false),
        new CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(3)),
        new CGUISwitchResourceSetsCmd(ResourceType_t(4), Zt_String("night")),
        Visuals(12, true),
        new CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(5), true),
        new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(2), CGUIValue(2.5), 1, 2),
    };
    // Matched with kCommands by position, so a command added to one list needs its entry at the
    // same place in the other. Each text covers only the start of a block, up to the base version
    // or, for the visuals, into the size block.
    const std::vector<std::string> kHeads = {
        classid::Head("GUISetObjectStateCmd", classid::Command(CGUISetObjectStateCmd::COMMAND_CLASS_ID), 2) +
            "<TargetObjectID>12</TargetObjectID>\n<Toggle>true</Toggle>\n<Focussable>true</Focussable>\n"
            "<Invisible>false</Invisible>\n<GrayedOut>true</GrayedOut>\n<Disabled>false</Disabled>\n"
            "<ClassVersion>1</ClassVersion>",
        classid::Head("GUILoadAnimationsCommand", classid::Command(CGUILoadAnimationsCmd::COMMAND_CLASS_ID),
                      1) +
            "<AnimationsFileName>anims</AnimationsFileName>\n"
            "<DeleteExistingAnimations>false</DeleteExistingAnimations>\n<ClassVersion>1</ClassVersion>",
        classid::Head("GUIStartAnimationChainCmd",
                      classid::Command(CGUIStartAnimationChainCmd::COMMAND_CLASS_ID), 2) +
            "<AnimationChainID>3</AnimationChainID>\n<ClassVersion>1</ClassVersion>",
        classid::Head("GUISwitchResourceSetsCmd",
                      classid::Command(CGUISwitchResourceSetsCmd::COMMAND_CLASS_ID), 1) +
            "<ResourceType>4</ResourceType>\n<ResourceSetName>night</ResourceSetName>\n"
            "<ClassVersion>1</ClassVersion>",
        classid::Head("GUISetObjectVisualsCmd", classid::Command(CGUISetObjectVisualsCmd::COMMAND_CLASS_ID),
                      1) +
            "<TargetObjectID>12</TargetObjectID>\n<Position>\n<Active>true</Active>\n<TargetX>200.000000</"
            "TargetX>\n"
            "<TargetY>100.000000</TargetY>\n<Animate>true</Animate>\n<Duration>400</Duration>\n"
            "<EasingType>1</EasingType>\n</Position>\n<Size>\n<Active>true</Active>",
        classid::Head("GUIStopAnimationChainCmd",
                      classid::Command(CGUIStopAnimationChainCmd::COMMAND_CLASS_ID), 1) +
            "<AnimationChainID>5</AnimationChainID>\n<StopAllChains>true</StopAllChains>\n"
            "<ClassVersion>1</ClassVersion>",
        classid::Head("GUISetDataPoolCmd", classid::Command(CGUISetDataPoolCmd::COMMAND_CLASS_ID), 2) +
            "<DataPoolID>2</DataPoolID>\n<X>1</X>\n<Y>2</Y>\n<PropertyType>1</PropertyType>\n"
            "<PropertyValue>2.500000</PropertyValue>\n<ClassVersion>1</ClassVersion>",
    };
    for (size_t ui = 0; ui < kCommands.size(); ++ui)
    {
        CmdPtr spCommand(kCommands[ui]);
        const std::string kBlock = streamtest::WriteXMLBlock(*spCommand);
        // Position 0 means the block begins with the expected text; a match further inside or none
        // at all fails.
        EXPECT_EQ(0u, kBlock.find(kHeads[ui])) << kBlock;
        // Comparing written text finds any field that is lost or altered on reading, without
        // needing a getter for each one.
        EXPECT_EQ(kBlock, streamtest::WriteXMLBlock(*LoadCommandXML(kBlock))) << kBlock;

        // Writes the command a second way, nested in an object's click behaviour, where more data
        // follows or surrounds it. The carrier has no parent, so the unique_ptr is its only owner.
        std::unique_ptr<CGUIObject> pkCarrier(new CGUIObject(nullptr, 0, 0, 10, 10, OID(30)));
        CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
        pkBehaviour->SetCmdForBehaviour(spCommand, BEHAVIOUR_CLICK);
        pkCarrier->SetBehaviour(pkBehaviour);
        ExpectRoundTrips(*pkCarrier);
    }
}
