#pragma once

#include "core/CGUISubject.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"
#include <memory>

class CGUILocalisationTable;

// Texts by ID in the loaded language; its observers are told when the language changes.
class CGUILocalisationHandler : public CGUISubject
{
public:
    CGUILocalisationHandler();
    ~CGUILocalisationHandler() override;

    static void CreateInstance();
    static void DeleteInstance();

    void Init();
    void DeInit();

    // Appends ".lng" to a name without any dot, once its spelling is folded: "./" and ".." steps are
    // no part of the name. A file that cannot be read empties the table
    // (whose load tells the observers and names the file, ended by kNamedAt: where the name was
    // read, as a sentence); the remembered name then stays as it was.
    void LoadLocalisationFile(const Zt_String& kName, const Zt_String& kNamedAt = Zt_String());
    Zt_String GetLocalisationFilename() const { return m_kLocalisationFilename; }

    // The dummy text for an ID without a text.
    const Zt_String& GetText(const TextResource_t& eID) const;
    void SetText(TextResource_t eID, const Zt_String& kText, bool bNotify);
    void SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex, const Zt_String& kFragment,
                         const bool& bNotify);

    TextResource_t AddDynamicText(const Zt_String& kText);
    void FreeDynamicText(TextResource_t eID);
    void RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiCount);
    void UnregisterTextFragments(const TextResource_t& eID);
    bool SetNOFLocalisationTexts(unsigned int uiCount);
    unsigned int GetNOFLocalisationTexts() const;
    bool IsValidID(const TextResource_t& eID) const;
    // Whether the loaded language, or the application, gives the ID a text.
    bool HasText(const TextResource_t& eID) const;
    // The line for an ID that IsValidID refuses, saying which language file was searched.
    Zt_String InvalidTextIDMessage(const char* pcOperation, const TextResource_t& eID) const;
    // Logs kLine, a user's line for an ID that IsValidID refuses, unless the table is empty because
    // the language file could not be read: that file's line stands for all its texts, which show
    // the dummy text.
    void ReportInvalidTextID(const Zt_String& kLine) const;
    bool WriteLocalisationFile(const Zt_String& kName) const;

private:
    CGUILocalisationHandler(const CGUILocalisationHandler&) = delete;
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&) = delete;

    std::unique_ptr<CGUILocalisationTable> m_pkTable;
    Zt_String m_kLocalisationFilename;
    // With the suffix the load added.
    Zt_String m_kLoadedFile;
    // The last load found no file to read.
    bool m_bFileUnread = false;
};
