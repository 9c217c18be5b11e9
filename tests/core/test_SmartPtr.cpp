/*
 * Exercises four pointer types: the intrusive SharedPtr, CGUIRefCntPtr, the single owner
 * CGUIAutoPtr and the watching CSafeGUIObjectPtr. Ownership is observed from outside, through
 * destructors that raise s_iDeleted or append an id to s_kDestroyed. Both are globals, so the
 * fixture zeroes the first before each of its tests and the CGUIAutoPtr test clears the second
 * itself. The CSafeGUIObjectPtr tests own nothing; they compare the size of the static pointer
 * list with its size at the start of the test.
 */
#include "core/CGUIAutoPtr.h"
#include "core/CSafeGUIObjectPtr.h"
#include "core/NSmartPtr.h"
#include "zt/Zt_MemoryFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Atomic because in the thread test the destructor may run on either worker thread.
std::atomic<int> s_iDeleted{0};

class CCounted : public NSmartPtr::RefCounted
{
public:
    ~CCounted() override { ++s_iDeleted; }
};

class CDerivedCounted : public CCounted
{
};

// A file that reports its destruction, to show deletion through Zt_File's virtual destructor.
class CCountedFile : public Zt_MemoryFile
{
public:
    // The buffer's 4 bytes are the file size that the CGUIRefCntPtr test reads back.
    CCountedFile() : Zt_MemoryFile(m_acBuffer, sizeof(m_acBuffer), 1) {}
    ~CCountedFile() override { ++s_iDeleted; }

private:
    char m_acBuffer[4] = {};
};

class SmartPtrTest : public ::testing::Test
{
protected:
    void SetUp() override { s_iDeleted = 0; }
};
} // namespace

TEST_F(SmartPtrTest, SharedPtrCountsOwnersAndDeletesOnce)
{
    // The raw pointer adds no reference. It serves to read the count and may be followed only
    // while some SharedPtr still owns the object.
    CCounted* pkObject = new CCounted;
    EXPECT_EQ(pkObject->GetRefCount(), 0);
    {
        NSmartPtr::SharedPtr<CCounted> kFirst(pkObject);
        EXPECT_EQ(pkObject->GetRefCount(), 1);
        {
            NSmartPtr::SharedPtr<CCounted> kSecond(kFirst);
            EXPECT_EQ(pkObject->GetRefCount(), 2);
            EXPECT_EQ(kSecond.Get(), pkObject);
            EXPECT_EQ(kSecond.operator->(), pkObject);
            EXPECT_EQ(&*kSecond, pkObject);
        }
        EXPECT_EQ(s_iDeleted, 0) << "survives the first owner";
        EXPECT_EQ(pkObject->GetRefCount(), 1);

        // Source and target are one pointer holding the sole reference. An assignment that
        // released before it added would delete the object here.
        auto& kSame = kFirst;
        kFirst = kSame;
        EXPECT_EQ(pkObject->GetRefCount(), 1) << "self-assignment";
        // Now two distinct pointers share the target, so assigning one to the other must leave the
        // count at 2. The same holds for assigning the raw pointer that is already held.
        const NSmartPtr::SharedPtr<CCounted> kAlias(kFirst);
        kFirst = kAlias;
        EXPECT_EQ(pkObject->GetRefCount(), 2) << "assigning the same target";
        kFirst = pkObject;
        EXPECT_EQ(pkObject->GetRefCount(), 2);
        EXPECT_EQ(s_iDeleted, 0);
    }
    EXPECT_EQ(s_iDeleted, 1);
}

TEST_F(SmartPtrTest, SharedPtrAssignmentMovesReferences)
{
    CCounted* pkA = new CCounted;
    CCounted* pkB = new CCounted;
    NSmartPtr::SharedPtr<CCounted> kA(pkA);
    NSmartPtr::SharedPtr<CCounted> kB(pkB);
    NSmartPtr::SharedPtr<CCounted> kOther(kB);

    // kA drops pkA, whose count falls from 1 to 0, and joins kB and kOther on pkB, which makes 3.
    kA = kB;
    EXPECT_EQ(s_iDeleted, 1) << "the old target lost its only owner";
    EXPECT_EQ(pkB->GetRefCount(), 3);

    kOther = nullptr;
    EXPECT_TRUE(kOther.IsNull());
    EXPECT_EQ(pkB->GetRefCount(), 2);

    NSmartPtr::SharedPtr<CCounted> kEmpty;
    EXPECT_TRUE(kEmpty.IsNull());
    // Assigning an empty pointer releases just as nullptr does. Only kA still holds pkB.
    kB = kEmpty;
    EXPECT_TRUE(kB.IsNull());
    EXPECT_EQ(pkB->GetRefCount(), 1);

    // The temporary pointer to the derived type gives up its reference at the end of the
    // statement, so the converted kBase is left as sole owner with a count of 1.
    NSmartPtr::SharedPtr<CCounted> kBase(NSmartPtr::SharedPtr<CDerivedCounted>(new CDerivedCounted));
    EXPECT_EQ(kBase->GetRefCount(), 1);
    // This deletes the derived object and gives pkB a second owner. Clearing kA therefore deletes
    // nothing, and clearing kBase brings the third deletion.
    kBase = kA;
    EXPECT_EQ(s_iDeleted, 2);
    kA = kEmpty;
    kBase = kEmpty;
    EXPECT_EQ(s_iDeleted, 3);
}

// Two threads copy and release the same object; whichever drops the last reference
// deletes it, exactly once.
TEST_F(SmartPtrTest, SharedPtrCountsAcrossThreads)
{
    const int ciRounds = 50;
    const int ciCopies = 2000;
    for (int iRound = 0; iRound < ciRounds; ++iRound)
    {
        CCounted* pkObject = new CCounted;
        NSmartPtr::SharedPtr<CCounted> kShared(pkObject);
        // kOwn is taken by value, so each thread holds its own reference for its whole run and the
        // object cannot die while the loop copies it.
        auto kWork = [](NSmartPtr::SharedPtr<CCounted> kOwn)
        {
            for (int i = 0; i < ciCopies; ++i)
            {
                NSmartPtr::SharedPtr<CCounted> kCopy(kOwn);
                NSmartPtr::SharedPtr<CCounted> kAssigned;
                kAssigned = kCopy;
            }
        };
        std::thread kFirst(kWork, kShared);
        std::thread kSecond(kWork, kShared);
        // Even rounds drop the main reference while the workers may still be running, so the last
        // release can fall to a worker. Odd rounds wait for both, which makes the main thread the
        // last owner and lets it read a settled count.
        if (iRound % 2 == 0)
        {
            // Leave the last references to the two threads.
            kShared = nullptr;
            kFirst.join();
            kSecond.join();
        }
        else
        {
            kFirst.join();
            kSecond.join();
            EXPECT_EQ(pkObject->GetRefCount(), 1);
            kShared = nullptr;
        }
        // Both threads are joined by now, so the total is final: one deletion per round, for
        // instance 3 after iRound 2.
        ASSERT_EQ(s_iDeleted, iRound + 1);
    }
}

TEST_F(SmartPtrTest, RefCntPtrDeletesTheHeldObjectWithTheLastHolder)
{
    {
        NSmartPtr::CGUIRefCntPtr<Zt_File> kEmpty;
        EXPECT_TRUE(kEmpty.IsNull());
        EXPECT_EQ(kEmpty.Get(), nullptr);

        CCountedFile* pkFile = new CCountedFile;
        NSmartPtr::CGUIRefCntPtr<Zt_File> kFirst(pkFile);
        EXPECT_EQ(kFirst.Get(), pkFile);
        EXPECT_EQ(kFirst->GetFilesize(), 4u);
        {
            NSmartPtr::CGUIRefCntPtr<Zt_File> kCopy(kFirst);
            NSmartPtr::CGUIRefCntPtr<Zt_File> kAssigned;
            kAssigned = kCopy;
            auto& kSame = kAssigned;
            kAssigned = kSame;
            EXPECT_EQ(kAssigned.Get(), pkFile);
        }
        EXPECT_EQ(s_iDeleted, 0);

        // kEmpty becomes a second holder first, so emptying kFirst must not delete the file. That
        // happens when kEmpty leaves the scope.
        kEmpty = kFirst;
        kFirst = NSmartPtr::CGUIRefCntPtr<Zt_File>();
        EXPECT_TRUE(kFirst.IsNull());
        EXPECT_EQ(s_iDeleted, 0);
        EXPECT_EQ(&*kEmpty, pkFile);
    }
    EXPECT_EQ(s_iDeleted, 1);

    NSmartPtr::CGUIRefCntPtr<Zt_File> kNull(static_cast<Zt_File*>(nullptr));
    EXPECT_TRUE(kNull.IsNull());
}

namespace
{
std::vector<int> s_kDestroyed;

struct CRecorded
{
    int m_iId = 0;
    ~CRecorded() { s_kDestroyed.push_back(m_iId); }
};
} // namespace

TEST_F(SmartPtrTest, AutoPtrDestroysSingleObjectsAndArrays)
{
    s_kDestroyed.clear();
    {
        // delete[] destroys elements from last to first, so the ids 1, 2, 3 are recorded as 3, 2,
        // 1. Destroying them as a single object would not give this record.
        CRecorded* pkArray = new CRecorded[3];
        for (int i = 0; i < 3; ++i)
        {
            pkArray[i].m_iId = i + 1;
        }
        CGUIAutoPtr<CRecorded> kArray(pkArray, true);
        EXPECT_TRUE(kArray.IsArray());
        EXPECT_EQ(kArray.Get(), pkArray);
    }
    EXPECT_EQ(s_kDestroyed, (std::vector<int>{3, 2, 1})) << "last element first";

    s_kDestroyed.clear();
    CGUIAutoPtr<CRecorded> kSingle(new CRecorded);
    kSingle->m_iId = 7;
    CRecorded* pkSame = kSingle.Get();
    // Destroying the old object here would leave kSingle holding a dangling pointer, since old and
    // new are the same.
    kSingle.Reset(pkSame);
    EXPECT_TRUE(s_kDestroyed.empty()) << "handing over the held pointer keeps it";
    // The replacement keeps its default id 0, which is the 0 recorded after the 7 when
    // DestroyPointer runs.
    kSingle.Reset(new CRecorded);
    EXPECT_EQ(s_kDestroyed, (std::vector<int>{7}));
    kSingle.DestroyPointer();
    EXPECT_EQ(kSingle.Get(), nullptr);
    EXPECT_EQ(s_kDestroyed, (std::vector<int>{7, 0}));
    kSingle.DestroyPointer();
    EXPECT_EQ(s_kDestroyed.size(), 2u) << "an empty pointer destroys nothing";

    {
        CGUIAutoPtr<Zt_File> kFile(new CCountedFile);
    }
    EXPECT_EQ(s_iDeleted, 1) << "a file goes through its virtual destructor";

    CGUIAutoPtr<char> kText(new char[16], true);
    kText.Get()[0] = 'x';
    kText.Reset();
    EXPECT_EQ(kText.Get(), nullptr);
}

namespace
{
// Stand-ins for GUI objects: only their addresses are used, never their contents.
alignas(16) unsigned char s_aucObjects[3][16];

// iIndex must be 0 to 2. The result may be compared and stored but not dereferenced, as no
// CGUIObject lives there.
CGUIObject* Object(int iIndex)
{
    return reinterpret_cast<CGUIObject*>(s_aucObjects[iIndex]);
}

bool IsRegistered(CSafeGUIObjectPtr* pkPointer)
{
    return CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList.GetFind(pkPointer).IsInsideList();
}

unsigned int Registered()
{
    return CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList.GetQuantity();
}
} // namespace

TEST(SafeGUIObjectPtrTest, PointersToADyingObjectBecomeNull)
{
    // The list is static and may already hold pointers from elsewhere, so counts are taken
    // relative to this base.
    const unsigned int uiBase = Registered();
    CSafeGUIObjectPtr kA1(Object(0));
    CSafeGUIObjectPtr kA2;
    kA2 = Object(0);
    CSafeGUIObjectPtr kB(Object(1));
    CSafeGUIObjectPtr kNull;
    // Four pointers were made, and the empty kNull counts too: registration does not depend on
    // having a target.
    EXPECT_EQ(Registered(), uiBase + 4);
    EXPECT_EQ(kA1.Get(), Object(0));
    EXPECT_TRUE(kA2 == Object(0));

    CSafeGUIObjectPtr::NotifyOfDestruction(Object(0));
    EXPECT_EQ(kA1.Get(), nullptr);
    EXPECT_EQ(kA2.Get(), nullptr);
    EXPECT_EQ(kB.Get(), Object(1)) << "another object's pointer is untouched";
    EXPECT_EQ(kNull.Get(), nullptr);
    EXPECT_EQ(Registered(), uiBase + 4) << "the pointers stay registered";

    kA1 = Object(2);
    CSafeGUIObjectPtr::NotifyOfDestruction(Object(2));
    EXPECT_EQ(kA1.Get(), nullptr) << "a pointer assigned anew is still watched";
}

TEST(SafeGUIObjectPtrTest, CopiesRegisterAndTheDeadUnregister)
{
    const unsigned int uiBase = Registered();
    CSafeGUIObjectPtr* pkOriginal = new CSafeGUIObjectPtr(Object(0));
    CSafeGUIObjectPtr kCopy(*pkOriginal);
    EXPECT_EQ(Registered(), uiBase + 2);
    EXPECT_TRUE(IsRegistered(&kCopy));
    CSafeGUIObjectPtr kAssigned(Object(1));
    kAssigned = kCopy;
    EXPECT_EQ(Registered(), uiBase + 3);
    EXPECT_EQ(kAssigned.Get(), Object(0));

    // The destructor takes the pointer off the list; kCopy and kAssigned remain, which gives the
    // base plus 2.
    delete pkOriginal;
    EXPECT_EQ(Registered(), uiBase + 2);
    EXPECT_FALSE(IsRegistered(pkOriginal));

    CSafeGUIObjectPtr::NotifyOfDestruction(Object(0));
    EXPECT_EQ(kCopy.Get(), nullptr);
    EXPECT_EQ(kAssigned.Get(), nullptr);

    // A container moves its elements by copying them: every copy must be watched.
    {
        std::vector<CSafeGUIObjectPtr> kPointers;
        for (int i = 0; i < 20; ++i)
        {
            kPointers.push_back(CSafeGUIObjectPtr(Object(i % 2)));
        }
        // kCopy and kAssigned make the 2. The temporaries and the elements left behind by
        // reallocation must have unregistered, or the count would exceed 20 more.
        EXPECT_EQ(Registered(), uiBase + 2 + 20);
        // Odd indexes point at Object(1) and turn null; even ones keep Object(0).
        CSafeGUIObjectPtr::NotifyOfDestruction(Object(1));
        for (int i = 0; i < 20; ++i)
        {
            EXPECT_EQ(kPointers[i].Get(), i % 2 == 0 ? Object(0) : nullptr) << i;
        }
    }
    EXPECT_EQ(Registered(), uiBase + 2);
}
