#pragma once

// Small enumerations shared by resources, wrappers and controls.
class CGUICommonEnums
{
public:
    // Pixel-format code; its top byte is the number of bytes per pixel
    // (0x4000003 is the little-endian word 0xAARRGGBB).
    typedef unsigned int ImageType_t;
    // How glyphs are turned when drawn: 0 upright, 1 to 3 the three quarter turns.
    typedef unsigned int Rotation_t;
};
