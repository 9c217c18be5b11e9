/*
 * Checks how a connection handler gives registered devices their turn: the order, duplicate
 * entries, null pointers and removal during a pass. Stub devices append to the shared g_kTurns
 * when processed, so a test registers them, runs a pass and compares the recorded order. That
 * record and the handler instance outlive a single test, so the fixture resets both before each
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/StreamTestSupport.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIConnectionHandler.h"

namespace
{
std::vector<std::string> g_kTurns;

class CRecordingDevice : public ComDevice
{
public:
    explicit CRecordingDevice(const std::string& kName) : m_kName(kName) {}
    bool Process() override
    {
        g_kTurns.push_back(m_kName);
        return false;
    }
    std::string m_kName;
};

class ConnectionHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_kTurns.clear();
        CGUIConnectionHandler::DeleteInstance();
    }
    // The devices are locals that die before TearDown runs, so the handler is deleted here to keep
    // their addresses out of the next test.
    void TearDown() override { CGUIConnectionHandler::DeleteInstance(); }
    static CGUIConnectionHandler& Handler()
    {
        return CGUIComponentManager::GetInstance().GetConnectionHandler();
    }
};

TEST_F(ConnectionHandlerTest, NewestDeviceFirstAndDuplicatesProcessedTwice)
{
    CRecordingDevice kA("A");
    CRecordingDevice kB("B");
    Handler().AddConnection(&kA);
    Handler().AddConnection(&kB);
    Handler().AddConnection(&kA);
    Handler().ProcessConnections();
    EXPECT_EQ((std::vector<std::string>{"A", "B", "A"}), g_kTurns);

    g_kTurns.clear();
    // A, B, A reads the same both ways, so the order shows only after this removal: dropping the
    // newest A leaves A, B, which runs as B, A.
    Handler().RemoveConnection(&kA);
    Handler().ProcessConnections();
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), g_kTurns);

    g_kTurns.clear();
    Handler().RemoveConnection(&kA);
    // A single A is left by now, so the second removal finds no match and must leave B alone.
    Handler().RemoveConnection(&kA);
    Handler().ProcessConnections();
    EXPECT_EQ((std::vector<std::string>{"B"}), g_kTurns);
}

TEST_F(ConnectionHandlerTest, NullDevicesAreRefusedWithAnError)
{
    streamtest::CLogCapture kLog;
    CRecordingDevice kA("A");
    Handler().AddConnection(&kA);
    Handler().AddConnection(nullptr);
    Handler().RemoveConnection(nullptr);
    Handler().ProcessConnections();
    EXPECT_EQ((std::vector<std::string>{"A"}), g_kTurns);
    EXPECT_EQ((std::vector<std::string>{
                  "ERROR: CGUIConnectionHandler::AddConnection: adding NULL-pointer.\n",
                  "ERROR: CGUIConnectionHandler::RemoveConnection: removing NULL-pointer.\n"}),
              kLog.m_kLines);
}

TEST_F(ConnectionHandlerTest, DeviceMayRemoveItselfDuringItsTurn)
{
    class CSelfRemovingDevice : public ComDevice
    {
    public:
        bool Process() override
        {
            g_kTurns.push_back("self");
            // kSelf was added last and runs first, so the list shrinks while A is still waiting; A
            // must not be skipped.
            CGUIComponentManager::GetInstance().GetConnectionHandler().RemoveConnection(this);
            return true;
        }
    };
    CSelfRemovingDevice kSelf;
    CRecordingDevice kA("A");
    Handler().AddConnection(&kA);
    Handler().AddConnection(&kSelf);
    Handler().ProcessConnections();
    Handler().ProcessConnections();
    EXPECT_EQ((std::vector<std::string>{"self", "A", "A"}), g_kTurns);
}
} // namespace
