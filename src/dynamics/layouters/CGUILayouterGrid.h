#pragma once

#include "dynamics/layouters/CGUIGroupLayouter.h"

// Centres the children of a composite in the cells of a grid, row by row; a count
// of 0 counts as 1.
class CGUILayouterGrid : public CGUIGroupLayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -3;
    static constexpr unsigned int CLASS_VERSION = 2;

    CGUILayouterGrid();
    // Lays out at once.
    CGUILayouterGrid(CGUICompositeObject* pkObject, unsigned int uiRows, unsigned int uiColumns,
                     bool bMakeSameSize, bool bTakeOverParentLayout);
    ~CGUILayouterGrid() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void DoLayout(eMovedEdges_t eEdges) override;
    void InitLayouter(eMovedEdges_t /*eEdges*/) override {}
    bool LayoutAction() override;

    unsigned int GetRows() const { return m_uiRows; }
    unsigned int GetColumns() const { return m_uiColumns; }
    bool GetMakeSameSize() const { return m_bMakeSameSize; }
    void SetRows(unsigned int uiRows) { m_uiRows = uiRows; }
    void SetColumns(unsigned int uiColumns) { m_uiColumns = uiColumns; }
    void SetMakeSameSize(bool bMakeSameSize) { m_bMakeSameSize = bMakeSameSize; }

private:
    unsigned int m_uiRows;
    unsigned int m_uiColumns;
    bool m_bMakeSameSize;
};
