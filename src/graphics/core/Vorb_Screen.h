/*
 * Puts several swappable buffers behind one bitmap interface, so code that draws to a bitmap can
 * draw to a screen without knowing which buffer receives it. Separate indices name the active
 * buffer and the displayed one, so one can be drawn while another is shown. The longer constructor
 * takes a buffer count; after the shorter one, Init must run before there is a buffer to draw
 * into. The screen is also the factory for bitmaps, textures, patterns and primitives, and
 * Vorb_Texture gets its levels through CreateBitmap.
 */
#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_RenderState.h"

#include <cstdint>
#include <memory>

// Used here only through pointers, so declarations are enough; code that calls into these types
// needs their own headers.
class Vorb;
class Vorb_Pattern;
class Vorb_Primitive;
class Vorb_Texture;

// Cached texture mapping of a screen; its contents belong to the textured polygon fill.
struct Vorb_Polygon_TextureFrame
{
    float m_afValues[9];
};

// Takes the arguments of CreateBitmap without the type, so the type is settled by the choice of
// function. Vorb_Screen is named before its class below, so an included header has to declare it.
typedef Vorb_Bitmap* (*Vorb_BitmapCreator_t)(Vorb_Screen* screen, unsigned width, unsigned height,
                                             bool external, void* memory);

// The drawing surface of one display layer: a bitmap that owns up to eight buffer bitmaps of its type and
// size, forwards drawing to the active one, and holds the render state.
class Vorb_Screen : public Vorb_Bitmap
{
public:
    static const unsigned ms_uiMaxBuffers = 8;

    // Buffers get library memory.
    Vorb_Screen(Vorb* library, unsigned mode, unsigned type, unsigned bitDepth, unsigned width,
                unsigned height, unsigned bufferCount);
    // Buffers come with Init.
    Vorb_Screen(Vorb* library, unsigned mode, unsigned type, unsigned width, unsigned height);
    // Buffer i draws into buffers[i] (library memory where that is null); external memory is never freed.
    void Init(unsigned bufferCount, void** buffers, bool external);

    // The buffers and the divide table are raw pointers, which the language does not free by
    // itself; the texture frame goes with its unique_ptr.
    ~Vorb_Screen() override;

    using Vorb_Bitmap::GetPalette;
    using Vorb_Bitmap::SetPalette;
    using Vorb_Bitmap::SetView;

    // Factories. A bitmap whose memory could not be had is released and null returned.
    virtual Vorb_Bitmap* CreateBitmap(unsigned type, unsigned width, unsigned height, bool external,
                                      void* memory);
    // The Vorb_Texture constructor counts levels beyond the first, so 0 there means one bitmap,
    // and it sets up only sizes that are powers of two.
    virtual Vorb_Texture* CreateTexture(unsigned type, unsigned width, unsigned height, unsigned levels);
    // A colour pattern in the device colours of bitmap (of this screen when null); null for an empty list.
    virtual Vorb_Pattern* CreatePattern(const uint32_t* colours, unsigned count, Vorb_Bitmap* bitmap);
    // The third argument is not used. Null when a buffer the primitive needs could not be had.
    virtual Vorb_Primitive* CreatePrimitive(unsigned kind, unsigned short vertexCount, unsigned flags);

    virtual Vorb_Bitmap* GetActiveBitmap();
    virtual Vorb_Bitmap* GetDisplayBitmap();
    // Null for an index out of range.
    virtual Vorb_Bitmap* GetBuffer(unsigned index);
    virtual void PostDivideARGB32(Vorb_Bitmap* source, unsigned srcX, unsigned srcY, int dstX, int dstY,
                                  unsigned width, unsigned height);
    // Indices out of range are ignored.
    virtual void ShowBuffer(unsigned index);
    // A pointer taken earlier from GetActiveBitmap still names the former buffer, so fetch it
    // again after a change.
    virtual void SetActiveBuffer(unsigned index);
    virtual void Flip(unsigned ignored);
    virtual void CopyBuffer(unsigned x, unsigned y, unsigned width, unsigned height);
    virtual void CopyBitmapProperties(Vorb_Bitmap* bitmap);

    void* Lock() override;
    void Unlock(unsigned a, unsigned b, unsigned c, unsigned d) override;

    // Source positions are unsigned and destination positions signed: a dstX of -5 starts five
    // columns left of the surface, while a srcX of -1 would arrive as 4294967295. Of the blits,
    // only the plain forms (Blit, StretchBlit, RotBlit) take a key.
    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override;
    // Only one source position is passed, so the mask cannot be given an offset of its own.
    // Vorb_WithMaskReader knows masks of type A8, A5_2 and ARGB32.
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override;
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override;
    void Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                    int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                    unsigned char alpha) override;
    // The scale follows from the two sizes, each axis on its own: a srcWidth of 32 with a dstWidth
    // of 64 doubles the width.
    void StretchBlit(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                     unsigned dstWidth, unsigned dstHeight, int dstX, int dstY, unsigned flags,
                     unsigned char alpha, unsigned key) override;
    void StretchBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned srcWidth, unsigned srcHeight,
                          unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                          int dstY, unsigned flags, unsigned char alpha) override;
    void StretchBlitColor(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                          unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                          unsigned colour, unsigned flags, unsigned char alpha) override;
    void StretchBlit2Color(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                           unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                           unsigned colour1, unsigned colour2, unsigned flags, unsigned char alpha) override;
    // Takes scale factors where StretchBlit takes a target size. Mind the argument order: flags
    // stands between angle and scaleX, and integers convert silently to float, so swapped
    // arguments still compile.
    void RotBlit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, float dstX,
                 float dstY, float angle, unsigned flags, float scaleX, float scaleY, float pivotX,
                 float pivotY, unsigned char alpha, unsigned key) override;
    void RotBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                      unsigned srcY, float dstX, float dstY, float angle, unsigned flags, float scaleX,
                      float scaleY, float pivotX, float pivotY, unsigned char alpha) override;
    void RotBlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                      float dstX, float dstY, unsigned colour, float angle, unsigned flags, float scaleX,
                      float scaleY, float pivotX, float pivotY, unsigned char alpha) override;
    void RotBlit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                       float dstX, float dstY, unsigned colour1, unsigned colour2, float angle,
                       unsigned flags, float scaleX, float scaleY, float pivotX, float pivotY,
                       unsigned char alpha) override;
    void DrawLine(const Vorb_Vector2& from, const Vorb_Vector2& to, unsigned colour, unsigned flags,
                  float width1, float width2) override;
    // The pointer carries no length, so count must not exceed the vertices it points at.
    void DrawPolygon(const Vorb_Coord2D* vertices, unsigned count, unsigned colour, unsigned flags) override;
    void DrawPrimitive(Vorb_Primitive* primitive, unsigned flags) override;
    void DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix2& matrix, const Vorb_Vector2& translation,
                       unsigned flags) override;
    void DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix3& matrix, const Vorb_Vector3& translation,
                       unsigned flags) override;
    void DrawDot(float x, float y, float radius, unsigned colour, unsigned flags) override;
    void Clear(unsigned colour) override;
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override;
    void SetCliprect(unsigned x1, unsigned y1, unsigned x2, unsigned y2) override;
    // Overriding one overload hides the base's others of the same name; the using declarations
    // above keep those callable on a screen.
    void SetPalette(unsigned index, unsigned rgb) override;
    unsigned GetPalette(unsigned index) override;
    unsigned ColorFromRGB(unsigned char r, unsigned char g, unsigned char b) override;
    unsigned ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b) override;
    // The channels come back through the references, so test the result before using them.
    bool ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b) override;
    void SetView(float aspect, const Vorb_Vector2& scale, const Vorb_Vector2& offset, float nearDistance,
                 float farDistance, float fieldOfView) override;
    void DebugText(const char* text, int x, int y, unsigned colour) override;
    Vorb_Screen* GetScreen() override;
    void RecalculatePrescaleMatrix(unsigned width, unsigned height, float nearDistance, float farDistance,
                                   float fieldOfViewX, float fieldOfViewY) override;

    // A mutable reference into the screen: changes through it act on the screen's own state, and
    // it must not outlive the screen.
    Vorb_RenderState& GetRenderState() { return m_kRenderState; }
    Vorb* GetLibrary() const { return m_pkLibrary; }
    // Constructors and Init return nothing, so this is how a caller learns whether setup
    // succeeded.
    bool IsSetUp() const { return m_bSetUp; }
    unsigned GetMode() const { return m_uiMode; }
    unsigned GetBufferCount() const { return m_uiBufferCount; }
    unsigned GetActiveIndex() const { return m_uiActive; }
    unsigned GetDisplayIndex() const { return m_uiDisplay; }
    // Null unless the screen is ARGB32.
    const unsigned char* GetPostDivideTable() const { return m_pubDivideTable; }

protected:
    // Releases a new bitmap that needed pixel memory and got none.
    static Vorb_Bitmap* CheckNewBitmap(Vorb_Bitmap* bitmap);

private:
    void Construct(Vorb* library, unsigned mode, unsigned type);
    // Has the parameters of Init. The longer constructor has no memory to offer, which corresponds
    // to null entries in buffers.
    void SetupBuffers(unsigned bufferCount, void** buffers, bool external);
    void InitPostDivide64kTable();
    void FreePostDivide64kTable();

    Vorb_RenderState m_kRenderState;
    // Null for other types than ARGB32, so test it before indexing. It stays the screen's property
    // when handed out by GetPostDivideTable.
    unsigned char* m_pubDivideTable;
    unsigned m_uiMode;
    Vorb_Bitmap* m_apkBuffers[ms_uiMaxBuffers];
    unsigned m_uiBufferCount;
    // Both this and m_uiActive index m_apkBuffers and must stay below m_uiBufferCount. With two
    // buffers, display 0 and active 1 mean that drawing lands in buffer 1 while buffer 0 is shown.
    unsigned m_uiDisplay;
    unsigned m_uiActive;
    bool m_bSetUp;
    Vorb* m_pkLibrary;
    // This member also makes the screen non-copyable, which matters because a copy would share the
    // raw buffer pointers.
    std::unique_ptr<Vorb_Polygon_TextureFrame> m_pkTextureFrame;
};
