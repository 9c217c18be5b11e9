/*
 * Checks a table of colour slots in which each slot holds either a literal colour or the ID of a
 * global property whose colour it follows. Values set through the properties service travel to the
 * observer, which refreshes its bound slots and calls OnColorPropertyChange; the tests read the
 * slots and count those calls. The service is shared global state, so the fixture deletes it
 * around each test. The tests also cover when an observation starts, moves and ends, including the
 * death or copying of either side.
 */
#include <gtest/gtest.h>

#include "support/TraceRecorder.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIValue.h"
#include "resources/CGUIProperties.h"
#include "zt/CGUIException.h"

namespace
{
// Both IDs are negative and accepted by the service, whereas the last test shows -19, 1 and 100
// being rejected.
const GlobalProperty_t ePropA = GlobalProperty_t(-5);
const GlobalProperty_t ePropB = GlobalProperty_t(-9);

// Counts the callbacks per observer, not per slot, which lets the tests tell whether an
// observation still exists.
class Slots : public CGUIColorPropertyObserver
{
public:
    void OnColorPropertyChange() override { m_iChanges++; }
    int m_iChanges = 0;
};

CGUIProperties& Properties()
{
    return CGUIComponentManager::GetInstance().GetProperties();
}

void SetColor(GlobalProperty_t eID, unsigned int uiColor)
{
    Properties().SetGlobalProperty(eID, CGUIValue(uiColor));
}

// A fresh properties service per test.
class ColorPropertyObserverTest : public ::testing::Test
{
protected:
    // Deleting the service on both sides of a test keeps property values and observers from
    // passing between tests. The next GetProperties call works on a new service.
    void SetUp() override { CGUIComponentManager::GetInstance().DeleteProperties(); }
    void TearDown() override { CGUIComponentManager::GetInstance().DeleteProperties(); }
};
} // namespace

TEST_F(ColorPropertyObserverTest, SlotsGrowAndReadAsLiteralOrProperty)
{
    Slots kSlots;
    EXPECT_EQ(0u, kSlots.AddColorProperty(false, 0xFF000000u, GlobalProperty_t(0)));
    EXPECT_EQ(1u, kSlots.AddColorProperty(false, 0x12345678u, GlobalProperty_t(0)));
    // The form with an index grows the table as far as that slot. Here slots 2 and 3 come into
    // being as well, and an untouched one reads as 0.
    kSlots.AddColorProperty(4, false, 0xAA, GlobalProperty_t(0));
    EXPECT_EQ(0x12345678u, kSlots.GetColorValue(1));
    EXPECT_EQ(0u, kSlots.GetColorValue(3));
    EXPECT_EQ(0xAAu, kSlots.GetColorValue(4));

    EXPECT_EQ(ColorValue_t(0, 0xFF000000u), kSlots.GetColorProperty(0));
    SetColor(ePropA, 0xFF00FF00u);
    kSlots.SetColorProperty(2, ePropA);
    // A ColorValue_t holds a kind and a number: kind 0 carries the colour itself, kind 1 the
    // property ID cast to unsigned, so -5 is stored as 0xFFFFFFFB.
    EXPECT_EQ(ColorValue_t(1, static_cast<unsigned int>(-5)), kSlots.GetColorProperty(2));
    EXPECT_EQ(0xFF00FF00u, kSlots.GetColorValue(2));
}

TEST_F(ColorPropertyObserverTest, IndexBeyondTheTableDoesNothing)
{
    Slots kSlots;
    kSlots.AddColorProperty(false, 0x11, GlobalProperty_t(0));
    // The table has one slot, so index 5 is out of range for every call below. Setters must not
    // grow the table, and getters answer with 0 or a literal 0.
    kSlots.SetColorProperty(5, 0x22u);
    kSlots.SetColorProperty(5, ePropA);
    kSlots.RemoveColorProperty(5);
    kSlots.UpdateColorValue(5);
    EXPECT_EQ(0u, kSlots.GetColorValue(5));
    EXPECT_EQ(ColorValue_t(0, 0), kSlots.GetColorProperty(5));
    // A slot that does not exist counts as not using any property.
    EXPECT_TRUE(kSlots.PropertyNotUsed(5));
    EXPECT_EQ(0x11u, kSlots.GetColorValue(0));
}

TEST_F(ColorPropertyObserverTest, BoundSlotFollowsEveryPropertyChange)
{
    Slots kSlots;
    kSlots.AddColorProperty(false, 0, GlobalProperty_t(0));
    kSlots.AddColorProperty(false, 0x77, GlobalProperty_t(0));
    SetColor(ePropA, 0xFF112233u);
    kSlots.SetColorProperty(0, ePropA);
    EXPECT_EQ(0xFF112233u, kSlots.GetColorValue(0));

    SetColor(ePropA, 0xFF445566u);
    EXPECT_EQ(0xFF445566u, kSlots.GetColorValue(0));
    EXPECT_EQ(0x77u, kSlots.GetColorValue(1));
    // Binding the slot did not call back; only the SetColor after it did, hence 1.
    EXPECT_EQ(1, kSlots.m_iChanges);

    // Setting the same value again still notifies.
    SetColor(ePropA, 0xFF445566u);
    EXPECT_EQ(2, kSlots.m_iChanges);
}

TEST_F(ColorPropertyObserverTest, LiteralSlotKeepsObservationWhileAnotherSlotHoldsTheProperty)
{
    Slots kSlots;
    kSlots.AddColorProperty(false, 0, GlobalProperty_t(0));
    kSlots.AddColorProperty(false, 0, GlobalProperty_t(0));
    SetColor(ePropA, 0xFF000001u);
    kSlots.SetColorProperty(0, ePropA);
    kSlots.SetColorProperty(1, ePropA);

    // Slot 0 becomes literal while slot 1 still follows ePropA, so the observation must not be
    // dropped with it.
    kSlots.SetColorProperty(0, 0xFFFFFFFFu);
    EXPECT_EQ(ColorValue_t(0, 0xFFFFFFFFu), kSlots.GetColorProperty(0));
    // Slot 0 now shows a literal, yet the answer is false because slot 1 still holds the same
    // property.
    EXPECT_FALSE(kSlots.PropertyNotUsed(0));

    SetColor(ePropA, 0xFF000002u);
    EXPECT_EQ(0xFF000002u, kSlots.GetColorValue(1));
    EXPECT_EQ(0xFFFFFFFFu, kSlots.GetColorValue(0));
    // One SetColor gives one callback, although two slots had been bound to the property.
    EXPECT_EQ(1, kSlots.m_iChanges);

    // Made literal in turn, each slot still sees the other's ID: both keep it, the
    // observation stays, and the literal colours are left alone.
    kSlots.SetColorProperty(1, 0x10u);
    kSlots.SetColorProperty(0, 0x20u);
    SetColor(ePropA, 0xFF000003u);
    EXPECT_EQ(2, kSlots.m_iChanges);
    EXPECT_EQ(0x10u, kSlots.GetColorValue(1));
    EXPECT_EQ(0x20u, kSlots.GetColorValue(0));
}

TEST_F(ColorPropertyObserverTest, RebindingMovesTheObservation)
{
    Slots kSlots;
    kSlots.AddColorProperty(false, 0, GlobalProperty_t(0));
    SetColor(ePropA, 0xA0u);
    SetColor(ePropB, 0xB0u);
    kSlots.SetColorProperty(0, ePropA);
    // Binding to ePropB must end the observation of ePropA, which the count of 0 after the next
    // change of ePropA proves.
    kSlots.SetColorProperty(0, ePropB);
    EXPECT_EQ(0xB0u, kSlots.GetColorValue(0));

    SetColor(ePropA, 0xA1u);
    EXPECT_EQ(0, kSlots.m_iChanges);
    SetColor(ePropB, 0xB1u);
    EXPECT_EQ(1, kSlots.m_iChanges);
    EXPECT_EQ(0xB1u, kSlots.GetColorValue(0));
}

TEST_F(ColorPropertyObserverTest, ColorValueKindSelectsTheForm)
{
    Slots kSlots;
    kSlots.AddColorProperty(false, 0x55, GlobalProperty_t(0));
    // Kind 2 is neither a literal nor a property, so the call is ignored and the slot keeps 0x55.
    kSlots.SetColorProperty(0, ColorValue_t(2, 0x99));
    EXPECT_EQ(ColorValue_t(0, 0x55), kSlots.GetColorProperty(0));

    kSlots.SetColorProperty(0, ColorValue_t(0, 0x66));
    EXPECT_EQ(ColorValue_t(0, 0x66), kSlots.GetColorProperty(0));

    SetColor(ePropB, 0xFF0000FFu);
    kSlots.SetColorProperty(0, ColorValue_t(1, static_cast<unsigned int>(ePropB)));
    EXPECT_EQ(ColorValue_t(1, static_cast<unsigned int>(ePropB)), kSlots.GetColorProperty(0));
    EXPECT_EQ(0xFF0000FFu, kSlots.GetColorValue(0));
}

TEST_F(ColorPropertyObserverTest, RemovedSlotIsClearedAndStopsObserving)
{
    Slots kSlots;
    kSlots.AddColorProperty(false, 0, GlobalProperty_t(0));
    SetColor(ePropA, 0x1u);
    kSlots.SetColorProperty(0, ePropA);
    kSlots.RemoveColorProperty(0);
    // Removal resets the slot to a literal 0 but leaves the slot itself readable.
    EXPECT_EQ(ColorValue_t(0, 0), kSlots.GetColorProperty(0));
    SetColor(ePropA, 0x2u);
    EXPECT_EQ(0, kSlots.m_iChanges);
    EXPECT_EQ(0u, kSlots.GetColorValue(0));
}

TEST_F(ColorPropertyObserverTest, DyingObserverOrServiceDetachesTheOther)
{
    Slots* pkSlots = new Slots();
    pkSlots->AddColorProperty(false, 0, GlobalProperty_t(0));
    pkSlots->SetColorProperty(0, ePropA);
    delete pkSlots;
    // If the destructor had not withdrawn the observer, this change would call into freed memory.
    SetColor(ePropA, 0x3u);

    Slots kSlots;
    kSlots.AddColorProperty(false, 0, GlobalProperty_t(0));
    kSlots.SetColorProperty(0, ePropA);
    // kSlots outlives the service it was bound to, so the link has to be cut from the service's
    // side here.
    CGUIComponentManager::GetInstance().DeleteProperties();
    // A new service starts without the old observation.
    SetColor(ePropA, 0x4u);
    EXPECT_EQ(0, kSlots.m_iChanges);
}

TEST_F(ColorPropertyObserverTest, CopyObservesTheSamePropertiesOnItsOwn)
{
    Slots kOriginal;
    kOriginal.AddColorProperty(false, 0x42, GlobalProperty_t(0));
    kOriginal.AddColorProperty(false, 0, GlobalProperty_t(0));
    SetColor(ePropA, 0x1u);
    kOriginal.SetColorProperty(1, ePropA);
    {
        // The copy lives only in this block. Its destruction must end its own observation and
        // leave that of kOriginal working, as the last SetColor checks.
        Slots kCopy(kOriginal);
        EXPECT_EQ(ColorValue_t(0, 0x42), kCopy.GetColorProperty(0));
        EXPECT_EQ(ColorValue_t(1, static_cast<unsigned int>(ePropA)), kCopy.GetColorProperty(1));
        SetColor(ePropA, 0x2u);
        EXPECT_EQ(0x2u, kCopy.GetColorValue(1));
    }
    SetColor(ePropA, 0x3u);
    EXPECT_EQ(0x3u, kOriginal.GetColorValue(1));
}

TEST_F(ColorPropertyObserverTest, InvalidPropertyIDsAreLogged)
{
    TraceRecorder kRecorder;
    // An invalid ID is logged by all three calls, but only GetGlobalProperty also throws, having
    // no value to return. The other two simply return.
    Properties().SetGlobalProperty(GlobalProperty_t(-19), CGUIValue(1));
    EXPECT_THROW(Properties().GetGlobalProperty(GlobalProperty_t(1)), CGUIException);
    Properties().AddObserver(GlobalProperty_t(100), nullptr);
    const std::vector<std::string> kExpected = {
        "ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID -19.\n",
        "ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID 1.\n",
        "ERROR: CGUIProperties::AddObserver: Invalid property ID 100.\n"};
    // The whole list is compared, so any further trace line written meanwhile would fail the test.
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
    EXPECT_EQ(19u, Properties().GetNOFProperties());
}
