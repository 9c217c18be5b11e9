#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "zt/Zt_String.h"

// Packs named files into a resource container: big-endian header, directory in the order
// the files were added, then the files' bytes one after the other. Tests, tools and the demo
// use it to make the containers the resource file handler reads.
class ContainerWriter
{
public:
    typedef std::vector<unsigned char> Bytes_t;

    // Versions 0 and 1 always pad names to 4; version 2 writes the given alignment.
    explicit ContainerWriter(unsigned int uiVersion = 2, unsigned int uiAlignment = 4)
        : m_uiVersion(uiVersion), m_uiAlignment(uiVersion < 2 ? 4 : uiAlignment)
    {
    }

    // The name as UTF-8 with "/" between directories.
    void Add(const std::string& kName, const Bytes_t& kData) { m_kFiles.push_back(File_t{kName, kData}); }
    void Add(const std::string& kName, const std::string& kText)
    {
        Add(kName, Bytes_t(kText.begin(), kText.end()));
    }

    // Reads a file from disk and adds it under kName; false when it cannot be read.
    bool AddFromDisk(const std::string& kName, const std::string& kPath)
    {
        FILE* pkFile = std::fopen(kPath.c_str(), "rb");
        if (pkFile == nullptr)
        {
            return false;
        }
        Bytes_t kData;
        unsigned char aucChunk[4096];
        size_t uiRead = 0;
        while ((uiRead = std::fread(aucChunk, 1, sizeof(aucChunk), pkFile)) > 0)
        {
            kData.insert(kData.end(), aucChunk, aucChunk + uiRead);
        }
        const bool bFailed = std::ferror(pkFile) != 0;
        std::fclose(pkFile);
        if (bFailed)
        {
            return false;
        }
        Add(kName, kData);
        return true;
    }

    unsigned int GetHeaderSize() const { return m_uiVersion < 2 ? 16 : 32; }

    // Name, NUL and padding; the padding counts the name's decoded characters, as the reader does.
    unsigned int GetNameFieldSize(const std::string& kName) const
    {
        unsigned int uiSize = static_cast<unsigned int>(kName.size()) + 1;
        if (m_uiAlignment > 1)
        {
            Zt_String kDecoded;
            kDecoded.FromUTF8(reinterpret_cast<const unsigned char*>(kName.c_str()));
            uiSize += m_uiAlignment - (kDecoded.GetLength() % m_uiAlignment) - 1;
        }
        return uiSize;
    }

    unsigned int GetDirectorySize() const
    {
        unsigned int uiSize = 0;
        for (const File_t& kFile : m_kFiles)
        {
            uiSize += GetNameFieldSize(kFile.m_kName) + 8;
        }
        return uiSize;
    }

    Bytes_t Build() const
    {
        const unsigned int uiDataStart = GetHeaderSize() + GetDirectorySize();
        unsigned int uiTotal = uiDataStart;
        for (const File_t& kFile : m_kFiles)
        {
            uiTotal += static_cast<unsigned int>(kFile.m_kData.size());
        }

        Bytes_t kOut;
        Put32(kOut, m_uiVersion);
        Put32(kOut, uiTotal);
        Put32(kOut, static_cast<unsigned int>(m_kFiles.size()));
        Put32(kOut, 0);
        if (m_uiVersion >= 2)
        {
            Put32(kOut, m_uiAlignment);
            kOut.resize(32, 0);
        }

        unsigned int uiOffset = uiDataStart;
        for (const File_t& kFile : m_kFiles)
        {
            kOut.insert(kOut.end(), kFile.m_kName.begin(), kFile.m_kName.end());
            kOut.resize(kOut.size() + GetNameFieldSize(kFile.m_kName) - kFile.m_kName.size(), 0);
            Put32(kOut, static_cast<unsigned int>(kFile.m_kData.size()));
            Put32(kOut, uiOffset);
            uiOffset += static_cast<unsigned int>(kFile.m_kData.size());
        }
        for (const File_t& kFile : m_kFiles)
        {
            kOut.insert(kOut.end(), kFile.m_kData.begin(), kFile.m_kData.end());
        }
        return kOut;
    }

    bool WriteFile(const std::string& kPath) const { return WriteBytes(kPath, Build()); }

    static bool WriteBytes(const std::string& kPath, const Bytes_t& kBytes)
    {
        FILE* pkFile = std::fopen(kPath.c_str(), "wb");
        if (pkFile == nullptr)
        {
            return false;
        }
        const bool bWritten =
            kBytes.empty() || std::fwrite(kBytes.data(), 1, kBytes.size(), pkFile) == kBytes.size();
        return std::fclose(pkFile) == 0 && bWritten;
    }

    static void Put32(Bytes_t& kOut, unsigned int uiValue)
    {
        kOut.push_back(static_cast<unsigned char>(uiValue >> 24));
        kOut.push_back(static_cast<unsigned char>(uiValue >> 16));
        kOut.push_back(static_cast<unsigned char>(uiValue >> 8));
        kOut.push_back(static_cast<unsigned char>(uiValue));
    }

    // Overwrites the big-endian word at uiOffset, for tests that spoil a container.
    static void Patch32(Bytes_t& kBytes, unsigned int uiOffset, unsigned int uiValue)
    {
        for (unsigned int i = 0; i < 4; ++i)
        {
            kBytes[uiOffset + i] = static_cast<unsigned char>(uiValue >> (24 - 8 * i));
        }
    }

private:
    struct File_t
    {
        std::string m_kName;
        Bytes_t m_kData;
    };

    unsigned int m_uiVersion;
    unsigned int m_uiAlignment;
    std::vector<File_t> m_kFiles;
};
