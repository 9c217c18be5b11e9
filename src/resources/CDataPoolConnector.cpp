#include "resources/CDataPoolConnector.h"

#include "resources/CDataPoolEntry.h"

CDataPoolConnector::CDataPoolConnector(CGUIObject* pkObject) : m_pkObject(pkObject) {}

CDataPoolConnector::~CDataPoolConnector() {}

void CDataPoolConnector::OnNotification(CDataPoolEntry&) {}
