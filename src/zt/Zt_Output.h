#pragma once

// Sinks to standard output for the trace and the formatted output.
extern "C"
{
    void Zt_PlatformStringOut(char const* text);
    void Zt_PlatformCharOut(char c);
}

// Errors of the base library's own helpers. The framework's trace installs its sink
// when it is linked in; without one, "ERROR: " and the message go to standard output.
typedef void (*Zt_ErrorSink_t)(const char* pcMessage);
void Zt_SetErrorSink(Zt_ErrorSink_t pfnSink);
void Zt_ReportError(const char* pcMessage);
