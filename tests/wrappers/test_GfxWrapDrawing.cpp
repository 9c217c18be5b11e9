#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/RecordingGfxWrap.h"
#include "core/TraceRecorder.h"
#include "resources/CGUIImageCache.h"

namespace
{
// Records which images the wrapper reports as used.
class NotifiedCache : public CGUIImageCache
{
public:
    bool ReadCacheSettingsFromFile(const Zt_String&) override { return false; }
    unsigned int GetCurrentMemoryUsage() override { return 0; }
    unsigned int GetImageSize(const ImageResource_t&) override { return 0; }
    bool FreeSpace(unsigned int) override { return false; }
    bool LoadImg(const Zt_String&, const ImageResource_t&) override { return false; }
    bool PreloadImg(const Zt_String&, const ImageResource_t&) override { return false; }
    void MarkAsUsed(const ImageResource_t&) override {}
    void MarkAsFree(const ImageResource_t&) override {}
    bool UnloadSpecificImage(const ImageResource_t&) override { return false; }
    void CopyCacheContents(CGUIImageCacheReplacementPolicy*, CGUIImageCacheReplacementPolicy*) override {}
    void NotifyImageAccessInternal(const ImageResource_t& eImage) override { m_kNotified.push_back(eImage); }

    std::vector<int> m_kNotified;
};

class GfxWrapDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkWrap = new RecordingGfxWrap();
        m_pkFnt = new RecordingFntWrap(*m_pkWrap);
        CGUIComponentManager::GetInstance().SetFntWrap(m_pkFnt);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteFntWrap();
        CGfxWrap::DeleteInstance();
    }

    RecordingGfxWrap* m_pkWrap = nullptr;
    RecordingFntWrap* m_pkFnt = nullptr;
};

TEST_F(GfxWrapDrawingTest, RectangleFormsAndTextAddTheRenderingOffset)
{
    CGfxWrap& rkGfx = *m_pkWrap;
    rkGfx.SetRenderingOffset(10, 5);
    rkGfx.Line(CGUIRect(0, 0, 20, 20));
    rkGfx.Rect(CGUIRect(1, 2, 3, 4));
    rkGfx.FilledRect(CGUIRect(1, 2, 3, 4));
    rkGfx.Ellipse(CGUIRect(1, 2, 3, 4), true);
    rkGfx.Ellipse(CGUIRect(1, 2, 3, 4), false);
    const Zt_String kText("abc");
    rkGfx.Text(2, 3, &kText);
    // Lines need no valid rectangle: a vertical line has equal x.
    rkGfx.SetRenderingOffset(0, 0);
    rkGfx.Line(CGUIRect(7, 0, 7, 9));
    EXPECT_EQ(std::vector<std::string>({"Line(10, 5, 30, 25)", "Rect(11, 7, 13, 9)",
                                        "FilledRect(11, 7, 13, 9)", "FilledEllipse(11, 7, 13, 9)",
                                        "Ellipse(11, 7, 13, 9)", "Text(12, 8, abc)", "Line(7, 0, 7, 9)"}),
              m_pkWrap->m_kCalls);
}

TEST_F(GfxWrapDrawingTest, FontCallsReachTheFontWrapper)
{
    CGfxWrap& rkGfx = *m_pkWrap;
    rkGfx.SetFont(FontResource_t(-1));
    rkGfx.SetFontSpacing(1.5f);
    EXPECT_EQ(FontResource_t(-1), m_pkFnt->GetFont());
    EXPECT_FLOAT_EQ(1.5f, m_pkFnt->GetFontSpacing());
    const Zt_String kText("abcd");
    float fWidth = 0;
    float fHeight = 0;
    rkGfx.RequiredSpace(&kText, fWidth, fHeight);
    EXPECT_FLOAT_EQ(32.0f, fWidth);
    EXPECT_FLOAT_EQ(12.0f, fHeight);
}

TEST_F(GfxWrapDrawingTest, ImageSizesAndBlitsCheckTheId)
{
    TraceRecorder kTrace;
    unsigned char aucPixels[4] = {};
    m_pkWrap->LoadImg(aucPixels, 50, 40, 0x4000003, ImageResource_t(-77));
    m_pkWrap->LoadImg(aucPixels, 30, 20, 0x4000003, ImageResource_t(0));
    m_pkWrap->m_kCalls.clear();

    const struct
    {
        int m_iID;
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        bool m_bLogged;
    } akCases[] = {
        {-77, 50, 40, false}, {0, 30, 20, false}, {-5, 0, 0, false}, {-78, 0, 0, true}, {78, 0, 0, true}};
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_iID);
        kTrace.m_kLines.clear();
        EXPECT_EQ(kCase.m_uiWidth, m_pkWrap->GetImgWidth(ImageResource_t(kCase.m_iID)));
        EXPECT_EQ(kCase.m_uiHeight, m_pkWrap->GetImgHeight(ImageResource_t(kCase.m_iID)));
        if (kCase.m_bLogged)
        {
            const std::string kID = std::to_string(kCase.m_iID);
            EXPECT_EQ(std::vector<std::string>(
                          {"ERROR: CGfxWrap::GetImgWidth: Illegal image ID (" + kID + ") supplied.\n",
                           "ERROR: CGfxWrap::GetImgHeight: Illegal image ID (" + kID + ") supplied.\n"}),
                      kTrace.m_kLines);
        }
        else
        {
            EXPECT_TRUE(kTrace.m_kLines.empty());
        }
    }

    // ID 0 and empty slots draw nothing; the image is drawn whole with the drawing
    // alpha, moved by the offset.
    kTrace.m_kLines.clear();
    m_pkWrap->SetDrawingAlpha(51);
    m_pkWrap->SetRenderingOffset(1, 2);
    m_pkWrap->BlitImg(ImageResource_t(0), 3, 4);
    m_pkWrap->BlitImg(ImageResource_t(-5), 3, 4);
    m_pkWrap->BlitImg(ImageResource_t(-77), 3, 4);
    EXPECT_EQ(std::vector<std::string>({"Blit(-77, 0, 0, 50, 40, 4, 6, 50, 40, 51)"}), m_pkWrap->m_kCalls);
    EXPECT_TRUE(kTrace.m_kLines.empty());
    m_pkWrap->BlitImgExt(ImageResource_t(-100), 0, 0, 1, 1, 0, 0, 1, 1, 255, 0, 0.5f, 0.5f);
    EXPECT_EQ(std::vector<std::string>({"ERROR: CGfxWrap::BlitImgExt: Illegal image ID (-100) supplied.\n"}),
              kTrace.m_kLines);
    EXPECT_EQ(1u, m_pkWrap->m_kCalls.size());
}
TEST_F(GfxWrapDrawingTest, ImageCacheHearsOfEveryUseOfALegalImage)
{
    unsigned char aucPixels[4] = {};
    m_pkWrap->LoadImg(aucPixels, 5, 6, 0x4000003, ImageResource_t(-1));
    NotifiedCache kCache;
    CGUIImageCache::ms_pInstance = &kCache;
    m_pkWrap->GetImgWidth(ImageResource_t(-1));
    m_pkWrap->GetImgHeight(ImageResource_t(-2));
    m_pkWrap->GetImgWidth(ImageResource_t(-78));
    m_pkWrap->BlitImgExt(ImageResource_t(0), 0, 0, 1, 1, 0, 0, 1, 1, 255, 0, 0.5f, 0.5f);
    m_pkWrap->BlitImgExt(ImageResource_t(-3), 0, 0, 1, 1, 0, 0, 1, 1, 255, 0, 0.5f, 0.5f);
    CGUIImageCache::ms_pInstance = nullptr;
    // Illegal IDs and blits of ID 0 are not reported; empty slots are.
    EXPECT_EQ(std::vector<int>({-1, -2, -3}), kCache.m_kNotified);
}
} // namespace
