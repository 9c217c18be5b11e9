#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/StreamTestSupport.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIResourceManager.h"
#include "zt/CGUIException.h"

namespace
{
typedef std::vector<std::string> Lines_t;

// The file handler's own reports of files it cannot find are left out.
Lines_t ManagerLines(const Lines_t& kLines)
{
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

TEST(GeneralResourceManagerTest, TableSizeAndRangeChecks)
{
    streamtest::CLogCapture kLog;
    CGUIGeneralResourceManager kResources;
    EXPECT_EQ(5u, kResources.GetNOFResources());
    EXPECT_TRUE(kResources.SetNOFResources(0));
    EXPECT_EQ(5u, kResources.GetNOFResources());

    EXPECT_THROW(kResources.LoadResource(Zt_String("a.bin"), GeneralResource_t(-5)), CGUIException);
    EXPECT_THROW(kResources.LoadResource(Zt_String("a.bin"), GeneralResource_t(1)), CGUIException);
    EXPECT_THROW(kResources.UnloadResource(GeneralResource_t(1)), CGUIException);
    EXPECT_EQ(
        Lines_t(
            {"ERROR: CGUIGeneralResourceManager::LoadResource: Given resource ID is out of range: -5\n",
             "ERROR: CGUIGeneralResourceManager::LoadResource: Given resource ID is out of range: 1\n",
             "ERROR: CGUIGeneralResourceManager::UnloadResource: Given resource ID is out of range: 1\n"}),
        kLog.m_kLines);

    EXPECT_TRUE(kResources.SetNOFResources(15));
    EXPECT_EQ(15u, kResources.GetNOFResources());
    EXPECT_NO_THROW(kResources.UnloadResource(GeneralResource_t(10)));
}

TEST(GeneralResourceManagerTest, LoadingReadsTheFileOrReportsItMissing)
{
    streamtest::CLogCapture kLog;
    CGUIGeneralResourceManager kResources;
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
    std::remove(acName);

    // A missing file leaves the entry empty without an exception.
    EXPECT_NO_THROW(kResources.LoadResource(Zt_String(acName), GeneralResource_t(0)));
    EXPECT_EQ(
        Lines_t({std::string("ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '") +
                 acName + "'\n"}),
        ManagerLines(kLog.m_kLines));
}

TEST(ResourceManagerShutdown, DeletingTheManagerWithoutWrappersUnloadsNothing)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkRegistry.HasGfxWrap());
    ASSERT_FALSE(rkRegistry.HasSndWrap());
    // The built-in fonts are permanent, yet no wrapper holds them: no call, no abort.
    rkRegistry.GetResourceManager().RegisterColorResource(1u, ColorResource_t(0));
    rkRegistry.DeleteResourceManager();
    EXPECT_FALSE(rkRegistry.HasResourceManager());
    EXPECT_FALSE(rkRegistry.HasGeneralResourceManager());
}
