/*
 * Checks radio buttons that exclude each other through the group they belong to. The fixture
 * builds a group that owns three buttons, the middle one selected, and a log shared by the
 * observers, so that the order of their calls can be compared. A click takes two steps: the
 * button's handler queues its command and passes the event on, then the group's handler selects
 * the button that the event object holds as pressed. Select and SetValue go through the group as
 * well, whereas SetSelected and the generic AddObject can leave two buttons selected.
 */
#include "ButtonTestSupport.h"

#include "controls/buttons/CGUIRadioButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "core/CGUIObserver.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"

#include <memory>

using namespace buttontest;

namespace
{
using R = RecordingGfxWrap;

// Gives a button a command, which otherwise only a stream sets.
class CCommandedRadio : public CGUIBaseRadioButton
{
public:
    using CGUIBaseRadioButton::CGUIBaseRadioButton;
    void Give(NSmartPtr::SharedPtr<CGUICommand> spCommand) { m_spCommand = spCommand; }
};

class RadioTest : public ButtonTest
{
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_pkGroup.reset(new CGUIRadioButtonGroup(nullptr, 0.0f, 0.0f, 300.0f, 100.0f, ObjectHandle_t(1)));
        for (int i = 0; i < 3; ++i)
        {
            // The constructor adds the button to the group, which deletes it later, so these
            // pointers own nothing. Button i has ID 2 + i and starts at x = 10 + 100 * i, which is
            // 110 for the selected middle one.
            m_apkButtons[i] = new CCommandedRadio(m_pkGroup.get(), 10.0f + 100.0f * i, 10.0f, 80.0f, 20.0f,
                                                  i == 1, ObjectHandle_t(2 + i));
        }
    }
    void TearDown() override
    {
        // The group goes first, while the base fixture is still set up. Left to the member
        // destructors it would die last, after the observers registered with it and its buttons.
        m_pkGroup.reset();
        ButtonTest::TearDown();
    }
    std::vector<bool> Selection() const
    {
        std::vector<bool> kResult;
        for (CGUIBaseRadioButton* pkButton : m_apkButtons)
        {
            kResult.push_back(pkButton->IsSelected());
        }
        return kResult;
    }
    // Observers on every button's selection, the group and its connector.
    void ObserveAll()
    {
        for (int i = 0; i < 3; ++i)
        {
            m_apkButtons[i]->AddSelectionObserver(&m_akButtonObservers[i]);
        }
        m_pkGroup->AddSelectionObserver(&m_kGroupObserver);
        m_pkGroup->GetDataPoolConnector()->AddObserver(&m_kConnector);
    }

    std::unique_ptr<CGUIRadioButtonGroup> m_pkGroup;
    CCommandedRadio* m_apkButtons[3] = {};
    std::vector<std::string> m_kLog;
    CLogObserver m_akButtonObservers[3] = {{m_kLog, "b0"}, {m_kLog, "b1"}, {m_kLog, "b2"}};
    CLogObserver m_kGroupObserver{m_kLog, "group"};
    CLogObserver m_kConnector{m_kLog, "connector"};
};
} // namespace

TEST_F(RadioTest, ConstructingIntoTheGroupKeepsOneSelected)
{
    EXPECT_EQ(3u, m_pkGroup->GetNumberOfChildren());
    EXPECT_EQ(m_pkGroup.get(), m_apkButtons[0]->GetParent());
    EXPECT_EQ(m_pkGroup.get(), m_apkButtons[2]->GetGroup());
    EXPECT_EQ(m_apkButtons[1], m_pkGroup->GetSelectedRadioButton());
    // A new selected button takes the selection from the previous one.
    CGUIBaseRadioButton* pkNew =
        new CGUIBaseRadioButton(m_pkGroup.get(), 0.0f, 50.0f, 20.0f, 20.0f, true, ObjectHandle_t(9));
    EXPECT_FALSE(m_apkButtons[1]->IsSelected());
    EXPECT_EQ(pkNew, m_pkGroup->GetSelectedRadioButton());
    // The cast picks the overload for radio buttons, which refuses null by returning false; the
    // overload for plain objects throws instead.
    EXPECT_FALSE(m_pkGroup->AddObject(static_cast<CGUIBaseRadioButton*>(nullptr)));
}

TEST_F(RadioTest, ClickOnAnotherButtonSelectsItAndTellsEverybodyInOrder)
{
    ObserveAll();
    NSmartPtr::SharedPtr<CGUICommand> spCommand(new CCountingCmd());
    m_apkButtons[2]->Give(spCommand);
    // The group's DoClick gets only coordinates, so it finds the clicked button through this
    // pressed object.
    Events().SetPressedObject(m_apkButtons[2], true);
    // The button's own click runs its command and passes on; the group selects.
    EXPECT_FALSE(m_apkButtons[2]->DoClick(5.0f, 5.0f));
    EXPECT_EQ((std::vector<bool>{false, true, false}), Selection());
    EXPECT_TRUE(m_kLog.empty());
    EXPECT_TRUE(m_pkGroup->DoClick(5.0f, 5.0f));
    EXPECT_EQ((std::vector<bool>{false, false, true}), Selection());
    // The old button first reports that it is off (b1:0), then the new one that it is on (b2:1),
    // then the group, and last the connector with the index of the new button, 2.
    EXPECT_EQ((std::vector<std::string>{"b1:0", "b2:1", "group", "connector:2"}), m_kLog);
    RunCommands();
    EXPECT_EQ(1, static_cast<CCountingCmd*>(spCommand.Get())->m_iRuns);

    // The selected one again: nothing changes, nobody hears of it.
    m_kLog.clear();
    EXPECT_TRUE(m_pkGroup->DoClick(5.0f, 5.0f));
    EXPECT_TRUE(m_kLog.empty());
    EXPECT_EQ((std::vector<bool>{false, false, true}), Selection());
}

TEST_F(RadioTest, ClicksWithoutAButtonOfTheGroupAreConsumedUnchanged)
{
    ObserveAll();
    CGUIBaseRadioButton kForeign(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, false, ObjectHandle_t(20));
    // No object, the group itself and a radio button outside it. The casts give the braced list a
    // single element type, without which the loop would not compile.
    for (CGUIObject* pkPressed :
         {static_cast<CGUIObject*>(nullptr), static_cast<CGUIObject*>(m_pkGroup.get()),
          static_cast<CGUIObject*>(&kForeign)})
    {
        Events().SetPressedObject(pkPressed, true);
        EXPECT_TRUE(m_pkGroup->DoClick(1.0f, 1.0f));
        EXPECT_EQ((std::vector<bool>{false, true, false}), Selection());
        EXPECT_TRUE(m_kLog.empty());
    }
    Events().SetPressedObject(nullptr, true);
    // A button in no group never toggles itself.
    EXPECT_FALSE(kForeign.DoClick(1.0f, 1.0f));
    EXPECT_FALSE(kForeign.IsSelected());
    kForeign.Select();
    EXPECT_FALSE(kForeign.IsSelected());
}

TEST_F(RadioTest, SelectAndSetValueGoThroughTheGroup)
{
    ObserveAll();
    m_apkButtons[0]->Select();
    EXPECT_EQ((std::vector<bool>{true, false, false}), Selection());
    EXPECT_EQ((std::vector<std::string>{"b1:0", "b0:1", "group", "connector:0"}), m_kLog);

    m_kLog.clear();
    EXPECT_TRUE(m_pkGroup->SetValue(CGUIValue(2)));
    EXPECT_EQ((std::vector<bool>{false, false, true}), Selection());
    // The connector hears the index twice: once from the selection change, as with Select above,
    // and once from SetValue itself. The second message is the only one left when the index is
    // refused below.
    EXPECT_EQ((std::vector<std::string>{"b0:0", "b2:1", "group", "connector:2", "connector:2"}), m_kLog);

    // Past the last child, or negative: nothing selected, the connector still told.
    for (int iIndex : {3, -1})
    {
        m_kLog.clear();
        // With three children the valid indices are 0 to 2, so 3 is the first past the end. The
        // selection stays on button 2 although the connector hears the refused index.
        EXPECT_FALSE(m_pkGroup->SetValue(CGUIValue(iIndex)));
        EXPECT_EQ((std::vector<bool>{false, false, true}), Selection());
        EXPECT_EQ((std::vector<std::string>{"connector:" + std::to_string(iIndex)}), m_kLog);
    }
    // A button that left the group is not selected through it.
    m_pkGroup->RemoveObject(m_apkButtons[0]);
    // Removing hands the button back to the caller, who must now delete it.
    std::unique_ptr<CGUIBaseRadioButton> pkRemoved(m_apkButtons[0]);
    m_kLog.clear();
    m_pkGroup->SetSelectedRadioButton(*pkRemoved);
    EXPECT_FALSE(pkRemoved->IsSelected());
    EXPECT_TRUE(m_kLog.empty());
    pkRemoved->RemoveSelectionObserver(&m_akButtonObservers[0]);
}

TEST_F(RadioTest, OnlyRadioButtonsAreAcceptedAndCodeCallersKeepTheirObject)
{
    CGUIObject kPlain(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(30));
    // The refused object stays with the caller: kPlain lives on the stack, so the group must
    // neither delete it nor become its parent.
    EXPECT_THROW(m_pkGroup->AddObject(&kPlain), CGUIIllegalChildException);
    EXPECT_THROW(m_pkGroup->AddObject(static_cast<CGUIObject*>(nullptr)), CGUIIllegalChildException);
    EXPECT_EQ(3u, m_pkGroup->GetNumberOfChildren());
    EXPECT_EQ(nullptr, kPlain.GetParent());
    // The generic form bypasses exclusivity.
    CGUIBaseRadioButton* pkSelected =
        new CGUIBaseRadioButton(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, true, ObjectHandle_t(31));
    // The cast picks the plain-object overload, which makes the button a member without clearing
    // button 1. Both are then selected, and GetSelectedRadioButton still returns the earlier
    // child.
    EXPECT_TRUE(m_pkGroup->AddObject(static_cast<CGUIObject*>(pkSelected)));
    EXPECT_TRUE(m_apkButtons[1]->IsSelected());
    EXPECT_EQ(m_pkGroup.get(), pkSelected->GetGroup());
    EXPECT_EQ(m_apkButtons[1], m_pkGroup->GetSelectedRadioButton());
}

TEST_F(RadioTest, CopiesJoinNoGroupAndTakeOnlyTheSelection)
{
    m_apkButtons[1]->SetLabel(Zt_String("One"));
    m_apkButtons[1]->SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_WHOLE);
    CGUIBaseRadioButton kCopy(*m_apkButtons[1]);
    EXPECT_EQ(nullptr, kCopy.GetGroup());
    EXPECT_TRUE(kCopy.IsSelected());
    EXPECT_EQ(nullptr, kCopy.GetLabel());
    EXPECT_EQ(CGUIBaseCheckBox::LAYOUT_SQUARE_LEFT, kCopy.GetCheckBoxLayout());

    CGUIRadioButtonGroup kGroupCopy(*m_pkGroup);
    EXPECT_EQ(0u, kGroupCopy.GetNumberOfChildren());
    CGUIRadioButtonGroup kAssigned;
    kAssigned = *m_pkGroup;
    EXPECT_EQ(0u, kAssigned.GetNumberOfChildren());
    EXPECT_EQ(300.0f, kAssigned.GetWidth());
}

TEST_F(RadioTest, DrawsConcentricCirclesAndTheImagesByState)
{
    m_pkGfx->TakeJournal();
    // Three nested circles with insets of 0, 2 and 5: 110 to 130, 112 to 128 and 115 to 125
    // across. The innermost marks the selection and is missing for button 0 below, whose outer
    // circle also has another colour while pressed.
    EXPECT_TRUE(m_apkButtons[1]->DoDraw());
    // Box 20 x 20 at (110, 10).
    EXPECT_EQ(
        (std::vector<std::string>{"Color(0, 0, 170, 255)", R::Call("FilledEllipse", {110, 10, 130, 30}),
                                  "Color(23, 23, 23, 255)", R::Call("FilledEllipse", {112, 12, 128, 28}),
                                  "Color(204, 0, 0, 255)", R::Call("FilledEllipse", {115, 15, 125, 25})}),
        Drawn());
    Events().SetPressedObject(m_apkButtons[0], true);
    m_apkButtons[0]->DoDraw();
    EXPECT_EQ(
        (std::vector<std::string>{"Color(0, 187, 0, 255)", R::Call("FilledEllipse", {10, 10, 30, 30}),
                                  "Color(23, 23, 23, 255)", R::Call("FilledEllipse", {12, 12, 28, 28})}),
        Drawn());
    Events().SetPressedObject(nullptr, true);

    m_pkGfx->SetNOFImages(64);
    for (int i = 11; i <= 20; ++i)
    {
        m_pkGfx->AddImage(-i, 8u, 8u);
    }
    Properties().SetGlobalBoolProperty(GlobalProperty_t(-1), true);
    CGUIRadioButton kDefault;
    EXPECT_EQ(ImageResource_t(0), kDefault.GetImage(true, CCheckImageSet::STATE_NORMAL));
    CGUIRadioButton* pkImage =
        new CGUIRadioButton(m_pkGroup.get(), 0.0f, 50.0f, 40.0f, 20.0f, false, ObjectHandle_t(40));
    // The IDs count down from -20 in the order of the tags in the old-stream test below, the five
    // selected states first. Selected normal is the fourth, hence -17, and unselected grayed out
    // the tenth, hence -11.
    EXPECT_EQ(ImageResource_t(-20), pkImage->GetImage(true, CCheckImageSet::STATE_FOCUSSED));
    EXPECT_EQ(ImageResource_t(-17), pkImage->GetImage(true, CCheckImageSet::STATE_NORMAL));
    EXPECT_EQ(ImageResource_t(-11), pkImage->GetImage(false, CCheckImageSet::STATE_GRAYEDOUT));
    pkImage->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    pkImage->SetGrayedOut(true);
    Events().SetFocussedObject(pkImage);
    m_pkGfx->TakeJournal();
    pkImage->DoDraw();
    // The button is both grayed out and focussed, and focus wins: -15 is the sixth image,
    // unselected focussed. The image fills a square as high as the button at its left edge, 0 to
    // 20 across and 50 to 70 down, not the full width of 40.
    EXPECT_EQ(std::vector<std::string>{R::Call("NinePatch", {-15, 0, 50, 20, 70, 1, 2, 3, 4, 255})},
              m_pkGfx->TakeJournal("NinePatch("));
    Events().FocusLost();
}

TEST_F(RadioTest, GroupRoundTripsAndKeepsTheFirstSelectedOfAStream)
{
    m_apkButtons[0]->SetLabel(Zt_String("Zero"));
    // Two selected through the bypass: the stream keeps the first.
    m_apkButtons[2]->SetSelected(true);
    CGUIRadioButton* pkImage =
        new CGUIRadioButton(m_pkGroup.get(), 0.0f, 50.0f, 40.0f, 20.0f, false, ObjectHandle_t(40));
    pkImage->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    // Ten different values make a swapped slot visible after reading. The first five are for
    // selected and the last five for not selected, each starting with focussed; normal is the
    // fourth, hence the 4 below.
    pkImage->SetImages(ImageResource_t(1), ImageResource_t(2), ImageResource_t(3), ImageResource_t(4),
                       ImageResource_t(5), ImageResource_t(6), ImageResource_t(7), ImageResource_t(8),
                       ImageResource_t(9), ImageResource_t(10));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*m_pkGroup, bBinary);
        CGUIRadioButtonGroup* pkGroup = dynamic_cast<CGUIRadioButtonGroup*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkGroup) << bBinary;
        ASSERT_EQ(4u, pkGroup->GetNumberOfChildren());
        std::vector<bool> kSelection;
        for (unsigned int i = 0; i < 4; ++i)
        {
            CGUIBaseRadioButton* pkButton = dynamic_cast<CGUIBaseRadioButton*>(pkGroup->GetChild(i));
            ASSERT_NE(nullptr, pkButton) << i;
            EXPECT_EQ(pkGroup, pkButton->GetGroup());
            kSelection.push_back(pkButton->IsSelected());
        }
        EXPECT_EQ((std::vector<bool>{false, true, false, false}), kSelection);
        EXPECT_EQ("Zero",
                  R::Utf8(*static_cast<CGUIBaseRadioButton*>(pkGroup->GetChild(0))->GetLabel()->GetText()));
        CGUIRadioButton* pkRead = dynamic_cast<CGUIRadioButton*>(pkGroup->GetChild(3));
        ASSERT_NE(nullptr, pkRead);
        EXPECT_EQ(ImageResource_t(4), pkRead->GetImage(true, CCheckImageSet::STATE_NORMAL));
        EXPECT_EQ(ImageResource_t(1), pkRead->GetImage(true, CCheckImageSet::STATE_FOCUSSED));
        EXPECT_EQ(ImageResource_t(10), pkRead->GetImage(false, CCheckImageSet::STATE_GRAYEDOUT));
        EXPECT_EQ(3u, pkRead->GetNinePatch().GetLeft());
    }
}

TEST_F(RadioTest, OldImageRadioStreamsUseTheStandardTagOrder)
{
    CGUIBaseRadioButton kSample(nullptr, 5.0f, 6.0f, 40.0f, 20.0f, false, ObjectHandle_t(50));
    std::string kBase = WriteXML(kSample);
    // Cuts off what precedes the first version tag, so that the base class part can follow the ten
    // image tags in the hand-made stream.
    kBase = kBase.substr(kBase.find("<ClassVersion>"));
    // 26 is the length of the tag pair with false; it is swapped for true so that the read below
    // has a selection to find.
    kBase.replace(kBase.find("<Selected>false</Selected>"), 26, "<Selected>true</Selected>");
    const char* apcTags[10] = {
        "IMG_STDCTRL_RB_SELECTED_FOCUSSED",       "IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED",
        "IMG_STDCTRL_RB_SELECTED_PRESSED",        "IMG_STDCTRL_RB_SELECTED_NORMAL",
        "IMG_STDCTRL_RB_SELECTED_GRAYEDOUT",      "IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED",
        "IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED", "IMG_STDCTRL_RB_NOTSELECTED_PRESSED",
        "IMG_STDCTRL_RB_NOTSELECTED_NORMAL",      "IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT"};
    std::string kOld = "<ClassVersion>1</ClassVersion>";
    for (int i = 0; i < 10; ++i)
    {
        // Tag i carries the value 21 + i, so each image checked below points to its own tag:
        // unselected pressed is i = 7 and gives 28.
        kOld += "<" + std::string(apcTags[i]) + ">" + std::to_string(21 + i) + "</" + apcTags[i] + ">";
    }
    kOld += kBase;
    CGUIRadioButton kRead;
    ReadOld(kRead, kOld);
    EXPECT_TRUE(kRead.IsSelected());
    EXPECT_EQ(40.0f, kRead.GetWidth());
    EXPECT_EQ(ImageResource_t(21), kRead.GetImage(true, CCheckImageSet::STATE_FOCUSSED));
    EXPECT_EQ(ImageResource_t(22), kRead.GetImage(true, CCheckImageSet::STATE_HIGHLIGHTED));
    EXPECT_EQ(ImageResource_t(24), kRead.GetImage(true, CCheckImageSet::STATE_NORMAL));
    EXPECT_EQ(ImageResource_t(25), kRead.GetImage(true, CCheckImageSet::STATE_GRAYEDOUT));
    EXPECT_EQ(ImageResource_t(28), kRead.GetImage(false, CCheckImageSet::STATE_PRESSED));
    EXPECT_EQ(ImageResource_t(30), kRead.GetImage(false, CCheckImageSet::STATE_GRAYEDOUT));
}

TEST_F(RadioTest, AForeignChildInAStreamIsDroppedWithoutLeaking)
{
    // A plain composite with a plain child, read as a group.
    CGUICompositeObject kSource(nullptr, 0.0f, 0.0f, 100.0f, 50.0f, ObjectHandle_t(60));
    new CGUIObject(&kSource, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(61));
    const std::string kComposite = WriteXML(kSource);
    // A group's data is a version tag of its own followed by the composite's data, so this prefix
    // is enough to make the group read the plain child.
    const std::string kGroup =
        "<ClassVersion>1</ClassVersion>" + kComposite.substr(kComposite.find("<ClassVersion>"));
    CGUIRadioButtonGroup kRead;
    // The refusal that throws for callers in code does not leave the reader. No caller holds the
    // child here, so the group has to delete it, and its own data, such as the width, is still
    // read.
    EXPECT_NO_THROW(ReadOld(kRead, kGroup));
    // The refused child is gone; the leak checker sees that the group deleted it.
    EXPECT_EQ(0u, kRead.GetNumberOfChildren());
    EXPECT_EQ(100.0f, kRead.GetWidth());
}
