#pragma once

#include <atomic>

#include "core/ResourceIDs.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIThread.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

// Enough stack for the PNG and JPEG decoders, which run on the loader thread.
const unsigned int cuiDefaultImageLoaderThreadStackSize = 256 * 1024;

// Loads queued images ahead of their first request on a worker thread. The resource
// manager owns it and deletes it in DeInit; the prefetch operations create it.
// The main loop paces the thread: each opening of the gate lets it take one image.
class CGUIResourceManager::CGUIBackgroundImageLoader
{
public:
    struct PrefetchImage_t
    {
        ImageResource_t m_eID;
        Zt_String m_kPath;
    };

    class CGUIBackgroundImageLoaderThread : public CGUIThread
    {
    public:
        explicit CGUIBackgroundImageLoaderThread(CGUIBackgroundImageLoader* pkLoader);

        void SetDelay(const unsigned int& uiDelay) { m_uiDelay = uiDelay; }
        void Execute(void* pUserData) override;

    private:
        CGUIBackgroundImageLoader* m_pkLoader;
        std::atomic<unsigned int> m_uiDelay;
    };

    // Starts the thread, which then waits at the closed gate.
    CGUIBackgroundImageLoader();
    // Stops the thread, lets it through the gate and waits for its end.
    ~CGUIBackgroundImageLoader();

    // Always true; an entry with the same ID and path is queued only once.
    bool AddImageToPrefetchList(ImageResource_t eID, const Zt_String& kPath);
    // True when such an entry was still queued and has been taken out.
    bool RemoveImageFromPrefetchList(ImageResource_t eID, const Zt_String& kPath);
    void SetDelay(const unsigned int& uiDelay);

    unsigned int GetNofImages();
    // The image the thread is loading now, 0 for none.
    ImageResource_t GetLoadingID();
    // Opens the gate for about a millisecond; a waiting thread passes it.
    void OpenGate();

private:
    CGUIBackgroundImageLoader(const CGUIBackgroundImageLoader&) = delete;
    CGUIBackgroundImageLoader& operator=(const CGUIBackgroundImageLoader&) = delete;

    // On the thread: takes the first entry and marks it as loading when it has a
    // path; false when the list is empty.
    bool TakeFirst(PrefetchImage_t& rkImage);
    void LoadingDone();

    Zt_TListDoubleLinked<PrefetchImage_t> m_kPrefetchList;
    Zt_Semaphore m_kListSemaphore;
    Zt_Semaphore m_kGateSemaphore;
    CGUIBackgroundImageLoaderThread* m_pkThread;
    ImageResource_t m_eLoadingID;
};
