#include "controls/CGUIStandardFactory.h"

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
#include <new>

// Each subsystem adds its classes to these tables as they come into being; until
// then their IDs construct nothing, as an unknown ID does.

CGUIStandardFactory::CGUIStandardFactory() {}

CGUIStandardFactory::~CGUIStandardFactory() {}

CGUIObject* CGUIStandardFactory::CreateControl(const ControlClassID_t& eID)
{
    switch (static_cast<int>(eID))
    {
    case -21:
        return new (std::nothrow) CGUICompositeObject();
    case -32:
        return new (std::nothrow) CGUIComboBox();
    case -33:
        return new (std::nothrow) CGUIComboBoxHeader();
    case -1:
        return new (std::nothrow) CGUIProgressBar();
    case -11:
        return new (std::nothrow) CGUIGeometryObject();
    case -18:
        return new (std::nothrow) CGUIImage();
    case -41:
        return new (std::nothrow) CGUIAnimatedImage();
    case -46:
        return new (std::nothrow) CGUIImageStack();
    case -28:
        return new (std::nothrow) CGUIEdit();
    case -8:
        return new (std::nothrow) CGUIBaseInputField();
    case -40:
        return new (std::nothrow) CGUIInputField();
    case -6:
        return new (std::nothrow) CGUICircularSlider();
    case -12:
        return new (std::nothrow) CGUIGauge();
    case -16:
        return new (std::nothrow) CGUISlider();
    case -17:
        return new (std::nothrow) CGUIBaseSlider();
    case -56:
        return new (std::nothrow) CGUIKnob();
    case -57:
        return new (std::nothrow) CGUISegmentBar();
    case -54:
        return new (std::nothrow) CGUIChart();
    case -60:
        return new (std::nothrow) CGUIRangeSlider();
    case -68:
        return new (std::nothrow) CGUIRadialProgressBar();
    case -69:
        return new (std::nothrow) CGUIRadialSlider();
    case -19:
        return new (std::nothrow) CGUIBaseButton();
    case -20:
        return new (std::nothrow) CGUIButton();
    case -2:
        return new (std::nothrow) CGUIIconButton();
    case -27:
        return new (std::nothrow) CGUIBlendButton();
    case -50:
        return new (std::nothrow) CGUIPrimitiveButton();
    case -10:
        return new (std::nothrow) CGUIBaseCheckBox();
    case -25:
        return new (std::nothrow) CGUICheckBox();
    case -15:
        return new (std::nothrow) CGUIBaseRadioButton();
    case -14:
        return new (std::nothrow) CGUIRadioButton();
    case -24:
        return new (std::nothrow) CGUIRadioButtonGroup();
    case -51:
        return new (std::nothrow) CGUITabContainer();
    case -67:
        return new (std::nothrow) CGUITabClientArea();
    case -53:
        return new (std::nothrow) CGUITabItem();
    case -7:
        return new (std::nothrow) CGUIBaseMessageBox();
    case -30:
        return new (std::nothrow) CGUICenterFocusContainer();
    case -49:
        return new (std::nothrow) CGUIWheel();
    case -62:
        return new (std::nothrow) CGUIWheelContainer();
    case -63:
        return new (std::nothrow) CGUIPageContainer();
    case -42:
        return new (std::nothrow) CGUICarousel();
    case -55:
        return new (std::nothrow) CGUIFragmentContainer();
    case -65:
        return new (std::nothrow) CGUILayerContainer();
    case -52:
        return new (std::nothrow) CGUISplitContainer();
    case -13:
        return new (std::nothrow) CGUIBaseTextField();
    case -43:
        return new (std::nothrow) CGUITextField();
    case -47:
        return new (std::nothrow) CGUIScrollingTextField();
    case -3:
        return new (std::nothrow) CGUIRepositionCompositeObject();
    case -61:
        return new (std::nothrow) CGUIGroupContainer();
    case -26:
        return new (std::nothrow) CGUIExpandingComposite();
    case -64:
        return new (std::nothrow) CGUIVideo();
    case -58:
        return new (std::nothrow) CGUICalendar();
    case -23:
        return new (std::nothrow) CGUIShape();
    case -59:
        return new (std::nothrow) CGUIClock();
    case -66:
        return new (std::nothrow) CGUIGraph();
    case -9:
        return new (std::nothrow) CGUIPlot();
    case -4:
        return new (std::nothrow) CGUIScrollBar();
    case -29:
        return new (std::nothrow) CGUIScrollView();
    case -48:
        return new (std::nothrow) CGUITouchScrollView();
    case -5:
        return new (std::nothrow) CGUIKeyboard();
    case -70:
        return new (std::nothrow) CGUIOnscreenKeyboard();
    case -34:
        return new (std::nothrow) CGUIListItem();
    case -35:
        return new (std::nothrow) CGUIListBox();
    case -22:
    // IDs of the range that no class uses: streamed as plain objects.
    case -31:
    case -36:
    case -37:
    case -38:
    case -39:
    case -44:
    case -45:
    case -71:
    case -72:
    case -73:
    case -74:
    case -75:
    case -76:
    case -77:
    case -78:
    case -79:
    case -80:
    case -81:
    case -82:
    case -83:
    case -84:
    case -85:
    case -86:
        return new (std::nothrow) CGUIObject();
    default:
        return nullptr;
    }
}

CGUILayouter* CGUIStandardFactory::CreateLayouter(const LayouterClassID_t& eID)
{
    switch (static_cast<int>(eID))
    {
    case -1:
        return new (std::nothrow) CGUILayouterAnchor(nullptr);
    case -2:
        return new (std::nothrow) CGUILayouterReposition(
            nullptr, static_cast<CGUILayoutHelper::RepositionAlignment_t>(4), 0.0f, false);
    case -3:
        return new (std::nothrow) CGUILayouterGrid();
    case -4:
        return new (std::nothrow) CGUILayouterList();
    case -5:
        return new (std::nothrow) CGUILayouterAlignToParent(nullptr);
    case -6:
        return new (std::nothrow) CGUILayouterPercentage(nullptr, -1.0f, -1.0f, -1.0f, -1.0f);
    default:
        return nullptr;
    }
}

CGUIBehaviourDecorator* CGUIStandardFactory::CreateBehaviour(const BehaviourClassID_t& eID)
{
    switch (static_cast<int>(eID))
    {
    case -4:
        return new (std::nothrow) CGUICompositeBehaviour();
    case -1:
        return new (std::nothrow) CGUIMultiCmdBehaviour();
    case -2:
        return new (std::nothrow) CGUISingleCmdBehaviour();
    case -3:
        return new (std::nothrow) CGUIHotkeysBehaviour(false);
    case -6:
        return new (std::nothrow) CGUIKeyboardBehaviour(0, ObjectHandle_t(0));
    case -10:
        return new (std::nothrow) CGUIConditionalBehaviour();
    case -11:
        return new (std::nothrow) CGUIToggleBehaviour();
    case -5:
        return new (std::nothrow) CGUIObjectStateBehaviour();
    case -7:
        return new (std::nothrow) CGUIAutoRepeatBehaviour();
    case -8:
        return new (std::nothrow) CGUITabSwitchBehaviour();
    case -9:
        return new (std::nothrow) CGUIObjectVisualsBehaviour();
    case -12:
        return new (std::nothrow) CGUIMultitouchBehaviour();
    default:
        return nullptr;
    }
}

CGUICommand* CGUIStandardFactory::CreateCommand(const CommandClassID_t& eID)
{
    switch (static_cast<int>(eID))
    {
    case -1:
        return new (std::nothrow) CGUIQuitCmd();
    case -2:
        return new (std::nothrow) CGUILoadDialogCmd();
    case -3:
        return new (std::nothrow) CGUIPlaybackSoundCmd();
    case -4:
        return new (std::nothrow) CGUITransitionCmd();
    case -10:
        return new (std::nothrow) CGUIDelayCmd();
    case -11:
        return new (std::nothrow) CGUICallAPICmd();
    case -5:
        return new (std::nothrow) CGUISetObjectStateCmd();
    case -6:
        return new (std::nothrow) CGUILoadAnimationsCmd();
    case -7:
        return new (std::nothrow) CGUIStartAnimationChainCmd();
    case -8:
        return new (std::nothrow) CGUISwitchResourceSetsCmd();
    case -9:
        return new (std::nothrow) CGUISetObjectVisualsCmd();
    case -12:
        return new (std::nothrow) CGUIStopAnimationChainCmd();
    case -13:
        return new (std::nothrow) CGUISetDataPoolCmd();
    default:
        return nullptr;
    }
}

CGUIText* CGUIStandardFactory::CreateText(const TextTypeID_t& eID)
{
    switch (static_cast<int>(eID))
    {
    case -1:
        return new (std::nothrow) CGUIEditableText(nullptr, TextResource_t(0), 0.0f, 0.0f, 0.0f, false);
    case -2:
        // Without owner and font request; both come when the text is read and adopted.
        return new (std::nothrow) CGUIText(nullptr, TextResource_t(0), 0.0f, 0.0f, true);
    case -3:
        return new (std::nothrow) CGUIScrollingText(nullptr, TextResource_t(0), 0.0f, 0.0f, true);
    case -4:
        return new (std::nothrow) CGUIRichText(nullptr, TextResource_t(0), 0.0f, 0.0f, true);
    default:
        return nullptr;
    }
}

CGUIAnimation* CGUIStandardFactory::CreateAnimation(const AnimationType_t& eID)
{
    switch (eID)
    {
    case -1:
        return new (std::nothrow) CGUIAnimationMove();
    case -2:
        return new (std::nothrow) CGUIAnimationSize();
    case -3:
        return new (std::nothrow) CGUIAnimationMoveInOut();
    case -4:
        return new (std::nothrow) CGUIAnimationBlinking();
    case -5:
        return new (std::nothrow) CGUIAnimationStdGUIObject();
    case -6:
        return new (std::nothrow) CGUIAnimationAttribute();
    case -7:
        return new (std::nothrow) CGUIAnimationTrigger();
    default:
        return nullptr;
    }
}
