/*
 * Maps a bitmap type code to the function that creates a bitmap of that class. The table is
 * indexed by the code itself, so its rows must stay in the order of the VORB_TYPE values.
 */
#include "graphics/core/Vorb_BitmapTypes.h"

#include "graphics/core/Vorb_BitmapA1.h"
#include "graphics/core/Vorb_BitmapA5_2.h"
#include "graphics/core/Vorb_BitmapA8.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/core/Vorb_BitmapARGB4444.h"
#include "graphics/core/Vorb_BitmapRGB32.h"
#include "graphics/core/Vorb_BitmapRGB555.h"
#include "graphics/core/Vorb_BitmapRGB565.h"
#include "graphics/rle/Vorb_BitmapRGB32RLE.h"

namespace
{
// One row per type code; a pixel format registers its class here.
const Vorb_BitmapCreator_t s_apfnCreators[VORB_TYPE_COUNT] = {
    nullptr,                                        // none
    Vorb_CreateFormatBitmap<Vorb_BitmapRGB32>,      // RGB32
    Vorb_CreateFormatBitmap<Vorb_BitmapRGB32RLE8>,  // RGB32RLE8
    Vorb_CreateFormatBitmap<Vorb_BitmapRGB32RLE16>, // RGB32RLE16
    Vorb_CreateFormatBitmap<Vorb_BitmapARGB32>,     // ARGB32
    Vorb_CreateFormatBitmap<Vorb_BitmapA8>,         // A8
    Vorb_CreateFormatBitmap<Vorb_BitmapRGB565>,     // RGB565
    Vorb_CreateFormatBitmap<Vorb_BitmapRGB555>,     // RGB555
    Vorb_CreateFormatBitmap<Vorb_BitmapA5_2>,       // A5_2
    Vorb_CreateFormatBitmap<Vorb_BitmapA1>,         // A1
    Vorb_CreateFormatBitmap<Vorb_BitmapARGB4444>,   // ARGB4444
};
} // namespace

Vorb_BitmapCreator_t Vorb_GetBitmapCreator(unsigned type)
{
    // Code 0 and codes from VORB_TYPE_COUNT up give null, so callers must test the result before
    // calling it. A code added without its row also gives null, because C++ fills the array's
    // missing tail with null pointers.
    return type < VORB_TYPE_COUNT ? s_apfnCreators[type] : nullptr;
}
