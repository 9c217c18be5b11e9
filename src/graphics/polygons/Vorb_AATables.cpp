/*
 * Holds the clip masks and fills the coverage lookup, which reads as zero until InitAAPolydraw has
 * run.
 */
#include "graphics/polygons/Vorb_AATables.h"

#include "graphics/polygons/Vorb_AATables.inc"

const unsigned g_auiClipmasks[16] = {0x3FFFFFFF, 0x3FFFFFDE, 0x3FFF7BDE, 0x3DEF7BDE, 0x3DEF7B9C, 0x3DEF739C,
                                     0x3DCE739C, 0x39CE7398, 0x39CE6318, 0x398C6318, 0x318C6310, 0x318C4210,
                                     0x31884210, 0x21084210, 0x21084000, 0x21000000};

unsigned char g_aucPoplookup[33] = {};

void InitAAPolydraw()
{
    // Multiplying before dividing keeps precision: 15 gives 127, 30 gives 255.
    for (unsigned i = 0; i <= 30; ++i)
    {
        g_aucPoplookup[i] = static_cast<unsigned char>(255 * i / 30);
    }
}
