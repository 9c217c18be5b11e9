/*
 * Builds one text from each log call and passes it to the attached outputs through the observer
 * list inherited from CGUISubject. The outputs the trace creates are owned by it and attached as
 * observers, and an output of some other class can join through AddObserver. A semaphore guards
 * Log, and the base library's errors are led into it too. A log file that failed to open is
 * remembered and reported once another output can show it. PrintObjectTree uses the same path for
 * each line of its dump.
 */
#include "core/CGUITrace.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIObject.h"
#include "core/CaughtException.h"
#include "zt/Zt_Output.h"
#include "zt/Zt_PlatformFile.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <new>

CGUITrace* CGUITrace::ms_pkInstance = nullptr;

namespace
{
void TraceBaseLibraryError(const char* pcMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), Zt_String(pcMessage));
}

// Whoever links the trace gets the base library's errors in it.
struct BaseLibraryErrorsTraced
{
    // Runs during static initialisation and passes on only a function pointer; the trace is looked
    // up when an error occurs.
    BaseLibraryErrorsTraced() { Zt_SetErrorSink(&TraceBaseLibraryError); }
} s_kBaseLibraryErrorsTraced;
} // namespace

CGUITrace::CFileTrace::CFileTrace(const Zt_String& kFileName) : m_pkFile()
{
    unsigned char* pucPath = kFileName.ToUTF8_Alloc();
    // Without a path or a file object m_pkFile stays null, which IsOpen reports as closed.
    if (pucPath != nullptr)
    {
        m_pkFile.reset(new (std::nothrow) Zt_PlatformFile(reinterpret_cast<const char*>(pucPath), 2));
        delete[] pucPath;
    }
}

CGUITrace::CFileTrace::~CFileTrace() {}

bool CGUITrace::CFileTrace::IsOpen() const
{
    return m_pkFile != nullptr && (m_pkFile->GetMode() & 3) != 0;
}

void CGUITrace::CFileTrace::OnNotification(const Zt_String& kMessage)
{
    if (!IsOpen())
    {
        return;
    }
    unsigned int uiSize = kMessage.ToASCII(nullptr);
    char* pcText = kMessage.ToASCII_Alloc();
    if (pcText != nullptr)
    {
        m_pkFile->Write8(reinterpret_cast<unsigned char*>(pcText), uiSize);
        delete[] pcText;
        // Whoever follows the log sees each line as it comes, and a kill loses none.
        m_pkFile->Flush();
    }
}

void CGUITrace::CStdOutTrace::OnNotification(const Zt_String& kMessage)
{
    unsigned char* pucText = kMessage.ToUTF8_Alloc();
    if (pucText != nullptr)
    {
        Zt_PlatformStringOut(reinterpret_cast<const char*>(pucText));
        delete[] pucText;
    }
}

CGUITrace::CGUITrace()
    : m_pkStdOutTrace(), m_pkFileTrace(), m_pkDebuggerTrace(), m_eTraceActive(GUITRACE_ACTIVE),
      m_bFileOpenFailurePending(false)
{
    m_kSemaphore.Create("GUILOG");
    CGUIComponentManager::GetInstance().SetTrace(this);
}

CGUITrace::~CGUITrace()
{
    // The outputs are destroyed while the subject's list still exists; the base destructor then
    // calls RemoveSubject on the observers left in it.
    m_pkStdOutTrace.reset();
    m_pkFileTrace.reset();
    m_pkDebuggerTrace.reset();
    CGUIComponentManager::GetInstance().SetTrace(nullptr);
}

void CGUITrace::CreateInstance()
{
    if (ms_pkInstance == nullptr)
    {
        ms_pkInstance = new (std::nothrow) CGUITrace();
    }
}

void CGUITrace::DeleteInstance()
{
    delete ms_pkInstance;
    ms_pkInstance = nullptr;
}

void CGUITrace::CreateFileTrace(const Zt_String& kFileName)
{
    // The first call decides: a later file name is ignored, even when the first file did not open.
    if (m_pkFileTrace != nullptr)
    {
        return;
    }
    m_pkFileTrace.reset(new (std::nothrow) CFileTrace(kFileName));
    if (m_pkFileTrace == nullptr)
    {
        return;
    }
    // Attached even when the file is closed, because HasOutputBesidesFileAndDebugger takes an
    // existing file trace to be in the observer list.
    AddObserver(m_pkFileTrace.get());
    if (!m_pkFileTrace->IsOpen())
    {
        // The runtime attaches the file first, so the report waits for another output.
        m_kFileTraceName = kFileName;
        m_bFileOpenFailurePending = true;
    }
}

void CGUITrace::CreateStdOutTrace()
{
    if (m_pkStdOutTrace != nullptr)
    {
        return;
    }
    m_pkStdOutTrace.reset(new (std::nothrow) CStdOutTrace());
    if (m_pkStdOutTrace != nullptr)
    {
        AddObserver(m_pkStdOutTrace.get());
    }
}

void CGUITrace::CreateDebuggerTrace()
{
    if (m_pkDebuggerTrace != nullptr)
    {
        return;
    }
    m_pkDebuggerTrace.reset(new (std::nothrow) CDebuggerTrace());
    if (m_pkDebuggerTrace != nullptr)
    {
        AddObserver(m_pkDebuggerTrace.get());
    }
}

bool CGUITrace::HasOutputBesidesFileAndDebugger() const
{
    unsigned int uiOwn = (m_pkFileTrace != nullptr ? 1 : 0) + (m_pkDebuggerTrace != nullptr ? 1 : 0);
    // With a file, a debugger and a standard output trace attached this is 3 > 2; with the file
    // alone it is 1 > 1, so false.
    return m_kObservers.GetQuantity() > uiOwn;
}

bool CGUITrace::HasWritingOutput() const
{
    const bool bFileWrites = m_pkFileTrace != nullptr && m_pkFileTrace->IsOpen();
    return HasOutputBesidesFileAndDebugger() || bFileWrites;
}

void CGUITrace::ReportFileTraceFailure()
{
    if (!m_bFileOpenFailurePending || !HasOutputBesidesFileAndDebugger())
    {
        return;
    }
    m_bFileOpenFailurePending = false;
    // Log calls this with the semaphore held, so it notifies directly instead of calling Log, and
    // its line precedes the message being logged.
    NotifyObservers(Zt_String("ERROR: ") + "CGUITrace::CreateFileTrace: Could not open log file '" +
                    m_kFileTraceName + "'.\n");
}

void CGUITrace::Log(const Zt_String& kPrefix, const Zt_String& kMessage, const Zt_String& kFile,
                    const Zt_String& kLine)
{
    if (!m_kSemaphore.Enter(0))
    {
        return;
    }
    // From here on every return needs a Leave, or later messages would be dropped. A suppressed
    // message also leaves a pending file report pending.
    if (m_eTraceActive != GUITRACE_ACTIVE)
    {
        m_kSemaphore.Leave();
        return;
    }

    ReportFileTraceFailure();

    Zt_String kText;
    if (!kFile.IsEmpty() && !kLine.IsEmpty())
    {
        kText = kFile + "(" + kLine + "): ";
    }
    kText += kPrefix;
    kText += kMessage;
    NotifyObservers(kText);
    m_kSemaphore.Leave();
}

void CGUITrace::LogSingleBlank(const Zt_String& kPrefix, const Zt_String& kMessage)
{
    const unsigned int uiPrefix = kPrefix.GetLength();
    // "ERROR: " followed by " text" becomes "ERROR:" and " text". The length tests come first
    // because an empty prefix would make uiPrefix - 1 wrap.
    const bool bDoubled = uiPrefix != 0 && kPrefix.GetCharacterUTF32At(uiPrefix - 1) == ' ' &&
                          kMessage.GetLength() != 0 && kMessage.GetCharacterUTF32At(0) == ' ';
    Log(bDoubled ? kPrefix.SubString(0, uiPrefix - 1) : kPrefix, kMessage);
}

void CGUITrace::LogLastWords(const Zt_String& kPrefix, const Zt_String& kMessage)
{
    if (HasWritingOutput())
    {
        Log(kPrefix, kMessage);
        return;
    }
    const Zt_String kText = kPrefix + kMessage;
    unsigned char* pucText = kText.ToUTF8_Alloc();
    if (pucText != nullptr)
    {
        std::fputs(reinterpret_cast<const char*>(pucText), stderr);
        std::fflush(stderr);
        delete[] pucText;
    }
}

void CGUITrace::PrintObjectTree(CGUIObject* pkObject)
{
    Log(Zt_String("INFO: "), Zt_String("--------------------------------- DUMPING OBJECT TREE "
                                       "-------------------------------------\n"));
    if (pkObject == nullptr)
    {
        return;
    }
    // The starting composite itself gets no line, only what lies under it. For a leaf that means
    // its siblings appear as well, and without a parent only the heading is logged.
    const CGUICompositeObject* pkComposite = pkObject->IsCompositeObject()
                                                 ? static_cast<const CGUICompositeObject*>(pkObject)
                                                 : pkObject->GetParent();
    if (pkComposite != nullptr)
    {
        PrintChildren(*pkComposite, 0);
    }
}

void CGUITrace::PrintChildren(const CGUICompositeObject& rkComposite, unsigned int uiDepth)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Asking for the focus must not create an event handler.
    const CGUIObject* pkFocussed =
        rkRegistry.HasEventHandler() ? rkRegistry.GetEventHandler().GetFocussedObject() : nullptr;
    for (unsigned int i = 0; i < rkComposite.GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = rkComposite.GetChild(i);
        if (pkChild == nullptr)
        {
            continue;
        }
        // Depths 0, 1 and 2 give 1, 3 and 5 blanks; from depth 10 on, 21 and more are cut to 20.
        unsigned int uiIndent = 2 * uiDepth + 1;
        if (uiIndent > 20)
        {
            uiIndent = 20;
        }
        Zt_String kMarkers;
        if (pkChild->IsCompositeObject())
        {
            kMarkers = kMarkers + Zt_String(" composite ");
        }
        if (pkChild == pkFocussed)
        {
            kMarkers = kMarkers + Zt_String(" focussed ");
        }
        if (pkChild->IsInvisible())
        {
            kMarkers = kMarkers + Zt_String(" invisible ");
        }
        if (pkChild->IsAnimating())
        {
            kMarkers = kMarkers + Zt_String(" animated ");
        }
        // A focussed leaf with ID 5 at depth 0 gives a blank, its class name and " ID=5 ( focussed
        // )".
        Zt_String kLine = Zt_String(' ', static_cast<int>(uiIndent)) + NCaught::ClassName(typeid(*pkChild)) +
                          Zt_String(" ID=") + Zt_String(static_cast<int>(pkChild->GetObjectID())) +
                          Zt_String(" ");
        if (!kMarkers.IsEmpty())
        {
            kLine = kLine + Zt_String("(") + kMarkers + Zt_String(")");
        }
        // Each line takes the semaphore on its own, so other threads' messages can fall between
        // two lines of the tree.
        Log(Zt_String("INFO: "), kLine + Zt_String("\n"));
        if (pkChild->IsCompositeObject())
        {
            PrintChildren(*static_cast<const CGUICompositeObject*>(pkChild), uiDepth + 1);
        }
    }
}
