#pragma once

#include "core/CGUIAnimatable.h"
#include "core/CGUIStreamableObject.h"
#include "core/ResourceIDs.h"
#include "dynamics/animations/CGUIAnimation.h"
#include "zt/Zt_TListDoubleLinked.h"

// Plays registered animations in a schedule: chained (each after the one before has
// stopped, after its own offset) or offset-scheduled (each at its offset from the
// chain's start, equal offsets together), once or cyclically. It drives the
// schedule with one-shot waits of its own timer callback and follows its
// animations as their observer. Deleting a chain deletes the animations it holds.
class CGUIAnimationChain : public CGUIAnimatable, public CGUIAnimationObserver, public CGUIStreamableObject
{
public:
    enum AnimationChain_t : int
    {
        OFFSET_SCHEDULED_ANIMATION = 0,
        CHAINED_ANIMATION = 1
    };

    struct AnimationInfo_t
    {
        CGUIAnimation* m_pkAnimation = nullptr;
        unsigned int m_uiOffset = 0;

        bool operator==(const AnimationInfo_t& kOther) const { return m_pkAnimation == kOther.m_pkAnimation; }
    };

    CGUIAnimationChain();
    CGUIAnimationChain(AnimationChain_t eType, bool bCyclic);
    ~CGUIAnimationChain() override;

    // The timer callback: one wait has run out.
    void DoAnimate(const float& fFactor) override;
    void StartAnimation() override;
    void StopAnimation() override;
    // Its wait is armed or one of its animations runs.
    bool IsAnimating() const override;
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

    void AddAnimation(CGUIAnimation* pkAnimation, unsigned int uiOffset);
    // Only while the chain is not animating.
    void RemoveAnimation(CGUIAnimation* pkAnimation);
    // Forgets every entry; deletes nothing.
    void RemoveAllAnimations();
    CGUIAnimation* GetAnimation(unsigned int uiID) const;
    unsigned int GetNumberOfAnimations() const { return m_kEntries.GetQuantity(); }

    void PauseAnimation();
    void ContinueAnimation();
    // Stops every animation; an offset-scheduled chain goes back to its first offset.
    void ResetAnimation();
    void StartNextAnimation();
    bool IsPaused() const;
    // The largest offset + duration of its entries.
    unsigned int GetDuration() const;

    AnimationHandle_t GetID() const { return m_eID; }
    // The ID field only (the handler's lookups follow); the handler's SetID checks for
    // collisions first.
    void SetID(const unsigned int& uiID);
    AnimationChain_t GetChainType() const { return m_eChainType; }
    bool IsCyclic() const { return m_bCyclic; }

    bool GetNextAnimationStartOffset(unsigned int& ruiOffset);
    bool GetNextAnimationsForOffset(const unsigned int& uiOffset);
    void GetNextParallelAnimation();

private:
    CGUIAnimationChain(const CGUIAnimationChain&) = delete;
    CGUIAnimationChain& operator=(const CGUIAnimationChain&) = delete;

    void Init();
    // Rearms the one-shot wait; the timer ignores 0.
    void ArmWait(unsigned int uiWait);
    void RemoveTimer();
    // Removes every entry of the animation from the entries and the group.
    void RemoveEntriesOf(CGUIAnimation* pkAnimation);
    void ForgetOwnRunOf(const CGUIAnimation* pkAnimation);
    // Starts the entry at the position now or after its offset.
    void StartAtPosition();
    // Lets each animation of the list whose run is over take its last step before
    // the chain stops or restarts it: the chain's wait may come first in a timer
    // pass, or before a step time that does not divide the duration.
    void FinishDueAnimations(Zt_TListDoubleLinked<AnimationInfo_t>& rkList);

    Zt_TListDoubleLinked<AnimationInfo_t> m_kEntries;
    // Chained: the entry to start next; null past the end.
    ListNode<AnimationInfo_t>* m_pkPosition;
    Zt_TListDoubleLinked<AnimationInfo_t> m_kGroup;
    AnimationChain_t m_eChainType;
    unsigned int m_uiStartTime;
    unsigned int m_uiPausedElapsed;
    // Paused in the very millisecond of the start still counts as paused.
    bool m_bWaitPaused;
    unsigned int m_uiArmTime;
    unsigned int m_uiWait;
    unsigned int m_uiCurrentOffset;
    bool m_bCyclic;
    AnimationHandle_t m_eID;
    bool m_bLastGroup;
    // Chained: the animation whose run this chain started, so that a run another
    // chain or command started moves nothing here; null when none.
    CGUIAnimation* m_pkOwnRun = nullptr;
    // Its run has stopped; the finish report that may follow still belongs to it.
    bool m_bOwnRunStopped = false;
};
