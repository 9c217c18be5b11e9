/*
 * Exercises the general resource manager against real scratch files and in-memory containers,
 * comparing file content, observer counts and exact log lines. Content goes in through
 * LoadResource, which tells the observers of that entry, and comes out through ApplyInterpreter,
 * which hands an interpreter a file to read. The helper interpreter and observer record what they
 * are given and can throw on demand, so the tests can check what survives a failure. IDs start at
 * -4, so a table of N entries accepts -4 to N - 5; most expected errors follow from that. One test
 * works on the registry singleton instead and deletes its managers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "support/StreamTestSupport.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "resources/ContainerWriter.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"

namespace
{
typedef std::vector<std::string> Lines_t;

// The file handler's own reports of files it cannot find are left out.
Lines_t ManagerLines(const Lines_t& kLines)
{
    // Keeps the remaining lines in their order, so a test can compare the result with an exact
    // list. A load of a missing path may log lines from both the file handler and the manager, and
    // just the latter are under test here.
    Lines_t kResult;
    for (const std::string& rkLine : kLines)
    {
        if (rkLine.find("CGUIResourceFileHandler::Open: ") == std::string::npos)
        {
            kResult.push_back(rkLine);
        }
    }
    return kResult;
}
} // namespace

// With the initial five entries the valid IDs are -4 to 0, so -5 and 1 are the nearest IDs outside
// on either side.
TEST(GeneralResourceManagerTest, TableSizeAndRangeChecks)
{
    streamtest::CLogCapture kLog;
    CGUIGeneralResourceManager kResources;
    EXPECT_EQ(5u, kResources.GetNOFResources());
    // Asking for fewer entries than the built-in five succeeds but leaves the table at five, so
    // the negative IDs cannot be lost.
    EXPECT_TRUE(kResources.SetNOFResources(0));
    EXPECT_EQ(5u, kResources.GetNOFResources());

    EXPECT_THROW(kResources.LoadResource(Zt_String("a.bin"), GeneralResource_t(-5)), CGUIException);
    EXPECT_THROW(kResources.LoadResource(Zt_String("a.bin"), GeneralResource_t(1)), CGUIException);
    EXPECT_THROW(kResources.UnloadResource(GeneralResource_t(1)), CGUIException);
    // The raw log is compared without ManagerLines: the range check comes before any file is
    // opened, so the handler has nothing to report.
    EXPECT_EQ(
        Lines_t(
            {"ERROR: CGUIGeneralResourceManager::LoadResource: Given resource ID is out of range: -5\n",
             "ERROR: CGUIGeneralResourceManager::LoadResource: Given resource ID is out of range: 1\n",
             "ERROR: CGUIGeneralResourceManager::UnloadResource: Given resource ID is out of range: 1\n"}),
        kLog.m_kLines);

    EXPECT_TRUE(kResources.SetNOFResources(15));
    EXPECT_EQ(15u, kResources.GetNOFResources());
    // Fifteen entries reach from -4 to 10, so this is the last valid ID. The entry was never
    // loaded, and unloading an empty entry is allowed.
    EXPECT_NO_THROW(kResources.UnloadResource(GeneralResource_t(10)));
}

TEST(GeneralResourceManagerTest, LoadingReadsTheFileOrReportsItMissing)
{
    streamtest::CLogCapture kLog;
    CGUIGeneralResourceManager kResources;
    // Must be a writable array: mkstemp replaces the X characters in place, and the resulting name
    // is used for the loads below.
    char acName[] = "/tmp/tamsel_general_XXXXXX";
    const int iFile = mkstemp(acName);
    ASSERT_NE(-1, iFile);
    ASSERT_EQ(6, write(iFile, "layout", 6));
    close(iFile);

    EXPECT_NO_THROW(kResources.LoadResource(Zt_String(acName), GeneralResource_t(-1)));
    // Loading again replaces the content; unloading twice is harmless.
    EXPECT_NO_THROW(kResources.LoadResource(Zt_String(acName), GeneralResource_t(-1)));
    kResources.UnloadResource(GeneralResource_t(-1));
    kResources.UnloadResource(GeneralResource_t(-1));
    EXPECT_TRUE(ManagerLines(kLog.m_kLines).empty());
    // Deleting the file turns the same name into a path that is known to be missing for the second
    // half of the test.
    std::remove(acName);

    // A missing file leaves the entry empty without an exception.
    EXPECT_NO_THROW(kResources.LoadResource(Zt_String(acName), GeneralResource_t(0)));
    EXPECT_EQ(
        Lines_t({std::string("ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '") +
                 acName + "'. The file is not there.\n"}),
        ManagerLines(kLog.m_kLines));
}

TEST(ResourceManagerShutdown, DeletingTheManagerWithoutWrappersUnloadsNothing)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The registry is a process-wide singleton, so wrappers left by another test would still be
    // there. The ASSERT stops here then, because the deletion below would no longer be the case
    // without wrappers.
    ASSERT_FALSE(rkRegistry.HasGfxWrap());
    ASSERT_FALSE(rkRegistry.HasSndWrap());
    // The built-in fonts are permanent, yet no wrapper holds them: no call, no abort.
    rkRegistry.GetResourceManager().RegisterColorResource(1u, ColorResource_t(0));
    // The general resource manager goes together with the resource manager, as the two checks
    // after this show.
    rkRegistry.DeleteResourceManager();
    EXPECT_FALSE(rkRegistry.HasResourceManager());
    EXPECT_FALSE(rkRegistry.HasGeneralResourceManager());
}

namespace
{
// Reads the whole file from where it stands and records where that was.
class RecordingInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    // Position and content are stored before the optional throw, so a throwing call leaves the
    // same record as a normal one. That lets a test count three starts although the third call
    // threw.
    void Interpret(Zt_File* pkFile) override
    {
        m_kStarts.push_back(pkFile->GetPosition());
        std::string kContent(pkFile->GetRemainingBytes(), '\0');
        // An empty file skips the read and is recorded as an empty string, so m_kContents gets one
        // element per call in any case.
        if (!kContent.empty())
        {
            pkFile->Read8(reinterpret_cast<unsigned char*>(&kContent[0]),
                          static_cast<unsigned int>(kContent.size()));
        }
        m_kContents.push_back(kContent);
        if (m_bThrow)
        {
            // A plain int, not a CGUIException, so that a test can tell whether the manager passes
            // the exception on unchanged or converts it.
            throw 7;
        }
    }

    std::vector<unsigned int> m_kStarts;
    std::vector<std::string> m_kContents;
    bool m_bThrow = false;
};

class CountingObserver : public CGUIGeneralResourceObserver
{
public:
    void OnResourceChange() override
    {
        // Counted first, so a call that ends in a removal or a throw is still seen by the test.
        ++m_uiCalls;
        if (m_pkManager != nullptr)
        {
            m_pkManager->RemoveObserver(m_eID, this);
        }
        if (m_bThrow)
        {
            throw 1;
        }
    }

    unsigned int m_uiCalls = 0;
    // Set: removes itself while being told.
    CGUIGeneralResourceManager* m_pkManager = nullptr;
    // Used only together with m_pkManager. It has to be the ID the observer was added under,
    // otherwise the removal addresses another entry and the observer stays registered.
    GeneralResource_t m_eID = GeneralResource_t(0);
    bool m_bThrow = false;
};

// A disk file with the given content in a scratch directory, removed at the end.
class ScratchFile
{
public:
    explicit ScratchFile(const std::string& kContent)
    {
        char acName[] = "/tmp/tamsel_general_XXXXXX";
        const int iFile = mkstemp(acName);
        // EXPECT rather than ASSERT, since a fatal gtest assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_NE(-1, iFile);
        m_kPath = acName;
        // The descriptor is not needed: mkstemp only reserves the unique name, and Rewrite writes
        // through the path.
        close(iFile);
        Rewrite(kContent);
    }
    ~ScratchFile() { std::remove(m_kPath.c_str()); }

    // Replaces the file's content under the same path, so a test can see whether a manager that
    // has loaded it notices.
    void Rewrite(const std::string& kContent) const
    {
        EXPECT_TRUE(
            ContainerWriter::WriteBytes(m_kPath, ContainerWriter::Bytes_t(kContent.begin(), kContent.end())));
    }

    std::string m_kPath;
};

// A container held in memory and registered with the registry's file handler while it lives.
class MemoryContainer
{
public:
    MemoryContainer(const std::string& kName, const std::string& kContent)
    {
        ContainerWriter kWriter;
        kWriter.Add(kName, kContent);
        m_kBytes = kWriter.Build();
        // Relies on the content of the single added file standing at the very end of the built
        // container. Adding a second file or trailing data would make this offset wrong.
        m_uiContentOffset = static_cast<unsigned int>(m_kBytes.size() - kContent.size());
        EXPECT_TRUE(Files().SetResourceData(m_kBytes.data()));
    }
    // The buffer address is what identifies the container to the handler, so m_kBytes must not be
    // resized or reassigned while the object lives. Changing bytes in place is fine.
    ~MemoryContainer() { Files().RemoveResourceData(m_kBytes.data()); }

    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }

    ContainerWriter::Bytes_t m_kBytes;
    unsigned int m_uiContentOffset = 0;
};
} // namespace

// The container is declared before the manager and so destroyed after it. This order matters,
// because the loaded entry points into the container's bytes.
TEST(GeneralResourceManagerTest, DiskFilesAreCopiedContainerFilesAreViewed)
{
    streamtest::CLogCapture kLog;
    ScratchFile kDisk("disk bytes");
    MemoryContainer kContainer("tamsel_general/layout.kbd", "container bytes");

    {
        CGUIGeneralResourceManager::CGUIGeneralResourceData kFromDisk{Zt_String(kDisk.m_kPath.c_str()), true};
        ASSERT_EQ(10u, kFromDisk.GetSize());
        EXPECT_EQ("disk bytes", std::string(reinterpret_cast<const char*>(kFromDisk.GetData()), 10));
        CGUIGeneralResourceManager::CGUIGeneralResourceData kInside{Zt_String("tamsel_general/layout.kbd"),
                                                                    true};
        EXPECT_EQ(15u, kInside.GetSize());
        // Equal addresses prove that no copy was made; comparing the text alone would not tell a
        // view from a copy.
        EXPECT_EQ(kContainer.m_kBytes.data() + kContainer.m_uiContentOffset, kInside.GetData());
    }

    CGUIGeneralResourceManager kResources;
    RecordingInterpreter kInterpreter;
    kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(-4));
    kResources.LoadResource(Zt_String("tamsel_general/layout.kbd"), GeneralResource_t(-3));
    // Changing the disk file after loading shows nothing; changing the container shows at once.
    kDisk.Rewrite("other");
    // Overwrites the first content byte, so a view reads "Container bytes" while a copy would
    // still read "container bytes".
    kContainer.m_kBytes[kContainer.m_uiContentOffset] = 'C';
    kResources.ApplyInterpreter(GeneralResource_t(-4), kInterpreter);
    kResources.ApplyInterpreter(GeneralResource_t(-3), kInterpreter);
    EXPECT_EQ(std::vector<std::string>({"disk bytes", "Container bytes"}), kInterpreter.m_kContents);
    EXPECT_TRUE(ManagerLines(kLog.m_kLines).empty());
}

TEST(GeneralResourceManagerTest, EveryInterpreterGetsAFreshFileAtTheFirstByte)
{
    ScratchFile kDisk("0123456789");
    CGUIGeneralResourceManager kResources;
    kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(-2));
    RecordingInterpreter kInterpreter;
    kResources.ApplyInterpreter(GeneralResource_t(-2), kInterpreter);
    kResources.ApplyInterpreter(GeneralResource_t(-2), kInterpreter);
    // The file goes also when the interpreter throws (the sanitizer would report it leaking).
    kInterpreter.m_bThrow = true;
    // The interpreter's int arrives unconverted, unlike an exception from an observer during
    // LoadResource, which comes out as a CGUIException.
    EXPECT_THROW(kResources.ApplyInterpreter(GeneralResource_t(-2), kInterpreter), int);
    EXPECT_EQ(std::vector<unsigned int>({0, 0, 0}), kInterpreter.m_kStarts);
    EXPECT_EQ(std::vector<std::string>(3, "0123456789"), kInterpreter.m_kContents);
}

// Follows the call counts through loads, an unload and a failed load. Observers belong to one ID,
// so kElsewhere at ID 0 hears nothing of the loads at -1.
TEST(GeneralResourceManagerTest, ObserversAreToldOfLoadsOnly)
{
    streamtest::CLogCapture kLog;
    ScratchFile kDisk("abc");
    CGUIGeneralResourceManager kResources;
    CountingObserver kFirst;
    CountingObserver kSecond;
    CountingObserver kElsewhere;
    kResources.AddObserver(GeneralResource_t(-1), &kFirst);
    kResources.AddObserver(GeneralResource_t(-1), &kFirst);
    kResources.AddObserver(GeneralResource_t(-1), &kSecond);
    kResources.AddObserver(GeneralResource_t(0), &kElsewhere);

    kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(-1));
    // One call although kFirst was added twice: a duplicate registration is ignored. For the same
    // reason a single RemoveObserver is enough later, and the second one does nothing.
    EXPECT_EQ(1u, kFirst.m_uiCalls);
    EXPECT_EQ(1u, kSecond.m_uiCalls);
    kResources.UnloadResource(GeneralResource_t(-1));
    EXPECT_EQ(1u, kFirst.m_uiCalls);

    kResources.RemoveObserver(GeneralResource_t(-1), &kFirst);
    kResources.RemoveObserver(GeneralResource_t(-1), &kFirst);
    kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(-1));
    EXPECT_EQ(1u, kFirst.m_uiCalls);
    EXPECT_EQ(2u, kSecond.m_uiCalls);
    EXPECT_EQ(0u, kElsewhere.m_uiCalls);
    EXPECT_TRUE(ManagerLines(kLog.m_kLines).empty());

    // An unopenable file is logged once, however many resources and users meet it, still told, and
    // fails when interpreted.
    const std::string kMissing = kDisk.m_kPath + ".missing";
    EXPECT_NO_THROW(kResources.LoadResource(Zt_String(kMissing.c_str()), GeneralResource_t(0)));
    EXPECT_EQ(1u, kElsewhere.m_uiCalls);
    RecordingInterpreter kInterpreter;
    EXPECT_THROW(kResources.ApplyInterpreter(GeneralResource_t(0), kInterpreter), CGUIException);
    EXPECT_NO_THROW(kResources.LoadResource(Zt_String(kMissing.c_str()), GeneralResource_t(-2)));
    EXPECT_THROW(kResources.ApplyInterpreter(GeneralResource_t(-2), kInterpreter), CGUIException);
    // The interpreter was not called for either failed entry, so it never sees an empty file in
    // place of a missing one.
    EXPECT_TRUE(kInterpreter.m_kContents.empty());
    EXPECT_EQ(Lines_t({"ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '" +
                       kMissing + "'. The file is not there.\n"}),
              ManagerLines(kLog.m_kLines));
    // Never loaded: nothing has named it yet.
    EXPECT_THROW(kResources.ApplyInterpreter(GeneralResource_t(-3), kInterpreter), CGUIException);
    // The never-loaded entry adds a line of its own to the single one for the missing path, which
    // makes two.
    EXPECT_EQ(2u, ManagerLines(kLog.m_kLines).size());
}

// kLeaving is added first and removes itself during the call, so kThrowing being reached shows
// that the removal does not disturb the round of notifications.
TEST(GeneralResourceManagerTest, ObserversMayLeaveOrThrowWhileTold)
{
    streamtest::CLogCapture kLog;
    ScratchFile kDisk("first");
    CGUIGeneralResourceManager kResources;
    CountingObserver kLeaving;
    kLeaving.m_pkManager = &kResources;
    kLeaving.m_eID = GeneralResource_t(-1);
    CountingObserver kThrowing;
    kThrowing.m_bThrow = true;
    kResources.AddObserver(GeneralResource_t(-1), &kLeaving);
    kResources.AddObserver(GeneralResource_t(-1), &kThrowing);

    // The new content stays although an observer threw.
    EXPECT_THROW(kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(-1)),
                 CGUIException);
    EXPECT_EQ(1u, kLeaving.m_uiCalls);
    EXPECT_EQ(1u, kThrowing.m_uiCalls);
    RecordingInterpreter kInterpreter;
    kResources.ApplyInterpreter(GeneralResource_t(-1), kInterpreter);
    EXPECT_EQ(std::vector<std::string>({"first"}), kInterpreter.m_kContents);

    kThrowing.m_bThrow = false;
    kDisk.Rewrite("second");
    // The same ID loads normally after the failed round. kLeaving stays at one call because it is
    // gone, while kThrowing is still registered and reaches two.
    kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(-1));
    EXPECT_EQ(1u, kLeaving.m_uiCalls);
    EXPECT_EQ(2u, kThrowing.m_uiCalls);
    EXPECT_EQ(
        Lines_t({"ERROR: CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource "
                 "content from path '" +
                 kDisk.m_kPath + "\n"}),
        ManagerLines(kLog.m_kLines));
}

TEST(GeneralResourceManagerTest, ResizingKeepsContentAndObserversOfTheKeptEntries)
{
    streamtest::CLogCapture kLog;
    ScratchFile kDisk("kept");
    CGUIGeneralResourceManager kResources;
    CountingObserver kObserver;
    // Eight entries end at ID 3, so the content loaded next sits in the last entry, the first one
    // to go when the table shrinks.
    ASSERT_TRUE(kResources.SetNOFResources(8));
    kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(3));
    kResources.AddObserver(GeneralResource_t(2), &kObserver);
    ASSERT_TRUE(kResources.SetNOFResources(20));

    RecordingInterpreter kInterpreter;
    kResources.ApplyInterpreter(GeneralResource_t(3), kInterpreter);
    EXPECT_EQ(std::vector<std::string>({"kept"}), kInterpreter.m_kContents);
    kResources.LoadResource(Zt_String(kDisk.m_kPath.c_str()), GeneralResource_t(2));
    EXPECT_EQ(1u, kObserver.m_uiCalls);
    // Shrinking drops entries with their content; new entries start empty.
    ASSERT_TRUE(kResources.SetNOFResources(7));
    ASSERT_TRUE(kResources.SetNOFResources(8));
    // Seven entries end at ID 2, which dropped entry 3. Growing to eight brings the ID back in
    // range but not its content, so this fails for being empty, not for its ID.
    EXPECT_THROW(kResources.ApplyInterpreter(GeneralResource_t(3), kInterpreter), CGUIException);

    kLog.m_kLines.clear();
    struct Case_t
    {
        // Each lambda has its own type; std::function lets them share one array. They capture by
        // reference and run within this test, while the manager, interpreter and observer still
        // exist.
        std::function<void()> m_kCall;
        const char* m_pcLine;
    };
    // The table has eight entries again, so 4 is the first ID above the range and -5 the first
    // below it.
    const Case_t akCases[] = {
        {[&] { kResources.ApplyInterpreter(GeneralResource_t(4), kInterpreter); },
         "ERROR: CGUIGeneralResourceManager::ApplyInterpreter: Given resource ID is out of range: 4\n"},
        {[&] { kResources.AddObserver(GeneralResource_t(-5), &kObserver); },
         "ERROR: CGUIGeneralResourceManager::AddObserver: Given resource ID is out of range: -5\n"},
        {[&] { kResources.RemoveObserver(GeneralResource_t(4), &kObserver); },
         "ERROR: CGUIGeneralResourceManager::RemoveObserver: Given resource ID is out of range: 4\n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        // Cleared for each case, so that every comparison sees just the line of its own call.
        kLog.m_kLines.clear();
        EXPECT_THROW(rkCase.m_kCall(), CGUIException);
        EXPECT_EQ(Lines_t({rkCase.m_pcLine}), kLog.m_kLines);
    }
}
