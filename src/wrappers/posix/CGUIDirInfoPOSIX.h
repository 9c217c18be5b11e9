/*
 * Holds no data of its own: an entry is the path kept by the base class, and each answer comes
 * from a fresh look at the file system or at the path text. Existence and the read, write and
 * execute tests go through Access, the three dates through GetTime.
 */
#pragma once

#include "wrappers/CGUIDirInfo.h"

// An entry examined through POSIX calls on its absolute path: the access tests follow a
// symbolic link, every other question looks at the link itself.
class CGUIDirInfoPOSIX : public CGUIDirInfo
{
public:
    CGUIDirInfoPOSIX() = default;
    CGUIDirInfoPOSIX(const Zt_String& kPath, const Zt_String& kBaseDir) : CGUIDirInfo(kPath, kBaseDir) {}
    // Copying needs nothing beyond the base, as the class adds no fields.
    CGUIDirInfoPOSIX(const CGUIDirInfoPOSIX& kOther) = default;
    CGUIDirInfoPOSIX& operator=(const CGUIDirInfoPOSIX& kOther) = default;
    ~CGUIDirInfoPOSIX() override = default;

    FileDate_t GetTimeCreated() const override { return GetTime(FILETIME_CREATED); }
    FileDate_t GetTimeLatestModified() const override { return GetTime(FILETIME_MODIFIED); }
    FileDate_t GetTimeLatestRead() const override { return GetTime(FILETIME_READ); }
    bool CheckExist() const override;
    Zt_String GetGroupName() const override;
    unsigned int GetGroupID() const override;
    Zt_String GetOwnerName() const override;
    unsigned int GetOwnerID() const override;
    bool IsDir() const override;
    bool IsFile() const override;
    bool IsSymLink() const override;
    bool IsHidden() const override;
    bool IsSystem() const override;
    bool IsExecutable() const override;
    bool IsReadable() const override;
    bool IsWritable() const override;
    Zt_String ReadLink() const override;
    long long GetSize() const override;
    bool IsRoot() const override;
    FileDate_t GetTime(FileTime_t eWhich) const override;

private:
    // iMode is F_OK, R_OK, W_OK or X_OK, handed to access as it is.
    bool Access(int iMode) const;
};
