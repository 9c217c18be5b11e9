#include "runtime/CTamselStartup.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "runtime/Configurator.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/CSndWrapSDL.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/vorb/CGfxWrapVorb.h"
#include "zt/CGUIException.h"
#include <memory>

using GUIServices::LogError;

namespace NTamsel
{
namespace
{
const unsigned int cuiFontCacheBytes = 0x100000;
const unsigned int cuiFontMaxFaces = 10;
const unsigned int cuiFontMaxSizes = 10;
} // namespace

void CTamselStartup::ConstructWrapperClasses()
{
    try
    {
        CGfxEnvSDL2::CreateInstance(1, CGUICommonEnums::IMAGETYPE_ARGB32,
                                    static_cast<unsigned int>(GetScreenWidth()),
                                    static_cast<unsigned int>(GetScreenHeight()), 0, IsWindowResizable());
        // The creators report a failure only by leaving the registry slot empty.
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        if (!rkRegistry.HasGfxEnv() || !rkRegistry.GetGfxEnv().IsCreated())
        {
            throw CGUIException();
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
        if (!rkRegistry.HasGfxWrap() || !rkRegistry.HasFntWrap())
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        LogError("CMyGui::Init: Could not allocate graphics wrapper.\n");
        throw CGUIException();
    }
    try
    {
        CSndWrapSDL::CreateInstance();
        if (!CGUIComponentManager::GetInstance().HasSndWrap())
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        LogError("CMyGui::Init: Could not allocate sound wrapper. \n");
        throw CGUIException();
    }
    try
    {
        CGUIInputSDL2::CreateInstance();
        if (!CGUIComponentManager::GetInstance().HasInputMedia())
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        LogError("CMyGUI::Init: Could not create input media.\n");
        throw CGUIException();
    }
}

int TamselMain(int iArgc, char** ppcArgv)
{
    CTamselStartup kRuntime;
    int iExitCode = 0;
    try
    {
        if (iArgc > 0 && ppcArgv != nullptr)
        {
            std::unique_ptr<Zt_String[]> kArguments(new Zt_String[static_cast<unsigned int>(iArgc)]);
            for (int i = 0; i < iArgc; ++i)
            {
                kArguments[i] = Zt_String(ppcArgv[i] != nullptr ? ppcArgv[i] : "");
            }
            kRuntime.ProcessCommandLine(static_cast<unsigned int>(iArgc), kArguments.get());
        }
        else
        {
            kRuntime.ProcessCommandLine(0, nullptr);
        }

        if (!kRuntime.LoadConfiguration())
        {
            // A usage error is no success; a configuration that cannot be opened neither.
            if (kRuntime.HasUsageError())
            {
                return 2;
            }
            return kRuntime.IsUsagePrinted() ? 0 : 1;
        }
        kRuntime.ConstructWrapperClasses();
        kRuntime.CreateGUI();
    }
    catch (...)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("An unrecoverable error occurred. Executing clean shutdown. \n"));
        iExitCode = 1;
    }
    kRuntime.DestructWrapperClasses();
    kRuntime.DeInit();
    return iExitCode;
}
} // namespace NTamsel
