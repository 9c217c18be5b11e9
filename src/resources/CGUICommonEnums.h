#pragma once

// Small enumerations shared by resources, wrappers and controls.
class CGUICommonEnums
{
public:
    // Pixel-format code; its top byte is the number of bytes per pixel.
    typedef unsigned int ImageType_t;
    // The known codes. Multi-byte names give the bytes of one pixel in memory order,
    // except the 16-bit ones, which are little-endian words named from the top bit.
    static constexpr ImageType_t IMAGETYPE_NONE = 0;
    // Alpha only (glyph coverage).
    static constexpr ImageType_t IMAGETYPE_A8 = 0x1000000;
    static constexpr ImageType_t IMAGETYPE_8BIT_1 = 0x1000001;
    static constexpr ImageType_t IMAGETYPE_GREY8 = 0x1000002;
    static constexpr ImageType_t IMAGETYPE_8BIT_3 = 0x1000003;
    static constexpr ImageType_t IMAGETYPE_RGB565 = 0x2000000;
    static constexpr ImageType_t IMAGETYPE_RGB555 = 0x2000001;
    static constexpr ImageType_t IMAGETYPE_ARGB1555 = 0x2000002;
    static constexpr ImageType_t IMAGETYPE_ARGB4444 = 0x2000003;
    static constexpr ImageType_t IMAGETYPE_16BIT_4 = 0x2000004;
    static constexpr ImageType_t IMAGETYPE_16BIT_5 = 0x2000005;
    static constexpr ImageType_t IMAGETYPE_16BIT_6 = 0x2000006;
    static constexpr ImageType_t IMAGETYPE_RGB24 = 0x3000000;
    static constexpr ImageType_t IMAGETYPE_BGR24 = 0x3000001;
    static constexpr ImageType_t IMAGETYPE_ARGB32 = 0x4000000;
    static constexpr ImageType_t IMAGETYPE_ABGR32 = 0x4000001;
    static constexpr ImageType_t IMAGETYPE_RGBA32 = 0x4000002;
    // The little-endian word 0xAARRGGBB.
    static constexpr ImageType_t IMAGETYPE_BGRA32 = 0x4000003;
    // Four bytes without alpha.
    static constexpr ImageType_t IMAGETYPE_RGBX32 = 0x4000004;

    // How glyphs are turned when drawn: 0 upright, 1 to 3 the three quarter turns.
    typedef unsigned int Rotation_t;

    // Axis of a linear control: 0 along x, 1 along y; other values are kept as given.
    typedef unsigned int Orientation_t;
    static constexpr Orientation_t ORIENTATION_HORIZONTAL = 0;
    static constexpr Orientation_t ORIENTATION_VERTICAL = 1;

    // Side of a control at which a part sits; other values are kept as given.
    typedef unsigned int Alignment_t;
    static constexpr Alignment_t ALIGNMENT_TOP = 0;
    static constexpr Alignment_t ALIGNMENT_BOTTOM = 1;
    static constexpr Alignment_t ALIGNMENT_LEFT = 2;
    static constexpr Alignment_t ALIGNMENT_RIGHT = 3;

    // Scale of a graph axis: 0 linear, 1 logarithmic.
    typedef unsigned int AxisStyle_t;
    static constexpr AxisStyle_t AXISSTYLE_LINEAR = 0;
    static constexpr AxisStyle_t AXISSTYLE_LOGARITHMIC = 1;

    // Which helper lines a diagram draws: 0 none, 1 horizontal, 2 vertical, 3 both.
    typedef unsigned int AxisAlignment_t;
};

// A text's alignment in its box. The text object takes these as its own
// (CGUIText::HorAligned_t); the font wrapper's position corrections take them too.
struct CGUITextAlignment
{
    enum HorAligned_t : int
    {
        ALIGNED_LEFT = 0,
        ALIGNED_HCENTER = 1,
        ALIGNED_RIGHT = 2,
        // Taken from a global integer property.
        ALIGNED_BY_PROPERTY = 3
    };

    enum VerAligned_t : int
    {
        ALIGNED_TOP = 0,
        ALIGNED_VCENTER = 1,
        ALIGNED_BOTTOM = 2
    };
};
