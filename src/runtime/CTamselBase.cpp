#include "runtime/CTamselBase.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIInputCalibration.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIProfiler.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIImageLoader.h"
#include "resources/CGUIResourceFileHandler.h"
#include "runtime/CMyGUI.h"
#include "runtime/Configurator.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CSndWrap.h"

using GUIServices::LogError;
using GUIServices::Trace;

namespace NTamsel
{
namespace
{
void LogInfo(const Zt_String& kMessage)
{
    Trace().Log(Zt_String("INFO: "), kMessage);
}

const char* const acUsage[] = {
    "Usage:  Tamsel [options]\n",
    "Options:\n",
    "     --help: print this message\n",
    "     --config <filename>: specify configuration-file to use\n",
    "     --screenwidth <width>: specify width of screen\n",
    "     --screenheight <height>: specify height of screen\n",
    "     --keyboard <keyboard-device>: specify keyboard-device to use\n",
    "     --mouse <mouse-device>: specify mouse-device to use\n",
    "     --touch <touch-device>: specify touch-device to use\n",
    "     --remote <remote-device>: specify remote-device to use\n",
    "     --touchsizex <size>: specify horizontal size of touch-device (negative value inverts axis)\n",
    "     --touchsizey <size>: specify vertical size of touch-device (negative value inverts axis)\n",
    "     --touchoffsetx <offset>: specify horizontal offset of touch\n",
    "     --touchoffsety <offset>: specify vertical offset of touch\n",
    "     --resourcefile <resource-file>: specify resource-file to use\n",
    "     --resourcepath <resource-path>: specify path for resources\n",
    "     --enableinputdebug: enable debug-mode for input\n",
    "     --inputcalibration: calibrate input\n",
};
} // namespace

CTamselBase::CTamselBase()
    : m_bUsagePrinted(false), m_kConfigurationFile("TamselConfig.xml"), m_iScreenWidth(-1),
      m_iScreenHeight(-1), m_iTouchSizeX(800), m_iTouchSizeY(480), m_iTouchOffsetX(0), m_iTouchOffsetY(0),
      m_bInputDebugMode(false), m_bInputCalibration(false), m_pkConfiguration(), m_bUsageError(false)
{
    CommonInit();
}

CTamselBase::~CTamselBase()
{
    m_pkConfiguration.reset();
}

void CTamselBase::CommonInit()
{
    CGUITrace& rkTrace = Trace();
    rkTrace.CreateFileTrace(Zt_String("Tamsel.log"));
    rkTrace.CreateDebuggerTrace();
    rkTrace.CreateStdOutTrace();
}

void CTamselBase::PrintUsage()
{
    if (m_bUsagePrinted)
    {
        return;
    }
    for (const char* pcLine : acUsage)
    {
        LogInfo(Zt_String(pcLine));
    }
    m_bUsagePrinted = true;
}

void CTamselBase::ProcessCommandLine(unsigned int uiCount, Zt_String* pkArguments)
{
    if (uiCount < 2 || pkArguments == nullptr)
    {
        return;
    }
    unsigned int i = 1;
    while (i < uiCount)
    {
        const Zt_String& kArgument = pkArguments[i];
        auto Is = [&kArgument](const char* pcOption) { return kArgument == Zt_String(pcOption); };

        if (Is("--help"))
        {
            PrintUsage();
            ++i;
            continue;
        }
        if (Is("--enableinputdebug"))
        {
            m_bInputDebugMode = true;
            LogInfo(Zt_String("enabling debug-mode for input\n"));
            ++i;
            continue;
        }
        if (Is("--inputcalibration"))
        {
            m_bInputCalibration = true;
            LogInfo(Zt_String("enabling input-calibration\n"));
            ++i;
            continue;
        }

        static const char* const acValued[] = {
            "--config",       "--screenwidth",  "--screenheight", "--keyboard",   "--mouse",
            "--touch",        "--remote",       "--touchsizex",   "--touchsizey", "--touchoffsetx",
            "--touchoffsety", "--resourcefile", "--resourcepath"};
        int iOption = -1;
        for (unsigned int j = 0; j < sizeof(acValued) / sizeof(acValued[0]); ++j)
        {
            if (Is(acValued[j]))
            {
                iOption = static_cast<int>(j);
                break;
            }
        }
        if (iOption < 0)
        {
            LogError(Zt_String("Unknown option '") + kArgument + Zt_String("'.\n"));
            m_bUsageError = true;
            PrintUsage();
            ++i;
            continue;
        }
        if (i + 1 >= uiCount)
        {
            LogError(Zt_String("Option '") + kArgument + Zt_String("' needs a value.\n"));
            m_bUsageError = true;
            PrintUsage();
            return;
        }
        const Zt_String& kValue = pkArguments[i + 1];
        i += 2;

        auto LogValue = [&kValue](const char* pcText)
        { LogInfo(Zt_String(pcText) + kValue + Zt_String("\n")); };
        auto LogNumber = [](const char* pcText, int iValue)
        { LogInfo(Zt_String(pcText) + Zt_String(iValue) + Zt_String("\n")); };
        // Screen sizes must be positive, but for -1, which leaves them to the configuration.
        auto ParseNumber = [&](bool bScreenSize, int& riValue)
        {
            int iValue = 0;
            if (ParseWholeNumber(kValue, iValue) && (!bScreenSize || iValue > 0 || iValue == -1))
            {
                riValue = iValue;
                return true;
            }
            LogError(Zt_String("Option '") + kArgument + Zt_String("' needs a ") +
                     Zt_String(bScreenSize ? "positive " : "") +
                     Zt_String("whole number up to 2147483647, not '") + kValue + Zt_String("'.\n"));
            m_bUsageError = true;
            PrintUsage();
            return false;
        };

        switch (iOption)
        {
        case 0:
            m_kConfigurationFile = kValue;
            LogValue("using config-file: ");
            break;
        case 1:
            if (ParseNumber(true, m_iScreenWidth))
            {
                LogNumber("using horizontal size: ", m_iScreenWidth);
            }
            break;
        case 2:
            if (ParseNumber(true, m_iScreenHeight))
            {
                LogNumber("using vertical size: ", m_iScreenHeight);
            }
            break;
        case 3:
            m_kKeyboardDevice = kValue;
            LogValue("using keyboard-device: ");
            break;
        case 4:
            m_kMouseDevice = kValue;
            LogValue("using MOUSE-device: ");
            break;
        case 5:
            m_kTouchDevice = kValue;
            LogValue("using TOUCH-device: ");
            break;
        case 6:
            m_kRemoteDevice = kValue;
            LogValue("using REMOTE-device: ");
            break;
        case 7:
            if (ParseNumber(false, m_iTouchSizeX))
            {
                LogNumber("using horizontal size for touch: ", m_iTouchSizeX);
            }
            break;
        case 8:
            if (ParseNumber(false, m_iTouchSizeY))
            {
                LogNumber("using vertical size for touch: ", m_iTouchSizeY);
            }
            break;
        case 9:
            if (ParseNumber(false, m_iTouchOffsetX))
            {
                LogNumber("using horizontal offset for touch: ", m_iTouchOffsetX);
            }
            break;
        case 10:
            if (ParseNumber(false, m_iTouchOffsetY))
            {
                LogNumber("using vertical offset for touch: ", m_iTouchOffsetY);
            }
            break;
        case 11:
        {
            LogValue("using resource-file: ");
            CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
            // Without it every file would be looked for in vain, the configuration first.
            if (!rkFiles.SetResourceFile(kValue, false))
            {
                m_bUsageError = true;
            }
            rkFiles.m_uiLookupMode = 0;
            break;
        }
        default:
            LogValue("using resource-path: ");
            CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(kValue);
            break;
        }
    }
}

bool CTamselBase::LoadConfiguration()
{
    if (m_bUsagePrinted || m_bUsageError)
    {
        return false;
    }
    m_pkConfiguration.reset();
    m_pkConfiguration.reset(new Configurator());
    return m_pkConfiguration->LoadConfiguration(m_kConfigurationFile);
}

Configurator* CTamselBase::GetRuntimeConfig()
{
    if (m_pkConfiguration == nullptr)
    {
        throw 0;
    }
    return m_pkConfiguration.get();
}

int CTamselBase::GetScreenWidth()
{
    return m_iScreenWidth != -1 ? m_iScreenWidth : GetRuntimeConfig()->GetScreenWidth();
}

int CTamselBase::GetScreenHeight()
{
    return m_iScreenHeight != -1 ? m_iScreenHeight : GetRuntimeConfig()->GetScreenHeight();
}

bool CTamselBase::IsWindowResizable()
{
    return GetRuntimeConfig()->IsWindowResizable();
}

void CTamselBase::DestructWrapperClasses()
{
    CGUIInputMedia::DeleteInstance();
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    CGUIImageLoader::DeleteInstance();
}

void CTamselBase::UpdateWindowTitle()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetWindowCaption(Zt_String("Orvane ") + CGUI::GetVersionString() + Zt_String(" (") +
                           CGUI::GetPlatformString() + Zt_String("/") + rkGfx.GetBackendName() +
                           Zt_String(")"));
}

void CTamselBase::CreateGUI()
{
    Configurator* pkConfiguration = GetRuntimeConfig();
    CTamselGUI::SetConfigurator(pkConfiguration);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();

    if (m_bInputCalibration)
    {
        CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
        int iWidth = 0;
        int iHeight = 0;
        int iX = 0;
        int iY = 0;
        {
            // Gone before the interface's root is built: one root at a time.
            CGUIInputCalibration kCalibration(rkGfx.GetPhysicalScreenWidth(),
                                              rkGfx.GetPhysicalScreenHeight());
            kCalibration.Run();
            kCalibration.GetSize(iWidth, iHeight);
            kCalibration.GetOffset(iX, iY);
        }
        CGUIInputMedia& rkInput = rkRegistry.GetInputMedia();
        rkInput.SetSize(iWidth, iHeight);
        rkInput.SetOffset(iX, iY);
    }
    if (m_bInputDebugMode)
    {
        rkRegistry.GetInputMedia().SetDebugMode(true);
    }

    CMyGUI kRoot(0.0f, 0.0f, static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight()),
                 ObjectHandle_t(0));
    UpdateWindowTitle();
    if (!m_kMouseDevice.IsEmpty())
    {
        kRoot.EnableMouseCursor();
    }
    if (pkConfiguration->IsProfilingActive())
    {
        CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
        rkProfiler.SetActive(true);
        rkProfiler.SetDisplayActive(true);
        rkProfiler.SetMemoryAvailable(pkConfiguration->GetMemoryAvailable());
        rkProfiler.SetMemoryThresholds(pkConfiguration->GetMemoryUsageWarning(),
                                       pkConfiguration->GetMemoryUsageAlert());
        rkProfiler.SetFont(pkConfiguration->GetProfilingFont());
    }
    kRoot.Run();
}
} // namespace NTamsel
