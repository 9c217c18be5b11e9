/*
 * Selects which frame of a list the base image shows and registers the object with the GUI timer
 * at the frame delay. A new value arrives as an index, swaps the image and is then passed to the
 * data pool connector if there is one.
 */
#include "controls/images/CGUIFramedImage.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"

void CGUIFramedImage::SetAnimationIndex(const unsigned int& uiIndex)
{
    if (m_kFrames.GetCount() == 0)
    {
        return;
    }
    const unsigned int uiNew = uiIndex % m_kFrames.GetCount();
    if (uiNew == m_uiVisibleIndex)
    {
        return;
    }
    m_uiVisibleIndex = uiNew;
    SetImage(m_kFrames.Get(m_uiVisibleIndex), false);
    InvalidateArea();
}

void CGUIFramedImage::SetFrameDelay(const unsigned int& uiDelay)
{
    StopAnimation();
    m_uiFrameDelay = uiDelay;
    StartAnimation();
}

void CGUIFramedImage::StartAnimation()
{
    StopAnimation();
    if (m_uiFrameDelay != 0)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiFrameDelay, this);
    }
}

void CGUIFramedImage::StopAnimation()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

bool CGUIFramedImage::SetValue(const CGUIValue& kValue)
{
    SetAnimationIndex(static_cast<unsigned int>(kValue.ToInt()));
    if (m_pkDataPoolConnector != nullptr)
    {
        // Observers get the value as it came in, not the index after the modulo.
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}
