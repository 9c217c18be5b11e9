/*
 * Turns the texture mapping held in the render states into a texture frame: the values of u and v
 * at the bitmap's origin and their steps per pixel in x and y, plus the same for w in perspective.
 * The fixed mapping is only converted, the affine one is inverted, and the perspective one is
 * built from cross products. The first two store integer bits in float words, so whoever reads a
 * frame must know which kind of mapping filled it.
 */
#include "graphics/polygons/Vorb_PolyTexFrame.h"

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/polygons/Vorb_PolyMath.h"

namespace
{
// n counts from 10, so 10 reads RS_TEXTURE_PARAM itself and 13 the slot three further on.
float Param(const Vorb_RenderState& state, unsigned n)
{
    return state.Get(Vorb_RenderState::RS_TEXTURE_PARAM + n - 10).m_f;
}

// 1.5 becomes 98304. Values from 32768 upwards saturate and NaN gives 0, so extreme parameters
// still yield a defined step.
int32_t Fixed(float v)
{
    return Vorb_PolyTruncate(v * 65536.0f);
}

// A 16.16 step applied to a 16.16 distance, the product taken in floats.
uint32_t Scaled(int32_t step, int32_t distance)
{
    // Dividing the step by 65536 leaves the product in 16.16: a step of 131072 (2.0) over a
    // distance of 32768 (0.5) gives 65536 (1.0). The result is unsigned so that the caller's sum
    // wraps, where a signed overflow would be undefined.
    return static_cast<uint32_t>(
        Vorb_PolyTruncate(static_cast<float>(step) * (1.0f / 65536.0f) * static_cast<float>(distance)));
}
} // namespace

// Parameters 12 and 15, the third components used by the perspective mapping, are skipped, and no
// texture size is applied: the values are taken as 16.16 steps directly.
void Vorb_PolyComputeFixedFrame(const Vorb_RenderState& state, Vorb_Polygon_TextureFrame& frame)
{
    Vorb_SetTexFrameFixed(frame, TEXFRAME_U0, Fixed(Param(state, 10)));
    Vorb_SetTexFrameFixed(frame, TEXFRAME_V0, Fixed(Param(state, 11)));
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DUDX, Fixed(Param(state, 13)));
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DUDY, Fixed(Param(state, 14)));
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DVDX, Fixed(Param(state, 16)));
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DVDY, Fixed(Param(state, 17)));
}

// The parameters give the texture's corner and its two edge vectors on the bitmap; the inverse of
// that matrix gives texels per pixel. With corner (10, 20), edges (64, 0) and (0, 32) and a 128 x
// 32 texture, det is 2048, du/dx is 32 * 128 / 2048 = 2 and dv/dy is 1. The first pixel centre
// lies at x -9.5 from the corner, so u starts at -19.
void Vorb_PolyComputeAffineFrame(const Vorb_RenderState& state, float textureWidth, float textureHeight,
                                 Vorb_Polygon_TextureFrame& frame)
{
    const float originX = Param(state, 10);
    const float originY = Param(state, 11);
    const float ux = Param(state, 13);
    const float uy = Param(state, 14);
    const float vx = Param(state, 16);
    const float vy = Param(state, 17);
    const float det = ux * vy - uy * vx;
    float a;
    float b;
    float c;
    float d;
    if (det == 0.0f)
    {
        // A singular mapping has no inverse; the adjugate alone keeps it drawable.
        a = vy;
        b = -vx;
        c = -uy;
        d = ux;
    }
    else
    {
        a = vy * (textureWidth / det);
        b = vx * (-textureWidth / det);
        c = uy * (-textureHeight / det);
        d = ux * (textureHeight / det);
    }
    const int32_t duDx = Fixed(a);
    const int32_t duDy = Fixed(b);
    const int32_t dvDx = Fixed(c);
    const int32_t dvDy = Fixed(d);
    // Pixel centres, relative to the texture's corner.
    const int32_t x0 = Fixed(0.5f - originX);
    const int32_t y0 = Fixed(0.5f - originY);
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DUDX, duDx);
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DUDY, duDy);
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DVDX, dvDx);
    Vorb_SetTexFrameFixed(frame, TEXFRAME_DVDY, dvDy);
    // Built from the steps already rounded to 16.16, so the start value agrees with the steps
    // stored beside it.
    Vorb_SetTexFrameFixed(frame, TEXFRAME_U0, static_cast<int32_t>(Scaled(duDx, x0) + Scaled(duDy, y0)));
    Vorb_SetTexFrameFixed(frame, TEXFRAME_V0, static_cast<int32_t>(Scaled(dvDx, x0) + Scaled(dvDy, y0)));
}

// With o the origin and u, v the edge vectors, w comes from u x v, u from v x o and v from o x u.
// Each component is multiplied by the two view entries of the other axes instead of being divided
// by its own; the common factor m0 * m4 * m8 cancels when u and v are divided by w, and no
// division by a zero entry can arise here.
void Vorb_PolyComputePerspectiveFrame(const Vorb_RenderState& state, const Vorb_Bitmap& bitmap,
                                      float textureWidth, float textureHeight,
                                      Vorb_Polygon_TextureFrame& frame)
{
    const float ox = Param(state, 10);
    const float oy = Param(state, 11);
    const float oz = Param(state, 12);
    const float ux = Param(state, 13);
    const float uy = Param(state, 14);
    const float uz = Param(state, 15);
    const float vx = Param(state, 16);
    const float vy = Param(state, 17);
    const float vz = Param(state, 18);
    const Vorb_Matrix3& view = bitmap.GetProjectionMatrix();
    const float m0 = view(0, 0);
    const float m4 = view(1, 1);
    const float m8 = view(2, 2);
    const float cx = bitmap.GetCentre().x;
    const float cy = bitmap.GetCentre().y;
    float* f = frame.m_afValues;

    f[TEXFRAME_DWDX] = m4 * m8 * (uy * vz - uz * vy);
    f[TEXFRAME_DWDY] = m0 * m8 * (uz * vx - ux * vz);
    // The last term alone is the value at the view centre; taking off cx and cy steps moves it
    // back to pixel (0, 0).
    f[TEXFRAME_W0] = m0 * m4 * (ux * vy - uy * vx) - cx * f[TEXFRAME_DWDX] - cy * f[TEXFRAME_DWDY];

    f[TEXFRAME_DUDX] = textureWidth * m4 * m8 * (vy * oz - vz * oy);
    f[TEXFRAME_DUDY] = textureWidth * m0 * m8 * (vz * ox - vx * oz);
    f[TEXFRAME_U0] =
        textureWidth * m0 * m4 * (vx * oy - vy * ox) - cx * f[TEXFRAME_DUDX] - cy * f[TEXFRAME_DUDY];

    f[TEXFRAME_DVDX] = textureHeight * m4 * m8 * (oy * uz - oz * uy);
    f[TEXFRAME_DVDY] = textureHeight * m0 * m8 * (oz * ux - ox * uz);
    f[TEXFRAME_V0] =
        textureHeight * m0 * m4 * (ox * uy - oy * ux) - cx * f[TEXFRAME_DVDX] - cy * f[TEXFRAME_DVDY];
}
