// Packs files into a resource container:
//   tamsel_pack [--version N] [--alignment N] OUTPUT [NAME=]PATH...
// An entry is named by NAME when given, else by PATH as written.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resources/ContainerWriter.h"

namespace
{
int Usage()
{
    std::fprintf(stderr, "Usage: tamsel_pack [--version N] [--alignment N] OUTPUT [NAME=]PATH...\n");
    return 2;
}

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
    unsigned int uiVersion = 2;
    unsigned int uiAlignment = 4;
    int iArg = 1;
    for (; iArg + 1 < iArgc && std::strncmp(ppcArgv[iArg], "--", 2) == 0; iArg += 2)
    {
        const bool bVersion = std::strcmp(ppcArgv[iArg], "--version") == 0;
        const bool bAlignment = std::strcmp(ppcArgv[iArg], "--alignment") == 0;
        if ((!bVersion && !bAlignment) || !ParseNumber(ppcArgv[iArg + 1], bVersion ? uiVersion : uiAlignment))
        {
            return Usage();
        }
    }
    if (iArg + 1 >= iArgc || uiVersion > 2)
    {
        return Usage();
    }

    const std::string kOutput = ppcArgv[iArg++];
    ContainerWriter kWriter(uiVersion, uiAlignment);
    for (; iArg < iArgc; ++iArg)
    {
        const std::string kArgument = ppcArgv[iArg];
        const size_t uiEquals = kArgument.find('=');
        const std::string kName = uiEquals == std::string::npos ? kArgument : kArgument.substr(0, uiEquals);
        const std::string kPath = uiEquals == std::string::npos ? kArgument : kArgument.substr(uiEquals + 1);
        if (kName.empty() || kName.size() > 254 || !kWriter.AddFromDisk(kName, kPath))
        {
            std::fprintf(stderr, "tamsel_pack: cannot add '%s'\n", kArgument.c_str());
            return 1;
        }
    }
    if (!kWriter.WriteFile(kOutput))
    {
        std::fprintf(stderr, "tamsel_pack: cannot write '%s'\n", kOutput.c_str());
        return 1;
    }
    return 0;
}
