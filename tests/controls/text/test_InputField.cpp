/*
 * Drives a bordered text field that wraps an edit child and checks its layout, editing,
 * validation, clipboard, drawing and streaming. The fixture builds one field under a root, a
 * second object that can take the focus away, and two recorders for the started and finished
 * notifications. Tests call the field's input methods directly or move the focus through the event
 * handler, then compare text, selection, focus and recorded notifications. The streaming tests
 * write a field, cut the XML into blocks and reassemble them in older orders before reading them
 * back.
 */
#include "TextTestSupport.h"

#include "support/FactoryTestSupport.h"

#include "controls/text/CGUIInputField.h"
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
#include "wrappers/CGUIClipboard.h"
#include "support/ClassIDLines.h"
#include "support/CountingCmd.h"
#include "controls/text/CGUIBaseInputField.h"

#include <memory>

using namespace texttest;
using streamtest::CMemoryStream;

namespace
{
// Only digits are valid; anything else becomes "0".
class CDigitsValidator : public CGUIValidator
{
public:
    // The optional counter goes up here and down in the destructor, so a test can see when the
    // field deletes a validator. The counter has to outlive the validator; with null nothing is
    // counted.
    explicit CDigitsValidator(int* piAlive = nullptr) : m_piAlive(piAlive)
    {
        if (m_piAlive != nullptr)
        {
            ++*m_piAlive;
        }
    }
    ~CDigitsValidator() override
    {
        if (m_piAlive != nullptr)
        {
            --*m_piAlive;
        }
    }
    // Empty text counts as invalid, because the digit search alone would accept it: "12" passes,
    // "x" and "" do not.
    bool IsValid(Zt_String& rkText) override
    {
        const std::string kText = Std(rkText);
        return !kText.empty() && kText.find_first_not_of("0123456789") == std::string::npos;
    }
    // The replacement must itself pass IsValid, otherwise a corrected text would still be invalid.
    void Correct(Zt_String& rkText) override { rkText = Zt_String("0"); }

private:
    int* m_piAlive;
};

// A field at absolute (100, 50), 200 x 40, with the edit inset by 2.
class InputFieldTest : public SteppedTextTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the properties and m_pkRoot used below belong to it.
        // The properties are set before the field is constructed.
        SteppedTextTest::SetUp();
        Properties().SetGlobalBoolProperty(Prop(-1), false);
        Properties().SetGlobalColorProperty(Prop(-11), 0xFF0000FFu);
        // The colours are distinct so that drawing can be told apart: 0xFF00FF00 appears in the
        // frame test as Color(0, 255, 0, 255).
        Properties().SetGlobalColorProperty(Prop(-13), 0xFF00FF00u);
        Properties().SetGlobalColorProperty(Prop(-10), 0xFFFFFFFFu);
        Properties().SetGlobalColorProperty(Prop(-5), 0xFF808080u);
        m_pkField = new CGUIBaseInputField(m_pkRoot, 100.0f, 50.0f, 200.0f, 40.0f, Zt_String("hello"),
                                           CGUIEdit::ACCEPT_ALL, ObjectHandle_t(7));
        m_pkOther = new objtest::CSpyObject(m_pkRoot, 400.0f, 400.0f, 20.0f, 20.0f, 8, "other");
        // Both recorders are fixture members, so they still exist while TearDown runs.
        m_pkField->AddInputStartedObserver(&m_kStarted);
        m_pkField->AddInputFinishedObserver(&m_kFinished);
        Redraw();
    }
    // Some tests register factories, run commands or fill the clipboard. Dropping these shared
    // instances keeps such state from reaching the next test; the base fixture, set up first, is
    // torn down last.
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        Registry().DeleteCommandHandler();
        Registry().DeleteClipboard();
        SteppedTextTest::TearDown();
    }

    static CGUIEventHandler& Events() { return Registry().GetEventHandler(); }
    // Reads the label rather than the field, because in password mode the label holds the mask
    // while the field still knows the real text.
    std::string Shown() const { return Std(*m_pkField->GetLabel()->GetText()); }
    // Editing is judged by the focus of the inner edit, not of the field around it.
    bool Editing() const { return m_pkField->GetEdit()->IsFocussed(); }

    CGUIBaseInputField* m_pkField = nullptr;
    objtest::CSpyObject* m_pkOther = nullptr;
    CTextRecorder m_kStarted;
    CTextRecorder m_kFinished;
};

TEST_F(InputFieldTest, EditIsInsetAndBordersSurviveResizing)
{
    CGUIEdit* pkEdit = m_pkField->GetEdit();
    ASSERT_NE(nullptr, pkEdit);
    EXPECT_EQ(m_pkField, pkEdit->GetParent());
    float afBorders[4];
    m_pkField->GetBorderWidths(afBorders[0], afBorders[1], afBorders[2], afBorders[3]);
    for (float fBorder : afBorders)
    {
        EXPECT_FLOAT_EQ(2.0f, fBorder);
    }
    // While nobody is editing, the edit is click-through and cannot take the focus itself; the
    // field decides when editing starts.
    EXPECT_FALSE(pkEdit->GetFocussableFlag());
    EXPECT_TRUE(pkEdit->IsClickThrough());
    EXPECT_EQ("hello", Std(m_pkField->GetText()));

    // Four different widths expose any swapped sides. The order is left, right, top, bottom.
    m_pkField->SetBorderWidths(3.0f, 5.0f, 7.0f, 9.0f);
    m_pkField->SetWidth(300.0f);
    m_pkField->SetHeight(60.0f);
    EXPECT_FLOAT_EQ(3.0f, m_pkField->GetBorderWidthLeft());
    EXPECT_FLOAT_EQ(5.0f, m_pkField->GetBorderWidthRight());
    EXPECT_FLOAT_EQ(7.0f, m_pkField->GetBorderWidthTop());
    EXPECT_FLOAT_EQ(9.0f, m_pkField->GetBorderWidthBottom());
    // The edit follows the new width: 300 - 3 - 5 = 292.
    EXPECT_FLOAT_EQ(292.0f, pkEdit->GetWidth());

    // Without an edit the neutral values.
    CGUIBaseInputField kEmpty;
    // The default constructor makes no edit, so each of the following calls has to cope with a
    // null child.
    EXPECT_EQ(nullptr, kEmpty.GetEdit());
    EXPECT_EQ(nullptr, kEmpty.GetLabel());
    EXPECT_EQ("", Std(kEmpty.GetText()));
    EXPECT_EQ(0, kEmpty.GetMaxLength());
    EXPECT_EQ(CGUIEdit::AcceptedChars_t(4), kEmpty.GetAcceptedChars());
    EXPECT_EQ(0u, kEmpty.GetSelectedTextColor());
    EXPECT_FLOAT_EQ(0.0f, kEmpty.GetBorderWidthRight());
    // With no edit there is nothing to copy, so the key is not taken, whereas key-up reports true
    // even here.
    EXPECT_FALSE(kEmpty.DoKeyDown(GUIKEY_COPY, 0));
    EXPECT_TRUE(kEmpty.DoKeyUp(GUIKEY_A, 0));
}

TEST_F(InputFieldTest, StandardFieldHasBorderTenAndStandardImages)
{
    // Must be on before the field is constructed; the last part of the test switches it off again.
    Properties().SetGlobalBoolProperty(Prop(-1), true);
    CGUIInputField kField(m_pkRoot, 0.0f, 0.0f, 100.0f, 40.0f, Zt_String("x"), CGUIEdit::ACCEPT_ALL,
                          ObjectHandle_t(20));
    EXPECT_FLOAT_EQ(10.0f, kField.GetBorderWidthLeft());
    EXPECT_FLOAT_EQ(10.0f, kField.GetBorderWidthBottom());
    EXPECT_EQ(ImageResource_t(-40), kField.GetImageNormal());
    EXPECT_EQ(ImageResource_t(-39), kField.GetImageHighlighted());
    EXPECT_EQ(ImageResource_t(-38), kField.GetImageFocussed());
    EXPECT_EQ(ImageResource_t(-37), kField.GetImageGrayedOut());
    EXPECT_EQ(10u, kField.GetNinePatch().GetTop());
    // The field holds one request on its image. The counts below follow how requests are added and
    // released.
    EXPECT_EQ(1u, Registry().GetResourceManager().GetImageRequestCount(ImageResource_t(-40)));

    // A copy takes images and nine-patch, not command or validator.
    int iRuns = 0;
    kField.SetActionCommand(NSmartPtr::SharedPtr<CGUICommand>(new CCountingToCmd(iRuns)));
    kField.SetValidator(new CDigitsValidator());
    kField.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    kField.SetImages(ImageResource_t(-30), ImageResource_t(-31), ImageResource_t(-32), ImageResource_t(-33));
    // Setting other images has to release the old ones, so the count for -40 falls from 1 to 0.
    EXPECT_EQ(0u, Registry().GetResourceManager().GetImageRequestCount(ImageResource_t(-40)));
    {
        // The inner scope ends the copy's life early: the count for -30 is 2 while both fields
        // exist and 1 once the copy is gone.
        CGUIInputField kCopy(kField);
        EXPECT_EQ(ImageResource_t(-30), kCopy.GetImageNormal());
        EXPECT_EQ(ImageResource_t(-33), kCopy.GetImageGrayedOut());
        EXPECT_EQ(4u, kCopy.GetNinePatch().GetRight());
        EXPECT_TRUE(kCopy.GetActionCommand().IsNull());
        // A field deletes its validator when it is given another one, so two fields sharing a
        // pointer would lead to a double deletion.
        EXPECT_EQ(nullptr, kCopy.GetValidator());
        EXPECT_EQ("x", Std(kCopy.GetText()));
        EXPECT_EQ(2u, Registry().GetResourceManager().GetImageRequestCount(ImageResource_t(-30)));
    }
    EXPECT_EQ(1u, Registry().GetResourceManager().GetImageRequestCount(ImageResource_t(-30)));

    // Outside construction the streamed default has no images and does not init.
    Properties().SetGlobalBoolProperty(Prop(-1), false);
    CGUIInputField kDefault;
    EXPECT_EQ(nullptr, kDefault.GetEdit());
    EXPECT_EQ(ImageResource_t(0), kDefault.GetImageNormal());
}

TEST_F(InputFieldTest, PressesStartEditingOnlyInsideTheEdit)
{
    // The edit starts at (102, 52), being the field's corner plus the border of 2, and ends at x =
    // 300 - 2 = 298. The point (101, 51) lies on the border, and 298 is already outside because
    // the right edge is exclusive.
    EXPECT_FALSE(m_pkField->DoButtonDown(101.0f, 51.0f));
    EXPECT_FALSE(m_pkField->DoButtonDown(298.0f, 60.0f));
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(m_kStarted.m_kTexts.empty());
    // The top left corner is inclusive, so this is the first point that starts editing.
    EXPECT_TRUE(m_pkField->DoButtonDown(102.0f, 52.0f));
    EXPECT_TRUE(Editing());
    EXPECT_FALSE(m_pkField->GetEdit()->IsClickThrough());
    // Starting to edit selects the whole text, here 0 to 5 for "hello", so that the next character
    // typed replaces it.
    EXPECT_EQ(0u, m_pkField->GetLabel()->GetSelectionStartIndex());
    EXPECT_EQ(5u, m_pkField->GetLabel()->GetSelectionEndIndex());
    EXPECT_EQ(std::vector<std::string>({"hello"}), m_kStarted.m_kTexts);
    // Observers are told the field as the source, not the inner edit.
    EXPECT_EQ(m_pkField, m_kStarted.m_kSources[0]);

    // Focus leaving for another object ends editing.
    Events().SetFocussedObject(m_pkOther);
    EXPECT_FALSE(m_pkField->GetEdit()->GetFocussableFlag());
    EXPECT_TRUE(m_pkField->GetEdit()->IsClickThrough());
    EXPECT_EQ(std::vector<std::string>({"hello"}), m_kFinished.m_kTexts);
}

TEST_F(InputFieldTest, PrintableKeyStartsEditingAndTheLetterReplacesTheText)
{
    // None of these keys may start editing, and the field leaves them to others by returning
    // false.
    for (GUIKeyIdentifier_t eKey : {GUIKEY_ESCAPE, GUIKeyIdentifier_t(19), GUIKeyIdentifier_t(88)})
    {
        EXPECT_FALSE(m_pkField->DoKeyDown(eKey, 0));
        EXPECT_FALSE(Editing()) << eKey;
    }
    // The key starts editing and yet returns false, so it is not used up and the character can
    // still reach the edit.
    EXPECT_FALSE(m_pkField->DoKeyDown(GUIKEY_Q, 0));
    ASSERT_TRUE(Editing());
    // "hello" is fully selected at this point, so the letter replaces all of it instead of being
    // inserted.
    m_pkField->GetEdit()->DoChar('q', GUIKEY_Q, 0);
    EXPECT_EQ("q", Std(m_pkField->GetText()));
    // Delete at the field is taken without doing anything more.
    EXPECT_TRUE(m_pkField->DoKeyDown(GUIKEY_DELETE, 0));
    EXPECT_EQ("q", Std(m_pkField->GetText()));
    EXPECT_TRUE(m_pkField->DoKeyUp(GUIKEY_Q, 0));
}

TEST_F(InputFieldTest, EnterRunsTheCommandOnceAndEndsEditing)
{
    int iRuns = 0;
    m_pkField->SetActionCommand(NSmartPtr::SharedPtr<CGUICommand>(new CCountingToCmd(iRuns)));
    m_pkField->StartEditing();
    ASSERT_TRUE(Editing());
    // The key goes to the edit first, then to the field.
    EXPECT_FALSE(m_pkField->GetEdit()->DoKeyDown(GUIKEY_ENTER, 0));
    // Edit and field both see the same key press, yet the command may run only once. The edit
    // returns false, which lets the key go on to the field.
    EXPECT_TRUE(m_pkField->DoKeyDown(GUIKEY_ENTER, 0));
    // The command goes through the command handler, so the count is checked only after Process.
    Registry().GetCommandHandler().Process();
    EXPECT_EQ(1, iRuns);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(std::vector<std::string>({"hello"}), m_kFinished.m_kTexts);

    m_pkField->SetActionCommand(NSmartPtr::SharedPtr<CGUICommand>());
    // With a null command and editing already over, Enter has nothing to do and is not taken.
    EXPECT_FALSE(m_pkField->DoKeyDown(GUIKEY_ENTER, 0));
}

TEST_F(InputFieldTest, ValidatorCorrectionReachesTheFinishedObservers)
{
    int iAlive = 0;
    CDigitsValidator* pkValidator = new CDigitsValidator(&iAlive);
    m_pkField->SetValidator(pkValidator);
    // Setting the same pointer again must not delete it; the count of 1 proves the validator is
    // still alive.
    m_pkField->SetValidator(pkValidator);
    EXPECT_EQ(1, iAlive);
    CTextRecorder kChanged;
    m_pkField->AddTextChangedObserver(&kChanged);
    m_pkField->StartEditing();
    // Replaces the selected "hello" with "x", which reports the first change. The text is not
    // corrected while typing.
    m_pkField->GetEdit()->DoChar('x', GUIKEY_X, 0);
    // Losing the focus ends editing and runs the validator: "x" is invalid and becomes "0". That
    // is a second change, and the finished observers get only the corrected text.
    Events().SetFocussedObject(m_pkOther);
    EXPECT_EQ("0", Std(m_pkField->GetText()));
    EXPECT_EQ(std::vector<std::string>({"0"}), m_kFinished.m_kTexts);
    EXPECT_EQ(std::vector<std::string>({"x", "0"}), kChanged.m_kTexts);
    EXPECT_EQ(m_pkField, kChanged.m_kSources.back());

    // The new validator raises the count and the deleted old one lowers it, so it stays at 1.
    // Passing null afterwards deletes the last one.
    m_pkField->SetValidator(new CDigitsValidator(&iAlive));
    EXPECT_EQ(1, iAlive);
    m_pkField->SetValidator(nullptr);
    EXPECT_EQ(0, iAlive);

    // The same text again, and values from the data pool, tell nobody.
    kChanged.m_kTexts.clear();
    m_pkField->SetText(Zt_String("0"));
    m_pkField->SetValue(
        CGUIValue(Zt_String("from the pool, longer than the maximum"), CGUIValue::TYPE_STRING));
    EXPECT_TRUE(kChanged.m_kTexts.empty());
    // The recorder is local while the field lives until TearDown, so it has to be removed before
    // the test body ends.
    m_pkField->RemoveTextChangedObserver(&kChanged);
}

TEST_F(InputFieldTest, ClipboardKeys)
{
    m_pkField->StartEditing();
    m_pkField->GetLabel()->SetIndexOfWidthList(1);
    // The end index is exclusive: 1 to 3 in "hello" is "el". Cutting it leaves "hlo", and pasting
    // at index 3 gives "hloel".
    m_pkField->GetLabel()->SetSelection(1, 3);
    EXPECT_TRUE(m_pkField->DoKeyDown(GUIKEY_COPY, 0));
    EXPECT_EQ("el", Std(Registry().GetClipboard().GetString()));
    EXPECT_TRUE(m_pkField->DoKeyDown(GUIKEY_CUT, 0));
    EXPECT_EQ("hlo", Std(m_pkField->GetText()));
    m_pkField->GetLabel()->SetIndexOfWidthList(3);
    EXPECT_TRUE(m_pkField->DoKeyDown(GUIKEY_PASTE, 0));
    EXPECT_EQ("hloel", Std(m_pkField->GetText()));
    EXPECT_TRUE(m_pkField->DoKeyDown(GUIKEY_SELECTALL, 0));
    EXPECT_EQ(5u, m_pkField->GetLabel()->GetSelectionEndIndex());

    // Pasting honours the field's character class and maximum length.
    Registry().GetClipboard().PutString(Zt_String("1a2\t3"));
    m_pkField->SetAcceptedChars(CGUIEdit::ACCEPT_NUMERIC);
    m_pkField->SetMaxLength(2);
    // The new maximum shortens the existing text at once, from "hloel" to "hl". The numeric class
    // does not remove letters that are already there.
    EXPECT_EQ("hl", Std(m_pkField->GetText()));
    // Selecting everything makes room, as the field already holds its maximum of 2. From "1a2\t3"
    // the letter and the tab are dropped, and the limit then cuts "123" to "12".
    m_pkField->DoKeyDown(GUIKEY_SELECTALL, 0);
    EXPECT_TRUE(m_pkField->DoKeyDown(GUIKEY_PASTE, 0));
    EXPECT_EQ("12", Std(m_pkField->GetText()));
}

TEST_F(InputFieldTest, PasswordModeAndFrame)
{
    Zt_String kMask("#");
    m_pkField->SetPasswordMode(kMask);
    // The label shows one mask character for each of the five letters, while GetPassword returns
    // the real text.
    EXPECT_EQ("#####", Shown());
    EXPECT_EQ("hello", Std(m_pkField->GetPassword()));
    Zt_String kNone("");
    m_pkField->SetPasswordMode(kNone);
    EXPECT_EQ("hello", Shown());
    m_pkField->SetSelectedTextColor(0xFF112233u);
    EXPECT_EQ(0xFF112233u, m_pkField->GetSelectedTextColor());

    // Empties the journal, so that the next take holds only the calls made by DoDraw.
    m_pkGfx->TakeJournal();
    m_pkField->DoDraw();
    const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
    std::vector<std::string> kFrame;
    for (const std::string& kCall : kCalls)
    {
        // rfind with position 0 is a prefix test. Other drawing calls are left out of the
        // comparison.
        if (kCall.rfind("FilledRect", 0) == 0 || kCall.rfind("Color", 0) == 0)
        {
            kFrame.push_back(kCall);
        }
    }
    // Rectangles are given by their edges, not by size. The second one is smaller by 1 on each
    // side, which leaves a green frame one unit wide around white.
    EXPECT_EQ(std::vector<std::string>({"Color(0, 255, 0, 255)", "FilledRect(100, 50, 300, 90)",
                                        "Color(255, 255, 255, 255)", "FilledRect(101, 51, 299, 89)"}),
              kFrame);
}

// Round trips and older versions of the streams.
class InputFieldStreamTest : public InputFieldTest
{
};

TEST_F(InputFieldStreamTest, RoundTripsAndOlderVersions)
{
    CGUIInputField kField(nullptr, 0.0f, 0.0f, 120.0f, 30.0f, Zt_String("abc"), CGUIEdit::ACCEPT_ALPHA,
                          ObjectHandle_t(21));
    kField.SetImages(ImageResource_t(-30), ImageResource_t(-31), ImageResource_t(-32), ImageResource_t(-33));
    kField.SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    kField.SetMaxLength(9);
    const std::string kXML = streamtest::WriteXMLBlock(kField);
    // The field's own class version, 4, comes first, followed by that of its base, 2.
    EXPECT_NE(std::string::npos, kXML.find(classid::Control(CGUIInputField::CONTROL_CLASS_ID) +
                                           "<ClassVersion>4</ClassVersion>\n"
                                           "<ClassVersion>2</ClassVersion>\n"));
    // The stream puts the grayed-out image before the focussed one, unlike the argument order of
    // SetImages.
    EXPECT_NE(std::string::npos, kXML.find("<GUIInputField>\n<ImageIDNormal>-30</ImageIDNormal>\n"
                                           "<ImageIDHighlighted>-31</ImageIDHighlighted>\n"
                                           "<ImageIDGrayedOut>-33</ImageIDGrayedOut>\n"
                                           "<ImageIDFocussed>-32</ImageIDFocussed>\n"));
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        const std::string kFile =
            bBinary ? facttest::WriteDialogBinary(kField, true, 0) : facttest::WriteDialogXML(kField);
        std::unique_ptr<CGUIObject> spLoaded = facttest::LoadDialog(kFile, bBinary);
        auto* pkField = dynamic_cast<CGUIInputField*>(spLoaded.get());
        ASSERT_NE(nullptr, pkField);
        ASSERT_NE(nullptr, pkField->GetEdit());
        EXPECT_EQ("abc", Std(pkField->GetText()));
        EXPECT_EQ(9, pkField->GetMaxLength());
        EXPECT_TRUE(pkField->GetEdit()->IsClickThrough());
        // Writing the loaded field again must give the same XML from either format, which also
        // covers members not checked one by one.
        EXPECT_EQ(kXML, streamtest::WriteXMLBlock(*pkField));
    }

    // Version 3: the images first, the normal one as "ImageIDStandard", the base block last.
    const std::string::size_type uiBase = kXML.find("<ClassVersion>2</ClassVersion>");
    const std::string::size_type uiOwn = kXML.find("<GUIInputField>\n");
    // Runs from the base class version up to the field's own block, and so holds the complete base
    // block.
    const std::string kBase = kXML.substr(uiBase, uiOwn - uiBase);
    // The closing tag is 19 characters long and its newline makes 20, so the slice ends with a
    // whole line.
    const std::string kNine =
        kXML.substr(kXML.find("<NinePatchBorders>"),
                    kXML.find("</NinePatchBorders>\n") + 20 - kXML.find("<NinePatchBorders>"));
    // The image values differ from those set on kField, so the checks below can only succeed if
    // the old block was read.
    const std::string kOld =
        classid::Head("GUIInputField", classid::Control(CGUIInputField::CONTROL_CLASS_ID), 3) +
        "<ImageIDStandard>-20</ImageIDStandard>\n<ImageIDFocussed>-21</ImageIDFocussed>\n"
        "<ImageIDGrayedOut>-22</ImageIDGrayedOut>\n<ImageIDHighlighted>-23</ImageIDHighlighted>\n" +
        kNine + kBase + "</GUIInputField>\n";
    // The base block contains the edit as a child, so the standard factory is registered before
    // reading.
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CGUIInputField kRead;
    streamtest::ReadXMLBlock(kRead, kOld);
    EXPECT_EQ(ImageResource_t(-20), kRead.GetImageNormal());
    EXPECT_EQ(ImageResource_t(-21), kRead.GetImageFocussed());
    EXPECT_EQ(ImageResource_t(-22), kRead.GetImageGrayedOut());
    EXPECT_EQ(ImageResource_t(-23), kRead.GetImageHighlighted());
    EXPECT_EQ(3u, kRead.GetNinePatch().GetLeft());
    EXPECT_EQ("abc", Std(kRead.GetText()));
}

TEST_F(InputFieldStreamTest, BaseVersionsHoldTheCommandFirstAndAMissingEditIsMade)
{
    const std::string kXML = streamtest::WriteXMLBlock(*m_pkField);
    EXPECT_EQ(0u, kXML.find(classid::Head("GUIBaseInputField",
                                          classid::Control(CGUIBaseInputField::CONTROL_CLASS_ID), 2)));
    // The second class version in the text belongs to the composite part, which is cut out up to
    // the field's own command.
    const std::string::size_type uiComposite = kXML.find("<ClassVersion>", kXML.find("<ClassVersion>") + 1);
    // Searching from the end finds the last command block, the one the field itself writes after
    // its composite part.
    const std::string::size_type uiCommand = kXML.rfind("<GUICommand>");
    ASSERT_NE(std::string::npos, uiCommand);
    const std::string kComposite = kXML.substr(uiComposite, uiCommand - uiComposite);
    const std::string kCommand = kXML.substr(uiCommand, kXML.rfind("</GUIBaseInputField>") - uiCommand);
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    // Both old versions share one layout, with the command ahead of the composite block. The
    // restored "hello" shows that the children were read after it.
    for (unsigned int uiVersion : {0u, 1u})
    {
        CGUIBaseInputField kField;
        streamtest::ReadXMLBlock(kField, classid::Head("GUIBaseInputField",
                                                       classid::Control(CGUIBaseInputField::CONTROL_CLASS_ID),
                                                       uiVersion) +
                                             "" + kCommand + kComposite + "</GUIBaseInputField>\n");
        ASSERT_NE(nullptr, kField.GetEdit()) << uiVersion;
        EXPECT_EQ("hello", Std(kField.GetText()));
    }

    // A field streamed without children gets a fresh edit.
    CGUIBaseInputField kBare;
    // This field never had an edit, so none is written. Reading has to create an empty one, since
    // a field that has been read is expected to have an edit.
    const std::string kBareXML = streamtest::WriteXMLBlock(kBare);
    CGUIBaseInputField kRead;
    streamtest::ReadXMLBlock(kRead, kBareXML);
    ASSERT_NE(nullptr, kRead.GetEdit());
    EXPECT_EQ("", Std(kRead.GetText()));
}
} // namespace
