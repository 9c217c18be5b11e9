/*
 * Turns a held button into repeated click handler calls, driven by timer callbacks. A press, or a
 * long click when that mode is set, registers this object with the timer; DoAnimate then moves
 * from the initial delay to repeating and runs the click handler on the ticks that follow.
 * EnterRepeatPhase is the one place that changes the repeat interval, while a release or the end
 * of a drag removes the callback and goes back to idle. A one-shot flag tells DoClick that a click
 * must be dropped.
 */
#include "dynamics/behaviours/CGUIAutoRepeatBehaviour.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/GUIServices.h"
#include "zt/CGUIException.h"
#include <new>

using GUIServices::Timer;

namespace
{
const unsigned int cuiClassVersion = 2;
const char* const XMLTAG_USELONGCLICK = "UseLongClick";
const char* const XMLTAG_INITIALDELAY = "InitialDelay";
const char* const XMLTAG_INTERVAL = "Interval";
const char* const XMLTAG_REPEATPHASES = "RepeatPhases";
const char* const XMLTAG_STARTTIME = "StartTime";

} // namespace

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour() : CGUIAutoRepeatBehaviour(false, 1000, 100) {}

CGUIAutoRepeatBehaviour::CGUIAutoRepeatBehaviour(const bool& bUseLongClick,
                                                 const unsigned int& uiInitialDelay,
                                                 const unsigned int& uiInterval)
    : m_bUseLongClick(bUseLongClick), m_uiInitialDelay(uiInitialDelay), m_uiInterval(uiInterval),
      m_ePhase(PHASE_IDLE), m_uiNumberOfAdditionalPhases(0), m_uiNextAdditionalPhase(0),
      m_uiPhaseStartTime(Timer().GetTime()), m_bSwallowClick(false)
{
    SetStreamName(Zt_String("GUIAutoRepeatBehaviour"));
}

// Phases are used in the order they were added, not sorted by time, and each start time counts
// from entry into the phase before it. With (2000, 50) and then (3000, 20), the interval becomes
// 50 once more than 2000 has passed in the first repeat phase, and 20 once more than 3000 has
// passed after that.
void CGUIAutoRepeatBehaviour::AddAdditionalPhase(const unsigned int& uiStartTime,
                                                 const unsigned int& uiInterval)
{
    m_kStartTimes.AddElement(uiStartTime, true);
    m_kIntervals.AddElement(uiInterval, true);
    // One count stands for both arrays, so they must grow in pairs.
    m_uiNumberOfAdditionalPhases = m_kStartTimes.GetQuantity();
}

void CGUIAutoRepeatBehaviour::EnterRepeatPhase(const unsigned int& uiInterval)
{
    // The earlier registration runs at the old interval, so it goes before the new one is added.
    Timer().RemoveAnimationCallback(this);
    m_ePhase = PHASE_REPEATING;
    Timer().AddAnimationCallback(uiInterval, this);
    // Restarting the phase clock here is what makes the next start time relative to this phase and
    // not to the press.
    m_uiPhaseStartTime = Timer().GetTime();
}

// Copies the settings and the additional phases but no running state: the clone starts idle and
// unregistered even if this object is repeating. Returns null when the allocation fails.
CGUIBehaviourDecorator* CGUIAutoRepeatBehaviour::Clone() const
{
    CGUIAutoRepeatBehaviour* pkClone =
        new (std::nothrow) CGUIAutoRepeatBehaviour(m_bUseLongClick, m_uiInitialDelay, m_uiInterval);
    if (pkClone != nullptr)
    {
        for (unsigned int ui = 0; ui < m_uiNumberOfAdditionalPhases; ++ui)
        {
            pkClone->AddAdditionalPhase(m_kStartTimes[ui], m_kIntervals[ui]);
        }
    }
    return pkClone;
}

bool CGUIAutoRepeatBehaviour::DoButtonDown(const float& /*fX*/, const float& /*fY*/)
{
    if (m_bUseLongClick)
    {
        // The press ends in a click unless the long click starts repeating.
        m_bSwallowClick = true;
        return false;
    }
    m_ePhase = PHASE_INITIAL_DELAY;
    Timer().AddAnimationCallback(m_uiInitialDelay, this);
    // A flag left over from an earlier press would otherwise drop the click of this one.
    m_bSwallowClick = false;
    return false;
}

bool CGUIAutoRepeatBehaviour::DoLongClick(const float& /*fX*/, const float& /*fY*/)
{
    if (m_bUseLongClick)
    {
        m_bSwallowClick = false;
        EnterRepeatPhase(m_uiInterval);
    }
    return false;
}

void CGUIAutoRepeatBehaviour::DoAnimate(const float& /*fFactor*/)
{
    if (m_ePhase == PHASE_INITIAL_DELAY)
    {
        // The tick that ends the initial delay only switches the phase. With the defaults of 1000
        // and 100, the first repeated click therefore comes about 1100 after the press.
        EnterRepeatPhase(m_uiInterval);
        return;
    }
    if (m_ePhase != PHASE_REPEATING)
    {
        return;
    }
    if (m_uiNextAdditionalPhase < m_uiNumberOfAdditionalPhases)
    {
        // Unsigned difference: stays right across the wrap of the 32-bit clock.
        const unsigned int uiInPhase = Timer().GetTime() - m_uiPhaseStartTime;
        // The comparison is strict, and one tick enters at most one further phase.
        if (uiInPhase > m_kStartTimes[m_uiNextAdditionalPhase])
        {
            // The index still has to select this phase's interval, so it is advanced afterwards.
            // The click below runs in this same tick.
            EnterRepeatPhase(m_kIntervals[m_uiNextAdditionalPhase]);
            ++m_uiNextAdditionalPhase;
        }
    }
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject != nullptr)
    {
        // Running the handler comes last, so no member is read after it returns.
        CGUIComponentManager::GetInstance().GetEventHandler().ExecuteClickHandler(pkObject);
    }
}

bool CGUIAutoRepeatBehaviour::DoButtonUp(const float& /*fX*/, const float& /*fY*/)
{
    if (m_ePhase == PHASE_IDLE)
    {
        return false;
    }
    if (m_ePhase == PHASE_REPEATING)
    {
        // Repeating has already run the handler, so the click that ends the press is dropped. A
        // release during the initial delay skips this and stays an ordinary click.
        m_bSwallowClick = true;
    }
    Timer().RemoveAnimationCallback(this);
    m_ePhase = PHASE_IDLE;
    m_uiNextAdditionalPhase = 0;
    return false;
}

bool CGUIAutoRepeatBehaviour::DoDragEnd(const float& fX, const float& fY)
{
    // A press that ends as a drag must stop the timer just as a release does.
    return DoButtonUp(fX, fY);
}

bool CGUIAutoRepeatBehaviour::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    if (m_bSwallowClick)
    {
        m_bSwallowClick = false;
        // True reports the click as handled, which keeps a composite from offering it to the
        // members behind this one.
        return true;
    }
    return false;
}

void CGUIAutoRepeatBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_bUseLongClick = rkReader.ReadBool(XMLTAG_USELONGCLICK);
    m_uiInitialDelay = rkReader.ReadUInt(XMLTAG_INITIALDELAY);
    m_uiInterval = rkReader.ReadUInt(XMLTAG_INTERVAL);
    const unsigned int uiPhases =
        rkReader.EntriesToRead({"CGUIAutoRepeatBehaviour::ReadFromStream:", "an auto-repeat behaviour",
                                XMLTAG_REPEATPHASES, XMLTAG_STARTTIME, "phase"},
                               rkReader.ReadInt(XMLTAG_REPEATPHASES));
    // Ends a running cycle before its arrays are emptied; the phase index goes back to 0 with
    // them.
    Timer().RemoveAnimationCallback(this);
    m_ePhase = PHASE_IDLE;
    m_uiNextAdditionalPhase = 0;
    m_uiNumberOfAdditionalPhases = 0;
    m_kStartTimes.SetQuantity(0, false);
    m_kIntervals.SetQuantity(0, false);
    // Grows as phases are read, so a short stream ends at the missing tag.
    for (unsigned int i = 0; i < uiPhases; ++i)
    {
        const unsigned int uiStartTime = rkReader.ReadUInt(XMLTAG_STARTTIME);
        const unsigned int uiInterval = rkReader.ReadUInt(XMLTAG_INTERVAL);
        AddAdditionalPhase(uiStartTime, uiInterval);
    }
}

void CGUIAutoRepeatBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteBool(m_bUseLongClick, XMLTAG_USELONGCLICK);
    rkWriter.WriteUInt(m_uiInitialDelay, XMLTAG_INITIALDELAY);
    rkWriter.WriteUInt(m_uiInterval, XMLTAG_INTERVAL);
    // The reader needs the count first, then a start time and an interval for each phase, in that
    // order.
    rkWriter.WriteInt(static_cast<int>(m_uiNumberOfAdditionalPhases), XMLTAG_REPEATPHASES);
    for (unsigned int ui = 0; ui < m_uiNumberOfAdditionalPhases; ++ui)
    {
        rkWriter.WriteUInt(m_kStartTimes[ui], XMLTAG_STARTTIME);
        rkWriter.WriteUInt(m_kIntervals[ui], XMLTAG_INTERVAL);
    }
    WriteStreamingFooter(bWriteClassID);
}
