#pragma once

#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"

// Keeps decoded images in the graphics wrapper under a byte limit. Optional: it
// exists only after an application creates it, so users test ms_pInstance first.
class CGUIImageCache
{
public:
    CGUIImageCache() {}
    virtual ~CGUIImageCache();

    virtual bool LoadImg(const Zt_String& kPath, const ImageResource_t& eImage) = 0;
    // Loads into the free list and never evicts for it.
    virtual bool PreloadImg(const Zt_String& kPath, const ImageResource_t& eImage) = 0;
    virtual void MarkAsFree(const ImageResource_t& eImage) = 0;
    virtual bool UnloadSpecificImage(const ImageResource_t& eImage) = 0;

    static CGUIImageCache* ms_pInstance;

private:
    CGUIImageCache(const CGUIImageCache&) = delete;
    CGUIImageCache& operator=(const CGUIImageCache&) = delete;
};
