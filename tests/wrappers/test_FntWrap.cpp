/*
 * Tests which font IDs CFntWrap::SetFont accepts and how FittingNumChars searches for the longest
 * piece of text that fits a width. CountingFntWrap supplies one-pixel characters and notes each
 * measured length, so both the result and the steps of the search can be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TraceRecorder.h"
#include "wrappers/CFntWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_String.h"

namespace
{
// Every character is one pixel wide; records the lengths it was asked to measure.
class CountingFntWrap : public CFntWrap
{
public:
    void Text(const float&, const float&, const Zt_String*) override {}
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        // Reads the text without a null check, so FittingNumChars must answer for a null text
        // before it measures.
        m_kMeasured.push_back(pkText->GetLength());
        rfWidth = static_cast<float>(pkText->GetLength());
        rfHeight = 10.0f;
    }
    // The table only grows; an equal or smaller count changes nothing and gives false.
    bool SetNOFFonts(unsigned int uiCount) override
    {
        if (uiCount <= m_uiNOFFonts)
        {
            return false;
        }
        m_uiNOFFonts = uiCount;
        return true;
    }

    std::vector<unsigned int> m_kMeasured;
};
} // namespace

TEST(FntWrapTest, SetFontAcceptsOnlyExistingSlots)
{
    TraceRecorder kRecorder;
    CountingFntWrap kFonts;
    kFonts.SetFont(FontResource_t(-2));
    kFonts.SetFont(FontResource_t(0));
    EXPECT_EQ(0, kFonts.GetFont());
    EXPECT_THROW(kFonts.SetFont(FontResource_t(1)), CGUIException);
    EXPECT_THROW(kFonts.SetFont(FontResource_t(-3)), CGUIException);
    // The largest ID a file can hold is refused like any other.
    EXPECT_THROW(kFonts.SetFont(FontResource_t(2147483647)), CGUIException);
    // The refused IDs left the last accepted font selected.
    EXPECT_EQ(0, kFonts.GetFont());
    const std::vector<std::string> kExpected = {"ERROR: CFntWrap::SetFont: Invalid font ID 1.\n",
                                                "ERROR: CFntWrap::SetFont: Invalid font ID -3.\n",
                                                "ERROR: CFntWrap::SetFont: Invalid font ID 2147483647.\n"};
    EXPECT_EQ(kExpected, kRecorder.m_kLines);

    // ID 1 was refused above and is legal once the table has four slots.
    ASSERT_TRUE(kFonts.SetNOFFonts(4));
    kFonts.SetFont(FontResource_t(1));
    EXPECT_EQ(1, kFonts.GetFont());
}

TEST(FntWrapTest, FittingNumCharsTestsOnlyThePositionsTheSearchReaches)
{
    CountingFntWrap kFonts;
    const Zt_String kText("abcdefghij");
    unsigned int uiCount = 99;

    // The whole text is measured first, and then the range is halved: 5 fits, 7 fits, 8 is wider
    // than 7.5, so 7 is the answer.
    kFonts.FittingNumChars(&kText, 7.5f, uiCount, false);
    EXPECT_EQ(7u, uiCount);
    EXPECT_EQ(std::vector<unsigned int>({10, 5, 7, 8}), kFonts.m_kMeasured);

    // From the end: the tail of 7 characters starts at index 3.
    kFonts.m_kMeasured.clear();
    kFonts.FittingNumChars(&kText, 7.5f, uiCount, true);
    EXPECT_EQ(3u, uiCount);

    // If all of the text fits, the search from the front gives the full length 10, and the one
    // from the end gives the start index 0.
    kFonts.FittingNumChars(&kText, 20.0f, uiCount, false);
    EXPECT_EQ(10u, uiCount);
    kFonts.FittingNumChars(&kText, 20.0f, uiCount, true);
    EXPECT_EQ(0u, uiCount);
    kFonts.FittingNumChars(nullptr, 20.0f, uiCount, false);
    EXPECT_EQ(0u, uiCount);

    // A single character that does not fit: the empty head is measured, not the text.
    const Zt_String kOne("x");
    kFonts.m_kMeasured.clear();
    kFonts.FittingNumChars(&kOne, 0.5f, uiCount, false);
    EXPECT_EQ(0u, uiCount);
    EXPECT_EQ(std::vector<unsigned int>({1, 0}), kFonts.m_kMeasured);
}
