#pragma once

#include "core/CGUIAnimatable.h"
#include "core/CGUIStreamableObject.h"
#include "core/ResourceIDs.h"
#include "dynamics/animations/CGUIAnimatedAttribute.h"
#include "zt/Zt_TIndexedList.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <initializer_list>
#include <memory>

class CGUIObject;
class CGUIAnimationObserver;

// Base of every timed animation. It registers itself with the animation handler,
// which owns it from then on, takes its progress from the timer's clock and tells
// its observers of every status change. Subclasses set the object's attributes in
// ApplyAnimation.
class CGUIAnimation : public CGUIAnimatable, public CGUIStreamableObject
{
public:
    static const char* const XMLTAG_ANIMATIONCLASSID;

    enum AnimationStatus_t : int
    {
        ANIMATION_RUNNING = 0,
        ANIMATION_PAUSED = 1,
        ANIMATION_STOPPED = 2,
        ANIMATION_FINISHED = 3,
        ANIMATION_DELETED = 4
    };

    CGUIAnimation();
    CGUIAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime,
                  bool bDeleteAfterFinish);
    ~CGUIAnimation() override;

    // The timer callback; the catch-up factor is ignored, progress comes from the clock.
    void DoAnimate(const float& fFactor) override;
    void StartAnimation() override;
    void StopAnimation() override;
    // Sets the object's attributes for the elapsed ms, which may pass the duration
    // on the last step.
    virtual void ApplyAnimation(unsigned int uiElapsed) = 0;
    // Called at every start before the clock starts.
    virtual void InitAttributes();
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    virtual void OnStatusChanged(AnimationStatus_t eStatus);

    void PauseAnimation();
    void ContinueAnimation();
    bool IsPaused() const { return m_bPaused; }
    // A running run whose time is up takes its last step now, as its timer call
    // would, so that one about to stop or restart it keeps its end state. May
    // delete this animation.
    void FinishIfDue();

    AnimationHandle_t GetID() const { return m_eID; }
    // Where a file gave the ID, as " (file 'A.xml', line 7)"; empty for an animation made in code.
    const Zt_String& GetIDPlace() const { return m_kIDPlace; }
    // The ID field only (the handler's lookups follow); the handler's SetID checks for
    // collisions first.
    void SetID(const unsigned int& uiID);
    unsigned int GetDuration() const { return m_uiDuration; }
    void SetDuration(unsigned int uiDuration) { m_uiDuration = uiDuration; }
    unsigned int GetStepTime() const { return m_uiStepTime; }
    void SetStepTime(unsigned int uiStepTime) { m_uiStepTime = uiStepTime; }
    bool GetDeleteAfterFinish() const { return m_bDeleteAfterFinish; }
    void SetDeleteAfterFinish(bool bDeleteAfterFinish) { m_bDeleteAfterFinish = bDeleteAfterFinish; }

    CGUIObject* GetAnimatedObject() const { return m_pkAnimatedObject; }
    void SetAnimatedObject(CGUIObject* pkObject) { m_pkAnimatedObject = pkObject; }
    ObjectHandle_t GetAnimatedObjectID() const { return m_eAnimatedObjectID; }
    void SetAnimatedObjectID(const ObjectHandle_t& eID)
    {
        m_eAnimatedObjectID = eID;
        m_kObjectIDPlace = Zt_String();
    }
    // Looks the object up by its ID under the root unless the pointer already
    // points at it; an ID of 0 keeps the pointer.
    void UpdateAnimatedObjectPointer();

    void AddAnimatedAttribute(CGUIAnimatedAttribute kAttribute);
    void RemoveAnimatedAttributes();
    // Replaces the list with the entries.
    void SetAnimatedAttributes(std::initializer_list<CGUIAnimatedAttribute> kEntries);
    // Throws the integer 0 for an index at or beyond the end.
    CGUIAnimatedAttribute& GetAnimatedAttribute(const unsigned int& uiIndex);
    unsigned int GetNumberOfAnimatedAttributes() const;

    void AddObserver(CGUIAnimationObserver* pkObserver);
    // Unless it observes already.
    void AddObserverOnce(CGUIAnimationObserver* pkObserver);
    // The first occurrence only.
    void RemoveObserver(CGUIAnimationObserver* pkObserver);

protected:
    // Registers with the handler, which assigns the ID.
    void Init();

    // The entry's curve at the elapsed time over this animation's duration.
    float EasedValue(const CGUIAnimatedAttribute& rkAttribute, unsigned int uiElapsed) const;
    // Sets one attribute of the animated object through its setter. Alpha takes the
    // low eight bits of the value saturated to an integer; NaN leaves it.
    void SetObjectAttribute(CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute, float fValue);
    // The step of the animations that drive object attributes: invalidate, set each
    // entry that DrivesAttribute picks to its eased value, invalidate. Nothing
    // without an object.
    void ApplyAttributeStep(unsigned int uiElapsed);
    // Whether the entry at the index is applied in a step, and to which attribute.
    virtual bool DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                                 CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const;

private:
    CGUIAnimation(const CGUIAnimation&) = delete;
    CGUIAnimation& operator=(const CGUIAnimation&) = delete;

    // Registers the timer callback with the step time, the handler's default when 0.
    void RunTimer();
    // UpdateAnimatedObjectPointer, and a line, once, when the ID names no object.
    void FindAnimatedObject();

    std::unique_ptr<Zt_TListDoubleLinked<CGUIAnimatedAttribute>> m_pkAnimatedAttributes;
    AnimationHandle_t m_eID;
    unsigned int m_uiDuration;
    unsigned int m_uiStepTime;
    unsigned int m_uiStartTime;
    unsigned int m_uiPausedElapsed;
    // Paused in the very millisecond of the start still counts as paused.
    bool m_bPaused;
    ObjectHandle_t m_eAnimatedObjectID;
    // Where a file named the object, for the line when it is not there; empty for IDs set in code.
    Zt_String m_kObjectIDPlace;
    Zt_String m_kIDPlace;
    CGUIObject* m_pkAnimatedObject;
    Zt_TIndexedList<CGUIAnimationObserver*> m_kObservers;
    bool m_bDeleteAfterFinish;
};

// Learns of the status changes of the animations it observes. A destroyed
// observer leaves every registered animation.
class CGUIAnimationObserver
{
public:
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) = 0;
    virtual ~CGUIAnimationObserver();
};
