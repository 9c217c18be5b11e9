#include "runtime/CTamselStartup.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "core/CGUITrace.h"
#include "core/CaughtException.h"
#include "core/GUIServices.h"
#include "runtime/Configurator.h"
#include "runtime/CTamselGUI.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/CSndWrapSDL.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/vorb/CGfxWrapVorb.h"
#include "zt/CGUIException.h"
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <unistd.h>

using GUIServices::LogError;

namespace NTamsel
{
namespace
{
const unsigned int cuiFontCacheBytes = 0x100000;
const unsigned int cuiFontMaxFaces = 10;
const unsigned int cuiFontMaxSizes = 10;

enum Outcome_t
{
    OUTCOME_CREATED,
    OUTCOME_FAILED,
    // Named in full, with its cause, where it failed.
    OUTCOME_FAILED_AND_SAID
};

Outcome_t Outcome(bool bCreated)
{
    return bCreated ? OUTCOME_CREATED : OUTCOME_FAILED;
}

// Runs kCreate, which tells whether its wrappers reached the registry: the creators report a
// failure only by leaving the slot empty. A failure or any exception logs what could not be made,
// with what was caught, unless its line has been written, and ends the start.
template <typename Create> void CreateOrThrow(const char* pcWhat, const Create& kCreate)
{
    Outcome_t eOutcome = OUTCOME_FAILED;
    Zt_String kCaught;
    try
    {
        eOutcome = kCreate();
    }
    catch (...)
    {
        kCaught = Zt_String(" (") + NCaught::Plain() + ")";
    }
    if (eOutcome != OUTCOME_CREATED)
    {
        if (eOutcome == OUTCOME_FAILED_AND_SAID)
        {
            throw CStartFailedException();
        }
        LogError(Zt_String("CTamselStartup::ConstructWrapperClasses: ") + pcWhat + kCaught + "\n");
        throw CStartFailedException();
    }
}
} // namespace

void CTamselStartup::ConstructWrapperClasses()
{
    CreateOrThrow("Could not allocate graphics wrapper.",
                  [this]
                  {
                      CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE,
                                                  CGUICommonEnums::IMAGETYPE_ARGB32,
                                                  static_cast<unsigned int>(GetScreenWidth()),
                                                  static_cast<unsigned int>(GetScreenHeight()), 0,
                                                  IsWindowResizable(), GetScreenSizeOrigin());
                      CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
                      if (!rkRegistry.HasGfxEnv() || !rkRegistry.GetGfxEnv().IsCreated())
                      {
                          // A window SDL refuses is the size's fault, which its line names.
                          const CGfxEnvSDL2* pkEnv = rkRegistry.HasGfxEnv()
                                                         ? dynamic_cast<CGfxEnvSDL2*>(&rkRegistry.GetGfxEnv())
                                                         : nullptr;
                          return pkEnv != nullptr && pkEnv->IsWindowRefused() ? OUTCOME_FAILED_AND_SAID
                                                                              : OUTCOME_FAILED;
                      }
                      CGfxEnv& rkEnv = rkRegistry.GetGfxEnv();
                      Configurator* pkConfig = GetRuntimeConfig();
                      for (unsigned int i = 0; i < pkConfig->GetLayerCount(); ++i)
                      {
                          const LayerConfiguration_t kLayer = pkConfig->GetLayerConfig(i);
                          rkEnv.AddLayer(kLayer);
                      }
                      rkEnv.InitLayers();
                      CGfxWrapVorb::CreateInstance(&rkEnv);
                      CFntWrapFreeType::CreateInstance(cuiFontCacheBytes, cuiFontMaxFaces, cuiFontMaxSizes);
                      return Outcome(rkRegistry.HasGfxWrap() && rkRegistry.HasFntWrap());
                  });
    CreateOrThrow("Could not allocate sound wrapper.",
                  []
                  {
                      CSndWrapSDL::CreateInstance();
                      return Outcome(CGUIComponentManager::GetInstance().HasSndWrap());
                  });
    CreateOrThrow("Could not create input media.",
                  []
                  {
                      CGUIInputSDL2::CreateInstance();
                      return Outcome(CGUIComponentManager::GetInstance().HasInputMedia());
                  });
}

namespace
{
// The catch-all's line, with what was caught, as the main loop names it, unless its thrower has
// logged the cause.
void LogUnrecoverable()
{
    Zt_String kCaught;
    try
    {
        throw;
    }
    catch (const CStartFailedException&)
    {
    }
    catch (...)
    {
        kCaught = Zt_String("(") + NCaught::Plain() + ")";
    }
    LogError(Zt_String("An unrecoverable error occurred. Executing clean shutdown. ") + kCaught + "\n");
}

// The program's own ERROR lines outside a root's life (the command line, the configuration, the
// window and wrappers, and the line that ends a failed start or loop) go to standard error too,
// where a script that runs the program looks for them; the interface's stay with the log. Not
// when standard error is standard output's file (a terminal, "2>&1"): they would show twice.
class CStartErrorsToStdErr : public CGUIObserver
{
public:
    CStartErrorsToStdErr()
    {
        if (IsStdErrApart())
        {
            CGUIComponentManager::GetInstance().GetTrace().AddObserver(this);
        }
    }
    using CGUIObserver::OnNotification;
    void OnNotification(const Zt_String& kLine) override
    {
        const EndStage_t eStage = GetEndStage();
        if (eStage != ENDSTAGE_OUTSIDE && eStage != ENDSTAGE_ROOT_CONSTRUCTOR)
        {
            return;
        }
        const std::unique_ptr<unsigned char[]> pucLine(kLine.ToUTF8_Alloc());
        if (pucLine == nullptr ||
            std::strncmp(reinterpret_cast<const char*>(pucLine.get()), "ERROR: ", 7) != 0)
        {
            return;
        }
        if (eStage == ENDSTAGE_OUTSIDE)
        {
            std::fputs(reinterpret_cast<const char*>(pucLine.get()), stderr);
        }
        else
        {
            m_kLastOfTheRoot = reinterpret_cast<const char*>(pucLine.get());
        }
    }
    // A root that failed to start has logged why as its last ERROR line, among the interface's:
    // the program's last line alone would tell a script nothing.
    void TellWhyTheRootFailed()
    {
        std::fputs(m_kLastOfTheRoot.c_str(), stderr);
        m_kLastOfTheRoot.clear();
    }

private:
    std::string m_kLastOfTheRoot;
};

// The start before the root: the command line, the configuration, the display and the wrappers.
// The program's exit code when it ends here, else -1.
int StartProgram(CTamselStartup& rkRuntime, int iArgc, char** ppcArgv)
{
    if (iArgc > 0 && ppcArgv != nullptr)
    {
        std::unique_ptr<Zt_String[]> kArguments(new Zt_String[static_cast<unsigned int>(iArgc)]);
        for (int i = 0; i < iArgc; ++i)
        {
            kArguments[i] = Zt_String(ppcArgv[i] != nullptr ? ppcArgv[i] : "");
        }
        rkRuntime.ProcessCommandLine(static_cast<unsigned int>(iArgc), kArguments.get());
    }
    else
    {
        rkRuntime.ProcessCommandLine(0, nullptr);
    }

    if (!rkRuntime.LoadConfiguration())
    {
        // A usage error is no success; a configuration that cannot be opened neither.
        if (rkRuntime.HasUsageError())
        {
            return 2;
        }
        return rkRuntime.IsUsagePrinted() ? 0 : 1;
    }
    // A program without a window would run for ever unseen.
    if (!CGfxEnvSDL2::FindDisplay())
    {
        return 1;
    }
    rkRuntime.ConstructWrapperClasses();
    return -1;
}

// The program around the runtime's own root, or around the one the builder makes.
int RunProgram(int iArgc, char** ppcArgv, const RootBuilder_t* pkBuildRoot)
{
    // A reader of standard output or error that has gone (`Tamsel | head -1`) fails the write there
    // and ends nothing: the log file keeps every line. A handler of the application's own stays.
    struct sigaction kPipe = {};
    if (sigaction(SIGPIPE, nullptr, &kPipe) == 0 && kPipe.sa_handler == SIG_DFL)
    {
        signal(SIGPIPE, SIG_IGN);
    }
    CTamselStartup kRuntime;
    // Detaches itself when it goes.
    CStartErrorsToStdErr kStartErrors;
    int iExitCode = 0;
    try
    {
        int iEndedWith = -1;
        try
        {
            iEndedWith = StartProgram(kRuntime, iArgc, ppcArgv);
        }
        catch (const CStartFailedException&)
        {
            throw;
        }
        catch (const CGUIException&)
        {
            // The framework's own, thrown once their cause is logged.
            throw CStartFailedException();
        }
        if (iEndedWith >= 0)
        {
            return iEndedWith;
        }
        if (pkBuildRoot != nullptr)
        {
            kRuntime.CreateGUI(*pkBuildRoot);
        }
        else
        {
            kRuntime.CreateGUI();
        }
    }
    catch (const CStartFailedException&)
    {
        kStartErrors.TellWhyTheRootFailed();
        LogUnrecoverable();
        iExitCode = 1;
    }
    catch (...)
    {
        LogUnrecoverable();
        iExitCode = 1;
    }
    SetEndStage(ENDSTAGE_TEARDOWN);
    kRuntime.DestructWrapperClasses();
    kRuntime.DeInit();
    SetEndStage(ENDSTAGE_OUTSIDE);
    return iExitCode;
}
} // namespace

int TamselMain(int iArgc, char** ppcArgv)
{
    return RunProgram(iArgc, ppcArgv, nullptr);
}

int TamselMain(int iArgc, char** ppcArgv, const RootBuilder_t& kBuildRoot)
{
    return RunProgram(iArgc, ppcArgv, &kBuildRoot);
}
} // namespace NTamsel
