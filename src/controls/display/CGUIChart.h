/*
 * Declares a chart control whose state falls into three layers: the entries of the series, the
 * rects in data coordinates that bound them or select a part of them, and the chart area on the
 * screen. The translate methods connect the last two, and the rect getters and drawers build on
 * entries placed that way. Layout results such as offsets and bar width are kept in members, so
 * many methods depend on what earlier calls left there. Colours live in the privately inherited
 * property observer, under the slot numbers declared here, and callers reach them through the
 * named colour methods.
 */
#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "core/ResourceIDs.h"
#include "resources/CGUICommonEnums.h"
#include "resources/FontGeneration.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

// The forward declaration is enough, because SetValue takes the entry by reference and nothing in
// this header looks inside it.
class CDataPoolEntry;

// Series of float values plotted against their position (entry j at x = j), as
// points, lines, bars or stacked; a focus window in data coordinates that drags pan
// and calls zoom; a click selects the entry under it.
class CGUIChart : public CGUIObject, private CGUIColorPropertyObserver
{
public:
    // One plotted entry. The members have no initialisers, so code that creates an entry has to
    // set all three before it is read.
    struct Data_t
    {
        float m_fValue;
        // The value alone does not tell where a stacked point or bar starts, so the base travels
        // with the entry. It depends on the other series at the same position, not just on this
        // one.
        float m_fStackedBase;
        // A whole number here, but the translate methods take x as a float. Floats hold every
        // whole number only up to 16777216; beyond that, neighbouring positions can fall on the
        // same x.
        unsigned int m_uiPosition;
    };
    // The chart holds an array of these, so an entry is addressed by two numbers. Methods that
    // take both expect the series first and the index second; both are unsigned int, so the
    // compiler does not notice a swap.
    typedef Zt_TArray<Data_t> Series_t;

    // How the series are drawn; 4, 5 and any other value draw none.
    typedef int DataRepresentation_t;
    // The type is a plain int, so the compiler accepts any number where a representation is
    // expected. Use these constants rather than arithmetic on them, because the sequence has a
    // gap.
    static constexpr DataRepresentation_t REPRESENTATION_POINTS = 0;
    static constexpr DataRepresentation_t REPRESENTATION_LINES_AND_POINTS = 1;
    static constexpr DataRepresentation_t REPRESENTATION_LINES = 2;
    static constexpr DataRepresentation_t REPRESENTATION_BARS = 3;
    // The stacked kinds do not continue directly after the bars. Stacked points and stacked lines
    // have a drawer each, but share this one number.
    static constexpr DataRepresentation_t REPRESENTATION_STACKED_LINES_AND_POINTS = 6;
    static constexpr DataRepresentation_t REPRESENTATION_STACKED_BARS = 7;
    // 0 nothing, 1 axis line, 2 with ticks, 3 with ticks and labels.
    typedef int AxisRepresentation_t;

    static constexpr int CONTROL_CLASS_ID = -54;
    // A reader can tell stream layouts apart only by this number, so it has to go up when the
    // streamed fields change. The oldest version marks the other end of the range, here 1 to 2.
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    static constexpr unsigned int INDEX_AXISCOLOR = 0;
    static constexpr unsigned int INDEX_TEXTCOLOR = 1;
    static constexpr unsigned int INDEX_SELECTIONCOLOR = 2;
    static constexpr unsigned int INDEX_HELPERHORCOLOR = 3;
    static constexpr unsigned int INDEX_HELPERVERCOLOR = 4;
    static constexpr unsigned int INDEX_POINTCOLOR = 10;
    static constexpr unsigned int INDEX_LINECOLOR = 20;
    static constexpr unsigned int INDEX_BARCOLOR = 30;
    // Slots per series colour kind; the next kind starts right after.
    static constexpr unsigned int MAX_SERIES_COLORS = 10;

    CGUIChart();
    CGUIChart(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const ObjectHandle_t& eID);
    CGUIChart(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, int iScalingX, int iScalingY, float fRangeY1, float fRangeY2,
              const ObjectHandle_t& eID);
    CGUIChart(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, unsigned int uiAxisColor, unsigned int uiTextColor,
              unsigned int uiLineColor, unsigned int uiPointColor, unsigned int uiBarColor,
              float fAxisLineWidth, float fDrawLineWidth, float fScaleLength, float fPointSize,
              unsigned int uiScalingX, unsigned int uiScalingY, float fRangeY1, float fRangeY2, float fUnused,
              unsigned int uiUnused, const ObjectHandle_t& eID);
    // A copy would share the image and font requests of the original.
    CGUIChart(const CGUIChart&) = delete;
    CGUIChart& operator=(const CGUIChart&) = delete;
    ~CGUIChart() override;

    // Takes a single colour each for lines, points and bars, which matches the three colour counts
    // that start at 1. Colours for further series come through the Set and Add methods.
    void Init(unsigned int uiAxisColor, unsigned int uiTextColor, unsigned int uiLineColor,
              unsigned int uiPointColor, unsigned int uiBarColor, float fAxisLineWidth, float fDrawLineWidth,
              float fScaleLength, float fPointSize, unsigned int uiScalingX, unsigned int uiScalingY,
              float fRangeY1, float fRangeY2, float fUnused, unsigned int uiUnused);
    void DeInit();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    // Button down, drag and drag end form one gesture spread over separate calls, so its state has
    // to live in members such as m_bDragActive. DoDrag receives both the step since the last call
    // and the current position.
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    // Width and height are overridden because the chart area is stored, not worked out anew by
    // each user of it. A size change that bypassed these two would leave the stored area behind.
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    using CGUIObject::SetValue;
    // The using-declaration before this line keeps the other SetValue overloads of the base
    // callable. Without it, declaring this one would hide them all for callers that hold a
    // CGUIChart.
    bool SetValue(CDataPoolEntry& rkEntry) override;

    // Representation and appearance.
    void SetDataRepresentation(const DataRepresentation_t& eRepresentation);
    DataRepresentation_t GetDataRepresentation() const { return m_eDataRepresentation; }
    void SetRepresentationXAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationXAxis() const { return m_eXAxisRepresentation; }
    void SetRepresentationYAxis(const AxisRepresentation_t& eRepresentation);
    AxisRepresentation_t GetRepresentationYAxis() const { return m_eYAxisRepresentation; }
    void SetHelperLineRepresentation(const CGUICommonEnums::AxisAlignment_t& eRepresentation);
    CGUICommonEnums::AxisAlignment_t GetHelperLineRepresentation() const { return m_eHelperLines; }
    void SetShowBarData(const bool& bShow);
    bool GetShowBarData() const { return m_bShowBarData; }

    // The argument type picks the overload: an unsigned int is taken as the colour itself, a
    // GlobalProperty_t as a reference to a shared property. Keep the type exact when passing a
    // property.
    void SetAxisColor(const unsigned int& uiColor);
    void SetAxisColor(const GlobalProperty_t& eProperty);
    // The getters return a plain colour number whichever setter was used, so a caller cannot tell
    // from the result whether a property stands behind it.
    unsigned int GetAxisColor() const { return GetColorValue(INDEX_AXISCOLOR); }
    void SetTextLabelColor(const unsigned int& uiColor);
    void SetTextLabelColor(const GlobalProperty_t& eProperty);
    unsigned int GetTextLabelColor() const { return GetColorValue(INDEX_TEXTCOLOR); }
    void SetSelectionColor(const unsigned int& uiColor);
    void SetSelectionColor(const GlobalProperty_t& eProperty);
    unsigned int GetSelectionColor() const { return GetColorValue(INDEX_SELECTIONCOLOR); }
    void SetHorizontalHelperLineColor(const unsigned int& uiColor);
    void SetHorizontalHelperLineColor(const GlobalProperty_t& eProperty);
    unsigned int GetHorizontalHelperLineColor() const { return GetColorValue(INDEX_HELPERHORCOLOR); }
    void SetVerticalHelperLineColor(const unsigned int& uiColor);
    void SetVerticalHelperLineColor(const GlobalProperty_t& eProperty);
    unsigned int GetVerticalHelperLineColor() const { return GetColorValue(INDEX_HELPERVERCOLOR); }

    void SetLineColor(const unsigned int& uiSeries, const unsigned int& uiColor);
    void SetLineColor(const unsigned int& uiSeries, const GlobalProperty_t& eProperty);
    void SetPointColor(const unsigned int& uiSeries, const unsigned int& uiColor);
    void SetPointColor(const unsigned int& uiSeries, const GlobalProperty_t& eProperty);
    void SetBarColor(const unsigned int& uiSeries, const unsigned int& uiColor);
    void SetBarColor(const unsigned int& uiSeries, const GlobalProperty_t& eProperty);
    unsigned int GetLineColor(const unsigned int& uiSeries) const;
    unsigned int GetPointColor(const unsigned int& uiSeries) const;
    unsigned int GetBarColor(const unsigned int& uiSeries) const;
    // Unlike the Set methods, the Add methods take no series number: the place follows from the
    // count of colours the kind already has.
    void AddDrawLineColor(const unsigned int& uiColor);
    void AddDrawPointColor(const unsigned int& uiColor);
    void AddBarColor(const unsigned int& uiColor);
    unsigned int GetNOFLineColors() const { return m_uiLineColorCount; }
    unsigned int GetNOFPointColors() const { return m_uiPointColorCount; }
    unsigned int GetNOFBarColors() const { return m_uiBarColorCount; }

    // The inline setters from here to SetRestrictNavigation only store their argument. They do not
    // check its range and do not ask for a redraw.
    void SetZoomFactorX(const float& fFactor) { m_fZoomFactorX = fFactor; }
    float GetZoomFactorX() const { return m_fZoomFactorX; }
    void SetZoomFactorY(const float& fFactor) { m_fZoomFactorY = fFactor; }
    float GetZoomFactorY() const { return m_fZoomFactorY; }
    void SetScalingXAxis(const unsigned int& uiScaling) { m_uiScalingXAxis = uiScaling; }
    unsigned int GetScalingXAxis() const { return m_uiScalingXAxis; }
    void SetScalingYAxis(const unsigned int& uiScaling) { m_uiScalingYAxis = uiScaling; }
    unsigned int GetScalingYAxis() const { return m_uiScalingYAxis; }
    void SetAxisLineWidth(const float& fWidth) { m_fAxisLineWidth = fWidth; }
    float GetAxisLineWidth() const { return m_fAxisLineWidth; }
    void SetDrawLineWidth(const float& fWidth) { m_fDrawLineWidth = fWidth; }
    float GetDrawLineWidth() const { return m_fDrawLineWidth; }
    void SetScaleLength(const float& fLength) { m_fScaleLength = fLength; }
    float GetScaleLength() const { return m_fScaleLength; }
    void SetStartLabelValue(const int& iValue) { m_iStartValueX = iValue; }
    int GetStartLabelValue() const { return m_iStartValueX; }
    // Callers speak of the full size, while the class keeps the radius: size 6 is stored as 3, and
    // the getter doubles it back to 6.
    void SetPointSize(const float& fSize) { m_fPointRadius = fSize / 2.0f; }
    float GetPointSize() const { return m_fPointRadius * 2.0f; }
    void SetPointSelectionTolerance(const float& fTolerance) { m_fPointSelectionTolerance = fTolerance; }
    float GetPointSelectionTolerance() const { return m_fPointSelectionTolerance; }
    void SetRestrictNavigation(const bool& bRestrict) { m_bRestrictNavigation = bRestrict; }
    bool GetRestrictNavigation() const { return m_bRestrictNavigation; }

    void SetImages(const ImageResource_t& eBackground);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eTextFont; }
    void SetStandardImages();

    // The x limits are whole numbers because entries sit at whole positions, while the y limits
    // are floats like the values. The type is signed, so a range may start left of entry 0.
    void SetRangeX(const int& iMin, const int& iMax);
    void SetRangeY(const float& fMin, const float& fMax);
    void GetRangeX(int& riMin, int& riMax) const;
    void GetRangeY(float& rfMin, float& rfMax) const;
    void UpdateFocussedData();
    void SetMinValueY(const float& fValue);
    void SetMaxValueY(const float& fValue);
    // The three area getters return copies. Changing the returned rect does not move the window;
    // that takes SetRangeX, SetRangeY or one of the navigation methods.
    CGUIRect GetFocusArea() const { return m_kFocusArea; }
    CGUIRect GetDataArea() const { return m_kDataArea; }
    CGUIRect GetChartArea() const { return m_kChartArea; }
    unsigned int GetChartColor(const unsigned int& uiIndex, const Zt_TArray<unsigned int>& kColors) const;

    // Data.
    void AddData(float fValue, unsigned int uiSeries);
    void KeepLastXElemenets(const unsigned int& uiCount);
    void WipeAllData();
    void CalculateOffsets();
    void UpdateDataArea();
    unsigned int GetNOFSeries() const { return m_kSeries.GetQuantity(); }
    // Null for a series that does not exist.
    const Series_t* GetSeries(const unsigned int& uiSeries) const;
    bool IsDataChanged() const { return m_bDataChanged; }

    // Layout and transformations.
    void RecalculateChartArea();
    void RecalculateChartOffsets();
    float GetBottomOffset() const { return m_fBottomOffset; }
    // The scale comes from two rects, the focus window and the chart area: 500 pixels that show x
    // from 0 to 100 give 5 pixels per entry. Both rects need an extent above zero, which is what
    // CanTransform checks.
    float TranslateDataPosToAbsXPos(const float& fX) const;
    float TranslateDataPosToAbsYPos(const float& fY) const;
    float TranslateRelXPosToDataPos(const float& fD) const;
    float TranslateRelYPosToDataPos(const float& fD) const;
    float CalculateYLabelStepSizeInData() const;
    float CalculateYLabelStepSizeInPixel() const;
    // Static, so it works on the text alone, in place, and cannot depend on the settings of a
    // chart.
    static void FormatString(Zt_String& rkText);

    // Drawing.
    void DrawXAxis();
    void DrawYAxis();
    void DrawXLabel(const float& fX, const float& fY, const Zt_String& kText, const unsigned int& uiColor);
    void DrawYLabel(const float& fX, const float& fY, const Zt_String& kText, const unsigned int& uiColor);
    void DrawAllCharts();
    void DrawSelectionLabel();
    // Each kind has a plain and a stacked public drawer, while the private drawers serve both
    // through a flag. A change to the look of points, lines or bars belongs in the private one, so
    // that the two forms stay alike.
    void DrawPointChart(const unsigned int& uiSeries);
    void DrawStackedPointChart(const unsigned int& uiSeries);
    void DrawLineChart(const unsigned int& uiSeries);
    void DrawStackedLineChart(const unsigned int& uiSeries);
    void DrawBarChart(const unsigned int& uiSeries);
    void DrawStackedBarChart(const unsigned int& uiSeries);
    // The rect getters are const and paint nothing, so the same geometry can serve drawing and
    // finding the entry under a click. The half size is an argument because the two uses may need
    // different sizes around the same centre.
    void GetPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect,
                      const float& fHalfSize) const;
    void GetStackedPointRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect,
                             const float& fHalfSize) const;
    void GetLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const;
    void GetStackedLineRect(const unsigned int& uiSeries, const unsigned int& uiIndex,
                            CGUIRect& rkRect) const;
    void GetBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const;
    void GetStackedBarRect(const unsigned int& uiSeries, const unsigned int& uiIndex, CGUIRect& rkRect) const;
    // Returned as unsigned although the focus window itself may begin below zero, so the result
    // can serve as an index.
    unsigned int GetStartValue() const;
    unsigned int GetEndValue(const unsigned int& uiLength) const;
    float GetBarWidth() const { return m_fBarWidth; }

    // Interaction.
    bool DetectDataEntry(const float& fX, const float& fY, unsigned int& ruiSeries, unsigned int& ruiIndex);
    // The axes have separate factors, so one can stay as it is with a factor of 1 while the other
    // changes.
    void Zoom(const float& fFactorX, const float& fFactorY);
    void ZoomInX();
    void ZoomOutX();
    void ZoomInY();
    void ZoomOutY();
    void JumpToDataPoint(const int& iPosition);
    void JumpToTheEnd();
    // Returns the stored flag and nothing more. Whether the remembered entry is still in the
    // series is a separate question, which SelectedEntryExists answers.
    bool IsSelectionValid() const { return m_bSelectionValid; }
    unsigned int GetSelectedSeries() const { return m_uiSelectedSeries; }
    unsigned int GetSelectedIndex() const { return m_uiSelectedIndex; }
    bool IsDragActive() const { return m_bDragActive; }

private:
    // One colour kind of a series: slot base, kept count and name for messages.
    void SetSeriesColor(unsigned int uiBase, unsigned int& ruiCount, const unsigned int& uiSeries,
                        const unsigned int* puiColor, const GlobalProperty_t* peProperty,
                        const char* pcOperation);
    // The count also names the next free slot: with one line colour present, the next goes to 20 +
    // 1 = 21. A count of 10 would lead to slot 30, the first bar slot, so ten is the limit the
    // numbering allows.
    void AddSeriesColor(unsigned int uiBase, unsigned int& ruiCount, const unsigned int& uiColor);
    void ReadColorList(unsigned int uiBase, unsigned int& ruiCount, const char* pcCountTag);
    void WriteColorList(unsigned int uiBase, const unsigned int& uiCount, const char* pcCountTag) const;
    void SetDrawingColor(const unsigned int& uiColor) const;
    // The chart area inside the margins as they stand.
    void PlaceChartArea();
    // The focus window and the chart area both have a positive, finite extent, so
    // the transformations divide by neither zero nor infinity.
    bool CanTransform() const;
    bool SelectedEntryExists() const;
    bool IsSelected(const unsigned int& uiSeries, const unsigned int& uiIndex) const;
    float ValueAt(const unsigned int& uiSeries, const unsigned int& uiIndex) const;
    float BaseAt(const unsigned int& uiSeries, const unsigned int& uiIndex) const;
    // Takes the height as a value instead of looking it up by series, so that plain and stacked
    // points can share the same placing.
    void PointRect(float fValue, const unsigned int& uiIndex, CGUIRect& rkRect, const float& fHalfSize) const;
    void DrawPoints(const unsigned int& uiSeries, bool bStacked);
    void DrawLines(const unsigned int& uiSeries, bool bStacked);
    void DrawBars(const unsigned int& uiSeries, bool bStacked);
    // DrawPoints, DrawLines and DrawBars share this signature so that DrawGuarded can take any of
    // them. Changing the parameters of one means changing all three and this type.
    typedef void (CGUIChart::*SeriesDrawer_t)(const unsigned int&, bool);
    // The public drawers may be called before any layout: they check the series and the window.
    void DrawGuarded(const unsigned int& uiSeries, SeriesDrawer_t pfDraw, bool bStacked);
    // Restores the focus window and returns false when half a pixel would be lost
    // in float precision at an edge.
    bool PrecisionGuard(const CGUIRect& kBefore);
    // RestrictNavigation after a drag by the given data distances.
    void KeepDraggedWindowInData(float fMovedX, float fMovedY);
    void AppendEntry(Series_t& rkSeries, float fValue);

    // The counts start at 1 because Init supplies one colour per kind. These in-class defaults
    // apply in each constructor before its body runs.
    unsigned int m_uiPointColorCount = 1;
    unsigned int m_uiLineColorCount = 1;
    unsigned int m_uiBarColorCount = 1;
    ImageResource_t m_eBackgroundImage = ImageResource_t(0);
    CGUIRect m_kChartArea;
    bool m_bRestrictNavigation = true;
    // The corners are the same numbers as the minimum and maximum defaults at the end of the
    // class: x from 0 to 100, y from -50 to 150. Change them together, or a new chart starts with
    // a window that disagrees with its limits.
    CGUIRect m_kFocusArea = CGUIRect(0.0f, -50.0f, 100.0f, 150.0f);
    CGUIRect m_kDataArea;
    // The data area before its margin in y: what a window must show to show all the data.
    CGUIRect m_kDataExtent;
    bool m_bDataChanged = false;
    FontResource_t m_eTextFont = FontResource_t(0);
    // The fonts the label margins were measured in; another font set since leaves them stale.
    CFontGeneration m_kMeasuredFonts;
    bool m_bMarginsStale = false;
    // The outer index is the series number and the inner one the position of the entry. Series may
    // differ in length, so check an index against its own series.
    Zt_TArray<Series_t> m_kSeries;
    DataRepresentation_t m_eDataRepresentation = REPRESENTATION_LINES_AND_POINTS;
    AxisRepresentation_t m_eXAxisRepresentation = 3;
    AxisRepresentation_t m_eYAxisRepresentation = 3;
    bool m_bDragActive = false;
    CGUICommonEnums::AxisAlignment_t m_eHelperLines = 3;
    bool m_bShowBarData = false;
    unsigned int m_uiScalingXAxis = 10;
    unsigned int m_uiScalingYAxis = 10;
    float m_fZoomFactorX = 1.2f;
    float m_fZoomFactorY = 1.2f;
    int m_iStartValueX = 0;
    float m_fAxisLineWidth = 1.0f;
    float m_fDrawLineWidth = 2.0f;
    float m_fScaleLength = 10.0f;
    float m_fMargin = 10.0f;
    float m_fLeftOffset = 0.0f;
    float m_fBottomOffset = 0.0f;
    // Half of what GetPointSize reports: the default of 3 is a point size of 6.
    float m_fPointRadius = 3.0f;
    float m_fPointSelectionTolerance = 0.0f;
    // Zero until a layout has set it, so GetBarWidth tells nothing useful about a chart that has
    // not been laid out.
    float m_fBarWidth = 0.0f;
    float m_fUnitWidth = 0.0f;
    // Series 0 with index 0 is a real entry and cannot stand for no selection. Both numbers mean
    // something only while m_bSelectionValid is true.
    unsigned int m_uiSelectedSeries = 0;
    unsigned int m_uiSelectedIndex = 0;
    bool m_bSelectionValid = false;
    float m_fMinValueX = 0.0f;
    float m_fMaxValueX = 100.0f;
    float m_fMinValueY = -50.0f;
    float m_fMaxValueY = 150.0f;
};
