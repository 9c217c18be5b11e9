#pragma once

#include "core/CGUIObserver.h"
#include "core/CGUISubject.h"

class CGUIObject;
class CDataPoolEntry;

// Binds one GUI object to data-pool entries in both directions: entries deliver to
// it (it observes them), and the object's own value changes reach the entries
// through its subject part. Created by the object on first request and owned by it.
class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    explicit CDataPoolConnector(CGUIObject* pkObject) : m_pkObject(pkObject) {}
    ~CDataPoolConnector() override {}

    using CGUIObserver::OnNotification;
    // Hands the entry to the object's SetValue.
    virtual void OnNotification(CDataPoolEntry& rkEntry);

    CGUIObject* GetObject() const { return m_pkObject; }
    // How many entries the connector observes.
    unsigned int GetNOFSubjects() const { return m_kSubjects.GetQuantity(); }

private:
    CDataPoolConnector(const CDataPoolConnector&) = delete;
    CDataPoolConnector& operator=(const CDataPoolConnector&) = delete;

    CGUIObject* m_pkObject;
};
