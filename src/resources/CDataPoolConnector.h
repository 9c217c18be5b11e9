#pragma once

#include "core/CGUIObserver.h"
#include "core/CGUISubject.h"

class CGUIObject;
class CDataPoolEntry;

// Binds one GUI object to data-pool entries in both directions: the entries' subject parts
// deliver to it, and its own subject part writes the object's values back to them.
class CDataPoolConnector : public CGUIObserver, public CGUISubject
{
public:
    explicit CDataPoolConnector(CGUIObject* pkObject = nullptr);
    ~CDataPoolConnector() override;

    using CGUIObserver::OnNotification;
    // Hands the entry to the object's SetValue; without an object nothing happens.
    virtual void OnNotification(CDataPoolEntry& rkEntry);

    CGUIObject* GetObject() const { return m_pkObject; }
    void SetObject(CGUIObject* pkObject) { m_pkObject = pkObject; }

    // The number of entry subjects this connector observes, and whether it observes one.
    unsigned int GetNOFSubjects() const { return m_kSubjects.GetQuantity(); }
    bool IsObserving(const CGUISubject* pkSubject) const
    {
        return m_kSubjects.GetFind(const_cast<CGUISubject*>(pkSubject)).IsInsideList();
    }

private:
    CDataPoolConnector(const CDataPoolConnector&) = delete;
    CDataPoolConnector& operator=(const CDataPoolConnector&) = delete;

    CGUIObject* m_pkObject;
};
