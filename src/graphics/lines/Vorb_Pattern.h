#pragma once

#include "graphics/core/Vorb_Vector2.h"

#include <cstdint>

class Vorb_Bitmap;

// The ease curve of a pattern's change from one colour to the next (16.16, rising from 0 to 65375). It is
// not symmetric: each colour holds for most of its share and then turns quickly into the next.
extern const int32_t g_fxWeights[64];

// One period of a line colour pattern: 256 device colours interpolated from a short ARGB list, followed by
// the same 256 in reverse order so that a line walked backwards reads the period from its other end.
class Vorb_Pattern
{
public:
    // colours: count ARGB values, read only here. The device colours are those of bitmap's format; without
    // a bitmap the ARGB values are kept as they are. An empty list leaves every entry 0.
    Vorb_Pattern(const uint32_t* colours, unsigned count, Vorb_Bitmap* bitmap);
    virtual ~Vorb_Pattern();

    const uint32_t* GetColours() const { return m_auiColours; }

private:
    uint32_t m_auiColours[512];
};

// The pattern style of one patterned line: filled by the line entry, working fields by the rasteriser.
struct Vorb_Line_patternStyle
{
    Vorb_Pattern* pattern;
    const uint32_t* colours;
    const uint32_t* currentTable;
    int32_t position;
    int32_t acrossStep;
    int32_t step;
    int32_t offset;
    uint8_t reverse;
    const Vorb_Vector2* start;
};

// The phase of a pattern offset (in periods): its fraction in 16.16, negative offsets wrapping from below.
int32_t Vorb_PatternPhase(float offset);

// The colour a renderer writes in the pattern style: the table entry at the rasteriser's current position.
inline uint32_t Vorb_StyleColour(Vorb_Line_patternStyle* const& style)
{
    return style->currentTable[(static_cast<uint32_t>(style->position) >> 8) & 255u];
}
