#pragma once

#include "graphics/core/Vorb_Vector2.h"
#include "graphics/polygons/Vorb_PolyRecords.h"

// Process-wide scratch buffers of the polygon code: they live from library start-up to shutdown and only
// grow, so that drawing a polygon allocates nothing once they are big enough. Not re-entrant.
void Vorb_InitPolyDraw();
void Vorb_ExitPolyDraw();

// Room for at least count entries; growing drops the contents and takes exactly count entries. Null when
// the memory cannot be had (the old buffer and its capacity then stay). A grown scan-line buffer comes
// with every row head null.
Vorb_PolyEdge* Vorb_PolyGetEdgeBuffer(unsigned count);
Vorb_PolyEdgeBucket* Vorb_PolyGetBucketBuffer(unsigned count);
Vorb_PolyActiveEdge* Vorb_PolyGetAETBuffer(unsigned count);
Vorb_AAEdgeBucket* Vorb_PolyGetAABucketBuffer(unsigned count);
Vorb_AAEdgeBucket** Vorb_PolyGetScanBuffer(unsigned count);
Vorb_Vector2* Vorb_PolyGetClippedBuffer1(unsigned count);
Vorb_Vector2* Vorb_PolyGetClippedBuffer2(unsigned count);

// Current capacities, in entries; 0 exactly when the buffer does not exist.
unsigned Vorb_PolyGetEdgeBufferCapacity();
unsigned Vorb_PolyGetBucketBufferCapacity();
unsigned Vorb_PolyGetAETBufferCapacity();
unsigned Vorb_PolyGetAABucketBufferCapacity();
unsigned Vorb_PolyGetScanBufferCapacity();
unsigned Vorb_PolyGetClippedBuffer1Capacity();
unsigned Vorb_PolyGetClippedBuffer2Capacity();
