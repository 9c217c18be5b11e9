/*
 * Gives tests one ordered record of what the services behind the resource manager are asked to do.
 * The fixture owns the journal and lends it by reference to the wrappers in SetUp and to the cache
 * in InstallCache, so a test without that call runs with no cache of the fixture's. Each recorded
 * call is written before its outcome is decided, so refused and throwing calls show up as well.
 * Tests read the journal and the log by taking them, which empties both for the next step.
 */
#pragma once

#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "support/RecordingGfxWrap.h"
#include "support/StreamTestSupport.h"
#include "../support/NullWrappers.h"
#include "resources/CGUIImageCache.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CSndWrap.h"
#include "zt/CGUIException.h"

// Fake wrappers and image cache that write every call the resource manager makes into
// one shared journal, so tests see the calls of all services in their order.
namespace resourcetest
{
typedef std::vector<std::string> Journal_t;

inline std::string Text(const Zt_String& kText)
{
    return streamtest::ToStd(kText);
}

// Drawing and measuring leave no journal entry, and each text measures zero by zero; loading,
// unloading and growing are recorded.
class FakeFntWrap : public CFntWrap
{
public:
    explicit FakeFntWrap(Journal_t& rkJournal) : m_rkJournal(rkJournal) {}

    void Text(const float&, const float&, const Zt_String*) override {}
    void RequiredSpace(const Zt_String*, float& rfWidth, float& rfHeight) override
    {
        rfWidth = 0.0f;
        rfHeight = 0.0f;
    }
    void LoadFont(const FontResource_t& eFont) override
    {
        m_rkJournal.push_back("LoadFont(" + std::to_string(eFont) + ")");
    }
    void UnloadFont(const FontResource_t& eFont) override
    {
        m_rkJournal.push_back("UnloadFont(" + std::to_string(eFont) + ")");
    }
    // Succeeds only when the count really rises. With 5 fonts held, asking for 5 returns false and
    // asking for 6 stores 6 and returns true; the journal gets a line both times.
    bool SetNOFFonts(unsigned int uiCount) override
    {
        m_rkJournal.push_back("GrowFonts(" + std::to_string(uiCount) + ")");
        if (m_bRefuseGrowth || uiCount <= m_uiNOFFonts)
        {
            return false;
        }
        m_uiNOFFonts = uiCount;
        return true;
    }

    // Makes every growth fail, whatever count is asked for.
    bool m_bRefuseGrowth = false;

private:
    Journal_t& m_rkJournal;
};

// The null sound wrapper that writes what it is asked to load into the journal.
class FakeSndWrap : public NullSndWrap
{
public:
    explicit FakeSndWrap(Journal_t& rkJournal) : m_rkJournal(rkJournal) {}

    // Unlike the font fake this reports success even when nothing grows: with 5 sounds held,
    // asking for 3 keeps 5 and still returns true.
    bool SetNOFSounds(unsigned int uiCount) override
    {
        m_rkJournal.push_back("GrowSounds(" + std::to_string(uiCount) + ")");
        if (uiCount > static_cast<unsigned int>(m_iNOFSounds))
        {
            m_iNOFSounds = static_cast<int>(uiCount);
        }
        return true;
    }
    void LoadSnd(const Zt_String& kPath, const SoundResource_t& eSound, unsigned int uiFlags) override
    {
        // Flags are written in decimal, so sound 2 from a.wav with flags 1 reads "LoadSnd(2,
        // a.wav, 1)".
        m_rkJournal.push_back("LoadSnd(" + std::to_string(eSound) + ", " + Text(kPath) + ", " +
                              std::to_string(uiFlags) + ")");
    }
    void UnloadSnd(const SoundResource_t& eSound) override
    {
        m_rkJournal.push_back("UnloadSnd(" + std::to_string(eSound) + ")");
    }

private:
    Journal_t& m_rkJournal;
};

class FakeImageCache : public CGUIImageCache
{
public:
    explicit FakeImageCache(Journal_t& rkJournal) : m_rkJournal(rkJournal) {}

    bool LoadImg(const Zt_String& kPath, const ImageResource_t& eImage) override
    {
        return Record("CacheLoad(" + std::to_string(eImage) + ", " + Text(kPath) + ")");
    }
    bool PreloadImg(const Zt_String& kPath, const ImageResource_t& eImage) override
    {
        return Record("CachePreload(" + std::to_string(eImage) + ", " + Text(kPath) + ")");
    }
    void MarkAsFree(const ImageResource_t& eImage) override
    {
        // The result is dropped, but with m_bThrow set the exception still leaves this method.
        Record("CacheMarkAsFree(" + std::to_string(eImage) + ")");
    }
    bool UnloadSpecificImage(const ImageResource_t& eImage) override
    {
        return Record("CacheUnload(" + std::to_string(eImage) + ")");
    }
    // The resource manager never calls these.
    bool ReadCacheSettingsFromFile(const Zt_String&) override { return false; }
    unsigned int GetCurrentMemoryUsage() override { return 0; }
    unsigned int GetImageSize(const ImageResource_t&) override { return 0; }
    bool FreeSpace(unsigned int) override { return false; }
    void MarkAsUsed(const ImageResource_t&) override {}
    void CopyCacheContents(CGUIImageCacheReplacementPolicy*, CGUIImageCacheReplacementPolicy*) override {}
    void NotifyImageAccessInternal(const ImageResource_t&) override {}

    // The cache logs its own failures and throws, as its size bookkeeping does.
    bool m_bThrow = false;

private:
    // Returns true or throws, never false, so a test can fail a cache call only by exception.
    bool Record(const std::string& kCall)
    {
        m_rkJournal.push_back(kCall);
        if (m_bThrow)
        {
            throw CGUIException();
        }
        return true;
    }

    // Must outlive the fake; the fixture's journal does, since TearDown deletes the fakes while
    // the fixture's members still exist.
    Journal_t& m_rkJournal;
};

// A registry with fake wrappers, XML streams, a fresh resource manager and a log
// recorder; everything is taken down again, the manager first.
class ResourceTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = Registry();
        // Managers left over from an earlier test go first, so none of them lives on while the
        // wrappers are replaced.
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteGeneralResourceManager();
        m_pkGfx = new RecordingGfxWrap(m_kJournal);
        m_pkGfx->m_bRecordGrowth = true;
        m_pkFnt = new FakeFntWrap(m_kJournal);
        m_pkSnd = new FakeSndWrap(m_kJournal);
        rkRegistry.SetGfxWrap(m_pkGfx);
        rkRegistry.SetFntWrap(m_pkFnt);
        rkRegistry.SetSndWrap(m_pkSnd);
        m_pkReader = new CGUIStreamReaderXML();
        m_pkWriter = new CGUIStreamWriterXML();
        m_pkLog = new streamtest::CLogCapture();
    }

    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = Registry();
        // The managers go while the fakes still exist, so a call made during their destruction
        // still finds a live object.
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteGeneralResourceManager();
        // The static pointer is cleared before the delete so that it never points to a freed
        // cache. Without InstallCache m_pkCache is null and the delete does nothing.
        CGUIImageCache::ms_pInstance = nullptr;
        delete m_pkCache;
        delete m_pkLog;
        delete m_pkWriter;
        delete m_pkReader;
        // The registry deletes the wrappers it was given in SetUp; deleting them here as well
        // would free them twice.
        rkRegistry.DeleteSndWrap();
        rkRegistry.DeleteFntWrap();
        rkRegistry.DeleteGfxWrap();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
    static CGUIResourceManager& Manager() { return Registry().GetResourceManager(); }

    // Call it at most once per test: m_pkCache is the only owning pointer, and a second call would
    // overwrite it. The fixture deletes the cache, not the registry.
    void InstallCache()
    {
        m_pkCache = new FakeImageCache(m_kJournal);
        CGUIImageCache::ms_pInstance = m_pkCache;
    }

    // The log lines so far, and the journal, each emptied. The file handler's own
    // reports of files it cannot find are left out.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> kLines;
        for (const std::string& rkLine : m_pkLog->m_kLines)
        {
            if (rkLine.find("CGUIResourceFileHandler::Open: ") == std::string::npos)
            {
                kLines.push_back(rkLine);
            }
        }
        // Clears the filtered lines too, so a later call cannot bring them back.
        m_pkLog->m_kLines.clear();
        return kLines;
    }
    Journal_t TakeJournal()
    {
        Journal_t kCalls;
        // Swapping empties the journal in place, so the references held by the fakes stay valid
        // and later calls land in the same object.
        kCalls.swap(m_kJournal);
        return kCalls;
    }

    Journal_t m_kJournal;
    RecordingGfxWrap* m_pkGfx = nullptr;
    FakeFntWrap* m_pkFnt = nullptr;
    FakeSndWrap* m_pkSnd = nullptr;
    FakeImageCache* m_pkCache = nullptr;
    CGUIStreamReaderXML* m_pkReader = nullptr;
    CGUIStreamWriterXML* m_pkWriter = nullptr;
    streamtest::CLogCapture* m_pkLog = nullptr;
};
} // namespace resourcetest
