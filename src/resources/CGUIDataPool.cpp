#include "resources/CGUIDataPool.h"

#include "core/CGUI.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CDataPoolEntry.h"

Zt_TArray<CDataPoolEntry*> CGUIDataPool::ms_kDataPool;
Zt_TListDoubleLinked<CGUIDataPool::DataRegistryElement> CGUIDataPool::ms_kDataRegistry;
Zt_Semaphore CGUIDataPool::ms_kDataPoolSema;
Zt_Semaphore CGUIDataPool::ms_kNotificationQueueSema;

namespace
{
const unsigned int cuiNOFDataPoolResources = 1;
const unsigned int cuiWaitForever = 0xFFFFFFFFu;
} // namespace

void CGUIDataPool::Init()
{
    ms_kDataPoolSema.Create("DataPoolSema");
    ms_kNotificationQueueSema.Create("DataPoolNotificationSema");
    Clear();
}

void CGUIDataPool::DeInit()
{
    if (!ms_kDataPoolSema.Enter(cuiWaitForever))
    {
        return;
    }
    ms_kDataRegistry.RemoveAll();
    for (unsigned int i = 0; i < ms_kDataPool.GetQuantity(); ++i)
    {
        delete ms_kDataPool[i];
        ms_kDataPool[i] = nullptr;
    }
    ms_kDataPool.SetQuantity(0, false);
    ms_kDataPoolSema.Leave();
}

void CGUIDataPool::Clear()
{
    if (ms_kDataPoolSema.Enter(cuiWaitForever))
    {
        ms_kDataRegistry.RemoveAll();
        ms_kDataPoolSema.Leave();
    }
    SetNOFDataPoolResources(cuiNOFDataPoolResources);
}

bool CGUIDataPool::SetNOFDataPoolResources(unsigned int uiCount)
{
    if (!ms_kDataPoolSema.Enter(cuiWaitForever))
    {
        return false;
    }
    const unsigned int uiOldCount = ms_kDataPool.GetQuantity();
    if (uiCount < uiOldCount)
    {
        for (unsigned int i = uiCount; i < uiOldCount; ++i)
        {
            delete ms_kDataPool[i];
            ms_kDataPool[i] = nullptr;
        }
    }
    if (uiCount != uiOldCount && ms_kDataPool.SetQuantity(uiCount, true))
    {
        for (unsigned int i = uiOldCount; i < uiCount; ++i)
        {
            ms_kDataPool[i] = new CDataPoolEntry();
            if (ms_kDataPool[i] != nullptr)
            {
                ms_kDataPool[i]->SetDataPoolID(DataPoolResource_t(static_cast<int>(i)));
            }
        }
    }
    ms_kDataPoolSema.Leave();
    return true;
}

CDataPoolEntry* CGUIDataPool::FindEntry(DataPoolResource_t eID)
{
    const unsigned int uiIndex = static_cast<unsigned int>(eID);
    return uiIndex < ms_kDataPool.GetQuantity() ? ms_kDataPool[uiIndex] : nullptr;
}

CGUIDataPool::DataRegistryElement* CGUIDataPool::FindElement(ObjectHandle_t eObjectID)
{
    for (Zt_TIterator<DataRegistryElement> kIt = ms_kDataRegistry.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_eObjectID == eObjectID)
        {
            return &*kIt;
        }
    }
    return nullptr;
}

void CGUIDataPool::Get(DataPoolResource_t eID, CDataPoolEntry** ppkEntry)
{
    if (ppkEntry == nullptr || !ms_kDataPoolSema.Enter(cuiWaitForever))
    {
        return;
    }
    *ppkEntry = FindEntry(eID);
    ms_kDataPoolSema.Leave();
}

void CGUIDataPool::Register(DataPoolResource_t eID, CDataPoolConnector* pkConnector)
{
    if (pkConnector == nullptr || !ms_kDataPoolSema.Enter(cuiWaitForever))
    {
        return;
    }
    CDataPoolEntry* pkEntry = FindEntry(eID);
    ms_kDataPoolSema.Leave();
    if (pkEntry == nullptr)
    {
        return;
    }
    static_cast<CGUISubject*>(pkEntry)->AddObserver(pkConnector);
    static_cast<CGUISubject*>(pkConnector)->AddObserver(pkEntry);
    // The object shows the current value at once.
    pkConnector->OnNotification(*pkEntry);
}

void CGUIDataPool::Register(DataPoolResource_t eID, CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        Register(eID, pkObject->GetDataPoolConnector());
    }
}

void CGUIDataPool::AutoRegister(DataPoolResource_t eID, ObjectHandle_t eObjectID)
{
    if (!ms_kDataPoolSema.Enter(cuiWaitForever))
    {
        return;
    }
    DataRegistryElement* pkElement = FindElement(eObjectID);
    if (pkElement == nullptr)
    {
        DataRegistryElement kElement;
        kElement.m_eObjectID = eObjectID;
        ms_kDataRegistry.AddAtEnd(kElement);
        pkElement = &*ms_kDataRegistry.GetEnd();
    }
    pkElement->m_kEntries.AddUniqueAtEnd(eID);
    ms_kDataPoolSema.Leave();

    if (CGUI::ms_pkInstance != nullptr)
    {
        CGUIObject* pkObject = CGUI::ms_pkInstance->GetObjectByID(eObjectID, false);
        if (pkObject != nullptr)
        {
            Register(eID, pkObject);
        }
    }
}

void CGUIDataPool::NotifyOfCreation(CGUIObject* pkObject)
{
    if (pkObject == nullptr || pkObject->GetObjectID() == 0)
    {
        return;
    }
    const DataRegistryElement* pkElement = FindElement(pkObject->GetObjectID());
    if (pkElement == nullptr)
    {
        return;
    }
    // A copy: binding calls into the object, which may register further.
    const Zt_TListDoubleLinked<DataPoolResource_t> kEntries(pkElement->m_kEntries);
    for (Zt_TIterator<DataPoolResource_t> kIt = kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        Register(*kIt, pkObject);
    }
}
