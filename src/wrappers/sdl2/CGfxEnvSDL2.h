#pragma once

#include "wrappers/CGfxEnv.h"

#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// The environment shown in one SDL2 window. For the software surface mode the main
// layer's frame buffer is the pixel memory of a 32-bit SDL surface; what a pass
// changed of it goes to the screen, straight into the window's surface where SDL's
// software renderer would draw there at the same size, else through a streaming
// ARGB8888 texture that keeps the whole frame.
class CGfxEnvSDL2 : public CGfxEnv
{
public:
    // False, creating nothing, when the registry already holds an environment. kSizeOrigin, a
    // sentence saying where the size was given, ends the line of a window SDL refuses.
    static bool CreateInstance(const SurfaceMode_t& eSurfaceMode,
                               const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned int& uiWidth,
                               const unsigned int& uiHeight, const unsigned int& uiUnused,
                               const bool& bResizable, const Zt_String& kSizeOrigin = Zt_String());

    CGfxEnvSDL2(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int& uiUnused,
                const bool& bResizable, const Zt_String& kSizeOrigin = Zt_String());
    // Releases the SDL objects and shuts SDL down as a whole.
    ~CGfxEnvSDL2() override;

    // False after one error line when SDL finds no display and would draw, unasked, to a
    // driver that shows nothing: the program would run without a window. Drivers named in
    // SDL_VIDEODRIVER, dummy and offscreen too, are taken as they are. A display found stays
    // open for the environment.
    static bool FindDisplay();

    // True when the OpenGL named (GL_RENDERER; null for a renderer not on OpenGL) draws on the
    // processor and no renderer driver was asked for (SDL_RENDER_DRIVER): SDL's software
    // renderer then draws the same frame for a fifth of the processor time.
    static bool PrefersSoftwareRenderer(const char* pcGLRenderer, const char* pcAskedDriver);

    void SetScreenPosition(const unsigned int& uiX, const unsigned int& uiY) override;
    // The surface and the texture keep their size: the frame is stretched over the window.
    void SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight) override;
    bool IsCreated() const override { return m_pkWindow != nullptr; }
    // Whether SDL refused the window: its line names the size asked for and where it was given.
    bool IsWindowRefused() const { return m_bWindowRefused; }
    // As SDL reports them now; 0 without a window.
    unsigned int GetXPos() const override;
    unsigned int GetYPos() const override;
    unsigned int GetWidth() const override;
    unsigned int GetHeight() const override;
    // One buffer, the surface's pixel memory; null without a surface.
    void** GetFrameBuffers() const override;
    // Only characters up to 255 reach the title.
    void SetWindowCaption(const Zt_String& kCaption) override;
    bool SwapBuffers() override;
    // Notes an area of the frame buffer that changed, for the next EndOfRefresh.
    bool RefreshScreen(const CGUIRect& kRect) override;
    using CGfxEnv::RefreshScreen;
    // Presents the areas noted since the last one, or the whole surface when none were.
    void EndOfRefresh() override;
    // Presents the last frame again as a whole, as a window shows it after it was covered; nothing
    // before the first frame, nor when a whole frame was presented after uiSince (SDL's ticks), the
    // time the window was found to need it.
    void PresentAgain(unsigned int uiSince);
    void* GetWindowHandle() const override { return m_pkWindow; }
    // The frame's pixel drawn under a point of the window, as SDL's mouse events give it: a window of
    // another size shows the whole frame stretched over it. A point outside the window, as a drag
    // beyond its edge gives, lies as far beyond the frame's edge in the same proportion. Without a
    // window or a frame the point stays as it is.
    void WindowToFrame(int iX, int iY, int& riX, int& riY) const;

    SDL_Renderer* GetRenderer() const { return m_pkRenderer; }
    SDL_Surface* GetSurface() const { return m_pkSurface; }
    SDL_Texture* GetTexture() const { return m_pkTexture; }
    // The flags the window was created with; 0 before.
    unsigned int GetWindowFlags() const { return m_uiWindowFlags; }
    // The areas the last present put on the screen: x, y, width and height of each in turn.
    const std::vector<int>& GetLastPresented() const { return m_kLastPresented; }

protected:
    void CreateScreen();
    // The first driver that supports vsync, unless PrefersSoftwareRenderer turns it down.
    static SDL_Renderer* CreateRenderer(SDL_Window* pkWindow);

private:
    // Whether the frame goes straight into the window's surface: SDL's software renderer, and a
    // window of the frame's size.
    bool PresentsToWindowSurface() const;

    SDL_Window* m_pkWindow;
    // An SDL_GLContext, made in the OpenGL surface mode only.
    void* m_pGLContext;
    SDL_Renderer* m_pkRenderer;
    SDL_Surface* m_pkSurface;
    SDL_Texture* m_pkTexture;
    unsigned int m_uiWindowFlags;
    unsigned int m_uiBitsPerPixel;
    Zt_String m_kSizeOrigin;
    bool m_bWindowRefused = false;
    // The frame buffer as SDL's ARGB8888 surface, copied without blending.
    SDL_Surface* m_pkFrame = nullptr;
    bool m_bSoftwareRenderer = false;
    // Areas of the frame changed since the last present, as x, y, width, height.
    std::vector<int> m_kChanged;
    // Whether the texture, or the window's surface (the one named), holds the whole last frame.
    bool m_bTextureCurrent = false;
    SDL_Surface* m_pkCurrentWindowSurface = nullptr;
    bool m_bPresented = false;
    // SDL's ticks at the last present of the whole frame.
    unsigned int m_uiWholePresentedAt = 0;
    std::vector<int> m_kLastPresented;
};
