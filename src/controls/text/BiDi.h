#pragma once

#include "zt/Zt_String.h"

// Puts the first paragraph of a text into display order in place and returns its length in
// units. At most the first 1024 units are analysed; the buffer needs room for count + 1
// units, as a terminating 0 is written at index count. Nothing is done for count <= 0.
// While CGUIBiDiHelper is on, every paragraph is laid out right to left.
int BidiResolve(unsigned short* pusText, int iCount);

// The resolved embedding level of each unit of the first paragraph of the first 1024 units,
// into an array of 1024 entries; every other entry becomes 0.
void GetEmbeddingLevels(const Zt_String& kText, int* piLevels);

// The steps of the bidirectional algorithm (without isolates and bracket pairs), over arrays
// of classes and levels. They share process-wide working arrays: GUI thread only.
namespace BiDi
{
const int ciMaxUnits = 1024;
const int ciMaxLevel = 61;

enum BidiClass_t
{
    ON = 0, // other neutral; also "no class" in actions and overrides
    L,
    R,
    AN,
    EN,
    AL,
    NSM,
    CS,
    ES,
    ET,
    BN, // boundary neutral; what explicit codes and the paragraph end become
    S,
    WS,
    B,
    RLO,
    RLE,
    LRO,
    LRE,
    PDF,
    LS // only in the folding table
};

// Unit 0x15 ends a line inside a paragraph.
const unsigned short cusLineSeparator = 0x15;

// Class of a unit with white space kept, and with S and WS folded to ON.
int ClassFromChWS(unsigned short usUnit);
int ClassFromChN(unsigned short usUnit);

int classify(const unsigned short* pusText, int* piClasses, int iCount, bool bKeepWhitespace);
int resolveParagraphs(int* piClasses, int iCount);
int baseLevel(const int* piClasses, int iCount);
int resolveExplicit(int iLevel, int iOverride, int* piClasses, int* piLevels, int iCount, int iNesting);
void resolveWeak(int iBaseLevel, int* piClasses, int* piLevels, int iCount);
void resolveNeutrals(int iBaseLevel, int* piClasses, const int* piLevels, int iCount);
void resolveImplicit(const int* piClasses, int* piLevels, int iCount);
void resolveWhitespace(int iBaseLevel, const int* piClasses, int* piLevels, int iCount);
int resolveLines(const unsigned short* pusText, const bool* pbBreaks, int iCount);
void BidiLines(int iBaseLevel, unsigned short* pusText, int* piClasses, int* piLevels, int iCount,
               bool bMirror, const bool* pbBreaks);
int reorder(int iBaseLevel, unsigned short* pusText, const int* piLevels, int iCount);
int reorderLevel(int iLevel, unsigned short* pusText, const int* piLevels, int iCount, bool bReverse);
void reverse(unsigned short* pusText, int iCount);
void mirror(unsigned short* pusText, const int* piLevels, int iCount);

void SetDeferredRun(int* piValues, int iRunLength, int iEnd, int iValue);
inline bool IsOdd(int iLevel)
{
    return (iLevel & 1) != 0;
}
inline int GreaterEven(int iLevel)
{
    return IsOdd(iLevel) ? iLevel + 1 : iLevel + 2;
}
inline int GreaterOdd(int iLevel)
{
    return IsOdd(iLevel) ? iLevel + 2 : iLevel + 1;
}
inline int EmbeddingDirection(int iLevel)
{
    return IsOdd(iLevel) ? R : L;
}

// Actions of the state tables: bits 4-7 the class for the pending run, bits 0-3 the class for
// the unit, bit 8 adds the unit to the pending run.
inline int GetDeferredType(int iAction)
{
    return (iAction >> 4) & 0xF;
}
inline int GetResolvedType(int iAction)
{
    return iAction & 0xF;
}
int GetDeferredNeutrals(int iAction, int iLevel);
int GetResolvedNeutrals(int iAction);
} // namespace BiDi
