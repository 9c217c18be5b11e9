/*
 * Drives an on-screen keyboard with presses, drags, releases and timer steps, and checks what
 * reaches a text edit, what is drawn and how layouts are loaded and streamed. The fixture gives
 * each test a keyboard with a two-page layout and a focussed edit that logs its key events as
 * strings. Time moves only through Tick, so long presses and repeats are counted in steps. Drawing
 * is checked through the journal of graphics calls, which must be emptied before the redraw under
 * test.
 */
#include "KeyboardTestSupport.h"

#include "../text/TextTestSupport.h"

#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUITimer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kbtest;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;

namespace
{
// An edit that records what reaches it.
class CRecordingEdit : public CKeyRecorder<CGUIEdit>
{
public:
    CRecordingEdit(CGUICompositeObject* pkParent, ObjectHandle_t eID)
        : CKeyRecorder(pkParent, 0.0f, 0.0f, 50.0f, 20.0f, Zt_String(), CGUIEdit::ACCEPT_ALL, eID)
    {
    }
};

// At (0, 100), 400 x 200: two lines of 100. Line 0 holds "A" (8 sub-keys), "B",
// backspace and a page key to the small letters; line 1 space and "C".
std::vector<Page_t> TestPages()
{
    // Keys in a line share its width equally here, which fixes the tap points: four keys in 400
    // are 100 wide each, two are 200. The second page has a single line, so its keys take the full
    // height of 200.
    return {{2,
             {{{1, "A", 'A', 1, {"b", "c", "d", "e", "f", "g", "h", "i"}},
               {1, "B", 'B', 1, {}},
               {2, "BACK", 8, 1, {}},
               {5, "abc", 0, 1, {}}},
              {{2, "Space", 32, 1, {}}, {1, "C", 'C', 1, {"1", "2"}}}}},
            {1, {{{1, "x", 'x', 1, {}}, {4, "ABC", 0, 1, {}}}}}};
}

// The tests share one keyboard and one recording edit, both built afresh in SetUp. No target is
// set there, so keys go to whichever edit has the focus until a test calls SetTargetObject.
class OnscreenKeyboardTest : public texttest::SteppedTextTest
{
protected:
    void SetUp() override
    {
        SteppedTextTest::SetUp();
        // The waits below depend on this step: a long press or first repeat is due on the second
        // Tick, at 500, and not on the first, at 250.
        Timer().SetStepDuration(250);
        m_pkKeyboard = new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 100.0f, 400.0f, 200.0f, ObjectHandle_t(60));
        CGUIOnscreenKeyboardLayout* pkLayout = new CGUIOnscreenKeyboardLayout();
        Build(*pkLayout, TestPages());
        // Read from a file, eight sub-keys come in two rows.
        pkLayout->GetPage(0u)->m_kLines[0]->m_kKeys[0]->m_pkSubKeys->m_uiRows = 2;
        m_pkKeyboard->SetLayout(pkLayout);
        m_pkEdit = new CRecordingEdit(m_pkRoot, ObjectHandle_t(61));
        // With no target object set, the focus alone routes keys to this edit; without it the
        // recorder would stay empty.
        Registry().GetEventHandler().SetFocussedObject(m_pkEdit);
        Redraw();
    }
    void TearDown() override
    {
        // The focus is dropped before the base class tears down, so the event handler does not
        // keep pointing at the edit.
        Registry().GetEventHandler().SetFocussedObject(nullptr);
        // The streaming test adds a user factory to the manager; deleting the instance keeps it
        // from reaching the next test.
        CGUIFactoryManager::DeleteInstance();
        SteppedTextTest::TearDown();
    }
    // A press and release at one point.
    void Tap(float fX, float fY)
    {
        // No Tick comes between the two calls, so a tap can never turn into a long press or a
        // repeat.
        m_pkKeyboard->DoButtonDown(fX, fY);
        m_pkKeyboard->DoButtonUp(fX, fY);
    }
    bool Drew(const std::string& kNeedle)
    {
        // Taking the journal also empties it, so a second call sees only what was drawn since the
        // first.
        const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
        return std::any_of(kCalls.begin(), kCalls.end(),
                           [&](const std::string& rkCall)
                           { return rkCall.find(kNeedle) != std::string::npos; });
    }

    CGUIOnscreenKeyboard* m_pkKeyboard = nullptr;
    CRecordingEdit* m_pkEdit = nullptr;
};
} // namespace

TEST_F(OnscreenKeyboardTest, TapSendsOnceOnRelease)
{
    EXPECT_TRUE(m_pkKeyboard->DoButtonDown(50.0f, 150.0f));
    Tick();
    EXPECT_TRUE(m_pkEdit->m_kEvents.empty());
    EXPECT_TRUE(m_pkKeyboard->DoButtonUp(50.0f, 150.0f));
    EXPECT_EQ((std::vector<std::string>{"char 65 0 0"}), m_pkEdit->m_kEvents);
    EXPECT_FALSE(Timer().IsAnimating(m_pkKeyboard));
    // Control keys go out as characters unless they are editing keys.
    Tap(100.0f, 250.0f);
    EXPECT_EQ("char 32 0 0", m_pkEdit->m_kEvents.back());
    // Between keys nothing is hit and nothing sent.
    m_pkKeyboard->SetWidth(800.0f);
    EXPECT_EQ(2u, m_pkEdit->m_kEvents.size());
}

TEST_F(OnscreenKeyboardTest, HeldBackspaceRepeatsAndReleaseSendsNoMore)
{
    m_pkKeyboard->DoButtonDown(250.0f, 150.0f);
    EXPECT_TRUE(m_pkEdit->m_kEvents.empty());
    Tick();
    EXPECT_TRUE(m_pkEdit->m_kEvents.empty());
    Tick();
    EXPECT_EQ(1u, m_pkEdit->m_kEvents.size());
    Tick();
    Tick();
    // After four ticks there are three events: the first came on tick 2, and ticks 3 and 4 added
    // one each.
    EXPECT_EQ((std::vector<std::string>{"down 11 0", "down 11 0", "down 11 0"}), m_pkEdit->m_kEvents);
    m_pkKeyboard->DoButtonUp(250.0f, 150.0f);
    // A release sends the key only if no repeat has gone out yet, so the count stays at 3 here,
    // while the short tap below adds a fourth.
    EXPECT_EQ(3u, m_pkEdit->m_kEvents.size());
    EXPECT_FALSE(Timer().IsAnimating(m_pkKeyboard));
    // A short tap sends one.
    Tap(250.0f, 150.0f);
    EXPECT_EQ(4u, m_pkEdit->m_kEvents.size());
}

TEST_F(OnscreenKeyboardTest, LongPressShowsSubKeysAboveAndGrowsUpward)
{
    m_pkKeyboard->SetAllowSubChars(true);
    m_pkKeyboard->DoButtonDown(50.0f, 150.0f);
    Tick(2);
    EXPECT_TRUE(m_pkKeyboard->AreSubKeysShown());
    // Two rows of 100 over a key at the top want 200 more, upwards; the window's top lets it have 100.
    EXPECT_TRUE(m_pkKeyboard->IsExpanded());
    // The window grows from y 100 up to 0 and from height 200 to 300. The key area keeps its 200,
    // so the keys stay where they were on screen.
    EXPECT_EQ(0.0f, m_pkKeyboard->GetRelYPos());
    EXPECT_EQ(300.0f, m_pkKeyboard->GetHeight());
    EXPECT_EQ(200.0f, m_pkKeyboard->GetKeyAreaHeight());
    m_pkGfx->TakeJournal();
    Redraw();
    // Four columns squeezed into 390: the overlay spans x 5..395 and, kept inside the window, y 0..200
    // over the key.
    EXPECT_TRUE(Drew("FilledRect(5, 0, 395, 200)"));

    // The sub-key in column 1 of row 1 is "g".
    m_pkKeyboard->DoDrag(0.0f, 0.0f, 150.0f, 150.0f);
    // Columns are 390 / 4 = 97.5 wide, so (150 - 5) / 97.5 gives column 1, and y 150 gives row 1.
    // Index 1 * 4 + 1 = 5 in "b" to "i" is "g", code 103. The sub-key replaces the held "A", which
    // is not sent as well.
    m_pkKeyboard->DoButtonUp(150.0f, 150.0f);
    EXPECT_EQ((std::vector<std::string>{"char 103 0 0"}), m_pkEdit->m_kEvents);
    // Releasing closes the sub-keys and must undo the growth exactly, or the keyboard would creep
    // upwards with each long press.
    EXPECT_FALSE(m_pkKeyboard->IsExpanded());
    EXPECT_EQ(100.0f, m_pkKeyboard->GetRelYPos());
    EXPECT_EQ(200.0f, m_pkKeyboard->GetHeight());

    // Without sub-chars allowed a long press only waits; the key goes out on release.
    m_pkKeyboard->SetAllowSubChars(false);
    m_pkKeyboard->DoButtonDown(50.0f, 150.0f);
    // One step more than the long press needs, so the flag and not the time keeps the sub-keys
    // away.
    Tick(3);
    EXPECT_FALSE(m_pkKeyboard->AreSubKeysShown());
    m_pkKeyboard->DoButtonUp(50.0f, 150.0f);
    EXPECT_EQ("char 65 0 0", m_pkEdit->m_kEvents.back());
}

TEST_F(OnscreenKeyboardTest, DraggingToAnotherKeyRestartsTheWait)
{
    m_pkKeyboard->SetAllowSubChars(true);
    m_pkKeyboard->DoButtonDown(150.0f, 150.0f);
    Tick();
    // The drag goes from "B" to "A" after one step. Had the wait kept running, the next Tick would
    // reach 500 and open the sub-keys; it starts again, so they open one Tick later.
    m_pkKeyboard->DoDrag(0.0f, 0.0f, 50.0f, 150.0f);
    Tick();
    EXPECT_FALSE(m_pkKeyboard->AreSubKeysShown());
    Tick();
    EXPECT_TRUE(m_pkKeyboard->AreSubKeysShown());
    // Off every key: nothing selected, nothing sent.
    m_pkKeyboard->DoDrag(0.0f, 0.0f, 500.0f, 500.0f);
    // The sub-keys are open at this point, yet releasing outside them must not fall back to
    // sending "A".
    m_pkKeyboard->DoButtonUp(500.0f, 500.0f);
    EXPECT_TRUE(m_pkEdit->m_kEvents.empty());
}

TEST_F(OnscreenKeyboardTest, PageKeysSwitchOnRelease)
{
    // The page key covers x 300 to 400. The page must not change while it is held, since the key
    // under the finger would then change before the release.
    m_pkKeyboard->DoButtonDown(350.0f, 150.0f);
    EXPECT_EQ(0, m_pkKeyboard->GetPageIndex());
    m_pkKeyboard->DoButtonUp(350.0f, 150.0f);
    EXPECT_EQ(1, m_pkKeyboard->GetPageIndex());
    EXPECT_TRUE(m_pkEdit->m_kEvents.empty());
    // A page type that no page has changes nothing.
    m_pkKeyboard->GetLayout()->GetPage(0u)->m_eType = KEYBOARD_PAGE_DIGITS;
    // "ABC" covers x 200 to 400 on this page. It looks for its page by type, and page 0 no longer
    // has that type, so the current page stays.
    Tap(300.0f, 150.0f);
    EXPECT_EQ(1, m_pkKeyboard->GetPageIndex());
    // Only indices 0 and 1 exist; one out of range is ignored, not clamped.
    m_pkKeyboard->SetPageIndex(5);
    EXPECT_EQ(1, m_pkKeyboard->GetPageIndex());
}

TEST_F(OnscreenKeyboardTest, TargetsPickTheReceivingEdit)
{
    CGUIInputField* pkField = new CGUIInputField(m_pkRoot, 0.0f, 400.0f, 100.0f, 30.0f, Zt_String(),
                                                 CGUIEdit::ACCEPT_ALL, ObjectHandle_t(62));
    m_pkKeyboard->SetTargetObject(ObjectHandle_t(62));
    // A field takes keys only while it is being edited: not before, not after Enter.
    CGUIEdit* pkFieldEdit = pkField->GetEdit();
    // The text set here shows whether a key got through: it must survive the first tap unchanged.
    pkFieldEdit->SetTextString(Zt_String("xy"));
    Tap(150.0f, 150.0f);
    EXPECT_EQ("xy", texttest::Std(*pkFieldEdit->GetLabel()->GetText()));
    pkField->StartEditing();
    Tap(150.0f, 150.0f);
    // The first key after StartEditing replaces "xy"; it is not appended to it.
    EXPECT_EQ("B", texttest::Std(*pkFieldEdit->GetLabel()->GetText()));
    pkFieldEdit->DoKeyDown(GUIKEY_ENTER, 0);
    ASSERT_FALSE(pkFieldEdit->IsFocussable());
    Tap(150.0f, 150.0f);
    // The recording edit got nothing from any of the three taps: a target that refuses keys does
    // not hand them on to another edit.
    EXPECT_TRUE(m_pkEdit->m_kEvents.empty());
    EXPECT_EQ("B", texttest::Std(*pkFieldEdit->GetLabel()->GetText()));

    m_pkKeyboard->SetTargetObject(ObjectHandle_t(61));
    Tap(150.0f, 150.0f);
    EXPECT_EQ(1u, m_pkEdit->m_kEvents.size());

    // Any other object receives nothing; with target 0 only a focussed edit does.
    objtest::CSpyObject* pkOther = new objtest::CSpyObject(m_pkRoot, 0.0f, 0.0f, 5.0f, 5.0f, 63, "other");
    m_pkKeyboard->SetTargetObject(ObjectHandle_t(63));
    Tap(150.0f, 150.0f);
    m_pkKeyboard->SetTargetObject(ObjectHandle_t(0));
    // The spy has the focus but is not an edit, so the tap is dropped. The count of 1 below covers
    // this tap and the one with the spy as target.
    Registry().GetEventHandler().SetFocussedObject(pkOther);
    Tap(150.0f, 150.0f);
    EXPECT_EQ(1u, m_pkEdit->m_kEvents.size());
    EXPECT_EQ("B", texttest::Std(*pkFieldEdit->GetLabel()->GetText()));
}

TEST_F(OnscreenKeyboardTest, DrawsKeysAndTheMissingLayoutNotice)
{
    m_pkKeyboard->SetBackgroundColorSelected(0xFF00FF00u);
    // No image is set for the selected state, so the pressed key shows up in the journal as a
    // plain filled rectangle.
    EXPECT_EQ(0, static_cast<int>(m_pkKeyboard->GetBackgroundImageSelected()));
    m_pkKeyboard->DoButtonDown(300.0f, 250.0f);
    m_pkGfx->TakeJournal();
    Redraw();
    const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
    // The pressed "C" (second key of line 1) is filled with the selected colour.
    const auto kFill = std::find(kCalls.begin(), kCalls.end(), "FilledRect(200, 200, 400, 300)");
    ASSERT_NE(kCalls.end(), kFill) << ::testing::PrintToString(kCalls);
    m_pkKeyboard->DoButtonUp(300.0f, 250.0f);

    CGUIOnscreenKeyboard* pkEmpty =
        new CGUIOnscreenKeyboard(m_pkRoot, 500.0f, 0.0f, 200.0f, 100.0f, ObjectHandle_t(64));
    // Calls from the earlier redraws are discarded, so the notice must come from the next one.
    m_pkGfx->TakeJournal();
    Redraw();
    EXPECT_TRUE(Drew("No Layout Loaded"));
    bool bSubKey = false;
    unsigned int uiLine = 0;
    unsigned int uiKey = 0;
    EXPECT_FALSE(pkEmpty->GetKeyIndex(550.0f, 50.0f, bSubKey, uiLine, uiKey));

    // A key area of height 0 hits nothing.
    m_pkKeyboard->SetHeight(0.0f);
    // The point lies on the top edge of the area, so the height of 0 is what is tested, not a
    // point far outside.
    EXPECT_FALSE(m_pkKeyboard->GetKeyIndex(50.0f, 100.0f, bSubKey, uiLine, uiKey));
}

TEST_F(OnscreenKeyboardTest, LayoutFilesLoadInBothFormatsAndVersionZeroLeavesNone)
{
    // Both file versions are read in both formats, each load replacing the layout of the one
    // before. All four must give the same number of pages and the same key rectangle.
    for (bool bXML : {true, false})
    {
        for (int iVersion : {1, 2})
        {
            SCOPED_TRACE(std::to_string(iVersion) + (bXML ? " xml" : " binary"));
            CMemoryStream kStream(iVersion == 1 ? Version1File(bXML, StandardGroups())
                                                : Version2File(bXML, StandardPages()));
            ASSERT_TRUE(m_pkKeyboard->LoadLayout(kStream.File(), Suffix(bXML)));
            ASSERT_EQ(4u, m_pkKeyboard->GetLayout()->GetNumberOfPages());
            // No redraw comes first, so the key rectangles must already be set when LoadLayout
            // returns.
            EXPECT_FLOAT_EQ(100.0f,
                            m_pkKeyboard->GetLayout()->GetPage(0u)->m_kLines[1]->m_kKeys[0]->m_kRect.m_fX2);
        }
    }
    CLogCapture kLog;
    CMemoryStream kStream(Version1File(true, StandardGroups(), 0));
    m_pkKeyboard->LoadLayout(kStream.File(), Zt_String("xml"));
    // Version 0 leaves a layout object with no pages, unlike the broken file below, which leaves a
    // null layout. Callers must allow for both.
    EXPECT_EQ(0u, m_pkKeyboard->GetLayout()->GetNumberOfPages());
    m_pkGfx->TakeJournal();
    Redraw();
    EXPECT_TRUE(Drew("No Layout Loaded"));

    // A broken file drops the layout.
    std::string kBroken = Version2File(true, StandardPages());
    // Cutting the text in half ends it in mid-structure, so reading throws. LoadLayout catches
    // this, logs it and returns false.
    CMemoryStream kShort(kBroken.substr(0, kBroken.size() / 2));
    EXPECT_FALSE(m_pkKeyboard->LoadLayout(kShort.File(), Zt_String("xml")));
    EXPECT_EQ(nullptr, m_pkKeyboard->GetLayout());
    EXPECT_NE(
        std::string::npos,
        kLog.m_kLines.back().find("ERROR: CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception."));
}

TEST_F(OnscreenKeyboardTest, StreamRoundTripAndVersionOneDefaults)
{
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    m_pkKeyboard->SetTargetObject(ObjectHandle_t(61));
    m_pkKeyboard->SetUseOverlay(true);
    m_pkKeyboard->SetOverlayColor(0xFF123456u);
    const std::string kXML = streamtest::WriteXMLBlock(*m_pkKeyboard);
    CGUIStandardFactory kFactory;
    // The copy has no parent to delete it, so the unique_ptr owns it.
    std::unique_ptr<CGUIObject> pkObject(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIOnscreenKeyboard::CONTROL_CLASS_ID)));
    CGUIOnscreenKeyboard* pkCopy = dynamic_cast<CGUIOnscreenKeyboard*>(pkObject.get());
    ASSERT_NE(nullptr, pkCopy);
    streamtest::ReadXMLBlock(*pkCopy, kXML);
    EXPECT_EQ(61, static_cast<int>(pkCopy->GetTargetObject()));
    EXPECT_TRUE(pkCopy->GetUseOverlay());
    // The flag was never set on the original, so this is its own value read back. It matters
    // below, where version 1 must turn it on.
    EXPECT_FALSE(pkCopy->GetAllowSubChars());
    EXPECT_EQ(0xFF123456u, pkCopy->GetOverlayColor());
    EXPECT_EQ(0, static_cast<int>(pkCopy->GetOverlayImage()));
    EXPECT_EQ(200.0f, pkCopy->GetKeyAreaHeight());
    EXPECT_FALSE(pkCopy->GetFocussableFlag());

    // Version 1 has no overlay fields: white overlay, both flags on.
    std::string kV1 = kXML;
    const size_t uiFrom = kV1.find("<OverlayImage>");
    const size_t uiTo = kV1.find("<NinePatch");
    // Both positions must be valid before erase, which throws if its start lies past the end of
    // the string.
    ASSERT_NE(std::string::npos, uiFrom);
    ASSERT_NE(std::string::npos, uiTo);
    kV1.erase(uiFrom, uiTo - uiFrom);
    // 30 is the length of the tag being replaced: 14 for the opening tag, 1 for the digit and 15
    // for the closing one.
    kV1.replace(kV1.find("<ClassVersion>3</ClassVersion>"), 30, "<ClassVersion>1</ClassVersion>");
    // The same object is read again while it still holds colour 0xFF123456 and sub-chars off, so
    // the version 1 defaults must be assigned during the read, not just left from construction.
    streamtest::ReadXMLBlock(*pkCopy, kV1);
    EXPECT_EQ(0xFFFFFFFFu, pkCopy->GetOverlayColor());
    EXPECT_TRUE(pkCopy->GetUseOverlay());
    EXPECT_TRUE(pkCopy->GetAllowSubChars());
}

// The keyboard owns its layout: a new one replaces the former, which is freed (the
// leak check sees a lost one), and handing back the current one keeps it.
TEST_F(OnscreenKeyboardTest, SetLayoutFreesTheFormerAndKeepsTheSame)
{
    CGUIOnscreenKeyboardLayout* pkSecond = new CGUIOnscreenKeyboardLayout();
    Build(*pkSecond, TestPages());
    m_pkKeyboard->SetLayout(pkSecond);
    ASSERT_EQ(m_pkKeyboard->GetLayout(), pkSecond);

    // Freeing the old layout without comparing pointers first would leave the keyboard with a
    // deleted one.
    m_pkKeyboard->SetLayout(m_pkKeyboard->GetLayout());
    ASSERT_EQ(m_pkKeyboard->GetLayout(), pkSecond);
    EXPECT_EQ(pkSecond->GetNumberOfPages(), TestPages().size());
    // The tap lands on "A" and makes the keyboard work through the layout, so a freed one would be
    // touched here.
    Tap(10.0f, 110.0f);
    EXPECT_EQ(m_pkKeyboard->GetLayout()->GetNumberOfPages(), TestPages().size());
}
