/*
 * Starts and ends the runtime's root against a recording graphics wrapper and a scratch directory,
 * and checks what start-up loads, logs and draws, and what the debug keys, SIGINT and the
 * factories do. A test writes a configuration, hands it to the runtime and constructs CMyGUI,
 * whose constructor does the start-up; a log capture must therefore exist before the root if its
 * messages matter. Other tests go through CTitleRuntime instead, whose CreateGUI builds the root,
 * runs the loop and removes the root again. The root pointer, the component manager, the
 * application's factory and the working directory are shared by the whole process, so changes to
 * them have to be undone for the tests that follow.
 */
#include "RuntimeTestSupport.h"

#include "controls/EveryControlDialog.h"
#include "support/FactoryTestSupport.h"
#include "support/RecordingGfxWrap.h"
#include "support/StreamTestSupport.h"
#include "dynamics/AnimationTestSupport.h"

#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIEditableText.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIProfiler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriterXML.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "resources/CGUIResourceManager.h"
#include "runtime/CMyGUI.h"
#include "runtime/CTamselBase.h"
#include "runtime/Configurator.h"
#include "runtime/CustomExtensionFactory.h"
#include "runtime/ExampleControl.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_MemoryFile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

using namespace runtimetest;

namespace
{
// Records the window title it is given; named like the real back end.
class CTitleGfxWrap : public RecordingGfxWrap
{
public:
    // The name comes back as the last part of the window title the tests expect, "GCC/Vorb".
    CTitleGfxWrap() { m_kBackendName = Zt_String("Vorb"); }
    void SetWindowCaption(const Zt_String& kCaption) override { m_kCaption = ToStd(kCaption); }
    // The last title set. A test that starts the runtime twice clears it in between, so that an
    // old title cannot pass for a new one.
    std::string m_kCaption;
};

// The runtime with its wrapper construction emptied, so that it works with the wrappers a test has
// put in place beforehand.
class CTitleRuntime : public NTamsel::CTamselBase
{
public:
    void ConstructWrapperClasses() override {}
};

// The names the file handler could not find, in the order they were asked for.
std::vector<std::string> MissingFiles(const CLogCapture& rkLog)
{
    // The dialog's loader names a missing dialog once, by its configured name, the language
    // file's reader its file by its path, and the properties' reader its file without quotes, before
    // where the configuration names it.
    const std::string kLanguage = "Could not open language file: '";
    // This marker ends without a quote, which is why the end of the name is searched differently
    // below.
    const std::string kProperties = "ReadGlobalPropertiesFromFile: Could not open file ";
    std::vector<std::string> kNames;
    for (const std::string& rkLine : rkLog.m_kLines)
    {
        // Each line is tried against every marker. The marker is a std::string copy, so the
        // comparisons with kLanguage and kProperties below compare text and not pointers.
        for (const std::string kMarker :
             {"Could not load file '", "Could not open file '", kLanguage.c_str(), kProperties.c_str()})
        {
            const size_t uiAt = rkLine.find(kMarker);
            if (uiAt != std::string::npos)
            {
                // For the language file the closing quote is found first and then the last slash
                // before it: "'/tmp/x/L.lng'" gives "L.lng". This relies on the reader naming a
                // path with a slash. The other names start right behind their marker.
                const size_t uiStart = kMarker == kLanguage
                                           ? rkLine.rfind('/', rkLine.find('\'', uiAt + kMarker.size())) + 1
                                           : uiAt + kMarker.size();
                // The unquoted name runs up to the words that follow it, so the dot inside
                // "properties_P.xml" does not cut it short.
                const size_t uiEnd = kMarker == kProperties ? rkLine.find(". It is named", uiStart)
                                                            : rkLine.find('\'', uiStart);
                kNames.push_back(rkLine.substr(uiStart, uiEnd - uiStart));
            }
        }
    }
    return kNames;
}

// Presses F5 on the root and reads back what it exported; the file does not stay.
// A folder of its own as the working directory while it lives: tests run side by side in
// one working directory, and each writes its "export.xml".
class CPrivateFolder
{
public:
    // Remembers the old directory and moves into a new one. If none can be made, m_kDir stays
    // empty, nothing is changed and IsReady tells the caller.
    CPrivateFolder()
    {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array.
        char acTemplate[] = "/tmp/tamsel_export_XXXXXX";
        const char* pcDir = mkdtemp(acTemplate);
        m_kDir = pcDir != nullptr ? pcDir : "";
        m_kOldDir = std::filesystem::current_path();
        // Has to be taken before the change below, since "." would then mean the new folder.
        CGUIFileSysWrap::GetInstance().MakeAbsolutePath(Zt_String("."), m_kOldPath);
        if (!m_kDir.empty())
        {
            std::filesystem::current_path(m_kDir);
            // The file system wrapper is given the path separately from the process, so that files
            // opened through it and through the standard library are looked for in the same
            // folder.
            CGUIFileSysWrap::GetInstance().SetCurrentPath(Zt_String(m_kDir.c_str()));
        }
    }
    // Goes back to the old directory first and then deletes the folder with what was written in
    // it. The overload with an error code is used so that a failed removal does not throw out of
    // the destructor.
    ~CPrivateFolder()
    {
        CGUIFileSysWrap::GetInstance().SetCurrentPath(m_kOldPath);
        std::filesystem::current_path(m_kOldDir);
        std::error_code kError;
        std::filesystem::remove_all(m_kDir, kError);
    }
    // False when the temporary folder could not be made; the working directory is then still the
    // old one.
    bool IsReady() const { return !m_kDir.empty(); }

private:
    std::string m_kDir;
    std::filesystem::path m_kOldDir;
    Zt_String m_kOldPath;
};

::testing::AssertionResult ExportWithF5(CMyGUI& rkRoot, std::string& rkExport)
{
    // Lives until the function returns, so the export is written, read and copied to the caller
    // before its folder is deleted.
    CPrivateFolder kFolder;
    if (!kFolder.IsReady())
    {
        return ::testing::AssertionFailure() << "no temporary folder";
    }
    // The root handles the key but must still report it as not consumed, so true is the failure
    // here.
    if (rkRoot.DoKeyDown(GUIKEY_F5, 0))
    {
        return ::testing::AssertionFailure() << "F5 was consumed";
    }
    // The relative name leads into the private folder, which starts empty, so a file found here
    // was written by this key press.
    std::ifstream kFile("export.xml");
    if (!kFile.good())
    {
        return ::testing::AssertionFailure() << "no export.xml";
    }
    std::stringstream kText;
    kText << kFile.rdbuf();
    rkExport = kText.str();
    return ::testing::AssertionSuccess();
}

// Gives each test a fresh graphics wrapper, scratch directory and configurator. A root made in a
// test's body is gone before TearDown runs, so it can use all three until its end.
class RootTest : public ::testing::Test
{
protected:
    // The same size as most of the roots made below, so that a filled background is expected as
    // 320 by 240.
    void SetUp() override
    {
        m_pkGfx = new CTitleGfxWrap();
        m_pkGfx->m_uiWidth = 320;
        m_pkGfx->m_uiHeight = 240;
    }
    // The runtime is made to forget the configurator while m_kConfig still exists; the members are
    // destroyed only after this. The wrapper made in SetUp is removed through its class and not
    // deleted by the test.
    void TearDown() override
    {
        ForgetConfiguration();
        CGfxWrap::DeleteInstance();
    }

    // Must come before the root is constructed, because the constructor reads its settings from
    // this configuration.
    void Configure(const ConfigFields_t& kFields) { UseConfiguration(m_kDir, m_kConfig, kFields); }

    // A dialog file holding one example control, written by the XML writer.
    void WriteExampleDialog(const std::string& kName)
    {
        // Has to be large enough for the control's whole XML text.
        std::vector<unsigned char> kBuffer(4096);
        Zt_MemoryFile kFile(kBuffer.data(), static_cast<unsigned int>(kBuffer.size()), 2);
        {
            // The writer gets a scope of its own, so that it is gone before the buffer is read.
            CGUIStreamWriterXML kWriter;
            kWriter.SetStreamingFile(&kFile);
            // The tests that load this dialog look for these values again: width 30, the two
            // colours, border width 2 and object ID 42.
            ExampleControl kControl(nullptr, 10.0f, 20.0f, 30.0f, 40.0f, 0xFF0000FF, 0xFFFFFF00, 2.0f,
                                    ObjectHandle_t(42));
            kControl.WriteToStream(true);
        }
        // The control writes only itself, so the file's opening lines are put in front. Only the
        // bytes up to the file's position are taken, not the unused rest of the buffer.
        m_kDir.Write(kName, "<Dialog>\n<FileVersion>1</FileVersion>\n" +
                                std::string(kBuffer.begin(), kBuffer.begin() + kFile.GetPosition()));
    }

    CScratchDir m_kDir;
    NTamsel::Configurator m_kConfig;
    // Kept to read the journal and the caption; it dangles once TearDown has removed the wrapper.
    CTitleGfxWrap* m_pkGfx = nullptr;
};

// Gives every kind of file but the animations a different short name, so that the list of missing
// files shows by the name alone which kind was asked for and when. None of these files is written,
// so each request leaves a line in the log.
ConfigFields_t AllFiles(const char* pcVersion)
{
    ConfigFields_t kFields;
    kFields.m_kVersion = pcVersion;
    kFields.m_kLanguage = "L";
    kFields.m_kProperties = "P";
    kFields.m_kImages = "I";
    kFields.m_kFonts = "F";
    kFields.m_kSounds = "S";
    kFields.m_kGenRes = "G";
    kFields.m_kDataPool = "DP";
    kFields.m_kDialog = "D";
    return kFields;
}
} // namespace

// The kinds are treated differently: "P" becomes "properties_P.xml", while the language file and
// the data pool get only a suffix, "L.lng" and "DP.xml". The dialog is reported by its configured
// name, "D". The comparison holds the order as well as the names.
TEST_F(RootTest, FromVersionFourFilesGetKindPrefixAndReaderSuffixInFixedOrder)
{
    Configure(AllFiles("4"));
    CLogCapture kLog;
    // The dialog is missing, so start-up ends with the children gone and no root left.
    EXPECT_THROW(CMyGUI(0, 0, 320, 240, ObjectHandle_t(0)), NTamsel::CStartFailedException);
    EXPECT_EQ(MissingFiles(kLog),
              (std::vector<std::string>{"L.lng", "properties_P.xml", "images_I.xml", "fonts_F.xml",
                                        "sounds_S.xml", "other_resources_G.xml", "DP.xml", "D"}));
    // A failed start must not leave the global pointer on a root whose constructor threw.
    EXPECT_EQ(CGUI::ms_pkInstance, nullptr);
}

// The order is that of version 4, but no prefix or suffix is added, so the language file has to
// bring its own ending, as "lang.de" does here.
TEST_F(RootTest, UpToVersionThreeNamesAreUsedAsWritten)
{
    ConfigFields_t kFields = AllFiles("3");
    kFields.m_kLanguage = "lang.de";
    Configure(kFields);
    CLogCapture kLog;
    EXPECT_THROW(CMyGUI(0, 0, 320, 240, ObjectHandle_t(0)), NTamsel::CStartFailedException);
    EXPECT_EQ(MissingFiles(kLog), (std::vector<std::string>{"lang.de", "P", "I", "F", "S", "G", "DP", "D"}));
}

// Writes an animation with the handler's own writer and lets start-up read it back. The class has
// to be registered first, since the reader can make only classes that a factory knows.
TEST_F(RootTest, ConfiguredAnimationsAreLoadedUnderTheirPrefixAndSuffix)
{
    CustomExtensionFactory& rkFactory = CustomExtensionFactory::GetInstance();
    rkFactory.RegisterAnimation(
        AnimationDescriptor{static_cast<AnimationType_t>(animtest::CTestAnimation::ms_iClassID),
                            "TestAnimation", &animtest::CTestAnimation::Create});
    std::string kFile;
    {
        animtest::CTestAnimation* pkAnimation = new animtest::CTestAnimation(nullptr, 300, 15, false);
        // The payload and the duration of 300 are what the animation is recognised by after
        // reading.
        pkAnimation->m_iPayload = 31;
        streamtest::CMemoryStream kStream(1u << 16);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        CGUIComponentManager::GetInstance().GetAnimationHandler().WriteToStream();
        kFile = kStream.Written();
        // Drops the handler that held the original, so that the animation found later can come
        // only from the file.
        CGUIAnimationHandler::DeleteInstance();
    }
    m_kDir.Write("animations_A.xml", kFile);
    ConfigFields_t kFields;
    kFields.m_kAnimations = "A";
    Configure(kFields);
    CLogCapture kLog;
    {
        // The root's scope ends before the class is unregistered below.
        CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
        EXPECT_TRUE(kLog.With("WARNING: ").empty());
        EXPECT_TRUE(MissingFiles(kLog).empty());
        animtest::CTestAnimation* pkRead = dynamic_cast<animtest::CTestAnimation*>(
            CGUIComponentManager::GetInstance().GetAnimationHandler().GetAnimation(1));
        ASSERT_NE(pkRead, nullptr);
        EXPECT_EQ(pkRead->m_iPayload, 31);
        EXPECT_EQ(pkRead->GetDuration(), 300u);
    }
    rkFactory.UnregisterAnimation(animtest::CTestAnimation::ms_iClassID);
}

// An empty dialog name is logged as an error but does not stop the start, unlike a named dialog
// that is missing. The colour 0xFF102030 splits into alpha 255 and 16, 32, 48, which is how the
// journal shows it.
TEST_F(RootTest, EmptyDialogLeavesTheBackgroundOnly)
{
    ConfigFields_t kFields;
    kFields.m_kBackgroundColor = "0xFF102030";
    Configure(kFields);
    CLogCapture kLog;
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    EXPECT_EQ(kLog.With("ERROR: "),
              std::vector<std::string>{"ERROR: StreamGUI: No dialog name configured.\n"});
    EXPECT_EQ(kRoot.GetChild(0), nullptr);
    EXPECT_TRUE(kRoot.IsFocussable());

    // Empties the journal, so that only the calls of the next DoDraw are compared.
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(kRoot.DoDraw());
    EXPECT_EQ(m_pkGfx->TakeJournal(),
              (std::vector<std::string>{"Color(16, 32, 48, 255)", "FilledRect(0, 0, 320, 240)"}));
}

// The two alphas are multiplied: 0x80 is 128, and 128 * 128 / 255 gives 64. With the background
// off, DoDraw draws nothing and returns false.
TEST_F(RootTest, BackgroundAlphaFollowsTheDrawingAlphaAndCanBeOff)
{
    ConfigFields_t kFields;
    kFields.m_kBackgroundColor = "0x80FFFFFF";
    Configure(kFields);
    {
        CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
        m_pkGfx->SetDrawingAlpha(128);
        m_pkGfx->TakeJournal();
        EXPECT_TRUE(kRoot.DoDraw());
        const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
        ASSERT_FALSE(kCalls.empty());
        EXPECT_EQ(kCalls[0], "Color(255, 255, 255, 64)");
        // Back to opaque, so that the second half does not start from the halved alpha.
        m_pkGfx->SetDrawingAlpha(255);
    }
    // A second configurator replaces the fixture's. It is declared before the root that uses it
    // and so outlives that root.
    NTamsel::Configurator kOff;
    kFields.m_bBackground = false;
    m_kDir.Write("off.xml", BuildConfig(kFields));
    ASSERT_TRUE(kOff.LoadConfiguration(Zt_String("off.xml")));
    NTamsel::CTamselGUI::SetConfigurator(&kOff);
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    m_pkGfx->TakeJournal();
    EXPECT_FALSE(kRoot.DoDraw());
    EXPECT_TRUE(m_pkGfx->TakeJournal().empty());
}

// Modes 0 and 1 give the root a reader, and its suffix picks the file. Modes 2 and 9 leave the
// root without one, yet loading still works and gives the binary dialog with ID 32. Only mode 2 is
// named as an error.
TEST_F(RootTest, StreamingModeSelectsTheReader)
{
    // One dialog in each form, told apart by the object ID: the mode decides which is read.
    CGUIObject kDialog(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, ObjectHandle_t(31));
    m_kDir.Write("dlg.xml", facttest::WriteDialogXML(kDialog));
    // The same object is written again under another ID, so the two files differ in the ID and the
    // form only.
    kDialog.SetObjectID(ObjectHandle_t(32));
    m_kDir.Write("dlg.bin", facttest::WriteDialogBinary(kDialog, true, 2));
    // The version-independent expectations of one mode; a null suffix stands for a root without a
    // reader.
    struct Case
    {
        int iMode;
        const char* pcSuffix;
        // What start-up logs ahead of the line about the missing dialog name, which every mode
        // gives.
        std::vector<std::string> kErrors;
        int iLoadedID;
    };
    const Case akCases[] = {
        {0, ".xml", {}, 31},
        {1, ".bin", {}, 32},
        {2, nullptr, {"ERROR: unknown file-type.\n"}, 32},
        {9, nullptr, {}, 32},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iMode);
        ConfigFields_t kFields;
        kFields.m_iMode = rkCase.iMode;
        // New in every pass and declared before the root, so it is still there when the root ends.
        NTamsel::Configurator kConfig;
        m_kDir.Write("mode.xml", BuildConfig(kFields));
        ASSERT_TRUE(kConfig.LoadConfiguration(Zt_String("mode.xml")));
        NTamsel::CTamselGUI::SetConfigurator(&kConfig);
        CLogCapture kLog;
        CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
        std::vector<std::string> kErrors = rkCase.kErrors;
        kErrors.push_back("ERROR: StreamGUI: No dialog name configured.\n");
        EXPECT_EQ(kLog.With("ERROR: "), kErrors);
        // The number is kept as configured, even 9, for which there is no reader.
        EXPECT_EQ(
            static_cast<int>(CGUIComponentManager::GetInstance().GetFactoryManager().GetStreamingMode()),
            rkCase.iMode);
        if (rkCase.pcSuffix != nullptr)
        {
            ASSERT_NE(kRoot.GetStreamReader(), nullptr);
            // The root's reader and the global one must be the same object, since code elsewhere
            // asks for the reader through GetInstance.
            EXPECT_EQ(&CGUIStreamReader::GetInstance(), kRoot.GetStreamReader());
            EXPECT_EQ(ToStd(kRoot.GetStreamReader()->GetFileSuffix()), rkCase.pcSuffix);
        }
        else
        {
            EXPECT_EQ(kRoot.GetStreamReader(), nullptr);
        }
        bool bFlag = true;
        unsigned int uiValue = 0;
        // The dialog is loaded without being added to the root, so the test holds it. It is
        // declared after kRoot and is therefore deleted first.
        std::unique_ptr<CGUIObject> pkLoaded(kRoot.LoadDialog(Zt_String("dlg"), bFlag, uiValue));
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(pkLoaded->GetObjectID(), ObjectHandle_t(rkCase.iLoadedID));
    }
}

// The control's class is the application's and not a built-in one, so the cast succeeds only if
// the application's factory made the object. The values are those WriteExampleDialog gave it.
TEST_F(RootTest, DialogWithAnApplicationControlIsBuiltThroughTheApplicationFactory)
{
    WriteExampleDialog("D.xml");
    ConfigFields_t kFields;
    kFields.m_kDialog = "D";
    Configure(kFields);
    CLogCapture kLog;
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    EXPECT_TRUE(kLog.With("ERROR: ").empty());
    ExampleControl* pkControl = dynamic_cast<ExampleControl*>(kRoot.GetChild(0));
    ASSERT_NE(pkControl, nullptr);
    EXPECT_EQ(pkControl->GetObjectID(), ObjectHandle_t(42));
    EXPECT_EQ(pkControl->GetInnerColor(), 0xFF0000FFu);
    EXPECT_EQ(pkControl->GetBorderColor(), 0xFFFFFF00u);
    EXPECT_EQ(pkControl->GetBorderWidth(), 2.0f);
    EXPECT_EQ(pkControl->GetWidth(), 30.0f);
}

TEST_F(RootTest, ConfiguredPrefixReplacesTheCommandLineOne)
{
    ConfigFields_t kFields;
    kFields.m_kPrefix = m_kDir.Path("sub");
    Configure(kFields);
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    // Only the beginning is compared, so a separator added at the end of the prefix does not
    // matter.
    EXPECT_EQ(ToStd(CScratchDir::Files().GetResourcePathPrefix()).rfind(m_kDir.Path("sub"), 0), 0u);
}

// F2 and F3 each switch a pair of states together, F4 and F6 one state each. Every call must
// return false, so that the key still reaches whoever else handles it.
TEST_F(RootTest, DebugKeysCoupleProfilerStatesAndNeverConsumeTheKey)
{
    Configure(ConfigFields_t());
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    // The profiler outlives the runs of other tests, one of which may have switched it on.
    rkProfiler.SetActive(false);

    // The pair starts out unequal on purpose. F2 inverts the CPU state and gives the graphics
    // state the same value: off and on become on and on, where separate switching would have
    // turned the graphics state off.
    rkProfiler.SetCPUProfilingActive(false);
    rkProfiler.SetGraphicsProfilingActive(true);
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F2, 0));
    EXPECT_TRUE(rkProfiler.IsCPUProfilingActive());
    EXPECT_TRUE(rkProfiler.IsGraphicsProfilingActive());
    // Without <ProfilingActive>true</ProfilingActive> the lines switched on are never drawn.
    EXPECT_FALSE(rkProfiler.IsActive());
    m_pkGfx->TakeJournal();
    rkProfiler.Draw();
    EXPECT_EQ(m_pkGfx->TakeJournal(), std::vector<std::string>());
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F2, 0));
    EXPECT_FALSE(rkProfiler.IsCPUProfilingActive());
    EXPECT_FALSE(rkProfiler.IsGraphicsProfilingActive());

    // Here both start on and both go off; from both off, the next F3 brings both back.
    rkProfiler.SetMemoryProfilingActive(true);
    rkProfiler.SetMemoryUsageBarActive(true);
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F3, 0));
    EXPECT_FALSE(rkProfiler.IsMemoryProfilingActive());
    EXPECT_FALSE(rkProfiler.IsMemoryUsageBarActive());
    rkProfiler.SetMemoryUsageBarActive(false);
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F3, 0));
    EXPECT_TRUE(rkProfiler.IsMemoryProfilingActive());
    EXPECT_TRUE(rkProfiler.IsMemoryUsageBarActive());

    // The starting value is not known here, so only the change is checked.
    const bool bInvalidation = rkProfiler.IsInvalidationActive();
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F4, 0));
    EXPECT_NE(rkProfiler.IsInvalidationActive(), bInvalidation);

    const bool bFiltered = m_pkGfx->IsFilteredBlit();
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F6, 0));
    EXPECT_NE(m_pkGfx->IsFilteredBlit(), bFiltered);

    // Any other key does nothing.
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F7, 0));
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_ENTER, 0));
    // Still the value F6 left, so neither key switched the filter back.
    EXPECT_NE(m_pkGfx->IsFilteredBlit(), bFiltered);

    // Puts back what F3 and F4 switched on, since the profiler is shared with the tests that
    // follow.
    rkProfiler.SetMemoryProfilingActive(false);
    rkProfiler.SetMemoryUsageBarActive(false);
    rkProfiler.SetInvalidationActive(false);
}

// The dialog goes through the whole way here: written by the test, loaded at start-up and written
// out again by the key.
TEST_F(RootTest, F5ExportsTheTreeWithClassIDs)
{
    WriteExampleDialog("D.xml");
    ConfigFields_t kFields;
    kFields.m_kDialog = "D";
    Configure(kFields);
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    std::string kExport;
    ASSERT_TRUE(ExportWithF5(kRoot, kExport));
    EXPECT_NE(kExport.find("<ControlClassID>" + std::to_string(CTL_EXAMPLE_UID) + "</ControlClassID>"),
              std::string::npos);
    EXPECT_NE(kExport.find("<BorderWidth>2.000000</BorderWidth>"), std::string::npos);
    // The root writes itself first, with its own class ID.
    EXPECT_LT(kExport.find("<ControlClassID>"), kExport.find(std::to_string(CTL_EXAMPLE_UID)));
}

// The export has to leave out the text of a password field without touching the field itself. A
// second, ordinary edit shows that other texts are still written.
TEST_F(RootTest, F5WritesPasswordTextsEmptyAndKeepsThem)
{
    Configure(ConfigFields_t());
    RecordingFntWrap* pkFnt = new RecordingFntWrap(*m_pkGfx);
    CGUIComponentManager::GetInstance().SetFntWrap(pkFnt);
    // Gone before its texts' font wrapper.
    struct CFntGuard
    {
        // Declared before kRoot and so destroyed after it: the edits can use the font wrapper
        // until they are gone, also when an assertion leaves the test early.
        ~CFntGuard() { CGUIComponentManager::GetInstance().DeleteFntWrap(); }
    } kFntGuard;
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    CGUIEdit* pkSecret =
        new CGUIEdit(&kRoot, 10, 10, 100, 20, Zt_String("hunter2"), CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1));
    pkSecret->GetLabel()->SetPasswordMode(true);
    new CGUIEdit(&kRoot, 10, 40, 100, 20, Zt_String("visible"), CGUIEdit::ACCEPT_ALL, ObjectHandle_t(2));
    CLogCapture kLog;
    std::string kExport;
    ASSERT_TRUE(ExportWithF5(kRoot, kExport));
    EXPECT_EQ(kExport.find("hunter2"), std::string::npos);
    // The mask must not be written either, as its seven characters would give the length away.
    EXPECT_EQ(kExport.find("*******"), std::string::npos);
    EXPECT_NE(kExport.find("visible"), std::string::npos);
    // The count is 1 because the edit with "visible" is not in password mode.
    EXPECT_EQ(kLog.With("INFO: "),
              std::vector<std::string>{"INFO: CTamselGUI::DoKeyDown: 1 password text(s) written to "
                                       "\"export.xml\" without their text.\n"});
    // The running interface keeps what was typed, still masked.
    EXPECT_TRUE(pkSecret->GetLabel()->IsPasswordMode());
    EXPECT_EQ(ToStd(*pkSecret->GetLabel()->GetPassword()), "hunter2");
    EXPECT_EQ(ToStd(*pkSecret->GetLabel()->GetText()), "*******");

    // Other writers still write the text in the clear.
    std::vector<unsigned char> kBuffer(4096);
    // A second writer on memory, used without the key, shows that the text is left out by the F5
    // export and not by the label's own writing.
    Zt_MemoryFile kMemory(kBuffer.data(), static_cast<unsigned int>(kBuffer.size()), 2);
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kMemory);
        pkSecret->GetLabel()->WriteToStream(true);
    }
    const std::string kPlain(kBuffer.begin(), kBuffer.begin() + kMemory.GetPosition());
    EXPECT_NE(kPlain.find("hunter2"), std::string::npos);
}

// The name is compared with its case, so "example" is unknown. The capture is made after the root,
// which keeps the start-up's lines out of the full comparison.
TEST_F(RootTest, CallApiKnowsOnlyExampleExactly)
{
    Configure(ConfigFields_t());
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    CLogCapture kLog;
    kRoot.DoCallAPI(Zt_String("Example"), Zt_String("p1"));
    kRoot.DoCallAPI(Zt_String("example"), Zt_String("p2"));
    EXPECT_EQ(kLog.m_kLines,
              (std::vector<std::string>{
                  "INFO: CallApplicationAPI called with API: Example \n",
                  "INFO: CallApplicationAPI called with unknown API: example and Param: p2\n"}));
}

// Needs neither a configuration nor a root. The version stands here in full, so this text and the
// one in the CreateGUI test have to change with it.
TEST_F(RootTest, WindowTitleNamesVersionPlatformAndBackEnd)
{
    CTitleRuntime kRuntime;
    kRuntime.UpdateWindowTitle();
    EXPECT_EQ(m_pkGfx->m_kCaption, "Orvane 2.6.7285 (X64, Linux, GCC/Vorb)");
}

// The handler runs inside std::raise, in the same thread and before it returns, so its effect can
// be checked on the very next line.
TEST_F(RootTest, SigintOnlyEndsTheLoopWithOrWithoutARoot)
{
    Configure(ConfigFields_t());
    {
        CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
        // Set by hand, because the loop that would set it is not run here.
        CGUI::ms_bRunning = true;
        std::raise(SIGINT);
        EXPECT_FALSE(CGUI::ms_bRunning);
        EXPECT_EQ(CGUI::ms_pkInstance, &kRoot);
    }
    // The handler stays installed after the root is gone and must not reach for it.
    CGUI::ms_bRunning = true;
    std::raise(SIGINT);
    EXPECT_FALSE(CGUI::ms_bRunning);
    EXPECT_EQ(CGUI::ms_pkInstance, nullptr);
    // Kept for the next root's Run, which is another test's.
    EXPECT_TRUE(CGUI::ms_bQuitPending);
    // The flag is global. Left set, it would end the loop of a later test's root before its first
    // pass.
    CGUI::ms_bQuitPending = false;
    // So is the stop of the loads, which only a root's end lifts.
    EXPECT_TRUE(CGUIStreamReader::IsLoadingStopped());
    // Without a root nothing else lifts the stop, and the dialogs of later tests would not load.
    CGUIStreamReader::ResumeLoading();
}

// A failed write is reported in the log only; the key is still not consumed.
TEST_F(RootTest, F5ReportsAnExportThatCouldNotBeWritten)
{
    Configure(ConfigFields_t());
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    // A file left over under this name would make the symlink call fail.
    std::remove("export.xml");
    // Every write to it fails as on a full disk.
    ASSERT_EQ(symlink("/dev/full", "export.xml"), 0);
    CLogCapture kLog;
    EXPECT_FALSE(kRoot.DoKeyDown(GUIKEY_F5, 0));
    // Removes the link and not the device it leads to.
    std::remove("export.xml");
    EXPECT_EQ(kLog.With("ERROR: "),
              std::vector<std::string>{"ERROR: CTamselGUI::DoKeyDown: Could not write \"export.xml\".\n"});
}

namespace
{
// An input media without events that ends the loop at its first poll.
class CQuietInput : public CGUIInputMedia
{
public:
    // Registers itself with the component manager, which is why the test can make one without
    // keeping the pointer. DeleteInputMedia removes it.
    CQuietInput() : CGUIInputMedia(false, CGUIInputMedia::POLLED)
    {
        CGUIComponentManager::GetInstance().SetInputMedia(this);
    }
    // Without this the loop would have no reason to end, since no event ever arrives.
    void PollEvent() override { CGUI::Quit(); }
};
} // namespace

namespace
{
// An application's own root: keeps what the call-API command hands it.
class COwnRoot : public NTamsel::CTamselGUI
{
public:
    // The list belongs to the test and must outlive the root, which it does because CreateGUI has
    // removed the root by the time it returns.
    COwnRoot(float fWidth, float fHeight, std::vector<std::string>& rkCalls)
        : CTamselGUI(0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(0)), m_rkCalls(rkCalls)
    {
    }
    // Does not call the base class, so the runtime's line about an unknown API must be missing
    // when this root is used.
    void DoCallAPI(const Zt_String& kAPI, const Zt_String& kParameter) override
    {
        m_rkCalls.push_back(ToStd(kAPI) + " " + ToStd(kParameter));
    }

private:
    std::vector<std::string>& m_rkCalls;
};
} // namespace

// The runtime's own root and one an application builds get the same start-up; the call-API
// command reaches the own root's hook, and the runtime's root still answers it with its line.
TEST_F(RootTest, CreateGuiAppliesTheSettingsRunsTheLoopAndRemovesTheRoot)
{
    // The line the runtime's own root logs for the queued command, since "Count" is a name it does
    // not know.
    const std::string kUnknown = "INFO: CallApplicationAPI called with unknown API: Count and Param: 3\n";
    for (const bool bOwnRoot : {false, true})
    {
        SCOPED_TRACE(bOwnRoot ? "own root" : "the runtime's root");
        ConfigFields_t kFields;
        kFields.m_bProfiling = true;
        m_kDir.Write("TamselConfig.xml", BuildConfig(kFields));
        // Not stored, as it registers itself. It lets the loop make one pass, in which the queued
        // command is carried out.
        new CQuietInput();
        // The profiler asks the font wrapper about its font.
        CGUIComponentManager::GetInstance().SetFntWrap(new RecordingFntWrap(*m_pkGfx));
        CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
        // Both are switched off first, so that finding them on afterwards shows that start-up
        // applied the configuration.
        rkProfiler.SetActive(false);
        rkProfiler.SetDisplayActive(false);
        m_pkGfx->m_kCaption.clear();
        // Runs in the loop's only pass.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
            NSmartPtr::SharedPtr<CGUICommand>(new CGUICallAPICmd(Zt_String("Count"), Zt_String("3"))));
        // Declared outside the runtime's scope, so that it is still there when the root that
        // refers to it is destroyed.
        std::vector<std::string> kCalls;
        CLogCapture kLog;
        {
            CTitleRuntime kRuntime;
            // Laid out like argv, with the program's name first. The last option is what the check
            // of the input's debug mode looks for.
            std::vector<Zt_String> kArguments{Zt_String("Tamsel"), Zt_String("--mouse"), Zt_String("m"),
                                              Zt_String("--enableinputdebug")};
            kRuntime.ProcessCommandLine(static_cast<unsigned int>(kArguments.size()), kArguments.data());
            // No name is passed, so the runtime looks for its default, the TamselConfig.xml
            // written above.
            ASSERT_TRUE(kRuntime.LoadConfiguration());
            if (bOwnRoot)
            {
                // The runtime passes the size to the builder and takes over the root it returns.
                // The call comes back only after the loop has ended.
                kRuntime.CreateGUI(
                    [&kCalls](float fWidth, float fHeight)
                    { return std::unique_ptr<NTamsel::CTamselGUI>(new COwnRoot(fWidth, fHeight, kCalls)); });
            }
            else
            {
                kRuntime.CreateGUI();
            }
        }
        // Checked outside the runtime's scope, when both the root and the runtime are gone.
        EXPECT_EQ(CGUI::ms_pkInstance, nullptr);
        EXPECT_EQ(kCalls, bOwnRoot ? std::vector<std::string>{"Count 3"} : std::vector<std::string>());
        // Exactly one of the two answers is expected: the own root's entry in kCalls or the
        // runtime's line in the log.
        EXPECT_EQ(std::count(kLog.m_kLines.begin(), kLog.m_kLines.end(), kUnknown), bOwnRoot ? 0 : 1);
        EXPECT_EQ(m_pkGfx->m_kCaption, "Orvane 2.6.7285 (X64, Linux, GCC/Vorb)");
        EXPECT_TRUE(CGUIComponentManager::GetInstance().GetInputMedia().GetDebugMode());
        EXPECT_TRUE(rkProfiler.IsActive());
        EXPECT_TRUE(rkProfiler.IsDisplayActive());
        // The display shows no line until F2 or F3 switches its lines on.
        EXPECT_FALSE(rkProfiler.IsCPUProfilingActive());
        EXPECT_FALSE(rkProfiler.IsMemoryProfilingActive());
        // The test sets none of the numbers 1000, 600, 900 and 3; they are what BuildConfig writes
        // for fields left at their defaults.
        EXPECT_EQ(rkProfiler.GetMemoryAvailable(), 1000ul);
        unsigned long ulWarning = 0;
        unsigned long ulAlert = 0;
        rkProfiler.GetMemoryThresholds(ulWarning, ulAlert);
        EXPECT_EQ(ulWarning, 600ul);
        EXPECT_EQ(ulAlert, 900ul);
        EXPECT_EQ(static_cast<int>(rkProfiler.GetFont()), 3);
        // The second pass must not find the settings of the first, so profiler, font wrapper and
        // input are removed and made again.
        CGUIProfiler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteFntWrap();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }
}

// The builder finds the command queue and its timer made, so that threads its root starts may
// queue commands at once; a builder that makes no root is refused with the reason, which the
// program's last line gives.
TEST_F(RootTest, TheBuilderFindsTheCommandQueueMadeAndNoRootEndsTheStartUpWithItsReason)
{
    m_kDir.Write("TamselConfig.xml", BuildConfig(ConfigFields_t()));
    CTitleRuntime kRuntime;
    ASSERT_TRUE(kRuntime.LoadConfiguration());
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Both are removed first, so that what the builder finds can only have been made by CreateGUI.
    rkRegistry.DeleteCommandHandler();
    rkRegistry.DeleteTimer();
    // Starts false, so the check below also fails if the builder is never called.
    bool bQueueMade = false;
    CLogCapture kLog;
    std::string kReason;
    try
    {
        kRuntime.CreateGUI(
            [&bQueueMade, &rkRegistry](float, float)
            {
                bQueueMade = rkRegistry.HasCommandHandler() && rkRegistry.HasTimer();
                // An empty pointer stands for a builder that made no root.
                return std::unique_ptr<NTamsel::CTamselGUI>();
            });
    }
    catch (const std::exception& rkException)
    {
        // Stays empty if nothing is thrown, which then fails the comparison with the expected
        // reason.
        kReason = rkException.what();
    }
    EXPECT_TRUE(bQueueMade);
    EXPECT_EQ(kReason, "the root builder made no root");
    // The reason travels in the exception alone and is not logged as an error as well.
    EXPECT_EQ(kLog.With("ERROR: "), std::vector<std::string>());
}

namespace
{
// Counts the loop's polls; ends the loop at the first so that a lost quit cannot hang.
class CCountingInput : public CGUIInputMedia
{
public:
    // Registers itself like CQuietInput, but the test keeps the pointer to read the count.
    CCountingInput() : CGUIInputMedia(false, CGUIInputMedia::POLLED)
    {
        CGUIComponentManager::GetInstance().SetInputMedia(this);
    }
    void PollEvent() override
    {
        // Counted before quitting, so a loop that wrongly starts shows up as 1 and not as a hang.
        ++m_uiPolls;
        CGUI::Quit();
    }
    // Must be read before DeleteInputMedia, which removes the object.
    unsigned int m_uiPolls = 0;
};

// The example control, made while a real SIGINT arrives: the dialog is being loaded.
CGUIObject* CreateUnderSigint()
{
    // The handler has finished when this returns, and the control is then made as usual. The quit
    // thus arrives in the middle of a load and has to be remembered until the loop would begin.
    std::raise(SIGINT);
    return ExampleControl::Create();
}
} // namespace

// The signal is raised by the factory function of the dialog's only control, which places it
// between the start of the load and the first pass of the loop.
TEST_F(RootTest, SigintWhileTheDialogLoadsEndsTheProgramBeforeItsFirstPass)
{
    WriteExampleDialog("D.xml");
    ConfigFields_t kFields;
    kFields.m_kDialog = "D";
    m_kDir.Write("TamselConfig.xml", BuildConfig(kFields));
    CCountingInput* pkInput = new CCountingInput();
    CustomExtensionFactory& rkFactory = CustomExtensionFactory::GetInstance();
    // The normal registration has to go first, because the earlier of two classes under one ID is
    // the one that answers.
    rkFactory.UnregisterControl(CTL_EXAMPLE_UID);
    rkFactory.RegisterControl(
        ControlDescriptor{ControlClassID_t(CTL_EXAMPLE_UID), "ExampleControl", &CreateUnderSigint});
    {
        CTitleRuntime kRuntime;
        ASSERT_TRUE(kRuntime.LoadConfiguration());
        kRuntime.CreateGUI();
    }
    // Puts the normal function back. Otherwise every later test that loads an example control
    // would raise SIGINT.
    rkFactory.UnregisterControl(CTL_EXAMPLE_UID);
    rkFactory.RegisterControl(
        ControlDescriptor{ControlClassID_t(CTL_EXAMPLE_UID), "ExampleControl", &ExampleControl::Create});
    // Not one pass was made, although the input would have ended the loop at its first poll
    // anyway.
    EXPECT_EQ(pkInput->m_uiPolls, 0u);
    EXPECT_EQ(CGUI::ms_pkInstance, nullptr);
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

namespace
{
// One kind's registration of an unnamed class in the application's factory, and its removal.
typedef std::pair<std::function<bool(int, const char*)>, std::function<void(int)>> KindCalls_t;
// Turns one kind's pair of member functions into two plain calls, so that the test can treat all
// kinds alike. The ID and object types are deduced from the register function's descriptor.
template <class ID_t, class Object_t>
KindCalls_t KindCalls(bool (CGUIFactory::*pfnRegister)(CGUIClassDescriptor<ID_t, Object_t>),
                      void (CGUIFactory::*pfnUnregister)(const int&))
{
    // Held as the base class because the member pointers belong to CGUIFactory. The lambdas copy
    // the pointer, so they stay usable after this function returns.
    CGUIFactory* pkFactory = &CustomExtensionFactory::GetInstance();
    return {
        [pkFactory, pfnRegister](int iID, const char* pcName) {
            // The create function is null: these classes are only registered and looked up, so no
            // object of them may be asked for.
            return (pkFactory->*pfnRegister)(CGUIClassDescriptor<ID_t, Object_t>{ID_t(iID), pcName, nullptr});
        },
        [pkFactory, pfnUnregister](int iID) { (pkFactory->*pfnUnregister)(iID); }};
}
} // namespace

// Registering refuses nothing, but the start-up names each own class that is never made because a
// built-in class or an earlier registration answers its kind and ID.
TEST_F(RootTest, OwnClassesUnderTakenClassIDsAreNamedOnceEachWhenTheFactoriesAreSetUp)
{
    Configure(ConfigFields_t());
    // IDs no class has yet.
    const int iOwn = 0x7E57;
    // Used once, while iOwn is used twice: one shows an ID without a clash, the other a clash
    // between two own classes.
    const int iFree = 0x7E58;
    struct Case
    {
        const char* pcKind;
        int iID;
        const char* pcName;
        // What answers the ID in place of the own class, worded as in the message; null when the
        // class can be reached and no line is expected.
        const char* pcAnswer;
    };
    // The order matters twice. "First" has to be registered before "Second" to win their shared
    // ID, and the messages are compared in the order of this table.
    const Case akCases[] = {
        {"control", -8, "MyField", "the built-in control CGUIBaseInputField"},
        {"control", -31, "MyReserved", "the built-in control CGUIObject"},
        {"control", iFree, "MyFree", nullptr},
        {"behaviour", -3, "MyHotkeys", "the built-in behaviour CGUIHotkeysBehaviour"},
        {"command", -8, "MyCommand", "the built-in command CGUISwitchResourceSetsCmd"},
        {"command", 10002, "MyCall", "the built-in command CGUICallAPICmd"},
        {"command", iOwn, "First", nullptr},
        {"command", iOwn, "Second", "the command 'First', registered before it,"},
        {"layouter", -1, "MyAnchor", "the built-in layouter CGUILayouterAnchor"},
        {"text type", -2, "MyText", "the built-in text type CGUIText"},
        {"animation", -7, "MyTrigger", "the built-in animation CGUIAnimationTrigger"},
    };
    // Each kind's registration and removal, by the kind's name.
    const std::map<std::string, KindCalls_t> kKinds = {
        {"control", KindCalls(&CGUIFactory::RegisterControl, &CGUIFactory::UnregisterControl)},
        {"behaviour", KindCalls(&CGUIFactory::RegisterBehaviour, &CGUIFactory::UnregisterBehaviour)},
        {"command", KindCalls(&CGUIFactory::RegisterCommand, &CGUIFactory::UnregisterCommand)},
        {"layouter", KindCalls(&CGUIFactory::RegisterLayouter, &CGUIFactory::UnregisterLayouter)},
        {"text type", KindCalls(&CGUIFactory::RegisterText, &CGUIFactory::UnregisterText)},
        {"animation", KindCalls(&CGUIFactory::RegisterAnimation, &CGUIFactory::UnregisterAnimation)},
    };
    std::vector<std::string> kExpected;
    for (const Case& rkCase : akCases)
    {
        // Registration succeeds even for a taken ID; the clash is reported only when the root sets
        // the factories up.
        EXPECT_TRUE(kKinds.at(rkCase.pcKind).first(rkCase.iID, rkCase.pcName)) << rkCase.pcName;
        if (rkCase.pcAnswer != nullptr)
        {
            // The first case gives "The own control 'MyField' registered under ID -8 is never
            // made: the built-in control CGUIBaseInputField answers that ID."
            kExpected.push_back(std::string("ERROR: CustomExtensionFactory: The own ") + rkCase.pcKind +
                                " '" + rkCase.pcName + "' registered under ID " + std::to_string(rkCase.iID) +
                                " is never made: " + rkCase.pcAnswer + " answers that ID.\n");
        }
    }
    CLogCapture kLog;
    {
        // Made only for its start-up, which is where the factories are checked, and destroyed at
        // once.
        CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    }
    for (const Case& rkCase : akCases)
    {
        // Runs once for every registration, so the ID that was registered twice is also removed
        // twice. The factory is shared and must not keep these classes.
        kKinds.at(rkCase.pcKind).second(rkCase.iID);
    }
    std::vector<std::string> kNamed;
    for (const std::string& rkLine : kLog.With("ERROR: "))
    {
        // Start-up logs other errors too, such as the one about the dialog name that is not
        // configured, so the factory's lines are picked out.
        if (rkLine.find("CustomExtensionFactory") != std::string::npos)
        {
            kNamed.push_back(rkLine);
        }
    }
    EXPECT_EQ(kNamed, kExpected);
}

// One of every control as the program's dialog, read as XML and as binary: the export
// key writes the tree the program loaded, and in it the dialog file's object, to the byte.
TEST_F(RootTest, EveryControlDialogLoadsInBothFormsAndF5WritesItBack)
{
    // The texts among the controls need a font wrapper, both while the dialog is built and when
    // the root loads it.
    RecordingFntWrap* pkFnt = new RecordingFntWrap(*m_pkGfx);
    CGUIComponentManager::GetInstance().SetFntWrap(pkFnt);
    struct CFntGuard
    {
        // Stands outside the loop, so that the wrapper outlives the root of each pass as well as
        // the dialogs made below.
        ~CFntGuard() { CGUIComponentManager::GetInstance().DeleteFntWrap(); }
    } kFntGuard;
    const std::vector<int> kIDs = everycontrol::RangeIDs();
    // The file a designer has: the made tree as a loader leaves it.
    std::string kFile;
    {
        const std::unique_ptr<CGUICompositeObject> pkMade = everycontrol::Dialog(kIDs);
        // Loading may settle values that a newly made tree still holds differently. The text is
        // therefore written from the loaded tree, so that a further load and write can give the
        // same bytes.
        const std::unique_ptr<CGUIObject> pkSaved =
            facttest::LoadDialog(facttest::WriteDialogXML(*pkMade), false);
        ASSERT_NE(pkSaved, nullptr);
        kFile = facttest::WriteDialogXML(*pkSaved);
        m_kDir.Write("every.xml", kFile);
        // Written from the same object as the XML file, so both passes must lead to the same
        // export.
        m_kDir.Write("every.bin", facttest::WriteDialogBinary(*pkSaved, false, 0));
    }
    // The object between the file header and the closing structural tag.
    const std::string kHeader = "<Dialog>\n<FileVersion>1</FileVersion>\n";
    const std::string kClosing = "</Dialog>\n";
    // Makes sure that the text has the expected frame before substr cuts by its lengths.
    ASSERT_EQ(kFile.compare(0, kHeader.size(), kHeader), 0);
    ASSERT_EQ(kFile.compare(kFile.size() - kClosing.size(), kClosing.size(), kClosing), 0);
    // Only the object is compared, because in the export it stands inside the root's own output
    // and not directly behind the file header.
    const std::string kObject = kFile.substr(kHeader.size(), kFile.size() - kHeader.size() - kClosing.size());
    // Mode 0 reads every.xml and mode 1 every.bin; the configured name has no ending and is the
    // same for both.
    for (const int iMode : {0, 1})
    {
        SCOPED_TRACE(iMode);
        ConfigFields_t kFields;
        kFields.m_kDialog = "every";
        kFields.m_iMode = iMode;
        Configure(kFields);
        CLogCapture kLog;
        // Destroyed at the end of each pass, so the second start does not meet the first root.
        CMyGUI kRoot(0, 0, 800, 600, ObjectHandle_t(0));
        // No image list is configured, so only the requests of pictures may fail; the fragment
        // container, made with no name, says so.
        for (const std::string& rkError : kLog.With("ERROR: "))
        {
            EXPECT_TRUE(
                rkError.rfind("ERROR: CGUIResourceManager::RequestImageResource: No path is set", 0) == 0 ||
                rkError.rfind(
                    "ERROR: CGUIFragmentContainer::ReadFromStream: The fragment container with object "
                    "ID ",
                    0) == 0)
                << rkError;
        }
        // Stops here if the dialog was not loaded; the export would then hold the root alone.
        ASSERT_NE(kRoot.GetChild(0), nullptr);
        std::string kExport;
        ASSERT_TRUE(ExportWithF5(kRoot, kExport));
        // The export is XML in both passes. After the binary load this also shows that the binary
        // form has lost nothing that the XML form holds.
        EXPECT_NE(kExport.find(kObject), std::string::npos);
    }
}
