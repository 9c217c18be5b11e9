#pragma once

#include "core/CGUIObserver.h"
#include "core/CGUISubject.h"
#include "core/CGUIValue.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_TArray.h"

// One entry of the data pool: a matrix of values (columns x rows, at least 1 x 1).
// Its subject part is observed by the connectors bound to it (delivery); its
// observer part observes the same connectors (write-back).
class CDataPoolEntry : public CGUIObserver, public CGUISubject
{
public:
    typedef void (*Callback_t)(CDataPoolEntry&);

    CDataPoolEntry();
    explicit CDataPoolEntry(const CGUIValue& kValue);
    ~CDataPoolEntry() override;

    // The value at (column, row); outside the matrix the value at (0, 0).
    virtual CGUIValue& Get(unsigned int uiColumn, unsigned int uiRow);

    // Bindings are made on the subject part; this one does nothing.
    void AddObserver(CGUIObserver* /*pkObserver*/) {}

    // Delivers the entry to every bound connector, then to the callback.
    void NotifyDataPoolConnectors();

    DataPoolResource_t GetDataPoolID() const { return m_eID; }
    void SetDataPoolID(const DataPoolResource_t& eID) { m_eID = eID; }
    void SetCallback(Callback_t pfCallback) { m_pfCallback = pfCallback; }
    unsigned int GetNOFColumns() const { return m_uiColumns; }
    unsigned int GetNOFRows() const { return m_uiRows; }

private:
    CDataPoolEntry(const CDataPoolEntry&) = delete;
    CDataPoolEntry& operator=(const CDataPoolEntry&) = delete;

    unsigned int m_uiColumns;
    unsigned int m_uiRows;
    Zt_TArray<CGUIValue> m_kValues;
    DataPoolResource_t m_eID;
    Callback_t m_pfCallback;
};
