#pragma once

#include "controls/containers/CGUIExpandingCompositeBehaviour.h"
#include "core/CGUICompositeObject.h"
#include "core/ResourceIDs.h"
#include "dynamics/animations/CGUIEasing.h"
#include "resources/FontGeneration.h"
#include "zt/Zt_String.h"

class CGUICheckBox;
class CGUIRepositionCompositeObject;

// A collapsible section: a headline check box across the top and a container of
// content below it. A click on the headline shows or hides the content, at once
// or animated, and the parent's layouter hears of every height change.
class CGUIExpandingComposite : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -26;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;
    static constexpr unsigned int ANIMATION_INTERVAL = 25;
    // The headline button is never lower than this.
    static constexpr float MINIMUM_BUTTON_HEIGHT = 16.0f;

    CGUIExpandingComposite();
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, const Zt_String& kHeadline,
                           const ObjectHandle_t& eID);
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kHeadline,
                           const ObjectHandle_t& eID);
    ~CGUIExpandingComposite() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    // Into the container while the composite holds just its two parts.
    bool AddObject(CGUIObject* pkChild) override;
    // A part taken out (or deleted) is forgotten, so no toggle reaches it.
    void RemoveObject(CGUIObject* pkChild) override;
    void DoAnimate(const float& fFactor) override;
    bool DoDraw() override;

    // Toggles between expanded and collapsed.
    void Expand();
    bool IsExpanded() const { return m_bExpanded; }

    void SetHeadline(const Zt_String& kHeadline);
    const Zt_String& GetHeadline() const { return m_kHeadline; }
    void SetFontID(const FontResource_t& eFont);
    FontResource_t GetFontID() const { return m_eFont; }
    void SetImages(const ImageResource_t& eCollapsed, const ImageResource_t& eExpanded);
    void GetImages(ImageResource_t& reCollapsed, ImageResource_t& reExpanded) const;
    void SetAnimated(const bool& bAnimated) { m_bAnimated = bAnimated; }
    bool GetAnimated() const { return m_bAnimated; }
    void SetAnimationDuration(const unsigned int& uiCollapse, const unsigned int& uiExpand);
    void GetAnimationDuration(unsigned int& ruiCollapse, unsigned int& ruiExpand) const;

    CGUICheckBox* GetExpandButton() const { return m_pkExpandButton; }
    CGUIRepositionCompositeObject* GetContainer() const { return m_pkContainer; }

    void UpdateElements();
    // For applications that change the content: stacks it again and fits the height.
    void AdjustContainer();

protected:
    void Init();

private:
    CGUIExpandingComposite(const CGUIExpandingComposite&) = delete;
    CGUIExpandingComposite& operator=(const CGUIExpandingComposite&) = delete;

    void SetDefaults(const Zt_String& kHeadline);
    // The headline's height in its font, as the fonts registered now give it.
    void MeasureHeadline();
    float GetButtonHeight() const;
    float GetContainerHeight() const;
    void GiveButtonImages();
    void ShowState();
    // The parent's layouter lays out for the new height.
    void TellParent();
    void DetachClickBehaviour();
    void AttachClickBehaviour();

    Zt_String m_kHeadline;
    FontResource_t m_eFont;
    ImageResource_t m_eImageCollapsed;
    ImageResource_t m_eImageExpanded;
    bool m_bAnimated;
    unsigned int m_uiDurationCollapse;
    unsigned int m_uiDurationExpand;
    CGUICheckBox* m_pkExpandButton;
    CGUIRepositionCompositeObject* m_pkContainer;
    // Owned by the button; only compared, never followed.
    CGUIExpandingCompositeBehaviour* m_pkClickBehaviour;
    bool m_bExpanded;
    CGUIEasing m_kEasing;
    float m_fElapsed;
    float m_fDuration;
    float m_fFromHeight;
    float m_fToHeight;
    float m_fHeadlineHeight;
    // The fonts m_fHeadlineHeight was measured with.
    CFontGeneration m_kHeadlineFonts;
};
