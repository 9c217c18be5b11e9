#include "resources/CGUIProperties.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUISubject.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"
#include "zt/CGUIException.h"

// A null subject marks a free slot.
struct CGUIProperties::PropertyEntry_t
{
    CGUIValue m_kValue;
    CGUISubject* m_pkSubject = nullptr;
};

CGUIProperties::CGUIProperties() : m_pkProperties(nullptr), m_uiNOFProperties(0)
{
    Init();
}

CGUIProperties::~CGUIProperties()
{
    DeInit();
}

void CGUIProperties::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasProperties())
    {
        rkRegistry.SetProperties(new CGUIProperties());
    }
}

void CGUIProperties::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProperties();
}

void CGUIProperties::Init()
{
    if (m_pkProperties != nullptr)
    {
        return;
    }
    m_pkProperties = new PropertyEntry_t[cuiNOFGlobalProperties];
    if (m_pkProperties == nullptr)
    {
        return;
    }
    m_uiNOFProperties = cuiNOFGlobalProperties;
    for (unsigned int i = 0; i < m_uiNOFProperties; ++i)
    {
        m_pkProperties[i].m_pkSubject = new CGUISubject();
    }
}

void CGUIProperties::DeInit()
{
    for (unsigned int i = 0; i < m_uiNOFProperties; ++i)
    {
        delete m_pkProperties[i].m_pkSubject;
    }
    delete[] m_pkProperties;
    m_pkProperties = nullptr;
    m_uiNOFProperties = 0;
}

CGUIProperties::PropertyEntry_t* CGUIProperties::FindEntry(GlobalProperty_t eID,
                                                           const char* pcOperation) const
{
    unsigned int uiIndex = static_cast<unsigned int>(eID) + (cuiNOFGlobalProperties - 1);
    if (uiIndex < m_uiNOFProperties)
    {
        return &m_pkProperties[uiIndex];
    }
    CGUIComponentManager::GetInstance().GetTrace().Log("ERROR: ",
                                                       Zt_String(pcOperation) + ": Invalid property ID " +
                                                           Zt_String(static_cast<int>(eID)) + ".\n");
    return nullptr;
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue)
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::SetGlobalProperty");
    if (pkEntry == nullptr)
    {
        return;
    }
    pkEntry->m_kValue = kValue;
    if (pkEntry->m_pkSubject != nullptr)
    {
        pkEntry->m_pkSubject->NotifyObservers();
    }
}

const CGUIValue& CGUIProperties::GetGlobalProperty(GlobalProperty_t eID) const
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::GetGlobalProperty");
    if (pkEntry == nullptr)
    {
        throw CGUIException();
    }
    return pkEntry->m_kValue;
}

unsigned int CGUIProperties::GetGlobalColorProperty(GlobalProperty_t eID) const
{
    return static_cast<unsigned int>(GetGlobalProperty(eID).ToInt());
}

void CGUIProperties::AddObserver(GlobalProperty_t eID, CGUIObserver* pkObserver)
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::AddObserver");
    if (pkEntry != nullptr && pkEntry->m_pkSubject != nullptr)
    {
        pkEntry->m_pkSubject->AddObserver(pkObserver);
    }
}

void CGUIProperties::RemoveObserver(GlobalProperty_t eID, CGUIObserver* pkObserver)
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::RemoveObserver");
    if (pkEntry != nullptr && pkEntry->m_pkSubject != nullptr)
    {
        pkEntry->m_pkSubject->RemoveObserver(pkObserver);
    }
}
