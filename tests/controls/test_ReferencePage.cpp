// The reference page (docs/REFERENCE.md) gives every number a description file holds.
// Each of its tables is held here against the list the code keeps, so that a class, a
// curve, a key or a file name that changes in the code fails this test until the page
// says the same.

#include "ClassTags.h"
#include "containers/ContainerTestSupport.h"
#include "support/ClassName.h"
#include "support/ReferencePage.h"
#include "support/StreamTestSupport.h"
#include "support/Utf8Text.h"

#include "controls/CGUIStandardFactory.h"
#include "controls/StandardClassTables.h"
#include "controls/buttons/CGUIBaseCheckBox.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/buttons/CGUIRadioButton.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/display/CGUIChart.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIScrollingText.h"
#include "controls/text/CGUIText.h"
#include "controls/values/CGUIBaseSlider.h"
#include "controls/values/CGUIProgressBar.h"
#include "controls/values/CGUIRange.h"
#include "core/CGUILayoutHelper.h"
#include "core/CGUIEvent.h"
#include "core/CGUIValue.h"
#include "core/ResourceIDs.h"
#include "dynamics/animations/CGUIAnimation.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "dynamics/animations/CGUIEasing.h"
#include "dynamics/animations/CGUIAnimatedAttribute.h"
#include "dynamics/animations/CGUIAnimationMoveInOut.h"
#include "dynamics/behaviours/CGUICmdBehaviour.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/layouters/CGUILayouterAlignToParent.h"
#include "dynamics/transitions/CGUITransitionBlend.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/sdl2/CGUIInputSDL2.h"
#include "zt/StringOperations.h"
#include "controls/containers/CGUIFragmentContainer.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace referencepage;

namespace
{
// Each row of a kind's table, as "tag | class": the tag an object of the class streams
// under, made by the standard factory from the row's ID.
template <class Object_t, class Row_t, class Create_t>
std::map<int, std::string> ClassRows(const NStandardClasses::Table_t<Row_t>& kRows, Create_t kCreate)
{
    // Keyed by ID, so both sides of the later comparison are in the same order, whatever order the
    // table or the page has.
    std::map<int, std::string> kCode;
    for (const Row_t& rkRow : kRows)
    {
        const int iID = static_cast<int>(rkRow.m_eClassID);
        // The factory hands the object over to the caller, and it is freed at the end of each
        // round.
        std::unique_ptr<Object_t> pkObject(kCreate(iID));
        // An ASSERT cannot stand in a function that returns a value, so a missing object is
        // reported, its row is left out and the loop goes on with the next ID.
        EXPECT_NE(pkObject, nullptr) << iID;
        if (pkObject != nullptr)
        {
            // The tag comes from a live object and the class name from the table's row, so a row
            // paired with the wrong class shows up as a wrong tag.
            kCode[iID] = Utf8Text(pkObject->GetStreamName()) + " | " + rkRow.m_pcName;
        }
    }
    return kCode;
}

std::map<int, std::string> WrittenClassRows(const std::string& kHeading)
{
    std::map<int, std::string> kWritten;
    for (const Row_t& rkRow : Page(kHeading))
    {
        // The cells are ID, tag and class, joined exactly as ClassRows joins them. The two
        // functions have to keep the same separator, or no row would match.
        kWritten[Number(Cell(rkRow, 0))] = Cell(rkRow, 1) + " | " + Cell(rkRow, 2);
    }
    return kWritten;
}

// The fixture for the tests that make objects or need the component manager. GoogleTest does not
// allow TEST and TEST_F under one suite name, so the plain tests below use names of their own such
// as ReferencePageEasing.
class ReferencePage : public containertest::RootedContainerTest
{
protected:
    // Made anew for every test. The objects it creates belong to the test that asks for them.
    CGUIStandardFactory m_kFactory;
};
} // namespace

TEST_F(ReferencePage, ClassTablesAreTheFactorysRows)
{
    // ClassRows works with plain ints, as the page does, and the lambda turns each one into the
    // enumeration this kind of class needs.
    std::map<int, std::string> kControls =
        ClassRows<CGUIObject>(NStandardClasses::Controls(), [this](int iID)
                              { return m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)); });
    // The IDs of the range that no class took make a plain object.
    for (const int iID : NStandardClasses::ReservedControls())
    {
        std::unique_ptr<CGUIObject> pkObject(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        ASSERT_NE(pkObject, nullptr) << iID;
        // Reserved IDs go into the same map as the real classes, with none in place of the class
        // name, so the page has to list them too.
        kControls[iID] = Utf8Text(pkObject->GetStreamName()) + " | none";
    }
    ExpectSame("Controls", kControls, WrittenClassRows("Controls"));

    // The remaining kinds follow the same pattern; just the base class, the table and the factory
    // call change.
    ExpectSame("Behaviours",
               ClassRows<CGUIBehaviourDecorator>(
                   NStandardClasses::Behaviours(), [this](int iID)
                   { return m_kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)); }),
               WrittenClassRows("Behaviours"));
    ExpectSame(
        "Commands",
        ClassRows<CGUICommand>(NStandardClasses::Commands(), [this](int iID)
                               { return m_kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)); }),
        WrittenClassRows("Commands"));
    ExpectSame("Text types",
               ClassRows<CGUIText>(NStandardClasses::Texts(), [this](int iID)
                                   { return m_kFactory.CreateText(static_cast<TextTypeID_t>(iID)); }),
               WrittenClassRows("Text types"));
    ExpectSame(
        "Animations",
        ClassRows<CGUIAnimation>(NStandardClasses::Animations(), [this](int iID)
                                 { return m_kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)); }),
        WrittenClassRows("Animations"));

    // Layouters also say what they may sit on: a group layouter arranges the children of a
    // container and nothing else.
    std::map<int, std::string> kLayouters;
    // Layouters have a third value to compare, so their rows are put together here and not by
    // ClassRows.
    for (const LayouterDescriptor& rkRow : NStandardClasses::Layouters())
    {
        const int iID = static_cast<int>(rkRow.m_eClassID);
        std::unique_ptr<CGUILayouter> pkLayouter(
            m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)));
        ASSERT_NE(pkLayouter, nullptr) << iID;
        // The last column comes from asking the object itself, so the page cannot call a layouter
        // fit for any object when its class is a group layouter.
        kLayouters[iID] = Utf8Text(pkLayouter->GetStreamName()) + " | " + rkRow.m_pcName + " | " +
                          (pkLayouter->IsGroupLayouter() ? "a container" : "any object");
    }
    std::map<int, std::string> kWritten;
    for (const Row_t& rkRow : Page("Layouters"))
    {
        // Four cells here, ID, tag, class and place, joined in the order used above.
        kWritten[Number(Cell(rkRow, 0))] = Cell(rkRow, 1) + " | " + Cell(rkRow, 2) + " | " + Cell(rkRow, 3);
    }
    ExpectSame("Layouters", kLayouters, kWritten);
}

// The section on each class's tags is what the classes write; TAMSEL_WRITE_REFERENCE=1
// writes it into the page anew.
TEST_F(ReferencePage, ClassTagsAreWhatTheClassesWrite)
{
    // The section begins with its heading line, which is used below to find it in the page.
    const std::string kSection = classtags::Section();
    std::ifstream kIn(TAMSEL_REFERENCE_PAGE);
    std::ostringstream kRead;
    kRead << kIn.rdbuf();
    std::string kPage = kRead.str();
    // The heading is searched with a line break on both sides, so it matches as a whole line and
    // not as part of a longer heading or of running text. uiAt is the break in front of it, which
    // is why the uses below add 1.
    const size_t uiAt = kPage.find("\n" + kSection.substr(0, kSection.find('\n') + 1));
    ASSERT_NE(uiAt, std::string::npos) << "the page has no section\n" << kSection;
    // The variable just has to be set; its value does not matter.
    if (std::getenv("TAMSEL_WRITE_REFERENCE") != nullptr)
    {
        // Everything from the heading to the end of the page is replaced, so this section has to
        // stay the last one. Text placed behind it would be lost when the page is written.
        kPage = kPage.substr(0, uiAt + 1) + kSection;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(TAMSEL_REFERENCE_PAGE) << kPage;
    }
    // The comparison runs to the end of the page. After a rewrite it sees the new text and passes
    // in the same run.
    EXPECT_EQ(kPage.substr(uiAt + 1), kSection);
}

// What the section was made from reads back as written: the order it gives is the
// reader's, and no tag is missing or extra.
TEST_F(ReferencePage, ClassTagsReadBackAsWritten)
{
    // Children and nested blocks are made by the factories, as a loaded file's are.
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    // One maker for each kind of sample, under the name the sample carries. A kind added to the
    // samples needs an entry here too, otherwise at() below throws.
    const std::map<std::string, std::function<CGUIStreamableObject*(int)>> kMakers = {
        {"Controls",
         [this](int iID) { return m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)); }},
        {"Behaviours",
         [this](int iID) { return m_kFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)); }},
        {"Commands",
         [this](int iID) { return m_kFactory.CreateCommand(static_cast<CommandClassID_t>(iID)); }},
        {"Layouters",
         [this](int iID) { return m_kFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)); }},
        {"Animations",
         [this](int iID) { return m_kFactory.CreateAnimation(static_cast<AnimationType_t>(iID)); }},
        {"Text types", [this](int iID) { return m_kFactory.CreateText(static_cast<TextTypeID_t>(iID)); }},
    };
    for (const classtags::Sample& rkSample : classtags::Samples())
    {
        // The block is written from the sample first; a second, fresh object of the same class
        // then has to read it.
        const std::string kWritten = streamtest::WriteXMLBlock(*rkSample.m_pkObject);
        std::unique_ptr<CGUIStreamableObject> pkRead(kMakers.at(rkSample.m_kKind)(rkSample.m_iID));
        ASSERT_NE(pkRead, nullptr) << rkSample.m_kKind << " " << rkSample.m_iID;
        // Capturing starts after the object is made, so the log holds what the reading says and
        // nothing from its construction.
        streamtest::CLogCapture kLog;
        streamtest::ReadXMLBlock(*pkRead, kWritten);
        // A fragment container at its defaults names no dialog, and says so.
        const std::vector<std::string> kExpected =
            rkSample.m_kKind == "Controls" && rkSample.m_iID == CGUIFragmentContainer::CONTROL_CLASS_ID
                ? std::vector<
                      std::string>{"ERROR: CGUIFragmentContainer::ReadFromStream: The fragment container "
                                   "with object ID 0 names no dialog: its FragmentFileName is empty, and "
                                   "it draws its placeholder.\n"}
                : std::vector<std::string>();
        // The full list is compared, not just its length: any error is a failure, and for the
        // fragment container the one expected line must be there word for word.
        EXPECT_EQ(kLog.With("ERROR: "), kExpected) << rkSample.m_iID;
        // The block is written once more from the object that read it, and the tags of both blocks
        // are compared. A tag lost, added or moved on the way would make them differ.
        EXPECT_EQ(classtags::Tags(streamtest::WriteXMLBlock(*pkRead)), classtags::Tags(kWritten))
            << rkSample.m_kKind << " " << rkSample.m_iID;
    }
}

TEST_F(ReferencePage, TransitionTypesAreTheCommandsKinds)
{
    // The command builds one kind per type from 0 on, and nothing past the last.
    std::map<int, std::string> kCode;
    // The loop has no upper bound of its own. It ends at the first type for which the command
    // builds nothing, so the types have to follow each other without a gap.
    for (int iType = 0;; ++iType)
    {
        // The duration and the easing are the same for every type and do not matter here; what
        // counts is the class that comes back.
        std::unique_ptr<CGUITransitionBase> pkTransition(
            CGUITransitionCmd::CreateTransition(iType, 1000, CGUIEasing::EASING_LINEAR));
        if (pkTransition == nullptr)
        {
            break;
        }
        // typeid on a reference to a polymorphic object gives the class that was really made, not
        // the base class the pointer is declared with.
        const CGUITransitionBase& rkTransition = *pkTransition;
        kCode[iType] = ClassName(typeid(rkTransition));
        // The blend, the one kind that tells its mode, is held to the mode column too.
        if (const auto* pkBlend = dynamic_cast<const CGUITransitionBlend*>(pkTransition.get()))
        {
            // Several types may give the same blend class and differ just in the mode, so the mode
            // is added to keep them apart.
            kCode[iType] += " | " + std::to_string(static_cast<int>(pkBlend->GetMode()));
        }
    }
    // The loop covers the upper end, and this covers the lower one: a negative type builds nothing
    // either.
    EXPECT_EQ(CGUITransitionCmd::CreateTransition(-1, 1000, CGUIEasing::EASING_LINEAR), nullptr);

    std::map<int, std::string> kWritten;
    for (const Row_t& rkRow : Page("Transition types"))
    {
        const std::string kKind = Cell(rkRow, 1);
        // The mode cell is compared for the blend alone, since the other kinds have no mode the
        // test could ask for. What the page writes there for them is not checked.
        kWritten[Number(Cell(rkRow, 0))] =
            kKind + (kKind == "CGUITransitionBlend" ? " | " + Cell(rkRow, 2) : std::string());
    }
    ExpectSame("Transition types", kCode, kWritten);
}

TEST(ReferencePageEasing, EachNumberRunsTheNamedCurve)
{
    // The arguments are the time passed, the start value, the change and the duration. The third
    // is a difference and not the end value.
    typedef float (*Curve_t)(float, float, float, float);
    // The names are those used on the page. A new curve has to be added here as well, or its row
    // is reported as having no curve of that name.
    const std::map<std::string, Curve_t> kCurves = {
        {"EasingLinear", &CGUIEasing::EasingLinear},
        {"EaseInSine", &CGUIEasing::EaseInSine},
        {"EaseOutSine", &CGUIEasing::EaseOutSine},
        {"EaseInOutSine", &CGUIEasing::EaseInOutSine},
        {"EaseOutInSine", &CGUIEasing::EaseOutInSine},
        {"EaseInQuad", &CGUIEasing::EaseInQuad},
        {"EaseOutQuad", &CGUIEasing::EaseOutQuad},
        {"EaseInOutQuad", &CGUIEasing::EaseInOutQuad},
        {"EaseOutInQuad", &CGUIEasing::EaseOutInQuad},
        {"EaseInCubic", &CGUIEasing::EaseInCubic},
        {"EaseOutCubic", &CGUIEasing::EaseOutCubic},
        {"EaseInOutCubic", &CGUIEasing::EaseInOutCubic},
        {"EaseOutInCubic", &CGUIEasing::EaseOutInCubic},
        {"EaseInQuart", &CGUIEasing::EaseInQuart},
        {"EaseOutQuart", &CGUIEasing::EaseOutQuart},
        {"EaseInOutQuart", &CGUIEasing::EaseInOutQuart},
        {"EaseOutInQuart", &CGUIEasing::EaseOutInQuart},
        {"EaseInExpo", &CGUIEasing::EaseInExpo},
        {"EaseOutExpo", &CGUIEasing::EaseOutExpo},
        {"EaseInOutExpo", &CGUIEasing::EaseInOutExpo},
        {"EaseOutInExpo", &CGUIEasing::EaseOutInExpo},
        {"EaseInQuint", &CGUIEasing::EaseInQuint},
        {"EaseOutQuint", &CGUIEasing::EaseOutQuint},
        {"EaseInOutQuint", &CGUIEasing::EaseInOutQuint},
        {"EaseOutInQuint", &CGUIEasing::EaseOutInQuint},
        {"EaseInCircular", &CGUIEasing::EaseInCircular},
        {"EaseOutCircular", &CGUIEasing::EaseOutCircular},
        {"EaseInOutCircular", &CGUIEasing::EaseInOutCircular},
        {"EaseOutInCircular", &CGUIEasing::EaseOutInCircular},
        {"EaseInElastic", &CGUIEasing::EaseInElastic},
        {"EaseOutElastic", &CGUIEasing::EaseOutElastic},
        {"EaseInOutElastic", &CGUIEasing::EaseInOutElastic},
        {"EaseOutInElastic", &CGUIEasing::EaseOutInElastic},
        {"EaseInBack", &CGUIEasing::EaseInBack},
        {"EaseOutBack", &CGUIEasing::EaseOutBack},
        {"EaseInOutBack", &CGUIEasing::EaseInOutBack},
        {"EaseOutInBack", &CGUIEasing::EaseOutInBack},
        {"EaseInBounce", &CGUIEasing::EaseInBounce},
        {"EaseOutBounce", &CGUIEasing::EaseOutBounce},
        {"EaseInOutBounce", &CGUIEasing::EaseInOutBounce},
        {"EaseOutInBounce", &CGUIEasing::EaseOutInBounce},
    };
    // From 10 to 100 over 200 ms, at times where In, Out and their mixtures all differ.
    const float afTimes[] = {0.0f, 37.0f, 80.0f, 100.0f, 163.0f, 200.0f};
    CGUIEasing kEasing;
    std::set<int> kNumbers;
    std::set<std::string> kNamed;
    for (const Row_t& rkRow : Page("Easing curves"))
    {
        const int iNumber = Number(Cell(rkRow, 0));
        const std::string kName = Cell(rkRow, 1);
        // insert tells whether the number is new, so a number given to two rows is reported.
        EXPECT_TRUE(kNumbers.insert(iNumber).second) << iNumber << " twice";
        const auto eType = static_cast<CGUIEasing::EasingType_t>(iNumber);
        // Number 0 has no curve to compare with, so it is handled before the lookup.
        if (iNumber == 0)
        {
            EXPECT_EQ(kName, "none") << "0 stays at the start";
            for (const float fT : afTimes)
            {
                // With a start of 10 and a change of 90, the value stays 10 at every time, even at
                // the end of the 200 ms.
                EXPECT_EQ(kEasing.Ease(eType, fT, 10.0f, 90.0f, 200.0f), 10.0f);
            }
            continue;
        }
        const auto kIt = kCurves.find(kName);
        if (kIt == kCurves.end())
        {
            // An unknown name is a failure, but the loop goes on, so that one run reports every
            // wrong row.
            ADD_FAILURE() << iNumber << ": no curve is called " << kName;
            continue;
        }
        kNamed.insert(kName);
        for (const float fT : afTimes)
        {
            // The number goes through Ease and the named curve is called directly with the same
            // four values: start 10, change 90, and so 100 at the end. A number that runs a
            // neighbouring curve differs at one of the times at least.
            EXPECT_FLOAT_EQ(kEasing.Ease(eType, fT, 10.0f, 90.0f, 200.0f),
                            kIt->second(fT, 10.0f, 90.0f, 200.0f))
                << iNumber << " " << kName << " at " << fT;
        }
    }
    // Just names found in kCurves get into kNamed, so equal sizes mean that the two hold the same
    // names.
    EXPECT_EQ(kNamed.size(), kCurves.size()) << "every curve has its number";
    // Past the last number no curve runs: the clamped time comes back.
    ASSERT_FALSE(kNumbers.empty());
    // The set is sorted, so its first element is the lowest number and its last the highest.
    EXPECT_EQ(*kNumbers.begin(), 0);
    const int iPast = *kNumbers.rbegin() + 1;
    // Distinct numbers that start at 0 and reach up to iPast - 1 are without gaps exactly when
    // there are iPast of them. With 0, 1 and 3 there would be three numbers against an iPast of 4.
    EXPECT_EQ(kNumbers.size(), static_cast<size_t>(iPast)) << "the numbers run from 0 without gaps";
    // 37 lies between 0 and the duration of 200, so clamping leaves it as it is. The result is the
    // time itself and not a value between 10 and 100.
    EXPECT_EQ(kEasing.Ease(static_cast<CGUIEasing::EasingType_t>(iPast), 37.0f, 10.0f, 90.0f, 200.0f), 37.0f);
}

TEST(ReferencePageKeys, EveryKeyTheProgramTellsApart)
{
    // Every key SDL can name: the ASCII ones are their own code, the others their scan
    // code with SDL's mask.
    std::set<SDL_Keycode> kKeys;
    // Starts at 1, because 0 is SDL's code for an unknown key.
    for (SDL_Keycode iKey = 1; iKey < 128; ++iKey)
    {
        kKeys.insert(iKey);
    }
    for (int iScan = 0; iScan < SDL_NUM_SCANCODES; ++iScan)
    {
        // The mask sets a bit far above the ASCII range, so these codes do not collide with the
        // ones added before.
        kKeys.insert(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(iScan)));
    }
    std::map<int, std::string> kCode;
    for (const SDL_Keycode iKey : kKeys)
    {
        // Zeroed first, so the key code set next is the one field that carries anything.
        SDL_Keysym kSym = {};
        kSym.sym = iKey;
        bool bPrintable = false;
        // Each key is asked for twice, without a modifier and with Control, because the ID it gets
        // may depend on it.
        const int iPlain = CGUIInputSDL2::GetKeyID(kSym, 0, bPrintable);
        const int iControl = CGUIInputSDL2::GetKeyID(kSym, CGUIEvent::MODIFIER_CONTROL, bPrintable);
        // SDL may reuse the buffer behind the name at its next call, so the name is copied into a
        // string at once.
        const std::string kName = SDL_GetKeyName(iKey);
        // Most codes tried here are of no interest to the program and give GUIKEY_NONE; they must
        // not appear in the table.
        if (iPlain != GUIKEY_NONE)
        {
            // Two keys with one ID could not be told apart by a description file, and the second
            // would also overwrite the first in the map.
            EXPECT_EQ(kCode.count(iPlain), 0u) << iPlain << " for two keys";
            kCode[iPlain] = kName;
        }
        // Control turns a few letters into editing keys.
        if (iControl != iPlain)
        {
            // Entered just where Control changes the ID. A key that keeps its ID stays in the
            // table once, under its plain name.
            kCode[iControl] = "Ctrl+" + kName;
        }
    }
    std::map<int, std::string> kWritten;
    for (const Row_t& rkRow : Page("Key codes"))
    {
        // The page's name has to be the one SDL gives, with Ctrl+ in front where Control is
        // needed.
        kWritten[Number(Cell(rkRow, 0))] = Cell(rkRow, 1);
    }
    ExpectSame("Key codes", kCode, kWritten);
}

// The numbers of a table against the code's constants of an enumeration, each known to the test
// by the words the page gives it.
void ExpectNamedNumbers(const std::string& kHeading,
                        const std::vector<std::pair<std::string, int>>& kConstants)
{
    // The list comes as word and number and is turned round here, since the page's tables are
    // ordered by number.
    std::map<int, std::string> kCode;
    for (const auto& rkEntry : kConstants)
    {
        // Two constants with the same number would leave one entry in the map and hide the other,
        // so this is reported before it is stored. The same word may stand for two numbers.
        EXPECT_EQ(kCode.count(rkEntry.second), 0u) << kHeading << ": " << rkEntry.second << " twice";
        kCode[rkEntry.second] = rkEntry.first;
    }
    std::map<int, std::string> kWritten;
    for (const Row_t& rkRow : Page(kHeading))
    {
        // The first two cells are compared. Further columns, such as the examples in the table of
        // value types, are not looked at here.
        kWritten[Number(Cell(rkRow, 0))] = Cell(rkRow, 1);
    }
    ExpectSame(kHeading, kCode, kWritten);
}

TEST(ReferencePageValues, EnumeratedNumbersAreTheCodes)
{
    // The lists in this test are kept by hand, as C++ cannot list an enumeration. A new constant
    // has to be added here and on the page.
    ExpectNamedNumbers("Operations", {
                                         {"<", CGUIConditionalBehaviour::OPERATION_LESS},
                                         {"<=", CGUIConditionalBehaviour::OPERATION_LESS_OR_EQUAL},
                                         {"==", CGUIConditionalBehaviour::OPERATION_EQUAL},
                                         {"!=", CGUIConditionalBehaviour::OPERATION_NOT_EQUAL},
                                         {">=", CGUIConditionalBehaviour::OPERATION_GREATER_OR_EQUAL},
                                         {">", CGUIConditionalBehaviour::OPERATION_GREATER},
                                     });
    // The two reserved numbers are listed like the others, so the page has to account for them and
    // the table has no unexplained gaps.
    ExpectNamedNumbers("Behaviour events", {
                                               {"click", BEHAVIOUR_CLICK},
                                               {"long click", BEHAVIOUR_LONGCLICK},
                                               {"double click", BEHAVIOUR_DOUBLECLICK},
                                               {"button down", BEHAVIOUR_BUTTONDOWN},
                                               {"button up", BEHAVIOUR_BUTTONUP},
                                               {"focus previous", BEHAVIOUR_FOCUSPREVIOUS},
                                               {"focus next", BEHAVIOUR_FOCUSNEXT},
                                               {"decrease", BEHAVIOUR_DECREASE},
                                               {"increase", BEHAVIOUR_INCREASE},
                                               {"drag", BEHAVIOUR_DRAG},
                                               {"mouse enter", BEHAVIOUR_MOUSEENTER},
                                               {"mouse leave", BEHAVIOUR_MOUSELEAVE},
                                               {"reserved", BEHAVIOUR_RESERVED_12},
                                               {"scroll negative", BEHAVIOUR_SCROLLNEGATIVE},
                                               {"scroll positive", BEHAVIOUR_SCROLLPOSITIVE},
                                               {"reserved", BEHAVIOUR_RESERVED_15},
                                               {"key down", BEHAVIOUR_KEYDOWN},
                                               {"key up", BEHAVIOUR_KEYUP},
                                               {"character", BEHAVIOUR_CHAR},
                                               {"get focus", BEHAVIOUR_GETFOCUS},
                                               {"lose focus", BEHAVIOUR_LOSEFOCUS},
                                               {"drag end", BEHAVIOUR_DRAGEND},
                                               {"on create", BEHAVIOUR_ONCREATE},
                                               {"on delete", BEHAVIOUR_ONDELETE},
                                               {"on show", BEHAVIOUR_ONSHOW},
                                               {"on hide", BEHAVIOUR_ONHIDE},
                                               {"scale", BEHAVIOUR_SCALE},
                                               {"on data pool", BEHAVIOUR_ONDATAPOOL},
                                           });
    ExpectNamedNumbers("Animated attributes",
                       {
                           {"none", CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_NONE},
                           {"x", CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X},
                           {"y", CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y},
                           {"width", CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH},
                           {"height", CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT},
                           {"alpha", CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA},
                       });
    ExpectNamedNumbers("Resource types", {
                                             {"images", RESOURCETYPE_IMAGES},
                                             {"fonts", RESOURCETYPE_FONTS},
                                             {"sounds", RESOURCETYPE_SOUNDS},
                                             {"texts (a language file)", RESOURCETYPE_TEXTS},
                                             {"global properties", RESOURCETYPE_GLOBALPROPERTIES},
                                             {"general resources", RESOURCETYPE_GENERALRESOURCES},
                                         });
}

namespace
{
// A constant as the page names it: its name without the class, and its number.
std::pair<std::string, int> Constant(const std::string& kQualified, long long llValue)
{
    // Cuts off everything up to the last colon: CGUIText::ALIGNED_LEFT becomes ALIGNED_LEFT. A
    // name without a colon, such as cePropKnobSize, stays whole, because rfind gives npos and npos
    // + 1 is 0.
    return {kQualified.substr(kQualified.rfind(':') + 1), static_cast<int>(llValue)};
}
} // namespace
// Has to be a macro, since just the preprocessor can turn the constant's name into text. Name and
// number come from the same token, so they cannot drift apart. The cast to long long lets
// constants of any enumeration pass through the one function.
#define TAMSEL_CONSTANT(c) Constant(#c, static_cast<long long>(c))

// The tags whose number picks a behaviour, each table against the constants the code gives them.
TEST(ReferencePageValues, NumbersThatChooseAreTheCodesConstants)
{
    // Each heading names one table of the page. Because the names are taken from the code,
    // renaming a constant fails this test as surely as renumbering it.
    ExpectNamedNumbers("Orientation", {TAMSEL_CONSTANT(CGUICommonEnums::ORIENTATION_HORIZONTAL),
                                       TAMSEL_CONSTANT(CGUICommonEnums::ORIENTATION_VERTICAL)});
    ExpectNamedNumbers("Text alignment",
                       {TAMSEL_CONSTANT(CGUIText::ALIGNED_LEFT), TAMSEL_CONSTANT(CGUIText::ALIGNED_HCENTER),
                        TAMSEL_CONSTANT(CGUIText::ALIGNED_RIGHT),
                        TAMSEL_CONSTANT(CGUIText::ALIGNED_BY_PROPERTY)});
    ExpectNamedNumbers("Vertical text alignment",
                       {TAMSEL_CONSTANT(CGUIText::ALIGNED_TOP), TAMSEL_CONSTANT(CGUIText::ALIGNED_VCENTER),
                        TAMSEL_CONSTANT(CGUIText::ALIGNED_BOTTOM)});
    ExpectNamedNumbers("Base", {TAMSEL_CONSTANT(CGUIRange::BASE_MIN), TAMSEL_CONSTANT(CGUIRange::BASE_MAX)});
    ExpectNamedNumbers("ScrollMode", {TAMSEL_CONSTANT(CGUIBaseSlider::SLIDER_MODE_NONE),
                                      TAMSEL_CONSTANT(CGUIBaseSlider::SLIDER_MODE_JUMP),
                                      TAMSEL_CONSTANT(CGUIBaseSlider::SLIDER_MODE_PAGE)});
    ExpectNamedNumbers("CheckBoxLayout", {TAMSEL_CONSTANT(CGUIBaseCheckBox::LAYOUT_MANUAL),
                                          TAMSEL_CONSTANT(CGUIBaseCheckBox::LAYOUT_SQUARE_LEFT),
                                          TAMSEL_CONSTANT(CGUIBaseCheckBox::LAYOUT_SQUARE_RIGHT),
                                          TAMSEL_CONSTANT(CGUIBaseCheckBox::LAYOUT_ICON_LEFT),
                                          TAMSEL_CONSTANT(CGUIBaseCheckBox::LAYOUT_ICON_RIGHT),
                                          TAMSEL_CONSTANT(CGUIBaseCheckBox::LAYOUT_WHOLE)});
    // The button has its own set of blit constants, separate from the image's in the next table,
    // so the same number may choose something different in the two.
    ExpectNamedNumbers("ButtonBlitType", {TAMSEL_CONSTANT(CGUIButton::BLIT_CENTERED),
                                          TAMSEL_CONSTANT(CGUIButton::BLIT_NINEPATCH_RECT),
                                          TAMSEL_CONSTANT(CGUIButton::BLIT_NINEPATCH),
                                          TAMSEL_CONSTANT(CGUIButton::BLIT_TILED)});
    ExpectNamedNumbers("BlitType",
                       {TAMSEL_CONSTANT(CGUIImage::BLIT_CENTERED), TAMSEL_CONSTANT(CGUIImage::BLIT_NINEPATCH),
                        TAMSEL_CONSTANT(CGUIImage::BLIT_TILED)});
    ExpectNamedNumbers("ProgressBarType", {TAMSEL_CONSTANT(CGUIProgressBar::PROGRESSBAR_NORMAL),
                                           TAMSEL_CONSTANT(CGUIProgressBar::PROGRESSBAR_ACTIVITY)});
    ExpectNamedNumbers("LoopMode", {TAMSEL_CONSTANT(CGUIProgressBar::LOOP_WRAP_EXACT),
                                    TAMSEL_CONSTANT(CGUIProgressBar::LOOP_PING_PONG),
                                    TAMSEL_CONSTANT(CGUIProgressBar::LOOP_WRAP_PAST),
                                    TAMSEL_CONSTANT(CGUIProgressBar::LOOP_TILED)});
    ExpectNamedNumbers("PrimitiveShape", {TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_DIAGONAL_DOWN),
                                          TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_DIAGONAL_UP),
                                          TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_VERTICAL_LINE),
                                          TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_HORIZONTAL_LINE),
                                          TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_ELLIPSE),
                                          TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_RECTANGLE),
                                          TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_ARC),
                                          TAMSEL_CONSTANT(CGUIGeometryObject::SHAPE_RING)});
    ExpectNamedNumbers("Scroll bar policy", {TAMSEL_CONSTANT(CGUIScrollView::SCROLLBAR_AS_NEEDED),
                                             TAMSEL_CONSTANT(CGUIScrollView::SCROLLBAR_ALWAYS),
                                             TAMSEL_CONSTANT(CGUIScrollView::SCROLLBAR_NEVER)});
    ExpectNamedNumbers("InputActionType", {TAMSEL_CONSTANT(CGUIComboBox::INPUT_ADD_ITEM),
                                           TAMSEL_CONSTANT(CGUIComboBox::INPUT_SEARCH)});
    ExpectNamedNumbers("DemonstrationMode",
                       {TAMSEL_CONSTANT(CGUIListBox::MODE_ROWS), TAMSEL_CONSTANT(CGUIListBox::MODE_COLUMNS)});
    ExpectNamedNumbers("ScrollingCondition", {TAMSEL_CONSTANT(CGUIScrollingText::SCROLL_ALWAYS),
                                              TAMSEL_CONSTANT(CGUIScrollingText::SCROLL_FOCUSSED),
                                              TAMSEL_CONSTANT(CGUIScrollingText::SCROLL_CUT),
                                              TAMSEL_CONSTANT(CGUIScrollingText::SCROLL_FOCUSSED_AND_CUT),
                                              TAMSEL_CONSTANT(CGUIScrollingText::SCROLL_MANUAL)});
    ExpectNamedNumbers("AcceptedCharSet",
                       {TAMSEL_CONSTANT(CGUIEdit::ACCEPT_ALL), TAMSEL_CONSTANT(CGUIEdit::ACCEPT_ALPHA),
                        TAMSEL_CONSTANT(CGUIEdit::ACCEPT_NUMERIC),
                        TAMSEL_CONSTANT(CGUIEdit::ACCEPT_ALPHANUMERIC)});
    ExpectNamedNumbers("BasePoint", {TAMSEL_CONSTANT(CGUILayoutHelper::REPOSITION_TOP),
                                     TAMSEL_CONSTANT(CGUILayoutHelper::REPOSITION_BOTTOM),
                                     TAMSEL_CONSTANT(CGUILayoutHelper::REPOSITION_LEFT),
                                     TAMSEL_CONSTANT(CGUILayoutHelper::REPOSITION_RIGHT),
                                     TAMSEL_CONSTANT(CGUILayoutHelper::REPOSITION_NONE)});
    ExpectNamedNumbers("ListBasePoint", {TAMSEL_CONSTANT(CGUILayoutHelper::LIST_ROWS),
                                         TAMSEL_CONSTANT(CGUILayoutHelper::LIST_COLUMNS)});
    // The alignment of an object in its parent has its own constants, apart from the text
    // alignment above, and each direction here has a value for none.
    ExpectNamedNumbers("Object alignment",
                       {TAMSEL_CONSTANT(CGUILayouterAlignToParent::HORIZONTAL_ALIGNMENT_LEFT),
                        TAMSEL_CONSTANT(CGUILayouterAlignToParent::HORIZONTAL_ALIGNMENT_CENTER),
                        TAMSEL_CONSTANT(CGUILayouterAlignToParent::HORIZONTAL_ALIGNMENT_RIGHT),
                        TAMSEL_CONSTANT(CGUILayouterAlignToParent::HORIZONTAL_ALIGNMENT_NONE)});
    ExpectNamedNumbers("Vertical object alignment",
                       {TAMSEL_CONSTANT(CGUILayouterAlignToParent::VERTICAL_ALIGNMENT_TOP),
                        TAMSEL_CONSTANT(CGUILayouterAlignToParent::VERTICAL_ALIGNMENT_CENTER),
                        TAMSEL_CONSTANT(CGUILayouterAlignToParent::VERTICAL_ALIGNMENT_BOTTOM),
                        TAMSEL_CONSTANT(CGUILayouterAlignToParent::VERTICAL_ALIGNMENT_NONE)});
    // Sides and the directions of the move animation both run over top, bottom, left and right,
    // but they come from two enumerations and are held against two tables.
    ExpectNamedNumbers("Side", {TAMSEL_CONSTANT(CGUICommonEnums::ALIGNMENT_TOP),
                                TAMSEL_CONSTANT(CGUICommonEnums::ALIGNMENT_BOTTOM),
                                TAMSEL_CONSTANT(CGUICommonEnums::ALIGNMENT_LEFT),
                                TAMSEL_CONSTANT(CGUICommonEnums::ALIGNMENT_RIGHT)});
    ExpectNamedNumbers("Direction", {TAMSEL_CONSTANT(CGUIAnimationMoveInOut::MOVE_DIRECTION_TOP),
                                     TAMSEL_CONSTANT(CGUIAnimationMoveInOut::MOVE_DIRECTION_BOTTOM),
                                     TAMSEL_CONSTANT(CGUIAnimationMoveInOut::MOVE_DIRECTION_LEFT),
                                     TAMSEL_CONSTANT(CGUIAnimationMoveInOut::MOVE_DIRECTION_RIGHT)});
    ExpectNamedNumbers("Chart data", {TAMSEL_CONSTANT(CGUIChart::REPRESENTATION_POINTS),
                                      TAMSEL_CONSTANT(CGUIChart::REPRESENTATION_LINES_AND_POINTS),
                                      TAMSEL_CONSTANT(CGUIChart::REPRESENTATION_LINES),
                                      TAMSEL_CONSTANT(CGUIChart::REPRESENTATION_BARS),
                                      TAMSEL_CONSTANT(CGUIChart::REPRESENTATION_STACKED_LINES_AND_POINTS),
                                      TAMSEL_CONSTANT(CGUIChart::REPRESENTATION_STACKED_BARS)});
    ExpectNamedNumbers("Graph axis style", {TAMSEL_CONSTANT(CGUICommonEnums::AXISSTYLE_LINEAR),
                                            TAMSEL_CONSTANT(CGUICommonEnums::AXISSTYLE_LOGARITHMIC)});
    ExpectNamedNumbers("ChainType", {TAMSEL_CONSTANT(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION),
                                     TAMSEL_CONSTANT(CGUIAnimationChain::CHAINED_ANIMATION)});
    // These constants belong to no class, so the page shows them under their full name.
    ExpectNamedNumbers("Built-in properties",
                       {TAMSEL_CONSTANT(cePropStandardImages), TAMSEL_CONSTANT(cePropDraggedFrameColor),
                        TAMSEL_CONSTANT(cePropKnobSize), TAMSEL_CONSTANT(cePropGrayedOutInnerColor),
                        TAMSEL_CONSTANT(cePropFontSpacing), TAMSEL_CONSTANT(cePropDefaultFont),
                        TAMSEL_CONSTANT(cePropFrameColor), TAMSEL_CONSTANT(cePropInnerColor),
                        TAMSEL_CONSTANT(cePropHighlightedColor), TAMSEL_CONSTANT(cePropPressedColor),
                        TAMSEL_CONSTANT(cePropNormalColor), TAMSEL_CONSTANT(cePropTextColor),
                        TAMSEL_CONSTANT(cePropAlignment), TAMSEL_CONSTANT(cePropCheckLineWidth)});
}
#undef TAMSEL_CONSTANT

// A value as the properties and data-pool files hold it, and its text as the program writes it.
CGUIValue FileValue(int iType, const std::string& kText, std::string& rkWritten)
{
    CGUIValue kValue;
    // The block is put together by hand as a file would hold it. kText goes in as it stands, so a
    // character that is special in XML has to come already escaped.
    streamtest::ReadXMLBlock(kValue, "<ClassVersion>2</ClassVersion><PropertyType>" + std::to_string(iType) +
                                         "</PropertyType><PropertyValue>" + kText + "</PropertyValue>");
    // The value is written again right away, so the caller gets both the value read and the text
    // the program would save for it.
    const std::string kBlock = streamtest::WriteXMLBlock(kValue);
    // Points behind the opening tag. The length on the next line is then the distance from there
    // to the closing tag, which leaves the bare text.
    const size_t uiFrom = kBlock.find("<PropertyValue>") + std::string("<PropertyValue>").size();
    rkWritten = kBlock.substr(uiFrom, kBlock.find("</PropertyValue>") - uiFrom);
    return kValue;
}

TEST(ReferencePageValues, ValueTypesAreTheCodes)
{
    // The words are the ones the page uses. Their order here does not matter, because the
    // comparison goes by number.
    const std::vector<std::pair<std::string, int>> kTypes = {
        {"int", CGUIValue::TYPE_INT},         {"float", CGUIValue::TYPE_FLOAT},
        {"string", CGUIValue::TYPE_STRING},   {"color", CGUIValue::TYPE_COLOR},
        {"bool", CGUIValue::TYPE_BOOL},       {"byte", CGUIValue::TYPE_BYTE},
        {"ubyte", CGUIValue::TYPE_UBYTE},     {"char", CGUIValue::TYPE_CHAR},
        {"wchar", CGUIValue::TYPE_WCHAR},     {"short", CGUIValue::TYPE_SHORT},
        {"ushort", CGUIValue::TYPE_USHORT},   {"uint", CGUIValue::TYPE_UINT},
        {"value", CGUIValue::TYPE_VALUE},     {"fix", CGUIValue::TYPE_FIX},
        {"pointer", CGUIValue::TYPE_POINTER},
    };
    ExpectNamedNumbers("Value types", kTypes);
    int iLast = 0;
    for (const Row_t& rkRow : Page("Value types"))
    {
        const int iType = Number(Cell(rkRow, 0));
        // The highest number is collected over all rows, the pointer's included, and is used after
        // the loop to step past the end.
        iLast = std::max(iLast, iType);
        const std::string kInFile = Cell(rkRow, 2);
        const std::string kInCommand = Cell(rkRow, 3);
        if (iType == CGUIValue::TYPE_POINTER)
        {
            // Never read: a file must not plant an address.
            std::string kWritten;
            // The text 1234 would be a valid number, yet the value read has to be null.
            EXPECT_EQ(FileValue(iType, "1234", kWritten).ToPointer(), nullptr);
            continue;
        }
        // The file's example is written back as it stands, and the command's, a text converted
        // to the type, is the same value.
        std::string kWritten;
        // Cells 2 and 3 are the examples for a file and for a command. They may be spelled
        // differently, as long as they mean the same value.
        const CGUIValue kFromFile = FileValue(iType, kInFile, kWritten);
        // The example has to be in the exact form the program saves, not just in one that it can
        // read.
        EXPECT_EQ(kWritten, kInFile) << iType;
        CGUIValue kFromCommand(Zt_String(kInCommand.c_str(), 0, Zt_String::eUTF8), CGUIValue::TYPE_STRING);
        // The command's example starts out as a string and is converted in place. Without a
        // successful conversion the comparisons below would say nothing about the type, so the
        // test stops here.
        ASSERT_TRUE(kFromCommand.ConvertTo(static_cast<CGUIValue::GUIValue_t>(iType))) << iType;
        EXPECT_EQ(Utf8Text(kFromCommand.ToString()), Utf8Text(kFromFile.ToString())) << iType;
        // Text and value are both compared: the text makes a failure readable, while the
        // comparison of the values also covers what the text may not show.
        EXPECT_TRUE(kFromCommand == kFromFile) << iType;
    }
    // The next number is no type.
    CGUIValue kValue(Zt_String("1"), CGUIValue::TYPE_STRING);
    // A conversion to the number behind the last one must be refused, so a type added in the code
    // without a row on the page is noticed here.
    EXPECT_FALSE(kValue.ConvertTo(static_cast<CGUIValue::GUIValue_t>(iLast + 1)));
}

TEST_F(ReferencePage, ListFilesAreNamedAsTheLoadersOpenThem)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // What a configuration file of version 4 or later turns on.
    rkResources.SetPredictResourceFileExtension(true);
    // Both switches shape the file name a loader opens, the ending and the prefix, so they have to
    // be on before the first loader runs.
    rkResources.SetAddResourceFilePrefix(true);
    CGUIStreamReaderXML kReader;
    // Each file the configuration names, by its tag, and the built-in entries of its list.
    struct Loader_t
    {
        // Takes the name as a configuration file gives it and starts the loading of that list.
        std::function<void(const Zt_String&)> m_kLoad;
        // The number of built-in entries with the dummy entry 0 counted in, or 0 where a list has
        // none.
        int m_iBuiltIn;
    };
    // The loaders sit in different classes, some static and some reached through the component
    // manager. The lambdas give them one form, so the loop below can treat the rows alike.
    const std::map<std::string, Loader_t> kLoaders = {
        {"<Images>",
         {[&](const Zt_String& k) { rkResources.RegisterImageResourcesFromFile(k); },
          static_cast<int>(cuiNOFImageResources)}},
        {"<Fonts>",
         {[&](const Zt_String& k) { rkResources.RegisterFontResourcesFromFile(k); },
          static_cast<int>(cuiNOFFontResources)}},
        {"<Sounds>",
         {[&](const Zt_String& k) { rkResources.RegisterSoundResourcesFromFile(k); },
          static_cast<int>(cuiNOFSoundResources)}},
        {"<GeneralResources>",
         {[&](const Zt_String& k) { rkResources.RegisterGeneralResourcesFromFile(k); },
          static_cast<int>(cuiNOFGeneralResources)}},
        {"<Properties>",
         {[](const Zt_String& k)
          { CGUIComponentManager::GetInstance().GetProperties().ReadGlobalPropertiesFromFile(k); },
          static_cast<int>(cuiNOFGlobalProperties)}},
        {"<DataPool>", {[](const Zt_String& k) { CGUIDataPool::ReadDataPoolFromFile(k); }, 0}},
        {"<Animations>",
         {[](const Zt_String& k)
          { CGUIComponentManager::GetInstance().GetAnimationHandler().ReadAnimationsFromFile(k); },
          0}},
    };
    std::set<std::string> kListed;
    for (const Row_t& rkRow : Page("Resource lists"))
    {
        const std::string kTag = Cell(rkRow, 0);
        // Noted before the lookup, so the check after the loop can tell which loaders have a row.
        kListed.insert(kTag);
        const auto kIt = kLoaders.find(kTag);
        if (kIt == kLoaders.end())
        {
            // The page may list files that have no loader here. Their rows are passed over and are
            // not failures.
            continue;
        }
        // The page writes the configured name as NAME.
        std::string kFile = Cell(rkRow, 1);
        const size_t uiName = kFile.find("NAME");
        ASSERT_NE(uiName, std::string::npos) << kTag;
        // The 4 is the length of NAME. What stands around it on the page, prefix and ending, is
        // what the loader has to add by itself.
        kFile.replace(uiName, 4, "NoSuchList");
        streamtest::CLogCapture kLog;
        // There is no such list, so loading fails, and the error names the file the loader tried
        // to open. This shows the name without any file having to exist.
        kIt->second.m_kLoad(Zt_String("NoSuchList"));
        bool bNamed = false;
        for (const std::string& rkLine : kLog.With("ERROR: "))
        {
            // It is enough that one of the errors holds the full name; a loader may report more
            // than that.
            bNamed = bNamed || rkLine.find(kFile) != std::string::npos;
        }
        EXPECT_TRUE(bNamed) << kTag << " is not opened as " << kFile;
        // Built-in entries run from the lowest ID up to the dummy entry 0.
        const int iBuiltIn = kIt->second.m_iBuiltIn;
        // With 5 entries the text is 1 - 5 = -4, so "-4 to 0". A count of 1 is the dummy alone,
        // and it reads none just as 0 does.
        EXPECT_EQ(Cell(rkRow, 2), iBuiltIn > 1 ? std::to_string(1 - iBuiltIn) + " to 0" : std::string("none"))
            << kTag;
    }
    // The loop above goes from the page to the code, and this one goes back, so a loader whose row
    // was removed is found too.
    for (const auto& rkEntry : kLoaders)
    {
        EXPECT_EQ(kListed.count(rkEntry.first), 1u) << rkEntry.first << " is not on the page";
    }
    // The switches belong to the resource manager, which outlives this function's own objects, so
    // they are set back to off.
    rkResources.SetPredictResourceFileExtension(false);
    rkResources.SetAddResourceFilePrefix(false);
}

namespace
{
// The picture IDs a block names, by tag, each line "<Tag>-n</Tag>" whose tag holds a picture.
std::multimap<std::string, int> PicturesNamed(const std::string& kBlock)
{
    // A multimap, because a block may use the same tag more than once, with a different picture
    // each time.
    std::multimap<std::string, int> kPictures;
    std::istringstream kLines(kBlock);
    std::string kLine;
    while (std::getline(kLines, kLine))
    {
        const size_t uiEnd = kLine.find('>');
        // A line counts if it starts with a tag and has its closing tag on the same line. Lines
        // that just open or close a nested block hold no value and are skipped.
        if (kLine.compare(0, 1, "<") != 0 || uiEnd == std::string::npos ||
            kLine.find("</") == std::string::npos)
        {
            continue;
        }
        // In "<ImageIDKnob>-7</ImageIDKnob>" the bracket is at position 12, so the 11 characters
        // from position 1 are the tag.
        const std::string kTag = kLine.substr(1, uiEnd - 1);
        // A tag is taken for a picture's by its name alone. A control that stores a picture under
        // a tag with neither word in it would be missed, and the word list would have to grow.
        const bool bPicture =
            kTag.find("Image") != std::string::npos || kTag.find("SelectedID") != std::string::npos;
        // atoi stops at the bracket of the closing tag, and text that is no number gives 0, which
        // the next condition drops.
        const int iID = std::atoi(kLine.c_str() + uiEnd + 1);
        // Built-in pictures have IDs below 0. The dummy 0 and a user's own positive IDs are left
        // out.
        if (bPicture && iID < 0)
        {
            kPictures.emplace(kTag, iID);
        }
    }
    return kPictures;
}

// One control of the table's last column and the tags it names the picture in.
struct PictureTaker_t
{
    // The control's tag, and for a scroll bar its orientation: "GUIScrollBar vertical".
    std::string m_kControl;
    // The tags without their brackets, in the form PicturesNamed uses as its keys.
    std::vector<std::string> m_kTags;
};

// "GUISlider, GUICircularSlider: <ImageIDBackground>; GUIKnob: <ImageIDKnob>" as one taker per control.
std::vector<PictureTaker_t> PictureTakers(const std::string& kCell)
{
    // The cell is taken apart in three steps: clauses at the semicolons, then the tags behind the
    // colon, then the controls in front of it.
    std::vector<PictureTaker_t> kTakers;
    std::istringstream kClauses(kCell);
    std::string kClause;
    while (std::getline(kClauses, kClause, ';'))
    {
        const size_t uiColon = kClause.find(':');
        // A clause without a colon names no control. A cell of plain words therefore gives an
        // empty list, which the caller treats as a case of its own.
        if (uiColon == std::string::npos)
        {
            continue;
        }
        std::vector<std::string> kTags;
        // Starts at the colon and moves from one opening bracket to the next, so a clause may name
        // several tags with any words in between.
        for (size_t uiAt = kClause.find('<', uiColon); uiAt != std::string::npos;
             uiAt = kClause.find('<', uiAt + 1))
        {
            // The length is the distance to the closing bracket less the opening one:
            // "<ImageIDKnob>" gives ImageIDKnob.
            kTags.push_back(kClause.substr(uiAt + 1, kClause.find('>', uiAt) - uiAt - 1));
        }
        std::istringstream kControls(kClause.substr(0, uiColon));
        std::string kControl;
        while (std::getline(kControls, kControl, ','))
        {
            kControl = Trim(kControl);
            // An orientation is not a control but belongs to the one named before it:
            // "GUIScrollBar, vertical" becomes the single taker "GUIScrollBar vertical". It has to
            // come after a control in its cell, because back() needs an entry to extend.
            if (kControl == "vertical" || kControl == "horizontal")
            {
                kTakers.back().m_kControl += " " + kControl;
            }
            else
            {
                // Every control of a clause gets all the tags of that clause.
                kTakers.push_back({kControl, kTags});
            }
        }
    }
    return kTakers;
}
} // namespace

// Each built-in picture is the one the controls the table names take with the standard pictures
// on, under the tags it names; and each picture those controls take is on the page.
TEST_F(ReferencePage, BuiltInPicturesAreTheOnesTheControlsTake)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // Has to be on before the first control is made. The controls take their pictures while they
    // are being made or placed, and without this setting they would name none.
    rkProperties.SetGlobalBoolProperty(cePropStandardImages, true);
    std::map<std::string, int> kClassIDs;
    for (const Row_t& rkRow : Page("Controls"))
    {
        // Turns the Controls table round, from tag to ID, so a control named in a picture's row
        // can be made by the factory. emplace keeps the first ID where a tag appears under
        // several.
        kClassIDs.emplace(Cell(rkRow, 1), Number(Cell(rkRow, 0)));
    }
    // The pictures each control's block names, made once.
    std::map<std::string, std::multimap<std::string, int>> kTaken;
    // Makes a control on its first use and keeps the pictures its block names. The return type is
    // spelled out so that a reference comes back and not a copy. The reference stays good while
    // further controls are added, as a map does not move its elements.
    const auto Taken = [&](const std::string& kControl) -> const std::multimap<std::string, int>&
    {
        auto kIt = kTaken.find(kControl);
        if (kIt != kTaken.end())
        {
            return kIt->second;
        }
        std::unique_ptr<CGUIObject> pkMade;
        const size_t uiBlank = kControl.find(' ');
        // Compares the part in front of the blank. Without a blank, uiBlank is npos and the whole
        // name is compared.
        if (kControl.compare(0, uiBlank, "GUIScrollBar") == 0)
        {
            // The orientation comes from the taker's name, so the vertical and the horizontal bar
            // are made and remembered as two entries.
            const bool bVertical = kControl.find("vertical") != std::string::npos;
            pkMade.reset(new CGUIScrollBar(nullptr, nullptr, 10, CGUIRange::BASE_MIN,
                                           bVertical ? CGUICommonEnums::ORIENTATION_VERTICAL
                                                     : CGUICommonEnums::ORIENTATION_HORIZONTAL,
                                           ObjectHandle_t(0)));
        }
        // These take the pictures when they are placed, not when the factory makes them.
        else if (kControl == "GUIRadioButton")
        {
            // Made with a parent of null and a size, the way a program places one, so the
            // constructor gets to set the pictures.
            pkMade.reset(new CGUIRadioButton(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, false, ObjectHandle_t(0)));
        }
        else if (kControl == "GUIInputField")
        {
            pkMade.reset(new CGUIInputField(nullptr, 0.0f, 0.0f, 100.0f, 30.0f, Zt_String(),
                                            CGUIEdit::ACCEPT_ALL, ObjectHandle_t(0)));
        }
        else if (kControl == "GUIProgressBar")
        {
            pkMade.reset(new CGUIProgressBar(nullptr, 0.0f, 0.0f, 100.0f, 20.0f, ObjectHandle_t(0)));
        }
        else if (kClassIDs.count(kControl) != 0)
        {
            // The name was looked up with count first, so the square brackets find an existing
            // entry and do not add one with ID 0.
            pkMade.reset(m_kFactory.CreateControl(static_cast<ControlClassID_t>(kClassIDs[kControl])));
        }
        EXPECT_NE(pkMade, nullptr) << kControl << " is no control";
        // A control that could not be made is stored with an empty list. The failure is then
        // reported once and not again for every row that names it.
        return kTaken[kControl] = pkMade != nullptr ? PicturesNamed(streamtest::WriteXMLBlock(*pkMade))
                                                    : std::multimap<std::string, int>();
    };
    // What the page says each control takes: "control ID".
    std::set<std::string> kWritten;
    for (const Row_t& rkRow : Page("Built-in pictures"))
    {
        const int iID = Number(Cell(rkRow, 0));
        const std::vector<PictureTaker_t> kTakers = PictureTakers(Cell(rkRow, 2));
        // A row may go without a control for one picture alone, the mouse pointer; any other ID
        // here is a failure.
        if (kTakers.empty())
        {
            // The program's own pointer.
            EXPECT_EQ(iID, static_cast<int>(ceImageCursor)) << Cell(rkRow, 2);
            continue;
        }
        for (const PictureTaker_t& rkTaker : kTakers)
        {
            // Control and ID joined to one key, in the same form the check after this loop builds,
            // for example "GUIKnob -7".
            kWritten.insert(rkTaker.m_kControl + " " + std::to_string(iID));
            const std::multimap<std::string, int>& rkTaken = Taken(rkTaker.m_kControl);
            for (const std::string& rkTag : rkTaker.m_kTags)
            {
                const auto kRange = rkTaken.equal_range(rkTag);
                // One match among the pictures under this tag is enough, since a control may use
                // the tag for several pictures.
                EXPECT_TRUE(std::any_of(kRange.first, kRange.second,
                                        [&](const std::pair<const std::string, int>& rkPair)
                                        { return rkPair.second == iID; }))
                    << iID << ": " << rkTaker.m_kControl << " takes no " << iID << " under <" << rkTag << ">";
            }
        }
    }
    // The other direction: what a control really takes has to be on the page. It covers the
    // controls the rows above named, because those are the ones that were made. The tag is in the
    // message but not part of the check.
    for (const auto& rkControl : kTaken)
    {
        for (const auto& rkPicture : rkControl.second)
        {
            EXPECT_EQ(kWritten.count(rkControl.first + " " + std::to_string(rkPicture.second)), 1u)
                << rkControl.first << " takes " << rkPicture.second << " under <" << rkPicture.first
                << ">, which the page does not say";
        }
    }
    // The setting is global, so it is turned off again and later tests see controls without the
    // standard pictures.
    rkProperties.SetGlobalBoolProperty(cePropStandardImages, false);
}

// The rich text's tags are the ones a text writes, in its order, each with the word it writes.
TEST_F(ReferencePage, RichTextTagWordsAreTheOnesATextWrites)
{
    // Empty and without a parent: the tag words are part of what a rich text writes, so no content
    // is needed.
    CGUIRichText kText(nullptr, Zt_String(), 0.0f, 0.0f, false);
    // A vector and not a map, because here the order of the rows counts as well as their content.
    std::vector<std::string> kCode;
    std::istringstream kLines(streamtest::WriteXMLBlock(kText));
    std::string kLine;
    while (std::getline(kLines, kLine))
    {
        const size_t uiEnd = kLine.find('>');
        // The first four characters pick out the lines that hold a tag word; the rest of the
        // text's block is ignored.
        if (kLine.compare(0, 4, "<Tag") != 0 || uiEnd == std::string::npos)
        {
            continue;
        }
        // The word lies between the first closing bracket and the last closing tag. In
        // "<TagX>b</TagX>" these are at 5 and 7, which leaves 7 - 5 - 1 = 1 character.
        Zt_String kWord(kLine.substr(uiEnd + 1, kLine.rfind("</") - uiEnd - 1).c_str());
        // A word may hold characters that XML has to escape. They are turned back, because the
        // page shows the word as a user types it.
        StringOperations::UnescapeXML(kWord);
        // The tag keeps its brackets here, since the first column of the page's table has them
        // too.
        kCode.push_back(kLine.substr(0, uiEnd + 1) + " " + Utf8Text(kWord));
    }
    std::vector<std::string> kWritten;
    for (const Row_t& rkRow : Page("Rich text"))
    {
        kWritten.push_back(Cell(rkRow, 0) + " " + Cell(rkRow, 1));
    }
    // One comparison covers missing, extra, changed and reordered rows, and a failure prints both
    // lists.
    EXPECT_EQ(kWritten, kCode);
}
