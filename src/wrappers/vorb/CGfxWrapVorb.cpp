/*
 * Draws a GUI's lines, shapes, images and glyphs into bitmaps of the Vorb library and hands the
 * finished frame to the environment. CreateInstance builds the wrapper with one screen per layer;
 * m_pkRenderBitmap is the current target, and the drawing methods go through it with the packed
 * foreground colour and the clip that SetCliprect puts on it. Images sit in a slot table and must
 * be loaded before a blit finds them. A pass ends in Refresh, which merges layers onto the main
 * screen, flips the screens, reports their buffers and starts, once, a worker that makes spare
 * textures. That worker uses the main screen and members of this object, so its result must be
 * adopted before either goes away.
 */
#include "wrappers/vorb/CGfxWrapVorb.h"

#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIProfiler.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "decoders/Ruzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_Grobi.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Texture.h"
#include "graphics/core/Vorb_SourceReaders.h"
#include "graphics/lines/Vorb_Linedraw.h"
#include "graphics/polygons/Vorb_PolygonEntry.h"
#include "resources/CGUIImageData.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/vorb/CGUIBitmapPlane_Vorb.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <new>
#include <thread>

#include <pthread.h>
#include <signal.h>

using GUIServices::LogError;

namespace
{
// Both the starting value of m_uiBlitFlags and what SetFilteredBlit(true) puts back, so switching
// the filter off and on returns to the initial state.
const unsigned int cuiDefaultBlitFlags = VORB_FLAG_BILINEAR;

// Rows of tiles wider than this are drawn tile by tile rather than from a copy.
const unsigned long long cullMaxTileRowBytes = 64ull << 20;

// A bitmap of the source's type over rkBytes holding uiCopies of the source side by side; null for a source
// whose memory is not plain rows of whole bytes, or when the row would be too large.
Vorb_Bitmap* RepeatAcross(Vorb_Screen* pkScreen, Vorb_Bitmap* pkSource, unsigned int uiCopies,
                          std::vector<unsigned char>& rkBytes)
{
    const unsigned int uiType = pkSource->GetType();
    const unsigned int uiPixelBytes = Vorb_WholeBytesPerPixel(uiType);
    const unsigned char* pucFrom = static_cast<const unsigned char*>(pkSource->GetMemory());
    const unsigned int uiWidth = pkSource->GetWidth();
    const unsigned int uiHeight = pkSource->GetHeight();
    // Multiplied in 64 bits so that the limit below sees the true width: a tile of 300 pixels
    // taken 300 times is 90000, over 0xFFFF, and is refused, while 100 copies give 30000 and pass.
    const unsigned long long ullWidth = static_cast<unsigned long long>(uiWidth) * uiCopies;
    if (uiPixelBytes == 0 || pucFrom == nullptr || uiHeight == 0 || ullWidth > 0xFFFFu)
    {
        return nullptr;
    }
    // The byte count is limited apart from the width, since a tall tile can be costly at a
    // permitted width: 30000 x 600 pixels of 4 bytes need at least 72000000 bytes, above the limit
    // of 67108864.
    const unsigned long long ullBytes =
        Vorb::GetBufferSize(uiType, static_cast<unsigned int>(ullWidth), uiHeight);
    if (ullBytes == 0 || ullBytes > cullMaxTileRowBytes)
    {
        return nullptr;
    }
    // The vector belongs to the caller and keeps its storage from call to call, so memory is
    // allocated only when a row outgrows the earlier ones. Running out of memory is turned into
    // null, which makes BlitImgTilesImpl return false instead of letting the exception out.
    try
    {
        rkBytes.resize(static_cast<size_t>(ullBytes));
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    // The bitmap works directly on the vector's storage: the loop below fills the bytes after the
    // bitmap is made. The vector must therefore not be resized or freed while the row is in use,
    // and the caller has to release the bitmap.
    Vorb_Bitmap* pkRow =
        pkScreen->CreateBitmap(uiType, static_cast<unsigned int>(ullWidth), uiHeight, true, rkBytes.data());
    if (pkRow == nullptr)
    {
        return nullptr;
    }
    const size_t uiTileBytes = static_cast<size_t>(uiWidth) * uiPixelBytes;
    for (unsigned int uiY = 0; uiY < uiHeight; ++uiY)
    {
        // Each side is stepped by its own pitch, because the two bitmaps may pad their lines
        // differently. Only width times pixel bytes are copied, so no padding of the source lands
        // between two tiles.
        const unsigned char* pucSource = pucFrom + static_cast<size_t>(uiY) * pkSource->GetPitch();
        unsigned char* pucTo = rkBytes.data() + static_cast<size_t>(uiY) * pkRow->GetPitch();
        for (unsigned int uiCopy = 0; uiCopy < uiCopies; ++uiCopy, pucTo += uiTileBytes)
        {
            std::memcpy(pucTo, pucSource, uiTileBytes);
        }
    }
    return pkRow;
}

// Rounds up to the next whole number; values from 2^23 on are whole already.
float RoundUp(float fValue)
{
    return std::fabs(fValue) >= 8388608.0f ? fValue : std::ceil(fValue);
}
} // namespace

CGfxWrapVorb::CModifyableBitmap::CModifyableBitmap() : Vorb_Bitmap(0, 0, true) {}

CGfxWrapVorb::CModifyableBitmap::~CModifyableBitmap() {}

// Points one reusable bitmap at a caller's pixels, which spares a new bitmap for each glyph.
// Nothing is copied, so the data must stay alive until the blit is done. The pitch is set to the
// width, so the rows must follow each other without padding, one byte per pixel.
void CGfxWrapVorb::CModifyableBitmap::Modify(unsigned char* pucData, unsigned int uiWidth,
                                             unsigned int uiHeight)
{
    m_uiType = VORB_TYPE_A8;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_uiPitch = uiWidth;
    m_pvMemory = pucData;
    m_bExternalBuffer = true;
}

// Works in two steps: the constructor starts the library, then CreateScreen makes the screens. As
// the object is complete by the second step, a failure there can be undone by a plain delete.
// False means that there is no environment or that a wrapper is registered already, which then
// stays in place; a library or main screen that cannot be had comes out as an exception.
bool CGfxWrapVorb::CreateInstance(CGfxEnv* pkGfxEnv)
{
    if (pkGfxEnv == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "),
                                                           Zt_String("no valid GfxEnv.\n"));
        return false;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap())
    {
        return false;
    }
    CGfxWrapVorb* pkWrap = new CGfxWrapVorb(pkGfxEnv);
    try
    {
        pkWrap->CreateScreen();
    }
    catch (...)
    {
        // Neither the registry nor the environment may keep a wrapper that is gone; the
        // registry is emptied after the delete, as its own deletes do.
        if (pkGfxEnv->GetGfxWrap() == pkWrap)
        {
            pkGfxEnv->SetGfxWrap(nullptr);
        }
        delete pkWrap;
        rkRegistry.SetGfxWrap(nullptr);
        throw;
    }
    // Registered only now, when the main screen exists and is the drawing target.
    rkRegistry.SetGfxWrap(pkWrap);
    return true;
}

// Takes the image type from the environment's colour depth: 8 bits give grey, 16 bits RGB565, and
// every other depth BGRA32.
CGfxWrapVorb::CGfxWrapVorb(CGfxEnv* pkGfxEnv)
    : m_pkVorb(nullptr), m_pkRenderBitmap(nullptr), m_pkScreens(), m_uiScreenCount(0), m_iMainScreen(-1),
      m_bSubpixel(false), m_uiBlitFlags(cuiDefaultBlitFlags), m_pkGlyphBitmap(), m_pkScratch(nullptr)
{
    m_pkGfxEnv = pkGfxEnv;
    if (pkGfxEnv != nullptr)
    {
        switch (pkGfxEnv->GetBPP())
        {
        case 8:
            m_eGfxDependentImageType = CGUICommonEnums::IMAGETYPE_GREY8;
            break;
        case 16:
            m_eGfxDependentImageType = CGUICommonEnums::IMAGETYPE_RGB565;
            break;
        default:
            m_eGfxDependentImageType = CGUICommonEnums::IMAGETYPE_BGRA32;
            break;
        }
    }
    m_kBackendName = "Vorb";
    m_pkGlyphBitmap.reset(new CModifyableBitmap());
    // Comes last, because it throws when the library cannot start. A constructor that throws runs
    // no destructor, so Init itself undoes what was done up to here.
    Init();
}

// The wait for the worker comes first, since it writes to members of this object and makes its
// textures on the main screen. The second DeInit is this class's own, even in a derived object,
// because a call made in a destructor does not reach overrides further down.
CGfxWrapVorb::~CGfxWrapVorb()
{
    AdoptPreparedTextures(true);
    // Planes hold textures of our screens: they go before the screens do.
    CGfxWrap::DeInit();
    DeInit();
    m_kImages.SetQuantity(0, false);
}

// Gives the slot table its size and sets each slot to null, which ImageExists reads as no image.
// Then Vorb is started and after it Ruzo; DeInit ends them in the reverse order.
bool CGfxWrapVorb::Init()
{
    m_kImages.SetQuantity(m_uiNOFImages, false);
    for (unsigned int i = 0; i < m_kImages.GetQuantity(); ++i)
    {
        m_kImages[i] = nullptr;
    }
    m_pkVorb = Vorb::Init();
    if (m_pkVorb == nullptr)
    {
        LogError("CGfxWrapVorb::Init: Could not initialize Vorb library.\n");
        // The constructor fails: the count goes back down and nothing may keep this object.
        Vorb::Exit();
        m_pkGlyphBitmap.reset();
        CGUIComponentManager::GetInstance().SetGfxWrap(nullptr);
        throw CGUIException();
    }
    m_bSubpixel = false;
    Ruzo::Init();
    return true;
}

// Undoes Init and the screens in a fixed order: images, glyph bitmap and screens go while the
// library still runs, then Ruzo and Vorb are ended. The null m_pkVorb marks the work as done, so a
// second call, such as the destructor's after an explicit one, returns at once.
bool CGfxWrapVorb::DeInit()
{
    if (m_pkVorb == nullptr)
    {
        return true;
    }
    // The loop takes in exactly m_uiNOFImages IDs, beginning at -77: with 100 images it runs from
    // -77 to 22. UnloadImg passes over the IDs that have no image.
    for (int iID = -77; iID <= static_cast<int>(m_uiNOFImages) - 78; ++iID)
    {
        UnloadImg(static_cast<ImageResource_t>(iID));
    }
    m_pkGlyphBitmap.reset();
    DestroyScreen();
    Ruzo::Exit();
    Vorb::Exit();
    m_pkVorb = nullptr;
    return true;
}

// ---------------------------------------------------------------------------------------
// Screens

void CGfxWrapVorb::CreateScreen()
{
    // Screens that exist are left alone. DestroyScreen resets the array, after which they can be
    // made anew.
    if (m_pkScreens != nullptr)
    {
        return;
    }
    CGfxEnv* pkEnv = m_pkGfxEnv;
    const unsigned int uiCount = pkEnv != nullptr ? pkEnv->GetNumberOfLayers() : 0;
    if (pkEnv != nullptr)
    {
        m_uiPhysicalWidth = pkEnv->GetWidth();
        m_uiPhysicalHeight = pkEnv->GetHeight();
        // From here on the environment knows this wrapper, although the steps below can still
        // throw; the catch block in CreateInstance takes the entry back.
        pkEnv->SetGfxWrap(this);
    }
    if (uiCount != 0)
    {
        // The parentheses value-initialise the entries, as the code that follows takes a null
        // screen pointer for a screen not made. With no layers the array is not made at all, and
        // the test below throws.
        m_pkScreens.reset(new (std::nothrow) ScreenEntry_t[uiCount]());
    }
    if (m_pkScreens == nullptr)
    {
        LogError("CGfxWrapVorb::CreateScreen: Could not create screen.\n");
        throw CGUIException();
    }
    m_uiScreenCount = uiCount;
    m_iMainScreen = 0;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        LayerConfiguration_t kLayer;
        pkEnv->GetLayerConfig(i, kLayer);
        // Exactly the layer's buffer count of entries; the library makes the missing ones.
        void* apBuffers[Vorb_Screen::ms_uiMaxBuffers] = {};
        void** ppBuffers = apBuffers;
        unsigned int uiFormat;
        // Layer 0 takes its buffers and colour format from the environment itself, the other
        // layers from their own configuration. A missing array and a missing entry differ: without
        // the array ppBuffers becomes null and the overload throws, while a null entry only asks
        // the library for a buffer of its own.
        if (i == 0)
        {
            void** ppFrameBuffers = pkEnv->GetFrameBuffers();
            if (ppFrameBuffers == nullptr)
            {
                ppBuffers = nullptr;
            }
            else
            {
                const unsigned int uiGiven = pkEnv->GetBufferCount();
                // Stops at the smallest of three counts: the buffers given, those the layer uses
                // and the room in the array. With three given and a layer of two, two are taken.
                for (unsigned int b = 0;
                     b < uiGiven && b < kLayer.m_uiBufferCount && b < Vorb_Screen::ms_uiMaxBuffers; ++b)
                {
                    apBuffers[b] = ppFrameBuffers[b];
                }
            }
            uiFormat = GetBitmapFormat(pkEnv->GetColorFormat());
        }
        else
        {
            apBuffers[0] = kLayer.m_pBuffer0;
            if (kLayer.m_uiBufferCount >= 2)
            {
                apBuffers[1] = kLayer.m_pBuffer1;
            }
            uiFormat = GetBitmapFormat(kLayer.m_eColorFormat);
        }
        CreateScreen(i, kLayer.m_uiLayerID, uiFormat, kLayer.m_uiBufferWidth, kLayer.m_uiHeight,
                     kLayer.m_uiBufferCount, ppBuffers);
        // A further layer without a screen is only logged, and the GUI runs on without it. The
        // main layer's failure is left to InitMainLayer, which throws.
        if (i != 0 && m_pkScreens[i].m_pkScreen == nullptr)
        {
            LogError(Zt_String("CGfxWrapVorb::CreateScreen: Could not create screen of layer ") +
                     Zt_String(kLayer.m_uiLayerID) + ".\n");
        }
    }
    SetDefault2DView();
    pkEnv->SetActiveLayerID(pkEnv->GetMainLayerID(), false);
    InitMainLayer();
}

// Makes or remakes the screen of one entry. A new screen gets its view and render states before it
// enters the table. When the library gives none, the entry ends up with a null screen and the
// caller decides how grave that is. An index outside the table is ignored, but a null buffer array
// throws.
void CGfxWrapVorb::CreateScreen(unsigned int uiIndex, unsigned int uiLayerID, unsigned int uiFormat,
                                unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBufferCount,
                                void** ppBuffers)
{
    if (ppBuffers == nullptr)
    {
        LogError(
            "CGfxWrapVorb::CreateScreen: Neither Vorb_DEFAULT_BITMAP_TYPE is defined nor CreateScreen() is "
            "implemented. Screen cannot be created.\n");
        throw CGUIException();
    }
    if (m_pkScreens == nullptr || uiIndex >= m_uiScreenCount)
    {
        return;
    }
    Vorb_Screen* pkScreen = m_pkVorb->CreateScreen(uiFormat, uiWidth, uiHeight, uiBufferCount, ppBuffers,
                                                   ppBuffers[0] != nullptr);
    if (pkScreen != nullptr)
    {
        // The ratio of the pixel densities, 1.0 when both are equal. It serves only until
        // SetDefault2DView gives the screens the aspect of the virtual size.
        const float fAspect =
            static_cast<float>(GetScreenHorizontalPPI()) / static_cast<float>(GetScreenVerticalPPI());
        pkScreen->SetView(fAspect, Vorb_Vector2(1.0f, 1.0f), Vorb_Vector2(0.0f, 0.0f), 1.0f, 1000.0f, 75.0f);
        Vorb_RenderState& rkState = pkScreen->GetRenderState();
        rkState.Set(Vorb_RenderState::RS_COLOR, static_cast<int>(pkScreen->ColorFromRGB(255, 255, 255)));
        rkState.Set(Vorb_RenderState::RS_OPTIMIZED_BLIT, 1);
        rkState.Set(Vorb_RenderState::RS_LINE_WIDTH, m_fLineWidth);
    }
    // A screen made again replaces the entry's old one, also as the drawing target.
    Vorb_Screen* pkOld = m_pkScreens[uiIndex].m_pkScreen;
    if (pkOld != nullptr)
    {
        // The target is moved to the new screen before the old one is released; otherwise the
        // drawing methods would keep a pointer to a released screen. If the new screen could not
        // be made, the target becomes null, which the drawing methods test for.
        if (m_pkRenderBitmap == pkOld)
        {
            m_pkRenderBitmap = pkScreen;
        }
        pkOld->Release();
    }
    m_pkScreens[uiIndex].m_uiLayerID = uiLayerID;
    m_pkScreens[uiIndex].m_uiBufferCount = uiBufferCount;
    m_pkScreens[uiIndex].m_pkScreen = pkScreen;
}

// Makes the main screen the drawing target and locks it. It stays locked between passes: Refresh
// unlocks it only to flip and report the buffers, then locks it again.
void CGfxWrapVorb::InitMainLayer()
{
    if (m_pkScreens == nullptr || m_iMainScreen < 0 || m_pkScreens[m_iMainScreen].m_pkScreen == nullptr)
    {
        LogError("CGfxWrapVorbwin::CreateScreen: Could not create Vorb screen.\n");
        throw CGUIException();
    }
    SetDefault2DView();
    Vorb_Screen* pkMain = m_pkScreens[m_iMainScreen].m_pkScreen;
    pkMain->Lock();
    m_pkRenderBitmap = pkMain;
}

// Gives every existing screen the same view, with the aspect of the virtual size, which is the
// plane's while one is drawn into: 800 x 480 gives about 1.67. A height of 0 leaves the views as
// they are, since the division would give no finite aspect.
void CGfxWrapVorb::SetDefault2DView()
{
    const unsigned int uiHeight = GetVirtualScreenHeight();
    if (uiHeight == 0 || m_pkScreens == nullptr)
    {
        return;
    }
    const float fAspect = static_cast<float>(GetVirtualScreenWidth()) / static_cast<float>(uiHeight);
    for (unsigned int i = 0; i < m_uiScreenCount; ++i)
    {
        if (m_pkScreens[i].m_pkScreen != nullptr)
        {
            m_pkScreens[i].m_pkScreen->SetView(fAspect, Vorb_Vector2(1.0f, 1.0f), Vorb_Vector2(0.0f, 0.0f),
                                               1.0f, 1000.0f, 75.0f);
        }
    }
}

void CGfxWrapVorb::DestroyScreen()
{
    // The worker makes its textures on the main screen.
    AdoptPreparedTextures(true);
    // The spare textures and the scratch bitmap were made by the main screen, so they go before
    // the loop releases it.
    m_kSpareTextures.clear();
    if (m_pkScratch != nullptr)
    {
        m_pkScratch->Release();
        m_pkScratch = nullptr;
    }
    if (m_pkScreens != nullptr)
    {
        for (unsigned int i = 0; i < m_uiScreenCount; ++i)
        {
            if (m_pkScreens[i].m_pkScreen != nullptr)
            {
                m_pkScreens[i].m_pkScreen->Release();
                m_pkScreens[i].m_pkScreen = nullptr;
            }
        }
    }
    m_pkScreens.reset();
    m_pkRenderBitmap = nullptr;
}

// The screen of layer 0; null before the screens are made, after they are destroyed, or when that
// screen could not be made, so callers must test it.
Vorb_Screen* CGfxWrapVorb::GetScreen() const
{
    return m_pkScreens != nullptr && m_uiScreenCount != 0 ? m_pkScreens[0].m_pkScreen : nullptr;
}

// Keeps a single bitmap for reuse. A request with the same type and size returns the same object
// with its old pixels still in it, so the user must clear the part it needs, as
// StrokeThroughScratch does. Any other type or size releases the old bitmap, so a pointer from an
// earlier call must not be held across such a request. Null is returned without a screen or when
// the bitmap cannot be made.
Vorb_Bitmap* CGfxWrapVorb::GetScratchBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight)
{
    Vorb_Screen* pkScreen = GetScreen();
    if (pkScreen == nullptr)
    {
        return nullptr;
    }
    if (m_pkScratch != nullptr && (m_pkScratch->GetType() != uiType || m_pkScratch->GetWidth() != uiWidth ||
                                   m_pkScratch->GetHeight() != uiHeight))
    {
        m_pkScratch->Release();
        m_pkScratch = nullptr;
    }
    if (m_pkScratch == nullptr)
    {
        m_pkScratch = pkScreen->CreateBitmap(uiType, uiWidth, uiHeight, false, nullptr);
    }
    return m_pkScratch;
}

// The texture is taken only by the move in the last line; on the early returns it stays with the
// caller, who goes on owning it. An empty or locked texture is refused, and so is any texture once
// there is no screen. A full list drops its front entry, the oldest, to make room.
void CGfxWrapVorb::KeepSpareTexture(PlaneTexture_t&& rkTexture)
{
    if (rkTexture.m_pkTexture == nullptr || rkTexture.m_pkTexture->IsLocked() || GetScreen() == nullptr)
    {
        return;
    }
    if (m_kSpareTextures.size() >= ms_uiSpareTextures)
    {
        m_kSpareTextures.erase(m_kSpareTextures.begin());
    }
    m_kSpareTextures.push_back(std::move(rkTexture));
}

// The smallest power of two that is not below iSize: 800 gives 1024, 1024 stays 1024, and 1 gives
// 1. Counting in 64 bits lets the loop end for the largest int as well; a result above 2^30
// becomes 0, as does a size of 0 or less, and PrepareSpareTextures takes 0 as a reason to make
// none.
unsigned int CGfxWrapVorb::TextureSide(int iSize)
{
    if (iSize <= 0)
    {
        return 0;
    }
    unsigned long long ullPower = 1;
    while (ullPower < static_cast<unsigned long long>(iSize))
    {
        ullPower <<= 1;
    }
    return ullPower > 0x40000000ull ? 0 : static_cast<unsigned int>(ullPower);
}

// Makes textures of the virtual screen's size ahead of time on a thread of its own, for
// TakeSpareTexture to hand out. m_bPreparationStarted is set before the checks, so a refusal is
// not tried again at each pass. m_bPreparing is set only when a worker will really run, because
// AdoptPreparedTextures waits on the strength of it.
void CGfxWrapVorb::PrepareSpareTextures()
{
    Vorb_Screen* pkScreen = GetScreen();
    if (m_bPreparationStarted || pkScreen == nullptr)
    {
        return;
    }
    m_bPreparationStarted = true;
    const unsigned int uiType = pkScreen->GetType();
    const unsigned int uiWidth = TextureSide(static_cast<int>(GetVirtualScreenWidth()));
    const unsigned int uiHeight = TextureSide(static_cast<int>(GetVirtualScreenHeight()));
    // A snapshot is cleared to transparent black, which the worker writes as zero bytes.
    if (uiWidth == 0 || uiHeight == 0 || pkScreen->ColorFromARGB(0, 0, 0, 0) != 0)
    {
        return;
    }
    m_bPreparing = true;
    // The worker blocks every signal, from its first instruction: a signal to the process goes to the
    // program's own threads, whose handlers end it, not to a thread that never looks (and under the
    // thread checker, which holds a signal until its thread calls the library, would never be taken).
    sigset_t kAll;
    sigset_t kOwn;
    sigfillset(&kAll);
    // A new thread inherits the signal mask of the thread that creates it. The signals are
    // therefore blocked before the worker is created, and the caller's own mask is put back
    // afterwards.
    pthread_sigmask(SIG_BLOCK, &kAll, &kOwn);
    std::thread(
        [this, pkScreen, uiType, uiWidth, uiHeight]
        {
            // The worker fills m_kPrepared without the lock, which holds only because no other
            // thread touches that list until m_bPrepared is set. Keep it so when adding code that
            // reads the list.
            for (unsigned int i = 0; i < ms_uiSpareTextures; ++i)
            {
                PlaneTexture_t kTexture;
                kTexture.m_pkTexture.reset(pkScreen->CreateTexture(uiType, uiWidth, uiHeight, 0));
                Vorb_Bitmap* pkBitmap =
                    kTexture.m_pkTexture != nullptr ? kTexture.m_pkTexture->GetBitmap(0) : nullptr;
                if (pkBitmap == nullptr || pkBitmap->GetMemory() == nullptr)
                {
                    // A failure ends the loop but not the handover: the textures made so far are
                    // still passed on, and the signal below is sent in any case, or a waiting
                    // AdoptPreparedTextures would hang.
                    break;
                }
                // Clears pitch times height bytes, the padding of the lines included. With the
                // whole texture at zero, 0 can be noted as its known colour.
                std::memset(pkBitmap->GetMemory(), 0,
                            static_cast<size_t>(pkBitmap->GetPitch()) * pkBitmap->GetHeight());
                kTexture.m_uiOutside = 0;
                kTexture.m_bOutsideKnown = true;
                m_kPrepared.push_back(std::move(kTexture));
            }
            // The flag is set and the signal sent while the lock is held, and letting the lock go
            // is the worker's last touch of this object. A waiter that then gets the lock may
            // destroy mutex and condition variable; a signal sent after unlocking could reach them
            // when they are gone.
            const std::lock_guard<std::mutex> kLock(m_kPreparingLock);
            m_bPrepared.store(true, std::memory_order_release);
            m_kPreparedSignal.notify_all();
        })
        .detach();
    pthread_sigmask(SIG_SETMASK, &kOwn, nullptr);
}

// Moves the worker's textures into the spare list, on the thread of the caller. Without bWait it
// returns when the worker is not done yet, so taking a texture does not wait for the whole
// preparation. With bWait it blocks until the worker has finished, which is needed before the main
// screen or this object goes. If no worker was started, or its result was taken earlier, there is
// nothing to do.
void CGfxWrapVorb::AdoptPreparedTextures(bool bWait)
{
    if (!m_bPreparing)
    {
        return;
    }
    // Under the lock: once it is ours the worker has let it go, and our memory may go too.
    std::unique_lock<std::mutex> kLock(m_kPreparingLock);
    if (bWait)
    {
        m_kPreparedSignal.wait(kLock, [this] { return m_bPrepared.load(std::memory_order_acquire); });
    }
    else if (!m_bPrepared.load(std::memory_order_acquire))
    {
        return;
    }
    // With m_bPrepared seen as set, the list belongs to this thread and needs no lock any more.
    // Textures that KeepSpareTexture refuses stay in the list and are destroyed by the clear at
    // the end.
    kLock.unlock();
    m_bPreparing = false;
    for (PlaneTexture_t& rkTexture : m_kPrepared)
    {
        KeepSpareTexture(std::move(rkTexture));
    }
    m_kPrepared.clear();
}

// Hands out a spare texture only when type, width and height all match; a larger one is not used.
// The search runs from the newest entry back. On true the texture has moved to rkTexture and left
// the list; on false rkTexture is untouched and the caller makes its own.
bool CGfxWrapVorb::TakeSpareTexture(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                                    PlaneTexture_t& rkTexture)
{
    AdoptPreparedTextures(false);
    for (auto kIt = m_kSpareTextures.rbegin(); kIt != m_kSpareTextures.rend(); ++kIt)
    {
        const Vorb_Bitmap* pkBitmap = kIt->m_pkTexture->GetBitmap(0);
        if (pkBitmap != nullptr && pkBitmap->GetType() == uiType && pkBitmap->GetWidth() == uiWidth &&
            pkBitmap->GetHeight() == uiHeight)
        {
            rkTexture = std::move(*kIt);
            // erase needs a forward iterator, and base() of a reverse iterator names the element
            // after the one it refers to, hence the step by one. For the last of three entries
            // base() is index 3, the end, and after the step it is index 2, the entry itself.
            m_kSpareTextures.erase(std::next(kIt).base());
            return true;
        }
    }
    return false;
}

const CGfxWrapVorb::ScreenEntry_t* CGfxWrapVorb::GetScreenEntry(unsigned int uiIndex) const
{
    return m_pkScreens != nullptr && uiIndex < m_uiScreenCount ? &m_pkScreens[uiIndex] : nullptr;
}

// Null is ignored, so the drawing methods keep the target they have. The clip is kept by each
// bitmap and is not carried over; it has to be set again when the same clip is to hold on the new
// target.
void CGfxWrapVorb::SetRenderBitmap(Vorb_Bitmap* pkBitmap)
{
    if (pkBitmap != nullptr)
    {
        m_pkRenderBitmap = pkBitmap;
    }
}

Vorb_Screen* CGfxWrapVorb::GetRenderScreen() const
{
    return m_pkRenderBitmap != nullptr ? m_pkRenderBitmap->GetScreen() : nullptr;
}

// An ID that no entry has also leaves the target as it is. The clip is not set anew here.
void CGfxWrapVorb::SetTargetLayer(const unsigned int& uiLayerID)
{
    if (m_pkScreens == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < m_uiScreenCount; ++i)
    {
        if (m_pkScreens[i].m_uiLayerID == uiLayerID)
        {
            // A layer without a screen keeps drawing where it was.
            if (m_pkScreens[i].m_pkScreen != nullptr)
            {
                m_pkRenderBitmap = m_pkScreens[i].m_pkScreen;
            }
            return;
        }
    }
}

// Looks at the first entry with the ID, just as SetTargetLayer does, so true means that
// SetTargetLayer will switch to that layer's screen.
bool CGfxWrapVorb::CanTargetLayer(const unsigned int& uiLayerID) const
{
    for (unsigned int i = 0; m_pkScreens != nullptr && i < m_uiScreenCount; ++i)
    {
        if (m_pkScreens[i].m_uiLayerID == uiLayerID)
        {
            return m_pkScreens[i].m_pkScreen != nullptr;
        }
    }
    return false;
}

// Only stores the value; it is seen when MergeLayer next lays that layer on the main screen.
void CGfxWrapVorb::SetLayerFade(const unsigned int& uiLayerID, const unsigned char& ucAlpha)
{
    for (unsigned int i = 0; m_pkScreens != nullptr && i < m_uiScreenCount; ++i)
    {
        if (m_pkScreens[i].m_uiLayerID == uiLayerID)
        {
            m_pkScreens[i].m_ucFade = ucAlpha;
        }
    }
}

// Scales the layer's alpha, after the environment's global one, by the fade and rounds down: 128
// with a fade of 128 gives 16384 / 255 = 64, and a fade of 255 leaves it unchanged. It uses
// m_pkGfxEnv without a test, so callers must have made sure that it is set.
unsigned char CGfxWrapVorb::MergeAlpha(const LayerConfiguration_t& rkLayer, unsigned char ucFade) const
{
    return static_cast<unsigned char>(m_pkGfxEnv->ApplyGlobalAlpha(rkLayer.m_ucAlpha) *
                                      static_cast<unsigned int>(ucFade) / 255u);
}

// Starts a detour while a plane is being drawn into: the plane's bitmap is remembered in
// m_pkPlaneUnderLayer and the layer's screen becomes the target. A second detour cannot start
// within the first, as there is room for one bitmap only. After true, LayLayerOnPlane must follow,
// because it is what brings the plane back; after false nothing has changed.
bool CGfxWrapVorb::TargetLayerInPlane(const unsigned int& uiLayerID)
{
    if (GetTargetBitmapID() == 0 || m_pkPlaneUnderLayer != nullptr || !CanTargetLayer(uiLayerID))
    {
        return false;
    }
    m_pkPlaneUnderLayer = m_pkRenderBitmap;
    SetTargetLayer(uiLayerID);
    return true;
}

// Ends the detour begun by TargetLayerInPlane: the plane's bitmap is the target again, and what
// the layer holds is blended onto it with the layer's own alpha and the fade. Without a detour it
// does nothing. If the environment does not know the layer, the plane is still restored but
// nothing is copied.
void CGfxWrapVorb::LayLayerOnPlane(const unsigned int& uiLayerID, const float& fOffsetX,
                                   const float& fOffsetY, const CGUIRect& kArea, const unsigned char& ucFade)
{
    if (m_pkPlaneUnderLayer == nullptr)
    {
        return;
    }
    m_pkRenderBitmap = m_pkPlaneUnderLayer;
    m_pkPlaneUnderLayer = nullptr;
    // The clip was set on the layer: set again, it lies on the plane at the plane's offset.
    const CGUIRect kClip = m_kCliprect;
    SetCliprect(kClip);
    LayerConfiguration_t kLayer;
    if (m_pkGfxEnv != nullptr && m_pkGfxEnv->GetLayerConfigForID(uiLayerID, kLayer))
    {
        CopyFromLayer(uiLayerID, fOffsetX, fOffsetY, kArea, MergeAlpha(kLayer, ucFade));
    }
}

// Copies part of a layer's active buffer to the current target. The area is given in the target's
// coordinates, and the offsets lead from there into the source: what is drawn at x is read at x +
// fOffsetX. The area is cut by the clip and by the source's edges; an invalid clip or an alpha of
// 0 copies nothing.
void CGfxWrapVorb::CopyFromLayer(const unsigned int& uiLayerID, const float& fOffsetX, const float& fOffsetY,
                                 const CGUIRect& kArea, const unsigned char& ucAlpha)
{
    Vorb_Bitmap* pkSource = nullptr;
    for (unsigned int i = 0; m_pkScreens != nullptr && i < m_uiScreenCount; ++i)
    {
        if (m_pkScreens[i].m_uiLayerID == uiLayerID && m_pkScreens[i].m_pkScreen != nullptr)
        {
            // While a layer is drawn for a plane, the plane stands for the screen under it: the screen holds
            // the last frame, with the layer merged onto it.
            pkSource = m_pkPlaneUnderLayer != nullptr && static_cast<int>(i) == m_iMainScreen
                           ? m_pkPlaneUnderLayer
                           : m_pkScreens[i].m_pkScreen->GetActiveBitmap();
        }
    }
    if (pkSource == nullptr || m_pkRenderBitmap == nullptr || !m_kCliprect.m_bValid || ucAlpha == 0)
    {
        return;
    }
    CGUIRect kPart = kArea;
    kPart.InterSect(m_kCliprect);
    if (!kPart.m_bValid)
    {
        return;
    }
    // The part in the source's pixels, cut to the source.
    const float fSourceWidth = static_cast<float>(pkSource->GetWidth());
    const float fSourceHeight = static_cast<float>(pkSource->GetHeight());
    // Edges are widened to whole pixels and then cut. An area from 10 to 50 with an offset of -20
    // is -10 to 30 in the source and becomes 0 to 30; taking the offset off again puts it at 20 to
    // 50 on the target, so the cut part is left out rather than shifted.
    const float fX1 = std::max(std::floor(kPart.m_fX1 + fOffsetX), 0.0f);
    const float fY1 = std::max(std::floor(kPart.m_fY1 + fOffsetY), 0.0f);
    const float fX2 = std::min(std::ceil(kPart.m_fX2 + fOffsetX), fSourceWidth);
    const float fY2 = std::min(std::ceil(kPart.m_fY2 + fOffsetY), fSourceHeight);
    if (!(fX2 > fX1) || !(fY2 > fY1))
    {
        return;
    }
    // The rendering offset is added to the position just as SetCliprect adds it to the clip, so
    // the copy and the clip stay aligned on a plane.
    m_pkRenderBitmap->Blit(pkSource, static_cast<unsigned>(fX2 - fX1), static_cast<unsigned>(fY2 - fY1),
                           static_cast<unsigned>(fX1), static_cast<unsigned>(fY1),
                           static_cast<int>(fX1 - fOffsetX + m_fRenderingOffsetX),
                           static_cast<int>(fY1 - fOffsetY + m_fRenderingOffsetY), m_uiBlitFlags, ucAlpha, 0);
}

// Several types share one library format, and RGB24 maps to a format of 32 bits, so a result may
// have another pixel size than the type asked for. Code that wraps foreign memory has to compare
// the sizes first, as LoadImgImpl does. An unknown type gives VORB_TYPE_NONE.
unsigned int CGfxWrapVorb::GetBitmapFormat(const CGUICommonEnums::ImageType_t& eType)
{
    switch (eType)
    {
    case CGUICommonEnums::IMAGETYPE_GREY8:
        return VORB_TYPE_A8;
    case CGUICommonEnums::IMAGETYPE_RGB565:
        return VORB_TYPE_RGB565;
    case CGUICommonEnums::IMAGETYPE_RGB24:
        return VORB_TYPE_RGB32;
    case CGUICommonEnums::IMAGETYPE_ARGB32:
    case CGUICommonEnums::IMAGETYPE_ABGR32:
    case CGUICommonEnums::IMAGETYPE_RGBA32:
    case CGUICommonEnums::IMAGETYPE_BGRA32:
        return VORB_TYPE_ARGB32;
    case CGUICommonEnums::IMAGETYPE_RGBX32:
        return VORB_TYPE_RGB32;
    default:
        return VORB_TYPE_NONE;
    }
}

// ---------------------------------------------------------------------------------------
// Screen and state

unsigned int CGfxWrapVorb::GetVirtualScreenWidth()
{
    // While a plane is drawn into, its size stands for the screen's, cut to whole pixels: a plane
    // 100.7 wide counts as 100. The view and the full clip in Refresh are built from this value.
    const CGUIBitmapPlane* pkPlane = TargetPlane();
    return pkPlane != nullptr ? static_cast<unsigned int>(pkPlane->GetWidth()) : m_uiPhysicalWidth;
}

unsigned int CGfxWrapVorb::GetVirtualScreenHeight()
{
    const CGUIBitmapPlane* pkPlane = TargetPlane();
    return pkPlane != nullptr ? static_cast<unsigned int>(pkPlane->GetHeight()) : m_uiPhysicalHeight;
}

// A target ID of 0 means that drawing goes to the screen. A plane found for another ID but having
// the ID 0 itself counts as none, so the physical size applies then.
CGUIBitmapPlane* CGfxWrapVorb::TargetPlane()
{
    if (m_uiTargetBitmapID == 0)
    {
        return nullptr;
    }
    CGUIBitmapPlane* pkPlane = GetBitmapPlane(m_uiTargetBitmapID);
    return pkPlane->GetID() != 0 ? pkPlane : nullptr;
}

// The width goes to the layers' screens and to the screen of the current target, since outlines
// drawn as primitives are given no width in the call. Straight lines are handed m_fLineWidth
// instead, which is why the base class must get the value too.
void CGfxWrapVorb::SetLineWidth(const float& fWidth)
{
    for (unsigned int i = 0; m_pkScreens != nullptr && i < m_uiScreenCount; ++i)
    {
        if (m_pkScreens[i].m_pkScreen != nullptr)
        {
            m_pkScreens[i].m_pkScreen->GetRenderState().Set(Vorb_RenderState::RS_LINE_WIDTH, fWidth);
        }
    }
    if (Vorb_Screen* pkScreen = GetRenderScreen())
    {
        pkScreen->GetRenderState().Set(Vorb_RenderState::RS_LINE_WIDTH, fWidth);
    }
    CGfxWrap::SetLineWidth(fWidth);
}

void CGfxWrapVorb::SetOptimizedBlit(const bool& bOptimized)
{
    m_bOptimizedBlit = bOptimized;
    for (unsigned int i = 0; m_pkScreens != nullptr && i < m_uiScreenCount; ++i)
    {
        if (m_pkScreens[i].m_pkScreen != nullptr)
        {
            m_pkScreens[i].m_pkScreen->GetRenderState().Set(Vorb_RenderState::RS_OPTIMIZED_BLIT,
                                                            static_cast<int>(bOptimized));
        }
    }
}

void CGfxWrapVorb::SetFilteredBlit(const bool& bFiltered)
{
    m_bFilteredBlit = bFiltered;
    m_uiBlitFlags = bFiltered ? cuiDefaultBlitFlags : 0;
}

// Packs the colour with alpha in the top byte: alpha 128 with pure red is 0x80FF0000, and the
// drawing methods get the alpha back by shifting right by 24. Each screen also receives the colour
// in its own format. m_bForegroundClears holds only when all four parts are 0; FilledRectImpl then
// empties pixels, whereas alpha 0 with another colour draws nothing.
void CGfxWrapVorb::SetForegroundColorImpl(const unsigned char& ucRed, const unsigned char& ucGreen,
                                          const unsigned char& ucBlue, const unsigned char& ucAlpha)
{
    m_uiForegroundColor = static_cast<unsigned int>(ucAlpha) << 24 | static_cast<unsigned int>(ucRed) << 16 |
                          static_cast<unsigned int>(ucGreen) << 8 | ucBlue;
    m_bForegroundClears = m_uiForegroundColor == 0;
    for (unsigned int i = 0; m_pkScreens != nullptr && i < m_uiScreenCount; ++i)
    {
        Vorb_Screen* pkScreen = m_pkScreens[i].m_pkScreen;
        if (pkScreen == nullptr)
        {
            continue;
        }
        Vorb_RenderState& rkState = pkScreen->GetRenderState();
        rkState.Set(Vorb_RenderState::RS_COLOR,
                    static_cast<int>(pkScreen->ColorFromARGB(ucAlpha, ucRed, ucGreen, ucBlue)));
        rkState.Set(Vorb_RenderState::RS_ALPHA, static_cast<int>(ucAlpha));
        rkState.Set(Vorb_RenderState::RS_ALPHA_ENABLE, ucAlpha != 255);
    }
}

// Carries the clip over to the target bitmap in that bitmap's own pixels: moved by the rendering
// offset, cut to the bitmap and reduced to whole pixels, with the far edges made inclusive. With
// no offset, 10.5 to 60.9 becomes 10 to 60 and is passed as 10 to 59. The environment receives the
// rectangle as it was given.
void CGfxWrapVorb::SetCliprect(const CGUIRect& kRect)
{
    CGfxWrap::SetCliprect(kRect);
    if (m_pkRenderBitmap != nullptr)
    {
        if (!m_kCliprect.m_bValid)
        {
            m_pkRenderBitmap->SetCliprect(0, 0, 0, 0);
        }
        else
        {
            CGUIRect kClip(m_kCliprect);
            kClip.Move(m_fRenderingOffsetX, m_fRenderingOffsetY);
            // Negative edges are raised to 0 before the conversion, because the bitmap takes
            // unsigned values and a negative one would turn into a huge coordinate.
            kClip.m_fX1 = kClip.m_fX1 < 0.0f ? 0.0f : kClip.m_fX1;
            kClip.m_fY1 = kClip.m_fY1 < 0.0f ? 0.0f : kClip.m_fY1;
            kClip.m_fX2 = kClip.m_fX2 < 0.0f ? 0.0f : kClip.m_fX2;
            kClip.m_fY2 = kClip.m_fY2 < 0.0f ? 0.0f : kClip.m_fY2;
            const float fWidth = static_cast<float>(m_pkRenderBitmap->GetWidth());
            const float fHeight = static_cast<float>(m_pkRenderBitmap->GetHeight());
            kClip.m_fX2 = kClip.m_fX2 > fWidth ? fWidth : kClip.m_fX2;
            kClip.m_fY2 = kClip.m_fY2 > fHeight ? fHeight : kClip.m_fY2;
            const int iX1 = static_cast<int>(kClip.m_fX1);
            const int iY1 = static_cast<int>(kClip.m_fY1);
            const int iX2 = static_cast<int>(kClip.m_fX2);
            const int iY2 = static_cast<int>(kClip.m_fY2);
            if (iX2 - iX1 >= 1 && iY2 - iY1 >= 1)
            {
                m_pkRenderBitmap->SetCliprect(static_cast<unsigned>(iX1), static_cast<unsigned>(iY1),
                                              static_cast<unsigned>(iX2 - 1), static_cast<unsigned>(iY2 - 1));
            }
            else
            {
                m_pkRenderBitmap->SetCliprect(0, 0, 0, 0);
            }
        }
    }
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetCliprect(kRect);
    }
}

// The target changes only when the base class reports success. The view is set after that, because
// its aspect is read from the virtual size, which no longer follows a plane once the target ID is
// 0.
bool CGfxWrapVorb::DrawToScreen()
{
    const bool bResult = CGfxWrap::DrawToScreen();
    if (bResult)
    {
        SetRenderBitmap(GetScreen());
        SetDefault2DView();
    }
    return bResult;
}

CGUIBitmapPlane* CGfxWrapVorb::CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                        const float& fWidth, const float& fHeight)
{
    return new (std::nothrow) CGUIBitmapPlane_Vorb(uiPlaneID, kOwner, fWidth, fHeight);
}

// ---------------------------------------------------------------------------------------
// Images

bool CGfxWrapVorb::ImageExists(ImageResource_t eImage) const
{
    // The slot is checked against the table as well as the count, and an entry without a colour
    // bitmap counts as missing. After true, the other methods can use m_pkColor without a test of
    // their own.
    const unsigned int uiSlot = CGfxWrap::SlotOf(eImage);
    return uiSlot < m_uiNOFImages && uiSlot < m_kImages.GetQuantity() && m_kImages[uiSlot] != nullptr &&
           m_kImages[uiSlot]->m_pkColor != nullptr;
}

Ruzo_Bitmap* CGfxWrapVorb::GetImage(const ImageResource_t& eImage)
{
    return ImageExists(eImage) ? m_kImages[CGfxWrap::SlotOf(eImage)] : nullptr;
}

unsigned int CGfxWrapVorb::GetImgWidthImpl(const ImageResource_t& eImage) const
{
    return ImageExists(eImage) ? m_kImages[CGfxWrap::SlotOf(eImage)]->m_pkColor->GetWidth() : 0;
}

unsigned int CGfxWrapVorb::GetImgHeightImpl(const ImageResource_t& eImage) const
{
    return ImageExists(eImage) ? m_kImages[CGfxWrap::SlotOf(eImage)]->m_pkColor->GetHeight() : 0;
}

// Counts a fixed 4 bytes per pixel, or 5 with an alpha bitmap or alpha in the colours, whatever
// format the pixels have: 100 x 50 gives 20000 or 25000. An image that is not loaded counts as 0.
unsigned int CGfxWrapVorb::GetImageSize(const ImageResource_t& eImage) const
{
    if (!ImageExists(eImage))
    {
        return 0;
    }
    const Ruzo_Bitmap* pkImage = m_kImages[CGfxWrap::SlotOf(eImage)];
    Vorb_Bitmap* pkColor = pkImage->m_pkColor;
    const unsigned int uiPixels = pkColor->GetWidth() * pkColor->GetHeight();
    return uiPixels * (pkImage->m_pkAlpha != nullptr || pkColor->HasAlpha() ? 5u : 4u);
}

void CGfxWrapVorb::UnloadImg(const ImageResource_t& eImage)
{
    if (ImageExists(eImage))
    {
        const unsigned int uiSlot = CGfxWrap::SlotOf(eImage);
        delete m_kImages[uiSlot];
        m_kImages[uiSlot] = nullptr;
    }
}

// The table only grows: a count at or below the present one returns false and changes nothing.
// Images already loaded keep their slots, and the new slots are set to null before the count is
// raised, since deleting or testing an unset pointer would be undefined.
bool CGfxWrapVorb::SetNOFImagesImpl(unsigned int uiCount)
{
    if (uiCount <= m_uiNOFImages)
    {
        return false;
    }
    const unsigned int uiOld = m_kImages.GetQuantity();
    if (!m_kImages.SetQuantity(uiCount, true))
    {
        return false;
    }
    for (unsigned int i = uiOld; i < uiCount; ++i)
    {
        m_kImages[i] = nullptr;
    }
    m_uiNOFImages = uiCount;
    return true;
}

void CGfxWrapVorb::LoadImgImpl(const Zt_String& kPath, const ImageResource_t& eImage)
{
    const unsigned int uiSlot = CGfxWrap::SlotOf(eImage);
    if (uiSlot >= m_kImages.GetQuantity())
    {
        return;
    }
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zt_String kWhy;
    Zt_File* pkFile = rkFiles.OpenQuietly(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT, kWhy);
    Vorb_Screen* pkScreen = GetScreen();
    Zt_String kRefusal;
    if (pkFile != nullptr)
    {
        // The slot's old image is deleted and the new, still empty entry put in its place before
        // the file is decoded. If decoding then yields no colour bitmap, the check further down
        // deletes the entry again, so the slot does not keep a half-made image.
        Ruzo_Bitmap* pkImage = new (std::nothrow) Ruzo_Bitmap();
        if (pkImage != nullptr)
        {
            pkImage->m_ubOwner = 1;
            delete m_kImages[uiSlot];
            m_kImages[uiSlot] = pkImage;
            if (pkScreen != nullptr)
            {
                // Decodes straight into the screen's own pixel type, with transparency wanted as a
                // separate A8 bitmap. Whether the image counts as loaded is judged by its colour
                // bitmap, here and below.
                if (!Ruzo::Load_Img(pkFile, pkScreen, pkImage, pkScreen->GetType(), VORB_TYPE_A8, 0, 0, 0) ||
                    pkImage->m_pkColor == nullptr)
                {
                    kRefusal = Ruzo::GetRefusal();
                }
            }
        }
        pkFile->Reset();
        rkFiles.Close(pkFile);
    }
    if (m_kImages[uiSlot] == nullptr || m_kImages[uiSlot]->m_pkColor == nullptr)
    {
        // The file's other IDs meet the same refusal: one line for the file.
        if (kWhy.IsEmpty())
        {
            // Reached only when OpenQuietly gave no reason: a missing file is named as such, else
            // Ruzo's refusal is quoted if there is one.
            kWhy = pkFile == nullptr    ? Zt_String(" The file is not there.")
                   : kRefusal.IsEmpty() ? Zt_String()
                                        : Zt_String(" It is refused: ") + kRefusal + ".";
        }
        rkFiles.ReportFailedFile(kPath, Zt_String("CGfxWrapVorb::LoadImg: Vorb could not load image '") +
                                            StringOperations::Quoted(kPath) + "'." + kWhy + "\n");
        delete m_kImages[uiSlot];
        m_kImages[uiSlot] = nullptr;
    }
    else
    {
        rkFiles.ForgetFailedFile(kPath);
    }
}

// The image goes on using the caller's buffer, so pPixels must stay valid as long as the image is
// in its slot. The old image is deleted first; when the type does not fit or memory is short, the
// slot stays null and a line is logged.
void CGfxWrapVorb::LoadImgImpl(void* pPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                               const unsigned int& uiImageType, const ImageResource_t& eImage)
{
    const unsigned int uiSlot = CGfxWrap::SlotOf(eImage);
    if (uiSlot >= m_kImages.GetQuantity())
    {
        return;
    }
    delete m_kImages[uiSlot];
    m_kImages[uiSlot] = nullptr;
    // The top byte of the image type is its number of bytes per pixel: 4 there must meet a library
    // format of 32 bits, or no bitmap is made.
    const unsigned int uiFormat = GetBitmapFormat(uiImageType);
    Vorb_Bitmap* pkColor = nullptr;
    Vorb_Screen* pkMain = GetScreen();
    // The bitmap reads the caller's buffer with the library format's pixel size: a type
    // whose pixels are of another size would be read past its end.
    if (pkMain != nullptr && uiFormat != VORB_TYPE_NONE &&
        Vorb::GetBitDepth(uiFormat) == (uiImageType >> 24) * 8)
    {
        pkColor = pkMain->CreateBitmap(uiFormat, uiWidth, uiHeight, true, pPixels);
    }
    Ruzo_Bitmap* pkImage = pkColor != nullptr ? new (std::nothrow) Ruzo_Bitmap() : nullptr;
    if (pkImage == nullptr)
    {
        // Reached with a bitmap when only its holder could not be allocated; nothing else refers
        // to the bitmap then, so it is released here.
        if (pkColor != nullptr)
        {
            pkColor->Release();
        }
        LogError("CGfxWrapVorb::LoadImg: Vorb could not load memory.\n");
        return;
    }
    pkImage->m_ubOwner = 1;
    pkImage->m_pkColor = pkColor;
    m_kImages[uiSlot] = pkImage;
}

// ---------------------------------------------------------------------------------------
// Drawing

unsigned int CGfxWrapVorb::PlainColor() const
{
    // Unpacks the foreground colour and packs it again in the target's format, which the line and
    // polygon calls are given; FillRect and BlitColor get the packed foreground as it stands. The
    // target must not be null, which callers check beforehand.
    const unsigned int uiColor = m_uiForegroundColor;
    return m_pkRenderBitmap->ColorFromARGB(
        static_cast<unsigned char>(uiColor >> 24), static_cast<unsigned char>(uiColor >> 16),
        static_cast<unsigned char>(uiColor >> 8), static_cast<unsigned char>(uiColor));
}

unsigned int CGfxWrapVorb::FillColor(unsigned int uiColor) const
{
    // Opaque black is the target format's alpha bits alone.
    return uiColor | m_pkRenderBitmap->ColorFromARGB(255, 0, 0, 0);
}

// Fills with the colour's alpha bits set, and then puts the old colour back, because an outline
// drawn later reads the same render state. pkScreen has to be the target's screen, or the colour
// would be changed in states that the drawing does not use.
void CGfxWrapVorb::FillPrimitive(Vorb_Screen* pkScreen, Vorb_Primitive* pkShape, unsigned int uiFlags)
{
    Vorb_RenderState& rkState = pkScreen->GetRenderState();
    const int iColor = rkState.Get(Vorb_RenderState::RS_COLOR).m_i;
    rkState.Set(Vorb_RenderState::RS_COLOR, static_cast<int>(FillColor(static_cast<unsigned int>(iColor))));
    m_pkRenderBitmap->DrawPrimitive(pkShape, uiFlags);
    rkState.Set(Vorb_RenderState::RS_COLOR, iColor);
}

// SetForegroundColorImpl packs the colour only for the layers' screens in their formats; this
// packs it for the bitmap being drawn into, which can be a plane's of another format.
void CGfxWrapVorb::SetDrawingColor()
{
    if (Vorb_Screen* pkScreen = GetRenderScreen())
    {
        pkScreen->GetRenderState().Set(Vorb_RenderState::RS_COLOR, static_cast<int>(PlainColor()));
    }
}

// Draws a translucent stroke for a target without alpha: first into an ARGB32 scratch bitmap, then
// the touched area is blended onto the target in one go. True means that all is done, also when
// nothing lies within the clip. False means that the caller has to draw directly, as the colour is
// opaque, the target is ARGB32 or ARGB4444, or no scratch is to be had. kDraw must draw into the
// bitmap it is given, not into m_pkRenderBitmap.
bool CGfxWrapVorb::StrokeThroughScratch(float fX1, float fY1, float fX2, float fY2,
                                        const std::function<void(Vorb_Bitmap&, unsigned int)>& kDraw)
{
    const unsigned int uiType = m_pkRenderBitmap->GetType();
    const unsigned int uiAlpha = m_uiForegroundColor >> 24;
    if (uiAlpha == 255 || uiType == VORB_TYPE_ARGB32 || uiType == VORB_TYPE_ARGB4444)
    {
        return false;
    }
    // The area the stroke may touch, its soft edges and caps included, within the target's clip.
    const float fMargin = m_fLineWidth + 2.0f;
    const Vorb_Cliprect& rkClip = m_pkRenderBitmap->GetCliprect();
    // A line from x = 10 to 50 of width 1 has a margin of 3 and may touch 7 to 53, which is then
    // cut to the clip. The clip's edges are inclusive, so the result is too, and the width further
    // down is 53 - 7 + 1 = 47.
    const float fLeft = std::max(std::floor(std::min(fX1, fX2) - fMargin), static_cast<float>(rkClip.x1));
    const float fTop = std::max(std::floor(std::min(fY1, fY2) - fMargin), static_cast<float>(rkClip.y1));
    const float fRight = std::min(std::ceil(std::max(fX1, fX2) + fMargin), static_cast<float>(rkClip.x2));
    const float fBottom = std::min(std::ceil(std::max(fY1, fY2) + fMargin), static_cast<float>(rkClip.y2));
    // The negated test also refuses NaN.
    if (!(fRight >= fLeft) || !(fBottom >= fTop))
    {
        return true;
    }
    // The scratch is as large as the target, so the stroke keeps its coordinates in both and the
    // view can be copied unchanged. Only the touched part is cleared and blended, which keeps
    // short strokes cheap.
    Vorb_Bitmap* pkScratch =
        GetScratchBitmap(VORB_TYPE_ARGB32, m_pkRenderBitmap->GetWidth(), m_pkRenderBitmap->GetHeight());
    if (pkScratch == nullptr)
    {
        return false;
    }
    const unsigned int uiX = static_cast<unsigned int>(fLeft);
    const unsigned int uiY = static_cast<unsigned int>(fTop);
    const unsigned int uiWidth = static_cast<unsigned int>(fRight) - uiX + 1;
    const unsigned int uiHeight = static_cast<unsigned int>(fBottom) - uiY + 1;
    pkScratch->Lock();
    pkScratch->SetCliprect(uiX, uiY, uiX + uiWidth - 1, uiY + uiHeight - 1);
    // Transparent in the stroke's own colour: its soft edges then keep the colour and carry the weight in
    // their alpha alone, as they would mix into a target with alpha.
    pkScratch->FillRect(uiWidth, uiHeight, static_cast<int>(uiX), static_cast<int>(uiY),
                        m_uiForegroundColor & 0x00FFFFFFu, VORB_FLAG_REPLACE);
    // Shapes are placed through the target's view; the scratch's colour is the foreground colour that the
    // main screen's render states hold already.
    pkScratch->SetView(m_pkRenderBitmap->GetAspect(), m_pkRenderBitmap->GetScale(),
                       m_pkRenderBitmap->GetOffset(), m_pkRenderBitmap->GetNear(), m_pkRenderBitmap->GetFar(),
                       m_pkRenderBitmap->GetFieldOfView());
    kDraw(*pkScratch, m_uiForegroundColor);
    pkScratch->Unlock(0, 0, 0, 0);
    // The scratch serves as both colour and alpha source. The overall alpha is 255 because the
    // stroke was drawn in the translucent foreground colour already; the foreground's alpha here
    // would weaken it twice. Position and size are whole pixels, so no filter flag is given.
    m_pkRenderBitmap->BlitAlpha(pkScratch, pkScratch, uiWidth, uiHeight, uiX, uiY, static_cast<int>(uiX),
                                static_cast<int>(uiY), 0, 255);
    return true;
}

// The corners give the box that encloses the shape and only tell the scratch path which area to
// handle. DrawPrimitive is passed no colour, so the lambda ignores its second parameter, and on
// the direct path a translucent colour is first put into the render states.
void CGfxWrapVorb::DrawOutline(Vorb_Primitive* pkShape, unsigned int uiFlags, float fX1, float fY1, float fX2,
                               float fY2)
{
    const auto Draw = [pkShape, uiFlags](Vorb_Bitmap& rkTarget, unsigned int)
    { rkTarget.DrawPrimitive(pkShape, uiFlags); };
    if (!StrokeThroughScratch(fX1, fY1, fX2, fY2, Draw))
    {
        if ((m_uiForegroundColor >> 24) < 255)
        {
            SetDrawingColor();
        }
        Draw(*m_pkRenderBitmap, 0);
    }
}

// An alpha of 0 draws nothing, even for the all-zero colour that makes FilledRectImpl empty its
// area. The line is offered to the scratch first and drawn directly only when that declines.
void CGfxWrapVorb::LineImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    if (m_pkRenderBitmap == nullptr || (m_uiForegroundColor >> 24) == 0)
    {
        return;
    }
    const auto Draw = [&](Vorb_Bitmap& rkTarget, unsigned int uiColor)
    {
        rkTarget.DrawLine(Vorb_Vector2(fX1, fY1), Vorb_Vector2(fX2, fY2), uiColor, VORB_LINE_AA, m_fLineWidth,
                          0.0f);
    };
    if (!StrokeThroughScratch(fX1, fY1, fX2, fY2, Draw))
    {
        Draw(*m_pkRenderBitmap, PlainColor());
    }
}

// The right and bottom edges are exclusive, so the lines run one pixel inside them: a rectangle
// from 0 to 10 is outlined from 0 to 9. Each line goes round the corners in turn and ends where
// the next one starts.
void CGfxWrapVorb::RectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    LineImpl(fX1, fY1, fX2 - 1.0f, fY1);
    LineImpl(fX2 - 1.0f, fY1, fX2 - 1.0f, fY2 - 1.0f);
    LineImpl(fX2 - 1.0f, fY2 - 1.0f, fX1, fY2 - 1.0f);
    LineImpl(fX1, fY2 - 1.0f, fX1, fY1);
}

void CGfxWrapVorb::FilledRectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2)
{
    if (m_pkRenderBitmap == nullptr)
    {
        return;
    }
    const float fDX = fX2 - fX1;
    const float fDY = fY2 - fY1;
    // Whole pixels only: from 10.2 to 20.9 the width is 10.7, cut to 10, starting at 10. A
    // negative extent becomes 0 here, as its conversion to unsigned would give a huge size.
    const unsigned int uiWidth = fDX < 0.0f ? 0u : static_cast<unsigned int>(static_cast<int>(fDX));
    const unsigned int uiHeight = fDY < 0.0f ? 0u : static_cast<unsigned int>(static_cast<int>(fDY));
    const int iX = static_cast<int>(fX1);
    const int iY = static_cast<int>(fY1);
    // Three cases by alpha follow. At 0 only the all-zero colour has an effect: it overwrites the
    // pixels with 0 where the format can hold alpha, instead of blending, which would leave them
    // as they were.
    if ((m_uiForegroundColor >> 24) == 0)
    {
        if (!m_bForegroundClears)
        {
            return;
        }
        const unsigned int uiType = m_pkRenderBitmap->GetType();
        if (uiType == VORB_TYPE_ARGB32 || uiType == VORB_TYPE_A8 || uiType == VORB_TYPE_ARGB4444)
        {
            m_pkRenderBitmap->FillRect(uiWidth, uiHeight, iX, iY, 0, VORB_FLAG_REPLACE);
        }
        else
        {
            // A format without alpha shows an emptied pixel as black, as the window shows one.
            m_pkRenderBitmap->FillRect(uiWidth, uiHeight, iX, iY, 0xFF000000u, 0);
        }
        return;
    }
    if ((m_uiForegroundColor >> 24) == 255)
    {
        m_pkRenderBitmap->FillRect(uiWidth, uiHeight, iX, iY, m_uiForegroundColor, 0);
        return;
    }
    // A translucent rectangle is drawn as a polygon with its corners left unrounded. The flag
    // makes the polygon follow the render states, where SetForegroundColorImpl has put the alpha;
    // the colour itself is passed with full alpha bits.
    const Vorb_Coord2D akCorners[4] = {{fX1, fY1}, {fX2, fY1}, {fX2, fY2}, {fX1, fY2}};
    m_pkRenderBitmap->DrawPolygon(akCorners, 4, FillColor(PlainColor()), VORB_POLY_RENDER_STATES);
}

void CGfxWrapVorb::EllipseImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                               const bool& bFilled)
{
    const unsigned int uiAlpha = m_uiForegroundColor >> 24;
    Vorb_Screen* pkScreen = GetRenderScreen();
    if (uiAlpha == 0 || pkScreen == nullptr)
    {
        return;
    }
    // A filled ellipse whose width and height differ by less than one pixel is drawn as a dot,
    // with half the width as its radius: 20 x 20.5 at the origin is a dot around (10, 10.25) with
    // radius 10. An outline does not take this way, since a dot is a filled shape.
    if (bFilled && std::fabs((fY2 - fY1) - (fX2 - fX1)) < 1.0f)
    {
        const auto Draw = [&](Vorb_Bitmap& rkTarget, unsigned int uiColor)
        {
            rkTarget.DrawDot((fX1 + fX2) * 0.5f, (fY1 + fY2) * 0.5f, (fX2 - fX1) * 0.5f, uiColor,
                             VORB_LINE_AA | VORB_LINE_CAP_START);
        };
        if (!StrokeThroughScratch(fX1, fY1, fX2, fY2, Draw))
        {
            Draw(*m_pkRenderBitmap, PlainColor());
        }
        return;
    }
    const Vorb_GROBI_RECT kRect = {fX1, fY1, fX2 - 1.0f, fY2 - 1.0f};
    Vorb_Primitive* pkShape = Vorb_Grobi::CreateEllipse(pkScreen, kRect, Vorb_Grobi::ELLIPSE_CLOSED_ARC, 64,
                                                        0.0f, 360.0f, 0.0f, nullptr);
    if (pkShape == nullptr)
    {
        return;
    }
    if (bFilled)
    {
        FillPrimitive(pkScreen, pkShape, VORB_DRAW_FILL_SEQUENTIAL);
    }
    else
    {
        DrawOutline(pkShape, VORB_DRAW_OUTLINE_SEQUENTIAL, fX1, fY1, fX2, fY2);
    }
    // The primitive is made anew for each call and belongs to this method, so it must be released
    // on every way that got one.
    pkShape->Release();
}

void CGfxWrapVorb::ArcImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                           const float& fStartAngle, const float& fEndAngle, const float& fRotation,
                           const bool& bFilled)
{
    const unsigned int uiAlpha = m_uiForegroundColor >> 24;
    Vorb_Screen* pkScreen = GetRenderScreen();
    if (uiAlpha == 0 || pkScreen == nullptr)
    {
        return;
    }
    const Vorb_GROBI_RECT kRect = {fX1, fY1, fX2 - 1.0f, fY2 - 1.0f};
    // A fill needs an area: the pie slice with the centre; the outline is the curve alone.
    Vorb_Primitive* pkShape = Vorb_Grobi::CreateEllipse(
        pkScreen, kRect, bFilled ? Vorb_Grobi::ELLIPSE_PIE : Vorb_Grobi::ELLIPSE_OPEN_ARC, 32, fStartAngle,
        fEndAngle, fRotation, nullptr);
    if (pkShape == nullptr)
    {
        return;
    }
    if (bFilled)
    {
        // Must come before FillPrimitive, which reads the colour back from the render states and
        // derives the fill colour from it.
        if (uiAlpha < 255)
        {
            SetDrawingColor();
        }
        FillPrimitive(pkScreen, pkShape, VORB_DRAW_FILL);
    }
    else
    {
        DrawOutline(pkShape, VORB_DRAW_OUTLINE_SEQUENTIAL, fX1, fY1, fX2, fY2);
    }
    pkShape->Release();
}

// Goes the way of ArcImpl, but the shape is made in the pie form for fill and outline alike, with
// the ring's width as a further measure. The rectangle again ends one pixel before the right and
// bottom edges.
void CGfxWrapVorb::RingImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                            const float& fRingWidth, const float& fStartAngle, const float& fEndAngle,
                            const float& fRotation, const bool& bFilled)
{
    const unsigned int uiAlpha = m_uiForegroundColor >> 24;
    Vorb_Screen* pkScreen = GetRenderScreen();
    if (uiAlpha == 0 || pkScreen == nullptr)
    {
        return;
    }
    const Vorb_GROBI_RECT kRect = {fX1, fY1, fX2 - 1.0f, fY2 - 1.0f};
    Vorb_Primitive* pkShape = Vorb_Grobi::CreateRing(pkScreen, kRect, Vorb_Grobi::ELLIPSE_PIE, 32, fRingWidth,
                                                     fStartAngle, fEndAngle, fRotation, nullptr);
    if (pkShape == nullptr)
    {
        return;
    }
    if (bFilled)
    {
        FillPrimitive(pkScreen, pkShape, VORB_DRAW_FILL);
    }
    else
    {
        DrawOutline(pkShape, VORB_DRAW_OUTLINE, fX1, fY1, fX2, fY2);
    }
    pkShape->Release();
}

// Takes x and y in turn from pfCoordinates. A filled polygon is copied to the library's point type
// in the shared working memory, which is given back right after drawing; if that memory cannot be
// had, nothing is drawn. An outline is drawn as single lines and needs no copy.
void CGfxWrapVorb::PolygonImpl(float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled)
{
    const unsigned int uiAlpha = m_uiForegroundColor >> 24;
    if (uiAlpha == 0 || m_pkRenderBitmap == nullptr || pfCoordinates == nullptr)
    {
        return;
    }
    if (uiAlpha < 255)
    {
        SetDrawingColor();
    }
    const unsigned int uiPoints = uiFloatCount / 2;
    if (bFilled)
    {
        // In 64 bits: a huge count must not wrap to a small block.
        const unsigned long long ullBytes = static_cast<unsigned long long>(uiPoints) * sizeof(Vorb_Coord2D);
        unsigned char* pucMemory =
            ullBytes <= 0xFFFFFFFFull ? GetWorkingMemory(static_cast<unsigned int>(ullBytes)) : nullptr;
        if (pucMemory != nullptr)
        {
            Vorb_Coord2D* pkPoints = reinterpret_cast<Vorb_Coord2D*>(pucMemory);
            for (unsigned int i = 0; i < uiPoints; ++i)
            {
                pkPoints[i].x = pfCoordinates[2 * i];
                pkPoints[i].y = pfCoordinates[2 * i + 1];
            }
            m_pkRenderBitmap->DrawPolygon(pkPoints, uiPoints, PlainColor(), VORB_POLY_ANTIALIAS);
        }
        ReleaseWorkingMemory();
        return;
    }
    // Without a point there is nothing to outline, and the box below would read coordinates that
    // do not exist.
    if (uiPoints == 0)
    {
        return;
    }
    const auto Draw = [&](Vorb_Bitmap& rkTarget, unsigned int uiColor)
    {
        for (unsigned int i = 1; i <= uiPoints; ++i)
        {
            // The remainder closes the outline: with 6 floats the third line starts at indices 4
            // and 5 and ends at 6 % 6 = 0 and 7 % 6 = 1, the first point. The sum is taken in 64
            // bits so that it cannot wrap for large counts.
            const unsigned long long ullEnd = 2ull * i;
            const unsigned int uiX2 = static_cast<unsigned int>(ullEnd % uiFloatCount);
            const unsigned int uiY2 = static_cast<unsigned int>((ullEnd + 1) % uiFloatCount);
            rkTarget.DrawLine(Vorb_Vector2(pfCoordinates[2 * i - 2], pfCoordinates[2 * i - 1]),
                              Vorb_Vector2(pfCoordinates[uiX2], pfCoordinates[uiY2]), uiColor,
                              VORB_LINE_AA | VORB_LINE_CAP_START, m_fLineWidth, 0.0f);
        }
    };
    // The box around all points is what StrokeThroughScratch clears and blends; a point left out
    // of it could have its lines cut off.
    float afBox[4] = {pfCoordinates[0], pfCoordinates[1], pfCoordinates[0], pfCoordinates[1]};
    for (unsigned int i = 1; i < uiPoints; ++i)
    {
        afBox[0] = std::min(afBox[0], pfCoordinates[2 * i]);
        afBox[1] = std::min(afBox[1], pfCoordinates[2 * i + 1]);
        afBox[2] = std::max(afBox[2], pfCoordinates[2 * i]);
        afBox[3] = std::max(afBox[3], pfCoordinates[2 * i + 1]);
    }
    if (!StrokeThroughScratch(afBox[0], afBox[1], afBox[2], afBox[3], Draw))
    {
        Draw(*m_pkRenderBitmap, PlainColor());
    }
}

// Picks one of three ways: a plain blit for an image neither turned nor resized, a stretched blit
// when only the size differs, and a rotating one for the rest. Each comes in a form with alpha,
// used when the image has a separate mask or alpha in its colours; in the latter case the mask
// handed over is null. An image that is not loaded draws nothing.
void CGfxWrapVorb::BlitImgExtImpl(const ImageResource_t& eImage, const unsigned int& uiSrcX,
                                  const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                  const unsigned int& uiSrcHeight, const float& fDestX, const float& fDestY,
                                  const float& fDestWidth, const float& fDestHeight,
                                  const unsigned char& ucAlpha, const float& fAngle, const float& fPivotX,
                                  const float& fPivotY)
{
    if (!ImageExists(eImage) || m_pkRenderBitmap == nullptr)
    {
        return;
    }
    bool bUpright = fAngle == 0.0f;
    bool bSameSize;
    if (m_bSubpixel)
    {
        // In subpixel mode a position with a fraction also goes to the rotating blit, because the
        // other two take whole positions only and would drop the fraction.
        bUpright = bUpright && fDestX == std::floor(fDestX) && fDestY == std::floor(fDestY);
        bSameSize =
            fDestWidth == static_cast<float>(uiSrcWidth) && fDestHeight == static_cast<float>(uiSrcHeight);
    }
    else
    {
        // Only the whole parts are compared here, so a 32 pixel source drawn 32.7 wide still
        // counts as the same size and takes the plain blit.
        bSameSize = static_cast<int>(fDestWidth) == static_cast<int>(uiSrcWidth) &&
                    static_cast<int>(fDestHeight) == static_cast<int>(uiSrcHeight);
    }
    Ruzo_Bitmap* pkImage = m_kImages[CGfxWrap::SlotOf(eImage)];
    Vorb_Bitmap* pkColor = pkImage->m_pkColor;
    Vorb_Bitmap* pkMask = pkImage->m_pkAlpha;
    const bool bUseMask = pkMask != nullptr || pkColor->HasAlpha();
    const int iDestX = static_cast<int>(fDestX);
    const int iDestY = static_cast<int>(fDestY);
    if (bUpright && bSameSize)
    {
        if (bUseMask)
        {
            m_pkRenderBitmap->BlitAlpha(pkColor, pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iDestX,
                                        iDestY, m_uiBlitFlags, ucAlpha);
        }
        else
        {
            m_pkRenderBitmap->Blit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iDestX, iDestY,
                                   m_uiBlitFlags, ucAlpha, 0);
        }
        return;
    }
    if (bUpright)
    {
        // The size is rounded up while the position is cut: a width of 40.2 covers 41 pixels, so
        // the last, partly covered column is drawn.
        const unsigned int uiWidth = static_cast<unsigned int>(static_cast<int>(RoundUp(fDestWidth)));
        const unsigned int uiHeight = static_cast<unsigned int>(static_cast<int>(RoundUp(fDestHeight)));
        if (bUseMask)
        {
            m_pkRenderBitmap->StretchBlitAlpha(pkColor, pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY,
                                               uiWidth, uiHeight, iDestX, iDestY, m_uiBlitFlags, ucAlpha);
        }
        else
        {
            m_pkRenderBitmap->StretchBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiWidth, uiHeight,
                                          iDestX, iDestY, m_uiBlitFlags, ucAlpha, 0);
        }
        return;
    }
    // The pivot is a fraction of the drawn size: at x = 100 with a width of 40, a pivot of 0.5 is
    // the point 120. That point stays in place when the image turns.
    const float fX = fDestX + fPivotX * fDestWidth;
    const float fY = fDestY + fPivotY * fDestHeight;
    // From degrees to radians, by pi / 180: 90 degrees become about 1.5708.
    const float fRadians = fAngle * 0.017453292f;
    const float fScaleX = fDestWidth / static_cast<float>(uiSrcWidth);
    const float fScaleY = fDestHeight / static_cast<float>(uiSrcHeight);
    if (bUseMask)
    {
        m_pkRenderBitmap->RotBlitAlpha(pkColor, pkMask, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fX, fY,
                                       fRadians, m_uiBlitFlags, fScaleX, fScaleY, fPivotX, fPivotY, ucAlpha);
    }
    else
    {
        m_pkRenderBitmap->RotBlit(pkColor, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, fX, fY, fRadians,
                                  m_uiBlitFlags, fScaleX, fScaleY, fPivotX, fPivotY, ucAlpha, 0);
    }
}

// Draws a grid by building one bitmap of a whole row of tiles and blitting it once per row, which
// replaces uiColumns blits by one. True means that the grid is drawn or that there is nothing to
// draw it with; false means that no pixel was touched, so the caller can still lay the tiles
// singly. A single column gains nothing and is declined.
bool CGfxWrapVorb::BlitImgTilesImpl(const ImageResource_t& eImage, int iX, int iY, unsigned int uiColumns,
                                    unsigned int uiRows, unsigned char ucAlpha)
{
    if (!ImageExists(eImage) || m_pkRenderBitmap == nullptr)
    {
        return true;
    }
    Vorb_Screen* pkScreen = m_pkRenderBitmap->GetScreen();
    if (pkScreen == nullptr || uiColumns < 2)
    {
        return false;
    }
    Ruzo_Bitmap* pkImage = m_kImages[CGfxWrap::SlotOf(eImage)];
    Vorb_Bitmap* pkColor = pkImage->m_pkColor;
    Vorb_Bitmap* pkMask = pkImage->m_pkAlpha;
    // Colour and mask are repeated separately, each by its own width; with unequal sizes the
    // copies would drift apart along the row.
    if (pkMask != nullptr &&
        (pkMask->GetWidth() != pkColor->GetWidth() || pkMask->GetHeight() != pkColor->GetHeight()))
    {
        return false;
    }
    // Each pixel is drawn from the same source pixel as by its own tile, so the pixels are the same.
    Vorb_Bitmap* pkRowColor = RepeatAcross(pkScreen, pkColor, uiColumns, m_kTileRowColor);
    Vorb_Bitmap* pkRowMask =
        pkMask != nullptr ? RepeatAcross(pkScreen, pkMask, uiColumns, m_kTileRowMask) : nullptr;
    if (pkRowColor == nullptr || (pkMask != nullptr && pkRowMask == nullptr))
    {
        if (pkRowColor != nullptr)
        {
            pkRowColor->Release();
        }
        return false;
    }
    const bool bUseMask = pkMask != nullptr || pkColor->HasAlpha();
    const unsigned int uiWidth = pkRowColor->GetWidth();
    const unsigned int uiHeight = pkRowColor->GetHeight();
    for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        // Rows follow each other at the tile's full height: starting at 5 with tiles 20 high, row
        // 3 lies at 65.
        const int iRowY = iY + static_cast<int>(uiRow * uiHeight);
        if (bUseMask)
        {
            m_pkRenderBitmap->BlitAlpha(pkRowColor, pkRowMask, uiWidth, uiHeight, 0, 0, iX, iRowY,
                                        m_uiBlitFlags, ucAlpha);
        }
        else
        {
            m_pkRenderBitmap->Blit(pkRowColor, uiWidth, uiHeight, 0, 0, iX, iRowY, m_uiBlitFlags, ucAlpha, 0);
        }
    }
    // Only the bitmaps go; the two byte vectors they lay over stay as members and serve the next
    // grid. The release must come before those vectors are resized again.
    pkRowColor->Release();
    if (pkRowMask != nullptr)
    {
        pkRowMask->Release();
    }
    return true;
}

// Points the shared glyph bitmap at the glyph's data and uses its bytes as the coverage for the
// foreground colour, whose alpha is passed along as the overall strength. The glyph bitmap keeps
// that pointer afterwards, so it must not be drawn again without a new Modify.
void CGfxWrapVorb::BlitImgExtImpl(const CGUIImageData& kGlyph, const float& fX, const float& fY)
{
    if (m_pkRenderBitmap == nullptr || m_pkGlyphBitmap == nullptr || kGlyph.GetData() == nullptr)
    {
        return;
    }
    const unsigned int uiWidth = kGlyph.GetWidth();
    const unsigned int uiHeight = kGlyph.GetHeight();
    m_pkGlyphBitmap->Modify(kGlyph.GetData(), uiWidth, uiHeight);
    m_pkRenderBitmap->BlitColor(m_pkGlyphBitmap.get(), uiWidth, uiHeight, 0, 0, static_cast<int>(fX),
                                static_cast<int>(fY), m_uiForegroundColor, m_uiBlitFlags,
                                static_cast<unsigned char>(m_uiForegroundColor >> 24));
}

// ---------------------------------------------------------------------------------------
// Refresh

void CGfxWrapVorb::ReportBuffers(const ScreenEntry_t& rkEntry, Vorb_Bitmap* pkUnlocked)
{
    // Buffers are locked here only to learn their addresses for the environment, which the callers
    // guarantee to be set. It is run after the flip, so active and shown are already in their new
    // roles.
    Vorb_Screen* pkScreen = rkEntry.m_pkScreen;
    Vorb_Bitmap* pkActive = pkScreen->GetActiveBitmap();
    Vorb_Bitmap* pkShown = pkScreen->GetDisplayBitmap();
    if (pkActive == nullptr || pkShown == nullptr)
    {
        return;
    }
    // Reporting writes no pixel: the buffer unlocked just before keeps its alpha flag, the other
    // finds its own when asked, not with a whole frame's scan per pass.
    auto Unlock = [pkUnlocked](Vorb_Bitmap* pkBitmap)
    {
        if (pkBitmap == pkUnlocked)
        {
            Vorb_UnlockUnchanged(pkBitmap);
        }
        else
        {
            Vorb_UnlockUnscanned(pkBitmap);
        }
    };
    // With one buffer, active and shown are the same memory, so it is locked once and its address
    // passed twice.
    if (rkEntry.m_uiBufferCount == 1)
    {
        void* pMemory = pkActive->Lock();
        m_pkGfxEnv->UpdateLayerBuffers(rkEntry.m_uiLayerID, pMemory, pMemory, pkShown->GetWidth(),
                                       pkShown->GetHeight());
        Unlock(pkActive);
    }
    else
    {
        void* pShown = pkShown->Lock();
        void* pActive = pkActive->Lock();
        m_pkGfxEnv->UpdateLayerBuffers(rkEntry.m_uiLayerID, pActive, pShown, pkShown->GetWidth(),
                                       pkShown->GetHeight());
        Unlock(pkActive);
        Unlock(pkShown);
    }
}

namespace
{
// A coordinate the way the clip rectangle takes it: cut to 0 to iLimit, then its whole part.
int ClipPixel(float fValue, int iLimit)
{
    // Written as a negated test so that NaN gives 0 as well.
    if (!(fValue > 0.0f))
    {
        return 0;
    }
    // The limit is compared as a float before the conversion, as converting a float beyond the
    // range of int is undefined. With a limit of 800, 12.9 gives 12 and 900 gives 800.
    return fValue >= static_cast<float>(iLimit) ? iLimit : static_cast<int>(fValue);
}

} // namespace

// Lists what the pass drew, in whole pixels of the main screen with exclusive right and bottom
// edges. The list of single rectangles is preferred, and the one combined rectangle is used only
// when that list is empty; the profiler's rectangle is added while its display is active. Empty
// areas are left out. The result is a member, so the next call overwrites what the reference
// shows.
const std::vector<CGfxWrapVorb::PixelArea_t>& CGfxWrapVorb::GetDrawnAreas()
{
    m_kDrawnAreas.clear();
    Vorb_Screen* pkMain =
        m_pkScreens != nullptr && m_iMainScreen >= 0 ? m_pkScreens[m_iMainScreen].m_pkScreen : nullptr;
    if (pkMain == nullptr)
    {
        return m_kDrawnAreas;
    }
    const int iWidth = static_cast<int>(pkMain->GetWidth());
    const int iHeight = static_cast<int>(pkMain->GetHeight());
    const auto Add = [this, iWidth, iHeight](const CGUIRect& kRect)
    {
        if (!kRect.m_bValid)
        {
            return;
        }
        const PixelArea_t kArea = {ClipPixel(kRect.m_fX1, iWidth), ClipPixel(kRect.m_fY1, iHeight),
                                   ClipPixel(kRect.m_fX2, iWidth), ClipPixel(kRect.m_fY2, iHeight)};
        if (kArea.m_iX2 > kArea.m_iX1 && kArea.m_iY2 > kArea.m_iY1)
        {
            m_kDrawnAreas.push_back(kArea);
        }
    };
    if (m_kInvalidatedRects.GetQuantity() == 0)
    {
        Add(m_kInvalidatedRect);
    }
    for (Zt_TIterator<CGUIRect> kIt = m_kInvalidatedRects.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        Add(*kIt);
    }
    const CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    if (rkProfiler.IsActive() && rkProfiler.IsDisplayActive())
    {
        Add(rkProfiler.GetBackRectangle());
    }
    return m_kDrawnAreas;
}

// Finishes a pass. The calls that are neither REFRESH_ONLY nor REFRESH_LAST return, so merging and
// flipping are not done for them. The order matters: the layers are merged into the main buffer
// first, then each screen is unlocked, flipped, reported and locked again, and the environment is
// told last, when the buffers are complete.
void CGfxWrapVorb::Refresh(RefreshCall_t eKind)
{
    if (eKind != REFRESH_ONLY && eKind != REFRESH_LAST)
    {
        return;
    }
    if (!m_kInvalidatedRect.m_bValid || m_pkScreens == nullptr)
    {
        return;
    }
    // Merging and presenting follow what the pass drew, not the window's size.
    const std::vector<PixelArea_t>& rkDrawn = GetDrawnAreas();
    // The clip still stands as the last drawing left it; it is opened to the full size so that
    // merging is not cut by it.
    SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(GetVirtualScreenWidth()),
                         static_cast<float>(GetVirtualScreenHeight())));
    if (m_pkGfxEnv != nullptr && m_pkGfxEnv->NeedsManualMerge())
    {
        // Layers are merged in the order of the table, so a later entry lies over an earlier one
        // where they overlap.
        for (unsigned int i = 0; i < m_uiScreenCount; ++i)
        {
            MergeLayer(i, rkDrawn);
        }
    }
    for (unsigned int i = 0; i < m_uiScreenCount; ++i)
    {
        const ScreenEntry_t& rkEntry = m_pkScreens[i];
        Vorb_Screen* pkScreen = rkEntry.m_pkScreen;
        if (pkScreen == nullptr)
        {
            continue;
        }
        // Fetched before the flip, because after it the active buffer can be another one, and
        // ReportBuffers needs to recognise the one unlocked here.
        Vorb_Bitmap* pkUnlocked = pkScreen->GetActiveBitmap();
        // Nothing in the pass asks a screen's alpha flag: it is found when asked, not each pass.
        if (pkUnlocked != nullptr)
        {
            Vorb_UnlockUnscanned(pkUnlocked);
        }
        pkScreen->Flip(0);
        if (m_pkGfxEnv != nullptr)
        {
            ReportBuffers(rkEntry, pkUnlocked);
        }
        // With two or more buffers the next one to draw into still holds an older frame. The shown
        // frame is copied into it, so that the next pass only has to draw what changed. An
        // environment that supports copying is left to do without this step.
        if ((m_pkGfxEnv == nullptr || !m_pkGfxEnv->SupportsCopy()) && rkEntry.m_uiBufferCount >= 2)
        {
            Vorb_Bitmap* pkActive = pkScreen->GetActiveBitmap();
            Vorb_Bitmap* pkShown = pkScreen->GetDisplayBitmap();
            if (pkActive != nullptr && pkShown != nullptr)
            {
                pkActive->Lock();
                pkActive->Blit(pkShown, pkShown->GetWidth(), pkShown->GetHeight(), 0, 0, 0, 0, m_uiBlitFlags,
                               255, 0);
                Vorb_UnlockUnscanned(pkActive);
            }
        }
        // Brings back the state that InitMainLayer set up, with the screen locked for drawing
        // until the next refresh.
        pkScreen->Lock();
    }
    if (m_pkGfxEnv != nullptr)
    {
        // The areas first: the environment puts them on the screen when the refresh ends.
        Zt_TListDoubleLinked<CGUIRect> kShown;
        for (const PixelArea_t& rkArea : rkDrawn)
        {
            kShown.AddAtEnd(CGUIRect(static_cast<float>(rkArea.m_iX1), static_cast<float>(rkArea.m_iY1),
                                     static_cast<float>(rkArea.m_iX2), static_cast<float>(rkArea.m_iY2)));
        }
        m_pkGfxEnv->RefreshScreen(kShown);
        m_pkGfxEnv->EndOfRefresh();
    }
    // Comes last so that the worker starts only when a frame has been handed over and does not
    // compete with it. Later calls return at once.
    PrepareSpareTextures();
}

void CGfxWrapVorb::MergeLayer(const unsigned int& uiIndex)
{
    // One area as large as int allows; the overload cuts it to the layer and the target, so the
    // layer's whole visible part is merged.
    const std::vector<PixelArea_t> kWhole = {{0, 0, INT_MAX, INT_MAX}};
    MergeLayer(uiIndex, kWhole);
}

// Lays the visible part of a layer on the main screen's active buffer, once for each area, with
// the layer's alpha and fade. The main layer itself, and a layer that is not visible, not modified
// or of no size, is passed over. The areas are in the main screen's pixels with exclusive far
// edges.
void CGfxWrapVorb::MergeLayer(const unsigned int& uiIndex, const std::vector<PixelArea_t>& rkAreas)
{
    if (m_pkScreens == nullptr || m_pkGfxEnv == nullptr || uiIndex >= m_uiScreenCount ||
        static_cast<int>(uiIndex) == m_iMainScreen)
    {
        return;
    }
    const ScreenEntry_t& rkEntry = m_pkScreens[uiIndex];
    Vorb_Screen* pkMain = m_pkScreens[m_iMainScreen].m_pkScreen;
    if (rkEntry.m_pkScreen == nullptr || pkMain == nullptr)
    {
        return;
    }
    LayerConfiguration_t kLayer;
    if (!m_pkGfxEnv->GetLayerConfigForID(rkEntry.m_uiLayerID, kLayer) || !kLayer.m_bVisible ||
        !kLayer.m_bModified || kLayer.m_uiVisibleWidth == 0 || kLayer.m_uiVisibleHeight == 0)
    {
        return;
    }
    Vorb_Bitmap* pkTarget = pkMain->GetActiveBitmap();
    Vorb_Bitmap* pkSource = rkEntry.m_pkScreen->GetActiveBitmap();
    if (pkTarget == nullptr || pkSource == nullptr)
    {
        return;
    }
    // Where the visible part of the layer lands on the main screen.
    const long long llX = static_cast<long long>(kLayer.m_iXPos) + kLayer.m_iVisibleXOffset;
    const long long llY = static_cast<long long>(kLayer.m_iYPos) + kLayer.m_iVisibleYOffset;
    // Kept in 64 bits, so that position, offset and size added together cannot overflow before
    // they are cut to the target.
    const long long llX2 = llX + kLayer.m_uiVisibleWidth;
    const long long llY2 = llY + kLayer.m_uiVisibleHeight;
    const unsigned char ucAlpha = MergeAlpha(kLayer, rkEntry.m_ucFade);
    if (ucAlpha == 0)
    {
        return;
    }
    for (const PixelArea_t& rkArea : rkAreas)
    {
        // The overlap of layer, area and target: a layer from 110 to 300 and an area from 250 to
        // 400 leave 250 to 300, 50 pixels wide. An area that misses the layer gives an empty range
        // and is skipped.
        const long long llLeft = std::max<long long>(std::max<long long>(llX, rkArea.m_iX1), 0);
        const long long llTop = std::max<long long>(std::max<long long>(llY, rkArea.m_iY1), 0);
        const long long llRight =
            std::min<long long>(std::min<long long>(llX2, rkArea.m_iX2), pkTarget->GetWidth());
        const long long llBottom =
            std::min<long long>(std::min<long long>(llY2, rkArea.m_iY2), pkTarget->GetHeight());
        if (llRight <= llLeft || llBottom <= llTop)
        {
            continue;
        }
        const unsigned uiWidth = static_cast<unsigned>(llRight - llLeft);
        const unsigned uiHeight = static_cast<unsigned>(llBottom - llTop);
        pkMain->SetCliprect(static_cast<unsigned>(llLeft), static_cast<unsigned>(llTop),
                            static_cast<unsigned>(llRight - 1), static_cast<unsigned>(llBottom - 1));
        pkTarget->Lock();
        // The start in the source follows what was cut off at the left and top. With a layer at
        // 100 and a visible offset of 10, llX is 110; for a left edge of 250 the source starts at
        // 10 + 140 = 150.
        pkTarget->Blit(pkSource, uiWidth, uiHeight,
                       static_cast<unsigned>(kLayer.m_iVisibleXOffset + (llLeft - llX)),
                       static_cast<unsigned>(kLayer.m_iVisibleYOffset + (llTop - llY)),
                       static_cast<int>(llLeft), static_cast<int>(llTop), m_uiBlitFlags, ucAlpha, 0);
        Vorb_UnlockUnscanned(pkTarget);
    }
}
