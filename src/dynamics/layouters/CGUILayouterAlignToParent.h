#pragma once

#include "core/CGUILayouter.h"

// Pins an object to the left, centre or right (top, centre, bottom) of its parent;
// any own move snaps straight back.
class CGUILayouterAlignToParent : public CGUILayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -5;
    static constexpr unsigned int CLASS_VERSION = 1;

    // Any other value leaves the coordinate alone.
    enum HorizontalAlignment_t : int
    {
        HORIZONTAL_ALIGNMENT_LEFT = 1,
        HORIZONTAL_ALIGNMENT_CENTER = 2,
        HORIZONTAL_ALIGNMENT_RIGHT = 3,
        HORIZONTAL_ALIGNMENT_NONE = 4
    };
    enum VerticalAlignment_t : int
    {
        VERTICAL_ALIGNMENT_TOP = 1,
        VERTICAL_ALIGNMENT_CENTER = 2,
        VERTICAL_ALIGNMENT_BOTTOM = 3,
        VERTICAL_ALIGNMENT_NONE = 4
    };

    explicit CGUILayouterAlignToParent(CGUIObject* pkObject);
    ~CGUILayouterAlignToParent() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t eEdges) override;
    void InitLayouter(eMovedEdges_t eEdges) override;

    // Runs no layout.
    void SetAlignment(const HorizontalAlignment_t& eHorizontal, const VerticalAlignment_t& eVertical);
    HorizontalAlignment_t GetHorizontalAlignment() const { return m_eHorizontalAlignment; }
    VerticalAlignment_t GetVerticalAlignment() const { return m_eVerticalAlignment; }

private:
    HorizontalAlignment_t m_eHorizontalAlignment;
    VerticalAlignment_t m_eVerticalAlignment;
};
