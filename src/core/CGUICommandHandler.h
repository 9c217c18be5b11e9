#pragma once

#include "core/CGUICommand.h"
#include "core/NSmartPtr.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_TListDoubleLinked.h"

// The command queue: commands handed in from any thread run on the GUI thread, by
// priority, at most a ready limit per pass. The queue lock is released while a
// command runs, so commands may queue further commands.
class CGUICommandHandler
{
public:
    typedef Zt_TListDoubleLinked<NSmartPtr::SharedPtr<CGUICommand>> CommandList_t;

    CGUICommandHandler();
    virtual ~CGUICommandHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    void Init();
    // Appends to the waiting list; the caller holds the queue lock.
    void InsertCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand);

    // Any thread, once the handler exists (the registry makes it on first use without a
    // lock). False for null or when the lock cannot be taken.
    bool Execute(NSmartPtr::SharedPtr<CGUICommand> spCommand);
    // Main-loop stage; GUI thread.
    void Process();
    // ms until a queued command is due, at most 1000.
    unsigned int GetIdleTime();

    // Store the value under the lock and mark the queue for re-sorting; a null
    // command is ignored. Any thread, as Execute.
    void SetTimeUntilNextExecution(CGUICommand* pkCommand, unsigned int uiMilliseconds);
    void SetPriority(CGUICommand* pkCommand, unsigned int uiPriority);

    // Equality is equality of priority, so these find any command of that priority.
    bool IsCommandInQueue(NSmartPtr::SharedPtr<CGUICommand> spCommand);
    void RemoveCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand);

    // Drops every queued command.
    void DeInit();

    void DumpQueues() const {}
    void DumpCommands() {}

private:
    friend class CGUICommand;

    CGUICommandHandler(const CGUICommandHandler&) = delete;
    CGUICommandHandler& operator=(const CGUICommandHandler&) = delete;

    // Sets the command's time or priority. The command's own setters pass bOnlyIfChanged, so
    // the comparison with the current value happens under the lock too.
    void ChangeQueueField(CGUICommand* pkCommand, unsigned int CGUICommand::*puiField, unsigned int uiValue,
                          bool bOnlyIfChanged);
    // Under the lock.
    void SortQueuesAndMoveCommands();
    static void RemoveEqual(CommandList_t& rkList, const NSmartPtr::SharedPtr<CGUICommand>& spCommand);

    unsigned int m_uiReadyLimit;
    CommandList_t m_kWaitingList;
    CommandList_t m_kReadyList;
    unsigned int m_uiLastProcessTime;
    Zt_Semaphore m_kQueueSemaphore;
    bool m_bResort;
};
