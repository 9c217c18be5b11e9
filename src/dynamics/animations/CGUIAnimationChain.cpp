/*
 * Plays a list of animations by starting some and then keeping a single timer wait pending for the
 * next step. StartAnimation starts the first due entry or arms a wait for it, and a wait that runs
 * out ends in DoAnimate, which goes on to StartNextAnimation. In chained mode the next step comes
 * from OnStatusChanged, once the animation this chain started has stopped, finished or been
 * deleted. In offset mode StartNextAnimation starts m_kGroup, and GetNextParallelAnimation then
 * picks the following group and arms its wait. Construction registers the chain with the animation
 * handler, which must outlive no chain: the destructor checks for it first.
 */
#include "dynamics/animations/CGUIAnimationChain.h"

#include <string>

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "zt/CGUIException.h"

using GUIServices::LogError;
using GUIServices::Timer;

namespace
{
// Written into each chain's stream and the highest version ReadFromStream accepts. The cyclic flag
// is read from version 2 on.
const int ciChainVersion = 2;

void LogInvalidMode()
{
    LogError(Zt_String("invalid AnimationChain mode!\n"));
}

// Compares the pointer alone, not the offset, so an animation entered twice at one offset joins a
// group once and is started once.
bool HoldsAnimation(const Zt_TListDoubleLinked<CGUIAnimationChain::AnimationInfo_t>& rkList,
                    const CGUIAnimation* pkAnimation)
{
    for (Zt_TIterator<CGUIAnimationChain::AnimationInfo_t> kIt = rkList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_pkAnimation == pkAnimation)
        {
            return true;
        }
    }
    return false;
}
} // namespace

CGUIAnimationChain::CGUIAnimationChain() : CGUIAnimationChain(CHAINED_ANIMATION, false) {}

CGUIAnimationChain::CGUIAnimationChain(AnimationChain_t eType, bool bCyclic)
    : CGUIAnimatable(), CGUIAnimationObserver(), CGUIStreamableObject(), m_kEntries(), m_pkPosition(nullptr),
      m_kGroup(), m_eChainType(eType), m_uiStartTime(0), m_uiPausedElapsed(0), m_bWaitPaused(false),
      m_uiArmTime(0), m_uiWait(0), m_uiCurrentOffset(0), m_bCyclic(bCyclic), m_eID(AnimationHandle_t(0)),
      m_bLastGroup(false)
{
    Init();
}

// Takes the first entry's animation until none is left. All its entries go before it is deleted,
// so an animation entered twice is not deleted twice and no entry is left pointing to it. The
// handler deletes only what it has registered.
CGUIAnimationChain::~CGUIAnimationChain()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    while (m_kEntries.GetQuantity() != 0)
    {
        CGUIAnimation* pkAnimation = (*m_kEntries.GetBegin()).m_pkAnimation;
        RemoveEntriesOf(pkAnimation);
        if (rkRegistry.HasAnimationHandler())
        {
            rkRegistry.GetAnimationHandler().RemoveAnimation(pkAnimation);
        }
    }
    // Picks the overload for chains, which unlinks this one from the register and deletes nothing.
    if (rkRegistry.HasAnimationHandler())
    {
        rkRegistry.GetAnimationHandler().NotifyOfDestruction(this);
    }
    m_kGroup.RemoveAll();
}

// The handler sets m_eID through SetID while it registers the chain, so a new chain can be found
// by ID at once. ReadFromStream later replaces that ID by the stored one.
void CGUIAnimationChain::Init()
{
    m_eID = CGUIComponentManager::GetInstance().GetAnimationHandler().AddAnimationChain(this);
    SetStreamName(Zt_String("GUIAnimationChain"));
}

void CGUIAnimationChain::RemoveTimer()
{
    Timer().RemoveAnimationCallback(this);
}

// Taking off the old callback first keeps one wait pending at most. The arm time and the length
// are kept so that PauseAnimation can work out what is left.
void CGUIAnimationChain::ArmWait(unsigned int uiWait)
{
    RemoveTimer();
    m_uiArmTime = Timer().GetTime();
    m_uiWait = uiWait;
    Timer().AddAnimationCallback(uiWait, this);
}

// A null animation is ignored, which ReadFromStream relies on for IDs it can't find. Chained
// entries keep the order of the calls, and each call puts the position back to the first entry.
// Offset entries are kept sorted, as GetNextAnimationStartOffset needs.
void CGUIAnimationChain::AddAnimation(CGUIAnimation* pkAnimation, unsigned int uiOffset)
{
    if (pkAnimation == nullptr)
    {
        return;
    }
    AnimationInfo_t kEntry;
    kEntry.m_pkAnimation = pkAnimation;
    kEntry.m_uiOffset = uiOffset;
    if (m_eChainType == CHAINED_ANIMATION)
    {
        m_kEntries.AddAtEnd(kEntry);
        m_pkPosition = m_kEntries.GetBegin().GetNode();
    }
    else if (m_eChainType == OFFSET_SCHEDULED_ANIMATION)
    {
        Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin();
        // Passing equal offsets keeps them in the order they were added: with 0, 500 and 900 in
        // the list, a second 500 goes in front of 900.
        while (kIt.IsInsideList() && kIt->m_uiOffset <= uiOffset)
        {
            ++kIt;
        }
        if (kIt.IsInsideList())
        {
            m_kEntries.AddBefore(kEntry, kIt);
        }
        else
        {
            m_kEntries.AddAtEnd(kEntry);
        }
        // A running chain keeps its pending group and wait.
        if (!Timer().IsAnimating(this))
        {
            unsigned int uiNext = 0;
            if (GetNextAnimationStartOffset(uiNext))
            {
                GetNextAnimationsForOffset(uiNext);
            }
        }
    }
    // Both modes need the reports: a chained chain moves on by them, an offset-scheduled one drops
    // the entries of a deleted animation.
    pkAnimation->AddObserverOnce(this);
}

void CGUIAnimationChain::RemoveEntriesOf(CGUIAnimation* pkAnimation)
{
    // The safe iterator allows the current node to be removed. The position steps to the next node
    // first, or to null at the end, so that it never points to a removed one.
    for (Zt_TSafeIterator<AnimationInfo_t> kIt = m_kEntries.GetBeginSafe(); kIt.GetNode() != nullptr; ++kIt)
    {
        if (kIt->m_pkAnimation == pkAnimation)
        {
            ListNode<AnimationInfo_t>* pkNode = kIt.GetNode();
            if (pkNode == m_pkPosition)
            {
                m_pkPosition = pkNode->m_pNext;
            }
            m_kEntries.Remove(pkNode);
        }
    }
    AnimationInfo_t kEntry;
    kEntry.m_pkAnimation = pkAnimation;
    // Remove takes out one match per call and compares only the pointer, so the offset left at 0
    // in kEntry does not matter.
    while (m_kGroup.Remove(kEntry))
    {
    }
    ForgetOwnRunOf(pkAnimation);
}

void CGUIAnimationChain::ForgetOwnRunOf(const CGUIAnimation* pkAnimation)
{
    if (m_pkOwnRun == pkAnimation)
    {
        m_pkOwnRun = nullptr;
        m_bOwnRunStopped = false;
    }
}

// Removes just the first entry of the animation and one match in the group, unlike
// RemoveEntriesOf. The run this chain started is forgotten only when no other entry of the
// animation is left. The animation itself is not deleted.
void CGUIAnimationChain::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    if (pkAnimation == nullptr || IsAnimating())
    {
        return;
    }
    AnimationInfo_t kEntry;
    kEntry.m_pkAnimation = pkAnimation;
    ListNode<AnimationInfo_t>* pkNode = m_kEntries.GetFind(kEntry).GetNode();
    if (pkNode != nullptr)
    {
        if (pkNode == m_pkPosition)
        {
            m_pkPosition = pkNode->m_pNext;
        }
        m_kEntries.Remove(pkNode);
    }
    m_kGroup.Remove(kEntry);
    if (m_kEntries.GetFind(kEntry).GetNode() == nullptr)
    {
        ForgetOwnRunOf(pkAnimation);
    }
}

void CGUIAnimationChain::RemoveAllAnimations()
{
    m_kEntries.RemoveAll();
    m_kGroup.RemoveAll();
    m_pkPosition = nullptr;
    m_pkOwnRun = nullptr;
    m_bOwnRunStopped = false;
    RemoveTimer();
}

CGUIAnimation* CGUIAnimationChain::GetAnimation(unsigned int uiID) const
{
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (static_cast<unsigned int>(kIt->m_pkAnimation->GetID()) == uiID)
        {
            return kIt->m_pkAnimation;
        }
    }
    return nullptr;
}

// An animation of the list that was started by another chain or by a command counts too, so
// RemoveAnimation is refused during such a run as well.
bool CGUIAnimationChain::IsAnimating() const
{
    if (CGUIAnimatable::IsAnimating())
    {
        return true;
    }
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_pkAnimation->IsAnimating())
        {
            return true;
        }
    }
    return false;
}

// One paused animation is enough, even when the wait itself still runs.
bool CGUIAnimationChain::IsPaused() const
{
    if (m_bWaitPaused)
    {
        return true;
    }
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_pkAnimation->IsPaused())
        {
            return true;
        }
    }
    return false;
}

// Takes the latest end, not a sum: an entry at 0 lasting 5000 and one at 1000 lasting 200 end at
// 5000 and 1200, which gives 5000. An empty chain gives 0.
unsigned int CGUIAnimationChain::GetDuration() const
{
    unsigned int uiDuration = 0;
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        const unsigned int uiEnd = kIt->m_uiOffset + kIt->m_pkAnimation->GetDuration();
        if (uiEnd > uiDuration)
        {
            uiDuration = uiEnd;
        }
    }
    return uiDuration;
}

// Finds the first offset beyond the current one, which is the nearest because the list is sorted:
// with 0, 500 and 900, a current offset of 500 gives 900. The result is left untouched when the
// answer is false.
bool CGUIAnimationChain::GetNextAnimationStartOffset(unsigned int& ruiOffset)
{
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_uiOffset > m_uiCurrentOffset)
        {
            ruiOffset = kIt->m_uiOffset;
            return true;
        }
    }
    if (!m_bCyclic)
    {
        return false;
    }
    if (m_kEntries.GetQuantity() == 1)
    {
        ruiOffset = m_uiCurrentOffset;
        return true;
    }
    // A cyclic chain wraps round to its smallest offset. When several entries all share the
    // current offset nothing is smaller, so the answer is false and the cycle is closed by the
    // last-group path in DoAnimate instead.
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_uiOffset < m_uiCurrentOffset)
        {
            ruiOffset = kIt->m_uiOffset;
            return true;
        }
    }
    return false;
}

// A group built for another offset is thrown away, while one for the same offset is kept and
// filled up, so repeated calls from AddAnimation add no duplicates. True means that some entry has
// this offset, even if the group already held it.
bool CGUIAnimationChain::GetNextAnimationsForOffset(const unsigned int& uiOffset)
{
    if (m_kGroup.GetQuantity() != 0 && (*m_kGroup.GetBegin()).m_uiOffset != uiOffset)
    {
        m_kGroup.RemoveAll();
    }
    bool bFound = false;
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_uiOffset == uiOffset)
        {
            bFound = true;
            if (!HoldsAnimation(m_kGroup, kIt->m_pkAnimation))
            {
                m_kGroup.AddAtEnd(*kIt);
            }
        }
    }
    return bFound;
}

// Called once the group at m_uiCurrentOffset has been started. With offsets 0, 500 and 900 and the
// current one at 500, the group becomes the entries at 900 and the wait is 400.
void CGUIAnimationChain::GetNextParallelAnimation()
{
    unsigned int uiNext = 0;
    if (GetNextAnimationStartOffset(uiNext))
    {
        GetNextAnimationsForOffset(uiNext);
        // Wrapping round: the rest of the cycle.
        ArmWait(m_uiCurrentOffset <= uiNext ? uiNext - m_uiCurrentOffset : GetDuration() - m_uiCurrentOffset);
        // Moved on only after the wait is armed, since the wait is the distance from the old
        // offset to the new one.
        m_uiCurrentOffset = uiNext;
        return;
    }
    m_bLastGroup = true;
    unsigned int uiLongest = 0;
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kGroup.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt->m_pkAnimation->GetDuration() > uiLongest)
        {
            uiLongest = kIt->m_pkAnimation->GetDuration();
        }
    }
    // An earlier entry may run past the last group: the reset waits for it, so that
    // it too ends on its end value.
    const unsigned int uiDuration = GetDuration();
    // The first test keeps the unsigned subtraction from wrapping. With a last group at 900
    // lasting 200 and an earlier entry that ends at 2000, the wait grows from 200 to 1100.
    if (uiDuration > m_uiCurrentOffset && uiDuration - m_uiCurrentOffset > uiLongest)
    {
        uiLongest = uiDuration - m_uiCurrentOffset;
    }
    ArmWait(uiLongest);
}

void CGUIAnimationChain::StartNextAnimation()
{
    if (m_eChainType == CHAINED_ANIMATION)
    {
        if (m_pkPosition != nullptr)
        {
            CGUIAnimation* pkAnimation = m_pkPosition->m_Value.m_pkAnimation;
            // The position and the own run are set before the start, because a report that arrives
            // during StartAnimation is judged by both in OnStatusChanged.
            m_pkPosition = m_pkPosition->m_pNext;
            m_pkOwnRun = pkAnimation;
            m_bOwnRunStopped = false;
            pkAnimation->StartAnimation();
        }
    }
    else if (m_eChainType == OFFSET_SCHEDULED_ANIMATION)
    {
        // In a cyclic chain these animations may still be in their previous run. They get their
        // final step here, before the stop below would cut it off.
        FinishDueAnimations(m_kGroup);
        // A copy: starting and stopping may not change it, but a member deleted by
        // a stop would.
        Zt_TListDoubleLinked<AnimationInfo_t> kGroup(m_kGroup);
        for (Zt_TIterator<AnimationInfo_t> kIt = kGroup.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kIt->m_pkAnimation->StopAnimation();
            kIt->m_pkAnimation->StartAnimation();
        }
        // Comes after the starts because it replaces m_kGroup with the next group.
        GetNextParallelAnimation();
    }
    else
    {
        LogInvalidMode();
    }
}

void CGUIAnimationChain::ResetAnimation()
{
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kIt->m_pkAnimation->StopAnimation();
    }
    if (m_eChainType != OFFSET_SCHEDULED_ANIMATION)
    {
        return;
    }
    RemoveTimer();
    m_bLastGroup = false;
    m_uiCurrentOffset = 0;
    m_kGroup.RemoveAll();
    // Offset 0 is asked for by itself, as the search below looks only beyond the current offset.
    // If the first entry is at 300, the current offset becomes 300 and StartAnimation waits that
    // long.
    if (!GetNextAnimationsForOffset(0))
    {
        unsigned int uiNext = 0;
        if (GetNextAnimationStartOffset(uiNext))
        {
            m_uiCurrentOffset = uiNext;
            GetNextAnimationsForOffset(uiNext);
        }
    }
}

void CGUIAnimationChain::StartAtPosition()
{
    if (m_pkPosition == nullptr)
    {
        return;
    }
    // An offset of 0 starts the entry directly, as a wait of 0 would not fire. Otherwise DoAnimate
    // starts it when the wait is over. A null position, past the last entry, starts nothing.
    if (m_pkPosition->m_Value.m_uiOffset == 0)
    {
        StartNextAnimation();
    }
    else
    {
        ArmWait(m_pkPosition->m_Value.m_uiOffset);
    }
}

void CGUIAnimationChain::StartAnimation()
{
    if (m_kEntries.GetQuantity() == 0)
    {
        return;
    }
    m_uiStartTime = Timer().GetTime();
    if (m_eChainType == CHAINED_ANIMATION)
    {
        StartAtPosition();
    }
    else if (m_eChainType == OFFSET_SCHEDULED_ANIMATION)
    {
        // Stops whatever still runs and rebuilds the group from the lowest offset, so a second
        // start begins the schedule anew.
        ResetAnimation();
        if (m_kGroup.GetQuantity() == 0)
        {
            return;
        }
        // The members of a group share one offset, so the first one speaks for all.
        const unsigned int uiOffset = (*m_kGroup.GetBegin()).m_uiOffset;
        if (uiOffset == 0)
        {
            StartNextAnimation();
        }
        else
        {
            ArmWait(uiOffset);
        }
    }
    else
    {
        LogInvalidMode();
    }
}

void CGUIAnimationChain::FinishDueAnimations(Zt_TListDoubleLinked<AnimationInfo_t>& rkList)
{
    // Safe: a finished animation may delete itself and drop its entries.
    for (Zt_TSafeIterator<AnimationInfo_t> kIt = rkList.GetBeginSafe(); kIt.GetNode() != nullptr; ++kIt)
    {
        kIt->m_pkAnimation->FinishIfDue();
    }
}

// The factor is not used: that the wait has run out is all that counts. The callback comes off
// first, since the steps below may arm a new wait.
void CGUIAnimationChain::DoAnimate(const float& /*fFactor*/)
{
    RemoveTimer();
    m_uiArmTime = 0;
    m_uiWait = 0;
    // Set when no later group was found, so this wait was for the last animations to end. They
    // take their final step before ResetAnimation stops them. A cyclic chain then falls through
    // and starts its first group again.
    if (m_bLastGroup)
    {
        FinishDueAnimations(m_kEntries);
        m_bLastGroup = false;
        ResetAnimation();
        if (!m_bCyclic)
        {
            return;
        }
    }
    StartNextAnimation();
}

void CGUIAnimationChain::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation)
{
    if (m_eChainType == OFFSET_SCHEDULED_ANIMATION)
    {
        if (eStatus != CGUIAnimation::ANIMATION_DELETED)
        {
            return;
        }
        // Noted before the removal, to tell a group emptied by this deletion from one that was
        // empty already. Without moving on, the pending wait would run out with nothing to start.
        const bool bHadGroup = m_kGroup.GetQuantity() != 0;
        RemoveEntriesOf(pkAnimation);
        // Only a pending schedule moves on; an idle chain stays idle.
        if (bHadGroup && m_kGroup.GetQuantity() == 0 && Timer().IsAnimating(this))
        {
            GetNextParallelAnimation();
        }
        return;
    }
    if (m_eChainType != CHAINED_ANIMATION)
    {
        return;
    }
    const bool bOwnRun = pkAnimation == m_pkOwnRun;
    // Relies on the order of the status values: those up to ANIMATION_PAUSED do not end a run and
    // so never move the chain on.
    if (eStatus <= CGUIAnimation::ANIMATION_PAUSED)
    {
        // Started again after its run stopped, and not by this chain: a run of another's.
        if (bOwnRun && m_bOwnRunStopped && eStatus == CGUIAnimation::ANIMATION_RUNNING)
        {
            ForgetOwnRunOf(pkAnimation);
        }
        return;
    }
    if (!bOwnRun)
    {
        if (eStatus == CGUIAnimation::ANIMATION_DELETED)
        {
            RemoveEntriesOf(pkAnimation);
        }
        return;
    }
    if (eStatus == CGUIAnimation::ANIMATION_STOPPED)
    {
        m_bOwnRunStopped = true;
    }
    // The animation started last is the one before the position.
    const bool bStartedLast = m_pkPosition != nullptr && m_pkPosition->m_pPrev != nullptr &&
                              m_pkPosition->m_pPrev->m_Value.m_pkAnimation == pkAnimation;
    // Settled before RemoveEntriesOf below, which may unlink the very node this test looks at.
    // With the last entry running the position is null, so a mere stop of it starts nothing.
    bool bAdvance = bStartedLast;
    // Only a finish of the last entry wraps round. The start time is renewed because a new cycle
    // begins.
    if (m_bCyclic && eStatus == CGUIAnimation::ANIMATION_FINISHED && m_kEntries.GetQuantity() != 0 &&
        (*m_kEntries.GetEnd()).m_pkAnimation == pkAnimation)
    {
        m_uiStartTime = Timer().GetTime();
        m_pkPosition = m_kEntries.GetBegin().GetNode();
        bAdvance = true;
    }
    else if (eStatus == CGUIAnimation::ANIMATION_DELETED)
    {
        RemoveEntriesOf(pkAnimation);
    }
    if (eStatus != CGUIAnimation::ANIMATION_STOPPED && m_pkOwnRun == pkAnimation && m_bOwnRunStopped)
    {
        // The report after its stop closes the run.
        ForgetOwnRunOf(pkAnimation);
    }
    // Comes last, because it may start the next animation and make that the own run, which the
    // clean-up above would otherwise erase.
    if (bAdvance)
    {
        StartAtPosition();
    }
}

void CGUIAnimationChain::StopAnimation()
{
    m_uiStartTime = 0;
    m_uiPausedElapsed = 0;
    m_bWaitPaused = false;
    m_uiArmTime = 0;
    m_uiWait = 0;
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kIt->m_pkAnimation->StopAnimation();
    }
    // Comes after the loop because a stop in a chained chain reports to OnStatusChanged, which may
    // arm the wait for the next entry.
    RemoveTimer();
    ResetAnimation();
}

// A second pause is refused, since it would count the time spent paused as part of the wait.
void CGUIAnimationChain::PauseAnimation()
{
    if (m_eID == 0 || !IsAnimating() || IsPaused())
    {
        return;
    }
    if (Timer().IsAnimating(this))
    {
        const unsigned int uiNow = Timer().GetTime();
        m_uiPausedElapsed = uiNow - m_uiStartTime;
        m_bWaitPaused = true;
        RemoveTimer();
        // What is left of the wait; at least 1 ms, as the timer ignores 0, so a
        // wait that ran out before its callback came still fires.
        const unsigned int uiRan = uiNow - m_uiArmTime;
        // Limits the time run to the wait so that the subtraction can't wrap. A wait of 500 armed
        // at 1000 and paused at 1300 has 200 left; paused at 1600 it has 0, which becomes 1.
        const unsigned int uiLeft = m_uiWait - (uiRan < m_uiWait ? uiRan : m_uiWait);
        m_uiWait = uiLeft == 0 ? 1 : uiLeft;
        m_uiArmTime = 0;
    }
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kIt->m_pkAnimation->PauseAnimation();
    }
}

void CGUIAnimationChain::ContinueAnimation()
{
    if (m_eID == 0 || !IsPaused())
    {
        return;
    }
    if (m_bWaitPaused)
    {
        const unsigned int uiNow = Timer().GetTime();
        m_uiArmTime = uiNow;
        // Moves the start forward by the length of the pause. Started at 800, paused at 1300 and
        // continued at 5000, the chain takes 4500 as its start. m_uiWait keeps the remainder, so
        // another pause subtracts from that.
        m_uiStartTime = uiNow - m_uiPausedElapsed;
        Timer().AddAnimationCallback(m_uiWait, this);
        m_uiPausedElapsed = 0;
        m_bWaitPaused = false;
    }
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kIt->m_pkAnimation->ContinueAnimation();
    }
}

void CGUIAnimationChain::SetID(const unsigned int& uiID)
{
    // The register is told first, while GetID still gives the old ID.
    CGUIAnimationHandler::NotifyOfIDChange(this, uiID);
    m_eID = static_cast<AnimationHandle_t>(uiID);
}

// Fields are read in the order WriteToStream writes them. The animations must already be
// registered, because only their IDs are stored here.
void CGUIAnimationChain::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("AnimationChain");
    const int iVersion = rkReader.ReadInt(XMLTAG_CLASSVERSION);
    if (iVersion > ciChainVersion)
    {
        // Told in the file's one line, at the version's line.
        rkReader.NameFault(rkReader.Located(
            Zt_String("CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is ") +
            Zt_String(ciChainVersion) + ", read version is " + Zt_String(iVersion) + ".\n"));
        CGUIStreamingException kException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String());
        kException.SetReported();
        throw kException;
    }
    m_eChainType = rkReader.ReadChoice("ChainType", OFFSET_SCHEDULED_ANIMATION, CHAINED_ANIMATION);
    SetID(rkReader.ReadIntAs<unsigned int>("AnimationChainID"));
    m_uiStartTime = 0;
    // A version 1 stream has no such field, so the chain keeps the value it had.
    if (iVersion >= 2)
    {
        m_bCyclic = rkReader.ReadBool("CyclicAnimation");
    }
    const std::string kChain = "animation chain " + std::to_string(static_cast<unsigned int>(m_eID));
    const unsigned int uiCount = rkReader.EntriesToRead(
        {"CGUIAnimationChain::ReadFromStream:", kChain.c_str(), "NofAnimations", "Animation", "animation"},
        rkReader.ReadInt("NofAnimations"));
    RemoveAllAnimations();
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        rkReader.DeleteCommentTag("Animation");
        const unsigned int uiID = rkReader.ReadIntAs<unsigned int>("AnimationID");
        CGUIAnimation* pkAnimation = rkHandler.GetAnimation(uiID);
        if (pkAnimation == nullptr)
        {
            // The entry is left out; the others play.
            rkHandler.ReportOnce(
                rkReader.Located(Zt_String("CGUIAnimationChain::ReadFromStream: Animation chain ") +
                                 Zt_String(static_cast<unsigned int>(m_eID)) + " names animation ID " +
                                 Zt_String(uiID) +
                                 ", which is not defined; the chain plays its other animations") +
                ".\n");
        }
        // Read even when the animation was not found, to keep the stream in step for the next
        // entry.
        const unsigned int uiOffset = rkReader.ReadIntAs<unsigned int>("AnimationOffset");
        AddAnimation(pkAnimation, uiOffset);
        rkReader.DeleteCommentTag("/Animation");
    }
    rkReader.DeleteCommentTag("/AnimationChain");
    // Builds the group from the complete list, which AddAnimation can't do for entries at offset
    // 0, as it looks beyond the current offset.
    ResetAnimation();
}

void CGUIAnimationChain::WriteToStream(bool /*bWriteClassID*/)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("AnimationChain");
    rkWriter.WriteInt(ciChainVersion, XMLTAG_CLASSVERSION);
    rkWriter.WriteInt(static_cast<int>(m_eChainType), "ChainType");
    rkWriter.WriteInt(static_cast<int>(m_eID), "AnimationChainID");
    rkWriter.WriteBool(m_bCyclic, "CyclicAnimation");
    rkWriter.WriteInt(static_cast<int>(m_kEntries.GetQuantity()), "NofAnimations");
    for (Zt_TIterator<AnimationInfo_t> kIt = m_kEntries.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        rkWriter.WriteCommentTag("Animation");
        rkWriter.WriteInt(static_cast<int>(kIt->m_pkAnimation->GetID()), "AnimationID");
        rkWriter.WriteInt(static_cast<int>(kIt->m_uiOffset), "AnimationOffset");
        rkWriter.WriteCommentTag("/Animation");
    }
    rkWriter.WriteCommentTag("/AnimationChain");
}
