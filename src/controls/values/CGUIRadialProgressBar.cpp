/*
 * Implements a radial bar whose value moves in whole steps. The constructors that do not copy end
 * in Init, which sets a range of 0 to 100 and a value of 0, while copying goes through
 * CopyAttributes. Increase and Decrease share IncrementValue, which hands the new value to
 * SetValue. Streaming puts this class's header around the data of the radial bar.
 */
#include "controls/values/CGUIRadialProgressBar.h"

#include "core/CGUIValue.h"

#include <climits>

CGUIRadialProgressBar::CGUIRadialProgressBar() : CGUIRadialBar()
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                             const float& fWidth, const float& fHeight,
                                             const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                             const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, kRect, eID)
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(const CGUIRadialProgressBar& kSource) : CGUIRadialBar(kSource)
{
    CopyAttributes(kSource);
}

CGUIRadialProgressBar& CGUIRadialProgressBar::operator=(const CGUIRadialProgressBar& kSource)
{
    if (this != &kSource)
    {
        // This calls the operator of CGUIAbstractBar, not that of CGUIRadialBar, so the arc flag
        // and the geometry have to come from CopyAttributes.
        CGUIAbstractBar::operator=(kSource);
        CopyAttributes(kSource);
    }
    return *this;
}

CGUIRadialProgressBar::~CGUIRadialProgressBar() {}

void CGUIRadialProgressBar::Init()
{
    SetFocussable(false);
    m_kRange.SetRange(0, 100);
    CheckForValueChange();
    SetValue(CGUIValue(0));
    SetStreamName(Zt_String("GUIRadialProgressBar"));
}

void CGUIRadialProgressBar::CopyAttributes(const CGUIRadialProgressBar& kSource)
{
    m_bUseArcs = kSource.m_bUseArcs;
    CopyGeometry(kSource);
}

bool CGUIRadialProgressBar::IncrementValue(bool bUp)
{
    // The signed 64-bit step can be negated and added without wrapping. At INT_MAX with a step of
    // 1, going up gives 2147483648, which is cut back to INT_MAX before the cast.
    const long long llStep = m_kRange.GetStepSize();
    long long llNew = static_cast<long long>(m_kRange.GetValue()) + (bUp ? llStep : -llStep);
    llNew = llNew > INT_MAX ? INT_MAX : (llNew < INT_MIN ? INT_MIN : llNew);
    SetValue(CGUIValue(static_cast<int>(llNew)));
    return true;
}

bool CGUIRadialProgressBar::Increase()
{
    return IncrementValue(true);
}

bool CGUIRadialProgressBar::Decrease()
{
    return IncrementValue(false);
}

void CGUIRadialProgressBar::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
}

void CGUIRadialProgressBar::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
}

void CGUIRadialProgressBar::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIRadialBar::ReadFromStream();
}

void CGUIRadialProgressBar::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The class id belongs to the header written above, so the base part is written without one.
    CGUIRadialBar::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
