/*
 * Pairs class IDs with names and make functions in six constant tables, one for each kind of
 * object, and adds a list of control IDs that have no class. Two macros write the rows, TableOf
 * wraps an array as a pointer with a count, and the functions in NStandardClasses hand these views
 * out while the arrays stay private to the unnamed namespace. To make an object, a caller passes
 * one of the views and an ID to Create, which walks the rows in order and calls the make function
 * of the first match. No function here changes any state, so they can be called in whatever order
 * is needed.
 */
#include "controls/StandardClassTables.h"

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIBlendButton.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/buttons/CGUICheckBox.h"
#include "controls/buttons/CGUIIconButton.h"
#include "controls/buttons/CGUIPrimitiveButton.h"
#include "controls/buttons/CGUIRadioButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIVideo.h"
#include "controls/display/CGUICalendar.h"
#include "controls/display/CGUIClock.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "controls/display/CGUIShape.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUICarousel.h"
#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUISplitContainer.h"
#include "controls/containers/CGUITabClientArea.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"
#include "controls/images/CGUIAnimatedImage.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "controls/images/CGUIImageStack.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIScrollingText.h"
#include "controls/text/CGUIScrollingTextField.h"
#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIEditableText.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"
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
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"
#include "dynamics/behaviours/CGUIObjectStateBehaviour.h"
#include "dynamics/behaviours/CGUIObjectVisualsBehaviour.h"
#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/commands/CGUIAnimationChainCmds.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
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
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"

#include <algorithm>
#include <new>

namespace
{
// Gives the rows of one kind a common function type: Class_t differs from row to row, but the
// returned pointer is to Base_t, so Class_t must convert to it. The new object belongs to the
// caller. When memory runs out, nothrow makes the result null, which is also what Create returns
// for an unknown ID, so a caller cannot tell the two cases apart by the pointer. An exception from
// the constructor itself still passes through.
template <class Base_t, class Class_t> Base_t* Make()
{
    return new (std::nothrow) Class_t();
}

// A row of a class made by its default constructor; a class that needs arguments
// gives its own make function.
#define TAMSEL_ROW(Kind, Constant, Class)                                                                    \
    {                                                                                                        \
        static_cast<Kind##_t>(Class::Constant), #Class, &Make<Kind##Base_t, Class>                           \
    }
// For a constructor that needs arguments, which are written after the class name and must be
// constants or other expressions that work without local variables. The lambda captures nothing,
// so it can stand where a plain function pointer is wanted, just like Make. Its return type has to
// be spelled out: left to deduction it would be a pointer to the class itself and no longer fit
// the other rows.
#define TAMSEL_ROW_MADE(Kind, Constant, Class, ...)                                                          \
    {                                                                                                        \
        static_cast<Kind##_t>(Class::Constant), #Class, []() -> Kind##Base_t*                                \
        {                                                                                                    \
            return new (std::nothrow) Class(__VA_ARGS__);                                                    \
        }                                                                                                    \
    }

// The macros build these names by pasting, so the names must keep their pattern. With Kind set to
// Control, the row of CGUIImage becomes the ID CGUIImage::CONTROL_CLASS_ID cast to Control_t, the
// name "CGUIImage" and the function Make<ControlBase_t, CGUIImage>. A new kind needs both of its
// typedefs ahead of its table.
typedef CGUIObject ControlBase_t;
typedef ControlClassID_t Control_t;
typedef CGUILayouter LayouterBase_t;
typedef LayouterClassID_t Layouter_t;
typedef CGUIBehaviourDecorator BehaviourBase_t;
typedef BehaviourClassID_t Behaviour_t;
typedef CGUICommand CommandBase_t;
typedef CommandClassID_t Command_t;
// The base of this kind is also a class with a row of its own, as CGUIObject is among the
// controls.
typedef CGUIText TextBase_t;
typedef TextTypeID_t Text_t;
typedef CGUIAnimation AnimationBase_t;
typedef AnimationType_t Animation_t;

// Create stops at the first row with the wanted ID, so the order of the rows does not matter as
// long as their IDs differ; with a repeated ID the later row would not be reached. Each class must
// be complete here and must not be abstract, since its row makes an object of it.
// CGUIBaseCheckBox, CGUIBaseRadioButton and CGUIBaseSlider have no include of their own name
// above, so they depend on one of the other headers to bring them in.
const ControlDescriptor akControls[] = {
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIProgressBar),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIIconButton),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIRepositionCompositeObject),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIScrollBar),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIKeyboard),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUICircularSlider),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBaseMessageBox),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBaseInputField),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIPlot),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBaseCheckBox),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIGeometryObject),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIGauge),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBaseTextField),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIRadioButton),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBaseRadioButton),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUISlider),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBaseSlider),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIImage),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBaseButton),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIButton),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUICompositeObject),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIObject),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIShape),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIRadioButtonGroup),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUICheckBox),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIExpandingComposite),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIBlendButton),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIEdit),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIScrollView),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUICenterFocusContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIComboBox),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIComboBoxHeader),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIListItem),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIListBox),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIInputField),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIAnimatedImage),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUICarousel),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUITextField),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIImageStack),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIScrollingTextField),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUITouchScrollView),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIWheel),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIPrimitiveButton),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUITabContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUISplitContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUITabItem),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIChart),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIFragmentContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIKnob),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUISegmentBar),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUICalendar),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIClock),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIRangeSlider),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIGroupContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIWheelContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIPageContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIVideo),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUILayerContainer),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIGraph),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUITabClientArea),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIRadialProgressBar),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIRadialSlider),
    TAMSEL_ROW(Control, CONTROL_CLASS_ID, CGUIOnscreenKeyboard),
};
// Create calls a row's function without parameters, so whatever a layouter's constructor demands
// has to be fixed here. Four rows do that, with a null pointer as the first argument; the grid and
// the list can use their default constructors.
const LayouterDescriptor akLayouters[] = {
    TAMSEL_ROW_MADE(Layouter, LAYOUTER_CLASS_ID, CGUILayouterAnchor, nullptr),
    TAMSEL_ROW_MADE(Layouter, LAYOUTER_CLASS_ID, CGUILayouterReposition, nullptr,
                    CGUILayoutHelper::REPOSITION_NONE, 0.0f, false),
    TAMSEL_ROW(Layouter, LAYOUTER_CLASS_ID, CGUILayouterGrid),
    TAMSEL_ROW(Layouter, LAYOUTER_CLASS_ID, CGUILayouterList),
    TAMSEL_ROW_MADE(Layouter, LAYOUTER_CLASS_ID, CGUILayouterAlignToParent, nullptr),
    TAMSEL_ROW_MADE(Layouter, LAYOUTER_CLASS_ID, CGUILayouterPercentage, nullptr, -1.0f, -1.0f, -1.0f, -1.0f),
};
// CGUIHotkeysBehaviour and CGUIKeyboardBehaviour are the two rows with fixed arguments. The handle
// is written as ObjectHandle_t(0), so that the call does not rest on an implicit conversion from a
// plain 0.
const BehaviourDescriptor akBehaviours[] = {
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUIMultiCmdBehaviour),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUISingleCmdBehaviour),
    TAMSEL_ROW_MADE(Behaviour, BEHAVIOUR_CLASS_ID, CGUIHotkeysBehaviour, false),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUICompositeBehaviour),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUIObjectStateBehaviour),
    TAMSEL_ROW_MADE(Behaviour, BEHAVIOUR_CLASS_ID, CGUIKeyboardBehaviour, 0, ObjectHandle_t(0)),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUIAutoRepeatBehaviour),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUITabSwitchBehaviour),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUIObjectVisualsBehaviour),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUIConditionalBehaviour),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUIToggleBehaviour),
    TAMSEL_ROW(Behaviour, BEHAVIOUR_CLASS_ID, CGUIMultitouchBehaviour),
};
// These rows use default constructors throughout, so a command class added here needs one too, or
// else a row made with TAMSEL_ROW_MADE. Starting and stopping an animation chain are separate
// classes, each with its own row.
const CommandDescriptor akCommands[] = {
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUIQuitCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUILoadDialogCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUIPlaybackSoundCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUITransitionCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUISetObjectStateCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUILoadAnimationsCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUIStartAnimationChainCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUISwitchResourceSetsCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUISetObjectVisualsCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUIDelayCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUICallAPICmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUIStopAnimationChainCmd),
    TAMSEL_ROW(Command, COMMAND_CLASS_ID, CGUISetDataPoolCmd),
};
// The ID constant has another name here, ciTextTypeID, which is why the macros take it as a
// parameter. The typed zero matters: CGUIText can also be built from a string with otherwise the
// same arguments, and TextResource_t(0) picks the constructor that takes a text ID.
// CGUIEditableText takes three floats before its flag, the other classes two, so an argument list
// cannot simply be copied from one row to the next.
const TextTypeDescriptor akTexts[] = {
    TAMSEL_ROW_MADE(Text, ciTextTypeID, CGUIEditableText, nullptr, TextResource_t(0), 0.0f, 0.0f, 0.0f,
                    false),
    TAMSEL_ROW_MADE(Text, ciTextTypeID, CGUIText, nullptr, TextResource_t(0), 0.0f, 0.0f, true),
    TAMSEL_ROW_MADE(Text, ciTextTypeID, CGUIScrollingText, nullptr, TextResource_t(0), 0.0f, 0.0f, true),
    TAMSEL_ROW_MADE(Text, ciTextTypeID, CGUIRichText, nullptr, TextResource_t(0), 0.0f, 0.0f, true),
};
// The constant of these classes is ms_iClassID. The cast in the macro turns it into
// AnimationType_t, the type in which Create compares it with the wanted ID.
const AnimationDescriptor akAnimations[] = {
    TAMSEL_ROW(Animation, ms_iClassID, CGUIAnimationMove),
    TAMSEL_ROW(Animation, ms_iClassID, CGUIAnimationSize),
    TAMSEL_ROW(Animation, ms_iClassID, CGUIAnimationMoveInOut),
    TAMSEL_ROW(Animation, ms_iClassID, CGUIAnimationBlinking),
    TAMSEL_ROW(Animation, ms_iClassID, CGUIAnimationStdGUIObject),
    TAMSEL_ROW(Animation, ms_iClassID, CGUIAnimationAttribute),
    TAMSEL_ROW(Animation, ms_iClassID, CGUIAnimationTrigger),
};

#undef TAMSEL_ROW
#undef TAMSEL_ROW_MADE

// Control IDs of the built-in range that no class uses: they stream as plain objects,
// as -22 does.
const int aiReserved[] = {-31, -36, -37, -38, -39, -44, -45, -71, -72, -73, -74, -75,
                          -76, -77, -78, -79, -80, -81, -82, -83, -84, -85, -86};

// The parameter is a reference to an array, from which the compiler deduces N, so a new row
// changes the count by itself: akLayouters with its six rows gives a count of 6. A plain pointer
// would not compile here, as it carries no length.
template <class Row_t, size_t N> NStandardClasses::Table_t<Row_t> TableOf(const Row_t (&akRows)[N])
{
    // Just the address and the count are stored. The arrays live as long as the program, so a
    // returned table stays valid however long a caller keeps it.
    return NStandardClasses::Table_t<Row_t>{akRows, N};
}
} // namespace

namespace NStandardClasses
{
// Returned by value, which costs a pointer and a count; the rows are not copied. They are const,
// so a caller can read and walk them but cannot add a class at run time.
Table_t<ControlDescriptor> Controls()
{
    return TableOf(akControls);
}

// An ID with no row makes Create return null, so the result needs a test before use.
Table_t<LayouterDescriptor> Layouters()
{
    return TableOf(akLayouters);
}

// Can be walked with a range-based for loop, as LowestControlID does with the controls, because
// the table has begin and end.
Table_t<BehaviourDescriptor> Behaviours()
{
    return TableOf(akBehaviours);
}

// The address of a row can be kept, as it points into the array itself and not into the returned
// table.
Table_t<CommandDescriptor> Commands()
{
    return TableOf(akCommands);
}

// Create on this table returns a CGUIText pointer, whichever of the four classes was made.
Table_t<TextTypeDescriptor> Texts()
{
    return TableOf(akTexts);
}

// Each make function returns a new object on every call, so two animations made from the same row
// share nothing through this table.
Table_t<AnimationDescriptor> Animations()
{
    return TableOf(akAnimations);
}

// The entries are plain numbers without a make function, so this table cannot be given to Create,
// which reads m_eClassID and m_pfnCreate. Code that meets one of these IDs has to look for it here
// and make the plain object by another way.
Table_t<int> ReservedControls()
{
    return TableOf(aiReserved);
}

// Walks both lists again on each call and keeps no result, so a row or reserved ID added above is
// taken into account without further change.
int LowestControlID()
{
    // Starts just above the range, whose IDs are negative. The first reserved ID alone would move
    // it from 0 to -31; an ID above 0 would have no effect.
    int iLowest = 0;
    for (const ControlDescriptor& rkRow : Controls())
    {
        // std::min needs two arguments of the same type, hence the cast from the ID type to int.
        iLowest = std::min(iLowest, static_cast<int>(rkRow.m_eClassID));
    }
    // The end of the range may be an ID that no class uses, so the rows alone are not enough. If
    // they ended at -70, the reserved -86 would still be the result.
    for (const int iID : ReservedControls())
    {
        iLowest = std::min(iLowest, iID);
    }
    return iLowest;
}
} // namespace NStandardClasses
