/*
 * Queues its one command when the event code passed in equals the stored code, and ignores every
 * other code. Code and command are set, cloned and streamed as a pair. In the stream the code
 * comes first and the command follows.
 */
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_BEHAVIOURTYPE = "BehaviourType";
} // namespace

// BEHAVIOUR_NONE with an empty command marks a behaviour that has not been assigned yet.
CGUISingleCmdBehaviour::CGUISingleCmdBehaviour() : m_eBehaviourType(BEHAVIOUR_NONE)
{
    SetStreamName(Zt_String("GUISingleCmdBehaviour"));
}

void CGUISingleCmdBehaviour::SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                                const BehaviourType_t& eType)
{
    m_eBehaviourType = eType;
    m_spCommand = spCommand;
}

CGUIBehaviourDecorator* CGUISingleCmdBehaviour::Clone() const
{
    CGUISingleCmdBehaviour* pkClone = new (std::nothrow) CGUISingleCmdBehaviour();
    if (pkClone != nullptr)
    {
        // Passes the same shared pointer on, so original and clone refer to one command object.
        pkClone->SetCmdForBehaviour(m_spCommand, m_eBehaviourType);
    }
    return pkClone;
}

void CGUISingleCmdBehaviour::ExecuteCommand(const BehaviourType_t& eType)
{
    if (eType == m_eBehaviourType)
    {
        QueueCommand(m_spCommand);
    }
}

void CGUISingleCmdBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    // BEHAVIOUR_NONE is part of the accepted range, so an unassigned behaviour can be saved and
    // loaded again.
    m_eBehaviourType =
        CGUIStreamReader::GetInstance().ReadChoice(XMLTAG_BEHAVIOURTYPE, BEHAVIOUR_CLICK, BEHAVIOUR_NONE);
    m_spCommand = ReadCommand();
}

void CGUISingleCmdBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteInt(static_cast<int>(m_eBehaviourType), XMLTAG_BEHAVIOURTYPE);
    WriteCommand(m_spCommand);
    WriteStreamingFooter(bWriteClassID);
}
