/*
 * Sets an object's position and size as fractions of its parent's size. The four values are plain
 * factors, not hundredths: 0.5 is half the parent. The constructor, SetLayoutParameters and
 * ReadFromStream only store them; the object changes when DoLayout runs. Each factor works on its
 * own, so an object can, for example, follow the parent's width and keep its height.
 */
#include "dynamics/layouters/CGUILayouterPercentage.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/layouters/LayouterGeometry.h"

namespace
{
// A factor of 0.25 in a parent of 400 sets 100. Zero is a real value: it puts the object at the
// near edge or gives it no extent.
void ApplyFactor(CGUIObject* pkObject, layouter::Setter_t pfnSetter, float fFactor, float fParent)
{
    // Negative and NaN factors mean "leave alone"; an infinite one gives no finite value.
    if (fFactor >= 0.0f)
    {
        layouter::SetIfFinite(pkObject, pfnSetter, fFactor * fParent);
    }
}
} // namespace

CGUILayouterPercentage::CGUILayouterPercentage(CGUIObject* pkObject, float fXPercentage, float fYPercentage,
                                               float fWidthPercentage, float fHeightPercentage)
    : CGUILayouter(pkObject), m_fXPercentage(fXPercentage), m_fYPercentage(fYPercentage),
      m_fWidthPercentage(fWidthPercentage), m_fHeightPercentage(fHeightPercentage)
{
    SetStreamName(Zt_String("GUILayouterPercentage"));
}

CGUILayouterPercentage::~CGUILayouterPercentage() {}

// The edge is ignored: all four factors are applied whichever side changed.
void CGUILayouterPercentage::DoLayout(eMovedEdges_t /*eEdges*/)
{
    CGUIObject* pkObject = GetAssociatedObject();
    if (!layouter::HasParent(pkObject))
    {
        return;
    }
    // Both sizes are read before the object is touched, so the four steps share the same numbers.
    // With a parent width of 400, an X factor of 0.25 and a width factor of 0.5 make the object
    // run from 100 to 300.
    const float fParentWidth = pkObject->GetParent()->GetWidth();
    const float fParentHeight = pkObject->GetParent()->GetHeight();
    ApplyFactor(pkObject, &CGUIObject::SetRelXPos, m_fXPercentage, fParentWidth);
    ApplyFactor(pkObject, &CGUIObject::SetRelYPos, m_fYPercentage, fParentHeight);
    ApplyFactor(pkObject, &CGUIObject::SetWidth, m_fWidthPercentage, fParentWidth);
    ApplyFactor(pkObject, &CGUIObject::SetHeight, m_fHeightPercentage, fParentHeight);
    // Runs even when every factor leaves the object alone.
    pkObject->InvalidateArea();
}

void CGUILayouterPercentage::SetLayoutParameters(const float& fXPercentage, const float& fYPercentage,
                                                 const float& fWidthPercentage,
                                                 const float& fHeightPercentage)
{
    m_fXPercentage = fXPercentage;
    m_fYPercentage = fYPercentage;
    m_fWidthPercentage = fWidthPercentage;
    m_fHeightPercentage = fHeightPercentage;
}

void CGUILayouterPercentage::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The values are read in the order WriteToStream writes them, so both methods must change
    // together.
    const float fX = rkReader.ReadFloat("XPercentage");
    const float fY = rkReader.ReadFloat("YPercentage");
    const float fWidth = rkReader.ReadFloat("WidthPercentage");
    const float fHeight = rkReader.ReadFloat("HeightPercentage");
    SetLayoutParameters(fX, fY, fWidth, fHeight);
}

void CGUILayouterPercentage::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Factors are written rather than the resulting geometry, and a negative one goes out as it
    // is, keeping its meaning of leaving that value alone.
    rkWriter.WriteFloat(m_fXPercentage, "XPercentage");
    rkWriter.WriteFloat(m_fYPercentage, "YPercentage");
    rkWriter.WriteFloat(m_fWidthPercentage, "WidthPercentage");
    rkWriter.WriteFloat(m_fHeightPercentage, "HeightPercentage");
    WriteStreamingFooter(bWriteClassID);
}
