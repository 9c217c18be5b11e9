/*
 * Runs an animation from start to end against the timer's clock. StartAnimation finds the object,
 * lets the subclass prepare, notes the start time and registers a timer callback. Each callback
 * arrives in DoAnimate, which hands the elapsed milliseconds to the subclass's ApplyAnimation; a
 * subclass can pass them on to ApplyAttributeStep to ease its list of entries. Pausing keeps the
 * elapsed time, and continuing moves the start time so that the same arithmetic goes on. Starting,
 * pausing, continuing and stopping all do nothing while the ID is 0.
 */
#include "dynamics/animations/CGUIAnimation.h"

#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"
#include "core/UpperLayerCalls.h"
#include "dynamics/animations/CGUIAnimationHandler.h"

using GUIServices::Timer;

const char* const CGUIAnimation::XMLTAG_ANIMATIONCLASSID = "AnimationClassID";

namespace
{
// From version 2 on the base block holds a Duration; ReadFromStream branches on this number, so a
// change of layout needs a new one.
const unsigned int cuiBaseVersion = 2;

// Asks the component manager for the handler at each call. The destructors check
// HasAnimationHandler first instead of calling this.
CGUIAnimationHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetAnimationHandler();
}
} // namespace

CGUIAnimation::CGUIAnimation()
    : CGUIAnimatable(), CGUIStreamableObject(), m_pkAnimatedAttributes(), m_eID(AnimationHandle_t(0)),
      m_uiDuration(0), m_uiStepTime(0), m_uiStartTime(0), m_uiPausedElapsed(0), m_bPaused(false),
      m_eAnimatedObjectID(ObjectHandle_t(0)), m_kObjectIDPlace(), m_pkAnimatedObject(nullptr), m_kObservers(),
      m_bDeleteAfterFinish(false)
{
    Init();
}

CGUIAnimation::CGUIAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime,
                             bool bDeleteAfterFinish)
    : CGUIAnimatable(), CGUIStreamableObject(), m_pkAnimatedAttributes(), m_eID(AnimationHandle_t(0)),
      m_uiDuration(uiDuration), m_uiStepTime(uiStepTime), m_uiStartTime(0), m_uiPausedElapsed(0),
      m_bPaused(false), m_eAnimatedObjectID(ObjectHandle_t(0)), m_kObjectIDPlace(),
      m_pkAnimatedObject(pkObject), m_kObservers(), m_bDeleteAfterFinish(bDeleteAfterFinish)
{
    Init();
}

// The handler and the observers hold plain pointers to this animation, so both are told before the
// members go.
CGUIAnimation::~CGUIAnimation()
{
    // Virtual calls reach this class's own behaviour here: observers hear 2 (when
    // it ran) and 4.
    StopAnimation();
    OnStatusChanged(ANIMATION_DELETED);
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasAnimationHandler())
    {
        rkRegistry.GetAnimationHandler().NotifyOfDestruction(this);
    }
    m_pkAnimatedAttributes.reset();
    m_kObservers.RemoveAll();
}

// Runs inside the base constructor, when the subclass part does not exist yet: a virtual call made
// from AddAnimation would not reach the subclass. The stream name set here stands until a subclass
// constructor sets its own.
void CGUIAnimation::Init()
{
    Handler().AddAnimation(this);
    m_kObservers.RemoveAll();
    SetStreamName(Zt_String("GUIAnimation"));
}

void CGUIAnimation::InitAttributes() {}

void CGUIAnimation::RunTimer()
{
    // The default is stored, not just used, so GetStepTime and WriteToStream give it from the
    // first start on.
    if (m_uiStepTime == 0)
    {
        m_uiStepTime = Handler().GetDefaultStepTime();
    }
    Timer().AddAnimationCallback(m_uiStepTime, this);
}

// Starting a paused animation begins again from zero, since the kept elapsed time and the paused
// flag are cleared; ContinueAnimation is the way to resume. The start time is taken after the
// lookup and InitAttributes, so the time they need does not count as progress.
void CGUIAnimation::StartAnimation()
{
    if (IsAnimating() || m_eID == 0)
    {
        return;
    }
    FindAnimatedObject();
    InitAttributes();
    m_uiStartTime = Timer().GetTime();
    m_uiPausedElapsed = 0;
    m_bPaused = false;
    RunTimer();
    OnStatusChanged(ANIMATION_RUNNING);
}

// With a duration of 1000 ms, a call at 990 ms is an ordinary step, while one at 1020 ms is the
// last step and passes 1020 on, not 1000.
void CGUIAnimation::DoAnimate(const float& /*fFactor*/)
{
    // Unsigned: a run across the wrap of the 32-bit clock ends on time.
    const unsigned int uiElapsed = Timer().GetTime() - m_uiStartTime;
    if (uiElapsed < m_uiDuration)
    {
        ApplyAnimation(uiElapsed);
        return;
    }
    ApplyAnimation(uiElapsed);
    // Stopping first takes the callback off the timer, so observers of a full run hear STOPPED and
    // then FINISHED. They must not delete the animation at either point, because the delete flag
    // is read afterwards.
    StopAnimation();
    OnStatusChanged(ANIMATION_FINISHED);
    if (m_bDeleteAfterFinish)
    {
        // Deletes this animation: nothing may touch it afterwards.
        Handler().RemoveAnimation(this);
    }
}

void CGUIAnimation::FinishIfDue()
{
    // The same unsigned difference as in DoAnimate, so a run that is due here takes the final
    // branch there. A duration of 0 is due at once.
    if (!IsAnimating() || m_eID == 0 || Timer().GetTime() - m_uiStartTime < m_uiDuration)
    {
        return;
    }
    // DoAnimate reads the clock itself, so the factor has no effect.
    DoAnimate(1.0f);
}

void CGUIAnimation::PauseAnimation()
{
    if (!IsAnimating() || m_bPaused || m_eID == 0)
    {
        return;
    }
    // A run started at 5000 and paused at 5300 keeps 300. When it continues at 9000 its start time
    // becomes 8700, so the next step again counts from 300.
    m_uiPausedElapsed = Timer().GetTime() - m_uiStartTime;
    m_bPaused = true;
    // The callback is removed directly and not through StopAnimation, which would tell the
    // observers STOPPED as well.
    Timer().RemoveAnimationCallback(this);
    OnStatusChanged(ANIMATION_PAUSED);
}

// Does not call InitAttributes again, so the entries keep the values they had when the run was
// paused.
void CGUIAnimation::ContinueAnimation()
{
    if (IsAnimating() || !m_bPaused || m_eID == 0)
    {
        return;
    }
    if (m_pkAnimatedObject == nullptr && m_eAnimatedObjectID != 0)
    {
        FindAnimatedObject();
    }
    m_uiStartTime = Timer().GetTime() - m_uiPausedElapsed;
    m_uiPausedElapsed = 0;
    m_bPaused = false;
    RunTimer();
    OnStatusChanged(ANIMATION_RUNNING);
}

void CGUIAnimation::StopAnimation()
{
    if (!IsAnimating() || m_eID == 0)
    {
        return;
    }
    Timer().RemoveAnimationCallback(this);
    OnStatusChanged(ANIMATION_STOPPED);
}

// Calls the observers in list order. An override has to call this one too, or the observers hear
// nothing.
void CGUIAnimation::OnStatusChanged(AnimationStatus_t eStatus)
{
    for (Zt_TIterator<CGUIAnimationObserver*> kIt = m_kObservers.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        (*kIt)->OnStatusChanged(eStatus, this);
    }
}

void CGUIAnimation::UpdateAnimatedObjectPointer()
{
    // With an ID set, a pointer that is not null is read for its object ID, so it must still point
    // at a living object here.
    if (m_eAnimatedObjectID == 0 ||
        (m_pkAnimatedObject != nullptr && m_pkAnimatedObject->GetObjectID() == m_eAnimatedObjectID))
    {
        return;
    }
    // Without a root instance the pointer becomes null, so that no object other than the one named
    // by the ID is animated.
    m_pkAnimatedObject = CGUI::ms_pkInstance != nullptr
                             ? CGUI::ms_pkInstance->GetObjectByID(m_eAnimatedObjectID, false)
                             : nullptr;
}

void CGUIAnimation::FindAnimatedObject()
{
    UpdateAnimatedObjectPointer();
    // An ID of 0 names no object, so a null pointer is then no reason for a report.
    if (m_pkAnimatedObject != nullptr || m_eAnimatedObjectID == 0)
    {
        return;
    }
    // The timing runs on without it: a chain waiting for this animation goes on.
    const Zt_String kLine = Zt_String("CGUIAnimation: Animation ") +
                            Zt_String(static_cast<unsigned int>(m_eID)) + " animates object ID " +
                            Zt_String(static_cast<int>(m_eAnimatedObjectID)) +
                            ", which is not in the dialog; it changes nothing";
    Handler().ReportOnce(kLine + m_kObjectIDPlace + ".\n");
}

float CGUIAnimation::EasedValue(const CGUIAnimatedAttribute& rkAttribute, unsigned int uiElapsed) const
{
    // The curves give their start for a run of no length, whose only step is its last.
    if (m_uiDuration == 0 && rkAttribute.GetEasingType() != CGUIEasing::EASING_NONE)
    {
        return rkAttribute.GetTargetValue();
    }
    // The curve takes the change and not the target: from 10 to 30 over 1000 ms, at 500 ms, it
    // gets 500, 10, 20 and 1000.
    CGUIEasing kEasing;
    return kEasing(rkAttribute.GetEasingType(), static_cast<float>(uiElapsed), rkAttribute.GetStartValue(),
                   rkAttribute.GetTargetValue() - rkAttribute.GetStartValue(),
                   static_cast<float>(m_uiDuration));
}

void CGUIAnimation::SetObjectAttribute(CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute, float fValue)
{
    if (m_pkAnimatedObject == nullptr)
    {
        return;
    }
    switch (eAttribute)
    {
    case CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X:
        m_pkAnimatedObject->SetRelXPos(fValue);
        break;
    case CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y:
        m_pkAnimatedObject->SetRelYPos(fValue);
        break;
    case CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH:
        m_pkAnimatedObject->SetWidth(fValue);
        break;
    case CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT:
        m_pkAnimatedObject->SetHeight(fValue);
        break;
    case CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA:
        // False only for NaN. Other values are cut to their low eight bits, so 255 stays 255, 300
        // becomes 44 and -1 becomes 255.
        if (fValue == fValue)
        {
            m_pkAnimatedObject->SetAlpha(static_cast<unsigned char>(SaturateToInt(fValue) & 0xFF));
        }
        break;
    // ANIMATED_ATTRIBUTE_NONE ends here and changes nothing.
    default:
        break;
    }
}

// By default no entry is applied, so a subclass that uses ApplyAttributeStep has to override this.
// The target may stay unset when the result is false, as the caller then ignores it.
bool CGUIAnimation::DrivesAttribute(unsigned int /*uiIndex*/, const CGUIAnimatedAttribute& /*rkEntry*/,
                                    CGUIAnimatedAttribute::AnimatedAttribute_t& /*reTarget*/) const
{
    return false;
}

void CGUIAnimation::ApplyAttributeStep(unsigned int uiElapsed)
{
    if (m_pkAnimatedObject == nullptr)
    {
        return;
    }
    // Invalidated before and after the change, since the entries can move or resize the object:
    // once for the area it leaves and once for the area it takes up.
    m_pkAnimatedObject->InvalidateArea();
    if (m_pkAnimatedAttributes != nullptr)
    {
        unsigned int uiIndex = 0;
        for (Zt_TIterator<CGUIAnimatedAttribute> kIt = m_pkAnimatedAttributes->GetBegin(); kIt.IsInsideList();
             ++kIt, ++uiIndex)
        {
            CGUIAnimatedAttribute::AnimatedAttribute_t eTarget =
                CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_NONE;
            if (DrivesAttribute(uiIndex, *kIt, eTarget))
            {
                SetObjectAttribute(eTarget, EasedValue(*kIt, uiElapsed));
            }
        }
    }
    m_pkAnimatedObject->InvalidateArea();
}

// The list is created with the first entry; until then the null pointer counts as an empty list in
// the other methods.
void CGUIAnimation::AddAnimatedAttribute(CGUIAnimatedAttribute kAttribute)
{
    if (m_pkAnimatedAttributes == nullptr)
    {
        m_pkAnimatedAttributes.reset(new Zt_TListDoubleLinked<CGUIAnimatedAttribute>());
    }
    m_pkAnimatedAttributes->AddAtEnd(kAttribute);
}

void CGUIAnimation::RemoveAnimatedAttributes()
{
    if (m_pkAnimatedAttributes != nullptr)
    {
        m_pkAnimatedAttributes->RemoveAll();
    }
}

// The order given becomes the index that GetAnimatedAttribute and DrivesAttribute work with.
void CGUIAnimation::SetAnimatedAttributes(std::initializer_list<CGUIAnimatedAttribute> kEntries)
{
    RemoveAnimatedAttributes();
    for (const CGUIAnimatedAttribute& rkEntry : kEntries)
    {
        AddAnimatedAttribute(rkEntry);
    }
}

// Walks the list from its beginning, so the cost grows with the index. The reference is to the
// stored entry, and changes through it take effect at the next step.
CGUIAnimatedAttribute& CGUIAnimation::GetAnimatedAttribute(const unsigned int& uiIndex)
{
    if (m_pkAnimatedAttributes == nullptr || uiIndex >= m_pkAnimatedAttributes->GetQuantity())
    {
        // File readers of the subclasses rely on this integer.
        throw 0;
    }
    Zt_TIterator<CGUIAnimatedAttribute> kIt = m_pkAnimatedAttributes->GetBegin();
    for (unsigned int i = 0; i < uiIndex; ++i)
    {
        ++kIt;
    }
    return *kIt;
}

unsigned int CGUIAnimation::GetNumberOfAnimatedAttributes() const
{
    return m_pkAnimatedAttributes == nullptr ? 0 : m_pkAnimatedAttributes->GetQuantity();
}

// Does not look for duplicates: an observer added twice is called twice for each change. The list
// does not own its observers.
void CGUIAnimation::AddObserver(CGUIAnimationObserver* pkObserver)
{
    m_kObservers.AddAtEnd(pkObserver);
}

void CGUIAnimation::AddObserverOnce(CGUIAnimationObserver* pkObserver)
{
    m_kObservers.AddUniqueAtEnd(pkObserver);
}

void CGUIAnimation::RemoveObserver(CGUIAnimationObserver* pkObserver)
{
    m_kObservers.Remove(pkObserver);
}

void CGUIAnimation::SetID(const unsigned int& uiID)
{
    // Must come before the assignment: during this call GetID still returns the old ID, while the
    // new one is passed along.
    CGUIAnimationHandler::NotifyOfIDChange(this, uiID);
    m_eID = static_cast<AnimationHandle_t>(uiID);
}

// Reads the fields in the order WriteToStream writes them. A version 1 block has no Duration, and
// the duration then stays as it was.
void CGUIAnimation::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(cuiBaseVersion, 0);
    rkReader.DeleteCommentTag("GUIAnimation");
    SetID(rkReader.ReadIntAs<unsigned int>("AnimationID"));
    // The place is taken right after the ID is read, before the reader moves on to the next field.
    m_kIDPlace = rkReader.Located(Zt_String());
    m_uiStepTime = rkReader.ReadIntAs<unsigned int>("StepTime");
    if (uiVersion > 1)
    {
        m_uiDuration = rkReader.ReadIntAs<unsigned int>("Duration");
    }
    m_eAnimatedObjectID = rkReader.ReadObjectID("AnimatedObject");
    m_kObjectIDPlace = m_eAnimatedObjectID != 0 ? rkReader.Located(Zt_String()) : Zt_String();
    if (m_eAnimatedObjectID != 0)
    {
        // A failed lookup is silent here. StartAnimation looks again and only then reports a
        // missing object.
        UpdateAnimatedObjectPointer();
    }
    m_bDeleteAfterFinish = rkReader.ReadBool("DeleteAfterFinish");
    rkReader.DeleteCommentTag("/GUIAnimation");
}

// Ignores its argument and writes the base block only; the subclasses write the class ID, their
// own header and the footer around it.
void CGUIAnimation::WriteToStream(bool /*bWriteClassID*/)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(cuiBaseVersion), XMLTAG_CLASSVERSION);
    rkWriter.WriteCommentTag("GUIAnimation");
    rkWriter.WriteInt(static_cast<int>(m_eID), "AnimationID");
    rkWriter.WriteInt(static_cast<int>(m_uiStepTime), "StepTime");
    rkWriter.WriteInt(static_cast<int>(m_uiDuration), "Duration");
    rkWriter.WriteObjectID(m_eAnimatedObjectID, "AnimatedObject");
    rkWriter.WriteBool(m_bDeleteAfterFinish, "DeleteAfterFinish");
    rkWriter.WriteCommentTag("/GUIAnimation");
}

CGUIAnimationObserver::~CGUIAnimationObserver()
{
    // Animations keep plain pointers to their observers, so without this call a later status
    // change would go to a destroyed object.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasAnimationHandler())
    {
        rkRegistry.GetAnimationHandler().NotifyOfDestruction(this);
    }
}

// The conversion needs the full class definition: CGUIStreamableObject is the second base, so its
// address can differ from that of the animation.
CGUIStreamableObject* NUpperLayer::Streamable(CGUIAnimation* pkAnimation)
{
    return pkAnimation;
}

const char* NUpperLayer::AnimationClassIDTag()
{
    return CGUIAnimation::XMLTAG_ANIMATIONCLASSID;
}
