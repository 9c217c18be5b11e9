#include "resources/CDataPoolConnector.h"

#include "core/CGUIObject.h"

void CDataPoolConnector::OnNotification(CDataPoolEntry& rkEntry)
{
    if (m_pkObject != nullptr)
    {
        m_pkObject->SetValue(rkEntry);
    }
}
