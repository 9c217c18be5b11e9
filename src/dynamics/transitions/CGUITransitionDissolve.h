#pragma once

#include "dynamics/transitions/CGUITransitionBase.h"

// Uncovers the destination cell by cell from its top-left corner, redrawing only
// the marked cells of a 10 x 10 grid; needs no snapshot.
class CGUITransitionDissolve : public CGUITransitionBase
{
public:
    static const unsigned int GRID_SIZE = 10;

    CGUITransitionDissolve(const unsigned int& uiTime, const bool& bDeleteSelf);
    ~CGUITransitionDissolve() override;

    bool IsCellMarked(unsigned int uiRow, unsigned int uiColumn) const;

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(float fProgress) override;

private:
    CGUIRect m_kSourceRect;
    CGUIRect m_kDestinationRect;
    bool m_abGrid[GRID_SIZE][GRID_SIZE];
    bool m_bFirstUpdate;
};
