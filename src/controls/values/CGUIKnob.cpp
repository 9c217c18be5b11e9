/*
 * Keeps two angles for a turning knob: the pointer angle, which follows the input, and the draw
 * angle, which is what appears on screen. A drag sets the pointer angle, and UpdateValue derives
 * the value and then the draw angle from it. SetValue and SetRange go the other way and set both
 * angles from the value. Drawing uses a rotated image or, without one, a filled circle with a
 * marker line whose points are computed ahead whenever the draw angle changes.
 */
#include "controls/values/CGUIKnob.h"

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
const unsigned int cuiDefaultKnobColor = 0xFF888888u;
const unsigned int cuiDefaultLineColor = 0xFFFF0000u;
// The marker line on the knob, in pixels, until the stream or a setter says otherwise.
const float cfDefaultKnobRadius = 50.0f;
const float cfDefaultLineWidth = 3.0f;
const float cfDefaultLineLength = 15.0f;
} // namespace

CGUIKnob::CGUIKnob() : CGUIRotaryBar(), CGUIColorPropertyObserver()
{
    Init(0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_MIN);
}

CGUIKnob::CGUIKnob(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const float& fStartAngle, const float& fEndAngle, const int& iValue,
                   const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
                   const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID)
    : CGUIRotaryBar(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init(fStartAngle, fEndAngle, iValue, iMinimum, iMaximum, uiStep, eBase);
}

CGUIKnob::~CGUIKnob()
{
    DeInit();
}

void CGUIKnob::Init(const float& fStartAngle, const float& fEndAngle, const int& iValue, const int& iMinimum,
                    const int& iMaximum, const unsigned int& uiStep, const CGUIRange::Base_t& eBase)
{
    SetStreamName(Zt_String("GUIKnob"));
    // Limits, base and step are in place before the initial value is set further down, so that
    // value is judged against the final range.
    m_kRange.SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    m_kRange.SetBase(eBase);
    CheckForValueChange();
    m_kRange.SetStepSize(uiStep);
    CheckForValueChange();
    m_eDragOrientation = CGUICommonEnums::ORIENTATION_HORIZONTAL;
    m_bAxisControl = false;
    m_bSmoothControl = false;
    // Cleared before SetStandardImages, because SetImages starts by freeing whatever the two
    // handles hold.
    m_eBackground = m_eKnobImage = ceNoImage;
    m_uiKnobImageWidth = m_uiKnobImageHeight = 0;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
    m_fStartAngle = FoldStart(fStartAngle);
    m_fEndAngle = FoldEnd(fEndAngle);
    m_fKnobRadius = cfDefaultKnobRadius;
    m_fLineWidth = cfDefaultLineWidth;
    m_fLineLength = cfDefaultLineLength;
    // Comes after the sweep, radius and line length, as SetValue computes the angles and the
    // marker line from them; called earlier, it would use stale figures.
    SetValue(CGUIValue(iValue));
    AddColorProperty(INDEX_KNOBCOLOR, false, cuiDefaultKnobColor, GlobalProperty_t(0));
    AddColorProperty(INDEX_LINECOLOR, false, cuiDefaultLineColor, GlobalProperty_t(0));
}

// Frees the images but leaves the handles as they are. The caller has to replace or request them
// again before the next call, or the same image would be released twice.
void CGUIKnob::DeInit()
{
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeImageResource(m_eBackground);
        Resources().FreeImageResource(m_eKnobImage);
    }
}

// Has to follow each change of the knob image, because DoDraw uses the stored size as the source
// area.
void CGUIKnob::TakeKnobImageSize()
{
    m_uiKnobImageWidth = Gfx().GetImgWidth(m_eKnobImage);
    m_uiKnobImageHeight = Gfx().GetImgHeight(m_eKnobImage);
}

void CGUIKnob::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob)
{
    // The parameters are references and could name this object's own members. If eKnob referred to
    // m_eBackground, the first assignment below would change it before it was read.
    const ImageResource_t eNewBackground = eBackground;
    const ImageResource_t eNewKnob = eKnob;
    DeInit();
    m_eBackground = eNewBackground;
    m_eKnobImage = eNewKnob;
    Resources().RequestImageResource(m_eBackground);
    Resources().RequestImageResource(m_eKnobImage);
    // Measured after the request, so the size belongs to the new image.
    TakeKnobImageSize();
}

void CGUIKnob::SetStandardImages()
{
    SetImages(ceImageKnobBackground, ceImageKnobKnob);
}

void CGUIKnob::SetKnobColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_KNOBCOLOR, uiColor);
    InvalidateArea();
}

void CGUIKnob::SetKnobColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_KNOBCOLOR, eProperty);
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_LINECOLOR, uiColor);
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_LINECOLOR, eProperty);
    InvalidateArea();
}

void CGUIKnob::SetKnobRadius(const float& fRadius)
{
    // The radius shifts both ends of the marker line, so the points are computed again before the
    // redraw; an unchanged radius costs nothing.
    if (fRadius != m_fKnobRadius)
    {
        m_fKnobRadius = fRadius;
        CalculateLinePoints();
        InvalidateArea();
    }
}

void CGUIKnob::SetLineLength(const float& fLength)
{
    if (fLength != m_fLineLength)
    {
        m_fLineLength = fLength;
        CalculateLinePoints();
        InvalidateArea();
    }
}

void CGUIKnob::SetLineWidth(const float& fWidth)
{
    if (fWidth != m_fLineWidth)
    {
        // The width is applied while drawing and does not enter the line's points, so a redraw is
        // enough.
        m_fLineWidth = fWidth;
        InvalidateArea();
    }
}

void CGUIKnob::CalculateLinePoints()
{
    // The outer point lies opposite the direction of the draw angle.
    const RotaryAngles::Direction_t kDirection = RotaryAngles::FromUpClockwise(m_fDrawAngle);
    // With the default radius of 50 and length of 15, the marker runs from 50 to 35 away from the
    // centre. A length above the radius makes this negative, and the line runs on through the
    // centre.
    const float fInner = m_fKnobRadius - m_fLineLength;
    // Stored negated because DoDraw subtracts these offsets from the centre; changing the sign in
    // one place alone would put the marker on the opposite side.
    m_afLinePoints[0] = -m_fKnobRadius * kDirection.m_fX;
    m_afLinePoints[1] = -m_fKnobRadius * kDirection.m_fY;
    m_afLinePoints[2] = -fInner * kDirection.m_fX;
    m_afLinePoints[3] = -fInner * kDirection.m_fY;
}

void CGUIKnob::AdjustDrawAngle()
{
    // Smooth control shows the pointer angle itself. Otherwise the knob snaps to the angle of the
    // value, so a range of 0 to 10 has at most eleven resting positions.
    m_fDrawAngle = ClampToSweep(m_bSmoothControl ? m_fPointerAngle : AngleOfValue());
    CalculateLinePoints();
    InvalidateArea();
}

void CGUIKnob::UpdateValue()
{
    // The limited angle is stored back so that axis drags do not pile up beyond the end. With an
    // end at 270, a drag from 265 by 20 stops at 270, and moving back by 5 gives 265 at once.
    m_fPointerAngle = ClampToSweep(m_fPointerAngle);
    // Sets the range directly, because this class's SetValue would overwrite the pointer angle
    // with the value's angle. Small drags would then be rounded away before they added up to a
    // step.
    m_kRange.SetValue(GetSliderValue(m_fPointerAngle));
    CheckForValueChange();
    AdjustDrawAngle();
    InvalidateArea();
}

void CGUIKnob::AnglesFromValue()
{
    // Both angles are made equal so that the next axis drag continues from the position shown.
    m_fPointerAngle = m_fDrawAngle = AngleOfValue();
    CalculateLinePoints();
}

bool CGUIKnob::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    // The angles are taken from the range after it has accepted the value, not from the argument.
    AnglesFromValue();
    return true;
}

void CGUIKnob::SetRange(const int& iMinimum, const int& iMaximum)
{
    m_kRange.SetRange(iMinimum, iMaximum);
    CheckForValueChange();
    // Needed even when the value stays the same: 5 lies halfway in 0 to 10 but at a quarter of 0
    // to 20.
    AnglesFromValue();
}

bool CGUIKnob::DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY)
{
    if (m_bAxisControl)
    {
        if (m_eDragOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
        {
            // One unit of movement is one degree, so 30 to the right adds 30 to the angle.
            m_fPointerAngle += fDX;
        }
        else if (m_eDragOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
        {
            // Subtracted because screen y grows downwards, so that dragging up raises the angle.
            m_fPointerAngle -= fDY;
        }
    }
    else
    {
        m_fPointerAngle = GetAngle(fX, fY);
    }
    UpdateValue();
    return true;
}

bool CGUIKnob::DoDragEnd(const float& fX, const float& fY)
{
    // No movement is passed in here, so under axis control the angle gathered by DoDrag stands.
    // Taking the angle from the position would make the knob jump on release.
    if (!m_bAxisControl)
    {
        m_fPointerAngle = GetAngle(fX, fY);
    }
    UpdateValue();
    return true;
}

bool CGUIKnob::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    rkGfx.BlitImgExt(m_eBackground, fX, fY, fW, fH, true, 255);
    if (static_cast<int>(m_eKnobImage) != 0)
    {
        // The whole image is stretched to the control's size and turned about its middle. The
        // colours, radius and marker line have no effect on this path.
        rkGfx.BlitImgExt(m_eKnobImage, 0, 0, m_uiKnobImageWidth, m_uiKnobImageHeight, fX, fY, fW, fH, 255,
                         m_fDrawAngle, 0.5f, 0.5f);
        return true;
    }
    const float fCX = fX + fW / 2.0f;
    const float fCY = fY + fH / 2.0f;
    rkGfx.SetForegroundColor(GetKnobColor());
    // The filled circle has to come before the marker line, which lies inside it and would be
    // covered.
    rkGfx.Ellipse(
        CGUIRect(fCX - m_fKnobRadius, fCY - m_fKnobRadius, fCX + m_fKnobRadius, fCY + m_fKnobRadius), true);
    rkGfx.SetLineWidth(m_fLineWidth);
    rkGfx.SetForegroundColor(GetLineColor());
    rkGfx.Line(CGUIRect(fCX - m_afLinePoints[0], fCY - m_afLinePoints[1], fCX - m_afLinePoints[2],
                        fCY - m_afLinePoints[3]));
    return true;
}

void CGUIKnob::ReadFromStream()
{
    // Frees the images while the members still name them, since the reads below overwrite handles.
    // The requests further down take hold of the loaded ones.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIKnob");
    m_bAxisControl = rkReader.ReadBool("AxisControl");
    m_eDragOrientation = rkReader.ReadChoice("Orientation", CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                             CGUICommonEnums::ORIENTATION_VERTICAL);
    m_bSmoothControl = rkReader.ReadBool("SmoothControl");
    m_eBackground = rkReader.ReadImageID("ImageIDBackground");
    if (uiVersion >= 2)
    {
        m_eKnobImage = rkReader.ReadImageID("ImageIDKnob");
        SetColorProperty(INDEX_KNOBCOLOR, rkReader.ReadHex("KnobColor"));
        m_fKnobRadius = rkReader.ReadSize("CGUIKnob::ReadFromStream:", "KnobRadius",
                                          "the knob's line is drawn mirrored, across the centre");
        SetColorProperty(INDEX_LINECOLOR, rkReader.ReadHex("LineColor"));
        m_fLineWidth = rkReader.ReadSize("CGUIKnob::ReadFromStream:", "LineWidth",
                                         "the knob's line is drawn at the thinnest width");
        m_fLineLength = rkReader.ReadSize("CGUIKnob::ReadFromStream:", "LineLength",
                                          "the knob's line is drawn past the knob's edge");
    }
    else
    {
        // Older streams hold four knob images that have no use here. They are read and dropped so
        // that the reader moves on to the start angle.
        rkReader.ReadImageID("ImageIDKnobNormal");
        rkReader.ReadImageID("ImageIDKnobHighlighted");
        rkReader.ReadImageID("ImageIDKnobPressed");
        rkReader.ReadImageID("ImageIDKnobGrayedOut");
    }
    m_fStartAngle = FoldStart(rkReader.ReadFloat("StartAngle"));
    m_fEndAngle = FoldEnd(rkReader.ReadFloat("EndAngle"));
    rkReader.DeleteCommentTag("/GUIKnob");
    Resources().RequestImageResource(m_eBackground);
    Resources().RequestImageResource(m_eKnobImage);
    TakeKnobImageSize();
    // Must precede UpdateValue, which derives the value from the pointer angle. That angle still
    // dates from before loading, and without this line it would replace the value just read.
    SetValue(CGUIValue(m_kRange.GetValue()));
    UpdateValue();
    AdjustDrawAngle();
}

void CGUIKnob::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The order of the writes must match the branch of ReadFromStream for version 2 and up.
    // Pointer and draw angle are not stored, because loading rebuilds them from the value.
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIKnob");
    rkWriter.WriteBool(m_bAxisControl, "AxisControl");
    rkWriter.WriteInt(static_cast<int>(m_eDragOrientation), "Orientation");
    rkWriter.WriteBool(m_bSmoothControl, "SmoothControl");
    rkWriter.WriteImageID(m_eBackground, "ImageIDBackground");
    rkWriter.WriteImageID(m_eKnobImage, "ImageIDKnob");
    rkWriter.WriteHex(GetKnobColor(), "KnobColor");
    rkWriter.WriteFloat(m_fKnobRadius, "KnobRadius");
    rkWriter.WriteHex(GetLineColor(), "LineColor");
    rkWriter.WriteFloat(m_fLineWidth, "LineWidth");
    rkWriter.WriteFloat(m_fLineLength, "LineLength");
    rkWriter.WriteFloat(m_fStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_fEndAngle, "EndAngle");
    rkWriter.WriteCommentTag("/GUIKnob");
    WriteStreamingFooter(bWriteClassID);
}
