#pragma once

#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <map>
#include <set>
#include <string>

class Zt_File;
class Zt_MemoryFile;

// The highest resource container version this handler reads.
const unsigned int cuiResourceFileHandlerVersion = 2;

// Opens files by name from disk, resource container files or memory, in the order the
// lookup mode gives. Every file handed out by Open goes back through Close.
class CGUIResourceFileHandler
{
public:
    // How Open hands a file out.
    enum BufferingStrategy_t
    {
        // The platform file itself, or a view onto an in-memory container.
        BUFFER_NONE = 0,
        // Always a copy in memory.
        BUFFER_ALWAYS = 1,
        // The handler's defaults: disk files copied, files of in-memory containers not.
        BUFFER_DEFAULT = 2
    };

    // One registered container.
    struct ResourceFileInfo_t
    {
        unsigned int m_uiVersion = 0;
        unsigned int m_uiTotalSize = 0;
        unsigned int m_uiNumFiles = 0;
        unsigned int m_uiUnused = 0;
        unsigned int m_uiAlignment = 0;
        // Owned: a platform file for a container on disk, a memory file over the data otherwise.
        Zt_File* m_pkFile = nullptr;
        // Prefix plus given name; empty for a container given as data.
        Zt_String m_kName;
        // Not owned; null for a container kept on disk.
        const unsigned char* m_pucData = nullptr;
        unsigned char m_ucID = cucRemovedID;
    };

    // One file of a container, in the search table of all containers.
    struct FileSearchEntry_t
    {
        Zt_String m_kName;
        unsigned int m_uiSize = 0;
        unsigned int m_uiOffset = 0;
        unsigned char m_ucID = cucRemovedID;
    };

    // One file handed out by Open.
    struct FileHandleEntry_t
    {
        Zt_File* m_pkFile = nullptr;
        // The copy of the file's bytes, shared by the files of one container entry open at once;
        // freed with the last of them.
        unsigned char* m_pucBuffer = nullptr;
        // The container entry the file came from; null for disk and memory files. A pointer,
        // not a table position, because positions move when the table is re-sorted.
        const FileSearchEntry_t* m_pkSearchEntry = nullptr;
        unsigned char m_ucID = cucRemovedID;
    };

    // A named block of the caller's bytes.
    struct MemoryFileInfo_t
    {
        Zt_String m_kName;
        unsigned int m_uiSize = 0;
        unsigned char* m_pucData = nullptr;
    };

    // Marks removed containers and files that come from no container.
    static const unsigned char cucRemovedID = 255;

    CGUIResourceFileHandler();
    ~CGUIResourceFileHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Another prefix forgets the files that failed.
    void SetResourcePathPrefix(const Zt_String& kPrefix);
    const Zt_String& GetResourcePathPrefix() const { return m_kResourcePathPrefix; }

    // Registers a container file, kept open on disk under the prefix, or read whole into
    // memory (by the name as given). Throws CGUIException for a malformed container.
    bool SetResourceFile(const Zt_String& kName, const bool& bInMemory);
    // Registers a container held in memory; the bytes stay the caller's and must outlive the
    // registration. Throws CGUIException for a malformed container.
    bool SetResourceData(const unsigned char* pucData);
    bool RemoveResourceFile(const Zt_String& kName);
    bool RemoveResourceData(const unsigned char* pucData);
    // Closes every handed-out file, drops every container and forgets the files that failed.
    void UnloadResourceFile();
    bool HasResourceFiles() const { return m_kResourceFiles.GetQuantity() > 0; }

    bool AddMemoryResource(const Zt_String& kName, unsigned int uiSize, unsigned char* pucData);
    // A new memory file over the resource, owned by the caller; null when there is none.
    Zt_MemoryFile* GetMemoryResource(const Zt_String& kName);
    bool RemoveMemoryResource(const Zt_String& kName);

    // Null when the file was not found or could not be opened.
    Zt_File* Open(const Zt_String& kName, BufferingStrategy_t eStrategy);
    // Open without a line for a file that is missing or empty, for callers that name the file
    // themselves: rkWhy gets, for an empty file met, the sentence that says so, to end that line.
    Zt_File* OpenQuietly(const Zt_String& kName, BufferingStrategy_t eStrategy, Zt_String& rkWhy);
    // Open for a reader whose kLine names a file it cannot open. With kNamedBy, who named the file
    // (" Object ID 5 (...) names it in a load-animations command. (file 'D.xml', line 30)"), that is
    // one line: kLine with why and kNamedBy. Without, the handler's own line comes first, and kLine
    // is left out for a file whose fault the handler has named.
    Zt_File* OpenNamed(const Zt_String& kName, const Zt_String& kLine, const Zt_String& kNamedBy);
    bool Close(Zt_File* pkFile);

    // The one record of files that failed, whoever reads them: a file is named in one line, by
    // the first reader that fails on it, and its other readers and users leave it at that.
    // Logs kLine, which names the file opened as kName, unless a line has named it; true when it
    // logged.
    bool ReportFailedFile(const Zt_String& kName, const Zt_String& kLine);
    bool HasFailed(const Zt_String& kName) const;
    // A reader has used the file after all: a new failure is named again.
    void ForgetFailedFile(const Zt_String& kName);

    // The name as every lookup on disk and in the containers takes it, so that the spellings of
    // one file are one name: "/" between directories, no empty or "." steps, a directory followed
    // by ".." left out. A leading "/" (a path from the root when no prefix is set) and ".." steps
    // above the start stay as they are.
    static Zt_String LookupName(const Zt_String& kName);
    // The file a name reaches on disk, the same for every spelling of it: resolved against the
    // resource path and the working directory, so that "../res/PY" under the resource path "res/"
    // is "PY". For telling files apart; names are read as written.
    Zt_String FileKey(const Zt_String& kName) const;

    // Looks in the containers only; *ppucData is set for containers held in memory.
    bool GetFileInformation(const Zt_String& kName, unsigned int& uiSize, const unsigned char** ppucData);

    void DeInit();

    // Where Open looks first; memory resources come last in every mode, and a mode that is
    // none of the first two looks only there.
    static constexpr unsigned int LOOKUP_CONTAINERS_FIRST = 0;
    static constexpr unsigned int LOOKUP_DISK_FIRST = 1;
    static constexpr unsigned int LOOKUP_MEMORY_ONLY = 2;
    unsigned int m_uiLookupMode;

private:
    CGUIResourceFileHandler(const CGUIResourceFileHandler&) = delete;
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&) = delete;

    // Reads the header from the start of pkFile and resets the file; throws on a bad header.
    // kName, the container's file for the messages, is empty for data given in memory.
    ResourceFileInfo_t ReadResourceHeader(Zt_File* pkFile, const Zt_String& kName = Zt_String());
    // Merges the container's directory into the search table; throws on a bad directory and
    // then leaves the table as it was.
    void SetupSearchTable(const ResourceFileInfo_t& kInfo, const Zt_String& kName = Zt_String());
    // The table position of the name and its container's identifier, or -1.
    int SearchForFile(const Zt_String& kName, unsigned char& ucID) const;
    bool HasEmptyEntry(const Zt_String& kName) const;
    // For an entry its container dropped as lying outside it: the sentence that says so, to end
    // the line of a miss; empty for every other name.
    Zt_String OutsideEntrySentence(const Zt_String& kName);
    static int FileSearchEntryComparator(const void* pA, const void* pB);
    void RemoveSegmentFromSearchTable(const ResourceFileInfo_t& kInfo);
    bool RemoveResourceEntry(unsigned int uiIndex);

    // uiAvailable bounds the data when it is known (0xFFFFFFFF otherwise); an owned buffer is
    // freed at unloading.
    bool RegisterResourceData(const unsigned char* pucData, unsigned int uiAvailable, bool bOwned,
                              const Zt_String& kName);
    bool CanRegisterContainer(const char* pcOperation) const;
    // Gives the container the next identifier and enters it into the search table and the
    // table of containers; false, with both as they were, when memory runs out.
    bool AddContainer(ResourceFileInfo_t& kInfo, const char* pcOperation, const Zt_String& kName);
    ResourceFileInfo_t* FindContainer(unsigned char ucID);

    bool OpenFileFromDisk(const Zt_String& kName, BufferingStrategy_t eStrategy, FileHandleEntry_t& kEntry);
    bool OpenFileFromResourceFile(const Zt_String& kName, BufferingStrategy_t eStrategy,
                                  FileHandleEntry_t& kEntry);
    bool OpenFileFromMemory(const Zt_String& kName, FileHandleEntry_t& kEntry);
    // The copy an open file of the entry reads, or null.
    unsigned char* OpenCopyOf(const FileSearchEntry_t* pkSearchEntry) const;
    // kFile, quoted, opened as kName, exists but is empty: logged once, or handed to a quiet
    // Open's caller.
    void ReportEmptyFile(const Zt_String& kName, const Zt_String& kFile);

    Zt_String m_kResourcePathPrefix;
    Zt_TArray<ResourceFileInfo_t> m_kResourceFiles;
    // Sorted by name; only the first m_uiNumSearchEntries slots are used.
    Zt_TArray<FileSearchEntry_t*> m_kSearchTable;
    unsigned int m_uiNumSearchEntries;
    unsigned char m_ucNextID;
    bool m_bBufferDiskFiles;
    bool m_bBufferResourceFiles;
    Zt_TListDoubleLinked<FileHandleEntry_t> m_kOpenFiles;
    Zt_TListDoubleLinked<MemoryFileInfo_t> m_kMemoryResources;
    // Container data this handler read into memory; kept until unloading, because resources
    // may still point into it after the container's removal.
    Zt_TListDoubleLinked<unsigned char*> m_kOwnedData;
    // The empty file the running Open met first; a miss after it would contradict it.
    Zt_String m_kEmptyFileMet;
    // Entries dropped for lying outside their container, by name, with the container's
    // identifier. The container's one line names them all: a miss of one adds no line, and a
    // quiet opener is told why the file is missing.
    std::multimap<std::u16string, unsigned char> m_kOutsideEntries;
    // The running Open missed such an entry in the containers: why, for a quiet opener.
    Zt_String m_kOutsideMiss;
    bool m_bQuiet = false;
    // Names as opened; emptied with the containers and when the prefix changes, as a name then
    // stands for another file.
    std::set<std::u16string> m_kFailedFiles;
};
