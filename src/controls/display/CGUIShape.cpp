/*
 * Keeps a list of points as the caller or a stream gave them and turns it into a second array of
 * absolute screen points for drawing. UpdatePoints does this work: it adds up relative points,
 * applies the optional transform and adds the object's position. DoDraw calls it before each
 * drawing, so changed settings or a moved object need no further call. Changing the number of
 * points requires a new array, which AddPoint, ClearPoints and ReadFromStream ask for.
 */
#include "controls/display/CGUIShape.h"

#include "controls/display/DisplayControlSupport.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

#include <cmath>
#include <new>

CGUIShape::CGUIShape()
    : CGUIObject(), CGUIColorPropertyObserver(), m_fLineWidth(1.0f), m_bRelative(false), m_bFilled(false),
      m_bTransformActive(false), m_kScale(1.0f, 1.0f), m_fRotation(0.0f), m_kTranslate(0.0f, 0.0f),
      m_uiDrawnPointCount(0), m_pkDrawnPoints()
{
    Init();
}

CGUIShape::CGUIShape(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver(), m_fLineWidth(1.0f),
      m_bRelative(false), m_bFilled(false), m_bTransformActive(false), m_kScale(1.0f, 1.0f),
      m_fRotation(0.0f), m_kTranslate(0.0f, 0.0f), m_uiDrawnPointCount(0), m_pkDrawnPoints()
{
    Init();
}

CGUIShape::~CGUIShape()
{
    DeInit();
}

void CGUIShape::Init()
{
    SetStreamName(Zt_String("GUIShape"));
    AddColorProperty(INDEX_BORDERCOLOR, false, 0xFF000000u, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR, false, 0xFFFFFFFFu, GlobalProperty_t(0));
}

void CGUIShape::DeInit()
{
    m_kPoints.SetQuantity(0, false);
    m_pkDrawnPoints.reset();
    m_uiDrawnPointCount = 0;
}

void CGUIShape::AddPoint(CGUIPoint kPoint)
{
    // The stored point stays untransformed; the array of drawn points has to be made anew to have
    // room for it.
    m_kPoints.AddElement(kPoint, true);
    UpdatePoints(true);
}

void CGUIShape::ClearPoints()
{
    m_kPoints.SetQuantity(0, false);
    UpdatePoints(true);
}

// Converts the stored points in one pass. Without reallocation it reuses the present array and
// returns at once if there is none.
void CGUIShape::UpdatePoints(const bool& bReallocate)
{
    const unsigned int uiCount = m_kPoints.GetQuantity();
    if (bReallocate)
    {
        m_pkDrawnPoints.reset();
        m_uiDrawnPointCount = 0;
        if (uiCount == 0)
        {
            return;
        }
        // On failure the pointer stays null and the count 0, and DoDraw then draws nothing.
        m_pkDrawnPoints.reset(new (std::nothrow) CGUIPoint[uiCount]);
        if (m_pkDrawnPoints == nullptr)
        {
            return;
        }
        m_uiDrawnPointCount = uiCount;
    }
    if (m_pkDrawnPoints == nullptr)
    {
        return;
    }
    // The smaller of both counts, so that neither the stored list nor the drawn array is read or
    // written past its end.
    const unsigned int uiDrawn = uiCount < m_uiDrawnPointCount ? uiCount : m_uiDrawnPointCount;
    // Rotation is about the middle of the object, not of the points.
    const float fCX = GetWidth() / 2.0f;
    const float fCY = GetHeight() / 2.0f;
    // Degrees to radians, pi / 180.
    const float fTheta = m_fRotation * 0.017453292f;
    const float fCos = std::cos(fTheta);
    const float fSin = std::sin(fTheta);
    const float fLeft = GetCurrentAbsXPos();
    const float fTop = GetCurrentAbsYPos();
    // The running point in the object's own coordinates. The first point is taken as it stands,
    // even in relative mode.
    CGUIPoint kCurrent = uiDrawn > 0 ? m_kPoints[0] : CGUIPoint();
    for (unsigned int i = 0; i < uiDrawn; ++i)
    {
        float fX = kCurrent.m_fX;
        float fY = kCurrent.m_fY;
        if (m_bTransformActive)
        {
            // Scaling comes first and works from the top-left corner; the centre is then
            // subtracted for the rotation and added back after it, and the translation comes last.
            // In a 100 by 100 object turned by 90 degrees, the point (100, 50) gives fU 50 and fV
            // 0 and lands at (50, 100): clockwise on the screen.
            const float fU = m_kScale.m_fX * kCurrent.m_fX - fCX;
            const float fV = m_kScale.m_fY * kCurrent.m_fY - fCY;
            fX = fU * fCos - fV * fSin + fCX + m_kTranslate.m_fX;
            fY = fU * fSin + fV * fCos + fCY + m_kTranslate.m_fY;
        }
        m_pkDrawnPoints[i] = CGUIPoint(fLeft + fX, fTop + fY);
        if (i + 1 < uiDrawn)
        {
            // Relative steps are added to the untransformed point, so the transform is applied
            // once to each sum and does not build up. Points (10, 10), (5, 0), (0, 5) become (10,
            // 10), (15, 10), (15, 15).
            const CGUIPoint& rkNext = m_kPoints[i + 1];
            kCurrent =
                m_bRelative ? CGUIPoint(rkNext.m_fX + kCurrent.m_fX, rkNext.m_fY + kCurrent.m_fY) : rkNext;
        }
    }
    m_uiDrawnPointCount = uiDrawn;
}

bool CGUIShape::DoDraw()
{
    // The setters merely store, and the object may have moved or changed size since the last
    // drawing, so the points are computed afresh each time.
    UpdatePoints(false);
    if (m_pkDrawnPoints == nullptr)
    {
        return true;
    }
    CGfxWrap& rkGfx = displaycontrol::Gfx();
    // Filled first, so that the border lies on top of the fill.
    if (m_bFilled)
    {
        rkGfx.SetForegroundColor(GetColor());
        rkGfx.Polygon(m_pkDrawnPoints.get(), m_uiDrawnPointCount, true);
    }
    rkGfx.SetForegroundColor(GetBorderColor());
    rkGfx.SetLineWidth(m_fLineWidth);
    // One or two points enclose nothing and get no outline.
    if (m_uiDrawnPointCount > 2)
    {
        rkGfx.Polygon(m_pkDrawnPoints.get(), m_uiDrawnPointCount, false);
    }
    return true;
}

// Entries are read in the order in which WriteToStream writes them. The present points are
// replaced, not added to.
void CGUIShape::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIShape");
    SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadColor("BorderColor"));
    SetColorProperty(INDEX_COLOR, rkReader.ReadColor("FillColor"));
    m_fLineWidth = rkReader.ReadSize("CGUIShape::ReadFromStream:", "LineWidth",
                                     "its outline is drawn at the thinnest width");
    rkReader.DeleteCommentTag("Points");
    m_bRelative = rkReader.ReadBool("Relative");
    const unsigned int uiCount =
        rkReader.EntriesToRead({"CGUIShape::ReadFromStream:", "a shape", "PointCount", "X", "point"},
                               rkReader.ReadInt("PointCount"));
    // Remembered before the list is emptied, to tell at the end whether the drawn array still has
    // the right length.
    const unsigned int uiOldCount = m_kPoints.GetQuantity();
    m_kPoints.SetQuantity(0, false);
    // Appended as read: the count alone reserves nothing, so a file cannot claim more than it holds.
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const float fX = rkReader.ReadFloat("X");
        const float fY = rkReader.ReadFloat("Y");
        m_kPoints.AddElement(CGUIPoint(fX, fY), true);
    }
    rkReader.DeleteCommentTag("/Points");
    m_bFilled = rkReader.ReadBool("Filled");
    rkReader.DeleteCommentTag("Transform");
    m_bTransformActive = rkReader.ReadBool("Active");
    m_kScale.m_fX = rkReader.ReadFloat("ScaleX");
    m_kScale.m_fY = rkReader.ReadFloat("ScaleY");
    m_fRotation = rkReader.ReadFloat("Rotation");
    m_kTranslate.m_fX = rkReader.ReadFloat("TranslateX");
    m_kTranslate.m_fY = rkReader.ReadFloat("TranslateY");
    rkReader.DeleteCommentTag("/Transform");
    rkReader.DeleteCommentTag("/GUIShape");
    // Comes last because it uses the relative flag and the transform as well as the points. With
    // an unchanged count the array is reused.
    UpdatePoints(m_kPoints.GetQuantity() != uiOldCount);
}

void CGUIShape::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIShape");
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    rkWriter.WriteFloat(m_fLineWidth, "LineWidth");
    rkWriter.WriteCommentTag("Points");
    rkWriter.WriteBool(m_bRelative, "Relative");
    rkWriter.WriteInt(static_cast<int>(m_kPoints.GetQuantity()), "PointCount");
    // Writes the points as stored, before adding up and transforming; the drawn ones would be
    // transformed a second time after reading.
    for (unsigned int i = 0; i < m_kPoints.GetQuantity(); ++i)
    {
        rkWriter.WriteFloat(m_kPoints[i].m_fX, "X");
        rkWriter.WriteFloat(m_kPoints[i].m_fY, "Y");
    }
    rkWriter.WriteCommentTag("/Points");
    rkWriter.WriteBool(m_bFilled, "Filled");
    rkWriter.WriteCommentTag("Transform");
    rkWriter.WriteBool(m_bTransformActive, "Active");
    rkWriter.WriteFloat(m_kScale.m_fX, "ScaleX");
    rkWriter.WriteFloat(m_kScale.m_fY, "ScaleY");
    rkWriter.WriteFloat(m_fRotation, "Rotation");
    rkWriter.WriteFloat(m_kTranslate.m_fX, "TranslateX");
    rkWriter.WriteFloat(m_kTranslate.m_fY, "TranslateY");
    rkWriter.WriteCommentTag("/Transform");
    rkWriter.WriteCommentTag("/GUIShape");
    WriteStreamingFooter(bWriteClassID);
}
