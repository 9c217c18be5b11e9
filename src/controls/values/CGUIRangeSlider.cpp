/*
 * Implements a slider with two handles that select a lower and an upper value. m_kRange holds the
 * lower value and m_kRange2 the upper one, with bounds and step copied from the first. Data flows
 * both ways: setters and size changes place the handles through CalculateHandle, while pointer
 * input moves the handle rectangles and CalculateValues reads the values back from them.
 * DoButtonDown picks the active part, which DoDrag and DoDragEnd then move. DoDraw also computes
 * the bar rectangle that the next press is tested against.
 */
#include "controls/values/CGUIRangeSlider.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <climits>
#include <cmath>

using GUIServices::Gfx;
using GUIServices::Resources;

namespace
{
// The upper limit is applied last and wins when the limits cross. For a handle of 120 on a slider
// of 100 the limits are 60 and 40, and the result is 40.
float Clamp(float fValue, float fLow, float fHigh)
{
    fValue = fValue < fLow ? fLow : fValue;
    return fValue > fHigh ? fHigh : fValue;
}
} // namespace

CGUIRangeSlider::CGUIRangeSlider() : CGUIAbstractBar()
{
    Init();
}

CGUIRangeSlider::CGUIRangeSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init();
}

CGUIRangeSlider::~CGUIRangeSlider()
{
    DeInit();
}

void CGUIRangeSlider::Init()
{
    m_fBackgroundMargin = 0.0f;
    m_kRange.SetLevel(0.0f);
    CheckForValueChange();
    m_kRange.SetRange(0, m_kRange.GetMaxValue());
    CheckForValueChange();
    m_kRange.SetRange(m_kRange.GetMinValue(), 100);
    CheckForValueChange();
    m_kRange.SetStepSize(1);
    CheckForValueChange();
    m_iActivePart = PART_NONE;
    // Copied only after the bounds and the step are final, so both values start out with the same
    // range of 0 to 100.
    m_kRange2.CopyValues(m_kRange);
    // Placeholder size until CalculateImageSizes gives both handles the size of the handle image.
    m_kFirstHandle = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    m_kSecondHandle = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    SetStreamName(Zt_String("GUIRangeSlider"));
}

void CGUIRangeSlider::DeInit()
{
    // Reached from the destructor, possibly after the resource manager is gone, and from
    // ReadFromStream. The ids keep their values after the free.
    if (!CGUIComponentManager::GetInstance().HasResourceManager())
    {
        return;
    }
    Resources().FreeImageResource(m_eBackgroundImage);
    Resources().FreeImageResource(m_eHandleImage);
    Resources().FreeImageResource(m_eRangeImage);
}

void CGUIRangeSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle,
                                const ImageResource_t& eRange)
{
    const ImageResource_t aeNew[3] = {eBackground, eHandle, eRange};
    ImageResource_t* apeHeld[3] = {&m_eBackgroundImage, &m_eHandleImage, &m_eRangeImage};
    for (unsigned int i = 0; i < 3; ++i)
    {
        // An unchanged image is skipped, so its hold is neither given up nor taken twice.
        if (aeNew[i] != *apeHeld[i])
        {
            Resources().FreeImageResource(*apeHeld[i]);
            *apeHeld[i] = aeNew[i];
            Resources().RequestImageResource(aeNew[i]);
        }
    }
    CalculateImageSizes();
}

void CGUIRangeSlider::GetImages(ImageResource_t& reBackground, ImageResource_t& reHandle,
                                ImageResource_t& reRange) const
{
    reBackground = m_eBackgroundImage;
    reHandle = m_eHandleImage;
    reRange = m_eRangeImage;
}

void CGUIRangeSlider::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    if (eOrientation != m_eOrientation)
    {
        m_eOrientation = eOrientation;
        CalculateHandle();
    }
}

bool CGUIRangeSlider::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    // Places both handles, not just the first. During CalculateValues this call returns at once.
    CalculateHandle();
    return true;
}

// Stores and places the second value without notifying the data pool connector; CalculateValues
// does that after pointer input.
bool CGUIRangeSlider::SetValue2(const CGUIValue& kValue)
{
    m_kRange2.SetValue(kValue.ToInt());
    CalculateHandle();
    return true;
}

void CGUIRangeSlider::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    CalculateHandle();
}

void CGUIRangeSlider::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    CalculateHandle();
}

void CGUIRangeSlider::CalculateImageSizes()
{
    CGfxWrap& rkGfx = Gfx();
    m_fBackgroundWidth = static_cast<float>(rkGfx.GetImgWidth(m_eBackgroundImage));
    m_fBackgroundHeight = static_cast<float>(rkGfx.GetImgHeight(m_eBackgroundImage));
    m_fHandleWidth = static_cast<float>(rkGfx.GetImgWidth(m_eHandleImage));
    m_fHandleHeight = static_cast<float>(rkGfx.GetImgHeight(m_eHandleImage));
    m_fRangeImageWidth = static_cast<float>(rkGfx.GetImgWidth(m_eRangeImage));
    m_fRangeImageHeight = static_cast<float>(rkGfx.GetImgHeight(m_eRangeImage));
    // The handles keep their top left corner and only take on the new image size; moving them is
    // up to CalculateHandle.
    for (CGUIRect* pkHandle : {&m_kFirstHandle, &m_kSecondHandle})
    {
        *pkHandle = CGUIRect(pkHandle->m_fX1, pkHandle->m_fY1, pkHandle->m_fX1 + m_fHandleWidth,
                             pkHandle->m_fY1 + m_fHandleHeight);
    }
    InvalidateArea();
}

// Maps a value to the distance of a handle's near edge from the start of the slider. In a range of
// 0 to 100 with a travel of 180, the value 25 lies at 45. The bounds of m_kRange serve both
// values, which relies on m_kRange2 having the same ones. An empty range gives 0 and avoids a
// division by zero.
float CGUIRangeSlider::PositionOf(int iValue, float fTravel) const
{
    const long long llSpan = static_cast<long long>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    if (llSpan == 0)
    {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(static_cast<long long>(iValue) - m_kRange.GetMinValue()) *
                              fTravel / static_cast<double>(llSpan));
}

// The inverse of PositionOf, with the fraction cut off: position 46 on a travel of 180 in 0 to 100
// is 25.56 and gives 25. Without travel the result is the minimum, and for NaN it is the current
// first value. The result is only limited to the int range here; the bounds are applied by
// SetValue.
int CGUIRangeSlider::ValueAt(float fPosition, float fTravel) const
{
    const long long llSpan = static_cast<long long>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    double dValue = m_kRange.GetMinValue();
    if (fTravel != 0.0f)
    {
        dValue += static_cast<double>(fPosition) * static_cast<double>(llSpan) / static_cast<double>(fTravel);
    }
    if (std::isnan(dValue))
    {
        return m_kRange.GetValue();
    }
    dValue = dValue < INT_MIN ? INT_MIN : (dValue > INT_MAX ? INT_MAX : dValue);
    return static_cast<int>(dValue);
}

void CGUIRangeSlider::CalculateHandle()
{
    // CalculateValues is storing values read from the handles. Placing the handles now would pull
    // them off the pointer, and would put the second one back at its old value because m_kRange2
    // has not been updated yet.
    if (m_bCalculating)
    {
        return;
    }
    const float fW = GetWidth();
    const float fH = GetHeight();
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        // Travel is the length minus one handle, so the handle ends flush with the slider at the
        // maximum: 200 minus 20 leaves 180.
        const float fTravel = fW - m_fHandleWidth;
        const float fTop = (fH - m_fHandleHeight) / 2.0f;
        m_kFirstHandle.MoveTo(PositionOf(m_kRange.GetValue(), fTravel), fTop);
        m_kSecondHandle.MoveTo(PositionOf(m_kRange2.GetValue(), fTravel), fTop);
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        const float fTravel = fH - m_fHandleHeight;
        const float fLeft = (fW - m_fHandleWidth) / 2.0f;
        m_kFirstHandle.MoveTo(fLeft, PositionOf(m_kRange.GetValue(), fTravel));
        m_kSecondHandle.MoveTo(fLeft, PositionOf(m_kRange2.GetValue(), fTravel));
    }
    InvalidateArea();
}

void CGUIRangeSlider::CalculateValues()
{
    int iFirst = 0;
    int iSecond = 0;
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL ||
        m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        const bool bHorizontal = m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL;
        const float fTravel = bHorizontal ? GetWidth() - m_fHandleWidth : GetHeight() - m_fHandleHeight;
        const float fP1 = bHorizontal ? m_kFirstHandle.m_fX1 : m_kFirstHandle.m_fY1;
        const float fP2 = bHorizontal ? m_kSecondHandle.m_fX1 : m_kSecondHandle.m_fY1;
        // Handles may have been dragged past each other, so the values are sorted by position.
        // With a travel of 180 in 0 to 100, a first handle at 90 and a second at 45 give 50 and
        // 25, and 25 goes into m_kRange.
        const int iP1 = ValueAt(fP1, fTravel);
        const int iP2 = ValueAt(fP2, fTravel);
        // The lower position always gives the bar value.
        iFirst = fP2 > fP1 ? iP1 : iP2;
        iSecond = fP2 > fP1 ? iP2 : iP1;
    }
    // SetValue ends in CalculateHandle, which must not move the handles until both values are
    // stored.
    m_bCalculating = true;
    SetValue(CGUIValue(iFirst));
    m_kRange2.SetValue(iSecond);
    m_bCalculating = false;
    if (m_pkDataPoolConnector != nullptr)
    {
        // The value is read back from m_kRange2, so observers get it after clamping and rounding
        // to the step.
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(m_kRange2.GetValue()), this, 1, 0);
    }
}

bool CGUIRangeSlider::Contains(const CGUIRect& kRect, float fX, float fY)
{
    // The right and lower edges are excluded, so two rectangles that touch do not both claim the
    // same point. An invalid rectangle contains nothing.
    return kRect.m_bValid && kRect.m_fX1 <= fX && fX < kRect.m_fX2 && kRect.m_fY1 <= fY && fY < kRect.m_fY2;
}

bool CGUIRangeSlider::DoButtonDown(const float& fX, const float& fY)
{
    // The handle and bar rectangles are relative to the slider, so the pointer is converted first.
    const float fPX = fX - GetCurrentAbsXPos();
    const float fPY = fY - GetCurrentAbsYPos();
    // The rectangle comes from the last DoDraw. Below it is stretched over the full height or
    // width, so that a press beside a thin range image still takes hold of the bar.
    CGUIRect kBar = m_kRangeRect;
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        kBar = CGUIRect(kBar.m_fX1, 0.0f, kBar.m_fX2, GetHeight());
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        kBar = CGUIRect(0.0f, kBar.m_fY1, GetWidth(), kBar.m_fY2);
    }
    // The handles are tested before the bar because the bar reaches to their centres and overlaps
    // them. Where both handles cover the point, the first one wins.
    if (Contains(m_kFirstHandle, fPX, fPY))
    {
        m_iActivePart = PART_FIRST_HANDLE;
    }
    else if (Contains(m_kSecondHandle, fPX, fPY))
    {
        m_iActivePart = PART_SECOND_HANDLE;
    }
    else if (Contains(kBar, fPX, fPY))
    {
        m_iActivePart = PART_RANGE_BAR;
    }
    else
    {
        // A press beside the parts clears the active part, which is the state DoClick needs to
        // move a handle.
        m_iActivePart = PART_NONE;
        return false;
    }
    CalculateValues();
    InvalidateArea();
    return true;
}

// Moves the active part. A single handle follows the absolute pointer position and ignores the
// deltas, while the bar uses only the deltas and carries both handles along.
void CGUIRangeSlider::MoveHandle(const float& fDX, const float& fDY, const float& fX, const float& fY)
{
    const bool bHorizontal = m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL;
    if (!bHorizontal && m_eOrientation != CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        return;
    }
    const float fSize = bHorizontal ? m_fHandleWidth : m_fHandleHeight;
    const float fLength = bHorizontal ? GetWidth() : GetHeight();
    const float fPointer = bHorizontal ? fX - GetCurrentAbsXPos() : fY - GetCurrentAbsYPos();
    // Limits the handle's centre so that the handle stays inside: with a length of 200 and a
    // handle of 20 the centre runs from 10 to 190, and the near edge from 0 to 180.
    const float fC = Clamp(fPointer, fSize / 2.0f, fLength - fSize / 2.0f);
    auto Place = [&](CGUIRect& rkHandle)
    {
        if (bHorizontal)
        {
            SetLeft(rkHandle, fC - fSize / 2.0f);
        }
        else
        {
            SetTop(rkHandle, fC - fSize / 2.0f);
        }
    };
    if (m_iActivePart == PART_FIRST_HANDLE)
    {
        Place(m_kFirstHandle);
    }
    else if (m_iActivePart == PART_SECOND_HANDLE)
    {
        Place(m_kSecondHandle);
    }
    else if (m_iActivePart == PART_RANGE_BAR)
    {
        const float fD = bHorizontal ? fDX : fDY;
        const float fLow1 = bHorizontal ? m_kFirstHandle.m_fX1 : m_kFirstHandle.m_fY1;
        const float fLow2 = bHorizontal ? m_kSecondHandle.m_fX1 : m_kSecondHandle.m_fY1;
        const float fHigh1 = bHorizontal ? m_kFirstHandle.m_fX2 : m_kFirstHandle.m_fY2;
        const float fHigh2 = bHorizontal ? m_kSecondHandle.m_fX2 : m_kSecondHandle.m_fY2;
        // Both handles move or neither does, which keeps their distance. The comparisons are
        // strict: with a length of 200 and an upper handle ending at 190, a delta of 9 is applied
        // and a delta of 10 is not.
        if (fLow1 + fD > 0.0f && fLow2 + fD > 0.0f && fHigh1 + fD < fLength && fHigh2 + fD < fLength)
        {
            m_kFirstHandle.Move(bHorizontal ? fD : 0.0f, bHorizontal ? 0.0f : fD);
            m_kSecondHandle.Move(bHorizontal ? fD : 0.0f, bHorizontal ? 0.0f : fD);
        }
    }
}

bool CGUIRangeSlider::DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY)
{
    // Without a part picked by DoButtonDown there is nothing to drag, and the event is reported as
    // not handled.
    if (m_iActivePart == PART_NONE)
    {
        return false;
    }
    MoveHandle(fDX, fDY, fX, fY);
    CalculateValues();
    InvalidateArea();
    return true;
}

bool CGUIRangeSlider::DoDragEnd(const float& fX, const float& fY)
{
    if (m_iActivePart == PART_NONE)
    {
        return false;
    }
    // Zero deltas leave the bar where the last drag put it, while a single handle still goes to
    // the final pointer position.
    MoveHandle(0.0f, 0.0f, fX, fY);
    CalculateValues();
    InvalidateArea();
    // Cleared last because MoveHandle reads it, and needed so that a later DoClick is accepted
    // again.
    m_iActivePart = PART_NONE;
    return true;
}

bool CGUIRangeSlider::DoClick(const float& fX, const float& fY)
{
    // A press on a handle or on the bar is still active, so the click must not move a handle as
    // well.
    if (m_iActivePart != PART_NONE)
    {
        return false;
    }
    const bool bHorizontal = m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL;
    if (bHorizontal || m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        const float fSize = bHorizontal ? m_fHandleWidth : m_fHandleHeight;
        const float fLength = bHorizontal ? GetWidth() : GetHeight();
        const float fPointer = bHorizontal ? fX - GetCurrentAbsXPos() : fY - GetCurrentAbsYPos();
        const float fC = Clamp(fPointer, fSize / 2.0f, fLength - fSize / 2.0f);
        auto Low = [&](const CGUIRect& k) { return bHorizontal ? k.m_fX1 : k.m_fY1; };
        auto High = [&](const CGUIRect& k) { return bHorizontal ? k.m_fX2 : k.m_fY2; };
        // Lower and upper go by position, not by name, because a drag can leave the first handle
        // above the second. At equal positions the second one counts as the lower.
        const bool bFirstLower = Low(m_kFirstHandle) < Low(m_kSecondHandle);
        CGUIRect& rkLower = bFirstLower ? m_kFirstHandle : m_kSecondHandle;
        CGUIRect& rkUpper = bFirstLower ? m_kSecondHandle : m_kFirstHandle;
        CGUIRect* pkMoved = nullptr;
        // A click up to the far edge of the lower handle moves that one, and a click from the near
        // edge of the upper handle onward moves the upper. With handles of 20 at 40 and 120, a
        // click at 30 puts the lower handle at 20, while a click at 90 moves neither.
        if (fC <= High(rkLower))
        {
            pkMoved = &rkLower;
        }
        else if (fC >= Low(rkUpper))
        {
            pkMoved = &rkUpper;
        }
        if (pkMoved != nullptr)
        {
            if (bHorizontal)
            {
                SetLeft(*pkMoved, fC - fSize / 2.0f);
            }
            else
            {
                SetTop(*pkMoved, fC - fSize / 2.0f);
            }
        }
    }
    CalculateValues();
    InvalidateArea();
    return true;
}

bool CGUIRangeSlider::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    const bool bHorizontal = m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL;
    const bool bVertical = m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL;
    // The background is stretched along the slider and centred across it at its image size. A
    // width of 200 with a margin of 5 gives a background 190 wide that starts at 5. The stretched
    // length replaces the one measured in CalculateImageSizes.
    if (bHorizontal)
    {
        m_fBackgroundXOffset = m_fBackgroundMargin;
        m_fBackgroundWidth = fW - 2.0f * m_fBackgroundMargin;
        m_fBackgroundYOffset = (fH - m_fBackgroundHeight) / 2.0f;
    }
    else if (bVertical)
    {
        m_fBackgroundYOffset = m_fBackgroundMargin;
        m_fBackgroundHeight = fH - 2.0f * m_fBackgroundMargin;
        m_fBackgroundXOffset = (fW - m_fBackgroundWidth) / 2.0f;
    }
    rkGfx.BlitImgExt(m_eBackgroundImage, fX + m_fBackgroundXOffset, fY + m_fBackgroundYOffset,
                     m_fBackgroundWidth, m_fBackgroundHeight, true, 255);

    if (bHorizontal)
    {
        // The bar needs its ends in ascending order, and the handles may have crossed.
        const bool bFirstLeft = m_kFirstHandle.m_fX1 <= m_kSecondHandle.m_fX1;
        const CGUIRect& rkLeft = bFirstLeft ? m_kFirstHandle : m_kSecondHandle;
        const CGUIRect& rkRight = bFirstLeft ? m_kSecondHandle : m_kFirstHandle;
        const float fTop = (fH - m_fRangeImageHeight) / 2.0f;
        // The bar runs from handle centre to handle centre: with handles of 20 at 40 and 120 it
        // goes from 50 to 130.
        m_kRangeRect = CGUIRect(rkLeft.m_fX1 + m_fHandleWidth / 2.0f, fTop,
                                rkRight.m_fX2 - m_fHandleWidth / 2.0f, fTop + m_fRangeImageHeight);
    }
    else if (bVertical)
    {
        const bool bFirstUpper = m_kFirstHandle.m_fY1 <= m_kSecondHandle.m_fY1;
        const CGUIRect& rkUpper = bFirstUpper ? m_kFirstHandle : m_kSecondHandle;
        const CGUIRect& rkLower = bFirstUpper ? m_kSecondHandle : m_kFirstHandle;
        const float fLeft = (fW - m_fRangeImageWidth) / 2.0f;
        m_kRangeRect = CGUIRect(fLeft, rkUpper.m_fY1 + m_fHandleHeight / 2.0f, fLeft + m_fRangeImageWidth,
                                rkLower.m_fY2 - m_fHandleHeight / 2.0f);
    }
    // Only a copy is moved to screen coordinates, because DoButtonDown tests m_kRangeRect against
    // positions relative to the slider.
    CGUIRect kRange = m_kRangeRect;
    kRange.Move(fX, fY);
    rkGfx.BlitImgExt(m_eRangeImage, kRange, true, 255);
    // Drawn after the bar, so that the handles cover its ends.
    rkGfx.BlitImg(m_eHandleImage, fX + m_kFirstHandle.m_fX1, fY + m_kFirstHandle.m_fY1);
    rkGfx.BlitImg(m_eHandleImage, fX + m_kSecondHandle.m_fX1, fY + m_kSecondHandle.m_fY1);
    return true;
}

void CGUIRangeSlider::ReadFromStream()
{
    // A slider read again gives up the images it held.
    DeInit();
    // DeInit frees the images but keeps the ids, so they are cleared here before new ones are
    // read.
    m_eBackgroundImage = m_eHandleImage = m_eRangeImage = ImageResource_t(0);
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIRangeSlider");
    m_eBackgroundImage = rkReader.ReadImageID("BackgroundImage");
    m_eHandleImage = rkReader.ReadImageID("HandleImage");
    m_eRangeImage = rkReader.ReadImageID("RangeImage");
    m_eOrientation = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                         CGUICommonEnums::ORIENTATION_VERTICAL);
    // Streams from version 2 on hold a single margin. Older ones hold two, and both must be read
    // to keep the stream in step, though only one is kept: MarginX for a vertical slider and
    // MarginY for a horizontal one.
    if (uiVersion >= 2)
    {
        m_fBackgroundMargin = rkReader.ReadFloat("BackgroundMargin");
    }
    else
    {
        const float fMarginX = rkReader.ReadFloat("MarginX");
        const float fMarginY = rkReader.ReadFloat("MarginY");
        if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
        {
            m_fBackgroundMargin = fMarginX;
        }
        else if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
        {
            m_fBackgroundMargin = fMarginY;
        }
    }
    // The bounds and the step must be copied before Value2 is set, or it would be clamped and
    // rounded against the old range.
    m_kRange2.CopyValues(m_kRange);
    m_kRange2.SetValue(rkReader.ReadInt("Value2"));
    rkReader.DeleteCommentTag("/GUIRangeSlider");
    // The images are requested first, then measured, and only then are the handles placed, since
    // their travel depends on the handle size.
    Resources().RequestImageResource(m_eBackgroundImage);
    Resources().RequestImageResource(m_eHandleImage);
    Resources().RequestImageResource(m_eRangeImage);
    CalculateImageSizes();
    CalculateHandle();
}

void CGUIRangeSlider::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIRangeSlider");
    rkWriter.WriteImageID(m_eBackgroundImage, "BackgroundImage");
    rkWriter.WriteImageID(m_eHandleImage, "HandleImage");
    rkWriter.WriteImageID(m_eRangeImage, "RangeImage");
    rkWriter.WriteUInt(m_eOrientation, "Orientation");
    rkWriter.WriteFloat(m_fBackgroundMargin, "BackgroundMargin");
    // Only the value of the second range is stored; its bounds and step are taken from the first
    // range on reading.
    rkWriter.WriteInt(m_kRange2.GetValue(), "Value2");
    rkWriter.WriteCommentTag("/GUIRangeSlider");
    WriteStreamingFooter(bWriteClassID);
}
