/*
 * Gives the program its texts by ID and passes loading, changes and queries on to a localisation
 * table that it owns. Methods that need the table test it for null first and otherwise fall back
 * to a neutral result such as false, 0 or the dummy text. Observers are told after a successful
 * load, and after a text change if the caller asks for it. The outcome of the last load also
 * decides whether invalid text IDs are logged.
 */
#include "resources/CGUILocalisationHandler.h"

#include "core/CGUIComponentManager.h"
#include "core/GUIServices.h"
#include "resources/CGUILocalisationTable.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/CGUIException.h"
#include "zt/StringOperations.h"
#include <new>

CGUILocalisationHandler::CGUILocalisationHandler() : m_pkTable()
{
    CGUIComponentManager::GetInstance().SetLocalisationHandler(this);
    Init();
}

CGUILocalisationHandler::~CGUILocalisationHandler()
{
    DeInit();
}

TAMSEL_REGISTRY_SERVICE(CGUILocalisationHandler, LocalisationHandler)

void CGUILocalisationHandler::Init()
{
    // An existing table is kept, so calling Init again loses no texts. A failed allocation leaves
    // the pointer null, which is one reason for the null tests in the other methods.
    if (m_pkTable == nullptr)
    {
        m_pkTable.reset(new (std::nothrow) CGUILocalisationTable());
    }
}

void CGUILocalisationHandler::DeInit()
{
    // Drops all texts with the table; a later Init starts with a new one.
    m_pkTable.reset();
}

void CGUILocalisationHandler::LoadLocalisationFile(const Zt_String& kName, const Zt_String& kNamedAt)
{
    if (m_pkTable == nullptr)
    {
        return;
    }
    // "./en" and "../lang/en" name a file "en" as "en" does.
    Zt_String kSteps = CGUIResourceFileHandler::LookupName(kName);
    const Zt_String kUp("../");
    // Leading "../" steps are cut off because their dots would pass for a file extension in the
    // test below: "../../lang/en" becomes "lang/en".
    while (kSteps.Find(kUp, 0, false) == 0)
    {
        kSteps = kSteps.SubString(kUp.GetLength(), kSteps.GetLength() - kUp.GetLength());
    }
    Zt_String kFileName(kName);
    // 0xFFFFFFFF is what Find returns for no match. The ending goes on the name as given, not on
    // the shortened one: "../lang/en" becomes "../lang/en.lng", while "en.txt" stays as it is.
    if (kSteps.Find(Zt_String("."), 0, false) == 0xFFFFFFFFu)
    {
        kFileName += ".lng";
    }
    try
    {
        m_pkTable->LoadLocalisationFile(kFileName, kNamedAt);
    }
    catch (const CGUIException&)
    {
        // The table has logged and told the observers already.
        m_bFileUnread = true;
        // Both stored names keep their values from the last successful load.
        return;
    }
    m_bFileUnread = false;
    // One member keeps the name as the caller gave it, the other the name with its ending, which
    // the messages about invalid IDs quote. Both are set before the observers run, so these see
    // the new state.
    m_kLocalisationFilename = kName;
    m_kLoadedFile = kFileName;
    NotifyObservers();
}

const Zt_String& CGUILocalisationHandler::GetText(const TextResource_t& eID) const
{
    const Zt_String* pkText = m_pkTable != nullptr ? m_pkTable->GetText(eID) : nullptr;
    // The result is a reference, so an ID without a text gets the shared dummy string instead of
    // null.
    return pkText != nullptr ? *pkText : CGUILocalisationTable::ms_kDummyTextStr;
}

void CGUILocalisationHandler::SetText(TextResource_t eID, const Zt_String& kText, bool bNotify)
{
    if (m_pkTable == nullptr)
    {
        return;
    }
    m_pkTable->SetText(eID, kText);
    // Without bNotify the observers learn nothing of the change, which lets a caller set several
    // texts and notify once with the last.
    if (bNotify)
    {
        NotifyObservers();
    }
}

void CGUILocalisationHandler::SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex,
                                              const Zt_String& kFragment, const bool& bNotify)
{
    if (m_pkTable == nullptr)
    {
        return;
    }
    m_pkTable->SetTextFragment(eID, uiIndex, kFragment);
    if (bNotify)
    {
        NotifyObservers();
    }
}

TextResource_t CGUILocalisationHandler::AddDynamicText(const Zt_String& kText)
{
    // 0 tells the caller that there is no table and no text was added.
    return m_pkTable != nullptr ? m_pkTable->AddDynamicText(kText) : static_cast<TextResource_t>(0);
}

void CGUILocalisationHandler::FreeDynamicText(TextResource_t eID)
{
    if (m_pkTable != nullptr)
    {
        m_pkTable->FreeDynamicText(eID);
    }
}

void CGUILocalisationHandler::RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiCount)
{
    if (m_pkTable != nullptr)
    {
        m_pkTable->RegisterTextFragments(eID, uiCount);
    }
}

void CGUILocalisationHandler::UnregisterTextFragments(const TextResource_t& eID)
{
    if (m_pkTable != nullptr)
    {
        m_pkTable->UnregisterTextFragments(eID);
    }
}

bool CGUILocalisationHandler::SetNOFLocalisationTexts(unsigned int uiCount)
{
    return m_pkTable != nullptr && m_pkTable->SetNOFLocalisationTexts(uiCount);
}

unsigned int CGUILocalisationHandler::GetNOFLocalisationTexts() const
{
    return m_pkTable != nullptr ? m_pkTable->GetNOFLocalisationTexts() : 0;
}

bool CGUILocalisationHandler::IsValidID(const TextResource_t& eID) const
{
    return m_pkTable != nullptr && m_pkTable->IsValidID(eID);
}

bool CGUILocalisationHandler::HasText(const TextResource_t& eID) const
{
    return m_pkTable != nullptr && m_pkTable->HasText(eID);
}

// Builds the message without logging it; ReportInvalidTextID does that. The loaded name outlives
// DeInit, so the table is tested as well before the file is named. A count of 1 gives "1 text.",
// and 0 or 2 give "0 texts." and "2 texts.".
Zt_String CGUILocalisationHandler::InvalidTextIDMessage(const char* pcOperation,
                                                        const TextResource_t& eID) const
{
    // An empty or short language file shows only here: the user is sent to it.
    const Zt_String kWhere = m_kLoadedFile.IsEmpty() || m_pkTable == nullptr
                                 ? Zt_String(" No language file is loaded.")
                                 : Zt_String(" The language file '") +
                                       StringOperations::Quoted(m_kLoadedFile) + "' holds " +
                                       Zt_String(m_pkTable->GetNOFReadTextResources()) +
                                       (m_pkTable->GetNOFReadTextResources() == 1 ? " text." : " texts.");
    return Zt_String(pcOperation) + ": Encountered invalid text ID " + Zt_String(static_cast<int>(eID)) +
           "." + kWhere + "\n";
}

void CGUILocalisationHandler::ReportInvalidTextID(const Zt_String& kLine) const
{
    // After a failed load many IDs can be invalid for that one reason, which is already in the
    // log, so these lines are held back until a load succeeds.
    if (!m_bFileUnread)
    {
        GUIServices::LogError(kLine);
    }
}

bool CGUILocalisationHandler::WriteLocalisationFile(const Zt_String& kName) const
{
    // False without a table, and nothing is written then.
    return m_pkTable != nullptr && m_pkTable->WriteLocalisationFile(kName);
}
