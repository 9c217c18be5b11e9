#pragma once

#include "controls/values/CGUIRange.h"

// The angle conventions of the rotary controls, each turned into the one screen
// direction it stands for (x right, y down), and the mapping between a value and
// an angle of a sweep.
namespace RotaryAngles
{
// The float that the rotary controls take for one degree in radians.
constexpr float cfDegree = 0.017453292f;

struct Direction_t
{
    float m_fX;
    float m_fY;
};

// 0 up, growing clockwise: the circular slider and the knob.
Direction_t FromUpClockwise(float fAngle);
// 0 left, growing clockwise (90 up): the gauge.
Direction_t FromLeftClockwise(float fAngle);
// 0 right, growing counter-clockwise (90 up): the arc primitives and the radial bars.
Direction_t FromRightCounterClockwise(float fAngle);

// The angle (0 up, clockwise) of a pointer offset from a centre, in -180 up to
// but not including 180.
float UpClockwiseFromOffset(float fDX, float fDY);

// The angle of the range's value on the sweep from fStart (the minimum for base 0)
// to fEnd, clamped to fStart first and then to fEnd; 0 when the range is empty.
float AngleOfValue(const CGUIRange& kRange, float fStart, float fEnd);

// The value at an angle of the sweep: whole units counted from the end the base
// names. Without a sweep the angle names no value and the current one is kept; a
// quotient a float error short of a whole unit counts as that unit, so that an
// angle computed from a value gives the value back.
int ValueOfAngle(const CGUIRange& kRange, float fStart, float fEnd, float fAngle);

// Clamps to fStart first and then to fEnd, as the sweeps do.
float ClampToSweep(float fAngle, float fStart, float fEnd);
} // namespace RotaryAngles
