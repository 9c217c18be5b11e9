/*
 * Turns pointer positions into values on an arc and draws a knob where the fill ends. Clicks,
 * presses, drags and drag ends all pass through TakePointer, which stores the pointer's angle,
 * lets CalculateValues derive a level from it and then asks for a redraw. The range holds the
 * resulting value, and DrawFilled places the knob from the fill angle, not from the pointer. The
 * knob image is a held resource: it is requested on reading, replaced through SetKnobImage and
 * freed in DeInit.
 */
#include "controls/values/CGUIRadialSlider.h"

#include "controls/HeldResources.h"
#include "controls/values/RotaryAngles.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

using GUIServices::Gfx;
using GUIServices::Resources;

namespace
{
const ImageResource_t ceNoImage = ImageResource_t(0);
} // namespace

CGUIRadialSlider::CGUIRadialSlider() : CGUIRadialBar()
{
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                   const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                   const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, kRect, eID)
{
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(const CGUIRadialSlider& kSource) : CGUIRadialBar(kSource)
{
    CopyAttributes(kSource);
}

CGUIRadialSlider& CGUIRadialSlider::operator=(const CGUIRadialSlider& kSource)
{
    if (this != &kSource)
    {
        // The abstract bar's operator does not know the radial members, so CopyAttributes brings
        // over the arc flag, the geometry and the knob.
        CGUIAbstractBar::operator=(kSource);
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIRadialSlider::~CGUIRadialSlider()
{
    DeInit();
}

void CGUIRadialSlider::Init()
{
    SetFocussable(false);
    m_kRange.SetRange(0, 100);
    CheckForValueChange();
    SetValue(CGUIValue(0));
    SetStreamName(Zt_String("GUIRadialSlider"));
}

void CGUIRadialSlider::DeInit()
{
    // A slider can be destroyed after the resource manager is gone; the free is skipped then.
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeImageResource(m_eKnobImage);
    }
}

void CGUIRadialSlider::CopyAttributes(const CGUIRadialSlider& kSource)
{
    m_bUseArcs = kSource.m_bUseArcs;
    CopyGeometry(kSource);
    // DeInit frees the knob image once per slider, so the copy goes through SetKnobImage and not
    // through a plain assignment. The sizes are copied next to it, which saves measuring the image
    // again.
    SetKnobImage(kSource.m_eKnobImage);
    m_fKnobWidth = kSource.m_fKnobWidth;
    m_fKnobHeight = kSource.m_fKnobHeight;
    m_fPointerAngle = kSource.m_fPointerAngle;
}

void CGUIRadialSlider::SetKnobImage(const ImageResource_t& eImage)
{
    ReplaceHeld(m_eKnobImage, eImage);
}

float CGUIRadialSlider::GetAngle(const float& fX, const float& fY)
{
    const CGUIRect kRect = GetCurrentScreenRect();
    const float fW = kRect.m_fX2 - kRect.m_fX1;
    const float fH = kRect.m_fY2 - kRect.m_fY1;
    const float fDX = fX - kRect.m_fX1 - fW / 2.0f;
    // Screen y grows downward, so it is flipped here to make angles grow counter-clockwise. A
    // pointer straight above the centre gives 90 degrees; with an end angle of 135 that becomes
    // -45, and the added turn makes it 315.
    const float fDY = fH / 2.0f - (fY - kRect.m_fY1);
    float fAngle = std::atan2(fDY, fDX) * 180.0f / 3.1415927f - m_fEndAngle;
    if (fAngle < 0.0f)
    {
        fAngle += 360.0f;
    }
    return fAngle;
}

void CGUIRadialSlider::CalculateValues()
{
    const float fSweep = m_fSweep;
    // Without a sweep the pointer names no level.
    if (!(fSweep > 0.0f))
    {
        return;
    }
    // The pointer is in the gap outside the arc and snaps to the nearer end. With a sweep of 270
    // the gap is 90 wide and its middle lies at 315, so 300 becomes 270 and 330 becomes 0.
    if (m_fPointerAngle > fSweep)
    {
        m_fPointerAngle = m_fPointerAngle > (360.0f - fSweep) / 2.0f + fSweep ? 0.0f : fSweep;
    }
    // Angle 0 is the end of the arc and gives the maximum for either base, because SetLevel counts
    // from the end the base names. With a range of 0 to 100, a sweep of 270 and an angle of 67.5,
    // BASE_MIN gets level 0.75 and BASE_MAX gets 0.25, and both lead to the value 75.
    const float fLevel = m_kRange.GetBase() == CGUIRange::BASE_MAX ? m_fPointerAngle / fSweep
                                                                   : 1.0f - m_fPointerAngle / fSweep;
    // While this is set, a CalculateHandle reached from the value change does not invalidate;
    // TakePointer does so once at the end.
    m_bInValueCalculation = true;
    m_kRange.SetLevel(fLevel);
    CheckForValueChange();
    m_bInValueCalculation = false;
}

void CGUIRadialSlider::CalculateImageSizes()
{
    m_fKnobWidth = static_cast<float>(Gfx().GetImgWidth(m_eKnobImage));
    m_fKnobHeight = static_cast<float>(Gfx().GetImgHeight(m_eKnobImage));
    InvalidateArea();
}

void CGUIRadialSlider::CalculateHandle()
{
    if (!m_bInValueCalculation)
    {
        InvalidateArea();
    }
}

bool CGUIRadialSlider::TakePointer(const float& fX, const float& fY)
{
    m_fPointerAngle = GetAngle(fX, fY);
    CalculateValues();
    InvalidateArea();
    return true;
}

bool CGUIRadialSlider::DoClick(const float& fX, const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUIRadialSlider::DoButtonDown(const float& fX, const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUIRadialSlider::DoDrag(const float& /*fDeltaX*/, const float& /*fDeltaY*/, const float& fX,
                              const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUIRadialSlider::DoDragEnd(const float& fX, const float& fY)
{
    return TakePointer(fX, fY);
}

bool CGUIRadialSlider::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    CalculateHandle();
    return true;
}

void CGUIRadialSlider::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    CalculateHandle();
}

void CGUIRadialSlider::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    CalculateHandle();
}

void CGUIRadialSlider::DrawFilled()
{
    // The bar is drawn first so that the knob lies on top of it.
    CGUIRadialBar::DrawFilled();
    const CGUIRect kRect = GetCurrentScreenRect();
    const float fW = kRect.m_fX2 - kRect.m_fX1;
    const float fH = kRect.m_fY2 - kRect.m_fY1;
    // The knob's centre runs along the middle of the bar's thickness: a width of 100 and a bar
    // width of 20 give a radius of 40.
    const float fRadius = fW / 2.0f - m_fBarWidth / 2.0f;
    const RotaryAngles::Direction_t kDirection = RotaryAngles::FromRightCounterClockwise(FillEndAngle());
    const float fCX = kRect.m_fX1 + fW / 2.0f + fRadius * kDirection.m_fX;
    const float fCY = kRect.m_fY1 + fH / 2.0f + fRadius * kDirection.m_fY;
    Gfx().BlitImg(m_eKnobImage, fCX - m_fKnobWidth / 2.0f, fCY - m_fKnobHeight / 2.0f);
}

void CGUIRadialSlider::ReadFromStream()
{
    // The old knob has to be freed before its id is overwritten, or its hold could no longer be
    // given back.
    DeInit();
    m_eKnobImage = ceNoImage;
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIRadialBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIRadialSlider");
    m_eKnobImage = rkReader.ReadImageID("ImageKnob");
    rkReader.DeleteCommentTag("/GUIRadialSlider");
    // The image is requested before CalculateImageSizes asks for its width and height.
    Resources().RequestImageResource(m_eKnobImage);
    CalculateImageSizes();
    CalculateHandle();
}

void CGUIRadialSlider::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIRadialBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // ReadFromStream expects the same order: base data, opening tag, knob image, closing tag.
    rkWriter.WriteCommentTag("GUIRadialSlider");
    rkWriter.WriteImageID(m_eKnobImage, "ImageKnob");
    rkWriter.WriteCommentTag("/GUIRadialSlider");
    WriteStreamingFooter(bWriteClassID);
}
