/*
 * Takes the four borders of a nine-patch through the XML streams. The first test writes them to a
 * memory stream, checks the order of the tags in the text and reads that same text back; the
 * second feeds the reader a text with two tags swapped and expects an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "support/StreamTestSupport.h"
#include "resources/CGUINinePatch.h"
#include "zt/CGUIException.h"

TEST(NinePatchTest, StreamsTheFourBordersInTheirOrder)
{
    EXPECT_EQ(0u, CGUINinePatch().GetTop() + CGUINinePatch().GetBottom() + CGUINinePatch().GetLeft() +
                      CGUINinePatch().GetRight());

    streamtest::CMemoryStream kOut(4096);
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kOut.File());
        // 4000000000 lies above 2147483647, so a signed 32-bit step on the way out or back would
        // spoil it.
        CGUINinePatch(1, 2, 3, 4000000000u).WriteToStream();
        EXPECT_FALSE(kWriter.HasWriteFailed());
    }
    const std::string kText = kOut.Written();
    size_t uiAt = 0;
    // Each search starts at the previous hit, so a tag that stands too early counts as missing.
    for (const char* pcTag :
         {"NinePatchBorders", "<Top>1<", "<Bottom>2<", "<Left>3<", "<Right>4000000000<", "/NinePatchBorders"})
    {
        const size_t uiFound = kText.find(pcTag, uiAt);
        ASSERT_NE(std::string::npos, uiFound) << pcTag << " in " << kText;
        uiAt = uiFound;
    }

    streamtest::CMemoryStream kIn(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kIn.File());
    CGUINinePatch kRead;
    kRead.ReadFromStream();
    EXPECT_EQ(1u, kRead.GetTop());
    EXPECT_EQ(2u, kRead.GetBottom());
    EXPECT_EQ(3u, kRead.GetLeft());
    EXPECT_EQ(4000000000u, kRead.GetRight());
}

TEST(NinePatchTest, StreamErrorsPassOn)
{
    streamtest::CLogCapture kLog;
    // The borders in the wrong order.
    streamtest::CMemoryStream kIn(std::string("<NinePatchBorders>\n<Bottom>2</Bottom>\n<Top>1</Top>\n"
                                              "<Left>3</Left>\n<Right>4</Right>\n</NinePatchBorders>\n"));
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kIn.File());
    CGUINinePatch kRead;
    EXPECT_THROW(kRead.ReadFromStream(), CGUIException);
}
