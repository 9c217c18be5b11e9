/*
 * Turns the drawing calls of a bitmap class into no-ops by overriding them with empty bodies. It
 * is a layer over Base: the constructors are inherited, and whatever is not overridden here still
 * runs Base's code. A call through a base pointer ends in these bodies by virtual dispatch, and
 * since they return nothing the caller gets no sign that nothing was drawn.
 */
#pragma once

#include "graphics/core/Vorb_Bitmap.h"

// The drawing operations of a bitmap that is only ever read by the other formats: the scaled and rotated
// blits, lines, polygons, dots and fills onto it do nothing.
template <class Base> class Vorb_InertTarget : public Base
{
public:
    using Base::Base;

    // The parameters are unnamed and never touched, so their values, null bitmaps included, make
    // no difference. Each override must match a virtual function of Base exactly; if a signature
    // changes there, instantiating this template stops compiling until it is changed here too.
    void StretchBlit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, int, int,
                     unsigned, unsigned char, unsigned) override
    {
    }
    void StretchBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned,
                          unsigned, int, int, unsigned, unsigned char) override
    {
    }
    void StretchBlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, int, int,
                          unsigned, unsigned, unsigned char) override
    {
    }
    void StretchBlit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, unsigned, unsigned, int, int,
                           unsigned, unsigned, unsigned, unsigned char) override
    {
    }
    void RotBlit(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, float, unsigned, float,
                 float, float, float, unsigned char, unsigned) override
    {
    }
    void RotBlitAlpha(Vorb_Bitmap*, Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, float,
                      unsigned, float, float, float, float, unsigned char) override
    {
    }
    void RotBlitColor(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, unsigned, float,
                      unsigned, float, float, float, float, unsigned char) override
    {
    }
    void RotBlit2Color(Vorb_Bitmap*, unsigned, unsigned, unsigned, unsigned, float, float, unsigned, unsigned,
                       float, unsigned, float, float, float, float, unsigned char) override
    {
    }
    // The references and pointers are not read here either, so the target's pixels stay as they
    // were.
    void DrawLine(const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float, float) override {}
    void DrawPolygon(const Vorb_Coord2D*, unsigned, unsigned, unsigned) override {}
    void DrawDot(float, float, float, unsigned, unsigned) override {}
    void RenderPrimitivePoly(const void*, unsigned, unsigned, unsigned, unsigned) override {}
    void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}
};
