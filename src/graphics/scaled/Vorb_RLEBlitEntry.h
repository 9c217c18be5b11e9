#pragma once

class Vorb_Bitmap;

// Where the unscaled blits of a destination format hand a run-length encoded source (types 2 and 3) to the
// run-length blits; instantiated per Format. header is what the source's Lock returned; the global-alpha
// and per-pixel-alpha switches and the integer magnification select the instance. Until the run-length
// blits are in, these sources draw nothing.
template <class Format> struct Vorb_RLEBlitEntry
{
    static void Blit(Vorb_Bitmap*, unsigned, const void*, unsigned, unsigned, unsigned, unsigned, int, int,
                     unsigned char, bool, bool, unsigned, unsigned)
    {
    }
};
