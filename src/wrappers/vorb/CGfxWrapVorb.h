#pragma once

#include "graphics/core/Vorb_Bitmap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_TArray.h"
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <vector>

class Vorb;
class Vorb_Screen;
class Vorb_Primitive;
class Vorb_Texture;
struct Ruzo_Bitmap;
struct LayerConfiguration_t;

// The graphics wrapper on our own software graphics library: one screen per layer of
// the environment, the main one drawing straight into the environment's frame buffer.
// Images are kept decoded (colour bitmap plus optional A8 mask).
class CGfxWrapVorb : public CGfxWrap
{
public:
    // A bitmap without memory of its own, pointed at a glyph's coverage bytes for one
    // blit. It only ever serves as a blit source, so everything that would draw into
    // it does nothing.
    class CModifyableBitmap : public Vorb_Bitmap
    {
    public:
        CModifyableBitmap();
        ~CModifyableBitmap() override;

        void* Lock() override { return nullptr; }
        void Unlock(unsigned, unsigned, unsigned, unsigned) override {}
        void DrawLine(const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float, float) override {}
        void DrawPolygon(const Vorb_Coord2D*, unsigned, unsigned, unsigned) override {}
        void Clear(unsigned) override {}
        void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}

        // Makes the bitmap an A8 view of width x height bytes, one row per width.
        void Modify(unsigned char* pucData, unsigned int uiWidth, unsigned int uiHeight);
    };

    // One layer's screen; the screen is null when the library could not make it.
    struct ScreenEntry_t
    {
        unsigned int m_uiLayerID;
        unsigned int m_uiBufferCount;
        Vorb_Screen* m_pkScreen;
        // What the layer's content is faded by beside the layer's alpha (SetLayerFade).
        unsigned char m_ucFade = 255;
    };

    // False for a null environment (logged) or when a graphics wrapper exists already.
    static bool CreateInstance(CGfxEnv* pkGfxEnv);

    explicit CGfxWrapVorb(CGfxEnv* pkGfxEnv);
    ~CGfxWrapVorb() override;

    bool Init();
    bool DeInit();

    unsigned int GetVirtualScreenWidth() override;
    unsigned int GetVirtualScreenHeight() override;
    unsigned int GetPhysicalScreenWidth() override { return m_uiPhysicalWidth; }
    unsigned int GetPhysicalScreenHeight() override { return m_uiPhysicalHeight; }
    void SetLineWidth(const float& fWidth) override;
    void SetCliprect(const CGUIRect& kRect) override;
    bool DrawToScreen() override;
    void SetTargetLayer(const unsigned int& uiLayerID) override;
    bool CanTargetLayer(const unsigned int& uiLayerID) const override;
    void CopyFromLayer(const unsigned int& uiLayerID, const float& fOffsetX, const float& fOffsetY,
                       const CGUIRect& kArea, const unsigned char& ucAlpha = 255) override;
    void SetLayerFade(const unsigned int& uiLayerID, const unsigned char& ucAlpha) override;
    bool TargetLayerInPlane(const unsigned int& uiLayerID) override;
    void LayLayerOnPlane(const unsigned int& uiLayerID, const float& fOffsetX, const float& fOffsetY,
                         const CGUIRect& kArea, const unsigned char& ucFade) override;
    bool ImageExists(ImageResource_t eImage) const override;
    void SetOptimizedBlit(const bool& bOptimized) override;
    void SetFilteredBlit(const bool& bFiltered) override;

    void LineImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override;
    void RectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override;
    void FilledRectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override;
    void EllipseImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                     const bool& bFilled) override;
    void ArcImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                 const float& fStartAngle, const float& fEndAngle, const float& fRotation,
                 const bool& bFilled) override;
    void RingImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                  const float& fRingWidth, const float& fStartAngle, const float& fEndAngle,
                  const float& fRotation, const bool& bFilled) override;
    void PolygonImpl(float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled) override;
    void Refresh(RefreshCall_t eKind) override;
    void DestroyScreen() override;
    bool SetNOFImagesImpl(unsigned int uiCount) override;
    void LoadImgImpl(const Zt_String& kPath, const ImageResource_t& eImage) override;
    void LoadImgImpl(void* pPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                     const unsigned int& uiImageType, const ImageResource_t& eImage) override;
    void UnloadImg(const ImageResource_t& eImage) override;
    unsigned int GetImageSize(const ImageResource_t& eImage) const override;
    unsigned int GetImgWidthImpl(const ImageResource_t& eImage) const override;
    unsigned int GetImgHeightImpl(const ImageResource_t& eImage) const override;
    void BlitImgExtImpl(const ImageResource_t& eImage, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                        const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fDestX,
                        const float& fDestY, const float& fDestWidth, const float& fDestHeight,
                        const unsigned char& ucAlpha, const float& fAngle, const float& fPivotX,
                        const float& fPivotY) override;
    void BlitImgExtImpl(const CGUIImageData& kGlyph, const float& fX, const float& fY) override;
    // One blit per row of tiles, from the image repeated across a row.
    bool BlitImgTilesImpl(const ImageResource_t& eImage, int iX, int iY, unsigned int uiColumns,
                          unsigned int uiRows, unsigned char ucAlpha) override;
    void SetForegroundColorImpl(const unsigned char& ucRed, const unsigned char& ucGreen,
                                const unsigned char& ucBlue, const unsigned char& ucAlpha) override;
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                              const float& fWidth, const float& fHeight) override;

    // One screen per layer of the environment; throws CGUIException when the main
    // screen cannot be made.
    virtual void CreateScreen();
    // Entry uiIndex gets a screen of the format over the buffers (the library makes the
    // null ones), replacing its old one; a null ppBuffers throws CGUIException. No screen
    // leaves the entry empty; an index past the entries changes nothing.
    void CreateScreen(unsigned int uiIndex, unsigned int uiLayerID, unsigned int uiFormat,
                      unsigned int uiWidth, unsigned int uiHeight, unsigned int uiBufferCount,
                      void** ppBuffers);
    virtual Ruzo_Bitmap* GetImage(const ImageResource_t& eImage);
    virtual void InitMainLayer();

    // Whole pixels: columns m_iX1 to m_iX2 - 1 of rows m_iY1 to m_iY2 - 1.
    struct PixelArea_t
    {
        int m_iX1;
        int m_iY1;
        int m_iX2;
        int m_iY2;
    };

    // Blits the layer of the entry onto the main screen's active buffer.
    void MergeLayer(const unsigned int& uiIndex);
    // The same, only where the areas of the main screen (drawn again this pass) meet the layer:
    // elsewhere the main screen holds the layer merged already.
    void MergeLayer(const unsigned int& uiIndex, const std::vector<PixelArea_t>& rkAreas);
    // The areas of the main screen the pass in progress drew: the pixels its rectangles (or the
    // rectangle set, without a list) let drawing reach, and the profiler's overlay, which is drawn
    // over the last of them. Empty when the pass drew nothing.
    const std::vector<PixelArea_t>& GetDrawnAreas();
    void SetDefault2DView();

    Vorb_Screen* GetScreen() const;
    Vorb_Bitmap* GetRenderBitmap() const { return m_pkRenderBitmap; }
    // Null is ignored.
    void SetRenderBitmap(Vorb_Bitmap* pkBitmap);
    unsigned int GetScreenCount() const { return m_uiScreenCount; }
    // Null for an index out of range.
    const ScreenEntry_t* GetScreenEntry(unsigned int uiIndex) const;
    Vorb* GetLibrary() const { return m_pkVorb; }
    // A bitmap of the main screen of the type and size, to draw a picture in two steps; kept for
    // the next call. Null when none could be made.
    Vorb_Bitmap* GetScratchBitmap(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight);

    // A snapshot's texture and what is known of its pixels: outside its first used width x height
    // pixels it holds one colour, when that is known.
    struct PlaneTexture_t
    {
        std::unique_ptr<Vorb_Texture> m_pkTexture;
        unsigned int m_uiUsedWidth = 0;
        unsigned int m_uiUsedHeight = 0;
        unsigned int m_uiOutside = 0;
        bool m_bOutsideKnown = false;
    };
    // The texture of a plane that is gone, kept for the next plane of its type and size: a page change
    // would otherwise take and clear window-sized memory afresh for each of its pictures. At most
    // ms_uiSpareTextures are kept, the newest.
    void KeepSpareTexture(PlaneTexture_t&& rkTexture);
    // A kept texture of the type and size, moved into rkTexture; false when none is kept.
    bool TakeSpareTexture(unsigned int uiType, unsigned int uiWidth, unsigned int uiHeight,
                          PlaneTexture_t& rkTexture);
    static const unsigned int ms_uiSpareTextures = 2;
    // The side of a plane's texture for a plane of the size: the next power of two at or above it; 0 when
    // there is none that a texture may have.
    static unsigned int TextureSide(int iSize);
    // Whether the pictures for the first page change are still being made.
    bool IsPreparingSpareTextures() const
    {
        return m_bPreparing && !m_bPrepared.load(std::memory_order_acquire);
    }

    // The library's format a screen of the colour format is drawn in; VORB_TYPE_NONE for none.
    static unsigned int GetBitmapFormat(const CGUICommonEnums::ImageType_t& eType);
    void SetSubpixelEnabled(bool bEnabled) { m_bSubpixel = bEnabled; }
    void SetBlitFlags(unsigned int uiFlags) { m_uiBlitFlags = uiFlags; }
    unsigned int GetBlitFlags() const { return m_uiBlitFlags; }

private:
    CGfxWrapVorb(const CGfxWrapVorb&) = delete;
    CGfxWrapVorb& operator=(const CGfxWrapVorb&) = delete;

    // The foreground colour in the target's format. Its alpha already carries the drawing
    // alpha; scaling its channels by it as well would count the drawing alpha twice.
    unsigned int PlainColor() const;
    // The render screen's drawing colour := PlainColor().
    void SetDrawingColor();
    // Fills that take their alpha from the render states (RS_ALPHA follows the foreground colour) get
    // the colour opaque: a target with alpha would otherwise apply the alpha a second time.
    unsigned int FillColor(unsigned int uiColor) const;
    void FillPrimitive(Vorb_Screen* pkScreen, Vorb_Primitive* pkShape, unsigned int uiFlags);
    // A translucent stroke within the box (x1, y1)-(x2, y2) into a target whose colours carry no alpha:
    // kDraw(bitmap, colour) draws it into a cleared ARGB32 picture, which is then laid over the target by
    // its alpha. False, having drawn nothing, when the target takes the colour's alpha itself.
    bool StrokeThroughScratch(float fX1, float fY1, float fX2, float fY2,
                              const std::function<void(Vorb_Bitmap&, unsigned int)>& kDraw);
    // The outline of a shape built within the box, in the foreground colour.
    void DrawOutline(Vorb_Primitive* pkShape, unsigned int uiFlags, float fX1, float fY1, float fX2,
                     float fY2);
    Vorb_Screen* GetRenderScreen() const;
    // The bitmap plane drawing is redirected to, or null while it goes to the screen.
    CGUIBitmapPlane* TargetPlane();
    // pkUnlocked: the buffer the pass has just unlocked, whose alpha flag is still exact.
    void ReportBuffers(const ScreenEntry_t& rkEntry, Vorb_Bitmap* pkUnlocked);
    // The alpha the layer is merged at: its own, the global one and the fade.
    unsigned char MergeAlpha(const LayerConfiguration_t& rkLayer, unsigned char ucFade) const;

    Vorb* m_pkVorb;
    Vorb_Bitmap* m_pkRenderBitmap;
    std::unique_ptr<ScreenEntry_t[]> m_pkScreens;
    unsigned int m_uiScreenCount;
    int m_iMainScreen;
    bool m_bSubpixel;
    Zt_TArray<Ruzo_Bitmap*> m_kImages;
    unsigned int m_uiBlitFlags;
    std::unique_ptr<CModifyableBitmap> m_pkGlyphBitmap;
    // Pixels of an image and of its mask repeated across a row of tiles, kept for the next tiling.
    std::vector<unsigned char> m_kTileRowColor;
    std::vector<unsigned char> m_kTileRowMask;
    Vorb_Bitmap* m_pkScratch;
    // The plane's bitmap while a layer is drawn into for it (TargetLayerInPlane).
    Vorb_Bitmap* m_pkPlaneUnderLayer = nullptr;
    std::vector<PixelArea_t> m_kDrawnAreas;
    std::vector<PlaneTexture_t> m_kSpareTextures;

    // After the first frame is presented a worker makes the kept textures a page change over the window
    // takes, cleared, so that the first change finds them as every later one does: it makes and first
    // touches their memory while the program waits for its user, not in the change's first frame.
    void PrepareSpareTextures();
    // The worker's textures among the kept ones once it is done; with bWait it is waited for.
    void AdoptPreparedTextures(bool bWait);
    // The worker is detached, not joined: a program ended at once by a signal never comes to join it,
    // and a thread left unjoined is a leak to the thread checker. It sets m_bPrepared under the lock
    // and touches nothing of ours after it.
    bool m_bPreparing = false;
    std::mutex m_kPreparingLock;
    std::condition_variable m_kPreparedSignal;
    std::atomic<bool> m_bPrepared{false};
    bool m_bPreparationStarted = false;
    // Written by the worker alone until m_bPrepared is set.
    std::vector<PlaneTexture_t> m_kPrepared;
};
