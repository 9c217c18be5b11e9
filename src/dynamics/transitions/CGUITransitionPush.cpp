/*
 * Moves two objects as one strip, the destination edge to edge behind the source. InitTransition
 * records where the source stands, each update derives both positions from that one eased value,
 * and EndTransition puts the source back.
 */
#include "dynamics/transitions/CGUITransitionPush.h"

CGUITransitionPush::CGUITransitionPush(const unsigned int& uiTime, const PushMode_t& eMode,
                                       const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteSelf)
    : CGUITransitionBase(uiTime, bDeleteSelf), m_eMode(eMode), m_fSourceStartX(0.0f), m_fSourceStartY(0.0f),
      m_eEasing(eEasing)
{
}

CGUITransitionPush::~CGUITransitionPush() {}

void CGUITransitionPush::InitTransition()
{
    if (CGUIObject* pkSource = GetSource())
    {
        m_fSourceStartX = pkSource->GetRelXPos();
        m_fSourceStartY = pkSource->GetRelYPos();
    }
    // The destination gets its place in the first update; hidden until then, it does not show at
    // its old position.
    if (CGUIObject* pkDestination = GetDestination())
    {
        pkDestination->SetInvisible(true);
    }
}

void CGUITransitionPush::UpdateTransition(float fProgress)
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDestination = GetDestination();
    const float fW = SourceWidth();
    const float fH = SourceHeight();
    const float fT = ElapsedAt(fProgress);
    const float fD = static_cast<float>(GetTransitionTime());
    if (pkDestination != nullptr)
    {
        pkDestination->SetInvisible(false);
    }
    const bool bHorizontal = m_eMode == PUSH_RIGHT || m_eMode == PUSH_LEFT;
    if (bHorizontal || m_eMode == PUSH_DOWN || m_eMode == PUSH_UP)
    {
        const float fStart = bHorizontal ? m_fSourceStartX : m_fSourceStartY;
        const float fSize = bHorizontal ? fW : fH;
        // The destination stands one size behind the source, on the side it comes from.
        const float fSign = (m_eMode == PUSH_RIGHT || m_eMode == PUSH_DOWN) ? 1.0f : -1.0f;
        // For PUSH_RIGHT with a start of 0 and a width of 400, an eased position of 100 puts the
        // destination at -300; at the end they stand at 400 and 0.
        const float fPos = EaseOver(m_eEasing, fT, fStart, fSign * fSize, fD);
        const float fDestPos = fPos - fSign * fSize;
        if (pkSource != nullptr)
        {
            bHorizontal ? pkSource->SetRelXPos(fPos) : pkSource->SetRelYPos(fPos);
        }
        if (pkDestination != nullptr)
        {
            bHorizontal ? pkDestination->SetRelXPos(fDestPos) : pkDestination->SetRelYPos(fDestPos);
        }
    }
    if (pkSource != nullptr)
    {
        pkSource->InvalidateArea();
    }
    if (pkDestination != nullptr)
    {
        pkDestination->InvalidateArea();
    }
}

void CGUITransitionPush::EndTransition()
{
    // The destination already stands on the source's starting place, so the source alone is moved
    // back.
    if (CGUIObject* pkSource = GetSource())
    {
        pkSource->SetRelXPos(m_fSourceStartX);
        pkSource->SetRelYPos(m_fSourceStartY);
    }
}
