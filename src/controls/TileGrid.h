#pragma once

#include "core/CGUIRect.h"

#include <cmath>

// Lays tiles (image buttons, tiled images) of fTileW x fTileH from (fX, fY) in rows over fW x fH and calls
// rkBlit(x, y) for each; the last row and column may reach past the area. Tiles that
// miss a valid redraw rectangle are skipped: the clip would cut them away anyway.
template <class Blit_t>
void ForEachTile(float fX, float fY, float fW, float fH, float fTileW, float fTileH, const CGUIRect& kRedraw,
                 Blit_t&& rkBlit)
{
    if (!(fTileW > 0.0f) || !(fTileH > 0.0f))
    {
        return;
    }
    float fEndX = fX + fW;
    float fEndY = fY + fH;
    unsigned int uiFirstCol = 0;
    unsigned int uiFirstRow = 0;
    if (kRedraw.m_bValid)
    {
        if (kRedraw.m_fX1 > fX)
        {
            uiFirstCol = static_cast<unsigned int>(std::floor((kRedraw.m_fX1 - fX) / fTileW));
        }
        if (kRedraw.m_fY1 > fY)
        {
            uiFirstRow = static_cast<unsigned int>(std::floor((kRedraw.m_fY1 - fY) / fTileH));
        }
        fEndX = fEndX < kRedraw.m_fX2 ? fEndX : kRedraw.m_fX2;
        fEndY = fEndY < kRedraw.m_fY2 ? fEndY : kRedraw.m_fY2;
    }
    for (unsigned int uiRow = uiFirstRow;; ++uiRow)
    {
        const float fTileY = fY + static_cast<float>(uiRow) * fTileH;
        if (!(fTileY < fEndY))
        {
            break;
        }
        for (unsigned int uiCol = uiFirstCol;; ++uiCol)
        {
            const float fTileX = fX + static_cast<float>(uiCol) * fTileW;
            if (!(fTileX < fEndX))
            {
                break;
            }
            rkBlit(fTileX, fTileY);
        }
    }
}
