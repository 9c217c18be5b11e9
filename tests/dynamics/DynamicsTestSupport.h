#pragma once

#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUITimer.h"
#include "controls/CGUIStandardFactory.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "support/FactoryTestSupport.h"
#include "support/ObjectTestSupport.h"
#include "support/StreamTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dyntest
{
typedef NSmartPtr::SharedPtr<CGUICommand> CmdPtr;
typedef std::vector<std::string> Lines_t;

inline ObjectHandle_t OID(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

inline CGUIComponentManager& Registry()
{
    return CGUIComponentManager::GetInstance();
}

// A command that records its runs in the spies' event list.
class CRecordingCmd : public CGUICommand
{
public:
    explicit CRecordingCmd(const std::string& kName) : CGUICommand(0, 0, true), m_kName(kName) {}
    void Do() override { objtest::Record(m_kName); }

    std::string m_kName;
};

inline CmdPtr Cmd(const std::string& kName)
{
    return CmdPtr(new CRecordingCmd(kName));
}

// A root that records the application calls it gets.
class CApiRoot : public objtest::CSpyRoot
{
public:
    void DoCallAPI(const Zt_String& kAPI, const Zt_String& kParameter) override
    {
        objtest::Record("api " + streamtest::ToStd(kAPI) + " " + streamtest::ToStd(kParameter));
    }
};

// A root over a recording graphics wrapper, with the clock in steps: Pass advances it
// and runs the command queue once.
class DynamicsTest : public objtest::ObjectTreeTest
{
protected:
    void SetUp() override
    {
        objtest::ObjectTreeTest::SetUp();
        delete m_pkRoot;
        m_pkRoot = new CApiRoot();
        Registry().GetTimer().SetStepMode(true);
        Registry().GetTimer().SetStepDuration(10);
        // A fresh queue, whose clock starts at the step clock's time.
        CGUICommandHandler::DeleteInstance();
        CGUICommandHandler::CreateInstance();
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        objtest::ObjectTreeTest::TearDown();
        Registry().GetTimer().SetStepMode(false);
    }

    static void Pass(unsigned int uiMilliseconds = 10)
    {
        Registry().GetTimer().SetStepDuration(uiMilliseconds);
        Registry().GetTimer().NextTick();
        Registry().GetCommandHandler().Process();
    }
    // The commands that ran since the last call.
    static std::vector<std::string> TakeRuns()
    {
        std::vector<std::string> kRuns;
        kRuns.swap(objtest::Events());
        return kRuns;
    }
};
} // namespace dyntest

namespace dyntest
{
// XML written by the callback through the writer.
inline std::string WriteXML(const std::function<void(CGUIStreamWriter&)>& kWrite)
{
    streamtest::CMemoryStream kOut(1u << 17);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kOut.File());
    kWrite(kWriter);
    return kOut.Written();
}

// Runs the callback with an XML reader over the text and the standard factory at hand.
inline void ReadXML(const std::string& kText, const std::function<void(CGUIStreamReader&)>& kRead)
{
    CGUIFactoryManager& rkManager = Registry().GetFactoryManager();
    rkManager.AddUserFactory(new CGUIStandardFactory(), true);
    streamtest::CMemoryStream kIn(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kIn.File());
    kRead(kReader);
    CGUIFactoryManager::DeleteInstance();
}

// A behaviour block loaded through the factories, as a dialog's reader does.
inline std::unique_ptr<CGUIBehaviourDecorator> LoadBehaviourXML(const std::string& kText)
{
    std::unique_ptr<CGUIBehaviourDecorator> pkLoaded;
    ReadXML(kText, [&](CGUIStreamReader&)
            { pkLoaded.reset(Registry().GetFactoryManager().LoadBehaviourFromStream()); });
    return pkLoaded;
}

// Reads a block with its envelope into an existing object.
inline void ReadBlockInto(CGUIStreamableObject& rkObject, const std::string& kText,
                          const char* pcClassIDTag = "BehaviourClassID")
{
    ReadXML(kText,
            [&](CGUIStreamReader& r)
            {
                r.DeleteCommentTag("");
                r.ReadInt(pcClassIDTag);
                rkObject.ReadFromStream();
            });
}

inline CmdPtr LoadCommandXML(const std::string& kText)
{
    CmdPtr spLoaded;
    ReadXML(kText,
            [&](CGUIStreamReader&) { spLoaded = Registry().GetFactoryManager().LoadCommandFromStream(); });
    return spLoaded;
}

// The object carrying the behaviour, written as a dialog, read back (XML or
// binary) and written again: both XML forms must be the same.
inline void ExpectRoundTrips(CGUIObject& rkObject)
{
    const std::string kWritten = facttest::WriteDialogXML(rkObject);
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(rkObject, bBinary);
        ASSERT_NE(nullptr, pkLoaded) << bBinary;
        EXPECT_EQ(kWritten, facttest::WriteDialogXML(*pkLoaded)) << bBinary;
    }
}

// Every handler of the event interface, with the code a command behaviour gives it
// (-1: none); handlers without a result answer false.
struct HandlerCase_t
{
    const char* m_pcName;
    int m_iCode;
    std::function<bool(CGUIBehaviour&)> m_kCall;
};

inline const float f0 = 0.0f;
inline const float fMinusHalf = -0.5f;
inline const float fMinusZero = -0.0f;
inline const bool bFalse = false;
inline const unsigned int ui0 = 0;
inline const GUIKeyIdentifier_t eKey = static_cast<GUIKeyIdentifier_t>(1);
inline const DataPoolResource_t eDP = static_cast<DataPoolResource_t>(3);

inline std::vector<HandlerCase_t> Handlers()
{
    return {
        {"DoClick", 0, [](CGUIBehaviour& b) { return b.DoClick(f0, f0); }},
        {"DoLongClick", 1, [](CGUIBehaviour& b) { return b.DoLongClick(f0, f0); }},
        {"DoDoubleClick", 2, [](CGUIBehaviour& b) { return b.DoDoubleClick(f0, f0); }},
        {"DoButtonDown", 3, [](CGUIBehaviour& b) { return b.DoButtonDown(f0, f0); }},
        {"DoButtonUp", 4, [](CGUIBehaviour& b) { return b.DoButtonUp(f0, f0); }},
        {"FocusPrevious", 5, [](CGUIBehaviour& b) { return b.FocusPrevious(nullptr, bFalse); }},
        {"FocusNext", 6, [](CGUIBehaviour& b) { return b.FocusNext(nullptr, bFalse); }},
        {"Decrease", 7, [](CGUIBehaviour& b) { return b.Decrease(); }},
        {"Increase", 8, [](CGUIBehaviour& b) { return b.Increase(); }},
        {"DoDrag", 9, [](CGUIBehaviour& b) { return b.DoDrag(f0, f0, f0, f0); }},
        {"DoMouseEnter", 10, [](CGUIBehaviour& b) { return b.DoMouseEnter(f0, f0); }},
        {"DoMouseLeave", 11, [](CGUIBehaviour& b) { return b.DoMouseLeave(f0, f0); }},
        {"DoScroll -0.5", 13, [](CGUIBehaviour& b) { return b.DoScroll(f0, f0, fMinusHalf, bFalse); }},
        {"DoScroll 0", 14, [](CGUIBehaviour& b) { return b.DoScroll(f0, f0, f0, bFalse); }},
        {"DoScroll -0.0", 14, [](CGUIBehaviour& b) { return b.DoScroll(f0, f0, fMinusZero, bFalse); }},
        {"DoKeyDown", 16, [](CGUIBehaviour& b) { return b.DoKeyDown(eKey, ui0); }},
        {"DoKeyUp", 17, [](CGUIBehaviour& b) { return b.DoKeyUp(eKey, ui0); }},
        {"DoChar", 18, [](CGUIBehaviour& b) { return b.DoChar(ui0, eKey, ui0); }},
        {"GetFocus", 19, [](CGUIBehaviour& b) { return b.GetFocus(), false; }},
        {"LoseFocus", 20, [](CGUIBehaviour& b) { return b.LoseFocus(), false; }},
        {"DoDragEnd", 21, [](CGUIBehaviour& b) { return b.DoDragEnd(f0, f0); }},
        {"OnCreate", 22, [](CGUIBehaviour& b) { return b.OnCreate(), false; }},
        {"OnDelete", 23, [](CGUIBehaviour& b) { return b.OnDelete(), false; }},
        {"OnShow", 24, [](CGUIBehaviour& b) { return b.OnShow(), false; }},
        {"OnHide", 25, [](CGUIBehaviour& b) { return b.OnHide(), false; }},
        {"DoScale", 26, [](CGUIBehaviour& b) { return b.DoScale(f0); }},
        {"OnDataPool", 27, [](CGUIBehaviour& b) { return b.OnDataPool(eDP), false; }},
        {"DoMouseMove", -1, [](CGUIBehaviour& b) { return b.DoMouseMove(f0, f0); }},
        {"DoUserEvent", -1, [](CGUIBehaviour& b) { return b.DoUserEvent(nullptr); }},
    };
}

// A page that answers a click by recording "<name> clicked" once the queue runs.
inline CGUIObject* ClickablePage(CGUICompositeObject* pkParent, float fX, float fY, int iID,
                                 const std::string& kName)
{
    CGUIObject* pkPage = new CGUIObject(pkParent, fX, fY, 40.0f, 40.0f, OID(iID));
    CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
    pkBehaviour->SetCmdForBehaviour(Cmd(kName + " clicked"), BEHAVIOUR_CLICK);
    pkPage->SetBehaviour(pkBehaviour);
    return pkPage;
}

// A press and release of the left button through the event handler.
inline void Click(float fX, float fY)
{
    for (int iType : {CGUIEvent::LBUTTONDOWN, CGUIEvent::LBUTTONUP})
    {
        CGUIMouseEvent kEvent(iType, 0, static_cast<int>(fX), static_cast<int>(fY), false, false, 0.0f);
        Registry().GetEventHandler().HandleEvent(&kEvent);
    }
}

// A page file (as WriteDialogXML writes one) spoiled in each way that leaves no page to show.
struct BrokenPage_t
{
    const char* m_pcWhat;
    std::string m_kContent;
};

inline std::vector<BrokenPage_t> BrokenPages(const std::string& kGood)
{
    const auto Replaced = [&kGood](const std::string& kFrom, const std::string& kTo)
    {
        std::string kSpoiled = kGood;
        const size_t uiAt = kSpoiled.find(kFrom);
        return uiAt == std::string::npos ? std::string() : kSpoiled.replace(uiAt, kFrom.size(), kTo);
    };
    return {
        {"a refused value", Replaced("<Alpha>255</Alpha>", "<Alpha>300</Alpha>")},
        {"a damaged file", Replaced("<Width>", "<Widht>")},
        {"another file version", Replaced("<FileVersion>1", "<FileVersion>2")},
        {"no object", "<Dialog>\n<FileVersion>1</FileVersion>\n</Dialog>\n"},
    };
}
} // namespace dyntest
