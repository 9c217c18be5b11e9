#include "controls/images/ImageTiling.h"

#include "controls/TileGrid.h"
#include "wrappers/CGfxWrap.h"

void BlitUnscaled(CGfxWrap& rkGfx, const ImageResource_t& eImage, const float& fX, const float& fY,
                  const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned char& ucAlpha)
{
    if (ucAlpha == 255)
    {
        rkGfx.BlitImg(eImage, fX, fY);
    }
    else
    {
        rkGfx.BlitImgExt(eImage, fX, fY, static_cast<float>(uiWidth), static_cast<float>(uiHeight), false,
                         ucAlpha);
    }
}

void TileImage(CGfxWrap& rkGfx, const ImageResource_t& eImage, const CGUIRect& kArea,
               const unsigned char& ucAlpha)
{
    const unsigned int uiWidth = rkGfx.GetImgWidth(eImage);
    const unsigned int uiHeight = rkGfx.GetImgHeight(eImage);
    if (uiWidth == 0 || uiHeight == 0)
    {
        return;
    }
    // Tiles outside the clip would be cut away anyway.
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    ForEachTile(kArea.m_fX1, kArea.m_fY1, kArea.m_fX2 - kArea.m_fX1, kArea.m_fY2 - kArea.m_fY1,
                static_cast<float>(uiWidth), static_cast<float>(uiHeight), kClip,
                [&](float fX, float fY) { BlitUnscaled(rkGfx, eImage, fX, fY, uiWidth, uiHeight, ucAlpha); });
}
