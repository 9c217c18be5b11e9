/*
 * Runs a command together with the commands that follow it, reports its faults, and streams that
 * list. DoWithAdditionalCmds calls Do and, once the command is finished and not refused, walks the
 * additional commands, each of which goes through the same method; one that is still unfinished is
 * handed to the command handler. ReadFromStream also saves where the command was read, so that a
 * fault at run time can name the place.
 */
#include "core/CGUICommand.h"

#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "core/CaughtException.h"

#include <typeinfo>

namespace
{
const char* const XMLTAG_ADDITIONALCMDCOUNT = "AdditionalCmdCount";
const char* const XMLTAG_REMOVEAFTEREXECUTION = "RemoveAfterExecution";
// WriteToStream puts this version in the header and ReadFromStream passes it with the oldest one,
// so a change of the format concerns both methods.
const unsigned int COMMAND_CLASS_VERSION = 1;
const unsigned int COMMAND_OLDEST_CLASS_VERSION = 0;

// Clears the running mark however the additional commands end.
class CRunningMark
{
public:
    explicit CRunningMark(bool& rbMark) : m_rbMark(rbMark) { m_rbMark = true; }
    ~CRunningMark() { m_rbMark = false; }

private:
    // A copy would clear the mark when it dies, while the additional commands are still running.
    CRunningMark(const CRunningMark&) = delete;
    CRunningMark& operator=(const CRunningMark&) = delete;

    // The command's own flag, so the command must outlive the mark.
    bool& m_rbMark;
};
} // namespace

const char* const CGUICommand::XMLTAG_COMMANDCLASSID = "CommandClassID";

CGUICommand::CGUICommand(unsigned int uiPriority, unsigned int uiTimeUntilNextExecution, bool bFinished)
    : m_bFinished(bFinished), m_uiTimeUntilNextExecution(uiTimeUntilNextExecution), m_uiPriority(uiPriority),
      m_bRunningAdditionalCmds(false), m_bRefused(false), m_bMissingNamed(false)
{
}

CGUICommand::~CGUICommand() {}

void CGUICommand::SetTimeUntilNextExecution(unsigned int uiMilliseconds)
{
    // The field is not written here but passed to the command handler as a member pointer; this
    // setter may be called from other threads.
    CGUIComponentManager::GetInstance().GetCommandHandler().ChangeQueueField(
        this, &CGUICommand::m_uiTimeUntilNextExecution, uiMilliseconds, true);
}

void CGUICommand::SetPriority(unsigned int uiPriority)
{
    CGUIComponentManager::GetInstance().GetCommandHandler().ChangeQueueField(this, &CGUICommand::m_uiPriority,
                                                                             uiPriority, true);
}

void CGUICommand::AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand> spCommand, bool bRemoveAfterExecution)
{
    // ExecuteAdditionalCmds uses the entries without a null test and relies on this check.
    if (spCommand.IsNull())
    {
        return;
    }
    AdditionalCmd_t kEntry;
    kEntry.m_spCommand = spCommand;
    kEntry.m_bRemoveAfterExecution = bRemoveAfterExecution;
    m_kAdditionalCmds.AddAtEnd(kEntry);
}

NSmartPtr::SharedPtr<CGUICommand> CGUICommand::GetAdditionalCmd(const unsigned int& uiIndex) const
{
    if (uiIndex >= m_kAdditionalCmds.GetQuantity())
    {
        return NSmartPtr::SharedPtr<CGUICommand>();
    }
    return m_kAdditionalCmds.GetAt(uiIndex)->m_spCommand;
}

void CGUICommand::RemoveAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand> spCommand)
{
    // The walk goes on after a match, so each entry that compares equal is removed, not just the
    // first. The safe iterator allows removal during the walk.
    for (Zt_TSafeIterator<AdditionalCmd_t> kIt = m_kAdditionalCmds.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() != nullptr && kIt->m_spCommand == spCommand)
        {
            m_kAdditionalCmds.Remove(kIt.GetNode());
        }
    }
}

void CGUICommand::RemoveAllAdditionalCmds()
{
    m_kAdditionalCmds.RemoveAll();
}

void CGUICommand::ExecuteAdditionalCmds()
{
    // Marks this command for the whole walk. If A lists B and B lists A, running A runs B, and B
    // then finds A marked and skips it. The mark is also cleared when a command throws, and the
    // rest of the list then does not run.
    CRunningMark kMark(m_bRunningAdditionalCmds);
    for (Zt_TSafeIterator<AdditionalCmd_t> kIt = m_kAdditionalCmds.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        // The node is null when its entry was removed during the walk, for example by a command
        // that ran before.
        if (kIt.GetNode() == nullptr)
        {
            continue;
        }
        // Held here: the entry may leave the list while its command runs.
        NSmartPtr::SharedPtr<CGUICommand> spCommand = kIt->m_spCommand;
        const bool bRemoveAfterExecution = kIt->m_bRemoveAfterExecution;
        if (spCommand->m_bRunningAdditionalCmds)
        {
            // A cycle of additional commands would recurse until the stack overflows.
            CGUIComponentManager::GetInstance().GetTrace().Log(
                Zt_String("ERROR: "),
                Zt_String("CGUICommand::ExecuteAdditionalCmds: A command is its own additional command; "
                          "skipped.\n"));
            continue;
        }
        // False means the command needs more passes, so the handler takes it over. Its own
        // additional commands have not run yet, as they wait until it is finished.
        if (!spCommand->DoWithAdditionalCmds())
        {
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(spCommand);
        }
        // The command may have removed its own entry while running, so the node is tested again.
        if (bRemoveAfterExecution && kIt.GetNode() != nullptr)
        {
            m_kAdditionalCmds.Remove(kIt.GetNode());
        }
    }
}

bool CGUICommand::DoWithAdditionalCmds()
{
    // A refusal in an earlier run must not hold back the additional commands of this one.
    m_bRefused = false;
    try
    {
        Do();
    }
    catch (...)
    {
        // A command that throws counts as finished, as the log line says.
        SetFinished(true);
        ReportCaught();
        // Replaces the original exception, which has been logged by now.
        throw NamedFault_t();
    }
    if (IsFinished() && !m_bRefused)
    {
        // Stands outside the try block: a fault of an additional command was reported by its own
        // call of this method and passes through here without a second report.
        ExecuteAdditionalCmds();
    }
    return IsFinished();
}

void CGUICommand::ReportCaught() const
{
    // The sentence is added just when there are additional commands to lose.
    const Zt_String kFollowing =
        GetNOFAdditionalCmds() != 0 ? Zt_String(" Its additional commands do not run.") : Zt_String();
    // typeid(*this) yields the concrete class, as the type is polymorphic. The holder and place
    // texts were saved by ReadFromStream and are empty for a command built in code.
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("ERROR: "), Zt_String("CGUICommandHandler::Process: The command ") +
                                  NCaught::ClassName(typeid(*this)) + " threw " + NCaught::Text() +
                                  "; it is finished." + kFollowing + m_kReadHolder + m_kReadPlace + "\n");
}

ReadAt_t CGUICommand::ReadAt(const char* pcWhat)
{
    return CGUIStreamReader::GetInstance().NamingAt(pcWhat);
}

Zt_String CGUICommand::NamedBy(const ReadAt_t& kReadAt, bool bRefused) const
{
    const Zt_String kFollowing = bRefused && GetNOFAdditionalCmds() != 0
                                     ? Zt_String(" Its additional commands do not run.")
                                     : Zt_String();
    return kReadAt.m_kObject + kFollowing + kReadAt.m_kPlace;
}

void CGUICommand::NameWhatIsNotThere(const Zt_String& kWhat, const ReadAt_t& kReadAt)
{
    // Logs once per load: a command that runs 60 times against a missing object writes one line.
    // When the holder is gone, nothing is logged and the mark stays unset.
    if (m_bMissingNamed || kReadAt.HolderGone())
    {
        return;
    }
    m_bMissingNamed = true;
    GUIServices::LogError(kWhat + NamedBy(kReadAt, false) + "\n");
}

void CGUICommand::NameMissingObject(const char* pcOperation, const char* pcRole, ObjectHandle_t eID,
                                    const char* pcLoss, const ReadAt_t& kReadAt)
{
    // Role and loss are placed inside a sentence, so they need no capital or full stop: role
    // "target", ID 42 and loss "nothing moves" give "No object has the target object ID 42:
    // nothing moves."
    NameWhatIsNotThere(Zt_String(pcOperation) + ": No object has the " + pcRole + " object ID " +
                           Zt_String(static_cast<int>(eID)) + ": " + pcLoss + ".",
                       kReadAt);
}

void CGUICommand::ReadFromStream()
{
    // A command read again may report a missing object again.
    m_bMissingNamed = false;
    ReadStreamingHeader(COMMAND_CLASS_VERSION, COMMAND_OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Saved as text now, because the reader will have moved on when the command runs.
    m_kReadHolder = rkReader.GetObjectBeingRead() != nullptr
                        ? Zt_String(" ") + rkReader.ObjectName() + " holds it."
                        : Zt_String();
    m_kReadPlace = rkReader.Located(Zt_String());
    const unsigned int uiCount =
        rkReader.EntriesToRead({"CGUICommand::ReadFromStream:", "a command", XMLTAG_ADDITIONALCMDCOUNT,
                                XMLTAG_REMOVEAFTEREXECUTION, "additional command"},
                               rkReader.ReadInt(XMLTAG_ADDITIONALCMDCOUNT));
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // The flag comes before its command, in the order WriteToStream uses. A null command is
        // dropped by AddAdditionalCmd, so the list can end up shorter than the count.
        const bool bRemoveAfterExecution = rkReader.ReadBool(XMLTAG_REMOVEAFTEREXECUTION);
        NSmartPtr::SharedPtr<CGUICommand> spCommand =
            CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
        AddAdditionalCmd(spCommand, bRemoveAfterExecution);
    }
}

void CGUICommand::WriteToStream(bool /*bWriteClassID*/)
{
    // The concrete command has written its envelope; this block never carries one.
    WriteStreamingHeader(false, XMLTAG_COMMANDCLASSID, 0, COMMAND_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(m_kAdditionalCmds.GetQuantity()), XMLTAG_ADDITIONALCMDCOUNT);
    for (Zt_TIterator<AdditionalCmd_t> kIt = m_kAdditionalCmds.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        rkWriter.WriteBool(kIt->m_bRemoveAfterExecution, XMLTAG_REMOVEAFTEREXECUTION);
        rkWriter.WriteCommandToFile(kIt->m_spCommand);
    }
    WriteStreamingFooter(false);
}

bool operator==(const NSmartPtr::SharedPtr<CGUICommand>& spLeft,
                const NSmartPtr::SharedPtr<CGUICommand>& spRight)
{
    if (spLeft.IsNull() || spRight.IsNull())
    {
        return spLeft.IsNull() && spRight.IsNull();
    }
    // Equality here means equal priority, not the same command: two different commands of priority
    // 3 compare equal.
    return spLeft->GetPriority() == spRight->GetPriority();
}

bool operator>(const NSmartPtr::SharedPtr<CGUICommand>& spLeft,
               const NSmartPtr::SharedPtr<CGUICommand>& spRight)
{
    if (spLeft.IsNull())
    {
        return false;
    }
    // Null ranks lowest: any command is greater than null, and null is greater than nothing. With
    // equal priorities neither side is greater.
    return spRight.IsNull() || spRight->GetPriority() < spLeft->GetPriority();
}
