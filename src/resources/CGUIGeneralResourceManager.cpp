/*
 * Keeps the raw bytes of resource files in memory by ID and lends them to interpreters as
 * read-only files. LoadResource reads a file into a reference-counted holder, puts the holder into
 * the ID's entry and then tells the entry's observers, who can fetch the new bytes through
 * ApplyInterpreter. A file that cannot be opened still yields a holder, an empty one, and fails
 * only when an interpreter is applied. The methods that take an ID find its entry through
 * GetEntry, which throws for an ID outside the array.
 */
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIResourceManager.h"

#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_MemoryFile.h"
#include <new>

using GUIServices::LogError;

CGUIGeneralResourceManager::CGUIGeneralResourceData::CGUIGeneralResourceData(const Zt_String& kPath,
                                                                             bool bReport,
                                                                             const Zt_String& kAbout)
    : m_pucData(nullptr), m_uiSize(0), m_bOwnsCopy(false)
{
    // Three outcomes: no file leaves the data null without throwing, constant data is used in
    // place, and anything else is read into a copy of its own. The caller tells the first from the
    // others by GetData() being null.
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zt_String kWhy;
    Zt_File* pkFile = rkFiles.OpenQuietly(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT, kWhy);
    if (pkFile == nullptr)
    {
        if (bReport)
        {
            rkFiles.ReportFailedFile(
                kPath, Zt_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '") +
                           StringOperations::Quoted(kPath) + "'." +
                           (kWhy.IsEmpty() ? Zt_String(" The file is not there.") : kWhy) + kAbout + "\n");
        }
        return;
    }
    const unsigned char* pucConstant = static_cast<const unsigned char*>(pkFile->GetConstantData());
    const unsigned int uiSize = pkFile->GetFilesize();
    if (pucConstant != nullptr)
    {
        // No copy is made, and m_bOwnsCopy stays false so that the destructor leaves these bytes
        // alone. They must therefore outlive the Close below.
        m_pucData = pucConstant;
        m_uiSize = uiSize;
        rkFiles.Close(pkFile);
        return;
    }
    // One byte at least, so that an empty file still counts as loaded content.
    unsigned char* pucCopy = new (std::nothrow) unsigned char[uiSize > 0 ? uiSize : 1];
    // A short read counts as failure, while an empty file passes, since 0 bytes read is not less
    // than 0.
    if (pucCopy == nullptr || pkFile->Read8(pucCopy, uiSize) < uiSize)
    {
        // The constructor throws, so no destructor frees the copy.
        delete[] pucCopy;
        rkFiles.Close(pkFile);
        // Logged whatever bReport says: that flag silences only the file that could not be opened.
        LogError(Zt_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Error reading file '") +
                 StringOperations::Quoted(kPath) + "'\n");
        throw CGUIException();
    }
    m_pucData = pucCopy;
    m_uiSize = uiSize;
    m_bOwnsCopy = true;
    rkFiles.Close(pkFile);
}

CGUIGeneralResourceManager::CGUIGeneralResourceData::~CGUIGeneralResourceData()
{
    if (m_bOwnsCopy)
    {
        delete[] m_pucData;
    }
}

NSmartPtr::CGUIRefCntPtr<Zt_File> CGUIGeneralResourceManager::CGUIGeneralResourceData::GetFile() const
{
    // Null only when the file could not be opened; an empty file has its one-byte buffer and gets
    // a file of size 0.
    if (m_pucData == nullptr)
    {
        return NSmartPtr::CGUIRefCntPtr<Zt_File>();
    }
    // Read mode only: the bytes may lie in a container that must not change.
    return NSmartPtr::CGUIRefCntPtr<Zt_File>(new (std::nothrow) Zt_MemoryFile(
        const_cast<unsigned char*>(m_pucData), m_uiSize, Zt_File::cuiModeRead));
}

// The fixed IDs, -4 to 0, have entries from the start, before SetNOFResources is called.
CGUIGeneralResourceManager::CGUIGeneralResourceManager() : m_kResources(cuiNOFGeneralResources) {}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager() {}

TAMSEL_REGISTRY_SERVICE(CGUIGeneralResourceManager, GeneralResourceManager)

bool CGUIGeneralResourceManager::IsInRange(GeneralResource_t eID) const
{
    // Unsigned: IDs below -4 wrap to huge indices.
    return static_cast<unsigned int>(eID) + (cuiNOFGeneralResources - 1) < m_kResources.GetQuantity();
}

bool CGUIGeneralResourceManager::SetNOFResources(unsigned int uiCount)
{
    // A count of 0 changes nothing and is a success. Other counts include the fixed entries: 7
    // makes the IDs -4 to 2 valid.
    if (uiCount == 0)
    {
        return true;
    }
    return m_kResources.SetQuantity(uiCount, true);
}

CGUIGeneralResourceManager::LoadedResources& CGUIGeneralResourceManager::GetEntry(GeneralResource_t eID,
                                                                                  const char* pcOperation)
{
    if (!IsInRange(eID))
    {
        // Only the log line depends on this check; the exception is thrown either way.
        if (!CGUIResourceManager::WasNamedUnlisted(CGUIResourceManager::LIST_GENERAL_RESOURCES, eID))
        {
            LogError(Zt_String("CGUIGeneralResourceManager::") + pcOperation +
                     ": Given resource ID is out of range: " + Zt_String(static_cast<int>(eID)) + "\n");
        }
        throw CGUIException();
    }
    // The lowest ID, -4, lands at index 0 and ID 0 at index 4.
    return m_kResources[static_cast<unsigned int>(eID) + (cuiNOFGeneralResources - 1)];
}

void CGUIGeneralResourceManager::LoadResource(const Zt_String& kPath, GeneralResource_t eID)
{
    // Outside the try, so that a bad ID is not also logged as a loading error.
    LoadedResources& rkEntry = GetEntry(eID, "LoadResource");
    try
    {
        // The line names the list that gives the file and the object that asks for it.
        const int iID = static_cast<int>(eID);
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        CGUIGeneralResourceData* pkData = new (std::nothrow) CGUIGeneralResourceData(
            kPath, true,
            rkResources.WhereListed(CGUIResourceManager::LIST_GENERAL_RESOURCES, iID) +
                rkResources.AskerOf(CGUIResourceManager::LIST_GENERAL_RESOURCES, iID));
        if (pkData == nullptr)
        {
            throw CGUIException();
        }
        // Must be read before the holder takes over, because a failed holder has already deleted
        // pkData.
        rkEntry.m_bUnopened = pkData->GetData() == nullptr;
        NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> kContent(pkData);
        if (kContent.IsNull())
        {
            // No memory for the holder; it has deleted the data already.
            throw CGUIException();
        }
        // Replaced only once the new file has been read, so a read error leaves the old content in
        // place. It comes before the observers are told, so that they find the new content.
        rkEntry.m_kContent = kContent;

        // Observers may remove themselves while being told.
        Zt_TSafeIterator<CGUIGeneralResourceObserver*> kIter = rkEntry.m_kObservers.GetBeginSafe();
        while (kIter.GetNode() != nullptr)
        {
            (*kIter)->OnResourceChange();
            ++kIter;
        }
    }
    catch (...)
    {
        // An exception from an observer ends here too: the new content then stays in the entry,
        // and the observers after it are not told.
        LogError(Zt_String("CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource "
                           "content from path '") +
                 StringOperations::Quoted(kPath) + "\n");
        throw CGUIException();
    }
}

void CGUIGeneralResourceManager::UnloadResource(GeneralResource_t eID)
{
    LoadedResources& rkEntry = GetEntry(eID, "UnloadResource");
    if (!rkEntry.m_kContent.IsNull())
    {
        // Drops the entry's reference only. Observers stay registered and are not told, and
        // m_bUnopened keeps its value, which is why ApplyInterpreter also checks for null content.
        rkEntry.m_kContent = NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData>();
    }
}

void CGUIGeneralResourceManager::ApplyInterpreter(GeneralResource_t eID,
                                                  CGUIGeneralResourceInterpreter& rkInterpreter)
{
    LoadedResources& rkEntry = GetEntry(eID, "ApplyInterpreter");
    NSmartPtr::CGUIRefCntPtr<Zt_File> kFile;
    if (!rkEntry.m_kContent.IsNull())
    {
        // Each call makes a new file, so one interpreter's read position does not affect the next.
        kFile = rkEntry.m_kContent->GetFile();
    }
    if (kFile.IsNull())
    {
        // A file that was not there has been named when it was loaded.
        if (!rkEntry.m_bUnopened || rkEntry.m_kContent.IsNull())
        {
            LogError(
                Zt_String("CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: ") +
                Zt_String(static_cast<int>(eID)) + ". Failed to apply CGUIGeneralResourceInterpreter.\n");
        }
        throw CGUIException();
    }
    // The holder releases the file also when the interpreter throws.
    rkInterpreter.Interpret(kFile.Get());
}

void CGUIGeneralResourceManager::AddObserver(const GeneralResource_t& eID,
                                             CGUIGeneralResourceObserver* pkObserver)
{
    // Content already loaded is not announced to a new observer; it hears of the next load. The
    // entry holds a plain pointer, so the observer must be removed before it is destroyed.
    GetEntry(eID, "AddObserver").m_kObservers.AddUniqueAtEnd(pkObserver);
}

void CGUIGeneralResourceManager::RemoveObserver(const GeneralResource_t& eID,
                                                CGUIGeneralResourceObserver* pkObserver)
{
    GetEntry(eID, "RemoveObserver").m_kObservers.Remove(pkObserver);
}
