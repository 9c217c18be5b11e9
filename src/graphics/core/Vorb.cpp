/*
 * Keeps the library's single instance, counted by Init and Exit, and serves as the factory for
 * screens, renderers and bitmap memory. The first Init builds the shared tables and the Exit that
 * brings the count to zero tears them down. Renderer factories sit in a linked list owned by the
 * instance, so they can be registered only while it exists and are gone after the final Exit.
 * Sizes by type code flow from GetPitch through GetBufferSize to AllocBitmapBuffer.
 */
#include "graphics/core/Vorb.h"

#include "graphics/core/Vorb_DebugFont.h"
#include "graphics/core/Vorb_LookupTables.h"
#include "graphics/core/Vorb_Matrix2.h"
#include "graphics/core/Vorb_Matrix3.h"
#include "graphics/core/Vorb_Primitive.h"
#include "graphics/core/Vorb_Screen.h"
#include "graphics/core/Vorb_Vector2.h"
#include "graphics/core/Vorb_Vector3.h"
#include "graphics/polygons/Vorb_PolyBuffers.h"
#include "zt/Zt_Math.h"
#include "zt/Zt_Memory.h"
#include <new>

unsigned Vorb::m_uiRefCounter = 0;
Vorb* Vorb::ms_pkVORB = nullptr;

Vorb::Vorb() : m_bAbort(false), m_bSetUp(false), m_uiErrorCode(0), m_pkRenderers(nullptr) {}

Vorb::~Vorb()
{
    FreeRenderers();
}

Vorb* Vorb::Init()
{
    // Counted before anything can fail, so a failed Init also needs its Exit. After two Inits, the
    // first Exit lowers the count to 1 and keeps the instance.
    ++m_uiRefCounter;
    if (ms_pkVORB != nullptr)
    {
        return ms_pkVORB;
    }
    Zt_MathInitTable();
    return InternalInit();
}

// Called directly, this neither raises the use count nor builds the math table; Init does both.
Vorb* Vorb::InternalInit()
{
    if (ms_pkVORB != nullptr)
    {
        return ms_pkVORB;
    }
    Vorb* library = new (std::nothrow) Vorb();
    if (library == nullptr)
    {
        return nullptr;
    }
    ms_pkVORB = library;
    // Set-up counts as successful unless InitInstance clears the flag, so it must be set before
    // that call.
    library->m_bSetUp = true;
    library->InitInstance();
    if (!library->m_bSetUp)
    {
        delete library;
        ms_pkVORB = nullptr;
        return nullptr;
    }
    Vorb_Vector2::InitGlobals();
    Vorb_Matrix2::InitGlobals();
    Vorb_Vector3::InitGlobals();
    Vorb_Matrix3::InitGlobals();
    Vorb_Primitive::InitGlobals();
    Vorb_InitLineFilter();
    Vorb_InitGammaRamp(2.2f);
    Vorb_InitPolyDraw();
    return library;
}

void Vorb::Exit()
{
    // An unmatched Exit must not wrap the count and keep a later Init from building the tables.
    if (m_uiRefCounter == 0)
    {
        return;
    }
    --m_uiRefCounter;
    // The instance can be null with a count above zero, after an Init that failed; then just the
    // count goes down.
    if (ms_pkVORB == nullptr || m_uiRefCounter != 0)
    {
        return;
    }
    Vorb* library = ms_pkVORB;
    // The destructor frees the list again, which does no harm because FreeRenderers leaves the
    // head null.
    library->FreeRenderers();
    Vorb_ExitPolyDraw();
    DebugFont_Shutdown();
    Vorb_Primitive::RemoveGlobalBuffer();
    library->ExitInstance();
    if (ms_pkVORB != nullptr)
    {
        delete ms_pkVORB;
    }
    ms_pkVORB = nullptr;
}

void Vorb::InitInstance()
{
    m_uiErrorCode = 0;
}

void Vorb::ExitInstance() {}

void Vorb::FreeRenderers()
{
    while (m_pkRenderers != nullptr)
    {
        // Read before the delete, since the link lives in the node being freed.
        RendererRegistration* next = m_pkRenderers->m_pkNext;
        delete m_pkRenderers;
        m_pkRenderers = next;
    }
}

Vorb_Screen* Vorb::CreateScreen(unsigned mode, unsigned type, unsigned width, unsigned height,
                                unsigned bufferCount, unsigned bitDepth)
{
    if (bufferCount < 1 || bufferCount > Vorb_Screen::ms_uiMaxBuffers || type < 1 || type >= VORB_TYPE_COUNT)
    {
        return nullptr;
    }
    // A depth of 0 asks for the type's own depth, for example 16 for RGB565.
    if (bitDepth == 0)
    {
        bitDepth = GetBitDepth(type);
    }
    Vorb_Screen* screen =
        new (std::nothrow) Vorb_Screen(this, mode, type, bitDepth, width, height, bufferCount);
    if (screen == nullptr)
    {
        return nullptr;
    }
    if (!screen->IsSetUp())
    {
        screen->Release();
        return nullptr;
    }
    return screen;
}

Vorb_Screen* Vorb::CreateScreen(unsigned type, unsigned width, unsigned height, unsigned bufferCount,
                                void** buffers, bool external)
{
    if (bufferCount < 1 || bufferCount > Vorb_Screen::ms_uiMaxBuffers || type < 1 || type >= VORB_TYPE_COUNT)
    {
        return nullptr;
    }
    Vorb_Screen* screen = new (std::nothrow) Vorb_Screen(this, 1, type, width, height);
    if (screen == nullptr)
    {
        return nullptr;
    }
    // The constructor call above gets no buffers; they are handed over here, so IsSetUp is asked
    // afterwards.
    screen->Init(bufferCount, buffers, external);
    if (!screen->IsSetUp())
    {
        screen->Release();
        return nullptr;
    }
    return screen;
}

bool Vorb::CheckAbortFlag()
{
    return m_bAbort;
}

bool Vorb::RegisterRenderer(unsigned key, RendererFactory_t factory)
{
    if (ms_pkVORB == nullptr)
    {
        return false;
    }
    return ms_pkVORB->InternalRegisterRenderer(key, factory);
}

bool Vorb::InternalRegisterRenderer(unsigned key, RendererFactory_t factory)
{
    // The first factory registered for a key stays. With keys unique, adding at the head of the
    // list cannot change what a lookup finds.
    if (FindRenderer(key) != nullptr)
    {
        return false;
    }
    RendererRegistration* registration = new (std::nothrow) RendererRegistration;
    if (registration == nullptr)
    {
        return false;
    }
    registration->m_uiKey = key;
    registration->m_pfnFactory = factory;
    registration->m_pkNext = m_pkRenderers;
    m_pkRenderers = registration;
    return true;
}

Vorb::RendererRegistration* Vorb::FindRenderer(unsigned key)
{
    for (RendererRegistration* registration = m_pkRenderers; registration != nullptr;
         registration = registration->m_pkNext)
    {
        if (registration->m_uiKey == key)
        {
            return registration;
        }
    }
    return nullptr;
}

Vorb_Renderer* Vorb::CreateRenderer(unsigned key, Vorb_Bitmap* bitmap)
{
    RendererRegistration* registration = FindRenderer(key);
    // Registration accepts a null factory, so it is checked here before the call.
    if (registration == nullptr || registration->m_pfnFactory == nullptr)
    {
        return nullptr;
    }
    return registration->m_pfnFactory(bitmap);
}

unsigned Vorb::GetKey()
{
    return 0;
}

bool Vorb::GetMouse(int&, int&)
{
    // Neither argument is written, so a caller must not read them after false.
    return false;
}

void Vorb::GetMousePos(int&, int&) {}

unsigned Vorb::GetBitDepth(unsigned type)
{
    switch (type)
    {
    case VORB_TYPE_RGB32:
    case VORB_TYPE_ARGB32:
        return 32;
    case VORB_TYPE_A8:
        return 8;
    case VORB_TYPE_RGB565:
    case VORB_TYPE_RGB555:
        return 16;
    default:
        return 0;
    }
}

unsigned long long Vorb::GetPitch(unsigned type, unsigned width)
{
    const unsigned long long w = width;
    switch (type)
    {
    case VORB_TYPE_RGB32:
    case VORB_TYPE_RGB32RLE8:
    case VORB_TYPE_RGB32RLE16:
    case VORB_TYPE_ARGB32:
        return w * 4;
    case VORB_TYPE_A8:
    case VORB_TYPE_A5_2:
        return w;
    case VORB_TYPE_RGB565:
    case VORB_TYPE_RGB555:
    case VORB_TYPE_ARGB4444:
        return w * 2;
    case VORB_TYPE_A1:
        // Rounds up to whole bytes: a width of 10 gives 17, cut down to 16, hence 2 bytes.
        return ((w + 7) & ~7ull) / 8;
    default:
        return 0;
    }
}

unsigned long long Vorb::GetBufferSize(unsigned type, unsigned width, unsigned height)
{
    // The run-length images are their own memory.
    if (type == VORB_TYPE_RGB32RLE8 || type == VORB_TYPE_RGB32RLE16)
    {
        return 0;
    }
    return GetPitch(type, width) * height;
}

void* Vorb::AllocBitmapBuffer(unsigned type, bool external, unsigned width, unsigned height)
{
    // Null is the expected answer here, as the pixels belong to someone else; it does not mean
    // that memory ran out.
    if (external)
    {
        return nullptr;
    }
    const unsigned long long bytes = GetBufferSize(type, width, height);
    // An ARGB32 bitmap of 32768 x 32768 needs 4294967296 bytes, which 32 bits would turn into 0;
    // in 64 bits it exceeds the limit and is refused.
    if (type == VORB_TYPE_NONE || type == VORB_TYPE_RGB32RLE8 || type == VORB_TYPE_RGB32RLE16 ||
        type >= VORB_TYPE_COUNT || bytes > ms_ullMaxBufferSize)
    {
        return nullptr;
    }
    return Zt_Malloc(static_cast<size_t>(bytes));
}

void Vorb::FreeBitmapBuffer(void* memory, bool external)
{
    // Pass the same flag as at allocation: external memory did not come from Zt_Malloc and must
    // not reach Zt_Free.
    if (memory != nullptr && !external)
    {
        Zt_Free(memory);
    }
}
