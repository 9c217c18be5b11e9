/*
 * Collects timing, memory, frame-rate and object-count figures for the GUI and shows them as a
 * text overlay, a memory bar or a log line. Hooks called around the loop, redraw and refresh store
 * raw times. A timer callback runs Update, which turns the stored values into cached strings and
 * bar marks and invalidates the screen areas concerned. Draw and ConsoleOutput only read those
 * cached results, so they show what the last update or recalculation left behind. The master
 * switch m_bActive gates the hooks and the output, and each group of figures has a switch of its
 * own.
 */
#include "core/CGUIProfiler.h"

#include "core/CGUI.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_Memory.h"
#include <new>

using GUIServices::Gfx;

namespace
{
// Passed to the timer as the callback interval; an interval of 0 means that no callback is
// registered.
const unsigned int cuiDefaultUpdateInterval = 500;
const unsigned int cuiMaxFPS = 9999;
// 200 ms in microseconds: Calculate leaves the frame-rate counters collecting until at least this
// much time has passed.
const unsigned long long cullCalculationPeriodUs = 200000;
const float cfBarHeight = 10.0f;

// Each of these counts must equal the number of Line calls Draw makes for that group. They add up
// to m_uiNOFLines, which sets the height of the background and of the clip rectangle, so a missing
// line would be cut off.
const unsigned int cuiCPULines = 1;
const unsigned int cuiMemoryLines = 4;
const unsigned int cuiGraphicsLines = 2;
const unsigned int cuiRuntimeLines = 1;
const unsigned int cuiObjectCountLines = 1;

// DisplayInvalidation steps through this table modulo 8, so a change in its length must be matched
// there.
const unsigned int cauiInvalidationColors[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF00FF,
                                                0xFFFFFF00, 0xFF00FFFF, 0xFFFFFFFF, 0xFF888888};

unsigned long long Micro(const Zt_Time64& kTime)
{
    return Zt_GetMicroSec(kTime);
}

// Splits a 64-bit count into two 32-bit halves: 4294967297 becomes high 1, low 1. StopMeasurement
// depends on Micro turning the result back into the same number.
Zt_Time64 FromMicro(unsigned long long ullMicro)
{
    Zt_Time64 kTime;
    kTime.uiHigh = static_cast<unsigned int>(ullMicro >> 32);
    kTime.uiLow = static_cast<unsigned int>(ullMicro);
    return kTime;
}

// Two digits for minutes and seconds.
Zt_String TwoDigits(unsigned int uiValue)
{
    Zt_String kText(uiValue);
    return uiValue < 10 ? Zt_String("0") + kText : kText;
}

// A threshold of 0 counts as exceeded.
bool Exceeds(unsigned long long ullUsed, unsigned long long ullThreshold)
{
    return ullThreshold == 0 || ullUsed > ullThreshold;
}

// Counts all descendants by recursion, without the composite passed in. A root with two children,
// one of them a composite holding three plain objects, gives 2 + 3 = 5.
unsigned int CountChildren(const CGUICompositeObject& kComposite)
{
    const unsigned int uiChildren = kComposite.GetNumberOfChildren();
    unsigned int uiCount = uiChildren;
    for (unsigned int i = 0; i < uiChildren; ++i)
    {
        const CGUIObject* pkChild = kComposite.GetChild(i);
        // The type test must come before the cast below, since only composites have children to
        // descend into.
        if (pkChild != nullptr && pkChild->IsCompositeObject())
        {
            uiCount += CountChildren(static_cast<const CGUICompositeObject&>(*pkChild));
        }
    }
    return uiCount;
}
} // namespace

unsigned int CGUIProfiler::ms_uiInvalidationColor = 0;
CGUIProfiler::Clock_t CGUIProfiler::ms_pfnClock = &Zt_GetTicks64;

// Passing null restores the default clock, so ms_pfnClock can be called without a check. Times
// already stored are not converted, so a clock with another origin should be installed before the
// profiler and its counters take their first times.
void CGUIProfiler::SetClock(Clock_t pfnClock)
{
    ms_pfnClock = (pfnClock != nullptr) ? pfnClock : &Zt_GetTicks64;
}

// Every time reading in the profiler goes through here, which is what lets a replaced clock govern
// all measurements alike.
Zt_Time64 CGUIProfiler::Now()
{
    return ms_pfnClock();
}

// ---------------------------------------------------------------------------
// Frame-rate counter

CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter() : CGUIFramerateCounter(Zt_String("FPS: ")) {}

// The start time is taken at construction, so a stop without an earlier start measures from there.
// The text stays unset until the first Recalculate.
CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter(const Zt_String& kName)
    : m_uiFrames(0), m_kStart(CGUIProfiler::Now()), m_kAccumulated(FromMicro(0)), m_uiFPS(0), m_kName(kName)
{
}

CGUIProfiler::CGUIFramerateCounter::~CGUIFramerateCounter() {}

void CGUIProfiler::CGUIFramerateCounter::StartMeasurement()
{
    m_kStart = CGUIProfiler::Now();
}

// Adds the span since the last start to the running total, so several start/stop pairs sum up
// between two recalculations. The start time is left as it is: a second stop without a new start
// would add the same span again.
void CGUIProfiler::CGUIFramerateCounter::StopMeasurement()
{
    m_kAccumulated = FromMicro(Micro(m_kAccumulated) + (Micro(CGUIProfiler::Now()) - Micro(m_kStart)));
}

// Divides the frames by the measured time only, not by the time between calls, then starts a new
// period. 30 frames in 500000 us give 500 ms and 30 * 1000 / 500 = 60 FPS.
void CGUIProfiler::CGUIFramerateCounter::Recalculate()
{
    const unsigned long long ullMilliseconds = Micro(m_kAccumulated) / 1000;
    // Less than one millisecond of measured time would divide by zero; the previous rate is kept
    // instead, while frames and time are still reset below.
    if (ullMilliseconds != 0)
    {
        // Widened before the multiplication so that a large frame count cannot overflow 32 bits.
        const unsigned long long ullFPS =
            static_cast<unsigned long long>(m_uiFrames) * 1000 / ullMilliseconds;
        m_uiFPS = static_cast<unsigned int>(ullFPS > cuiMaxFPS ? cuiMaxFPS : ullFPS);
    }
    m_kText = m_kName + Zt_String(m_uiFPS);
    m_uiFrames = 0;
    m_kAccumulated = FromMicro(0);
}

// ---------------------------------------------------------------------------
// Life

CGUIProfiler::CGUIProfiler()
    : m_bActive(false), m_bDisplay(false), m_bConsole(false), m_bCPU(false), m_bMemory(false),
      m_bMemoryUsageBar(false), m_bGraphics(false), m_bInvalidation(false), m_bFPS(false), m_bRuntime(false),
      m_bObjectCount(false), m_uiUpdateInterval(cuiDefaultUpdateInterval), m_uiBackColor(0xFF888888),
      m_uiTextColor(0xFF000000), m_eFont(FontResource_t(0)), m_fX(0.0f), m_fY(0.0f), m_uiNOFLines(0),
      m_fLineHeight(0.0f), m_fBarX(0.0f), m_fBarY(0.0f), m_fBarWidth(0.0f), m_fBarHeight(cfBarHeight),
      m_kLoopStart(FromMicro(0)), m_kProcessStart(FromMicro(0)), m_ullMemoryUsed(0), m_ullWarningThreshold(0),
      m_ullAlertThreshold(0), m_ullMemoryMax(0), m_ullLargestBlock(0), m_ullNumAllocs(0), m_uiCPUUsage(0),
      m_uiLastCPUUsage(0), m_uiRedrawStart(0), m_uiRefreshStart(0), m_uiRedrawDuration(0),
      m_uiRefreshDuration(0), m_uiLastRedrawDuration(0xFFFFFFFF), m_uiLastRefreshDuration(0xFFFFFFFF),
      m_uiObjectCount(0), m_fScreenWidth(0.0f), m_fScreenHeight(0.0f), m_fUsedMark(0.0f),
      m_fWarningMark(0.0f), m_fAlertMark(0.0f), m_fMaxMark(0.0f), m_bRecalcOverlay(false),
      m_bInvalidateOverlay(true)
{
    // The origin of the displayed running time, and also the start of the first calculation
    // period.
    m_kStartTime = Now();
    m_kLastCalculation = m_kStartTime;
    // GetCounter uses the FPSCounterID as a position in this list, so the order of these calls
    // must agree with the enum.
    AddCounter(Zt_String("FPS:"));
    AddCounter(Zt_String("AbsFPS:"));

    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Without a graphics wrapper the screen has no size yet.
    if (rkRegistry.HasGfxWrap())
    {
        m_fScreenWidth = static_cast<float>(rkRegistry.GetGfxWrap().GetPhysicalScreenWidth());
        m_fScreenHeight = static_cast<float>(rkRegistry.GetGfxWrap().GetPhysicalScreenHeight());
    }
    // By default the bar spans the bottom edge of the screen. With no wrapper the size is 0, which
    // leaves the bar at y = -10 with no width until its position and size are set.
    m_fBarY = m_fScreenHeight - cfBarHeight;
    m_fBarWidth = m_fScreenWidth;
    rkRegistry.SetProfiler(this);
}

CGUIProfiler::~CGUIProfiler()
{
    // Unregisters from the timer first, so that no callback can reach an object that is being
    // taken apart.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The getters would create services while the process shuts down.
    if (rkRegistry.HasTimer())
    {
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
    // Font 0 stands for no font set, so there is nothing to release.
    if (m_eFont != FontResource_t(0) && rkRegistry.HasResourceManager())
    {
        rkRegistry.GetResourceManager().FreeFontResource(m_eFont);
    }
    // The list holds plain pointers and the profiler owns the counters, so they are deleted one by
    // one before the entries are dropped.
    for (Zt_TIterator<CGUIFramerateCounter*> kIt = m_kCounters.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        delete *kIt;
    }
    m_kCounters.RemoveAll();
    // Another profiler may have been registered since; only this object's own entry is cleared.
    // HasProfiler comes first because the getter could create one.
    if (rkRegistry.HasProfiler() && &rkRegistry.GetProfiler() == this)
    {
        rkRegistry.SetProfiler(nullptr);
    }
}

TAMSEL_REGISTRY_SERVICE(CGUIProfiler, Profiler)

// ---------------------------------------------------------------------------
// Switches and settings

void CGUIProfiler::SetActive(bool const& bActive)
{
    m_bActive = bActive;
    CheckUpdateTimer();
}

// Display and console share one timer callback, so switching one off keeps the timer running while
// the other still needs it.
void CGUIProfiler::SetDisplayActive(bool const& bActive)
{
    m_bDisplay = bActive;
    CheckUpdateTimer();
}

void CGUIProfiler::SetConsoleActive(bool const& bActive)
{
    m_bConsole = bActive;
    CheckUpdateTimer();
}

// Flips a group switch and keeps m_uiNOFLines in step with it. The new overlay size is not
// computed here but at the next Update, so several switches cost one recalculation.
void CGUIProfiler::SwitchLines(bool& rbSwitch, bool const& bActive, unsigned int uiLines)
{
    // Repeated calls with the same value must not count the lines twice, and switching off a group
    // that is already off would wrap the unsigned total below zero.
    if (rbSwitch == bActive)
    {
        return;
    }
    rbSwitch = bActive;
    if (bActive)
    {
        m_uiNOFLines += uiLines;
    }
    else
    {
        m_uiNOFLines -= uiLines;
    }
    m_bRecalcOverlay = true;
}

void CGUIProfiler::SetCPUProfilingActive(bool const& bActive)
{
    SwitchLines(m_bCPU, bActive, cuiCPULines);
}

void CGUIProfiler::SetMemoryProfilingActive(bool const& bActive)
{
    SwitchLines(m_bMemory, bActive, cuiMemoryLines);
}

void CGUIProfiler::SetGraphicsProfilingActive(bool const& bActive)
{
    SwitchLines(m_bGraphics, bActive, cuiGraphicsLines);
}

// One line per counter. The quantity is read at the moment of switching, so it must be the same
// when switching off as it was when switching on, or the line total drifts.
void CGUIProfiler::SetFPSActive(bool const& bActive)
{
    SwitchLines(m_bFPS, bActive, m_kCounters.GetQuantity());
}

void CGUIProfiler::SetRuntimeActive(bool const& bActive)
{
    SwitchLines(m_bRuntime, bActive, cuiRuntimeLines);
}

void CGUIProfiler::SetObjectCountActive(bool const& bActive)
{
    SwitchLines(m_bObjectCount, bActive, cuiObjectCountLines);
}

void CGUIProfiler::SetUpdateInterval(unsigned int const& uiInterval)
{
    // CheckUpdateTimer leaves a running callback alone, so the old one has to be removed first for
    // the new interval to take effect. With an interval of 0 it then stays removed.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasTimer())
    {
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
    m_uiUpdateInterval = uiInterval;
    CheckUpdateTimer();
}

void CGUIProfiler::SetFont(FontResource_t const& eFont)
{
    // Setting the same font again would otherwise free and request the resource for nothing.
    if (eFont == m_eFont)
    {
        return;
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.FreeFontResource(m_eFont);
    m_eFont = eFont;
    rkResources.RequestFontResource(m_eFont);
    // The line height depends on the font, so the background has to be measured again.
    m_bRecalcOverlay = true;
}

void CGUIProfiler::SetPosition(float const& fX, float const& fY)
{
    m_fX = fX;
    m_fY = fY;
    m_bRecalcOverlay = true;
}

void CGUIProfiler::SetMemoryUsageBarPosition(float const& fX, float const& fY)
{
    m_fBarX = fX;
    m_fBarY = fY;
}

void CGUIProfiler::SetMemoryUsageBarSize(float const& fWidth, float const& fHeight)
{
    m_fBarWidth = fWidth;
    m_fBarHeight = fHeight;
}

void CGUIProfiler::SetMemoryAvailable(unsigned long const& ulAvailable)
{
    // The amount is kept by the memory layer, not in the profiler. It is the full scale of the
    // memory bar, and 0 hides the bar.
    Zt_SetAvailableMemory(ulAvailable);
}

unsigned long CGUIProfiler::GetMemoryAvailable() const
{
    return static_cast<unsigned long>(Zt_GetAvailableMemory());
}

void CGUIProfiler::SetMemoryThresholds(unsigned long const& ulWarning, unsigned long const& ulAlert)
{
    // Both limits start at 0, which Exceeds treats as passed: the bar then takes the alert colour,
    // but no threshold mark is drawn.
    m_ullWarningThreshold = ulWarning;
    m_ullAlertThreshold = ulAlert;
}

void CGUIProfiler::GetMemoryThresholds(unsigned long& rulWarning, unsigned long& rulAlert) const
{
    rulWarning = static_cast<unsigned long>(m_ullWarningThreshold);
    rulAlert = static_cast<unsigned long>(m_ullAlertThreshold);
}

// ---------------------------------------------------------------------------
// Readings and counters

unsigned long long CGUIProfiler::GetMemoryUsed() const
{
    return Zt_GetUsedMemory();
}

unsigned long long CGUIProfiler::GetMemoryMax() const
{
    return Zt_GetUsedMemoryMax();
}

unsigned long long CGUIProfiler::GetMemoryLargestBlock() const
{
    return Zt_GetUsedMemoryLargestBlock();
}

void CGUIProfiler::ClearMemoryMax()
{
    Zt_ClearUsedMemoryMax();
}

void CGUIProfiler::ClearMemoryLargestBlock()
{
    Zt_ClearUsedMemoryLargestBlock();
}

// An ID with no counter reads as 0 FPS.
unsigned int CGUIProfiler::GetFPS(FPSCounterID const& eID) const
{
    const CGUIFramerateCounter* pkCounter = GetCounter(eID);
    return pkCounter != nullptr ? pkCounter->GetFPS() : 0;
}

// The list takes over the new counter, and the destructor deletes it.
void CGUIProfiler::AddCounter(Zt_String const& kName)
{
    m_kCounters.AddAtEnd(new (std::nothrow) CGUIFramerateCounter(kName));
}

// Looks a counter up by its position in the list. A position outside gives null, which makes the
// counting and measuring calls below do nothing.
CGUIProfiler::CGUIFramerateCounter* CGUIProfiler::GetCounter(FPSCounterID const& eID) const
{
    Zt_TIterator<CGUIFramerateCounter*> kIt = m_kCounters.GetAt(eID);
    return kIt.IsInsideList() ? *kIt : nullptr;
}

void CGUIProfiler::CountFrame(FPSCounterID const& eID)
{
    if (CGUIFramerateCounter* pkCounter = GetCounter(eID))
    {
        pkCounter->CountFrame();
    }
}

void CGUIProfiler::StartMeasurement(FPSCounterID const& eID)
{
    if (CGUIFramerateCounter* pkCounter = GetCounter(eID))
    {
        pkCounter->StartMeasurement();
    }
}

void CGUIProfiler::StopMeasurement(FPSCounterID const& eID)
{
    if (CGUIFramerateCounter* pkCounter = GetCounter(eID))
    {
        pkCounter->StopMeasurement();
    }
}

// ---------------------------------------------------------------------------
// Hooks

void CGUIProfiler::BeginLoop()
{
    if (m_bActive)
    {
        m_kLoopStart = Now();
    }
}

void CGUIProfiler::BeginProcess()
{
    if (m_bActive)
    {
        m_kProcessStart = Now();
    }
}

// Closes both spans at the same instant: the share of work is the time since BeginProcess over the
// time since BeginLoop. BeginLoop must therefore come before BeginProcess in each pass, or the
// result can exceed 100 %. 3000 us of work in a 16000 us loop give (300000 + 15999) / 16000 = 19.
void CGUIProfiler::EndLoop()
{
    if (!m_bActive || !m_bCPU)
    {
        return;
    }
    const unsigned long long ullNow = Micro(Now());
    const unsigned long long ullProcessing = ullNow - Micro(m_kProcessStart);
    const unsigned long long ullLoop = ullNow - Micro(m_kLoopStart);
    // A zero loop time would divide by zero; in either zero case the last percentage stays.
    if (ullProcessing > 0 && ullLoop > 0)
    {
        // Rounded up: any work at all shows as at least 1 %.
        m_uiCPUUsage = static_cast<unsigned int>((100 * ullProcessing + ullLoop - 1) / ullLoop);
    }
}

void CGUIProfiler::StartRedraw()
{
    if (m_bActive && m_bGraphics)
    {
        // Keeping only the low word is enough for short spans: unsigned subtraction in EndRedraw
        // still gives the right difference when that word wraps once between the two readings.
        m_uiRedrawStart = Now().uiLow;
    }
}

void CGUIProfiler::EndRedraw()
{
    if (m_bActive && m_bGraphics)
    {
        // Whole milliseconds, rounded down: a redraw of 2900 us shows as 2.
        m_uiRedrawDuration = (Now().uiLow - m_uiRedrawStart) / 1000;
    }
}

void CGUIProfiler::StartRefresh()
{
    if (m_bActive && m_bGraphics)
    {
        m_uiRefreshStart = Now().uiLow;
    }
}

void CGUIProfiler::EndRefresh()
{
    if (m_bActive && m_bGraphics)
    {
        m_uiRefreshDuration = (Now().uiLow - m_uiRefreshStart) / 1000;
    }
}

void CGUIProfiler::StartMeasurementFPS()
{
    if (m_bActive && m_bFPS)
    {
        StartMeasurement(FPS_DRAWING);
    }
}

// Marks the end of a frame for both counters. They are stopped before Calculate so that the time
// and the frame just finished count in the current period.
void CGUIProfiler::EndMeasurementFPS()
{
    if (!m_bActive || !m_bFPS)
    {
        return;
    }
    StopMeasurement(FPS_DRAWING);
    CountFrame(FPS_DRAWING);
    StopMeasurement(FPS_ABSOLUTE);
    CountFrame(FPS_ABSOLUTE);
    Calculate();
    // The absolute counter measures from frame to frame.
    StartMeasurement(FPS_ABSOLUTE);
}

// Runs on every measured frame but refreshes the counters only once per period, which keeps the
// shown rates steady enough to read.
void CGUIProfiler::Calculate()
{
    const Zt_Time64 kNow = Now();
    if (Micro(kNow) - Micro(m_kLastCalculation) < cullCalculationPeriodUs)
    {
        return;
    }
    for (Zt_TIterator<CGUIFramerateCounter*> kIt = m_kCounters.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        (*kIt)->Recalculate();
    }
    m_kLastCalculation = kNow;
}

// Brings the timer registration in line with the switches: a callback exists only while the
// profiler is active and has the display or the console to feed. Call it after changing any of
// these flags or the interval.
void CGUIProfiler::CheckUpdateTimer()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!m_bActive || (!m_bDisplay && !m_bConsole))
    {
        // Switching off must not create a timer just to remove a callback from it.
        if (rkRegistry.HasTimer())
        {
            rkRegistry.GetTimer().RemoveAnimationCallback(this);
        }
        return;
    }
    CGUITimer& rkTimer = rkRegistry.GetTimer();
    // The check keeps repeated calls from registering the same object twice.
    if (!rkTimer.IsAnimating(this) && m_uiUpdateInterval != 0)
    {
        rkTimer.AddAnimationCallback(m_uiUpdateInterval, this);
    }
}

// The callback registered by CheckUpdateTimer. Update goes first because the log line is assembled
// from strings that it stores.
void CGUIProfiler::DoAnimate(const float&)
{
    Update();
    if (m_bConsole)
    {
        ConsoleOutput();
    }
}

// ---------------------------------------------------------------------------
// Texts and overlay

unsigned int CGUIProfiler::CountObjects() const
{
    // The root itself is not counted.
    return CGUI::ms_pkInstance != nullptr ? CountChildren(*CGUI::ms_pkInstance) : 0;
}

void CGUIProfiler::Update()
{
    // Done before anything is invalidated below, so that the rectangle matches the current lines,
    // font and position.
    if (m_bRecalcOverlay)
    {
        CalcBackRectangle();
        m_bRecalcOverlay = false;
    }
    if (!m_bActive || !m_bDisplay)
    {
        return;
    }

    if (m_bRuntime)
    {
        // Hours are not padded and do not wrap into days. 3725000 ms give 1 hour and 125 remaining
        // seconds, shown as "Time: 1:02:05".
        const unsigned long long ullMS = (Micro(Now()) - Micro(m_kStartTime)) / 1000;
        const unsigned int uiHours = static_cast<unsigned int>(ullMS / 3600000);
        const unsigned int uiSeconds = static_cast<unsigned int>((ullMS / 1000) % 3600);
        m_kRuntimeText = Zt_String("Time: ") + Zt_String(uiHours) + ":" + TwoDigits(uiSeconds / 60) + ":" +
                         TwoDigits(uiSeconds % 60);
    }

    if (m_bCPU && m_uiCPUUsage != m_uiLastCPUUsage)
    {
        m_kCPUText = Zt_String("CPU: ") + Zt_String(m_uiCPUUsage) + "%";
        m_uiLastCPUUsage = m_uiCPUUsage;
    }

    if (m_bGraphics)
    {
        // Both last values start at 0xFFFFFFFF, so a first duration of 0 still counts as a change
        // and produces its text.
        if (m_uiRedrawDuration != m_uiLastRedrawDuration)
        {
            m_kRedrawText = Zt_String("DRW: ") + Zt_String(m_uiRedrawDuration) + "ms";
            m_uiLastRedrawDuration = m_uiRedrawDuration;
        }
        if (m_uiRefreshDuration != m_uiLastRefreshDuration)
        {
            m_kRefreshText = Zt_String("RFR: ") + Zt_String(m_uiRefreshDuration) + "ms";
            m_uiLastRefreshDuration = m_uiRefreshDuration;
        }
    }

    if (m_bObjectCount)
    {
        // Walks the whole object tree on each update, so the cost of this figure grows with the
        // number of objects.
        m_uiObjectCount = CountObjects();
        m_kObjectCountText = Zt_String(m_uiObjectCount);
    }

    // The bar also relies on the values and marks stored here; they are refreshed only while this
    // switch is on.
    if (m_bMemory)
    {
        const unsigned long long ullAvailable = Zt_GetAvailableMemory();
        const unsigned long long ullUsed = Zt_GetUsedMemory();
        const unsigned long long ullMax = Zt_GetUsedMemoryMax();
        const unsigned long long ullLargest = Zt_GetUsedMemoryLargestBlock();
        const unsigned long long ullNum = Zt_GetNumAllocs();
        if (ullUsed != m_ullMemoryUsed)
        {
            m_ullMemoryUsed = ullUsed;
            m_kUsedText = Zt_String("Used: ") + Zt_String(static_cast<unsigned int>(ullUsed));
            if (ullAvailable != 0)
            {
                // Marks are distances from the left end of the bar: 25 used of 100 available on a
                // 640 wide bar gives 160.
                m_fUsedMark = static_cast<float>(ullUsed) / static_cast<float>(ullAvailable) * m_fBarWidth;
            }
            m_bInvalidateOverlay = true;
        }
        if (ullMax != m_ullMemoryMax)
        {
            m_ullMemoryMax = ullMax;
            m_kMaxText = Zt_String("Max: ") + Zt_String(static_cast<unsigned int>(ullMax));
            if (ullAvailable != 0)
            {
                m_fMaxMark = static_cast<float>(ullMax) / static_cast<float>(ullAvailable) * m_fBarWidth;
            }
            m_bInvalidateOverlay = true;
        }
        if (ullLargest != m_ullLargestBlock)
        {
            m_ullLargestBlock = ullLargest;
            m_kLargestBlockText = Zt_String("LBlk: ") + Zt_String(static_cast<unsigned int>(ullLargest));
            m_bInvalidateOverlay = true;
        }
        if (ullNum != m_ullNumAllocs)
        {
            m_ullNumAllocs = ullNum;
            m_kNumAllocsText = Zt_String("Num: ") + Zt_String(static_cast<unsigned int>(ullNum));
            m_bInvalidateOverlay = true;
        }
        // Thresholds and the available amount can change without any new memory reading, so these
        // marks are computed on each pass. The test avoids a division by zero.
        if (ullAvailable != 0)
        {
            const float fAvailable = static_cast<float>(ullAvailable);
            m_fWarningMark = static_cast<float>(m_ullWarningThreshold) / fAvailable * m_fBarWidth;
            m_fAlertMark = static_cast<float>(m_ullAlertThreshold) / fAvailable * m_fBarWidth;
            m_fMaxMark = static_cast<float>(m_ullMemoryMax) / fAvailable * m_fBarWidth;
        }
    }

    // The flag is never cleared: the overlay is drawn after the tree into areas the
    // pass may not otherwise touch, so its own area must be redrawn every time its
    // texts may have changed.
    if (m_bInvalidateOverlay)
    {
        CGfxWrap& rkGfx = Gfx();
        rkGfx.InvalidateRect(m_kBackRect);
        if (m_bMemoryUsageBar)
        {
            rkGfx.InvalidateRect(CGUIRect(m_fBarX, m_fBarY, m_fBarX + m_fBarWidth, m_fBarY + m_fBarHeight));
        }
    }
}

void CGUIProfiler::CalcBackRectangle()
{
    if (!m_bActive)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    // The old area is invalidated before it is overwritten, so a moved or shrunken overlay leaves
    // no remains on the screen. The new area follows at the end.
    rkGfx.InvalidateRect(m_kBackRect);

    // Font and spacing must be set before measuring, and must match those in Draw, or the lines
    // would not fit the rectangle.
    rkGfx.SetFont(m_eFont);
    rkGfx.SetFontSpacing(0.0f);
    // One fixed sample sets the width for all lines, so the overlay does not change size with its
    // figures. Longer texts are cut off by the clip rectangle in Draw.
    const Zt_String kSample("XXXX: XXXXXXXXXX");
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    rkGfx.RequiredSpace(&kSample, fWidth, fHeight);
    m_fLineHeight = fHeight;

    const float fLines = static_cast<float>(m_uiNOFLines);
    // The height is the line count times the measured height: five lines of 12 at y = 20 end at
    // 80.
    m_kBackRect.Assign(m_fX, m_fY, m_fX + fWidth + fLines, m_fY + m_fLineHeight * fLines);
    rkGfx.InvalidateRect(m_kBackRect);
}

// Paints the cached texts without taking new readings. An invalid background rectangle, as before
// the first calculation, suppresses the memory bar too.
void CGUIProfiler::Draw() const
{
    if (!m_bActive || !m_bDisplay || !m_kBackRect.m_bValid)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kSavedClip;
    // The caller's clip rectangle is saved here and restored on the way out, since both the
    // overlay and the bar set their own.
    rkGfx.GetCliprect(kSavedClip);
    rkGfx.SetCliprect(m_kBackRect);

    rkGfx.SetForegroundColor(m_uiBackColor);
    rkGfx.FilledRect(m_kBackRect);

    rkGfx.SetFont(m_eFont);
    rkGfx.SetFontSpacing(0.0f);
    rkGfx.SetForegroundColor(m_uiTextColor);

    const float fX = m_fX + 2.0f;
    float fY = m_fY;
    // Captures fY by reference, so each call moves down one line and a group that is off leaves no
    // gap.
    auto Line = [&](const Zt_String& kText)
    {
        rkGfx.Text(fX, fY, &kText);
        fY += m_fLineHeight;
    };
    if (m_bRuntime)
    {
        Line(m_kRuntimeText);
    }
    if (m_bObjectCount)
    {
        Line(m_kObjectCountText);
    }
    if (m_bCPU)
    {
        Line(m_kCPUText);
    }
    if (m_bMemory)
    {
        Line(m_kUsedText);
        Line(m_kMaxText);
        Line(m_kLargestBlockText);
        Line(m_kNumAllocsText);
    }
    if (m_bGraphics)
    {
        Line(m_kRedrawText);
        Line(m_kRefreshText);
    }
    if (m_bFPS)
    {
        for (Zt_TIterator<CGUIFramerateCounter*> kIt = m_kCounters.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            Line((*kIt)->GetText());
        }
    }

    // Comes after the texts because the bar replaces the clip rectangle with its own area and
    // leaves the restoring to this method.
    DrawMemoryBar();
    rkGfx.SetCliprect(kSavedClip);
}

// Fills the bar from left to right in three parts: used memory, the stretch up to the recorded
// maximum, and the rest in grey. With a width of 200, 100 available, 30 used and a maximum of 50,
// the parts end at 60, 100 and 200.
void CGUIProfiler::DrawMemoryBar() const
{
    if (!m_bMemoryUsageBar || Zt_GetAvailableMemory() == 0)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    const float fRight = m_fBarX + m_fBarWidth;
    const float fBottom = m_fBarY + m_fBarHeight;
    rkGfx.SetCliprect(CGUIRect(m_fBarX, m_fBarY, fRight, fBottom));

    // The higher level is tested first, or the warning colour would hide an alert. With limits of
    // 500 and 800, a use of 600 shows the warning colour and 900 the alert colour.
    if (Exceeds(m_ullMemoryUsed, m_ullAlertThreshold))
    {
        rkGfx.SetForegroundColor(0xFF, 0x11, 0x11, 0xFF);
    }
    else if (Exceeds(m_ullMemoryUsed, m_ullWarningThreshold))
    {
        rkGfx.SetForegroundColor(0xFF, 0xCC, 0x44, 0xFF);
    }
    else
    {
        rkGfx.SetForegroundColor(0x11, 0xCC, 0x11, 0xFF);
    }
    rkGfx.FilledRect(CGUIRect(m_fBarX, m_fBarY, m_fBarX + m_fUsedMark, fBottom));

    if (m_fMaxMark > m_fUsedMark)
    {
        rkGfx.SetForegroundColor(0x11, 0x11, 0xCC, 0xFF);
        rkGfx.FilledRect(CGUIRect(m_fBarX + m_fUsedMark, m_fBarY, m_fBarX + m_fMaxMark, fBottom));
    }

    // The grey part starts after whichever mark reaches further, so it does not paint over the
    // other two.
    const float fLarger = m_fMaxMark > m_fUsedMark ? m_fMaxMark : m_fUsedMark;
    rkGfx.SetForegroundColor(0x88, 0x88, 0x88, 0xFF);
    rkGfx.FilledRect(CGUIRect(m_fBarX + fLarger, m_fBarY, fRight, fBottom));

    // A mark shows only a limit still ahead; once the use reaches it, the line is dropped. Equal
    // left and right edges make it vertical.
    if (m_ullWarningThreshold != 0 && m_ullMemoryUsed < m_ullWarningThreshold)
    {
        rkGfx.SetForegroundColor(0xFF, 0xCC, 0x44, 0xFF);
        rkGfx.Line(CGUIRect(m_fBarX + m_fWarningMark, m_fBarY, m_fBarX + m_fWarningMark, fBottom));
    }
    if (m_ullAlertThreshold != 0 && m_ullMemoryUsed < m_ullAlertThreshold)
    {
        rkGfx.SetForegroundColor(0xFF, 0x11, 0x11, 0xFF);
        rkGfx.Line(CGUIRect(m_fBarX + m_fAlertMark, m_fBarY, m_fBarX + m_fAlertMark, fBottom));
    }
}

// Outlines an invalidated rectangle and draws a line across it. The colour changes with each call,
// so neighbouring or repeated invalidations can be told apart.
void CGUIProfiler::DisplayInvalidation(CGUIRect const& kRect)
{
    if (!m_bInvalidation)
    {
        return;
    }
    // Stepped before use, so the first rectangle takes entry 1 and entry 0 follows after entry 7.
    ms_uiInvalidationColor = (ms_uiInvalidationColor + 1) % 8;
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);
    rkGfx.SetCliprect(kRect);
    rkGfx.SetForegroundColor(cauiInvalidationColors[ms_uiInvalidationColor]);
    rkGfx.SetLineWidth(1.0f);
    rkGfx.Rect(kRect);
    rkGfx.Line(kRect);
    rkGfx.SetCliprect(kSavedClip);
}

// Joins the cached texts of the enabled groups into a single log line, each group or counter
// followed by a separator.
void CGUIProfiler::ConsoleOutput() const
{
    if (!m_bActive || !m_bConsole)
    {
        return;
    }
    Zt_String kLine;
    if (m_bCPU)
    {
        kLine += m_kCPUText;
        kLine += " | ";
    }
    if (m_bMemory)
    {
        // Same limits and same order as the bar colours, so the word in the log and the colour on
        // the screen follow one rule.
        if (Exceeds(m_ullMemoryUsed, m_ullAlertThreshold))
        {
            kLine += "ALERT ";
        }
        else if (Exceeds(m_ullMemoryUsed, m_ullWarningThreshold))
        {
            kLine += "WARNING ";
        }
        kLine += m_kUsedText + " " + m_kMaxText + " " + m_kLargestBlockText + " " + m_kNumAllocsText;
        kLine += " | ";
    }
    if (m_bGraphics)
    {
        kLine += m_kRedrawText + " " + m_kRefreshText;
        kLine += " | ";
    }
    if (m_bFPS)
    {
        for (Zt_TIterator<CGUIFramerateCounter*> kIt = m_kCounters.GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kLine += (*kIt)->GetText();
            kLine += " | ";
        }
    }
    CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", Zt_String("GUIProfiler: ") + kLine + "\n");
}
