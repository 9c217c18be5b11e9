#pragma once

#include "../buttons/ButtonTestSupport.h"
#include "support/ObjectTestSupport.h"

#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"
#include "core/CGUI.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "wrappers/CGfxEnv.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace containertest
{
// The button fixture (recording wrappers, 10 px per character, lines 10 px high,
// step-mode timer) with the container classes at hand.
class ContainerTest : public buttontest::ButtonTest
{
protected:
    // A plain child of the given geometry.
    static CGUIObject* Child(CGUICompositeObject* pkParent, float fX, float fY, float fW, float fH)
    {
        return new CGUIObject(pkParent, fX, fY, fW, fH, ObjectHandle_t(0));
    }
    // Replaces the text between "<tag>" and "</tag>".
    static void SetElement(std::string& rkText, const std::string& kTag, const std::string& kValue)
    {
        ReplaceElement(rkText, kTag, "<" + kTag + ">" + kValue + "</" + kTag + ">");
    }

    static std::string Geometry(const CGUIObject* pkObject) { return objtest::Geometry(pkObject); }
};

// The same under a root of 800 x 600, so that mouse events find their objects
// through the event handler.
class RootedContainerTest : public ContainerTest
{
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        m_pkRoot = new CGUI(0.0f, 0.0f, 800.0f, 600.0f, ObjectHandle_t(0));
    }
    void TearDown() override
    {
        Events().SetPressedObject(nullptr, true);
        delete m_pkRoot;
        m_pkRoot = nullptr;
        ContainerTest::TearDown();
    }

    // Copies the set geometry into the current one, as a redraw pass would.
    void Sync() { m_pkRoot->UpdateInvalidation(); }

    static void Mouse(int iType, int iX, int iY)
    {
        CGUIMouseEvent kEvent(iType, 0, iX, iY, iType != CGUIEvent::LBUTTONUP, false);
        Events().HandleEvent(&kEvent);
    }
    void Click(int iX, int iY)
    {
        Sync();
        Mouse(CGUIEvent::LBUTTONDOWN, iX, iY);
        Mouse(CGUIEvent::LBUTTONUP, iX, iY);
    }

    CGUI* m_pkRoot = nullptr;
};
// An environment 800 x 480 with the main layer 0 and, beside it, the layers named, 300 x 200 each.
class LayeredGfxEnv : public CGfxEnv
{
public:
    explicit LayeredGfxEnv(std::initializer_list<unsigned int> kLayerIDs)
        : CGfxEnv(CGfxEnv::SURFACEMODE_SOFTWARE, 0x4000000, 800, 480, 1, nullptr, false)
    {
        for (unsigned int uiID : kLayerIDs)
        {
            LayerConfiguration_t kLayer;
            kLayer.m_uiLayerID = uiID;
            kLayer.m_uiWidth = 300;
            kLayer.m_uiHeight = 200;
            kLayer.m_eColorFormat = 0x2000004;
            AddLayer(kLayer);
        }
    }
};

} // namespace containertest
