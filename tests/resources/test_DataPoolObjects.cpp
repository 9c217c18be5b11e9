#include "support/ObjectTestSupport.h"

#include "core/CGUIInputMedia.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"

using namespace objtest;

namespace
{
DataPoolResource_t DP(int iID)
{
    return static_cast<DataPoolResource_t>(iID);
}

ObjectHandle_t OID(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

// Shows values by recording them, then hands them on as every plain object does.
class CValueObject : public CSpyObject
{
public:
    using CGUIObject::SetValue;
    CValueObject(CGUICompositeObject* pkParent, int iID, const std::string& kName)
        : CSpyObject(pkParent, 0, 0, 10, 10, iID, kName)
    {
    }
    bool SetValue(const CGUIValue& kValue) override
    {
        Record(m_kHooks.m_kName + " value " + ServiceValue(kValue));
        return CGUIObject::SetValue(kValue);
    }
    static std::string ServiceValue(const CGUIValue& kValue) { return Utf8Text(kValue.ToString()); }
};

class CountingInputMedia : public CGUIInputMedia
{
public:
    CountingInputMedia() : CGUIInputMedia(true, EVENT_DRIVEN) {}
    void StopIdle() override
    {
        ++m_uiStops;
        CGUIInputMedia::StopIdle();
    }
    unsigned int m_uiStops = 0;
};

int ValueOf(int iID)
{
    CGUIValue kValue;
    CGUIDataPool::Get(DP(iID), kValue, 0, 0);
    return kValue.ToInt();
}

class DataPoolObjectTest : public ObjectTreeTest
{
protected:
    void SetUp() override
    {
        ObjectTreeTest::SetUp();
        // The root has made the pool; three entries with values of their own.
        CGUIDataPool::SetNOFDataPoolResources(4);
        for (int i = 1; i <= 3; ++i)
        {
            CGUIDataPool::Set(DP(i), CGUIValue(i * 10), 0, 0);
        }
        CGUIDataPool::ProcessNotifications();
    }
};
} // namespace

TEST_F(DataPoolObjectTest, AutoRegisteredObjectsAreBoundNowOrWhenTheyAreCreated)
{
    CValueObject* pkEarly = new CValueObject(m_pkRoot, 11, "early");
    Events().clear();
    CGUIDataPool::AutoRegister(DP(2), OID(11));
    EXPECT_EQ(std::vector<std::string>({"early value 20"}), Events());

    CGUIDataPool::AutoRegister(DP(3), OID(12));
    CGUIDataPool::AutoRegister(DP(1), OID(12));
    CValueObject* pkLate = new CValueObject(m_pkRoot, 12, "late");
    ASSERT_TRUE(pkLate->HasDataPoolConnector());
    EXPECT_EQ(2u, pkLate->GetDataPoolConnector()->GetNOFSubjects());

    // While it is constructed the object is a plain one, which hands values on: that is queued.
    CGUIDataPool::ProcessNotifications();
    pkEarly->SetBehaviour(new CSpyBehaviour("beh"));
    Events().clear();
    CGUIDataPool::Set(DP(2), CGUIValue(21), 0, 0);
    CGUIDataPool::Set(DP(3), CGUIValue(31), 0, 0);
    CGUIDataPool::ProcessNotifications();
    // A plain object passes the value on to every entry it is bound to: entry 1, queued in
    // this pass, comes back to it in the same pass.
    EXPECT_EQ(
        std::vector<std::string>({"beh OnDataPool 2", "early value 21", "late value 31", "late value 31"}),
        Events());
    EXPECT_EQ(31, ValueOf(1));
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());

    CGUIDataPool::RemoveAutoRegister(DP(2), OID(11));
    EXPECT_EQ(0u, pkEarly->GetDataPoolConnector()->GetNOFSubjects());
    EXPECT_EQ(0u, CGUIDataPool::GetAutoRegisteredObservers(DP(2)).GetQuantity());
    CGUIDataPool::RemoveAutoRegister(DP(3), OID(12));
    EXPECT_EQ(1u, pkLate->GetDataPoolConnector()->GetNOFSubjects());
    EXPECT_EQ(1u, CGUIDataPool::GetAutoRegisteredObservers(DP(1)).GetQuantity());
}

TEST_F(DataPoolObjectTest, ObjectsBindShowAndWriteBack)
{
    CValueObject* pkObject = new CValueObject(m_pkRoot, 0, "obj");
    Events().clear();
    CGUIDataPool::Register(DP(1), pkObject);
    CGUIDataPool::Register(DP(3), pkObject);
    CGUIDataPool::Register(DP(2), static_cast<CGUIObject*>(nullptr));
    // Each binding shows the entry at once, and the plain object hands it on.
    EXPECT_EQ(std::vector<std::string>({"obj value 10", "obj value 30"}), Events());
    EXPECT_EQ(30, ValueOf(1));
    CGUIDataPool::ProcessNotifications();

    pkObject->CGUIObject::SetValue(CGUIValue(7));
    EXPECT_EQ(7, ValueOf(1));
    EXPECT_EQ(20, ValueOf(2));
    EXPECT_EQ(7, ValueOf(3));

    CGUIDataPool::Unregister(DP(1), pkObject);
    pkObject->CGUIObject::SetValue(CGUIValue(8));
    EXPECT_EQ(7, ValueOf(1));
    EXPECT_EQ(8, ValueOf(3));
    CGUIDataPool::Unregister(pkObject);
    pkObject->CGUIObject::SetValue(CGUIValue(9));
    EXPECT_EQ(8, ValueOf(3));

    // A dying object leaves no connector behind in the entries.
    CGUIDataPool::Register(DP(2), pkObject);
    delete pkObject;
    Events().clear();
    CGUIDataPool::Set(DP(2), CGUIValue(99), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_TRUE(Events().empty());
}

TEST_F(DataPoolObjectTest, SettingWakesTheRunningMainLoop)
{
    CountingInputMedia kMedia;
    CGUIComponentManager::GetInstance().SetInputMedia(&kMedia);
    CGUIDataPool::Set(DP(1), CGUIValue(1), 0, 0);
    EXPECT_EQ(0u, kMedia.m_uiStops);

    CGUI::ms_bRunning = true;
    CGUIDataPool::Set(DP(1), CGUIValue(2), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(2), 0, 0);
    // An unchanged value wakes nothing.
    CGUIDataPool::Set(DP(2), CGUIValue(2), 0, 0);
    CGUI::ms_bRunning = false;
    CGUIComponentManager::GetInstance().SetInputMedia(nullptr);
    EXPECT_EQ(2u, kMedia.m_uiStops);
}
