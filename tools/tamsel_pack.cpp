// Packs files into a resource container:
//   tamsel_pack [--version N] [--alignment N] OUTPUT [NAME=]PATH...
// An entry is named by NAME when given, else by PATH as written.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "resources/ContainerWriter.h"

namespace
{
const char* const g_pcUsage = "Usage: tamsel_pack [--version N] [--alignment N] OUTPUT [NAME=]PATH...\n";

// Returns 2 for a malformed command line, which keeps it apart from the 1 that main returns for
// bad input or a failed write.
int Usage()
{
    std::fputs(g_pcUsage, stderr);
    return 2;
}

int Help()
{
    std::fputs(g_pcUsage, stdout);
    std::fputs("Packs files into a resource container that Tamsel reads with --resourcefile.\n"
               "  OUTPUT          the container file to write\n"
               "  [NAME=]PATH     a file to pack, under NAME (at most 254 bytes) or else under\n"
               "                  PATH as written; names must differ\n"
               "  --version N     container version, 0 to 2 (default 2)\n"
               "  --alignment N   alignment of each file's data in bytes, version 2 only (default 4)\n"
               "  --help          this text\n"
               "Nothing is written when an input is bad: one line names every bad input, and\n"
               "the exit code is 1.\n",
               stdout);
    return 0;
}

// Accepts decimal text only when strtoul consumes all of it, so "4k" and "" both fail. The
// explicit limit matters where unsigned long is 64 bits wide, since the cast would otherwise drop
// the high bits. On failure uiValue keeps its old value.
bool ParseNumber(const char* pcText, unsigned int& uiValue)
{
    char* pcEnd = nullptr;
    const unsigned long ulValue = std::strtoul(pcText, &pcEnd, 10);
    if (pcEnd == pcText || *pcEnd != '\0' || ulValue > 0xFFFFFFFFul)
    {
        return false;
    }
    uiValue = static_cast<unsigned int>(ulValue);
    return true;
}
} // namespace

int main(int iArgc, char** ppcArgv)
{
    // This pass runs before any parsing, so a help flag wins wherever it stands, even after OUTPUT
    // or in the place of an option's value.
    for (int i = 1; i < iArgc; ++i)
    {
        if (std::strcmp(ppcArgv[i], "--help") == 0 || std::strcmp(ppcArgv[i], "-h") == 0)
        {
            return Help();
        }
    }
    unsigned int uiVersion = 2;
    unsigned int uiAlignment = 4;
    int iArg = 1;
    // Options are taken in pairs and must come before OUTPUT; the bound guarantees that a value
    // follows each one. With "--version 1 out a.txt", iArg goes from 1 to 3 and stops at "out".
    for (; iArg + 1 < iArgc && std::strncmp(ppcArgv[iArg], "--", 2) == 0; iArg += 2)
    {
        const bool bVersion = std::strcmp(ppcArgv[iArg], "--version") == 0;
        const bool bAlignment = std::strcmp(ppcArgv[iArg], "--alignment") == 0;
        if ((!bVersion && !bAlignment) || !ParseNumber(ppcArgv[iArg + 1], bVersion ? uiVersion : uiAlignment))
        {
            return Usage();
        }
    }
    // At least one entry must follow OUTPUT. The version range is checked here because ParseNumber
    // limits values only to 32 bits.
    if (iArg + 1 >= iArgc || uiVersion > 2)
    {
        return Usage();
    }

    const std::string kOutput = ppcArgv[iArg++];
    ContainerWriter kWriter(uiVersion, uiAlignment);
    // Every bad input is named at once, so one run shows all there is to mend.
    std::string kBad;
    std::set<std::string> kNames;
    for (; iArg < iArgc; ++iArg)
    {
        const std::string kArgument = ppcArgv[iArg];
        // The first '=' splits, so "a=b=c" packs the path "b=c" under the name "a".
        const size_t uiEquals = kArgument.find('=');
        const std::string kName = uiEquals == std::string::npos ? kArgument : kArgument.substr(0, uiEquals);
        const std::string kPath = uiEquals == std::string::npos ? kArgument : kArgument.substr(uiEquals + 1);
        std::string kWhy;
        if (kName.empty())
        {
            kWhy = "empty name";
        }
        else if (kName.size() > 254)
        {
            kWhy = "name longer than 254 bytes";
        }
        else if (!kNames.insert(kName).second)
        {
            kWhy = "name given twice";
        }
        else
        {
            // Cleared so that an error left by an earlier entry is not reported for this one.
            errno = 0;
            if (!kWriter.AddFromDisk(kName, kPath))
            {
                kWhy = errno != 0 ? std::strerror(errno) : "cannot be read";
            }
        }
        if (!kWhy.empty())
        {
            kBad += (kBad.empty() ? "" : ", ") + ("'" + kArgument + "' (" + kWhy + ")");
        }
    }
    if (!kBad.empty())
    {
        std::fprintf(stderr, "tamsel_pack: bad input, nothing written: %s\n", kBad.c_str());
        return 1;
    }
    // Opening the output truncates it, so this waits until every input has been read into memory
    // and accepted.
    if (!kWriter.WriteFile(kOutput))
    {
        std::fprintf(stderr, "tamsel_pack: cannot write '%s'\n", kOutput.c_str());
        return 1;
    }
    return 0;
}
