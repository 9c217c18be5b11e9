// Walks a source tree and fails on every include that breaks the layer order:
// a folder may include its own layer's accepted partners and the layers below,
// never a layer above; only the runtime and a back end itself include a back end.
// Both "..." and <...> includes count, and a "../" path counts from the including
// file's folder.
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

// Why the include breaks the rules, or empty when it keeps them.
std::string Fault(const std::string& kFile, const std::string& kIncluded)
{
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

// A quoted include that starts with "../" or "./" as a path from the source root; any
// other as written (the include path is the source root).
std::string Resolved(const std::string& kFile, const std::string& kIncluded)
{
    if (kIncluded.compare(0, 3, "../") != 0 && kIncluded.compare(0, 2, "./") != 0)
    {
        return kIncluded;
    }
    return (fs::path(kFile).parent_path() / kIncluded).lexically_normal().generic_string();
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
            const std::string kIncluded =
                kMatch[1].matched ? Resolved(kFile, kMatch[1]) : std::string(kMatch[2]);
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
