#pragma once

#include "wrappers/CGUIDirectory.h"

// Lists through glob(3) in the directory itself: the process's working directory changes
// for the duration of a listing, so listing belongs to the GUI thread.
class CGUIDirectoryPOSIX : public CGUIDirectory
{
public:
    CGUIDirectoryPOSIX(const Zt_String& kPath, const Zt_String& kNameFilter)
        : CGUIDirectory(kPath, kNameFilter)
    {
    }
    CGUIDirectoryPOSIX(const Zt_String& kPath, const Zt_TListDoubleLinked<Zt_String>& kNameFilters,
                       unsigned int uiAttributeFilter, SortFlag_t eSortOrder, bool bCaseInsensitive)
        : CGUIDirectory(kPath, kNameFilters, uiAttributeFilter, eSortOrder, bCaseInsensitive)
    {
    }
    CGUIDirectoryPOSIX(const CGUIDirectoryPOSIX& kOther) = default;
    CGUIDirectoryPOSIX& operator=(const CGUIDirectoryPOSIX& kOther) = default;
    ~CGUIDirectoryPOSIX() override = default;

    bool CheckExist() const override;
    bool IsReadable() const override;
    bool IsRoot() const override;
    bool CreateSubDir(const Zt_String& kName) override;
    bool RemoveFile(const Zt_String& kName) override;
    bool RenameFile(const Zt_String& kFrom, const Zt_String& kTo) override;
    bool RemoveSubDir(const Zt_String& kName, bool bRecursive) override;
    void ListFiles() override;
};
