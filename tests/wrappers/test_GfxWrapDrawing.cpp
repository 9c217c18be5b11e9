/*
 * Follows drawing calls through CGfxWrap to the backend and the font wrapper. RecordingGfxWrap
 * writes down each call that arrives with its final numbers, so the tests see what the base class
 * did before: adding the rendering offset, checking image IDs, cutting or splitting images and
 * dropping empty areas. Font calls go on to the registered RecordingFntWrap, which in turn uses
 * memory of the graphics wrapper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"
#include "core/CGUIRect.h"
#include "resources/CGUIImageCache.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUINinePatch.h"
#include "resources/CGUIResourceManager.h"

namespace
{
// Records which images the wrapper reports as used.
class NotifiedCache : public CGUIImageCache
{
public:
    // The overrides that no test looks at do nothing and answer false or 0.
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

// Builds the graphics wrapper first, because the font wrapper is constructed with a reference to
// it, and hands the font wrapper to the registry.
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
        // Goes first because the font wrapper refers to the graphics wrapper, which has to outlive
        // it.
        CGUIComponentManager::GetInstance().DeleteFntWrap();
        CGfxWrap::DeleteInstance();
    }

    RecordingGfxWrap* m_pkWrap = nullptr;
    RecordingFntWrap* m_pkFnt = nullptr;
};

TEST_F(GfxWrapDrawingTest, RectangleFormsAndTextAddTheRenderingOffset)
{
    // Calls through the base type choose among the overloads declared there, while the virtual
    // calls still end in the recorder.
    CGfxWrap& rkGfx = *m_pkWrap;
    // The offset is added to both corners: (1, 2, 3, 4) becomes (11, 7, 13, 9), so the size is
    // unchanged.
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

// A control that gives its shapes as floats draws them at its place in a display layer too.
TEST_F(GfxWrapDrawingTest, PrimitivesGivenAsFloatsAddTheRenderingOffsetToo)
{
    // Three points as x, y pairs. The array is const, so the moved points have to be written to
    // other memory.
    const float afTriangle[] = {0, 0, 20, 0, 10, 15};
    // Each entry pairs a call with the text the recorder must hold afterwards. The numbers match
    // those of the rectangle forms, as both must end in the same place.
    const struct
    {
        const char* pcCall;
        std::function<void(CGfxWrap&)> kDraw;
    } akCases[] = {
        {"Line(10, 5, 30, 25)", [](CGfxWrap& rkGfx) { rkGfx.Line(0, 0, 20, 20); }},
        {"Rect(11, 7, 13, 9)", [](CGfxWrap& rkGfx) { rkGfx.Rect(1, 2, 3, 4); }},
        {"FilledRect(11, 7, 13, 9)", [](CGfxWrap& rkGfx) { rkGfx.FilledRect(1, 2, 3, 4); }},
        {"FilledEllipse(11, 7, 13, 9)", [](CGfxWrap& rkGfx) { rkGfx.Ellipse(1, 2, 3, 4, true); }},
        {"Ellipse(11, 7, 13, 9)", [](CGfxWrap& rkGfx) { rkGfx.Ellipse(1, 2, 3, 4, false); }},
        {"Arc(11, 7, 13, 9, 0, 360, 0)", [](CGfxWrap& rkGfx) { rkGfx.Arc(1, 2, 3, 4, 0, 360, 0, false); }},
        {"FilledRing(11, 7, 13, 9, 1, 10, 20, 0)",
         [](CGfxWrap& rkGfx) { rkGfx.Ring(1, 2, 3, 4, 1, 10, 20, 0, true); }},
        {"FilledPolygon(6: 10, 5, 30, 5, 20, 20)",
         [&afTriangle](CGfxWrap& rkGfx) { rkGfx.Polygon(afTriangle, 6, true); }},
    };
    for (const auto& rkCase : akCases)
    {
        m_pkWrap->m_kCalls.clear();
        m_pkWrap->SetRenderingOffset(10, 5);
        rkCase.kDraw(*m_pkWrap);
        EXPECT_EQ(std::vector<std::string>{rkCase.pcCall}, m_pkWrap->m_kCalls);
    }
    // The caller's points stay where they were.
    EXPECT_EQ(20.0f, afTriangle[2]);
    EXPECT_EQ(15.0f, afTriangle[5]);
}

TEST_F(GfxWrapDrawingTest, FontCallsReachTheFontWrapper)
{
    CGfxWrap& rkGfx = *m_pkWrap;
    // The font is selected in the font wrapper, so it is read back from there and not from rkGfx.
    rkGfx.SetFont(FontResource_t(-1));
    rkGfx.SetFontSpacing(1.5f);
    EXPECT_EQ(FontResource_t(-1), m_pkFnt->GetFont());
    EXPECT_FLOAT_EQ(1.5f, m_pkFnt->GetFontSpacing());
    const Zt_String kText("abcd");
    float fWidth = 0;
    float fHeight = 0;
    // The recording font makes each character 8 wide and 12 high, so four characters need 32 x 12.
    rkGfx.RequiredSpace(&kText, fWidth, fHeight);
    EXPECT_FLOAT_EQ(32.0f, fWidth);
    EXPECT_FLOAT_EQ(12.0f, fHeight);
}

TEST_F(GfxWrapDrawingTest, ImageSizesAndBlitsCheckTheId)
{
    TraceRecorder kTrace;
    unsigned char aucPixels[4] = {};
    // The sizes passed here are what GetImgWidth and GetImgHeight return later. The two IDs are
    // the ends of the legal range of a new table.
    m_pkWrap->LoadImg(aucPixels, 50, 40, 0x4000003, ImageResource_t(-77));
    m_pkWrap->LoadImg(aucPixels, 30, 20, 0x4000003, ImageResource_t(0));
    m_pkWrap->m_kCalls.clear();

    // Three groups: loaded images with their size, a legal but empty slot that gives 0 without a
    // message, and IDs outside the table that give 0 and log an error. The large values lie around
    // the point where adding 77 to the ID overflows an int.
    const struct
    {
        int m_iID;
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        bool m_bLogged;
    } akCases[] = {{-77, 50, 40, false},     {0, 30, 20, false},       {-5, 0, 0, false},
                   {-78, 0, 0, true},        {78, 0, 0, true},         {-2147483647 - 1, 0, 0, true},
                   {2147483570, 0, 0, true}, {2147483571, 0, 0, true}, {2147483647, 0, 0, true}};
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_iID);
        // Cleared for each case, so that the comparison sees only the two lines of this ID.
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
    // The alpha of 51 comes back as the last number of the recorded blit, and the offset moves the
    // target from (3, 4) to (4, 6).
    m_pkWrap->SetDrawingAlpha(51);
    m_pkWrap->SetRenderingOffset(1, 2);
    m_pkWrap->BlitImg(ImageResource_t(0), 3, 4);
    m_pkWrap->BlitImg(ImageResource_t(-5), 3, 4);
    m_pkWrap->BlitImg(ImageResource_t(-77), 3, 4);
    EXPECT_EQ(std::vector<std::string>({"Blit(-77, 0, 0, 50, 40, 4, 6, 50, 40, 51)"}), m_pkWrap->m_kCalls);
    EXPECT_TRUE(kTrace.m_kLines.empty());
    // An illegal ID is told apart from an empty slot by its message. The number of recorded calls
    // stays at one.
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
    // The static pointer is set to a local object for the length of this test.
    CGUIImageCache::ms_pInstance = &kCache;
    m_pkWrap->GetImgWidth(ImageResource_t(-1));
    // Slot -2 is legal but was never loaded; the cache hears of it all the same.
    m_pkWrap->GetImgHeight(ImageResource_t(-2));
    m_pkWrap->GetImgWidth(ImageResource_t(-78));
    m_pkWrap->BlitImgExt(ImageResource_t(0), 0, 0, 1, 1, 0, 0, 1, 1, 255, 0, 0.5f, 0.5f);
    m_pkWrap->BlitImgExt(ImageResource_t(-3), 0, 0, 1, 1, 0, 0, 1, 1, 255, 0, 0.5f, 0.5f);
    // Must be reset before kCache goes out of scope, or later tests would reach a destroyed object
    // through the pointer.
    CGUIImageCache::ms_pInstance = nullptr;
    // Illegal IDs and blits of ID 0 are not reported; empty slots are.
    EXPECT_EQ(std::vector<int>({-1, -2, -3}), kCache.m_kNotified);
}

TEST_F(GfxWrapDrawingTest, ArcsRingsAndPolygonsAddTheRenderingOffset)
{
    CGfxWrap& rkGfx = *m_pkWrap;
    rkGfx.SetRenderingOffset(10, 5);
    rkGfx.Line(CGUIRect(0, 0, 20, 20));
    rkGfx.Arc(CGUIRect(0, 0, 20, 20), 30, 90, 45, true);
    rkGfx.Arc(CGUIRect(1, 2, 3, 4), 0, 360, 0, false);
    rkGfx.Ring(CGUIRect(0, 0, 20, 20), 3, 0, 180, 15, false);
    rkGfx.Ring(CGUIRect(1, 2, 3, 4), 1, 10, 20, 0, true);
    const CGUIPoint akPoints[] = {CGUIPoint(0, 0), CGUIPoint(20, 0), CGUIPoint(10, 15)};
    // Points are turned into floats before they reach the backend, so 3 points are recorded with a
    // count of 6.
    rkGfx.Polygon(akPoints, 3, true);
    // Two points are enough for an open polygon and are passed on as 4 floats.
    rkGfx.Polygon(akPoints, 2, false);
    EXPECT_EQ(
        std::vector<std::string>({"Line(10, 5, 30, 25)", "FilledArc(10, 5, 30, 25, 30, 90, 45)",
                                  "Arc(11, 7, 13, 9, 0, 360, 0)", "Ring(10, 5, 30, 25, 3, 0, 180, 15)",
                                  "FilledRing(11, 7, 13, 9, 1, 10, 20, 0)",
                                  "FilledPolygon(6: 10, 5, 30, 5, 20, 20)", "Polygon(4: 10, 5, 30, 5)"}),
        m_pkWrap->m_kCalls);

    // A point count whose float count does not fit 32 bits draws nothing (and
    // reads no point).
    m_pkWrap->m_kCalls.clear();
    // Twice this count is 2^32, which wraps to 0 in 32 bits, so the count must be checked before
    // it is doubled.
    rkGfx.Polygon(akPoints, 0x80000000u, true);
    // The cast picks the overload for points, as a bare nullptr would also suit a float pointer.
    rkGfx.Polygon(static_cast<const CGUIPoint*>(nullptr), 3, true);
    EXPECT_TRUE(m_pkWrap->m_kCalls.empty());
}

TEST_F(GfxWrapDrawingTest, AreaBlitsCutOrStretchTheImage)
{
    unsigned char aucPixels[4] = {};
    m_pkWrap->LoadImg(aucPixels, 50, 50, 0x4000003, ImageResource_t(-7));
    const ImageResource_t eImage = ImageResource_t(-7);
    // A call and the blits it must cause; an empty list means that nothing may reach the backend.
    struct Case_t
    {
        const char* m_pcName;
        std::function<void(CGfxWrap&)> m_kCall;
        std::vector<std::string> m_kExpected;
    };
    // A recorded blit lists the image, the source x, y, width and height, the target x, y, width
    // and height, and the alpha. Cutting 100 x 20 from the 50 x 50 image limits both sides to 50 x
    // 20. Source values are truncated to whole pixels while the target keeps its fraction, so 10.7
    // gives 10 in the source and 10.7 in the target. The source width is truncated as a
    // difference: 12.5 - 2.9 = 9.6 gives 9.
    const std::vector<Case_t> kCases = {
        {"cut",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eImage, 5, 6, 100, 20, false, 255); },
         {"Blit(-7, 0, 0, 50, 20, 5, 6, 50, 20, 255)"}},
        {"stretched",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eImage, 5, 6, 100, 20, true, 255); },
         {"Blit(-7, 0, 0, 50, 50, 5, 6, 100, 20, 255)"}},
        {"cut to a fraction",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eImage, 0, 0, 10.7f, 60, false, 9); },
         {"Blit(-7, 0, 0, 10, 50, 0, 0, 10.7, 50, 9)"}},
        {"area",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eImage, CGUIRect(5, 6, 105, 26), false, 255); },
         {"Blit(-7, 0, 0, 50, 20, 5, 6, 50, 20, 255)"}},
        {"area stretched",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(eImage, CGUIRect(5, 6, 105, 26), true, 7); },
         {"Blit(-7, 0, 0, 50, 50, 5, 6, 100, 20, 7)"}},
        {"source to destination",
         [&](CGfxWrap& rkGfx)
         { rkGfx.BlitImgExt(eImage, CGUIRect(2.9f, 3, 12.5f, 8), CGUIRect(1, 2, 41, 22), 255); },
         {"Blit(-7, 2, 3, 9, 5, 1, 2, 40, 20, 255)"}},
        {"negative source corner taken as 0",
         [&](CGfxWrap& rkGfx)
         { rkGfx.BlitImgExt(eImage, CGUIRect(-3, -1, 7, 4), CGUIRect(1, 2, 11, 7), 255); },
         {"Blit(-7, 0, 0, 10, 5, 1, 2, 10, 5, 255)"}},
        {"ID 0",
         [&](CGfxWrap& rkGfx) { rkGfx.BlitImgExt(ImageResource_t(0), 5, 6, 100, 20, true, 255); },
         {}},
        {"zero and negative sizes",
         [&](CGfxWrap& rkGfx)
         {
             // A negative size draws nothing when cutting, just as it does when stretching further
             // down.
             rkGfx.BlitImgExt(eImage, 5, 6, -100, 20, false, 255);
             rkGfx.BlitImgExt(eImage, 5, 6, 100, -20, false, 255);
             rkGfx.BlitImgExt(eImage, 5, 6, 0, 20, true, 255);
             rkGfx.BlitImgExt(eImage, 5, 6, 100, -1, true, 255);
             // The right edge lies left of the left edge, which makes the source width -5.
             rkGfx.BlitImgExt(eImage, CGUIRect(10, 0, 5, 10), CGUIRect(0, 0, 10, 10), 255);
             rkGfx.BlitImgExt(eImage, CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 0, 10), 255);
             // A source width of 0.5 is truncated to 0 pixels, so there is nothing to draw
             // although the target is valid.
             rkGfx.BlitImgExt(eImage, CGUIRect(0, 0, 0.5f, 10), CGUIRect(0, 0, 10, 10), 255);
         },
         {}},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        m_pkWrap->m_kCalls.clear();
        rkCase.m_kCall(*m_pkWrap);
        EXPECT_EQ(rkCase.m_kExpected, m_pkWrap->m_kCalls);
    }
}

TEST_F(GfxWrapDrawingTest, NinePatchesKeepCornersAndStretchEdgesAndCentre)
{
    unsigned char aucPixels[4] = {};
    m_pkWrap->LoadImg(aucPixels, 30, 30, 0x4000003, ImageResource_t(-7));
    const ImageResource_t eImage = ImageResource_t(-7);
    // The borders are given with the two vertical ones, top and bottom, before left and right.
    struct Case_t
    {
        const char* m_pcName;
        CGUIRect m_kArea;
        CGUINinePatch m_kBorders;
        std::vector<std::string> m_kExpected;
    };
    // In the first case an area of 100 x 60 with borders of 10 leaves a centre of 80 x 40. The
    // corners keep their 10 x 10, the edges stretch in one direction and the centre in both. Each
    // row is drawn as left, right, middle, and the expected lists depend on that order.
    const std::vector<Case_t> kCases = {
        {"nine pieces",
         CGUIRect(5, 7, 105, 67),
         CGUINinePatch(10, 10, 10, 10),
         {"Blit(-7, 0, 0, 10, 10, 5, 7, 10, 10, 200)", "Blit(-7, 20, 0, 10, 10, 95, 7, 10, 10, 200)",
          "Blit(-7, 10, 0, 10, 10, 15, 7, 80, 10, 200)", "Blit(-7, 0, 10, 10, 10, 5, 17, 10, 40, 200)",
          "Blit(-7, 20, 10, 10, 10, 95, 17, 10, 40, 200)", "Blit(-7, 10, 10, 10, 10, 15, 17, 80, 40, 200)",
          "Blit(-7, 0, 20, 10, 10, 5, 57, 10, 10, 200)", "Blit(-7, 20, 20, 10, 10, 95, 57, 10, 10, 200)",
          "Blit(-7, 10, 20, 10, 10, 15, 57, 80, 10, 200)"}},
        {"smaller area: the whole image scaled",
         CGUIRect(5, 7, 25, 27),
         CGUINinePatch(10, 10, 10, 10),
         {"Blit(-7, 0, 0, 30, 30, 5, 7, 20, 20, 200)"}},
        {"lower area: one row squeezed",
         CGUIRect(0, 0, 100, 20),
         CGUINinePatch(10, 10, 10, 10),
         {"Blit(-7, 0, 0, 10, 30, 0, 0, 10, 20, 200)", "Blit(-7, 20, 0, 10, 30, 90, 0, 10, 20, 200)",
          "Blit(-7, 10, 0, 10, 30, 10, 0, 80, 20, 200)"}},
        {"narrower area: one column squeezed",
         CGUIRect(0, 0, 20, 100),
         CGUINinePatch(5, 5, 10, 10),
         {"Blit(-7, 0, 0, 30, 5, 0, 0, 20, 5, 200)", "Blit(-7, 0, 5, 30, 20, 0, 5, 20, 90, 200)",
          "Blit(-7, 0, 25, 30, 5, 0, 95, 20, 5, 200)"}},
        {"left border beyond the image",
         CGUIRect(0, 0, 100, 20),
         CGUINinePatch(0, 0, 40, 10),
         {"Blit(-7, 0, 0, 30, 30, 0, 0, 30, 20, 200)"}},
        {"flat area draws nothing", CGUIRect(0, 0, 100, 0), CGUINinePatch(10, 10, 10, 10), {}},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        m_pkWrap->m_kCalls.clear();
        // When the borders use up the area, that direction is no longer split. A height of 20
        // equals 10 + 10, so the full image height of 30 is squeezed into one row, while the width
        // still splits into 10, 80 and 10. If both directions are used up, one blit scales the
        // whole image. A left border of 40 is limited to the image width of 30.
        m_pkWrap->BlitImgNinePatch(eImage, rkCase.m_kArea, rkCase.m_kBorders, 200);
        EXPECT_EQ(rkCase.m_kExpected, m_pkWrap->m_kCalls);
    }
    m_pkWrap->m_kCalls.clear();
    // ID 0 stands for no image, even with a valid area and borders.
    m_pkWrap->BlitImgNinePatch(ImageResource_t(0), CGUIRect(0, 0, 100, 100), CGUINinePatch(1, 1, 1, 1), 255);
    EXPECT_TRUE(m_pkWrap->m_kCalls.empty());
}

TEST_F(GfxWrapDrawingTest, NinePatchBordersBeyondTheImageLogOneError)
{
    TraceRecorder kTrace;
    unsigned char aucPixels[4] = {};
    m_pkWrap->LoadImg(aucPixels, 30, 20, 0x4000003, ImageResource_t(-7));
    // The image is 30 x 20. Borders of 15 + 15 and 10 + 10 fill it exactly and are accepted,
    // whereas 20 + 11 = 31 and 15 + 6 = 21 are one too many. In the last case the sum would wrap
    // to 1 in 32 bits and look small, so it must be formed without overflow.
    const struct
    {
        const char* m_pcName;
        CGUINinePatch m_kBorders;
        bool m_bLogged;
    } akCases[] = {
        {"borders filling the image exactly", CGUINinePatch(10, 10, 15, 15), false},
        {"left and right wider than the image", CGUINinePatch(0, 0, 20, 11), true},
        {"top and bottom higher than the image", CGUINinePatch(15, 6, 0, 0), true},
        {"sum beyond 32 bits", CGUINinePatch(0, 0, 0xFFFFFFFFu, 2), true},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.m_pcName);
        kTrace.m_kLines.clear();
        m_pkWrap->BlitImgNinePatch(ImageResource_t(-7), CGUIRect(0, 0, 100, 100), kCase.m_kBorders, 255);
        if (kCase.m_bLogged)
        {
            // ASSERT stops the test here if there is no line, because the next check reads the
            // first one. There must be one message for the whole call and not one for each piece.
            ASSERT_EQ(1u, kTrace.m_kLines.size());
            EXPECT_EQ(
                "ERROR: CGfxWrap::BlitImgNinePatch: Borders of image ID -7 are larger than the image.\n",
                kTrace.m_kLines[0]);
        }
        else
        {
            EXPECT_TRUE(kTrace.m_kLines.empty());
        }
    }
}

TEST_F(GfxWrapDrawingTest, GlyphDataIsCopiedIntoTheGlyph)
{
    unsigned char aucCoverage[6] = {1, 2, 3, 4, 5, 6};
    CGUIImageData kGlyph;
    m_pkWrap->LoadGlyphData(&kGlyph, 3, 2, aucCoverage);
    ASSERT_NE(nullptr, kGlyph.GetData());
    // A different address shows that the glyph holds its own copy and does not depend on the
    // caller's array.
    EXPECT_NE(aucCoverage, kGlyph.GetData());
    EXPECT_EQ(std::vector<unsigned char>(aucCoverage, aucCoverage + 6),
              std::vector<unsigned char>(kGlyph.GetData(), kGlyph.GetData() + 6));

    // A size beyond 32 bits is refused before anything is read.
    CGUIImageData kHuge;
    // 0x10000 x 0x10000 is 2^32, which would wrap to 0 in 32 bits and pass for an empty glyph.
    m_pkWrap->LoadGlyphData(&kHuge, 0x10000, 0x10000, aucCoverage);
    EXPECT_EQ(nullptr, kHuge.GetData());
}

TEST_F(GfxWrapDrawingTest, FontMetricsAndSearchesComeFromTheFontWrapper)
{
    CGfxWrap& rkGfx = *m_pkWrap;
    const Zt_String kText("abcdefghij");
    unsigned int uiCount = 0;
    // Five characters of width 8 need exactly 40, so a text that just fills the space counts as
    // fitting.
    rkGfx.FittingNumChars(&kText, 40, uiCount, false);
    EXPECT_EQ(5u, uiCount);
    // This 5 is a start index, 10 - 5, and equals the count above only because the text is twice
    // as long as the part that fits.
    rkGfx.FittingNumChars(&kText, 40, uiCount, true);
    EXPECT_EQ(5u, uiCount);

    // Set on the font wrapper and read through the graphics wrapper, so the values must have been
    // passed on.
    m_pkFnt->m_iAscender = 9;
    m_pkFnt->m_iDescender = -3;
    m_pkFnt->m_iInternalLeading = 2;
    EXPECT_EQ(9, rkGfx.GetAscender());
    EXPECT_EQ(-3, rkGfx.GetDescender());
    EXPECT_EQ(2, rkGfx.GetInternalLeading());
    CFntWrap::GlyphMetrics_t kMetrics;
    rkGfx.GetGlyphMetrics('x', kMetrics);
    EXPECT_FLOAT_EQ(8.0f, kMetrics.m_fWidth);
    EXPECT_FLOAT_EQ(12.0f, kMetrics.m_fHeight);
}

TEST_F(GfxWrapDrawingTest, ChangingAFontReregistersItAndKeepsItPermanent)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    // The last argument makes the font permanent. ChangeFont has no such parameter, so it has to
    // carry the setting over to the new registration.
    rkResources.RegisterFontResource(Zt_String("a.ttf"), FontResource_t(-1), 12, CFntWrap::FONT_NORMAL, true);
    // Drops what the registration recorded, so that front and back below belong to ChangeFont.
    m_pkWrap->m_kCalls.clear();

    m_pkWrap->ChangeFont(FontResource_t(-1), "b.ttf", 20, CFntWrap::FONT_BOLD);
    EXPECT_EQ(Zt_String("b.ttf"), rkResources.GetFontPath(FontResource_t(-1)));
    EXPECT_EQ(20u, rkResources.GetFontSize(FontResource_t(-1)));
    EXPECT_EQ(CFntWrap::FONT_BOLD, rkResources.GetFontStyle(FontResource_t(-1)));
    EXPECT_TRUE(rkResources.IsFontPermanent(FontResource_t(-1)));
    // Unloaded first (once more by the registration, which replaces a path), loaded last.
    ASSERT_FALSE(m_pkWrap->m_kCalls.empty());
    EXPECT_EQ("UnloadFont(-1)", m_pkWrap->m_kCalls.front());
    EXPECT_EQ("LoadFont(-1)", m_pkWrap->m_kCalls.back());
    // The registry outlives the test, so the manager is removed together with the font registered
    // here.
    rkRegistry.DeleteResourceManager();
}

TEST_F(GfxWrapDrawingTest, TheFontWrapperUsesTheGraphicsWrappersWorkingMemory)
{
    // Both wrappers draw from one block: after 100 bytes for the font wrapper, the next request of
    // the graphics wrapper starts right behind them.
    unsigned char* pucFirst = m_pkFnt->GetWorkingMemory(100);
    ASSERT_NE(nullptr, pucFirst);
    EXPECT_EQ(pucFirst + 100, m_pkWrap->GetWorkingMemory(10));
    // Releasing through the font wrapper frees the whole block, including the 10 bytes taken by
    // the graphics wrapper, so the next request starts at the beginning again. Pointers obtained
    // earlier must not be used after this.
    m_pkFnt->ReleaseWorkingMemory();
    EXPECT_EQ(pucFirst, m_pkWrap->GetWorkingMemory(10));
    m_pkWrap->ReleaseWorkingMemory();
}
} // namespace
