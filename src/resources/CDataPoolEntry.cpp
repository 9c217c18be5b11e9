#include "resources/CDataPoolEntry.h"

#include "resources/CDataPoolConnector.h"

CDataPoolEntry::CDataPoolEntry()
    : m_uiColumns(1), m_uiRows(1), m_kValues(1), m_eID(DataPoolResource_t(0)), m_pfCallback(nullptr)
{
}

CDataPoolEntry::CDataPoolEntry(const CGUIValue& kValue)
    : m_uiColumns(1), m_uiRows(1), m_kValues(1), m_eID(DataPoolResource_t(0)), m_pfCallback(nullptr)
{
    if (m_kValues.GetQuantity() == 1)
    {
        m_kValues[0] = kValue;
    }
}

CDataPoolEntry::~CDataPoolEntry() {}

CGUIValue& CDataPoolEntry::Get(unsigned int uiColumn, unsigned int uiRow)
{
    if (uiColumn >= m_uiColumns || uiRow >= m_uiRows)
    {
        uiColumn = 0;
        uiRow = 0;
    }
    return m_kValues[uiColumn + uiRow * m_uiColumns];
}

void CDataPoolEntry::NotifyDataPoolConnectors()
{
    // Every observer of the subject part is a connector; they may detach meanwhile.
    for (Zt_TSafeIterator<CGUIObserver*> kIt = m_kObservers.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() != nullptr)
        {
            static_cast<CDataPoolConnector*>(*kIt)->OnNotification(*this);
        }
    }
    if (m_pfCallback != nullptr)
    {
        m_pfCallback(*this);
    }
}
