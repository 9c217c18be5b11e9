/*
 * Declares a container that keeps its scroll state in a few shared fields: the position, the
 * target, and the current page with its index. ScrollTo, ScrollToAnimated, the drag handlers and
 * DoAnimate are the entry points for movement, and UpdateChildPositions takes the position to be
 * applied to the children. Easing is held three times, as the normal, the bounce and the active
 * pair, so the settings stay apart from the pair in use. The indicators have their own path:
 * GetIndicatorRow describes the row, and UpdateIndicatorRects turns it into stored hit rectangles.
 */
#pragma once

#include "core/CGUICompositeObject.h"
#include "core/CGUIRect.h"
#include "dynamics/animations/CGUIEasing.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUINinePatch.h"
#include "zt/Zt_TArray.h"

// Full-size pages side by side, swiped one at a time, with indicators over them.
class CGUIPageContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -63;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int ANIMATION_INTERVAL = 20;

    // Fields that a constructor does not set take the initialisers at the end of the class:
    // vertical, draggable, an overshoot of 100 and both easings at 1500 ms.
    CGUIPageContainer();
    CGUIPageContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
                      float const& fHeight, ObjectHandle_t const& eID);
    // The class holds a raw page pointer, and a plain memberwise copy would leave it aimed at the
    // other container's page.
    CGUIPageContainer(const CGUIPageContainer& kOther);
    CGUIPageContainer& operator=(const CGUIPageContainer& kOther);
    ~CGUIPageContainer() override;

    void Init();
    void DeInit();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(float const& fX, float const& fY) override;
    bool DoButtonDown(float const& fX, float const& fY) override;
    bool DoDrag(float const& fDX, float const& fDY, float const& fX, float const& fY) override;
    bool DoDragEnd(float const& fX, float const& fY) override;
    void SetWidth(float const& fWidth) override;
    void SetHeight(float const& fHeight) override;
    bool DoDraw() override;
    using CGUIObject::SetValue;
    // Declaring SetValue here hides the base class's overloads of that name; the using declaration
    // before it brings them back for callers that hold a CGUIPageContainer.
    bool SetValue(CGUIValue const& kValue) override;
    bool AddObject(CGUIObject* pkChild) override;
    void RemoveObject(CGUIObject* pkChild) override;
    void DoPostDraw() override;
    void DoAnimate(float const& fFactor) override;

    // The index is unsigned, so stepping back from page 0 with 0u - 1 gives a huge number, not -1.
    // PrepareScroll answers false for such an index.
    virtual void ScrollTo(unsigned int uiIndex);
    virtual void ScrollToAnimated(unsigned int uiIndex);
    // The index starts at 0 while the current page starts as null, so 0 alone does not prove that
    // a page exists. GetCurrentPage tells the two cases apart.
    virtual unsigned int GetCurrentIndex() const { return m_uiCurrentIndex; }
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();

    void ArrangeChildren();
    void UpdateChildPositions(float const& fPosition);
    void AdjustPosition(float const& fDelta, float const& fTotal);
    float GetValidPosition(float const& fPosition, float const& fThreshold);

    void SetDirection(CGUICommonEnums::Orientation_t const& eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    void SetDragActive(bool const& bActive) { m_bDragActive = bActive; }
    bool GetDragActive() const { return m_bDragActive; }
    void SetDragDistance(float const& fDistance) { m_fDragDistance = fDistance; }
    float GetDragDistance() const { return m_fDragDistance; }
    void SetSwipeDistance(float const& fDistance) { m_fSwipeDistance = fDistance; }
    float GetSwipeDistance() const { return m_fSwipeDistance; }
    void SetOverShoot(float const& fOvershoot) { m_fOvershoot = fOvershoot; }
    float GetOverShoot() const { return m_fOvershoot; }
    // Stores the flag and nothing more; the indicator rectangles are not recomputed here.
    void SetIndicatorsActive(bool const& bActive) { m_bIndicatorNavigation = bActive; }
    bool GetIndicatorsActive() const { return m_bIndicatorNavigation; }
    void SetBGImage(ImageResource_t const& eImage);
    ImageResource_t GetBGImage() const { return m_eBackgroundImage; }
    void SetIndicatorAlignment(CGUICommonEnums::Alignment_t const& eAlignment);
    CGUICommonEnums::Alignment_t GetIndicatorAlignment() const { return m_eIndicatorAlignment; }
    void SetIndicatorImages(ImageResource_t const& eInactive, ImageResource_t const& eActive);
    void GetIndicatorImages(ImageResource_t& reInactive, ImageResource_t& reActive) const;
    void SetIndicatorSize(float const& fWidth, float const& fHeight);
    void GetIndicatorSize(float& rfWidth, float& rfHeight) const;
    void SetNormalEasing(CGUIEasing::EasingType_t const& eType, float const& fDuration)
    {
        // Replaces the stored pair only. m_kActiveEasing is a separate copy and keeps its curve
        // and duration.
        m_kNormalEasing = {eType, fDuration};
    }
    void GetNormalEasing(CGUIEasing::EasingType_t& reType, float& rfDuration) const
    {
        m_kNormalEasing.Get(reType, rfDuration);
    }
    void SetBounceEasing(CGUIEasing::EasingType_t const& eType, float const& fDuration)
    {
        // As with the normal easing, the active pair is left as it is.
        m_kBounceEasing = {eType, fDuration};
    }
    void GetBounceEasing(CGUIEasing::EasingType_t& reType, float& rfDuration) const
    {
        m_kBounceEasing.Get(reType, rfDuration);
    }

    float GetPosition() const { return m_fPosition; }
    float GetTarget() const { return m_fTarget; }
    float GetContentSize() const { return m_fContentSize; }
    CGUIObject* GetCurrentPage() const { return m_pkCurrentPage; }
    // Gives EASING_NONE, with a duration of 0, until the initial active easing is replaced.
    CGUIEasing::EasingType_t GetActiveEasingType() const { return m_kActiveEasing.m_eType; }
    float GetActiveEasingDuration() const { return m_kActiveEasing.m_fDuration; }
    // The absolute hit rectangle of indicator i, as the last arrangement left it.
    CGUIRect GetIndicatorRect(unsigned int uiIndex) const;

private:
    // A curve and its duration in milliseconds.
    struct Easing_t
    {
        // The order of the two fields matters: the setters and the default fill this struct by
        // position, curve first and duration second.
        CGUIEasing::EasingType_t m_eType;
        float m_fDuration;
        void Get(CGUIEasing::EasingType_t& reType, float& rfDuration) const
        {
            reType = m_eType;
            rfDuration = m_fDuration;
        }
    };

    float GetPageSize() const;
    // Index, page and target of a scroll to the page; false for an index beyond the pages.
    bool PrepareScroll(unsigned int uiIndex);
    void SetCurrentPageByIndex();
    // Indicator size, the first one's absolute corner and the step to the next.
    struct IndicatorRow_t
    {
        float m_fW;
        float m_fH;
        float m_fX;
        float m_fY;
        // Indicator i starts at (m_fX + i * m_fStepX, m_fY + i * m_fStepY). With a first corner of
        // (100, 200) and a step of (20, 0), the third one starts at (140, 200).
        float m_fStepX;
        float m_fStepY;
    };
    // The indicator row from the alignment and the images.
    IndicatorRow_t GetIndicatorRow() const;
    // The hit rectangles where the indicators are drawn now.
    void UpdateIndicatorRects();
    // Takes the field by reference, so one helper can serve the background image and both
    // indicator images.
    void ExchangeImage(ImageResource_t& reField, ImageResource_t const& eNew);
    void CopyFields(const CGUIPageContainer& kOther);
    void RequestImages();

    // Settling on a page and bouncing back from beyond the ends start alike.
    static constexpr Easing_t ckDefaultEasing = {CGUIEasing::EASING_OUT_EXPO, 1500.0f};

    CGUICommonEnums::Orientation_t m_eDirection = CGUICommonEnums::ORIENTATION_VERTICAL;
    bool m_bDragActive = true;
    float m_fDragDistance = 0.0f;
    float m_fSwipeDistance = 0.0f;
    float m_fOvershoot = 100.0f;
    ImageResource_t m_eBackgroundImage = ImageResource_t(0);
    CGUINinePatch m_kBorders;
    CGUICommonEnums::Alignment_t m_eIndicatorAlignment = CGUICommonEnums::ALIGNMENT_BOTTOM;
    ImageResource_t m_eIndicatorInactive = ImageResource_t(0);
    ImageResource_t m_eIndicatorActive = ImageResource_t(0);
    float m_fIndicatorWidth = 0.0f;
    float m_fIndicatorHeight = 0.0f;
    bool m_bIndicatorNavigation = true;
    // Being unsigned, it lets "now minus start" survive a wrap of the counter: with 32 bits, a
    // start of 4294967290 and a now of 10 give 16.
    unsigned int m_uiAnimationStart = 0;
    unsigned int m_uiPressTime = 0;
    CGUIPoint m_kPressPoint;
    Easing_t m_kActiveEasing = {CGUIEasing::EASING_NONE, 0.0f};
    // Both easings begin as copies of one constant, so changing one later does not touch the
    // other.
    Easing_t m_kNormalEasing = ckDefaultEasing;
    Easing_t m_kBounceEasing = ckDefaultEasing;
    // Must name the same page as m_uiCurrentIndex, so change the two together. A raw pointer is
    // not cleared by itself when its page goes away.
    CGUIObject* m_pkCurrentPage = nullptr;
    unsigned int m_uiCurrentIndex = 0;
    float m_fContentSize = 0.0f;
    float m_fPosition = 0.0f;
    float m_fTarget = 0.0f;
    // A stored result, not a live one: a new alignment, indicator size or page count shows up here
    // only once UpdateIndicatorRects has run again.
    Zt_TArray<CGUIRect> m_kIndicatorRects;
};
