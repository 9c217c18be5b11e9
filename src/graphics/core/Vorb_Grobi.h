#pragma once

#include <cstdint>

class Vorb_Screen;
class Vorb_Primitive;

// Corners of a shape; any order, the builders take absolute differences and maxima.
struct Vorb_GROBI_RECT
{
    float x1;
    float y1;
    float x2;
    float y2;
};

struct Vorb_GROBI_RECT_3D
{
    float x1;
    float y1;
    float z1;
    float x2;
    float y2;
    float z2;
};

// The faces of a cuboid; the caller owns the list and its primitives. Unused slots are null.
struct Vorb_GROBI_PRIMITIVE_LIST
{
    uint32_t count;
    Vorb_Primitive* primitives[100];
};

// Builders of common shapes as vertex lists in order (no indices, no attributes). With a reuse primitive its
// coordinate buffer is resized and overwritten; otherwise a new 2D primitive comes from the screen. Null
// when the vertex count does not fit 16 bits, segments is 0 or memory is short.
class Vorb_Grobi
{
public:
    enum EllipseKind
    {
        ELLIPSE_OPEN_ARC = 0,
        ELLIPSE_PIE = 1,
        ELLIPSE_CLOSED_ARC = 2
    };

    // Angles in degrees; the arc runs from the smaller to the larger angle, counter-clockwise on screen.
    static Vorb_Primitive* CreateEllipse(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect, unsigned kind,
                                         unsigned short segments, float start, float end, float rotation,
                                         Vorb_Primitive* reuse);
    // One closed outline: the outer arc forwards, the inner arc (radii less width) back.
    static Vorb_Primitive* CreateRing(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect, unsigned kind,
                                      unsigned short segments, float width, float start, float end,
                                      float rotation, Vorb_Primitive* reuse);
    static Vorb_Primitive* CreateBox(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect, Vorb_Primitive* reuse);
    static Vorb_Primitive* CreateTriangle(Vorb_Screen* screen, const Vorb_GROBI_RECT& rect,
                                          Vorb_Primitive* reuse);
    // Six 3D quads; null when a face could not be made.
    static Vorb_GROBI_PRIMITIVE_LIST* CreateCuboid(Vorb_Screen* screen, const Vorb_GROBI_RECT_3D& rect);
};
