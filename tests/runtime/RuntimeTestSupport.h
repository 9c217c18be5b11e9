/*
 * Sets up and undoes the surroundings of a runtime test: a temporary folder, environment variables
 * and a generated XML configuration. The usual path runs from a ConfigFields_t through
 * BuildConfig, which turns it into text, to UseConfiguration, which writes that text into a
 * CScratchDir, loads it from there and installs the configurator. The folder and environment
 * helpers undo their work in their destructors, whereas an installed configurator stays until
 * ForgetConfiguration is called. The resource path prefix, the configurator and the environment
 * belong to the whole process, so tests that change them depend on this undoing.
 */
#pragma once

#include "../support/StreamTestSupport.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "runtime/CTamselGUI.h"
#include "runtime/Configurator.h"
#include "zt/Zt_String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace runtimetest
{
using streamtest::CLogCapture;
using streamtest::ToStd;

// A fresh directory that the resource file handler looks into, removed at the end.
class CScratchDir
{
public:
    CScratchDir()
    {
        // A writable array, not a literal pointer, because mkdtemp replaces the X characters in
        // place.
        char acTemplate[] = "/tmp/tamsel_runtime_XXXXXX";
        const char* pcDir = mkdtemp(acTemplate);
        m_kDir = pcDir != nullptr ? pcDir : "";
        Files().SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    }
    // Sets the prefix to empty, not to what it was before, so two of these objects should not
    // overlap. rmdir removes only an empty folder and its result is ignored: a file that neither
    // Write nor Adopt recorded leaves the folder behind silently.
    ~CScratchDir()
    {
        Files().SetResourcePathPrefix(Zt_String());
        for (const std::string& rkName : m_kFiles)
        {
            std::remove((m_kDir + "/" + rkName).c_str());
        }
        rmdir(m_kDir.c_str());
    }

    // Writing a name again replaces the content and records the name twice; the second removal
    // then fails without effect. The stream closes on return, so the code under test can read the
    // file at once.
    void Write(const std::string& kName, const std::string& kContent)
    {
        std::ofstream kFile(m_kDir + "/" + kName, std::ios::binary | std::ios::trunc);
        kFile << kContent;
        m_kFiles.push_back(kName);
    }
    std::string Path(const std::string& kName) const { return m_kDir + "/" + kName; }
    // Files the code under test wrote here.
    void Adopt(const std::string& kName) { m_kFiles.push_back(kName); }

    static CGUIResourceFileHandler& Files()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }

private:
    std::string m_kDir;
    std::vector<std::string> m_kFiles;
};

// An environment variable set, or unset for null, until the end of the scope.
class CScopedEnv
{
public:
    CScopedEnv(const char* pcName, const char* pcValue) : m_kName(pcName)
    {
        // The old value is copied before the change, since setenv or unsetenv may invalidate the
        // pointer from getenv. The flag tells a variable that was set but empty from one that was
        // not set.
        const char* pcOld = std::getenv(pcName);
        m_bWasSet = pcOld != nullptr;
        m_kOld = m_bWasSet ? pcOld : "";
        if (pcValue != nullptr)
        {
            setenv(pcName, pcValue, 1);
        }
        else
        {
            unsetenv(pcName);
        }
    }
    ~CScopedEnv()
    {
        if (m_bWasSet)
        {
            setenv(m_kName.c_str(), m_kOld.c_str(), 1);
        }
        else
        {
            unsetenv(m_kName.c_str());
        }
    }
    // A copy would restore the old value a second time, possibly over a later change.
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
    std::string m_kName;
    std::string m_kOld;
    bool m_bWasSet;
};

// A file's bytes; empty when it cannot be read.
inline std::string ReadWhole(const std::string& kPath)
{
    std::ifstream kFile(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kFile), std::istreambuf_iterator<char>());
}

// The value goes in unescaped, and the line break puts each element on its own line.
inline std::string Tag(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

inline std::string Open(const std::string& kTag)
{
    return "<" + kTag + ">\n";
}

// The parts of a configuration file that tests vary; the layout follows the version.
struct ConfigFields_t
{
    // Text, so that a test can write a version the program refuses; with "7" the layout is that of
    // version 6.
    std::string m_kVersion = "6";
    int m_iWidth = 320;
    int m_iHeight = 240;
    bool m_bResizable = true;
    // ID, Width, PaddedWidth, Height, ColorFormat, BufferCount.
    std::vector<std::vector<std::string>> m_kLayers;
    std::string m_kPrefix;
    std::string m_kAnimations;
    std::string m_kImages, m_kFonts, m_kSounds, m_kGenRes, m_kDataPool, m_kProperties, m_kLanguage;
    bool m_bBackground = true;
    std::string m_kBackgroundColor = "0xFF102030";
    std::string m_kDialog;
    int m_iMode = 0;
    bool m_bProfiling = false;
};

inline std::string BuildConfig(const ConfigFields_t& kFields)
{
    // Text that is no number gives 0 and with it the oldest layout.
    const int iVersion = std::atoi(kFields.m_kVersion.c_str());
    const bool bBlocks = iVersion >= 5;
    auto B = [](bool b) { return std::string(b ? "true" : "false"); };
    std::string k = Open("Configuration") + Tag("FileVersion", kFields.m_kVersion);
    if (bBlocks)
    {
        k += Open("Display");
    }
    k += Tag("ScreenWidth", std::to_string(kFields.m_iWidth)) +
         Tag("ScreenHeight", std::to_string(kFields.m_iHeight));
    if (iVersion >= 2)
    {
        k += Tag("Resizable", B(kFields.m_bResizable));
    }
    if (bBlocks)
    {
        k += Open("/Display") + Open("Layers") + Tag("LayerCount", std::to_string(kFields.m_kLayers.size()));
        static const char* const apcLayerTags[] = {"ID",     "Width",       "PaddedWidth",
                                                   "Height", "ColorFormat", "BufferCount"};
        for (const auto& rkLayer : kFields.m_kLayers)
        {
            k += Open("Layer");
            for (unsigned int i = 0; i < 6; ++i)
            {
                // Every layer must hold at least six strings, in the order of apcLayerTags; the
                // index is not checked.
                k += Tag(apcLayerTags[i], rkLayer[i]);
            }
            k += Open("/Layer");
        }
        k += Open("/Layers");
    }
    k += Tag("ResourcePathPrefix", kFields.m_kPrefix);
    if (bBlocks)
    {
        k += Open("Resources");
    }
    if (iVersion >= 3)
    {
        k += Tag("Animations", kFields.m_kAnimations);
    }
    k += Tag("Images", kFields.m_kImages) + Tag("Fonts", kFields.m_kFonts) +
         Tag("Sounds", kFields.m_kSounds) + Tag("GeneralResources", kFields.m_kGenRes) +
         Tag("DataPool", kFields.m_kDataPool) + Tag("Properties", kFields.m_kProperties) +
         Tag("Language", kFields.m_kLanguage);
    if (bBlocks)
    {
        k += Open("/Resources");
    }
    k += Tag("BackgroundEnabled", B(kFields.m_bBackground)) +
         Tag("BackgroundColor", kFields.m_kBackgroundColor) + Tag("Dialog", kFields.m_kDialog) +
         Tag("StreamingMode", std::to_string(kFields.m_iMode));
    if (bBlocks)
    {
        k += Tag("ProfilingActive", B(kFields.m_bProfiling));
        if (kFields.m_bProfiling)
        {
            k += Open("Profiling") + Tag("MemoryAvailable", "1000") + Tag("MemoryUsageWarning", "600") +
                 Tag("MemoryUsageAlert", "900");
            if (iVersion >= 6)
            {
                k += Tag("Font", "3");
            }
            k += Open("/Profiling");
        }
        k += Tag("GfxWrap", "1") + Tag("FntWrap", "0") + Tag("FTCacheSize", "0") + Tag("FTMaxFaces", "0");
    }
    return k + Open("/Configuration");
}
// The configuration of the fields, written as config.xml into the folder and handed to the
// program's start, as a designer's file is.
inline void UseConfiguration(CScratchDir& rkDir, NTamsel::Configurator& rkConfig,
                             const ConfigFields_t& kFields)
{
    rkDir.Write("config.xml", BuildConfig(kFields));
    // The bare name is found through the prefix that CScratchDir set. A failed ASSERT returns from
    // this function only: the caller runs on, with the configurator not installed.
    ASSERT_TRUE(rkConfig.LoadConfiguration(Zt_String("config.xml")));
    // Passes the address of the caller's object, which therefore has to live until
    // ForgetConfiguration replaces it with null.
    NTamsel::CTamselGUI::SetConfigurator(&rkConfig);
}

// Takes back what a configuration set for the next test: the start's configurator and the resource
// manager's naming of list files.
inline void ForgetConfiguration()
{
    NTamsel::CTamselGUI::SetConfigurator(nullptr);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.SetPredictResourceFileExtension(false);
    rkResources.SetAddResourceFilePrefix(false);
}

} // namespace runtimetest
