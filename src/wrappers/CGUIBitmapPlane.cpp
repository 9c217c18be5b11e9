/*
 * Keeps the geometry of a bitmap plane relative to its owner: size, offset, depth, rotation and
 * texture coordinates. Offsets run from the owner's centre to the plane's centre, and the 2D
 * position functions convert them to and from a corner position. Texture coordinates are stored
 * already multiplied by the used part of the texture, so the accessors and SetTexUsed must apply
 * the same factors. Drawing is left to overrides; DoDraw here only logs an error.
 */
#include "wrappers/CGUIBitmapPlane.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUITrace.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

const float CGUIBitmapPlane::ms_vNear = 1.0f;
const float CGUIBitmapPlane::ms_vFar = 32000.0f;

// The owner's current size becomes the reference from which the corrected sizes are scaled.
CGUIBitmapPlane::CGUIBitmapPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight)
    : m_fReferenceWidth(kOwner.GetCurrentWidth()), m_fReferenceHeight(kOwner.GetCurrentHeight()),
      m_bScaleWithOwner(true), m_kTexCoords(8), m_fTexUsedU(1.0f), m_fTexUsedV(1.0f), m_iCachedScreenWidth(0),
      m_iCachedScreenHeight(0), m_fCachedPlaneDistance(0.0f), m_bRowsBottomUp(false), m_uiID(uiID),
      m_rkOwner(kOwner), m_fXOffset(0.0f), m_fYOffset(0.0f), m_fZ(0.0f), m_fRotationX(0.0f),
      m_fRotationY(0.0f), m_fRotationZ(0.0f), m_fWidth(fWidth), m_fHeight(fHeight), m_ucBytesPerPixel(0),
      m_eImageType(0), m_fFieldOfView(50.0f)
{
    // Top-left, bottom-left, bottom-right, top-right.
    static const float s_afDefaults[8] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    for (unsigned int i = 0; i < m_kTexCoords.GetQuantity(); ++i)
    {
        m_kTexCoords[i] = s_afDefaults[i];
    }
}

CGUIBitmapPlane::~CGUIBitmapPlane() {}

void CGUIBitmapPlane::SetWidth(float fWidth, bool bKeepPlace)
{
    // The offset belongs to the centre, so a new width alone moves both edges. Without bKeepPlace
    // half the growth is added, which holds the GetXPos2D position: in an owner of 200, going from
    // 100 to 140 adds 20 and the position stays 50. With bKeepPlace the centre stays and the
    // position becomes 30.
    if (!bKeepPlace)
    {
        m_fXOffset += (fWidth - m_fWidth) / 2.0f;
    }
    m_fWidth = fWidth;
    // The new width holds for the owner's present size, so GetWidthCorrected returns it unscaled
    // until the owner changes.
    m_fReferenceWidth = m_rkOwner.GetCurrentWidth();
}

void CGUIBitmapPlane::SetHeight(float fHeight, bool bKeepPlace)
{
    if (!bKeepPlace)
    {
        m_fYOffset += (fHeight - m_fHeight) / 2.0f;
    }
    m_fHeight = fHeight;
    m_fReferenceHeight = m_rkOwner.GetCurrentHeight();
}

void CGUIBitmapPlane::SetCoordinate(unsigned int uiIndex, float fValue)
{
    if (uiIndex < m_kTexCoords.GetQuantity())
    {
        // Even indices are U and odd ones V. With a used part of 0.75 in U, a value of 1 is stored
        // as 0.75, and GetCoordinate divides it back to 1.
        m_kTexCoords[uiIndex] = fValue * ((uiIndex & 1u) == 0 ? m_fTexUsedU : m_fTexUsedV);
    }
}

float CGUIBitmapPlane::GetCoordinate(unsigned int uiIndex) const
{
    const float fFactor = (uiIndex & 1u) == 0 ? m_fTexUsedU : m_fTexUsedV;
    // A factor of zero cannot be divided out, so 0 is returned as for an index out of range.
    if (fFactor == 0.0f || uiIndex >= m_kTexCoords.GetQuantity())
    {
        return 0.0f;
    }
    return m_kTexCoords[uiIndex] / fFactor;
}

float CGUIBitmapPlane::GetTopLeftU() const
{
    return m_kTexCoords.GetQuantity() != 0 ? m_kTexCoords[0] / m_fTexUsedU : 0.0f;
}

float CGUIBitmapPlane::GetCenterOfProjectionAbsX() const
{
    const float fScreen =
        static_cast<float>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenWidth());
    // The distance of the owner's centre from the screen's centre: an owner at 100 with width 200
    // on a screen of 800 gives 100 - 400 + 100 = -200.
    return m_rkOwner.GetCurrentWidth() / 2.0f - fScreen / 2.0f + m_rkOwner.GetCurrentAbsXPos();
}

float CGUIBitmapPlane::GetCenterOfProjectionAbsY() const
{
    const float fScreen =
        static_cast<float>(CGUIComponentManager::GetInstance().GetGfxWrap().GetVirtualScreenHeight());
    return m_rkOwner.GetCurrentHeight() / 2.0f - fScreen / 2.0f + m_rkOwner.GetCurrentAbsYPos();
}

float CGUIBitmapPlane::GetWidthCorrected() const
{
    // The width follows the owner in proportion: a plane of 50 set at an owner width of 200 counts
    // as 75 once the owner is 300 wide. A reference of zero has no ratio and gives 0.
    return m_fReferenceWidth == 0.0f ? 0.0f : m_rkOwner.GetCurrentWidth() / m_fReferenceWidth * m_fWidth;
}

float CGUIBitmapPlane::GetHeightCorrected() const
{
    return m_fReferenceHeight == 0.0f ? 0.0f : m_rkOwner.GetCurrentHeight() / m_fReferenceHeight * m_fHeight;
}

void CGUIBitmapPlane::SetTexUsed(float fU, float fV)
{
    // The old factors are divided out below, so with either of them zero the call changes nothing.
    if (m_fTexUsedU == 0.0f || m_fTexUsedV == 0.0f || (fU == m_fTexUsedU && fV == m_fTexUsedV))
    {
        return;
    }
    for (unsigned int i = 0; i < m_kTexCoords.GetQuantity(); ++i)
    {
        // Takes out the old factor before applying the new one, so GetCoordinate keeps its
        // results: 0.75 stored at a factor of 0.75 becomes 0.5 at a factor of 0.5.
        m_kTexCoords[i] =
            (i & 1u) == 0 ? m_kTexCoords[i] / m_fTexUsedU * fU : m_kTexCoords[i] / m_fTexUsedV * fV;
    }
    m_fTexUsedU = fU;
    m_fTexUsedV = fV;
}

void CGUIBitmapPlane::DoDraw()
{
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "),
        Zt_String("DoDraw of an CGUIBaseBitmap has been called! This may happen, if the used "
                  "GfxWrapper does not support render2Bitmap\n"));
}

float CGUIBitmapPlane::Get2DPlaneDistance()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const int iWidth = static_cast<int>(rkGfx.GetVirtualScreenWidth());
    const int iHeight = static_cast<int>(rkGfx.GetVirtualScreenHeight());
    // The cached screen size starts as 0 by 0, so the first call with a real screen computes the
    // distance.
    if (iWidth == m_iCachedScreenWidth && iHeight == m_iCachedScreenHeight)
    {
        return m_fCachedPlaneDistance;
    }
    m_iCachedScreenWidth = iWidth;
    m_iCachedScreenHeight = iHeight;
    const float fHalfAngle = m_fFieldOfView * 0.5f * 0.017453292f;
    // The tangent of a zero angle is 0, so a fixed cotangent replaces the division.
    const float fCotangent = fHalfAngle == 0.0f ? 57.28996f : 1.0f / std::tan(fHalfAngle);
    // The depth at which the screen's width just fills the view angle: 50 degrees and a width of
    // 800 give 400 * 2.1445, about 858.
    m_fCachedPlaneDistance = static_cast<float>(iWidth) * 0.5f * fCotangent;
    return m_fCachedPlaneDistance;
}

void CGUIBitmapPlane::ResetRotation()
{
    m_fRotationX = 0.0f;
    m_fRotationY = 0.0f;
    m_fRotationZ = 0.0f;
}

void CGUIBitmapPlane::SetXPos2D(float fX)
{
    // The inverse of GetXPos2D: in an owner of 200, a plane of 100 placed at 10 gets the offset
    // -40. Both current widths enter here, so a later change of the owner's width moves the
    // position.
    m_fXOffset = fX - (m_rkOwner.GetCurrentWidth() - m_fWidth) / 2.0f;
    // Setting either 2D coordinate also resets the depth to the 2D plane.
    m_fZ = Get2DPlaneDistance();
}

void CGUIBitmapPlane::SetYPos2D(float fY)
{
    m_fYOffset = fY - (m_rkOwner.GetCurrentHeight() - m_fHeight) / 2.0f;
    m_fZ = Get2DPlaneDistance();
}

void CGUIBitmapPlane::SetPos2D(float fX, float fY)
{
    SetXPos2D(fX);
    SetYPos2D(fY);
}

float CGUIBitmapPlane::GetXPos2D() const
{
    return (m_rkOwner.GetCurrentWidth() - m_fWidth) / 2.0f + m_fXOffset;
}

float CGUIBitmapPlane::GetYPos2D() const
{
    return (m_rkOwner.GetCurrentHeight() - m_fHeight) / 2.0f + m_fYOffset;
}

CGUIRect CGUIBitmapPlane::GetScreenArea() const
{
    // The owner's whole rectangle; the plane's own size and offset do not enter.
    return m_rkOwner.GetCurrentScreenRect();
}
