/*
 * Checks a behaviour that turns key presses into clicks or commands, and one that turns a click
 * into key or character input. The hotkeys tests put the first on a panel with two children that
 * answer true and false, map keys to child IDs and call the key handlers directly. The keyboard
 * tests reuse that tree, but set the focused or pressed object in the event handler first, because
 * that decides who receives the input. Handler calls and command runs land in one log, which is
 * compared line by line; commands are looked for only after Pass().
 */
#include "dynamics/DynamicsTestSupport.h"

#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "support/ClassIDLines.h"

#include <memory>

using namespace dyntest;
using objtest::Events;

namespace
{
// The cast lets the tests use plain numbers as keys, so the same number can be compared in the
// log.
GUIKeyIdentifier_t Key(int iKey)
{
    return static_cast<GUIKeyIdentifier_t>(iKey);
}

// Records the key handlers called on it and answers with a fixed result.
class CKeyObject : public objtest::CSpyObject
{
public:
    // The ID also serves as the name, so a log line such as "5 click -1 -1" starts with the ID of
    // the object that was reached.
    CKeyObject(CGUICompositeObject* pkParent, int iID, bool bResult)
        : CSpyObject(pkParent, 0, 0, 10, 10, iID, std::to_string(iID)), m_bResult(bResult)
    {
    }
    bool DoClick(const float& fX, const float& fY) override
    {
        // Coordinates are cut to whole numbers to keep the log short; -1.0 is written as "-1".
        objtest::Record(m_kHooks.m_kName + " click " + std::to_string(int(fX)) + " " +
                        std::to_string(int(fY)));
        return m_bResult;
    }
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        // The key is logged as its number, followed by the modifiers: key 1 with modifiers 4 gives
        // "keydown 1 4".
        objtest::Record(m_kHooks.m_kName + " keydown " + std::to_string(eKey) + " " +
                        std::to_string(uiModifiers));
        return m_bResult;
    }
    bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        objtest::Record(m_kHooks.m_kName + " keyup " + std::to_string(eKey) + " " +
                        std::to_string(uiModifiers));
        return m_bResult;
    }
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                const unsigned int& uiModifiers) override
    {
        objtest::Record(m_kHooks.m_kName + " char " + std::to_string(uiCharacter) + " " +
                        std::to_string(eKey) + " " + std::to_string(uiModifiers));
        return m_bResult;
    }

    bool m_bResult;
};

// A behaviour that records the clicks and key releases it gets.
class CClickBehaviour : public CGUIBehaviourDecorator
{
public:
    // Answers true, unlike object 6, on which the test installs it. A true result therefore shows
    // that the behaviour was asked and not the object.
    bool DoClick(const float&, const float&) override
    {
        objtest::Record("behaviour click");
        return true;
    }
    bool DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&) override
    {
        objtest::Record("behaviour keyup");
        return true;
    }
};

// root
//   panel (ID 1, composite) with the hotkeys behaviour
//     object 5 (answers true), object 6 (answers false)
class HotkeysTest : public DynamicsTest
{
protected:
    // The base SetUp comes first because the panel is created under m_pkRoot. The hotkeys
    // behaviour needs the panel, since it looks up the mapped IDs among the panel's children.
    void SetUp() override
    {
        DynamicsTest::SetUp();
        m_pkPanel = new objtest::CSpyComposite(m_pkRoot, 0, 0, 100, 100, 1, "panel");
        m_pkFive = new CKeyObject(m_pkPanel, 5, true);
        m_pkSix = new CKeyObject(m_pkPanel, 6, false);
        m_pkHotkeys = new CGUIHotkeysBehaviour(false);
        m_pkPanel->SetBehaviour(m_pkHotkeys);
        // Drops whatever building the tree has logged, so each test starts with an empty log.
        Events().clear();
    }

    // Plain pointers without ownership: the objects belong to the tree and the behaviour belongs
    // to the panel once it is set.
    objtest::CSpyComposite* m_pkPanel = nullptr;
    CKeyObject* m_pkFive = nullptr;
    CKeyObject* m_pkSix = nullptr;
    CGUIHotkeysBehaviour* m_pkHotkeys = nullptr;
};
} // namespace

TEST_F(HotkeysTest, AMappedKeyClicksItsObjectOrRunsItsCommand)
{
    EXPECT_EQ(Zt_String("GUIHotkeysBehaviour"), m_pkHotkeys->GetStreamName());
    EXPECT_EQ(std::string("GUIHotkeysBehaviour"), HOTKEY_BHVR_XMLTAG);
    // The arguments are key, expected modifiers, whether to check them, target ID, whether the
    // object is abstract, command, and whether the mapping is activated.
    m_pkHotkeys->AddHotKeyMap(Key(1), 0, false, OID(5), true, CmdPtr(), true);
    EXPECT_TRUE(m_pkHotkeys->DoKeyDown(Key(1), 0));
    // A hotkey has no pointer position, so the click arrives with -1 for both coordinates.
    EXPECT_EQ(Lines_t({"5 click -1 -1"}), Events());
    Events().clear();
    // Key up: the key goes on to the object.
    EXPECT_TRUE(m_pkHotkeys->DoKeyUp(Key(1), 4));
    EXPECT_EQ(Lines_t({"5 keyup 1 4"}), Events());
    Events().clear();
    // A key without a mapping is reported as unhandled and logs nothing, which leaves it free for
    // others.
    EXPECT_FALSE(m_pkHotkeys->DoKeyDown(Key(2), 0));
    EXPECT_EQ(Lines_t(), Events());

    // Not abstract: through the object's behaviour, and only while it is clickable.
    m_pkHotkeys->AddHotKeyMap(Key(3), 0, false, OID(6), false, CmdPtr(), true);
    m_pkSix->SetBehaviour(new CClickBehaviour());
    // Object 6 itself would answer false and log "6 click"; the true result and the behaviour's
    // lines show which way the call went.
    EXPECT_TRUE(m_pkHotkeys->DoKeyDown(Key(3), 0));
    EXPECT_TRUE(m_pkHotkeys->DoKeyUp(Key(3), 0));
    EXPECT_EQ(Lines_t({"behaviour click", "behaviour keyup"}), Events());
    Events().clear();
    // An invisible object isn't clickable, so the mapping is found but nothing is sent and the key
    // stays unhandled.
    m_pkSix->SetInvisible(true);
    EXPECT_FALSE(m_pkHotkeys->DoKeyDown(Key(3), 0));
    EXPECT_EQ(Lines_t(), Events());
    // Marked always handled: true whatever the object says.
    m_pkHotkeys->SetMarkAlwaysAsHandled(true);
    // Object 6 is still invisible here, so the true result comes from the mark alone.
    EXPECT_TRUE(m_pkHotkeys->DoKeyDown(Key(3), 0));

    // A command runs, found object or not, and the key counts as handled without a log.
    streamtest::CLogCapture kLog;
    m_pkHotkeys->SetMarkAlwaysAsHandled(false);
    // No child has ID 99. With a command in the mapping that is no error, as the command is enough
    // to handle the key.
    m_pkHotkeys->AddHotKeyMap(Key(4), 0, false, OID(99), true, Cmd("cmd"), true);
    EXPECT_TRUE(m_pkHotkeys->DoKeyDown(Key(4), 0));
    Pass();
    // TakeRuns returns the log and empties it, so the later check on Events() doesn't see "cmd"
    // again.
    EXPECT_EQ(Lines_t({"cmd"}), TakeRuns());
    EXPECT_EQ(Lines_t(), kLog.m_kLines);

    // Without a command a missing object is logged and the walk goes on.
    m_pkHotkeys->AddHotKeyMap(Key(7), 0, false, OID(98), true, CmdPtr(), true);
    // Two mappings for one key: the first names the missing ID 98, the second the existing object
    // 5. The click on 5 and the true result show that the failed lookup didn't stop the walk.
    m_pkHotkeys->AddHotKeyMap(Key(7), 0, false, OID(5), true, CmdPtr(), true);
    EXPECT_TRUE(m_pkHotkeys->DoKeyDown(Key(7), 0));
    EXPECT_EQ(Lines_t({"5 click -1 -1"}), Events());
    EXPECT_EQ(
        Lines_t({"ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The mapped object with ID 98 for the key "
                 "content 7 does not exist in the associated object.\n"}),
        kLog.m_kLines);
}

TEST_F(HotkeysTest, EveryActivatedMatchActsAndTheLastResultWins)
{
    m_pkHotkeys->AddHotKeyMap(Key(1), 0, false, OID(5), true, CmdPtr(), true);
    m_pkHotkeys->AddHotKeyMap(Key(1), 0, false, OID(6), true, CmdPtr(), true);
    // Object 5 answers true and object 6 then answers false. Both are clicked in the order in
    // which they were mapped, and the later false replaces the true.
    EXPECT_FALSE(m_pkHotkeys->DoKeyDown(Key(1), 0));
    EXPECT_EQ(Lines_t({"5 click -1 -1", "6 click -1 -1"}), Events());
    Events().clear();

    // A match that is not activated ends the walk unhandled, whatever came before.
    m_pkHotkeys->AddHotKeyMap(Key(2), 0, false, OID(5), true, CmdPtr(), true);
    m_pkHotkeys->AddHotKeyMap(Key(2), 0, false, OID(6), true, CmdPtr(), false);
    m_pkHotkeys->AddHotKeyMap(Key(2), 0, false, OID(5), true, Cmd("never"), true);
    // Object 5 is clicked, then the mapping for object 6 ends the walk, so the third mapping's
    // command never runs. The answer is false although object 5 said true.
    EXPECT_FALSE(m_pkHotkeys->DoKeyDown(Key(2), 0));
    Pass();
    EXPECT_EQ(Lines_t({"5 click -1 -1"}), TakeRuns());
}

TEST_F(HotkeysTest, ModifiersMustMatchExactlyWhenChecked)
{
    // Control expected: control matches, control+shift and none do not.
    m_pkHotkeys->AddHotKeyMap(Key(1), 2, true, OID(5), true, CmdPtr(), true);
    // The comparison is for equality, not for containing bits: 3 includes 2 but still doesn't
    // match.
    EXPECT_TRUE(m_pkHotkeys->DoKeyDown(Key(1), 2));
    EXPECT_FALSE(m_pkHotkeys->DoKeyDown(Key(1), 3));
    EXPECT_FALSE(m_pkHotkeys->DoKeyDown(Key(1), 0));
    EXPECT_EQ(Lines_t({"5 click -1 -1"}), Events());

    // Unchecked modifiers are ignored.
    m_pkHotkeys->SetModifiers(Key(1), 2, false);
    EXPECT_TRUE(m_pkHotkeys->DoKeyDown(Key(1), 3));

    // Activation goes to the first mapping whose modifiers match.
    m_pkHotkeys->AddHotKeyMap(Key(8), 1, true, OID(5), true, CmdPtr(), true);
    m_pkHotkeys->AddHotKeyMap(Key(8), 4, true, OID(6), true, CmdPtr(), false);
    // Two mappings share key 8. The first expects 1 and is passed over for modifiers 4, so the
    // second is the one activated; the key-down below then clicks object 6 and returns its false.
    m_pkHotkeys->SetActivated(Key(8), 4, true);
    Events().clear();
    EXPECT_FALSE(m_pkHotkeys->DoKeyDown(Key(8), 4));
    EXPECT_EQ(Lines_t({"6 click -1 -1"}), Events());

    GUIKeyIdentifier_t eFound = Key(0);
    unsigned int uiModifiers = 0;
    // Looks the other way, from object ID to key, and fills both output arguments. The start
    // values of 0 differ from the expected 8 and 4, so the check can't pass by accident.
    EXPECT_TRUE(m_pkHotkeys->GetHotKey(eFound, uiModifiers, OID(6)));
    EXPECT_EQ(Key(8), eFound);
    EXPECT_EQ(4u, uiModifiers);
    EXPECT_FALSE(m_pkHotkeys->GetHotKey(eFound, uiModifiers, OID(7)));
}

TEST_F(HotkeysTest, ABehaviourWithoutCompositeReportsTheKeyUnhandled)
{
    streamtest::CLogCapture kLog;
    CGUIHotkeysBehaviour* pkOnLeaf = new CGUIHotkeysBehaviour(true);
    // Object 5 has no children, so no target can be looked up, even though the mapping names
    // object 5 itself.
    m_pkFive->SetBehaviour(pkOnLeaf);
    pkOnLeaf->AddHotKeyMap(Key(1), 0, false, OID(5), true, Cmd("cmd"), true);
    EXPECT_FALSE(pkOnLeaf->DoKeyDown(Key(1), 0));
    // Never bound to an object, which leads to the second, different message. It lives on the
    // stack, so no tree owns it.
    CGUIHotkeysBehaviour kLoose(true);
    EXPECT_FALSE(kLoose.DoKeyUp(Key(1), 0));
    EXPECT_EQ(Lines_t({"ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object is not a "
                       "composite object.\n",
                       "ERROR: CGUIHotkeysBehaviour::HandleHotKeyContent: The associated object does not "
                       "exist.\n"}),
              kLog.m_kLines);
    Pass();
    // The mapping on the leaf has a command, but the missing composite ends the handling before
    // the command is reached.
    EXPECT_EQ(Lines_t(), TakeRuns());
}

TEST_F(HotkeysTest, CopiesShareCommandsAndStreamsCarryNone)
{
    CmdPtr spCommand = Cmd("cmd");
    m_pkHotkeys->SetMarkAlwaysAsHandled(true);
    // Two mappings that differ in each setting, so that a mixed-up or lost field would show in the
    // streamed block.
    m_pkHotkeys->AddHotKeyMap(Key(20), 3, true, OID(5), false, spCommand, true);
    m_pkHotkeys->AddHotKeyMap(Key(21), 0, false, OID(6), true, CmdPtr(), false);

    CGUIHotkeysBehaviour* pkClone = static_cast<CGUIHotkeysBehaviour*>(m_pkHotkeys->Clone());
    CGUIHotkeysBehaviour kCopy(*m_pkHotkeys);
    CGUIHotkeysBehaviour kAssigned(false);
    // Gives the assignment target a mapping of its own. The count of 2 afterwards, not 3, shows
    // that assignment replaces the old list.
    kAssigned.AddHotKeyMap(Key(30), 0, false, OID(5), true, CmdPtr(), true);
    kAssigned = *m_pkHotkeys;
    for (CGUIHotkeysBehaviour* pkCopy : {pkClone, &kCopy, &kAssigned})
    {
        EXPECT_TRUE(pkCopy->GetMarkAlwaysAsHandled());
        EXPECT_EQ(2u, pkCopy->GetNOFHotKeyMaps());
    }
    // The clone's mapping holds the same command.
    auto* pkPanel2 = new objtest::CSpyComposite(m_pkRoot, 0, 0, 10, 10, 2, "panel2");
    // The clone needs a composite before it can handle keys. panel2 has no child 5, but the
    // command in the mapping is enough for the true result.
    pkPanel2->SetBehaviour(pkClone);
    EXPECT_TRUE(pkClone->DoKeyDown(Key(20), 3));
    Pass();
    EXPECT_EQ(Lines_t({"cmd"}), TakeRuns());

    const std::string kBlock = streamtest::WriteXMLBlock(*m_pkHotkeys);
    // The block must start with this text: the mark, the count, and each mapping's fields in a
    // fixed order. There is no element for the command, so it is lost when the block is read.
    EXPECT_EQ(0u, kBlock.find(classid::Head("GUIHotkeysBehaviour",
                                            classid::Behaviour(CGUIHotkeysBehaviour::BEHAVIOUR_CLASS_ID), 3) +
                              "<MarkEventAlwaysHandled>true</MarkEventAlwaysHandled>\n"
                              "<NumberOfKeyMappings>2</NumberOfKeyMappings>\n<KeyID>20</KeyID>\n"
                              "<KeyModifiers>3</KeyModifiers>\n<CheckForModifiers>true</CheckForModifiers>\n"
                              "<IsActivated>true</IsActivated>\n<MappedObjectID>5</MappedObjectID>\n"
                              "<ObjectIsAbstract>false</ObjectIsAbstract>\n<KeyID>21</KeyID>"))
        << kBlock;
    dyntest::ExpectRoundTrips(*m_pkPanel);

    // Reading appends, and the mappings read have no command.
    CGUIHotkeysBehaviour* pkRead = new CGUIHotkeysBehaviour(false);
    auto* pkPanel3 = new objtest::CSpyComposite(m_pkRoot, 0, 0, 10, 10, 3, "panel3");
    pkPanel3->SetBehaviour(pkRead);
    // The new child 5 answers false, so a true result later on must come from the mark that was
    // read with the block.
    new CKeyObject(pkPanel3, 5, false);
    pkRead->AddHotKeyMap(Key(9), 0, false, OID(5), true, CmdPtr(), true);
    dyntest::ReadBlockInto(*pkRead, kBlock);
    // One mapping was there before and two are read, which makes 3.
    EXPECT_EQ(3u, pkRead->GetNOFHotKeyMaps());
    EXPECT_TRUE(pkRead->GetMarkAlwaysAsHandled());
    GUIKeyIdentifier_t eFound = Key(0);
    unsigned int uiModifiers = 0;
    // Keys 9 and 20 are both mapped to object 5. Getting 9 shows that the mappings read were
    // placed after the existing one.
    EXPECT_TRUE(pkRead->GetHotKey(eFound, uiModifiers, OID(5)));
    EXPECT_EQ(Key(9), eFound);
    Events().clear();
    EXPECT_TRUE(pkRead->DoKeyDown(Key(20), 3));
    Pass();
    // The original mapping of key 20 ran "cmd"; the one read back clicks its object instead, since
    // it has no command.
    EXPECT_EQ(Lines_t({"5 click -1 -1"}), TakeRuns());

    // Only version 3 is read.
    std::string kOld = kBlock;
    // Replaces 15 characters, the tag plus its digit, by text of the same length, so only the
    // version changes.
    kOld.replace(kOld.find("<ClassVersion>3"), 15, "<ClassVersion>2");
    EXPECT_THROW(dyntest::ReadBlockInto(*pkRead, kOld), CGUIStreamingException);
}

namespace
{
// Takes over the tree of HotkeysTest: object 5 receives the input, while object 6 mostly plays the
// on-screen key.
class KeyboardTest : public HotkeysTest
{
};
} // namespace

TEST_F(KeyboardTest, EditingCodesGoOutAsKeysAndTheRestAsCharacters)
{
    // With target ID 0 the input goes to the focused object, so focus is set before any key is
    // clicked.
    objtest::EventHandler().SetFocussedObject(m_pkFive);
    Events().clear();
    struct Case_t
    {
        unsigned int m_uiCode;
        const char* m_pcSent;
    };
    // Codes 8, 13, 127, 0x2190 and 0x2192 become key-downs with a key number of their own. The
    // others stay characters, logged in decimal: 0x20AC gives 8364. Code 9 counts as a character
    // too.
    const Case_t akCases[] = {
        {8, "5 keydown 11 0"},       {13, "5 keydown 1 0"},     {127, "5 keydown 10 0"},
        {0x2190, "5 keydown 4 0"},   {0x2192, "5 keydown 5 0"}, {0x41, "5 char 65 0 0"},
        {0x20AC, "5 char 8364 0 0"}, {9, "5 char 9 0 0"},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUIKeyboardBehaviour* pkKey = new CGUIKeyboardBehaviour(rkCase.m_uiCode, OID(0));
        m_pkSix->SetBehaviour(pkKey);
        // False even though object 5 answers true: the key passes its input on but doesn't claim
        // the click.
        EXPECT_FALSE(pkKey->DoClick(0.0f, 0.0f));
        EXPECT_EQ(Lines_t({rkCase.m_pcSent}), Events()) << rkCase.m_uiCode;
        Events().clear();
    }

    // A target ID names the object, focus or not; no target, no focus: nothing.
    CGUIKeyboardBehaviour* pkTargeted = new CGUIKeyboardBehaviour(0x42, OID(6));
    m_pkSix->SetBehaviour(pkTargeted);
    pkTargeted->DoClick(0.0f, 0.0f);
    EXPECT_EQ(Lines_t({"6 char 66 0 0"}), Events());
    Events().clear();
    objtest::EventHandler().SetFocussedObject(nullptr);
    // Clears anything the loss of focus has logged, so the last check sees only what the two
    // clicks send.
    Events().clear();
    CGUIKeyboardBehaviour* pkFree = new CGUIKeyboardBehaviour(0x43, OID(0));
    m_pkSix->SetBehaviour(pkFree);
    pkFree->DoClick(0.0f, 0.0f);
    CGUIKeyboardBehaviour* pkMissing = new CGUIKeyboardBehaviour(0x43, OID(77));
    m_pkSix->SetBehaviour(pkMissing);
    pkMissing->DoClick(0.0f, 0.0f);
    EXPECT_EQ(Lines_t(), Events());
}

TEST_F(KeyboardTest, AReleaseSendsOnlyForAPressThatStartedElsewhere)
{
    objtest::EventHandler().SetFocussedObject(m_pkFive);
    CGUIKeyboardBehaviour* pkKey = new CGUIKeyboardBehaviour(0x41, OID(0));
    m_pkSix->SetBehaviour(pkKey);
    // The press started on the key itself. Its release sends nothing, which avoids sending the
    // character twice when a click follows.
    objtest::EventHandler().SetPressedObject(m_pkSix, true);
    Events().clear();
    EXPECT_FALSE(pkKey->DoButtonUp(0.0f, 0.0f));
    EXPECT_EQ(Lines_t(), Events());
    // Now the press started on the panel and slid onto the key, so no click will follow and the
    // release has to send the character.
    objtest::EventHandler().SetPressedObject(m_pkPanel, true);
    EXPECT_FALSE(pkKey->DoButtonUp(0.0f, 0.0f));
    EXPECT_EQ(Lines_t({"5 char 65 0 0"}), Events());
    // Resets the pressed object so that the event handler doesn't keep pointing at the panel after
    // the test.
    objtest::EventHandler().SetPressedObject(nullptr, true);
}

TEST_F(KeyboardTest, StreamsItsCodeInHexadecimalButNotItsTarget)
{
    CGUIKeyboardBehaviour* pkKey = new CGUIKeyboardBehaviour(0x2190, OID(6));
    m_pkFive->SetBehaviour(pkKey);
    const std::string kBlock = streamtest::WriteXMLBlock(*pkKey);
    // The whole block is compared, so the missing target ID is part of the check. The code is
    // padded to eight hexadecimal digits.
    EXPECT_EQ(classid::Head("GUIKeyboardBehaviour",
                            classid::Behaviour(CGUIKeyboardBehaviour::BEHAVIOUR_CLASS_ID), 1) +
                  "<KeyCode>0x00002190</KeyCode>\n</GUIKeyboardBehaviour>\n",
              kBlock);
    // The loaded behaviour belongs to no object, so the unique_ptr owns and deletes it.
    std::unique_ptr<CGUIBehaviourDecorator> pkLoaded = LoadBehaviourXML(kBlock);
    CGUIKeyboardBehaviour* pkRead = dynamic_cast<CGUIKeyboardBehaviour*>(pkLoaded.get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(0x2190u, pkRead->GetKeyCode());
    // The key was written with target 6 but comes back with 0, meaning that after loading it types
    // into the focused object.
    EXPECT_EQ(OID(0), pkRead->GetTargetObjectID());
    dyntest::ExpectRoundTrips(*m_pkFive);
}
