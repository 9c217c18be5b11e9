#pragma once

#include "runtime/CTamselBase.h"

namespace NTamsel
{
// The runtime on the SDL2 desktop.
class CTamselStartup : public CTamselBase
{
public:
    // Environment with the configured layers, graphics and font wrappers, sound
    // and input; a part that fails is logged and a CGUIException thrown.
    void ConstructWrapperClasses() override;
};

// The program: parses the command line, reads the configuration, builds and runs
// the interface. 0 after a quit, SIGINT, SIGTERM, SIGHUP or "--help"; 1 when the configuration
// cannot be read, no display is found, or start-up or the loop fails; 2 for an
// argument that is no option. A signal that ends it at once ends the process (130).
int TamselMain(int iArgc, char** ppcArgv);
// The same program around an application's own root (its DoCallAPI, its keys), made by the
// builder where the runtime would build its own.
int TamselMain(int iArgc, char** ppcArgv, const RootBuilder_t& kBuildRoot);
} // namespace NTamsel
