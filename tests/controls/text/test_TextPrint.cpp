#include "TextTestSupport.h"

#include <string>

using namespace texttest;

namespace
{
class TextPrintTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        Redraw();
        m_pkGfx->TakeJournal();
    }
};
} // namespace

TEST_F(TextPrintTest, ColourFollowsTheOwnerStateWithTheAlphaFactor)
{
    CGUIText kText(m_pkOwner, Zt_String("Hi"), 0.0f, 0.0f, true);
    kText.SetTextColor(0xFF010203u, 0xFF040506u, 0xFF070809u, 0x800A0B0Cu);

    kText.PrintText();
    EXPECT_EQ((std::vector<std::string>{"Color(1, 2, 3, 255)", "Text(100, 50, Hi)"}), TakeTexts());

    // Highlight (or focus) first, pressed over it; grayed out when neither.
    objtest::EventHandler().SetHighlightedObject(m_pkOwner);
    kText.PrintText();
    EXPECT_EQ("Color(4, 5, 6, 255)", TakeTexts().front());
    objtest::EventHandler().SetPressedObject(m_pkOwner, false);
    kText.PrintText();
    EXPECT_EQ("Color(10, 11, 12, 128)", TakeTexts().front());
    objtest::EventHandler().SetPressedObject(nullptr, false);
    objtest::EventHandler().SetHighlightedObject(nullptr);
    m_pkOwner->SetGrayedOut(true);
    kText.PrintText();
    EXPECT_EQ("Color(7, 8, 9, 255)", TakeTexts().front());

    // The drawing alpha of the tree scales the colour's alpha (truncated).
    m_pkOwner->SetGrayedOut(false);
    m_pkGfx->SetDrawingAlpha(128);
    kText.PrintText();
    const unsigned int uiAlpha = static_cast<unsigned int>(255.0f * m_pkGfx->GetDrawingAlphaFactor());
    EXPECT_EQ("Color(1, 2, 3, " + std::to_string(uiAlpha) + ")", TakeTexts().front());
    EXPECT_GT(uiAlpha, 0u);
    EXPECT_LT(uiAlpha, 255u);
}

TEST_F(TextPrintTest, NothingForTheDummyTextOrWithoutOwner)
{
    CGUIText kDummy(m_pkOwner, TextID(0), 0.0f, 0.0f, true);
    kDummy.PrintText();
    CGUIText kOrphan(nullptr, Zt_String("x"), 0.0f, 0.0f, true);
    kOrphan.PrintText();
    EXPECT_TRUE(TakeTexts().empty());

    CGUIText kBound(m_pkOwner, TextID(1), 0.0f, 0.0f, true);
    kBound.PrintText();
    EXPECT_EQ("Text(100, 50, Hello)", TakeTexts().back());
}

TEST_F(TextPrintTest, RotationAndClipAreRestored)
{
    CGUIText kText(m_pkOwner, Zt_String("ab\ncd"), 10.0f, 5.0f, false);
    kText.SetRotation(3);
    m_pkGfx->m_bRecordClip = true;
    const CGUIRect kClip(0.0f, 0.0f, 250.0f, 600.0f);
    m_pkGfx->SetCliprect(kClip);
    m_pkGfx->TakeJournal();

    kText.PrintText();
    std::vector<std::string> kCalls;
    for (const std::string& kCall : m_pkGfx->TakeJournal())
    {
        if (kCall.rfind("Clip(", 0) == 0 || kCall.rfind("Text(", 0) == 0)
        {
            kCalls.push_back(kCall);
        }
    }
    // Rotation 3: lines side by side from X0, each at the bottom of its line box.
    EXPECT_EQ((std::vector<std::string>{"Clip(110, 55, 250, 150)", "Text(110, 75, ab)", "Text(120, 75, cd)",
                                        "Clip(0, 0, 250, 600)"}),
              kCalls);
    EXPECT_EQ(0u, m_pkFnt->m_eRotation);

    // A box outside the clip draws nothing and leaves the clip alone.
    m_pkGfx->SetCliprect(CGUIRect(0.0f, 0.0f, 50.0f, 50.0f));
    m_pkGfx->TakeJournal();
    kText.PrintText();
    for (const std::string& kCall : m_pkGfx->TakeJournal())
    {
        EXPECT_NE(0u, kCall.rfind("Text(", 0)) << kCall;
        EXPECT_NE(0u, kCall.rfind("Clip(", 0)) << kCall;
    }
    EXPECT_EQ(0u, m_pkFnt->m_eRotation);

    // An empty clip (an owner clipped away by its parent) is no licence to draw the box.
    m_pkGfx->SetCliprect(CGUIRect());
    m_pkGfx->TakeJournal();
    kText.PrintText();
    for (const std::string& kCall : m_pkGfx->TakeJournal())
    {
        EXPECT_NE(0u, kCall.rfind("Text(", 0)) << kCall;
        EXPECT_NE(0u, kCall.rfind("Clip(", 0)) << kCall;
    }
}

TEST_F(TextPrintTest, OnlyVisibleLinesAreIssued)
{
    std::string kLines;
    for (int i = 0; i < 1000; ++i)
    {
        kLines += (i == 0 ? "" : "\n") + std::to_string(i);
    }
    CGUIText kText(m_pkOwner, Zt_String(kLines.c_str()), 10.0f, 5.0f, false);
    kText.SetTextHeight(20000.0f);
    ASSERT_EQ(1000u, kText.GetNumberOfLines());

    struct Case
    {
        unsigned int uiRotation;
        CGUIRect kClip;
        std::vector<std::string> kExpected;
    };
    // Lines are 10 px apart from Y0 = 55 (rotation 0) or X0 = 110 (rotation 3); 1000 lines
    // need rh = 10000.
    const Case akCases[] = {
        {0,
         CGUIRect(0.0f, 100.0f, 800.0f, 130.0f),
         {"Text(110, 95, 4)", "Text(110, 105, 5)", "Text(110, 115, 6)", "Text(110, 125, 7)"}},
        // Rotation 2 stacks upwards from Y0 + rh = 10055, each line right-aligned at X0 + w.
        {2,
         CGUIRect(0.0f, 100.0f, 800.0f, 130.0f),
         {"Text(140, 135, 992)", "Text(140, 125, 993)", "Text(140, 115, 994)", "Text(140, 105, 995)",
          "Text(140, 95, 996)"}},
        {3,
         CGUIRect(140.0f, 0.0f, 160.0f, 600.0f),
         {"Text(130, 65, 2)", "Text(140, 65, 3)", "Text(150, 65, 4)", "Text(160, 65, 5)"}},
        // Rotation 1 stacks leftwards from X0 + rh = 10110.
        {1,
         CGUIRect(140.0f, 0.0f, 160.0f, 600.0f),
         {"Text(170, 55, 994)", "Text(160, 55, 995)", "Text(150, 55, 996)", "Text(140, 55, 997)"}},
    };
    for (const Case& c : akCases)
    {
        kText.SetRotation(c.uiRotation);
        if (c.uiRotation == 3)
        {
            // Turned, the lines run along the height and stack along the width.
            kText.SetTextHeight(20000.0f);
            kText.SetTextWidth(20000.0f);
        }
        m_pkGfx->SetCliprect(c.kClip);
        m_pkGfx->TakeJournal();
        kText.PrintText();
        std::vector<std::string> kTexts;
        for (const std::string& kCall : TakeTexts())
        {
            if (kCall.rfind("Text(", 0) == 0)
            {
                kTexts.push_back(kCall);
            }
        }
        EXPECT_EQ(c.kExpected, kTexts) << c.uiRotation;
    }
}
