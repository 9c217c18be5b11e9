/*
 * Keeps a bar's value in m_kRange and reports changes to the subclass, the data pool observers and
 * the screen. SetValue, Increase and Decrease alter the range and then call CheckForValueChange,
 * which compares it with m_iLastValue, the value last reported. AnimateToValue sets a target and
 * registers with the timer, whose DoAnimate calls move the value there through SetValue. Code that
 * changes the range without wanting a report must bring m_iLastValue into line itself, as copying
 * and loading do.
 */
#include "controls/values/CGUIAbstractBar.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"

CGUIAbstractBar::CGUIAbstractBar() : CGUIObject()
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID)
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                 const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID)
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(const CGUIAbstractBar& kOther) : CGUIObject(kOther)
{
    SetStreamName(kOther.GetStreamName());
    CopyAttributes(kOther);
}

CGUIAbstractBar& CGUIAbstractBar::operator=(const CGUIAbstractBar& kOther)
{
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIAbstractBar::~CGUIAbstractBar() {}

void CGUIAbstractBar::Init()
{
    m_uiAnimationSpeed = 1;
    m_uiAnimationInterval = 30;
    m_iAnimationTarget = 0;
    m_iLastValue = m_kRange.GetValue();
    SetStreamName(Zt_String("GUIAbstractBar"));
}

void CGUIAbstractBar::CopyAttributes(const CGUIAbstractBar& kSource)
{
    m_kRange.CopyValues(kSource.m_kRange);
    // Taken from the range just copied, so that the copied value does not count as a change. Only
    // the animation's target is copied below; no timer callback is added.
    m_iLastValue = kSource.m_kRange.GetValue();
    m_uiAnimationSpeed = kSource.m_uiAnimationSpeed;
    m_uiAnimationInterval = kSource.m_uiAnimationInterval;
    m_iAnimationTarget = kSource.m_iAnimationTarget;
}

void CGUIAbstractBar::CheckForValueChange()
{
    if (m_kRange.GetValue() == m_iLastValue)
    {
        return;
    }
    // OnValueChange tells whether it has already seen to the redraw. It runs before the value is
    // read for the observers, so they receive any adjustment it makes, and m_iLastValue still
    // holds the old value meanwhile.
    const bool bRedrawn = OnValueChange();
    const CGUIValue kValue(m_kRange.GetValue());
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    }
    if (!bRedrawn)
    {
        InvalidateArea();
    }
    m_iLastValue = m_kRange.GetValue();
}

bool CGUIAbstractBar::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    return true;
}

bool CGUIAbstractBar::Increase()
{
    if (m_kRange.Increase())
    {
        CheckForValueChange();
    }
    return false;
}

bool CGUIAbstractBar::Decrease()
{
    if (m_kRange.Decrease())
    {
        CheckForValueChange();
    }
    return false;
}

void CGUIAbstractBar::AnimateToValue(int iValue)
{
    int iTarget = static_cast<int>(m_kRange.Clamp(iValue));
    // Rounds the target in place, after clamping, so that the animation ends on a step of the
    // range.
    m_kRange.RoundToNextStep(iTarget);
    m_iAnimationTarget = iTarget;
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // A bar already moving just heads for the new target; a second callback is not added.
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(m_uiAnimationInterval, this);
    }
}

void CGUIAbstractBar::DoAnimate(const float& /*fFactor*/)
{
    // Each tick moves by the larger of step size and speed: with a step size of 5 and a speed of 1
    // it moves by 5.
    unsigned int uiStep =
        m_kRange.GetStepSize() > m_uiAnimationSpeed ? m_kRange.GetStepSize() : m_uiAnimationSpeed;
    // A step of 0 would never arrive.
    if (uiStep == 0)
    {
        uiStep = 1;
    }
    // Computed in 64 bits, as the distance between two ints can exceed an int: from -2000000000 to
    // 2000000000 it is 4000000000.
    const long long llDistance = static_cast<long long>(m_iAnimationTarget) - m_iLastValue;
    const long long llAbsolute = llDistance < 0 ? -llDistance : llDistance;
    // The last stretch is shorter than a step, so the target is set directly and the callback
    // ends. With a step of 4, going from 0 to 10 gives 4, 8, 10. Going to 8 gives 4, 8 and then
    // one more tick, at distance 0, that removes the callback.
    if (llAbsolute < static_cast<long long>(uiStep))
    {
        SetValue(CGUIValue(m_iAnimationTarget));
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    else
    {
        const long long llNext = llDistance >= 0 ? static_cast<long long>(m_iLastValue) + uiStep
                                                 : static_cast<long long>(m_iLastValue) - uiStep;
        SetValue(CGUIValue(static_cast<unsigned int>(static_cast<int>(m_kRange.Clamp(llNext)))));
    }
    InvalidateArea();
}

void CGUIAbstractBar::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    auto ReadAnimation = [&]()
    {
        m_uiAnimationSpeed = rkReader.ReadIntAs<unsigned int>("AnimationSpeed");
        m_uiAnimationInterval = rkReader.ReadIntAs<unsigned int>("AnimationInterval");
    };
    // The fields are read in the order their version wrote them. Version 1 has no animation
    // settings, so the present ones stay; version 2 puts the range before the base data, version 3
    // after it, and the default layout adds comment tags.
    switch (uiVersion)
    {
    case 1:
        m_kRange.ReadFromStream();
        CGUIObject::ReadFromStream();
        break;
    case 2:
        m_kRange.ReadFromStream();
        ReadAnimation();
        CGUIObject::ReadFromStream();
        break;
    case 3:
        CGUIObject::ReadFromStream();
        m_kRange.ReadFromStream();
        ReadAnimation();
        break;
    default:
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUIAbstractBar");
        m_kRange.ReadFromStream();
        ReadAnimation();
        rkReader.DeleteCommentTag("/GUIAbstractBar");
        break;
    }
    // A loaded value is not a change to report.
    m_iLastValue = m_kRange.GetValue();
}

void CGUIAbstractBar::WriteToStream(bool /*bWriteClassID*/)
{
    // The layout written here is the one the default branch of ReadFromStream reads, so the two
    // must change together.
    WriteStreamingHeader(false, "", 0, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAbstractBar");
    m_kRange.WriteToStream(false);
    rkWriter.WriteInt(static_cast<int>(m_uiAnimationSpeed), "AnimationSpeed");
    rkWriter.WriteInt(static_cast<int>(m_uiAnimationInterval), "AnimationInterval");
    rkWriter.WriteCommentTag("/GUIAbstractBar");
}
