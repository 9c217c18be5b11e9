/*
 * Takes a program run from its command line to the end of its interface. ProcessCommandLine
 * matches arguments against the option table and stores their values in members or hands them to
 * the resource file handler; LoadConfiguration then reads the configuration, unless the usage was
 * printed or an argument was wrong. The screen size getters let an option win over the
 * configuration. CreateGUI needs the loaded configuration and the platform's wrappers: it applies
 * the input settings, builds the root, runs its loop and destroys it, marking each stage for the
 * signal handler.
 */
#include "runtime/CTamselBase.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIInputCalibration.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIProfiler.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "dynamics/transitions/CGUITransitionBase.h"
#include "resources/CGUIImageLoader.h"
#include "resources/CGUIResourceManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "runtime/CMyGUI.h"
#include "runtime/Configurator.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CSndWrap.h"
#include "zt/StringOperations.h"

#include <stdexcept>

using GUIServices::LogError;
using GUIServices::Trace;

namespace NTamsel
{
namespace
{
// Adds no line break, so each message has to bring its own.
void LogInfo(const Zt_String& kMessage)
{
    Trace().Log(Zt_String("INFO: "), kMessage);
}

} // namespace

// A screen size of -1 means not given, and the getters then ask the configuration. The touch
// values have no such marker: these defaults hold until an option replaces them.
CTamselBase::CTamselBase()
    : m_bUsagePrinted(false), m_kProgramName("Tamsel"), m_kConfigurationFile("TamselConfig.xml"),
      m_iScreenWidth(-1), m_iScreenHeight(-1), m_iTouchSizeX(800), m_iTouchSizeY(480), m_iTouchOffsetX(0),
      m_iTouchOffsetY(0), m_bInputDebugMode(false), m_bInputCalibration(false), m_pkConfiguration(),
      m_bUsageError(false)
{
    CommonInit();
}

// CTamselGUI keeps a bare pointer to the configuration from CreateGUI on, so this object must
// outlive every root.
CTamselBase::~CTamselBase()
{
    m_pkConfiguration.reset();
}

// Runs in the constructor, so the outputs are open before the command line is read and its errors
// and usage text reach them.
void CTamselBase::CommonInit()
{
    CGUITrace& rkTrace = Trace();
    rkTrace.CreateFileTrace(Zt_String("Tamsel.log"));
    rkTrace.CreateDebuggerTrace();
    rkTrace.CreateStdOutTrace();
}

// Every option, in the order the usage text lists them: its name, the name of its
// value (none for a switch), its usage text, how its value is taken and the line
// logged when it is taken.
const CTamselBase::Option_t CTamselBase::ms_akOptions[] = {
    {"--help", nullptr, "print this message", OPTION_HELP, nullptr},
    {"--config", "<filename>", "specify configuration-file to use", OPTION_TEXT,
     "using config-file: ", &CTamselBase::m_kConfigurationFile},
    {"--screenwidth", "<width>", "specify width of screen", OPTION_SCREEN_SIZE,
     "using horizontal size: ", nullptr, &CTamselBase::m_iScreenWidth},
    {"--screenheight", "<height>", "specify height of screen", OPTION_SCREEN_SIZE,
     "using vertical size: ", nullptr, &CTamselBase::m_iScreenHeight},
    {"--keyboard", "<keyboard-device>", "specify keyboard-device to use", OPTION_TEXT,
     "using keyboard-device: ", &CTamselBase::m_kKeyboardDevice},
    {"--mouse", "<mouse-device>", "specify mouse-device to use", OPTION_TEXT,
     "using MOUSE-device: ", &CTamselBase::m_kMouseDevice},
    {"--touch", "<touch-device>", "specify touch-device to use", OPTION_TEXT,
     "using TOUCH-device: ", &CTamselBase::m_kTouchDevice},
    {"--remote", "<remote-device>", "specify remote-device to use", OPTION_TEXT,
     "using REMOTE-device: ", &CTamselBase::m_kRemoteDevice},
    {"--touchsizex", "<size>", "specify horizontal size of touch-device (negative value inverts axis)",
     OPTION_NUMBER, "using horizontal size for touch: ", nullptr, &CTamselBase::m_iTouchSizeX},
    {"--touchsizey", "<size>", "specify vertical size of touch-device (negative value inverts axis)",
     OPTION_NUMBER, "using vertical size for touch: ", nullptr, &CTamselBase::m_iTouchSizeY},
    {"--touchoffsetx", "<offset>", "specify horizontal offset of touch", OPTION_NUMBER,
     "using horizontal offset for touch: ", nullptr, &CTamselBase::m_iTouchOffsetX},
    {"--touchoffsety", "<offset>", "specify vertical offset of touch", OPTION_NUMBER,
     "using vertical offset for touch: ", nullptr, &CTamselBase::m_iTouchOffsetY},
    {"--resourcefile", "<resource-file>", "specify resource-file to use", OPTION_RESOURCE_FILE,
     "using resource-file: "},
    {"--resourcepath", "<resource-path>", "specify path for resources", OPTION_RESOURCE_PATH,
     "using resource-path: "},
    {"--enableinputdebug", nullptr, "enable debug-mode for input", OPTION_SWITCH,
     "enabling debug-mode for input\n", nullptr, nullptr, &CTamselBase::m_bInputDebugMode},
    {"--inputcalibration", nullptr, "calibrate input", OPTION_SWITCH, "enabling input-calibration\n", nullptr,
     nullptr, &CTamselBase::m_bInputCalibration},
};

namespace
{
// The list is made on the first call, so it can be filled whatever the order in which static
// objects are constructed.
std::vector<std::string>& OwnOptions()
{
    static std::vector<std::string> s_kLines;
    return s_kLines;
}
} // namespace

// Replaces the whole earlier set. The lines are only printed: ProcessCommandLine does not match
// against them, so an own option left among the arguments counts as unknown.
void SetOwnOptions(const std::vector<std::string>& kLines)
{
    OwnOptions() = kLines;
}

// Printing has a lasting effect: the flag set at the end makes LoadConfiguration return false,
// which is how --help keeps the program from starting up.
void CTamselBase::PrintUsage()
{
    // Several wrong arguments each ask for the usage; it appears after the first error only.
    if (m_bUsagePrinted)
    {
        return;
    }
    LogInfo(Zt_String("Usage:  ") + m_kProgramName + " [options]\n");
    LogInfo(Zt_String("Options:\n"));
    for (const Option_t& rkOption : ms_akOptions)
    {
        Zt_String kLine = Zt_String("     ") + Zt_String(rkOption.m_pcName);
        // A switch has no value name, so "--help" is followed directly by the colon, while
        // "--config" becomes "--config <filename>: ...".
        if (rkOption.m_pcValueName != nullptr)
        {
            kLine += Zt_String(" ") + Zt_String(rkOption.m_pcValueName);
        }
        LogInfo(kLine + Zt_String(": ") + Zt_String(rkOption.m_pcUsage) + Zt_String("\n"));
    }
    for (const std::string& rkLine : OwnOptions())
    {
        LogInfo(Zt_String("     ") + Zt_String(rkLine.c_str()) + "\n");
    }
    m_bUsagePrinted = true;
}

// Walks the arguments from left to right, so an option given twice keeps its last value. A wrong
// argument sets the error flag but does not end the walk, except for an option at the very end
// that lacks its value.
void CTamselBase::ProcessCommandLine(unsigned int uiCount, Zt_String* pkArguments)
{
    if (uiCount != 0 && pkArguments != nullptr && !pkArguments[0].IsEmpty())
    {
        const Zt_String& kPath = pkArguments[0];
        unsigned int uiStart = 0;
        for (unsigned int i = 0; i < kPath.GetLength(); ++i)
        {
            if (kPath.GetCharacterUTF32At(i) == '/')
            {
                // Ends up just past the last slash. For "/usr/bin/demo" the slashes at 0, 4 and 8
                // leave 9, and the 4 characters from there give "demo"; without a slash it stays 0
                // and the whole path is the name.
                uiStart = i + 1;
            }
        }
        m_kProgramName = StringOperations::Quoted(kPath.SubString(uiStart, kPath.GetLength() - uiStart));
    }
    // The count includes the program's name, so 1 means no options.
    if (uiCount < 2 || pkArguments == nullptr)
    {
        return;
    }
    unsigned int i = 1;
    while (i < uiCount)
    {
        const Zt_String& kArgument = pkArguments[i];
        const Option_t* pkOption = nullptr;
        for (const Option_t& rkOption : ms_akOptions)
        {
            // The whole argument must match: "--screenwidth=800" is unknown, as the value has to
            // be an argument of its own.
            if (kArgument == Zt_String(rkOption.m_pcName))
            {
                pkOption = &rkOption;
                break;
            }
        }
        if (pkOption == nullptr)
        {
            LogError(Zt_String("Unknown option '") + kArgument + Zt_String("'.\n"));
            m_bUsageError = true;
            PrintUsage();
            // Skips this argument alone. In "--foo 5" the 5 is looked up next and gets an error
            // line too.
            ++i;
            continue;
        }
        if (pkOption->m_eKind == OPTION_HELP)
        {
            PrintUsage();
            // Options after --help are still taken and logged.
            ++i;
            continue;
        }
        if (pkOption->m_eKind == OPTION_SWITCH)
        {
            // The table holds a pointer to the member, so a new switch needs only a table entry
            // and its field.
            this->*(pkOption->m_pbSwitch) = true;
            LogInfo(Zt_String(pkOption->m_pcLog));
            ++i;
            continue;
        }
        // With "--config" as the last of two arguments, i is 1 and i + 1 reaches the count of 2,
        // so there is no value to read.
        if (i + 1 >= uiCount)
        {
            LogError(Zt_String("Option '") + kArgument + Zt_String("' needs a value.\n"));
            m_bUsageError = true;
            PrintUsage();
            return;
        }
        // The next argument is the value whatever it looks like. Negative numbers such as
        // "--touchsizex -800" depend on this, but "--config --help" also takes "--help" as the
        // file name.
        TakeValue(*pkOption, pkArguments[i + 1]);
        i += 2;
    }
}

// Stores through the member pointer of the table entry, so a text entry must set m_pkText and a
// number entry m_piNumber.
void CTamselBase::TakeValue(const Option_t& rkOption, const Zt_String& kValue)
{
    const Zt_String kName(rkOption.m_pcName);
    switch (rkOption.m_eKind)
    {
    case OPTION_TEXT:
        this->*(rkOption.m_pkText) = kValue;
        LogInfo(Zt_String(rkOption.m_pcLog) + kValue + Zt_String("\n"));
        break;
    case OPTION_SCREEN_SIZE:
    case OPTION_NUMBER:
    {
        // Screen sizes must be positive, but for -1, which leaves them to the configuration.
        const bool bScreenSize = rkOption.m_eKind == OPTION_SCREEN_SIZE;
        int iValue = 0;
        // A 0 is refused for --screenheight but stored for --touchoffsety. A refused value leaves
        // the member as it was.
        if (ParseWholeNumber(kValue, iValue) && (!bScreenSize || iValue > 0 || iValue == -1))
        {
            this->*(rkOption.m_piNumber) = iValue;
            LogInfo(Zt_String(rkOption.m_pcLog) + Zt_String(iValue) + Zt_String("\n"));
            break;
        }
        LogError(Zt_String("Option '") + kName + Zt_String("' needs a ") +
                 Zt_String(bScreenSize ? "positive " : "") +
                 Zt_String("whole number up to 2147483647, not '") + kValue + Zt_String("'.\n"));
        m_bUsageError = true;
        PrintUsage();
        break;
    }
    case OPTION_RESOURCE_FILE:
    {
        LogInfo(Zt_String(rkOption.m_pcLog) + kValue + Zt_String("\n"));
        // Goes to the handler at once instead of into a member, as the configuration file may
        // itself have to be found through it.
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        // Without it every file would be looked for in vain, the configuration first.
        if (!rkFiles.SetResourceFile(kValue, false))
        {
            // The usage is not printed here; the flag alone makes LoadConfiguration return false.
            m_bUsageError = true;
        }
        rkFiles.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST;
        break;
    }
    case OPTION_RESOURCE_PATH:
        LogInfo(Zt_String(rkOption.m_pcLog) + kValue + Zt_String("\n"));
        // Holds while the configuration is read; CTamselGUI::Init later sets the configuration's
        // own prefix if it has one.
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(kValue);
        break;
    // ProcessCommandLine deals with help and switches itself, so they do not arrive here.
    default:
        break;
    }
}

bool CTamselBase::LoadConfiguration()
{
    if (m_bUsagePrinted || m_bUsageError)
    {
        return false;
    }
    // Destroys the old configuration before the new one is constructed; the next line alone would
    // have both alive for a moment.
    m_pkConfiguration.reset();
    m_pkConfiguration.reset(new Configurator());
    // After a failure the object stays in place and GetRuntimeConfig no longer throws, so callers
    // must go by the return value.
    if (!m_pkConfiguration->LoadConfiguration(m_kConfigurationFile))
    {
        return false;
    }
    // Settings that would make every file the configuration names fail on a line of its own, in
    // file order.
    for (const Zt_String* pkFault :
         {&m_pkConfiguration->GetResourcePathFault(), &m_pkConfiguration->GetStreamingModeFault()})
    {
        // Only the first fault is logged, the resource path's before the streaming mode's.
        if (!pkFault->IsEmpty())
        {
            LogError(*pkFault);
            return false;
        }
    }
    return true;
}

// The object stays owned here, and a later LoadConfiguration may replace it, so the pointer should
// not be kept across one. The thrown int is not caught by a handler for std::exception.
Configurator* CTamselBase::GetRuntimeConfig()
{
    if (m_pkConfiguration == nullptr)
    {
        throw 0;
    }
    return m_pkConfiguration.get();
}

// Width and height are decided separately: with only --screenwidth 1024 given, the height still
// comes from the configuration. A given option is returned without touching the configuration.
int CTamselBase::GetScreenWidth()
{
    return m_iScreenWidth != -1 ? m_iScreenWidth : GetRuntimeConfig()->GetScreenWidth();
}

int CTamselBase::GetScreenHeight()
{
    return m_iScreenHeight != -1 ? m_iScreenHeight : GetRuntimeConfig()->GetScreenHeight();
}

// Unlike the size getters, this needs a loaded configuration even when both options were given.
Zt_String CTamselBase::GetScreenSizeOrigin()
{
    const Configurator& rkConfig = *GetRuntimeConfig();
    // An option comes first, as in the getters; an empty place stands for a size that no file
    // gave.
    auto Origin = [](int iOption, const char* pcOption, const Zt_String& kPlace)
    {
        return iOption != -1      ? Zt_String("option ") + pcOption
               : kPlace.IsEmpty() ? Zt_String("no configuration file")
                                  : kPlace;
    };
    return Zt_String("The width comes from ") +
           Origin(m_iScreenWidth, "--screenwidth", rkConfig.GetScreenWidthPlace()) + ", the height from " +
           Origin(m_iScreenHeight, "--screenheight", rkConfig.GetScreenHeightPlace()) + ".";
}

bool CTamselBase::IsWindowResizable()
{
    return GetRuntimeConfig()->IsWindowResizable();
}

// No root may be alive here, since CTamselGUI draws through the graphics wrapper. CreateGUI has
// destroyed its root by the time it returns.
void CTamselBase::DestructWrapperClasses()
{
    CGUIInputMedia::DeleteInstance();
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    CGUIImageLoader::DeleteInstance();
}

// Asks the graphics wrapper for the backend's name, so that must exist first. Platform and backend
// follow the version in brackets.
void CTamselBase::UpdateWindowTitle()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetWindowCaption(Zt_String("Orvane ") + CGUI::GetVersionString() + Zt_String(" (") +
                           CGUI::GetPlatformString() + Zt_String("/") + rkGfx.GetBackendName() +
                           Zt_String(")"));
}

// Uses the built-in root, placed at 0, 0 with handle 0 and covering the screen size passed in.
void CTamselBase::CreateGUI()
{
    CreateGUI(
        [](float fWidth, float fHeight) -> std::unique_ptr<CTamselGUI>
        { return std::unique_ptr<CTamselGUI>(new CMyGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0))); });
}

void CTamselBase::CreateGUI(const RootBuilder_t& kBuildRoot)
{
    Configurator* pkConfiguration = GetRuntimeConfig();
    // Must come before the root is built: the root's constructor reads this pointer, and without
    // it streams no interface in.
    CTamselGUI::SetConfigurator(pkConfiguration);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();

    // The measured size and offset go straight to the input media; the touch members keep their
    // command-line values.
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

    // A root may start threads that queue commands at once; the queue and its timer are made on
    // first use, which must not be theirs.
    rkRegistry.GetCommandHandler();
    // Set back when the root is gone; the caller names what follows.
    struct CStageBack
    {
        // Declared before the root and so destroyed after it: the destructor stage stays in force
        // while the root goes. An exception restores the earlier stage as well.
        const EndStage_t m_eStage = GetEndStage();
        ~CStageBack() { SetEndStage(m_eStage); }
    } kStageBack;
    // Entering this stage also forgets when an earlier signal asked for the end, so the first
    // signal in this run counts as a first ask.
    SetEndStage(ENDSTAGE_ROOT_CONSTRUCTOR);
    const std::unique_ptr<CTamselGUI> kRoot =
        kBuildRoot(static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight()));
    if (kRoot == nullptr)
    {
        // The program's last line gives the reason, as for a builder that throws.
        throw std::runtime_error("the root builder made no root");
    }
    UpdateWindowTitle();
    // The cursor is turned on only when --mouse named a device.
    if (!m_kMouseDevice.IsEmpty())
    {
        kRoot->EnableMouseCursor();
    }
    if (pkConfiguration->IsProfilingActive())
    {
        CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
        rkProfiler.SetActive(true);
        rkProfiler.SetDisplayActive(true);
        rkProfiler.SetMemoryAvailable(pkConfiguration->GetMemoryAvailable());
        rkProfiler.SetMemoryThresholds(pkConfiguration->GetMemoryUsageWarning(),
                                       pkConfiguration->GetMemoryUsageAlert());
        const FontResource_t eFont = pkConfiguration->GetProfilingFont();
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        if (!rkResources.IsListed(CGUIResourceManager::LIST_FONTS, eFont))
        {
            // Named once here, its texts then draw nothing: the profiler draws twice a second.
            const Zt_String kLine = rkResources.NoteUnlisted(CGUIResourceManager::LIST_FONTS, eFont,
                                                             "The configuration's profiler");
            // The note's last character is dropped so that the place of the font setting follows
            // on the same line, before a new line break.
            rkRegistry.GetTrace().Log("ERROR: ", kLine.SubString(0, kLine.GetLength() - 1) +
                                                     pkConfiguration->GetProfilingFontAt() + "\n");
        }
        // Set even when the font is not listed; the profiler stays active then.
        rkProfiler.SetFont(eFont);
    }
    SetEndStage(ENDSTAGE_LOOP);
    kRoot->Run();
    // From here on even a first signal ends the process at once, because there is no loop left to
    // stop.
    SetEndStage(ENDSTAGE_ROOT_DESTRUCTOR);
    // A page change still running ends before the pages go.
    CGUITransitionBase::FinishAll();
}
} // namespace NTamsel
