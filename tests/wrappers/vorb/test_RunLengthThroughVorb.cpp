/*
 * Loads one small run-length picture from memory through the wrapper and compares each blitted
 * pixel with the palette entry its index names. The pass runs for 8 and for 16 bits under the same
 * resource name and image number, so each round first removes what the last one left.
 */
#include "VorbTestSupport.h"

#include "graphics/rle/RLEImageWriter.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/Zt_String.h"

namespace
{
class RunLengthThroughVorbTest : public vorbtest::VorbFixture
{
protected:
    // The file handler is reached through a singleton, so the entry would outlast the test, even
    // one stopped early by a failed ASSERT.
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().RemoveMemoryResource(
            Zt_String("img.rle"));
        vorbtest::VorbFixture::TearDown();
    }
};
} // namespace

// An in-house run-length file, loaded by the pixel back end like any picture, shows its
// colours where it is blitted, 1:1 and stretched to twice its size.
TEST_F(RunLengthThroughVorbTest, ARunLengthPictureShowsItsColours)
{
    MakeWrap(new vorbtest::HeapGfxEnv(64, 32));
    const std::vector<uint32_t> kPalette = {0xFF102030u, 0xFFC04020u, 0xFF20A040u};
    // 6 x 3: runs and literals in every row.
    const std::vector<unsigned> kIndices = {0, 0, 0, 1, 2, 1, 2, 2, 1, 1, 0, 0, 1, 0, 2, 2, 2, 2};
    for (unsigned uiBits : {8u, 16u})
    {
        SCOPED_TRACE(uiBits);
        rletest::Bytes kFile =
            rletest::RleFile(uiBits, 6, 3, kPalette, rletest::EncodeRuns(kIndices, uiBits));
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        rkFiles.RemoveMemoryResource(Zt_String("img.rle"));
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("img.rle"), static_cast<unsigned int>(kFile.size()),
                                              kFile.data()));
        const ImageResource_t eImage = static_cast<ImageResource_t>(-61);
        // The second round reuses the number, so the 8-bit picture has to go before the 16-bit one
        // is loaded.
        m_pkWrap->UnloadImg(eImage);
        m_pkWrap->LoadImg(Zt_String("img.rle"), eImage);
        ASSERT_TRUE(m_pkWrap->ImageExists(eImage));
        ASSERT_EQ(6u, m_pkWrap->GetImgWidth(eImage));
        OpenScreen();
        m_pkWrap->SetForegroundColor(0, 0, 0, 255);
        m_pkWrap->FilledRect(CGUIRect(0, 0, 64, 32));
        m_pkWrap->SetBlitFlags(0);
        m_pkWrap->BlitImgExt(eImage, 0, 0, 6, 3, 2.0f, 4.0f, 6.0f, 3.0f, 255, 0.0f, 0.5f, 0.5f);
        m_pkWrap->BlitImgExt(eImage, 0, 0, 6, 3, 20.0f, 10.0f, 12.0f, 6.0f, 255, 0.0f, 0.5f, 0.5f);
        for (unsigned y = 0; y < 3; ++y)
        {
            for (unsigned x = 0; x < 6; ++x)
            {
                const uint32_t uiWant = kPalette[kIndices[y * 6 + x]];
                EXPECT_EQ(uiWant, m_pkEnv->Pixel(2 + x, 4 + y)) << x << ", " << y;
                // d walks the 2 x 2 block of one stretched pixel: d % 2 is the column, d / 2 the
                // row. Source pixel (5, 2) with d = 3 lands on (31, 15), the last one of the
                // larger picture.
                for (unsigned d = 0; d < 4; ++d)
                {
                    EXPECT_EQ(uiWant, m_pkEnv->Pixel(20 + 2 * x + d % 2, 10 + 2 * y + d / 2))
                        << x << ", " << y;
                }
            }
        }
        // The first pixel right of each picture, 2 + 6 = 8 and 20 + 12 = 32, must still hold the
        // black fill.
        EXPECT_EQ(0xFF000000u, m_pkEnv->Pixel(8, 4));
        EXPECT_EQ(0xFF000000u, m_pkEnv->Pixel(32, 10));
    }
}
