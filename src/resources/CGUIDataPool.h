#pragma once

#include "core/ResourceIDs.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"

class CDataPoolConnector;
class CDataPoolEntry;
class CGUIObject;

// The process-wide store of application values that GUI objects show and edit: a
// table of entries addressed by their ID (entry 0 is the dummy). GUI objects bind
// to entries through their connectors; objects listed by ID are bound as soon as
// they exist.
class CGUIDataPool
{
public:
    // The entries one object is to be bound to.
    struct DataRegistryElement
    {
        ObjectHandle_t m_eObjectID = ObjectHandle_t(0);
        Zt_TListDoubleLinked<DataPoolResource_t> m_kEntries;

        bool operator==(const DataRegistryElement& kOther) const { return m_eObjectID == kOther.m_eObjectID; }
    };

    // Creates the locks, then Clear. Called by the root's Init.
    static void Init();
    // Deletes every entry (entry 0 too) and forgets the registrations.
    static void DeInit();
    // Forgets the registrations and shrinks the pool to entry 0.
    static void Clear();
    // Grows or shrinks the table; false when the pool lock could not be taken.
    static bool SetNOFDataPoolResources(unsigned int uiCount);
    static unsigned int GetNOFDataPoolResources() { return ms_kDataPool.GetQuantity(); }

    // Null for an unknown ID.
    static void Get(DataPoolResource_t eID, CDataPoolEntry** ppkEntry);

    // Binds the connector to the entry and delivers the entry to it at once.
    static void Register(DataPoolResource_t eID, CDataPoolConnector* pkConnector);
    static void Register(DataPoolResource_t eID, CGUIObject* pkObject);
    // Records that the object with that ID is bound to the entry, and binds it now
    // if it exists.
    static void AutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID);
    // Binds a new object to the entries its registry element lists.
    static void NotifyOfCreation(CGUIObject* pkObject);

private:
    static CDataPoolEntry* FindEntry(DataPoolResource_t eID);
    static DataRegistryElement* FindElement(ObjectHandle_t eObjectID);

    static Zt_TArray<CDataPoolEntry*> ms_kDataPool;
    static Zt_TListDoubleLinked<DataRegistryElement> ms_kDataRegistry;
    static Zt_Semaphore ms_kDataPoolSema;
    static Zt_Semaphore ms_kNotificationQueueSema;
};
