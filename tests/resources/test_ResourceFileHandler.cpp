/*
 * Checks how CGUIResourceFileHandler turns a name into an open Zt_File: which of disk, containers
 * and memory resources answers, whether the result is a platform file, a view or a copy, and what
 * ends its life. A test typically writes files below m_kDir, builds containers with
 * ContainerWriter, registers them with m_kHandler, then opens, reads and closes by name. The
 * handler's messages gather in m_kTrace, and several checks compare the whole trace, so m_kLines
 * is cleared just before the step being measured. Containers given as bytes are read in place,
 * which is why their buffers stay in scope as long as the handler uses them.
 */
#include "ResourceTestSupport.h"

#include "core/CGUIComponentManager.h"
#include "support/StreamTestSupport.h"
#include "support/Utf8Text.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_PlatformFile.h"
#include "zt/Zt_ROMFile.h"

#include <unistd.h>

namespace
{
typedef ContainerWriter::Bytes_t Bytes_t;
typedef CGUIResourceFileHandler Handler_t;

// Start of the line logged for a miss. The name and the closing "'.\n" are added where it is
// compared.
const char* const pcMissPrefix = "ERROR: CGUIResourceFileHandler::Open: Could not find file '";
} // namespace

// "both.txt" lies in all three sources with different content, so the content read tells which
// source won. Each of the other files lies in one source only and shows how far a mode falls back
// before it gives up.
TEST_F(ResourceFileTest, SourcesAreSearchedInTheLookupOrder)
{
    WriteDiskFile("both.txt", "disk");
    WriteDiskFile("disk.txt", "disk only");
    ContainerWriter kWriter;
    kWriter.Add("both.txt", "container");
    kWriter.Add("cont.txt", "container only");
    const Bytes_t kBytes = kWriter.Build();
    ASSERT_TRUE(m_kHandler.SetResourceData(kBytes.data()));
    // Arrays of characters rather than string literals, so that sizeof is exactly the content:
    // "memory" gives 6, where a literal would count its terminating zero as a seventh byte.
    unsigned char aucBoth[] = {'m', 'e', 'm', 'o', 'r', 'y'};
    unsigned char aucMem[] = {'m', 'e', 'm', ' ', 'o', 'n', 'l', 'y'};
    ASSERT_TRUE(m_kHandler.AddMemoryResource(Zt_String("both.txt"), sizeof(aucBoth), aucBoth));
    ASSERT_TRUE(m_kHandler.AddMemoryResource(Zt_String("mem.txt"), sizeof(aucMem), aucMem));
    // The prefix is what leads the short names to the files on disk. Container entries and memory
    // resources are found by the same short names without it.
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));

    const unsigned int uiContainers = Handler_t::LOOKUP_CONTAINERS_FIRST;
    const unsigned int uiDisk = Handler_t::LOOKUP_DISK_FIRST;
    const unsigned int uiMemory = Handler_t::LOOKUP_MEMORY_ONLY;
    // No mode of its own: memory only, as 2.
    const unsigned int uiOther = 7;
    // Both searching modes end at the memory resources: "mem.txt" is found in each of them after
    // disk and containers have missed. Memory only never looks elsewhere, so "disk.txt" and
    // "cont.txt" are not found there, and as no container was searched, no miss is logged.
    const struct
    {
        unsigned int uiMode;
        const char* pcName;
        const char* pcExpected; // null: not found
        // The miss in the containers is named only when no source holds the file.
        bool bMissLogged;
    } akCases[] = {
        {uiContainers, "both.txt", "container", false},
        {uiDisk, "both.txt", "disk", false},
        {uiMemory, "both.txt", "memory", false},
        {uiContainers, "disk.txt", "disk only", false},
        {uiDisk, "disk.txt", "disk only", false},
        {uiMemory, "disk.txt", nullptr, false},
        {uiContainers, "cont.txt", "container only", false},
        {uiDisk, "cont.txt", "container only", false},
        {uiMemory, "cont.txt", nullptr, false},
        {uiContainers, "mem.txt", "mem only", false},
        {uiDisk, "mem.txt", "mem only", false},
        {uiMemory, "mem.txt", "mem only", false},
        {uiContainers, "none.txt", nullptr, true},
        {uiDisk, "none.txt", nullptr, true},
        {uiOther, "none.txt", nullptr, false},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::string("mode ") + std::to_string(kCase.uiMode) + " " + kCase.pcName);
        // Without this the lines of earlier cases would be counted against this one.
        m_kTrace.m_kLines.clear();
        m_kHandler.m_uiLookupMode = kCase.uiMode;
        Zt_File* pkFile = m_kHandler.Open(Zt_String(kCase.pcName), Handler_t::BUFFER_DEFAULT);
        if (kCase.pcExpected == nullptr)
        {
            EXPECT_EQ(nullptr, pkFile);
        }
        else
        {
            EXPECT_EQ(kCase.pcExpected, ReadAll(pkFile));
            EXPECT_TRUE(m_kHandler.Close(pkFile));
        }
        const std::string kMiss = std::string(pcMissPrefix) + kCase.pcName + "'.\n";
        // The two counts belong together: the first finds the expected line, the second makes sure
        // nothing else was logged beside it. For "none.txt" with the disk first both are 1; for a
        // file that was found both are 0.
        EXPECT_EQ(kCase.bMissLogged ? 1u : 0u, CountLines(kMiss));
        EXPECT_EQ(kCase.bMissLogged ? 1u : 0u, m_kTrace.m_kLines.size());
    }
}

// A file is one file however its name is spelt: on disk as in a container, so that a page
// tried loose opens the same once packed. Entries answer every spelling of their stored names.
TEST_F(ResourceFileTest, EverySpellingOfANameReachesOneFileOnDiskAndInTheContainers)
{
    const struct
    {
        const char* pcName;
        const char* pcLookup;
    } akNames[] = {
        {"sub/a.xml", "sub/a.xml"},
        {"./sub/a.xml", "sub/a.xml"},
        {"sub//a.xml", "sub/a.xml"},
        {".//sub/./a.xml", "sub/a.xml"},
        // No folder "other" is there: the name leads back out of it all the same.
        {"other/../sub/a.xml", "sub/a.xml"},
        {"sub/a.xml/", "sub/a.xml"},
        // A path from the root stays one, and steps above the start stay as written.
        {"/sub/a.xml", "/sub/a.xml"},
        {"../a.xml", "../a.xml"},
        {"x/../../a.xml", "../a.xml"},
        {"a/..", "."},
        {".", "."},
    };
    // LookupName works on the text alone, before any file exists. In "x/../../a.xml" the first
    // ".." cancels "x" and the second has nothing left to cancel, so it stays and gives
    // "../a.xml".
    for (const auto& rkName : akNames)
    {
        EXPECT_EQ(rkName.pcLookup, streamtest::ToStd(Handler_t::LookupName(Zt_String(rkName.pcName))))
            << rkName.pcName;
    }

    // Disk and container hold the same name with different content, so each mode shows which
    // source answered. Only "res/sub" is created: "other/../sub/a.xml" can open from disk only if
    // the name is shortened before the system sees it.
    WriteDiskFile("res/sub/a.xml", "disk");
    ContainerWriter kWriter;
    kWriter.Add("sub/a.xml", "container");
    // Stored as the packer was given it.
    kWriter.Add(".//pack/./b.xml", "packed");
    const Bytes_t kBytes = kWriter.Build();
    ASSERT_TRUE(m_kHandler.SetResourceData(kBytes.data()));
    m_kHandler.SetResourcePathPrefix(Zt_String(Path("res").c_str()));
    // The last row looks up an entry stored under a roundabout spelling, ".//pack/./b.xml". It is
    // found only if stored names are shortened as well as the names asked for.
    const struct
    {
        unsigned int uiMode;
        const char* pcContent;
        std::vector<const char*> kNames;
    } akCases[] = {
        {Handler_t::LOOKUP_DISK_FIRST,
         "disk",
         {"sub/a.xml", "./sub/a.xml", "sub//a.xml", ".//sub/./a.xml", "other/../sub/a.xml"}},
        {Handler_t::LOOKUP_CONTAINERS_FIRST,
         "container",
         {"sub/a.xml", "./sub/a.xml", "sub//a.xml", ".//sub/./a.xml", "other/../sub/a.xml"}},
        {Handler_t::LOOKUP_CONTAINERS_FIRST, "packed", {"pack/b.xml", "./pack/b.xml", "x/../pack//b.xml"}},
    };
    for (const auto& rkCase : akCases)
    {
        m_kHandler.m_uiLookupMode = rkCase.uiMode;
        for (const char* pcName : rkCase.kNames)
        {
            SCOPED_TRACE(std::string(rkCase.pcContent) + ": " + pcName);
            m_kTrace.m_kLines.clear();
            Zt_File* pkFile = m_kHandler.Open(Zt_String(pcName), Handler_t::BUFFER_DEFAULT);
            EXPECT_EQ(rkCase.pcContent, ReadAll(pkFile));
            EXPECT_TRUE(m_kHandler.Close(pkFile));
            // The size is that of the container's entry: 9 for "container", 6 for "packed". The
            // disk case is left out because its content, "disk", has another length than the entry
            // of that name. The last argument may be null when only the size is wanted.
            if (rkCase.uiMode == Handler_t::LOOKUP_CONTAINERS_FIRST)
            {
                unsigned int uiSize = 0;
                EXPECT_TRUE(m_kHandler.GetFileInformation(Zt_String(pcName), uiSize, nullptr));
                EXPECT_EQ(std::string(rkCase.pcContent).size(), uiSize);
            }
            // A spelling that first missed and was then found in another way would leave a line
            // here.
            EXPECT_TRUE(m_kTrace.m_kLines.empty()) << ::testing::PrintToString(m_kTrace.m_kLines);
        }
    }
}

// What tells files apart is where the name leads on disk: out of the resource folder and back into
// it is the file of the short name; a name that stays outside, or comes from the root, is another.
TEST_F(ResourceFileTest, AFileKeyIsOneForEveryNameReachingTheFileFromTheResourceFolder)
{
    // None of the files named here is created, so the keys have to come from the names, the prefix
    // and the working directory alone.
    const std::string kFile = Path("res/sub/a.xml");
    char acWorking[4096] = {};
    ASSERT_NE(nullptr, getcwd(acWorking, sizeof(acWorking)));
    const std::string kWorking = acWorking;
    // Last folder of the working directory. For "/home/build" it is "build", so
    // "../build/sub/a.xml" steps out and back in and must give the key of plain "sub/a.xml".
    const std::string kHere = kWorking.substr(kWorking.rfind('/') + 1);
    // Names are followed from the prefix: from "res", "../other/sub/a.xml" steps up into m_kDir
    // and ends beside "res", while "../../a.xml" goes one folder further, into the parent of
    // m_kDir. With an empty prefix a full path is its own key, once its ".." steps are resolved.
    const struct
    {
        std::string kPrefix;
        std::string kName;
        std::string kKey;
    } akCases[] = {
        {Path("res"), "sub/a.xml", kFile},
        {Path("res"), "./sub//a.xml", kFile},
        {Path("res"), "../res/sub/a.xml", kFile},
        {Path("res"), "sub/../../res/./sub/a.xml", kFile},
        {Path("res"), "../other/sub/a.xml", Path("other/sub/a.xml")},
        {Path("res"), "../../a.xml", m_kDir.substr(0, m_kDir.rfind('/')) + "/a.xml"},
        // Without a resource path, names start in the working directory.
        {"", "sub/a.xml", kWorking + "/sub/a.xml"},
        {"", "../" + kHere + "/sub/a.xml", kWorking + "/sub/a.xml"},
        {"", kFile, kFile},
        {"", Path("res/sub/../a.xml"), Path("res/a.xml")},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kPrefix + " + " + rkCase.kName);
        // The key depends on the prefix in force, so it has to be set before FileKey is asked.
        m_kHandler.SetResourcePathPrefix(Zt_String(rkCase.kPrefix.c_str()));
        EXPECT_EQ(rkCase.kKey, streamtest::ToStd(m_kHandler.FileKey(Zt_String(rkCase.kName.c_str()))));
    }
}

TEST_F(ResourceFileTest, ConstructionLooksOnDiskFirst)
{
    WriteDiskFile("a.txt", "disk");
    ContainerWriter kWriter;
    kWriter.Add("a.txt", "container");
    const Bytes_t kBytes = kWriter.Build();
    // A handler of its own, as the test is about the lookup mode that construction leaves behind.
    Handler_t kHandler;
    ASSERT_TRUE(kHandler.SetResourceData(kBytes.data()));
    EXPECT_EQ(CGUIResourceFileHandler::LOOKUP_DISK_FIRST, kHandler.m_uiLookupMode);
    // This handler has no prefix, so the name has to be the full path to reach the file on disk.
    Zt_File* pkFile = kHandler.Open(Zt_String(Path("a.txt").c_str()), Handler_t::BUFFER_DEFAULT);
    EXPECT_EQ("disk", ReadAll(pkFile));
    kHandler.Close(pkFile);
}

// With a prefix set, a leading slash does not make a name absolute: it is still looked up below
// the prefix.
TEST_F(ResourceFileTest, PrefixGoesInFrontOfEveryDiskName)
{
    WriteDiskFile("res/a.xml", "relative");
    WriteDiskFile("res/sub/b.xml", "absolute");

    // The separator comes from the prefix setter; backslashes become slashes.
    m_kHandler.SetResourcePathPrefix(Zt_String((m_kDir + "\\res").c_str()));
    Zt_File* pkFile = m_kHandler.Open(Zt_String("a.xml"), Handler_t::BUFFER_DEFAULT);
    EXPECT_EQ("relative", ReadAll(pkFile));
    m_kHandler.Close(pkFile);
    // Name and prefix each bring a slash here, and the file is found all the same.
    pkFile = m_kHandler.Open(Zt_String("/sub/b.xml"), Handler_t::BUFFER_DEFAULT);
    EXPECT_EQ("absolute", ReadAll(pkFile));
    m_kHandler.Close(pkFile);
    // Even a full path gets the prefix in front, which leads to a folder that does not exist. The
    // same call succeeds below once the prefix is empty.
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String(Path("res/a.xml").c_str()), Handler_t::BUFFER_DEFAULT));

    // An empty prefix stays empty: names are opened as given.
    m_kHandler.SetResourcePathPrefix(Zt_String());
    pkFile = m_kHandler.Open(Zt_String(Path("res/a.xml").c_str()), Handler_t::BUFFER_DEFAULT);
    EXPECT_EQ("relative", ReadAll(pkFile));
    m_kHandler.Close(pkFile);
}

// An empty name is turned away before the search: the one line is about the path, and no miss in
// the containers follows it.
TEST_F(ResourceFileTest, EmptyNameIsRefused)
{
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String(), Handler_t::BUFFER_DEFAULT));
    ASSERT_EQ(1u, m_kTrace.m_kLines.size());
    EXPECT_EQ("ERROR: CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n",
              m_kTrace.m_kLines[0]);
}

// Opens a disk file, an entry of a container in memory and an entry of a container left on disk
// with each strategy. The type of the file handed out and its GetConstantData tell which way the
// bytes took.
TEST_F(ResourceFileTest, BufferingStrategyDecidesWhatIsHandedOut)
{
    WriteDiskFile("disk.txt", "on disk");
    ContainerWriter kDiskWriter;
    kDiskWriter.Add("kept.txt", "in disk container");
    ASSERT_TRUE(kDiskWriter.WriteFile(Path("kept.res")));
    ContainerWriter kMemWriter;
    kMemWriter.Add("mem.txt", "in memory container");
    const Bytes_t kBytes = kMemWriter.Build();
    ASSERT_TRUE(m_kHandler.SetResourceData(kBytes.data()));
    // With false the container stays on disk and its entries are read when they are opened; with
    // true the handler would load it into memory. The full path is needed because the prefix is
    // set only afterwards.
    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("kept.res").c_str()), false));
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    m_kHandler.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST;

    // PLATFORM reads straight from the disk, VIEW is a Zt_ROMFile over the container's own bytes,
    // and COPY is neither, recognised by failing both casts and by giving no constant data.
    enum Kind_t
    {
        PLATFORM,
        VIEW,
        COPY
    };
    // The default strategy depends on the source: it copies a disk file but hands out a view where
    // the container is already in memory. A container on disk has no bytes in memory to point at,
    // so its entries are copied even with BUFFER_NONE.
    const struct
    {
        const char* pcName;
        Handler_t::BufferingStrategy_t eStrategy;
        Kind_t eKind;
        const char* pcContent;
    } akCases[] = {
        {"disk.txt", Handler_t::BUFFER_NONE, PLATFORM, "on disk"},
        {"disk.txt", Handler_t::BUFFER_ALWAYS, COPY, "on disk"},
        {"disk.txt", Handler_t::BUFFER_DEFAULT, COPY, "on disk"},
        {"mem.txt", Handler_t::BUFFER_NONE, VIEW, "in memory container"},
        {"mem.txt", Handler_t::BUFFER_ALWAYS, COPY, "in memory container"},
        {"mem.txt", Handler_t::BUFFER_DEFAULT, VIEW, "in memory container"},
        {"kept.txt", Handler_t::BUFFER_NONE, COPY, "in disk container"},
        {"kept.txt", Handler_t::BUFFER_ALWAYS, COPY, "in disk container"},
        {"kept.txt", Handler_t::BUFFER_DEFAULT, COPY, "in disk container"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(std::string(kCase.pcName) + " strategy " + std::to_string(kCase.eStrategy));
        Zt_File* pkFile = m_kHandler.Open(Zt_String(kCase.pcName), kCase.eStrategy);
        // Stops the test on a failed open, since the checks below call through the pointer.
        ASSERT_NE(nullptr, pkFile);
        EXPECT_EQ(kCase.eKind == PLATFORM, dynamic_cast<Zt_PlatformFile*>(pkFile) != nullptr);
        EXPECT_EQ(kCase.eKind == VIEW, dynamic_cast<Zt_ROMFile*>(pkFile) != nullptr);
        EXPECT_EQ(kCase.eKind == VIEW, pkFile->GetConstantData() != nullptr);
        if (kCase.eKind == VIEW)
        {
            // "in memory container" is 19 characters, and the bytes of the only entry end the
            // container, so the view has to start 19 bytes before the end. Equal addresses show
            // that nothing was copied. Changing the text in the table means changing this number.
            EXPECT_EQ(static_cast<const void*>(kBytes.data() + kBytes.size() - 19),
                      pkFile->GetConstantData());
        }
        EXPECT_EQ(kCase.pcContent, ReadAll(pkFile));
        EXPECT_TRUE(m_kHandler.Close(pkFile));
    }
}

namespace
{
// Reads on from the file's current place and leaves it open, so that calls on two files can be
// interleaved. The string is cut to the count Read8 returns, so a short read shows up as a shorter
// string rather than as padding zeros.
std::string ReadSome(Zt_File* pkFile, unsigned int uiCount)
{
    std::string kBytes(uiCount, '\0');
    kBytes.resize(pkFile->Read8(reinterpret_cast<unsigned char*>(&kBytes[0]), uiCount));
    return kBytes;
}
} // namespace

// A dialog that shows itself opens its own entry while reading it: each reader keeps its place.
TEST_F(ResourceFileTest, ReadersOfOneEntryKeepTheirPlaces)
{
    ContainerWriter kWriter;
    kWriter.Add("shared.txt", "shared bytes");
    ASSERT_TRUE(kWriter.WriteFile(Path("c.res")));
    const Bytes_t kBytes = kWriter.Build();

    // Each row is a container kind and the strategies of two opens of the same entry, since a view
    // and a copy must not disturb each other's position either.
    const struct
    {
        bool bInMemory;
        Handler_t::BufferingStrategy_t eFirst;
        Handler_t::BufferingStrategy_t eSecond;
    } akCases[] = {
        // On disk every open copies.
        {false, Handler_t::BUFFER_DEFAULT, Handler_t::BUFFER_DEFAULT},
        {false, Handler_t::BUFFER_ALWAYS, Handler_t::BUFFER_NONE},
        // In memory: views and copies, mixed.
        {true, Handler_t::BUFFER_NONE, Handler_t::BUFFER_NONE},
        {true, Handler_t::BUFFER_ALWAYS, Handler_t::BUFFER_ALWAYS},
        {true, Handler_t::BUFFER_ALWAYS, Handler_t::BUFFER_NONE},
        {true, Handler_t::BUFFER_NONE, Handler_t::BUFFER_ALWAYS},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(rkCase.bInMemory ? "in memory " : "on disk ") +
                     std::to_string(rkCase.eFirst) + " " + std::to_string(rkCase.eSecond));
        if (rkCase.bInMemory)
        {
            ASSERT_TRUE(m_kHandler.SetResourceData(kBytes.data()));
        }
        else
        {
            // Full path, because no prefix is set until the loop is done.
            ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), false));
        }
        Zt_File* pkFirst = m_kHandler.Open(Zt_String("shared.txt"), rkCase.eFirst);
        ASSERT_NE(nullptr, pkFirst);
        // Traced over "shared bytes": the first reader takes "sha" and stands at 3. The second
        // starts at 0 and takes "shared", then the first goes on with "red" and the second with "
        // by". A position common to both would give " by" to the first reader instead of "red".
        EXPECT_EQ("sha", ReadSome(pkFirst, 3));
        Zt_File* pkSecond = m_kHandler.Open(Zt_String("shared.txt"), rkCase.eSecond);
        ASSERT_NE(nullptr, pkSecond);
        EXPECT_EQ(0u, pkSecond->GetPosition());
        EXPECT_EQ("shared", ReadSome(pkSecond, 6));
        EXPECT_EQ("red", ReadSome(pkFirst, 3));
        EXPECT_EQ(" by", ReadSome(pkSecond, 3));

        // Closing either first leaves the other's bytes alone.
        EXPECT_TRUE(m_kHandler.Close(pkFirst));
        EXPECT_EQ("tes", ReadSome(pkSecond, 3));
        EXPECT_TRUE(m_kHandler.Close(pkSecond));
        // Close succeeds once per file handed out; after that the handler no longer knows the
        // pointer.
        EXPECT_FALSE(m_kHandler.Close(pkSecond));
        // Drops the container so that the next row finds the entry only in the one it registers
        // itself, on disk or in memory.
        m_kHandler.UnloadResourceFile();
    }

    // Disk files and memory resources are not shared.
    WriteDiskFile("d.txt", "d");
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    // Two opens of one file must give two objects, as each is closed on its own below.
    Zt_File* pkA = m_kHandler.Open(Zt_String("d.txt"), Handler_t::BUFFER_NONE);
    Zt_File* pkB = m_kHandler.Open(Zt_String("d.txt"), Handler_t::BUFFER_NONE);
    EXPECT_NE(pkA, pkB);
    EXPECT_TRUE(m_kHandler.Close(pkA));
    EXPECT_TRUE(m_kHandler.Close(pkB));
}

// Close takes only files it has on record. The foreign file lives on the stack, so deleting it
// would be fatal; reading its size afterwards shows that it was left alone.
TEST_F(ResourceFileTest, CloseRefusesFilesItDidNotHandOut)
{
    unsigned char aucData[2] = {1, 2};
    Zt_MemoryFile kForeign(aucData, sizeof(aucData), Zt_File::cuiModeRead);
    EXPECT_FALSE(m_kHandler.Close(&kForeign));
    EXPECT_FALSE(m_kHandler.Close(nullptr));
    EXPECT_EQ(2u, kForeign.GetFilesize());
}

// Open files refer to their entry itself: registering a container re-sorts the table, and
// the position an open file came from may then belong to another name.
TEST_F(ResourceFileTest, SharingSurvivesResortingTheTable)
{
    // The names are chosen for their order: "a.txt" sorts before "m.txt", so registering the
    // second container moves the entry that the open file came from.
    ContainerWriter kFirst;
    kFirst.Add("m.txt", "m content");
    ContainerWriter kSecond;
    kSecond.Add("a.txt", "a content");
    const Bytes_t kFirstBytes = kFirst.Build();
    const Bytes_t kSecondBytes = kSecond.Build();

    // Copies, which a second reader of the entry shares.
    ASSERT_TRUE(m_kHandler.SetResourceData(kFirstBytes.data()));
    Zt_File* pkM = m_kHandler.Open(Zt_String("m.txt"), Handler_t::BUFFER_ALWAYS);
    ASSERT_TRUE(m_kHandler.SetResourceData(kSecondBytes.data()));
    Zt_File* pkA = m_kHandler.Open(Zt_String("a.txt"), Handler_t::BUFFER_ALWAYS);
    EXPECT_NE(pkM, pkA);
    EXPECT_EQ("a content", ReadAll(pkA));
    EXPECT_EQ("m content", ReadAll(pkM));
    // Opened after the re-sort, the name must still lead to its own content and not to whatever
    // took its former place.
    Zt_File* pkM2 = m_kHandler.Open(Zt_String("m.txt"), Handler_t::BUFFER_ALWAYS);
    EXPECT_EQ("m content", ReadAll(pkM2));
    m_kHandler.Close(pkA);
    m_kHandler.Close(pkM);
    m_kHandler.Close(pkM2);
}

// Three containers, in memory, on disk and in memory, are registered beside a disk file and a
// memory resource. Removing a container must end the files opened from it and leave those of every
// other source readable.
TEST_F(ResourceFileTest, RemovingAContainerClosesOnlyItsFiles)
{
    ContainerWriter kFirst;
    kFirst.Add("one.txt", "one");
    ContainerWriter kSecond;
    kSecond.Add("two.txt", "two");
    ContainerWriter kThird;
    kThird.Add("three.txt", "three");
    ASSERT_TRUE(kSecond.WriteFile(Path("second.res")));
    const Bytes_t kFirstBytes = kFirst.Build();
    const Bytes_t kThirdBytes = kThird.Build();
    WriteDiskFile("disk.txt", "disk");
    unsigned char aucMem[] = {'m'};
    ASSERT_TRUE(m_kHandler.AddMemoryResource(Zt_String("mem.txt"), 1, aucMem));

    // Set before the containers are registered, because "second.res" is given as a short name and
    // is found below the prefix.
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    // The order of registration matters: this container is the first and the third is the last, so
    // removing this one moves the third container's record.
    ASSERT_TRUE(m_kHandler.SetResourceData(kFirstBytes.data()));
    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String("second.res"), false));
    ASSERT_TRUE(m_kHandler.SetResourceData(kThirdBytes.data()));

    Zt_File* pkOne = m_kHandler.Open(Zt_String("one.txt"), Handler_t::BUFFER_NONE);
    Zt_File* pkOneAgain = m_kHandler.Open(Zt_String("one.txt"), Handler_t::BUFFER_NONE);
    Zt_File* pkTwo = m_kHandler.Open(Zt_String("two.txt"), Handler_t::BUFFER_NONE);
    Zt_File* pkDisk = m_kHandler.Open(Zt_String("disk.txt"), Handler_t::BUFFER_NONE);
    Zt_File* pkMem = m_kHandler.Open(Zt_String("mem.txt"), Handler_t::BUFFER_NONE);
    ASSERT_TRUE(pkOne && pkTwo && pkDisk && pkMem);
    // Two readers of one entry, each with a file of its own.
    EXPECT_NE(pkOne, pkOneAgain);
    m_kTrace.m_kLines.clear();

    // A container in memory is known by the address of its first byte: null, or an address one
    // byte further in, matches none. A file name that was never registered is refused as well, and
    // none of the three refusals logs anything.
    EXPECT_FALSE(m_kHandler.RemoveResourceData(nullptr));
    EXPECT_FALSE(m_kHandler.RemoveResourceData(kFirstBytes.data() + 1));
    EXPECT_FALSE(m_kHandler.RemoveResourceFile(Zt_String("first.res")));
    EXPECT_TRUE(m_kTrace.m_kLines.empty());

    // The first container's record is replaced by the last one, which must stay usable.
    EXPECT_TRUE(m_kHandler.RemoveResourceData(kFirstBytes.data()));
    // The count covers both readers of "one.txt". Their files are already gone, so closing them
    // now is refused, and a second removal finds no container.
    EXPECT_EQ(1u, CountLines("ERROR: CGUIResourceFileHandler::RemoveResourceEntry: 2 file(s)"));
    EXPECT_FALSE(m_kHandler.Close(pkOne));
    EXPECT_FALSE(m_kHandler.Close(pkOneAgain));
    EXPECT_FALSE(m_kHandler.RemoveResourceData(kFirstBytes.data()));
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("one.txt"), Handler_t::BUFFER_NONE));
    Zt_File* pkThree = m_kHandler.Open(Zt_String("three.txt"), Handler_t::BUFFER_NONE);
    EXPECT_EQ("three", ReadAll(pkThree));
    // Opened before the removal, this file still reads from the second container afterwards.
    EXPECT_EQ("two", ReadAll(pkTwo));

    // A container on disk is named as it was registered, below the prefix.
    m_kTrace.m_kLines.clear();
    EXPECT_TRUE(m_kHandler.RemoveResourceFile(Zt_String("second.res")));
    EXPECT_EQ(1u, CountLines("RemoveResourceEntry: 1 file(s)"));
    EXPECT_FALSE(m_kHandler.Close(pkTwo));

    EXPECT_EQ("disk", ReadAll(pkDisk));
    EXPECT_EQ("m", ReadAll(pkMem));
    EXPECT_TRUE(m_kHandler.Close(pkDisk));
    EXPECT_TRUE(m_kHandler.Close(pkMem));

    // Without open files a removal is silent.
    m_kHandler.Close(pkThree);
    m_kTrace.m_kLines.clear();
    EXPECT_TRUE(m_kHandler.RemoveResourceData(kThirdBytes.data()));
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
}

TEST_F(ResourceFileTest, UnloadingClosesEveryFileAndDropsEveryContainer)
{
    ContainerWriter kWriter;
    kWriter.Add("c.txt", "c");
    const Bytes_t kBytes = kWriter.Build();
    WriteDiskFile("d.txt", "d");
    unsigned char aucMem[] = {'m'};
    ASSERT_TRUE(m_kHandler.AddMemoryResource(Zt_String("m.txt"), 1, aucMem));
    ASSERT_TRUE(m_kHandler.SetResourceData(kBytes.data()));
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));

    // One file from each source, and one with each strategy, since unloading has to close them
    // whatever they are made of.
    Zt_File* apkFiles[] = {m_kHandler.Open(Zt_String("c.txt"), Handler_t::BUFFER_ALWAYS),
                           m_kHandler.Open(Zt_String("d.txt"), Handler_t::BUFFER_DEFAULT),
                           m_kHandler.Open(Zt_String("m.txt"), Handler_t::BUFFER_NONE)};
    m_kHandler.UnloadResourceFile();
    for (Zt_File* pkFile : apkFiles)
    {
        EXPECT_NE(nullptr, pkFile);
        // The pointers are dead after the unload. Passing them to Close is only a question whether
        // the handler still has them on record; they must not be used for anything else.
        EXPECT_FALSE(m_kHandler.Close(pkFile));
    }
    unsigned int uiSize = 0;
    EXPECT_FALSE(m_kHandler.GetFileInformation(Zt_String("c.txt"), uiSize, nullptr));
    // Memory resources survive unloading, not de-initialisation.
    Zt_File* pkMem = m_kHandler.Open(Zt_String("m.txt"), Handler_t::BUFFER_NONE);
    EXPECT_EQ("m", ReadAll(pkMem));
    // DeInit goes further than unloading: it closes the file still open and forgets the memory
    // resource too, so the name no longer opens.
    m_kHandler.DeInit();
    EXPECT_FALSE(m_kHandler.Close(pkMem));
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("m.txt"), Handler_t::BUFFER_NONE));
}

// The caller keeps the bytes and the handler only the name and where they are. Adding a name again
// replaces its block, and a null block is refused without leaving an entry.
TEST_F(ResourceFileTest, MemoryResourcesAreNamedByteBlocks)
{
    unsigned char aucFirst[] = {'f', 'i', 'r', 's', 't'};
    unsigned char aucSecond[] = {'2'};
    EXPECT_FALSE(m_kHandler.AddMemoryResource(Zt_String("r"), 5, nullptr));
    EXPECT_EQ(nullptr, m_kHandler.GetMemoryResource(Zt_String("r")));
    ASSERT_TRUE(m_kHandler.AddMemoryResource(Zt_String("r"), 5, aucFirst));
    ASSERT_TRUE(m_kHandler.AddMemoryResource(Zt_String("r"), 1, aucSecond));

    Zt_MemoryFile* pkFile = m_kHandler.GetMemoryResource(Zt_String("r"));
    EXPECT_EQ("2", ReadAll(pkFile));
    // A file from GetMemoryResource belongs to the caller and is deleted here, unlike one from
    // Open, which goes back through Close.
    delete pkFile;

    // Replacing did not add a second entry: one removal forgets the name.
    EXPECT_TRUE(m_kHandler.RemoveMemoryResource(Zt_String("r")));
    EXPECT_FALSE(m_kHandler.RemoveMemoryResource(Zt_String("r")));
    EXPECT_EQ(nullptr, m_kHandler.GetMemoryResource(Zt_String("r")));
    // The caller's first block is untouched after being replaced and after its name was removed.
    EXPECT_EQ('f', aucFirst[0]);
}

// An empty file on disk opens when it is read directly, but there is nothing to copy into memory,
// so the strategies that buffer it fail.
TEST_F(ResourceFileTest, EmptyFilesFailOnlyWhenCopied)
{
    WriteDiskFile("empty.txt", "");
    ContainerWriter kWriter;
    kWriter.Add("void.txt", std::string());
    ASSERT_TRUE(kWriter.WriteFile(Path("c.res")));
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));

    Zt_File* pkFile = m_kHandler.Open(Zt_String("empty.txt"), Handler_t::BUFFER_NONE);
    ASSERT_NE(nullptr, pkFile);
    EXPECT_TRUE(m_kHandler.Close(pkFile));
    EXPECT_TRUE(m_kTrace.m_kLines.empty());

    const std::string kLine =
        "ERROR: CGUIResourceFileHandler::Open: The file '" + Path("empty.txt") + "' exists but is empty.\n";
    // The order of the two strategies matters. The first failure is logged and puts the file on
    // record; the second open then fails in silence because the file is already known to have
    // failed.
    for (Handler_t::BufferingStrategy_t eStrategy : {Handler_t::BUFFER_ALWAYS, Handler_t::BUFFER_DEFAULT})
    {
        m_kTrace.m_kLines.clear();
        EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("empty.txt"), eStrategy));
        // One line: neither the memory file's code nor a miss in the containers contradicts it, and
        // the file's later users are not told again.
        EXPECT_EQ(m_kTrace.m_kLines, eStrategy == Handler_t::BUFFER_ALWAYS ? std::vector<std::string>{kLine}
                                                                           : std::vector<std::string>{});
        EXPECT_TRUE(m_kHandler.HasFailed(Zt_String("empty.txt")));
        // Quietly, the caller learns of it to name it in its own line.
        m_kTrace.m_kLines.clear();
        Zt_String kEmpty;
        // OpenQuietly logs nothing and puts the reason into its last argument. The text begins
        // with a space so that it can follow the caller's own sentence. A file that is merely
        // absent leaves the argument empty, which tells the two failures apart.
        EXPECT_EQ(nullptr, m_kHandler.OpenQuietly(Zt_String("empty.txt"), eStrategy, kEmpty));
        EXPECT_EQ(" The file '" + Path("empty.txt") + "' exists but is empty.", Utf8Text(kEmpty));
        Zt_String kNone;
        EXPECT_EQ(nullptr, m_kHandler.OpenQuietly(Zt_String("absent.txt"), eStrategy, kNone));
        EXPECT_TRUE(kNone.IsEmpty());
        EXPECT_TRUE(m_kTrace.m_kLines.empty());
    }

    // An empty entry of a container on disk fails as the memory file over it does not open.
    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String("c.res"), false));
    m_kHandler.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST;
    m_kTrace.m_kLines.clear();
    // BUFFER_NONE does not help here, as it did for the empty disk file: entries of a container on
    // disk are always copied. The message names the entry and the container it lies in.
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("void.txt"), Handler_t::BUFFER_NONE));
    EXPECT_EQ(
        m_kTrace.m_kLines,
        std::vector<std::string>{"ERROR: CGUIResourceFileHandler::Open: The file 'void.txt' in the resource "
                                 "file '" +
                                 Path("c.res") + "' exists but is empty.\n"});
}

// Whoever fails on a file first names it; the file's other readers leave it at that until one has
// used it, or the names stand for other files.
TEST_F(ResourceFileTest, AFailedFileIsNamedOnceUntilItIsUsedOrItsSourcesChange)
{
    const Zt_String kName("a.png");
    // Reports a failure for kName and checks that the result agrees with the trace: true goes with
    // exactly one line, "ERROR: " and the text, false with none. The text carries its own line
    // break because the lines are compared whole.
    const auto Report = [&](const char* pcLine)
    {
        m_kTrace.m_kLines.clear();
        const bool bLogged = m_kHandler.ReportFailedFile(kName, Zt_String(pcLine));
        EXPECT_EQ(bLogged ? std::vector<std::string>{std::string("ERROR: ") + pcLine}
                          : std::vector<std::string>{},
                  m_kTrace.m_kLines);
        return bLogged;
    };
    // An empty file, so that the buffered open below really fails instead of clearing up the
    // matter by succeeding.
    WriteDiskFile("a.png", "");
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    EXPECT_FALSE(m_kHandler.HasFailed(kName));
    EXPECT_TRUE(Report("first reader\n"));
    EXPECT_FALSE(Report("second reader\n"));
    // Nor does the handler name the empty file to a third.
    EXPECT_EQ(nullptr, m_kHandler.Open(kName, Handler_t::BUFFER_DEFAULT));
    EXPECT_TRUE(m_kTrace.m_kLines.empty()) << ::testing::PrintToString(m_kTrace.m_kLines);
    EXPECT_TRUE(m_kHandler.HasFailed(kName));
    // The record is kept by name: neither a name with a trailing space nor another file counts as
    // failed.
    EXPECT_FALSE(m_kHandler.HasFailed(Zt_String("a.png ")));
    EXPECT_FALSE(m_kHandler.HasFailed(Zt_String("b.png")));

    // Stands for a reader that has used the file. The next failure is news again and is logged.
    m_kHandler.ForgetFailedFile(kName);
    EXPECT_FALSE(m_kHandler.HasFailed(kName));
    EXPECT_TRUE(Report("used, then failed again\n"));

    // Another prefix, or unloading the containers, empties the record; the same prefix keeps it.
    m_kHandler.SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    EXPECT_FALSE(Report("the same prefix\n"));
    m_kHandler.SetResourcePathPrefix(Zt_String());
    EXPECT_TRUE(Report("another prefix\n"));
    // The report just before put the name on record again, so that the next one is logged only if
    // unloading empties the record.
    m_kHandler.UnloadResourceFile();
    EXPECT_TRUE(Report("unloaded\n"));
}

TEST_F(ResourceFileTest, ShortReadOfADiskContainerFailsAndSticks)
{
    ContainerWriter kWriter;
    kWriter.Add("a.txt", "aaaa");
    // Larger than the C library's read buffer, so that the shrinking is seen.
    kWriter.Add("b.txt", std::string(65536, 'b'));
    ASSERT_TRUE(kWriter.WriteFile(Path("c.res")));
    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), false));
    // The container shrinks behind the handler's back.
    std::filesystem::resize_file(Path("c.res"), std::filesystem::file_size(Path("c.res")) - 4);

    // The bytes of "b.txt" come last, so the 4 bytes cut off are missing from it: 65536 are wanted
    // and 65532 are left. "a.txt" is still whole in the file, and its open below fails only
    // because of the error that this read left behind.
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("b.txt"), Handler_t::BUFFER_NONE));
    EXPECT_EQ(1u, CountLines("ERROR: CGUIResourceFileHandler::Open: Could not read from resource file '" +
                             Path("c.res") + "'.\n"));
    // The file keeps its error, so every later open from it fails as well.
    EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("a.txt"), Handler_t::BUFFER_NONE));
    EXPECT_EQ(1u, CountLines("ERROR: CGUIResourceFileHandler::Open: Could not open resource file '" +
                             Path("c.res") + "' from disk. Reason: 4.\n"));
}

// A container that stays on disk logs a line when it cannot be opened. The same missing file asked
// for as a copy in memory only returns false.
TEST_F(ResourceFileTest, UnopenableContainerFileIsReported)
{
    EXPECT_FALSE(m_kHandler.SetResourceFile(Zt_String(Path("missing.res").c_str()), false));
    EXPECT_EQ(1u,
              CountLines("ERROR: CGUIResourceFileHandler::SetResourceFile: Could not open Resource file. The "
                         "file is '" +
                         Path("missing.res") + "'.\n"));
    // Read into memory, a missing or empty file is refused without a message.
    WriteDiskFile("empty.res", "");
    m_kTrace.m_kLines.clear();
    EXPECT_FALSE(m_kHandler.SetResourceFile(Zt_String(Path("missing.res").c_str()), true));
    EXPECT_FALSE(m_kHandler.SetResourceFile(Zt_String(Path("empty.res").c_str()), true));
    EXPECT_FALSE(m_kHandler.SetResourceData(nullptr));
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
}

// The handler's own copy of a container outlives the container's removal, since resources
// may still point into it; the caller's bytes are never the handler's to free.
TEST_F(ResourceFileTest, ContainerBuffersBelongToWhoeverAllocatedThem)
{
    ContainerWriter kWriter;
    kWriter.Add("a.txt", "in the handler's copy");
    const Bytes_t kBytes = kWriter.Build();
    // The file holds exactly the bytes of kBytes, so distances measured in kBytes also hold in the
    // copy the handler loads.
    ASSERT_TRUE(ContainerWriter::WriteBytes(Path("c.res"), kBytes));

    ASSERT_TRUE(m_kHandler.SetResourceFile(Zt_String(Path("c.res").c_str()), true));
    unsigned int uiSize = 0;
    const unsigned char* pucEntry = nullptr;
    ASSERT_TRUE(m_kHandler.GetFileInformation(Zt_String("a.txt"), uiSize, &pucEntry));
    ASSERT_NE(nullptr, pucEntry);
    // Works back from the entry to the start of the handler's copy, which is the address
    // RemoveResourceData knows a container by. The only entry ends the container: with 21 bytes of
    // text it starts at size minus 21, so going back by that much reaches the first byte.
    const unsigned char* pucContainer = pucEntry - (kBytes.size() - uiSize);
    ASSERT_TRUE(m_kHandler.RemoveResourceData(pucContainer));
    // Reads through a pointer taken before the removal, which works only while the handler keeps
    // its copy allocated.
    EXPECT_EQ("in the handler's copy", std::string(reinterpret_cast<const char*>(pucEntry), uiSize));

    Bytes_t kCallerBytes = kBytes;
    {
        // The scope makes the destructor run before the bytes are compared. They thus pass through
        // an unload, a second registration and the destruction of a handler that still has them
        // registered.
        Handler_t kHandler;
        ASSERT_TRUE(kHandler.SetResourceData(kCallerBytes.data()));
        kHandler.UnloadResourceFile();
        ASSERT_TRUE(kHandler.SetResourceData(kCallerBytes.data()));
    }
    EXPECT_EQ(kBytes, kCallerBytes);
}

// Works on the instance shared by the whole process, not on the fixture's handler, so it begins
// and ends by deleting that instance and does not depend on what ran before.
TEST(ResourceFileHandlerService, RegistryCreatesOneHandler)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceFileHandler::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasResourceFileHandler());
    CGUIResourceFileHandler::CreateInstance();
    CGUIResourceFileHandler* pkHandler = &rkRegistry.GetResourceFileHandler();
    // A second CreateInstance must keep the existing handler, or references already handed out
    // would dangle.
    CGUIResourceFileHandler::CreateInstance();
    EXPECT_EQ(pkHandler, &rkRegistry.GetResourceFileHandler());
    CGUIResourceFileHandler::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasResourceFileHandler());
    // Asking the registry for the handler creates it when there is none, so HasResourceFileHandler
    // is the way to look without creating one.
    rkRegistry.GetResourceFileHandler();
    EXPECT_TRUE(rkRegistry.HasResourceFileHandler());
    CGUIResourceFileHandler::DeleteInstance();
}

// A directory is no file: in the lookup from disk it is passed over, and an empty container
// entry answers for its name instead of letting the disk (where "." is a directory) in.
TEST_F(ResourceFileTest, DirectoriesAndEmptyEntriesNeverOpenAsHugeFiles)
{
    // The folder bears the name of a container entry, so with the disk first the search meets it
    // before the real content.
    std::filesystem::create_directories(Path("dir.txt"));
    ContainerWriter kWriter;
    kWriter.Add(".", Bytes_t());
    kWriter.Add("dir.txt", "container");
    const Bytes_t kBytes = kWriter.Build();
    ASSERT_TRUE(m_kHandler.SetResourceData(kBytes.data()));
    m_kHandler.SetResourcePathPrefix(Zt_String((m_kDir + "/").c_str()));

    for (unsigned int uiMode :
         {CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST, CGUIResourceFileHandler::LOOKUP_DISK_FIRST})
    {
        m_kHandler.m_uiLookupMode = uiMode;
        for (Handler_t::BufferingStrategy_t eStrategy : {Handler_t::BUFFER_NONE, Handler_t::BUFFER_ALWAYS})
        {
            SCOPED_TRACE(std::to_string(uiMode) + " " + std::to_string(eStrategy));
            m_kTrace.m_kLines.clear();
            // With the prefix in front, "." is the resource folder itself on disk, and in the
            // container it is an entry without bytes. Neither may come out as a file, whichever is
            // searched first and whether or not it would be copied.
            EXPECT_EQ(nullptr, m_kHandler.Open(Zt_String("."), eStrategy));
            Zt_File* pkFile = m_kHandler.Open(Zt_String("dir.txt"), eStrategy);
            EXPECT_EQ("container", ReadAll(pkFile));
            EXPECT_TRUE(m_kHandler.Close(pkFile));
            for (const std::string& kLine : m_kTrace.m_kLines)
            {
                // Other lines, such as one about the empty entry, are allowed here. Only a failed
                // attempt at buffering is not, since nothing in this test should get that far.
                EXPECT_EQ(std::string::npos, kLine.find("Could not buffer")) << kLine;
            }
        }
    }
}
