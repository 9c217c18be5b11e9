/*
 * Declares a composite that pairs a client area, where the pages live, with a radio button group
 * for their tab buttons. The look of the buttons is kept here as plain members, so it does not
 * depend on a particular button being alive. A click on a tab arrives through
 * CGUITabItemBehaviour, which finds the container by way of the client area and calls
 * SetCurrentTabIndex with its own index. The client area may be absent, so code that goes through
 * its pointer has to check it first.
 */
#pragma once

#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUITabClientArea.h"
#include "controls/containers/CGUITabItem.h"
#include "core/CGUICompositeObject.h"
#include "core/ColorValue.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUINinePatch.h"

// Pages with a row or column of tab buttons. The buttons are generated from the
// pages in one place (UpdateTabButtons), which every change ends in.
class CGUITabContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -51;
    // Raise this together with a change of the streamed layout, so that a reader can branch on the
    // version, as CGUITabItem::ReadFromStream does for files below version 2.
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUITabContainer();
    CGUITabContainer(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                     const float& fHeight, const ObjectHandle_t& eID);
    CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    ~CGUITabContainer() override;

    void ReadFromStream() override;
    // A derived class passes false when it has its base part written, so that the class ID appears
    // once, from the outermost class. CGUITabItem calls its own base this way.
    void WriteToStream(bool bWriteClassID) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    // Overloads are chosen by the static type of the pointer: a page held as CGUIObject* comes
    // here, while the same page held as CGUITabItem* goes to the overload below.
    bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;
    // True also without a client area, where the item is added nowhere.
    virtual bool AddObject(CGUITabItem* pkItem);

    // Shows the page; the buttons' selection is left to UpdateTabButtons.
    void SetCurrentTabIndex(const unsigned int& uiIndex);
    unsigned int GetCurrentTabIndex() const { return m_uiCurrentTabIndex; }
    void SetButtonPosition(const CGUICommonEnums::Alignment_t& ePosition);
    CGUICommonEnums::Alignment_t GetButtonPosition() const { return m_eButtonPosition; }
    void SetButtonSize(const float& fWidth, const float& fHeight);
    void GetButtonSize(float& rfWidth, float& rfHeight) const;
    void SetButtonMaxSize(const float& fWidth, const float& fHeight);
    void GetButtonMaxSize(float& rfWidth, float& rfHeight) const;
    void SetButtonAutoSize(const bool& bAutoSize);
    bool GetButtonAutoSize() const { return m_bAutoSizeButtons; }
    void SetCenterButtons(const bool& bCenter);
    bool GetCenterButtons() const { return m_bCenterButtons; }
    void SetButtonImages(const ImageResource_t& eNotSelectedStandard,
                         const ImageResource_t& eNotSelectedHighlighted,
                         const ImageResource_t& eNotSelectedPressed,
                         const ImageResource_t& eNotSelectedFocussed,
                         const ImageResource_t& eNotSelectedGrayedOut,
                         const ImageResource_t& eSelectedStandard,
                         const ImageResource_t& eSelectedHighlighted, const ImageResource_t& eSelectedPressed,
                         const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedGrayedOut);
    void GetButtonImages(ImageResource_t& reNotSelectedStandard, ImageResource_t& reNotSelectedHighlighted,
                         ImageResource_t& reNotSelectedPressed, ImageResource_t& reNotSelectedFocussed,
                         ImageResource_t& reNotSelectedGrayedOut, ImageResource_t& reSelectedStandard,
                         ImageResource_t& reSelectedHighlighted, ImageResource_t& reSelectedPressed,
                         ImageResource_t& reSelectedFocussed, ImageResource_t& reSelectedGrayedOut) const;
    void SetFontID(const FontResource_t& eFont);
    FontResource_t GetFontID() const { return m_eFont; }
    // Four colours stand against five image states: a focussed button has an image of its own but
    // no text colour of its own.
    void SetButtonTextColor(const ColorValue_t& kStandard, const ColorValue_t& kHighlighted,
                            const ColorValue_t& kPressed, const ColorValue_t& kGrayedOut);
    void GetButtonTextColor(ColorValue_t& rkStandard, ColorValue_t& rkHighlighted, ColorValue_t& rkPressed,
                            ColorValue_t& rkGrayedOut) const;

    // Returns the stored count and does not look at the client area, so it is only as fresh as the
    // last update of that member.
    unsigned int GetNumberOfTabs() const { return m_uiNumberOfTabs; }
    // Null while there is no client area.
    CGUITabClientArea* GetClientArea() const { return m_pkClientArea; }
    CGUIRadioButtonGroup* GetButtonBox() const { return m_pkButtonBox; }
    // Changes take effect at the next button update.
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    void RefreshButtons();
    void GetOrCreateSubObjects();
    void AdjustContainers();
    void AdjustTabButtonCount();
    void UpdateTabButtons();

private:
    // The ten button images in the order of SetButtonImages.
    enum
    {
        // Two runs of five, not selected first, each in the order standard, highlighted, pressed,
        // focussed, grayed out. The selected pressed image is the eighth argument and so has index
        // 7, that is 5 + 2.
        NOF_IMAGES = 10
    };
    static constexpr unsigned int NOF_TEXT_COLORS = 4;

    void Init();
    // Gives the buttons back the behaviours that writing took away.
    void ReattachTabBehaviours();

    CGUICommonEnums::Alignment_t m_eButtonPosition;
    // Held here and not read back from the buttons, so that the choice survives when they are
    // updated.
    unsigned int m_uiCurrentTabIndex;
    float m_fButtonWidth;
    float m_fButtonHeight;
    float m_fMaxButtonWidth;
    float m_fMaxButtonHeight;
    bool m_bAutoSizeButtons;
    bool m_bCenterButtons;
    ImageResource_t m_aeImages[NOF_IMAGES];
    CGUINinePatch m_kNinePatch;
    FontResource_t m_eFont;
    // Standard, highlighted, pressed, grayed out.
    ColorValue_t m_akTextColors[NOF_TEXT_COLORS];
    CGUIRadioButtonGroup* m_pkButtonBox;
    CGUITabClientArea* m_pkClientArea;
    // Unsigned: on an empty container, subtracting 1 wraps to a huge index, so test for zero
    // before computing the last tab.
    unsigned int m_uiNumberOfTabs;
    bool m_bCreatingSubObjects;
};
