/*
 * Keeps image IDs with their sizes in one list, and a running total of those sizes beside it. New
 * items enter at the front or at their place by size, and RemoveFromEnd takes out the item at the
 * back, so the order built by the adds decides what leaves first. Contains, BringToFront and
 * Remove look an ID up through Find, a linear walk. A list filled by AddSortedBySize stays sorted
 * only while no other call reorders it.
 */
#include "resources/CGUIImageCacheReplacementManagerImpl.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"

CGUIImageCacheReplacementManagerImpl::CGUIImageCacheReplacementManagerImpl() : m_uiSize(0) {}

CGUIImageCacheReplacementManagerImpl::~CGUIImageCacheReplacementManagerImpl() {}

ListNode<ImageCacheItem_t>* CGUIImageCacheReplacementManagerImpl::Find(const ImageResource_t& eID) const
{
    for (Zt_TIterator<ImageCacheItem_t> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        if (kIter->m_eID == eID)
        {
            return kIter.GetNode();
        }
    }
    return nullptr;
}

void CGUIImageCacheReplacementManagerImpl::SubtractSize(unsigned int uiSize, const char* pcErrorMessage)
{
    if (m_uiSize < uiSize)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), Zt_String(pcErrorMessage));
        m_uiSize = 0;
        return;
    }
    m_uiSize -= uiSize;
}

bool CGUIImageCacheReplacementManagerImpl::AddAtFront(const ImageResource_t& eID, unsigned int uiSize)
{
    // An ID of 0 must stay out of the list, since RemoveFromEnd returns 0 to say that the list is
    // empty.
    if (eID == 0 || uiSize == 0)
    {
        return false;
    }
    m_uiSize += uiSize;
    m_kItems.Add(ImageCacheItem_t{eID, uiSize});
    return true;
}

bool CGUIImageCacheReplacementManagerImpl::AddSortedBySize(const ImageResource_t& eID, unsigned int uiSize)
{
    if (eID == 0 || uiSize == 0)
    {
        return false;
    }
    m_uiSize += uiSize;
    const ImageCacheItem_t kItem{eID, uiSize};
    if (m_kItems.GetQuantity() == 0)
    {
        m_kItems.Add(kItem);
    }
    else if (uiSize > m_kItems.GetEnd()->m_uiSize)
    {
        m_kItems.AddAtEnd(kItem);
    }
    else if (uiSize <= m_kItems.GetBegin()->m_uiSize)
    {
        m_kItems.Add(kItem);
    }
    else
    {
        // With sizes 10, 30, 50 a new 30 stops the walk at the old 30 and goes in before it, so of
        // equal sizes the one added first is nearer the end.
        Zt_TIterator<ImageCacheItem_t> kIter = m_kItems.GetBegin();
        while (kIter.IsInsideList() && kIter->m_uiSize < uiSize)
        {
            ++kIter;
        }
        // The end is larger, so the walk stops inside the list.
        m_kItems.AddBefore(kItem, kIter);
    }
    return true;
}

bool CGUIImageCacheReplacementManagerImpl::BringToFront(const ImageResource_t& eID)
{
    // False covers an image already in front as well as one not listed. The quantity test comes
    // first because an empty list has no first item to read.
    if (m_kItems.GetQuantity() == 0 || m_kItems.GetBegin()->m_eID == eID)
    {
        return false;
    }
    ListNode<ImageCacheItem_t>* pkNode = Find(eID);
    if (pkNode == nullptr)
    {
        return false;
    }
    const ImageCacheItem_t kItem = pkNode->m_Value;
    m_kItems.Remove(pkNode);
    m_kItems.Add(kItem);
    return true;
}

bool CGUIImageCacheReplacementManagerImpl::Contains(const ImageResource_t& eID) const
{
    return Find(eID) != nullptr;
}

bool CGUIImageCacheReplacementManagerImpl::Remove(const ImageResource_t& eID)
{
    ListNode<ImageCacheItem_t>* pkNode = Find(eID);
    if (pkNode == nullptr)
    {
        return false;
    }
    // The size has to be read before the node leaves the list.
    SubtractSize(pkNode->m_Value.m_uiSize, "CGUIImageCacheReplacementManagerImpl::Remove: Size error!");
    m_kItems.Remove(pkNode);
    return true;
}

ImageResource_t CGUIImageCacheReplacementManagerImpl::RemoveFromEnd()
{
    if (m_kItems.GetQuantity() == 0)
    {
        return ImageResource_t(0);
    }
    ListNode<ImageCacheItem_t>* pkNode = m_kItems.GetEnd().GetNode();
    const ImageCacheItem_t kItem = pkNode->m_Value;
    m_kItems.Remove(pkNode);
    SubtractSize(kItem.m_uiSize, "CGUIImageCacheReplacementManagerImpl::RemoveFromEnd: Size error!");
    return kItem.m_eID;
}
