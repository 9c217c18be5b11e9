#pragma once

#include "core/CGUIRect.h"
#include "core/ResourceIDs.h"
#include "resources/CGUICommonEnums.h"
#include "wrappers/CFntWrap.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGfxEnv;
class CGUIBitmapPlane;
class CGUIObject;
class CGUIImageData;
class CGUINinePatch;
class CGUIPoint;
class CGUIProfiler;
class WorkingMemory;

// The abstract graphics service: the one object through which GUI objects, the font
// wrapper and the redraw pass reach the screen. Everything that touches pixels is a
// virtual operation of a back end. One per process; it registers itself on
// construction.
class CGfxWrap
{
public:
    // The kind of refresh the redraw pass asks for after each rectangle.
    enum RefreshCall_t : unsigned int
    {
        REFRESH_ONLY = 0,
        REFRESH_FIRST = 1,
        REFRESH_MIDDLE = 2,
        REFRESH_LAST = 3,
        REFRESH_FORCED = 4
    };

    // The slot of an image in the back ends' tables: built-in IDs from -77 up come first. IDs below
    // -77 wrap to large slots; every ID of the type has one, none overflows.
    static unsigned int SlotOf(const ImageResource_t& eImage)
    {
        return static_cast<unsigned int>(static_cast<int>(eImage)) + (cuiNOFImageResources - 1);
    }

    CGfxWrap();
    virtual ~CGfxWrap();

    static void DeleteInstance();

    // Deletes every bitmap plane and the dummy plane with its owner; the root calls
    // it when it is destroyed.
    void DeInit();

    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }
    CGfxEnv* GetGfxEnv() const { return m_pkGfxEnv; }

    // Size of the current drawing target.
    virtual unsigned int GetVirtualScreenWidth() = 0;
    virtual unsigned int GetVirtualScreenHeight() = 0;
    virtual void SetScreenSize(const unsigned int& uiWidth, const unsigned int& uiHeight);
    virtual unsigned int GetPhysicalScreenWidth() = 0;
    virtual unsigned int GetPhysicalScreenHeight() = 0;
    virtual unsigned int GetScreenVerticalPPI() { return 72; }
    virtual unsigned int GetScreenHorizontalPPI() { return 72; }
    virtual void StoreWrapperState() {}
    virtual void RestoreWrapperState() {}
    virtual void SetLineWidth(const float& fWidth) { m_fLineWidth = fWidth; }
    virtual void SetTargetLayer(const unsigned int& /*uiLayerID*/) {}
    // Whether SetTargetLayer can make the layer the target: a layer whose bitmap could not be
    // made leaves the target where it was.
    virtual bool CanTargetLayer(const unsigned int& /*uiLayerID*/) const { return true; }
    // Copies what the layer holds under the area (GUI coordinates, drawn into that layer at the rendering
    // offset fOffsetX, fOffsetY) into the target at the area's place, within the clip, at the alpha: what
    // lies under a display layer, for the layer's content to be drawn on. Nothing where a back end has no
    // layers.
    virtual void CopyFromLayer(const unsigned int& /*uiLayerID*/, const float& /*fOffsetX*/,
                               const float& /*fOffsetY*/, const CGUIRect& /*kArea*/,
                               const unsigned char& /*ucAlpha*/ = 255)
    {
    }
    // Fades a display layer when it is merged, beside the layer's own alpha: a container at alpha 0 shows
    // nothing of the layer it draws, which a layer without alpha could not say in its pixels.
    virtual void SetLayerFade(const unsigned int& /*uiLayerID*/, const unsigned char& /*ucAlpha*/) {}
    // While a bitmap plane is the target: what follows is drawn into the display layer, as on the screen,
    // until LayLayerOnPlane lays that part of the layer onto the plane at the layer's alpha and the fade
    // ucFade, as the screen merges it, and makes the plane the target again. False where the drawing stays
    // in the plane.
    virtual bool TargetLayerInPlane(const unsigned int& /*uiLayerID*/) { return false; }
    virtual void LayLayerOnPlane(const unsigned int& /*uiLayerID*/, const float& /*fOffsetX*/,
                                 const float& /*fOffsetY*/, const CGUIRect& /*kArea*/,
                                 const unsigned char& /*ucFade*/)
    {
    }
    virtual void SetRenderingOffset(const float& fX, const float& fY);
    virtual bool SupportCompressedFonts() const { return false; }
    // Gives the glyph a copy of the coverage bytes, which it then owns.
    virtual void LoadGlyphData(CGUIImageData* pkGlyph, const unsigned int& uiWidth,
                               const unsigned int& uiHeight, unsigned char* pucData);
    virtual void UnloadGlyphData(CGUIImageData* /*pkGlyph*/) {}
    virtual unsigned int GetNOFImages() { return m_uiNOFImages; }
    virtual bool ImageExists(ImageResource_t eImage) const = 0;
    virtual void SetOptimizedBlit(const bool& bOptimized) { m_bOptimizedBlit = bOptimized; }
    virtual void SetFilteredBlit(const bool& bFiltered) { m_bFilteredBlit = bFiltered; }
    virtual void SetWindowCaption(const Zt_String& kCaption);

    // Positions are in pixels, x2 and y2 exclusive, in GUI coordinates: every form is moved by the
    // rendering offset, so that a control draws at its place in a display layer as on the screen.
    void Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    void Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    void FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    void Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const bool& bFilled);
    // Angles in degrees, 0 at 3 o'clock, counter-clockwise on screen. Filled: the pie slice with
    // the centre; else the open curve.
    void Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fStartAngle,
             const float& fEndAngle, const float& fRotation, const bool& bFilled);
    void Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fRingWidth,
              const float& fStartAngle, const float& fEndAngle, const float& fRotation, const bool& bFilled);
    // x, y pairs: floatCount / 2 points.
    void Polygon(const float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled);
    void Line(const CGUIRect& kRect);
    void Rect(const CGUIRect& kRect);
    void FilledRect(const CGUIRect& kRect);
    void Ellipse(const CGUIRect& kRect, const bool& bFilled);
    void Arc(const CGUIRect& kRect, const float& fStartAngle, const float& fEndAngle, const float& fRotation,
             const bool& bFilled);
    void Ring(const CGUIRect& kRect, const float& fRingWidth, const float& fStartAngle,
              const float& fEndAngle, const float& fRotation, const bool& bFilled);
    void Polygon(const CGUIPoint* pkPoints, const unsigned int& uiCount, const bool& bFilled);

    // The back end's primitives, in pixels of the drawing target: the rendering offset is added.
    virtual void LineImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) = 0;
    virtual void RectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) = 0;
    virtual void FilledRectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) = 0;
    virtual void EllipseImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                             const bool& bFilled) = 0;
    virtual void ArcImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                         const float& fStartAngle, const float& fEndAngle, const float& fRotation,
                         const bool& bFilled) = 0;
    virtual void RingImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                          const float& fRingWidth, const float& fStartAngle, const float& fEndAngle,
                          const float& fRotation, const bool& bFilled) = 0;
    virtual void PolygonImpl(float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled) = 0;
    // Called after each rectangle of a redraw pass.
    virtual void Refresh(RefreshCall_t eKind) = 0;

    // Text calls, handed on to the font wrapper; Text adds the rendering offset.
    void SetFont(const FontResource_t& eFont);
    void SetFontSpacing(const float& fSpacing);
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight);
    void Text(const float& fX, const float& fY, const Zt_String* pkText);
    void FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount, const bool& bFromEnd);
    void ChangeFont(const FontResource_t& eFont, const char* pcFile, const unsigned int& uiSize,
                    const CFntWrap::GUIFont_t& eStyle);
    int GetAscender();
    int GetDescender();
    int GetInternalLeading();
    void GetGlyphMetrics(char cChar, CFntWrap::GlyphMetrics_t& rkMetrics);
    float GetTextXPosAdjustment(CGUITextAlignment::HorAligned_t eAligned);
    float GetTextYPosAdjustment(CGUITextAlignment::VerAligned_t eAligned);

    // Image sizes in pixels: 0 for ID 0, an empty slot or an illegal ID (logged).
    unsigned int GetImgWidth(const ImageResource_t& eImage) const;
    unsigned int GetImgHeight(const ImageResource_t& eImage) const;
    // The general blit: an illegal ID is logged, ID 0 and empty slots draw nothing.
    // The alpha is multiplied by the drawing alpha factor, the position moved by the
    // rendering offset.
    void BlitImgExt(const ImageResource_t& eImage, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                    const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fDestX,
                    const float& fDestY, const float& fDestWidth, const float& fDestHeight,
                    const unsigned char& ucAlpha, const float& fAngle, const float& fPivotX,
                    const float& fPivotY);
    // The whole image unscaled with its top-left corner at (x, y).
    void BlitImg(const ImageResource_t& eImage, const float& fX, const float& fY);
    // uiColumns x uiRows copies of the whole image, unscaled and edge to edge, the copy in column c and
    // row r at (x + c·width, y + r·height) as those sums come out in float; each drawn as BlitImgExt of
    // the whole image at that place and alpha would draw it.
    void BlitImgTiles(const ImageResource_t& eImage, const float& fX, const float& fY,
                      const unsigned int& uiColumns, const unsigned int& uiRows,
                      const unsigned char& ucAlpha);
    // With stretch the whole image is scaled into the area; without, it is drawn
    // unscaled and cut to the area. An empty area draws nothing.
    void BlitImgExt(const ImageResource_t& eImage, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const bool& bStretch, const unsigned char& ucAlpha);
    void BlitImgExt(const ImageResource_t& eImage, const CGUIRect& kArea, const bool& bStretch,
                    const unsigned char& ucAlpha);
    // Source coordinates are truncated (negative ones to 0); an empty source or
    // destination draws nothing.
    void BlitImgExt(const ImageResource_t& eImage, const CGUIRect& kSource, const CGUIRect& kDest,
                    const unsigned char& ucAlpha);
    void BlitImgNinePatch(const ImageResource_t& eImage, const CGUIRect& kArea, const CGUINinePatch& kBorders,
                          const unsigned char& ucAlpha);
    // Corners keep their size, edges stretch along one axis, the centre along both.
    virtual void BlitImgNinePatch(const ImageResource_t& eImage, const CGUIRect& kArea, unsigned int uiTop,
                                  unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                  const unsigned char& ucAlpha);

    // One redraw pass of the main loop: takes over the tree's set geometry and draws
    // the tree once per invalidated rectangle, then empties the list.
    virtual void RedrawGUI();
    // Draws the root and its subtree limited to the rectangle.
    virtual void StartHandleDraw(const CGUIRect& kRect);
    virtual void StartRedrawGUI() {}
    virtual void EndRedrawGUI() {}
    virtual void ClearInvalidRect() {}
    virtual void DestroyScreen() {}
    // Grows the image table; false and nothing changed when the count is not above it.
    virtual bool SetNOFImagesImpl(unsigned int /*uiCount*/) { return false; }
    virtual void LoadImgImpl(const Zt_String& kPath, const ImageResource_t& eImage) = 0;
    virtual void LoadImgImpl(void* pPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                             const unsigned int& uiImageType, const ImageResource_t& eImage) = 0;
    virtual void RefreshImage(const ImageResource_t& /*eImage*/, void* /*pPixels*/) {}
    virtual void UnloadImg(const ImageResource_t& /*eImage*/) {}
    virtual unsigned int GetImageSize(const ImageResource_t& eImage) const = 0;
    virtual unsigned int GetImgWidthImpl(const ImageResource_t& eImage) const = 0;
    virtual unsigned int GetImgHeightImpl(const ImageResource_t& eImage) const = 0;
    virtual void BlitImgExtImpl(const ImageResource_t& eImage, const unsigned int& uiSrcX,
                                const unsigned int& uiSrcY, const unsigned int& uiSrcWidth,
                                const unsigned int& uiSrcHeight, const float& fDestX, const float& fDestY,
                                const float& fDestWidth, const float& fDestHeight,
                                const unsigned char& ucAlpha, const float& fAngle, const float& fPivotX,
                                const float& fPivotY) = 0;
    // Paints a glyph's coverage in the foreground colour.
    virtual void BlitImgExtImpl(const CGUIImageData& kGlyph, const float& fX, const float& fY) = 0;
    // The tiles of BlitImgTiles at whole screen positions, the first at (iX, iY) and the alpha final, in
    // fewer calls than one per tile; false leaves them to BlitImgExtImpl one by one.
    virtual bool BlitImgTilesImpl(const ImageResource_t& /*eImage*/, int /*iX*/, int /*iY*/,
                                  unsigned int /*uiColumns*/, unsigned int /*uiRows*/,
                                  unsigned char /*ucAlpha*/)
    {
        return false;
    }
    virtual void SetForegroundColorImpl(const unsigned char& ucRed, const unsigned char& ucGreen,
                                        const unsigned char& ucBlue, const unsigned char& ucAlpha) = 0;

    // Most rectangles the list holds. A new area that overlaps none of a full list joins
    // them all in their bounding rectangle: each pass draws the tree once per rectangle,
    // and each new area walks the list, so removing a tree of many apart objects would
    // otherwise cost the square of their number.
    static constexpr unsigned int MOST_INVALIDATED_RECTS = 128;

    // Adds an area (screen coordinates) to redraw in the next pass. The list never
    // holds two overlapping rectangles: an overlapping area absorbs them.
    void InvalidateRect(const CGUIRect& kRect);
    const Zt_TListDoubleLinked<CGUIRect>& GetInvalidatedRects() const { return m_kInvalidatedRects; }
    // The area being drawn; every clip rectangle is cut to it.
    void SetInvalidatedRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2);
    void ResetInvalidatedRect();
    void ResetInvalidation();
    const CGUIRect& GetInvalidatedRect() const { return m_kInvalidatedRect; }

    // Back ends call this body first and then clip themselves.
    virtual void SetCliprect(const CGUIRect& kRect);
    virtual void ResetCliprect() { m_kCliprect.m_bValid = false; }
    virtual void GetCliprect(CGUIRect& rkRect) const { rkRect = m_kCliprect; }

    // Bitmap planes, by ID (1 and up; 0 means the screen).
    virtual unsigned int CreateBitmapPlane(const CGUIObject& kOwner, const float& fWidth,
                                           const float& fHeight);
    // A missing ID is logged (except 0) and answered with the 1 x 1 dummy plane.
    CGUIBitmapPlane* GetBitmapPlane(unsigned int uiID);
    CGUIBitmapPlane* GetDummyBitmap();
    void DeleteBitmapPlane(unsigned int uiID);
    void DeleteBitmapPlanes(const CGUIObject* pkOwner);
    unsigned int GetFreeBitmapID();
    // Directs drawing into a plane (0: the screen); false for a missing plane.
    virtual bool DrawToBitmap(unsigned int uiPlaneID);
    virtual bool DrawToScreen();
    virtual bool FinishDrawToBitmap();
    // The plane's pixels (width x height x bytes per pixel), owned by the caller;
    // drawing goes back to the previous target afterwards.
    virtual Zt_TArray<unsigned char>* GetBitmapPlaneData(const unsigned int& uiPlaneID);
    virtual CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiPlaneID, const CGUIObject& kOwner,
                                                      const float& fWidth, const float& fHeight);

    // The alpha of the object being drawn, multiplied down the tree.
    void SetDrawingAlpha(const unsigned char& ucAlpha);
    unsigned char GetDrawingAlpha() const { return m_ucDrawingAlpha; }
    float GetDrawingAlphaFactor() const { return m_fDrawingAlphaFactor; }

    // The alpha handed on already carries the drawing alpha factor.
    void SetForegroundColor(const unsigned int& uiColor);
    void SetForegroundColor(const unsigned char& ucRed, const unsigned char& ucGreen,
                            const unsigned char& ucBlue, const unsigned char& ucAlpha);
    unsigned int GetForegroundColor() const { return m_uiForegroundColor; }

    void GetRenderingOffset(float& rfX, float& rfY) const;
    float GetLineWidth() const { return m_fLineWidth; }
    bool IsFilteredBlit() const { return m_bFilteredBlit; }
    Zt_String GetBackendName() const { return m_kBackendName; }
    CGUICommonEnums::ImageType_t GetGfxDependentImageType() const { return m_eGfxDependentImageType; }
    unsigned int GetTargetBitmapID() const { return m_uiTargetBitmapID; }

    // Scratch memory valid until the next release; null when none can be had.
    unsigned char* GetWorkingMemory(const unsigned int& uiSize);
    void ReleaseWorkingMemory();

    // Both load forms run under "GfxWrapSemaphore" and keep an image already loaded;
    // an ID outside the image table is logged and loads nothing.
    void LoadImg(const Zt_String& kPath, const ImageResource_t& eImage);
    void LoadImg(void* pPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                 const unsigned int& uiImageType, const ImageResource_t& eImage);
    bool SetNOFImages(unsigned int uiCount);

    // Font slots live in the font wrapper; these hand the calls on to it.
    unsigned int GetNOFFonts();
    bool SetNOFFonts(unsigned int uiCount);
    void LoadFont(const FontResource_t& eFont);
    void UnloadFont(const FontResource_t& eFont);

protected:
    unsigned int m_uiPhysicalWidth;
    unsigned int m_uiPhysicalHeight;
    float m_fLineWidth;
    CGfxEnv* m_pkGfxEnv;
    unsigned int m_uiNOFImages;
    // 0xAARRGGBB, written by the back end's SetForegroundColorImpl.
    unsigned int m_uiForegroundColor;
    // The foreground colour is transparent black as its setter wrote it, and a fill with it empties the
    // area. Black that only the drawing alpha took to 0 (in an object at alpha 0) draws nothing, as any
    // colour at alpha 0.
    bool m_bForegroundClears;
    unsigned char m_ucDrawingAlpha;
    float m_fDrawingAlphaFactor;
    Zt_Semaphore m_kImageSemaphore;
    float m_fRenderingOffsetX;
    float m_fRenderingOffsetY;
    Zt_String m_kBackendName;
    bool m_bOptimizedBlit;
    bool m_bFilteredBlit;
    CGUICommonEnums::ImageType_t m_eGfxDependentImageType;
    unsigned int m_uiTargetBitmapID;
    bool m_bRedrawing;
    Zt_TListDoubleLinked<CGUIRect> m_kInvalidatedRects;
    CGUIRect m_kInvalidatedRect;
    CGUIRect m_kCliprect;
    CGUIBitmapPlane* m_pkDummyPlane;
    CGUIObject* m_pkDummyOwner;
    Zt_TArray<CGUIBitmapPlane*> m_kBitmapPlanes;
    CGUIRect m_kSavedInvalidatedRect;
    CGUIRect m_kSavedCliprect;
    WorkingMemory* m_pkWorkingMemory;

private:
    // The polygon's coordinates, given one by one, moved by the rendering offset into a copy for the
    // back end; nothing is drawn when the copy cannot be made.
    template <class Coordinate_t>
    void PolygonMoved(const unsigned int& uiFloatCount, const bool& bFilled, Coordinate_t kCoordinate);
    // Steps of the redraw pass between setting and clearing the redrawing flag.
    void DrawInvalidatedRects(CGUIProfiler& rkProfiler);

    CGfxWrap(const CGfxWrap&) = delete;
    CGfxWrap& operator=(const CGfxWrap&) = delete;
};
