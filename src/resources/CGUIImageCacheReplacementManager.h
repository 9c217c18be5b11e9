#pragma once

#include "core/ResourceIDs.h"

// One cached image: its ID and the bytes it was added with, so that taking it out
// subtracts exactly what adding it counted.
struct ImageCacheItem_t
{
    ImageResource_t m_eID;
    unsigned int m_uiSize;
};

// An ordered list of cached images with the total of their sizes, front to end.
class CGUIImageCacheReplacementManager
{
public:
    CGUIImageCacheReplacementManager() {}
    virtual ~CGUIImageCacheReplacementManager() {}

    // False for ID 0 or size 0, which are never listed.
    virtual bool AddAtFront(const ImageResource_t& eID, unsigned int uiSize) = 0;
    // Keeps the list ascending by size from front to end.
    virtual bool AddSortedBySize(const ImageResource_t& eID, unsigned int uiSize) = 0;
    // False when the list is empty, the ID is at the front already or missing.
    virtual bool BringToFront(const ImageResource_t& eID) = 0;
    virtual bool Contains(const ImageResource_t& eID) const = 0;
    virtual unsigned int GetSize() const = 0;
    virtual unsigned int GetQuantity() const = 0;
    virtual bool IsEmpty() const = 0;
    // Whether the ID was found (and taken out).
    virtual bool Remove(const ImageResource_t& eID) = 0;
    // The ID taken from the end, 0 for an empty list.
    virtual ImageResource_t RemoveFromEnd() = 0;

private:
    CGUIImageCacheReplacementManager(const CGUIImageCacheReplacementManager&) = delete;
    CGUIImageCacheReplacementManager& operator=(const CGUIImageCacheReplacementManager&) = delete;
};
