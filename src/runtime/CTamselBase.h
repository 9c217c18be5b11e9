#pragma once

#include "zt/Zt_String.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NTamsel
{
class Configurator;
class CTamselGUI;

// Builds the interface's root over the screen's width and height, once the wrappers exist. An
// application returns its own class derived from CTamselGUI, whose constructor streams the
// configured interface in; throwing ends the start-up as a failed stream does.
using RootBuilder_t = std::function<std::unique_ptr<CTamselGUI>(float fWidth, float fHeight)>;

// An application's own options, which it takes out of the command line before the runtime reads
// it: one line each in the usage, after the runtime's, as "--period <ms>: read the sensor this
// often". Set before TamselMain.
void SetOwnOptions(const std::vector<std::string>& kLines);

// The runtime program's settings from the command line, its configuration and the
// steps of start-up that do not depend on the platform. A platform subclass makes
// the wrappers.
class CTamselBase
{
public:
    CTamselBase();
    virtual ~CTamselBase();

    // Makes the platform's environment, layers and wrappers; throws CGUIException
    // after logging when one cannot be made.
    virtual void ConstructWrapperClasses() = 0;
    // Deletes whatever wrappers exist, input first, image loader last.
    virtual void DestructWrapperClasses();
    virtual void UpdateWindowTitle();

    // The first argument is the program's name, which the usage gives without its folder.
    void ProcessCommandLine(unsigned int uiCount, Zt_String* pkArguments);
    // Once; later calls write nothing.
    void PrintUsage();
    // False without reading when the usage was printed; false when the file cannot be
    // opened, holds a value that cannot be used, or selects no stream format it can read.
    bool LoadConfiguration();
    // Throws an integer before the configuration was loaded.
    Configurator* GetRuntimeConfig();
    // Builds the root object, runs its loop and destroys it again.
    void CreateGUI();
    // The same around the root the builder makes; the command queue exists when it is called. A
    // builder that makes none ends it with a standard exception that says so.
    void CreateGUI(const RootBuilder_t& kBuildRoot);
    void DeInit() {}

    const Zt_String& GetConfigurationFile() const { return m_kConfigurationFile; }
    int GetScreenWidth();
    int GetScreenHeight();
    // Where the width and the height were given (an option, or the configuration file and its
    // line), as a sentence for a line about a size that cannot be used.
    Zt_String GetScreenSizeOrigin();
    bool IsWindowResizable();

    const Zt_String& GetKeyboardDevice() const { return m_kKeyboardDevice; }
    const Zt_String& GetMouseDevice() const { return m_kMouseDevice; }
    const Zt_String& GetTouchDevice() const { return m_kTouchDevice; }
    const Zt_String& GetRemoteDevice() const { return m_kRemoteDevice; }
    int GetTouchSizeX() const { return m_iTouchSizeX; }
    int GetTouchSizeY() const { return m_iTouchSizeY; }
    int GetTouchOffsetX() const { return m_iTouchOffsetX; }
    int GetTouchOffsetY() const { return m_iTouchOffsetY; }
    bool IsInputDebugModeEnabled() const { return m_bInputDebugMode; }
    bool IsInputCalibrationEnabled() const { return m_bInputCalibration; }

    bool IsUsagePrinted() const { return m_bUsagePrinted; }
    // An argument that named no option was seen.
    bool HasUsageError() const { return m_bUsageError; }

private:
    CTamselBase(const CTamselBase&) = delete;
    CTamselBase& operator=(const CTamselBase&) = delete;

    enum OptionKind_t
    {
        OPTION_HELP,
        OPTION_SWITCH,
        OPTION_TEXT,
        OPTION_SCREEN_SIZE,
        OPTION_NUMBER,
        OPTION_RESOURCE_FILE,
        OPTION_RESOURCE_PATH
    };
    // One command-line option: the parser and the usage text both read the table.
    struct Option_t
    {
        const char* m_pcName;
        const char* m_pcValueName;
        const char* m_pcUsage;
        OptionKind_t m_eKind;
        const char* m_pcLog;
        Zt_String CTamselBase::*m_pkText = nullptr;
        int CTamselBase::*m_piNumber = nullptr;
        bool CTamselBase::*m_pbSwitch = nullptr;
    };
    static const Option_t ms_akOptions[];

    void CommonInit();
    void TakeValue(const Option_t& rkOption, const Zt_String& kValue);

    bool m_bUsagePrinted;
    Zt_String m_kProgramName;
    Zt_String m_kConfigurationFile;
    int m_iScreenWidth;
    int m_iScreenHeight;
    Zt_String m_kKeyboardDevice;
    Zt_String m_kMouseDevice;
    Zt_String m_kTouchDevice;
    Zt_String m_kRemoteDevice;
    int m_iTouchSizeX;
    int m_iTouchSizeY;
    int m_iTouchOffsetX;
    int m_iTouchOffsetY;
    bool m_bInputDebugMode;
    bool m_bInputCalibration;
    std::unique_ptr<Configurator> m_pkConfiguration;
    bool m_bUsageError;
};
} // namespace NTamsel
