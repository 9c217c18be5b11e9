#pragma once

#include "core/CGUIRect.h"
#include "resources/CGUICommonEnums.h"
#include "zt/Zt_TArray.h"

class CGUIObject;

// An off-screen picture of a GUI object (its snapshot), drawn back in its place by
// the back end. Planes belong to the graphics wrapper, which creates and deletes
// them by ID; a plane never outlives its owner object. This base draws nothing.
class CGUIBitmapPlane
{
public:
    static const float ms_vNear;
    static const float ms_vFar;

    CGUIBitmapPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight);
    virtual ~CGUIBitmapPlane();

    // Unless keepPlace, the plane stays centred where it was.
    virtual void SetWidth(float fWidth, bool bKeepPlace);
    virtual void SetHeight(float fHeight, bool bKeepPlace);
    // Logs that the back end cannot draw planes.
    virtual void DoDraw();
    virtual void GetData(Zt_TArray<unsigned char>* /*pkTarget*/) {}
    virtual void Clear(unsigned char /*ucRed*/, unsigned char /*ucGreen*/, unsigned char /*ucBlue*/,
                       unsigned char /*ucAlpha*/)
    {
    }
    virtual void SetAlphaValues(unsigned char, unsigned char, unsigned char, unsigned char) {}
    // The plane (an ID, 0 for none) drawn next, at the same place, over this one: a back end may lay both
    // over the frame in this plane's draw, leaving that plane's own draw nothing to do.
    virtual void SetOverlay(unsigned int /*uiPlaneID*/) {}
    // Texture coordinates of the corners, as set: stored scaled by the used-texture
    // factor of their axis.
    virtual void SetTopLeftU(float fValue) { SetCoordinate(0, fValue); }
    virtual float GetTopLeftU() const;
    virtual void SetTopLeftV(float fValue) { SetCoordinate(1, fValue); }
    virtual float GetTopLeftV() const { return GetCoordinate(1); }
    virtual void SetBottomLeftU(float fValue) { SetCoordinate(2, fValue); }
    virtual float GetBottomLeftU() const { return GetCoordinate(2); }
    virtual void SetBottomLeftV(float fValue) { SetCoordinate(3, fValue); }
    virtual float GetBottomLeftV() const { return GetCoordinate(3); }
    virtual void SetBottomRightU(float fValue) { SetCoordinate(4, fValue); }
    virtual float GetBottomRightU() const { return GetCoordinate(4); }
    virtual void SetBottomRightV(float fValue) { SetCoordinate(5, fValue); }
    virtual float GetBottomRightV() const { return GetCoordinate(5); }
    virtual void SetTopRightU(float fValue) { SetCoordinate(6, fValue); }
    virtual float GetTopRightU() const { return GetCoordinate(6); }
    virtual void SetTopRightV(float fValue) { SetCoordinate(7, fValue); }
    virtual float GetTopRightV() const { return GetCoordinate(7); }
    // The distance at which one plane unit is one screen pixel; cached per screen size.
    virtual float Get2DPlaneDistance();
    virtual bool FinishDrawToBitmap() { return true; }
    virtual bool DrawToBitmap() { return true; }
    virtual bool DrawToScreen() { return true; }
    // The part of the screen that drawing the plane as now placed and turned may cover: here the owner's
    // rectangle, which a back end narrows.
    virtual CGUIRect GetScreenArea() const;

    void ResetRotation();
    // Places the plane so that, at the plane distance, its top-left corner is drawn
    // at (x, y).
    void SetXPos2D(float fX);
    void SetYPos2D(float fY);
    void SetPos2D(float fX, float fY);
    float GetXPos2D() const;
    float GetYPos2D() const;

    // The owner's centre measured from the screen's centre.
    float GetCenterOfProjectionAbsX() const;
    float GetCenterOfProjectionAbsY() const;
    // The size scaled by the owner's growth since the reference size was taken.
    float GetWidthCorrected() const;
    float GetHeightCorrected() const;
    // Rescales the stored coordinates to new used-texture factors.
    void SetTexUsed(float fU, float fV);
    float GetTexUsedU() const { return m_fTexUsedU; }
    float GetTexUsedV() const { return m_fTexUsedV; }

    void SetRotationX(float fDegrees) { m_fRotationX = fDegrees; }
    void SetRotationY(float fDegrees) { m_fRotationY = fDegrees; }
    void SetRotationZ(float fDegrees) { m_fRotationZ = fDegrees; }
    float GetRotationX() const { return m_fRotationX; }
    float GetRotationY() const { return m_fRotationY; }
    float GetXOffset() const { return m_fXOffset; }
    float GetYOffset() const { return m_fYOffset; }
    float GetFieldOfView() const { return m_fFieldOfView; }
    bool IsRowsBottomUp() const { return m_bRowsBottomUp; }
    CGUICommonEnums::ImageType_t GetImageType() const { return m_eImageType; }

    unsigned int GetID() const { return m_uiID; }
    const CGUIObject& GetOwner() const { return m_rkOwner; }
    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }
    float GetZ() const { return m_fZ; }
    unsigned char GetBytesPerPixel() const { return m_ucBytesPerPixel; }

protected:
    float m_fReferenceWidth;
    float m_fReferenceHeight;
    bool m_bScaleWithOwner;
    Zt_TArray<float> m_kTexCoords;
    float m_fTexUsedU;
    float m_fTexUsedV;
    int m_iCachedScreenWidth;
    int m_iCachedScreenHeight;
    float m_fCachedPlaneDistance;
    bool m_bRowsBottomUp;
    unsigned int m_uiID;
    const CGUIObject& m_rkOwner;
    float m_fXOffset;
    float m_fYOffset;
    float m_fZ;
    float m_fRotationX;
    float m_fRotationY;
    float m_fRotationZ;
    float m_fWidth;
    float m_fHeight;
    unsigned char m_ucBytesPerPixel;
    CGUICommonEnums::ImageType_t m_eImageType;
    float m_fFieldOfView;

private:
    // Even indices are U, odd ones V.
    void SetCoordinate(unsigned int uiIndex, float fValue);
    float GetCoordinate(unsigned int uiIndex) const;

    CGUIBitmapPlane(const CGUIBitmapPlane&) = delete;
    CGUIBitmapPlane& operator=(const CGUIBitmapPlane&) = delete;
};
