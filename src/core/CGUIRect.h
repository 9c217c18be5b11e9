#pragma once

// A pair of float coordinates in pixels.
class CGUIPoint
{
public:
    CGUIPoint() : m_fX(0.0f), m_fY(0.0f) {}
    CGUIPoint(const float& fX, const float& fY) : m_fX(fX), m_fY(fY) {}
    CGUIPoint(const CGUIPoint& kOther) = default;
    CGUIPoint& operator=(const CGUIPoint& kOther) = default;

    // Negates in place (0 becomes -0) and returns the point itself.
    CGUIPoint& operator-();

    // "X" and "Y", without version or tags.
    void ReadFromStream();
    void WriteToStream();

    float m_fX;
    float m_fY;
};

// A float rectangle covering left <= x < right and top <= y < bottom. Operations that
// set all four edges recompute the validity flag (left < right and top < bottom);
// writing single edges or the flag directly, and moving, leave it as it is.
class CGUIRect
{
public:
    CGUIRect();
    CGUIRect(const float& fLeft, const float& fTop, const float& fRight, const float& fBottom);
    CGUIRect(const CGUIPoint& kTopLeft, const CGUIPoint& kBottomRight);
    CGUIRect(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight);
    CGUIRect(const CGUIRect& kOther) = default;
    CGUIRect& operator=(const CGUIRect& kOther) = default;

    CGUIRect& Assign(const float& fLeft, const float& fTop, const float& fRight, const float& fBottom);
    CGUIRect& Assign(const CGUIPoint& kTopLeft, const float& fWidth, const float& fHeight);

    // Both valid and sharing area; touching edges do not overlap.
    bool Overlaps(const CGUIRect& kOther) const;
    // Invalid operands are ignored.
    CGUIRect& Union(const CGUIRect& kOther);
    // Invalidity spreads; an emptied result keeps its computed edges.
    CGUIRect& InterSect(const CGUIRect& kOther);
    // Orders the edges, but only of a rectangle whose flag is set.
    void Normalise();
    CGUIRect& Move(const CGUIPoint& kOffset);
    CGUIRect& Move(float fDX, float fDY);
    CGUIRect& MoveTo(float fX, float fY);

    // "ClassVersion" 1, then "X", "Y", "Width" and "Height".
    void ReadFromStream();
    void WriteToStream();

    bool m_bValid;
    float m_fX1;
    float m_fY1;
    float m_fX2;
    float m_fY2;
};
