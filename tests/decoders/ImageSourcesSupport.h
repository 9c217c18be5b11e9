/*
 * Puts one byte string behind two files, a temporary file on disk and an entry of a container in
 * memory, so that a test can run the same load over both. The constructor writes and opens the
 * two, and the destructor closes them and deletes the temporary file. Bitmaps that point into the
 * packed bytes must therefore be gone before the object is.
 */
#pragma once

#include "DecoderTestSupport.h"

#include "resources/CGUIResourceFileHandler.h"
#include "resources/ContainerWriter.h"
#include "zt/Zt_PlatformFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The same image file read from a disk file (copied) and from a container held in memory (in place).
class ImageSources
{
public:
    explicit ImageSources(const Bytes& bytes)
    {
        char path[] = "/tmp/tamsel_image_XXXXXX";
        const int fd = mkstemp(path);
        EXPECT_NE(fd, -1);
        // Only the unique name is needed from here on, because WriteBytes opens the path itself.
        if (fd != -1)
        {
            close(fd);
        }
        m_kPath = path;
        EXPECT_TRUE(ContainerWriter::WriteBytes(m_kPath, bytes));
        m_pkDisk = new Zt_PlatformFile(m_kPath.c_str(), Zt_File::cuiModeRead);

        ContainerWriter writer;
        writer.Add("some/dir/image.bin", bytes);
        m_kContainer = writer.Build();
        // The handler gets a bare pointer, so m_kContainer must stay unchanged until DeInit has
        // run.
        EXPECT_TRUE(m_kHandler.SetResourceData(m_kContainer.data()));
        m_pkPacked =
            m_kHandler.Open(Zt_String("some/dir/image.bin"), CGUIResourceFileHandler::BUFFER_DEFAULT);
        EXPECT_NE(m_pkPacked, nullptr);
    }
    ~ImageSources()
    {
        delete m_pkDisk;
        m_kHandler.Close(m_pkPacked);
        m_kHandler.DeInit();
        std::remove(m_kPath.c_str());
    }
    ImageSources(const ImageSources&) = delete;
    ImageSources& operator=(const ImageSources&) = delete;
    Zt_File* Disk() { return m_pkDisk; }
    Zt_File* Packed() { return m_pkPacked; }
    // Where the packed file's bytes lie in the container.
    const unsigned char* PackedData()
    {
        return static_cast<const unsigned char*>(m_pkPacked->GetConstantData());
    }

private:
    std::string m_kPath;
    Zt_File* m_pkDisk = nullptr;
    Bytes m_kContainer;
    CGUIResourceFileHandler m_kHandler;
    Zt_File* m_pkPacked = nullptr;
};
