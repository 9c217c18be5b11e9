#pragma once

#include "controls/ValueTestSupport.h"
#include "support/TraceRecorder.h"

#include "controls/text/CGUIBiDiHelper.h"
#include "controls/text/CGUIText.h"
#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIObserver.h"
#include "core/CGUIValue.h"
#include "resources/CGUILocalisationHandler.h"

#include <string>
#include <vector>

namespace buttontest
{
using valuetest::CValueGfxWrap;

const unsigned int cuiNormal = 0xFF0000AAu;
const unsigned int cuiPressed = 0xFF00BB00u;
const unsigned int cuiHighlighted = 0xFFCC0000u;

// Counts its runs; the tests run the command queue to see what a click queued.
class CCountingCmd : public CGUICommand
{
public:
    CCountingCmd() : CGUICommand(0, 0, true) {}
    void Do() override { ++m_iRuns; }
    int m_iRuns = 0;
};

// Writes what it is told into a shared log: values with their number, objects
// with the name alone.
class CLogObserver : public CGUIObserver
{
public:
    CLogObserver(std::vector<std::string>& rkLog, const std::string& kName) : m_rkLog(rkLog), m_kName(kName)
    {
    }
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int) override
    {
        m_rkLog.push_back(m_kName + ":" + std::to_string(kValue.ToInt()));
    }
    void OnNotification(const CGUIObject*) override { m_rkLog.push_back(m_kName); }
    std::vector<std::string>& m_rkLog;
    std::string m_kName;
};

// Recording wrappers (10 px per character and line), a manual timer, the button
// colours in the global properties and two texts in the language.
class ButtonTest : public valuetest::ValueControlTest
{
protected:
    void SetUp() override
    {
        ValueControlTest::SetUp();
        m_pkFnt = StartTenPixelText(*m_pkGfx);
        Properties().SetGlobalIntegerProperty(GlobalProperty_t(-8), -1);
        Properties().SetGlobalColorProperty(GlobalProperty_t(-16), 0xFF102030u);
        Properties().SetGlobalFloatProperty(GlobalProperty_t(-6), 0.0f);
        Properties().SetGlobalIntegerProperty(GlobalProperty_t(-17), 0);
        Properties().SetGlobalColorProperty(GlobalProperty_t(-13), cuiNormal);
        Properties().SetGlobalColorProperty(GlobalProperty_t(-12), cuiPressed);
        Properties().SetGlobalColorProperty(GlobalProperty_t(-11), cuiHighlighted);
        CGUILocalisationHandler::DeleteInstance();
        Registry().GetLocalisationHandler().SetNOFLocalisationTexts(10);
        Registry().GetLocalisationHandler().SetText(TextResource_t(1), Zt_String("Hello"), false);
        Registry().GetLocalisationHandler().SetText(TextResource_t(2), Zt_String("Bye"), false);
        CGUIText::ms_kHyphen = Zt_String("-");
        CGUIText::ms_kEllipsis = Zt_String("...");
        CGUIBiDiHelper::SetActive(false);
    }
    void TearDown() override
    {
        Events().SetPressedObject(nullptr, true);
        Events().SetHighlightedObject(nullptr);
        Registry().DeleteEventHandler();
        Registry().DeleteCommandHandler();
        CGUILocalisationHandler::DeleteInstance();
        Registry().DeleteFntWrap();
        ValueControlTest::TearDown();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
    static CGUIEventHandler& Events() { return Registry().GetEventHandler(); }
    static unsigned int ImageRequests(int iID)
    {
        return Registry().GetResourceManager().GetImageRequestCount(ImageResource_t(iID));
    }
    // Reads an object from its XML block with the standard factory at hand for
    // the texts and commands inside.
    static void ReadOld(CGUIObject& rkObject, const std::string& kText)
    {
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        ReadXML(rkObject, kText);
        Registry().DeleteFactoryManager();
    }
    static void RunCommands() { Registry().GetCommandHandler().Process(); }

    // The journal without the font wrapper's and the text's own calls.
    std::vector<std::string> Drawn()
    {
        std::vector<std::string> kResult;
        for (const std::string& rkCall : m_pkGfx->TakeJournal())
        {
            if (rkCall.compare(0, 5, "Font(") != 0 && rkCall.compare(0, 8, "Spacing(") != 0)
            {
                kResult.push_back(rkCall);
            }
        }
        return kResult;
    }

    RecordingFntWrap* m_pkFnt = nullptr;
};
} // namespace buttontest
