/*
 * Holds the part of a bitmap that does not depend on pixel format: clipping, the perspective view,
 * palette and colour packing, and debug text. Drawing calls get empty defaults that a pixel format
 * overrides. The view methods write near, far, centre and projection together and finish in
 * ViewChanged, which tells the owning screen's render state; ProjectPoint, BackprojectPoint and
 * GetViewFrustum read those fields afterwards, so a view must be set first. Text drawing and
 * measuring share one pen walker, so both break lines and place tabs alike.
 */
#include "graphics/core/Vorb_Bitmap.h"

#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_Screen.h"

#include <cmath>

namespace
{
const float kDegreesToRadians = 0.017453292f;

// The near plane stays at distance 2 or more; returns the reciprocal of the distance kept.
float ClampNear(float& nearDistance)
{
    // The caller's variable changes too, so the distance it stores and the projection it builds
    // agree. Asking for 1 gives 2 and the reciprocal 0.5; asking for 4 keeps 4 and gives 0.25.
    if (nearDistance < 2.0f)
    {
        nearDistance = 2.0f;
        return 0.5f;
    }
    return 1.0f / nearDistance;
}
} // namespace

Vorb_Bitmap::Vorb_Bitmap(unsigned width, unsigned height, bool externalBuffer)
    : m_uiType(VORB_TYPE_NONE), m_uiWidth(width), m_uiHeight(height), m_pkScreen(nullptr),
      m_pvMemory(nullptr), m_uiPitch(0), m_bLocked(false), m_bExternalBuffer(externalBuffer), m_fAspect(0.0f),
      m_fNear(0.0f), m_fFar(0.0f), m_fFieldOfView(0.0f)
{
    m_kClip.x1 = 0;
    m_kClip.y1 = 0;
    // For a size of 0 the subtraction wraps to 0xFFFFFFFF, so the clip helpers test the size
    // before they rely on this rectangle.
    m_kClip.x2 = width - 1;
    m_kClip.y2 = height - 1;
    // A bitmap of size 0 keeps aspect, near and far at 0 until a view is set. The screen pointer
    // is still null here, so ViewChanged notifies nobody.
    if (width != 0 && height != 0)
    {
        // Runs the base form on purpose: a screen's buffers do not exist yet.
        Vorb_Bitmap::SetView(1.0f, Vorb_Vector2(1.0f, 1.0f), Vorb_Vector2(0.0f, 0.0f), 1.0f, 5000.0f, 90.0f);
    }
}

Vorb_Bitmap::~Vorb_Bitmap() {}

void Vorb_Bitmap::Release()
{
    // The object must have been created with new, and nothing may touch it after this call.
    delete this;
}

// This and the blits below have empty bodies rather than being pure, so a format may leave out the
// ones it does not support; such a call draws nothing and reports nothing.
void Vorb_Bitmap::Blit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int, unsigned,
                       unsigned char, unsigned)
{
}

void Vorb_Bitmap::BlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int,
                            unsigned, unsigned char)
{
}

void Vorb_Bitmap::BlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int, unsigned,
                            unsigned, unsigned char)
{
}

void Vorb_Bitmap::Blit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, int, int, unsigned,
                             unsigned, unsigned, unsigned char)
{
}

void Vorb_Bitmap::StretchBlit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, int,
                              int, unsigned, unsigned char, unsigned)
{
}

void Vorb_Bitmap::StretchBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned,
                                   unsigned, unsigned, int, int, unsigned, unsigned char)
{
}

void Vorb_Bitmap::StretchBlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                                   int, int, unsigned, unsigned, unsigned char)
{
}

void Vorb_Bitmap::StretchBlit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned,
                                    int, int, unsigned, unsigned, unsigned, unsigned char)
{
}

void Vorb_Bitmap::RotBlit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, float, unsigned,
                          float, float, float, float, unsigned char, unsigned)
{
}

void Vorb_Bitmap::RotBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float,
                               float, float, unsigned, float, float, float, float, unsigned char)
{
}

void Vorb_Bitmap::RotBlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, unsigned,
                               float, unsigned, float, float, float, float, unsigned char)
{
}

void Vorb_Bitmap::RotBlit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, unsigned,
                                unsigned, float, unsigned, float, float, float, float, unsigned char)
{
}

// The primitive pipeline plugs in here.
void Vorb_Bitmap::DrawDot(float, float, float, unsigned, unsigned) {}

void Vorb_Bitmap::SetCliprect(unsigned x1, unsigned y1, unsigned x2, unsigned y2)
{
    // The far edges are limited first because the near edges are then limited against them. On a
    // bitmap 640 wide, x1 = 700 and x2 = 900 both become 639, and a reversed pair collapses onto
    // x2, so at least one column stays.
    if (x2 >= m_uiWidth)
    {
        x2 = m_uiWidth - 1;
    }
    if (y2 >= m_uiHeight)
    {
        y2 = m_uiHeight - 1;
    }
    if (x1 >= x2)
    {
        x1 = x2;
    }
    if (y1 >= y2)
    {
        y1 = y2;
    }
    m_kClip.x1 = x1;
    m_kClip.y1 = y1;
    m_kClip.x2 = x2;
    m_kClip.y2 = y2;
}

void Vorb_Bitmap::SetPalette(unsigned, unsigned) {}

unsigned Vorb_Bitmap::GetPalette(unsigned)
{
    return 0;
}

void Vorb_Bitmap::SetPalette(unsigned index, unsigned char r, unsigned char g, unsigned char b)
{
    // Packs to 0x00RRGGBB and goes through the virtual two-argument form, so a format overrides
    // just that one.
    SetPalette(index, (static_cast<unsigned>(r) << 16) | (static_cast<unsigned>(g) << 8) | b);
}

void Vorb_Bitmap::GetPalette(unsigned index, unsigned char& r, unsigned char& g, unsigned char& b)
{
    const unsigned rgb = GetPalette(index);
    r = static_cast<unsigned char>(rgb >> 16);
    g = static_cast<unsigned char>(rgb >> 8);
    b = static_cast<unsigned char>(rgb);
}

unsigned Vorb_Bitmap::ColorFromRGB(unsigned char, unsigned char, unsigned char)
{
    return 0;
}

unsigned Vorb_Bitmap::ColorFromARGB(unsigned char, unsigned char r, unsigned char g, unsigned char b)
{
    // Alpha is dropped here; a format that stores alpha has to override this, and
    // PremulColorFromARGB then picks that override up.
    return ColorFromRGB(r, g, b);
}

unsigned Vorb_Bitmap::PremulColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b)
{
    auto premultiply = [a](unsigned char c)
    {
        // The shift form gives c * a / 255 rounded down without a division. For c = 200 and a =
        // 128, p is 25600 and (25600 + 100 + 1) >> 8 is 100; 255 with 255 stays 255, and an alpha
        // of 0 gives 0.
        const unsigned p = static_cast<unsigned>(c) * a;
        return static_cast<unsigned char>((p + (p >> 8) + 1) >> 8);
    };
    return ColorFromARGB(a, premultiply(r), premultiply(g), premultiply(b));
}

bool Vorb_Bitmap::ColorToRGB(unsigned, unsigned char&, unsigned char&, unsigned char&)
{
    // The three channels are left unwritten, so a caller must test the result before using them.
    return false;
}

bool Vorb_Bitmap::HasAlpha()
{
    return false;
}

Vorb_Screen* Vorb_Bitmap::GetScreen()
{
    return m_pkScreen;
}

unsigned Vorb_Bitmap::DebugFontChar(unsigned char, int, int, unsigned)
{
    return 0;
}

void Vorb_Bitmap::RenderPrimitivePoly(const void*, unsigned, unsigned, unsigned, unsigned) {}

bool Vorb_Bitmap::ClipFillrect(unsigned& width, unsigned& height, int& x, int& y) const
{
    // An empty bitmap has no pixel to fill, whatever its wrapped clip rectangle says.
    if (m_uiWidth == 0 || m_uiHeight == 0)
    {
        return false;
    }
    // 64-bit so that no size or position can wrap.
    const long long x1 = m_kClip.x1;
    const long long y1 = m_kClip.y1;
    const long long x2 = m_kClip.x2;
    const long long y2 = m_kClip.y2;
    long long w = width;
    long long h = height;
    long long px = x;
    long long py = y;
    // Both rectangles are inclusive, so the last pixel covered is px + w - 1. On this exit the
    // caller's values stay as they were, since the work is done on copies.
    if (px > x2 || py > y2 || px + w - 1 < x1 || py + h - 1 < y1)
    {
        return false;
    }
    // With a clip edge at 99, x = 90 and a width of 20, the last pixel would be 109, so 10 columns
    // go and 10 remain.
    if (px + w - 1 > x2)
    {
        w -= px + w - 1 - x2;
    }
    if (py + h - 1 > y2)
    {
        h -= py + h - 1 - y2;
    }
    if (px < x1)
    {
        w -= x1 - px;
        px = x1;
    }
    if (py < y1)
    {
        h -= y1 - py;
        py = y1;
    }
    width = static_cast<unsigned>(w);
    height = static_cast<unsigned>(h);
    x = static_cast<int>(px);
    y = static_cast<int>(py);
    return true;
}

bool Vorb_Bitmap::ClipBlitrect(const Vorb_Bitmap* src, unsigned& width, unsigned& height, unsigned& srcX,
                               unsigned& srcY, int& dstX, int& dstY) const
{
    // Source positions compare unsigned so that one of 2^31 or more cannot pass as negative; everything is
    // widened to 64 bits so that no sum can wrap.
    if (src == nullptr || m_uiWidth == 0 || m_uiHeight == 0 || srcX >= src->m_uiWidth ||
        srcY >= src->m_uiHeight)
    {
        // A start outside the source leaves no pixel to read, so this is refused before any
        // trimming.
        width = 0;
        height = 0;
        return false;
    }
    long long w = width;
    long long h = height;
    long long sx = srcX;
    long long sy = srcY;
    long long dx = dstX;
    long long dy = dstY;
    // The source limits the size first: 10 columns from srcX = 60 of a source 64 wide become 4.
    // The destination clip then works on what can really be read.
    if (sx + w > src->m_uiWidth)
    {
        w = src->m_uiWidth - sx;
    }
    if (sy + h > src->m_uiHeight)
    {
        h = src->m_uiHeight - sy;
    }

    const long long x1 = m_kClip.x1;
    const long long y1 = m_kClip.y1;
    const long long x2 = m_kClip.x2;
    const long long y2 = m_kClip.y2;
    if (dx > x2 + 1 || dy > y2 + 1 || dx + w < x1 || dy + h < y1)
    {
        width = 0;
        height = 0;
        return false;
    }
    if (dx < x1)
    {
        // Columns cut on the left must be skipped in the source as well, or the picture would
        // slide. With the clip at 0, dstX = -3, srcX = 10 and a width of 8 become 0, 13 and 5.
        const long long d = x1 - dx;
        w -= d;
        sx += d;
        dx = x1;
    }
    if (dy < y1)
    {
        const long long d = y1 - dy;
        h -= d;
        sy += d;
        dy = y1;
    }
    // The clip edge is inclusive, so x2 + 1 is the first column outside. This runs after the left
    // cut because it measures from the corrected dx.
    if (dx + w > x2 + 1)
    {
        w = x2 + 1 - dx;
    }
    if (dy + h > y2 + 1)
    {
        h = y2 + 1 - dy;
    }
    width = static_cast<unsigned>(w);
    height = static_cast<unsigned>(h);
    srcX = static_cast<unsigned>(sx);
    srcY = static_cast<unsigned>(sy);
    dstX = static_cast<int>(dx);
    dstY = static_cast<int>(dy);
    return true;
}

void Vorb_Bitmap::ViewChanged()
{
    // Runs last in the view methods because it reads the finished projection. The texture matrix
    // is marked invalid since it was derived under the old view.
    if (m_pkScreen != nullptr)
    {
        Vorb_RenderState& state = m_pkScreen->GetRenderState();
        const float e00 = m_kProjection(0, 0);
        state.Set(Vorb_RenderState::RS_VIEW_MATRIX, e00);
        state.Set(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID, false);
    }
}

void Vorb_Bitmap::SetView(float aspect, const Vorb_Vector2& scale, const Vorb_Vector2& offset,
                          float nearDistance, float farDistance, float fieldOfView)
{
    // Copies: callers may pass this bitmap's own scale and offset.
    const Vorb_Vector2 newScale = scale;
    const Vorb_Vector2 newOffset = offset;
    // Must come before any use of nearDistance, which it may raise to 2.
    const float reciprocal = ClampNear(nearDistance);
    // Half the angle, in degrees: 90 gives a tangent of 1. An angle of 0 would make the divisions
    // below divide by zero.
    const float t = tanf(fieldOfView * 0.5f * kDegreesToRadians);

    m_fNear = nearDistance;
    m_fFar = farDistance;
    m_fAspect = aspect;
    m_fFieldOfView = fieldOfView;
    m_kOffset = newOffset;
    m_kScale = newScale;
    const float width = static_cast<float>(m_uiWidth);
    const float height = static_cast<float>(m_uiHeight);
    m_kCentre = Vorb_Vector2(newOffset.x + width * 0.5f, newOffset.y + height * 0.5f);

    m_kProjection = Vorb_Matrix3();
    // For a width of 640, near 2, a tangent of 1 and scale 1 this is 320 * 0.5 = 160. The aspect
    // enters the vertical factor alone.
    m_kProjection(0, 0) = width * 0.5f * (1.0f / (nearDistance * t)) * newScale.x;
    m_kProjection(1, 1) = (newScale.y * aspect) * (height * 0.5f * (1.0f / (nearDistance * t)));
    m_kProjection(2, 2) = reciprocal;
    ViewChanged();
}

void Vorb_Bitmap::SetView(float x1, float y1, float x2, float y2)
{
    // These make x * scale + offset take x1 to 0 and x2 to the bitmap's width. For -1..1 on 640
    // pixels, scale and offset are both 320. x1 and x2 must differ, and so must y1 and y2.
    const float sx = static_cast<float>(m_uiWidth) / (x2 - x1);
    const float sy = static_cast<float>(m_uiHeight) / (y2 - y1);
    // Calls the virtual form, so an override takes part. The near distance of 1 is raised to 2
    // there, and the current aspect is kept.
    SetView(m_fAspect, Vorb_Vector2(sx, sy), Vorb_Vector2(-x1 * sx, -y1 * sy), 1.0f, 1000.0f, 90.0f);
}

void Vorb_Bitmap::RecalculatePrescaleMatrix(unsigned width, unsigned height, float nearDistance,
                                            float farDistance, float fieldOfViewX, float fieldOfViewY)
{
    m_uiWidth = width;
    m_uiHeight = height;
    // The clip goes back to the whole new size, so a rectangle set earlier has to be set again.
    m_kClip.x1 = 0;
    m_kClip.y1 = 0;
    m_kClip.x2 = width - 1;
    m_kClip.y2 = height - 1;

    const float reciprocal = ClampNear(nearDistance);
    m_fNear = nearDistance;
    m_fFar = farDistance;
    // Just the horizontal angle is remembered; the vertical one survives only inside the
    // projection. Offset, scale and aspect carry over from the last view.
    m_fFieldOfView = fieldOfViewX;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    m_kCentre = Vorb_Vector2(m_kOffset.x + w * 0.5f, m_kOffset.y + h * 0.5f);

    m_kProjection = Vorb_Matrix3();
    m_kProjection(0, 0) =
        w * 0.5f * (1.0f / (tanf(fieldOfViewX * 0.5f * kDegreesToRadians) * nearDistance)) * m_kScale.x;
    m_kProjection(1, 1) = h * 0.5f * (1.0f / (nearDistance * tanf(fieldOfViewY * 0.5f * kDegreesToRadians))) *
                          m_kScale.y * m_fAspect;
    m_kProjection(2, 2) = reciprocal;
    ViewChanged();
}

bool Vorb_Bitmap::ProjectPoint(const Vorb_Vector3& point, Vorb_Vector2& out, float* w) const
{
    // Failures leave out unwritten and give w the end value of its range: 1 in front of the near
    // plane, 0 beyond the far one. Points exactly on either plane pass.
    if (point.z < m_fNear)
    {
        if (w != nullptr)
        {
            *w = 1.0f;
        }
        return false;
    }
    if (point.z > m_fFar)
    {
        if (w != nullptr)
        {
            *w = 0.0f;
        }
        return false;
    }
    // q is z / near, so w is near / z: 1 on the near plane and 0.5 at twice that distance.
    const float q = point.z * m_kProjection(2, 2);
    if (w != nullptr)
    {
        *w = 1.0f / q;
    }
    // With the factor 160, near 2 and centre 320, the point x = 1, z = 4 has q = 2 and lands at 1
    // * 80 + 320 = 400.
    out.x = point.x * (m_kProjection(0, 0) / q) + m_kCentre.x;
    out.y = m_kCentre.y + (m_kProjection(1, 1) / q) * point.y;
    return true;
}

void Vorb_Bitmap::BackprojectPoint(const Vorb_Vector2& screenPoint, Vorb_Vector3& nearPoint,
                                   Vorb_Vector3& farPoint) const
{
    const float dx = screenPoint.x - m_kCentre.x;
    const float dy = screenPoint.y - m_kCentre.y;
    const float e00 = m_kProjection(0, 0);
    const float e11 = m_kProjection(1, 1);
    const float e22 = m_kProjection(2, 2);
    // Undoes ProjectPoint at both planes. Screen x 400 with factor 160 and centre 320 gives 80 /
    // 160 = 0.5 at z = 2, and x grows in step with z up to the far plane. A zero scale or size
    // would divide by zero.
    nearPoint =
        Vorb_Vector3((1.0f / e00) * (m_fNear * e22) * dx, (m_fNear * e22) * (1.0f / e11) * dy, m_fNear);
    farPoint = Vorb_Vector3((1.0f / e00) * (m_fFar * e22) * dx, (1.0f / e11) * (m_fFar * e22) * dy, m_fFar);
}

void Vorb_Bitmap::GetViewFrustum(Vorb_Vector3 corners[8], float margin) const
{
    // The margin is in pixels; a positive one widens the volume past the clip rectangle, a
    // negative one narrows it.
    const float x1 = static_cast<float>(m_kClip.x1) - margin;
    const float y1 = static_cast<float>(m_kClip.y1) - margin;
    const float x2 = static_cast<float>(m_kClip.x2) + margin;
    const float y2 = static_cast<float>(m_kClip.y2) + margin;
    const Vorb_Vector2 screenCorners[4] = {Vorb_Vector2(x1, y1), Vorb_Vector2(x2, y1), Vorb_Vector2(x2, y2),
                                           Vorb_Vector2(x1, y2)};
    for (unsigned i = 0; i < 4; ++i)
    {
        // Entries 0 to 3 lie on the near plane and 4 to 7 on the far one, with i and i + 4 on the
        // same line of sight.
        BackprojectPoint(screenCorners[i], corners[i], corners[i + 4]);
    }
}

Zt_MixedType* Vorb_Bitmap::GetState(unsigned slot)
{
    if (m_pkScreen == nullptr)
    {
        return nullptr;
    }
    return m_pkScreen->GetRenderState().GetState(slot);
}

namespace
{
// The pen rules of the debug font, one copy for drawing and measuring. glyph(c, penX, penY)
// handles a character the rules do not place themselves and answers how far the pen moves;
// lineEnd(width) hears the width of every line, the last one included. Returns the pen's
// final y.
template <class GlyphFn, class LineEndFn>
int WalkDebugText(const char* text, int x, int y, GlyphFn glyph, LineEndFn lineEnd)
{
    int penX = x;
    int penY = y;
    for (const char* p = text; *p != '\0'; ++p)
    {
        // Plain char may be signed; the cast keeps codes above 127 from turning negative.
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c)
        {
        // Ignored, so that a carriage return plus newline counts as one line break.
        case '\r':
            break;
        // A tab moves the pen even when it already sits on a stop: 70 goes to 128, and so does 64.
        case '\t':
            // Tab stops are absolute, in bitmap coordinates.
            penX = (penX & ~63) + 64;
            break;
        case '\n':
            // The width has to be reported before the pen returns to x.
            lineEnd(penX - x);
            penX = x;
            penY += static_cast<int>(DebugFont_GetHeight()) + 2;
            break;
        case ' ':
            penX += 4;
            break;
        default:
            penX += glyph(c, penX, penY);
            break;
        }
    }
    lineEnd(penX - x);
    return penY;
}
} // namespace

void Vorb_Bitmap::DebugText(const char* text, int x, int y, unsigned colour)
{
    if (text == nullptr)
    {
        return;
    }
    // The colour arrives as 0xRRGGBB and is converted once for the whole text; its top byte is
    // ignored.
    const unsigned device =
        ColorFromRGB(static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 8),
                     static_cast<unsigned char>(colour));
    WalkDebugText(
        text, x, y,
        [this, device](unsigned char c, int penX, int penY)
        { return static_cast<int>(DebugFontChar(c, penX, penY, device)) + 1; },
        [](int) {});
}

void Vorb_Bitmap::DebugTextMeasure(const char* text, int x, int, int& width, int& height)
{
    // Null text measures as one line of zero width.
    height = static_cast<int>(DebugFont_GetHeight()) + 1;
    width = 0;
    if (text == nullptr)
    {
        return;
    }
    // Unlike drawing, a character without a glyph takes no room.
    const int lastLineTop = WalkDebugText(
        text, x, 0,
        [](unsigned char c, int, int)
        {
            // Looks the glyph up without drawing, and adds the same one-pixel gap as DebugText.
            void* bits = nullptr;
            long glyphWidth = 0;
            long glyphHeight = 0;
            return DebugFont_GetChar(c, &bits, glyphWidth, glyphHeight) ? static_cast<int>(glyphWidth) + 1
                                                                        : 0;
        },
        [&width](int lineWidth)
        {
            if (lineWidth > width)
            {
                width = lineWidth;
            }
        });
    // The walk started at y = 0, so its result is the drop to the last line. With a font height of
    // 8, three lines give 9 + 2 * 10 = 29.
    height += lastLineTop;
}
