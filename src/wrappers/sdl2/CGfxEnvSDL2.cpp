#include "wrappers/sdl2/CGfxEnvSDL2.h"

#include <SDL.h>

#include "core/CGUIComponentManager.h"
#include "core/CGUIRect.h"
#include "core/CGUITrace.h"
#include "zt/StringOperations.h"
#include "zt/Zt_String.h"
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define TAMSEL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMSEL_LEAK_CHECKED 1
#endif
#endif

#ifdef TAMSEL_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#include <vector>
#endif

namespace
{
#ifdef TAMSEL_LEAK_CHECKED
// SDL_Quit unloads the GL libraries and driver it opened; blocks that only their globals held
// then look leaked to the leak check at exit, under no library's name, so that no suppression
// matches them. Kept loaded, they are told apart from the program's own leaks.
void KeepGLLibrariesLoaded()
{
    std::vector<std::string> kNames;
    dl_iterate_phdr(
        [](dl_phdr_info* pkInfo, size_t, void* pData)
        {
            const char* pcName = pkInfo->dlpi_name;
            if (pcName != nullptr &&
                (std::strstr(pcName, "/dri/") != nullptr || std::strstr(pcName, "/libGL") != nullptr ||
                 std::strstr(pcName, "/libEGL") != nullptr))
            {
                static_cast<std::vector<std::string>*>(pData)->push_back(pcName);
            }
            return 0;
        },
        &kNames);
    // Outside the walk, which holds the loader's lock.
    for (const std::string& rkName : kNames)
    {
        dlopen(rkName.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}
#endif

// GL_RENDERER, asked through glGetString.
const unsigned int cuiGLRenderer = 0x1F01;

// The name of the OpenGL that draws for the renderer, or null when it draws through something else.
const char* GLRendererName(SDL_Renderer* pkRenderer)
{
    SDL_RendererInfo kInfo;
    if (SDL_GetRendererInfo(pkRenderer, &kInfo) != 0 || std::strncmp(kInfo.name, "opengl", 6) != 0 ||
        SDL_GL_GetCurrentContext() == nullptr)
    {
        return nullptr;
    }
    typedef const unsigned char* (*GetString_t)(unsigned int);
    GetString_t pfnGetString = reinterpret_cast<GetString_t>(SDL_GL_GetProcAddress("glGetString"));
    return pfnGetString != nullptr ? reinterpret_cast<const char*>(pfnGetString(cuiGLRenderer)) : nullptr;
}

int SoftwareDriverIndex()
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
    {
        SDL_RendererInfo kInfo;
        if (SDL_GetRenderDriverInfo(i, &kInfo) == 0 && std::strcmp(kInfo.name, "software") == 0)
        {
            return i;
        }
    }
    return -1;
}

// The detail, when given, says what was asked for; the note, when given, ends the line.
void LogError(const char* pcWhat, const Zt_String& kDetail = Zt_String(),
              const Zt_String& kNote = Zt_String())
{
    // Some of SDL's texts end their sentence themselves.
    const std::string kError = SDL_GetError();
    const bool bEnded = !kError.empty() && kError.back() == '.';
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "), Zt_String("CGfxEnvSDL2::CreateScreen: ") + pcWhat + " failed" + kDetail + ": " +
                                  kError.c_str() + (bEnded ? "" : ".") +
                                  (kNote.IsEmpty() ? Zt_String() : Zt_String(" ") + kNote) + "\n");
}

// An ARGB8888 frame's rectangle into the window's surface, with the bytes SDL's blit gives. SDL converts
// into XRGB8888 pixel by pixel at three times a copy's cost; that format only drops the alpha to 0.
void CopyToWindow(SDL_Surface& rkFrame, SDL_Rect kRect, SDL_Surface& rkWindow)
{
    const Uint32 uiTarget = rkWindow.format->format;
    if ((uiTarget != SDL_PIXELFORMAT_XRGB8888 && uiTarget != SDL_PIXELFORMAT_ARGB8888) ||
        SDL_MUSTLOCK(&rkWindow) || rkFrame.format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        SDL_Rect kTarget = kRect;
        SDL_BlitSurface(&rkFrame, &kRect, &rkWindow, &kTarget);
        return;
    }
    const Uint32 uiKept = uiTarget == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    // Held in locals: a pixel store could alias the rectangle's fields for all the compiler knows.
    const size_t uiWidth = static_cast<size_t>(kRect.w);
    const unsigned char* pucFrom = static_cast<const unsigned char*>(rkFrame.pixels) +
                                   static_cast<size_t>(kRect.y) * rkFrame.pitch + 4u * kRect.x;
    unsigned char* pucTo = static_cast<unsigned char*>(rkWindow.pixels) +
                           static_cast<size_t>(kRect.y) * rkWindow.pitch + 4u * kRect.x;
    for (int iRow = 0; iRow < kRect.h; ++iRow, pucFrom += rkFrame.pitch, pucTo += rkWindow.pitch)
    {
        const Uint32* __restrict puiFrom = reinterpret_cast<const Uint32*>(pucFrom);
        Uint32* __restrict puiTo = reinterpret_cast<Uint32*>(pucTo);
        for (size_t i = 0; i < uiWidth; ++i)
        {
            puiTo[i] = puiFrom[i] & uiKept;
        }
    }
}
} // namespace

bool CGfxEnvSDL2::FindDisplay()
{
    const char* pcAsked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (pcAsked != nullptr && pcAsked[0] != '\0')
    {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        // The environment's own start reports it.
        return true;
    }
    const char* pcDriver = SDL_GetCurrentVideoDriver();
    const Zt_String kDriver(pcDriver != nullptr ? pcDriver : "");
    if (kDriver != Zt_String("offscreen") && kDriver != Zt_String("dummy"))
    {
        // Left running for the environment, which shuts SDL down: started again at once, SDL
        // may no longer find the display it just found and fall back to its offscreen driver.
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Zt_String kTried;
    for (const char* pcVariable : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* pcValue = SDL_getenv(pcVariable);
        if (pcValue != nullptr && pcValue[0] != '\0')
        {
            kTried += Zt_String(kTried.IsEmpty() ? "" : " nor at ") + pcVariable + " '" +
                      StringOperations::Quoted(pcValue) + "'";
        }
    }
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "),
        Zt_String("CGfxEnvSDL2::FindDisplay: No display found: ") +
            (kTried.IsEmpty() ? Zt_String("neither DISPLAY nor WAYLAND_DISPLAY is set")
                              : Zt_String("none answers at ") + kTried) +
            ", and SDL would draw to its '" + kDriver +
            "' driver, which shows nothing. Run the program on a desktop, name a display in DISPLAY "
            "(X11) or WAYLAND_DISPLAY, or choose SDL's video driver in SDL_VIDEODRIVER (dummy or "
            "offscreen to run without a window).\n");
    return false;
}

bool CGfxEnvSDL2::PrefersSoftwareRenderer(const char* pcGLRenderer, const char* pcAskedDriver)
{
    if (pcGLRenderer == nullptr || (pcAskedDriver != nullptr && pcAskedDriver[0] != '\0'))
    {
        return false;
    }
    // Mesa's rasterisers that run on the processor.
    for (const char* pcSoftware : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    {
        if (std::strstr(pcGLRenderer, pcSoftware) != nullptr)
        {
            return true;
        }
    }
    return false;
}

SDL_Renderer* CGfxEnvSDL2::CreateRenderer(SDL_Window* pkWindow)
{
    // Software asked for by name draws through the window's own surface too: SDL would otherwise put
    // that surface in a texture of another renderer, its OpenGL even where that runs on the processor.
    const char* pcAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (pcAsked != nullptr && SDL_strcasecmp(pcAsked, "software") == 0)
    {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_NORMAL);
    }
    SDL_Renderer* pkRenderer = SDL_CreateRenderer(pkWindow, -1, SDL_RENDERER_PRESENTVSYNC);
    const int iSoftware = SoftwareDriverIndex();
    if (pkRenderer == nullptr || iSoftware < 0 ||
        !PrefersSoftwareRenderer(GLRendererName(pkRenderer), SDL_GetHint(SDL_HINT_RENDER_DRIVER)))
    {
        return pkRenderer;
    }
    SDL_DestroyRenderer(pkRenderer);
    // The window's own surface, not a texture of yet another renderer; a setting in the
    // environment still wins. No vsync: SDL's software renderer would only sleep for it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_NORMAL);
    pkRenderer = SDL_CreateRenderer(pkWindow, iSoftware, 0);
    return pkRenderer != nullptr ? pkRenderer : SDL_CreateRenderer(pkWindow, -1, SDL_RENDERER_PRESENTVSYNC);
}

bool CGfxEnvSDL2::CreateInstance(const SurfaceMode_t& eSurfaceMode,
                                 const CGUICommonEnums::ImageType_t& eColorFormat,
                                 const unsigned int& uiWidth, const unsigned int& uiHeight,
                                 const unsigned int& uiUnused, const bool& bResizable,
                                 const Zt_String& kSizeOrigin)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxEnv())
    {
        return false;
    }
    CGfxEnvSDL2* pkEnv = new (std::nothrow)
        CGfxEnvSDL2(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiUnused, bResizable, kSizeOrigin);
    if (pkEnv == nullptr)
    {
        return false;
    }
    rkRegistry.SetGfxEnv(pkEnv);
    return true;
}

CGfxEnvSDL2::CGfxEnvSDL2(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                         const unsigned int& uiWidth, const unsigned int& uiHeight,
                         const unsigned int& /*uiUnused*/, const bool& bResizable,
                         const Zt_String& kSizeOrigin)
    : CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, 1, nullptr, bResizable), m_pkWindow(nullptr),
      m_pGLContext(nullptr), m_pkRenderer(nullptr), m_pkSurface(nullptr), m_pkTexture(nullptr),
      m_uiWindowFlags(0), m_uiBitsPerPixel(32), m_kSizeOrigin(kSizeOrigin)
{
    m_kName = Zt_String("SDL2");
    CreateScreen();
}

CGfxEnvSDL2::~CGfxEnvSDL2()
{
    // Released one by one while SDL still runs.
    if (m_pkFrame != nullptr)
    {
        SDL_FreeSurface(m_pkFrame);
    }
    if (m_pkTexture != nullptr)
    {
        SDL_DestroyTexture(m_pkTexture);
    }
    if (m_pkRenderer != nullptr)
    {
        SDL_DestroyRenderer(m_pkRenderer);
    }
    if (m_pkSurface != nullptr)
    {
        SDL_FreeSurface(m_pkSurface);
    }
    if (m_eSurfaceMode == SURFACEMODE_OPENGL && m_pGLContext != nullptr)
    {
        SDL_GL_DeleteContext(m_pGLContext);
    }
    if (m_pkWindow != nullptr)
    {
        SDL_DestroyWindow(m_pkWindow);
    }
#ifdef TAMSEL_LEAK_CHECKED
    KeepGLLibrariesLoaded();
#endif
    SDL_Quit();
}

void CGfxEnvSDL2::CreateScreen()
{
    m_ucBPP = static_cast<unsigned char>(m_uiBitsPerPixel);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        LogError("SDL_Init()");
        return;
    }

    m_uiWindowFlags = 0;
    if (m_eSurfaceMode == SURFACEMODE_OPENGL)
    {
        m_uiWindowFlags = SDL_WINDOW_OPENGL;
    }
    else if (m_eSurfaceMode == SURFACEMODE_VULKAN)
    {
        m_uiWindowFlags = SDL_WINDOW_VULKAN;
    }
    if (m_bResizable)
    {
        m_uiWindowFlags |= SDL_WINDOW_RESIZABLE;
    }

    m_pkWindow = SDL_CreateWindow("", 0, 0, static_cast<int>(m_uiWidth), static_cast<int>(m_uiHeight),
                                  m_uiWindowFlags);
    if (m_pkWindow == nullptr)
    {
        LogError("SDL_CreateWindow()",
                 Zt_String(" for a window of ") + Zt_String(m_uiWidth) + " x " + Zt_String(m_uiHeight) +
                     " pixels",
                 m_kSizeOrigin);
        m_bWindowRefused = true;
        return;
    }

    if (m_eSurfaceMode == SURFACEMODE_SOFTWARE)
    {
        m_pkRenderer = CreateRenderer(m_pkWindow);
        if (m_pkRenderer == nullptr)
        {
            LogError("SDL_CreateRenderer()");
        }
        // Only the pixel memory and the pitch are used; the masks are never read.
        m_pkSurface = SDL_CreateRGBSurface(0, static_cast<int>(m_uiWidth), static_cast<int>(m_uiHeight), 32,
                                           0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
        m_pkTexture = SDL_CreateTexture(m_pkRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        static_cast<int>(m_uiWidth), static_cast<int>(m_uiHeight));
        if (m_pkTexture == nullptr)
        {
            LogError("SDL_CreateTexture()");
        }
        SDL_RendererInfo kInfo;
        m_bSoftwareRenderer = m_pkRenderer != nullptr && SDL_GetRendererInfo(m_pkRenderer, &kInfo) == 0 &&
                              (kInfo.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (m_pkSurface != nullptr)
        {
            m_pkFrame =
                SDL_CreateRGBSurfaceWithFormatFrom(m_pkSurface->pixels, m_pkSurface->w, m_pkSurface->h, 32,
                                                   m_pkSurface->pitch, SDL_PIXELFORMAT_ARGB8888);
            if (m_pkFrame != nullptr)
            {
                // The frame replaces what was shown: translucent pixels must not mix with the last frame.
                SDL_SetSurfaceBlendMode(m_pkFrame, SDL_BLENDMODE_NONE);
            }
        }
    }
    else if (m_eSurfaceMode == SURFACEMODE_OPENGL)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_pGLContext = SDL_GL_CreateContext(m_pkWindow);
        SDL_GL_SetSwapInterval(1);
    }

    SetWindowCaption(Zt_String(""));
    RefreshScreen(CGUIRect(0.0f, 0.0f, static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight)));
}

void CGfxEnvSDL2::SetScreenPosition(const unsigned int& uiX, const unsigned int& uiY)
{
    if (m_pkWindow != nullptr)
    {
        SDL_SetWindowPosition(m_pkWindow, static_cast<int>(uiX), static_cast<int>(uiY));
    }
}

void CGfxEnvSDL2::SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight)
{
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    if (m_pkWindow != nullptr)
    {
        SDL_SetWindowSize(m_pkWindow, static_cast<int>(uiWidth), static_cast<int>(uiHeight));
    }
}

void CGfxEnvSDL2::WindowToFrame(int iX, int iY, int& riX, int& riY) const
{
    riX = iX;
    riY = iY;
    int iWidth = 0;
    int iHeight = 0;
    if (m_pkWindow != nullptr)
    {
        SDL_GetWindowSize(m_pkWindow, &iWidth, &iHeight);
    }
    if (m_pkSurface == nullptr || iWidth <= 0 || iHeight <= 0)
    {
        return;
    }
    // The frame's pixel whose stretch holds the window pixel's centre, as the renderer samples it.
    const auto Scale = [](int iAt, int iWindow, int iFrame)
    {
        const long long llNumerator = (2LL * iAt + 1) * iFrame;
        const long long llDenominator = 2LL * iWindow;
        const long long llQuotient = llNumerator / llDenominator;
        return static_cast<int>(llNumerator % llDenominator < 0 ? llQuotient - 1 : llQuotient);
    };
    riX = Scale(iX, iWidth, m_pkSurface->w);
    riY = Scale(iY, iHeight, m_pkSurface->h);
}

unsigned int CGfxEnvSDL2::GetXPos() const
{
    int iX = 0;
    if (m_pkWindow != nullptr)
    {
        SDL_GetWindowPosition(m_pkWindow, &iX, nullptr);
    }
    return static_cast<unsigned int>(iX);
}

unsigned int CGfxEnvSDL2::GetYPos() const
{
    int iY = 0;
    if (m_pkWindow != nullptr)
    {
        SDL_GetWindowPosition(m_pkWindow, nullptr, &iY);
    }
    return static_cast<unsigned int>(iY);
}

unsigned int CGfxEnvSDL2::GetWidth() const
{
    int iWidth = 0;
    if (m_pkWindow != nullptr)
    {
        SDL_GetWindowSize(m_pkWindow, &iWidth, nullptr);
    }
    return static_cast<unsigned int>(iWidth);
}

unsigned int CGfxEnvSDL2::GetHeight() const
{
    int iHeight = 0;
    if (m_pkWindow != nullptr)
    {
        SDL_GetWindowSize(m_pkWindow, nullptr, &iHeight);
    }
    return static_cast<unsigned int>(iHeight);
}

void** CGfxEnvSDL2::GetFrameBuffers() const
{
    if (m_pkSurface == nullptr)
    {
        return nullptr;
    }
    return &m_pkSurface->pixels;
}

void CGfxEnvSDL2::SetWindowCaption(const Zt_String& kCaption)
{
    if (m_pkWindow == nullptr)
    {
        return;
    }
    // SDL takes window titles as UTF-8.
    unsigned char* pucCaption = kCaption.ToUTF8_Alloc();
    if (pucCaption != nullptr)
    {
        SDL_SetWindowTitle(m_pkWindow, reinterpret_cast<const char*>(pucCaption));
        delete[] pucCaption;
    }
}

bool CGfxEnvSDL2::SwapBuffers()
{
    if (m_eSurfaceMode == SURFACEMODE_OPENGL && m_pkWindow != nullptr)
    {
        SDL_GL_SwapWindow(m_pkWindow);
    }
    return true;
}

bool CGfxEnvSDL2::RefreshScreen(const CGUIRect& kRect)
{
    if (m_pkSurface == nullptr || !kRect.m_bValid)
    {
        return false;
    }
    // Whole pixels that hold all of the rectangle, cut to the frame.
    const auto Cut = [](float fValue, int iLimit)
    {
        if (!(fValue > 0.0f))
        {
            return 0;
        }
        return fValue >= static_cast<float>(iLimit) ? iLimit : static_cast<int>(fValue);
    };
    const int iX1 = Cut(std::floor(kRect.m_fX1), m_pkSurface->w);
    const int iY1 = Cut(std::floor(kRect.m_fY1), m_pkSurface->h);
    const int iX2 = Cut(std::ceil(kRect.m_fX2), m_pkSurface->w);
    const int iY2 = Cut(std::ceil(kRect.m_fY2), m_pkSurface->h);
    if (iX2 > iX1 && iY2 > iY1)
    {
        m_kChanged.insert(m_kChanged.end(), {iX1, iY1, iX2 - iX1, iY2 - iY1});
    }
    return true;
}

bool CGfxEnvSDL2::PresentsToWindowSurface() const
{
    int iWidth = 0;
    int iHeight = 0;
    SDL_GetWindowSize(m_pkWindow, &iWidth, &iHeight);
    return m_bSoftwareRenderer && m_pkFrame != nullptr && iWidth == m_pkSurface->w &&
           iHeight == m_pkSurface->h;
}

void CGfxEnvSDL2::EndOfRefresh()
{
    std::vector<int> kAreas;
    kAreas.swap(m_kChanged);
    if (m_pkSurface == nullptr || m_pkTexture == nullptr || m_pkRenderer == nullptr)
    {
        return;
    }
    const std::vector<int> kWhole = {0, 0, m_pkSurface->w, m_pkSurface->h};
    if (kAreas.empty())
    {
        kAreas = kWhole;
    }
    const auto Rect = [](const std::vector<int>& rkAreas, size_t i)
    {
        SDL_Rect kRect;
        kRect.x = rkAreas[i];
        kRect.y = rkAreas[i + 1];
        kRect.w = rkAreas[i + 2];
        kRect.h = rkAreas[i + 3];
        return kRect;
    };
    SDL_Surface* pkWindowSurface = PresentsToWindowSurface() ? SDL_GetWindowSurface(m_pkWindow) : nullptr;
    if (pkWindowSurface != nullptr && pkWindowSurface->w == m_pkSurface->w &&
        pkWindowSurface->h == m_pkSurface->h)
    {
        // What SDL's software renderer would do, for the changed areas alone: copy them into the
        // window's surface and send only them to the display. The surface keeps the rest of the
        // frame, unless SDL made it anew.
        if (pkWindowSurface != m_pkCurrentWindowSurface)
        {
            kAreas = kWhole;
        }
        std::vector<SDL_Rect> kRects;
        for (size_t i = 0; i + 3 < kAreas.size(); i += 4)
        {
            kRects.push_back(Rect(kAreas, i));
            CopyToWindow(*m_pkFrame, kRects.back(), *pkWindowSurface);
        }
        SDL_UpdateWindowSurfaceRects(m_pkWindow, kRects.data(), static_cast<int>(kRects.size()));
        m_pkCurrentWindowSurface = pkWindowSurface;
        m_bTextureCurrent = false;
    }
    else
    {
        // The texture keeps the whole frame; a renderer's target holds nothing from one present
        // to the next, so all of it is drawn, stretched over the window as it is.
        if (!m_bTextureCurrent)
        {
            kAreas = kWhole;
        }
        for (size_t i = 0; i + 3 < kAreas.size(); i += 4)
        {
            const SDL_Rect kRect = Rect(kAreas, i);
            SDL_UpdateTexture(m_pkTexture, &kRect,
                              static_cast<const unsigned char*>(m_pkSurface->pixels) +
                                  static_cast<size_t>(kRect.y) * static_cast<size_t>(m_pkSurface->pitch) +
                                  static_cast<size_t>(kRect.x) * 4u,
                              m_pkSurface->pitch);
        }
        m_bTextureCurrent = true;
        // The frame replaces what was shown, whatever blend mode SDL gave the texture:
        // translucent pixels must not mix with the last frame.
        SDL_SetTextureBlendMode(m_pkTexture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_pkRenderer, m_pkTexture, nullptr, nullptr);
        SDL_RenderPresent(m_pkRenderer);
        // The software renderer drew into the window's surface: all of it is this frame now.
        m_pkCurrentWindowSurface = nullptr;
    }
    if (kAreas == kWhole)
    {
        m_uiWholePresentedAt = SDL_GetTicks();
    }
    m_kLastPresented = kAreas;
    m_bPresented = true;
}

void CGfxEnvSDL2::PresentAgain(unsigned int uiSince)
{
    // A whole frame presented since the window asked for it, as the first after the start, answered it.
    if (!m_bPresented || static_cast<int>(uiSince - m_uiWholePresentedAt) < 0)
    {
        return;
    }
    m_kChanged.clear();
    m_pkCurrentWindowSurface = nullptr;
    EndOfRefresh();
}
