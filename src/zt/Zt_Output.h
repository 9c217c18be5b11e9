#pragma once

// Sinks to standard output for the trace and the formatted output.
extern "C"
{
    void Zt_PlatformStringOut(char const* text);
    void Zt_PlatformCharOut(char c);
}
