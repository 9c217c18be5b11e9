#pragma once

#include "core/CGUIStreamableObject.h"
#include "core/NSmartPtr.h"
#include "core/ReadAt.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_TListDoubleLinked.h"

// A unit of work the interface triggers; queued with the command handler and run on
// the GUI thread. Shared through NSmartPtr::SharedPtr<CGUICommand>, so a queued
// command stays alive while queued.
class CGUICommand : public CGUIStreamableObject, public NSmartPtr::RefCounted
{
    // The queue changes times under its own lock, without the setters below.
    friend class CGUICommandHandler;

public:
    static const char* const XMLTAG_COMMANDCLASSID;

    // A command that follows this one once it has finished.
    struct AdditionalCmd_t
    {
        NSmartPtr::SharedPtr<CGUICommand> m_spCommand;
        bool m_bRemoveAfterExecution = false;
    };

    CGUICommand(unsigned int uiPriority, unsigned int uiTimeUntilNextExecution, bool bFinished);
    ~CGUICommand() override;

    // The common block of every command, after the command's own attributes.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    virtual void Do() = 0;

    // Both go through the command handler's lock, so any thread may call them; an
    // equal value changes nothing.
    void SetTimeUntilNextExecution(unsigned int uiMilliseconds);
    void SetPriority(unsigned int uiPriority);
    unsigned int GetTimeUntilNextExecution() const { return m_uiTimeUntilNextExecution; }
    unsigned int GetPriority() const { return m_uiPriority; }

    // An unfinished command stays queued and runs again on a later pass.
    void SetFinished(bool bFinished) { m_bFinished = bFinished; }
    bool IsFinished() const { return m_bFinished; }

    // A null command is not added.
    void AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand> spCommand, bool bRemoveAfterExecution);
    // Null when the index is out of range.
    NSmartPtr::SharedPtr<CGUICommand> GetAdditionalCmd(const unsigned int& uiIndex) const;
    unsigned int GetNOFAdditionalCmds() const { return m_kAdditionalCmds.GetQuantity(); }
    // Removes every entry comparing equal, that is of equal priority.
    void RemoveAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand> spCommand);
    void RemoveAllAdditionalCmds();
    // Runs the additional commands at once, in order; unfinished ones are queued.
    void ExecuteAdditionalCmds();
    // Do, then, when the command has finished and Do refused nothing, its additional commands;
    // whether it has finished. The queue runs every command this way. A Do that throws finishes
    // the command, is named in one line, and ends the run of the commands it follows too.
    bool DoWithAdditionalCmds();

protected:
    // For Do: its work was refused, so what was to follow it does not run either (this run only).
    void SetRefused() { m_bRefused = true; }

    // Taken from the active reader while the command's own attributes are read: pcWhat as in
    // "a load-dialog command".
    static ReadAt_t ReadAt(const char* pcWhat);
    // The object and the place; for a refused run, between them, that the additional commands do
    // not run, when there are any.
    Zt_String NamedBy(const ReadAt_t& kReadAt, bool bRefused) const;
    // For Do: the line kWhat ("...: the command sets no state.") about what the command names and
    // does not find, followed by where it was read. Once, as a command may run at every click; not
    // at all when the command's page has gone since, as a delayed command finds it: the page took
    // what it named with it.
    void NameWhatIsNotThere(const Zt_String& kWhat, const ReadAt_t& kReadAt);
    // The same for an object ID that no object has, which the command names in pcRole ("target"),
    // so that pcLoss ("the command sets no state") happens.
    void NameMissingObject(const char* pcOperation, const char* pcRole, ObjectHandle_t eID,
                           const char* pcLoss, const ReadAt_t& kReadAt);

private:
    CGUICommand(const CGUICommand&) = delete;
    CGUICommand& operator=(const CGUICommand&) = delete;

    // Thrown on, in place of an exception of Do that has been named, so that the queue names no
    // other command for it.
    struct NamedFault_t
    {
    };
    // Inside a catch block: the line naming this command and what it threw.
    void ReportCaught() const;

    bool m_bFinished;
    unsigned int m_uiTimeUntilNextExecution;
    unsigned int m_uiPriority;
    Zt_TListDoubleLinked<AdditionalCmd_t> m_kAdditionalCmds;
    // Set while this command's additional commands run: meeting it again there
    // means it is (indirectly) its own additional command.
    bool m_bRunningAdditionalCmds;
    bool m_bRefused;
    // The line of NameWhatIsNotThere is written.
    bool m_bMissingNamed;
    // The object that holds the command and the place it was read from, for the line about an
    // exception: " Object ID 5 (...) holds it." and " (file 'D.xml', line 30)"; empty for a
    // command made in code.
    Zt_String m_kReadHolder;
    Zt_String m_kReadPlace;
};

// Command lists search and sort by priority: two commands are equal when both are
// null or both have the same priority.
bool operator==(const NSmartPtr::SharedPtr<CGUICommand>& spLeft,
                const NSmartPtr::SharedPtr<CGUICommand>& spRight);
// True when the left one is set and the right one is null or has a smaller priority.
bool operator>(const NSmartPtr::SharedPtr<CGUICommand>& spLeft,
               const NSmartPtr::SharedPtr<CGUICommand>& spRight);
