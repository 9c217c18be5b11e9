// Every class ID the standard factory knows, of every kind, makes an object of its
// class; IDs outside the tables make nothing and the loaders say so; a dialog that
// holds one of every control survives XML, binary and writing back.

#include "EveryControlDialog.h"
#include "containers/ContainerTestSupport.h"
#include "core/FactoryTestSupport.h"

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIBlendButton.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/buttons/CGUICheckBox.h"
#include "controls/buttons/CGUIIconButton.h"
#include "controls/buttons/CGUIPrimitiveButton.h"
#include "controls/buttons/CGUIRadioButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICarousel.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/containers/CGUISplitContainer.h"
#include "controls/containers/CGUITabClientArea.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"
#include "controls/display/CGUICalendar.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIClock.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "controls/display/CGUIShape.h"
#include "controls/display/CGUIVideo.h"
#include "controls/images/CGUIAnimatedImage.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "controls/images/CGUIImageStack.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIEditableText.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIScrollingText.h"
#include "controls/text/CGUIScrollingTextField.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "controls/values/CGUICircularSlider.h"
#include "controls/values/CGUIGauge.h"
#include "controls/values/CGUIKnob.h"
#include "controls/values/CGUIProgressBar.h"
#include "controls/values/CGUIRadialProgressBar.h"
#include "controls/values/CGUIRadialSlider.h"
#include "controls/values/CGUIRangeSlider.h"
#include "controls/values/CGUISegmentBar.h"
#include "controls/values/CGUISlider.h"
#include "dynamics/animations/CGUIAnimationAttribute.h"
#include "dynamics/animations/CGUIAnimationBlinking.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/animations/CGUIAnimationMoveInOut.h"
#include "dynamics/animations/CGUIAnimationSize.h"
#include "dynamics/animations/CGUIAnimationStdGUIObject.h"
#include "dynamics/animations/CGUIAnimationTrigger.h"
#include "dynamics/behaviours/CGUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"
#include "dynamics/behaviours/CGUIObjectStateBehaviour.h"
#include "dynamics/behaviours/CGUIObjectVisualsBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUIAnimationChainCmds.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/commands/CGUISetDataPoolCmd.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/layouters/CGUILayouterAlignToParent.h"
#include "dynamics/layouters/CGUILayouterAnchor.h"
#include "dynamics/layouters/CGUILayouterGrid.h"
#include "dynamics/layouters/CGUILayouterList.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"
#include "dynamics/layouters/CGUILayouterReposition.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
struct Row_t
{
    int m_iID;
    const std::type_info& m_rkType;
};

const Row_t akControls[] = {
    {-1, typeid(CGUIProgressBar)},
    {-2, typeid(CGUIIconButton)},
    {-3, typeid(CGUIRepositionCompositeObject)},
    {-4, typeid(CGUIScrollBar)},
    {-5, typeid(CGUIKeyboard)},
    {-6, typeid(CGUICircularSlider)},
    {-7, typeid(CGUIBaseMessageBox)},
    {-8, typeid(CGUIBaseInputField)},
    {-9, typeid(CGUIPlot)},
    {-10, typeid(CGUIBaseCheckBox)},
    {-11, typeid(CGUIGeometryObject)},
    {-12, typeid(CGUIGauge)},
    {-13, typeid(CGUIBaseTextField)},
    {-14, typeid(CGUIRadioButton)},
    {-15, typeid(CGUIBaseRadioButton)},
    {-16, typeid(CGUISlider)},
    {-17, typeid(CGUIBaseSlider)},
    {-18, typeid(CGUIImage)},
    {-19, typeid(CGUIBaseButton)},
    {-20, typeid(CGUIButton)},
    {-21, typeid(CGUICompositeObject)},
    {-22, typeid(CGUIObject)},
    {-23, typeid(CGUIShape)},
    {-24, typeid(CGUIRadioButtonGroup)},
    {-25, typeid(CGUICheckBox)},
    {-26, typeid(CGUIExpandingComposite)},
    {-27, typeid(CGUIBlendButton)},
    {-28, typeid(CGUIEdit)},
    {-29, typeid(CGUIScrollView)},
    {-30, typeid(CGUICenterFocusContainer)},
    {-32, typeid(CGUIComboBox)},
    {-33, typeid(CGUIComboBoxHeader)},
    {-34, typeid(CGUIListItem)},
    {-35, typeid(CGUIListBox)},
    {-40, typeid(CGUIInputField)},
    {-41, typeid(CGUIAnimatedImage)},
    {-42, typeid(CGUICarousel)},
    {-43, typeid(CGUITextField)},
    {-46, typeid(CGUIImageStack)},
    {-47, typeid(CGUIScrollingTextField)},
    {-48, typeid(CGUITouchScrollView)},
    {-49, typeid(CGUIWheel)},
    {-50, typeid(CGUIPrimitiveButton)},
    {-51, typeid(CGUITabContainer)},
    {-52, typeid(CGUISplitContainer)},
    {-53, typeid(CGUITabItem)},
    {-54, typeid(CGUIChart)},
    {-55, typeid(CGUIFragmentContainer)},
    {-56, typeid(CGUIKnob)},
    {-57, typeid(CGUISegmentBar)},
    {-58, typeid(CGUICalendar)},
    {-59, typeid(CGUIClock)},
    {-60, typeid(CGUIRangeSlider)},
    {-61, typeid(CGUIGroupContainer)},
    {-62, typeid(CGUIWheelContainer)},
    {-63, typeid(CGUIPageContainer)},
    {-64, typeid(CGUIVideo)},
    {-65, typeid(CGUILayerContainer)},
    {-66, typeid(CGUIGraph)},
    {-67, typeid(CGUITabClientArea)},
    {-68, typeid(CGUIRadialProgressBar)},
    {-69, typeid(CGUIRadialSlider)},
    {-70, typeid(CGUIOnscreenKeyboard)},
};
// IDs of the range that no class uses: a plain object, as -22 makes.
const int aiPlainControls[] = {-31, -36, -37, -38, -39, -44, -45, -71, -72, -73, -74, -75, -76, -77, -78,
                               -79, -80, -81, -82, -83, -84, -85, -86};
// IDs of the range whose classes are not in this tree yet: nothing is made for them.
const std::vector<int> kControlsNotYetBuilt = {};

const Row_t akLayouters[] = {
    {-1, typeid(CGUILayouterAnchor)},         {-2, typeid(CGUILayouterReposition)},
    {-3, typeid(CGUILayouterGrid)},           {-4, typeid(CGUILayouterList)},
    {-5, typeid(CGUILayouterAlignToParent)},  {-6, typeid(CGUILayouterPercentage)},
};
const Row_t akBehaviours[] = {
    {-1, typeid(CGUIMultiCmdBehaviour)},      {-2, typeid(CGUISingleCmdBehaviour)},
    {-3, typeid(CGUIHotkeysBehaviour)},       {-4, typeid(CGUICompositeBehaviour)},
    {-5, typeid(CGUIObjectStateBehaviour)},   {-6, typeid(CGUIKeyboardBehaviour)},
    {-7, typeid(CGUIAutoRepeatBehaviour)},    {-8, typeid(CGUITabSwitchBehaviour)},
    {-9, typeid(CGUIObjectVisualsBehaviour)}, {-10, typeid(CGUIConditionalBehaviour)},
    {-11, typeid(CGUIToggleBehaviour)},       {-12, typeid(CGUIMultitouchBehaviour)},
};
const Row_t akCommands[] = {
    {-1, typeid(CGUIQuitCmd)},                {-2, typeid(CGUILoadDialogCmd)},
    {-3, typeid(CGUIPlaybackSoundCmd)},       {-4, typeid(CGUITransitionCmd)},
    {-5, typeid(CGUISetObjectStateCmd)},      {-6, typeid(CGUILoadAnimationsCmd)},
    {-7, typeid(CGUIStartAnimationChainCmd)}, {-8, typeid(CGUISwitchResourceSetsCmd)},
    {-9, typeid(CGUISetObjectVisualsCmd)},    {-10, typeid(CGUIDelayCmd)},
    {-11, typeid(CGUICallAPICmd)},            {-12, typeid(CGUIStopAnimationChainCmd)},
    {-13, typeid(CGUISetDataPoolCmd)},
};
const Row_t akTexts[] = {
    {-1, typeid(CGUIEditableText)},
    {-2, typeid(CGUIText)},
    {-3, typeid(CGUIScrollingText)},
    {-4, typeid(CGUIRichText)},
};
const Row_t akAnimations[] = {
    {-1, typeid(CGUIAnimationMove)},         {-2, typeid(CGUIAnimationSize)},
    {-3, typeid(CGUIAnimationMoveInOut)},    {-4, typeid(CGUIAnimationBlinking)},
    {-5, typeid(CGUIAnimationStdGUIObject)}, {-6, typeid(CGUIAnimationAttribute)},
    {-7, typeid(CGUIAnimationTrigger)},
};

// Each row's ID makes an object of exactly its class; the first ID past the kind's
// range (the table's own end unless given), 0, 1 and far-off ones make nothing.
// Returns the objects made, in row order.
template <class Object_t, size_t N>
std::vector<std::unique_ptr<Object_t>> CheckKind(const char* pcKind, const Row_t (&akRows)[N],
                                                 const std::function<Object_t*(int)>& kCreate, int iPast = 0)
{
    std::vector<std::unique_ptr<Object_t>> kMade;
    int iLowest = 0;
    for (const Row_t& rkRow : akRows)
    {
        kMade.emplace_back(kCreate(rkRow.m_iID));
        iLowest = std::min(iLowest, rkRow.m_iID);
        if (kMade.back() == nullptr)
        {
            ADD_FAILURE() << pcKind << " " << rkRow.m_iID << " made nothing";
            continue;
        }
        const Object_t& rkObject = *kMade.back();
        EXPECT_EQ(typeid(rkObject), rkRow.m_rkType) << pcKind << " " << rkRow.m_iID << " made "
                                                     << typeid(rkObject).name();
    }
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
    while (uiAt < kA.size() && uiAt < kB.size() && kA[uiAt] == kB[uiAt])
    {
        ++uiAt;
    }
    size_t uiFrom = uiAt;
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
    auto kMade = CheckKind<CGUIObject>("control", akControls, [this](int iID)
                                       { return m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)); },
                                       -87);
    for (const auto& rkObject : kMade)
    {
        if (rkObject != nullptr)
        {
            EXPECT_EQ(rkObject->GetParent(), nullptr);
        }
    }
    for (const int iID : aiPlainControls)
    {
        std::unique_ptr<CGUIObject> pkObject(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        ASSERT_NE(pkObject, nullptr) << iID;
        const CGUIObject& rkObject = *pkObject;
        EXPECT_EQ(typeid(rkObject), typeid(CGUIObject)) << iID;
    }
    for (const int iID : kControlsNotYetBuilt)
    {
        std::unique_ptr<CGUIObject> pkObject(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        EXPECT_EQ(pkObject, nullptr) << iID;
    }
    // The three lists share out the range -1 to -86 between them, each ID once.
    std::multiset<int> kIDs;
    for (const Row_t& rkRow : akControls)
    {
        kIDs.insert(rkRow.m_iID);
    }
    kIDs.insert(std::begin(aiPlainControls), std::end(aiPlainControls));
    kIDs.insert(kControlsNotYetBuilt.begin(), kControlsNotYetBuilt.end());
    for (int iID = -1; iID >= -86; --iID)
    {
        EXPECT_EQ(kIDs.count(iID), 1u) << iID;
    }
    EXPECT_EQ(kIDs.size(), 86u);
}

TEST_F(StandardFactoryTables, EveryLayouterBehaviourCommandTextAndAnimation)
{
    auto kLayouters = CheckKind<CGUILayouter>("layouter", akLayouters, [this](int iID)
                                              { return m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)); });
    for (const auto& rkLayouter : kLayouters)
    {
        ASSERT_NE(rkLayouter, nullptr);
        EXPECT_EQ(rkLayouter->GetAssociatedObject(), nullptr);
    }
    const auto* pkReposition = static_cast<const CGUILayouterReposition*>(kLayouters[1].get());
    EXPECT_EQ(static_cast<int>(pkReposition->GetBasePoint()), 4);
    EXPECT_EQ(pkReposition->GetGapBetweenChildren(), 0.0f);
    const auto* pkPercentage = static_cast<const CGUILayouterPercentage*>(kLayouters[5].get());
    EXPECT_EQ(pkPercentage->GetXPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetYPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetWidthPercentage(), -1.0f);
    EXPECT_EQ(pkPercentage->GetHeightPercentage(), -1.0f);

    auto kBehaviours = CheckKind<CGUIBehaviourDecorator>(
        "behaviour", akBehaviours,
        [this](int iID) { return m_kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)); });
    for (const auto& rkBehaviour : kBehaviours)
    {
        ASSERT_NE(rkBehaviour, nullptr);
        EXPECT_EQ(rkBehaviour->GetAssociatedObject(), nullptr);
    }
    EXPECT_FALSE(static_cast<const CGUIHotkeysBehaviour*>(kBehaviours[2].get())->GetMarkAlwaysAsHandled());
    const auto* pkKey = static_cast<const CGUIKeyboardBehaviour*>(kBehaviours[5].get());
    EXPECT_EQ(pkKey->GetKeyCode(), 0u);
    EXPECT_EQ(static_cast<int>(pkKey->GetTargetObjectID()), 0);

    CheckKind<CGUICommand>("command", akCommands,
                           [this](int iID) { return m_kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)); });

    auto kTexts = CheckKind<CGUIText>("text", akTexts,
                                      [this](int iID) { return m_kFactory.CreateText(static_cast<TextTypeID_t>(iID)); });
    for (const auto& rkText : kTexts)
    {
        ASSERT_NE(rkText, nullptr);
        EXPECT_EQ(rkText->GetOwner(), nullptr);
        EXPECT_EQ(static_cast<int>(rkText->GetTextID()), 0);
    }

    CheckKind<CGUIAnimation>("animation", akAnimations, [this](int iID)
                             { return m_kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)); });
}

// With only the standard factory, the first ID past each table is refused by the
// loader with its message and its exception.
TEST_F(StandardFactoryTables, LoadersNameTheFirstUnknownID)
{
    CGUIFactoryManager& rkManager = facttest::Manager();
    rkManager.AddUserFactory(new CGUIStandardFactory(), true);
    struct Case_t
    {
        const char* m_pcBlock;
        std::function<void()> m_kLoad;
        const char* m_pcMessage;
    };
    const Case_t akCases[] = {
        {"<GUILayouter>\n<LayouterClassID>-7</LayouterClassID>\n</GUILayouter>\n",
         [&rkManager] { delete rkManager.LoadLayouterFromStream(); },
         "ERROR: CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID -7.\n"},
        {"<GUIBehaviour>\n<BehaviourClassID>-13</BehaviourClassID>\n</GUIBehaviour>\n",
         [&rkManager] { delete rkManager.LoadBehaviourFromStream(); },
         "ERROR: CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID -13.\n"},
        {"<GUICommand>\n<CommandClassID>-14</CommandClassID>\n</GUICommand>\n",
         [&rkManager] { rkManager.LoadCommandFromStream(); },
         "ERROR: CGUIFactoryManager::LoadCommandFromStream: Invalid command ID -14.\n"},
        {"<StandardText>\n<TextTypeID>-5</TextTypeID>\n</StandardText>\n",
         [&rkManager] { delete rkManager.LoadTextFromStream(); },
         "ERROR: CGUIFactoryManager::LoadTextFromStream: Invalid text type ID -5.\n"},
        {"<Animation>\n<AnimationClassID>-8</AnimationClassID>\n</Animation>\n",
         [&rkManager] { delete rkManager.LoadAnimationFromStream(); },
         "ERROR: CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID -8.\n"},
    };
    for (const Case_t& rkCase : akCases)
    {
        streamtest::CMemoryStream kStream{std::string(rkCase.m_pcBlock)};
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        streamtest::CLogCapture kLog;
        EXPECT_THROW(rkCase.m_kLoad(), CGUIStreamingException) << rkCase.m_pcBlock;
        EXPECT_NE(std::find(kLog.m_kLines.begin(), kLog.m_kLines.end(), rkCase.m_pcMessage), kLog.m_kLines.end())
            << rkCase.m_pcMessage;
        kReader.SetStreamingFile(nullptr);
    }
    CGUIComponentManager::GetInstance().DeleteFactoryManager();

    // A dialog whose root has the first control ID past the range loads as nothing.
    CGUIObject kUnknown;
    std::string kDialog = facttest::WriteDialogXML(kUnknown);
    const std::string kID = "<ControlClassID>-22</ControlClassID>";
    ASSERT_NE(kDialog.find(kID), std::string::npos);
    kDialog.replace(kDialog.find(kID), kID.size(), "<ControlClassID>-87</ControlClassID>");
    streamtest::CLogCapture kLog;
    EXPECT_EQ(facttest::LoadDialog(kDialog, false), nullptr);
    EXPECT_NE(std::find(kLog.m_kLines.begin(), kLog.m_kLines.end(),
                        "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -87 on Element "
                        "'GUIObject'.\n"),
              kLog.m_kLines.end());
}

// One of every control placed on a grid, saved as a dialog file: XML and two binary
// forms load to the same tree, which writes back (as the export key writes it) the
// very same file, and that loads again.
TEST_F(StandardFactoryTables, DialogOfEveryControlSurvivesXMLBinaryAndWritingBack)
{
    std::vector<int> kIDs;
    for (const Row_t& rkRow : akControls)
    {
        kIDs.push_back(rkRow.m_iID);
    }
    const std::unique_ptr<CGUICompositeObject> pkRoot = everycontrol::Dialog(kIDs);
    ASSERT_EQ(pkRoot->GetNumberOfChildren(), kIDs.size());
    streamtest::CLogCapture kLog;
    // Made objects may hold what only a layout pass or reading settles (an anchor's
    // distances); the file a designer saves is that of a loaded tree.
    const std::unique_ptr<CGUIObject> pkSaved = facttest::LoadDialog(facttest::WriteDialogXML(*pkRoot), false);
    ASSERT_NE(pkSaved, nullptr);
    const std::string kFile = facttest::WriteDialogXML(*pkSaved);
    // Every control's own block is in the file.
    for (const Row_t& rkRow : akControls)
    {
        EXPECT_NE(kFile.find("<ControlClassID>" + std::to_string(rkRow.m_iID) + "</ControlClassID>"),
                  std::string::npos)
            << rkRow.m_iID;
    }

    // The tree as loaded: the same classes in the same order, the same file written back.
    auto CheckLoaded = [&kFile](const std::unique_ptr<CGUIObject>& pkLoaded, const char* pcForm)
    {
        ASSERT_NE(pkLoaded, nullptr) << pcForm;
        const auto* pkLoadedRoot = dynamic_cast<const CGUICompositeObject*>(pkLoaded.get());
        ASSERT_NE(pkLoadedRoot, nullptr) << pcForm;
        ASSERT_EQ(pkLoadedRoot->GetNumberOfChildren(), std::size(akControls)) << pcForm;
        for (unsigned int i = 0; i < pkLoadedRoot->GetNumberOfChildren(); ++i)
        {
            const CGUIObject& rkChild = *pkLoadedRoot->GetChild(i);
            EXPECT_EQ(typeid(rkChild), akControls[i].m_rkType) << pcForm << " child " << i;
            EXPECT_EQ(static_cast<int>(rkChild.GetObjectID()), 100 + static_cast<int>(i)) << pcForm;
        }
        EXPECT_EQ(FirstDifference(kFile, facttest::WriteDialogXML(*pkLoaded)), "") << pcForm;
    };
    const std::unique_ptr<CGUIObject> pkFromXML = facttest::LoadDialog(kFile, false);
    CheckLoaded(pkFromXML, "XML");
    CheckLoaded(facttest::LoadDialog(facttest::WriteDialogBinary(*pkSaved, false, 0), true), "binary, big-endian");
    CheckLoaded(facttest::LoadDialog(facttest::WriteDialogBinary(*pkSaved, true, 3), true),
                "binary, little-endian, eight-byte alignment");
    // What the loaded tree writes back loads again to the same tree.
    ASSERT_NE(pkFromXML, nullptr);
    CheckLoaded(facttest::LoadDialog(facttest::WriteDialogXML(*pkFromXML), false), "written back");
    for (const std::string& rkLine : kLog.m_kLines)
    {
        EXPECT_EQ(rkLine.rfind("ERROR", 0), std::string::npos) << rkLine;
    }
}
