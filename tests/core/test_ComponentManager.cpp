/*
 * Tests the registry of global services behind CGUIComponentManager::GetInstance(): lazy creation,
 * self-registration, replacement and deletion. The registry is one object for the whole process,
 * so the fixture empties it before and after a test, and tests reach it through Registry(). To
 * observe deletion, tests register Recorded subclasses whose destructors append a name to
 * g_kDeleted, and one test compares that log with the expected order. The properties service is
 * observed through PropertyDeathWatch instead, which writes to the same log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingGfxWrap.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIConnectionHandler.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIInputMedia.h"
#include "core/CGUIObserver.h"
#include "core/CGUIProfiler.h"
#include "core/CGUITimer.h"
#include "core/CGUITrace.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIImageLoader.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIClipboard.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxEnv.h"
#include "zt/CGUIException.h"

namespace
{
// Names of destroyed services, in order of destruction. TearDown may append names after clearing
// it; the next SetUp clears again first, so they do not leak into the next test.
std::vector<std::string> g_kDeleted;

// Each records its own destruction, so the order of deletion shows.
template <class Base> class Recorded : public Base
{
public:
    // Keeps the pointer without copying the text, so pass a string literal or something else that
    // outlives the service.
    explicit Recorded(const char* pcName) : m_pcName(pcName) {}
    // The name is logged before Base's own destructor runs. The override compiles only if Base has
    // a virtual destructor, which also makes deletion through a Base pointer reach this line.
    ~Recorded() override { g_kDeleted.push_back(m_pcName); }

private:
    const char* m_pcName;
};

// The properties service has no virtual destructor; an observer of one of its
// properties is told when the service deletes the property's subject.
class PropertyDeathWatch : public CGUIObserver
{
public:
    void RemoveSubject(CGUISubject* pkSubject) override
    {
        // Logged first, then passed on, so that the base class still does its own handling of the
        // vanishing subject.
        g_kDeleted.push_back("Properties");
        CGUIObserver::RemoveSubject(pkSubject);
    }
};

// Gives a test an emptied registry and an empty deletion log.
class ComponentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_kDeleted.clear();
        // DeleteInstances leaves the image loader, profiler, resource file handler and graphics
        // environment in place, so they need the separate calls below; otherwise one test's
        // instances would show up in the next.
        Registry().DeleteInstances();
        Registry().DeleteGeneralResourceManager();
        Registry().DeleteImageLoader();
        Registry().DeleteProfiler();
        Registry().DeleteResourceFileHandler();
        Registry().DeleteGfxEnv();
    }
    void TearDown() override { SetUp(); }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
};
} // namespace

// Getters create on first use and then return the same object. Creating a second service must not
// disturb the first. After deletion the handler is checked through Has and not by address, since a
// new object may land at the old address.
TEST_F(ComponentManagerTest, LazyGettersCreateOnceAndAgainAfterDeleteInstances)
{
    CGUIEventHandler* pkFirst = &Registry().GetEventHandler();
    EXPECT_EQ(pkFirst, &Registry().GetEventHandler());
    EXPECT_TRUE(Registry().HasEventHandler());

    CGUITimer* pkTimer = &Registry().GetTimer();
    EXPECT_EQ(pkTimer, &Registry().GetTimer());
    EXPECT_EQ(pkFirst, &Registry().GetEventHandler());

    Registry().DeleteInstances();
    EXPECT_FALSE(Registry().HasEventHandler());
    EXPECT_FALSE(Registry().HasTimer());
    Registry().GetEventHandler();
    EXPECT_TRUE(Registry().HasEventHandler());
}

// The getters are called for their side effect alone; the returned references are dropped.
TEST_F(ComponentManagerTest, EveryLazyServiceIsCreatedByItsGetter)
{
    Registry().GetAnimationHandler();
    Registry().GetClipboard();
    Registry().GetCommandHandler();
    Registry().GetConnectionHandler();
    Registry().GetFactoryManager();
    Registry().GetGeneralResourceManager();
    Registry().GetImageLoader();
    Registry().GetLocalisationHandler();
    Registry().GetProfiler();
    Registry().GetProperties();
    Registry().GetResourceFileHandler();
    Registry().GetResourceManager();
    EXPECT_TRUE(Registry().HasAnimationHandler() && Registry().HasClipboard() &&
                Registry().HasCommandHandler() && Registry().HasConnectionHandler() &&
                Registry().HasFactoryManager() && Registry().HasGeneralResourceManager() &&
                Registry().HasImageLoader() && Registry().HasLocalisationHandler() &&
                Registry().HasProfiler() && Registry().HasProperties() &&
                Registry().HasResourceFileHandler() && Registry().HasResourceManager());

    // Second CreateInstance calls keep the registered service.
    CGUIClipboard* pkClipboard = &Registry().GetClipboard();
    // With the slot already filled this must not replace the clipboard, or references handed out
    // earlier would go stale.
    CGUIClipboard::CreateInstance();
    EXPECT_EQ(pkClipboard, &Registry().GetClipboard());
}

TEST_F(ComponentManagerTest, SelfRegisteringServicesLeaveTheirSlotOnDestruction)
{
    // No setter is called: the constructor puts the object into the slot, and the destructor
    // empties it so that the registry is not left with a dangling pointer.
    CGUITimer* pkTimer = new CGUITimer();
    EXPECT_EQ(pkTimer, &Registry().GetTimer());
    delete pkTimer;
    EXPECT_FALSE(Registry().HasTimer());

    CGUIProfiler* pkProfiler = new CGUIProfiler();
    EXPECT_EQ(pkProfiler, &Registry().GetProfiler());
    delete pkProfiler;
    EXPECT_FALSE(Registry().HasProfiler());

    // These two are not deleted here. They stay registered, and TearDown deletes them through
    // DeleteInstances and DeleteImageLoader.
    new CGUILocalisationHandler();
    EXPECT_TRUE(Registry().HasLocalisationHandler());
    new CGUIImageLoader();
    EXPECT_TRUE(Registry().HasImageLoader());
}

TEST_F(ComponentManagerTest, GfxEnvFallsBackToOneNullEnvironment)
{
    // Must be asked before GetGfxEnv, which fills the slot with the null environment.
    EXPECT_FALSE(Registry().HasGfxEnv());
    CGfxEnv& rkEnv = Registry().GetGfxEnv();
    EXPECT_TRUE(rkEnv.IsNull());
    EXPECT_EQ(CGfxEnv::SURFACEMODE_SOFTWARE, rkEnv.GetSurfaceMode());
    EXPECT_EQ(0x2000000u, rkEnv.GetColorFormat());
    EXPECT_EQ(0u, rkEnv.GetWidth());
    EXPECT_EQ(0u, rkEnv.GetHeight());
    EXPECT_EQ(1u, rkEnv.GetBufferCount());
    EXPECT_EQ(nullptr, rkEnv.GetFrameBuffers());
    EXPECT_FALSE(rkEnv.IsResizable());
    EXPECT_EQ(16u, rkEnv.GetBPP());
    EXPECT_EQ(1u, rkEnv.GetNumberOfLayers());
    // A second request returns the same fallback object, not another one.
    EXPECT_EQ(&rkEnv, &Registry().GetGfxEnv());
}

// Fills the slots with recording services, deletes them, and checks both what went, in which
// order, and what stayed.
TEST_F(ComponentManagerTest, DeleteInstancesDeletesExactlyTheFrameworkServicesInOrder)
{
    // First: the command handler reads the timer's time when it is made.
    Registry().SetTimer(new Recorded<CGUITimer>("Timer"));
    Registry().SetAnimationHandler(new Recorded<CGUIAnimationHandler>("AnimationHandler"));
    Registry().SetClipboard(new Recorded<CGUIClipboard>("Clipboard"));
    Registry().SetCommandHandler(new Recorded<CGUICommandHandler>("CommandHandler"));
    Registry().SetConnectionHandler(new Recorded<CGUIConnectionHandler>("ConnectionHandler"));
    Registry().SetEventHandler(new Recorded<CGUIEventHandler>("EventHandler"));
    Registry().SetFactoryManager(new Recorded<CGUIFactoryManager>("FactoryManager"));
    Registry().SetLocalisationHandler(new Recorded<CGUILocalisationHandler>("LocalisationHandler"));
    // A local object that is notified during DeleteInstances below, so it has to stay alive until
    // then.
    PropertyDeathWatch kWatch;
    // GetProperties creates the service here; the observed property is deleted with it and reports
    // "Properties" to the log.
    Registry().GetProperties().AddObserver(GlobalProperty_t(-5), &kWatch);
    Registry().SetGeneralResourceManager(new Recorded<CGUIGeneralResourceManager>("GeneralResourceManager"));
    // Not a recording instance, so its deletion shows only in HasResourceManager below and not in
    // the log.
    Registry().GetResourceManager();

    // These stay: wrappers, stacks, image loader, profiler, resource file handler, trace.
    Registry().GetImageLoader();
    Registry().GetProfiler();
    Registry().GetResourceFileHandler();
    Registry().GetGfxEnv();
    // Addresses taken before the deletion, to compare with what the getters return afterwards.
    CGUITrace* pkTrace = &Registry().GetTrace();
    CGUIFileSysWrap* pkFileSystem = &Registry().GetFileSystem();

    Registry().DeleteInstances();

    // The order is that of DeleteInstances, not of registration: the timer was registered first
    // and goes last.
    const std::vector<std::string> kExpected = {
        "AnimationHandler", "Clipboard",           "CommandHandler", "ConnectionHandler",      "EventHandler",
        "FactoryManager",   "LocalisationHandler", "Properties",     "GeneralResourceManager", "Timer"};
    EXPECT_EQ(kExpected, g_kDeleted);
    EXPECT_FALSE(Registry().HasResourceManager());
    EXPECT_FALSE(Registry().HasGeneralResourceManager());
    EXPECT_FALSE(Registry().HasProperties());
    // The slot is emptied although the file system object itself lives on, as the comparison
    // further down shows.
    EXPECT_FALSE(Registry().HasFileSystem());

    EXPECT_TRUE(Registry().HasImageLoader());
    EXPECT_TRUE(Registry().HasProfiler());
    EXPECT_TRUE(Registry().HasResourceFileHandler());
    EXPECT_TRUE(Registry().HasGfxEnv());
    EXPECT_EQ(pkTrace, &Registry().GetTrace());
    // The file system is the platform's lasting instance: fetched again, it is the same.
    EXPECT_EQ(pkFileSystem, &Registry().GetFileSystem());
    EXPECT_EQ(&CGUIFileSysWrap::GetInstance(), pkFileSystem);
}

TEST_F(ComponentManagerTest, DeleteInstancesOnEmptySlotsDoesNothing)
{
    // SetUp has already emptied the registry, so both calls meet empty slots.
    Registry().DeleteInstances();
    Registry().DeleteInstances();
    EXPECT_TRUE(g_kDeleted.empty());
    EXPECT_FALSE(Registry().HasConnectionHandler());
}

TEST_F(ComponentManagerTest, SettersStoreWithoutDeletingAndHasReportsTheSlot)
{
    // Lives on the stack, so the registry must not delete it. The slot has to be set back to null
    // before the test ends, because TearDown would otherwise delete it.
    Recorded<CGUIEventHandler> kHandler("EventHandler");
    Registry().SetEventHandler(&kHandler);
    EXPECT_EQ(&kHandler, &Registry().GetEventHandler());
    Registry().SetEventHandler(nullptr);
    EXPECT_FALSE(Registry().HasEventHandler());
    // Checked while kHandler is still in scope; its own destructor adds the name later.
    EXPECT_TRUE(g_kDeleted.empty());

    // On the heap, unlike the handler above, because DeleteInstance deletes it and empties the
    // slot.
    CGUIInputMedia* pkInput = new CGUIInputMedia(false, CGUIInputMedia::POLLED);
    Registry().SetInputMedia(pkInput);
    EXPECT_EQ(pkInput, &Registry().GetInputMedia());
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(Registry().HasInputMedia());
}

TEST_F(ComponentManagerTest, GraphicsWrapperRegistersItselfAndIsDeletedThroughTheRegistry)
{
    // The base constructor registers the wrapper, and CGfxWrap::DeleteInstance releases it, so the
    // test has no delete of its own.
    RecordingGfxWrap* pkWrap = new RecordingGfxWrap();
    EXPECT_EQ(pkWrap, &Registry().GetGfxWrap());
    CGfxWrap::DeleteInstance();
    EXPECT_FALSE(Registry().HasGfxWrap());
}

TEST_F(ComponentManagerTest, SetInstancesIsHarmlessForTheRegistryItself)
{
    // Gives the registry something to lose: neither its own address nor null may clear the timer
    // slot.
    Registry().GetTimer();
    Registry().SetInstances(&Registry());
    Registry().SetInstances(nullptr);
    EXPECT_TRUE(Registry().HasTimer());
}

using ComponentManagerDeathTest = ComponentManagerTest;

TEST_F(ComponentManagerDeathTest, MissingPlatformWrapperEndsTheProgram)
{
    // In this style the child process starts the test binary anew and runs up to the death
    // statement, so the fixture is set up there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(Registry().HasGfxWrap());
    // These getters have no fallback to create, unlike the lazy ones. The getter runs in a child
    // process, so the test program itself goes on.
    EXPECT_DEATH(Registry().GetGfxWrap(), "");
    EXPECT_DEATH(Registry().GetFntWrap(), "");
    EXPECT_DEATH(Registry().GetInputMedia(), "");
    EXPECT_DEATH(Registry().GetSndWrap(), "");
}

TEST_F(ComponentManagerTest, StreamReaderAndWriterStacksAreCreatedOnFirstRequest)
{
    // No reader or writer exists here: the request fails, but the stacks exist afterwards.
    EXPECT_THROW(Registry().GetStreamReader(), CGUIException);
    EXPECT_THROW(Registry().GetStreamWriter(), CGUIException);
    // ASSERT rather than EXPECT, because the quantity check below dereferences the reader stack.
    ASSERT_NE(nullptr, Registry().GetStreamReaderStack());
    ASSERT_NE(nullptr, Registry().GetStreamWriterStack());
    EXPECT_EQ(0u, Registry().GetStreamReaderStack()->GetQuantity());
}
