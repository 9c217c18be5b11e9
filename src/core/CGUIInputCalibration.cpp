/*
 * Collects two touch positions and hands them out as whole numbers. The click count drives
 * everything: DoClick stores a touch in the slot it names and raises it, and DoDraw picks the
 * marker for that stage from it. The getters read the slots, so they give 0 until the touch
 * concerned has been made.
 */
#include "core/CGUIInputCalibration.h"

#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/UpperLayerCalls.h"
#include "wrappers/CGfxWrap.h"

CGUIInputCalibration::CGUIInputCalibration(const unsigned int& uiWidth, const unsigned int& uiHeight)
    : CGUI(0.0f, 0.0f, static_cast<float>(uiWidth), static_cast<float>(uiHeight), ObjectHandle_t(0)),
      m_ucMarkerSize(10), m_ucClicks(0), m_afClickX{0.0f, 0.0f}, m_afClickY{0.0f, 0.0f}
{
}

bool CGUIInputCalibration::DoClick(const float& fX, const float& fY)
{
    // The count stops at 2, the number of slots, so later touches cannot write past the arrays or
    // change the recorded pair.
    if (m_ucClicks < 2)
    {
        m_afClickX[m_ucClicks] = fX;
        m_afClickY[m_ucClicks] = fY;
        ++m_ucClicks;
    }
    if (m_ucClicks >= 2)
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
            NSmartPtr::SharedPtr<CGUICommand>(NUpperLayer::CreateQuitCommand()));
    }
    return true;
}

bool CGUIInputCalibration::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetForegroundColor(0x00, 0x00, 0x00, 0xFF);
    rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, GetWidth(), GetHeight()));

    const float fMarker = static_cast<float>(m_ucMarkerSize);
    if (m_ucClicks == 0)
    {
        rkGfx.SetForegroundColor(0xFF, 0xFF, 0xFF, 0xFF);
        rkGfx.Ellipse(CGUIRect(0.0f, 0.0f, fMarker, fMarker), true);
    }
    else if (m_ucClicks == 1)
    {
        // Measured on the physical screen, not on this object's size: on 800 x 480 a marker of 10
        // spans 790,470 to 800,480.
        const float fWidth = static_cast<float>(rkGfx.GetPhysicalScreenWidth());
        const float fHeight = static_cast<float>(rkGfx.GetPhysicalScreenHeight());
        rkGfx.SetForegroundColor(0xFF, 0xFF, 0xFF, 0xFF);
        rkGfx.Ellipse(CGUIRect(fWidth - fMarker, fHeight - fMarker, fWidth, fHeight), true);
    }
    return true;
}

void CGUIInputCalibration::GetSize(int& riWidth, int& riHeight)
{
    riWidth = static_cast<int>(m_afClickX[1]);
    riHeight = static_cast<int>(m_afClickY[1]);
}

void CGUIInputCalibration::GetOffset(int& riX, int& riY)
{
    riX = static_cast<int>(m_afClickX[0]);
    riY = static_cast<int>(m_afClickY[0]);
}
