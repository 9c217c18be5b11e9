#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TraceRecorder.h"
#include "support/ScratchDir.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/Zt_String.h"

// A scratch directory that is the registry's resource path prefix while the test runs, and a
// record of every logged line.
class ServiceFileTest : public ::testing::Test, protected ScratchDir
{
protected:
    ServiceFileTest() : ScratchDir("tamsel_svc") {}
    void SetUp() override { Files().SetResourcePathPrefix(Zt_String(m_kDir.c_str())); }
    void TearDown() override { Files().SetResourcePathPrefix(Zt_String()); }

    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }

    size_t CountLogged(const std::string& kPart) const
    {
        size_t uiCount = 0;
        for (const std::string& kLine : m_kTrace.m_kLines)
        {
            uiCount += kLine.find(kPart) != std::string::npos ? 1 : 0;
        }
        return uiCount;
    }
    bool Logged(const std::string& kPart) const { return CountLogged(kPart) > 0; }

public:
    static std::string Std(const Zt_String& kText) { return Utf8Text(kText); }

protected:
    TraceRecorder m_kTrace;
};

// Counts the plain notifications of the subjects it observes.
class CountingObserver : public CGUIObserver
{
public:
    void OnNotification() override { ++m_uiCount; }
    using CGUIObserver::OnNotification;

    unsigned int m_uiCount = 0;
};
