#pragma once

#include "zt/Zt_String.h"

// One entry of the file system: a path, absolute or relative to a base directory, and the
// questions one asks of a file. Path texts go through the file-system wrapper.
class CGUIDirInfo
{
public:
    enum FileTime_t : int
    {
        FILETIME_CREATED = 0, // on POSIX the last status change
        FILETIME_MODIFIED = 1,
        FILETIME_READ = 2
    };

    // Calendar fields in UTC; a failed examination gives low part 0xFFFFFFFF and -1 elsewhere.
    struct FileDate_t
    {
        unsigned int m_uiHigh;
        unsigned int m_uiLow;
        int m_iYear;
        int m_iMonth;
        int m_iDay;
        int m_iHour;
        int m_iMinute;
        int m_iSecond;
        int m_iDayOfWeek;
    };

    CGUIDirInfo();
    // An empty base means the file system's current path.
    CGUIDirInfo(const Zt_String& kPath, const Zt_String& kBaseDir);
    CGUIDirInfo(const CGUIDirInfo& kOther);
    CGUIDirInfo& operator=(const CGUIDirInfo& kOther);
    virtual ~CGUIDirInfo();

    virtual bool IsAbsPath() const;
    virtual FileDate_t GetTimeCreated() const = 0;
    virtual FileDate_t GetTimeLatestModified() const = 0;
    virtual FileDate_t GetTimeLatestRead() const = 0;
    virtual bool CheckExist() const = 0;
    virtual Zt_String GetGroupName() const = 0;
    virtual unsigned int GetGroupID() const = 0;
    virtual Zt_String GetOwnerName() const = 0;
    virtual unsigned int GetOwnerID() const = 0;
    virtual bool IsDir() const = 0;
    virtual bool IsFile() const = 0;
    virtual bool IsSymLink() const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsSystem() const = 0;
    virtual bool IsExecutable() const = 0;
    virtual bool IsReadable() const = 0;
    virtual bool IsWritable() const = 0;
    virtual Zt_String ReadLink() const = 0;
    virtual long long GetSize() const = 0;
    virtual bool IsRoot() const = 0;
    virtual FileDate_t GetTime(FileTime_t eWhich) const = 0;

    const Zt_String& GetPath_File() const { return m_kPath; }
    void ChangeFilePath(const Zt_String& kPath) { m_kPath = kPath; }
    Zt_String GetAbsPath_File() const;
    Zt_String GetPath() const;
    Zt_String GetAbsPath() const;
    Zt_String GetFileName() const;
    Zt_String GetFileBaseName() const;
    Zt_String GetFileSuffix() const;
    void MakePathAbs();

protected:
    // The path put behind the base directory when it is relative, then normalised.
    Zt_String MakeAbsolute(const Zt_String& kPath) const;

    Zt_String m_kPath;
    Zt_String m_kBaseDir;
};
