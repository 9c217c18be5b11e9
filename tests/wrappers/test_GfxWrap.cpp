/*
 * Covers the state that CGfxWrap keeps itself: its start values, the colour with its alpha, and
 * the table of images. RecordingGfxWrap stands in for a drawing backend and lists the calls that
 * get through, so a refused or repeated load is seen by its absence from m_kCalls.
 */
#include <gtest/gtest.h>

#include "core/CGUIComponentManager.h"
#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"

namespace
{
class GfxWrapTest : public ::testing::Test
{
protected:
    // A new wrapper enters itself in the component registry, as the first test checks, and is
    // removed through DeleteInstance and not through this pointer.
    void SetUp() override { m_pkWrap = new RecordingGfxWrap(); }
    void TearDown() override { CGfxWrap::DeleteInstance(); }

    RecordingGfxWrap* m_pkWrap = nullptr;
};
} // namespace

TEST_F(GfxWrapTest, StartsWithTheDocumentedState)
{
    EXPECT_EQ(m_pkWrap, &CGUIComponentManager::GetInstance().GetGfxWrap());
    EXPECT_EQ(78u, m_pkWrap->GetNOFImages());
    EXPECT_EQ(255, m_pkWrap->GetDrawingAlpha());
    EXPECT_FLOAT_EQ(1.0f, m_pkWrap->GetDrawingAlphaFactor());
    EXPECT_FLOAT_EQ(1.0f, m_pkWrap->GetLineWidth());
    EXPECT_EQ(Zt_String("UNDEF"), m_pkWrap->GetBackendName());
    EXPECT_TRUE(m_pkWrap->IsFilteredBlit());
    EXPECT_EQ(72u, m_pkWrap->GetScreenVerticalPPI());
    EXPECT_EQ(0u, m_pkWrap->GetTargetBitmapID());
}

TEST_F(GfxWrapTest, ForegroundAlphaCarriesTheDrawingAlpha)
{
    // At the full drawing alpha of 255 the colour's own alpha passes unchanged.
    m_pkWrap->SetForegroundColor(0x80102030u);
    EXPECT_EQ(0x80102030u, m_pkWrap->GetForegroundColor());

    m_pkWrap->SetDrawingAlpha(128);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, m_pkWrap->GetDrawingAlphaFactor());
    m_pkWrap->SetForegroundColor(0x10, 0x20, 0x30, 0xFF);
    // 255 x 128 / 255, truncated.
    EXPECT_EQ(0x80102030u, m_pkWrap->GetForegroundColor());
    // The packed form is scaled in the same way: 0x40, 0x50 and 0x60 arrive as 64, 80 and 96, and
    // alpha 255 as 128.
    m_pkWrap->SetForegroundColor(0xFF000000u | 0x405060u);
    EXPECT_EQ("Color(64, 80, 96, 128)", m_pkWrap->m_kCalls.back());
}

TEST_F(GfxWrapTest, ImagesLoadOnceUnderTheSemaphore)
{
    // The table only grows, so asking for the present 78 slots gives false.
    EXPECT_FALSE(m_pkWrap->SetNOFImages(78));
    EXPECT_TRUE(m_pkWrap->SetNOFImages(100));
    EXPECT_EQ(100u, m_pkWrap->GetNOFImages());

    m_pkWrap->LoadImg(Zt_String("a.png"), ImageResource_t(3));
    // Slot 3 is filled, so neither this path nor the pixel data below replaces its image, and the
    // backend is not called.
    m_pkWrap->LoadImg(Zt_String("b.png"), ImageResource_t(3));
    unsigned char aucPixels[4] = {};
    m_pkWrap->LoadImg(aucPixels, 1, 1, 0x4000003, ImageResource_t(3));
    m_pkWrap->LoadImg(aucPixels, 2, 3, 0x4000003, ImageResource_t(4));
    EXPECT_EQ(std::vector<std::string>({"LoadImg(3, a.png)", "LoadImgData(4, 2, 3)"}), m_pkWrap->m_kCalls);

    // The semaphore was given back every time.
    m_pkWrap->LoadImg(Zt_String("c.png"), ImageResource_t(5));
    EXPECT_EQ("LoadImg(5, c.png)", m_pkWrap->m_kCalls.back());
}

TEST_F(GfxWrapTest, LoadingRefusesIdsOutsideTheImageTable)
{
    TraceRecorder kTrace;
    unsigned char aucPixels[4] = {};
    // A new table has 78 slots for the IDs -77 to 0, so the slot is the ID plus 77. For 2147483570
    // that sum is just the largest int, and for 2147483571 it would overflow; both must be refused
    // like the plain cases 1 and -78.
    for (int iID : {-2147483647 - 1, -78, 1, 78, 2147483570, 2147483571, 2147483647})
    {
        SCOPED_TRACE(iID);
        kTrace.m_kLines.clear();
        m_pkWrap->LoadImg(Zt_String("a.png"), ImageResource_t(iID));
        m_pkWrap->LoadImg(aucPixels, 1, 1, 0x4000003, ImageResource_t(iID));
        const std::string kLine =
            "ERROR: CGfxWrap::LoadImg: Illegal image ID (" + std::to_string(iID) + ") supplied.\n";
        // Two equal lines, one from the overload that takes a path and one from the overload that
        // takes pixels.
        EXPECT_EQ(std::vector<std::string>({kLine, kLine}), kTrace.m_kLines);
    }
    EXPECT_TRUE(m_pkWrap->m_kCalls.empty());
    // The lowest and the highest legal ID of a new table load.
    m_pkWrap->LoadImg(Zt_String("a.png"), ImageResource_t(-77));
    m_pkWrap->LoadImg(aucPixels, 1, 1, 0x4000003, ImageResource_t(0));
    EXPECT_EQ(std::vector<std::string>({"LoadImg(-77, a.png)", "LoadImgData(0, 1, 1)"}), m_pkWrap->m_kCalls);
}
