#pragma once

#include "ServiceFileTest.h"

#include <functional>
#include <string>
#include <vector>

#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"

inline DataPoolResource_t DP(int iID)
{
    return static_cast<DataPoolResource_t>(iID);
}

// The objects registered to be connected to the entry when they are made.
inline std::vector<int> AutoRegistered(int iID)
{
    std::vector<int> kObjects;
    const Zt_TListDoubleLinked<ObjectHandle_t> kList = CGUIDataPool::GetAutoRegisteredObservers(DP(iID));
    for (Zt_TIterator<ObjectHandle_t> it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        kObjects.push_back(static_cast<int>(*it));
    }
    return kObjects;
}

// A connector that records what it is handed and may act while it is being notified.
class RecordingConnector : public CDataPoolConnector
{
public:
    struct Delivery_t
    {
        int m_iID;
        std::string m_kValue;
        unsigned int m_uiColumns;
        unsigned int m_uiRows;
    };

    using CDataPoolConnector::OnNotification;
    void OnNotification(CDataPoolEntry& rkEntry) override
    {
        unsigned int uiColumns = 0;
        unsigned int uiRows = 0;
        rkEntry.GetQuantity(uiColumns, uiRows);
        m_kDeliveries.push_back(Delivery_t{static_cast<int>(rkEntry.GetDataPoolID()),
                                           ServiceFileTest::Std(rkEntry.Get(0, 0).ToString()), uiColumns,
                                           uiRows});
        if (m_kAction)
        {
            m_kAction(rkEntry);
        }
    }

    // "id=value" for each delivery, in order.
    std::vector<std::string> Seen() const
    {
        std::vector<std::string> kSeen;
        for (const Delivery_t& kDelivery : m_kDeliveries)
        {
            kSeen.push_back(std::to_string(kDelivery.m_iID) + "=" + kDelivery.m_kValue);
        }
        return kSeen;
    }

    // Registers to entries 1 to 3 and forgets the deliveries that brings.
    void RegisterToFirstThree()
    {
        for (int i = 1; i <= 3; ++i)
        {
            CGUIDataPool::Register(DP(i), this);
        }
        m_kDeliveries.clear();
    }

    std::vector<Delivery_t> m_kDeliveries;
    std::function<void(CDataPoolEntry&)> m_kAction;
};

// A fresh pool with its locks for each test, and the XML stream forms for its files.
class DataPoolTest : public ServiceFileTest
{
protected:
    void SetUp() override
    {
        ServiceFileTest::SetUp();
        CGUIDataPool::Init();
    }
    void TearDown() override
    {
        CGUIDataPool::DeInit();
        ServiceFileTest::TearDown();
    }

    static std::string Value(int iID, unsigned int uiColumn = 0, unsigned int uiRow = 0)
    {
        CGUIValue kValue(Zt_String("<unset>"), CGUIValue::TYPE_STRING);
        CGUIDataPool::Get(DP(iID), kValue, uiColumn, uiRow);
        return Std(kValue.ToString());
    }

    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
};
