#pragma once

#include "zt/Zt_String.h"

struct _XDisplay;
union _XEvent;
class CClipboardThread;

// The clipboard service: offers a text to other programs and fetches theirs.
// Without an X server the text stays inside the program.
class CGUIClipboard
{
public:
    CGUIClipboard();
    // Ends and reclaims every owner thread before the connection goes.
    virtual ~CGUIClipboard();

    static void CreateInstance();
    static void DeleteInstance();

    // Offers the text; a new owner thread serves it.
    void PutString(const Zt_String& kText);
    void ClearClipboard();
    // The current clipboard text; empty when nothing arrives within a few seconds.
    Zt_String GetString();

private:
    CGUIClipboard(const CGUIClipboard&) = delete;
    CGUIClipboard& operator=(const CGUIClipboard&) = delete;

    struct Transfer_t;

    // One step of the requestor's protocol; a null event starts a conversion.
    // True when the event moved the transfer on.
    bool GetX11Clipboard(_XEvent* pkEvent, Transfer_t& rkTransfer);
    // Joins the earlier owner threads that have ended.
    void ReapOwnerThreads();
    // Ends the given owner threads (a chain), waits for them and deletes them.
    void EndOwnerThreads(CClipboardThread* pkChain);

    Zt_String m_kLocalText;
    _XDisplay* m_pkDisplay;
    unsigned long m_ulWindow;
    CClipboardThread* m_pkOwnerThread;
    // Earlier owner threads that may still be finishing a transfer.
    CClipboardThread* m_pkRetired;
    bool m_bOwnerStarted;
    unsigned long m_ulAtomClipboard;
    unsigned long m_ulAtomOut;
    unsigned long m_ulAtomIncr;
    unsigned long m_ulAtomUTF8;
    unsigned long m_ulAtomEnd;
};
