/*
 * Tests the bitmap planes of the Vorb wrapper: pictures of an object kept in a texture and drawn
 * in its place. The usual path is Snapshot, which creates a plane, clears it and renders the owner
 * into it, then DoDraw, which puts it on the current render bitmap. Results are checked as pixels
 * in the environment's buffer, as calls on a RecordingScreen, or as bytes from the plane's data
 * and from BMP files. Geometry is checked on planes built directly on the stack, which the wrapper
 * does not know. A test that changes the render bitmap sets it back to the screen before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/CGUI.h"
#include "core/CGUIObject.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Texture.h"
#include "wrappers/CGUIBitmapWriter.h"
#include "wrappers/TempTree.h"
#include "wrappers/vorb/CGUIBitmapPlane_Vorb.h"
#include "wrappers/vorb/VorbTestSupport.h"

using vorbtest::HeapGfxEnv;
using vorbtest::RecordingScreen;

namespace
{
// An object that paints three opaque bands and a translucent block at its place.
class PaintedObject : public CGUIObject
{
public:
    PaintedObject(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(0))
    {
    }

    // Fills the object's absolute place, so the same code serves for the screen and for a
    // snapshot. The fills use alpha 255, and the block comes last because it covers parts of the
    // bands. For an object of 100x50 at (30, 20) the corner pixel is red, 0xFFC81E28, and the
    // block starts at (35, 23) with 0xFFFAFA00.
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        const float fX = GetCurrentAbsXPos();
        const float fY = GetCurrentAbsYPos();
        const float fW = GetCurrentWidth();
        const float fH = GetCurrentHeight();
        rkGfx.SetForegroundColor(200, 30, 40, 255);
        rkGfx.FilledRect(CGUIRect(fX, fY, fX + fW, fY + fH / 3));
        rkGfx.SetForegroundColor(20, 180, 60, 255);
        rkGfx.FilledRect(CGUIRect(fX, fY + fH / 3, fX + fW, fY + 2 * fH / 3));
        rkGfx.SetForegroundColor(10, 20, 230, 255);
        rkGfx.FilledRect(CGUIRect(fX, fY + 2 * fH / 3, fX + fW, fY + fH));
        rkGfx.SetForegroundColor(250, 250, 0, 255);
        rkGfx.FilledRect(CGUIRect(fX + 5, fY + 3, fX + 17, fY + fH - 4));
        return true;
    }
};

class BitmapPlaneVorbTest : public vorbtest::VorbFixture
{
protected:
    void SetUp() override { MakeWrap(new HeapGfxEnv(800, 480)); }
    void TearDown() override
    {
        // The recorder was made from the wrapper's library, so it is given back before the base
        // class takes the wrapper down. Doing it here covers tests that leave early on a failed
        // assertion.
        if (m_pkRecorder != nullptr)
        {
            m_pkRecorder->Release();
        }
        vorbtest::VorbFixture::TearDown();
    }

    CGUIBitmapPlane_Vorb* Plane(unsigned int uiID)
    {
        // Null when the ID is unknown or the plane is of another kind; callers check it.
        return dynamic_cast<CGUIBitmapPlane_Vorb*>(m_pkWrap->GetBitmapPlane(uiID));
    }

    // A snapshot of the object, taken over an opaque black background.
    unsigned int Snapshot(PaintedObject& rkOwner)
    {
        // The checks in this method are EXPECTs because it returns a value, and the fatal ASSERTs
        // work only in functions returning void.
        const unsigned int uiID =
            m_pkWrap->CreateBitmapPlane(rkOwner, rkOwner.GetCurrentWidth(), rkOwner.GetCurrentHeight());
        EXPECT_NE(0u, uiID);
        EXPECT_TRUE(m_pkWrap->DrawToBitmap(uiID));
        // Cleared while the plane is the target. DrawToBitmap(0) then ends drawing to it, and
        // RenderToBitmap makes its own switch to the plane and back.
        m_pkWrap->GetBitmapPlane(uiID)->Clear(0, 0, 0, 255);
        m_pkWrap->DrawToBitmap(0);
        rkOwner.RenderToBitmap(uiID, 0.0f, 0.0f);
        return uiID;
    }

    void ClearScreen()
    {
        // The clip has to span the screen before the fill, or pixels outside an earlier clip would
        // keep their old colours.
        OpenScreen();
        m_pkWrap->SetForegroundColor(0, 0, 0, 255);
        m_pkWrap->FilledRect(CGUIRect(0, 0, 800, 480));
    }

    RecordingScreen* m_pkRecorder = nullptr;
};
} // namespace

TEST_F(BitmapPlaneVorbTest, TextureIsTheNextPowerOfTwo)
{
    const struct
    {
        float m_fWidth;
        float m_fHeight;
        unsigned int m_uiTextureWidth;
        // The size is cut to whole pixels before it is rounded up: 2.5 becomes 2 and stays 2,
        // while 3.9 becomes 3 and then 4. A power of two is kept, so 64 does not become 128.
        unsigned int m_uiTextureHeight;
    } akCases[] = {{100, 50, 128, 64}, {64, 64, 64, 64}, {65, 1, 128, 1}, {3.9f, 2.5f, 4, 2}};
    PaintedObject kOwner(nullptr, 0, 0, 100, 50);
    for (const auto& rkCase : akCases)
    {
        CGUIBitmapPlane_Vorb kPlane(1, kOwner, rkCase.m_fWidth, rkCase.m_fHeight);
        Vorb_Bitmap* pkBitmap = kPlane.GetInternalBitmap();
        ASSERT_NE(nullptr, pkBitmap) << rkCase.m_fWidth;
        EXPECT_EQ(rkCase.m_uiTextureWidth, pkBitmap->GetWidth()) << rkCase.m_fWidth;
        EXPECT_EQ(rkCase.m_uiTextureHeight, pkBitmap->GetHeight()) << rkCase.m_fWidth;
        // The used share is taken from the uncut size: 100 / 128 = 0.78125, and 2.5 / 2 = 1.25,
        // which is above one.
        EXPECT_FLOAT_EQ(rkCase.m_fWidth / rkCase.m_uiTextureWidth, kPlane.GetTexUsedU());
        EXPECT_FLOAT_EQ(rkCase.m_fHeight / rkCase.m_uiTextureHeight, kPlane.GetTexUsedV());
        EXPECT_EQ(4u, kPlane.GetBytesPerPixel());
        EXPECT_EQ(0x4000003u, kPlane.GetImageType());
    }
}

TEST_F(BitmapPlaneVorbTest, CoordinatesReadBackAsSetAndShapeTheMapping)
{
    // A plane of 100x50 in a texture of 128x64 uses 100 / 128 = 50 / 64 = 0.78125 of it both ways.
    // The corner getters leave that factor out: 1 means the edge of the used part, not of the
    // texture.
    PaintedObject kOwner(nullptr, 0, 0, 100, 50);
    CGUIBitmapPlane_Vorb kPlane(1, kOwner, 100, 50);
    EXPECT_FLOAT_EQ(0.78125f, kPlane.GetTexUsedU());
    EXPECT_FLOAT_EQ(0.78125f, kPlane.GetTexUsedV());
    EXPECT_FLOAT_EQ(0.0f, kPlane.GetTopLeftU());
    EXPECT_FLOAT_EQ(1.0f, kPlane.GetBottomLeftV());
    EXPECT_FLOAT_EQ(1.0f, kPlane.GetBottomRightU());
    EXPECT_FLOAT_EQ(1.0f, kPlane.GetBottomRightV());
    EXPECT_FLOAT_EQ(1.0f, kPlane.GetTopRightU());
    EXPECT_FLOAT_EQ(0.0f, kPlane.GetTopRightV());
    // One texel per pixel: the texture's full width spans 128 plane pixels.
    EXPECT_FLOAT_EQ(128.0f, kPlane.GetTextureUAxis()[0]);
    EXPECT_FLOAT_EQ(64.0f, kPlane.GetTextureVAxis()[1]);
    // The origin is the plane's top left corner, measured from its centre: minus half of 100 and
    // of 50.
    EXPECT_FLOAT_EQ(-50.0f, kPlane.GetTextureOrigin()[0]);
    EXPECT_FLOAT_EQ(-25.0f, kPlane.GetTextureOrigin()[1]);

    // Half the span over the same 100 pixels stretches the texture to twice its size: 100 / (0.5 *
    // 0.78125) = 256.
    kPlane.SetTopRightU(0.5f);
    EXPECT_FLOAT_EQ(0.5f, kPlane.GetTopRightU());
    EXPECT_FLOAT_EQ(256.0f, kPlane.GetTextureUAxis()[0]);
    // Mirrored: the origin moves to the other side.
    kPlane.SetTopLeftU(1.0f);
    kPlane.SetTopRightU(0.0f);
    // The span is now 0 - 1, which turns the axis round to -128. The left edge at -50 shows the
    // used end, so the texture's start lies at -50 + 0.78125 * 128 = 50.
    EXPECT_FLOAT_EQ(-128.0f, kPlane.GetTextureUAxis()[0]);
    EXPECT_FLOAT_EQ(50.0f, kPlane.GetTextureOrigin()[0]);
    // Equal spans leave the mapping alone.
    kPlane.SetTopRightU(1.0f);
    // Left and right are both 1 here. A span of zero has no axis, since the width would be divided
    // by it, so the former one stays.
    EXPECT_FLOAT_EQ(-128.0f, kPlane.GetTextureUAxis()[0]);

    // New factors keep what the getters return.
    kPlane.SetTexUsed(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(1.0f, kPlane.GetTopLeftU());
    EXPECT_FLOAT_EQ(1.0f, kPlane.GetBottomLeftV());
    EXPECT_FLOAT_EQ(0.5f, kPlane.GetTexUsedU());
}

TEST_F(BitmapPlaneVorbTest, ResizingKeepsThePlaneCentred)
{
    PaintedObject kOwner(nullptr, 0, 0, 100, 50);
    CGUIBitmapPlane_Vorb kPlane(1, kOwner, 100, 50);
    const float fX = kPlane.GetXOffset();
    // With false the centre moves by half the change, 20 / 2 = 10, which leaves the left edge in
    // place. With true, as below, the centre stays and both edges move.
    kPlane.SetWidth(120, false);
    EXPECT_FLOAT_EQ(fX + 10.0f, kPlane.GetXOffset());
    EXPECT_FLOAT_EQ(120.0f, kPlane.GetWidth());
    kPlane.SetWidth(100, true);
    EXPECT_FLOAT_EQ(fX + 10.0f, kPlane.GetXOffset());
    const float fY = kPlane.GetYOffset();
    kPlane.SetHeight(40, false);
    // The same rule downwards: 50 to 40 is a change of -10, so the offset goes down by 5.
    EXPECT_FLOAT_EQ(fY - 5.0f, kPlane.GetYOffset());
    // The quad follows the new size.
    const Vorb_Vector3* pkVertices =
        static_cast<const Vorb_Vector3*>(kPlane.GetPrimitive()->GetBuffer(Vorb_Primitive::BUFFER_COORD));
    ASSERT_NE(nullptr, pkVertices);
    // Vertices are relative to the plane's centre, so a size of 100x40 runs from (-50, -20) to
    // (50, 20). Vertices 0 and 2 are opposite corners.
    EXPECT_FLOAT_EQ(-50.0f, pkVertices[0].x);
    EXPECT_FLOAT_EQ(-20.0f, pkVertices[0].y);
    EXPECT_FLOAT_EQ(50.0f, pkVertices[2].x);
    EXPECT_FLOAT_EQ(20.0f, pkVertices[2].y);
    EXPECT_FLOAT_EQ(-50.0f, kPlane.GetTextureOrigin()[0]);
    EXPECT_FLOAT_EQ(-20.0f, kPlane.GetTextureOrigin()[1]);
}

TEST_F(BitmapPlaneVorbTest, PlaneDistanceFollowsTheVirtualScreen)
{
    PaintedObject kOwner(nullptr, 0, 0, 100, 50);
    const unsigned int uiID = m_pkWrap->CreateBitmapPlane(kOwner, 100, 50);
    CGUIBitmapPlane* pkPlane = m_pkWrap->GetBitmapPlane(uiID);
    // The distance at which one unit covers one pixel with a field of view of 50 degrees: half the
    // virtual width over tan 25, so 400 / 0.4663 = 857.8. For the plane's own width of 100 it is
    // 50 / 0.4663 = 107.2.
    EXPECT_NEAR(857.8, pkPlane->Get2DPlaneDistance(), 0.1);
    EXPECT_NEAR(857.8, pkPlane->GetZ(), 0.1);
    ASSERT_TRUE(m_pkWrap->DrawToBitmap(uiID));
    // With the plane as the target, the virtual screen takes its size; the distance is worked out
    // from the current one and so changes with it.
    EXPECT_EQ(100u, m_pkWrap->GetVirtualScreenWidth());
    EXPECT_EQ(50u, m_pkWrap->GetVirtualScreenHeight());
    EXPECT_NEAR(107.2, pkPlane->Get2DPlaneDistance(), 0.1);
    ASSERT_TRUE(m_pkWrap->DrawToScreen());
    EXPECT_EQ(m_pkWrap->GetScreen(), m_pkWrap->GetRenderBitmap());
    EXPECT_NEAR(857.8, pkPlane->Get2DPlaneDistance(), 0.1);
}

TEST_F(BitmapPlaneVorbTest, SnapshotDrawnBackPlainlyReproducesTheOwner)
{
    PaintedObject kOwner(nullptr, 30, 20, 100, 50);
    ClearScreen();
    kOwner.HandleDraw(CGUIRect(0, 0, 800, 480));
    // A copy of the frame, since the buffer is cleared and drawn over below. The two pixels
    // checked next make sure that the reference is not just an empty screen.
    const std::vector<uint32_t> kReference = m_pkEnv->m_kPixels;
    ASSERT_EQ(0xFFC81E28u, m_pkEnv->Pixel(30, 20));
    ASSERT_EQ(0xFFFAFA00u, m_pkEnv->Pixel(35, 23));

    const unsigned int uiID = Snapshot(kOwner);
    CGUIBitmapPlane_Vorb* pkPlane = Plane(uiID);
    ASSERT_NE(nullptr, pkPlane);
    // Drawing went back to the screen afterwards.
    EXPECT_EQ(m_pkWrap->GetScreen(), m_pkWrap->GetRenderBitmap());
    EXPECT_FALSE(pkPlane->GetTexture()->IsLocked());

    // Clearing first makes sure that the pixels compared come from the plane and not from the
    // owner's own drawing.
    ClearScreen();
    pkPlane->DoDraw();
    EXPECT_EQ(kReference, m_pkEnv->m_kPixels);

    // The plane's data are the owner's pixels, row by row.
    std::unique_ptr<Zt_TArray<unsigned char>> pkData(m_pkWrap->GetBitmapPlaneData(uiID));
    ASSERT_NE(nullptr, pkData);
    ASSERT_EQ(100u * 50u * 4u, pkData->GetQuantity());
    for (unsigned int y = 0; y < 50; ++y)
    {
        // A row is 100 * 4 = 400 bytes. Row y of the plane is matched with the screen from (30, 20
        // + y), the owner's place.
        ASSERT_EQ(0, std::memcmp(&(*pkData)[y * 400], &kReference[(20 + y) * 800 + 30], 400)) << "row " << y;
    }
    EXPECT_EQ(m_pkWrap->GetScreen(), m_pkWrap->GetRenderBitmap());
}

TEST_F(BitmapPlaneVorbTest, TurnedOrGrownPlanesAreDrawnInPerspective)
{
    PaintedObject kOwner(nullptr, 30, 20, 100, 50);
    const unsigned int uiID = Snapshot(kOwner);
    CGUIBitmapPlane_Vorb* pkPlane = Plane(uiID);
    ASSERT_NE(nullptr, pkPlane);
    m_pkRecorder = new RecordingScreen(m_pkWrap->GetLibrary(), 800, 480);
    // Render states are set on the wrapper's screen although the recorder is the one drawn to, so
    // they are read from there.
    m_pkRecorder->m_pkStateSource = m_pkWrap->GetScreen();
    m_pkWrap->SetRenderBitmap(m_pkRecorder);
    const float fSavedFieldOfView = m_pkRecorder->GetFieldOfView();
    const Vorb_Vector2 kSavedOffset = m_pkRecorder->GetOffset();

    // Unturned: a plain blit from the texture's corner to the owner's place.
    pkPlane->DoDraw();
    ASSERT_EQ(std::vector<std::string>{"Blit"}, m_pkRecorder->Names());
    // The blit takes the whole 128x64 texture, not just the 100x50 in use. Then come source 0, 0,
    // target 30, 20, no flags, full alpha and no key.
    EXPECT_EQ((std::vector<float>{128, 64, 0, 0, 30, 20, 0, 255, 0}), m_pkRecorder->m_kCalls[0].m_kArgs);
    EXPECT_EQ(pkPlane->GetInternalBitmap(), m_pkRecorder->m_kCalls[0].m_pkSource);

    // Half a turn about the view axis negates both texture axes.
    m_pkRecorder->m_kCalls.clear();
    pkPlane->SetRotationZ(180.0f);
    pkPlane->SetAlphaValues(77, 0, 0, 0);
    pkPlane->DoDraw();
    ASSERT_EQ(std::vector<std::string>{"DrawPrimitive3"}, m_pkRecorder->Names());
    // Refers into m_kCalls, so it may be used only until the list is cleared for the next part.
    const std::vector<float>& rkArgs = m_pkRecorder->m_kCalls[0].m_kArgs;
    EXPECT_EQ(4.0f, rkArgs[0]);
    // The diagonal of the rotation: cos 180 = -1 for x and y, while z, the axis turned about,
    // keeps 1.
    EXPECT_NEAR(-1.0f, rkArgs[1], 1e-5);
    EXPECT_NEAR(-1.0f, rkArgs[2], 1e-5);
    EXPECT_NEAR(1.0f, rkArgs[3], 1e-5);
    EXPECT_FLOAT_EQ(pkPlane->GetXOffset(), rkArgs[4]);
    EXPECT_FLOAT_EQ(pkPlane->GetYOffset(), rkArgs[5]);
    EXPECT_FLOAT_EQ(pkPlane->GetZ(), rkArgs[6]);
    EXPECT_EQ(pkPlane->GetPrimitive(), m_pkRecorder->m_kCalls[0].m_pPointer);
    const float fZ = pkPlane->GetZ();
    // Texturing on, mapping mode, alpha on and the alpha of 77 set above, then origin, u axis and
    // v axis of the texture. The plane's origin (-50, -25) is turned to (50, 25), moved to the
    // plane's position and shifted by -1. The axes are turned too and one shorter than the plane's
    // 128 and 64.
    const std::vector<float> kState = {
        1, 2, 1,   77, 50 + pkPlane->GetXOffset() - 1, 25 + pkPlane->GetYOffset() - 1, fZ, -127, 0,
        0, 0, -63, 0};
    ASSERT_EQ(kState.size(), m_pkRecorder->m_kStateAtDraw.size());
    for (std::size_t i = 0; i < kState.size(); ++i)
    {
        EXPECT_NEAR(kState[i], m_pkRecorder->m_kStateAtDraw[i], 1e-3) << "state " << i;
    }
    EXPECT_EQ(static_cast<void*>(pkPlane->GetTexture()), m_pkRecorder->m_pStateTexture);
    // The view centres on the owner: (30 + 50 - 400, 20 + 25 - 240).
    EXPECT_EQ((std::vector<float>{1, 1, -320, -195, 50}), m_pkRecorder->m_kViewAtDraw);
    // Afterwards texturing is off and the view is back.
    EXPECT_FALSE(m_pkWrap->GetScreen()->GetRenderState().Get(Vorb_RenderState::RS_TEXTURE_ENABLE).m_b);
    EXPECT_EQ(fSavedFieldOfView, m_pkRecorder->GetFieldOfView());
    EXPECT_EQ(kSavedOffset.x, m_pkRecorder->GetOffset().x);

    // Grown to twice the reference size, without turning.
    m_pkRecorder->m_kCalls.clear();
    // Without a turn, a size other than the one the plane was made with is enough to leave the
    // plain blit.
    pkPlane->ResetRotation();
    kOwner.SetWidth(200);
    kOwner.SetHeight(100);
    // SetWidth and SetHeight do not count for drawing until this call makes them the current size,
    // which the next line checks.
    kOwner.UpdateInvalidation();
    ASSERT_EQ(200.0f, kOwner.GetCurrentWidth());
    pkPlane->DoDraw();
    ASSERT_EQ(std::vector<std::string>{"DrawPrimitive3"}, m_pkRecorder->Names());
    // The scale is current size over reference size, 200 / 100 and 100 / 50.
    EXPECT_EQ(2.0f, m_pkRecorder->m_kViewAtDraw[0]);
    EXPECT_EQ(2.0f, m_pkRecorder->m_kViewAtDraw[1]);
    // Needed before TearDown releases the recorder, so that the wrapper is not left pointing to
    // it.
    m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
}

namespace
{
// A plane that lays its turned picture over the whole clip when m_bWhole is set, as every turned plane
// drawn through the scratch bitmap was laid over before, and counts the draws kept to a smaller area.
class WholeAreaPlane : public CGUIBitmapPlane_Vorb
{
public:
    using CGUIBitmapPlane_Vorb::CGUIBitmapPlane_Vorb;

    bool m_bWhole = false;
    // Mutable because ScratchArea is const. Whole-area draws return before the count, so it speaks
    // only for the narrowed ones.
    mutable unsigned int m_uiSmaller = 0;

protected:
    // The one place where the two variants differ: the rest of the drawing is the base's code, so
    // a difference in the frames must come from the area chosen here.
    Vorb_Cliprect ScratchArea(const Vorb_Bitmap& rkView, const Vorb_Cliprect& kClip,
                              const Vorb_Matrix3& kRotation, const Vorb_Vector3& kTranslation) const override
    {
        if (m_bWhole)
        {
            return kClip;
        }
        const Vorb_Cliprect kArea = CGUIBitmapPlane_Vorb::ScratchArea(rkView, kClip, kRotation, kTranslation);
        if (kArea.x1 != kClip.x1 || kArea.y1 != kClip.y1 || kArea.x2 != kClip.x2 || kArea.y2 != kClip.y2)
        {
            ++m_uiSmaller;
        }
        return kArea;
    }
};

// Stripes of colours, some of them translucent, across and down the bitmap, over black: a translucent
// fill is laid over what is there.
void Ground(Vorb_Bitmap& rkBitmap)
{
    // The black base wipes the frame before, which would otherwise show through the translucent
    // stripes and make two passes differ for no fault of the plane.
    rkBitmap.FillRect(800, 480, 0, 0, rkBitmap.ColorFromARGB(255, 0, 0, 0), VORB_FLAG_REPLACE);
    const unsigned char aucColours[][4] = {{255, 16, 32, 48},   {128, 192, 64, 32}, {255, 32, 224, 160},
                                           {64, 255, 255, 255}, {0, 90, 10, 200},   {192, 128, 128, 0}};
    for (unsigned int i = 0; i < 6; ++i)
    {
        const unsigned char* pucC = aucColours[i];
        // Six stripes of 134 make 804 pixels, so the full width of 800 is covered and the last one
        // is cut.
        rkBitmap.FillRect(134, 480, static_cast<int>(134 * i), 0,
                          rkBitmap.ColorFromARGB(pucC[0], pucC[1], pucC[2], pucC[3]), VORB_FLAG_REPLACE);
        // Shifted by three so that a row of one colour crosses columns of others. The rows start
        // at 20, 100 and so on to 420, each 30 high, with gaps that leave the columns visible.
        const unsigned char* pucD = aucColours[(i + 3) % 6];
        rkBitmap.FillRect(800, 30, 0, static_cast<int>(80 * i + 20),
                          rkBitmap.ColorFromARGB(pucD[0], pucD[1], pucD[2], pucD[3]), VORB_FLAG_REPLACE);
    }
}
} // namespace

// A turned plane drawn through the scratch bitmap, cleared and laid over only around the plane, leaves
// every bit of the target as laid over the whole clip did: at many angles, opaque and translucent pictures,
// at full and part strength, onto the screen and onto targets of the formats display layers have, under the
// whole clip and a part of it.
TEST_F(BitmapPlaneVorbTest, TurnedPlaneThroughTheScratchLeavesTheTargetAsTheWholeClipDid)
{
    PaintedObject kOwner(nullptr, 250, 140, 300, 200);
    // Built directly and not through CreateBitmapPlane, because the wrapper would make its own
    // kind of plane without the switch.
    WholeAreaPlane kPlane(900, kOwner, 300, 200);
    kPlane.SetPos2D(0.0f, 0.0f);
    const struct
    {
        const char* pcName;
        unsigned int uiType; // 0: the screen itself
    } akTargets[] = {{"screen", 0},
                     {"RGB565", VORB_TYPE_RGB565},
                     {"RGBX32", VORB_TYPE_RGB32},
                     {"grey", VORB_TYPE_A8},
                     {"ARGB4444", VORB_TYPE_ARGB4444}};
    // Degrees about x, y and z. 85 and 89 are almost edge-on, -95 shows the back, and a turn about
    // z alone keeps the plane parallel to the screen.
    const float afAngles[][3] = {{25, 0, 0},  {-60, 0, 0}, {85, 0, 0},   {-95, 0, 0}, {0, 40, 0},
                                 {0, -75, 0}, {0, 89, 0},  {30, 20, 10}, {0, 0, 180}, {0, 0, 33}};
    // Left, top, right and bottom, the last two inclusive as in the 799 and 479 of the full clip.
    // The smaller one cuts into the owner, which covers x 250 to 549 and y 140 to 339, or leaves
    // it whole, depending on how far the turned picture reaches.
    const unsigned int auiClips[][4] = {{0, 0, 799, 479}, {100, 50, 600, 400}};
    unsigned int uiDraws = 0;
    for (bool bTranslucent : {false, true})
    {
        // The picture: a pattern of every colour, its alpha opaque or running through 0 to 255.
        ASSERT_TRUE(kPlane.DrawToBitmap());
        Vorb_Bitmap* pkPicture = kPlane.GetInternalBitmap();
        ASSERT_NE(nullptr, pkPicture);
        // Written straight into the texture, which is possible only between DrawToBitmap and
        // FinishDrawToBitmap. Rows advance by the pitch, as they may be longer than width * 4.
        unsigned char* pucRow = static_cast<unsigned char*>(pkPicture->GetMemory());
        ASSERT_NE(nullptr, pucRow);
        for (unsigned int y = 0; y < pkPicture->GetHeight(); ++y, pucRow += pkPicture->GetPitch())
        {
            for (unsigned int x = 0; x < pkPicture->GetWidth(); ++x)
            {
                // Translucent alpha wraps at 256: x = 40 in row 0 gives 280 & 0xFF = 24.
                // Neighbouring pixels thus differ, so a picture shifted by one pixel would show.
                const uint32_t uiAlpha = bTranslucent ? (x * 7 + y * 3) & 0xFF : 0xFF;
                // Unsigned products wrap by definition; the low 24 bits are the colour and leave
                // the alpha byte alone.
                const uint32_t uiPixel = (uiAlpha << 24) | ((x * 2654435761u + y * 40503u) & 0xFFFFFF);
                std::memcpy(pucRow + 4 * x, &uiPixel, 4);
            }
        }
        kPlane.FinishDrawToBitmap();
        m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
        for (const auto& rkTarget : akTargets)
        {
            Vorb_Bitmap* pkTarget = m_pkWrap->GetScreen();
            if (rkTarget.uiType != 0)
            {
                // Same size as the screen, so clips and ground fit it without change. Released at
                // the end of this round, unlike the screen, which belongs to the wrapper.
                pkTarget = m_pkWrap->GetScreen()->CreateBitmap(rkTarget.uiType, 800, 480, false, nullptr);
            }
            ASSERT_NE(nullptr, pkTarget) << rkTarget.pcName;
            for (const float* pfAngle : afAngles)
            {
                for (const unsigned int* puiClip : auiClips)
                {
                    for (unsigned char ucAlpha : {255, 130})
                    {
                        std::vector<unsigned char> akFrames[2];
                        for (bool bWhole : {true, false})
                        {
                            m_pkWrap->SetRenderBitmap(pkTarget);
                            // The full clip is set for the ground, so that it also renews what
                            // lies outside the test's clip. The plane is then drawn under the clip
                            // of the case.
                            pkTarget->SetCliprect(0, 0, 799, 479);
                            Ground(*pkTarget);
                            pkTarget->SetCliprect(puiClip[0], puiClip[1], puiClip[2], puiClip[3]);
                            kPlane.m_bWhole = bWhole;
                            // Both variants start unturned, so the angles of the case before have
                            // no part in the result.
                            kPlane.ResetRotation();
                            kPlane.SetRotationX(pfAngle[0]);
                            kPlane.SetRotationY(pfAngle[1]);
                            kPlane.SetRotationZ(pfAngle[2]);
                            kPlane.SetAlphaValues(ucAlpha, 0, 0, 0);
                            kPlane.DoDraw();
                            // The screen's pixels are the environment's buffer.
                            const bool bScreen = pkTarget == m_pkWrap->GetScreen();
                            const unsigned char* pucPixels =
                                bScreen ? reinterpret_cast<const unsigned char*>(m_pkEnv->m_kPixels.data())
                                        : static_cast<const unsigned char*>(pkTarget->Lock());
                            ASSERT_NE(nullptr, pucPixels);
                            // A copy of all bytes, since the second variant draws over the same
                            // target. Frame 0 is the whole-clip one and frame 1 the narrowed one;
                            // comparing every byte also finds a change outside the clip.
                            akFrames[bWhole ? 0 : 1].assign(pucPixels,
                                                            pucPixels + pkTarget->GetPitch() * 480u);
                            if (!bScreen)
                            {
                                pkTarget->Unlock(0, 0, 0, 0);
                            }
                        }
                        ++uiDraws;
                        EXPECT_TRUE(akFrames[0] == akFrames[1])
                            << rkTarget.pcName << (bTranslucent ? ", translucent" : ", opaque") << ", turned "
                            << pfAngle[0] << "/" << pfAngle[1] << "/" << pfAngle[2] << ", clip from "
                            << puiClip[0] << "," << puiClip[1] << ", alpha " << int(ucAlpha);
                    }
                }
            }
            // The wrapper lets go of the target before it is released below.
            m_pkWrap->SetRenderBitmap(m_pkWrap->GetScreen());
            if (pkTarget != m_pkWrap->GetScreen())
            {
                pkTarget->Release();
            }
        }
    }
    // Opaque pictures on the screen take no scratch bitmap; every other draw did, and most of them laid over
    // less than the clip.
    EXPECT_GT(kPlane.m_uiSmaller, uiDraws / 2);
}

TEST_F(BitmapPlaneVorbTest, AnEmptyOwnerGivesAPlaneWithoutTexture)
{
    PaintedObject kOwner(nullptr, 10, 10, 0, 0);
    // An owner without size still gets a plane and an ID, so callers need no special case. Just
    // the texture is absent.
    const unsigned int uiID = m_pkWrap->CreateBitmapPlane(kOwner, 0, 0);
    ASSERT_NE(0u, uiID);
    CGUIBitmapPlane_Vorb* pkPlane = Plane(uiID);
    ASSERT_NE(nullptr, pkPlane);
    EXPECT_EQ(nullptr, pkPlane->GetTexture());
    EXPECT_EQ(nullptr, pkPlane->GetInternalBitmap());
    // Choosing it as the target succeeds, while finishing reports false because there is no
    // texture to finish.
    EXPECT_TRUE(m_pkWrap->DrawToBitmap(uiID));
    EXPECT_FALSE(pkPlane->FinishDrawToBitmap());
    pkPlane->Clear(1, 2, 3, 4);
    m_pkWrap->DrawToBitmap(0);
    ClearScreen();
    const std::vector<uint32_t> kBefore = m_pkEnv->m_kPixels;
    pkPlane->DoDraw();
    EXPECT_EQ(kBefore, m_pkEnv->m_kPixels);
    std::unique_ptr<Zt_TArray<unsigned char>> pkData(m_pkWrap->GetBitmapPlaneData(uiID));
    ASSERT_NE(nullptr, pkData);
    // Without pixels the data are an empty array, not a null pointer.
    EXPECT_EQ(0u, pkData->GetQuantity());
}

TEST_F(BitmapPlaneVorbTest, PlaneIsWrittenAsABmpFile)
{
    TempTree kTree;
    PaintedObject kOwner(nullptr, 30, 20, 24, 9);
    const unsigned int uiID = Snapshot(kOwner);
    ClearScreen();
    kOwner.HandleDraw(CGUIRect(0, 0, 800, 480));
    // The file goes into the temporary tree, so no other run can have left it there.
    CGUIBitmapWriter::WriteBitmapPlaneToBMP(kTree.ZtPath("plane.bmp"), uiID);
    std::ifstream kFile(kTree.Path("plane.bmp"), std::ios::binary);
    // The extra parentheses keep the compiler from reading this line as a function declaration.
    const std::vector<unsigned char> kBytes((std::istreambuf_iterator<char>(kFile)),
                                            std::istreambuf_iterator<char>());
    // A BMP starts with a file header of 14 bytes and an info header of 40. The pixels take 24 * 9
    // * 4 = 864 bytes, which makes 918; rows of four-byte pixels need no padding.
    ASSERT_EQ(54u + 24u * 9u * 4u, kBytes.size());
    // Width and height are little-endian fields at offsets 18 and 22. Their lowest byte is enough
    // for sizes below 256.
    EXPECT_EQ(24u, kBytes[18]);
    EXPECT_EQ(9u, kBytes[22]);
    // Bottom row first; each pixel blue, green, red, alpha like the screen's memory.
    for (unsigned int y = 0; y < 9; ++y)
    {
        // Picture row 0 is the last of the nine in the file, at 54 + 8 * 96 = 822.
        const unsigned char* pucRow = &kBytes[54 + (8 - y) * 24 * 4];
        ASSERT_EQ(0, std::memcmp(pucRow, &m_pkEnv->m_kPixels[(20 + y) * 800 + 30], 24 * 4)) << "row " << y;
    }
}

TEST_F(BitmapPlaneVorbTest, ScreenshotsGoToTheNextFreeName)
{
    TempTree kTree;
    CGUI* pkRoot = new CGUI(0, 0, 16, 8, ObjectHandle_t(0));
    new PaintedObject(pkRoot, 2, 1, 12, 6);
    pkRoot->UpdateInvalidation();
    const Zt_String kPrefix = kTree.ZtPath("screenshot");
    // The counter is shared by the whole process and may have moved in earlier tests, so names are
    // built from its present value.
    const unsigned int uiFirst = CGUIBitmapWriter::GetCounter();
    // Takes the name the writer would try first, which forces it on to the next number.
    kTree.File("screenshot_" + std::to_string(uiFirst) + ".bmp", "x");
    CGUIBitmapWriter::CreateScreenshot(kPrefix);
    const std::string kName = kTree.Path("screenshot_" + std::to_string(uiFirst + 1) + ".bmp");
    std::ifstream kFile(kName, std::ios::binary);
    const std::vector<unsigned char> kBytes((std::istreambuf_iterator<char>(kFile)),
                                            std::istreambuf_iterator<char>());
    // Taken down before the assertions, since a failing ASSERT leaves the test and the root would
    // not be deleted.
    m_pkWrap->DeInit();
    delete pkRoot;
    ASSERT_EQ(54u + 16u * 8u * 4u, kBytes.size());
    // The counter stays at the name written.
    EXPECT_EQ(uiFirst + 1, CGUIBitmapWriter::GetCounter());
    // Row 1 of the picture is the object's first row: red from x = 2.
    const unsigned char* pucRow1 = &kBytes[54 + (7 - 1) * 16 * 4];
    const unsigned char aucRed[4] = {40, 30, 200, 255};
    // The object is 12 wide from x = 2, so its red row covers 2 to 13. Both ends are checked, and
    // so are the pixels just outside at 1 and 14, to catch a picture shifted by one.
    EXPECT_EQ(0, std::memcmp(pucRow1 + 2 * 4, aucRed, 4));
    EXPECT_EQ(0, std::memcmp(pucRow1 + 13 * 4, aucRed, 4));
    EXPECT_NE(0, std::memcmp(pucRow1 + 1 * 4, aucRed, 4));
    EXPECT_NE(0, std::memcmp(pucRow1 + 14 * 4, aucRed, 4));
}

TEST_F(BitmapPlaneVorbTest, ClearFillsThePlaneAlsoWhileItIsTheTarget)
{
    // A plain object will do, because only Clear writes to the plane. 5x3 is not a power of two,
    // so the data must also leave out the unused part of the texture.
    CGUIObject kOwner(nullptr, 0, 0, 5, 3, ObjectHandle_t(0));
    const unsigned int uiID = m_pkWrap->CreateBitmapPlane(kOwner, 5, 3);
    CGUIBitmapPlane_Vorb* pkPlane = Plane(uiID);
    ASSERT_NE(nullptr, pkPlane);
    // Reads the plane back and checks all 15 pixels. The label tells the two uses apart, and a
    // failing ASSERT leaves only this lambda, not the test.
    auto ExpectAll = [&](uint32_t uiColour, const char* pcWhen)
    {
        std::unique_ptr<Zt_TArray<unsigned char>> pkData(m_pkWrap->GetBitmapPlaneData(uiID));
        ASSERT_NE(nullptr, pkData);
        ASSERT_EQ(5u * 3u * 4u, pkData->GetQuantity());
        for (unsigned int i = 0; i < 15; ++i)
        {
            uint32_t uiPixel = 0;
            // Copied byte by byte because the data are an unsigned char array and not one of
            // 32-bit words.
            std::memcpy(&uiPixel, &(*pkData)[i * 4], 4);
            EXPECT_EQ(uiColour, uiPixel) << pcWhen << " pixel " << i;
        }
    };
    // While the plane is the target its texture is locked for drawing already.
    ASSERT_TRUE(m_pkWrap->DrawToBitmap(uiID));
    ASSERT_TRUE(pkPlane->GetTexture()->IsLocked());
    // Clear has to use the lock that is there and leave it in place, or drawing could not go on
    // afterwards.
    pkPlane->Clear(10, 20, 30, 255);
    EXPECT_TRUE(pkPlane->GetTexture()->IsLocked());
    m_pkWrap->DrawToBitmap(0);
    EXPECT_FALSE(pkPlane->GetTexture()->IsLocked());
    ExpectAll(0xFF0A141Eu, "as the target");

    // Outside drawing Clear locks and unlocks the texture itself. The colour replaces the former
    // one and is not blended with it: alpha 128 is stored as 0x80 with 1, 2, 3 unchanged.
    pkPlane->Clear(1, 2, 3, 128);
    EXPECT_FALSE(pkPlane->GetTexture()->IsLocked());
    ExpectAll(0x80010203u, "outside drawing");
}

// The plane owns its texture: a new one replaces the former, which is freed (the leak
// check sees a lost one), and handing back the current one keeps it.
TEST_F(BitmapPlaneVorbTest, SetTextureFreesTheFormerAndKeepsTheSame)
{
    PaintedObject kOwner(nullptr, 0, 0, 100, 50);
    CGUIBitmapPlane_Vorb kPlane(1, kOwner, 100, 50);
    ASSERT_NE(nullptr, kPlane.GetTexture());
    // Of another size than the plane's own 128x64 texture. From SetTexture on it belongs to the
    // plane, so the test does not release it.
    Vorb_Texture* pkSecond =
        m_pkWrap->GetScreen()->CreateTexture(kPlane.GetInternalBitmap()->GetType(), 64, 32, 0);
    ASSERT_NE(nullptr, pkSecond);
    kPlane.SetTexture(pkSecond);
    ASSERT_EQ(pkSecond, kPlane.GetTexture());

    // Freeing the former texture without comparing the two would leave the plane with a freed one
    // here; the IsLocked call below then uses it once more.
    kPlane.SetTexture(kPlane.GetTexture());
    ASSERT_EQ(pkSecond, kPlane.GetTexture());
    EXPECT_FALSE(kPlane.GetTexture()->IsLocked());
}
