#include "wrappers/CGUIDirectory.h"

#include "core/CGUIComponentManager.h"
#include "core/GUIServices.h"
#include "wrappers/CGUIFileSysWrap.h"

using GUIServices::FileSystem;

namespace
{
// Only ASCII letters change, whatever the locale.
Zt_String ToUpperASCII(const Zt_String& kText)
{
    unsigned char* pucText = kText.ToUTF8_Alloc();
    if (pucText == nullptr)
    {
        return kText;
    }
    for (unsigned char* pucByte = pucText; *pucByte != 0; ++pucByte)
    {
        if (*pucByte >= 'a' && *pucByte <= 'z')
        {
            *pucByte = static_cast<unsigned char>(*pucByte - 'a' + 'A');
        }
    }
    Zt_String kResult(reinterpret_cast<const char*>(pucText), 0, Zt_String::eUTF8);
    delete[] pucText;
    return kResult;
}

template <typename Key_t> void SwapValues(Key_t& kA, Key_t& kB)
{
    Key_t kTemp(kA);
    kA = kB;
    kB = kTemp;
}
} // namespace

CGUIDirectory::CGUIDirectory(const Zt_String& kPath, const Zt_String& kNameFilter)
    : m_kPath(), m_kNameFilters(), m_uiAttributeFilter(cuiFilterAll), m_eSortOrder(SORT_BY_NAME),
      m_bCaseInsensitive(true), m_bAscending(true), m_kAllEntries(), m_kDirEntries(), m_kFileEntries(),
      m_bRefreshNeeded(true), m_kBaseDir(FileSystem().m_kCurrentPath)
{
    m_kPath = kPath.IsEmpty() ? m_kBaseDir : FileSystem().MakePlatformPath(kPath);
    if (!kNameFilter.IsEmpty())
    {
        m_kNameFilters.AddAtEnd(kNameFilter);
    }
}

CGUIDirectory::CGUIDirectory(const Zt_String& kPath, const Zt_TListDoubleLinked<Zt_String>& kNameFilters,
                             unsigned int uiAttributeFilter, SortFlag_t eSortOrder, bool bCaseInsensitive)
    : m_kPath(), m_kNameFilters(kNameFilters), m_uiAttributeFilter(uiAttributeFilter),
      m_eSortOrder(eSortOrder), m_bCaseInsensitive(bCaseInsensitive), m_bAscending(true), m_kAllEntries(),
      m_kDirEntries(), m_kFileEntries(), m_bRefreshNeeded(true), m_kBaseDir(FileSystem().m_kCurrentPath)
{
    m_kPath = kPath.IsEmpty() ? m_kBaseDir : FileSystem().MakePlatformPath(kPath);
}

CGUIDirectory::CGUIDirectory(const CGUIDirectory& kOther)
    : m_kPath(kOther.m_kPath.IsEmpty() ? kOther.m_kBaseDir : kOther.m_kPath),
      m_kNameFilters(kOther.m_kNameFilters), m_uiAttributeFilter(kOther.m_uiAttributeFilter),
      m_eSortOrder(kOther.m_eSortOrder), m_bCaseInsensitive(kOther.m_bCaseInsensitive), m_bAscending(true),
      m_kAllEntries(), m_kDirEntries(), m_kFileEntries(), m_bRefreshNeeded(true),
      m_kBaseDir(kOther.m_kBaseDir)
{
}

CGUIDirectory& CGUIDirectory::operator=(const CGUIDirectory& kOther)
{
    if (this != &kOther)
    {
        FreeDirInfoList();
        m_kPath = kOther.m_kPath;
        m_kNameFilters = kOther.m_kNameFilters;
        m_uiAttributeFilter = kOther.m_uiAttributeFilter;
        m_eSortOrder = kOther.m_eSortOrder;
        m_bCaseInsensitive = kOther.m_bCaseInsensitive;
        m_bAscending = kOther.m_bAscending;
        m_kBaseDir = kOther.m_kBaseDir;
        m_bRefreshNeeded = true;
    }
    return *this;
}

CGUIDirectory::~CGUIDirectory()
{
    FreeDirInfoList();
}

bool CGUIDirectory::IsAbsPath() const
{
    return FileSystem().IsStrAbsolute(m_kPath);
}

Zt_String CGUIDirectory::GetAbsPath() const
{
    CGUIFileSysWrap& rkFiles = FileSystem();
    Zt_String kJoined = IsAbsPath() ? m_kPath : m_kBaseDir + rkFiles.GetDirSeparator() + m_kPath;
    Zt_String kResult;
    return rkFiles.MakeNormalizedPlatformPath(kJoined, kResult) ? kResult : kJoined;
}

void CGUIDirectory::MakePathAbs()
{
    if (!IsAbsPath())
    {
        m_kPath = m_kBaseDir + FileSystem().GetDirSeparator() + m_kPath;
    }
}

Zt_String CGUIDirectory::GetDirName() const
{
    Zt_String kLeft;
    Zt_String kRight;
    CGUIFileSysWrap& rkFiles = FileSystem();
    if (m_kPath.Find(rkFiles.GetDirSeparator(), 0, false) == 0xFFFFFFFF)
    {
        return m_kPath;
    }
    rkFiles.SeparateString(m_kPath, kLeft, kRight, rkFiles.GetDirSeparator(), false);
    return kRight;
}

Zt_String CGUIDirectory::JoinName(const Zt_String& kName) const
{
    const Zt_String kDirectory = GetAbsPath();
    const Zt_String& kSeparator = FileSystem().GetDirSeparator();
    return kDirectory == kSeparator ? kDirectory + kName : kDirectory + kSeparator + kName;
}

bool CGUIDirectory::ChangeDirectory(const Zt_String& kPath)
{
    const Zt_String kOldPath = m_kPath;
    m_kPath = FileSystem().MakePlatformPath(kPath);
    if (CheckExist() && IsReadable())
    {
        m_bRefreshNeeded = true;
        return true;
    }
    m_kPath = kOldPath;
    return false;
}

bool CGUIDirectory::ChangeToParentDir()
{
    if (IsRoot())
    {
        return false;
    }
    CGUIFileSysWrap& rkFiles = FileSystem();
    const Zt_String& kSeparator = rkFiles.GetDirSeparator();
    const bool bHasSeparator = m_kPath.Find(kSeparator, 0, false) != 0xFFFFFFFF;
    Zt_String kParent;
    Zt_String kRight;
    rkFiles.SeparateString(m_kPath, kParent, kRight, kSeparator, false);
    if (IsAbsPath())
    {
        if (kParent.IsEmpty())
        {
            kParent = rkFiles.GetRootPath();
        }
    }
    else if (!bHasSeparator)
    {
        kParent = m_kBaseDir;
    }
    return ChangeDirectory(kParent);
}

void CGUIDirectory::SetFilter(unsigned int uiBits)
{
    m_uiAttributeFilter = uiBits;
    m_bRefreshNeeded = true;
}

void CGUIDirectory::SetNameFilters(const Zt_String& kPattern)
{
    m_kNameFilters.RemoveAll();
    if (!kPattern.IsEmpty())
    {
        m_kNameFilters.AddAtEnd(kPattern);
    }
    m_bRefreshNeeded = true;
}

void CGUIDirectory::SetNameFilters(const Zt_TListDoubleLinked<Zt_String>& kPatterns)
{
    m_kNameFilters = kPatterns;
    m_bRefreshNeeded = true;
}

void CGUIDirectory::SetSortFlag(SortFlag_t eOrder)
{
    if (eOrder != m_eSortOrder)
    {
        ListFiles();
        m_eSortOrder = eOrder;
        SortDirInfoList();
    }
}

void CGUIDirectory::SetSortCaseInSensitive(bool bCaseInsensitive)
{
    if (bCaseInsensitive != m_bCaseInsensitive)
    {
        ListFiles();
        m_bCaseInsensitive = bCaseInsensitive;
        SortDirInfoList();
    }
}

void CGUIDirectory::RevertSortList()
{
    ListFiles();
    m_kAllEntries.ReverseOrder();
    m_kDirEntries.ReverseOrder();
    m_kFileEntries.ReverseOrder();
    m_bAscending = !m_bAscending;
}

void CGUIDirectory::RefreshList()
{
    m_bRefreshNeeded = true;
    ListFiles();
}

Zt_TListDoubleLinked<Zt_String> CGUIDirectory::GetEntryList()
{
    ListFiles();
    Zt_TListDoubleLinked<Zt_String> kPaths;
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kAllEntries.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        kPaths.AddAtEnd((*kIter)->GetPath_File());
    }
    return kPaths;
}

Zt_TListDoubleLinked<Zt_String> CGUIDirectory::GetEntryFileNameList()
{
    ListFiles();
    Zt_TListDoubleLinked<Zt_String> kNames;
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kAllEntries.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        kNames.AddAtEnd((*kIter)->GetFileName());
    }
    return kNames;
}

CGUIDirInfo* CGUIDirectory::GetDirInfo(const Zt_String& kName)
{
    ListFiles();
    const Zt_String kWanted = FileSystem().IsStrAbsolute(kName) ? kName : JoinName(kName);
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kAllEntries.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if ((*kIter)->GetPath_File() == kWanted)
        {
            return *kIter;
        }
    }
    return nullptr;
}

void CGUIDirectory::FreeDirInfoList()
{
    // Every entry is in the list of all entries or, before sorting, in one of the others.
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kDirEntries.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        delete *kIter;
    }
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kFileEntries.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        delete *kIter;
    }
    m_kAllEntries.RemoveAll();
    m_kDirEntries.RemoveAll();
    m_kFileEntries.RemoveAll();
}

void CGUIDirectory::FilterList()
{
    const unsigned int uiBits = m_uiAttributeFilter;
    if ((uiBits & cuiFilterAll) != 0)
    {
        return;
    }
    auto Keeps = [uiBits](const CGUIDirInfo& kEntry, bool bFileList)
    {
        return (bFileList && (uiBits & cuiFilterFiles) != 0 && kEntry.IsFile()) ||
               ((uiBits & cuiFilterNoSymLinks) != 0 && !kEntry.IsSymLink()) ||
               ((uiBits & cuiFilterReadable) != 0 && kEntry.IsReadable()) ||
               ((uiBits & cuiFilterWritable) != 0 && kEntry.IsWritable()) ||
               ((uiBits & cuiFilterExecutable) != 0 && kEntry.IsExecutable()) ||
               ((uiBits & cuiFilterHidden) != 0 && kEntry.IsHidden()) ||
               ((uiBits & cuiFilterSystem) != 0 && kEntry.IsSystem()) ||
               ((uiBits & cuiFilterSymLinks) != 0 && kEntry.IsSymLink());
    };
    auto Filter = [&Keeps](Zt_TListDoubleLinked<CGUIDirInfo*>& kList, bool bFileList)
    {
        Zt_TListDoubleLinked<CGUIDirInfo*> kKept;
        for (Zt_TIterator<CGUIDirInfo*> kIter = kList.GetBegin(); kIter.IsInsideList(); ++kIter)
        {
            if (Keeps(**kIter, bFileList))
            {
                kKept.AddAtEnd(*kIter);
            }
            else
            {
                delete *kIter;
            }
        }
        kList = kKept;
    };
    if ((uiBits & cuiFilterDirectories) == 0)
    {
        Filter(m_kDirEntries, false);
    }
    if ((uiBits & cuiFilterFiles) == 0 || (uiBits & cuiFilterSymLinks) == 0)
    {
        Filter(m_kFileEntries, true);
    }
    m_kAllEntries.RemoveAll();
}

void CGUIDirectory::SortDirInfoList()
{
    SortSubList(m_kDirEntries);
    SortSubList(m_kFileEntries);
    m_kAllEntries.RemoveAll();
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kDirEntries.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        m_kAllEntries.AddAtEnd(*kIter);
    }
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kFileEntries.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        m_kAllEntries.AddAtEnd(*kIter);
    }
    if (!m_bAscending)
    {
        m_kAllEntries.ReverseOrder();
        m_kDirEntries.ReverseOrder();
        m_kFileEntries.ReverseOrder();
    }
}

void CGUIDirectory::SortSubList(Zt_TListDoubleLinked<CGUIDirInfo*>& kList)
{
    const unsigned int uiCount = kList.GetQuantity();
    if (uiCount < 2)
    {
        return;
    }
    const int iLast = static_cast<int>(uiCount) - 1;
    switch (m_eSortOrder)
    {
    case SORT_BY_NAME:
    case SORT_BY_SUFFIX:
    {
        Zt_TArray<Zt_String> kKeys(uiCount);
        if (kKeys.GetQuantity() != uiCount)
        {
            return;
        }
        unsigned int uiIndex = 0;
        for (Zt_TIterator<CGUIDirInfo*> kIter = kList.GetBegin(); kIter.IsInsideList(); ++kIter, ++uiIndex)
        {
            Zt_String kKey =
                m_eSortOrder == SORT_BY_NAME ? (*kIter)->GetFileName() : (*kIter)->GetFileSuffix();
            kKeys[uiIndex] = m_bCaseInsensitive ? ToUpperASCII(kKey) : kKey;
        }
        QuickSort(kKeys, 0, iLast, kList);
        break;
    }
    case SORT_BY_TIME:
    {
        Zt_TArray<double> kKeys(uiCount);
        if (kKeys.GetQuantity() != uiCount)
        {
            return;
        }
        unsigned int uiIndex = 0;
        for (Zt_TIterator<CGUIDirInfo*> kIter = kList.GetBegin(); kIter.IsInsideList(); ++kIter, ++uiIndex)
        {
            const CGUIDirInfo::FileDate_t kTime = (*kIter)->GetTimeLatestModified();
            kKeys[uiIndex] =
                static_cast<double>(kTime.m_uiHigh) * 4294967296.0 + static_cast<double>(kTime.m_uiLow);
        }
        QuickSort(kKeys, 0, iLast, kList);
        break;
    }
    case SORT_BY_SIZE:
    {
        Zt_TArray<long long> kKeys(uiCount);
        if (kKeys.GetQuantity() != uiCount)
        {
            return;
        }
        unsigned int uiIndex = 0;
        for (Zt_TIterator<CGUIDirInfo*> kIter = kList.GetBegin(); kIter.IsInsideList(); ++kIter, ++uiIndex)
        {
            kKeys[uiIndex] = (*kIter)->GetSize();
        }
        QuickSort(kKeys, 0, iLast, kList);
        break;
    }
    default:
        break;
    }
}

template <typename Key_t>
void CGUIDirectory::QuickSort(Zt_TArray<Key_t>& kKeys, int iLeft, int iRight,
                              Zt_TListDoubleLinked<CGUIDirInfo*>& kList)
{
    if (iLeft >= iRight)
    {
        return;
    }
    const Key_t kPivot(kKeys[static_cast<unsigned int>((iLeft + iRight) / 2)]);
    int i = iLeft;
    int j = iRight;
    while (j >= i)
    {
        while (kKeys[static_cast<unsigned int>(i)] < kPivot)
        {
            ++i;
        }
        while (kKeys[static_cast<unsigned int>(j)] > kPivot)
        {
            --j;
        }
        if (j < i)
        {
            break;
        }
        SwapValues(kKeys[static_cast<unsigned int>(i)], kKeys[static_cast<unsigned int>(j)]);
        SwapValues(*kList.GetAt(static_cast<unsigned int>(i)), *kList.GetAt(static_cast<unsigned int>(j)));
        ++i;
        --j;
    }
    QuickSort(kKeys, iLeft, j, kList);
    QuickSort(kKeys, i, iRight, kList);
}

template void CGUIDirectory::QuickSort<Zt_String>(Zt_TArray<Zt_String>&, int, int,
                                                  Zt_TListDoubleLinked<CGUIDirInfo*>&);
template void CGUIDirectory::QuickSort<double>(Zt_TArray<double>&, int, int,
                                               Zt_TListDoubleLinked<CGUIDirInfo*>&);
template void CGUIDirectory::QuickSort<long long>(Zt_TArray<long long>&, int, int,
                                                  Zt_TListDoubleLinked<CGUIDirInfo*>&);
