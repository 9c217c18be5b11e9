#include "wrappers/CGUIDirInfo.h"

#include "core/CGUIComponentManager.h"
#include "core/GUIServices.h"
#include "wrappers/CGUIFileSysWrap.h"

using GUIServices::FileSystem;

CGUIDirInfo::CGUIDirInfo() : m_kPath(), m_kBaseDir(FileSystem().m_kCurrentPath) {}

CGUIDirInfo::CGUIDirInfo(const Zt_String& kPath, const Zt_String& kBaseDir)
    : m_kPath(FileSystem().MakePlatformPath(kPath)),
      m_kBaseDir(kBaseDir.IsEmpty() ? FileSystem().m_kCurrentPath : FileSystem().MakePlatformPath(kBaseDir))
{
}

CGUIDirInfo::CGUIDirInfo(const CGUIDirInfo& kOther) : m_kPath(kOther.m_kPath), m_kBaseDir(kOther.m_kBaseDir)
{
}

CGUIDirInfo& CGUIDirInfo::operator=(const CGUIDirInfo& kOther)
{
    m_kPath = kOther.m_kPath;
    m_kBaseDir = kOther.m_kBaseDir;
    return *this;
}

CGUIDirInfo::~CGUIDirInfo() {}

bool CGUIDirInfo::IsAbsPath() const
{
    return FileSystem().IsStrAbsolute(m_kPath);
}

Zt_String CGUIDirInfo::MakeAbsolute(const Zt_String& kPath) const
{
    CGUIFileSysWrap& rkFiles = FileSystem();
    Zt_String kJoined =
        rkFiles.IsStrAbsolute(m_kPath) ? kPath : m_kBaseDir + rkFiles.GetDirSeparator() + kPath;
    Zt_String kResult;
    return rkFiles.MakeNormalizedPlatformPath(kJoined, kResult) ? kResult : kJoined;
}

Zt_String CGUIDirInfo::GetAbsPath_File() const
{
    return MakeAbsolute(m_kPath);
}

Zt_String CGUIDirInfo::GetPath() const
{
    return FileSystem().GetPath(m_kPath);
}

Zt_String CGUIDirInfo::GetAbsPath() const
{
    return MakeAbsolute(GetPath());
}

Zt_String CGUIDirInfo::GetFileName() const
{
    return FileSystem().GetFileName(m_kPath);
}

Zt_String CGUIDirInfo::GetFileBaseName() const
{
    return FileSystem().GetFileBaseName(m_kPath);
}

Zt_String CGUIDirInfo::GetFileSuffix() const
{
    return FileSystem().GetFileSuffix(m_kPath);
}

void CGUIDirInfo::MakePathAbs()
{
    CGUIFileSysWrap& rkFiles = FileSystem();
    if (!rkFiles.IsStrAbsolute(m_kPath))
    {
        m_kPath = m_kBaseDir + rkFiles.GetDirSeparator() + m_kPath;
    }
}
