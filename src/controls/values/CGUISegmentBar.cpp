/*
 * Lays out, draws and streams a bar of equal segments and turns pointer positions into its value.
 * UpdateValues is the central step: it derives segment count, drawn size and step from the range,
 * margins, gap and control size, and DoDraw and CalculateValue work from these results. Whatever
 * changes one of those inputs therefore has to run it afterwards, as the setters and
 * ReadFromStream do. Drawing first narrows the segments down to those near the area being redrawn,
 * so its cost follows the visible pixels and not the size of the range.
 */
#include "controls/values/CGUISegmentBar.h"

#include "controls/HeldResources.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <climits>
#include <cmath>

using GUIServices::Resources;

namespace
{
// Turns a computed index into one from 0 to llLast. The negated test also sends NaN to 0, and the
// upper limit is compared as a double so that a huge quotient never reaches the cast. With llLast
// 9, -3.0 gives 0, 4.7 gives 4 and 12.0 gives 9.
long long ClampIndex(double dIndex, long long llLast)
{
    if (!(dIndex > 0.0))
    {
        return 0;
    }
    return dIndex >= static_cast<double>(llLast) ? llLast : static_cast<long long>(dIndex);
}
} // namespace

CGUISegmentBar::CGUISegmentBar() : CGUIAbstractBar()
{
    Init();
}

CGUISegmentBar::CGUISegmentBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init();
}

CGUISegmentBar::~CGUISegmentBar()
{
    DeInit();
}

void CGUISegmentBar::Init()
{
    m_bAutoStretch = true;
    m_fSegmentWidth = 16.0f;
    m_fSegmentHeight = 16.0f;
    m_eOrientation = CGUICommonEnums::ORIENTATION_HORIZONTAL;
    m_kNinePatch = CGUINinePatch();
    m_fMarginX = m_fMarginY = 0.0f;
    m_fGap = 0.0f;
    // Runs after the defaults above because the layout is computed from them.
    UpdateValues();
    SetStreamName(Zt_String("SegmentBar"));
}

void CGUISegmentBar::DeInit()
{
    // Images are released only while a resource manager exists. The members keep their ids, so a
    // caller that goes on using the object must overwrite them, as ReadFromStream does.
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeImageResource(m_eInactiveImage);
        Resources().FreeImageResource(m_eActiveImage);
    }
}

void CGUISegmentBar::SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive)
{
    ReplaceHeld(m_eInactiveImage, eInactive);
    ReplaceHeld(m_eActiveImage, eActive);
}

void CGUISegmentBar::GetImages(ImageResource_t& reInactive, ImageResource_t& reActive) const
{
    reInactive = m_eInactiveImage;
    reActive = m_eActiveImage;
}

void CGUISegmentBar::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    // Any other orientation is ignored and the current one stays.
    if (eOrientation != m_eOrientation && (eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL ||
                                           eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL))
    {
        m_eOrientation = eOrientation;
        UpdateValues();
    }
}

void CGUISegmentBar::SetAutoStretch(const bool& bAutoStretch)
{
    if (bAutoStretch != m_bAutoStretch)
    {
        m_bAutoStretch = bAutoStretch;
        UpdateValues();
    }
}

void CGUISegmentBar::SetMargin(const float& fX, const float& fY)
{
    // Both margins are taken or neither: one negative or NaN argument leaves the old pair in
    // place.
    if (fX >= 0.0f && fY >= 0.0f)
    {
        m_fMarginX = fX;
        m_fMarginY = fY;
        UpdateValues();
    }
}

void CGUISegmentBar::GetMargin(float& rfX, float& rfY) const
{
    rfX = m_fMarginX;
    rfY = m_fMarginY;
}

void CGUISegmentBar::SetSegmentSize(const float& fWidth, const float& fHeight)
{
    // As with the margins, both are taken or neither. While auto stretch is on, the size is only
    // stored and has no effect on the layout.
    if (fWidth >= 0.0f && fHeight >= 0.0f)
    {
        m_fSegmentWidth = fWidth;
        m_fSegmentHeight = fHeight;
        UpdateValues();
    }
}

void CGUISegmentBar::GetSegmentSize(float& rfWidth, float& rfHeight) const
{
    rfWidth = m_fSegmentWidth;
    rfHeight = m_fSegmentHeight;
}

void CGUISegmentBar::SetGap(const float& fGap)
{
    // The gap may be negative, which makes segments overlap; DoDraw also copes with a gap so
    // negative that the step itself turns negative.
    if (fGap != m_fGap)
    {
        m_fGap = fGap;
        UpdateValues();
    }
}

void CGUISegmentBar::SetWidth(const float& fWidth)
{
    // The new width has to be stored first, since the layout reads it back through GetWidth.
    CGUIObject::SetWidth(fWidth);
    UpdateValues();
}

void CGUISegmentBar::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    UpdateValues();
}

bool CGUISegmentBar::OnValueChange()
{
    // Besides redoing the layout, this invalidates the control, so segments that switch between
    // active and inactive are redrawn.
    UpdateValues();
    return true;
}

void CGUISegmentBar::UpdateValues()
{
    // One segment for each step between minimum and maximum, so -5 to 5 gives 10. Subtracting as
    // unsigned keeps ranges wider than INT_MAX from overflowing a signed int.
    const unsigned int uiCount =
        static_cast<unsigned int>(m_kRange.GetMaxValue()) - static_cast<unsigned int>(m_kRange.GetMinValue());
    m_uiSegmentCount = uiCount;
    // There is one gap fewer than segments. For a count of 0 the subtraction wraps, but the result
    // is then not used.
    const float fGaps = static_cast<float>(uiCount - 1u) * m_fGap;
    if (m_bAutoStretch)
    {
        // Without segments there is nothing to share the length among.
        const float fCount = static_cast<float>(uiCount);
        if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
        {
            // A width of 100 with margin 5, gap 2 and 10 segments leaves 100 - 10 - 18 = 72, so
            // each segment is 7.2 wide and the step is 9.2. The last one then ends at 95, just at
            // the right margin.
            m_fSegWidth = uiCount == 0 ? 0.0f : (GetWidth() - 2.0f * m_fMarginX - fGaps) / fCount;
            m_fSegHeight = GetHeight() - 2.0f * m_fMarginY;
            m_fStepX = m_fSegWidth + m_fGap;
            m_fStepY = 0.0f;
        }
        else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
        {
            m_fSegWidth = GetWidth() - 2.0f * m_fMarginX;
            m_fSegHeight = uiCount == 0 ? 0.0f : (GetHeight() - 2.0f * m_fMarginY - fGaps) / fCount;
            m_fStepX = 0.0f;
            m_fStepY = m_fSegHeight + m_fGap;
        }
        else
        {
            m_fStepX = m_fStepY = 0.0f;
        }
    }
    else
    {
        // Fixed segments ignore the control's size, so the row may end short of the control or run
        // past it.
        m_fSegWidth = m_fSegmentWidth;
        m_fSegHeight = m_fSegmentHeight;
        m_fStepX =
            m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL ? m_fSegmentWidth + m_fGap : 0.0f;
        m_fStepY = m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL ? m_fGap + m_fSegmentHeight : 0.0f;
    }
    InvalidateArea();
}

// Sets the value to the number of segments up to and including the one under the pointer. With
// margin 5 and pitch 9.2, an offset of 25 gives floor(20 / 9.2) = 2 and so the value 3, which
// lights indices 0 to 2. A gap counts towards the segment before it, and a position ahead of the
// margin gives 0, which is how the pointer can empty the bar.
void CGUISegmentBar::CalculateValue(const float& fX, const float& fY)
{
    double dValue = 0.0;
    const bool bHorizontal = m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL;
    if (bHorizontal || m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        const float fD = bHorizontal ? fX - GetCurrentAbsXPos() : fY - GetCurrentAbsYPos();
        const float fMargin = bHorizontal ? m_fMarginX : m_fMarginY;
        const float fPitch = (bHorizontal ? m_fSegWidth : m_fSegHeight) + m_fGap;
        if (fD >= fMargin)
        {
            // Without a pitch the position names no segment: quotient 0.
            const double dQuotient = fPitch != 0.0f ? std::floor((fD - fMargin) / fPitch) : 0.0;
            dValue = std::isnan(dQuotient) ? 1.0 : dQuotient + 1.0;
        }
    }
    // Limited before the cast, because converting a negative or too large double to an integer is
    // undefined. A negative pitch can produce such negative results.
    dValue = dValue < 0.0 ? 0.0 : (dValue > INT_MAX ? INT_MAX : dValue);
    SetValue(CGUIValue(static_cast<unsigned int>(dValue)));
    InvalidateArea();
}

bool CGUISegmentBar::DoClick(const float& fX, const float& fY)
{
    CalculateValue(fX, fY);
    return true;
}

bool CGUISegmentBar::DoButtonDown(const float& fX, const float& fY)
{
    CalculateValue(fX, fY);
    return true;
}

bool CGUISegmentBar::DoDrag(const float& /*fDeltaX*/, const float& /*fDeltaY*/, const float& fX,
                            const float& fY)
{
    // Uses the absolute position and not the deltas, so dragging gives the same value as pressing
    // at that spot.
    CalculateValue(fX, fY);
    return true;
}

void CGUISegmentBar::DrawSegment(long long llIndex, float fCornerX, float fCornerY)
{
    const bool bActive =
        static_cast<unsigned long long>(llIndex) < static_cast<unsigned int>(m_kRange.GetValue());
    // Multiplied in double because an index can be in the billions, beyond what a float holds
    // exactly; only the final position is rounded to float.
    const float fX = static_cast<float>(fCornerX + static_cast<double>(llIndex) * m_fStepX);
    const float fY = static_cast<float>(fCornerY + static_cast<double>(llIndex) * m_fStepY);
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(
        bActive ? m_eActiveImage : m_eInactiveImage, CGUIRect(fX, fY, fX + m_fSegWidth, fY + m_fSegHeight),
        m_kNinePatch, 255);
}

bool CGUISegmentBar::DoDraw()
{
    // Leaving here also guarantees that llLast below is at least 0.
    if (m_uiSegmentCount == 0)
    {
        return true;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fLeft = GetCurrentAbsXPos();
    const float fTop = GetCurrentAbsYPos();
    const float fCornerX = fLeft + m_fMarginX;
    const float fCornerY = fTop + m_fMarginY;
    const long long llLast = static_cast<long long>(m_uiSegmentCount) - 1;

    // Only segments that reach into the area being drawn are blitted: the clip of
    // the redraw pass, else the redraw rectangle, else the control.
    CGUIRect kArea;
    rkGfx.GetCliprect(kArea);
    if (!kArea.m_bValid)
    {
        kArea = CGUIRect(fLeft, fTop, fLeft + GetCurrentWidth(), fTop + GetCurrentHeight());
        if (rkGfx.GetInvalidatedRect().m_bValid)
        {
            kArea.InterSect(rkGfx.GetInvalidatedRect());
        }
    }
    if (!kArea.m_bValid)
    {
        return true;
    }
    // From here on, positions are expressed along and across the bar's axis, so one calculation
    // serves both orientations.
    const bool bAlongY = m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL;
    const double dC0 = bAlongY ? fCornerY : fCornerX;
    const double dStep = bAlongY ? m_fStepY : m_fStepX;
    const double dLength = bAlongY ? m_fSegHeight : m_fSegWidth;
    const double dStart = bAlongY ? kArea.m_fY1 : kArea.m_fX1;
    const double dEnd = bAlongY ? kArea.m_fY2 : kArea.m_fX2;
    // Across the axis every segment stands in the same place.
    const double dCross = bAlongY ? fCornerX : fCornerY;
    const double dCrossLength = bAlongY ? m_fSegWidth : m_fSegHeight;
    const double dCrossStart = bAlongY ? kArea.m_fX1 : kArea.m_fY1;
    const double dCrossEnd = bAlongY ? kArea.m_fX2 : kArea.m_fY2;
    // The negated tests also reject NaN sizes. Sizes of zero or less arise when the margins use up
    // the control, and a segment that merely touches the area's edge does not count as inside.
    if (!(dLength > 0.0) || !(dCrossLength > 0.0) || dCross >= dCrossEnd ||
        dCross + dCrossLength <= dCrossStart)
    {
        return true;
    }

    // The indices whose segment overlaps start..end, widened by one against rounding.
    long long llFirst = 0;
    long long llEnd = llLast;
    if (dStep > 0.0)
    {
        // With corner 0, step 10, length 8 and an area from 25 to 47 this gives floor(1.7) = 1 and
        // ceil(4.7) = 5, while segments 2 to 4 really overlap.
        llFirst = ClampIndex(std::floor((dStart - dC0 - dLength) / dStep), llLast);
        llEnd = ClampIndex(std::ceil((dEnd - dC0) / dStep), llLast);
    }
    else if (dStep < 0.0)
    {
        // The segments run backwards here, so the far end of the area gives the lowest index.
        llFirst = ClampIndex(std::floor((dEnd - dC0) / dStep), llLast);
        llEnd = ClampIndex(std::ceil((dStart - dC0 - dLength) / dStep), llLast);
    }
    else if (dC0 >= dEnd || dC0 + dLength <= dStart)
    {
        // With a step of 0 all segments coincide, so one test settles them all.
        return true;
    }

    // Draws every candidate as long as there are about two per pixel at most: 100 pixels allow an
    // index difference of 204. Ascending order leaves later segments on top.
    const double dPixels = std::ceil(dEnd) - std::floor(dStart);
    if (static_cast<double>(llEnd - llFirst) <= 2.0 * dPixels + 4.0)
    {
        for (long long i = llFirst; i <= llEnd; ++i)
        {
            DrawSegment(i, fCornerX, fCornerY);
        }
        return true;
    }
    // Segments narrower than a pixel: per pixel only the last one that starts in it,
    // which is the one left on top.
    long long llDrawn = -1;
    for (double dPixel = std::floor(dStart); dPixel < dEnd; dPixel += 1.0)
    {
        // Stays the choice for a step of 0, where the topmost segment covers the others and is
        // drawn just once.
        long long llIndex = llEnd;
        if (dStep > 0.0)
        {
            // The highest index that starts before the next pixel: with corner 0 and step 0.25,
            // pixel 3 gives ceil(16) - 1 = 15, which starts at 3.75.
            llIndex = ClampIndex(std::ceil((dPixel + 1.0 - dC0) / dStep) - 1.0, llLast);
        }
        else if (dStep < 0.0)
        {
            // Positions fall as the index rises, so the highest index still starting at or after
            // this pixel's left or top edge is wanted.
            llIndex = ClampIndex(std::floor((dPixel - dC0) / dStep), llLast);
        }
        llIndex = llIndex < llFirst ? llFirst : (llIndex > llEnd ? llEnd : llIndex);
        // Neighbouring pixels can be limited to the same index, which is then not blitted again.
        if (llIndex != llDrawn)
        {
            DrawSegment(llIndex, fCornerX, fCornerY);
            llDrawn = llIndex;
        }
    }
    return true;
}

void CGUISegmentBar::ReadFromStream()
{
    // The old images are released before their ids are overwritten, and zeroing the ids keeps
    // released ones from staying in the members during the read.
    DeInit();
    m_eInactiveImage = m_eActiveImage = ImageResource_t(0);
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUISegmentBar");
    // The fields must be read in the order in which WriteToStream writes them.
    m_eInactiveImage = rkReader.ReadImageID("InactiveImage");
    m_eActiveImage = rkReader.ReadImageID("ActiveImage");
    m_kNinePatch.ReadFromStream();
    m_eOrientation = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                         CGUICommonEnums::ORIENTATION_VERTICAL);
    m_fMarginX = rkReader.ReadFloat("MarginX");
    m_fMarginY = rkReader.ReadFloat("MarginY");
    m_fGap = rkReader.ReadFloat("Gap");
    m_fSegmentWidth = rkReader.ReadSize("CGUISegmentBar::ReadFromStream:", "SegmentWidth",
                                        "its segments are drawn wrong or not at all");
    m_fSegmentHeight = rkReader.ReadSize("CGUISegmentBar::ReadFromStream:", "SegmentHeight",
                                         "its segments are drawn wrong or not at all");
    m_bAutoStretch = rkReader.ReadBool("AutoStretch");
    rkReader.DeleteCommentTag("/GUISegmentBar");
    // Requests the images just read, the counterpart of the release in DeInit.
    Resources().RequestImageResource(m_eInactiveImage);
    Resources().RequestImageResource(m_eActiveImage);
    // Has to come last, as the layout depends on the fields read above and on the base class's
    // range.
    UpdateValues();
}

void CGUISegmentBar::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The base part is written without a class id, since the header above already deals with the
    // id of this class.
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUISegmentBar");
    rkWriter.WriteImageID(m_eInactiveImage, "InactiveImage");
    rkWriter.WriteImageID(m_eActiveImage, "ActiveImage");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteUInt(m_eOrientation, "Orientation");
    rkWriter.WriteFloat(m_fMarginX, "MarginX");
    rkWriter.WriteFloat(m_fMarginY, "MarginY");
    rkWriter.WriteFloat(m_fGap, "Gap");
    rkWriter.WriteFloat(m_fSegmentWidth, "SegmentWidth");
    rkWriter.WriteFloat(m_fSegmentHeight, "SegmentHeight");
    rkWriter.WriteBool(m_bAutoStretch, "AutoStretch");
    rkWriter.WriteCommentTag("/GUISegmentBar");
    WriteStreamingFooter(bWriteClassID);
}
