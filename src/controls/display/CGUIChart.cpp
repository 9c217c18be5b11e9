/*
 * Draws a chart control that plots one or more value series against their index, as points, lines,
 * bars or stacked forms, with axes, ticks, labels and helper lines. Its state rests on three
 * rectangles: the focus area is the window of data shown, the chart area is the pixels it is
 * mapped onto, and the data area is the padded bounds of the data that navigation is held to.
 * Setters and new data change values or raise a flag and invalidate; DoDraw then brings the data
 * area and the layout up to date before it draws. The transformations divide by the sizes of the
 * window and the chart area, so CanTransform has to hold before their results are used. Dragging
 * and zooming change the focus area, and the two stream methods have to keep the same order of
 * fields.
 */
#include "controls/display/CGUIChart.h"

#include "controls/HeldResources.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_Printf.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>

using GUIServices::Gfx;
using GUIServices::LogError;
using GUIServices::Registry;

namespace
{
const unsigned int cuiOpaqueBlack = 0xFF000000u;
const float cfAreaFactor = 1.1f;
// The remaining tenth of a unit stays empty, which keeps the bars of neighbouring indices apart.
const float cfBarFill = 0.9f;
// FormatString recognises a whole number by five zeros behind the point, so a text made with fewer
// decimals would no longer be cut back to its whole part.
const unsigned char cucDecimals = 6;

bool Finite(float fValue)
{
    return std::isfinite(fValue);
}

bool FiniteRect(const CGUIRect& kRect)
{
    return Finite(kRect.m_fX1) && Finite(kRect.m_fY1) && Finite(kRect.m_fX2) && Finite(kRect.m_fY2);
}

// Every pan rounds the window's span a little; a step that lands a hair off a whole
// number (or, below 1, a power of two) is that number, so the labels keep their step.
const float cfStepSlack = 1e-4f;

// A text cut before byte index uiAt (ASCII number texts only).
void CutAt(Zt_String& rkText, const std::string& kAscii, std::string::size_type uiAt)
{
    rkText = Zt_String(kAscii.substr(0, uiAt).c_str());
}

// Float rounding puts a tick that belongs on an end of an axis a hair inside or
// outside it; this many pixels outside still count as on the axis.
const float cfTickSlack = 0.01f;

// The margins and the labels' step settle in two or three passes; a pair of heights that
// alternates settles on the last one.
const int ciMarginPasses = 4;

// The first tick of an axis whose ticks come every fStep pixels from fFirst (0 to
// fStep): the one a step before it when that one lies on the axis.
float FirstTick(float fFirst, float fStep)
{
    // With a step of 20, a first tick at 19.995 reaches 19.99 and becomes -0.005, so the tick on
    // the start of the axis is not lost to rounding. A first tick at 12 stays where it is.
    return fFirst >= fStep - cfTickSlack ? fFirst - fStep : fFirst;
}

// The ticks from fFirst every fStep pixels on an axis of fLength pixels, both ends
// included; far more than any screen shows at most, so that a step lost in float
// precision cannot stall the walk.
unsigned int TickCount(float fFirst, float fLength, float fStep)
{
    // An axis of 100 pixels with ticks every 20 from 0 gives 100.01 / 20 = 5.0005, cut to 5, plus
    // one for the tick at fFirst itself: 6 ticks, at 0, 20, 40, 60, 80 and 100.
    const float fFit = (fLength + cfTickSlack - fFirst) / fStep;
    // Written as a negated comparison so that NaN, which fails every comparison, also ends with no
    // ticks.
    if (!(fFit >= 0.0f))
    {
        return 0;
    }
    // The limit is tested before the cast, because converting a float too large for an unsigned
    // int is undefined.
    return fFit < 100000.0f ? static_cast<unsigned int>(fFit) + 1 : 100000u;
}

// ToASCII_Alloc hands over a buffer that has to be released with delete[] here. A null result
// becomes an empty string.
std::string Ascii(const Zt_String& kText)
{
    char* pcText = kText.ToASCII_Alloc();
    std::string kResult = pcText != nullptr ? pcText : "";
    delete[] pcText;
    return kResult;
}

const unsigned int cuiAxisColor = 0xFF000000u;
const unsigned int cuiTextColor = 0xFF9A3001u;
const unsigned int cuiPointColor = 0xFF5D06E9u;
const unsigned int cuiLineColor = 0xFF4B6113u;
} // namespace

// The constructors differ mainly in the value range: this one starts at -50 to 150, the next at 0
// to 100, and the other two take it from the caller. Where no colours are passed, the bars share
// the line colour.
CGUIChart::CGUIChart() : CGUIObject(), CGUIColorPropertyObserver()
{
    Init(cuiAxisColor, cuiTextColor, cuiLineColor, cuiPointColor, cuiLineColor, 1.0f, 2.0f, 10.0f, 6.0f, 10,
         10, -50.0f, 150.0f, 0.0f, 0);
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init(cuiAxisColor, cuiTextColor, cuiLineColor, cuiPointColor, cuiLineColor, 1.0f, 2.0f, 10.0f, 6.0f, 10,
         10, 0.0f, 100.0f, 0.0f, 0);
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, int iScalingX, int iScalingY, float fRangeY1, float fRangeY2,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init(cuiAxisColor, cuiTextColor, cuiLineColor, cuiPointColor, cuiLineColor, 1.0f, 2.0f, 10.0f, 6.0f,
         static_cast<unsigned int>(iScalingX), static_cast<unsigned int>(iScalingY), fRangeY1, fRangeY2, 0.0f,
         0);
}

CGUIChart::CGUIChart(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, unsigned int uiAxisColor, unsigned int uiTextColor,
                     unsigned int uiLineColor, unsigned int uiPointColor, unsigned int uiBarColor,
                     float fAxisLineWidth, float fDrawLineWidth, float fScaleLength, float fPointSize,
                     unsigned int uiScalingX, unsigned int uiScalingY, float fRangeY1, float fRangeY2,
                     float fUnused, unsigned int uiUnused, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init(uiAxisColor, uiTextColor, uiLineColor, uiPointColor, uiBarColor, fAxisLineWidth, fDrawLineWidth,
         fScaleLength, fPointSize, uiScalingX, uiScalingY, fRangeY1, fRangeY2, fUnused, uiUnused);
}

CGUIChart::~CGUIChart()
{
    DeInit();
}

// Shared by all constructors. The last two parameters are taken but not used. The fields that the
// layout reads (margin, tick length, axis representations, scaling) have to be set before the two
// Recalculate calls at the end.
void CGUIChart::Init(unsigned int uiAxisColor, unsigned int uiTextColor, unsigned int uiLineColor,
                     unsigned int uiPointColor, unsigned int uiBarColor, float fAxisLineWidth,
                     float fDrawLineWidth, float fScaleLength, float fPointSize, unsigned int uiScalingX,
                     unsigned int uiScalingY, float fRangeY1, float fRangeY2, float /*fUnused*/,
                     unsigned int /*uiUnused*/)
{
    SetStreamName(Zt_String("GUIChart"));
    SetImages(ImageResource_t(0));
    if (Registry().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
    // The X range starts at 0 to 100 for every constructor; only the Y range is a parameter.
    SetRangeX(0, 100);
    SetRangeY(fRangeY1, fRangeY2);
    SetFont(FontResource_t(0));
    // One empty series exists from the start, because AddData puts its values into series 0 as
    // long as no data pool connector is attached.
    m_kSeries.SetQuantity(0, false);
    m_kSeries.SetQuantity(1, false);
    AddColorProperty(INDEX_AXISCOLOR, false, uiAxisColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_TEXTCOLOR, false, uiTextColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_POINTCOLOR, false, uiPointColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_LINECOLOR, false, uiLineColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_BARCOLOR, false, uiBarColor, GlobalProperty_t(0));
    // These counts tell how many colour slots of each kind are registered, here the one of each
    // added above. SetSeriesColor and AddSeriesColor derive the next free slot from them, so count
    // and registered slots have to change together.
    m_uiPointColorCount = m_uiLineColorCount = m_uiBarColorCount = 1;
    m_fMargin = 10.0f;
    m_fLeftOffset = m_fBottomOffset = 0.0f;
    m_fAxisLineWidth = fAxisLineWidth;
    m_fDrawLineWidth = fDrawLineWidth;
    m_fScaleLength = fScaleLength;
    m_fPointRadius = fPointSize / 2.0f;
    m_uiScalingXAxis = uiScalingX;
    m_uiScalingYAxis = uiScalingY;
    // Helper lines are drawn horizontally for 1, vertically for 2 and both ways for 3, as the
    // tests in DrawYAxis and DrawXAxis show.
    m_eHelperLines = 3;
    AddColorProperty(INDEX_HELPERHORCOLOR, false, cuiOpaqueBlack, GlobalProperty_t(0));
    AddColorProperty(INDEX_HELPERVERCOLOR, false, cuiOpaqueBlack, GlobalProperty_t(0));
    AddColorProperty(INDEX_SELECTIONCOLOR, false, cuiOpaqueBlack, GlobalProperty_t(0));
    m_bShowBarData = false;
    m_bRestrictNavigation = true;
    m_fZoomFactorX = m_fZoomFactorY = 1.2f;
    m_eDataRepresentation = REPRESENTATION_LINES_AND_POINTS;
    // For either axis, 2 draws the line and its ticks and 3 adds the labels. The margins computed
    // in RecalculateChartOffsets follow the same two values.
    m_eXAxisRepresentation = m_eYAxisRepresentation = 3;
    m_iStartValueX = 0;
    m_bDataChanged = false;
    m_fPointSelectionTolerance = m_fBarWidth = m_fUnitWidth = 0.0f;
    m_uiSelectedSeries = m_uiSelectedIndex = 0;
    m_bSelectionValid = false;
    m_bDragActive = false;
    RecalculateChartOffsets();
    RecalculateChartArea();
    // Laid out before its font and data are given: its first layout measures again.
    m_bMarginsStale = true;
}

// Runs from the destructor and also at the start of ReadFromStream, so it has to leave the object
// in a state that can be filled again.
void CGUIChart::DeInit()
{
    // The registry may have no resource manager at this point; then there is nothing to give the
    // image and the font back to.
    if (Registry().HasResourceManager())
    {
        Registry().GetResourceManager().FreeImageResource(m_eBackgroundImage);
        Registry().GetResourceManager().FreeFontResource(m_eTextFont);
    }
    // Walks every index from the first point colour to the last possible bar colour, whether or
    // not a colour was added there. It therefore depends on the order of the INDEX_ constants.
    for (unsigned int i = INDEX_POINTCOLOR; i < INDEX_BARCOLOR + MAX_SERIES_COLORS; ++i)
    {
        RemoveColorProperty(i);
    }
}

// ---- accessors

void CGUIChart::SetDataRepresentation(const DataRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eDataRepresentation)
    {
        m_eDataRepresentation = eRepresentation;
        // The data area depends on the representation: stacked forms are bounded by sums, and bars
        // start half a unit further left. Without this flag UpdateDataArea would return at once
        // and keep the old bounds.
        m_bDataChanged = true;
        InvalidateArea();
    }
}

void CGUIChart::SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eXAxisRepresentation)
    {
        m_eXAxisRepresentation = eRepresentation;
        InvalidateArea();
    }
}

void CGUIChart::SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation)
{
    if (eRepresentation != m_eYAxisRepresentation)
    {
        m_eYAxisRepresentation = eRepresentation;
        InvalidateArea();
    }
}

void CGUIChart::SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eRepresentation)
{
    if (eRepresentation != m_eHelperLines)
    {
        m_eHelperLines = eRepresentation;
        InvalidateArea();
    }
}

void CGUIChart::SetShowBarData(const bool& bShow)
{
    if (bShow != m_bShowBarData)
    {
        m_bShowBarData = bShow;
        InvalidateArea();
    }
}

// Each use defines two overloads of one setter, one for a plain colour value and one for a global
// property that supplies the colour.
#define TAMSEL_CHART_FIXED_COLOR(Name, Index)                                                                \
    void CGUIChart::Name(const unsigned int& uiColor)                                                        \
    {                                                                                                        \
        SetColorProperty(Index, uiColor);                                                                    \
        InvalidateArea();                                                                                    \
    }                                                                                                        \
    void CGUIChart::Name(const GlobalProperty_t& eProperty)                                                  \
    {                                                                                                        \
        SetColorProperty(Index, eProperty);                                                                  \
        InvalidateArea();                                                                                    \
    }

TAMSEL_CHART_FIXED_COLOR(SetAxisColor, INDEX_AXISCOLOR)
TAMSEL_CHART_FIXED_COLOR(SetTextLabelColor, INDEX_TEXTCOLOR)
TAMSEL_CHART_FIXED_COLOR(SetSelectionColor, INDEX_SELECTIONCOLOR)
TAMSEL_CHART_FIXED_COLOR(SetHorizontalHelperLineColor, INDEX_HELPERHORCOLOR)
TAMSEL_CHART_FIXED_COLOR(SetVerticalHelperLineColor, INDEX_HELPERVERCOLOR)
#undef TAMSEL_CHART_FIXED_COLOR

void CGUIChart::SetSeriesColor(unsigned int uiBase, unsigned int& ruiCount, const unsigned int& uiSeries,
                               const unsigned int* puiColor, const GlobalProperty_t* peProperty,
                               const char* pcOperation)
{
    // A tenth series would write into the first slot of the next kind.
    if (uiSeries >= MAX_SERIES_COLORS)
    {
        LogError((std::string("CGUIChart::") + pcOperation + ": Series index must be below 10. Ignored.\n")
                     .c_str());
        return;
    }
    // Slots are filled without gaps. With two colours present, setting series 4 first adds series
    // 2 and 3 in opaque black, then series 4, and the count becomes 5.
    if (uiSeries >= ruiCount)
    {
        for (unsigned int i = ruiCount; i < uiSeries; ++i)
        {
            AddColorProperty(uiBase + i, false, cuiOpaqueBlack, GlobalProperty_t(0));
        }
        // The 0 is only a placeholder; the slot has to exist before SetColorProperty below gives
        // it the real colour.
        AddColorProperty(uiBase + uiSeries, false, 0, GlobalProperty_t(0));
        ruiCount = uiSeries + 1;
    }
    // Callers pass exactly one of the two pointers. When the colour is null, the property is
    // dereferenced without a further test.
    if (puiColor != nullptr)
    {
        SetColorProperty(uiBase + uiSeries, *puiColor);
    }
    else
    {
        SetColorProperty(uiBase + uiSeries, *peProperty);
    }
    InvalidateArea();
}

void CGUIChart::SetLineColor(const unsigned int& uiSeries, const unsigned int& uiColor)
{
    SetSeriesColor(INDEX_LINECOLOR, m_uiLineColorCount, uiSeries, &uiColor, nullptr, "SetLineColor");
}

void CGUIChart::SetLineColor(const unsigned int& uiSeries, const GlobalProperty_t& eProperty)
{
    SetSeriesColor(INDEX_LINECOLOR, m_uiLineColorCount, uiSeries, nullptr, &eProperty, "SetLineColor");
}

void CGUIChart::SetPointColor(const unsigned int& uiSeries, const unsigned int& uiColor)
{
    SetSeriesColor(INDEX_POINTCOLOR, m_uiPointColorCount, uiSeries, &uiColor, nullptr, "SetPointColor");
}

void CGUIChart::SetPointColor(const unsigned int& uiSeries, const GlobalProperty_t& eProperty)
{
    SetSeriesColor(INDEX_POINTCOLOR, m_uiPointColorCount, uiSeries, nullptr, &eProperty, "SetPointColor");
}

void CGUIChart::SetBarColor(const unsigned int& uiSeries, const unsigned int& uiColor)
{
    SetSeriesColor(INDEX_BARCOLOR, m_uiBarColorCount, uiSeries, &uiColor, nullptr, "SetBarColor");
}

void CGUIChart::SetBarColor(const unsigned int& uiSeries, const GlobalProperty_t& eProperty)
{
    SetSeriesColor(INDEX_BARCOLOR, m_uiBarColorCount, uiSeries, nullptr, &eProperty, "SetBarColor");
}

// The slots of the three kinds are addressed by base plus series, so an index of 10 or more could
// read a colour of another kind. Such a series gets 0 instead.
unsigned int CGUIChart::GetLineColor(const unsigned int& uiSeries) const
{
    return uiSeries < MAX_SERIES_COLORS ? GetColorValue(INDEX_LINECOLOR + uiSeries) : 0;
}

unsigned int CGUIChart::GetPointColor(const unsigned int& uiSeries) const
{
    return uiSeries < MAX_SERIES_COLORS ? GetColorValue(INDEX_POINTCOLOR + uiSeries) : 0;
}

unsigned int CGUIChart::GetBarColor(const unsigned int& uiSeries) const
{
    return uiSeries < MAX_SERIES_COLORS ? GetColorValue(INDEX_BARCOLOR + uiSeries) : 0;
}

// Appends behind the last registered slot, where SetSeriesColor addresses a given series. The
// count moves up only after the slot is added, and an eleventh colour is logged and dropped.
void CGUIChart::AddSeriesColor(unsigned int uiBase, unsigned int& ruiCount, const unsigned int& uiColor)
{
    if (ruiCount >= MAX_SERIES_COLORS)
    {
        LogError("CGUIChart::AddColor: No room for another series colour. Ignored.\n");
        return;
    }
    AddColorProperty(uiBase + ruiCount, false, uiColor, GlobalProperty_t(0));
    ++ruiCount;
}

void CGUIChart::AddDrawLineColor(const unsigned int& uiColor)
{
    AddSeriesColor(INDEX_LINECOLOR, m_uiLineColorCount, uiColor);
}

void CGUIChart::AddDrawPointColor(const unsigned int& uiColor)
{
    AddSeriesColor(INDEX_POINTCOLOR, m_uiPointColorCount, uiColor);
}

void CGUIChart::AddBarColor(const unsigned int& uiColor)
{
    AddSeriesColor(INDEX_BARCOLOR, m_uiBarColorCount, uiColor);
}

void CGUIChart::SetImages(const ImageResource_t& eBackground)
{
    ReplaceHeld(m_eBackgroundImage, eBackground);
}

void CGUIChart::SetFont(const FontResource_t& eFont)
{
    // Has to compare before the next line replaces the held font. The flag is only ever raised
    // here, so a change still waiting to be measured is not lost when the same font is set again;
    // RecalculateChartArea lowers it.
    m_bMarginsStale = m_bMarginsStale || eFont != m_eTextFont;
    ReplaceHeld(m_eTextFont, eFont);
}

void CGUIChart::SetStandardImages()
{
    SetImages(ImageResource_t(0));
}

// Accepts the ends in either order: 100 and 0 give the range 0 to 100. The visible window is set
// to the new range as well, so an earlier pan or zoom along X is gone.
void CGUIChart::SetRangeX(const int& iMin, const int& iMax)
{
    m_fMinValueX = static_cast<float>(iMin < iMax ? iMin : iMax);
    m_fMaxValueX = static_cast<float>(iMin < iMax ? iMax : iMin);
    UpdateFocussedData();
}

void CGUIChart::SetRangeY(const float& fMin, const float& fMax)
{
    m_fMinValueY = fMin < fMax ? fMin : fMax;
    m_fMaxValueY = fMin < fMax ? fMax : fMin;
    UpdateFocussedData();
}

// Reports the configured range and not the window the user has panned or zoomed to. The floats are
// brought back into the int range, since a range read from a stream may lie outside it.
void CGUIChart::GetRangeX(int& riMin, int& riMax) const
{
    riMin = SaturateToInt(m_fMinValueX);
    riMax = SaturateToInt(m_fMaxValueX);
}

void CGUIChart::GetRangeY(float& rfMin, float& rfMax) const
{
    rfMin = m_fMinValueY;
    rfMax = m_fMaxValueY;
}

void CGUIChart::UpdateFocussedData()
{
    m_kFocusArea.m_fX1 = m_fMinValueX < m_fMaxValueX ? m_fMinValueX : m_fMaxValueX;
    m_kFocusArea.m_fX2 = m_fMinValueX < m_fMaxValueX ? m_fMaxValueX : m_fMinValueX;
    SetMinValueY(m_fMinValueY);
    SetMaxValueY(m_fMaxValueY);
    InvalidateArea();
}

// Changes the visible window only, not the configured range, and keeps its lower end at or below
// its upper end. In a window of 0 to 100, a new minimum of 150 makes the old maximum the lower
// end: 100 to 150.
void CGUIChart::SetMinValueY(const float& fValue)
{
    if (fValue > m_kFocusArea.m_fY2)
    {
        m_kFocusArea.m_fY1 = m_kFocusArea.m_fY2;
        m_kFocusArea.m_fY2 = fValue;
    }
    else
    {
        m_kFocusArea.m_fY1 = fValue;
    }
    InvalidateArea();
}

// Mirrors SetMinValueY: a maximum below the present lower end becomes the new lower end, and the
// old lower end becomes the upper one.
void CGUIChart::SetMaxValueY(const float& fValue)
{
    if (fValue < m_kFocusArea.m_fY1)
    {
        m_kFocusArea.m_fY2 = m_kFocusArea.m_fY1;
        m_kFocusArea.m_fY1 = fValue;
    }
    else
    {
        m_kFocusArea.m_fY2 = fValue;
    }
    InvalidateArea();
}

// An index past the end of the list gets its first colour, and an empty list gives opaque black,
// so the caller receives a colour in either case.
unsigned int CGUIChart::GetChartColor(const unsigned int& uiIndex,
                                      const Zt_TArray<unsigned int>& kColors) const
{
    if (kColors.GetQuantity() == 0)
    {
        return cuiOpaqueBlack;
    }
    return uiIndex < kColors.GetQuantity() ? kColors[uiIndex] : kColors[0];
}

// ---- data

const CGUIChart::Series_t* CGUIChart::GetSeries(const unsigned int& uiSeries) const
{
    // The pointer leads into the chart's own array. SetValue can rebuild that array, so the
    // pointer should not be kept across a data update. An index out of range gives null.
    return uiSeries < m_kSeries.GetQuantity() ? &m_kSeries[uiSeries] : nullptr;
}

// Positions count from 1 and are taken from the length before the entry is added. The stacked base
// starts at 0 and gets its real value when CalculateOffsets runs.
void CGUIChart::AppendEntry(Series_t& rkSeries, float fValue)
{
    Data_t kEntry;
    kEntry.m_fValue = fValue;
    kEntry.m_fStackedBase = 0.0f;
    kEntry.m_uiPosition = rkSeries.GetQuantity() + 1;
    rkSeries.AddElement(kEntry, true);
}

// Without a data pool connector the series argument is ignored and everything goes into series 0.
// With one, an index that names no existing series is logged and the value is dropped.
void CGUIChart::AddData(float fValue, unsigned int uiSeries)
{
    if (!HasDataPoolConnector())
    {
        uiSeries = 0;
    }
    if (uiSeries >= m_kSeries.GetQuantity())
    {
        LogError("CGUIChart::AddData: Series index out of range. Ignored.\n");
        return;
    }
    AppendEntry(m_kSeries[uiSeries], fValue);
    m_bDataChanged = true;
    InvalidateArea();
}

// Works on series 0 alone. If it holds uiCount entries or fewer, nothing changes.
void CGUIChart::KeepLastXElemenets(const unsigned int& uiCount)
{
    if (m_kSeries.GetQuantity() == 0)
    {
        return;
    }
    Series_t& rkSeries = m_kSeries[0];
    const unsigned int uiLength = rkSeries.GetQuantity();
    if (uiCount >= uiLength)
    {
        return;
    }
    // Moves the last entries to the front and renumbers them. Keeping 2 of 5 copies index 3 to 0
    // and 4 to 1. The source always lies ahead of the target, so going upward overwrites no entry
    // that is still to be moved.
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const Data_t& rkSource = rkSeries[uiLength - uiCount + i];
        rkSeries[i].m_fValue = rkSource.m_fValue;
        rkSeries[i].m_fStackedBase = rkSource.m_fStackedBase;
        rkSeries[i].m_uiPosition = i + 1;
    }
    rkSeries.SetQuantity(uiCount, true);
    InvalidateArea();
}

// Acts on series 0, the one AddData fills while no connector is attached.
void CGUIChart::WipeAllData()
{
    if (m_kSeries.GetQuantity() != 0)
    {
        m_kSeries[0].SetQuantity(0, false);
    }
    m_bDataChanged = true;
    InvalidateArea();
}

// A missing series or entry counts as 0. CalculateOffsets and the stacked sums in UpdateDataArea
// rely on this when series differ in length.
float CGUIChart::ValueAt(const unsigned int& uiSeries, const unsigned int& uiIndex) const
{
    if (uiSeries >= m_kSeries.GetQuantity() || uiIndex >= m_kSeries[uiSeries].GetQuantity())
    {
        return 0.0f;
    }
    return m_kSeries[uiSeries][uiIndex].m_fValue;
}

float CGUIChart::BaseAt(const unsigned int& uiSeries, const unsigned int& uiIndex) const
{
    if (uiSeries >= m_kSeries.GetQuantity() || uiIndex >= m_kSeries[uiSeries].GetQuantity())
    {
        return 0.0f;
    }
    return m_kSeries[uiSeries][uiIndex].m_fStackedBase;
}

// Gives every entry the sum of the values below it in the stack. Values 3, 4 and 5 at the same
// index get the bases 0, 3 and 7. The series have to be walked in ascending order, because each
// base is built from the finished base of the series before.
void CGUIChart::CalculateOffsets()
{
    for (unsigned int s = 0; s < m_kSeries.GetQuantity(); ++s)
    {
        Series_t& rkSeries = m_kSeries[s];
        for (unsigned int j = 0; j < rkSeries.GetQuantity(); ++j)
        {
            // A shorter series before this one contributes nothing at j.
            rkSeries[j].m_fStackedBase = s == 0 ? 0.0f : ValueAt(s - 1, j) + BaseAt(s - 1, j);
        }
    }
}

// Recomputes the bounds of the data, but only after a change has raised m_bDataChanged. DoDraw
// calls it on each draw, so an unchanged chart does not walk its data again.
void CGUIChart::UpdateDataArea()
{
    if (!m_bDataChanged)
    {
        return;
    }
    m_kDataArea = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    unsigned int uiLongest = 0;
    for (unsigned int s = 0; s < m_kSeries.GetQuantity(); ++s)
    {
        uiLongest = m_kSeries[s].GetQuantity() > uiLongest ? m_kSeries[s].GetQuantity() : uiLongest;
    }
    // Both bounds start at 0, so the area includes the zero line even when all values lie above or
    // below it.
    float fLow = 0.0f;
    float fHigh = 0.0f;
    // Stacked forms are bounded by the sum over all series at an index, the others by the single
    // values.
    const bool bStacked = m_eDataRepresentation == REPRESENTATION_STACKED_LINES_AND_POINTS ||
                          m_eDataRepresentation == REPRESENTATION_STACKED_BARS;
    bool bArea = !bStacked;
    if (bStacked && m_kSeries.GetQuantity() != 0 && m_kSeries[0].GetQuantity() != 0)
    {
        bArea = true;
        for (unsigned int i = 0; i < m_kSeries[0].GetQuantity(); ++i)
        {
            float fSum = 0.0f;
            for (unsigned int s = 0; s < m_kSeries.GetQuantity(); ++s)
            {
                fSum += ValueAt(s, i);
            }
            fLow = fSum < fLow ? fSum : fLow;
            fHigh = fSum > fHigh ? fSum : fHigh;
        }
    }
    else if (!bStacked)
    {
        for (unsigned int s = 0; s < m_kSeries.GetQuantity(); ++s)
        {
            const Series_t& rkSeries = m_kSeries[s];
            for (unsigned int j = 0; j < rkSeries.GetQuantity(); ++j)
            {
                fLow = rkSeries[j].m_fValue < fLow ? rkSeries[j].m_fValue : fLow;
                fHigh = rkSeries[j].m_fValue > fHigh ? rkSeries[j].m_fValue : fHigh;
            }
        }
    }
    if (bArea)
    {
        m_kDataArea.m_fX2 = static_cast<float>(uiLongest);
        // Leaves room above and below the data. For values from 0 to 100 the upper end becomes 110
        // and the lower end 110 - 110 * 1.1 = -11; for values from -50 to 100 the lower end is 110
        // - 160 * 1.1 = -66.
        m_kDataArea.m_fY2 = cfAreaFactor * fHigh;
        m_kDataArea.m_fY1 = m_kDataArea.m_fY2 - (m_kDataArea.m_fY2 - fLow) * cfAreaFactor;
    }
    if (m_eDataRepresentation == REPRESENTATION_BARS)
    {
        // Bars reach half a unit to the left of index 0. The minimum of 0.5 for the right end
        // keeps the area one unit wide when there is no entry.
        m_kDataArea.m_fX1 = -0.5f;
        m_kDataArea.m_fX2 = m_kDataArea.m_fX2 > 0.5f ? m_kDataArea.m_fX2 : 0.5f;
    }
    // Data that is missing or entirely 0 gives an area without height, which is marked as not
    // valid.
    m_kDataArea.m_bValid = m_kDataArea.m_fX1 < m_kDataArea.m_fX2 && m_kDataArea.m_fY1 < m_kDataArea.m_fY2;
    // Keeps the bounds without the padding in Y. KeepDraggedWindowInData uses them to tell whether
    // the window already shows all the data.
    m_kDataExtent = CGUIRect(m_kDataArea.m_fX1, fLow, m_kDataArea.m_fX2, fHigh);
    // The margins are measured from labels for the ends of the data area, so they have to follow
    // once that area is known.
    RecalculateChartOffsets();
    m_bDataChanged = false;
}

// Takes a table in which each row is a series and each column an index. Existing entries are
// overwritten and missing ones appended; series beyond the rows and entries beyond the columns
// keep what they had.
bool CGUIChart::SetValue(CDataPoolEntry& rkEntry)
{
    const unsigned int uiRows = rkEntry.GetNOFRows();
    const unsigned int uiColumns = rkEntry.GetNOFColumns();
    // More rows than series rebuilds the whole set, which drops all earlier values, including
    // those of the series that already existed.
    if (uiRows > m_kSeries.GetQuantity())
    {
        m_kSeries.SetQuantity(0, false);
        m_kSeries.SetQuantity(uiRows, false);
    }
    // A table without columns has nothing to plot. The series may already have been rebuilt above,
    // but no value is written and the caller gets false.
    if (uiColumns == 0)
    {
        return false;
    }
    for (unsigned int s = 0; s < uiRows && s < m_kSeries.GetQuantity(); ++s)
    {
        Series_t& rkSeries = m_kSeries[s];
        for (unsigned int j = 0; j < uiColumns; ++j)
        {
            // The entry is addressed with the column first and the row second, the reverse of
            // m_kSeries[s][j].
            const float fValue = rkEntry.Get(j, s).ToValue();
            if (j < rkSeries.GetQuantity())
            {
                // NaN never equals itself, so it always counts as a change.
                if (!(rkSeries[j].m_fValue == fValue))
                {
                    rkSeries[j].m_fValue = fValue;
                }
            }
            else
            {
                // Row s always feeds series s, whether or not a connector is attached yet.
                AppendEntry(rkSeries, fValue);
            }
        }
    }
    // Has to wait until all rows are stored, since the base of one series is built from the values
    // of the series before it.
    CalculateOffsets();
    m_bDataChanged = true;
    InvalidateArea();
    return true;
}

// ---- layout and transformations

void CGUIChart::SetWidth(const float& fWidth)
{
    // The base class has to store the new size first, because the chart area is computed from
    // GetWidth and GetHeight.
    CGUIObject::SetWidth(fWidth);
    RecalculateChartArea();
}

void CGUIChart::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    RecalculateChartArea();
}

// Places the chart area inside the control and, when a font has changed, settles the margins with
// it. Called before drawing and hit testing, since the control's absolute position may have
// changed meanwhile.
void CGUIChart::RecalculateChartArea()
{
    // The area has to be placed before the margins are measured: the label step is taken from its
    // height, and the margins from the labels of that step.
    PlaceChartArea();
    // Measured in another font or in fonts switched since: the margins are measured again until
    // they hold the labels of the area they leave (the labels' values follow the area's height),
    // so that a font switch lays the chart out as it is first laid out in the new fonts.
    const bool bFontsSwitched = m_kMeasuredFonts.Renew();
    if (!bFontsSwitched && !m_bMarginsStale)
    {
        return;
    }
    m_bMarginsStale = false;
    for (int iPass = 0; iPass < ciMarginPasses; ++iPass)
    {
        // Each pass measures the margins for the area left by the last pass and places the area
        // again. A taller bottom margin shortens the Y axis, which can change the step and thereby
        // the widest label.
        const float fLeft = m_fLeftOffset;
        const float fBottom = m_fBottomOffset;
        RecalculateChartOffsets();
        PlaceChartArea();
        // Exact comparison is enough here: once the margins repeat, a further pass would start
        // from the same numbers and end in the same place.
        if (fLeft == m_fLeftOffset && fBottom == m_fBottomOffset)
        {
            return;
        }
    }
}

// Works in absolute pixels. A control at (100, 50) of 400 by 300 with a margin of 10, a left
// offset of 40 and a bottom offset of 30 gets the area (140, 60) to (490, 320). A control too
// small for its margins gets reversed edges, which CanTransform turns down.
void CGUIChart::PlaceChartArea()
{
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    m_kChartArea = CGUIRect(fX + m_fLeftOffset, fY + m_fMargin, fX + GetWidth() - m_fMargin,
                            fY + GetHeight() - m_fBottomOffset);
}

// Derives the left and bottom margins from the space that the Y labels need. Four values stand for
// all labels: both ends of the data area and both ends of the visible window.
void CGUIChart::RecalculateChartOffsets()
{
    const float fStep = CalculateYLabelStepSizeInData();
    const float afValues[4] = {m_kDataArea.m_fY1, m_kDataArea.m_fY2, m_kFocusArea.m_fY1, m_kFocusArea.m_fY2};
    float fWidest = 0.0f;
    float fHeight = 0.0f;
    // Without the graphics or the font wrapper nothing can be measured. The text sizes then stay 0
    // and the margins hold only the fixed margin and the tick length.
    const bool bMeasure = Registry().HasGfxWrap() && Registry().HasFntWrap();
    if (bMeasure)
    {
        Gfx().SetFont(m_eTextFont);
    }
    for (float fValue : afValues)
    {
        // Adding the step brings its decimals into the measured text. A value rounded to 10 with a
        // step of -0.25 becomes 9.75, which is wider than a bare 10.
        Zt_String kText(static_cast<float>(SaturateToInt(fValue + 0.5f)) + fStep, cucDecimals);
        FormatString(kText);
        float fW = 0.0f;
        float fH = 0.0f;
        if (bMeasure)
        {
            Gfx().RequiredSpace(&kText, fW, fH);
        }
        fWidest = fW > fWidest ? fW : fWidest;
        fHeight = fH;
    }
    // The bare margin applies unless the axis has ticks or labels. With a margin of 10, ticks of
    // 10 and a widest label of 35, the left offset is 55 with labels and 20 with ticks alone.
    m_fLeftOffset = m_fBottomOffset = m_fMargin;
    if (m_eXAxisRepresentation == 3)
    {
        m_fBottomOffset = fHeight + m_fMargin + m_fScaleLength;
    }
    else if (m_eXAxisRepresentation == 2)
    {
        m_fBottomOffset = m_fMargin + m_fScaleLength;
    }
    if (m_eYAxisRepresentation == 3)
    {
        m_fLeftOffset = m_fMargin + fWidest + m_fScaleLength;
    }
    else if (m_eYAxisRepresentation == 2)
    {
        m_fLeftOffset = m_fMargin + m_fScaleLength;
    }
}

// The test behind each use of the transformations. Besides finite and ordered edges it checks the
// spans, because two finite ends such as -3e38 and 3e38 have a difference that overflows a float.
bool CGUIChart::CanTransform() const
{
    const CGUIRect& kC = m_kChartArea;
    const CGUIRect& kF = m_kFocusArea;
    return FiniteRect(kC) && FiniteRect(kF) && kC.m_fX1 < kC.m_fX2 && kC.m_fY1 < kC.m_fY2 &&
           kF.m_fX1 < kF.m_fX2 && kF.m_fY1 < kF.m_fY2 && Finite(kF.m_fX2 - kF.m_fX1) &&
           Finite(kF.m_fY2 - kF.m_fY1);
}

// Maps a data X to an absolute pixel. With a window of 0 to 100 on the pixels 140 to 490, the
// value 50 gives 0.5 * 350 + 140 = 315.
float CGUIChart::TranslateDataPosToAbsXPos(const float& fX) const
{
    const CGUIRect& kF = m_kFocusArea;
    const CGUIRect& kC = m_kChartArea;
    return (fX - kF.m_fX1) / (kF.m_fX2 - kF.m_fX1) * (kC.m_fX2 - kC.m_fX1) + kC.m_fX1;
}

// Screen Y grows downward while values grow upward, hence the 1 minus the fraction. With a window
// of 0 to 100 on the pixels 60 to 320, the value 25 gives 0.75 * 260 + 60 = 255.
float CGUIChart::TranslateDataPosToAbsYPos(const float& fY) const
{
    const CGUIRect& kF = m_kFocusArea;
    const CGUIRect& kC = m_kChartArea;
    return (1.0f - (fY - kF.m_fY1) / (kF.m_fY2 - kF.m_fY1)) * (kC.m_fY2 - kC.m_fY1) + kC.m_fY1;
}

// Takes pixels counted from the left edge of the chart area and returns a data position that
// includes the start of the window. To convert a mere distance, callers subtract the result for 0.
float CGUIChart::TranslateRelXPosToDataPos(const float& fD) const
{
    const CGUIRect& kF = m_kFocusArea;
    const CGUIRect& kC = m_kChartArea;
    return fD / (kC.m_fX2 - kC.m_fX1) * (kF.m_fX2 - kF.m_fX1) + kF.m_fX1;
}

// Counts pixels downward from the bottom edge, so a place inside the chart has a negative
// distance. On a height of 260 pixels showing 0 to 100, -65 gives 0 + 0.25 * 100 = 25.
float CGUIChart::TranslateRelYPosToDataPos(const float& fD) const
{
    const CGUIRect& kF = m_kFocusArea;
    const CGUIRect& kC = m_kChartArea;
    return kF.m_fY1 - fD / (kC.m_fY2 - kC.m_fY1) * (kF.m_fY2 - kF.m_fY1);
}

// Returns the data distance between Y labels as a negative number, or 0 when no labels can be
// placed. Negative, because a negative data step maps to a positive pixel step on the flipped
// axis; DrawYAxis and CalculateYLabelStepSizeInPixel count on that sign.
float CGUIChart::CalculateYLabelStepSizeInData() const
{
    if (!CanTransform() || m_uiScalingYAxis == 0)
    {
        return 0.0f;
    }
    const float fScaling = static_cast<float>(m_uiScalingYAxis);
    const float fHeight = m_kChartArea.m_fY2 - m_kChartArea.m_fY1;
    // The scaling value is the wanted number of sections; this is the whole number of pixels each
    // one gets. A scaling larger than the height gives 0 pixels and ends below without a step.
    const float fPixels = std::trunc(fHeight / fScaling);
    // From the span alone: taken between two values of the window, the step would
    // carry the rounding of the window's place.
    const float fMagnitude =
        fPixels / fHeight * (m_kFocusArea.m_fY2 - m_kFocusArea.m_fY1) * (1.0f - cfStepSlack);
    float fStep = 0.0f;
    // Steps below 1 are rounded up to a power of two, larger ones to a whole number. A height of
    // 260 with scaling 10 has 26 pixels per section: a span of 100 gives 9.999 and a step of 10, a
    // span of 5 gives 0.49995 and a step of 0.5. Without the slack, a magnitude of 10.00001 would
    // jump to 11.
    if (fMagnitude > 0.0f && fMagnitude < 1.0f)
    {
        fStep = -std::pow(2.0f, std::ceil(std::log2(fMagnitude)));
    }
    else
    {
        fStep = -std::ceil(fMagnitude);
    }
    // The negated comparison turns down 0 and NaN alike, and the second test turns down an
    // infinite step.
    if (!(fStep < 0.0f) || !Finite(fStep))
    {
        return 0.0f;
    }
    if (-((m_kFocusArea.m_fY2 - m_kFocusArea.m_fY1) / fStep) / fScaling < 0.5f)
    {
        return 0.0f;
    }
    return fStep;
}

// The difference of two positions cancels the offset of the chart area. A step of -10 in a window
// of 100 on 260 pixels gives 26 pixels.
float CGUIChart::CalculateYLabelStepSizeInPixel() const
{
    const float fStep = CalculateYLabelStepSizeInData();
    if (fStep == 0.0f)
    {
        return 0.0f;
    }
    return TranslateDataPosToAbsYPos(fStep) - TranslateDataPosToAbsYPos(0.0f);
}

// Shortens number texts by cutting at a run of zeros. A text without a decimal point is left
// alone, so whole X labels such as 1000 keep their zeros.
void CGUIChart::FormatString(Zt_String& rkText)
{
    const std::string kAscii = Ascii(rkText);
    // Five zeros right behind the point mark a whole number: 25.000000 becomes 25, with the point
    // removed as well.
    const std::string::size_type uiZeros = kAscii.find(".00000");
    if (uiZeros != std::string::npos)
    {
        CutAt(rkText, kAscii, uiZeros);
        return;
    }
    const std::string::size_type uiPoint = kAscii.find('.');
    if (uiPoint == std::string::npos)
    {
        return;
    }
    // Looks for the longer run first so that the cut falls as early as possible: 0.250000 is cut
    // at four zeros to 0.25, while 0.125000 has only three and becomes 0.125.
    std::string::size_type uiCut = kAscii.find("0000", uiPoint);
    if (uiCut == std::string::npos)
    {
        uiCut = kAscii.find("000", uiPoint);
    }
    if (uiCut != std::string::npos)
    {
        CutAt(rkText, kAscii, uiCut);
    }
}

// ---- drawing

void CGUIChart::SetDrawingColor(const unsigned int& uiColor) const
{
    Gfx().SetForegroundColor(uiColor);
}

void CGUIChart::DrawXAxis()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect& kC = m_kChartArea;
    // The axis line needs no transformation and is drawn before the test below, so a chart with an
    // unusable range still shows its axes.
    if (m_eXAxisRepresentation != 0)
    {
        rkGfx.SetLineWidth(m_fAxisLineWidth);
        SetDrawingColor(GetAxisColor());
        rkGfx.Line(kC.m_fX1, kC.m_fY2, kC.m_fX2, kC.m_fY2);
    }
    if (!CanTransform() || m_uiScalingXAxis == 0)
    {
        return;
    }
    // The wanted pixel distance between ticks, as a whole number: a width of 350 with scaling 10
    // gives 35.
    const float fPixels = std::trunc((kC.m_fX2 - kC.m_fX1) / static_cast<float>(m_uiScalingXAxis));
    const float fSpan = m_kFocusArea.m_fX2 - m_kFocusArea.m_fX1;
    // X positions are entry indices, so the step is a whole number of at least 1. 35 / 350 * 100
    // gives 10.001 with the slack and is cut to 10. The slack goes upward here because the value
    // is rounded down, where the Y step rounds up.
    const float fRaw = std::floor(fPixels / (kC.m_fX2 - kC.m_fX1) * fSpan * (1.0f + cfStepSlack));
    const float fStep = fRaw > 1.0f ? fRaw : 1.0f;
    const float fQuotient = m_kFocusArea.m_fX1 / fStep;
    // The part of the window's start beyond the last multiple of the step. Using floor keeps it at
    // or above 0 for a negative start too.
    const float fRest = (fQuotient - std::floor(fQuotient)) * fStep;
    const float fStepPixels = TranslateDataPosToAbsXPos(fStep) - TranslateDataPosToAbsXPos(0.0f);
    // The pixel distance from the left edge to the next multiple of the step. A window that starts
    // at 25 with step 10 has a rest of 5, so the first tick lies 5 units in, at 30.
    float fFirst = TranslateDataPosToAbsXPos(fStep) - TranslateDataPosToAbsXPos(fRest);
    if (fFirst > 0.5f * fPixels)
    {
        // A window that starts exactly on a multiple has a rest of 0, which puts the first tick a
        // full step in. Stepping back returns it to the left edge.
        fFirst = FirstTick(fFirst, fStepPixels);
    }
    // Has to come before TickCount, which divides by the pixel step. NaN fails the first test as
    // well.
    if (!(fStepPixels > 0.0f) || !Finite(fFirst))
    {
        return;
    }
    const unsigned int uiAxisColor = GetAxisColor();
    const unsigned int uiTicks = TickCount(fFirst, kC.m_fX2 - kC.m_fX1, fStepPixels);
    for (unsigned int i = 0; i < uiTicks; ++i)
    {
        // Computed from the index each time instead of being added up, so rounding errors do not
        // grow along the axis.
        const float fPos = fFirst + static_cast<float>(i) * fStepPixels;
        const float fX = kC.m_fX1 + fPos;
        if (m_eXAxisRepresentation == 2 || m_eXAxisRepresentation == 3)
        {
            // Width and colour are set again in every round, because the helper line and the label
            // of the tick before may have changed them.
            rkGfx.SetLineWidth(m_fAxisLineWidth);
            SetDrawingColor(uiAxisColor);
            rkGfx.Line(fX, kC.m_fY2 + m_fScaleLength, fX, kC.m_fY2);
        }
        if (m_eHelperLines == 2 || m_eHelperLines == 3)
        {
            rkGfx.SetLineWidth(m_fDrawLineWidth);
            SetDrawingColor(GetVerticalHelperLineColor());
            rkGfx.Line(fX, kC.m_fY1, fX, kC.m_fY2);
        }
        if (m_eXAxisRepresentation == 3)
        {
            // Rounds to the nearest whole position, since the way through pixels and back may
            // return 29.9999 for 30.
            const int iValue = SaturateToInt(std::floor(TranslateRelXPosToDataPos(fPos) + 0.5f));
            // Added in 64 bits, so a position and a start value near the ends of the int range
            // cannot overflow. Position 30 with a start value of 1000 is labelled 1030.
            const long long llLabel = static_cast<long long>(iValue) + m_iStartValueX;
            Zt_String kText(std::to_string(llLabel).c_str());
            FormatString(kText);
            DrawXLabel(fX, kC.m_fY2 + m_fScaleLength, kText, uiAxisColor);
        }
    }
}

// Follows the same plan as DrawXAxis, with a negative data step and positions counted upward from
// the bottom edge.
void CGUIChart::DrawYAxis()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect& kC = m_kChartArea;
    if (m_eYAxisRepresentation != 0)
    {
        rkGfx.SetLineWidth(m_fAxisLineWidth);
        SetDrawingColor(GetAxisColor());
        rkGfx.Line(kC.m_fX1, kC.m_fY1, kC.m_fX1, kC.m_fY2);
    }
    const float fStep = CalculateYLabelStepSizeInData();
    if (fStep == 0.0f)
    {
        return;
    }
    const float fQuotient = m_kFocusArea.m_fY1 / fStep;
    // With the negative step the rest is 0 or negative. A window that starts at 25 with step -10
    // gives a quotient of -2.5, a fraction of 0.5 and a rest of -5, which the next statement turns
    // into 5 units above the bottom edge, at 30.
    const float fRest = (fQuotient - std::floor(fQuotient)) * fStep;
    const float fStepPixels = TranslateDataPosToAbsYPos(fStep) - TranslateDataPosToAbsYPos(0.0f);
    const float fFirst =
        FirstTick(TranslateDataPosToAbsYPos(fRest) - TranslateDataPosToAbsYPos(0.0f), fStepPixels);
    if (!(fStepPixels > 0.0f) || !Finite(fFirst))
    {
        return;
    }
    const unsigned int uiAxisColor = GetAxisColor();
    const unsigned int uiTicks = TickCount(fFirst, kC.m_fY2 - kC.m_fY1, fStepPixels);
    for (unsigned int i = 0; i < uiTicks; ++i)
    {
        const float fPos = fFirst + static_cast<float>(i) * fStepPixels;
        const float fY = kC.m_fY2 - fPos;
        if (m_eYAxisRepresentation == 2 || m_eYAxisRepresentation == 3)
        {
            rkGfx.SetLineWidth(m_fAxisLineWidth);
            SetDrawingColor(uiAxisColor);
            rkGfx.Line(kC.m_fX1 - m_fScaleLength, fY, kC.m_fX1, fY);
        }
        if (m_eHelperLines == 1 || m_eHelperLines == 3)
        {
            rkGfx.SetLineWidth(m_fDrawLineWidth);
            SetDrawingColor(GetHorizontalHelperLineColor());
            rkGfx.Line(kC.m_fX1, fY, kC.m_fX2, fY);
        }
        if (m_eYAxisRepresentation == 3)
        {
            // The sign is reversed because TranslateRelYPosToDataPos counts downward from the
            // bottom edge.
            const float fValue = TranslateRelYPosToDataPos(-fPos);
            // Snaps the label to a whole multiple of the step. A value of 29.9998 with step -10
            // gives a count of -3 and so exactly 30, not a text with stray decimals.
            const float fCount = std::floor(fValue / fStep + 0.5f);
            // + 0 turns a negative zero into "0".
            Zt_String kText(fCount * fStep + 0.0f, cucDecimals);
            FormatString(kText);
            DrawYLabel(kC.m_fX1 - m_fScaleLength, fY, kText, uiAxisColor);
        }
    }
}

// Centres the text under the tick and leaves the drawing colour at uiColor, so that the axis loop
// goes on in the axis colour.
void CGUIChart::DrawXLabel(const float& fX, const float& fY, const Zt_String& kText,
                           const unsigned int& uiColor)
{
    CGfxWrap& rkGfx = Gfx();
    float fW = 0.0f;
    float fH = 0.0f;
    rkGfx.RequiredSpace(&kText, fW, fH);
    rkGfx.SetFont(m_eTextFont);
    SetDrawingColor(GetTextLabelColor());
    rkGfx.Text(fX - fW / 2.0f, fY + 2.0f, &kText);
    SetDrawingColor(uiColor);
}

// Ends the text at the outer end of the tick and centres it on the tick's height. The font is not
// selected here; the text uses the one DoDraw selected before the axes.
void CGUIChart::DrawYLabel(const float& fX, const float& fY, const Zt_String& kText,
                           const unsigned int& uiColor)
{
    CGfxWrap& rkGfx = Gfx();
    float fW = 0.0f;
    float fH = 0.0f;
    rkGfx.RequiredSpace(&kText, fW, fH);
    SetDrawingColor(GetTextLabelColor());
    rkGfx.Text(fX - fW, fY - fH / 2.0f, &kText);
    SetDrawingColor(uiColor);
}

// Starts one index before the window, so that an entry just outside the left edge still
// contributes the part that reaches in. A window starting at 25 begins at 24, and one starting
// below 1 begins at 0.
unsigned int CGUIChart::GetStartValue() const
{
    const float fStart = m_kFocusArea.m_fX1 - 1.0f;
    return fStart < 0.0f ? 0 : SaturateToUnsigned(fStart);
}

// The end is exclusive. A window that ends at 100 gives 102, so index 101 is the last one drawn,
// unless the series is shorter.
unsigned int CGUIChart::GetEndValue(const unsigned int& uiLength) const
{
    const float fEnd = m_kFocusArea.m_fX2 + 2.0f;
    const float fLength = static_cast<float>(uiLength);
    return fLength < fEnd ? uiLength : SaturateToUnsigned(fEnd);
}

// The selection is stored as two indices, and the data may have shrunk since the click. Checking
// both against the present sizes keeps a stale selection from reading past the end.
bool CGUIChart::SelectedEntryExists() const
{
    return m_bSelectionValid && m_uiSelectedSeries < m_kSeries.GetQuantity() &&
           m_uiSelectedIndex < m_kSeries[m_uiSelectedSeries].GetQuantity();
}

// An entry is highlighted only while m_bShowBarData is set, the same switch that controls the
// selection label.
bool CGUIChart::IsSelected(const unsigned int& uiSeries, const unsigned int& uiIndex) const
{
    return m_bShowBarData && SelectedEntryExists() && uiSeries == m_uiSelectedSeries &&
           uiIndex == m_uiSelectedIndex;
}

// The index itself is the X position, so the first entry sits at 0. The rectangle is a square of
// twice fHalfSize around the point; drawing passes the radius, hit testing a larger size.
void CGUIChart::PointRect(float fValue, const unsigned int& uiIndex, CGUIRect& rkRect,
                          const float& fHalfSize) const
{
    const float fX = TranslateDataPosToAbsXPos(static_cast<float>(uiIndex));
    const float fY = TranslateDataPosToAbsYPos(fValue);
    rkRect.Assign(fX - fHalfSize, fY - fHalfSize, fX + fHalfSize, fY + fHalfSize);
}

void CGUIChart::GetPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect,
                             const float& fHalfSize) const
{
    PointRect(ValueAt(uiSeries, uiIndex), uiIndex, rkRect, fHalfSize);
}

// In a stack a point sits at its own value plus everything below it. The base is valid only after
// CalculateOffsets.
void CGUIChart::GetStackedPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex,
                                    CGUIRect& rkRect, const float& fHalfSize) const
{
    PointRect(ValueAt(uiSeries, uiIndex) + BaseAt(uiSeries, uiIndex), uiIndex, rkRect, fHalfSize);
}

// Holds the two ends of the line from the previous entry to this one, not an ordered rectangle:
// the second Y may lie above or below the first. Index 0 has no predecessor and gives a line of no
// length.
void CGUIChart::GetLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const
{
    const unsigned int uiPrevious = uiIndex == 0 ? 0 : uiIndex - 1;
    rkRect.Assign(TranslateDataPosToAbsXPos(static_cast<float>(uiPrevious)),
                  TranslateDataPosToAbsYPos(ValueAt(uiSeries, uiPrevious)),
                  TranslateDataPosToAbsXPos(static_cast<float>(uiIndex)),
                  TranslateDataPosToAbsYPos(ValueAt(uiSeries, uiIndex)));
}

void CGUIChart::GetStackedLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex,
                                   CGUIRect& rkRect) const
{
    const unsigned int uiPrevious = uiIndex == 0 ? 0 : uiIndex - 1;
    rkRect.Assign(TranslateDataPosToAbsXPos(static_cast<float>(uiPrevious)),
                  TranslateDataPosToAbsYPos(ValueAt(uiSeries, uiPrevious) + BaseAt(uiSeries, uiPrevious)),
                  TranslateDataPosToAbsXPos(static_cast<float>(uiIndex)),
                  TranslateDataPosToAbsYPos(ValueAt(uiSeries, uiIndex) + BaseAt(uiSeries, uiIndex)));
}

// Places the bars of several series side by side within one index. It needs m_fBarWidth as
// DrawBars computes it. With a width of 10 and the index at pixel 100, series 2 covers 120 to 130.
void CGUIChart::GetBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const
{
    const float fColumn = std::floor(TranslateDataPosToAbsXPos(static_cast<float>(uiIndex)));
    const float fS = static_cast<float>(uiSeries);
    const float fTop = std::ceil(TranslateDataPosToAbsYPos(ValueAt(uiSeries, uiIndex)));
    const float fZero = std::ceil(TranslateDataPosToAbsYPos(0.0f));
    // A negative value puts its end below the zero line on screen, so the two Y values are ordered
    // here to keep the top above the bottom.
    rkRect.Assign(std::floor(fColumn + fS * m_fBarWidth), fTop < fZero ? fTop : fZero,
                  fColumn + (fS + 1.0f) * m_fBarWidth, fTop < fZero ? fZero : fTop);
}

// All series share one column of full bar width. Each bar runs from its base to base plus value,
// so it starts where the one below it ends.
void CGUIChart::GetStackedBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex,
                                  CGUIRect& rkRect) const
{
    const float fX = std::floor(TranslateDataPosToAbsXPos(static_cast<float>(uiIndex)));
    const float fBase = BaseAt(uiSeries, uiIndex);
    const float fTop = std::ceil(TranslateDataPosToAbsYPos(ValueAt(uiSeries, uiIndex) + fBase));
    const float fBottom = std::ceil(TranslateDataPosToAbsYPos(fBase));
    rkRect.Assign(fX, fTop < fBottom ? fTop : fBottom, fX + m_fBarWidth, fTop < fBottom ? fBottom : fTop);
}

// Uses the series index and the transformations without checking them. DrawAllCharts and
// DrawGuarded make sure of both before the call.
void CGUIChart::DrawPoints(const unsigned int& uiSeries, bool bStacked)
{
    CGfxWrap& rkGfx = Gfx();
    // The colour is noted and set again at the end, because the loop changes it from point to
    // point.
    const unsigned int uiNoted = rkGfx.GetForegroundColor();
    const unsigned int uiEnd = GetEndValue(m_kSeries[uiSeries].GetQuantity());
    CGUIRect kRect;
    for (unsigned int j = GetStartValue(); j < uiEnd; ++j)
    {
        if (bStacked)
        {
            GetStackedPointRect(uiSeries, j, kRect, m_fPointRadius);
        }
        else
        {
            GetPointRect(uiSeries, j, kRect, m_fPointRadius);
        }
        // The index range includes entries just outside the window; those whose square does not
        // touch the chart area are skipped.
        if (kRect.Overlaps(m_kChartArea))
        {
            SetDrawingColor(IsSelected(uiSeries, j) ? GetSelectionColor() : GetPointColor(uiSeries));
            rkGfx.Ellipse(kRect, true);
        }
    }
    SetDrawingColor(uiNoted);
    rkGfx.SetLineWidth(m_fAxisLineWidth);
}

// A line needs two entries, so a shorter series draws nothing. The loop starts at 1 at the
// earliest, because segment j joins entry j - 1 to entry j.
void CGUIChart::DrawLines(const unsigned int& uiSeries, bool bStacked)
{
    if (m_kSeries[uiSeries].GetQuantity() < 2)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetLineWidth(m_fDrawLineWidth);
    SetDrawingColor(GetLineColor(uiSeries));
    const unsigned int uiStart = GetStartValue();
    const unsigned int uiEnd = GetEndValue(m_kSeries[uiSeries].GetQuantity());
    CGUIRect kRect;
    for (unsigned int j = uiStart > 1 ? uiStart : 1; j < uiEnd; ++j)
    {
        if (bStacked)
        {
            GetStackedLineRect(uiSeries, j, kRect);
        }
        else
        {
            GetLineRect(uiSeries, j, kRect);
        }
        rkGfx.Line(kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2);
    }
}

// Computes the bar width that GetBarRect and GetStackedBarRect read, so it has to be set before
// either is called.
void CGUIChart::DrawBars(const unsigned int& uiSeries, bool bStacked)
{
    m_fUnitWidth = TranslateDataPosToAbsXPos(1.0f) - TranslateDataPosToAbsXPos(0.0f);
    m_fBarWidth = m_fUnitWidth * cfBarFill;
    if (!bStacked)
    {
        // Bars side by side share the width. A unit of 35 pixels leaves 31.5 for bars, and with
        // three series each one gets 10.5.
        m_fBarWidth /= static_cast<float>(m_kSeries.GetQuantity());
    }
    // Bars of one pixel or less could no longer be told apart, so the series is drawn as a line
    // instead.
    if (m_fBarWidth <= 1.0f)
    {
        DrawLines(uiSeries, false);
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    const unsigned int uiEnd = GetEndValue(m_kSeries[uiSeries].GetQuantity());
    CGUIRect kRect;
    for (unsigned int j = GetStartValue(); j < uiEnd; ++j)
    {
        if (bStacked)
        {
            GetStackedBarRect(uiSeries, j, kRect);
        }
        else
        {
            GetBarRect(uiSeries, j, kRect);
        }
        if (kRect.Overlaps(m_kChartArea))
        {
            SetDrawingColor(IsSelected(uiSeries, j) ? GetSelectionColor() : GetBarColor(uiSeries));
            rkGfx.FilledRect(kRect);
        }
    }
}

// The common gate for the methods below that draw a single series. The drawers themselves test
// neither the series index nor the transformation, so an unusable call ends here without drawing.
void CGUIChart::DrawGuarded(const unsigned int& uiSeries, SeriesDrawer_t pfDraw, bool bStacked)
{
    if (uiSeries < m_kSeries.GetQuantity() && CanTransform())
    {
        (this->*pfDraw)(uiSeries, bStacked);
    }
}

void CGUIChart::DrawPointChart(const unsigned int& uiSeries)
{
    DrawGuarded(uiSeries, &CGUIChart::DrawPoints, false);
}

void CGUIChart::DrawStackedPointChart(const unsigned int& uiSeries)
{
    DrawGuarded(uiSeries, &CGUIChart::DrawPoints, true);
}

void CGUIChart::DrawLineChart(const unsigned int& uiSeries)
{
    DrawGuarded(uiSeries, &CGUIChart::DrawLines, false);
}

void CGUIChart::DrawStackedLineChart(const unsigned int& uiSeries)
{
    DrawGuarded(uiSeries, &CGUIChart::DrawLines, true);
}

void CGUIChart::DrawBarChart(const unsigned int& uiSeries)
{
    DrawGuarded(uiSeries, &CGUIChart::DrawBars, false);
}

void CGUIChart::DrawStackedBarChart(const unsigned int& uiSeries)
{
    DrawGuarded(uiSeries, &CGUIChart::DrawBars, true);
}

// Draws every series in the chosen representation, clipped to the chart area. Later series are
// drawn over earlier ones.
void CGUIChart::DrawAllCharts()
{
    if (!CanTransform())
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    CGUIRect kClip = m_kChartArea;
    // A clip rectangle already in force is narrowed and not replaced, so the chart cannot draw
    // outside the region its caller allowed.
    if (kSaved.m_bValid)
    {
        kClip.InterSect(kSaved);
    }
    rkGfx.SetCliprect(kClip);
    for (unsigned int s = 0; s < m_kSeries.GetQuantity(); ++s)
    {
        switch (m_eDataRepresentation)
        {
        case REPRESENTATION_POINTS:
            DrawPoints(s, false);
            break;
        case REPRESENTATION_LINES_AND_POINTS:
            DrawLines(s, false);
            // The points come after the lines so that they lie on top of them.
            DrawPoints(s, false);
            break;
        case REPRESENTATION_LINES:
            DrawLines(s, false);
            break;
        case REPRESENTATION_BARS:
            DrawBars(s, false);
            break;
        case REPRESENTATION_STACKED_LINES_AND_POINTS:
            DrawLines(s, true);
            DrawPoints(s, true);
            break;
        case REPRESENTATION_STACKED_BARS:
            DrawBars(s, true);
            break;
        default:
            break;
        }
    }
    // Puts the clipping back as it was found. If no valid rectangle was set before, it is reset,
    // since otherwise the chart area would go on cutting what is drawn next.
    if (kSaved.m_bValid)
    {
        rkGfx.SetCliprect(kSaved);
    }
    else
    {
        rkGfx.ResetCliprect();
    }
}

// Shows the selected entry as position and value in brackets, centred at the top of the control.
// The position includes the start value, as on the X axis: index 30 with a start value of 1000
// reads 1030.
void CGUIChart::DrawSelectionLabel()
{
    if (!m_bShowBarData || !SelectedEntryExists())
    {
        return;
    }
    const long long llLabel = static_cast<long long>(m_iStartValueX) + m_uiSelectedIndex;
    const std::string kNumber = std::to_string(static_cast<unsigned int>(llLabel));
    Zt_String kText((std::string("(") + kNumber + ", ").c_str());
    kText += Zt_String(m_kSeries[m_uiSelectedSeries][m_uiSelectedIndex].m_fValue, cucDecimals);
    kText += ")";
    CGfxWrap& rkGfx = Gfx();
    float fW = 0.0f;
    float fH = 0.0f;
    rkGfx.RequiredSpace(&kText, fW, fH);
    rkGfx.SetFont(m_eTextFont);
    SetDrawingColor(GetTextLabelColor());
    const float fX = (m_kChartArea.m_fX1 + m_kChartArea.m_fX2 - fW) / 2.0f;
    // An infinite or NaN chart area gives no usable place for the text, so it is left out.
    if (Finite(fX))
    {
        rkGfx.Text(fX, GetCurrentAbsYPos(), &kText);
    }
}

bool CGUIChart::DoDraw()
{
    // The order matters: the data area comes first because the margins are measured from it, and
    // the chart area has to be placed before anything is drawn into it.
    UpdateDataArea();
    RecalculateChartArea();
    CGfxWrap& rkGfx = Gfx();
    if (static_cast<int>(m_eBackgroundImage) != 0)
    {
        const float fX = GetCurrentAbsXPos();
        const float fY = GetCurrentAbsYPos();
        rkGfx.BlitImgExt(m_eBackgroundImage, CGUIRect(fX, fY, fX + GetWidth(), fY + GetHeight()), true, 255);
    }
    rkGfx.SetLineWidth(m_fAxisLineWidth);
    rkGfx.SetFont(m_eTextFont);
    // The axes and helper lines are drawn before the series, so the data covers them; the
    // selection label comes last.
    DrawXAxis();
    DrawYAxis();
    DrawAllCharts();
    DrawSelectionLabel();
    return true;
}

// ---- interaction

bool CGUIChart::DoButtonDown(const float& fX, const float& fY)
{
    // The control may have been moved since the last draw, so the area is placed again before the
    // pointer is tested against it.
    RecalculateChartArea();
    const CGUIRect& kC = m_kChartArea;
    // A drag begins only inside the chart area, with the right and bottom edges excluded. DoDrag
    // and DoDragEnd ignore everything until this flag is set.
    m_bDragActive = kC.m_bValid && kC.m_fX1 <= fX && fX < kC.m_fX2 && kC.m_fY1 <= fY && fY < kC.m_fY2;
    return m_bDragActive;
}

// Checks a window that has just been panned or zoomed. The caller passes the window from before
// the change; if the new one is unusable, the old one is put back and false is returned.
bool CGUIChart::PrecisionGuard(const CGUIRect& kBefore)
{
    CGUIRect& kF = m_kFocusArea;
    bool bRefuse = !FiniteRect(kF) || kF.m_fY2 > FLT_MAX || kF.m_fY1 < -FLT_MAX;
    if (!bRefuse && CanTransform())
    {
        // Half a pixel, expressed in data units. The Y value is negative because that axis is
        // flipped, but only whether it changes an edge matters below.
        const float fHalfY = TranslateRelYPosToDataPos(0.5f) - TranslateRelYPosToDataPos(0.0f);
        const float fHalfX = TranslateRelXPosToDataPos(0.5f) - TranslateRelXPosToDataPos(0.0f);
        // If adding half a pixel leaves an edge unchanged, float precision no longer resolves the
        // window. Near 16777216, for example, neighbouring floats are 1 or 2 apart, so a half
        // pixel worth 0.25 vanishes and the chart could no longer be moved smoothly.
        bRefuse = kF.m_fY2 + fHalfY == kF.m_fY2 || kF.m_fY1 - fHalfY == kF.m_fY1 ||
                  kF.m_fX2 + fHalfX == kF.m_fX2 || kF.m_fX1 - fHalfX == kF.m_fX1;
    }
    if (bRefuse)
    {
        kF = kBefore;
    }
    return !bRefuse;
}

bool CGUIChart::DoDrag(const float& fDX, const float& fDY, const float& /*fX*/, const float& /*fY*/)
{
    if (!m_bDragActive)
    {
        return false;
    }
    // The drag still belongs to the chart, so true is returned even though a window that cannot be
    // transformed has nothing to move.
    if (!CanTransform())
    {
        return true;
    }
    const CGUIRect kBefore = m_kFocusArea;
    // The window moves against the pointer so that the data follows it. On 350 pixels showing 0 to
    // 100, a drag of 35 pixels to the right moves the window by -10, to -10 to 90. Subtracting the
    // result for 0 removes the window's start and leaves the distance.
    const float fMovedX = -(TranslateRelXPosToDataPos(fDX) - TranslateRelXPosToDataPos(0.0f));
    const float fMovedY = -(TranslateRelYPosToDataPos(fDY) - TranslateRelYPosToDataPos(0.0f));
    m_kFocusArea.Move(fMovedX, fMovedY);
    if (!PrecisionGuard(kBefore))
    {
        return true;
    }
    if (m_kSeries.GetQuantity() != 0 && m_bRestrictNavigation)
    {
        KeepDraggedWindowInData(fMovedX, fMovedY);
    }
    InvalidateArea();
    return true;
}

// Shifts a dragged window back into the data area without changing its size. It is called only
// with at least one series and restricted navigation.
void CGUIChart::KeepDraggedWindowInData(float fMovedX, float fMovedY)
{
    CGUIRect& kF = m_kFocusArea;
    const CGUIRect& kA = m_kDataArea;
    const CGUIRect& kE = m_kDataExtent;
    // A window that shows all the data along an axis may stick out of the data area
    // there (a value axis from 0 over data that the margin takes below 0); a drag
    // along the other axis must not shift it.
    if (fMovedX != 0.0f || kE.m_fX1 < kF.m_fX1 || kF.m_fX2 < kE.m_fX2)
    {
        // The right end is corrected first and the left end second, so the left wins when the
        // window is wider than the data. With data from 0 to 50, a window of 10 to 110 goes to -50
        // to 50 and then to 0 to 100.
        if (kF.m_fX2 > kA.m_fX2)
        {
            kF.Move(-(kF.m_fX2 - kA.m_fX2), 0.0f);
        }
        if (kA.m_fX1 > kF.m_fX1)
        {
            kF.Move(kA.m_fX1 - kF.m_fX1, 0.0f);
        }
    }
    // The same order applies here: the upper end first, then the lower end, which wins when both
    // cannot be met.
    if (fMovedY != 0.0f || kE.m_fY1 < kF.m_fY1 || kF.m_fY2 < kE.m_fY2)
    {
        if (kF.m_fY2 > kA.m_fY2)
        {
            kF.Move(0.0f, -(kF.m_fY2 - kA.m_fY2));
        }
        if (kA.m_fY1 > kF.m_fY1)
        {
            kF.Move(0.0f, kA.m_fY1 - kF.m_fY1);
        }
    }
}

bool CGUIChart::DoDragEnd(const float& /*fX*/, const float& /*fY*/)
{
    // Returns false when the press did not start inside the chart area, so the event is not
    // claimed.
    if (!m_bDragActive)
    {
        return false;
    }
    m_bDragActive = false;
    InvalidateArea();
    return true;
}

// The stored indices are written only on a hit. After a miss they still name the old entry, and
// m_bSelectionValid alone tells that it no longer counts.
bool CGUIChart::DoClick(const float& fX, const float& fY)
{
    m_bSelectionValid = DetectDataEntry(fX, fY, m_uiSelectedSeries, m_uiSelectedIndex);
    if (m_bSelectionValid)
    {
        InvalidateArea();
    }
    return m_bSelectionValid;
}

// Returns the first entry whose rectangle contains the point, series by series and then by index.
// Where entries overlap, the lower series wins. The output parameters stay untouched on a miss.
bool CGUIChart::DetectDataEntry(const float& fX, const float& fY, unsigned int& ruiSeries,
                                unsigned int& ruiIndex)
{
    if (!CanTransform())
    {
        return false;
    }
    m_fUnitWidth = TranslateDataPosToAbsXPos(1.0f) - TranslateDataPosToAbsXPos(0.0f);
    const float fTolerance = m_fPointSelectionTolerance;
    const float fHalfSize = fTolerance + m_fPointRadius;
    for (unsigned int s = 0; s < m_kSeries.GetQuantity(); ++s)
    {
        for (unsigned int j = 0; j < m_kSeries[s].GetQuantity(); ++j)
        {
            CGUIRect kRect;
            kRect.m_bValid = false;
            switch (m_eDataRepresentation)
            {
            case REPRESENTATION_BARS:
                // The bar rectangles use m_fBarWidth as DrawBars last set it; it is not computed
                // again here.
                GetBarRect(s, j, kRect);
                break;
            case REPRESENTATION_STACKED_BARS:
                GetStackedBarRect(s, j, kRect);
                break;
            case REPRESENTATION_POINTS:
            case REPRESENTATION_LINES_AND_POINTS:
                GetPointRect(s, j, kRect, fHalfSize);
                break;
            case REPRESENTATION_STACKED_LINES_AND_POINTS:
                GetStackedPointRect(s, j, kRect, fHalfSize);
                break;
            default:
                // No rectangle: nothing of these representations can be selected.
                return false;
            }
            if (!kRect.m_bValid)
            {
                continue;
            }
            kRect.Assign(kRect.m_fX1 - fTolerance, kRect.m_fY1 - fTolerance, kRect.m_fX2 + fTolerance,
                         kRect.m_fY2 + fTolerance);
            // The left and top edges belong to the rectangle, the right and bottom edges do not,
            // as in DoButtonDown.
            if (kRect.m_bValid && kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY &&
                fY < kRect.m_fY2)
            {
                ruiSeries = s;
                ruiIndex = j;
                return true;
            }
        }
    }
    return false;
}

// Scales the visible window around its centre: factors above 1 show more data, factors below 1
// less. The window is restored if it loses its precision, and is fitted to the data if navigation
// is restricted.
void CGUIChart::Zoom(const float& fFactorX, const float& fFactorY)
{
    // A factor of 0 or below would fold or flip the window.
    if (!(fFactorX > 0.0f) || !(fFactorY > 0.0f) || !Finite(fFactorX) || !Finite(fFactorY))
    {
        return;
    }
    CGUIRect& kF = m_kFocusArea;
    // A window two entries wide or narrower is not zoomed in any further along X.
    if (kF.m_fX2 - kF.m_fX1 <= 2.0f && fFactorX < 1.0f)
    {
        return;
    }
    const CGUIRect kBefore = kF;
    // The centre is taken before the edges change. A window of 0 to 100 with a factor of 0.5 has
    // its centre at 50 and a width of 50, and becomes 25 to 75.
    const float fCentreX = (kF.m_fX2 - kF.m_fX1) * 0.5f + kF.m_fX1;
    const float fCentreY = (kF.m_fY2 - kF.m_fY1) * 0.5f + kF.m_fY1;
    const float fWidth = fFactorX * (kF.m_fX2 - kF.m_fX1);
    const float fHeight = fFactorY * (kF.m_fY2 - kF.m_fY1);
    kF.m_fX1 = fCentreX - fWidth * 0.5f;
    kF.m_fY1 = fCentreY - fHeight * 0.5f;
    kF.m_fX2 = kF.m_fX1 + fWidth;
    kF.m_fY2 = kF.m_fY1 + fHeight;
    if (!PrecisionGuard(kBefore))
    {
        return;
    }
    if (m_kSeries.GetQuantity() != 0 && m_bRestrictNavigation)
    {
        const CGUIRect& kA = m_kDataArea;
        // Limits the window to one and a half times the width of the data area: with data from 0
        // to 40 it is at most 60 wide. The left edge stays in place while the right one gives way.
        if (kF.m_fX2 - kF.m_fX1 > 1.5f * (kA.m_fX2 - kA.m_fX1))
        {
            kF.m_fX2 = kF.m_fX1 + 1.5f * (kA.m_fX2 - kA.m_fX1);
        }
        // Applied after the upper limit, so the minimum of 2 wins when the data area is very
        // narrow.
        if (kF.m_fX2 - kF.m_fX1 < 2.0f)
        {
            kF.m_fX2 = kF.m_fX1 + 2.0f;
        }
        if (kF.m_fX2 > kA.m_fX2 - kA.m_fX1)
        {
            kF.Move(-kF.m_fX1, 0.0f);
        }
        if (kF.m_fX1 < 0.0f)
        {
            kF.Move(-kF.m_fX1, 0.0f);
        }
        if (kF.m_fY2 - kF.m_fY1 > 1.5f * (kA.m_fY2 - kA.m_fY1))
        {
            kF.m_fY2 = kF.m_fY1 + 1.5f * (kA.m_fY2 - kA.m_fY1);
        }
        // Upper end first and lower end second, so a window taller than the data area ends up
        // standing on its lower end.
        if (kF.m_fY2 > kA.m_fY2)
        {
            kF.Move(0.0f, -(kF.m_fY2 - kA.m_fY2));
        }
        if (kA.m_fY1 > kF.m_fY1)
        {
            kF.Move(0.0f, kA.m_fY1 - kF.m_fY1);
        }
    }
    // The step and the labels depend on the window, so the margins are measured again.
    // RecalculateChartArea on its own would do that only after a font change.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

void CGUIChart::ZoomInX()
{
    // The reciprocal makes zooming in the counterpart of ZoomOutX: 100 / 1.2 = 83.33, and times
    // 1.2 it is 100 again, as long as no limit steps in.
    Zoom(1.0f / m_fZoomFactorX, 1.0f);
    InvalidateArea();
}

void CGUIChart::ZoomOutX()
{
    Zoom(m_fZoomFactorX, 1.0f);
    InvalidateArea();
}

void CGUIChart::ZoomInY()
{
    Zoom(1.0f, 1.0f / m_fZoomFactorY);
    InvalidateArea();
}

void CGUIChart::ZoomOutY()
{
    Zoom(1.0f, m_fZoomFactorY);
    InvalidateArea();
}

// Moves the left edge of the window to the position and keeps its width. The target is not held to
// the data area.
void CGUIChart::JumpToDataPoint(const int& iPosition)
{
    m_kFocusArea.Move(static_cast<float>(iPosition) - m_kFocusArea.m_fX1, 0.0f);
    InvalidateArea();
}

void CGUIChart::JumpToTheEnd()
{
    // Data may have been added since the last draw. Without this update the jump would use the old
    // end.
    UpdateDataArea();
    // Lines the right edge up with the end of the data: with 250 entries, a window of 0 to 100
    // becomes 150 to 250.
    m_kFocusArea.Move(m_kDataArea.m_fX2 - m_kFocusArea.m_fX2, 0.0f);
    InvalidateArea();
}

// ---- streaming

void CGUIChart::ReadColorList(unsigned int uiBase, unsigned int& ruiCount, const char* pcCountTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiCount =
        rkReader.EntriesToRead({"CGUIChart::ReadFromStream:", "a chart", pcCountTag, "Color", "colour"},
                               rkReader.ReadInt(pcCountTag));
    // The count is limited to the slots that exist, so it matches the number of colours registered
    // in the loop.
    ruiCount = uiCount < MAX_SERIES_COLORS ? uiCount : MAX_SERIES_COLORS;
    // Colours past the tenth are read to stay in step with the stream, then dropped.
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const ColorValue_t kColor = rkReader.ReadColor("Color");
        if (i < MAX_SERIES_COLORS)
        {
            // DeInit removed these slots at the start of reading, so each one has to be added
            // again before it can be given its colour.
            AddColorProperty(uiBase + i, false, cuiOpaqueBlack, GlobalProperty_t(0));
            SetColorProperty(uiBase + i, kColor);
        }
    }
}

// Writes the number first and then the colours, which is the order ReadColorList expects.
void CGUIChart::WriteColorList(unsigned int uiBase, const unsigned int& uiCount, const char* pcCountTag) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    const unsigned int uiWritten = uiCount < MAX_SERIES_COLORS ? uiCount : MAX_SERIES_COLORS;
    rkWriter.WriteInt(static_cast<int>(uiWritten), pcCountTag);
    for (unsigned int i = 0; i < uiWritten; ++i)
    {
        rkWriter.WriteColor(GetColorProperty(uiBase + i), "Color");
    }
}

// Replaces the whole state of the chart with what the stream holds. The reads have to follow the
// order of WriteToStream exactly.
void CGUIChart::ReadFromStream()
{
    // Gives back the image, the font and the series colours while the members still name them; the
    // reads below overwrite them.
    DeInit();
    // The old resources have just been released. If their IDs stayed here, a further DeInit would
    // free them a second time.
    m_eBackgroundImage = ImageResource_t(0);
    m_eTextFont = FontResource_t(0);
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIChart");
    m_eBackgroundImage = rkReader.ReadImageID("ImageIDBackground");
    rkReader.DeleteCommentTag("Representation");
    static const DataRepresentation_t caeRepresentations[] = {
        REPRESENTATION_POINTS, REPRESENTATION_LINES_AND_POINTS,         REPRESENTATION_LINES,
        REPRESENTATION_BARS,   REPRESENTATION_STACKED_LINES_AND_POINTS, REPRESENTATION_STACKED_BARS};
    m_eDataRepresentation = rkReader.ReadChoice("DataRepresentation", caeRepresentations);
    // 0 no axis to 3 the line, ticks and labels.
    m_eXAxisRepresentation = rkReader.ReadChoice("X-Axis-Representation", 0, 3);
    m_eYAxisRepresentation = rkReader.ReadChoice("Y-Axis-Representation", 0, 3);
    m_eTextFont = rkReader.ReadFontID("TextFontID");
    SetColorProperty(INDEX_TEXTCOLOR, rkReader.ReadColor("TextColor"));
    m_fAxisLineWidth = rkReader.ReadSize("CGUIChart::ReadFromStream:", "AxisLineWidth",
                                         "its axes are drawn at the thinnest width");
    SetColorProperty(INDEX_AXISCOLOR, rkReader.ReadColor("AxisColor"));
    // The stream holds the full size of a point, while the chart keeps the radius.
    m_fPointRadius = rkReader.ReadSize("CGUIChart::ReadFromStream:", "PointSize", "no point is drawn") / 2.0f;
    rkReader.DeleteCommentTag("/Representation");
    rkReader.DeleteCommentTag("HelperLines");
    m_eHelperLines = rkReader.ReadChoice("AxisAlignment", 0u, 3u);
    SetColorProperty(INDEX_HELPERHORCOLOR, rkReader.ReadColor("HorizontalColor"));
    SetColorProperty(INDEX_HELPERVERCOLOR, rkReader.ReadColor("VerticalColor"));
    rkReader.DeleteCommentTag("/HelperLines");
    m_fDrawLineWidth = rkReader.ReadSize("CGUIChart::ReadFromStream:", "DrawLineWidth",
                                         "its lines are drawn at the thinnest width");
    rkReader.DeleteCommentTag("DrawLineColor");
    ReadColorList(INDEX_LINECOLOR, m_uiLineColorCount, "LineColors");
    rkReader.DeleteCommentTag("/DrawLineColor");
    rkReader.DeleteCommentTag("DrawPointColor");
    ReadColorList(INDEX_POINTCOLOR, m_uiPointColorCount, "PointColors");
    rkReader.DeleteCommentTag("/DrawPointColor");
    rkReader.DeleteCommentTag("BarColor");
    ReadColorList(INDEX_BARCOLOR, m_uiBarColorCount, "BarColors");
    rkReader.DeleteCommentTag("/BarColor");
    unsigned int uiMaxXAt = 0;
    // From version 2 on the stream holds a range for X as well. An older stream has only the value
    // range, under different tags, and the X range keeps the values it had.
    if (uiVersion >= 2)
    {
        m_fMinValueX = rkReader.ReadFloatValue("MinValueX");
        m_fMaxValueX = rkReader.ReadFloatValue("MaxValueX");
        // Remembered now because the reads that follow move on, while the messages about the X
        // range further down should point to this place.
        uiMaxXAt = rkReader.GetValuePlace();
        m_fMinValueY = rkReader.ReadFloatValue("MinValueY");
        m_fMaxValueY = rkReader.ReadFloatValue("MaxValueY");
    }
    else
    {
        m_fMinValueY = rkReader.ReadFloatValue("MinValue");
        m_fMaxValueY = rkReader.ReadFloatValue("MaxValue");
    }
    // A range of no width leaves the data no place: the chart draws its axes alone.
    const auto NameEmptyRange = [&rkReader](float fMin, float fMax, const char* pcAxis, unsigned int uiAt)
    {
        if (fMin == fMax)
        {
            char acValue[32];
            Zt_snprintf(acValue, sizeof(acValue), "%g", static_cast<double>(fMin));
            GUIServices::LogError(rkReader.AboutObjectAt(
                Zt_String("CGUIChart::ReadFromStream:"),
                Zt_String("has MinValue") + pcAxis + " and MaxValue" + pcAxis + " both " + acValue +
                    ": a range of no width, in which no data has a place; the chart draws its axes alone.\n",
                uiAt));
        }
    };
    if (uiVersion >= 2)
    {
        NameEmptyRange(m_fMinValueX, m_fMaxValueX, "X", uiMaxXAt);
        // Taken the other way round, as SetRangeX takes it: the axis shows the range so already.
        if (m_fMinValueX > m_fMaxValueX)
        {
            char acRange[96];
            Zt_snprintf(acRange, sizeof(acRange), "MinValueX %g above MaxValueX %g: it shows %g to %g",
                        static_cast<double>(m_fMinValueX), static_cast<double>(m_fMaxValueX),
                        static_cast<double>(m_fMaxValueX), static_cast<double>(m_fMinValueX));
            GUIServices::LogError(rkReader.AboutObjectAt(Zt_String("CGUIChart::ReadFromStream:"),
                                                         Zt_String("has ") + acRange + ".\n", uiMaxXAt));
            // Swapped only after the message is built, so that the message shows the values as
            // they stand in the stream.
            std::swap(m_fMinValueX, m_fMaxValueX);
        }
    }
    NameEmptyRange(m_fMinValueY, m_fMaxValueY, uiVersion >= 2 ? "Y" : "", rkReader.GetValuePlace());
    // The window shown starts out from the range just read, since a panned or zoomed window is not
    // part of the stream.
    UpdateFocussedData();
    m_bRestrictNavigation = rkReader.ReadBool("RestrictNavigation");
    m_uiScalingXAxis = rkReader.ReadUInt("ScalingXAxis");
    m_uiScalingYAxis = rkReader.ReadUInt("ScalingYAxis");
    m_fScaleLength = rkReader.ReadSize("CGUIChart::ReadFromStream:", "LengthOfScaling",
                                       "its scale and its labels are drawn wrong");
    m_fZoomFactorX = rkReader.ReadFloat("ZoomFactorX");
    m_fZoomFactorY = rkReader.ReadFloat("ZoomFactorY");
    m_iStartValueX = rkReader.ReadInt("StartValueX");
    rkReader.DeleteCommentTag("Selection");
    m_bShowBarData = rkReader.ReadBool("EnableSelection");
    SetColorProperty(INDEX_SELECTIONCOLOR, rkReader.ReadColor("SelectionColor"));
    m_fPointSelectionTolerance = rkReader.ReadFloat("PointSelectionTolerance");
    rkReader.DeleteCommentTag("/Selection");
    rkReader.DeleteCommentTag("/GUIChart");
    // Claims the two resources whose IDs were read above, as the counterpart to the releases in
    // DeInit.
    Registry().GetResourceManager().RequestImageResource(m_eBackgroundImage);
    Registry().GetResourceManager().RequestFontResource(m_eTextFont);
    // Comes last, because the margins depend on the font, the axis representations, the tick
    // length and the scaling, all of which have been read by now.
    RecalculateChartOffsets();
    RecalculateChartArea();
}

// Writes the present format, including the X range that streams before version 2 lack. A new field
// has to be added at the same place in ReadFromStream, and the version has to tell older streams
// apart.
void CGUIChart::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIChart");
    rkWriter.WriteImageID(m_eBackgroundImage, "ImageIDBackground");
    rkWriter.WriteCommentTag("Representation");
    rkWriter.WriteInt(m_eDataRepresentation, "DataRepresentation");
    rkWriter.WriteInt(m_eXAxisRepresentation, "X-Axis-Representation");
    rkWriter.WriteInt(m_eYAxisRepresentation, "Y-Axis-Representation");
    rkWriter.WriteFontID(m_eTextFont, "TextFontID");
    rkWriter.WriteColor(GetColorProperty(INDEX_TEXTCOLOR), "TextColor");
    rkWriter.WriteFloat(m_fAxisLineWidth, "AxisLineWidth");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    // Writes the full size, which ReadFromStream halves again into the radius.
    rkWriter.WriteFloat(GetPointSize(), "PointSize");
    rkWriter.WriteCommentTag("/Representation");
    rkWriter.WriteCommentTag("HelperLines");
    rkWriter.WriteInt(static_cast<int>(m_eHelperLines), "AxisAlignment");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERHORCOLOR), "HorizontalColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERVERCOLOR), "VerticalColor");
    rkWriter.WriteCommentTag("/HelperLines");
    rkWriter.WriteFloat(m_fDrawLineWidth, "DrawLineWidth");
    rkWriter.WriteCommentTag("DrawLineColor");
    WriteColorList(INDEX_LINECOLOR, m_uiLineColorCount, "LineColors");
    rkWriter.WriteCommentTag("/DrawLineColor");
    rkWriter.WriteCommentTag("DrawPointColor");
    WriteColorList(INDEX_POINTCOLOR, m_uiPointColorCount, "PointColors");
    rkWriter.WriteCommentTag("/DrawPointColor");
    rkWriter.WriteCommentTag("BarColor");
    WriteColorList(INDEX_BARCOLOR, m_uiBarColorCount, "BarColors");
    rkWriter.WriteCommentTag("/BarColor");
    // These are the configured ranges. Where the user has panned or zoomed to is not saved.
    rkWriter.WriteFloat(m_fMinValueX, "MinValueX");
    rkWriter.WriteFloat(m_fMaxValueX, "MaxValueX");
    rkWriter.WriteFloat(m_fMinValueY, "MinValueY");
    rkWriter.WriteFloat(m_fMaxValueY, "MaxValueY");
    rkWriter.WriteBool(m_bRestrictNavigation, "RestrictNavigation");
    rkWriter.WriteUInt(m_uiScalingXAxis, "ScalingXAxis");
    rkWriter.WriteUInt(m_uiScalingYAxis, "ScalingYAxis");
    rkWriter.WriteFloat(m_fScaleLength, "LengthOfScaling");
    rkWriter.WriteFloat(m_fZoomFactorX, "ZoomFactorX");
    rkWriter.WriteFloat(m_fZoomFactorY, "ZoomFactorY");
    rkWriter.WriteInt(m_iStartValueX, "StartValueX");
    rkWriter.WriteCommentTag("Selection");
    rkWriter.WriteBool(m_bShowBarData, "EnableSelection");
    rkWriter.WriteColor(GetColorProperty(INDEX_SELECTIONCOLOR), "SelectionColor");
    rkWriter.WriteFloat(m_fPointSelectionTolerance, "PointSelectionTolerance");
    rkWriter.WriteCommentTag("/Selection");
    rkWriter.WriteCommentTag("/GUIChart");
    // Takes the same flag as the header at the top, so that the two match.
    WriteStreamingFooter(bWriteClassID);
}
