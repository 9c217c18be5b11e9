// Walks a source tree and fails on every include that breaks the layer order:
// a folder may include its own layer's accepted partners and the layers below,
// never a layer above; only the runtime and a back end itself include a back end,
// and only a back end (the decoders for the image libraries) includes the headers
// of an outside library. Both "..." and <...> includes count; a "../" or "./" path
// counts from the including file's folder and must not leave the tree, and a quoted
// path that names a file beside the including one means that file, as it does to
// the compiler.
// Ties still waiting to be untangled are listed one per line in a file
// ("<file> <included header>"); a listed tie that no longer exists fails too, so the
// list can only shrink.
//
// Usage: check_include_layers <source root> [<ties file>]

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Layer of each top-level folder, lowest first.
const std::map<std::string, int> s_kLayers = {
    {"zt", 1},       {"graphics", 2}, {"decoders", 2}, {"core", 3},    {"resources", 3},
    {"wrappers", 3}, {"controls", 4}, {"dynamics", 4}, {"runtime", 5},
};

// Folders of one layer that call each other by design; any other pair within a layer fails.
const std::set<std::pair<std::string, std::string>> s_kAcceptedPartners = {
    {"core", "resources"}, {"core", "wrappers"},      {"resources", "core"},    {"resources", "wrappers"},
    {"wrappers", "core"},  {"wrappers", "resources"}, {"controls", "dynamics"}, {"decoders", "graphics"},
};

const std::set<std::string> s_kBackEnds = {"freetype", "posix", "sdl2", "vorb", "x11"};

// Headers of the outside libraries, by the start of their include path, and the only
// folder that may include them: the rest of the tree reaches a library through the
// wrapper interfaces and the decoders.
struct Library_t
{
    const char* m_pcName;
    std::vector<std::string> m_kPrefixes;
    std::string m_kFolder;
};
const std::vector<Library_t> s_kLibraries = {
    {"SDL2", {"SDL.h", "SDL_", "SDL2/"}, "wrappers/sdl2"},
    {"X11", {"X11/"}, "wrappers/x11"},
    {"FreeType", {"ft2build.h", "freetype/", "freetype2/"}, "wrappers/freetype"},
    {"libpng", {"png.h", "pngconf.h", "pnglibconf.h"}, "decoders"},
    {"libjpeg", {"jpeglib.h", "jerror.h", "jconfig.h", "jmorecfg.h"}, "decoders"},
};

std::vector<std::string> Split(const std::string& kPath)
{
    std::vector<std::string> kParts;
    std::string::size_type uiStart = 0;
    while (uiStart <= kPath.size())
    {
        const std::string::size_type uiEnd = std::min(kPath.find('/', uiStart), kPath.size());
        kParts.push_back(kPath.substr(uiStart, uiEnd - uiStart));
        uiStart = uiEnd + 1;
    }
    return kParts;
}

// The back end a path lies in ("wrappers/<back end>/..."), or empty.
std::string BackEndOf(const std::vector<std::string>& kParts)
{
    if (kParts.size() > 2 && kParts[0] == "wrappers" && s_kBackEnds.count(kParts[1]) != 0)
    {
        return kParts[1];
    }
    return std::string();
}

// Why an include of an outside library's header breaks the rules, or empty.
std::string LibraryFault(const std::string& kFile, const std::string& kIncluded)
{
    for (const Library_t& rkLibrary : s_kLibraries)
    {
        for (const std::string& kPrefix : rkLibrary.m_kPrefixes)
        {
            if (kIncluded.compare(0, kPrefix.size(), kPrefix) == 0 &&
                kFile.compare(0, rkLibrary.m_kFolder.size() + 1, rkLibrary.m_kFolder + "/") != 0)
            {
                return std::string("only ") + rkLibrary.m_kFolder + " includes the " + rkLibrary.m_pcName +
                       " library";
            }
        }
    }
    return std::string();
}

// Why the include breaks the rules, or empty when it keeps them.
std::string Fault(const std::string& kFile, const std::string& kIncluded)
{
    const std::string kLibrary = LibraryFault(kFile, kIncluded);
    if (!kLibrary.empty())
    {
        return kLibrary;
    }
    const std::vector<std::string> kFrom = Split(kFile);
    const std::vector<std::string> kTo = Split(kIncluded);
    const auto itTo = s_kLayers.find(kTo[0]);
    if (kTo.size() < 2 || itTo == s_kLayers.end())
    {
        return std::string();
    }
    const auto itFrom = s_kLayers.find(kFrom[0]);
    if (itFrom == s_kLayers.end())
    {
        return "lies in no layer";
    }
    const std::string kBackEnd = BackEndOf(kTo);
    if (!kBackEnd.empty() && kFrom[0] != "runtime" && BackEndOf(kFrom) != kBackEnd)
    {
        return "only the runtime and the back end itself include the " + kBackEnd + " back end";
    }
    if (kFrom[0] == kTo[0])
    {
        return std::string();
    }
    if (itTo->second > itFrom->second)
    {
        return kFrom[0] + " (layer " + std::to_string(itFrom->second) + ") climbs to " + kTo[0] + " (layer " +
               std::to_string(itTo->second) + ")";
    }
    if (itTo->second == itFrom->second && s_kAcceptedPartners.count({kFrom[0], kTo[0]}) == 0)
    {
        return kFrom[0] + " and " + kTo[0] + " share a layer but are no accepted partners";
    }
    return std::string();
}

// The include as a path from the source root: a "../" or "./" path from the including
// file's folder, a quoted path that names a file there the same way, any other as
// written (the include path is the source root). A path that leaves the root starts
// with "../".
std::string Resolved(const fs::path& kRoot, const std::string& kFile, const std::string& kIncluded,
                     bool bQuoted)
{
    const fs::path kBeside = (fs::path(kFile).parent_path() / kIncluded).lexically_normal();
    const bool bRelative = kIncluded.compare(0, 3, "../") == 0 || kIncluded.compare(0, 2, "./") == 0;
    std::error_code kError;
    if (bRelative || (bQuoted && fs::is_regular_file(kRoot / kBeside, kError)))
    {
        return kBeside.generic_string();
    }
    return kIncluded;
}

bool LeavesTheRoot(const std::string& kResolved)
{
    return kResolved == ".." || kResolved.compare(0, 3, "../") == 0;
}

bool IsSource(const fs::path& kPath)
{
    const std::string kExt = kPath.extension().string();
    return kExt == ".h" || kExt == ".hpp" || kExt == ".c" || kExt == ".cpp" || kExt == ".inc";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: %s <source root> [<ties file>]\n", argv[0]);
        return 2;
    }
    const fs::path kRoot(argv[1]);
    std::error_code kError;
    if (!fs::is_directory(kRoot, kError))
    {
        std::fprintf(stderr, "%s is no directory\n", argv[1]);
        return 2;
    }

    std::set<std::pair<std::string, std::string>> kTies;
    if (argc == 3)
    {
        std::ifstream kTiesFile(argv[2]);
        if (!kTiesFile)
        {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
        std::string kLine;
        while (std::getline(kTiesFile, kLine))
        {
            if (kLine.empty() || kLine[0] == '#')
            {
                continue;
            }
            const std::string::size_type uiBlank = kLine.find(' ');
            if (uiBlank == std::string::npos)
            {
                std::fprintf(stderr, "%s: malformed line '%s'\n", argv[2], kLine.c_str());
                return 2;
            }
            kTies.insert({kLine.substr(0, uiBlank), kLine.substr(uiBlank + 1)});
        }
    }

    std::vector<fs::path> kFiles;
    for (const fs::directory_entry& kEntry : fs::recursive_directory_iterator(kRoot))
    {
        if (kEntry.is_regular_file() && IsSource(kEntry.path()))
        {
            kFiles.push_back(kEntry.path());
        }
    }
    std::sort(kFiles.begin(), kFiles.end());

    const std::regex kInclude(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    std::set<std::pair<std::string, std::string>> kUsedTies;
    unsigned int uiEdges = 0;
    unsigned int uiFaults = 0;
    for (const fs::path& kPath : kFiles)
    {
        const std::string kFile = fs::relative(kPath, kRoot).generic_string();
        std::ifstream kSource(kPath);
        std::string kLine;
        while (std::getline(kSource, kLine))
        {
            std::smatch kMatch;
            if (!std::regex_search(kLine, kMatch, kInclude))
            {
                continue;
            }
            const bool bQuoted = kMatch[1].matched;
            const std::string kWritten = bQuoted ? kMatch[1] : kMatch[2];
            const std::string kIncluded = Resolved(kRoot, kFile, kWritten, bQuoted);
            if (LeavesTheRoot(kIncluded))
            {
                std::printf("%s: includes %s: leaves the source tree\n", kFile.c_str(), kWritten.c_str());
                ++uiFaults;
                continue;
            }
            if (s_kLayers.count(Split(kIncluded)[0]) != 0 && Split(kIncluded)[0] != Split(kFile)[0])
            {
                ++uiEdges;
            }
            const std::string kWhy = Fault(kFile, kIncluded);
            if (kWhy.empty())
            {
                continue;
            }
            if (kTies.count({kFile, kIncluded}) != 0)
            {
                kUsedTies.insert({kFile, kIncluded});
                continue;
            }
            std::printf("%s: includes %s: %s\n", kFile.c_str(), kIncluded.c_str(), kWhy.c_str());
            ++uiFaults;
        }
    }
    for (const auto& kTie : kTies)
    {
        if (kUsedTies.count(kTie) == 0)
        {
            std::printf("%s: listed tie to %s is gone: remove it from the list\n", kTie.first.c_str(),
                        kTie.second.c_str());
            ++uiFaults;
        }
    }
    std::printf("%u includes between folders, %zu listed ties, %u fault(s)\n", uiEdges, kUsedTies.size(),
                uiFaults);
    return uiFaults == 0 ? 0 : 1;
}
