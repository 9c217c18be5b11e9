#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapTypes.h"
#include "graphics/core/Vorb_SourceReaders.h"
#include "wrappers/vorb/VorbTestSupport.h"

using vorbtest::HeapGfxEnv;

namespace
{
struct BitmapRelease
{
    void operator()(Vorb_Bitmap* pkBitmap) const { pkBitmap->Release(); }
};

// An outlined two-point polygon of line width 5 is a line drawn there and back, each half with a round cap
// at its start, so both ends get caps.
class WideLinesThroughVorbTest : public vorbtest::VorbFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    void SetUp() override { MakeWrap(new HeapGfxEnv(80, 60)); }
    void TearDown() override
    {
        m_pkTarget.reset();
        vorbtest::VorbFixture::TearDown();
    }

    // A black bitmap of the format as the drawing target.
    void Target(unsigned int uiType)
    {
        m_uiType = uiType;
        m_kMemory.assign(static_cast<std::size_t>(Vorb::GetPitch(uiType, 80)) * 60, 0);
        m_pkTarget.reset(Vorb_GetBitmapCreator(uiType)(nullptr, 80, 60, true, m_kMemory.data()));
        m_pkWrap->SetRenderBitmap(m_pkTarget.get());
    }

    // The pixel at (x, y) as 8-bit red, green and blue.
    void Rgb(int iX, int iY, unsigned int auiOut[3]) const
    {
        const unsigned int uiBytes = Vorb_WholeBytesPerPixel(m_uiType);
        uint32_t uiPixel = 0;
        std::memcpy(&uiPixel,
                    m_kMemory.data() + static_cast<std::size_t>(iY) * m_pkTarget->GetPitch() +
                        static_cast<std::size_t>(iX) * uiBytes,
                    uiBytes);
        if (m_uiType == VORB_TYPE_RGB565)
        {
            auiOut[0] = (uiPixel >> 11) << 3;
            auiOut[1] = ((uiPixel >> 5) & 63) << 2;
            auiOut[2] = (uiPixel & 31) << 3;
            return;
        }
        auiOut[0] = (uiPixel >> 16) & 0xFF;
        auiOut[1] = (uiPixel >> 8) & 0xFF;
        auiOut[2] = uiPixel & 0xFF;
    }

    bool Touched(int iX, int iY) const
    {
        unsigned int auiRgb[3];
        Rgb(iX, iY, auiRgb);
        return auiRgb[0] + auiRgb[1] + auiRgb[2] != 0;
    }

    unsigned int m_uiType = 0;
    std::vector<unsigned char> m_kMemory;
    std::unique_ptr<Vorb_Bitmap, BitmapRelease> m_pkTarget;
};
} // namespace

TEST_P(WideLinesThroughVorbTest, BodyJoinsItsRoundCaps)
{
    Target(GetParam());
    OpenScreen();
    m_pkWrap->SetLineWidth(5.0f);
    m_pkWrap->SetForegroundColor(255, 255, 255, 255);
    float afPoints[] = {20.0f, 20.0f, 60.0f, 35.0f};
    m_pkWrap->Polygon(afPoints, 4, false);

    // Along the centre line from cap to cap, a pixel and more beyond either end: every pixel fully covered,
    // no gap between the body and the caps.
    const float fDx = 40.0f, fDy = 15.0f;
    const float fLength = std::sqrt(fDx * fDx + fDy * fDy);
    for (float t = -1.25f; t <= fLength + 1.25f; t += 0.25f)
    {
        const int iX = static_cast<int>(std::floor(20.0f + fDx / fLength * t + 0.5f));
        const int iY = static_cast<int>(std::floor(20.0f + fDy / fLength * t + 0.5f));
        unsigned int auiRgb[3];
        Rgb(iX, iY, auiRgb);
        for (unsigned int c = 0; c < 3; ++c)
        {
            EXPECT_GE(auiRgb[c], 248u) << "at " << t << " (" << iX << "," << iY << ")";
        }
    }

    // Across the middle of the line the body covers about its width, not the caps' width twice.
    unsigned int uiAcross = 0;
    for (int y = 20; y < 50; ++y)
    {
        uiAcross += Touched(40, y) ? 1 : 0;
    }
    EXPECT_GE(uiAcross, 5u);
    EXPECT_LE(uiAcross, 7u);

    // The caps: without them the square ends leave the pixels 2 pixels beyond the end points alone.
    std::vector<unsigned char> kWithCaps = m_kMemory;
    Target(GetParam());
    const Vorb_Vector2 kA(20.0f, 20.0f), kB(60.0f, 35.0f);
    m_pkTarget->DrawLine(kA, kB, m_pkTarget->ColorFromARGB(255, 255, 255, 255), 0x10000, 5.0f, 0.0f);
    EXPECT_FALSE(Touched(18, 19));
    EXPECT_FALSE(Touched(62, 36));
    EXPECT_TRUE(Touched(40, 27)) << "the body alone";
    m_kMemory = kWithCaps;
    EXPECT_TRUE(Touched(18, 19));
    EXPECT_TRUE(Touched(62, 36));
}

INSTANTIATE_TEST_SUITE_P(Formats, WideLinesThroughVorbTest,
                         ::testing::Values(static_cast<unsigned>(VORB_TYPE_ARGB32),
                                           static_cast<unsigned>(VORB_TYPE_RGB565)));
