/*
 * Fills two byte tables that hold only zeros until their init functions have run, so both must run
 * before the tables are read.
 */
#include "graphics/core/Vorb_LookupTables.h"

#include <cmath>

unsigned char g_Vorb_ubFilter[65];
unsigned char g_Vorb_ubGammaRamp[256];

void Vorb_InitLineFilter()
{
    // A Gaussian falling from 255 at the line's core to 4 two widths out.
    for (unsigned i = 0; i < 65; ++i)
    {
        const float x = static_cast<float>(i) * 0.03125f;
        g_Vorb_ubFilter[i] = static_cast<unsigned char>(255.0f * (1.0f / expf(x * x)));
    }
}

void Vorb_InitGammaRamp(float gamma)
{
    for (unsigned i = 0; i < 256; ++i)
    {
        // Adding 0.5 makes the cast round to nearest: with gamma 2, entry 64 gives 128.25 and is
        // stored as 128.
        const float v = powf(static_cast<float>(i) / 255.0f, 1.0f / gamma) * 255.0f + 0.5f;
        if (v < 0.0f)
        {
            g_Vorb_ubGammaRamp[i] = 0;
        }
        else if (v > 255.0f)
        {
            g_Vorb_ubGammaRamp[i] = 255;
        }
        else
        {
            g_Vorb_ubGammaRamp[i] = static_cast<unsigned char>(v);
        }
    }
}
