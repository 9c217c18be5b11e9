/*
 * Keeps one ring buffer of samples per data source and draws them as scrolling curves with a zero
 * line and a labelled value axis. AddData stores into the slot at the write position, which the
 * sources share. A timer tick, or Refresh when automatic refresh is off, moves the display
 * position one slot on and asks for a repaint, in which the axes come first and the curves over
 * them. The buffer size is the modulus for the ring positions, so it must stay above 0. Reading
 * from a stream first gives up the timer callback, font and line colours, then sets them up anew
 * from the values read.
 */
#include "controls/display/CGUIPlot.h"

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIComponentManager.h"
#include "core/GUIServices.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/SaturatingCast.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <string>

using displaycontrol::Gfx;
using displaycontrol::Registry;

namespace
{
// A few bytes of a damaged file must not claim gigabytes of samples: no plot shows
// more than this many per source.
constexpr unsigned int kMaxStreamedBufferSize = 1u << 20;
} // namespace

CGUIPlot::CGUIPlot() : CGUIObject(), CGUIColorPropertyObserver()
{
    Init();
}

CGUIPlot::CGUIPlot(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init();
}

// Init has to run before CopySettings: it nulls the buffer pointers, which AllocateBuffers would
// otherwise delete uninitialised, and it creates the axis colour slot that CopySettings then
// overwrites.
CGUIPlot::CGUIPlot(const CGUIPlot& kSource) : CGUIObject(kSource), CGUIColorPropertyObserver()
{
    Init();
    CopySettings(kSource);
}

CGUIPlot& CGUIPlot::operator=(const CGUIPlot& kSource)
{
    // Self-assignment must be skipped: CopySettings would clear the plot's own samples and remove
    // its line colours before reading them back as the source.
    if (this != &kSource)
    {
        CGUIObject::operator=(kSource);
        CopySettings(kSource);
    }
    return *this;
}

CGUIPlot::~CGUIPlot()
{
    // The timer callback goes before the buffers do, so that no tick can reach DoAnimate with
    // freed samples.
    DeInit();
    FreeBuffers();
}

// Shared by the constructors. The order matters: null pointers and a source count come before the
// first allocation, and a buffer size above 0 comes before UpdateWindow, which takes a remainder
// by it.
void CGUIPlot::Init()
{
    // SetBufferSize below frees the old buffers first, so the pointers must be null by then.
    for (unsigned int i = 0; i < MAX_NUMBER_OF_DATA_SOURCES; ++i)
    {
        m_apfData[i] = nullptr;
    }
    m_uiBufferSize = 0;
    m_uiWindow = 0;
    m_uiDisplayPosition = 0;
    m_uiWritePosition = 0;
    // Differs from the first setting below, so that a new plot runs its timer at once.
    m_bAutomaticRefresh = false;
    m_uiRefreshInterval = 0;
    m_bRetainValues = true;
    // Pixels from one sample to the next.
    m_fScalingX = 10.0f;
    // Value per pixel: at 0.05 a sample of 5 stands 5 / 0.05 = 100 pixels above the zero line.
    m_fScalingY = 0.05f;
    m_fOffset = 0.0f;
    m_fPaddingX = 50.0f;
    m_fPaddingY = 5.0f;
    m_uiLabelSpacingY = 20;
    m_eFont = FontResource_t(0);
    m_fAxisLineWidth = 1.0f;
    m_fLineWidth = 1.0f;
    m_uiNumberOfDataSources = 1;
    m_uiNumberOfLineColors = 1;
    m_bInteractive = true;
    m_bFractionalY = false;
    m_ucDecimalsY = 0;
    // Differs from the 0 set above, so it does allocate: 300 cleared samples for the one source.
    SetBufferSize(300);
    SetRefresh(true, 100);
    Registry().GetResourceManager().RequestFontResource(m_eFont);
    AddColorProperty(INDEX_AXISCOLOR, false, 0xFF000000u, GlobalProperty_t(0));
    AddColorProperty(INDEX_LINECOLOR, false, 0xFFFF0000u, GlobalProperty_t(0));
    CalcDecimals();
    UpdateWindow();
    SetStreamName(Zt_String("GUIPlot"));
}

// Gives up what is registered elsewhere: the timer callback, the font and the line colour slots.
// It leaves the sample buffers alone, because ReadFromStream also calls it and goes on using the
// object; the destructor frees them separately.
void CGUIPlot::DeInit()
{
    // The registry may have no timer any more when a plot is destroyed, so it is asked before
    // GetTimer is called.
    if (Registry().HasTimer())
    {
        Registry().GetTimer().RemoveAnimationCallback(this);
    }
    displaycontrol::FreeFont(m_eFont);
    m_eFont = FontResource_t(0);
    displaycontrol::RemoveLineColorSlots(*this, INDEX_LINECOLOR);
}

// Takes over the settings but not the samples. It expects an object that Init has already set up,
// since it frees the present buffers and replaces the present colour slots.
void CGUIPlot::CopySettings(const CGUIPlot& kSource)
{
    m_uiDisplayPosition = kSource.m_uiDisplayPosition;
    m_uiWritePosition = kSource.m_uiWritePosition;
    m_uiNumberOfDataSources = kSource.m_uiNumberOfDataSources;
    // Size and source count must both be set before AllocateBuffers, which reads them from the
    // members. If memory is short it lowers the size to 1, so this plot's size can end up below
    // the source's.
    m_uiBufferSize = kSource.m_uiBufferSize;
    AllocateBuffers();
    // Registers this plot for its own timer callback; the source's registration is not touched.
    SetRefresh(kSource.m_bAutomaticRefresh, kSource.m_uiRefreshInterval);
    m_bRetainValues = kSource.m_bRetainValues;
    m_fScalingX = kSource.m_fScalingX;
    m_fScalingY = kSource.m_fScalingY;
    m_fOffset = kSource.m_fOffset;
    m_fPaddingX = kSource.m_fPaddingX;
    m_fPaddingY = kSource.m_fPaddingY;
    m_uiLabelSpacingY = kSource.m_uiLabelSpacingY;
    SetFontID(kSource.m_eFont);
    m_fAxisLineWidth = kSource.m_fAxisLineWidth;
    m_fLineWidth = kSource.m_fLineWidth;
    m_bInteractive = kSource.m_bInteractive;
    m_bFractionalY = kSource.m_bFractionalY;
    m_ucDecimalsY = kSource.m_ucDecimalsY;
    SetColorProperty(INDEX_AXISCOLOR, kSource.GetColorProperty(INDEX_AXISCOLOR));
    // The target may have more line colours than the source, so its slots are removed and the
    // count set to 0 before the source's colours are set in rising order.
    displaycontrol::RemoveLineColorSlots(*this, INDEX_LINECOLOR);
    m_uiNumberOfLineColors = 0;
    for (unsigned int i = 0; i < kSource.m_uiNumberOfLineColors; ++i)
    {
        SetLineColor(i, kSource.GetColorProperty(INDEX_LINECOLOR + i));
    }
    m_uiWindow = kSource.m_uiWindow;
    // The positions were valid for the same size; kept below it all the same.
    m_uiDisplayPosition %= m_uiBufferSize;
    m_uiWritePosition %= m_uiBufferSize;
}

// Goes through all possible sources, not just the current count, so buffers left over from a
// larger count are freed too. Nulling the pointers makes a second call harmless.
void CGUIPlot::FreeBuffers()
{
    for (unsigned int i = 0; i < MAX_NUMBER_OF_DATA_SOURCES; ++i)
    {
        delete[] m_apfData[i];
        m_apfData[i] = nullptr;
    }
}

// Existing samples are lost, even for sources that stay. The positions are brought below the new
// size at the end, but the window is not recomputed here.
void CGUIPlot::AllocateBuffers()
{
    FreeBuffers();
    bool bFailed = false;
    for (unsigned int i = 0; i < m_uiNumberOfDataSources && !bFailed; ++i)
    {
        // The trailing parentheses set the samples to 0, so a new plot draws a flat line and not
        // leftover memory. A failure gives null instead of an exception and ends the loop.
        m_apfData[i] = new (std::nothrow) float[m_uiBufferSize]();
        bFailed = m_apfData[i] == nullptr;
    }
    if (bFailed)
    {
        Registry().GetTrace().Log(Zt_String("ERROR: "),
                                  Zt_String("CGUIPlot::AllocateBuffers: Out of memory, one sample kept. \n"));
        // Gives back the buffers that did succeed, so that all sources end up with the same size.
        // Even the single samples may fail, which is why AddData, DoAnimate and DrawData test for
        // null.
        FreeBuffers();
        m_uiBufferSize = 1;
        for (unsigned int i = 0; i < m_uiNumberOfDataSources; ++i)
        {
            m_apfData[i] = new (std::nothrow) float[1]();
        }
    }
    m_uiDisplayPosition %= m_uiBufferSize;
    m_uiWritePosition %= m_uiBufferSize;
}

// Stores without moving on: a second value for the same source before the next step replaces the
// first. An unknown source is ignored.
void CGUIPlot::AddData(const unsigned int& uiSource, const float& fValue)
{
    if (uiSource < m_uiNumberOfDataSources && m_apfData[uiSource] != nullptr)
    {
        m_apfData[uiSource][m_uiWritePosition] = fValue;
    }
}

// With automatic refresh off, this shows the slot just filled and opens the next: display 4 and
// write 5 become 5 and 6. With it on, just the write position moves, and the next tick sets both
// positions again.
void CGUIPlot::Refresh()
{
    if (!m_bAutomaticRefresh)
    {
        m_uiDisplayPosition = m_uiWritePosition;
        InvalidateArea();
    }
    m_uiWritePosition = (m_uiWritePosition + 1) % m_uiBufferSize;
}

// One timer tick. The new slot still holds a value from the previous round of the ring, so it is
// overwritten with the last value or with 0. Both positions then point to it, and AddData can
// replace that filler until the next tick. With 300 samples, position 299 is followed by 0.
void CGUIPlot::DoAnimate(const float&)
{
    const unsigned int uiNew = (m_uiDisplayPosition + 1) % m_uiBufferSize;
    for (unsigned int i = 0; i < m_uiNumberOfDataSources; ++i)
    {
        if (m_apfData[i] != nullptr)
        {
            m_apfData[i][uiNew] = m_bRetainValues ? m_apfData[i][m_uiDisplayPosition] : 0.0f;
        }
    }
    m_uiDisplayPosition = uiNew;
    m_uiWritePosition = uiNew;
    InvalidateArea();
}

void CGUIPlot::SetRefresh(const bool& bAutomatic, const unsigned int& uiInterval)
{
    // The members mirror the timer registration, so equal values mean there is nothing to change.
    // Init relies on this test failing for its first call.
    if (bAutomatic == m_bAutomaticRefresh && uiInterval == m_uiRefreshInterval)
    {
        return;
    }
    CGUITimer& rkTimer = Registry().GetTimer();
    // Removed even when automatic refresh stays on, so that a new interval replaces the old
    // registration instead of adding a second one.
    rkTimer.RemoveAnimationCallback(this);
    m_bAutomaticRefresh = bAutomatic;
    m_uiRefreshInterval = uiInterval;
    if (bAutomatic)
    {
        rkTimer.AddAnimationCallback(uiInterval, this);
    }
}

void CGUIPlot::GetRefresh(bool& rbAutomatic, unsigned int& ruiInterval) const
{
    rbAutomatic = m_bAutomaticRefresh;
    ruiInterval = m_uiRefreshInterval;
}

void CGUIPlot::SetNumberOfDataSources(const unsigned int& uiNumber)
{
    // A count above the limit is ignored, not cut down: the plot keeps its present number of
    // sources and its samples.
    if (uiNumber > MAX_NUMBER_OF_DATA_SOURCES || uiNumber == m_uiNumberOfDataSources)
    {
        return;
    }
    m_uiNumberOfDataSources = uiNumber;
    AllocateBuffers();
}

void CGUIPlot::SetBufferSize(const unsigned int& uiSize)
{
    if (uiSize == m_uiBufferSize)
    {
        return;
    }
    // 0 becomes 1, because the positions are taken modulo the size. Init and ReadFromStream follow
    // this with UpdateWindow, which fits the window to the new size.
    m_uiBufferSize = uiSize == 0 ? 1 : uiSize;
    AllocateBuffers();
}

void CGUIPlot::SetScaling(const float& fX, const float& fY)
{
    // At least 1 pixel per sample, as UpdateWindow divides by this and DrawAxis steps by it. NaN
    // fails the comparison and becomes 1 as well.
    m_fScalingX = fX > 1.0f ? fX : 1.0f;
    m_fScalingY = fY;
    CalcDecimals();
    UpdateWindow();
}

void CGUIPlot::GetScaling(float& rfX, float& rfY) const
{
    rfX = m_fScalingX;
    rfY = m_fScalingY;
}

void CGUIPlot::SetPadding(const float& fX, const float& fY)
{
    m_fPaddingX = fX;
    m_fPaddingY = fY;
    UpdateWindow();
}

void CGUIPlot::GetPadding(float& rfX, float& rfY) const
{
    rfX = m_fPaddingX;
    rfY = m_fPaddingY;
}

void CGUIPlot::SetLabelSpacingY(const unsigned int& uiSpacing)
{
    // DrawAxis steps by the spacing, so 0 is refused here. A stream can still bring in 0, as
    // ReadFromStream sets the member directly.
    if (uiSpacing != m_uiLabelSpacingY && uiSpacing != 0)
    {
        m_uiLabelSpacingY = uiSpacing;
        CalcDecimals();
        InvalidateArea();
    }
}

void CGUIPlot::SetWidth(const float& fWidth)
{
    // The base class must store the width first, because UpdateWindow reads it back through
    // GetWidth.
    CGUIObject::SetWidth(fWidth);
    UpdateWindow();
}

void CGUIPlot::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    UpdateWindow();
}

// Works out how many line segments fit to the right of the padding, at most the buffer size. A
// width of 400 with padding 50 and 10 pixels per sample gives 350 / 10 = 35. The write position is
// put one slot after the display position, where Refresh expects it.
void CGUIPlot::UpdateWindow()
{
    const unsigned int uiFits = SaturateToUnsigned((GetWidth() - m_fPaddingX) / m_fScalingX);
    m_uiWindow = uiFits < m_uiBufferSize ? uiFits : m_uiBufferSize;
    m_uiWritePosition = (m_uiDisplayPosition + 1) % m_uiBufferSize;
    InvalidateArea();
}

// Must run after a change of label spacing or y scaling, since together they give the step between
// labels: 20 pixels at 0.05 is a step of 1. The two results decide how DrawAxis formats its
// labels.
void CGUIPlot::CalcDecimals()
{
    displaycontrol::CalcAxisDecimals(m_uiLabelSpacingY, m_fScalingY, m_bFractionalY, m_ucDecimalsY);
}

// Moves the zero line by the vertical drag distance; the horizontal part is ignored. The result is
// false when the plot is not interactive.
bool CGUIPlot::DoDrag(const float&, const float& fDY, const float&, const float&)
{
    if (m_bInteractive)
    {
        m_fOffset += fDY;
        InvalidateArea();
    }
    return m_bInteractive;
}

bool CGUIPlot::DoDoubleClick(const float&, const float&)
{
    if (m_bInteractive)
    {
        // Puts the zero line back at half height.
        m_fOffset = 0.0f;
        InvalidateArea();
    }
    return m_bInteractive;
}

void CGUIPlot::DrawAxis()
{
    CGfxWrap& rkGfx = Gfx();
    const float fAbsY = GetCurrentAbsYPos();
    const float fHeight = GetCurrentHeight();
    const float fLeft = GetCurrentAbsXPos() + m_fPaddingX;
    const float fRight = GetCurrentAbsXPos() + GetCurrentWidth();
    const float fTop = fAbsY + m_fPaddingY;
    const float fBottom = fAbsY + fHeight - m_fPaddingY;
    const float fZero = fAbsY + 0.5f * fHeight + m_fOffset;
    rkGfx.SetLineWidth(m_fAxisLineWidth);
    rkGfx.SetForegroundColor(GetAxisColor());
    rkGfx.Line(fLeft, fZero, fRight, fZero);
    rkGfx.Line(fLeft, fTop, fLeft, fBottom);
    rkGfx.SetFont(m_eFont);
    displaycontrol::WalkGrid(fLeft, fLeft, fRight, m_fScalingX,
                             [&](const float& fX) { rkGfx.Line(fX, fZero - 3.0f, fX, fZero + 3.0f); });
    // A spacing of 0 cannot be stepped by: no labels then.
    if (m_uiLabelSpacingY == 0)
    {
        return;
    }
    // Starts the labels at the offset's remainder, so that they stay a whole number of steps from
    // the zero line while it is dragged. Offset 45 with spacing 20 gives 5, which is 40 pixels or
    // two steps from the line. The 64-bit type keeps the remainder signed: as a 32-bit int, a
    // negative offset would be converted to unsigned by the unsigned spacing.
    const float fGrid =
        fAbsY + 0.5f * fHeight +
        static_cast<float>(static_cast<int64_t>(SaturateToInt(m_fOffset)) % m_uiLabelSpacingY);
    displaycontrol::WalkGrid(
        fGrid, fTop, fGrid + 0.5f * fHeight - m_fPaddingY, static_cast<float>(m_uiLabelSpacingY),
        [&](const float& fY)
        {
            // Screen y grows downwards, hence the minus sign: 100 pixels above the zero line at
            // 0.05 reads 5, the inverse of the division in DrawData.
            const Zt_String kText =
                displaycontrol::AxisLabelText(-(fY - fZero) * m_fScalingY, m_bFractionalY, m_ucDecimalsY);
            float fTextWidth = 0.0f;
            float fTextHeight = 0.0f;
            rkGfx.RequiredSpace(&kText, fTextWidth, fTextHeight);
            // The text ends 5 pixels left of the axis and is centred on its tick.
            rkGfx.Text(fLeft - (5.0f + fTextWidth), fY - 0.5f * fTextHeight, &kText);
            rkGfx.Line(fLeft - 3.0f, fY, fLeft + 3.0f, fY);
        });
}

void CGUIPlot::DrawData(const unsigned int& uiSource)
{
    const float* pfData = uiSource < MAX_NUMBER_OF_DATA_SOURCES ? m_apfData[uiSource] : nullptr;
    // A y scaling of 0 gives no heights.
    if (uiSource >= m_uiNumberOfDataSources || pfData == nullptr || m_uiBufferSize < m_uiWindow ||
        m_uiWindow == 0 || m_fScalingY == 0.0f)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetLineWidth(m_fLineWidth);
    rkGfx.SetForegroundColor(GetLineColor(uiSource));
    const float fLeft = GetCurrentAbsXPos() + m_fPaddingX;
    const float fZero = GetCurrentAbsYPos() + 0.5f * GetCurrentHeight() + m_fOffset;
    // The oldest sample shown, window + 1 before the display position, taken round the ring.
    const int64_t llSize = m_uiBufferSize;
    // Signed 64-bit, because the difference can fall below 0 and % keeps the sign; adding the size
    // once repairs that. Position 10, window 35 and size 300 give -26, so 274. The last segment
    // then ends at 274 + 35 = 309, taken round to 9, one slot before the display position.
    const int64_t llOldest =
        ((static_cast<int64_t>(m_uiDisplayPosition) - m_uiWindow - 1) % llSize + llSize) % llSize;
    for (unsigned int i = 0; i < m_uiWindow; ++i)
    {
        const float fY0 = fZero - pfData[(llOldest + i) % llSize] / m_fScalingY;
        const float fY1 = fZero - pfData[(llOldest + i + 1) % llSize] / m_fScalingY;
        // A sample that is NaN or infinite leaves a gap: the segments on both sides of it are
        // skipped.
        if (std::isfinite(fY0) && std::isfinite(fY1))
        {
            rkGfx.Line(fLeft + static_cast<float>(i) * m_fScalingX, fY0,
                       fLeft + static_cast<float>(i + 1) * m_fScalingX, fY1);
        }
    }
}

bool CGUIPlot::DoDraw()
{
    DrawAxis();
    for (unsigned int i = 0; i < m_uiNumberOfDataSources; ++i)
    {
        DrawData(i);
    }
    return true;
}

void CGUIPlot::ReadFromStream()
{
    // Undoes what Init or an earlier read registered; otherwise the old font and timer callback
    // would still be held when the new ones are requested below.
    DeInit();
    m_uiNumberOfLineColors = 0;
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIPlot");
    const unsigned int uiSources = rkReader.ReadUInt("NumberOfDataSources");
    // Just reports: SetNumberOfDataSources below ignores such a count, which is how the old one is
    // kept.
    if (uiSources > MAX_NUMBER_OF_DATA_SOURCES)
    {
        GUIServices::LogError(rkReader.AboutObject(
            Zt_String("CGUIPlot::ReadFromStream:"),
            Zt_String(("gives a plot " + std::to_string(uiSources) + " data sources, above the " +
                       std::to_string(MAX_NUMBER_OF_DATA_SOURCES) + " a plot holds; it keeps " +
                       std::to_string(m_uiNumberOfDataSources) + ".\n")
                          .c_str())));
    }
    unsigned int uiBufferSize = rkReader.ReadUInt("BufferSize");
    // Cut here because SetBufferSize has no upper limit. At the limit, ten sources of 4-byte
    // floats take 40 MiB.
    if (uiBufferSize > kMaxStreamedBufferSize)
    {
        GUIServices::LogError(rkReader.AboutObject(
            Zt_String("CGUIPlot::ReadFromStream:"),
            Zt_String(("gives a plot the BufferSize " + std::to_string(uiBufferSize) + ", above " +
                       std::to_string(kMaxStreamedBufferSize) + "; that many samples are kept.\n")
                          .c_str())));
        uiBufferSize = kMaxStreamedBufferSize;
    }
    // Set directly and not through SetRefresh, so the timer cannot tick while the plot is half
    // read; the callback is added as the last step.
    m_bAutomaticRefresh = rkReader.ReadBool("AutomaticRefresh");
    m_uiRefreshInterval = rkReader.ReadUInt("RefreshInterval");
    m_bRetainValues = rkReader.ReadBool("RetainValues");
    m_uiLabelSpacingY = rkReader.ReadIntAs<unsigned int>("Label-Spacing");
    // Held in locals so that SetScaling can apply its lower limit for x and recompute the label
    // decimals.
    const float fScalingX = rkReader.ReadFloat("ScalingX");
    const float fScalingY = rkReader.ReadFloat("ScalingY");
    m_fOffset = rkReader.ReadFloat("Offset");
    m_fPaddingX = rkReader.ReadFloat("PaddingX");
    m_fPaddingY = rkReader.ReadFloat("PaddingY");
    m_eFont = rkReader.ReadFontID("Font");
    SetColorProperty(INDEX_AXISCOLOR, rkReader.ReadColor("AxisColor"));
    m_fAxisLineWidth = rkReader.ReadSize("CGUIPlot::ReadFromStream:", "AxisLineWidth",
                                         "its axes are drawn at the thinnest width");
    displaycontrol::ReadLineColors(*this, INDEX_LINECOLOR, m_uiNumberOfLineColors);
    m_fLineWidth = rkReader.ReadSize("CGUIPlot::ReadFromStream:", "DrawLineWidth",
                                     "its lines are drawn at the thinnest width");
    m_bInteractive = rkReader.ReadBool("Interactive");
    rkReader.DeleteCommentTag("/GUIPlot");
    SetNumberOfDataSources(uiSources);
    // The size comes before SetScaling, whose window update is limited by it.
    SetBufferSize(uiBufferSize);
    SetScaling(fScalingX, fScalingY);
    UpdateWindow();
    Registry().GetResourceManager().RequestFontResource(m_eFont);
    if (m_bAutomaticRefresh)
    {
        Registry().GetTimer().AddAnimationCallback(m_uiRefreshInterval, this);
    }
}

// Names and order must match ReadFromStream. Samples and positions are not written, nor are the
// label decimals, which SetScaling works out again on reading.
void CGUIPlot::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIPlot");
    rkWriter.WriteUInt(m_uiNumberOfDataSources, "NumberOfDataSources");
    rkWriter.WriteUInt(m_uiBufferSize, "BufferSize");
    rkWriter.WriteBool(m_bAutomaticRefresh, "AutomaticRefresh");
    rkWriter.WriteUInt(m_uiRefreshInterval, "RefreshInterval");
    rkWriter.WriteBool(m_bRetainValues, "RetainValues");
    rkWriter.WriteUInt(m_uiLabelSpacingY, "Label-Spacing");
    rkWriter.WriteFloat(m_fScalingX, "ScalingX");
    rkWriter.WriteFloat(m_fScalingY, "ScalingY");
    rkWriter.WriteFloat(m_fOffset, "Offset");
    rkWriter.WriteFloat(m_fPaddingX, "PaddingX");
    rkWriter.WriteFloat(m_fPaddingY, "PaddingY");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_AXISCOLOR), "AxisColor");
    rkWriter.WriteFloat(m_fAxisLineWidth, "AxisLineWidth");
    displaycontrol::WriteLineColors(*this, INDEX_LINECOLOR, m_uiNumberOfLineColors);
    rkWriter.WriteFloat(m_fLineWidth, "DrawLineWidth");
    rkWriter.WriteBool(m_bInteractive, "Interactive");
    rkWriter.WriteCommentTag("/GUIPlot");
    WriteStreamingFooter(bWriteClassID);
}
