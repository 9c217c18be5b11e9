/*
 * Combines an event receiver with a timer client: the button, click and drag overrides start and
 * stop a cycle, and DoAnimate advances it. The phase, the index of the next additional phase and
 * the phase start time together describe the running cycle.
 */
#pragma once

#include "core/CGUIAnimatable.h"
#include "core/CGUIBehaviourDecorator.h"
#include "zt/Zt_TArray.h"

// Repeats clicks on its object while the pointer is held down: after an initial
// delay, then at an interval, switching to further intervals after set times.
class CGUIAutoRepeatBehaviour : public CGUIBehaviourDecorator, public CGUIAnimatable
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -7;

    CGUIAutoRepeatBehaviour();
    CGUIAutoRepeatBehaviour(const bool& bUseLongClick, const unsigned int& uiInitialDelay,
                            const unsigned int& uiInterval);

    void AddAdditionalPhase(const unsigned int& uiStartTime, const unsigned int& uiInterval);
    unsigned int GetNumberOfAdditionalPhases() const { return m_uiNumberOfAdditionalPhases; }
    void EnterRepeatPhase(const unsigned int& uiInterval);

    CGUIBehaviourDecorator* Clone() const override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoLongClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoButtonUp(const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void DoAnimate(const float& fFactor) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    enum Phase_t : int
    {
        PHASE_IDLE = 0,
        PHASE_INITIAL_DELAY = 1,
        PHASE_REPEATING = 2
    };

    // Selects what starts the repeating: a long click, with no initial delay phase, or the button
    // press itself.
    bool m_bUseLongClick;
    unsigned int m_uiInitialDelay;
    unsigned int m_uiInterval;
    Phase_t m_ePhase;
    unsigned int m_uiNumberOfAdditionalPhases;
    // Index into both arrays; equal to the count once every additional phase has been entered.
    unsigned int m_uiNextAdditionalPhase;
    unsigned int m_uiPhaseStartTime;
    // Parallel to m_kIntervals: the same index in both describes one phase.
    Zt_TArray<unsigned int> m_kStartTimes;
    Zt_TArray<unsigned int> m_kIntervals;
    // Makes DoClick consume one click and is cleared by doing so.
    bool m_bSwallowClick;
};
