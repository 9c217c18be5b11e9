/*
 * Turns the bar's value into a needle angle and the angle into an end point, which both the
 * drawing and the redraw area are worked out from. A value change marks the needle's area before
 * and after the angle is recomputed, so the rest of the gauge need not be redrawn. The needle is
 * either a rotated image or, when its handle is zero, a line with a shadow and a hub. In
 * simulation the timer calls DoAnimate, which feeds a cosine swing into SetValue like an ordinary
 * value.
 */
#include "controls/values/CGUIGauge.h"

#include "controls/HeldResources.h"
#include "controls/values/RotaryAngles.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

#include <climits>
#include <cmath>

using GUIServices::Gfx;
using GUIServices::Resources;

unsigned int CGUIGauge::suiTime = 0;
// A flag of its own is needed because zero is a possible timer reading. Nothing here clears it, so
// the first simulated tick fixes the reference time for later simulations too.
bool CGUIGauge::sbTimeTaken = false;

namespace
{
const ImageResource_t ceNoImage = ImageResource_t(0);
const unsigned int cuiDefaultNeedleColor = 0xFFFF0000u;
const unsigned int cuiDefaultShadowColor = 0x88222222u;
// The hub the needle turns on, drawn without an image.
const unsigned int cuiHubColor = 0xFEEEEEEEu;
const float cfHubRadius = 5.0f;

// Sorts the corners, since the needle's tip may lie on either side of the centre: (70, 40, 50, 50)
// becomes (50, 40, 70, 50).
CGUIRect Ordered(float fX1, float fY1, float fX2, float fY2)
{
    CGUIRect kRect(fX1 < fX2 ? fX1 : fX2, fY1 < fY2 ? fY1 : fY2, fX1 < fX2 ? fX2 : fX1,
                   fY1 < fY2 ? fY2 : fY1);
    return kRect;
}
} // namespace

CGUIGauge::CGUIGauge() : CGUIAbstractBar(), CGUIColorPropertyObserver()
{
    Init(0, 100, 0.0f, 180.0f, ceNoImage);
}

CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, int iMinValue, int iMaxValue, float fMinAngle, float fMaxAngle,
                     ImageResource_t eGaugeImage, ImageResource_t eNeedleImage, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init(iMinValue, iMaxValue, fMinAngle, fMaxAngle, eGaugeImage);
    // Must follow Init, which clears the needle image. A zero handle here leaves the line needle
    // with its default length.
    SetNeedleImage(eNeedleImage);
}

CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, int iMinValue, int iMaxValue, float fMinAngle, float fMaxAngle,
                     ImageResource_t eGaugeImage, const float& fNeedleLength, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init(iMinValue, iMaxValue, fMinAngle, fMaxAngle, eGaugeImage);
    // Written directly because SetNeedleLength would also move the gauge away from the position
    // just passed in. The end point is then recomputed, as Init worked with its default of 50.
    m_fNeedleLength = fNeedleLength;
    CalculateEndpoint();
}

CGUIGauge::~CGUIGauge()
{
    // The resource manager may already be gone when a gauge is destroyed late, so it is asked for
    // only while it exists.
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeImageResource(m_eGaugeImage);
        Resources().FreeImageResource(m_eNeedleImage);
    }
}

void CGUIGauge::Init(int iMinValue, int iMaxValue, float fMinAngle, float fMaxAngle,
                     ImageResource_t eGaugeImage)
{
    SetStreamName(Zt_String("GUIGauge"));
    SetGaugeImage(eGaugeImage);
    SetNeedleImage(ceNoImage);
    m_fNeedleLength = 50.0f;
    m_fNeedleWidth = 3.0f;
    AddColorProperty(INDEX_COLOR_NEEDLE, false, cuiDefaultNeedleColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR_SHADOW, false, cuiDefaultShadowColor, GlobalProperty_t(0));
    m_bSimulate = false;
    m_fMinAngle = fMinAngle;
    m_fMaxAngle = fMaxAngle;
    // Gives the needle a defined angle even for a range whose ends are equal, where
    // UpdateNeedleAngle returns without setting one.
    m_fNeedleAngle = fMinAngle;
    m_kRange.SetRange(iMinValue, iMaxValue);
    CheckForValueChange();
    SetValue(CGUIValue(iMinValue));
    // Called outright so that the angle does not depend on SetValue having reported a change.
    UpdateNeedleAngle();
}

void CGUIGauge::SetMinAngle(float fAngle)
{
    // An unchanged angle costs no redraw. A changed one moves the needle without a change of
    // value, so OnValueChange cannot be relied on and the whole area is invalidated.
    if (fAngle != m_fMinAngle)
    {
        m_fMinAngle = fAngle;
        UpdateNeedleAngle();
        InvalidateArea();
    }
}

void CGUIGauge::SetMaxAngle(float fAngle)
{
    if (fAngle != m_fMaxAngle)
    {
        m_fMaxAngle = fAngle;
        UpdateNeedleAngle();
        InvalidateArea();
    }
}

void CGUIGauge::SetGaugeImage(ImageResource_t eImage)
{
    ReplaceHeld(m_eGaugeImage, eImage);
}

void CGUIGauge::SetNeedleImage(ImageResource_t eImage)
{
    ReplaceHeld(m_eNeedleImage, eImage);
}

void CGUIGauge::SetNeedleLength(float fLength)
{
    // The difference has to be taken before the member is overwritten. Going from 50 to 40 gives
    // -10 and moves the gauge 10 right and 10 down.
    const float fChange = fLength - m_fNeedleLength;
    SetRelXPos(GetRelXPos() - fChange);
    SetRelYPos(GetRelYPos() - fChange);
    m_fNeedleLength = fLength;
    CalculateEndpoint();
}

void CGUIGauge::SetNeedleWidth(float fWidth)
{
    m_fNeedleWidth = fWidth;
    CalculateEndpoint();
}

void CGUIGauge::SetSimulate(bool bOn)
{
    // Keeps adding and removing the callback in pairs: switching on twice must not register the
    // gauge a second time.
    if (bOn == m_bSimulate)
    {
        return;
    }
    m_bSimulate = bOn;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (bOn)
    {
        rkTimer.AddAnimationCallback(SIMULATION_INTERVAL, this);
    }
    else
    {
        rkTimer.RemoveAnimationCallback(this);
    }
}

// Has to run after each change of angle or length, because the line needle is drawn from the
// stored end point and not from the angle.
void CGUIGauge::CalculateEndpoint()
{
    // The tip lies at the centre minus the end point.
    const RotaryAngles::Direction_t kDirection = RotaryAngles::FromLeftClockwise(m_fNeedleAngle);
    // At angle 0 and length 50 the direction points left, so m_fEndX is 50 and the tip lands 50 to
    // the left of the centre.
    m_fEndX = -kDirection.m_fX * m_fNeedleLength;
    m_fEndY = -kDirection.m_fY * m_fNeedleLength;
}

void CGUIGauge::UpdateNeedleAngle()
{
    // Widened first, because the distance between two int limits can exceed an int, as from
    // INT_MIN to INT_MAX. A span of zero keeps the previous angle and avoids a division by zero.
    const long long llSpan = static_cast<long long>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    if (llSpan == 0)
    {
        return;
    }
    const float fA =
        static_cast<float>(static_cast<long long>(m_kRange.GetValue()) - m_kRange.GetMinValue()) /
        static_cast<float>(llSpan) * (m_fMaxAngle - m_fMinAngle);
    // With a range of 0 to 100, angles of 0 to 180 and value 25, fA is 45: the needle stands at
    // 45, or at 135 when the base is the maximum.
    m_fNeedleAngle = m_kRange.GetBase() == CGUIRange::BASE_MAX ? m_fMaxAngle - fA : m_fMinAngle + fA;
    CalculateEndpoint();
}

CGUIRect CGUIGauge::NeedleArea() const
{
    const float fCX = GetCurrentAbsXPos() + GetCurrentWidth() / 2.0f;
    const float fCY = GetCurrentAbsYPos() + GetCurrentHeight() / 2.0f;
    if (static_cast<int>(m_eNeedleImage) != 0)
    {
        const float fIW = static_cast<float>(Gfx().GetImgWidth(m_eNeedleImage));
        const float fIH = static_cast<float>(Gfx().GetImgHeight(m_eNeedleImage));
        // Bounding box of the image turned about its centre. The absolute values keep the extents
        // positive in each quadrant: an image 100 by 10 turned by 90 degrees covers 10 by 100. It
        // must match the unscaled, centred placement in DrawNeedle.
        const float fRadians = m_fNeedleAngle * RotaryAngles::cfDegree;
        const float fCos = std::fabs(std::cos(fRadians));
        const float fSin = std::fabs(std::sin(fRadians));
        const float fHalfWidth = (fIW * fCos + fIH * fSin) / 2.0f;
        const float fHalfHeight = (fIW * fSin + fIH * fCos) / 2.0f;
        return CGUIRect(fCX - fHalfWidth, fCY - fHalfHeight, fCX + fHalfWidth, fCY + fHalfHeight);
    }
    // With the centre at (100, 100), end point (50, 0) and width 3, the line spans (50, 100, 100,
    // 100) and the area becomes (47, 97, 106, 106). The extra width at the bottom makes room for
    // the shadow.
    const CGUIRect kLine = Ordered(fCX - m_fEndX, fCY - m_fEndY, fCX, fCY);
    // The shadow lies one width lower.
    return Ordered(kLine.m_fX1 - m_fNeedleWidth, kLine.m_fY1 - m_fNeedleWidth,
                   kLine.m_fX2 + 2.0f * m_fNeedleWidth, kLine.m_fY2 + 2.0f * m_fNeedleWidth);
}

void CGUIGauge::SmartInvalidation()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // This test must stay ahead of NeedleArea, which asks the graphics wrapper for the image size.
    if (IsInvisible() || !rkRegistry.HasGfxWrap())
    {
        return;
    }
    CGUIRect kArea = NeedleArea();
    // An image or a long needle can reach beyond the control, so the area is cut to the part on
    // screen.
    kArea.InterSect(GetCurrentScreenRect());
    if (!CalculateInvalidatedRect(kArea))
    {
        rkRegistry.GetGfxWrap().InvalidateRect(kArea);
    }
}

bool CGUIGauge::OnValueChange()
{
    // Marks the old position while the stored angle and end point still describe it. After the
    // update that area could no longer be worked out, and the old needle would stay visible.
    SmartInvalidation();
    UpdateNeedleAngle();
    SmartInvalidation();
    return true;
}

void CGUIGauge::DoAnimate(const float& fFactor)
{
    if (!m_bSimulate)
    {
        CGUIAbstractBar::DoAnimate(fFactor);
        return;
    }
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (!sbTimeTaken)
    {
        suiTime = rkTimer.GetTime();
        sbTimeTaken = true;
    }
    // Unsigned subtraction still gives the right distance after the timer count has wrapped past
    // zero.
    const unsigned int uiElapsed = rkTimer.GetTime() - suiTime;
    // The added one lets the truncated swing stay on the maximum for a while: for 0 to 100, a
    // factor of 0.995 gives 100.495 and so 100.
    const long long llSpan = static_cast<long long>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue() + 1;
    // The absolute cosine starts at the top, falls to the minimum and climbs back in about 15708
    // timer units, which is 5000 times pi.
    const double dSwing =
        std::fabs(std::cos(static_cast<double>(uiElapsed) / 5000.0)) * static_cast<double>(llSpan);
    long long llValue = static_cast<long long>(m_kRange.GetMinValue()) + static_cast<long long>(dSwing);
    // At the peak the sum can be one above the maximum, which for INT_MAX no longer fits an int,
    // so it is limited before the cast.
    llValue = llValue > INT_MAX ? INT_MAX : (llValue < INT_MIN ? INT_MIN : llValue);
    SetValue(CGUIValue(static_cast<int>(llValue)));
}

bool CGUIGauge::DoDraw()
{
    // The gauge image goes first, or it would cover the needle.
    DrawGauge();
    DrawNeedle();
    return true;
}

void CGUIGauge::DrawGauge()
{
    if (static_cast<int>(m_eGaugeImage) != 0)
    {
        Gfx().BlitImgExt(m_eGaugeImage, GetCurrentAbsXPos(), GetCurrentAbsYPos(), GetCurrentWidth(),
                         GetCurrentHeight(), true, 255);
    }
}

void CGUIGauge::DrawNeedle()
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    if (static_cast<int>(m_eNeedleImage) != 0)
    {
        const unsigned int uiIW = rkGfx.GetImgWidth(m_eNeedleImage);
        const unsigned int uiIH = rkGfx.GetImgHeight(m_eNeedleImage);
        const float fIW = static_cast<float>(uiIW);
        const float fIH = static_cast<float>(uiIH);
        // Drawn at the image's own size and centred: an image 120 wide in a control 200 wide
        // starts 40 from the left edge.
        rkGfx.BlitImgExt(m_eNeedleImage, 0, 0, uiIW, uiIH, fX + (fW - fIW) / 2.0f, fY + (fH - fIH) / 2.0f,
                         fIW, fIH, 255, m_fNeedleAngle, 0.5f, 0.5f);
        return;
    }
    const float fCX = fX + fW / 2.0f;
    const float fCY = fY + fH / 2.0f;
    const float fWidth = m_fNeedleWidth;
    rkGfx.SetLineWidth(fWidth);
    rkGfx.SetForegroundColor(GetShadowColor());
    // Drawn in the order shadow, hub, needle, so that the needle lies on top. A larger shadow
    // offset would need a larger margin in NeedleArea.
    rkGfx.Line(CGUIRect(fCX, fCY + fWidth, fCX - m_fEndX, fCY - m_fEndY + fWidth));
    rkGfx.SetForegroundColor(cuiHubColor);
    rkGfx.Ellipse(CGUIRect(fCX - cfHubRadius, fCY - cfHubRadius, fCX + cfHubRadius, fCY + cfHubRadius), true);
    rkGfx.SetForegroundColor(GetNeedleColor());
    rkGfx.Line(CGUIRect(fCX, fCY, fCX - m_fEndX, fCY - m_fEndY));
}

void CGUIGauge::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    // Removed before loading, because the gauge may already be simulating and the flag is about to
    // be overwritten; the callback is added again below if the stream asks for it.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 2)
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag("GUIGauge");
    }
    m_fMinAngle = rkReader.ReadFloat("MinAngle");
    m_fMaxAngle = rkReader.ReadFloat("MaxAngle");
    // Held in locals until the setters at the end, since reading straight into the members would
    // lose the old handles before they could be exchanged.
    const ImageResource_t eGaugeImage = rkReader.ReadImageID("GaugeImageID");
    const ImageResource_t eNeedleImage = rkReader.ReadImageID("NeedleImageID");
    if (uiVersion >= 4)
    {
        SetColorProperty(INDEX_COLOR_NEEDLE, rkReader.ReadColor("NeedleColor"));
        SetColorProperty(INDEX_COLOR_SHADOW, rkReader.ReadColor("ShadowColor"));
    }
    else
    {
        SetColorProperty(INDEX_COLOR_NEEDLE, rkReader.ReadHex("NeedleColor"));
        if (uiVersion == 3)
        {
            SetColorProperty(INDEX_COLOR_SHADOW, rkReader.ReadHex("ShadowColor"));
        }
    }
    m_fNeedleLength = rkReader.ReadSize("CGUIGauge::ReadFromStream:", "NeedleLength",
                                        "the needle points the opposite way: a wrong value");
    // Streams before version 3 carry no width, so the current one stays.
    if (uiVersion >= 3)
    {
        m_fNeedleWidth = rkReader.ReadSize("CGUIGauge::ReadFromStream:", "NeedleWidth",
                                           "the needle is drawn wrong or not at all");
    }
    m_bSimulate = rkReader.ReadBool("Simulate");
    if (uiVersion >= 2)
    {
        rkReader.DeleteCommentTag("/GUIGauge");
    }
    else
    {
        // Before version 2 the base class data came after the gauge's own, so the call has to wait
        // until here.
        CGUIAbstractBar::ReadFromStream();
    }
    if (m_bSimulate)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(SIMULATION_INTERVAL, this);
    }
    UpdateNeedleAngle();
    // Still needed after UpdateNeedleAngle, which returns early for an empty range and would leave
    // an end point based on the old length.
    CalculateEndpoint();
    SetGaugeImage(eGaugeImage);
    SetNeedleImage(eNeedleImage);
}

void CGUIGauge::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The order of the writes must match what ReadFromStream expects for the current version. The
    // needle angle and end point are not stored, as loading derives them again.
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIGauge");
    rkWriter.WriteFloat(m_fMinAngle, "MinAngle");
    rkWriter.WriteFloat(m_fMaxAngle, "MaxAngle");
    rkWriter.WriteImageID(m_eGaugeImage, "GaugeImageID");
    rkWriter.WriteImageID(m_eNeedleImage, "NeedleImageID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_NEEDLE), "NeedleColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteFloat(m_fNeedleLength, "NeedleLength");
    rkWriter.WriteFloat(m_fNeedleWidth, "NeedleWidth");
    rkWriter.WriteBool(m_bSimulate, "Simulate");
    rkWriter.WriteCommentTag("/GUIGauge");
    WriteStreamingFooter(bWriteClassID);
}
