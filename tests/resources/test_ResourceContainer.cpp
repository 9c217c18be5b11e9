/*
 * Tests how the resource file handler registers containers and serves the files in them. The tests
 * build container bytes with ContainerWriter, partly damage them, and register them either from
 * memory with SetResourceData or from disk with SetResourceFile; then they open entries by name
 * and compare the content and the lines in m_kTrace. One example is written out by hand and
 * checked against the writer, which the other tests build on. Containers given by pointer are used
 * in place, so the test's buffer has to live as long as the handler may read it.
 */
#include "ResourceTestSupport.h"

#include "support/Utf8Text.h"
#include "zt/CGUIException.h"

namespace
{
typedef ContainerWriter::Bytes_t Bytes_t;

// Version 2, alignment 4, one file img/a.png of 16 bytes, written out word by word.
Bytes_t WorkedExample()
{
    // Each word has its highest byte first: version 2 at byte 0, total size 68 at 4, file count 1
    // at 8 and alignment 4 at 16. The header is then filled with zeros up to 32, where the
    // directory starts.
    Bytes_t kBytes = {0, 0, 0, 2, 0, 0, 0, 68, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 4};
    kBytes.resize(32, 0);
    const char* pcName = "img/a.png";
    kBytes.insert(kBytes.end(), pcName, pcName + 9);
    kBytes.push_back(0);                        // NUL at 41
    kBytes.push_back(0);                        // padding at 42 and 43
    kBytes.push_back(0);                        //
    kBytes.insert(kBytes.end(), {0, 0, 0, 16}); // size at 44
    kBytes.insert(kBytes.end(), {0, 0, 0, 52}); // offset at 48
    for (unsigned char uc = 0; uc < 16; ++uc)   // the file's bytes at 52 to 67
    {
        // Sixteen different values, 0xA0 to 0xAF, so that a read that starts at the wrong byte
        // shows.
        kBytes.push_back(static_cast<unsigned char>(0xA0 + uc));
    }
    return kBytes;
}

std::string ExampleContent()
{
    const Bytes_t kBytes = WorkedExample();
    return std::string(kBytes.begin() + 52, kBytes.end());
}
} // namespace

// The expected bytes do not come from the writer, so an error in it cannot cancel itself out in
// the tests that both write and read with it.
TEST_F(ResourceFileTest, WorkedExampleMatchesTheWriter)
{
    const Bytes_t kBytes = WorkedExample();
    ASSERT_EQ(68u, kBytes.size());
    ContainerWriter kWriter(2, 4);
    kWriter.Add("img/a.png", ExampleContent());
    EXPECT_EQ(kBytes, kWriter.Build());
}

TEST_F(ResourceFileTest, WorkedExampleOpensFromMemoryInPlace)
{
    const Bytes_t kBytes = WorkedExample();
    ASSERT_TRUE(m_kHandler.SetResourceData(kBytes.data()));

    unsigned int uiSize = 0;
    const unsigned char* pucData = nullptr;
    ASSERT_TRUE(m_kHandler.GetFileInformation(Zt_String("img/a.png"), uiSize, &pucData));
    EXPECT_EQ(16u, uiSize);
    // Equal addresses, not just equal content, show that the entry is served from the caller's
    // buffer without a copy.
    EXPECT_EQ(kBytes.data() + 52, pucData);

    Zt_File* pkFile = m_kHandler.Open(Zt_String("img/a.png"), CGUIResourceFileHandler::BUFFER_NONE);
    ASSERT_NE(nullptr, pkFile);
    EXPECT_EQ(static_cast<const void*>(kBytes.data() + 52), pkFile->GetConstantData());
    EXPECT_EQ(ExampleContent(), ReadAll(pkFile));
    EXPECT_TRUE(m_kHandler.Close(pkFile));

    // A miss resets both results, so values from the earlier hit do not linger, and it adds no
    // line to the log.
    EXPECT_FALSE(m_kHandler.GetFileInformation(Zt_String("img/b.png"), uiSize, &pucData));
    EXPECT_EQ(0u, uiSize);
    EXPECT_EQ(nullptr, pucData);
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
}

TEST_F(ResourceFileTest, WorkedExampleOpensFromDiskAndWhenReadIntoMemory)
{
    ASSERT_TRUE(ContainerWriter::WriteBytes(Path("example.res"), WorkedExample()));

    // Kept open on disk, found under the prefix; its entries are always copies.
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String("example.res"), false));
    unsigned int uiSize = 0;
    // An address that is not null on purpose: the check below then proves that the call set it to
    // null.
    const unsigned char* pucData = reinterpret_cast<const unsigned char*>(1);
    ASSERT_TRUE(m_kHandler.GetFileInformation(Zt_String("img/a.png"), uiSize, &pucData));
    EXPECT_EQ(16u, uiSize);
    EXPECT_EQ(nullptr, pucData);
    Zt_File* pkFile = m_kHandler.Open(Zt_String("img/a.png"), CGUIResourceFileHandler::BUFFER_NONE);
    ASSERT_NE(nullptr, pkFile);
    // An entry of a container on disk has no memory of the container to point into, unlike the one
    // served from kBytes above.
    EXPECT_EQ(nullptr, pkFile->GetConstantData());
    EXPECT_EQ(ExampleContent(), ReadAll(pkFile));
    EXPECT_TRUE(m_kHandler.Close(pkFile));
    // The disk registration has to go first, or it could answer in place of the one read into
    // memory.
    m_kHandler.UnloadResourceFile();

    // Read whole into memory by the name as given: served in place from the handler's copy.
    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("example.res").c_str()), true));
    pkFile = m_kHandler.Open(Zt_String("img/a.png"), CGUIResourceFileHandler::BUFFER_DEFAULT);
    ASSERT_NE(nullptr, pkFile);
    // The address belongs to the handler's copy, so the test can ask just that there is one and
    // not which.
    ASSERT_NE(nullptr, pkFile->GetConstantData());
    EXPECT_EQ(ExampleContent(), ReadAll(pkFile));
    EXPECT_TRUE(m_kHandler.Close(pkFile));
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
}

TEST_F(ResourceFileTest, NamesArePaddedByTheirDecodedCharacters)
{
    // The field is the name's bytes, the NUL and the padding, but the padding is worked out from
    // the characters. The accented name has 7 characters: with the NUL that makes 8, a multiple of
    // 4, so nothing is added and the field is 9 + 1 = 10 bytes. Counting bytes would give 12 and
    // miss the next word.
    const struct
    {
        unsigned int uiVersion;
        // Versions 0 and 1 are padded to 4 although 0 stands here; in version 2 the value counts,
        // and both 0 and 1 mean no padding.
        unsigned int uiAlignment;
        std::string kName;
        unsigned int uiFieldSize;
    } akCases[] = {
        {1, 0, "abcd", 8},                   // name, NUL, three padding bytes
        {0, 0, "abc", 4},                    // exactly one multiple of 4
        {2, 1, "abc", 4},                    // no padding at all
        {2, 0, "ab", 3},                     //
        {2, 8, "img/a.png", 16},             // "/" kept inside the name
        {2, 4, "\xC3\xA9t\xC3\xA9.txt", 10}, // 9 bytes but 7 characters
        {2, 4, std::string(254, 'n'), 256},  // the longest name
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.kName.substr(0, 12));
        ContainerWriter kWriter(kCase.uiVersion, kCase.uiAlignment);
        ASSERT_EQ(kCase.uiFieldSize, kWriter.GetNameFieldSize(kCase.kName));
        kWriter.Add(kCase.kName, "content of " + kCase.kName);
        kWriter.Add("zz-after", "second");
        const Bytes_t kBytes = kWriter.Build();

        // A handler of its own for each case: "zz-after" is in all of them, and a shared handler
        // would still point into the buffers of earlier rounds. It is declared after kBytes and so
        // destroyed before it.
        CGUIResourceFileHandler kHandler;
        ASSERT_TRUE(kHandler.SetResourceData(kBytes.data()));
        Zt_String kName;
        kName.FromUTF8(reinterpret_cast<const unsigned char*>(kCase.kName.c_str()));
        Zt_File* pkFile = kHandler.Open(kName, CGUIResourceFileHandler::BUFFER_NONE);
        EXPECT_EQ("content of " + kCase.kName, ReadAll(pkFile));
        kHandler.Close(pkFile);
        // The entry behind it is only found when the padding was skipped right.
        pkFile = kHandler.Open(Zt_String("zz-after"), CGUIResourceFileHandler::BUFFER_NONE);
        EXPECT_EQ("second", ReadAll(pkFile));
        kHandler.Close(pkFile);
    }
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
}

TEST_F(ResourceFileTest, DirectoryIsSortedAcrossContainers)
{
    // The names are added out of order, and those of the second container fall before and after
    // the first one's. A lookup that depends on order finds all five just when registering sorts
    // the whole directory anew.
    ContainerWriter kFirst;
    kFirst.Add("m.txt", "first m");
    kFirst.Add("c.txt", "first c");
    kFirst.Add("x.txt", "first x");
    ContainerWriter kSecond;
    kSecond.Add("b.txt", "second b");
    kSecond.Add("z.txt", "second z");
    const Bytes_t kFirstBytes = kFirst.Build();
    const Bytes_t kSecondBytes = kSecond.Build();
    ASSERT_TRUE(m_kHandler.SetResourceData(kFirstBytes.data()));
    ASSERT_TRUE(m_kHandler.SetResourceData(kSecondBytes.data()));

    const char* apcNames[][2] = {{"b.txt", "second b"},
                                 {"c.txt", "first c"},
                                 {"m.txt", "first m"},
                                 {"x.txt", "first x"},
                                 {"z.txt", "second z"}};
    for (const auto& kCase : apcNames)
    {
        Zt_File* pkFile = m_kHandler.Open(Zt_String(kCase[0]), CGUIResourceFileHandler::BUFFER_NONE);
        EXPECT_EQ(kCase[1], ReadAll(pkFile)) << kCase[0];
        m_kHandler.Close(pkFile);
    }
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
}

TEST_F(ResourceFileTest, EqualNamesInTwoContainersAreBothKept)
{
    ContainerWriter kFirst;
    kFirst.Add("same.txt", "first");
    ContainerWriter kSecond;
    kSecond.Add("same.txt", "second");
    const Bytes_t kFirstBytes = kFirst.Build();
    const Bytes_t kSecondBytes = kSecond.Build();
    ASSERT_TRUE(m_kHandler.SetResourceData(kFirstBytes.data()));
    ASSERT_TRUE(m_kHandler.SetResourceData(kSecondBytes.data()));

    Zt_File* pkFile = m_kHandler.Open(Zt_String("same.txt"), CGUIResourceFileHandler::BUFFER_NONE);
    const std::string kFound = ReadAll(pkFile);
    // Which of two equal names answers is left open, so both are accepted.
    EXPECT_TRUE(kFound == "first" || kFound == "second") << kFound;
    m_kHandler.Close(pkFile);

    // Whichever one goes, the other still answers.
    ASSERT_TRUE(m_kHandler.RemoveResourceData(kFirstBytes.data()));
    pkFile = m_kHandler.Open(Zt_String("same.txt"), CGUIResourceFileHandler::BUFFER_NONE);
    EXPECT_EQ("second", ReadAll(pkFile));
    m_kHandler.Close(pkFile);
}

TEST_F(ResourceFileTest, MalformedContainersAreRefusedAndNothingIsRegistered)
{
    ContainerWriter kWriter;
    kWriter.Add("abcdefghijklmnop", std::string());
    // The name has 16 characters and a NUL, padded from 17 to 20, and the file is empty: 32 + 20 +
    // 8 = 60 bytes in all. The damaged copies below each start from these bytes.
    const Bytes_t kGood = kWriter.Build(); // header 32, name field 20, size and offset 8

    Bytes_t kVersion3 = kGood;
    ContainerWriter::Patch32(kVersion3, 0, 3);
    Bytes_t kShortHeader(kGood.begin(), kGood.begin() + 10);
    Bytes_t kNoContainer = kGood;
    ContainerWriter::Patch32(kNoContainer, 0, 0x3C3F786D); // "<?xm")
    Bytes_t kHugeCount = kGood;
    // 0x10000000 is the 268435456 of the expected message, far more entries than 60 bytes can
    // hold.
    ContainerWriter::Patch32(kHugeCount, 8, 0x10000000);
    Bytes_t kCutDirectory(kGood.begin(), kGood.begin() + 54); // ends inside the size word
    // The total is lowered along with the data. Left at 60 it would exceed the 54 bytes, and in
    // memory that check would refuse the container before the directory is looked at.
    ContainerWriter::Patch32(kCutDirectory, 4, 54);
    Bytes_t kHugeAlignment = kGood;
    // The largest 32-bit value, so padding a name to it must be caught as running past the
    // directory.
    ContainerWriter::Patch32(kHugeAlignment, 16, 0xFFFFFFFF);
    Bytes_t kTotalBeyondData = kGood;
    // 60 + 1 = 61, the smallest total that is too large.
    ContainerWriter::Patch32(kTotalBeyondData, 4, static_cast<unsigned int>(kGood.size()) + 1);
    Bytes_t kTotalBelowHeader = kGood;
    // 20 is less than the 32 bytes of the header itself, so no room is left for a directory.
    ContainerWriter::Patch32(kTotalBelowHeader, 4, 20);

    // The refusal names the file in its own line, where its words are fixed after them.
    const std::string kOf = " of '" + Path("bad.res") + "'";
    const std::string kNext = " The file is '" + Path("bad.res") + "'.\n";
    const struct
    {
        const char* pcCase;
        const Bytes_t* pkBytes;
        std::string kMessage;
    } akCases[] = {
        {"version 3", &kVersion3,
         "ReadResourceHeader: HandlerVersion (2) < ResourceFileVersion (3)." + kNext},
        {"short header", &kShortHeader, "ReadResourceHeader: Resource file read error." + kNext},
        // Other data than a container: a version this high is none.
        {"no container", &kNoContainer,
         "ReadResourceHeader: '" + Path("bad.res") +
             "' is no resource file: it does not begin with a version up to 2.\n"},
        {"huge count", &kHugeCount,
         "SetupSearchTable: File count (268435456) exceeds the directory" + kOf + ".\n"},
        {"cut directory", &kCutDirectory,
         "SetupSearchTable: Resource file directory" + kOf + " is truncated.\n"},
        {"huge alignment", &kHugeAlignment,
         "SetupSearchTable: Resource file directory" + kOf + " is truncated.\n"},
        {"total beyond data", &kTotalBeyondData,
         "SetResourceData: Total size (61) exceeds the resource data" + kOf + " (60 Byte).\n"},
        {"total below header", &kTotalBelowHeader,
         "SetupSearchTable: Resource file directory" + kOf + " is truncated.\n"},
    };
    // The figures 60 and 61 in the messages rest on this size, so a change in the writer is caught
    // here first.
    ASSERT_EQ(60u, kGood.size());
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcCase);
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path("bad.res"), *kCase.pkBytes));
        const bool bOnDisk = kCase.pkBytes != &kTotalBeyondData && kCase.pkBytes != &kTotalBelowHeader;
        for (bool bInMemory : {false, true})
        {
            if (!bInMemory && !bOnDisk)
            {
                continue; // the total size only bounds containers in memory
            }
            m_kTrace.m_kLines.clear();
            // On disk the bare name is completed by the prefix, in memory the full path is given.
            // The message has to show the full path either way.
            const std::string kName = bInMemory ? Path("bad.res") : "bad.res";
            if (!bInMemory)
            {
                m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
            }
            EXPECT_THROW(m_kHandler.SetResourceFile(Zt_String(kName.c_str()), bInMemory), CGUIException);
            // Compares the whole log, so a second line about the same fault would fail as well.
            EXPECT_EQ(std::vector<std::string>{"ERROR: CGUIResourceFileHandler::" + kCase.kMessage},
                      m_kTrace.m_kLines);
            // Taken back before the next round, which passes a full path or sets the prefix
            // itself.
            m_kHandler.SetResourcePathPrefix(Zt_String());

            unsigned int uiSize = 0;
            // A refused container must leave no trace: its entry is not found, and there is no
            // registration to remove.
            EXPECT_FALSE(m_kHandler.GetFileInformation(Zt_String("abcdefghijklmnop"), uiSize, nullptr));
            EXPECT_FALSE(m_kHandler.RemoveResourceFile(Zt_String(Path("bad.res").c_str())));
        }
    }
    // The refusals left the handler working.
    ASSERT_TRUE(m_kHandler.SetResourceData(kGood.data()));
}

TEST_F(ResourceFileTest, EntriesOutsideTheContainerAreLeftOut)
{
    ContainerWriter kWriter;
    kWriter.Add("good.txt", "good");
    kWriter.Add("beyond.txt", "beyond");
    kWriter.Add("wraps.txt", "wraps");
    kWriter.Add("last.txt", "last");
    Bytes_t kBytes = kWriter.Build();
    // Directory entry fields: each name field is 12 bytes, then size and offset.
    const unsigned int uiBeyondOffset = 32 + (12 + 8) + 12 + 4;
    // The third entry's size word lies behind two whole entries and its own name: 32 + 40 + 12 =
    // 84.
    const unsigned int uiWrapsSize = 32 + 2 * (12 + 8) + 12;
    // "beyond" has 6 bytes and now starts 5 before the end, so it runs over by a single byte.
    ContainerWriter::Patch32(kBytes, uiBeyondOffset, static_cast<unsigned int>(kBytes.size()) - 5);
    ContainerWriter::Patch32(kBytes, uiWrapsSize, 0x20);
    // The wrapped end, 16, would lie well inside the container, so the bound has to be checked
    // without that overflow.
    ContainerWriter::Patch32(kBytes, uiWrapsSize + 4, 0xFFFFFFF0); // 32-bit sum wraps to 0x10
    ASSERT_TRUE(ContainerWriter::WriteBytes(Path("c.res"), kBytes));

    for (bool bInMemory : {false, true})
    {
        SCOPED_TRACE(bInMemory ? "in memory" : "on disk");
        m_kTrace.m_kLines.clear();
        ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), bInMemory));
        // One line with the count and the first, not one per entry.
        ASSERT_EQ(1u, m_kTrace.m_kLines.size());
        // The start of the line is compared up to the offset, whose value is left open.
        EXPECT_EQ(0u, m_kTrace.m_kLines[0].rfind(
                          "ERROR: CGUIResourceFileHandler::SetupSearchTable: 2 of 4 files lie "
                          "outside the resource file '" +
                              Path("c.res") + "' (" + std::to_string(kBytes.size()) +
                              " bytes); the first is 'beyond.txt' (offset ",
                          0));
        unsigned int uiSize = 0;
        EXPECT_FALSE(m_kHandler.GetFileInformation(Zt_String("beyond.txt"), uiSize, nullptr));
        EXPECT_FALSE(m_kHandler.GetFileInformation(Zt_String("wraps.txt"), uiSize, nullptr));
        // The first and the last entry surround the two that are dropped, so leaving those out
        // must not shift or lose their neighbours.
        for (const char* pcName : {"good", "last"})
        {
            Zt_File* pkFile = m_kHandler.Open(Zt_String((std::string(pcName) + ".txt").c_str()),
                                              CGUIResourceFileHandler::BUFFER_NONE);
            EXPECT_EQ(pcName, ReadAll(pkFile));
            m_kHandler.Close(pkFile);
        }
        // Unloaded so that the second round is answered by the copy in memory and not by the file
        // registered in the first.
        m_kHandler.UnloadResourceFile();
    }
}

TEST_F(ResourceFileTest, DiskContainerEntriesAreBoundByTheFileSize)
{
    ContainerWriter kWriter;
    kWriter.Add("kept.txt", "kept");
    kWriter.Add("cut.txt", "cut off");
    Bytes_t kBytes = kWriter.Build();
    // The cut falls into the content of cut.txt, the last file. Its directory entry is intact, so
    // just the real size of the file on disk can show that the content is incomplete.
    kBytes.resize(kBytes.size() - 3); // the header's total size still claims the whole
    ASSERT_TRUE(ContainerWriter::WriteBytes(Path("c.res"), kBytes));

    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), false));
    EXPECT_TRUE(Logged("File 'cut.txt' lies outside"));
    Zt_File* pkFile = m_kHandler.Open(Zt_String("kept.txt"), CGUIResourceFileHandler::BUFFER_NONE);
    EXPECT_EQ("kept", ReadAll(pkFile));
    m_kHandler.Close(pkFile);
    // The dropped entry cannot be opened at all; the bytes that are left of it are not handed out.
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("cut.txt"), CGUIResourceFileHandler::BUFFER_NONE));
}

// A cut container's one line names its dropped entries: a miss of one adds no line of its own,
// whether another source has it or not, and a quiet opener learns why it is missing.
TEST_F(ResourceFileTest, EntriesOutsideACutContainerAreLookedUpElsewhereWithoutALineOfTheirOwn)
{
    ContainerWriter kWriter;
    kWriter.Add("kept.txt", "kept");
    kWriter.Add("loose.txt", "in the container");
    kWriter.Add("gone.txt", "gone as well");
    Bytes_t kBytes = kWriter.Build();
    // 20 bytes are more than the 12 of gone.txt, so the cut reaches into the 16 of loose.txt as
    // well, while kept.txt stays whole.
    kBytes.resize(kBytes.size() - 20);
    ASSERT_TRUE(ContainerWriter::WriteBytes(Path("c.res"), kBytes));
    // loose.txt also exists on disk under the prefix, with other content, so the text shows which
    // source answered. gone.txt exists nowhere else.
    WriteDiskFile("loose.txt", "on the disk");
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String("c.res"), false));
    // Two entries are dropped, but they share one line.
    ASSERT_EQ(1u, m_kTrace.m_kLines.size());
    ASSERT_TRUE(Logged("2 of 3 files lie outside the resource file"));

    const std::string kMiss = "ERROR: CGUIResourceFileHandler::Open: Could not find file '";
    const std::string kOutside = "'. It is listed in the resource file '" + Path("c.res") +
                                 "' but lies outside it, and no other "
                                 "source has it.\n";
    const struct
    {
        // Both lookup orders are tried, since the dropped entry must be passed over whether the
        // containers are asked before the disk or after it.
        unsigned int uiMode;
        const char* pcName;
        // "<null>" is what ReadAll gives when there was no file to read.
        const char* pcExpected;
        std::vector<std::string> kLines;
    } akCases[] = {
        {CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST, "loose.txt", "on the disk", {}},
        {CGUIResourceFileHandler::LOOKUP_DISK_FIRST, "loose.txt", "on the disk", {}},
        {CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST, "gone.txt", "<null>", {}},
        {CGUIResourceFileHandler::LOOKUP_DISK_FIRST, "gone.txt", "<null>", {}},
        // A name the container never listed keeps the miss as it was.
        {CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST, "other.txt", "<null>", {kMiss + "other.txt'.\n"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(rkCase.pcName) + " in mode " + std::to_string(rkCase.uiMode));
        m_kTrace.m_kLines.clear();
        m_kHandler.m_uiLookupMode = rkCase.uiMode;
        Zt_File* pkFile = m_kHandler.Open(Zt_String(rkCase.pcName), CGUIResourceFileHandler::BUFFER_NONE);
        EXPECT_EQ(rkCase.pcExpected, ReadAll(pkFile));
        m_kHandler.Close(pkFile);
        EXPECT_EQ(rkCase.kLines, m_kTrace.m_kLines);
    }
    // A quiet opener (a font, a picture) names the file in its own line, with this reason.
    for (const unsigned int uiMode :
         {CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST, CGUIResourceFileHandler::LOOKUP_DISK_FIRST})
    {
        m_kHandler.m_uiLookupMode = uiMode;
        Zt_String kWhy;
        EXPECT_EQ(nullptr,
                  m_kHandler.OpenQuietly(Zt_String("gone.txt"), CGUIResourceFileHandler::BUFFER_NONE, kWhy));
        // kOutside begins with the closing quote and full stop of a longer line and ends with a
        // newline. Starting at 2 and taking 3 characters less than its length drops all three,
        // which leaves the reason with its leading space, ready to be added to the opener's line.
        EXPECT_EQ(kOutside.substr(2, kOutside.size() - 3), Utf8Text(kWhy));
    }

    // Without the container the name is an ordinary miss again.
    ASSERT_TRUE(m_kHandler.RemoveResourceFile(Zt_String("c.res")));
    m_kTrace.m_kLines.clear();
    m_kHandler.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST;
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("gone.txt"), CGUIResourceFileHandler::BUFFER_NONE));
    EXPECT_EQ(std::vector<std::string>({kMiss + "gone.txt'.\n"}), m_kTrace.m_kLines);
}

TEST_F(ResourceFileTest, EmptyContainerAddsNothing)
{
    ContainerWriter kFilled;
    kFilled.Add("a.txt", "a");
    const Bytes_t kFilledBytes = kFilled.Build();
    const Bytes_t kEmptyBytes = ContainerWriter(1).Build();
    // The header of version 1 is 16 bytes long, so this container consists of nothing else.
    ASSERT_EQ(16u, kEmptyBytes.size());
    ASSERT_TRUE(m_kHandler.SetResourceData(kFilledBytes.data()));
    // Adding no entries must not disturb those already there, and the registration still counts:
    // it can be removed by its address further down.
    ASSERT_TRUE(m_kHandler.SetResourceData(kEmptyBytes.data()));
    Zt_File* pkFile = m_kHandler.Open(Zt_String("a.txt"), CGUIResourceFileHandler::BUFFER_NONE);
    EXPECT_EQ("a", ReadAll(pkFile));
    m_kHandler.Close(pkFile);
    EXPECT_TRUE(m_kHandler.RemoveResourceData(kEmptyBytes.data()));
    unsigned int uiSize = 0;
    EXPECT_TRUE(m_kHandler.GetFileInformation(Zt_String("a.txt"), uiSize, nullptr));
    EXPECT_EQ(1u, uiSize);
}

TEST_F(ResourceFileTest, RegistrationsStopBeforeTheRemovedMark)
{
    const Bytes_t kEmpty = ContainerWriter().Build();
    ContainerWriter kFilled;
    kFilled.Add("a.txt", "a");
    const Bytes_t kFilledBytes = kFilled.Build();
    ASSERT_TRUE(ContainerWriter::WriteBytes(Path("c.res"), kFilledBytes));

    ASSERT_TRUE(m_kHandler.SetResourceData(kFilledBytes.data()));
    // The filled container is the first, and i runs from 1 to 253, so 254 registrations are
    // reached. The same buffer may be registered again and again.
    for (int i = 1; i < 254; ++i)
    {
        ASSERT_TRUE(m_kHandler.SetResourceData(kEmpty.data())) << i;
    }
    // Removals do not give identifiers back.
    ASSERT_TRUE(m_kHandler.RemoveResourceData(kEmpty.data()));
    // All three ways to register are refused by returning false with one line each, which makes
    // the 3 counted below; nothing is thrown.
    EXPECT_FALSE(m_kHandler.SetResourceData(kEmpty.data()));
    EXPECT_FALSE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), false));
    EXPECT_FALSE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), true));
    EXPECT_EQ(3u, CountLines("ERROR: CGUIResourceFileHandler::"));
    EXPECT_TRUE(Logged("Too many resource files (254)"));
    // The first container is still served.
    Zt_File* pkFile = m_kHandler.Open(Zt_String("a.txt"), CGUIResourceFileHandler::BUFFER_NONE);
    EXPECT_EQ("a", ReadAll(pkFile));
    m_kHandler.Close(pkFile);

    // Unloading everything starts the count anew, which the single removal above did not do.
    m_kHandler.UnloadResourceFile();
    EXPECT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), false));
}
