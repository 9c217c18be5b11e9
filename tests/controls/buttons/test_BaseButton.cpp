/*
 * Checks a push button with a pill-shaped face, an optional text label and an optional command,
 * largely through the calls a recording graphics wrapper journals. The fixture makes buttons of
 * one fixed place and size, and a helper builds the list of calls that one pill must produce, so
 * that a whole redraw is compared call by call and in order. Pressed, highlighted and focussed
 * states are set through the shared event handler, and a queued command runs when the test
 * processes the shared queue. The last tests write buttons to streams and read them back, in the
 * current layout and in an older one.
 */
#include "ButtonTestSupport.h"

#include "controls/buttons/CGUIBaseButton.h"
#include "core/CGUIStreamWriterXML.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "support/ClassIDLines.h"

#include <memory>

using namespace buttontest;

namespace
{
// Given to the buttons made here; the round trip expects the same ID after loading.
const ObjectHandle_t eID = ObjectHandle_t(7);

class BaseButtonTest : public ButtonTest
{
protected:
    // A button at (10, 20) of 100 x 30: the ends have radius 15.
    static CGUIBaseButton* Make(const Zt_String& kLabel,
                                NSmartPtr::SharedPtr<CGUICommand> spCommand = nullptr)
    {
        // The caller owns the result. A text given here becomes a centred label, and an empty one
        // gives no label at all.
        return new CGUIBaseButton(nullptr, 10.0f, 20.0f, 100.0f, 30.0f, kLabel, spCommand, eID);
    }
};

// Builds the calls for one pill: the colour, the middle rectangle between the two ends, then for
// each end a clip to its half and a full ellipse, and last the clip that was set before. For x 10,
// width 100 and radius 15 the middle spans 25 to 95, and the ellipses span 10 to 40 and 80 to 110.
// The order matters, since each ellipse has to be drawn under its own clip to show just the outer
// half.
std::vector<std::string> Pill(const std::string& kColor, float fX, float fY, float fW, float fH, float fR,
                              const CGUIRect& kClip)
{
    using R = RecordingGfxWrap;
    auto kClipped = [&](float fX1, float fY1, float fX2, float fY2)
    {
        // An end's clip is cut to the current one, so that drawing an end cannot widen it. With a
        // clip up to x 100, the right end's 95 to 110 becomes 95 to 100.
        CGUIRect kRect(fX1, fY1, fX2, fY2);
        kRect.InterSect(kClip);
        return R::Call("Clip", {kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2});
    };
    return {kColor,
            R::Call("FilledRect", {fX + fR, fY, fX + fW - fR, fY + fH}),
            kClipped(fX, fY, fX + fR, fY + fH),
            R::Call("FilledEllipse", {fX, fY, fX + 2 * fR, fY + fH}),
            kClipped(fX + fW - fR, fY, fX + fW, fY + fH),
            R::Call("FilledEllipse", {fX + fW - 2 * fR, fY, fX + fW, fY + fH}),
            R::Call("Clip", {kClip.m_fX1, kClip.m_fY1, kClip.m_fX2, kClip.m_fY2})};
}
} // namespace

TEST_F(BaseButtonTest, DrawsThePillInTheColourOfItsState)
{
    const std::string kNormal = "Color(0, 0, 170, 255)";
    const std::string kPressed = "Color(0, 187, 0, 255)";
    const std::string kHighlighted = "Color(204, 0, 0, 255)";
    // The clip is narrower than the button: the right end's clip is cut by it.
    const CGUIRect kClip(0.0f, 0.0f, 100.0f, 600.0f);
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String()));
    // The expected lists contain the clip changes, so the wrapper has to journal them too.
    m_pkGfx->m_bRecordClip = true;

    m_pkGfx->SetCliprect(kClip);
    // Drops what was journaled so far, so that the first comparison sees the redraw alone.
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(pkButton->DoDraw());
    EXPECT_EQ(Pill(kNormal, 10, 20, 100, 30, 15, kClip), Drawn());

    Events().SetHighlightedObject(pkButton.get());
    EXPECT_TRUE(pkButton->DoDraw());
    EXPECT_EQ(Pill(kHighlighted, 10, 20, 100, 30, 15, kClip), Drawn());
    Events().SetHighlightedObject(nullptr);

    // A pressed button is drawn as two pills: the full one in the pressed colour and, on top, one
    // inset by 2 on every side in the highlighted colour.
    Events().SetPressedObject(pkButton.get(), false);
    EXPECT_TRUE(pkButton->DoDraw());
    std::vector<std::string> kExpected = Pill(kPressed, 10, 20, 100, 30, 15, kClip);
    std::vector<std::string> kInner = Pill(kHighlighted, 12, 22, 96, 26, 15, kClip);
    // The inner pill keeps the outer radius for its middle and inset ellipses.
    using R = RecordingGfxWrap;
    // Only the colour and the restored clip are kept from Pill, which would put the inner middle
    // at 27 to 93 and make the ellipses 30 wide. The middle stays at the outer 25 to 95, and the
    // ellipses are the outer 10 to 40 and 80 to 110 shrunk by 2 at both ends, giving 12 to 38 and
    // 82 to 108. The right clip ends at 100 instead of 108 because kClip cuts it.
    kInner[1] = R::Call("FilledRect", {25, 22, 95, 48});
    kInner[3] = R::Call("FilledEllipse", {12, 22, 38, 48});
    kInner[2] = R::Call("Clip", {12, 22, 25, 48});
    kInner[4] = R::Call("Clip", {95, 22, 100, 48});
    kInner[5] = R::Call("FilledEllipse", {82, 22, 108, 48});
    kExpected.insert(kExpected.end(), kInner.begin(), kInner.end());
    EXPECT_EQ(kExpected, Drawn());

    // The colour's alpha follows the drawing alpha.
    Events().SetPressedObject(nullptr, true);
    m_pkGfx->SetDrawingAlpha(128);
    pkButton->DoDraw();
    EXPECT_EQ("Color(0, 0, 170, 128)", Drawn().front());
}

TEST_F(BaseButtonTest, FocussedLooksHighlightedAndTheLabelComesLast)
{
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String("OK")));
    Events().SetFocussedObject(pkButton.get());
    m_pkGfx->TakeJournal();
    pkButton->DoDraw();
    const std::vector<std::string> kCalls = Drawn();
    ASSERT_FALSE(kCalls.empty());
    EXPECT_EQ("Color(204, 0, 0, 255)", kCalls.front());
    // Centred both ways: "OK" is 20 x 10 inside 100 x 30 at (10, 20).
    EXPECT_EQ("Text(50, 30, OK)", kCalls.back());
    // Gives the focus back while the button still exists; TearDown resets just the pressed and the
    // highlighted object.
    Events().FocusLost();
}

TEST_F(BaseButtonTest, NoLabelForEmptyTextZeroOrRejectedID)
{
    TraceRecorder kTrace;
    std::unique_ptr<CGUIBaseButton> pkEmpty(Make(Zt_String()));
    std::unique_ptr<CGUIBaseButton> pkZero(
        new CGUIBaseButton(nullptr, 0.0f, 0.0f, 50.0f, 20.0f, TextResource_t(0), nullptr, eID));
    // An empty text and the ID 0 both mean "no label" and are not errors, so nothing may be logged
    // up to here.
    EXPECT_TRUE(kTrace.m_kLines.empty());
    // The fixture sets up 10 texts, so 55 is out of range. The constructor logs it once and leaves
    // the label out, unlike SetLabel, which applies such an ID.
    std::unique_ptr<CGUIBaseButton> pkRejected(
        new CGUIBaseButton(nullptr, CGUIRect(0.0f, 0.0f, 50.0f, 20.0f), TextResource_t(55), nullptr, eID));
    EXPECT_EQ(nullptr, pkEmpty->GetLabel());
    EXPECT_EQ(nullptr, pkZero->GetLabel());
    EXPECT_EQ(nullptr, pkRejected->GetLabel());
    ASSERT_EQ(1u, kTrace.m_kLines.size());
    EXPECT_NE(std::string::npos,
              kTrace.m_kLines[0].find(
                  "ERROR: CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n"));

    // A button without a label must still draw, just without a text call.
    m_pkGfx->TakeJournal();
    pkRejected->DoDraw();
    for (const std::string& rkCall : Drawn())
    {
        EXPECT_EQ(std::string::npos, rkCall.find("Text(")) << rkCall;
    }

    // The counterpart: a valid ID gives a label that is bound to the ID, centred both ways and
    // owned by the button.
    std::unique_ptr<CGUIBaseButton> pkBound(
        new CGUIBaseButton(nullptr, CGUIRect(0.0f, 0.0f, 50.0f, 20.0f), TextResource_t(1), nullptr, eID));
    ASSERT_NE(nullptr, pkBound->GetLabel());
    EXPECT_EQ(TextResource_t(1), pkBound->GetLabel()->GetTextID());
    EXPECT_EQ(CGUIText::HorAligned_t(1), pkBound->GetLabel()->GetAlignedHorizontal());
    EXPECT_EQ(CGUIText::VerAligned_t(1), pkBound->GetLabel()->GetAlignedVertical());
    EXPECT_EQ(pkBound.get(), pkBound->GetLabel()->GetOwner());
    EXPECT_EQ("GUIBaseButton", RecordingGfxWrap::Utf8(pkBound->GetStreamName()));
}

TEST_F(BaseButtonTest, ClickQueuesTheCommandOnceAndPassesOn)
{
    CCountingCmd* pkCommand = new CCountingCmd();
    // The test shares ownership through this pointer, so the raw pkCommand stays readable after
    // the queue has run the command.
    NSmartPtr::SharedPtr<CGUICommand> spCommand(pkCommand);
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String("Go"), spCommand));
    std::unique_ptr<CGUIBaseButton> pkIdle(Make(Zt_String("Idle")));
    // A click returns false with or without a command, so it is passed on and not consumed.
    EXPECT_FALSE(pkIdle->DoClick(20.0f, 30.0f));
    EXPECT_FALSE(pkButton->DoClick(20.0f, 30.0f));
    RunCommands();
    EXPECT_EQ(1, pkCommand->m_iRuns);
    // The second run finds the queue empty, so the count stays at 1: one click queues one run.
    RunCommands();
    EXPECT_EQ(1, pkCommand->m_iRuns);

    // Forgetting the invalidation before each call proves that press and release both ask for a
    // redraw of their own.
    ForgetInvalidation();
    EXPECT_FALSE(pkButton->DoButtonDown(20.0f, 30.0f));
    EXPECT_TRUE(Invalidated());
    ForgetInvalidation();
    EXPECT_FALSE(pkButton->DoButtonUp(20.0f, 30.0f));
    EXPECT_TRUE(Invalidated());
}

TEST_F(BaseButtonTest, SetLabelCreatesUncentredAndSkipsEqualValues)
{
    TraceRecorder kTrace;
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String()));
    ForgetInvalidation();
    pkButton->SetLabel(Zt_String("New"));
    ASSERT_NE(nullptr, pkButton->GetLabel());
    EXPECT_TRUE(Invalidated());
    // A label created by SetLabel keeps the text's own alignment, while one made by the
    // constructor is centred.
    EXPECT_NE(CGUIText::HorAligned_t(1), pkButton->GetLabel()->GetAlignedHorizontal());
    EXPECT_EQ(pkButton.get(), pkButton->GetLabel()->GetOwner());

    ForgetInvalidation();
    // Setting an equal text must not cause a redraw; the same is checked for an equal text ID
    // further down.
    pkButton->SetLabel(Zt_String("New"));
    EXPECT_FALSE(Invalidated());
    pkButton->SetLabel(Zt_String("Newer"));
    EXPECT_TRUE(Invalidated());
    EXPECT_EQ("Newer", RecordingGfxWrap::Utf8(*pkButton->GetLabel()->GetText()));

    ForgetInvalidation();
    pkButton->SetLabel(TextResource_t(2));
    EXPECT_TRUE(Invalidated());
    ForgetInvalidation();
    pkButton->SetLabel(TextResource_t(2));
    EXPECT_FALSE(Invalidated());

    // A rejected ID is logged and still applied.
    pkButton->SetLabel(TextResource_t(44));
    EXPECT_EQ(TextResource_t(44), pkButton->GetLabel()->GetTextID());
    // The recorder has listened since the start of the test, so a single line also shows that the
    // valid calls before logged nothing.
    ASSERT_EQ(1u, kTrace.m_kLines.size());
    EXPECT_NE(
        std::string::npos,
        kTrace.m_kLines[0].find("ERROR: CGUIBaseButton::SetLabel: The given text-ID is out of range.\n"));

    // Creating the label from an ID is a separate path from changing an existing one, so it needs
    // a button that starts without a label.
    std::unique_ptr<CGUIBaseButton> pkBound(Make(Zt_String()));
    pkBound->SetLabel(TextResource_t(1));
    ASSERT_NE(nullptr, pkBound->GetLabel());
    EXPECT_EQ(TextResource_t(1), pkBound->GetLabel()->GetTextID());
}

TEST_F(BaseButtonTest, SetTextTakesOwnershipAndKeepsItsOwnLabel)
{
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String("Old")));
    CGUIText* pkLabel = pkButton->GetLabel();
    // Handing back the label it holds changes nothing and keeps it valid.
    pkButton->SetText(pkLabel);
    // A setter that freed the old label before storing the new one would leave a dangling pointer
    // here, and reading the text would touch freed memory.
    ASSERT_EQ(pkLabel, pkButton->GetLabel());
    EXPECT_EQ("Old", RecordingGfxWrap::Utf8(*pkButton->GetLabel()->GetText()));

    CGUIText* pkNew = new CGUIText(nullptr, Zt_String("New"), 0.0f, 0.0f, true);
    // The button becomes the owner, so the test does not delete pkNew.
    pkButton->SetText(pkNew);
    EXPECT_EQ(pkNew, pkButton->GetLabel());
    EXPECT_EQ(pkButton.get(), pkNew->GetOwner());
    pkButton->SetText(nullptr);
    EXPECT_EQ(nullptr, pkButton->GetLabel());
}

TEST_F(BaseButtonTest, ResizingKeepsTheLabelMargins)
{
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String("Wide")));
    CGUIText* pkLabel = pkButton->GetLabel();
    pkLabel->SetTextWidth(60.0f);
    pkLabel->SetTextHeight(12.0f);
    pkButton->SetWidth(120.0f);
    pkButton->SetHeight(25.0f);
    // The label changes by the same amount as the button and not in proportion. Width 100 to 120
    // adds 20, so 60 becomes 80; height 30 to 25 takes 5 away, so 12 becomes 7.
    EXPECT_FLOAT_EQ(80.0f, pkLabel->GetTextWidth());
    EXPECT_FLOAT_EQ(7.0f, pkLabel->GetTextHeight());
    EXPECT_FLOAT_EQ(120.0f, pkButton->GetWidth());
}

TEST_F(BaseButtonTest, SetValueShowsTheValueAsLabel)
{
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String("x")));
    valuetest::CValueRecorder kRecorder;
    Observe(*pkButton, kRecorder);
    ForgetInvalidation();
    EXPECT_TRUE(pkButton->SetValue(CGUIValue(42)));
    EXPECT_EQ("42", RecordingGfxWrap::Utf8(*pkButton->GetLabel()->GetText()));
    EXPECT_TRUE(Invalidated());
    // One announcement at index 0,0 with the button as its source; another source would add "
    // foreign" to the entry.
    EXPECT_EQ(std::vector<std::string>{"42@0,0"}, kRecorder.m_kSeen);
    // The recorder is declared after the button and so is destroyed first. It has to be removed
    // before that, or the connector would keep a pointer to a dead observer.
    pkButton->GetDataPoolConnector()->RemoveObserver(&kRecorder);
}

TEST_F(BaseButtonTest, CopiesTakeTheLabelButNeverTheCommand)
{
    NSmartPtr::SharedPtr<CGUICommand> spCommand(new CCountingCmd());
    std::unique_ptr<CGUIBaseButton> pkSource(Make(Zt_String("Src"), spCommand));
    CGUIBaseButton kCopy(*pkSource);
    EXPECT_TRUE(kCopy.GetCommand().IsNull());
    ASSERT_NE(nullptr, kCopy.GetLabel());
    // The copy has a label object of its own, owned by the copy, so that the two buttons do not
    // share or free the same one.
    EXPECT_NE(pkSource->GetLabel(), kCopy.GetLabel());
    EXPECT_EQ(&kCopy, kCopy.GetLabel()->GetOwner());
    EXPECT_EQ("Src", RecordingGfxWrap::Utf8(*kCopy.GetLabel()->GetText()));

    std::unique_ptr<CGUIBaseButton> pkTarget(Make(Zt_String("Dst"), spCommand));
    // Assignment reuses the label object the target already has and changes its content. The
    // target's own command is dropped as well, not just the source's left out.
    CGUIText* pkOwnLabel = pkTarget->GetLabel();
    *pkTarget = *pkSource;
    EXPECT_TRUE(pkTarget->GetCommand().IsNull());
    EXPECT_EQ(pkOwnLabel, pkTarget->GetLabel());
    EXPECT_EQ("Src", RecordingGfxWrap::Utf8(*pkTarget->GetLabel()->GetText()));
    EXPECT_EQ(pkTarget.get(), pkTarget->GetLabel()->GetOwner());

    // Assigning from a button without a label removes the target's label.
    std::unique_ptr<CGUIBaseButton> pkBare(Make(Zt_String()));
    *pkTarget = *pkBare;
    EXPECT_EQ(nullptr, pkTarget->GetLabel());
}

TEST_F(BaseButtonTest, EmptyBlocksAreWrittenForNoCommandAndNoLabel)
{
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String()));
    // Both blocks are written even when empty, with 0 as the class ID, and the command comes
    // before the text. A reader that takes the blocks in order depends on both.
    const std::string kXML = WriteXML(*pkButton);
    const std::string::size_type uiCommand = kXML.find("<CommandClassID>0</CommandClassID>");
    const std::string::size_type uiText = kXML.find("<TextTypeID>0</TextTypeID>");
    ASSERT_NE(std::string::npos, uiCommand) << kXML;
    ASSERT_NE(std::string::npos, uiText) << kXML;
    EXPECT_LT(uiCommand, uiText);
    EXPECT_NE(std::string::npos, kXML.find(classid::Control(CGUIBaseButton::CONTROL_CLASS_ID)));
    EXPECT_NE(std::string::npos, kXML.find("<ClassVersion>2</ClassVersion>"));
    // The object's attributes come before the command.
    EXPECT_LT(kXML.find("<ObjectID>"), uiCommand);
}

TEST_F(BaseButtonTest, RoundTripsInXMLAndBinary)
{
    for (bool bBinary : {false, true})
    {
        // The loader has to create the command by its class ID, so this needs a command the
        // standard factory knows, which the test's own counting one is not. It is loaded but not
        // run.
        NSmartPtr::SharedPtr<CGUICommand> spCommand(new CGUIQuitCmd());
        std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String("Label"), spCommand));
        std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(*pkButton, bBinary);
        CGUIBaseButton* pkRead = dynamic_cast<CGUIBaseButton*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        ASSERT_NE(nullptr, pkRead->GetLabel());
        EXPECT_EQ("Label", RecordingGfxWrap::Utf8(*pkRead->GetLabel()->GetText()));
        EXPECT_EQ(pkRead, pkRead->GetLabel()->GetOwner());
        EXPECT_NE(nullptr, dynamic_cast<CGUIQuitCmd*>(pkRead->GetCommand().Get()));
        EXPECT_FLOAT_EQ(100.0f, pkRead->GetWidth());
        EXPECT_EQ(eID, pkRead->GetObjectID());
    }
}

TEST_F(BaseButtonTest, OldVersionsReadCommandAndLabelFirst)
{
    std::unique_ptr<CGUIBaseButton> pkButton(Make(Zt_String("Old")));
    // Differs from the 10 that Make uses, so the check at the end proves that the object's
    // attributes were read after the two blocks.
    pkButton->SetRelXPos(33.0f);
    std::string kXML = WriteXML(*pkButton);
    // Move the two blocks in front of the object's attributes and mark version 1.
    const std::string::size_type uiObject = kXML.find("<ClassVersion>", kXML.find("<ClassVersion>") + 1);
    const std::string::size_type uiBlocks = kXML.find("<GUICommand>");
    ASSERT_NE(std::string::npos, uiObject);
    ASSERT_NE(std::string::npos, uiBlocks) << kXML;
    const std::string::size_type uiEnd = kXML.find("</GUIBaseButton>");
    const std::string kTail = kXML.substr(uiBlocks, uiEnd - uiBlocks);
    std::string kOld =
        kXML.substr(0, uiObject) + kTail + kXML.substr(uiObject, uiBlocks - uiObject) + kXML.substr(uiEnd);
    // 30 is the length of the replaced tag: 14 for the opening, 1 for the digit and 15 for the
    // closing. The first match is the button's own version, as the start of the text was left in
    // place.
    kOld.replace(kOld.find("<ClassVersion>2</ClassVersion>"), 30, "<ClassVersion>1</ClassVersion>");

    CGUIBaseButton kRead;
    ReadOld(kRead, kOld);
    ASSERT_NE(nullptr, kRead.GetLabel());
    EXPECT_EQ("Old", RecordingGfxWrap::Utf8(*kRead.GetLabel()->GetText()));
    EXPECT_FLOAT_EQ(33.0f, kRead.GetRelXPos());
}
