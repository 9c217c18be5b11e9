#pragma once

#include <cstdint>

#include "core/CGUIObserver.h"
#include "core/CGUISubject.h"
#include "core/CGUIValue.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

class CGUIDataPool;
class CGUIObject;

// One data-pool entry: a matrix of values, columns x rows, at least 1 x 1; the value at
// column c, row r has index c + r x columns. The observers of its subject part are the
// connectors bound to it (delivery); its observer part observes the subject parts of the
// same connectors (write-back). Its operations take no lock: the pool's take it around them.
class CDataPoolEntry : public CGUIObserver, public CGUISubject
{
    friend class CGUIDataPool;

public:
    typedef void (*Callback_t)(CDataPoolEntry&);

    CDataPoolEntry();
    explicit CDataPoolEntry(const CGUIValue& kValue);
    ~CDataPoolEntry() override;

    // Write-back from a bound object: stores the value under the pool lock.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int uiColumn,
                        unsigned int uiRow) override;
    using CGUIObserver::OnNotification;

    // The value at (column, row), or the value at column 0, row 0 when the column or the row
    // lies outside the entry.
    virtual CGUIValue& Get(unsigned int uiColumn, unsigned int uiRow);
    // Stores and queues the entry, unless the value equals the present one in type and
    // content or the column or the row lies outside the entry (which changes nothing).
    virtual void Set(const CGUIValue& kValue, unsigned int uiColumn, unsigned int uiRow);
    // Takes over the other's ID, callback and bindings, not its values or dimensions.
    virtual CDataPoolEntry& operator=(const CDataPoolEntry& kOther);

    // Does nothing: bindings are made on the subject part.
    void AddObserver(CGUIObserver*) {}

    // 0 columns or rows are refused. With keep, values inside both the old and the new
    // dimensions stay at their column and row; all others are default values.
    void SetQuantity(unsigned int uiColumns, unsigned int uiRows, const bool& bKeep);
    void GetQuantity(unsigned int& ruiColumns, unsigned int& ruiRows) const
    {
        ruiColumns = m_uiColumns;
        ruiRows = m_uiRows;
    }
    unsigned int GetNOFColumns() const { return m_uiColumns; }
    unsigned int GetNOFRows() const { return m_uiRows; }
    DataPoolResource_t GetDataPoolID() const { return m_eID; }

    // Hands a copy of the entry, taken under the pool lock, to every bound connector and then
    // to the callback. Connectors may unbind, die or delete this entry meanwhile. When one of
    // them throws, *pkReceiver (when given) names it before the exception goes on: "object ID 20
    // (CLevelBar)", "a connector (CMyConnector)" or "its callback".
    void NotifyDataPoolConnectors(Zt_String* pkReceiver = nullptr);

private:
    CDataPoolEntry(const CDataPoolEntry&) = delete;

    // Copies dimensions, values, ID and callback; false when memory ran out.
    bool CopyContentFrom(const CDataPoolEntry& kOther);

    unsigned int m_uiColumns;
    unsigned int m_uiRows;
    Zt_TArray<CGUIValue> m_kValues;
    DataPoolResource_t m_eID;
    Callback_t m_pfCallback;
    // The delivery pass that last began handing this entry out; under the queue lock, never copied.
    std::uint64_t m_uiDeliveredInPass = 0;
};
