#pragma once

#include "graphics/core/Vorb_Vector2.h"

// Process-wide scratch buffers of the polygon code: they live from library start-up to shutdown and only
// grow, so that drawing a polygon allocates nothing once they are big enough.
void Vorb_InitPolyDraw();
void Vorb_ExitPolyDraw();

// Room for at least count vertices; growing drops the contents. Null when the memory cannot be had (the
// old buffer then stays).
Vorb_Vector2* Vorb_PolyGetClippedBuffer1(unsigned count);
Vorb_Vector2* Vorb_PolyGetClippedBuffer2(unsigned count);

// Current capacities, in entries.
unsigned Vorb_PolyGetClippedBuffer1Capacity();
unsigned Vorb_PolyGetClippedBuffer2Capacity();
