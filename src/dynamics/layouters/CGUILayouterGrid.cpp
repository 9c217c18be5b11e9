/*
 * Arranges a composite's children in a grid by handing the row and column counts and the same-size
 * flag to AlignToGrid. DoLayout and the filling constructor both go through LayoutAction, which
 * fetches the composite from the base first, so any take-over of the parent's size happens before
 * the cells are worked out. The setters only store their values for the next layout.
 */
#include "dynamics/layouters/CGUILayouterGrid.h"

#include "core/CGUILayoutHelper.h"

CGUILayouterGrid::CGUILayouterGrid()
    : CGUIGroupLayouter(), m_uiRows(0), m_uiColumns(0), m_bMakeSameSize(false)
{
    SetStreamName(Zt_String("GUILayouterGrid"));
}

CGUILayouterGrid::CGUILayouterGrid(CGUICompositeObject* pkObject, unsigned int uiRows, unsigned int uiColumns,
                                   bool bMakeSameSize, bool bTakeOverParentLayout)
    : CGUIGroupLayouter(pkObject, bTakeOverParentLayout), m_uiRows(uiRows), m_uiColumns(uiColumns),
      m_bMakeSameSize(bMakeSameSize)
{
    SetStreamName(Zt_String("GUILayouterGrid"));
    // Comes last, as it uses the members set above. During construction the call reaches this
    // class's version, even for a derived object.
    LayoutAction();
}

CGUILayouterGrid::~CGUILayouterGrid() {}

void CGUILayouterGrid::DoLayout(eMovedEdges_t /*eEdges*/)
{
    LayoutAction();
}

bool CGUILayouterGrid::LayoutAction()
{
    CGUICompositeObject* pkComposite = ArrangedComposite();
    if (pkComposite == nullptr)
    {
        return false;
    }
    CGUILayoutHelper::AlignToGrid(pkComposite, m_uiRows, m_uiColumns, m_bMakeSameSize);
    return true;
}

void CGUILayouterGrid::ReadFromStream()
{
    // The version is ignored because the three attributes are the same in each. Only their place
    // differs: version 2 has the group part before them, an older block after them.
    ReadGroupBlock(CLASS_VERSION,
                   [this](CGUIStreamReader& rkReader, unsigned int)
                   {
                       m_uiRows = rkReader.ReadIntAs<unsigned int>("Row");
                       m_uiColumns = rkReader.ReadIntAs<unsigned int>("Column");
                       m_bMakeSameSize = rkReader.ReadBool("MakeSameSize");
                   });
}

void CGUILayouterGrid::WriteToStream(bool bWriteClassID)
{
    WriteGroupBlock(bWriteClassID, LAYOUTER_CLASS_ID, CLASS_VERSION,
                    [this](CGUIStreamWriter& rkWriter)
                    {
                        rkWriter.WriteInt(static_cast<int>(m_uiRows), "Row");
                        rkWriter.WriteInt(static_cast<int>(m_uiColumns), "Column");
                        rkWriter.WriteBool(m_bMakeSameSize, "MakeSameSize");
                    });
}
