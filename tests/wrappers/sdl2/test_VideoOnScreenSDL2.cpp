#include "PixelScreenSDL2.h"

#include "controls/display/CGUIVideo.h"
#include "controls/display/VideoTestSupport.h"
#include "resources/CGUIResourceFileHandler.h"

namespace
{
class VideoOnScreenSDL2Test : public PixelScreenSDL2Test
{
protected:
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().RemoveMemoryResource(
            Zt_String("clip.avi"));
        PixelScreenSDL2Test::TearDown();
    }
};
} // namespace

// The movie at its own size shows each frame's pixels as libjpeg decodes them (to the
// blit's rounding), with
// the time bar over its bottom rows.
TEST_F(VideoOnScreenSDL2Test, ShowsTheFramesColoursAndTheTimeBar)
{
    const std::vector<aviwriter::Bytes_t> kFrames = aviwriter::PatternFrames(64, 48, 3);
    aviwriter::Bytes_t kFile = aviwriter::WriteAvi(64, 48, kFrames);
    ASSERT_TRUE(CGUIComponentManager::GetInstance().GetResourceFileHandler().AddMemoryResource(
        Zt_String("clip.avi"), static_cast<unsigned int>(kFile.size()), kFile.data()));
    CGUIVideo* pkVideo = new CGUIVideo(m_pkRoot, 20.0f, 10.0f, 64.0f, 48.0f, ObjectHandle_t(5));
    pkVideo->SetMovie(Zt_String("clip.avi"));
    ASSERT_NE(ImageResource_t(0), pkVideo->GetImageID());
    pkVideo->SetShowTimeBar(true);
    for (unsigned int uiFrame : {0u, 2u})
    {
        SCOPED_TRACE(uiFrame);
        pkVideo->GotoFrame(uiFrame);
        DrawRoot();
        const aviwriter::Bytes_t kRGB = videotest::ReferenceRGB(kFrames[uiFrame]);
        for (unsigned int uiY = 0; uiY < 38; ++uiY)
        {
            for (unsigned int uiX = 0; uiX < 64; ++uiX)
            {
                const unsigned char* puc = &kRGB[(uiY * 64 + uiX) * 3];
                const uint32_t uiWant = 0xFF000000u | (puc[0] << 16) | (puc[1] << 8) | puc[2];
                // Opaque pixels still blend with 7-bit weights: a step or two short.
                ASSERT_TRUE(PixelNear(20 + uiX, 10 + uiY, uiWant, 3));
            }
        }
        // Frame 2 of 3 fills the bar with red; frame 0 leaves it grey.
        EXPECT_TRUE(PixelNear(50, 53, uiFrame == 0 ? 0xFF888888u : 0xFFFF0000u, 2));
        EXPECT_EQ(cuiBackground, Pixel(19, 30));
        EXPECT_EQ(cuiBackground, Pixel(84, 30));
    }
}
