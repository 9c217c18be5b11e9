#include <gtest/gtest.h>

#include "core/CGUIComponentManager.h"
#include "wrappers/CGfxEnv.h"

TEST(GfxEnvTest, NewEnvironmentHasTheScreenAsItsOnlyLayer)
{
    void* apBuffers[2] = {reinterpret_cast<void*>(0x1000), reinterpret_cast<void*>(0x2000)};
    CGfxEnv kEnv(1, 0x4000000, 800, 480, 2, apBuffers, true);
    EXPECT_FALSE(kEnv.IsNull());
    EXPECT_EQ(32u, kEnv.GetBPP());
    EXPECT_EQ(Zt_String("Default"), kEnv.GetName());
    EXPECT_TRUE(kEnv.NeedsManualMerge());
    EXPECT_FALSE(kEnv.SupportsCopy());
    EXPECT_TRUE(kEnv.IsVSyncEnabled());
    ASSERT_EQ(1u, kEnv.GetNumberOfLayers());
    EXPECT_EQ(0u, kEnv.GetMainLayerID());

    LayerConfiguration_t kLayer;
    ASSERT_TRUE(kEnv.GetLayerConfigForMainLayer(kLayer));
    EXPECT_EQ(0u, kLayer.m_uiLayerID);
    EXPECT_TRUE(kLayer.m_bMain);
    EXPECT_TRUE(kLayer.m_bVisible);
    EXPECT_EQ(255, kLayer.m_ucAlpha);
    EXPECT_EQ(800u, kLayer.m_uiWidth);
    EXPECT_EQ(800u, kLayer.m_uiBufferWidth);
    EXPECT_EQ(480u, kLayer.m_uiVisibleHeight);
    EXPECT_EQ(apBuffers[0], kLayer.m_pBuffer0);
    EXPECT_EQ(apBuffers[1], kLayer.m_pBuffer1);
    EXPECT_EQ(0x4000000u, kLayer.m_eColorFormat);
}

TEST(GfxEnvTest, LayersAreUniqueByIDAndTheMainLayerStays)
{
    CGfxEnv kEnv(1, 0x4000000, 100, 100, 1, nullptr, false);
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = 7;
    kLayer.m_bMain = true;
    EXPECT_TRUE(kEnv.AddLayer(kLayer));
    EXPECT_EQ(0u, kEnv.GetMainLayerID());
    EXPECT_FALSE(kEnv.AddLayer(kLayer));
    EXPECT_EQ(2u, kEnv.GetNumberOfLayers());

    unsigned int uiIndex = 0;
    EXPECT_TRUE(kEnv.GetLayerIndexForID(7, uiIndex));
    EXPECT_EQ(1u, uiIndex);
    EXPECT_FALSE(kEnv.GetLayerIndexForID(8, uiIndex));
    EXPECT_FALSE(kEnv.GetLayerConfig(2, kLayer));
}

TEST(GfxEnvTest, BytesPerPixelByFormat)
{
    CGfxEnv kEnv(1, 0x2000000, 0, 0, 1, nullptr, false);
    const struct
    {
        unsigned int uiFormat;
        unsigned int uiBytes;
    } akCases[] = {{0x1000000, 1}, {0x1000003, 1}, {0x1000004, 0}, {0x2000003, 2}, {0x2000004, 3},
                   {0x2000005, 0}, {0x3000001, 3}, {0x4000004, 4}, {0x4000005, 0}, {0, 0}};
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.uiBytes, kEnv.GetBytesPerPixel(rkCase.uiFormat)) << std::hex << rkCase.uiFormat;
    }
}

TEST(GfxEnvTest, CreateInstanceRefusesASecondEnvironment)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.DeleteGfxEnv();
    EXPECT_TRUE(CGfxEnv::CreateInstance(1, 0x4000000, 320, 240, 1, nullptr, false));
    CGfxEnv* pkFirst = &rkRegistry.GetGfxEnv();
    EXPECT_FALSE(CGfxEnv::CreateInstance(1, 0x4000000, 640, 480, 1, nullptr, false));
    EXPECT_EQ(pkFirst, &rkRegistry.GetGfxEnv());
    EXPECT_EQ(320u, pkFirst->GetWidth());
    CGfxEnv::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasGfxEnv());
}
