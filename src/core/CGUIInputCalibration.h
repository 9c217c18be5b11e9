#pragma once

#include "core/CGUI.h"

// A root of its own that runs before the real interface when touch calibration is
// asked for: it shows a marker in the top-left and then in the bottom-right
// corner, records where each was touched and then quits. The first touch is the
// touch offset, the second the touch size.
class CGUIInputCalibration : public CGUI
{
public:
    CGUIInputCalibration(const unsigned int& uiWidth, const unsigned int& uiHeight);

    // Records a touch; from the second one on, every click queues a quit command.
    bool DoClick(const float& fX, const float& fY) override;
    bool DoDraw() override;

    // The second touch, truncated.
    void GetSize(int& riWidth, int& riHeight);
    // The first touch, truncated.
    void GetOffset(int& riX, int& riY);

private:
    unsigned char m_ucMarkerSize;
    unsigned char m_ucClicks;
    float m_afClickX[2];
    float m_afClickY[2];
};
