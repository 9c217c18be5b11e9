#include "wrappers/x11/CClipboardX11Errors.h"

#include <X11/Xlib.h>
#include <atomic>
#include <mutex>

namespace
{
constexpr int kMaxWatched = 64;

std::mutex s_kLock;
Display* s_apkWatched[kMaxWatched] = {};
// Read by handlers on other threads that may run as soon as ours is in place.
std::atomic<XErrorHandler> s_pfPrevious(nullptr);
std::once_flag s_kInstalled;
thread_local bool s_bError = false;

bool IsWatched(Display* pkDisplay)
{
    std::lock_guard<std::mutex> kGuard(s_kLock);
    for (Display* pkWatched : s_apkWatched)
    {
        if (pkWatched == pkDisplay)
        {
            return true;
        }
    }
    return false;
}

int OnError(Display* pkDisplay, XErrorEvent* pkError)
{
    if (IsWatched(pkDisplay))
    {
        // Xlib calls the handler on the thread that read the error from the connection,
        // which for our connections is the one thread that uses it.
        s_bError = true;
        return 0;
    }
    XErrorHandler pfPrevious = s_pfPrevious.load();
    return pfPrevious != nullptr ? pfPrevious(pkDisplay, pkError) : 0;
}
} // namespace

void CClipboardX11Errors::Watch(Display* pkDisplay)
{
    std::call_once(s_kInstalled, [] { s_pfPrevious = XSetErrorHandler(&OnError); });
    std::lock_guard<std::mutex> kGuard(s_kLock);
    for (Display*& rpkWatched : s_apkWatched)
    {
        if (rpkWatched == nullptr)
        {
            rpkWatched = pkDisplay;
            return;
        }
    }
}

void CClipboardX11Errors::Unwatch(Display* pkDisplay)
{
    std::lock_guard<std::mutex> kGuard(s_kLock);
    for (Display*& rpkWatched : s_apkWatched)
    {
        if (rpkWatched == pkDisplay)
        {
            rpkWatched = nullptr;
        }
    }
}

bool CClipboardX11Errors::TakeError()
{
    bool bError = s_bError;
    s_bError = false;
    return bError;
}
