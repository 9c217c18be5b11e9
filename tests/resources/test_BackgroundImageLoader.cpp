#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "CacheTestSupport.h"
#include "resources/CGUIBackgroundImageLoader.h"

namespace
{
// Polls until the condition holds or about that many milliseconds have passed.
bool WaitFor(const std::function<bool()>& kCondition, int iMilliseconds = 2000)
{
    for (int i = 0; i < iMilliseconds; ++i)
    {
        if (kCondition())
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return kCondition();
}

// Holds the loader thread inside a load (the image already counts as loaded) until
// the test lets it go.
class BlockingGfxWrap : public RecordingGfxWrap
{
public:
    void LoadImgImpl(const Zt_String& kPath, const ImageResource_t& eImage) override
    {
        RecordingGfxWrap::LoadImgImpl(kPath, eImage);
        std::unique_lock<std::mutex> kLock(m_kMutex);
        m_bInside = true;
        m_kChanged.notify_all();
        m_kChanged.wait(kLock, [this] { return m_bReleased; });
    }
    void WaitUntilInside()
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        m_kChanged.wait_for(kLock, std::chrono::seconds(5), [this] { return m_bInside; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_bReleased = true;
        m_kChanged.notify_all();
    }

private:
    std::mutex m_kMutex;
    std::condition_variable m_kChanged;
    bool m_bInside = false;
    bool m_bReleased = false;
};

class BackgroundImageLoaderTest : public CacheTestBase
{
protected:
    void Register(int iID, unsigned int uiSize)
    {
        Manager().RegisterImageResource(File(uiSize), ID(iID), false);
    }
    size_t LoadedCount() const { return m_pkGfx->Loaded().size(); }
};
} // namespace

TEST_F(BackgroundImageLoaderTest, PrefetchNowWithoutALoaderDoesNothing)
{
    Register(-5, 100);
    m_pkGfx->TakeJournal();
    Manager().PrefetchNow();
    Manager().RemoveFromPrefetchQueue(ID(0));
    EXPECT_TRUE(m_pkGfx->TakeJournal().empty());
    // The query makes the loader, whose thread then serves the queue.
    EXPECT_EQ(0u, Manager().GetNofImagesInPrefetchList());
}

TEST_F(BackgroundImageLoaderTest, EachGateOpeningLoadsOneImage)
{
    Register(-5, 100);
    Register(-6, 200);
    Register(-7, 300);
    Manager().AddToPrefetchQueue(ID(-5));
    Manager().AddToPrefetchQueue(ID(-6));
    Manager().AddToPrefetchQueue(ID(-7));
    Manager().AddToPrefetchQueue(ID(-5));
    EXPECT_EQ(3u, Manager().GetNofImagesInPrefetchList());

    // The gate is closed until the main loop opens it.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(0u, LoadedCount());

    unsigned int uiOpenings = 0;
    for (size_t uiImages = 1; uiImages <= 3; ++uiImages)
    {
        // A thread still sleeping its delay misses an opening; open again then.
        while (LoadedCount() < uiImages && uiOpenings < 100)
        {
            Manager().PrefetchNow();
            ++uiOpenings;
            WaitFor([&] { return LoadedCount() >= uiImages; }, 100);
        }
        EXPECT_EQ(uiImages, LoadedCount());
        EXPECT_LE(LoadedCount(), uiOpenings);
    }
    EXPECT_EQ(std::set<int>({-7, -6, -5}), m_pkGfx->Loaded());
    EXPECT_EQ(0u, Manager().GetNofImagesInPrefetchList());
    EXPECT_GE(uiOpenings, 3u);
}

TEST_F(BackgroundImageLoaderTest, AnIDIsQueuedOncePerPath)
{
    Register(-5, 100);
    Manager().SetPrefetchDelay(5);
    Manager().AddToPrefetchQueue(ID(-5));
    Manager().AddToPrefetchQueue(ID(-5));
    EXPECT_EQ(1u, Manager().GetNofImagesInPrefetchList());
    Register(-5, 200);
    Manager().AddToPrefetchQueue(ID(-5));
    EXPECT_EQ(2u, Manager().GetNofImagesInPrefetchList());

    // Withdrawal takes the entry of the current path; the one left is the old path's.
    EXPECT_TRUE(Manager().RemoveFromPrefetchQueue(ID(-5)));
    EXPECT_EQ(1u, Manager().GetNofImagesInPrefetchList());
    EXPECT_FALSE(Manager().RemoveFromPrefetchQueue(ID(-5)));
    EXPECT_EQ(1u, Manager().GetNofImagesInPrefetchList());
    EXPECT_TRUE(WaitFor(
        [&]
        {
            Manager().PrefetchNow();
            return LoadedCount() == 1;
        }));
    EXPECT_EQ(100u, m_pkGfx->GetImageSize(ID(-5)));
}

TEST_F(BackgroundImageLoaderTest, AWithdrawnLoadedImageIsUnloadedUnlessRequestedAgain)
{
    Register(-5, 100);
    Register(-6, 100);
    m_pkGfx->LoadImg(File(100), ID(-5));
    m_pkGfx->LoadImg(File(100), ID(-6));
    EXPECT_FALSE(Manager().RemoveFromPrefetchQueue(ID(-5)));
    EXPECT_FALSE(Manager().RemoveFromPrefetchQueue(ID(-6)));
    // Not loaded: never enters the unload queue.
    EXPECT_FALSE(Manager().RemoveFromPrefetchQueue(ID(-7)));
    Manager().RequestImageResource(ID(-6));
    m_pkGfx->TakeJournal();

    Manager().PrefetchNow();
    EXPECT_EQ(std::vector<std::string>({"UnloadImg(-5)"}), m_pkGfx->TakeJournal());
    EXPECT_EQ(std::set<int>({-6}), m_pkGfx->Loaded());
    // Both left the queue: a later release of -6 and pass leave it to the manager.
    Manager().PrefetchNow();
    EXPECT_TRUE(m_pkGfx->TakeJournal().empty());
    Manager().FreeImageResource(ID(-6));
}

TEST_F(BackgroundImageLoaderTest, TheImageBeingLoadedIsUnloadedOnlyAfterItsLoad)
{
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
    BlockingGfxWrap* pkGfx = MakeGfx<BlockingGfxWrap>();
    m_pkGfx = pkGfx;
    Register(-5, 100);
    Manager().AddToPrefetchQueue(ID(-5));
    while (Manager().GetNofImagesInPrefetchList() != 0)
    {
        Manager().PrefetchNow();
    }
    pkGfx->WaitUntilInside();

    // Taken and loaded but still loading: queued for unloading, kept for now.
    EXPECT_FALSE(Manager().RemoveFromPrefetchQueue(ID(-5)));
    Manager().PrefetchNow();
    EXPECT_EQ(std::set<int>({-5}), pkGfx->Loaded());

    pkGfx->Release();
    EXPECT_TRUE(WaitFor(
        [&]
        {
            Manager().PrefetchNow();
            return pkGfx->Loaded().empty();
        }));
}

TEST_F(BackgroundImageLoaderTest, ShutdownLetsTheThreadPassOnceAndJoinsIt)
{
    Register(-5, 100);
    Register(-6, 100);
    Manager().SetPrefetchDelay(1);
    Manager().AddToPrefetchQueue(ID(-5));
    Manager().AddToPrefetchQueue(ID(-6));
    const auto kStart = std::chrono::steady_clock::now();
    CGUIComponentManager::GetInstance().DeleteResourceManager();
    EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(2));
    // At most the one image taken on the way out; nothing loads afterwards.
    const size_t uiLoaded = LoadedCount();
    EXPECT_LE(uiLoaded, 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(uiLoaded, LoadedCount());
}

TEST_F(BackgroundImageLoaderTest, WithACacheTheThreadPreloadsIntoIt)
{
    CGUIImageCache::CreateInstance(150, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    Register(-5, 100);
    Register(-6, 100);
    Manager().SetPrefetchDelay(1);
    Manager().AddToPrefetchQueue(ID(-5));
    Manager().AddToPrefetchQueue(ID(-6));
    // The second does not fit and is never evicted for: the thread goes on past it.
    EXPECT_TRUE(WaitFor(
        [&]
        {
            Manager().PrefetchNow();
            return Manager().GetNofImagesInPrefetchList() == 0;
        }));
    // Shutting the loader down first leaves no load in flight.
    CGUIComponentManager::GetInstance().DeleteResourceManager();
    EXPECT_EQ(100u, CGUIImageCache::ms_pInstance->GetFreeListSize());
    EXPECT_EQ(std::set<int>({-5}), m_pkGfx->Loaded());
}
