#pragma once

#include "core/CGUILayouter.h"

// Keeps an object's edges at their distances from the parent's edges, or its centre
// at the same fraction of the parent, while the parent resizes.
class CGUILayouterAnchor : public CGUILayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -1;
    static constexpr unsigned int CLASS_VERSION = 1;

    enum Anchor_t : unsigned char
    {
        ANCHOR_TOP = 1,
        ANCHOR_BOTTOM = 2,
        ANCHOR_LEFT = 4,
        ANCHOR_RIGHT = 8
    };

    explicit CGUILayouterAnchor(CGUIObject* pkObject);
    ~CGUILayouterAnchor() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() override { return true; }
    void DoLayout(eMovedEdges_t eEdges) override;
    // Measures the distances and the relative centre from the current geometry.
    void InitLayouter(eMovedEdges_t eEdges) override;

    // Switching the right or bottom anchor on measures that axis again first; no layout runs.
    void SetAnchors(const unsigned char& ucAnchors);
    void SetAnchors(const bool& bTop, const bool& bBottom, const bool& bLeft, const bool& bRight);
    unsigned char GetAnchors() const { return m_ucAnchors; }

    float GetDistanceBottom() const { return m_fDistanceBottom; }
    float GetDistanceRight() const { return m_fDistanceRight; }
    float GetRelativeCenterX() const { return m_fRelativeCenterX; }
    float GetRelativeCenterY() const { return m_fRelativeCenterY; }

private:
    unsigned char m_ucAnchors;
    float m_fDistanceBottom;
    float m_fDistanceRight;
    float m_fRelativeCenterX;
    float m_fRelativeCenterY;
};
