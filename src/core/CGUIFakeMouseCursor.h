#pragma once

#include "core/ResourceIDs.h"

// A mouse pointer drawn into the frame, for displays where the platform shows
// none. The root creates it, updates it once per loop pass and draws it after the
// object tree.
class CGUIFakeMouseCursor
{
public:
    // The size used when no cursor image is available.
    static const unsigned int m_cSW_CURSOR_WIDTH = 16;
    static const unsigned int m_cSW_CURSOR_HEIGHT = 16;

    CGUIFakeMouseCursor();
    // Gives back the image it requested.
    ~CGUIFakeMouseCursor();

    // Follows the event handler's last pointer position.
    void Update();
    void SetCursorImage(const ImageResource_t& eImage);
    // The image at the cursor position, or the built-in arrow without it.
    bool DoDraw();
    // Marks the cursor area, one pixel wider and higher, for redrawing.
    void Invalidate();

    ImageResource_t GetCursorImage() const { return m_eImage; }
    unsigned int GetX() const { return m_uiX; }
    unsigned int GetY() const { return m_uiY; }
    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }

private:
    CGUIFakeMouseCursor(const CGUIFakeMouseCursor&) = delete;
    CGUIFakeMouseCursor& operator=(const CGUIFakeMouseCursor&) = delete;

    ImageResource_t m_eImage;
    unsigned int m_uiX;
    unsigned int m_uiY;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    // The default image is built in and was never requested.
    bool m_bImageRequested;
};
