/*
 * Reveals the destination cell by cell, spreading from the top left corner of a grid.
 * InitTransition records both rectangles and moves the destination out of sight; the first update
 * swaps the two objects, and later ones mark the neighbours of marked cells and invalidate their
 * areas. EndTransition restores both rectangles and redraws everything, which covers cells the
 * spread has not reached.
 */
#include "dynamics/transitions/CGUITransitionDissolve.h"

#include "core/CGUIComponentManager.h"
#include "wrappers/CGfxWrap.h"

#include <cstring>

namespace
{
// Far out of sight: the object keeps its size but is never drawn.
const float cfOutOfSight = 3.4028235e38f;

// About 21 callbacks whatever the length, kept to a rate the timer can run.
unsigned int FrameRateFor(unsigned int uiTime)
{
    if (uiTime == 0)
    {
        return 1000;
    }
    // For 500 ms this gives 2 * 21 = 42, a period of 23 ms, so the 22nd callback ends it. A time
    // of 20 ms would give 1050 and is held at 1000, which keeps the period at 1 ms; 42000 ms would
    // give 0.5 and is raised to 1.
    const float fRate = (1000.0f / static_cast<float>(uiTime)) * 21.0f;
    if (fRate >= 1000.0f)
    {
        return 1000;
    }
    return fRate < 1.0f ? 1u : static_cast<unsigned int>(fRate);
}
} // namespace

CGUITransitionDissolve::CGUITransitionDissolve(const unsigned int& uiTime, const bool& bDeleteSelf)
    : CGUITransitionBase(uiTime, bDeleteSelf), m_bFirstUpdate(false)
{
    std::memset(m_abGrid, 0, sizeof(m_abGrid));
    // Taken from the constructor's time; SetTransitionTime does not change the rate.
    SetFrameRate(FrameRateFor(uiTime));
}

CGUITransitionDissolve::~CGUITransitionDissolve() {}

bool CGUITransitionDissolve::IsCellMarked(unsigned int uiRow, unsigned int uiColumn) const
{
    return uiRow < GRID_SIZE && uiColumn < GRID_SIZE && m_abGrid[uiRow][uiColumn];
}

void CGUITransitionDissolve::InitTransition()
{
    // Clears the marks of an earlier run, so the same transition can be started again.
    std::memset(m_abGrid, 0, sizeof(m_abGrid));
    m_bFirstUpdate = true;
    if (CGUIObject* pkSource = GetSource())
    {
        m_kSourceRect = SetRectOf(*pkSource);
    }
    if (CGUIObject* pkDestination = GetDestination())
    {
        m_kDestinationRect = SetRectOf(*pkDestination);
        pkDestination->SetRelXPos(cfOutOfSight);
    }
}

void CGUITransitionDissolve::UpdateTransition(float /*fProgress*/)
{
    CGUIObject* pkDestination = GetDestination();
    if (m_bFirstUpdate)
    {
        // The screen keeps showing the source until its cells are redrawn.
        if (CGUIObject* pkSource = GetSource())
        {
            pkSource->SetRelXPos(cfOutOfSight);
        }
        if (pkDestination != nullptr)
        {
            pkDestination->SetRelXPos(m_kDestinationRect.m_fX1);
        }
        m_bFirstUpdate = false;
        // The swap takes a whole step; no cell is marked until the next one.
        return;
    }
    if (pkDestination == nullptr)
    {
        return;
    }
    bool abNew[GRID_SIZE][GRID_SIZE];
    // Copied before the corner is set, so the corner seeds its neighbours without being marked
    // itself. The first spreading step marks (0,1) and (1,0); the next marks (0,0), (0,2), (1,1)
    // and (2,0) too.
    std::memcpy(abNew, m_abGrid, sizeof(abNew));
    m_abGrid[0][0] = true;
    const float fCellWidth = pkDestination->GetWidth() / static_cast<float>(GRID_SIZE);
    const float fCellHeight = pkDestination->GetHeight() / static_cast<float>(GRID_SIZE);
    const float fX = pkDestination->GetCurrentAbsXPos();
    const float fY = pkDestination->GetCurrentAbsYPos();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    for (unsigned int uiRow = 0; uiRow < GRID_SIZE; ++uiRow)
    {
        for (unsigned int uiColumn = 0; uiColumn < GRID_SIZE; ++uiColumn)
        {
            // Reads the old grid and writes the new one, so the spread moves one cell per step;
            // reading its own results would run across the grid in a single pass. The index tests
            // keep border cells inside the array.
            const bool bNeighbour = (uiRow > 0 && m_abGrid[uiRow - 1][uiColumn]) ||
                                    (uiRow + 1 < GRID_SIZE && m_abGrid[uiRow + 1][uiColumn]) ||
                                    (uiColumn > 0 && m_abGrid[uiRow][uiColumn - 1]) ||
                                    (uiColumn + 1 < GRID_SIZE && m_abGrid[uiRow][uiColumn + 1]);
            if (bNeighbour)
            {
                abNew[uiRow][uiColumn] = true;
                const float fLeft = fX + static_cast<float>(uiColumn) * fCellWidth;
                const float fTop = fY + static_cast<float>(uiRow) * fCellHeight;
                // A marked cell with a marked neighbour is invalidated again on later steps.
                rkGfx.InvalidateRect(CGUIRect(fLeft, fTop, fLeft + fCellWidth, fTop + fCellHeight));
            }
        }
    }
    std::memcpy(m_abGrid, abNew, sizeof(m_abGrid));
}

// Brings the source back from out of sight before Finish hides or deletes it.
void CGUITransitionDissolve::EndTransition()
{
    if (CGUIObject* pkSource = GetSource())
    {
        RestoreRect(pkSource, m_kSourceRect);
        pkSource->InvalidateArea();
    }
    if (CGUIObject* pkDestination = GetDestination())
    {
        RestoreRect(pkDestination, m_kDestinationRect);
        pkDestination->InvalidateArea();
    }
}
