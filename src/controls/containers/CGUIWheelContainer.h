/*
 * Declares a container that scrolls its children as a strip along one axis and keeps one of them
 * as the current node. A place on the strip has two forms, a plain position and an index with
 * cycle and offset; GetNodeIndexForPosition and GetPositionForNodeIndex convert between them. The
 * two ends of an animated scroll are held in the second form, which wheelmotion::StepScroll turns
 * into positions anew at each step.
 */
#pragma once

#include "controls/containers/WheelMotion.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIRect.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUINinePatch.h"

// A picker over its children, of any kind and size, lined up along one
// direction; a drag snaps on release to the current child or its neighbour.
class CGUIWheelContainer : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -62;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int ANIMATION_INTERVAL = 10;
    typedef Zt_TIterator<CGUIObject*> ChildIter_t;
    typedef Zt_TSafeIterator<CGUIObject*> SafeChildIter_t;

    CGUIWheelContainer();
    CGUIWheelContainer(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
                       float const& fHeight, ObjectHandle_t const& eID);
    CGUIWheelContainer(const CGUIWheelContainer& kOther);
    CGUIWheelContainer& operator=(const CGUIWheelContainer& kOther);
    ~CGUIWheelContainer() override;

    void Init();
    void DeInit();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    // Declaring this override hides the base class overloads of the same name, so the
    // using-declaration after it is needed to keep them callable on this type.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    bool AddObject(CGUIObject* pkChild) override;
    void RemoveObject(CGUIObject* pkChild) override;

    virtual void AdaptWheel();
    virtual void ScrollTo(unsigned int uiIndex);
    virtual void ScrollToAnimated(unsigned int uiIndex);
    virtual unsigned int GetCurrentIndex() const;
    void DoAnimate(const float& fFactor) override;
    virtual void AdjustNodesPosition();
    virtual void AdjustCurrentScrollPosAndNode();
    virtual void SetCurrentNode(unsigned int uiIndex);
    virtual unsigned int GetCurrentNode() const;
    virtual SafeChildIter_t GetCurrentNodeSafeIter() const;
    // The lookup in wheelmotion::PositionOf walks from the head and gives the list's count for a
    // node it does not find: with three children, 3 means "not there" and must not be used as an
    // index.
    virtual unsigned int GetNodeIndexFromIter(const ChildIter_t& kIter) const;
    virtual void SetCurrentNodeSafeIter(const SafeChildIter_t& kIter);
    // In wheelmotion::NextCyclic the flag is set only on the step from tail to head: with three
    // children, 1 leads to 2 with false, and 2 leads to 0 with true. A sole child leads to itself
    // with true.
    virtual ChildIter_t GetNextNodeCyclic(ChildIter_t kIter, bool& rbWrapped) const;
    virtual ChildIter_t GetPreviousNodeCyclic(ChildIter_t kIter) const;
    virtual float GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(float fPos);
    virtual void StartScrollingAnimation();
    // The timer is handed a plain pointer to the picker, so the registration has to be gone before
    // the container is destroyed.
    virtual void StopScrollingAnimation();

    float GetTotalSize() const;
    void GetNodeIndexForPosition(float const& fPos, int& riIndex, int& riCycle, float& rfOffset) const;
    // Takes a place in the field order of WheelStripPos_t, which is the conversion StepScroll
    // needs as its kToPixel.
    float GetPositionForNodeIndex(int const& iIndex, int const& iCycle, float const& fOffset) const;
    void SetScrollPosition(float const& fPos);
    float GetScrollPosition() const { return m_fStripPosition; }

    void SetCyclic(bool bCyclic);
    bool IsCyclic() const { return m_bCyclic; }
    void SetDirection(CGUICommonEnums::Orientation_t const& eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    void SetTargetSnappingPosition(float const& fPos);
    float GetTargetSnappingPosition() const { return m_fSnappingPosition; }
    void SetCenterChildren(bool const& bCenter);
    bool GetCenterChildren() const { return m_bCenterChildren; }
    void SetMinimumDragDistance(float const& fDistance) { m_fMinimumDragDistance = fDistance; }
    float GetMinimumDragDistance() const { return m_fMinimumDragDistance; }
    void SetSwipeDistance(float const& fDistance) { m_fSwipeDistance = fDistance; }
    float GetSwipeDistance() const { return m_fSwipeDistance; }
    void SetEasing(CGUIEasing::EasingType_t const& eType, float const& fDuration);
    void GetEasing(CGUIEasing::EasingType_t& reType, float& rfDuration) const;
    void SetBGImage(ImageResource_t const& eImage);
    ImageResource_t GetBGImage() const { return m_eBackgroundImage; }
    // Refers to the live member, so a caller that needs the value beyond the next scroll should
    // copy it.
    const WheelStripPos_t& GetAnimationStart() const { return m_kAnimStart; }
    const WheelStripPos_t& GetAnimationTarget() const { return m_kAnimTarget; }

private:
    // A memberwise copy of m_kCurrentNode would refer to a child of kOther, so the copy needs an
    // iterator into its own list.
    void CopyContainer(const CGUIWheelContainer& kOther);
    // GetNodeIndexForPosition measured from the snapping position: the child whose leading
    // edge is the first at or after it, and where that edge lies in the container.
    void GetNodeIndexAtSnapping(float const& fPos, int& riIndex, int& riCycle, float& rfOffset) const;
    // Length of a child along the direction (0 for no child).
    float ChildSize(const CGUIObject* pkChild) const;
    float ChildSizeAt(unsigned int uiIndex) const;
    // Any value other than ORIENTATION_HORIZONTAL counts as vertical.
    bool IsHorizontal() const { return m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL; }
    SafeChildIter_t ChildIterAt(unsigned int uiIndex);
    SafeChildIter_t ChildIterOf(const CGUIObject* pkChild);
    bool IsAnimating() const override;

    SafeChildIter_t m_kCurrentNode;
    // A position counted from the head shifts when an earlier child comes or goes, while the node
    // stays the same: with 3 current, removing child 1 makes it 2.
    unsigned int m_uiCurrentIndex = 0;
    float m_fScrollOffsetX = 0.0f;
    float m_fScrollOffsetY = 0.0f;
    WheelStripPos_t m_kAnimStart;
    // The cycle tells which way round to go: from index 4 in cycle 0 of five children, index 0 in
    // cycle 1 is one child onward, while index 0 in cycle 0 is four back.
    WheelStripPos_t m_kAnimTarget;
    bool m_bCyclic = true;
    unsigned int m_uiLastMoveTime = 0;
    unsigned int m_uiPressTime = 0;
    CGUIPoint m_kPressPoint;
    float m_fDragSum = 0.0f;
    ImageResource_t m_eBackgroundImage = ImageResource_t(0);
    CGUICommonEnums::Orientation_t m_eDirection = CGUICommonEnums::ORIENTATION_VERTICAL;
    CGUIEasing::EasingType_t m_eEasingType = CGUIEasing::EASING_OUT_EXPO;
    // In milliseconds, as StepScroll compares it with the elapsed timer time: at 1500 the step at
    // 1500 ms is not yet the last, the one at 1501 ms is.
    float m_fEasingDuration = 1500.0f;
    CGUINinePatch m_kNinePatch;
    float m_fSnappingPosition = 0.0f;
    float m_fMinimumDragDistance = 10.0f;
    float m_fSwipeDistance = 20.0f;
    float m_fStripPosition = 0.0f;
    bool m_bCenterChildren = true;
};
