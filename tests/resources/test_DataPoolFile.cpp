/*
 * Checks how the pool is written to and read from its XML file, including older file versions and
 * the log line that names a fault. Most tests build the text from small helpers that put one
 * element on a line, write it as pool.xml, clear the trace, read it, and compare both log and
 * pool. A wrong count of rows, columns or entries is reported and the values held are still read.
 * A value that cannot be read ends the file, and what was read before it stays. The helpers must
 * keep their order and their line layout, because the expected messages contain line numbers.
 */
#include "DataPoolTestSupport.h"

#include "resources/CGUIResourceManager.h"
#include "zt/CGUIException.h"

namespace
{
// Ends with a newline, as Element does, so that a line number in a message can be worked out by
// counting the calls.
std::string Tag(const std::string& kTag)
{
    return "<" + kTag + ">\n";
}

std::string Element(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

// One value takes three lines: class version, type and content. The messages expected below name
// ReadInt for a content of type 0.
std::string IntValue(int iValue)
{
    return Element("ClassVersion", "2") + Element("PropertyType", "0") +
           Element("PropertyValue", std::to_string(iValue));
}

// An entry of a hand-made file: its observers, then whatever values the version carries.
std::string EntryText(const std::vector<int>& kObservers, const std::string& kValues)
{
    // Without observers this opening takes four lines, so RowCount is the fifth line of an entry.
    // An entry with both counts and one int is ten lines long.
    std::string kText = Tag("DataPoolEntry") +
                        Element("NumberOfObservers", std::to_string(kObservers.size())) + Tag("Observers");
    for (int iObject : kObservers)
    {
        kText += Element("ObserverObjectID", std::to_string(iObject));
    }
    return kText + Tag("/Observers") + kValues + Tag("/DataPoolEntry");
}

std::string PoolText(int iVersion, int iFirst, int iCount, const std::string& kEntries)
{
    return Tag("DataPool") + Element("FileVersion", std::to_string(iVersion)) +
           Element("IDofFirstEntry", std::to_string(iFirst)) +
           Element("NumberOfEntries", std::to_string(iCount)) + kEntries + Tag("/DataPool");
}

// Adds to the pool's fixture a check of an entry's size and one for files that must be refused
// with a single log line.
class DataPoolFileTest : public DataPoolTest
{
protected:
    void TearDown() override
    {
        // The flag belongs to the resource manager, which outlives the test. Resetting it here
        // also covers a test that ends early, so later tests see file names unchanged.
        CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(false);
        DataPoolTest::TearDown();
    }

    static void ExpectQuantity(int iID, unsigned int uiColumns, unsigned int uiRows)
    {
        // GetQuantity leaves its arguments alone for an unknown ID, so a missing entry shows as 0
        // x 0 and fails the check.
        unsigned int uiReadColumns = 0;
        unsigned int uiReadRows = 0;
        CGUIDataPool::GetQuantity(DP(iID), uiReadColumns, uiReadRows);
        EXPECT_EQ(uiColumns, uiReadColumns) << "entry " << iID;
        EXPECT_EQ(uiRows, uiReadRows) << "entry " << iID;
    }

    // The text written as pool.xml and read: the file refused in one line, which it returns.
    std::string RefusedInOneLine(const std::string& kText)
    {
        WriteFile("pool.xml", kText);
        // Drops earlier lines, so that the count below is that of this read alone.
        m_kTrace.m_kLines.clear();
        EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("pool.xml")));
        EXPECT_EQ(1u, m_kTrace.m_kLines.size()) << ::testing::PrintToString(m_kTrace.m_kLines);
        // The check above does not end the test, so an empty trace has to be handled here; the
        // caller then compares with an empty string.
        return m_kTrace.m_kLines.empty() ? std::string() : m_kTrace.m_kLines[0];
    }
};
} // namespace

TEST_F(DataPoolFileTest, WrittenPoolReadsBackEqual)
{
    // Entry 1 is left untouched and entry 2 is filled in part, so that default values make the
    // trip through the file too.
    CGUIDataPool::SetNOFDataPoolResources(4);
    CGUIDataPool::Set(DP(0), CGUIValue(-5), 0, 0);
    CGUIDataPool::SetQuantity(DP(2), 2, 3, false);
    CGUIDataPool::Set(DP(2), CGUIValue(Zt_String("a b"), CGUIValue::TYPE_STRING), 1, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(2.5), 0, 1);
    CGUIDataPool::Set(DP(2), CGUIValue(Zt_String("0xFF00FF00"), CGUIValue::TYPE_COLOR), 1, 2);
    CGUIDataPool::Set(DP(3), CGUIValue(true), 0, 0);
    // Object 6 comes before object 5, so the check after reading also shows that the order of
    // registration is kept and not sorted.
    CGUIDataPool::AutoRegister(DP(1), static_cast<ObjectHandle_t>(6));
    CGUIDataPool::AutoRegister(DP(1), static_cast<ObjectHandle_t>(5));
    CGUIDataPool::AutoRegister(DP(3), static_cast<ObjectHandle_t>(5));
    CGUIDataPool::WriteDataPoolToFile(ZPath("pool.xml"));

    // Starts over with a fresh pool, so the values compared below can come from the file alone.
    CGUIDataPool::DeInit();
    CGUIDataPool::Init();
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("pool.xml")));
    EXPECT_EQ(4u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ("-5", Value(0));
    ExpectQuantity(1, 1, 1);
    ExpectQuantity(2, 2, 3);
    EXPECT_EQ("a b", Value(2, 1, 0));
    // Values are compared by their text: 2.5 reads as 2.500000, and the colour's digits come out
    // in lower case although they were set in upper case.
    EXPECT_EQ("2.500000", Value(2, 0, 1));
    EXPECT_EQ("0xff00ff00", Value(2, 1, 2));
    // A place of the 2 x 3 table that was not set before writing reads back as 0.
    EXPECT_EQ("0", Value(2, 0, 2));
    EXPECT_EQ("true", Value(3));
    CGUIValue kColor;
    CGUIDataPool::Get(DP(2), kColor, 1, 2);
    // The text alone would not tell a colour from a string with the same characters, so the type
    // is checked as well.
    EXPECT_EQ(CGUIValue::TYPE_COLOR, kColor.GetType());
    EXPECT_EQ(std::vector<int>({6, 5}), AutoRegistered(1));
    EXPECT_EQ(std::vector<int>({5}), AutoRegistered(3));
    EXPECT_TRUE(AutoRegistered(0).empty());

    // Entries that received a value other than a default one are queued.
    RecordingConnector kConnector;
    for (int i = 0; i < 4; ++i)
    {
        CGUIDataPool::Register(DP(i), &kConnector);
    }
    kConnector.m_kDeliveries.clear();
    CGUIDataPool::ProcessNotifications();
    // Entry 1 received its default 0 and is not queued. Entry 2 is, because of its other places,
    // although column 0, row 0, which Seen shows, is 0.
    EXPECT_EQ(std::vector<std::string>({"0=-5", "2=0", "3=true"}), kConnector.Seen());

    // The same pool written again gives the same file.
    CGUIDataPool::WriteDataPoolToFile(ZPath("again.xml"));
    EXPECT_EQ(ReadFile("pool.xml"), ReadFile("again.xml"));
}

// Ctrl-C stops the read at its next element: the file is not blamed.
TEST_F(DataPoolFileTest, AReadStoppedForTheProgramsEndNamesNoFault)
{
    CGUIDataPool::SetNOFDataPoolResources(4);
    CGUIDataPool::Set(DP(3), CGUIValue(-5), 0, 0);
    CGUIDataPool::WriteDataPoolToFile(ZPath("pool.xml"));
    CGUIDataPool::DeInit();
    CGUIDataPool::Init();
    m_kTrace.m_kLines.clear();
    // The stop stays in force until ResumeLoading, so the result is kept in bRead and loading is
    // resumed before the checks.
    CGUIStreamReader::StopLoading();
    const bool bRead = CGUIDataPool::ReadDataPoolFromFile(Zt_String("pool.xml"));
    CGUIStreamReader::ResumeLoading();
    // The read fails like a refused file, but the trace must stay empty.
    EXPECT_FALSE(bRead);
    EXPECT_TRUE(m_kTrace.m_kLines.empty()) << ::testing::PrintToString(m_kTrace.m_kLines);
    // Entry 3 is the last of the file. Its -5 would be there if the read had run to the end.
    EXPECT_NE("-5", Value(3));
}

TEST_F(DataPoolFileTest, OlderVersionsCarryFewerValues)
{
    // In version 1 an entry has observers and no value at all, so the entries keep their default 0
    // and nothing is queued.
    WriteFile("v1.xml", PoolText(1, 0, 3, EntryText({}, "") + EntryText({4, 8}, "") + EntryText({4}, "")));
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("v1.xml")));
    EXPECT_EQ(3u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ(std::vector<int>({4, 8}), AutoRegistered(1));
    EXPECT_EQ(std::vector<int>({4}), AutoRegistered(2));
    EXPECT_EQ("0", Value(1));
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());

    // Version 2 puts exactly one value after the observers, with no RowCount or ColumnCount, which
    // makes an entry of 1 x 1.
    WriteFile("v2.xml", PoolText(2, 0, 2, EntryText({}, IntValue(3)) + EntryText({9}, IntValue(-4))));
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("v2.xml")));
    EXPECT_EQ(2u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ("3", Value(0));
    EXPECT_EQ("-4", Value(1));
    ExpectQuantity(1, 1, 1);
    // Reading cleared the registrations of the first file.
    EXPECT_EQ(std::vector<int>({9}), AutoRegistered(1));

    // The first ID need not be 0.
    const std::string kRowOf2 = Element("RowCount", "1") + Element("ColumnCount", "2");
    // Version 3 adds the two counts before the values. With the first ID 1, the three entries get
    // the IDs 1 to 3, so the pool's length is 4.
    WriteFile("v3.xml", PoolText(3, 1, 3,
                                 EntryText({}, kRowOf2 + IntValue(1) + IntValue(2)) +
                                     EntryText({}, kRowOf2 + IntValue(3) + IntValue(4)) +
                                     EntryText({}, kRowOf2 + IntValue(5) + IntValue(6))));
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("v3.xml")));
    EXPECT_EQ(4u, CGUIDataPool::GetNOFDataPoolResources());
    ExpectQuantity(3, 2, 1);
    // ID 3 is the third entry of the file, with the values 5 and 6 in one row; column 1 holds the
    // 6.
    EXPECT_EQ("6", Value(3, 1, 0));
    // The file has no entry 0, so that entry keeps the 3 read from v2.xml: clearing the pool
    // leaves it in place with its value.
    EXPECT_EQ("3", Value(0));
}

TEST_F(DataPoolFileTest, ATableWithoutColumnsReadsNoValuesWhateverItsRowCount)
{
    // Four billion empty rows, then an entry with a value: the file reads at once and whole.
    WriteFile(
        "rows.xml",
        PoolText(3, 0, 2,
                 EntryText({}, Element("RowCount", "4294967295") + Element("ColumnCount", "0")) +
                     EntryText({}, Element("RowCount", "1") + Element("ColumnCount", "1") + IntValue(7))));
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("rows.xml")));
    EXPECT_EQ(2u, CGUIDataPool::GetNOFDataPoolResources());
    // The 7 arrives only if the reader takes no value for the empty table and goes on at the next
    // entry.
    EXPECT_EQ("7", Value(1));
}

// Counts of a table other than the values its entry holds are named in one line at the count that
// misses, and the values are read as the file holds them; the entry after it is read as written.
TEST_F(DataPoolFileTest, ATableCountOtherThanTheValuesHeldIsNamedAtItsLineAndTheValuesAreRead)
{
    // Numbers the values from 1, so that the last one equals iCount and the check below can tell
    // whether it reached the last cell.
    const auto Values = [](int iCount)
    {
        std::string kValues;
        for (int i = 1; i <= iCount; ++i)
        {
            kValues += IntValue(i);
        }
        return kValues;
    };
    // RowCount stands on line 9, ColumnCount on line 10.
    const struct
    {
        // The counts are kept as text, so that a negative one goes into the file as it stands.
        const char* pcRows;
        const char* pcColumns;
        int iHeld;
        // The size expected from the values held. If they fill whole rows of ColumnCount, RowCount
        // is named: 4 values with 2 columns make 2 rows. If not, RowCount decides: 2 values in 1
        // row make 2 columns, not 20. If neither fits, as 3 values with 2 x 2, they form one row
        // of 3 columns. With no value the entry is 1 x 1 and holds 0.
        unsigned int uiColumns;
        unsigned int uiRows;
        std::string kLine;
    } akCases[] = {
        {"3", "2", 4, 2, 2,
         "Entry 0 gives RowCount 3, but the file holds 4 values, 2 rows of its ColumnCount 2; "
         "it reads the 2. (file 'pool.xml', line 9)"},
        {"0", "2", 4, 2, 2,
         "Entry 0 gives RowCount 0, but the file holds 4 values, 2 rows of its ColumnCount 2; "
         "it reads the 2. (file 'pool.xml', line 9)"},
        {"1", "20", 2, 2, 1,
         "Entry 0 gives ColumnCount 20, but the file holds 2 values, 2 columns in each of "
         "its RowCount 1; it reads the 2. (file 'pool.xml', line 10)"},
        {"2", "2", 3, 3, 1,
         "Entry 0 gives RowCount 2 and ColumnCount 2, but the file holds 3 values, whole "
         "rows of neither; it reads them as one row. (file 'pool.xml', line 10)"},
        {"2", "2", 0, 1, 1,
         "Entry 0 gives RowCount 2 and ColumnCount 2, but the file holds no value; it "
         "holds one, 0. (file 'pool.xml', line 10)"},
        {"0", "2", 0, 1, 1,
         "Entry 0 gives RowCount 0: an entry holds one value at least; it holds one, 0. (file "
         "'pool.xml', line 9)"},
        {"2", "0", 0, 1, 1,
         "Entry 0 gives ColumnCount 0: an entry holds one value at least; it holds one, 0. (file "
         "'pool.xml', line 10)"},
        // A count of 0 with a value held reads it, as every count other than the entries held.
        {"0", "1", 1, 1, 1,
         "Entry 0 gives RowCount 0, but the file holds 1 value, 1 row of its ColumnCount 1; it reads the "
         "1. (file 'pool.xml', line 9)"},
        // A negative count is named as written at its line, and the values are read as held.
        {"-1", "2", 4, 2, 2,
         "Entry 0 gives the negative RowCount -1, but the file holds 4 values, 2 rows of its ColumnCount "
         "2; it reads the 2. (file 'pool.xml', line 9)"},
        {"2", "-7", 4, 2, 2,
         "Entry 0 gives the negative ColumnCount -7, but the file holds 4 values, 2 columns in each of its "
         "RowCount 2; it reads the 2. (file 'pool.xml', line 10)"},
        {"-1", "-1", 3, 3, 1,
         "Entry 0 gives the negative RowCount -1 and the negative ColumnCount -1, but the file holds 3 "
         "values, whole rows of neither; it reads them as one row. (file 'pool.xml', line 9)"},
        {"-1", "2", 0, 1, 1,
         "Entry 0 gives the negative RowCount -1 and ColumnCount 2, but the file holds no value; it holds "
         "one, 0. (file 'pool.xml', line 9)"},
        // The limit itself is allowed, and read as the values held.
        {"1024", "1024", 0, 1, 1,
         "Entry 0 gives RowCount 1024 and ColumnCount 1024, but the file holds no value; it holds one, 0. "
         "(file 'pool.xml', line 10)"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(rkCase.pcRows) + " x " + rkCase.pcColumns);
        // NumberOfEntries agrees with the two entries, so the table's count is the one thing to be
        // named.
        WriteFile("pool.xml", PoolText(3, 0, 2,
                                       EntryText({}, Element("RowCount", rkCase.pcRows) +
                                                         Element("ColumnCount", rkCase.pcColumns) +
                                                         Values(rkCase.iHeld)) +
                                           EntryText({}, Element("RowCount", "1") +
                                                             Element("ColumnCount", "1") + IntValue(7))));
        m_kTrace.m_kLines.clear();
        // A wrong count is logged, but the read still succeeds, unlike with the files refused
        // further down.
        EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("pool.xml")));
        EXPECT_EQ(
            std::vector<std::string>{"ERROR: CGUIDataPool::ReadDataPoolFromFile: " + rkCase.kLine + "\n"},
            m_kTrace.m_kLines);
        ExpectQuantity(0, rkCase.uiColumns, rkCase.uiRows);
        // The last value held stands in the table's last cell.
        EXPECT_EQ(rkCase.iHeld == 0 ? "0" : std::to_string(rkCase.iHeld),
                  Value(0, rkCase.uiColumns - 1, rkCase.uiRows - 1));
        // The second entry is read rightly only if the reader took the values held by the first,
        // no more and no fewer.
        EXPECT_EQ("7", Value(1));
    }
}

TEST_F(DataPoolFileTest, BadFilesAreRefusedBeforeThePoolGrows)
{
    const std::string kOneValue = Element("RowCount", "1") + Element("ColumnCount", "1") + IntValue(1);
    // Each in one line, at the line of the value it refuses.
    const std::string kStreaming = "ERROR: CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception. "
                                   "Problem encountered while streaming file pool.xml ";
    const std::string kNone = ". No entry of the pool is read.\n";
    const struct
    {
        const char* pcWhat;
        std::string kText;
        std::string kLine;
    } akCases[] = {
        {"version 4", PoolText(4, 0, 1, EntryText({}, kOneValue)),
         "ERROR: CGUIDataPool::ReadDataPoolFromFile: Invalid file version 4. (file 'pool.xml', line 2) No "
         "entry of the pool is read.\n"},
        {"first ID -1", PoolText(3, -1, 1, EntryText({}, kOneValue)),
         kStreaming + "(Line 3): IDofFirstEntry -1 is no entry ID: IDs start at 0" + kNone},
        {"first ID past the last", PoolText(3, 2000000000, 1, EntryText({}, kOneValue)),
         kStreaming +
             "(Line 3): IDofFirstEntry 2000000000 and NumberOfEntries 1 run to ID 2000000000, past ID 65535, "
             "the last a pool may hold" +
             kNone},
        // IDs up to 65535 are taken; one more is refused at the count.
        {"entries running past ID 65535",
         PoolText(3, 65534, 3,
                  EntryText({}, kOneValue) + EntryText({}, kOneValue) + EntryText({}, kOneValue)),
         kStreaming +
             "(Line 4): IDofFirstEntry 65534 and NumberOfEntries 3 run to ID 65536, past ID 65535, the last "
             "a "
             "pool may hold" +
             kNone},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcWhat);
        EXPECT_EQ(kCase.kLine, RefusedInOneLine(kCase.kText));
        // One entry is what a cleared pool keeps, so the refusal came before any entry was added.
        EXPECT_EQ(1u, CGUIDataPool::GetNOFDataPoolResources());
        ExpectQuantity(0, 1, 1);
    }
    // The highest ID allowed, with a single entry. IDs start at 0, so the pool's length becomes
    // 65536.
    WriteFile("last.xml", PoolText(3, 65535, 1, EntryText({}, kOneValue)));
    EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("last.xml")));
    EXPECT_EQ(65536u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ("1", Value(65535));

    // A file cut short keeps what was read before the cut.
    const std::string kFull =
        PoolText(3, 0, 3, EntryText({}, kOneValue) + EntryText({}, kOneValue) + "<Data");
    // Two whole entries are followed by the start of a third tag, "<Data", while the header gives
    // three entries.
    WriteFile("cut.xml", kFull);
    EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("cut.xml")));
    // The pool already has the length for three entries when the read fails, so entry 2 exists
    // although the file has nothing for it.
    EXPECT_EQ(3u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ("1", Value(1));
}

TEST_F(DataPoolFileTest, AnEntryOfMoreValuesThanAnyMayHoldIsNamedWithItsCountAndTheLimit)
{
    // The second entry's ColumnCount stands on line 20; no values follow, as the count comes first.
    const auto Pool = [](const std::string& kRows, const std::string& kColumns)
    {
        // Entry 0 is complete and holds 5, to show that it stays when entry 1 is refused.
        return PoolText(3, 0, 2,
                        EntryText({}, Element("RowCount", "1") + Element("ColumnCount", "1") + IntValue(5)) +
                            EntryText({}, Element("RowCount", kRows) + Element("ColumnCount", kColumns)));
    };
    // 1048576 is 1024 x 1024. A table of just that size passes in the test of table counts above;
    // here 1025 x 1024 = 1049600 is over it.
    const std::string kLimit = " values, more than the 1048576 values an entry may hold. (file '";
    const struct
    {
        const char* pcWhat;
        // The larger cases need a product of more than 32 bits. 65536 x 65537 is 4295032832, which
        // in 32 bits wraps to 65536 and would pass the limit; 4294967295 squared would wrap to 1.
        // The messages must give the full product.
        std::string kText;
        std::string kLine;
    } akCases[] = {
        {"one past the limit", Pool("1025", "1024"),
         "Entry 1 holds 1025 rows of 1024 columns, 1049600" + kLimit +
             "pool.xml', line 20) Entry 1 of the pool is read no further: it holds 0 where the file gives it "
             "no "
             "value.\n"},
        {"a count past 32 bits", Pool("0x10000", "0x10001"),
         "Entry 1 holds 65536 rows of 65537 columns, 4295032832" + kLimit +
             "pool.xml', line 20) Entry 1 of the pool is read no further: it holds 0 where the file gives it "
             "no "
             "value.\n"},
        {"the largest count", Pool("4294967295", "4294967295"),
         "Entry 1 holds 4294967295 rows of 4294967295 columns, 18446744065119617025" + kLimit +
             "pool.xml', line 20) Entry 1 of the pool is read no further: it holds 0 where the file gives it "
             "no "
             "value.\n"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        EXPECT_EQ("ERROR: CGUIDataPool::ReadDataPoolFromFile: " + rkCase.kLine,
                  RefusedInOneLine(rkCase.kText));
        // What was read before stays.
        EXPECT_EQ("5", Value(0));
        // Entry 1 exists but was not resized to the refused counts.
        ExpectQuantity(1, 1, 1);
    }
}

// NumberOfEntries as every count of a file: one other than the entries held, or negative, is named at
// its line and the entries are read as the file holds them.
TEST_F(DataPoolFileTest, ANumberOfEntriesOtherThanTheEntriesHeldIsNamedAtItsLineAndTheEntriesRead)
{
    const std::string kOneValue = Element("RowCount", "1") + Element("ColumnCount", "1") + IntValue(7);
    const struct
    {
        // The smallest int is written as -2147483647 - 1 below, because C++ takes -2147483648 as a
        // minus before 2147483648, a literal that does not fit an int.
        int iCount;
        const char* pcLine;
    } akCases[] = {
        {-1, "The negative NumberOfEntries -1; it reads the 2 entries the file holds."},
        {-2147483647 - 1, "The negative NumberOfEntries -2147483648; it reads the 2 entries the file holds."},
        {0, "NumberOfEntries 0, but the file holds 2 entries; it reads the 2."},
        {1, "NumberOfEntries 1, but the file holds 2 entries; it reads the 2."},
        {3, "NumberOfEntries 3, but the file holds 2 entries; it reads the 2."},
        {2000000, "NumberOfEntries 2000000, but the file holds 2 entries; it reads the 2."},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iCount);
        // The first ID is 1, so the two entries held get the IDs 1 and 2, whatever the count says.
        WriteFile("pool.xml",
                  PoolText(3, 1, rkCase.iCount, EntryText({}, kOneValue) + EntryText({}, kOneValue)));
        m_kTrace.m_kLines.clear();
        EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("pool.xml")));
        EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIDataPool::ReadDataPoolFromFile: " +
                                           std::string(rkCase.pcLine) + " (file 'pool.xml', line 4)\n"},
                  m_kTrace.m_kLines);
        // The length comes from the entries held: 1 + 2 = 3. A count of 2000000 taken at its word
        // would run past ID 65535 and have the file refused.
        EXPECT_EQ(3u, CGUIDataPool::GetNOFDataPoolResources());
        EXPECT_EQ("7", Value(2));
    }
}

// A value the reader refuses ends the file: its line says which entries are lost.
TEST_F(DataPoolFileTest, AFileRefusedPartWaySaysWhichEntriesAreNotRead)
{
    const std::string kGood = Element("RowCount", "1") + Element("ColumnCount", "1") + IntValue(7);
    // 2147483648 is one more than the largest 32-bit int, so the number is well formed but cannot
    // be held.
    const std::string kPastInt = Element("RowCount", "1") + Element("ColumnCount", "1") +
                                 Element("ClassVersion", "2") + Element("PropertyType", "0") +
                                 Element("PropertyValue", "2147483648");
    // Breaks off before the line number, which each case adds. The value is the ninth line of its
    // entry: 4 + 9 = 13 in the first entry, and 4 + 20 + 9 = 33 in the third.
    const std::string kReason =
        "CGUIStreamReaderXML::ReadInt: Could not convert input (2147483648). The number "
        "lies outside -2147483648 to 2147483647. (file 'pool.xml', line ";
    const struct
    {
        const char* pcWhat;
        std::string kText;
        // The end of the log line, which says what is lost: several entries as a range, a single
        // one by its ID, or no entry read at all when the count itself cannot be read.
        std::string kEnd;
    } akCases[] = {
        {"the first of three",
         PoolText(3, 0, 3, EntryText({}, kPastInt) + EntryText({}, kGood) + EntryText({}, kGood)),
         kReason +
             "13) Entries 0 to 2 of the pool are read no further: they hold 0 where the file gives them no "
             "value.\n"},
        {"the last of three",
         PoolText(3, 0, 3, EntryText({}, kGood) + EntryText({}, kGood) + EntryText({}, kPastInt)),
         kReason +
             "33) Entry 2 of the pool is read no further: it holds 0 where the file gives it no value.\n"},
        // Its values read, an entry whose closing tag fails is not among those lost.
        {"the closing tag of the second of three",
         PoolText(3, 0, 3,
                  EntryText({}, kGood) + Tag("DataPoolEntry") + Element("NumberOfObservers", "0") +
                      Tag("Observers") + Tag("/Observers") + kGood + Tag("/DataPoolEntri") +
                      EntryText({}, kGood)),
         "Expected tag: /DataPoolEntry. Read tag: /DataPoolEntri. Entry 2 of the pool is read no further: it "
         "holds "
         "0 where the file gives it no value.\n"},
        {"the count",
         Tag("DataPool") + Element("FileVersion", "3") + Element("IDofFirstEntry", "0") +
             Element("NumberOfEntries", "x") + EntryText({}, kGood) + Tag("/DataPool"),
         "CGUIStreamReaderXML::ReadInt: Could not convert input (x). (file 'pool.xml', line 4) No entry of "
         "the "
         "pool is read.\n"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        const std::string kLine = RefusedInOneLine(rkCase.kText);
        EXPECT_EQ(0u, kLine.find("ERROR: CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception. "))
            << kLine;
        // The last place where kEnd is found must leave exactly its own length, so the line ends
        // with it.
        EXPECT_EQ(kLine.size() - rkCase.kEnd.size(), kLine.rfind(rkCase.kEnd)) << kLine;
    }
}

TEST_F(DataPoolFileTest, MissingAndUnwritableFilesAreReported)
{
    // Grows the pool first, so that the length of 1 checked below shows the clearing.
    CGUIDataPool::SetNOFDataPoolResources(3);
    // With this flag set, the name "nothing" is completed to "nothing.xml", as the log line shows.
    // TearDown switches it off again.
    CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(true);
    EXPECT_FALSE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("nothing")));
    EXPECT_TRUE(Logged("ERROR: CGUIDataPool::ReadDataPoolFromFile: Could not load file 'nothing.xml'.\n"));
    // The pool was cleared before the file was looked for.
    EXPECT_EQ(1u, CGUIDataPool::GetNOFDataPoolResources());

    const std::string kName = Path("no/dir/pool.xml");
    // Writing reports failure by an exception, whereas reading returns false. It leaves two log
    // lines, one for the file that could not be opened and one for the pool that was not written.
    EXPECT_THROW(CGUIDataPool::WriteDataPoolToFile(Zt_String(kName.c_str())), CGUIException);
    EXPECT_TRUE(Logged("ERROR: CGUIDataPool::WriteDataPoolToFile: Could not open file '" + kName + "'.\n"));
    EXPECT_TRUE(Logged("ERROR: CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '" +
                       kName + "'.\n"));
}

// A value the pool cannot take is one line, which names the value's class or quotes it on that line,
// and what of the pool is lost.
TEST_F(DataPoolFileTest, AValueItCannotTakeIsOneLineNamingItsClassOrQuotingIt)
{
    const std::string kRow = Element("RowCount", "1") + Element("ColumnCount", "1");
    const std::string kLost =
        " Entry 0 of the pool is read no further: it holds 0 where the file gives it no value.\n";
    const struct
    {
        const char* pcWhat;
        // The three lines of the value, written out because IntValue takes an int and could not
        // give another class version or a broken number.
        std::string kValue;
        std::string kLine;
    } akCases[] = {
        {"class version 3",
         Element("ClassVersion", "3") + Element("PropertyType", "0") + Element("PropertyValue", "5"),
         "CGUIValue::ReadFromStream: Incompatible class version! Current version is 2, read version is 3. "
         "(file 'pool.xml', line 11)" +
             kLost},
        {"an int over two lines",
         Element("ClassVersion", "2") + Element("PropertyType", "0") + Element("PropertyValue", "5\n0"),
         "CGUIStreamReaderXML::ReadInt: Could not convert input (5\\n0). (file 'pool.xml', line 14)" + kLost},
        {"an int of a byte that is no UTF-8",
         Element("ClassVersion", "2") + Element("PropertyType", "0") + Element("PropertyValue", "5\xE9"),
         "CGUIStreamReaderXML::ReadInt: Could not convert input (5\\xE9). (file 'pool.xml', line 13)" +
             kLost},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        const std::string kLine = RefusedInOneLine(PoolText(3, 0, 1, EntryText({}, kRow + rkCase.kValue)));
        EXPECT_EQ(0u, kLine.find("ERROR: CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception. "))
            << kLine;
        EXPECT_NE(std::string::npos, kLine.find(rkCase.kLine)) << kLine;
        // The first newline must be the last character. A raw newline copied from the value "5\n0"
        // would split the message, so the log has to quote it as a backslash and an n.
        EXPECT_EQ(kLine.find('\n'), kLine.size() - 1) << kLine;
    }
}
