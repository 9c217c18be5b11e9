/*
 * Keeps a picture of an owner object in a texture and draws it into the wrapper's current render
 * bitmap. DrawToBitmap locks the texture and makes it the render target, the picture is drawn, and
 * FinishDrawToBitmap unlocks it; DoDraw later shows the result. An unscaled, unturned plane is
 * blitted, any other is drawn as a textured quad, through a scratch bitmap where pixels must be
 * mixed by their alpha. Textures are handed back to the wrapper for reuse, together with a record
 * of which part was drawn on and which colour lies outside it, so that clearing can skip the rest.
 */
#include "wrappers/vorb/CGUIBitmapPlane_Vorb.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Texture.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// Pi / 180, for the Euler angles in GetTurn, which the plane keeps in degrees.
const float cfDegreesToRadians = 0.017453292f;

// Whether the screen is one of a display layer's, whose render states the wrapper does not set.
bool IsLayerScreen(const CGfxWrapVorb& rkWrap, const Vorb_Screen* pkScreen)
{
    // Starts at 1: a bitmap of the screen in entry 0, or one without a screen, counts as belonging
    // to no layer.
    for (unsigned int i = 1; pkScreen != nullptr && i < rkWrap.GetScreenCount(); ++i)
    {
        if (rkWrap.GetScreenEntry(i)->m_pkScreen == pkScreen)
        {
            return true;
        }
    }
    return false;
}

// The source types for which DoDraw considers BlitAlpha, with the source serving as its own alpha.
bool IsRLEOrAlphaType(unsigned int uiType)
{
    return uiType == VORB_TYPE_RGB32RLE8 || uiType == VORB_TYPE_RGB32RLE16 || uiType == VORB_TYPE_ARGB32;
}

// Gives a bitmap its view back when the scope that set another ends.
class KeptView
{
public:
    explicit KeptView(Vorb_Bitmap& rkBitmap)
        : m_rkBitmap(rkBitmap), m_fAspect(rkBitmap.GetAspect()), m_kScale(rkBitmap.GetScale()),
          m_kOffset(rkBitmap.GetOffset()), m_fNear(rkBitmap.GetNear()), m_fFar(rkBitmap.GetFar()),
          m_fFieldOfView(rkBitmap.GetFieldOfView())
    {
    }
    ~KeptView() { m_rkBitmap.SetView(m_fAspect, m_kScale, m_kOffset, m_fNear, m_fFar, m_fFieldOfView); }
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

private:
    Vorb_Bitmap& m_rkBitmap;
    const float m_fAspect;
    // Held by value, so that setting another view on the bitmap can't change what the destructor
    // puts back.
    const Vorb_Vector2 m_kScale;
    const Vorb_Vector2 m_kOffset;
    const float m_fNear;
    const float m_fFar;
    const float m_fFieldOfView;
};
} // namespace

CGUIBitmapPlane_Vorb::CGUIBitmapPlane_Vorb(unsigned int uiID, const CGUIObject& kOwner, float fWidth,
                                           float fHeight)
    : CGUIBitmapPlane(uiID, kOwner, fWidth, fHeight), m_kTexture(),
      m_pkPrimitive(nullptr), m_afOrigin{0.0f, 0.0f, 0.0f}, m_afUAxis{0.0f, 0.0f, 0.0f}, m_afVAxis{0.0f, 0.0f,
                                                                                                   0.0f},
      m_ucAlpha(255), m_bTransparent(false)
{
    // First, because it sets the used shares of the texture that UpdateUVValues divides by.
    CreateTexture();
    SetTopLeftU(0.0f);
    SetTopLeftV(0.0f);
    SetBottomLeftU(0.0f);
    SetBottomLeftV(1.0f);
    SetBottomRightU(1.0f);
    SetBottomRightV(1.0f);
    SetTopRightU(1.0f);
    SetTopRightV(0.0f);
    CGfxWrapVorb* pkWrap = GetWrap();
    Vorb_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    // Without a screen the plane is left without quad and texture; the drawing methods test for
    // both.
    if (pkScreen != nullptr)
    {
        m_pkPrimitive = pkScreen->CreatePrimitive(3, 4, 0);
    }
    UpdateVertices();
    UpdateUVValues();
}

CGUIBitmapPlane_Vorb::~CGUIBitmapPlane_Vorb()
{
    if (CGfxWrapVorb* pkWrap = GetWrap())
    {
        // The record of the drawn-on part and the outside colour travels with the texture, so the
        // next plane to take it knows what it has to clear.
        pkWrap->KeepSpareTexture(std::move(m_kTexture));
    }
    // Frees a texture the wrapper did not take; one that was moved out leaves nothing to free
    // here.
    m_kTexture.m_pkTexture.reset();
    if (m_pkPrimitive != nullptr)
    {
        m_pkPrimitive->Release();
    }
}

// Looked up anew at each call and null when no wrapper is registered or it is of another kind, so
// callers have to test it. HasGfxWrap is asked first because GetGfxWrap returns a reference and
// can't answer "none".
CGfxWrapVorb* CGUIBitmapPlane_Vorb::GetWrap()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasGfxWrap() ? dynamic_cast<CGfxWrapVorb*>(&rkRegistry.GetGfxWrap()) : nullptr;
}

// Gives the plane a texture in the screen's format, a spare one if the wrapper has a match, else a
// new one. On any early return the plane simply has no texture, which the other methods treat as
// nothing to draw.
void CGUIBitmapPlane_Vorb::CreateTexture()
{
    CGfxWrapVorb* pkWrap = GetWrap();
    Vorb_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    if (pkScreen == nullptr)
    {
        return;
    }
    m_eImageType = pkWrap->GetGfxDependentImageType();
    const unsigned int uiType = pkScreen->GetType();
    // GetData computes its row length from this: 10 pixels in RGB565 take 20 bytes. Other types
    // leave the value as it was.
    switch (uiType)
    {
    case VORB_TYPE_RGB32:
    case VORB_TYPE_ARGB32:
        m_ucBytesPerPixel = 4;
        break;
    case VORB_TYPE_A8:
    case VORB_TYPE_A5_2:
        m_ucBytesPerPixel = 1;
        break;
    case VORB_TYPE_RGB565:
    case VORB_TYPE_RGB555:
        m_ucBytesPerPixel = 2;
        break;
    default:
        break;
    }
    // An empty plane gets no texture: there is no power of two to round it to.
    const unsigned int uiWidth = CGfxWrapVorb::TextureSide(static_cast<int>(m_fWidth));
    const unsigned int uiHeight = CGfxWrapVorb::TextureSide(static_cast<int>(m_fHeight));
    if (uiWidth == 0 || uiHeight == 0)
    {
        return;
    }
    const Vorb_Bitmap* pkBitmap = nullptr;
    if (pkWrap->TakeSpareTexture(uiType, uiWidth, uiHeight, m_kTexture))
    {
        pkBitmap = GetInternalBitmap();
        // The spare texture still shows another plane's picture; the flag makes DrawToBitmap wipe
        // it before anything is drawn.
        m_bKeptPicture = true;
    }
    else
    {
        Vorb_Texture* pkTexture = pkScreen->CreateTexture(uiType, uiWidth, uiHeight, 0);
        if (pkTexture == nullptr)
        {
            return;
        }
        Vorb_Bitmap* pkFresh = pkTexture->Lock(0, false);
        if (pkFresh == nullptr)
        {
            // Until SetTexture takes the texture over, nothing else owns it.
            delete pkTexture;
            return;
        }
        // Before the clear below: ClearTexture records the outside colour in m_kTexture, and
        // SetTexture would mark a record made earlier as unknown again.
        SetTexture(pkTexture);
        if (pkFresh->GetType() != uiType)
        {
            ClearTexture(*pkFresh, pkFresh->ColorFromARGB(0, 255, 255, 255));
        }
        pkTexture->Unlock(0, 0, 0, 0);
        pkBitmap = pkFresh;
    }
    // The share of the texture the plane covers: 100 pixels in a texture 128 wide give 0.78125.
    // UpdateUVValues uses it to get from the plane's size back to the texture's.
    if (pkBitmap->GetWidth() != 0)
    {
        m_fTexUsedU = m_fWidth / static_cast<float>(pkBitmap->GetWidth());
    }
    if (pkBitmap->GetHeight() != 0)
    {
        m_fTexUsedV = m_fHeight / static_cast<float>(pkBitmap->GetHeight());
    }
}

// Takes ownership. The same pointer passed again must not reach reset, which would delete the
// texture and keep pointing at it. Of a new texture's content nothing is known, so the next
// ClearTexture fills it whole.
void CGUIBitmapPlane_Vorb::SetTexture(Vorb_Texture* pkTexture)
{
    if (pkTexture != m_kTexture.m_pkTexture.get())
    {
        m_kTexture.m_pkTexture.reset(pkTexture);
        m_kTexture.m_bOutsideKnown = false;
    }
    UpdateUVValues();
}

Vorb_Bitmap* CGUIBitmapPlane_Vorb::GetInternalBitmap() const
{
    return m_kTexture.m_pkTexture != nullptr ? m_kTexture.m_pkTexture->GetBitmap(0) : nullptr;
}

// Places the four corners around the origin, so that GetTurn's rotation turns the plane about its
// middle: 100 x 60 runs from -50 to 50 and from -30 to 30. The order is top left, bottom left,
// bottom right, top right; UnscaledPlace relies on the first being the top left.
void CGUIBitmapPlane_Vorb::UpdateVertices()
{
    if (m_pkPrimitive == nullptr)
    {
        return;
    }
    Vorb_Vector3* pkVertices =
        static_cast<Vorb_Vector3*>(m_pkPrimitive->Lock(Vorb_Primitive::BUFFER_COORD, 0));
    if (pkVertices != nullptr && m_pkPrimitive->CoordCount() >= 4)
    {
        const float fHalfWidth = m_fWidth / 2.0f;
        const float fHalfHeight = m_fHeight / 2.0f;
        pkVertices[0] = Vorb_Vector3(-fHalfWidth, -fHalfHeight, 0.0f);
        pkVertices[1] = Vorb_Vector3(-fHalfWidth, fHalfHeight, 0.0f);
        pkVertices[2] = Vorb_Vector3(fHalfWidth, fHalfHeight, 0.0f);
        pkVertices[3] = Vorb_Vector3(fHalfWidth, -fHalfHeight, 0.0f);
    }
    m_pkPrimitive->Unlock(Vorb_Primitive::BUFFER_COORD);
}

// Describes the texture as a rectangle in the plane's own coordinates: the point where its first
// texel lies and two axes that span the whole texture, unused part included. Only the top left
// corner, the top right U and the bottom left V are read, so the picture stays an upright
// rectangle, possibly mirrored.
void CGUIBitmapPlane_Vorb::UpdateUVValues()
{
    const float fTLU = GetTopLeftU();
    const float fTLV = GetTopLeftV();
    const float fTRU = GetTopRightU();
    const float fBLV = GetBottomLeftV();
    // Guards the divisions. Corners are set one at a time, so both sides can be equal for a
    // moment; the old axes then stay until the next setter makes them differ.
    if (m_fTexUsedU == 0.0f || m_fTexUsedV == 0.0f || fTRU == fTLU || fBLV == fTLV)
    {
        return;
    }
    const float fWidth = m_fWidth;
    const float fHeight = m_fHeight;
    // A plane 100 wide in a texture 128 wide, U from 0 to 1: 100 / 0.78125 / 1 = 128, the full
    // texture width.
    m_afUAxis[0] = fWidth / m_fTexUsedU / (fTRU - fTLU);
    m_afUAxis[1] = 0.0f;
    m_afUAxis[2] = 0.0f;
    m_afVAxis[0] = 0.0f;
    m_afVAxis[1] = fHeight / m_fTexUsedV / (fBLV - fTLV);
    m_afVAxis[2] = 0.0f;
    const float fMU = fWidth / (fTRU - fTLU);
    // With U from 0 to 1 and a width of 100 this is -50, the left edge. Mirrored, from 1 to 0, fMU
    // is -100 and the origin 100 - 0 - 50 = 50, the right edge, from where the negative U axis
    // runs left. Both branches describe the same point, reckoned from the left or from the right
    // edge.
    m_afOrigin[0] = fTLU <= fTRU ? -fWidth / 2.0f - fTLU * fMU : fWidth - fTRU * fMU - fWidth / 2.0f;
    const float fMV = fHeight / (fBLV - fTLV);
    m_afOrigin[1] = fTLV <= fBLV ? -fHeight / 2.0f - fTLV * fMV : fHeight - fBLV * fMV - fHeight / 2.0f;
    m_afOrigin[2] = 0.0f;
}

void CGUIBitmapPlane_Vorb::SetWidth(float fWidth, bool bKeepPlace)
{
    // The base class goes first, since both updates work from the stored size.
    CGUIBitmapPlane::SetWidth(fWidth, bKeepPlace);
    UpdateVertices();
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetHeight(float fHeight, bool bKeepPlace)
{
    CGUIBitmapPlane::SetHeight(fHeight, bKeepPlace);
    UpdateVertices();
    UpdateUVValues();
}

// This and the other corner setters let the base class store the value and then derive the axes
// again. Moving the left edge to 1 while the right one is still at 1 leaves the axes as they were
// until the right one moves too.
void CGUIBitmapPlane_Vorb::SetTopLeftU(float fValue)
{
    CGUIBitmapPlane::SetTopLeftU(fValue);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetTopLeftV(float fValue)
{
    CGUIBitmapPlane::SetTopLeftV(fValue);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetBottomLeftU(float fValue)
{
    CGUIBitmapPlane::SetBottomLeftU(fValue);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetBottomLeftV(float fValue)
{
    CGUIBitmapPlane::SetBottomLeftV(fValue);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetBottomRightU(float fValue)
{
    CGUIBitmapPlane::SetBottomRightU(fValue);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetBottomRightV(float fValue)
{
    CGUIBitmapPlane::SetBottomRightV(fValue);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetTopRightU(float fValue)
{
    CGUIBitmapPlane::SetTopRightU(fValue);
    UpdateUVValues();
}

void CGUIBitmapPlane_Vorb::SetTopRightV(float fValue)
{
    CGUIBitmapPlane::SetTopRightV(fValue);
    UpdateUVValues();
}

// One alpha serves the whole plane: the first value counts, those for the other corners are
// ignored.
void CGUIBitmapPlane_Vorb::SetAlphaValues(unsigned char ucAlpha, unsigned char, unsigned char, unsigned char)
{
    m_ucAlpha = ucAlpha;
}

// Begins a snapshot. On success with a texture, that texture stays locked and is the wrapper's
// render bitmap, so FinishDrawToBitmap has to follow. Without a texture there is nothing to draw
// into, which is not a failure.
bool CGUIBitmapPlane_Vorb::DrawToBitmap()
{
    if (m_kTexture.m_pkTexture == nullptr)
    {
        return true;
    }
    Vorb_Bitmap* pkBitmap = m_kTexture.m_pkTexture->Lock(0, false);
    if (pkBitmap == nullptr)
    {
        return false;
    }
    if (CGfxWrapVorb* pkWrap = GetWrap())
    {
        pkWrap->SetRenderBitmap(pkBitmap);
    }
    // A kept texture still holds its last picture: drawn into without a clear, it is as a fresh one.
    if (m_bKeptPicture)
    {
        ClearTexture(*pkBitmap, m_kTexture.m_uiOutside);
    }
    // The drawing to come can reach the plane's full own size, while an earlier picture may have
    // reached further. The larger value stays: 100 used before and 80 now remain 100, because
    // columns 80 to 99 may still hold old pixels.
    m_kTexture.m_uiUsedWidth = std::max(m_kTexture.m_uiUsedWidth, OwnWidth(*pkBitmap));
    m_kTexture.m_uiUsedHeight = std::max(m_kTexture.m_uiUsedHeight, OwnHeight(*pkBitmap));
    const float fOwnerHeight = m_rkOwner.GetCurrentHeight();
    // The aspect below divides by the height. The texture is locked by now, so this counts as
    // begun and still needs its FinishDrawToBitmap.
    if (fOwnerHeight == 0.0f)
    {
        return true;
    }
    pkBitmap->SetView(m_rkOwner.GetCurrentWidth() / fOwnerHeight, Vorb_Vector2(1.0f, 1.0f),
                      Vorb_Vector2(0.0f, 0.0f), ms_vNear, ms_vFar, m_fFieldOfView);
    return true;
}

bool CGUIBitmapPlane_Vorb::FinishDrawToBitmap()
{
    if (m_kTexture.m_pkTexture == nullptr)
    {
        return false;
    }
    m_kTexture.m_pkTexture->Unlock(0, 0, 0, 0);
    // The picture is new, so what IsTransparent found out about the old one no longer counts.
    NoteTransparency();
    return true;
}

// Scans the picture once and keeps the answer, as DoDraw may ask more than once per draw. Only
// ARGB32 is examined; any other type, or a bitmap without memory, counts as opaque.
bool CGUIBitmapPlane_Vorb::IsTransparent()
{
    if (m_bTransparencyKnown)
    {
        return m_bTransparent;
    }
    m_bTransparencyKnown = true;
    // Only the plane's own part of the texture counts: the rest, up to the power of two, is never shown.
    m_bTransparent = false;
    const Vorb_Bitmap* pkBitmap = GetInternalBitmap();
    if (pkBitmap == nullptr || pkBitmap->GetType() != VORB_TYPE_ARGB32 || pkBitmap->GetMemory() == nullptr)
    {
        return false;
    }
    // Negative sizes are raised to 0 first, because converting a negative float to unsigned is
    // undefined.
    const unsigned int uiWidth =
        std::min(static_cast<unsigned int>(std::max(m_fWidth, 0.0f)), pkBitmap->GetWidth());
    const unsigned int uiHeight =
        std::min(static_cast<unsigned int>(std::max(m_fHeight, 0.0f)), pkBitmap->GetHeight());
    const unsigned char* pucRow = static_cast<const unsigned char*>(pkBitmap->GetMemory());
    // Stops after the first row with a transparent pixel.
    for (unsigned int uiY = 0; uiY < uiHeight && !m_bTransparent; ++uiY, pucRow += pkBitmap->GetPitch())
    {
        uint32_t uiAll = 0xFFFFFFFFu;
        for (unsigned int uiX = 0; uiX < uiWidth; ++uiX)
        {
            uint32_t uiPixel;
            std::memcpy(&uiPixel, pucRow + 4u * uiX, sizeof(uiPixel));
            // ANDing the pixels keeps the top byte at 255 only if each alpha in the row is 255: FF
            // and 80 give 80. That spares a test per pixel.
            uiAll &= uiPixel;
        }
        m_bTransparent = (uiAll >> 24) != 255;
    }
    return m_bTransparent;
}

// Fills the plane with one colour, whether or not a snapshot is under way.
void CGUIBitmapPlane_Vorb::Clear(unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue,
                                 unsigned char ucAlpha)
{
    if (m_kTexture.m_pkTexture == nullptr)
    {
        return;
    }
    // While a snapshot draws into the plane the texture is locked already: clear that
    // bitmap and leave the lock to the snapshot.
    if (m_kTexture.m_pkTexture->IsLocked())
    {
        if (Vorb_Bitmap* pkBitmap = GetInternalBitmap())
        {
            ClearTexture(*pkBitmap, pkBitmap->ColorFromARGB(ucAlpha, ucRed, ucGreen, ucBlue));
        }
        // NoteTransparency is left out here because FinishDrawToBitmap calls it once the snapshot
        // is complete.
        return;
    }
    if (Vorb_Bitmap* pkBitmap = m_kTexture.m_pkTexture->Lock(0, false))
    {
        ClearTexture(*pkBitmap, pkBitmap->ColorFromARGB(ucAlpha, ucRed, ucGreen, ucBlue));
    }
    m_kTexture.m_pkTexture->Unlock(0, 0, 0, 0);
    NoteTransparency();
}

// Rounded up, so that a partly covered last column belongs to the plane: 100.25 gives 101. The
// texture's width is the limit.
unsigned int CGUIBitmapPlane_Vorb::OwnWidth(const Vorb_Bitmap& rkBitmap) const
{
    return std::min(static_cast<unsigned int>(std::ceil(std::max(m_fWidth, 0.0f))), rkBitmap.GetWidth());
}

unsigned int CGUIBitmapPlane_Vorb::OwnHeight(const Vorb_Bitmap& rkBitmap) const
{
    return std::min(static_cast<unsigned int>(std::ceil(std::max(m_fHeight, 0.0f))), rkBitmap.GetHeight());
}

// Rests on one rule: once m_bOutsideKnown is set, the pixels beyond the used width and height hold
// m_uiOutside. Clearing to that same colour then needs to fill only what may have been drawn on.
// In a 128 x 64 texture used up to 100 x 60, a plane of 80 x 40 fills 100 x 60 and leaves the rest
// alone.
void CGUIBitmapPlane_Vorb::ClearTexture(Vorb_Bitmap& rkBitmap, unsigned int uiColor)
{
    // A fill replaces the pixels with the colour itself only when it is opaque or, replacing, clear.
    const unsigned int uiAlpha = uiColor >> 24;
    const unsigned int uiWidth = OwnWidth(rkBitmap);
    const unsigned int uiHeight = OwnHeight(rkBitmap);
    if (m_kTexture.m_bOutsideKnown && m_kTexture.m_uiOutside == uiColor && (uiAlpha == 0 || uiAlpha == 255))
    {
        // The larger of both in each direction: the plane's own part must be cleared, and so must
        // whatever a bigger predecessor left beyond it.
        const unsigned int uiFillWidth = std::max(uiWidth, m_kTexture.m_uiUsedWidth);
        const unsigned int uiFillHeight = std::max(uiHeight, m_kTexture.m_uiUsedHeight);
        if (uiFillWidth != 0 && uiFillHeight != 0)
        {
            rkBitmap.FillRect(uiFillWidth, uiFillHeight, 0, 0, uiColor,
                              VORB_FLAG_REPLACE | VORB_FLAG_CLIPPED);
        }
    }
    else
    {
        // Another colour, an unknown surrounding or a half-transparent colour: fill everything,
        // which makes the rule about the outside hold from now on.
        rkBitmap.Clear(uiColor);
        m_kTexture.m_uiOutside = uiColor;
        m_kTexture.m_bOutsideKnown = true;
    }
    // Either way all pixels beyond the plane's own size now have the clear colour, so the used
    // part can shrink to that size.
    m_kTexture.m_uiUsedWidth = uiWidth;
    m_kTexture.m_uiUsedHeight = uiHeight;
    m_bKeptPicture = false;
}

// Copies the plane's part of the texture row by row without gaps, leaving out the rest of each
// texture row. The target is not resized: the caller has to provide width x height x bytes per
// pixel, so 10 x 4 pixels in RGB565 need 80 bytes.
void CGUIBitmapPlane_Vorb::GetData(Zt_TArray<unsigned char>* pkTarget)
{
    Vorb_Bitmap* pkBitmap = GetInternalBitmap();
    if (pkBitmap == nullptr || pkTarget == nullptr)
    {
        return;
    }
    const int iWidth = static_cast<int>(m_fWidth);
    const int iHeight = static_cast<int>(m_fHeight);
    if (iWidth <= 0 || iHeight <= 0)
    {
        return;
    }
    // Computed in 64 bits, so that the size check below can't be fooled by an overflow.
    const unsigned long long ullRow = static_cast<unsigned long long>(iWidth) * m_ucBytesPerPixel;
    // The plane is never wider or taller than its texture; a target too small is left alone.
    if (ullRow * static_cast<unsigned long long>(iHeight) > pkTarget->GetQuantity() ||
        static_cast<unsigned int>(iWidth) > pkBitmap->GetWidth() ||
        static_cast<unsigned int>(iHeight) > pkBitmap->GetHeight())
    {
        return;
    }
    const unsigned char* pucSource = static_cast<const unsigned char*>(pkBitmap->Lock());
    if (pucSource != nullptr)
    {
        unsigned char* pucTarget = &(*pkTarget)[0];
        for (int iRow = 0; iRow < iHeight; ++iRow)
        {
            std::memcpy(pucTarget + static_cast<unsigned long long>(iRow) * ullRow,
                        pucSource + static_cast<unsigned long long>(iRow) * pkBitmap->GetPitch(),
                        static_cast<std::size_t>(ullRow));
        }
    }
    // The texture stays locked while a snapshot is drawn into it.
    if (m_kTexture.m_pkTexture == nullptr || !m_kTexture.m_pkTexture->IsLocked())
    {
        pkBitmap->Unlock(0, 0, 0, 0);
    }
}

// Works out source and destination for a plain blit, or returns false when the plane is scaled,
// turned or lacks what it needs. The four results are written only on success.
bool CGUIBitmapPlane_Vorb::UnscaledPlace(unsigned int& ruiSrcX, unsigned int& ruiSrcY, int& riDestX,
                                         int& riDestY) const
{
    CGfxWrapVorb* pkWrap = GetWrap();
    if (pkWrap == nullptr || GetInternalBitmap() == nullptr || pkWrap->GetVirtualScreenWidth() == 0 ||
        pkWrap->GetVirtualScreenHeight() == 0 || m_fReferenceWidth == 0.0f || m_fReferenceHeight == 0.0f ||
        m_fRotationX != 0.0f || m_fRotationY != 0.0f || m_fRotationZ != 0.0f)
    {
        return false;
    }
    // Compared exactly with 1: even a slight scale has to go through the textured quad, since a
    // blit can't stretch.
    if (m_bScaleWithOwner && (m_rkOwner.GetCurrentWidth() / m_fReferenceWidth != 1.0f ||
                              m_rkOwner.GetCurrentHeight() / m_fReferenceHeight != 1.0f))
    {
        return false;
    }
    const Vorb_Vector3* pkFirst =
        m_pkPrimitive != nullptr && m_pkPrimitive->CoordCount() != 0
            ? static_cast<const Vorb_Vector3*>(m_pkPrimitive->GetBuffer(Vorb_Primitive::BUFFER_COORD))
            : nullptr;
    if (pkFirst == nullptr)
    {
        return false;
    }
    // Drawn into a display layer, the plane moves with everything else by the rendering offset.
    float fOffsetX = 0.0f;
    float fOffsetY = 0.0f;
    pkWrap->GetRenderingOffset(fOffsetX, fOffsetY);
    // The distance from the plane's top left corner to the texture's first texel. With U and V
    // from 0 to 1 both lie at the same point and the source starts at 0, 0.
    ruiSrcX = static_cast<unsigned int>(static_cast<int>(m_afOrigin[0] - pkFirst->x));
    ruiSrcY = static_cast<unsigned int>(static_cast<int>(m_afOrigin[1] - pkFirst->y));
    // The cast drops the fraction: an owner at 12.7 is drawn at 12.
    riDestX = static_cast<int>(m_rkOwner.GetCurrentAbsXPos() + fOffsetX);
    riDestY = static_cast<int>(m_rkOwner.GetCurrentAbsYPos() + fOffsetY);
    return true;
}

namespace
{
// Whether rkOver is shown and drawn next after rkUnder, at its place: nothing may come between the two.
bool DrawnRightOver(const CGUIObject& rkUnder, const CGUIObject& rkOver)
{
    // Both must be children of one parent, as the draw order searched below is that of a single
    // parent.
    const CGUICompositeObject* pkParent = rkUnder.GetParent();
    if (pkParent == nullptr || rkOver.GetParent() != pkParent || rkOver.IsInvisible())
    {
        return false;
    }
    // A null child marks the end of the list. If rkUnder is the last child, the one after it is
    // null and can't equal rkOver.
    for (unsigned int i = 0; const CGUIObject* pkChild = pkParent->GetChildInDrawOrder(i); ++i)
    {
        if (pkChild == &rkUnder)
        {
            return pkParent->GetChildInDrawOrder(i + 1) == &rkOver;
        }
    }
    return false;
}
} // namespace

// Draws this plane and its overlay in a single pass, which needs both at the same place, with the
// same source offset, on an ARGB32 target and with nothing drawn between them. On false the caller
// draws this plane by itself, and the overlay follows in its own DoDraw.
bool CGUIBitmapPlane_Vorb::DrawnWithOverlay(Vorb_Bitmap& rkTarget, unsigned int uiSrcX, unsigned int uiSrcY,
                                            int iDestX, int iDestY)
{
    CGfxWrapVorb* pkWrap = GetWrap();
    CGUIBitmapPlane_Vorb* pkOverlay =
        pkWrap != nullptr && m_uiOverlayID != 0
            ? dynamic_cast<CGUIBitmapPlane_Vorb*>(pkWrap->GetBitmapPlane(m_uiOverlayID))
            : nullptr;
    // A screen blits into its active buffer.
    Vorb_Screen* pkScreen = dynamic_cast<Vorb_Screen*>(&rkTarget);
    Vorb_BitmapARGB32* pkFrame =
        dynamic_cast<Vorb_BitmapARGB32*>(pkScreen != nullptr ? pkScreen->GetActiveBitmap() : &rkTarget);
    unsigned int uiOverSrcX = 0;
    unsigned int uiOverSrcY = 0;
    int iOverDestX = 0;
    int iOverDestY = 0;
    if (pkOverlay == nullptr || pkOverlay == this || pkFrame == nullptr ||
        rkTarget.GetType() != VORB_TYPE_ARGB32 || !DrawnRightOver(m_rkOwner, pkOverlay->m_rkOwner) ||
        !pkOverlay->UnscaledPlace(uiOverSrcX, uiOverSrcY, iOverDestX, iOverDestY) || uiOverSrcX != uiSrcX ||
        uiOverSrcY != uiSrcY || iOverDestX != iDestX || iOverDestY != iDestY)
    {
        return false;
    }
    Vorb_Bitmap* pkSource = GetInternalBitmap();
    // Neither bitmap is null here: DoDraw has tested this plane's, and the overlay's UnscaledPlace
    // has tested its own.
    if (!pkFrame->BlitFadedPair(pkSource, m_ucAlpha, pkOverlay->GetInternalBitmap(), pkOverlay->m_ucAlpha,
                                pkSource->GetWidth(), pkSource->GetHeight(), uiSrcX, uiSrcY, iDestX, iDestY))
    {
        return false;
    }
    // Tells the overlay's DoDraw to skip its turn. The target is noted rather than pkFrame,
    // because DoDraw compares with the wrapper's render bitmap, which may be a screen and not the
    // buffer behind it.
    pkOverlay->m_pkDrawnInto = &rkTarget;
    pkOverlay->m_kDrawnClip = rkTarget.GetCliprect();
    return true;
}

// Shows the picture in one of four ways: not at all if the plane below drew it already, by a blit
// when it is neither scaled nor turned, as a textured quad straight into the target, or as a quad
// into a scratch bitmap that is then laid over the target.
void CGUIBitmapPlane_Vorb::DoDraw()
{
    CGfxWrapVorb* pkWrap = GetWrap();
    if (pkWrap == nullptr || m_kTexture.m_pkTexture == nullptr)
    {
        return;
    }
    // The plane below laid this one over the frame already, in this very pass.
    if (m_pkDrawnInto != nullptr)
    {
        const Vorb_Bitmap* pkDrawnInto = m_pkDrawnInto;
        // Cleared before the comparison, so the note is good for one draw only. If target or clip
        // differ, the plane is drawn normally.
        m_pkDrawnInto = nullptr;
        const Vorb_Bitmap* pkTarget = pkWrap->GetRenderBitmap();
        if (pkTarget == pkDrawnInto && pkTarget != nullptr)
        {
            const Vorb_Cliprect kClip = pkTarget->GetCliprect();
            if (kClip.x1 == m_kDrawnClip.x1 && kClip.y1 == m_kDrawnClip.y1 && kClip.x2 == m_kDrawnClip.x2 &&
                kClip.y2 == m_kDrawnClip.y2)
            {
                return;
            }
        }
    }
    const unsigned int uiScreenWidth = pkWrap->GetVirtualScreenWidth();
    const unsigned int uiScreenHeight = pkWrap->GetVirtualScreenHeight();
    // Scale divides by the reference size and SetDrawView by the screen height, neither with a
    // test of its own.
    if (uiScreenWidth == 0 || uiScreenHeight == 0 || m_fReferenceWidth == 0.0f || m_fReferenceHeight == 0.0f)
    {
        return;
    }
    Vorb_Screen* pkScreen = pkWrap->GetScreen();
    Vorb_Bitmap* pkTarget = pkWrap->GetRenderBitmap();
    if (pkScreen == nullptr || pkTarget == nullptr)
    {
        return;
    }
    // Drawn into a display layer, the plane moves with everything else by the rendering offset.
    float fOffsetX = 0.0f;
    float fOffsetY = 0.0f;
    pkWrap->GetRenderingOffset(fOffsetX, fOffsetY);
    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
    Scale(fScaleX, fScaleY);

    if (fScaleX == 1.0f && fScaleY == 1.0f && m_fRotationX == 0.0f && m_fRotationY == 0.0f &&
        m_fRotationZ == 0.0f)
    {
        Vorb_Bitmap* pkSource = GetInternalBitmap();
        unsigned int uiSrcX = 0;
        unsigned int uiSrcY = 0;
        int iDestX = 0;
        int iDestY = 0;
        // False here means that a part such as the quad is missing, as scale and rotation have
        // been ruled out above.
        if (pkSource == nullptr || !UnscaledPlace(uiSrcX, uiSrcY, iDestX, iDestY))
        {
            return;
        }
        if (DrawnWithOverlay(*pkTarget, uiSrcX, uiSrcY, iDestX, iDestY))
        {
            return;
        }
        // What lies under the snapshot shows where it is transparent: below full strength the plain blit
        // mixes by each pixel's alpha, at full strength it would copy those pixels, black.
        if (IsRLEOrAlphaType(pkSource->GetType()) &&
            (!IsRLEOrAlphaType(pkTarget->GetType()) || (m_ucAlpha == 255 && IsTransparent())))
        {
            // The source is passed twice, as the picture and as the alpha to mix it by; m_ucAlpha
            // weakens the whole on top of that.
            pkTarget->BlitAlpha(pkSource, pkSource, pkSource->GetWidth(), pkSource->GetHeight(), uiSrcX,
                                uiSrcY, iDestX, iDestY, 0, m_ucAlpha);
        }
        else
        {
            pkTarget->Blit(pkSource, pkSource->GetWidth(), pkSource->GetHeight(), uiSrcX, uiSrcY, iDestX,
                           iDestY, 0, m_ucAlpha, 0);
        }
        return;
    }

    const unsigned int uiTextureType = pkScreen->GetType();
    // The textured fill writes each texel whole, transparent ones too, reads the render states of its
    // target's screen and draws only into the texture's own format. A snapshot with transparent pixels, and
    // any snapshot drawn into a display layer (a screen of its own, of any format), is drawn onto a cleared
    // scratch bitmap of the main screen first, which is then laid over the target by its alpha.
    const bool bOwnTarget =
        !IsLayerScreen(*pkWrap, pkTarget->GetScreen()) && pkTarget->GetType() == uiTextureType;
    // As large as the target, so clip, view and coordinates fit both without conversion. When this
    // is null the plane is drawn straight into the target.
    Vorb_Bitmap* pkScratch =
        !bOwnTarget || IsTransparent()
            ? pkWrap->GetScratchBitmap(uiTextureType, pkTarget->GetWidth(), pkTarget->GetHeight())
            : nullptr;
    Vorb_Bitmap* pkDrawn = pkTarget;
    const Vorb_Cliprect kClip = pkTarget->GetCliprect();
    if (pkScratch != nullptr)
    {
        pkDrawn = pkScratch;
        pkScratch->Lock();
        // The whole clip, as on the target: a clip cutting a span moves the points its texels are exact at.
        pkScratch->SetCliprect(kClip.x1, kClip.y1, kClip.x2, kClip.y2);
    }

    // The main screen's states, which the scratch bitmap is drawn with as well.
    Vorb_RenderState& rkState = pkScreen->GetRenderState();
    rkState.Set(Vorb_RenderState::RS_TEXTURE_ENABLE, true);
    rkState.Set(Vorb_RenderState::RS_TEXTURE, static_cast<void*>(m_kTexture.m_pkTexture.get()));
    rkState.Set(Vorb_RenderState::RS_TEXTURE_MAPPING, 2);
    // An opaque picture at full strength is copied texel by texel: mixed by its alpha it would come out the
    // same.
    rkState.Set(Vorb_RenderState::RS_ALPHA_ENABLE,
                pkScratch == nullptr && (m_ucAlpha != 255 || IsTransparent()));
    // Has an effect on the quad only while RS_ALPHA_ENABLE is on. With a scratch bitmap it is off
    // and BlitAlpha applies the alpha at the end; doing it in both places would turn 128 into
    // about 64.
    rkState.Set(Vorb_RenderState::RS_ALPHA, static_cast<int>(m_ucAlpha));
    // Must live until the quad is drawn: it puts the target's view back on leaving the method.
    // With a scratch bitmap the view of that one is set instead and the target's is not touched.
    const KeptView kTargetView(*pkTarget);
    SetDrawView(*pkDrawn, uiScreenWidth, uiScreenHeight, fOffsetX, fOffsetY);

    Vorb_Matrix3 kRotation;
    Vorb_Vector3 kTranslation;
    GetTurn(kRotation, kTranslation);
    // The texture has to turn with the corners. The origin is a point and gets the translation
    // added below; the axes are directions and are only rotated.
    const Vorb_Vector3 kO = kRotation * Vorb_Vector3(m_afOrigin[0], m_afOrigin[1], m_afOrigin[2]);
    const Vorb_Vector3 kU = kRotation * Vorb_Vector3(m_afUAxis[0], m_afUAxis[1], m_afUAxis[2]);
    const Vorb_Vector3 kV = kRotation * Vorb_Vector3(m_afVAxis[0], m_afVAxis[1], m_afVAxis[2]);
    // Moves the origin by one unit left and up and lengthens each axis by one. For an unturned 100
    // x 60 plane in a 128 x 64 texture, without translation, the origin goes from -50, -30 to -51,
    // -31 and the axes from 128 and 64 to 129 and 65, so the far edges stay at 78 and 34.
    const float afParams[9] = {kO.x + kTranslation.x - 1.0f,
                               kO.y + kTranslation.y - 1.0f,
                               kO.z + kTranslation.z,
                               kU.x + 1.0f,
                               kU.y,
                               kU.z,
                               kV.x,
                               kV.y + 1.0f,
                               kV.z};
    // The nine values go into consecutive states: origin, U axis, V axis, each as x, y, z.
    for (unsigned int i = 0; i < 9; ++i)
    {
        rkState.Set(Vorb_RenderState::RS_TEXTURE_PARAM + i, afParams[i]);
    }
    // Outside the plane the scratch bitmap would stay clear, and a clear pixel laid over the target leaves
    // it as it is: only the area around the plane is cleared and laid over.
    const Vorb_Cliprect kArea =
        pkScratch != nullptr ? ScratchArea(*pkScratch, kClip, kRotation, kTranslation) : kClip;
    // The edges are inclusive, so an area one pixel wide has x1 equal to x2, and only x1 beyond x2
    // means empty.
    const bool bArea = kArea.x1 <= kArea.x2 && kArea.y1 <= kArea.y2;
    if (pkScratch != nullptr && bArea)
    {
        // Replacing is needed because mixing in a fully clear colour would leave the old scratch
        // pixels. The + 1 comes from the inclusive edges: 10 to 19 are 10 pixels.
        pkScratch->FillRect(kArea.x2 - kArea.x1 + 1, kArea.y2 - kArea.y1 + 1, static_cast<int>(kArea.x1),
                            static_cast<int>(kArea.y1), 0, VORB_FLAG_REPLACE);
    }
    if (m_pkPrimitive != nullptr)
    {
        pkDrawn->DrawPrimitive(m_pkPrimitive, kRotation, kTranslation, 4);
    }
    // Fixed values for whatever is drawn next, not those found on entry.
    rkState.Set(Vorb_RenderState::RS_TEXTURE_ENABLE, false);
    rkState.Set(Vorb_RenderState::RS_ALPHA_ENABLE, true);
    if (pkScratch != nullptr)
    {
        pkScratch->Unlock(0, 0, 0, 0);
        if (bArea)
        {
            // Copies between equal coordinates of scratch bitmap and target, mixing by the alpha
            // of each scratch pixel and by m_ucAlpha.
            pkTarget->BlitAlpha(pkScratch, pkScratch, kArea.x2 - kArea.x1 + 1, kArea.y2 - kArea.y1 + 1,
                                kArea.x1, kArea.y1, static_cast<int>(kArea.x1), static_cast<int>(kArea.y1), 0,
                                m_ucAlpha);
        }
    }
}

// Finds the part of the clip that the turned plane can touch, as a box around its projected
// corners. rkView must already have the view of the draw, set by SetDrawView. Wherever the box
// can't be trusted the whole clip is returned, which costs time but loses no pixel.
Vorb_Cliprect CGUIBitmapPlane_Vorb::ScratchArea(const Vorb_Bitmap& rkView, const Vorb_Cliprect& kClip,
                                                const Vorb_Matrix3& kRotation,
                                                const Vorb_Vector3& kTranslation) const
{
    // Exactly four, as afCorners has room for four corners of three values.
    if (m_pkPrimitive == nullptr || m_pkPrimitive->CoordCount() != 4)
    {
        return kClip;
    }
    // The corners as the draw turns them; past the near or far plane the draw cuts the quad, and the box
    // of the corners tells nothing.
    float afCorners[12];
    m_pkPrimitive->Transform3d(kRotation, kTranslation, afCorners, 0);
    float fLeft = 0.0f;
    float fTop = 0.0f;
    float fRight = 0.0f;
    float fBottom = 0.0f;
    for (unsigned int i = 0; i < 4; ++i)
    {
        Vorb_Vector2 kPoint;
        if (!rkView.ProjectPoint(Vorb_Vector3(afCorners[3 * i], afCorners[3 * i + 1], afCorners[3 * i + 2]),
                                 kPoint, nullptr) ||
            !std::isfinite(kPoint.x) || !std::isfinite(kPoint.y))
        {
            return kClip;
        }
        // The first corner starts the box; starting from 0 would pull the screen's top left corner
        // into it.
        fLeft = i == 0 ? kPoint.x : std::min(fLeft, kPoint.x);
        fTop = i == 0 ? kPoint.y : std::min(fTop, kPoint.y);
        fRight = i == 0 ? kPoint.x : std::max(fRight, kPoint.x);
        fBottom = i == 0 ? kPoint.y : std::max(fBottom, kPoint.y);
    }
    // Two pixels of margin: the fill projects the corners in another order of the same operations.
    const auto Cut = [](float fLow, float fHigh, unsigned int uiLow, unsigned int uiHigh,
                        unsigned int& ruiFrom, unsigned int& ruiTo)
    {
        // Corners from 10.4 to 20.2 in a clip from 0 to 639 give 8 to 23. The limits are applied
        // while the values are still floats, because a negative one could not be converted to
        // unsigned.
        const float fFrom = std::max(std::floor(fLow) - 2.0f, static_cast<float>(uiLow));
        const float fTo = std::min(std::ceil(fHigh) + 2.0f, static_cast<float>(uiHigh));
        // Happens when the plane lies beside the clip: a left edge at 700 gives 698, beyond the
        // clip's 639.
        if (fFrom > fTo)
        {
            return false;
        }
        ruiFrom = static_cast<unsigned int>(fFrom);
        ruiTo = static_cast<unsigned int>(fTo);
        return true;
    };
    Vorb_Cliprect kArea = kClip;
    if (!Cut(fLeft, fRight, kClip.x1, kClip.x2, kArea.x1, kArea.x2) ||
        !Cut(fTop, fBottom, kClip.y1, kClip.y2, kArea.y1, kArea.y2))
    {
        // Nothing of the plane in the clip: an empty area.
        kArea.x1 = 1;
        // Reversing x is enough even if only y missed the clip, as both callers take an area with
        // either range reversed as empty.
        kArea.x2 = 0;
    }
    return kArea;
}

// Owner size over reference size, or 1 when the plane does not follow its owner: an owner 150 wide
// with a reference of 100 gives 1.5. Callers make sure that the reference sizes are not 0.
void CGUIBitmapPlane_Vorb::Scale(float& rfScaleX, float& rfScaleY) const
{
    rfScaleX = 1.0f;
    rfScaleY = 1.0f;
    if (m_bScaleWithOwner)
    {
        rfScaleX = m_rkOwner.GetCurrentWidth() / m_fReferenceWidth;
        rfScaleY = m_rkOwner.GetCurrentHeight() / m_fReferenceHeight;
    }
}

// Sets the projection for DoDraw and GetScreenArea alike, so the area reported matches what is
// drawn. The scale is part of the view; the vertices keep the plane's unscaled size.
// uiScreenHeight must not be 0.
void CGUIBitmapPlane_Vorb::SetDrawView(Vorb_Bitmap& rkBitmap, unsigned int uiScreenWidth,
                                       unsigned int uiScreenHeight, float fOffsetX, float fOffsetY) const
{
    float fScaleX = 1.0f;
    float fScaleY = 1.0f;
    Scale(fScaleX, fScaleY);
    rkBitmap.SetView(
        static_cast<float>(uiScreenWidth) / static_cast<float>(uiScreenHeight),
        Vorb_Vector2(fScaleX, fScaleY),
        Vorb_Vector2(GetCenterOfProjectionAbsX() + fOffsetX, GetCenterOfProjectionAbsY() + fOffsetY),
        ms_vNear, ms_vFar, m_fFieldOfView);
}

// The plane is turned about its own middle, where its coordinates have their origin, and then
// moved. DoDraw and GetScreenArea both take it from here, so they agree.
void CGUIBitmapPlane_Vorb::GetTurn(Vorb_Matrix3& rkRotation, Vorb_Vector3& rkTranslation) const
{
    rkRotation.FromEulerAnglesXYZ(m_fRotationX * cfDegreesToRadians, m_fRotationY * cfDegreesToRadians,
                                  m_fRotationZ * cfDegreesToRadians);
    rkTranslation = Vorb_Vector3(m_fXOffset, m_fYOffset, m_fZ);
}

// Projects the plane as DoDraw would on the main screen and returns the box around it, cut to the
// screen and including ScratchArea's margin of two pixels.
CGUIRect CGUIBitmapPlane_Vorb::GetScreenArea() const
{
    CGfxWrapVorb* pkWrap = GetWrap();
    Vorb_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    const unsigned int uiScreenWidth = pkWrap != nullptr ? pkWrap->GetVirtualScreenWidth() : 0;
    const unsigned int uiScreenHeight = pkWrap != nullptr ? pkWrap->GetVirtualScreenHeight() : 0;
    // The draw projects onto a bitmap of the screen's size; another size would place the corners elsewhere.
    if (pkScreen == nullptr || uiScreenWidth == 0 || uiScreenHeight == 0 || m_fReferenceWidth == 0.0f ||
        m_fReferenceHeight == 0.0f || pkScreen->GetWidth() != uiScreenWidth ||
        pkScreen->GetHeight() != uiScreenHeight)
    {
        return CGUIBitmapPlane::GetScreenArea();
    }
    Vorb_Cliprect kArea = {0, 0, uiScreenWidth - 1, uiScreenHeight - 1};
    {
        // In a block of its own, so that the screen gets its view back as soon as the corners are
        // projected. The method is const for the plane, but the shared screen is changed for that
        // time.
        const KeptView kScreenView(*pkScreen);
        SetDrawView(*pkScreen, uiScreenWidth, uiScreenHeight, 0.0f, 0.0f);
        Vorb_Matrix3 kRotation;
        Vorb_Vector3 kTranslation;
        GetTurn(kRotation, kTranslation);
        kArea = ScratchArea(*pkScreen, kArea, kRotation, kTranslation);
    }
    if (kArea.x1 > kArea.x2 || kArea.y1 > kArea.y2)
    {
        // The plane lies wholly off the screen.
        return CGUIRect();
    }
    // The area's last pixels are inclusive while the rectangle ends behind them: 10 to 19 becomes
    // 10 to 20.
    return CGUIRect(static_cast<float>(kArea.x1), static_cast<float>(kArea.y1),
                    static_cast<float>(kArea.x2 + 1), static_cast<float>(kArea.y2 + 1));
}
