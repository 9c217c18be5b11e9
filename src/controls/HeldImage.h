#pragma once

#include "core/GUIServices.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIResourceManager.h"

// Swaps the image a control holds a request on: frees the old one and requests the
// new one, only when they differ; true on a change.
inline bool ReplaceHeldImage(ImageResource_t& reHeld, const ImageResource_t& eNew)
{
    if (eNew == reHeld)
    {
        return false;
    }
    CGUIResourceManager& rkResources = GUIServices::Resources();
    rkResources.FreeImageResource(reHeld);
    reHeld = eNew;
    rkResources.RequestImageResource(eNew);
    return true;
}
