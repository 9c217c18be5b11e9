#include "zt/Zt_Output.h"

#include <cstdio>

extern "C"
{
    void Zt_PlatformStringOut(char const* text)
    {
        if (text)
        {
            fputs(text, stdout);
        }
    }

    void Zt_PlatformCharOut(char c)
    {
        fputc(static_cast<unsigned char>(c), stdout);
    }
}
