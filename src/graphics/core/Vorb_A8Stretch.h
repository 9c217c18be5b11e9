#pragma once

#include "graphics/scaled/Vorb_StretchBlitEntry.h"

class Vorb_Bitmap;

// The scaled blits that the A8 format does in place, walking the destination from a finished set-up. Each
// draws nothing when the set-up does not fit both bitmaps. bilinear asks for filtering; the caller clears it
// for a source rectangle of 1 pixel in either direction.
namespace Vorb_A8Stretch
{
// Paints level colour & 0xFF through any whole-byte source read as one coverage byte per pixel.
void Color(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& setup, unsigned colour,
           bool bilinear, unsigned char alpha);
// The grey of an ARGB32 source; its alpha plays no part.
void FromARGB32(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& setup, bool bilinear,
                unsigned char alpha);
// An A8 source, with or without colour key.
void FromA8(Vorb_Bitmap* dst, const Vorb_Bitmap* src, const Vorb_StretchSetup& setup, bool bilinear,
            unsigned char alpha, bool keyed, unsigned key);
} // namespace Vorb_A8Stretch
