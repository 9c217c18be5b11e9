/*
 * Holds an object in place while its parent changes size, using distances and centre fractions
 * measured earlier. InitLayouter takes these measurements from the current geometry and DoLayout
 * applies them, so measuring has to come before the parent resizes. The horizontal and vertical
 * axes go through the same two helpers, each with its own pair of anchors. The distance to the
 * left or top edge is not stored, because the object's relative position already is that distance.
 */
#include "dynamics/layouters/CGUILayouterAnchor.h"

#include "core/CGUILayoutHelper.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/layouters/LayouterGeometry.h"

using layouter::Axis_t;

namespace
{
// Places one axis from its two anchors, the far distance and the relative centre.
void LayoutAxis(CGUIObject* pkObject, const Axis_t& kAxis, bool bNear, bool bFar, float fDistance,
                float fRelativeCenter)
{
    if (bNear && bFar)
    {
        // With both edges held the position stays and the size takes up the change. At position 20
        // with far distance 30, a parent of 200 gives size 150 and a parent of 300 gives 250.
        layouter::SetIfFinite(pkObject, kAxis.m_pfnSetSize, kAxis.m_fParent - fDistance - kAxis.m_fPosition);
    }
    else if (bFar)
    {
        // With the far edge alone the size stays and the object moves: parent 300, size 50 and
        // distance 30 give position 220.
        layouter::SetIfFinite(pkObject, kAxis.m_pfnSetPosition, kAxis.m_fParent - kAxis.m_fSize - fDistance);
    }
    else if (!bNear)
    {
        // Without anchors the centre keeps its fraction: parent 300, fraction 0.25 and size 50
        // give 75 - 25 = 50. The near anchor alone reaches no branch, as the position is already
        // right.
        layouter::SetIfFinite(pkObject, kAxis.m_pfnSetPosition,
                              kAxis.m_fParent * fRelativeCenter - 0.5f * kAxis.m_fSize);
    }
}

// The inverse of LayoutAxis. Parent 200, position 20 and size 150 give distance 30, centre 95 and
// fraction 0.475. The distance is negative when the object sticks out past the far edge. When the
// fraction cannot be measured, the earlier one stays.
void MeasureAxis(const Axis_t& kAxis, float& rfDistance, float& rfRelativeCenter)
{
    rfDistance = kAxis.m_fParent - (kAxis.m_fPosition + kAxis.m_fSize);
    const float fCenter = kAxis.m_fPosition + 0.5f * kAxis.m_fSize;
    // A parent without extent or a centre on the edge says nothing about the fraction.
    if (kAxis.m_fParent != 0.0f && fCenter != 0.0f)
    {
        rfRelativeCenter = fCenter / kAxis.m_fParent;
    }
}
} // namespace

CGUILayouterAnchor::CGUILayouterAnchor(CGUIObject* pkObject)
    : CGUILayouter(pkObject), m_ucAnchors(0), m_fDistanceBottom(0.0f), m_fDistanceRight(0.0f),
      m_fRelativeCenterX(0.0f), m_fRelativeCenterY(0.0f)
{
    SetStreamName(Zt_String("GUILayouterAnchor"));
    // Measures at once if the object already has a parent; otherwise the values stay 0. No anchor
    // is set yet, so a layout would hold the centre.
    InitLayouter(ALL);
}

CGUILayouterAnchor::~CGUILayouterAnchor() {}

void CGUILayouterAnchor::DoLayout(eMovedEdges_t eEdges)
{
    CGUIObject* pkObject = GetAssociatedObject();
    if (!layouter::HasParent(pkObject))
    {
        return;
    }
    // Only size changes lead to a layout here. A change of position alone is left to InitLayouter,
    // which takes it as the new place to keep.
    if (eEdges == HEIGHT || eEdges == ALL)
    {
        LayoutAxis(pkObject, layouter::Vertical(pkObject), (m_ucAnchors & ANCHOR_TOP) != 0,
                   (m_ucAnchors & ANCHOR_BOTTOM) != 0, m_fDistanceBottom, m_fRelativeCenterY);
    }
    if (eEdges == WIDTH || eEdges == ALL)
    {
        LayoutAxis(pkObject, layouter::Horizontal(pkObject), (m_ucAnchors & ANCHOR_LEFT) != 0,
                   (m_ucAnchors & ANCHOR_RIGHT) != 0, m_fDistanceRight, m_fRelativeCenterX);
    }
    CGUILayoutHelper::InvalidateIfMoved(pkObject);
}

void CGUILayouterAnchor::InitLayouter(eMovedEdges_t eEdges)
{
    const CGUIObject* pkObject = GetAssociatedObject();
    if (!layouter::HasParent(pkObject))
    {
        return;
    }
    if (eEdges == WIDTH || eEdges == XPOS || eEdges == ALL)
    {
        MeasureAxis(layouter::Horizontal(pkObject), m_fDistanceRight, m_fRelativeCenterX);
    }
    if (eEdges == HEIGHT || eEdges == YPOS || eEdges == ALL)
    {
        MeasureAxis(layouter::Vertical(pkObject), m_fDistanceBottom, m_fRelativeCenterY);
    }
}

void CGUILayouterAnchor::SetAnchors(const unsigned char& ucAnchors)
{
    // Compared before m_ucAnchors is overwritten, so only an anchor going from off to on is
    // measured. Going from left (4) to left and right (12) measures the width axis; setting 12
    // again keeps the stored distance.
    if ((m_ucAnchors & ANCHOR_RIGHT) == 0 && (ucAnchors & ANCHOR_RIGHT) != 0)
    {
        InitLayouter(WIDTH);
    }
    if ((m_ucAnchors & ANCHOR_BOTTOM) == 0 && (ucAnchors & ANCHOR_BOTTOM) != 0)
    {
        InitLayouter(HEIGHT);
    }
    m_ucAnchors = ucAnchors;
}

void CGUILayouterAnchor::SetAnchors(const bool& bTop, const bool& bBottom, const bool& bLeft,
                                    const bool& bRight)
{
    SetAnchors(static_cast<unsigned char>((bTop ? ANCHOR_TOP : 0) | (bBottom ? ANCHOR_BOTTOM : 0) |
                                          (bLeft ? ANCHOR_LEFT : 0) | (bRight ? ANCHOR_RIGHT : 0)));
}

void CGUILayouterAnchor::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const bool bTop = rkReader.ReadBool("AnchorTop");
    const bool bBottom = rkReader.ReadBool("AnchorBottom");
    const bool bLeft = rkReader.ReadBool("AnchorLeft");
    const bool bRight = rkReader.ReadBool("AnchorRight");
    const float fDistanceBottom = rkReader.ReadFloat("DistanceBottom");
    const float fDistanceRight = rkReader.ReadFloat("DistanceRight");
    // SetAnchors may measure the current geometry and overwrite both distances, so the values read
    // are assigned after it. In the other order they could be lost.
    SetAnchors(bTop, bBottom, bLeft, bRight);
    m_fDistanceBottom = fDistanceBottom;
    m_fDistanceRight = fDistanceRight;
}

void CGUILayouterAnchor::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool((m_ucAnchors & ANCHOR_TOP) != 0, "AnchorTop");
    rkWriter.WriteBool((m_ucAnchors & ANCHOR_BOTTOM) != 0, "AnchorBottom");
    rkWriter.WriteBool((m_ucAnchors & ANCHOR_LEFT) != 0, "AnchorLeft");
    rkWriter.WriteBool((m_ucAnchors & ANCHOR_RIGHT) != 0, "AnchorRight");
    // Only the far distances are written. The centre fractions are not part of the stream and come
    // from measuring.
    rkWriter.WriteFloat(m_fDistanceBottom, "DistanceBottom");
    rkWriter.WriteFloat(m_fDistanceRight, "DistanceRight");
    WriteStreamingFooter(bWriteClassID);
}
