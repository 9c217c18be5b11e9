#pragma once

#include <atomic>
#include <thread>

#include "core/ResourceIDs.h"
#include "resources/CGUIImageCacheReplacementPolicy.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_String.h"
#include <memory>

class CGUIImageCacheReplacementManager;

// Keeps decoded images in the graphics wrapper under a byte limit. Optional: it
// exists only after an application creates it, so users test ms_pInstance first.
// The GUI thread and the background image loader both call it, so every public
// operation runs inside the cache's lock, which the operations may take again.
class CGUIImageCache
{
public:
    CGUIImageCache();
    virtual ~CGUIImageCache();

    // A type outside 0 to 3 leaves the cache without lists (logged): it then does
    // nothing until a settings file is read.
    static void CreateInstance(unsigned int uiLimit, ReplacementPolicyType_t eUsedType,
                               ReplacementPolicyType_t eFreeType);
    static void DeleteInstance();

    // Only while the cache is empty; throws CGUIException on a bad file.
    virtual bool ReadCacheSettingsFromFile(const Zt_String& kPath) = 0;
    virtual unsigned int GetCurrentMemoryUsage() = 0;
    virtual unsigned int GetImageSize(const ImageResource_t& eImage) = 0;
    // The old list's images move into the new policy, which owns its list.
    virtual void SetFreeReplacementPolicy(CGUIImageCacheReplacementPolicy* pkPolicy);
    virtual void SetUsedReplacementPolicy(CGUIImageCacheReplacementPolicy* pkPolicy);
    virtual bool FreeSpace(unsigned int uiBytes) = 0;
    virtual bool LoadImg(const Zt_String& kPath, const ImageResource_t& eImage) = 0;
    // Loads into the free list and never evicts for it.
    virtual bool PreloadImg(const Zt_String& kPath, const ImageResource_t& eImage) = 0;
    virtual void MarkAsUsed(const ImageResource_t& eImage) = 0;
    virtual void MarkAsFree(const ImageResource_t& eImage) = 0;
    virtual bool UnloadSpecificImage(const ImageResource_t& eImage) = 0;
    virtual void CopyCacheContents(CGUIImageCacheReplacementPolicy* pkFrom,
                                   CGUIImageCacheReplacementPolicy* pkTo) = 0;
    // The graphics wrapper reports every use of an image here.
    virtual void NotifyImageAccessInternal(const ImageResource_t& eImage) = 0;

    // A limit below what is cached evicts first; false (limit kept) when that fails.
    bool SetCacheSizeLimit(unsigned int uiLimit);
    unsigned int GetCacheSizeLimit();
    unsigned int GetFreeListSize();
    unsigned int GetUsedListSize();
    CGUIImageCacheReplacementPolicy* GetFreeReplacementPolicy() const { return m_pkFreePolicy.get(); }
    CGUIImageCacheReplacementPolicy* GetUsedReplacementPolicy() const { return m_pkUsedPolicy.get(); }

    static CGUIImageCache* ms_pInstance;

protected:
    // Recursive on the owning thread, so operations may call each other.
    class CLock
    {
    public:
        CLock();
        void Enter();
        void Leave();

    private:
        Zt_Semaphore m_kSemaphore;
        std::atomic<std::thread::id> m_kOwner;
        unsigned int m_uiDepth;
    };
    class CLockGuard
    {
    public:
        explicit CLockGuard(CLock& rkLock) : m_rkLock(rkLock) { m_rkLock.Enter(); }
        ~CLockGuard() { m_rkLock.Leave(); }
        CLockGuard(const CLockGuard&) = delete;
        CLockGuard& operator=(const CLockGuard&) = delete;

    private:
        CLock& m_rkLock;
    };

    // Deletes both policies with their lists.
    void DeletePolicies();

    unsigned int m_uiSizeLimit;
    std::unique_ptr<CGUIImageCacheReplacementPolicy> m_pkFreePolicy;
    std::unique_ptr<CGUIImageCacheReplacementPolicy> m_pkUsedPolicy;
    CGUIImageCacheReplacementManager* m_pkFreeList;
    CGUIImageCacheReplacementManager* m_pkUsedList;
    CLock m_kLock;

private:
    // Hands the slot's images over to pkPolicy, which takes the slot; rpkList follows it.
    void ReplacePolicy(std::unique_ptr<CGUIImageCacheReplacementPolicy>& rkSlot,
                       CGUIImageCacheReplacementManager*& rpkList, CGUIImageCacheReplacementPolicy* pkPolicy);

    CGUIImageCache(const CGUIImageCache&) = delete;
    CGUIImageCache& operator=(const CGUIImageCache&) = delete;
};
