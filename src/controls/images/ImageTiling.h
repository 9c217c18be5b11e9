#pragma once

#include "core/CGUIRect.h"
#include "core/ResourceIDs.h"

class CGfxWrap;

// Covers the area with unscaled copies of the image from its top-left corner on;
// the tiles at the right and bottom overhang and are left to the clipping. An
// image of size 0 draws nothing. Opaque tiles take the plain blit.
void TileImage(CGfxWrap& rkGfx, const ImageResource_t& eImage, const CGUIRect& kArea,
               const unsigned char& ucAlpha);
// The same over the area of fAreaW x fAreaH from (fAreaX, fAreaY).
void TileImage(CGfxWrap& rkGfx, const ImageResource_t& eImage, float fAreaX, float fAreaY, float fAreaW,
               float fAreaH, const unsigned char& ucAlpha);

// One unscaled copy of the image at (x, y): the plain blit when opaque.
void BlitUnscaled(CGfxWrap& rkGfx, const ImageResource_t& eImage, const float& fX, const float& fY,
                  const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned char& ucAlpha);
