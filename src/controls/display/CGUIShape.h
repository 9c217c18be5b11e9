/*
 * Declares the polygon control, which holds its points twice: as given, and as last computed for
 * the screen. Setters change just the stored settings, and the drawn points follow at the next
 * drawing. Line width, colours, point mode and transform are independent of the list, so they can
 * be set before or after the points.
 */
#pragma once

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "zt/Zt_TArray.h"
#include <memory>

// A polygon of points inside the object, absolute or each relative to the one before,
// optionally scaled about the top-left corner, rotated about the centre and moved.
class CGUIShape : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    enum ColorIndex_t : unsigned int
    {
        INDEX_BORDERCOLOR = 0,
        INDEX_COLOR = 1
    };

    static constexpr int CONTROL_CLASS_ID = -23;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIShape();
    CGUIShape(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const ObjectHandle_t& eID);
    ~CGUIShape() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    // Rebuilds the drawn array at each call, so the cost of adding many points grows with the
    // square of their number.
    void AddPoint(CGUIPoint kPoint);
    void ClearPoints();
    // Counts the stored points; the drawn count is lower if memory for the array was short.
    unsigned int GetPointCount() const { return m_kPoints.GetQuantity(); }

    void SetColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR, uiColor);
    }
    // Ties the slot to a global property, where the overload above gives it a colour of its own.
    void SetColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_COLOR, eProperty);
    }
    void SetBorderColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_BORDERCOLOR, uiColor);
    }
    void SetBorderColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_BORDERCOLOR, eProperty);
    }
    unsigned int GetColor() const { return GetColorValue(INDEX_COLOR); }
    unsigned int GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }

    // These store only: the next drawing uses the new values.
    void SetLineWidth(const float& fWidth) { m_fLineWidth = fWidth; }
    // Does not convert the stored points, just how they are read: the same list gives a different
    // figure.
    void SetRelative(const bool& bRelative) { m_bRelative = bRelative; }
    void SetFilled(const bool& bFilled) { m_bFilled = bFilled; }
    void SetTransformActive(const bool& bActive) { m_bTransformActive = bActive; }
    void SetScale(const CGUIPoint& kScale) { m_kScale = kScale; }
    // In degrees, positive turns clockwise on the screen.
    void SetRotation(const float& fRotation) { m_fRotation = fRotation; }
    void SetTranslate(const CGUIPoint& kTranslate) { m_kTranslate = kTranslate; }
    float GetLineWidth() const { return m_fLineWidth; }
    bool GetRelative() const { return m_bRelative; }
    bool GetFilled() const { return m_bFilled; }
    bool GetTransformActive() const { return m_bTransformActive; }
    CGUIPoint GetScale() const { return m_kScale; }
    float GetRotation() const { return m_fRotation; }
    CGUIPoint GetTranslate() const { return m_kTranslate; }

    // Recomputes the drawn points; true makes the array anew for the current points.
    void UpdatePoints(const bool& bReallocate);

private:
    // Not copyable: the drawn points have a single owner.
    CGUIShape(const CGUIShape&) = delete;
    CGUIShape& operator=(const CGUIShape&) = delete;

    void Init();
    void DeInit();

    float m_fLineWidth;
    bool m_bRelative;
    // The points as given, in the object's coordinates or as steps from the one before. Changing
    // their number must be followed by UpdatePoints(true).
    Zt_TArray<CGUIPoint> m_kPoints;
    bool m_bFilled;
    // While false, scale, rotation and translation are kept and streamed but have no effect.
    bool m_bTransformActive;
    // Factors for x and y; 1 leaves the size unchanged.
    CGUIPoint m_kScale;
    float m_fRotation;
    CGUIPoint m_kTranslate;
    // Number of valid entries in the array below, 0 whenever that is null.
    unsigned int m_uiDrawnPointCount;
    // Absolute screen coordinates, valid for the position, size and settings at the last
    // UpdatePoints. Null without points or after a failed allocation.
    std::unique_ptr<CGUIPoint[]> m_pkDrawnPoints;
};
