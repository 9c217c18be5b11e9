#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A directory of its own under /tmp, gone with all in it when this goes. It needs no test
// framework, so that benchmarks take it too.
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& kPrefix)
    {
        std::string kTemplate = "/tmp/" + kPrefix + "_XXXXXX";
        m_bMade = mkdtemp(&kTemplate[0]) != nullptr;
        m_kDir = m_bMade ? kTemplate : "/nonexistent";
    }
    ~ScratchFolder()
    {
        if (m_bMade)
        {
            std::error_code kError;
            std::filesystem::remove_all(m_kDir, kError);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool IsMade() const { return m_bMade; }
    std::string Path(const std::string& kName) const { return m_kDir + "/" + kName; }

    std::string m_kDir;

private:
    bool m_bMade = false;
};
