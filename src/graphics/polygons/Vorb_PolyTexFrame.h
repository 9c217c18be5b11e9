#pragma once

#include "graphics/core/Vorb_Screen.h"

#include <cstdint>
#include <cstring>

class Vorb_Bitmap;
class Vorb_RenderState;

// Values of RS_TEXTURE_MAPPING.
enum Vorb_TextureMapping
{
    TEXMAP_AFFINE = 1,
    TEXMAP_PERSPECTIVE = 2,
    TEXMAP_FIXED = 5
};

// Values of RS_TEXTURE_WRITEBACK.
enum Vorb_TextureWriteback
{
    TEXWB_DEFAULT = 0,
    TEXWB_ADDITIVE = 2,
    TEXWB_COLOR = 3
};

// Word positions in a texture frame. The affine and fixed mappings keep 16.16 integers in the first six
// words; the perspective mapping keeps floats in all nine.
enum Vorb_TextureFrameWord
{
    TEXFRAME_U0 = 0,
    TEXFRAME_DUDX = 1,
    TEXFRAME_DUDY = 2,
    TEXFRAME_V0 = 3,
    TEXFRAME_DVDX = 4,
    TEXFRAME_DVDY = 5,
    TEXFRAME_W0 = 6,
    TEXFRAME_DWDX = 7,
    TEXFRAME_DWDY = 8
};

inline int32_t Vorb_TexFrameFixed(const Vorb_Polygon_TextureFrame& frame, unsigned word)
{
    int32_t v;
    std::memcpy(&v, &frame.m_afValues[word], sizeof v);
    return v;
}

inline void Vorb_SetTexFrameFixed(Vorb_Polygon_TextureFrame& frame, unsigned word, int32_t value)
{
    std::memcpy(&frame.m_afValues[word], &value, sizeof value);
}

// The mapping of the render states turned into the frame: the 16.16 layout for the affine and fixed
// mappings, the float layout (from the bitmap's view) for the perspective one. textureWidth and
// textureHeight scale the affine and perspective mappings.
void Vorb_PolyComputeFixedFrame(const Vorb_RenderState& state, Vorb_Polygon_TextureFrame& frame);
void Vorb_PolyComputeAffineFrame(const Vorb_RenderState& state, float textureWidth, float textureHeight,
                                 Vorb_Polygon_TextureFrame& frame);
void Vorb_PolyComputePerspectiveFrame(const Vorb_RenderState& state, const Vorb_Bitmap& bitmap,
                                      float textureWidth, float textureHeight,
                                      Vorb_Polygon_TextureFrame& frame);
