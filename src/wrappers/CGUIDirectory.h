#pragma once

#include "wrappers/CGUIDirInfo.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"
#include "zt/Zt_String.h"

// A directory with name filters, an attribute filter and a sort order. It keeps the
// filtered, sorted entries, lists again only when a setting changed, and owns the entries.
class CGUIDirectory
{
    friend class CGUIDirectoryPOSIX;

public:
    enum SortFlag_t : int
    {
        SORT_BY_NAME = 0,
        SORT_BY_TIME = 1,
        SORT_BY_SIZE = 2,
        SORT_BY_SUFFIX = 4
    };

    // Attribute filter bits: an entry stays when it matches one selected bit.
    static constexpr unsigned int cuiFilterDirectories = 0x001;
    static constexpr unsigned int cuiFilterFiles = 0x002;
    static constexpr unsigned int cuiFilterNoSymLinks = 0x004;
    static constexpr unsigned int cuiFilterReadable = 0x008;
    static constexpr unsigned int cuiFilterWritable = 0x010;
    static constexpr unsigned int cuiFilterExecutable = 0x020;
    static constexpr unsigned int cuiFilterHidden = 0x040;
    static constexpr unsigned int cuiFilterSystem = 0x080;
    static constexpr unsigned int cuiFilterSymLinks = 0x100;
    static constexpr unsigned int cuiFilterAll = 0x200;

    CGUIDirectory(const Zt_String& kPath, const Zt_String& kNameFilter);
    CGUIDirectory(const Zt_String& kPath, const Zt_TListDoubleLinked<Zt_String>& kNameFilters,
                  unsigned int uiAttributeFilter, SortFlag_t eSortOrder, bool bCaseInsensitive);
    CGUIDirectory(const CGUIDirectory& kOther);
    CGUIDirectory& operator=(const CGUIDirectory& kOther);
    virtual ~CGUIDirectory();

    virtual bool CheckExist() const = 0;
    virtual bool IsAbsPath() const;
    virtual bool IsReadable() const = 0;
    virtual bool IsRoot() const = 0;
    virtual bool CreateSubDir(const Zt_String& kName) = 0;
    virtual bool RemoveFile(const Zt_String& kName) = 0;
    virtual bool RenameFile(const Zt_String& kFrom, const Zt_String& kTo) = 0;
    virtual bool RemoveSubDir(const Zt_String& kName, bool bRecursive) = 0;
    // Lists again when a setting changed and the directory can be read.
    virtual void ListFiles() = 0;

    const Zt_String& GetPath() const { return m_kPath; }
    Zt_String GetAbsPath() const;
    void MakePathAbs();
    Zt_String GetDirName() const;

    bool ChangeDirectory(const Zt_String& kPath);
    bool ChangeToParentDir();

    void SetFilter(unsigned int uiBits);
    void SetNameFilters(const Zt_String& kPattern);
    void SetNameFilters(const Zt_TListDoubleLinked<Zt_String>& kPatterns);
    void SetSortFlag(SortFlag_t eOrder);
    void SetSortCaseInSensitive(bool bCaseInsensitive);
    void RevertSortList();
    void RefreshList();

    // The stored paths (or the file names) of all entries, directories first unless the
    // order is reversed.
    Zt_TListDoubleLinked<Zt_String> GetEntryList();
    Zt_TListDoubleLinked<Zt_String> GetEntryFileNameList();
    // The entry of that name (absolute, or relative to this directory); it lives until
    // the next listing. Null when there is none.
    CGUIDirInfo* GetDirInfo(const Zt_String& kName);
    void FreeDirInfoList();

protected:
    void FilterList();
    void SortDirInfoList();
    void SortSubList(Zt_TListDoubleLinked<CGUIDirInfo*>& kList);
    template <typename Key_t>
    void QuickSort(Zt_TArray<Key_t>& kKeys, int iLeft, int iRight, Zt_TListDoubleLinked<CGUIDirInfo*>& kList);
    // Path of a name inside this directory.
    Zt_String JoinName(const Zt_String& kName) const;

    Zt_String m_kPath;
    Zt_TListDoubleLinked<Zt_String> m_kNameFilters;
    unsigned int m_uiAttributeFilter;
    SortFlag_t m_eSortOrder;
    bool m_bCaseInsensitive;
    bool m_bAscending;
    Zt_TListDoubleLinked<CGUIDirInfo*> m_kAllEntries;
    Zt_TListDoubleLinked<CGUIDirInfo*> m_kDirEntries;
    Zt_TListDoubleLinked<CGUIDirInfo*> m_kFileEntries;
    bool m_bRefreshNeeded;
    Zt_String m_kBaseDir;
};
