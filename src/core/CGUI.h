#pragma once

#include <atomic>

#include "core/CGUICompositeObject.h"
#include "zt/Zt_TListDoubleLinked.h"

// The root of the object tree; exactly one exists at a time. A composite without
// parent that covers the screen.
class CGUI : public CGUICompositeObject
{
public:
    // The root; null while none exists.
    static CGUI* ms_pkInstance;
    // Atomic: other threads and the SIGINT handler read or clear it.
    static std::atomic<bool> ms_bRunning;

    CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
         const ObjectHandle_t& eID);
    CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Deletes the whole tree while the root still exists, then shuts the services down.
    ~CGUI() override;

    // Calling it while no root exists is a programming error.
    static CGUI& GetInstance();

    bool FocusAny() override;
    // Called by every dying object but the root; an application root may override it.
    virtual void NotifyOfDestruction(const CGUIObject* /*pkObject*/) {}

    // Arrow-key focus movement over the tree.
    void FourWayFocusNext(CGUIObject::FourWayFocus_t eDirection);
    ObjectHandle_t GetNeighborID(const CGUIObject* pkObject, CGUIObject::FourWayFocus_t eDirection) const;

    // The state of the arrow-key search, which the candidates update.
    CGUIObject* GetBestCandidate() const { return m_pkBestCandidate; }
    unsigned int GetBestDistance() const { return m_uiBestDistance; }
    unsigned int GetMinDistance() const { return m_uiMinDistance; }
    void SetBestCandidate(CGUIObject* pkCandidate, unsigned int uiDistance);
    bool IsRefusedCandidate(const CGUIObject* pkObject) const;

private:
    CGUI(const CGUI&) = delete;
    CGUI& operator=(const CGUI&) = delete;

    void Init();
    void ResetFourWaySearch();

    unsigned int m_uiBestDistance;
    CGUIObject* m_pkBestCandidate;
    unsigned int m_uiMinDistance;
    Zt_TListDoubleLinked<CGUIObject*> m_kRefusedCandidates;
};
