// The controls that find their parts among their children, and the others the reference page
// (docs/REFERENCE.md) gives examples of, as it writes them: its example blocks are loaded as a page
// holds them and do what their paragraphs say, those made in code are what the program writes, and
// a part left out is named in one line.

#include "ContainerTestSupport.h"
#include "support/FactoryTestSupport.h"
#include "support/ReferencePage.h"
#include "support/ScratchDir.h"

#include "controls/CGUIStandardFactory.h"
#include "controls/buttons/CGUICheckBox.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/values/CGUISlider.h"
#include "core/CGUIEvent.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CSafeGUIObjectPtr.h"
#include "core/ResourceIDs.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace containertest;

namespace
{
// Gives each test a root object, a scratch directory for the page file and a capture of the log. A
// case runs Load(), checks Errors(), drives the control with clicks, then calls Unload(), which
// resets the factories and the log so that the next case in the same test starts afresh. The
// static helpers turn texts, runs and wheel entries into plain strings that can be compared in one
// EXPECT.
class ControlChildrenTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        // The examples' texts are drawn in the gallery's fonts -1 to 3.
        m_pkFnt->SetFontCount(6);
        // The header has to agree with the loop below: six fonts from ID -2 on end at -2 + 6 - 1 =
        // 3, the loop's last ID.
        std::string kFonts = "<Fonts>\n<FileVersion>1</FileVersion>\n<IDofFirstFont>-2</IDofFirstFont>\n"
                             "<FontCount>6</FontCount>\n";
        for (int iFont = -2; iFont <= 3; ++iFont)
        {
            kFonts +=
                "<Font>\n<FontPath>f.ttf</FontPath>\n<FontSize>10</FontSize>\n<FontStyle>0</FontStyle>\n"
                "<Permanent>false</Permanent>\n<Comment>FontID " +
                std::to_string(iFont) + "</Comment>\n</Font>\n";
        }
        m_kDir.WriteFile("fonts.xml", kFonts + "</Fonts>\n");
        CGUIStreamReaderXML kReader;
        // A fatal failure in SetUp() makes the test framework skip the test's body, so no example
        // is judged without its fonts.
        ASSERT_TRUE(Registry().GetResourceManager().RegisterFontResourcesFromFile(m_kDir.ZPath("fonts.xml")));
    }
    void TearDown() override
    {
        // Covers a test that an ASSERT ended before its Unload(); otherwise its factories would
        // still be there for the next test.
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        RootedContainerTest::TearDown();
    }

    // Loads the block as the only control of a page file and puts it under the root; the lines
    // logged on the way are kept.
    CGUIObject* Load(const std::string& kBlock)
    {
        m_kDir.WriteFile("page.xml", "<Dialog>\n<FileVersion>1</FileVersion>\n" + kBlock + "</Dialog>\n");
        CGUIFactoryManager& rkFactories = facttest::Manager();
        // Added anew on each load, since Unload() deletes the factory manager together with the
        // factories it held.
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        CGUIObject* pkLoaded = nullptr;
        {
            // The reader lives just for the load; the braces end it before the object goes under
            // the root.
            CGUIStreamReaderXML kReader;
            // The name is passed without its extension, though the file written above is page.xml.
            pkLoaded = rkFactories.LoadDialogFromFile(m_kDir.ZPath("page"));
        }
        // A failed load hands null back to the caller, which has to assert on it before using it.
        if (pkLoaded != nullptr)
        {
            m_pkRoot->AddObject(pkLoaded);
        }
        return pkLoaded;
    }

    // Takes the loaded control away, unless it deleted itself, with the factories and the lines
    // logged, for the next case.
    void Unload(const CSafeGUIObjectPtr& kLoaded)
    {
        // Deleting null does nothing, so a message box that closed itself passes through here. For
        // that the caller must hold the CSafeGUIObjectPtr from the load on; a raw pointer is
        // wrapped at the call itself, so its object must still be alive then.
        delete kLoaded.Get();
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        // Errors() reads all lines kept so far, so lines left here would be counted against the
        // next case.
        m_kLog.m_kLines.clear();
    }

    // A click at the middle of the object.
    void ClickOn(const CGUIObject* pkObject)
    {
        // ASSERT leaves this helper and not the calling test, which goes on after a failed click.
        ASSERT_NE(pkObject, nullptr);
        Sync();
        // Half the size is added to the absolute position and the sum cut to whole pixels: an
        // object at x 10 that is 200 wide is clicked at x 110.
        Click(static_cast<int>(pkObject->GetCurrentAbsXPos() + pkObject->GetCurrentWidth() / 2),
              static_cast<int>(pkObject->GetCurrentAbsYPos() + pkObject->GetCurrentHeight() / 2));
    }

    // Gives null when no object under the root has the ID, which the message box case uses to see
    // that the box is gone.
    CGUIObject* ByID(int iID) { return m_pkRoot->GetObjectByID(ObjectHandle_t(iID), false); }

    // An expanding section as the factory makes it, with its own parts, object ID 5.
    static std::unique_ptr<CGUIExpandingComposite> MadeSection()
    {
        CGUIStandardFactory kFactory;
        // -26 is the control ID that the log lines expected below show for a
        // GUIExpandingComposite.
        std::unique_ptr<CGUIObject> pkMade(kFactory.CreateControl(static_cast<ControlClassID_t>(-26)));
        // Null and an object of another class both end here; the unique_ptr then deletes what was
        // made, and the caller asserts on the null.
        if (dynamic_cast<CGUIExpandingComposite*>(pkMade.get()) == nullptr)
        {
            return nullptr;
        }
        pkMade->SetObjectID(ObjectHandle_t(5));
        // Ownership passes from the base class pointer to the derived one. The static_cast is
        // sound because the dynamic_cast above has proved the class.
        return std::unique_ptr<CGUIExpandingComposite>(
            static_cast<CGUIExpandingComposite*>(pkMade.release()));
    }

    // The texts drawn on a redraw of the whole root, as "x, y, text".
    std::vector<std::string> DrawnTexts()
    {
        // The whole root is marked for drawing, as a redraw might otherwise leave out texts that
        // did not change.
        m_pkRoot->InvalidateArea();
        // Drops the calls recorded so far, so that the texts returned come from this one redraw.
        m_pkGfx->TakeJournal();
        m_pkGfx->RedrawGUI();
        std::vector<std::string> kTexts;
        for (const std::string& rkCall : m_pkGfx->TakeJournal("Text("))
        {
            // Cuts the 5 characters of "Text(" and the closing bracket, 6 in all: "Text(25, 40, *
            // one)" has 19 characters, and the 13 from position 5 on are "25, 40, * one".
            kTexts.push_back(rkCall.substr(5, rkCall.size() - 6));
        }
        return kTexts;
    }

    // "text|font|style|line breaks|colour" per run of the text.
    static std::vector<std::string> RichRuns(const CGUIRichText& rkText)
    {
        std::vector<std::string> kRuns;
        for (Zt_TIterator<CGUIRichText::CRichTextFragment> kIt = rkText.GetParsedFragments().GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            // Eight hexadecimal digits and the closing zero fit easily where unsigned int has 32
            // bits; snprintf would cut a longer text and not write past the end.
            char acColour[16];
            // Prints the first of the run's colours, in capitals and without a 0x, so 0xff102030
            // reads "FF102030" in the expected runs.
            std::snprintf(acColour, sizeof(acColour), "%X", kIt->m_auiColors[0]);
            kRuns.push_back(
                streamtest::ToStd(kIt->m_kText) + "|" + std::to_string(static_cast<int>(kIt->m_eFont)) + "|" +
                std::to_string(kIt->m_uiStyle) + "|" + std::to_string(kIt->m_uiLineBreaks) + "|" + acColour);
        }
        return kRuns;
    }

    // The entries' texts in the order of the wheel's node list, which the tests compare as well as
    // the texts themselves.
    static std::vector<std::string> WheelEntries(const CGUIWheel& rkWheel)
    {
        std::vector<std::string> kValues;
        for (Zt_TIterator<CGUIWheel::NodeInfo> kIt = rkWheel.GetNodes().GetBegin(); kIt.GetNode() != nullptr;
             ++kIt)
        {
            kValues.push_back(streamtest::ToStd(kIt->m_kValue));
        }
        return kValues;
    }

    // The ERROR lines, but for the built-in pictures, which have no files here.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> kErrors = m_kLog.With("ERROR: ");
        // remove_if moves the lines to keep to the front and returns where they end; erase then
        // cuts off the rest. Without the erase the vector would keep its old size and the counts
        // checked by the tests would be wrong.
        kErrors.erase(std::remove_if(kErrors.begin(), kErrors.end(),
                                     [](const std::string& rkLine) {
                                         return rkLine.find("RequestImageResource: No path is set") !=
                                                std::string::npos;
                                     }),
                      kErrors.end());
        return kErrors;
    }

    ScratchDir m_kDir{"children"};
    // Built with the fixture, before SetUp() runs, and first cleared in Unload(), so errors logged
    // by the set-up would count in the first case.
    streamtest::CLogCapture m_kLog;
};

// The rich text example's text, as its paragraph shows it.
const char* const cpcRichExample =
    "Rich text: <b>bold</b>, <i>italic</i>, <u>underlined</u> and "
    "<color 0xFFC03020>red</color 0xFFC03020>.<ul><li>one</li><li><b>two</b></li>"
    "</ul>Done.";

// The line of the file that holds the text, counted from 1 as the reader counts them.
std::string LineOf(const std::string& kFile, const std::string& kText)
{
    // The first occurrence counts, so the text passed must not turn up earlier in the file than
    // the place meant.
    const size_t uiAt = kFile.find(kText);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The test goes on,
    // so the position may still be npos below.
    EXPECT_NE(uiAt, std::string::npos) << kText;
    return std::to_string(std::count(kFile.begin(), kFile.begin() + std::min(uiAt, kFile.size()), '\n') + 1);
}

// Cuts the element from its opening tag to its closing one and lowers the count before it.
std::string WithoutElement(std::string kBlock, const std::string& kElement, const std::string& kCount,
                           const std::string& kFewer)
{
    // The tag is matched with its line break, so it has to stand at the end of its line, and a
    // longer name with the same start does not match.
    const size_t uiFrom = kBlock.find("<" + kElement + ">\n");
    const std::string kClose = "</" + kElement + ">\n";
    // The first closing tag after the opening one is taken, so the element must not hold another
    // of the same name. A missing opening tag shows up here too, since a search from npos finds
    // nothing.
    const size_t uiTo = kBlock.find(kClose, uiFrom);
    EXPECT_NE(uiTo, std::string::npos) << kElement;
    kBlock.erase(uiFrom, uiTo + kClose.size() - uiFrom);
    // Searched from the start of the block once the element is gone, so the first matching count
    // is the one lowered; the caller has to name a count that the control itself writes before its
    // descendants do.
    const size_t uiCount = kBlock.find(kCount);
    EXPECT_NE(uiCount, std::string::npos) << kCount;
    kBlock.replace(uiCount, kCount.size(), kFewer);
    return kBlock;
}

// Moves the child block that opens with kElement and ends where kNext opens after its last sibling.
std::string MovedLast(std::string kBlock, const std::string& kElement, const std::string& kNext)
{
    const size_t uiFrom = kBlock.find("<" + kElement + ">\n");
    // The child's text runs up to the next sibling's opening tag, so kNext must not occur as a tag
    // inside the child itself.
    const size_t uiTo = kBlock.find("<" + kNext + ">\n", uiFrom);
    EXPECT_NE(uiTo, std::string::npos) << kNext;
    const std::string kChild = kBlock.substr(uiFrom, uiTo - uiFrom);
    kBlock.erase(uiFrom, uiTo - uiFrom);
    // The last closing Children tag of the block belongs to the outermost control, so the child
    // lands behind all its siblings. The number of children stays the same: slider, button, button
    // becomes button, button, slider.
    return kBlock.insert(kBlock.rfind("</Children>\n"), kChild);
}
} // namespace

// Each example reads without a word and does what its paragraph says: a click selects a list
// item, a tab button shows its tab and hides the other.
TEST_F(ControlChildrenTest, TheExamplesLoadWholeAndAnswerAClick)
{
    struct Case
    {
        // The heading on the reference page under which the example block is looked up; it also
        // labels the failures.
        const char* pcHeading;
        // Drives the loaded control. An ASSERT inside it leaves just this function, so the loop
        // still reaches Unload().
        std::function<void()> fnDrive;
    };
    const std::vector<Case> kCases = {
        {"A list box",
         [this]
         {
             CGUIListBox* pkList = dynamic_cast<CGUIListBox*>(ByID(20));
             ASSERT_NE(pkList, nullptr);
             ASSERT_EQ(pkList->GetItemCount(), 2u);
             // -1 stands for no selection; checking it first proves that the click made the one
             // found afterwards.
             EXPECT_EQ(pkList->GetSelection(), -1);
             // Object 22 is the second item, so the selection, counted from 0, becomes 1.
             ClickOn(ByID(22));
             EXPECT_EQ(pkList->GetSelection(), 1);
             EXPECT_EQ(streamtest::ToStd(pkList->GetSelectedItemStr()), "Pear");
         }},
        {"A tab container",
         [this]
         {
             CGUITabContainer* pkTabs = dynamic_cast<CGUITabContainer*>(ByID(30));
             ASSERT_NE(pkTabs, nullptr);
             ASSERT_NE(pkTabs->GetButtonBox(), nullptr);
             ASSERT_EQ(pkTabs->GetButtonBox()->GetNumberOfChildren(), 2u);
             // Tab item 31 belongs to button 0 and starts out shown; 32 belongs to button 1.
             EXPECT_FALSE(ByID(31)->IsInvisible());
             EXPECT_TRUE(ByID(32)->IsInvisible());
             // The buttons are taken by their place in the button box, and must come in the order
             // of the tab items.
             ClickOn(pkTabs->GetButtonBox()->GetChild(1));
             EXPECT_TRUE(ByID(31)->IsInvisible());
             EXPECT_FALSE(ByID(32)->IsInvisible());
         }},
        {"A combo box",
         [this]
         {
             CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(ByID(40));
             ASSERT_NE(pkCombo, nullptr);
             ASSERT_NE(pkCombo->GetHeader(), nullptr);
             ASSERT_EQ(pkCombo->GetItemCount(), 2u);
             EXPECT_FALSE(pkCombo->IsOpen());
             ClickOn(pkCombo->GetHeader()->GetButton());
             // An ASSERT, because the click on item 42 below makes sense just while the list is
             // open.
             ASSERT_TRUE(pkCombo->IsOpen());
             ClickOn(ByID(42));
             EXPECT_FALSE(pkCombo->IsOpen());
             EXPECT_EQ(pkCombo->GetSelection(), 1);
             EXPECT_EQ(streamtest::ToStd(pkCombo->GetHeaderText()), "Pear");
         }},
        {"An input field",
         [this]
         {
             CGUIInputField* pkField = dynamic_cast<CGUIInputField*>(ByID(50));
             ASSERT_NE(pkField, nullptr);
             ASSERT_NE(pkField->GetEdit(), nullptr);
             ClickOn(pkField);
             // The click lands on the field, but the focus has to go to the edit inside it, which
             // takes the typing.
             EXPECT_EQ(Events().GetFocussedObject(), pkField->GetEdit());
             for (const unsigned int uiChar : {'o', 'k'})
             {
                 // The character events go to the event manager and name no target, so the text
                 // arriving in the field shows that the focus leads there.
                 CGUIKeyboardEvent kChar(CGUIEvent::CHAR, 0, uiChar, GUIKEY_NONE);
                 Events().HandleEvent(&kChar);
             }
             EXPECT_EQ(streamtest::ToStd(pkField->GetText()), "ok");
         }},
        {"A message box",
         [this]
         {
             CGUIBaseMessageBox* pkBox = dynamic_cast<CGUIBaseMessageBox*>(ByID(60));
             ASSERT_NE(pkBox, nullptr);
             EXPECT_EQ(streamtest::ToStd(pkBox->GetText()), "Saved");
             // Its second child is the OK button.
             ClickOn(pkBox->GetChild(1));
             // The box deletes itself when its OK button is clicked, so the loop's safe pointer
             // reads null from here on and Unload() has nothing left to delete.
             EXPECT_EQ(ByID(60), nullptr);
         }},
        {"A scroll bar",
         [this]
         {
             CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(ByID(70));
             ASSERT_NE(pkBar, nullptr);
             ASSERT_NE(pkBar->GetSlider(), nullptr);
             EXPECT_EQ(pkBar->GetSlider()->GetRange().GetValue(), 0);
             ClickOn(pkBar->GetDownRightButton());
             // The example's step size is 1, so one click on the arrow takes the value from 0 to
             // 1.
             EXPECT_EQ(pkBar->GetSlider()->GetRange().GetValue(), 1);
             // The object it scrolls moves up by the value's rise, and back down by its fall.
             std::unique_ptr<CGUIObject> pkScrolled(
                 new CGUIObject(m_pkRoot, 300.0f, 300.0f, 50.0f, 50.0f, ObjectHandle_t(71)));
             // Joined while the value is already 1. Since just changes move the object, the next
             // click, to 2, takes it from 300 to 299 and the click back to 1 returns it to 300.
             pkBar->SetScrolledObject(pkScrolled.get());
             ClickOn(pkBar->GetDownRightButton());
             EXPECT_EQ(pkScrolled->GetRelYPos(), 299.0f);
             ClickOn(pkBar->GetUpLeftButton());
             EXPECT_EQ(pkScrolled->GetRelYPos(), 300.0f);
             // Unhooks the object before the unique_ptr deletes it at the end of this function;
             // the bar lives on until Unload().
             pkBar->SetScrolledObject(nullptr);
         }},
        {"Rich text",
         [this]
         {
             const CGUIBaseTextField* pkField = dynamic_cast<CGUIBaseTextField*>(ByID(80));
             ASSERT_NE(pkField, nullptr);
             const CGUIRichText* pkText = dynamic_cast<const CGUIRichText*>(pkField->GetText());
             ASSERT_NE(pkText, nullptr);
             // One entry per run, as RichRuns() formats it. Bold text has font 1 and style 4,
             // italic text font 2 and style 1; underlined text keeps font -1 and shows in style 2
             // alone. The color tag changes the colour of its own run and the old one returns
             // after it. The mark "* " is part of a list item's text, and the 1 in the fourth
             // place is the line break before it.
             EXPECT_EQ(RichRuns(*pkText),
                       (std::vector<std::string>{
                           "Rich text: |-1|0|0|FF102030", "bold|1|4|0|FF102030", ", |-1|0|0|FF102030",
                           "italic|2|1|0|FF102030", ", |-1|0|0|FF102030", "underlined|-1|2|0|FF102030",
                           " and |-1|0|0|FF102030", "red|-1|0|0|FFC03020", ".|-1|0|0|FF102030",
                           "* one|-1|0|1|FF102030", "* two|1|4|1|FF102030", "Done.|-1|0|1|FF102030"}));
             // The items and the last line begin lines of their own, the items 5 pixels in.
             const std::vector<std::string> kDrawn = DrawnTexts();
             // Guards the step back of three from the end below, which would leave a shorter
             // vector.
             ASSERT_GE(kDrawn.size(), 3u);
             // The field stands at x 10 and its text 10 further in, so a plain line starts at x 20
             // and a list item at 25.
             EXPECT_EQ(std::vector<std::string>(kDrawn.end() - 3, kDrawn.end()),
                       (std::vector<std::string>{"25, 40, * one", "25, 50, * two", "20, 60, Done."}));
         }},
        {"The wheel",
         [this]
         {
             CGUIWheel* pkWheel = dynamic_cast<CGUIWheel*>(ByID(90));
             ASSERT_NE(pkWheel, nullptr);
             // The values 5 to 9 run downwards, each filled up with "0" to two digits and followed
             // by "h".
             EXPECT_EQ(WheelEntries(*pkWheel), (std::vector<std::string>{"09h", "08h", "07h", "06h", "05h"}));
             EXPECT_EQ(streamtest::ToStd(pkWheel->GetCurrentValue()), "05h");
             // A drag down by a slot brings the entry above to the middle.
             pkWheel->DoButtonDown(60.0f, 64.0f);
             // The wheel is 100 by 108 at 10, 10, so the press at 60, 64 is its middle. A slot is
             // 36 high, and the drag ends at 64 + 36 = 100.
             pkWheel->DoDrag(0.0f, 36.0f, 60.0f, 100.0f);
             Timer().SetStepDuration(200);
             Tick();
             pkWheel->DoDragEnd(60.0f, 100.0f);
             Timer().SetStepDuration(50);
             // The entry slides into place over several ticks. The limit of 100 lets a wheel that
             // keeps moving fail on the value below instead of hanging the test.
             for (int iStep = 0; iStep < 100 && Timer().IsAnimating(pkWheel); ++iStep)
             {
                 Tick();
             }
             // The list runs from 09h down to 05h, so the entry above 05h is 06h.
             EXPECT_EQ(streamtest::ToStd(pkWheel->GetCurrentValue()), "06h");
         }},
    };
    for (const Case& rkCase : kCases)
    {
        // Adds the heading to each failure message of this pass, as all the cases share the same
        // lines of code.
        SCOPED_TRACE(rkCase.pcHeading);
        // A safe pointer and not a raw one, because the message box case deletes the control
        // before Unload() is reached.
        const CSafeGUIObjectPtr kLoaded(Load(referencepage::Example(rkCase.pcHeading)));
        ASSERT_NE(kLoaded.Get(), nullptr);
        // Checked before the control is driven, so a line here comes from reading the block and
        // not from the clicks.
        EXPECT_EQ(Errors(), std::vector<std::string>());
        rkCase.fnDrive();
        Unload(kLoaded);
    }
}

// A part left out is named once, with every part missing, the object, the line its block opens on
// and the line of the block found in the part's place; the control goes on with what it has.
TEST_F(ControlChildrenTest, APartLeftOutIsNamedInOneLine)
{
    struct Case
    {
        const char* pcHeading;
        // The element taken out of the block, or moved behind its siblings when pcCount is empty.
        const char* pcElement;
        // The child count to replace; an empty text selects the move, which leaves the number of
        // children as it was.
        const char* pcCount;
        // The lowered count. With an empty pcCount it is the tag name of the next sibling instead,
        // where the moved element's text ends.
        const char* pcFewer;
        // The control's opening tag.
        const char* pcOpening;
        // The blocks standing in the places of parts, whose lines the "@"s stand for in turn.
        std::vector<const char*> kThere;
        // The logged line without its ending; the file name and the line of pcOpening are added in
        // the loop.
        std::string kExpected;
        std::function<void()> fnDrive;
    };
    const std::vector<Case> kCases = {
        {"A list box",
         "GUIVerticalScrollBar",
         "<ChildCount>3</ChildCount>",
         "<ChildCount>2</ChildCount>",
         "<GUIListBox>",
         {},
         "ERROR: CGUIScrollView::ReadFromStream(): Object ID 20 (control ID -35 on Element 'GUIListBox') "
         "could not find vertical ScrollBar (its third child, a GUIScrollBar): it draws the children it has, "
         "but it does not scroll up and down.",
         [this]
         {
             CGUIListBox* pkList = dynamic_cast<CGUIListBox*>(ByID(20));
             ASSERT_NE(pkList, nullptr);
             // The items lie in the clipping container, which is still in its place, so they are
             // known to the list and a click selects one.
             ClickOn(ByID(21));
             EXPECT_EQ(pkList->GetSelection(), 0);
         }},
        {"A tab container",
         "GUITabButtonBox",
         "<ChildCount>2</ChildCount>",
         "<ChildCount>1</ChildCount>",
         "<GUITabContainer>",
         {"<GUITabClientArea>"},
         "ERROR: CGUITabContainer::ReadFromStream(): Object ID 30 (control ID -51 on Element "
         "'GUITabContainer') "
         "could not find button box (its first child, a GUIRadioButtonGroup; line @ holds a "
         "GUITabClientArea), "
         "client area (its second child, a GUITabClientArea): it makes an empty one in place of each.",
         [this]
         {
             CGUITabContainer* pkTabs = dynamic_cast<CGUITabContainer*>(ByID(30));
             ASSERT_NE(pkTabs, nullptr);
             // With the button box cut out, the client area is the first child and stands in the
             // wrong place, so neither part is found and the control makes both.
             EXPECT_NE(pkTabs->GetClientArea(), nullptr);
             EXPECT_NE(pkTabs->GetButtonBox(), nullptr);
         }},
        // Looks whole, and its buttons step nothing.
        {"A scroll bar",
         "GUISlider",
         "",
         "GUIButton",
         "<GUIScrollBar>",
         {"<GUIButton>", "<GUISlider>"},
         "ERROR: CGUIScrollBar::ReadFromStream(): Object ID 70 (control ID -4 on Element 'GUIScrollBar') "
         "could "
         "not find Slider (its first child, a GUISlider; line @ holds a GUIButton), down or right Button "
         "(its "
         "third child, a GUIButton; line @ holds a GUISlider): it draws the children it has, but it scrolls "
         "nothing; its buttons step nothing.",
         [this]
         {
             CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(ByID(70));
             ASSERT_NE(pkBar, nullptr);
             // The slider is now the last of the three children. The first button stands in the
             // slider's place and the second in that of the up or left button.
             CGUISlider* pkSlider = dynamic_cast<CGUISlider*>(pkBar->GetChild(2));
             ASSERT_NE(pkSlider, nullptr);
             const int iBefore = pkSlider->GetRange().GetValue();
             // This button is in a place meant for a button, and so is not named as missing, yet
             // with no slider found its click must change nothing.
             ClickOn(pkBar->GetChild(1));
             EXPECT_EQ(pkSlider->GetRange().GetValue(), iBefore);
         }},
        // Its text is drawn, but nothing closes it.
        {"A message box",
         "GUIBaseButton",
         "<ChildCount>3</ChildCount>",
         "<ChildCount>2</ChildCount>",
         "<GUIBaseMessageBox>",
         {"<GUIBaseTextField>"},
         "ERROR: CGUIBaseMessageBox::ReadFromStream(): Object ID 60 (control ID -7 on Element "
         "'GUIBaseMessageBox') could not find OK button (the box's second child, a GUIBaseButton; line @ "
         "holds "
         "a GUIBaseTextField), text field (the box's third child, a GUIBaseTextField): it draws the children "
         "it has, but no OK button closes it; the text an application sets does not show.",
         [this]
         {
             CGUIBaseMessageBox* pkBox = dynamic_cast<CGUIBaseMessageBox*>(ByID(60));
             ASSERT_NE(pkBox, nullptr);
             // The background and the text field remain. The text field has moved up into the
             // button's place, which leaves the third place empty, so both parts are named.
             ASSERT_EQ(pkBox->GetNumberOfChildren(), 2u);
             pkBox->SetText(Zt_String("Other"));
             // The text field is still a child but was not taken up as a part, so the text set
             // just before has nowhere to go and reads back empty.
             EXPECT_EQ(pkBox->GetText(), Zt_String(""));
         }},
        // Its items are drawn, but the list knows none of them.
        {"A list box",
         "GUIClippingContainer",
         "",
         "GUIHorizontalScrollBar",
         "<GUIListBox>",
         {"<GUISlider>", "<GUIClippingContainer>"},
         "ERROR: CGUIScrollView::ReadFromStream(): Object ID 20 (control ID -35 on Element 'GUIListBox') "
         "could not find Container (the Clipper's first child, a GUICompositeObject; line @ holds a "
         "GUISlider), vertical ScrollBar (its third child, a GUIScrollBar; line @ holds a "
         "GUIClippingContainer): it draws the children it has, but its content does not scroll; it holds no "
         "items, so no click selects one; it does not scroll up and down.",
         [this]
         {
             CGUIListBox* pkList = dynamic_cast<CGUIListBox*>(ByID(20));
             ASSERT_NE(pkList, nullptr);
             // The horizontal scroll bar has moved into the clipper's place and passes for one, so
             // the message does not name the clipper. The bar's own first child is a slider and no
             // container, which leaves the list without items.
             EXPECT_EQ(pkList->GetItemCount(), 0u);
             // The item is still in the tree under the root, so it can be found and clicked; the
             // list does not know it and its selection stays at -1.
             ClickOn(ByID(22));
             EXPECT_EQ(pkList->GetSelection(), -1);
         }},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcHeading);
        // Without a count the element is moved after its siblings, to the next one's place.
        const std::string kExample = referencepage::Example(rkCase.pcHeading);
        // Picks the change by whether the case gives a count: the slider of the scroll bar is
        // moved, while the vertical bar of the list box is cut out and the count lowered from 3 to
        // 2.
        const std::string kBlock =
            std::string(rkCase.pcCount).empty()
                ? MovedLast(kExample, rkCase.pcElement, rkCase.pcFewer)
                : WithoutElement(kExample, rkCase.pcElement, rkCase.pcCount, rkCase.pcFewer);
        // A raw pointer will do here, as no case closes its control before Unload().
        CGUIObject* pkLoaded = Load(kBlock);
        ASSERT_NE(pkLoaded, nullptr);
        const std::vector<std::string> kErrors = Errors();
        // An ASSERT, because the first line is read below; the count also proves that the missing
        // parts share a single message.
        ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
        // Rebuilds the file as Load() wrote it, so that the lines counted here are the ones the
        // reader saw.
        const std::string kFile = "<Dialog>\n<FileVersion>1</FileVersion>\n" + kBlock;
        std::string kExpected = rkCase.kExpected;
        for (const char* pcThere : rkCase.kThere)
        {
            // Each pass fills the first "@" left, so the tags in kThere have to come in the order
            // of the marks and match them in number; with a tag too many, find gives npos and
            // replace throws.
            kExpected.replace(kExpected.find('@'), 1, LineOf(kFile, pcThere));
        }
        EXPECT_EQ(kErrors[0], kExpected + " (file '" + m_kDir.Path("page.xml") + "', line " +
                                  LineOf(kFile, rkCase.pcOpening) + ")\n");
        rkCase.fnDrive();
        Unload(pkLoaded);
    }
}

namespace
{
// The block with no children: its own <Children> emptied, whatever they held.
std::string WithoutChildren(std::string kBlock)
{
    const std::string kOpen = "<Children>\n";
    const std::string kClose = "</Children>\n";
    // The first opening tag in the block is that of the control itself, as its children are
    // written inside it.
    const size_t uiFrom = kBlock.find(kOpen);
    EXPECT_NE(uiFrom, std::string::npos);
    size_t uiAt = uiFrom + kOpen.size();
    // Follows the nesting to the closing tag that matches. With one list inside another the depth
    // goes 1, 2, 1, 0, and uiAt ends just behind the outer closing tag. Taking the first closing
    // tag found would cut the block in the middle of a child.
    for (int iDepth = 1; iDepth > 0;)
    {
        const size_t uiNextOpen = kBlock.find(kOpen, uiAt);
        const size_t uiNextClose = kBlock.find(kClose, uiAt);
        EXPECT_NE(uiNextClose, std::string::npos);
        // When no opening tag is left uiNextOpen is npos, which is greater than any position, so
        // the closing tag is taken.
        iDepth += uiNextOpen < uiNextClose ? 1 : -1;
        uiAt = (uiNextOpen < uiNextClose ? uiNextOpen + kOpen.size() : uiNextClose + kClose.size());
    }
    // The empty list keeps its tags and gets a count of 0, so the block still reads as a control
    // with children, of which there are none.
    kBlock.replace(uiFrom, uiAt - uiFrom, kOpen + "<ChildCount>0</ChildCount>\n" + kClose);
    return kBlock;
}
} // namespace

// Every control that finds its parts among its children names all it lacks in one line.
TEST_F(ControlChildrenTest, AControlWithoutItsPartsNamesThemAll)
{
    struct Case
    {
        int iClassID;
        // The expected line from the function's name to the end of the sentence, without "ERROR: "
        // and the file. Classes that share a reading function share its name here: -8 and -40
        // differ just in the control ID and the element.
        const char* pcMissing;
    };
    const Case kCases[] = {
        {-29,
         "CGUIScrollView::ReadFromStream(): Object ID 5 (control ID -29 on Element 'GUIScrollView') could "
         "not "
         "find Clipper (its first child, a GUICompositeObject), Container (the Clipper's first child, a "
         "GUICompositeObject), horizontal ScrollBar (its second child, a GUIScrollBar), vertical ScrollBar "
         "(its third child, a GUIScrollBar): it draws the children it has, but its content does not scroll; "
         "it does not scroll across; it does not scroll up and down."},
        {-4,
         "CGUIScrollBar::ReadFromStream(): Object ID 5 (control ID -4 on Element 'GUIScrollBar') could not "
         "find "
         "Slider (its first child, a GUISlider), up or left Button (its second child, a GUIButton), down or "
         "right Button (its third child, a GUIButton): it draws the children it has, but it scrolls nothing; "
         "its buttons step nothing."},
        {-32,
         "CGUIComboBox::ReadFromStream(): Object ID 5 (control ID -32 on Element 'GUIComboBox') could not "
         "find "
         "Header (its first child, a GUIComboBoxHeader), ListBox (its second child, a GUIListBox): it draws "
         "the children it has, but no click opens its list; it has no choices to pick."},
        {-33,
         "CGUIComboBoxHeader::ReadFromStream(): Object ID 5 (control ID -33 on Element 'GUIComboBoxHeader') "
         "could not find InputField (its first child, a GUIInputField), Button (its second child, a "
         "GUIButton): it draws the children it has, but the choice picked does not show; no click opens the "
         "list."},
        {-8,
         "CGUIBaseInputField::ReadFromStream(): Object ID 5 (control ID -8 on Element 'GUIBaseInputField') "
         "could not find Edit (its first child, a GUIEdit): it makes an empty one in its place."},
        {-40, "CGUIBaseInputField::ReadFromStream(): Object ID 5 (control ID -40 on Element 'GUIInputField') "
              "could not find Edit (its first child, a GUIEdit): it makes an empty one in its place."},
        {-7,
         "CGUIBaseMessageBox::ReadFromStream(): Object ID 5 (control ID -7 on Element 'GUIBaseMessageBox') "
         "could not find background (the box's first child, a GUIGeometryObject), OK button (the box's "
         "second "
         "child, a GUIBaseButton), text field (the box's third child, a GUIBaseTextField): it draws the "
         "children it has, but no OK button closes it; the text an application sets does not show."},
        {-51,
         "CGUITabContainer::ReadFromStream(): Object ID 5 (control ID -51 on Element 'GUITabContainer') "
         "could "
         "not find button box (its first child, a GUIRadioButtonGroup), client area (its second child, a "
         "GUITabClientArea): it makes an empty one in place of each."},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.iClassID);
        CGUIStandardFactory kFactory;
        // This object serves to write a complete block of its class; the control under test is the
        // one read back from that block.
        std::unique_ptr<CGUIObject> pkMade(
            kFactory.CreateControl(static_cast<ControlClassID_t>(rkCase.iClassID)));
        ASSERT_NE(pkMade, nullptr);
        // The expected lines all name object ID 5, which is written into the block from here.
        pkMade->SetObjectID(ObjectHandle_t(5));
        CGUIObject* pkLoaded = Load(WithoutChildren(streamtest::WriteXMLBlock(*pkMade)));
        ASSERT_NE(pkLoaded, nullptr);
        // It draws what it has, and says nothing more while it does.
        for (int iFrame = 0; iFrame < 2; ++iFrame)
        {
            m_pkRoot->InvalidateArea();
            m_pkGfx->RedrawGUI();
        }
        const std::vector<std::string> kErrors = Errors();
        ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
        // A position of 0 means that the line begins with this text. The line number behind it is
        // left open.
        EXPECT_EQ(kErrors[0].find("ERROR: " + std::string(rkCase.pcMissing) + " (file '" +
                                  m_kDir.Path("page.xml") + "', line "),
                  0u)
            << kErrors[0];
        Unload(pkLoaded);
    }
}

// Without children an expanding section makes its own parts; two children of other classes are
// no parts, and the section is named once.
TEST_F(ControlChildrenTest, AnExpandingSectionWithTwoOtherChildrenNamesItsParts)
{
    const std::unique_ptr<CGUIExpandingComposite> pkMade = MadeSection();
    CGUIExpandingComposite* pkSection = pkMade.get();
    ASSERT_NE(pkSection, nullptr);
    // Written before the parts are removed below, so it still holds both of them.
    const std::string kOwnParts = streamtest::WriteXMLBlock(*pkSection);
    // Takes the first child each time, as those behind it move up. The child is detached before it
    // is deleted, and the loop ends when none is left.
    while (pkSection->GetNumberOfChildren() > 0)
    {
        CGUIObject* pkChild = pkSection->GetChild(0);
        pkSection->RemoveObject(pkChild);
        delete pkChild;
    }
    new CGUICompositeObject(pkSection, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(6));
    new CGUICompositeObject(pkSection, 0.0f, 10.0f, 10.0f, 10.0f, ObjectHandle_t(7));
    // Three blocks in turn: the section's own parts and no error, no children and no error, and
    // the two children of another class with one error. The last is written here, after the
    // children were exchanged.
    const struct
    {
        std::string kBlock;
        size_t uiErrors;
    } kCases[] = {
        {kOwnParts, 0u}, {WithoutChildren(kOwnParts), 0u}, {streamtest::WriteXMLBlock(*pkSection), 1u}};
    for (const auto& rkCase : kCases)
    {
        CGUIObject* pkLoaded = Load(rkCase.kBlock);
        ASSERT_NE(pkLoaded, nullptr);
        m_pkRoot->InvalidateArea();
        m_pkGfx->RedrawGUI();
        const std::vector<std::string> kErrors = Errors();
        ASSERT_EQ(kErrors.size(), rkCase.uiErrors) << ::testing::PrintToString(kErrors);
        if (rkCase.uiErrors == 1u)
        {
            // Each child's opening tag, and the section's.
            const std::string kFile = "<Dialog>\n<FileVersion>1</FileVersion>\n" + rkCase.kBlock;
            // Gives the line of the tag that opens the element with this ID: it finds the ID, then
            // goes back to the nearest kTag before it. LineOf() gets all the text from the tag up
            // to the ID, since the tag alone occurs twice; what is written before the ID must
            // therefore differ between the two children.
            const auto Opening = [&kFile](const std::string& kID, const std::string& kTag)
            {
                const size_t uiAt = kFile.rfind(kTag, kFile.find(kID));
                EXPECT_NE(uiAt, std::string::npos) << kTag;
                return LineOf(kFile, kFile.substr(uiAt, kFile.find(kID) - uiAt));
            };
            EXPECT_EQ(
                kErrors[0],
                "ERROR: CGUIExpandingComposite::ReadFromStream(): Object ID 5 (control ID -26 on Element "
                "'GUIExpandingComposite') could not find ExpandButton (its first child, a GUICheckBox; "
                "line " +
                    Opening("<ObjectID>6<", "<GUICompositeObject>") +
                    " holds a GUICompositeObject), Container (its second child, a "
                    "GUIRepositionCompositeObject; line " +
                    Opening("<ObjectID>7<", "<GUICompositeObject>") +
                    " holds a GUICompositeObject): it neither expands nor collapses. (file '" +
                    m_kDir.Path("page.xml") + "', line " +
                    Opening("<ObjectID>5<", "<GUIExpandingComposite>") + ")\n");
        }
        Unload(pkLoaded);
    }
}

// A section of one child makes both its parts itself and keeps the child beside them, out of its
// headline's reach: named once, with the child found in the button's place.
TEST_F(ControlChildrenTest, AnExpandingSectionWithoutItsButtonNamesItsParts)
{
    const std::unique_ptr<CGUIExpandingComposite> pkMade = MadeSection();
    ASSERT_NE(pkMade, nullptr);
    pkMade->SetWidth(200.0f);
    pkMade->SetHeight(100.0f);
    // The container becomes the first and sole child and so stands in the button's place, where
    // the message below finds it.
    const std::string kBlock = WithoutElement(streamtest::WriteXMLBlock(*pkMade), "ExpandButton",
                                              "<ChildCount>2</ChildCount>", "<ChildCount>1</ChildCount>");
    const CSafeGUIObjectPtr kLoaded(Load(kBlock));
    CGUIExpandingComposite* pkSection = dynamic_cast<CGUIExpandingComposite*>(kLoaded.Get());
    ASSERT_NE(pkSection, nullptr);
    m_pkRoot->InvalidateArea();
    m_pkGfx->RedrawGUI();
    const std::vector<std::string> kErrors = Errors();
    ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
    const std::string kFile = "<Dialog>\n<FileVersion>1</FileVersion>\n" + kBlock;
    EXPECT_EQ(
        kErrors[0],
        "ERROR: CGUIExpandingComposite::ReadFromStream(): Object ID 5 (control ID -26 on Element "
        "'GUIExpandingComposite') could not find ExpandButton (its first child, a GUICheckBox; line " +
            LineOf(kFile, "<Container>") +
            " holds a Container), Container (its second child, a GUIRepositionCompositeObject): it makes "
            "both itself, and keeps the 1 child it holds beside them, which its headline neither shows "
            "nor hides. (file '" +
            m_kDir.Path("page.xml") + "', line " + LineOf(kFile, "<GUIExpandingComposite>") + ")\n");
    // The headline collapses the section it made; the child read stays shown.
    ASSERT_EQ(pkSection->GetNumberOfChildren(), 3u);
    // One child was read and two were made, three in all; the one read comes first.
    CGUIObject* pkKept = pkSection->GetChild(0);
    ASSERT_NE(pkSection->GetExpandButton(), nullptr);
    ClickOn(pkSection->GetExpandButton());
    EXPECT_FALSE(pkSection->IsExpanded());
    // The section hides its own container when it collapses. The child kept beside the parts is
    // not in there, so it has to stay visible.
    EXPECT_FALSE(pkKept->IsInvisible());
    Unload(kLoaded);
}

// The examples made in code are the blocks the program writes for them, so that the page keeps
// in step with the writers; a difference shows the block to put in its place.
TEST_F(ControlChildrenTest, TheExamplesAreWhatTheProgramWrites)
{
    struct Case
    {
        const char* pcHeading;
        // Makes the example without a parent; the loop takes ownership of it and deletes it after
        // writing.
        std::function<CGUIObject*()> fnMake;
    };
    const std::vector<Case> kCases = {
        {"A list box",
         []
         {
             // The object IDs are part of the block that is written. The test that clicks through
             // the examples looks up 20 to 22, so the page, this code and that test must agree on
             // them.
             CGUIListBox* pkList = new CGUIListBox(nullptr, 10.0f, 10.0f, 200.0f, 100.0f,
                                                   CGUIListBox::MODE_ROWS, false, ObjectHandle_t(20));
             pkList->SetBgColor(0xffffffffu);
             const char* apcTexts[] = {"Apple", "Pear"};
             for (int i = 0; i < 2; ++i)
             {
                 // Each item is 30 high and placed at 30 times its index, so the second begins at
                 // 30, where the first ends.
                 CGUIListItem* pkItem = new CGUIListItem(pkList, 0.0f, 30.0f * static_cast<float>(i), 180.0f,
                                                         30.0f, Zt_String(apcTexts[i]), false, 0.0f, 0.0f,
                                                         ImageResource_t(0), ObjectHandle_t(21 + i));
                 pkItem->GetText()->SetTextColor(0xff102030u, 0xff102030u, 0xff102030u, 0xff102030u);
                 pkItem->SetSelectedColor(0xffb8c8dcu);
             }
             // An arrow or a wheel notch scrolls by an item.
             pkList->GetVerticalScrollBar()->SetScrollSpeed(30);
             pkList->GetHorizontalScrollBar()->SetScrollSpeed(30);
             return pkList;
         }},
        {"A combo box",
         []
         {
             CGUIComboBox* pkCombo =
                 new CGUIComboBox(nullptr, 10.0f, 10.0f, 200.0f, 30.0f, 30.0f, ObjectHandle_t(40));
             pkCombo->AddItem(Zt_String("Apple"), true);
             pkCombo->AddItem(Zt_String("Pear"), true);
             // The items are made by AddItem(), which is given no ID, so their IDs are set
             // afterwards; the click test picks 42.
             pkCombo->GetItem(0)->SetObjectID(ObjectHandle_t(41));
             pkCombo->GetItem(1)->SetObjectID(ObjectHandle_t(42));
             pkCombo->SetItemSelectedColor(0xffb8c8dcu);
             pkCombo->SetFrameBorderColor(0xff5a6a80u);
             pkCombo->GetListBox()->SetBgColor(0xffffffffu);
             pkCombo->GetHeader()->GetInputField()->SetStandardImages();
             pkCombo->SetHeaderButtonImages(ceImageButtonNormal, ceImageButtonPressed,
                                            ceImageButtonHighlighted, ceImageButtonGrayedOut,
                                            ceImageButtonFocused);
             return pkCombo;
         }},
        {"An input field",
         []
         {
             CGUIInputField* pkField = new CGUIInputField(nullptr, 10.0f, 10.0f, 200.0f, 30.0f, Zt_String(),
                                                          CGUIEdit::ACCEPT_ALL, ObjectHandle_t(50));
             pkField->SetStandardImages();
             return pkField;
         }},
        {"A message box",
         []
         {
             return new CGUIBaseMessageBox(nullptr, 10.0f, 10.0f, 240.0f, 120.0f, Zt_String("Saved"), false,
                                           ObjectHandle_t(60));
         }},
        {"A scroll bar",
         []
         {
             CGUIScrollBar* pkBar =
                 new CGUIScrollBar(nullptr, nullptr, 10, CGUIRange::BASE_MIN,
                                   CGUICommonEnums::ORIENTATION_VERTICAL, ObjectHandle_t(70));
             pkBar->SetRelXPos(10.0f);
             pkBar->SetRelYPos(10.0f);
             pkBar->SetHeight(200.0f);
             pkBar->AdaptSliderSize();
             // This is the step that one click on an arrow adds to the value in the click test.
             pkBar->GetRange().SetStepSize(1);
             return pkBar;
         }},
        {"Rich text",
         []
         {
             CGUIBaseTextField* pkField = new CGUIBaseTextField(
                 nullptr, 10.0f, 10.0f, 420.0f, 120.0f, Zt_String(), true, 0xffffffffu, ObjectHandle_t(80));
             // The text has the field as its parent from the start, and SetText() below makes it
             // the text the field shows.
             CGUIRichText* pkText = new CGUIRichText(pkField, Zt_String(cpcRichExample), 10.0f, 10.0f, false);
             pkField->SetText(pkText);
             pkText->SetRichFonts(FontResource_t(-1), FontResource_t(1), FontResource_t(2),
                                  FontResource_t(3));
             // The runs that have no colour of their own are expected in the first of these four,
             // 0xff102030.
             pkText->SetTextColor(0xff102030u, 0xff102030u, 0xff808080u, 0xff102030u);
             // The field is 420 by 120 and the text begins 10 in from its corner, so 400 by 100
             // leaves a margin of 10 on each side.
             pkText->SetTextWidth(400.0f);
             pkText->SetTextHeight(100.0f);
             return pkField;
         }},
        {"The wheel",
         []
         {
             CGUIWheel* pkWheel = new CGUIWheel(nullptr, 10.0f, 10.0f, 100.0f, 108.0f, ObjectHandle_t(90));
             pkWheel->SetMinValue(5);
             pkWheel->SetMaxValue(9);
             pkWheel->SetStepSize(1);
             // These three settings shape each entry: 5 is filled up with "0" to two digits and
             // gets the "h", which gives "05h".
             pkWheel->SetMinimalNumberOfDigits(2);
             pkWheel->SetFillUpString(Zt_String("0"));
             pkWheel->SetPostfixString(Zt_String("h"));
             // The start value has to be written as the entry shows it, decoration included; a
             // bare 5 would match nothing.
             pkWheel->SetFocussedValue(Zt_String("05h"));
             // A wheel 108 high has room for three slots of 36, so one entry shows above the
             // middle one and one below.
             pkWheel->SetDefaultNodeSize(100.0f, 36.0f);
             pkWheel->SetEntriesColor(0xffa0b0c0u);
             pkWheel->SetFocussedEntryColor(0xffffd060u);
             pkWheel->SetEntriesFont(FontResource_t(-1));
             pkWheel->SetFocussedEntryFont(FontResource_t(-1));
             pkWheel->SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
             return pkWheel;
         }},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcHeading);
        std::unique_ptr<CGUIObject> pkMade(rkCase.fnMake());
        const std::string kWritten = streamtest::WriteXMLBlock(*pkMade);
        // Compares the whole text, so order, spacing and number format count as well. A change to
        // a writer means that the page's block has to change with it.
        EXPECT_EQ(referencepage::Example(rkCase.pcHeading), kWritten) << "The block:\n" << kWritten;
    }
}

// The wheel's example with another start value or a longer range: the start value is matched as
// the entry shows, and numbers that need no padding are shown bare, after the decorated ones.
TEST_F(ControlChildrenTest, TheWheelMatchesItsStartAsShownAndSortsDecoratedEntriesFirst)
{
    struct Case
    {
        // The line of the example to replace, which must stand in it word for word.
        const char* pcWritten;
        const char* pcInstead;
        // All the entries in the wheel's order, and not just the ones in view.
        std::vector<std::string> kEntries;
        const char* pcCurrent;
    };
    // In the first case "5" equals no entry, as the entry reads "05h", and the wheel stands on its
    // first entry, 09h. In the second, 10 to 12 already have two digits, so they get neither the
    // "0" nor the "h" and follow as a group of their own, again from high to low.
    const std::vector<Case> kCases = {
        {"<FocussedValue>05h</FocussedValue>",
         "<FocussedValue>5</FocussedValue>",
         {"09h", "08h", "07h", "06h", "05h"},
         "09h"},
        {"<MaxValue>9</MaxValue>",
         "<MaxValue>12</MaxValue>",
         {"09h", "08h", "07h", "06h", "05h", "12", "11", "10"},
         "05h"},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcInstead);
        std::string kBlock = referencepage::Example("The wheel");
        const size_t uiAt = kBlock.find(rkCase.pcWritten);
        // An ASSERT, because replacing at npos would throw and hide which line the example has
        // lost.
        ASSERT_NE(uiAt, std::string::npos);
        kBlock.replace(uiAt, std::string(rkCase.pcWritten).size(), rkCase.pcInstead);
        const CSafeGUIObjectPtr kLoaded(Load(kBlock));
        const CGUIWheel* pkWheel = dynamic_cast<const CGUIWheel*>(kLoaded.Get());
        ASSERT_NE(pkWheel, nullptr);
        EXPECT_EQ(WheelEntries(*pkWheel), rkCase.kEntries);
        EXPECT_EQ(streamtest::ToStd(pkWheel->GetCurrentValue()), rkCase.pcCurrent);
        Unload(kLoaded);
    }
}

// A section starts expanded whatever its headline button says, at the height written; a click on
// the headline leaves the headline alone.
TEST_F(ControlChildrenTest, AnExpandingSectionStartsExpandedAndAClickCollapsesItToItsHeadline)
{
    const std::unique_ptr<CGUIExpandingComposite> pkMadeSection = MadeSection();
    ASSERT_NE(pkMadeSection, nullptr);
    pkMadeSection->SetWidth(200.0f);
    pkMadeSection->SetHeight(100.0f);
    std::string kBlock = streamtest::WriteXMLBlock(*pkMadeSection);
    const std::string kSelected = "<Selected>true</Selected>";
    // Makes sure that the button is written as selected, so that the change to false below really
    // sets the file against the state expected after loading.
    ASSERT_NE(kBlock.find(kSelected), std::string::npos);
    kBlock.replace(kBlock.find(kSelected), kSelected.size(), "<Selected>false</Selected>");

    const CSafeGUIObjectPtr kLoaded(Load(kBlock));
    CGUIExpandingComposite* pkSection = dynamic_cast<CGUIExpandingComposite*>(kLoaded.Get());
    ASSERT_NE(pkSection, nullptr);
    ASSERT_NE(pkSection->GetExpandButton(), nullptr);
    EXPECT_TRUE(pkSection->IsExpanded());
    // The file said false, so loading has brought the button in line with the expanded section.
    EXPECT_TRUE(pkSection->GetExpandButton()->IsSelected());
    EXPECT_EQ(pkSection->GetHeight(), 100.0f);
    ClickOn(pkSection->GetExpandButton());
    EXPECT_FALSE(pkSection->IsExpanded());
    // What is left of the 100 is the headline, 16 high.
    EXPECT_EQ(pkSection->GetHeight(), 16.0f);
    Unload(kLoaded);
}
