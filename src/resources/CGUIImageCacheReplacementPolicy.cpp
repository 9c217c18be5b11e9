/*
 * Puts four replacement strategies on top of a list manager, which a policy receives at creation
 * and deletes with itself. The greedy policy adds by size and the others at the front. Eviction
 * takes the end of the list, except in the dummy, whose Remove returns 0. Only the LRU policy
 * reorders the list on an access.
 */
#include "resources/CGUIImageCacheReplacementPolicy.h"

#include "resources/CGUIImageCacheReplacementManager.h"
#include <new>

CGUIImageCacheReplacementPolicy::~CGUIImageCacheReplacementPolicy()
{
    // Deleting needs the full manager type, which the header only declares; hence the include
    // above.
    delete m_pkManager;
}

CGUIImageCacheReplacementPolicy*
CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(const ReplacementPolicyType_t& eType,
                                                                CGUIImageCacheReplacementManager* pkManager)
{
    // Null can also mean that the allocation failed. No policy exists then, so the caller still
    // has to free pkManager.
    switch (eType)
    {
    case REPLACEMENT_POLICY_DUMMY:
        return new (std::nothrow) CGUIImageCacheReplacementDummy(pkManager);
    case REPLACEMENT_POLICY_GREEDY:
        return new (std::nothrow) CGUIImageCacheReplacementGreedy(pkManager);
    case REPLACEMENT_POLICY_FIFO:
        return new (std::nothrow) CGUIImageCacheReplacementFifo(pkManager);
    case REPLACEMENT_POLICY_LRU:
        return new (std::nothrow) CGUIImageCacheReplacementLru(pkManager);
    }
    return nullptr;
}

bool CGUIImageCacheReplacementDummy::Add(const ImageResource_t& eID, unsigned int uiSize)
{
    return m_pkManager->AddAtFront(eID, uiSize);
}

bool CGUIImageCacheReplacementGreedy::Add(const ImageResource_t& eID, unsigned int uiSize)
{
    return m_pkManager->AddSortedBySize(eID, uiSize);
}

ImageResource_t CGUIImageCacheReplacementGreedy::Remove()
{
    return m_pkManager->RemoveFromEnd();
}

bool CGUIImageCacheReplacementFifo::Add(const ImageResource_t& eID, unsigned int uiSize)
{
    return m_pkManager->AddAtFront(eID, uiSize);
}

ImageResource_t CGUIImageCacheReplacementFifo::Remove()
{
    return m_pkManager->RemoveFromEnd();
}

bool CGUIImageCacheReplacementLru::Add(const ImageResource_t& eID, unsigned int uiSize)
{
    return m_pkManager->AddAtFront(eID, uiSize);
}

ImageResource_t CGUIImageCacheReplacementLru::Remove()
{
    return m_pkManager->RemoveFromEnd();
}

bool CGUIImageCacheReplacementLru::Bump(const ImageResource_t& eID)
{
    // Moving an accessed image to the front leaves the one unused longest at the end, where Remove
    // takes it.
    return m_pkManager->BringToFront(eID);
}
