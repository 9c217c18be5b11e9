/*
 * Exercises the data pool in memory: the matrix of values an entry holds, which changes get
 * queued, and how a delivery pass hands queued entries to connectors and callbacks. A typical test
 * sizes the pool, binds a RecordingConnector, sets values, runs ProcessNotifications and compares
 * the "ID=value" strings from Seen. Binding delivers the present value at once, so tests that want
 * later changes alone clear m_kDeliveries after Register. The pool is reached through static calls
 * and the callback's results lie in file-level variables, so a test that counts callback calls
 * first sets the counter back to 0.
 */
#include "DataPoolTestSupport.h"

#include "zt/CGUIException.h"

namespace
{
// Lets expected deliveries be written as a brace list of literals. The copies into std::string
// make the comparison with Seen one of content, not of pointers.
std::vector<std::string> Strings(std::initializer_list<const char*> kItems)
{
    return std::vector<std::string>(kItems.begin(), kItems.end());
}

// The callback is registered as a plain function and can carry no state of its own, so it leaves
// its results here. The count runs on from test to test unless a test resets it.
int s_iCallbackCalls = 0;
std::string s_kCallbackValue;
void RecordCallback(CDataPoolEntry& rkEntry)
{
    // Notes column 0, row 0 alone; the other places of a larger entry are not recorded.
    ++s_iCallbackCalls;
    s_kCallbackValue = ServiceFileTest::Std(rkEntry.Get(0, 0).ToString());
}
} // namespace

TEST_F(DataPoolTest, EntryMatrixIsAddressedByColumnAndRow)
{
    // An entry made directly, outside the pool, so nothing it does may reach the pool's queue.
    CDataPoolEntry kEntry(CGUIValue(7));
    // A place past the end reads as the first value and is never written.
    EXPECT_EQ(7, kEntry.Get(5, 0).ToInt());
    // A write must not fall back to the first value as a read does, or the 7 would become 9.
    kEntry.Set(CGUIValue(9), 5, 0);
    EXPECT_EQ(7, kEntry.Get(0, 0).ToInt());
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());

    // The third argument true keeps the values that still have a place; the five new places hold
    // the int 0.
    kEntry.SetQuantity(2, 3, true);
    unsigned int uiColumns = 0;
    unsigned int uiRows = 0;
    kEntry.GetQuantity(uiColumns, uiRows);
    EXPECT_EQ(2u, uiColumns);
    EXPECT_EQ(3u, uiRows);
    EXPECT_EQ(7, kEntry.Get(0, 0).ToInt());
    // Starts at 1 because place 0 holds the 7. With 2 columns, i = 5 gives column 1, row 2, the
    // last place.
    for (unsigned int i = 1; i < 6; ++i)
    {
        EXPECT_EQ(CGUIValue::TYPE_INT, kEntry.Get(i % 2, i / 2).GetType());
        EXPECT_EQ(0, kEntry.Get(i % 2, i / 2).ToInt());
    }
    // A column past the width is outside, although c + r x columns names the last place.
    kEntry.Set(CGUIValue(11), 1, 2);
    // Place (1, 2) has index 1 + 2 x 2 = 5. Column 5 of row 0 gives the same index, so a check of
    // the index alone would let the next read return 11 instead of 7.
    EXPECT_EQ(11, kEntry.Get(1, 2).ToInt());
    EXPECT_EQ(7, kEntry.Get(5, 0).ToInt());
    EXPECT_EQ(7, kEntry.Get(6, 0).ToInt());
    // With the largest row, column + row x 2 no longer fits 32 bits, so the bounds have to be
    // checked on column and row themselves.
    EXPECT_EQ(7, kEntry.Get(0, 0xFFFFFFFF).ToInt());
    kEntry.Set(CGUIValue(12), 0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(7, kEntry.Get(0, 0).ToInt());

    kEntry.SetQuantity(1, 2, true);
    EXPECT_EQ(7, kEntry.Get(0, 0).ToInt());
    // With false nothing is kept, not even a value whose place exists before and after: the 7
    // becomes 0.
    kEntry.SetQuantity(2, 2, false);
    EXPECT_EQ(0, kEntry.Get(0, 0).ToInt());

    // A zero in one dimension refuses the whole call. The valid 4 is not taken either, so the
    // entry stays 2 x 2.
    kEntry.SetQuantity(0, 4, true);
    EXPECT_TRUE(Logged("ERROR: DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n"));
    kEntry.GetQuantity(uiColumns, uiRows);
    EXPECT_EQ(2u, uiColumns);
    EXPECT_EQ(2u, uiRows);
}

namespace
{
// One place to try and whether the entry holds it; pcWhat names the case in failure messages.
struct Place_t
{
    const char* pcWhat;
    unsigned int uiColumn;
    unsigned int uiRow;
    bool bInside;
};

// An entry of 20 columns and 2 rows: column + row x 20 names a place of the matrix for many
// places outside the entry.
const unsigned int cuiPlaceColumns = 20;
// The 40 places have the indexes 0 to 39. Column 39 of row 0 thus names the last place, column 19
// of row 1, while row 2 would begin at index 40, past the end.
const unsigned int cuiPlaceRows = 2;
const Place_t caPlaces[] = {
    {"inside", 3, 1, true},
    {"the last column", 19, 0, true},
    {"the last column of the last row", 19, 1, true},
    {"one past the last column (index of column 0, row 1)", 20, 0, false},
    {"far past the last column (index of column 5, row 1)", 25, 0, false},
    {"past the last column, index of the last place", 39, 0, false},
    {"the largest column", 0xFFFFFFFF, 0, false},
    {"a row past", 0, 2, false},
    {"a row past the last column", 19, 2, false},
};

// Gives each place its own number: 1 to 20 in row 0 and 101 to 120 in row 1. None of them is 0,
// the value of a new place, or -1, the value the writers put in.
int PlaceValue(unsigned int uiColumn, unsigned int uiRow)
{
    return static_cast<int>(100 * uiRow + uiColumn + 1);
}

// Every value of the entry, row by row.
std::vector<int> Cells(int iID)
{
    // The order of the loops makes a value's position in the vector column + row x 20, which the
    // test uses to find the one cell it expects to change.
    std::vector<int> kCells;
    for (unsigned int uiRow = 0; uiRow < cuiPlaceRows; ++uiRow)
    {
        for (unsigned int uiColumn = 0; uiColumn < cuiPlaceColumns; ++uiColumn)
        {
            // Made anew for each place: Get can leave the caller's value alone, and a reused one
            // would then repeat the previous cell.
            CGUIValue kValue;
            CGUIDataPool::Get(DP(iID), kValue, uiColumn, uiRow);
            kCells.push_back(kValue.ToInt());
        }
    }
    return kCells;
}
} // namespace

// Every way a value reaches an entry, and every way it is read, stays inside the entry.
TEST_F(DataPoolTest, PlacesOutsideTheEntryAreNeitherWrittenNorRead)
{
    // Two entries have the IDs 0 and 1; the test works on the last one.
    CGUIDataPool::SetNOFDataPoolResources(2);
    CGUIDataPool::SetQuantity(DP(1), cuiPlaceColumns, cuiPlaceRows, false);
    RecordingConnector kConnector;
    CGUIDataPool::Register(DP(1), &kConnector);
    CDataPoolEntry* pkEntry = nullptr;
    // Hands out the entry the pool itself holds, so a write through this pointer shows up in
    // Cells, which reads through the pool.
    CGUIDataPool::Get(DP(1), &pkEntry);
    ASSERT_NE(nullptr, pkEntry);

    // Three ways to the same entry with the same arguments: the pool by ID, the entry by pointer,
    // and a bound connector passing a value back. The last one reaches entry 1 because of the
    // Register call above.
    const std::vector<
        std::pair<const char*, std::function<void(const CGUIValue&, unsigned int, unsigned int)>>>
        kWriters = {
            {"pool", [](const CGUIValue& kValue, unsigned int uiColumn, unsigned int uiRow)
             { CGUIDataPool::Set(DP(1), kValue, uiColumn, uiRow); }},
            {"entry", [pkEntry](const CGUIValue& kValue, unsigned int uiColumn, unsigned int uiRow)
             { pkEntry->Set(kValue, uiColumn, uiRow); }},
            {"write-back", [&kConnector](const CGUIValue& kValue, unsigned int uiColumn, unsigned int uiRow)
             { kConnector.NotifyObservers(kValue, nullptr, uiColumn, uiRow); }},
        };
    const auto Fill = []()
    {
        for (unsigned int uiRow = 0; uiRow < cuiPlaceRows; ++uiRow)
        {
            for (unsigned int uiColumn = 0; uiColumn < cuiPlaceColumns; ++uiColumn)
            {
                CGUIDataPool::Set(DP(1), CGUIValue(PlaceValue(uiColumn, uiRow)), uiColumn, uiRow);
            }
        }
        // Delivers what the filling queued. Without it HasPendingNotifications would be true after
        // a write outside as well, and the check on the queue would say nothing.
        CGUIDataPool::ProcessNotifications();
    };
    for (const Place_t& rkPlace : caPlaces)
    {
        // A read outside gives the value at column 0, row 0, through the pool and the entry.
        Fill();
        const int iExpected =
            rkPlace.bInside ? PlaceValue(rkPlace.uiColumn, rkPlace.uiRow) : PlaceValue(0, 0);
        CGUIValue kValue(Zt_String("<unset>"), CGUIValue::TYPE_STRING);
        CGUIDataPool::Get(DP(1), kValue, rkPlace.uiColumn, rkPlace.uiRow);
        EXPECT_EQ(iExpected, kValue.ToInt()) << rkPlace.pcWhat;
        EXPECT_EQ(iExpected, pkEntry->Get(rkPlace.uiColumn, rkPlace.uiRow).ToInt()) << rkPlace.pcWhat;

        // A write outside changes no value and queues nothing.
        for (const auto& rkWriter : kWriters)
        {
            SCOPED_TRACE(std::string(rkPlace.pcWhat) + " through " + rkWriter.first);
            // Undoes the previous writer's -1, so that each writer starts from the same values and
            // its write inside is a change again.
            Fill();
            std::vector<int> kExpected = Cells(1);
            rkWriter.second(CGUIValue(-1), rkPlace.uiColumn, rkPlace.uiRow);
            if (rkPlace.bInside)
            {
                // Comparing the whole entry also catches a write that lands elsewhere: column 20
                // of row 0, taken by its index, would put -1 at column 0 of row 1.
                kExpected[rkPlace.uiRow * cuiPlaceColumns + rkPlace.uiColumn] = -1;
            }
            EXPECT_EQ(kExpected, Cells(1));
            EXPECT_EQ(rkPlace.bInside, CGUIDataPool::HasPendingNotifications());
        }
    }
}

TEST_F(DataPoolTest, OnlyChangesInTypeOrContentAreQueued)
{
    CGUIDataPool::SetNOFDataPoolResources(2);
    // A new entry already holds the int 0, so this is no change.
    CGUIDataPool::Set(DP(1), CGUIValue(0), 0, 0);
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    // The content reads the same, but the type goes from int to string, and that alone queues the
    // entry.
    CGUIDataPool::Set(DP(1), CGUIValue(Zt_String("0"), CGUIValue::TYPE_STRING), 0, 0);
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());
    CGUIDataPool::ProcessNotifications();
    CGUIDataPool::Set(DP(1), CGUIValue(Zt_String("0"), CGUIValue::TYPE_STRING), 0, 0);
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());

    // Unknown IDs change nothing, also the caller's value.
    CGUIDataPool::Set(DP(2), CGUIValue(5), 0, 0);
    CGUIDataPool::Set(DP(-1), CGUIValue(5), 0, 0);
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    EXPECT_EQ("<unset>", Value(2));
    // Starts as a non-null address that is no entry, so the nullptr checked below must come from
    // Get. The address is not dereferenced.
    CDataPoolEntry* pkEntry = reinterpret_cast<CDataPoolEntry*>(1);
    CGUIDataPool::Get(DP(2), &pkEntry);
    EXPECT_EQ(nullptr, pkEntry);
    // For an unknown ID the quantities stay as the caller set them, whereas the entry pointer
    // above is set to null.
    unsigned int uiColumns = 77;
    unsigned int uiRows = 78;
    CGUIDataPool::GetQuantity(DP(2), uiColumns, uiRows);
    EXPECT_EQ(77u, uiColumns);
    EXPECT_EQ(78u, uiRows);
}

TEST_F(DataPoolTest, ValueSetTwiceIsDeliveredOnceWithTheLaterValue)
{
    CGUIDataPool::SetNOFDataPoolResources(3);
    RecordingConnector kConnector;
    CGUIDataPool::Register(DP(1), &kConnector);
    CGUIDataPool::Register(DP(2), &kConnector);
    // Binding shows the present value at once.
    EXPECT_EQ(Strings({"1=0", "2=0"}), kConnector.Seen());
    kConnector.m_kDeliveries.clear();

    // Entry 2 is queued first, and setting it again replaces its value without moving it in the
    // queue or adding a second place. The pass therefore gives 2=21 before 1=10.
    CGUIDataPool::Set(DP(2), CGUIValue(20), 0, 0);
    CGUIDataPool::Set(DP(1), CGUIValue(10), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(21), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"2=21", "1=10"}), kConnector.Seen());
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());

    // The queue was emptied by the first pass, so a second one adds no delivery to the two
    // recorded.
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(2u, kConnector.m_kDeliveries.size());

    // Ends the binding to entry 2 alone. The 22 set below is not recorded, while the 11 for entry
    // 1 still is.
    CGUIDataPool::Unregister(DP(2), &kConnector);
    CGUIDataPool::Set(DP(1), CGUIValue(11), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(22), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"2=21", "1=10", "1=11"}), kConnector.Seen());

    // Without an ID it ends the bindings that remain, here the one to entry 1, and the 12 set
    // below adds nothing to the three deliveries.
    CGUIDataPool::Unregister(&kConnector);
    EXPECT_EQ(0u, kConnector.GetNOFSubjects());
    CGUIDataPool::Set(DP(1), CGUIValue(12), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(3u, kConnector.m_kDeliveries.size());
}

TEST_F(DataPoolTest, ChangesDuringDeliveryFollowTheQueueOrder)
{
    CGUIDataPool::SetNOFDataPoolResources(4);
    RecordingConnector kConnector;
    // The list expected below starts with 1=10, so the helper leaves behind no record of the
    // values shown at binding.
    kConnector.RegisterToFirstThree();
    kConnector.m_kAction = [](CDataPoolEntry& rkEntry)
    {
        // Entry 1 changes entry 3 (not yet queued) and entry 2 changes entry 1 (already delivered).
        if (rkEntry.GetDataPoolID() == 1)
        {
            // Entry 3 joins the end of the queue while the pass is running and is delivered in
            // that same pass.
            CGUIDataPool::Set(DP(3), CGUIValue(30), 0, 0);
        }
        else if (rkEntry.GetDataPoolID() == 2)
        {
            // The pool takes the 100, but entry 1 has had its turn: it is not delivered again and
            // not left queued. Otherwise observers that set each other's entries could keep a pass
            // running without end.
            CGUIDataPool::Set(DP(1), CGUIValue(100), 0, 0);
        }
    };
    CGUIDataPool::Set(DP(1), CGUIValue(10), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(20), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"1=10", "2=20", "3=30"}), kConnector.Seen());
    // The pool's value and the last one delivered differ here: the connector was told 10 and the
    // pool holds 100.
    EXPECT_EQ("100", Value(1));
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
}

TEST_F(DataPoolTest, CallbackAndConnectorsReceiveACopy)
{
    CGUIDataPool::SetNOFDataPoolResources(2);
    RecordingConnector kConnector;
    CGUIDataPool::Register(DP(1), &kConnector);
    CGUIDataPool::Register(DP(1), &RecordCallback);
    s_iCallbackCalls = 0;
    // A connector that changes what it was handed changes nothing in the pool.
    kConnector.m_kAction = [](CDataPoolEntry& rkEntry) { rkEntry.SetQuantity(3, 3, false); };
    CGUIDataPool::Set(DP(1), CGUIValue(Zt_String("text"), CGUIValue::TYPE_STRING), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(1, s_iCallbackCalls);
    // SetQuantity with false turned the copy into zeros. The callback runs after the connector and
    // is given that same copy, so it reads 0 instead of "text".
    EXPECT_EQ("0", s_kCallbackValue);
    unsigned int uiColumns = 0;
    unsigned int uiRows = 0;
    // The pool's own entry still has one column and its text; the 3 x 3 size was set on the copy.
    CGUIDataPool::GetQuantity(DP(1), uiColumns, uiRows);
    EXPECT_EQ(1u, uiColumns);
    EXPECT_EQ("text", Value(1));

    // The connector's change was to its copy: the callback saw the copy after it.
    kConnector.m_kAction = nullptr;
    CGUIDataPool::Set(DP(1), CGUIValue(5), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(2, s_iCallbackCalls);
    EXPECT_EQ("5", s_kCallbackValue);

    CGUIDataPool::UnregisterCallback(DP(1));
    CGUIDataPool::Set(DP(1), CGUIValue(6), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(2, s_iCallbackCalls);
    // The first item comes from binding, as the record is not cleared here. "1=text" shows that a
    // delivery is recorded before the connector's action alters the copy, and "1=6" that removing
    // the callback leaves the connector bound.
    EXPECT_EQ(Strings({"1=0", "1=text", "1=5", "1=6"}), kConnector.Seen());
}

TEST_F(DataPoolTest, ObjectsWriteValuesBackToEveryBoundEntry)
{
    CGUIDataPool::SetNOFDataPoolResources(3);
    RecordingConnector kConnector;
    CGUIDataPool::Register(DP(1), &kConnector);
    CGUIDataPool::Register(DP(2), &kConnector);
    kConnector.m_kDeliveries.clear();

    // The connector names no ID: the value goes to the entries it is registered with. Those
    // entries are queued as by any Set, so the connector later gets its own value back.
    kConnector.NotifyObservers(CGUIValue(42), nullptr, 0, 0);
    EXPECT_EQ("42", Value(1));
    EXPECT_EQ("42", Value(2));
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"1=42", "2=42"}), kConnector.Seen());

    // Write-back of a place past the end of an entry changes nothing there.
    CGUIDataPool::SetQuantity(DP(2), 2, 1, true);
    // Entry 2 now has two columns and entry 1 still has one, so column 1 exists in entry 2 alone.
    kConnector.NotifyObservers(CGUIValue(43), nullptr, 1, 0);
    EXPECT_EQ("42", Value(1));
    EXPECT_EQ("43", Value(2, 1, 0));
}

TEST_F(DataPoolTest, GetUpdatePushesBoundEntriesInIDOrder)
{
    CGUIDataPool::SetNOFDataPoolResources(5);
    CGUIDataPool::Set(DP(2), CGUIValue(2), 0, 0);
    CGUIDataPool::Set(DP(4), CGUIValue(4), 0, 0);
    RecordingConnector kConnector;
    // Neither a connector without bindings nor a null pointer leads to a delivery.
    CGUIDataPool::GetUpdate(&kConnector);
    CGUIDataPool::GetUpdate(nullptr);
    EXPECT_TRUE(kConnector.m_kDeliveries.empty());

    // Entry 4 is bound before entry 2, so the order expected below, 2 and then 4, follows from the
    // IDs and not from the order of binding.
    CGUIDataPool::Register(DP(4), &kConnector);
    CGUIDataPool::Register(DP(2), &kConnector);
    kConnector.m_kDeliveries.clear();
    // No ProcessNotifications is needed: GetUpdate delivers the present values itself.
    CGUIDataPool::GetUpdate(&kConnector);
    EXPECT_EQ(Strings({"2=2", "4=4"}), kConnector.Seen());
}

TEST_F(DataPoolTest, ThrowingObserverDropsWhatWasDeliveredInThePass)
{
    CGUIDataPool::SetNOFDataPoolResources(4);
    RecordingConnector kConnector;
    kConnector.RegisterToFirstThree();
    kConnector.m_kAction = [](CDataPoolEntry& rkEntry)
    {
        if (rkEntry.GetDataPoolID() == 2)
        {
            throw CGUIException();
        }
    };
    for (int i = 1; i <= 3; ++i)
    {
        CGUIDataPool::Set(DP(i), CGUIValue(i * 10), 0, 0);
    }
    // The observer's exception travels through the pass to the caller.
    EXPECT_THROW(CGUIDataPool::ProcessNotifications(), CGUIException);
    // Entry 2 was recorded before its action threw. It leaves the queue together with entry 1,
    // although its delivery did not end normally, and entry 3 stays queued.
    EXPECT_EQ(Strings({"1=10", "2=20"}), kConnector.Seen());
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());

    // The action is still set, but it throws for entry 2 alone, and that entry is no longer
    // queued. The pass goes on with entry 3.
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"1=10", "2=20", "3=30"}), kConnector.Seen());
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    // The lock was given back: setting still works.
    CGUIDataPool::Set(DP(1), CGUIValue(11), 0, 0);
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());
}

TEST_F(DataPoolTest, DeliverySurvivesObserversThatDeleteEntriesAndConnectors)
{
    CGUIDataPool::SetNOFDataPoolResources(4);
    // Made on the heap because the first connector deletes it during delivery. It is bound to
    // entry 1 after kFirst, so it goes away just before its own turn.
    RecordingConnector* pkSecond = new RecordingConnector();
    RecordingConnector kFirst;
    CGUIDataPool::Register(DP(1), &kFirst);
    CGUIDataPool::Register(DP(1), pkSecond);
    CGUIDataPool::Register(DP(3), &kFirst);
    CGUIDataPool::Register(DP(2), &kFirst);
    kFirst.m_kDeliveries.clear();
    // Captures the pointer by reference, so that setting it to null is seen in the test as well.
    kFirst.m_kAction = [&pkSecond](CDataPoolEntry& rkEntry)
    {
        if (rkEntry.GetDataPoolID() == 1)
        {
            // Drops the next connector of this entry and the entries after entry 2.
            delete pkSecond;
            pkSecond = nullptr;
            // Length 3 keeps the IDs 0 to 2. Entry 3 is queued between 1 and 2, so the pass has to
            // step over an entry destroyed while it waited.
            CGUIDataPool::SetNOFDataPoolResources(3);
        }
    };
    CGUIDataPool::Set(DP(1), CGUIValue(1), 0, 0);
    CGUIDataPool::Set(DP(3), CGUIValue(3), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(2), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"1=1", "2=2"}), kFirst.Seen());
    // The binding to entry 3 ended with that entry; those to 1 and 2 remain.
    EXPECT_EQ(2u, kFirst.GetNOFSubjects());
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());

    // An entry that deletes itself through its own delivery.
    kFirst.m_kDeliveries.clear();
    kFirst.m_kAction = [](CDataPoolEntry& rkEntry)
    {
        if (rkEntry.GetDataPoolID() == 2)
        {
            // Leaves entry 0 alone: entry 2 is destroyed during its own delivery and entry 1 while
            // still queued, so the 6 set for it is not delivered.
            CGUIDataPool::SetNOFDataPoolResources(1);
        }
    };
    CGUIDataPool::Set(DP(2), CGUIValue(5), 0, 0);
    CGUIDataPool::Set(DP(1), CGUIValue(6), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"2=5"}), kFirst.Seen());
    EXPECT_EQ(0u, kFirst.GetNOFSubjects());
}

TEST_F(DataPoolTest, ResizingKeepsEntriesBelowTheNewLength)
{
    // A fresh pool has one entry, ID 0, which is why the two dynamic entries below get the IDs 1
    // and 2.
    EXPECT_EQ(1u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ(DP(1), CGUIDataPool::RegisterDynamicDataPoolResource());
    EXPECT_EQ(DP(2), CGUIDataPool::RegisterDynamicDataPoolResource());
    CDataPoolEntry* pkEntry = nullptr;
    CGUIDataPool::Get(DP(2), &pkEntry);
    ASSERT_NE(nullptr, pkEntry);
    EXPECT_EQ(DP(2), pkEntry->GetDataPoolID());

    CGUIDataPool::Set(DP(0), CGUIValue(100), 0, 0);
    CGUIDataPool::Set(DP(2), CGUIValue(102), 0, 0);
    CGUIDataPool::AutoRegister(DP(2), static_cast<ObjectHandle_t>(9));
    RecordingConnector kConnector;
    CGUIDataPool::Register(DP(0), &kConnector);
    CGUIDataPool::Register(DP(2), &kConnector);
    kConnector.m_kDeliveries.clear();

    // Clear goes back to length 1, not 0. Entry 0 keeps its 100 and its binding, while entry 2
    // goes with its binding and registration, and the queue is emptied although both had changes
    // waiting.
    CGUIDataPool::Clear();
    EXPECT_EQ(1u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ("100", Value(0));
    EXPECT_EQ(1u, kConnector.GetNOFSubjects());
    EXPECT_FALSE(CGUIDataPool::HasPendingNotifications());
    EXPECT_TRUE(AutoRegistered(2).empty());
    // Object 9's registrations went whole: it is registered afresh.
    CGUIDataPool::AutoRegister(DP(0), static_cast<ObjectHandle_t>(9));
    EXPECT_EQ(std::vector<int>({9}), AutoRegistered(0));
    // The entry that stays was taken out of the queue with the rest, so it is queued again.
    CGUIDataPool::Set(DP(0), CGUIValue(101), 0, 0);
    EXPECT_TRUE(CGUIDataPool::HasPendingNotifications());
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"0=101"}), kConnector.Seen());
    kConnector.m_kDeliveries.clear();

    // Growing again makes new entries: entry 2 holds 0, not the 102 of the entry that had this ID
    // before.
    CGUIDataPool::SetNOFDataPoolResources(3);
    EXPECT_EQ("0", Value(2));
    // Length 0 takes entry 0 as well, which Clear leaves in place, and with it the connector's
    // last binding.
    CGUIDataPool::SetNOFDataPoolResources(0);
    EXPECT_EQ(0u, CGUIDataPool::GetNOFDataPoolResources());
    EXPECT_EQ("<unset>", Value(0));
    EXPECT_EQ(0u, kConnector.GetNOFSubjects());
}

TEST_F(DataPoolTest, ReplacedEntryTakesOverBindingsAndCallback)
{
    CGUIDataPool::SetNOFDataPoolResources(2);
    CGUIDataPool::Set(DP(1), CGUIValue(1), 0, 0);
    CGUIDataPool::Register(DP(1), &RecordCallback);
    RecordingConnector kConnector;
    CGUIDataPool::Register(DP(1), &kConnector);
    kConnector.m_kDeliveries.clear();
    s_iCallbackCalls = 0;

    CDataPoolEntry* pkNew = new CDataPoolEntry(CGUIValue(Zt_String("new"), CGUIValue::TYPE_STRING));
    // The pool takes over pkNew, so the test does not delete it. The new entry is given the ID 1
    // and is queued, which the pass below shows.
    CGUIDataPool::SetDataPoolEntry(DP(1), pkNew);
    EXPECT_EQ(DP(1), pkNew->GetDataPoolID());
    EXPECT_EQ("new", Value(1));
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Strings({"1=new"}), kConnector.Seen());
    EXPECT_EQ(1, s_iCallbackCalls);

    // Write-back reaches the new entry.
    kConnector.NotifyObservers(CGUIValue(7), nullptr, 0, 0);
    EXPECT_EQ("7", Value(1));

    // An entry the pool owns already is refused.
    CGUIDataPool::SetDataPoolEntry(DP(0), pkNew);
    EXPECT_TRUE(
        Logged("ERROR: CGUIDataPool::SetDataPoolEntry: The supplied DataPoolEntry is already owned by the "
               "DataPool. Ignored, \n"));
    CDataPoolEntry* pkEntry = nullptr;
    CGUIDataPool::Get(DP(1), &pkEntry);
    EXPECT_EQ(pkNew, pkEntry);
    // ID 5 is outside this pool of two, so the entry is not taken over and the test has to delete
    // it itself.
    CDataPoolEntry* pkOutside = new CDataPoolEntry();
    CGUIDataPool::SetDataPoolEntry(DP(5), pkOutside);
    delete pkOutside;
}

TEST_F(DataPoolTest, AutoRegistrationsAreKeptPerObject)
{
    CGUIDataPool::SetNOFDataPoolResources(4);
    CGUIDataPool::AutoRegister(DP(1), static_cast<ObjectHandle_t>(7));
    CGUIDataPool::AutoRegister(DP(1), static_cast<ObjectHandle_t>(5));
    CGUIDataPool::AutoRegister(DP(2), static_cast<ObjectHandle_t>(7));
    // Repeats the first registration and adds nothing: object 7 is listed once and keeps its place
    // before object 5.
    CGUIDataPool::AutoRegister(DP(1), static_cast<ObjectHandle_t>(7));
    EXPECT_EQ(std::vector<int>({7, 5}), AutoRegistered(1));
    EXPECT_EQ(std::vector<int>({7}), AutoRegistered(2));

    // Takes object 7 from entry 1 alone; entry 2 still has it until its own removal below.
    CGUIDataPool::RemoveAutoRegister(DP(1), static_cast<ObjectHandle_t>(7));
    // Object 8 was not registered, and removing it changes nothing.
    CGUIDataPool::RemoveAutoRegister(DP(1), static_cast<ObjectHandle_t>(8));
    EXPECT_EQ(std::vector<int>({5}), AutoRegistered(1));
    CGUIDataPool::RemoveAutoRegister(DP(2), static_cast<ObjectHandle_t>(7));
    EXPECT_TRUE(AutoRegistered(2).empty());
    // The element of object 7 went with its last entry: a new one comes after object 5's.
    CGUIDataPool::AutoRegister(DP(1), static_cast<ObjectHandle_t>(7));
    EXPECT_EQ(std::vector<int>({5, 7}), AutoRegistered(1));
}
