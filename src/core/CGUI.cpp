/*
 * Holds the single root object of the GUI and runs its main loop. Each pass of RunOnce fetches one
 * event, lets the event handler, commands, timers, data pool and connections work, redraws, and
 * then computes how long the next pass may wait for input. Quit may come from a signal handler, so
 * it speaks to the loop through two atomic flags. The constructor registers the root and the
 * destructor takes the managers down in a fixed order. The rest loads dialogs, reports the version
 * and moves the focus in four directions.
 */
#include "core/CGUI.h"

#include "core/CGUIStreamReader.h"

#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIConnectionHandler.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIFakeMouseCursor.h"
#include "core/CGUIProfiler.h"
#include "core/GUIServices.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/CaughtException.h"
#include "core/UpperLayerCalls.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include "zt/StringOperations.h"

#include <cassert>
#include <cstdlib>
#include <new>

using GUIServices::LogError;

namespace
{
// Inside a catch block: the stage's line with what the application's code there threw (a
// behaviour's or layouter's, an animation's callback, a data-pool observer, a connection device).
void LogCaught(const char* pcStage, const Zt_String& kWhere = Zt_String())
{
    LogError(Zt_String(pcStage) + NCaught::Text() + "." + kWhere + "\n");
}
} // namespace

// RequestQuit runs in a signal handler, where only lock-free atomics are safe.
static_assert(std::atomic<bool>::is_always_lock_free, "the running flag must be lock-free");

// Set at the end of Init and cleared by the destructor; it is what limits the program to one root
// at a time.
CGUI* CGUI::ms_pkInstance = nullptr;
std::atomic<bool> CGUI::ms_bRunning(false);
// Remembers a quit that ms_bRunning alone would lose, because RunOnce sets that flag to true at
// its start.
std::atomic<bool> CGUI::ms_bQuitPending(false);
// Worked out at the end of a pass and handed to GetEvent at the start of the next one.
unsigned int CGUI::ms_uiIdleTime = 0;

namespace
{
void LogInfo(const Zt_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("INFO: "), kMessage);
}

// Deletes the pass's event however the pass ends.
class CEventOwner
{
public:
    explicit CEventOwner(CGUIEvent* pkEvent) : m_pkEvent(pkEvent) {}
    ~CEventOwner() { delete m_pkEvent; }
    CGUIEvent* Get() const { return m_pkEvent; }

private:
    // Copying is closed off, as two owners would delete the same event twice.
    CEventOwner(const CEventOwner&) = delete;
    CEventOwner& operator=(const CEventOwner&) = delete;

    CGUIEvent* m_pkEvent;
};
} // namespace

CGUI::CGUI(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, fX, fY, fWidth, fHeight, eID), m_uiBestDistance(0xFFFFFFFFu),
      m_pkBestCandidate(nullptr), m_uiMinDistance(0), m_pkMouseCursor(nullptr)
{
    Init();
}

CGUI::CGUI(const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, kRect, eID), m_uiBestDistance(0xFFFFFFFFu), m_pkBestCandidate(nullptr),
      m_uiMinDistance(0), m_pkMouseCursor(nullptr)
{
    Init();
}

void CGUI::Init()
{
    // Checked before the resets below, which would otherwise wipe the focus request and the data
    // pool of the root already running.
    if (ms_pkInstance != nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "), Zt_String("Trying to create a second instance of CGUI!\n"));
        throw CGUIException();
    }
    m_pkMouseCursor = nullptr;
    ms_pkFocusTerminatingObj = nullptr;
    ms_pkFirstRequestedObj = nullptr;
    // A quit asked before this root existed (a Ctrl-C during start-up) stays for Run.
    ms_bRunning = false;
    CGUIStreamReader::ResumeLoading();
    CGUIDataPool::Init();
    NUpperLayer::ResetTextMarks();
    // Registered last, so that a step above that throws leaves no half-built root behind as the
    // instance.
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    // A refused second root never became the instance and shuts nothing down.
    if (ms_pkInstance != this)
    {
        return;
    }
    // The cursor and the children go while the instance and the managers still exist: a
    // CGUISlider, for one, returns its images to the resource manager when it is destroyed.
    DisableMouseCursor();
    RemoveAllChildren();
    ms_pkInstance = nullptr;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The command handler and the graphics wrapper are asked for only if they are there, so that a
    // root can also go before start-up has set them.
    if (rkRegistry.HasCommandHandler())
    {
        rkRegistry.GetCommandHandler().DeInit();
    }
    if (rkRegistry.HasGfxWrap())
    {
        rkRegistry.GetGfxWrap().DeInit();
    }
    rkRegistry.GetResourceManager().DeInit();
    rkRegistry.GetResourceFileHandler().DeInit();
    CGUIFileSysWrap::GetInstance().DeInit();
    CGUIConnectionHandler::DeleteInstance();
    CGUIDataPool::DeInit();
    // Comes after all the DeInit calls, since they reach their managers through the registry.
    rkRegistry.DeleteInstances();
    // A stop asked of this root's loads is no stop of the next root's, nor is a quit that
    // this root's Run never saw.
    CGUIStreamReader::ResumeLoading();
    ms_bQuitPending = false;
}

CGUI& CGUI::GetInstance()
{
    if (ms_pkInstance == nullptr)
    {
        // Said before the stop, so that a release build does not end without a word, also when
        // it comes before start-up has given the trace an output.
        GUIServices::Trace().LogLastWords(
            Zt_String("ERROR: "),
            Zt_String(
                "CGUI::GetInstance: There is no root object (CGUI): none was built yet, or it is gone.\n"));
        assert(ms_pkInstance != nullptr);
        // Where NDEBUG removes the assert, this keeps the code from going on to dereference the
        // null pointer.
        std::abort();
    }
    return *ms_pkInstance;
}

bool CGUI::Run()
{
    // With a quit already pending the loop body is not entered at all.
    ms_bRunning = !ms_bQuitPending;
    while (ms_bRunning && RunOnce())
    {
    }
    // The quit has been obeyed; left set, it would end the next Run before its first pass.
    ms_bQuitPending = false;
    return ms_bRunning;
}

// Does one pass and returns whether another should follow, so an application can also drive the
// loop itself. Event handling, timers, data pool, connections and redraw each have their own try
// block: an exception in one is logged and the later stages still run.
bool CGUI::RunOnce()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    ms_bRunning = true;
    CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
    rkProfiler.BeginLoop();
    CEventOwner kEvent(rkRegistry.GetInputMedia().GetEvent(ms_uiIdleTime));

    rkProfiler.BeginProcess();
    // Cleared once used, so a pass that starts before this one has computed a new value does not
    // wait by the old one.
    ms_uiIdleTime = 0;
    // Taken after GetEvent, so that the time spent waiting for input does not count as work.
    const unsigned int uiStart = rkRegistry.GetTimer().GetTime();

    try
    {
        rkRegistry.GetEventHandler().HandleEvent(kEvent.Get());
    }
    catch (...)
    {
        LogCaught("CGUI::RunOnce: Caught an exception during event handling: ");
    }
    if (m_pkMouseCursor != nullptr)
    {
        m_pkMouseCursor->Update();
    }
    // Guards each command itself.
    rkRegistry.GetCommandHandler().Process();
    try
    {
        rkRegistry.GetTimer().Process();
    }
    catch (...)
    {
        LogCaught("CGUI::RunOnce: Caught an exception during timer processing: ");
    }
    try
    {
        CGUIDataPool::ProcessNotifications();
    }
    catch (...)
    {
        LogCaught("CGUI::RunOnce: Caught an exception during DataPool processing: ",
                  CGUIDataPool::TakeFailedDelivery());
    }
    try
    {
        rkRegistry.GetConnectionHandler().ProcessConnections();
    }
    catch (...)
    {
        LogCaught("CGUI::RunOnce: Caught an exception during Connection processing: ");
    }
    try
    {
        // Redraws after the stages above, so that what they changed shows in the same pass.
        rkRegistry.GetGfxWrap().RedrawGUI();
    }
    catch (...)
    {
        LogCaught("CGUI::RunOnce: An error occurred while redrawing the GUI: ");
    }
    rkRegistry.GetResourceManager().PrefetchNow();

    const unsigned int uiIdle = GetIdleTime();
    // Unsigned subtraction gives the right span even when the timer wraps: from 0xFFFFFFF0 to 0x10
    // it is 32.
    const unsigned int uiElapsed = rkRegistry.GetTimer().GetTime() - uiStart;
    // The work done already counts against the wait: an idle time of 100 with 30 elapsed leaves
    // 70. With 20 and 30 the result has to be 0, as the unsigned difference would wrap to a huge
    // wait.
    ms_uiIdleTime = uiIdle < uiElapsed ? 0 : uiIdle - uiElapsed;
    rkProfiler.EndLoop();

    // A quit between the previous pass's end and this pass's start was overwritten above.
    if (ms_bQuitPending)
    {
        ms_bRunning = false;
    }
    return ms_bRunning;
}

void CGUI::DoPostDraw()
{
    if (m_pkMouseCursor != nullptr)
    {
        m_pkMouseCursor->DoDraw();
    }
}

// Calling it again keeps the existing cursor and its image.
void CGUI::EnableMouseCursor()
{
    if (m_pkMouseCursor == nullptr)
    {
        // Out of memory: no cursor is drawn, and the next call tries again.
        m_pkMouseCursor = new (std::nothrow) CGUIFakeMouseCursor();
        if (m_pkMouseCursor != nullptr)
        {
            m_pkMouseCursor->Update();
        }
    }
}

void CGUI::DisableMouseCursor()
{
    CGUIFakeMouseCursor* pkCursor = m_pkMouseCursor;
    // Cleared before the delete, so nothing that runs during it can reach the dying cursor through
    // this member.
    m_pkMouseCursor = nullptr;
    delete pkCursor;
}

void CGUI::SetCursorImage(const ImageResource_t& eImage)
{
    // Without an enabled cursor the image is dropped, not kept for a later one, so enable the
    // cursor first.
    if (m_pkMouseCursor != nullptr)
    {
        m_pkMouseCursor->SetCursorImage(eImage);
    }
}

// Also runs inside a signal handler through RequestQuit, so keep locks, allocation and logging out
// of it.
void CGUI::Quit()
{
    // Set before ms_bRunning: a pass that starts between the two lines turns ms_bRunning back on
    // but still finds this flag at its end.
    ms_bQuitPending = true;
    ms_bRunning = false;
    // The loop may be waiting for input in GetEvent and would see the flags only after that wait.
    CGUIInputMedia::WakeForQuit();
}

void CGUI::RequestQuit()
{
    Quit();
}

// Returns the shortest of the three managers' idle times, so that none is served late: 50, 20 and
// 80 give 20. Waiting data-pool notifications make it 0, as the next pass has work at once.
unsigned int CGUI::GetIdleTime() const
{
    if (CGUIDataPool::HasPendingNotifications())
    {
        return 0;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    unsigned int uiIdle = rkRegistry.GetTimer().GetIdleTime();
    const unsigned int uiCommands = rkRegistry.GetCommandHandler().GetIdleTime();
    if (uiCommands < uiIdle)
    {
        uiIdle = uiCommands;
    }
    const unsigned int uiEvents = rkRegistry.GetEventHandler().GetIdleTime();
    if (uiEvents < uiIdle)
    {
        uiIdle = uiEvents;
    }
    return uiIdle;
}

// Returns null when loading fails, whatever was thrown; no exception from the load gets out.
// rbFlag is set to false in every case, and the third parameter is not used.
CGUIObject* CGUI::LoadDialog(const Zt_String& kFileName, bool& rbFlag, unsigned int& /*ruiValue*/)
{
    rbFlag = false;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The reader puts itself on the reader stack; deleted on every path.
    CGUIStreamReader* pkReader = nullptr;
    // The reader has to match the streaming mode and exist before LoadDialogFromFile is called,
    // since the loading code finds it on the reader stack.
    if (rkRegistry.GetFactoryManager().GetStreamingMode() == FILETYPE_XML)
    {
        pkReader = new (std::nothrow) CGUIStreamReaderXML();
    }
    else
    {
        pkReader = new (std::nothrow) CGUIStreamReaderBinary();
    }
    CGUIObject* pkDialog = nullptr;
    try
    {
        if (pkReader == nullptr)
        {
            // Sends a failed allocation down the same path as a failed load, so it is logged there
            // too.
            throw CGUIException();
        }
        pkDialog = rkRegistry.GetFactoryManager().LoadDialogFromFile(kFileName);
    }
    catch (...)
    {
        // The loader's line about a file that cannot be opened names who named the dialog,
        // when someone in particular did: it says all then.
        if (pkReader == nullptr || rkRegistry.GetFactoryManager().GetDialogNamer().IsEmpty())
        {
            rkRegistry.GetTrace().Log(Zt_String("ERROR: "), Zt_String("could not load dialog '") +
                                                                StringOperations::Quoted(kFileName) +
                                                                Zt_String("'.\n"));
        }
        pkDialog = nullptr;
    }
    delete pkReader;
    return pkDialog;
}

unsigned int CGUI::GetVersion()
{
    // Major takes the top 8 bits, minor the next 8 and the revision the low 16: 2.3.5 would give
    // 0x02030005. A revision above 65535 would spill into the minor number.
    return (ORVANE_VERSION_MAJOR << 24) + (ORVANE_VERSION_MINOR << 16) + ORVANE_VERSION_REVISION;
}

const Zt_String& CGUI::GetVersionString()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const Zt_String s_kVersion = Zt_String(ORVANE_VERSION_MAJOR) + "." +
                                        Zt_String(ORVANE_VERSION_MINOR) + "." +
                                        Zt_String(ORVANE_VERSION_REVISION);
    return s_kVersion;
}

Zt_String CGUI::GetPlatformString()
{
    return Zt_String("X64, Linux, GCC");
}

void CGUI::PrintLibraryInformation()
{
    LogInfo(Zt_String("Running Orvane rev.") + GetVersionString() + "\n");
    LogInfo(Zt_String("Platform: ") + GetPlatformString() + "\n");
    LogInfo(Zt_String("This library was built with the following configuration:\n"));
    // These configuration lines are fixed text and do not test the macros they name; they have to
    // be kept in step with the build by hand.
    LogInfo(Zt_String("ReadFromStream enabled   (ORVANE_STREAM_GUI)\n"));
    LogInfo(Zt_String("WriteToStream enabled    (ORVANE_WRITE_GUI)\n"));
    LogInfo(Zt_String("RTTI enabled             (ORVANE_USE_RTTI)\n"));
    LogInfo(Zt_String("Animations enabled       (ORVANE_ANIMATION_ACTIVE)\n"));
    LogInfo(Zt_String("MJPEG enabled            (ORVANE_MJPEG_ACTIVE)\n"));
    switch (static_cast<int>(Zt_String().GetFormat()))
    {
    case Zt_String::eASCII:
        LogInfo(Zt_String("Zt String format ASCII  (ZT_STRING_FORMAT_ASCII)\n"));
        break;
    case Zt_String::eUTF8:
        LogInfo(Zt_String("Zt String format UTF8   (ZT_STRING_FORMAT_UTF8)\n"));
        break;
    case Zt_String::eUTF16:
        LogInfo(Zt_String("Zt String format UTF16  (ZT_STRING_FORMAT_UTF16)\n"));
        break;
    default:
        LogInfo(Zt_String("Zt String format unknown \n"));
        break;
    }
    LogInfo(Zt_String("\n"));
}

bool CGUI::FocusAny()
{
    if (CGUICompositeObject::FocusAny())
    {
        return true;
    }
    // No object below the root took the focus, so the event handler is told that there is none.
    CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    return false;
}

// Takes the pair without comparing; the caller has to have found the candidate better than the
// present best. Both values are set together because FourWayFocusNext uses the distance as the
// minimum for the next search if the candidate refuses.
void CGUI::SetBestCandidate(CGUIObject* pkCandidate, unsigned int uiDistance)
{
    m_pkBestCandidate = pkCandidate;
    m_uiBestDistance = uiDistance;
}

bool CGUI::IsRefusedCandidate(const CGUIObject* pkObject) const
{
    // The list holds non-const pointers, hence the cast; the object is only compared by address.
    return m_kRefusedCandidates.GetFind(const_cast<CGUIObject*>(pkObject)).GetNode() != nullptr;
}

void CGUI::ResetFourWaySearch()
{
    // The largest unsigned value, so that a first candidate at a smaller distance beats it.
    m_uiBestDistance = 0xFFFFFFFFu;
    m_pkBestCandidate = nullptr;
    m_uiMinDistance = 0;
    m_kRefusedCandidates.RemoveAll();
}

ObjectHandle_t CGUI::GetNeighborID(const CGUIObject* pkObject, CGUIObject::FourWayFocus_t eDirection) const
{
    switch (eDirection)
    {
    case FOURWAY_LEFT:
        return pkObject->GetNeighborLeft();
    case FOURWAY_RIGHT:
        return pkObject->GetNeighborRight();
    case FOURWAY_UP:
        return pkObject->GetNeighborTop();
    case FOURWAY_DOWN:
        return pkObject->GetNeighborBottom();
    }
    // Reached for a direction outside the four cases; 0 then stands for no neighbour.
    return ObjectHandle_t(0);
}

// Moves the focus one step in a direction, in two stages: first along the explicitly set
// neighbours, then by a search for the best candidate. When nothing accepts, no other object has
// been given the focus by this call. The search results pass through the members that
// SetBestCandidate fills, so they are reset at the start.
void CGUI::FourWayFocusNext(CGUIObject::FourWayFocus_t eDirection)
{
    ResetFourWaySearch();
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIObject* pkFocussed = rkHandler.GetFocussedObject();
    if (pkFocussed == nullptr)
    {
        return;
    }

    // Explicit neighbours first; a refusing target passes on to its own neighbour.
    // A ring of refusing neighbours ends the chain like a missing neighbour does,
    // instead of going round for ever.
    Zt_TListDoubleLinked<CGUIObject*> kVisited;
    // If B and C refuse and name each other as neighbours, the chain runs B, C and stops at the
    // second B, which is already in kVisited.
    for (CGUIObject* pkTarget = GetObjectByID(GetNeighborID(pkFocussed, eDirection), false);
         pkTarget != nullptr && kVisited.GetFind(pkTarget).GetNode() == nullptr;
         pkTarget = GetObjectByID(GetNeighborID(pkTarget, eDirection), false))
    {
        // A chain that leads back to the focussed object counts as settled: the focus stays and no
        // search follows.
        if (pkTarget == pkFocussed || pkTarget->RequestFocus())
        {
            return;
        }
        kVisited.AddAtEnd(pkTarget);
    }

    CGUIObject* pkArea = nullptr;
    // Looks for the nearest focus boundary, starting with the focussed object itself and going up
    // through its parents; the first search is confined to it.
    for (CGUIObject* pkObject = pkFocussed; pkObject != nullptr && pkArea == nullptr;
         pkObject = pkObject->GetParent())
    {
        if (pkObject->IsFocusBoundary())
        {
            pkArea = pkObject;
        }
    }
    if (pkArea != nullptr)
    {
        pkArea->FourWayNext(eDirection);
    }
    else
    {
        FourWayNext(eDirection);
    }

    // Each refusal starts another search, with the refused distance as the new minimum. The list
    // of refused objects is needed as well, because distance alone cannot tell a refused object
    // from another one equally far away. The loop comes to an end because the search can leave out
    // what IsRefusedCandidate reports.
    while (m_pkBestCandidate != nullptr)
    {
        if (m_pkBestCandidate->RequestFocus())
        {
            return;
        }
        m_kRefusedCandidates.Add(m_pkBestCandidate);
        m_uiMinDistance = m_uiBestDistance;
        m_uiBestDistance = 0xFFFFFFFFu;
        m_pkBestCandidate = nullptr;
        FourWayNext(eDirection);
    }
}
