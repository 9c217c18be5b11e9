#pragma once

// The font generation a measure of a font was taken under: once fonts are registered anew
// (a font set switched), the measure is taken again on the owner's next layout or draw.
class CFontGeneration
{
public:
    // Whether fonts were registered since the last call; the generation in force is kept.
    bool Renew();

private:
    unsigned int m_uiGeneration = 0;
};
