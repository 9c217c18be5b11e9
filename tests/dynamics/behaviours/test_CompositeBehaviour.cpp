/*
 * Checks how a composite behaviour owns its member behaviours, hands events to them, copies them
 * and streams them. The tests build objects under a shared root, give one a composite through
 * SetBehaviour, add members and then compare the shared Events() log with the exact lines
 * expected. Spies write to that log when they are detached, deleted or called, so the tests can
 * see lifetimes and call order without touching a dead pointer. Because the log is shared, it is
 * cleared after each setup, just before the step under test.
 */
#include "dynamics/DynamicsTestSupport.h"

#include "support/ObjectTestSupport.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "support/ClassIDLines.h"

#include <functional>

using namespace objtest;

namespace
{
// Fixture whose objects hang in the tree under m_pkRoot, which is why the tests don't delete them
// at the end.
class CompositeBehaviourTest : public ObjectTreeTest
{
protected:
    // The name is what the log shows for the object; position, size and ID are the same for each
    // object because no test here depends on them.
    CSpyObject* NewObject(const std::string& kName)
    {
        return new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, kName);
    }
};

// A composite behaviour that records when it dies.
class CSpyCompositeBehaviour : public CGUICompositeBehaviour
{
public:
    // The body of a derived destructor runs before the base destructor, so this line lands in the
    // log before anything the composite's own destructor deletes.
    ~CSpyCompositeBehaviour() override { Record("composite deleting"); }
};
} // namespace

TEST_F(CompositeBehaviourTest, MembersOfACompositeBehaviourAnswerWithTheCompositesObject)
{
    // The composite is bound to its object before a member is added, so the member can be asked
    // for that object straight after AddBehaviour.
    CSpyObject* pkObject = NewObject("obj");
    CSpyCompositeBehaviour* pkComposite = new CSpyCompositeBehaviour();
    pkObject->SetBehaviour(pkComposite);
    EXPECT_TRUE(pkComposite->IsCompositeBehaviour());

    CSpyBehaviour* pkMember = new CSpyBehaviour("member");
    CSpyObject* pkOther = NewObject("other");
    // The member first belongs to another object, so adding it to the composite has to take it
    // away from there.
    pkMember->SetObject(pkOther);
    Events().clear();

    // One call must do three things: detach the member from "other", clear that object's
    // behaviour, and make the composite the parent. The member then reports "obj" as its object,
    // although SetObject was last called with "other".
    pkComposite->AddBehaviour(pkMember, false);
    EXPECT_EQ(std::vector<std::string>({"member detached"}), Events());
    EXPECT_EQ(nullptr, pkOther->GetBehaviour());
    EXPECT_EQ(pkComposite, pkMember->GetParentBehaviour());
    EXPECT_EQ(pkObject, pkMember->GetAssociatedObject());

    // Adding again changes nothing, not even the position.
    CSpyBehaviour* pkFront = new CSpyBehaviour("front");
    // Adding at the front puts "front" before "member". If the second add moved "member", it would
    // be at index 0 again; the null add must not create an entry either, so the count stays at 2.
    pkComposite->AddBehaviour(pkFront, true);
    pkComposite->AddBehaviour(pkMember, true);
    pkComposite->AddBehaviour(nullptr, true);
    ASSERT_EQ(2u, pkComposite->GetNOFBehaviours());
    EXPECT_EQ(pkFront, pkComposite->GetBehaviour(0));
    EXPECT_EQ(pkMember, pkComposite->GetBehaviour(1));

    // Replacing the object's behaviour deletes the composite and its members.
    Events().clear();
    pkObject->SetBehaviour(nullptr);
    // The composite's line comes first, then its members in list order: "front" at index 0,
    // "member" at index 1. The pointers to all three dangle from here on.
    EXPECT_EQ(std::vector<std::string>({"composite deleting", "front deleted", "member deleted"}), Events());
}

TEST_F(CompositeBehaviourTest, MembersLeavingTheCompositeDieUnlessAnObjectTakesThem)
{
    // A plain composite is enough here, as only the fate of the members is logged.
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    CSpyObject* pkObject = NewObject("obj");
    pkObject->SetBehaviour(pkComposite);
    CSpyBehaviour* pkRemoved = new CSpyBehaviour("removed");
    CSpyBehaviour* pkKept = new CSpyBehaviour("kept");
    pkComposite->AddBehaviour(pkRemoved, false);
    pkComposite->AddBehaviour(pkKept, false);
    Events().clear();

    // RemoveBehaviour deletes a member that no object holds, so the pointer must not be used after
    // this call.
    pkComposite->RemoveBehaviour(pkRemoved);
    EXPECT_EQ(std::vector<std::string>({"removed deleted"}), Events());

    // A member bound to an object of its own leaves the composite and survives.
    CSpyObject* pkOther = NewObject("other");
    // Binding to an object moves ownership from the composite to that object. The parent link is
    // cleared as well, otherwise two owners would delete the same member.
    pkKept->SetObject(pkOther);
    EXPECT_EQ(0u, pkComposite->GetNOFBehaviours());
    EXPECT_EQ(nullptr, pkKept->GetParentBehaviour());
    EXPECT_EQ(pkKept, pkOther->GetBehaviour());

    // Unbinding from nothing deletes a decorator that belongs nowhere else.
    CSpyBehaviour* pkLoose = new CSpyBehaviour("loose");
    pkComposite->AddBehaviour(pkLoose, false);
    Events().clear();
    // Clearing the parent has the same effect as RemoveBehaviour: the member is taken off the list
    // and deleted during its own call, so pkLoose is not touched again.
    pkLoose->SetParentBehaviour(nullptr);
    EXPECT_EQ(std::vector<std::string>({"loose deleted"}), Events());
    EXPECT_EQ(0u, pkComposite->GetNOFBehaviours());
}

TEST_F(CompositeBehaviourTest, AMemberMovedToAnotherCompositeStaysThereAlive)
{
    // Each composite has an object of its own, so both stay alive in the tree while the member
    // changes sides.
    CGUICompositeBehaviour* pkFirst = new CGUICompositeBehaviour();
    CGUICompositeBehaviour* pkSecond = new CGUICompositeBehaviour();
    NewObject("a")->SetBehaviour(pkFirst);
    NewObject("b")->SetBehaviour(pkSecond);
    CSpyBehaviour* pkMember = new CSpyBehaviour("member");
    pkFirst->AddBehaviour(pkMember, false);
    Events().clear();

    // The empty log is the point: leaving the first composite normally deletes a member, but a
    // move must neither delete nor detach it. Both counts are checked so that it is never listed
    // twice.
    pkSecond->AddBehaviour(pkMember, false);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(0u, pkFirst->GetNOFBehaviours());
    EXPECT_EQ(1u, pkSecond->GetNOFBehaviours());
    EXPECT_EQ(pkSecond, pkMember->GetParentBehaviour());

    // The same move made from the member's side, back to the first composite; the counts swap from
    // 0 and 1 to 1 and 0.
    pkMember->SetParentBehaviour(pkFirst);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(1u, pkFirst->GetNOFBehaviours());
    EXPECT_EQ(0u, pkSecond->GetNOFBehaviours());
}

TEST_F(CompositeBehaviourTest, ClonesCopyTheMembersButBelongToNobody)
{
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    NewObject("obj")->SetBehaviour(pkComposite);
    pkComposite->AddBehaviour(new CSpyBehaviour("m"), false);

    // The clone has no object, so the test owns it and deletes it below, which takes the cloned
    // member with it.
    CGUIBehaviourDecorator* pkClone = pkComposite->Clone();
    ASSERT_NE(nullptr, pkClone);
    EXPECT_EQ(nullptr, pkClone->GetAssociatedObject());
    CGUICompositeBehaviour* pkCompositeClone = static_cast<CGUICompositeBehaviour*>(pkClone);
    ASSERT_EQ(1u, pkCompositeClone->GetNOFBehaviours());
    // A cloned spy carries its source's name plus an apostrophe, so "m'" shows a real copy and not
    // the same member listed twice.
    EXPECT_EQ("m'", static_cast<CSpyBehaviour*>(pkCompositeClone->GetBehaviour(0))->m_kName);
    EXPECT_EQ(Zt_String("GUICompositeBehaviour"), pkClone->GetStreamName());
    delete pkClone;

    // The base decorator's Clone is checked on its own, to show that its result doesn't claim to
    // be a composite.
    CGUIBehaviourDecorator kPlain;
    CGUIBehaviourDecorator* pkPlainClone = kPlain.Clone();
    EXPECT_FALSE(pkPlainClone->IsCompositeBehaviour());
    delete pkPlainClone;
}

namespace
{
using dyntest::HandlerCase_t;
using dyntest::Handlers;

// A member that records every handler called on it and answers with a fixed result;
// its hook runs last, after which the member no longer touches itself.
class CAnswerMember : public CGUIBehaviourDecorator
{
public:
    // The result is fixed here but m_bResult stays public, so a test can switch the consumer
    // between runs.
    CAnswerMember(const std::string& kName, bool bResult) : m_kName(kName), m_bResult(bResult) {}

    bool DoClick(const float&, const float&) override { return Answer("DoClick"); }
    bool DoLongClick(const float&, const float&) override { return Answer("DoLongClick"); }
    bool DoDoubleClick(const float&, const float&) override { return Answer("DoDoubleClick"); }
    bool DoButtonDown(const float&, const float&) override { return Answer("DoButtonDown"); }
    bool DoButtonUp(const float&, const float&) override { return Answer("DoButtonUp"); }
    bool DoDrag(const float&, const float&, const float&, const float&) override { return Answer("DoDrag"); }
    bool DoDragEnd(const float&, const float&) override { return Answer("DoDragEnd"); }
    bool DoMouseEnter(const float&, const float&) override { return Answer("DoMouseEnter"); }
    bool DoMouseLeave(const float&, const float&) override { return Answer("DoMouseLeave"); }
    bool DoMouseMove(const float&, const float&) override { return Answer("DoMouseMove"); }
    bool FocusPrevious(CGUIObject*, const bool&) override { return Answer("FocusPrevious"); }
    bool FocusNext(CGUIObject*, const bool&) override { return Answer("FocusNext"); }
    // Handlers without a return value go through Answer as well and drop its result, so they are
    // logged and run the hook like the others.
    void GetFocus() override { Answer("GetFocus"); }
    void LoseFocus() override { Answer("LoseFocus"); }
    bool Decrease() override { return Answer("Decrease"); }
    bool Increase() override { return Answer("Increase"); }
    bool DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int&) override { return Answer("DoKeyDown"); }
    bool DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&) override { return Answer("DoKeyUp"); }
    bool DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&) override
    {
        return Answer("DoChar");
    }
    bool DoScroll(const float&, const float&, const float&, const bool&) override
    {
        return Answer("DoScroll");
    }
    bool DoUserEvent(CGUIEvent*) override { return Answer("DoUserEvent"); }
    bool DoScale(const float&) override { return Answer("DoScale"); }
    void OnCreate() override { Answer("OnCreate"); }
    void OnDelete() override { Answer("OnDelete"); }
    void OnShow() override { Answer("OnShow"); }
    void OnHide() override { Answer("OnHide"); }
    void OnDataPool(const DataPoolResource_t&) override { Answer("OnDataPool"); }

    std::string m_kName;
    bool m_bResult;
    // Empty by default. A test sets it to act in the middle of a walk, for instance to delete the
    // object that holds this member.
    std::function<void()> m_kHook;

private:
    // Shared body of the handlers: it logs "name handler", runs the hook if one is set and gives
    // back the fixed result.
    bool Answer(const char* pcHandler)
    {
        Record(m_kName + " " + pcHandler);
        // Read before the hook runs, because the hook may delete this member and m_bResult with
        // it.
        const bool bResult = m_bResult;
        if (m_kHook)
        {
            // The call goes to a local copy. The hook may delete this member or assign a new
            // m_kHook, and either would destroy the running closure together with the pointers it
            // captured.
            const std::function<void()> kHook = m_kHook;
            kHook();
        }
        return bResult;
    }
};

// Tells whether the composite is expected to pass a handler on to its members. The listed ones
// must leave the log empty, even though CAnswerMember would record them.
bool IsForwarded(const std::string& kHandler)
{
    for (const char* pcSkipped : {"OnCreate", "OnDelete", "OnShow", "OnHide", "OnDataPool", "DoScale"})
    {
        if (kHandler == pcSkipped)
        {
            return false;
        }
    }
    return true;
}

// True for forwarded handlers whose return value counts. The two focus handlers return nothing, so
// a member can't consume them and they reach each member in turn.
bool HasResult(const std::string& kHandler)
{
    return kHandler != "GetFocus" && kHandler != "LoseFocus" && IsForwarded(kHandler);
}

// The handler's name as the member records it.
std::string Recorded(const HandlerCase_t& rkCase)
{
    const std::string kName = rkCase.m_pcName;
    // Cuts the case's name at the first space, so "DoClick x" would give "DoClick". Without a
    // space find returns npos and substr keeps the whole name.
    return kName.substr(0, kName.find(' '));
}
} // namespace

TEST_F(CompositeBehaviourTest, EventsGoToTheMembersInOrderUntilOneConsumesThem)
{
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    NewObject("obj")->SetBehaviour(pkComposite);
    CAnswerMember* pkFirst = new CAnswerMember("first", false);
    CAnswerMember* pkSecond = new CAnswerMember("second", false);
    pkComposite->AddBehaviour(pkFirst, false);
    pkComposite->AddBehaviour(pkSecond, false);

    // Exactly one member consumes in each round. In the first round "first" declines and "second"
    // accepts, so both are logged; in the second round the walk must stop after "first".
    for (bool bFirstConsumes : {false, true})
    {
        pkFirst->m_bResult = bFirstConsumes;
        pkSecond->m_bResult = !bFirstConsumes;
        for (const HandlerCase_t& rkCase : Handlers())
        {
            Events().clear();
            const bool bResult = rkCase.m_kCall(*pkComposite);
            const std::string kHandler = Recorded(rkCase);
            std::vector<std::string> kExpected;
            if (IsForwarded(kHandler))
            {
                kExpected.push_back("first " + kHandler);
                // The second member is expected when the first declined, or when the handler has
                // no result to stop the walk with. GetFocus therefore logs both members in both
                // rounds.
                if (!bFirstConsumes || !HasResult(kHandler))
                {
                    kExpected.push_back("second " + kHandler);
                }
            }
            EXPECT_EQ(kExpected, Events()) << rkCase.m_pcName;
            // The last result offered: the consumer's, or false from the defaults.
            EXPECT_EQ(HasResult(kHandler), bResult) << rkCase.m_pcName;
        }
    }

    // Without members nothing is handled.
    CGUICompositeBehaviour* pkEmpty = new CGUICompositeBehaviour();
    // An empty composite still needs an object here, so that only the lack of members explains the
    // false result.
    NewObject("empty")->SetBehaviour(pkEmpty);
    EXPECT_FALSE(pkEmpty->DoClick(0.0f, 0.0f));
}

TEST_F(CompositeBehaviourTest, AMemberDeletingTheObjectEndsTheWalkWithItsResult)
{
    for (bool bResult : {false, true})
    {
        for (const HandlerCase_t& rkCase : Handlers())
        {
            // Handlers that aren't forwarded never run the hook, so the object would not be
            // deleted; they are skipped before anything is built.
            if (!IsForwarded(Recorded(rkCase)))
            {
                continue;
            }
            // Built anew for each case, since the hook deletes the object, and with it the
            // composite and both members.
            CSpyObject* pkObject = NewObject("obj");
            CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
            pkObject->SetBehaviour(pkComposite);
            CAnswerMember* pkFirst = new CAnswerMember("first", bResult);
            pkComposite->AddBehaviour(pkFirst, false);
            // The second member holds the opposite result. If the walk went on after a first
            // answer of false, it would log a second line and return true.
            pkComposite->AddBehaviour(new CAnswerMember("second", !bResult), false);
            // Set after both members are added, so that the hook finds the complete tree when it
            // fires.
            pkFirst->m_kHook = [pkObject] { delete pkObject; };
            Events().clear();

            // The composite is destroyed during this call. It must return the first member's
            // answer without reading its own list again; only the log and the local bAnswer are
            // used afterwards.
            const bool bAnswer = rkCase.m_kCall(*pkComposite);
            EXPECT_EQ(std::vector<std::string>({"first " + Recorded(rkCase)}), Events()) << rkCase.m_pcName;
            EXPECT_EQ(bResult && HasResult(Recorded(rkCase)), bAnswer) << rkCase.m_pcName;
        }
    }

    // Also when the deletion happens in a walk that a member started inside another.
    CSpyObject* pkObject = NewObject("obj");
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    pkObject->SetBehaviour(pkComposite);
    CAnswerMember* pkOuter = new CAnswerMember("outer", false);
    pkComposite->AddBehaviour(pkOuter, false);
    pkComposite->AddBehaviour(new CAnswerMember("last", false), false);
    // The first call swaps the hook for one that deletes the object, then starts a key-down walk
    // inside the click walk. That inner walk reaches "outer" again and triggers the deletion.
    pkOuter->m_kHook = [pkOuter, pkComposite, pkObject]
    {
        pkOuter->m_kHook = [pkObject] { delete pkObject; };
        pkComposite->DoKeyDown(dyntest::eKey, dyntest::ui0);
    };
    Events().clear();
    // Both walks have to notice that the composite is gone. "last" appears in neither, and the
    // answer is the false that "outer" gave.
    EXPECT_FALSE(pkComposite->DoClick(0.0f, 0.0f));
    EXPECT_EQ(std::vector<std::string>({"outer DoClick", "outer DoKeyDown"}), Events());
}

TEST_F(CompositeBehaviourTest, StreamsItsMembersAndReadingReplacesThem)
{
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    CSpyObject* pkObject = NewObject("obj");
    pkObject->SetBehaviour(pkComposite);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    // The member gets a command so that the block holds a nested member with content of its own,
    // not just an empty tag.
    pkSingle->SetCmdForBehaviour(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()), BEHAVIOUR_CLICK);
    pkComposite->AddBehaviour(pkSingle, false);
    pkComposite->AddBehaviour(new CGUIToggleBehaviour(), false);

    const std::string kBlock = streamtest::WriteXMLBlock(*pkComposite);
    // Comparing find with 0 checks that the block starts with this text: head, version, member
    // count, then the first member's tag. What follows is left to the round trip.
    EXPECT_EQ(0u, kBlock.find("<GUICompositeBehaviour>\n" +
                              classid::Behaviour(CGUICompositeBehaviour::BEHAVIOUR_CLASS_ID) +
                              "<ClassVersion>2</ClassVersion>\n<NumberOfBehaviours>2</NumberOfBehaviours>\n"
                              "<GUISingleCmdBehaviour>"))
        << kBlock;
    dyntest::ExpectRoundTrips(*pkObject);

    // Reading first removes (and so deletes) the present members.
    CGUICompositeBehaviour* pkTarget = new CGUICompositeBehaviour();
    NewObject("target")->SetBehaviour(pkTarget);
    // A member that isn't in the block, so its deletion can be told apart from the reading of new
    // ones.
    pkTarget->AddBehaviour(new CSpyBehaviour("old"), false);
    Events().clear();
    dyntest::ReadBlockInto(*pkTarget, kBlock);
    EXPECT_EQ(std::vector<std::string>({"old deleted"}), Events());
    // Two members, not three: the old one is gone, and the types show that the order of the block
    // was kept.
    ASSERT_EQ(2u, pkTarget->GetNOFBehaviours());
    EXPECT_NE(nullptr, dynamic_cast<CGUISingleCmdBehaviour*>(pkTarget->GetBehaviour(0)));
    EXPECT_NE(nullptr, dynamic_cast<CGUIToggleBehaviour*>(pkTarget->GetBehaviour(1)));
    // Members created while reading are linked to the composite that read them, just as
    // AddBehaviour links them.
    EXPECT_EQ(pkTarget, pkTarget->GetBehaviour(0)->GetParentBehaviour());
}

TEST_F(CompositeBehaviourTest, AssignmentReplacesTheMembersByClonesAndKeepsTheObject)
{
    CGUICompositeBehaviour* pkSource = new CGUICompositeBehaviour();
    NewObject("source")->SetBehaviour(pkSource);
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    // A state set on purpose, so that the copy can be checked for more than its type.
    pkToggle->SetInitialState(true);
    pkSource->AddBehaviour(pkToggle, false);
    pkSource->AddBehaviour(new CSpyBehaviour("spy"), false);

    CGUICompositeBehaviour* pkTarget = new CGUICompositeBehaviour();
    CSpyObject* pkTargetObject = NewObject("target");
    pkTargetObject->SetBehaviour(pkTarget);
    pkTarget->AddBehaviour(new CSpyBehaviour("old"), false);
    // Cleared after the setup, so the log holds only what the assignment does: it deletes the old
    // member, and the source's members are not detached or deleted.
    Events().clear();

    *pkTarget = *pkSource;
    EXPECT_EQ(std::vector<std::string>({"old deleted"}), Events());
    EXPECT_EQ(pkTargetObject, pkTarget->GetAssociatedObject());
    ASSERT_EQ(2u, pkTarget->GetNOFBehaviours());
    CGUIToggleBehaviour* pkCopied = dynamic_cast<CGUIToggleBehaviour*>(pkTarget->GetBehaviour(0));
    ASSERT_NE(nullptr, pkCopied);
    // A different address with the same initial state means a clone; sharing the pointer would
    // give the toggle two owners.
    EXPECT_NE(pkToggle, pkCopied);
    EXPECT_TRUE(pkCopied->GetInitialState());
    EXPECT_EQ("spy'", static_cast<CSpyBehaviour*>(pkTarget->GetBehaviour(1))->m_kName);
    // The clone answers with the target's object, not with "source", because it finds its object
    // through its new parent.
    EXPECT_EQ(pkTargetObject, pkTarget->GetBehaviour(1)->GetAssociatedObject());
}
