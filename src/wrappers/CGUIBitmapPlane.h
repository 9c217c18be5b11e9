#pragma once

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

    // Logs that the back end cannot draw planes.
    virtual void DoDraw();
    virtual void GetData(Zt_TArray<unsigned char>* /*pkTarget*/) {}
    virtual void Clear(unsigned char /*ucRed*/, unsigned char /*ucGreen*/, unsigned char /*ucBlue*/,
                       unsigned char /*ucAlpha*/)
    {
    }
    virtual void SetAlphaValues(unsigned char, unsigned char, unsigned char, unsigned char) {}
    // The distance at which one plane unit is one screen pixel; cached per screen size.
    virtual float Get2DPlaneDistance();
    virtual bool FinishDrawToBitmap() { return true; }
    virtual bool DrawToBitmap() { return true; }
    virtual bool DrawToScreen() { return true; }

    void ResetRotation();
    // Places the plane so that, at the plane distance, its top-left corner is drawn
    // at (x, y).
    void SetXPos2D(float fX);
    void SetYPos2D(float fY);
    void SetPos2D(float fX, float fY);
    float GetXPos2D() const;
    float GetYPos2D() const;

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
    float m_fFieldOfView;

private:
    CGUIBitmapPlane(const CGUIBitmapPlane&) = delete;
    CGUIBitmapPlane& operator=(const CGUIBitmapPlane&) = delete;
};
