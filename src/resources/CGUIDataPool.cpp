/*
 * Keeps a static table of values, indexed by entry ID, that GUI objects and callbacks can be bound
 * to. Changed entries are collected in a queue, and ProcessNotifications later delivers them to
 * the bound connectors on the thread that calls it. A registry remembers which object IDs want
 * which entries, so that objects created later are bound through NotifyOfCreation. The pool can be
 * read from and written to a file. One semaphore guards the table and another the queue; where
 * both are held the pool lock is taken first, and Init must create them before the pool is used.
 */
#include "resources/CGUIDataPool.h"

#include "zt/StringOperations.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_PlatformFile.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <utility>

using GUIServices::LogError;

// Indexed by entry ID and owner of the entries: ResizeLocked and SetDataPoolEntry delete them. A
// slot is null when its entry could not be allocated, so readers must test for null even when the
// ID is in range.
Zt_TArray<CDataPoolEntry*> CGUIDataPool::ms_kDataPool;
// Entries waiting for delivery, each at most once. They stay in the list until the pass ends,
// which is how a receiver's change of an entry already delivered is recognised as a duplicate and
// not delivered again.
Zt_TIndexedList<CDataPoolEntry*> CGUIDataPool::ms_kPendingNotifications;
// Entries changed by another thread after their delivery in the running pass. The pass ends by
// emptying the pending list, so these are kept apart and moved there afterwards; otherwise that
// change would not be announced.
Zt_TIndexedList<CDataPoolEntry*> CGUIDataPool::ms_kLateNotifications;
// Number of the latest pass, raised at its start; an entry stamped with this number has had its
// turn.
std::uint64_t CGUIDataPool::ms_uiDeliveryPass = 0;
// The default ID, which belongs to no running thread, means that no pass is under way.
std::thread::id CGUIDataPool::ms_kDeliveringThread;
Zt_TListDoubleLinked<CGUIDataPool::DataRegistryElement> CGUIDataPool::ms_kDataRegistry;
// Leads from an object ID to its node in ms_kDataRegistry, to spare a walk through the list. It
// holds raw node pointers, so an element must leave both together.
std::unordered_map<ObjectHandle_t, ListNode<CGUIDataPool::DataRegistryElement>*>
    CGUIDataPool::ms_kRegistryIndex;
// Guards the table, its entries and changes to the registry. It is released before connectors are
// notified, because their objects may call back into the pool.
Zt_Semaphore CGUIDataPool::ms_kDataPoolSema;
Zt_Semaphore CGUIDataPool::ms_kNotificationQueueSema;

namespace
{
const unsigned int cuiWaitForever = 0xFFFFFFFF;
const unsigned int cuiFileVersion = 3;
// Bounds on what a data pool file may ask for, whatever it holds: entries in the pool (IDs 0 to
// 65535, as a list's) and values in one entry.
const unsigned long long cullMaxFileEntries = 0x10000;
// This is 1,048,576 values: a table of 1024 rows by 1024 columns just passes, 1024 by 1025 does
// not.
const unsigned long long cullMaxFileValues = 0x100000;

// Holds a lock from construction until destruction or Release; Take takes it again.
class CLock
{
public:
    explicit CLock(Zt_Semaphore& rkSemaphore) : m_rkSemaphore(rkSemaphore), m_bHeld(false) { Take(); }
    ~CLock() { Release(); }

    // False when Enter failed. Callers test it before touching shared data, and Release then
    // leaves the semaphore alone.
    bool IsHeld() const { return m_bHeld; }
    void Take()
    {
        if (!m_bHeld)
        {
            m_bHeld = m_rkSemaphore.Enter(cuiWaitForever);
        }
    }
    void Release()
    {
        if (m_bHeld)
        {
            m_rkSemaphore.Leave();
            m_bHeld = false;
        }
    }

private:
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

    Zt_Semaphore& m_rkSemaphore;
    bool m_bHeld;
};

// A refusal whose whole line is said here, not as a streaming fault.
struct Refusal_t
{
    Zt_String m_kLine;
};

// A count the file cannot hold: the streaming fault's line, with the count and what is not read for
// it in place of its line break.
// With uiLine, at that line in place of the one being read.
[[noreturn]] void FailFile(const Zt_String& kFileName, const CGUIStreamReader& rkReader,
                           const std::string& kFault, unsigned int uiLine = 0)
{
    const Zt_String kReport =
        CGUIStreamingException(kFileName, uiLine != 0 ? uiLine : rkReader.GetLineNumber(), Zt_String(),
                               Zt_String())
            .Report();
    throw Refusal_t{Zt_String("CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception. ") +
                    kReport.SubString(0, kReport.GetLength() - 2) + ": " + kFault.c_str() + ".\n"};
}

// Why the first entry's ID and the count of entries cannot be those of the file; empty when they can.
std::string EntriesFault(long long llFirst, long long llCount, unsigned long long ullBytesLeft)
{
    const std::string kCount = "NumberOfEntries " + std::to_string(llCount);
    if (llFirst < 0)
    {
        return "IDofFirstEntry " + std::to_string(llFirst) + " is no entry ID: IDs start at 0";
    }
    // The sum is made in 64 bits, so large counts cannot wrap. First ID 65530 with 6 entries gives
    // 65536 and passes; with 10 it gives 65540, and the message names ID 65539 as past 65535.
    if (static_cast<unsigned long long>(llFirst + llCount) > cullMaxFileEntries)
    {
        return "IDofFirstEntry " + std::to_string(llFirst) + " and " + kCount + " run to ID " +
               std::to_string(llFirst + llCount - 1) + ", past ID " + std::to_string(cullMaxFileEntries - 1) +
               ", the last a pool may hold";
    }
    // Each entry takes bytes of the file.
    if (static_cast<unsigned long long>(llCount) > ullBytesLeft)
    {
        return kCount + " is more than the " + std::to_string(ullBytesLeft) + " bytes after it can hold";
    }
    return std::string();
}

// An entry of more values than any entry may hold, named in one line with the counts as written.
[[noreturn]] void FailCounts(const CGUIStreamReader& rkReader, long long llID, long long llRows,
                             long long llColumns)
{
    // The reader refuses counts past 32 bits: both fit, and so does their product.
    const unsigned long long ullValues =
        static_cast<unsigned long long>(llRows) * static_cast<unsigned long long>(llColumns);
    throw Refusal_t{rkReader.Located(
        Zt_String(("CGUIDataPool::ReadDataPoolFromFile: Entry " + std::to_string(llID) + " holds " +
                   std::to_string(llRows) + " rows of " + std::to_string(llColumns) + " columns, " +
                   std::to_string(ullValues) + " values, more than the " + std::to_string(cullMaxFileValues) +
                   " values an entry may hold.\n")
                      .c_str()))};
}

// The table of entry llID to read, from its counts just read as written (RowCount at uiRowLine):
// as written where the file holds as many values or does not show them; else, as every count of a
// file, as the values held make whole rows of the columns, whole columns of the rows, or one row,
// named in one line at the count that misses. Without a value to read, false: the entry holds one, 0.
bool TableToRead(const CGUIStreamReader& rkReader, long long llID, unsigned int uiRowLine, long long llRows,
                 long long llColumns, unsigned int& ruiRows, unsigned int& ruiColumns)
{
    const bool bNegative = llRows < 0 || llColumns < 0;
    Zt_String kHeldLine;
    // Both fit in 32 bits, and so does their product in 64.
    const unsigned long long ullWritten =
        bNegative ? 0 : static_cast<unsigned long long>(llRows) * static_cast<unsigned long long>(llColumns);
    const unsigned long long ullHeld = rkReader.EntriesToRead(
        {"", nullptr, "RowCount", "ClassVersion", "value"}, static_cast<long long>(ullWritten), &kHeldLine);
    const std::string kEntry = "CGUIDataPool::ReadDataPoolFromFile: Entry " + std::to_string(llID);
    const std::string kRows = (llRows < 0 ? "the negative RowCount " : "RowCount ") + std::to_string(llRows);
    const std::string kColumns =
        (llColumns < 0 ? "the negative ColumnCount " : "ColumnCount ") + std::to_string(llColumns);
    const std::string kHeld = std::to_string(ullHeld) + " value" + (ullHeld == 1 ? "" : "s");
    // Clamped to 0 first, so that a negative count does not turn into a huge unsigned one; the
    // branches below replace whichever count is wrong.
    ruiRows = static_cast<unsigned int>(std::max(0LL, llRows));
    ruiColumns = static_cast<unsigned int>(std::max(0LL, llColumns));
    std::string kLine;
    unsigned int uiLine = 0;
    if (kHeldLine.IsEmpty() && !bNegative)
    {
        if (llRows != 0 && llColumns != 0)
        {
            return true;
        }
        uiLine = llRows == 0 ? uiRowLine : 0;
        kLine = kEntry + " gives " + (llRows == 0 ? kRows : kColumns) +
                ": an entry holds one value at least; it holds one, 0.";
    }
    else if (ullHeld == 0)
    {
        uiLine = llRows < 0 ? uiRowLine : 0;
        kLine = kEntry + " gives " + kRows + " and " + kColumns +
                ", but the file holds no value; it holds one, 0.";
    }
    else if (llColumns > 0 && ullHeld % static_cast<unsigned long long>(llColumns) == 0)
    {
        // The column count is tried first: 2 rows of 3 columns written with 9 values held gives 9
        // % 3 = 0 and so 3 rows. A written RowCount of 0 is corrected the same way.
        ruiRows = static_cast<unsigned int>(ullHeld / static_cast<unsigned long long>(llColumns));
        uiLine = uiRowLine;
        kLine = kEntry + " gives " + kRows + ", but the file holds " + kHeld + ", " +
                std::to_string(ruiRows) + " row" + (ruiRows == 1 ? "" : "s") + " of its " + kColumns +
                "; it reads the " + std::to_string(ruiRows) + ".";
    }
    else if (llRows > 0 && ullHeld % static_cast<unsigned long long>(llRows) == 0)
    {
        // Reached when the columns do not divide the values: 4 rows of 5 columns with 8 values
        // held gives 8 % 5 = 3, but 8 % 4 = 0, so each row gets 2 columns.
        ruiColumns = static_cast<unsigned int>(ullHeld / static_cast<unsigned long long>(llRows));
        kLine = kEntry + " gives " + kColumns + ", but the file holds " + kHeld + ", " +
                std::to_string(ruiColumns) + " column" + (ruiColumns == 1 ? "" : "s") + " in each of its " +
                kRows + "; it reads the " + std::to_string(ruiColumns) + ".";
    }
    else
    {
        // Neither count divides the values, as with 7 values for 2 rows of 3 columns, so one row
        // of 7 keeps every value.
        ruiRows = 1;
        ruiColumns = static_cast<unsigned int>(ullHeld);
        uiLine = llRows < 0 ? uiRowLine : 0;
        kLine = kEntry + " gives " + kRows + " and " + kColumns + ", but the file holds " + kHeld +
                ", whole rows of neither; it reads them as one row.";
    }
    LogError(rkReader.Located(Zt_String(kLine.c_str()), uiLine) + "\n");
    return ullHeld != 0 && ruiRows != 0 && ruiColumns != 0;
}

// Where reading stands before the first entry.
constexpr long long cllBeforeEntries = LLONG_MIN;

// What a file that fails while entry llReading (up to llEnd - 1) is due loses, as a sentence;
// cllBeforeEntries: before the entries, llEnd: after them.
std::string LostEntries(long long llEnd, long long llReading)
{
    if (llReading == cllBeforeEntries)
    {
        return "No entry of the pool is read.";
    }
    // Entries 10 to 14 give llEnd 15: a failure at 12 names entries 12 to 14, one at 14 names
    // entry 14 alone, and at 15 the values are all in, so nothing is lost.
    if (llReading >= llEnd)
    {
        return std::string();
    }
    // They are in the pool all the same, and the objects bound to them show 0.
    const std::string kLast = std::to_string(llEnd - 1);
    return llReading + 1 == llEnd
               ? "Entry " + kLast +
                     " of the pool is read no further: it holds 0 where the file "
                     "gives it no value."
               : "Entries " + std::to_string(llReading) + " to " + kLast +
                     " of the pool are read no further: they hold 0 where the file gives them no value.";
}
} // namespace

void CGUIDataPool::Init()
{
    ms_kDataPoolSema.Create("DataPoolSema");
    ms_kNotificationQueueSema.Create("DataPoolNotificationSema");
    Clear();
}

void CGUIDataPool::DeInit()
{
    CLock kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
    {
        return;
    }
    EmptyRegistry();
    // Done before the queue lock is taken: the destructors of the deleted entries work on that
    // queue themselves.
    ResizeLocked(0);
    CLock kQueue(ms_kNotificationQueueSema);
    UnqueueAll();
}

// Forgets the registrations and everything queued, then brings the table to
// cuiNOFDataPoolResources entries. Since ResizeLocked changes only the end of the table, existing
// entries below that count stay in it and are not made anew.
void CGUIDataPool::Clear()
{
    {
        // The block ends before the resize, which takes the pool lock itself.
        CLock kPool(ms_kDataPoolSema);
        if (!kPool.IsHeld())
        {
            return;
        }
        EmptyRegistry();
        CLock kQueue(ms_kNotificationQueueSema);
        UnqueueAll();
    }
    SetNOFDataPoolResources(cuiNOFDataPoolResources);
}

CDataPoolEntry* CGUIDataPool::FindEntry(DataPoolResource_t eID)
{
    // The cast turns a negative ID into a large number, -1 into 4294967295, so one comparison
    // rejects both ends. The caller must hold the pool lock, and the result may be null even for
    // an ID in range.
    const unsigned int uiID = static_cast<unsigned int>(eID);
    return uiID < ms_kDataPool.GetQuantity() ? ms_kDataPool[uiID] : nullptr;
}

// Expects the caller to hold the pool lock. Only the end changes: going from 10 to 7 deletes
// entries 7, 8 and 9, while 3 to 5 makes entries 3 and 4. Growing enlarges the table before it
// makes entries, and shrinking deletes entries before it cuts the table, so no pointer is dropped
// without its delete. Failed growth returns false before any entry is made.
bool CGUIDataPool::ResizeLocked(unsigned int uiCount)
{
    const unsigned int uiOld = ms_kDataPool.GetQuantity();
    if (uiCount == uiOld)
    {
        return true;
    }
    // The table's room grows geometrically, so a pool grown one entry at a time is not copied
    // whole at each step.
    if (uiCount > uiOld && !ms_kDataPool.SetQuantity(uiCount, true))
    {
        return false;
    }
    // Their destructors undo their bindings and take them out of the queue.
    for (unsigned int i = uiCount; i < uiOld; ++i)
    {
        delete ms_kDataPool[i];
        ms_kDataPool[i] = nullptr;
    }
    for (unsigned int i = uiOld; i < uiCount; ++i)
    {
        // A slot whose entry could not be made stays empty, which every accessor treats as unknown.
        ms_kDataPool[i] = new (std::nothrow) CDataPoolEntry();
        if (ms_kDataPool[i] != nullptr)
        {
            ms_kDataPool[i]->m_eID = static_cast<DataPoolResource_t>(i);
        }
    }
    // A table that cannot shrink keeps its emptied slots, which read as unknown entries.
    return uiCount > uiOld || ms_kDataPool.SetQuantity(uiCount, true);
}

bool CGUIDataPool::SetNOFDataPoolResources(unsigned int uiCount)
{
    CLock kPool(ms_kDataPoolSema);
    return kPool.IsHeld() && ResizeLocked(uiCount);
}

unsigned int CGUIDataPool::GetNOFDataPoolResources()
{
    CLock kPool(ms_kDataPoolSema);
    return kPool.IsHeld() ? ms_kDataPool.GetQuantity() : 0;
}

DataPoolResource_t CGUIDataPool::RegisterDynamicDataPoolResource()
{
    CLock kPool(ms_kDataPoolSema);
    const unsigned int uiID = ms_kDataPool.GetQuantity();
    // The new ID is the old count, so IDs stay contiguous. At the highest count uiID + 1 would
    // wrap to 0, and ResizeLocked(0) would delete the whole pool.
    if (!kPool.IsHeld() || uiID == 0xFFFFFFFF || !ResizeLocked(uiID + 1))
    {
        kPool.Release();
        LogError("Error occured during adding of DataPool-entry.\n");
        throw CGUIException();
    }
    return static_cast<DataPoolResource_t>(uiID);
}

// Puts a caller's entry into a slot and takes ownership of it. If the slot is filled, the new
// entry is assigned from the old one, which is then deleted. On each early return, for null, for
// an entry that has an ID or for an unknown slot, the caller still owns pkEntry.
void CGUIDataPool::SetDataPoolEntry(DataPoolResource_t eID, CDataPoolEntry* pkEntry)
{
    if (pkEntry == nullptr)
    {
        return;
    }
    if (pkEntry->m_eID != 0)
    {
        LogError(
            "CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by the DataPool. "
            "Ignored, \n");
        return;
    }
    CLock kPool(ms_kDataPoolSema);
    const unsigned int uiID = static_cast<unsigned int>(eID);
    if (!kPool.IsHeld() || uiID >= ms_kDataPool.GetQuantity())
    {
        return;
    }
    CDataPoolEntry* pkOld = ms_kDataPool[uiID];
    if (pkOld != nullptr)
    {
        *pkEntry = *pkOld;
        // The queue holds raw pointers, so the old entry must be out of it before the delete
        // below. The inner scope gives the queue lock back before AddToNotificationQueue takes it
        // again.
        CLock kQueue(ms_kNotificationQueueSema);
        Unqueue(pkOld);
    }
    else
    {
        pkEntry->m_eID = eID;
    }
    AddToNotificationQueue(*pkEntry);
    delete pkOld;
    ms_kDataPool[uiID] = pkEntry;
}

void CGUIDataPool::Set(DataPoolResource_t eID, CGUIValue kValue, unsigned int uiColumn, unsigned int uiRow)
{
    CLock kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    if (pkEntry != nullptr)
    {
        pkEntry->Set(kValue, uiColumn, uiRow);
    }
}

void CGUIDataPool::Get(DataPoolResource_t eID, CGUIValue& rkValue, unsigned int uiColumn, unsigned int uiRow)
{
    CLock kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    if (pkEntry != nullptr)
    {
        rkValue = pkEntry->Get(uiColumn, uiRow);
    }
}

// Writes null for an unknown ID. The lock ends with this call, so the pointer holds only until the
// pool shrinks or SetDataPoolEntry replaces the entry.
void CGUIDataPool::Get(DataPoolResource_t eID, CDataPoolEntry** ppkEntry)
{
    if (ppkEntry == nullptr)
    {
        return;
    }
    CLock kPool(ms_kDataPoolSema);
    *ppkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
}

// Leaves both counts as they were for an unknown ID; WriteDataPoolToFile presets 1 by 1 for that
// case.
void CGUIDataPool::GetQuantity(DataPoolResource_t eID, unsigned int& ruiColumns, unsigned int& ruiRows)
{
    CLock kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    if (pkEntry != nullptr)
    {
        pkEntry->GetQuantity(ruiColumns, ruiRows);
    }
}

// Only logs and changes nothing. The cell comes in 64 bits as written, so a negative one is caught
// and does not wrap. An entry of 3 columns by 2 rows accepts cell (2, 1) and reports (3, 0). With
// an empty pool, or without the lock, nothing is reported, since there is nothing to compare with.
void CGUIDataPool::CheckNamedCell(const CGUIStreamReader& rkReader, const char* pcOperation,
                                  DataPoolResource_t eID, long long llColumn, long long llRow)
{
    Zt_String kWrong;
    {
        CLock kPool(ms_kDataPoolSema);
        const unsigned int uiEntries = kPool.IsHeld() ? ms_kDataPool.GetQuantity() : 0;
        const CDataPoolEntry* pkEntry = uiEntries != 0 ? FindEntry(eID) : nullptr;
        unsigned int uiColumns = 0;
        unsigned int uiRows = 0;
        if (pkEntry != nullptr)
        {
            pkEntry->GetQuantity(uiColumns, uiRows);
        }
        if (uiEntries == 0 ||
            (pkEntry != nullptr && llColumn >= 0 && llColumn < uiColumns && llRow >= 0 && llRow < uiRows))
        {
            return;
        }
        const Zt_String kID(static_cast<int>(eID));
        kWrong =
            pkEntry == nullptr
                ? Zt_String("data-pool ID ") + kID + ", which the pool does not hold: it holds IDs 0 to " +
                      Zt_String(uiEntries - 1) + "."
                : Zt_String(("cell (" + std::to_string(llColumn) + ", " + std::to_string(llRow)).c_str()) +
                      ") of data-pool entry " + kID + ", which is " + Zt_String(uiColumns) + " x " +
                      Zt_String(uiRows) + " (columns x rows).";
    }
    LogError(rkReader.AboutObject(Zt_String(pcOperation), Zt_String("names ") + kWrong) + "\n");
}

void CGUIDataPool::SetQuantity(DataPoolResource_t eID, unsigned int uiColumns, unsigned int uiRows,
                               const bool& bKeep)
{
    CLock kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    if (pkEntry != nullptr)
    {
        pkEntry->SetQuantity(uiColumns, uiRows, bKeep);
    }
}

// Copies under the lock, so that a receiver can work on the copy after the lock is gone. False
// when the lock or the copy fails; the callers then deliver nothing.
bool CGUIDataPool::TakeSnapshot(const CDataPoolEntry& rkEntry, CDataPoolEntry& rkSnapshot)
{
    CLock kPool(ms_kDataPoolSema);
    return kPool.IsHeld() && rkSnapshot.CopyContentFrom(rkEntry);
}

void CGUIDataPool::Register(DataPoolResource_t eID, CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr)
    {
        return;
    }
    CLock kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    kPool.Release();
    if (pkEntry == nullptr)
    {
        return;
    }
    // The link is kept on both sides, so Unbind has to undo both.
    static_cast<CGUISubject*>(pkEntry)->AddObserver(pkConnector);
    static_cast<CGUISubject*>(pkConnector)->AddObserver(pkEntry);
    // The object shows the present value at once, from a copy: no object runs under the lock.
    CDataPoolEntry kSnapshot;
    if (TakeSnapshot(*pkEntry, kSnapshot))
    {
        pkConnector->OnNotification(kSnapshot);
    }
}

void CGUIDataPool::Register(DataPoolResource_t eID, CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        Register(eID, pkObject->GetDataPoolConnector());
    }
}

// An entry has one callback: a second call replaces the first, and null removes it. Unlike a
// connector, it is not handed the present value here.
void CGUIDataPool::Register(DataPoolResource_t eID, CDataPoolEntry::Callback_t pfCallback)
{
    CLock kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    if (pkEntry != nullptr)
    {
        pkEntry->m_pfCallback = pfCallback;
    }
}

void CGUIDataPool::UnregisterCallback(DataPoolResource_t eID)
{
    // The cast picks the callback overload; a bare nullptr would fit the connector and object
    // overloads as well.
    Register(eID, static_cast<CDataPoolEntry::Callback_t>(nullptr));
}

void CGUIDataPool::Unbind(CDataPoolEntry* pkEntry, CDataPoolConnector* pkConnector)
{
    static_cast<CGUISubject*>(pkEntry)->RemoveObserver(pkConnector);
    static_cast<CGUISubject*>(pkConnector)->RemoveObserver(pkEntry);
}

void CGUIDataPool::Unregister(CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr)
    {
        return;
    }
    CLock kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld() || pkConnector->GetNOFSubjects() == 0)
    {
        return;
    }
    for (unsigned int i = 0; i < ms_kDataPool.GetQuantity(); ++i)
    {
        if (ms_kDataPool[i] != nullptr && pkConnector->IsObserving(ms_kDataPool[i]))
        {
            Unbind(ms_kDataPool[i], pkConnector);
        }
    }
}

void CGUIDataPool::Unregister(CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        Unregister(pkObject->GetDataPoolConnector());
    }
}

void CGUIDataPool::Unregister(DataPoolResource_t eID, CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        Unregister(eID, pkObject->GetDataPoolConnector());
    }
}

void CGUIDataPool::Unregister(DataPoolResource_t eID, CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr)
    {
        return;
    }
    CLock kPool(ms_kDataPoolSema);
    CDataPoolEntry* pkEntry = kPool.IsHeld() ? FindEntry(eID) : nullptr;
    if (pkEntry != nullptr)
    {
        Unbind(pkEntry, pkConnector);
    }
}

// Hands the connector a fresh copy of the entries it is bound to, in ID order. The walk stops when
// as many entries are done as it was bound to at the start: bound to IDs 3 and 8, it does not look
// beyond 8.
void CGUIDataPool::GetUpdate(CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr || pkConnector->GetNOFSubjects() == 0)
    {
        return;
    }
    CLock kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
    {
        return;
    }
    const unsigned int uiBound = pkConnector->GetNOFSubjects();
    unsigned int uiDelivered = 0;
    // The table is read afresh after each hand-over: the object may have changed the pool.
    for (unsigned int i = 0; i < ms_kDataPool.GetQuantity() && uiDelivered < uiBound; ++i)
    {
        CDataPoolEntry* pkEntry = ms_kDataPool[i];
        if (pkEntry == nullptr || !pkConnector->IsObserving(pkEntry))
        {
            continue;
        }
        CDataPoolEntry kSnapshot;
        const bool bCopied = kSnapshot.CopyContentFrom(*pkEntry);
        kPool.Release();
        if (bCopied)
        {
            pkConnector->OnNotification(kSnapshot);
        }
        // Counted even when the copy failed, since the count bounds the search, not the successful
        // deliveries.
        ++uiDelivered;
        kPool.Take();
        if (!kPool.IsHeld())
        {
            return;
        }
    }
}

// Remembers the binding by object ID, so it also works for an object that does not exist yet:
// NotifyOfCreation binds it later. An object that exists is bound at once and shown the present
// value.
void CGUIDataPool::AutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID)
{
    CLock kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
    {
        return;
    }
    ListNode<DataRegistryElement>* pkElement = FindRegistryElement(eObjectID);
    if (pkElement == nullptr)
    {
        DataRegistryElement kKey;
        kKey.m_eObjectID = eObjectID;
        ms_kDataRegistry.AddAtEnd(kKey);
        pkElement = ms_kDataRegistry.GetEnd().GetNode();
        // A failed append leaves the list's end at another element, or at none; comparing with the
        // key keeps the entry ID from going to the wrong object.
        if (pkElement == nullptr || !(pkElement->m_Value == kKey))
        {
            return;
        }
        ms_kRegistryIndex[eObjectID] = pkElement;
    }
    pkElement->m_Value.m_kEntryIDs.AddUniqueAtEnd(eID);
    kPool.Release();

    CGUIObject* pkObject =
        CGUI::ms_pkInstance != nullptr ? CGUI::ms_pkInstance->GetObjectByID(eObjectID, false) : nullptr;
    if (pkObject != nullptr)
    {
        Register(eID, pkObject);
    }
}

void CGUIDataPool::RemoveAutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID)
{
    CLock kPool(ms_kDataPoolSema);
    if (!kPool.IsHeld())
    {
        return;
    }
    Zt_TIterator<DataRegistryElement> it(FindRegistryElement(eObjectID));
    if (!it.IsInsideList())
    {
        return;
    }
    it->m_kEntryIDs.Remove(eID);
    kPool.Release();

    // Unbinding changes observer links only, so the element stays where it is.
    CGUIObject* pkObject =
        CGUI::ms_pkInstance != nullptr ? CGUI::ms_pkInstance->GetObjectByID(eObjectID, false) : nullptr;
    if (pkObject != nullptr)
    {
        Unregister(eID, pkObject);
    }
    if (it->m_kEntryIDs.GetQuantity() == 0)
    {
        kPool.Take();
        // The index entry goes first, because it points at the node that the next line removes.
        ms_kRegistryIndex.erase(eObjectID);
        ms_kDataRegistry.Remove(it.GetNode());
    }
}

// Completes AutoRegister for an object made after its registration. An object with ID 0 is left
// out, as are those without a registration.
void CGUIDataPool::NotifyOfCreation(CGUIObject* pkObject)
{
    if (pkObject == nullptr || pkObject->GetObjectID() == 0)
    {
        return;
    }
    Zt_TIterator<DataRegistryElement> it(FindRegistryElement(pkObject->GetObjectID()));
    if (!it.IsInsideList())
    {
        return;
    }
    // A copy: binding hands the entry to the object, which may change the registrations.
    const Zt_TListDoubleLinked<DataPoolResource_t> kEntryIDs(it->m_kEntryIDs);
    for (Zt_TIterator<DataPoolResource_t> kID = kEntryIDs.GetBegin(); kID.IsInsideList(); ++kID)
    {
        Register(*kID, pkObject);
    }
}

ListNode<CGUIDataPool::DataRegistryElement>* CGUIDataPool::FindRegistryElement(ObjectHandle_t eObjectID)
{
    const auto it = ms_kRegistryIndex.find(eObjectID);
    return it != ms_kRegistryIndex.end() ? it->second : nullptr;
}

void CGUIDataPool::EmptyRegistry()
{
    // Both go together, since the index points into the list. The caller holds the pool lock.
    ms_kRegistryIndex.clear();
    ms_kDataRegistry.RemoveAll();
}

// The registry is keyed by object, so finding the objects of one entry means asking each element.
Zt_TListDoubleLinked<ObjectHandle_t> CGUIDataPool::GetAutoRegisteredObservers(DataPoolResource_t eID)
{
    Zt_TListDoubleLinked<ObjectHandle_t> kObjects;
    for (Zt_TIterator<DataRegistryElement> it = ms_kDataRegistry.GetBegin(); it.IsInsideList(); ++it)
    {
        if (it->m_kEntryIDs.GetFind(eID).IsInsideList())
        {
            kObjects.AddAtEnd(it->m_eObjectID);
        }
    }
    return kObjects;
}

// Queues an entry at most once, however often it changes before delivery. Say that in pass 7 entry
// A has been delivered and B not yet. Another thread's change of A goes to the late list; a change
// of B finds it queued and adds nothing; a change of C is appended and still delivered in pass 7.
void CGUIDataPool::AddToNotificationQueue(CDataPoolEntry& rkEntry)
{
    CLock kQueue(ms_kNotificationQueueSema);
    if (!kQueue.IsHeld())
    {
        return;
    }
    if (ms_kDeliveringThread != std::thread::id() && ms_kDeliveringThread != std::this_thread::get_id() &&
        rkEntry.m_uiDeliveredInPass == ms_uiDeliveryPass)
    {
        ms_kLateNotifications.AddUniqueAtEnd(&rkEntry);
    }
    else
    {
        // Also the delivering thread's own change of a delivered entry: it waits for the
        // entry's next change, so that two bound objects cannot echo each other for ever.
        ms_kPendingNotifications.AddUniqueAtEnd(&rkEntry);
    }
    // Wakes a main loop that waits for input.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (CGUI::ms_bRunning && rkRegistry.HasInputMedia())
    {
        rkRegistry.GetInputMedia().StopIdle();
    }
}

bool CGUIDataPool::HasPendingNotifications()
{
    CLock kQueue(ms_kNotificationQueueSema);
    return kQueue.IsHeld() && ms_kPendingNotifications.GetQuantity() > 0;
}

// Called after a failure with the queue lock held. Take a queue of A, B, C and D with B failing:
// the node after B is C, so A and B go, while C and D stay for the next pass. If B was taken out
// of the queue during its delivery, GetNode gives null and the iterator's saved next node marks
// the end instead.
void CGUIDataPool::DropDeliveredNotifications(const Zt_TSafeIterator<CDataPoolEntry*>& rkPosition)
{
    // The queue is delivered from its start and grows only at its end, so everything before
    // the node after the failing one has been delivered in this pass.
    ListNode<CDataPoolEntry*>* pkStop =
        rkPosition.GetNode() != nullptr ? rkPosition.GetNode()->m_pNext : rkPosition.GetSaveNextNode();
    ListNode<CDataPoolEntry*>* pkNode = ms_kPendingNotifications.GetBegin().GetNode();
    while (pkNode != nullptr && pkNode != pkStop)
    {
        ListNode<CDataPoolEntry*>* pkNext = pkNode->m_pNext;
        ms_kPendingNotifications.Remove(pkNode);
        pkNode = pkNext;
    }
}

// Delivers the queue from its start until nothing is left, including entries appended during the
// pass. The queue lock is given up around each delivery, so receivers and other threads can queue
// entries meanwhile. A failing receiver ends the pass: its entry is dropped, the rest stays
// queued, and the exception goes on to the caller.
void CGUIDataPool::ProcessNotifications()
{
    CLock kQueue(ms_kNotificationQueueSema);
    if (!kQueue.IsHeld())
    {
        return;
    }
    // Registered with the queue, so entries appended or removed meanwhile are seen; it is only
    // touched, made and dropped while the queue lock is held.
    Zt_TSafeIterator<CDataPoolEntry*> it(&ms_kPendingNotifications,
                                         ms_kPendingNotifications.GetBegin().GetNode());
    ms_kDeliveringThread = std::this_thread::get_id();
    // Raised before the first delivery, so stamps from earlier passes no longer match.
    ++ms_uiDeliveryPass;
    while (it.GetNode() != nullptr)
    {
        CDataPoolEntry* pkEntry = *it;
        // Stamped while the lock is still held: a change another thread makes from here on goes to
        // the late list and is announced in the next pass, as this delivery may already have read
        // the old value.
        pkEntry->m_uiDeliveredInPass = ms_uiDeliveryPass;
        kQueue.Release();
        Zt_String kReceiver;
        // Read before the delivery: an observer may delete the entry.
        const DataPoolResource_t eID = pkEntry->GetDataPoolID();
        try
        {
            pkEntry->NotifyDataPoolConnectors(&kReceiver);
        }
        catch (...)
        {
            // Kept for whoever catches the exception and fetches the text with TakeFailedDelivery;
            // the exception itself is passed on unchanged.
            FailedDelivery() = Zt_String(" Entry ") + Zt_String(static_cast<int>(eID)) +
                               " was delivered to " + kReceiver + ".";
            // Without this the failing entry would be delivered, and fail, on every pass.
            kQueue.Take();
            DropDeliveredNotifications(it);
            it.SetList(nullptr);
            EndDeliveryPass();
            throw;
        }
        kQueue.Take();
        ++it;
    }
    // Cleared only now, not entry by entry, so that a receiver's change of a delivered entry finds
    // it still queued. This must come before EndDeliveryPass, which puts the late entries into the
    // emptied list.
    ms_kPendingNotifications.RemoveAll();
    it.SetList(nullptr);
    EndDeliveryPass();
}

Zt_String& CGUIDataPool::FailedDelivery()
{
    static Zt_String s_kFailedDelivery;
    return s_kFailedDelivery;
}

// Hands the text out once and empties it, so that a later failure elsewhere is not reported with
// an old delivery.
Zt_String CGUIDataPool::TakeFailedDelivery()
{
    Zt_String kDelivery = FailedDelivery();
    FailedDelivery() = Zt_String();
    return kDelivery;
}

void CGUIDataPool::EndDeliveryPass()
{
    for (Zt_TIterator<CDataPoolEntry*> it = ms_kLateNotifications.GetBegin(); it.IsInsideList(); ++it)
    {
        ms_kPendingNotifications.AddUniqueAtEnd(*it);
    }
    ms_kLateNotifications.RemoveAll();
    ms_kDeliveringThread = std::thread::id();
}

void CGUIDataPool::Unqueue(CDataPoolEntry* pkEntry)
{
    ms_kPendingNotifications.Remove(pkEntry);
    ms_kLateNotifications.Remove(pkEntry);
}

void CGUIDataPool::UnqueueAll()
{
    ms_kPendingNotifications.RemoveAll();
    ms_kLateNotifications.RemoveAll();
}

// Replaces the pool's layout with the file's. Once the file is open, every outcome runs through
// the clean-up below the catches. A failure keeps what was read so far, and only a file read to
// its closing tag returns true.
bool CGUIDataPool::ReadDataPoolFromFile(const Zt_String& kName, const Zt_String& kNamedBy)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    Zt_String kFileName(kName);
    if (rkRegistry.GetResourceManager().GetPredictResourceFileExtension())
    {
        try
        {
            kFileName += rkRegistry.GetStreamReader().GetFileSuffix();
        }
        catch (const CGUIException&)
        {
            // Without a reader there is nothing to read with; the reader lookup has logged why.
            return false;
        }
    }
    // From here on the old registrations and the queue are gone, even if the file then turns out
    // not to open.
    Clear();

    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Zt_File* pkFile =
        rkFiles.OpenNamed(kFileName,
                          Zt_String("CGUIDataPool::ReadDataPoolFromFile: Could not load file '") +
                              StringOperations::Quoted(kFileName) + "'.\n",
                          kNamedBy);
    if (pkFile == nullptr)
    {
        return false;
    }

    CGUIStreamReader* pkReader = nullptr;
    bool bRead = false;
    Zt_String kFailure;
    // The entries from the one being read on are lost with a failure.
    long long llEnd = 0;
    long long llReading = cllBeforeEntries;
    try
    {
        pkReader = &rkRegistry.GetStreamReader();
        pkReader->SetStreamingFile(pkFile, kFileName);
        // Its failures are named in this reader's line.
        pkReader->SetQuiet(true);
        pkReader->DeleteCommentTag("DataPool");
        const unsigned int uiVersion = pkReader->ReadStreamingFileHeader();
        if (uiVersion > cuiFileVersion)
        {
            throw Refusal_t{
                pkReader->Located(Zt_String("CGUIDataPool::ReadDataPoolFromFile: Invalid file version ") +
                                  Zt_String(uiVersion) + ".\n")};
        }
        const long long llFirst = pkReader->ReadInt("IDofFirstEntry");
        const unsigned int uiFirstLine = pkReader->GetLineNumber();
        const int iWrittenCount = pkReader->ReadInt("NumberOfEntries");
        if (llFirst < 0)
        {
            FailFile(kFileName, *pkReader, EntriesFault(llFirst, 0, 0), uiFirstLine);
        }
        // As every count of a file: a negative one, or one other than the entries held, is named
        // at its line and the entries are read as the file holds them.
        const long long llCount = pkReader->EntriesToRead(
            {"CGUIDataPool::ReadDataPoolFromFile:", nullptr, "NumberOfEntries", "DataPoolEntry", "entry"},
            iWrittenCount);
        const std::string kFault = EntriesFault(llFirst, llCount, pkFile->GetRemainingBytes());
        if (!kFault.empty())
        {
            // A first ID past the last is named where it stands; a count that runs past it, at the count.
            FailFile(kFileName, *pkReader, kFault,
                     static_cast<unsigned long long>(llFirst) >= cullMaxFileEntries ? uiFirstLine : 0);
        }
        // IDs below the first one exist too: first ID 10 with 5 entries makes a pool of 15, of
        // which the file fills 10 to 14.
        llEnd = llFirst + llCount;
        if (!SetNOFDataPoolResources(static_cast<unsigned int>(llEnd)))
        {
            throw CGUIException();
        }
        for (long long llID = llFirst; llID < llEnd; ++llID)
        {
            llReading = llID;
            const DataPoolResource_t eID = static_cast<DataPoolResource_t>(llID);
            pkReader->DeleteCommentTag("DataPoolEntry");
            const int iCount = pkReader->ReadInt("NumberOfObservers");
            // Noted before the Observers tag is skipped, so that the check of the count still
            // knows where the count stood.
            const unsigned int uiCountAt = pkReader->GetPlace();
            pkReader->DeleteCommentTag("Observers");
            const unsigned int uiObservers =
                pkReader->EntriesToRead({"CGUIDataPool::ReadDataPoolFromFile:", nullptr, "NumberOfObservers",
                                         "ObserverObjectID", "observer", nullptr, uiCountAt},
                                        iCount);
            for (unsigned int i = 0; i < uiObservers; ++i)
            {
                AutoRegister(eID, pkReader->ReadObjectID("ObserverObjectID"));
            }
            pkReader->DeleteCommentTag("/Observers");
            // Version 2 gives an entry one value, version 3 a table; below 2 only the observers
            // are read.
            if (uiVersion == 2)
            {
                CGUIValue kValue;
                kValue.ReadFromStream();
                Set(eID, kValue, 0, 0);
            }
            else if (uiVersion >= 3)
            {
                const long long llRows = pkReader->ReadWrittenUInt("RowCount");
                const unsigned int uiRowLine = pkReader->GetLineNumber();
                const long long llColumns = pkReader->ReadWrittenUInt("ColumnCount");
                // A table past the limit is refused before its values are looked at, as a list past
                // its limit is.
                if (llRows >= 0 && llColumns >= 0 &&
                    static_cast<unsigned long long>(llRows) * static_cast<unsigned long long>(llColumns) >
                        cullMaxFileValues)
                {
                    FailCounts(*pkReader, llID, llRows, llColumns);
                }
                unsigned int uiRows = 0;
                unsigned int uiColumns = 0;
                const bool bValues =
                    TableToRead(*pkReader, llID, uiRowLine, llRows, llColumns, uiRows, uiColumns);
                const unsigned long long ullValues = static_cast<unsigned long long>(uiRows) * uiColumns;
                // Checked again, since TableToRead may have enlarged the table: 2 rows of 3
                // columns written with 2,000,000 values held would become 2 rows of 1,000,000.
                if (ullValues > cullMaxFileValues)
                {
                    FailCounts(*pkReader, llID, uiRows, uiColumns);
                }
                // Only a file whose form shows no values ahead gets here with more than it holds.
                if (bValues && ullValues > pkFile->GetRemainingBytes())
                {
                    FailFile(kFileName, *pkReader,
                             "Entry " + std::to_string(llID) + " holds " + std::to_string(ullValues) +
                                 " values, more than the " + std::to_string(pkFile->GetRemainingBytes()) +
                                 " bytes after it can hold");
                }
                // Sized only after the checks above, since the table's size comes from the file.
                // An entry without values becomes one cell, which Set fills with 0.
                SetQuantity(eID, bValues ? uiColumns : 1, bValues ? uiRows : 1, false);
                if (!bValues)
                {
                    Set(eID, CGUIValue(0), 0, 0);
                }
                for (unsigned int uiRow = 0; bValues && uiRow < uiRows; ++uiRow)
                {
                    for (unsigned int uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
                    {
                        CGUIValue kValue;
                        kValue.ReadFromStream();
                        Set(eID, kValue, uiColumn, uiRow);
                    }
                }
            }
            // Its values are in: a failure at its closing tag loses it no longer.
            llReading = llID + 1;
            pkReader->DeleteCommentTag("/DataPoolEntry");
        }
        // Needed when the file holds no entries: the loop then does not move llReading on from
        // cllBeforeEntries, and a fault at the closing tag would be reported as if the entries had
        // not been read.
        llReading = llEnd;
        pkReader->DeleteCommentTag("/DataPool");
        bRead = true;
    }
    catch (const Refusal_t& rkRefusal)
    {
        kFailure = rkRefusal.m_kLine;
    }
    catch (const CGUIStreamingStopException&)
    {
        // Ctrl-C: nothing is wrong with the file.
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetFileName(kFileName);
        kFailure = Zt_String("CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception. ") +
                   pkReader->ReportOf(rkException);
    }
    catch (...)
    {
        kFailure = Zt_String("CGUIDataPool::ReadDataPoolFromFile: Error while reading DataPool from file.");
    }
    if (pkReader != nullptr)
    {
        // The reader is shared, so quiet mode and its link to the file are undone before the file
        // is closed, whatever ended the reading.
        pkReader->SetQuiet(false);
        pkReader->ResetStreamingFile();
    }
    rkFiles.Close(pkFile);
    if (!kFailure.IsEmpty())
    {
        const std::string kLost = LostEntries(llEnd, llReading);
        unsigned int uiLength = kFailure.GetLength();
        // Only a report that ends in a line break takes the sentence: breaks and spaces at its end
        // are cut, the sentence follows after one space, and the break is put back. The text of
        // the general catch has no line break and is logged as it stands.
        if (!kLost.empty() && uiLength > 0 && kFailure.GetCharacterUTF32At(uiLength - 1) == '\n')
        {
            while (uiLength > 0 && (kFailure.GetCharacterUTF32At(uiLength - 1) == '\n' ||
                                    kFailure.GetCharacterUTF32At(uiLength - 1) == ' '))
            {
                --uiLength;
            }
            kFailure = kFailure.SubString(0, uiLength) + " " + kLost.c_str() + "\n";
        }
        LogError(kFailure);
    }
    return bRead;
}

// Writes tags, counts and values in the order in which ReadDataPoolFromFile reads them, rows
// outside and columns inside, so the two methods must change together. A failure while writing is
// held back until the file object is deleted and the writer released, and is then logged and
// thrown as CGUIException.
void CGUIDataPool::WriteDataPoolToFile(const Zt_String& kName)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    const Zt_String kWriteFailure =
        Zt_String("CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '") + kName + "'.\n";
    Zt_PlatformFile* pkFile = rkRegistry.GetFileSystem().OpenPlatformFile(kName, Zt_File::cuiModeWrite);
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        LogError(Zt_String("CGUIDataPool::WriteDataPoolToFile: Could not open file '") +
                 StringOperations::Quoted(kName) + "'.\n");
        delete pkFile;
        LogError(kWriteFailure);
        throw CGUIException();
    }

    bool bWritten = false;
    CGUIStreamWriter* pkWriter = nullptr;
    try
    {
        pkWriter = &rkRegistry.GetStreamWriter();
        pkWriter->SetStreamingFile(pkFile);
        const unsigned int uiCount = GetNOFDataPoolResources();
        pkWriter->WriteCommentTag("DataPool");
        pkWriter->WriteStreamingFileHeader(static_cast<int>(cuiFileVersion));
        pkWriter->WriteInt(0, "IDofFirstEntry");
        pkWriter->WriteInt(static_cast<int>(uiCount), "NumberOfEntries");
        for (unsigned int uiID = 0; uiID < uiCount; ++uiID)
        {
            const DataPoolResource_t eID = static_cast<DataPoolResource_t>(uiID);
            pkWriter->WriteCommentTag("DataPoolEntry");
            const Zt_TListDoubleLinked<ObjectHandle_t> kObjects = GetAutoRegisteredObservers(eID);
            pkWriter->WriteInt(static_cast<int>(kObjects.GetQuantity()), "NumberOfObservers");
            pkWriter->WriteCommentTag("Observers");
            for (Zt_TIterator<ObjectHandle_t> it = kObjects.GetBegin(); it.IsInsideList(); ++it)
            {
                pkWriter->WriteObjectID(*it, "ObserverObjectID");
            }
            pkWriter->WriteCommentTag("/Observers");
            // Presets for a slot without an entry: GetQuantity and Get leave their arguments alone
            // there, so one default value is written and the file's entries stay in step with the
            // IDs.
            unsigned int uiColumns = 1;
            unsigned int uiRows = 1;
            GetQuantity(eID, uiColumns, uiRows);
            pkWriter->WriteUInt(uiRows, "RowCount");
            pkWriter->WriteUInt(uiColumns, "ColumnCount");
            for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
            {
                for (unsigned int uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
                {
                    CGUIValue kValue;
                    Get(eID, kValue, uiColumn, uiRow);
                    kValue.WriteToStream(false);
                }
            }
            pkWriter->WriteCommentTag("/DataPoolEntry");
        }
        pkWriter->WriteCommentTag("/DataPool");
        bWritten = !pkWriter->HasWriteFailed();
    }
    catch (...)
    {
        bWritten = false;
    }
    pkFile->Reset();
    if (pkWriter != nullptr)
    {
        // The writer is shared and must not keep a pointer to the file object that is deleted
        // next.
        pkWriter->SetStreamingFile(nullptr);
    }
    delete pkFile;
    if (!bWritten)
    {
        LogError(kWriteFailure);
        throw CGUIException();
    }
}
