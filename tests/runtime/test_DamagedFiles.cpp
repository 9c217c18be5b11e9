/*
 * Damages the files that a program reads, mostly one at a time, runs that program inside the test
 * process and checks that its log names the fault in as few ERROR lines as expected, with the
 * file, the line and the object. Most tests walk a table: a row holds a text, or a function that
 * edits a good one, and the words to look for. RunDamaged writes a row into a scratch folder of
 * its own, RunChangedGallery into a folder of links to the gallery's files; both go through
 * RunProgram and hand back the ERROR lines. A polling thread asks the program to quit, at once or
 * when a log watcher says that the awaited line has come. The quit flag, the loaded resource file
 * and the lookup mode belong to the whole process, so they are put back after a run.
 */
#include "RuntimeTestSupport.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "support/FactoryTestSupport.h"
#include "resources/AviWriter.h"
#include "runtime/CTamselStartup.h"
#include "wrappers/BitmapFont.h"
#include "wrappers/DejaVuFonts.h"
#include "support/ClassIDLines.h"
#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/display/CGUICalendar.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIPlot.h"
#include "controls/display/CGUIShape.h"
#include "controls/display/CGUIVideo.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/images/CGUIAnimatedImage.h"
#include "controls/images/CGUIImage.h"
#include "controls/values/CGUISlider.h"
#include "dynamics/behaviours/CGUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/commands/CGUISetDataPoolCmd.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "dynamics/layouters/CGUILayouterGrid.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIAnimationChainCmds.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "support/WavWriter.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace runtimetest;

namespace
{
// Takes a step every period on a thread of its own until it is destroyed.
class CPoller
{
public:
    // The thread starts inside the constructor and takes its first step at once, without waiting a
    // period. It works on its own copies of the step and the period but holds a pointer to this
    // object, so the object must stay where it is until the destructor has joined the thread.
    // Whatever the step refers to has to live at least as long.
    CPoller(std::function<void()> kStep, std::chrono::milliseconds kPeriod)
        : m_kThread(
              [this, kStep, kPeriod]
              {
                  while (!m_bDone)
                  {
                      kStep();
                      std::this_thread::sleep_for(kPeriod);
                  }
              })
    {
    }
    ~CPoller()
    {
        // The thread looks at the flag once a round, so the join below waits for the step in
        // progress and the rest of one period, for example up to 20 ms for the quitting thread.
        m_bDone = true;
        // Joined before the flag below is cleared: a step still under way could call Quit after
        // the clearing and leave the flag set for the next run.
        m_kThread.join();
        // A quit asked after the program's loop ended would be kept for the next test's root.
        CGUI::ms_bQuitPending = false;
    }

private:
    // Declared before m_kThread, since members are built in the order of their declaration: the
    // flag has its value before the thread first reads it. It is atomic because the destructor
    // sets it from another thread.
    std::atomic<bool> m_bDone{false};
    std::thread m_kThread;
};

// Runs TamselMain in this process, on SDL's dummy drivers unless the environment names others, and
// returns its exit code. The name "Tamsel" takes the place of argv[0]. Without pbWait the program
// is asked to quit from the start; with it, the flag has to stay alive until this call returns,
// since the polling thread reads it.
int RunProgram(const std::vector<std::string>& kArguments, const std::atomic<bool>* pbWait = nullptr)
{
    // The last argument 0 leaves a variable alone that is set already, even to an empty value. The
    // test without a display depends on that: it sets SDL_VIDEODRIVER to an empty text and needs
    // the program to see it so.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> kStrings{"Tamsel"};
    kStrings.insert(kStrings.end(), kArguments.begin(), kArguments.end());
    std::vector<char*> kPointers;
    // The pointers lead into kStrings, so they are taken after its last insertion: a vector that
    // grows moves its strings, and the pointers would be left behind. TamselMain gets writable
    // text, as main does.
    for (std::string& rkString : kStrings)
    {
        kPointers.push_back(&rkString[0]);
    }
    // Asks the loop to end until the program returns: a run that loads shows a few frames only.
    // With pbWait, not before it is set (or a minute has passed).
    const auto kLatest = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Destroyed after TamselMain has returned, because the return value is worked out first. Quit
    // is repeated every 20 ms, so a call that comes before the program's loop has begun is not the
    // last one.
    CPoller kQuitter(
        [pbWait, kLatest]
        {
            // The minute is a limit for a run whose awaited line does not come: the program then
            // quits anyway, and the caller's checks report the missing line instead of the test
            // hanging.
            if (pbWait == nullptr || *pbWait || std::chrono::steady_clock::now() > kLatest)
            {
                CGUI::Quit();
            }
        },
        std::chrono::milliseconds(20));
    return NTamsel::TamselMain(static_cast<int>(kPointers.size()), kPointers.data());
}

// Runs the packing tool on files of the scratch folder and returns the bare name of the resource
// file, the form in which --resourcefile gets it. The loose files stay where they are; a caller
// that wants them read from the pack alone removes them afterwards.
std::string Pack(CScratchDir& rkDir, const std::string& kName, const std::vector<std::string>& kEntries)
{
    std::string kCommand = std::string("'") + TAMSEL_PACK + "' '" + rkDir.Path(kName) + "'";
    for (const std::string& rkEntry : kEntries)
    {
        // An entry is its name in the pack, an equals sign and the path it is read from. The
        // quotes are for the shell and keep blanks together, so a path or name used here must not
        // hold a single quote.
        kCommand += " '" + rkEntry + "=" + rkDir.Path(rkEntry) + "'";
    }
    kCommand += " >/dev/null";
    // A tool that fails is recorded with the whole command, but the function goes on and still
    // returns the name, so the run after it will fail as well.
    EXPECT_EQ(std::system(kCommand.c_str()), 0) << kCommand;
    rkDir.Adopt(kName);
    return kName;
}

// A file written beside the damaged one and named in the configuration.
struct Companion_t
{
    const char* pcFile;
    std::string kContent;
    // The configuration field that is set to the file's base name. Null for a file that the
    // configuration does not name, such as a page that a command or a fragment container asks for.
    std::string ConfigFields_t::*pkField;
};

// A row for RunDamaged. Rows are filled by position, so the fields with a default stand at the end
// and a row stops at the last one it needs; a new field belongs after the others, with a default,
// or the values of the rows shift.
struct DamagedCase_t
{
    const char* pcWhat;
    // The damaged file and what it holds.
    const char* pcFile;
    // May hold ckFolder, for which RunDamaged puts the real name of the scratch folder before the
    // file is written.
    std::string kContent;
    // Set in the configuration to the damaged file's base name.
    std::string ConfigFields_t::*pkField;
    // Packed with its companions into a resource file that the program is given.
    bool bPacked;
    // The damaged file is the resource file the program is given.
    bool bContainer;
    // Every key word stands in one ERROR line; with bFirst in the first.
    std::vector<std::string> kKeyWords;
    // True pins the order as well: the words must stand in the first ERROR line. False lets any
    // one ERROR line hold them.
    bool bFirst;
    int iExitCode;
    // At most this many ERROR lines, when not 0: the fault's, and the program's end.
    unsigned int uiMostErrorLines = 0;
    // The damaged file is the configuration the program is given.
    bool bConfig = false;
    std::vector<Companion_t> kCompanions = {};
    // The program runs until an ERROR line comes: the fault shows when the page runs.
    bool bWaitForError = false;
    // The display layers of the configuration, as ConfigFields_t::m_kLayers.
    std::vector<std::vector<std::string>> kLayers = {};
    // Clicked there, in the window, until an ERROR line comes, when x is not negative.
    std::pair<int, int> kClickAt = {-1, -1};
};

const std::string ckDialogHeader = "<Dialog>\n<FileVersion>1</FileVersion>\n";

// A dialog of composites, each inside the one before.
std::string DeepDialog(unsigned int uiLevels)
{
    // The root is level 1 and the loop adds the others, so DeepDialog(257) has a root and 256
    // composites below it, one level more than the 256 that the reader takes. The unique_ptr holds
    // the root alone; a child is handed to its parent by the constructor.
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
    // The video's block as a dialog file holds it, with its elements in the order in which they
    // are read. VideoID -1 has to agree with the list of MovieResources(), whose first entry gets
    // the ID -1.
    const std::string kVideo =
        classid::Head("GUIVideo", classid::Control(CGUIVideo::CONTROL_CLASS_ID), 2) +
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
    // Starts from a dialog of one composite without children and turns its count into a count of 1
    // with the video's block right behind it, where the first child is read.
    std::string kDialog = DeepDialog(1);
    const std::string kNoChildren = "<ChildCount>0</ChildCount>\n";
    const size_t uiAt = kDialog.find(kNoChildren);
    EXPECT_NE(std::string::npos, uiAt);
    return kDialog.replace(uiAt, kNoChildren.size(), "<ChildCount>1</ChildCount>\n" + kVideo);
}

// The dialog and the list file that make the program load clip.avi as a movie.
std::vector<Companion_t> MovieResources()
{
    // The entries are numbered upwards from IDofFirstResource, so clip.avi is ID -1 and the entry
    // with an empty path is ID 0. ResourceCount has to stay 2, or the list would earn a line of
    // its own about its count.
    const std::string kList =
        "<GeneralResources>\n<FileVersion>1</FileVersion>\n<IDofFirstResource>-1</"
        "IDofFirstResource>\n<ResourceCount>2</ResourceCount>\n<Resource>\n<ResourcePath>"
        "clip.avi</ResourcePath>\n<Permanent>false</Permanent>\n<Comment></Comment>\n</Resource>\n"
        "<Resource>\n<ResourcePath></ResourcePath>\n<Permanent>false</Permanent>\n"
        "<Comment></Comment>\n</Resource>\n"
        "</GeneralResources>\n";
    // The order matters to one row, which takes element 1, the list, and puts another dialog
    // beside it. A null field is not wanted here, since the configuration has to name both files.
    return {{"D.xml", MovieDialog(), &ConfigFields_t::m_kDialog},
            {"other_resources_G.xml", kList, &ConfigFields_t::m_kGenRes}};
}

// Copies of one small frame until the movie passes the given length, under the header's claim.
std::string Movie(size_t uiLength, unsigned int uiWidth, unsigned int uiHeight)
{
    // One frame of 16 x 16 is repeated uiLength / size + 1 times. The division rounds down and the
    // 1 makes up for it, so the frames alone are longer than uiLength. The width and height go
    // into the header as given and need not agree with the frames.
    const aviwriter::Bytes_t kFrame = aviwriter::PatternFrames(16, 16, 1)[0];
    const aviwriter::Bytes_t kMovie = aviwriter::WriteAvi(
        uiWidth, uiHeight, std::vector<aviwriter::Bytes_t>(uiLength / kFrame.size() + 1, kFrame));
    return std::string(kMovie.begin(), kMovie.end());
}

// The dialog of DeepDialog(uiLevels) without building the objects: too deep for a stack.
std::string DeepDialogText(unsigned int uiLevels)
{
    // The dialog of one level is cut into its head, the opening of a composite up to its child
    // count, the rest of that composite, and the tail. The levels are then put together as text:
    // for three levels that is head, open, open, the whole innermost composite, close, close,
    // tail.
    const std::string kOne = DeepDialog(1);
    const std::string kCount = "<ChildCount>0</ChildCount>\n";
    const size_t uiBody = kOne.find("<GUICompositeObject>");
    const size_t uiCount = kOne.find(kCount);
    const size_t uiTail = kOne.find("</Dialog>");
    // The opening part gets a child count of 1, since it is used for the composites that hold
    // another one; the innermost keeps its count of 0 from the text it was cut from.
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
    // The results of new are not kept: a child belongs to the tree through the parent given to it.
    // Object IDs 1 and 2 tell the children apart in the written page.
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    new CGUICompositeObject(pkRoot.get(), 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(1));
    new CGUICompositeObject(pkRoot.get(), 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(2));
    return pkRoot;
}

// kText with kFrom, first found after kAfter, replaced by kTo.
std::string Replaced(std::string kText, const std::string& kAfter, const std::string& kFrom,
                     const std::string& kTo)
{
    // An empty kAfter is found at 0, so the search then covers the whole text. kFrom may begin
    // where kAfter does. When kAfter is not there, find starts past the end and kFrom is not found
    // either: the test is marked as failed and the text comes back unchanged.
    const size_t uiAt = kText.find(kFrom, kText.find(kAfter));
    EXPECT_NE(uiAt, std::string::npos) << kFrom;
    return uiAt == std::string::npos ? kText : kText.replace(uiAt, kFrom.size(), kTo);
}

// Searches from the root's count of 2, so an edit of a tag such as ObjectID lands in the first
// child and not in the root before it.
std::string SmallTreeXML(const std::string& kFrom, const std::string& kTo)
{
    return Replaced(facttest::WriteDialogXML(*SmallTree()), "<ChildCount>2", kFrom, kTo);
}

// Bytes nobody wrote: the same on every run.
std::string Garbage(unsigned int uiSize, unsigned char ucFirst)
{
    // The size is the seed, and the generator's numbers are laid down by the C++ standard, so a
    // message about garbage can be compared on any machine. Two calls with the same size differ in
    // the first byte alone.
    std::mt19937 kRandom(uiSize);
    std::string kBytes(uiSize, '\0');
    for (char& rcByte : kBytes)
    {
        rcByte = static_cast<char>(kRandom() & 0xFF);
    }
    // The caller picks the first byte, which settles how the file begins. The size has to be at
    // least 1 for there to be one.
    kBytes[0] = static_cast<char>(ucFirst);
    return kBytes;
}

// The binary small tree with one bit of its second child's class ID flipped to a class nobody knows.
std::string FlippedBinaryTree()
{
    // The class ID is looked for as the four bytes ff ff ff eb. Read with the highest byte first
    // they are -21. Turning the first byte into fe gives fe ff ff eb, which is -16777237, the
    // number that the expected message names.
    std::string kBytes = facttest::WriteDialogBinary(*SmallTree(), false, 0);
    const std::string kClassID("\xff\xff\xff\xeb", 4);
    size_t uiAt = kBytes.find(kClassID);
    // The first find meets the root's class ID; two more steps lead past the first child's to the
    // second child's. If one of them is not found the loop ends, and the check below reports it.
    for (int i = 0; i < 2 && uiAt != std::string::npos; ++i)
    {
        uiAt = kBytes.find(kClassID, uiAt + 1);
    }
    EXPECT_NE(uiAt, std::string::npos);
    if (uiAt != std::string::npos)
    {
        // Exclusive or with 1 changes the lowest bit of that byte and nothing else, so the length
        // of the file and all later positions stay as they were.
        kBytes[uiAt] = static_cast<char>(kBytes[uiAt] ^ 0x01);
    }
    return kBytes;
}

// The gallery's configuration, which names every kind of list, with one setting changed.
std::string GalleryConfig(const std::string& kFrom, const std::string& kTo)
{
    // kFrom is given as the marker too, so its first place in the file is the one changed. It
    // should hold enough of its tag to be found once, as "<StreamingMode>0<" does.
    return Replaced(ReadWhole(std::string(TAMSEL_GALLERY_DIR) + "/TamselConfig.xml"), kFrom, kFrom, kTo);
}

// A configuration of defaults but for one value, and the language file's name.
std::string ConfigWith(std::string ConfigFields_t::*pkField, const std::string& kValue,
                       const std::string& kLanguage = "")
{
    // The language is set before the value, so a call that picks m_kLanguage as its field ends
    // with kValue and not with the empty default.
    ConfigFields_t kFields;
    kFields.m_kLanguage = kLanguage;
    kFields.*pkField = kValue;
    return BuildConfig(kFields);
}

// A version 2 resource file of three entries, cut after its directory.
std::string CutContainer()
{
    // The header is five words filled up to 32 bytes, the directory three entries of 12 bytes: 32
    // + 36 = 68 bytes, the size in the expected message. The entries point to offset 100 with a
    // size of 16, so all three lie past the end.
    std::string kBytes;
    // Writes the highest byte first: the shifts are 24, 16, 8 and 0 bits, so the word 200 becomes
    // 00 00 00 c8.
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
        // Four characters are taken from a name of three, so the terminating zero goes into the
        // file as well and ends the name there. The size and then the offset follow it.
        kBytes += std::string(pcName, 4);
        Word(16);
        Word(100);
    }
    return kBytes;
}

// The JPEG ending a few bytes into its coded pixels: its header is whole.
aviwriter::Bytes_t CutInItsScan(const aviwriter::Bytes_t& kJpeg)
{
    // FF DA is the marker with which a JPEG's scan begins; what describes the picture, such as its
    // size, stands before it. Keeping 30 bytes from the marker on leaves the decoder a readable
    // header and pixels that end almost at once.
    const unsigned char aucScan[2] = {0xFF, 0xDA};
    const auto kAt = std::search(kJpeg.begin(), kJpeg.end(), aucScan, aucScan + 2);
    EXPECT_LT(kAt + 30, kJpeg.end());
    // The smaller of the two ends keeps the range inside the picture. The check above has already
    // reported a picture too short to be cut.
    return aviwriter::Bytes_t(kJpeg.begin(), std::min(kAt + 30, kJpeg.end()));
}

// A 16 x 16 movie of two frames, the first as given.
std::string MovieStartingWith(const aviwriter::Bytes_t& kFirst)
{
    // The second frame is a whole one, so a message about the movie has its cause in the first.
    // Both count as 16 x 16 in the header, whatever the first one really is.
    const aviwriter::Bytes_t kMovie =
        aviwriter::WriteAvi(16, 16, {kFirst, aviwriter::PatternFrames(16, 16, 1)[0]});
    return std::string(kMovie.begin(), kMovie.end());
}

// The path is taken from the test data folder; the row with the rich text leaves that folder by
// ".." to use an input kept beside the fuzz tests.
std::string DataFile(const std::string& kPath)
{
    return ReadWhole(std::string(TAMSEL_TEST_DATA_DIR) + "/" + kPath);
}

// A resource file header (version 2) that promises more entries than its directory holds.
std::string OverfullContainer()
{
    // The bytes 0, 0, 3, 0xE8 are the count 3 * 256 + 232 = 1000. The file ends with its 32 header
    // bytes, so there is no directory behind the count. The bytes not listed are zero.
    const unsigned char aucHeader[32] = {0, 0, 0, 2, 0, 0, 0, 32, 0, 0, 3, 0xE8, 0, 0, 0, 0, 0, 0, 0, 4};
    return std::string(reinterpret_cast<const char*>(aucHeader), sizeof(aucHeader));
}
// The log, and whether an ERROR line has come: a text's font is refused when it is first drawn, a
// command's mistake when it runs.
class CErrorWatch : public CLogCapture
{
public:
    // The base class stores the line first, so the search in m_kLines below includes the line that
    // has just come.
    void OnNotification(const Zt_String& kMessage) override
    {
        CLogCapture::OnNotification(kMessage);
        // Once set the flag stays set, and the lines are not searched again: With is called while
        // no ERROR line has been seen.
        m_bError = m_bError || !With("ERROR: ").empty();
    }
    using CLogCapture::OnNotification;

    // Atomic because the quitting and the clicking threads read it while the program logs.
    // RunProgram gets its address as pbWait, so the watcher has to outlive the run.
    std::atomic<bool> m_bError{false};
};

// Stands in a damaged file for the name of the folder it is written to, which each run makes anew.
const std::string ckFolder = "@FOLDER@";

// The log's ERROR lines, with their line ends when bEnds; fails on a call that is not one whole physical
// line saying what kind it is.
std::vector<std::string> ErrorLines(const CLogCapture& rkLog, bool bEnds)
{
    // Checks the form of the lines on the way: one call of the log must be one line, and it must
    // begin with ERROR, WARNING or INFO. A message that carries a line break from a file into the
    // log is caught here, whichever row it came from.
    std::vector<std::string> kErrors;
    for (const std::string& rkCall : rkLog.m_kLines)
    {
        const size_t uiEnd = rkCall.find('\n');
        const bool bKind = rkCall.compare(0, 7, "ERROR: ") == 0 || rkCall.compare(0, 9, "WARNING: ") == 0 ||
                           rkCall.compare(0, 6, "INFO: ") == 0;
        // The first line end must be the last character. Without one, find gives npos and npos + 1
        // wraps to 0, which could equal the size of an empty call alone, and that has no kind.
        EXPECT_TRUE(bKind && uiEnd + 1 == rkCall.size()) << "not one line of a kind: '" << rkCall << "'";
        if (rkCall.compare(0, 7, "ERROR: ") == 0)
        {
            // RunDamaged asks for the lines without their ends; RunChangedGallery keeps them, so a
            // row can end its words in a line break and so pin where the message stops.
            kErrors.push_back(bEnds ? rkCall : rkCall.substr(0, uiEnd));
        }
    }
    return kErrors;
}

// A click of the window at one point, as a user makes it.
void PressAndRelease(std::pair<int, int> kAt)
{
    // Pressed first and released after it at the same point, since a click is made of the pair.
    // The events are put into SDL's queue and handled later by the program's loop; SDL allows this
    // from another thread, which the clicking thread makes use of.
    for (Uint32 uiType : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    {
        SDL_Event kEvent = {};
        kEvent.type = uiType;
        kEvent.button.button = SDL_BUTTON_LEFT;
        kEvent.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        kEvent.button.clicks = 1;
        kEvent.button.x = kAt.first;
        kEvent.button.y = kAt.second;
        SDL_PushEvent(&kEvent);
    }
}
// The program run on the case's files, its exit code checked; its ERROR lines.
std::vector<std::string> RunDamaged(const DamagedCase_t& rkCase)
{
    // Makes a folder, fills it, runs the program and takes the folder away again at the end. The
    // order counts: the texts are written first, the configuration after the names are known, and
    // packing comes last, as it reads the files from the folder.
    CScratchDir kDir;
    std::string kContent = rkCase.kContent;
    const std::string kPath = kDir.Path("");
    // The path ends in a slash, so the search for the one before it starts two characters from the
    // end. For "/tmp/abc/" of 9 characters it finds position 4, the name starts at 5 and is 9 - 1
    // - 5 = 3 long: "abc".
    const size_t uiStart = kPath.rfind('/', kPath.size() - 2) + 1;
    const std::string kFolder = kPath.substr(uiStart, kPath.size() - 1 - uiStart);
    // The search goes on from the place of the last replacement, where the folder's name now
    // stands. That name does not hold the marker, so the loop comes to an end.
    for (size_t uiAt = kContent.find(ckFolder); uiAt != std::string::npos;
         uiAt = kContent.find(ckFolder, uiAt))
    {
        kContent.replace(uiAt, ckFolder.size(), kFolder);
    }
    kDir.Write(rkCase.pcFile, kContent);
    ConfigFields_t kFields;
    kFields.m_kLayers = rkCase.kLayers;
    // The configuration names a list without its kind's prefix.
    auto Name = [&](const char* pcFile, std::string ConfigFields_t::*pkField)
    {
        // "images_I.xml" loses its suffix and then what stands up to the last underscore, which
        // leaves "I". In "D.xml" there is no underscore: rfind gives npos, npos + 1 is 0, and the
        // whole "D" is kept.
        std::string kBase = pcFile;
        kBase = kBase.substr(0, kBase.rfind('.'));
        if (pkField != nullptr)
        {
            kFields.*pkField = kBase.substr(kBase.rfind('_') + 1);
        }
    };
    Name(rkCase.pcFile, rkCase.pkField);
    // The companions come after the damaged file, so if both were given the same field the
    // companion would win.
    for (const Companion_t& rkCompanion : rkCase.kCompanions)
    {
        kDir.Write(rkCompanion.pcFile, rkCompanion.kContent);
        Name(rkCompanion.pcFile, rkCompanion.pkField);
    }
    std::string kBase = rkCase.pcFile;
    kBase = kBase.substr(0, kBase.rfind('.'));
    kBase = kBase.substr(kBase.rfind('_') + 1);
    // Holds for a .bin file without an underscore, such as G.bin. The configuration then gets
    // streaming mode 1, binary, in which the program looks for the page under that suffix.
    if (kBase + ".bin" == rkCase.pcFile)
    {
        kFields.m_iMode = 1;
    }
    std::vector<std::string> kArguments{"--resourcepath", kDir.Path("")};
    // The damaged file is then the configuration itself and is given by --config. No
    // TamselConfig.xml is written, and the fields set above have no effect.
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
        // The same list serves twice, for packing and for removing the loose files. Only after
        // Pack has read them may they go. The configuration is not in the list and stays loose.
        std::vector<std::string> kPacked{rkCase.pcFile};
        for (const Companion_t& rkCompanion : rkCase.kCompanions)
        {
            kPacked.push_back(rkCompanion.pcFile);
        }
        kArguments.push_back("--resourcefile");
        kArguments.push_back(Pack(kDir, "packed.res", kPacked));
        // Only the packed copies are there.
        for (const std::string& rkPacked : kPacked)
        {
            std::remove(kDir.Path(rkPacked).c_str());
        }
    }
    // Made after the files are ready, so packing adds nothing to it. It stands before the clicker,
    // whose thread reads m_bError, and is therefore destroyed after it.
    CErrorWatch kLog;
    std::unique_ptr<CPoller> pkClicker;
    if (rkCase.kClickAt.first >= 0)
    {
        const std::pair<int, int> kAt = rkCase.kClickAt;
        pkClicker.reset(new CPoller(
            [&kLog, kAt]
            {
                // Clicks are held back until the program's loop runs and stop with the first ERROR
                // line. Clicks after that could make the mistake again and add lines that the row
                // does not allow for.
                if (CGUI::ms_bRunning && !kLog.m_bError)
                {
                    PressAndRelease(kAt);
                }
            },
            std::chrono::milliseconds(50)));
    }
    EXPECT_EQ(RunProgram(kArguments, rkCase.bWaitForError ? &kLog.m_bError : nullptr), rkCase.iExitCode);
    // Stopped by hand before the shared handler is touched and the log is read, so no click is
    // pushed any more. Its destructor also clears the pending quit.
    pkClicker.reset();
    if (rkCase.bPacked || rkCase.bContainer)
    {
        // The file handler belongs to the process, and the program leaves the resource file open
        // in it. Without these two lines the next row would find files in this row's pack, or look
        // there before the disk.
        CScratchDir::Files().UnloadResourceFile();
        CScratchDir::Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_DISK_FIRST;
    }
    return ErrorLines(kLog, false);
}
} // namespace

// Exit code 1 stands for a start that was given up, 0 for one that went on without the damaged
// part. A limit on the lines of 2 leaves room for the message about the fault and the one about
// the program's end.
TEST(DamagedFiles, EachIsNamedWithItsReasonInOneErrorLineAndEndsTheProgramAsItMust)
{
    // Kept in a variable that outlives the table, as its row stores just the pointer from c_str().
    // The name has 7 + 1048576 + 4 = 1048587 characters, the length that the message must give.
    const std::string kLongList = "images_" + std::string(1u << 20, 'p') + ".xml";
    // Some rows lie close to a limit. The dialog of 257 levels is one past 256. The large movie is
    // 15000 x 15000 = 225,000,000 pixels over 231,000 bytes, about 974 pixels a byte and so below
    // 1,024: it gets as far as its frames, whose real size is then compared with the header.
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
         {"CGUIResourceManager::RegisterImageResourcesFromFile: The negative ImageCount -1; it reads no "
          "images. (file 'images_I.xml', line 4)"},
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
         // One line, with where the configuration names it.
         {"Could not load file 'fonts_elsewhere.xml'. It is named in \"TamselConfig.xml\" (line 15)."},
         true,
         0},
        // A name of a million characters is quoted by its start and its length.
        {"configuration naming an image list of a million characters",
         kLongList.c_str(),
         "",
         &ConfigFields_t::m_kImages,
         false,
         false,
         {"Could not load file 'images_" + std::string(150, 'p'), "... (1048587 characters)'"},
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
        // An own class whose registration never ran, as when its file was left out of the link.
        {"dialog naming a class nobody registered",
         "D.xml",
         Replaced(facttest::WriteDialogXML(*SmallTree()), "<Dialog>", "<ControlClassID>-21<",
                  "<ControlClassID>1095761930<"),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Invalid control ID 1095761930 on Element 'GUICompositeObject'. No built-in or registered class "
          "has that ID. (file 'D.xml', line 4)"},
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
         {"Invalid control ID -16777237. No built-in or registered class has that ID. (file 'G.bin', byte "},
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
        // Refused before any of the files it names is read.
        {"configuration with a streaming mode of 7",
         "M.xml",
         GalleryConfig("<StreamingMode>0<", "<StreamingMode>7<"),
         nullptr,
         false,
         false,
         {"\"M.xml\" (line ", "): StreamingMode 7 is neither 0 (XML) nor 1 (binary)."},
         true,
         1,
         1,
         true},
        {"configuration with a streaming mode of 1e3",
         "M.xml",
         GalleryConfig("<StreamingMode>0<", "<StreamingMode>1e3<"),
         nullptr,
         false,
         false,
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (1e3). (file 'M.xml', line "},
         true,
         1,
         2,
         true},
        // Names of a million characters in the configuration are quoted by their start and length.
        {"configuration naming a dialog of a million characters",
         "N.xml",
         ConfigWith(&ConfigFields_t::m_kDialog, std::string(1u << 20, 'd')),
         nullptr,
         false,
         false,
         {"Could not open file '" + std::string(200, 'd') + "... (1048576 characters)'."},
         true,
         1,
         2,
         true},
        {"configuration naming a language file of a million characters",
         "N.xml",
         ConfigWith(&ConfigFields_t::m_kLanguage, std::string(1u << 20, 'l')),
         nullptr,
         false,
         false,
         {"Could not open language file: '", "lll... (", " characters)'."},
         false,
         0,
         3,
         true},
        {"configuration with a resource path prefix of a million characters",
         "N.xml",
         ConfigWith(&ConfigFields_t::m_kPrefix, std::string(1u << 20, 'r'), "L"),
         nullptr,
         false,
         false,
         {"ResourcePathPrefix '" + std::string(200, 'r') +
          "... (1048576 characters)' names a folder that is "
          "not there."},
         true,
         1,
         1,
         true},
        // Refused before any of the files it names is read: none could be found.
        {"configuration whose resource path prefix names a folder that is not there",
         "P.xml",
         GalleryConfig("<ResourcePathPrefix><", "<ResourcePathPrefix>nosuchdir/<"),
         nullptr,
         false,
         false,
         {"\"P.xml\" (line 19): ResourcePathPrefix 'nosuchdir/' names a folder that is not there."},
         true,
         1,
         1,
         true},
        // A damaged configuration or dialog: what is wrong, with the file and line, then the program's end.
        {"configuration cut short",
         "C.xml",
         []
         {
             const std::string kConfig = ReadWhole(std::string(TAMSEL_GALLERY_DIR) + "/TamselConfig.xml");
             // The search finds the start of the tag; 22 characters from there are the tag with
             // 17, the "0x" and three digits. The file ends inside the value, so the message has
             // to name the element left open.
             return kConfig.substr(0, kConfig.find("<BackgroundColor>0x") + 22);
         }(),
         nullptr,
         false,
         false,
         {"Error while reading file. Zt_File error code: 4. The file ends before the closing tag of "
          "\"<BackgroundColor>\". (file 'C.xml', line 31)"},
         true,
         1,
         2,
         true},
        {"configuration whose closing tag does not match its opening tag",
         "W.xml",
         GalleryConfig("</Display>", "</Wrong>"),
         nullptr,
         false,
         false,
         {"Caught an exception while reading the configuration file. \"</Wrong>\" closes \"<Display>\". "
          "(file 'W.xml', line 7)"},
         true,
         1,
         2,
         true},
        {"dialog cut short",
         "D.xml",
         []
         {
             const std::string kDialog = facttest::WriteDialogXML(*SmallTree());
             // The last closing tag of that name is the root's. Cutting in front of it leaves both
             // children whole and the list around them open.
             return kDialog.substr(0, kDialog.rfind("</Children>"));
         }(),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"Error while reading file. Zt_File error code: 4. The file ends before the closing tag of "
          "\"<Children>\". (file 'D.xml', line "},
         true,
         1,
         2},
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
        // Frames that are skipped and files that others use: one line each.
        {"movie of grey frames",
         "clip.avi",
         MovieStartingWith(aviwriter::EncodeJpeg(16, 16, aviwriter::Bytes_t(16 * 16, 0x80), 85, 1)),
         nullptr,
         false,
         false,
         {"Movie '", "clip.avi': frame 0 is not shown: it has 1 colour components, not 3."},
         true,
         0,
         1,
         false,
         MovieResources()},
        {"movie whose first frame is cut in half",
         "clip.avi",
         MovieStartingWith(CutInItsScan(aviwriter::PatternFrames(16, 16, 1)[0])),
         nullptr,
         false,
         false,
         {"Movie '", "clip.avi': frame 0 is not shown: its data ends early."},
         true,
         0,
         1,
         false,
         MovieResources()},
        // Shown at once: the dialog starts the movie on its second frame.
        {"movie whose second frame is smaller than its header says",
         "clip.avi",
         []
         {
             // The first frame is right and the second is a whole JPEG of 8 x 8, so it can be
             // decoded and differs in its size alone. The dialog of this row starts at frame 1, so
             // that the short run gets to show it.
             const aviwriter::Bytes_t kMovie =
                 aviwriter::WriteAvi(16, 16,
                                     {aviwriter::PatternFrames(16, 16, 1)[0],
                                      aviwriter::EncodeJpeg(8, 8, aviwriter::Pattern(8, 8, 1))});
             return std::string(kMovie.begin(), kMovie.end());
         }(),
         nullptr,
         false,
         false,
         {"Movie '",
          "clip.avi': frame 1 is 8 x 8, smaller than the movie's 16 x 16: it is drawn at its own size"},
         true,
         0,
         1,
         false,
         {{"D.xml", Replaced(MovieDialog(), "<GUIVideo>\n<VideoID>", "<StartFrame>0<", "<StartFrame>1<"),
           &ConfigFields_t::m_kDialog},
          MovieResources()[1]}},
        {"movie of no time a frame",
         "clip.avi",
         []
         {
             std::string kMovie = MovieStartingWith(aviwriter::PatternFrames(16, 16, 1)[0]);
             // In an AVI file the main header's data begins at byte 32, after 12 bytes of RIFF
             // header, 12 of the list's and 8 of the chunk's, and its first field is the time of a
             // frame in microseconds. The four zero bytes take its place without moving anything.
             return kMovie.replace(32, 4, 4, '\0');
         }(),
         nullptr,
         false,
         false,
         {"Movie '",
          "clip.avi': its frame time of 0 microseconds is under the millisecond the timer counts in; "
          "it plays at 25 frames a second."},
         true,
         0,
         1,
         false,
         MovieResources()},
        // Its text's Rotation, a float's bits, is refused before the text and font IDs after it.
        {"binary dialog with a rich text of unknown texts and fonts",
         "B.bin",
         DataFile("../fuzz/regressions/dialog_binary/rich_text_font_id_2147483647"),
         &ConfigFields_t::m_kDialog,
         false,
         false,
         {"CGUIStreamReaderBinary::ReadInt: Could not convert input (1117782016). The number lies outside 0 "
          "to 3. (file 'B.bin', byte 206)"},
         true,
         1,
         3},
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
        {"configuration of a later version",
         "V.xml",
         GalleryConfig("<FileVersion>6<", "<FileVersion>7<"),
         nullptr,
         false,
         false,
         {"Configurator::LoadConfiguration: Invalid file version 7. This program reads versions 0 to 6. "
          "(file 'V.xml', line 2)"},
         true,
         1,
         2,
         true},
    };
    for (const DamagedCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        // A run of the program for each row, with a scratch folder of its own. The exit code is
        // checked inside; what comes back are the ERROR lines in the order in which they were
        // logged.
        std::vector<std::string> kErrors = RunDamaged(rkCase);
        bool bNamed = false;
        for (const std::string& rkLine : kErrors)
        {
            // Names from files are quoted by their start and length.
            EXPECT_LT(rkLine.size(), 1024u) << rkLine.substr(0, 256);
        }
        if (rkCase.uiMostErrorLines != 0)
        {
            // Zero means that the row sets no limit. The limit is an upper bound, so a row still
            // passes with fewer lines as long as its words are found.
            EXPECT_LE(kErrors.size(), rkCase.uiMostErrorLines) << ::testing::PrintToString(kErrors);
        }
        // A copy for the failure text: kErrors may be cut down to its first line below, and a
        // reader of the failure needs the others too.
        const std::vector<std::string> kAllErrors = kErrors;
        if (rkCase.bFirst && !kErrors.empty())
        {
            kErrors.resize(1);
        }
        for (const std::string& rkLine : kErrors)
        {
            // The words have to meet in one line. Two lines that hold half of them each leave
            // bNamed false, since bAll starts anew for each line.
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

TEST(DamagedFiles, WithoutADisplayTheProgramSaysHowToChooseOneUnlessADriverIsAskedFor)
{
    // Both objects last to the end of the test, so the probe of SDL and the runs of the program
    // below see the same environment without a display.
    CScopedEnv kX11("DISPLAY", nullptr);
    CScopedEnv kWayland("WAYLAND_DISPLAY", nullptr);
    {
        // A console that SDL can draw on is a display without either variable.
        CScopedEnv kDriver("SDL_VIDEODRIVER", nullptr);
        // Asks SDL itself which driver it picks when nothing is named. The expectation of the test
        // holds where SDL finds no real display; where it can draw on a console, the program would
        // rightly start and the test is skipped.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        const std::string kFound = SDL_GetCurrentVideoDriver();
        // Closed again before the program runs, so that the program starts SDL's video part itself
        // under the driver set in the loop. The name was copied into a string before, as the
        // pointer belongs to SDL.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (kFound != "offscreen" && kFound != "dummy")
        {
            GTEST_SKIP() << "SDL draws on '" << kFound << "' here";
        }
    }
    CScratchDir kDir;
    kDir.Write("TamselConfig.xml", BuildConfig(ConfigFields_t()));
    // An empty value asks for no driver.
    for (const char* pcDriver : {"", "dummy"})
    {
        SCOPED_TRACE(pcDriver);
        CScopedEnv kDriver("SDL_VIDEODRIVER", pcDriver);
        CLogCapture kLog;
        const bool bAsked = pcDriver[0] != '\0';
        // RunProgram fills in the dummy driver where the variable is not set at all. The empty
        // value set above counts as set, so the first round reaches the program without a driver
        // and must end with 1.
        EXPECT_EQ(RunProgram({"--resourcepath", kDir.Path("")}), bAsked ? 0 : 1);
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        if (bAsked)
        {
            // The configuration names no dialog, so with a driver this is the one ERROR line left
            // and the run ends with 0. It also shows that the message about the display is gone.
            EXPECT_EQ(kErrors, std::vector<std::string>{"ERROR: StreamGUI: No dialog name configured.\n"});
            continue;
        }
        ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
        for (const char* pcWord :
             {"No display found: neither DISPLAY nor WAYLAND_DISPLAY is set", "SDL_VIDEODRIVER"})
        {
            // The message has to say what was looked for and also name the variable by which a
            // driver can be chosen.
            EXPECT_NE(kErrors[0].find(pcWord), std::string::npos) << kErrors[0];
        }
    }
}

namespace
{
// Presses Ctrl-C when the first line holding the word is logged.
class CCtrlCOnLine : public CLogCapture
{
public:
    // The word is moved into the member, since it was passed by value. It is compared with each
    // new line until the first match.
    explicit CCtrlCOnLine(std::string kWord) : m_kWord(std::move(kWord)) {}
    void OnNotification(const Zt_String& kMessage) override
    {
        // First, because the base class appends the line that m_kLines.back() is about to look at.
        CLogCapture::OnNotification(kMessage);
        if (!m_bPressed && m_kLines.back().find(m_kWord) != std::string::npos)
        {
            // Set before the signal is raised: the handler runs inside raise, and a line logged
            // from then on that holds the word must not raise a second one.
            m_bPressed = true;
            // raise comes back after the handler has run. The program must have set its own
            // handler by now; the default action for SIGINT would end the whole test process.
            raise(SIGINT);
        }
    }
    using CLogCapture::OnNotification;

private:
    std::string m_kWord;
    bool m_bPressed = false;
};
} // namespace

// The interrupt comes in the middle of loading, from inside the log call for the first missing
// file. From there on the program has to leave out the loads that remain, and it ends with 0, as
// this is a wish of the user and not a fault.
TEST(DamagedFiles, CtrlCWhileTheFilesLoadStartsNoLaterLoadAndEndsTheProgramWithoutAFault)
{
    CScratchDir kDir;
    ConfigFields_t kFields;
    // Read in this order; none is there, so each load not skipped would name its file.
    kFields.m_kFonts = "elsewhere";
    kFields.m_kDataPool = "nopool";
    kFields.m_kAnimations = "noanimations";
    kFields.m_kDialog = "nodialog";
    kDir.Write("TamselConfig.xml", BuildConfig(kFields));
    // The fonts are the first of the four to be read, so the signal is raised while the data pool,
    // the animations and the dialog are still to come.
    CCtrlCOnLine kLog("fonts_elsewhere.xml");
    EXPECT_EQ(RunProgram({"--resourcepath", kDir.Path("")}), 0);
    const std::vector<std::string> kErrors = kLog.With("ERROR: ");
    // Proves that the line which triggers the signal was there. Without it the loop below would
    // pass on an empty list.
    ASSERT_FALSE(kErrors.empty());
    for (const std::string& rkLine : kErrors)
    {
        // A load that was not left out would log a line naming nopool, noanimations or nodialog,
        // and that line lacks the word looked for here.
        EXPECT_NE(rkLine.find("fonts_elsewhere.xml"), std::string::npos) << rkLine;
    }
}

// ---------------------------------------------------------------------------------------------
// One bad file among the gallery's own: one line names it, however many of the gallery's
// objects use it.
namespace
{
// A row for RunChangedGallery. Where RunDamaged starts from an almost empty folder, these rows
// start from a working gallery, so that a fault has real users: several objects, IDs or pages that
// share the file. Fields are filled by position, with the optional ones at the end.
struct GalleryCase_t
{
    const char* pcWhat;
    const char* pcFile;
    // The damaged file from the gallery's own.
    std::function<std::string(const std::string&)> kDamage;
    // The page loaded first.
    const char* pcDialog;
    // Looked for in the ERROR line that names the fault. Long messages are split where a path or a
    // count that depends on the run stands between the parts.
    std::vector<std::string> kKeyWords;
    // A setting of the configuration changed as well, when not empty: from, to.
    std::pair<std::string, std::string> kConfigChange = {};
    // Other files changed before the damage, or added when the gallery has none of the name.
    std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> kEdits = {};
    // Arguments given after the resource path; a file named in them is taken from the scratch folder.
    std::vector<std::string> kArguments = {};
    // A refused start also logs the program's end.
    int iExitCode = 0;
    // Where the start page is clicked, once it has called the application, until an ERROR line
    // comes; not when negative.
    std::pair<int, int> kClickAt = {-1, -1};
};

// The gallery's sound list "S" made over: sounds 1 and 2 both play click.wav.
std::string ClickSounds(const std::string&)
{
    std::string kList = "<Sounds>\n<FileVersion>1</FileVersion>\n<IDofFirstSound>1</IDofFirstSound>\n"
                        "<SoundCount>2</SoundCount>\n";
    // Entries are numbered from IDofFirstSound, so the list gives the IDs 1 and 2. Both lead to
    // one file, to show that a bad file is named once and not once for each ID.
    for (int iID = 1; iID <= 2; ++iID)
    {
        kList +=
            "<Sound>\n<SoundPath>click.wav</SoundPath>\n<Permanent>false</Permanent>\n<Comment>SoundID " +
            std::to_string(iID) + "</Comment>\n</Sound>\n";
    }
    return kList + "</Sounds>\n";
}

// The page with its first button that does nothing playing the sound.
std::string PlayingSound(const std::string& kPage, int iID)
{
    // Swaps the first empty command of the page for one that plays the sound. The block put in no
    // longer matches the text looked for, so another call on the result finds the next empty
    // command; ClickingButtons builds on that.
    return Replaced(kPage, "", "<GUICommand>\n<CommandClassID>0</CommandClassID>\n</GUICommand>\n",
                    "<GUIPlaybackSoundCommand>\n" + classid::Command(CGUIPlaybackSoundCmd::COMMAND_CLASS_ID) +
                        "<ClassVersion>1</ClassVersion>\n<SoundID>" + std::to_string(iID) +
                        "</SoundID>\n<ClassVersion>1</ClassVersion>\n"
                        "<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUIPlaybackSoundCommand>\n");
}

// The buttons page with its first three buttons playing sounds 1, 2 and 1.
std::string ClickingButtons(const std::string& kPage)
{
    std::string kChanged = kPage;
    for (int iID : {1, 2, 1})
    {
        // The result goes back in each time, so the three sounds land on three commands, one after
        // the other.
        kChanged = PlayingSound(kChanged, iID);
    }
    return kChanged;
}

// The page with its first object giving the command as it is created.
std::string CommandingAsCreated(const std::string& kPage, const std::string& kCommand)
{
    // Swaps the first empty behaviour of the page for a single-command behaviour. kCommand has to
    // be a whole command block, since it is put between the behaviour's type and its closing tag
    // as it stands. A page without an empty behaviour is reported by Replaced.
    return Replaced(kPage, "", "<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n",
                    classid::Head("GUISingleCmdBehaviour",
                                  classid::Behaviour(CGUISingleCmdBehaviour::BEHAVIOUR_CLASS_ID), 1) +
                        "<BehaviourType>22</BehaviourType>\n" + kCommand + "</GUISingleCmdBehaviour>\n");
}

// The animations page with its first object starting the gallery's chain as it is created.
std::string StartingTheChain(const std::string& kPage)
{
    // The chain is known to the program when the configuration names the animations list. The rows
    // that use this function therefore also change the empty Animations element to A.
    return CommandingAsCreated(
        kPage, classid::Head("GUIStartAnimationChainCmd",
                             classid::Command(CGUIStartAnimationChainCmd::COMMAND_CLASS_ID), 2) +
                   "<AnimationChainID>1</AnimationChainID>\n<ClassVersion>1</ClassVersion>\n"
                   "<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUIStartAnimationChainCmd>\n");
}

// The gallery's description files, the pictures its build drew and its fonts, linked into kDir.
void LinkGallery(CScratchDir& rkDir)
{
    // The pictures lie beside the gallery's resource file: its path up to the last slash, followed
    // by the name of the folder.
    const std::string kRes = TAMSEL_GALLERY_RES;
    const std::string kPictures = kRes.substr(0, kRes.rfind('/')) + "/gallery_pictures";
    for (const std::string& rkFolder : {std::string(TAMSEL_GALLERY_DIR), kPictures})
    {
        DIR* pkDir = opendir(rkFolder.c_str());
        // An ASSERT leaves the function at once, which a function without a return value allows.
        // The loop below may therefore rely on pkDir.
        ASSERT_NE(pkDir, nullptr) << rkFolder;
        for (dirent* pkEntry = readdir(pkDir); pkEntry != nullptr; pkEntry = readdir(pkDir))
        {
            const std::string kName = pkEntry->d_name;
            // Names that begin with a dot are passed over, among them the folder itself and its
            // parent. Where both folders hold the same name, symlink fails for the second and the
            // description file stays; what was not linked is not adopted either.
            if (kName[0] != '.' && symlink((rkFolder + "/" + kName).c_str(), rkDir.Path(kName).c_str()) == 0)
            {
                rkDir.Adopt(kName);
            }
        }
        closedir(pkDir);
    }
    for (const char* pcFont :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"})
    {
        const std::string kFont = fonttest::FindDejaVuFont(pcFont);
        // A font that is not found on the machine is left out here without a failure; a row that
        // depends on it shows it later.
        if (!kFont.empty() && symlink(kFont.c_str(), rkDir.Path(pcFont).c_str()) == 0)
        {
            rkDir.Adopt(pcFont);
        }
    }
}
// A page that shows itself: a fragment container of object ID 990 naming the page, its first child.
std::string ShowingItself(const std::string& kPage, const std::string& kName)
{
    // A container built without a parent, so that the written dialog has it as its root and its
    // block can be cut out. The object ID 990 is the one that ckCopyRefused expects.
    CGUIFragmentContainer kBox(nullptr, 560.0f, 300.0f, 200.0f, 150.0f, ObjectHandle_t(990));
    kBox.SetFragmentName(Zt_String(kName.c_str()));
    const std::string kDialog = facttest::WriteDialogXML(kBox);
    // The block runs from the container's opening tag to the dialog's closing tag, without the
    // file's header, so it can stand among the children of another page.
    const size_t uiStart = kDialog.find("<GUIFragmentContainer>");
    const std::string kObject = kDialog.substr(uiStart, kDialog.find("</Dialog>") - uiStart);
    const std::string kCount = "<ChildCount>";
    // The first ChildCount of the page is the root's. stoi stops at the "<" after the digits, so
    // the value is read without being cut out.
    const size_t uiCount = kPage.find(kCount) + kCount.size();
    const size_t uiCountEnd = kPage.find('\n', uiCount) + 1;
    const int iChildren = std::stoi(kPage.substr(uiCount));
    // The count goes up by one and the container is put right after its line, so it is read as the
    // first child and the other children follow unchanged. Without the higher count the page would
    // be refused for its count and not for showing itself.
    return kPage.substr(0, uiCount) + std::to_string(iChildren + 1) + "</ChildCount>\n" + kObject +
           kPage.substr(uiCountEnd);
}

// PB is the name of the page this is applied to, so the container names the very page it stands
// in. A function of one argument, as the rows need it.
std::string ButtonsShowingThemselves(const std::string& kPage)
{
    return ShowingItself(kPage, "PB");
}

// The copy is refused before it is read: the line names the container and the file it stands in.
const std::vector<std::string> ckCopyRefused = {
    "CGUIFragmentContainer::SetFragmentName: Recursion detected. The fragment container with object ID 990 "
    "names the dialog 'PB'.",
    "(file 'PB.xml', line "};

// The start page calling the application as it is created: the window is up, and it may be clicked.
std::string AnnouncingItsStart(const std::string& kPage)
{
    // The name Example is what CStartWatch looks for in the log. The two have to be changed
    // together, or a row with a click would wait for the whole minute.
    return CommandingAsCreated(
        kPage, classid::Head("GUICallAPICmd", classid::Command(CGUICallAPICmd::COMMAND_CLASS_ID), 1) +
                   "<ApplicationAPI>Example</ApplicationAPI>\n<Parameter></Parameter>\n"
                   "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</"
                   "AdditionalCmdCount>\n</GUICallAPICmd>\n");
}

// The log, and whether the start page has announced itself.
class CStartWatch : public CErrorWatch
{
public:
    // The base class comes first: it stores the line that back() reads and also keeps m_bError up
    // to date.
    void OnNotification(const Zt_String& kMessage) override
    {
        CErrorWatch::OnNotification(kMessage);
        m_bStarted = m_bStarted ||
                     m_kLines.back().find("CallApplicationAPI called with API: Example") != std::string::npos;
    }
    using CErrorWatch::OnNotification;

    // Read by the clicking thread. It holds the clicks back until the start page exists, since a
    // click pushed earlier has no button to meet.
    std::atomic<bool> m_bStarted{false};
};

// Every file of the folder but kLeftOut packed into one resource file, as the gallery's build
// packs its own.
std::string PackAll(CScratchDir& rkDir, const std::string& kName, const std::string& kLeftOut = "")
{
    // Builds one command for the whole folder and runs it once at the end. kLeftOut names a file
    // that has to stay outside the pack; empty, as it is by default, it leaves nothing out.
    std::string kCommand = std::string("'") + TAMSEL_PACK + "' '" + rkDir.Path(kName) + "'";
    DIR* pkDir = opendir(rkDir.Path("").c_str());
    EXPECT_NE(pkDir, nullptr);
    // The condition covers a folder that could not be opened: pkEntry is then null from the start,
    // and readdir is not called with a null pointer.
    for (dirent* pkEntry = pkDir != nullptr ? readdir(pkDir) : nullptr; pkEntry != nullptr;
         pkEntry = readdir(pkDir))
    {
        const std::string kEntry = pkEntry->d_name;
        // The pack itself is not listed, as the tool that writes it runs after the listing is
        // done. Links are packed by their path, so the tool reads the files they lead to.
        if (kEntry[0] != '.' && kEntry != kLeftOut)
        {
            kCommand += " '" + kEntry + "=" + rkDir.Path(kEntry) + "'";
        }
    }
    if (pkDir != nullptr)
    {
        closedir(pkDir);
    }
    kCommand += " >/dev/null";
    EXPECT_EQ(std::system(kCommand.c_str()), 0) << kCommand;
    rkDir.Adopt(kName);
    return kName;
}

// The gallery packed as its build packs it, with the buttons page showing itself and the start page
// announcing itself. The configuration stays loose: the row picks its start page.
std::string PackedShowingItself(const std::string&)
{
    // Works in a folder of its own, apart from the one in which the row is run, and gives back the
    // bytes of the pack. The argument is not used: it would be the old content of a file that the
    // gallery does not have.
    CScratchDir kPacking;
    LinkGallery(kPacking);
    for (const auto& rkEdit : {std::make_pair(std::string("PB.xml"), ButtonsShowingThemselves),
                               std::make_pair(std::string("G.xml"), AnnouncingItsStart)})
    {
        const std::string kPage = rkEdit.second(ReadWhole(kPacking.Path(rkEdit.first)));
        // What stands in the folder is a link to the gallery's own page. It is removed first, so
        // that the write below makes a new file and does not go through the link into the gallery.
        std::remove(kPacking.Path(rkEdit.first).c_str());
        kPacking.Write(rkEdit.first, kPage);
    }
    // PackAll runs first and returns the bare name, which is then read back through the folder's
    // path. The pack has to be in memory before kPacking ends with the function.
    return ReadWhole(kPacking.Path(PackAll(kPacking, "self.res", "TamselConfig.xml")));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A resource ID that its list lacks, named by an object of a gallery page: one line names the ID,
// the object, the file and its line, from loose files as from a resource file, and the ID's
// later uses, however often the page draws, say nothing.
namespace
{
// Set once the program's loop has run for the given time.
class CRunWatch : public CStartWatch
{
public:
    explicit CRunWatch(std::chrono::milliseconds kFor)
        : m_kThread(
              [this, kFor]
              {
                  // The time is not counted from the start of the program but from the moment its
                  // loop runs, so a slow load does not shorten the drawing. The second condition
                  // ends the wait when the watcher is destroyed before a loop has begun, as for a
                  // refused start.
                  while (!m_bDone && !CGUI::ms_bRunning)
                  {
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  }
                  const auto kUntil = std::chrono::steady_clock::now() + kFor;
                  while (!m_bDone && std::chrono::steady_clock::now() < kUntil)
                  {
                      // Sleeps in steps of 10 ms and not for the whole time at once: the
                      // destructor then waits a step and not up to two seconds.
                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  }
                  m_bEnough = true;
              })
    {
    }
    ~CRunWatch() override
    {
        // The thread uses this object's members, so it has to be ended here, before any of them is
        // destroyed.
        m_bDone = true;
        m_kThread.join();
    }

    // Handed to RunProgram as the flag to wait for when a row draws for a while. It is also set
    // when the watcher is stopped early, when nobody reads it any more.
    std::atomic<bool> m_bEnough{false};

private:
    std::atomic<bool> m_bDone{false};
    // Declared last, so that both flags have their values before the thread starts.
    std::thread m_kThread;
};

// The program run on the gallery with the case's changes, until the first ERROR line or, with a
// time, until its loop has run that long; its ERROR lines. Packed, every file is read from one
// resource file, as the gallery is started, and the changed one is there only.
std::vector<std::string> RunChangedGallery(const GalleryCase_t& rkCase, bool bPacked = false,
                                           std::chrono::milliseconds kDrawing = std::chrono::milliseconds(0))
{
    // The order of the steps: link the gallery, make the row's other edits, damage the file, then
    // rewrite the configuration, and pack when all files are final. A fresh folder for each run
    // keeps the gallery itself and the other rows untouched.
    CScratchDir kDir;
    LinkGallery(kDir);
    for (const auto& rkEdit : rkCase.kEdits)
    {
        // For a file that the gallery does not have, the old content is of no use, and the
        // functions that add one take no notice of their argument.
        const std::string kOld = ReadWhole(kDir.Path(rkEdit.first));
        // The entry is a link into the gallery. Writing through it would change the gallery's own
        // file, so the link goes first. The same holds for the two removals below.
        std::remove(kDir.Path(rkEdit.first).c_str());
        kDir.Write(rkEdit.first, rkEdit.second(kOld));
    }
    // Read after the edits, so the file to be damaged may be one that an edit has just added, such
    // as click.wav or gallery.res. An empty text would mean that the name is wrong, and is
    // reported.
    const std::string kOriginal = ReadWhole(kDir.Path(rkCase.pcFile));
    EXPECT_FALSE(kOriginal.empty());
    EXPECT_EQ(0, std::remove(kDir.Path(rkCase.pcFile).c_str()));
    kDir.Write(rkCase.pcFile, rkCase.kDamage(kOriginal));
    // Read after the damage, so that a row which damages the configuration itself has its changes
    // built on and not lost.
    std::string kConfig = ReadWhole(kDir.Path("TamselConfig.xml"));
    EXPECT_EQ(0, std::remove(kDir.Path("TamselConfig.xml").c_str()));
    if (!rkCase.kConfigChange.first.empty())
    {
        // The search begins at the Resources block, where the names of the lists stand, so an
        // equal text further up is not taken.
        kConfig = Replaced(kConfig, "<Resources>", rkCase.kConfigChange.first, rkCase.kConfigChange.second);
    }
    // The gallery starts with page G; the row's page takes its place. For a row that starts with G
    // this puts the same name back.
    kDir.Write("TamselConfig.xml", Replaced(kConfig, "<Resources>", "<Dialog>G<",
                                            std::string("<Dialog>") + rkCase.pcDialog + "<"));
    std::vector<std::string> kArguments{"--resourcepath", kDir.Path("")};
    kArguments.insert(kArguments.end(), rkCase.kArguments.begin(), rkCase.kArguments.end());
    if (bPacked)
    {
        kArguments.push_back("--resourcefile");
        // Packs the whole folder, the configuration included. The other loose links stay beside
        // it; the removal below makes sure that the damaged file can come from the pack alone.
        kArguments.push_back(PackAll(kDir, "packed.res"));
        std::remove(kDir.Path(rkCase.pcFile).c_str());
    }
    std::vector<std::string> kErrors;
    {
        // The block ends the watcher, and with it its thread, before the shared file handler is
        // put back. The lines are copied out before that, as the log goes with the watcher.
        CRunWatch kLog(kDrawing);
        std::unique_ptr<CPoller> pkClicker;
        if (rkCase.kClickAt.first >= 0)
        {
            const std::pair<int, int> kAt = rkCase.kClickAt;
            pkClicker.reset(new CPoller(
                [&kLog, kAt]
                {
                    // Waits for the start page to announce itself, which needs the edit
                    // AnnouncingItsStart in the row, and stops with the first ERROR line.
                    if (kLog.m_bStarted && !kLog.m_bError)
                    {
                        PressAndRelease(kAt);
                    }
                },
                std::chrono::milliseconds(50)));
        }
        // A drawing time of zero means to quit at the first ERROR line; any other time lets the
        // loop run that long, so that repeated lines have a chance to show.
        EXPECT_EQ(rkCase.iExitCode,
                  RunProgram(kArguments, kDrawing.count() == 0 ? &kLog.m_bError : &kLog.m_bEnough));
        pkClicker.reset();
        kErrors = ErrorLines(kLog, true);
    }
    // Done after every run, packed or not, since a row may also load a resource file through its
    // own arguments.
    CScratchDir::Files().UnloadResourceFile();
    CScratchDir::Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_DISK_FIRST;
    return kErrors;
}

// A gallery row with two additions: the text by which the wrong ID is found in the changed page,
// so that its line can be worked out and need not be written down, and whether the page goes on
// asking for that ID.
struct UnlistedIDCase_t
{
    GalleryCase_t kCase;
    // The element naming the ID: the line names its place in the page.
    const char* pcNaming;
    // The page draws the ID over and over: the log is taken after a while of drawing.
    bool bDrawsOn;
};
} // namespace

TEST(DamagedFiles, AResourceIDOutsideItsListIsNamedInOneLineThenItsUsesAreQuiet)
{
    const auto Click = [](const std::string&) { return wavwriter::MakeWavText(wavwriter::cuiRate / 50); };
    // An edit changes one use of an ID and leaves the others on the same page, so the message has
    // to name the object at fault and not just any user. The marker given to Replaced, such as
    // <GUIAnimatedImage>, picks that object out.
    const std::vector<UnlistedIDCase_t> kCases = {
        // Its second frame; the image stack beside it shows the same picture and is left as it is.
        {{"frame of an animated image",
          "PA.xml",
          [](const std::string& kPage)
          { return Replaced(kPage, "<GUIAnimatedImage>", "<ImageID>-63<", "<ImageID>-500<"); },
          "PA",
          {"CGUIResourceManager::RequestImageResource: Invalid image ID -500. Object ID 802 (control ID -41 "
           "on "
           "Element 'GUIAnimatedImage') names image ID -500, which is not in its list."}},
         "<ImageID>-500<",
         true},
        {{"dial of a gauge",
          "PV.xml",
          [](const std::string& kPage)
          { return Replaced(kPage, "", "<GaugeImageID>-66<", "<GaugeImageID>-500<"); },
          "PV",
          {"Invalid image ID -500. Object ID 207 (control ID -12 on Element 'GUIGauge') names image ID "
           "-500"}},
         "<GaugeImageID>-500<",
         true},
        {{"movie of a video",
          "PD.xml",
          [](const std::string& kPage)
          { return Replaced(kPage, "<GUIVideo>", "<VideoID>-1<", "<VideoID>-77<"); },
          "PD",
          {"CGUIResourceManager::RequestGeneralResource: Invalid resource ID. Object ID 607 (control ID -64 "
           "on "
           "Element 'GUIVideo') names general resource ID -77, which is not in its list."}},
         "<VideoID>-77<",
         false},
        {{"headline font of a calendar",
          "PD.xml",
          [](const std::string& kPage)
          { return Replaced(kPage, "", "<HeadLineFont>-1<", "<HeadLineFont>40<"); },
          "PD",
          {"CGUIResourceManager::RequestFontResource: Invalid font ID 40. Object ID 604 (control ID -58 on "
           "Element 'GUICalendar') names font ID 40, which is not in its list."}},
         "<HeadLineFont>40<",
         true},
        // The list holds sounds 1 and 2.
        {{"sound played by a button",
          "PB.xml",
          [](const std::string& kPage) { return PlayingSound(kPage, 7); },
          "PB",
          {"CGUIResourceManager::RequestSoundResource: Invalid sound ID. Object ID 101 (control ID -19 on "
           "Element 'GUIBaseButton') names sound ID 7, which is not in its list."},
          {},
          {{"sounds_S.xml", ClickSounds}, {"click.wav", Click}}},
         "<SoundID>7<",
         false},
        // The on-screen keyboard beside it keeps its layout.
        {{"layout of a keyboard",
          "PK.xml",
          [](const std::string& kPage)
          { return Replaced(kPage, "<GUIKeyboard>", "<Layout>-2<", "<Layout>-7<"); },
          "PK",
          {"CGUIResourceManager::RequestGeneralResource: Invalid resource ID. Object ID 702 (control ID -5 "
           "on "
           "Element 'GUIKeyboard') names general resource ID -7, which is not in its list."}},
         "<Layout>-7<",
         true},
        // The profiler draws its lines twice a second from the start.
        {{"font of the profiler",
          "TamselConfig.xml",
          [](const std::string& kConfig)
          {
              // The block with the limits and the font is added together with the flag, since it
              // is part of the file when profiling is on. Font 40 is an ID that the fonts list
              // does not give.
              return Replaced(kConfig, "", "<ProfilingActive>false</ProfilingActive>\n",
                              "<ProfilingActive>true</ProfilingActive>\n<Profiling>\n"
                              "<MemoryAvailable>1000</MemoryAvailable>\n"
                              "<MemoryUsageWarning>600</MemoryUsageWarning>\n"
                              "<MemoryUsageAlert>800</MemoryUsageAlert>\n<Font>40</Font>\n</Profiling>\n");
          },
          "G",
          {"CGUIResourceManager::RequestFontResource: Invalid font ID 40. The configuration's profiler names "
           "font ID 40, which is not in its list."}},
         "<Font>40<",
         true},
    };
    for (const UnlistedIDCase_t& rkCase : kCases)
    {
        // Where the changed page names the ID.
        const std::string kChanged =
            rkCase.kCase.kDamage(ReadWhole(std::string(TAMSEL_GALLERY_DIR) + "/" + rkCase.kCase.pcFile));
        // Searched in the same changed text that the run will use: the damage is a function of the
        // file's content, so applying it here and in the run gives the same page.
        const size_t uiNaming = kChanged.find(rkCase.pcNaming);
        ASSERT_NE(uiNaming, std::string::npos) << rkCase.kCase.pcWhat;
        // The line ends before the element plus 1 give its line as the log counts it. The closing
        // line break pins that the place is the end of the message.
        const std::string kPlace =
            " (file '" + std::string(rkCase.kCase.pcFile) + "', line " +
            std::to_string(std::count(kChanged.begin(), kChanged.begin() + uiNaming, '\n') + 1) + ")\n";
        for (bool bPacked : {false, true})
        {
            SCOPED_TRACE(std::string(rkCase.kCase.pcWhat) +
                         (bPacked ? ", from a resource file" : ", from loose files"));
            // Two seconds of drawing for an ID that is asked for with each frame, so that a line
            // said again would be caught. The others quit at their first ERROR line.
            const std::vector<std::string> kErrors = RunChangedGallery(
                rkCase.kCase, bPacked, std::chrono::milliseconds(rkCase.bDrawsOn ? 2000 : 0));
            // Exactly one line, both ways: none would mean a silent fault, a second one that later
            // uses are not quiet. The assertion also covers the access to kErrors[0] below.
            ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
            for (const std::string& rkWord : rkCase.kCase.kKeyWords)
            {
                EXPECT_NE(std::string::npos, kErrors[0].find(rkWord)) << kErrors[0];
            }
            EXPECT_NE(std::string::npos, kErrors[0].find(kPlace)) << kErrors[0] << kPlace;
        }
    }
}

// A keyboard layout that the general list gives no file, or a file that is not there: one line for
// each keyboard that asks for it, naming the list, its line and the keyboard.
TEST(DamagedFiles, AKeyboardLayoutWithoutAFileIsOneLineNamingTheListAndTheKeyboard)
{
    const auto ListPath = [](const char* pcPath)
    {
        // Gives back a function with the path bound to it. It keeps the pointer and not a copy,
        // which is enough for the literals passed in.
        return [pcPath](const std::string& kList)
        {
            return Replaced(kList, "", "<ResourcePath>keyboard_layout.xml<",
                            std::string("<ResourcePath>") + pcPath + "<");
        };
    };
    const std::string kListed = "The list 'other_resources_G.xml' names it at line 16. Object ID ";
    const struct
    {
        GalleryCase_t kCase;
        std::vector<std::string> kLines;
    } akCases[] = {
        {{"empty path", "other_resources_G.xml", ListPath(""), "PK", {}},
         {"ERROR: CGUIResourceManager::RequestGeneralResource: No path is set for resource ID -2. Could not "
          "load resource. " +
              kListed +
              "702 (control ID -5 on Element 'GUIKeyboard') asks for it. (file 'PK.xml', line 342)\n",
          "ERROR: CGUIResourceManager::RequestGeneralResource: No path is set for resource ID -2. Could not "
          "load resource. " +
              kListed +
              "703 (control ID -70 on Element 'OnScreenKeyboard') asks for it. (file 'PK.xml', line 381)\n"}},
        // The file is named once, by the first keyboard that asks for it.
        {{"file that is not there", "other_resources_G.xml", ListPath("kb_missing.xml"), "PK", {}},
         {"ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file 'kb_missing.xml'. The "
          "file "
          "is not there. " +
          kListed + "702 (control ID -5 on Element 'GUIKeyboard') asks for it. (file 'PK.xml', line 342)\n"}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kCase.pcWhat);
        // The whole list of lines is compared, so their number and order count too. An empty path
        // is told by both keyboards, a missing file by the first that asks. One second of running
        // gives a repeated line time to appear.
        EXPECT_EQ(RunChangedGallery(rkCase.kCase, false, std::chrono::milliseconds(1000)), rkCase.kLines);
    }
}

namespace
{
// The damaged files, one case each, so that the shards of a run take them side by side.
std::vector<GalleryCase_t> DamagedGalleryCases()
{
    // The functions here are shared by several rows. They take the old content because the table's
    // type asks for it, and most of them make a new content without looking at it.
    const auto Empty = [](const std::string&) { return std::string(); };
    const auto Click = [](const std::string&) { return wavwriter::MakeWavText(wavwriter::cuiRate / 50); };
    const auto Bitmaps = [](const std::string&) { return fonttest::BdfFont(13); };
    // One letter less in the name, so that the configuration is sound and the file it names is the
    // thing not found. Used for two start pages, to show that the line does not depend on the
    // page.
    const auto MisspeltLanguage = [](const std::string& kConfig)
    { return Replaced(kConfig, "<Resources>", "<Language>gallery<", "<Language>galery<"); };
    // The language file saved as UTF-16 with its byte order mark; the gallery's texts are ASCII.
    const auto AsUTF16 = [](bool bBigEndian)
    {
        return [bBigEndian](const std::string& kText)
        {
            // FE FF is the byte order mark with the high byte first, FF FE with the low byte
            // first. Both are written byte by byte, so the result does not depend on the machine.
            std::string kUnits = bBigEndian ? "\xFE\xFF" : "\xFF\xFE";
            // A UTF-8 byte order mark, the three bytes EF BB BF, is passed over, as it would
            // otherwise turn up as three characters behind the new mark.
            for (char cByte : kText.substr(kText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0))
            {
                // An ASCII character gets a zero byte in front of it or behind it: "A" becomes 00
                // 41 or 41 00. Bytes above 127 would need real decoding, which the ASCII texts of
                // the gallery spare.
                kUnits += bBigEndian ? std::string(1, '\0') + cByte : std::string(1, cByte) + '\0';
            }
            return kUnits;
        };
    };
    // Several expected numbers follow from the edit. Nine keys of weight 1 and one of 250 give
    // 259, past 255. A wheel from 0 to 100000 in steps of 1 has 100001 entries. 70000 images from
    // ID -77 end at -77 + 69999 = 69922. Two rows of 600000 columns are 1200000 values. 19
    // properties from 2147483647 run to 2147483665, of which the first alone is a valid ID.
    const std::vector<GalleryCase_t> kCases = {
        // Four image IDs show button.png.
        {"empty picture",
         "button.png",
         Empty,
         "PB",
         {"Vorb could not load image 'button.png'. The file '", "button.png' exists but is empty."}},
        {"picture of garbage",
         "button.png",
         [](const std::string&) { return Garbage(3000, 0x13); },
         "PB",
         {"Vorb could not load image 'button.png'. It is refused: it is no JPEG, PNG"}},
        // Both keyboards read the layout.
        {"empty keyboard layout",
         "keyboard_layout.xml",
         Empty,
         "PK",
         {"Can not open file 'keyboard_layout.xml'. The file '",
          "keyboard_layout.xml' exists but is empty."}},
        {"keyboard layout with a row weighing past 255",
         "keyboard_layout.xml",
         [](const std::string& kLayout) { return Replaced(kLayout, "<Row", "<Weight>1<", "<Weight>250<"); },
         "PK",
         {"The key weights of row 1 of page 1 add up to 259, more than 255", "keyboard_layout.xml')"}},
        {"keyboard layout with a row whose keys all weigh 0",
         "keyboard_layout.xml",
         [](std::string kLayout)
         {
             // The ten keys of the first row.
             for (int i = 0; i < 10; ++i)
             {
                 // Each round changes the first weight of 1 that is left after the first row's
                 // start. A weight already set to 0 no longer matches, so ten rounds go through
                 // the ten keys; one round more would reach into the next row.
                 kLayout = Replaced(kLayout, "<Row", "<Weight>1<", "<Weight>0<");
             }
             return kLayout;
         },
         "PK",
         {"Row weights add up to 0; its keys get no width. Every key of row 1 of page 1 weighs 0. (file '",
          "keyboard_layout.xml')"}},
        {"keyboard layout with a page whose only row holds no key",
         "keyboard_layout.xml",
         [](const std::string& kLayout)
         {
             // Cuts out what stands between the first Rows element and the end of the first page,
             // and puts one row without keys in its place. The later pages stay, so the fault
             // concerns page 1 alone.
             return kLayout.substr(0, kLayout.find("<Rows>")) +
                    "<Rows>1</Rows>\n<Row>\n<NumKeys>0</NumKeys>\n</Row>\n" +
                    kLayout.substr(kLayout.find("</Page>"));
         },
         "PK",
         {"Row 1 of page 1, its only row, holds no key; the page shows no keys. (file '",
          "keyboard_layout.xml')"}},
        {"wheel whose range passes the cap",
         "PL.xml",
         [](const std::string& kPage)
         { return Replaced(kPage, "<ObjectID>404<", "<MaxValue>59<", "<MaxValue>100000<"); },
         "PL",
         {"CGUIWheel::CreateNodesFromRange Too many entries! The range of object 404 from 0 to 100000 in "
          "steps of 1 "
          "holds 100001 entries, more than the 100000 a wheel takes",
          "(file 'PL.xml', line "}},
        {"empty movie",
         "clip.avi",
         Empty,
         "PD",
         {"Can not open file 'clip.avi'. The file '", "clip.avi' exists but is empty."}},
        {"empty language file",
         "gallery.lng",
         Empty,
         "G",
         {"Encountered invalid text ID 1. The language file 'gallery.lng' holds 0 texts. (file 'G.xml', "
          "line "}},
        // The gallery names a default font that has a file, so the text is still drawn.
        {"text of the start page in a font nobody registered",
         "G.xml",
         [](const std::string& kPage)
         { return Replaced(kPage, "<TextID>1<", "<TextFontID>-1<", "<TextFontID>50<"); },
         "G",
         {"Font ID 50 of the text of object ",
          " is not registered; the text is drawn with the default font -1 "
          "(file 'G.xml', line "}},
        // The designer's fault lies in the list, which the line names with the IDs it gives.
        {"fonts list that starts past the fonts the pages name",
         "fonts_F.xml",
         [](const std::string& kList)
         { return Replaced(kList, "", "<IDofFirstFont>-2<", "<IDofFirstFont> 12<"); },
         "G",
         {"The font for ID -1 was not registered. The list '", "fonts_F.xml' gives IDs 12 to 24."}},
        // The list gives the ID without a file: the first text that names it is named with it.
        {"fonts list that gives the default font no file",
         "fonts_F.xml",
         [](const std::string& kList)
         { return Replaced(kList, "<Comment>FontID -2</Comment>", "DejaVuSans.ttf", ""); },
         "G",
         {"The font for ID -1 was not registered. The list '", "fonts_F.xml' gives IDs -2 to 10. Object ID ",
          " asks for it. (file 'G.xml', line "}},
        // Every text of the page takes its text from the language file.
        {"language file that is not there, on the start page",
         "TamselConfig.xml",
         MisspeltLanguage,
         "G",
         {"Could not open language file: '", "galery.lng'.", "named in \"TamselConfig.xml\" (line 28)."}},
        {"language file that is not there, on the lists page",
         "TamselConfig.xml",
         MisspeltLanguage,
         "PL",
         {"Could not open language file: '", "galery.lng'.", "named in \"TamselConfig.xml\" (line 28)."}},
        // The default font's file: the texts have no font to fall back on.
        {"empty regular font, on the start page",
         "DejaVuSans.ttf",
         Empty,
         "G",
         {"from file 'DejaVuSans.ttf'. It is empty."}},
        {"empty regular font, on the rich text page",
         "DejaVuSans.ttf",
         Empty,
         "PX",
         {"from file 'DejaVuSans.ttf'. It is empty."}},
        {"empty bold font",
         "DejaVuSans-Bold.ttf",
         Empty,
         "PX",
         {"from file 'DejaVuSans-Bold.ttf'. It is empty."}},
        // Fonts of bitmaps only, of a size none of the gallery's fonts asks for.
        {"regular font of bitmaps, on the start page",
         "DejaVuSans.ttf",
         Bitmaps,
         "G",
         {"The file 'DejaVuSans.ttf' of font -2 has no scalable outlines, and size 11 is not available: it "
          "holds bitmaps of 13 pixels only."}},
        {"regular font of bitmaps, on the rich text page",
         "DejaVuSans.ttf",
         Bitmaps,
         "PX",
         {"The file 'DejaVuSans.ttf' of font -2 has no scalable outlines"}},
        {"bold font of bitmaps",
         "DejaVuSans-Bold.ttf",
         Bitmaps,
         "PX",
         {"The file 'DejaVuSans-Bold.ttf' of font 1 has no scalable outlines, and size 16 is not available"}},
        {"bold font misspelled in the font list",
         "fonts_F.xml",
         [](const std::string& kList)
         { return Replaced(kList, "<FontCount>", "DejaVuSans-Bold.ttf", "DejaVuSans-Bld.ttf"); },
         "PX",
         {"Could not open the file 'DejaVuSans-Bld.ttf' of font 1. The file is not there."}},
        // Lists read at the start: the file handler names the empty file, and its reader adds nothing.
        {"empty data pool", "datapool.xml", Empty, "G", {"datapool.xml' exists but is empty."}},
        {"empty image list", "images_I.xml", Empty, "G", {"images_I.xml' exists but is empty."}},
        {"empty general-resource list",
         "other_resources_G.xml",
         Empty,
         "G",
         {"other_resources_G.xml' exists but is empty."}},
        {"empty properties", "properties_P.xml", Empty, "G", {"properties_P.xml' exists but is empty."}},
        {"empty font list", "fonts_F.xml", Empty, "G", {"fonts_F.xml' exists but is empty."}},
        {"empty animations",
         "animations_A.xml",
         Empty,
         "G",
         {"animations_A.xml' exists but is empty."},
         {"<Animations><", "<Animations>A<"}},
        // The animations page starts the chain of the animations read at the start.
        {"animation of an object that is not there",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<AnimatedObject>811<", "<AnimatedObject>99999<"); },
         "PA",
         {"animations_A.xml', line ", "Animation 1 ", "object ID 99999"},
         {"<Animations><", "<Animations>A<"},
         {{"PA.xml", StartingTheChain}}},
        {"chain naming an animation that is not there",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "<AnimationChain>", "<AnimationID>2<", "<AnimationID>77<"); },
         "PA",
         {"animations_A.xml', line ", "chain 1 ", "animation ID 77"},
         {"<Animations><", "<Animations>A<"},
         {{"PA.xml", StartingTheChain}}},
        // A count or an ID that a block cannot take, on the gallery's own pages: one line, and the
        // page is read on.
        {"chain of NofAnimations -1 before its animations",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<NofAnimations>3<", "<NofAnimations>-1<"); },
         "PA",
         {"CGUIAnimationChain::ReadFromStream: The description gives animation chain 1 the negative "
          "NofAnimations -1; it reads the 3 animations the file holds. (file 'animations_A.xml', line 75)"},
         {"<Animations><", "<Animations>A<"},
         {{"PA.xml", StartingTheChain}}},
        {"start page's colour of property ID 2147483647",
         "G.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<BackgroundColor>0x0<", "<BackgroundColor>2147483647<"); },
         "G",
         {"gives BackgroundColor the property ID 2147483647, which no property has",
          "(file 'G.xml', line 147)"}},
        {"behaviours page's hotkeys of NumberOfKeyMappings -1",
         "PE.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<NumberOfKeyMappings>2<", "<NumberOfKeyMappings>-1<"); },
         "PE",
         {"gives a hotkeys behaviour the negative NumberOfKeyMappings -1; it reads the 2 key mappings the "
          "file "
          "holds. (file 'PE.xml', line 24)"}},
        {"behaviours page's multi-command behaviour of BehaviourCount -1",
         "PE.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<BehaviourCount>28<", "<BehaviourCount>-1<"); },
         "PE",
         {"gives a multi-command behaviour the negative BehaviourCount -1; it reads the 28 commands the file "
          "holds."}},
        // A count other than the entries its list holds: named at the count, and the entries are read.
        {"behaviours page's hotkeys of NumberOfKeyMappings 1 of 2",
         "PE.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<NumberOfKeyMappings>2<", "<NumberOfKeyMappings>1<"); },
         "PE",
         {"CGUIHotkeysBehaviour::ReadFromStream: Object ID ",
          "gives a hotkeys behaviour NumberOfKeyMappings 1, but the file holds 2 key mappings; it reads the "
          "2. "
          "(file 'PE.xml', line 24)"}},
        {"behaviours page's hotkeys of NumberOfKeyMappings 3 of 2",
         "PE.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<NumberOfKeyMappings>2<", "<NumberOfKeyMappings>3<"); },
         "PE",
         {"gives a hotkeys behaviour NumberOfKeyMappings 3, but the file holds 2 key mappings; it reads the "
          "2. "
          "(file 'PE.xml', line 24)"}},
        {"behaviours page's multi-command behaviour of BehaviourCount 27 of 28",
         "PE.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<BehaviourCount>28<", "<BehaviourCount>27<"); },
         "PE",
         {"CGUIMultiCmdBehaviour::ReadFromStream: Object ID ",
          "gives a multi-command behaviour BehaviourCount 27, but the file holds 28 commands; it reads the "
          "28. "
          "(file 'PE.xml', line 294)"}},
        {"behaviours page's multi-command behaviour of BehaviourCount 0 of 28",
         "PE.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<BehaviourCount>28<", "<BehaviourCount>0<"); },
         "PE",
         {"gives a multi-command behaviour BehaviourCount 0, but the file holds 28 commands; it reads the "
          "28. "
          "(file 'PE.xml', line 294)"}},
        {"behaviours page's composite behaviour of NumberOfBehaviours 1 of 2",
         "PE.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<NumberOfBehaviours>2<", "<NumberOfBehaviours>1<"); },
         "PE",
         {"CGUICompositeBehaviour::ReadFromStream: Object ID ",
          "gives a composite behaviour NumberOfBehaviours 1, but the file holds 2 behaviours; it reads the "
          "2. "
          "(file 'PE.xml', line 1116)"}},
        {"properties of PropertyCount 18 of 19",
         "properties_P.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<PropertyCount>19<", "<PropertyCount>18<"); },
         "G",
         {"CGUIProperties::ReadGlobalPropertiesFromFile: PropertyCount 18, but the file holds 19 properties; "
          "it "
          "reads the 19. (file 'properties_P.xml', line 4)"}},
        {"properties of PropertyCount 0 of 19",
         "properties_P.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<PropertyCount>19<", "<PropertyCount>0<"); },
         "G",
         {"CGUIProperties::ReadGlobalPropertiesFromFile: PropertyCount 0, but the file holds 19 properties; "
          "it "
          "reads the 19. (file 'properties_P.xml', line 4)"}},
        {"image list of ImageCount one past its images",
         "images_I.xml",
         [](const std::string& kFile) { return Replaced(kFile, "", "<ImageCount>78<", "<ImageCount>79<"); },
         "G",
         {"CGUIResourceManager::RegisterImageResourcesFromFile: ImageCount 79, but the file holds 78 images; "
          "it "
          "reads the 78. (file 'images_I.xml', line 4)"}},
        {"data pool of NumberOfEntries one past its entries",
         "datapool.xml",
         [](const std::string& kPool)
         { return Replaced(kPool, "", "<NumberOfEntries>3<", "<NumberOfEntries>4<"); },
         "G",
         {"CGUIDataPool::ReadDataPoolFromFile: NumberOfEntries 4, but the file holds 3 entries; it reads the "
          "3. "
          "(file 'datapool.xml', line 4)"}},
        {"animations of AnimationCount one past its animations",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<AnimationCount>3<", "<AnimationCount>4<"); },
         "PA",
         {"CGUIAnimationHandler::ReadAnimationsFromFile: AnimationCount 4, but the file holds 3 animations; "
          "it "
          "reads the 3. (file 'animations_A.xml', line 3)"},
         {"<Animations><", "<Animations>A<"},
         {{"PA.xml", StartingTheChain}}},
        {"keyboard layout of Pages 3 of 4",
         "keyboard_layout.xml",
         [](const std::string& kLayout) { return Replaced(kLayout, "", "<Pages>4<", "<Pages>3<"); },
         "PK",
         {"KeyboardLayoutFile::ReadCount: Pages 3, but the file holds 4 pages; it reads the 4. (file '",
          "keyboard_layout.xml', line "}},
        {"keyboard layout of Pages 0 of 4",
         "keyboard_layout.xml",
         [](const std::string& kLayout) { return Replaced(kLayout, "", "<Pages>4<", "<Pages>0<"); },
         "PK",
         {"KeyboardLayoutFile::ReadCount: Pages 0, but the file holds 4 pages; it reads the 4. (file '"}},
        // The page is refused; the program ends.
        {"start page's root of a class version to come",
         "G.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<ClassVersion>1</ClassVersion>", "<ClassVersion>99</ClassVersion>"); },
         "G",
         {"GUICompositeObject::ReadFromStream: Incompatible class version! Current version is 1, read "
          "version is "
          "99. (file 'G.xml', line 5)"},
         {},
         {},
         {},
         1},
        {"data page's chart of LineColors -1 before its colours",
         "PD.xml",
         [](const std::string& kFile) { return Replaced(kFile, "", "<LineColors>2<", "<LineColors>-1<"); },
         "PD",
         {"CGUIChart::ReadFromStream: Object ID ", "gives a chart the negative LineColors -1; it reads the 2 "
                                                   "colours the file holds. (file 'PD.xml', line 302)"}},
        {"start page's command of AdditionalCmdCount -1 before its additional command",
         "G.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<AdditionalCmdCount>1<", "<AdditionalCmdCount>-1<"); },
         "G",
         {"gives a command the negative AdditionalCmdCount -1; it reads the 1 additional command the file "
          "holds. (file 'G.xml', line 642)"}},
        // Two sound IDs of one file, played by three buttons.
        {"empty sound",
         "click.wav",
         Empty,
         "PB",
         {"click.wav' exists but is empty."},
         {},
         {{"sounds_S.xml", ClickSounds}, {"click.wav", Click}, {"PB.xml", ClickingButtons}}},
        {"sound of garbage",
         "click.wav",
         [](const std::string&) { return Garbage(3000, 0x13); },
         "PB",
         {"CSndWrapSDL::LoadSnd() : MixLoadWav() error: ", "click.wav'"},
         {},
         {{"sounds_S.xml", ClickSounds}, {"click.wav", Click}, {"PB.xml", ClickingButtons}}},
        // The chart's entry asks for more values than an entry holds; the count comes before them.
        {"data-pool entry of more values than an entry may hold",
         "datapool.xml",
         [](const std::string& kPool)
         { return Replaced(kPool, "", "<ColumnCount>20<", "<ColumnCount>600000<"); },
         "G",
         {"CGUIDataPool::ReadDataPoolFromFile: Entry 0 holds 2 rows of 600000 columns, 1200000 values, more "
          "than the 1048576 values an entry may hold. (file 'datapool.xml', line 11)"}},
        {"language file in UTF-16, little-endian",
         "gallery.lng",
         AsUTF16(false),
         "G",
         {"gallery.lng' is UTF-16 (byte order mark FF FE); language files are read as UTF-8."}},
        {"language file in UTF-16, big-endian",
         "gallery.lng",
         AsUTF16(true),
         "G",
         {"gallery.lng' is UTF-16 (byte order mark FE FF); language files are read as UTF-8."}},
        // Latin-1: the non-breaking space cannot start a UTF-8 sequence, so the text is blank.
        {"language file with a line in Latin-1",
         "gallery.lng",
         [](const std::string&) { return std::string("Tamsel\xA0gallery\r\n"); },
         "G",
         {"gallery.lng' holds bytes that are not UTF-8 in 1 line, the first line 1;"}},
        {"resource file cut short beside the loose files",
         "gallery.res",
         [](const std::string& kFile) { return kFile.substr(0, 200000); },
         "G",
         {"26 of 77 files lie outside the resource file '", "gallery.res' (200000 bytes)"},
         {},
         {{"gallery.res", [](const std::string&) { return ReadWhole(TAMSEL_GALLERY_RES); }}},
         {"--resourcefile", "gallery.res"}},
        {"image list past the resource lists' limit",
         "images_I.xml",
         [](const std::string& kList)
         { return Replaced(kList, "", "<ImageCount>78<", "<ImageCount>70000<"); },
         "G",
         {"ImageCount 70000 from ID -77 runs to ID 69922, past the limit of 65535 entries above ID 0.",
          "The file is 'images_I.xml' (line 4)."}},
        // Counts and IDs of the lists out of range, each named in one line with its file and line; a
        // number past 32 bits is no number of the file. Both keyboards of the page read the layout.
        {"data pool of 4294967296 entries",
         "datapool.xml",
         [](const std::string& kPool)
         { return Replaced(kPool, "", "<NumberOfEntries>3<", "<NumberOfEntries>4294967296<"); },
         "G",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (4294967296). The number does not fit in 32 "
          "bits. (file 'datapool.xml', line 4)"}},
        {"data pool of -1 entries",
         "datapool.xml",
         [](const std::string& kPool)
         { return Replaced(kPool, "", "<NumberOfEntries>3<", "<NumberOfEntries>-1<"); },
         "G",
         {"CGUIDataPool::ReadDataPoolFromFile: The negative NumberOfEntries -1; it reads the 3 entries the "
          "file holds. (file 'datapool.xml', line 4)"}},
        {"properties of PropertyCount 4294967296",
         "properties_P.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<PropertyCount>19<", "<PropertyCount>4294967296<"); },
         "G",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (4294967296). The number does not fit in 32 "
          "bits. (file 'properties_P.xml', line 4)"}},
        {"properties from ID 2147483647",
         "properties_P.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<IDofFirstProp>-18<", "<IDofFirstProp>2147483647<"); },
         "G",
         {"CGUIProperties::ReadGlobalPropertiesFromFile: IDofFirstProp 2147483647 in file 'properties_P.xml' "
          "(line 3) gives its 19 properties the IDs 2147483647 to 2147483665; 18 of them lie outside the "
          "property IDs -18 to 2147483647. A property whose ID has none is added as a new property under the "
          "first free ID."}},
        {"properties from ID -2147483648",
         "properties_P.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<IDofFirstProp>-18<", "<IDofFirstProp>-2147483648<"); },
         "G",
         {"IDofFirstProp -2147483648 in file 'properties_P.xml' (line 3) gives its 19 properties the IDs "
          "-2147483648 to -2147483630; 19 of them lie outside the property IDs -18 to 2147483647."}},
        {"keyboard layout of a key with 4294967296 sub-keys",
         "keyboard_layout.xml",
         [](const std::string& kLayout)
         { return Replaced(kLayout, "", "<NumSubKeys>0<", "<NumSubKeys>4294967296<"); },
         "PK",
         {"LoadLayout: Caught a streaming exception.", "keyboard_layout.xml' (Line 14) ",
          "CGUIStreamReaderXML::ReadInt: Could not convert input (4294967296). The number does not fit in 32 "
          "bits. (file '",
          "keyboard_layout.xml', line 14)"}},
        {"keyboard layout of a key with -1 sub-keys",
         "keyboard_layout.xml",
         [](const std::string& kLayout)
         { return Replaced(kLayout, "", "<NumSubKeys>0<", "<NumSubKeys>-1<"); },
         "PK",
         {"KeyboardLayoutFile::ReadCount: The negative NumSubKeys -1; it reads no sub-keys. (file '",
          "keyboard_layout.xml', line 14) Object ID "}},
        // Both keyboards of the page drop the fifth page.
        {"keyboard layout of five pages",
         "keyboard_layout.xml",
         [](const std::string& kLayout)
         {
             const std::string kLastPage = kLayout.substr(kLayout.rfind("<Page>"));
             // The copy of the last page goes in after the last closing tag: 7 characters for the
             // tag and 1 for its line end. The position comes from the unchanged text, which is
             // right because replacing 4 by 5 keeps the length. Without the count of 5 a line
             // about the count would come as well.
             return Replaced(kLayout, "", "<Pages>4<", "<Pages>5<")
                 .insert(kLayout.rfind("</Page>") + 8, kLastPage.substr(0, kLastPage.find("</Page>") + 8));
         },
         "PK",
         {"CGUIKeyboard::LoadLayout: More than four pages; the pages beyond the fourth are dropped. (file '",
          "keyboard_layout.xml', line ",
          " Object ID 702 (control ID -5 on Element 'GUIKeyboard') loads it."}},
        {"configuration with a layer of ID -1 and no width",
         "TamselConfig.xml",
         [](const std::string& kConfig)
         {
             // Two faults in one layer, to show that they are told together in one line. The inner
             // call sets the ID, the outer one the width.
             return Replaced(Replaced(kConfig, "<Layer>", "<ID>1<", "<ID>-1<"), "<Layer>", "<Width>370<",
                             "<Width>0<");
         },
         "G",
         {"Configurator::LoadConfiguration: \"TamselConfig.xml\" (line 11): Skipped invalid layer -1: its "
          "ID -1 is negative; its Width is 0."}},
        // SDL takes no window past its limit.
        {"configuration with a screen too large for a window",
         "TamselConfig.xml",
         [](const std::string& kConfig)
         {
             // Both values still fit in 32 bits, so the configuration is read without complaint
             // and it is SDL that turns the window down. The message then has to say where the
             // numbers came from.
             return Replaced(Replaced(kConfig, "", "<ScreenWidth>800<", "<ScreenWidth>2147483647<"), "",
                             "<ScreenHeight>480<", "<ScreenHeight>2147483647<");
         },
         "G",
         {"SDL_CreateWindow() failed for a window of 2147483647 x 2147483647 pixels: ",
          "The width comes from \"TamselConfig.xml\" (line 4), the height from \"TamselConfig.xml\" (line "
          "5)."},
         {},
         {},
         {},
         1},
        {"screen height too large for a window, given as an option",
         "TamselConfig.xml",
         [](const std::string& kConfig) { return kConfig; },
         "G",
         {"SDL_CreateWindow() failed for a window of 800 x 20000 pixels: ",
          "The width comes from \"TamselConfig.xml\" (line 4), the height from option --screenheight."},
         {},
         {},
         {"--screenheight", "20000"},
         1},
        {"regular font cut in half",
         "DejaVuSans.ttf",
         [](const std::string& kFont) { return kFont.substr(0, kFont.size() / 2); },
         "G",
         {"FreeType returned error code 2 (unknown file format). Could not load font with id -1 from file "
          "'DejaVuSans.ttf'"}},
        // A page that shows itself shows no copy of itself, from loose files as from a resource file; the
        // start page's "Buttons" goes there.
        {"page showing itself, as the start page", "PB.xml", ButtonsShowingThemselves, "PB", ckCopyRefused},
        {"page showing itself in a resource file, as the start page",
         "PB.xml",
         ButtonsShowingThemselves,
         "PB",
         ckCopyRefused,
         {},
         {{"self.res", PackedShowingItself}},
         {"--resourcefile", "self.res"}},
        {"page showing itself, opened from the start page",
         "PB.xml",
         ButtonsShowingThemselves,
         "G",
         ckCopyRefused,
         {},
         {{"G.xml", AnnouncingItsStart}},
         {},
         0,
         {200, 115}},
        {"page showing itself in a resource file, opened from the start page",
         "PB.xml",
         ButtonsShowingThemselves,
         "G",
         ckCopyRefused,
         {},
         {{"self.res", PackedShowingItself}},
         {"--resourcefile", "self.res"},
         0,
         {200, 115}},
        // Numbers of the lists read whole and into the range of their field.
        {"properties of PropertyCount 1e3",
         "properties_P.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<PropertyCount>19<", "<PropertyCount>1e3<"); },
         "G",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (1e3). (file 'properties_P.xml', line 4)"}},
        // The list's own line carries the reader's reason: one line, not the reader's and then the list's.
        {"image list of ImageCount 1e3",
         "images_I.xml",
         [](const std::string& kFile) { return Replaced(kFile, "", "<ImageCount>78<", "<ImageCount>1e3<"); },
         "G",
         {"CGUIResourceManager::RegisterImageResourcesFromFile: Caught a streaming exception.",
          "CGUIStreamReaderXML::ReadInt: Could not convert input (1e3). (file 'images_I.xml', line 4)"}},
        {"sound list of an empty SoundCount",
         "sounds_S.xml",
         [](const std::string& kFile) { return Replaced(kFile, "", "<SoundCount>11<", "<SoundCount><"); },
         "G",
         {"CGUIResourceManager::RegisterSoundResourcesFromFile: Caught a streaming exception.",
          "CGUIStreamReaderXML::ReadInt: Could not convert input (). (file 'sounds_S.xml', line 4)"}},
        {"data-pool entry of ColumnCount 2e1",
         "datapool.xml",
         [](const std::string& kPool)
         { return Replaced(kPool, "", "<ColumnCount>20<", "<ColumnCount>2e1<"); },
         "G",
         {"CGUIStreamReaderXML::ReadUInt: Could not convert input (2e1). (file 'datapool.xml', line 11)"}},
        {"data pool of an empty NumberOfEntries",
         "datapool.xml",
         [](const std::string& kPool)
         { return Replaced(kPool, "", "<NumberOfEntries>3<", "<NumberOfEntries><"); },
         "G",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (). (file 'datapool.xml', line 4)"}},
        // The tails of the counts: a negative count, or a table's count other than the values held, is
        // named at its line and the entries are read as the file holds them; a keyboard layout's type no
        // page or key has is named and read, and a layer no screen is drawn in is skipped, each in one
        // line at its place.
        {"properties of PropertyCount -1",
         "properties_P.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<PropertyCount>19<", "<PropertyCount>-1<"); },
         "G",
         {"CGUIProperties::ReadGlobalPropertiesFromFile: The negative PropertyCount -1; it reads the 19 "
          "properties the file holds. (file 'properties_P.xml', line 4)"}},
        {"image list of ImageCount -1",
         "images_I.xml",
         [](const std::string& kFile) { return Replaced(kFile, "", "<ImageCount>78<", "<ImageCount>-1<"); },
         "G",
         {"CGUIResourceManager::RegisterImageResourcesFromFile: The negative ImageCount -1; it reads the 78 "
          "images the file holds. (file 'images_I.xml', line 4)"}},
        {"data-pool chart entry of RowCount 0 of 2",
         "datapool.xml",
         [](const std::string& kPool) { return Replaced(kPool, "", "<RowCount>2<", "<RowCount>0<"); },
         "G",
         {"CGUIDataPool::ReadDataPoolFromFile: Entry 0 gives RowCount 0, but the file holds 40 values, 2 "
          "rows "
          "of its ColumnCount 20; it reads the 2. (file 'datapool.xml', line 10)"}},
        {"data-pool chart entry of RowCount 1 of 2",
         "datapool.xml",
         [](const std::string& kPool) { return Replaced(kPool, "", "<RowCount>2<", "<RowCount>1<"); },
         "G",
         {"CGUIDataPool::ReadDataPoolFromFile: Entry 0 gives RowCount 1, but the file holds 40 values, 2 "
          "rows "
          "of its ColumnCount 20; it reads the 2. (file 'datapool.xml', line 10)"}},
        {"data-pool chart entry of RowCount 3 of 2",
         "datapool.xml",
         [](const std::string& kPool) { return Replaced(kPool, "", "<RowCount>2<", "<RowCount>3<"); },
         "G",
         {"CGUIDataPool::ReadDataPoolFromFile: Entry 0 gives RowCount 3, but the file holds 40 values, 2 "
          "rows "
          "of its ColumnCount 20; it reads the 2. (file 'datapool.xml', line 10)"}},
        {"animations of AnimationCount -1",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<AnimationCount>3<", "<AnimationCount>-1<"); },
         "PA",
         {"CGUIAnimationHandler::ReadAnimationsFromFile: The negative AnimationCount -1; it reads the 3 "
          "animations the file holds. (file 'animations_A.xml', line 3)"},
         {"<Animations><", "<Animations>A<"},
         {{"PA.xml", StartingTheChain}}},
        {"animations of AnimationChainCount -1",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<AnimationChainCount>1<", "<AnimationChainCount>-1<"); },
         "PA",
         {"CGUIAnimationHandler::ReadAnimationsFromFile: The negative AnimationChainCount -1; it reads the 1 "
          "animation chain the file holds. (file 'animations_A.xml', line 69)"},
         {"<Animations><", "<Animations>A<"},
         {{"PA.xml", StartingTheChain}}},
        {"animation of AnimationClassID -200",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<AnimationClassID>-1<", "<AnimationClassID>-200<"); },
         "PA",
         {"CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception.",
          "CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID -200. No built-in or registered "
          "class has that ID. (file 'animations_A.xml', line 5)"},
         {"<Animations><", "<Animations>A<"}},
        {"animation of AnimationClassID 2",
         "animations_A.xml",
         [](const std::string& kFile)
         { return Replaced(kFile, "", "<AnimationClassID>-1<", "<AnimationClassID>2<"); },
         "PA",
         {"CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID 2. No built-in or registered "
          "class has that ID. (file 'animations_A.xml', line 5)"},
         {"<Animations><", "<Animations>A<"}},
        {"layer of ColorFormat 16777216, a format no layer is drawn in",
         "TamselConfig.xml",
         [](const std::string& kConfig)
         { return Replaced(kConfig, "", "<ColorFormat>67108864<", "<ColorFormat>16777216<"); },
         "G",
         {"Configurator::LoadConfiguration: \"TamselConfig.xml\" (line 11): Skipped invalid layer 1: its "
          "ColorFormat 16777216 is none of the colour formats a layer is drawn in"}},
        {"keyboard layout's page of Type 99",
         "keyboard_layout.xml",
         [](const std::string& kLayout) { return Replaced(kLayout, "", "<Type>2<", "<Type>99<"); },
         "PK",
         {"KeyboardLayoutFile::ReadVersion2: Page 1 has Type 99 (line 5), none of the page types 0 to 4; no "
          "page "
          "key leads to it, and a GUIKeyboard shows no keys on it. (file '",
          "keyboard_layout.xml')"}},
        {"keyboard layout's key of Type 99",
         "keyboard_layout.xml",
         [](const std::string& kLayout) { return Replaced(kLayout, "<Key>", "<Type>1<", "<Type>99<"); },
         "PK",
         {"KeyboardLayoutFile::ReadVersion2: A key has Type 99 (line 10), none of the key types 1 to 7; an "
          "on-screen keyboard makes it a key that does nothing. (file '",
          "keyboard_layout.xml')"}},
        // The line of the count, not of the element after it.
        {"data-pool entry of NumberOfObservers 4 holding 3",
         "datapool.xml",
         [](const std::string& kPool)
         { return Replaced(kPool, "", "<NumberOfObservers>3<", "<NumberOfObservers>4<"); },
         "G",
         {"CGUIDataPool::ReadDataPoolFromFile: NumberOfObservers 4, but the file holds 3 observers; it reads "
          "the 3. (file 'datapool.xml', line 134)"}},
        {"keyboard layout of a row of one key more than it holds",
         "keyboard_layout.xml",
         [](const std::string& kLayout)
         {
             // The value begins 9 characters after the start of the tag, the length of
             // "<NumKeys>", and ends at the next "<". It is read and raised by one, so the row
             // keeps promising one key too many even if the gallery's layout gets more keys.
             const size_t uiValue = kLayout.find("<NumKeys>") + 9;
             const size_t uiEnd = kLayout.find('<', uiValue);
             const int iKeys = std::stoi(kLayout.substr(uiValue, uiEnd - uiValue));
             return std::string(kLayout).replace(uiValue, uiEnd - uiValue, std::to_string(iKeys + 1));
         },
         "PK",
         {"KeyboardLayoutFile::ReadCount: NumKeys ", " keys; it reads the "}},
        // ---- A font's size that draws no text, or dots: the list is refused at its line.
        {"font list giving the texts' font size -1",
         "fonts_F.xml",
         [](const std::string& kList) { return Replaced(kList, "", "<FontSize>16<", "<FontSize>-1<"); },
         "G",
         {"Could not convert input (-1). The number lies outside 1 to 4096.", "fonts_F.xml', line 14)"}},
        {"font list giving the texts' font size 0",
         "fonts_F.xml",
         [](const std::string& kList) { return Replaced(kList, "", "<FontSize>16<", "<FontSize>0<"); },
         "G",
         {"Could not convert input (0). The number lies outside 1 to 4096.", "fonts_F.xml', line 14)"}},
    };
    // The table is built anew by each call, once for its size and once in each test. The rows must
    // therefore come out the same and in the same order every time, as a test knows its row by
    // index alone.
    return kCases;
}

// The parameter is the index of a row in DamagedGalleryCases(), which also becomes part of the
// test's name.
class DamagedGallery : public ::testing::TestWithParam<size_t>
{
};
} // namespace

TEST_P(DamagedGallery, OneBadFileOfTheGalleryIsNamedInOneLineForAllItsUsers)
{
    // A copy of the row is taken, since the table it comes from is a temporary that ends with this
    // statement.
    const GalleryCase_t kCase = DamagedGalleryCases()[GetParam()];
    SCOPED_TRACE(kCase.pcWhat);
    const std::vector<std::string> kErrors = RunChangedGallery(kCase);
    // Asserted, because the checks below read kErrors[0].
    ASSERT_GE(kErrors.size(), 1u);
    // A layout neither keyboard of the page can read is named once for each, each line naming its own.
    const bool bEachKeyboard =
        kErrors.size() == 2 && std::string(kCase.pcFile) == "keyboard_layout.xml" &&
        kErrors[0].find(" Object ID 702 (control ID -5 on Element 'GUIKeyboard') loads it.") !=
            std::string::npos &&
        kErrors[1].find(" Object ID 703 (control ID -70 on Element 'OnScreenKeyboard') loads it.") !=
            std::string::npos;
    // One line in general, one more when the start is refused, as the program then logs its end,
    // and one more when both keyboards each tell that they cannot read the layout. The fault has
    // to come first, since the words are looked for in the first line.
    ASSERT_LE(kErrors.size(), (kCase.iExitCode == 0 ? 1u : 2u) + (bEachKeyboard ? 1u : 0u))
        << ::testing::PrintToString(kErrors);
    for (const std::string& rkWord : kCase.kKeyWords)
    {
        EXPECT_NE(std::string::npos, kErrors[0].find(rkWord)) << kErrors[0];
    }
}

// Range leaves out its end, so the parameters are 0 to size - 1. A row added to the table gets its
// test without a change here.
INSTANTIATE_TEST_SUITE_P(Files, DamagedGallery, ::testing::Range(size_t(0), DamagedGalleryCases().size()));

// ---------------------------------------------------------------------------------------------
// A designer's files read as written, from the reference alone: markup a file does not take, a list
// that fails part way, and the counts, each named in one line at its place with what is lost.
namespace
{
// A gallery row with what this table needs on top: whether the pack is tried too, whether to wait
// for repeated lines, and the words of a second line when another object reads the same file.
struct AsWrittenCase_t
{
    GalleryCase_t kCase;
    // Run from the gallery packed as well as loose.
    bool bPacked;
    // Lines after the first would say the same again: the log is taken after a while of drawing.
    bool bDrawsOn = false;
    // A second line and its words, when not empty: the page's other object that reads the file.
    std::vector<std::string> kSecondKeyWords = {};
};

// The file as a script's XML writer (Python's ElementTree) writes it: a declaration when asked for,
// every element indented by its depth, and an element without a value as an empty-element tag.
std::string AsAScriptWritesIt(const std::string& kFile, bool bDeclaration)
{
    // Works line by line and depends on the form in which the gallery's files are written: one
    // tag, or one element with its value, on a line and no indentation. The file means the same to
    // an XML reader afterwards, but not to this program's reader.
    std::string kOut = bDeclaration ? "<?xml version='1.0' encoding='utf-8'?>\n" : "";
    size_t uiDepth = 0;
    for (size_t uiAt = 0; uiAt < kFile.size();)
    {
        // A last line without a line end is covered: find gives npos and the smaller value is the
        // size. uiAt then becomes size + 1 and the loop ends.
        const size_t uiEnd = std::min(kFile.find('\n', uiAt), kFile.size());
        std::string kLine = kFile.substr(uiAt, uiEnd - uiAt);
        uiAt = uiEnd + 1;
        const bool bClosing = kLine.compare(0, 2, "</") == 0;
        // True for a line with a single tag on it. The search starts at character 1, so the "</"
        // at the start of a closing tag does not count, while that of "<ID>0</ID>" does.
        const bool bStructural = kLine.find("</", 1) == std::string::npos;
        // A closing tag is moved out before its line is written, and an opening tag moves the
        // lines after it in, at the end of the loop. The depth is not taken below 0.
        uiDepth -= bClosing && uiDepth > 0 ? 1 : 0;
        const size_t uiEmpty = kLine.find("></");
        // "<SoundPath></SoundPath>" is cut at its first ">" and becomes "<SoundPath />", the form
        // of the empty-element tag that the expected message quotes.
        if (uiEmpty != std::string::npos)
        {
            kLine = kLine.substr(0, uiEmpty) + " />";
        }
        kOut += std::string(2 * uiDepth, ' ') + kLine + "\n";
        uiDepth += bStructural && !bClosing ? 1 : 0;
    }
    return kOut;
}
} // namespace

TEST(DamagedFiles, ADesignersFileIsReadAsWrittenAndEachFaultNamedInOneLineAtItsPlace)
{
    const std::string kNotTaken = ", which a description file does not take";
    // Named where its page names the layout: <Layout> stands on line 342.
    const std::string kKeyboard =
        " Object ID 702 (control ID -5 on Element 'GUIKeyboard') loads it. (file 'PK.xml', line 342)";
    // The on-screen keyboard beside it reads the same layout, and is named in a line of its own.
    const std::vector<std::string> kOnscreen = {
        " Object ID 703 (control ID -70 on Element 'OnScreenKeyboard') loads it. (file 'PK.xml', line 381)"};
    const std::vector<AsWrittenCase_t> kCases = {
        // What a description file does not take, named for what it is at its line; the file is refused.
        {{"start page beginning with an XML declaration",
          "G.xml",
          [](const std::string& kFile) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kFile; },
          "G",
          {"CGUIStreamReaderXML::DeleteCommentTag: Line 1 holds an XML declaration, '<?xml version=\"1.0\" "
           "encoding=\"UTF-8\"?>'" +
           kNotTaken + ". (file 'G.xml', line 1)"},
          {},
          {},
          {},
          1},
         true},
        {{"start page with a comment before a block",
          "G.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "", "<GUICompositeObject>\n", "<!-- note -->\n<GUICompositeObject>\n"); },
          "G",
          {"CGUIStreamReaderXML::DeleteCommentTag: Line 3 holds an XML comment, '<!-- note -->'" + kNotTaken +
           ". (file 'G.xml', line 3)"},
          {},
          {},
          {},
          1},
         true},
        {{"start page with an empty-element tag",
          "G.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<Text>Quit</Text>", "<Text/>"); },
          "G",
          {"CGUIStreamReaderXML::DeleteCommentTag: Line 200 holds an empty-element tag, '<Text/>'" +
           kNotTaken + ": an empty value is written '<Text></Text>'. (file 'G.xml', line 200)"},
          {},
          {},
          {},
          1},
         false},
        // Lists written by a script: the line says what the list loses.
        {{"image list written by a script with its declaration",
          "images_I.xml",
          [](const std::string& kFile) { return AsAScriptWritesIt(kFile, true); },
          "G",
          {"CGUIResourceManager::RegisterImageResourcesFromFile: Caught a streaming exception.",
           "Line 1 holds an XML declaration, '<?xml version='1.0' encoding='utf-8'?>'" + kNotTaken +
               ". (file 'images_I.xml', line 1) The list is not read."}},
         true},
        {{"sound list written by a script without a declaration",
          "sounds_S.xml",
          [](const std::string& kFile) { return AsAScriptWritesIt(kFile, false); },
          "G",
          {"CGUIResourceManager::RegisterSoundResourcesFromFile: Caught a streaming exception.",
           "Line 6 holds an empty-element tag, '<SoundPath />'" + kNotTaken +
               ": an empty value is written '<SoundPath></SoundPath>'. (file 'sounds_S.xml', line 6) Sound "
               "IDs 0 "
               "to 10 of the list are not read."}},
         true},
        {{"fonts list of FontStyle 8",
          "fonts_F.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<FontStyle>0<", "<FontStyle>8<"); },
          "G",
          {"CGUIResourceManager::RegisterFontResourcesFromFile: Caught a streaming exception.",
           "Could not convert input (8).",
           "(file 'fonts_F.xml', line 8) Font IDs -2 to 10 of the list are not read."}},
         true},
        {{"general resources of ResourceCount 2147483648, on the keyboards page",
          "other_resources_G.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "", "<ResourceCount>5<", "<ResourceCount>2147483648<"); },
          "PK",
          {"CGUIResourceManager::RegisterGeneralResourcesFromFile: Caught a streaming exception.",
           "Could not convert input (2147483648).",
           "(file 'other_resources_G.xml', line 4) The list is not read."}},
         true,
         true},
        {{"data pool of a value past its type",
          "datapool.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "", "<PropertyValue>20<", "<PropertyValue>2147483648<"); },
          "G",
          {"CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception.",
           "Could not convert input (2147483648).",
           "(file 'datapool.xml', line 14) Entries 0 to 2 of the pool are read no further: they hold 0 where "
           "the "
           "file gives them no value."}},
         true},
        // The files beside the pages: one line at the value's line, saying what is not read and who is
        // left without it. A layout's failure is told once for each object that loads it in a process,
        // so the layout's are run loose only, as its counts' are.
        {{"animations file of EasingType 42",
          "animations_A.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<EasingType>1<", "<EasingType>42<"); },
          "PA",
          {"CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming exception.",
           "The number lies outside 0 to 41. (file 'animations_A.xml', line 17) Animations 1 to 3 of the "
           "file "
           "and its animation chains are not read: the objects they would move stay still.\n"},
          {"<Animations><", "<Animations>A<"}},
         true},
        {{"animations file of ChainType 9",
          "animations_A.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<ChainType>0<", "<ChainType>9<"); },
          "PA",
          {"The number lies outside 0 to 1. (file 'animations_A.xml', line 72) Animation chain 1 of the file "
           "is "
           "not read: starting it does nothing.\n"},
          {"<Animations><", "<Animations>A<"}},
         true},
        {{"animations file of a chain of ClassVersion 3",
          "animations_A.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "<AnimationChain>", "<ClassVersion>2<", "<ClassVersion>3<"); },
          "PA",
          {"CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is 2, read "
           "version "
           "is 3. (file 'animations_A.xml', line 71) Animation chain 1 of the file is not read: starting it "
           "does "
           "nothing.\n"},
          {"<Animations><", "<Animations>A<"}},
         true},
        // The third animation given the first one's ID, and the chain playing the first in its place.
        {{"animations file of a duplicate AnimationID",
          "animations_A.xml",
          [](const std::string& kFile)
          {
              // The inner call changes the first AnimationID of 3, which is the animation's own;
              // the outer one starts at the chain and changes the reference there. Without the
              // second change the chain would name an animation that no longer exists and add
              // another line.
              return Replaced(Replaced(kFile, "", "<AnimationID>3<", "<AnimationID>1<"), "<AnimationChain>",
                              "<AnimationID>3<", "<AnimationID>1<");
          },
          "PA",
          {"ERROR: CGUIAnimationHandler::AddAnimationInternal: The animation id 1 already exists. The "
           "animation will not be added. (file 'animations_A.xml', line 49) Object ID 813 is not moved by "
           "it.\n"},
          {"<Animations><", "<Animations>A<"}},
         true},
        {{"keyboard layout of a key's Weight -1",
          "keyboard_layout.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<Weight>1<", "<Weight>-1<"); },
          "PK",
          {"CGUIKeyboard::LoadLayout: Caught a streaming exception.",
           "(file 'keyboard_layout.xml', line 13) The layout is not read from there on: an OnScreenKeyboard "
           "that loads it shows \"No Layout Loaded\", a GUIKeyboard the keys read before." +
               kKeyboard}},
         false,
         false,
         kOnscreen},
        {{"keyboard layout of a key's Code Q",
          "keyboard_layout.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<Code>0x00000051<", "<Code>Q<"); },
          "PK",
          {"CGUIStreamReaderXML::ReadHex: Could not convert input (Q). (file 'keyboard_layout.xml', line 12) "
           "The layout is not read from there on: an OnScreenKeyboard that loads it shows \"No Layout "
           "Loaded\", a GUIKeyboard the keys read before." +
           kKeyboard}},
         false,
         false,
         kOnscreen},
        {{"keyboard layout with a comment",
          "keyboard_layout.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<Key>\n", "<!-- Q -->\n<Key>\n"); },
          "PK",
          {"Line 9 holds an XML comment, '<!-- Q -->'" + kNotTaken +
           ". (file 'keyboard_layout.xml', line 9) The layout is not read from there on: an OnScreenKeyboard "
           "that loads it shows \"No Layout Loaded\", a GUIKeyboard the keys read before." +
           kKeyboard}},
         false,
         false,
         kOnscreen},
        // Both keyboards would read the picture's bytes as numbers: it is named for what it is, once for
        // each.
        {{"general resources giving a picture as the keyboards' layout",
          "other_resources_G.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "", "<ResourcePath>keyboard_layout.xml<", "<ResourcePath>key.png<"); },
          "PK",
          {"ERROR: KeyboardLayoutFile: The file is a PNG picture, no keyboard layout; it is not read: an "
           "OnScreenKeyboard that loads it shows \"No Layout Loaded\", a GUIKeyboard keeps the keys it had. "
           "(file 'key.png')" +
           kKeyboard}},
         false,
         false,
         kOnscreen},
        // An on-screen keyboard reads every version from 2 on as 2.
        {{"keyboard layout of Version 9",
          "keyboard_layout.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<Version>2<", "<Version>9<"); },
          "PK",
          {"ERROR: CGUIKeyboard::LoadLayout: Please select valid keyboard-layout. Version 9 is neither 1 nor "
           "2; the layout is not read. (file 'keyboard_layout.xml', line 2)" +
           kKeyboard + " It keeps the keys it had.\n"}},
         true},
        {{"general resources of IDofFirstResource -5, on the keyboards page",
          "other_resources_G.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "", "<IDofFirstResource>-4<", "<IDofFirstResource>-5<"); },
          "PK",
          {"ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Could not read general resources. "
           "Its "
           "IDofFirstResource -5 lies below the lowest ID, -4. The file is 'other_resources_G.xml' (line 3). "
           "A "
           "keyboard whose layout it would give shows no keys, and a video it would give plays nothing.\n"}},
         true},
        {{"properties of FileVersion 3",
          "properties_P.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<FileVersion>2<", "<FileVersion>3<"); },
          "G",
          {"ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file version, got version 3, "
           "expected "
           "version 2. (file 'properties_P.xml', line 2) The list is not read.\n"}},
         true},
        {{"data pool of FileVersion 4",
          "datapool.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<FileVersion>3<", "<FileVersion>4<"); },
          "G",
          {"ERROR: CGUIDataPool::ReadDataPoolFromFile: Invalid file version 4. (file 'datapool.xml', line 2) "
           "No "
           "entry of the pool is read.\n"}},
         true},
        {{"data pool of IDs running past 65535",
          "datapool.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "", "<IDofFirstEntry>0<", "<IDofFirstEntry>65534<"); },
          "G",
          {"(Line 4): IDofFirstEntry 65534 and NumberOfEntries 3 run to ID 65536, past ID 65535, the last a "
           "pool may hold. No entry of the pool is read.\n"}},
         true},
        // A fragment that is not there is named where the container names it, not at its block's end.
        {{"fragment container naming a page that is not there",
          "PY.xml",
          [](const std::string& kFile)
          { return Replaced(kFile, "", "<FragmentFileName>PF<", "<FragmentFileName>PQ<"); },
          "PY",
          {"ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'PQ'. The fragment container "
           "with object ID 931 names it. (file 'PY.xml', line 1953)\n"}},
         true},
        // Every negative count is named at its line and its entries read as the file holds them.
        {{"data-pool chart entry of RowCount -1",
          "datapool.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<RowCount>2<", "<RowCount>-1<"); },
          "G",
          {"CGUIDataPool::ReadDataPoolFromFile: Entry 0 gives the negative RowCount -1, but the file holds "
           "40 "
           "values, 2 rows of its ColumnCount 20; it reads the 2. (file 'datapool.xml', line 10)"}},
         false,
         true},
        {{"keyboard layout of Pages -1",
          "keyboard_layout.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<Pages>4<", "<Pages>-1<"); },
          "PK",
          {"KeyboardLayoutFile::ReadCount: The negative Pages -1; it reads the 4 pages the file holds. (file "
           "'",
           "keyboard_layout.xml', line 3)" + kKeyboard}},
         false,
         true},
        {{"keyboard layout of a row of NumKeys -1",
          "keyboard_layout.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<NumKeys>10<", "<NumKeys>-1<"); },
          "PK",
          {"KeyboardLayoutFile::ReadCount: The negative NumKeys -1; it reads the 10 keys the file holds. "
           "(file '",
           "keyboard_layout.xml', line 8)" + kKeyboard}},
         false,
         true},
        {{"configuration of LayerCount -1",
          "TamselConfig.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<LayerCount>1<", "<LayerCount>-1<"); },
          "G",
          {"Configurator::LoadConfiguration: The negative LayerCount -1; it reads the 1 layer the file "
           "holds. "
           "(file 'TamselConfig.xml', line 9)"}},
         false},
        // A count that refuses the page is named at its own line, not where the children part from it.
        {{"start page of ChildCount 99",
          "G.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<ChildCount>16<", "<ChildCount>99<"); },
          "G",
          {"CGUICompositeObject::ReadFromStream: ChildCount 99, but the file holds 16 children. (file "
           "'G.xml', "
           "line 28)"},
          {},
          {},
          {},
          1},
         false},
        {{"start page of ChildCount 15",
          "G.xml",
          [](const std::string& kFile) { return Replaced(kFile, "", "<ChildCount>16<", "<ChildCount>15<"); },
          "G",
          {"CGUICompositeObject::ReadFromStream: The file holds more than ChildCount 15 children: element '",
           "' stands where '/Children' should, at line ", ". (file 'G.xml', line 28)"},
          {},
          {},
          {},
          1},
         false},
        // A sound file that is not there: one line for the two IDs and three buttons that play it.
        {{"sound list naming a file that is not there",
          "sounds_S.xml",
          ClickSounds,
          "PB",
          {"CSndWrapSDL::LoadRequestedSnd: Could not load sound with id 1 from the file 'click.wav'. The "
           "file is "
           "not there. The list 'sounds_S.xml' names it at line 6."},
          {},
          {{"PB.xml", ClickingButtons}}},
         false,
         true},
    };
    for (const AsWrittenCase_t& rkCase : kCases)
    {
        // Loose first, then packed for the rows that allow it. In one process a layout's failure
        // is told once for each object that loads it, so those rows must not be run a second time.
        for (const bool bPacked : {false, true})
        {
            if (bPacked && !rkCase.bPacked)
            {
                continue;
            }
            SCOPED_TRACE(std::string(rkCase.kCase.pcWhat) + (bPacked ? ", packed" : ""));
            // A drawing time of 0 quits at the first ERROR line. The rows that draw on get 300 ms,
            // so that a line said again by a later use would be counted.
            const std::vector<std::string> kErrors = RunChangedGallery(
                rkCase.kCase, bPacked, std::chrono::milliseconds(rkCase.bDrawsOn ? 300 : 0));
            // The fault's line, the line about the program's end when the start is refused, and
            // the second object's line when the row expects one.
            EXPECT_LE(kErrors.size(),
                      (rkCase.kCase.iExitCode == 0 ? 1u : 2u) + (rkCase.kSecondKeyWords.empty() ? 0u : 1u))
                << ::testing::PrintToString(kErrors);
            if (kErrors.empty())
            {
                // Recorded without leaving the test, so the other rows still run. The jump is
                // needed because the code below reads kErrors[0].
                ADD_FAILURE() << "no ERROR line";
                continue;
            }
            for (const std::string& rkWord : rkCase.kCase.kKeyWords)
            {
                EXPECT_NE(std::string::npos, kErrors[0].find(rkWord)) << rkWord << "\n" << kErrors[0];
            }
            for (const std::string& rkWord : rkCase.kSecondKeyWords)
            {
                // Asserted and not just expected, as kErrors[1] is read next. A row without words
                // for a second line does not come here.
                ASSERT_EQ(2u, kErrors.size()) << ::testing::PrintToString(kErrors);
                EXPECT_NE(std::string::npos, kErrors[1].find(rkWord)) << rkWord << "\n" << kErrors[1];
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A designer's mistakes, each in a small page of its own: one ERROR line names what is wrong, the
// object, the page and the line in it.
namespace
{
// A row for ExpectNamedAtItsLine: a small page is built by code, changed as text where code cannot
// write the mistake, and run. The expected line is worked out from the page's text, so a row names
// a piece of text and not a number.
struct MistakeCase_t
{
    const char* pcWhat;
    // Adds the object of ID 5 that makes the mistake to the page's root.
    std::function<void(CGUICompositeObject*)> kBuild;
    // Changes the page's text where code cannot write the mistake; may be empty.
    std::function<std::string(const std::string&)> kEdit;
    // The line named is the one holding this text, after the object's ID.
    std::string kAt;
    // Each has to stand in the first ERROR line. The place in the page is checked apart from them,
    // so a row need not repeat it.
    std::vector<std::string> kWords;
    int iExitCode = 0;
    bool bWaitForError = false;
    // Files beside the page, such as a fragment it shows.
    std::vector<Companion_t> kFiles = {};
    std::vector<std::vector<std::string>> kLayers = {};
    // The page and the data pool are packed into a resource file that the program is given.
    bool bPacked = false;
    // Clicked there until the line comes, when x is not negative.
    std::pair<int, int> kClickAt = {-1, -1};
    // The text after which kAt is found: the object's ID, or a value written before it.
    std::string kObject = "<ObjectID>5<";
};

// A button of object ID 5 running the command on the event.
void ButtonRunning(CGUICompositeObject* pkRoot, CGUICommand* pkCommand, BehaviourType_t eType)
{
    // The button's constructor gets an empty command; the command goes into a behaviour instead,
    // which can run it on another event than a click. The label Go is what several edits look for
    // in the written page.
    CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
    CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
    // The pointer goes into a shared pointer here, so a caller passes a new command and gives it
    // away. The behaviour is likewise handed to the button on the next line.
    pkBehaviour->SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand>(pkCommand), eType);
    pkButton->SetBehaviour(pkBehaviour);
}

// A button of object ID 5 whose conditional behaviour compares the cell.
void ButtonComparing(CGUICompositeObject* pkRoot, int iID, unsigned int uiColumn, unsigned int uiRow)
{
    // The behaviour is given a command of its own, a short delay, so that the data-pool ID or the
    // cell is the one thing wrong with it.
    CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
    CGUIConditionalBehaviour* pkBehaviour = new CGUIConditionalBehaviour();
    pkBehaviour->SetDataPoolID(static_cast<DataPoolResource_t>(iID));
    // The column comes first and the row second, as in the messages: column 0 and row 3 are named
    // as cell (0, 3).
    pkBehaviour->SetIndex(uiColumn, uiRow);
    pkBehaviour->SetCommand(NSmartPtr::SharedPtr<CGUICommand>(new CGUIDelayCmd(1)));
    pkButton->SetBehaviour(pkBehaviour);
}

// The value 1 is of no interest to the rows; the ID and the cell are. The command is new and still
// unowned, made to be passed straight on to ButtonRunning.
CGUICommand* Setting(int iID, unsigned int uiColumn, unsigned int uiRow)
{
    return new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(iID), CGUIValue(1), uiColumn, uiRow);
}

// An image of object ID 5 naming no image: the case's edit names one, as only a file can.
void ImageOf(CGUICompositeObject* pkRoot)
{
    new CGUIImage(pkRoot, 0.0f, 0.0f, 16.0f, 16.0f, static_cast<ImageResource_t>(0), true, ObjectHandle_t(5));
}

// The page with the value of the tag's first element written as kText.
std::function<std::string(const std::string&)> WithText(const std::string& kTag, const std::string& kText)
{
    // The tag and the text are copied into the function that is returned, which runs much later
    // than the row is made.
    return [kTag, kText](std::string kPage)
    {
        // The value starts after the tag with its two brackets, tag.size() + 2 characters on, and
        // reaches to the next "<". An empty value is zero characters long and is filled in just
        // the same. The page has to hold the tag, and its first one is taken.
        const size_t uiValue = kPage.find("<" + kTag + ">") + kTag.size() + 2;
        return kPage.replace(uiValue, kPage.find('<', uiValue) - uiValue, kText);
    };
}

// The page with the value of the tag's first element set to the ID: the resources that building the
// objects in a test cannot request.
std::function<std::string(const std::string&)> WithValue(const std::string& kTag, long long llID)
{
    // A long long, so that a row can write 4294967296 and other numbers that no 32-bit field could
    // have produced.
    return WithText(kTag, std::to_string(llID));
}

// The page with the label of the button of object ID 5 made a rich text of the markup, written as
// the file holds it (its "<" as "&lt;"); its tag words are the default ones.
std::function<std::string(const std::string&)> RichLabel(const std::string& kMarkup)
{
    return [kMarkup](std::string kPage)
    {
        // Each of the three edits starts its search at the button's object ID, so the texts of
        // other objects are left alone. The type is changed first, the label next, and the block
        // of a rich text is added last.
        kPage = Replaced(kPage, "<ObjectID>5<", "<TextTypeID>-2</TextTypeID>\n",
                         "<TextTypeID>-4</TextTypeID>\n<ClassVersion>3</ClassVersion>\n");
        kPage = Replaced(kPage, "<ObjectID>5<", "<Text>Go</Text>", "<Text>" + kMarkup + "</Text>");
        std::string kTags = "<GUIRichText>\n<BoldFontID>-1</BoldFontID>\n<ItalicFontID>-1</ItalicFontID>\n"
                            "<Bold-ItalicFontID>-1</Bold-ItalicFontID>\n";
        // The opening and closing marks are written as references, since the file itself is XML:
        // the reader turns them back into "<" and ">". The elements stand in the order in which a
        // rich text reads them.
        const char* const apcTags[][2] = {
            {"TagBold", "b"},         {"TagItalic", "i"},         {"TagUnderlined", "u"},
            {"TagColor", "color"},    {"TagNoBreak", "nobr"},     {"TagLineBreak", "br"},
            {"TagOrderedList", "ol"}, {"TagUnorderedList", "ul"}, {"TagListItem", "li"},
            {"TagOpening", "&lt;"},   {"TagClosing", "&gt;"},     {"TagFinished", "/"}};
        for (const auto& rkTag : apcTags)
        {
            kTags += std::string("<") + rkTag[0] + ">" + rkTag[1] + "</" + rkTag[0] + ">\n";
        }
        // The block goes in just before the end of the standard text, where a rich text expects
        // its own part after that of the plain text.
        return Replaced(kPage, "<ObjectID>5<", "</StandardText>", kTags + "</GUIRichText>\n</StandardText>");
    };
}

// A page of one composite of object ID 7 and Alpha 255, for a command of a test's page to load.
std::string PageToLoad(const std::function<std::string(const std::string&)>& kDamage)
{
    // Built without a parent and written at once; the object ends with the function and only its
    // text is kept. The function passed in may return the text unchanged for a page that is to
    // load well.
    CGUICompositeObject kRoot(nullptr, 0.0f, 0.0f, 320.0f, 240.0f, ObjectHandle_t(7));
    return kDamage(facttest::WriteDialogXML(kRoot));
}

// Entries 0 to 2 of one value each.
std::string PoolOfThree()
{
    // The IDs 0 to 2 are what the messages about a missing entry quote, and one row with one
    // column is the size that those about a cell quote: 1 x 1.
    std::string kPool = "<DataPool>\n<FileVersion>3</FileVersion>\n<IDofFirstEntry>0</IDofFirstEntry>\n"
                        "<NumberOfEntries>3</NumberOfEntries>\n";
    for (int i = 0; i < 3; ++i)
    {
        kPool += "<DataPoolEntry>\n<NumberOfObservers>0</NumberOfObservers>\n<Observers>\n</Observers>\n"
                 "<RowCount>1</RowCount>\n<ColumnCount>1</ColumnCount>\n<ClassVersion>2</ClassVersion>\n"
                 "<PropertyType>0</PropertyType>\n<PropertyValue>0</PropertyValue>\n</DataPoolEntry>\n";
    }
    return kPool + "</DataPool>\n";
}

// A fragment container of object ID 5 naming the page it stands in, "D", as kSpelling: whichever
// spelling reaches the page, the container is refused before a copy is read, in one line that names
// the container's own page and line.
MistakeCase_t ShowingItsPageAs(const char* pcSpelling, bool bPacked)
{
    const std::string kLine = std::string("CGUIFragmentContainer::SetFragmentName: Recursion detected. The "
                                          "fragment container with object ID 5 names the dialog '") +
                              pcSpelling + "'. The dialog is shown around the container already.";
    const size_t uiFolder = kLine.find(ckFolder);
    // The build function keeps the pointer to the spelling, which is enough for the literals that
    // the rows pass. Building the container in the test finds no page of that name; that line goes
    // into the log of the building, not the one checked.
    MistakeCase_t kCase{
        bPacked ? "fragment container naming its packed page" : "fragment container naming its page",
        [pcSpelling](CGUICompositeObject* pkRoot)
        {
            (new CGUIFragmentContainer(pkRoot, 10.0f, 10.0f, 100.0f, 50.0f, ObjectHandle_t(5)))
                ->SetFragmentName(Zt_String(pcSpelling));
        },
        {},
        // Named where it names the page.
        "<FragmentFileName>",
        uiFolder == std::string::npos
            ? std::vector<std::string>{kLine}
            : std::vector<std::string>{kLine.substr(0, uiFolder), kLine.substr(uiFolder + ckFolder.size())}};
    kCase.bPacked = bPacked;
    return kCase;
}

// Layers 1 and 2 of the configuration, in 32-bit ARGB.
const std::vector<std::vector<std::string>> ckTwoLayers = {{"1", "100", "100", "60", "67108864", "1"},
                                                           {"2", "40", "40", "30", "67108864", "1"}};

// A layer container of the layer ID, 100 x 60.
CGUILayerContainer* LayerBox(CGUICompositeObject* pkParent, ObjectHandle_t eID, unsigned int uiLayer)
{
    // The size of 100 x 60 is that of layer 1 in ckTwoLayers. The parent given to the constructor
    // takes the container in, so the pointer returned is for further calls and not to be deleted.
    CGUILayerContainer* pkBox = new CGUILayerContainer(pkParent, 10.0f, 10.0f, 100.0f, 60.0f, eID);
    pkBox->SetLayerID(uiLayer);
    return pkBox;
}

// A layer container of object ID 5 on the layer ID that the file gives it.
MistakeCase_t OnLayer(const char* pcWhat, long long llID, const std::string& kWhy)
{
    // Built on layer 1, then the number is changed in the page's text, which allows negative
    // numbers that the unsigned parameter of LayerBox cannot carry. The two configured layers are
    // passed in, as the message lists them.
    return {
        pcWhat,
        [](CGUICompositeObject* pkRoot) { LayerBox(pkRoot, ObjectHandle_t(5), 1); },
        WithValue("LayerID", llID),
        "<LayerID>",
        {"CGUILayerContainer::ReadFromStream: Object ID 5 (control ID -65 on Element 'GUILayerContainer') "
         "names layer ID " +
         std::to_string(llID) + kWhy + ": its children are drawn in place, into the layer it is in."},
        0,
        false,
        {},
        ckTwoLayers};
}

// A language file of the given number of lines.
std::string Language(int iLines)
{
    // Line i holds the text of ID i, so a file of 8 lines has the IDs 1 to 8 and 9 is the first
    // without one.
    std::string kLines;
    for (int i = 1; i <= iLines; ++i)
    {
        kLines += "text " + std::to_string(i) + "\n";
    }
    return kLines;
}

// A button of object ID 5 labelled by the text ID, which gives itself a click command.
MistakeCase_t LabelledBy(const char* pcWhat, int iID, const std::vector<std::string>& kWords, int iLines)
{
    // The language file is given as a companion with its configuration field, so the program reads
    // it before the page. Its number of lines decides which IDs have a text.
    return {pcWhat,
            [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
            [iID](const std::string& kPage)
            {
                // A text with an ID carries no Text element, so the element with the label goes
                // along with the ID of -1. Leaving it in would make the page unreadable, and the
                // fault told would be another one.
                return Replaced(kPage, "", "<TextID>-1</TextID>\n<Text>Go</Text>",
                                "<TextID>" + std::to_string(iID) + "</TextID>");
            },
            "<TextID>",
            kWords,
            0,
            false,
            {{"lang.lng", Language(iLines), &ConfigFields_t::m_kLanguage}}};
}

// A button of object ID 5 whose composite behaviour holds the behaviour.
void ButtonComposing(CGUICompositeObject* pkRoot, CGUIBehaviourDecorator* pkInside)
{
    // The behaviour passed in is given to the composite and the composite to the button, so the
    // caller keeps nothing. It has to be complete before, as the rows set its command first.
    CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    pkComposite->AddBehaviour(pkInside, false);
    pkButton->SetBehaviour(pkComposite);
}

// A button of object ID 5 whose text colour is set.
void TextColour(CGUICompositeObject* pkRoot)
{
    // The same plain button that other rows build. The rows that use it change its colours, its
    // label or its text's settings in the written page.
    ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK);
}

// A button of object ID 5 with a hotkeys behaviour of one mapping.
void Hotkeys(CGUICompositeObject* pkRoot)
{
    CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
    CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(false);
    // One mapping for the key A, without a command. The expected message counts it: a count of -1
    // is told and the 1 key mapping is read.
    pkHotkeys->AddHotKeyMap(GUIKEY_A, 0, false, ObjectHandle_t(0), false, NSmartPtr::SharedPtr<CGUICommand>(),
                            true);
    pkButton->SetBehaviour(pkHotkeys);
}

// A button of object ID 5 with a multi-command behaviour, its click slot filled.
void MultiCommand(CGUICompositeObject* pkRoot)
{
    CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
    CGUIMultiCmdBehaviour* pkBehaviour = new CGUIMultiCmdBehaviour();
    // One slot is filled, yet the behaviour writes an entry for each event it knows, filled or
    // not. That is why the message speaks of 28 commands.
    pkBehaviour->SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand>(new CGUIDelayCmd(1)), BEHAVIOUR_CLICK);
    pkButton->SetBehaviour(pkBehaviour);
}

// A button of object ID 5 whose command has one additional command.
void WithAdditional(CGUICompositeObject* pkRoot)
{
    // The outer command's count stands in the page before the command it counts, so the edit of
    // the first AdditionalCmdCount changes the 1 of the outer command and not the 0 of the inner
    // one.
    CGUIDelayCmd* pkCommand = new CGUIDelayCmd(1);
    pkCommand->AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(new CGUIDelayCmd(2)), false);
    ButtonRunning(pkRoot, pkCommand, BEHAVIOUR_CLICK);
}

// A button of object ID 5 with a composite behaviour of two single-command behaviours.
void Composite(CGUICompositeObject* pkRoot)
{
    CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
    // Two behaviours without a command are enough, as their number is what the message gives when
    // the count is wrong.
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    pkComposite->AddBehaviour(new CGUISingleCmdBehaviour(), false);
    pkComposite->AddBehaviour(new CGUISingleCmdBehaviour(), false);
    pkButton->SetBehaviour(pkComposite);
}

// Taken as the constructor leaves it: one data source and one line colour, the numbers that the
// expected lines name as kept or read.
void PlotOf(CGUICompositeObject* pkRoot)
{
    new CGUIPlot(pkRoot, 0.0f, 0.0f, 64.0f, 32.0f, ObjectHandle_t(5));
}

// A shape of object ID 5 and two points.
void ShapeOf(CGUICompositeObject* pkRoot)
{
    CGUIShape* pkShape = new CGUIShape(pkRoot, 0.0f, 0.0f, 64.0f, 32.0f, ObjectHandle_t(5));
    // Two points, so that the message for a count of -1 can say that it reads the 2 points.
    pkShape->AddPoint(CGUIPoint(0.0f, 0.0f));
    pkShape->AddPoint(CGUIPoint(10.0f, 10.0f));
}

// A button of object ID 5 whose auto-repeat behaviour has one phase after the first.
void AutoRepeat(CGUICompositeObject* pkRoot)
{
    CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                          NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
    CGUIAutoRepeatBehaviour* pkBehaviour = new CGUIAutoRepeatBehaviour(false, 500, 100);
    // The constructor's two numbers are the first phase, which is not part of the count. The phase
    // added here is the one that RepeatPhases counts, so the message speaks of 1 phase.
    pkBehaviour->AddAdditionalPhase(2000, 50);
    pkButton->SetBehaviour(pkBehaviour);
}

// No image is added to it, so the file holds none, and a count of -1 is told with "it reads no
// images".
void AnimatedImageOf(CGUICompositeObject* pkRoot)
{
    new CGUIAnimatedImage(pkRoot, 0.0f, 0.0f, 16.0f, 16.0f, true, 100, ObjectHandle_t(5));
}

// The object that kBuild makes with the first kTag's value set to llValue: one line, at that tag.
MistakeCase_t BlockValue(const char* pcWhat, void (*pfBuild)(CGUICompositeObject*), const std::string& kTag,
                         long long llValue, const std::vector<std::string>& kWords)
{
    // The tag serves twice: its first value in the page is changed, and the line is looked for at
    // its first place after object ID 5. The two are the same when no object before the button
    // carries the tag. The exit code stays 0, since such a value is told and the page is read on.
    return {pcWhat, pfBuild, WithValue(kTag, llValue), "<" + kTag + ">", kWords};
}

// A wheel of object ID 5 and UseRange false, which its page gives no entries: named once.
MistakeCase_t ListWheel(bool bPacked)
{
    // Used loose and packed, which is why it is a function. Code sets UseRange here, and no entry
    // is added, as a page has no way to give one.
    MistakeCase_t kCase{
        bPacked ? "packed wheel of UseRange false, which a page gives no entries"
                : "wheel of UseRange false, which a page gives no entries",
        [](CGUICompositeObject* pkRoot)
        { (new CGUIWheel(pkRoot, 10.0f, 10.0f, 100.0f, 108.0f, ObjectHandle_t(5)))->SetUseRange(false); },
        {},
        "<UseRange>",
        {"ERROR: CGUIWheel::ReadFromStream: Object ID 5 (control ID -49 on Element 'GUIWheel') has UseRange "
         "false: its entries are those an application's code adds, and a page gives none; it shows none "
         "until one is added. (file 'D.xml', line "}};
    kCase.bPacked = bPacked;
    return kCase;
}

// A button of object ID 5 setting the state of object 99999 as it is created: named at the command's
// first run.
MistakeCase_t SettingTheStateOfNoObject(bool bPacked)
{
    // The command runs as the button is created, and the object it names is looked up at that
    // moment. The row therefore waits for the line instead of quitting at once.
    MistakeCase_t kCase{
        bPacked ? "packed set-object-state command naming an object that is not there"
                : "set-object-state command naming an object that is not there",
        [](CGUICompositeObject* pkRoot)
        {
            ButtonRunning(pkRoot,
                          new CGUISetObjectStateCmd(ObjectHandle_t(99999), false, false, true, false, false),
                          BEHAVIOUR_ONCREATE);
        },
        {},
        "<TargetObjectID>",
        {"ERROR: CGUISetObjectStateCmd::Do: No object has the target object ID 99999: the command sets no "
         "state. Object ID 5 (control ID -20 on Element 'GUIButton') names it in a set-object-state command. "
         "(file 'D.xml', line "},
        0,
        true};
    kCase.bPacked = bPacked;
    return kCase;
}

// The line of the text's first line after the line holding kObject, counted from 1.
unsigned int LineOf(const std::string& kPage, const std::string& kAt,
                    const std::string& kObject = "<ObjectID>5<")
{
    // Starts at kObject, so that an equal tag of an object further up, such as the root's, is not
    // taken. When either text is not in the page, the check below reports it.
    const size_t uiObject = kPage.find(kObject);
    const size_t uiAt = kPage.find(kAt, uiObject);
    EXPECT_NE(std::string::npos, uiAt) << kAt;
    return 1 + static_cast<unsigned int>(
                   std::count(kPage.begin(), kPage.begin() + std::min(uiAt, kPage.size()), '\n'));
}
// The case's page built and changed, the program run on it, loose or packed as the case says: one
// ERROR line (two, with the program's end, for a page refused) naming the case's words and the
// page's line.
void ExpectNamedAtItsLine(const MistakeCase_t& rkCase)
{
    SCOPED_TRACE(std::string(rkCase.pcWhat) + (rkCase.bPacked ? ", packed" : ""));
    std::string kPage;
    {
        std::unique_ptr<CGUICompositeObject> pkRoot(
            new CGUICompositeObject(nullptr, 0.0f, 0.0f, 320.0f, 240.0f, ObjectHandle_t(1)));
        // Catches what the library logs while the page is built inside the test. The program's run
        // gets a log of its own later, so these lines are not counted against the row.
        CLogCapture kBuilding;
        rkCase.kBuild(pkRoot.get());
        // The page is kept as text, and the objects end with the block: the program below builds
        // its own root in the same process.
        kPage = facttest::WriteDialogXML(*pkRoot);
    }
    if (rkCase.kEdit)
    {
        // Done before the line is worked out, so an edit that adds or removes lines is taken into
        // account.
        kPage = rkCase.kEdit(kPage);
    }
    // By position: the page is the damaged file and the configuration's dialog, the words are left
    // empty because they are checked here, and the exit code comes from the row. The remaining
    // fields are set by name below.
    DamagedCase_t kRun{rkCase.pcWhat,   "D.xml", kPage, &ConfigFields_t::m_kDialog,
                       rkCase.bPacked,  false,   {},    false,
                       rkCase.iExitCode};
    // The pool goes with each row, whether it uses it or not, so the rows that name a data-pool
    // entry have something to be compared with. The row's own files follow it.
    kRun.kCompanions = {{"datapool.xml", PoolOfThree(), &ConfigFields_t::m_kDataPool}};
    kRun.kCompanions.insert(kRun.kCompanions.end(), rkCase.kFiles.begin(), rkCase.kFiles.end());
    kRun.bWaitForError = rkCase.bWaitForError;
    kRun.kLayers = rkCase.kLayers;
    kRun.kClickAt = rkCase.kClickAt;
    const std::vector<std::string> kErrors = RunDamaged(kRun);
    // A refused page also ends the program, with a line of its own.
    EXPECT_LE(kErrors.size(), rkCase.iExitCode == 0 ? 1u : 2u) << ::testing::PrintToString(kErrors);
    // For a page that is read there is one line at most; a refused page adds the line about the
    // program's end. That there is at least one is checked next.
    if (kErrors.empty())
    {
        ADD_FAILURE() << "no ERROR line";
        return;
    }
    for (const std::string& rkWord : rkCase.kWords)
    {
        EXPECT_NE(std::string::npos, kErrors[0].find(rkWord)) << rkWord << "\n" << kErrors[0];
    }
    // The place is built from the page's text as it was run. It names D.xml even for a fault in a
    // file that the page loads, as the message ends with the place where the page asked for it.
    const std::string kPlace =
        "(file 'D.xml', line " + std::to_string(LineOf(kPage, rkCase.kAt, rkCase.kObject)) + ")";
    EXPECT_NE(std::string::npos, kErrors[0].find(kPlace)) << kPlace << "\n" << kErrors[0];
}
} // namespace

TEST(DamagedFiles, EachMistakeOfADesignerIsNamedInOneLineWithTheObjectItsPageAndItsLine)
{
    const std::string kSetting = "CGUISetDataPoolCmd::ReadFromStream: Object ID 5 (control ID ";
    // Pages a command loads, refused; the line names both the page's place and the command's.
    const std::string kRefused = PageToLoad([](const std::string& kPage)
                                            { return Replaced(kPage, "", "<Alpha>255<", "<Alpha>300<"); });
    // The tag pair is misspelt as a whole, so the page is well formed and fails because another
    // tag is expected at that place.
    const std::string kDamaged =
        PageToLoad([](const std::string& kPage)
                   { return Replaced(kPage, "", "<Alpha>255</Alpha>", "<Alpah>255</Alpah>"); });
    const std::string kComparing = "CGUIConditionalBehaviour::ReadFromStream: Object ID 5 (control ID ";
    const std::string kNoSuchLayer = ", which the configuration does not give (it gives layer IDs 1, 2)";
    const std::string kPastLanguage = "CGUIText::ReadFromStream: Encountered invalid text ID ";
    const std::string kEightTexts = " The language file 'lang.lng' holds 8 texts.";
    const std::string kNoProperty = "CGUIStreamReader::ReadColor: Object ID 5 (control ID -20 on Element "
                                    "'GUIButton') gives TextColorStandard the property ID ";
    // A fragment whose layer container, of object ID 7, draws into layer 1.
    std::string kFragment;
    {
        // Object 7 in this page shares layer 1 with object 5 in the row's page. Its text is made
        // here, ahead of the table, because the row needs the line of its LayerID for the message.
        CGUICompositeObject kRoot(nullptr, 0.0f, 0.0f, 100.0f, 60.0f, ObjectHandle_t(8));
        LayerBox(&kRoot, ObjectHandle_t(7), 1);
        kFragment = facttest::WriteDialogXML(kRoot);
    }
    // The value names what is wrong, kAt where. For a block that is checked as a whole, kAt is its
    // last element or its closing tag, since the message comes when the block has been read: a
    // set-data-pool command is named at its value, a conditional behaviour at its Y.
    const std::vector<MistakeCase_t> kCases = {
        {"grid layouter on a slider",
         [](CGUICompositeObject* pkRoot)
         {
             // A slider is an object without children of its own, so a layouter has nothing to
             // arrange. The grid is handed over by SetLayouter, and the program tells of it when
             // it reads the page.
             CGUISlider* pkSlider =
                 new CGUISlider(pkRoot, 10.0f, 10.0f, 100.0f, 20.0f, 5, 0, 10, 1, CGUIRange::BASE_MIN,
                                CGUICommonEnums::ORIENTATION_HORIZONTAL, ObjectHandle_t(5));
             pkSlider->SetLayouter(new CGUILayouterGrid(nullptr, 2, 2, false, true));
         },
         {},
         "</GUILayouterGrid>",
         {"A GUIGroupLayouter may only be associated to a composite object. Object ID 5 (control ID ",
          " on Element 'GUISlider') is none: the layouter arranges nothing, and the object keeps its place "
          "and size."}},
        {"set-data-pool command naming an entry past the pool",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, Setting(9, 0, 0), BEHAVIOUR_CLICK); },
         {},
         "<PropertyValue>",
         {kSetting, "names data-pool ID 9, which the pool does not hold: it holds IDs 0 to 2."}},
        {"set-data-pool command naming the highest ID",
         [](CGUICompositeObject* pkRoot)
         { ButtonRunning(pkRoot, Setting(2147483647, 0, 0), BEHAVIOUR_CLICK); },
         {},
         "<PropertyValue>",
         {kSetting, "names data-pool ID 2147483647, which the pool does not hold"}},
        {"set-data-pool command naming the lowest ID",
         [](CGUICompositeObject* pkRoot)
         { ButtonRunning(pkRoot, Setting(-2147483647 - 1, 0, 0), BEHAVIOUR_CLICK); },
         {},
         "<PropertyValue>",
         {kSetting, "names data-pool ID -2147483648, which the pool does not hold"}},
        {"set-data-pool command naming a cell outside its entry",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, Setting(1, 5, 0), BEHAVIOUR_CLICK); },
         {},
         "<PropertyValue>",
         {kSetting, "names cell (5, 0) of data-pool entry 1, which is 1 x 1 (columns x rows)."}},
        {"conditional behaviour naming an entry past the pool",
         [](CGUICompositeObject* pkRoot) { ButtonComparing(pkRoot, 9, 0, 0); },
         {},
         "<Y>",
         {kComparing, "names data-pool ID 9, which the pool does not hold: it holds IDs 0 to 2."}},
        {"conditional behaviour naming a cell outside its entry",
         [](CGUICompositeObject* pkRoot) { ButtonComparing(pkRoot, 2, 0, 3); },
         {},
         "<Y>",
         {kComparing, "names cell (0, 3) of data-pool entry 2, which is 1 x 1 (columns x rows)."}},
        {"negative delay",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(7), BEHAVIOUR_CLICK); },
         [](const std::string& kPage) { return Replaced(kPage, "", "<Duration>7<", "<Duration>-7<"); },
         "<Duration>",
         {"CGUIDelayCmd::ReadFromStream: Object ID 5 (control ID ",
          "gives a delay command the negative delay -7; it runs as a delay of 0."}},
        {"load-dialog command naming a file that is not there",
         [](CGUICompositeObject* pkRoot)
         {
             // Run as the button is created, so the file is asked for without a click. The row
             // waits for the line, as the command runs after the page has been read.
             ButtonRunning(
                 pkRoot,
                 new CGUILoadDialogCmd(Zt_String("NoSuchDialog"), ObjectHandle_t(0), ObjectHandle_t(0)),
                 BEHAVIOUR_ONCREATE);
         },
         {},
         "<DialogFileName>",
         {"CGUIFactoryManager::LoadDialogFromFile: Could not open file 'NoSuchDialog'.",
          "Object ID 5 (control ID ", "on Element 'GUIButton') names it in a load-dialog command."},
         0,
         true},
        // A page change naming a dialog that is not there.
        {"transition command naming a file that is not there",
         [](CGUICompositeObject* pkRoot)
         {
             ButtonRunning(pkRoot, new CGUITransitionCmd(4, ObjectHandle_t(0), Zt_String("NoSuchDialog")),
                           BEHAVIOUR_ONCREATE);
         },
         {},
         "<DestDialogFileName>",
         {"CGUIFactoryManager::LoadDialogFromFile: Could not open file 'NoSuchDialog'.",
          "Object ID 5 (control ID ", "on Element 'GUIButton') names it in a transition command."},
         0,
         true},
        // The page is refused; the program ends.
        {"hotkeys behaviour with a tag twice",
         [](CGUICompositeObject* pkRoot)
         {
             CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                                   NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
             CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(false);
             pkHotkeys->AddHotKeyMap(GUIKEY_A, 0, false, ObjectHandle_t(0), false,
                                     NSmartPtr::SharedPtr<CGUICommand>(), true);
             pkButton->SetBehaviour(pkHotkeys);
         },
         [](const std::string& kPage)
         {
             // The element is written a second time, so the reader meets KeyModifiers where it
             // expects CheckForModifiers. The text in kAt spans both elements and fits the second
             // copy alone, which is the one that has to be named.
             return Replaced(kPage, "", "<KeyModifiers>0</KeyModifiers>\n",
                             "<KeyModifiers>0</KeyModifiers>\n<KeyModifiers>0</KeyModifiers>\n");
         },
         "<KeyModifiers>0</KeyModifiers>\n<CheckForModifiers>",
         {"CGUIFactoryManager::LoadBehaviourFromStream: Could not read behaviour ID -3 on Element "
          "'GUIHotkeysBehaviour'. Expected tag 'CheckForModifiers'. Read tag 'KeyModifiers'."},
         1},
        // A count or an ID that a block cannot take: one line about it, and the block is read on in
        // step with the file, the entries it holds read as they stand.
        BlockValue("colour of property ID 2147483647", TextColour, "TextColorStandard", 2147483647,
                   {kNoProperty + "2147483647, which no property has"}),
        BlockValue("colour of property ID -2147483648", TextColour, "TextColorStandard", -2147483647 - 1,
                   {kNoProperty + "-2147483648, which no property has"}),
        BlockValue("colour of property ID -19", TextColour, "TextColorStandard", -19,
                   {kNoProperty + "-19, which no property has (they have IDs -18 to "}),
        BlockValue(
            "hotkeys behaviour of NumberOfKeyMappings -1", Hotkeys, "NumberOfKeyMappings", -1,
            {"CGUIHotkeysBehaviour::ReadFromStream: Object ID 5 (control ID ",
             "gives a hotkeys behaviour the negative NumberOfKeyMappings -1; it reads the 1 key mapping the "
             "file holds."}),
        BlockValue(
            "multi-command behaviour of BehaviourCount -1 before its commands", MultiCommand,
            "BehaviourCount", -1,
            {"CGUIMultiCmdBehaviour::ReadFromStream: Object ID 5 (control ID ",
             "gives a multi-command behaviour the negative BehaviourCount -1; it reads the 28 commands the "
             "file holds."}),
        BlockValue(
            "command of AdditionalCmdCount -1 before its additional command", WithAdditional,
            "AdditionalCmdCount", -1,
            {"CGUICommand::ReadFromStream: Object ID 5 (control ID ",
             "gives a command the negative AdditionalCmdCount -1; it reads the 1 additional command the "
             "file holds."}),
        BlockValue(
            "composite behaviour of NumberOfBehaviours -1", Composite, "NumberOfBehaviours", -1,
            {"CGUICompositeBehaviour::ReadFromStream: Object ID 5 (control ID ",
             "gives a composite behaviour the negative NumberOfBehaviours -1; it reads the 2 behaviours "
             "the file holds."}),
        BlockValue(
            "plot of LineColors -1", PlotOf, "LineColors", -1,
            {"displaycontrol::ReadLineColors: Object ID 5 (control ID -9 on Element 'GUIPlot') gives a "
             "plot or graph the negative LineColors -1; it reads the 1 colour the file holds."}),
        BlockValue("shape of PointCount -1", ShapeOf, "PointCount", -1,
                   {"CGUIShape::ReadFromStream: Object ID 5 (control ID ",
                    "gives a shape the negative PointCount -1; it reads the 2 points the file holds."}),
        BlockValue(
            "auto-repeat behaviour of RepeatPhases -1", AutoRepeat, "RepeatPhases", -1,
            {"CGUIAutoRepeatBehaviour::ReadFromStream: Object ID 5 (control ID ",
             "gives an auto-repeat behaviour the negative RepeatPhases -1; it reads the 1 phase the file "
             "holds."}),
        BlockValue("animated image of NumberOfImages -1", AnimatedImageOf, "NumberOfImages", -1,
                   {"CGUIImageFrames::ReadFromStream: Object ID 5 (control ID ",
                    "gives a framed image the negative NumberOfImages -1; it reads no images."}),
        // The resource IDs at both ends of the range: named, and drawn without a fault.
        {"image of the highest ID",
         ImageOf,
         WithValue("ImageID", 2147483647),
         "<ImageID>",
         {"Object ID 5 (control ID -18 on Element 'GUIImage') names image ID 2147483647, which is not in its "
          "list."}},
        {"image of the lowest ID",
         ImageOf,
         WithValue("ImageID", -2147483647 - 1),
         "<ImageID>",
         {"Object ID 5 (control ID -18 on Element 'GUIImage') names image ID -2147483648, which is not in "
          "its list."}},
        {"image of the first ID whose slot would overflow",
         ImageOf,
         WithValue("ImageID", 2147483571),
         "<ImageID>",
         {"names image ID 2147483571, which is not in its list."}},
        {"sound of the highest ID",
         [](CGUICompositeObject* pkRoot) {
             // Built with sound 0 and given its real number in the page's text. Playing on
             // creation makes the program ask for the sound at the start.
             ButtonRunning(pkRoot, new CGUIPlaybackSoundCmd(static_cast<SoundResource_t>(0)),
                           BEHAVIOUR_ONCREATE);
         },
         WithValue("SoundID", 2147483647),
         "<SoundID>",
         {"Object ID 5 (control ID ", "names sound ID 2147483647, which is not in its list."}},
        {"sound of the lowest ID",
         [](CGUICompositeObject* pkRoot) {
             ButtonRunning(pkRoot, new CGUIPlaybackSoundCmd(static_cast<SoundResource_t>(0)),
                           BEHAVIOUR_ONCREATE);
         },
         WithValue("SoundID", -2147483647 - 1),
         "<SoundID>",
         {"Object ID 5 (control ID ", "names sound ID -2147483648, which is not in its list."}},
        {"text of ID 2147483647",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         [](const std::string& kPage) {
             return Replaced(kPage, "", "<TextID>-1</TextID>\n<Text>Go</Text>",
                             "<TextID>2147483647</TextID>");
         },
         "<TextID>",
         {"Encountered invalid text ID 2147483647."}},
        {"text of ID -2147483648",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         [](const std::string& kPage) {
             return Replaced(kPage, "", "<TextID>-1</TextID>\n<Text>Go</Text>",
                             "<TextID>-2147483648</TextID>");
         },
         "<TextID>",
         {"Encountered invalid text ID -2147483648."}},
        {"movie of ID 2147483647",
         [](CGUICompositeObject* pkRoot)
         { new CGUIVideo(pkRoot, 0.0f, 0.0f, 16.0f, 16.0f, ObjectHandle_t(5)); },
         WithValue("VideoID", 2147483647),
         "<VideoID>",
         {"Object ID 5 (control ID ", "names general resource ID 2147483647, which is not in its list."}},
        // A text's font is refused when the text is first drawn.
        {"text in the font of ID 2147483647",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         WithValue("TextFontID", 2147483647),
         "<TextFontID>",
         {"Font ID 2147483647 of the text of object 5 is not registered"},
         0,
         true},
        {"movie of ID -2147483648",
         [](CGUICompositeObject* pkRoot)
         { new CGUIVideo(pkRoot, 0.0f, 0.0f, 16.0f, 16.0f, ObjectHandle_t(5)); },
         WithValue("VideoID", -2147483647 - 1),
         "<VideoID>",
         {"Object ID 5 (control ID ", "names general resource ID -2147483648, which is not in its list."}},
        // A text's font is refused when the text is first drawn.
        {"text in the font of ID -2147483648",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         WithValue("TextFontID", -2147483647 - 1),
         "<TextFontID>",
         {"Font ID -2147483648 of the text of object 5 is not registered"},
         0,
         true},
        // A page shown inside itself by another spelling of its name, loose and packed.
        ShowingItsPageAs("D", false),
        ShowingItsPageAs("./D", false),
        ShowingItsPageAs(".//D", false),
        ShowingItsPageAs("sub/../D", false),
        ShowingItsPageAs("./D.xml", false),
        // Out of the resource folder and back into it.
        ShowingItsPageAs("../@FOLDER@/D", false),
        ShowingItsPageAs("D", true),
        ShowingItsPageAs("./D", true),
        ShowingItsPageAs(".//D", true),
        ShowingItsPageAs("sub/../D", true),
        ShowingItsPageAs("./D.xml", true),
        ShowingItsPageAs("../@FOLDER@/D", true),
        // Layer containers: layers 1 and 2 are configured.
        OnLayer("layer container on the main layer", 0, ", the main layer, which is no layer of its own"),
        OnLayer("layer container on layer -1", -1, kNoSuchLayer),
        OnLayer("layer container on the layer past the configured ones", 3, kNoSuchLayer),
        OnLayer("layer container on layer 2147483647", 2147483647, kNoSuchLayer),
        OnLayer("layer container on layer -2147483648", -2147483647 - 1, kNoSuchLayer),
        // Shown by the page's container, the fragment's own container of the same layer is refused
        // when it is drawn.
        {"layer container showing a fragment with a container of the same layer",
         [](CGUICompositeObject* pkRoot)
         {
             // The fragment container stands inside the container of layer 1 and shows F.xml,
             // whose own container wants layer 1 too. A layer takes one object, and the page's
             // container has it first; the message names both with their files.
             CGUILayerContainer* pkOuter = LayerBox(pkRoot, ObjectHandle_t(5), 1);
             CGUIFragmentContainer* pkFragment =
                 new CGUIFragmentContainer(pkOuter, 0.0f, 0.0f, 100.0f, 60.0f, ObjectHandle_t(6));
             pkFragment->SetFragmentName(Zt_String("F"));
         },
         {},
         "<LayerID>",
         {"ERROR: CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 1 (Object ID 5 "
          "(control ID -65 on Element 'GUILayerContainer') (file 'D.xml', line ",
          ") holds it; Object ID 7 (control ID -65 on Element 'GUILayerContainer') (file 'F.xml', line " +
              std::to_string(LineOf(kFragment, "<LayerID>", "<ObjectID>7<")) + ") is refused)"},
         0,
         true,
         {{"F.xml", kFragment, nullptr}},
         ckTwoLayers},
        // Counts and cells written out of range: named as written, with what is done instead. A number
        // past 32 bits is no number of the file: the page is refused.
        {"command of AdditionalCmdCount -1",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         WithValue("AdditionalCmdCount", -1),
         "<AdditionalCmdCount>",
         {"CGUICommand::ReadFromStream: Object ID 5 (control ID ",
          "gives a command the negative AdditionalCmdCount -1; it reads no additional commands."}},
        {"command of AdditionalCmdCount -2147483648",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         WithValue("AdditionalCmdCount", -2147483647 - 1),
         "<AdditionalCmdCount>",
         {"CGUICommand::ReadFromStream: Object ID 5 (control ID ",
          "gives a command the negative AdditionalCmdCount -2147483648; it reads no additional commands."}},
        {"command of AdditionalCmdCount 4294967296",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         WithValue("AdditionalCmdCount", 4294967296LL),
         "<AdditionalCmdCount>",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (4294967296). The number does not fit in 32 "
          "bits."},
         1},
        {"plot of 4294967296 data sources",
         [](CGUICompositeObject* pkRoot)
         { new CGUIPlot(pkRoot, 0.0f, 0.0f, 64.0f, 32.0f, ObjectHandle_t(5)); },
         WithValue("NumberOfDataSources", 4294967296LL),
         "<NumberOfDataSources>",
         {"CGUIStreamReaderXML::ReadUInt: Could not convert input (4294967296). The number does not fit in "
          "32 bits."},
         1},
        {"plot of 11 data sources",
         [](CGUICompositeObject* pkRoot)
         { new CGUIPlot(pkRoot, 0.0f, 0.0f, 64.0f, 32.0f, ObjectHandle_t(5)); },
         WithValue("NumberOfDataSources", 11),
         "<NumberOfDataSources>",
         {"CGUIPlot::ReadFromStream: Object ID 5 (control ID -9 on Element 'GUIPlot') gives a plot 11 data "
          "sources, above the 10 a plot holds; it keeps 1."}},
        {"plot of a buffer past its largest",
         [](CGUICompositeObject* pkRoot)
         { new CGUIPlot(pkRoot, 0.0f, 0.0f, 64.0f, 32.0f, ObjectHandle_t(5)); },
         WithValue("BufferSize", 1048577),
         "<BufferSize>",
         {"CGUIPlot::ReadFromStream: Object ID 5 (control ID -9 on Element 'GUIPlot') gives a plot the "
          "BufferSize 1048577, above 1048576; that many samples are kept."}},
        {"multi-command behaviour of BehaviourCount -1",
         [](CGUICompositeObject* pkRoot)
         {
             CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                                   NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
             pkButton->SetBehaviour(new CGUIMultiCmdBehaviour());
         },
         // Written by hand without its entries, as a count of -1 has none.
         [](std::string kPage)
         {
             // Takes out everything from the count to the end of the behaviour and writes the
             // count alone. With no entries behind it, the message says that no commands are read,
             // where the row that leaves the entries in expects 28.
             const size_t uiCount = kPage.find("<BehaviourCount>");
             return kPage.replace(uiCount, kPage.find("</GUIMultiCmdBehaviour>", uiCount) - uiCount,
                                  "<BehaviourCount>-1</BehaviourCount>\n");
         },
         "<BehaviourCount>",
         {"CGUIMultiCmdBehaviour::ReadFromStream: Object ID 5 (control ID ",
          "gives a multi-command behaviour the negative BehaviourCount -1; it reads no commands."}},
        {"set-data-pool command naming row -1",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, Setting(1, 0, 0), BEHAVIOUR_CLICK); },
         [](const std::string& kPage) { return Replaced(kPage, "<DataPoolID>", "<Y>0<", "<Y>-1<"); },
         "<PropertyValue>",
         {kSetting, "names cell (0, -1) of data-pool entry 1, which is 1 x 1 (columns x rows)."}},
        {"conditional behaviour naming column -1",
         [](CGUICompositeObject* pkRoot) { ButtonComparing(pkRoot, 2, 0, 0); },
         [](const std::string& kPage) { return Replaced(kPage, "<DataPoolID>", "<X>0<", "<X>-1<"); },
         "<Y>",
         {kComparing, "names cell (-1, 0) of data-pool entry 2, which is 1 x 1 (columns x rows)."}},
        // ---- Mistakes that once said nothing.
        // The table grows in steps of ten: the IDs just past the file's last line have no text.
        LabelledBy("text of the ID one past the language file", 9, {kPastLanguage + "9." + kEightTexts}, 8),
        LabelledBy("text of the ID two past the language file", 10, {kPastLanguage + "10." + kEightTexts}, 8),
        LabelledBy("text of the ID three past the language file", 11, {kPastLanguage + "11." + kEightTexts},
                   8),
        // A switch to a language that lacks the label's line: the old language's text stays, named.
        {"language switched to a file lacking a line",
         [](CGUICompositeObject* pkRoot)
         {
             // The page is read with lang.lng of 3 lines, then the command switches to short.lng
             // of 2. ID 3, the button's label, is the one that the second file lacks.
             ButtonRunning(pkRoot, new CGUISwitchResourceSetsCmd(RESOURCETYPE_TEXTS, Zt_String("short")),
                           BEHAVIOUR_ONCREATE);
         },
         [](const std::string& kPage)
         { return Replaced(kPage, "", "<TextID>-1</TextID>\n<Text>Go</Text>", "<TextID>3</TextID>"); },
         "<ResourceSetName>",
         {"CGUILocalisationTable::LoadLocalisationFile: The language file '",
          "short.lng' holds 2 texts, fewer than the language before it: ID 3 has no text in it and keeps "
          "the text of the language before it. "
          "Object ID 5 (control ID ",
          "names it in a resource-set command."},
         0,
         true,
         {{"lang.lng", Language(3), &ConfigFields_t::m_kLanguage}, {"short.lng", Language(2), nullptr}}},
        {"fragment container without a name",
         [](CGUICompositeObject* pkRoot)
         { new CGUIFragmentContainer(pkRoot, 10.0f, 10.0f, 100.0f, 50.0f, ObjectHandle_t(5)); },
         {},
         "<FragmentFileName>",
         {"CGUIFragmentContainer::ReadFromStream: The fragment container with object ID 5 names no dialog: "
          "its "
          "FragmentFileName is empty, and it draws its placeholder."}},
        // The name stays in its line.
        {"fragment container naming a missing file with a line break",
         [](CGUICompositeObject* pkRoot)
         {
             (new CGUIFragmentContainer(pkRoot, 10.0f, 10.0f, 100.0f, 50.0f, ObjectHandle_t(5)))
                 ->SetFragmentName(Zt_String("No\nSuch"));
         },
         {},
         // Named where the name ends.
         "Such</FragmentFileName>",
         {"CGUIFactoryManager::LoadDialogFromFile: Could not open file 'No\\nSuch'. The fragment container "
          "with object ID 5 names it."}},
        // What was to follow a dialog that is not there does not run: here a second missing dialog.
        {"load-dialog command with an additional command naming a file that is not there",
         [](CGUICompositeObject* pkRoot)
         {
             // Two loads in a row, both of files that are not there. The second is an additional
             // command of the first and must not run after it has failed; if it did, a second
             // ERROR line would break the limit of one.
             CGUICommand* pkLoad =
                 new CGUILoadDialogCmd(Zt_String("NoSuchDialog"), ObjectHandle_t(0), ObjectHandle_t(0));
             pkLoad->AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(new CGUILoadDialogCmd(
                                          Zt_String("NoSecondDialog"), ObjectHandle_t(0), ObjectHandle_t(0))),
                                      false);
             ButtonRunning(pkRoot, pkLoad, BEHAVIOUR_ONCREATE);
         },
         {},
         "<DialogFileName>NoSuchDialog",
         {"CGUIFactoryManager::LoadDialogFromFile: Could not open file 'NoSuchDialog'.",
          "names it in a load-dialog command. Its additional commands do not run. (file "},
         0,
         true},
        // Kept in the composite, which passes no data-pool notification on, and named.
        {"conditional behaviour inside a composite behaviour",
         [](CGUICompositeObject* pkRoot)
         {
             // Entry 1 is in the pool and the command is set, so nothing is wrong with the
             // behaviour itself. Its place inside a composite is what keeps it from running.
             CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
             pkConditional->SetDataPoolID(static_cast<DataPoolResource_t>(1));
             pkConditional->SetCommand(NSmartPtr::SharedPtr<CGUICommand>(new CGUIDelayCmd(1)));
             ButtonComposing(pkRoot, pkConditional);
         },
         {},
         "</GUIConditionalBehaviour>",
         {"CGUICompositeBehaviour::ReadFromStream: Object ID 5 (control ID ",
          "holds a conditional behaviour inside a composite behaviour, which passes no data-pool "
          "notification "
          "on: it never runs."}},
        {"single-command behaviour for OnCreate inside a composite behaviour",
         [](CGUICompositeObject* pkRoot)
         {
             // The same command works when its behaviour belongs to the button directly. Inside
             // the composite the event does not reach it, which is told as the page is read and
             // not when nothing happens.
             CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
             pkSingle->SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand>(new CGUIDelayCmd(1)),
                                          BEHAVIOUR_ONCREATE);
             ButtonComposing(pkRoot, pkSingle);
         },
         {},
         "</GUISingleCmdBehaviour>",
         {"holds a single-command behaviour for OnCreate inside a composite behaviour, which passes no "
          "OnCreate "
          "on: its command never runs."}},
        // Numbers read whole and into the range of their field; the page is refused as a damaged file.
        {"object of Alpha 300",
         [](CGUICompositeObject* pkRoot)
         { new CGUICompositeObject(pkRoot, 0.0f, 0.0f, 9.0f, 9.0f, ObjectHandle_t(5)); },
         [](const std::string& kPage)
         { return Replaced(kPage, "<ObjectID>5<", "<Alpha>255<", "<Alpha>300<"); },
         "<Alpha>",
         {"CGUIStreamReaderXML::ReadUByte: Could not convert input (300). The number lies outside 0 to 255."},
         1},
        {"object of an empty Alpha",
         [](CGUICompositeObject* pkRoot)
         { new CGUICompositeObject(pkRoot, 0.0f, 0.0f, 9.0f, 9.0f, ObjectHandle_t(5)); },
         [](const std::string& kPage) { return Replaced(kPage, "<ObjectID>5<", "<Alpha>255<", "<Alpha><"); },
         "<Alpha>",
         {"CGUIStreamReaderXML::ReadUByte: Could not convert input ()."},
         1},
        {"command of AdditionalCmdCount 1e3",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, new CGUIDelayCmd(1), BEHAVIOUR_CLICK); },
         [](const std::string& kPage)
         { return Replaced(kPage, "<ObjectID>5<", "<AdditionalCmdCount>0<", "<AdditionalCmdCount>1e3<"); },
         "<AdditionalCmdCount>",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (1e3)."},
         1},
        {"slider of ScrollDistance -1",
         [](CGUICompositeObject* pkRoot)
         {
             // The edit looks for a ScrollDistance of 40, the value with which a slider built like
             // this is written.
             new CGUISlider(pkRoot, 10.0f, 10.0f, 100.0f, 20.0f, 5, 0, 10, 1, CGUIRange::BASE_MIN,
                            CGUICommonEnums::ORIENTATION_HORIZONTAL, ObjectHandle_t(5));
         },
         [](const std::string& kPage)
         { return Replaced(kPage, "<ObjectID>5<", "<ScrollDistance>40<", "<ScrollDistance>-1<"); },
         "<ScrollDistance>",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (-1). The number lies outside 0 to "
          "2147483647."},
         1},
        // Each line says what the program did, where to mend it, and the object at fault.
        {"load-dialog command whose page holds a value out of range",
         [](CGUICompositeObject* pkRoot)
         {
             // The page it names is a companion without a configuration field, since the command
             // alone asks for it. The message has two places: the value in Refused.xml and the
             // command in D.xml.
             ButtonRunning(pkRoot,
                           new CGUILoadDialogCmd(Zt_String("Refused"), ObjectHandle_t(0), ObjectHandle_t(0)),
                           BEHAVIOUR_ONCREATE);
         },
         {},
         "<DialogFileName>",
         {"CGUIStreamReaderXML::ReadUByte: Could not convert input (300). The number lies outside 0 to 255. "
          "(file '",
          "Refused.xml', line " + std::to_string(LineOf(kRefused, "<Alpha>", "<ObjectID>7<")) +
              ") Object ID 5 (control ID ",
          "on Element 'GUIButton') names it in a "
          "load-dialog command. (file 'D.xml', line "},
         0,
         true,
         {{"Refused.xml", kRefused, nullptr}}},
        {"transition command whose page holds a damaged tag",
         [](CGUICompositeObject* pkRoot)
         {
             // As above, by a transition in place of a load: the reason comes from the damaged
             // page, and the object and the place of the command are added behind it.
             ButtonRunning(pkRoot, new CGUITransitionCmd(4, ObjectHandle_t(0), Zt_String("Damaged")),
                           BEHAVIOUR_ONCREATE);
         },
         {},
         "<DestDialogFileName>",
         {"Damaged.xml', line ", ") Object ID 5 (control ID ",
          "on Element 'GUIButton') names it in a transition command. (file 'D.xml', line "},
         0,
         true,
         {{"Damaged.xml", kDamaged, nullptr}}},
        {"image of a built-in ID that no list gives a file",
         ImageOf,
         WithValue("ImageID", -44),
         "<ImageID>",
         {"CGUIResourceManager::RequestImageResource: No path is set for image ID -44. Could not load image. "
          "Object ID 5 (control ID -18 on Element 'GUIImage') asks for it."}},
        {"rich text closing colour tags it did not open",
         TextColour,
         RichLabel("&lt;colorFF0000FF&gt;a&lt;/color&gt;&lt;/color&gt;b&lt;/color&gt;"),
         "<Text>",
         {"CGUIRichText::ParseTextToRich: Closing tag /color found. But it wasn't opened before! The text of "
          "Object ID 5 (control ID ",
          "holds 3 closing tags that close no open tag (a closing tag repeats its whole opening tag)"}},
        {"rich text of a colour tag of decimal-looking digits",
         TextColour,
         RichLabel("&lt;color4294967295&gt;a"),
         "<Text>",
         {"CGUIRichText::ParseTextToRich: The colour tag color4294967295 in the text of Object ID 5 (control "
          "ID ",
          "Could not convert input (4294967295). The number, read in hexadecimal digits, does not fit in 32 "
          "bits."}},
        {"text of VerticalAlignment 1e3",
         TextColour,
         WithText("VerticalAlignment", "1e3"),
         "<VerticalAlignment>",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (1e3). The choices are 0 to 2."},
         1},
        {"text of an empty VerticalAlignment",
         TextColour,
         WithText("VerticalAlignment", ""),
         "<VerticalAlignment>",
         {"CGUIStreamReaderXML::ReadInt: Could not convert input (). The choices are 0 to 2."},
         1},
        // ---- Controls and texts that lost something in silence, or said it without naming it.
        ListWheel(false),
        ListWheel(true),
        {"wheel container of CurrentIndex 5, past its 2 children",
         [](CGUICompositeObject* pkRoot)
         {
             // The container has two children, counted from 0. An index of 5 is taken round them:
             // 5 modulo 2 is 1, so the message expects it to start at child 1.
             CGUIWheelContainer* pkWheel =
                 new CGUIWheelContainer(pkRoot, 10.0f, 10.0f, 100.0f, 100.0f, ObjectHandle_t(5));
             new CGUICompositeObject(pkWheel, 0.0f, 0.0f, 100.0f, 40.0f, ObjectHandle_t(6));
             new CGUICompositeObject(pkWheel, 0.0f, 0.0f, 100.0f, 40.0f, ObjectHandle_t(7));
         },
         [](const std::string& kPage)
         { return Replaced(kPage, "<ObjectID>5<", "<CurrentIndex>0<", "<CurrentIndex>5<"); },
         "<CurrentIndex>",
         {"CGUIWheelContainer::ReadFromStream: Object ID 5 (control ID -62 on Element 'GUIWheelContainer') "
          "gives CurrentIndex 5, past its 2 children (counted from 0): it starts at child 1, counting round "
          "them."}},
        // The text shows "5 3, a": what stands between the marks is gone.
        {"rich text of a '<' that opens no tag word",
         TextColour,
         RichLabel("5 &lt; 6 and 7 &gt; 3, a"),
         "<Text>",
         {"CGUIRichText::ParseTextToRich: The text of Object ID 5 (control ID -20 on Element 'GUIButton') "
          "holds the tag '< 6 and 7 >', whose word is no tag word: it is dropped with the text between its "
          "marks (a '<' that is text needs another opening mark in TagOpening) (file 'D.xml', line "}},
        {"rich text of tags of no tag word, one left open at the end",
         TextColour,
         RichLabel("a &lt;x&gt;b&lt;/x&gt; c &lt; d"),
         "<Text>",
         {"holds 2 tags whose word is no tag word, the first '<x>': they are dropped with the text between "
          "their marks"}},
        // The colour changed in the opening tag alone: its closing tag, as it was, closes nothing.
        {"rich text of the colour tag color nan, closed as it was before",
         TextColour,
         RichLabel("&lt;color nan&gt;a&lt;/color 0xFFC03020&gt;b"),
         "<Text>",
         {"CGUIRichText::ParseTextToRich: The colour tag color nan in the text of Object ID 5 (control ID "
          "-20 "
          "on Element 'GUIButton') gives a colour it cannot take: Could not convert input ( nan). Its text "
          "keeps the colour it had; it also holds 1 closing tag that closes no open tag, the first '/color "
          "0xFFC03020' (a closing tag repeats its whole opening tag) (file 'D.xml', line "}},
        SettingTheStateOfNoObject(false),
        SettingTheStateOfNoObject(true),
    };
    for (const MistakeCase_t& rkCase : kCases)
    {
        // Each row is a run of its own with a fresh folder. A row that fails is recorded with its
        // name, and the loop goes on with the next.
        ExpectNamedAtItsLine(rkCase);
    }
}

namespace
{
// A chart, a calendar of object ID 5.
void Chart(CGUICompositeObject* pkRoot)
{
    // The chart is left as the constructor makes it. The rows write its limits into the page's
    // text, where a minimum can equal or pass its maximum.
    new CGUIChart(pkRoot, 0.0f, 0.0f, 120.0f, 80.0f, ObjectHandle_t(5));
}

// A calendar as the constructor leaves it. The rows write a date that no calendar has into its
// page and expect the line to say what is shown in its place.
void Calendar(CGUICompositeObject* pkRoot)
{
    new CGUICalendar(pkRoot, 0.0f, 0.0f, 210.0f, 160.0f, ObjectHandle_t(5));
}

// The start that the calendar lines have in common, for the rows of two tests; the text ends in a
// blank, so a row goes on with the field's name.
const std::string gs_kCalendar =
    "CGUICalendar::ReadFromStream: Object ID 5 (control ID -58 on Element 'GUICalendar') has the ";

// Each case from loose files, then from a resource file.
void ExpectEachNamedLooseAndPacked(const std::vector<MistakeCase_t>& kCases)
{
    for (const MistakeCase_t& rkCase : kCases)
    {
        for (const bool bPacked : {false, true})
        {
            // The table is constant, so a copy is changed. Both rounds must give the same line,
            // whichever way the page was found.
            MistakeCase_t kCase = rkCase;
            kCase.bPacked = bPacked;
            ExpectNamedAtItsLine(kCase);
        }
    }
}
} // namespace

// Mistakes that drew a wrong picture and said nothing: each is named in one line at its place, from
// loose files as from a resource file, and draws as it did.
TEST(DamagedFiles, EachSilentMistakeThatDrawsAWrongPictureIsNamedInOneLineAtItsPlace)
{
    const std::string& kCalendar = gs_kCalendar;
    const std::string kButton = "Object ID 5 (control ID -20 on Element 'GUIButton') ";
    // A composite of object ID 5 whose size is written as kFrom.
    const auto Sized = [](const char* pcWhat, const std::string& kFrom, const std::string& kTo)
    {
        // kTo is the start of the element with its new value, such as "<Width>-77.". The words of
        // the message are cut out of it: "Width" between the brackets and the three characters
        // "-77" behind them. A value of another length would need another count there.
        MistakeCase_t kCase{
            pcWhat,
            [](CGUICompositeObject* pkRoot)
            { new CGUICompositeObject(pkRoot, 10.0f, 10.0f, 77.0f, 55.0f, ObjectHandle_t(5)); },
            [kFrom, kTo](const std::string& kPage) { return Replaced(kPage, "", kFrom, kTo); },
            kTo,
            {"CGUIObject::ReadFromStream: Object ID 5 (control ID -21 on Element 'GUICompositeObject') has "
             "the "
             "negative " +
             kTo.substr(1, kTo.find('>') - 1) + " " + kTo.substr(kTo.find('>') + 1, 3) +
             ": nothing of the object is drawn."}};
        // The size stands in the page before the object's ID, so a search that begins at the ID
        // would pass it by. The changed element is used as the starting point itself.
        kCase.kObject = kTo;
        return kCase;
    };
    const std::vector<MistakeCase_t> kCases = {
        {"chart of MinValueX equal to MaxValueX",
         Chart,
         WithText("MaxValueX", "0"),
         "<MaxValueX>",
         {"CGUIChart::ReadFromStream: Object ID 5 (control ID -54 on Element 'GUIChart') has MinValueX and "
          "MaxValueX both 0: a range of no width, in which no data has a place; the chart draws its axes "
          "alone."}},
        Sized("object of a negative Width", "<Width>77.", "<Width>-77."),
        Sized("object of a negative Height", "<Height>55.", "<Height>-55."),
        {"calendar of Month 13",
         Calendar,
         WithText("Month", "13"),
         "<Month>",
         {kCalendar + "Month 13, outside 1 to 12: it shows January."}},
        // Line ends of CR LF and a byte order mark change neither the reading nor the lines counted.
        {"calendar of Month 13 in a file of CR LF line ends and a byte order mark",
         Calendar,
         [](const std::string& kPage)
         {
             // The three bytes of the byte order mark stand in front of the first tag and add no
             // line.
             std::string kWindows = "\xEF\xBB\xBF";
             for (const char c : WithText("Month", "13")(kPage))
             {
                 // Each line end gets a carriage return before it. Lines are counted by their line
                 // feeds, so the place expected for this text is the same as for the one with
                 // plain line ends.
                 kWindows += c == '\n' ? std::string("\r\n") : std::string(1, c);
             }
             return kWindows;
         },
         "<Month>",
         {kCalendar + "Month 13, outside 1 to 12: it shows January."}},
        {"calendar of Day 35",
         Calendar,
         WithText("Day", "35"),
         "<Day>",
         {kCalendar + "Day 35, outside 1 to 31: it shows day 1."}},
        {"calendar of Day 31 in April",
         Calendar,
         [](const std::string& kPage) { return WithText("Month", "4")(WithText("Day", "31")(kPage)); },
         "<Day>",
         {kCalendar + "Day 31, past the 30 days of 4/"}},
        {"calendar of Year 5000",
         Calendar,
         WithText("Year", "5000"),
         "<Year>",
         {kCalendar + "Year 5000, above 3000: it shows the year 3000."}},
        {"calendar of FirstDayOfWeek 7",
         Calendar,
         WithText("FirstDayOfWeek", "7"),
         "<FirstDayOfWeek>",
         {kCalendar +
          "FirstDayOfWeek 7, outside 0 (Sunday) to 6 (Saturday): it shows the weeks from Sunday."}},
        {"colour of six hex digits",
         TextColour,
         WithText("TextColorStandard", "0xFF0000"),
         "<TextColorStandard>",
         {"CGUIStreamReaderXML::ReadColor: " + kButton +
          "gives TextColorStandard the colour 0xFF0000 of 6 hex digits, whose alpha is 0: it draws nothing "
          "(a "
          "colour is written 0xAARRGGBB, alpha first: 0xFFFF0000 is opaque)."}},
        {"value of a CDATA section",
         TextColour,
         WithText("Text", "<![CDATA[Go]]>"),
         "<Text>",
         {"CGUIStreamReaderXML::DeleteCommentTag: Line ",
          " holds a CDATA section, '<![CDATA[Go]]>', which a description file does not take."},
         1},
        {"value ending in a comment",
         TextColour,
         WithText("Text", "Go<!-- the label -->"),
         "<Text>",
         {" holds an XML comment, '<!-- the label -->', which a description file does not take."},
         1},
        {"single-line text written over two lines",
         TextColour,
         WithText("Text", "Go\non"),
         "<Text>",
         {"CGUIText::ReadFromStream: " + kButton +
          "has a Text written over 2 lines in a text of SingleLine true, which draws each line end as a box: "
          "a line break is written \\n, in a text of SingleLine false."}},
        {"numeric character reference",
         TextColour,
         WithText("Text", "Go&#66;"),
         "<Text>",
         {"CGUIStreamReaderXML::ReadString: " + kButton +
          "gives Text the character reference '&#66;', which a description file does not take: it is read as "
          "written, not as the character it stands for (write the character itself, in UTF-8)."}},
    };
    ExpectEachNamedLooseAndPacked(kCases);
}

// A value that the program drew wrong, or cut, in silence: drawn as written, or mended, and named in
// one line at its place, loose and packed.
TEST(DamagedFiles, ATextOrValueThatDrewWrongInSilenceIsNamedInOneLineAtItsPlace)
{
    const std::string& kCalendar = gs_kCalendar;
    const std::string kString =
        "CGUIStreamReaderXML::ReadString: Object ID 5 (control ID -20 on Element 'GUIButton') gives Text ";
    // In the first row the literal is split after its second escape, because the "e" that follows
    // is a hex digit and would be read into it. The two bytes stand behind "G" and "r", so the
    // first is byte 2, counted from 0. In the row of seven digits, 0xFF0000F is filled up to
    // 0x0FF0000F, whose alpha is 0x0F.
    const std::vector<MistakeCase_t> kCases = {
        {"label of Latin-1 bytes",
         TextColour,
         WithText("Text", "Gr\xFC\xDF"
                          "e button"),
         "<Text>",
         {kString + "a text of 2 bytes that are not UTF-8, the first at byte 2: each is drawn as the "
                    "replacement character, and the letters around it as written (a description file is "
                    "written in UTF-8)."}},
        {"label of an unescaped '<'",
         TextColour,
         WithText("Text", "a<b"),
         "<Text>",
         {kString + "the text 'a<b', whose '<' opens no closing tag: it is read as written (a '<' of a text "
                    "is written &lt;)."}},
        {"plain label of a bare <b>",
         TextColour,
         WithText("Text", "<b>Go"),
         "<Text>",
         {kString + "the text '<b>Go', whose '<' opens no closing tag: it is read as written"}},
        {"label of &nbsp;",
         TextColour,
         WithText("Text", "Go&nbsp;on"),
         "<Text>",
         {kString + "the reference '&nbsp;', which a description file does not take: it is read as written "
                    "(a description file takes &amp; &lt; &gt; &apos; &quot;; write any other character "
                    "itself, in UTF-8)."}},
        {"label of a malformed character reference",
         TextColour,
         WithText("Text", "Go&#xZZ;"),
         "<Text>",
         {kString + "the reference '&#xZZ;', which a description file does not take"}},
        {"label of a negative TextWidth",
         TextColour,
         WithText("TextWidth", "-560"),
         "<TextWidth>",
         {"CGUIText::ReadFromStream: Object ID 5 (control ID -20 on Element 'GUIButton') has the negative "
          "TextWidth -560: the text is not drawn."}},
        {"chart of MinValueX above MaxValueX",
         Chart,
         [](const std::string& kPage)
         { return WithText("MinValueX", "20")(WithText("MaxValueX", "10")(kPage)); },
         "<MaxValueX>",
         {"CGUIChart::ReadFromStream: Object ID 5 (control ID -54 on Element 'GUIChart') has MinValueX 20 "
          "above MaxValueX 10: it shows 10 to 20."}},
        {"calendar of Day 0",
         Calendar,
         WithText("Day", "0"),
         "<Day>",
         {kCalendar + "Day 0, outside 1 to 31: it shows day 1."}},
        {"calendar of Day -1",
         Calendar,
         WithText("Day", "-1"),
         "<Day>",
         {kCalendar + "Day -1, outside 1 to 31: it shows day 1."}},
        {"calendar of Year -1",
         Calendar,
         WithText("Year", "-1"),
         "<Year>",
         {kCalendar + "Year -1, below 0: it shows the year 0."}},
        {"colour of seven hex digits",
         TextColour,
         WithText("TextColorStandard", "0xFF0000F"),
         "<TextColorStandard>",
         {"CGUIStreamReaderXML::ReadColor: Object ID 5 (control ID -20 on Element 'GUIButton') gives "
          "TextColorStandard the colour 0xFF0000F of 7 hex digits, read as 0x0FF0000F, whose alpha is 0x0F: "
          "it draws all but invisible (a colour is written 0xAARRGGBB, alpha first, in 8 hex digits)."}},
        {"rich text of a colour tag of six hex digits",
         TextColour,
         RichLabel("&lt;color 0xC03020&gt;Go&lt;/color 0xC03020&gt;"),
         "<Text>",
         {"CGUIRichText::ParseTextToRich: The colour tag color 0xC03020 in the text of Object ID 5 (control "
          "ID -20 on Element 'GUIButton') gives a colour it cannot take: The colour 0xC03020 has 6 hex "
          "digits, whose alpha is 0x00: the text would all but vanish (a colour is written 0xAARRGGBB, alpha "
          "first, in 8 hex digits). Its text keeps the colour it had"}},
        {"rich text of <br/>",
         TextColour,
         RichLabel("Go&lt;br/&gt;on"),
         "<Text>",
         {"CGUIRichText::ParseTextToRich: Closing tag br/ found. But it wasn't opened before!"}},
    };
    ExpectEachNamedLooseAndPacked(kCases);
}

// ---------------------------------------------------------------------------------------------
// A command or a behaviour that names what is not there: one line when it acts, naming the object
// that holds it, its page and the line; the rest of the page goes on. A command whose page has gone
// when it runs, as a delayed one may find it, is dropped without a line.
namespace
{
// The mistake made loose, then packed.
std::vector<MistakeCase_t> LooseAndPacked(const std::vector<MistakeCase_t>& kCases)
{
    std::vector<MistakeCase_t> kBoth;
    // Taken by value, since the copy is changed after it has been stored once. The result holds
    // each row twice, the loose one directly before the packed one.
    for (MistakeCase_t kCase : kCases)
    {
        kBoth.push_back(kCase);
        kCase.bPacked = true;
        kBoth.push_back(kCase);
    }
    return kBoth;
}

// A button of object ID 5 whose tab-switch behaviour names the container and the target, and a
// container of object ID 6 holding panels 61 and 62.
std::function<void(CGUICompositeObject*)> TabSwitching(int iContainer, int iTarget)
{
    // The two IDs are plain numbers, so a row can name one that exists and one that does not: (6,
    // 99) has a container without such a child, (98, 61) has no container.
    return [iContainer, iTarget](CGUICompositeObject* pkRoot)
    {
        CGUIButton* pkButton = new CGUIButton(pkRoot, 10.0f, 10.0f, 80.0f, 30.0f, Zt_String("Go"),
                                              NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(5));
        pkButton->SetBehaviour(
            new CGUITabSwitchBehaviour(ObjectHandle_t(iContainer), ObjectHandle_t(iTarget)));
        // The container with its two panels is in the page in both rows. The behaviour refers to
        // it by ID, so it may stand after the button.
        CGUICompositeObject* pkPanels =
            new CGUICompositeObject(pkRoot, 0.0f, 100.0f, 100.0f, 100.0f, ObjectHandle_t(6));
        new CGUICompositeObject(pkPanels, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(61));
        new CGUICompositeObject(pkPanels, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(62));
    };
}

// A set-visuals command moving the object of the ID at once.
CGUICommand* Moving(int iTarget)
{
    // Of the changes that the command can make, the position alone is switched on, to (5, 5) and
    // without an animation. The target is the one thing a row varies.
    return new CGUISetObjectVisualsCmd(
        ObjectHandle_t(iTarget), true, 5.0f, 5.0f, false, 0, CGUIEasing::EASING_LINEAR, false, 0.0f, 0.0f,
        false, 0, CGUIEasing::EASING_LINEAR, false, 255, false, 0, CGUIEasing::EASING_LINEAR);
}
} // namespace

TEST(DamagedFiles, ACommandOrBehaviourNamingWhatIsNotThereIsNamedInOneLineAtItsPlace)
{
    // The sentence that names the holder, shared by the rows. It starts with a blank because it
    // follows the sentence about what was not found, and ends before the kind of command or
    // behaviour.
    const std::string kHolder = " Object ID 5 (control ID -20 on Element 'GUIButton') names it in ";
    const std::string kLoadable = PageToLoad([](const std::string& kPage) { return kPage; });
    // The rows with a tab switch click at (50, 25), the middle of a button at (10, 10) that is 80
    // wide and 30 high. The others run their command as the button is created.
    const std::vector<MistakeCase_t> kCases = LooseAndPacked({
        {"transition command of a source no object has",
         [](CGUICompositeObject* pkRoot)
         {
             // The page to load exists, so the source ID is the one thing wrong, and the message
             // can say what is done instead.
             ButtonRunning(pkRoot, new CGUITransitionCmd(4, ObjectHandle_t(99999), Zt_String("E")),
                           BEHAVIOUR_ONCREATE);
         },
         {},
         "<SourceObjectID>",
         {"ERROR: CGUITransitionCmd::Do: No object has the source object ID 99999: the dialog is laid over "
          "the page on top of everything, and replaces nothing." +
          kHolder + "a transition command. (file 'D.xml', line "},
         0,
         true,
         {{"E.xml", kLoadable, nullptr}}},
        {"transition command of an empty DestDialogFileName",
         [](CGUICompositeObject* pkRoot) {
             // The source is object 1, the root, which exists. The empty name is therefore what
             // the command stops at.
             ButtonRunning(pkRoot, new CGUITransitionCmd(4, ObjectHandle_t(1), Zt_String()),
                           BEHAVIOUR_ONCREATE);
         },
         {},
         "<DestDialogFileName>",
         {"ERROR: CGUITransitionCmd::Do: Destination object not found. Aborting: its DestDialogFileName is "
          "empty." +
          kHolder + "a transition command. (file 'D.xml', line "},
         0,
         true},
        {"set-visuals command of a target no object has",
         [](CGUICompositeObject* pkRoot) { ButtonRunning(pkRoot, Moving(99999), BEHAVIOUR_ONCREATE); },
         {},
         "<TargetObjectID>",
         {"ERROR: CGUISetObjectVisualsCmd::Do: No object has the target object ID 99999: the command sets no "
          "place, size or alpha." +
          kHolder + "a set-visuals command. (file 'D.xml', line "},
         0,
         true},
        {"tab-switch behaviour of a target no child of its container has",
         TabSwitching(6, 99),
         {},
         "<TargetObject>",
         {"ERROR: CGUITabSwitchBehaviour::DoClick: No child of the container of object ID 6 has the target "
          "object ID 99: the click hides every child of the container." +
          kHolder + "a tab-switch behaviour. (file 'D.xml', line "},
         0,
         true,
         {},
         {},
         false,
         {50, 25}},
        {"tab-switch behaviour of a container no object has",
         TabSwitching(98, 61),
         {},
         "<Container>",
         {"ERROR: CGUITabSwitchBehaviour::DoClick: No container has the object ID 98: the click switches "
          "nothing." +
          kHolder + "a tab-switch behaviour. (file 'D.xml', line "},
         0,
         true,
         {},
         {},
         false,
         {50, 25}},
        {"load-animations command naming a file that is not there",
         [](CGUICompositeObject* pkRoot)
         {
             ButtonRunning(pkRoot, new CGUILoadAnimationsCmd(Zt_String("NoSuchAnimations"), false),
                           BEHAVIOUR_ONCREATE);
         },
         {},
         "<AnimationsFileName>",
         {"ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file "
          "'animations_NoSuchAnimations.xml'.",
          kHolder + "a load-animations command. (file 'D.xml', line "},
         0,
         true},
        {"resource-set command naming an image list that is not there",
         [](CGUICompositeObject* pkRoot)
         {
             ButtonRunning(pkRoot,
                           new CGUISwitchResourceSetsCmd(RESOURCETYPE_IMAGES, Zt_String("NoSuchImages")),
                           BEHAVIOUR_ONCREATE);
         },
         {},
         "<ResourceSetName>",
         {"ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Could not load file "
          "'images_NoSuchImages.xml'.",
          kHolder + "a resource-set command. (file 'D.xml', line "},
         0,
         true},
        // The page goes before the delay ends, by a load-dialog command that deletes it; the delayed
        // command that set the state of its object 6 says nothing. What follows it, a load-dialog
        // command of a file that is not there, is the one line.
        {"delayed set-object-state command whose page has gone",
         [](CGUICompositeObject* pkRoot)
         {
             // The command to be dropped sets the state of object 6, which is in the page at first
             // but gone when the delay ends. The load that follows it is there to show that the
             // chain itself went on.
             CGUICommand* pkSetting =
                 new CGUISetObjectStateCmd(ObjectHandle_t(6), false, false, true, false, false);
             pkSetting->AddAdditionalCmd(
                 NSmartPtr::SharedPtr<CGUICommand>(
                     new CGUILoadDialogCmd(Zt_String("NoSuchDialog"), ObjectHandle_t(0), ObjectHandle_t(0))),
                 false);
             // The delay of 300 ms comes first and carries the other command as its additional
             // one, so the state is set after the time has passed.
             CGUICommand* pkDelay = new CGUIDelayCmd(300);
             pkDelay->AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(pkSetting), false);
             ButtonRunning(pkRoot, pkDelay, BEHAVIOUR_ONCREATE);
             new CGUICompositeObject(pkRoot, 0.0f, 100.0f, 50.0f, 50.0f, ObjectHandle_t(6));
             CGUIButton* pkLeaving = new CGUIButton(pkRoot, 100.0f, 10.0f, 80.0f, 30.0f, Zt_String("Leave"),
                                                    NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(8));
             // The second button replaces the page at once: as it is created, its command loads E
             // and names object 1, the root, as what is to be deleted. That happens well within
             // the 300 ms.
             CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
             pkBehaviour->SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand>(new CGUILoadDialogCmd(
                                                 Zt_String("E"), ObjectHandle_t(0), ObjectHandle_t(1))),
                                             BEHAVIOUR_ONCREATE);
             pkLeaving->SetBehaviour(pkBehaviour);
         },
         {},
         "<DialogFileName>NoSuchDialog",
         {"ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'NoSuchDialog'."},
         0,
         true,
         {{"E.xml", kLoadable, nullptr}}},
    });
    for (const MistakeCase_t& rkCase : kCases)
    {
        // The rows were doubled above, so the loose and the packed form each get a run and are
        // told apart by the name in the trace.
        ExpectNamedAtItsLine(rkCase);
    }
}

// The "." of a folder step is no suffix: the language file is found with ".lng" added.
TEST(DamagedFiles, ALanguageFileNamedThroughItsFolderIsFound)
{
    std::string kPage;
    {
        std::unique_ptr<CGUICompositeObject> pkRoot(
            new CGUICompositeObject(nullptr, 0.0f, 0.0f, 320.0f, 240.0f, ObjectHandle_t(1)));
        // Keeps what is logged while the page is built out of the way. Objects and log end with
        // the block, before the program is run.
        CLogCapture kBuilding;
        ButtonRunning(pkRoot.get(), new CGUIDelayCmd(1), BEHAVIOUR_CLICK);
        // The label becomes text 2 of a language file that has two lines. If the file were not
        // found, the label's text ID would earn an ERROR line.
        kPage = Replaced(facttest::WriteDialogXML(*pkRoot), "", "<TextID>-1</TextID>\n<Text>Go</Text>",
                         "<TextID>2</TextID>");
    }
    // Spellings that lead through a folder step and hold dots without having a suffix. Taking the
    // last dot for the start of a suffix would leave ".lng" off and miss the file.
    for (const char* pcSpelling : {"./lang", "sub/../lang", ".//lang"})
    {
        SCOPED_TRACE(pcSpelling);
        ConfigFields_t kFields;
        kFields.m_kLanguage = pcSpelling;
        kFields.m_kDialog = "D";
        DamagedCase_t kRun{"language named through its folder",
                           "TamselConfig.xml",
                           BuildConfig(kFields),
                           nullptr,
                           false,
                           false,
                           {},
                           false,
                           0};
        // The configuration is passed as the damaged file, though nothing is wrong with it, so
        // that RunDamaged uses this text and does not write its own. The companions therefore have
        // no field to set.
        kRun.bConfig = true;
        kRun.kCompanions = {{"D.xml", kPage, nullptr}, {"lang.lng", Language(2), nullptr}};
        // No ERROR line at all is the proof: a file that was not found would be named. The exit
        // code of 0 is checked inside RunDamaged.
        EXPECT_EQ(std::vector<std::string>(), RunDamaged(kRun));
    }
}

// A layer in a colour format the window knows but draws no layer in: the configuration skips it at its
// own line, as any layer it cannot make, and a layer container on it is named where its page names the
// layer, which it then draws in place.
TEST(DamagedFiles, ALayerOfAFormatNoLayerIsDrawnInIsSkippedAtItsLineAndItsContainerNamedAtItsOwn)
{
    std::string kPage;
    {
        // The page is built on layer 3 directly, since the ID itself is valid. What goes wrong is
        // that the configuration ends up without that layer.
        CGUICompositeObject kRoot(nullptr, 0.0f, 0.0f, 320.0f, 240.0f, ObjectHandle_t(1));
        LayerBox(&kRoot, ObjectHandle_t(5), 3);
        kPage = facttest::WriteDialogXML(kRoot);
    }
    DamagedCase_t kRun{
        "layer without a screen", "D.xml", kPage, &ConfigFields_t::m_kDialog, false, false, {}, false, 0};
    kRun.kLayers = ckTwoLayers;
    // The third layer has the same form as the two before it but for its colour format, so the
    // format is the single reason for leaving it out.
    kRun.kLayers.push_back({"3", "100", "100", "60", "16777216", "1"});
    const std::vector<std::string> kErrors = RunDamaged(kRun);
    // Two lines, in the order of reading: the configuration comes before the page. Asserted,
    // because both are read below.
    ASSERT_EQ(2u, kErrors.size()) << ::testing::PrintToString(kErrors);
    EXPECT_NE(
        std::string::npos,
        kErrors[0].find("Skipped invalid layer 3: its ColorFormat 16777216 is none of the colour formats a "
                        "layer is drawn in (16777218, 33554432, 50331648, 67108864 to 67108868)."))
        << kErrors[0];
    // A position of 0 means that the line begins with this text, and so that the Configurator is
    // the one speaking.
    EXPECT_EQ(0u, kErrors[0].find("ERROR: Configurator::LoadConfiguration: \"")) << kErrors[0];
    // Compared whole. The list of given layers names 1 and 2 alone, which shows that the skipped
    // layer is gone for the page as well, and the line is that of the container's LayerID.
    EXPECT_EQ(
        "ERROR: CGUILayerContainer::ReadFromStream: Object ID 5 (control ID -65 on Element "
        "'GUILayerContainer') names layer ID 3, which the configuration does not give (it gives layer IDs "
        "1, 2): its children are drawn in place, into the layer it is in. (file 'D.xml', line " +
            std::to_string(LineOf(kPage, "<LayerID>")) + ")",
        kErrors[1]);
}
