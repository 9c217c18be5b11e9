#include "controls/images/ImageTiling.h"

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
    // Stepping by whole tiles from the start keeps rounding from drifting the grid.
    const float fStepX = static_cast<float>(uiWidth);
    const float fStepY = static_cast<float>(uiHeight);
    for (unsigned int uiRow = 0;; ++uiRow)
    {
        const float fY = kArea.m_fY1 + fStepY * static_cast<float>(uiRow);
        if (!(fY < kArea.m_fY2))
        {
            break;
        }
        for (unsigned int uiColumn = 0;; ++uiColumn)
        {
            const float fX = kArea.m_fX1 + fStepX * static_cast<float>(uiColumn);
            if (!(fX < kArea.m_fX2))
            {
                break;
            }
            BlitUnscaled(rkGfx, eImage, fX, fY, uiWidth, uiHeight, ucAlpha);
        }
    }
}
