#include "DataPoolTestSupport.h"

#include <atomic>
#include <map>
#include <thread>

namespace
{
// Checks that each entry's delivered values never go back: every worker sets rising numbers.
class MonotonicConnector : public CDataPoolConnector
{
public:
    using CDataPoolConnector::OnNotification;
    void OnNotification(CDataPoolEntry& rkEntry) override
    {
        const int iValue = rkEntry.Get(0, 0).ToInt();
        const int iID = static_cast<int>(rkEntry.GetDataPoolID());
        auto it = m_kLast.find(iID);
        if (iID != m_iUnordered && it != m_kLast.end() && iValue < it->second)
        {
            ++m_uiBackwards;
        }
        m_kLast[iID] = iValue;
        ++m_uiDeliveries;
    }

    // The entry that several threads set, in no order.
    int m_iUnordered = -1;
    std::map<int, int> m_kLast;
    unsigned int m_uiBackwards = 0;
    unsigned int m_uiDeliveries = 0;
};
} // namespace

TEST_F(DataPoolTest, WorkerThreadsSetWhileTheGuiThreadDelivers)
{
    const int ciWorkers = 4;
    const int ciEntriesPerWorker = 4;
    const int ciSets = 1500;
    const int ciResized = 1 + ciWorkers * ciEntriesPerWorker;
    CGUIDataPool::SetNOFDataPoolResources(ciResized + 1);
    MonotonicConnector kConnector;
    kConnector.m_iUnordered = ciResized;
    for (int i = 1; i <= ciResized; ++i)
    {
        CGUIDataPool::Register(DP(i), &kConnector);
    }

    std::atomic<int> iFinished(0);
    std::vector<std::thread> kWorkers;
    for (int w = 0; w < ciWorkers; ++w)
    {
        kWorkers.emplace_back(
            [w, &iFinished]()
            {
                for (int i = 0; i < ciSets; ++i)
                {
                    // Texts, so that a value freed under a reader would show.
                    const CGUIValue kValue(Zt_String(std::to_string(i).c_str()), CGUIValue::TYPE_STRING);
                    for (int e = 0; e < ciEntriesPerWorker; ++e)
                    {
                        CGUIDataPool::Set(DP(1 + w * ciEntriesPerWorker + e), kValue, 0, 0);
                    }
                    // Everyone reshapes and fills one shared entry.
                    CGUIDataPool::SetQuantity(DP(ciResized), 1 + (i + w) % 3, 1 + i % 2, true);
                    CGUIDataPool::Set(DP(ciResized), kValue, (i + w) % 3, i % 2);
                    CGUIValue kRead;
                    CGUIDataPool::Get(DP(ciResized), kRead, 0, 0);
                    unsigned int uiColumns = 0;
                    unsigned int uiRows = 0;
                    CGUIDataPool::GetQuantity(DP(ciResized), uiColumns, uiRows);
                }
                ++iFinished;
            });
    }
    while (iFinished.load() < ciWorkers)
    {
        CGUIDataPool::ProcessNotifications();
    }
    for (std::thread& kWorker : kWorkers)
    {
        kWorker.join();
    }
    CGUIDataPool::ProcessNotifications();

    for (int i = 1; i < ciResized; ++i)
    {
        EXPECT_EQ(std::to_string(ciSets - 1), Value(i)) << "entry " << i;
    }
    EXPECT_EQ(0u, kConnector.m_uiBackwards);
    EXPECT_GT(kConnector.m_uiDeliveries, static_cast<unsigned int>(ciResized));
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
}

// A worker's set that lands while the GUI thread delivers the same entry must not be lost:
// the worker may set nothing more, and the shown value would stay the old one for ever.
TEST_F(DataPoolTest, AWorkersSetDuringItsEntrysDeliveryIsDeliveredInTheNextPass)
{
    CGUIDataPool::SetNOFDataPoolResources(4);
    RecordingConnector kConnector;
    kConnector.RegisterToFirstThree();
    auto SetFromAWorker = [](int iID, int iValue)
    {
        std::thread kWorker([iID, iValue]() { CGUIDataPool::Set(DP(iID), CGUIValue(iValue), 0, 0); });
        kWorker.join();
    };
    bool bFirst = true;
    kConnector.m_kAction = [&](CDataPoolEntry& rkEntry)
    {
        if (bFirst && rkEntry.GetDataPoolID() == 1)
        {
            bFirst = false;
            // Entry 1 is being delivered; entry 2 waits behind it in this pass.
            SetFromAWorker(1, 11);
            SetFromAWorker(2, 21);
        }
    };
    CGUIDataPool::Set(DP(1), CGUIValue(10), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(20), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(std::vector<std::string>({"1=10", "2=21"}), kConnector.Seen());
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());

    kConnector.m_kDeliveries.clear();
    CGUIDataPool::ProcessNotifications();
    // Entry 2 had its new value already: only entry 1 comes again.
    EXPECT_EQ(std::vector<std::string>({"1=11"}), kConnector.Seen());
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
}
