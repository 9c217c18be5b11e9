/*
 * Moves or resizes the associated object by the distance of each drag step, as one stored action
 * selects. Static initialisation registers Create with the extension factory; an object made that
 * way starts with DRAG_MOVE and no associated object, until ReadFromStream replaces the action.
 * Reading and writing must keep the same order and the same "DragAction" tag.
 */
#include "runtime/ExampleBehaviour.h"

#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "runtime/CustomExtensionFactory.h"

namespace
{
const unsigned int cuiClassVersion = 2;
const unsigned int cuiOldestClassVersion = 1;
} // namespace

// BHV_EXAMPLE_UID is also the class ID that WriteToStream passes to its header, so the two must
// stay equal.
bool ExampleBehaviour::ms_bInitialized = CustomExtensionFactory::GetInstance().RegisterBehaviour(
    BehaviourDescriptor{BehaviourClassID_t(BHV_EXAMPLE_UID), "BEHAVIOUR_CUSTOM", &ExampleBehaviour::Create});

ExampleBehaviour::ExampleBehaviour(DragAction eAction, CGUIObject* pkObject)
    : CGUIBehaviourDecorator(pkObject), m_eDragAction(eAction)
{
    SetStreamName(Zt_String("ExampleBehaviour"));
}

ExampleBehaviour::ExampleBehaviour(const ExampleBehaviour& kOther)
    : CGUIBehaviourDecorator(kOther), m_eDragAction(kOther.m_eDragAction)
{
    SetStreamName(Zt_String("ExampleBehaviour"));
}

ExampleBehaviour::~ExampleBehaviour() {}

CGUIBehaviourDecorator* ExampleBehaviour::Create()
{
    return new ExampleBehaviour(DRAG_MOVE, nullptr);
}

CGUIBehaviourDecorator* ExampleBehaviour::Clone() const
{
    return new ExampleBehaviour(*this);
}

void ExampleBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    m_eDragAction = CGUIStreamReader::GetInstance().ReadChoice("DragAction", DRAG_MOVE, DRAG_RESIZE);
}

void ExampleBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BHV_EXAMPLE_UID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteInt(static_cast<int>(m_eDragAction), "DragAction");
    WriteStreamingFooter(bWriteClassID);
}

bool ExampleBehaviour::DoDrag(const float& fDX, const float& fDY, const float& /*fX*/, const float& /*fY*/)
{
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
    {
        return false;
    }
    // Called before the change for the area the object still covers, and again at the end for the
    // one it covers then.
    pkObject->InvalidateArea();
    if (m_eDragAction == DRAG_MOVE)
    {
        pkObject->SetRelXPos(pkObject->GetRelXPos() + fDX);
        pkObject->SetRelYPos(pkObject->GetRelYPos() + fDY);
    }
    else if (m_eDragAction == DRAG_RESIZE)
    {
        // Each side is checked alone: at 50 by 20, a drag of -60 and 5 would make the width -10,
        // so it stays 50 while the height becomes 25.
        const float fWidth = pkObject->GetWidth() + fDX;
        const float fHeight = pkObject->GetHeight() + fDY;
        if (fWidth > 0.0f)
        {
            pkObject->SetWidth(fWidth);
        }
        if (fHeight > 0.0f)
        {
            pkObject->SetHeight(fHeight);
        }
    }
    else
    {
        return false;
    }
    pkObject->InvalidateArea();
    return true;
}
