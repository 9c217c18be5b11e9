/*
 * Draws translucent shapes through the graphics wrapper and reads the pixels back, to show that an
 * alpha takes effect exactly once. The first two tests compare sampled pixels with a blend
 * computed here on the CPU. The last compares whole pictures, one drawn with a drawing alpha and a
 * colour alpha set apart, the other with their product in the colour alone. Colour, line width and
 * drawing alpha are wrapper state that outlasts a draw, so each round clears, sets its state,
 * draws and then reads, and the line width and drawing alpha are put back after use.
 */
#include "wrappers/sdl2/PixelScreenSDL2.h"

#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
using TranslucentFillsSDL2Test = PixelScreenSDL2Test;

// The ground's channels moved towards the colour's by the colour's alpha.
uint32_t Over(uint32_t uiGround, uint32_t uiColor)
{
    // Only the colour's alpha weighs in. The ground's is ignored and the result is opaque.
    const unsigned int uiAlpha = uiColor >> 24;
    uint32_t uiMixed = 0xFF000000u;
    for (unsigned int uiShift = 0; uiShift < 24; uiShift += 8)
    {
        const int iGround = static_cast<int>((uiGround >> uiShift) & 0xFFu);
        const int iColor = static_cast<int>((uiColor >> uiShift) & 0xFFu);
        // Signed arithmetic, because the colour may be darker than the ground. The division
        // truncates towards zero: blue 0x99 under 0x66222222 gives 153 + (34 - 153) * 102 / 255 =
        // 153 - 47 = 106.
        const int iMixed = iGround + (iColor - iGround) * static_cast<int>(uiAlpha) / 255;
        uiMixed |= static_cast<uint32_t>(iMixed) << uiShift;
    }
    return uiMixed;
}

// The message box's shade over the demo window's blue: 40 % of the way to the shade.
TEST_F(TranslucentFillsSDL2Test, AShadeDarkensTheGroundByItsOwnAlphaOnly)
{
    ClearScreen();
    Gfx().SetForegroundColor(0xFF336699u);
    Gfx().FilledRect(Screen());
    Gfx().SetForegroundColor(0x66222222u);
    Gfx().FilledRect(CGUIRect(20, 10, 120, 90));
    EXPECT_TRUE(PixelNear(70, 50, Over(0xFF336699u, 0x66222222u), 2));
    // The first and last pixels of the rectangle: its right and bottom edges are exclusive, so it
    // spans columns 20 to 119 and rows 10 to 89.
    EXPECT_TRUE(PixelNear(20, 10, Over(0xFF336699u, 0x66222222u), 2));
    EXPECT_TRUE(PixelNear(119, 89, Over(0xFF336699u, 0x66222222u), 2));
    // The first column past the right edge keeps the ground exactly, hence no tolerance.
    EXPECT_EQ(0xFF336699u, Pixel(120, 50));
}

// Every filled shape, white at several alphas over black, sampled well inside: the alpha
// counts once, whichever rasteriser fills the shape.
TEST_F(TranslucentFillsSDL2Test, EveryFilledShapeCountsItsAlphaOnce)
{
    struct Shape_t
    {
        const char* m_pcName;
        std::function<void(CGfxWrap&)> m_kDraw;
        // The sample point, kept away from the edges so that partly covered edge pixels don't
        // enter the comparison.
        unsigned int m_uiX;
        unsigned int m_uiY;
    };
    // The ring, 10 wide with an outer radius of 20 about (30, 30), is sampled 15 above its centre,
    // midway between its inner and outer edges.
    const Shape_t akShapes[] = {
        {"rectangle", [](CGfxWrap& rkGfx) { rkGfx.FilledRect(CGUIRect(10, 10, 50, 50)); }, 30, 30},
        {"polygon",
         [](CGfxWrap& rkGfx)
         {
             CGUIPoint akPoints[] = {CGUIPoint(10, 10), CGUIPoint(50, 10), CGUIPoint(50, 50),
                                     CGUIPoint(10, 50)};
             rkGfx.Polygon(akPoints, 4, true);
         },
         30, 30},
        {"ellipse", [](CGfxWrap& rkGfx) { rkGfx.Ellipse(CGUIRect(10, 10, 70, 50), true); }, 40, 30},
        {"circle", [](CGfxWrap& rkGfx) { rkGfx.Ellipse(CGUIRect(10, 10, 50, 50), true); }, 30, 30},
        {"arc", [](CGfxWrap& rkGfx) { rkGfx.Arc(CGUIRect(10, 10, 50, 50), 0, 270, 0, true); }, 25, 25},
        {"ring", [](CGfxWrap& rkGfx) { rkGfx.Ring(CGUIRect(10, 10, 50, 50), 10, 0, 360, 0, true); }, 30, 15},
        {"line",
         [](CGfxWrap& rkGfx)
         {
             // Five pixels of width put row 30 well inside the line. The width goes back to 1
             // because it would carry over to later draws.
             rkGfx.SetLineWidth(5.0f);
             rkGfx.Line(CGUIRect(10, 30, 50, 30));
             rkGfx.SetLineWidth(1.0f);
         },
         30, 30},
    };
    for (const Shape_t& rkShape : akShapes)
    {
        // Over black, white at 0x40 should read 64, while an alpha counted twice would leave about
        // 16, far outside the tolerance of 2. At 0xFF both counts agree, so that row only checks
        // the opaque fill.
        for (const uint32_t uiAlpha : {0x40u, 0x66u, 0x80u, 0xC0u, 0xFFu})
        {
            SCOPED_TRACE(std::string(rkShape.m_pcName) + " at alpha " + std::to_string(uiAlpha));
            ClearScreen();
            const uint32_t uiColor = uiAlpha << 24 | 0xFFFFFFu;
            Gfx().SetForegroundColor(uiColor);
            rkShape.m_kDraw(Gfx());
            EXPECT_TRUE(PixelNear(rkShape.m_uiX, rkShape.m_uiY, Over(cuiBackground, uiColor), 2));
        }
    }
}

// Every primitive, filled and outlined, drawn white over black under a drawing alpha (an
// object's alpha on the way down the tree): it counts once, so the picture is the one a
// colour alpha of the product draws, pixel for pixel.
TEST_F(TranslucentFillsSDL2Test, TheDrawingAlphaCountsOnceInEveryPrimitive)
{
    struct Shape_t
    {
        const char* m_pcName;
        std::function<void(CGfxWrap&)> m_kDraw;
    };
    // Shared by the filled and outlined polygon rows, which capture it by reference, so it has to
    // outlive the table.
    const auto Square = [](CGfxWrap& rkGfx, bool bFilled)
    {
        CGUIPoint akPoints[] = {CGUIPoint(10, 10), CGUIPoint(50, 10), CGUIPoint(50, 50), CGUIPoint(10, 50)};
        rkGfx.Polygon(akPoints, 4, bFilled);
    };
    const Shape_t akShapes[] = {
        {"filled rectangle", [](CGfxWrap& rkGfx) { rkGfx.FilledRect(CGUIRect(10, 10, 50, 50)); }},
        {"filled polygon", [&](CGfxWrap& rkGfx) { Square(rkGfx, true); }},
        {"filled ellipse", [](CGfxWrap& rkGfx) { rkGfx.Ellipse(CGUIRect(10, 10, 70, 50), true); }},
        {"filled circle", [](CGfxWrap& rkGfx) { rkGfx.Ellipse(CGUIRect(10, 10, 50, 50), true); }},
        {"filled arc", [](CGfxWrap& rkGfx) { rkGfx.Arc(CGUIRect(10, 10, 50, 50), 0, 270, 0, true); }},
        {"filled ring", [](CGfxWrap& rkGfx) { rkGfx.Ring(CGUIRect(10, 10, 50, 50), 10, 0, 360, 0, true); }},
        // The outline leaves its colour in the render state for the fill to find.
        {"filled ring after an outlined arc",
         [](CGfxWrap& rkGfx)
         {
             // The outline's sweep, 0 to 90, stays clear of the fill's, 180 to 360, so the two
             // don't blend over each other.
             rkGfx.Arc(CGUIRect(10, 10, 50, 50), 0, 90, 0, false);
             rkGfx.Ring(CGUIRect(10, 10, 50, 50), 10, 180, 360, 0, true);
         }},
        {"rectangle", [](CGfxWrap& rkGfx) { rkGfx.Rect(CGUIRect(10, 10, 50, 50)); }},
        {"polygon", [&](CGfxWrap& rkGfx) { Square(rkGfx, false); }},
        {"ellipse", [](CGfxWrap& rkGfx) { rkGfx.Ellipse(CGUIRect(10, 10, 70, 50), false); }},
        {"arc", [](CGfxWrap& rkGfx) { rkGfx.Arc(CGUIRect(10, 10, 50, 50), 0, 270, 0, false); }},
        {"ring", [](CGfxWrap& rkGfx) { rkGfx.Ring(CGUIRect(10, 10, 50, 50), 10, 0, 360, 0, false); }},
        {"line",
         [](CGfxWrap& rkGfx)
         {
             rkGfx.SetLineWidth(5.0f);
             rkGfx.Line(CGUIRect(10, 30, 50, 30));
             rkGfx.SetLineWidth(1.0f);
         }},
    };
    // Wide enough for the largest shape, which reaches x = 70, with room for the outlines. Pixels
    // beyond it aren't compared.
    const unsigned int cuiBox = 80;
    // The box drawn at the alphas, read back; the drawing alpha is reset for the next clear.
    const auto Draw = [&](const Shape_t& rkShape, unsigned int uiDrawingAlpha, unsigned int uiColorAlpha)
    {
        ClearScreen();
        Gfx().SetDrawingAlpha(static_cast<unsigned char>(uiDrawingAlpha));
        Gfx().SetForegroundColor(uiColorAlpha << 24 | 0xFFFFFFu);
        rkShape.m_kDraw(Gfx());
        Gfx().SetDrawingAlpha(255);
        // Stored row by row, so index i is the pixel (i % 80, i / 80): 2430 is (30, 30).
        std::vector<uint32_t> kPixels;
        for (unsigned int y = 0; y < cuiBox; ++y)
        {
            for (unsigned int x = 0; x < cuiBox; ++x)
            {
                kPixels.push_back(Pixel(x, y));
            }
        }
        return kPixels;
    };
    for (const Shape_t& rkShape : akShapes)
    {
        for (const unsigned int uiDrawingAlpha : {0xC0u, 0x80u, 0x40u})
        {
            for (const unsigned int uiColorAlpha : {0xFFu, 0x80u})
            {
                SCOPED_TRACE(std::string(rkShape.m_pcName) + ", drawing alpha " +
                             std::to_string(uiDrawingAlpha) + ", colour alpha " +
                             std::to_string(uiColorAlpha));
                // The reference keeps the drawing alpha neutral at 255 and carries the product in
                // the colour: 0x80 under 0x80 is 128 * 128 / 255 = 64.
                const std::vector<uint32_t> kOnce = Draw(rkShape, 255, uiColorAlpha * uiDrawingAlpha / 255);
                const std::vector<uint32_t> kDrawn = Draw(rkShape, uiDrawingAlpha, uiColorAlpha);
                // Only the largest difference is kept, so a failing shape reports one pixel
                // instead of thousands. On a tie the first one found stays.
                int iWorst = 0;
                unsigned int uiWorstAt = 0;
                unsigned int uiLit = 0;
                for (unsigned int i = 0; i < kOnce.size(); ++i)
                {
                    // White over black gives greys, so the lowest byte stands for all three colour
                    // channels. The casts keep the difference from wrapping when the drawn pixel
                    // is the darker one.
                    const int iDelta =
                        std::abs(static_cast<int>(kDrawn[i] & 0xFFu) - static_cast<int>(kOnce[i] & 0xFFu));
                    uiLit += (kOnce[i] & 0xFFu) != 0 ? 1u : 0u;
                    if (iDelta > iWorst)
                    {
                        iWorst = iDelta;
                        uiWorstAt = i;
                    }
                }
                // Two blank pictures would match perfectly, so the reference must have lit a fair
                // number of pixels for the comparison to mean anything.
                EXPECT_GT(uiLit, 40u);
                EXPECT_LE(iWorst, 2) << "at " << uiWorstAt % cuiBox << "," << uiWorstAt / cuiBox << ": 0x"
                                     << std::hex << kDrawn[uiWorstAt] << " where the product alpha draws 0x"
                                     << kOnce[uiWorstAt];
            }
        }
    }
}
} // namespace
