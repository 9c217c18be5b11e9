/*
 * Moves a knob image along a circle around the object's centre and keeps its angle and the range's
 * value in step. Pointer events go through TakePointer to UpdateValue, which turns the angle into
 * a value; SetValue and SetRange go the other way, through UpdateAngle. Both ways end in
 * CalculateKnobRect, whose rectangle, relative to the object, DoDraw uses. The five image IDs are
 * resources that the object requests and has to free again, so they are replaced only after
 * DeInit.
 */
#include "controls/values/CGUICircularSlider.h"

#include "controls/StateChoice.h"

#include "controls/values/RotaryAngles.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Gfx;
using GUIServices::Resources;

namespace
{
const ImageResource_t ceNoImage = ImageResource_t(0);
} // namespace

CGUICircularSlider::CGUICircularSlider() : CGUIRotaryBar()
{
    Init(80.0f, 0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_MIN);
}

CGUICircularSlider::CGUICircularSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const float& fRadius,
                                       const float& fStartAngle, const float& fEndAngle, const int& iValue,
                                       const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
                                       const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID)
    : CGUIRotaryBar(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init(fRadius, fStartAngle, fEndAngle, iValue, iMinimum, iMaximum, uiStep, eBase);
}

CGUICircularSlider::~CGUICircularSlider()
{
    DeInit();
}

void CGUICircularSlider::Init(const float& fRadius, const float& fStartAngle, const float& fEndAngle,
                              const int& iValue, const int& iMinimum, const int& iMaximum,
                              const unsigned int& uiStep, const CGUIRange::Base_t& eBase)
{
    SetStreamName(Zt_String("GUICircularSlider"));
    // Has to come before SetStandardImages, because SetImages first frees whatever the members
    // hold.
    m_eBackground = m_eKnobNormal = m_eKnobHighlighted = m_eKnobPressed = m_eKnobGrayedOut = ceNoImage;
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    if (rkProperties.GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
    m_bSmoothControl = false;
    m_fKnobSize = 10.0f;
    m_fMinKnobSize = 10.0f;
    m_fCircleRadius = fRadius;
    m_fStartAngle = fStartAngle;
    m_fEndAngle = fEndAngle;
    UpdateAngle();
    // Replaces the size that SetImages may have taken from the knob image: the property decides
    // here, with 10 as the least.
    SetKnobSize(static_cast<float>(rkProperties.GetGlobalIntegerProperty(cePropKnobSize)));
    m_kRange.SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    m_kRange.SetBase(eBase);
    CheckForValueChange();
    m_kRange.SetStepSize(uiStep);
    CheckForValueChange();
    m_kRange.SetValue(iValue);
    CheckForValueChange();
    // The angle depends on value and bounds, so the one worked out before the range was filled is
    // out of date by now.
    UpdateAngle();
    CalculateKnobRect();
}

// Frees the images but leaves their IDs in the members. A caller that lives on must overwrite them
// before the next DeInit, or they would be freed twice; SetImages and ReadFromStream both do so.
void CGUICircularSlider::DeInit()
{
    // The object can outlive the resource manager, and the destructor still comes through here;
    // without a manager there is nothing to give the images back to.
    if (!CGUIComponentManager::GetInstance().HasResourceManager())
    {
        return;
    }
    for (ImageResource_t eImage :
         {m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut})
    {
        Resources().FreeImageResource(eImage);
    }
}

void CGUICircularSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                                   const ImageResource_t& eKnobHighlighted,
                                   const ImageResource_t& eKnobPressed, const ImageResource_t& eKnobGrayedOut)
{
    // The parameters are references and may refer to this object's own members. Without the copy,
    // passing m_eBackground as the knob image would read it after it had been overwritten.
    const ImageResource_t aeNew[5] = {eBackground, eKnobNormal, eKnobHighlighted, eKnobPressed,
                                      eKnobGrayedOut};
    DeInit();
    m_eBackground = aeNew[0];
    m_eKnobNormal = aeNew[1];
    m_eKnobHighlighted = aeNew[2];
    m_eKnobPressed = aeNew[3];
    m_eKnobGrayedOut = aeNew[4];
    for (ImageResource_t eImage : aeNew)
    {
        Resources().RequestImageResource(eImage);
    }
    // Comes after the requests, since the size is read from the new knob image.
    SetKnobSize(static_cast<float>(Gfx().GetImgHeight(m_eKnobNormal)));
}

void CGUICircularSlider::SetStandardImages()
{
    SetImages(ceImageSliderBackground, ceImageSliderKnobNormal, ceImageSliderKnobHighlighted,
              ceImageSliderKnobPressed, ceNoImage);
}

void CGUICircularSlider::SetKnobSize(const float& fSize)
{
    m_fKnobSize = fSize > m_fMinKnobSize ? fSize : m_fMinKnobSize;
}

void CGUICircularSlider::SetRange(const int& iMinimum, const int& iMaximum)
{
    m_kRange.SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    UpdateAngle();
    CalculateKnobRect();
}

void CGUICircularSlider::SetRadius(const float& fRadius)
{
    m_fCircleRadius = fRadius;
    // The angle leads here: the value is taken from it again, and the knob's rectangle moves to
    // the new circle.
    UpdateValue();
}

// Goes from value to angle, the opposite of UpdateValue, and drops an angle the pointer had set
// between two steps.
void CGUICircularSlider::UpdateAngle()
{
    m_fPointerAngle = AngleOfValue();
    InvalidateArea();
}

void CGUICircularSlider::CalculateKnobRect(const int& /*iUnused*/)
{
    // Without smooth control the knob snaps to the angle of its value. With it the pointer's angle
    // is kept, so the knob glides between steps, and callers that changed the value must call
    // UpdateAngle themselves.
    if (!m_bSmoothControl)
    {
        UpdateAngle();
    }
    const RotaryAngles::Direction_t kDirection = RotaryAngles::FromUpClockwise(m_fPointerAngle);
    // The direction is scaled by the radius from the object's centre, and half a knob is taken off
    // to get the corner. In an object of 200 by 200 with radius 80 and knob 10, a direction of (1,
    // 0) gives a left edge of 100 + 80 - 5 = 175 and a top of 95.
    const float fLeft = GetWidth() / 2.0f + m_fCircleRadius * kDirection.m_fX - m_fKnobSize / 2.0f;
    const float fTop = GetHeight() / 2.0f + m_fCircleRadius * kDirection.m_fY - m_fKnobSize / 2.0f;
    m_kKnobRect = CGUIRect(fLeft, fTop, fLeft + m_fKnobSize, fTop + m_fKnobSize);
    InvalidateArea();
}

// The order matters: the angle is limited to the sweep before it is turned into a value, and the
// knob is placed last because without smooth control it reads its angle back from that value.
void CGUICircularSlider::UpdateValue()
{
    m_fPointerAngle = ClampToSweep(m_fPointerAngle);
    m_kRange.SetValue(GetSliderValue(m_fPointerAngle));
    CheckForValueChange();
    CalculateKnobRect();
    InvalidateArea();
}

// Press, drag, drag end and click all end here without testing for the knob, so a press elsewhere
// on the control moves the knob at once. The result is true in every case.
bool CGUICircularSlider::TakePointer(const float& fX, const float& fY)
{
    m_fPointerAngle = GetAngle(fX, fY);
    UpdateValue();
    return true;
}

bool CGUICircularSlider::DoClick(const float& fX, const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUICircularSlider::DoButtonDown(const float& fX, const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUICircularSlider::DoDragEnd(const float& fX, const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUICircularSlider::DoDrag(const float& /*fDX*/, const float& /*fDY*/, const float& fX, const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUICircularSlider::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    // Needed besides CalculateKnobRect, which would keep the old angle under smooth control.
    UpdateAngle();
    CalculateKnobRect();
    return true;
}

bool CGUICircularSlider::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    rkGfx.BlitImgExt(m_eBackground, fX, fY, GetCurrentWidth(), GetCurrentHeight(), true, 255);
    const ImageResource_t eKnob =
        ChooseByState(*this, m_eKnobNormal, m_eKnobPressed, m_eKnobHighlighted, m_eKnobGrayedOut);
    // A copy is moved to the screen position; moving the member would shift the knob further with
    // every drawing.
    CGUIRect kKnob = m_kKnobRect;
    kKnob.Move(fX, fY);
    rkGfx.BlitImgExt(eKnob, kKnob, false, 255);
    return true;
}

void CGUICircularSlider::ReadFromStream()
{
    DeInit();
    // DeInit leaves the freed IDs behind, so they are cleared before the reads bring in new ones.
    m_eBackground = m_eKnobNormal = m_eKnobHighlighted = m_eKnobPressed = m_eKnobGrayedOut = ceNoImage;
    // The version is not used further, so all accepted versions are read with this one layout.
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    // Names CGUIAbstractBar and passes over the direct base CGUIRotaryBar, as WriteToStream does;
    // the two must change together.
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUICircularSlider");
    m_bSmoothControl = rkReader.ReadBool("SmoothControl");
    m_eBackground = rkReader.ReadImageID("ImageIDBackground");
    m_eKnobNormal = rkReader.ReadImageID("ImageIDKnobNormal");
    m_eKnobHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
    m_eKnobPressed = rkReader.ReadImageID("ImageIDKnobPressed");
    m_eKnobGrayedOut = rkReader.ReadImageID("ImageIDKnobGrayedOut");
    m_fCircleRadius = rkReader.ReadSize("CGUICircularSlider::ReadFromStream:", "CircleRadius",
                                        "the slider is drawn mirrored, across the centre");
    m_fStartAngle = rkReader.ReadFloat("StartAngle");
    m_fEndAngle = rkReader.ReadFloat("EndAngle");
    // A sweep across the zero angle is stored with its start above its end. Taking off one turn
    // makes it ascend: 270 to 90 becomes -90 to 90, a sweep of 180 degrees.
    if (m_fStartAngle > m_fEndAngle)
    {
        m_fStartAngle -= 360.0f;
    }
    rkReader.DeleteCommentTag("/GUICircularSlider");
    // Balances the DeInit at the top and must come before the knob image is measured below.
    for (ImageResource_t eImage :
         {m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut})
    {
        Resources().RequestImageResource(eImage);
    }
    // Straight from the image, without the minimum.
    m_fKnobSize = static_cast<float>(Gfx().GetImgWidth(m_eKnobNormal));
    // Value, bounds and sweep are all known only now, and under smooth control CalculateKnobRect
    // would not refresh the angle.
    UpdateAngle();
    CalculateKnobRect();
}

// The fields must keep the order and tags that ReadFromStream expects. The knob size is not
// written, because reading takes it from the knob image; a start angle lowered by a turn is
// written as it stands and reads back unchanged.
void CGUICircularSlider::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUICircularSlider");
    rkWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    rkWriter.WriteImageID(m_eBackground, "ImageIDBackground");
    rkWriter.WriteImageID(m_eKnobNormal, "ImageIDKnobNormal");
    rkWriter.WriteImageID(m_eKnobHighlighted, "ImageIDKnobHighlighted");
    rkWriter.WriteImageID(m_eKnobPressed, "ImageIDKnobPressed");
    rkWriter.WriteImageID(m_eKnobGrayedOut, "ImageIDKnobGrayedOut");
    rkWriter.WriteFloat(m_fCircleRadius, "CircleRadius");
    rkWriter.WriteFloat(m_fStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_fEndAngle, "EndAngle");
    rkWriter.WriteCommentTag("/GUICircularSlider");
    WriteStreamingFooter(bWriteClassID);
}
