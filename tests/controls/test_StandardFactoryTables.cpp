// Every class ID the standard factory knows, of every kind, makes an object of its
// class; IDs outside the tables make nothing and the loaders say so; a dialog that
// holds one of every control survives XML, binary and writing back.

#include "EveryControlDialog.h"
#include "containers/ContainerTestSupport.h"
#include "support/ClassName.h"
#include "support/FactoryTestSupport.h"
#include "support/RefusedNumbers.h"

#include "controls/CGUIStandardFactory.h"
#include "controls/StandardClassTables.h"
#include "controls/text/CGUIText.h"
#include "dynamics/animations/CGUIAnimation.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"
#include "dynamics/layouters/CGUILayouterReposition.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace
{
// Each row's ID makes an object of exactly the row's class, and no two rows share an
// ID; the first ID past the kind's range (the table's own end unless given), 0, 1 and
// far-off ones make nothing. Returns the objects made, in row order.
template <class Object_t, class Row_t>
std::vector<std::unique_ptr<Object_t>> CheckKind(const char* pcKind,
                                                 const NStandardClasses::Table_t<Row_t>& kRows,
                                                 const std::function<Object_t*(int)>& kCreate, int iPast = 0)
{
    // A slot is added for every row, even when the factory returned null, so index i here is row i
    // of the table. The callers that pick an object by position rely on that.
    std::vector<std::unique_ptr<Object_t>> kMade;
    std::set<int> kIDs;
    int iLowest = 0;
    for (const Row_t& rkRow : kRows)
    {
        const int iID = static_cast<int>(rkRow.m_eClassID);
        EXPECT_TRUE(kIDs.insert(iID).second) << pcKind << " " << iID << " twice";
        EXPECT_LT(iID, 0) << pcKind << " " << rkRow.m_pcName;
        kMade.emplace_back(kCreate(iID));
        iLowest = std::min(iLowest, iID);
        // A gtest ASSERT needs a function that returns void, and this one returns the objects. So
        // a null is recorded with ADD_FAILURE and the row skipped, which keeps the dereference
        // below from running on null and lets the remaining rows be checked.
        if (kMade.back() == nullptr)
        {
            ADD_FAILURE() << pcKind << " " << iID << " made nothing";
            continue;
        }
        const Object_t& rkObject = *kMade.back();
        EXPECT_EQ(ClassName(typeid(rkObject)), rkRow.m_pcName) << pcKind << " " << iID;
    }
    // The set holds distinct IDs, all expected below 0, so their number equals -iLowest only when
    // none is left out: six layouters with lowest ID -6 must be -1 to -6. A kind with gaps, such
    // as the controls with their reserved IDs, passes iPast and skips this check.
    if (iPast == 0)
    {
        EXPECT_EQ(kIDs.size(), static_cast<size_t>(-iLowest))
            << pcKind << ": the IDs run from -1 without gaps";
    }
    // With no iPast given, the probe next to the table is iLowest - 1, which is -7 for six
    // layouters. For the controls the caller's value is needed, because a reserved ID may lie
    // below the last class row and still makes an object.
    for (const int iID : {0, 1, 2, iPast != 0 ? iPast : iLowest - 1, -10000})
    {
        std::unique_ptr<Object_t> pkNone(kCreate(iID));
        EXPECT_EQ(pkNone, nullptr) << pcKind << " " << iID;
    }
    return kMade;
}

// Where two files first differ, by line, with the lines before it: empty when equal.
std::string FirstDifference(const std::string& kA, const std::string& kB)
{
    if (kA == kB)
    {
        return std::string();
    }
    size_t uiAt = 0;
    // Stops at the first differing character or at the end of the shorter string. If kA is a
    // prefix of kB, uiAt ends up as kA.size(), and substr at that position gives an empty string
    // rather than throwing.
    while (uiAt < kA.size() && uiAt < kB.size() && kA[uiAt] == kB[uiAt])
    {
        ++uiAt;
    }
    size_t uiFrom = uiAt;
    // Walks back until eight newlines are counted or the start of the text is reached. The step
    // back also runs after the eighth is counted, so uiFrom lands on that newline and the excerpt
    // shows seven whole lines before the one that differs. With only three newlines before uiAt it
    // goes back to 0.
    for (int iLines = 0; uiFrom > 0 && iLines < 8; --uiFrom)
    {
        iLines += kA[uiFrom - 1] == '\n' ? 1 : 0;
    }
    return "after:\n" + kA.substr(uiFrom, uiAt - uiFrom) + "\n--- first: " + kA.substr(uiAt, 80) +
           "\n--- second: " + kB.substr(uiAt, 80);
}

class StandardFactoryTables : public containertest::RootedContainerTest
{
protected:
    CGUIStandardFactory m_kFactory;
};
} // namespace

TEST_F(StandardFactoryTables, EveryControlIDOfTheRange)
{
    const auto kControls = NStandardClasses::Controls();
    // A multiset keeps duplicates, so an ID that is both a class and reserved is counted as 2
    // below instead of vanishing into one entry.
    std::multiset<int> kIDs;
    for (const ControlDescriptor& rkRow : kControls)
    {
        kIDs.insert(static_cast<int>(rkRow.m_eClassID));
    }
    for (const int iID : NStandardClasses::ReservedControls())
    {
        std::unique_ptr<CGUIObject> pkObject(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        ASSERT_NE(pkObject, nullptr) << iID;
        const CGUIObject& rkObject = *pkObject;
        EXPECT_EQ(typeid(rkObject), typeid(CGUIObject)) << iID;
        kIDs.insert(iID);
    }
    // Classes and reserved IDs share out the range from -1 between them, each ID once.
    const int iLowest = NStandardClasses::LowestControlID();
    // The control IDs fixed by the file format skip -31, -36 to -39, -44 and -45, so a count of 1
    // for these can only come from the reserved list. Adding a class on one of them means taking
    // it off that list, or its count becomes 2.
    for (int iID = -1; iID >= iLowest; --iID)
    {
        EXPECT_EQ(kIDs.count(iID), 1u) << iID;
    }
    // The loop proves that each ID in the range is there once; the total then rules out extra IDs
    // outside the range. 63 classes and 7 reserved IDs would make 70, for a lowest ID of -70.
    EXPECT_EQ(kIDs.size(), static_cast<size_t>(-iLowest));
    // iLowest - 1 is handed over for two reasons: it turns off the check for gaps, which the class
    // rows alone would fail, and it probes below the reserved IDs as well as the classes.
    auto kMade = CheckKind<CGUIObject>(
        "control", kControls,
        [this](int iID) { return m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)); },
        iLowest - 1);
    for (const auto& rkObject : kMade)
    {
        if (rkObject != nullptr)
        {
            EXPECT_EQ(rkObject->GetParent(), nullptr);
        }
    }
}

TEST_F(StandardFactoryTables, EveryLayouterBehaviourCommandTextAndAnimation)
{
    auto kLayouters = CheckKind<CGUILayouter>(
        "layouter", NStandardClasses::Layouters(),
        [this](int iID) { return m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)); });
    for (const auto& rkLayouter : kLayouters)
    {
        // The casts further down index into this vector and dereference, so a null has to end the
        // test here.
        ASSERT_NE(rkLayouter, nullptr);
        EXPECT_EQ(rkLayouter->GetAssociatedObject(), nullptr);
    }
    // The indexes are row positions, not IDs: with the rows in ID order, -2 sits at 1 and -6 at 5.
    // static_cast does not check the class, and CheckKind compares each object only with its own
    // row, so a change in row order has to be followed here.
    const auto* pkReposition = static_cast<const CGUILayouterReposition*>(kLayouters[1].get());
    EXPECT_EQ(pkReposition->GetBasePoint(), CGUILayoutHelper::REPOSITION_NONE);
    EXPECT_EQ(pkReposition->GetGapBetweenChildren(), 0.0f);
    const auto* pkPercentage = static_cast<const CGUILayouterPercentage*>(kLayouters[5].get());
    EXPECT_EQ(pkPercentage->GetXPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetYPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetWidthPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetHeightPercentage(), -1.0f);

    auto kBehaviours = CheckKind<CGUIBehaviourDecorator>(
        "behaviour", NStandardClasses::Behaviours(),
        [this](int iID) { return m_kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)); });
    for (const auto& rkBehaviour : kBehaviours)
    {
        ASSERT_NE(rkBehaviour, nullptr);
        EXPECT_EQ(rkBehaviour->GetAssociatedObject(), nullptr);
    }
    // Positions again: 2 is the row of ID -3 and 5 that of ID -6.
    EXPECT_FALSE(static_cast<const CGUIHotkeysBehaviour*>(kBehaviours[2].get())->GetMarkAlwaysAsHandled());
    const auto* pkKey = static_cast<const CGUIKeyboardBehaviour*>(kBehaviours[5].get());
    EXPECT_EQ(pkKey->GetKeyCode(), 0u);
    EXPECT_EQ(static_cast<int>(pkKey->GetTargetObjectID()), 0);

    CheckKind<CGUICommand>("command", NStandardClasses::Commands(),
                           [this](int iID)
                           { return m_kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)); });

    auto kTexts = CheckKind<CGUIText>("text", NStandardClasses::Texts(),
                                      [this](int iID)
                                      { return m_kFactory.CreateText(static_cast<TextTypeID_t>(iID)); });
    for (const auto& rkText : kTexts)
    {
        ASSERT_NE(rkText, nullptr);
        EXPECT_EQ(rkText->GetOwner(), nullptr);
        EXPECT_EQ(static_cast<int>(rkText->GetTextID()), 0);
    }

    CheckKind<CGUIAnimation>("animation", NStandardClasses::Animations(),
                             [this](int iID)
                             { return m_kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)); });
}

// Stored files name their classes by these IDs, so the tables must give each class
// exactly the ID the file format fixed for it: a class that took another's constant
// would load every saved file of either wrongly.
TEST(StandardClassIDs, AreTheFileFormats)
{
    // The kind is part of the entry because the same numbers recur in every kind: -1 is
    // CGUIProgressBar as a control and CGUIQuitCmd as a command. All three fields are compared, so
    // a wrong name under a right ID is found too.
    typedef std::tuple<std::string, int, std::string> Entry_t;
    // The numbers are written out rather than taken from the classes' constants, since a constant
    // that changed would otherwise change both sides and go unnoticed. A new class needs a line
    // here as well as a table row. The missing numbers among the controls, such as -31, belong to
    // no class.
    const std::set<Entry_t> kFormat = {
        // controls
        {"control", -1, "CGUIProgressBar"},
        {"control", -2, "CGUIIconButton"},
        {"control", -3, "CGUIRepositionCompositeObject"},
        {"control", -4, "CGUIScrollBar"},
        {"control", -5, "CGUIKeyboard"},
        {"control", -6, "CGUICircularSlider"},
        {"control", -7, "CGUIBaseMessageBox"},
        {"control", -8, "CGUIBaseInputField"},
        {"control", -9, "CGUIPlot"},
        {"control", -10, "CGUIBaseCheckBox"},
        {"control", -11, "CGUIGeometryObject"},
        {"control", -12, "CGUIGauge"},
        {"control", -13, "CGUIBaseTextField"},
        {"control", -14, "CGUIRadioButton"},
        {"control", -15, "CGUIBaseRadioButton"},
        {"control", -16, "CGUISlider"},
        {"control", -17, "CGUIBaseSlider"},
        {"control", -18, "CGUIImage"},
        {"control", -19, "CGUIBaseButton"},
        {"control", -20, "CGUIButton"},
        {"control", -21, "CGUICompositeObject"},
        {"control", -22, "CGUIObject"},
        {"control", -23, "CGUIShape"},
        {"control", -24, "CGUIRadioButtonGroup"},
        {"control", -25, "CGUICheckBox"},
        {"control", -26, "CGUIExpandingComposite"},
        {"control", -27, "CGUIBlendButton"},
        {"control", -28, "CGUIEdit"},
        {"control", -29, "CGUIScrollView"},
        {"control", -30, "CGUICenterFocusContainer"},
        {"control", -32, "CGUIComboBox"},
        {"control", -33, "CGUIComboBoxHeader"},
        {"control", -34, "CGUIListItem"},
        {"control", -35, "CGUIListBox"},
        {"control", -40, "CGUIInputField"},
        {"control", -41, "CGUIAnimatedImage"},
        {"control", -42, "CGUICarousel"},
        {"control", -43, "CGUITextField"},
        {"control", -46, "CGUIImageStack"},
        {"control", -47, "CGUIScrollingTextField"},
        {"control", -48, "CGUITouchScrollView"},
        {"control", -49, "CGUIWheel"},
        {"control", -50, "CGUIPrimitiveButton"},
        {"control", -51, "CGUITabContainer"},
        {"control", -52, "CGUISplitContainer"},
        {"control", -53, "CGUITabItem"},
        {"control", -54, "CGUIChart"},
        {"control", -55, "CGUIFragmentContainer"},
        {"control", -56, "CGUIKnob"},
        {"control", -57, "CGUISegmentBar"},
        {"control", -58, "CGUICalendar"},
        {"control", -59, "CGUIClock"},
        {"control", -60, "CGUIRangeSlider"},
        {"control", -61, "CGUIGroupContainer"},
        {"control", -62, "CGUIWheelContainer"},
        {"control", -63, "CGUIPageContainer"},
        {"control", -64, "CGUIVideo"},
        {"control", -65, "CGUILayerContainer"},
        {"control", -66, "CGUIGraph"},
        {"control", -67, "CGUITabClientArea"},
        {"control", -68, "CGUIRadialProgressBar"},
        {"control", -69, "CGUIRadialSlider"},
        {"control", -70, "CGUIOnscreenKeyboard"},
        // layouters
        {"layouter", -1, "CGUILayouterAnchor"},
        {"layouter", -2, "CGUILayouterReposition"},
        {"layouter", -3, "CGUILayouterGrid"},
        {"layouter", -4, "CGUILayouterList"},
        {"layouter", -5, "CGUILayouterAlignToParent"},
        {"layouter", -6, "CGUILayouterPercentage"},
        // behaviours
        {"behaviour", -1, "CGUIMultiCmdBehaviour"},
        {"behaviour", -2, "CGUISingleCmdBehaviour"},
        {"behaviour", -3, "CGUIHotkeysBehaviour"},
        {"behaviour", -4, "CGUICompositeBehaviour"},
        {"behaviour", -5, "CGUIObjectStateBehaviour"},
        {"behaviour", -6, "CGUIKeyboardBehaviour"},
        {"behaviour", -7, "CGUIAutoRepeatBehaviour"},
        {"behaviour", -8, "CGUITabSwitchBehaviour"},
        {"behaviour", -9, "CGUIObjectVisualsBehaviour"},
        {"behaviour", -10, "CGUIConditionalBehaviour"},
        {"behaviour", -11, "CGUIToggleBehaviour"},
        {"behaviour", -12, "CGUIMultitouchBehaviour"},
        // commands
        {"command", -1, "CGUIQuitCmd"},
        {"command", -2, "CGUILoadDialogCmd"},
        {"command", -3, "CGUIPlaybackSoundCmd"},
        {"command", -4, "CGUITransitionCmd"},
        {"command", -5, "CGUISetObjectStateCmd"},
        {"command", -6, "CGUILoadAnimationsCmd"},
        {"command", -7, "CGUIStartAnimationChainCmd"},
        {"command", -8, "CGUISwitchResourceSetsCmd"},
        {"command", -9, "CGUISetObjectVisualsCmd"},
        {"command", -10, "CGUIDelayCmd"},
        {"command", -11, "CGUICallAPICmd"},
        {"command", -12, "CGUIStopAnimationChainCmd"},
        {"command", -13, "CGUISetDataPoolCmd"},
        // texts
        {"text", -1, "CGUIEditableText"},
        {"text", -2, "CGUIText"},
        {"text", -3, "CGUIScrollingText"},
        {"text", -4, "CGUIRichText"},
        // animations
        {"animation", -1, "CGUIAnimationMove"},
        {"animation", -2, "CGUIAnimationSize"},
        {"animation", -3, "CGUIAnimationMoveInOut"},
        {"animation", -4, "CGUIAnimationBlinking"},
        {"animation", -5, "CGUIAnimationStdGUIObject"},
        {"animation", -6, "CGUIAnimationAttribute"},
        {"animation", -7, "CGUIAnimationTrigger"},
    };
    std::set<Entry_t> kTables;
    auto Add = [&kTables](const char* pcKind, const auto& kRows)
    {
        for (const auto& rkRow : kRows)
        {
            // emplace fails only for an entry equal in all three fields. Two classes on one ID
            // within a kind get through here and show up in the comparison with kFormat below.
            EXPECT_TRUE(kTables.emplace(pcKind, static_cast<int>(rkRow.m_eClassID), rkRow.m_pcName).second)
                << pcKind << " " << rkRow.m_pcName;
        }
    };
    Add("control", NStandardClasses::Controls());
    Add("layouter", NStandardClasses::Layouters());
    Add("behaviour", NStandardClasses::Behaviours());
    Add("command", NStandardClasses::Commands());
    Add("text", NStandardClasses::Texts());
    Add("animation", NStandardClasses::Animations());
    // Both directions are needed. If CGUIPlot moved from -9 to -71, this loop would report the
    // entry with -9 as missing from the tables, and the next one would report the entry with -71
    // as unknown to the format. A new class without a line in kFormat is caught by the next loop
    // alone.
    for (const Entry_t& rkEntry : kFormat)
    {
        EXPECT_EQ(kTables.count(rkEntry), 1u) << "not in the tables: " << std::get<0>(rkEntry) << " "
                                              << std::get<1>(rkEntry) << " " << std::get<2>(rkEntry);
    }
    for (const Entry_t& rkEntry : kTables)
    {
        EXPECT_EQ(kFormat.count(rkEntry), 1u) << "not in the format: " << std::get<0>(rkEntry) << " "
                                              << std::get<1>(rkEntry) << " " << std::get<2>(rkEntry);
    }
}

// With only the standard factory, the first ID past each table is refused by the
// loader with its message and its exception.
TEST_F(StandardFactoryTables, LoadersNameTheFirstUnknownID)
{
    CGUIFactoryManager& rkManager = facttest::Manager();
    rkManager.AddUserFactory(new CGUIStandardFactory(), true);
    // The first ID past a table, as a stream holds it.
    auto Past = [](size_t uiRows) { return std::to_string(-static_cast<int>(uiRows) - 1); };
    // One case per loader: the XML block to read, the call that reads it and the whole log line
    // expected, with its newline. The calls sit in a std::function so that loaders with different
    // names and results fit one array.
    struct Case_t
    {
        std::string m_kBlock;
        std::function<void()> m_kLoad;
        std::string m_kMessage;
    };
    // The block and the message compute the ID from the same row count, so they agree whatever the
    // size of the table: six layouters give -7 in both.
    const Case_t akCases[] = {
        {"<GUILayouter>\n<LayouterClassID>" + Past(NStandardClasses::Layouters().m_uiCount) +
             "</LayouterClassID>\n</GUILayouter>\n",
         [&rkManager] { delete rkManager.LoadLayouterFromStream(); },
         "ERROR: CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID " +
             Past(NStandardClasses::Layouters().m_uiCount) +
             ". No built-in or registered class has that ID.\n"},
        {"<GUIBehaviour>\n<BehaviourClassID>" + Past(NStandardClasses::Behaviours().m_uiCount) +
             "</BehaviourClassID>\n</GUIBehaviour>\n",
         [&rkManager] { delete rkManager.LoadBehaviourFromStream(); },
         "ERROR: CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID " +
             Past(NStandardClasses::Behaviours().m_uiCount) +
             ". No built-in or registered class has that ID.\n"},
        {"<GUICommand>\n<CommandClassID>" + Past(NStandardClasses::Commands().m_uiCount) +
             "</CommandClassID>\n</GUICommand>\n",
         [&rkManager] { rkManager.LoadCommandFromStream(); },
         "ERROR: CGUIFactoryManager::LoadCommandFromStream: Invalid command ID " +
             Past(NStandardClasses::Commands().m_uiCount) +
             ". No built-in or registered class has that ID.\n"},
        {"<StandardText>\n<TextTypeID>" + Past(NStandardClasses::Texts().m_uiCount) +
             "</TextTypeID>\n</StandardText>\n",
         [&rkManager] { delete rkManager.LoadTextFromStream(); },
         "ERROR: CGUIFactoryManager::LoadTextFromStream: Invalid text type ID " +
             Past(NStandardClasses::Texts().m_uiCount) + ". No built-in or registered class has that ID.\n"},
        {"<Animation>\n<AnimationClassID>" + Past(NStandardClasses::Animations().m_uiCount) +
             "</AnimationClassID>\n</Animation>\n",
         [&rkManager] { delete rkManager.LoadAnimationFromStream(); },
         "ERROR: CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID " +
             Past(NStandardClasses::Animations().m_uiCount) +
             ". No built-in or registered class has that ID.\n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        // The load calls are given no reader, so kReader must exist and have its file set before
        // m_kLoad runs. kStream is declared first and therefore outlives the reader that uses its
        // file.
        streamtest::CMemoryStream kStream{rkCase.m_kBlock};
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        streamtest::CLogCapture kLog;
        EXPECT_THROW(rkCase.m_kLoad(), CGUIStreamingException) << rkCase.m_kBlock;
        EXPECT_NE(std::find(kLog.m_kLines.begin(), kLog.m_kLines.end(), rkCase.m_kMessage),
                  kLog.m_kLines.end())
            << rkCase.m_kMessage;
        kReader.SetStreamingFile(nullptr);
    }
    // rkManager and the lambdas that captured it are not to be used from here on.
    CGUIComponentManager::GetInstance().DeleteFactoryManager();

    // A dialog whose root has the first control ID past the range loads as nothing.
    CGUIObject kUnknown;
    std::string kDialog = facttest::WriteDialogXML(kUnknown);
    const std::string kID =
        "<ControlClassID>" + std::to_string(CGUIObject::CONTROL_CLASS_ID) + "</ControlClassID>";
    const std::string kPast = std::to_string(NStandardClasses::LowestControlID() - 1);
    // Without this, a missing tag would pass npos to replace, which throws std::out_of_range
    // instead of giving a clear failure.
    ASSERT_NE(kDialog.find(kID), std::string::npos);
    // Only the first match is replaced. With a lowest ID of -70, the plain object's -22 becomes
    // -71.
    kDialog.replace(kDialog.find(kID), kID.size(), "<ControlClassID>" + kPast + "</ControlClassID>");
    streamtest::CLogCapture kLog;
    EXPECT_EQ(facttest::LoadDialog(kDialog, false), nullptr);
    // Named once, followed by its file and line.
    ASSERT_EQ(kLog.m_kLines.size(), 1u);
    // rfind with start 0 can only match at the very beginning, which makes this a starts-with
    // test. The file name and line that follow are left out of the comparison.
    EXPECT_EQ(kLog.m_kLines[0].rfind(
                  "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID " + kPast +
                      " on Element 'GUIObject'. No built-in or registered class has that ID. (file '",
                  0),
              0u)
        << kLog.m_kLines[0];
}

// One of every control placed on a grid, saved as a dialog file: XML and two binary
// forms load to the same tree, which writes back (as the export key writes it) the
// very same file, and that loads again.
TEST_F(StandardFactoryTables, DialogOfEveryControlSurvivesXMLBinaryAndWritingBack)
{
    std::vector<int> kIDs;
    const auto kControls = NStandardClasses::Controls();
    for (const ControlDescriptor& rkRow : kControls)
    {
        kIDs.push_back(static_cast<int>(rkRow.m_eClassID));
    }
    const std::unique_ptr<CGUICompositeObject> pkRoot = everycontrol::Dialog(kIDs);
    ASSERT_EQ(pkRoot->GetNumberOfChildren(), kIDs.size());
    streamtest::CLogCapture kLog;
    // Made objects may hold what only a layout pass or reading settles (an anchor's
    // distances); the file a designer saves is that of a loaded tree.
    const std::unique_ptr<CGUIObject> pkSaved =
        facttest::LoadDialog(facttest::WriteDialogXML(*pkRoot), false);
    ASSERT_NE(pkSaved, nullptr);
    const std::string kFile = facttest::WriteDialogXML(*pkSaved);
    // Every control's own block is in the file.
    for (const int iID : kIDs)
    {
        EXPECT_NE(kFile.find("<ControlClassID>" + std::to_string(iID) + "</ControlClassID>"),
                  std::string::npos)
            << iID;
    }

    // The tree as loaded: the same classes in the same order, the same file written back.
    auto CheckLoaded = [&kFile, &kControls](const std::unique_ptr<CGUIObject>& pkLoaded, const char* pcForm)
    {
        // An ASSERT inside a lambda returns only from the lambda. The test goes on with the next
        // form, which is why pkFromXML is asserted once more before it is dereferenced below.
        ASSERT_NE(pkLoaded, nullptr) << pcForm;
        const auto* pkLoadedRoot = dynamic_cast<const CGUICompositeObject*>(pkLoaded.get());
        ASSERT_NE(pkLoadedRoot, nullptr) << pcForm;
        ASSERT_EQ(pkLoadedRoot->GetNumberOfChildren(), kControls.m_uiCount) << pcForm;
        for (unsigned int i = 0; i < pkLoadedRoot->GetNumberOfChildren(); ++i)
        {
            const CGUIObject& rkChild = *pkLoadedRoot->GetChild(i);
            EXPECT_EQ(ClassName(typeid(rkChild)), kControls.m_pkRows[i].m_pcName) << pcForm << " child " << i;
            // Object IDs follow the row position, not the class ID: child 0 has 100 and child 12
            // has 112. A swap of two children would show here even if their classes were alike.
            EXPECT_EQ(static_cast<int>(rkChild.GetObjectID()), 100 + static_cast<int>(i)) << pcForm;
        }
        // Comparing the difference with an empty string makes a failure print a short excerpt
        // instead of two whole dialog files. The comparison is always in XML, so the binary forms
        // are judged by the tree they load to, not by their bytes.
        EXPECT_EQ(FirstDifference(kFile, facttest::WriteDialogXML(*pkLoaded)), "") << pcForm;
    };
    const std::unique_ptr<CGUIObject> pkFromXML = facttest::LoadDialog(kFile, false);
    CheckLoaded(pkFromXML, "XML");
    // Both binary forms are written from pkSaved rather than from the tree just loaded, so an
    // error in one form is not carried into the next.
    CheckLoaded(facttest::LoadDialog(facttest::WriteDialogBinary(*pkSaved, false, 0), true),
                "binary, big-endian");
    CheckLoaded(facttest::LoadDialog(facttest::WriteDialogBinary(*pkSaved, true, 3), true),
                "binary, little-endian, eight-byte alignment");
    // What the loaded tree writes back loads again to the same tree.
    ASSERT_NE(pkFromXML, nullptr);
    CheckLoaded(facttest::LoadDialog(facttest::WriteDialogXML(*pkFromXML), false), "written back");
    // Only the fragment container, made with no name, says so.
    for (const std::string& rkLine : kLog.m_kLines)
    {
        // Lines that do not begin with ERROR pass whatever they say. An ERROR line passes only
        // with the message about the empty FragmentFileName, so any new error logged by a control
        // during saving or loading fails here.
        EXPECT_TRUE(rkLine.rfind("ERROR", 0) == std::string::npos ||
                    rkLine.find(" names no dialog: its FragmentFileName is empty") != std::string::npos)
            << rkLine;
    }
}

// A number that chooses from a list, or that the program uses as an int, is read in its range:
// one outside refuses the dialog in one line that names the value, the range and its line, at
// every place a class of its own reads the tag in a dialog of every control.
TEST_F(StandardFactoryTables, ANumberOutsideItsListRefusesTheDialogInOneLineAtItsPlace)
{
    std::vector<int> kIDs;
    for (const ControlDescriptor& rkRow : NStandardClasses::Controls())
    {
        kIDs.push_back(static_cast<int>(rkRow.m_eClassID));
    }
    std::string kFile;
    {
        streamtest::CLogCapture kQuiet;
        // The dialog is loaded once and written again for the same reason as in the test before:
        // the numbers are put into a file as a loaded tree writes it. The temporary from
        // everycontrol::Dialog lives until the end of this statement, long enough to be written.
        const std::unique_ptr<CGUIObject> pkSaved =
            facttest::LoadDialog(facttest::WriteDialogXML(*everycontrol::Dialog(kIDs)), false);
        ASSERT_NE(pkSaved, nullptr);
        kFile = facttest::WriteDialogXML(*pkSaved);
    }
    // Ends in an open bracket: each case goes on with the value and the closing bracket. The
    // values depend on the present lists, so a list that gains an entry needs its case changed
    // too: with a third orientation, 2 would be accepted.
    const std::string kInt = "CGUIStreamReaderXML::ReadInt: Could not convert input (";
    // Each case gives a tag, the value to put in it and the message expected. Orientation takes 0
    // to 1 and is tried just outside both ends, with 2 and -1; DataRepresentation gets 4, which
    // falls in the gap between 3 and 6. 2147483648 is one more than an int holds, so Rotation must
    // refuse it by range rather than wrap it round. For floats, 1e39 is more than a float can
    // hold, -1.5e9 fits a float but is outside the limits, and inf is refused with no range in the
    // message.
    refusednumbers::CheckEachPlace(
        kFile,
        {
            {"Orientation", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"Orientation", "-1", kInt + "-1). The number lies outside 0 to 1.", true},
            {"Alignment", "4", kInt + "4). The number lies outside 0 to 3.", true},
            {"HorizontalAlignment", "4", kInt + "4). The number lies outside 0 to 3.", false},
            {"VerticalAlignment", "3", kInt + "3). The number lies outside 0 to 2.", false},
            {"Rotation", "4", kInt + "4). The number lies outside 0 to 3.", false},
            {"Rotation", "2147483648", kInt + "2147483648). The number lies outside 0 to 3.", false},
            {"PrimitiveShape", "8", kInt + "8). The number lies outside 0 to 7.", true},
            {"PrimitiveShape", "-1", kInt + "-1). The number lies outside 0 to 7.", false},
            {"BlitType", "3", kInt + "3). The number lies outside 0 to 2.", true},
            {"ButtonBlitType", "4", kInt + "4). The number lies outside 0 to 3.", true},
            {"ScrollMode", "3", kInt + "3). The number lies outside 0 to 2.", true},
            {"ProgressBarType", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"LoopMode", "4", kInt + "4). The number lies outside 0 to 3.", true},
            {"CheckBoxLayout", "6", kInt + "6). The number lies outside 0 to 5.", true},
            {"VerticalScrollbarPolicy", "3", kInt + "3). The number lies outside 0 to 2.", true},
            {"HorizontalScrollbarPolicy", "-1", kInt + "-1). The number lies outside 0 to 2.", true},
            {"InputActionType", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"DemonstrationMode", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"AcceptedCharSet", "4", kInt + "4). The number lies outside 0 to 3.", true},
            {"BasePoint", "5", kInt + "5). The number lies outside 0 to 4.", true},
            {"EasingType", "42", kInt + "42). The number lies outside 0 to 41.", true},
            {"TargetDirection", "4", kInt + "4). The number lies outside 0 to 3.", true},
            {"DataRepresentation", "4", kInt + "4). The number is none of 0, 1, 2, 3, 6 or 7.", true},
            {"X-Axis-Representation", "4", kInt + "4). The number lies outside 0 to 3.", true},
            {"Y-Axis-Representation", "-1", kInt + "-1). The number lies outside 0 to 3.", true},
            {"AxisAlignment", "4", kInt + "4). The number lies outside 0 to 3.", true},
            {"AxisStyle", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"Base", "2", kInt + "2). The number lies outside 0 to 1.", true},
            {"CurrentIndex", "2147483648", kInt + "2147483648). The number lies outside 0 to 2147483647.",
             true},
            {"Year", "2147483648", kInt + "2147483648). The number lies outside -2147483648 to 2147483647.",
             true},
            {"Label-Spacing", "2147483648", kInt + "2147483648). The number lies outside 0 to 2147483647.",
             true},
            {"Width", "1e39",
             "CGUIStreamReaderXML::ReadFloat: Could not convert input (1e39). The number lies outside "
             "-1000000000 to 1000000000.",
             false},
            {"XPos", "-1.5e9",
             "CGUIStreamReaderXML::ReadFloat: Could not convert input (-1.5e9). The number lies outside "
             "-1000000000 to 1000000000.",
             false},
            {"Width", "inf", "CGUIStreamReaderXML::ReadFloat: Could not convert input (inf).", false},
        });
}
