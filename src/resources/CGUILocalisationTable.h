#pragma once

#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

// The texts of the loaded language by ID, with dynamic texts and numbered fragments that
// fill the placeholders "{1}", "{2}", ... when a text is fetched. Every ID has one slot,
// holding its text, fragments and last formatted text by value.
class CGUILocalisationTable
{
public:
    // Returned for every ID without a text.
    static const Zt_String ms_kDummyTextStr;

    CGUILocalisationTable();
    ~CGUILocalisationTable();

    // Reads a ".lng" file over the table without clearing it first. When the file cannot be
    // opened the whole table is deleted, the localisation handler's observers are told, the file
    // is named in one line, ended by kNamedAt (where the name was read, as a sentence), and
    // CGUIException is thrown.
    void LoadLocalisationFile(const Zt_String& kName, const Zt_String& kNamedAt = Zt_String());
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

    unsigned int GetNOFLocalisationTexts() const { return m_uiLength; }
    unsigned int GetNOFReadTextResources() const { return m_uiNOFReadTexts; }
    bool IsValidID(const TextResource_t& eID) const
    {
        return static_cast<int>(eID) >= 0 && static_cast<unsigned int>(eID) < m_uiLength;
    }
    // A valid ID whose slot holds a text: the table grows in steps, so the IDs just past the
    // language file's last line are valid and empty.
    bool HasText(const TextResource_t& eID) const
    {
        return IsValidID(eID) && GetEntry(static_cast<unsigned int>(eID)).m_kText.m_bUsed;
    }
    const Zt_String& GetDummyText() const { return ms_kDummyTextStr; }

private:
    CGUILocalisationTable(const CGUILocalisationTable&) = delete;
    CGUILocalisationTable& operator=(const CGUILocalisationTable&) = delete;

    // A text that may be absent.
    struct TextSlot_t
    {
        Zt_String m_kText;
        bool m_bUsed = false;

        const Zt_String* Get() const { return m_bUsed ? &m_kText : nullptr; }
        // Assigns into the text, so pointers to it stay valid.
        void Store(const Zt_String& kText)
        {
            m_kText = kText;
            m_bUsed = true;
        }
        void Clear()
        {
            m_kText = Zt_String();
            m_bUsed = false;
        }
    };

    struct Entry_t
    {
        TextSlot_t m_kText;
        // Empty while no fragments are registered (registering none changes nothing).
        Zt_TArray<TextSlot_t> m_kFragments;
        // The last result of a fetch; fetching only refreshes it.
        mutable TextSlot_t m_kFormatted;
        // The text is a line of the language file loaded last or of one before it.
        bool m_bFromFile = false;

        void Clear()
        {
            m_kText.Clear();
            m_kFragments.SetQuantity(0, false);
            m_kFormatted.Clear();
            m_bFromFile = false;
        }
    };

    // Entries live in blocks that never move, so a text handed out stays where it is while
    // the table grows.
    static constexpr unsigned int cuiBlockSize = 64;

    Entry_t& GetEntry(unsigned int uiID) { return m_kBlocks[uiID / cuiBlockSize][uiID % cuiBlockSize]; }
    const Entry_t& GetEntry(unsigned int uiID) const
    {
        return m_kBlocks[uiID / cuiBlockSize][uiID % cuiBlockSize];
    }
    static void Fail(const Zt_String& kMessage);
    // Names, in one line ended by kNamedAt, the texts of an earlier file past the last line of the
    // file just read (whose first ID past it is given): they stay, and show among this language's, and
    // are not named again.
    void NameTextsPastFile(unsigned int uiFirstPast, const Zt_String& kFile, const Zt_String& kNamedAt);

    // Entries at and beyond the length are always empty.
    Zt_TArray<Zt_TArray<Entry_t>> m_kBlocks;
    unsigned int m_uiLength;
    unsigned int m_uiNOFReadTexts;
};
