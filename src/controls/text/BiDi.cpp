/*
 * Puts a paragraph of text into display order by the Unicode bidirectional algorithm. BidiResolve
 * classifies the units, finds the base level, and runs the explicit, weak, neutral and implicit
 * passes in that order, each reading the classes and levels the one before left. It then
 * classifies again with white space kept and has BidiLines mirror and reorder the text line by
 * line. GetEmbeddingLevels stops after the implicit pass and only reports levels. Both work on the
 * first paragraph and share the static class array, so two runs must not overlap.
 */
#include "controls/text/BiDi.h"

#include "controls/text/CGUIBiDiHelper.h"

#include <cstring>

namespace BiDi
{
namespace
{
// Working arrays of BidiResolve and GetEmbeddingLevels: static, so that no run allocates.
int g_types[ciMaxUnits];
int g_levels[ciMaxUnits];

// Folding of the classes of the first 128 units when white space is not kept.
// clang-format off
const int NTypes[] = {
    ON, L, R, AN, EN, AL, NSM, CS, ES, ET, BN, ON /* S */, ON /* WS */, B, RLO, RLE, LRO, LRE, PDF,
    ON /* 19 */,
};
// clang-format on

// clang-format off
const int TypesFromChar[128] = {
    /* 0x00 */ ON, ON, ON, ON, ON, ON, ON, ON, ON, S, B, S, B, B, ON, ON,
    /* 0x10 */ ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, B, B, B, S,
    /* 0x20 */ WS, ON, ON, ET, ET, ET, ON, ON, ON, ON, ON, ET, CS, ET, CS, ES,
    /* 0x30 */ EN, EN, EN, EN, EN, EN, EN, EN, EN, EN, CS, ON, ON, ON, ON, ON,
    /* 0x40 */ ON, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,
    /* 0x50 */ L, L, L, L, L, L, L, L, L, L, L, ON, ON, ON, ON, S,
    /* 0x60 */ ON, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L,
    /* 0x70 */ L, L, L, L, L, L, L, L, L, L, L, ON, ON, ON, ON, ON,
};
// clang-format on

// Non-spacing marks among 0x0590 to 0x05CF, bit n standing for 0x0590 + n.
const unsigned long long cullHebrewMarks = 0x00B6BFFFFFFFFFFFULL;

// One step of a state machine. The action packs three things: bit 0x100 adds the unit to a pending
// run, bits 4 to 7 give the class for the run collected so far, bits 0 to 3 the class for the unit
// itself. With "1.2" in right-to-left context, the dot after the first digit gets 0x1FF and waits;
// the second digit gets 0x044, which makes the dot and itself EN.
struct StateCell_t
{
    int iNext;
    int iAction;
};

// Rules W1-W7.
// Rows: state; columns: ON L R AN EN AL NSM CS ES ET. Each cell: next state, action.
// clang-format off
const StateCell_t WeakTable[20][10] = {
    /*  0 */ {{3, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {8, 0x0FF},  {8, 0x0F3},  {0, 0x0F2},  {0, 0x0F2},  {3, 0x0F0},  {3, 0x0F0},  {3, 0x0F0}},
    /*  1 */ {{4, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {9, 0x0FF},  {10, 0x0F4}, {0, 0x0F2},  {1, 0x0F2},  {4, 0x0F0},  {4, 0x0F0},  {6, 0x1FF}},
    /*  2 */ {{5, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {11, 0x0FF}, {12, 0x0F1}, {0, 0x0F2},  {2, 0x0F1},  {5, 0x0F0},  {5, 0x0F0},  {7, 0x1FF}},
    /*  3 */ {{3, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {8, 0x0FF},  {8, 0x0F3},  {0, 0x0F2},  {3, 0x0F0},  {3, 0x0F0},  {3, 0x0F0},  {3, 0x0F0}},
    /*  4 */ {{4, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {9, 0x0FF},  {10, 0x0F4}, {0, 0x0F2},  {4, 0x0F0},  {4, 0x0F0},  {4, 0x0F0},  {6, 0x1FF}},
    /*  5 */ {{5, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {11, 0x0FF}, {12, 0x0F1}, {0, 0x0F2},  {5, 0x0F0},  {5, 0x0F0},  {5, 0x0F0},  {7, 0x1FF}},
    /*  6 */ {{4, 0x00F},  {2, 0x00F},  {1, 0x00F},  {9, 0x00F},  {10, 0x044}, {0, 0x002},  {6, 0x1FF},  {4, 0x000},  {4, 0x000},  {6, 0x1FF}},
    /*  7 */ {{5, 0x00F},  {2, 0x00F},  {1, 0x00F},  {11, 0x00F}, {12, 0x011}, {0, 0x002},  {7, 0x1FF},  {5, 0x000},  {5, 0x000},  {7, 0x1FF}},
    /*  8 */ {{3, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {8, 0x0FF},  {8, 0x0F3},  {0, 0x0F2},  {8, 0x0F3},  {13, 0x1FF}, {3, 0x0F0},  {3, 0x0F0}},
    /*  9 */ {{4, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {9, 0x0FF},  {10, 0x0F4}, {0, 0x0F2},  {9, 0x0F3},  {14, 0x1FF}, {4, 0x0F0},  {6, 0x1FF}},
    /* 10 */ {{4, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {9, 0x0FF},  {10, 0x0F4}, {0, 0x0F2},  {10, 0x0F4}, {15, 0x1FF}, {15, 0x1FF}, {18, 0x0F4}},
    /* 11 */ {{5, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {11, 0x0FF}, {12, 0x0F1}, {0, 0x0F2},  {11, 0x0F3}, {16, 0x1FF}, {5, 0x0F0},  {7, 0x1FF}},
    /* 12 */ {{5, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {11, 0x0FF}, {12, 0x0F1}, {0, 0x0F2},  {12, 0x0F1}, {17, 0x1FF}, {17, 0x1FF}, {19, 0x0F1}},
    /* 13 */ {{3, 0x00F},  {2, 0x00F},  {1, 0x00F},  {8, 0x03F},  {8, 0x033},  {0, 0x002},  {3, 0x000},  {3, 0x000},  {3, 0x000},  {3, 0x000}},
    /* 14 */ {{4, 0x00F},  {2, 0x00F},  {1, 0x00F},  {9, 0x03F},  {10, 0x004}, {0, 0x002},  {4, 0x000},  {4, 0x000},  {4, 0x000},  {6, 0x10F}},
    /* 15 */ {{4, 0x00F},  {2, 0x00F},  {1, 0x00F},  {9, 0x00F},  {10, 0x044}, {0, 0x002},  {4, 0x000},  {4, 0x000},  {4, 0x000},  {6, 0x10F}},
    /* 16 */ {{5, 0x00F},  {2, 0x00F},  {1, 0x00F},  {11, 0x03F}, {12, 0x001}, {0, 0x002},  {5, 0x000},  {5, 0x000},  {5, 0x000},  {7, 0x10F}},
    /* 17 */ {{5, 0x00F},  {2, 0x00F},  {1, 0x00F},  {11, 0x00F}, {12, 0x011}, {0, 0x002},  {5, 0x000},  {5, 0x000},  {5, 0x000},  {7, 0x10F}},
    /* 18 */ {{4, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {9, 0x0FF},  {10, 0x0F4}, {0, 0x0F2},  {18, 0x0F4}, {4, 0x0F0},  {4, 0x0F0},  {18, 0x0F4}},
    /* 19 */ {{5, 0x0FF},  {2, 0x0FF},  {1, 0x0FF},  {11, 0x0FF}, {12, 0x0F1}, {0, 0x0F2},  {19, 0x0F1}, {5, 0x0F0},  {5, 0x0F0},  {19, 0x0F1}},
};
// clang-format on

// Rules N1-N2.
// Rows: state; columns: ON L R AN EN. Each cell: next state, action.
// clang-format off
const StateCell_t NeutralTable[6][5] = {
    /*  0 */ {{2, 0x100},  {1, 0x000},  {0, 0x000},  {0, 0x000},  {0, 0x000}},
    /*  1 */ {{3, 0x100},  {1, 0x000},  {0, 0x000},  {4, 0x000},  {1, 0x001}},
    /*  2 */ {{2, 0x100},  {1, 0x030},  {0, 0x020},  {0, 0x020},  {0, 0x020}},
    /*  3 */ {{3, 0x100},  {1, 0x010},  {0, 0x030},  {4, 0x030},  {1, 0x011}},
    /*  4 */ {{5, 0x100},  {1, 0x000},  {0, 0x000},  {4, 0x000},  {1, 0x001}},
    /*  5 */ {{5, 0x100},  {1, 0x030},  {0, 0x020},  {4, 0x020},  {1, 0x030}},
};
// clang-format on

const int ciNoClass = 0xF;    // "leave as is" nibble of the weak actions
const int ciAddToRun = 0x100; // bit of both tables' actions
// Takes the value of AN, which is free here because a run of neutrals is resolved to L, R or the
// embedding direction only.
const int ciRunEmbedding = 3; // neutral run class: the embedding direction

// Rules I1-I2: rows even and odd level, columns L R AN EN.
const int addLevel[2][4] = {
    {0, 1, 2, 2},
    {1, 0, 1, 1},
};
} // namespace

// The tests run from special to general: the digits must be caught before the wide Arabic range,
// and what no range claims is taken as left-to-right.
int ClassFromChWS(unsigned short usUnit)
{
    if (usUnit == 0x7C)
    {
        // Unlike the rest of the ASCII punctuation, kept strong left-to-right.
        return L;
    }
    if (usUnit < 0x80)
    {
        return TypesFromChar[usUnit];
    }
    if (usUnit == 0x80)
    {
        return ET;
    }
    if (usUnit >= 0x0590 && usUnit <= 0x05FF)
    {
        const unsigned int uiBit = usUnit - 0x0590u;
        // The mask covers 64 units, and a shift by 64 or more is undefined, hence the first test.
        // 0x05BE has bit 46 clear and is R, 0x05B0 has bit 32 set and is a mark, 0x05D0 lies
        // beyond the mask and is R.
        return (uiBit < 64 && ((cullHebrewMarks >> uiBit) & 1) != 0) ? NSM : R;
    }
    if (usUnit >= 0xFB1D && usUnit <= 0xFB4F)
    {
        return R;
    }
    if (usUnit >= 0x0660 && usUnit <= 0x066A)
    {
        return AN;
    }
    if ((usUnit >= 0x0600 && usUnit <= 0x06FF) || (usUnit >= 0xFB50 && usUnit <= 0xFEFF))
    {
        return AL;
    }
    return L;
}

// Folds tabs and spaces into ON for the resolving passes. Units from 0x80 up get no white space
// class, so they need no folding.
int ClassFromChN(unsigned short usUnit)
{
    const int iClass = ClassFromChWS(usUnit);
    return usUnit < 0x80 ? NTypes[iClass] : iClass;
}

int classify(const unsigned short* pusText, int* piClasses, int iCount, bool bKeepWhitespace)
{
    if (iCount <= 0)
    {
        return 0;
    }
    for (int i = 0; i < iCount; ++i)
    {
        piClasses[i] = bKeepWhitespace ? ClassFromChWS(pusText[i]) : ClassFromChN(pusText[i]);
    }
    return iCount;
}

// Returns the length of the first paragraph with its separator: "ab", a line feed and "cd" give 3.
// The separator becomes BN so that the passes carry it along without it breaking a run.
int resolveParagraphs(int* piClasses, int iCount)
{
    int i = 0;
    while (i < iCount && piClasses[i] != B)
    {
        ++i;
    }
    if (i < iCount)
    {
        piClasses[i++] = BN;
    }
    return i;
}

// The first strong class decides. Digits are not strong, so a text of digits and punctuation alone
// gets level 0.
int baseLevel(const int* piClasses, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        switch (piClasses[i])
        {
        case L:
            return 0;
        case R:
        case AL:
            return 1;
        default:
            break;
        }
    }
    return 0;
}

// Each valid embedding is handled by a nested call that returns how many units it took, its
// closing PDF included. The control units become BN but keep their place, so text and levels stay
// aligned by index. A PDF with no embedding open is only neutralised.
int resolveExplicit(int iLevel, int iOverride, int* piClasses, int* piLevels, int iCount, int iNesting)
{
    // Overflows pending at this depth are the embeddings above iLastValid.
    const int iLastValid = iNesting;
    int i = 0;
    for (; i < iCount; ++i)
    {
        int iClass = piClasses[i];
        switch (iClass)
        {
        case LRO:
        case LRE:
        case RLO:
        case RLE:
        {
            const bool bLeft = iClass == LRO || iClass == LRE;
            const int iNewLevel = bLeft ? GreaterEven(iLevel) : GreaterOdd(iLevel);
            // Counted even when the level would be too high: the matching PDF then takes back this
            // count instead of closing a valid embedding.
            ++iNesting;
            if (iNewLevel <= ciMaxLevel)
            {
                int iNewOverride = ON;
                if (iClass == LRO)
                {
                    iNewOverride = L;
                }
                else if (iClass == RLO)
                {
                    iNewOverride = R;
                }
                piLevels[i] = iNewLevel;
                piClasses[i] = BN;
                // The nested call starts behind the control unit; adding its count leaves i on the
                // last unit taken, and the loop's increment moves past it.
                i += resolveExplicit(iNewLevel, iNewOverride, piClasses + i + 1, piLevels + i + 1,
                                     iCount - (i + 1), iNesting);
                --iNesting;
                continue;
            }
            iClass = piClasses[i] = BN;
            break;
        }
        case PDF:
            iClass = piClasses[i] = BN;
            if (iNesting > 0)
            {
                if (iLastValid < iNesting)
                {
                    --iNesting;
                }
                else
                {
                    // Ends this embedding once this unit is done.
                    iCount = i;
                }
            }
            break;
        default:
            break;
        }
        if (iOverride != ON)
        {
            iClass = iOverride;
        }
        piLevels[i] = iLevel;
        // An override must not turn a neutralised control unit into a letter class.
        if (piClasses[i] != BN)
        {
            piClasses[i] = iClass;
        }
    }
    return i;
}

// Fills the iRunLength entries just before iEnd, not iEnd itself; a length of 0 writes nothing.
// Serves for classes and for levels.
void SetDeferredRun(int* piValues, int iRunLength, int iEnd, int iValue)
{
    for (int i = iEnd - iRunLength; i < iEnd; ++i)
    {
        piValues[i] = iValue;
    }
}

// Units whose class depends on what follows wait in a run of iRun entries ending just before i,
// and a later cell settles them. The start state stands for a strong unit of the base direction
// ahead of the text.
void resolveWeak(int iBaseLevel, int* piClasses, int* piLevels, int iCount)
{
    int iState = IsOdd(iBaseLevel) ? 1 : 2;
    int iLevel = iBaseLevel;
    int iRun = 0;
    for (int i = 0; i < iCount; ++i)
    {
        if (piClasses[i] == BN)
        {
            piLevels[i] = iLevel;
            if (i + 1 == iCount && iLevel != iBaseLevel)
            {
                // The last unit stands in for the end of the embedding.
                piClasses[i] = EmbeddingDirection(iLevel);
            }
            else if (i + 1 < iCount && iLevel != piLevels[i + 1] && piClasses[i + 1] != BN)
            {
                // A level change: the boundary unit acts as its start or end.
                const int iNewLevel = iLevel > piLevels[i + 1] ? iLevel : piLevels[i + 1];
                piLevels[i] = iNewLevel;
                piClasses[i] = EmbeddingDirection(iNewLevel);
                iLevel = piLevels[i + 1];
            }
            else
            {
                if (iRun > 0)
                {
                    // A BN inside a pending run has to be counted, or the run would no longer
                    // reach back to its first unit.
                    ++iRun;
                }
                continue;
            }
        }
        int iClass = piClasses[i];
        if (iClass < ON || iClass > ET)
        {
            // The table has ten columns, ON to ET; a class beyond them must not be used as an
            // index.
            iClass = ON;
        }
        const StateCell_t& kCell = WeakTable[iState][iClass];
        const int iRunClass = GetDeferredType(kCell.iAction);
        if (iRunClass != ciNoClass)
        {
            SetDeferredRun(piClasses, iRun, i, iRunClass);
            iRun = 0;
        }
        const int iNewClass = GetResolvedType(kCell.iAction);
        if (iNewClass != ciNoClass)
        {
            piClasses[i] = iNewClass;
        }
        if ((kCell.iAction & ciAddToRun) != 0)
        {
            ++iRun;
        }
        iState = kCell.iNext;
    }
    // The end of the text acts as a strong unit of the current level's direction. For "1." at
    // level 0 the dot is still waiting in state 17, and the L column turns it into ON.
    const int iRunClass = GetDeferredType(WeakTable[iState][EmbeddingDirection(iLevel)].iAction);
    if (iRunClass != ciNoClass)
    {
        SetDeferredRun(piClasses, iRun, iCount, iRunClass);
    }
}

// The nibble 3 becomes L or R by the level; 1 and 2 are the classes themselves, and 0, equal to
// ON, leaves the run pending or empty.
int GetDeferredNeutrals(int iAction, int iLevel)
{
    const int iClass = (iAction >> 4) & 0xF;
    return iClass == ciRunEmbedding ? EmbeddingDirection(iLevel) : iClass;
}

// Here 0 leaves the class alone, unlike the weak actions, where 0xF does.
int GetResolvedNeutrals(int iAction)
{
    return iAction & 0xF;
}

// A run of neutrals waits until the next strong class or number. Between two R it becomes R
// (0x020), between two L it becomes L (0x010), and between L and R it takes the embedding
// direction (0x030). European digits after L become L, so that resolveImplicit does not raise
// them.
void resolveNeutrals(int iBaseLevel, int* piClasses, const int* piLevels, int iCount)
{
    int iState = IsOdd(iBaseLevel) ? 0 : 1;
    int iLevel = iBaseLevel;
    int iRun = 0;
    for (int i = 0; i < iCount; ++i)
    {
        if (piClasses[i] == BN)
        {
            if (iRun > 0)
            {
                ++iRun;
            }
            continue;
        }
        int iClass = piClasses[i];
        if (iClass < ON || iClass > EN)
        {
            iClass = ON;
        }
        const StateCell_t& kCell = NeutralTable[iState][iClass];
        const int iRunClass = GetDeferredNeutrals(kCell.iAction, iLevel);
        if (iRunClass != ON)
        {
            SetDeferredRun(piClasses, iRun, i, iRunClass);
            iRun = 0;
        }
        const int iNewClass = GetResolvedNeutrals(kCell.iAction);
        if (iNewClass != ON)
        {
            piClasses[i] = iNewClass;
        }
        if ((kCell.iAction & ciAddToRun) != 0)
        {
            ++iRun;
        }
        iState = kCell.iNext;
        // Kept one unit behind, so a run that ends at a level change takes its direction from its
        // own side.
        iLevel = piLevels[i];
    }
    const int iRunClass =
        GetDeferredNeutrals(NeutralTable[iState][EmbeddingDirection(iLevel)].iAction, iLevel);
    if (iRunClass != ON)
    {
        SetDeferredRun(piClasses, iRun, iCount, iRunClass);
    }
}

// Raises units that run against their level. At level 1 an R stays at 1 while a number goes to 2,
// so its digits keep their reading order inside reversed text. ON and BN keep their level.
void resolveImplicit(const int* piClasses, int* piLevels, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        const int iClass = piClasses[i];
        if (iClass >= L && iClass <= EN)
        {
            piLevels[i] += addLevel[IsOdd(piLevels[i]) ? 1 : 0][iClass - 1];
        }
    }
}

// White space before a tab, a separator or the line's end returns to the base level. With base
// level 0, a space at level 1 between two Hebrew words would otherwise move to the left of its
// word when the line breaks after it. The classes must come from classify with white space kept.
void resolveWhitespace(int iBaseLevel, const int* piClasses, int* piLevels, int iCount)
{
    int iRun = 0;
    int iPreviousLevel = iBaseLevel;
    for (int i = 0; i < iCount; ++i)
    {
        switch (piClasses[i])
        {
        case WS:
            ++iRun;
            break;
        case RLE:
        case LRE:
        case LRO:
        case RLO:
        case PDF:
        case BN:
            piLevels[i] = iPreviousLevel;
            ++iRun;
            break;
        case S:
        case B:
            SetDeferredRun(piLevels, iRun, i, iBaseLevel);
            iRun = 0;
            piLevels[i] = iBaseLevel;
            break;
        default:
            iRun = 0;
            break;
        }
        iPreviousLevel = piLevels[i];
    }
    SetDeferredRun(piLevels, iRun, iCount, iBaseLevel);
}

// The length counts the breaking unit, so it is at least 1 for a positive count and the loop in
// BidiLines moves on.
int resolveLines(const unsigned short* pusText, const bool* pbBreaks, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        if (pusText[i] == cusLineSeparator || (pbBreaks != nullptr && pbBreaks[i]))
        {
            return i + 1;
        }
    }
    return iCount < 0 ? 0 : iCount;
}

void BidiLines(int iBaseLevel, unsigned short* pusText, int* piClasses, int* piLevels, int iCount,
               bool bMirror, const bool* pbBreaks)
{
    while (iCount > 0)
    {
        const int iLine = resolveLines(pusText, pbBreaks, iCount);
        resolveWhitespace(iBaseLevel, piClasses, piLevels, iLine);
        if (bMirror)
        {
            mirror(pusText, piLevels, iLine);
        }
        // Comes last: only the text is moved, so afterwards the levels no longer match it by
        // index, and mirror needs them to match.
        reorder(iBaseLevel, pusText, piLevels, iLine);
        pusText += iLine;
        piClasses += iLine;
        piLevels += iLine;
        if (pbBreaks != nullptr)
        {
            pbBreaks += iLine;
        }
        iCount -= iLine;
    }
}

// Higher levels are reversed first, then again with the stretch around them. Levels 1 1 2 2 1 over
// A B 1 2 C give A B 2 1 C from the inner call and C 1 2 B A from the outer one. bReverse passes
// down that an enclosing level reverses, so even levels inside it are turned as well.
int reorderLevel(int iLevel, unsigned short* pusText, const int* piLevels, int iCount, bool bReverse)
{
    bReverse = bReverse || IsOdd(iLevel);
    int i = 0;
    for (; i < iCount; ++i)
    {
        if (piLevels[i] < iLevel)
        {
            break;
        }
        if (piLevels[i] > iLevel)
        {
            // The first unit of the nested stretch is above iLevel, so the count is at least 1;
            // the loop's increment makes up for the subtracted one.
            i += reorderLevel(iLevel + 1, pusText + i, piLevels + i, iCount - i, bReverse) - 1;
        }
    }
    if (bReverse)
    {
        reverse(pusText, i);
    }
    return i;
}

int reorder(int iBaseLevel, unsigned short* pusText, const int* piLevels, int iCount)
{
    int i = 0;
    while (i < iCount)
    {
        const int iChunk = reorderLevel(iBaseLevel, pusText + i, piLevels + i, iCount - i, false);
        // A unit below the base level cannot come out of the steps above; step over it rather
        // than stall.
        i += iChunk > 0 ? iChunk : 1;
    }
    return i;
}

void reverse(unsigned short* pusText, int iCount)
{
    for (int i = 0, j = iCount - 1; i < j; ++i, --j)
    {
        const unsigned short usUnit = pusText[i];
        pusText[i] = pusText[j];
        pusText[j] = usUnit;
    }
}

// Swaps a bracket for its partner on odd levels, where reading runs right to left, so that it
// still opens towards its content.
void mirror(unsigned short* pusText, const int* piLevels, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        if (!IsOdd(piLevels[i]))
        {
            continue;
        }
        switch (pusText[i])
        {
        case '(':
            pusText[i] = ')';
            break;
        case ')':
            pusText[i] = '(';
            break;
        case '<':
            pusText[i] = '>';
            break;
        case '>':
            pusText[i] = '<';
            break;
        default:
            break;
        }
    }
}
} // namespace BiDi

using namespace BiDi;

// Works in place and needs room for iCount + 1 units. Returns the length of the first paragraph;
// the units behind it keep their order.
int BidiResolve(unsigned short* pusText, int iCount)
{
    if (pusText == nullptr || iCount <= 0)
    {
        return 0;
    }
    // The terminator goes at the caller's end: a longer text keeps its unit 1024.
    pusText[iCount] = 0;
    const int iUnits = iCount < ciMaxUnits ? iCount : ciMaxUnits;
    // Every pass stays within the first iUnits entries: clearing the rest would cost each keystroke.
    std::memset(g_types, 0, sizeof(int) * static_cast<size_t>(iUnits));
    std::memset(g_levels, 0, sizeof(int) * static_cast<size_t>(iUnits));

    classify(pusText, g_types, iUnits, false);
    const int iParagraph = resolveParagraphs(g_types, iUnits);
    int iBaseLevel = baseLevel(g_types, iParagraph);
    if (CGUIBiDiHelper::IsActive())
    {
        // An active helper forces right to left, whatever the first strong unit says.
        iBaseLevel = 1;
    }
    resolveExplicit(iBaseLevel, ON, g_types, g_levels, iParagraph, 0);
    resolveWeak(iBaseLevel, g_types, g_levels, iParagraph);
    resolveNeutrals(iBaseLevel, g_types, g_levels, iParagraph);
    resolveImplicit(g_types, g_levels, iParagraph);

    // The passes have overwritten the classes, and resolveWhitespace needs the original spaces,
    // tabs and separators; the levels are kept.
    classify(pusText, g_types, iParagraph, true);
    BidiLines(iBaseLevel, pusText, g_types, g_levels, iParagraph, true, nullptr);
    return iParagraph;
}

// piLevels needs ciMaxUnits entries, as all are cleared; those behind the first paragraph stay 0.
// The levels are in logical order, without the white space reset of BidiLines, and the base level
// comes from the text alone.
void GetEmbeddingLevels(const Zt_String& kText, int* piLevels)
{
    std::memset(piLevels, 0, sizeof(int) * ciMaxUnits);
    const unsigned int uiLength = kText.GetLength();
    const int iUnits =
        uiLength < static_cast<unsigned int>(ciMaxUnits) ? static_cast<int>(uiLength) : ciMaxUnits;
    std::memset(g_types, 0, sizeof(int) * static_cast<size_t>(iUnits));

    classify(kText.GetInternalUTF16(), g_types, iUnits, false);
    const int iParagraph = resolveParagraphs(g_types, iUnits);
    const int iBaseLevel = baseLevel(g_types, iParagraph);
    resolveExplicit(iBaseLevel, ON, g_types, piLevels, iParagraph, 0);
    resolveWeak(iBaseLevel, g_types, piLevels, iParagraph);
    resolveNeutrals(iBaseLevel, g_types, piLevels, iParagraph);
    resolveImplicit(g_types, piLevels, iParagraph);
}
