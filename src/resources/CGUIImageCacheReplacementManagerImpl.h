/*
 * Declares the list-backed image cache manager, which holds ID and size pairs in one ordered list
 * and keeps their total ready, so GetSize needs no walk.
 */
#pragma once

#include "resources/CGUIImageCacheReplacementManager.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIImageCacheReplacementManagerImpl : public CGUIImageCacheReplacementManager
{
public:
    CGUIImageCacheReplacementManagerImpl();
    ~CGUIImageCacheReplacementManagerImpl() override;

    bool AddAtFront(const ImageResource_t& eID, unsigned int uiSize) override;
    bool AddSortedBySize(const ImageResource_t& eID, unsigned int uiSize) override;
    bool BringToFront(const ImageResource_t& eID) override;
    bool Contains(const ImageResource_t& eID) const override;
    unsigned int GetSize() const override { return m_uiSize; }
    unsigned int GetQuantity() const override { return m_kItems.GetQuantity(); }
    bool IsEmpty() const override { return m_kItems.GetQuantity() == 0; }
    bool Remove(const ImageResource_t& eID) override;
    ImageResource_t RemoveFromEnd() override;

private:
    // Returns the first match from the front, or null; the node still belongs to the list.
    ListNode<ImageCacheItem_t>* Find(const ImageResource_t& eID) const;
    // Subtracts an item's size; a total below it is logged with the caller's message
    // and clamped, never thrown: releases run in destructors.
    void SubtractSize(unsigned int uiSize, const char* pcErrorMessage);

    Zt_TListDoubleLinked<ImageCacheItem_t> m_kItems;
    // Total of the sizes in m_kItems: both adds raise it, Remove and RemoveFromEnd lower it, and
    // BringToFront leaves it alone.
    unsigned int m_uiSize;
};
