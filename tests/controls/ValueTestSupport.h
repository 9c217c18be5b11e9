#pragma once

#include "support/RecordingGfxWrap.h"

#include "controls/values/CGUIAbstractBar.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "support/StreamTestSupport.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace valuetest
{
// The recording wrapper, with nine-patch blits kept whole as
// "NinePatch(image, x1, y1, x2, y2, top, bottom, left, right)".
class CValueGfxWrap : public RecordingGfxWrap
{
public:
    using RecordingGfxWrap::BlitImgNinePatch;
    void BlitImgNinePatch(const ImageResource_t& eImage, const CGUIRect& kArea, unsigned int uiTop,
                          unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                          const unsigned char& ucAlpha) override
    {
        Record("NinePatch",
               {static_cast<float>(eImage), kArea.m_fX1, kArea.m_fY1, kArea.m_fX2, kArea.m_fY2,
                static_cast<float>(uiTop), static_cast<float>(uiBottom), static_cast<float>(uiLeft),
                static_cast<float>(uiRight), static_cast<float>(ucAlpha)});
    }

    // An image of the given size in the wrapper's table, held by one request so
    // that the controls' releases do not unload it.
    void AddImage(int iID, unsigned int uiWidth, unsigned int uiHeight)
    {
        LoadImg(nullptr, uiWidth, uiHeight, 0, ImageResource_t(iID));
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(ImageResource_t(iID));
    }
};

// Records what the data-pool connector of an object announces, the value as a whole number
// unless Format says otherwise.
class CValueRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int uiX,
                        unsigned int uiY) override
    {
        m_kSeen.push_back(Format(kValue) + "@" + std::to_string(uiX) + "," + std::to_string(uiY) +
                          (pkSource == m_pkExpected ? "" : " foreign"));
    }
    virtual std::string Format(const CGUIValue& kValue) const { return std::to_string(kValue.ToInt()); }

    const CGUIObject* m_pkExpected = nullptr;
    std::vector<std::string> m_kSeen;
};

// A wrapper, a manual timer and fresh properties per test.
class ValueControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager::GetInstance().DeleteProperties();
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkGfx = new CValueGfxWrap();
        m_pkGfx->m_uiWidth = 800;
        m_pkGfx->m_uiHeight = 600;
        Timer().SetStepMode(true);
        Timer().SetStepDuration(30);
    }
    void TearDown() override
    {
        CGUIComponentManager::GetInstance().DeleteTimer();
        CGUIComponentManager::GetInstance().DeleteResourceManager();
        CGfxWrap::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteProperties();
    }

    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    static CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }

    static void Tick()
    {
        Timer().NextTick();
        Timer().Process();
    }

    // Binds a recorder to the object's data-pool connector.
    static void Observe(CGUIObject& rkObject, CValueRecorder& rkRecorder)
    {
        rkRecorder.m_pkExpected = &rkObject;
        rkObject.GetDataPoolConnector()->AddObserver(&rkRecorder);
    }

    static std::vector<std::string> Only(const std::vector<std::string>& kCalls, const std::string& kPrefix)
    {
        return RecordingGfxWrap::Only(kCalls, kPrefix);
    }

    bool Invalidated() const { return m_pkGfx->GetInvalidatedRects().GetBegin().IsInsideList(); }
    void ForgetInvalidation() { m_pkGfx->ResetInvalidation(); }

    // Writes the object with its envelope in XML.
    static std::string WriteXML(CGUIObject& rkObject) { return streamtest::WriteXMLBlock(rkObject); }

    // Reads an object's attributes from its XML block (the envelope's opening tag
    // and class ID are skipped as the loader would).
    static void ReadXML(CGUIObject& rkObject, const std::string& kText)
    {
        streamtest::ReadXMLBlock(rkObject, kText);
    }

    // Replaces the whole element "<tag>...</tag>" with the given text.
    static void ReplaceElement(std::string& rkText, const std::string& kTag, const std::string& kReplacement)
    {
        const std::string::size_type uiStart = rkText.find("<" + kTag + ">");
        const std::string kClose = "</" + kTag + ">";
        const std::string::size_type uiEnd = rkText.find(kClose, uiStart);
        ASSERT_NE(std::string::npos, uiStart) << kTag;
        ASSERT_NE(std::string::npos, uiEnd) << kTag;
        rkText.replace(uiStart, uiEnd + kClose.size() - uiStart, kReplacement);
    }

    CValueGfxWrap* m_pkGfx = nullptr;
};
} // namespace valuetest

#include "support/FactoryTestSupport.h"

namespace valuetest
{
// Writes the object as a dialog file (XML, or binary little-endian) and loads it back through
// the standard factory; the caller owns the result.
using facttest::RoundTrip;
} // namespace valuetest
