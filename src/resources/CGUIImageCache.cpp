/*
 * Manages the single cache instance, its recursive lock and the two replacement policies for used
 * and free images. CreateInstance builds a list and a policy for each role and hands them to
 * CGUIImageCacheImpl, which does the loading and evicting. Each policy owns its list, so the raw
 * list pointers kept beside the policies must change together with them. Setters and size queries
 * take the lock first and may then call operations that take it again.
 */
#include "resources/CGUIImageCache.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "resources/CGUIImageCacheImpl.h"
#include "resources/CGUIImageCacheReplacementManagerImpl.h"
#include <new>

CGUIImageCache* CGUIImageCache::ms_pInstance = nullptr;

CGUIImageCache::CLock::CLock() : m_kOwner(std::thread::id()), m_uiDepth(0)
{
    m_kSemaphore.Create("ImageCacheSema");
}

void CGUIImageCache::CLock::Enter()
{
    const std::thread::id kSelf = std::this_thread::get_id();
    // Only the owning thread can find its own ID here, so a match proves that the lock is already
    // held and only the depth must grow. Two nested calls in a row take the depth through 1, 2, 1,
    // 2, 1, 0.
    if (m_kOwner.load() == kSelf)
    {
        ++m_uiDepth;
        return;
    }
    m_kSemaphore.Enter(0xFFFFFFFFu);
    m_kOwner.store(kSelf);
    m_uiDepth = 1;
}

void CGUIImageCache::CLock::Leave()
{
    if (--m_uiDepth == 0)
    {
        // The owner is cleared before the semaphore is released; done afterwards, it could wipe
        // out the ID of the next thread to enter.
        m_kOwner.store(std::thread::id());
        m_kSemaphore.Leave();
    }
}

CGUIImageCache::CGUIImageCache()
    : m_uiSizeLimit(0), m_pkFreePolicy(), m_pkUsedPolicy(), m_pkFreeList(nullptr), m_pkUsedList(nullptr)
{
}

CGUIImageCache::~CGUIImageCache()
{
    DeletePolicies();
}

void CGUIImageCache::CreateInstance(unsigned int uiLimit, ReplacementPolicyType_t eUsedType,
                                    ReplacementPolicyType_t eFreeType)
{
    if (ms_pInstance != nullptr)
    {
        return;
    }
    CGUIImageCacheReplacementManager* pkUsedList = new (std::nothrow) CGUIImageCacheReplacementManagerImpl();
    CGUIImageCacheReplacementManager* pkFreeList = new (std::nothrow) CGUIImageCacheReplacementManagerImpl();
    CGUIImageCacheReplacementPolicy* pkUsed =
        CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(eUsedType, pkUsedList);
    CGUIImageCacheReplacementPolicy* pkFree =
        CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(eFreeType, pkFreeList);
    if (pkUsed == nullptr || pkFree == nullptr)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(
            Zt_String("ERROR: "),
            Zt_String("CGUIImageCache::CreateInstance: Invalid replacement policy type.\n"));
        // A policy owns its list; a list without one is still ours.
        if (pkUsed != nullptr)
        {
            delete pkUsed;
        }
        else
        {
            delete pkUsedList;
        }
        if (pkFree != nullptr)
        {
            delete pkFree;
        }
        else
        {
            delete pkFreeList;
        }
        pkUsed = nullptr;
        pkFree = nullptr;
    }
    ms_pInstance = new (std::nothrow) CGUIImageCacheImpl(uiLimit, pkUsed, pkFree);
}

void CGUIImageCache::DeleteInstance()
{
    // The pointer is cleared before the destructor runs, so code testing ms_pInstance during the
    // teardown already finds no cache.
    CGUIImageCache* pkInstance = ms_pInstance;
    ms_pInstance = nullptr;
    delete pkInstance;
}

void CGUIImageCache::DeletePolicies()
{
    // The lists go with their policies, so the raw pointers are cleared too. A second call changes
    // nothing, which lets both the derived and the base destructor make it.
    m_pkFreePolicy.reset();
    m_pkUsedPolicy.reset();
    m_pkFreeList = nullptr;
    m_pkUsedList = nullptr;
}

void CGUIImageCache::SetFreeReplacementPolicy(CGUIImageCacheReplacementPolicy* pkPolicy)
{
    CLockGuard kGuard(m_kLock);
    ReplacePolicy(m_pkFreePolicy, m_pkFreeList, pkPolicy);
}

void CGUIImageCache::SetUsedReplacementPolicy(CGUIImageCacheReplacementPolicy* pkPolicy)
{
    CLockGuard kGuard(m_kLock);
    ReplacePolicy(m_pkUsedPolicy, m_pkUsedList, pkPolicy);
}

void CGUIImageCache::ReplacePolicy(std::unique_ptr<CGUIImageCacheReplacementPolicy>& rkSlot,
                                   CGUIImageCacheReplacementManager*& rpkList,
                                   CGUIImageCacheReplacementPolicy* pkPolicy)
{
    // Setting the policy that already holds the slot must stop here, as the reset below would
    // delete the very object to be stored.
    if (pkPolicy == rkSlot.get())
    {
        return;
    }
    if (rkSlot != nullptr)
    {
        CopyCacheContents(rkSlot.get(), pkPolicy);
        rkSlot.reset();
    }
    // A policy without its list would leave the cache doing nothing.
    rpkList = pkPolicy != nullptr ? pkPolicy->GetImageCacheReplacementManager() : nullptr;
    rkSlot.reset(pkPolicy);
}

bool CGUIImageCache::SetCacheSizeLimit(unsigned int uiLimit)
{
    CLockGuard kGuard(m_kLock);
    const unsigned int uiUsage = GetCurrentMemoryUsage();
    // Eviction is needed only when the new limit lies below both the usage and the old limit. With
    // 800 bytes cached under a limit of 1000, a new limit of 500 asks FreeSpace for 300.
    const unsigned int uiSmaller = uiUsage < m_uiSizeLimit ? uiUsage : m_uiSizeLimit;
    if (uiLimit < uiSmaller && !FreeSpace(uiUsage - uiLimit))
    {
        return false;
    }
    m_uiSizeLimit = uiLimit;
    return true;
}

unsigned int CGUIImageCache::GetCacheSizeLimit()
{
    CLockGuard kGuard(m_kLock);
    return m_uiSizeLimit;
}

unsigned int CGUIImageCache::GetFreeListSize()
{
    CLockGuard kGuard(m_kLock);
    return m_pkFreeList != nullptr ? m_pkFreeList->GetSize() : 0;
}

unsigned int CGUIImageCache::GetUsedListSize()
{
    CLockGuard kGuard(m_kLock);
    return m_pkUsedList != nullptr ? m_pkUsedList->GetSize() : 0;
}
