#pragma once

#include "core/CGUI.h"
#include "zt/CGUIException.h"

#include <memory>

class CGUIStreamReader;

// The process's SIGINT, SIGTERM and SIGHUP handler: asks the main loop to end after its pass. It only
// clears the loop's lock-free running flag, so it is safe with or without a root. While the
// start-up runs a root, a second signal, or any once the loop is over, ends the process at once
// (130) with a line naming what the end was waiting for.
void sigint_handler(int iSignal);

namespace NTamsel
{
class Configurator;

// How far the start-up's run of a root has come: what a signal that ends the program at once
// names. Outside such a run SIGINT only asks the loop to end and SIGTERM or SIGHUP ends the
// process, but for the copy of the signal that asked the run to end.
enum EndStage_t : int
{
    ENDSTAGE_OUTSIDE,
    ENDSTAGE_ROOT_CONSTRUCTOR,
    ENDSTAGE_LOOP,
    ENDSTAGE_ROOT_DESTRUCTOR,
    ENDSTAGE_TEARDOWN
};
// Entering the root's constructor forgets an earlier signal.
void SetEndStage(EndStage_t eStage);
EndStage_t GetEndStage();
// Whether standard error is another file than standard output, so that a line written to both
// shows twice in neither. Async-signal-safe.
bool IsStdErrApart();

// What the start of the program or of its root throws once it has logged the cause: the start-up's
// last line adds nothing to it.
class CStartFailedException : public CGUIException
{
};

// The runtime's root: streams the configured interface in when it is built, draws
// the configured background behind it and turns F1 to F6 into debug actions.
class CTamselGUI : public CGUI
{
public:
    // Not owned; read by every later construction.
    static void SetConfigurator(Configurator* pkConfiguration);

    // Throws CStartFailedException when the interface cannot be streamed in, the cause logged (what
    // an application's code there threw passes on as it is); by then the children are gone.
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
