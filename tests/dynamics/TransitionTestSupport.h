#pragma once

#include "DynamicsTestSupport.h"

#include "dynamics/transitions/CGUITransitionBase.h"
#include "wrappers/CGUIBitmapPlane.h"

#include <map>
#include <string>
#include <vector>

namespace transtest
{
// The alphas given to each object's planes, kept after the planes are gone.
inline std::map<const CGUIObject*, std::vector<int>>& PlaneAlphas()
{
    static std::map<const CGUIObject*, std::vector<int>> s_kAlphas;
    return s_kAlphas;
}

// The last alpha given to a plane of the object, -1 for none.
inline int PlaneAlpha(const CGUIObject& rkObject)
{
    const std::vector<int>& rkAlphas = PlaneAlphas()[&rkObject];
    return rkAlphas.empty() ? -1 : rkAlphas.back();
}

// A recording plane that also records the alpha it is given.
class CAlphaPlane : public objtest::CRecordingPlane
{
public:
    CAlphaPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight)
        : objtest::CRecordingPlane(uiID, kOwner, fWidth, fHeight), m_pkOwner(&kOwner)
    {
    }
    void SetAlphaValues(unsigned char ucAlpha, unsigned char, unsigned char, unsigned char) override
    {
        PlaneAlphas()[m_pkOwner].push_back(ucAlpha);
    }
    const CGUIObject* m_pkOwner;
};

class CAlphaGfxWrap : public objtest::CPlaneRecordingGfxWrap
{
public:
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& kOwner,
                                              const float& fWidth, const float& fHeight) override
    {
        return new CAlphaPlane(uiID, kOwner, fWidth, fHeight);
    }
};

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
        PlaneAlphas().clear();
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

    // A plane that exists and is drawn in place of its object.
    static bool HasPlane(const CGUIObject& rkObject)
    {
        return rkObject.GetBitmapID() != 0 && rkObject.IsSnapshotDrawing();
    }
    static bool HasNoPlane(const CGUIObject& rkObject)
    {
        return rkObject.GetBitmapID() == 0 && !rkObject.IsSnapshotDrawing();
    }

    CGUIObject* m_pkSource = nullptr;
    CGUIObject* m_pkDestination = nullptr;
};
} // namespace transtest
