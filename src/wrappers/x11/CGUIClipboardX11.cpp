// The clipboard's X11 side: the connection of the GUI thread, the requestor and
// the owner threads' lifecycle.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "wrappers/CGUIClipboard.h"
#include "wrappers/x11/CClipboardThread.h"
#include "wrappers/x11/CClipboardX11Errors.h"
#include "zt/StringOperations.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_Output.h"
#include "zt/Zt_Printf.h"
#include "zt/Zt_Time.h"
#include <new>

namespace
{
// How long GetString waits for the selection owner's next answer.
constexpr unsigned int kAnswerTimeoutMs = 3000;
// How long the destructor waits for owner threads to end on their own.
constexpr unsigned int kOwnerEndTimeoutMs = 2000;

// States of one read. A request moves eIdle to eRequested, and the answer leads back to eIdle or
// on to eIncremental; eRetry makes GetString ask again. eIdle stands both for not yet asked and
// for finished, so GetString makes the first call before its loop tests the state.
enum TransferState_t
{
    eIdle,
    eRequested,
    eRetry,
    eIncremental
};

unsigned long long NowMs()
{
    return Zt_GetMicroSec(Zt_GetTicks64()) / 1000;
}

// A window property as XGetWindowProperty reports it.
struct Property_t
{
    Atom ulType = None;
    int iFormat = 0;
    unsigned long ulItems = 0;
    unsigned long ulBytesLeft = 0;
    unsigned char* pucData = nullptr;
};

// Asks for none of the bytes: what comes back is the type, the format and the size.
Property_t PeekProperty(Display* pkDisplay, Window ulWindow, Atom ulProperty)
{
    Property_t kProperty;
    // With a length of 0 the value stays on the server and ulBytesLeft reports its full size in
    // bytes. A property that does not exist gives the type None and the format 0, which the
    // callers' tests for format 8 turn away.
    XGetWindowProperty(pkDisplay, ulWindow, ulProperty, 0, 0, False, AnyPropertyType, &kProperty.ulType,
                       &kProperty.iFormat, &kProperty.ulItems, &kProperty.ulBytesLeft, &kProperty.pucData);
    // Xlib may allocate a buffer even for zero items. The pointer is reset so that the returned
    // copy does not refer to freed memory.
    if (kProperty.pucData != nullptr)
    {
        XFree(kProperty.pucData);
        kProperty.pucData = nullptr;
    }
    return kProperty;
}

// Fetches ulBytes bytes of the property; the caller frees pucData with XFree.
Property_t FetchProperty(Display* pkDisplay, Window ulWindow, Atom ulProperty, unsigned long ulBytes)
{
    Property_t kProperty;
    // The length is counted in units of four bytes and rounded up: for 10 bytes it asks for 3
    // units, room for 12, and gets the 10 that exist.
    XGetWindowProperty(pkDisplay, ulWindow, ulProperty, 0, static_cast<long>((ulBytes + 3) / 4), False,
                       AnyPropertyType, &kProperty.ulType, &kProperty.iFormat, &kProperty.ulItems,
                       &kProperty.ulBytesLeft, &kProperty.pucData);
    return kProperty;
}
} // namespace

// Lives on GetString's stack and is filled by GetX11Clipboard. GetString frees the buffer at the
// end, whatever the outcome. m_ulSize leaves out the terminating zero that is stored behind the
// text.
struct CGUIClipboard::Transfer_t
{
    TransferState_t m_eState;
    unsigned char* m_pucBuffer;
    unsigned long m_ulSize;
    // The receive buffer could not be had: the text is lost.
    bool m_bFailed;
};

CGUIClipboard::CGUIClipboard()
    : m_pkDisplay(nullptr), m_ulWindow(0), m_pkOwnerThread(nullptr), m_pkRetired(nullptr),
      m_bOwnerStarted(false), m_ulAtomClipboard(0), m_ulAtomOut(0), m_ulAtomIncr(0), m_ulAtomUTF8(0),
      m_ulAtomEnd(0)
{
    m_pkDisplay = XOpenDisplay(nullptr);
    if (m_pkDisplay == nullptr)
    {
        Zt_PlatformStringOut("Error: Can't connect to X server.\n");
        // m_pkOwnerThread stays null, so PutString keeps the text in m_kLocalText and GetString
        // returns it from there: copy and paste still work within the program.
        return;
    }
    CClipboardX11Errors::Watch(m_pkDisplay);
    m_ulWindow = XCreateSimpleWindow(m_pkDisplay, DefaultRootWindow(m_pkDisplay), 0, 0, 1, 1, 0, 0, 0);
    // Incremental answers arrive as changes of our property.
    XSelectInput(m_pkDisplay, m_ulWindow, PropertyChangeMask);
    m_ulAtomClipboard = CClipboardThread::GetClipboardAtom(m_pkDisplay);
    m_ulAtomOut = XInternAtom(m_pkDisplay, "XCLIP_OUT", False);
    m_ulAtomIncr = XInternAtom(m_pkDisplay, "INCR", False);
    m_ulAtomUTF8 = XInternAtom(m_pkDisplay, "UTF8_STRING", False);
    m_ulAtomEnd = XInternAtom(m_pkDisplay, CClipboardThread::ms_pcEndAtomName, False);
    // Only created here. It takes the selection once PutString has given it a text and started it,
    // so opening the clipboard leaves another client's selection alone.
    m_pkOwnerThread = new (std::nothrow) CClipboardThread(m_ulWindow);
}

// A started owner is put at the head of the retired chain, so that one call of EndOwnerThreads
// ends them all. Window and connection must outlive that call, because the end message travels
// through them.
CGUIClipboard::~CGUIClipboard()
{
    if (m_pkOwnerThread != nullptr)
    {
        CClipboardThread* pkChain = m_pkRetired;
        m_pkRetired = nullptr;
        if (m_bOwnerStarted)
        {
            m_pkOwnerThread->m_pkNextRetired = pkChain;
            pkChain = m_pkOwnerThread;
        }
        else
        {
            delete m_pkOwnerThread;
        }
        m_pkOwnerThread = nullptr;
        EndOwnerThreads(pkChain);
    }
    if (m_pkDisplay != nullptr)
    {
        CClipboardX11Errors::Unwatch(m_pkDisplay);
        XCloseDisplay(m_pkDisplay);
        m_pkDisplay = nullptr;
    }
}

// An owner object serves one text. A started one therefore moves to the retired list and a new one
// takes its place, while one that was never started is used again with the new text.
void CGUIClipboard::PutString(const Zt_String& kText)
{
    if (m_pkOwnerThread == nullptr)
    {
        m_kLocalText = kText;
        return;
    }
    ReapOwnerThreads();
    if (m_bOwnerStarted)
    {
        // The running owner ends by itself on the SelectionClear that the new owner
        // causes; it keeps its object, and its text, until then.
        m_pkOwnerThread->m_pkNextRetired = m_pkRetired;
        m_pkRetired = m_pkOwnerThread;
        m_pkOwnerThread = new (std::nothrow) CClipboardThread(m_ulWindow);
        m_bOwnerStarted = false;
    }
    m_pkOwnerThread->SetClipboardString(kText);
    // If the start fails, the flag stays false and the next PutString tries the same object again
    // instead of retiring it.
    m_bOwnerStarted = m_pkOwnerThread->Start(nullptr) == 0;
    // Lets the new owner take the selection before anyone asks for it.
    Zt_Wait(100, 0);
}

// Frees the retired owners that have ended and steps over those still running, which a later call
// picks up. ppkLink points at the pointer that leads to the current thread, m_pkRetired or a
// predecessor's m_pkNextRetired, so the head of the list is unlinked like any other element.
void CGUIClipboard::ReapOwnerThreads()
{
    CClipboardThread** ppkLink = &m_pkRetired;
    while (*ppkLink != nullptr)
    {
        CClipboardThread* pkThread = *ppkLink;
        if (pkThread->m_bRunning)
        {
            ppkLink = &pkThread->m_pkNextRetired;
            continue;
        }
        *ppkLink = pkThread->m_pkNextRetired;
        pkThread->WaitForShutdown();
        delete pkThread;
    }
}

// Takes over the chain and deletes every object in it, so the caller must not keep a pointer into
// it. The end message is repeated until no thread runs or kOwnerEndTimeoutMs has passed; threads
// still running then are logged and terminated. An empty chain sends nothing and returns.
void CGUIClipboard::EndOwnerThreads(CClipboardThread* pkChain)
{
    unsigned long long ullDeadline = NowMs() + kOwnerEndTimeoutMs;
    for (;;)
    {
        bool bRunning = false;
        for (CClipboardThread* pkThread = pkChain; pkThread != nullptr; pkThread = pkThread->m_pkNextRetired)
        {
            bRunning = bRunning || pkThread->m_bRunning;
        }
        if (!bRunning || NowMs() >= ullDeadline)
        {
            break;
        }
        // Every owner listens on our window; one that has not started listening yet
        // gets the next message.
        XEvent kEvent = {};
        kEvent.xclient.type = ClientMessage;
        kEvent.xclient.display = m_pkDisplay;
        kEvent.xclient.window = m_ulWindow;
        kEvent.xclient.message_type = m_ulAtomEnd;
        kEvent.xclient.format = 32;
        // The server passes the event to every client that selected StructureNotifyMask on this
        // window, as each owner does in Execute. One send thus reaches all of them.
        XSendEvent(m_pkDisplay, m_ulWindow, False, StructureNotifyMask, &kEvent);
        XFlush(m_pkDisplay);
        Zt_Wait(20, 0);
    }
    while (pkChain != nullptr)
    {
        CClipboardThread* pkThread = pkChain;
        // The link must be read before the object that holds it is deleted.
        pkChain = pkThread->m_pkNextRetired;
        if (pkThread->m_bRunning)
        {
            CGUIComponentManager::GetInstance().GetTrace().Log(
                "ERROR: ", "CGUIClipboard::~CGUIClipboard: An owner thread did not end and was cancelled.\n");
            pkThread->Terminate();
        }
        pkThread->WaitForShutdown();
        delete pkThread;
    }
}

// Blocks the calling thread while it feeds events to GetX11Clipboard until the transfer is back at
// eIdle or the owner stays silent too long. The result is empty if there is no owner, if it
// refuses or times out, or if the receive buffer was lost.
Zt_String CGUIClipboard::GetString()
{
    if (m_pkDisplay == nullptr)
    {
        return m_kLocalText;
    }

    // Answers to an earlier, abandoned conversion must not be taken for this one's.
    XSync(m_pkDisplay, False);
    while (XPending(m_pkDisplay) > 0)
    {
        XEvent kStale;
        XNextEvent(m_pkDisplay, &kStale);
    }
    // Removes what an abandoned transfer left behind. The resulting PropertyNotify reports a
    // deletion, which GetX11Clipboard passes over in both waiting states.
    XDeleteProperty(m_pkDisplay, m_ulWindow, m_ulAtomOut);

    Transfer_t kTransfer = {eIdle, nullptr, 0, false};
    GetX11Clipboard(nullptr, kTransfer);
    unsigned long long ullDeadline = NowMs() + kAnswerTimeoutMs;
    bool bAnswered = true;
    while (kTransfer.m_eState != eIdle)
    {
        if (kTransfer.m_eState == eRetry)
        {
            GetX11Clipboard(nullptr, kTransfer);
            continue;
        }
        // poll sees only the socket, not the events that Xlib has already read into its queue.
        // Waiting is right only when the queue is empty; otherwise poll could sleep although an
        // answer is there.
        if (XPending(m_pkDisplay) == 0)
        {
            unsigned long long ullNow = NowMs();
            if (ullNow >= ullDeadline)
            {
                bAnswered = false;
                break;
            }
            pollfd kPoll = {ConnectionNumber(m_pkDisplay), POLLIN, 0};
            // The result is not needed: after data, a timeout or a signal, the loop tests the
            // queue and the deadline again.
            poll(&kPoll, 1, static_cast<int>(ullDeadline - ullNow));
            continue;
        }
        XEvent kEvent;
        XNextEvent(m_pkDisplay, &kEvent);
        // Only progress renews the deadline, so the limit applies to each gap and not to the whole
        // transfer. Chunks that arrive every 2 seconds may go on for 10 seconds, while unrelated
        // events do not prolong the wait.
        if (GetX11Clipboard(&kEvent, kTransfer))
        {
            ullDeadline = NowMs() + kAnswerTimeoutMs;
        }
    }

    Zt_String kResult;
    if (bAnswered && !kTransfer.m_bFailed && kTransfer.m_pucBuffer != nullptr && kTransfer.m_ulSize > 0)
    {
        // A byte that is not UTF-8 would cost the whole paste.
        unsigned int uiLeftOut = 0;
        unsigned int uiFirst = 0;
        kResult = StringOperations::TextOfUTF8(
            kTransfer.m_pucBuffer, static_cast<unsigned int>(kTransfer.m_ulSize), uiLeftOut, uiFirst);
        if (uiLeftOut > 0)
        {
            char acByte[8];
            Zt_snprintf(acByte, sizeof(acByte), "%02X",
                        static_cast<unsigned int>(kTransfer.m_pucBuffer[uiFirst]));
            const bool bOne = uiLeftOut == 1;
            CGUIComponentManager::GetInstance().GetTrace().Log(
                Zt_String("ERROR: "),
                Zt_String("CGUIClipboard::GetString: The pasted text holds ") + Zt_String(uiLeftOut) +
                    (bOne ? " byte that is not UTF-8, " : " bytes that are not UTF-8, the first ") + acByte +
                    " at byte " + Zt_String(uiFirst) + (bOne ? ": it is" : ": they are") +
                    " left out, and the rest is pasted.\n");
        }
    }
    // Whatever the owner still sends after this is thrown away by the next GetString before it
    // asks anew.
    if (!bAnswered)
    {
        XDeleteProperty(m_pkDisplay, m_ulWindow, m_ulAtomOut);
        XFlush(m_pkDisplay);
    }
    Zt_Free(kTransfer.m_pucBuffer);
    return kResult;
}

// Does one step of a read. pkEvent may be null only in eIdle and eRetry, where the request goes
// out without a look at it. True makes GetString's loop renew its deadline; false leaves the
// deadline as it is.
bool CGUIClipboard::GetX11Clipboard(XEvent* pkEvent, Transfer_t& rkTransfer)
{
    Display* pkDisplay = m_pkDisplay;
    if (rkTransfer.m_eState == eIdle || rkTransfer.m_eState == eRetry)
    {
        Zt_Free(rkTransfer.m_pucBuffer);
        rkTransfer.m_pucBuffer = nullptr;
        rkTransfer.m_ulSize = 0;
        XConvertSelection(pkDisplay, m_ulAtomClipboard, XA_STRING, m_ulAtomOut, m_ulWindow, CurrentTime);
        XFlush(pkDisplay);
        rkTransfer.m_eState = eRequested;
        return true;
    }

    if (rkTransfer.m_eState == eRequested)
    {
        if (pkEvent->type != SelectionNotify || pkEvent->xselection.requestor != m_ulWindow)
        {
            return false;
        }
        if (pkEvent->xselection.property == None)
        {
            if (pkEvent->xselection.target == m_ulAtomUTF8)
            {
                rkTransfer.m_eState = eRetry;
                return false;
            }
            // The owner refused, or there is none.
            rkTransfer.m_eState = eIdle;
            return true;
        }
        // The type decides how to go on: INCR announces chunks, anything else is the answer
        // itself. Peeking first also gives the size to fetch.
        const Property_t kPeek = PeekProperty(pkDisplay, m_ulWindow, m_ulAtomOut);
        if (kPeek.ulType == m_ulAtomIncr)
        {
            // Deleting the property asks the owner for the first chunk.
            XDeleteProperty(pkDisplay, m_ulWindow, m_ulAtomOut);
            XFlush(pkDisplay);
            // The owner writes the INCR property before it sends the SelectionNotify, so that
            // property's own new-value event was passed over in eRequested and is not mistaken for
            // a chunk.
            rkTransfer.m_eState = eIncremental;
            return true;
        }
        // A property that is missing or not made of bytes is not read, and the transfer ends
        // without text.
        if (kPeek.iFormat == 8)
        {
            const Property_t kData = FetchProperty(pkDisplay, m_ulWindow, m_ulAtomOut, kPeek.ulBytesLeft);
            XDeleteProperty(pkDisplay, m_ulWindow, m_ulAtomOut);
            const unsigned long ulItems = kData.ulItems;
            if (kData.pucData != nullptr && ulItems > 0)
            {
                rkTransfer.m_pucBuffer = static_cast<unsigned char*>(Zt_Malloc(ulItems + 1));
                if (rkTransfer.m_pucBuffer != nullptr)
                {
                    Zt_Memcpy(rkTransfer.m_pucBuffer, kData.pucData, ulItems);
                    rkTransfer.m_pucBuffer[ulItems] = 0;
                    rkTransfer.m_ulSize = ulItems;
                }
                else
                {
                    rkTransfer.m_bFailed = true;
                }
            }
            if (kData.pucData != nullptr)
            {
                XFree(kData.pucData);
            }
        }
        rkTransfer.m_eState = eIdle;
        return true;
    }

    // Incremental: each new value of our property is the next chunk.
    if (pkEvent->type != PropertyNotify || pkEvent->xproperty.state != PropertyNewValue ||
        pkEvent->xproperty.window != m_ulWindow || pkEvent->xproperty.atom != m_ulAtomOut)
    {
        return false;
    }
    const Property_t kPeek = PeekProperty(pkDisplay, m_ulWindow, m_ulAtomOut);
    // A value of another format is dropped without ending the transfer; deleting it lets the owner
    // go on to the next one.
    if (kPeek.iFormat != 8)
    {
        XDeleteProperty(pkDisplay, m_ulWindow, m_ulAtomOut);
        XFlush(pkDisplay);
        return true;
    }
    if (kPeek.ulBytesLeft == 0)
    {
        // The empty chunk ends the transfer.
        XDeleteProperty(pkDisplay, m_ulWindow, m_ulAtomOut);
        XFlush(pkDisplay);
        rkTransfer.m_eState = eIdle;
        return true;
    }
    const Property_t kData = FetchProperty(pkDisplay, m_ulWindow, m_ulAtomOut, kPeek.ulBytesLeft);
    const unsigned long ulItems = kData.ulItems;
    if (kData.pucData != nullptr && ulItems > 0 && !rkTransfer.m_bFailed)
    {
        // One more byte for the terminator the decoding needs.
        unsigned char* pucGrown = static_cast<unsigned char*>(
            rkTransfer.m_pucBuffer == nullptr
                ? Zt_Malloc(ulItems + 1)
                : Zt_Realloc(rkTransfer.m_pucBuffer, rkTransfer.m_ulSize + ulItems + 1));
        if (pucGrown != nullptr)
        {
            // The copy begins on the old terminator. With 16383 bytes held and 16383 more
            // arriving, the buffer grows to 32767, the size becomes 32766 and the new zero goes to
            // index 32766.
            Zt_Memcpy(pucGrown + rkTransfer.m_ulSize, kData.pucData, ulItems);
            rkTransfer.m_ulSize += ulItems;
            pucGrown[rkTransfer.m_ulSize] = 0;
            rkTransfer.m_pucBuffer = pucGrown;
        }
        else
        {
            // The rest is still read, so that the owner finishes its transfer.
            rkTransfer.m_bFailed = true;
        }
    }
    if (kData.pucData != nullptr)
    {
        XFree(kData.pucData);
    }
    // The deletion asks the owner for the next chunk, so it must follow the fetch; done earlier,
    // it would discard this chunk unread.
    XDeleteProperty(pkDisplay, m_ulWindow, m_ulAtomOut);
    XFlush(pkDisplay);
    return true;
}
