/*
 * Gives the layouters that arrange a composite's children their shared entry check and stream
 * block. A subclass asks ArrangedComposite for its object; that runs this class's own
 * LayoutAction, which checks the object and, with take-over on, first stretches it over its
 * parent. The children are therefore placed in the size the composite ends up with. Binding an
 * object that is no composite is logged but goes through, and each later layout then returns
 * without arranging.
 */
#include "dynamics/layouters/CGUIGroupLayouter.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUILayoutHelper.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"

CGUIGroupLayouter::CGUIGroupLayouter()
    : CGUILayouter(nullptr), m_bTakeOverParentLayout(false), m_bBinding(false)
{
}

CGUIGroupLayouter::CGUIGroupLayouter(CGUICompositeObject* pkObject, bool bTakeOverParentLayout)
    : CGUILayouter(pkObject), m_bTakeOverParentLayout(bTakeOverParentLayout), m_bBinding(false)
{
}

CGUIGroupLayouter::~CGUIGroupLayouter() {}

bool CGUIGroupLayouter::AssertAssociatedObjectValid(const CGUIObject* pkObject)
{
    if (pkObject != nullptr && !pkObject->IsCompositeObject())
    {
        const Zt_String kWhat("A GUIGroupLayouter may only be associated to a composite object.");
        const Zt_String kAfter(
            "is none: the layouter arranges nothing, and the object keeps its place and size.");
        // Bound while its object is read: the line names the object and where it stands.
        const CGUIStreamReader* pkReader = CGUIStreamReader::GetActive();
        const Zt_String kLine =
            pkReader != nullptr && pkReader->GetObjectBeingRead() == pkObject
                ? pkReader->AboutObject(kWhat, kAfter)
                : kWhat + " Object ID " + Zt_String(static_cast<int>(pkObject->GetObjectID())) + " " + kAfter;
        CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), kLine + "\n");
        return false;
    }
    return true;
}

void CGUIGroupLayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    // Unbinding may delete this layouter: nothing of it is touched afterwards.
    if (m_bBinding || pkObject == nullptr)
    {
        CGUILayouter::SetAssociatedObject(pkObject);
        return;
    }
    if (pkObject != GetAssociatedObject())
    {
        AssertAssociatedObjectValid(pkObject);
    }
    // The base call comes back into this method while the flag is set. That inner call leaves
    // through the branch above, so it neither reports again nor clears the flag too early.
    m_bBinding = true;
    CGUILayouter::SetAssociatedObject(pkObject);
    m_bBinding = false;
}

bool CGUIGroupLayouter::LayoutAction()
{
    CGUIObject* pkObject = GetAssociatedObject();
    // An object that is no composite has no children to arrange, and is not taken over either.
    if (pkObject == nullptr || !pkObject->IsCompositeObject())
    {
        return false;
    }
    if (!m_bTakeOverParentLayout)
    {
        return true;
    }
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    if (pkParent == nullptr)
    {
        // Without a parent there is no size to take over, so the children are not arranged either.
        return false;
    }
    // Position 0, 0 with the parent's size covers the parent: in a parent of 300 by 200 the object
    // gets 0, 0, 300, 200.
    pkObject->SetRelXPos(0.0f);
    pkObject->SetRelYPos(0.0f);
    pkObject->SetWidth(pkParent->GetWidth());
    pkObject->SetHeight(pkParent->GetHeight());
    CGUILayoutHelper::InvalidateIfMoved(pkObject);
    return true;
}

CGUICompositeObject* CGUIGroupLayouter::ArrangedComposite()
{
    CGUIObject* pkObject = GetAssociatedObject();
    // The qualified name bypasses virtual dispatch. A subclass's LayoutAction calls this method,
    // so a virtual call here would recurse without end.
    if (pkObject == nullptr || !CGUIGroupLayouter::LayoutAction())
    {
        return nullptr;
    }
    return static_cast<CGUICompositeObject*>(pkObject);
}

void CGUIGroupLayouter::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, 0);
    m_bTakeOverParentLayout = CGUIStreamReader::GetInstance().ReadBool("TakeOverParentLayout");
}

void CGUIGroupLayouter::WriteToStream(bool /*bWriteClassID*/)
{
    // The class ID is left out whatever the caller passes, and no footer follows: WriteGroupBlock
    // closes the enclosing block.
    WriteStreamingHeader(false, XMLTAG_LAYOUTERCLASSID, 0, CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteBool(m_bTakeOverParentLayout, "TakeOverParentLayout");
}
