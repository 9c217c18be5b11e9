#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../core/TraceRecorder.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/Zt_String.h"

// A scratch directory that is the registry's resource path prefix while the test runs, and a
// record of every logged line.
class ServiceFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char acDir[] = "/tmp/tamsel_svc_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(acDir));
        m_kDir = acDir;
        Files().SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    }
    void TearDown() override
    {
        Files().SetResourcePathPrefix(Zt_String());
        std::error_code kError;
        std::filesystem::remove_all(m_kDir, kError);
    }

    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }

    std::string Path(const std::string& kName) const { return m_kDir + "/" + kName; }
    Zt_String ZPath(const std::string& kName) const { return Zt_String(Path(kName).c_str()); }

    void WriteFile(const std::string& kName, const std::string& kContent) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(kName)).parent_path());
        std::ofstream kOut(Path(kName), std::ios::binary);
        kOut << kContent;
        ASSERT_TRUE(kOut.good());
    }

    std::string ReadFile(const std::string& kName) const
    {
        std::ifstream kIn(Path(kName), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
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
    static std::string Std(const Zt_String& kText)
    {
        unsigned char* pucText = kText.ToUTF8_Alloc();
        std::string kResult(pucText != nullptr ? reinterpret_cast<char*>(pucText) : "");
        delete[] pucText;
        return kResult;
    }

protected:
    std::string m_kDir;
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
