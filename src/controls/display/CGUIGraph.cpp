/*
 * Draws a graph by mapping pixels to values and back. The axes meet in an origin at the control's
 * centre plus the pan offset; a pixel distance from there times the axis scaling gives a value, or
 * its exponent on a logarithmic axis. DoDraw paints axes and labels first and the functions over
 * them, each sampled at fixed pixel steps from the centre outwards. Changes to style, label
 * spacing or scaling also run CalcDecimals, so that the label format stays in step. Init and
 * ReadFromStream request the font that DeInit frees.
 */
#include "controls/display/CGUIGraph.h"

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/SaturatingCast.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>
#include <cstdint>

using displaycontrol::Gfx;
using displaycontrol::Registry;

namespace
{
const CGUIGraph::AxisStyle_t ceLinear = CGUICommonEnums::AXISSTYLE_LINEAR;
const CGUIGraph::AxisStyle_t ceLogarithmic = CGUICommonEnums::AXISSTYLE_LOGARITHMIC;

// The first grid line: the centre moved by the offset's remainder (sign of the offset).
float GridStart(const float& fCentre, const float& fOffset, const unsigned int& uiSpacing)
{
    // The grid repeats every uiSpacing pixels, so only the remainder of the pan matters: with
    // centre 100 and spacing 20, an offset of 47 starts at 107 and one of -47 at 93. Widening to
    // int64_t keeps the remainder signed; a plain int would be converted to unsigned and -47 would
    // become a huge number. The spacing must not be 0, which DrawLabels checks first.
    return fCentre + static_cast<float>(static_cast<int64_t>(SaturateToInt(fOffset)) % uiSpacing);
}
} // namespace

CGUIGraph::CGUIGraph() : CGUIObject(), CGUIColorPropertyObserver()
{
    Init();
}

CGUIGraph::CGUIGraph(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init();
}

CGUIGraph::CGUIGraph(const CGUIGraph& kSource) : CGUIObject(kSource), CGUIColorPropertyObserver()
{
    // Has to come first, because CopyFrom replaces a font and colour slots that must already
    // exist.
    Init();
    CopyFrom(kSource);
}

CGUIGraph& CGUIGraph::operator=(const CGUIGraph& kSource)
{
    // CopyFrom drops the target's line colours before it reads those of the source, so copying a
    // graph onto itself would lose them.
    if (this != &kSource)
    {
        CGUIObject::operator=(kSource);
        CopyFrom(kSource);
    }
    return *this;
}

CGUIGraph::~CGUIGraph()
{
    DeInit();
}

void CGUIGraph::Init()
{
    // With 20 pixels between labels and 0.05 units per pixel, labels are 20 * 0.05 = 1 apart, so
    // no fraction and 0 decimals fit without a call to CalcDecimals. The base of 10 counts only on
    // a logarithmic axis.
    m_kX = Axis_t{ceLinear, 0.05f, 20, 10, false, 0};
    m_kY = Axis_t{ceLinear, 0.05f, 20, 10, false, 0};
    m_uiValueSpacing = 5;
    m_fOffsetX = 0.0f;
    m_fOffsetY = 0.0f;
    m_eFont = FontResource_t(0);
    m_fAxisLineWidth = 2.0f;
    m_fLineWidth = 1.0f;
    m_eHelperLines = 3;
    m_fHelperLineWidth = 1.0f;
    for (unsigned int i = 0; i < MAX_NUMBER_OF_FUNCTIONS; ++i)
    {
        m_apkFunctions[i] = nullptr;
    }
    m_uiNumberOfLineColors = 1;
    m_bInteractive = true;
    Registry().GetResourceManager().RequestFontResource(m_eFont);
    AddColorProperty(INDEX_AXISCOLOR, false, 0xFF000000u, GlobalProperty_t(0));
    AddColorProperty(INDEX_HELPERCOLOR, false, 0xFFCCCCCCu, GlobalProperty_t(0));
    AddColorProperty(INDEX_LINECOLOR, false, 0xFFFF0000u, GlobalProperty_t(0));
    SetStreamName(Zt_String("GUIGraph"));
}

// Leaves the axis and helper colour slots in place, so ReadFromStream can call this and then set
// those two with SetColorProperty.
void CGUIGraph::DeInit()
{
    displaycontrol::FreeFont(m_eFont);
    displaycontrol::RemoveLineColorSlots(*this, INDEX_LINECOLOR);
}

void CGUIGraph::CopyFrom(const CGUIGraph& kSource)
{
    m_kX = kSource.m_kX;
    m_kY = kSource.m_kY;
    m_uiValueSpacing = kSource.m_uiValueSpacing;
    m_fOffsetX = kSource.m_fOffsetX;
    m_fOffsetY = kSource.m_fOffsetY;
    SetFontID(kSource.m_eFont);
    m_fAxisLineWidth = kSource.m_fAxisLineWidth;
    m_fLineWidth = kSource.m_fLineWidth;
    m_eHelperLines = kSource.m_eHelperLines;
    m_fHelperLineWidth = kSource.m_fHelperLineWidth;
    for (unsigned int i = 0; i < MAX_NUMBER_OF_FUNCTIONS; ++i)
    {
        // Copies pointers, so both graphs evaluate the same function objects, which must outlive
        // the drawing of either.
        m_apkFunctions[i] = kSource.m_apkFunctions[i];
    }
    m_bInteractive = kSource.m_bInteractive;
    SetColorProperty(INDEX_AXISCOLOR, kSource.GetColorProperty(INDEX_AXISCOLOR));
    SetColorProperty(INDEX_HELPERCOLOR, kSource.GetColorProperty(INDEX_HELPERCOLOR));
    displaycontrol::RemoveLineColorSlots(*this, INDEX_LINECOLOR);
    m_uiNumberOfLineColors = 0;
    for (unsigned int i = 0; i < kSource.m_uiNumberOfLineColors; ++i)
    {
        SetLineColor(i, kSource.GetColorProperty(INDEX_LINECOLOR + i));
    }
}

void CGUIGraph::SetFunction(const unsigned int& uiIndex, CGUIGraphFunction* pkFunction)
{
    if (uiIndex >= MAX_NUMBER_OF_FUNCTIONS)
    {
        Registry().GetTrace().Log(Zt_String("ERROR: "),
                                  Zt_String("CGUIGraph::SetFunction: Index out of range. \n"));
        return;
    }
    // Only the pointer is stored: the earlier function is not deleted, and null empties the slot.
    m_apkFunctions[uiIndex] = pkFunction;
}

CGUIGraphFunction* CGUIGraph::GetFunction(const unsigned int& uiIndex) const
{
    return uiIndex < MAX_NUMBER_OF_FUNCTIONS ? m_apkFunctions[uiIndex] : nullptr;
}

// Picks the label format from the axis style. Logarithmic labels get the full 7 decimals, since
// equal pixel steps give values of very different size, such as 0.01, 0.1, 1 and 10. Linear ones
// depend on label spacing and scaling, and an unknown style keeps the previous format.
void CGUIGraph::CalcDecimals(Axis_t& rkAxis)
{
    if (rkAxis.m_eStyle == ceLogarithmic)
    {
        rkAxis.m_bFractional = true;
        rkAxis.m_ucDecimals = MAX_NUMBER_OF_DECIMALS;
    }
    else if (rkAxis.m_eStyle == ceLinear)
    {
        displaycontrol::CalcAxisDecimals(rkAxis.m_uiLabelSpacing, rkAxis.m_fScaling, rkAxis.m_bFractional,
                                         rkAxis.m_ucDecimals);
    }
}

void CGUIGraph::CalcDecimals()
{
    CalcDecimals(m_kX);
    CalcDecimals(m_kY);
}

void CGUIGraph::SetAxisStyle(const AxisStyle_t& eX, const AxisStyle_t& eY)
{
    m_kX.m_eStyle = eX;
    m_kY.m_eStyle = eY;
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetAxisStyle(AxisStyle_t& reX, AxisStyle_t& reY) const
{
    reX = m_kX.m_eStyle;
    reY = m_kY.m_eStyle;
}

void CGUIGraph::SetLabelSpacing(const unsigned int& uiX, const unsigned int& uiY)
{
    m_kX.m_uiLabelSpacing = uiX;
    m_kY.m_uiLabelSpacing = uiY;
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::GetLabelSpacing(unsigned int& ruiX, unsigned int& ruiY) const
{
    ruiX = m_kX.m_uiLabelSpacing;
    ruiY = m_kY.m_uiLabelSpacing;
}

void CGUIGraph::SetScaling(const float& fX, const float& fY)
{
    struct Change_t
    {
        Axis_t& rkAxis;
        float& rfOffset;
        float fNew;
    };
    // Pairs each axis with its offset so that one loop serves both, and a rejected value for one
    // axis does not stop the other. Zero, negative, infinite and NaN scalings are ignored, which
    // keeps the divisions by the scaling valid.
    Change_t akChanges[] = {{m_kX, m_fOffsetX, fX}, {m_kY, m_fOffsetY, fY}};
    for (Change_t& rkChange : akChanges)
    {
        // The point under the origin keeps its value.
        if (rkChange.fNew != rkChange.rkAxis.m_fScaling && rkChange.fNew > 0.0f &&
            std::isfinite(rkChange.fNew))
        {
            // Uses the old scaling, so it must come before the new one is stored. Offset times
            // scaling stays constant, and with it the value at the control's centre: an x offset
            // of 40 at 0.05 becomes 20 at 0.1, and a linear axis reads -2 there both times.
            rkChange.rfOffset *= rkChange.rkAxis.m_fScaling / rkChange.fNew;
            rkChange.rkAxis.m_fScaling = rkChange.fNew;
            CalcDecimals();
            InvalidateArea();
        }
    }
}

void CGUIGraph::GetScaling(float& rfX, float& rfY) const
{
    rfX = m_kX.m_fScaling;
    rfY = m_kY.m_fScaling;
}

// Needs no CalcDecimals: linear labels ignore the base and logarithmic ones have a fixed number of
// decimals. A base below 2 is stored as given; a logarithmic axis then shows ticks without numbers
// and no function is drawn.
void CGUIGraph::SetLogBase(const unsigned int& uiX, const unsigned int& uiY)
{
    m_kX.m_uiLogBase = uiX;
    m_kY.m_uiLogBase = uiY;
    InvalidateArea();
}

void CGUIGraph::GetLogBase(unsigned int& ruiX, unsigned int& ruiY) const
{
    ruiX = m_kX.m_uiLogBase;
    ruiY = m_kY.m_uiLogBase;
}

void CGUIGraph::SetOffset(const float& fX, const float& fY)
{
    m_fOffsetX = fX;
    m_fOffsetY = fY;
    InvalidateArea();
}

void CGUIGraph::GetOffset(float& rfX, float& rfY) const
{
    rfX = m_fOffsetX;
    rfY = m_fOffsetY;
}

float CGUIGraph::Lin2Log(const unsigned int& uiBase, const float& fPower)
{
    return static_cast<float>(std::pow(static_cast<double>(uiBase), static_cast<double>(fPower)));
}

// Inverse of Lin2Log: 8 with base 2 gives 3. A negative value returns 0, the same result as for 1,
// while 0 gives minus infinity, which DrawData filters out. Base 1 would divide by log10(1) = 0,
// so DrawData checks the base beforehand.
float CGUIGraph::Log2Lin(const unsigned int& uiBase, float fValue)
{
    if (fValue < 0.0f)
    {
        return 0.0f;
    }
    return static_cast<float>(std::log10(static_cast<double>(fValue)) /
                              std::log10(static_cast<double>(uiBase)));
}

// With a scaling of 0.05, a distance of 40 pixels gives 2 on a linear axis and 10^2 = 100 on a
// logarithmic one with base 10, whose origin has the value 1. When the result is false, rfValue is
// left untouched.
bool CGUIGraph::AxisValue(const Axis_t& rkAxis, const float& fDistance, float& rfValue)
{
    const float fLinear = fDistance * rkAxis.m_fScaling;
    if (rkAxis.m_eStyle == ceLinear)
    {
        rfValue = fLinear;
        return true;
    }
    if (rkAxis.m_eStyle == ceLogarithmic && rkAxis.m_uiLogBase >= 2)
    {
        rfValue = Lin2Log(rkAxis.m_uiLogBase, fLinear);
        return true;
    }
    return false;
}

void CGUIGraph::SetAxisDrawing() const
{
    Gfx().SetLineWidth(m_fAxisLineWidth);
    Gfx().SetForegroundColor(GetAxisColor());
}

void CGUIGraph::DrawAxis()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect kArea = GetCurrentAbsRect();
    const float fOX = kArea.m_fX1 + 0.5f * GetCurrentWidth() + m_fOffsetX;
    const float fOY = kArea.m_fY1 + 0.5f * GetCurrentHeight() + m_fOffsetY;
    SetAxisDrawing();
    rkGfx.Line(kArea.m_fX1, fOY, kArea.m_fX1 + GetCurrentWidth(), fOY);
    rkGfx.Line(fOX, kArea.m_fY1, fOX, kArea.m_fY1 + GetCurrentHeight());
    // DrawLabels measures and prints with the current font, so this precedes both calls.
    rkGfx.SetFont(m_eFont);
    DrawLabels(false);
    DrawLabels(true);
}

void CGUIGraph::DrawLabels(const bool& bVertical)
{
    const Axis_t& rkAxis = bVertical ? m_kY : m_kX;
    // A spacing of 0 cannot be stepped by: no labels then.
    if (rkAxis.m_uiLabelSpacing == 0)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    const float fLeft = GetCurrentAbsXPos();
    const float fTop = GetCurrentAbsYPos();
    const float fRight = fLeft + GetCurrentWidth();
    const float fBottom = fTop + GetCurrentHeight();
    const float fOX = fLeft + 0.5f * GetCurrentWidth() + m_fOffsetX;
    const float fOY = fTop + 0.5f * GetCurrentHeight() + m_fOffsetY;
    const float fTick = 2.0f + m_fAxisLineWidth;
    const float fStart = bVertical ? fTop : fLeft;
    const float fSize = bVertical ? GetCurrentHeight() : GetCurrentWidth();
    // Starts near the centre because the origin may be panned far outside the control. For
    // whole-pixel offsets the two are a multiple of the spacing apart, so the grid still meets the
    // origin: with centre 100, offset 47 and spacing 20, the start is 107 and the origin 147.
    const float fGrid =
        GridStart(fStart + 0.5f * fSize, bVertical ? m_fOffsetY : m_fOffsetX, rkAxis.m_uiLabelSpacing);
    // 0 means no helper lines, 1 the horizontal ones at the y labels, 2 the vertical ones at the x
    // labels, and 3 both.
    const bool bHelper = m_eHelperLines == 3 || m_eHelperLines == (bVertical ? 1u : 2u);
    displaycontrol::WalkGrid(
        fGrid, fStart, fGrid + 0.5f * fSize, static_cast<float>(rkAxis.m_uiLabelSpacing),
        [&](const float& fAt)
        {
            float fValue = 0.0f;
            // The vertical distance is fOY - fAt because screen y grows downwards while values
            // grow upwards. Without a value the text is empty, but tick and helper line are still
            // drawn.
            const Zt_String kText =
                AxisValue(rkAxis, bVertical ? fOY - fAt : fAt - fOX, fValue)
                    ? displaycontrol::AxisLabelText(fValue, rkAxis.m_bFractional, rkAxis.m_ucDecimals)
                    : Zt_String();
            if (bHelper)
            {
                rkGfx.SetLineWidth(m_fHelperLineWidth);
                rkGfx.SetForegroundColor(GetHelperLinesColor());
                bVertical ? rkGfx.Line(fLeft, fAt, fRight, fAt) : rkGfx.Line(fAt, fTop, fAt, fBottom);
            }
            // Set again for each label, because a helper line changes width and colour. Drawing
            // that line first leaves text and tick on top.
            SetAxisDrawing();
            float fTextWidth = 0.0f;
            float fTextHeight = 0.0f;
            rkGfx.RequiredSpace(&kText, fTextWidth, fTextHeight);
            if (bVertical)
            {
                rkGfx.Text(fOX - (4.0f + m_fAxisLineWidth + fTextWidth), fAt - 0.5f * fTextHeight, &kText);
                rkGfx.Line(fOX - fTick, fAt, fOX + fTick, fAt);
            }
            else
            {
                rkGfx.Text(fAt - 0.5f * fTextWidth, fOY + m_fAxisLineWidth + 4.0f, &kText);
                rkGfx.Line(fAt, fOY - fTick, fAt, fOY + fTick);
            }
        });
}

// The index must be below MAX_NUMBER_OF_FUNCTIONS, as the loop in DoDraw ensures.
void CGUIGraph::DrawData(const unsigned int& uiIndex)
{
    CGUIGraphFunction* pkFunction = m_apkFunctions[uiIndex];
    // No segments for a spacing of 0, no heights for a y scaling of 0.
    if (pkFunction == nullptr || m_uiValueSpacing == 0 || m_kY.m_fScaling == 0.0f)
    {
        return;
    }
    const bool bLogY = m_kY.m_eStyle == ceLogarithmic;
    if ((bLogY && m_kY.m_uiLogBase < 2) || (m_kX.m_eStyle == ceLogarithmic && m_kX.m_uiLogBase < 2))
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetLineWidth(m_fLineWidth);
    rkGfx.SetForegroundColor(GetLineColor(uiIndex));
    const float fLeft = GetCurrentAbsXPos();
    const float fRight = fLeft + GetCurrentWidth();
    const float fCX = fLeft + 0.5f * GetCurrentWidth();
    const float fOX = fCX + m_fOffsetX;
    const float fOY = GetCurrentAbsYPos() + 0.5f * GetCurrentHeight() + m_fOffsetY;
    const float fSpacing = static_cast<float>(m_uiValueSpacing);
    // Turns a screen column into a height in pixels above the origin. At 0.05 on two linear axes,
    // a column 40 pixels right of the origin asks for f(2), and a result of 4 gives 4 / 0.05 = 80
    // pixels. On a logarithmic y axis with base 10, a result of 100 first becomes 2 and then 40
    // pixels.
    auto Height = [&](const float& fColumn, float& rfHeight)
    {
        float fArgument = 0.0f;
        if (!AxisValue(m_kX, fColumn - fOX, fArgument))
        {
            return false;
        }
        const float fY = pkFunction->Evaluate(fArgument);
        rfHeight = (bLogY ? Log2Lin(m_kY.m_uiLogBase, fY) : fY) / m_kY.m_fScaling;
        return std::isfinite(rfHeight);
    };
    // Both ends need a height, so a pole such as 1/x at 0 drops the segments that touch it and
    // leaves a gap. Neighbouring segments evaluate their shared point separately.
    auto Segment = [&](const float& fT)
    {
        float fHeight0 = 0.0f;
        float fHeight1 = 0.0f;
        // A value that is no number has no place on the screen.
        if (Height(fT, fHeight0) && Height(fT + fSpacing, fHeight1))
        {
            rkGfx.Line(fT, fOY - fHeight0, fT + fSpacing, fOY - fHeight1);
        }
    };
    // Right of the centre, then left of it; the centre's segment is drawn in both passes.
    for (double dStep = 0.0; fCX + dStep * fSpacing <= fRight; dStep += 1.0)
    {
        // The position comes from the step count, not from repeated float additions, so rounding
        // does not build up across a wide control.
        Segment(static_cast<float>(fCX + dStep * fSpacing));
    }
    for (double dStep = 0.0; fCX - dStep * fSpacing >= fLeft; dStep += 1.0)
    {
        Segment(static_cast<float>(fCX - dStep * fSpacing));
    }
}

bool CGUIGraph::DoDraw()
{
    DrawAxis();
    for (unsigned int i = 0; i < MAX_NUMBER_OF_FUNCTIONS; ++i)
    {
        DrawData(i);
    }
    return true;
}

bool CGUIGraph::DoDrag(const float& fDX, const float& fDY, const float&, const float&)
{
    if (m_bInteractive)
    {
        // Deltas and offset are both pixels, so the drawing follows the pointer one to one at any
        // scaling.
        m_fOffsetX += fDX;
        m_fOffsetY += fDY;
        InvalidateArea();
    }
    return m_bInteractive;
}

bool CGUIGraph::DoDoubleClick(const float&, const float&)
{
    if (m_bInteractive)
    {
        m_fOffsetX = 0.0f;
        m_fOffsetY = 0.0f;
        InvalidateArea();
    }
    return m_bInteractive;
}

void CGUIGraph::ReadAxis(Axis_t& rkAxis)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkAxis.m_eStyle = rkReader.ReadChoice("AxisStyle", CGUICommonEnums::AXISSTYLE_LINEAR,
                                          CGUICommonEnums::AXISSTYLE_LOGARITHMIC);
    // Stored without the test in SetScaling for positive finite values, so DrawData needs its own
    // check for 0.
    rkAxis.m_fScaling = rkReader.ReadFloat("Scaling");
    rkAxis.m_uiLabelSpacing = rkReader.ReadIntAs<unsigned int>("Label-Spacing");
    rkAxis.m_uiLogBase = rkReader.ReadUInt("LogBase");
}

void CGUIGraph::WriteAxis(const Axis_t& rkAxis)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteUInt(rkAxis.m_eStyle, "AxisStyle");
    rkWriter.WriteFloat(rkAxis.m_fScaling, "Scaling");
    rkWriter.WriteUInt(rkAxis.m_uiLabelSpacing, "Label-Spacing");
    rkWriter.WriteUInt(rkAxis.m_uiLogBase, "LogBase");
}

void CGUIGraph::ReadFromStream()
{
    // Frees the current font and line colours before the stream supplies new ones; id and count
    // are then cleared so that neither refers to something already given back. Functions are not
    // streamed, and pointers set by SetFunction stay.
    DeInit();
    m_eFont = FontResource_t(0);
    m_uiNumberOfLineColors = 0;
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Tags and values must be read in the sequence in which WriteToStream emits them.
    // Value-Spacing sits inside the X-Axis block although it is not part of Axis_t.
    rkReader.DeleteCommentTag("GUIGraph");
    rkReader.DeleteCommentTag("X-Axis");
    ReadAxis(m_kX);
    m_uiValueSpacing = rkReader.ReadUInt("Value-Spacing");
    rkReader.DeleteCommentTag("/X-Axis");
    rkReader.DeleteCommentTag("Y-Axis");
    ReadAxis(m_kY);
    rkReader.DeleteCommentTag("/Y-Axis");
    m_fOffsetX = rkReader.ReadFloat("OffsetX");
    m_fOffsetY = rkReader.ReadFloat("OffsetY");
    m_eFont = rkReader.ReadFontID("Font");
    Registry().GetResourceManager().RequestFontResource(m_eFont);
    SetColorProperty(INDEX_AXISCOLOR, rkReader.ReadColor("AxisColor"));
    m_fAxisLineWidth = rkReader.ReadSize("CGUIGraph::ReadFromStream:", "AxisLineWidth",
                                         "its axes are drawn at the thinnest width");
    rkReader.DeleteCommentTag("HelperLines");
    m_eHelperLines = rkReader.ReadChoice("AxisAlignment", 0u, 3u);
    SetColorProperty(INDEX_HELPERCOLOR, rkReader.ReadColor("HelperColor"));
    m_fHelperLineWidth = rkReader.ReadSize("CGUIGraph::ReadFromStream:", "HelperLineWidth",
                                           "its helper lines are drawn at the thinnest width");
    rkReader.DeleteCommentTag("/HelperLines");
    displaycontrol::ReadLineColors(*this, INDEX_LINECOLOR, m_uiNumberOfLineColors);
    m_fLineWidth = rkReader.ReadSize("CGUIGraph::ReadFromStream:", "DrawLineWidth",
                                     "its lines are drawn at the thinnest width");
    m_bInteractive = rkReader.ReadBool("Interactive");
    rkReader.DeleteCommentTag("/GUIGraph");
    // The label format is not streamed, so it is derived once style, scaling and label spacing of
    // both axes are known.
    CalcDecimals();
    InvalidateArea();
}

void CGUIGraph::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Passes false because the header above has already dealt with the class id. The footer gets
    // the same flag as the header, so the two stay paired.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIGraph");
    rkWriter.WriteCommentTag("X-Axis");
    WriteAxis(m_kX);
    rkWriter.WriteUInt(m_uiValueSpacing, "Value-Spacing");
    rkWriter.WriteCommentTag("/X-Axis");
    rkWriter.WriteCommentTag("Y-Axis");
    WriteAxis(m_kY);
    rkWriter.WriteCommentTag("/Y-Axis");
    rkWriter.WriteFloat(m_fOffsetX, "OffsetX");
    rkWriter.WriteFloat(m_fOffsetY, "OffsetY");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    rkWriter.WriteFloat(m_fAxisLineWidth, "AxisLineWidth");
    rkWriter.WriteCommentTag("HelperLines");
    rkWriter.WriteUInt(m_eHelperLines, "AxisAlignment");
    rkWriter.WriteColor(GetColorProperty(INDEX_HELPERCOLOR), "HelperColor");
    rkWriter.WriteFloat(m_fHelperLineWidth, "HelperLineWidth");
    rkWriter.WriteCommentTag("/HelperLines");
    displaycontrol::WriteLineColors(*this, INDEX_LINECOLOR, m_uiNumberOfLineColors);
    rkWriter.WriteFloat(m_fLineWidth, "DrawLineWidth");
    rkWriter.WriteBool(m_bInteractive, "Interactive");
    rkWriter.WriteCommentTag("/GUIGraph");
    WriteStreamingFooter(bWriteClassID);
}
