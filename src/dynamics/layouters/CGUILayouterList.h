#pragma once

#include "core/CGUILayoutHelper.h"
#include "dynamics/layouters/CGUIGroupLayouter.h"

// Flows the visible children of a composite in rows or columns, wrapping at its edge.
class CGUILayouterList : public CGUIGroupLayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -4;
    static constexpr unsigned int CLASS_VERSION = 2;

    CGUILayouterList();
    // Lays out at once.
    CGUILayouterList(CGUICompositeObject* pkObject, CGUILayoutHelper::ListAlignment_t eFlow,
                     bool bTakeOverParentLayout);
    ~CGUILayouterList() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void DoLayout(eMovedEdges_t eEdges) override;
    void InitLayouter(eMovedEdges_t /*eEdges*/) override {}
    bool LayoutAction() override;
    // Only the visible children take a place.
    void OnChildShownOrHidden() override { LayoutAction(); }

    CGUILayoutHelper::ListAlignment_t GetListAlignment() const { return m_eFlow; }

private:
    CGUILayoutHelper::ListAlignment_t m_eFlow;
};
