#pragma once

#include "controls/text/CGUIText.h"
#include "core/CGUIAnimatable.h"

// A ticker text: while its condition holds, the box grows to the whole text along the
// scrolling direction and moves one step per timer callback, clipped to the box it
// had before (the window). Outside code keeps seeing the window's size and position.
class CGUIScrollingText : public CGUIText, public CGUIAnimatable
{
public:
    enum ScrollingCondition_t : int
    {
        SCROLL_ALWAYS = 0,
        SCROLL_FOCUSSED = 1,
        SCROLL_CUT = 2,
        SCROLL_FOCUSSED_AND_CUT = 3,
        SCROLL_MANUAL = 4
    };

    static constexpr int ciTextTypeID = -3;
    static constexpr unsigned int cuiClassVersion = 2;
    static constexpr unsigned int cuiOldestClassVersion = 0;

    CGUIScrollingText();
    CGUIScrollingText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX, const float& fY,
                      const bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX, const float& fY,
                      const bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkOwner, const TextResource_t& eTextID, const float& fX,
                      const float& fY, const bool& bSingleLine);
    CGUIScrollingText(const CGUIScrollingText& kOther);
    explicit CGUIScrollingText(const CGUIText& kOther);
    ~CGUIScrollingText() override;

    float GetTextHeight() const override;
    float GetTextWidth() const override;
    void PrintText() override;
    void SetTextWidth(const float& fWidth) override;
    void SetTextHeight(const float& fHeight) override;
    void SetRelXPos(const float& fX) override;
    float GetRelXPos() const override;
    void SetRelYPos(const float& fY) override;
    float GetRelYPos() const override;
    CGUIText* Clone() const override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void AdaptText() override;
    void PreparePrint() override;
    void DoAnimate(const float& fFactor) override;

    using CGUIText::Init;
    void Init();
    void SetAnimationMode(ScrollingCondition_t eCondition);
    ScrollingCondition_t GetAnimationMode() const { return m_eCondition; }
    void SetAnimationActive(bool bActive);
    void SetScrollVertical(bool bVertical) { m_bScrollVertical = bVertical; }
    bool GetScrollVertical() const { return m_bScrollVertical; }
    void SetAnimationInterval(unsigned int uiInterval);
    unsigned int GetAnimationInterval() const { return m_uiAnimationInterval; }
    void SetAnimationStepSize(int iStep) { m_iAnimationStepSize = iStep; }
    int GetAnimationStepSize() const { return m_iAnimationStepSize; }
    bool IsScrolling() const;
    bool IsCut() const { return m_bIsTextCut; }

    void CheckScrollingCondition();
    void SetAnimationActiveInternal(bool bActive);
    void UpdateIsTextCut();
    void ResetTextPosition();

private:
    // Required height over the whole box; the base measures through the virtual size
    // setters, which must not touch the window while it does.
    float RequiredHeightOfBox();
    bool ScrollsHorizontally() const;
    bool ScrollsVertically() const;
    // While scrolling, the window holds the size and position along the scrolling axis.
    void SetWindowExtent(const float& fExtent);
    // The text takes back the window's size and position as its own, unscrolled.
    void ApplyWindowToText();

    float m_fWindowExtent;
    float m_fWindowPosition;
    ScrollingCondition_t m_eCondition;
    bool m_bScrollVertical;
    unsigned int m_uiAnimationInterval;
    int m_iAnimationStepSize;
    bool m_bIsTextCut;
    bool m_bCutToBeEvaluated;
    bool m_bMeasuring;
};
