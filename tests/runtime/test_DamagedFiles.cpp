#include "RuntimeTestSupport.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/FactoryTestSupport.h"
#include "resources/AviWriter.h"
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

// A file written beside the damaged one and named in the configuration.
struct Companion_t
{
    const char* pcFile;
    std::string kContent;
    std::string ConfigFields_t::*pkField;
};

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
    std::vector<Companion_t> kCompanions = {};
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

// A dialog playing the general resource -1, which the list file of MovieResources() names.
std::string MovieDialog()
{
    const std::string kVideo =
        "<GUIVideo>\n<ControlClassID>-64</ControlClassID>\n<ClassVersion>2</ClassVersion>\n"
        "<ClassVersion>7</ClassVersion>\n<GUIObject>\n<XPos>0.000000</XPos>\n"
        "<YPos>0.000000</YPos>\n<Width>16.000000</Width>\n<Height>16.000000</Height>\n"
        "<ObjectID>1</ObjectID>\n<Focussable>false</Focussable>\n<Invisible>false</Invisible>\n"
        "<GrayedOut>false</GrayedOut>\n<Disabled>false</Disabled>\n"
        "<ClickThrough>false</ClickThrough>\n<Alpha>255</Alpha>\n"
        "<OverriddenNeighbors>false</OverriddenNeighbors>\n<GUIBehaviour>\n"
        "<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n<GUILayouter>\n"
        "<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n</GUIObject>\n<GUIVideo>\n"
        "<VideoID>-1</VideoID>\n<StartFrame>0</StartFrame>\n<AutoStart>true</AutoStart>\n"
        "<Loop>true</Loop>\n<ShowTimeBar>false</ShowTimeBar>\n</GUIVideo>\n</GUIVideo>\n";
    std::string kDialog = DeepDialog(1);
    const std::string kNoChildren = "<ChildCount>0</ChildCount>\n";
    const size_t uiAt = kDialog.find(kNoChildren);
    EXPECT_NE(std::string::npos, uiAt);
    return kDialog.replace(uiAt, kNoChildren.size(), "<ChildCount>1</ChildCount>\n" + kVideo);
}

// The dialog and the list file that make the program load clip.avi as a movie.
std::vector<Companion_t> MovieResources()
{
    const std::string kList =
        "<GeneralResources>\n<FileVersion>1</FileVersion>\n<IDofFirstResource>-1</"
        "IDofFirstResource>\n<ResourceCount>2</ResourceCount>\n<Resource>\n<ResourcePath>"
        "clip.avi</ResourcePath>\n<Permanent>false</Permanent>\n<Comment></Comment>\n</Resource>\n"
        "<Resource>\n<ResourcePath></ResourcePath>\n<Permanent>false</Permanent>\n"
        "<Comment></Comment>\n</Resource>\n"
        "</GeneralResources>\n";
    return {{"D.xml", MovieDialog(), &ConfigFields_t::m_kDialog},
            {"other_resources_G.xml", kList, &ConfigFields_t::m_kGenRes}};
}

// Copies of one small frame until the movie passes the given length, under the header's claim.
std::string Movie(size_t uiLength, unsigned int uiWidth, unsigned int uiHeight)
{
    const aviwriter::Bytes_t kFrame = aviwriter::PatternFrames(16, 16, 1)[0];
    const aviwriter::Bytes_t kMovie = aviwriter::WriteAvi(
        uiWidth, uiHeight, std::vector<aviwriter::Bytes_t>(uiLength / kFrame.size() + 1, kFrame));
    return std::string(kMovie.begin(), kMovie.end());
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
        // Long enough that 15000 x 15000 passes 1,024 pixels a byte.
        {"movie of small frames claiming 15000 x 15000",
         "clip.avi",
         Movie(231000, 15000, 15000),
         nullptr,
         false,
         false,
         {"clip.avi'", "its frames are 16 x 16, not the 15000 x 15000 its header claims"},
         true,
         0,
         MovieResources()},
        {"movie cut short",
         "clip.avi",
         Movie(2000, 16, 16).substr(0, 1500),
         nullptr,
         false,
         false,
         {"SetData: Incorrect filesize", "clip.avi'"},
         true,
         0,
         MovieResources()},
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
        // The configuration names a list without its kind's prefix.
        auto Name = [&](const char* pcFile, std::string ConfigFields_t::*pkField)
        {
            std::string kBase = pcFile;
            kBase = kBase.substr(0, kBase.rfind('.'));
            if (pkField != nullptr)
            {
                kFields.*pkField = kBase.substr(kBase.rfind('_') + 1);
            }
        };
        Name(rkCase.pcFile, rkCase.pkField);
        for (const Companion_t& rkCompanion : rkCase.kCompanions)
        {
            kDir.Write(rkCompanion.pcFile, rkCompanion.kContent);
            Name(rkCompanion.pcFile, rkCompanion.pkField);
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
