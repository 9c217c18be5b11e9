/*
 * Moves an object to the near edge, middle or far edge of its parent on each axis, leaving its
 * size alone. DoLayout picks the axes from the edge that changed and computes the position from
 * the current geometry, so no measurement is kept between calls. InitLayouter runs the same layout
 * instead of recording where the object stands. A new alignment shows only at the next of these
 * calls.
 */
#include "dynamics/layouters/CGUILayouterAlignToParent.h"

#include "core/CGUILayoutHelper.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/layouters/LayouterGeometry.h"

namespace
{
// Alignment 1 puts the object at the near edge, 2 in the middle, 3 at the far edge.
void AlignAxis(CGUIObject* pkObject, const layouter::Axis_t& kAxis, int iAlignment)
{
    switch (iAlignment)
    {
    case 1:
        layouter::SetIfFinite(pkObject, kAxis.m_pfnSetPosition, 0.0f);
        break;
    case 2:
        // With a parent of 200 and an object of 50 this gives 100 - 25 = 75.
        layouter::SetIfFinite(pkObject, kAxis.m_pfnSetPosition,
                              kAxis.m_fParent * 0.5f - 0.5f * kAxis.m_fSize);
        break;
    case 3:
        // A parent of 200 and an object of 50 give 150. An object larger than its parent starts
        // before the near edge: 100 - 140 = -40.
        layouter::SetIfFinite(pkObject, kAxis.m_pfnSetPosition, kAxis.m_fParent - kAxis.m_fSize);
        break;
    default:
        break;
    }
}
} // namespace

CGUILayouterAlignToParent::CGUILayouterAlignToParent(CGUIObject* pkObject)
    : CGUILayouter(pkObject), m_eHorizontalAlignment(HORIZONTAL_ALIGNMENT_NONE),
      m_eVerticalAlignment(VERTICAL_ALIGNMENT_NONE)
{
    SetStreamName(Zt_String("GUILayouterAlignToParent"));
}

CGUILayouterAlignToParent::~CGUILayouterAlignToParent() {}

void CGUILayouterAlignToParent::DoLayout(eMovedEdges_t eEdges)
{
    CGUIObject* pkObject = GetAssociatedObject();
    if (!layouter::HasParent(pkObject))
    {
        return;
    }
    // The position counts as well as the size: a move breaks the alignment, and a new width shifts
    // where a centred or right-aligned object must start.
    if (eEdges == WIDTH || eEdges == XPOS || eEdges == ALL)
    {
        AlignAxis(pkObject, layouter::Horizontal(pkObject), m_eHorizontalAlignment);
    }
    if (eEdges == HEIGHT || eEdges == YPOS || eEdges == ALL)
    {
        AlignAxis(pkObject, layouter::Vertical(pkObject), m_eVerticalAlignment);
    }
    CGUILayoutHelper::InvalidateIfMoved(pkObject);
}

void CGUILayouterAlignToParent::InitLayouter(eMovedEdges_t eEdges)
{
    DoLayout(eEdges);
}

void CGUILayouterAlignToParent::SetAlignment(const HorizontalAlignment_t& eHorizontal,
                                             const VerticalAlignment_t& eVertical)
{
    m_eHorizontalAlignment = eHorizontal;
    m_eVerticalAlignment = eVertical;
}

void CGUILayouterAlignToParent::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eHorizontalAlignment = rkReader.ReadChoice("HorizontalObjectAlignment", HORIZONTAL_ALIGNMENT_LEFT,
                                                 HORIZONTAL_ALIGNMENT_NONE);
    m_eVerticalAlignment =
        rkReader.ReadChoice("VerticalObjectAlignment", VERTICAL_ALIGNMENT_TOP, VERTICAL_ALIGNMENT_NONE);
}

void CGUILayouterAlignToParent::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The alignments go out as their numbers, so renumbering the enumerators would change the
    // meaning of files already written.
    rkWriter.WriteInt(m_eHorizontalAlignment, "HorizontalObjectAlignment");
    rkWriter.WriteInt(m_eVerticalAlignment, "VerticalObjectAlignment");
    WriteStreamingFooter(bWriteClassID);
}
