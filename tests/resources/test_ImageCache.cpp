/*
 * Drives the image cache through short step strings and compares what it did with what was
 * expected: the load and unload calls recorded by the graphics double, and the byte totals of the
 * used and free lists. A test first creates the cache with a limit and two policies, then runs
 * steps, then takes the journal. Taking the journal also empties it, so a check covers just the
 * calls made since the previous take. The last test leaves the cache aside and exercises the
 * ordered list that the policies are built on.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CacheTestSupport.h"
#include "support/TraceRecorder.h"
#include "resources/CGUIImageCacheReplacementManagerImpl.h"

namespace
{
// Keeps the order of the calls, because the tests compare eviction order and not just the set of
// evicted images. Searching backwards from position 0 can match only at the start, which makes
// rfind a plain prefix test.
std::vector<std::string> Unloads(const std::vector<std::string>& kJournal)
{
    std::vector<std::string> kUnloads;
    for (const std::string& rkCall : kJournal)
    {
        if (rkCall.rfind("UnloadImg(", 0) == 0)
        {
            kUnloads.push_back(rkCall);
        }
    }
    return kUnloads;
}

// Adds a small step language to the shared cache fixture, so that a scenario fits on one line of a
// table. Step numbers are written as positive digits and negated into image IDs, so "L3:200" loads
// image -3 with 200 bytes.
class ImageCacheTest : public CacheTestBase
{
protected:
    // Runs steps such as "L1:400" (load image -1 of 400 bytes), "P2:400" (preload),
    // "F1" (mark as free), "U1" (mark as used), "N1" (access); the result of the last.
    bool Run(const std::string& kSteps)
    {
        std::istringstream kIn(kSteps);
        std::string kStep;
        // Only load and preload steps change the result, so "L1:400 F1" still returns what the
        // load returned, and a string without either returns true.
        bool bResult = true;
        while (kIn >> kStep)
        {
            // std::stoi stops at the first character that is not a digit, so for "L1:400" it reads
            // 1 from "1:400" and the ID becomes -1.
            const ImageResource_t eID = ID(-std::stoi(kStep.substr(1)));
            const size_t uiColon = kStep.find(':');
            // Steps without a colon get size 0, which is never read for them, since just the L and
            // P branches use the size.
            const unsigned int uiSize =
                uiColon == std::string::npos
                    ? 0
                    : static_cast<unsigned int>(std::stoul(kStep.substr(uiColon + 1)));
            switch (kStep[0])
            {
            case 'L':
                bResult = Cache().LoadImg(File(uiSize), eID);
                break;
            case 'P':
                bResult = Cache().PreloadImg(File(uiSize), eID);
                break;
            case 'F':
                Cache().MarkAsFree(eID);
                break;
            case 'U':
                Cache().MarkAsUsed(eID);
                break;
            case 'N':
                Cache().NotifyImageAccessInternal(eID);
                break;
            default:
                // An unknown letter marks the test as failed but does not stop the loop, so the
                // remaining steps still run.
                ADD_FAILURE() << kStep;
            }
        }
        return bResult;
    }
};
} // namespace

// Runs one table of scenarios against a limit of 1000 bytes, with a new cache instance for each
// row. The last step is the one that puts the cache under pressure, so its result and the
// evictions belong together.
TEST_F(ImageCacheTest, EvictionOrderUnderTheLimitPerPolicy)
{
    struct Case_t
    {
        const char* pcName;
        ReplacementPolicyType_t eUsed;
        ReplacementPolicyType_t eFree;
        const char* pcSteps;
        // Result of the last load in the steps, false when the image could not be kept even after
        // evicting.
        bool bLastResult;
        std::vector<std::string> kUnloads;
        // Bytes the cache still accounts for in both lists after the last step.
        unsigned int uiUsage;
    };
    // The sizes decide how many images must go. Three of 400 make 1200, so one eviction brings the
    // total to 800. In the greedy row 300 + 500 + 200 is exactly 1000 and still fits; the fourth
    // image makes 1300, and dropping the 500 leaves 800. For the large image, 900 + 900 = 1800
    // falls to 1500, 1200 and then 900, hence three evictions. The 1200 byte image exceeds the
    // limit even alone, so it is unloaded as well and nothing remains.
    const Case_t akCases[] = {
        {"fifo evicts the oldest",
         REPLACEMENT_POLICY_FIFO,
         REPLACEMENT_POLICY_FIFO,
         "L1:400 L2:400 L3:400",
         true,
         {"UnloadImg(-1)"},
         800},
        {"the free list goes first",
         REPLACEMENT_POLICY_FIFO,
         REPLACEMENT_POLICY_FIFO,
         "L1:400 L2:400 F2 L3:400",
         true,
         {"UnloadImg(-2)"},
         800},
        {"greedy evicts the largest",
         REPLACEMENT_POLICY_GREEDY,
         REPLACEMENT_POLICY_GREEDY,
         "L1:300 L2:500 L3:200 L4:300",
         true,
         {"UnloadImg(-2)"},
         800},
        {"greedy evicts the earlier of equals",
         REPLACEMENT_POLICY_GREEDY,
         REPLACEMENT_POLICY_GREEDY,
         "L1:400 L2:400 L3:400",
         true,
         {"UnloadImg(-1)"},
         800},
        {"lru evicts the one accessed longest ago",
         REPLACEMENT_POLICY_LRU,
         REPLACEMENT_POLICY_LRU,
         "L1:400 L2:400 N1 L3:400",
         true,
         {"UnloadImg(-2)"},
         800},
        {"fifo ignores accesses",
         REPLACEMENT_POLICY_FIFO,
         REPLACEMENT_POLICY_FIFO,
         "L1:400 L2:400 N1 L3:400",
         true,
         {"UnloadImg(-1)"},
         800},
        {"a dummy free list sends eviction to the used list",
         REPLACEMENT_POLICY_FIFO,
         REPLACEMENT_POLICY_DUMMY,
         "L1:400 L2:400 F1 L3:400",
         true,
         {"UnloadImg(-2)"},
         800},
        {"dummy never evicts",
         REPLACEMENT_POLICY_DUMMY,
         REPLACEMENT_POLICY_DUMMY,
         "L1:400 L2:400 L3:400",
         false,
         {"UnloadImg(-3)"},
         800},
        {"several evictions for one large image",
         REPLACEMENT_POLICY_FIFO,
         REPLACEMENT_POLICY_FIFO,
         "L1:300 L2:300 L3:300 L4:900",
         true,
         {"UnloadImg(-1)", "UnloadImg(-2)", "UnloadImg(-3)"},
         900},
        {"an image above the limit evicts all it can and fails",
         REPLACEMENT_POLICY_FIFO,
         REPLACEMENT_POLICY_FIFO,
         "L1:400 L2:1200",
         false,
         {"UnloadImg(-1)", "UnloadImg(-2)"},
         0},
        {"a free image loaded again moves back without loading",
         REPLACEMENT_POLICY_FIFO,
         REPLACEMENT_POLICY_FIFO,
         "L1:400 F1 L1:400 L2:400 L3:400",
         true,
         {"UnloadImg(-1)"},
         800},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The policy for the used list comes before the one for the free list. Both have the same
        // type, so swapping them would compile and quietly change what the rows test.
        CGUIImageCache::CreateInstance(1000, rkCase.eUsed, rkCase.eFree);
        // Must run before the journal is taken, since the journal holds the calls that these steps
        // cause.
        EXPECT_EQ(rkCase.bLastResult, Run(rkCase.pcSteps));
        // Loads are filtered out, so a row has to list only its evictions and the unload of an
        // image that did not fit.
        EXPECT_EQ(rkCase.kUnloads, Unloads(m_pkGfx->TakeJournal()));
        EXPECT_EQ(rkCase.uiUsage, Cache().GetCurrentMemoryUsage());
        // Leave nothing loaded for the next case.
        Cache().SetCacheSizeLimit(0);
        // A dummy policy gives no image away, so lowering the limit to 0 cannot empty those rows.
        // What is still loaded after the instance is gone is therefore unloaded directly through
        // the graphics double.
        CGUIImageCache::DeleteInstance();
        for (int iID : m_pkGfx->Loaded())
        {
            m_pkGfx->UnloadImg(ID(iID));
        }
        // Drops the unloads made by the cleanup, which would otherwise show up as evictions of the
        // next row.
        m_pkGfx->TakeJournal();
    }
}

// Preloading uses spare room only: the image goes to the free list when it fits, and is given up
// when it does not, even though a used image could have been evicted.
TEST_F(ImageCacheTest, PreloadFillsTheFreeListAndNeverEvicts)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    // 400 + 400 = 800 stays below 1000, so both steps succeed and each list ends up with one
    // image.
    EXPECT_TRUE(Run("L1:400 P2:400"));
    EXPECT_EQ(400u, Cache().GetFreeListSize());
    EXPECT_EQ(400u, Cache().GetUsedListSize());
    m_pkGfx->TakeJournal();

    // Does not fit: loaded, unloaded again, nothing evicted.
    EXPECT_FALSE(Run("P3:400"));
    // 800 + 400 = 1200 is above the limit. The load comes before the unload in the journal, so the
    // image is loaded first and rejected afterwards.
    EXPECT_EQ(std::vector<std::string>({"LoadImg(-3, 400)", "UnloadImg(-3)"}), m_pkGfx->TakeJournal());
    EXPECT_EQ(std::set<int>({-1, -2}), m_pkGfx->Loaded());

    // Cached already, in either list: true, and it stays where it is.
    EXPECT_TRUE(Run("P1:400 P2:400"));
    EXPECT_EQ(400u, Cache().GetFreeListSize());
    // An empty journal shows that a request for a cached image causes no graphics call at all.
    EXPECT_TRUE(m_pkGfx->TakeJournal().empty());

    // A load of the preloaded image moves it to the used list.
    EXPECT_TRUE(Run("L2:400"));
    // The total stays at 800; the 400 bytes just change lists.
    EXPECT_EQ(0u, Cache().GetFreeListSize());
    EXPECT_EQ(800u, Cache().GetUsedListSize());
}

// Checks that the two byte totals follow the images: what one list loses the other gains, and
// their sum stays at 500.
TEST_F(ImageCacheTest, FreeAndUsedMoveImagesBetweenTheLists)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    Run("L1:300 L2:200");
    Run("F1");
    EXPECT_EQ(300u, Cache().GetFreeListSize());
    EXPECT_EQ(200u, Cache().GetUsedListSize());
    // Marking what is not in the source list changes nothing.
    Run("F1 U2 F9 U9");
    // Image -1 is already free, -2 is already used and -9 was never loaded, so none of the four
    // steps finds its image in the list it would leave.
    EXPECT_EQ(300u, Cache().GetFreeListSize());
    EXPECT_EQ(200u, Cache().GetUsedListSize());
    Run("U1");
    EXPECT_EQ(0u, Cache().GetFreeListSize());
    EXPECT_EQ(500u, Cache().GetUsedListSize());
}

TEST_F(ImageCacheTest, UnloadSpecificImageUnloadsCachedAndUncachedImages)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    Run("L1:300 L2:200 F2");
    // Loaded directly through the graphics double, so the cache has no entry for -3 in either
    // list.
    m_pkGfx->LoadImg(File(100), ID(-3));
    m_pkGfx->TakeJournal();

    EXPECT_TRUE(Cache().UnloadSpecificImage(ID(-1)));
    EXPECT_TRUE(Cache().UnloadSpecificImage(ID(-2)));
    // False says that the image was not in the cache. The journal checked next shows that it is
    // unloaded nevertheless.
    EXPECT_FALSE(Cache().UnloadSpecificImage(ID(-3)));
    EXPECT_EQ(std::vector<std::string>({"UnloadImg(-1)", "UnloadImg(-2)", "UnloadImg(-3)"}),
              m_pkGfx->TakeJournal());
    EXPECT_TRUE(m_pkGfx->Loaded().empty());
    EXPECT_EQ(0u, Cache().GetCurrentMemoryUsage());
}

TEST_F(ImageCacheTest, AFailedLoadIsReportedAndNotCached)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    // Both ways into the cache are tried, because a load fills the used list and a preload the
    // free list; neither may add bytes for an image that did not load.
    EXPECT_FALSE(Cache().LoadImg(Zt_String("missing.png"), ID(-1)));
    EXPECT_FALSE(Cache().PreloadImg(Zt_String("missing.png"), ID(-2)));
    EXPECT_EQ(0u, Cache().GetCurrentMemoryUsage());
    // The next request tries again.
    EXPECT_TRUE(Cache().LoadImg(File(100), ID(-1)));
    EXPECT_EQ(100u, Cache().GetUsedListSize());
}

// Lowering the limit evicts until the content fits. If the policies do not give up enough, the
// call returns false and the previous limit stays in force.
TEST_F(ImageCacheTest, SetCacheSizeLimitEvictsOrKeepsTheOldLimit)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    Run("L1:300 L2:300 L3:300");
    // 900 bytes against 700: dropping the oldest image leaves 600, which fits, so one eviction is
    // enough.
    EXPECT_TRUE(Cache().SetCacheSizeLimit(700));
    EXPECT_EQ(std::vector<std::string>({"UnloadImg(-1)"}), Unloads(m_pkGfx->TakeJournal()));
    EXPECT_EQ(700u, Cache().GetCacheSizeLimit());
    // Raising the limit evicts nothing.
    EXPECT_TRUE(Cache().SetCacheSizeLimit(5000));
    EXPECT_TRUE(Unloads(m_pkGfx->TakeJournal()).empty());
    EXPECT_TRUE(Cache().SetCacheSizeLimit(0));
    EXPECT_EQ(std::vector<std::string>({"UnloadImg(-2)", "UnloadImg(-3)"}), Unloads(m_pkGfx->TakeJournal()));
    EXPECT_EQ(0u, Cache().GetCurrentMemoryUsage());
    CGUIImageCache::DeleteInstance();

    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_DUMMY, REPLACEMENT_POLICY_DUMMY);
    Run("L1:300 L2:300 F2");
    // Neither dummy list gives an image away, so 600 bytes cannot get down to 0. The limit stays
    // at 1000 and both images stay cached.
    EXPECT_FALSE(Cache().SetCacheSizeLimit(0));
    EXPECT_EQ(1000u, Cache().GetCacheSizeLimit());
    EXPECT_EQ(600u, Cache().GetCurrentMemoryUsage());
}

TEST_F(ImageCacheTest, DestructionEvictsWhatThePoliciesAllow)
{
    // The used list gets the dummy policy and the free list LRU, so on destruction only the free
    // image -2 can be evicted, while -1 stays loaded in the graphics double.
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_DUMMY, REPLACEMENT_POLICY_LRU);
    Run("L1:300 L2:300 F2");
    m_pkGfx->TakeJournal();
    CGUIImageCache::DeleteInstance();
    EXPECT_EQ(nullptr, CGUIImageCache::ms_pInstance);
    EXPECT_EQ(std::vector<std::string>({"UnloadImg(-2)"}), m_pkGfx->TakeJournal());
    EXPECT_EQ(std::set<int>({-1}), m_pkGfx->Loaded());
}

// An access to an image that is in neither list loads it into the used list, with the path taken
// from the resource manager instead of from the caller.
TEST_F(ImageCacheTest, AccessLoadsAnUncachedImageFromItsRegisteredPath)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_LRU, REPLACEMENT_POLICY_FIFO);
    Manager().RegisterImageResource(File(250), ID(-4), false);
    // Emptied after registering, so that the next check sees only calls caused by the access.
    m_pkGfx->TakeJournal();

    Cache().NotifyImageAccessInternal(ID(-4));
    EXPECT_EQ(std::vector<std::string>({"LoadImg(-4, 250)"}), m_pkGfx->TakeJournal());
    EXPECT_EQ(250u, Cache().GetUsedListSize());
    // A free image is left where it is.
    Cache().MarkAsFree(ID(-4));
    Cache().NotifyImageAccessInternal(ID(-4));
    // The access did not move the image back; that takes a load or an explicit mark as used.
    EXPECT_EQ(250u, Cache().GetFreeListSize());

    // A user ID without a path loads nothing.
    const ImageResource_t eUser = Manager().RegisterDynamicImage(File(100), false);
    // ID 0 stands for no image, and continuing with it would make the rest of the test
    // meaningless.
    ASSERT_NE(0, eUser);
    Manager().RegisterImageResource(Zt_String(), eUser, false);
    m_pkGfx->TakeJournal();
    Cache().NotifyImageAccessInternal(eUser);
    EXPECT_TRUE(m_pkGfx->TakeJournal().empty());
}

// The cache has to remember the size an image had when it was added. Subtracting the current size
// would take 900 from a total of 600, which an unsigned counter cannot represent.
TEST_F(ImageCacheTest, RemovalSubtractsTheSizeAnImageWasAddedWith)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    // Created before the steps, so the final check covers log output from the whole sequence.
    TraceRecorder kTrace;
    Run("L1:300 L2:300");
    // The image grows behind the cache's back (refreshed with other pixels).
    m_pkGfx->Resize(ID(-1), 900);
    EXPECT_NO_THROW(Cache().UnloadSpecificImage(ID(-1)));
    // 600 - 300 leaves the other image, although -1 measured 900 by the time it was removed.
    EXPECT_EQ(300u, Cache().GetUsedListSize());
    EXPECT_NO_THROW(Cache().MarkAsFree(ID(-2)));
    EXPECT_EQ(300u, Cache().GetFreeListSize());
    EXPECT_EQ(0u, Cache().GetUsedListSize());
    EXPECT_TRUE(kTrace.m_kLines.empty());
}

TEST_F(ImageCacheTest, ANewPolicyTakesOverTheImagesInOrder)
{
    CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    Run("L1:300 L2:300 L3:300");
    // The policy works on a new, empty list manager; the images reach it only when the cache swaps
    // policies. The test never deletes the pointer after handing it over.
    CGUIImageCacheReplacementPolicy* pkLru = CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
        REPLACEMENT_POLICY_LRU, new CGUIImageCacheReplacementManagerImpl());
    Cache().SetUsedReplacementPolicy(pkLru);
    // Setting the same policy twice must change nothing. Treating it as a replacement would move
    // the images out of the very list they are going into.
    Cache().SetUsedReplacementPolicy(pkLru);
    EXPECT_EQ(pkLru, Cache().GetUsedReplacementPolicy());
    EXPECT_EQ(900u, Cache().GetUsedListSize());
    // The order survived the move, and accesses now count.
    Run("N1 L4:300");
    // The old order was -1, -2, -3 from oldest to newest. The access moves -1 to the newest end,
    // so when image -4 raises the total to 1200, -2 is the one to go.
    EXPECT_EQ(std::vector<std::string>({"UnloadImg(-2)"}), Unloads(m_pkGfx->TakeJournal()));

    // A dummy policy gives nothing away, so nothing moves out of it.
    Cache().SetUsedReplacementPolicy(CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
        REPLACEMENT_POLICY_DUMMY, new CGUIImageCacheReplacementManagerImpl()));
    Cache().SetUsedReplacementPolicy(CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
        REPLACEMENT_POLICY_FIFO, new CGUIImageCacheReplacementManagerImpl()));
    // Images are handed over by drawing them out of the old policy. The dummy yields none, so the
    // new list starts empty.
    EXPECT_EQ(0u, Cache().GetUsedListSize());
}

TEST_F(ImageCacheTest, AnUnknownPolicyTypeLeavesAnInertCache)
{
    TraceRecorder kTrace;
    // The value 7 matches no policy type. An instance is still created after the error is logged,
    // so callers get an object that refuses work instead of a null pointer.
    CGUIImageCache::CreateInstance(1000, static_cast<ReplacementPolicyType_t>(7), REPLACEMENT_POLICY_FIFO);
    ASSERT_NE(nullptr, CGUIImageCache::ms_pInstance);
    EXPECT_EQ(std::vector<std::string>(
                  {"ERROR: CGUIImageCache::CreateInstance: Invalid replacement policy type.\n"}),
              kTrace.m_kLines);
    EXPECT_FALSE(Cache().LoadImg(File(100), ID(-1)));
    // The refusal comes before any graphics call: the image is not even loaded and unloaded again.
    EXPECT_TRUE(m_pkGfx->TakeJournal().empty());
    EXPECT_EQ(nullptr, CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
                           static_cast<ReplacementPolicyType_t>(4), nullptr));
}

// Tests the list by itself. IDs are plain positive numbers here, as no graphics call is involved.
TEST(ImageCacheReplacementManagerTest, KeepsOrderAndTotals)
{
    CGUIImageCacheReplacementManagerImpl kList;
    const ImageResource_t a = ImageResource_t(1), b = ImageResource_t(2), c = ImageResource_t(3),
                          d = ImageResource_t(4), e = ImageResource_t(5);
    // ID 0 is refused because removing from an empty list returns 0, and a stored 0 would look
    // like the end. An entry of size 0 is refused as well.
    EXPECT_FALSE(kList.AddSortedBySize(ImageResource_t(0), 10));
    EXPECT_FALSE(kList.AddAtFront(a, 0));
    EXPECT_TRUE(kList.IsEmpty());

    // Ascending from the front; among equals the later one nearer the front.
    kList.AddSortedBySize(a, 300);
    kList.AddSortedBySize(b, 100);
    kList.AddSortedBySize(c, 500);
    kList.AddSortedBySize(d, 300);
    kList.AddSortedBySize(e, 200);
    // From the front the order is now b 100, e 200, d 300, a 300, c 500, which adds up to 1400.
    EXPECT_EQ(1400u, kList.GetSize());
    EXPECT_EQ(5u, kList.GetQuantity());
    EXPECT_TRUE(kList.Remove(b));
    // Removing the same ID twice must not subtract its 100 bytes twice.
    EXPECT_FALSE(kList.Remove(b));
    EXPECT_EQ(1300u, kList.GetSize());
    std::vector<int> kOrder;
    for (ImageResource_t eID = kList.RemoveFromEnd(); eID != 0; eID = kList.RemoveFromEnd())
    {
        kOrder.push_back(eID);
    }
    // Taken from the end, the largest comes first: c, a, d, e. Of the two with 300, a was added
    // earlier and leaves earlier, which is how greedy evicts the earlier of equals.
    EXPECT_EQ(std::vector<int>({3, 1, 4, 5}), kOrder);
    EXPECT_EQ(0u, kList.GetSize());

    kList.AddAtFront(a, 1);
    kList.AddAtFront(b, 1);
    // False has two meanings here: b is already at the front, and c is not in the list. Only
    // moving a changes the order, which leaves b at the end.
    EXPECT_FALSE(kList.BringToFront(b));
    EXPECT_FALSE(kList.BringToFront(c));
    EXPECT_TRUE(kList.BringToFront(a));
    EXPECT_TRUE(kList.Contains(b));
    EXPECT_EQ(b, kList.RemoveFromEnd());
}
