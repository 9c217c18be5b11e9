/*
 * Drives an edit control the way input does, with characters, keys, pointer actions and whole
 * events, and checks the text, cursor and selection kept by its label. The fixture places one edit
 * in a frame and hangs a recorder on it, so tests can see which changes are announced and which
 * are silent. Tests that count notices or redraws clear what the preparation caused first. Timer
 * steps are made by hand, which makes blinking predictable. The stream tests write edits, read
 * them back and also read older layouts put together from pieces of a current one.
 */
#include "TextTestSupport.h"

#include "support/BinaryTestWriter.h"
#include "support/FactoryTestSupport.h"

#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIEdit.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIObserver.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"
#include "zt/CGUIException.h"
#include "support/ClassIDLines.h"
#include "support/CountingCmd.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"

#include <functional>
#include <memory>

using namespace texttest;
using streamtest::CMemoryStream;

namespace
{
// An edit at absolute (100, 50), 50 x 20, inside a frame at (50, 20).
class EditTest : public SteppedTextTest
{
protected:
    // The base class comes first because the frame hangs below its root. The recorder is added
    // after construction and so does not see the initial "abcdef". The final redraw is needed
    // before positions are checked, as the pointer and caret tests work with absolute coordinates.
    void SetUp() override
    {
        SteppedTextTest::SetUp();
        Timer().SetStepDuration(250);
        m_pkFrame = new CGUICompositeObject(m_pkRoot, 50.0f, 20.0f, 300.0f, 100.0f, ObjectHandle_t(5));
        m_pkEdit = new CGUIEdit(m_pkFrame, 50.0f, 30.0f, 50.0f, 20.0f, Zt_String("abcdef"),
                                CGUIEdit::ACCEPT_ALL, ObjectHandle_t(6));
        m_pkEdit->AddTextChangedObserver(&m_kRecorder);
        // The current rectangles follow the set ones.
        Redraw();
    }
    // The recorder is taken off while the edit still exists, that is before the base class clears
    // up. A test must therefore not delete m_pkEdit itself.
    void TearDown() override
    {
        m_pkEdit->RemoveTextChangedObserver(&m_kRecorder);
        CGUIFactoryManager::DeleteInstance();
        SteppedTextTest::TearDown();
    }

    std::string Text() const { return Std(*m_pkEdit->GetLabel()->GetText()); }
    unsigned int Cursor() const { return m_pkEdit->GetLabel()->GetIndexOfWidthList(); }
    // Start and end are equal when nothing is selected; the key table below expects both at the
    // cursor in that case.
    std::pair<unsigned int, unsigned int> Selection() const
    {
        return {m_pkEdit->GetLabel()->GetSelectionStartIndex(), m_pkEdit->GetLabel()->GetSelectionEndIndex()};
    }
    // Sends the characters one by one and ignores the results, so refused ones pass silently and
    // show only in the text. The cast keeps characters above 127 from turning into huge codes
    // where char is signed.
    void Type(const std::string& kText, GUIKeyIdentifier_t eKey = GUIKEY_NONE)
    {
        for (char c : kText)
        {
            m_pkEdit->DoChar(static_cast<unsigned char>(c), eKey, 0);
        }
    }
    // True as soon as one rectangle is waiting to be redrawn; call ResetInvalidation first to see
    // the effect of a single action.
    bool Invalidated() const { return m_pkGfx->GetInvalidatedRects().GetBegin().IsInsideList(); }

    // The edit's parent, which the direct observers are given as the source of a change.
    CGUICompositeObject* m_pkFrame = nullptr;
    CGUIEdit* m_pkEdit = nullptr;
    CTextRecorder m_kRecorder;
};

// Blanks, tabs and line breaks pass with letters and with letters and digits, but not with digits
// alone. The value 7 is none of the four sets used here and lets none of the tried characters
// through. An empty string in the table just means that there is nothing to check on that side.
TEST_F(EditTest, CharacterClasses)
{
    const struct
    {
        CGUIEdit::AcceptedChars_t eAccepted;
        const char* pcAllowed;
        const char* pcRefused;
    } akCases[] = {
        {CGUIEdit::ACCEPT_ALL, "aZ5 .~\t", ""},       {CGUIEdit::ACCEPT_ALPHA, "aZ \t\r", "5.~"},
        {CGUIEdit::ACCEPT_NUMERIC, "0189", "aZ .\t"}, {CGUIEdit::ACCEPT_ALPHANUMERIC, "aZ09 \n", ".~-"},
        {CGUIEdit::AcceptedChars_t(7), "", "aZ5 ."},
    };
    for (const auto& c : akCases)
    {
        m_pkEdit->SetAcceptedChars(c.eAccepted);
        for (const char* p = c.pcAllowed; *p != 0; ++p)
        {
            EXPECT_TRUE(m_pkEdit->IsCharAllowed(static_cast<unsigned char>(*p)))
                << c.eAccepted << " '" << *p << "'";
        }
        for (const char* p = c.pcRefused; *p != 0; ++p)
        {
            EXPECT_FALSE(m_pkEdit->IsCharAllowed(static_cast<unsigned char>(*p)))
                << c.eAccepted << " '" << *p << "'";
        }
    }
    // A letter outside ASCII is refused even where letters are accepted.
    m_pkEdit->SetAcceptedChars(CGUIEdit::ACCEPT_ALPHANUMERIC);
    EXPECT_FALSE(m_pkEdit->IsCharAllowed(0xE9));
}

// Follows one text through filter and limit. The refused a and b leave no notice, so the recorder
// holds "1" and "12" and not four entries.
TEST_F(EditTest, TypedCharactersAreFilteredAndLimited)
{
    m_pkEdit->SetTextString(Zt_String(""));
    m_kRecorder.m_kTexts.clear();
    m_pkEdit->SetAcceptedChars(CGUIEdit::ACCEPT_NUMERIC);
    for (unsigned int uiCode : {9u, 10u, 31u})
    {
        EXPECT_FALSE(m_pkEdit->DoChar(uiCode, GUIKEY_NONE, 0));
    }
    Type("a1b2");
    EXPECT_EQ("12", Text());
    EXPECT_EQ(std::vector<std::string>({"1", "12"}), m_kRecorder.m_kTexts);

    // A full edit takes a character only over a selection.
    m_pkEdit->SetAcceptedChars(CGUIEdit::ACCEPT_ALL);
    // With "12" in the edit there is room for the 3, and the 4 is dropped.
    m_pkEdit->SetMaxLength(3);
    Type("34");
    EXPECT_EQ("123", Text());
    // The selected "12" goes before the x comes in, so a full edit ends up with two characters,
    // "x3".
    m_pkEdit->GetLabel()->SetSelection(0, 2);
    Type("x");
    EXPECT_EQ("x3", Text());

    // Shortening cuts at once and tells nobody.
    m_kRecorder.m_kTexts.clear();
    m_pkEdit->SetMaxLength(1);
    EXPECT_EQ("x", Text());
    EXPECT_TRUE(m_kRecorder.m_kTexts.empty());
    // The limit holds for text set by the program as well as for typed text: "long" is cut to "l".
    m_pkEdit->SetTextString(Zt_String("long"));
    EXPECT_EQ("l", Text());

    m_pkEdit->SetMaxLength(0);
    m_pkEdit->SetTextString(Zt_String(""));
    Type("a");
    EXPECT_EQ("", Text());
    // A negative maximum leaves no room either.
    m_pkEdit->SetMaxLength(-5);
    Type("a");
    m_pkEdit->InsertTextString(Zt_String("abc"));
    EXPECT_EQ("", Text());
}

// The digits of "a3\t4b56" are 3456, and the room left is 5 - 2 = 3, so 345 is added. Cutting
// first would keep "a3\t" and add just the 3. The cursor ends behind the last character taken.
TEST_F(EditTest, PastedTextIsFilteredBeforeTheCut)
{
    m_pkEdit->SetTextString(Zt_String("12"));
    m_pkEdit->SetMaxLength(5);
    m_pkEdit->SetAcceptedChars(CGUIEdit::ACCEPT_NUMERIC);
    m_pkEdit->InsertTextString(Zt_String("a3\t4b56"));
    EXPECT_EQ("12345", Text());
    EXPECT_EQ(5u, Cursor());

    m_pkEdit->SetAcceptedChars(CGUIEdit::ACCEPT_ALL);
    m_pkEdit->SetMaxLength(100);
    // Pasting replaces the selection, here "23", and drops the line break even though the edit
    // accepts all characters.
    m_pkEdit->GetLabel()->SetSelection(1, 3);
    m_pkEdit->InsertTextString(Zt_String("x\ny"));
    EXPECT_EQ("1xy45", Text());
    m_pkEdit->GetLabel()->SetSelection(1, 3);
    EXPECT_EQ("xy", Std(m_pkEdit->GetSelectedTextString()));
    // Returns what was removed, while the observers are told what remains.
    EXPECT_EQ("xy", Std(m_pkEdit->DeleteSelectedTextString()));
    EXPECT_EQ("145", Text());
    EXPECT_EQ("145", m_kRecorder.m_kTexts.back());
}

// A character sent with this key stands in the text until the next one replaces it, and it passes
// the filter: letters appear in a numeric edit. The plain 1 takes the place of the c and stays.
// After that d is put behind the 1 and e replaces d, which gives "1e".
TEST_F(EditTest, ProvisionalCharactersAreReplaced)
{
    const GUIKeyIdentifier_t eProvisional = GUIKeyIdentifier_t(19);
    m_pkEdit->SetTextString(Zt_String(""));
    m_pkEdit->SetAcceptedChars(CGUIEdit::ACCEPT_NUMERIC);
    Type("a", eProvisional);
    EXPECT_EQ("a", Text());
    EXPECT_TRUE(m_pkEdit->IsProvisional());
    Type("b", eProvisional);
    EXPECT_EQ("b", Text());
    Type("c", eProvisional);
    Type("1");
    EXPECT_EQ("1", Text());
    EXPECT_FALSE(m_pkEdit->IsProvisional());
    Type("d", eProvisional);
    Type("e", eProvisional);
    EXPECT_EQ("1e", Text());
}

// Without a modifier, an arrow key with a selection does not move by one but goes to the
// selection's edge: right from 1 to 4 ends at 4, left at 1. With modifier 1 the edge at the cursor
// moves and the other one stays: cursor 1 in a selection from 1 to 4 goes right to 2, leaving 2 to
// 4. Delete and backspace remove a selection as a whole.
TEST_F(EditTest, KeyTable)
{
    // The first five values are the key and the state before it, the rest is the state expected
    // afterwards. Rows are independent, since the loop sets text, cursor and selection anew.
    struct Case
    {
        GUIKeyIdentifier_t eKey;
        unsigned int uiModifiers;
        unsigned int uiCursor;
        unsigned int uiSelStart;
        unsigned int uiSelEnd;
        unsigned int uiNewCursor;
        unsigned int uiNewStart;
        unsigned int uiNewEnd;
        const char* pcText;
    };
    const Case akCases[] = {
        {GUIKEY_RIGHT, 0, 2, 2, 2, 3, 3, 3, "abcdef"},     {GUIKEY_DOWN, 0, 6, 6, 6, 6, 6, 6, "abcdef"},
        {GUIKEY_RIGHT, 0, 1, 1, 4, 4, 4, 4, "abcdef"},     {GUIKEY_RIGHT, 1, 2, 2, 2, 3, 2, 3, "abcdef"},
        {GUIKEY_RIGHT, 1, 4, 1, 4, 5, 1, 5, "abcdef"},     {GUIKEY_RIGHT, 1, 1, 1, 4, 2, 2, 4, "abcdef"},
        {GUIKEY_RIGHT, 1, 6, 6, 6, 6, 6, 6, "abcdef"},     {GUIKEY_LEFT, 0, 2, 2, 2, 1, 1, 1, "abcdef"},
        {GUIKEY_UP, 0, 0, 0, 0, 0, 0, 0, "abcdef"},        {GUIKEY_LEFT, 0, 4, 1, 4, 1, 1, 1, "abcdef"},
        {GUIKEY_LEFT, 1, 3, 3, 3, 2, 2, 3, "abcdef"},      {GUIKEY_LEFT, 1, 1, 1, 4, 0, 0, 4, "abcdef"},
        {GUIKEY_LEFT, 1, 4, 1, 4, 3, 1, 3, "abcdef"},      {GUIKEY_ESCAPE, 0, 4, 1, 4, 4, 4, 4, "abcdef"},
        {GUIKEY_DELETE, 0, 2, 2, 2, 2, 2, 2, "abdef"},     {GUIKEY_DELETE, 1, 6, 6, 6, 6, 6, 6, "abcdef"},
        {GUIKEY_DELETE, 0, 4, 1, 4, 1, 1, 1, "aef"},       {GUIKEY_BACKSPACE, 0, 2, 2, 2, 1, 1, 1, "acdef"},
        {GUIKEY_BACKSPACE, 0, 0, 0, 0, 0, 0, 0, "abcdef"}, {GUIKEY_BACKSPACE, 1, 1, 1, 4, 1, 1, 1, "aef"},
        {GUIKEY_HOME, 0, 4, 4, 4, 0, 0, 0, "abcdef"},      {GUIKEY_HOME, 1, 4, 4, 4, 0, 0, 4, "abcdef"},
        {GUIKEY_END, 0, 2, 2, 2, 6, 6, 6, "abcdef"},       {GUIKEY_END, 1, 2, 2, 2, 6, 2, 6, "abcdef"},
        {GUIKEY_PAGEUP, 0, 2, 2, 2, 2, 2, 2, "abcdef"},
    };
    for (const Case& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.eKey) + " mod " + std::to_string(c.uiModifiers) + " at " +
                     std::to_string(c.uiCursor));
        m_pkEdit->SetTextString(Zt_String("abcdef"));
        m_pkEdit->GetLabel()->SetIndexOfWidthList(c.uiCursor);
        m_pkEdit->GetLabel()->SetSelection(c.uiSelStart, c.uiSelEnd);
        // Setting the text is itself announced, so the recorder and the redraw list are emptied
        // after the preparation and just before the key.
        m_kRecorder.m_kTexts.clear();
        m_pkGfx->ResetInvalidation();
        // The result is false even for the keys that changed something, so it does not tell
        // whether a key had an effect.
        EXPECT_FALSE(m_pkEdit->DoKeyDown(c.eKey, c.uiModifiers));
        EXPECT_EQ(c.uiNewCursor, Cursor());
        EXPECT_EQ(std::make_pair(c.uiNewStart, c.uiNewEnd), Selection());
        EXPECT_EQ(c.pcText, Text());
        // Something deleted is announced; every key invalidates.
        EXPECT_EQ(std::string(c.pcText) != "abcdef", !m_kRecorder.m_kTexts.empty());
        EXPECT_TRUE(Invalidated());
    }
}

// Two groups of observers hear the same texts in the same order, but the direct ones get the frame
// as the source and those of the data pool connector get the edit itself.
TEST_F(EditTest, TextChangesReachBothObserverGroups)
{
    CTextRecorder kPool;
    m_pkEdit->GetDataPoolConnector()->AddObserver(&kPool);
    m_pkEdit->SetTextString(Zt_String("ab"));
    m_pkEdit->DoChar('c', GUIKEY_NONE, 0);
    m_pkEdit->DoKeyDown(GUIKEY_BACKSPACE, 0);
    // Taking the label away counts as a change to an empty text. The edit still has a label
    // afterwards, as the calls below use it.
    m_pkEdit->SetLabel(nullptr);
    EXPECT_EQ(std::vector<std::string>({"ab", "abc", "ab", ""}), m_kRecorder.m_kTexts);
    EXPECT_EQ(std::vector<const CGUIObject*>(4, m_pkFrame), m_kRecorder.m_kSources);
    EXPECT_EQ(std::vector<int>(4, 2), m_kRecorder.m_kTypes);
    EXPECT_EQ(m_kRecorder.m_kTexts, kPool.m_kTexts);
    EXPECT_EQ(std::vector<const CGUIObject*>(4, m_pkEdit), kPool.m_kSources);
    // kPool is local to this test and has to be taken off before it goes out of scope, or the
    // connector would keep a pointer to a dead object.
    m_pkEdit->GetDataPoolConnector()->RemoveObserver(&kPool);

    // A text ID is taken as its string; an unknown one changes nothing.
    m_pkEdit->SetTextID(TextID(1));
    EXPECT_EQ("Hello", Text());
    EXPECT_FALSE(m_pkEdit->GetLabel()->IsTextID());
    m_pkEdit->SetTextID(TextID(99));
    EXPECT_EQ("Hello", Text());
}

// Ten characters of 10 px make 100 px of text in an edit that reaches from x 100 to 150. At the
// end the cursor has to stand at 149, which moves the label by 149 - 100 - 100 = -51.
TEST_F(EditTest, CursorStaysOneCursorWidthInsideTheEdges)
{
    m_pkEdit->SetTextString(Zt_String("abcdefghij"));
    CGUIEditableText* pkLabel = m_pkEdit->GetLabel();
    m_pkEdit->DoKeyDown(GUIKEY_END, 0);
    EXPECT_FLOAT_EQ(149.0f, pkLabel->GetCursorAbsRect().m_fX1);
    EXPECT_FLOAT_EQ(-51.0f, pkLabel->GetRelXPos());
    m_pkEdit->DoKeyDown(GUIKEY_HOME, 0);
    EXPECT_FLOAT_EQ(0.0f, pkLabel->GetRelXPos());
    // Moving into the hidden part on the left brings the cursor one width inside.
    m_pkEdit->DoKeyDown(GUIKEY_END, 0);
    // The first four steps stay in view, down to x 109. The fifth would land at 99 and is brought
    // to 101, and the sixth would then land at 91 and is brought to 101 again.
    for (int i = 0; i < 6; ++i)
    {
        m_pkEdit->DoKeyDown(GUIKEY_LEFT, 0);
    }
    EXPECT_FLOAT_EQ(101.0f, pkLabel->GetCursorAbsRect().m_fX1);
    // A short text always starts at the left edge.
    m_pkEdit->SetTextString(Zt_String("ab"));
    m_pkEdit->DoKeyDown(GUIKEY_END, 0);
    EXPECT_FLOAT_EQ(0.0f, pkLabel->GetRelXPos());
}

// The cursor is shown as soon as the focus arrives and goes dark at the second tick, that is after
// two steps of 250.
TEST_F(EditTest, FocusBlinksTheCursorAndEnterDropsIt)
{
    Registry().GetEventHandler().SetFocussedObject(m_pkEdit);
    ASSERT_TRUE(m_pkEdit->IsFocussed());
    CGUIEditableText* pkLabel = m_pkEdit->GetLabel();
    EXPECT_TRUE(pkLabel->IsCursorVisible());
    EXPECT_TRUE(Timer().IsAnimating(m_pkEdit));

    // Emptied first, so that the single rectangle counted below comes from the blinking and not
    // from taking the focus.
    m_pkGfx->ResetInvalidation();
    Tick();
    EXPECT_TRUE(pkLabel->IsCursorVisible());
    Tick();
    EXPECT_FALSE(pkLabel->IsCursorVisible());
    // Only the cursor bar is redrawn.
    const CGUIRect kBar = pkLabel->GetCursorAbsRect();
    ASSERT_EQ(1u, m_pkGfx->GetInvalidatedRects().GetQuantity());
    const CGUIRect kInvalid = *m_pkGfx->GetInvalidatedRects().GetBegin();
    EXPECT_FLOAT_EQ(kBar.m_fX1, kInvalid.m_fX1);
    EXPECT_FLOAT_EQ(kBar.m_fX2, kInvalid.m_fX2);
    EXPECT_FLOAT_EQ(kBar.m_fY1, kInvalid.m_fY1);
    EXPECT_FLOAT_EQ(kBar.m_fY2, kInvalid.m_fY2);

    // Without the reset flag the cursor keeps its place when the focus goes.
    m_pkEdit->SetResetCursorWhenFocusLost(false);
    pkLabel->SetIndexOfWidthList(3);
    Registry().GetEventHandler().FocusLost();
    EXPECT_EQ(3u, Cursor());
    // Focus and flag are restored, so that Enter below is tried on a focussed edit that does reset
    // its cursor.
    Registry().GetEventHandler().SetFocussedObject(m_pkEdit);
    m_pkEdit->SetResetCursorWhenFocusLost(true);

    // Enter does more than drop the focus: the focussable flag is off afterwards, the cursor is
    // back at 0 and hidden, and the blinking has stopped.
    m_pkEdit->DoKeyDown(GUIKEY_ENTER, 0);
    EXPECT_FALSE(m_pkEdit->IsFocussed());
    EXPECT_FALSE(m_pkEdit->GetFocussableFlag());
    EXPECT_EQ(0u, Cursor());
    EXPECT_FALSE(pkLabel->IsCursorVisible());
    EXPECT_FALSE(Timer().IsAnimating(m_pkEdit));
}

// As a user on a page with the hotkey L and an on-screen Enter key: click the edit (alone, or
// in an input field), type, end with Enter (the key or the on-screen one), press L, then click
// the edit again and type once more.
TEST_F(EditTest, AfterEnterThePageKeepsItsHotkeysAndAClickEditsAgain)
{
    // As the program's root, which takes the focus when nothing holds it.
    m_pkRoot->SetFocussable(true);
    // Takes a temporary event and passes its address on, so the event lives just for the duration
    // of the call.
    const auto Send = [](CGUIEvent&& rkEvent) { Registry().GetEventHandler().HandleEvent(&rkEvent); };
    const auto Click = [this, &Send](float fX, float fY)
    {
        m_pkRoot->UpdateInvalidation();
        const int iX = static_cast<int>(fX);
        const int iY = static_cast<int>(fY);
        Send(CGUIMouseEvent(CGUIEvent::LBUTTONDOWN, 0, iX, iY, true, false));
        Send(CGUIMouseEvent(CGUIEvent::LBUTTONUP, 0, iX, iY, false, false));
    };
    // Key down, the character if there is one, then key up, as a keyboard would send them. The
    // commands are processed at the end, so that a hotkey's effect can be counted as soon as this
    // returns.
    const auto Press = [&Send](GUIKeyIdentifier_t eKey, unsigned int uiCharacter)
    {
        Send(CGUIKeyboardEvent(CGUIEvent::KEYDOWN, 0, 0, eKey));
        if (uiCharacter != 0)
        {
            Send(CGUIKeyboardEvent(CGUIEvent::CHAR, 0, uiCharacter, GUIKEY_NONE));
        }
        Send(CGUIKeyboardEvent(CGUIEvent::KEYUP, 0, 0, eKey));
        Registry().GetCommandHandler().Process();
    };
    // The outcomes differ because a second click in the plain edit goes back to position 3:
    // "abcqdef" becomes "abcwqdef". In the field it selects the "q" just typed, and the w replaces
    // it.
    struct Case_t
    {
        const char* m_pcName;
        bool m_bField;
        bool m_bOnScreenEnter;
        // The text after q, Enter, a click and w.
        const char* m_pcTyped;
    };
    // A click on the edit puts the cursor before the "d" of "abcdef"; the field's selects its text.
    const Case_t akCases[] = {
        {"edit, Enter key", false, false, "abcwqdef"},
        {"edit, on-screen Enter", false, true, "abcwqdef"},
        {"input field, Enter key", true, false, "w"},
        {"input field, on-screen Enter", true, true, "w"},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        // A page of its own for each case, deleted at the end of the loop, so that hotkeys and
        // controls of one case do not reach the next.
        CGUICompositeObject* pkPage =
            new CGUICompositeObject(m_pkRoot, 0.0f, 200.0f, 400.0f, 200.0f, ObjectHandle_t(0));
        int iHotkeys = 0;
        CGUIHotkeysBehaviour* pkKeys = new CGUIHotkeysBehaviour(false);
        pkKeys->AddHotKeyMap(GUIKEY_L, 0, false, ObjectHandle_t(0), false,
                             NSmartPtr::SharedPtr<CGUICommand>(new CCountingToCmd(iHotkeys)), true);
        pkPage->SetBehaviour(pkKeys);
        CGUIEdit* pkTyped = nullptr;
        // The plain edit lies 2 px inside the rectangle used for the field, so one click point
        // serves both kinds.
        if (rkCase.m_bField)
        {
            pkTyped = (new CGUIBaseInputField(pkPage, 100.0f, 50.0f, 54.0f, 24.0f, Zt_String("abcdef"),
                                              CGUIEdit::ACCEPT_ALL, ObjectHandle_t(0)))
                          ->GetEdit();
        }
        else
        {
            pkTyped = new CGUIEdit(pkPage, 102.0f, 52.0f, 50.0f, 20.0f, Zt_String("abcdef"),
                                   CGUIEdit::ACCEPT_ALL, ObjectHandle_t(0));
            pkTyped->SetFocussable(true);
        }
        // A key of an on-screen keyboard: it sends 13 to the focussed object and takes no focus.
        objtest::CSpyObject* pkEnterKey =
            new objtest::CSpyObject(pkPage, 0.0f, 150.0f, 40.0f, 20.0f, 0, "enter");
        pkEnterKey->SetFocussable(false);
        pkEnterKey->SetBehaviour(new CGUIKeyboardBehaviour(13, ObjectHandle_t(0)));
        Redraw();

        // 33 px into the text is nearest to position 3, before the d. The height is the page's 200
        // plus the edit's 52 plus half of its 20.
        const float fX = 102.0f + 33.0f;
        const float fY = 262.0f;
        Click(fX, fY);
        EXPECT_TRUE(pkTyped->IsFocussed());
        Press(GUIKEY_Q, 'q');
        if (rkCase.m_bOnScreenEnter)
        {
            // The middle of the on-screen key, which covers x 0 to 40 and y 350 to 370. Since it
            // takes no focus, the edit is still the one that receives the 13.
            Click(20.0f, 360.0f);
        }
        else
        {
            Press(GUIKEY_ENTER, 0);
        }
        EXPECT_FALSE(pkTyped->IsFocussed());
        EXPECT_FALSE(pkTyped->GetLabel()->IsCursorVisible());

        // Kept to show that the l, which is sent as a key and also as a character, reaches the
        // hotkey and no longer the text.
        const std::string kEntered = Std(*pkTyped->GetLabel()->GetText());
        Press(GUIKEY_L, 'l');
        // A hotkey's command runs at the key's press and again at its release.
        EXPECT_EQ(2, iHotkeys) << "the page's hotkey";
        EXPECT_EQ(kEntered, Std(*pkTyped->GetLabel()->GetText())) << "typed after Enter";

        // Later than a double click.
        Tick(4);
        Click(fX, fY);
        // Enter must not shut the edit for good: a click has to bring the focus back.
        EXPECT_TRUE(pkTyped->IsFocussed());
        Press(GUIKEY_W, 'w');
        EXPECT_EQ(rkCase.m_pcTyped, Std(*pkTyped->GetLabel()->GetText()));
        // The focus is given up before the page is deleted, so that the event handler is not left
        // holding a control that no longer exists.
        Registry().GetEventHandler().FocusLost();
        delete pkPage;
    }
}

// Pressing sets the cursor and with it the fixed end of the selection. Dragging to x 138, which is
// 3.8 characters in, rounds to 4 and selects 2 to 4. A double click selects the whole text
// wherever it lands. An edit that cannot take the focus refuses both presses.
TEST_F(EditTest, PointerPlacesAndSelects)
{
    // Characters of 10 px from x 100: x 123 is nearest position 2.
    EXPECT_TRUE(m_pkEdit->DoButtonDown(123.0f, 55.0f));
    EXPECT_EQ(2u, Cursor());
    EXPECT_TRUE(m_pkEdit->DoDrag(0.0f, 0.0f, 138.0f, 55.0f));
    EXPECT_EQ(std::make_pair(2u, 4u), Selection());
    EXPECT_TRUE(m_pkEdit->DoDoubleClick(0.0f, 0.0f));
    EXPECT_EQ(std::make_pair(0u, 6u), Selection());

    m_pkEdit->SetFocussable(false);
    EXPECT_FALSE(m_pkEdit->DoButtonDown(111.0f, 55.0f));
    EXPECT_FALSE(m_pkEdit->DoDoubleClick(0.0f, 0.0f));
    EXPECT_FALSE(m_pkEdit->IsHighlightable());
}

// Round trips and older versions of the streams.
class EditStreamTest : public EditTest
{
};

// Values other than a new edit's are used, such as false for the cursor reset, so that one lost on
// the way would show.
TEST_F(EditStreamTest, RoundTripsInXMLAndBinary)
{
    CGUIEdit kEdit(nullptr, 0.0f, 0.0f, 80.0f, 20.0f, Zt_String("Hi"), CGUIEdit::ACCEPT_ALPHA,
                   ObjectHandle_t(9));
    kEdit.SetMaxLength(12);
    kEdit.SetResetCursorWhenFocusLost(false);
    const std::string kXML = streamtest::WriteXMLBlock(kEdit);
    EXPECT_NE(std::string::npos,
              kXML.find(classid::Control(CGUIEdit::CONTROL_CLASS_ID) + "<ClassVersion>5</ClassVersion>"));
    EXPECT_NE(std::string::npos,
              kXML.find("<GUIEdit>\n<AcceptedCharSet>1</AcceptedCharSet>\n<MaxLength>12</MaxLength>\n"
                        "<ResetCursorWhenFocusLost>false</ResetCursorWhenFocusLost>\n</GUIEdit>\n"));
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        const std::string kFile =
            bBinary ? facttest::WriteDialogBinary(kEdit, true, 0) : facttest::WriteDialogXML(kEdit);
        std::unique_ptr<CGUIObject> spLoaded = facttest::LoadDialog(kFile, bBinary);
        auto* pkEdit = dynamic_cast<CGUIEdit*>(spLoaded.get());
        ASSERT_NE(nullptr, pkEdit);
        EXPECT_EQ("Hi", Std(*pkEdit->GetLabel()->GetText()));
        // The loaded label has to belong to the loaded edit; the owner is a pointer and has to be
        // set up again on reading.
        EXPECT_EQ(pkEdit, pkEdit->GetLabel()->GetOwner());
        EXPECT_EQ(12, pkEdit->GetMaxLength());
        EXPECT_EQ(CGUIEdit::ACCEPT_ALPHA, pkEdit->GetAcceptedChars());
        EXPECT_FALSE(pkEdit->GetResetCursorWhenFocusLost());
        // Writing the loaded edit again must give the same block, which also covers the values not
        // compared one by one above.
        EXPECT_EQ(kXML, streamtest::WriteXMLBlock(*pkEdit));
    }
}

// Older layouts are made by cutting a current block into the object's part, the label's part and
// the edit's own values, and joining these in another order under an older version number.
TEST_F(EditStreamTest, OlderVersionsAndRefusedOnes)
{
    CGUIEdit kSource(nullptr, 0.0f, 0.0f, 80.0f, 20.0f, Zt_String("old"), CGUIEdit::ACCEPT_ALL,
                     ObjectHandle_t(9));
    const std::string kXML = streamtest::WriteXMLBlock(kSource);
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    // The first version tag belongs to the edit itself, so the search starts again one character
    // behind it to find the object's.
    const std::string::size_type uiObject = kXML.find("<ClassVersion>", kXML.find("<ClassVersion>") + 1);
    const std::string::size_type uiLabel = kXML.find("<GUIEditableText>");
    // Searched from behind the start of the label's part, so that the match is the block with the
    // edit's own values and not an earlier tag of the same name.
    const std::string::size_type uiOwn = kXML.find("<GUIEdit>\n", uiLabel + 10);
    const std::string kObject = kXML.substr(uiObject, uiLabel - uiObject);
    const std::string kLabel = kXML.substr(uiLabel, uiOwn - uiLabel);
    auto Head = [](unsigned int uiVersion)
    { return classid::Head("GUIEdit", classid::Control(CGUIEdit::CONTROL_CLASS_ID), uiVersion); };
    // Version 2 has no value for the cursor reset, so after reading it the flag must still be
    // true, as in a new edit. The later versions carry false to show that the value is really
    // read.
    const std::string kOwn2 = "<AcceptedCharSet>2</AcceptedCharSet>\n<MaxLength>7</MaxLength>\n";
    const std::string kOwn3 = kOwn2 + "<ResetCursorWhenFocusLost>false</ResetCursorWhenFocusLost>\n";
    const struct
    {
        unsigned int uiVersion;
        std::string kText;
        bool bReset;
    } akCases[] = {
        {2, Head(2) + kLabel + kOwn2 + kObject + "</GUIEdit>\n", true},
        {3, Head(3) + kLabel + kOwn3 + kObject + "</GUIEdit>\n", false},
        {4, Head(4) + kObject + kLabel + kOwn3 + "</GUIEdit>\n", false},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.uiVersion);
        CGUIEdit kEdit;
        streamtest::ReadXMLBlock(kEdit, c.kText);
        EXPECT_EQ("old", Std(*kEdit.GetLabel()->GetText()));
        EXPECT_EQ(CGUIEdit::ACCEPT_NUMERIC, kEdit.GetAcceptedChars());
        EXPECT_EQ(7, kEdit.GetMaxLength());
        EXPECT_EQ(c.bReset, kEdit.GetResetCursorWhenFocusLost());
        EXPECT_FLOAT_EQ(80.0f, kEdit.GetWidth());
        // The label has to end up as wide as the edit, also in the two layouts where it is read
        // before the edit's size is known.
        EXPECT_FLOAT_EQ(80.0f, kEdit.GetLabel()->GetTextWidth());
    }
    // One version below the oldest accepted and one above the 5 that is written now. Both have to
    // be refused with an exception.
    for (unsigned int uiVersion : {1u, 6u})
    {
        CGUIEdit kEdit;
        EXPECT_THROW(
            streamtest::ReadXMLBlock(kEdit, Head(uiVersion) + kObject + kLabel + kOwn3 + "</GUIEdit>\n"),
            CGUIException);
    }
}

// A copy needs a label of its own with the copy as its owner, or a change in one edit would show
// in the other. The recorder stays with the original, so a change to the copy is not announced to
// it.
TEST_F(EditStreamTest, CopiesTakeTheLabelButNotTheObservers)
{
    m_pkEdit->SetMaxLength(9);
    m_pkEdit->SetAcceptedChars(CGUIEdit::ACCEPT_ALPHA);
    CGUIEdit kCopy(*m_pkEdit);
    EXPECT_EQ("abcdef", Std(*kCopy.GetLabel()->GetText()));
    EXPECT_NE(m_pkEdit->GetLabel(), kCopy.GetLabel());
    EXPECT_EQ(&kCopy, kCopy.GetLabel()->GetOwner());
    EXPECT_EQ(9, kCopy.GetMaxLength());
    EXPECT_EQ(CGUIEdit::ACCEPT_ALPHA, kCopy.GetAcceptedChars());
    m_kRecorder.m_kTexts.clear();
    kCopy.SetTextString(Zt_String("zz"));
    EXPECT_TRUE(m_kRecorder.m_kTexts.empty());

    // An edit made by the factory comes with the default limit and resets its cursor. The caller
    // owns it, hence the unique_ptr.
    std::unique_ptr<CGUIObject> spMade(
        CGUIStandardFactory().CreateControl(ControlClassID_t(CGUIEdit::CONTROL_CLASS_ID)));
    auto* pkMade = dynamic_cast<CGUIEdit*>(spMade.get());
    ASSERT_NE(nullptr, pkMade);
    EXPECT_EQ(CGUIEdit::ciDefaultMaxLength, pkMade->GetMaxLength());
    EXPECT_TRUE(pkMade->GetResetCursorWhenFocusLost());
    EXPECT_EQ("GUIEdit", Std(pkMade->GetStreamName()));
}
} // namespace
// The label keeps the edit's height through every change, so that its line stays centred.
TEST_F(EditTest, EditingKeepsTheLineWhereItWas)
{
    // The position is taken before the first change and is the reference for the later ones. With
    // the text height equal to the edit's 20, a line centred in the label is centred in the edit
    // as well.
    CGUIEditableText* pkLabel = m_pkEdit->GetLabel();
    const float fTop = pkLabel->GetVerStartAbsYPos();
    EXPECT_FLOAT_EQ(20.0f, pkLabel->GetTextHeight());
    // Applied one after the other to the same edit without a reset, so a shift caused by one
    // change would still show in the next. The last one leaves an empty text, which has to keep
    // the height too.
    const std::function<void()> akChanges[] = {
        [&] { Type("x"); },
        [&] { m_pkEdit->DoKeyDown(GUIKEY_BACKSPACE, 0); },
        [&] { m_pkEdit->InsertTextString(Zt_String("yz")); },
        [&] { m_pkEdit->SetTextString(Zt_String("new text")); },
        [&] { m_pkEdit->SetTextString(Zt_String()); },
    };
    for (size_t i = 0; i < sizeof(akChanges) / sizeof(akChanges[0]); ++i)
    {
        akChanges[i]();
        EXPECT_FLOAT_EQ(20.0f, pkLabel->GetTextHeight()) << "change " << i;
        EXPECT_FLOAT_EQ(fTop, pkLabel->GetVerStartAbsYPos()) << "change " << i;
    }
}
