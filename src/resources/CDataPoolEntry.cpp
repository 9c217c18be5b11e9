/*
 * Stores a matrix of values and carries changes between it and the connectors bound to it. A write
 * goes through Set, which stores a changed value and queues the entry; delivery is a separate
 * step, in which NotifyDataPoolConnectors takes a snapshot and hands that to the connectors and
 * the callback. Write-back from an object comes in through OnNotification, which takes the pool
 * lock around Set. Dimensions and value array must change together, because each index is computed
 * from the dimensions and then checked against the array's size.
 */
#include "resources/CDataPoolEntry.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUITrace.h"
#include "core/CaughtException.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUIDataPool.h"

#include <typeinfo>
#include <utility>

namespace
{
// What Get answers for an entry whose values could not be allocated; reset at each use.
CGUIValue& EmptyValue()
{
    // One value per thread, so that threads given this fallback do not share it.
    thread_local CGUIValue s_kEmpty;
    s_kEmpty = CGUIValue();
    return s_kEmpty;
}

// Index of (column, row) in a matrix of the given dimensions; past every value when either lies
// outside it, so that a column past the width never reaches a cell of the next row.
unsigned long long IndexOf(unsigned int uiColumn, unsigned int uiRow, unsigned int uiColumns,
                           unsigned int uiRows)
{
    if (uiColumn >= uiColumns || uiRow >= uiRows)
    {
        // This exceeds any unsigned int quantity, so one comparison with the array size catches
        // it. Without the test, column 3, row 0 of a 3 x 2 matrix would give index 3, which is
        // column 0, row 1.
        return ~0ull;
    }
    return static_cast<unsigned long long>(uiColumn) + static_cast<unsigned long long>(uiRow) * uiColumns;
}
} // namespace

CDataPoolEntry::CDataPoolEntry()
    : m_uiColumns(1), m_uiRows(1), m_kValues(1), m_eID(static_cast<DataPoolResource_t>(0)),
      m_pfCallback(nullptr)
{
}

CDataPoolEntry::CDataPoolEntry(const CGUIValue& kValue) : CDataPoolEntry()
{
    // The array is empty if its allocation failed; the value is then dropped.
    if (m_kValues.GetQuantity() == 1)
    {
        m_kValues[0] = kValue;
    }
}

CDataPoolEntry::~CDataPoolEntry()
{
    // An entry never stays in the queue beyond its life.
    if (CGUIDataPool::ms_kNotificationQueueSema.Enter(0xFFFFFFFF))
    {
        CGUIDataPool::Unqueue(this);
        CGUIDataPool::ms_kNotificationQueueSema.Leave();
    }
}

void CDataPoolEntry::OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int uiColumn,
                                    unsigned int uiRow)
{
    if (!CGUIDataPool::ms_kDataPoolSema.Enter(0xFFFFFFFF))
    {
        return;
    }
    try
    {
        Set(kValue, uiColumn, uiRow);
    }
    catch (...)
    {
        // Without this release an exception from Set would leave the pool lock held.
        CGUIDataPool::ms_kDataPoolSema.Leave();
        throw;
    }
    CGUIDataPool::ms_kDataPoolSema.Leave();
}

CGUIValue& CDataPoolEntry::Get(unsigned int uiColumn, unsigned int uiRow)
{
    const unsigned long long ullIndex = IndexOf(uiColumn, uiRow, m_uiColumns, m_uiRows);
    if (ullIndex < m_kValues.GetQuantity())
    {
        // This refers to the stored value itself. Writing through it skips the comparison and the
        // queueing in Set, and SetQuantity replaces the array behind it.
        return m_kValues[static_cast<unsigned int>(ullIndex)];
    }
    return m_kValues.GetQuantity() > 0 ? m_kValues[0] : EmptyValue();
}

void CDataPoolEntry::Set(const CGUIValue& kValue, unsigned int uiColumn, unsigned int uiRow)
{
    const CGUIValue kCurrent(Get(uiColumn, uiRow));
    // A change of type alone counts as a change. Writing back the value already held ends here, so
    // it does not queue the entry again.
    if (kValue.GetType() == kCurrent.GetType() && !(kValue != kCurrent))
    {
        return;
    }
    const unsigned long long ullIndex = IndexOf(uiColumn, uiRow, m_uiColumns, m_uiRows);
    if (ullIndex >= m_kValues.GetQuantity())
    {
        // For a position outside the matrix the comparison above was made with the value at 0, 0;
        // whichever way it went, nothing is stored or queued.
        return;
    }
    m_kValues[static_cast<unsigned int>(ullIndex)] = kValue;
    CGUIDataPool::AddToNotificationQueue(*this);
}

CDataPoolEntry& CDataPoolEntry::operator=(const CDataPoolEntry& kOther)
{
    // Assigning to itself would add to the very lists being walked below.
    if (&kOther == this)
    {
        return *this;
    }
    m_eID = kOther.m_eID;
    m_pfCallback = kOther.m_pfCallback;
    for (Zt_TIterator<CGUIObserver*> it = kOther.m_kObservers.GetBegin(); it.IsInsideList(); ++it)
    {
        // The qualified call is needed because the entry's own AddObserver does nothing. Bindings
        // are added to those already present; none is removed here.
        CGUISubject::AddObserver(*it);
    }
    for (Zt_TIterator<CGUISubject*> it = kOther.m_kSubjects.GetBegin(); it.IsInsideList(); ++it)
    {
        (*it)->AddObserver(this);
    }
    return *this;
}

void CDataPoolEntry::SetQuantity(unsigned int uiColumns, unsigned int uiRows, const bool& bKeep)
{
    if (uiColumns == 0 || uiRows == 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", "DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n");
        return;
    }
    if (uiColumns == m_uiColumns && uiRows == m_uiRows)
    {
        return;
    }
    const unsigned long long ullCount = static_cast<unsigned long long>(uiColumns) * uiRows;
    // The product is formed in 64 bits: 65536 x 65536 would wrap to 0 in 32. A count that does not
    // fit asks for 0 values, so the check below refuses it just like a failed allocation.
    Zt_TArray<CGUIValue> kValues(ullCount <= 0xFFFFFFFFull ? static_cast<unsigned int>(ullCount) : 0);
    if (kValues.GetQuantity() != ullCount)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            "ERROR: ", Zt_String("DataPoolEntry::SetMaxSize: Could not allocate ") + Zt_String(uiColumns) +
                           "/" + Zt_String(uiRows) + ". Ignored. \n");
        return;
    }
    if (bKeep)
    {
        // The index of a kept value can change. From 3 x 2 to 2 x 3, the value at column 0, row 1
        // moves from index 3 to index 2, column 2 is dropped and row 2 holds defaults.
        const unsigned int uiCommonColumns = uiColumns < m_uiColumns ? uiColumns : m_uiColumns;
        const unsigned int uiCommonRows = uiRows < m_uiRows ? uiRows : m_uiRows;
        for (unsigned int uiRow = 0; uiRow < uiCommonRows; ++uiRow)
        {
            for (unsigned int uiColumn = 0; uiColumn < uiCommonColumns; ++uiColumn)
            {
                const unsigned long long ullOld = IndexOf(uiColumn, uiRow, m_uiColumns, m_uiRows);
                if (ullOld < m_kValues.GetQuantity())
                {
                    kValues[static_cast<unsigned int>(IndexOf(uiColumn, uiRow, uiColumns, uiRows))] =
                        m_kValues[static_cast<unsigned int>(ullOld)];
                }
            }
        }
    }
    // The entry is altered only from here on, so the refusals above leave it as it was. Resizing
    // does not queue the entry.
    m_uiColumns = uiColumns;
    m_uiRows = uiRows;
    m_kValues = std::move(kValues);
}

bool CDataPoolEntry::CopyContentFrom(const CDataPoolEntry& kOther)
{
    // The array goes first because its size shows whether the copy succeeded. Bindings are left
    // out, so a snapshot filled this way has no connectors of its own.
    m_kValues = kOther.m_kValues;
    if (m_kValues.GetQuantity() != kOther.m_kValues.GetQuantity())
    {
        return false;
    }
    m_uiColumns = kOther.m_uiColumns;
    m_uiRows = kOther.m_uiRows;
    m_eID = kOther.m_eID;
    m_pfCallback = kOther.m_pfCallback;
    return true;
}

namespace
{
// The connector, by the object it is bound to when it has one.
Zt_String Receiver(const CDataPoolConnector& rkConnector)
{
    const CGUIObject* pkObject = rkConnector.GetObject();
    if (pkObject == nullptr)
    {
        // The connector is passed by reference, so typeid names its derived class.
        return Zt_String("a connector (") + NCaught::ClassName(typeid(rkConnector)) + ")";
    }
    return Zt_String("object ID ") + Zt_String(static_cast<int>(pkObject->GetObjectID())) + " (" +
           NCaught::ClassName(typeid(*pkObject)) + ")";
}
} // namespace

void CDataPoolEntry::NotifyDataPoolConnectors(Zt_String* pkReceiver)
{
    CDataPoolEntry kSnapshot;
    if (!CGUIDataPool::TakeSnapshot(*this, kSnapshot))
    {
        return;
    }
    // The registered iterator survives connectors unbinding or dying, and this entry being
    // deleted: its list then detaches it and the walk ends. After the walk only the
    // snapshot is used.
    Zt_TSafeIterator<CGUIObserver*> it(&m_kObservers, m_kObservers.GetBegin().GetNode());
    while (it.GetNode() != nullptr)
    {
        CDataPoolConnector* pkConnector = dynamic_cast<CDataPoolConnector*>(*it);
        if (pkConnector != nullptr)
        {
            try
            {
                // The connectors share one snapshot, so a change that one makes to it is seen by
                // those after it and by the callback, but not by the live entry.
                pkConnector->OnNotification(kSnapshot);
            }
            catch (...)
            {
                // Named before it may go with the exception's unwinding.
                if (pkReceiver != nullptr)
                {
                    *pkReceiver = Receiver(*pkConnector);
                }
                // An exception ends the delivery: the remaining connectors and the callback are
                // not called.
                throw;
            }
        }
        ++it;
    }
    if (kSnapshot.m_pfCallback != nullptr)
    {
        try
        {
            // The callback also gets the snapshot, as this entry may be gone by now.
            kSnapshot.m_pfCallback(kSnapshot);
        }
        catch (...)
        {
            if (pkReceiver != nullptr)
            {
                *pkReceiver = Zt_String("its callback");
            }
            throw;
        }
    }
}
