#pragma once

#include "core/CGUIAnimatable.h"
#include "core/CGUIRect.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"
#include "zt/Zt_Time.h"

// Measures the running interface (working share of each loop pass, redraw and
// refresh times, frame rates, memory, running time, object count) and shows the
// results as an overlay, as a log line, or both. A registry service; the main loop
// and the redraw pass call its hooks. GUI thread only.
class CGUIProfiler : public CGUIAnimatable
{
public:
    // Index of a frame-rate counter in the list.
    typedef unsigned int FPSCounterID;
    // The frame rate the drawing time alone allows.
    static constexpr FPSCounterID FPS_DRAWING = 0;
    // The frame rate reached, from frame to frame.
    static constexpr FPSCounterID FPS_ABSOLUTE = 1;

    class CGUIFramerateCounter
    {
    public:
        CGUIFramerateCounter();
        explicit CGUIFramerateCounter(const Zt_String& kName);
        virtual ~CGUIFramerateCounter();

        void StartMeasurement();
        void StopMeasurement();
        void CountFrame() { ++m_uiFrames; }
        // Frames per second over the time measured since the last call (at most
        // 9999); the old value stays when less than a millisecond was measured.
        void Recalculate();
        unsigned int GetFPS() const { return m_uiFPS; }
        const Zt_String& GetText() const { return m_kText; }

    private:
        unsigned int m_uiFrames;
        Zt_Time64 m_kStart;
        Zt_Time64 m_kAccumulated;
        unsigned int m_uiFPS;
        Zt_String m_kName;
        Zt_String m_kText;
    };

    CGUIProfiler();
    ~CGUIProfiler() override;

    // Creates the service unless the registry holds one.
    static void CreateInstance();
    static void DeleteInstance();

    // Runs Update and, with the console on, ConsoleOutput.
    void DoAnimate(const float& fFactor) override;

    // Switches. Those that own overlay lines change the line count only when their
    // value changes.
    void SetActive(bool const& bActive);
    void SetDisplayActive(bool const& bActive);
    void SetConsoleActive(bool const& bActive);
    void SetCPUProfilingActive(bool const& bActive);
    void SetMemoryProfilingActive(bool const& bActive);
    void SetGraphicsProfilingActive(bool const& bActive);
    void SetFPSActive(bool const& bActive);
    void SetRuntimeActive(bool const& bActive);
    void SetObjectCountActive(bool const& bActive);
    void SetMemoryUsageBarActive(bool const& bActive) { m_bMemoryUsageBar = bActive; }
    void SetInvalidationActive(bool const& bActive) { m_bInvalidation = bActive; }

    bool IsActive() const { return m_bActive; }
    bool IsDisplayActive() const { return m_bDisplay; }
    bool IsCPUProfilingActive() const { return m_bCPU; }
    bool IsMemoryProfilingActive() const { return m_bMemory; }
    bool IsGraphicsProfilingActive() const { return m_bGraphics; }
    bool IsMemoryUsageBarActive() const { return m_bMemoryUsageBar; }
    bool IsInvalidationActive() const { return m_bInvalidation; }

    // Settings.
    void SetUpdateInterval(unsigned int const& uiInterval);
    unsigned int GetUpdateInterval() const { return m_uiUpdateInterval; }
    void SetBackColor(unsigned int const& uiColor) { m_uiBackColor = uiColor; }
    void SetTextColor(unsigned int const& uiColor) { m_uiTextColor = uiColor; }
    void SetFont(FontResource_t const& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    void SetPosition(float const& fX, float const& fY);
    void SetMemoryUsageBarPosition(float const& fX, float const& fY);
    void SetMemoryUsageBarSize(float const& fWidth, float const& fHeight);
    void SetMemoryAvailable(unsigned long const& ulAvailable);
    unsigned long GetMemoryAvailable() const;
    void SetMemoryThresholds(unsigned long const& ulWarning, unsigned long const& ulAlert);
    void GetMemoryThresholds(unsigned long& rulWarning, unsigned long& rulAlert) const;

    // Readings.
    unsigned int GetCPUUsage() const { return m_uiCPUUsage; }
    unsigned int GetRedrawDuration() const { return m_uiRedrawDuration; }
    unsigned int GetRefreshDuration() const { return m_uiRefreshDuration; }
    unsigned int GetObjectCount() const { return m_uiObjectCount; }
    unsigned long long GetMemoryUsed() const;
    unsigned long long GetMemoryMax() const;
    unsigned long long GetMemoryLargestBlock() const;
    void ClearMemoryMax();
    void ClearMemoryLargestBlock();
    // 0 for an index without a counter.
    unsigned int GetFPS(FPSCounterID const& eID) const;
    const CGUIRect& GetBackRectangle() const { return m_kBackRect; }
    unsigned int GetNumberOfLines() const { return m_uiNOFLines; }

    // Frame-rate counters; an index without a counter is ignored.
    void AddCounter(Zt_String const& kName);
    CGUIFramerateCounter* GetCounter(FPSCounterID const& eID) const;
    void CountFrame(FPSCounterID const& eID);
    void StartMeasurement(FPSCounterID const& eID);
    void StopMeasurement(FPSCounterID const& eID);

    // Hooks of the main loop.
    void BeginLoop();
    void BeginProcess();
    void EndLoop();
    // Hooks of the redraw pass.
    void StartRedraw();
    void EndRedraw();
    void StartRefresh();
    void EndRefresh();
    void StartMeasurementFPS();
    void EndMeasurementFPS();
    // Outlines a drawn rectangle while the invalidation display is on.
    void DisplayInvalidation(CGUIRect const& kRect);
    // Draws the overlay.
    void Draw() const;
    // Refreshes the texts and invalidates the overlay.
    void Update();
    // Logs one line of the current texts.
    void ConsoleOutput() const;

    // The clock every measurement reads; tests replace it to drive time.
    typedef Zt_Time64 (*Clock_t)();
    static void SetClock(Clock_t pfnClock);
    static Zt_Time64 Now();

private:
    CGUIProfiler(const CGUIProfiler&) = delete;
    CGUIProfiler& operator=(const CGUIProfiler&) = delete;

    void CheckUpdateTimer();
    void Calculate();
    void CalcBackRectangle();
    void SwitchLines(bool& rbSwitch, bool const& bActive, unsigned int uiLines);
    void DrawMemoryBar() const;
    unsigned int CountObjects() const;

    bool m_bActive;
    bool m_bDisplay;
    bool m_bConsole;
    bool m_bCPU;
    bool m_bMemory;
    bool m_bMemoryUsageBar;
    bool m_bGraphics;
    bool m_bInvalidation;
    bool m_bFPS;
    bool m_bRuntime;
    bool m_bObjectCount;

    unsigned int m_uiUpdateInterval;
    unsigned int m_uiBackColor;
    unsigned int m_uiTextColor;
    FontResource_t m_eFont;
    float m_fX;
    float m_fY;
    unsigned int m_uiNOFLines;
    float m_fLineHeight;
    float m_fBarX;
    float m_fBarY;
    float m_fBarWidth;
    float m_fBarHeight;
    CGUIRect m_kBackRect;

    Zt_Time64 m_kLoopStart;
    Zt_Time64 m_kProcessStart;

    unsigned long long m_ullMemoryUsed;
    unsigned long long m_ullWarningThreshold;
    unsigned long long m_ullAlertThreshold;
    unsigned long long m_ullMemoryMax;
    unsigned long long m_ullLargestBlock;
    unsigned long long m_ullNumAllocs;

    unsigned int m_uiCPUUsage;
    unsigned int m_uiLastCPUUsage;
    unsigned int m_uiRedrawStart;
    unsigned int m_uiRefreshStart;
    unsigned int m_uiRedrawDuration;
    unsigned int m_uiRefreshDuration;
    unsigned int m_uiLastRedrawDuration;
    unsigned int m_uiLastRefreshDuration;
    unsigned int m_uiObjectCount;

    Zt_String m_kCPUText;
    Zt_String m_kUsedText;
    Zt_String m_kMaxText;
    Zt_String m_kLargestBlockText;
    Zt_String m_kNumAllocsText;
    Zt_String m_kRedrawText;
    Zt_String m_kRefreshText;
    Zt_String m_kRuntimeText;
    Zt_String m_kObjectCountText;

    float m_fScreenWidth;
    float m_fScreenHeight;
    float m_fUsedMark;
    float m_fWarningMark;
    float m_fAlertMark;
    float m_fMaxMark;

    bool m_bRecalcOverlay;
    bool m_bInvalidateOverlay;

    Zt_Time64 m_kStartTime;
    Zt_Time64 m_kLastCalculation;

    Zt_TListDoubleLinked<CGUIFramerateCounter*> m_kCounters;

    static unsigned int ms_uiInvalidationColor;
    static Clock_t ms_pfnClock;
};
