#pragma once

#include "core/CGUILayoutHelper.h"
#include "dynamics/layouters/CGUIGroupLayouter.h"

// Stacks the visible children of a composite from one of its edges and, when asked,
// fits the composite to the stack. A base point outside 0..3 arranges nothing.
class CGUILayouterReposition : public CGUIGroupLayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -2;
    static constexpr unsigned int CLASS_VERSION = 3;

    // Border 0 and ResizeObject true; lays out at once.
    CGUILayouterReposition(CGUICompositeObject* pkObject,
                           const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                           const float& fGapBetweenChildren, bool bTakeOverParentLayout);
    ~CGUILayouterReposition() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void DoLayout(eMovedEdges_t eEdges) override;
    void InitLayouter(eMovedEdges_t /*eEdges*/) override {}
    bool LayoutAction() override;
    // Only the visible children take a place.
    void OnChildShownOrHidden() override { LayoutAction(); }

    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    float GetGapBetweenChildren() const { return m_fGapBetweenChildren; }
    float GetBorderSpace() const { return m_fBorderSpace; }
    bool GetResizeObject() const { return m_bResizeObject; }
    void SetBasePoint(const CGUILayoutHelper::RepositionAlignment_t& eBasePoint)
    {
        m_eBasePoint = eBasePoint;
    }
    void SetGapBetweenChildren(const float& fGap) { m_fGapBetweenChildren = fGap; }
    void SetBorderSpace(const float& fBorder) { m_fBorderSpace = fBorder; }
    void SetResizeObject(const bool& bResize) { m_bResizeObject = bResize; }

private:
    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    float m_fGapBetweenChildren;
    float m_fBorderSpace;
    bool m_bResizeObject;
};
