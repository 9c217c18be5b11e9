#pragma once

#include "core/CGUIComponentManager.h"
#include "resources/CGUICommonEnums.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

#include <cstdint>
#include <vector>

// Our graphics wrapper drawing into `frame`, width × height pixels in memory that the caller keeps for as
// long as the wrapper draws; false when the wrapper does not start.
inline bool WrapFrameBuffer(std::vector<uint32_t>& frame, unsigned width, unsigned height,
                            CGUICommonEnums::ImageType_t format = CGUICommonEnums::IMAGETYPE_BGRA32)
{
    void* buffers[1] = {frame.data()};
    CGfxEnv* env = new CGfxEnv(CGfxEnv::SURFACEMODE_SOFTWARE, format, width, height, 1, buffers, false);
    CGUIComponentManager::GetInstance().SetGfxEnv(env);
    return CGfxWrapVorb::CreateInstance(env);
}

// Draws what the object invalidated since its last draw, over its own area, as a redraw of the main
// loop does (the object's static type chooses how it collects the invalidation).
template <class Object> void RedrawOwnArea(Object& object, CGfxWrap& gfx)
{
    object.UpdateInvalidation();
    const CGUIRect area = object.GetCurrentScreenRect();
    gfx.SetInvalidatedRect(area.m_fX1, area.m_fY1, area.m_fX2, area.m_fY2);
    gfx.SetCliprect(area);
    object.HandleDraw(area);
}
