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
    TileImage(rkGfx, eImage, kArea.m_fX1, kArea.m_fY1, kArea.m_fX2 - kArea.m_fX1, kArea.m_fY2 - kArea.m_fY1,
              ucAlpha);
}

void TileImage(CGfxWrap& rkGfx, const ImageResource_t& eImage, float fAreaX, float fAreaY, float fAreaW,
               float fAreaH, const unsigned char& ucAlpha)
{
    const unsigned int uiWidth = rkGfx.GetImgWidth(eImage);
    const unsigned int uiHeight = rkGfx.GetImgHeight(eImage);
    if (uiWidth == 0 || uiHeight == 0)
    {
        return;
    }
    const float fTileW = static_cast<float>(uiWidth);
    const float fTileH = static_cast<float>(uiHeight);
    // Tiles outside the clip would be cut away anyway.
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // The tiles come row by row; a grid of them goes to the wrapper at once, so that it can draw rows
    // of tiles instead of single ones. A tile joins the grid only where the grid's own sums place it.
    float fGridX = 0.0f;
    float fGridY = 0.0f;
    unsigned int uiColumns = 0;
    unsigned int uiRows = 0;
    unsigned int uiInRow = 0;
    const auto kFlush = [&]()
    {
        if (uiInRow > 0 && (uiRows == 0 || uiInRow == uiColumns))
        {
            uiColumns = uiInRow;
            ++uiRows;
            uiInRow = 0;
        }
        if (uiRows > 0)
        {
            rkGfx.BlitImgTiles(eImage, fGridX, fGridY, uiColumns, uiRows, ucAlpha);
        }
        if (uiInRow > 0)
        {
            rkGfx.BlitImgTiles(eImage, fGridX, fGridY + static_cast<float>(uiRows) * fTileH, uiInRow, 1,
                               ucAlpha);
        }
        uiColumns = 0;
        uiRows = 0;
        uiInRow = 0;
    };
    ForEachTile(fAreaX, fAreaY, fAreaW, fAreaH, fTileW, fTileH, kClip,
                [&](float fX, float fY)
                {
                    const float fRowY = fGridY + static_cast<float>(uiRows) * fTileH;
                    if (uiInRow > 0 && fY == fRowY && fX == fGridX + static_cast<float>(uiInRow) * fTileW &&
                        (uiRows == 0 || uiInRow < uiColumns))
                    {
                        ++uiInRow;
                        return;
                    }
                    // A row that ends where the grid's rows end adds itself to the grid.
                    if (uiInRow > 0 && (uiRows == 0 || uiInRow == uiColumns) && fX == fGridX &&
                        fY == fGridY + static_cast<float>(uiRows + 1) * fTileH)
                    {
                        uiColumns = uiInRow;
                        ++uiRows;
                        uiInRow = 1;
                        return;
                    }
                    kFlush();
                    fGridX = fX;
                    fGridY = fY;
                    uiInRow = 1;
                });
    kFlush();
}
