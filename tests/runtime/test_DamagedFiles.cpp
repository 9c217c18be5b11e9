#include "RuntimeTestSupport.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "support/FactoryTestSupport.h"
#include "resources/AviWriter.h"
#include "runtime/CTamselStartup.h"
#include "support/ClassIDLines.h"
#include "controls/display/CGUIVideo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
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
    // At most this many ERROR lines, when not 0: the fault's, and the program's end.
    unsigned int uiMostErrorLines = 0;
    // The damaged file is the configuration the program is given.
    bool bConfig = false;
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
        "<GUIVideo>\n" + classid::Control(CGUIVideo::CONTROL_CLASS_ID) +
        "<ClassVersion>2</ClassVersion>\n"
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

// The dialog of DeepDialog(uiLevels) without building the objects: too deep for a stack.
std::string DeepDialogText(unsigned int uiLevels)
{
    const std::string kOne = DeepDialog(1);
    const std::string kCount = "<ChildCount>0</ChildCount>\n";
    const size_t uiBody = kOne.find("<GUICompositeObject>");
    const size_t uiCount = kOne.find(kCount);
    const size_t uiTail = kOne.find("</Dialog>");
    const std::string kOpen = kOne.substr(uiBody, uiCount - uiBody) + "<ChildCount>1</ChildCount>\n";
    const std::string kClose = kOne.substr(uiCount + kCount.size(), uiTail - uiCount - kCount.size());
    std::string kText = kOne.substr(0, uiBody);
    for (unsigned int i = 1; i < uiLevels; ++i)
    {
        kText += kOpen;
    }
    kText += kOne.substr(uiBody, uiTail - uiBody);
    for (unsigned int i = 1; i < uiLevels; ++i)
    {
        kText += kClose;
    }
    return kText + kOne.substr(uiTail);
}

// A root composite with two composite children.
std::unique_ptr<CGUICompositeObject> SmallTree()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    new CGUICompositeObject(pkRoot.get(), 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(1));
    new CGUICompositeObject(pkRoot.get(), 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(2));
    return pkRoot;
}

// kText with kFrom, first found after kAfter, replaced by kTo.
std::string Replaced(std::string kText, const std::string& kAfter, const std::string& kFrom,
                     const std::string& kTo)
{
    const size_t uiAt = kText.find(kFrom, kText.find(kAfter));
    EXPECT_NE(uiAt, std::string::npos) << kFrom;
    return uiAt == std::string::npos ? kText : kText.replace(uiAt, kFrom.size(), kTo);
}

std::string SmallTreeXML(const std::string& kFrom, const std::string& kTo)
{
    return Replaced(facttest::WriteDialogXML(*SmallTree()), "<ChildCount>2", kFrom, kTo);
}

// Bytes nobody wrote: the same on every run.
std::string Garbage(unsigned int uiSize, unsigned char ucFirst)
{
    std::mt19937 kRandom(uiSize);
    std::string kBytes(uiSize, '\0');
    for (char& rcByte : kBytes)
    {
        rcByte = static_cast<char>(kRandom() & 0xFF);
    }
    kBytes[0] = static_cast<char>(ucFirst);
    return kBytes;
}

// The binary small tree with one bit of its second child's class ID flipped to a class nobody knows.
std::string FlippedBinaryTree()
{
    std::string kBytes = facttest::WriteDialogBinary(*SmallTree(), false, 0);
    const std::string kClassID("\xff\xff\xff\xeb", 4);
    size_t uiAt = kBytes.find(kClassID);
    for (int i = 0; i < 2 && uiAt != std::string::npos; ++i)
    {
        uiAt = kBytes.find(kClassID, uiAt + 1);
    }
    EXPECT_NE(uiAt, std::string::npos);
    if (uiAt != std::string::npos)
    {
        kBytes[uiAt] = static_cast<char>(kBytes[uiAt] ^ 0x01);
    }
    return kBytes;
}

// A configuration that loads, but for its streaming mode.
std::string ConfigWithMode(int iMode)
{
    ConfigFields_t kFields;
    kFields.m_iMode = iMode;
    kFields.m_kDialog = "D";
    return BuildConfig(kFields);
}

// A version 2 resource file of three entries, cut after its directory.
std::string CutContainer()
{
    std::string kBytes;
    auto Word = [&kBytes](unsigned int uiWord)
    {
        for (int i = 3; i >= 0; --i)
        {
            kBytes += static_cast<char>((uiWord >> (8 * i)) & 0xFF);
        }
    };
    Word(2);
    Word(200);
    Word(3);
    Word(0);
    Word(4);
    kBytes.resize(32, '\0');
    for (const char* pcName : {"a.x", "b.x", "c.x"})
    {
        kBytes += std::string(pcName, 4);
        Word(16);
        Word(100);
    }
    return kBytes;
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
        // A start dialog that cannot be loaded ends the program.
        {"dialog 257 objects deep",
         "D.xml",
         DeepDialog(257),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Objects nested deeper than 256 levels", "(file 'D.xml', line "},
         true,
         1},
        {"dialog cut off inside an object",
         "D.xml",
         DeepDialog(3).substr(0, DeepDialog(3).size() / 2),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"(file 'D.xml', line "},
         true,
         1},
        {"dialog of another version",
         "D.xml",
         "<Dialog>\n<FileVersion>2</FileVersion>\n",
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Invalid file version 2", "(file 'D.xml', line 2)"},
         true,
         1,
         2},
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
         0,
         false,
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
         0,
         false,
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
        // A damaged dialog is named once, with its file and line, and ends the program.
        {"dialog whose child count is beyond what it holds",
         "D.xml",
         SmallTreeXML("<ChildCount>2</ChildCount>", "<ChildCount>2147483647</ChildCount>"),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"ChildCount 2147483647, but the file holds 2 children", "(file 'D.xml', line "},
         true,
         1,
         2},
        {"dialog whose child count is negative",
         "D.xml",
         SmallTreeXML("<ChildCount>2</ChildCount>", "<ChildCount>-1</ChildCount>"),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"The file holds more than ChildCount -1 children", "(file 'D.xml', line "},
         true,
         1,
         2},
        {"dialog with a bit flipped in a tag",
         "D.xml",
         Replaced(facttest::WriteDialogXML(*SmallTree()), "<ChildCount>2", "<ObjectID>", "<ObjectMD>"),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Could not read control ID -21 on Element 'GUICompositeObject'. Expected tag 'ObjectID'. Read tag "
          "'ObjectMD'.",
          "(file 'D.xml', line "},
         true,
         1,
         2},
        {"dialog with a tag name of a million characters",
         "D.xml",
         Replaced(facttest::WriteDialogXML(*SmallTree()), "<ChildCount>2", "<ObjectID>",
                  "<" + std::string(1u << 20, 'M') + ">"),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Read tag '" + std::string(200, 'M') + "... (1048576 characters)'.", "(file 'D.xml', line "},
         true,
         1,
         2},
        {"dialog of 4 KB garbage",
         "D.xml",
         Garbage(4096, 'x'),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Caught streaming exception. Expected tag 'Dialog'.", "(file 'D.xml', line "},
         true,
         1,
         2},
        {"dialog 10000 objects deep",
         "D.xml",
         DeepDialogText(10000),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Objects nested deeper than 256 levels", "(file 'D.xml', line "},
         true,
         1,
         2},
        {"binary dialog of garbage",
         "G.bin",
         Garbage(4096, 0x47),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Streaming header could not be loaded, unknown file endianess", "(file 'G.bin', byte 4)"},
         true,
         1,
         2},
        {"binary dialog with a bit flipped in a class ID",
         "G.bin",
         FlippedBinaryTree(),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Invalid control ID -16777237. (file 'G.bin', byte "},
         true,
         1,
         2},
        // Empty and damaged containers and configurations: one line each.
        {"empty configuration",
         "E.xml",
         "",
         nullptr,
         false,
         false,
         {"Could not parse file \"E.xml\" (line 1): the file is empty."},
         true,
         1,
         1,
         true},
        {"configuration with a streaming mode of 7",
         "M.xml",
         ConfigWithMode(7),
         nullptr,
         false,
         false,
         {"StreamingMode 7 of the configuration is neither 0 (XML) nor 1 (binary)."},
         true,
         1,
         2,
         true},
        {"empty resource file",
         "E.res",
         "",
         nullptr,
         false,
         true,
         {"Resource file read error. The file '", "E.res' is empty."},
         true,
         1,
         2},
        {"resource file cut after its directory",
         "cut.res",
         CutContainer(),
         nullptr,
         false,
         true,
         {"3 of 3 files lie outside the resource file '",
          "cut.res' (68 bytes); the first is 'a.x' (offset 100, size 16)."},
         true,
         0},
        {"resource file of other bytes",
         "R.res",
         "<?xml version=\"1.0\"?>\n<Images>\n</Images>\n",
         nullptr,
         false,
         true,
         {"R.res' is no resource file: it does not begin with a version up to 2."},
         true,
         1,
         2},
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
        std::string kBase = rkCase.pcFile;
        kBase = kBase.substr(0, kBase.rfind('.'));
        kBase = kBase.substr(kBase.rfind('_') + 1);
        if (kBase + ".bin" == rkCase.pcFile)
        {
            kFields.m_iMode = 1;
        }
        std::vector<std::string> kArguments{"--resourcepath", kDir.Path("")};
        if (rkCase.bConfig)
        {
            kArguments.push_back("--config");
            kArguments.push_back(rkCase.pcFile);
        }
        else
        {
            kDir.Write("TamselConfig.xml", BuildConfig(kFields));
        }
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
        // Lines, not log calls: a call may write several.
        std::vector<std::string> kErrors;
        for (const std::string& rkCall : kLog.m_kLines)
        {
            for (size_t uiStart = 0; uiStart < rkCall.size();)
            {
                const size_t uiEnd = std::min(rkCall.find('\n', uiStart), rkCall.size());
                const std::string kLine = rkCall.substr(uiStart, uiEnd - uiStart);
                if (kLine.compare(0, 7, "ERROR: ") == 0)
                {
                    kErrors.push_back(kLine);
                }
                uiStart = uiEnd + 1;
            }
        }
        if (rkCase.uiMostErrorLines != 0)
        {
            EXPECT_LE(kErrors.size(), rkCase.uiMostErrorLines) << ::testing::PrintToString(kErrors);
        }
        const std::vector<std::string> kAllErrors = kErrors;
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
        EXPECT_TRUE(bNamed) << ::testing::PrintToString(kAllErrors);
    }
}
