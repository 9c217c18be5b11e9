#pragma once

#include "core/CGUIObserver.h"
#include "core/CGUISubject.h"
#include "zt/Zt_Semaphore.h"
#include "zt/Zt_String.h"
#include <memory>

class CGUICompositeObject;
class CGUIObject;
class Zt_PlatformFile;

// The system's single log. Each message becomes one line that goes to every attached
// output (log file, debugger, standard output) in the order of attachment.
class CGUITrace : public CGUISubject
{
public:
    enum GUITraceActivation_t : int
    {
        GUITRACE_INACTIVE = 0,
        GUITRACE_ACTIVE = 1
    };

    // Writes each line as UTF-8 into a file that is created or truncated.
    class CFileTrace : public CGUIObserver
    {
    public:
        explicit CFileTrace(const Zt_String& kFileName);
        ~CFileTrace() override;
        void OnNotification(const Zt_String& kMessage) override;
        using CGUIObserver::OnNotification;

        bool IsOpen() const;

    private:
        CFileTrace(const CFileTrace&) = delete;
        CFileTrace& operator=(const CFileTrace&) = delete;

        std::unique_ptr<Zt_PlatformFile> m_pkFile;
    };

    // Writes each line as UTF-8 to standard output.
    class CStdOutTrace : public CGUIObserver
    {
    public:
        void OnNotification(const Zt_String& kMessage) override;
        using CGUIObserver::OnNotification;
    };

    // This platform has no debugger output.
    class CDebuggerTrace : public CGUIObserver
    {
    public:
        void OnNotification(const Zt_String&) override {}
        using CGUIObserver::OnNotification;
    };

    static void CreateInstance();
    static void DeleteInstance();

    void CreateFileTrace(const Zt_String& kFileName);
    void CreateStdOutTrace();
    void CreateDebuggerTrace();

    // Any state other than GUITRACE_ACTIVE suppresses all output.
    void SetTraceActive(GUITraceActivation_t eActive) { m_eTraceActive = eActive; }
    GUITraceActivation_t GetTraceActive() const { return m_eTraceActive; }

    // Callers put "ERROR: " or "INFO: " in kPrefix and end kMessage with a line break.
    // File and line lead the line only when both are given. Any thread. Never waits: a
    // message logged while another thread is logging is dropped, and nothing tells of it.
    void Log(const Zt_String& kPrefix, const Zt_String& kMessage, const Zt_String& kFile = Zt_String(),
             const Zt_String& kLine = Zt_String());
    // As Log without file and line, for a message that begins with a blank of its own: that blank
    // takes the place of the prefix's last one, so one blank follows the tag. Indented lines (the
    // usage text, a tree dump) go through Log, which keeps every blank.
    void LogSingleBlank(const Zt_String& kPrefix, const Zt_String& kMessage);
    // The last line of a program about to stop: logged, or, while no attached output writes
    // anywhere (before start-up makes one), written to standard error.
    void LogLastWords(const Zt_String& kPrefix, const Zt_String& kMessage);

    // Logs the tree under the object (under its parent when it is no composite), one
    // "INFO: " line per child in logical order.
    void PrintObjectTree(CGUIObject* pkObject);

private:
    CGUITrace();
    ~CGUITrace() override;
    CGUITrace(const CGUITrace&) = delete;
    CGUITrace& operator=(const CGUITrace&) = delete;

    // Reports a log file that could not be opened through the other outputs, once,
    // as soon as one is attached.
    void ReportFileTraceFailure();
    void PrintChildren(const CGUICompositeObject& rkComposite, unsigned int uiDepth);
    bool HasOutputBesidesFileAndDebugger() const;
    bool HasWritingOutput() const;

    std::unique_ptr<CStdOutTrace> m_pkStdOutTrace;
    std::unique_ptr<CFileTrace> m_pkFileTrace;
    std::unique_ptr<CDebuggerTrace> m_pkDebuggerTrace;
    Zt_Semaphore m_kSemaphore;
    GUITraceActivation_t m_eTraceActive;

    Zt_String m_kFileTraceName;
    bool m_bFileOpenFailurePending;

    static CGUITrace* ms_pkInstance;
};
