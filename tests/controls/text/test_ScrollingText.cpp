/*
 * Checks a scrolling text against two sets of coordinates: the window, which the public getters
 * report, and the moving box behind it, which a small subclass exposes. The tests build a text on
 * the fixture's owner, set its size and scrolling condition, let time pass with Tick() or print
 * it, and compare both sets. The graphics wrapper's journal, clip and invalidated rectangles show
 * what reached the screen. Streaming and copying come last, where the shifted position of a
 * running scroll must not get into the result.
 */
#include "TextFieldTestSupport.h"

#include "controls/text/CGUIScrollingText.h"

using namespace fieldtest;
using texttest::Std;

namespace
{
// Shows the box behind the window.
class COpenScrolling : public CGUIScrollingText
{
public:
    using CGUIScrollingText::CGUIScrollingText;
    // While a scroll runs these members hold the shifted and enlarged box, whereas GetRelXPos()
    // and GetTextWidth() keep to the window. In the manual test BoxX() is 2 while GetRelXPos() is
    // still 5.
    float BoxX() const { return m_fRelXPos; }
    float BoxY() const { return m_fRelYPos; }
    float BoxWidth() const { return m_fTextWidth; }
    float BoxHeight() const { return m_fTextHeight; }
};

class ScrollingTextTest : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // The first drawing happens here and its journal entries are dropped, so that a test sees
        // only the calls it causes itself.
        Redraw();
        m_pkGfx->TakeJournal();
    }

    // "Hello" (50 px) in a single-line box 100 x 10 at (0, 0) of the owner.
    std::unique_ptr<COpenScrolling> Ticker(const char* pcText = "Hello", float fWidth = 100.0f)
    {
        std::unique_ptr<COpenScrolling> pkText(
            new COpenScrolling(m_pkOwner, Zt_String(pcText), 0.0f, 0.0f, true));
        pkText->SetTextWidth(fWidth);
        pkText->SetTextHeight(10.0f);
        return pkText;
    }
};
} // namespace

TEST_F(ScrollingTextTest, ManualModeScrollsOnlyWhenSwitched)
{
    std::unique_ptr<CGUIText> pkMade(
        CGUIStandardFactory().CreateText(TextTypeID_t(CGUIScrollingText::ciTextTypeID)));
    auto* pkFactory = dynamic_cast<CGUIScrollingText*>(pkMade.get());
    ASSERT_NE(nullptr, pkFactory);
    EXPECT_EQ(CGUIScrollingText::SCROLL_MANUAL, pkFactory->GetAnimationMode());

    // 18 characters of 10 px make 180 px, so the window of 100 cuts the text. Manual mode must
    // still not start by itself.
    std::unique_ptr<COpenScrolling> pkText = Ticker("A much longer text", 100.0f);
    pkText->SetTextWidth(100.0f);
    pkText->SetRelXPos(5.0f);
    for (int i = 0; i < 3; ++i)
    {
        pkText->PrintText();
        Tick();
    }
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(5.0f, pkText->BoxX());

    pkText->SetAnimationActive(true);
    ASSERT_TRUE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(180.0f, pkText->BoxWidth());
    EXPECT_FLOAT_EQ(100.0f, pkText->GetTextWidth());
    // Each tick is one step of 1 px to the left: 5 - 3 = 2.
    Tick(3);
    EXPECT_FLOAT_EQ(2.0f, pkText->BoxX());
    EXPECT_FLOAT_EQ(5.0f, pkText->GetRelXPos());

    // Stopping gives the box the window's geometry back: x from 2 to 5, width from 180 to 100.
    pkText->SetAnimationActive(false);
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(5.0f, pkText->BoxX());
    EXPECT_FLOAT_EQ(100.0f, pkText->BoxWidth());
    Tick();
    EXPECT_FLOAT_EQ(5.0f, pkText->BoxX());

    // Another condition ignores the manual switch.
    pkText->SetAnimationMode(CGUIScrollingText::SCROLL_FOCUSSED);
    pkText->SetAnimationActive(true);
    EXPECT_FALSE(pkText->IsScrolling());
}

TEST_F(ScrollingTextTest, CutConditionStartsAtTheNextPrint)
{
    std::unique_ptr<COpenScrolling> pkText = Ticker("Hello", 100.0f);
    pkText->SetAnimationMode(CGUIScrollingText::SCROLL_CUT);
    pkText->PrintText();
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_FALSE(pkText->IsCut());

    // The 50 px no longer fit into 30, but the cut is judged in PrintText(), so the setter alone
    // starts nothing.
    pkText->SetTextWidth(30.0f);
    EXPECT_FALSE(pkText->IsScrolling());
    pkText->PrintText();
    ASSERT_TRUE(pkText->IsScrolling());
    EXPECT_TRUE(pkText->IsCut());
    EXPECT_FLOAT_EQ(30.0f, pkText->GetTextWidth());
    EXPECT_FLOAT_EQ(50.0f, pkText->BoxWidth());

    // Widening the window while scrolling ends it at the next print.
    pkText->SetTextWidth(80.0f);
    EXPECT_FLOAT_EQ(80.0f, pkText->GetTextWidth());
    // The width set during the scroll went to the window. This print finds that 50 px fit into 80,
    // ends the scroll and gives the box that width.
    pkText->PrintText();
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(80.0f, pkText->BoxWidth());
}

TEST_F(ScrollingTextTest, FocusConditionStopsAStepAfterFocusLoss)
{
    // The condition depends on the owner's focus, not on the text's. The owner has the focus
    // before the mode is set, so SetAnimationMode() starts the scroll at once, without a print.
    m_pkOwner->SetFocussable(true);
    std::unique_ptr<COpenScrolling> pkText = Ticker();
    objtest::EventHandler().SetFocussedObject(m_pkOwner);
    pkText->SetAnimationMode(CGUIScrollingText::SCROLL_FOCUSSED);
    ASSERT_TRUE(pkText->IsScrolling());
    Tick(4);
    EXPECT_FLOAT_EQ(-4.0f, pkText->BoxX());

    // Losing the focus does not stop the text by itself. The next step checks the condition, ends
    // the scroll and puts the box back from -4 to 0 instead of moving it to -5.
    objtest::EventHandler().SetFocussedObject(nullptr);
    EXPECT_TRUE(pkText->IsScrolling());
    Tick();
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(0.0f, pkText->BoxX());
    EXPECT_FLOAT_EQ(100.0f, pkText->BoxWidth());
}

TEST_F(ScrollingTextTest, StepsWrapAroundTheBand)
{
    // One row per step size; a positive step moves the text left, a negative one right. The tick
    // count leads to the first position beyond -100 or 100, and the last value is where the
    // following tick puts the box.
    struct Case_t
    {
        int m_iStep;
        unsigned int m_uiTicksToEdge;
        float m_fAtEdge;
        float m_fAfter;
    };
    // Window 100 at x 0: the text re-enters at the far edge once it has left the band.
    for (const Case_t& rkCase :
         {Case_t{1, 101, -101.0f, 100.0f}, Case_t{-2, 51, 102.0f, -100.0f}, Case_t{3, 34, -102.0f, 100.0f}})
    {
        std::unique_ptr<COpenScrolling> pkText = Ticker();
        pkText->SetAnimationStepSize(rkCase.m_iStep);
        pkText->SetAnimationActive(true);
        Tick();
        EXPECT_FLOAT_EQ(static_cast<float>(-rkCase.m_iStep), pkText->BoxX()) << rkCase.m_iStep;
        // One tick is already spent, hence the - 1. The limit must be passed, not just met: with
        // step 1 the box is at -100 after 100 ticks, goes on to -101, and only tick 102 sets it to
        // 100. The overshoot is dropped, so step 3 also re-enters at exactly 100 after -102.
        Tick(rkCase.m_uiTicksToEdge - 1);
        EXPECT_FLOAT_EQ(rkCase.m_fAtEdge, pkText->BoxX()) << rkCase.m_iStep;
        Tick();
        EXPECT_FLOAT_EQ(rkCase.m_fAfter, pkText->BoxX()) << rkCase.m_iStep;
        EXPECT_FLOAT_EQ(0.0f, pkText->GetRelXPos());
        EXPECT_FLOAT_EQ(100.0f, pkText->GetTextWidth());
    }
}

TEST_F(ScrollingTextTest, PrintingIsClippedToTheWindowAndStepsInvalidateTheTextOnly)
{
    std::unique_ptr<COpenScrolling> pkText = Ticker("A much longer text", 60.0f);
    pkText->SetRelXPos(20.0f);
    pkText->SetRelYPos(30.0f);
    pkText->SetAnimationActive(true);
    Tick(5);
    m_pkGfx->TakeJournal();
    m_pkGfx->SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
    // A known outer clip, so that reading it after the print shows whether PrintText() has put it
    // back.
    m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    pkText->PrintText();
    const std::vector<std::string> kTexts = TakeTexts();
    ASSERT_FALSE(kTexts.empty());
    // The owner lies at (100, 50): x is 100 + 20 - 5 after five steps, y is 50 + 30. The whole
    // string is drawn and the clip does the cutting.
    EXPECT_EQ("Text(115, 80, A much longer text)", kTexts.back());
    CGUIRect kClip;
    m_pkGfx->GetCliprect(kClip);
    EXPECT_FLOAT_EQ(800.0f, kClip.m_fX2);

    m_pkGfx->ResetInvalidation();
    Tick();
    const std::vector<std::string> kRects = InvalidatedRects();
    ASSERT_FALSE(kRects.empty());
    for (Zt_TIterator<CGUIRect> kIt = m_pkGfx->GetInvalidatedRects().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        // The text's line grown by 4, never the owner's whole height.
        EXPECT_LE(kIt->m_fY2 - kIt->m_fY1, 18.0f);
        EXPECT_GE(kIt->m_fY1, 76.0f);
    }
}

TEST_F(ScrollingTextTest, PrintClipsToTheWindow)
{
    // The clip in force while the text is drawn, seen through the owner's own wrapper call.
    std::unique_ptr<COpenScrolling> pkText = Ticker("A much longer text", 60.0f);
    pkText->SetRelXPos(20.0f);
    pkText->SetAnimationActive(true);
    // PreparePrint() leaves its clip in force, so the window can be read from it: x from 100 + 20
    // to 120 + 60, y from 50 to 60. The box, 180 wide by now, must not widen it.
    pkText->PreparePrint();
    CGUIRect kClip;
    m_pkGfx->GetCliprect(kClip);
    EXPECT_FLOAT_EQ(120.0f, kClip.m_fX1);
    EXPECT_FLOAT_EQ(50.0f, kClip.m_fY1);
    EXPECT_FLOAT_EQ(180.0f, kClip.m_fX2);
    EXPECT_FLOAT_EQ(60.0f, kClip.m_fY2);
}

TEST_F(ScrollingTextTest, VerticalScrollingKeepsItsWindow)
{
    std::unique_ptr<COpenScrolling> pkText(
        new COpenScrolling(m_pkOwner, Zt_String("one two three four"), 0.0f, 5.0f, false));
    // A width of 40 breaks the text into lines that together are higher than 20, which is what
    // counts as cut when scrolling vertically.
    pkText->SetTextWidth(40.0f);
    pkText->SetTextHeight(20.0f);
    pkText->SetScrollVertical(true);
    pkText->SetAnimationMode(CGUIScrollingText::SCROLL_CUT);
    pkText->PrintText();
    ASSERT_TRUE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(20.0f, pkText->GetTextHeight());
    EXPECT_FLOAT_EQ(5.0f, pkText->GetRelYPos());
    EXPECT_GT(pkText->BoxHeight(), 20.0f);
    Tick(2);
    EXPECT_FLOAT_EQ(3.0f, pkText->BoxY());

    // Re-evaluating the cut while scrolling leaves the window as it was.
    pkText->SetTextHeight(21.0f);
    // The cut is measured against the window of 21. Measured against the enlarged box the text
    // would fit, and the scroll would end here.
    pkText->PrintText();
    EXPECT_TRUE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(21.0f, pkText->GetTextHeight());
    // Manual mode has to come first, because SetAnimationActive() is ignored under another
    // condition. The box then takes the window's changed height of 21 and its unshifted y of 5.
    pkText->SetAnimationMode(CGUIScrollingText::SCROLL_MANUAL);
    pkText->SetAnimationActive(false);
    EXPECT_FLOAT_EQ(21.0f, pkText->BoxHeight());
    EXPECT_FLOAT_EQ(5.0f, pkText->BoxY());
}

TEST_F(ScrollingTextTest, IntervalChangesReRegisterAndZeroEndsTheCallbacks)
{
    std::unique_ptr<COpenScrolling> pkText = Ticker();
    pkText->SetAnimationActive(true);
    // A new interval keeps the running scroll going; at 60, four ticks make two steps of 1 px.
    pkText->SetAnimationInterval(60);
    Tick(4);
    EXPECT_FLOAT_EQ(-2.0f, pkText->BoxX());
    pkText->SetAnimationInterval(0);
    EXPECT_FALSE(pkText->IsScrolling());
    // The position is not restored.
    EXPECT_FLOAT_EQ(-2.0f, pkText->BoxX());
}

TEST_F(ScrollingTextTest, StreamsTheUnscrolledGeometryAndReadsOlderVersions)
{
    std::unique_ptr<COpenScrolling> pkText = Ticker();
    pkText->SetScrollVertical(false);
    pkText->SetAnimationInterval(45);
    pkText->SetAnimationStepSize(-3);
    pkText->SetRotation(2);
    pkText->SetAnimationActive(true);
    Tick(7);
    // Writing ends the running scroll first, so the stream gets the window, x 0 and width 100, and
    // not the shifted box.
    const std::string kText = WriteXML(*pkText);
    EXPECT_FALSE(pkText->IsScrolling());
    EXPECT_FLOAT_EQ(0.0f, pkText->BoxX());
    EXPECT_NE(std::string::npos, kText.find("<TextXPos>0.000000</TextXPos>"));
    EXPECT_NE(std::string::npos, kText.find("<TextWidth>100.000000</TextWidth>"));
    EXPECT_NE(std::string::npos,
              kText.find("<GUIScrollingText>\n<ScrollingCondition>4</ScrollingCondition>\n<ScrollVertical>"
                         "false</ScrollVertical>\n<AnimationInterval>45</AnimationInterval>\n"
                         "<AnimationStepSize>-3</AnimationStepSize>\n</GUIScrollingText>"));

    CGUIScrollingText kRead;
    ReadXML(kRead, kText);
    EXPECT_EQ(45u, kRead.GetAnimationInterval());
    EXPECT_EQ(-3, kRead.GetAnimationStepSize());
    EXPECT_EQ("Hello", Std(*kRead.GetText()));
    EXPECT_FLOAT_EQ(100.0f, kRead.GetTextWidth());
    // The rotation is written as set, but a scrolling text comes back from the stream with 0.
    EXPECT_NE(std::string::npos, kText.find("<Rotation>2</Rotation>"));
    EXPECT_EQ(0, kRead.GetRotation());

    // Versions 0 and 1 hold the four values first, without comment tags.
    const std::string kTextPart = kText.substr(kText.find("<ClassVersion>7</ClassVersion>"),
                                               kText.find("<GUIScrollingText>\n<Scrolling") -
                                                   kText.find("<ClassVersion>7</ClassVersion>"));
    // kTextPart is the current stream from its first version 7 header up to the scrolling
    // attributes. Put behind the four values, it gives the old order, and "Hello" shows that
    // reading found the text after them.
    for (unsigned int uiVersion : {0u, 1u})
    {
        CGUIScrollingText kOld;
        ReadXML(kOld, "<ClassVersion>" + std::to_string(uiVersion) +
                          "</ClassVersion>\n<ScrollingCondition>2</ScrollingCondition>\n<ScrollVertical>true"
                          "</ScrollVertical>\n<AnimationInterval>70</AnimationInterval>\n<AnimationStepSize>"
                          "5</AnimationStepSize>\n" +
                          kTextPart);
        EXPECT_EQ(CGUIScrollingText::SCROLL_CUT, kOld.GetAnimationMode());
        EXPECT_TRUE(kOld.GetScrollVertical());
        EXPECT_EQ(70u, kOld.GetAnimationInterval());
        EXPECT_EQ(5, kOld.GetAnimationStepSize());
        EXPECT_EQ("Hello", Std(*kOld.GetText()));
        EXPECT_FALSE(kOld.IsScrolling());
    }
}

TEST_F(ScrollingTextTest, RotationIsForcedToZeroAndCopiesAreIdle)
{
    CGUIText kPlain(m_pkOwner, Zt_String("Turned"), 0.0f, 0.0f, true);
    kPlain.SetRotation(1);
    kPlain.SetTextWidth(30.0f);
    CGUIScrollingText kFromPlain(kPlain);
    EXPECT_EQ(0, kFromPlain.GetRotation());
    EXPECT_EQ(CGUIScrollingText::SCROLL_MANUAL, kFromPlain.GetAnimationMode());
    EXPECT_FLOAT_EQ(30.0f, kFromPlain.GetTextWidth());

    std::unique_ptr<COpenScrolling> pkText = Ticker("A much longer text", 60.0f);
    pkText->SetAnimationStepSize(4);
    pkText->SetAnimationActive(true);
    Tick(2);
    // The source's box is two steps of 4 away from its window at this point. The clone takes the
    // step size and the window, x 0 and width 60, and is idle.
    std::unique_ptr<CGUIText> pkClone(pkText->Clone());
    auto* pkCopy = dynamic_cast<CGUIScrollingText*>(pkClone.get());
    ASSERT_NE(nullptr, pkCopy);
    EXPECT_FALSE(pkCopy->IsScrolling());
    EXPECT_EQ(4, pkCopy->GetAnimationStepSize());
    EXPECT_FLOAT_EQ(60.0f, pkCopy->GetTextWidth());
    EXPECT_FLOAT_EQ(0.0f, pkCopy->GetRelXPos());
}
