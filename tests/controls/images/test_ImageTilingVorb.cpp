// Tiling through the graphics wrapper on our graphics library: rows of tiles drawn at once must leave the
// same pixels as one blit per tile, and tiles that cannot be drawn at whole places still come one by one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/TileGrid.h"
#include "controls/images/ImageTiling.h"
#include "decoders/Ruzo.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/PngFixture.h"
#include "wrappers/vorb/VorbTestSupport.h"

using vorbtest::HeapGfxEnv;
using vorbtest::RecordingScreen;

namespace
{
const ImageResource_t ceOpaque = static_cast<ImageResource_t>(-1);
const ImageResource_t ceMasked = static_cast<ImageResource_t>(-2);
const ImageResource_t ceSolid = static_cast<ImageResource_t>(-3);
const unsigned int cuiScreenW = 160;
const unsigned int cuiScreenH = 120;

// Draws into a heap frame whose pixels the tests read directly. SetUp loads three pictures of
// different kinds: opaque BGRA data, a PNG with an alpha mask and a PNG without alpha.
class ImageTilingVorbTest : public vorbtest::VorbFixture
{
protected:
    void SetUp() override
    {
        MakeWrap(new HeapGfxEnv(cuiScreenW, cuiScreenH));
        // Odd sizes, so that a column or row mixed up with another shows.
        for (unsigned int y = 0; y < 5; ++y)
        {
            for (unsigned int x = 0; x < 7; ++x)
            {
                // Neighbouring pixels differ, and the largest terms, 37 * 6 = 222, 51 * 4 = 204
                // and 9 * 24 + 3 = 219, stay within their bytes.
                m_kOpaque.push_back(0xFF000000u | (37u * x) << 16 | (51u * y) << 8 | (x * y * 9u + 3u));
            }
        }
        m_pkWrap->LoadImg(m_kOpaque.data(), 7, 5, CGUICommonEnums::IMAGETYPE_BGRA32, ceOpaque);
        // A picture with a mask: transparent, partly covered and opaque pixels.
        std::vector<unsigned char> kRGBA;
        const unsigned char aucAlpha[] = {0, 40, 128, 255, 255, 200, 0, 255, 1};
        for (unsigned int y = 0; y < 4; ++y)
        {
            for (unsigned int x = 0; x < 6; ++x)
            {
                kRGBA.push_back(static_cast<unsigned char>(40 * x + 7));
                kRGBA.push_back(static_cast<unsigned char>(60 * y + 11));
                kRGBA.push_back(static_cast<unsigned char>(250 - 30 * x));
                // The nine alphas shift by two per row: the row y = 2 starts at entry 4 and its
                // last pixel wraps to entry 0. Over the four rows each of the nine entries is
                // used.
                kRGBA.push_back(aucAlpha[(x + 2 * y) % 9]);
            }
        }
        LoadPng("masked.png", pngfixture::Encode(6, 4, kRGBA, true), ceMasked);
        ASSERT_NE(nullptr, m_pkWrap->GetImage(ceMasked));
        // The masked cases rely on a separate alpha plane being there, so a loader that dropped it
        // fails here and not as a puzzling pixel difference.
        ASSERT_NE(nullptr, m_pkWrap->GetImage(ceMasked)->m_pkAlpha);
        // Without alpha: the plain blit.
        std::vector<unsigned char> kRGB;
        for (unsigned int i = 0; i < 5 * 3; ++i)
        {
            kRGB.insert(kRGB.end(),
                        {static_cast<unsigned char>(17 * i), static_cast<unsigned char>(200 - 9 * i),
                         static_cast<unsigned char>(i * i)});
        }
        LoadPng("solid.png", pngfixture::Encode(5, 3, kRGB, false), ceSolid);
        ASSERT_NE(nullptr, m_pkWrap->GetImage(ceSolid));
        // Without this check the cases without alpha could go through the blending route
        // unnoticed.
        ASSERT_FALSE(m_pkWrap->GetImage(ceSolid)->m_pkColor->HasAlpha());
    }

    // Hands the encoded bytes to the file handler under a name, loads the image through that name
    // and withdraws the name again, since the callers pass temporaries that die after the call.
    // The ASSERT ends this helper alone; the checks on the images in SetUp catch what follows from
    // that.
    void LoadPng(const char* pcName, const std::vector<unsigned char>& rkFile, ImageResource_t eImage)
    {
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String(pcName), static_cast<unsigned int>(rkFile.size()),
                                              const_cast<unsigned char*>(rkFile.data())));
        m_pkWrap->LoadImg(Zt_String(pcName), eImage);
        rkFiles.RemoveMemoryResource(Zt_String(pcName));
    }

    void TearDown() override
    {
        // Set by the recording test alone and null otherwise; the fixture's reference is given up
        // before the base TearDown runs.
        if (m_pkRecorder != nullptr)
        {
            m_pkRecorder->Release();
        }
        vorbtest::VorbFixture::TearDown();
    }

    // A background of varying colour and alpha, so that every blend shows in the result.
    void PaintBackground()
    {
        // The pattern depends on x and y alone, so painting it again gives the same start for both
        // ways of drawing and a reference for an untouched frame.
        for (unsigned int y = 0; y < cuiScreenH; ++y)
        {
            for (unsigned int x = 0; x < cuiScreenW; ++x)
            {
                m_pkEnv->m_kPixels[y * cuiScreenW + x] =
                    ((x * 13u + y * 7u) & 0xFFu) << 24 | (x * 3u) << 16 | (y * 2u) << 8 | ((x ^ y) & 0xFFu);
            }
        }
    }

    RecordingScreen* m_pkRecorder = nullptr;
    std::vector<uint32_t> m_kOpaque;
};

// One picture tiled over m_kArea and seen through m_kClip, at one strength and one rendering
// offset.
struct TileCase_t
{
    const char* m_pcName;
    ImageResource_t m_eImage;
    CGUIRect m_kArea;
    CGUIRect m_kClip;
    unsigned char m_ucAlpha;
    float m_fOffsetX;
    float m_fOffsetY;
};

// Where the first pixel of two frames differs, or "" when none does.
std::string FirstDifference(const std::vector<uint32_t>& kOne, const std::vector<uint32_t>& kOther)
{
    // Both frames must have the same size, as the second is indexed by the first. At width 160 the
    // index 165 reads as "pixel 5, 1".
    for (size_t i = 0; i < kOne.size(); ++i)
    {
        if (kOne[i] != kOther[i])
        {
            return "pixel " + std::to_string(i % cuiScreenW) + ", " + std::to_string(i / cuiScreenW);
        }
    }
    return "";
}
} // namespace

TEST_F(ImageTilingVorbTest, RowsOfTilesLeaveThePixelsOfOneBlitPerTile)
{
    const CGUIRect kScreen(0.0f, 0.0f, float(cuiScreenW), float(cuiScreenH));
    // The cases cover overhang on each side, clips that cut through tiles, blending, an offset,
    // fractional places and a single column narrower than its tile, 4 of 6 pixels.
    const TileCase_t akCases[] = {
        {"opaque over the screen", ceOpaque, CGUIRect(3, 2, 153, 102), kScreen, 255, 0.0f, 0.0f},
        {"opaque past every edge, clipped", ceOpaque, CGUIRect(-4, -3, 166, 127), CGUIRect(20, 15, 117, 88),
         255, 0.0f, 0.0f},
        {"masked at half alpha", ceMasked, CGUIRect(5, 6, 66, 49), kScreen, 128, 0.0f, 0.0f},
        {"masked, moved by the rendering offset", ceMasked, CGUIRect(1, 1, 90, 70), kScreen, 255, 3.0f,
         -2.0f},
        {"opaque at a fractional place", ceOpaque, CGUIRect(0.5f, 3.25f, 80.5f, 43.25f), kScreen, 255, 0.0f,
         0.0f},
        {"masked, one column only", ceMasked, CGUIRect(10, 10, 14, 60), kScreen, 200, 0.0f, 0.0f},
        {"without alpha, clipped", ceSolid, CGUIRect(-2, 7, 158, 110), CGUIRect(9, 0, 150, 100), 255, 0.0f,
         0.0f},
        {"without alpha, below full strength", ceSolid, CGUIRect(30, 20, 100, 90), kScreen, 99, 1.0f, 1.0f},
    };
    for (const TileCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        const auto kDraw = [&](bool bAtOnce)
        {
            // Each run starts from a fresh background and sets clip and offset anew, so the two
            // frames can differ by the way of drawing alone.
            PaintBackground();
            m_pkWrap->SetInvalidatedRect(0.0f, 0.0f, float(cuiScreenW), float(cuiScreenH));
            m_pkWrap->SetCliprect(rkCase.m_kClip);
            m_pkWrap->SetRenderingOffset(rkCase.m_fOffsetX, rkCase.m_fOffsetY);
            if (bAtOnce)
            {
                TileImage(*m_pkWrap, rkCase.m_eImage, rkCase.m_kArea, rkCase.m_ucAlpha);
            }
            else
            {
                const unsigned int uiW = m_pkWrap->GetImgWidth(rkCase.m_eImage);
                const unsigned int uiH = m_pkWrap->GetImgHeight(rkCase.m_eImage);
                // Reads the clip back from the wrapper, so that ForEachTile works with the
                // rectangle in force there.
                CGUIRect kClip;
                m_pkWrap->GetCliprect(kClip);
                const CGUIRect& rkArea = rkCase.m_kArea;
                ForEachTile(rkArea.m_fX1, rkArea.m_fY1, rkArea.m_fX2 - rkArea.m_fX1,
                            rkArea.m_fY2 - rkArea.m_fY1, float(uiW), float(uiH), kClip,
                            [&](float fX, float fY) {
                                BlitUnscaled(*m_pkWrap, rkCase.m_eImage, fX, fY, uiW, uiH, rkCase.m_ucAlpha);
                            });
            }
            m_pkWrap->SetRenderingOffset(0.0f, 0.0f);
            // Returned by value: the copy keeps this frame when the next run paints over the same
            // pixels.
            return m_pkEnv->m_kPixels;
        };
        const std::vector<uint32_t> kTiled = kDraw(true);
        const std::vector<uint32_t> kOneByOne = kDraw(false);
        EXPECT_EQ("", FirstDifference(kTiled, kOneByOne));
        // Two untouched frames would be equal too, so the tiled one must also differ from the bare
        // background.
        PaintBackground();
        EXPECT_NE("", FirstDifference(kTiled, m_pkEnv->m_kPixels)) << "nothing drawn";
    }
}

TEST_F(ImageTilingVorbTest, WholePlacesTakeOneBlitPerRowOthersOnePerTile)
{
    // A recording bitmap takes the screen's place, so this test looks at the calls made and not at
    // the pixels.
    m_pkRecorder = new RecordingScreen(m_pkWrap->GetLibrary(), cuiScreenW, cuiScreenH);
    m_pkWrap->SetRenderBitmap(m_pkRecorder);
    OpenScreen();
    // 10 columns by 8 rows of 6 x 4 tiles, the last column overhanging.
    TileImage(*m_pkWrap, ceMasked, CGUIRect(4, 9, 62, 41), 255);
    ASSERT_EQ(8u, m_pkRecorder->m_kCalls.size());
    for (size_t i = 0; i < m_pkRecorder->m_kCalls.size(); ++i)
    {
        const RecordingScreen::Call_t& rkCall = m_pkRecorder->m_kCalls[i];
        EXPECT_EQ("BlitAlpha", rkCall.m_kName);
        // A row comes as one blit 10 * 6 = 60 wide and 4 high at x = 4, though the area is 58
        // wide; row i starts at 9 + 4 * i.
        EXPECT_EQ(60.0f, rkCall.m_kArgs[0]) << "row " << i;
        EXPECT_EQ(4.0f, rkCall.m_kArgs[1]) << "row " << i;
        EXPECT_EQ(4.0f, rkCall.m_kArgs[4]) << "row " << i;
        EXPECT_EQ(9.0f + 4.0f * float(i), rkCall.m_kArgs[5]) << "row " << i;
    }
    m_pkRecorder->m_kCalls.clear();
    // Without alpha: 4 columns by 3 rows of 5 x 3 tiles.
    TileImage(*m_pkWrap, ceSolid, CGUIRect(0, 0, 20, 9), 255);
    EXPECT_EQ((std::vector<std::string>{"Blit", "Blit", "Blit"}), m_pkRecorder->Names());
    m_pkRecorder->m_kCalls.clear();
    // 25 pixels over 6 need 5 columns and 8 over 4 need 2 rows; the left edge at 4.5 rules out one
    // blit per row.
    TileImage(*m_pkWrap, ceMasked, CGUIRect(4.5f, 9, 29.5f, 17), 255);
    EXPECT_EQ(10u, m_pkRecorder->m_kCalls.size()) << "5 columns by 2 rows, one by one";
}
