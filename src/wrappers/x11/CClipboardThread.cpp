/*
 * Offers one text as the CLIPBOARD selection from a thread with its own X connection, and answers
 * requests for it until another client takes the selection or the clipboard's end message arrives.
 * Execute converts the text once, prepares window, atoms and chunk size, and then hands the events
 * of its loop to SetX11Clipboard. That method answers a short request at once and sends a long
 * text in chunks, one per deletion of the requestor's property. The progress of such a transfer
 * lives in one OwnerState_t on Execute's stack, so a single requestor at a time is served in
 * chunks.
 */
#include "wrappers/x11/CClipboardThread.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xmu/Atoms.h>
#include <cstring>
#include <mutex>

#include "wrappers/x11/CClipboardX11Errors.h"
#include "zt/Zt_Output.h"

namespace
{
// libXmu keeps its atom cache in unguarded globals; owner threads overlap.
std::mutex s_kXmuLock;
} // namespace

const char* const CClipboardThread::ms_pcEndAtomName = "_TAMSEL_CLIPBOARD_END";

// The system's minimum stack is larger; the thread base raises the request to it.
CClipboardThread::CClipboardThread(unsigned long ulEndWindow)
    : CGUIThread(1000), m_pkNextRetired(nullptr), m_ulEndWindow(ulEndWindow)
{
}

CClipboardThread::~CClipboardThread() {}

unsigned long CClipboardThread::GetClipboardAtom(Display* pkDisplay)
{
    std::lock_guard<std::mutex> kGuard(s_kXmuLock);
    return XA_CLIPBOARD(pkDisplay);
}

void CClipboardThread::SetClipboardString(const Zt_String& kText)
{
    if (!m_bRunning)
    {
        m_kText = kText;
    }
}

void CClipboardThread::Execute(void*)
{
    Display* pkDisplay = XOpenDisplay(nullptr);
    if (pkDisplay == nullptr)
    {
        Zt_PlatformStringOut("Error: Can't connect to X server.\n");
        return;
    }
    CClipboardX11Errors::Watch(pkDisplay);

    Window ulWindow = XCreateSimpleWindow(pkDisplay, DefaultRootWindow(pkDisplay), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(pkDisplay, ulWindow, PropertyChangeMask);
    // This window belongs to the clipboard's connection. EndOwnerThreads sends its message with
    // StructureNotifyMask, so without this selection the thread would not hear it.
    XSelectInput(pkDisplay, m_ulEndWindow, StructureNotifyMask);
    Atom ulEndAtom = XInternAtom(pkDisplay, ms_pcEndAtomName, False);
    // The server tells the previous owner with a SelectionClear, which is how an older owner
    // thread learns that it can end.
    XSetSelectionOwner(pkDisplay, GetClipboardAtom(pkDisplay), ulWindow, CurrentTime);
    XFlush(pkDisplay);

    // The text cannot change while this thread runs: one conversion serves every request.
    unsigned char* pucData = m_kText.ToUTF8_Alloc();
    // A failed conversion counts as an empty text, so requests are still answered.
    unsigned long ulLength = pucData != nullptr ? std::strlen(reinterpret_cast<char*>(pucData)) : 0;

    OwnerState_t kState = {};
    kState.m_ulAtomTargets = XInternAtom(pkDisplay, "TARGETS", False);
    kState.m_ulAtomIncr = XInternAtom(pkDisplay, "INCR", False);
    // Xlib gives the limit in units of four bytes, and the quotient is used as a count of bytes,
    // far below the limit. With 65535 units, or 262140 bytes, a chunk is 16383 bytes.
    kState.m_ulChunkSize = static_cast<unsigned long>(XExtendedMaxRequestSize(pkDisplay)) / 4;
    // Zero means that the server lacks the extension for big requests. A chunk size of 0 would
    // make the first chunk empty and so end a transfer before any text was sent.
    if (kState.m_ulChunkSize == 0)
    {
        kState.m_ulChunkSize = static_cast<unsigned long>(XMaxRequestSize(pkDisplay)) / 4;
    }

    bool bCleared = false;
    for (;;)
    {
        XEvent kEvent;
        XNextEvent(pkDisplay, &kEvent);
        // The end message wins over an open transfer: the loop ends without sending the remaining
        // chunks.
        if (kEvent.type == ClientMessage && kEvent.xclient.window == m_ulEndWindow &&
            kEvent.xclient.message_type == ulEndAtom)
        {
            break;
        }
        SetX11Clipboard(pkDisplay, &kEvent, XA_STRING, pucData, ulLength, kState);
        // SetX11Clipboard has already seen this event, so m_bIncremental tells whether a transfer
        // is open after it. If one is, the loop goes on until the closing empty chunk or the
        // requestor's DestroyNotify resets the flag.
        if (kEvent.type == SelectionClear && kEvent.xselectionclear.window == ulWindow)
        {
            if (!kState.m_bIncremental)
            {
                break;
            }
            // The requestor being served still gets the rest of the text.
            bCleared = true;
        }
        else if (bCleared && !kState.m_bIncremental)
        {
            break;
        }
    }

    delete[] pucData;
    CClipboardX11Errors::Unwatch(pkDisplay);
    XCloseDisplay(pkDisplay);
}

// With no transfer open, only a SelectionRequest matters. With one open, only the requestor's
// deletion of the property or the end of its window does, and other events return false.
bool CClipboardThread::SetX11Clipboard(Display* pkDisplay, XEvent* pkEvent, unsigned long ulTarget,
                                       const unsigned char* pucData, unsigned long ulLength,
                                       OwnerState_t& rkState)
{
    if (!rkState.m_bIncremental)
    {
        if (pkEvent->type != SelectionRequest)
        {
            return false;
        }
        const XSelectionRequestEvent& rkRequest = pkEvent->xselectionrequest;
        rkState.m_ulRequestor = rkRequest.requestor;
        // Clients older than the conventions name no property: the target serves.
        rkState.m_ulProperty = rkRequest.property != None ? rkRequest.property : rkRequest.target;
        rkState.m_ulPosition = 0;
        bool bComplete = ulLength <= rkState.m_ulChunkSize;
        // Tested before the length, so that a long text does not turn the list of targets into a
        // chunked transfer. Xlib takes items of format 32 as an array of long, which matches Atom
        // even where long has 64 bits.
        if (rkRequest.target == rkState.m_ulAtomTargets)
        {
            Atom aulTargets[2] = {rkState.m_ulAtomTargets, ulTarget};
            XChangeProperty(pkDisplay, rkState.m_ulRequestor, rkState.m_ulProperty, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(aulTargets), 2);
        }
        else if (!bComplete)
        {
            XChangeProperty(pkDisplay, rkState.m_ulRequestor, rkState.m_ulProperty, rkState.m_ulAtomIncr, 32,
                            PropModeReplace, nullptr, 0);
            // A requestor that is gone already would leave us waiting for deletions
            // that never come. Errors of earlier requests must not count.
            XSync(pkDisplay, False);
            CClipboardX11Errors::TakeError();
            // Must be selected before the SelectionNotify goes out: the requestor may delete the
            // property right after it, and a missed deletion would stall the transfer.
            XSelectInput(pkDisplay, rkState.m_ulRequestor, PropertyChangeMask | StructureNotifyMask);
            XSync(pkDisplay, False);
            rkState.m_bIncremental = !CClipboardX11Errors::TakeError();
        }
        else
        {
            XChangeProperty(pkDisplay, rkState.m_ulRequestor, rkState.m_ulProperty, XA_STRING, 8,
                            PropModeReplace, pucData, static_cast<int>(ulLength));
        }

        XEvent kNotify = {};
        kNotify.xselection.type = SelectionNotify;
        kNotify.xselection.display = pkDisplay;
        kNotify.xselection.requestor = rkRequest.requestor;
        kNotify.xselection.selection = rkRequest.selection;
        kNotify.xselection.target = rkRequest.target;
        kNotify.xselection.property = rkState.m_ulProperty;
        kNotify.xselection.time = rkRequest.time;
        // With an empty event mask, the server delivers the event to the client that created the
        // requestor window.
        XSendEvent(pkDisplay, rkRequest.requestor, False, NoEventMask, &kNotify);
        XFlush(pkDisplay);
        return bComplete;
    }

    if (pkEvent->type == DestroyNotify && pkEvent->xdestroywindow.window == rkState.m_ulRequestor)
    {
        // The requestor went away in the middle of the transfer.
        rkState.m_bIncremental = false;
        return false;
    }
    // Our own XChangeProperty raises a PropertyNotify too, but with PropertyNewValue. The test of
    // the state keeps it from being taken as a request for the next chunk.
    if (pkEvent->type != PropertyNotify || pkEvent->xproperty.state != PropertyDelete ||
        pkEvent->xproperty.window != rkState.m_ulRequestor || pkEvent->xproperty.atom != rkState.m_ulProperty)
    {
        return false;
    }

    // With 40000 bytes and chunks of 16383, successive deletions send 16383, 16383 and 7234 bytes.
    // The position is then 49149, past the end, so the next deletion sends the empty chunk.
    unsigned long ulChunk = 0;
    if (rkState.m_ulPosition < ulLength)
    {
        ulChunk = ulLength - rkState.m_ulPosition;
        if (ulChunk > rkState.m_ulChunkSize)
        {
            ulChunk = rkState.m_ulChunkSize;
        }
    }
    XChangeProperty(pkDisplay, rkState.m_ulRequestor, rkState.m_ulProperty, XA_STRING, 8, PropModeReplace,
                    ulChunk != 0 ? pucData + rkState.m_ulPosition : nullptr, static_cast<int>(ulChunk));
    if (ulChunk == 0)
    {
        // The empty property ends the transfer.
        XSelectInput(pkDisplay, rkState.m_ulRequestor, NoEventMask);
        rkState.m_bIncremental = false;
    }
    XFlush(pkDisplay);
    rkState.m_ulPosition += rkState.m_ulChunkSize;
    return ulChunk == 0;
}
