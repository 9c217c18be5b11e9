/*
 * Keeps a table of numbered values that can be watched, and loads it from or saves it to a
 * property stream. An ID maps to table index ID + 18, so the built-in IDs -18 to 0 fill indexes 0
 * to 18 and dynamic ones follow from index 19. Each slot points to an entry with a value and a
 * subject; setting a value stores it, then notifies the subject. The typed setters and getters
 * pass through the generic ones, which look the entry up with FindEntry. Reading a file sets
 * properties the table holds and adds the others as dynamic ones; writing covers the built-in
 * range.
 */
#include "resources/CGUIProperties.h"

#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUISubject.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_PlatformFile.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <utility>

using GUIServices::LogError;

namespace
{
// With 19 built-in properties this is -18. Subtracting it from an ID gives the table index, and
// adding it to an index gives the ID back: index 20 is ID 2.
const int ciFirstBuiltInID = -static_cast<int>(cuiNOFGlobalProperties - 1);
const unsigned int cuiGrowStep = 10;
const unsigned int cuiFileVersion = 2;

} // namespace

// A null subject marks a free slot.
struct CGUIProperties::PropertyEntry_t
{
    CGUIValue m_kValue;
    CGUISubject* m_pkSubject = nullptr;
};

CGUIProperties::CGUIProperties()
{
    Init();
}

CGUIProperties::~CGUIProperties()
{
    DeInit();
}

TAMSEL_REGISTRY_SERVICE(CGUIProperties, Properties)

void CGUIProperties::Init()
{
    if (m_kProperties.GetQuantity() != 0)
    {
        return;
    }
    // The table is built aside and moved into the member only when complete. A failed allocation
    // therefore leaves the member empty, and with a quantity of 0 every ID counts as invalid.
    Zt_TArray<PropertyEntry_t*> kTable(cuiNOFGlobalProperties);
    if (kTable.GetQuantity() != cuiNOFGlobalProperties)
    {
        return;
    }
    for (unsigned int i = 0; i < cuiNOFGlobalProperties; ++i)
    {
        kTable[i] = new (std::nothrow) PropertyEntry_t();
        if (kTable[i] != nullptr)
        {
            kTable[i]->m_pkSubject = new (std::nothrow) CGUISubject();
        }
        if (kTable[i] == nullptr || kTable[i]->m_pkSubject == nullptr)
        {
            // Entry i itself may be null or lack its subject, so the clean-up runs up to and
            // including i and tests the entry pointer; deleting a null subject does nothing.
            for (unsigned int j = 0; j <= i; ++j)
            {
                if (kTable[j] != nullptr)
                {
                    delete kTable[j]->m_pkSubject;
                    delete kTable[j];
                }
            }
            return;
        }
    }
    m_kProperties = std::move(kTable);
}

// Returns to the state Init expects, since Init fills the table only when its quantity is 0.
// References handed out by GetGlobalProperty end here.
void CGUIProperties::DeInit()
{
    for (unsigned int i = 0; i < m_kProperties.GetQuantity(); ++i)
    {
        delete m_kProperties[i]->m_pkSubject;
        delete m_kProperties[i];
    }
    m_kProperties.SetQuantity(0, false);
    m_uiFreeSearchStart = cuiNOFGlobalProperties;
}

CGUIProperties::PropertyEntry_t* CGUIProperties::FindEntry(GlobalProperty_t eID,
                                                           const char* pcOperation) const
{
    if (HasProperty(eID))
    {
        // The unsigned sum is the table index: ID -18 gives 0, ID 0 gives 18, ID 1 gives 19. IDs
        // below -18 wrap around to huge numbers, which HasProperty has already refused.
        return m_kProperties[static_cast<unsigned int>(eID) + (cuiNOFGlobalProperties - 1)];
    }
    LogError(Zt_String(pcOperation) + ": Invalid property ID " + Zt_String(static_cast<int>(eID)) + ".\n");
    return nullptr;
}

// Unlike FindEntry it logs nothing and also refuses a free slot, recognised by its null subject. A
// built-in property passed to RemoveDynamicProperty loses its subject too and is then no longer
// found here.
const CGUIValue* CGUIProperties::FindHeldValue(GlobalProperty_t eID) const
{
    if (!HasProperty(eID))
    {
        return nullptr;
    }
    const PropertyEntry_t* pkEntry =
        m_kProperties[static_cast<unsigned int>(eID) + (cuiNOFGlobalProperties - 1)];
    return pkEntry->m_pkSubject != nullptr ? &pkEntry->m_kValue : nullptr;
}

int CGUIProperties::GetLastHeldID() const
{
    // Walks back from the end over free slots but stops at the built-in ones. With 29 slots of
    // which index 20 is the last one taken, the walk ends at 21 and the result is 21 - 19 = 2.
    unsigned int uiIndex = m_kProperties.GetQuantity();
    while (uiIndex > cuiNOFGlobalProperties && m_kProperties[uiIndex - 1]->m_pkSubject == nullptr)
    {
        --uiIndex;
    }
    return static_cast<int>(uiIndex) - static_cast<int>(cuiNOFGlobalProperties);
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue)
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::SetGlobalProperty");
    if (pkEntry == nullptr)
    {
        return;
    }
    // Stored before the notification, so that an observer reading the property back sees the new
    // value. A dynamic slot without a subject takes the value as well, yet still counts as free
    // and may be overwritten by AddDynamicProperty.
    pkEntry->m_kValue = kValue;
    if (pkEntry->m_pkSubject != nullptr)
    {
        pkEntry->m_pkSubject->NotifyObservers();
    }
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue,
                                       const CGUIValue::GUIValue_t& eType)
{
    CGUIValue kConverted(kValue);
    kConverted.ConvertTo(eType);
    SetGlobalProperty(eID, kConverted);
}

void CGUIProperties::SetGlobalIntegerProperty(GlobalProperty_t eID, int iValue)
{
    SetGlobalProperty(eID, CGUIValue(iValue));
}

void CGUIProperties::SetGlobalFloatProperty(GlobalProperty_t eID, float fValue)
{
    SetGlobalProperty(eID, CGUIValue(static_cast<double>(fValue)));
}

void CGUIProperties::SetGlobalBoolProperty(GlobalProperty_t eID, bool bValue)
{
    SetGlobalProperty(eID, CGUIValue(bValue));
}

void CGUIProperties::SetGlobalTextProperty(GlobalProperty_t eID, const Zt_String& kValue)
{
    SetGlobalProperty(eID, CGUIValue(kValue, CGUIValue::TYPE_STRING));
}

void CGUIProperties::SetGlobalColorProperty(GlobalProperty_t eID, unsigned int uiValue)
{
    SetGlobalProperty(eID, CGUIValue(uiValue), CGUIValue::TYPE_COLOR);
}

const CGUIValue& CGUIProperties::GetGlobalProperty(GlobalProperty_t eID) const
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::GetGlobalProperty");
    if (pkEntry == nullptr)
    {
        // There is no value to return a reference to, so an invalid ID ends in an exception here,
        // whereas the setters log and return. The typed getters below let it pass.
        throw CGUIException();
    }
    return pkEntry->m_kValue;
}

int CGUIProperties::GetGlobalIntegerProperty(GlobalProperty_t eID) const
{
    return GetGlobalProperty(eID).ToInt();
}

unsigned int CGUIProperties::GetGlobalColorProperty(GlobalProperty_t eID) const
{
    // The cast brings back a colour whose top bit made the int negative: -16777216 becomes
    // 0xFF000000.
    return static_cast<unsigned int>(GetGlobalProperty(eID).ToInt());
}

float CGUIProperties::GetGlobalFloatProperty(GlobalProperty_t eID) const
{
    return GetGlobalProperty(eID).ToFloat();
}

bool CGUIProperties::GetGlobalBoolProperty(GlobalProperty_t eID) const
{
    return GetGlobalProperty(eID).ToBool();
}

Zt_String CGUIProperties::GetGlobalTextProperty(GlobalProperty_t eID) const
{
    return GetGlobalProperty(eID).ToString();
}

void CGUIProperties::AddObserver(GlobalProperty_t eID, CGUIObserver* pkObserver)
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::AddObserver");
    // A removed property has no subject, so the request is dropped without a message; an invalid
    // ID has been logged by FindEntry.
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

// Adds ten entries without subjects, which makes them free slots, or puts the quantity back and
// returns false. The entries already there stay at their addresses, because only the array of
// pointers changes size.
bool CGUIProperties::GrowTable()
{
    // The array's room grows geometrically: the table is not copied whole at every step.
    const unsigned int uiOld = m_kProperties.GetQuantity();
    if (!m_kProperties.SetQuantity(uiOld + cuiGrowStep, true))
    {
        return false;
    }
    for (unsigned int i = uiOld; i < uiOld + cuiGrowStep; ++i)
    {
        m_kProperties[i] = new (std::nothrow) PropertyEntry_t();
        if (m_kProperties[i] == nullptr)
        {
            // The new entries made so far are freed and the quantity goes back, so no null pointer
            // stays in the table; the other methods dereference entries without testing them.
            for (unsigned int j = uiOld; j < i; ++j)
            {
                delete m_kProperties[j];
            }
            m_kProperties.SetQuantity(uiOld, true);
            return false;
        }
    }
    return true;
}

// Takes the first free slot at or after the search start, growing the table when there is none. In
// a fresh table the start is 19, equal to the quantity, so the table grows to 29, slot 19 is taken
// and the returned ID is 1. Both failures log and throw, and leave the search start unchanged.
GlobalProperty_t CGUIProperties::AddDynamicProperty(const CGUIValue& kValue)
{
    unsigned int uiIndex = m_uiFreeSearchStart;
    while (uiIndex < m_kProperties.GetQuantity() && m_kProperties[uiIndex]->m_pkSubject != nullptr)
    {
        ++uiIndex;
    }
    if (uiIndex >= m_kProperties.GetQuantity())
    {
        uiIndex = m_kProperties.GetQuantity();
        if (!GrowTable())
        {
            LogError("CGUIProperties::AddDynamicProperty: Could not add a property.\n");
            throw CGUIException();
        }
    }
    PropertyEntry_t* pkEntry = m_kProperties[uiIndex];
    // A non-null subject is what marks the slot as taken, so if this allocation fails the slot
    // remains free for the next call.
    pkEntry->m_pkSubject = new (std::nothrow) CGUISubject();
    if (pkEntry->m_pkSubject == nullptr)
    {
        LogError("CGUIProperties::AddDynamicProperty: Could not add a property.\n");
        throw CGUIException();
    }
    pkEntry->m_kValue = kValue;
    m_uiFreeSearchStart = uiIndex + 1;
    return static_cast<GlobalProperty_t>(static_cast<int>(uiIndex) + ciFirstBuiltInID);
}

void CGUIProperties::RemoveDynamicProperty(GlobalProperty_t eID)
{
    PropertyEntry_t* pkEntry = FindEntry(eID, "CGUIProperties::RemoveDynamicProperty");
    if (pkEntry == nullptr)
    {
        return;
    }
    // The entry itself stays in the table, so the IDs of later properties do not shift.
    pkEntry->m_kValue = CGUIValue(0u);
    delete pkEntry->m_pkSubject;
    pkEntry->m_pkSubject = nullptr;
    const unsigned int uiIndex = static_cast<unsigned int>(eID) + (cuiNOFGlobalProperties - 1);
    // Only a dynamic slot may lower the search start, otherwise AddDynamicProperty would hand out
    // a built-in ID. Removing ID 1 while the start is 25 sets it to 19, and ID 1 is the next one
    // given out.
    if (uiIndex >= cuiNOFGlobalProperties && uiIndex < m_uiFreeSearchStart)
    {
        m_uiFreeSearchStart = uiIndex;
    }
}

namespace
{
// IDs below the first property's or past the last int name no property: the file's properties of
// such IDs become new properties under other IDs, said in one line.
void NameIDsOutsideTheTable(const Zt_String& kFileName, unsigned int uiLine, long long llFirst,
                            long long llCount)
{
    const long long llLast = llFirst + llCount - 1;
    // A list of 5 from ID -20 ends at -16 and has -18 + 20 = 2 IDs too low; one of 4 from
    // 2147483646 ends at 2147483649 and has 2 too high. The cap at the count covers a list lying
    // wholly outside.
    const long long llBelow = std::min(llCount, std::max(0LL, ciFirstBuiltInID - llFirst));
    const long long llAbove = std::min(llCount, std::max(0LL, llLast - INT_MAX));
    if (llCount <= 0 || llBelow + llAbove == 0)
    {
        return;
    }
    LogError(
        Zt_String(("CGUIProperties::ReadGlobalPropertiesFromFile: IDofFirstProp " + std::to_string(llFirst) +
                   " in file '")
                      .c_str()) +
        StringOperations::Quoted(kFileName) +
        Zt_String(("' (line " + std::to_string(uiLine) + ") gives its " + std::to_string(llCount) +
                   " properties the IDs " + std::to_string(llFirst) + " to " + std::to_string(llLast) + "; " +
                   std::to_string(llBelow + llAbove) + " of them lie outside the property IDs " +
                   std::to_string(ciFirstBuiltInID) + " to " + std::to_string(INT_MAX) +
                   ". A property whose ID has none is added as a new property under the first free ID.\n")
                      .c_str()));
}
} // namespace

void CGUIProperties::ReadGlobalPropertiesFromFile(const Zt_String& kName, const Zt_String& kNamedBy)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    Zt_String kFileName(kName);
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    if (rkResources.GetPredictResourceFileExtension())
    {
        try
        {
            kFileName += rkRegistry.GetStreamReader().GetFileSuffix();
        }
        catch (const CGUIException&)
        {
            // Without a reader there is nothing to read with; the reader lookup has logged why.
            return;
        }
    }
    if (rkResources.GetAddResourceFilePrefix())
    {
        kFileName = Zt_String("properties_") + kFileName;
    }

    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    Zt_File* pkFile =
        rkFiles.OpenNamed(kFileName,
                          Zt_String("CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file ") +
                              StringOperations::Quoted(kFileName) + ".\n",
                          kNamedBy);
    if (pkFile == nullptr)
    {
        return;
    }

    // Stays null if the reader lookup in the try block throws, which tells the clean-up at the end
    // that there is no reader to reset.
    CGUIStreamReader* pkReader = nullptr;
    // A count refused in full where it was read.
    bool bReported = false;
    // The properties from the one being read to the list's end are lost with a failure.
    bool bInEntries = false;
    long long llReading = 0;
    long long llEnd = 0;
    try
    {
        pkReader = &rkRegistry.GetStreamReader();
        pkReader->SetStreamingFile(pkFile, kFileName);
        // Its failures are named in this reader's line.
        pkReader->SetQuiet(true);
        pkReader->DeleteCommentTag("Properties");
        const unsigned int uiVersion = pkReader->ReadStreamingFileHeader();
        if (uiVersion != cuiFileVersion)
        {
            LogError(pkReader->Located(Zt_String("CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file "
                                                 "version, got version ") +
                                       Zt_String(uiVersion) + ", expected version " +
                                       Zt_String(cuiFileVersion) + ".") +
                     " The list is not read.\n");
            bReported = true;
            throw CGUIException();
        }
        const long long llFirst = pkReader->ReadInt("IDofFirstProp");
        // Taken before the next read moves the reader on, because the message about IDs outside
        // the table names this line.
        const unsigned int uiFirstLine = pkReader->GetLineNumber();
        long long llCount = pkReader->ReadInt("PropertyCount");
        // Every property takes bytes of the file: a larger count is no count at all.
        if (llCount > static_cast<long long>(pkFile->GetRemainingBytes()))
        {
            LogError(Zt_String("CGUIProperties::ReadGlobalPropertiesFromFile: PropertyCount ") +
                     Zt_String(static_cast<int>(llCount)) + " in file '" +
                     StringOperations::Quoted(kFileName) + "' (line " + Zt_String(pkReader->GetLineNumber()) +
                     ") is not a count the file can hold.\n");
            bReported = true;
            throw CGUIException();
        }
        llCount = pkReader->EntriesToRead({"CGUIProperties::ReadGlobalPropertiesFromFile:", nullptr,
                                           "PropertyCount", "GlobalProp", "property"},
                                          llCount);
        NameIDsOutsideTheTable(kFileName, uiFirstLine, llFirst, llCount);
        // Before this point a failure loses the whole list, after it only the properties from
        // llReading on; the message about the failure is worded accordingly.
        bInEntries = true;
        llEnd = llFirst + llCount;
        for (long long llID = llFirst; llID < llEnd; ++llID)
        {
            llReading = llID;
            pkReader->DeleteCommentTag("GlobalProp");
            CGUIValue kValue;
            kValue.ReadFromStream();
            // Tested in 64 bits before any cast, and against the current quantity, which
            // AddDynamicProperty may raise between two rounds.
            const bool bInRange =
                llID >= ciFirstBuiltInID &&
                llID - ciFirstBuiltInID < static_cast<long long>(m_kProperties.GetQuantity());
            if (bInRange &&
                m_kProperties[static_cast<unsigned int>(llID - ciFirstBuiltInID)]->m_pkSubject != nullptr)
            {
                SetGlobalProperty(static_cast<GlobalProperty_t>(llID), kValue);
            }
            else
            {
                // The file's ID is not kept. In a table without dynamic properties, a list
                // starting at 5 gets ID 1 for its first property, and the one listed as 6 gets ID
                // 2, since its own slot is still free.
                AddDynamicProperty(kValue);
            }
            // Read to move past it and then discarded; the writer puts text such as "PropID -18"
            // there.
            pkReader->ReadString("Comment");
            pkReader->DeleteCommentTag("/GlobalProp");
        }
        // Reached only after the complete list, so a failed or interrupted read leaves the former
        // name. The name is kept as given, without the suffix or prefix added above.
        m_kPropertyFilename = kName;
    }
    catch (const CGUIStreamingStopException&)
    {
        // Ctrl-C: nothing is wrong with the file.
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetFileName(kFileName);
        Zt_String kReport = pkReader->ReportOf(rkException);
        const unsigned int uiLength = kReport.GetLength();
        if (uiLength > 0 && kReport.GetCharacterUTF32At(uiLength - 1) == '\n')
        {
            kReport = kReport.SubString(0, uiLength - 1);
        }
        // With llEnd at 1, a failure at -3 gives "Properties -3 to 0", and one at 0 gives the
        // singular form, since 0 + 1 equals llEnd.
        const std::string kLost = !bInEntries ? std::string("The list is not read.")
                                  : llReading + 1 == llEnd
                                      ? "Property " + std::to_string(llReading) + " of the list is not read."
                                      : "Properties " + std::to_string(llReading) + " to " +
                                            std::to_string(llEnd - 1) + " of the list are not read.";
        LogError(Zt_String("CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception. ") +
                 kReport + " " + kLost.c_str() + "\n");
    }
    catch (...)
    {
        if (!bReported)
        {
            LogError("CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n");
        }
    }
    // Failures in the try block arrive here too, since the handlers do not throw on. The shared
    // reader gets its messages back and lets go of the file before the file is closed.
    if (pkReader != nullptr)
    {
        pkReader->SetQuiet(false);
        pkReader->ResetStreamingFile();
    }
    rkFiles.Close(pkFile);
}

// Writes first ID -18 and count 19, then the built-in entries in table order. The reader numbers
// properties by their position in the list, so this order must match the IDs.
void CGUIProperties::WriteGlobalPropertiesToFile(const Zt_String& kName) const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    Zt_PlatformFile* pkFile = rkRegistry.GetFileSystem().OpenPlatformFile(kName, Zt_File::cuiModeWrite);
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        LogError(Zt_String("CGUIProperties::WriteGlobalPropertiesToFile: Could not open file '") +
                 StringOperations::Quoted(kName) + "'.\n");
        delete pkFile;
        return;
    }

    bool bOK = true;
    CGUIStreamWriter* pkWriter = nullptr;
    try
    {
        pkWriter = &rkRegistry.GetStreamWriter();
        pkWriter->SetStreamingFile(pkFile);
        pkWriter->WriteCommentTag("Properties");
        pkWriter->WriteStreamingFileHeader(static_cast<int>(cuiFileVersion));
        pkWriter->WriteInt(ciFirstBuiltInID, "IDofFirstProp");
        pkWriter->WriteInt(static_cast<int>(cuiNOFGlobalProperties), "PropertyCount");
        for (unsigned int i = 0; i < cuiNOFGlobalProperties && i < m_kProperties.GetQuantity(); ++i)
        {
            pkWriter->WriteCommentTag("GlobalProp");
            CGUIValue kValue(m_kProperties[i]->m_kValue);
            kValue.WriteToStream(false);
            pkWriter->WriteString(Zt_String("PropID ") + Zt_String(static_cast<int>(i) + ciFirstBuiltInID),
                                  "Comment");
            pkWriter->WriteCommentTag("/GlobalProp");
        }
        pkWriter->WriteCommentTag("/Properties");
        bOK = !pkWriter->HasWriteFailed();
    }
    catch (...)
    {
        bOK = false;
    }
    pkFile->Reset();
    if (pkWriter != nullptr)
    {
        // The writer belongs to the registry and outlives this call, so it drops the pointer
        // before the file is deleted.
        pkWriter->SetStreamingFile(nullptr);
    }
    delete pkFile;
    // A short write must not pass for a saved theme.
    if (!bOK)
    {
        LogError(Zt_String("CGUIProperties::WriteGlobalPropertiesToFile: Could not write file '") +
                 StringOperations::Quoted(kName) + "'.\n");
    }
}
