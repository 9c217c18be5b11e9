#pragma once

#include "controls/ValueTestSupport.h"
#include "support/TraceRecorder.h"
#include "resources/CGUILocalisationHandler.h"

#include <cstdio>
#include <string>
#include <vector>

namespace displaytest
{
using valuetest::RoundTrip;

// Records the texts a data-pool connector announces.
class CTextRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int, unsigned int) override
    {
        m_kSeen.push_back(streamtest::ToStd(kValue.ToString()));
    }
    std::vector<std::string> m_kSeen;
};

// The text of a "Text(x, y, text)" call.
inline std::string TextOf(const std::string& kCall)
{
    const std::string::size_type uiComma = kCall.find(", ", kCall.find(", ") + 2);
    return kCall.substr(uiComma + 2, kCall.size() - uiComma - 3);
}

// The four numbers of a "Line(x1, y1, x2, y2)" call.
inline std::vector<float> LineOf(const std::string& kCall)
{
    float afValues[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const int iRead = std::sscanf(kCall.c_str(), "Line(%f, %f, %f, %f)", &afValues[0], &afValues[1],
                                  &afValues[2], &afValues[3]);
    EXPECT_EQ(4, iRead) << kCall;
    return std::vector<float>(afValues, afValues + 4);
}

// Recording wrappers with texts of 10 px per character and 10 px high, a manual timer.
class DisplayControlTest : public valuetest::ValueControlTest
{
protected:
    void SetUp() override
    {
        ValueControlTest::SetUp();
        m_pkFnt = StartTenPixelText(*m_pkGfx);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteEventHandler();
        CGUILocalisationHandler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteFntWrap();
        ValueControlTest::TearDown();
    }

    static void Publish(CGUIObject& rkObject, CTextRecorder& rkRecorder)
    {
        rkObject.GetDataPoolConnector()->AddObserver(&rkRecorder);
    }

    std::vector<std::string> Drawn(CGUIObject& rkObject)
    {
        m_pkGfx->TakeJournal();
        rkObject.DoDraw();
        return m_pkGfx->TakeJournal();
    }

    RecordingFntWrap* m_pkFnt = nullptr;
};
} // namespace displaytest
