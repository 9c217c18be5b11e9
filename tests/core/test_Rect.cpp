/*
 * Pins down how CGUIRect and CGUIPoint compute edges, keep the validity flag and go through the
 * XML stream. The geometry tests mostly run tables of cases, with Raw building rectangles whose
 * flag disagrees with their edges and ExpectEdges comparing the four edges and the flag together.
 * The stream tests put text in a CMemoryStream and attach a reader or writer to it. ReadFromStream
 * and WriteToStream take no stream argument, so that reader or writer has to exist and have its
 * file set before they are called.
 */
#include "support/StreamTestSupport.h"

#include "core/CGUIRect.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "zt/CGUIException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using streamtest::CLogCapture;
using streamtest::CMemoryStream;

namespace
{
struct Edges
{
    float x1, y1, x2, y2;
    bool valid;
};

// A rectangle with edges and flag set one by one, as drag code does.
CGUIRect Raw(float fX1, float fY1, float fX2, float fY2, bool bValid)
{
    // The four-float constructor would recompute the flag, so the members are set after default
    // construction. Otherwise 1, 1, 5, 5 with a false flag could not be built.
    CGUIRect kRect;
    kRect.m_fX1 = fX1;
    kRect.m_fY1 = fY1;
    kRect.m_fX2 = fX2;
    kRect.m_fY2 = fY2;
    kRect.m_bValid = bValid;
    return kRect;
}

// Compares floats exactly, so expected values must be ones the arithmetic hits without rounding. A
// NaN edge would fail here, as NaN is not equal to itself.
void ExpectEdges(const CGUIRect& kRect, const Edges& kExpected)
{
    EXPECT_EQ(kRect.m_fX1, kExpected.x1);
    EXPECT_EQ(kRect.m_fY1, kExpected.y1);
    EXPECT_EQ(kRect.m_fX2, kExpected.x2);
    EXPECT_EQ(kRect.m_fY2, kExpected.y2);
    EXPECT_EQ(kRect.m_bValid, kExpected.valid);
}

// The edges are ordered and span 4 by 4, so a result that treats this as empty must come from the
// flag and not from the edges.
const CGUIRect kInvalid = Raw(1, 1, 5, 5, false);
} // namespace

TEST(RectTest, ConstructionRecomputesTheFlag)
{
    struct Case
    {
        const char* name;
        CGUIRect rect;
        Edges expected;
    };
    // The flag is true when x1 < x2 and y1 < y2, so equal edges give false. Reversed edges are
    // kept as passed, not sorted. The size form adds to the corner: 10 + 5 = 15 and 20 + 6 = 26.
    const Case kCases[] = {
        {"default", CGUIRect(), {0, 0, 0, 0, false}},
        {"edges", CGUIRect(1, 2, 3, 4), {1, 2, 3, 4, true}},
        {"zero width", CGUIRect(5, 5, 5, 8), {5, 5, 5, 8, false}},
        {"zero height", CGUIRect(5, 5, 8, 5), {5, 5, 8, 5, false}},
        {"reversed", CGUIRect(3, 4, 1, 2), {3, 4, 1, 2, false}},
        {"corners", CGUIRect(CGUIPoint(1, 2), CGUIPoint(3, 4)), {1, 2, 3, 4, true}},
        {"size", CGUIRect(CGUIPoint(10, 20), 5, 6), {10, 20, 15, 26, true}},
        {"negative size", CGUIRect(CGUIPoint(10, 20), -5, 6), {10, 20, 5, 26, false}},
        {"assign", CGUIRect(1, 2, 3, 4).Assign(0, 0, 0, 1), {0, 0, 0, 1, false}},
        {"assign size", CGUIRect().Assign(CGUIPoint(-1, -2), 2, 3), {-1, -2, 1, 1, true}},
        {"nan", CGUIRect(NAN, 0, 1, 1), {NAN, 0, 1, 1, false}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // NaN needs its own check because ExpectEdges would fail on it.
        if (std::isnan(c.expected.x1))
        {
            EXPECT_TRUE(std::isnan(c.rect.m_fX1));
            EXPECT_FALSE(c.rect.m_bValid);
            continue;
        }
        ExpectEdges(c.rect, c.expected);
    }
    // A copy takes the flag as it is, even when it disagrees with the edges.
    const CGUIRect kCopy(Raw(10, 8, 2, 3, true));
    EXPECT_TRUE(kCopy.m_bValid);
}

TEST(RectTest, Overlaps)
{
    struct Case
    {
        CGUIRect a, b;
        bool overlaps;
    };
    // Shared borders do not count: 0..10 and 10..20 touch at 10 and give false, while starting at
    // 9.5 gives true. An empty rectangle overlaps nothing, even when it lies inside the other. In
    // the last two cases the edges are identical, so the false flag on either side alone decides.
    const Case kCases[] = {
        {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10), false},
        {CGUIRect(0, 0, 10, 10), CGUIRect(0, 10, 10, 20), false},
        {CGUIRect(0, 0, 10, 10), CGUIRect(9.5f, 9.5f, 20, 20), true},
        {CGUIRect(0, 0, 10, 10), CGUIRect(2, 2, 3, 3), true},
        {CGUIRect(2, 2, 3, 3), CGUIRect(0, 0, 10, 10), true},
        {CGUIRect(0, 0, 10, 10), CGUIRect(-5, -5, 0.5f, 0.5f), true},
        {CGUIRect(0, 0, 10, 10), CGUIRect(11, 11, 12, 12), false},
        {CGUIRect(5, 5, 5, 8), CGUIRect(0, 0, 10, 10), false},
        {CGUIRect(0, 0, 10, 10), CGUIRect(5, 5, 5, 8), false},
        {Raw(0, 0, 10, 10, false), CGUIRect(0, 0, 10, 10), false},
        {CGUIRect(0, 0, 10, 10), Raw(0, 0, 10, 10, false), false},
    };
    for (unsigned int i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i)
    {
        EXPECT_EQ(kCases[i].a.Overlaps(kCases[i].b), kCases[i].overlaps) << "case " << i;
    }
}

TEST(RectTest, Union)
{
    struct Case
    {
        CGUIRect a, b;
        Edges expected;
    };
    // Union takes the smaller low edges and the larger high ones, so a gap between the two is
    // covered as well: 0..1 and 10..11 give 0..11. An invalid operand is ignored in favour of the
    // valid one. With both invalid, the receiver keeps its own edges, 1, 1, 5, 5.
    const Case kCases[] = {
        {CGUIRect(0, 0, 10, 10), CGUIRect(5, -5, 20, 8), {0, -5, 20, 10, true}},
        {CGUIRect(0, 0, 1, 1), CGUIRect(10, 10, 11, 11), {0, 0, 11, 11, true}},
        {kInvalid, CGUIRect(1, 2, 3, 4), {1, 2, 3, 4, true}},
        {CGUIRect(1, 2, 3, 4), kInvalid, {1, 2, 3, 4, true}},
        {kInvalid, Raw(7, 7, 9, 9, false), {1, 1, 5, 5, false}},
        // The other's flag is taken as it is.
        {kInvalid, Raw(9, 9, 7, 7, true), {9, 9, 7, 7, true}},
    };
    for (unsigned int i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i)
    {
        SCOPED_TRACE(i);
        // Union changes its receiver, so it runs on a copy of the const table entry. The address
        // check shows that it returns the receiver itself, which allows chaining.
        CGUIRect kRect(kCases[i].a);
        EXPECT_EQ(&kRect.Union(kCases[i].b), &kRect);
        ExpectEdges(kRect, kCases[i].expected);
    }
}

TEST(RectTest, InterSect)
{
    struct Case
    {
        CGUIRect a, b;
        Edges expected;
    };
    // InterSect takes the larger low edges and the smaller high ones: in the first case x is
    // max(0, 5) = 5 to min(10, 20) = 10, and y is 0 to 8. Disjoint input therefore leaves reversed
    // edges with a false flag. If either operand is invalid, the receiver keeps its edges and ends
    // up invalid.
    const Case kCases[] = {
        {CGUIRect(0, 0, 10, 10), CGUIRect(5, -5, 20, 8), {5, 0, 10, 8, true}},
        {CGUIRect(0, 0, 10, 10), CGUIRect(2, 3, 4, 5), {2, 3, 4, 5, true}},
        // Touching: empty, and the computed edges stay.
        {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10), {10, 0, 10, 10, false}},
        {CGUIRect(0, 0, 10, 10), CGUIRect(20, 20, 30, 30), {20, 20, 10, 10, false}},
        {CGUIRect(0, 0, 10, 10), kInvalid, {0, 0, 10, 10, false}},
        {kInvalid, CGUIRect(0, 0, 10, 10), {1, 1, 5, 5, false}},
        {kInvalid, CGUIRect(2, 2, 3, 3), {1, 1, 5, 5, false}},
    };
    for (unsigned int i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i)
    {
        SCOPED_TRACE(i);
        CGUIRect kRect(kCases[i].a);
        EXPECT_EQ(&kRect.InterSect(kCases[i].b), &kRect);
        ExpectEdges(kRect, kCases[i].expected);
    }
}

TEST(RectTest, Normalise)
{
    struct Case
    {
        CGUIRect rect;
        Edges expected;
    };
    // Each axis is swapped on its own, and only while the flag is true; a reversed rectangle with
    // a false flag stays reversed. The flag is recomputed after a swap: 4, 8, 4, 3 becomes 4, 3,
    // 4, 8 and turns invalid because its width is zero.
    const Case kCases[] = {
        {Raw(10, 8, 2, 3, true), {2, 3, 10, 8, true}},
        {Raw(10, 8, 2, 3, false), {10, 8, 2, 3, false}},
        {Raw(4, 8, 4, 3, true), {4, 3, 4, 8, false}},
        {Raw(1, 8, 5, 3, true), {1, 3, 5, 8, true}},
        {Raw(5, 3, 1, 8, true), {1, 3, 5, 8, true}},
        // Already ordered: left alone, whatever the flag says.
        {Raw(1, 2, 3, 4, false), {1, 2, 3, 4, false}},
        {CGUIRect(1, 2, 3, 4), {1, 2, 3, 4, true}},
    };
    for (unsigned int i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i)
    {
        SCOPED_TRACE(i);
        CGUIRect kRect(kCases[i].rect);
        kRect.Normalise();
        ExpectEdges(kRect, kCases[i].expected);
    }
}

TEST(RectTest, MovesKeepSizeAndFlag)
{
    // The size is 20 by 40, so MoveTo(100, 50) puts the far corner at 120, 90. Move is relative
    // and continues from there.
    CGUIRect kRect(10, 20, 30, 60);
    EXPECT_EQ(&kRect.MoveTo(100, 50), &kRect);
    ExpectEdges(kRect, {100, 50, 120, 90, true});
    EXPECT_EQ(&kRect.Move(-100, 5), &kRect);
    ExpectEdges(kRect, {0, 55, 20, 95, true});
    EXPECT_EQ(&kRect.Move(CGUIPoint(1, -1)), &kRect);
    ExpectEdges(kRect, {1, 54, 21, 94, true});

    // The edges 1..5 become 0..4, and the flag stays false although they are in order.
    CGUIRect kInvalidMoved(kInvalid);
    kInvalidMoved.MoveTo(0, 0);
    ExpectEdges(kInvalidMoved, {0, 0, 4, 4, false});
    // The flag is never recomputed by a move.
    CGUIRect kReversed = Raw(5, 5, 1, 1, true);
    kReversed.Move(2, 2);
    ExpectEdges(kReversed, {7, 7, 3, 3, true});
}

TEST(RectTest, PointNegationAndCopies)
{
    CGUIPoint kPoint(0, 3);
    // Unary minus negates the operand in place and returns a reference to it, so kPoint itself has
    // changed after this line.
    CGUIPoint& rkResult = -kPoint;
    EXPECT_EQ(&rkResult, &kPoint);
    EXPECT_EQ(kPoint.m_fX, 0.0f);
    // -0.0f compares equal to 0.0f, so the sign bit is what shows that the zero was negated too.
    EXPECT_TRUE(std::signbit(kPoint.m_fX));
    EXPECT_EQ(kPoint.m_fY, -3.0f);

    const CGUIPoint kDefault;
    EXPECT_EQ(kDefault.m_fX, 0.0f);
    EXPECT_EQ(kDefault.m_fY, 0.0f);
    CGUIPoint kCopy(kPoint);
    kCopy = CGUIPoint(7, 8);
    EXPECT_EQ(kCopy.m_fX, 7.0f);
    EXPECT_EQ(kCopy.m_fY, 8.0f);
}

TEST(RectTest, StreamWritesPositionAndSize)
{
    CMemoryStream kStream(4096);
    {
        // The inner block destroys the writer before the text is compared.
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        // The flag is not written; a reversed rectangle gives a negative width.
        CGUIRect kRect = Raw(1.5f, 2, 0.5f, 6, true);
        kRect.WriteToStream();
        CGUIPoint kPoint(-1, 2.25f);
        kPoint.WriteToStream();
    }
    // Width is 0.5 - 1.5 = -1 and height 6 - 2 = 4. The rectangle writes a class version ahead of
    // its values; the point writes none.
    EXPECT_EQ(kStream.Written(), "<ClassVersion>1</ClassVersion>\n<X>1.500000</X>\n<Y>2.000000</Y>\n"
                                 "<Width>-1.000000</Width>\n<Height>4.000000</Height>\n"
                                 "<X>-1.000000</X>\n<Y>2.250000</Y>\n");
}

TEST(RectTest, StreamReadsVersionsUpTo1)
{
    struct Case
    {
        const char* version;
        const char* width;
        Edges expected;
    };
    // Versions below 1, even negative ones, read the same layout. The flag comes from the
    // resulting edges: width 4 gives 10 + 4 = 14 and true, width 0 gives 10..10 and false.
    const Case kCases[] = {
        {"1", "4", {10, 20, 14, 23, true}},
        {"0", "4", {10, 20, 14, 23, true}},
        {"-5", "4", {10, 20, 14, 23, true}},
        {"1", "0", {10, 20, 10, 23, false}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.version);
        CLogCapture kLog;
        // The point's tags follow directly, so reading it afterwards proves that the rectangle
        // consumed its own tags and no more.
        CMemoryStream kStream(std::string("<ClassVersion>") + c.version +
                              "</ClassVersion>\n<X>10</X>\n<Y>20</Y>\n" + "<Width>" + c.width +
                              "</Width>\n<Height>3</Height>\n<X>0.5</X>\n<Y>-2</Y>\n");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        CGUIRect kRect;
        kRect.ReadFromStream();
        ExpectEdges(kRect, c.expected);
        CGUIPoint kPoint;
        kPoint.ReadFromStream();
        EXPECT_EQ(kPoint.m_fX, 0.5f);
        EXPECT_EQ(kPoint.m_fY, -2.0f);
        EXPECT_TRUE(kLog.m_kLines.empty());
    }
}

TEST(RectTest, StreamRefusesVersion2)
{
    CLogCapture kLog;
    CMemoryStream kStream(std::string("\n\n<ClassVersion>2</ClassVersion>\n<X>10</X>\n"));
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    // Starts with known edges so that a partial read before the version is refused would show up
    // at the end.
    CGUIRect kRect(1, 2, 3, 4);
    try
    {
        kRect.ReadFromStream();
        ADD_FAILURE() << "version 2 was accepted";
    }
    catch (const CGUIStreamingException& e)
    {
        // For a version mismatch the exception carries the line number, while the file name and
        // both tag fields stay empty.
        EXPECT_EQ(e.GetLine(), 3u);
        EXPECT_TRUE(e.GetFileName().IsEmpty());
        EXPECT_TRUE(e.GetExpectedTag().IsEmpty());
        EXPECT_TRUE(e.GetReadTag().IsEmpty());
    }
    // Fatal on mismatch, because the next check indexes the first log line.
    ASSERT_EQ(kLog.m_kLines.size(), 1u);
    EXPECT_EQ(kLog.m_kLines[0],
              "ERROR: CGUIRect::ReadFromStream: Incompatible class version! Current version is 1, "
              "read version is 2.\n");
    ExpectEdges(kRect, {1, 2, 3, 4, true});
}
