#pragma once

#include "zt/Zt_TArrayStack.h"
#include <new>

class CGfxEnv;
class CGfxWrap;
class CFntWrap;
class CGUIInputMedia;
class CSndWrap;
class CGUIStreamReader;
class CGUIStreamWriter;
class CGUIAnimationHandler;
class CGUIClipboard;
class CGUICommandHandler;
class CGUIConnectionHandler;
class CGUIEventHandler;
class CGUIFactoryManager;
class CGUIFileSysWrap;
class CGUIGeneralResourceManager;
class CGUIImageLoader;
class CGUILocalisationHandler;
class CGUIProfiler;
class CGUIProperties;
class CGUIResourceFileHandler;
class CGUIResourceManager;
class CGUITimer;
class CGUITrace;

// The process-wide registry of services and wrappers. Nobody else keeps a global
// pointer to a service: users ask the registry at each use, so the first user creates
// a lazily made service. Created on first use and never destroyed.
class CGUIComponentManager
{
public:
    typedef Zt_TArrayStack<CGUIStreamReader*> StreamReaderStack_t;
    typedef Zt_TArrayStack<CGUIStreamWriter*> StreamWriterStack_t;

    static CGUIComponentManager& GetInstance();

    // Platform wrappers: made by the runtime; an empty slot is a fatal set-up error,
    // except the graphics environment, which falls back to a null environment.
    void SetGfxEnv(CGfxEnv* pkGfxEnv) { m_pkGfxEnv = pkGfxEnv; }
    CGfxEnv& GetGfxEnv();
    void DeleteGfxEnv();
    bool HasGfxEnv() const { return m_pkGfxEnv != nullptr; }

    void SetGfxWrap(CGfxWrap* pkGfxWrap) { m_pkGfxWrap = pkGfxWrap; }
    CGfxWrap& GetGfxWrap();
    void DeleteGfxWrap();
    bool HasGfxWrap() const { return m_pkGfxWrap != nullptr; }

    void SetFntWrap(CFntWrap* pkFntWrap) { m_pkFntWrap = pkFntWrap; }
    CFntWrap& GetFntWrap();
    void DeleteFntWrap();
    bool HasFntWrap() const { return m_pkFntWrap != nullptr; }

    void SetInputMedia(CGUIInputMedia* pkInputMedia) { m_pkInputMedia = pkInputMedia; }
    CGUIInputMedia& GetInputMedia();
    void DeleteInputMedia();
    bool HasInputMedia() const { return m_pkInputMedia != nullptr; }

    void SetSndWrap(CSndWrap* pkSndWrap) { m_pkSndWrap = pkSndWrap; }
    CSndWrap& GetSndWrap();
    void DeleteSndWrap();
    bool HasSndWrap() const { return m_pkSndWrap != nullptr; }

    // Stacks of the active stream readers and writers (null until created).
    void SetStreamReaderStack(StreamReaderStack_t* pkStack) { m_pkStreamReaderStack = pkStack; }
    StreamReaderStack_t* GetStreamReaderStack() const { return m_pkStreamReaderStack; }
    void SetStreamWriterStack(StreamWriterStack_t* pkStack) { m_pkStreamWriterStack = pkStack; }
    StreamWriterStack_t* GetStreamWriterStack() const { return m_pkStreamWriterStack; }
    // The active reader or writer; creates the stack when there is none.
    CGUIStreamReader& GetStreamReader();
    CGUIStreamWriter& GetStreamWriter();

    // Framework services, created by their getters on first use.
    void SetAnimationHandler(CGUIAnimationHandler* pkService) { m_pkAnimationHandler = pkService; }
    CGUIAnimationHandler& GetAnimationHandler();
    void DeleteAnimationHandler();
    bool HasAnimationHandler() const { return m_pkAnimationHandler != nullptr; }

    void SetClipboard(CGUIClipboard* pkService) { m_pkClipboard = pkService; }
    CGUIClipboard& GetClipboard();
    void DeleteClipboard();
    bool HasClipboard() const { return m_pkClipboard != nullptr; }

    void SetCommandHandler(CGUICommandHandler* pkService) { m_pkCommandHandler = pkService; }
    CGUICommandHandler& GetCommandHandler();
    void DeleteCommandHandler();
    bool HasCommandHandler() const { return m_pkCommandHandler != nullptr; }

    void SetConnectionHandler(CGUIConnectionHandler* pkService) { m_pkConnectionHandler = pkService; }
    CGUIConnectionHandler& GetConnectionHandler();
    void DeleteConnectionHandler();
    bool HasConnectionHandler() const { return m_pkConnectionHandler != nullptr; }

    void SetEventHandler(CGUIEventHandler* pkService) { m_pkEventHandler = pkService; }
    CGUIEventHandler& GetEventHandler();
    void DeleteEventHandler();
    bool HasEventHandler() const { return m_pkEventHandler != nullptr; }

    void SetFactoryManager(CGUIFactoryManager* pkService) { m_pkFactoryManager = pkService; }
    CGUIFactoryManager& GetFactoryManager();
    void DeleteFactoryManager();
    bool HasFactoryManager() const { return m_pkFactoryManager != nullptr; }

    // The file system is the platform's process-wide instance: never deleted here.
    void SetFileSystem(CGUIFileSysWrap* pkService) { m_pkFileSystem = pkService; }
    CGUIFileSysWrap& GetFileSystem();
    void DeleteFileSystem() { m_pkFileSystem = nullptr; }
    bool HasFileSystem() const { return m_pkFileSystem != nullptr; }

    void SetGeneralResourceManager(CGUIGeneralResourceManager* pkService)
    {
        m_pkGeneralResourceManager = pkService;
    }
    CGUIGeneralResourceManager& GetGeneralResourceManager();
    void DeleteGeneralResourceManager();
    bool HasGeneralResourceManager() const { return m_pkGeneralResourceManager != nullptr; }

    void SetImageLoader(CGUIImageLoader* pkService) { m_pkImageLoader = pkService; }
    CGUIImageLoader& GetImageLoader();
    void DeleteImageLoader();
    bool HasImageLoader() const { return m_pkImageLoader != nullptr; }

    void SetLocalisationHandler(CGUILocalisationHandler* pkService) { m_pkLocalisationHandler = pkService; }
    CGUILocalisationHandler& GetLocalisationHandler();
    void DeleteLocalisationHandler();
    bool HasLocalisationHandler() const { return m_pkLocalisationHandler != nullptr; }

    void SetProfiler(CGUIProfiler* pkService) { m_pkProfiler = pkService; }
    CGUIProfiler& GetProfiler();
    void DeleteProfiler();
    bool HasProfiler() const { return m_pkProfiler != nullptr; }

    void SetProperties(CGUIProperties* pkService) { m_pkProperties = pkService; }
    CGUIProperties& GetProperties();
    void DeleteProperties();
    bool HasProperties() const { return m_pkProperties != nullptr; }

    void SetResourceFileHandler(CGUIResourceFileHandler* pkService) { m_pkResourceFileHandler = pkService; }
    CGUIResourceFileHandler& GetResourceFileHandler();
    void DeleteResourceFileHandler();
    bool HasResourceFileHandler() const { return m_pkResourceFileHandler != nullptr; }

    void SetResourceManager(CGUIResourceManager* pkService) { m_pkResourceManager = pkService; }
    CGUIResourceManager& GetResourceManager();
    void DeleteResourceManager();
    bool HasResourceManager() const { return m_pkResourceManager != nullptr; }

    void SetTimer(CGUITimer* pkService) { m_pkTimer = pkService; }
    CGUITimer& GetTimer();
    void DeleteTimer();
    bool HasTimer() const { return m_pkTimer != nullptr; }

    void SetTrace(CGUITrace* pkService) { m_pkTrace = pkService; }
    CGUITrace& GetTrace();
    void DeleteTrace();
    bool HasTrace() const { return m_pkTrace != nullptr; }

    // Copies all slots of another registry (sharing services between registries).
    void SetInstances(CGUIComponentManager* pkOther);

    // Deletes the framework services the root object leaves behind at shutdown; the
    // wrappers, stacks, general resource manager, image loader, profiler, resource
    // file handler and trace stay.
    void DeleteInstances();

private:
    CGUIComponentManager();
    CGUIComponentManager(const CGUIComponentManager&) = delete;
    CGUIComponentManager& operator=(const CGUIComponentManager&) = delete;

    CGfxEnv* m_pkGfxEnv;
    CGfxWrap* m_pkGfxWrap;
    CFntWrap* m_pkFntWrap;
    CGUIInputMedia* m_pkInputMedia;
    CSndWrap* m_pkSndWrap;
    StreamReaderStack_t* m_pkStreamReaderStack;
    StreamWriterStack_t* m_pkStreamWriterStack;
    CGUIAnimationHandler* m_pkAnimationHandler;
    CGUIClipboard* m_pkClipboard;
    CGUICommandHandler* m_pkCommandHandler;
    CGUIConnectionHandler* m_pkConnectionHandler;
    CGUIEventHandler* m_pkEventHandler;
    CGUIFactoryManager* m_pkFactoryManager;
    CGUIFileSysWrap* m_pkFileSystem;
    CGUIGeneralResourceManager* m_pkGeneralResourceManager;
    CGUIImageLoader* m_pkImageLoader;
    CGUILocalisationHandler* m_pkLocalisationHandler;
    CGUIProfiler* m_pkProfiler;
    CGUIProperties* m_pkProperties;
    CGUIResourceFileHandler* m_pkResourceFileHandler;
    CGUIResourceManager* m_pkResourceManager;
    CGUITimer* m_pkTimer;
    CGUITrace* m_pkTrace;

    static CGUIComponentManager* ms_pkInstance;
};

// Defines a registry service's static CreateInstance, which makes the service unless
// the registry holds one already, and DeleteInstance, which has the registry delete
// it. Used in the service's own source file, so that its private constructor stays
// private.
#define TAMSEL_REGISTRY_SERVICE(Class, Name)                                                                 \
    void Class::CreateInstance()                                                                             \
    {                                                                                                        \
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();                              \
        if (!rkRegistry.Has##Name())                                                                         \
        {                                                                                                    \
            rkRegistry.Set##Name(new (std::nothrow) Class());                                                \
        }                                                                                                    \
    }                                                                                                        \
    void Class::DeleteInstance()                                                                             \
    {                                                                                                        \
        CGUIComponentManager::GetInstance().Delete##Name();                                                  \
    }
