#pragma once

#include "DynamicsTestSupport.h"

#include "dynamics/transitions/CGUITransitionBase.h"
#include "wrappers/CGUIBitmapPlane.h"

#include <string>
#include <vector>

namespace transtest
{
// A recording plane that also keeps the alpha it was given.
class CAlphaPlane : public objtest::CRecordingPlane
{
public:
    using objtest::CRecordingPlane::CRecordingPlane;
    void SetAlphaValues(unsigned char ucAlpha, unsigned char, unsigned char, unsigned char) override
    {
        m_iAlpha = ucAlpha;
    }
    int m_iAlpha = -1;
};

class CAlphaGfxWrap : public objtest::CPlaneRecordingGfxWrap
{
public:
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& kOwner, const float& fWidth,
                                              const float& fHeight) override
    {
        return new CAlphaPlane(uiID, kOwner, fWidth, fHeight);
    }
};

inline int PlaneAlpha(const CGUIObject& rkObject)
{
    if (rkObject.GetBitmapID() == 0)
    {
        return -2;
    }
    return static_cast<CAlphaPlane*>(rkObject.GetBitmapPlane())->m_iAlpha;
}

inline bool InputDisabled()
{
    return dyntest::Registry().GetEventHandler().GetDisableEventHandling();
}

// A root of 800 x 600 on planes that keep their alpha, the clock in steps, and two
// plain objects: the source (ID 1, 200 x 100 at 50,60) and the destination (ID 2).
class TransitionTest : public dyntest::DynamicsTest
{
protected:
    void SetUp() override
    {
        dyntest::DynamicsTest::SetUp();
        delete m_pkRoot;
        CGfxWrap::DeleteInstance();
        m_pkGfx = new CAlphaGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 600;
        m_pkRoot = new dyntest::CApiRoot();
        // A new root brings a new clock.
        dyntest::Registry().GetTimer().SetStepMode(true);
        m_pkSource = new CGUIObject(m_pkRoot, 50, 60, 200, 100, dyntest::OID(1));
        m_pkDestination = new CGUIObject(m_pkRoot, 300, 400, 200, 100, dyntest::OID(2));
        dyntest::Registry().GetEventHandler().SetDisableEventHandling(false);
    }
    void TearDown() override
    {
        EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
        CGUITransitionBase::ms_kUsedTransObjList.RemoveAll();
        dyntest::Registry().GetEventHandler().SetDisableEventHandling(false);
        dyntest::DynamicsTest::TearDown();
    }

    // Advances the clock and runs the due timer callbacks.
    static void Tick(unsigned int uiMilliseconds)
    {
        dyntest::Registry().GetTimer().SetStepDuration(uiMilliseconds);
        dyntest::Registry().GetTimer().NextTick();
        dyntest::Registry().GetTimer().Process();
    }
    // Ticks by the transition's period until it ends; the number of ticks taken.
    static unsigned int RunToEnd(CGUITransitionBase& rkTransition, unsigned int uiPeriod,
                                 unsigned int uiMaxTicks = 100000)
    {
        unsigned int uiTicks = 0;
        while (rkTransition.IsActive() && uiTicks < uiMaxTicks)
        {
            Tick(uiPeriod);
            ++uiTicks;
        }
        return uiTicks;
    }
    // One callback that lands exactly on the progress.
    static void AnimateTo(CGUITransitionBase& rkTransition, float fProgress)
    {
        const float fTarget = fProgress * static_cast<float>(rkTransition.GetTransitionTime());
        const float fStep = static_cast<float>(1000u / rkTransition.GetFrameRate());
        rkTransition.DoAnimate((fTarget - rkTransition.GetElapsedTime()) / fStep);
    }

    CGUIObject* m_pkSource = nullptr;
    CGUIObject* m_pkDestination = nullptr;
};
} // namespace transtest
