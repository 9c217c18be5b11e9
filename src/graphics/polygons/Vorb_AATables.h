#pragma once

// Coverage tables of the anti-aliased polygon fill: 30 samples per pixel, one bit each in a mask.
// Edge masks and areas are indexed by direction class × 32 + offset of the pixel centre from the edge.
extern const unsigned g_auiEdgemasks[2048];
extern const unsigned char g_aucEdgeArea[2048];
// Entry k: the samples lower in the pixel than k / 16.
extern const unsigned g_auiClipmasks[16];
// Coverage 0..255 of 0..30 set samples; filled by InitAAPolydraw.
extern unsigned char g_aucPoplookup[33];

void InitAAPolydraw();
