#pragma once

class CGUIObject;

// Runs the animations and animation chains.
class CGUIAnimationHandler
{
public:
    // What happens to the animations of a destroyed object.
    enum DeletionPolicy_t : int
    {
        DELETION_POLICY_STOP = 0,
        DELETION_POLICY_DELETE = 1
    };

    CGUIAnimationHandler();
    virtual ~CGUIAnimationHandler();

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    void SetDeletionPolicy(const DeletionPolicy_t& ePolicy) { m_eDeletionPolicy = ePolicy; }
    DeletionPolicy_t GetDeletionPolicy() const { return m_eDeletionPolicy; }

    // Called by a dying GUI object: its animations are stopped or removed, as the
    // deletion policy says.
    void NotifyOfDestruction(CGUIObject* pkObject);

private:
    CGUIAnimationHandler(const CGUIAnimationHandler&) = delete;
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&) = delete;

    DeletionPolicy_t m_eDeletionPolicy;
};
