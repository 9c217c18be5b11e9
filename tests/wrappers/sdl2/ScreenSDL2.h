#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/VorbTestSupport.h"

// Read-back after presenting is defined only for SDL's software renderer on a plain
// window surface: an OpenGL back buffer is undefined after the swap. (It also keeps
// Mesa, which leaks when SDL unloads it, out of these tests.) Live it around the window.
class SoftwareRenderer
{
public:
    SoftwareRenderer()
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    ~SoftwareRenderer()
    {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;
};

// What the renderer shows, as ARGB words, row by row.
inline std::vector<unsigned int> ReadScreen(CGfxEnvSDL2& rkEnv, int& riWidth, int& riHeight)
{
    SDL_GetRendererOutputSize(rkEnv.GetRenderer(), &riWidth, &riHeight);
    std::vector<unsigned int> kPixels(static_cast<size_t>(riWidth * riHeight));
    EXPECT_EQ(0, SDL_RenderReadPixels(rkEnv.GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, kPixels.data(),
                                      riWidth * 4))
        << SDL_GetError();
    return kPixels;
}

// The same, for a renderer that must show uiWidth x uiHeight.
inline std::vector<unsigned int> ReadScreen(CGfxEnvSDL2& rkEnv, unsigned int uiWidth, unsigned int uiHeight)
{
    int iWidth = 0;
    int iHeight = 0;
    std::vector<unsigned int> kPixels = ReadScreen(rkEnv, iWidth, iHeight);
    EXPECT_EQ(static_cast<int>(uiWidth), iWidth);
    EXPECT_EQ(static_cast<int>(uiHeight), iHeight);
    return kPixels;
}

// A pixel of the frame buffer the back end draws into, before presenting.
inline uint32_t FramePixel(const CGfxEnvSDL2& rkEnv, unsigned int uiX, unsigned int uiY)
{
    SDL_Surface* pkSurface = rkEnv.GetSurface();
    const unsigned char* pucRow = static_cast<const unsigned char*>(rkEnv.GetFrameBuffers()[0]) +
                                  static_cast<size_t>(uiY) * static_cast<size_t>(pkSurface->pitch);
    return reinterpret_cast<const uint32_t*>(pucRow)[uiX];
}
