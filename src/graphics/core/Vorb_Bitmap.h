/*
 * Declares the interface through which callers draw without knowing the pixel format, plus the
 * flags, type codes and clip rectangle it shares with the formats. Locking, lines, polygons,
 * clearing and filling are pure and must come from a format, while the other virtual operations
 * have a base form. The non-virtual helpers do the shared clipping and projection from the
 * protected state, which the view and clip setters keep consistent. Width, height, clip, centre
 * and projection depend on each other, so code that changes one directly must update the rest and
 * call ViewChanged.
 */
#pragma once

#include "graphics/core/Vorb_Matrix2.h"
#include "graphics/core/Vorb_Matrix3.h"
#include "graphics/core/Vorb_RenderState.h"
#include "graphics/core/Vorb_Vector2.h"
#include "graphics/core/Vorb_Vector3.h"

class Vorb_Screen;
class Vorb_Primitive;

// Vertex record of DrawPolygon.
struct Vorb_Coord2D
{
    float x;
    float y;
};

// Flag bits shared by the blits and fills.
enum Vorb_BlitFlags : unsigned
{
    // Source pixels that match the key passed to the blit are skipped; without this flag the key
    // has no effect in the one-bit format.
    VORB_FLAG_COLORKEY = 0x00000001u,
    VORB_FLAG_BILINEAR = 0x00040000u,
    // The caller promises that the rectangle already lies inside the clip. The one-bit FillRect
    // then skips ClipFillrect, so a wrong promise writes outside the memory.
    VORB_FLAG_CLIPPED = 0x00100000u,
    // In the one-bit FillRect, a colour whose alpha byte is 0 counts as opaque with this flag
    // instead of as a blend.
    VORB_FLAG_REPLACE = 0x00200000u
};

// Bitmap type codes.
enum Vorb_BitmapType : unsigned
{
    // The state after the base constructor, before a format has set its own code.
    VORB_TYPE_NONE = 0,
    VORB_TYPE_RGB32 = 1,
    VORB_TYPE_RGB32RLE8 = 2,
    VORB_TYPE_RGB32RLE16 = 3,
    VORB_TYPE_ARGB32 = 4,
    VORB_TYPE_A8 = 5,
    VORB_TYPE_RGB565 = 6,
    VORB_TYPE_RGB555 = 7,
    VORB_TYPE_A5_2 = 8,
    VORB_TYPE_A1 = 9,
    VORB_TYPE_ARGB4444 = 10,
    // One past the last code, so a new type goes before it and raises it by one.
    VORB_TYPE_COUNT = 11
};

// Inclusive clip rectangle.
struct Vorb_Cliprect
{
    // A full rectangle on a bitmap 640 wide runs from 0 to 639, so a width is x2 - x1 + 1.
    unsigned x1;
    unsigned y1;
    unsigned x2;
    unsigned y2;
};

// The abstract bitmap: every drawing entry point of the graphics library is one of its virtual
// operations, implemented per pixel format.
class Vorb_Bitmap
{
public:
    // Ends the object's life with delete; use this in place of deleting, and drop the pointer
    // afterwards.
    virtual void Release();
    virtual void* Lock() = 0;
    virtual void Unlock(unsigned a, unsigned b, unsigned c, unsigned d) = 0;

    // The flags decide whether key is used. The one-bit format draws only at alpha 255.
    virtual void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                      int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key);
    // The one-bit format reads the mask at the same srcX and srcY as the source, so the mask must
    // cover that rectangle too.
    virtual void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                           unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                           unsigned char alpha);
    virtual void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                           int dstX, int dstY, unsigned colour, unsigned flags, unsigned char alpha);
    virtual void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                            int dstX, int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                            unsigned char alpha);

    // Takes separate source and destination sizes, source first; both are plain unsigned values,
    // so a swapped order still compiles.
    virtual void StretchBlit(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                             unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                             unsigned flags, unsigned char alpha, unsigned key);
    virtual void StretchBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned srcWidth, unsigned srcHeight,
                                  unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight,
                                  int dstX, int dstY, unsigned flags, unsigned char alpha);
    virtual void StretchBlitColor(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                                  unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                                  unsigned colour, unsigned flags, unsigned char alpha);
    virtual void StretchBlit2Color(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                                   unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                                   unsigned colour1, unsigned colour2, unsigned flags, unsigned char alpha);

    virtual void RotBlit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                         float dstX, float dstY, float angle, unsigned flags, float scaleX, float scaleY,
                         float pivotX, float pivotY, unsigned char alpha, unsigned key);
    virtual void RotBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                              unsigned srcX, unsigned srcY, float dstX, float dstY, float angle,
                              unsigned flags, float scaleX, float scaleY, float pivotX, float pivotY,
                              unsigned char alpha);
    // The colour comes before the angle. Float and unsigned convert silently, so exchanging the
    // two would compile and draw wrongly.
    virtual void RotBlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                              float dstX, float dstY, unsigned colour, float angle, unsigned flags,
                              float scaleX, float scaleY, float pivotX, float pivotY, unsigned char alpha);
    virtual void RotBlit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                               unsigned srcY, float dstX, float dstY, unsigned colour1, unsigned colour2,
                               float angle, unsigned flags, float scaleX, float scaleY, float pivotX,
                               float pivotY, unsigned char alpha);

    virtual void DrawLine(const Vorb_Vector2& from, const Vorb_Vector2& to, unsigned colour, unsigned flags,
                          float width1, float width2) = 0;
    virtual void DrawPolygon(const Vorb_Coord2D* vertices, unsigned count, unsigned colour,
                             unsigned flags) = 0;
    // The three public forms are overloads, so a derived class that overrides one hides the others
    // unless it brings them in with a using declaration.
    virtual void DrawPrimitive(Vorb_Primitive* primitive, unsigned flags);
    virtual void DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix2& matrix,
                               const Vorb_Vector2& translation, unsigned flags);
    virtual void DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix3& matrix,
                               const Vorb_Vector3& translation, unsigned flags);
    virtual void DrawDot(float x, float y, float radius, unsigned colour, unsigned flags);

    virtual void Clear(unsigned colour) = 0;
    virtual void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) = 0;

    // Edges are inclusive and are limited to the bitmap, so an oversized rectangle is cut rather
    // than refused.
    virtual void SetCliprect(unsigned x1, unsigned y1, unsigned x2, unsigned y2);
    virtual void SetPalette(unsigned index, unsigned rgb);
    virtual unsigned GetPalette(unsigned index);

    // Gives the colour in the format's own encoding; the one-bit format, for example, returns 1
    // for bright and 0 for dark.
    virtual unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b);
    virtual unsigned ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b);
    virtual unsigned PremulColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b);
    virtual bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b);
    virtual bool HasAlpha();

    // The angle is in degrees and the near distance is raised to at least 2, so GetNear may differ
    // from what was passed.
    virtual void SetView(float aspect, const Vorb_Vector2& scale, const Vorb_Vector2& offset,
                         float nearDistance, float farDistance, float fieldOfView);
    virtual void DebugText(const char* text, int x, int y, unsigned colour);
    // The x matters because tab stops are absolute and a tab's width depends on where the line
    // starts; y is ignored.
    virtual void DebugTextMeasure(const char* text, int x, int y, int& width, int& height);
    virtual Vorb_Screen* GetScreen();
    // Changes the recorded size but neither the pixel memory nor the pitch, which must already fit
    // the new size.
    virtual void RecalculatePrescaleMatrix(unsigned width, unsigned height, float nearDistance,
                                           float farDistance, float fieldOfViewX, float fieldOfViewY);

    // Virtual because Release deletes through the base class.
    virtual ~Vorb_Bitmap();

    // Draws one debug-font glyph at (x, y) and returns its advance.
    virtual unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour);
    virtual void RenderPrimitivePoly(const void* vertices, unsigned count, unsigned stride, unsigned flags,
                                     unsigned colour);

    void SetPalette(unsigned index, unsigned char r, unsigned char g, unsigned char b);
    void GetPalette(unsigned index, unsigned char& r, unsigned char& g, unsigned char& b);

    // Clip helpers: false (and, for blits, width and height 0) when nothing is left to draw.
    bool ClipFillrect(unsigned& width, unsigned& height, int& x, int& y) const;
    bool ClipBlitrect(const Vorb_Bitmap* src, unsigned& width, unsigned& height, unsigned& srcX,
                      unsigned& srcY, int& dstX, int& dstY) const;

    // Maps the world rectangle x1..x2, y1..y2 onto the whole bitmap.
    void SetView(float x1, float y1, float x2, float y2);
    // Pass null for w when it is not wanted. When the result is false, out is not written.
    bool ProjectPoint(const Vorb_Vector3& point, Vorb_Vector2& out, float* w) const;
    void BackprojectPoint(const Vorb_Vector2& screenPoint, Vorb_Vector3& nearPoint,
                          Vorb_Vector3& farPoint) const;
    // Fills all eight entries: the near corners first, then the far ones, each four in the order
    // (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    void GetViewFrustum(Vorb_Vector3 corners[8], float margin) const;

    // Address of a render-state slot of the owning screen; null without a screen.
    Zt_MixedType* GetState(unsigned slot);

    unsigned GetType() const { return m_uiType; }
    unsigned GetWidth() const { return m_uiWidth; }
    unsigned GetHeight() const { return m_uiHeight; }
    void* GetMemory() const { return m_pvMemory; }
    unsigned GetPitch() const { return m_uiPitch; }
    bool IsLocked() const { return m_bLocked; }
    const Vorb_Cliprect& GetCliprect() const { return m_kClip; }
    const Vorb_Matrix3& GetProjectionMatrix() const { return m_kProjection; }
    float GetAspect() const { return m_fAspect; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    // After RecalculatePrescaleMatrix this is the horizontal angle.
    float GetFieldOfView() const { return m_fFieldOfView; }
    const Vorb_Vector2& GetOffset() const { return m_kOffset; }
    const Vorb_Vector2& GetScale() const { return m_kScale; }
    const Vorb_Vector2& GetCentre() const { return m_kCentre; }

protected:
    // Leaves type, screen, memory and pitch unset; a derived class has to fill them in before
    // drawing.
    Vorb_Bitmap(unsigned width, unsigned height, bool externalBuffer);

    // The primitive pipeline behind the three public forms; matrix and offset are null or of the type that
    // the mode names.
    void DrawPrimitive(Vorb_Primitive* primitive, const void* matrix, const void* offset, unsigned flags,
                       unsigned mode);

    unsigned m_uiType;
    unsigned m_uiWidth;
    unsigned m_uiHeight;
    // May be null; view changes are then kept in the bitmap alone and GetState returns null.
    Vorb_Screen* m_pkScreen;
    void* m_pvMemory;
    // Bytes from one row to the next, which may exceed what the pixels of a row need.
    unsigned m_uiPitch;
    bool m_bLocked;
    bool m_bExternalBuffer;
    // The view methods set the diagonal: the x factor, the y factor and the reciprocal of the near
    // distance.
    Vorb_Matrix3 m_kProjection;
    Vorb_Cliprect m_kClip;
    float m_fAspect;
    float m_fNear;
    float m_fFar;
    float m_fFieldOfView;
    Vorb_Vector2 m_kOffset;
    Vorb_Vector2 m_kScale;
    // Derived as offset plus half the size, so it goes stale if either changes without a new view.
    Vorb_Vector2 m_kCentre;

private:
    // A copy would hold the same raw memory pointer, leaving two objects on one set of pixels.
    Vorb_Bitmap(const Vorb_Bitmap&) = delete;
    Vorb_Bitmap& operator=(const Vorb_Bitmap&) = delete;

    // Call this after each change to the projection, or the screen keeps the old view value.
    void ViewChanged();
};
