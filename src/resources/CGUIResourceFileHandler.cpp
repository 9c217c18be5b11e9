/*
 * Opens files by name from three places: the disk below a path prefix, registered container files
 * or data blocks, and single named memory blocks. Registering a container reads its header, then
 * merges its directory into one sorted table that binary searches answer from. Open tries the
 * places in the order of the lookup mode and records each file it hands out, with any buffer
 * behind it, in a list of open files; Close needs that record to free both. Containers are tied to
 * their entries and open files by a one-byte ID, and removing a container closes its files before
 * its entries go.
 */
#include "resources/CGUIResourceFileHandler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_PlatformFile.h"
#include "zt/Zt_ROMFile.h"
#include <iterator>
#include <memory>
#include <new>
#include <vector>

using GUIServices::LogError;

namespace
{
// Lets a unique_ptr hold memory from Zt_Malloc, which has to go back through Zt_Free and not
// through delete.
struct ZtFreeDeleter
{
    void operator()(unsigned char* pucData) const { Zt_Free(pucData); }
};
} // namespace

namespace
{
const unsigned int cuiHeaderSizeV1 = 16;
const unsigned int cuiHeaderSizeV2 = 32;
const unsigned int cuiNameBufferSize = 255;
// The smallest directory entry: an empty name's NUL, then size and offset.
const unsigned int cuiMinDirectoryEntrySize = 9;
// Identifiers are never reused before unloading, and 255 marks a removed container.
const unsigned int cuiMaxContainers = 254;
// Stands for data whose length the caller did not give. No 32-bit total size exceeds it, so the
// total size from the header is then the one that counts.
const unsigned int cuiUnknownSize = 0xFFFFFFFF;

// Where the directory begins: byte 16 for versions 0 and 1, whose header is four 32-bit fields,
// and byte 32 for version 2, although only its first 20 bytes are read as fields.
unsigned int DirectoryStart(unsigned int uiVersion)
{
    return uiVersion < 2 ? cuiHeaderSizeV1 : cuiHeaderSizeV2;
}

// The default flag decides only under BUFFER_DEFAULT; a strategy that is neither this nor
// BUFFER_ALWAYS means no copy.
bool WantsCopy(CGUIResourceFileHandler::BufferingStrategy_t eStrategy, bool bDefault)
{
    return eStrategy == CGUIResourceFileHandler::BUFFER_ALWAYS ||
           (eStrategy == CGUIResourceFileHandler::BUFFER_DEFAULT && bDefault);
}

Zt_String Quoted(const Zt_String& kName)
{
    return Zt_String("'") + StringOperations::Quoted(kName) + "'";
}

// Where a refused container comes from, for the end of a message; nothing for bare data.
Zt_String OfFile(const Zt_String& kName)
{
    return kName.IsEmpty() ? Zt_String() : Zt_String(" of '") + StringOperations::Quoted(kName) + "'";
}

// After a message whose words are fixed, on the same line: the container's file.
Zt_String TheFileIs(const Zt_String& kName)
{
    return kName.IsEmpty() ? Zt_String()
                           : Zt_String(" The file is '") + StringOperations::Quoted(kName) + "'.";
}

// Versions run from 0 up; a first word beyond this is no version but other data.
const unsigned int cuiMostLikelyVersion = 0xFFFF;

Zt_String EntryOf(const Zt_String& kEntry, const Zt_String& kContainer)
{
    return Quoted(kEntry) + " in the resource file " + Quoted(kContainer);
}

// Turns a name into a key for the standard containers, compared unit by unit, so upper and lower
// case differ. It does not normalise: entries outside their container are keyed by LookupName's
// result, failed files by the name as given.
std::u16string NameKey(const Zt_String& kName)
{
    return std::u16string(reinterpret_cast<const char16_t*>(kName.GetInternalUTF16()), kName.GetLength());
}

// A miss in the containers.
Zt_String MissLine(const Zt_String& kName)
{
    return Zt_String("CGUIResourceFileHandler::Open: Could not find file '") +
           StringOperations::Quoted(kName) + "'.\n";
}

} // namespace

// Starts with the disk asked before the containers, disk files copied into memory on opening, and
// files from data containers read in place.
CGUIResourceFileHandler::CGUIResourceFileHandler()
    : m_uiLookupMode(LOOKUP_DISK_FIRST), m_uiNumSearchEntries(0), m_ucNextID(0), m_bBufferDiskFiles(true),
      m_bBufferResourceFiles(false)
{
}

CGUIResourceFileHandler::~CGUIResourceFileHandler()
{
    DeInit();
}

TAMSEL_REGISTRY_SERVICE(CGUIResourceFileHandler, ResourceFileHandler)

void CGUIResourceFileHandler::SetResourcePathPrefix(const Zt_String& kPrefix)
{
    CGUIFileSysWrap& rkFileSystem = CGUIComponentManager::GetInstance().GetFileSystem();
    const Zt_String kOld = m_kResourcePathPrefix;
    m_kResourcePathPrefix = rkFileSystem.MakePlatformPath(kPrefix);
    if (!m_kResourcePathPrefix.IsEmpty())
    {
        m_kResourcePathPrefix += rkFileSystem.GetDirSeparator();
    }
    // Under another prefix the same name may stand for another file, so names already reported as
    // failed may be reported again. Setting the same prefix keeps the list.
    if (m_kResourcePathPrefix != kOld)
    {
        m_kFailedFiles.clear();
    }
}

// Brings the spellings of a path to one form, with "/" as separator and without empty, "." and
// resolvable ".." steps. "a/./b//../c.png" becomes "a/c.png". Both the search table and the
// searches use it, so a change here alters which entries a name finds.
Zt_String CGUIResourceFileHandler::LookupName(const Zt_String& kName)
{
    Zt_String kPath(kName);
    const Zt_String& kSeparator = CGUIComponentManager::GetInstance().GetFileSystem().GetDirSeparator();
    const Zt_String kSlash(CGUIFileSysWrap::ms_DirSepPOSIX);
    if (kSeparator != kSlash)
    {
        StringOperations::ReplaceAll(kPath, kSeparator, kSlash);
    }
    const Zt_String kHere("."), kUp("..");
    std::vector<Zt_String> kSteps;
    const unsigned int uiLength = kPath.GetLength();
    for (unsigned int uiStart = 0; uiStart < uiLength;)
    {
        // Past the end when there is no further slash.
        const unsigned int uiEnd = std::min(kPath.Find(kSlash, uiStart, false), uiLength);
        // A count of 0 would take the rest of the name.
        const Zt_String kStep = uiEnd > uiStart ? kPath.SubString(uiStart, uiEnd - uiStart) : Zt_String();
        uiStart = uiEnd + 1;
        if (kStep.IsEmpty() || kStep == kHere)
        {
            continue;
        }
        // A ".." takes back the step before it, unless there is none or that step is itself an
        // unresolved "..". So "../../x" stays as it is, while "a/../../x" becomes "../x".
        if (kStep == kUp && !kSteps.empty() && kSteps.back() != kUp)
        {
            kSteps.pop_back();
        }
        else
        {
            kSteps.push_back(kStep);
        }
    }
    // The split drops a leading slash as an empty step, so it is noted here and put back in front.
    const bool bFromRoot = uiLength > 0 && kPath.Find(kSlash, 0, false) == 0;
    Zt_String kLookup = bFromRoot ? kSlash : Zt_String();
    for (size_t i = 0; i < kSteps.size(); ++i)
    {
        kLookup += (i > 0 ? kSlash : Zt_String()) + kSteps[i];
    }
    // A name that leads back to where it starts still names that folder.
    return kLookup.IsEmpty() && !kName.IsEmpty() ? kHere : kLookup;
}

// Gives a key for the file on disk behind a name: prefix added, made absolute where possible, and
// normalised again because the absolute path may come with the platform's separators.
Zt_String CGUIResourceFileHandler::FileKey(const Zt_String& kName) const
{
    // As OpenFileFromDisk reads it.
    const Zt_String kPath = m_kResourcePathPrefix + LookupName(kName);
    Zt_String kAbsolute;
    if (!CGUIComponentManager::GetInstance().GetFileSystem().MakeAbsolutePath(kPath, kAbsolute))
    {
        kAbsolute = kPath;
    }
    return LookupName(kAbsolute);
}

// IDs 0 to 253 can be given out, and the next ID reaching 254 ends registration. Removing a
// container does not return its ID; only UnloadResourceFile starts again at 0.
bool CGUIResourceFileHandler::CanRegisterContainer(const char* pcOperation) const
{
    if (m_ucNextID < cuiMaxContainers)
    {
        return true;
    }
    LogError(Zt_String("CGUIResourceFileHandler::") + pcOperation + ": Too many resource files (" +
             Zt_String(cuiMaxContainers) + ") registered since the last unloading.\n");
    return false;
}

// Enters a container whose file and data pointer are already set, since SetupSearchTable reads the
// directory through them. That call throws on a bad directory before anything is recorded, so the
// caller keeps ownership both then and when false is returned.
bool CGUIResourceFileHandler::AddContainer(ResourceFileInfo_t& kInfo, const char* pcOperation,
                                           const Zt_String& kName)
{
    kInfo.m_ucID = m_ucNextID;
    SetupSearchTable(kInfo, kName);
    const unsigned int uiCount = m_kResourceFiles.GetQuantity();
    m_kResourceFiles.AddElement(kInfo, true);
    if (m_kResourceFiles.GetQuantity() != uiCount + 1)
    {
        // The directory is already merged at this point, so its entries must go again. As the ID
        // is not counted up, the next container will use it, and leftover entries would then point
        // into the wrong container.
        RemoveSegmentFromSearchTable(kInfo);
        LogError(Zt_String("CGUIResourceFileHandler::") + pcOperation + ": Out of memory" + OfFile(kName) +
                 ".\n");
        return false;
    }
    ++m_ucNextID;
    return true;
}

// Registers a container either by reading it whole into memory or by keeping its file open for
// later reads. Failures to open, read or buffer return false, while a bad header or directory
// leaves as CGUIException.
bool CGUIResourceFileHandler::SetResourceFile(const Zt_String& kName, const bool& bInMemory)
{
    CGUIFileSysWrap& rkFileSystem = CGUIComponentManager::GetInstance().GetFileSystem();
    if (bInMemory)
    {
        Zt_PlatformFile* pkFile = rkFileSystem.OpenPlatformFile(kName, Zt_File::cuiModeRead);
        if (pkFile == nullptr)
        {
            return false;
        }
        const unsigned int uiSize = pkFile->GetFilesize();
        if (uiSize == 0)
        {
            delete pkFile;
            return false;
        }
        unsigned char* pucBuffer = static_cast<unsigned char*>(Zt_Malloc(uiSize));
        if (pucBuffer == nullptr)
        {
            delete pkFile;
            LogError(Zt_String("CGUIResourceFileHandler::SetResourceFile: Could not buffer resource file '") +
                     StringOperations::Quoted(kName) + "' into memory. Memory allocation (" +
                     Zt_String(uiSize) + " Byte) failed.\n");
            return false;
        }
        // Ours until a registration takes it over.
        std::unique_ptr<unsigned char, ZtFreeDeleter> kBuffer(pucBuffer);
        const unsigned int uiRead = pkFile->Read8(pucBuffer, uiSize);
        delete pkFile;
        if (uiRead != uiSize)
        {
            LogError(Zt_String("CGUIResourceFileHandler::SetResourceFile: Could not read resource file '") +
                     StringOperations::Quoted(kName) + "'.\n");
            return false;
        }
        const bool bRegistered = RegisterResourceData(pucBuffer, uiSize, true, kName);
        if (bRegistered)
        {
            // From here the block is in m_kOwnedData, and freeing it here as well would free it
            // twice. Without a registration, or with an exception, the unique_ptr frees it.
            kBuffer.release();
        }
        return bRegistered;
    }

    if (!CanRegisterContainer("SetResourceFile"))
    {
        return false;
    }
    const Zt_String kFullName = m_kResourcePathPrefix + kName;
    Zt_PlatformFile* pkFile = rkFileSystem.OpenPlatformFile(kFullName, Zt_File::cuiModeRead);
    if (pkFile == nullptr || pkFile->GetMode() == 0 || pkFile->GetLastError() != Zt_File::cuiErrorNone)
    {
        LogError(Zt_String("CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.") +
                 TheFileIs(kFullName) + "\n");
        delete pkFile;
        return false;
    }

    // Ours until the table of containers holds it.
    std::unique_ptr<Zt_PlatformFile> kFile(pkFile);
    // This call also sets the file to big-endian, which the directory reads in SetupSearchTable
    // rely on.
    ResourceFileInfo_t kInfo = ReadResourceHeader(pkFile, kFullName);
    kInfo.m_pkFile = pkFile;
    kInfo.m_kName = kFullName;
    // A null data pointer is the mark of a container read from disk; opening, searching and
    // removing tell the two kinds apart by it.
    kInfo.m_pucData = nullptr;
    if (!AddContainer(kInfo, "SetResourceFile", kFullName))
    {
        return false;
    }
    kFile.release();
    return true;
}

// The block is not copied. Files opened from it may read it in place, so the caller has to keep it
// until the container is removed or unloaded.
bool CGUIResourceFileHandler::SetResourceData(const unsigned char* pucData)
{
    return RegisterResourceData(pucData, cuiUnknownSize, false, Zt_String());
}

bool CGUIResourceFileHandler::RegisterResourceData(const unsigned char* pucData, unsigned int uiAvailable,
                                                   bool bOwned, const Zt_String& kName)
{
    if (pucData == nullptr)
    {
        return false;
    }
    if (!CanRegisterContainer("SetResourceData"))
    {
        return false;
    }

    unsigned char* pucBytes = const_cast<unsigned char*>(pucData);
    // The total size is not known yet, so the header is read through a window of at most 32 bytes,
    // enough for either header layout. A block of 20 bytes gives a window of 20.
    Zt_MemoryFile kHeaderFile(pucBytes, uiAvailable < cuiHeaderSizeV2 ? uiAvailable : cuiHeaderSizeV2,
                              Zt_File::cuiModeRead);
    ResourceFileInfo_t kInfo = ReadResourceHeader(&kHeaderFile, kName);
    if (kInfo.m_uiTotalSize > uiAvailable)
    {
        LogError(Zt_String("CGUIResourceFileHandler::SetResourceData: Total size (") +
                 Zt_String(kInfo.m_uiTotalSize) + ") exceeds the resource data" + OfFile(kName) + " (" +
                 Zt_String(uiAvailable) + " Byte).\n");
        throw CGUIException();
    }

    // The header window was a separate file object, so this one needs its own big-endian flag for
    // the directory. It covers the total size the header gives, not the size available.
    kInfo.m_pkFile = new (std::nothrow)
        Zt_MemoryFile(pucBytes, kInfo.m_uiTotalSize, Zt_File::cuiModeRead | Zt_File::cuiModeBigEndian);
    if (kInfo.m_pkFile == nullptr)
    {
        LogError(Zt_String("CGUIResourceFileHandler::SetResourceData: Out of memory.\n"));
        return false;
    }
    // Ours until the table of containers holds it.
    std::unique_ptr<Zt_File> kFile(kInfo.m_pkFile);
    // Set before AddContainer, because SetupSearchTable takes the total size as the limit for
    // entries only when there is a data pointer.
    kInfo.m_pucData = pucData;
    if (!AddContainer(kInfo, "SetResourceData", kName))
    {
        return false;
    }
    kFile.release();
    if (bOwned)
    {
        // Taken over only once the registration has succeeded, so after a failure the block still
        // belongs to the caller. The list is freed in UnloadResourceFile; removing the container
        // alone keeps the block allocated until then.
        m_kOwnedData.Add(pucBytes);
    }
    return true;
}

// Reads version, total size, file count and an unused word, and in version 2 the alignment, all
// big-endian 32-bit values. Any failure is logged and thrown, so a returned record has its header
// fields filled; file, name, data pointer and ID are left to the callers.
CGUIResourceFileHandler::ResourceFileInfo_t
CGUIResourceFileHandler::ReadResourceHeader(Zt_File* pkFile, const Zt_String& kName)
{
    ResourceFileInfo_t kInfo;
    pkFile->SetEndian(Zt_File::cuiModeBigEndian);

    // Short transfers count as read errors too: the fields would be left unset.
    bool bComplete = pkFile->Read32(&kInfo.m_uiVersion, 1) == 4;
    // A text file beginning with "<?xm" reads as 0x3C3F786D here, far above 0xFFFF, and is refused
    // as no resource file. Data without a name goes on to the version check below, which refuses
    // it with the other message.
    if (bComplete && kInfo.m_uiVersion > cuiMostLikelyVersion && !kName.IsEmpty())
    {
        // Telling of a newer version would send the user looking for a newer program.
        LogError(Zt_String("CGUIResourceFileHandler::ReadResourceHeader: '") +
                 StringOperations::Quoted(kName) +
                 "' is no resource file: it does not begin with a version up to " +
                 Zt_String(cuiResourceFileHandlerVersion) + ".\n");
        throw CGUIException();
    }
    if (bComplete && kInfo.m_uiVersion > cuiResourceFileHandlerVersion)
    {
        LogError(Zt_String("CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (") +
                 Zt_String(cuiResourceFileHandlerVersion) + ") < ResourceFileVersion (" +
                 Zt_String(kInfo.m_uiVersion) + ")." + TheFileIs(kName) + "\n");
        throw CGUIException();
    }
    bComplete = bComplete && pkFile->Read32(&kInfo.m_uiTotalSize, 1) == 4;
    bComplete = bComplete && pkFile->Read32(&kInfo.m_uiNumFiles, 1) == 4;
    bComplete = bComplete && pkFile->Read32(&kInfo.m_uiUnused, 1) == 4;
    if (kInfo.m_uiVersion == 2)
    {
        bComplete = bComplete && pkFile->Read32(&kInfo.m_uiAlignment, 1) == 4;
    }
    else
    {
        // The older layouts store no alignment and always pad names to 4 bytes.
        kInfo.m_uiAlignment = 4;
    }

    const unsigned int uiError = pkFile->GetLastError();
    // Having reached the end is no error once the fields have arrived in full: a container without
    // files may end right after its header.
    if (!bComplete || (uiError != Zt_File::cuiErrorNone && uiError != Zt_File::cuiErrorEndOfFile))
    {
        const bool bEmpty = !kName.IsEmpty() && pkFile->GetFilesize() == 0;
        LogError(Zt_String("CGUIResourceFileHandler::ReadResourceHeader: Resource file read error.") +
                 (bEmpty ? Zt_String(" The file '") + StringOperations::Quoted(kName) + "' is empty."
                         : TheFileIs(kName)) +
                 "\n");
        throw CGUIException();
    }
    pkFile->Reset();
    return kInfo;
}

// The sorted array holds pointers, and qsort passes the addresses of its elements, hence the
// double indirection. SearchForFile uses the same comparisons and would miss entries if the two
// differed. Entries of equal name have no fixed order, so with a name in two containers either may
// answer.
int CGUIResourceFileHandler::FileSearchEntryComparator(const void* pA, const void* pB)
{
    const FileSearchEntry_t* pkA = *static_cast<const FileSearchEntry_t* const*>(pA);
    const FileSearchEntry_t* pkB = *static_cast<const FileSearchEntry_t* const*>(pB);
    if (pkA->m_kName < pkB->m_kName)
    {
        return -1;
    }
    if (pkA->m_kName > pkB->m_kName)
    {
        return 1;
    }
    return 0;
}

// Reads the directory into a copy of the search table and replaces the old one only at the end, so
// an exception leaves the earlier containers searchable. An entry is a name ended by NUL, padding,
// then size and offset. Entries pointing outside the container are skipped and remembered, and do
// not make the container fail.
void CGUIResourceFileHandler::SetupSearchTable(const ResourceFileInfo_t& kInfo, const Zt_String& kName)
{
    Zt_File* pkFile = kInfo.m_pkFile;
    const unsigned int uiStart = DirectoryStart(kInfo.m_uiVersion);
    // Entries must lie inside what can actually be read.
    const unsigned long long ullLimit = kInfo.m_pucData != nullptr
                                            ? kInfo.m_uiTotalSize
                                            : static_cast<unsigned long long>(pkFile->GetFilesize());
    const Zt_String kTruncated =
        Zt_String("CGUIResourceFileHandler::SetupSearchTable: Resource file directory") + OfFile(kName) +
        " is truncated.\n";

    if (ullLimit < uiStart)
    {
        LogError(kTruncated);
        throw CGUIException();
    }
    // Checked before the count is used for an allocation. A version 2 container of 100 bytes has
    // 68 left after the header, room for at most 68 / 9 = 7 entries. The subtraction cannot wrap,
    // since the limit was compared with the start above.
    if (kInfo.m_uiNumFiles > (ullLimit - uiStart) / cuiMinDirectoryEntrySize)
    {
        LogError(Zt_String("CGUIResourceFileHandler::SetupSearchTable: File count (") +
                 Zt_String(kInfo.m_uiNumFiles) + ") exceeds the directory" + OfFile(kName) + ".\n");
        throw CGUIException();
    }
    if (kInfo.m_uiNumFiles == 0)
    {
        return;
    }

    Zt_TArray<FileSearchEntry_t*> kTable;
    // Room for the worst case, in which each entry is kept. Skipped entries leave unused slots at
    // the end, so loops over the table must stop at m_uiNumSearchEntries and not at the array's
    // quantity.
    if (!kTable.SetQuantity(m_uiNumSearchEntries + kInfo.m_uiNumFiles, false))
    {
        LogError(Zt_String("CGUIResourceFileHandler::SetupSearchTable: Out of memory") + OfFile(kName) +
                 ".\n");
        throw CGUIException();
    }
    for (unsigned int i = 0; i < m_uiNumSearchEntries; ++i)
    {
        kTable[i] = m_kSearchTable[i];
    }

    unsigned int uiCount = m_uiNumSearchEntries;
    unsigned int uiOutside = 0;
    Zt_String kFirstOutside, kWhereOutside;
    std::vector<std::u16string> kOutsideNames;
    const char* pcFailure = nullptr;
    if (!pkFile->Seek(uiStart, 0))
    {
        pcFailure = "truncated";
    }
    for (unsigned int i = 0; pcFailure == nullptr && i < kInfo.m_uiNumFiles; ++i)
    {
        char acName[cuiNameBufferSize];
        pkFile->ReadString(acName, cuiNameBufferSize);
        Zt_String kEntryName;
        kEntryName.FromUTF8(reinterpret_cast<const unsigned char*>(acName));

        // The padding brings the name and its NUL to a multiple of the alignment: with 4, a name
        // of 5 gets 4 - 1 - 1 = 2 bytes, making 8, and a name of 3 gets none. Alignments 0 and 1
        // mean no padding, and skipping them also avoids a division by zero.
        if (kInfo.m_uiAlignment > 1)
        {
            const unsigned int uiPadding =
                kInfo.m_uiAlignment - (kEntryName.GetLength() % kInfo.m_uiAlignment) - 1;
            // A relative seek wraps around, so a huge padding would step backwards.
            if (uiPadding > 0 &&
                (static_cast<unsigned long long>(pkFile->GetPosition()) + uiPadding > ullLimit ||
                 !pkFile->Seek(uiPadding, 1)))
            {
                pcFailure = "truncated";
                break;
            }
        }
        unsigned int uiSize = 0;
        unsigned int uiOffset = 0;
        if (pkFile->Read32(&uiSize, 1) != 4 || pkFile->Read32(&uiOffset, 1) != 4)
        {
            pcFailure = "truncated";
            break;
        }
        // Added in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and
        // pass as inside.
        if (static_cast<unsigned long long>(uiOffset) + uiSize > ullLimit)
        {
            // Named once after the directory: a cut file would give a line per entry.
            if (uiOutside++ == 0)
            {
                kFirstOutside = Quoted(kEntryName);
                kWhereOutside =
                    Zt_String(" (offset ") + Zt_String(uiOffset) + ", size " + Zt_String(uiSize) + ")";
            }
            // Kept so that a later request for this name can be told why it fails; see
            // OutsideEntrySentence.
            kOutsideNames.push_back(NameKey(LookupName(kEntryName)));
            continue;
        }
        FileSearchEntry_t* pkEntry = new (std::nothrow) FileSearchEntry_t;
        if (pkEntry == nullptr)
        {
            pcFailure = "memory";
            break;
        }
        // Keyed as lookups are, so that an entry answers every spelling of its name.
        pkEntry->m_kName = LookupName(kEntryName);
        pkEntry->m_uiSize = uiSize;
        pkEntry->m_uiOffset = uiOffset;
        pkEntry->m_ucID = kInfo.m_ucID;
        kTable[uiCount++] = pkEntry;
    }

    if (pcFailure != nullptr)
    {
        // Only the entries made in this call are deleted. Those below m_uiNumSearchEntries are
        // still in use by the current table, which holds the same pointers.
        for (unsigned int i = m_uiNumSearchEntries; i < uiCount; ++i)
        {
            delete kTable[i];
        }
        // The first letter tells the two failure words apart, so another word beginning with 'm'
        // would be reported as a lack of memory.
        LogError(pcFailure[0] == 'm' ? Zt_String("CGUIResourceFileHandler::SetupSearchTable: Out of memory") +
                                           OfFile(kName) + ".\n"
                                     : kTruncated);
        throw CGUIException();
    }

    const Zt_String kContainer = kName.IsEmpty() ? Zt_String() : " " + Quoted(kName);
    if (uiOutside == 1)
    {
        LogError(Zt_String("CGUIResourceFileHandler::SetupSearchTable: File ") + kFirstOutside +
                 " lies outside the resource file" + kContainer + kWhereOutside + ".\n");
    }
    else if (uiOutside > 1)
    {
        LogError(Zt_String("CGUIResourceFileHandler::SetupSearchTable: ") + Zt_String(uiOutside) + " of " +
                 Zt_String(kInfo.m_uiNumFiles) + " files lie outside the resource file" + kContainer + " (" +
                 Zt_String(static_cast<unsigned int>(ullLimit)) + " bytes); the first is " + kFirstOutside +
                 kWhereOutside + ".\n");
    }
    // Done after the failure check, so a refused container leaves no names behind. The ID stored
    // with each name lets them be dropped together with their container.
    for (const std::u16string& rkOutside : kOutsideNames)
    {
        m_kOutsideEntries.emplace(rkOutside, kInfo.m_ucID);
    }
    if (uiCount > 0)
    {
        // The new entries were appended after the old ones, so the whole table is sorted again;
        // the binary search needs one order across all containers.
        qsort(&kTable[0], uiCount, sizeof(FileSearchEntry_t*), &FileSearchEntryComparator);
    }
    // The cast moves the array instead of copying it. The entries themselves stay where they are,
    // so open files that point to one are not affected.
    m_kSearchTable = static_cast<Zt_TArray<FileSearchEntry_t*>&&>(kTable);
    m_uiNumSearchEntries = uiCount;
}

// Binary search over the directories of all containers. Returns the index in the search table, or
// -1 with ucID left as it was. The index holds only until a container is added or removed.
int CGUIResourceFileHandler::SearchForFile(const Zt_String& kName, unsigned char& ucID) const
{
    if (m_uiNumSearchEntries == 0)
    {
        return -1;
    }
    const Zt_String kSearched = LookupName(kName);

    int iLow = 0;
    int iHigh = static_cast<int>(m_uiNumSearchEntries) - 1;
    while (iLow <= iHigh)
    {
        const int iMiddle = (iLow + iHigh) / 2;
        const FileSearchEntry_t* pkEntry = m_kSearchTable[static_cast<unsigned int>(iMiddle)];
        if (pkEntry->m_kName < kSearched)
        {
            iLow = iMiddle + 1;
        }
        else if (pkEntry->m_kName > kSearched)
        {
            iHigh = iMiddle - 1;
        }
        else
        {
            ucID = pkEntry->m_ucID;
            return iMiddle;
        }
    }
    return -1;
}

// Deletes the entries of one container, found by its ID. Open files keep pointers to entries, so
// those of this container have to be closed before.
void CGUIResourceFileHandler::RemoveSegmentFromSearchTable(const ResourceFileInfo_t& kInfo)
{
    for (auto kIter = m_kOutsideEntries.begin(); kIter != m_kOutsideEntries.end();)
    {
        kIter = kIter->second == kInfo.m_ucID ? m_kOutsideEntries.erase(kIter) : std::next(kIter);
    }
    // Compacting in place keeps the order and cannot fail.
    unsigned int uiKept = 0;
    for (unsigned int i = 0; i < m_uiNumSearchEntries; ++i)
    {
        FileSearchEntry_t* pkEntry = m_kSearchTable[i];
        if (pkEntry->m_ucID == kInfo.m_ucID)
        {
            delete pkEntry;
        }
        else
        {
            m_kSearchTable[uiKept++] = pkEntry;
        }
    }
    m_uiNumSearchEntries = uiKept;
    // With nothing left the array is given up as well; otherwise it keeps its length and only the
    // count shrinks.
    if (uiKept == 0)
    {
        m_kSearchTable.SetQuantity(0, false);
    }
}

// The pointer leads into the array of containers and must not be kept across a registration or
// removal, which may move the records.
CGUIResourceFileHandler::ResourceFileInfo_t* CGUIResourceFileHandler::FindContainer(unsigned char ucID)
{
    for (unsigned int i = 0; i < m_kResourceFiles.GetQuantity(); ++i)
    {
        if (m_kResourceFiles[i].m_ucID == ucID)
        {
            return &m_kResourceFiles[i];
        }
    }
    return nullptr;
}

bool CGUIResourceFileHandler::RemoveResourceFile(const Zt_String& kName)
{
    // Containers were stored under the prefix valid when they were registered, so one is found
    // here only while the same prefix is set.
    const Zt_String kFullName = m_kResourcePathPrefix + kName;
    for (unsigned int i = 0; i < m_kResourceFiles.GetQuantity(); ++i)
    {
        const ResourceFileInfo_t& kInfo = m_kResourceFiles[i];
        // Containers given as data have no name at all, not an empty one.
        if (kInfo.m_ucID != cucRemovedID && kInfo.m_pucData == nullptr && kInfo.m_kName == kFullName)
        {
            return RemoveResourceEntry(i);
        }
    }
    return false;
}

bool CGUIResourceFileHandler::RemoveResourceData(const unsigned char* pucData)
{
    if (pucData == nullptr)
    {
        return false;
    }
    for (unsigned int i = 0; i < m_kResourceFiles.GetQuantity(); ++i)
    {
        const ResourceFileInfo_t& kInfo = m_kResourceFiles[i];
        if (kInfo.m_ucID != cucRemovedID && kInfo.m_pucData == pucData)
        {
            return RemoveResourceEntry(i);
        }
    }
    return false;
}

// Takes a container out in a fixed order: its open files first, since they refer to its entries
// and data, then the entries, then its own file. The record goes last, because its ID is what the
// earlier steps search by.
bool CGUIResourceFileHandler::RemoveResourceEntry(unsigned int uiIndex)
{
    ResourceFileInfo_t& kInfo = m_kResourceFiles[uiIndex];

    unsigned int uiStillOpen = 0;
    for (Zt_TIterator<FileHandleEntry_t> kIter = m_kOpenFiles.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_ucID == kInfo.m_ucID)
        {
            ++uiStillOpen;
        }
    }
    if (uiStillOpen > 0)
    {
        LogError(Zt_String("CGUIResourceFileHandler::RemoveResourceEntry: ") + Zt_String(uiStillOpen) +
                 " file(s) of the removed resource file are still open and get closed.\n");
    }
    // Close removes a node from the list being walked, so the walk starts anew after each closed
    // file and ends when a full pass finds none.
    for (bool bFound = true; bFound;)
    {
        bFound = false;
        for (Zt_TIterator<FileHandleEntry_t> kIter = m_kOpenFiles.GetBegin(); kIter.IsInsideList(); ++kIter)
        {
            if (kIter->m_ucID == kInfo.m_ucID)
            {
                Close(kIter->m_pkFile);
                bFound = true;
                break;
            }
        }
    }

    RemoveSegmentFromSearchTable(kInfo);
    kInfo.m_pucData = nullptr;
    delete kInfo.m_pkFile;
    kInfo.m_pkFile = nullptr;
    kInfo.m_kName.Empty();
    kInfo.m_ucID = cucRemovedID;

    // The last record fills the gap, so no others have to move. The containers' order changes by
    // this, which does no harm because entries and open files refer to them by ID and not by
    // index.
    const unsigned int uiLast = m_kResourceFiles.GetQuantity() - 1;
    if (uiIndex != uiLast)
    {
        m_kResourceFiles[uiIndex] = m_kResourceFiles[uiLast];
        // Should the shrinking fail, the stale last record must own nothing.
        m_kResourceFiles[uiLast] = ResourceFileInfo_t();
    }
    m_kResourceFiles.SetQuantity(uiLast, true);
    return true;
}

// Closes all files handed out, including those from disk and memory blocks, and drops all
// containers. Pointers from Open are invalid afterwards. Named memory resources stay registered;
// DeInit removes those.
void CGUIResourceFileHandler::UnloadResourceFile()
{
    while (m_kOpenFiles.GetQuantity() > 0)
    {
        Close(m_kOpenFiles.GetBegin()->m_pkFile);
    }
    for (unsigned int i = 0; i < m_uiNumSearchEntries; ++i)
    {
        delete m_kSearchTable[i];
    }
    m_kSearchTable.SetQuantity(0, false);
    m_uiNumSearchEntries = 0;
    for (unsigned int i = 0; i < m_kResourceFiles.GetQuantity(); ++i)
    {
        delete m_kResourceFiles[i].m_pkFile;
        m_kResourceFiles[i].m_pkFile = nullptr;
        m_kResourceFiles[i].m_kName.Empty();
    }
    m_kResourceFiles.SetQuantity(0, false);
    // No entry, open file or container carries an old ID any more, so numbering can begin again
    // and 254 registrations are possible once more.
    m_ucNextID = 0;
    for (Zt_TIterator<unsigned char*> kIter = m_kOwnedData.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        // Freed after the files that read from these blocks have been deleted.
        Zt_Free(*kIter);
    }
    m_kOwnedData.RemoveAll();
    m_kFailedFiles.clear();
    m_kOutsideEntries.clear();
}

// Registers a block under a name, or points an existing name to the new block. The data is neither
// copied nor freed here, so the caller keeps it alive while the name is registered or a file over
// it is open. Names are compared as given: "./a" and "a" are two resources.
bool CGUIResourceFileHandler::AddMemoryResource(const Zt_String& kName, unsigned int uiSize,
                                                unsigned char* pucData)
{
    if (pucData == nullptr)
    {
        return false;
    }
    for (Zt_TIterator<MemoryFileInfo_t> kIter = m_kMemoryResources.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_kName == kName)
        {
            kIter->m_uiSize = uiSize;
            kIter->m_pucData = pucData;
            return true;
        }
    }
    MemoryFileInfo_t kInfo;
    kInfo.m_kName = kName;
    kInfo.m_uiSize = uiSize;
    kInfo.m_pucData = pucData;
    m_kMemoryResources.Add(kInfo);
    return true;
}

// Makes a new file object on each call. Open adds it to the list of open files; a direct caller
// has to delete it, because Close refuses files it does not know.
Zt_MemoryFile* CGUIResourceFileHandler::GetMemoryResource(const Zt_String& kName)
{
    for (Zt_TIterator<MemoryFileInfo_t> kIter = m_kMemoryResources.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_kName == kName)
        {
            return new (std::nothrow) Zt_MemoryFile(kIter->m_pucData, kIter->m_uiSize, Zt_File::cuiModeRead);
        }
    }
    return nullptr;
}

bool CGUIResourceFileHandler::RemoveMemoryResource(const Zt_String& kName)
{
    for (Zt_TIterator<MemoryFileInfo_t> kIter = m_kMemoryResources.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_kName == kName)
        {
            return m_kMemoryResources.Remove(kIter.GetNode());
        }
    }
    return false;
}

// Tries the places in turn and stops at the first that answers. Named memory blocks come last in
// both modes, and are the only place asked if the mode is neither of the two. The result is null
// on failure; otherwise it has to be returned through Close.
Zt_File* CGUIResourceFileHandler::Open(const Zt_String& kName, BufferingStrategy_t eStrategy)
{
    if (kName.IsEmpty())
    {
        LogError(Zt_String("CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n"));
        return nullptr;
    }

    FileHandleEntry_t kEntry;
    bool bOpened = false;
    // These two describe the current call only. Left over from an earlier one, they would suppress
    // the message about a miss or explain the wrong file.
    m_kEmptyFileMet = Zt_String();
    m_kOutsideMiss = Zt_String();
    if (m_uiLookupMode == LOOKUP_CONTAINERS_FIRST)
    {
        // An empty entry fails to open (no file is open over 0 bytes) but still answers for its
        // name: whatever the disk holds under it (a directory, say) is never taken instead.
        bOpened = OpenFileFromResourceFile(kName, eStrategy, kEntry) || HasEmptyEntry(kName) ||
                  OpenFileFromDisk(kName, eStrategy, kEntry);
    }
    else if (m_uiLookupMode == LOOKUP_DISK_FIRST)
    {
        bOpened =
            OpenFileFromDisk(kName, eStrategy, kEntry) || OpenFileFromResourceFile(kName, eStrategy, kEntry);
    }
    bOpened = bOpened || OpenFileFromMemory(kName, kEntry);

    // A miss in the containers is one only when no other place holds the file either.
    unsigned char ucID = cucRemovedID;
    // A name found in the search table has failed for another reason, and an empty file or an
    // entry outside its container has its own explanation, so none of these is called a miss.
    if (!bOpened && !m_bQuiet && m_kEmptyFileMet.IsEmpty() && m_kOutsideMiss.IsEmpty() &&
        (m_uiLookupMode == LOOKUP_CONTAINERS_FIRST || m_uiLookupMode == LOOKUP_DISK_FIRST) &&
        SearchForFile(kName, ucID) < 0)
    {
        LogError(MissLine(kName));
    }
    // An empty entry counts as an answer above but brings no file, so the pointer is tested as
    // well.
    if (!bOpened || kEntry.m_pkFile == nullptr)
    {
        return nullptr;
    }
    m_kOpenFiles.Add(kEntry);
    return kEntry.m_pkFile;
}

// Holds back the lines about misses and empty files and gives the reason in rkWhy for the caller's
// own message. Read and memory errors are still logged. A reason already in rkWhy is kept.
Zt_File* CGUIResourceFileHandler::OpenQuietly(const Zt_String& kName, BufferingStrategy_t eStrategy,
                                              Zt_String& rkWhy)
{
    m_bQuiet = true;
    Zt_File* pkFile = Open(kName, eStrategy);
    m_bQuiet = false;
    // This can apply even when a file was opened: the first place may have held an empty file and
    // the next one a usable one.
    if (rkWhy.IsEmpty() && !m_kEmptyFileMet.IsEmpty())
    {
        rkWhy = Zt_String(" The file ") + m_kEmptyFileMet + " exists but is empty.";
    }
    else if (rkWhy.IsEmpty() && pkFile == nullptr && !m_kOutsideMiss.IsEmpty())
    {
        rkWhy = m_kOutsideMiss;
    }
    return pkFile;
}

// Without kNamedBy, Open writes its own lines and kLine follows, unless the name is on the list of
// failed files. With it, a failure gives one line made of kLine, the reason and kNamedBy. kLine
// has to end with a line end, since its last character is cut off.
Zt_File* CGUIResourceFileHandler::OpenNamed(const Zt_String& kName, const Zt_String& kLine,
                                            const Zt_String& kNamedBy)
{
    if (kNamedBy.IsEmpty())
    {
        Zt_File* pkFile = Open(kName, BUFFER_DEFAULT);
        if (pkFile == nullptr && !HasFailed(kName))
        {
            LogError(kLine);
        }
        return pkFile;
    }
    Zt_String kWhy;
    Zt_File* pkFile = OpenQuietly(kName, BUFFER_DEFAULT, kWhy);
    if (pkFile == nullptr)
    {
        // kLine without its line end.
        LogError(kLine.SubString(0, kLine.GetLength() - 1) + kWhy + kNamedBy + "\n");
    }
    return pkFile;
}

// Logs a failure once per name: the set refuses a second insertion, and the result tells whether
// the line was written. The name may be reported again after ForgetFailedFile, a changed prefix or
// an unloading.
bool CGUIResourceFileHandler::ReportFailedFile(const Zt_String& kName, const Zt_String& kLine)
{
    if (!m_kFailedFiles.insert(NameKey(kName)).second)
    {
        return false;
    }
    LogError(kLine);
    return true;
}

bool CGUIResourceFileHandler::HasFailed(const Zt_String& kName) const
{
    return !m_kFailedFiles.empty() && m_kFailedFiles.count(NameKey(kName)) != 0;
}

void CGUIResourceFileHandler::ForgetFailedFile(const Zt_String& kName)
{
    if (!m_kFailedFiles.empty())
    {
        m_kFailedFiles.erase(NameKey(kName));
    }
}

// The code of a memory file over nothing reads as a missing file further up: say what it is.
void CGUIResourceFileHandler::ReportEmptyFile(const Zt_String& kName, const Zt_String& kFile)
{
    // Disk and container may both hold an empty file of this name; the one met first is the one
    // named.
    if (m_kEmptyFileMet.IsEmpty())
    {
        m_kEmptyFileMet = kFile;
    }
    if (!m_bQuiet)
    {
        ReportFailedFile(kName, Zt_String("CGUIResourceFileHandler::Open: The file ") + kFile +
                                    " exists but is empty.\n");
    }
}

// Opens the file below the prefix and hands it out as it is or as a memory copy. False lets Open
// go on to the next place, and a file that simply cannot be opened is not logged here.
bool CGUIResourceFileHandler::OpenFileFromDisk(const Zt_String& kName, BufferingStrategy_t eStrategy,
                                               FileHandleEntry_t& kEntry)
{
    // The file the containers would answer for the name, read below the prefix.
    const Zt_String kPath = m_kResourcePathPrefix + LookupName(kName);
    Zt_PlatformFile* pkFile =
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath, Zt_File::cuiModeRead);
    if (pkFile == nullptr)
    {
        return false;
    }
    if (pkFile->GetLastError() != Zt_File::cuiErrorNone)
    {
        delete pkFile;
        return false;
    }
    if (!WantsCopy(eStrategy, m_bBufferDiskFiles))
    {
        kEntry.m_pkFile = pkFile;
        return true;
    }

    // A size of 0 keeps the buffer null. The memory file made over it then reports an error, and
    // that branch names the file as empty.
    const unsigned int uiSize = pkFile->GetFilesize();
    unsigned char* pucBuffer = nullptr;
    if (uiSize > 0)
    {
        pucBuffer = static_cast<unsigned char*>(Zt_Malloc(uiSize));
        if (pucBuffer == nullptr)
        {
            delete pkFile;
            LogError(Zt_String("CGUIResourceFileHandler::Open: Could not buffer file '") +
                     StringOperations::Quoted(kPath) + "' into memory. Memory allocation (" +
                     Zt_String(uiSize) + " Byte) failed.\n");
            return false;
        }
        if (pkFile->Read8(pucBuffer, uiSize) != uiSize)
        {
            delete pkFile;
            Zt_Free(pucBuffer);
            LogError(Zt_String("CGUIResourceFileHandler::Open: Could not read file '") +
                     StringOperations::Quoted(kPath) + "' from disk.\n");
            return false;
        }
    }
    pkFile->Reset();
    delete pkFile;

    Zt_MemoryFile* pkMemoryFile = new (std::nothrow) Zt_MemoryFile(pucBuffer, uiSize, Zt_File::cuiModeRead);
    if (pkMemoryFile == nullptr || pkMemoryFile->GetLastError() != Zt_File::cuiErrorNone)
    {
        const unsigned int uiError =
            pkMemoryFile != nullptr ? pkMemoryFile->GetLastError() : Zt_File::cuiErrorNotOpen;
        if (uiSize == 0)
        {
            // The memory file's error is only the consequence.
            ReportEmptyFile(kName, Quoted(kPath));
        }
        else
        {
            LogError(Zt_String("CGUIResourceFileHandler::Open: Could not create Memoryfile '") +
                     StringOperations::Quoted(kPath) + "' from disk. Reason: " + Zt_String(uiError) + ".\n");
        }
        delete pkMemoryFile;
        Zt_Free(pucBuffer);
        return false;
    }
    kEntry.m_pkFile = pkMemoryFile;
    // The file object does not free this buffer, so the handle keeps it for Close.
    kEntry.m_pucBuffer = pucBuffer;
    return true;
}

// Opens a container entry in one of three ways: over a copy another reader already has, from a
// data container in place or as a copy, or from a container on disk, which is always copied
// whatever the strategy says.
bool CGUIResourceFileHandler::OpenFileFromResourceFile(const Zt_String& kName, BufferingStrategy_t eStrategy,
                                                       FileHandleEntry_t& kEntry)
{
    unsigned char ucID = cucRemovedID;
    const int iPosition = SearchForFile(kName, ucID);
    if (iPosition < 0)
    {
        if (m_kEmptyFileMet.IsEmpty())
        {
            // An entry the cut resource file lost was named when the file was set up.
            m_kOutsideMiss = OutsideEntrySentence(kName);
        }
        return false;
    }
    const FileSearchEntry_t* pkSearchEntry = m_kSearchTable[static_cast<unsigned int>(iPosition)];

    ResourceFileInfo_t* pkInfo = FindContainer(ucID);
    if (pkInfo == nullptr)
    {
        return false;
    }
    const unsigned int uiSize = pkSearchEntry->m_uiSize;
    // A reader opening the entry while another still reads it (a dialog showing itself) gets a
    // file of its own, so that neither moves the other; a copy already made serves both.
    unsigned char* pucCopy = OpenCopyOf(pkSearchEntry);
    // For a container on disk an existing copy always serves, since a copy would be made anyway.
    // For a data container it is used only where the strategy asks for a copy.
    if (pucCopy != nullptr && (pkInfo->m_pucData == nullptr || WantsCopy(eStrategy, m_bBufferResourceFiles)))
    {
        kEntry.m_pkFile = new (std::nothrow) Zt_MemoryFile(pucCopy, uiSize, Zt_File::cuiModeRead);
        if (kEntry.m_pkFile == nullptr)
        {
            return false;
        }
        kEntry.m_pucBuffer = pucCopy;
        kEntry.m_pkSearchEntry = pkSearchEntry;
        kEntry.m_ucID = ucID;
        return true;
    }
    if (pkInfo->m_pucData != nullptr)
    {
        // The directory check has kept offset and size within the total size, so this range lies
        // inside the block.
        const unsigned char* pucSource = pkInfo->m_pucData + pkSearchEntry->m_uiOffset;
        if (!WantsCopy(eStrategy, m_bBufferResourceFiles))
        {
            Zt_ROMFile* pkFile = new (std::nothrow) Zt_ROMFile(pucSource, uiSize);
            if (pkFile == nullptr || pkFile->GetLastError() != Zt_File::cuiErrorNone)
            {
                delete pkFile;
                if (uiSize == 0)
                {
                    ReportEmptyFile(kName, EntryOf(kName, pkInfo->m_kName));
                }
                return false;
            }
            kEntry.m_pkFile = pkFile;
        }
        else
        {
            unsigned char* pucBuffer = static_cast<unsigned char*>(Zt_Malloc(uiSize));
            // An allocation of 0 bytes may return null, which is a failure only if there was
            // something to hold.
            if (pucBuffer == nullptr && uiSize > 0)
            {
                LogError(Zt_String("Could not buffer file ") + StringOperations::Quoted(kName) +
                         " into memory. Memory allocation (" + Zt_String(uiSize) + " Byte) failed. \n");
                LogError(Zt_String("Aborting load operation. \n"));
                return false;
            }
            if (uiSize > 0)
            {
                std::memcpy(pucBuffer, pucSource, uiSize);
            }
            kEntry.m_pkFile = new (std::nothrow) Zt_MemoryFile(pucBuffer, uiSize, Zt_File::cuiModeRead);
            if (kEntry.m_pkFile == nullptr || kEntry.m_pkFile->GetLastError() != Zt_File::cuiErrorNone)
            {
                delete kEntry.m_pkFile;
                // Open hands the entry on to the next place after a failure and takes null for no
                // file, so the deleted pointer must not stay in it.
                kEntry.m_pkFile = nullptr;
                Zt_Free(pucBuffer);
                if (uiSize == 0)
                {
                    ReportEmptyFile(kName, EntryOf(kName, pkInfo->m_kName));
                }
                return false;
            }
            kEntry.m_pucBuffer = pucBuffer;
        }
        kEntry.m_pkSearchEntry = pkSearchEntry;
        kEntry.m_ucID = ucID;
        return true;
    }

    Zt_File* pkContainer = pkInfo->m_pkFile;
    if (pkContainer->GetLastError() != Zt_File::cuiErrorNone)
    {
        LogError(Zt_String("CGUIResourceFileHandler::Open: Could not open resource file '") +
                 pkInfo->m_kName + "' from disk. Reason: " + Zt_String(pkContainer->GetLastError()) + ".\n");
        return false;
    }
    unsigned char* pucBuffer = nullptr;
    if (uiSize > 0)
    {
        pucBuffer = static_cast<unsigned char*>(Zt_Malloc(uiSize));
        if (pucBuffer == nullptr)
        {
            LogError(Zt_String("Could not buffer file ") + StringOperations::Quoted(kName) +
                     " into memory. Memory allocation (" + Zt_String(uiSize) + " Byte) failed. \n");
            LogError(Zt_String("Aborting load operation. \n"));
            return false;
        }
    }
    // The container's file is shared by all its entries and stands wherever the last read ended,
    // so the position is set from the start each time. The error test after the read covers a
    // failed seek too.
    pkContainer->Seek(pkSearchEntry->m_uiOffset, 0);
    const unsigned int uiRead = uiSize > 0 ? pkContainer->Read8(pucBuffer, uiSize) : 0;
    if (pkContainer->GetLastError() != Zt_File::cuiErrorNone || uiRead != uiSize)
    {
        LogError(Zt_String("CGUIResourceFileHandler::Open: Could not read from resource file '") +
                 pkInfo->m_kName + "'.\n");
        Zt_Free(pucBuffer);
        return false;
    }
    Zt_MemoryFile* pkFile = new (std::nothrow) Zt_MemoryFile(pucBuffer, uiSize, Zt_File::cuiModeRead);
    if (pkFile == nullptr || pkFile->GetLastError() != Zt_File::cuiErrorNone)
    {
        const unsigned int uiError = pkFile != nullptr ? pkFile->GetLastError() : Zt_File::cuiErrorNotOpen;
        if (uiSize == 0)
        {
            ReportEmptyFile(kName, EntryOf(kName, pkInfo->m_kName));
        }
        else
        {
            LogError(Zt_String("CGUIResourceFileHandler::Open: Could not create memory file '") +
                     pkInfo->m_kName + "'. Reason: " + Zt_String(uiError) + ".\n");
        }
        delete pkFile;
        Zt_Free(pucBuffer);
        return false;
    }
    kEntry.m_pkFile = pkFile;
    kEntry.m_pucBuffer = pucBuffer;
    kEntry.m_pkSearchEntry = pkSearchEntry;
    kEntry.m_ucID = ucID;
    return true;
}

// Explains a miss for an entry that its container lists beyond its own end, or gives an empty
// string. The sentence begins with a space because OpenNamed appends it to a line.
Zt_String CGUIResourceFileHandler::OutsideEntrySentence(const Zt_String& kName)
{
    if (m_kOutsideEntries.empty())
    {
        return Zt_String();
    }
    const auto kIter = m_kOutsideEntries.find(NameKey(LookupName(kName)));
    const ResourceFileInfo_t* pkInfo =
        kIter != m_kOutsideEntries.end() ? FindContainer(kIter->second) : nullptr;
    if (pkInfo == nullptr)
    {
        return Zt_String();
    }
    return Zt_String(" It is listed in ") +
           (pkInfo->m_kName.IsEmpty() ? Zt_String("the resource data")
                                      : Zt_String("the resource file ") + Quoted(pkInfo->m_kName)) +
           " but lies outside it, and no other source has it.";
}

// Tells Open that the containers know the name but hold 0 bytes under it, which a failed open
// alone does not show.
bool CGUIResourceFileHandler::HasEmptyEntry(const Zt_String& kName) const
{
    unsigned char ucID = cucRemovedID;
    const int iPosition = SearchForFile(kName, ucID);
    return iPosition >= 0 && m_kSearchTable[static_cast<unsigned int>(iPosition)]->m_uiSize == 0;
}

bool CGUIResourceFileHandler::OpenFileFromMemory(const Zt_String& kName, FileHandleEntry_t& kEntry)
{
    Zt_MemoryFile* pkFile = GetMemoryResource(kName);
    if (pkFile == nullptr)
    {
        return false;
    }
    kEntry.m_pkFile = pkFile;
    // The block belongs to whoever registered it, and a null buffer keeps Close from freeing it.
    // The ID of removed containers matches no live one, so removing a container never closes this
    // file.
    kEntry.m_pucBuffer = nullptr;
    kEntry.m_pkSearchEntry = nullptr;
    kEntry.m_ucID = cucRemovedID;
    return true;
}

// Deletes a file from the list of open files and frees its buffer once no other open file uses it.
// Null and files not on the list give false and are left untouched, so a pointer closed twice is
// not deleted twice unless its address has been handed out again.
bool CGUIResourceFileHandler::Close(Zt_File* pkFile)
{
    if (pkFile == nullptr)
    {
        return false;
    }
    Zt_TIterator<FileHandleEntry_t> kIter = m_kOpenFiles.GetBegin();
    while (kIter.IsInsideList() && kIter->m_pkFile != pkFile)
    {
        ++kIter;
    }
    if (!kIter.IsInsideList())
    {
        return false;
    }
    unsigned char* pucBuffer = kIter->m_pucBuffer;
    // The record goes first, so that the scan below finds only other readers of the same buffer.
    // With two readers of one entry, the first Close returns early and the second frees the copy.
    m_kOpenFiles.Remove(kIter.GetNode());
    delete pkFile;
    for (kIter = m_kOpenFiles.GetBegin(); kIter.IsInsideList() && pucBuffer != nullptr; ++kIter)
    {
        if (kIter->m_pucBuffer == pucBuffer)
        {
            // Another reader of the entry still reads the copy.
            return true;
        }
    }
    Zt_Free(pucBuffer);
    return true;
}

// Looks for an open file that has a copy of this entry. Files read in place have no buffer and are
// passed over.
unsigned char* CGUIResourceFileHandler::OpenCopyOf(const FileSearchEntry_t* pkSearchEntry) const
{
    for (Zt_TIterator<FileHandleEntry_t> kIter = m_kOpenFiles.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_pkSearchEntry == pkSearchEntry && kIter->m_pucBuffer != nullptr)
        {
            return kIter->m_pucBuffer;
        }
    }
    return nullptr;
}

// Looks only in the containers and opens nothing. For a container on disk the size is given and
// the data pointer stays null, though the result is true. A pointer that is given leads into the
// container's own block and ends with it.
bool CGUIResourceFileHandler::GetFileInformation(const Zt_String& kName, unsigned int& uiSize,
                                                 const unsigned char** ppucData)
{
    uiSize = 0;
    if (ppucData != nullptr)
    {
        *ppucData = nullptr;
    }
    unsigned char ucID = cucRemovedID;
    const int iPosition = SearchForFile(kName, ucID);
    if (iPosition < 0)
    {
        return false;
    }
    const FileSearchEntry_t* pkEntry = m_kSearchTable[static_cast<unsigned int>(iPosition)];
    uiSize = pkEntry->m_uiSize;
    const ResourceFileInfo_t* pkInfo = FindContainer(ucID);
    if (ppucData != nullptr && pkInfo != nullptr && pkInfo->m_pucData != nullptr)
    {
        *ppucData = pkInfo->m_pucData + pkEntry->m_uiOffset;
    }
    return true;
}

// Also run by the destructor; a second run finds empty lists and does nothing more. The blocks of
// the memory resources are not freed, since their callers own them.
void CGUIResourceFileHandler::DeInit()
{
    UnloadResourceFile();
    m_kMemoryResources.RemoveAll();
}
