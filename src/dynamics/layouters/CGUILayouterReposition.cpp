/*
 * Keeps the settings for stacking a composite's visible children and passes them to
 * CGUILayoutHelper::RepositionChildren, which does the placing. The constructor, DoLayout and the
 * show or hide hook all end in LayoutAction, which checks the settings first. The stream methods
 * store the same settings in one block, so reading and writing must agree on field order and
 * version.
 */
#include "dynamics/layouters/CGUILayouterReposition.h"

#include <cmath>

CGUILayouterReposition::CGUILayouterReposition(CGUICompositeObject* pkObject,
                                               const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                               const float& fGapBetweenChildren, bool bTakeOverParentLayout)
    : CGUIGroupLayouter(pkObject, bTakeOverParentLayout), m_eBasePoint(eBasePoint),
      m_fGapBetweenChildren(fGapBetweenChildren), m_fBorderSpace(0.0f), m_bResizeObject(true)
{
    SetStreamName(Zt_String("GUILayouterReposition"));
    // Runs last, as it needs the members set above. A virtual call made in a constructor reaches
    // this class's LayoutAction, even when a derived object is being built.
    LayoutAction();
}

CGUILayouterReposition::~CGUILayouterReposition() {}

// Which edges moved makes no difference: the whole stack is placed again.
void CGUILayouterReposition::DoLayout(eMovedEdges_t /*eEdges*/)
{
    LayoutAction();
}

// Returns true only when the children were handed to the helper; on false nothing has been
// touched.
bool CGUILayouterReposition::LayoutAction()
{
    // Spacing from a damaged file must not move anything.
    if (!std::isfinite(m_fGapBetweenChildren) || !std::isfinite(m_fBorderSpace))
    {
        return false;
    }
    CGUICompositeObject* pkComposite = ArrangedComposite();
    if (pkComposite == nullptr || m_eBasePoint < CGUILayoutHelper::REPOSITION_TOP ||
        m_eBasePoint > CGUILayoutHelper::REPOSITION_RIGHT)
    {
        return false;
    }
    CGUILayoutHelper::RepositionChildren(pkComposite, m_fBorderSpace, m_fGapBetweenChildren, m_eBasePoint,
                                         m_bResizeObject, true);
    return true;
}

void CGUILayouterReposition::ReadFromStream()
{
    ReadGroupBlock(CLASS_VERSION,
                   [this](CGUIStreamReader& rkReader, unsigned int uiVersion)
                   {
                       // The upper bound here is REPOSITION_NONE, while LayoutAction accepts
                       // nothing past REPOSITION_RIGHT, so a stored "none" can be loaded and then
                       // arranges nothing.
                       m_eBasePoint = rkReader.ReadChoice("BasePoint", CGUILayoutHelper::REPOSITION_TOP,
                                                          CGUILayoutHelper::REPOSITION_NONE);
                       m_fGapBetweenChildren = rkReader.ReadFloat("GapBetweenChildren");
                       m_fBorderSpace =
                           rkReader.ReadSize("CGUILayouterReposition::ReadFromStream:", "BorderSpace",
                                             "the children it places stand past the object's edges");
                       // Versions before 2 keep the flag they had.
                       if (uiVersion >= 2)
                       {
                           // After a version 1 block the constructor's true stays, unless
                           // SetResizeObject has changed it.
                           m_bResizeObject = rkReader.ReadBool("ResizeObject");
                       }
                   });
}

void CGUILayouterReposition::WriteToStream(bool bWriteClassID)
{
    // The fields go out in the order ReadFromStream takes them. A new field needs a higher
    // CLASS_VERSION and a version test on the reading side, as ResizeObject has.
    WriteGroupBlock(bWriteClassID, LAYOUTER_CLASS_ID, CLASS_VERSION,
                    [this](CGUIStreamWriter& rkWriter)
                    {
                        rkWriter.WriteInt(m_eBasePoint, "BasePoint");
                        rkWriter.WriteFloat(m_fGapBetweenChildren, "GapBetweenChildren");
                        rkWriter.WriteFloat(m_fBorderSpace, "BorderSpace");
                        rkWriter.WriteBool(m_bResizeObject, "ResizeObject");
                    });
}
