/*
 * Runs a timed switch from a source object to a destination, and keeps two shared lists: objects
 * busy in a transition, and transitions that exist. StartTransition refuses busy objects, turns
 * input off, calls the kind's InitTransition and registers a timer callback; DoAnimate then adds
 * up elapsed time and calls UpdateTransition. When the time is up or a cut was asked for, Finish
 * makes the last update at 1.0, calls EndTransition, turns input on again, releases the busy
 * objects and hides or deletes the source.
 */
#include "dynamics/transitions/CGUITransitionBase.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "wrappers/CGUIBitmapPlane.h"
#include "wrappers/CGfxEnv.h"

#include <mutex>

using GUIServices::LogError;

// Unlike the list below, this one is used without s_kLiveLock.
Zt_TListDoubleLinked<CGUIObject*> CGUITransitionBase::ms_kUsedTransObjList;
Zt_TListDoubleLinked<const CGUITransitionBase*> CGUITransitionBase::ms_kLiveTransitions;

namespace
{
// An application may build a transition on a worker, beside the command that takes it, while the
// GUI thread makes and ends its own. Constant-initialised, as the list.
std::mutex s_kLiveLock;

// Whether the window has display layers besides its main one.
bool HasDisplayLayers()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasGfxEnv())
    {
        return false;
    }
    const CGfxEnv& rkEnv = rkRegistry.GetGfxEnv();
    for (unsigned int i = 0; i < rkEnv.GetNumberOfLayers(); ++i)
    {
        LayerConfiguration_t kLayer;
        // A layer whose configuration cannot be read is passed over, not counted.
        if (rkEnv.GetLayerConfig(i, kLayer) && !kLayer.m_bMain)
        {
            return true;
        }
    }
    return false;
}

bool IsUsed(const CGUIObject* pkObject)
{
    // The cast is needed only because the list stores non-const pointers; the object is not
    // changed.
    return pkObject != nullptr &&
           CGUITransitionBase::ms_kUsedTransObjList.GetFind(const_cast<CGUIObject*>(pkObject)).IsInsideList();
}
} // namespace

// Registers the transition as live from construction on, before it is ever started. The default
// rate of 60 gives a period of 1000 / 60 = 16 ms in whole numbers.
CGUITransitionBase::CGUITransitionBase(unsigned int uiTransitionTime, bool bDeleteSelf)
    : m_uiFrameRate(60), m_fElapsedTime(0.0f), m_uiTransitionTime(uiTransitionTime), m_bDeleteSource(false),
      m_bDeleteSelf(bDeleteSelf), m_bActive(false), m_bCut(false), m_pkListedSource(nullptr),
      m_pkListedDestination(nullptr)
{
    const std::lock_guard<std::mutex> kLock(s_kLiveLock);
    ms_kLiveTransitions.AddAtEnd(this);
}

CGUITransitionBase::~CGUITransitionBase()
{
    const std::lock_guard<std::mutex> kLock(s_kLiveLock);
    ms_kLiveTransitions.Remove(this);
}

// Looks the pointer up without following it, so asking about a deleted transition is allowed.
bool CGUITransitionBase::IsLive(const CGUITransitionBase* pkTransition)
{
    const std::lock_guard<std::mutex> kLock(s_kLiveLock);
    return pkTransition != nullptr && ms_kLiveTransitions.GetFind(pkTransition).IsInsideList();
}

void CGUITransitionBase::FinishAll()
{
    // Finishing may delete the transition and its node: look again from the start each time.
    for (;;)
    {
        CGUITransitionBase* pkRunning = nullptr;
        std::unique_lock<std::mutex> kLock(s_kLiveLock);
        for (Zt_TIterator<const CGUITransitionBase*> kIter = ms_kLiveTransitions.GetBegin();
             kIter.IsInsideList() && pkRunning == nullptr; ++kIter)
        {
            if ((*kIter)->m_bActive)
            {
                pkRunning = const_cast<CGUITransitionBase*>(*kIter);
            }
        }
        // Must be released before Finish: a self-deleting transition runs its destructor there,
        // which takes the same non-recursive mutex and would deadlock.
        kLock.unlock();
        if (pkRunning == nullptr)
        {
            return;
        }
        // Either clears m_bActive or deletes the transition, so the next scan no longer finds it
        // and the loop comes to an end.
        pkRunning->Finish();
    }
}

void CGUITransitionBase::SetTransitionTime(unsigned int uiTransitionTime)
{
    if (m_bActive)
    {
        LogError(" Cannot change transition time while transition is in progress. \n");
        return;
    }
    m_uiTransitionTime = uiTransitionTime;
}

// A null object is never busy, so a transition with one side missing is not refused for that side.
// The source is tested first and its message wins when both are busy.
Zt_String CGUITransitionBase::Refusal(const CGUIObject* pkSource, const CGUIObject* pkDestination)
{
    if (IsUsed(pkSource))
    {
        return Zt_String(" Transition source is already part of a transition. Transition is aborted ");
    }
    if (IsUsed(pkDestination))
    {
        return Zt_String(" Transition destination is already part of a transition. Transition is aborted ");
    }
    return Zt_String();
}

// Climbs from the object through its parents, so a child deep inside a busy page counts as well.
bool CGUITransitionBase::TakesPart(const CGUIObject* pkObject)
{
    for (; pkObject != nullptr; pkObject = pkObject->GetParent())
    {
        if (IsUsed(pkObject))
        {
            return true;
        }
    }
    return false;
}

void CGUITransitionBase::InvalidateLayersIn(const CGUIObject* pkObject)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (pkObject == nullptr || !rkRegistry.HasGfxEnv())
    {
        return;
    }
    CGfxEnv& rkEnv = rkRegistry.GetGfxEnv();
    for (unsigned int i = 0; i < rkEnv.GetNumberOfLayers(); ++i)
    {
        LayerConfiguration_t kLayer;
        if (rkEnv.GetLayerConfig(i, kLayer) && kLayer.m_pkOwner != nullptr &&
            (kLayer.m_pkOwner == pkObject || kLayer.m_pkOwner->IsDescendantOf(pkObject)))
        {
            rkEnv.InvalidateLayer(kLayer.m_uiLayerID);
        }
    }
}

// Checks for refusal before changing anything, so a false return leaves the timer, the input
// switch and both objects as they were.
bool CGUITransitionBase::StartTransition(CGUIObject* pkSource, CGUIObject* pkDestination, bool bDeleteSource)
{
    const Zt_String kRefusal = Refusal(pkSource, pkDestination);
    if (!kRefusal.IsEmpty())
    {
        LogError(kRefusal + "\n");
        return false;
    }
    if (pkSource != nullptr)
    {
        ms_kUsedTransObjList.AddAtEnd(pkSource);
    }
    if (pkDestination != nullptr)
    {
        ms_kUsedTransObjList.AddAtEnd(pkDestination);
    }
    m_pkListedSource = pkSource;
    m_pkListedDestination = pkDestination;

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Drops an earlier registration of this transition, so that only the one added below drives
    // it.
    rkRegistry.GetTimer().RemoveAnimationCallback(this);
    m_kSource = pkSource;
    m_kDestination = pkDestination;
    m_fElapsedTime = 0.0f;
    m_bDeleteSource = bDeleteSource;
    // Reset before InitTransition, because a kind may already call EaseOver there and ask for a
    // cut.
    m_bCut = false;
    m_bActive = true;
    rkRegistry.GetEventHandler().SetDisableEventHandling(true);
    InitTransition();
    // Comes after the objects are listed as busy, since TakesPart answers by that list when the
    // layers are drawn again.
    InvalidateLayersIn(pkSource);
    InvalidateLayersIn(pkDestination);
    rkRegistry.GetTimer().AddAnimationCallback(Period(), this);
    return true;
}

// Advances by the period times the factor: with 16 ms and a factor of 1, a 300 ms transition
// reaches 288 after 18 calls (progress 0.96), and the 19th, at 304, goes to Finish instead. With a
// time of 0 the first call finishes at once, so the division below is not reached.
void CGUITransitionBase::DoAnimate(const float& fFactor)
{
    const float fCandidate = m_fElapsedTime + static_cast<float>(Period()) * fFactor;
    if (fCandidate < static_cast<float>(m_uiTransitionTime))
    {
        m_fElapsedTime = fCandidate;
        UpdateTransition(fCandidate / static_cast<float>(m_uiTransitionTime));
        if (!m_bCut)
        {
            return;
        }
    }
    Finish();
}

// Ends the transition, whether its time is up, a cut was asked for or FinishAll calls. It may
// delete this object, so a caller must not touch the transition afterwards; DoAnimate and
// FinishAll both keep to that.
void CGUITransitionBase::Finish()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    m_fElapsedTime = static_cast<float>(m_uiTransitionTime);
    rkRegistry.GetTimer().RemoveAnimationCallback(this);
    // Puts the kind at its exact end values, since timed steps stop short of 1.0; EndTransition
    // then undoes the temporary state.
    UpdateTransition(1.0f);
    EndTransition();
    rkRegistry.GetEventHandler().SetDisableEventHandling(false);
    // Uses the plain pointers, because the weak ones read null once an object has gone and its
    // entry would stay in the list.
    if (m_pkListedSource != nullptr)
    {
        ms_kUsedTransObjList.Remove(m_pkListedSource);
    }
    if (m_pkListedDestination != nullptr)
    {
        ms_kUsedTransObjList.Remove(m_pkListedDestination);
    }
    m_pkListedSource = nullptr;
    m_pkListedDestination = nullptr;
    CGUIObject* pkSource = m_kSource.Get();
    if (pkSource != nullptr)
    {
        if (m_bDeleteSource)
        {
            // Let go before the delete, so the weak pointer does not refer to an object being
            // destroyed.
            m_kSource = nullptr;
            // The root belongs to the program, never to a transition.
            if (pkSource != &CGUI::GetInstance())
            {
                delete pkSource;
            }
        }
        else
        {
            pkSource->SetInvisible(true);
        }
    }
    // The page that stays draws its layers on their own again: its layer containers, wherever they lie in
    // it, take their layers back as they are drawn. Without display layers the last update drew the page as
    // it now stands, and its last frame presents only what that changed.
    CGUIObject* pkDestination = m_kDestination.Get();
    if (pkDestination != nullptr && HasDisplayLayers())
    {
        pkDestination->InvalidateArea();
    }
    m_bActive = false;
    if (m_bDeleteSelf)
    {
        // Has to stay the last statement, as no member exists after it. It also requires that a
        // self-deleting transition was created with new.
        delete this;
    }
}

// fT is the elapsed time, fB the start value, fC the change and fD the duration: a start of 255
// with a change of -255 ends at 0.
float CGUITransitionBase::EaseOver(CGUIEasing::EasingType_t eEasing, float fT, float fB, float fC, float fD)
{
    // No curve at all is a cut: the values jump to their end, and the step that asked
    // ends the transition.
    if (eEasing == CGUIEasing::EASING_NONE)
    {
        m_bCut = true;
        return fB + fC;
    }
    // The end exactly, not a curve's rounding of it: a page a fraction of a pixel off its
    // place is drawn a pixel off.
    if (fD <= 0.0f || fT >= fD)
    {
        return fB + fC;
    }
    CGUIEasing kEasing;
    return kEasing(eEasing, fT, fB, fC, fD);
}

float CGUITransitionBase::SourceWidth() const
{
    const CGUIObject* pkSource = GetSource();
    return pkSource != nullptr ? pkSource->GetWidth() : CGUI::GetInstance().GetWidth();
}

float CGUITransitionBase::SourceHeight() const
{
    const CGUIObject* pkSource = GetSource();
    return pkSource != nullptr ? pkSource->GetHeight() : CGUI::GetInstance().GetHeight();
}

void CGUITransitionBase::BeginSnapshot(CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        pkObject->CreateSnapshot(0);
        pkObject->EnableSnapshotDrawing();
    }
}

// Works without a plane too, so a kind may call it for an object that never had a snapshot.
void CGUITransitionBase::EndSnapshot(CGUIObject* pkObject)
{
    if (pkObject != nullptr)
    {
        if (CGUIBitmapPlane* pkPlane = pkObject->GetBitmapPlane())
        {
            // Done while the plane still exists; the call below deletes it.
            pkPlane->ResetRotation();
        }
        pkObject->DisableSnapshotDrawing(true);
    }
}

// Stores edges, not sizes: x 10 and width 200 become 10 and 210, and RestoreRect subtracts to get
// 200 back. Both work in coordinates relative to the parent.
CGUIRect CGUITransitionBase::SetRectOf(const CGUIObject& kObject)
{
    return CGUIRect(kObject.GetRelXPos(), kObject.GetRelYPos(), kObject.GetRelXPos() + kObject.GetWidth(),
                    kObject.GetRelYPos() + kObject.GetHeight());
}

void CGUITransitionBase::RestoreRect(CGUIObject* pkObject, const CGUIRect& kRecorded)
{
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->SetRelXPos(kRecorded.m_fX1);
    pkObject->SetRelYPos(kRecorded.m_fY1);
    pkObject->SetWidth(kRecorded.m_fX2 - kRecorded.m_fX1);
    pkObject->SetHeight(kRecorded.m_fY2 - kRecorded.m_fY1);
}
