/*
 * Exercises a combo box made of a header, which holds an input field and an open button, and a
 * list laid out above or below it on opening. Tests call the box directly or send mouse and key
 * events through the event handler, after Sync has made the set geometry current. Text typed into
 * the header moves the list's selection; closing turns that into the box's own selection, which
 * goes on to observers, data pool and command. Opening can also move the box to another parent,
 * and Close then brings it back.
 */
#include "ContainerTestSupport.h"

#include "controls/buttons/CGUIButton.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "controls/CGUIStandardFactory.h"
#include "support/FactoryTestSupport.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "resources/CDataPoolEntry.h"

#include <memory>
#include <string>
#include <vector>

using namespace containertest;

namespace
{
// Records the values a subject announces, as text, with the announcing object.
class CAnnounced : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Text and type of a value share the same index in the two vectors. The source is kept as a
    // bare pointer, and the tests only compare its address.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int,
                        unsigned int) override
    {
        m_kSeen.push_back(streamtest::ToStd(kValue.ToString()));
        m_kTypes.push_back(kValue.GetType());
        m_pkLast = pkSource;
    }
    std::vector<std::string> m_kSeen;
    std::vector<int> m_kTypes;
    const CGUIObject* m_pkLast = nullptr;
};

std::string Text(const Zt_String& kText)
{
    return streamtest::ToStd(kText);
}

// A parent 300 x 200 at (50, 40) under the root, holding the combo box under test.
class ComboBoxTest : public RootedContainerTest
{
protected:
    // Property -9 gets a known colour before any combo box is built, because a new box takes its
    // frame colour from it and the tests look for 0xFF405060.
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        Properties().SetGlobalColorProperty(GlobalProperty_t(-9), 0xFF405060u);
        m_pkParent = new CGUICompositeObject(m_pkRoot, 50.0f, 40.0f, 300.0f, 200.0f, ObjectHandle_t(0));
    }
    // Clears the event handler's dragged object while the root and its objects still exist; the
    // base class deletes the root afterwards.
    void TearDown() override
    {
        Events().SetDraggedObject(nullptr);
        RootedContainerTest::TearDown();
    }

    // A closed combo box 200 x 30 with button width 30 and items 20 high.
    CGUIComboBox* Make(float fY, const std::vector<const char*>& kTexts,
                       CGUICompositeObject* pkParent = nullptr)
    {
        CGUIComboBox* pkCombo = new CGUIComboBox(pkParent != nullptr ? pkParent : m_pkParent, 10.0f, fY,
                                                 200.0f, 30.0f, 30.0f, ObjectHandle_t(0));
        for (const char* pcText : kTexts)
        {
            // The width of 198 is the box's 200 less the 1 px frame on either side. A fatal
            // assertion cannot be used in a function that returns a value, so a failed add is
            // recorded and the loop goes on.
            EXPECT_TRUE(
                pkCombo->AddItem(new CGUIListItem(nullptr, 0.0f, 0.0f, 198.0f, 20.0f, Zt_String(pcText),
                                                  false, 0.0f, 0.0f, ImageResource_t(0), ObjectHandle_t(0)),
                                 true));
        }
        Sync();
        return pkCombo;
    }
    // Clicks the middle of an object.
    void ClickOn(const CGUIObject* pkObject)
    {
        // The screen rectangle comes from the current geometry, which lags behind the set one
        // until Sync. Without this call a box that has just opened would be clicked at its old
        // place.
        Sync();
        const CGUIRect kRect = pkObject->GetCurrentScreenRect();
        Click(static_cast<int>((kRect.m_fX1 + kRect.m_fX2) / 2.0f),
              static_cast<int>((kRect.m_fY1 + kRect.m_fY2) / 2.0f));
    }
    // Ends editing in the header's input field as the edit would.
    static void Notify(CGUIComboBox* pkCombo)
    {
        // Sends one notification as the input field would. The box takes them in pairs, the first
        // as the start of input and the second as its end, so callers send two for a whole input.
        pkCombo->OnNotification(CGUIValue(0), pkCombo->GetHeader()->GetInputField(), 0, 0);
    }

    CGUICompositeObject* m_pkParent = nullptr;
    // Order and spelling matter: the tests search for parts such as "er", which occurs in cherry
    // and in elder, and expect the first match by index.
    const std::vector<const char*> m_kFive = {"apple", "banana", "cherry", "date", "elder"};
};
} // namespace

// --- Header ---------------------------------------------------------------------------------

TEST_F(ComboBoxTest, HeaderKeepsFieldAndButtonSideBySide)
{
    CGUIComboBoxHeader kHeader(nullptr, 0.0f, 0.0f, 150.0f, 30.0f, Zt_String("abc"), 30.0f,
                               ObjectHandle_t(0));
    ASSERT_NE(nullptr, kHeader.GetInputField());
    ASSERT_NE(nullptr, kHeader.GetButton());
    EXPECT_EQ(kHeader.GetInputField(), kHeader.GetChild(0));
    EXPECT_EQ(kHeader.GetButton(), kHeader.GetChild(1));
    EXPECT_EQ("abc", Text(kHeader.GetText()));
    EXPECT_EQ("GUIComboBoxHeader", Text(kHeader.GetStreamName()));
    struct Step_t
    {
        const char* pcWhat;
        float fHeaderWidth;
        float fButtonWidth; // 0: keep
        const char* pcField;
        const char* pcButton;
    };
    // One header runs through all the steps, so each starts from the sizes the last one left. The
    // button keeps its width and the field gets the rest: 200 - 30 = 170, then 200 - 40 = 160.
    const Step_t akSteps[] = {
        {"built", 150.0f, 0.0f, "0,0 120x30", "120,0 30x30"},
        {"wider", 200.0f, 0.0f, "0,0 170x30", "170,0 30x30"},
        {"button 40", 200.0f, 40.0f, "0,0 160x30", "160,0 40x30"},
    };
    for (const Step_t& rkStep : akSteps)
    {
        SCOPED_TRACE(rkStep.pcWhat);
        kHeader.SetWidth(rkStep.fHeaderWidth);
        if (rkStep.fButtonWidth > 0.0f)
        {
            kHeader.SetButtonWidth(rkStep.fButtonWidth);
        }
        EXPECT_EQ(rkStep.pcField, Geometry(kHeader.GetInputField()));
        EXPECT_EQ(rkStep.pcButton, Geometry(kHeader.GetButton()));
    }
    kHeader.SetHeight(44.0f);
    EXPECT_EQ(44.0f, kHeader.GetInputField()->GetHeight());
    EXPECT_EQ(44.0f, kHeader.GetButton()->GetHeight());
    EXPECT_EQ(44.0f, kHeader.GetHeight());

    kHeader.SetText(Zt_String("xyz"));
    EXPECT_EQ("xyz", Text(kHeader.GetText()));
    kHeader.SetSelectedTextColor(0xFF00FF00u);
    EXPECT_EQ(0xFF00FF00u, kHeader.GetSelectedTextColor());
    EXPECT_EQ(kHeader.GetInputField()->GetLabel(), kHeader.GetLabel());
}

TEST_F(ComboBoxTest, HeaderWithoutChildrenAnswersEmptyAndIgnoresSetters)
{
    // The default constructor builds neither field nor button, so each call in this test has to
    // cope with both being absent.
    CGUIComboBoxHeader kHeader;
    EXPECT_EQ(0u, kHeader.GetNumberOfChildren());
    EXPECT_EQ("GUIComboBoxHeader", Text(kHeader.GetStreamName()));
    kHeader.SetText(Zt_String("x"));
    kHeader.SetSelectedTextColor(0xFFFFFFFFu);
    kHeader.SetButtonWidth(10.0f);
    kHeader.SetEditable(false);
    kHeader.SetInputFieldImages(ImageResource_t(1), ImageResource_t(1), ImageResource_t(1),
                                ImageResource_t(1));
    kHeader.SetButtonImages(ImageResource_t(1), ImageResource_t(1), ImageResource_t(1), ImageResource_t(1),
                            ImageResource_t(1));
    kHeader.SetWidth(80.0f);
    kHeader.SetHeight(20.0f);
    EXPECT_EQ("", Text(kHeader.GetText()));
    EXPECT_EQ(0u, kHeader.GetSelectedTextColor());
    EXPECT_EQ(nullptr, kHeader.GetLabel());
    EXPECT_EQ(0u, kHeader.GetNumberOfChildren());
    // The header's own size is still set; only the passing on to the parts falls away.
    EXPECT_EQ(80.0f, kHeader.GetWidth());
}

TEST_F(ComboBoxTest, HeaderNotEditableLeavesFieldAndEditUnfocussable)
{
    CGUIComboBoxHeader kHeader(nullptr, 0.0f, 0.0f, 150.0f, 30.0f, Zt_String(), 30.0f, ObjectHandle_t(0));
    // The edit is the field's first child and has a focus flag of its own. Making the field
    // unfocussable is therefore not enough: SetEditable(false) has to clear both flags.
    CGUIEdit* pkEdit = dynamic_cast<CGUIEdit*>(kHeader.GetInputField()->GetChild(0));
    ASSERT_NE(nullptr, pkEdit);
    // Editing makes the edit focussable.
    pkEdit->SetFocussable(true);
    kHeader.SetEditable(false);
    EXPECT_FALSE(kHeader.GetInputField()->GetFocussableFlag());
    EXPECT_FALSE(pkEdit->GetFocussableFlag());
    // Editable again: the field is, its edit stays as it was.
    kHeader.SetEditable(true);
    EXPECT_TRUE(kHeader.GetInputField()->GetFocussableFlag());
    EXPECT_FALSE(pkEdit->GetFocussableFlag());
}

TEST_F(ComboBoxTest, HeaderCopiesItsParts)
{
    CGUIComboBoxHeader kOriginal(nullptr, 0.0f, 0.0f, 150.0f, 30.0f, Zt_String("one"), 30.0f,
                                 ObjectHandle_t(0));
    CGUIComboBoxHeader kCopy(kOriginal);
    ASSERT_NE(nullptr, kCopy.GetInputField());
    ASSERT_NE(nullptr, kCopy.GetButton());
    // The copy needs parts of its own: its pointers must name its own children, and these must
    // have the copy as their parent. With shared parts a change in one header would show in the
    // other.
    EXPECT_NE(kOriginal.GetInputField(), kCopy.GetInputField());
    EXPECT_EQ(&kCopy, kCopy.GetInputField()->GetParent());
    EXPECT_EQ(kCopy.GetInputField(), kCopy.GetChild(0));
    EXPECT_EQ(kCopy.GetButton(), kCopy.GetChild(1));
    EXPECT_EQ("one", Text(kCopy.GetText()));
    EXPECT_EQ("120,0 30x30", Geometry(kCopy.GetButton()));

    // Assignment keeps this header's own parts and gives them the other's attributes.
    CGUIComboBoxHeader kTarget(nullptr, 0.0f, 0.0f, 90.0f, 20.0f, Zt_String("two"), 10.0f, ObjectHandle_t(0));
    // The pointers are taken before the assignment to show that the same objects remain while text
    // and geometry change. The button ends at 150 - 30 = 120, from the width and button width
    // taken over.
    CGUIInputField* pkField = kTarget.GetInputField();
    CGUIButton* pkButton = kTarget.GetButton();
    kTarget = kOriginal;
    EXPECT_EQ(pkField, kTarget.GetInputField());
    EXPECT_EQ(pkButton, kTarget.GetButton());
    EXPECT_EQ(2u, kTarget.GetNumberOfChildren());
    EXPECT_EQ(pkField, kTarget.GetChild(0));
    EXPECT_EQ("one", Text(kTarget.GetText()));
    EXPECT_EQ("120,0 30x30", Geometry(kTarget.GetButton()));

    // A header without parts drops its own or copies the other's.
    CGUIComboBoxHeader kEmpty;
    // After this assignment the target has no parts, so pkField and pkButton no longer stand for
    // anything in it.
    kTarget = kEmpty;
    EXPECT_EQ(nullptr, kTarget.GetInputField());
    EXPECT_EQ(0u, kTarget.GetNumberOfChildren());
    // The opposite direction: the empty header has no parts to receive the attributes, so it gets
    // copies and becomes their parent.
    kEmpty = kOriginal;
    ASSERT_NE(nullptr, kEmpty.GetButton());
    EXPECT_EQ(&kEmpty, kEmpty.GetButton()->GetParent());
    EXPECT_EQ("one", Text(kEmpty.GetText()));
}

TEST_F(ComboBoxTest, HeaderStreamsRoundTripAndReadsOnlyVersionTwo)
{
    CGUIComboBoxHeader kHeader(nullptr, 5.0f, 6.0f, 150.0f, 30.0f, Zt_String("text"), 40.0f,
                               ObjectHandle_t(3));
    const std::string kXML = WriteXML(kHeader);
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>2</ClassVersion>"));
    // The envelope's tag only, no comment tag of its own.
    EXPECT_EQ(0u, kXML.find("<GUIComboBoxHeader>"));
    EXPECT_EQ(std::string::npos, kXML.find("<GUIComboBoxHeader>", 1));
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(kHeader, bBinary);
        CGUIComboBoxHeader* pkRead = dynamic_cast<CGUIComboBoxHeader*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        ASSERT_NE(nullptr, pkRead->GetInputField());
        ASSERT_NE(nullptr, pkRead->GetButton());
        EXPECT_EQ("text", Text(pkRead->GetText()));
        // The button begins at 150 - 40 = 110, so its width of 40 has survived the stream.
        EXPECT_EQ("110,0 40x30", Geometry(pkRead->GetButton()));
        EXPECT_EQ("5,6 150x30", Geometry(pkRead));
    }
    // An older and a newer version number are both refused: reading throws and leaves its reason
    // in the log. The capture is set up before the read so that this line is caught.
    for (const char* pcVersion : {"1", "3"})
    {
        SCOPED_TRACE(pcVersion);
        std::string kOld = kXML;
        SetElement(kOld, "ClassVersion", pcVersion);
        streamtest::CLogCapture kLog;
        CGUIComboBoxHeader kRead;
        EXPECT_THROW(ReadOld(kRead, kOld), CGUIStreamingException);
        ASSERT_FALSE(kLog.m_kLines.empty());
        EXPECT_NE(std::string::npos,
                  kLog.m_kLines[0].find("GUIComboBoxHeader::ReadFromStream: Incompatible"));
    }
}

// --- Combo box: structure, opening and closing --------------------------------------------------

TEST_F(ComboBoxTest, StandardFactoryBuildsBothClasses)
{
    // The two classes differ when the factory makes them: a combo box already has header and list
    // as children 0 and 1, while a header comes without parts.
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkCombo(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIComboBox::CONTROL_CLASS_ID)));
    CGUIComboBox* pkReadyCombo = dynamic_cast<CGUIComboBox*>(pkCombo.get());
    ASSERT_NE(nullptr, pkReadyCombo);
    EXPECT_EQ(pkReadyCombo->GetHeader(), pkReadyCombo->GetChild(0));
    EXPECT_EQ(pkReadyCombo->GetListBox(), pkReadyCombo->GetChild(1));
    std::unique_ptr<CGUIObject> pkHeader(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIComboBoxHeader::CONTROL_CLASS_ID)));
    CGUIComboBoxHeader* pkReadyHeader = dynamic_cast<CGUIComboBoxHeader*>(pkHeader.get());
    ASSERT_NE(nullptr, pkReadyHeader);
    EXPECT_EQ(0u, pkReadyHeader->GetNumberOfChildren());
}

TEST_F(ComboBoxTest, BuildsAClosedListUnderTheHeader)
{
    CGUIComboBox* pkCombo = Make(10.0f, {});
    CGUIListBox* pkList = pkCombo->GetListBox();
    ASSERT_NE(nullptr, pkList);
    EXPECT_EQ("GUIComboBox", Text(pkCombo->GetStreamName()));
    EXPECT_EQ("0,0 200x30", Geometry(pkCombo->GetHeader()));
    EXPECT_EQ("170,0 30x30", Geometry(pkCombo->GetHeader()->GetButton()));
    // The list lies inside the 1 px frame below the 30 px header, hence (1, 31) and the width 200
    // - 2. While closed it has height 0 and is invisible.
    EXPECT_EQ("1,31 198x0", Geometry(pkList));
    EXPECT_TRUE(pkList->IsInvisible());
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_TRUE(pkList->GetUseKeyboard());
    EXPECT_TRUE(pkList->GetSelectedByHighlighting());
    EXPECT_TRUE(pkList->IsFocusBoundary());
    EXPECT_FALSE(pkList->IsMultipleSelection());
    EXPECT_EQ(CGUIListBox::MODE_ROWS, pkList->GetMode());
    EXPECT_EQ(CGUIScrollView::SCROLLBAR_NEVER, pkList->GetHorizontalScrollbarPolicy());
    EXPECT_TRUE(pkList->GetVerticalScrollBar()->GetUpLeftButton()->IsInvisible());
    EXPECT_TRUE(pkList->GetVerticalScrollBar()->GetDownRightButton()->IsInvisible());
    EXPECT_EQ(0xFF405060u, pkCombo->GetFrameBorderColor());
    EXPECT_EQ(CGUIComboBox::INPUT_SEARCH, pkCombo->GetInputActionType());
    EXPECT_EQ(-1, pkCombo->GetSelection());
    // Literal: a later change of the property does not reach it.
    Properties().SetGlobalColorProperty(GlobalProperty_t(-9), 0xFF000000u);
    EXPECT_EQ(0xFF405060u, pkCombo->GetFrameBorderColor());
    // Set through the property instead of a fixed value, the frame colour follows the property and
    // is now the 0xFF000000 set just before.
    pkCombo->SetFrameBorderColor(GlobalProperty_t(-9));
    EXPECT_EQ(0xFF000000u, pkCombo->GetFrameBorderColor());
}

TEST_F(ComboBoxTest, OpensToTheSideWithMoreRoom)
{
    struct Case_t
    {
        const char* pcWhat;
        float fY;
        unsigned int uiItems;
        const char* pcCombo;
        const char* pcHeader;
        const char* pcList;
    };
    // Five items are held to three rows: list 60, frame 2 and header 30 make 92. Opening upward
    // moves the box up by 62 and the header down by 62 inside it, so the header keeps its place on
    // screen: 150 - 62 = 88 and 88 + 62 = 150. At equal room the list goes up.
    const Case_t akCases[] = {
        {"room below", 10.0f, 5, "10,10 200x92", "0,0 200x30", "1,31 198x60"},
        {"room above", 150.0f, 5, "10,88 200x92", "0,62 200x30", "1,1 198x60"},
        // Above counts to the bottom edge: 70 + 30 = 100, below 200 - 100.
        {"equal room", 70.0f, 5, "10,8 200x92", "0,62 200x30", "1,1 198x60"},
        {"one item", 10.0f, 1, "10,10 200x52", "0,0 200x30", "1,31 198x20"},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        std::vector<const char*> kTexts(m_kFive.begin(), m_kFive.begin() + rkCase.uiItems);
        CGUIComboBox* pkCombo = Make(rkCase.fY, kTexts);
        pkCombo->Open();
        EXPECT_TRUE(pkCombo->IsOpen());
        EXPECT_EQ(rkCase.pcCombo, Geometry(pkCombo));
        EXPECT_EQ(rkCase.pcHeader, Geometry(pkCombo->GetHeader()));
        EXPECT_EQ(rkCase.pcList, Geometry(pkCombo->GetListBox()));
        // Opening again changes nothing.
        pkCombo->Open();
        EXPECT_EQ(rkCase.pcCombo, Geometry(pkCombo));
        pkCombo->Close();
        EXPECT_FALSE(pkCombo->IsOpen());
        EXPECT_EQ("10," + objtest::Num(rkCase.fY) + " 200x30", Geometry(pkCombo));
        EXPECT_EQ("0,0 200x30", Geometry(pkCombo->GetHeader()));
        delete pkCombo;
    }
}

TEST_F(ComboBoxTest, OpenWithoutItemsOrPartsDoesNothing)
{
    CGUIComboBox* pkCombo = Make(10.0f, {});
    pkCombo->Open();
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ("10,10 200x30", Geometry(pkCombo));
    pkCombo->DetermineListDirection();
    EXPECT_EQ("10,10 200x30", Geometry(pkCombo));

    // Without a list every operation that needs one says so.
    std::unique_ptr<CGUIListBox> pkList(pkCombo->GetListBox());
    // RemoveObject detaches the list without deleting it, so the unique_ptr above owns it from
    // here on.
    pkCombo->RemoveObject(pkList.get());
    EXPECT_EQ(nullptr, pkCombo->GetListBox());
    streamtest::CLogCapture kLog;
    // The calls run in the order of the expected messages below. IsOpen logs one as well, while
    // Close, the last call before the count, adds none.
    pkCombo->Open();
    pkCombo->SetSelection(1);
    pkCombo->UpdateHeaderString();
    EXPECT_FALSE(pkCombo->FocusSelectedItem());
    EXPECT_FALSE(pkCombo->AddItem(Zt_String("x"), true));
    EXPECT_FALSE(pkCombo->RemoveItem(Zt_String("x"), true));
    EXPECT_FALSE(pkCombo->IsOpen());
    pkCombo->Close();
    const std::vector<std::string> kExpected = {
        "ERROR: CGUIComboBox::Open: The header or the list is not constructed.\n",
        "ERROR: CGUIComboBox::SetSelection: The header or the list is not constructed.\n",
        "ERROR: CGUIComboBox::UpdateHeaderString: The header or the list is not constructed.\n",
        "ERROR: CGUIComboBox::FocusSelectedItem: The header or the list is not constructed.\n",
        "ERROR: CGUIComboBox::AddItem: The header or the list is not constructed.\n",
        "ERROR: CGUIComboBox::RemoveItem: The header or the list is not constructed.\n",
        "ERROR: CGUIComboBox::IsOpen: The list is not constructed.\n",
    };
    ASSERT_EQ(kExpected.size(), kLog.m_kLines.size());
    for (size_t i = 0; i < kExpected.size(); ++i)
    {
        // The first seven characters, the level prefix, are cut off, so only the message itself
        // has to appear in the captured line.
        EXPECT_NE(std::string::npos, kLog.m_kLines[i].find(kExpected[i].substr(7))) << kLog.m_kLines[i];
    }
    EXPECT_EQ(0u, pkCombo->GetItemCount());
    EXPECT_EQ(-1, pkCombo->FindItem(Zt_String("x")));
    EXPECT_EQ("", Text(pkCombo->GetSelectedItemStr()));
}

TEST_F(ComboBoxTest, TooLittleRoomForTheFrameShowsAnEmptyList)
{
    CGUICompositeObject* pkLow =
        new CGUICompositeObject(m_pkRoot, 0.0f, 300.0f, 300.0f, 40.0f, ObjectHandle_t(0));
    CGUIComboBox* pkCombo = Make(5.0f, m_kFive, pkLow);
    pkCombo->SetFrameBorderWidth(20.0f);
    // Up to its bottom edge the box has 5 + 30 = 35 px, below it 5, so it opens upward. The frame
    // alone needs 2 * 20 = 40, more than the room, and the list's height stops at 0 instead of
    // going to -5.
    pkCombo->Open();
    EXPECT_EQ(0.0f, pkCombo->GetListBox()->GetHeight());
    EXPECT_EQ("0,35 200x30", Geometry(pkCombo->GetHeader()));
    // Header 30 plus both frame edges of 20: the frame counts in full although only 35 px were
    // free.
    EXPECT_EQ(70.0f, pkCombo->GetHeight());
    // An empty list gives no height back: the place stays where opening put it.
    pkCombo->Close();
    EXPECT_EQ("10,-30 200x30", Geometry(pkCombo));
}

TEST_F(ComboBoxTest, GeometryFollowsWidthHeightAndFrame)
{
    CGUIComboBox* pkCombo = Make(10.0f, {"a", "b"});
    pkCombo->SetWidth(300.0f);
    EXPECT_EQ(300.0f, pkCombo->GetHeader()->GetWidth());
    EXPECT_EQ(298.0f, pkCombo->GetListBox()->GetWidth());
    // A change of width runs through to header, list and items; 298 is 300 less the 1 px frame on
    // both sides. The frame of 3 set next takes 6 px from list and items, which leaves 294.
    EXPECT_EQ(298.0f, pkCombo->GetItem(1)->GetWidth());
    pkCombo->SetFrameBorderWidth(3.0f);
    EXPECT_EQ(3.0f, pkCombo->GetListBox()->GetRelXPos());
    EXPECT_EQ(294.0f, pkCombo->GetListBox()->GetWidth());
    EXPECT_EQ(294.0f, pkCombo->GetItem(0)->GetWidth());
    // While closed the box is just as high as its header, so the height set here goes to the
    // header too.
    pkCombo->SetHeight(40.0f);
    EXPECT_EQ(40.0f, pkCombo->GetHeader()->GetHeight());
    EXPECT_EQ(40.0f, pkCombo->GetHeight());
    pkCombo->Open();
    // Header 40, two items, frame 3 on both sides.
    EXPECT_EQ(86.0f, pkCombo->GetHeight());
    pkCombo->SetWidth(4.0f);
    // The frame takes 2 * 3 = 6 px of the 4, so the list's width is held at 0 and does not turn
    // negative.
    EXPECT_EQ(0.0f, pkCombo->GetListBox()->GetWidth());
}

TEST_F(ComboBoxTest, DrawsTheFrameAroundTheOpenListOnly)
{
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive);
    pkCombo->SetFrameBorderColor(0x80102030u);
    // Empties the journal of earlier drawing, so that the next look shows only what this DoDraw
    // adds. The closed box draws nothing and returns false; the open one returns true.
    m_pkGfx->TakeJournal();
    EXPECT_FALSE(pkCombo->DoDraw());
    EXPECT_TRUE(m_pkGfx->TakeJournal().empty());
    pkCombo->Open();
    Sync();
    m_pkGfx->SetDrawingAlpha(128);
    EXPECT_TRUE(pkCombo->DoDraw());
    // List at (50 + 10 + 1, 40 + 10 + 31), 198 x 60, grown by 1; alpha 0x80 halved.
    const std::vector<std::string> kExpected = {"Color(16, 32, 48, 64)", "FilledRect(60, 80, 260, 142)"};
    EXPECT_EQ(kExpected, m_pkGfx->TakeJournal());
    m_pkGfx->SetDrawingAlpha(255);
}

// --- Selection --------------------------------------------------------------------------------

TEST_F(ComboBoxTest, SelectionNotifiesAndReportsChangedTextsOnly)
{
    // The first and third item share a text. This separates what depends on the index, the
    // observers, from what depends on the text, the data pool report and the command.
    CGUIComboBox* pkCombo = Make(10.0f, {"apple", "banana", "apple"});
    CAnnounced kObserver;
    CAnnounced kPool;
    pkCombo->AddSelectionObserver(&kObserver);
    pkCombo->GetDataPoolConnector()->AddObserver(&kPool);
    NSmartPtr::SharedPtr<buttontest::CCountingCmd> spCommand(new buttontest::CCountingCmd());
    pkCombo->SetCommand(spCommand);

    pkCombo->SetSelection(1);
    // Command runs are counted after RunCommands. Observers get the index as an integer, the data
    // pool gets the item's text.
    RunCommands();
    EXPECT_EQ(1, pkCombo->GetSelection());
    EXPECT_EQ("banana", Text(pkCombo->GetHeaderText()));
    EXPECT_EQ("banana", Text(pkCombo->GetPreviousSelection()));
    EXPECT_EQ(1, spCommand->m_iRuns);
    EXPECT_EQ((std::vector<std::string>{"1"}), kObserver.m_kSeen);
    EXPECT_EQ(CGUIValue::TYPE_INT, kObserver.m_kTypes.back());
    EXPECT_EQ(pkCombo, kObserver.m_pkLast);
    EXPECT_EQ((std::vector<std::string>{"banana"}), kPool.m_kSeen);
    EXPECT_EQ(CGUIValue::TYPE_STRING, kPool.m_kTypes.back());
    EXPECT_EQ(pkCombo, kPool.m_pkLast);

    // The same index again: nothing; -1: nothing.
    pkCombo->SetSelection(1);
    pkCombo->SetSelection(-1);
    EXPECT_EQ(1u, kObserver.m_kSeen.size());

    // Another index with a new text runs everything again.
    pkCombo->SetSelection(0);
    RunCommands();
    EXPECT_EQ(2, spCommand->m_iRuns);
    EXPECT_EQ((std::vector<std::string>{"banana", "apple"}), kPool.m_kSeen);

    // Another index with the same text: observers only.
    pkCombo->SetSelection(2);
    RunCommands();
    EXPECT_EQ(2, pkCombo->GetSelection());
    EXPECT_EQ(2, spCommand->m_iRuns);
    EXPECT_EQ((std::vector<std::string>{"1", "0", "2"}), kObserver.m_kSeen);
    EXPECT_EQ(2u, kPool.m_kSeen.size());

    // An index the list lacks is stored and passed on; the text stays, so no command.
    pkCombo->SetSelection(7);
    RunCommands();
    // Box and list differ from here on: the box keeps 7, while the list stays at its last valid
    // item, 2. The box's index alone therefore does not prove that an item exists.
    EXPECT_EQ(7, pkCombo->GetSelection());
    EXPECT_EQ(2, pkCombo->GetListBox()->GetSelection());
    EXPECT_EQ(2, spCommand->m_iRuns);
    EXPECT_EQ("7", kObserver.m_kSeen.back());

    pkCombo->RemoveSelectionObserver(&kObserver);
    pkCombo->SetSelection(1);
    // The four entries are 1, 0, 2 and 7; the change to 1 after the observer's removal is not
    // recorded.
    EXPECT_EQ(4u, kObserver.m_kSeen.size());
}

TEST_F(ComboBoxTest, HeaderTextPicksTheMatchingItem)
{
    struct Case_t
    {
        const char* pcText;
        int iSelection;
    };
    // Whole text first, then a part of one, else the first item.
    const Case_t akCases[] = {{"cherry", 2}, {"lde", 4}, {"zzz", 0}, {"", 0}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcText);
        CGUIComboBox* pkCombo = Make(10.0f, m_kFive);
        pkCombo->SetHeaderText(Zt_String(rkCase.pcText));
        pkCombo->UpdateHeaderString();
        EXPECT_EQ(rkCase.iSelection, pkCombo->GetSelection());
        // The header text is completed to that of the item found: "lde" becomes elder, while an
        // empty or unknown text becomes apple.
        EXPECT_EQ(m_kFive[rkCase.iSelection], Text(pkCombo->GetHeaderText()));
        delete pkCombo;
    }
}

// --- Typing -----------------------------------------------------------------------------------

TEST_F(ComboBoxTest, TypingSearchesAndOpensUnlessAnItemMatchesWhole)
{
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive);
    // The header text is set by hand because DoChar searches for the whole text in the header and
    // not for the character passed in: "a" alone would find apple. The return value false leaves
    // the character to be handled further.
    pkCombo->SetHeaderText(Zt_String("banana"));
    EXPECT_FALSE(pkCombo->DoChar('a', GUIKEY_NONE, 0));
    EXPECT_EQ(1, pkCombo->GetListBox()->GetSelection());
    EXPECT_FALSE(pkCombo->IsOpen());
    // The combo box's own selection waits for Close.
    EXPECT_EQ(-1, pkCombo->GetSelection());

    // This matches only a part of cherry, so the list selects that item and opens. Close then
    // makes it the box's own selection and completes the header text.
    pkCombo->SetHeaderText(Zt_String("herr"));
    EXPECT_FALSE(pkCombo->DoChar('r', GUIKEY_NONE, 0));
    EXPECT_EQ(2, pkCombo->GetListBox()->GetSelection());
    EXPECT_TRUE(pkCombo->IsOpen());
    pkCombo->Close();
    EXPECT_EQ(2, pkCombo->GetSelection());
    EXPECT_EQ("cherry", Text(pkCombo->GetHeaderText()));

    // Typed into the header's field through the event handler.
    pkCombo->GetHeader()->GetInputField()->StartEditing();
    // The characters typed replace the old text cherry. Together they occur in cherry at 2 and in
    // elder at 4, and the first of these is taken.
    for (unsigned int uiChar : {'e', 'r'})
    {
        CGUIKeyboardEvent kChar(CGUIEvent::CHAR, 0, uiChar, GUIKEY_NONE);
        Events().HandleEvent(&kChar);
    }
    EXPECT_EQ("er", Text(pkCombo->GetHeaderText()));
    EXPECT_TRUE(pkCombo->IsOpen());
    EXPECT_EQ(2, pkCombo->GetListBox()->GetSelection());
    // Opened while editing: the focus stays in the field.
    EXPECT_EQ(pkCombo->GetHeader()->GetInputField()->GetEdit(), Events().GetFocussedObject());
    pkCombo->Close();

    // Adding items on input end does not search.
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_ADD_ITEM);
    // In this mode the text leaves the list at 2, although date at 3 would contain it.
    pkCombo->SetHeaderText(Zt_String("dat"));
    EXPECT_FALSE(pkCombo->DoChar('t', GUIKEY_NONE, 0));
    EXPECT_EQ(2, pkCombo->GetListBox()->GetSelection());
    EXPECT_FALSE(pkCombo->IsOpen());
}

TEST_F(ComboBoxTest, EndingInputAddsANewTextAsLastItem)
{
    CGUIComboBox* pkCombo = Make(10.0f, {"apple", "banana"});
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_ADD_ITEM);
    struct Case_t
    {
        const char* pcText;
        unsigned int uiCount;
    };
    // All cases run on one box, so the counts build up: fig and kiwi are new and get added, while
    // an empty text and one already in the list change nothing.
    const Case_t akCases[] = {{"fig", 3}, {"", 3}, {"banana", 3}, {"kiwi", 4}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcText);
        pkCombo->SetHeaderText(Zt_String(rkCase.pcText));
        Notify(pkCombo); // started
        Notify(pkCombo); // finished
        EXPECT_EQ(rkCase.uiCount, pkCombo->GetItemCount());
    }
    const CGUIListItem* pkFig = pkCombo->GetItem(2);
    ASSERT_NE(nullptr, pkFig);
    EXPECT_EQ("fig", Text(*pkFig->GetText()->GetText()));
    // The new item is third, below two items of 20 px each, and is 20 px high like them rather
    // than 30 like the header.
    EXPECT_EQ(40.0f, pkFig->GetRelYPos());
    EXPECT_EQ(20.0f, pkFig->GetHeight());
    EXPECT_EQ(3, pkCombo->GetSelection());
    EXPECT_EQ("kiwi", Text(pkCombo->GetSelectedItemStr()));
    EXPECT_EQ("kiwi", Text(pkCombo->GetPreviousSelection()));

    // Only the header's own input field counts.
    CGUIInputField kOther(nullptr, 0.0f, 0.0f, 50.0f, 20.0f, Zt_String(), CGUIEdit::AcceptedChars_t(0),
                          ObjectHandle_t(0));
    pkCombo->SetHeaderText(Zt_String("plum"));
    // Two notifications would make a whole input, but these come from a foreign field, so plum is
    // not added.
    pkCombo->OnNotification(CGUIValue(0), &kOther, 0, 0);
    pkCombo->OnNotification(CGUIValue(0), &kOther, 0, 0);
    EXPECT_EQ(4u, pkCombo->GetItemCount());

    // While open the combo box grows with the new item.
    pkCombo->Open();
    const float fOpen = pkCombo->GetHeight();
    // This time the pair comes from the header's own field, and plum, still standing in the
    // header, becomes the fifth item.
    Notify(pkCombo);
    Notify(pkCombo);
    EXPECT_EQ(5u, pkCombo->GetItemCount());
    // The 2 is the 1 px frame above and below the list. With four items the list already showed
    // its full three rows, so the height may stay the same, which the check below allows for.
    EXPECT_EQ(pkCombo->GetHeader()->GetHeight() + pkCombo->GetListBox()->GetHeight() + 2.0f,
              pkCombo->GetHeight());
    EXPECT_LE(fOpen, pkCombo->GetHeight());
}

TEST_F(ComboBoxTest, RealEditingReachesTheComboBox)
{
    CGUIComboBox* pkCombo = Make(10.0f, {"apple"});
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_ADD_ITEM);
    CGUIInputField* pkField = pkCombo->GetHeader()->GetInputField();
    // Nothing is notified by hand here: starting to edit and losing the focus have to produce the
    // start and the end that the box listens for.
    pkField->StartEditing();
    pkField->SetText(Zt_String("pear"));
    // The focus leaving the field ends the input.
    ASSERT_TRUE(pkCombo->GetHeader()->GetButton()->RequestFocus());
    EXPECT_EQ(2u, pkCombo->GetItemCount());
    EXPECT_EQ(1, pkCombo->GetSelection());
}

// --- Keys, presses and focus --------------------------------------------------------------------

TEST_F(ComboBoxTest, EscapeClosesAndCursorKeysFocusTheSelectedItem)
{
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive);
    EXPECT_FALSE(pkCombo->DoKeyDown(GUIKEY_ESCAPE, 0));
    EXPECT_FALSE(pkCombo->DoKeyDown(GUIKEY_DOWN, 0));
    pkCombo->SetSelection(3);
    pkCombo->Open();
    // Opening focusses the selected item.
    EXPECT_EQ(pkCombo->GetItem(3), Events().GetFocussedObject());
    // The focus goes to the button first, so that the cursor key has to bring it back to the
    // selected item. The key still returns false; of the three keys tried on the open box, Escape
    // alone is consumed.
    ASSERT_TRUE(pkCombo->GetHeader()->GetButton()->RequestFocus());
    EXPECT_FALSE(pkCombo->DoKeyDown(GUIKEY_UP, 0));
    EXPECT_EQ(pkCombo->GetItem(3), Events().GetFocussedObject());
    EXPECT_FALSE(pkCombo->DoKeyDown(GUIKEY_LEFT, 0));
    EXPECT_TRUE(pkCombo->IsOpen());
    EXPECT_TRUE(pkCombo->DoKeyDown(GUIKEY_ESCAPE, 0));
    EXPECT_FALSE(pkCombo->IsOpen());
    // Closing hands the focus to the open button.
    EXPECT_EQ(pkCombo->GetHeader()->GetButton(), Events().GetFocussedObject());
}

TEST_F(ComboBoxTest, PressesOutsideAndFocusLeavingClose)
{
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive);
    CGUIObject* pkElsewhere = new CGUIObject(m_pkRoot, 600.0f, 500.0f, 50.0f, 50.0f, ObjectHandle_t(0));
    pkCombo->Open();
    Sync();
    // The open box covers (60, 50) to (260, 142) on screen, so (100, 100) lies inside. DoUserEvent
    // returns false for this event and the next two: the box watches them without consuming them,
    // even when the press makes it close.
    CGUIMouseEvent kInside(CGUIEvent::LBUTTONDOWN, 0, 100, 100, true, false);
    EXPECT_FALSE(pkCombo->DoUserEvent(&kInside));
    EXPECT_TRUE(pkCombo->IsOpen());
    CGUIMouseEvent kMove(CGUIEvent::MOUSEMOVE, 0, 700, 550, false, false);
    EXPECT_FALSE(pkCombo->DoUserEvent(&kMove));
    EXPECT_TRUE(pkCombo->IsOpen());
    CGUIMouseEvent kOutside(CGUIEvent::LBUTTONDOWN, 0, 700, 550, true, false);
    EXPECT_FALSE(pkCombo->DoUserEvent(&kOutside));
    EXPECT_FALSE(pkCombo->IsOpen());

    // Focus moving inside keeps it open, moving away closes it.
    pkCombo->Open();
    ASSERT_TRUE(pkCombo->GetHeader()->GetButton()->RequestFocus());
    // Called directly while the button has the focus. The box stays open because the focused
    // object is still one of its own.
    pkCombo->LoseFocus();
    EXPECT_TRUE(pkCombo->IsOpen());
    pkElsewhere->SetFocussable(true);
    ASSERT_TRUE(pkElsewhere->RequestFocus());
    EXPECT_FALSE(pkCombo->IsOpen());
    // Closing does not pull the focus back to the open button.
    EXPECT_EQ(pkElsewhere, Events().GetFocussedObject());

    // The same through the event handler: a press elsewhere while an item has the focus.
    pkCombo->SetSelection(1);
    pkCombo->Open();
    // The selected item has the focus at this point. The click at (620, 520) lies in pkElsewhere,
    // so it is a press outside the box and takes the focus away as well.
    ASSERT_EQ(pkCombo->GetItem(1), Events().GetFocussedObject());
    Click(620, 520);
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(pkElsewhere, Events().GetFocussedObject());
}

TEST_F(ComboBoxTest, ClicksToggleTheListAndPickItems)
{
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive);
    CAnnounced kObserver;
    pkCombo->AddSelectionObserver(&kObserver);
    ClickOn(pkCombo->GetHeader()->GetButton());
    ASSERT_TRUE(pkCombo->IsOpen());
    ClickOn(pkCombo->GetItem(2));
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(2, pkCombo->GetSelection());
    EXPECT_EQ("cherry", Text(pkCombo->GetHeaderText()));
    EXPECT_EQ("2", kObserver.m_kSeen.back());

    // A click on a header that takes no focus toggles only while searching.
    ASSERT_FALSE(pkCombo->GetHeader()->IsFocussable());
    ClickOn(pkCombo->GetHeader()->GetInputField());
    EXPECT_TRUE(pkCombo->IsOpen());
    ClickOn(pkCombo->GetHeader()->GetButton());
    EXPECT_FALSE(pkCombo->IsOpen());
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_ADD_ITEM);
    ClickOn(pkCombo->GetHeader()->GetInputField());
    EXPECT_FALSE(pkCombo->IsOpen());
}

// --- Force visible ----------------------------------------------------------------------------

TEST_F(ComboBoxTest, ForceVisibleMovesUpTheTreeAndBack)
{
    CGUICompositeObject* pkSmall =
        new CGUICompositeObject(m_pkParent, 20.0f, 30.0f, 220.0f, 50.0f, ObjectHandle_t(0));
    // Open with five items the box needs 30 + 100 + 2 = 132 px, far more than the 50 of pkSmall.
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive, pkSmall);
    pkCombo->SetForceVisible(true);
    EXPECT_TRUE(pkCombo->GetForceVisible());
    struct Case_t
    {
        const char* pcWhat;
        CGUICompositeObject* pkModal;
        const char* pcOpen;
    };
    CGUICompositeObject* pkDialog =
        new CGUICompositeObject(m_pkRoot, 40.0f, 20.0f, 500.0f, 400.0f, ObjectHandle_t(0));
    // Screen position (50 + 20 + 10, 40 + 30 + 10).
    const Case_t akCases[] = {
        {"root", nullptr, "80,80 200x132"},
        {"modal dialog", pkDialog, "40,60 200x132"},
    };
    // The box moves straight to the root or the modal dialog and not to m_pkParent, although that
    // has 130 px free below it. Its position is converted so that it stays put on screen: (80, 80)
    // in the root and (80 - 40, 80 - 20) = (40, 60) in the dialog.
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CGUICompositeObject* pkTarget = rkCase.pkModal != nullptr ? rkCase.pkModal : m_pkRoot;
        if (rkCase.pkModal != nullptr)
        {
            Events().SetModalDialog(rkCase.pkModal);
        }
        Sync();
        pkCombo->Open();
        EXPECT_EQ(pkTarget, pkCombo->GetParent());
        EXPECT_EQ(rkCase.pcOpen, Geometry(pkCombo));
        // All five items: force visible is not held to three.
        EXPECT_EQ("1,31 198x100", Geometry(pkCombo->GetListBox()));
        // Close has to return the box to its old parent and its old place there, or the next round
        // would start from another tree and other coordinates.
        pkCombo->Close();
        EXPECT_EQ(pkSmall, pkCombo->GetParent());
        EXPECT_EQ("10,10 200x30", Geometry(pkCombo));
        if (rkCase.pkModal != nullptr)
        {
            Events().ReleaseModalDialog(rkCase.pkModal);
        }
    }
    // With room enough below it stays where it is.
    pkSmall->SetHeight(150.0f);
    // pkSmall now has 150 - 40 = 110 px below the header, and list and frame need 102, so the box
    // has no reason to move.
    pkCombo->Open();
    EXPECT_EQ(pkSmall, pkCombo->GetParent());
    EXPECT_EQ("10,10 200x132", Geometry(pkCombo));
    pkCombo->Close();
}

TEST_F(ComboBoxTest, ForceVisibleClimbsAboveASmallDialogAndStopsAtTheTop)
{
    // A modal dialog too small for the list: the combo box goes on to the root.
    CGUICompositeObject* pkDialog =
        new CGUICompositeObject(m_pkRoot, 100.0f, 100.0f, 300.0f, 45.0f, ObjectHandle_t(0));
    CGUICompositeObject* pkSmall =
        new CGUICompositeObject(pkDialog, 5.0f, 5.0f, 250.0f, 35.0f, ObjectHandle_t(0));
    CGUIComboBox* pkCombo = Make(2.0f, m_kFive, pkSmall);
    // The dialog is 45 px high, the open box 132. On screen the box lies at 100 + 5 + 10 = 115 and
    // 100 + 5 + 2 = 107, and these are also its coordinates in the root, which begins at (0, 0).
    pkCombo->SetForceVisible(true);
    Events().SetModalDialog(pkDialog);
    Sync();
    pkCombo->Open();
    EXPECT_EQ(m_pkRoot, pkCombo->GetParent());
    EXPECT_EQ(115.0f, pkCombo->GetRelXPos());
    EXPECT_EQ(107.0f, pkCombo->GetRelYPos());
    EXPECT_EQ(0.0f, pkCombo->GetHeader()->GetRelYPos());
    pkCombo->Close();
    EXPECT_EQ(pkSmall, pkCombo->GetParent());
    EXPECT_EQ("10,2 200x30", Geometry(pkCombo));
    Events().ReleaseModalDialog(pkDialog);

    // A tree without root: the climb ends at its top, which opens to the larger side.
    std::unique_ptr<CGUICompositeObject> pkTop(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 300.0f, 50.0f, ObjectHandle_t(0)));
    CGUICompositeObject* pkInner =
        new CGUICompositeObject(pkTop.get(), 0.0f, 0.0f, 300.0f, 50.0f, ObjectHandle_t(0));
    CGUIComboBox* pkLone = Make(10.0f, m_kFive, pkInner);
    pkLone->SetForceVisible(true);
    Events().SetModalDialog(pkTop.get());
    pkLone->Open();
    EXPECT_EQ(pkTop.get(), pkLone->GetParent());
    EXPECT_TRUE(pkLone->IsOpen());
    // Above 40, below 10: upward, 40 for list and frame.
    EXPECT_EQ("1,1 198x38", Geometry(pkLone->GetListBox()));
    // The box rises by 40, from 10 to -30, so the header still stands at 10 in the parent. Its
    // height is 30 + 38 + 2 = 70: the list is cut to less than two rows because there is no higher
    // parent to move to.
    EXPECT_EQ("10,-30 200x70", Geometry(pkLone));
    pkLone->Close();
    EXPECT_EQ(pkInner, pkLone->GetParent());
    Events().ReleaseModalDialog(pkTop.get());
}

TEST_F(ComboBoxTest, SavedParentGoneLeavesTheComboBoxWhereItIs)
{
    CGUICompositeObject* pkSmall =
        new CGUICompositeObject(m_pkParent, 20.0f, 30.0f, 220.0f, 50.0f, ObjectHandle_t(0));
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive, pkSmall);
    pkCombo->SetForceVisible(true);
    pkCombo->Open();
    // The next step depends on this: the box now hangs under the root, so deleting pkSmall does
    // not take it along.
    ASSERT_EQ(m_pkRoot, pkCombo->GetParent());
    delete pkSmall;
    streamtest::CLogCapture kLog;
    pkCombo->Close();
    EXPECT_FALSE(pkCombo->IsOpen());
    EXPECT_EQ(m_pkRoot, pkCombo->GetParent());
    ASSERT_EQ(1u, kLog.m_kLines.size());
    EXPECT_NE(std::string::npos, kLog.m_kLines[0].find("CGUIComboBox::Close:"));
    // The next opening starts afresh from the new parent.
    pkCombo->Open();
    EXPECT_EQ(m_pkRoot, pkCombo->GetParent());
    pkCombo->Close();
}

// --- Header removal and deletion ----------------------------------------------------------------

TEST_F(ComboBoxTest, RemovedHeaderNoLongerReachesTheComboBox)
{
    CGUIObject* pkElsewhere = new CGUIObject(m_pkRoot, 600.0f, 500.0f, 50.0f, 50.0f, ObjectHandle_t(0));
    pkElsewhere->SetFocussable(true);
    // Both orders of deletion are tried, because after the removal header and box are separate
    // objects and either may go first.
    for (bool bHeaderFirst : {false, true})
    {
        SCOPED_TRACE(bHeaderFirst);
        CGUIComboBox* pkCombo = Make(10.0f, {"apple"});
        pkCombo->SetInputActionType(CGUIComboBox::INPUT_ADD_ITEM);
        CGUIComboBoxHeader* pkHeader = pkCombo->GetHeader();
        // Removal also has to end the box's observation of the header's input field; otherwise the
        // input below would still add pear to the list.
        pkCombo->RemoveObject(pkHeader);
        EXPECT_EQ(nullptr, pkCombo->GetHeader());
        EXPECT_EQ(1u, pkCombo->GetNumberOfChildren());
        // A whole input in the removed header adds nothing.
        pkHeader->SetText(Zt_String("pear"));
        pkHeader->GetInputField()->StartEditing();
        ASSERT_TRUE(pkElsewhere->RequestFocus());
        EXPECT_EQ(1u, pkCombo->GetItemCount());
        if (bHeaderFirst)
        {
            delete pkHeader;
            delete pkCombo;
        }
        else
        {
            delete pkCombo;
            // Notifies its subjects' observers: none of them may be the dead combo box.
            pkHeader->GetInputField()->StartEditing();
            ASSERT_TRUE(pkElsewhere->RequestFocus());
            delete pkHeader;
        }
    }
    // A header deleted in place is forgotten as well.
    CGUIComboBox* pkCombo = Make(10.0f, {"apple"});
    // There is no call of RemoveObject here, so the box has to notice the header's destruction and
    // clear its pointer, or GetHeader would return a dead object.
    delete pkCombo->GetHeader();
    EXPECT_EQ(nullptr, pkCombo->GetHeader());
    EXPECT_EQ("", Text(pkCombo->GetHeaderText()));
    delete pkCombo;
}

// --- Items ------------------------------------------------------------------------------------

TEST_F(ComboBoxTest, ItemsAreAddedRemovedAndReset)
{
    CGUIComboBox* pkCombo = Make(10.0f, {});
    // The cast selects the overload that takes an item; a null item is refused with false.
    EXPECT_FALSE(pkCombo->AddItem(static_cast<CGUIListItem*>(nullptr), true));
    ASSERT_TRUE(pkCombo->AddItem(Zt_String("one"), true));
    ASSERT_TRUE(pkCombo->AddItem(Zt_String("two"), true));
    CGUIListItem* pkItem = pkCombo->GetItem(1);
    ASSERT_NE(nullptr, pkItem);
    // As high as the input field, with a copy of its text object.
    EXPECT_EQ(30.0f, pkItem->GetHeight());
    EXPECT_EQ("two", Text(*pkItem->GetText()->GetText()));
    // The item's text object belongs to the item and not to the input field it was copied from.
    EXPECT_EQ(pkItem, pkItem->GetText()->GetOwner());
    EXPECT_EQ(1, pkCombo->FindItem(Zt_String("two")));

    pkCombo->SetSelection(1);
    EXPECT_EQ("two", Text(pkCombo->GetHeaderText()));
    // An unknown text removes nothing. Removing the selected item also clears the selection, the
    // header text and the remembered previous text, so none of them refers to an item that is
    // gone.
    EXPECT_FALSE(pkCombo->RemoveItem(Zt_String("three"), true));
    EXPECT_TRUE(pkCombo->RemoveItem(Zt_String("two"), true));
    EXPECT_EQ(1u, pkCombo->GetItemCount());
    EXPECT_EQ(-1, pkCombo->GetSelection());
    EXPECT_EQ("", Text(pkCombo->GetHeaderText()));
    EXPECT_EQ("", Text(pkCombo->GetPreviousSelection()));

    pkCombo->SetSelection(0);
    // Empties the list and clears selection and header text, and leaves the box as high as its
    // header alone.
    pkCombo->Reset();
    EXPECT_EQ(0u, pkCombo->GetItemCount());
    EXPECT_EQ(-1, pkCombo->GetSelection());
    EXPECT_EQ("", Text(pkCombo->GetHeaderText()));
    EXPECT_EQ(30.0f, pkCombo->GetHeight());
}

// --- Data pool and streams ----------------------------------------------------------------------

TEST_F(ComboBoxTest, DataPoolValuesReplaceItemsOrSetTheHeaderText)
{
    CGUIComboBox* pkCombo = Make(10.0f, m_kFive);
    pkCombo->SetSelection(1);
    CAnnounced kPool;
    pkCombo->GetDataPoolConnector()->AddObserver(&kPool);

    CDataPoolEntry kSingle;
    // A single value is taken as text for the header: items and selection stay as they are,
    // although "typed" matches none of the items, and the text is reported to the data pool.
    kSingle.SetQuantity(1, 1, false);
    kSingle.Get(0, 0) = CGUIValue("typed");
    EXPECT_TRUE(pkCombo->SetValue(kSingle));
    EXPECT_EQ("typed", Text(pkCombo->GetHeaderText()));
    EXPECT_EQ(5u, pkCombo->GetItemCount());
    EXPECT_EQ(1, pkCombo->GetSelection());
    ASSERT_FALSE(kPool.m_kSeen.empty());
    EXPECT_EQ("typed", kPool.m_kSeen.back());

    CDataPoolEntry kThree;
    // Three rows replace the five items in their order. The header then shows the first one, red,
    // but this is no selection, so the index is -1.
    kThree.SetQuantity(3, 1, false);
    kThree.Get(0, 0) = CGUIValue("red");
    kThree.Get(1, 0) = CGUIValue("green");
    kThree.Get(2, 0) = CGUIValue("blue");
    EXPECT_TRUE(pkCombo->SetValue(kThree));
    ASSERT_EQ(3u, pkCombo->GetItemCount());
    EXPECT_EQ(2, pkCombo->FindItem(Zt_String("blue")));
    EXPECT_EQ(-1, pkCombo->GetSelection());
    EXPECT_EQ("red", Text(pkCombo->GetHeaderText()));
}

TEST_F(ComboBoxTest, StreamsRoundTripAndOldVersionsSelectTheFirstItem)
{
    CGUIComboBox* pkCombo = Make(10.0f, {"apple", "banana", "cherry"});
    pkCombo->SetInputActionType(CGUIComboBox::INPUT_ADD_ITEM);
    // Bound to the property and not to a literal, so that comparing GetColorProperty below shows
    // that the binding survives the stream and not just the colour it gives now.
    pkCombo->SetFrameBorderColor(GlobalProperty_t(-9));
    pkCombo->SetFrameBorderWidth(2.0f);
    pkCombo->SetSelection(2);
    pkCombo->SetCommand(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()));
    const std::string kXML = WriteXML(*pkCombo);
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>4</ClassVersion>"));
    EXPECT_NE(std::string::npos, kXML.find("<Selection>2</Selection>"));
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkCombo, bBinary);
        CGUIComboBox* pkRead = dynamic_cast<CGUIComboBox*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        ASSERT_NE(nullptr, pkRead->GetHeader());
        ASSERT_NE(nullptr, pkRead->GetListBox());
        EXPECT_EQ(3u, pkRead->GetItemCount());
        EXPECT_EQ(2, pkRead->GetSelection());
        EXPECT_EQ("cherry", Text(pkRead->GetHeaderText()));
        EXPECT_EQ(CGUIComboBox::INPUT_ADD_ITEM, pkRead->GetInputActionType());
        EXPECT_EQ(pkCombo->GetColorProperty(CGUIComboBox::INDEX_FRAMECOLOR),
                  pkRead->GetColorProperty(CGUIComboBox::INDEX_FRAMECOLOR));
        EXPECT_NE(nullptr, dynamic_cast<CGUIQuitCmd*>(pkRead->GetCommand().Get()));
        EXPECT_EQ(2.0f, pkRead->GetFrameBorderWidth());
        EXPECT_EQ(2.0f, pkRead->GetListBox()->GetRelXPos());
        EXPECT_FALSE(pkRead->IsOpen());
        EXPECT_EQ(30.0f, pkRead->GetHeight());
        // The header read is observed: ending input there adds an item.
        pkRead->SetHeaderText(Zt_String("date"));
        Notify(pkRead);
        Notify(pkRead);
        EXPECT_EQ(4u, pkRead->GetItemCount());
    }

    struct Case_t
    {
        const char* pcVersion;
        bool bLiteral;
    };
    // The old texts are made from the current one: both lose the Selection element, and version 2
    // also gets its frame colour as a literal.
    for (const Case_t& rkCase : {Case_t{"3", false}, Case_t{"2", true}})
    {
        SCOPED_TRACE(rkCase.pcVersion);
        std::string kOld = kXML;
        ReplaceElement(kOld, "Selection", "");
        if (rkCase.bLiteral)
        {
            SetElement(kOld, "FrameBackgroundColor", "0xFF112233");
        }
        SetElement(kOld, "ClassVersion", rkCase.pcVersion);
        CGUIComboBox kRead;
        CAnnounced kObserver;
        kRead.AddSelectionObserver(&kObserver);
        ReadOld(kRead, kOld);
        // The source had item 2 selected, but without a stored index the first item is chosen.
        // This works like a normal selection: the header text is set, and the observer, added
        // before the read, gets 0 exactly once.
        EXPECT_EQ(0, kRead.GetSelection());
        EXPECT_EQ("apple", Text(kRead.GetHeaderText()));
        EXPECT_EQ((std::vector<std::string>{"0"}), kObserver.m_kSeen);
        if (rkCase.bLiteral)
        {
            EXPECT_EQ(0xFF112233u, kRead.GetFrameBorderColor());
        }
    }
}
