/*
 * Asks the package database for a font's path, falls back to a fixed one, and keeps the sans
 * font's answer for the process.
 */
#pragma once

#include <cstdio>
#include <string>

namespace fonttest
{
// Where the package manager put a font of Debian's DejaVu package.
inline std::string FindDejaVuFont(const std::string& kFile)
{
    std::string kFound;
    FILE* pkList = popen("dpkg -L fonts-dejavu-core 2>/dev/null", "r");
    if (pkList != nullptr)
    {
        char acLine[512];
        while (std::fgets(acLine, sizeof(acLine), pkList) != nullptr)
        {
            std::string kLine(acLine);
            while (!kLine.empty() && (kLine.back() == '\n' || kLine.back() == '\r'))
            {
                kLine.pop_back();
            }
            // The slash makes the whole file name match, not just its ending; the size test keeps
            // the start index from wrapping below zero.
            if (kLine.size() > kFile.size() &&
                kLine.compare(kLine.size() - kFile.size() - 1, std::string::npos, "/" + kFile) == 0)
            {
                kFound = kLine;
            }
        }
        pclose(pkList);
    }
    // Also reached when popen or dpkg fails; the path is not checked for existence.
    if (kFound.empty())
    {
        kFound = "/usr/share/fonts/truetype/dejavu/" + kFile;
    }
    return kFound;
}

inline const std::string& Sans()
{
    static const std::string kPath = FindDejaVuFont("DejaVuSans.ttf");
    return kPath;
}
} // namespace fonttest
