/*
 * Draws a mouse pointer into the frame, as an image resource or as a built-in arrow made of lines.
 * Update polls the last pointer position and SetCursorImage swaps the image and adopts its size;
 * when something changes, both invalidate the old area first and the new area afterwards. DoDraw
 * reads the resulting position and image without changing them.
 */
#include "core/CGUIFakeMouseCursor.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIRect.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Gfx;

namespace
{
// One stroke of the built-in arrow, relative to the cursor position.
struct ArrowLine_t
{
    float m_fX1;
    float m_fY1;
    float m_fX2;
    float m_fY2;
};

const ArrowLine_t cakArrowWhite[] = {{1, 1, 1, 15}, {2, 2, 2, 14}, {3, 3, 3, 13},
                                     {1, 2, 9, 10}, {1, 3, 8, 10}, {1, 4, 7, 10}};
// Drawn after the white strokes, so the left edge covers the white column at x = 1 and the
// diagonal outlines the right side.
const ArrowLine_t cakArrowBlack[] = {{1, 1, 1, 15}, {1, 1, 10, 10}};
} // namespace

CGUIFakeMouseCursor::CGUIFakeMouseCursor()
    : m_eImage(ceImageCursor), m_uiX(0), m_uiY(0), m_uiWidth(m_cSW_CURSOR_WIDTH),
      m_uiHeight(m_cSW_CURSOR_HEIGHT), m_bImageRequested(false)
{
}

CGUIFakeMouseCursor::~CGUIFakeMouseCursor()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // At shutdown the resource manager may already be gone with its tables.
    if (m_bImageRequested && rkRegistry.HasResourceManager())
    {
        rkRegistry.GetResourceManager().FreeImageResource(m_eImage);
    }
}

void CGUIFakeMouseCursor::Invalidate()
{
    const float fX = static_cast<float>(m_uiX);
    const float fY = static_cast<float>(m_uiY);
    // At (100, 50) with the default size of 16 by 16 this marks (100, 50) to (117, 67).
    Gfx().InvalidateRect(CGUIRect(fX, fY, fX + static_cast<float>(m_uiWidth) + 1.0f,
                                  fY + static_cast<float>(m_uiHeight) + 1.0f));
}

void CGUIFakeMouseCursor::Update()
{
    unsigned int uiX = 0;
    unsigned int uiY = 0;
    CGUIComponentManager::GetInstance().GetEventHandler().GetLastMousePos(uiX, uiY);
    if (uiX != m_uiX || uiY != m_uiY)
    {
        // Invalidate works from the stored position, so the old place must be marked before it is
        // overwritten, or the previous pointer could stay on screen.
        Invalidate();
        m_uiX = uiX;
        m_uiY = uiY;
        Invalidate();
    }
}

void CGUIFakeMouseCursor::SetCursorImage(const ImageResource_t& eImage)
{
    if (eImage == m_eImage)
    {
        return;
    }
    Invalidate();
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Pairs each free with an earlier request; the flag is still false when the first image is
    // set.
    if (m_bImageRequested)
    {
        rkResources.FreeImageResource(m_eImage);
    }
    m_eImage = eImage;
    rkResources.RequestImageResource(m_eImage);
    m_bImageRequested = true;

    CGfxWrap& rkGfx = Gfx();
    if (rkGfx.ImageExists(m_eImage))
    {
        m_uiWidth = rkGfx.GetImgWidth(m_eImage);
        m_uiHeight = rkGfx.GetImgHeight(m_eImage);
    }
    else
    {
        // Without the reset, Invalidate would go on using the previous image's size for the arrow.
        m_uiWidth = m_cSW_CURSOR_WIDTH;
        m_uiHeight = m_cSW_CURSOR_HEIGHT;
    }
    Invalidate();
}

bool CGUIFakeMouseCursor::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = static_cast<float>(m_uiX);
    const float fY = static_cast<float>(m_uiY);
    // Tested on every draw, so the arrow stands in for as long as the image is absent.
    if (rkGfx.ImageExists(m_eImage))
    {
        rkGfx.BlitImg(m_eImage, fX, fY);
        return true;
    }

    rkGfx.SetLineWidth(1.0f);
    rkGfx.SetForegroundColor(0xFF, 0xFF, 0xFF, 0xFF);
    for (const ArrowLine_t& kLine : cakArrowWhite)
    {
        rkGfx.Line(CGUIRect(fX + kLine.m_fX1, fY + kLine.m_fY1, fX + kLine.m_fX2, fY + kLine.m_fY2));
    }
    rkGfx.SetForegroundColor(0x00, 0x00, 0x00, 0xFF);
    for (const ArrowLine_t& kLine : cakArrowBlack)
    {
        rkGfx.Line(CGUIRect(fX + kLine.m_fX1, fY + kLine.m_fY1, fX + kLine.m_fX2, fY + kLine.m_fY2));
    }
    return true;
}
