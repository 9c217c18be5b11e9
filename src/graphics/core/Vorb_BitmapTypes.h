#pragma once

#include "graphics/core/Vorb_Screen.h"
#include <new>

// The class behind each bitmap type code; null for codes without one.
Vorb_BitmapCreator_t Vorb_GetBitmapCreator(unsigned type);

template <class T>
Vorb_Bitmap* Vorb_CreateFormatBitmap(Vorb_Screen* screen, unsigned width, unsigned height, bool external,
                                     void* memory)
{
    return new (std::nothrow) T(screen, width, height, external, memory);
}
