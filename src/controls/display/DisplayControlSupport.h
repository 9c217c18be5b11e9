#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/GUIServices.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"

#include <cmath>

// What the calendar, clock, graph and plot share: resource swaps, axis label decimals
// and the numbered line colour slots.
namespace displaycontrol
{
using GUIServices::Gfx;
using GUIServices::Registry;

// Frees the old resource and requests the new one when they differ; true on a change.
bool ReplaceImage(ImageResource_t& reStored, const ImageResource_t& eImage);
bool ReplaceFont(FontResource_t& reStored, const FontResource_t& eFont);
// Sets a colour slot, literal or bound to a property, and repaints the object.
template <class Color_t>
void SetSlotColor(CGUIColorPropertyObserver& rkSlots, CGUIObject& rkObject, const unsigned int& uiSlot,
                  const Color_t& kColor)
{
    rkSlots.SetColorProperty(uiSlot, kColor);
    rkObject.InvalidateArea();
}

// Stores a setting and repaints the object.
template <class Value_t> void StoreAndRepaint(CGUIObject& rkObject, Value_t& rkField, const Value_t& kValue)
{
    rkField = kValue;
    rkObject.InvalidateArea();
}

// Frees a font or image unless the registry is already gone.
void FreeFont(const FontResource_t& eFont);
void FreeImage(const ImageResource_t& eImage);

const unsigned char MAX_DECIMALS = 7;

// The fewest decimals (at most 7) that show the label step (spacing x scaling) exactly.
// The count is reset, the fractional flag only ever set.
void CalcAxisDecimals(const unsigned int& uiLabelSpacing, const float& fScaling, bool& rbFractional,
                      unsigned char& rucDecimals);
// A label value: truncated to an integer unless fractional, then with the decimals.
Zt_String AxisLabelText(const float& fValue, const bool& bFractional, const unsigned char& ucDecimals);

// Grid positions from a first line: stepped back by the spacing while still beyond the
// limit, then forward while not beyond the end. Counted in whole steps, so a coordinate too
// large for a float step to move still ends the walk.
template <class Visit_t>
void WalkGrid(const float& fFirst, const float& fLimit, const float& fEnd, const float& fSpacing,
              Visit_t kVisit)
{
    if (!(fSpacing > 0.0f) || !(fFirst == fFirst) || !(fEnd - fLimit < 1.0e7f))
    {
        return;
    }
    double dStart = fFirst;
    if (dStart > fLimit)
    {
        dStart -= std::ceil((dStart - fLimit) / fSpacing) * fSpacing;
    }
    for (double dStep = 0.0; dStart + dStep * fSpacing <= fEnd; dStep += 1.0)
    {
        kVisit(static_cast<float>(dStart + dStep * fSpacing));
    }
}

// Line colour slots from the first line slot on; the count grows with opaque black for
// the slots skipped.
const unsigned int MAX_LINE_COLORS = 10;
void SetLineColorSlot(CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot,
                      unsigned int& ruiCount, const unsigned int& uiIndex, const ColorValue_t& kColor);
void RemoveLineColorSlots(CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot);
// "LineColors" and the "Color" entries: at most ten are written; of more read, only the
// first ten are kept. A negative count is a stream error.
void ReadLineColors(CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot,
                    unsigned int& ruiCount);
void WriteLineColors(const CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot,
                     const unsigned int& uiCount);
// The axis and line accessors that the graph and the plot share: the axis colour in
// slot INDEX_AXISCOLOR, line i's colour in slot INDEX_LINECOLOR + i, the label font and
// the two line widths. Control_t is the control that derives from it.
template <class Control_t> class CAxisAndLines
{
public:
    void SetAxisColor(const unsigned int& uiColor)
    {
        SetSlotColor(Self(), Self(), Control_t::INDEX_AXISCOLOR, uiColor);
    }
    void SetAxisColor(const GlobalProperty_t& eProperty)
    {
        SetSlotColor(Self(), Self(), Control_t::INDEX_AXISCOLOR, eProperty);
    }
    unsigned int GetAxisColor() const { return Self().GetColorValue(Control_t::INDEX_AXISCOLOR); }
    void SetLineColor(const unsigned int& uiIndex, const unsigned int& uiColor)
    {
        SetLineColor(uiIndex, ColorValue_t(ColorValue_t::COLOR_LITERAL, uiColor));
    }
    void SetLineColor(const unsigned int& uiIndex, const GlobalProperty_t& eProperty)
    {
        SetLineColor(uiIndex,
                     ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(eProperty)));
    }
    unsigned int GetLineColor(const unsigned int& uiIndex) const
    {
        return Self().GetColorValue(Control_t::INDEX_LINECOLOR + uiIndex);
    }
    unsigned int GetNumberOfLineColors() const { return m_uiNumberOfLineColors; }
    void SetFontID(const FontResource_t& eFont)
    {
        if (ReplaceFont(m_eFont, eFont))
        {
            Self().InvalidateArea();
        }
    }
    FontResource_t GetFontID() const { return m_eFont; }
    void SetAxisLineWidth(const float& fWidth) { m_fAxisLineWidth = fWidth; }
    float GetAxisLineWidth() const { return m_fAxisLineWidth; }
    void SetLineWidth(const float& fWidth) { StoreAndRepaint(Self(), m_fLineWidth, fWidth); }
    float GetLineWidth() const { return m_fLineWidth; }

protected:
    void SetLineColor(const unsigned int& uiIndex, const ColorValue_t& kColor)
    {
        SetLineColorSlot(Self(), Control_t::INDEX_LINECOLOR, m_uiNumberOfLineColors, uiIndex, kColor);
        Self().InvalidateArea();
    }

    FontResource_t m_eFont = FontResource_t(0);
    float m_fAxisLineWidth = 1.0f;
    float m_fLineWidth = 1.0f;
    unsigned int m_uiNumberOfLineColors = 1;

private:
    Control_t& Self() { return static_cast<Control_t&>(*this); }
    const Control_t& Self() const { return static_cast<const Control_t&>(*this); }
};
} // namespace displaycontrol
