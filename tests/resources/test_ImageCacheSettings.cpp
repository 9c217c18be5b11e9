/*
 * Checks how the cache takes its limit and its two policies from an XML settings file. Helper
 * functions assemble the file text, the fixture writes it to a scratch directory, and the resource
 * path prefix makes the cache find it by its bare name. The block that matches the screen size of
 * the graphics double decides the outcome. A file that cannot be used leaves the cache without
 * policies until a good one is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CacheTestSupport.h"
#include "support/ScratchDir.h"
#include "support/TraceRecorder.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/CGUIException.h"

namespace
{
// The value is inserted as it is, without XML escaping, so callers must pass plain text.
std::string Element(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

// Takes the free policy before the used one, the reverse of CreateInstance. Both are plain
// integers here, so a mix-up would compile.
std::string Block(const std::string& kResolution, int iSize, int iFree, int iUsed)
{
    return "<ImageCacheConfig>\n" + Element("Resolution", kResolution) +
           Element("CacheSize", std::to_string(iSize)) + Element("ReplacementFree", std::to_string(iFree)) +
           Element("ReplacementUsed", std::to_string(iUsed)) + "</ImageCacheConfig>\n";
}

// The entry count is passed separately from the blocks, so that a test can write a file whose
// count does not match its content.
std::string Settings(int iVersion, int iEntries, const std::string& kBlocks)
{
    return "<CacheConfig>\n" + Element("FileVersion", std::to_string(iVersion)) +
           Element("Entries", std::to_string(iEntries)) + kBlocks + "</CacheConfig>\n";
}

class ImageCacheSettingsTest : public CacheTestBase, protected ScratchDir
{
protected:
    ImageCacheSettingsTest() : ScratchDir("tamsel_cache") {}
    void SetUp() override
    {
        // The base class goes first, because the following lines use the component manager and the
        // cache.
        CacheTestBase::SetUp();
        Files().SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
        // Known starting values, which let the tests tell a setting that was kept from one that
        // was read.
        CGUIImageCache::CreateInstance(1000, REPLACEMENT_POLICY_FIFO, REPLACEMENT_POLICY_FIFO);
    }
    void TearDown() override
    {
        // The prefix is reached through the component manager, so it is cleared before the base
        // class tears down.
        Files().SetResourcePathPrefix(Zt_String());
        CacheTestBase::TearDown();
    }
    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }
    void Write(const std::string& kContent) { WriteFile("cache.xml", kContent); }
};
} // namespace

TEST_F(ImageCacheSettingsTest, TheLastBlockOfTheScreenResolutionCounts)
{
    // Two blocks match 800x480, and the later one wins with limit 700, free policy 1 and used
    // policy 2. The 1024x600 block between them must not leak its 9000 into the result.
    Write(Settings(
        1, 3, Block("800x480", 600, 3, 3) + Block("1024x600", 9000, 0, 0) + Block("800x480", 700, 1, 2)));
    EXPECT_TRUE(Cache().ReadCacheSettingsFromFile(Zt_String("cache.xml")));
    EXPECT_EQ(700u, Cache().GetCacheSizeLimit());
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(nullptr, Cache().GetFreeReplacementPolicy());
    EXPECT_EQ(REPLACEMENT_POLICY_GREEDY, Cache().GetFreeReplacementPolicy()->GetPolicyType());
    EXPECT_EQ(REPLACEMENT_POLICY_FIFO, Cache().GetUsedReplacementPolicy()->GetPolicyType());

    // Another screen picks its own block; a negative size keeps the limit.
    m_pkGfx->m_uiWidth = 1024;
    m_pkGfx->m_uiHeight = 600;
    Write(Settings(1, 1, Block("1024x600", -5, 0, 3)));
    EXPECT_TRUE(Cache().ReadCacheSettingsFromFile(Zt_String("cache.xml")));
    // The -5 is ignored and 700 remains from the previous read, while the policies of the same
    // block are still applied.
    EXPECT_EQ(700u, Cache().GetCacheSizeLimit());
    EXPECT_EQ(REPLACEMENT_POLICY_DUMMY, Cache().GetFreeReplacementPolicy()->GetPolicyType());
    EXPECT_EQ(REPLACEMENT_POLICY_LRU, Cache().GetUsedReplacementPolicy()->GetPolicyType());
}

TEST_F(ImageCacheSettingsTest, ACacheThatHoldsImagesKeepsItsSettings)
{
    ASSERT_TRUE(Cache().LoadImg(File(100), ID(-1)));
    Write(Settings(1, 1, Block("800x480", 600, 3, 3)));
    // Refused by return value and not by exception: new policies are not installed while an image
    // is cached, and the limit stays at 1000.
    EXPECT_FALSE(Cache().ReadCacheSettingsFromFile(Zt_String("cache.xml")));
    EXPECT_EQ(1000u, Cache().GetCacheSizeLimit());
    EXPECT_EQ(REPLACEMENT_POLICY_FIFO, Cache().GetUsedReplacementPolicy()->GetPolicyType());
}

TEST_F(ImageCacheSettingsTest, ABadFileIsLoggedThrownAndLeavesNoLists)
{
    const std::string kCouldNot =
        "ERROR: CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not read cache settings.\n";
    struct Case_t
    {
        const char* pcName;
        std::string kContent;
        // The exact lines expected; when empty, only the closing message is compared.
        std::vector<std::string> kLog;
    };
    // In the last row the file announces two entries but has one block, so reading fails even
    // though that block matches the screen.
    const Case_t akCases[] = {
        {"version",
         Settings(2, 1, Block("800x480", 600, 3, 3)),
         {"ERROR: CGUIImageCacheImpl::ReadCacheSettingsFromFile: Invalid file version 2.\n", kCouldNot}},
        {"no block for the screen",
         Settings(1, 1, Block("1024x600", 600, 3, 3)),
         {"ERROR: CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not read cache settings for "
          "800x480.\n",
          kCouldNot}},
        {"size 0",
         Settings(1, 1, Block("800x480", 0, 3, 3)),
         {"ERROR: CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not read cache settings for "
          "800x480.\n",
          kCouldNot}},
        {"unknown policy",
         Settings(1, 1, Block("800x480", 600, 9, 3)),
         {"ERROR: CGUIImageCacheImpl::ReadCacheSettingsFromFile: Invalid replacement policy type.\n",
          kCouldNot}},
        {"more entries than blocks", Settings(1, 2, Block("800x480", 600, 3, 3)), {}},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        Write(rkCase.kContent);
        // A new recorder per row, so that messages of earlier rows are not compared again.
        TraceRecorder kTrace;
        EXPECT_THROW(Cache().ReadCacheSettingsFromFile(Zt_String("cache.xml")), CGUIException);
        if (!rkCase.kLog.empty())
        {
            EXPECT_EQ(rkCase.kLog, kTrace.m_kLines);
        }
        else
        {
            ASSERT_FALSE(kTrace.m_kLines.empty());
            EXPECT_EQ(kCouldNot, kTrace.m_kLines.back());
        }
        // The failure removes both policies, including those set before the read. With no list to
        // put an image in, the load is refused before it reaches the graphics double.
        EXPECT_EQ(nullptr, Cache().GetFreeReplacementPolicy());
        EXPECT_EQ(nullptr, Cache().GetUsedReplacementPolicy());
        EXPECT_FALSE(Cache().LoadImg(File(100), ID(-1)));
        EXPECT_TRUE(m_pkGfx->TakeJournal().empty());
    }

    // A good file makes it work again; a missing one is reported as such.
    Write(Settings(1, 1, Block("800x480", 600, 3, 3)));
    EXPECT_TRUE(Cache().ReadCacheSettingsFromFile(Zt_String("cache.xml")));
    EXPECT_TRUE(Cache().LoadImg(File(100), ID(-1)));
    // Necessary before the next read: a cache that holds an image returns false instead of trying
    // the file, and nothing would be thrown.
    Cache().UnloadSpecificImage(ID(-1));
    TraceRecorder kTrace;
    EXPECT_THROW(Cache().ReadCacheSettingsFromFile(Zt_String("nothere.xml")), CGUIException);
    // Searches for the line instead of comparing the whole log, so other messages around it do not
    // matter.
    EXPECT_TRUE(std::find(kTrace.m_kLines.begin(), kTrace.m_kLines.end(),
                          "ERROR: CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not load file "
                          "'nothere.xml'\n") != kTrace.m_kLines.end());
    EXPECT_EQ(nullptr, Cache().GetUsedReplacementPolicy());
}
