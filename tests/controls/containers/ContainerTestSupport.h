#pragma once

#include "../buttons/ButtonTestSupport.h"
#include "core/ObjectTestSupport.h"

#include "core/CGUI.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"

#include <memory>
#include <string>

namespace containertest
{
// The button fixture under a root of 800 x 600, so that mouse events find their
// objects through the event handler.
class ContainerTest : public buttontest::ButtonTest
{
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        m_pkRoot = new CGUI(0.0f, 0.0f, 800.0f, 600.0f, ObjectHandle_t(0));
    }
    void TearDown() override
    {
        Events().SetPressedObject(nullptr, true);
        delete m_pkRoot;
        m_pkRoot = nullptr;
        ButtonTest::TearDown();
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

    static std::string Geometry(const CGUIObject* pkObject)
    {
        if (pkObject == nullptr)
        {
            return "null";
        }
        return objtest::Geometry(*pkObject);
    }

    CGUI* m_pkRoot = nullptr;
};
} // namespace containertest
