/*
 * Hands out the one registry object and the services, wrappers and stream stacks whose pointers it
 * keeps in slots. A getter that meets an empty slot either creates the service on the spot or, for
 * wrappers that start-up must set, aborts the program; a creation that leaves the slot empty ends
 * in a CGUIException. Deleting a lazy service empties its slot, so the next getter call makes a
 * new one, which is why the order of deletion matters. Nothing here takes a lock.
 */
#include "core/CGUIComponentManager.h"

#include <cstdlib>

#include "core/CGUICommandHandler.h"
#include "core/CGUIConnectionHandler.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIProfiler.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "core/UpperLayerCalls.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIImageLoader.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGUIClipboard.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CSndWrap.h"
#include "zt/CGUIException.h"
#include <new>

// A constant initialiser, so the pointer is null before any constructor of a static object runs,
// and GetInstance works from there too.
CGUIComponentManager* CGUIComponentManager::ms_pkInstance = nullptr;

namespace
{
// A wrapper the runtime never set up: the program cannot go on, and no caller may
// ever see a null service.
[[noreturn]] void FatalSetupError()
{
    std::abort();
}

// A lazily created service whose construction could not even allocate.
template <class T> T& Required(T* pkService)
{
    // The slot is empty here when the nothrow new in CreateInstance got no memory. It stays empty,
    // so a later call tries again.
    if (pkService == nullptr)
    {
        throw CGUIException();
    }
    return *pkService;
}

// A service that the program's start-up must have set; without it nothing can go on.
template <class T> T& SetUp(T* pkService)
{
    if (pkService == nullptr)
    {
        FatalSetupError();
    }
    return *pkService;
}

// T must be complete here, as delete on a class that is only declared would not run its
// destructor. An empty slot is fine, since deleting null does nothing.
template <class T> void DeleteSlot(T*& rpkSlot)
{
    // Deleted before the slot is emptied: a destructor that empties its own slot
    // must find itself there.
    delete rpkSlot;
    rpkSlot = nullptr;
}
} // namespace

// Getters take null as not made or not set up; a slot left out here would hold garbage and be
// handed out as a service.
CGUIComponentManager::CGUIComponentManager()
    : m_pkGfxEnv(nullptr), m_pkGfxWrap(nullptr), m_pkFntWrap(nullptr), m_pkInputMedia(nullptr),
      m_pkSndWrap(nullptr), m_pkStreamReaderStack(nullptr), m_pkStreamWriterStack(nullptr),
      m_pkAnimationHandler(nullptr), m_pkClipboard(nullptr), m_pkCommandHandler(nullptr),
      m_pkConnectionHandler(nullptr), m_pkEventHandler(nullptr), m_pkFactoryManager(nullptr),
      m_pkFileSystem(nullptr), m_pkGeneralResourceManager(nullptr), m_pkImageLoader(nullptr),
      m_pkLocalisationHandler(nullptr), m_pkProfiler(nullptr), m_pkProperties(nullptr),
      m_pkResourceFileHandler(nullptr), m_pkResourceManager(nullptr), m_pkTimer(nullptr), m_pkTrace(nullptr)
{
}

CGUIComponentManager& CGUIComponentManager::GetInstance()
{
    if (ms_pkInstance == nullptr)
    {
        ms_pkInstance = new (std::nothrow) CGUIComponentManager();
        if (ms_pkInstance == nullptr)
        {
            FatalSetupError();
        }
    }
    return *ms_pkInstance;
}

CGfxEnv& CGUIComponentManager::GetGfxEnv()
{
    if (m_pkGfxEnv == nullptr)
    {
        // Once this has run, HasGfxEnv answers true for the null environment too, so a caller that
        // wants to know whether the runtime set one must ask before.
        m_pkGfxEnv = new (std::nothrow) CGfxEnvNull();
    }
    return Required(m_pkGfxEnv);
}

void CGUIComponentManager::DeleteGfxEnv()
{
    DeleteSlot(m_pkGfxEnv);
}

CGfxWrap& CGUIComponentManager::GetGfxWrap()
{
    // Aborts instead of creating: call HasGfxWrap first where the wrapper may be absent, as after
    // DeleteGfxWrap. The font, input and sound getters behave alike.
    return SetUp(m_pkGfxWrap);
}

void CGUIComponentManager::DeleteGfxWrap()
{
    DeleteSlot(m_pkGfxWrap);
}

CFntWrap& CGUIComponentManager::GetFntWrap()
{
    return SetUp(m_pkFntWrap);
}

void CGUIComponentManager::DeleteFntWrap()
{
    DeleteSlot(m_pkFntWrap);
}

CGUIInputMedia& CGUIComponentManager::GetInputMedia()
{
    return SetUp(m_pkInputMedia);
}

void CGUIComponentManager::DeleteInputMedia()
{
    DeleteSlot(m_pkInputMedia);
}

CSndWrap& CGUIComponentManager::GetSndWrap()
{
    return SetUp(m_pkSndWrap);
}

void CGUIComponentManager::DeleteSndWrap()
{
    DeleteSlot(m_pkSndWrap);
}

CGUIStreamReader& CGUIComponentManager::GetStreamReader()
{
    if (m_pkStreamReaderStack == nullptr)
    {
        CGUIStreamReader::CreateInstance();
    }
    // The slot holds the stack, not a reader, so its pointer cannot be returned as in other
    // getters; the reader class picks the active one.
    return CGUIStreamReader::GetInstance();
}

CGUIStreamWriter& CGUIComponentManager::GetStreamWriter()
{
    if (m_pkStreamWriterStack == nullptr)
    {
        CGUIStreamWriter::CreateInstance();
    }
    return CGUIStreamWriter::GetInstance();
}

// CreateInstance returns nothing, so it must put the service into Member through the setter, as
// TAMSEL_REGISTRY_SERVICE does; Member is then read again. The slot stays empty until the
// constructor has returned, so a constructor that asks for its own service would recurse without
// end. With Timer as Name this defines GetTimer and DeleteTimer, which the class must declare.
#define TAMSEL_LAZY_SERVICE(Class, Name, Member)                                                             \
    Class& CGUIComponentManager::Get##Name()                                                                 \
    {                                                                                                        \
        if (Member == nullptr)                                                                               \
        {                                                                                                    \
            Class::CreateInstance();                                                                         \
        }                                                                                                    \
        return Required(Member);                                                                             \
    }                                                                                                        \
    void CGUIComponentManager::Delete##Name()                                                                \
    {                                                                                                        \
        DeleteSlot(Member);                                                                                  \
    }

TAMSEL_LAZY_SERVICE(CGUIClipboard, Clipboard, m_pkClipboard)
TAMSEL_LAZY_SERVICE(CGUICommandHandler, CommandHandler, m_pkCommandHandler)
TAMSEL_LAZY_SERVICE(CGUIConnectionHandler, ConnectionHandler, m_pkConnectionHandler)
TAMSEL_LAZY_SERVICE(CGUIEventHandler, EventHandler, m_pkEventHandler)
TAMSEL_LAZY_SERVICE(CGUIFactoryManager, FactoryManager, m_pkFactoryManager)
TAMSEL_LAZY_SERVICE(CGUIGeneralResourceManager, GeneralResourceManager, m_pkGeneralResourceManager)
TAMSEL_LAZY_SERVICE(CGUIImageLoader, ImageLoader, m_pkImageLoader)
TAMSEL_LAZY_SERVICE(CGUILocalisationHandler, LocalisationHandler, m_pkLocalisationHandler)
TAMSEL_LAZY_SERVICE(CGUIProfiler, Profiler, m_pkProfiler)
TAMSEL_LAZY_SERVICE(CGUIProperties, Properties, m_pkProperties)
TAMSEL_LAZY_SERVICE(CGUIResourceFileHandler, ResourceFileHandler, m_pkResourceFileHandler)
TAMSEL_LAZY_SERVICE(CGUIResourceManager, ResourceManager, m_pkResourceManager)
TAMSEL_LAZY_SERVICE(CGUITimer, Timer, m_pkTimer)

#undef TAMSEL_LAZY_SERVICE

// The animation handler belongs to the layer above: created and deleted through it.
CGUIAnimationHandler& CGUIComponentManager::GetAnimationHandler()
{
    if (m_pkAnimationHandler == nullptr)
    {
        NUpperLayer::CreateAnimationHandler();
    }
    return Required(m_pkAnimationHandler);
}

void CGUIComponentManager::DeleteAnimationHandler()
{
    // Deleted before the slot is emptied, as every service.
    NUpperLayer::Delete(m_pkAnimationHandler);
    m_pkAnimationHandler = nullptr;
}

// Written out because only the getter follows the lazy pattern; the trace is deleted through its
// own class.
CGUITrace& CGUIComponentManager::GetTrace()
{
    if (m_pkTrace == nullptr)
    {
        CGUITrace::CreateInstance();
    }
    return Required(m_pkTrace);
}

void CGUIComponentManager::DeleteTrace()
{
    // The trace keeps its own instance pointer, which must not outlive it.
    if (m_pkTrace != nullptr)
    {
        CGUITrace::DeleteInstance();
        m_pkTrace = nullptr;
    }
}

CGUIFileSysWrap& CGUIComponentManager::GetFileSystem()
{
    if (m_pkFileSystem == nullptr)
    {
        // Borrowed, not created: the address of a reference is never null, so no Required is
        // needed, and an emptied slot is simply filled again on the next call.
        m_pkFileSystem = &CGUIFileSysWrap::GetInstance();
    }
    return *m_pkFileSystem;
}

void CGUIComponentManager::SetInstances(CGUIComponentManager* pkOther)
{
    if (pkOther == nullptr || pkOther == this)
    {
        return;
    }
    // Pointers are copied, empty ones too, so both registries share the same objects and only one
    // of them may delete: the other's slot would keep a dead address. A slot added to the class
    // needs its line here.
    m_pkGfxEnv = pkOther->m_pkGfxEnv;
    m_pkGfxWrap = pkOther->m_pkGfxWrap;
    m_pkFntWrap = pkOther->m_pkFntWrap;
    m_pkInputMedia = pkOther->m_pkInputMedia;
    m_pkSndWrap = pkOther->m_pkSndWrap;
    m_pkStreamReaderStack = pkOther->m_pkStreamReaderStack;
    m_pkStreamWriterStack = pkOther->m_pkStreamWriterStack;
    m_pkAnimationHandler = pkOther->m_pkAnimationHandler;
    m_pkClipboard = pkOther->m_pkClipboard;
    m_pkCommandHandler = pkOther->m_pkCommandHandler;
    m_pkConnectionHandler = pkOther->m_pkConnectionHandler;
    m_pkEventHandler = pkOther->m_pkEventHandler;
    m_pkFactoryManager = pkOther->m_pkFactoryManager;
    m_pkFileSystem = pkOther->m_pkFileSystem;
    m_pkGeneralResourceManager = pkOther->m_pkGeneralResourceManager;
    m_pkImageLoader = pkOther->m_pkImageLoader;
    m_pkLocalisationHandler = pkOther->m_pkLocalisationHandler;
    m_pkProfiler = pkOther->m_pkProfiler;
    m_pkProperties = pkOther->m_pkProperties;
    m_pkResourceFileHandler = pkOther->m_pkResourceFileHandler;
    m_pkResourceManager = pkOther->m_pkResourceManager;
    m_pkTimer = pkOther->m_pkTimer;
    m_pkTrace = pkOther->m_pkTrace;
}

void CGUIComponentManager::DeleteInstances()
{
    // A destructor that asks a getter for a service already deleted would bring it back, and
    // nothing below would delete it again, so keep a service behind those that use it.
    GetInstance().DeleteAnimationHandler();
    CGUIClipboard::DeleteInstance();
    // Queued commands that nothing else holds die with the handler's lists, so their destructors
    // run here, with the animation handler and clipboard already gone.
    CGUICommandHandler::DeleteInstance();
    CGUIConnectionHandler::DeleteInstance();
    CGUIEventHandler::DeleteInstance();
    CGUIFactoryManager::DeleteInstance();
    DeleteFileSystem();
    CGUILocalisationHandler::DeleteInstance();
    CGUIProperties::DeleteInstance();
    CGUIResourceManager::DeleteInstance();
    // Last, after the command handler, which reads it.
    CGUITimer::DeleteInstance();
}
