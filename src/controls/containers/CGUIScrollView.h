#pragma once

#include "controls/containers/CGUIScrollBar.h"
#include "core/CGUICompositeObject.h"

// A window onto a larger area: a clipping container (child 0) holding the scrolled
// container, and a horizontal and a vertical scroll bar (children 1 and 2) that move
// the scrolled container. Objects added once these exist go into the scrolled
// container. Keeps the focused object in view, at once or gliding on the timer.
class CGUIScrollView : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -29;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;
    // Period of the glide towards the focused object.
    static constexpr unsigned int SCROLLING_INTERVAL = 25;

    enum ScrollBarPolicy : int
    {
        SCROLLBAR_AS_NEEDED = 0,
        SCROLLBAR_ALWAYS = 1,
        SCROLLBAR_NEVER = 2
    };

    // Without sub-objects; they come from the stream.
    CGUIScrollView();
    CGUIScrollView(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const ObjectHandle_t& eID);
    CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Fresh sub-objects; the settings are copied, the content is not.
    CGUIScrollView(const CGUIScrollView& kOther);
    CGUIScrollView& operator=(const CGUIScrollView& kOther);
    ~CGUIScrollView() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void GetFocus() override;
    bool DoScroll(const float& fX, const float& fY, const float& fDelta, const bool& bHorizontal) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;

    // Take effect at the next AdjustScrollBars.
    virtual void SetVerticalScrollbarPolicy(ScrollBarPolicy ePolicy);
    virtual void SetHorizontalScrollbarPolicy(ScrollBarPolicy ePolicy);
    // Places the bars and the clipping container, shows the bars by policy and sets
    // their ranges from the content.
    virtual void AdjustScrollBars();
    virtual void ScrollToFocussedObject();
    virtual void ScrollToObject(CGUIObject* pkObject);
    // Ignored below 1.
    virtual void SetScrollingInertia(float fInertia);
    // Margins kept inside the visible area; a negative one is ignored.
    virtual void SetScrollingViewport(float fXBorder, float fYBorder);
    void DoAnimate(const float& fFactor) override;
    virtual CGUICompositeObject* GetContainer() const;
    virtual CGUIObject* GetClipper() const;
    virtual void SaveScrollPosition();
    virtual void RestoreScrollPosition();
    virtual void SetVerticalScrollBarAtRight(bool bAtRight);
    virtual void SetHorizontalScrollBarAtBottom(bool bAtBottom);
    virtual bool IsVerticalScrollBarAtRight() const;
    virtual bool IsHorizontalScrollBarAtBottom() const;
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();
    virtual void AdjustClipperSize();
    virtual void AdjustContainerSize();

    void Init();

    ScrollBarPolicy GetVerticalScrollbarPolicy() const { return m_eVerticalPolicy; }
    ScrollBarPolicy GetHorizontalScrollbarPolicy() const { return m_eHorizontalPolicy; }
    float GetScrollingInertia() const { return m_fScrollingInertia; }
    float GetViewportXBorder() const { return m_fViewportXBorder; }
    float GetViewportYBorder() const { return m_fViewportYBorder; }
    int GetSavedHorizontalPosition() const { return m_iSavedHorizontalPosition; }
    int GetSavedVerticalPosition() const { return m_iSavedVerticalPosition; }
    CGUIScrollBar* GetHorizontalScrollBar() const { return m_pkHorizontalScrollBar; }
    CGUIScrollBar* GetVerticalScrollBar() const { return m_pkVerticalScrollBar; }

    bool KeepsVisibilityOf(const CGUIObject& rkChild) const override;

protected:
    // The bar when it can scroll: it has a slider and a scrolled object. A bar still
    // being built, or one from a malformed file, counts as missing.
    static CGUIScrollBar* Usable(CGUIScrollBar* pkBar);
    // The bar's value, or 0 when the bar is not usable.
    static int BarValue(CGUIScrollBar* pkBar);
    // Adds the truncated delta to a usable bar's value (clamped by its range); false
    // when the bar is not usable.
    static bool MoveBar(CGUIScrollBar* pkBar, float fDelta);
    // True for objects below this view.
    bool Contains(const CGUIObject* pkObject) const;
    // What the view loses without its scrolled container, as its line about missing parts says it.
    virtual const char* LossWithoutContainer() const { return "its content does not scroll"; }

    CGUIObject* m_pkClipper;
    CGUIScrollBar* m_pkHorizontalScrollBar;
    CGUIScrollBar* m_pkVerticalScrollBar;
    ScrollBarPolicy m_eVerticalPolicy;
    ScrollBarPolicy m_eHorizontalPolicy;
    float m_fScrollingInertia;
    float m_fViewportXBorder;
    float m_fViewportYBorder;
    int m_iSavedHorizontalPosition;
    int m_iSavedVerticalPosition;
    bool m_bVerticalScrollBarAtRight;
    bool m_bHorizontalScrollBarAtBottom;
    bool m_bAdjustScrollBars;
    bool m_bAdjustContainer;

private:
    // Shows or hides a bar by its policy; true when its visibility changed.
    bool ApplyPolicy(CGUIScrollBar* pkBar, ScrollBarPolicy ePolicy, bool bVertical);
    // Fits the visible bars to each other along the view's edges.
    void FitBars();
    // Spans one bar along its edge between the ends that the other, visible bar leaves free.
    void SpanBar(CGUIScrollBar* pkBar, const CGUIScrollBar* pkOther, bool bOtherAtEnd, bool bVertical);
    void SetDefaults();
};
