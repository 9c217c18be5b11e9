#pragma once

#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"

class CGUIValue;
class CGUISubject;
class CGUIObserver;

// Number of built-in global properties, the dummy included: IDs -18 to 0.
const unsigned int cuiNOFGlobalProperties = 19;

// The global properties: numbered values shared by the whole interface, each with its
// own subject so that whoever shows a property is told of every change.
class CGUIProperties
{
public:
    CGUIProperties();
    ~CGUIProperties();

    static void CreateInstance();
    static void DeleteInstance();

    void Init();
    void DeInit();

    unsigned int GetNOFProperties() const { return m_uiNOFProperties; }

    // Notifies the property's observers even when the value did not change.
    void SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue);
    // Logs and throws CGUIException for an invalid ID.
    const CGUIValue& GetGlobalProperty(GlobalProperty_t eID) const;
    unsigned int GetGlobalColorProperty(GlobalProperty_t eID) const;

    void AddObserver(GlobalProperty_t eID, CGUIObserver* pkObserver);
    void RemoveObserver(GlobalProperty_t eID, CGUIObserver* pkObserver);

private:
    CGUIProperties(const CGUIProperties&) = delete;
    CGUIProperties& operator=(const CGUIProperties&) = delete;

    struct PropertyEntry_t;

    // The entry of a valid ID, else null after logging "<operation>: Invalid property ID <id>.\n".
    PropertyEntry_t* FindEntry(GlobalProperty_t eID, const char* pcOperation) const;

    PropertyEntry_t* m_pkProperties;
    unsigned int m_uiNOFProperties;
    Zt_String m_kPropertyFilename;
};
