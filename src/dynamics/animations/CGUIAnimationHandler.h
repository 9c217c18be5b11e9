#pragma once

#include "core/ResourceIDs.h"
#include "dynamics/animations/CGUIAnimationRegister.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

#include <set>

class CGUIObject;
class CGUIAnimation;
class CGUIAnimationObserver;
class CGUIAnimationChain;

// Owns every animation and animation chain under a numeric ID (the two kinds
// count apart): removing one deletes it. Keeps the
// default step time, decides what happens to the animations of a destroyed object,
// and reads and writes the animations file.
class CGUIAnimationHandler
{
public:
    // What happens to the animations of a destroyed object.
    enum DeletionPolicy_t : int
    {
        DELETION_POLICY_STOP = 0,
        DELETION_POLICY_DELETE = 1
    };

    static constexpr unsigned int cuiDefaultStepTime = 20;

    CGUIAnimationHandler();
    // Deletes every animation, then every chain.
    virtual ~CGUIAnimationHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    void DeInit();

    // Gives the animation a new ID and registers it; 0 for null.
    AnimationHandle_t AddAnimation(CGUIAnimation* pkAnimation);
    // Registers the animation under the ID it carries. Another animation with that
    // ID already registered wins: this one is logged and, if listed, deleted.
    void AddAnimationInternal(CGUIAnimation* pkAnimation);
    CGUIAnimation* GetAnimation(unsigned int uiID) const;
    // Logs and keeps the old ID when another animation has the new one.
    void SetID(CGUIAnimation* pkAnimation, const unsigned int& uiID);
    // Unlinks and deletes; false when it was not registered.
    bool RemoveAnimation(CGUIAnimation* pkAnimation);
    bool RemoveAnimation(const AnimationHandle_t& eID);
    void RemoveAllAnimations();
    void RemoveAllAnimations(CGUIObject* pkObject);
    void StopAllAnimations();
    // Also detaches them from the object.
    void StopAllAnimations(CGUIObject* pkObject);
    // The animations of the object, in registration order.
    Zt_TListDoubleLinked<CGUIAnimation*> GetAnimations(const CGUIObject* pkObject) const;
    // The same in reverse order; empty for null.
    Zt_TListDoubleLinked<CGUIAnimation*> GetAnimationsOfObject(CGUIObject* pkObject) const;
    bool ObjHasAnimations(const CGUIObject* pkObject) const;

    void SetDefaultSteptime(const unsigned int& uiStepTime) { m_uiDefaultStepTime = uiStepTime; }
    unsigned int GetDefaultStepTime() const { return m_uiDefaultStepTime; }
    void SetDeletionPolicy(const DeletionPolicy_t& ePolicy) { m_eDeletionPolicy = ePolicy; }
    DeletionPolicy_t GetDeletionPolicy() const { return m_eDeletionPolicy; }

    // Gives the chain a new ID and registers it.
    AnimationHandle_t AddAnimationChain(CGUIAnimationChain* pkChain);
    // Logs and leaves the chain out when another chain has its ID.
    void AddAnimationChainInternal(CGUIAnimationChain* pkChain);
    CGUIAnimationChain* GetAnimationChain(unsigned int uiID) const;
    const Zt_TListDoubleLinked<CGUIAnimationChain*>& GetAnimationChains() const
    {
        return m_kChains.GetList();
    }
    void SetID(CGUIAnimationChain* pkChain, const unsigned int& uiID);
    // Unlinks and deletes, with the animations it holds.
    bool RemoveAnimationChain(CGUIAnimationChain* pkChain);
    void RemoveAllAnimationChains();
    // An unknown ID does nothing.
    void StartAnimationChain(const unsigned int& uiID);
    void StopAnimationChain(const unsigned int& uiID);
    void StartAllAnimationChains();
    void StopAllAnimationChains();

    // Called by destructors: unlinks without deleting.
    void NotifyOfDestruction(CGUIAnimation* pkAnimation);
    void NotifyOfDestruction(CGUIAnimationChain* pkChain);
    // Called by an animation or chain before its ID field changes, so that the handler's lookups
    // by ID follow; nothing while no handler is made.
    static void NotifyOfIDChange(CGUIAnimation* pkAnimation, unsigned int uiNewID);
    static void NotifyOfIDChange(CGUIAnimationChain* pkChain, unsigned int uiNewID);
    // The observer leaves every animation.
    void NotifyOfDestruction(CGUIAnimationObserver* pkObserver);
    // Called by a dying GUI object: its animations are stopped and detached (policy
    // 0, and any unknown policy) or deleted (policy 1).
    void NotifyOfDestruction(CGUIObject* pkObject);

    // Adds the reader's suffix and the "animations_" prefix as the resource manager
    // says. False when the file is missing or broken; what was read stays.
    bool ReadAnimationsFromFile(const Zt_String& kName, const Zt_String& kNamedBy = Zt_String());
    void ReadFromStream();
    // False, and no file, when nothing is registered; throws CGUIException when
    // the file cannot be written.
    bool WriteAnimationsToFile(const Zt_String& kName);
    void WriteToStream();

    // Logs the error line unless it was logged before: an ID that names nothing is named once,
    // however often its file is read or its animation restarts.
    void ReportOnce(const Zt_String& kLine);

    // The next free ID counting up from the last registered one's; never 0.
    AnimationHandle_t GenerateAnimationId() const;
    AnimationHandle_t GenerateAnimationChainId() const;

private:
    CGUIAnimationHandler(const CGUIAnimationHandler&) = delete;
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&) = delete;

    void AssignNewId(CGUIAnimation* pkAnimation);
    void AssignNewId(CGUIAnimationChain* pkChain);

    // What a file that fails part way leaves unread, as a sentence.
    Zt_String NotRead() const;

    // Where reading a file stands: the animation and chain being read, of how many.
    struct ReadProgress_t
    {
        bool m_bCounted = false;
        unsigned int m_uiAnimation = 0;
        unsigned int m_uiAnimations = 0;
        bool m_bChainsCounted = false;
        unsigned int m_uiChain = 0;
        unsigned int m_uiChains = 0;
    };
    ReadProgress_t m_kProgress;

    CGUIAnimationRegister<CGUIAnimation> m_kAnimations;
    CGUIAnimationRegister<CGUIAnimationChain> m_kChains;
    DeletionPolicy_t m_eDeletionPolicy;
    unsigned int m_uiDefaultStepTime;
    // Ordered: a file may name many missing IDs.
    std::set<Zt_String> m_kReported;
};
