/*
 * Turns pointer events into values for the range held by the base bar, and draws a straight track
 * with its knob. CalculateKnobRect goes from the range's level to a place on the track, and
 * ValueAtPointer goes from the pointer back to a value. Both rest on m_fMinPos, m_fMaxPos and the
 * knob size, which SetSliderTrackDistance fits to the object's size. DoDraw leaves the knob's
 * screen rectangle in m_kKnobRect, and hit tests use it, so they follow the last drawing. A knob
 * drag runs from DoButtonDown through DoDrag to DoDragEnd, after which the knob is placed by the
 * value again.
 */
#include "controls/values/CGUIBaseSlider.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/SaturatingCast.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

namespace
{
// The track: a dark line with a stop at each end; the knob sits inside its ring.
const unsigned int cuiTrackColor = 0xFF2F2F2Fu;
const float cfStopHalfLength = 5.0f;
// Taken off every side of the knob, so a knob 16 wide gets an inner ellipse 12 wide.
const float cfKnobRing = 2.0f;
} // namespace

CGUIBaseSlider::CGUIBaseSlider() : CGUIAbstractBar()
{
    // The range is 0 to 0 here, so ValueAtPointer takes its branch for equal bounds until a wider
    // range is set.
    Init(0, 0, 0, 0, CGUIRange::BASE_MIN);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const int& iValue,
                               const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
                               const CGUIRange::Base_t& eBase,
                               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID), m_eOrientation(eOrientation)
{
    // m_eOrientation has to be set in the initializer list, before this call: Init already picks
    // the knob's minimum size and the track's axis by it.
    Init(iValue, iMinimum, iMaximum, uiStep, eBase);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue,
                               const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
                               const CGUIRange::Base_t& eBase,
                               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), m_eOrientation(eOrientation)
{
    Init(iValue, iMinimum, iMaximum, uiStep, eBase);
}

CGUIBaseSlider::CGUIBaseSlider(const CGUIBaseSlider& kOther) : CGUIAbstractBar(kOther)
{
    CopyAttributes(kOther);
}

CGUIBaseSlider& CGUIBaseSlider::operator=(const CGUIBaseSlider& kOther)
{
    if (this != &kOther)
    {
        CGUIAbstractBar::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseSlider::~CGUIBaseSlider() {}

// Copies only what this class adds; the range comes with the base class. m_kKnobRect is left out
// because DoDraw works it out afresh for the object it draws.
void CGUIBaseSlider::CopyAttributes(const CGUIBaseSlider& kSource)
{
    m_fKnobWidth = kSource.m_fKnobWidth;
    m_fKnobHeight = kSource.m_fKnobHeight;
    m_fMinPos = kSource.m_fMinPos;
    m_fMaxPos = kSource.m_fMaxPos;
    m_fTrackDistance = kSource.m_fTrackDistance;
    m_eOrientation = kSource.m_eOrientation;
    m_fDragOffset = kSource.m_fDragOffset;
    m_kDragPoint = kSource.m_kDragPoint;
    m_bDragging = kSource.m_bDragging;
    m_fMinKnobSize = kSource.m_fMinKnobSize;
    m_eScrollMode = kSource.m_eScrollMode;
    m_uiScrollDistance = kSource.m_uiScrollDistance;
}

void CGUIBaseSlider::Init(const int& iValue, const int& iMinimum, const int& iMaximum,
                          const unsigned int& uiStep, const CGUIRange::Base_t& eBase)
{
    SetStreamName(Zt_String("GUIBaseSlider"));
    // The positions and the track distance are cleared before the knob setters run, because these
    // call SetSliderTrackDistance, which reads the old values to see whether anything moved.
    m_fMinPos = m_fMaxPos = 0.0f;
    m_fKnobWidth = m_fKnobHeight = 0.0f;
    m_fTrackDistance = 0.0f;
    m_fDragOffset = 0.0f;
    // Must precede the two knob setters, which compare the requested size with it.
    m_fMinKnobSize = 10.0f;
    const float fKnobSize = static_cast<float>(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(cePropKnobSize));
    SetKnobSizeHorizontal(fKnobSize);
    SetKnobSizeVertical(fKnobSize);
    m_bDragging = false;
    m_bPressedOnKnob = false;
    m_eScrollMode = SLIDER_MODE_JUMP;
    m_uiScrollDistance = 40;
    // Base, bounds and step are in place before the value is set, so the value meets the final
    // range. CheckForValueChange follows each step because the range is changed directly here, and
    // a value that shifts with it still has to be announced.
    m_kRange.SetBase(eBase);
    CheckForValueChange();
    m_kRange.SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    m_kRange.SetStepSize(uiStep);
    CheckForValueChange();
    SetValue(CGUIValue(iValue));
}

// The minimum holds only along the track: with a minimum of 10, a size of 6 gives a horizontal
// slider a knob width of 10, while a vertical one keeps 6. The track is then fitted again, since
// its far end depends on the knob's size.
void CGUIBaseSlider::SetKnobSizeHorizontal(const float& fSize)
{
    m_fKnobWidth = m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL && fSize < m_fMinKnobSize
                       ? m_fMinKnobSize
                       : fSize;
    SetSliderTrackDistance(m_fTrackDistance);
}

void CGUIBaseSlider::SetKnobSizeVertical(const float& fSize)
{
    m_fKnobHeight = m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL && fSize < m_fMinKnobSize
                        ? m_fMinKnobSize
                        : fSize;
    SetSliderTrackDistance(m_fTrackDistance);
}

// Works out the travel of the knob's leading edge, leaving fDistance free at both ends. A
// horizontal slider 100 wide with a knob of 10 and a distance of 5 gets 5 to 85. The setters for
// size and knob pass the stored distance back in to refresh the ends.
void CGUIBaseSlider::SetSliderTrackDistance(float fDistance)
{
    const float fOldMin = m_fMinPos;
    const float fOldMax = m_fMaxPos;
    const float fOldDistance = m_fTrackDistance;
    m_fMinPos = fDistance;
    m_fTrackDistance = fDistance;
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        m_fMaxPos = GetWidth() - m_fKnobWidth - fDistance;
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        m_fMaxPos = GetHeight() - m_fKnobHeight - fDistance;
    }
    // An object too small for its knob and margins would put the far end before the near one. At
    // width 12, knob 10 and distance 5 the far end is -3, so the ends are swapped to -3 and 5 and
    // the clamp in CalculateKnobRect still gets ordered bounds.
    if (fDistance > m_fMaxPos)
    {
        m_fMinPos = m_fMaxPos;
        m_fMaxPos = fDistance;
    }
    if (m_fMinPos != fOldMin || m_fMaxPos != fOldMax || m_fTrackDistance != fOldDistance)
    {
        InvalidateArea();
    }
}

float CGUIBaseSlider::TrackLength() const
{
    // SetSliderMinPos, SetSliderMaxPos and the stream store the ends without ordering them, hence
    // the absolute value.
    return std::fabs(m_fMaxPos - m_fMinPos);
}

CGUIRect CGUIBaseSlider::CalculateKnobRect()
{
    const bool bHorizontal = m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL;
    float fPos = 0.0f;
    // While dragging, the knob follows the pointer smoothly instead of sitting on the value. The
    // drag point is relative to the slider and marks the knob's middle, so half the knob is taken
    // off to get its leading edge, which is then held between the track's ends.
    if (m_bDragging)
    {
        const float fPointer =
            bHorizontal ? m_kDragPoint.m_fX - m_fKnobWidth / 2.0f : m_kDragPoint.m_fY - m_fKnobHeight / 2.0f;
        fPos = fPointer < m_fMinPos ? m_fMinPos : (fPointer < m_fMaxPos ? fPointer : m_fMaxPos);
    }
    else
    {
        const float fLevel = m_kRange.GetLevel();
        // With BASE_MAX the maximum lies at the left or top, so the level is mirrored. On a track
        // from 5 to 85, a level of 0.25 gives 25 with BASE_MIN and 65 with BASE_MAX.
        fPos =
            m_fMinPos + TrackLength() * (m_kRange.GetBase() == CGUIRange::BASE_MAX ? 1.0f - fLevel : fLevel);
    }
    // The size is rounded apart from the position, so the knob keeps the same size wherever it
    // stands on the track.
    const float fWidth = RoundHalf(m_fKnobWidth);
    const float fHeight = RoundHalf(m_fKnobHeight);
    float fX = 0.0f;
    float fY = 0.0f;
    if (bHorizontal)
    {
        fX = RoundHalf(fPos);
        fY = RoundHalf(GetCurrentHeight() / 2.0f - m_fKnobHeight / 2.0f);
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        fX = RoundHalf(GetCurrentWidth() / 2.0f - m_fKnobWidth / 2.0f);
        fY = RoundHalf(fPos);
    }
    return CGUIRect(fX, fY, fX + fWidth, fY + fHeight);
}

// Takes absolute coordinates and counts in units of the range from the knob's middle at the near
// end. With the slider at 0, a track from 5 to 85, a knob of 10 and a range of 0 to 10, one unit
// is 8 pixels, and a pointer at 30 gives (30 - 5 - 5) / 8 = 2.5.
bool CGUIBaseSlider::ValueAtPointer(const float& fX, const float& fY, int& riValue) const
{
    const int iMin = m_kRange.GetMinValue();
    const int iMax = m_kRange.GetMaxValue();
    if (iMax == iMin)
    {
        riValue = 0;
        return true;
    }
    // The difference is taken in long long because the bounds may span more than an int holds, as
    // from INT_MIN to INT_MAX.
    const float fPerUnit = TrackLength() / static_cast<float>(static_cast<long long>(iMax) - iMin);
    float fT = 0.0f;
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        fT = (fX - GetCurrentAbsXPos() - m_fMinPos - m_fKnobWidth / 2.0f) / fPerUnit;
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        fT = (fY - GetCurrentAbsYPos() - m_fMinPos - m_fKnobHeight / 2.0f) / fPerUnit;
    }
    // Without travel the pointer says nothing (0 / 0).
    if (std::isnan(fT))
    {
        return false;
    }
    // Both forms round the value down: 2.5 units in a range of 0 to 10 give 2 with BASE_MIN and 10
    // - 3 = 7 with BASE_MAX.
    double dValue = m_kRange.GetBase() == CGUIRange::BASE_MAX ? static_cast<double>(iMax) - std::ceil(fT)
                                                              : static_cast<double>(iMin) + std::floor(fT);
    // The limits are applied while the value is still a double, because converting one outside
    // int's range is undefined. This also catches the infinity that comes from a track without
    // travel when the pointer is off its single position; it ends at a bound.
    dValue = dValue < iMin ? iMin : (dValue > iMax ? iMax : dValue);
    riValue = static_cast<int>(dValue);
    return true;
}

void CGUIBaseSlider::SetSliderPos(const float& fX, const float& fY)
{
    int iValue = 0;
    if (ValueAtPointer(fX, fY, iValue))
    {
        SetValue(CGUIValue(iValue));
    }
    // The drag point is stored even when the value stays the same, and the area is invalidated
    // regardless, because a dragged knob moves between the steps of the value.
    m_kDragPoint = CGUIPoint(fX - GetCurrentAbsXPos(), fY - GetCurrentAbsYPos());
    InvalidateArea();
}

// The right and bottom edges do not count as inside. A knob that DoDraw found too small for its
// ring has an invalid rectangle and cannot be hit.
bool CGUIBaseSlider::KnobContains(const float& fX, const float& fY) const
{
    return m_kKnobRect.m_bValid && m_kKnobRect.m_fX1 <= fX && fX < m_kKnobRect.m_fX2 &&
           m_kKnobRect.m_fY1 <= fY && fY < m_kKnobRect.m_fY2;
}

bool CGUIBaseSlider::DoButtonDown(const float& fX, const float& fY)
{
    if (!KnobContains(fX, fY))
    {
        return false;
    }
    m_bPressedOnKnob = true;
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        // Remembers where the knob was gripped. DoDrag subtracts this offset, so a grip off the
        // middle does not pull the knob's middle to the pointer.
        m_fDragOffset = fX - (m_kKnobRect.m_fX1 + m_fKnobWidth / 2.0f);
        return true;
    }
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        m_fDragOffset = fY - (m_kKnobRect.m_fY1 + m_fKnobHeight / 2.0f);
        return true;
    }
    return false;
}

bool CGUIBaseSlider::DoDrag(const float& /*fDX*/, const float& /*fDY*/, const float& fX, const float& fY)
{
    m_bDragging = true;
    // Page mode takes part in a drag only if DoButtonDown found the press on the knob; jump mode
    // needs no such press.
    if (!(m_eScrollMode == SLIDER_MODE_JUMP || (m_eScrollMode == SLIDER_MODE_PAGE && m_bPressedOnKnob)))
    {
        return false;
    }
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        SetSliderPos(fX - m_fDragOffset, fY);
        return true;
    }
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        SetSliderPos(fX, fY - m_fDragOffset);
        return true;
    }
    return false;
}

bool CGUIBaseSlider::DoDragEnd(const float& /*fX*/, const float& /*fY*/)
{
    if (!m_bDragging)
    {
        return false;
    }
    // From here CalculateKnobRect goes by the value again, so a knob left between two steps
    // settles on its value; that needs a redraw.
    m_bDragging = false;
    m_bPressedOnKnob = false;
    InvalidateArea();
    return true;
}

bool CGUIBaseSlider::DoClick(const float& fX, const float& fY)
{
    // A press without a drag never reaches the reset in DoDragEnd, so the flag is cleared here.
    // Otherwise a later page mode drag from the bare track would count as a knob drag.
    m_bPressedOnKnob = false;
    if (m_bDragging || (m_eScrollMode != SLIDER_MODE_JUMP && m_eScrollMode != SLIDER_MODE_PAGE))
    {
        return false;
    }
    int iValue = 0;
    const bool bKnown = ValueAtPointer(fX, fY, iValue);
    if (m_eScrollMode == SLIDER_MODE_JUMP)
    {
        if (bKnown)
        {
            SetValue(CGUIValue(iValue));
        }
        return true;
    }
    // In page mode a click on the knob is used up without changing the value.
    if (KnobContains(fX, fY) || !bKnown)
    {
        return true;
    }
    // In long long the distance can be subtracted without wrapping: a value of 10 and a distance
    // of 40 give -30, where int and unsigned int would give a huge positive number. StepTowards
    // turns the result into the value to set.
    const long long llCurrent = m_kRange.GetValue();
    const long long llNew =
        iValue < llCurrent ? llCurrent - m_uiScrollDistance : llCurrent + m_uiScrollDistance;
    SetValue(CGUIValue(m_kRange.StepTowards(llNew)));
    return true;
}

void CGUIBaseSlider::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    // Only a size along the track changes the travel; across it, CalculateKnobRect centres the
    // knob each time.
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        SetSliderTrackDistance(m_fTrackDistance);
    }
}

void CGUIBaseSlider::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        SetSliderTrackDistance(m_fTrackDistance);
    }
}

bool CGUIBaseSlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    rkGfx.SetForegroundColor(cuiTrackColor);
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        const float fYC = fY + fH / 2.0f;
        // The positions are those of the knob's leading edge, so half a knob is added to make the
        // line end under the knob's middle at either extreme.
        const float fXA = fX + m_fMinPos + m_fKnobWidth / 2.0f;
        const float fXB = fX + m_fMaxPos + m_fKnobWidth / 2.0f;
        rkGfx.Line(CGUIRect(fXA, fYC, fXB, fYC));
        rkGfx.Line(CGUIRect(fXA, fYC - cfStopHalfLength, fXA, fYC + cfStopHalfLength));
        rkGfx.Line(CGUIRect(fXB, fYC - cfStopHalfLength, fXB, fYC + cfStopHalfLength));
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        const float fXC = fX + fW / 2.0f;
        const float fYA = fY + m_fMinPos + m_fKnobHeight / 2.0f;
        const float fYB = fY + m_fMaxPos + m_fKnobHeight / 2.0f;
        rkGfx.Line(CGUIRect(fXC, fYA, fXC, fYB));
        rkGfx.Line(CGUIRect(fXC - cfStopHalfLength, fYA, fXC + cfStopHalfLength, fYA));
        rkGfx.Line(CGUIRect(fXC - cfStopHalfLength, fYB, fXC + cfStopHalfLength, fYB));
    }
    else
    {
        return false;
    }
    // CalculateKnobRect answers relative to the slider, so the result is moved to screen
    // coordinates, which KnobContains expects. This first ellipse still has the track colour and
    // becomes the ring.
    m_kKnobRect = CalculateKnobRect();
    m_kKnobRect.Move(fX, fY);
    rkGfx.Ellipse(m_kKnobRect, true);

    const CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    GlobalProperty_t eColor = cePropNormalColor;
    if (IsPressed())
    {
        eColor = cePropPressedColor;
    }
    else if (IsHighlighted() || IsFocussed())
    {
        eColor = cePropHighlightedColor;
    }
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(eColor));
    // The smaller rectangle stays in the member, so the ring itself does not react to presses.
    m_kKnobRect = CGUIRect(m_kKnobRect.m_fX1 + cfKnobRing, m_kKnobRect.m_fY1 + cfKnobRing,
                           m_kKnobRect.m_fX2 - cfKnobRing, m_kKnobRect.m_fY2 - cfKnobRing);
    if (m_kKnobRect.m_fX1 >= m_kKnobRect.m_fX2 || m_kKnobRect.m_fY1 >= m_kKnobRect.m_fY2)
    {
        m_kKnobRect.m_bValid = false;
    }
    rkGfx.Ellipse(m_kKnobRect, true);
    return true;
}

// Versions up to 1 hold this class's fields before those of the base, version 2 holds them after,
// and version 3 adds the comment tags. Version 4 renames the orientation's tag and version 5 adds
// the scroll fields. An older stream leaves mode and distance as they were, after Init jump mode
// and 40. The knob size is not streamed.
void CGUIBaseSlider::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    auto ReadPositions = [&]()
    {
        m_fMinPos = rkReader.ReadFloat("MinPos");
        m_fMaxPos = rkReader.ReadFloat("MaxPos");
        m_fTrackDistance = rkReader.ReadFloat("TrackDistance");
    };
    auto ReadOldOrientation = [&]()
    {
        m_eOrientation = rkReader.ReadChoice("SliderOrientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                             CGUICommonEnums::ORIENTATION_VERTICAL);
    };
    if (uiVersion <= 1)
    {
        ReadOldOrientation();
        ReadPositions();
        CGUIAbstractBar::ReadFromStream();
        return;
    }
    CGUIAbstractBar::ReadFromStream();
    if (uiVersion == 2)
    {
        ReadOldOrientation();
        ReadPositions();
        return;
    }
    rkReader.DeleteCommentTag("GUIBaseSlider");
    if (uiVersion == 3)
    {
        ReadOldOrientation();
    }
    else
    {
        m_eOrientation = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                             CGUICommonEnums::ORIENTATION_VERTICAL);
    }
    ReadPositions();
    if (uiVersion >= 5)
    {
        m_eScrollMode = rkReader.ReadChoice("ScrollMode", SLIDER_MODE_NONE, SLIDER_MODE_PAGE);
        m_uiScrollDistance = rkReader.ReadIntAs<unsigned int>("ScrollDistance");
    }
    rkReader.DeleteCommentTag("/GUIBaseSlider");
}

// Writes the newest layout only. Order and tags must match the last branch of ReadFromStream, and
// a change to them needs a higher CLASS_VERSION and another branch there. The base gets false
// because this class has written the class ID part itself.
void CGUIBaseSlider::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIBaseSlider");
    rkWriter.WriteUInt(m_eOrientation, "Orientation");
    rkWriter.WriteFloat(m_fMinPos, "MinPos");
    rkWriter.WriteFloat(m_fMaxPos, "MaxPos");
    rkWriter.WriteFloat(m_fTrackDistance, "TrackDistance");
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eScrollMode), "ScrollMode");
    rkWriter.WriteInt(static_cast<int>(m_uiScrollDistance), "ScrollDistance");
    rkWriter.WriteCommentTag("/GUIBaseSlider");
    WriteStreamingFooter(bWriteClassID);
}
