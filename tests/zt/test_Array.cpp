/*
 * Checks a growable array and the stack class beside it through contents, block addresses,
 * allocation counts and object lifetimes. The helpers turn lists into arrays and back, so that
 * expectations read as plain values. Three small element types steer the tests from below: one
 * counts its living objects, and two replace their own array allocation so that growth can be made
 * to fail. The counter and the refusal flag are static and shared between tests, so a test has to
 * leave them at zero and false.
 */
#include "zt/CGUIException.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TArrayStack.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <new>
#include <string>
#include <vector>

namespace
{
// Reads through GetQuantity and operator[] alone, so room the array keeps behind its quantity
// never shows in a comparison.
template <typename T> std::vector<T> Contents(Zt_TArray<T> const& a)
{
    std::vector<T> v;
    for (unsigned int i = 0; i < a.GetQuantity(); ++i)
    {
        v.push_back(a[i]);
    }
    return v;
}

// Sizes the array once and then assigns by index, so no append growth has happened before a test
// starts its own resizing.
Zt_TArray<int> MakeArray(std::initializer_list<int> values)
{
    Zt_TArray<int> a(static_cast<unsigned int>(values.size()));
    unsigned int i = 0;
    for (int v : values)
    {
        a[i++] = v;
    }
    return a;
}

// Counts live objects, so a missed destruction or a double one shows.
struct Tracked
{
    // Both constructors add one and the destructor takes one away, so the value returns to 0 once
    // the last element is gone. A negative value would mean a double destruction.
    static int ms_iLive;
    std::string m_kText;
    Tracked() : m_kText("default") { ++ms_iLive; }
    Tracked(Tracked const& o) : m_kText(o.m_kText) { ++ms_iLive; }
    // Assignment neither begins nor ends an object, so it leaves the counter alone.
    Tracked& operator=(Tracked const&) = default;
    ~Tracked() { --ms_iLive; }
};
int Tracked::ms_iLive = 0;

// An element type whose array allocation can be made to fail.
struct Refusing
{
    // Holds for every Refusing array at once. The tests raise it only around the calls that must
    // fail and lower it before they check results.
    static bool ms_bRefuse;
    int m_iValue;
    // A noexcept allocation function that returns null makes the new expression yield null without
    // constructing elements. Only an allocation in the nothrow form reaches this overload.
    static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
    {
        return ms_bRefuse ? nullptr : ::operator new[](size, std::nothrow);
    }
    // Blocks come from the global array allocation, so they have to go back to its counterpart.
    static void operator delete[](void* p) noexcept { ::operator delete[](p); }
};
bool Refusing::ms_bRefuse = false;

// An element type whose blocks cannot hold more than 100 elements.
struct Bounded
{
    int m_iValue;
    static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
    {
        // With 4-byte ints the limit is 400 bytes: 100 elements pass, and 101 elements need 404
        // bytes and get null.
        return size > 100 * sizeof(int) ? nullptr : ::operator new[](size, std::nothrow);
    }
    static void operator delete[](void* p) noexcept { ::operator delete[](p); }
};

// At 1 MiB per element a modest count already exceeds a 32-bit byte size, so the size check can be
// tested without large index values.
struct Huge
{
    char m_acBytes[1 << 20];
};
} // namespace

// With keep, {1, 2} resized to 5 reads 1, 2, 0, 0, 0. Without keep, a changed quantity drops the
// old values, so {1, 2} resized to 4 reads four zeros.
TEST(ZtTArray, SetQuantityResizesExactly)
{
    struct Case
    {
        std::initializer_list<int> start;
        unsigned int quantity;
        bool keep;
        std::vector<int> expected;
    } const cases[] = {
        {{1, 2, 3, 4, 5}, 3, true, {1, 2, 3}},
        {{1, 2}, 5, true, {1, 2, 0, 0, 0}},
        {{1, 2}, 4, false, {0, 0, 0, 0}},
        {{1, 2, 3}, 3, false, {1, 2, 3}}, // same quantity keeps contents even without keep
        {{1, 2, 3}, 0, true, {}},
        {{}, 2, false, {0, 0}},
    };
    for (Case const& c : cases)
    {
        Zt_TArray<int> a = MakeArray(c.start);
        EXPECT_TRUE(a.SetQuantity(c.quantity, c.keep));
        EXPECT_EQ(a.GetQuantity(), c.quantity);
        EXPECT_EQ(Contents(a), c.expected) << c.quantity << (c.keep ? " keep" : "");
    }
}

TEST(ZtTArray, ZeroQuantityFreesTheBlockAndLaterGrowthAllocatesAgain)
{
    // The counter falls again when a block is freed, so it is compared with a starting value
    // instead of an absolute number.
    unsigned long long const allocsBefore = Zt_GetNumAllocs();
    Zt_TArray<int> a(4);
    EXPECT_EQ(Zt_GetNumAllocs(), allocsBefore + 1);
    a.SetQuantity(0, true);
    EXPECT_EQ(Zt_GetNumAllocs(), allocsBefore);
    a.SetQuantity(2, true);
    EXPECT_EQ(Zt_GetNumAllocs(), allocsBefore + 1);
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 0}));
}

TEST(ZtTArray, ConstructorAdoptsAGivenBlock)
{
    unsigned long long const allocsBefore = Zt_GetNumAllocs();
    {
        // The array becomes the owner of the block. Nothing here deletes it, yet the count is back
        // at its starting value after the scope.
        Zt_TArray<int> adopted(3, new int[3]{7, 8, 9});
        EXPECT_EQ(Contents(adopted), (std::vector<int>{7, 8, 9}));
        // A block given with quantity 0 is freed rather than leaked.
        Zt_TArray<int> ignored(0, new int[4]);
        EXPECT_EQ(ignored.GetQuantity(), 0u);
        Zt_TArray<double> zeroed(3);
        EXPECT_EQ(zeroed[0] + zeroed[1] + zeroed[2], 0.0);
    }
    // Has to stand after the closing brace, because the blocks are released only when the three
    // arrays are destroyed.
    EXPECT_EQ(Zt_GetNumAllocs(), allocsBefore);
}

TEST(ZtTArray, ElementsWithConstructorsAreCopiedAndDestroyedOnce)
{
    // The counts below are absolute, so an object left over from an earlier test would falsify
    // them all.
    ASSERT_EQ(Tracked::ms_iLive, 0);
    {
        Zt_TArray<Tracked> a(2);
        EXPECT_EQ(a[1].m_kText, "default");
        a[0].m_kText = "first";
        a[1].m_kText = "second";
        ASSERT_TRUE(a.SetQuantity(3, true));
        // Two elements moved to a new block plus one default element make 3. Old elements left
        // alive would show as 5.
        EXPECT_EQ(Tracked::ms_iLive, 3);
        EXPECT_EQ(a[0].m_kText, "first");
        EXPECT_EQ(a[1].m_kText, "second");
        EXPECT_EQ(a[2].m_kText, "default");

        Zt_TArray<Tracked> copy(a);
        // Changing the copy must not reach the source, which proves that the elements were
        // duplicated and the block is not shared.
        copy[0].m_kText = "changed";
        EXPECT_EQ(a[0].m_kText, "first");
        EXPECT_EQ(Tracked::ms_iLive, 6);

        ASSERT_TRUE(a.SetQuantity(1, true));
        // One element is left in the shrunken array and three in the copy, which makes 4.
        EXPECT_EQ(Tracked::ms_iLive, 4);
        // Assigns three elements over an array of one, so the target has to grow and take the
        // longer quantity.
        a = copy;
        EXPECT_EQ(a.GetQuantity(), 3u);
        EXPECT_EQ(a[0].m_kText, "changed");
    }
    EXPECT_EQ(Tracked::ms_iLive, 0);
}

TEST(ZtTArray, AddElementAppendsACopy)
{
    Zt_TArray<int> a = MakeArray({4, 5});
    int& added = a.AddElement(6, true);
    // The returned reference names the stored element, not the argument. It is checked before the
    // next append, which may move the block and leave it dangling.
    EXPECT_EQ(&added, &a[2]);
    // The value may come from the array itself, whose block the growth replaces.
    a.AddElement(a[0], true);
    EXPECT_EQ(Contents(a), (std::vector<int>{4, 5, 6, 4}));
}

TEST(ZtTArray, OversizedRequestFailsWithoutAllocating)
{
    Zt_TArray<Huge> a(2);
    ASSERT_EQ(a.GetQuantity(), 2u);
    // A mark in the last element shows whether the refused resize touched the old contents.
    a[1].m_acBytes[5] = 42;
    unsigned long long const allocsBefore = Zt_GetNumAllocs();
    // 4096 elements of 1 MiB is 2^32 bytes: one byte past the 32-bit limit.
    EXPECT_FALSE(a.SetQuantity(4096, true));
    // An unchanged count means that no new block was left behind and the old one was not released.
    EXPECT_EQ(Zt_GetNumAllocs(), allocsBefore);
    EXPECT_EQ(a.GetQuantity(), 2u);
    EXPECT_EQ(a[1].m_acBytes[5], 42);

    // A constructor has no result to report failure with, so a refused size shows as quantity 0.
    Zt_TArray<Huge> direct(0xFFFFFFFFu);
    EXPECT_EQ(direct.GetQuantity(), 0u);
}

TEST(ZtTArray, FailedAllocationLeavesTheArrayUnchanged)
{
    Zt_TArray<Refusing> a(2);
    a[0].m_iValue = 11;
    a[1].m_iValue = 22;
    // From here on each growth or copy asks for a block and gets null, until the flag is lowered
    // again.
    Refusing::ms_bRefuse = true;
    bool const grown = a.SetQuantity(5, true);
    Refusing const value{33};
    // AddElement has to return a reference even when it cannot store the value. The checks below
    // read 33 through it while the quantity stays 2.
    Refusing& added = a.AddElement(value, true);
    // A copy that gets no block ends up empty and does not claim the source's quantity.
    Zt_TArray<Refusing> copy(a);
    Refusing::ms_bRefuse = false;

    EXPECT_FALSE(grown);
    EXPECT_EQ(a.GetQuantity(), 2u);
    EXPECT_EQ(a[0].m_iValue, 11);
    EXPECT_EQ(a[1].m_iValue, 22);
    EXPECT_EQ(added.m_iValue, 33);
    EXPECT_EQ(copy.GetQuantity(), 0u);
}

TEST(ZtTArray, AppendingMovesTheBlockRarely)
{
    Zt_TArray<int> a;
    unsigned int moves = 0;
    int const* last = nullptr;
    for (int i = 0; i < 5000; ++i)
    {
        a.AddElement(i, true);
        // The first append counts as a move too, since the remembered address starts as null.
        // Doubling from one element would reach 8192 after 14 blocks, so a limit of 20 leaves some
        // slack.
        if (&a[0] != last)
        {
            ++moves;
        }
        last = &a[0];
    }
    ASSERT_EQ(a.GetQuantity(), 5000u);
    for (unsigned int i = 0; i < 5000; ++i)
    {
        ASSERT_EQ(a[i], static_cast<int>(i));
    }
    // One move per append would make filling a table quadratic.
    EXPECT_LE(moves, 20u);
}

TEST(ZtTArray, SetQuantityUnfilledKeepsTheElementsAndLaterGrowthStartsZero)
{
    // Grown a step at a time with every new element written, through many blocks.
    Zt_TArray<int> a;
    for (unsigned int i = 0; i < 1000; ++i)
    {
        // New elements have no promised value after this call, so the loop writes all three places
        // before it drops the last two. In the first pass the quantity goes from 0 to 3 and back
        // to 1.
        ASSERT_TRUE(a.SetQuantityUnfilled(i + 3));
        a[i] = static_cast<int>(i);
        a[i + 1] = -1;
        a[i + 2] = -2;
        ASSERT_TRUE(a.SetQuantityUnfilled(i + 1));
    }
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i)
    {
        expected.push_back(i);
    }
    EXPECT_EQ(Contents(a), expected);

    // The elements written and dropped above lie behind the quantity; SetQuantity still brings
    // elements into range zero.
    ASSERT_TRUE(a.SetQuantity(1002, true));
    // The last pass left -1 at index 1000 and -2 at index 1001, so skipped clearing would show in
    // these two places.
    expected.resize(1002, 0);
    EXPECT_EQ(Contents(a), expected);
    ASSERT_TRUE(a.SetQuantity(10, true));
    ASSERT_TRUE(a.SetQuantity(12, true));
    // Mirrors the two resizes: cutting to 10 drops the values 10 and 11, and growing to 12 must
    // bring back zeros in their place.
    expected.resize(10);
    expected.resize(12, 0);
    EXPECT_EQ(Contents(a), expected);

    // Refused room leaves the array as it was.
    Zt_TArray<Refusing> r(2);
    r[0].m_iValue = 11;
    r[1].m_iValue = 22;
    // Raised only for the one call, so that the checks and later tests allocate normally.
    Refusing::ms_bRefuse = true;
    bool const grown = r.SetQuantityUnfilled(5);
    Refusing::ms_bRefuse = false;
    EXPECT_FALSE(grown);
    ASSERT_EQ(r.GetQuantity(), 2u);
    EXPECT_EQ(r[0].m_iValue + r[1].m_iValue, 33);
}

// Every case starts from the eight values 1 to 8, shrinks and then grows with keep. Shrinking to 7
// without keep clears the remaining elements as well, so growing to 8 gives eight zeros.
TEST(ZtTArray, ElementsComingBackIntoRangeStartInTheirDefaultState)
{
    struct Case
    {
        unsigned int shrinkTo;
        bool shrinkKeep;
        unsigned int growTo;
        std::vector<int> expected;
    } const cases[] = {
        {6, true, 8, {1, 2, 3, 4, 5, 6, 0, 0}},
        {7, false, 8, {0, 0, 0, 0, 0, 0, 0, 0}},
        {3, true, 5, {1, 2, 3, 0, 0}}, // well below the block: a fresh smaller one
        {7, true, 7, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (Case const& c : cases)
    {
        Zt_TArray<int> a = MakeArray({1, 2, 3, 4, 5, 6, 7, 8});
        ASSERT_TRUE(a.SetQuantity(c.shrinkTo, c.shrinkKeep));
        ASSERT_TRUE(a.SetQuantity(c.growTo, true));
        EXPECT_EQ(Contents(a), c.expected) << c.shrinkTo << (c.shrinkKeep ? " keep" : "");
    }

    // The same for elements with constructors: only elements in range are alive.
    ASSERT_EQ(Tracked::ms_iLive, 0);
    {
        Zt_TArray<Tracked> t;
        for (int i = 0; i < 40; ++i)
        {
            // The temporary is destroyed at the end of the statement, so the count afterwards is
            // exactly the number of stored elements.
            t.AddElement(Tracked(), true).m_kText = std::to_string(i);
            ASSERT_EQ(Tracked::ms_iLive, i + 1);
        }
        ASSERT_TRUE(t.SetQuantity(30, true));
        EXPECT_EQ(Tracked::ms_iLive, 30);
        ASSERT_TRUE(t.SetQuantity(32, true));
        // Growing from 30 to 32 has to construct two fresh elements, even if the block still has
        // room from the earlier 40.
        EXPECT_EQ(Tracked::ms_iLive, 32);
        EXPECT_EQ(t[29].m_kText, "29");
        EXPECT_EQ(t[30].m_kText, "default");
        // Without keep the elements that stay in range are reset too, which the text of element 0
        // shows below.
        ASSERT_TRUE(t.SetQuantity(20, false));
        EXPECT_EQ(Tracked::ms_iLive, 20);
        EXPECT_EQ(t[0].m_kText, "default");
    }
    EXPECT_EQ(Tracked::ms_iLive, 0);
}

TEST(ZtTArray, CopiesAndGrowthLeaveTheRoomBehindTheQuantityClear)
{
    struct Case
    {
        unsigned int targetQuantity; // appended one at a time, so the block has room
        unsigned int sourceQuantity;
        // Tells whether the assignment is expected to copy into the target's present block or to
        // replace it.
        bool sameBlock;
    } const cases[] = {
        {64, 40, true},                  // fits: copied into the block, the old elements behind it cleared
        {64, 64, true},  {64, 8, false}, // a mostly empty block gives way to an exact one
        {16, 40, false},                 // too large for the block
        {0, 5, false},
    };
    for (Case const& c : cases)
    {
        Zt_TArray<int> target;
        for (unsigned int i = 0; i < c.targetQuantity; ++i)
        {
            // The offset keeps the old values, 100 to 163, apart from the source's values, 1 to
            // 64, so a leftover cannot pass for a copied element.
            target.AddElement(static_cast<int>(i) + 100, true);
        }
        Zt_TArray<int> source(c.sourceQuantity);
        std::vector<int> expected;
        for (unsigned int i = 0; i < c.sourceQuantity; ++i)
        {
            source[i] = static_cast<int>(i) + 1;
            expected.push_back(source[i]);
        }
        // An empty target has no first element to take the address of. Null then differs from any
        // later block, which matches the expected false.
        int const* block = c.targetQuantity > 0 ? &target[0] : nullptr;
        target = source;
        EXPECT_EQ(Contents(target), expected) << c.targetQuantity << " <- " << c.sourceQuantity;
        EXPECT_EQ(&target[0] == block, c.sameBlock) << c.targetQuantity << " <- " << c.sourceQuantity;
        // Growing back one element at a time, over the old contents and into fresh room.
        unsigned int const grownTo =
            2 * (c.targetQuantity > c.sourceQuantity ? c.targetQuantity : c.sourceQuantity);
        // With 64 and 40 this runs from 40 to 128. Indexes 40 to 63 once held 140 to 163 and must
        // read zero when they come back.
        while (target.GetQuantity() < grownTo)
        {
            ASSERT_TRUE(target.SetQuantity(target.GetQuantity() + 1, true));
        }
        expected.resize(grownTo, 0);
        EXPECT_EQ(Contents(target), expected) << c.targetQuantity << " <- " << c.sourceQuantity;
    }
}

TEST(ZtTArray, MovesTakeTheBlock)
{
    Zt_TArray<Zt_String> a(2);
    a[0] = Zt_String("first");
    a[1] = Zt_String("second");
    // Remembered before the move: finding the same address afterwards proves that the strings were
    // not copied one by one.
    Zt_String const* block = &a[0];
    Zt_TArray<Zt_String> moved(std::move(a));
    EXPECT_EQ(a.GetQuantity(), 0u);
    ASSERT_EQ(moved.GetQuantity(), 2u);
    EXPECT_EQ(&moved[0], block);

    // Starts with five elements of its own, so the move assignment has to replace existing
    // contents.
    Zt_TArray<Zt_String> target(5);
    target = std::move(moved);
    EXPECT_EQ(moved.GetQuantity(), 0u);
    ASSERT_EQ(target.GetQuantity(), 2u);
    EXPECT_TRUE(target[1] == Zt_String("second"));
    // Growth carries the strings over into the new block.
    target.AddElement(Zt_String("third"), true);
    // The argument lives in the array that is growing, so its text must survive even if the
    // strings are carried to another block first.
    target.AddElement(target[0], true);
    ASSERT_EQ(target.GetQuantity(), 4u);
    EXPECT_TRUE(target[0] == Zt_String("first"));
    EXPECT_TRUE(target[3] == Zt_String("first"));
}

// An append that asks for spare room beyond 100 elements is refused here. It then has to try again
// with just the size it needs, or the later appends would fail although their elements fit.
TEST(ZtTArray, GrowthFallsBackToTheExactSizeWhenRoomAheadIsRefused)
{
    Zt_TArray<Bounded> a;
    for (int i = 0; i < 100; ++i)
    {
        a.AddElement(Bounded{i}, true);
        ASSERT_EQ(a.GetQuantity(), static_cast<unsigned int>(i + 1));
    }
    EXPECT_EQ(a[99].m_iValue, 99);
    EXPECT_EQ(a[0].m_iValue, 0);
    // Here the exact size itself is above the limit, so there is no smaller request left to try.
    EXPECT_FALSE(a.SetQuantity(101, true));
    EXPECT_EQ(a.GetQuantity(), 100u);
}

// The default step is 5, so the sixth push takes the capacity from 5 to 10. Popping lowers the
// quantity alone.
TEST(ZtTArrayStack, GrowsInStepsAndNeverShrinks)
{
    Zt_TArrayStack<int> s;
    for (int i = 1; i <= 5; ++i)
    {
        EXPECT_TRUE(s.Push(i));
    }
    EXPECT_EQ(s.GetCapacity(), 5u);
    s.Push(6);
    EXPECT_EQ(s.GetCapacity(), 10u);
    EXPECT_EQ(s.GetQuantity(), 6u);
    EXPECT_EQ(s.Top(), 6);
    EXPECT_EQ(s[0], 1);

    s.Pop();
    s.Pop();
    EXPECT_EQ(s.Top(), 4);
    EXPECT_EQ(s.GetQuantity(), 4u);
    EXPECT_EQ(s.GetCapacity(), 10u);
    // Top returns a reference to the element at quantity minus one, here index 3.
    s.Top() = 40;
    EXPECT_EQ(s[3], 40);
}

TEST(ZtTArrayStack, EmptyStackThrowsUnderflow)
{
    Zt_TArrayStack<int*> s;
    EXPECT_THROW(s.Top(), CGUIStackUnderflowException);
    EXPECT_THROW(s.Pop(), CGUIStackUnderflowException);
    int x = 0;
    s.Push(&x);
    s.Pop();
    // Catching the base class shows that handlers for it also receive the underflow, and gives
    // access to the report text.
    try
    {
        s.Pop();
        FAIL() << "no exception";
    }
    catch (CGUIException const& e)
    {
        EXPECT_TRUE(e.Report() == Zt_String("A CGUIException is thrown: "));
    }
    // Reaches the const form of Top, which has to check for an empty stack as well.
    Zt_TArrayStack<int*> const& constStack = s;
    EXPECT_THROW(constStack.Top(), CGUIStackUnderflowException);
}

// Adding a step of zero would never make room, so each push must still gain one place: two pushes
// give capacity 2.
TEST(ZtTArrayStack, StepZeroStillMakesRoom)
{
    Zt_TArrayStack<int> s(0);
    s.Push(1);
    s.Push(2);
    EXPECT_EQ(s.GetQuantity(), 2u);
    EXPECT_EQ(s.GetCapacity(), 2u);
    EXPECT_EQ(s.Top(), 2);
}
