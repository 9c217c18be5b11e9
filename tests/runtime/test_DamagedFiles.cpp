#include "RuntimeTestSupport.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/FactoryTestSupport.h"
#include "runtime/CTamselStartup.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace runtimetest;

namespace
{
// Asks the loop to end until the program returns: a run that loads shows a few frames only.
class CQuitter
{
public:
    CQuitter()
        : m_kThread(
              [this]
              {
                  while (!m_bDone)
                  {
                      CGUI::Quit();
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  }
              })
    {
    }
    ~CQuitter()
    {
        m_bDone = true;
        m_kThread.join();
    }

private:
    std::atomic<bool> m_bDone{false};
    std::thread m_kThread;
};

int RunProgram(const std::vector<std::string>& kArguments)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> kStrings{"Tamsel"};
    kStrings.insert(kStrings.end(), kArguments.begin(), kArguments.end());
    std::vector<char*> kPointers;
    for (std::string& rkString : kStrings)
    {
        kPointers.push_back(&rkString[0]);
    }
    CQuitter kQuitter;
    return NTamsel::TamselMain(static_cast<int>(kPointers.size()), kPointers.data());
}

std::string Pack(CScratchDir& rkDir, const std::string& kName, const std::string& kEntry)
{
    const std::string kCommand = std::string("'") + TAMSEL_PACK + "' '" + rkDir.Path(kName) + "' '" + kEntry +
                                 "=" + rkDir.Path(kEntry) + "' >/dev/null";
    EXPECT_EQ(std::system(kCommand.c_str()), 0) << kCommand;
    rkDir.Adopt(kName);
    return kName;
}

struct DamagedCase_t
{
    const char* pcWhat;
    // The damaged file and what it holds.
    const char* pcFile;
    std::string kContent;
    // Set in the configuration to the damaged file's base name.
    std::string ConfigFields_t::*pkField;
    // Packed alone into a resource file that the program is given.
    bool bPacked;
    // The damaged file is the resource file the program is given.
    bool bContainer;
    // Every key word stands in one ERROR line; with bFirst in the first.
    std::vector<std::string> kKeyWords;
    bool bFirst;
    int iExitCode;
};

const std::string ckDialogHeader = "<Dialog>\n<FileVersion>1</FileVersion>\n";

// A dialog of composites, each inside the one before.
std::string DeepDialog(unsigned int uiLevels)
{
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    CGUICompositeObject* pkLast = pkRoot.get();
    for (unsigned int i = 1; i < uiLevels; ++i)
    {
        pkLast = new CGUICompositeObject(pkLast, 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(i));
    }
    return facttest::WriteDialogXML(*pkRoot);
}

// A resource file header (version 2) that promises more entries than its directory holds.
std::string OverfullContainer()
{
    const unsigned char aucHeader[32] = {0, 0, 0, 2, 0, 0, 0, 32, 0, 0, 3, 0xE8, 0, 0, 0, 0, 0, 0, 0, 4};
    return std::string(reinterpret_cast<const char*>(aucHeader), sizeof(aucHeader));
}
} // namespace

TEST(DamagedFiles, EachIsNamedWithItsReasonInOneErrorLineAndEndsTheProgramAsItMust)
{
    const std::string kLongList = "images_" + std::string(1u << 20, 'p') + ".xml";
    const std::vector<DamagedCase_t> kCases = {
        {"empty dialog",
         "D.xml",
         "",
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"D.xml'", "exists but is empty"},
         false,
         1},
        {"empty dialog in a resource file",
         "D.xml",
         "",
         &ConfigFields_t::m_kDialog,
         true,
         false,
         {"'D.xml' in the resource file", "packed.res'", "exists but is empty"},
         false,
         1},
        {"resource file with a directory too short for its count",
         "bad.res",
         OverfullContainer(),
         nullptr,
         false,
         true,
         {"File count (1000) exceeds the directory of '", "bad.res'"},
         true,
         1},
        // Each enclosing level adds its fixed line; the first names the place. The program goes on
        // without the dialog.
        {"dialog 257 objects deep",
         "D.xml",
         DeepDialog(257),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Objects nested deeper than 256 levels", "(file 'D.xml', line "},
         true,
         0},
        {"dialog cut off inside an object",
         "D.xml",
         DeepDialog(3).substr(0, DeepDialog(3).size() / 2),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"(file 'D.xml', line "},
         true,
         0},
        {"dialog of another version",
         "D.xml",
         "<Dialog>\n<FileVersion>2</FileVersion>\n",
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Invalid file version 2"},
         false,
         0},
        {"image list with a negative count",
         "images_I.xml",
         "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>-77</IDofFirstImage>\n<ImageCount>-1</"
         "ImageCount>\n</Images>\n",
         &ConfigFields_t::m_kImages,
         false,
         false,
         {"The file is 'images_I.xml' (line 4)"},
         false,
         0},
        {"font list that is not there",
         "elsewhere.xml",
         "",
         &ConfigFields_t::m_kFonts,
         false,
         false,
         {"Could not find file 'fonts_elsewhere.xml'"},
         true,
         0},
        // A name of a million characters is quoted by its start and its length.
        {"configuration naming an image list of a million characters",
         kLongList.c_str(),
         "",
         &ConfigFields_t::m_kImages,
         false,
         false,
         {"Could not find file 'images_" + std::string(150, 'p'), "... (1048587 characters)'"},
         true,
         0},
    };
    for (const DamagedCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CScratchDir kDir;
        kDir.Write(rkCase.pcFile, rkCase.kContent);
        ConfigFields_t kFields;
        std::string kBase = rkCase.pcFile;
        // The configuration names a list without its kind's prefix.
        kBase = kBase.substr(0, kBase.rfind('.'));
        kBase = kBase.substr(kBase.rfind('_') + 1);
        if (rkCase.pkField != nullptr)
        {
            kFields.*rkCase.pkField = kBase;
        }
        kDir.Write("TamselConfig.xml", BuildConfig(kFields));
        std::vector<std::string> kArguments{"--resourcepath", kDir.Path("")};
        if (rkCase.bContainer)
        {
            kArguments.push_back("--resourcefile");
            kArguments.push_back(rkCase.pcFile);
        }
        if (rkCase.bPacked)
        {
            kArguments.push_back("--resourcefile");
            kArguments.push_back(Pack(kDir, "packed.res", rkCase.pcFile));
            // Only the packed copy is there.
            std::remove(kDir.Path(rkCase.pcFile).c_str());
        }
        CLogCapture kLog;
        EXPECT_EQ(RunProgram(kArguments), rkCase.iExitCode);
        if (rkCase.bPacked || rkCase.bContainer)
        {
            CScratchDir::Files().UnloadResourceFile();
            CScratchDir::Files().m_uiLookupMode = 1;
        }
        bool bNamed = false;
        std::vector<std::string> kErrors = kLog.With("ERROR: ");
        if (rkCase.bFirst && !kErrors.empty())
        {
            kErrors.resize(1);
        }
        for (const std::string& rkLine : kErrors)
        {
            bool bAll = true;
            for (const std::string& rkWord : rkCase.kKeyWords)
            {
                bAll = bAll && rkLine.find(rkWord) != std::string::npos;
            }
            bNamed = bNamed || bAll;
        }
        EXPECT_TRUE(bNamed) << ::testing::PrintToString(kLog.With("ERROR: "));
    }
}
