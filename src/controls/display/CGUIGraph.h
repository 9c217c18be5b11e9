/*
 * Pairs a small callback interface with the control that plots it: the application derives from
 * the interface, hands a pointer to SetFunction and keeps the object alive while the graph may
 * draw it. The graph holds its two axes in equal structs, so that label and streaming code can
 * treat both alike, and adds the pan offset, the helper line settings and the function slots.
 * Settings used but not declared here, such as the font and the line width, come from the base
 * classes.
 */
#pragma once

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/ResourceIDs.h"
#include "resources/CGUICommonEnums.h"

// A function y = f(x) that a graph draws; the application owns it.
class CGUIGraphFunction
{
public:
    // Runs on every repaint, up to twice per segment, so it should be quick and repeatable. A
    // graph 300 pixels wide with a value spacing of 5 draws up to 31 segments on each side of the
    // centre, which makes up to 124 calls. An infinite or NaN result leaves a gap.
    virtual float Evaluate(const float& fX) = 0;
    virtual ~CGUIGraphFunction() {}
};

// Up to ten functions over a pair of linear or logarithmic axes whose origin is the
// control's centre moved by a pan offset; dragging pans, a double click recentres.
class CGUIGraph : public CGUIObject,
                  public CGUIColorPropertyObserver,
                  public displaycontrol::CAxisAndLines<CGUIGraph>
{
public:
    typedef CGUICommonEnums::AxisStyle_t AxisStyle_t;
    typedef CGUICommonEnums::AxisAlignment_t AxisAlignment_t;

    enum ColorIndex_t : unsigned int
    {
        INDEX_AXISCOLOR = 0,
        INDEX_HELPERCOLOR = 1,
        // Line i uses slot 10 + i, so line colours come last, where their number can grow without
        // running into another slot.
        INDEX_LINECOLOR = 10
    };

    static constexpr int CONTROL_CLASS_ID = -66;
    static constexpr unsigned int CLASS_VERSION = 1;
    // Versions 0 and 1 share one body layout: ReadFromStream reads the same fields for both.
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int MAX_NUMBER_OF_FUNCTIONS = 10;
    static constexpr unsigned char MAX_NUMBER_OF_DECIMALS = 7;

    CGUIGraph();
    CGUIGraph(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const ObjectHandle_t& eID);
    CGUIGraph(const CGUIGraph& kSource);
    CGUIGraph& operator=(const CGUIGraph& kSource);
    ~CGUIGraph() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDoubleClick(const float& fX, const float& fY) override;
    bool IsHighlightable() const override { return false; }

    void SetFunction(const unsigned int& uiIndex, CGUIGraphFunction* pkFunction);
    CGUIGraphFunction* GetFunction(const unsigned int& uiIndex) const;

    void SetAxisStyle(const AxisStyle_t& eX, const AxisStyle_t& eY);
    void GetAxisStyle(AxisStyle_t& reX, AxisStyle_t& reY) const;
    void SetLabelSpacing(const unsigned int& uiX, const unsigned int& uiY);
    void GetLabelSpacing(unsigned int& ruiX, unsigned int& ruiY) const;
    void SetScaling(const float& fX, const float& fY);
    void GetScaling(float& rfX, float& rfY) const;
    void SetLogBase(const unsigned int& uiX, const unsigned int& uiY);
    void GetLogBase(unsigned int& ruiX, unsigned int& ruiY) const;
    void SetValueSpacing(const unsigned int& uiSpacing)
    {
        displaycontrol::StoreAndRepaint(*this, m_uiValueSpacing, uiSpacing);
    }
    unsigned int GetValueSpacing() const { return m_uiValueSpacing; }
    void SetOffset(const float& fX, const float& fY);
    void GetOffset(float& rfX, float& rfY) const;
    void SetHelperLines(const AxisAlignment_t& eHelperLines)
    {
        displaycontrol::StoreAndRepaint(*this, m_eHelperLines, eHelperLines);
    }
    AxisAlignment_t GetHelperLines() const { return m_eHelperLines; }
    void SetHelperLineWidth(const float& fWidth)
    {
        displaycontrol::StoreAndRepaint(*this, m_fHelperLineWidth, fWidth);
    }
    float GetHelperLineWidth() const { return m_fHelperLineWidth; }
    void SetHelperLinesColor(const unsigned int& uiColor)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_HELPERCOLOR, uiColor);
    }
    void SetHelperLinesColor(const GlobalProperty_t& eProperty)
    {
        displaycontrol::SetSlotColor(*this, *this, INDEX_HELPERCOLOR, eProperty);
    }
    unsigned int GetHelperLinesColor() const { return GetColorValue(INDEX_HELPERCOLOR); }
    // Only dragging and double clicks obey the flag; SetOffset still moves the graph.
    void SetInteractive(const bool& bInteractive) { m_bInteractive = bInteractive; }
    bool GetInteractive() const { return m_bInteractive; }
    unsigned char GetDecimalsX() const { return m_kX.m_ucDecimals; }
    unsigned char GetDecimalsY() const { return m_kY.m_ucDecimals; }

    static float Lin2Log(const unsigned int& uiBase, const float& fPower);
    static float Log2Lin(const unsigned int& uiBase, float fValue);

private:
    // Field order matters, because Init fills the struct from a brace list. The last two fields
    // are derived by CalcDecimals and are not streamed.
    struct Axis_t
    {
        AxisStyle_t m_eStyle;
        // Units per pixel: 0.05 makes 20 pixels one unit, and a larger value shows a wider range.
        // On a logarithmic axis the exponent grows by this much per pixel.
        float m_fScaling;
        unsigned int m_uiLabelSpacing;
        unsigned int m_uiLogBase;
        bool m_bFractional;
        unsigned char m_ucDecimals;
    };

    void Init();
    void DeInit();
    void CopyFrom(const CGUIGraph& kSource);
    void CalcDecimals();
    static void CalcDecimals(Axis_t& rkAxis);
    // The value of a pixel distance from the origin along the axis; false when the axis
    // draws no values (an unknown style or a logarithm base below 2).
    static bool AxisValue(const Axis_t& rkAxis, const float& fDistance, float& rfValue);
    void SetAxisDrawing() const;
    void DrawAxis();
    // The labels, helper lines and ticks along one axis.
    void DrawLabels(const bool& bVertical);
    void DrawData(const unsigned int& uiIndex);
    // The axis block up to its log base; the x axis's value spacing follows it.
    static void ReadAxis(Axis_t& rkAxis);
    static void WriteAxis(const Axis_t& rkAxis);

    Axis_t m_kX;
    // Pixels between two samples of a function; with 0 no function is drawn.
    unsigned int m_uiValueSpacing;
    Axis_t m_kY;
    // In pixels from the control's centre; positive offsets move the origin right and, for y,
    // down.
    float m_fOffsetX;
    float m_fOffsetY;
    AxisAlignment_t m_eHelperLines;
    float m_fHelperLineWidth;
    // Not owned, so DeInit leaves them alone; null marks an empty slot.
    CGUIGraphFunction* m_apkFunctions[MAX_NUMBER_OF_FUNCTIONS];
    bool m_bInteractive;
};
