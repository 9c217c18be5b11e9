/*
 * Checks a button that shows the one child object belonging to its state and hides the others by
 * ID. The fixture builds a button with one child per state, a test assigns their IDs with
 * SetHandles and triggers events, and the children still visible are compared with the expected
 * ones. The new state depends on the event and on the shared event object, which knows the
 * pressed, highlighted and focussed control, so that object is set up before an event and cleared
 * afterwards.
 */
#include "ButtonTestSupport.h"

#include "controls/buttons/CGUIPrimitiveButton.h"

#include <functional>
#include <memory>

using namespace buttontest;

namespace
{
// Children 11 standard, 12 pressed, 13 highlighted, 14 grayed out, 15 focussed.
class PrimitiveButtonTest : public ButtonTest
{
protected:
    // The caller owns the button, and the button owns its children. No state IDs are assigned
    // here, so all five children stay visible until a test calls SetHandles.
    static CGUIPrimitiveButton* Make(NSmartPtr::SharedPtr<CGUICommand> spCommand = nullptr)
    {
        CGUIPrimitiveButton* pkButton = new CGUIPrimitiveButton(
            nullptr, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Prim"), spCommand, ObjectHandle_t(1));
        for (int i = 11; i <= 15; ++i)
        {
            new CGUIObject(pkButton, 0.0f, 0.0f, 80.0f, 30.0f, ObjectHandle_t(i));
        }
        return pkButton;
    }

    // The IDs of the visible children.
    static std::vector<int> Shown(const CGUIPrimitiveButton& kButton)
    {
        // IDs come out in child order, and an expected list must follow it.
        std::vector<int> kIDs;
        for (unsigned int i = 0; i < kButton.GetNumberOfChildren(); ++i)
        {
            if (!kButton.GetChild(i)->IsInvisible())
            {
                kIDs.push_back(kButton.GetChild(i)->GetObjectID());
            }
        }
        return kIDs;
    }
};
} // namespace

TEST_F(PrimitiveButtonTest, EachEventShowsItsOneStateObject)
{
    struct Case_t
    {
        const char* pcName;
        std::function<void(CGUIPrimitiveButton&)> kAction;
        int iShown;
    };
    const std::vector<Case_t> kCases = {
        {"down", [](CGUIPrimitiveButton& b) { b.DoButtonDown(0, 0); }, 12},
        {"up over",
         [](CGUIPrimitiveButton& b)
         {
             // The same release ends in 13 or 11 depending on whether the button is the
             // highlighted object, so this has to be set before the call.
             Events().SetHighlightedObject(&b);
             b.DoButtonUp(0, 0);
         },
         13},
        {"up elsewhere", [](CGUIPrimitiveButton& b) { b.DoButtonUp(0, 0); }, 11},
        {"enter pressed",
         [](CGUIPrimitiveButton& b)
         {
             Events().SetPressedObject(&b, false);
             b.DoMouseEnter(0, 0);
         },
         12},
        {"enter", [](CGUIPrimitiveButton& b) { b.DoMouseEnter(0, 0); }, 13},
        {"leave focussed",
         [](CGUIPrimitiveButton& b)
         {
             Events().SetFocussedObject(&b);
             b.DoMouseLeave(0, 0);
         },
         15},
        {"leave", [](CGUIPrimitiveButton& b) { b.DoMouseLeave(0, 0); }, 11},
        {"focus", [](CGUIPrimitiveButton& b) { b.GetFocus(); }, 15},
        {"focus highlighted",
         [](CGUIPrimitiveButton& b)
         {
             // Highlight outranks a focus just gained: the row above shows 15 without it, this one
             // 13.
             Events().SetHighlightedObject(&b);
             b.GetFocus();
         },
         13},
        {"lose focus", [](CGUIPrimitiveButton& b) { b.LoseFocus(); }, 11},
        {"gray", [](CGUIPrimitiveButton& b) { b.SetGrayedOut(true); }, 14},
        {"ungray highlighted",
         [](CGUIPrimitiveButton& b)
         {
             b.SetGrayedOut(true);
             b.SetGrayedOut(false);
             Events().SetHighlightedObject(&b);
             // The button is already enabled here, yet the call chooses the state again from the
             // event object: the 11 shown since the previous SetGrayedOut turns into 13.
             b.SetGrayedOut(false);
         },
         13},
        {"ungray pressed",
         [](CGUIPrimitiveButton& b)
         {
             Events().SetPressedObject(&b, false);
             b.SetGrayedOut(false);
         },
         12},
        {"ungray",
         [](CGUIPrimitiveButton& b)
         {
             b.SetGrayedOut(true);
             b.SetGrayedOut(false);
         },
         11},
    };
    for (const Case_t& c : kCases)
    {
        std::unique_ptr<CGUIPrimitiveButton> pkButton(Make());
        pkButton->SetHandles(ObjectHandle_t(11), ObjectHandle_t(12), ObjectHandle_t(13), ObjectHandle_t(14),
                             ObjectHandle_t(15));
        ASSERT_EQ(std::vector<int>{11}, Shown(*pkButton));
        c.kAction(*pkButton);
        EXPECT_EQ(std::vector<int>{c.iShown}, Shown(*pkButton)) << c.pcName;
        // The event object outlives this button, so it must forget it before the button is
        // destroyed at the end of the pass. The next row also relies on starting with nothing
        // pressed, highlighted or focussed.
        Events().SetPressedObject(nullptr, true);
        Events().SetHighlightedObject(nullptr);
        Events().FocusLost();
    }
}

TEST_F(PrimitiveButtonTest, HandlersPassEventsOnAndClickQueuesOnce)
{
    // The shared pointer in the button owns the command; this plain pointer only reads the counter
    // and is valid while the button lives.
    CCountingCmd* pkCommand = new CCountingCmd();
    std::unique_ptr<CGUIPrimitiveButton> pkButton(Make(NSmartPtr::SharedPtr<CGUICommand>(pkCommand)));
    EXPECT_FALSE(pkButton->DoClick(1, 1));
    EXPECT_FALSE(pkButton->DoButtonDown(1, 1));
    EXPECT_FALSE(pkButton->DoButtonUp(1, 1));
    EXPECT_FALSE(pkButton->DoMouseEnter(1, 1));
    EXPECT_FALSE(pkButton->DoMouseLeave(1, 1));
    EXPECT_FALSE(pkButton->DoDrag(1, 1, 1, 1));
    EXPECT_FALSE(pkButton->DoDragEnd(1, 1));
    EXPECT_FALSE(pkButton->DoMouseMove(1, 1));
    // The click only queued the command, which runs here. A count of 1 shows that none of the
    // other seven handlers queued it too.
    RunCommands();
    EXPECT_EQ(1, pkCommand->m_iRuns);
}

TEST_F(PrimitiveButtonTest, StateObjectsChangeOnlyWithAState)
{
    std::unique_ptr<CGUIPrimitiveButton> pkButton(Make());
    // Built in code with IDs 0: nothing is hidden or shown.
    pkButton->DoButtonDown(0, 0);
    EXPECT_EQ((std::vector<int>{11, 12, 13, 14, 15}), Shown(*pkButton));

    // The constructor with the state objects shows them once the children exist and
    // the state changes.
    CGUIPrimitiveButton kListed(nullptr, 0.0f, 0.0f, TextResource_t(1), nullptr, ObjectHandle_t(21),
                                ObjectHandle_t(22), ObjectHandle_t(0), ObjectHandle_t(0), ObjectHandle_t(0),
                                ObjectHandle_t(2));
    // These children did not exist when the constructor got their IDs, so both stay visible until
    // the first state change. They come from new because the button, though itself on the stack,
    // deletes its children.
    new CGUIObject(&kListed, 0.0f, 0.0f, 5.0f, 5.0f, ObjectHandle_t(21));
    new CGUIObject(&kListed, 0.0f, 0.0f, 5.0f, 5.0f, ObjectHandle_t(22));
    EXPECT_EQ((std::vector<int>{21, 22}), Shown(kListed));
    kListed.DoButtonDown(0, 0);
    EXPECT_EQ(std::vector<int>{22}, Shown(kListed));
    ASSERT_NE(nullptr, kListed.GetLabel());
    EXPECT_EQ(TextResource_t(1), kListed.GetLabel()->GetTextID());

    // One object for two states: the later in the order pressed, highlighted,
    // standard, grayed out, focussed wins.
    kListed.SetHandles(ObjectHandle_t(21), ObjectHandle_t(21), ObjectHandle_t(22), ObjectHandle_t(0),
                       ObjectHandle_t(0));
    // The button is still pressed: 21 is shown for pressed, 22 hidden for highlighted, then 21
    // hidden again because standard is not the current state. After LoseFocus it is, and the same
    // step shows 21.
    EXPECT_TRUE(Shown(kListed).empty());
    kListed.LoseFocus();
    EXPECT_EQ(std::vector<int>{21}, Shown(kListed));
}

TEST_F(PrimitiveButtonTest, InitWithTextAndID)
{
    // Recording starts before the button is built, so the single line expected below also proves
    // that construction and Init with ID 0 report nothing.
    TraceRecorder kTrace;
    std::unique_ptr<CGUIPrimitiveButton> pkButton(Make());
    ASSERT_NE(nullptr, pkButton->GetLabel());
    EXPECT_EQ(CGUIText::HorAligned_t(1), pkButton->GetLabel()->GetAlignedHorizontal());
    pkButton->Init(TextResource_t(0));
    ASSERT_NE(nullptr, pkButton->GetLabel());
    pkButton->Init(TextResource_t(77));
    ASSERT_NE(nullptr, pkButton->GetLabel());
    ASSERT_EQ(1u, kTrace.m_kLines.size());
    EXPECT_NE(std::string::npos,
              kTrace.m_kLines[0].find(
                  "ERROR: CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n"));
    pkButton->Init(Zt_String());
    // A default-constructed string leaves the button without a label, unlike either text ID above.
    EXPECT_EQ(nullptr, pkButton->GetLabel());

    // Drawing: the label, reported as drawn.
    pkButton->Init(Zt_String("Hi"));
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(pkButton->DoDraw());
    EXPECT_EQ("Text(40, 20, Hi)", Drawn().back());
}

TEST_F(PrimitiveButtonTest, CopiesAndAssignment)
{
    NSmartPtr::SharedPtr<CGUICommand> spCommand(new CCountingCmd());
    std::unique_ptr<CGUIPrimitiveButton> pkSource(Make(spCommand));
    pkSource->SetHandles(ObjectHandle_t(11), ObjectHandle_t(12), ObjectHandle_t(13), ObjectHandle_t(14),
                         ObjectHandle_t(15));
    // The source is pressed, so the standard state of the copy shows that the state is not copied.
    // The command is left out too, while the label text and the state IDs are taken over.
    pkSource->DoButtonDown(0, 0);
    CGUIPrimitiveButton kCopy(*pkSource);
    EXPECT_TRUE(kCopy.GetCommand().IsNull());
    EXPECT_EQ(CGUIPrimitiveButton::STATE_STANDARD, kCopy.GetButtonState());
    ASSERT_NE(nullptr, kCopy.GetLabel());
    EXPECT_EQ("Prim", RecordingGfxWrap::Utf8(*kCopy.GetLabel()->GetText()));
    ObjectHandle_t aeIDs[5];
    kCopy.GetHandles(aeIDs[0], aeIDs[1], aeIDs[2], aeIDs[3], aeIDs[4]);
    EXPECT_EQ(ObjectHandle_t(15), aeIDs[4]);

    CGUIPrimitiveButton kTarget(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, Zt_String(), spCommand, ObjectHandle_t(3));
    new CGUIObject(&kTarget, 0.0f, 0.0f, 5.0f, 5.0f, ObjectHandle_t(30));
    kTarget = *pkSource;
    // The source's five children are not taken over, so the count stays at 1. The label belongs to
    // the target and not to the source it was copied from.
    EXPECT_EQ(1u, kTarget.GetNumberOfChildren());
    EXPECT_FALSE(kTarget.GetCommand().IsNull());
    ASSERT_NE(nullptr, kTarget.GetLabel());
    EXPECT_EQ(&kTarget, kTarget.GetLabel()->GetOwner());
    EXPECT_EQ("Prim", RecordingGfxWrap::Utf8(*kTarget.GetLabel()->GetText()));
}

TEST_F(PrimitiveButtonTest, StreamRoundTripShowsTheReadState)
{
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIPrimitiveButton> pkButton(Make());
        pkButton->SetHandles(ObjectHandle_t(11), ObjectHandle_t(12), ObjectHandle_t(13), ObjectHandle_t(14),
                             ObjectHandle_t(15));
        pkButton->SetGrayedOut(true);
        // The written children keep their visibility; reading chooses the state anew.
        pkButton->GetChild(3)->SetInvisible(false);
        // Child 3 has ID 14 and child 0 has ID 11, so both are visible when written. Only 14 is
        // left after reading, so the grayed out state decides and not the stored visibility.
        pkButton->GetChild(0)->SetInvisible(false);
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*pkButton, bBinary);
        CGUIPrimitiveButton* pkRead = dynamic_cast<CGUIPrimitiveButton*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        EXPECT_EQ(std::vector<int>{14}, Shown(*pkRead));
        ASSERT_NE(nullptr, pkRead->GetLabel());
        EXPECT_EQ(pkRead, pkRead->GetLabel()->GetOwner());
        EXPECT_EQ("Prim", RecordingGfxWrap::Utf8(*pkRead->GetLabel()->GetText()));
        EXPECT_EQ("GUIPrimitiveButton", RecordingGfxWrap::Utf8(pkRead->GetStreamName()));
        ObjectHandle_t aeIDs[5];
        pkRead->GetHandles(aeIDs[0], aeIDs[1], aeIDs[2], aeIDs[3], aeIDs[4]);
        EXPECT_EQ(ObjectHandle_t(11), aeIDs[0]);
        EXPECT_EQ(ObjectHandle_t(13), aeIDs[2]);

        pkButton->SetGrayedOut(false);
        // This destroys the first object read, so pkRead dangles until the cast below sets it
        // again.
        pkLoaded = valuetest::RoundTrip(*pkButton, bBinary);
        pkRead = dynamic_cast<CGUIPrimitiveButton*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        EXPECT_EQ(std::vector<int>{11}, Shown(*pkRead));
    }
}
