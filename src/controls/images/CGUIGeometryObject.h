#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"

// Draws one primitive inside its rectangle: a line, an ellipse, a rectangle, an arc
// or a ring, with a fill colour (also that of the lines), a border colour and a line
// thickness. Outlines lie inside the rectangle, inset by half the extra thickness.
class CGUIGeometryObject : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    enum PrimitiveShape_t : int
    {
        SHAPE_DIAGONAL_DOWN = 0,
        SHAPE_DIAGONAL_UP = 1,
        SHAPE_VERTICAL_LINE = 2,
        SHAPE_HORIZONTAL_LINE = 3,
        SHAPE_ELLIPSE = 4,
        SHAPE_RECTANGLE = 5,
        SHAPE_ARC = 6,
        SHAPE_RING = 7
    };

    enum ColorIndex_t : unsigned int
    {
        INDEX_BORDERCOLOR = 0,
        INDEX_COLOR = 1
    };

    static constexpr int CONTROL_CLASS_ID = -11;
    static constexpr unsigned int CLASS_VERSION = 5;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUIGeometryObject();
    CGUIGeometryObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const unsigned int& uiColor, PrimitiveShape_t eShape,
                       const float& fThickness, const bool& bFilled, const ObjectHandle_t& eID);
    CGUIGeometryObject(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const unsigned int& uiColor, const unsigned int& uiBorderColor,
                       PrimitiveShape_t eShape, const float& fThickness, const bool& bFilled,
                       const ObjectHandle_t& eID);
    CGUIGeometryObject(const CGUIGeometryObject& kSource);
    CGUIGeometryObject& operator=(const CGUIGeometryObject& kSource);
    ~CGUIGeometryObject() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    // A shape looks the same pressed, dragged or focussed.
    bool ShowsHighlightOrFocus() const override { return false; }

    void Init();

    unsigned int GetColor() const { return GetColorValue(INDEX_COLOR); }
    unsigned int GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }
    // Colour setters always invalidate.
    void SetColor(const unsigned int& uiColor);
    void SetColor(const GlobalProperty_t& eProperty);
    void SetBorderColor(const unsigned int& uiColor);
    void SetBorderColor(const GlobalProperty_t& eProperty);

    // These invalidate only on a change (a NaN counts as one).
    void SetShape(PrimitiveShape_t eShape);
    void SetThickness(const float& fThickness);
    void SetFilled(const bool& bFilled);
    void SetStartAngle(const float& fAngle);
    void SetEndAngle(const float& fAngle);
    void SetRotationAngle(const float& fAngle);
    void SetRingWidth(const float& fWidth);

    PrimitiveShape_t GetShape() const { return m_eShape; }
    float GetThickness() const { return m_fThickness; }
    bool GetFilled() const { return m_bFilled; }
    float GetStartAngle() const { return m_fStartAngle; }
    float GetEndAngle() const { return m_fEndAngle; }
    float GetRotationAngle() const { return m_fRotationAngle; }
    float GetRingWidth() const { return m_fRingWidth; }

private:
    void CopyGeometry(const CGUIGeometryObject& kSource);
    void UpdateInset() { m_fInset = (m_fThickness - 1.0f) * 0.5f; }
    // Stores the value; true when it differs from the old one.
    static bool Change(float& rfStored, const float& fValue);
    void SetForeground(const unsigned int& uiColor) const;

    PrimitiveShape_t m_eShape;
    float m_fThickness;
    bool m_bFilled;
    float m_fStartAngle;
    float m_fEndAngle;
    float m_fRotationAngle;
    float m_fRingWidth;
    float m_fInset;
};
