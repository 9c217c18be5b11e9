#pragma once

#include "controls/buttons/CGUIBaseButton.h"
#include "core/CGUIRect.h"
#include "core/CGUISubject.h"

class CGUIObserver;

// A button with a selection that a click toggles, drawn as a box with a check mark
// and a label beside it.
class CGUIBaseCheckBox : public CGUIBaseButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -10;
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    // Where box and label go; W and H the control's size, s = min(W, H).
    enum CheckBoxLayout_t : int
    {
        LAYOUT_MANUAL = 0,      // the icon rectangle as set, the label where it is
        LAYOUT_SQUARE_LEFT = 1, // s x s box at the left, label right of it
        LAYOUT_SQUARE_RIGHT = 2,
        LAYOUT_ICON_LEFT = 3, // the icon rectangle's size, centred vertically
        LAYOUT_ICON_RIGHT = 4,
        LAYOUT_WHOLE = 5 // the box covers the control
    };

    CGUIBaseCheckBox();
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const bool& bSelected, const ObjectHandle_t& eID);
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                     const ObjectHandle_t& eID);
    CGUIBaseCheckBox(const CGUIBaseCheckBox& kSource);
    CGUIBaseCheckBox& operator=(const CGUIBaseCheckBox& kSource);
    ~CGUIBaseCheckBox() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoDraw() override;
    using CGUIBaseButton::SetValue;
    bool SetValue(const CGUIValue& kValue) override;

    virtual void SetSelected(bool bSelected);
    virtual bool IsSelected() const { return m_bSelected; }
    // The box for the current layout, relative to the control; also stored.
    virtual CGUIRect CalculateIconRect();
    // The label's rectangle beside the given box; empty without a label.
    virtual CGUIRect CalculateLabelRect(const CGUIRect& kIconRect);

    void SetCheckBoxLayout(CheckBoxLayout_t eLayout);
    CheckBoxLayout_t GetCheckBoxLayout() const { return m_eLayout; }
    void SetIconRect(const CGUIRect& kRect) { m_kIconRect = kRect; }
    const CGUIRect& GetIconRect() const { return m_kIconRect; }
    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.RemoveObserver(pkObserver); }

protected:
    void Init(const bool& bSelected);
    void CopyAttributes(const CGUIBaseCheckBox& kSource);
    // The box moved to the screen.
    CGUIRect AbsoluteIconRect();
    // Places the label by the layout and prints it.
    void PrintLayoutLabel();

    CheckBoxLayout_t m_eLayout;
    CGUIRect m_kIconRect;
    bool m_bSelected;
    CGUISubject m_kSelectionSubject;
};
