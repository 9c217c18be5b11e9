#pragma once

#include "core/CGUI.h"

#include <memory>

class CGUIStreamReader;

// The process's SIGINT handler: asks the main loop to end after its pass. It only
// clears the loop's lock-free running flag, so it is safe with or without a root.
void sigint_handler(int iSignal);

namespace NTamsel
{
class Configurator;

// The runtime's root: streams the configured interface in when it is built, draws
// the configured background behind it and turns F1 to F6 into debug actions.
class CTamselGUI : public CGUI
{
public:
    // Not owned; read by every later construction.
    static void SetConfigurator(Configurator* pkConfiguration);

    // Throws when the interface cannot be streamed in; by then the children are gone.
    CTamselGUI(float fX, float fY, float fWidth, float fHeight, ObjectHandle_t eID);
    ~CTamselGUI() override;

    void Init();
    void StreamGUI();

    bool DoDraw() override;
    // Never consumes the key.
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;

    bool IsBackgroundEnabled() const { return m_bBackgroundEnabled; }
    unsigned int GetBackgroundColor() const { return m_uiBackgroundColor; }
    CGUIStreamReader* GetStreamReader() const { return m_kStreamReader.get(); }

private:
    CTamselGUI(const CTamselGUI&) = delete;
    CTamselGUI& operator=(const CTamselGUI&) = delete;

    void ExportXML();

    bool m_bBackgroundEnabled;
    unsigned int m_uiBackgroundColor;
    std::unique_ptr<CGUIStreamReader> m_kStreamReader;

    static Configurator* ms_pkConfiguration;
};

// One pass of the root's main loop, for hosts that drive the loop themselves; a
// root must exist.
void RunOnce();
} // namespace NTamsel
