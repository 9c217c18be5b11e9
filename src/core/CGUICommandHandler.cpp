/*
 * Queues commands and runs them on the thread that calls Process. Execute appends to a waiting
 * list; each pass of Process has SortQueuesAndMoveCommands refill the ready list with commands
 * that are due, counts the delays down, runs the ready list in order and then drops what has
 * finished. A change of priority or time only sets m_bResort, and the next pass does the sorting.
 * One semaphore guards both lists and that flag, and Process gives it up while a command runs.
 */
#include "core/CGUICommandHandler.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"

namespace
{
const unsigned int WAIT_FOREVER = 0xFFFFFFFFu;
const unsigned int MAX_IDLE_TIME = 1000;
} // namespace

CGUICommandHandler::CGUICommandHandler() : m_uiReadyLimit(100), m_uiLastProcessTime(0), m_bResort(false)
{
    Init();
}

CGUICommandHandler::~CGUICommandHandler() {}

TAMSEL_REGISTRY_SERVICE(CGUICommandHandler, CommandHandler)

void CGUICommandHandler::Init()
{
    m_kQueueSemaphore.Create("QueueSemaphore");
    // Counting starts at construction, so the first pass does not charge commands with the timer's
    // whole reading.
    m_uiLastProcessTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUICommandHandler::InsertCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand)
{
    m_kWaitingList.AddAtEnd(spCommand);
    m_bResort = true;
}

bool CGUICommandHandler::Execute(NSmartPtr::SharedPtr<CGUICommand> spCommand)
{
    if (spCommand.IsNull())
    {
        return false;
    }
    if (!m_kQueueSemaphore.Enter(WAIT_FOREVER))
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("CGUICommandHandler::Execute: Could not enter QueueSemaphore. "
                                            "Command was NOT added to queue!\n"));
        return false;
    }
    InsertCommand(spCommand);
    m_kQueueSemaphore.Leave();

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Asked first because GetInputMedia aborts the program when no input media is set; the command
    // is queued either way.
    if (CGUI::ms_bRunning && rkRegistry.HasInputMedia())
    {
        rkRegistry.GetInputMedia().StopIdle();
    }
    return true;
}

void CGUICommandHandler::Process()
{
    if (!m_kQueueSemaphore.Enter(WAIT_FOREVER))
    {
        return;
    }
    const unsigned int uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    // The unsigned difference stays right when the timer wraps: from 0xFFFFFFFB to 5 gives 10.
    const unsigned int uiElapsed = uiNow - m_uiLastProcessTime;
    // Stored even when the lists turn out empty, so earlier idle passes are not charged to a
    // command queued later.
    m_uiLastProcessTime = uiNow;
    if (m_kWaitingList.GetQuantity() == 0 && m_kReadyList.GetQuantity() == 0)
    {
        m_kQueueSemaphore.Leave();
        return;
    }

    SortQueuesAndMoveCommands();

    for (Zt_TIterator<NSmartPtr::SharedPtr<CGUICommand>> kIt = m_kWaitingList.GetBegin(); kIt.IsInsideList();
         ++kIt)
    {
        CGUICommand* pkCommand = kIt->Get();
        // Clamped, since an unsigned difference below zero would become a huge delay: with 16 ms
        // elapsed, 50 becomes 34 and 10 becomes 0. Reaching 0 here, a command moves to the ready
        // list in the next pass at the earliest.
        pkCommand->m_uiTimeUntilNextExecution = uiElapsed >= pkCommand->m_uiTimeUntilNextExecution
                                                    ? 0
                                                    : pkCommand->m_uiTimeUntilNextExecution - uiElapsed;
    }

    {
        // Safe: while a command runs without the lock, commands may be removed
        // from the ready list.
        for (Zt_TSafeIterator<NSmartPtr::SharedPtr<CGUICommand>> kIt = m_kReadyList.GetBeginSafe();
             kIt.IsInsideList(); ++kIt)
        {
            if (kIt.GetNode() == nullptr)
            {
                continue;
            }
            // Held here, so the command outlives its removal from the queue.
            NSmartPtr::SharedPtr<CGUICommand> spCommand = *kIt;
            if (spCommand->m_uiTimeUntilNextExecution > uiElapsed)
            {
                spCommand->m_uiTimeUntilNextExecution -= uiElapsed;
                continue;
            }
            // Cleared before the run, so a delay the command sets for itself in Do survives and
            // holds for its next run.
            spCommand->m_uiTimeUntilNextExecution = 0;
            m_kQueueSemaphore.Leave();
            try
            {
                spCommand->DoWithAdditionalCmds();
            }
            catch (const CGUICommand::NamedFault_t&)
            {
                // A command's Do threw, here or among its additional commands, and is named.
                spCommand->SetFinished(true);
            }
            catch (...)
            {
                // Without this, an unfinished command that throws would stay in the ready list and
                // throw again at each pass; finished, it goes in the sweep below.
                spCommand->SetFinished(true);
                spCommand->ReportCaught();
            }
            if (!m_kQueueSemaphore.Enter(WAIT_FOREVER))
            {
                return;
            }
        }
    }

    // An unfinished command keeps its place and, with no new delay, runs again next pass. The
    // successor is read before Remove takes the node out of the list.
    ListNode<NSmartPtr::SharedPtr<CGUICommand>>* pkNode = m_kReadyList.GetBegin().GetNode();
    while (pkNode != nullptr)
    {
        ListNode<NSmartPtr::SharedPtr<CGUICommand>>* pkNext = pkNode->m_pNext;
        if (pkNode->m_Value->IsFinished())
        {
            m_kReadyList.Remove(pkNode);
        }
        pkNode = pkNext;
    }
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::SortQueuesAndMoveCommands()
{
    if (m_bResort)
    {
        // Back to the front of the waiting list in their order, so they stay ahead
        // of commands of equal priority; the merge sort is stable.
        for (Zt_TIterator<NSmartPtr::SharedPtr<CGUICommand>> kIt = m_kReadyList.GetEnd(); kIt.IsInsideList();
             --kIt)
        {
            m_kWaitingList.Add(*kIt);
        }
        m_kReadyList.RemoveAll();
        if (m_kWaitingList.GetQuantity() != 0)
        {
            m_kWaitingList.Sort(false);
        }
        m_bResort = false;
    }

    ListNode<NSmartPtr::SharedPtr<CGUICommand>>* pkNode = m_kWaitingList.GetBegin().GetNode();
    // Delayed commands are stepped over, so a due one behind them still moves. Unfinished commands
    // left in the ready list count towards the limit: with 100 allowed and 30 still there, at most
    // 70 move.
    while (pkNode != nullptr && m_kReadyList.GetQuantity() < m_uiReadyLimit)
    {
        ListNode<NSmartPtr::SharedPtr<CGUICommand>>* pkNext = pkNode->m_pNext;
        if (pkNode->m_Value->m_uiTimeUntilNextExecution == 0)
        {
            m_kReadyList.AddAtEnd(pkNode->m_Value);
            m_kWaitingList.Remove(pkNode);
        }
        pkNode = pkNext;
    }
}

// The smallest delay in either list, capped: 250 and 40 give 40, 5000 alone gives 1000, and a due
// command gives 0.
unsigned int CGUICommandHandler::GetIdleTime()
{
    if (!m_kQueueSemaphore.Enter(WAIT_FOREVER))
    {
        return MAX_IDLE_TIME;
    }
    unsigned int uiIdle = MAX_IDLE_TIME;
    const CommandList_t* apkLists[] = {&m_kReadyList, &m_kWaitingList};
    for (const CommandList_t* pkList : apkLists)
    {
        for (Zt_TIterator<NSmartPtr::SharedPtr<CGUICommand>> kIt = pkList->GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            if ((*kIt)->m_uiTimeUntilNextExecution < uiIdle)
            {
                uiIdle = (*kIt)->m_uiTimeUntilNextExecution;
            }
        }
    }
    m_kQueueSemaphore.Leave();
    return uiIdle;
}

void CGUICommandHandler::SetTimeUntilNextExecution(CGUICommand* pkCommand, unsigned int uiMilliseconds)
{
    ChangeQueueField(pkCommand, &CGUICommand::m_uiTimeUntilNextExecution, uiMilliseconds, false);
}

void CGUICommandHandler::SetPriority(CGUICommand* pkCommand, unsigned int uiPriority)
{
    ChangeQueueField(pkCommand, &CGUICommand::m_uiPriority, uiPriority, false);
}

void CGUICommandHandler::ChangeQueueField(CGUICommand* pkCommand, unsigned int CGUICommand::*puiField,
                                          unsigned int uiValue, bool bOnlyIfChanged)
{
    if (pkCommand == nullptr || !m_kQueueSemaphore.Enter(WAIT_FOREVER))
    {
        return;
    }
    if (!bOnlyIfChanged || pkCommand->*puiField != uiValue)
    {
        pkCommand->*puiField = uiValue;
        // Needed for a new time as well as a new priority: only the resort returns a ready command
        // to the waiting list, where a new delay of 500 ms is counted down before it moves again.
        m_bResort = true;
    }
    m_kQueueSemaphore.Leave();
}

bool CGUICommandHandler::IsCommandInQueue(NSmartPtr::SharedPtr<CGUICommand> spCommand)
{
    if (!m_kQueueSemaphore.Enter(WAIT_FOREVER))
    {
        return false;
    }
    const bool bFound = m_kWaitingList.GetFind(spCommand).GetNode() != nullptr ||
                        m_kReadyList.GetFind(spCommand).GetNode() != nullptr;
    m_kQueueSemaphore.Leave();
    return bFound;
}

// spCommand must not refer to an element of rkList, or it could die with its node halfway through;
// RemoveCommand passes its own copy.
void CGUICommandHandler::RemoveEqual(CommandList_t& rkList,
                                     const NSmartPtr::SharedPtr<CGUICommand>& spCommand)
{
    ListNode<NSmartPtr::SharedPtr<CGUICommand>>* pkNode = rkList.GetBegin().GetNode();
    while (pkNode != nullptr)
    {
        ListNode<NSmartPtr::SharedPtr<CGUICommand>>* pkNext = pkNode->m_pNext;
        if (pkNode->m_Value == spCommand)
        {
            rkList.Remove(pkNode);
        }
        pkNode = pkNext;
    }
}

void CGUICommandHandler::RemoveCommand(NSmartPtr::SharedPtr<CGUICommand> spCommand)
{
    if (!m_kQueueSemaphore.Enter(WAIT_FOREVER))
    {
        return;
    }
    RemoveEqual(m_kWaitingList, spCommand);
    RemoveEqual(m_kReadyList, spCommand);
    m_kQueueSemaphore.Leave();
}

void CGUICommandHandler::DeInit()
{
    if (!m_kQueueSemaphore.Enter(WAIT_FOREVER))
    {
        return;
    }
    // A command that Process is running just now survives this, as Process holds its own
    // reference.
    m_kWaitingList.RemoveAll();
    m_kReadyList.RemoveAll();
    m_kQueueSemaphore.Leave();
}
