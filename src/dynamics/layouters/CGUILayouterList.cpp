/*
 * Lines up a composite's children in rows or columns over the composite's whole area. LayoutAction
 * gets the composite from the base, which may resize it first, and then passes that area and the
 * flow to AdjustListArrangement. Construction with an object, DoLayout and a child being shown or
 * hidden all end in this one method.
 */
#include "dynamics/layouters/CGUILayouterList.h"

#include "core/CGUICompositeObject.h"

CGUILayouterList::CGUILayouterList() : CGUIGroupLayouter(), m_eFlow(CGUILayoutHelper::LIST_ROWS)
{
    SetStreamName(Zt_String("GUILayouterList"));
}

CGUILayouterList::CGUILayouterList(CGUICompositeObject* pkObject, CGUILayoutHelper::ListAlignment_t eFlow,
                                   bool bTakeOverParentLayout)
    : CGUIGroupLayouter(pkObject, bTakeOverParentLayout), m_eFlow(eFlow)
{
    SetStreamName(Zt_String("GUILayouterList"));
    LayoutAction();
}

CGUILayouterList::~CGUILayouterList() {}

void CGUILayouterList::DoLayout(eMovedEdges_t /*eEdges*/)
{
    LayoutAction();
}

bool CGUILayouterList::LayoutAction()
{
    CGUICompositeObject* pkComposite = ArrangedComposite();
    if (pkComposite == nullptr)
    {
        return false;
    }
    // Measured after ArrangedComposite, so a size just taken over from the parent counts. The area
    // starts at 0, 0 and leaves out the composite's own position.
    const CGUIRect kArea(CGUIPoint(0.0f, 0.0f), pkComposite->GetWidth(), pkComposite->GetHeight());
    CGUILayoutHelper::AdjustListArrangement(pkComposite, kArea, false, m_eFlow);
    return true;
}

void CGUILayouterList::ReadFromStream()
{
    ReadGroupBlock(CLASS_VERSION,
                   [this](CGUIStreamReader& rkReader, unsigned int)
                   {
                       m_eFlow = rkReader.ReadChoice("ListBasePoint", CGUILayoutHelper::LIST_ROWS,
                                                     CGUILayoutHelper::LIST_COLUMNS);
                   });
}

void CGUILayouterList::WriteToStream(bool bWriteClassID)
{
    // The flow is stored as its number, so the values of ListAlignment_t are part of the file
    // format.
    WriteGroupBlock(bWriteClassID, LAYOUTER_CLASS_ID, CLASS_VERSION,
                    [this](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(m_eFlow, "ListBasePoint"); });
}
