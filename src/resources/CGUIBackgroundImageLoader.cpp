/*
 * Loads queued images on a worker thread so that they are in memory before the GUI asks for them.
 * Callers add pairs of ID and path to a list; OpenGate lets the worker through a semaphore that
 * the creating side otherwise holds, and the worker then takes one entry, loads it through the
 * image cache or, without one, the graphics wrapper, and returns to the gate. A second semaphore
 * guards the list and the ID being loaded, which both threads use. The destructor expects the gate
 * to be closed, since it opens it once to let the worker out.
 */
#include "resources/CGUIBackgroundImageLoader.h"

#include "core/CGUIComponentManager.h"
#include "resources/CGUIImageCache.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_Time.h"
#include <new>

namespace
{
const unsigned int cuiWaitForever = 0xFFFFFFFFu;
const unsigned int cuiDefaultDelay = 50;
const CGUIThread::ThreadPriority_t ceLoaderPriority = static_cast<CGUIThread::ThreadPriority_t>(1);

// Holds a semaphore for one scope.
class CEntered
{
public:
    explicit CEntered(Zt_Semaphore& rkSemaphore) : m_rkSemaphore(rkSemaphore)
    {
        m_rkSemaphore.Enter(cuiWaitForever);
    }
    ~CEntered() { m_rkSemaphore.Leave(); }
    CEntered(const CEntered&) = delete;
    CEntered& operator=(const CEntered&) = delete;

private:
    Zt_Semaphore& m_rkSemaphore;
};
} // namespace

typedef CGUIResourceManager::CGUIBackgroundImageLoader Loader_t;

Loader_t::CGUIBackgroundImageLoaderThread::CGUIBackgroundImageLoaderThread(
    CGUIBackgroundImageLoader* pkLoader)
    : CGUIThread(cuiDefaultImageLoaderThreadStackSize), m_pkLoader(pkLoader), m_uiDelay(cuiDefaultDelay)
{
}

// One pass through the gate yields one entry: the inner loop polls an empty list every m_uiDelay
// until an entry turns up or the thread is stopped, then the outer loop goes back to the gate. The
// inner body runs at least once, so after a stop at the gate one more queued image may still be
// loaded.
void Loader_t::CGUIBackgroundImageLoaderThread::Execute(void* /*pUserData*/)
{
    while (m_bRunning)
    {
        m_pkLoader->m_kGateSemaphore.Enter(cuiWaitForever);
        // Entering and leaving at once only waits for the gate; keeping it would block OpenGate,
        // which takes the gate back.
        m_pkLoader->m_kGateSemaphore.Leave();

        bool bTaken = false;
        do
        {
            PrefetchImage_t kImage{ImageResource_t(0), Zt_String()};
            bTaken = m_pkLoader->TakeFirst(kImage);
            if (bTaken && !kImage.m_kPath.IsEmpty())
            {
                try
                {
                    CGUIImageCache* pkCache = CGUIImageCache::ms_pInstance;
                    if (pkCache != nullptr)
                    {
                        pkCache->PreloadImg(kImage.m_kPath, kImage.m_eID);
                    }
                    else
                    {
                        CGUIComponentManager::GetInstance().GetGfxWrap().LoadImg(kImage.m_kPath,
                                                                                 kImage.m_eID);
                    }
                }
                catch (const CGUIException&)
                {
                    // Reported where it was thrown; the image stays unloaded and its
                    // next request tries again. An escaping exception would end the process.
                }
                m_pkLoader->LoadingDone();
            }
            Zt_Wait(m_uiDelay, 0);
        } while (!bTaken && m_bRunning);
    }
}

Loader_t::CGUIBackgroundImageLoader() : m_pkThread(nullptr), m_eLoadingID(ImageResource_t(0))
{
    m_kGateSemaphore.Create("BackgroundImageLoaderSema");
    // Closed before the thread starts, so the worker cannot take an image until OpenGate.
    m_kGateSemaphore.Enter(cuiWaitForever);
    m_kListSemaphore.Create("PrefetchImageListSema");
    // Without memory for the thread the loader still accepts entries, but none is loaded.
    m_pkThread = new (std::nothrow) CGUIBackgroundImageLoaderThread(this);
    if (m_pkThread != nullptr)
    {
        m_pkThread->Start(nullptr);
        m_pkThread->SetPriority(ceLoaderPriority);
    }
}

Loader_t::~CGUIBackgroundImageLoader()
{
    if (m_pkThread != nullptr)
    {
        m_pkThread->m_bRunning = false;
        // The gate stays open from here on, so the worker gets through wherever it stands. The
        // loader must outlive the worker, which uses its list and semaphores.
        m_kGateSemaphore.Leave();
        m_pkThread->WaitForShutdown();
        delete m_pkThread;
        m_pkThread = nullptr;
    }
    m_kPrefetchList.RemoveAll();
}

bool Loader_t::AddImageToPrefetchList(ImageResource_t eID, const Zt_String& kPath)
{
    CEntered kLock(m_kListSemaphore);
    for (Zt_TIterator<PrefetchImage_t> kIter = m_kPrefetchList.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_eID == eID && kIter->m_kPath == kPath)
        {
            return true;
        }
    }
    m_kPrefetchList.AddAtEnd(PrefetchImage_t{eID, kPath});
    return true;
}

bool Loader_t::RemoveImageFromPrefetchList(ImageResource_t eID, const Zt_String& kPath)
{
    CEntered kLock(m_kListSemaphore);
    for (Zt_TIterator<PrefetchImage_t> kIter = m_kPrefetchList.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_eID == eID && kIter->m_kPath == kPath)
        {
            m_kPrefetchList.Remove(kIter.GetNode());
            return true;
        }
    }
    return false;
}

void Loader_t::SetDelay(const unsigned int& uiDelay)
{
    if (m_pkThread != nullptr)
    {
        m_pkThread->SetDelay(uiDelay);
    }
}

unsigned int Loader_t::GetNofImages()
{
    // Read inside the lock: the thread changes the list meanwhile.
    CEntered kLock(m_kListSemaphore);
    return m_kPrefetchList.GetQuantity();
}

ImageResource_t Loader_t::GetLoadingID()
{
    CEntered kLock(m_kListSemaphore);
    return m_eLoadingID;
}

void Loader_t::OpenGate()
{
    m_kGateSemaphore.Leave();
    // Without this pause the gate could be taken back before the waiting worker gets to run.
    Zt_Wait(1, 0);
    m_kGateSemaphore.Enter(cuiWaitForever);
}

bool Loader_t::TakeFirst(PrefetchImage_t& rkImage)
{
    CEntered kLock(m_kListSemaphore);
    if (m_kPrefetchList.GetQuantity() == 0)
    {
        return false;
    }
    rkImage = *m_kPrefetchList.GetBegin();
    m_kPrefetchList.Remove(m_kPrefetchList.GetBegin().GetNode());
    // Set with the take, so that the GUI thread never sees the image neither queued
    // nor loading.
    if (!rkImage.m_kPath.IsEmpty())
    {
        m_eLoadingID = rkImage.m_eID;
    }
    return true;
}

void Loader_t::LoadingDone()
{
    CEntered kLock(m_kListSemaphore);
    m_eLoadingID = ImageResource_t(0);
}
