/*
 * Draws a value as part of an arc, laying the filled piece over the complete unfilled one. Both
 * pieces go through DrawArc, which picks the shape and the colour slot, while FillEndAngle turns
 * the range's level into an angle. The sweep between the two angles is stored, so whatever changes
 * an angle must also refresh it, as the setters, Init and reading do.
 */
#include "controls/values/CGUIRadialBar.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>

using GUIServices::Gfx;

namespace
{
const unsigned int cuiDefaultUnfilled = 0xFF888888u;
const unsigned int cuiDefaultFilled = 0xFFFF0000u;
} // namespace

CGUIRadialBar::CGUIRadialBar() : CGUIAbstractBar(), CGUIColorPropertyObserver()
{
    Init();
}

CGUIRadialBar::CGUIRadialBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                             const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver()
{
    Init();
}

CGUIRadialBar::CGUIRadialBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect, eID), CGUIColorPropertyObserver()
{
    Init();
}

CGUIRadialBar::CGUIRadialBar(const CGUIRadialBar& kSource)
    : CGUIAbstractBar(kSource), CGUIColorPropertyObserver()
{
    CopyAttributes(kSource);
}

CGUIRadialBar::~CGUIRadialBar() {}

// The geometry comes from the member initialisers, so this only adds the colour slots and derives
// the sweep: 180 and 0 degrees give 180.
void CGUIRadialBar::Init()
{
    SetStreamName(Zt_String("GUIRadialBar"));
    AddColorProperty(INDEX_UNFILLEDCOLOR, false, cuiDefaultUnfilled, GlobalProperty_t(0));
    AddColorProperty(INDEX_FILLEDCOLOR, false, cuiDefaultFilled, GlobalProperty_t(0));
    RecalculateSweep();
}

void CGUIRadialBar::CopyGeometry(const CGUIRadialBar& kSource)
{
    // The sweep is copied along with the angles it was derived from, so it needs no recalculation.
    m_fBarWidth = kSource.m_fBarWidth;
    m_fStartAngle = kSource.m_fStartAngle;
    m_fEndAngle = kSource.m_fEndAngle;
    m_fSweep = kSource.m_fSweep;
}

void CGUIRadialBar::CopyAttributes(const CGUIRadialBar& kSource)
{
    for (unsigned int uiIndex : {INDEX_UNFILLEDCOLOR, INDEX_FILLEDCOLOR})
    {
        // Init does not run for a copy, so each slot is created here before the source's property
        // is put into it.
        AddColorProperty(uiIndex, false, 0, GlobalProperty_t(0));
        SetColorProperty(uiIndex, kSource.GetColorProperty(uiIndex));
    }
    CopyGeometry(kSource);
}

void CGUIRadialBar::RecalculateSweep()
{
    // The size alone is kept, without direction: 180 and -180 give 360. The direction comes from
    // FillEndAngle.
    m_fSweep = std::fabs(m_fStartAngle - m_fEndAngle);
}

void CGUIRadialBar::SetStartAngle(const float& fAngle)
{
    m_fStartAngle = fAngle;
    RecalculateSweep();
}

void CGUIRadialBar::SetEndAngle(const float& fAngle)
{
    m_fEndAngle = fAngle;
    RecalculateSweep();
}

// The fill runs down from the start angle or, when the base is the maximum, up from the end angle,
// so the start must not be smaller than the end. With 180 and 0 degrees and a level of 0.25, the
// fill is 45 degrees and ends at 135, or at 45 from the other side.
float CGUIRadialBar::FillEndAngle() const
{
    const float fFill = m_fSweep * m_kRange.GetLevel();
    return m_kRange.GetBase() == CGUIRange::BASE_MAX ? m_fEndAngle + fFill : m_fStartAngle - fFill;
}

void CGUIRadialBar::DrawArc(unsigned int uiColorIndex, float fAngle1, float fAngle2)
{
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(GetColorValue(uiColorIndex));
    const CGUIRect kRect = GetCurrentScreenRect();
    // The bar width counts only for rings; pie slices reach the centre and ignore it.
    if (m_bUseArcs)
    {
        rkGfx.Arc(kRect, fAngle1, fAngle2, 0.0f, true);
    }
    else
    {
        rkGfx.Ring(kRect, m_fBarWidth, fAngle1, fAngle2, 0.0f, true);
    }
}

bool CGUIRadialBar::DoDraw()
{
    // The order matters, as the filled arc covers part of the unfilled one; at level 1 it covers
    // all of it.
    DrawUnfilled();
    DrawFilled();
    return true;
}

void CGUIRadialBar::DrawUnfilled()
{
    DrawArc(INDEX_UNFILLEDCOLOR, m_fStartAngle, m_fEndAngle);
}

void CGUIRadialBar::DrawFilled()
{
    // Starts at the same end from which FillEndAngle measures, so both must test the base alike.
    // At level 0 the two angles are equal.
    DrawArc(INDEX_FILLEDCOLOR, m_kRange.GetBase() == CGUIRange::BASE_MAX ? m_fEndAngle : m_fStartAngle,
            FillEndAngle());
}

// The fields must be read in the order WriteToStream writes them. The sweep is not in the stream,
// so it is derived once both angles are known.
void CGUIRadialBar::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIAbstractBar::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("GUIRadialBar");
    SetColorProperty(INDEX_UNFILLEDCOLOR, rkReader.ReadColor("UnfilledColor"));
    SetColorProperty(INDEX_FILLEDCOLOR, rkReader.ReadColor("FilledColor"));
    m_bUseArcs = rkReader.ReadBool("UseArcs");
    m_fBarWidth = rkReader.ReadSize("CGUIRadialBar::ReadFromStream:", "BarWidth",
                                    "the bar is drawn wrong or not at all");
    m_fStartAngle = rkReader.ReadFloat("StartAngle");
    m_fEndAngle = rkReader.ReadFloat("EndAngle");
    rkReader.DeleteCommentTag("/GUIRadialBar");
    RecalculateSweep();
}

// The argument is ignored and the header carries no class id, as this class has none of its own.
void CGUIRadialBar::WriteToStream(bool /*bWriteClassID*/)
{
    WriteStreamingHeader(false, "", 0, CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIRadialBar");
    rkWriter.WriteColor(GetColorProperty(INDEX_UNFILLEDCOLOR), "UnfilledColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FILLEDCOLOR), "FilledColor");
    rkWriter.WriteBool(m_bUseArcs, "UseArcs");
    rkWriter.WriteFloat(m_fBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_fStartAngle, "StartAngle");
    rkWriter.WriteFloat(m_fEndAngle, "EndAngle");
    rkWriter.WriteCommentTag("/GUIRadialBar");
}
