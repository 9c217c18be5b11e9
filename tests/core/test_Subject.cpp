/*
 * Checks how a subject and its observers stay linked: who is told, in which order, and what
 * happens when either side detaches or dies, even in the middle of a notification. The probes
 * append their name and arguments to one shared call list, so a test compares a single sequence
 * that shows the order between observers as well. The fixture clears that list before each test,
 * and tests that compare a second round clear it again themselves. An action hung on a probe runs
 * inside the notification, which is how the tests change the observer list during a walk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TraceRecorder.h"
#include "core/CGUIObserver.h"
#include "core/CGUISubject.h"
#include "core/CGUIValue.h"
#include "zt/Zt_String.h"

namespace
{
std::vector<std::string> g_kCalls;

// Records each notification it receives and runs an optional action inside it.
class Probe : public CGUIObserver
{
public:
    explicit Probe(const char* pcName) : m_kName(pcName) {}

    void OnNotification() override { Called("()"); }
    void OnNotification(const Zt_String& kMessage) override { Called("(" + Utf8Text(kMessage) + ")"); }
    void OnNotification(const CGUIObject* pkObject) override
    {
        // The address is only compared, never dereferenced, so a probe can pass for an object
        // here. When A's address is sent to A and B, A records "(self)" and B records "(object)".
        Called(pkObject == reinterpret_cast<const CGUIObject*>(this) ? "(self)" : "(object)");
    }
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, unsigned int uiX,
                        unsigned int uiY) override
    {
        Called("(" + std::to_string(kValue.ToInt()) + "," + std::to_string(uiX) + "," + std::to_string(uiY) +
               ")");
    }
    void RemoveSubject(CGUISubject* pkSubject) override
    {
        m_iRemoveSubjectCalls++;
        // Handing the call on keeps the base class's own bookkeeping, on which the NOFSubjects
        // checks depend.
        CGUIObserver::RemoveSubject(pkSubject);
    }

    // Reads the inherited list, so tests can check the observer's half of the link and not just
    // the subject's.
    unsigned int NOFSubjects() const { return m_kSubjects.GetQuantity(); }

    std::function<void()> m_kAction;
    int m_iRemoveSubjectCalls = 0;

private:
    void Called(const std::string& kWhat)
    {
        // Recorded before the action runs, so anything the action triggers appears after this
        // entry.
        g_kCalls.push_back(m_kName + kWhat);
        if (m_kAction)
        {
            // Running a copy keeps the function alive even if the action replaces m_kAction or
            // destroys this probe; nothing of the probe is used after the call.
            std::function<void()> kAction = m_kAction;
            kAction();
        }
    }

    std::string m_kName;
};

class SubjectTest : public ::testing::Test
{
protected:
    void SetUp() override { g_kCalls.clear(); }
};
} // namespace

TEST_F(SubjectTest, ObserverAddedTwiceIsNotifiedOnce)
{
    CGUISubject kSubject;
    Probe kA("A");
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kA);
    // The second AddObserver must not leave a second entry on the observer's side either; the call
    // list below checks the subject's side.
    EXPECT_EQ(1u, kA.NOFSubjects());
    kSubject.NotifyObservers();
    EXPECT_EQ(std::vector<std::string>({"A()"}), g_kCalls);
}

TEST_F(SubjectTest, EveryOverloadReachesObserversInOrderOfAttachment)
{
    CGUISubject kSubject;
    Probe kA("A");
    Probe kB("B");
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);

    kSubject.NotifyObservers();
    kSubject.NotifyObservers(Zt_String("text"));
    kSubject.NotifyObservers(reinterpret_cast<const CGUIObject*>(&kA));
    // The largest unsigned value shows that the last argument arrives as 4294967295 and not as -1.
    kSubject.NotifyObservers(CGUIValue(-7), nullptr, 3, 0xFFFFFFFFu);

    const std::vector<std::string> kExpected = {"A()",
                                                "B()",
                                                "A(text)",
                                                "B(text)",
                                                "A(self)",
                                                "B(object)",
                                                "A(-7,3,4294967295)",
                                                "B(-7,3,4294967295)"};
    EXPECT_EQ(kExpected, g_kCalls);
}

TEST_F(SubjectTest, ObserversMayDetachOrAttachDuringTheWalk)
{
    CGUISubject kSubject;
    Probe kA("A");
    Probe kB("B");
    Probe kC("C");
    Probe kD("D");
    Probe kLate("Late");
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kSubject.AddObserver(&kC);
    kSubject.AddObserver(&kD);

    // B removes itself and C, the next one; D appends a newcomer.
    kB.m_kAction = [&]
    {
        kSubject.RemoveObserver(&kB);
        kSubject.RemoveObserver(&kC);
    };
    kD.m_kAction = [&] { kSubject.AddObserver(&kLate); };
    kSubject.NotifyObservers();
    // The walk goes on from B's vacated place to D without calling C, and it still reaches Late,
    // which D appended while D itself was the last entry.
    EXPECT_EQ(std::vector<std::string>({"A()", "B()", "D()", "Late()"}), g_kCalls);

    g_kCalls.clear();
    kD.m_kAction = nullptr;
    kSubject.NotifyObservers();
    EXPECT_EQ(std::vector<std::string>({"A()", "D()", "Late()"}), g_kCalls);
}

TEST_F(SubjectTest, AnObserverAttachedAgainIsToldLast)
{
    CGUISubject kSubject;
    Probe kA("A");
    Probe kB("B");
    // On the heap, so that it can die in the middle of the test while the subject lives on.
    Probe* pkC = new Probe("C");
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(&kB);
    kSubject.AddObserver(pkC);
    kSubject.RemoveObserver(&kB);
    kSubject.AddObserver(&kB);
    // A is still attached, so this changes nothing and A stays first. B gave up its place when it
    // was removed and now stands behind C.
    kSubject.AddObserver(&kA);
    kSubject.NotifyObservers();
    EXPECT_EQ(std::vector<std::string>({"A()", "C()", "B()"}), g_kCalls);

    // A dead observer's place is gone too: its return, or a newcomer, comes last.
    delete pkC;
    kSubject.RemoveObserver(&kA);
    kSubject.AddObserver(&kA);
    Probe kD("D");
    kSubject.AddObserver(&kD);
    g_kCalls.clear();
    kSubject.NotifyObservers();
    // With C dead the list was A, B. Removing A leaves B, then A and D are appended in turn.
    EXPECT_EQ(std::vector<std::string>({"B()", "A()", "D()"}), g_kCalls);
    // Three additions and one removal of A still leave a single link.
    EXPECT_EQ(1u, kA.NOFSubjects());
}

TEST_F(SubjectTest, WhicheverSideDiesFirstDetachesTheOther)
{
    // Declared outside the inner block so that it outlives the subject, while B inside it dies
    // before the subject.
    Probe kA("A");
    {
        CGUISubject kSubject;
        Probe* pkB = new Probe("B");
        kSubject.AddObserver(&kA);
        kSubject.AddObserver(pkB);
        delete pkB;
        kSubject.NotifyObservers();
        EXPECT_EQ(std::vector<std::string>({"A()"}), g_kCalls);
        EXPECT_EQ(1u, kA.NOFSubjects());
    }
    // The subject went first and told A, whose destructor then touches nothing.
    EXPECT_EQ(1, kA.m_iRemoveSubjectCalls);
    EXPECT_EQ(0u, kA.NOFSubjects());
}

TEST_F(SubjectTest, ObserverDestroyedDuringTheWalkIsSkipped)
{
    CGUISubject kSubject;
    Probe kA("A");
    Probe* pkB = new Probe("B");
    Probe kC("C");
    kSubject.AddObserver(&kA);
    kSubject.AddObserver(pkB);
    kSubject.AddObserver(&kC);
    // A is called first and destroys B, which would be next, so the walk must not follow B's old
    // pointer.
    kA.m_kAction = [&]
    {
        delete pkB;
        pkB = nullptr;
    };
    kSubject.NotifyObservers();
    EXPECT_EQ(std::vector<std::string>({"A()", "C()"}), g_kCalls);
}

TEST_F(SubjectTest, RemovingAnObserverNeverAttachedStillTellsIt)
{
    CGUISubject kSubject;
    Probe kA("A");
    kSubject.RemoveObserver(&kA);
    // The call arrives although the two were never linked, so an override of RemoveSubject must
    // cope with a subject it does not know.
    EXPECT_EQ(1, kA.m_iRemoveSubjectCalls);

    kSubject.AddObserver(&kA);
    kSubject.ClearObservers();
    // The second call comes from ClearObservers, which tells the attached observer just as
    // RemoveObserver does.
    EXPECT_EQ(2, kA.m_iRemoveSubjectCalls);
    EXPECT_EQ(0u, kA.NOFSubjects());
    kSubject.NotifyObservers();
    EXPECT_TRUE(g_kCalls.empty());
}

TEST_F(SubjectTest, NullObserversAreLoggedAndIgnored)
{
    TraceRecorder kRecorder;
    CGUISubject kSubject;
    kSubject.AddObserver(nullptr);
    kSubject.RemoveObserver(nullptr);
    kSubject.NotifyObservers();
    const std::vector<std::string> kExpected = {
        "ERROR: CGUISubject::AddObserver: Trying to add NULL pointer.\n",
        "ERROR: CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n"};
    // Exactly two lines also means that the null pointer was never stored, as the notification
    // added no call and no further message.
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
}
