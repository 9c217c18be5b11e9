// Every click, drag, key and wheel notch a container answers reaches it from SDL's input through
// the main loop and the event handler, slow and fast, and has the effect the reference names.

#include "GestureScreenSDL2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/CGUIStandardFactory.h"
#include "controls/containers/CGUIWheel.h"
#include "core/CGUIFactoryManager.h"
#include "core/CSafeGUIObjectPtr.h"
#include "core/CGUIStreamReaderXML.h"
#include "support/ReferencePage.h"
#include "support/StreamTestSupport.h"

namespace
{
std::string Text(const Zt_String& kText)
{
    return streamtest::ToStd(kText);
}

// A plain object that counts the clicks it takes.
class CPad : public CGUIObject
{
public:
    CPad(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight)
        : CGUIObject(pkParent, fX, fY, fWidth, fHeight, ObjectHandle_t(0))
    {
    }
    bool DoClick(const float&, const float&) override
    {
        ++m_iClicks;
        return true;
    }
    int m_iClicks = 0;
};

class GesturesReachControlsSDL2Test : public GestureScreenSDL2Test
{
protected:
    // One gesture on a control fresh from kBuild, and what kObserve sees of it once all has come
    // to rest.
    struct Gesture_t
    {
        const char* m_pcGesture;
        std::function<void()> m_kPlay;
        const char* m_pcExpected;
    };
    void Sweep(const char* pcControl, const std::function<CGUIObject*(CGUICompositeObject*)>& rkBuild,
               const std::function<std::string(CGUIObject&)>& rkObserve,
               const std::vector<Gesture_t>& rkGestures)
    {
        for (const Gesture_t& rkGesture : rkGestures)
        {
            SCOPED_TRACE(std::string(pcControl) + ": " + rkGesture.m_pcGesture);
            CSafeGUIObjectPtr kControl(rkBuild(m_pkRoot));
            ASSERT_NE(nullptr, kControl.Get());
            m_pkRoot->InvalidateArea();
            m_pkRoot->RunOnce();
            const std::string kBefore = rkObserve(*kControl);
            rkGesture.m_kPlay();
            Wait(3000);
            ASSERT_NE(nullptr, kControl.Get()) << "the control died";
            EXPECT_EQ(rkGesture.m_pcExpected, rkObserve(*kControl)) << "it showed " << kBefore << " before";
            delete kControl.Get();
            m_pkRoot->RunOnce();
        }
    }

    // The block, in a dialog file of its own, read with the standard factory and put under the root.
    CGUIObject* Load(const std::string& kBlock)
    {
        CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
        rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
        streamtest::CMemoryStream kStream("<Dialog>\n<FileVersion>1</FileVersion>\n" + kBlock +
                                          "</Dialog>\n");
        CGUIObject* pkLoaded = nullptr;
        {
            CGUIStreamReaderXML kReader;
            pkLoaded = rkFactories.LoadDialogFromFile(kStream.File());
        }
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
        if (pkLoaded != nullptr)
        {
            m_pkRoot->AddObject(pkLoaded);
        }
        return pkLoaded;
    }

    // A designer's hours wheel: 00 to 23 in a column of 100 x 180 at (20, 20), slots 100 x 36, 12 first.
    CGUIWheel* HoursWheel()
    {
        CGUIWheel* pkWheel = new CGUIWheel(m_pkRoot, 20.0f, 20.0f, 100.0f, 180.0f, ObjectHandle_t(30));
        pkWheel->SetMinValue(0);
        pkWheel->SetMaxValue(23);
        pkWheel->SetStepSize(1);
        pkWheel->SetMinimalNumberOfDigits(2);
        pkWheel->SetFillUpString(Zt_String("0"));
        pkWheel->SetFocussedValue(Zt_String("12"));
        pkWheel->SetDefaultNodeSize(100.0f, 36.0f);
        pkWheel->SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
        return pkWheel;
    }
};
} // namespace

// A click on an entry brings it to the middle, on the reference's example wheel (entries 36 high,
// 05h in the middle at 46..82, 06h above it, 09h below) and on an hours wheel (12 in the middle at
// 92..128, 13 above it, 11 below, 14 two above), held long or let go at once.
TEST_F(GesturesReachControlsSDL2Test, AClickOnAWheelsEntryBringsItToTheMiddle)
{
    struct Case_t
    {
        bool m_bExample;
        int m_iY;
        unsigned int m_uiHoldMs;
        const char* m_pcCurrent;
    };
    const Case_t akCases[] = {
        {true, 28, 0, "06h"},   {true, 28, 300, "06h"}, {true, 100, 0, "09h"},  {true, 100, 300, "09h"},
        {true, 64, 0, "05h"},   {false, 74, 0, "13"},   {false, 74, 250, "13"}, {false, 146, 0, "11"},
        {false, 38, 120, "14"}, {false, 182, 0, "10"},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(rkCase.m_bExample ? "example" : "hours") + " wheel, click at y " +
                     std::to_string(rkCase.m_iY) + " held " + std::to_string(rkCase.m_uiHoldMs) + " ms");
        CGUIWheel* pkWheel = rkCase.m_bExample
                                 ? dynamic_cast<CGUIWheel*>(Load(referencepage::Example("The wheel")))
                                 : HoursWheel();
        ASSERT_NE(nullptr, pkWheel);
        m_pkRoot->RunOnce();
        Click(60, rkCase.m_iY, rkCase.m_uiHoldMs);
        Settle(pkWheel);
        EXPECT_EQ(rkCase.m_pcCurrent, Text(pkWheel->GetCurrentValue()));
        delete pkWheel;
    }
}

// The wheel turns with drags and clicks only: keys and wheel notches leave it alone.
TEST_F(GesturesReachControlsSDL2Test, TheWheelTakesDragsAndClicks)
{
    const auto Build = [this](CGUICompositeObject*) -> CGUIObject*
    {
        CGUIObject* pkWheel = Load(referencepage::Example("The wheel"));
        if (pkWheel != nullptr)
        {
            // Given the focus, as a press would give it, for the keys.
            pkWheel->RequestFocus();
        }
        return pkWheel;
    };
    const auto Observe = [](CGUIObject& rkWheel)
    { return Text(static_cast<CGUIWheel&>(rkWheel).GetCurrentValue()); };
    Sweep("example wheel", Build, Observe,
          {
              {"slow drag down by a slot", [this] { Drag(60, 64, 60, 100); }, "06h"},
              {"slow drag up by a slot", [this] { Drag(60, 64, 60, 28); }, "09h"},
              {"flick down by a slot", [this] { Drag(60, 40, 60, 76, true); }, "07h"},
              {"Enter", [this] { Key(SDLK_RETURN); }, "05h"},
              {"space", [this] { Key(SDLK_SPACE); }, "05h"},
              {"cursor down", [this] { Key(SDLK_DOWN); }, "05h"},
              {"page down", [this] { Key(SDLK_PAGEDOWN); }, "05h"},
              {"wheel notch", [this] { Notch(60, 64, -1); }, "05h"},
          });
}
