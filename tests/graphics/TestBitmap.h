/*
 * Supplies a software ARGB32 bitmap, a screen that builds its buffers from it, and a scope object
 * that brings the library up and down, so that the library's own bitmap and screen code can run in
 * a test. Fills, clears and plain copies really write pixels, while lines, dots, polygons and
 * stretched or rotated blits end in template specialisations that only note the call in one shared
 * log. A test makes a VorbFixture first, then a screen or bitmap, draws, and reads back pixels,
 * recorded glyphs or the log.
 */
#pragma once

// A minimal 32-bit pixel format on the format-bitmap scheme, enough to exercise the bitmap model, the
// screen and textures without a real pixel format.

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_FormatBitmap.h"
#include "graphics/core/Vorb_Screen.h"

#include <cstdint>
#include <cstring>
#include <vector>

struct TestFormat32
{
    static const unsigned kType = VORB_TYPE_ARGB32;
    // Has to stay 4: Pixel, SetPixel and Blit below move four bytes per pixel with the size
    // written out as a literal.
    static const unsigned kBytesPerPixel = 4;
};

// What the rasteriser entry points of the test format received last.
struct TestEntryLog
{
    // The counts run on from one test to the next in the same process, so a test should compare
    // differences or assign a fresh TestEntryLog before it draws.
    unsigned lineCalls = 0;
    float width1 = 0.0f;
    float width2 = 0.0f;
    unsigned dotCalls = 0;
    unsigned polygonCalls = 0;
    // The caller's address, kept without a copy of the vertices: compare it, but do not read
    // through it once the caller's array may be gone.
    const void* polygonVertices = nullptr;
    unsigned polygonCount = 0;
    unsigned polygonStride = 0;
    unsigned polygonFlags = 0;
    unsigned polygonColour = 0;
    // The four stretch entries share this count, so it shows that a stretch arrived but not which
    // kind; rotCalls does the same for the rotated blits.
    unsigned stretchCalls = 0;
    unsigned rotCalls = 0;

    static TestEntryLog& Get()
    {
        // A function-local static is one object for the whole program, even when several sources
        // include this header.
        static TestEntryLog log;
        return log;
    }
};

// A full specialisation must be declared before anything instantiates the general template for
// TestFormat32, so this one and the three after it stand above TestBitmap32.
template <> struct Vorb_LineEntry<TestFormat32>
{
    static void DrawLine(Vorb_Bitmap*, const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned,
                         float width1, float width2)
    {
        ++TestEntryLog::Get().lineCalls;
        TestEntryLog::Get().width1 = width1;
        TestEntryLog::Get().width2 = width2;
    }
    static void DrawDot(Vorb_Bitmap*, float, float, float, unsigned, unsigned)
    {
        // The widths in the log stay those of the last line, as a dot does not touch them.
        ++TestEntryLog::Get().dotCalls;
    }
};

template <> struct Vorb_PolygonEntry<TestFormat32>
{
    static void RenderPrimitivePoly(Vorb_Bitmap*, const void* vertices, unsigned count, unsigned stride,
                                    unsigned flags, unsigned colour)
    {
        TestEntryLog& log = TestEntryLog::Get();
        ++log.polygonCalls;
        log.polygonVertices = vertices;
        log.polygonCount = count;
        log.polygonStride = stride;
        log.polygonFlags = flags;
        log.polygonColour = colour;
    }
};

template <> struct Vorb_StretchBlitEntry<TestFormat32>
{
    static void StretchBlit(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned,
                            unsigned, int, int, unsigned, unsigned char, unsigned)
    {
        ++TestEntryLog::Get().stretchCalls;
    }
    static void StretchBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned,
                                 unsigned, unsigned, unsigned, int, int, unsigned, unsigned char)
    {
        ++TestEntryLog::Get().stretchCalls;
    }
    static void StretchBlitColor(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned,
                                 unsigned, int, int, unsigned, unsigned, unsigned char)
    {
        ++TestEntryLog::Get().stretchCalls;
    }
    static void StretchBlit2Color(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned,
                                  unsigned, unsigned, int, int, unsigned, unsigned, unsigned, unsigned char)
    {
        ++TestEntryLog::Get().stretchCalls;
    }
};

template <> struct Vorb_RotBlitEntry<TestFormat32>
{
    static void RotBlit(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float,
                        float, unsigned, float, float, float, float, unsigned char, unsigned)
    {
        ++TestEntryLog::Get().rotCalls;
    }
    static void RotBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned,
                             float, float, float, unsigned, float, float, float, float, unsigned char)
    {
        ++TestEntryLog::Get().rotCalls;
    }
    static void RotBlitColor(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float,
                             unsigned, float, unsigned, float, float, float, float, unsigned char)
    {
        ++TestEntryLog::Get().rotCalls;
    }
    static void RotBlit2Color(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float,
                              float, unsigned, unsigned, float, unsigned, float, float, float, float,
                              unsigned char)
    {
        ++TestEntryLog::Get().rotCalls;
    }
};

class TestBitmap32 : public Vorb_FormatBitmap<TestFormat32>
{
public:
    TestBitmap32(Vorb_Screen* screen, unsigned width, unsigned height, bool external, void* memory)
        : Vorb_FormatBitmap<TestFormat32>(screen, width, height, external, memory)
    {
    }

    uint32_t Pixel(unsigned x, unsigned y) const
    {
        uint32_t p;
        // Copying bytes avoids reading raw memory through a uint32_t pointer. There is no bounds
        // check, so x and y must lie inside the bitmap.
        std::memcpy(&p, PixelAddress(static_cast<int>(x), static_cast<int>(y)), 4);
        return p;
    }

    void SetPixel(unsigned x, unsigned y, uint32_t p)
    {
        std::memcpy(PixelAddress(static_cast<int>(x), static_cast<int>(y)), &p, 4);
    }

    void Clear(unsigned colour) override
    {
        // Walks the width and not the pitch, so padding bytes at the end of a row, if there are
        // any, keep their value.
        for (unsigned y = 0; y < m_uiHeight; ++y)
        {
            for (unsigned x = 0; x < m_uiWidth; ++x)
            {
                SetPixel(x, y, colour);
            }
        }
    }

    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override
    {
        // With VORB_FLAG_CLIPPED the clipping call is skipped and the rectangle is used as given,
        // so the caller must already have it inside the bitmap.
        if ((flags & VORB_FLAG_CLIPPED) == 0 && !ClipFillrect(width, height, x, y))
        {
            return;
        }
        for (unsigned row = 0; row < height; ++row)
        {
            for (unsigned column = 0; column < width; ++column)
            {
                SetPixel(static_cast<unsigned>(x) + column, static_cast<unsigned>(y) + row, colour);
            }
        }
    }

    // The last two arguments are ignored, so source pixels replace the destination unchanged. The
    // source's type is not checked either: it must hold four bytes per pixel.
    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char, unsigned) override
    {
        if ((flags & VORB_FLAG_CLIPPED) == 0 && !ClipBlitrect(src, width, height, srcX, srcY, dstX, dstY))
        {
            return;
        }
        for (unsigned row = 0; row < height; ++row)
        {
            // The pitch is in bytes and srcX in pixels: with a pitch of 32, srcY 1 and srcX 2
            // start the first row at byte 32 + 8 = 40.
            const unsigned char* from = static_cast<const unsigned char*>(src->GetMemory()) +
                                        size_t(srcY + row) * src->GetPitch() + size_t(srcX) * 4;
            std::memcpy(PixelAddress(dstX, dstY + static_cast<int>(row)), from, size_t(width) * 4);
        }
    }

    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override
    {
        // RGB has no alpha of its own, so the pixel is made opaque.
        return 0xFF000000u | (unsigned(r) << 16) | (unsigned(g) << 8) | b;
    }

    unsigned ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b) override
    {
        // The casts keep the shift unsigned; an alpha of 0x80 or more would otherwise be shifted
        // into the sign bit of an int.
        return (unsigned(a) << 24) | (unsigned(r) << 16) | (unsigned(g) << 8) | b;
    }

    // Records where each glyph would go.
    unsigned DebugFontChar(unsigned char character, int x, int y, unsigned colour) override
    {
        // The braces fill GlyphCall by position, so its members must keep this order.
        glyphs.push_back({character, x, y, colour});
        void* bits = nullptr;
        long width = 0;
        long height = 0;
        // Only the width is used. It starts at 0, which is what the caller gets if the lookup
        // leaves it alone.
        DebugFont_GetChar(character, &bits, width, height);
        return static_cast<unsigned>(width);
    }

    struct GlyphCall
    {
        unsigned char character;
        int x;
        int y;
        unsigned colour;
    };
    std::vector<GlyphCall> glyphs;
};

// Builds its buffers from the test format.
class TestScreen : public Vorb_Screen
{
public:
    TestScreen(Vorb* library, unsigned width, unsigned height)
        : Vorb_Screen(library, 1, VORB_TYPE_ARGB32, width, height)
    {
    }

    Vorb_Bitmap* CreateBitmap(unsigned type, unsigned width, unsigned height, bool external,
                              void* memory) override
    {
        // Counted before the type check, so refused requests are included.
        ++created;
        if (type != VORB_TYPE_ARGB32)
        {
            return nullptr;
        }
        return CheckNewBitmap(new TestBitmap32(this, width, height, external, memory));
    }

    // The cast is unchecked and relies on CreateBitmap above making nothing but TestBitmap32.
    TestBitmap32* Buffer(unsigned i) { return static_cast<TestBitmap32*>(GetBuffer(i)); }

    unsigned created = 0;
};

// Keeps the library up for the duration of a test.
class VorbFixture
{
public:
    // Declare the fixture ahead of screens and bitmaps in the same scope: destruction runs
    // backwards, so they are released before Vorb::Exit.
    VorbFixture() : library(Vorb::Init()) {}
    ~VorbFixture() { Vorb::Exit(); }
    Vorb* library;
};
