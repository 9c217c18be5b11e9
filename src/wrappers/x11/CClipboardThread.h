#pragma once

#include <atomic>

#include "wrappers/CGUIThread.h"
#include "zt/Zt_String.h"

struct _XDisplay;
union _XEvent;

// Owns the CLIPBOARD selection on a connection of its own and serves one text
// until another client takes the selection. One object serves one offered text.
class CClipboardThread : public CGUIThread
{
public:
    // ulEndWindow is the clipboard's own window: the clipboard posts its end
    // message there, to every owner thread at once.
    explicit CClipboardThread(unsigned long ulEndWindow);
    ~CClipboardThread() override;

    // Takes effect only before Start: a running owner never sees its text change.
    void SetClipboardString(const Zt_String& kText);

    void Execute(void* pUserData) override;

    // The CLIPBOARD atom of a connection; safe from any thread.
    static unsigned long GetClipboardAtom(_XDisplay* pkDisplay);

    // Name of the atom of the clipboard's end message.
    static const char* const ms_pcEndAtomName;

    // Earlier owner threads that the clipboard still waits for.
    CClipboardThread* m_pkNextRetired;

private:
    // The owner's protocol state on its connection.
    struct OwnerState_t
    {
        bool m_bIncremental;
        unsigned long m_ulRequestor;
        unsigned long m_ulProperty;
        unsigned long m_ulPosition;
        unsigned long m_ulChunkSize;
        unsigned long m_ulAtomTargets;
        unsigned long m_ulAtomIncr;
    };

    // One step of the owner's protocol for one event; true when a transfer is complete.
    bool SetX11Clipboard(_XDisplay* pkDisplay, _XEvent* pkEvent, unsigned long ulTarget,
                         const unsigned char* pucData, unsigned long ulLength, OwnerState_t& rkState);

    Zt_String m_kText;
    unsigned long m_ulEndWindow;
};
