#pragma once

#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

// The texts of the loaded language by ID, with dynamic texts and numbered fragments that
// fill the placeholders "{1}", "{2}", ... when a text is fetched. The three arrays always
// have the table's length; every slot is empty (null) or owns what it points to.
class CGUILocalisationTable
{
public:
    // Returned for every ID without a text.
    static const Zt_String ms_kDummyTextStr;

    CGUILocalisationTable();
    ~CGUILocalisationTable();

    // Reads a ".lng" file over the table without clearing it first. When the file cannot be
    // opened the whole table is deleted, the localisation handler's observers are told, and
    // CGUIException is thrown.
    void LoadLocalisationFile(const Zt_String& kName);
    // Logs and throws CGUIException on failure.
    bool WriteLocalisationFile(const Zt_String& kName) const;

    // Null for an invalid ID or an empty slot. A text with fragments comes back formatted;
    // the formatted text is replaced in place by the next fetch.
    const Zt_String* GetText(const TextResource_t& eID) const;
    // The operations below log and throw CGUIException for an invalid ID.
    void SetText(TextResource_t eID, const Zt_String& kText);
    TextResource_t AddDynamicText(const Zt_String& kText);
    void FreeDynamicText(TextResource_t eID);
    void RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiCount);
    void UnregisterTextFragments(const TextResource_t& eID);
    void SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex, const Zt_String& kFragment);

    // Texts, fragments and formatted texts of IDs n and above are deleted, new slots are empty.
    // False only when memory runs out; the table is then unchanged.
    bool SetNOFLocalisationTexts(unsigned int uiCount);
    void DeleteLocalisationTable() { SetNOFLocalisationTexts(0); }

    unsigned int GetNOFLocalisationTexts() const { return m_kTexts.GetQuantity(); }
    unsigned int GetNOFReadTextResources() const { return m_uiNOFReadTexts; }
    bool IsValidID(const TextResource_t& eID) const
    {
        return static_cast<int>(eID) >= 0 && static_cast<unsigned int>(eID) < m_kTexts.GetQuantity();
    }
    const Zt_String& GetDummyText() const { return ms_kDummyTextStr; }

private:
    CGUILocalisationTable(const CGUILocalisationTable&) = delete;
    CGUILocalisationTable& operator=(const CGUILocalisationTable&) = delete;

    typedef Zt_TArray<Zt_String*> Fragments_t;

    // Assigns into the slot's text when there is one, so references to it stay valid.
    static bool StoreText(Zt_String*& rpkSlot, const Zt_String& kText);
    static void DeleteFragments(Fragments_t*& rpkFragments);
    static void Fail(const Zt_String& kMessage);

    Zt_TArray<Zt_String*> m_kTexts;
    Zt_TArray<Fragments_t*> m_kFragments;
    mutable Zt_TArray<Zt_String*> m_kFormattedTexts;
    unsigned int m_uiNOFReadTexts;
};
