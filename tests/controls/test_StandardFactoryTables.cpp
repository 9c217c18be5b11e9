// Every class ID the standard factory knows, of every kind, makes an object of its
// class; IDs outside the tables make nothing and the loaders say so; a dialog that
// holds one of every control survives XML, binary and writing back.

#include "EveryControlDialog.h"
#include "containers/ContainerTestSupport.h"
#include "core/FactoryTestSupport.h"

#include "controls/CGUIStandardFactory.h"
#include "controls/StandardClassTables.h"
#include "controls/text/CGUIText.h"
#include "dynamics/animations/CGUIAnimation.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"
#include "dynamics/layouters/CGUILayouterReposition.h"

#include <cxxabi.h>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The class name of an object as the tables write it.
std::string ClassName(const std::type_info& rkType)
{
    int iStatus = 0;
    char* pcName = abi::__cxa_demangle(rkType.name(), nullptr, nullptr, &iStatus);
    const std::string kName = iStatus == 0 && pcName != nullptr ? pcName : rkType.name();
    std::free(pcName);
    return kName;
}

// Each row's ID makes an object of exactly the row's class, and no two rows share an
// ID; the first ID past the kind's range (the table's own end unless given), 0, 1 and
// far-off ones make nothing. Returns the objects made, in row order.
template <class Object_t, class Row_t>
std::vector<std::unique_ptr<Object_t>> CheckKind(const char* pcKind,
                                                 const NStandardClasses::Table_t<Row_t>& kRows,
                                                 const std::function<Object_t*(int)>& kCreate, int iPast = 0)
{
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
        if (kMade.back() == nullptr)
        {
            ADD_FAILURE() << pcKind << " " << iID << " made nothing";
            continue;
        }
        const Object_t& rkObject = *kMade.back();
        EXPECT_EQ(ClassName(typeid(rkObject)), rkRow.m_pcName) << pcKind << " " << iID;
    }
    if (iPast == 0)
    {
        EXPECT_EQ(kIDs.size(), static_cast<size_t>(-iLowest))
            << pcKind << ": the IDs run from -1 without gaps";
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
    const auto kControls = NStandardClasses::Controls();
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
    // Classes and reserved IDs share out the range -1 to -86 between them, each ID once.
    for (int iID = -1; iID >= -86; --iID)
    {
        EXPECT_EQ(kIDs.count(iID), 1u) << iID;
    }
    EXPECT_EQ(kIDs.size(), 86u);
    auto kMade = CheckKind<CGUIObject>(
        "control", kControls,
        [this](int iID) { return m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)); }, -87);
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
        "behaviour", NStandardClasses::Behaviours(),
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
        EXPECT_NE(std::find(kLog.m_kLines.begin(), kLog.m_kLines.end(), rkCase.m_pcMessage),
                  kLog.m_kLines.end())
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
    // Named once, followed by its file and line.
    ASSERT_EQ(kLog.m_kLines.size(), 1u);
    EXPECT_EQ(
        kLog.m_kLines[0].rfind("ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID -87 on "
                               "Element 'GUIObject'. (file '",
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
        ASSERT_NE(pkLoaded, nullptr) << pcForm;
        const auto* pkLoadedRoot = dynamic_cast<const CGUICompositeObject*>(pkLoaded.get());
        ASSERT_NE(pkLoadedRoot, nullptr) << pcForm;
        ASSERT_EQ(pkLoadedRoot->GetNumberOfChildren(), kControls.m_uiCount) << pcForm;
        for (unsigned int i = 0; i < pkLoadedRoot->GetNumberOfChildren(); ++i)
        {
            const CGUIObject& rkChild = *pkLoadedRoot->GetChild(i);
            EXPECT_EQ(ClassName(typeid(rkChild)), kControls.m_pkRows[i].m_pcName) << pcForm << " child " << i;
            EXPECT_EQ(static_cast<int>(rkChild.GetObjectID()), 100 + static_cast<int>(i)) << pcForm;
        }
        EXPECT_EQ(FirstDifference(kFile, facttest::WriteDialogXML(*pkLoaded)), "") << pcForm;
    };
    const std::unique_ptr<CGUIObject> pkFromXML = facttest::LoadDialog(kFile, false);
    CheckLoaded(pkFromXML, "XML");
    CheckLoaded(facttest::LoadDialog(facttest::WriteDialogBinary(*pkSaved, false, 0), true),
                "binary, big-endian");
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
