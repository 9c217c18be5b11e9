#include "PixelScreenSDL2.h"

#include <cstdlib>
#include <vector>

#include "wrappers/PngFixture.h"
#include "controls/values/CGUIKnob.h"
#include "core/CGUIValue.h"
#include "resources/CGUIResourceFileHandler.h"

// A knob with a needle picture, drawn through the graphics library on the SDL2 back end: the needle turns
// with the value.
namespace
{
const ImageResource_t ceNeedle = ImageResource_t(-62);
const unsigned int cuiDial = 0xFF204060u;

// 21 x 21: a white bar from the top edge to the centre on a blue dial.
unsigned int NeedlePixel(unsigned int uiX, unsigned int uiY)
{
    return uiX >= 9 && uiX <= 11 && uiY <= 10 ? 0xFFFFFFFFu : cuiDial;
}

class KnobImageSDL2Test : public PixelScreenSDL2Test
{
protected:
    void SetUp() override
    {
        PixelScreenSDL2Test::SetUp();
        const std::vector<unsigned char> kFile = pngfixture::EncodeOpaque(21, 21, NeedlePixel);
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("needle.png"),
                                              static_cast<unsigned int>(kFile.size()),
                                              const_cast<unsigned char*>(kFile.data())));
        Gfx().LoadImg(Zt_String("needle.png"), ceNeedle);
        rkFiles.RemoveMemoryResource(Zt_String("needle.png"));
        ASSERT_EQ(21u, Gfx().GetImgWidth(ceNeedle));
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(ceNeedle);
    }

    // The knob drawn alone on black; where its bright needle lies against the knob's centre (32, 32): the
    // sums of the offsets of the needle's pixels.
    void NeedleDirection(CGUIKnob& rkKnob, int& riX, int& riY, int& riCount)
    {
        ClearScreen();
        Gfx().SetCliprect(rkKnob.GetCurrentAbsRect());
        rkKnob.DoDraw();
        riX = riY = riCount = 0;
        for (unsigned int y = 0; y < cuiHeight; ++y)
        {
            for (unsigned int x = 0; x < cuiWidth; ++x)
            {
                const uint32_t uiP = Pixel(x, y);
                if (((uiP >> 8) & 0xFF) > 0xC0 && (uiP & 0xFF) > 0xC0)
                {
                    riX += static_cast<int>(x) - 32;
                    riY += static_cast<int>(y) - 32;
                    ++riCount;
                }
            }
        }
    }
};
} // namespace

TEST_F(KnobImageSDL2Test, TheNeedleTurnsWithTheValue)
{
    // A 42 x 42 knob centred at (32, 32), its picture scaled by 2, sweeping -135 to 135 degrees over the
    // values 0 to 270: 135 points up, 225 a quarter turn clockwise.
    CGUIKnob kKnob(nullptr, 11.0f, 11.0f, 42.0f, 42.0f, -135.0f, 135.0f, 135, 0, 270, 1, CGUIRange::Base_t(0),
                   ObjectHandle_t(1));
    kKnob.SetImages(ImageResource_t(0), ceNeedle);

    int iX = 0, iY = 0, iCount = 0;
    NeedleDirection(kKnob, iX, iY, iCount);
    ASSERT_GT(iCount, 40) << "no needle drawn";
    EXPECT_LT(iY, -10 * iCount / 2) << "the needle points up at the middle value";
    EXPECT_LT(std::abs(iX), iCount * 2);
    EXPECT_EQ(cuiDial, Pixel(32, 52) | 0xFF000000u) << "the dial is drawn";

    kKnob.SetValue(CGUIValue(225));
    NeedleDirection(kKnob, iX, iY, iCount);
    ASSERT_GT(iCount, 40);
    EXPECT_GT(iX, 10 * iCount / 2) << "a quarter turn clockwise points the needle right";
    EXPECT_LT(std::abs(iY), iCount * 2);
}
