#pragma once

#include "controls/containers/WheelMotion.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUINinePatch.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <vector>

class CGUIText;

// A spinning picker over text entries (a numeric range or strings) with the
// current entry in the middle; dragged, thrown or clicked, it snaps on an entry.
class CGUIWheel : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -49;
    static constexpr unsigned int CLASS_VERSION = 7;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int INDEX_COLOR_ENTRY = 0;
    static constexpr unsigned int INDEX_COLOR_FOCUSSEDENTRY = 1;
    static constexpr unsigned int ANIMATION_INTERVAL = 50;
    // More values than this would make a picker nobody can use and cost a lot of memory.
    static constexpr long long MAX_RANGE_ENTRIES = 100000;

    // One entry: its value and the text that shows it.
    class NodeInfo
    {
    public:
        NodeInfo();
        NodeInfo(const CGUIWheel* pkOwner, const Zt_String& kValue, float fX, float fY, float fWidth,
                 float fHeight);
        NodeInfo(const NodeInfo& kOther);
        NodeInfo& operator=(const NodeInfo& kOther);
        ~NodeInfo();

        bool operator==(const NodeInfo& kOther) const;
        // Comes after the other in the wheel's order: numbers descending after the words.
        bool operator>(const NodeInfo& kOther) const;

        Zt_String m_kValue;
        CGUIText* m_pkText;
    };
    typedef Zt_TListDoubleLinked<NodeInfo> NodeList_t;

    CGUIWheel();
    CGUIWheel(CGUICompositeObject* pkParent, float const& fX, float const& fY, float const& fWidth,
              float const& fHeight, ObjectHandle_t const& eID);
    CGUIWheel(const CGUIWheel& kOther);
    CGUIWheel& operator=(const CGUIWheel& kOther);
    ~CGUIWheel() override;

    void Init();
    void DeInit();

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    void OnColorPropertyChange() override;

    virtual void AdaptWheel();
    virtual void AddEntry(const Zt_String& kValue, bool bSort);
    virtual void DeleteEntry(const Zt_String& kValue);
    virtual void DeleteAllEntries();
    virtual void ScrollTo(unsigned int uiIndex);
    virtual void ScrollTo(const Zt_String& kValue);
    virtual void ScrollToAnimated(unsigned int uiIndex);
    virtual void ScrollToAnimated(const Zt_String& kValue);
    virtual unsigned int GetCurrentIndex() const;
    virtual const Zt_String& GetCurrentValue() const;
    virtual unsigned int SearchEntry(const Zt_String& kValue);
    void DoAnimate(const float& fFactor) override;
    virtual void NormalizeEntry(Zt_String& rkText);
    virtual void CreateNodesFromRange();
    virtual void AdjustNodesRelativePositions();
    virtual void AdjustNodesRelativePositionsCyclic();
    virtual void AdjustNodesRelativePositionsNotCyclic();
    virtual void AdjustCurrentScrollPosAndNode(float fDelta);
    virtual void AdjustSize();
    virtual void GetNodeIndexInRelPos(float fDelta, int& riIndex, int& riCycle, float& rfOffset) const;
    virtual void SetCurrentNode(unsigned int uiIndex);
    virtual unsigned int GetCurrentNode() const;
    virtual Zt_TSafeIterator<NodeInfo> GetCurrentNodeSafeIter() const;
    virtual unsigned int GetNodeIndexFromIter(const Zt_TIterator<NodeInfo>& kIter) const;
    virtual void SetCurrentNodeSafeIter(const Zt_TSafeIterator<NodeInfo>& kIter);
    virtual Zt_TIterator<NodeInfo> GetNextNodeCyclic(Zt_TIterator<NodeInfo> kIter) const;
    virtual Zt_TIterator<NodeInfo> GetPreviousNodeCyclic(Zt_TIterator<NodeInfo> kIter) const;
    virtual float GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(float fPos);
    virtual float GetDefaultNodeSizeCurrentDirection() const;
    virtual void SetDefaultNodeSize(float fWidth, float fHeight);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void PixelToIndexCycleOffset(float fPos, int& riIndex, int& riCycle, float& rfOffset) const;
    virtual float IndexCycleOffsetToPixel(int iIndex, int iCycle, float fOffset) const;

    void SetMinValue(int iValue)
    {
        m_iMinValue = iValue;
        m_kRangeReadAt = Zt_String();
    }
    int GetMinValue() const { return m_iMinValue; }
    void SetMaxValue(int iValue)
    {
        m_iMaxValue = iValue;
        m_kRangeReadAt = Zt_String();
    }
    int GetMaxValue() const { return m_iMaxValue; }
    void SetStepSize(int iValue)
    {
        m_iStepSize = iValue;
        m_kRangeReadAt = Zt_String();
    }
    int GetStepSize() const { return m_iStepSize; }
    void SetPostfixString(const Zt_String& kText) { m_kPostfixString = kText; }
    void SetPrefixString(const Zt_String& kText) { m_kPrefixString = kText; }
    void SetFillUpString(const Zt_String& kText) { m_kFillUpString = kText; }
    void SetMinimalNumberOfDigits(int iDigits) { m_iMinimalNumberOfDigits = iDigits; }
    void SetCyclic(bool bCyclic) { m_bCyclic = bCyclic; }
    bool IsCyclic() const { return m_bCyclic; }
    void SetUseRange(bool bUseRange) { m_bUseRange = bUseRange; }
    bool IsUsingRange() const { return m_bUseRange; }
    void SetAnimatedUpdate(bool const& bAnimated) { m_bAnimatedUpdate = bAnimated; }
    bool GetAnimatedUpdate() const { return m_bAnimatedUpdate; }
    void SetDirection(CGUICommonEnums::Orientation_t eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    void SetEntriesFont(FontResource_t const& eFont);
    FontResource_t GetEntriesFont() const { return m_eEntriesFont; }
    void SetFocussedEntryFont(FontResource_t const& eFont);
    FontResource_t GetFocussedEntryFont() const { return m_eFocussedEntryFont; }
    void SetEntriesColor(unsigned int const& uiColor);
    void SetEntriesColor(GlobalProperty_t const& eProperty);
    unsigned int GetEntriesColor() const;
    void SetFocussedEntryColor(unsigned int const& uiColor);
    void SetFocussedEntryColor(GlobalProperty_t const& eProperty);
    unsigned int GetFocussedEntryColor() const;
    void SetFocussedValue(const Zt_String& kValue) { m_kFocussedValue = kValue; }
    void SetEasing(CGUIEasing::EasingType_t eType, float fDuration)
    {
        m_eEasingType = eType;
        m_fEasingDuration = fDuration;
    }
    void SetBackgroundImage(ImageResource_t eImage);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    float GetEntryWidth() const { return m_fEntryWidth; }
    float GetEntryHeight() const { return m_fEntryHeight; }
    unsigned int GetNumberOfEntries() const { return m_kNodes.GetQuantity(); }
    // The entries, every one in its place (a reference kept across a drag step may find entries out
    // of view where they were: read them again); the caller may restyle them.
    NodeList_t& GetNodes();
    const NodeList_t& GetNodes() const;
    unsigned int GetVisibleSlots() const { return m_uiVisibleSlots; }
    float GetOvershoot() const { return m_fOvershoot; }
    const WheelStripPos_t& GetAnimationStart() const { return m_kAnimStart; }
    const WheelStripPos_t& GetAnimationTarget() const { return m_kAnimTarget; }
    float GetActiveEasingDuration() const { return m_fActiveEasingDuration; }
    CGUIEasing::EasingType_t GetActiveEasingType() const { return m_eActiveEasingType; }

private:
    void Construct();
    void CopyWheel(const CGUIWheel& kOther);
    bool HoldsResources() const;
    // The font and colour the layout gives an entry.
    struct EntryStyle_t
    {
        FontResource_t m_eFont;
        bool m_bProperty;
        unsigned int m_uiColor;
        bool operator==(const EntryStyle_t& kOther) const
        {
            return m_eFont == kOther.m_eFont && m_bProperty == kOther.m_bProperty &&
                   m_uiColor == kOther.m_uiColor;
        }
    };
    // The entries a cyclic layout left where they were: they lie past the control's far edge,
    // so nothing shows them until the entries are read or the control grows.
    struct PendingPlaces_t
    {
        ListNode<NodeInfo>* m_pFirst = nullptr;
        unsigned int m_uiLeft = 0;
        float m_fX = 0.0f;
        float m_fY = 0.0f;
        float m_fOffsetX = 0.0f;
        float m_fOffsetY = 0.0f;
        float m_fStepX = 0.0f;
        float m_fStepY = 0.0f;
    };
    EntryStyle_t StyleOf(bool bCurrent) const;
    static void ApplyStyle(NodeInfo& rkNode, const EntryStyle_t& kStyle);
    static void PlaceText(NodeInfo& rkNode, float fX, float fY);
    bool LiesPastArea(float fRelX, float fRelY) const;
    void PlacePending() const;
    // Entries come or go: the next layout places and styles all of them.
    void ForgetLayout() const;
    bool IsWaiting(const ListNode<NodeInfo>* pNode) const;
    // The entry at that position, walked to from the nearest of the head, the tail and the current one.
    ListNode<NodeInfo>* NodeAt(unsigned int uiIndex) const;
    ListNode<NodeInfo>* FindNodeByValue(const Zt_String& kValue) const;
    void RequestResources();
    void FreeResources();
    // Entry slot size and control length along the direction.
    float ControlLength() const;
    bool IsHorizontal() const { return m_eDirection == CGUICommonEnums::ORIENTATION_HORIZONTAL; }

    NodeList_t m_kNodes;
    Zt_TSafeIterator<NodeInfo> m_kCurrentNode;
    unsigned int m_uiCurrentIndex = 0;
    float m_fScrollOffsetX = 0.0f;
    float m_fScrollOffsetY = 0.0f;
    WheelStripPos_t m_kAnimStart;
    WheelStripPos_t m_kAnimTarget;
    float m_fEntryWidth = 100.0f;
    float m_fEntryHeight = 20.0f;
    bool m_bCyclic = true;
    bool m_bUseRange = true;
    int m_iMinValue = -10;
    int m_iMaxValue = 10;
    int m_iStepSize = 2;
    // Where the range was read: " (file '...', line n)"; empty when it was not read or was set since.
    Zt_String m_kRangeReadAt;
    int m_iMinimalNumberOfDigits = 0;
    Zt_String m_kFillUpString;
    Zt_String m_kPrefixString;
    Zt_String m_kPostfixString;
    bool m_bFillUpFromBeginOfText = true;
    unsigned int m_uiLastMoveTime = 0;
    unsigned int m_uiPressTime = 0;
    CGUIPoint m_kPressPoint;
    // What the press under way has done: the handler follows a click with a drag end, and only one
    // of them may turn the wheel, the click after a press that moved nothing, else the drag end.
    enum Press_t
    {
        PRESS_HELD,
        PRESS_DRAGGED,
        PRESS_CLICKED
    };
    Press_t m_ePress = PRESS_HELD;
    ImageResource_t m_eBackgroundImage = ImageResource_t(0);
    CGUICommonEnums::Orientation_t m_eDirection = CGUICommonEnums::ORIENTATION_HORIZONTAL;
    CGUIEasing::EasingType_t m_eActiveEasingType = CGUIEasing::EASING_OUT_EXPO;
    CGUIEasing::EasingType_t m_eEasingType = CGUIEasing::EASING_OUT_EXPO;
    CGUIEasing::EasingType_t m_eEdgeEasingType = CGUIEasing::EASING_OUT_EXPO;
    float m_fActiveEasingDuration = 1500.0f;
    float m_fEasingDuration = 1500.0f;
    float m_fEdgeEasingDuration = 750.0f;
    FontResource_t m_eEntriesFont = FontResource_t(0);
    FontResource_t m_eFocussedEntryFont = FontResource_t(0);
    Zt_String m_kFocussedValue = Zt_String("0");
    float m_fLayoutStepX = 0.0f;
    float m_fLayoutStepY = 0.0f;
    unsigned int m_uiVisibleSlots = 0;
    float m_fOvershoot = 0.0f;
    CGUINinePatch m_kNinePatch;
    bool m_bAnimatedUpdate = false;

    // A drag step places and styles only what can show; what it leaves is kept here.
    mutable PendingPlaces_t m_kPending;
    mutable std::vector<const ListNode<NodeInfo>*> m_kPlaced;
    // Every entry wears the style the last layout gave it, the focus one on m_pStyledFocus.
    mutable bool m_bStylesKnown = false;
    // The current index is the current entry's position (no entry came or went since it was counted).
    mutable bool m_bIndexKnown = false;
    // The entry SetCurrentNode found and its position, so that it need not be counted again.
    const ListNode<NodeInfo>* m_pFoundNode = nullptr;
    unsigned int m_uiFoundIndex = 0;
    mutable ListNode<NodeInfo>* m_pStyledFocus = nullptr;
    EntryStyle_t m_kStyledEntry = EntryStyle_t();
    EntryStyle_t m_kStyledFocus = EntryStyle_t();
};
