#include "support/StreamTestSupport.h"

#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
const CGUIStreamReader::CountedList_t ckList = {"Op:", "a list", "Count", "E", "element"};

// An XML reader over the text, as the file 'd.xml', which the lines name.
struct CNamedFile
{
    explicit CNamedFile(const std::string& kText) : m_kStream(kText)
    {
        m_kReader.SetStreamingFile(m_kStream.File(), Zt_String("d.xml"));
    }
    CMemoryStream m_kStream;
    CGUIStreamReaderXML m_kReader;
};
} // namespace

// A negative count reads the entries that stand before the end of the element being read, each
// opening with the entry's tag at the list's own depth, and says so in one line at the count.
TEST(StreamEntries, ANegativeCountReadsTheEntriesBeforeTheElementEnds)
{
    const struct
    {
        const char* pcWhat;
        std::string kEntries;
        const char* pcEntryTag;
        unsigned int uiRead;
        const char* pcSaid;
        // The tag read after the count; null where it is markup the reader refuses.
        const char* pcFirst;
    } akCases[] = {
        {"entries of two elements", "<E>1</E>\n<F>x</F>\n<E>2</E>\n<F>y</F>\n", "E", 2,
         "it reads the 2 elements the file holds.", "E"},
        {"an entry holding an element of the entry's name, and an empty element",
         "<E>\n<E>1</E>\n</E>\n<E/>\n<E>2</E>\n", "E", 2, "it reads the 2 elements the file holds.", "E"},
        {"a declaration and a comment", "<?xml?>\n<!-- E -->\n<E>1</E>\n", "E", 1,
         "it reads the 1 element the file holds.", nullptr},
        {"entries of any name", "<A>1</A>\n<B>\n<C>2</C>\n</B>\n", nullptr, 2,
         "it reads the 2 elements the file holds.", "A"},
        {"no entries", "", "E", 0, "it reads no elements.", "/Block"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CNamedFile kFile("<Count>-3</Count>\n" + rkCase.kEntries + "</Block>\n<E>9</E>\n");
        CGUIStreamReaderXML& kReader = kFile.m_kReader;
        CLogCapture kLog;
        CGUIStreamReader::CountedList_t kList = ckList;
        kList.pcEntryTag = rkCase.pcEntryTag;
        EXPECT_EQ(rkCase.uiRead, kReader.EntriesToRead(kList, kReader.ReadInt("Count")));
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        ASSERT_EQ(1u, kErrors.size());
        EXPECT_EQ(std::string("ERROR: Op: The description gives a list the negative Count -3; ") +
                      rkCase.pcSaid + " (file 'd.xml', line 1)\n",
                  kErrors[0]);
        // Nothing is consumed: the entries are read next.
        if (rkCase.pcFirst == nullptr)
        {
            EXPECT_THROW(kReader.DeleteCommentTag(""), CGUIStreamingException);
            continue;
        }
        kReader.DeleteCommentTag("");
        EXPECT_EQ(rkCase.pcFirst, ToStd(kReader.GetLastTagRead()));
    }
}

// Any other count than the entries the file holds is named at the count, and the entries are read;
// entries of unequal shape, or elements before the first, show a tag astray, not a count: the count
// is taken as written, and the reader fails where the file parts from it.
TEST(StreamEntries, ACountOtherThanTheEntriesHeldIsNamedAndTheEntriesAreRead)
{
    const struct
    {
        const char* pcWhat;
        const char* pcCount;
        std::string kEntries;
        const char* pcNextTag;
        unsigned int uiRead;
        // The line's end after "Count N", or null for none.
        const char* pcSaid;
    } akCases[] = {
        {"more than held", "5", "<E>1</E>\n", nullptr, 1, ", but the file holds 1 element; it reads the 1."},
        {"fewer than held", "1", "<E>1</E>\n<F/>\n<F>x</F>\n<E>2</E>\n<F>y</F>\n", nullptr, 2,
         ", but the file holds 2 elements; it reads the 2."},
        {"none of those held", "0", "<E>1</E>\n<E>2</E>\n", nullptr, 2,
         ", but the file holds 2 elements; it reads the 2."},
        {"some where none are held", "2", "", nullptr, 0, ", but the file holds 0 elements; it reads none."},
        {"as many as held, the last followed by other elements", "2",
         "<E>1</E>\n<F>x</F>\n<E>2</E>\n<F>y</F>\n<G>z</G>\n", nullptr, 2, nullptr},
        {"entries of unequal shape", "1", "<E>1</E>\n<E>2</E>\n<F>x</F>\n<E>3</E>\n", nullptr, 1, nullptr},
        {"a last entry shorter than the others", "1", "<E>1</E>\n<F>x</F>\n<E>2</E>\n", nullptr, 1, nullptr},
        {"an element before the first entry", "3", "<F>x</F>\n<E>1</E>\n", nullptr, 3, nullptr},
        {"entries up to the next tag", "3", "<E>1</E>\n<Next>0</Next>\n<E>2</E>\n", "Next", 1,
         ", but the file holds 1 element; it reads the 1."},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CNamedFile kFile(std::string("<Count>") + rkCase.pcCount + "</Count>\n" + rkCase.kEntries +
                         "</Block>\n<E>9</E>\n");
        CGUIStreamReaderXML& kReader = kFile.m_kReader;
        CLogCapture kLog;
        CGUIStreamReader::CountedList_t kList = ckList;
        kList.pcNextTag = rkCase.pcNextTag;
        EXPECT_EQ(rkCase.uiRead, kReader.EntriesToRead(kList, kReader.ReadInt("Count")));
        EXPECT_EQ(
            rkCase.pcSaid == nullptr
                ? std::vector<std::string>{}
                : std::vector<std::string>{std::string("ERROR: Op: The description gives a list Count ") +
                                           rkCase.pcCount + rkCase.pcSaid + " (file 'd.xml', line 1)\n"},
            kLog.With("ERROR: "));
    }

    // A list of the file itself names no object; with a place for the line, it is not logged.
    CNamedFile kFile("<Count>3</Count>\n<E>1</E>\n</Block>\n");
    CGUIStreamReaderXML& kReader = kFile.m_kReader;
    CLogCapture kLog;
    CGUIStreamReader::CountedList_t kList = ckList;
    kList.pcOwner = nullptr;
    Zt_String kLine;
    EXPECT_EQ(1u, kReader.EntriesToRead(kList, kReader.ReadInt("Count"), &kLine));
    EXPECT_EQ("Op: Count 3, but the file holds 1 element; it reads the 1. (file 'd.xml', line 1)\n",
              ToStd(kLine));
    EXPECT_TRUE(kLog.m_kLines.empty());
}

// Where the entries cannot be seen (a file that ends before its element does, the binary form) a count
// is taken as written, and a negative one reads none.
TEST(StreamEntries, UnseenEntriesTakeTheCountAndANegativeOneReadsNone)
{
    {
        CMemoryStream kStream("<Count>5</Count>\n<E>1</E>\n");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        CLogCapture kLog;
        EXPECT_EQ(5u, kReader.EntriesToRead(ckList, kReader.ReadInt("Count")));
        EXPECT_TRUE(kLog.With("ERROR: ").empty());
    }
    {
        CMemoryStream kStream("<Count>-1</Count>\n<E>1</E>\n");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        CLogCapture kLog;
        EXPECT_EQ(0u, kReader.EntriesToRead(ckList, kReader.ReadInt("Count")));
        ASSERT_EQ(1u, kLog.With("ERROR: ").size());
        EXPECT_NE(std::string::npos, kLog.With("ERROR: ")[0].find("it reads no elements."));
    }
    {
        const unsigned char aucCount[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
        CMemoryStream kStream(std::string(reinterpret_cast<const char*>(aucCount), sizeof(aucCount)));
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kStream.File());
        CLogCapture kLog;
        EXPECT_EQ(0u, kReader.EntriesToRead(ckList, kReader.ReadInt("Count")));
        ASSERT_EQ(1u, kLog.With("ERROR: ").size());
        EXPECT_NE(std::string::npos,
                  kLog.With("ERROR: ")[0].find("the negative Count -1; it reads no elements."));
    }
}
