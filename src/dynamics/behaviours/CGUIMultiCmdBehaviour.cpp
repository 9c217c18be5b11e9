/*
 * Keeps one command slot for each event code and queues the command in the slot of the code that
 * fires. Setting, getting and executing go through the same IsSlot range check, so a code without
 * a slot is ignored or yields an empty pointer. Streaming writes the slots in index order, and
 * reading fills them by position, accepting two layouts: the current one carries an entry count,
 * the older one has a fixed number of entries. Clones refer to the same command objects.
 */
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 3;
const unsigned int cuiOldestClassVersion = 2;
// Version 2 blocks hold the codes up to OnHide, without a count.
const unsigned int cuiVersion2Entries = 26;
const char* const XMLTAG_MULTIBEHAVIOURTYPE = "MultiBehaviourType";
} // namespace

// BEHAVIOUR_NONE doubles as the number of slots: it is the array's size here and the exclusive
// upper bound in IsSlot, so the two must stay in step.
CGUIMultiCmdBehaviour::CGUIMultiCmdBehaviour() : m_kCommands(BEHAVIOUR_NONE)
{
    SetStreamName(Zt_String("GUIMultiCmdBehaviour"));
}

// The cast to unsigned turns a negative code into a very large number, so one comparison rejects
// codes below zero as well as BEHAVIOUR_NONE and above.
bool CGUIMultiCmdBehaviour::IsSlot(BehaviourType_t eType)
{
    return static_cast<unsigned int>(eType) < static_cast<unsigned int>(BEHAVIOUR_NONE);
}

void CGUIMultiCmdBehaviour::SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                               const BehaviourType_t& eType)
{
    if (IsSlot(eType))
    {
        m_kCommands[static_cast<unsigned int>(eType)] = spCommand;
    }
}

NSmartPtr::SharedPtr<CGUICommand>
CGUIMultiCmdBehaviour::GetCmdForBehaviour(const BehaviourType_t& eType) const
{
    return IsSlot(eType) ? m_kCommands[static_cast<unsigned int>(eType)]
                         : NSmartPtr::SharedPtr<CGUICommand>();
}

CGUIBehaviourDecorator* CGUIMultiCmdBehaviour::Clone() const
{
    CGUIMultiCmdBehaviour* pkClone = new (std::nothrow) CGUIMultiCmdBehaviour();
    if (pkClone != nullptr)
    {
        pkClone->m_kCommands = m_kCommands;
    }
    return pkClone;
}

void CGUIMultiCmdBehaviour::ExecuteCommand(const BehaviourType_t& eType)
{
    if (IsSlot(eType))
    {
        // An empty slot is passed on as an empty pointer; there is no check for it here.
        QueueCommand(m_kCommands[static_cast<unsigned int>(eType)]);
    }
}

void CGUIMultiCmdBehaviour::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiCount =
        uiVersion >= cuiClassVersion
            ? rkReader.EntriesToRead({"CGUIMultiCmdBehaviour::ReadFromStream:", "a multi-command behaviour",
                                      XMLTAG_BEHAVIOURCOUNT, XMLTAG_MULTIBEHAVIOURTYPE, "command"},
                                     rkReader.ReadWrittenUInt(XMLTAG_BEHAVIOURCOUNT))
            : cuiVersion2Entries;
    // With 28 slots, a count of 30 reports 2 dropped entries. Loading goes on after the message.
    if (uiCount > static_cast<unsigned int>(BEHAVIOUR_NONE))
    {
        GUIServices::LogError(
            rkReader.AboutObject(Zt_String("CGUIMultiCmdBehaviour::ReadFromStream:"),
                                 Zt_String("holds ") + Zt_String(uiCount) + " commands: the " +
                                     Zt_String(static_cast<int>(uiCount - BEHAVIOUR_NONE)) +
                                     " entries beyond the last behaviour type are dropped.\n"));
    }
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // The stored type is not trusted: entries fill the slots in the order read.
        rkReader.ReadInt(XMLTAG_MULTIBEHAVIOURTYPE);
        // The command is read before the index is checked, so surplus entries are still consumed
        // and the reader ends up behind the whole block. With fewer entries than slots, as in
        // version 2, the remaining slots keep what they held.
        NSmartPtr::SharedPtr<CGUICommand> spCommand = ReadCommand();
        if (i < static_cast<unsigned int>(BEHAVIOUR_NONE))
        {
            m_kCommands[i] = spCommand;
        }
    }
}

void CGUIMultiCmdBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Empty slots are counted and written too, because the reader takes an entry's position as its
    // slot index.
    rkWriter.WriteUInt(m_kCommands.GetQuantity(), XMLTAG_BEHAVIOURCOUNT);
    for (unsigned int i = 0; i < m_kCommands.GetQuantity(); ++i)
    {
        rkWriter.WriteInt(static_cast<int>(i), XMLTAG_MULTIBEHAVIOURTYPE);
        WriteCommand(m_kCommands[i]);
    }
    WriteStreamingFooter(bWriteClassID);
}
