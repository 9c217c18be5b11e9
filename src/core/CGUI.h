#pragma once

#include <atomic>

#include "core/CGUICompositeObject.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIFakeMouseCursor;

// The root of the object tree and the owner of the main loop; exactly one exists
// at a time. A composite without parent that covers the screen.
//
// Threads: the thread that runs the loop (the GUI thread) owns the tree; the objects, the
// lookups (GetObjectByID), the event handler, the timer, the resource tables and drawing
// have no lock. Other threads may call only: Quit; CGUIDataPool::Set, Get, GetQuantity and
// SetQuantity; CGUICommandHandler::Execute and the command setters SetTimeUntilNextExecution
// and SetPriority; CGUIInputMedia::StopIdle, and AddEvent when the input media is
// multithreaded (the SDL2 one is); CGUITrace::Log. A worker that changes the tree hands a command to Execute
// or a value to the data pool instead, and the change runs on the GUI thread. The registry
// makes services on first use without a lock, so a worker reaches only services that exist
// already (the command handler does after the first pass of the loop, or once the runtime's
// start-up has made it before building the root).
class CGUI : public CGUICompositeObject
{
public:
    static constexpr unsigned int ORVANE_VERSION_MAJOR = 2;
    static constexpr unsigned int ORVANE_VERSION_MINOR = 6;
    static constexpr unsigned int ORVANE_VERSION_REVISION = 7285;

    // The root; null while none exists.
    static CGUI* ms_pkInstance;
    // Atomic and lock-free: other threads read it and the SIGINT handler clears it.
    static std::atomic<bool> ms_bRunning;
    // Set by Quit and kept until Run has seen it, so that a quit asked for while the
    // root loads, or before it is built, is not undone by Run setting the running flag.
    // A root deleted without running drops it.
    static std::atomic<bool> ms_bQuitPending;

    CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
         const ObjectHandle_t& eID);
    CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID);
    // Deletes the whole tree while the root still exists, then shuts the services down.
    ~CGUI() override;

    // Calling it while no root exists is a programming error: it logs an ERROR line and
    // stops the program.
    static CGUI& GetInstance();

    // Runs passes until Quit; returns the running flag (false).
    bool Run();
    // One pass of the main loop; returns the running flag at its end.
    bool RunOnce();
    // Ends the loop after the pass in progress; asked before Run, or before the root is
    // built, Run ends before its first pass (unless the root is deleted first). Any
    // thread; safe in a signal handler, so it only writes flags and wakes a waiting loop
    // through CGUIInputMedia::WakeForQuit.
    static void Quit();
    // How long the next pass may wait for input: 0 with data-pool notifications
    // waiting, else the smallest idle time of timer, commands and event handler.
    unsigned int GetIdleTime() const;

    bool FocusAny() override;
    bool ShowsHighlightOrFocus() const override { return false; }
    // The drawn cursor goes above the whole tree.
    void DoPostDraw() override;

    // The drawn mouse cursor; enabling twice keeps the existing one.
    void EnableMouseCursor();
    void DisableMouseCursor();
    // Ignored without a cursor.
    void SetCursorImage(const ImageResource_t& eImage);
    CGUIFakeMouseCursor* GetMouseCursor() const { return m_pkMouseCursor; }

    // Quit; the SIGINT handler calls it, so an override must stay signal-safe.
    virtual void RequestQuit();
    // Called by every dying object but the root; an application root may override it.
    virtual void NotifyOfDestruction(const CGUIObject* /*pkObject*/) {}
    // The hook of the call-API command.
    virtual void DoCallAPI(const Zt_String& /*kAPI*/, const Zt_String& /*kParameter*/) {}
    // Loads a dialog with a reader of the factory manager's streaming mode; the
    // tree is added to no parent. Null after logging when loading fails.
    virtual CGUIObject* LoadDialog(const Zt_String& kFileName, bool& rbFlag, unsigned int& ruiValue);

    // major x 2^24 + minor x 2^16 + revision.
    static unsigned int GetVersion();
    // "2.6.7285", built once.
    static const Zt_String& GetVersionString();
    static Zt_String GetPlatformString();
    static void PrintLibraryInformation();

    // Arrow-key focus movement over the tree.
    void FourWayFocusNext(CGUIObject::FourWayFocus_t eDirection);
    ObjectHandle_t GetNeighborID(const CGUIObject* pkObject, CGUIObject::FourWayFocus_t eDirection) const;

    // The state of the arrow-key search, which the candidates update.
    unsigned int GetBestDistance() const { return m_uiBestDistance; }
    unsigned int GetMinDistance() const { return m_uiMinDistance; }
    void SetBestCandidate(CGUIObject* pkCandidate, unsigned int uiDistance);
    bool IsRefusedCandidate(const CGUIObject* pkObject) const;

protected:
    // The idle time the last pass left for the next one's wait.
    static unsigned int GetStoredIdleTime() { return ms_uiIdleTime; }

private:
    CGUI(const CGUI&) = delete;
    CGUI& operator=(const CGUI&) = delete;

    void Init();
    void ResetFourWaySearch();

    unsigned int m_uiBestDistance;
    CGUIObject* m_pkBestCandidate;
    unsigned int m_uiMinDistance;
    Zt_TListDoubleLinked<CGUIObject*> m_kRefusedCandidates;
    // Owned; null unless enabled.
    CGUIFakeMouseCursor* m_pkMouseCursor;

    static unsigned int ms_uiIdleTime;
};
