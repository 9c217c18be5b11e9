#pragma once

#include "core/GUIServices.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIResourceManager.h"

namespace heldresource
{
inline void Free(CGUIResourceManager& rkResources, ImageResource_t eID)
{
    rkResources.FreeImageResource(eID);
}
inline void Request(CGUIResourceManager& rkResources, ImageResource_t eID)
{
    rkResources.RequestImageResource(eID);
}
inline void Free(CGUIResourceManager& rkResources, FontResource_t eID)
{
    rkResources.FreeFontResource(eID);
}
inline void Request(CGUIResourceManager& rkResources, FontResource_t eID)
{
    rkResources.RequestFontResource(eID);
}
} // namespace heldresource

// Swaps the image or font a control holds a request on: frees the old one and
// requests the new one, only when they differ; true on a change.
template <class ID_t> bool ReplaceHeld(ID_t& reHeld, const ID_t& eNew)
{
    if (eNew == reHeld)
    {
        return false;
    }
    CGUIResourceManager& rkResources = GUIServices::Resources();
    heldresource::Free(rkResources, reHeld);
    reHeld = eNew;
    heldresource::Request(rkResources, eNew);
    return true;
}
