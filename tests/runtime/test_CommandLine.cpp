#include "RuntimeTestSupport.h"

#include "core/CGUI.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIEvent.h"
#include "core/CGUIInputMedia.h"
#include "controls/StandardClassTables.h"
#include "support/FactoryTestSupport.h"
#include "support/WavWriter.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/commands/CGUISetDataPoolCmd.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/transitions/CGUITransitionBlend.h"
#include "dynamics/transitions/CGUITransitionPush.h"
#include "runtime/CustomExtensionFactory.h"
#include "runtime/CTamselBase.h"
#include "runtime/CTamselGUI.h"
#include "runtime/CTamselStartup.h"
#include "runtime/Configurator.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace runtimetest;

namespace
{
// The platform part is not needed to parse a command line.
class CTestRuntime : public NTamsel::CTamselBase
{
public:
    void ConstructWrapperClasses() override {}

    void Parse(std::initializer_list<const char*> kArguments, const char* pcProgram = "Tamsel")
    {
        std::vector<Zt_String> kStrings;
        kStrings.push_back(Zt_String(pcProgram));
        for (const char* pcArgument : kArguments)
        {
            kStrings.push_back(Zt_String(pcArgument));
        }
        ProcessCommandLine(static_cast<unsigned int>(kStrings.size()), kStrings.data());
    }
};

// With pkBuildRoot, around the root it builds.
int RunMain(std::initializer_list<const char*> kArguments,
            const NTamsel::RootBuilder_t* pkBuildRoot = nullptr)
{
    std::vector<std::string> kStrings{"Tamsel"};
    kStrings.insert(kStrings.end(), kArguments.begin(), kArguments.end());
    std::vector<char*> kPointers;
    for (std::string& rkString : kStrings)
    {
        kPointers.push_back(&rkString[0]);
    }
    const int iArgc = static_cast<int>(kPointers.size());
    return pkBuildRoot != nullptr ? NTamsel::TamselMain(iArgc, kPointers.data(), *pkBuildRoot)
                                  : NTamsel::TamselMain(iArgc, kPointers.data());
}

const std::vector<std::string> ckUsage = {
    "INFO: Usage:  Tamsel [options]\n",
    "INFO: Options:\n",
    "INFO:      --help: print this message\n",
    "INFO:      --config <filename>: specify configuration-file to use\n",
    "INFO:      --screenwidth <width>: specify width of screen\n",
    "INFO:      --screenheight <height>: specify height of screen\n",
    "INFO:      --keyboard <keyboard-device>: specify keyboard-device to use\n",
    "INFO:      --mouse <mouse-device>: specify mouse-device to use\n",
    "INFO:      --touch <touch-device>: specify touch-device to use\n",
    "INFO:      --remote <remote-device>: specify remote-device to use\n",
    "INFO:      --touchsizex <size>: specify horizontal size of touch-device (negative value inverts axis)\n",
    "INFO:      --touchsizey <size>: specify vertical size of touch-device (negative value inverts axis)\n",
    "INFO:      --touchoffsetx <offset>: specify horizontal offset of touch\n",
    "INFO:      --touchoffsety <offset>: specify vertical offset of touch\n",
    "INFO:      --resourcefile <resource-file>: specify resource-file to use\n",
    "INFO:      --resourcepath <resource-path>: specify path for resources\n",
    "INFO:      --enableinputdebug: enable debug-mode for input\n",
    "INFO:      --inputcalibration: calibrate input\n",
};

std::vector<std::string> Concat(std::vector<std::string> kFirst, const std::vector<std::string>& kSecond)
{
    kFirst.insert(kFirst.end(), kSecond.begin(), kSecond.end());
    return kFirst;
}
} // namespace

TEST(CommandLine, DefaultsWithoutArguments)
{
    CTestRuntime kRuntime;
    CLogCapture kLog;
    kRuntime.Parse({});
    EXPECT_TRUE(kLog.m_kLines.empty());
    EXPECT_EQ(ToStd(kRuntime.GetConfigurationFile()), "TamselConfig.xml");
    EXPECT_EQ(kRuntime.GetTouchSizeX(), 800);
    EXPECT_EQ(kRuntime.GetTouchSizeY(), 480);
    EXPECT_EQ(kRuntime.GetTouchOffsetX(), 0);
    EXPECT_TRUE(kRuntime.GetMouseDevice().IsEmpty());
    EXPECT_FALSE(kRuntime.IsInputDebugModeEnabled());
    EXPECT_FALSE(kRuntime.IsUsagePrinted());
    // Asking for the configuration before it was loaded is a programming error.
    EXPECT_THROW(kRuntime.GetRuntimeConfig(), int);
}

TEST(CommandLine, HelpPrintsTheUsageOnceAndLaterOptionsStillCount)
{
    CTestRuntime kRuntime;
    CLogCapture kLog;
    kRuntime.Parse({"--help", "--mouse", "m", "--help"});
    EXPECT_EQ(kLog.m_kLines, Concat(ckUsage, {"INFO: using MOUSE-device: m\n"}));
    EXPECT_EQ(ToStd(kRuntime.GetMouseDevice()), "m");
    EXPECT_TRUE(kRuntime.IsUsagePrinted());
    EXPECT_FALSE(kRuntime.HasUsageError());
    // Nothing is read once the usage was shown.
    CLogCapture kAfter;
    EXPECT_FALSE(kRuntime.LoadConfiguration());
    EXPECT_TRUE(kAfter.m_kLines.empty());
}

// An application's usage names it, not the runtime, and ends with the options it takes itself.
TEST(CommandLine, TheUsageNamesTheProgramAndEndsWithTheApplicationsOwnOptions)
{
    NTamsel::SetOwnOptions({"--autopilot: press the buttons", "--period <ms>: read the sensor this often"});
    CTestRuntime kRuntime;
    CLogCapture kLog;
    kRuntime.Parse({"--help"}, "/opt/myapp/bin/application");
    NTamsel::SetOwnOptions({});
    std::vector<std::string> kUsage = ckUsage;
    kUsage[0] = "INFO: Usage:  application [options]\n";
    EXPECT_EQ(kLog.m_kLines, Concat(kUsage, {"INFO:      --autopilot: press the buttons\n",
                                             "INFO:      --period <ms>: read the sensor this often\n"}));
}

TEST(CommandLine, UnknownArgumentsAndStrayValuesPrintTheUsageOnce)
{
    CTestRuntime kRuntime;
    CLogCapture kLog;
    kRuntime.Parse({"stray", "--Help", "--config", "x.xml", "--help"});
    // Each unknown argument is named; the usage follows the first.
    EXPECT_EQ(kLog.m_kLines,
              Concat(Concat({"ERROR: Unknown option 'stray'.\n"}, ckUsage),
                     {"ERROR: Unknown option '--Help'.\n", "INFO: using config-file: x.xml\n"}));
    EXPECT_TRUE(kRuntime.HasUsageError());
    EXPECT_EQ(ToStd(kRuntime.GetConfigurationFile()), "x.xml");
}

TEST(CommandLine, EachOptionTakesEffectAndLogsItsLine)
{
    CTestRuntime kRuntime;
    CLogCapture kLog;
    kRuntime.Parse({"--config",
                    "c.xml",
                    "--screenwidth",
                    "640",
                    "--screenheight",
                    "360",
                    "--keyboard",
                    "kbd",
                    "--mouse",
                    "/dev/m",
                    "--touch",
                    "tch",
                    "--remote",
                    "rmt",
                    "--touchsizex",
                    "-800",
                    "--touchsizey",
                    "200",
                    "--touchoffsetx",
                    "5",
                    "--touchoffsety",
                    "6",
                    "--enableinputdebug",
                    "--inputcalibration"});
    EXPECT_EQ(kLog.m_kLines, (std::vector<std::string>{
                                 "INFO: using config-file: c.xml\n",
                                 "INFO: using horizontal size: 640\n",
                                 "INFO: using vertical size: 360\n",
                                 "INFO: using keyboard-device: kbd\n",
                                 "INFO: using MOUSE-device: /dev/m\n",
                                 "INFO: using TOUCH-device: tch\n",
                                 "INFO: using REMOTE-device: rmt\n",
                                 "INFO: using horizontal size for touch: -800\n",
                                 "INFO: using vertical size for touch: 200\n",
                                 "INFO: using horizontal offset for touch: 5\n",
                                 "INFO: using vertical offset for touch: 6\n",
                                 "INFO: enabling debug-mode for input\n",
                                 "INFO: enabling input-calibration\n",
                             }));
    EXPECT_EQ(ToStd(kRuntime.GetConfigurationFile()), "c.xml");
    EXPECT_EQ(kRuntime.GetScreenWidth(), 640);
    EXPECT_EQ(kRuntime.GetScreenHeight(), 360);
    EXPECT_EQ(ToStd(kRuntime.GetKeyboardDevice()), "kbd");
    EXPECT_EQ(ToStd(kRuntime.GetTouchDevice()), "tch");
    EXPECT_EQ(ToStd(kRuntime.GetRemoteDevice()), "rmt");
    EXPECT_EQ(kRuntime.GetTouchSizeX(), -800);
    EXPECT_EQ(kRuntime.GetTouchSizeY(), 200);
    EXPECT_EQ(kRuntime.GetTouchOffsetX(), 5);
    EXPECT_EQ(kRuntime.GetTouchOffsetY(), 6);
    EXPECT_TRUE(kRuntime.IsInputDebugModeEnabled());
    EXPECT_TRUE(kRuntime.IsInputCalibrationEnabled());
    EXPECT_FALSE(kRuntime.IsUsagePrinted());
}

TEST(CommandLine, WholeNumbersAreTakenAndMinusOneDefersToTheConfiguration)
{
    CScratchDir kDir;
    ConfigFields_t kFields;
    kFields.m_iWidth = 1024;
    kDir.Write("TamselConfig.xml", BuildConfig(kFields));
    struct Case
    {
        const char* pcValue;
        int iWidth;
    };
    for (const Case& rkCase :
         {Case{"  \t12", 12}, Case{"+7", 7}, Case{"2147483647", 2147483647}, Case{"-1", 1024}})
    {
        SCOPED_TRACE(rkCase.pcValue);
        CTestRuntime kRuntime;
        kRuntime.Parse({"--screenwidth", rkCase.pcValue});
        ASSERT_TRUE(kRuntime.LoadConfiguration());
        EXPECT_EQ(kRuntime.GetScreenWidth(), rkCase.iWidth);
        // The height was not given: the configuration's.
        EXPECT_EQ(kRuntime.GetScreenHeight(), 240);
        EXPECT_TRUE(kRuntime.IsWindowResizable());
    }
}

TEST(CommandLine, ANumberThatIsNoneOrOutOfRangeIsAUsageErrorNamingTheOption)
{
    struct Case
    {
        const char* pcOption;
        const char* pcValue;
        const char* pcNeeds;
    };
    const char* const pcPositive = "positive whole number up to 2147483647";
    const char* const pcWhole = "whole number up to 2147483647";
    for (const Case& rkCase :
         {Case{"--screenwidth", "abc", pcPositive}, Case{"--screenwidth", "640x", pcPositive},
          Case{"--screenwidth", "", pcPositive}, Case{"--screenwidth", "0", pcPositive},
          Case{"--screenheight", "-5", pcPositive},
          Case{"--screenheight", "99999999999999999999", pcPositive}, Case{"--touchsizex", "wide", pcWhole},
          Case{"--touchoffsety", "3000000000", pcWhole}})
    {
        SCOPED_TRACE(std::string(rkCase.pcOption) + " " + rkCase.pcValue);
        CTestRuntime kRuntime;
        CLogCapture kLog;
        kRuntime.Parse({rkCase.pcOption, rkCase.pcValue});
        EXPECT_EQ(kLog.With("ERROR: "),
                  std::vector<std::string>{"ERROR: Option '" + std::string(rkCase.pcOption) + "' needs a " +
                                           rkCase.pcNeeds + ", not '" + rkCase.pcValue + "'.\n"});
        EXPECT_TRUE(kRuntime.HasUsageError());
        // Nothing was taken: the defaults stay.
        EXPECT_EQ(kRuntime.GetTouchSizeX(), 800);
        EXPECT_EQ(kRuntime.GetTouchOffsetY(), 0);
    }
    CLogCapture kLog;
    EXPECT_EQ(RunMain({"--screenwidth", "abc"}), 2);
}

TEST(ProgramExit, AResourceFileThatCannotBeOpenedIsNamedAndEndsWithTwo)
{
    CScratchDir kDir;
    CLogCapture kLog;
    EXPECT_EQ(RunMain({"--resourcepath", kDir.Path("").c_str(), "--resourcefile", "missing.res"}), 2);
    CScratchDir::Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_DISK_FIRST;
    // Nothing else was looked for: no misleading line about the configuration.
    EXPECT_EQ(
        kLog.With("ERROR: "),
        (std::vector<std::string>{"ERROR: CGUIResourceFileHandler::SetResourceFile: Could not open Resource "
                                  "file. The file is '" +
                                  kDir.Path("missing.res") + "'.\n"}));
}

TEST(CommandLine, ValuedOptionGivenLastIsNamedAsAUsageError)
{
    for (const char* pcOption : {"--config", "--screenwidth", "--mouse", "--resourcefile", "--resourcepath"})
    {
        SCOPED_TRACE(pcOption);
        CTestRuntime kRuntime;
        CLogCapture kLog;
        kRuntime.Parse({"--keyboard", "k", pcOption});
        EXPECT_EQ(kLog.m_kLines, Concat({"INFO: using keyboard-device: k\n",
                                         "ERROR: Option '" + std::string(pcOption) + "' needs a value.\n"},
                                        ckUsage));
        EXPECT_EQ(ToStd(kRuntime.GetConfigurationFile()), "TamselConfig.xml");
        EXPECT_TRUE(kRuntime.GetMouseDevice().IsEmpty());
        EXPECT_TRUE(kRuntime.IsUsagePrinted());
        EXPECT_TRUE(kRuntime.HasUsageError());
    }
}

TEST(CommandLine, ResourceOptionsReachTheFileHandler)
{
    CGUIResourceFileHandler& rkFiles = CScratchDir::Files();
    const unsigned int uiMode = rkFiles.m_uiLookupMode;
    {
        CTestRuntime kRuntime;
        CLogCapture kLog;
        kRuntime.Parse({"--resourcepath", "/nowhere", "--resourcefile", "none.res"});
        EXPECT_EQ(ToStd(rkFiles.GetResourcePathPrefix()).rfind("/nowhere", 0), 0u);
        ASSERT_GE(kLog.m_kLines.size(), 2u);
        EXPECT_EQ(kLog.m_kLines[0], "INFO: using resource-path: /nowhere\n");
        // Logged before the container is tried.
        EXPECT_EQ(kLog.m_kLines[1], "INFO: using resource-file: none.res\n");
        EXPECT_EQ(rkFiles.m_uiLookupMode, CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST);
    }
    rkFiles.SetResourcePathPrefix(Zt_String());
    rkFiles.m_uiLookupMode = uiMode;
}

TEST(CommandLine, ConfigurationIsReadThroughTheFileHandler)
{
    CScratchDir kDir;
    ConfigFields_t kFields;
    kFields.m_iHeight = 77;
    kDir.Write("mine.xml", BuildConfig(kFields));
    CTestRuntime kRuntime;
    kRuntime.Parse({"--config", "mine.xml"});
    ASSERT_TRUE(kRuntime.LoadConfiguration());
    EXPECT_EQ(kRuntime.GetRuntimeConfig()->GetScreenHeight(), 77);
    EXPECT_EQ(kRuntime.GetScreenHeight(), 77);

    // An empty name reads nothing: the defaults of the configuration apply.
    CTestRuntime kEmpty;
    kEmpty.Parse({"--config", ""});
    ASSERT_TRUE(kEmpty.LoadConfiguration());
    EXPECT_EQ(kEmpty.GetScreenWidth(), 0);
    EXPECT_FALSE(kEmpty.IsWindowResizable());
}

TEST(ProgramExit, UsageHelpIsSuccessAndAUsageErrorIsNot)
{
    CLogCapture kLog;
    EXPECT_EQ(RunMain({"--help", "--mouse", "m"}), 0);
    EXPECT_EQ(kLog.m_kLines, Concat(ckUsage, {"INFO: using MOUSE-device: m\n"}));
    EXPECT_EQ(RunMain({"--unknown"}), 2);
    EXPECT_EQ(RunMain({"--help", "--unknown"}), 2);
    CLogCapture kMissing;
    EXPECT_EQ(RunMain({"--resourcefile"}), 2);
    EXPECT_EQ(kMissing.With("ERROR: "),
              std::vector<std::string>{"ERROR: Option '--resourcefile' needs a value.\n"});
}

TEST(ProgramExit, ConfigurationThatCannotBeOpenedOrReadEndsWithOne)
{
    CScratchDir kDir;
    {
        CLogCapture kLog;
        EXPECT_EQ(RunMain({"--config", "absent.xml"}), 1);
        ASSERT_FALSE(kLog.m_kLines.empty());
        EXPECT_EQ(kLog.m_kLines.back(),
                  "ERROR: Configurator::LoadConfiguration: Could not open file \"absent.xml\".\n");
    }
    {
        // There, but nothing to parse: named with its line, not reported as missing.
        kDir.Write("empty.xml", "");
        CLogCapture kLog;
        EXPECT_EQ(RunMain({"--config", "empty.xml"}), 1);
        ASSERT_FALSE(kLog.m_kLines.empty());
        EXPECT_EQ(
            kLog.m_kLines.back(),
            "ERROR: Configurator::LoadConfiguration: Could not parse file \"empty.xml\" (line 1): the file "
            "is empty.\n");
    }
    {
        kDir.Write("junk.xml", "<Configuration>\n<FileVersion>5</FileVersion>\n<Display>\n<ScreenWidth>");
        CLogCapture kLog;
        EXPECT_EQ(RunMain({"--config", "junk.xml"}), 1);
        // What is wrong, where, in one line; then the program's end.
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        ASSERT_EQ(kErrors.size(), 2u);
        EXPECT_NE(
            kErrors[0].find("The file ends before the closing tag of \"<ScreenWidth>\". (file 'junk.xml', "
                            "line 4)"),
            std::string::npos)
            << kErrors[0];
        for (const std::string& rkLine : kErrors)
        {
            EXPECT_EQ(rkLine.find("Could not"), std::string::npos) << rkLine;
        }
    }
    {
        ConfigFields_t kFields;
        kFields.m_kVersion = "7";
        kDir.Write("seven.xml", BuildConfig(kFields));
        CLogCapture kLog;
        EXPECT_EQ(RunMain({"--config", "seven.xml"}), 1);
        // One line for the file, then the program's end.
        EXPECT_EQ(
            kLog.With("ERROR: "),
            (std::vector<std::string>{"ERROR: Configurator::LoadConfiguration: Invalid file version 7. "
                                      "This program reads versions 0 to 6. (file 'seven.xml', line 2)\n",
                                      "ERROR: An unrecoverable error occurred. Executing clean "
                                      "shutdown. \n"}));
    }
}

TEST(ProgramExit, AScreenSizeThatIsNoPositiveNumberRefusesTheConfigurationInOneLine)
{
    CScratchDir kDir;
    struct Case
    {
        const char* pcTag;
        const char* pcValue;
    };
    for (const Case& rkCase :
         {Case{"ScreenWidth", "99999999999999999999"}, Case{"ScreenWidth", "-5"}, Case{"ScreenHeight", "abc"},
          Case{"ScreenHeight", "0"}, Case{"ScreenWidth", "12px"}, Case{"ScreenWidth", "+5"},
          Case{"ScreenHeight", "1e3"}, Case{"ScreenWidth", ""}})
    {
        SCOPED_TRACE(rkCase.pcValue);
        std::string kConfig = BuildConfig(ConfigFields_t());
        const std::string kTag = "<" + std::string(rkCase.pcTag) + ">";
        const size_t uiAt = kConfig.find(kTag) + kTag.size();
        kConfig.replace(uiAt, kConfig.find('<', uiAt) - uiAt, rkCase.pcValue);
        kDir.Write("sizes.xml", kConfig);
        CLogCapture kLog;
        EXPECT_EQ(RunMain({"--config", "sizes.xml"}), 1);
        EXPECT_EQ(kLog.With("ERROR: "),
                  std::vector<std::string>{"ERROR: Configurator::LoadConfiguration: \"sizes.xml\" (line " +
                                           std::string(rkCase.pcTag[6] == 'W' ? "4" : "5") +
                                           "): " + rkCase.pcTag + " '" + rkCase.pcValue +
                                           "' is not a positive whole number up to 2147483647.\n"});
    }
}

TEST(ProgramExit, MalformedResourceContainerTakesTheUnrecoverablePath)
{
    CScratchDir kDir;
    kDir.Write("bad.res", "this is no container");
    CLogCapture kLog;
    EXPECT_EQ(RunMain({"--resourcepath", kDir.Path("").c_str(), "--resourcefile", "bad.res"}), 1);
    ASSERT_FALSE(kLog.m_kLines.empty());
    EXPECT_EQ(kLog.m_kLines.back(), "ERROR: An unrecoverable error occurred. Executing clean shutdown. \n");
    CScratchDir::Files().UnloadResourceFile();
    CScratchDir::Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_DISK_FIRST;
}

TEST(CommandLine, ConfigurationComesFromAPackedContainerFirst)
{
    CGUIResourceFileHandler& rkFiles = CScratchDir::Files();
    CTestRuntime kRuntime;
    CLogCapture kLog;
    kRuntime.Parse({"--resourcefile", TAMSEL_RUNTIME_PACKED});
    EXPECT_TRUE(kLog.With("ERROR: ").empty());
    EXPECT_EQ(rkFiles.m_uiLookupMode, CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST);
    ASSERT_TRUE(kRuntime.LoadConfiguration());
    EXPECT_EQ(kRuntime.GetScreenWidth(), 123);
    EXPECT_EQ(kRuntime.GetScreenHeight(), 45);
    EXPECT_EQ(kRuntime.GetRuntimeConfig()->GetBackgroundColor(), 0xFF336699u);
    rkFiles.UnloadResourceFile();
    rkFiles.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_DISK_FIRST;
}

TEST(ProgramExit, AResourcePathThatIsNoFolderIsNamedWithTheFileNotFound)
{
    CScratchDir kDir;
    const std::string kMissing = kDir.Path("nowhere");
    CLogCapture kLog;
    EXPECT_EQ(RunMain({"--resourcepath", kMissing.c_str()}), 1);
    CScratchDir::Files().SetResourcePathPrefix(Zt_String());
    EXPECT_EQ(kLog.With("ERROR: "),
              std::vector<std::string>{"ERROR: Configurator::LoadConfiguration: Could not open file "
                                       "\"TamselConfig.xml\". The resource path '" +
                                       kMissing + "/' is no folder.\n"});
}

TEST(ProgramExit, AWrapperThatCannotBeCreatedIsNamedWithTheFunctionThatFailed)
{
    CScratchDir kDir;
    kDir.Write("TamselConfig.xml", BuildConfig(ConfigFields_t()));
    CScopedEnv kDriver("SDL_VIDEODRIVER", "no-such-driver");
    CLogCapture kLog;
    EXPECT_EQ(RunMain({"--resourcepath", kDir.Path("").c_str()}), 1);
    // The function that failed, then the words users know.
    const std::vector<std::string> kErrors = kLog.With("ERROR: ");
    EXPECT_NE(std::find(kErrors.begin(), kErrors.end(),
                        "ERROR: CTamselStartup::ConstructWrapperClasses: Could not allocate graphics "
                        "wrapper.\n"),
              kErrors.end())
        << ::testing::PrintToString(kErrors);
}

namespace
{
// An own root whose construction fails as a missing device makes it fail.
class CThrowingRoot : public NTamsel::CTamselGUI
{
public:
    CThrowingRoot(float fWidth, float fHeight, const std::function<void()>& rkThrow)
        : CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0))
    {
        rkThrow();
    }
};

// The framework's own exception type with a report of the application's.
class CSensorException : public CGUIException
{
public:
    Zt_String Report() const override { return Zt_String("sensor 3 is silent\n"); }
};

// The program on the default configuration under SDL's dummy drivers, its root made by the builder;
// the files (name, content) lie beside the configuration.
int RunMainWithRoot(const NTamsel::RootBuilder_t& rkBuild,
                    const std::vector<std::pair<std::string, std::string>>& kFiles = {})
{
    CScratchDir kDir;
    kDir.Write("TamselConfig.xml", BuildConfig(ConfigFields_t()));
    for (const std::pair<std::string, std::string>& rkFile : kFiles)
    {
        kDir.Write(rkFile.first, rkFile.second);
    }
    CScopedEnv kVideo("SDL_VIDEODRIVER", "dummy");
    CScopedEnv kSound("SDL_AUDIODRIVER", "dummy");
    return RunMain({"--resourcepath", kDir.Path("").c_str()}, &rkBuild);
}
} // namespace

// The program's last line says what a root builder or its root threw; a cause logged where it
// arose is not told again.
TEST(ProgramExit, WhatTheRootBuilderThrowsIsNamedInTheLastLineAndEndsWithOne)
{
    typedef std::unique_ptr<NTamsel::CTamselGUI> Root_t;
    const auto Throwing = [](std::function<void()> kThrow) -> NTamsel::RootBuilder_t
    {
        return [kThrow](float fWidth, float fHeight)
        { return Root_t(new CThrowingRoot(fWidth, fHeight, kThrow)); };
    };
    const std::string kLine = "ERROR: An unrecoverable error occurred. Executing clean shutdown. ";
    struct Case
    {
        const char* pcName;
        NTamsel::RootBuilder_t kBuild;
        std::string kLast;
    };
    const Case akCases[] = {
        {"the builder", [](float, float) -> Root_t { throw std::runtime_error("sensor not found"); },
         kLine + "(sensor not found)\n"},
        {"the root", Throwing([] { throw std::runtime_error("sensor not found"); }),
         kLine + "(sensor not found)\n"},
        {"no standard exception", [](float, float) -> Root_t { throw 2.5; },
         kLine + "(an exception of unknown type)\n"},
        // Named as the main loop names them, on one line.
        {"the root, an int", Throwing([] { throw 7; }), kLine + "(an exception of unknown type)\n"},
        {"the root, Tamsel's own type", Throwing([] { throw CSensorException(); }),
         kLine + "(sensor 3 is silent)\n"},
        {"the root, Tamsel's own type bare", Throwing([] { throw CGUIException(); }),
         kLine + "(A CGUIException is thrown)\n"},
        {"the root, a line break", Throwing([] { throw std::runtime_error("sensor\nnot found"); }),
         kLine + "(sensor\\nnot found)\n"},
        {"no root", [](float, float) { return Root_t(); }, kLine + "(the root builder made no root)\n"},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CLogCapture kLog;
        EXPECT_EQ(RunMainWithRoot(rkCase.kBuild), 1);
        ASSERT_FALSE(kLog.m_kLines.empty());
        EXPECT_EQ(kLog.m_kLines.back(), rkCase.kLast);
    }
}

namespace
{
// Names the window from the loop's first pass, once the start-up has set the default title.
class CTitleCmd : public CGUICommand
{
public:
    CTitleCmd() : CGUICommand(0, 0, true) {}
    void Do() override
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().SetWindowCaption(Zt_String("Level meter"));
        CGUI::Quit();
    }
};

// An own root that asks for its title in its constructor and reads the window's at its end.
class CTitledRoot : public NTamsel::CTamselGUI
{
public:
    CTitledRoot(float fWidth, float fHeight, std::string& rkTitle)
        : CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0)), m_rkTitle(rkTitle)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
            NSmartPtr::SharedPtr<CGUICommand>(new CTitleCmd()));
    }
    ~CTitledRoot() override
    {
        m_rkTitle = SDL_GetWindowTitle(
            static_cast<SDL_Window*>(CGUIComponentManager::GetInstance().GetGfxEnv().GetWindowHandle()));
    }

private:
    std::string& m_rkTitle;
};
} // namespace

// The way the guide gives for an own title: set on the GUI thread once the loop runs, it stays.
TEST(ProgramExit, AnOwnRootsTitleSetInTheLoopsFirstPassStaysToTheEnd)
{
    std::string kTitle;
    const NTamsel::RootBuilder_t kBuild = [&kTitle](float fWidth, float fHeight)
    { return std::unique_ptr<NTamsel::CTamselGUI>(new CTitledRoot(fWidth, fHeight, kTitle)); };
    EXPECT_EQ(RunMainWithRoot(kBuild), 0);
    EXPECT_EQ(kTitle, "Level meter");
}

namespace
{
// Every command class the factories know, made as a description file makes it, and the code
// constructors that name a file, a sound, an application call or a transition object, which is
// built beside its command and kept in rkTransitions, to be freed on the GUI thread. The pages
// replace object 10 by another "Settings", so that the GUI thread reads that page while the worker
// builds them.
std::vector<std::function<CGUICommand*()>>
EveryCommand(std::vector<std::unique_ptr<CGUITransitionBase>>& rkTransitions)
{
    std::vector<std::function<CGUICommand*()>> kMakers;
    for (const CommandDescriptor& rkRow : NStandardClasses::Commands())
    {
        kMakers.push_back(rkRow.m_pfnCreate);
    }
    Zt_TArray<CommandDescriptor> kOwn;
    CustomExtensionFactory::GetInstance().GetCommands(kOwn);
    for (unsigned int i = 0; i < kOwn.GetQuantity(); ++i)
    {
        kMakers.push_back(kOwn[i].m_pfnCreate);
    }
    kMakers.push_back(
        [] { return new CGUILoadDialogCmd(Zt_String("Settings"), ObjectHandle_t(0), ObjectHandle_t(10)); });
    kMakers.push_back([] { return new CGUICallAPICmd(Zt_String("Greet"), Zt_String("hello")); });
    kMakers.push_back([] { return new CGUIPlaybackSoundCmd(Zt_String("beep.wav")); });
    kMakers.push_back([] { return new CGUIPlaybackSoundCmd(SoundResource_t(0)); });
    kMakers.push_back([] { return new CGUILoadAnimationsCmd(Zt_String("Animations"), false); });
    kMakers.push_back([] { return new CGUISwitchResourceSetsCmd(RESOURCETYPE_SOUNDS, Zt_String("Sounds")); });
    kMakers.push_back([] { return new CGUITransitionCmd(0, ObjectHandle_t(10), Zt_String("Settings"), 0); });
    kMakers.push_back([] { return new CGUITransitionCmd(0, ObjectHandle_t(10), Zt_String("Settings")); });
    kMakers.push_back(
        [&rkTransitions]
        {
            rkTransitions.emplace_back(new CGUITransitionBlend(0, CGUITransitionBlend::BLEND_CROSS_FADE,
                                                               CGUIEasing::EASING_LINEAR, false));
            return new CGUITransitionCmd(rkTransitions.back().get(), ObjectHandle_t(10),
                                         Zt_String("Settings"));
        });
    // A value handed to a command, and a command that follows another, built there too.
    kMakers.push_back(
        []
        {
            CGUICommand* pkSet = new CGUISetDataPoolCmd(
                DataPoolResource_t(0), CGUIValue(Zt_String("set"), CGUIValue::TYPE_STRING), 0, 0);
            pkSet->AddAdditionalCmd(
                NSmartPtr::SharedPtr<CGUICommand>(new CGUICallAPICmd(Zt_String("After"), Zt_String("set"))),
                true);
            return pkSet;
        });
    return kMakers;
}

// What the run saw: rounds of commands handed over, mouse moves handled, passes that drew.
struct Seen_t
{
    std::atomic<int> m_iRounds{0};
    // Rounds whose commands the GUI thread has begun to run.
    std::atomic<int> m_iRoundsBegun{0};
    std::atomic<int> m_iMoves{0};
    std::atomic<int> m_iDraws{0};
};

// Counts a round begun, on the GUI thread.
class CRoundCmd : public CGUICommand
{
public:
    explicit CRoundCmd(std::atomic<int>& riBegun) : CGUICommand(0, 0, true), m_riBegun(riBegun) {}
    void Do() override { ++m_riBegun; }

private:
    std::atomic<int>& m_riBegun;
};

// An own root whose worker builds every command over and over and hands each to the queue, while
// the GUI thread handles the mouse moves the worker sends and redraws for each; then it quits.
class CCommandBuildingRoot : public NTamsel::CTamselGUI
{
public:
    CCommandBuildingRoot(float fWidth, float fHeight, Seen_t& rkSeen)
        : CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0)), m_rkSeen(rkSeen),
          m_kWorker([this] { Work(); })
    {
    }
    ~CCommandBuildingRoot() override
    {
        m_bEnding = true;
        m_kWorker.join();
        // The transitions the worker built go here, on the GUI thread, as the guide asks.
        m_kTransitions.clear();
    }

    bool DoMouseMove(const float&, const float&) override
    {
        ++m_rkSeen.m_iMoves;
        InvalidateArea();
        return true;
    }
    bool DoDraw() override
    {
        ++m_rkSeen.m_iDraws;
        return CTamselGUI::DoDraw();
    }

private:
    void Work()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        const std::vector<std::function<CGUICommand*()>> kMakers = EveryCommand(m_kTransitions);
        for (int iRound = 0; iRound < 20; ++iRound)
        {
            // Each round is built while the GUI thread runs the one before, its page changes with
            // it: built all before the loop's first pass, they would meet none.
            while (iRound > 0 && m_rkSeen.m_iRoundsBegun < iRound && !m_bEnding)
            {
                std::this_thread::yield();
            }
            rkRegistry.GetCommandHandler().Execute(
                NSmartPtr::SharedPtr<CGUICommand>(new CRoundCmd(m_rkSeen.m_iRoundsBegun)));
            for (size_t i = 0; i < kMakers.size(); ++i)
            {
                rkRegistry.GetInputMedia().AddEvent(new CGUIMouseEvent(
                    CGUIEvent::MOUSEMOVE, 0, static_cast<int>(i * 7 % 320), iRound * 11 % 240, false, false));
                NSmartPtr::SharedPtr<CGUICommand> kCommand(kMakers[i]());
                // The quit command ends the run: it is handed over last.
                if (dynamic_cast<CGUIQuitCmd*>(kCommand.Get()) == nullptr)
                {
                    rkRegistry.GetCommandHandler().Execute(kCommand);
                }
            }
            ++m_rkSeen.m_iRounds;
        }
        rkRegistry.GetCommandHandler().Execute(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()));
    }

    Seen_t& m_rkSeen;
    std::atomic<bool> m_bEnding{false};
    std::vector<std::unique_ptr<CGUITransitionBase>> m_kTransitions;
    std::thread m_kWorker;
};
} // namespace

// The guide lets any thread build a command and hand it to Execute: under ThreadSanitizer no
// command class's construction or destruction on a worker races with the GUI thread.
TEST(ProgramThreads, EveryCommandBuiltOnAWorkerIsHandedOverWhileTheGUIThreadHandlesInputAndDraws)
{
    Seen_t kSeen;
    const NTamsel::RootBuilder_t kBuild = [&kSeen](float fWidth, float fHeight)
    { return std::unique_ptr<NTamsel::CTamselGUI>(new CCommandBuildingRoot(fWidth, fHeight, kSeen)); };
    CGUIObject kPage(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(10));
    const std::vector<unsigned char> kBeep = wavwriter::MakeWav(441);
    EXPECT_EQ(RunMainWithRoot(kBuild, {{"Settings.xml", facttest::WriteDialogXML(kPage)},
                                       {"beep.wav", std::string(kBeep.begin(), kBeep.end())}}),
              0);
    EXPECT_EQ(kSeen.m_iRounds, 20);
    EXPECT_GT(kSeen.m_iMoves, 0);
    EXPECT_GT(kSeen.m_iDraws, 1);
}

namespace
{
// Transition objects built and freed, started and ended, over a run.
struct TransitionCounts_t
{
    std::atomic<int> m_iBuilt{0};
    std::atomic<int> m_iFreed{0};
    std::atomic<int> m_iStarted{0};
};

class CCountedPush : public CGUITransitionPush
{
public:
    CCountedPush(unsigned int uiTime, bool bDeleteSelf, TransitionCounts_t& rkCounts)
        : CGUITransitionPush(uiTime, PUSH_LEFT, CGUIEasing::EASING_LINEAR, bDeleteSelf), m_rkCounts(rkCounts)
    {
        ++m_rkCounts.m_iBuilt;
    }
    ~CCountedPush() override { ++m_rkCounts.m_iFreed; }

protected:
    void InitTransition() override
    {
        ++m_rkCounts.m_iStarted;
        CGUITransitionPush::InitTransition();
    }

private:
    TransitionCounts_t& m_rkCounts;
};

// An own root whose worker builds transition objects and hands each to a transition command, as the
// guide says: per round two self-deleting ones for the same page (the second is refused while the
// first runs) and one of its own, freed in its destructor on the GUI thread.
class CTransitionHandingRoot : public NTamsel::CTamselGUI
{
public:
    CTransitionHandingRoot(float fWidth, float fHeight, TransitionCounts_t& rkCounts, int iRounds)
        : CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0)), m_rkCounts(rkCounts),
          m_iRounds(iRounds), m_kWorker([this] { Work(); })
    {
    }
    ~CTransitionHandingRoot() override
    {
        m_bEnding = true;
        m_kWorker.join();
        m_kOwn.clear();
    }

private:
    void Hand(CGUITransitionBase* pkTransition)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(NSmartPtr::SharedPtr<CGUICommand>(
            new CGUITransitionCmd(pkTransition, ObjectHandle_t(10), Zt_String("Settings"))));
    }
    void Work()
    {
        for (int iRound = 0; iRound < m_iRounds && !m_bEnding; ++iRound)
        {
            // Each round waits for the self-deleting ones before it to be gone, so that its first
            // change finds the page free and the second finds it moving.
            // Bounded: objects that are never freed would hold the run up for ever.
            const auto kGiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (iRound > 0 && (m_iRoundsBegun < iRound || m_rkCounts.m_iFreed < 2 * iRound) &&
                   !m_bEnding && std::chrono::steady_clock::now() < kGiveUp)
            {
                std::this_thread::yield();
            }
            CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
                NSmartPtr::SharedPtr<CGUICommand>(new CRoundCmd(m_iRoundsBegun)));
            Hand(new CCountedPush(20, true, m_rkCounts));
            Hand(new CCountedPush(20, true, m_rkCounts));
            m_kOwn.emplace_back(new CCountedPush(20, false, m_rkCounts));
            Hand(m_kOwn.back().get());
        }
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
            NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()));
    }

    TransitionCounts_t& m_rkCounts;
    const int m_iRounds;
    std::atomic<int> m_iRoundsBegun{0};
    std::atomic<bool> m_bEnding{false};
    // The worker's own transitions, freed by the root's destructor once the worker is joined.
    std::vector<std::unique_ptr<CGUITransitionBase>> m_kOwn;
    std::thread m_kWorker;
};
} // namespace

// Transition objects built on a worker and handed to transition commands run, and every one is
// freed on the GUI thread, by its own end, by the command that did not start it, or by its owner.
// TAMSEL_TRANSITION_ROUNDS sets the rounds (20 unless given) for a longer run by hand.
TEST(ProgramThreads, TransitionObjectsBuiltOnAWorkerAreRunAndAllFreed)
{
    const char* pcRounds = std::getenv("TAMSEL_TRANSITION_ROUNDS");
    const int iRounds = pcRounds != nullptr ? std::atoi(pcRounds) : 20;
    TransitionCounts_t kCounts;
    const NTamsel::RootBuilder_t kBuild = [&kCounts, iRounds](float fWidth, float fHeight)
    {
        return std::unique_ptr<NTamsel::CTamselGUI>(
            new CTransitionHandingRoot(fWidth, fHeight, kCounts, iRounds));
    };
    CGUIObject kPage(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(10));
    EXPECT_EQ(RunMainWithRoot(kBuild, {{"Settings.xml", facttest::WriteDialogXML(kPage)}}), 0);
    EXPECT_EQ(kCounts.m_iBuilt, 3 * iRounds);
    EXPECT_EQ(kCounts.m_iFreed, kCounts.m_iBuilt.load());
    EXPECT_GT(kCounts.m_iStarted, 0);
    std::printf("transition objects: %d built, %d started, %d freed\n", kCounts.m_iBuilt.load(),
                kCounts.m_iStarted.load(), kCounts.m_iFreed.load());
}

// The files are read before the loop draws its first frame, which under load takes seconds: the
// window shows the configured background from before they are read, not the black of a window never
// drawn.
TEST(ProgramExit, TheWindowShowsTheBackgroundWhileTheFilesAreRead)
{
    std::vector<uint32_t> kShown;
    const NTamsel::RootBuilder_t kBuild = [&kShown](float fWidth, float fHeight)
    {
        std::unique_ptr<NTamsel::CTamselGUI> pkRoot(
            new NTamsel::CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0)));
        CGfxEnvSDL2* pkEnv = dynamic_cast<CGfxEnvSDL2*>(&CGUIComponentManager::GetInstance().GetGfxEnv());
        for (const SDL_Rect& rkAt :
             {SDL_Rect{0, 0, 1, 1}, SDL_Rect{160, 120, 1, 1}, SDL_Rect{319, 239, 1, 1}})
        {
            uint32_t uiPixel = 0;
            if (pkEnv != nullptr &&
                SDL_RenderReadPixels(pkEnv->GetRenderer(), &rkAt, SDL_PIXELFORMAT_ARGB8888, &uiPixel, 4) == 0)
            {
                kShown.push_back(uiPixel);
            }
        }
        CGUI::Quit();
        return pkRoot;
    };
    EXPECT_EQ(RunMainWithRoot(kBuild), 0);
    EXPECT_EQ(kShown, std::vector<uint32_t>(3, 0xFF102030u));
}
