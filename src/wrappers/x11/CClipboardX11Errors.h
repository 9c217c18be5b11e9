#pragma once

struct _XDisplay;

// Errors of the clipboard's own X connections. A peer may destroy its window in
// the middle of a transfer; Xlib's default handler would end the whole program
// for that. Errors on a watched connection are noted for the thread that reads
// them instead; every other connection keeps the handler that was in place.
class CClipboardX11Errors
{
public:
    static void Watch(_XDisplay* pkDisplay);
    static void Unwatch(_XDisplay* pkDisplay);
    // Whether an error arrived on the calling thread since the last call; clears it.
    static bool TakeError();

private:
    CClipboardX11Errors() = delete;
};
