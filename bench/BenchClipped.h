#pragma once

#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "graphics/core/Vorb_Screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>

// One shape drawn on an ARGB32 frame of a display's size, whole or under the clip of a partial redraw.
// Arguments: shape (two per program), frame (0 800×480, 1 1920×1080), clip (0 none, 1 64×64 around a point
// of the shape's edge, 2 the 220×70 area of one control around the same point).
struct ClippedFrame
{
    ClippedFrame(const benchmark::State& state)
        : width(state.range(1) == 0 ? 800u : 1920u), height(state.range(1) == 0 ? 480u : 1080u),
          screen(Vorb::Init(), 1, VORB_TYPE_ARGB32, width, height),
          bitmap(screen.CreateBitmap(VORB_TYPE_ARGB32, width, height, false, nullptr)), clip(state.range(2))
    {
        if (bitmap != nullptr)
        {
            bitmap->Clear(0);
        }
    }
    ~ClippedFrame()
    {
        if (bitmap != nullptr)
        {
            bitmap->Release();
        }
        Vorb::Exit();
    }

    // Sets the case's clip around (x, y), kept on the frame.
    void ClipAround(float x, float y)
    {
        if (clip == 0)
        {
            return;
        }
        const int w = clip == 1 ? 64 : 220;
        const int h = clip == 1 ? 64 : 70;
        const int x1 = std::max(0, std::min(int(x) - w / 2, int(width) - w));
        const int y1 = std::max(0, std::min(int(y) - h / 2, int(height) - h));
        bitmap->SetCliprect(unsigned(x1), unsigned(y1), unsigned(x1 + w - 1), unsigned(y1 + h - 1));
    }

    const unsigned width;
    const unsigned height;
    Vorb_Screen screen;
    Vorb_Bitmap* bitmap;
    const long clip;
};

inline void ClippedCases(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}})
        ->ArgNames({"shape", "frame", "clip"})
        ->Unit(benchmark::kMicrosecond);
}
