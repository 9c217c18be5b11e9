#include "zt/Zt_Output.h"

#include <cstdio>

extern "C"
{
    void Zt_PlatformStringOut(char const* text)
    {
        if (text)
        {
            fputs(text, stdout);
            // A pipe or file makes stdout fully buffered: a reader would see the line
            // only at exit, and never after a kill.
            fflush(stdout);
        }
    }

    void Zt_PlatformCharOut(char c)
    {
        fputc(static_cast<unsigned char>(c), stdout);
        if (c == '\n')
        {
            fflush(stdout);
        }
    }
}

namespace
{
Zt_ErrorSink_t s_pfnErrorSink = nullptr;
}

void Zt_SetErrorSink(Zt_ErrorSink_t pfnSink)
{
    s_pfnErrorSink = pfnSink;
}

void Zt_ReportError(const char* pcMessage)
{
    if (pcMessage == nullptr)
    {
        return;
    }
    if (s_pfnErrorSink != nullptr)
    {
        s_pfnErrorSink(pcMessage);
        return;
    }
    Zt_PlatformStringOut("ERROR: ");
    Zt_PlatformStringOut(pcMessage);
}
