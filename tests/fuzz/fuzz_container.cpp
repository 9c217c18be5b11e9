// Resource container files, read whole into memory and kept on disk: every entry a name
// of the seeds can reach is looked up, opened the ways callers open it and read to its end.

#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "FuzzSupport.h"
#include "zt/Zt_File.h"

namespace
{
// The names the seed containers hold, and a directory name.
const char* const gs_apcNames[] = {"a", "img/a.png", "dialogs/main.xml", "empty", ".", "x/../a"};

std::string ScratchFile()
{
    char acPath[] = "/tmp/tamsel_fuzz_container_XXXXXX";
    const int iFile = mkstemp(acPath);
    if (iFile >= 0)
    {
        close(iFile);
    }
    return acPath;
}

void ReadEntries(CGUIResourceFileHandler& rkHandler)
{
    for (const char* pcName : gs_apcNames)
    {
        const Zt_String kName(pcName);
        unsigned int uiSize = 0;
        const unsigned char* pucData = nullptr;
        rkHandler.GetFileInformation(kName, uiSize, &pucData);
        for (CGUIResourceFileHandler::BufferingStrategy_t eStrategy :
             {CGUIResourceFileHandler::BUFFER_NONE, CGUIResourceFileHandler::BUFFER_ALWAYS})
        {
            Zt_File* pkFile = rkHandler.Open(kName, eStrategy);
            if (pkFile == nullptr)
            {
                continue;
            }
            unsigned char aucChunk[512];
            unsigned int uiLeft = pkFile->GetFilesize();
            while (uiLeft > 0)
            {
                const unsigned int uiWant = uiLeft < sizeof(aucChunk) ? uiLeft : sizeof(aucChunk);
                const unsigned int uiRead = pkFile->Read8(aucChunk, uiWant);
                if (uiRead == 0)
                {
                    break;
                }
                uiLeft -= uiRead;
            }
            rkHandler.Close(pkFile);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    static const std::string s_kPath = ScratchFile();
    FILE* pkOut = std::fopen(s_kPath.c_str(), "wb");
    if (pkOut == nullptr)
    {
        return 0;
    }
    const bool bWritten = uiSize == 0 || std::fwrite(pucData, 1, uiSize, pkOut) == uiSize;
    if (std::fclose(pkOut) != 0 || !bWritten)
    {
        return 0;
    }

    for (const bool bInMemory : {true, false})
    {
        CGUIResourceFileHandler kHandler;
        // Containers first, then the disk: a fall-through would show as a read of the
        // working directory.
        kHandler.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST;
        try
        {
            if (kHandler.SetResourceFile(Zt_String(s_kPath.c_str()), bInMemory))
            {
                ReadEntries(kHandler);
            }
        }
        catch (...)
        {
            // A malformed container is refused with an exception.
        }
        kHandler.DeInit();
    }
    return 0;
}
