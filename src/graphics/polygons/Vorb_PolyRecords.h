#pragma once

// Working records of the scan-line polygon fills. They live in the polygon scratch buffers and hold nothing
// between calls.

struct Vorb_PolyEdge;

// One kept (not horizontal) edge of the plain and textured fills, in biased coordinates.
struct Vorb_PolyEdge
{
    float x0;
    float y0;
    float x1;
    float y1;
    float dx;
    float dy;
    // x at the next row to be processed.
    float x;
    float yFirst;
    float slope;
    // The outline runs upwards along the edge.
    unsigned char up;
};

// The two edges that meet at a local top vertex.
struct Vorb_PolyEdgeBucket
{
    Vorb_PolyEdgeBucket* next;
    int firstRow;
    Vorb_PolyEdge* arriving;
    Vorb_PolyEdge* leaving;
};

// One chain of edges crossing the current row, and where it crosses.
struct Vorb_PolyActiveEdge
{
    Vorb_PolyEdge* edge;
    float x;
    int endRow;
};

// One edge of the anti-aliased fill. Distances are 6.26 fixed point.
struct Vorb_AAEdgeBucket
{
    int iLastRow;
    float fXEnd;
    int iDirIndex;
    int fxDist;
    int fxStepX;
    int fxStepY;
    float fSlope;
    float fXNext;
    int iX0;
    int iX1;
    Vorb_AAEdgeBucket* pNextInRow;
    Vorb_AAEdgeBucket* pNextActive;
    unsigned uiTopMask;
    unsigned uiBottomMask;
    unsigned uiFlags;
};
