/*
 * Checks behaviours, commands and layouters as they come out of a streamed page or the standard
 * factory. The first test writes a button with a quit command, loads it again, clicks it with
 * mouse events and then runs the command queue. The second asks the factory for each listed class
 * ID and checks type, stream name and starting values. The last one builds a page holding many
 * kinds of listed numbers and has each of them replaced by a refused value, comparing the error
 * text.
 */
#include "controls/buttons/ButtonTestSupport.h"
#include "support/FactoryTestSupport.h"
#include "support/RefusedNumbers.h"
#include "dynamics/DynamicsTestSupport.h"

#include "controls/buttons/CGUIBaseButton.h"
#include "core/CGUIEvent.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"
#include "dynamics/layouters/CGUILayouterAlignToParent.h"
#include "dynamics/layouters/CGUILayouterList.h"
#include "dynamics/layouters/CGUILayouterReposition.h"

#include <memory>
#include <typeinfo>

namespace
{
typedef NSmartPtr::SharedPtr<CGUICommand> CmdPtr;

// Adds nothing to ButtonTest; it only gives the tests here a suite name of their own while keeping
// that set-up.
class StreamedButtonTest : public buttontest::ButtonTest
{
};

void MouseAt(int iType, int iX, int iY)
{
    // Goes through the component manager's event handler, so the object under the point is found
    // as for a real mouse. Nothing is called on the button directly.
    CGUIMouseEvent kEvent(iType, 0, iX, iY, false, false, 0.0f);
    CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(&kEvent);
}
} // namespace

TEST_F(StreamedButtonTest, AQuitBehaviourOnAStreamedButtonLeavesTheClickToTheButton)
{
    // Declared before the loaded button, which becomes its child, so the root is there for as long
    // as the button needs a parent.
    dyntest::CApiRoot kRoot;
    std::string kDialog;
    {
        // The button has a command of its own besides the behaviour's quit command. Only with both
        // can the test tell whether the behaviour leaves the click to the button.
        CGUIBaseButton kButton(nullptr, 10.0f, 20.0f, 100.0f, 30.0f, Zt_String("Quit"),
                               CmdPtr(new CGUICallAPICmd(Zt_String("Clicked"), Zt_String("button"))),
                               ObjectHandle_t(5));
        CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
        pkBehaviour->SetCmdForBehaviour(CmdPtr(new CGUIQuitCmd()), BEHAVIOUR_CLICK);
        kButton.SetBehaviour(pkBehaviour);
        // Only the text leaves this block. The original button is destroyed at its end, so what is
        // clicked later can only be the loaded copy.
        kDialog = facttest::WriteDialogXML(kButton);
    }
    std::unique_ptr<CGUIObject> pkLoaded = facttest::LoadDialog(kDialog, false);
    ASSERT_NE(nullptr, dynamic_cast<CGUIBaseButton*>(pkLoaded.get()));
    ASSERT_NE(nullptr, dynamic_cast<CGUISingleCmdBehaviour*>(pkLoaded->GetBehaviour()));
    // The unique_ptr gives up the button before the root takes it as a child. Keeping both would
    // leave two owners for one object.
    pkLoaded.release()->SetParent(&kRoot);
    kRoot.UpdateInvalidation();
    // Drops what was recorded while building and loading, because the last check compares the
    // whole list.
    objtest::Events().clear();

    // The flag is static and shared, so it is set here to make sure that a later false comes from
    // the quit command.
    CGUI::ms_bRunning = true;
    // The button covers x 10 to 110 and y 20 to 50, so 50,30 lies inside it for both the press and
    // the release.
    MouseAt(CGUIEvent::LBUTTONDOWN, 50, 30);
    MouseAt(CGUIEvent::LBUTTONUP, 50, 30);
    // The click only queues the commands. The flag must still be true here and change only once
    // RunCommands has worked through the queue.
    EXPECT_TRUE(CGUI::ms_bRunning);
    RunCommands();
    EXPECT_FALSE(CGUI::ms_bRunning);
    // The button's own command ran too: the behaviour did not consume the click.
    EXPECT_EQ(std::vector<std::string>({"api Clicked button"}), objtest::Events());
}

TEST(StandardFactoryDynamics, BuildsEveryBehaviourAndCommandByItsID)
{
    CGUIStandardFactory kFactory;
    struct Made_t
    {
        int m_iID;
        // A reference is enough, since type_info objects live until the program ends.
        const std::type_info& m_rkType;
        // The expected stream name, which is the element name in written pages. It is not derived
        // from the class: the quit command uses GUIQuitCommand, while the delay command uses
        // GUIDelayCmd.
        const char* m_pcName;
    };
    const Made_t akBehaviours[] = {
        {CGUIMultiCmdBehaviour::BEHAVIOUR_CLASS_ID, typeid(CGUIMultiCmdBehaviour), "GUIMultiCmdBehaviour"},
        {CGUISingleCmdBehaviour::BEHAVIOUR_CLASS_ID, typeid(CGUISingleCmdBehaviour), "GUISingleCmdBehaviour"},
        {CGUIHotkeysBehaviour::BEHAVIOUR_CLASS_ID, typeid(CGUIHotkeysBehaviour), "GUIHotkeysBehaviour"},
        {CGUICompositeBehaviour::BEHAVIOUR_CLASS_ID, typeid(CGUICompositeBehaviour), "GUICompositeBehaviour"},
        {CGUIKeyboardBehaviour::BEHAVIOUR_CLASS_ID, typeid(CGUIKeyboardBehaviour), "GUIKeyboardBehaviour"},
        {CGUIConditionalBehaviour::BEHAVIOUR_CLASS_ID, typeid(CGUIConditionalBehaviour),
         "GUIConditionalBehaviour"},
        {CGUIToggleBehaviour::BEHAVIOUR_CLASS_ID, typeid(CGUIToggleBehaviour), "GUIToggleBehaviour"},
    };
    for (const Made_t& rkCase : akBehaviours)
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkMade(
            kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(rkCase.m_iID)));
        // Stops the test here, because the next line follows the pointer.
        ASSERT_NE(nullptr, pkMade) << rkCase.m_iID;
        // typeid gives the real class only for an expression of a polymorphic type, not for a
        // pointer. The reference provides that without calling the smart pointer's operator inside
        // typeid.
        const CGUIBehaviourDecorator& rkMade = *pkMade;
        EXPECT_EQ(rkCase.m_rkType, typeid(rkMade)) << rkCase.m_iID;
        EXPECT_EQ(Zt_String(rkCase.m_pcName), pkMade->GetStreamName()) << rkCase.m_iID;
        // The factory makes a behaviour on its own; it belongs to no object until SetBehaviour is
        // called.
        EXPECT_EQ(nullptr, pkMade->GetAssociatedObject()) << rkCase.m_iID;
    }
    const CGUIHotkeysBehaviour* pkHotkeys = nullptr;
    std::unique_ptr<CGUIBehaviourDecorator> pkMadeHotkeys(
        kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(CGUIHotkeysBehaviour::BEHAVIOUR_CLASS_ID)));
    // The static_cast relies on the loop above, which checks that this ID gives exactly this
    // class.
    pkHotkeys = static_cast<const CGUIHotkeysBehaviour*>(pkMadeHotkeys.get());
    EXPECT_FALSE(pkHotkeys->GetMarkAlwaysAsHandled());
    std::unique_ptr<CGUIBehaviourDecorator> pkMadeKey(
        kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(CGUIKeyboardBehaviour::BEHAVIOUR_CLASS_ID)));
    EXPECT_EQ(0u, static_cast<CGUIKeyboardBehaviour*>(pkMadeKey.get())->GetKeyCode());

    const Made_t akCommands[] = {
        {CGUIQuitCmd::COMMAND_CLASS_ID, typeid(CGUIQuitCmd), "GUIQuitCommand"},
        {CGUILoadDialogCmd::COMMAND_CLASS_ID, typeid(CGUILoadDialogCmd), "GUILoadDialogCommand"},
        {CGUIPlaybackSoundCmd::COMMAND_CLASS_ID, typeid(CGUIPlaybackSoundCmd), "GUIPlaybackSoundCommand"},
        {CGUIDelayCmd::COMMAND_CLASS_ID, typeid(CGUIDelayCmd), "GUIDelayCmd"},
        {CGUICallAPICmd::COMMAND_CLASS_ID, typeid(CGUICallAPICmd), "GUICallAPICmd"},
    };
    for (const Made_t& rkCase : akCommands)
    {
        // The smart pointer takes over the raw pointer from the factory, so each command is
        // released at the end of its round.
        CmdPtr spMade(kFactory.CreateCommand(static_cast<CommandClassID_t>(rkCase.m_iID)));
        ASSERT_FALSE(spMade.IsNull()) << rkCase.m_iID;
        const CGUICommand& rkMade = *spMade;
        EXPECT_EQ(rkCase.m_rkType, typeid(rkMade)) << rkCase.m_iID;
        EXPECT_EQ(Zt_String(rkCase.m_pcName), spMade->GetStreamName()) << rkCase.m_iID;
        // A command that has not been queued counts as finished. Together with priority 0 and no
        // wait, this holds for the delay command too, as the factory gives it no duration.
        EXPECT_TRUE(spMade->IsFinished()) << rkCase.m_iID;
        EXPECT_EQ(0u, spMade->GetPriority()) << rkCase.m_iID;
        EXPECT_EQ(0u, spMade->GetTimeUntilNextExecution()) << rkCase.m_iID;
    }
}

// A number of a behaviour, command or layouter that chooses from a list is read in its range: one
// outside refuses the page in one line naming the value, the range and its line.
TEST_F(StreamedButtonTest, ANumberOutsideItsListRefusesThePageInOneLineAtItsPlace)
{
    // The page has to hold every element named in the table below, since a value can only be
    // replaced where the element was written. The objects created under the root need no delete of
    // their own.
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 320.0f, 240.0f, ObjectHandle_t(1)));
    CGUICompositeObject* pkList =
        new CGUICompositeObject(pkRoot.get(), 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(2));
    // The three layouters supply the list and base point numbers and the two alignments.
    pkList->SetLayouter(new CGUILayouterList(pkList, CGUILayoutHelper::LIST_ROWS, false));
    CGUICompositeObject* pkStack =
        new CGUICompositeObject(pkRoot.get(), 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(3));
    pkStack->SetLayouter(new CGUILayouterReposition(pkStack, CGUILayoutHelper::REPOSITION_TOP, 0.0f, false));
    CGUIObject* pkAligned = new CGUIObject(pkRoot.get(), 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(4));
    pkAligned->SetLayouter(new CGUILayouterAlignToParent(pkAligned));
    // IDs 1 to 4 are taken above. The three calls of Clicked use 5, 6 and 7, well below the fixed
    // 20 and 21 further down.
    ObjectHandle_t eNext = ObjectHandle_t(5);
    // Wraps a command in a click behaviour on a new object. A command is written only as part of
    // something that holds it, so each one needs such a carrier.
    auto Clicked = [&](CGUICommand* pkCommand)
    {
        CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
        pkBehaviour->SetCmdForBehaviour(CmdPtr(pkCommand), BEHAVIOUR_CLICK);
        CGUIObject* pkObject = new CGUIObject(pkRoot.get(), 0.0f, 0.0f, 10.0f, 10.0f, eNext);
        // The handle type is an enumeration without ++, so the next ID goes through int.
        eNext = ObjectHandle_t(static_cast<int>(eNext) + 1);
        pkObject->SetBehaviour(pkBehaviour);
    };
    Clicked(new CGUITransitionCmd());
    Clicked(new CGUISwitchResourceSetsCmd(RESOURCETYPE_TEXTS, Zt_String("de")));
    // The long argument list includes several easing types, which gives the EasingType row more
    // than one place in the page.
    Clicked(new CGUISetObjectVisualsCmd(
        ObjectHandle_t(4), true, 1.0f, 1.0f, true, 10, CGUIEasing::EASING_LINEAR, false, 1.0f, 1.0f, false, 0,
        CGUIEasing::EASING_NONE, false, 255, false, 0, CGUIEasing::EASING_NONE));
    CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
    // The conditional behaviour brings the condition's own numbers into the page, and its command
    // brings a Duration.
    pkConditional->SetCommand(CmdPtr(new CGUIDelayCmd(1)));
    (new CGUIObject(pkRoot.get(), 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(20)))->SetBehaviour(pkConditional);
    (new CGUIObject(pkRoot.get(), 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(21)))
        ->SetBehaviour(new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MULTITOUCH_SCALE, false, 1.0f));
    const std::string kFile = facttest::WriteDialogXML(*pkRoot);
    // The start shared by all messages. Each row appends the refused number and the range, so a
    // row reads like the end of the logged line.
    const std::string kInt = "CGUIStreamReaderXML::ReadInt: Could not convert input (";
    // Each row names an element, a value and the message it must cause. Every value lies just one
    // step outside its range, such as 29 for 0 to 28 or -1 for 0 to 41. The alignments begin at 1,
    // so there 0 is already refused. Duration is not a list: 2147483648 is one more than a signed
    // 32-bit number can hold. Whoever extends one of the lists has to move both the value and the
    // range in its row.
    refusednumbers::CheckEachPlace(
        kFile,
        {
            {"BehaviourType", "29", kInt + "29). The number lies outside 0 to 28.", true},
            {"TransitionType", "23", kInt + "23). The number lies outside 0 to 22.", true},
            {"EasingType", "-1", kInt + "-1). The number lies outside 0 to 41.", true},
            {"ResourceType", "6", kInt + "6). The number lies outside 0 to 5.", true},
            {"Operation", "6", kInt + "6). The number lies outside 0 to 5.", true},
            {"PropertyType", "15", kInt + "15). The number lies outside 0 to 14.", true},
            {"GestureType", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"ListBasePoint", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"BasePoint", "5", kInt + "5). The number lies outside 0 to 4.", true},
            {"HorizontalObjectAlignment", "0", kInt + "0). The number lies outside 1 to 4.", true},
            {"VerticalObjectAlignment", "5", kInt + "5). The number lies outside 1 to 4.", true},
            {"Duration", "2147483648", kInt + "2147483648). The number lies outside 0 to 2147483647.", false},
        });
}
