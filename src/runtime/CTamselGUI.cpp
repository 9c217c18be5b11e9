#include "runtime/CTamselGUI.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIProfiler.h"
#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUITrace.h"
#include "controls/text/CGUIEditableText.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "runtime/Configurator.h"
#include "runtime/CustomExtensionFactory.h"
#include "wrappers/CGUIBitmapWriter.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_PlatformFile.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::atomic<int> s_iEndStage(NTamsel::ENDSTAGE_OUTSIDE);
// When the first signal asked for the end (monotonic ns); 0: none yet.
std::atomic<long long> s_llEndAskedAt(0);
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "read in a signal handler");
std::atomic<bool> s_bEnding(false);
// Signals within this time of the first are the same ask.
const long long cllSameAskNs = 500000000;

long long MonotonicNs()
{
    timespec kNow = {};
    clock_gettime(CLOCK_MONOTONIC, &kNow);
    // Never 0, which means no ask.
    return static_cast<long long>(kNow.tv_sec) * 1000000000 + kNow.tv_nsec + 1;
}

struct LastLine_t
{
    const char* m_pcText;
    size_t m_uiLength;
};
#define TAMSEL_LAST_LINE(What)                                                                               \
    {                                                                                                        \
        "ERROR: Ended at once by a signal: the end was waiting for " What ".\n",                             \
            sizeof("ERROR: Ended at once by a signal: the end was waiting for " What ".\n") - 1              \
    }
// By stage; written with write(2), the one output a signal handler may use.
const LastLine_t akLastLines[] = {
    {"", 0},
    TAMSEL_LAST_LINE("the root's constructor"),
    TAMSEL_LAST_LINE("the main loop's pass in progress"),
    TAMSEL_LAST_LINE("the root's destructor (a thread it waits for may not return)"),
    TAMSEL_LAST_LINE("the wrappers' teardown"),
};
#undef TAMSEL_LAST_LINE
} // namespace

void sigint_handler(int iSignal)
{
    // Only atomics and async-signal-safe calls: the root may be gone or half built when the
    // signal comes, and a file being loaded may take minutes.
    const int iStage = s_iEndStage.load();
    // A worker that never returns would hold the end up for ever: the user's next signal ends
    // it. But timeout, job control and service managers send the signal to the process and to
    // its group, and the copy comes microseconds to, on a busy machine, milliseconds later,
    // when the first may already have ended the loop, or the whole run: a signal so soon after
    // the first is the same ask. A person's second Ctrl-C comes hundreds of milliseconds later at
    // the quickest.
    const long long llNow = MonotonicNs();
    if (iStage == NTamsel::ENDSTAGE_OUTSIDE && (iSignal == SIGTERM || iSignal == SIGHUP))
    {
        const long long llAskedAt = s_llEndAskedAt.load();
        if (llAskedAt == 0 || llNow - llAskedAt >= cllSameAskNs)
        {
            signal(iSignal, SIG_DFL);
            raise(iSignal);
        }
        return;
    }
    if (iStage != NTamsel::ENDSTAGE_OUTSIDE)
    {
        long long llAskedAt = 0;
        const bool bFirstAsk = s_llEndAskedAt.compare_exchange_strong(llAskedAt, llNow);
        if (!bFirstAsk && llNow - llAskedAt < cllSameAskNs)
        {
            return;
        }
        // Signals held back and then taken by two threads at once end the program once, one line.
        if ((iStage >= NTamsel::ENDSTAGE_ROOT_DESTRUCTOR || !bFirstAsk) && !s_bEnding.exchange(true))
        {
            // On standard error too, where a script looks for the program's own lines.
            const LastLine_t& rkLine = akLastLines[iStage];
            [[maybe_unused]] const ssize_t iWritten =
                write(STDOUT_FILENO, rkLine.m_pcText, rkLine.m_uiLength);
            if (NTamsel::IsStdErrApart())
            {
                [[maybe_unused]] const ssize_t iWrittenToo =
                    write(STDERR_FILENO, rkLine.m_pcText, rkLine.m_uiLength);
            }
            _exit(130);
        }
    }
    CGUI::Quit();
    CGUIStreamReader::StopLoading();
}

namespace NTamsel
{
namespace
{
void Log(const char* pcPrefix, const Zt_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String(pcPrefix), kMessage);
}

// A file named and not given up for the program's end.
bool IsToLoad(const Zt_String& kName)
{
    return !kName.IsEmpty() && !CGUIStreamReader::IsLoadingStopped();
}
} // namespace

Configurator* CTamselGUI::ms_pkConfiguration = nullptr;

void SetEndStage(EndStage_t eStage)
{
    if (eStage == ENDSTAGE_ROOT_CONSTRUCTOR)
    {
        s_llEndAskedAt = 0;
    }
    s_iEndStage = eStage;
}

EndStage_t GetEndStage()
{
    return static_cast<EndStage_t>(s_iEndStage.load());
}

bool IsStdErrApart()
{
    struct stat kOut = {}, kErr = {};
    return fstat(STDOUT_FILENO, &kOut) != 0 || fstat(STDERR_FILENO, &kErr) != 0 ||
           kOut.st_dev != kErr.st_dev || kOut.st_ino != kErr.st_ino;
}

void CTamselGUI::SetConfigurator(Configurator* pkConfiguration)
{
    ms_pkConfiguration = pkConfiguration;
}

CTamselGUI::CTamselGUI(float fX, float fY, float fWidth, float fHeight, ObjectHandle_t eID)
    : CGUI(fX, fY, fWidth, fHeight, eID), m_bBackgroundEnabled(true), m_uiBackgroundColor(0xFFFFFFFF),
      m_kStreamReader()
{
    struct sigaction kAction = {};
    kAction.sa_handler = sigint_handler;
    sigemptyset(&kAction.sa_mask);
    kAction.sa_flags = 0;
    // A closed terminal (SIGHUP) asks for the same clean end as SIGTERM, unless the program was
    // started with it ignored (nohup, a supervisor) so that it outlives its terminal.
    struct sigaction kHangUp = {};
    const bool bHangUpIgnored = sigaction(SIGHUP, nullptr, &kHangUp) == 0 && kHangUp.sa_handler == SIG_IGN;
    if (sigaction(SIGINT, &kAction, nullptr) != 0 || sigaction(SIGTERM, &kAction, nullptr) != 0 ||
        (!bHangUpIgnored && sigaction(SIGHUP, &kAction, nullptr) != 0))
    {
        Log("ERROR: ", Zt_String("CTamselGUI::CTamselGUI: Could not install signal handler.\n"));
    }
    try
    {
        Init();
    }
    catch (...)
    {
        // The reader goes with the members.
        CGUIFactoryManager::DeleteInstance();
        throw;
    }
}

CTamselGUI::~CTamselGUI()
{
    CGUIFactoryManager::DeleteInstance();
    m_kStreamReader.reset();
}

void CTamselGUI::Init()
{
    if (ms_pkConfiguration == nullptr)
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    m_bBackgroundEnabled = ms_pkConfiguration->IsBackgroundEnabled();
    m_uiBackgroundColor = ms_pkConfiguration->GetBackgroundColor();
    if (!ms_pkConfiguration->GetResourcePathPrefix().IsEmpty())
    {
        rkRegistry.GetResourceFileHandler().SetResourcePathPrefix(
            ms_pkConfiguration->GetResourcePathPrefix());
    }
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    rkResources.KeepDynamicImages(true);
    rkResources.KeepDynamicFonts(true);
    rkResources.KeepDynamicSounds(true);
    rkResources.KeepDynamicGeneralResources(true);
    SetFocussable(true);

    try
    {
        try
        {
            CGUIFactoryManager::CreateInstance();
            CGUIFactoryManager& rkFactories = rkRegistry.GetFactoryManager();
            rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
            rkFactories.AddUserFactory(&CustomExtensionFactory::GetInstance(), false);
            CustomExtensionFactory::GetInstance().LogTakenClassIDs();
            const int iMode = ms_pkConfiguration->GetStreamingMode();
            rkFactories.SetStreamingMode(static_cast<FileType_t>(iMode));
            // The new reader is made before the old one goes, as both stand on the reader stack.
            if (iMode == FILETYPE_BINARY)
            {
                m_kStreamReader.reset(new CGUIStreamReaderBinary());
            }
            else if (iMode == FILETYPE_XML)
            {
                m_kStreamReader.reset(new CGUIStreamReaderXML());
            }
            else if (iMode == FILETYPE_UNKNOWN)
            {
                Log("ERROR: ", Zt_String("unknown file-type.\n"));
            }
        }
        catch (...)
        {
            Log("ERROR: ", Zt_String("Init: CGUIFactoryManager and StreamReaders could not be created.\n"));
            throw CStartFailedException();
        }
        CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
        // Reading the files takes seconds under load, and a window never drawn shows black all that
        // time: it shows the background first.
        InvalidateArea();
        rkGfx.RedrawGUI();
        StreamGUI();
        rkGfx.InvalidateRect(CGUIRect(0.0f, 0.0f, static_cast<float>(rkGfx.GetPhysicalScreenWidth()),
                                      static_cast<float>(rkGfx.GetPhysicalScreenHeight())));
    }
    catch (const CGUIException&)
    {
        // The framework's own, thrown once its cause is logged.
        RemoveAllChildren();
        throw CStartFailedException();
    }
    catch (...)
    {
        // An application's, named by the start-up's last line.
        RemoveAllChildren();
        throw;
    }
}

void CTamselGUI::StreamGUI()
{
    if (ms_pkConfiguration == nullptr)
    {
        return;
    }
    const Configurator& rkConfig = *ms_pkConfiguration;
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    if (rkConfig.GetVersion() > 3)
    {
        rkResources.SetPredictResourceFileExtension(true);
        rkResources.SetAddResourceFilePrefix(true);
    }
    // A list that cannot be read is named in one line with where the configuration names it and
    // what is left without it.
    const auto NamedBy = [&rkConfig](Configurator::List_t eList, const char* pcLeftWithout)
    { return rkConfig.GetNamedAt(eList) + pcLeftWithout; };
    if (IsToLoad(rkConfig.GetLanguageFileName()))
    {
        rkRegistry.GetLocalisationHandler().LoadLocalisationFile(rkConfig.GetLanguageFileName(),
                                                                 NamedBy(Configurator::LIST_LANGUAGE, ""));
    }
    if (IsToLoad(rkConfig.GetPropertyFileName()))
    {
        rkRegistry.GetProperties().ReadGlobalPropertiesFromFile(
            rkConfig.GetPropertyFileName(),
            NamedBy(Configurator::LIST_PROPERTIES, " Without it every global property keeps its default."));
    }
    if (IsToLoad(rkConfig.GetImageFileName()))
    {
        rkResources.RegisterImageResourcesFromFile(
            rkConfig.GetImageFileName(),
            NamedBy(Configurator::LIST_IMAGES, " Without it no image of its IDs is drawn."));
    }
    if (IsToLoad(rkConfig.GetFontFileName()))
    {
        rkResources.RegisterFontResourcesFromFile(
            rkConfig.GetFontFileName(),
            NamedBy(Configurator::LIST_FONTS, " Without it texts find none of its fonts."));
    }
    if (IsToLoad(rkConfig.GetSoundFileName()))
    {
        rkResources.RegisterSoundResourcesFromFile(
            rkConfig.GetSoundFileName(),
            NamedBy(Configurator::LIST_SOUNDS, " Without it no sound of its IDs plays."));
    }
    if (IsToLoad(rkConfig.GetGenResFileName()))
    {
        // The list itself says what is left without it.
        rkResources.RegisterGeneralResourcesFromFile(rkConfig.GetGenResFileName(),
                                                     NamedBy(Configurator::LIST_GENERAL_RESOURCES, ""));
    }
    if (IsToLoad(rkConfig.GetDataPoolFileName()))
    {
        CGUIDataPool::ReadDataPoolFromFile(
            rkConfig.GetDataPoolFileName(),
            NamedBy(Configurator::LIST_DATA_POOL, " Without it the pool holds none of its entries."));
    }
    if (IsToLoad(rkConfig.GetAnimationsFileName()))
    {
        rkRegistry.GetAnimationHandler().ReadAnimationsFromFile(
            rkConfig.GetAnimationsFileName(),
            NamedBy(Configurator::LIST_ANIMATIONS, " Without it no animation of its IDs runs."));
    }
    const Zt_String kDialog = rkConfig.GetDialogFileName();
    if (CGUIStreamReader::IsLoadingStopped())
    {
        return;
    }
    if (kDialog.IsEmpty())
    {
        Log("ERROR: ", Zt_String("StreamGUI: No dialog name configured.\n"));
        return;
    }
    const CGUIComponentManager::StreamReaderStack_t* pkReaders = rkRegistry.GetStreamReaderStack();
    if (pkReaders == nullptr || pkReaders->GetQuantity() == 0)
    {
        // The dialog could not be read: the setting is named, not the reader it left missing.
        Log("ERROR: ", rkConfig.GetStreamingModeFault());
        throw CStartFailedException();
    }
    RemoveAllChildren();
    CGUIObject* pkDialog = rkRegistry.GetFactoryManager().LoadDialogFromFile(kDialog);
    if (pkDialog == nullptr)
    {
        // The loader has named the file and the fault; an empty window would only hide it. A load
        // stopped for the program's end is no fault: the loop ends at once.
        if (CGUIStreamReader::IsLoadingStopped())
        {
            return;
        }
        throw CStartFailedException();
    }
    if (!AddObject(pkDialog))
    {
        delete pkDialog;
    }
}

bool CTamselGUI::DoDraw()
{
    if (!m_bBackgroundEnabled)
    {
        return false;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiColor = m_uiBackgroundColor;
    const unsigned char ucAlpha =
        static_cast<unsigned char>(static_cast<float>(uiColor >> 24) * rkGfx.GetDrawingAlphaFactor());
    rkGfx.SetForegroundColorImpl(static_cast<unsigned char>(uiColor >> 16),
                                 static_cast<unsigned char>(uiColor >> 8),
                                 static_cast<unsigned char>(uiColor), ucAlpha);
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    rkGfx.FilledRect(CGUIRect(fX, fY, fX + GetCurrentWidth(), fY + GetCurrentHeight()));
    return true;
}

bool CTamselGUI::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& /*uiModifiers*/)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    switch (eKey)
    {
    case GUIKEY_F1:
        CGUIBitmapWriter::CreateScreenshot(Zt_String("screenshot"));
        break;
    case GUIKEY_F2:
    {
        CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
        const bool bNew = !rkProfiler.IsCPUProfilingActive();
        rkProfiler.SetCPUProfilingActive(bNew);
        rkProfiler.SetGraphicsProfilingActive(bNew);
        InvalidateArea();
        break;
    }
    case GUIKEY_F3:
    {
        CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
        const bool bNew = !rkProfiler.IsMemoryProfilingActive();
        rkProfiler.SetMemoryProfilingActive(bNew);
        rkProfiler.SetMemoryUsageBarActive(bNew);
        InvalidateArea();
        break;
    }
    case GUIKEY_F4:
    {
        CGUIProfiler& rkProfiler = rkRegistry.GetProfiler();
        rkProfiler.SetInvalidationActive(!rkProfiler.IsInvalidationActive());
        InvalidateArea();
        break;
    }
    case GUIKEY_F5:
        ExportXML();
        break;
    case GUIKEY_F6:
    {
        CGfxWrap& rkGfx = rkRegistry.GetGfxWrap();
        rkGfx.SetFilteredBlit(!rkGfx.IsFilteredBlit());
        InvalidateArea();
        break;
    }
    default:
        break;
    }
    return false;
}

void CTamselGUI::ExportXML()
{
    std::unique_ptr<Zt_PlatformFile> kFile(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(Zt_String("export.xml"), Zt_File::cuiModeWrite));
    if (kFile == nullptr)
    {
        return;
    }
    bool bFailed = false;
    unsigned int uiWithheld = 0;
    if (kFile->GetMode() != 0)
    {
        // Passwords are written again once the export is over, however it ends.
        struct WithholdPasswords_t
        {
            WithholdPasswords_t() { CGUIEditableText::SetWithholdPasswords(true); }
            ~WithholdPasswords_t() { CGUIEditableText::SetWithholdPasswords(false); }
        };
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kFile.get());
        {
            // The file lands in the working directory for anyone to read.
            WithholdPasswords_t kWithhold;
            WriteToStream(true);
        }
        uiWithheld = CGUIEditableText::GetWithheldPasswordCount();
        // What still sits in the file's buffer fails only when it is handed on.
        bFailed = kWriter.HasWriteFailed() || !kFile->Flush();
    }
    kFile.reset();
    if (uiWithheld != 0)
    {
        Log("INFO: ", Zt_String("CTamselGUI::DoKeyDown: ") + Zt_String(uiWithheld) +
                          Zt_String(" password text(s) written to \"export.xml\" without their text.\n"));
    }
    if (bFailed)
    {
        // A short export would pass for a whole one.
        Log("ERROR: ", Zt_String("CTamselGUI::DoKeyDown: Could not write \"export.xml\".\n"));
    }
}

void RunOnce()
{
    CGUI::GetInstance().RunOnce();
}
} // namespace NTamsel
