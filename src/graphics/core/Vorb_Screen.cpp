/*
 * Presents a set of bitmaps as one drawing surface: one buffer is active and receives the drawing,
 * one is marked for display, and Flip moves both on. Drawing calls go to the active bitmap and do
 * nothing while there is none, whereas clipping, palette and view settings go to every buffer so
 * that they survive a flip. The screen is itself a bitmap and mirrors the active buffer's memory,
 * pitch and lock state, which has to be refreshed whenever the active buffer changes. Construction
 * fills in the common state first and then creates the buffers, either at once or later through
 * Init. A failed step clears m_bSetUp instead of throwing.
 */
#include "graphics/core/Vorb_Screen.h"

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapTypes.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Texture.h"
#include "graphics/lines/Vorb_Pattern.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_Output.h"

#include <cstdint>
#include <cstring>
#include <new>

// Creates its buffers straight away, passing no memory of the caller's. The unnamed fourth
// parameter is ignored.
Vorb_Screen::Vorb_Screen(Vorb* library, unsigned mode, unsigned type, unsigned, unsigned width,
                         unsigned height, unsigned bufferCount)
    : Vorb_Bitmap(width, height, false)
{
    Construct(library, mode, type);
    SetupBuffers(bufferCount, nullptr, false);
}

// Leaves the screen without buffers. Until Init supplies them, GetActiveBitmap returns null and
// the drawing calls have no effect.
Vorb_Screen::Vorb_Screen(Vorb* library, unsigned mode, unsigned type, unsigned width, unsigned height)
    : Vorb_Bitmap(width, height, false)
{
    Construct(library, mode, type);
}

// Shared start of both constructors. It must run before SetupBuffers, which relies on m_uiType and
// a buffer count of zero.
void Vorb_Screen::Construct(Vorb* library, unsigned mode, unsigned type)
{
    m_uiType = type;
    m_pkScreen = this;
    m_kRenderState.SetScreen(this);
    m_pubDivideTable = nullptr;
    m_uiMode = mode;
    // The destructor walks all the slots, so each one must be null until a bitmap is stored in it.
    for (unsigned i = 0; i < ms_uiMaxBuffers; ++i)
    {
        m_apkBuffers[i] = nullptr;
    }
    m_uiBufferCount = 0;
    m_uiDisplay = 0;
    m_uiActive = 0;
    // Set before the divide table is built, because a failed allocation there clears it again.
    // Later steps only ever clear the flag, so one failure sticks.
    m_bSetUp = true;
    m_pkLibrary = library;
    m_pkTextureFrame = nullptr;
    InitPostDivide64kTable();
}

void Vorb_Screen::Init(unsigned bufferCount, void** buffers, bool external)
{
    // A second Init would orphan the buffers of the first.
    if (m_uiBufferCount != 0)
    {
        return;
    }
    SetupBuffers(bufferCount, buffers, external);
}

// Creates the bitmaps, then selects the active and displayed ones, then attaches the texture
// frame. It returns at the first failure and leaves what was already created for the destructor to
// release.
void Vorb_Screen::SetupBuffers(unsigned bufferCount, void** buffers, bool external)
{
    if (bufferCount == 0 || bufferCount > ms_uiMaxBuffers)
    {
        m_bSetUp = false;
        return;
    }
    for (unsigned i = 0; i < bufferCount; ++i)
    {
        // Without an array, each bitmap is created with a null memory pointer. With one, it must
        // hold at least bufferCount entries.
        void* memory = buffers != nullptr ? buffers[i] : nullptr;
        m_apkBuffers[i] = CreateBitmap(m_uiType, m_uiWidth, m_uiHeight, external, memory);
        if (m_apkBuffers[i] == nullptr)
        {
            m_bSetUp = false;
            return;
        }
        // Counting after each success keeps the index check in GetBuffer truthful: if the third
        // bitmap fails, the count stays at 2 and only created bitmaps can be reached.
        m_uiBufferCount = i + 1;
    }
    m_uiPitch = m_apkBuffers[0]->GetPitch();
    m_uiActive = 0;
    // The displayed buffer starts one step behind the active one in the ring. With three buffers
    // that is active 0 and display 2, so the first Flip shows buffer 0, which has just been drawn.
    // With a single buffer both are 0.
    m_uiDisplay = bufferCount - 1;
    CopyBitmapProperties(m_apkBuffers[m_uiActive]);

    m_pkTextureFrame = new (std::nothrow) Vorb_Polygon_TextureFrame;
    if (m_pkTextureFrame == nullptr)
    {
        m_bSetUp = false;
        return;
    }
    std::memset(m_pkTextureFrame, 0, sizeof(*m_pkTextureFrame));
    // On a fresh render state this slot already reads false, so the call stores nothing and
    // triggers no callback.
    m_kRenderState.Set(Vorb_RenderState::RS_TEXTURE_MATRIX_VALID, false);
    // The render state only holds the pointer; the screen keeps ownership and deletes the frame in
    // its destructor.
    m_kRenderState.Set(Vorb_RenderState::RS_TEXTURE_MATRIX, static_cast<void*>(m_pkTextureFrame));
}

// Goes through all slots rather than m_uiBufferCount, so bitmaps from a setup that stopped halfway
// are released too. The texture frame may still be null here, which delete accepts.
Vorb_Screen::~Vorb_Screen()
{
    for (unsigned i = 0; i < ms_uiMaxBuffers; ++i)
    {
        if (m_apkBuffers[i] != nullptr)
        {
            m_apkBuffers[i]->Release();
            m_apkBuffers[i] = nullptr;
        }
    }
    FreePostDivide64kTable();
    delete m_pkTextureFrame;
}

// Builds a 256 by 256 lookup that turns premultiplied channels back into straight ones: the row is
// the alpha, the column the channel, the entry channel times 255 / alpha, cut to a whole number
// and capped at 255. For alpha 128 and channel 64 the product is 127.5, stored as 127.
void Vorb_Screen::InitPostDivide64kTable()
{
    m_pubDivideTable = nullptr;
    // Other pixel types get no table, and PostDivideARGB32 checks for a null pointer before using
    // it.
    if (m_uiType != VORB_TYPE_ARGB32)
    {
        return;
    }
    m_pubDivideTable = static_cast<unsigned char*>(Zt_Malloc(65536));
    if (m_pubDivideTable == nullptr)
    {
        m_bSetUp = false;
        return;
    }
    // Row 0 stands for alpha 0, where the division is impossible; fully transparent pixels
    // therefore come out with black channels.
    std::memset(m_pubDivideTable, 0, 256);
    for (unsigned a = 1; a < 256; ++a)
    {
        unsigned char* row = m_pubDivideTable + a * 256;
        const float f = 255.0f / static_cast<float>(a);
        row[0] = 0;
        for (unsigned c = 1; c < 256; ++c)
        {
            const unsigned value = static_cast<unsigned>(static_cast<float>(c) * f);
            // A channel larger than its alpha would exceed a byte: 200 at alpha 100 gives 510,
            // which would wrap to 254 without the cap.
            row[c] = static_cast<unsigned char>(value > 255 ? 255 : value);
        }
    }
}

void Vorb_Screen::FreePostDivide64kTable()
{
    Zt_Free(m_pubDivideTable);
    // Clearing the pointer makes a later PostDivideARGB32 return early instead of reading freed
    // memory.
    m_pubDivideTable = nullptr;
}

// Lets a bitmap through only if it has its pixel memory. A null memory pointer is accepted when
// the computed buffer size is 0, as nothing had to be allocated then. A rejected bitmap is
// released here, so the caller must not touch it after a null result.
Vorb_Bitmap* Vorb_Screen::CheckNewBitmap(Vorb_Bitmap* bitmap)
{
    if (bitmap == nullptr)
    {
        return nullptr;
    }
    if (bitmap->GetMemory() == nullptr &&
        Vorb::GetBufferSize(bitmap->GetType(), bitmap->GetWidth(), bitmap->GetHeight()) != 0)
    {
        bitmap->Release();
        return nullptr;
    }
    return bitmap;
}

// Looks up the creator function for the type and runs its result through CheckNewBitmap. The
// caller gets null for a type without a creator, for a failed creation and for missing pixel
// memory alike.
Vorb_Bitmap* Vorb_Screen::CreateBitmap(unsigned type, unsigned width, unsigned height, bool external,
                                       void* memory)
{
    const Vorb_BitmapCreator_t creator = Vorb_GetBitmapCreator(type);
    if (creator == nullptr)
    {
        return nullptr;
    }
    return CheckNewBitmap(creator(this, width, height, external, memory));
}

// A texture can exist and still have failed inside its constructor, so both the allocation and
// IsSetUp are checked before it is handed out.
Vorb_Texture* Vorb_Screen::CreateTexture(unsigned type, unsigned width, unsigned height, unsigned levels)
{
    Vorb_Texture* texture = new (std::nothrow) Vorb_Texture(this, type, width, height, levels);
    if (texture == nullptr)
    {
        return nullptr;
    }
    if (!texture->IsSetUp())
    {
        delete texture;
        return nullptr;
    }
    return texture;
}

// Returns null for a missing or empty colour list as well as for a failed allocation. Without a
// bitmap, the pattern is created against the screen itself.
Vorb_Pattern* Vorb_Screen::CreatePattern(const uint32_t* colours, unsigned count, Vorb_Bitmap* bitmap)
{
    if (colours == nullptr || count == 0)
    {
        return nullptr;
    }
    return new (std::nothrow) Vorb_Pattern(colours, count, bitmap != nullptr ? bitmap : this);
}

// Returns a primitive only if the buffers its kind calls for are present, so callers need just one
// null check. The last parameter is ignored.
Vorb_Primitive* Vorb_Screen::CreatePrimitive(unsigned kind, unsigned short vertexCount, unsigned)
{
    Vorb_Primitive* primitive = new (std::nothrow) Vorb_Primitive(this, kind, vertexCount);
    if (primitive == nullptr)
    {
        return nullptr;
    }
    // Every buffer the type asks for must have been allocated.
    const bool coordsMissing = primitive->GetElementSize(Vorb_Primitive::BUFFER_COORD) != 0 &&
                               vertexCount != 0 &&
                               primitive->GetBuffer(Vorb_Primitive::BUFFER_COORD) == nullptr;
    // A size of 0 or a vertex count of 0 means that no buffer was needed, so a null pointer is not
    // a failure in those cases.
    const bool attributesMissing = Vorb_Primitive::AttributeSize(kind) != 0 && vertexCount != 0 &&
                                   primitive->GetBuffer(Vorb_Primitive::BUFFER_ATTRIB) == nullptr;
    const bool normalsMissing = (kind & Vorb_Primitive::TYPE_NORMAL) != 0 && vertexCount != 0 &&
                                primitive->GetBuffer(Vorb_Primitive::BUFFER_NORMAL) == nullptr;
    if (coordsMissing || attributesMissing || normalsMissing)
    {
        primitive->Release();
        return nullptr;
    }
    return primitive;
}

// Null while there are no buffers, because index 0 is then not below the count. The forwarding
// methods below rely on this as their only check.
Vorb_Bitmap* Vorb_Screen::GetActiveBitmap()
{
    return GetBuffer(m_uiActive);
}

Vorb_Bitmap* Vorb_Screen::GetDisplayBitmap()
{
    return GetBuffer(m_uiDisplay);
}

// Bounds are taken from the number of bitmaps created, not from the size of the slot array.
Vorb_Bitmap* Vorb_Screen::GetBuffer(unsigned index)
{
    if (index >= m_uiBufferCount)
    {
        return nullptr;
    }
    return m_apkBuffers[index];
}

// Only records the index, and ignores one out of range. The mirrored properties stay as they are,
// since they follow the active buffer and not the displayed one.
void Vorb_Screen::ShowBuffer(unsigned index)
{
    if (index < m_uiBufferCount)
    {
        m_uiDisplay = index;
    }
}

void Vorb_Screen::SetActiveBuffer(unsigned index)
{
    if (index < m_uiBufferCount)
    {
        m_uiActive = index;
        // The inherited memory pointer and pitch would otherwise still describe the previous
        // buffer.
        CopyBitmapProperties(m_apkBuffers[index]);
    }
}

// Moves both indices one step round the ring, which keeps their distance. With three buffers,
// active and display go from 0 and 2 to 1 and 0, then 2 and 1, then back to 0 and 2. With one
// buffer nothing moves. The parameter is ignored.
void Vorb_Screen::Flip(unsigned)
{
    if (m_uiBufferCount == 0)
    {
        return;
    }
    m_uiActive = m_uiActive + 1 >= m_uiBufferCount ? 0 : m_uiActive + 1;
    const unsigned display = m_uiDisplay + 1 >= m_uiBufferCount ? 0 : m_uiDisplay + 1;
    ShowBuffer(display);
    CopyBitmapProperties(m_apkBuffers[m_uiActive]);
}

// Brings the displayed picture into the active buffer for one rectangle, so that drawing can
// continue from what was last shown. Source and destination position are the same.
void Vorb_Screen::CopyBuffer(unsigned x, unsigned y, unsigned width, unsigned height)
{
    Vorb_Bitmap* active = GetActiveBitmap();
    Vorb_Bitmap* display = GetDisplayBitmap();
    if (active == nullptr || display == nullptr)
    {
        return;
    }
    active->Lock();
    active->Blit(display, width, height, x, y, static_cast<int>(x), static_cast<int>(y), 0, 255, 0);
    active->Unlock(0, 0, 0, 0);
}

// Refreshes the screen's own copy of the buffer's state. These are plain copies, so they go stale
// when the bitmap changes and must be taken again after a switch or a lock.
void Vorb_Screen::CopyBitmapProperties(Vorb_Bitmap* bitmap)
{
    if (bitmap == nullptr)
    {
        return;
    }
    m_pvMemory = bitmap->GetMemory();
    m_uiPitch = bitmap->GetPitch();
    m_bLocked = bitmap->IsLocked();
}

// Converts premultiplied ARGB32 pixels of source to straight alpha and writes them over the active
// buffer, with no blending. Both bitmaps must be ARGB32 and already locked by the caller; a
// missing lock is reported, while the other mismatches return silently.
void Vorb_Screen::PostDivideARGB32(Vorb_Bitmap* source, unsigned srcX, unsigned srcY, int dstX, int dstY,
                                   unsigned width, unsigned height)
{
    if (source == nullptr)
    {
        return;
    }
    if (!source->IsLocked())
    {
        Zt_PlatformStringOut("[---] Vorb_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n");
        return;
    }
    if (source->GetType() != VORB_TYPE_ARGB32)
    {
        return;
    }
    Vorb_Bitmap* active = GetBuffer(m_uiActive);
    if (active == nullptr)
    {
        return;
    }
    if (!active->IsLocked())
    {
        Zt_PlatformStringOut("[---] Vorb_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
        return;
    }
    if (active->GetType() != VORB_TYPE_ARGB32 || m_pubDivideTable == nullptr)
    {
        return;
    }
    // Must come before the row pointers are computed: they use the rectangle as it stands after
    // this call, and the conversion of dstX and dstY to size_t needs values that are not negative.
    if (!active->ClipBlitrect(source, width, height, srcX, srcY, dstX, dstY))
    {
        return;
    }
    // Offsets are in bytes: the pitch per row and 4 per pixel.
    const unsigned char* srcRow = static_cast<const unsigned char*>(source->GetMemory()) +
                                  size_t(srcY) * source->GetPitch() + size_t(srcX) * 4;
    unsigned char* dstRow = static_cast<unsigned char*>(active->GetMemory()) +
                            size_t(dstY) * active->GetPitch() + size_t(dstX) * 4;
    for (unsigned row = 0; row < height; ++row)
    {
        for (unsigned column = 0; column < width; ++column)
        {
            uint32_t p;
            // Copying through memcpy avoids any demand on the alignment of the row memory.
            std::memcpy(&p, srcRow + size_t(column) * 4, 4);
            // Selecting the alpha's row once leaves a single lookup per channel. Pixel 0x80402010
            // has alpha 128, so its channels 64, 32 and 16 become 127, 63 and 31, and the result
            // is 0x807F3F1F.
            const unsigned char* divide = m_pubDivideTable + (p >> 24) * 256;
            const uint32_t r = divide[(p >> 16) & 0xFF];
            const uint32_t g = divide[(p >> 8) & 0xFF];
            const uint32_t b = divide[p & 0xFF];
            const uint32_t result = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
            std::memcpy(dstRow + size_t(column) * 4, &result, 4);
        }
        // Each side steps by its own pitch, as the two bitmaps may differ in row length.
        srcRow += source->GetPitch();
        dstRow += active->GetPitch();
    }
}

// Locks the active buffer and returns its memory, or null when there is no buffer.
void* Vorb_Screen::Lock()
{
    Vorb_Bitmap* active = GetActiveBitmap();
    if (active == nullptr)
    {
        return nullptr;
    }
    void* memory = active->Lock();
    // Taken after the lock, so that the mirrored address and lock flag are those of the locked
    // bitmap.
    CopyBitmapProperties(active);
    return memory;
}

void Vorb_Screen::Unlock(unsigned a, unsigned b, unsigned c, unsigned d)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->Unlock(a, b, c, d);
    }
}

// Like the drawing calls that follow, this passes its arguments on unchecked, a null src included,
// and silently does nothing without an active buffer.
void Vorb_Screen::Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                       int dstX, int dstY, unsigned flags, unsigned char alpha, unsigned key)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->Blit(src, width, height, srcX, srcY, dstX, dstY, flags, alpha, key);
    }
}

void Vorb_Screen::BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                            unsigned srcX, unsigned srcY, int dstX, int dstY, unsigned flags,
                            unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->BlitAlpha(src, mask, width, height, srcX, srcY, dstX, dstY, flags, alpha);
    }
}

void Vorb_Screen::BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                            int dstX, int dstY, unsigned colour, unsigned flags, unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->BlitColor(src, width, height, srcX, srcY, dstX, dstY, colour, flags, alpha);
    }
}

// The two colours are neighbours of the same type, so swapping them compiles without complaint;
// the order must match the bitmap's method.
void Vorb_Screen::Blit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                             int dstX, int dstY, unsigned colour1, unsigned colour2, unsigned flags,
                             unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->Blit2Color(src, width, height, srcX, srcY, dstX, dstY, colour1, colour2, flags, alpha);
    }
}

// The source size and position come first and the destination size and position after them, all
// plain integers, so a mix-up is not caught by the compiler.
void Vorb_Screen::StretchBlit(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                              unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                              unsigned flags, unsigned char alpha, unsigned key)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->StretchBlit(src, srcWidth, srcHeight, srcX, srcY, dstWidth, dstHeight, dstX, dstY, flags,
                            alpha, key);
    }
}

void Vorb_Screen::StretchBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned srcWidth, unsigned srcHeight,
                                   unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight,
                                   int dstX, int dstY, unsigned flags, unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->StretchBlitAlpha(src, mask, srcWidth, srcHeight, srcX, srcY, dstWidth, dstHeight, dstX, dstY,
                                 flags, alpha);
    }
}

void Vorb_Screen::StretchBlitColor(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                                   unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                                   unsigned colour, unsigned flags, unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->StretchBlitColor(src, srcWidth, srcHeight, srcX, srcY, dstWidth, dstHeight, dstX, dstY,
                                 colour, flags, alpha);
    }
}

void Vorb_Screen::StretchBlit2Color(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX,
                                    unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX, int dstY,
                                    unsigned colour1, unsigned colour2, unsigned flags, unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->StretchBlit2Color(src, srcWidth, srcHeight, srcX, srcY, dstWidth, dstHeight, dstX, dstY,
                                  colour1, colour2, flags, alpha);
    }
}

void Vorb_Screen::RotBlit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY,
                          float dstX, float dstY, float angle, unsigned flags, float scaleX, float scaleY,
                          float pivotX, float pivotY, unsigned char alpha, unsigned key)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->RotBlit(src, width, height, srcX, srcY, dstX, dstY, angle, flags, scaleX, scaleY, pivotX,
                        pivotY, alpha, key);
    }
}

void Vorb_Screen::RotBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height,
                               unsigned srcX, unsigned srcY, float dstX, float dstY, float angle,
                               unsigned flags, float scaleX, float scaleY, float pivotX, float pivotY,
                               unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->RotBlitAlpha(src, mask, width, height, srcX, srcY, dstX, dstY, angle, flags, scaleX, scaleY,
                             pivotX, pivotY, alpha);
    }
}

// The colour stands before the angle here, while RotBlit has the angle right after the position.
// Numbers convert silently between the two types, so the order needs care when calls are adapted.
void Vorb_Screen::RotBlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                               unsigned srcY, float dstX, float dstY, unsigned colour, float angle,
                               unsigned flags, float scaleX, float scaleY, float pivotX, float pivotY,
                               unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->RotBlitColor(src, width, height, srcX, srcY, dstX, dstY, colour, angle, flags, scaleX, scaleY,
                             pivotX, pivotY, alpha);
    }
}

void Vorb_Screen::RotBlit2Color(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX,
                                unsigned srcY, float dstX, float dstY, unsigned colour1, unsigned colour2,
                                float angle, unsigned flags, float scaleX, float scaleY, float pivotX,
                                float pivotY, unsigned char alpha)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->RotBlit2Color(src, width, height, srcX, srcY, dstX, dstY, colour1, colour2, angle, flags,
                              scaleX, scaleY, pivotX, pivotY, alpha);
    }
}

void Vorb_Screen::DrawLine(const Vorb_Vector2& from, const Vorb_Vector2& to, unsigned colour, unsigned flags,
                           float width1, float width2)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->DrawLine(from, to, colour, flags, width1, width2);
    }
}

void Vorb_Screen::DrawPolygon(const Vorb_Coord2D* vertices, unsigned count, unsigned colour, unsigned flags)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->DrawPolygon(vertices, count, colour, flags);
    }
}

void Vorb_Screen::DrawPrimitive(Vorb_Primitive* primitive, unsigned flags)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->DrawPrimitive(primitive, flags);
    }
}

// The matrix and translation apply to this call only; the screen stores neither of them.
void Vorb_Screen::DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix2& matrix,
                                const Vorb_Vector2& translation, unsigned flags)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->DrawPrimitive(primitive, matrix, translation, flags);
    }
}

void Vorb_Screen::DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix3& matrix,
                                const Vorb_Vector3& translation, unsigned flags)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->DrawPrimitive(primitive, matrix, translation, flags);
    }
}

void Vorb_Screen::DrawDot(float x, float y, float radius, unsigned colour, unsigned flags)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->DrawDot(x, y, radius, colour, flags);
    }
}

void Vorb_Screen::Clear(unsigned colour)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->Clear(colour);
    }
}

// Size comes before position, and the integer types convert silently if the pairs are exchanged.
void Vorb_Screen::FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->FillRect(width, height, x, y, colour, flags);
    }
}

// Applies the rectangle to the screen and to each buffer, so that clipping stays the same
// whichever buffer a Flip makes active. Called before Init, it reaches the screen alone, as there
// are no buffers to loop over yet.
void Vorb_Screen::SetCliprect(unsigned x1, unsigned y1, unsigned x2, unsigned y2)
{
    // The qualified name runs the base version on the screen itself; an unqualified call would
    // recurse.
    Vorb_Bitmap::SetCliprect(x1, y1, x2, y2);
    for (unsigned i = 0; i < m_uiBufferCount; ++i)
    {
        m_apkBuffers[i]->SetCliprect(x1, y1, x2, y2);
    }
}

// Written to every buffer so that colours do not change with a flip.
void Vorb_Screen::SetPalette(unsigned index, unsigned rgb)
{
    for (unsigned i = 0; i < m_uiBufferCount; ++i)
    {
        m_apkBuffers[i]->SetPalette(index, rgb);
    }
}

// Reads the active buffer only, since entries set through the screen are the same in all of them.
// The 0 returned without a buffer cannot be told from a real entry of 0.
unsigned Vorb_Screen::GetPalette(unsigned index)
{
    Vorb_Bitmap* active = GetActiveBitmap();
    return active != nullptr ? active->GetPalette(index) : 0;
}

// The active bitmap does the conversion. All buffers are created with the same m_uiType, so the
// result does not depend on which of them is active.
unsigned Vorb_Screen::ColorFromRGB(unsigned char r, unsigned char g, unsigned char b)
{
    Vorb_Bitmap* active = GetActiveBitmap();
    return active != nullptr ? active->ColorFromRGB(r, g, b) : 0;
}

unsigned Vorb_Screen::ColorFromARGB(unsigned char a, unsigned char r, unsigned char g, unsigned char b)
{
    Vorb_Bitmap* active = GetActiveBitmap();
    return active != nullptr ? active->ColorFromARGB(a, r, g, b) : 0;
}

// Without an active buffer it returns false and leaves r, g and b unwritten, so callers must check
// the result before using them.
bool Vorb_Screen::ColorToRGB(unsigned colour, unsigned char& r, unsigned char& g, unsigned char& b)
{
    Vorb_Bitmap* active = GetActiveBitmap();
    return active != nullptr ? active->ColorToRGB(colour, r, g, b) : false;
}

void Vorb_Screen::SetView(float aspect, const Vorb_Vector2& scale, const Vorb_Vector2& offset,
                          float nearDistance, float farDistance, float fieldOfView)
{
    // Local copies keep the values constant for all the calls below, even if scale or offset
    // refers to a member that the base SetView overwrites.
    const Vorb_Vector2 newScale = scale;
    const Vorb_Vector2 newOffset = offset;
    Vorb_Bitmap::SetView(aspect, newScale, newOffset, nearDistance, farDistance, fieldOfView);
    for (unsigned i = 0; i < m_uiBufferCount; ++i)
    {
        m_apkBuffers[i]->SetView(aspect, newScale, newOffset, nearDistance, farDistance, fieldOfView);
    }
}

void Vorb_Screen::DebugText(const char* text, int x, int y, unsigned colour)
{
    if (Vorb_Bitmap* active = GetActiveBitmap())
    {
        active->DebugText(text, x, y, colour);
    }
}

// A screen is its own screen, matching m_pkScreen, which Construct points at this.
Vorb_Screen* Vorb_Screen::GetScreen()
{
    return this;
}

// Updates the screen and then each buffer with the same figures, as SetView does. All parameters
// arrive by value, so no local copies are needed here.
void Vorb_Screen::RecalculatePrescaleMatrix(unsigned width, unsigned height, float nearDistance,
                                            float farDistance, float fieldOfViewX, float fieldOfViewY)
{
    Vorb_Bitmap::RecalculatePrescaleMatrix(width, height, nearDistance, farDistance, fieldOfViewX,
                                           fieldOfViewY);
    for (unsigned i = 0; i < m_uiBufferCount; ++i)
    {
        m_apkBuffers[i]->RecalculatePrescaleMatrix(width, height, nearDistance, farDistance, fieldOfViewX,
                                                   fieldOfViewY);
    }
}
