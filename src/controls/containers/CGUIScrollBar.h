#pragma once

#include "controls/buttons/CGUIButton.h"
#include "controls/values/CGUIRange.h"
#include "controls/values/CGUISlider.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIObserver.h"
#include "core/CSafeGUIObjectPtr.h"
#include "resources/CGUICommonEnums.h"

// A slider between two repeating arrow buttons that moves another object, the
// scrolled object, by the change of the slider's value. The bar follows its slider
// through the slider's data-pool connector; the value logic is the slider's.
class CGUIScrollBar : public CGUICompositeObject, public CGUIObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -4;
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;
    // Initial size of the bar and its parts, thickness of a new bar, edge of an arrow button.
    static constexpr float BUTTON_SIZE = 20.0f;

    // Built without children; they come from the stream.
    CGUIScrollBar();
    CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject, const unsigned int& uiCount,
                  const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                  const ObjectHandle_t& eID);
    ~CGUIScrollBar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    bool SetValue(const CGUIValue& kValue) override;
    using CGUICompositeObject::SetValue;
    void RemoveObject(CGUIObject* pkObject) override;
    using CGUIObserver::OnNotification;
    // The slider's new value.
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int uiX,
                        unsigned int uiY) override;
    void DoAnimate(const float& fFactor) override;

    void Init();
    // Forgets the scrolled object and the parts; the children stay with the composite.
    void DeInit();
    void CreateChildObjects(const unsigned int& uiCount, const CGUIRange::Base_t& eBase,
                            const CGUICommonEnums::Orientation_t& eOrientation);

    void SetScrolledObject(CGUIObject* pkObject);
    CGUIObject* GetScrolledObject() const { return m_pkScrolledObject.Get(); }
    ObjectHandle_t GetScrolledObjectID() const { return m_eScrolledObjectID; }
    CGUISlider* GetSlider() const { return m_pkSlider; }
    CGUIButton* GetUpLeftButton() const { return m_pkUpLeftButton; }
    CGUIButton* GetDownRightButton() const { return m_pkDownRightButton; }
    // The slider's range; without a slider it logs and throws CGUIException.
    CGUIRange& GetRange();

    // Takes effect at the next button press.
    void SetScrollInterval(const unsigned int& uiInterval) { m_uiScrollInterval = uiInterval; }
    unsigned int GetScrollInterval() const { return m_uiScrollInterval; }
    // The slider's animation speed: the step of the arrow buttons.
    void SetScrollSpeed(const unsigned int& uiSpeed) const;
    unsigned int GetScrollSpeed() const;

    void HideButtons(const bool& bHide);
    // Puts the slider between the visible arrow buttons, or over the whole bar.
    void AdaptSliderSize();
    // The knob shows the visible share of the scrolled object.
    void AdaptKnobSize();
    // The range becomes the part of the scrolled object beyond the visible extent.
    void RecalculateScrollingRange(float fVisibleExtent);

    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override;

private:
    // The slider's value one step away from the last value, towards down/right or up/left.
    void Step(bool bDownRight);

    unsigned int m_uiScrollInterval;
    bool m_bDirection;
    int m_iLastValue;
    // Not owned; becomes null when the object dies and is then looked up again by ID.
    CSafeGUIObjectPtr m_pkScrolledObject;
    CGUISlider* m_pkSlider;
    CGUIButton* m_pkUpLeftButton;
    CGUIButton* m_pkDownRightButton;
    ObjectHandle_t m_eScrolledObjectID;
    bool m_bStretchImages;
};
