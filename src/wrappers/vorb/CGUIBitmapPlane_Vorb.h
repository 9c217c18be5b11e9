#pragma once

#include "wrappers/CGUIBitmapPlane.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "wrappers/vorb/CGfxWrapVorb.h"
#include <memory>

class Vorb_Bitmap;
class Vorb_Matrix3;
class Vorb_Primitive;
class Vorb_Texture;
class Vorb_Vector3;
struct Vorb_Cliprect;

// A bitmap plane on our graphics library: the picture is a texture whose first level is
// the render target of the snapshot; drawn back by a plain blit, or as a quad textured in
// perspective once it is turned or scaled.
class CGUIBitmapPlane_Vorb : public CGUIBitmapPlane
{
public:
    CGUIBitmapPlane_Vorb(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight);
    ~CGUIBitmapPlane_Vorb() override;

    void SetWidth(float fWidth, bool bKeepPlace) override;
    void SetHeight(float fHeight, bool bKeepPlace) override;
    void DoDraw() override;
    // The target must hold width x height x bytes per pixel bytes already.
    void GetData(Zt_TArray<unsigned char>* pkTarget) override;
    void Clear(unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue,
               unsigned char ucAlpha) override;
    // The first value is the plane's opacity.
    void SetAlphaValues(unsigned char ucAlpha, unsigned char, unsigned char, unsigned char) override;
    // Both faded below full strength by plain blits, the two are drawn in one pass over the frame.
    void SetOverlay(unsigned int uiPlaneID) override { m_uiOverlayID = uiPlaneID; }
    void SetTopLeftU(float fValue) override;
    void SetTopLeftV(float fValue) override;
    void SetBottomLeftU(float fValue) override;
    void SetBottomLeftV(float fValue) override;
    void SetBottomRightU(float fValue) override;
    void SetBottomRightV(float fValue) override;
    void SetTopRightU(float fValue) override;
    void SetTopRightV(float fValue) override;
    bool FinishDrawToBitmap() override;
    bool DrawToBitmap() override;

    void CreateTexture();
    void SetTexture(Vorb_Texture* pkTexture);
    void UpdateVertices();
    void UpdateUVValues();
    // The texture's first level; null without texture.
    Vorb_Bitmap* GetInternalBitmap() const;

    Vorb_Texture* GetTexture() const { return m_kTexture.m_pkTexture.get(); }
    Vorb_Primitive* GetPrimitive() const { return m_pkPrimitive; }
    unsigned char GetAlpha() const { return m_ucAlpha; }
    const float* GetTextureOrigin() const { return m_afOrigin; }
    const float* GetTextureUAxis() const { return m_afUAxis; }
    const float* GetTextureVAxis() const { return m_afVAxis; }

    CGUIRect GetScreenArea() const override;

protected:
    // The part of the clip that a turned plane drawn through the scratch bitmap may cover, there cleared and
    // laid over the target: the clip cut to the box around the plane's projected corners, or the whole clip
    // when a corner is out of the view's depth range. rkView holds the view of the draw.
    virtual Vorb_Cliprect ScratchArea(const Vorb_Bitmap& rkView, const Vorb_Cliprect& kClip,
                                      const Vorb_Matrix3& kRotation, const Vorb_Vector3& kTranslation) const;

private:
    static CGfxWrapVorb* GetWrap();
    // How far the owner grew since the reference size was taken.
    void Scale(float& rfScaleX, float& rfScaleY) const;
    // The view of the draw on rkBitmap, the plane's centre moved by the offset.
    void SetDrawView(Vorb_Bitmap& rkBitmap, unsigned int uiScreenWidth, unsigned int uiScreenHeight,
                     float fOffsetX, float fOffsetY) const;
    void GetTurn(Vorb_Matrix3& rkRotation, Vorb_Vector3& rkTranslation) const;
    // After each drawing into the picture: whether it holds pixels that are not opaque is found when first
    // asked, so that a snapshot drawn only by a fade never reads its picture for it.
    void NoteTransparency() { m_bTransparencyKnown = false; }
    bool IsTransparent();
    // The plane's own part of the texture, in whole pixels.
    unsigned int OwnWidth(const Vorb_Bitmap& rkBitmap) const;
    unsigned int OwnHeight(const Vorb_Bitmap& rkBitmap) const;
    // Only what may differ from the colour is filled, when the rest of the texture is known to hold it.
    void ClearTexture(Vorb_Bitmap& rkBitmap, unsigned int uiColor);
    // Where the plain blit of an unturned, unscaled plane reads and writes; false for a plane drawn
    // otherwise or not at all.
    bool UnscaledPlace(unsigned int& ruiSrcX, unsigned int& ruiSrcY, int& riDestX, int& riDestY) const;
    // The overlay laid over the frame with this plane, as its own blit would lay it next.
    bool DrawnWithOverlay(Vorb_Bitmap& rkTarget, unsigned int uiSrcX, unsigned int uiSrcY, int iDestX,
                          int iDestY);

    CGfxWrapVorb::PlaneTexture_t m_kTexture;
    Vorb_Primitive* m_pkPrimitive;
    float m_afOrigin[3];
    float m_afUAxis[3];
    float m_afVAxis[3];
    unsigned char m_ucAlpha;
    bool m_bTransparent;
    bool m_bTransparencyKnown = true;
    // The texture was another plane's, and nothing cleared it since.
    bool m_bKeptPicture = false;
    unsigned int m_uiOverlayID = 0;
    // The target and clip where the plane below drew this one: the next draw there has nothing to do.
    const Vorb_Bitmap* m_pkDrawnInto = nullptr;
    Vorb_Cliprect m_kDrawnClip = {0, 0, 0, 0};
};
