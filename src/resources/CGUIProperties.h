#pragma once

#include "core/CGUIValue.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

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

    unsigned int GetNOFProperties() const { return m_kProperties.GetQuantity(); }

    // Notifies the property's observers even when the value did not change.
    void SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue);
    // Sets a copy converted to the given type.
    void SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue, const CGUIValue::GUIValue_t& eType);
    void SetGlobalIntegerProperty(GlobalProperty_t eID, int iValue);
    void SetGlobalFloatProperty(GlobalProperty_t eID, float fValue);
    void SetGlobalBoolProperty(GlobalProperty_t eID, bool bValue);
    void SetGlobalTextProperty(GlobalProperty_t eID, const Zt_String& kValue);
    void SetGlobalColorProperty(GlobalProperty_t eID, unsigned int uiValue);

    // Logs and throws CGUIException for an invalid ID. The reference stays valid while the
    // property is set again or the table grows.
    const CGUIValue& GetGlobalProperty(GlobalProperty_t eID) const;
    int GetGlobalIntegerProperty(GlobalProperty_t eID) const;
    unsigned int GetGlobalColorProperty(GlobalProperty_t eID) const;
    float GetGlobalFloatProperty(GlobalProperty_t eID) const;
    bool GetGlobalBoolProperty(GlobalProperty_t eID) const;
    Zt_String GetGlobalTextProperty(GlobalProperty_t eID) const;

    // Whether the ID names a property of the table; logs nothing.
    bool HasProperty(GlobalProperty_t eID) const
    {
        return static_cast<unsigned int>(eID) + (cuiNOFGlobalProperties - 1) < m_kProperties.GetQuantity();
    }

    // The value of a property the table holds, or null: slots the table keeps free for
    // properties to come hold none.
    const CGUIValue* FindHeldValue(GlobalProperty_t eID) const;
    // The highest ID FindHeldValue finds.
    int GetLastHeldID() const;

    void AddObserver(GlobalProperty_t eID, CGUIObserver* pkObserver);
    void RemoveObserver(GlobalProperty_t eID, CGUIObserver* pkObserver);

    // Takes the first free ID from 1 upward, growing the table by 10; notifies nobody.
    GlobalProperty_t AddDynamicProperty(const CGUIValue& kValue);
    // Any valid ID, built-in ones too: the value becomes an unsigned 0 and the subject goes.
    void RemoveDynamicProperty(GlobalProperty_t eID);

    // Logs failures; properties read before a failure keep their new values.
    // With kNamedBy, who named the file, for the line about a file that cannot be opened.
    void ReadGlobalPropertiesFromFile(const Zt_String& kName, const Zt_String& kNamedBy = Zt_String());
    // Writes the built-in properties only; logs failures.
    void WriteGlobalPropertiesToFile(const Zt_String& kName) const;
    Zt_String GetPropertyFilename() const { return m_kPropertyFilename; }

private:
    CGUIProperties(const CGUIProperties&) = delete;
    CGUIProperties& operator=(const CGUIProperties&) = delete;

    struct PropertyEntry_t;

    // The entry of a valid ID, else null after logging "<operation>: Invalid property ID <id>.\n".
    PropertyEntry_t* FindEntry(GlobalProperty_t eID, const char* pcOperation) const;
    bool GrowTable();

    // Each entry lives in its own block, so growing the table never moves a value.
    Zt_TArray<PropertyEntry_t*> m_kProperties;
    // Every slot of a dynamic property below this index is taken: the search for a free one
    // starts here instead of at the first.
    unsigned int m_uiFreeSearchStart = cuiNOFGlobalProperties;
    Zt_String m_kPropertyFilename;
};
