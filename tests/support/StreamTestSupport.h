#pragma once

#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUIStreamableObject.h"
#include "core/CGUITrace.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_String.h"

#include <memory>
#include <string>
#include <vector>

namespace streamtest
{
inline std::string ToStd(const Zt_String& kText)
{
    const unsigned int uiSize = kText.ToUTF8(nullptr);
    std::vector<unsigned char> kBuffer(uiSize + 1);
    kText.ToUTF8(kBuffer.data());
    return std::string(reinterpret_cast<const char*>(kBuffer.data()), uiSize);
}

// Records every line the trace writes while it lives.
class CLogCapture : public CGUIObserver
{
public:
    CLogCapture() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }
    ~CLogCapture() override { CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(this); }

    void OnNotification(const Zt_String& kMessage) override { m_kLines.push_back(ToStd(kMessage)); }
    using CGUIObserver::OnNotification;

    // The lines that begin with the prefix.
    std::vector<std::string> With(const std::string& kPrefix) const
    {
        std::vector<std::string> kOut;
        for (const std::string& rkLine : m_kLines)
        {
            if (rkLine.compare(0, kPrefix.size(), kPrefix) == 0)
            {
                kOut.push_back(rkLine);
            }
        }
        return kOut;
    }

    std::vector<std::string> m_kLines;
};

// A memory file over a byte buffer that the test keeps.
class CMemoryStream
{
public:
    // For writing: a buffer of the given size.
    explicit CMemoryStream(unsigned int uiSize)
        : m_kBytes(uiSize), m_pkFile(new Zt_MemoryFile(m_kBytes.data(), uiSize, 2))
    {
    }
    // For reading: the given text.
    explicit CMemoryStream(const std::string& kText)
        : m_kBytes(kText.begin(), kText.end()),
          m_pkFile(new Zt_MemoryFile(m_kBytes.data(), static_cast<unsigned int>(m_kBytes.size()), 1))
    {
    }

    Zt_MemoryFile* File() { return m_pkFile.get(); }

    // What has been written so far.
    std::string Written() const
    {
        return std::string(m_kBytes.begin(), m_kBytes.begin() + m_pkFile->GetPosition());
    }

private:
    std::vector<unsigned char> m_kBytes;
    std::unique_ptr<Zt_MemoryFile> m_pkFile;
};
// The object's own XML block, with its class ID.
inline std::string WriteXMLBlock(CGUIStreamableObject& rkObject)
{
    CMemoryStream kStream(1u << 17);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    rkObject.WriteToStream(true);
    return kStream.Written();
}

// Reads an XML block from "<ClassVersion>" on, as the loader does once it has the class ID; a
// name is the file's in the reader's messages.
inline void ReadXMLBlock(CGUIStreamableObject& rkObject, const std::string& kText,
                         const std::string& kName = std::string())
{
    CMemoryStream kStream(kText.substr(kText.find("<ClassVersion>")));
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File(), Zt_String(kName.c_str()));
    rkObject.ReadFromStream();
}
} // namespace streamtest
