/*
 * Drives the Vorb drawing back end through its public calls and checks what comes out in one of
 * two ways: by reading pixels back from a frame buffer held in ordinary memory, or by comparing
 * the library calls noted by a recording screen. The fixtures build an environment and let
 * MakeWrap() put a wrapper over it; a test then draws, loads images or refreshes, and looks at
 * pixels, render states, calls or logged lines. Environment, screens and wrapper share the same
 * pixel memory, so a drawn pixel can be read back at once. State such as colour, drawing alpha,
 * blit flags and render target stays set between calls, so the order of the setting calls inside a
 * test matters. Tests that need start-up itself to fail or to log skip the fixtures and register
 * and delete the environment themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "wrappers/PngFixture.h"
#include "support/TraceRecorder.h"
#include "decoders/Ruzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Primitive.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/vorb/VorbTestSupport.h"
#include "zt/CGUIException.h"

using vorbtest::HeapGfxEnv;
using vorbtest::RecordingScreen;

namespace
{
// Image IDs may be negative. ImageTableGrowsOnly shows the mapping: with 88 slots ID 10 is the
// last one and 11 has none, so the slot is the ID plus 77, and these two IDs fall on slots 76 and
// 75 of the initial 78.
const ImageResource_t ceImageA = static_cast<ImageResource_t>(-1);
const ImageResource_t ceImageB = static_cast<ImageResource_t>(-2);

// Gives a test a wrapper over a 160 x 120 main screen and, on request, a recorder that takes the
// drawing instead of that screen.
class GfxWrapVorbTest : public vorbtest::VorbFixture
{
protected:
    void SetUp() override { MakeWrap(new HeapGfxEnv(160, 120)); }

    // A recording screen becomes the target of drawing; it is released by the test.
    RecordingScreen* Record()
    {
        // The fixture remembers one recorder, so a test may call this once; a second call would
        // drop the pointer to the first, and TearDown() would release the later one alone. To draw
        // on real pixels again a test sets the render bitmap back to GetScreen().
        m_pkRecorder = new RecordingScreen(m_pkWrap->GetLibrary(), 160, 120);
        m_pkWrap->SetRenderBitmap(m_pkRecorder);
        return m_pkRecorder;
    }
    // Opens the whole screen and fills it with one opaque colour, which it returns.
    uint32_t OpenScreenOver(unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue)
    {
        OpenScreen();
        m_pkWrap->SetForegroundColor(ucRed, ucGreen, ucBlue, 255);
        m_pkWrap->FilledRect(CGUIRect(0, 0, 160, 120));
        // Packs the colour the way the frame buffer holds it, alpha on top: (0x20, 0x40, 0x60)
        // gives 0xFF204060. The foreground colour stays set to this value, so a caller must choose
        // its own colour before drawing something that should stand out.
        return 0xFF000000u | uint32_t(ucRed) << 16 | uint32_t(ucGreen) << 8 | ucBlue;
    }

    void TearDown() override
    {
        // Before the library goes.
        if (m_pkRecorder != nullptr)
        {
            // The recorder was made from the wrapper's library object, so it has to be released
            // while that object still exists; the base class's TearDown() comes after it for this
            // reason. The pointer is null in tests that never recorded.
            m_pkRecorder->Release();
        }
        vorbtest::VorbFixture::TearDown();
    }

    RecordingScreen* m_pkRecorder = nullptr;
};
} // namespace

// Checks the links everything else relies on: the wrapper and the environment know each other, the
// main screen is the first render target, and its bitmap lies directly over the environment's
// pixels.
TEST_F(GfxWrapVorbTest, MainScreenDrawsIntoTheEnvironmentsFrameBuffer)
{
    EXPECT_EQ(Zt_String("Vorb"), m_pkWrap->GetBackendName());
    EXPECT_EQ(0x4000003u, m_pkWrap->GetGfxDependentImageType());
    EXPECT_EQ(160u, m_pkWrap->GetPhysicalScreenWidth());
    EXPECT_EQ(120u, m_pkWrap->GetVirtualScreenHeight());
    EXPECT_EQ(m_pkWrap, m_pkEnv->GetGfxWrap());
    ASSERT_EQ(1u, m_pkWrap->GetScreenCount());
    Vorb_Screen* pkMain = m_pkWrap->GetScreen();
    ASSERT_NE(nullptr, pkMain);
    EXPECT_EQ(pkMain, m_pkWrap->GetRenderBitmap());
    EXPECT_EQ(static_cast<unsigned>(VORB_TYPE_ARGB32), pkMain->GetType());
    // The same address, not merely equal contents. Pixel() reads the environment's vector, so with
    // a copy in between none of the pixel checks would see the drawing.
    EXPECT_EQ(m_pkEnv->m_kPixels.data(), pkMain->GetActiveBitmap()->GetMemory());
    EXPECT_TRUE(pkMain->GetActiveBitmap()->IsLocked());

    OpenScreen();
    m_pkWrap->SetForegroundColor(0x10, 0x20, 0x30, 255);
    // The right and bottom edges are exclusive: this rectangle covers columns 10 to 13 and rows 20
    // to 22. The checks take its first and last pixel and then one neighbour on the right, below
    // and on the left.
    m_pkWrap->FilledRect(CGUIRect(10, 20, 14, 23));
    EXPECT_EQ(0xFF102030u, m_pkEnv->Pixel(10, 20));
    EXPECT_EQ(0xFF102030u, m_pkEnv->Pixel(13, 22));
    EXPECT_EQ(0u, m_pkEnv->Pixel(14, 22));
    EXPECT_EQ(0u, m_pkEnv->Pixel(13, 23));
    EXPECT_EQ(0u, m_pkEnv->Pixel(9, 20));
}

// A null environment is refused with a logged line, a second wrapper without one: the trace still
// holds one line at the end, and the registry still returns the first wrapper.
TEST_F(GfxWrapVorbTest, CreateInstanceRefusesANullEnvironmentAndASecondWrapper)
{
    TraceRecorder kTrace;
    EXPECT_FALSE(CGfxWrapVorb::CreateInstance(nullptr));
    EXPECT_EQ(std::vector<std::string>{"ERROR: no valid GfxEnv.\n"}, kTrace.m_kLines);
    EXPECT_FALSE(CGfxWrapVorb::CreateInstance(m_pkEnv));
    EXPECT_EQ(m_pkWrap, &CGUIComponentManager::GetInstance().GetGfxWrap());
    EXPECT_EQ(1u, kTrace.m_kLines.size());
}

// Follows screen entry 0 through a failed creation, one over the caller's memory, one over the
// library's memory, and a call with an index that has no entry.
TEST_F(GfxWrapVorbTest, OneEntryGetsAScreenOfItsOwn)
{
    TraceRecorder kTrace;
    // A null buffer array makes creation throw, while an array holding a null pointer, as further
    // down, lets the library allocate. The failure must come before the old screen is given up, so
    // the wrapper can still draw.
    EXPECT_THROW(m_pkWrap->CreateScreen(0, 5, VORB_TYPE_ARGB32, 16, 8, 1, nullptr), CGUIException);
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGfxWrapVorb::CreateScreen: Neither Vorb_DEFAULT_BITMAP_TYPE "
                                       "is defined nor CreateScreen() is implemented. Screen cannot be "
                                       "created.\n"},
              kTrace.m_kLines);
    ASSERT_EQ(m_pkWrap->GetScreen(), m_pkWrap->GetRenderBitmap());

    // An entry made again lets its old screen go and keeps drawing on the new one.
    m_pkWrap->SetLineWidth(2.5f);
    // The new screen draws straight into this vector, as the address check below shows, so the
    // vector has to live until the entry is made again.
    std::vector<uint32_t> kPixels(16 * 8);
    void* apBuffers[1] = {kPixels.data()};
    m_pkWrap->CreateScreen(0, 5, VORB_TYPE_ARGB32, 16, 8, 1, apBuffers);
    const CGfxWrapVorb::ScreenEntry_t* pkEntry = m_pkWrap->GetScreenEntry(0);
    ASSERT_NE(nullptr, pkEntry);
    EXPECT_EQ(5u, pkEntry->m_uiLayerID);
    EXPECT_EQ(1u, pkEntry->m_uiBufferCount);
    ASSERT_NE(nullptr, pkEntry->m_pkScreen);
    EXPECT_EQ(pkEntry->m_pkScreen, m_pkWrap->GetRenderBitmap());
    EXPECT_EQ(16u, pkEntry->m_pkScreen->GetWidth());
    EXPECT_EQ(kPixels.data(), pkEntry->m_pkScreen->GetBuffer(0)->GetMemory());
    // This reference belongs to the screen just made. The next CreateScreen() for entry 0 replaces
    // that screen, so the states are read before it and not after.
    Vorb_RenderState& rkState = pkEntry->m_pkScreen->GetRenderState();
    // A new screen starts with its own render states, so the wrapper has to hand its settings on:
    // the width 2.5 set earlier, the optimized blit, and white, since nothing in this test has set
    // a colour.
    EXPECT_EQ(2.5f, rkState.Get(Vorb_RenderState::RS_LINE_WIDTH).m_f);
    EXPECT_EQ(1, rkState.Get(Vorb_RenderState::RS_OPTIMIZED_BLIT).m_i);
    EXPECT_EQ(static_cast<int>(pkEntry->m_pkScreen->ColorFromRGB(255, 255, 255)),
              rkState.Get(Vorb_RenderState::RS_COLOR).m_i);

    // Without buffers of its own the library makes them; an index past the entries
    // changes nothing.
    void* apNone[1] = {nullptr};
    m_pkWrap->CreateScreen(0, 6, VORB_TYPE_ARGB32, 4, 4, 1, apNone);
    // The entry is rebuilt in place: the pointer fetched before the call now shows the new layer
    // ID and the new screen.
    ASSERT_NE(nullptr, pkEntry->m_pkScreen);
    EXPECT_EQ(6u, pkEntry->m_uiLayerID);
    EXPECT_NE(nullptr, pkEntry->m_pkScreen->GetBuffer(0)->GetMemory());
    // The wrapper has one entry, so index 1 is out of range. The call returns without an exception
    // and without a second logged line.
    m_pkWrap->CreateScreen(1, 7, VORB_TYPE_ARGB32, 4, 4, 1, apNone);
    EXPECT_EQ(nullptr, m_pkWrap->GetScreenEntry(1));
    EXPECT_EQ(1u, kTrace.m_kLines.size());
}

// Setting a colour or a switch on the wrapper has to reach the screen's render states at once,
// because the library takes its drawing parameters from there.
TEST_F(GfxWrapVorbTest, ForegroundColourAndSwitchesReachEveryScreen)
{
    m_pkWrap->SetForegroundColor(10, 20, 30, 128);
    // Alpha 128, red 10, green 20 and blue 30 are 0x80, 0x0A, 0x14 and 0x1E, hence 0x800A141E. The
    // alpha also goes into a render state of its own, and blending is switched on because it is
    // below 255; at 255 it is switched off again.
    EXPECT_EQ(0x800A141Eu, m_pkWrap->GetForegroundColor());
    Vorb_RenderState& rkState = m_pkWrap->GetScreen()->GetRenderState();
    EXPECT_EQ(static_cast<int>(0x800A141Eu), rkState.Get(Vorb_RenderState::RS_COLOR).m_i);
    EXPECT_EQ(128, rkState.Get(Vorb_RenderState::RS_ALPHA).m_i);
    EXPECT_TRUE(rkState.Get(Vorb_RenderState::RS_ALPHA_ENABLE).m_b);
    m_pkWrap->SetForegroundColor(10, 20, 30, 255);
    EXPECT_FALSE(rkState.Get(Vorb_RenderState::RS_ALPHA_ENABLE).m_b);

    m_pkWrap->SetLineWidth(3.5f);
    EXPECT_EQ(3.5f, rkState.Get(Vorb_RenderState::RS_LINE_WIDTH).m_f);
    EXPECT_EQ(3.5f, m_pkWrap->GetLineWidth());
    m_pkWrap->SetOptimizedBlit(false);
    EXPECT_EQ(0, rkState.Get(Vorb_RenderState::RS_OPTIMIZED_BLIT).m_i);
    // The two switches are independent: turning the optimized blit off changes a render state and
    // leaves the flag 0x40000 alone, which SetFilteredBlit() clears and sets.
    EXPECT_EQ(0x40000u, m_pkWrap->GetBlitFlags());
    m_pkWrap->SetFilteredBlit(false);
    EXPECT_EQ(0u, m_pkWrap->GetBlitFlags());
    m_pkWrap->SetFilteredBlit(true);
    EXPECT_EQ(0x40000u, m_pkWrap->GetBlitFlags());
}

TEST_F(GfxWrapVorbTest, BitmapFormatsOfImageTypes)
{
    // Pairs an image type with the bitmap format chosen for it. Format 0 stands for types without
    // a bitmap: 0x2000003, which other tests use to make screen creation fail, is among them, and
    // so is the unknown type 0. Several types share a format, as 0x4000000 and 0x4000003 both give
    // 4.
    const struct
    {
        unsigned int m_uiType;
        unsigned int m_uiFormat;
    } akCases[] = {{0x1000002, 5}, {0x1000000, 0}, {0x2000000, 6}, {0x2000003, 0}, {0x3000000, 1},
                   {0x4000000, 4}, {0x4000003, 4}, {0x4000004, 1}, {0x4000005, 0}, {0, 0}};
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.m_uiFormat, m_pkWrap->GetBitmapFormat(rkCase.m_uiType))
            << std::hex << rkCase.m_uiType;
    }
}

// BlitImgExt() has to pick one of six library calls from the target size, the angle and whether
// the image has alpha of its own. The table gives the input that tips the choice and the exact
// arguments expected.
TEST_F(GfxWrapVorbTest, BlitChoosesPlainScaledOrRotatedForm)
{
    std::vector<uint32_t> kOpaque(100 * 50, 0xFF336699u);
    std::vector<uint32_t> kTranslucent(100 * 50, 0x80336699u);
    m_pkWrap->LoadImg(kOpaque.data(), 100, 50, 0x4000004, ceImageA);
    m_pkWrap->LoadImg(kTranslucent.data(), 100, 50, 0x4000003, ceImageB);
    ASSERT_TRUE(m_pkWrap->ImageExists(ceImageA));
    ASSERT_TRUE(m_pkWrap->ImageExists(ceImageB));
    // 100 x 50 pixels at 4 bytes are 20000 bytes. The second image is counted at 5 bytes a pixel,
    // 25000, although its blits below pass no separate mask bitmap.
    EXPECT_EQ(100u * 50u * 4u, m_pkWrap->GetImageSize(ceImageA));
    // A colour bitmap with alpha of its own counts as one with a mask.
    EXPECT_EQ(100u * 50u * 5u, m_pkWrap->GetImageSize(ceImageB));

    struct Case_t
    {
        const char* m_pcName;
        ImageResource_t m_eImage;
        float m_fWidth;
        float m_fHeight;
        float m_fAngle;
        std::string m_kCall;
        std::vector<float> m_kArgs;
    };
    // Angles enter in degrees and reach the library in radians; 0.017453292 is pi / 180. Even a
    // ten-thousandth of a degree must choose the rotated form, so the test is for exactly zero and
    // not for a small angle.
    const float fTurn = 0.0001f * 0.017453292f;
    // The source is 100 x 50 and the target position (10, 20). Sizes are truncated for the choice,
    // so 100.6 x 50.2 is still a plain blit, but a stretched size is rounded up: 120.2 becomes
    // 121. The rotated forms take the pivot's position and scales instead of a corner and a size:
    // 200 x 50 with pivot 0.5, 0.5 gives x = 10 + 100 = 110, y = 20 + 25 = 45 and scales 2 and 1.
    const std::vector<Case_t> kCases = {
        {"own size", ceImageA, 100, 50, 0, "Blit", {100, 50, 0, 0, 10, 20, 0x40000, 200, 0}},
        {"sizes truncated", ceImageA, 100.6f, 50.2f, 0, "Blit", {100, 50, 0, 0, 10, 20, 0x40000, 200, 0}},
        {"wider", ceImageA, 120.2f, 50, 0, "StretchBlit", {100, 50, 0, 0, 121, 50, 10, 20, 0x40000, 200, 0}},
        {"turned a little",
         ceImageA,
         100,
         50,
         0.0001f,
         "RotBlit",
         {100, 50, 0, 0, 60, 45, fTurn, 0x40000, 1, 1, 0.5f, 0.5f, 200, 0}},
        {"own alpha", ceImageB, 100, 50, 0, "BlitAlpha", {100, 50, 0, 0, 10, 20, 0x40000, 200}},
        {"own alpha wider",
         ceImageB,
         200,
         25,
         0,
         "StretchBlitAlpha",
         {100, 50, 0, 0, 200, 25, 10, 20, 0x40000, 200}},
        {"own alpha turned",
         ceImageB,
         200,
         50,
         90,
         "RotBlitAlpha",
         {100, 50, 0, 0, 110, 45, 90 * 0.017453292f, 0x40000, 2, 1, 0.5f, 0.5f, 200}},
    };
    RecordingScreen* pkRecorder = Record();
    for (const Case_t& rkCase : kCases)
    {
        pkRecorder->m_kCalls.clear();
        m_pkWrap->BlitImgExt(rkCase.m_eImage, 0, 0, 100, 50, 10.0f, 20.0f, rkCase.m_fWidth, rkCase.m_fHeight,
                             200, rkCase.m_fAngle, 0.5f, 0.5f);
        // One image blit is one library call. This check and the one on the argument count are
        // fatal, so the indexing that follows stays within both vectors.
        ASSERT_EQ(1u, pkRecorder->m_kCalls.size()) << rkCase.m_pcName;
        const RecordingScreen::Call_t& rkCall = pkRecorder->m_kCalls[0];
        EXPECT_EQ(rkCase.m_kCall, rkCall.m_kName) << rkCase.m_pcName;
        ASSERT_EQ(rkCase.m_kArgs.size(), rkCall.m_kArgs.size()) << rkCase.m_pcName;
        for (std::size_t i = 0; i < rkCase.m_kArgs.size(); ++i)
        {
            EXPECT_FLOAT_EQ(rkCase.m_kArgs[i], rkCall.m_kArgs[i]) << rkCase.m_pcName << " argument " << i;
        }
        EXPECT_EQ(m_pkWrap->GetImage(rkCase.m_eImage)->m_pkColor, rkCall.m_pkSource) << rkCase.m_pcName;
        EXPECT_EQ(nullptr, rkCall.m_pkMask) << rkCase.m_pcName;
    }

    // An empty ID draws nothing.
    pkRecorder->m_kCalls.clear();
    // ID -5 lies inside the table, but nothing was loaded into its slot, so the blit must return
    // before it reaches the screen.
    m_pkWrap->BlitImgExt(static_cast<ImageResource_t>(-5), 0, 0, 100, 50, 10.0f, 20.0f, 100, 50, 255, 0, 0.5f,
                         0.5f);
    EXPECT_TRUE(pkRecorder->m_kCalls.empty());
}

// Loading from memory accepts a type only if its bitmap format fits the 32-bit pixels handed in. A
// refused load logs a line and leaves the slot empty, and the size queries then answer 0.
TEST_F(GfxWrapVorbTest, PixelImagesRefuseTypesOfAnotherPixelSize)
{
    std::vector<uint32_t> kPixels(4 * 4, 0xFF0000FFu);
    TraceRecorder kTrace;
    // Two different reasons for the same refusal: 0x3000000 has a bitmap format, number 1, whose
    // type is not accepted for these pixels, and 0x2000003 has format 0, no bitmap at all. Hence
    // two equal lines in the trace.
    m_pkWrap->LoadImg(kPixels.data(), 4, 4, 0x3000000, ceImageA);
    m_pkWrap->LoadImg(kPixels.data(), 4, 4, 0x2000003, ceImageB);
    const std::vector<std::string> kExpected(2,
                                             "ERROR: CGfxWrapVorb::LoadImg: Vorb could not load memory.\n");
    EXPECT_EQ(kExpected, kTrace.m_kLines);
    EXPECT_FALSE(m_pkWrap->ImageExists(ceImageA));
    EXPECT_FALSE(m_pkWrap->ImageExists(ceImageB));
    EXPECT_EQ(0u, m_pkWrap->GetImgWidth(ceImageA));
    EXPECT_EQ(0u, m_pkWrap->GetImageSize(ceImageA));

    // A bitmap over the caller's pixels: what is written into them shows at the next blit.
    m_pkWrap->LoadImg(kPixels.data(), 4, 4, 0x4000004, ceImageA);
    ASSERT_TRUE(m_pkWrap->ImageExists(ceImageA));
    EXPECT_EQ(4u, m_pkWrap->GetImgWidth(ceImageA));
    EXPECT_EQ(4u, m_pkWrap->GetImgHeight(ceImageA));
    OpenScreen();
    // Written after LoadImg() and before the blit. Green at (30, 40) therefore shows that the
    // image refers to the vector, which has to stay alive as long as the image is used.
    kPixels[0] = 0xFF00FF00u;
    m_pkWrap->BlitImg(ceImageA, 30.0f, 40.0f);
    // The mask leaves the alpha byte out of the comparison, so only red, green and blue are
    // checked.
    EXPECT_EQ(0x00FF00u, m_pkEnv->Pixel(30, 40) & 0xFFFFFFu);
    EXPECT_EQ(0x0000FFu, m_pkEnv->Pixel(31, 40) & 0xFFFFFFu);
    m_pkWrap->UnloadImg(ceImageA);
    EXPECT_FALSE(m_pkWrap->ImageExists(ceImageA));
}

// Checks scaling by its pixels: nearest, filtered, and the nine pieces of a bordered image. Flat
// colour areas make a sample taken from the wrong place visible.
TEST_F(GfxWrapVorbTest, StretchedImagesAndNinePatchPiecesDraw)
{
    // An opaque 4 x 4 image of four 2 x 2 quadrants.
    const uint32_t auiQuadrant[4] = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    std::vector<uint32_t> kPixels(16);
    for (unsigned int i = 0; i < 16; ++i)
    {
        // i / 8 picks the upper or lower half and (i % 4) / 2 the left or right one. Pixel 6, in
        // row 1 and column 2, gives 0 * 2 + 1, the upper right quadrant; pixel 13 gives 1 * 2 + 0,
        // the lower left one.
        kPixels[i] = auiQuadrant[(i / 8) * 2 + (i % 4) / 2];
    }
    m_pkWrap->LoadImg(kPixels.data(), 4, 4, 0x4000004, ceImageA);
    ASSERT_TRUE(m_pkWrap->ImageExists(ceImageA));
    const uint32_t uiBackground = OpenScreenOver(0, 0, 0);

    // Nearest, twice the size: each quadrant becomes 4 x 4 of its colour.
    m_pkWrap->SetBlitFlags(0);
    m_pkWrap->BlitImgExt(ceImageA, 0, 0, 4, 4, 10.0f, 20.0f, 8.0f, 8.0f, 255, 0.0f, 0.5f, 0.5f);
    for (unsigned int y = 0; y < 8; ++y)
    {
        for (unsigned int x = 0; x < 8; ++x)
        {
            EXPECT_EQ(auiQuadrant[(y / 4) * 2 + x / 4], m_pkEnv->Pixel(10 + x, 20 + y)) << x << ", " << y;
        }
    }
    // The first pixels right of and below the 8 x 8 target keep the ground, so the scaled image
    // does not run over its size.
    EXPECT_EQ(uiBackground, m_pkEnv->Pixel(18, 20));
    EXPECT_EQ(uiBackground, m_pkEnv->Pixel(10, 28));

    // Filtered: the three outer pixels of each side lie within one quadrant, the two in the middle mix.
    m_pkWrap->SetBlitFlags(0x40000);
    m_pkWrap->BlitImgExt(ceImageA, 0, 0, 4, 4, 30.0f, 20.0f, 8.0f, 8.0f, 255, 0.0f, 0.5f, 0.5f);
    // Measured from pixel centres, target column 2 falls at source 0.75, between two pixels of one
    // quadrant, and column 3 at 1.25, between two quadrants. Columns and rows 0, 2, 5 and 7 can
    // therefore be compared exactly.
    for (unsigned int y : {0u, 2u, 5u, 7u})
    {
        for (unsigned int x : {0u, 2u, 5u, 7u})
        {
            EXPECT_EQ(auiQuadrant[(y / 4) * 2 + x / 4], m_pkEnv->Pixel(30 + x, 20 + y)) << x << ", " << y;
        }
    }
    // Column 3 of the top row mixes the two upper quadrants. The test asks for a blue value
    // strictly between 0x30 and 0x60 and leaves the exact weight open.
    const uint32_t uiMiddle = m_pkEnv->Pixel(33, 20);
    EXPECT_GT(uiMiddle & 0xFF, auiQuadrant[0] & 0xFF);
    EXPECT_LT(uiMiddle & 0xFF, auiQuadrant[1] & 0xFF);

    // A nine-patch of a 6 x 6 image with 2-pixel borders of one colour around a centre of another: the
    // corners keep their size, the edges and the centre stretch over a 20 x 14 area.
    const uint32_t uiBorder = 0xFF0000FFu;
    const uint32_t uiCentre = 0xFF00FF00u;
    std::vector<uint32_t> kPatch(36, uiBorder);
    for (unsigned int y = 2; y < 4; ++y)
    {
        for (unsigned int x = 2; x < 4; ++x)
        {
            kPatch[y * 6 + x] = uiCentre;
        }
    }
    m_pkWrap->LoadImg(kPatch.data(), 6, 6, 0x4000004, ceImageB);
    // Filtering is still on from the block above, yet exact colours are expected. A piece must
    // therefore be sampled from its own part of the image only; mixing in a neighbouring piece
    // would tint the pixels along the seams.
    m_pkWrap->BlitImgNinePatch(ceImageB, CGUIRect(60.0f, 50.0f, 80.0f, 64.0f), 2, 2, 2, 2, 255);
    for (unsigned int y = 0; y < 14; ++y)
    {
        for (unsigned int x = 0; x < 20; ++x)
        {
            // The target is 20 x 14. Two border pixels on each side leave columns 2 to 17 and rows
            // 2 to 11 for the centre, so its 2 x 2 source pixels are stretched to 16 x 10.
            const bool bInside = x >= 2 && x < 18 && y >= 2 && y < 12;
            EXPECT_EQ(bInside ? uiCentre : uiBorder, m_pkEnv->Pixel(60 + x, 50 + y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(uiBackground, m_pkEnv->Pixel(80, 50));
    EXPECT_EQ(uiBackground, m_pkEnv->Pixel(60, 64));
}

// Covers scaling where a weight decides how much of the colour lands: first an image with a
// separate alpha mask, then a coverage bitmap painted in one colour.
TEST_F(GfxWrapVorbTest, StretchedImagesWithAlphaAndScaledCoverageDraw)
{
    // A 2 x 1 image, opaque then transparent, drawn 4 x 2 nearest: its A8 mask weighs each half.
    const std::vector<unsigned char> kRGBA = {200, 100, 50, 255, 10, 20, 30, 0};
    std::vector<unsigned char> kFile = pngfixture::Encode(2, 1, kRGBA, true);
    ASSERT_FALSE(kFile.empty());
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("half.png"), static_cast<unsigned int>(kFile.size()),
                                          kFile.data()));
    m_pkWrap->LoadImg(Zt_String("half.png"), ceImageA);
    // The file is registered just for the load. The image must have been decoded by now, since it
    // is drawn after the resource is gone.
    rkFiles.RemoveMemoryResource(Zt_String("half.png"));
    ASSERT_NE(nullptr, m_pkWrap->GetImage(ceImageA));
    ASSERT_NE(nullptr, m_pkWrap->GetImage(ceImageA)->m_pkAlpha);
    const uint32_t uiBackground = OpenScreenOver(0x20, 0x40, 0x60);
    m_pkWrap->SetBlitFlags(0);
    m_pkWrap->BlitImgExt(ceImageA, 0, 0, 2, 1, 20.0f, 30.0f, 4.0f, 2.0f, 255, 0.0f, 0.5f, 0.5f);
    // Full weight moves each channel 127/128 of the way.
    auto toward = [](unsigned d, unsigned s)
    { return d + ((static_cast<int>(s) - static_cast<int>(d)) * 127 >> 7); };
    const uint32_t uiOpaque =
        0xFF000000u | toward(0x20, 200) << 16 | toward(0x40, 100) << 8 | toward(0x60, 50);
    for (unsigned int y = 0; y < 2; ++y)
    {
        for (unsigned int x = 0; x < 4; ++x)
        {
            // Doubling the width gives the opaque source pixel columns 0 and 1 and the transparent
            // one columns 2 and 3, where the ground must come through unchanged.
            EXPECT_EQ(x < 2 ? uiOpaque : uiBackground, m_pkEnv->Pixel(20 + x, 30 + y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(uiBackground, m_pkEnv->Pixel(20, 32));

    // A glyph-like coverage bitmap painted in one colour at twice its size through the screen.
    Vorb_Screen* pkScreen = m_pkWrap->GetScreen();
    Vorb_Bitmap* pkCoverage = pkScreen->CreateBitmap(VORB_TYPE_A8, 2, 2, false, nullptr);
    ASSERT_NE(nullptr, pkCoverage);
    unsigned char* pucCoverage = static_cast<unsigned char*>(pkCoverage->GetMemory());
    // Rows of a bitmap made by the library may be padded, so the second row is reached by the
    // pitch and not by the width of 2.
    const unsigned int uiPitch = pkCoverage->GetPitch();
    pucCoverage[0] = 255;
    pucCoverage[1] = 0;
    pucCoverage[uiPitch] = 0;
    pucCoverage[uiPitch + 1] = 255;
    pkScreen->StretchBlitColor(pkCoverage, 2, 2, 0, 0, 4, 4, 60, 40, 0xFFFFFFFFu, 0, 255);
    // The screen has finished with the coverage once the blit returns, so the reference from
    // CreateBitmap() is given back here; a bitmap kept longer would outlast the test.
    pkCoverage->Release();
    // White at full weight stops just short of white: from 0x20 the step is 223 * 127 >> 7 = 221,
    // which gives 253, and the other two channels end at 253 as well.
    const uint32_t uiInk = 0xFF000000u | toward(0x20, 255) << 16 | toward(0x40, 255) << 8 | toward(0x60, 255);
    for (unsigned int y = 0; y < 4; ++y)
    {
        for (unsigned int x = 0; x < 4; ++x)
        {
            // Coverage is set on one diagonal of the 2 x 2 source, so ink appears where column and
            // row lie in the same half: the upper left and lower right 2 x 2 blocks.
            EXPECT_EQ((x < 2) == (y < 2) ? uiInk : uiBackground, m_pkEnv->Pixel(60 + x, 40 + y))
                << x << ", " << y;
        }
    }
}

// Loads a PNG with alpha, checks that it is split into a colour bitmap and an 8-bit mask, and
// compares the blended pixels with a composite worked out here in floating point.
TEST_F(GfxWrapVorbTest, PngWithAlphaGetsAMaskAndBlendsLikeAReferenceComposite)
{
    const unsigned int uiW = 6;
    const unsigned int uiH = 3;
    std::vector<unsigned char> kRGBA;
    const unsigned char aucAlpha[] = {0, 40, 128, 200, 254, 255};
    for (unsigned int y = 0; y < uiH; ++y)
    {
        for (unsigned int x = 0; x < uiW; ++x)
        {
            kRGBA.push_back(static_cast<unsigned char>(30 * x + 10));
            kRGBA.push_back(static_cast<unsigned char>(70 * y + 5));
            kRGBA.push_back(static_cast<unsigned char>(200 - 20 * x));
            // The alpha list moves on by one place per row, so each row holds all six values, and
            // a given alpha meets different colours and positions.
            kRGBA.push_back(aucAlpha[(x + y) % 6]);
        }
    }
    std::vector<unsigned char> kFile = pngfixture::Encode(uiW, uiH, kRGBA, true);
    ASSERT_FALSE(kFile.empty());
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("icon.png"), static_cast<unsigned int>(kFile.size()),
                                          kFile.data()));
    m_pkWrap->LoadImg(Zt_String("icon.png"), ceImageA);
    rkFiles.RemoveMemoryResource(Zt_String("icon.png"));
    Ruzo_Bitmap* pkImage = m_pkWrap->GetImage(ceImageA);
    ASSERT_NE(nullptr, pkImage);
    ASSERT_NE(nullptr, pkImage->m_pkAlpha);
    EXPECT_EQ(static_cast<unsigned>(VORB_TYPE_A8), pkImage->m_pkAlpha->GetType());
    EXPECT_EQ(static_cast<unsigned>(VORB_TYPE_ARGB32), pkImage->m_pkColor->GetType());
    EXPECT_EQ(uiW * uiH * 5u, m_pkWrap->GetImageSize(ceImageA));

    OpenScreen();
    const uint32_t uiBackground = 0xFF204060u;
    m_pkWrap->SetForegroundColor(0x20, 0x40, 0x60, 255);
    m_pkWrap->FilledRect(CGUIRect(0, 0, 160, 120));
    // Recording starts after the ground is painted; otherwise the fill would go to the recorder,
    // and the later blend on the real screen would have no ground to mix with.
    RecordingScreen* pkRecorder = Record();
    m_pkWrap->BlitImg(ceImageA, 7.0f, 9.0f);
    ASSERT_EQ(std::vector<std::string>{"BlitAlpha"}, pkRecorder->Names());
    EXPECT_EQ(pkImage->m_pkAlpha, pkRecorder->m_kCalls[0].m_pkMask);

    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
    m_pkWrap->BlitImg(ceImageA, 7.0f, 9.0f);
    for (unsigned int y = 0; y < uiH; ++y)
    {
        for (unsigned int x = 0; x < uiW; ++x)
        {
            const unsigned char* pucSource = &kRGBA[(y * uiW + x) * 4];
            const unsigned int uiAlpha = pucSource[3];
            const uint32_t uiPixel = m_pkEnv->Pixel(7 + x, 9 + y);
            const unsigned int auiBack[3] = {(uiBackground >> 16) & 0xFF, (uiBackground >> 8) & 0xFF,
                                             uiBackground & 0xFF};
            for (unsigned int c = 0; c < 3; ++c)
            {
                // The usual source-over mix. For the pixel at x = 2, y = 0 the red source is 70 at
                // alpha 128 over 32, so (70 * 128 + 32 * 127) / 255 is about 51. The tolerance of
                // 1 leaves room for the integer arithmetic of the blit.
                const double dExpected =
                    (pucSource[c] * static_cast<double>(uiAlpha) + auiBack[c] * (255.0 - uiAlpha)) / 255.0;
                const double dActual = static_cast<double>((uiPixel >> (16 - 8 * c)) & 0xFF);
                EXPECT_NEAR(dExpected, dActual, 1.0) << "pixel " << x << ", " << y << " channel " << c;
            }
        }
    }
    EXPECT_EQ(uiBackground, m_pkEnv->Pixel(6, 9));
    EXPECT_EQ(uiBackground, m_pkEnv->Pixel(7 + uiW, 9));
}

// Five failing loads for four reasons: no file, no known format, a header larger than its data,
// and a compressed form that is not read. Each reason must have its own wording, and both slots
// must stay empty.
TEST_F(GfxWrapVorbTest, AnImageThatCannotBeLoadedLeavesItsSlotEmpty)
{
    TraceRecorder kTrace;
    m_pkWrap->LoadImg(Zt_String("missing_image.png"), ceImageA);
    const unsigned char aucJunk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("junk.png"), sizeof(aucJunk),
                                          const_cast<unsigned char*>(aucJunk)));
    m_pkWrap->LoadImg(Zt_String("junk.png"), ceImageB);
    // Another ID of the same file meets the same refusal, which is not said again.
    m_pkWrap->LoadImg(Zt_String("junk.png"), ceImageA);
    rkFiles.RemoveMemoryResource(Zt_String("junk.png"));
    // A TGA header of 18 bytes claiming 21087 x 17740 pixels is refused, not filled.
    const unsigned char aucHuge[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x5F, 0x52, 0x4C, 0x45, 24, 0};
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("huge.tga"), sizeof(aucHuge),
                                          const_cast<unsigned char*>(aucHuge)));
    m_pkWrap->LoadImg(Zt_String("huge.tga"), ceImageB);
    rkFiles.RemoveMemoryResource(Zt_String("huge.tga"));
    // A run-length TGA (type 10) of one red pixel: a format the decoders refuse, which must be said.
    const unsigned char aucPacked[] = {0, 0, 10, 0, 0, 0,  0, 0,    0, 0, 0,
                                       0, 1, 0,  1, 0, 24, 0, 0x80, 0, 0, 0xFF};
    ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("packed.tga"), sizeof(aucPacked),
                                          const_cast<unsigned char*>(aucPacked)));
    m_pkWrap->LoadImg(Zt_String("packed.tga"), ceImageB);
    rkFiles.RemoveMemoryResource(Zt_String("packed.tga"));
    std::vector<std::string> kOwn;
    for (const std::string& rkLine : kTrace.m_kLines)
    {
        // Other parts of the program may log about the same files, so just the lines naming the
        // wrapper are compared. Five loads leave four lines, as the second try at junk.png adds
        // none.
        if (rkLine.find("CGfxWrapVorb") != std::string::npos)
        {
            kOwn.push_back(rkLine);
        }
    }
    EXPECT_EQ(
        (std::vector<std::string>{
            "ERROR: CGfxWrapVorb::LoadImg: Vorb could not load image 'missing_image.png'. The file is not "
            "there.\n",
            "ERROR: CGfxWrapVorb::LoadImg: Vorb could not load image 'junk.png'. It is refused: it is no "
            "JPEG, "
            "PNG, BMP, TGA, RLE, RAW or BLU image this program reads.\n",
            "ERROR: CGfxWrapVorb::LoadImg: Vorb could not load image 'huge.tga'. It is refused: its header "
            "claims a picture larger than the file can hold.\n",
            "ERROR: CGfxWrapVorb::LoadImg: Vorb could not load image 'packed.tga'. It is refused: it is a "
            "run-length compressed TGA image; only uncompressed TGA images are read.\n"}),
        kOwn);
    EXPECT_FALSE(m_pkWrap->ImageExists(ceImageA));
    EXPECT_FALSE(m_pkWrap->ImageExists(ceImageB));
    EXPECT_EQ(nullptr, m_pkWrap->GetImage(ceImageB));
}

// The table can grow but not shrink, and the present size is refused too. Growing must keep the
// images already loaded and make the new slots usable.
TEST_F(GfxWrapVorbTest, ImageTableGrowsOnly)
{
    EXPECT_EQ(78u, m_pkWrap->GetNOFImages());
    EXPECT_FALSE(m_pkWrap->SetNOFImages(50));
    EXPECT_FALSE(m_pkWrap->SetNOFImages(78));
    std::vector<uint32_t> kPixels(4, 0xFF000000u);
    m_pkWrap->LoadImg(kPixels.data(), 2, 2, 0x4000004, ceImageA);
    EXPECT_TRUE(m_pkWrap->SetNOFImages(88));
    EXPECT_EQ(88u, m_pkWrap->GetNOFImages());
    EXPECT_TRUE(m_pkWrap->ImageExists(ceImageA));
    // The last ID of a table of 88 slots is 10, whose slot is 10 + 77 = 87. ID 11 would need slot
    // 88 and must be reported as absent.
    const ImageResource_t eLast = static_cast<ImageResource_t>(88 - 78);
    EXPECT_FALSE(m_pkWrap->ImageExists(eLast));
    m_pkWrap->LoadImg(kPixels.data(), 2, 2, 0x4000004, eLast);
    EXPECT_TRUE(m_pkWrap->ImageExists(eLast));
    EXPECT_FALSE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(88 - 77)));
    // The ends of the ID's range have no slot, and reaching for one overflows nothing.
    for (const int iID : {-2147483647 - 1, -78, 2147483570, 2147483571, 2147483647})
    {
        SCOPED_TRACE(iID);
        EXPECT_FALSE(m_pkWrap->ImageExists(static_cast<ImageResource_t>(iID)));
        EXPECT_EQ(nullptr, m_pkWrap->GetImage(static_cast<ImageResource_t>(iID)));
    }
}

// FilledRect() has three forms: an opaque colour is a plain fill, a translucent one a polygon that
// blends, and the colour 0 a fill that replaces what is there. The first part shows the result in
// pixels, the second the calls.
TEST_F(GfxWrapVorbTest, FilledRectangleFormDependsOnTheColour)
{
    OpenScreen();
    m_pkWrap->SetForegroundColor(0x11, 0x22, 0x33, 255);
    m_pkWrap->FilledRect(CGUIRect(0, 0, 160, 120));
    // Colour exactly 0 makes the area transparent.
    m_pkWrap->SetForegroundColor(0u);
    m_pkWrap->FilledRect(CGUIRect(4, 4, 8, 6));
    EXPECT_EQ(0u, m_pkEnv->Pixel(4, 4));
    EXPECT_EQ(0u, m_pkEnv->Pixel(7, 5));
    EXPECT_EQ(0xFF112233u, m_pkEnv->Pixel(8, 5));

    RecordingScreen* pkRecorder = Record();
    m_pkWrap->SetForegroundColor(0x11, 0x22, 0x33, 255);
    m_pkWrap->FilledRect(10.5f, 20.7f, 30.2f, 25.0f);
    m_pkWrap->SetForegroundColor(0x11, 0x22, 0x33, 128);
    m_pkWrap->FilledRect(10.5f, 20.7f, 30.2f, 25.0f);
    m_pkWrap->SetForegroundColor(0u);
    m_pkWrap->FilledRect(30.0f, 20.0f, 10.0f, 25.0f);
    ASSERT_EQ((std::vector<std::string>{"FillRect", "DrawPolygon", "FillRect"}), pkRecorder->Names());
    // The plain fill works in whole pixels: width 30.2 - 10.5 = 19.7 becomes 19, height 4.3
    // becomes 4 and the corner (10.5, 20.7) becomes (10, 20). The translucent polygon below keeps
    // the fractions in its four corners.
    EXPECT_EQ((std::vector<float>{19, 4, 10, 20, static_cast<float>(0xFF112233u), 0}),
              pkRecorder->m_kCalls[0].m_kArgs);
    // The fill takes alpha 128 from the render states, so the colour goes in opaque.
    EXPECT_EQ((std::vector<float>{4, static_cast<float>(0xFF112233u), 1, 10.5f, 20.7f, 30.2f, 20.7f, 30.2f,
                                  25.0f, 10.5f, 25.0f}),
              pkRecorder->m_kCalls[1].m_kArgs);
    // A negative width becomes 0; the transparent fill replaces.
    EXPECT_EQ((std::vector<float>{0, 5, 30, 20, 0, 0x200000}), pkRecorder->m_kCalls[2].m_kArgs);
}

// A rectangle and an ellipse take different paths to the library, so the same colour could come
// out differently. Both are drawn over one ground and compared at their centres.
TEST_F(GfxWrapVorbTest, FilledRectangleAndEllipseTreatTheColoursAlphaAlike)
{
    OpenScreen();
    const unsigned int cuiGround = 0xFF0000FFu;
    struct Case
    {
        unsigned int uiColor;
        unsigned char ucDrawingAlpha;
        bool bChanges;
    };
    // Alpha 0 (but not the clearing colour 0) draws nothing, and so does any colour, black too, in an object
    // at alpha 0, where the clearing colour clears nothing either; alpha 128 mixes.
    const Case akCases[] = {{0x00102030u, 255, false}, {0xFF000000u, 0, false}, {0xFF010101u, 0, false},
                            {0xFFFFFFFFu, 0, false},   {0x00000000u, 0, false}, {0x80FF0000u, 255, true},
                            {0xFF000000u, 128, true}};
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << rkCase.uiColor << " at " << std::dec
                                        << static_cast<int>(rkCase.ucDrawingAlpha));
        // The drawing alpha of the previous case is still set here. It goes back to 255 before the
        // ground is painted, or a case after one at alpha 0 would get no fresh ground.
        m_pkWrap->SetDrawingAlpha(255);
        m_pkWrap->SetForegroundColor(cuiGround);
        m_pkWrap->FilledRect(CGUIRect(0, 0, 160, 120));
        // The drawing alpha is set before the colour, an order kept throughout these tests,
        // because the foreground colour carries the drawing alpha in its own alpha byte.
        m_pkWrap->SetDrawingAlpha(rkCase.ucDrawingAlpha);
        m_pkWrap->SetForegroundColor(rkCase.uiColor);
        m_pkWrap->FilledRect(CGUIRect(10, 10, 50, 30));
        m_pkWrap->Ellipse(60, 10, 100, 30, true);
        const unsigned int uiRect = m_pkEnv->Pixel(30, 20);
        const unsigned int uiEllipse = m_pkEnv->Pixel(80, 20);
        EXPECT_EQ(uiRect, uiEllipse);
        EXPECT_EQ(rkCase.bChanges, uiRect != cuiGround) << std::hex << uiRect;
        // The mix keeps the opaque ground opaque.
        EXPECT_EQ(0xFFu, uiRect >> 24);
    }
    m_pkWrap->SetDrawingAlpha(255);
}

// Checks the four lines a rectangle is made of, and that a drawing alpha of 0 lets none of the
// line and shape methods reach the screen.
TEST_F(GfxWrapVorbTest, LinesAndRectanglesUseTheForegroundColour)
{
    RecordingScreen* pkRecorder = Record();
    m_pkWrap->SetLineWidth(2.0f);
    m_pkWrap->SetDrawingAlpha(128);
    m_pkWrap->SetForegroundColor(200, 100, 50, 255);
    // The drawing alpha is in the colour's alpha only.
    const unsigned int uiA = m_pkWrap->GetForegroundColor() >> 24;
    EXPECT_EQ(128u, uiA);
    // The recorder keeps its arguments as floats, which have 24 significant bits. For a colour
    // with its top bit set the lowest byte is rounded away, so these comparisons do not notice a
    // small change in blue.
    const float fColour = static_cast<float>(uiA << 24 | 200u << 16 | 100u << 8 | 50u);
    m_pkWrap->Rect(10, 20, 30, 40);
    // The sides run top, right, bottom, left, each starting where the one before ended. Right 30
    // and bottom 40 are exclusive, so the lines lie on 29 and 39.
    const std::vector<std::vector<float>> kExpected = {{10, 20, 29, 20, fColour, 0x10000, 2, 0},
                                                       {29, 20, 29, 39, fColour, 0x10000, 2, 0},
                                                       {29, 39, 10, 39, fColour, 0x10000, 2, 0},
                                                       {10, 39, 10, 20, fColour, 0x10000, 2, 0}};
    ASSERT_EQ(4u, pkRecorder->m_kCalls.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i)
    {
        EXPECT_EQ("DrawLine", pkRecorder->m_kCalls[i].m_kName);
        EXPECT_EQ(kExpected[i], pkRecorder->m_kCalls[i].m_kArgs) << "side " << i;
    }
    pkRecorder->m_kCalls.clear();
    m_pkWrap->SetDrawingAlpha(0);
    m_pkWrap->SetForegroundColor(200, 100, 50, 255);
    m_pkWrap->Line(1, 2, 3, 4);
    m_pkWrap->Ellipse(0, 0, 10, 20, true);
    m_pkWrap->Arc(0, 0, 10, 20, 0, 90, 0, false);
    m_pkWrap->Ring(0, 0, 10, 20, 2, 0, 90, 0, true);
    float afPoints[] = {0, 0, 5, 0, 5, 5};
    // The count is in floats and not in points: 6 means three x, y pairs.
    m_pkWrap->Polygon(afPoints, 6, true);
    EXPECT_TRUE(pkRecorder->m_kCalls.empty());
}

// An arc's outline is the open curve from the first angle to the second, 0 at 3 o'clock and
// counter-clockwise on screen; filled, it is the pie slice the curve makes with the centre.
TEST_F(GfxWrapVorbTest, AnArcsOutlineIsTheOpenCurveAndItsFillThePie)
{
    const uint32_t uiGround = OpenScreenOver(0, 0, 255);
    // Reads against the ground colour taken once. That stays right after the second
    // OpenScreenOver() below, because it paints the same blue.
    const auto Drawn = [&](int iX, int iY) { return m_pkEnv->Pixel(iX, iY) != uiGround; };
    m_pkWrap->SetForegroundColor(255, 255, 255, 255);
    m_pkWrap->SetLineWidth(2.0f);
    // A circle of radius 40 about (60, 60); the quarter from 3 to 12 o'clock.
    m_pkWrap->Arc(20, 20, 100, 100, 0, 90, 0, false);
    // On the curve, at 45 degrees up and to the right.
    EXPECT_TRUE(Drawn(88, 32));
    // Not on the two radii that would close it, nor in the other quarters.
    for (const int iAlong : {10, 20, 30})
    {
        EXPECT_FALSE(Drawn(60 + iAlong, 60)) << "radius to 3 o'clock at " << iAlong;
        EXPECT_FALSE(Drawn(60, 60 - iAlong)) << "radius to 12 o'clock at " << iAlong;
    }
    EXPECT_FALSE(Drawn(88, 88));
    EXPECT_FALSE(Drawn(32, 32));

    OpenScreenOver(0, 0, 255);
    // Painting the ground left the foreground blue. Without this line the pie would be drawn in
    // the ground's colour and nothing could be seen.
    m_pkWrap->SetForegroundColor(255, 255, 255, 255);
    m_pkWrap->Arc(20, 20, 100, 100, 0, 90, 0, true);
    // (70, 50) is 14 pixels from the centre inside the upper right quarter: filled now, though the
    // outline left that area alone. (70, 70) lies in the quarter below it.
    EXPECT_TRUE(Drawn(70, 50));
    EXPECT_FALSE(Drawn(70, 70));
}

// Ellipses, arcs and rings become primitives drawn with a flag that suits the shape, except that a
// filled, nearly round ellipse becomes one dot. The second half checks which colour is passed at
// reduced alpha.
TEST_F(GfxWrapVorbTest, ShapesGoThroughTheBuildersOrADot)
{
    RecordingScreen* pkRecorder = Record();
    m_pkWrap->SetForegroundColor(0x40, 0x50, 0x60, 255);
    m_pkWrap->Ellipse(10, 10, 50.5f, 30, true);
    m_pkWrap->Ellipse(10, 10, 50.5f, 30, false);
    m_pkWrap->Arc(10, 10, 50, 30, 0, 90, 0, true);
    m_pkWrap->Arc(10, 10, 50, 30, 0, 90, 0, false);
    m_pkWrap->Ring(10, 10, 50, 30, 4, 0, 180, 0, true);
    m_pkWrap->Ring(10, 10, 50, 30, 4, 0, 180, 0, false);
    // Within a pixel of a circle: one dot.
    m_pkWrap->Ellipse(10, 10, 30.5f, 30, true);
    const std::vector<std::string> kNames = {"DrawPrimitive", "DrawPrimitive", "DrawPrimitive",
                                             "DrawPrimitive", "DrawPrimitive", "DrawPrimitive",
                                             "DrawDot"};
    ASSERT_EQ(kNames, pkRecorder->Names());
    const float afFlags[] = {VORB_DRAW_FILL_SEQUENTIAL,
                             VORB_DRAW_OUTLINE_SEQUENTIAL,
                             VORB_DRAW_FILL,
                             VORB_DRAW_OUTLINE_SEQUENTIAL,
                             VORB_DRAW_FILL,
                             VORB_DRAW_OUTLINE};
    // The first argument of a primitive is its drawing flag. The loop stops after six calls, as
    // the seventh is the dot, whose arguments have another layout.
    for (unsigned int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(afFlags[i], pkRecorder->m_kCalls[i].m_kArgs[0]) << i;
    }
    // The ellipse is 20.5 wide and 20 high, so the sides differ by less than a pixel. The dot gets
    // the centre 10 + 20.5 / 2 = 20.25 and 20, and half the larger side, 10.25, as its radius.
    EXPECT_EQ((std::vector<float>{20.25f, 20, 10.25f, static_cast<float>(0xFF405060u), 0x10001}),
              pkRecorder->m_kCalls[6].m_kArgs);

    // Below full alpha outlines and arcs draw in the foreground colour, whose alpha carries the
    // drawing alpha; a fill gets it opaque for the call, as the render states carry the alpha,
    // and the state is restored after it.
    pkRecorder->m_kCalls.clear();
    m_pkWrap->SetDrawingAlpha(128);
    m_pkWrap->SetForegroundColor(0x40, 0x50, 0x60, 255);
    const int iColour = static_cast<int>(m_pkWrap->GetForegroundColor());
    EXPECT_EQ(static_cast<int>(0x80405060u), iColour);
    m_pkWrap->Ellipse(10, 10, 50.5f, 30, false);
    m_pkWrap->Arc(10, 10, 50, 30, 0, 90, 0, true);
    ASSERT_EQ(2u, pkRecorder->m_kCalls.size());
    EXPECT_EQ(static_cast<float>(iColour), pkRecorder->m_kCalls[0].m_kArgs[1]);
    // For the fill the alpha byte is raised to 255, so 0x80405060 goes in as 0xFF405060. Passing
    // the colour as it is would apply the alpha twice, once from the colour and once from the
    // render states.
    EXPECT_EQ(static_cast<float>(iColour | static_cast<int>(0xFF000000u)),
              pkRecorder->m_kCalls[1].m_kArgs[1]);
    EXPECT_EQ(iColour, pkRecorder->GetRenderState().Get(Vorb_RenderState::RS_COLOR).m_i);
    // Shapes not released after drawing show up in the leak check.
}

// A filled polygon is one library call over a copy of its points in the wrapper's working memory;
// an outline is one line per side, with the last side going back to the first point.
TEST_F(GfxWrapVorbTest, PolygonsFillFromWorkingMemoryAndCloseTheirOutline)
{
    RecordingScreen* pkRecorder = Record();
    m_pkWrap->SetForegroundColor(1, 2, 3, 255);
    float afPoints[] = {0, 0, 10, 0, 10, 8, 2, 9};
    m_pkWrap->Polygon(afPoints, 8, true);
    ASSERT_EQ(std::vector<std::string>{"DrawPolygon"}, pkRecorder->Names());
    EXPECT_EQ((std::vector<float>{4, static_cast<float>(0xFF010203u), 0x10000, 0, 0, 10, 0, 10, 8, 2, 9}),
              pkRecorder->m_kCalls[0].m_kArgs);
    // The points lay at the start of the working memory, which is free again.
    unsigned char* pucMemory = m_pkWrap->GetWorkingMemory(32);
    EXPECT_EQ(static_cast<const void*>(pucMemory), pkRecorder->m_kCalls[0].m_pPointer);
    m_pkWrap->ReleaseWorkingMemory();

    pkRecorder->m_kCalls.clear();
    m_pkWrap->Polygon(afPoints, 6, false);
    const float fColour = static_cast<float>(0xFF010203u);
    // Six floats are the first three points, so the fourth pair of the array is ignored. The third
    // line, from (10, 8) to (0, 0), is the one that closes the triangle.
    const std::vector<std::vector<float>> kExpected = {{0, 0, 10, 0, fColour, 0x10001, 1, 0},
                                                       {10, 0, 10, 8, fColour, 0x10001, 1, 0},
                                                       {10, 8, 0, 0, fColour, 0x10001, 1, 0}};
    ASSERT_EQ(3u, pkRecorder->m_kCalls.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i)
    {
        EXPECT_EQ(kExpected[i], pkRecorder->m_kCalls[i].m_kArgs) << "segment " << i;
    }
    pkRecorder->m_kCalls.clear();
    m_pkWrap->Polygon(afPoints, 0, false);
    // A count of 0 or 1 does not hold even one point, so nothing may be drawn and nothing read
    // past the array.
    m_pkWrap->Polygon(afPoints, 1, false);
    EXPECT_TRUE(pkRecorder->m_kCalls.empty());
}

// A glyph is one byte of coverage per pixel. The recorder shows how it is passed on; the screen
// then shows the coverage working as the weight of the foreground colour.
TEST_F(GfxWrapVorbTest, GlyphsAreCoverageOfTheForegroundColour)
{
    unsigned char aucCoverage[3 * 2] = {0, 128, 255, 255, 64, 0};
    CGUIImageData kGlyph;
    kGlyph.SetWidth(3);
    kGlyph.SetHeight(2);
    kGlyph.SetData(aucCoverage);
    RecordingScreen* pkRecorder = Record();
    m_pkWrap->SetForegroundColor(0x10, 0x80, 0xF0, 200);
    m_pkWrap->BlitImgExtImpl(kGlyph, 12.7f, 5.2f);
    ASSERT_EQ(std::vector<std::string>{"BlitColor"}, pkRecorder->Names());
    // The position 12.7, 5.2 is truncated to 12, 5. The colour's alpha 200 is in its top byte,
    // 0xC8, and is passed once more as an argument of its own; the last value, 3, is the pitch of
    // the tightly packed rows.
    EXPECT_EQ((std::vector<float>{3, 2, 0, 0, 12, 5, static_cast<float>(0xC81080F0u), 0x40000, 200,
                                  static_cast<float>(VORB_TYPE_A8), 3}),
              pkRecorder->m_kCalls[0].m_kArgs);
    // The source bitmap lies over the glyph's own bytes, so drawing text copies no coverage.
    EXPECT_EQ(static_cast<const void*>(aucCoverage), pkRecorder->m_kCalls[0].m_pPointer);

    // On the screen the coverage blends the colour over what is there.
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
    OpenScreen();
    m_pkWrap->SetForegroundColor(0, 0, 0, 255);
    m_pkWrap->FilledRect(CGUIRect(0, 0, 20, 20));
    m_pkWrap->SetForegroundColor(0xFF, 0xFF, 0xFF, 255);
    m_pkWrap->BlitImgExtImpl(kGlyph, 2.0f, 3.0f);
    // The glyph's corner is at (2, 3), so the first row 0, 128, 255 covers columns 2 to 4 of row
    // 3, and 255, 64, 0 those of row 4. White over black makes the channel value equal to the
    // coverage, within rounding. (5, 3) is just past the width.
    EXPECT_EQ(0xFF000000u, m_pkEnv->Pixel(2, 3));
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(4, 3));
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(2, 4));
    EXPECT_NEAR(128.0, static_cast<double>(m_pkEnv->Pixel(3, 3) & 0xFF), 1.0);
    EXPECT_NEAR(64.0, static_cast<double>(m_pkEnv->Pixel(3, 4) & 0xFF), 1.0);
    EXPECT_EQ(0xFF000000u, m_pkEnv->Pixel(5, 3));
    // The coverage is a local array. It is detached so that the image data holds no pointer to it
    // when it is destroyed.
    kGlyph.SetData(nullptr);
}

// Vorb's clip rectangle includes its right and bottom edge while CGUIRect excludes them, so 30, 40
// becomes 29, 39. An area with nothing left is expected as four zeros.
TEST_F(GfxWrapVorbTest, ClipRectangleIsCutToTheScreen)
{
    const struct
    {
        const char* m_pcName;
        CGUIRect m_kRect;
        Vorb_Cliprect m_kExpected;
    } akCases[] = {
        {"left of the screen", CGUIRect(-50, 10, -10, 30), {0, 0, 0, 0}},
        {"inside", CGUIRect(10, 20, 30, 40), {10, 20, 29, 39}},
        {"over the edges", CGUIRect(-10, 5, 300, 200), {0, 5, 159, 119}},
        {"thinner than a pixel", CGUIRect(10.2f, 20, 10.8f, 40), {0, 0, 0, 0}},
    };
    for (const auto& rkCase : akCases)
    {
        // The clip is also cut to the invalidated area. Making that larger than the screen ensures
        // that the numbers below come from the screen's edges alone.
        m_pkWrap->SetInvalidatedRect(-100, -100, 400, 400);
        m_pkWrap->SetCliprect(rkCase.m_kRect);
        const Vorb_Cliprect& rkClip = m_pkWrap->GetRenderBitmap()->GetCliprect();
        EXPECT_EQ(rkCase.m_kExpected.x1, rkClip.x1) << rkCase.m_pcName;
        EXPECT_EQ(rkCase.m_kExpected.y1, rkClip.y1) << rkCase.m_pcName;
        EXPECT_EQ(rkCase.m_kExpected.x2, rkClip.x2) << rkCase.m_pcName;
        EXPECT_EQ(rkCase.m_kExpected.y2, rkClip.y2) << rkCase.m_pcName;
    }
    // The rendering offset moves the clip; an area outside the invalidated one clips all.
    m_pkWrap->SetInvalidatedRect(0, 0, 160, 120);
    m_pkWrap->SetRenderingOffset(5.0f, 6.0f);
    m_pkWrap->SetCliprect(CGUIRect(10, 20, 30, 40));
    // With the offset (5, 6) the left edge is 10 + 5 = 15, and the inclusive bottom edge 40 + 6 -
    // 1 = 45.
    EXPECT_EQ(15u, m_pkWrap->GetRenderBitmap()->GetCliprect().x1);
    EXPECT_EQ(45u, m_pkWrap->GetRenderBitmap()->GetCliprect().y2);
    m_pkWrap->SetRenderingOffset(0.0f, 0.0f);
    m_pkWrap->SetInvalidatedRect(0, 0, 10, 10);
    m_pkWrap->SetCliprect(CGUIRect(50, 50, 60, 60));
    EXPECT_EQ(0u, m_pkWrap->GetRenderBitmap()->GetCliprect().x2);
}

// A refresh pass is made of several calls, and the picture may be shown once, at the end. The
// first, middle and forced calls present nothing even with an area to draw, and the last call
// presents nothing when the invalidated area is empty.
TEST_F(GfxWrapVorbTest, RefreshPresentsOncePerPass)
{
    for (CGfxWrap::RefreshCall_t eKind :
         {CGfxWrap::REFRESH_FIRST, CGfxWrap::REFRESH_MIDDLE, CGfxWrap::REFRESH_FORCED})
    {
        m_pkWrap->SetInvalidatedRect(0, 0, 160, 120);
        m_pkWrap->Refresh(eKind);
    }
    EXPECT_TRUE(m_pkEnv->m_kCalls.empty());
    m_pkWrap->ResetInvalidatedRect();
    m_pkWrap->Refresh(CGfxWrap::REFRESH_LAST);
    EXPECT_TRUE(m_pkEnv->m_kCalls.empty());

    m_pkWrap->SetInvalidatedRect(0, 0, 160, 120);
    m_pkWrap->Refresh(CGfxWrap::REFRESH_LAST);
    EXPECT_EQ((std::vector<std::string>{"Buffers(0, 160x120)", "End"}), m_pkEnv->m_kCalls);
    ASSERT_EQ(1u, m_pkEnv->m_kReportedRender.size());
    // The main screen has one buffer, so the buffer to draw into and the one to show are the same
    // memory. Layers with two buffers report different ones.
    EXPECT_EQ(m_pkEnv->m_kPixels.data(), m_pkEnv->m_kReportedRender[0]);
    EXPECT_EQ(m_pkEnv->m_kPixels.data(), m_pkEnv->m_kReportedDisplay[0]);
    // The screen is locked again for the next frame's drawing.
    EXPECT_TRUE(m_pkWrap->GetScreen()->GetActiveBitmap()->IsLocked());
    const Vorb_Cliprect& rkClip = m_pkWrap->GetRenderBitmap()->GetCliprect();
    // After the pass the clip covers the whole screen again, with inclusive edges 159 and 119, so
    // the next frame does not start inside an old clip.
    EXPECT_EQ(159u, rkClip.x2);
    EXPECT_EQ(119u, rkClip.y2);
}

namespace
{
// What a scan of an ARGB32 bitmap's pixels says its alpha flag must be.
bool AnyTranslucent(Vorb_Bitmap* pkBitmap)
{
    const unsigned char* pucRow = static_cast<const unsigned char*>(pkBitmap->GetMemory());
    for (unsigned int uiY = 0; uiY < pkBitmap->GetHeight(); ++uiY, pucRow += pkBitmap->GetPitch())
    {
        const uint32_t* puiRow = reinterpret_cast<const uint32_t*>(pucRow);
        for (unsigned int uiX = 0; uiX < pkBitmap->GetWidth(); ++uiX)
        {
            if ((puiRow[uiX] >> 24) != 255)
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace

// Each pass leaves the frame's pixels as drawn and its alpha flag what a scan finds, frame after frame.
TEST_F(GfxWrapVorbTest, APassLeavesTheFramesAlphaFlagAsAScanFindsIt)
{
    Vorb_Bitmap* pkFrame = m_pkWrap->GetScreen()->GetActiveBitmap();
    // Translucent where x = 159, y = 119 or both, then opaque again.
    const uint32_t auiCorner[] = {0xFF102030u, 0xFE102030u, 0x00000000u, 0xFF102030u};
    for (unsigned int uiWhere = 0; uiWhere < 3; ++uiWhere)
    {
        for (uint32_t uiCorner : auiCorner)
        {
            SCOPED_TRACE(testing::Message() << "corner " << std::hex << uiCorner << " at " << uiWhere);
            // The pixels are written straight into the memory, past the library, so the flag can
            // be right only if the pass itself finds out. The odd pixel lies in the last column,
            // the last row or both, where a scan that stops too soon would miss it.
            std::fill(m_pkEnv->m_kPixels.begin(), m_pkEnv->m_kPixels.end(), 0xFF405060u);
            const unsigned int uiX = uiWhere == 1 ? 0 : 159;
            const unsigned int uiY = uiWhere == 0 ? 0 : 119;
            m_pkEnv->m_kPixels[uiY * 160 + uiX] = uiCorner;
            const std::vector<uint32_t> kDrawn = m_pkEnv->m_kPixels;
            m_pkWrap->SetInvalidatedRect(0, 0, 160, 120);
            m_pkWrap->Refresh(CGfxWrap::REFRESH_LAST);
            ASSERT_EQ(pkFrame, m_pkWrap->GetScreen()->GetActiveBitmap());
            EXPECT_EQ(kDrawn, m_pkEnv->m_kPixels);
            EXPECT_EQ((uiCorner >> 24) != 255, pkFrame->HasAlpha());
        }
    }
}

namespace
{
// A layer whose buffers are as wide as the layer itself.
LayerConfiguration_t BufferLayer(unsigned int uiID, CGUICommonEnums::ImageType_t eFormat,
                                 unsigned int uiBuffers, unsigned int uiWidth, unsigned int uiHeight)
{
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = uiID;
    kLayer.m_eColorFormat = eFormat;
    kLayer.m_uiBufferCount = uiBuffers;
    kLayer.m_uiWidth = uiWidth;
    kLayer.m_uiBufferWidth = uiWidth;
    kLayer.m_uiHeight = uiHeight;
    return kLayer;
}

// A main screen of two buffers beside extra layers of the environment.
class GfxWrapVorbLayerTest : public vorbtest::VorbFixture
{
protected:
    void SetUp() override
    {
        HeapGfxEnv* pkEnv = new HeapGfxEnv(320, 240);
        LayerConfiguration_t kLayer = BufferLayer(9, 0x4000003, 2, 300, 120);
        kLayer.m_pBuffer0 = m_kLayerPixels0.data();
        kLayer.m_pBuffer1 = m_kLayerPixels1.data();
        kLayer.m_iXPos = 50;
        kLayer.m_iYPos = 40;
        kLayer.m_uiVisibleWidth = 200;
        kLayer.m_uiVisibleHeight = 100;
        kLayer.m_iVisibleXOffset = 10;
        kLayer.m_bVisible = true;
        kLayer.m_bModified = true;
        ASSERT_TRUE(pkEnv->AddLayer(kLayer));
        // A format the library has no bitmap for: the layer gets no screen.
        LayerConfiguration_t kBroken = BufferLayer(11, 0x2000003, 1, 10, 10);
        kBroken.m_uiVisibleWidth = 10;
        kBroken.m_uiVisibleHeight = 10;
        kBroken.m_bVisible = true;
        kBroken.m_bModified = true;
        ASSERT_TRUE(pkEnv->AddLayer(kBroken));
        // Three buffers and none given: the library makes all three.
        ASSERT_TRUE(pkEnv->AddLayer(BufferLayer(12, 0x4000003, 3, 8, 8)));
        // The wrapper makes the screens of the layers while it is created, so the layers have to
        // be in the environment before this call.
        MakeWrap(pkEnv);
    }

    // Being members, these vectors exist before SetUp() hands out their addresses and are
    // destroyed after TearDown(), so the layer's screen does not outlive its memory.
    std::vector<uint32_t> m_kLayerPixels0 = std::vector<uint32_t>(300 * 120, 0u);
    std::vector<uint32_t> m_kLayerPixels1 = std::vector<uint32_t>(300 * 120, 0u);
};
} // namespace

// Written without a fixture because the recorder must be listening before the wrapper is created.
// Two layers fail for different reasons; each failure is logged once and the wrapper still starts.
TEST(GfxWrapVorbLayerLogTest, AScreenThatCannotBeMadeIsLoggedOnce)
{
    TraceRecorder kTrace;
    HeapGfxEnv* pkEnv = new HeapGfxEnv(32, 16);
    ASSERT_TRUE(pkEnv->AddLayer(BufferLayer(11, 0x2000003, 1, 10, 10)));
    // Memory of its own for two of three buffers: the library takes no mix, and no
    // entry past the second is read from the layer.
    std::vector<uint32_t> kBuffer0(4 * 4), kBuffer1(4 * 4);
    LayerConfiguration_t kMixed = BufferLayer(13, 0x4000003, 3, 4, 4);
    kMixed.m_pBuffer0 = kBuffer0.data();
    kMixed.m_pBuffer1 = kBuffer1.data();
    ASSERT_TRUE(pkEnv->AddLayer(kMixed));
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The registry gets the environment first, and at the end the wrapper is deleted before the
    // environment it was built over.
    rkRegistry.SetGfxEnv(pkEnv);
    ASSERT_TRUE(CGfxWrapVorb::CreateInstance(pkEnv));
    EXPECT_EQ((std::vector<std::string>{
                  "ERROR: CGfxWrapVorb::CreateScreen: Could not create screen of layer 11.\n",
                  "ERROR: CGfxWrapVorb::CreateScreen: Could not create screen of layer 13.\n"}),
              kTrace.m_kLines);
    CGfxWrapVorb* pkWrap = dynamic_cast<CGfxWrapVorb*>(&rkRegistry.GetGfxWrap());
    ASSERT_NE(nullptr, pkWrap);
    // Drawing, merging and refreshing pass the layers by without another word.
    pkEnv->SetActiveLayerID(13, true);
    EXPECT_EQ(pkWrap->GetScreen(), pkWrap->GetRenderBitmap());
    pkWrap->SetInvalidatedRect(0, 0, 32, 16);
    pkWrap->Refresh(CGfxWrap::REFRESH_LAST);
    EXPECT_EQ(2u, kTrace.m_kLines.size());
    EXPECT_EQ((std::vector<std::string>{"Buffers(0, 32x16)", "End"}), pkEnv->m_kCalls);
    rkRegistry.DeleteGfxWrap();
    rkRegistry.DeleteGfxEnv();
}

TEST_F(GfxWrapVorbLayerTest, EveryLayerGetsAScreenWithItsBufferCount)
{
    // The main screen and three layers. The layer that failed still has its entry, with its ID and
    // a null screen, so code going through the entries must check the screen pointer.
    ASSERT_EQ(4u, m_pkWrap->GetScreenCount());
    const CGfxWrapVorb::ScreenEntry_t* pkLayer = m_pkWrap->GetScreenEntry(1);
    ASSERT_NE(nullptr, pkLayer);
    EXPECT_EQ(9u, pkLayer->m_uiLayerID);
    EXPECT_EQ(2u, pkLayer->m_uiBufferCount);
    ASSERT_NE(nullptr, pkLayer->m_pkScreen);
    EXPECT_EQ(2u, pkLayer->m_pkScreen->GetBufferCount());
    EXPECT_EQ(m_kLayerPixels0.data(), pkLayer->m_pkScreen->GetBuffer(0)->GetMemory());
    EXPECT_EQ(m_kLayerPixels1.data(), pkLayer->m_pkScreen->GetBuffer(1)->GetMemory());
    EXPECT_EQ(300u, pkLayer->m_pkScreen->GetWidth());
    EXPECT_EQ(120u, pkLayer->m_pkScreen->GetHeight());

    const CGfxWrapVorb::ScreenEntry_t* pkOwn = m_pkWrap->GetScreenEntry(3);
    ASSERT_NE(nullptr, pkOwn);
    ASSERT_NE(nullptr, pkOwn->m_pkScreen);
    EXPECT_EQ(3u, pkOwn->m_pkScreen->GetBufferCount());
    for (unsigned int i = 0; i < 3; ++i)
    {
        ASSERT_NE(nullptr, pkOwn->m_pkScreen->GetBuffer(i));
        EXPECT_NE(nullptr, pkOwn->m_pkScreen->GetBuffer(i)->GetMemory());
    }
    EXPECT_EQ(nullptr, m_pkWrap->GetScreenEntry(4));

    const CGfxWrapVorb::ScreenEntry_t* pkBroken = m_pkWrap->GetScreenEntry(2);
    ASSERT_NE(nullptr, pkBroken);
    EXPECT_EQ(11u, pkBroken->m_uiLayerID);
    EXPECT_EQ(nullptr, pkBroken->m_pkScreen);

    // Drawing follows the active layer, but not to a layer without a screen.
    m_pkEnv->SetActiveLayerID(9, false);
    EXPECT_EQ(pkLayer->m_pkScreen, m_pkWrap->GetRenderBitmap());
    // Layer 11 has no screen, so drawing stays on layer 9, the previous target. An unknown ID such
    // as 77 leaves the target alone in the same way.
    m_pkEnv->SetActiveLayerID(11, false);
    EXPECT_EQ(pkLayer->m_pkScreen, m_pkWrap->GetRenderBitmap());
    m_pkWrap->SetTargetLayer(0);
    EXPECT_EQ(m_pkWrap->GetScreen(), m_pkWrap->GetRenderBitmap());
    m_pkWrap->SetTargetLayer(77);
    EXPECT_EQ(m_pkWrap->GetScreen(), m_pkWrap->GetRenderBitmap());
}

// The layer is 300 x 120, but a part of 200 x 100 starting at its column 10 is visible. The merge
// must copy that part to the right place and leave the rest of the main screen alone.
TEST_F(GfxWrapVorbLayerTest, RefreshMergesVisibleLayersOntoTheMainScreen)
{
    const CGfxWrapVorb::ScreenEntry_t* pkLayer = m_pkWrap->GetScreenEntry(1);
    ASSERT_NE(nullptr, pkLayer);
    Vorb_Bitmap* pkActive = pkLayer->m_pkScreen->GetActiveBitmap();
    uint32_t* puiLayer = static_cast<uint32_t*>(pkActive->GetMemory());
    for (unsigned int y = 0; y < 120; ++y)
    {
        for (unsigned int x = 0; x < 300; ++x)
        {
            // Each pixel states its own place, x from bit 8 upwards and y in the low byte, so a
            // merged pixel tells where it came from. Column 299 still fits, as it spills into the
            // red byte.
            puiLayer[y * 300 + x] = 0xFF000000u | (x << 8) | y;
        }
    }
    std::fill(m_pkEnv->m_kPixels.begin(), m_pkEnv->m_kPixels.end(), 0xFFFFFFFFu);
    m_pkWrap->SetInvalidatedRect(0, 0, 320, 240);
    m_pkWrap->Refresh(CGfxWrap::REFRESH_LAST);

    // Layer (10, 0) lands on the main screen at (60, 40), cut to the screen.
    EXPECT_EQ(0xFF000000u | (10u << 8) | 0u, m_pkEnv->Pixel(60, 40));
    EXPECT_EQ(0xFF000000u | (11u << 8) | 3u, m_pkEnv->Pixel(61, 43));
    EXPECT_EQ(0xFF000000u | (209u << 8) | 99u, m_pkEnv->Pixel(259, 139));
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(59, 40));
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(60, 39));
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(260, 100));
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(100, 140));
    // The layer without a screen is skipped; the others report their buffers.
    EXPECT_EQ(
        (std::vector<std::string>{"Buffers(0, 320x240)", "Buffers(9, 300x120)", "Buffers(12, 8x8)", "End"}),
        m_pkEnv->m_kCalls);

    // Visible width 0: not merged.
    std::fill(m_pkEnv->m_kPixels.begin(), m_pkEnv->m_kPixels.end(), 0xFFFFFFFFu);
    // The screen was filled with white again, so a pixel of the layer could come only from a new
    // merge.
    ASSERT_TRUE(m_pkEnv->SetLayerVisibleSize(9, 0, 100));
    m_pkWrap->SetInvalidatedRect(0, 0, 320, 240);
    m_pkWrap->Refresh(CGfxWrap::REFRESH_LAST);
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(60, 40));
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(100, 100));

    // Without manual merging nothing is blitted either.
    ASSERT_TRUE(m_pkEnv->SetLayerVisibleSize(9, 200, 100));
    m_pkEnv->SetManualMerge(false);
    m_pkWrap->SetInvalidatedRect(0, 0, 320, 240);
    m_pkWrap->Refresh(CGfxWrap::REFRESH_LAST);
    EXPECT_EQ(0xFFFFFFFFu, m_pkEnv->Pixel(60, 40));
}

// After a pass the buffer just drawn is shown and drawing moves to the other one. That one must
// first receive the finished picture, since the next pass may redraw just a part of it.
TEST_F(GfxWrapVorbLayerTest, DoubleBufferedLayersFlipAndCopyBack)
{
    const CGfxWrapVorb::ScreenEntry_t* pkLayer = m_pkWrap->GetScreenEntry(1);
    ASSERT_NE(nullptr, pkLayer);
    Vorb_Screen* pkScreen = pkLayer->m_pkScreen;
    EXPECT_EQ(0u, pkScreen->GetActiveIndex());
    m_kLayerPixels0[5] = 0xFF123456u;
    m_pkEnv->SetManualMerge(false);
    m_pkWrap->SetInvalidatedRect(0, 0, 320, 240);
    m_pkWrap->Refresh(CGfxWrap::REFRESH_ONLY);
    // The drawn buffer is shown, the next one is drawn into and starts as its copy.
    EXPECT_EQ(1u, pkScreen->GetActiveIndex());
    EXPECT_EQ(0xFF123456u, m_kLayerPixels1[5]);
    // The main screen, layer 9 and layer 12 report in this order, so index 1 is layer 9. Its new
    // drawing buffer is buffer 1 and the one on display buffer 0.
    ASSERT_EQ(3u, m_pkEnv->m_kReportedRender.size());
    EXPECT_EQ(m_kLayerPixels1.data(), m_pkEnv->m_kReportedRender[1]);
    EXPECT_EQ(m_kLayerPixels0.data(), m_pkEnv->m_kReportedDisplay[1]);
    EXPECT_EQ(m_kLayerPixels1.data(), m_pkEnv->GetRenderBuffer(9));

    // An environment that copies itself gets no copy back.
    m_pkEnv->SetSupportsCopy(true);
    // The mark goes into buffer 1, which is the one being drawn now. After the flip back to buffer
    // 0 its pixel 7 is still 0, so the wrapper has left the copying to the environment.
    m_kLayerPixels1[7] = 0xFF654321u;
    m_pkWrap->SetInvalidatedRect(0, 0, 320, 240);
    m_pkWrap->Refresh(CGfxWrap::REFRESH_ONLY);
    EXPECT_EQ(0u, pkScreen->GetActiveIndex());
    EXPECT_EQ(0u, m_kLayerPixels0[7]);
    EXPECT_EQ(m_kLayerPixels0.data(), m_pkEnv->GetRenderBuffer(9));
}

// The copy back changes the pixels of the buffer that is not shown, so that buffer's alpha flag
// must follow as well. Both flags are compared with a full scan after each flip.
TEST_F(GfxWrapVorbLayerTest, BothBuffersOfAFlippedLayerKeepTheAlphaFlagAScanFinds)
{
    Vorb_Screen* pkScreen = m_pkWrap->GetScreenEntry(1)->m_pkScreen;
    m_pkEnv->SetManualMerge(false);
    // The list goes from opaque to translucent and back twice. As the buffers take turns, a flag
    // left over from an earlier picture would show in one of the passes.
    for (uint32_t uiPixel : {0xFF000000u, 0x80FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7F000000u, 0xFF000000u})
    {
        SCOPED_TRACE(testing::Message() << "pixel " << std::hex << uiPixel);
        // Drawing goes into the buffer active at the moment, and the refresh below swaps the two,
        // so the vector is chosen anew in each pass.
        std::vector<uint32_t>& rkDrawn = pkScreen->GetActiveIndex() == 0 ? m_kLayerPixels0 : m_kLayerPixels1;
        std::fill(rkDrawn.begin(), rkDrawn.end(), 0xFF000000u);
        rkDrawn[300 * 120 - 1] = uiPixel;
        m_pkWrap->SetInvalidatedRect(0, 0, 320, 240);
        m_pkWrap->Refresh(CGfxWrap::REFRESH_ONLY);
        for (unsigned int uiBuffer = 0; uiBuffer < 2; ++uiBuffer)
        {
            Vorb_Bitmap* pkBuffer = pkScreen->GetBuffer(uiBuffer);
            ASSERT_NE(nullptr, pkBuffer);
            EXPECT_EQ(AnyTranslucent(pkBuffer), pkBuffer->HasAlpha()) << "buffer " << uiBuffer;
        }
        EXPECT_EQ((uiPixel >> 24) != 255, pkScreen->GetDisplayBitmap()->HasAlpha());
    }
}

// Without a main screen there is nothing to draw on, so CreateInstance() has to throw, log one
// line and leave neither the registry nor the environment with a half-made wrapper. A failing
// extra layer, by contrast, is merely skipped.
TEST(GfxWrapVorbStartTest, AMissingMainScreenFailsStartUpAndLeavesNoWrapper)
{
    const struct
    {
        const char* m_pcName;
        CGUICommonEnums::ImageType_t m_eFormat;
        bool m_bBuffers;
        const char* m_pcMessage;
    } akCases[] = {
        {"format without bitmaps", 0x2000003, true,
         "ERROR: CGfxWrapVorbwin::CreateScreen: Could not create Vorb screen.\n"},
        {"no frame buffers", 0x4000003, false,
         "ERROR: CGfxWrapVorb::CreateScreen: Neither Vorb_DEFAULT_BITMAP_TYPE is defined nor CreateScreen() "
         "is "
         "implemented. Screen cannot be created.\n"},
    };
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    for (const auto& rkCase : akCases)
    {
        std::vector<uint32_t> kPixels(8 * 8);
        void* apBuffers[1] = {kPixels.data()};
        CGfxEnv* pkEnv = new CGfxEnv(CGfxEnv::SURFACEMODE_SOFTWARE, rkCase.m_eFormat, 8, 8, 1,
                                     rkCase.m_bBuffers ? apBuffers : nullptr, false);
        rkRegistry.SetGfxEnv(pkEnv);
        // A new recorder for each case, so the expected single line is not mixed with that of the
        // case before.
        TraceRecorder kTrace;
        EXPECT_THROW(CGfxWrapVorb::CreateInstance(pkEnv), CGUIException) << rkCase.m_pcName;
        EXPECT_EQ(std::vector<std::string>{rkCase.m_pcMessage}, kTrace.m_kLines) << rkCase.m_pcName;
        EXPECT_FALSE(rkRegistry.HasGfxWrap()) << rkCase.m_pcName;
        EXPECT_EQ(nullptr, pkEnv->GetGfxWrap()) << rkCase.m_pcName;
        // Removes the environment while the pixels it was given still exist, and before the next
        // case registers its own.
        rkRegistry.DeleteGfxEnv();
    }
}

// Half-transparent white over black on screens of each colour format: the fills' alpha comes from
// the render states on every format, and the colour's own alpha only adds to it where the format has
// one, so it counts once everywhere.
class GfxWrapVorbFormatTest : public vorbtest::VorbFixture,
                              public ::testing::WithParamInterface<CGUICommonEnums::ImageType_t>
{
protected:
    // The red channel widened to 8 bits, whatever the pixel size.
    unsigned int Red(unsigned int uiX, unsigned int uiY) const
    {
        // The environment's vector holds 32-bit elements, while a 16-bit screen has shorter rows,
        // so the row is found by bytes with the screen's pitch.
        const unsigned char* pucRow = reinterpret_cast<const unsigned char*>(m_pkEnv->m_kPixels.data()) +
                                      uiY * m_pkWrap->GetScreen()->GetPitch();
        if (GetParam() == 0x2000000)
        {
            uint16_t usPixel;
            std::memcpy(&usPixel, pucRow + 2 * uiX, sizeof(usPixel));
            const unsigned int uiRed = usPixel >> 11;
            // Fills the lower three bits from the upper ones so that the range stays full: 31
            // becomes 248 + 7 = 255, and 12 becomes 96 + 3 = 99. The pixel is taken out with
            // memcpy, which needs neither alignment nor a matching type.
            return uiRed * 8 + uiRed / 4;
        }
        uint32_t uiPixel;
        std::memcpy(&uiPixel, pucRow + 4 * uiX, sizeof(uiPixel));
        return (uiPixel >> 16) & 0xFF;
    }
};

// Rectangle, ellipse and ring are filled by different means, and all three must blend alike on
// each format.
TEST_P(GfxWrapVorbFormatTest, TranslucentFillsCountTheirAlphaOnce)
{
    MakeWrap(new HeapGfxEnv(80, 40, GetParam()));
    OpenScreen();
    m_pkWrap->SetForegroundColor(0, 0, 0, 255);
    m_pkWrap->FilledRect(CGUIRect(0, 0, 80, 40));
    m_pkWrap->SetForegroundColor(0xFF, 0xFF, 0xFF, 0x66);
    m_pkWrap->FilledRect(CGUIRect(4, 4, 24, 24));
    m_pkWrap->Ellipse(28, 4, 56, 24, true);
    m_pkWrap->Ring(CGUIRect(58, 4, 78, 24), 6, 0, 360, 0, true);
    // 0x66, less what a 5-bit channel loses.
    EXPECT_NEAR(0x66, static_cast<int>(Red(14, 14)), 8);
    EXPECT_NEAR(0x66, static_cast<int>(Red(42, 14)), 8);
    EXPECT_NEAR(0x66, static_cast<int>(Red(68, 6)), 8);
    EXPECT_EQ(0u, Red(2, 30));
}

// Two formats with 32-bit pixels and one with 16. A new format needs a branch in Red() if its red
// channel does not lie at bits 16 to 23 of a 32-bit pixel.
INSTANTIATE_TEST_SUITE_P(Formats, GfxWrapVorbFormatTest,
                         ::testing::Values(CGUICommonEnums::ImageType_t(0x4000000),
                                           CGUICommonEnums::ImageType_t(0x4000004),
                                           CGUICommonEnums::ImageType_t(0x2000000)));
