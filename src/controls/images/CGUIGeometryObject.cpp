/*
 * Draws a single primitive through the graphics wrapper and loads and saves its settings. The
 * setters store a value and ask for a redraw; DoDraw later reads the stored shape, thickness,
 * angles and colours. The two colours live as entries in the colour observer base and are added
 * there before a value is set. The inset is derived from the thickness and is not streamed, so
 * each path that writes the thickness has to end in UpdateInset. Blocks of older stream versions
 * can be read, while writing uses the current layout.
 */
#include "controls/images/CGUIGeometryObject.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

namespace
{
const unsigned int cuiBlack = 0xFF000000u;
const unsigned int cuiWhite = 0xFFFFFFFFu;
} // namespace

CGUIGeometryObject::CGUIGeometryObject()
    : CGUIObject(), CGUIColorPropertyObserver(), m_eShape(SHAPE_RECTANGLE), m_fThickness(1.0f),
      m_bFilled(false), m_fStartAngle(0.0f), m_fEndAngle(90.0f), m_fRotationAngle(0.0f), m_fRingWidth(20.0f),
      m_fInset(0.0f)
{
    Init();
    SetColorProperty(INDEX_BORDERCOLOR, cuiBlack);
    SetColorProperty(INDEX_COLOR, cuiBlack);
}

CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const unsigned int& uiColor,
                                       PrimitiveShape_t eShape, const float& fThickness, const bool& bFilled,
                                       const ObjectHandle_t& eID)
    : CGUIGeometryObject(pkParent, fX, fY, fWidth, fHeight, uiColor, cuiBlack, eShape, fThickness, bFilled,
                         eID)
{
}

CGUIGeometryObject::CGUIGeometryObject(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const unsigned int& uiColor,
                                       const unsigned int& uiBorderColor, PrimitiveShape_t eShape,
                                       const float& fThickness, const bool& bFilled,
                                       const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver(), m_eShape(eShape),
      m_fThickness(fThickness), m_bFilled(bFilled), m_fStartAngle(0.0f), m_fEndAngle(90.0f),
      m_fRotationAngle(0.0f), m_fRingWidth(20.0f), m_fInset(0.0f)
{
    Init();
    SetColorProperty(INDEX_BORDERCOLOR, uiBorderColor);
    SetColorProperty(INDEX_COLOR, uiColor);
}

// The observer base is built empty instead of copied from the source, so the two colour entries
// are added here before CopyGeometry sets them. The values in the initialiser list are then
// overwritten by CopyGeometry.
CGUIGeometryObject::CGUIGeometryObject(const CGUIGeometryObject& kSource)
    : CGUIObject(kSource), CGUIColorPropertyObserver(), m_eShape(SHAPE_RECTANGLE), m_fThickness(1.0f),
      m_bFilled(false), m_fStartAngle(0.0f), m_fEndAngle(90.0f), m_fRotationAngle(0.0f), m_fRingWidth(20.0f),
      m_fInset(0.0f)
{
    AddColorProperty(INDEX_BORDERCOLOR, false, cuiBlack, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR, false, cuiWhite, GlobalProperty_t(0));
    CopyGeometry(kSource);
}

CGUIGeometryObject& CGUIGeometryObject::operator=(const CGUIGeometryObject& kSource)
{
    if (this != &kSource)
    {
        CGUIObject::operator=(kSource);
        CopyGeometry(kSource);
    }
    return *this;
}

CGUIGeometryObject::~CGUIGeometryObject() {}

// Copies what belongs to the shape and leaves the CGUIObject part to the callers. Colours go
// across as property entries, not as the plain values GetColor returns, and the inset is worked
// out again from the copied thickness.
void CGUIGeometryObject::CopyGeometry(const CGUIGeometryObject& kSource)
{
    m_eShape = kSource.m_eShape;
    m_fThickness = kSource.m_fThickness;
    m_bFilled = kSource.m_bFilled;
    SetColorProperty(INDEX_BORDERCOLOR, kSource.GetColorProperty(INDEX_BORDERCOLOR));
    SetColorProperty(INDEX_COLOR, kSource.GetColorProperty(INDEX_COLOR));
    m_fStartAngle = kSource.m_fStartAngle;
    m_fEndAngle = kSource.m_fEndAngle;
    m_fRotationAngle = kSource.m_fRotationAngle;
    m_fRingWidth = kSource.m_fRingWidth;
    UpdateInset();
}

// Shared by the constructors other than the copy constructor. It relies on m_fThickness being set
// already, since it ends by deriving the inset from it.
void CGUIGeometryObject::Init()
{
    SetFocussable(false);
    SetStreamName(Zt_String("GUIGeometryObject"));
    AddColorProperty(INDEX_BORDERCOLOR, false, cuiBlack, GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR, false, cuiWhite, GlobalProperty_t(0));
    UpdateInset();
}

void CGUIGeometryObject::SetColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR, uiColor);
    InvalidateArea();
}

void CGUIGeometryObject::SetColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR, eProperty);
    InvalidateArea();
}

void CGUIGeometryObject::SetBorderColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_BORDERCOLOR, uiColor);
    InvalidateArea();
}

void CGUIGeometryObject::SetBorderColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_BORDERCOLOR, eProperty);
    InvalidateArea();
}

// The value is stored even when no change is reported, which matters for 0.0 and -0.0 as they
// compare equal. Setting 5 over 5 returns false; NaN over NaN returns true, so such a call asks
// for a redraw.
bool CGUIGeometryObject::Change(float& rfStored, const float& fValue)
{
    const bool bChanged = rfStored != fValue || std::isnan(rfStored) || std::isnan(fValue);
    rfStored = fValue;
    return bChanged;
}

void CGUIGeometryObject::SetShape(PrimitiveShape_t eShape)
{
    if (m_eShape != eShape)
    {
        m_eShape = eShape;
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetThickness(const float& fThickness)
{
    const bool bChanged = Change(m_fThickness, fThickness);
    // Half of the thickness beyond 1: a thickness of 1 gives 0 and 5 gives 2. Without this step
    // DoDraw would go on using the inset of the old thickness.
    UpdateInset();
    if (bChanged)
    {
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetFilled(const bool& bFilled)
{
    if (m_bFilled != bFilled)
    {
        m_bFilled = bFilled;
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetStartAngle(const float& fAngle)
{
    if (Change(m_fStartAngle, fAngle))
    {
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetEndAngle(const float& fAngle)
{
    if (Change(m_fEndAngle, fAngle))
    {
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetRotationAngle(const float& fAngle)
{
    if (Change(m_fRotationAngle, fAngle))
    {
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetRingWidth(const float& fWidth)
{
    if (Change(m_fRingWidth, fWidth))
    {
        InvalidateArea();
    }
}

void CGUIGeometryObject::SetForeground(const unsigned int& uiColor) const
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetForegroundColor(uiColor);
}

// The fill colour is set first and serves the line shapes as well as the fill. Closed shapes may
// draw twice, once filled and once as an outline, and the outline switches to the border colour.
bool CGUIGeometryObject::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    SetForeground(GetColor());
    rkGfx.SetLineWidth(m_fThickness);
    const CGUIRect kArea = GetCurrentAbsRect();
    const float fLeft = kArea.m_fX1;
    const float fTop = kArea.m_fY1;
    const float fWidth = GetCurrentWidth();
    const float fHeight = GetCurrentHeight();
    // For a left edge of 10, a width of 100 and a thickness of 5 the inset is 2, so the x range
    // runs from 12 to 108.
    const CGUIRect kInset(fLeft + m_fInset, fTop + m_fInset, fLeft + fWidth - m_fInset,
                          fTop + fHeight - m_fInset);
    // A thickness of 0 turns off lines and outlines, but a filled shape still gets its fill.
    const bool bLine = m_fThickness != 0.0f;
    switch (m_eShape)
    {
    case SHAPE_DIAGONAL_DOWN:
        if (bLine)
        {
            rkGfx.Line(kInset.m_fX1, kInset.m_fY1, kInset.m_fX2, kInset.m_fY2);
        }
        break;
    case SHAPE_DIAGONAL_UP:
        if (bLine)
        {
            rkGfx.Line(kInset.m_fX1, fTop + fHeight + m_fInset, kInset.m_fX2, fTop - m_fInset);
        }
        break;
    case SHAPE_VERTICAL_LINE:
        if (bLine)
        {
            // The half pixel taken off puts an odd width on a whole pixel: at left 0 and width 11
            // the line lies at 5, the middle of the columns 0 to 10. A width of 10 gives 4.5.
            const float fX = fLeft + fWidth * 0.5f - 0.5f;
            rkGfx.Line(fX, fTop, fX, fTop + fHeight);
        }
        break;
    case SHAPE_HORIZONTAL_LINE:
        if (bLine)
        {
            const float fY = fTop + fHeight * 0.5f - 0.5f;
            rkGfx.Line(fLeft, fY, fLeft + fWidth, fY);
        }
        break;
    case SHAPE_ELLIPSE:
    case SHAPE_RECTANGLE:
    case SHAPE_ARC:
    case SHAPE_RING:
    {
        const CGUIRect kFull(fLeft, fTop, fLeft + fWidth, fTop + fHeight);
        // Pass 0 fills the full rectangle and pass 1 strokes the inset one. In this order the
        // outline ends up on top; reversed, the fill would cover it.
        for (int iPass = 0; iPass < 2; ++iPass)
        {
            const bool bFill = iPass == 0;
            if (bFill ? !m_bFilled : !bLine)
            {
                continue;
            }
            if (!bFill)
            {
                SetForeground(GetBorderColor());
            }
            const CGUIRect& rkRect = bFill ? kFull : kInset;
            switch (m_eShape)
            {
            case SHAPE_ELLIPSE:
                rkGfx.Ellipse(rkRect, bFill);
                break;
            case SHAPE_RECTANGLE:
                if (bFill)
                {
                    rkGfx.FilledRect(rkRect);
                }
                else
                {
                    rkGfx.Rect(rkRect);
                }
                break;
            case SHAPE_ARC:
                rkGfx.Arc(rkRect, m_fStartAngle, m_fEndAngle, m_fRotationAngle, bFill);
                break;
            // Reached by the ring alone, as the outer switch lets only four shapes in and the
            // other three have their own case.
            default:
                rkGfx.Ring(rkRect, m_fRingWidth, m_fStartAngle, m_fEndAngle, m_fRotationAngle, bFill);
                break;
            }
        }
        break;
    }
    default:
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("CGUIGeometryObject::DoDraw: Illegal shape. \n"));
        break;
    }
    return true;
}

// The layout depends on the version in the header. Up to version 1 the shape's fields come before
// the CGUIObject block and have no enclosing tags; from version 2 they follow it between tags.
// Fields are read in stream order, so the calls must not be rearranged.
void CGUIGeometryObject::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion <= 1)
    {
        SetColorProperty(INDEX_COLOR, rkReader.ReadHex("Color"));
        m_eShape = rkReader.ReadChoice("PrimitiveShape", SHAPE_DIAGONAL_DOWN, SHAPE_RING);
        m_fThickness = rkReader.ReadFloat("Thickness");
        m_bFilled = rkReader.ReadBool("Filled");
        CGUIObject::ReadFromStream();
    }
    else
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUIGeometryObject");
        if (uiVersion == 2)
        {
            const unsigned int uiColor = rkReader.ReadHex("Color");
            SetColorProperty(INDEX_COLOR, uiColor);
            // Version 2 has one colour for both uses; from version 3 border and fill are separate.
            SetColorProperty(INDEX_BORDERCOLOR, uiColor);
            m_eShape = rkReader.ReadChoice("PrimitiveShape", SHAPE_DIAGONAL_DOWN, SHAPE_RING);
            m_fThickness = rkReader.ReadFloat("Thickness");
            m_bFilled = rkReader.ReadBool("Filled");
        }
        else
        {
            m_eShape = rkReader.ReadChoice("PrimitiveShape", SHAPE_DIAGONAL_DOWN, SHAPE_RING);
            m_fThickness = rkReader.ReadFloat("Thickness");
            SetColorProperty(INDEX_BORDERCOLOR, rkReader.ReadColor("BorderColor"));
            SetColorProperty(INDEX_COLOR, rkReader.ReadColor("FillColor"));
            m_bFilled = rkReader.ReadBool("Filled");
            // A version 3 block has no angles, so these defaults replace whatever the object held
            // before. Later versions overwrite them at once.
            m_fStartAngle = 0.0f;
            m_fEndAngle = 90.0f;
            m_fRotationAngle = 0.0f;
            if (uiVersion >= 4)
            {
                m_fStartAngle = rkReader.ReadFloat("StartAngle");
                m_fEndAngle = rkReader.ReadFloat("EndAngle");
                m_fRotationAngle = rkReader.ReadFloat("RotationAngle");
            }
            if (uiVersion >= 5)
            {
                m_fRingWidth = rkReader.ReadSize("CGUIGeometryObject::ReadFromStream:", "RingWidth",
                                                 "the ring is drawn wrong or not at all");
            }
        }
        rkReader.DeleteCommentTag("/GUIGeometryObject");
    }
    // The branches above write m_fThickness directly and not through SetThickness, so the inset
    // has to be brought up to date before the next draw.
    UpdateInset();
    InvalidateArea();
}

// Writes the order that the read branch for version 5 expects. A new or moved field needs a higher
// CLASS_VERSION and a matching branch in ReadFromStream, or existing streams can no longer be
// read.
void CGUIGeometryObject::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIGeometryObject");
    rkWriter.WriteInt(static_cast<int>(m_eShape), "PrimitiveShape");
    rkWriter.WriteFloat(m_fThickness, "Thickness");
    rkWriter.WriteColor(GetColorProperty(INDEX_BORDERCOLOR), "BorderColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "FillColor");
    rkWriter.WriteBool(m_bFilled, "Filled");
    rkWriter.WriteFloat(m_fStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_fEndAngle, "EndAngle");
    rkWriter.WriteFloat(m_fRotationAngle, "RotationAngle");
    rkWriter.WriteFloat(m_fRingWidth, "RingWidth");
    rkWriter.WriteCommentTag("/GUIGeometryObject");
    WriteStreamingFooter(bWriteClassID);
}
