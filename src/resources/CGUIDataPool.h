#pragma once

#include "core/CGUIValue.h"
#include "core/ResourceIDs.h"
#include "resources/CDataPoolEntry.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TIndexedList.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <thread>
#include <unordered_map>

class CDataPoolConnector;
class CGUIStreamReader;
class CGUIObject;

// Number of data-pool entries that exist before any user entry: entry 0, which Init makes.
// Entry 0 is an entry like the others: it holds values, objects bind to it, the pool file
// reads and writes it, and Clear keeps it with its values (the gallery keeps its chart's data
// there); only the conditional behaviour takes ID 0 as "none". User entries count up from 1.
const unsigned int cuiNOFDataPoolResources = 1;

// The process-wide store of application values that GUI objects show and edit. When both
// locks are needed the pool lock comes first.
//
// Threads: Set, both Get, GetQuantity and SetQuantity may be called from any thread, once the
// root exists (before and after it they find no entry). Everything else runs on the GUI thread:
// binding, registration, resizing the pool, the file, and any use of the CDataPoolEntry that
// Get hands out. Bound objects and callbacks are always called on the GUI thread.
//
// Sets are merged, not delivered one by one: a changed entry waits in the queue once, and the
// next pass of the main loop hands its bound objects a copy of the entry as it is then. Sets
// faster than the passes (each draws one frame at most) thus show only the latest values. A
// set from another thread that lands while a pass delivers the entry is shown in the next
// pass; a bound object's own write to an entry already delivered in the pass waits for the
// entry's next change, so that two objects cannot echo each other for ever. A set of the
// value already there (same type and content) queues nothing.
class CGUIDataPool
{
public:
    // The entries an object is to be bound to when it exists; equal by object ID.
    struct DataRegistryElement
    {
        ObjectHandle_t m_eObjectID = static_cast<ObjectHandle_t>(0);
        // Indexed: an object bound to many entries adds and finds each without a search.
        Zt_TIndexedList<DataPoolResource_t> m_kEntryIDs;

        bool operator==(const DataRegistryElement& kOther) const { return m_eObjectID == kOther.m_eObjectID; }
    };

    static void Init();
    static void DeInit();
    // Empties the auto-registrations and the queue and drops every entry but entry 0.
    static void Clear();

    // Entries below n keep everything; new ones get their index as ID. False when the pool
    // lock could not be taken or memory ran out.
    static bool SetNOFDataPoolResources(unsigned int uiCount);
    static unsigned int GetNOFDataPoolResources();
    static DataPoolResource_t RegisterDynamicDataPoolResource();
    // The pool takes over an entry that no pool owns yet, with the old entry's ID, callback and
    // bindings, and queues it.
    static void SetDataPoolEntry(DataPoolResource_t eID, CDataPoolEntry* pkEntry);

    // From any thread. An unknown ID, or a column or row outside the entry, changes nothing.
    static void Set(DataPoolResource_t eID, CGUIValue kValue, unsigned int uiColumn, unsigned int uiRow);
    // From any thread. A column or row outside the entry reads column 0, row 0; an unknown ID
    // leaves the value as it was.
    static void Get(DataPoolResource_t eID, CGUIValue& rkValue, unsigned int uiColumn, unsigned int uiRow);
    // The entry itself, null for an unknown ID; use it on the GUI thread only.
    static void Get(DataPoolResource_t eID, CDataPoolEntry** ppkEntry);
    static void GetQuantity(DataPoolResource_t eID, unsigned int& ruiColumns, unsigned int& ruiRows);
    static void SetQuantity(DataPoolResource_t eID, unsigned int uiColumns, unsigned int uiRows,
                            const bool& bKeep);

    // Binds the connector to the entry and hands it the entry's present state at once.
    static void Register(DataPoolResource_t eID, CDataPoolConnector* pkConnector);
    // The object's connector, made when it has none; a null object: nothing.
    static void Register(DataPoolResource_t eID, CGUIObject* pkObject);
    // One callback per entry; a second replaces the first.
    static void Register(DataPoolResource_t eID, CDataPoolEntry::Callback_t pfCallback);
    static void UnregisterCallback(DataPoolResource_t eID);
    static void Unregister(CDataPoolConnector* pkConnector);
    static void Unregister(CGUIObject* pkObject);
    static void Unregister(DataPoolResource_t eID, CDataPoolConnector* pkConnector);
    static void Unregister(DataPoolResource_t eID, CGUIObject* pkObject);
    // Hands every entry the connector is bound to, to it, in ID order.
    static void GetUpdate(CDataPoolConnector* pkConnector);

    // Records that the object with that ID is to be bound to the entry, and binds it now when
    // the root holds it.
    static void AutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID);
    static void RemoveAutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID);
    static Zt_TListDoubleLinked<ObjectHandle_t> GetAutoRegisteredObservers(DataPoolResource_t eID);
    // Binds a new object to the entries its auto-registration lists, in list order.
    static void NotifyOfCreation(CGUIObject* pkObject);

    // Queues the entry once and wakes a waiting main loop.
    static void AddToNotificationQueue(CDataPoolEntry& rkEntry);
    // Delivers the queue on the GUI thread; entries queued meanwhile are delivered in the same
    // pass. When a connector throws, what was delivered in the pass, the failing entry
    // included, leaves the queue before the exception goes on.
    static void ProcessNotifications();
    static bool HasPendingNotifications();
    // After ProcessNotifications threw: " Entry 1 was delivered to object ID 20 (CLevelBar).", for
    // the line that names what was thrown; empty when the delivery threw nothing. GUI thread.
    static Zt_String TakeFailedDelivery();

    // A description being read names the cell: when the pool lacks it, one ERROR line says so,
    // naming the reader's object, file and line. The pool is read before the dialogs that name
    // its cells; a pool without entries (no root) is not judged. The column and the row are as the
    // file writes them, so that a negative one is named so.
    static void CheckNamedCell(const CGUIStreamReader& rkReader, const char* pcOperation,
                               DataPoolResource_t eID, long long llColumn, long long llRow);

    // Clears the pool before opening the file; false when it could not be read whole.
    // With kNamedBy, who named the file, for the one line about a file that cannot be opened.
    static bool ReadDataPoolFromFile(const Zt_String& kName, const Zt_String& kNamedBy = Zt_String());
    // Throws CGUIException when the file could not be written.
    static void WriteDataPoolToFile(const Zt_String& kName);
    static void DumpDataPool() {}

private:
    friend class CDataPoolEntry;

    // What TakeFailedDelivery hands out.
    static Zt_String& FailedDelivery();

    // Null for an unknown ID; the pool lock must be held.
    static CDataPoolEntry* FindEntry(DataPoolResource_t eID);
    static bool ResizeLocked(unsigned int uiCount);
    static void Unbind(CDataPoolEntry* pkEntry, CDataPoolConnector* pkConnector);
    static bool TakeSnapshot(const CDataPoolEntry& rkEntry, CDataPoolEntry& rkSnapshot);
    static void DropDeliveredNotifications(const Zt_TSafeIterator<CDataPoolEntry*>& rkPosition);
    // Queues the late entries for the next pass and forgets the pass; the queue lock must be held.
    static void EndDeliveryPass();
    // Takes the entry out of the queue, now and for the next pass; the queue lock must be held.
    static void Unqueue(CDataPoolEntry* pkEntry);
    static void UnqueueAll();
    // The registry element of the object, null when it has none.
    static ListNode<DataRegistryElement>* FindRegistryElement(ObjectHandle_t eObjectID);
    static void EmptyRegistry();

    static Zt_TArray<CDataPoolEntry*> ms_kDataPool;
    // Indexed: queueing an entry and taking it out search nothing.
    static Zt_TIndexedList<CDataPoolEntry*> ms_kPendingNotifications;
    // Entries another thread set after their delivery in the pass began: the queue would take
    // them as delivered, and a worker's last value would never be shown.
    static Zt_TIndexedList<CDataPoolEntry*> ms_kLateNotifications;
    // Counts the delivery passes, so that an entry tells whether its delivery began in this one.
    static std::uint64_t ms_uiDeliveryPass;
    // The thread in ProcessNotifications, none between passes.
    static std::thread::id ms_kDeliveringThread;
    static Zt_TListDoubleLinked<DataRegistryElement> ms_kDataRegistry;
    // The registry's elements by object ID: a pool file names an object per entry, and each
    // new object looks for its element.
    static std::unordered_map<ObjectHandle_t, ListNode<DataRegistryElement>*> ms_kRegistryIndex;
    static Zt_Semaphore ms_kDataPoolSema;
    static Zt_Semaphore ms_kNotificationQueueSema;
};
