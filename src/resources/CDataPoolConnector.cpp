/*
 * Passes a data-pool entry delivered to the connector on to its bound GUI object, if it has one.
 */
#include "resources/CDataPoolConnector.h"

#include "core/CGUIObject.h"
#include "resources/CDataPoolEntry.h"

CDataPoolConnector::CDataPoolConnector(CGUIObject* pkObject) : m_pkObject(pkObject) {}

CDataPoolConnector::~CDataPoolConnector() {}

void CDataPoolConnector::OnNotification(CDataPoolEntry& rkEntry)
{
    if (m_pkObject != nullptr)
    {
        m_pkObject->SetValue(rkEntry);
    }
}
