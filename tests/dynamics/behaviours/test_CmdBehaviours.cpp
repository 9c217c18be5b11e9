/*
 * Exercises the behaviours that turn GUI events into commands: one command for one code, a slot
 * per code, a click toggle and a data-pool condition. Tests attach a behaviour to an object, call
 * its event handlers, let Pass() work the command queue and read with TakeRuns() which named
 * commands ran. The remaining tests write behaviours as XML and load them back, including
 * hand-written blocks with older versions, too many entries or none. Commands are shared pointers,
 * so clones are checked for holding the same command and not a copy.
 */
#include "dynamics/DynamicsTestSupport.h"

#include "support/BinaryTestWriter.h"
#include "core/CGUIStreamReaderBinary.h"
#include "support/FactoryTestSupport.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "resources/CGUIDataPool.h"
#include "support/ClassIDLines.h"

#include <functional>
#include <memory>

using namespace dyntest;
using objtest::Events;
using streamtest::CMemoryStream;

namespace
{
typedef std::vector<std::string> Runs_t;

// The cast lets tests pass numbers that are no named behaviour type, such as -1.
BehaviourType_t Code(int iCode)
{
    return static_cast<BehaviourType_t>(iCode);
}

// Records the code each handler hands on.
class CCodeRecorder : public CGUICmdBehaviour
{
public:
    void ExecuteCommand(const BehaviourType_t& eType) override
    {
        m_kCodes.push_back(static_cast<int>(eType));
    }
    std::vector<int> m_kCodes;
};

class CmdBehaviourTest : public DynamicsTest
{
protected:
    // No test deletes this object or a behaviour handed to SetBehaviour. Clones that stay
    // unattached are held in a unique_ptr instead, so keep the two cases apart when adding tests.
    objtest::CSpyObject* NewObject(int iID = 0)
    {
        return new objtest::CSpyObject(m_pkRoot, 0, 0, 10, 10, iID, "obj");
    }
};

} // namespace

TEST_F(CmdBehaviourTest, EveryHandlerHandsOnItsCodeAndConsumesNothing)
{
    CCodeRecorder* pkRecorder = new CCodeRecorder();
    NewObject()->SetBehaviour(pkRecorder);
    for (const HandlerCase_t& rkCase : Handlers())
    {
        // Cleared per handler so that the comparison below sees the codes of a single call.
        pkRecorder->m_kCodes.clear();
        EXPECT_FALSE(rkCase.m_kCall(*pkRecorder)) << rkCase.m_pcName;
        // A negative code in the table marks a handler that must not reach ExecuteCommand at all;
        // the others must reach it exactly once.
        const std::vector<int> kExpected =
            rkCase.m_iCode < 0 ? std::vector<int>() : std::vector<int>({rkCase.m_iCode});
        EXPECT_EQ(kExpected, pkRecorder->m_kCodes) << rkCase.m_pcName;
    }
}

TEST_F(CmdBehaviourTest, SingleCommandRunsForItsOwnCodeOnlyAndSharesItsCommand)
{
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    NewObject()->SetBehaviour(pkSingle);
    EXPECT_EQ(Zt_String("GUISingleCmdBehaviour"), pkSingle->GetStreamName());
    EXPECT_EQ(BEHAVIOUR_NONE, pkSingle->GetBehaviourType());

    // Type 28 (the default) never runs, whichever event comes.
    CmdPtr spA = Cmd("a");
    pkSingle->SetCmdForBehaviour(spA, BEHAVIOUR_NONE);
    for (const HandlerCase_t& rkCase : Handlers())
    {
        rkCase.m_kCall(*pkSingle);
    }
    Pass();
    EXPECT_EQ(Runs_t(), TakeRuns());

    // Nothing runs at once: the queue runs it, once per event.
    pkSingle->SetCmdForBehaviour(spA, BEHAVIOUR_LONGCLICK);
    // Two of the three events match the stored code, so the command is queued twice; the click in
    // between adds nothing.
    pkSingle->DoLongClick(f0, f0);
    pkSingle->DoClick(f0, f0);
    pkSingle->DoLongClick(f0, f0);
    // Checked before Pass(): an event may only queue the command, not run it on the spot.
    EXPECT_EQ(Runs_t(), Events());
    Pass();
    EXPECT_EQ(Runs_t({"a", "a"}), TakeRuns());

    // One pair only: a new one replaces both.
    CmdPtr spB = Cmd("b");
    pkSingle->SetCmdForBehaviour(spB, BEHAVIOUR_CLICK);
    // The long click still matched before the replacement; now it must do nothing, which leaves
    // one run of the new command.
    pkSingle->DoLongClick(f0, f0);
    pkSingle->DoClick(f0, f0);
    Pass();
    EXPECT_EQ(Runs_t({"b"}), TakeRuns());

    // The clone belongs to no object, so the unique_ptr can own it. Its command is compared by
    // address, since the clone must share it.
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkSingle->Clone());
    CGUISingleCmdBehaviour* pkSingleClone = dynamic_cast<CGUISingleCmdBehaviour*>(pkClone.get());
    ASSERT_NE(nullptr, pkSingleClone);
    EXPECT_EQ(nullptr, pkSingleClone->GetAssociatedObject());
    EXPECT_EQ(BEHAVIOUR_CLICK, pkSingleClone->GetBehaviourType());
    EXPECT_EQ(spB.Get(), pkSingleClone->GetCommand().Get());
}

TEST_F(CmdBehaviourTest, MultiCommandRunsTheSlotOfEachCode)
{
    CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
    NewObject()->SetBehaviour(pkMulti);
    EXPECT_EQ(Zt_String("GUIMultiCmdBehaviour"), pkMulti->GetStreamName());
    CmdPtr spShared = Cmd("shared");
    pkMulti->SetCmdForBehaviour(spShared, BEHAVIOUR_CLICK);
    // One command may sit in several slots and then runs once for each matching event, which
    // accounts for the two "shared" entries below.
    pkMulti->SetCmdForBehaviour(spShared, BEHAVIOUR_SCROLLNEGATIVE);
    pkMulti->SetCmdForBehaviour(Cmd("data"), BEHAVIOUR_ONDATAPOOL);
    // Neither BEHAVIOUR_NONE nor -1 has a slot. Both calls must leave the stored commands alone,
    // and "never" must not show up in the runs.
    pkMulti->SetCmdForBehaviour(Cmd("never"), BEHAVIOUR_NONE);
    pkMulti->SetCmdForBehaviour(Cmd("never"), Code(-1));
    EXPECT_TRUE(pkMulti->GetCmdForBehaviour(BEHAVIOUR_NONE).IsNull());

    for (const HandlerCase_t& rkCase : Handlers())
    {
        rkCase.m_kCall(*pkMulti);
    }
    Pass();
    // The runs come in the order in which Handlers() fires the events, not the order in which the
    // slots were set.
    EXPECT_EQ(Runs_t({"shared", "shared", "data"}), TakeRuns());

    // An empty pointer clears a slot; a clone shares the commands.
    pkMulti->SetCmdForBehaviour(CmdPtr(), BEHAVIOUR_CLICK);
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkMulti->Clone());
    CGUIMultiCmdBehaviour* pkMultiClone = static_cast<CGUIMultiCmdBehaviour*>(pkClone.get());
    // The click slot was emptied before cloning, so the clone must show it empty as well.
    EXPECT_TRUE(pkMultiClone->GetCmdForBehaviour(BEHAVIOUR_CLICK).IsNull());
    EXPECT_EQ(spShared.Get(), pkMultiClone->GetCmdForBehaviour(BEHAVIOUR_SCROLLNEGATIVE).Get());
}

TEST_F(CmdBehaviourTest, ToggleAlternatesAndFlipsAlsoWithoutACommand)
{
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    NewObject()->SetBehaviour(pkToggle);
    EXPECT_EQ(Zt_String("GUIToggleBehaviour"), pkToggle->GetStreamName());
    pkToggle->SetTrueCommand(Cmd("true"));
    // The state starts false and flips first: click one turns it true and runs "true", click two
    // turns it false with no command to run, click three runs "true" again. Without the flip on
    // click two, the third click would run nothing.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(pkToggle->DoClick(f0, f0));
        Pass();
    }
    EXPECT_EQ(Runs_t({"true", "true"}), TakeRuns());

    // Only clicks count.
    pkToggle->SetFalseCommand(Cmd("false"));
    // From true, the first click switches to false and runs "false", and the second switches back
    // and runs "true". The double click and button-up before them must not flip the state, or the
    // order would differ.
    pkToggle->SetInitialState(true);
    pkToggle->DoDoubleClick(f0, f0);
    pkToggle->DoButtonUp(f0, f0);
    pkToggle->DoClick(f0, f0);
    pkToggle->DoClick(f0, f0);
    Pass();
    EXPECT_EQ(Runs_t({"false", "true"}), TakeRuns());
    EXPECT_TRUE(pkToggle->GetInitialState());

    // A clone carries the settings and the shared commands.
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkToggle->Clone());
    CGUIToggleBehaviour* pkToggleClone = static_cast<CGUIToggleBehaviour*>(pkClone.get());
    EXPECT_TRUE(pkToggleClone->GetInitialState());
    EXPECT_EQ(pkToggle->GetTrueCommand().Get(), pkToggleClone->GetTrueCommand().Get());
    EXPECT_EQ(pkToggle->GetFalseCommand().Get(), pkToggleClone->GetFalseCommand().Get());
}

namespace
{
// Adds a small data pool to the fixture, so that a condition has a value to read.
class ConditionalTest : public CmdBehaviourTest
{
protected:
    void SetUp() override
    {
        CmdBehaviourTest::SetUp();
        CGUIDataPool::SetNOFDataPoolResources(4);
        // Sizes 2 and 2 leave room for the index (1, 1) that RunsFor writes.
        CGUIDataPool::SetQuantity(eDP, 2, 2, false);
    }
    // Sets the pool value, notifies the behaviour and reports whether the command ran.
    static bool RunsFor(CGUIConditionalBehaviour& rkBehaviour, const CGUIValue& kPoolValue)
    {
        CGUIDataPool::Set(eDP, kPoolValue, 1, 1);
        // The resource passed is 1, while eDP is written as 3 in the round-trip test. The command
        // still runs, so the behaviour reads the pool set by SetDataPoolID, not the one named in
        // the notification.
        rkBehaviour.OnDataPool(static_cast<DataPoolResource_t>(1));
        Pass();
        // Taking the runs also empties the record, so each call reports on its own notification
        // only.
        return !TakeRuns().empty();
    }
};
} // namespace

TEST_F(ConditionalTest, ComparesThePoolValueInTheStoredValuesType)
{
    CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
    NewObject()->SetBehaviour(pkConditional);
    EXPECT_EQ(CGUIConditionalBehaviour::OPERATION_EQUAL, pkConditional->GetOperation());
    pkConditional->SetCommand(Cmd("run"));
    pkConditional->SetIndex(1, 1);
    // The integer stored here sets the type of the comparison; the pool values below arrive as
    // texts and are converted to it.
    pkConditional->SetValue(CGUIValue(10));

    // Without a data-pool ID notifications are ignored.
    EXPECT_FALSE(RunsFor(*pkConditional, CGUIValue("10")));

    // The call before this stored an equal value under the default operation EQUAL, so only the
    // absent pool ID kept the command from running.
    pkConditional->SetDataPoolID(eDP);
    // The pool value stands on the left: pool >= 10. The text "9.9" becomes the integer 9 and
    // fails, although as text it would sort after "10".
    pkConditional->SetOperation(CGUIConditionalBehaviour::OPERATION_GREATER_OR_EQUAL);
    EXPECT_TRUE(RunsFor(*pkConditional, CGUIValue("10")));
    EXPECT_FALSE(RunsFor(*pkConditional, CGUIValue("9")));
    // Compared as integers, not as texts ("9" > "10" as text).
    EXPECT_FALSE(RunsFor(*pkConditional, CGUIValue("9.9")));
    EXPECT_TRUE(RunsFor(*pkConditional, CGUIValue("11")));

    // Other events do not test anything.
    pkConditional->DoClick(f0, f0);
    Pass();
    EXPECT_EQ(Runs_t(), TakeRuns());

    // For equal, smaller and greater values: which operations run.
    struct Case_t
    {
        int m_iOperation;
        bool m_bEqual;
        bool m_bSmaller;
        bool m_bGreater;
    };
    // Read with the pool value on the left, 0 to 5 mean <, <=, ==, !=, >= and >. The numbers 6 and
    // -1 are no known operation and must not run the command for any of the three values. The
    // order matters, as the number itself is written to the stream.
    const Case_t akCases[] = {
        {0, false, true, false}, {1, true, true, false},  {2, true, false, false},  {3, false, true, true},
        {4, true, false, true},  {5, false, false, true}, {6, false, false, false}, {-1, false, false, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        pkConditional->SetOperation(static_cast<CGUIConditionalBehaviour::Operation_t>(rkCase.m_iOperation));
        EXPECT_EQ(rkCase.m_bEqual, RunsFor(*pkConditional, CGUIValue(10))) << rkCase.m_iOperation;
        EXPECT_EQ(rkCase.m_bSmaller, RunsFor(*pkConditional, CGUIValue(7))) << rkCase.m_iOperation;
        EXPECT_EQ(rkCase.m_bGreater, RunsFor(*pkConditional, CGUIValue(12))) << rkCase.m_iOperation;
    }

    // The clone must carry index, pool ID and the value with its type; the command is shared, as
    // the address shows.
    std::unique_ptr<CGUIBehaviourDecorator> pkClone(pkConditional->Clone());
    CGUIConditionalBehaviour* pkConditionalClone = static_cast<CGUIConditionalBehaviour*>(pkClone.get());
    unsigned int uiX = 0;
    unsigned int uiY = 0;
    pkConditionalClone->GetIndex(uiX, uiY);
    EXPECT_EQ(1u, uiX);
    EXPECT_EQ(1u, uiY);
    EXPECT_EQ(eDP, pkConditionalClone->GetDataPoolID());
    EXPECT_EQ(CGUIValue::TYPE_INT, pkConditionalClone->GetValue().GetType());
    EXPECT_EQ(10, pkConditionalClone->GetValue().ToInt());
    EXPECT_EQ(pkConditional->GetCommand().Get(), pkConditionalClone->GetCommand().Get());
}

TEST_F(CmdBehaviourTest, EveryCommandBehaviourRoundTripsWithItsCommands)
{
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    CmdPtr spDelay(new CGUIDelayCmd(250));
    // The additional command makes the delay a nested one, so the round trip also covers a command
    // within a command.
    spDelay->AddAdditionalCmd(CmdPtr(new CGUIQuitCmd()), true);
    pkSingle->SetCmdForBehaviour(spDelay, BEHAVIOUR_DOUBLECLICK);

    CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
    pkMulti->SetCmdForBehaviour(CmdPtr(new CGUICallAPICmd(Zt_String("Open"), Zt_String("x"))),
                                BEHAVIOUR_CLICK);
    pkMulti->SetCmdForBehaviour(CmdPtr(new CGUIQuitCmd()), BEHAVIOUR_ONDATAPOOL);
    pkMulti->SetCmdForBehaviour(CmdPtr(new CGUILoadDialogCmd(Zt_String("next"), OID(3), OID(4))),
                                BEHAVIOUR_KEYUP);
    pkMulti->SetCmdForBehaviour(CmdPtr(new CGUIPlaybackSoundCmd()), BEHAVIOUR_CHAR);

    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    pkToggle->SetInitialState(true);
    pkToggle->SetFalseCommand(CmdPtr(new CGUIQuitCmd()));

    CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
    pkConditional->SetDataPoolID(eDP);
    // An index beyond the pool size used by the condition tests does no harm here: no event is
    // fired, so the value is only written and read.
    pkConditional->SetIndex(2, 5);
    pkConditional->SetOperation(CGUIConditionalBehaviour::OPERATION_GREATER);
    pkConditional->SetValue(CGUIValue(2.5));
    pkConditional->SetCommand(CmdPtr(new CGUICallAPICmd(Zt_String("Alarm"), Zt_String("on"))));

    // Each fragment belongs to the entry at the same position in apkBehaviours. The multi
    // behaviour has two: one for its header and filled slot 0, one for the empty slot 1, which is
    // written as a plain GUICommand with class ID 0.
    const std::string akTags[] = {
        classid::Head("GUISingleCmdBehaviour", classid::Behaviour(CGUISingleCmdBehaviour::BEHAVIOUR_CLASS_ID),
                      1) +
            "<BehaviourType>2</BehaviourType>\n<GUIDelayCmd>\n" +
            classid::Command(CGUIDelayCmd::COMMAND_CLASS_ID),
        classid::Head("GUIMultiCmdBehaviour", classid::Behaviour(CGUIMultiCmdBehaviour::BEHAVIOUR_CLASS_ID),
                      3) +
            "<BehaviourCount>28</BehaviourCount>\n<MultiBehaviourType>0</"
            "MultiBehaviourType>\n<GUICallAPICmd>",
        "<MultiBehaviourType>1</MultiBehaviourType>\n<GUICommand>\n<CommandClassID>0</CommandClassID>\n"
        "</GUICommand>",
        classid::Head("GUIToggleBehaviour", classid::Behaviour(CGUIToggleBehaviour::BEHAVIOUR_CLASS_ID), 1) +
            "<InitialState>true</InitialState>\n<True>\n<GUICommand>",
        classid::Head("GUIConditionalBehaviour",
                      classid::Behaviour(CGUIConditionalBehaviour::BEHAVIOUR_CLASS_ID), 1) +
            "<DataPoolID>3</DataPoolID>\n<X>2</X>\n<Y>5</Y>\n<Operation>5</Operation>\n"
            "<PropertyType>1</PropertyType>\n<PropertyValue>",
    };
    // The multi behaviour is listed twice to check both of its fragments; the two arrays and the
    // loop bound of 5 must change together.
    CGUIBehaviourDecorator* apkBehaviours[] = {pkSingle, pkMulti, pkMulti, pkToggle, pkConditional};
    for (unsigned int i = 0; i < 5; ++i)
    {
        objtest::CSpyObject* pkObject = NewObject(static_cast<int>(i) + 1);
        // A behaviour already attached to an object is cloned rather than given to a second one.
        // This happens on the second pass with the multi behaviour, so its clone is tested on the
        // way.
        if (apkBehaviours[i]->GetAssociatedObject() == nullptr)
        {
            pkObject->SetBehaviour(apkBehaviours[i]);
        }
        else
        {
            pkObject->SetBehaviour(apkBehaviours[i]->Clone());
        }
        const std::string kWritten = facttest::WriteDialogXML(*pkObject);
        // The fragment pins the written form itself; a round trip alone would also pass if writer
        // and reader changed in the same way.
        EXPECT_NE(std::string::npos, kWritten.find(akTags[i])) << kWritten;
        dyntest::ExpectRoundTrips(*pkObject);
    }
}

TEST_F(CmdBehaviourTest, AConditionalBlockTakesItsValueAsTextInTheTypeRead)
{
    const std::string kBlock = WriteXML(
        [](CGUIStreamWriter& w)
        {
            // The fields follow the order in which the behaviour reads them. Type 1 comes before
            // the value, so the text "7.25" can be turned into the float 7.25, and operation 4 is
            // GREATER_OR_EQUAL.
            w.WriteCommentTag("GUIConditionalBehaviour");
            w.WriteInt(CGUIConditionalBehaviour::BEHAVIOUR_CLASS_ID, "BehaviourClassID");
            w.WriteUInt(1, "ClassVersion");
            w.WriteInt(3, "DataPoolID");
            w.WriteUInt(1, "X");
            w.WriteUInt(0, "Y");
            w.WriteInt(4, "Operation");
            w.WriteInt(1, "PropertyType");
            w.WriteString(Zt_String("7.25"), "PropertyValue");
            // An empty pointer still takes its place in the block and must come back as an empty
            // command.
            w.WriteCommandToFile(CmdPtr());
            w.WriteCommentTag("/GUIConditionalBehaviour");
        });
    std::unique_ptr<CGUIBehaviourDecorator> pkLoaded = LoadBehaviourXML(kBlock);
    CGUIConditionalBehaviour* pkConditional = dynamic_cast<CGUIConditionalBehaviour*>(pkLoaded.get());
    ASSERT_NE(nullptr, pkConditional);
    EXPECT_EQ(CGUIValue::TYPE_FLOAT, pkConditional->GetValue().GetType());
    EXPECT_FLOAT_EQ(7.25f, pkConditional->GetValue().ToFloat());
    EXPECT_EQ(CGUIConditionalBehaviour::OPERATION_GREATER_OR_EQUAL, pkConditional->GetOperation());
    EXPECT_TRUE(pkConditional->GetCommand().IsNull());
}

namespace
{
// A multi-command block of the given version with one call-API command per entry
// (parameter = entry index), then a marker value.
std::string MultiBlock(unsigned int uiVersion, int iCount)
{
    return WriteXML(
        [&](CGUIStreamWriter& w)
        {
            w.WriteCommentTag("GUIMultiCmdBehaviour");
            w.WriteInt(CGUIMultiCmdBehaviour::BEHAVIOUR_CLASS_ID, "BehaviourClassID");
            w.WriteUInt(uiVersion, "ClassVersion");
            // Only blocks from version 3 on carry a count. For version 2 the reader takes 26
            // entries, so iCount must be 26 there, or reader and stream get out of step.
            if (uiVersion >= 3)
            {
                w.WriteUInt(static_cast<unsigned int>(iCount), "BehaviourCount");
            }
            for (int i = 0; i < iCount; ++i)
            {
                // The stored type is ignored: entries fill the slots in order.
                w.WriteInt(99, "MultiBehaviourType");
                w.WriteCommandToFile(CmdPtr(new CGUICallAPICmd(Zt_String("e"), Zt_String(i))));
            }
            w.WriteCommentTag("/GUIMultiCmdBehaviour");
            // Reading 77 after the block proves that the reader consumed exactly the entries and
            // the closing tag.
            w.WriteInt(77, "Marker");
        });
}

// Gives "-" for an empty slot. The static_cast is valid only for slots filled with CGUICallAPICmd,
// as MultiBlock does; do not use it on a slot holding another command.
std::string Parameter(const CGUIMultiCmdBehaviour& rkMulti, int iCode)
{
    CmdPtr spCommand = rkMulti.GetCmdForBehaviour(Code(iCode));
    return spCommand.IsNull()
               ? "-"
               : streamtest::ToStd(static_cast<CGUICallAPICmd*>(spCommand.Get())->GetParameter());
}
} // namespace

TEST_F(CmdBehaviourTest, MultiCommandBlocksOfVersionTwoFillTwentySixSlotsAndAreWrittenAsThree)
{
    std::unique_ptr<CGUIBehaviourDecorator> pkLoaded = LoadBehaviourXML(MultiBlock(2, 26));
    CGUIMultiCmdBehaviour* pkMulti = dynamic_cast<CGUIMultiCmdBehaviour*>(pkLoaded.get());
    ASSERT_NE(nullptr, pkMulti);
    // Entry i lands in slot i although each entry claims type 99, so slots 0 to 25 are filled and
    // the last two stay empty.
    EXPECT_EQ("0", Parameter(*pkMulti, 0));
    EXPECT_EQ("25", Parameter(*pkMulti, 25));
    EXPECT_EQ("-", Parameter(*pkMulti, 26));
    EXPECT_EQ("-", Parameter(*pkMulti, 27));

    // Whatever version was read, writing gives version 3 with all 28 slots, the empty ones
    // included.
    const std::string kWritten = streamtest::WriteXMLBlock(*pkMulti);
    EXPECT_NE(std::string::npos,
              kWritten.find("<ClassVersion>3</ClassVersion>\n<BehaviourCount>28</BehaviourCount>"));
    size_t uiEntries = 0;
    // The search text starts with "<M", so closing tags are not counted; moving on by one
    // character avoids finding the same tag again.
    for (size_t uiPos = kWritten.find("<MultiBehaviourType>"); uiPos != std::string::npos;
         uiPos = kWritten.find("<MultiBehaviourType>", uiPos + 1))
    {
        ++uiEntries;
    }
    EXPECT_EQ(28u, uiEntries);
    EXPECT_NE(std::string::npos, kWritten.find("<MultiBehaviourType>27</MultiBehaviourType>\n<GUICommand>"));

    // Slots the stream does not reach keep what they held; a version-1 block is refused.
    CmdPtr spKept = Cmd("kept");
    // This code lies beyond slot 25, so a version-2 block read into the same behaviour must not
    // touch it.
    pkMulti->SetCmdForBehaviour(spKept, BEHAVIOUR_ONDATAPOOL);
    ReadBlockInto(*pkMulti, MultiBlock(2, 26));
    EXPECT_EQ(spKept.Get(), pkMulti->GetCmdForBehaviour(BEHAVIOUR_ONDATAPOOL).Get());
    EXPECT_THROW(ReadBlockInto(*pkMulti, MultiBlock(1, 26)), CGUIStreamingException);
}

TEST_F(CmdBehaviourTest, SurplusMultiCommandEntriesAreReadAndDropped)
{
    // The capture has to exist before the block is read, since the message is logged during
    // loading.
    streamtest::CLogCapture kLog;
    std::unique_ptr<CGUIBehaviourDecorator> pkLoaded;
    int iMarker = 0;
    ReadXML(MultiBlock(3, 31),
            [&](CGUIStreamReader& r)
            {
                // The factory call and the marker share one reader, so the marker can only be
                // right if the three surplus entries were read as well as dropped.
                pkLoaded.reset(Registry().GetFactoryManager().LoadBehaviourFromStream());
                iMarker = r.ReadInt("Marker");
            });
    CGUIMultiCmdBehaviour* pkMulti = dynamic_cast<CGUIMultiCmdBehaviour*>(pkLoaded.get());
    ASSERT_NE(nullptr, pkMulti);
    // Slot 27 holds entry 27, so entries 28 to 30 did not overwrite the last slot.
    EXPECT_EQ("27", Parameter(*pkMulti, 27));
    EXPECT_EQ(77, iMarker);
    // One line sums up the surplus, 31 - 28 = 3, instead of one line per dropped entry.
    ASSERT_EQ(1u, kLog.m_kLines.size());
    EXPECT_NE(std::string::npos, kLog.m_kLines[0].find("holds 31 commands: the 3 entries beyond the last "
                                                       "behaviour type are dropped."))
        << kLog.m_kLines[0];

    // A count of 0 reads nothing.
    std::unique_ptr<CGUIBehaviourDecorator> pkEmpty = LoadBehaviourXML(MultiBlock(3, 0));
    // The behaviour itself must still be created; only its slots are empty.
    ASSERT_NE(nullptr, pkEmpty);
    EXPECT_EQ("-", Parameter(static_cast<CGUIMultiCmdBehaviour&>(*pkEmpty), 0));
}
