#pragma once

#include "core/CGUIObject.h"
#include "core/CGUIRect.h"
#include "core/CSafeGUIObjectPtr.h"
#include "dynamics/animations/CGUIEasing.h"
#include "zt/Zt_TListDoubleLinked.h"

// Replaces one object on the screen by another over a timed effect. The base runs
// the guard, the input switch, the timer and the end; a kind supplies the three
// steps. Never placed in the tree: the object base only makes it an animatable.
// Any thread may build one, for the transition command it builds beside it; it is
// freed on the GUI thread only (a self-deleting one frees itself at its end there),
// as an object's end reaches the event handler, the timer and the root.
class CGUITransitionBase : public CGUIObject
{
public:
    CGUITransitionBase(unsigned int uiTransitionTime, bool bDeleteSelf);
    ~CGUITransitionBase() override;

    // Refused while active.
    void SetTransitionTime(unsigned int uiTransitionTime);
    unsigned int GetTransitionTime() const { return m_uiTransitionTime; }
    bool IsActive() const { return m_bActive; }
    // Whether it frees itself at the end of the transition it runs.
    bool IsDeletingSelf() const { return m_bDeleteSelf; }
    unsigned int GetFrameRate() const { return m_uiFrameRate; }
    float GetElapsedTime() const { return m_fElapsedTime; }
    CGUIObject* GetSource() const { return m_kSource.Get(); }
    CGUIObject* GetDestination() const { return m_kDestination.Get(); }

    // Either object may be null. False when the source or the destination already
    // takes part in a transition; nothing changes then.
    bool StartTransition(CGUIObject* pkSource, CGUIObject* pkDestination, bool bDeleteSource);
    // Why a start with these objects would be refused, without a line end; empty when it
    // would not be.
    static Zt_String Refusal(const CGUIObject* pkSource, const CGUIObject* pkDestination);
    // Whether the object, or one that holds it, is the source or the destination of a
    // running transition: its page is then drawn as one picture with the other page.
    static bool TakesPart(const CGUIObject* pkObject);

    void DoAnimate(const float& fFactor) override;

    // Whether the pointer names a transition that still exists, so that code
    // holding a plain pointer never starts a deleted one.
    static bool IsLive(const CGUITransitionBase* pkTransition);
    // Ends every transition still running as if its time were up: when the loop ends, nothing
    // else would, and a self-deleting one would be left behind with its objects listed as busy.
    static void FinishAll();

    static Zt_TListDoubleLinked<CGUIObject*> ms_kUsedTransObjList;

protected:
    virtual void InitTransition() = 0;
    virtual void EndTransition() = 0;
    virtual void UpdateTransition(float fProgress) = 0;

    // The curve over the whole transition time. The end of the time, or a time of 0, gives
    // the end value exactly, so that every curve ends where the page belongs. No curve
    // (none) is a cut: the end value at once, and the transition ends after this step.
    float EaseOver(CGUIEasing::EasingType_t eEasing, float fT, float fB, float fC, float fD);
    float ElapsedAt(float fProgress) const { return fProgress * static_cast<float>(m_uiTransitionTime); }
    // The root's size stands in for a missing source.
    float SourceWidth() const;
    float SourceHeight() const;
    void SetFrameRate(unsigned int uiFrameRate) { m_uiFrameRate = uiFrameRate; }
    unsigned int Period() const { return 1000u / m_uiFrameRate; }
    // A snapshot on a transparent plane, drawn in place of the object.
    static void BeginSnapshot(CGUIObject* pkObject);
    // Back to normal drawing; the plane is deleted.
    static void EndSnapshot(CGUIObject* pkObject);
    // The set rectangle (x, y, x + width, y + height).
    static CGUIRect SetRectOf(const CGUIObject& kObject);
    // x, y, width and height back from a recorded set rectangle.
    static void RestoreRect(CGUIObject* pkObject, const CGUIRect& kRecorded);

private:
    void Finish();
    // The display layers owned inside the object are drawn again: into the page while it
    // takes part, into their layers once it no longer does.
    static void InvalidateLayersIn(const CGUIObject* pkObject);

    // Weak: a vanished object is skipped by every step.
    CSafeGUIObjectPtr m_kSource;
    CSafeGUIObjectPtr m_kDestination;
    unsigned int m_uiFrameRate;
    float m_fElapsedTime;
    unsigned int m_uiTransitionTime;
    bool m_bDeleteSource;
    bool m_bDeleteSelf;
    bool m_bActive;
    // A step found no curve to follow: nothing is left to wait for.
    bool m_bCut;
    // What was put into the used-object list, kept only to take it out again
    // even after the object has gone; never dereferenced.
    CGUIObject* m_pkListedSource;
    CGUIObject* m_pkListedDestination;

    static Zt_TListDoubleLinked<const CGUITransitionBase*> ms_kLiveTransitions;
};
