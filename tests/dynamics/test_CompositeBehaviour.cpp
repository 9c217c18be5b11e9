/*
 * Checks who owns a behaviour that sits in a composite behaviour, and when it dies. The tests put
 * spies into composites bound to objects of a test tree, then move, remove or clone them. They
 * read the outcome from the links between member, composite and object, and from Events(), where
 * spies leave a line when they are detached or deleted. That list keeps growing, so it is cleared
 * just before the step under test.
 */
#include "core/ObjectTestSupport.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"

using namespace objtest;

namespace
{
class CompositeBehaviourTest : public ObjectTreeTest
{
protected:
    CSpyObject* NewObject(const std::string& kName)
    {
        return new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, kName);
    }
};

// A composite behaviour that records when it dies.
class CSpyCompositeBehaviour : public CGUICompositeBehaviour
{
public:
    // This body runs before the base class destructor, so its line comes before those of the
    // members that die with the composite.
    ~CSpyCompositeBehaviour() override { Record("composite deleting"); }
};
} // namespace

TEST_F(CompositeBehaviourTest, MembersOfACompositeBehaviourAnswerWithTheCompositesObject)
{
    CSpyObject* pkObject = NewObject("obj");
    CSpyCompositeBehaviour* pkComposite = new CSpyCompositeBehaviour();
    pkObject->SetBehaviour(pkComposite);
    EXPECT_TRUE(pkComposite->IsCompositeBehaviour());

    CSpyBehaviour* pkMember = new CSpyBehaviour("member");
    CSpyObject* pkOther = NewObject("other");
    // Gives the member an owner first, so that AddBehaviour below has to take it away from
    // pkOther.
    pkMember->SetObject(pkOther);
    Events().clear();

    pkComposite->AddBehaviour(pkMember, false);
    // One detach and no delete: leaving the old object must not destroy a behaviour that is about
    // to get a new owner.
    EXPECT_EQ(std::vector<std::string>({"member detached"}), Events());
    EXPECT_EQ(nullptr, pkOther->GetBehaviour());
    EXPECT_EQ(pkComposite, pkMember->GetParentBehaviour());
    EXPECT_EQ(pkObject, pkMember->GetAssociatedObject());

    // Adding again changes nothing, not even the position.
    CSpyBehaviour* pkFront = new CSpyBehaviour("front");
    pkComposite->AddBehaviour(pkFront, true);
    // The member already sits at index 1. Were it handled as new, the true would bring it to index
    // 0 or list it twice.
    pkComposite->AddBehaviour(pkMember, true);
    pkComposite->AddBehaviour(nullptr, true);
    ASSERT_EQ(2u, pkComposite->GetNOFBehaviours());
    EXPECT_EQ(pkFront, pkComposite->GetBehaviour(0));
    EXPECT_EQ(pkMember, pkComposite->GetBehaviour(1));

    // Replacing the object's behaviour deletes the composite and its members.
    Events().clear();
    pkObject->SetBehaviour(nullptr);
    // The members follow in list order, so front comes first although it was added later.
    EXPECT_EQ(std::vector<std::string>({"composite deleting", "front deleted", "member deleted"}), Events());
}

TEST_F(CompositeBehaviourTest, MembersLeavingTheCompositeDieUnlessAnObjectTakesThem)
{
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    CSpyObject* pkObject = NewObject("obj");
    pkObject->SetBehaviour(pkComposite);
    CSpyBehaviour* pkRemoved = new CSpyBehaviour("removed");
    CSpyBehaviour* pkKept = new CSpyBehaviour("kept");
    pkComposite->AddBehaviour(pkRemoved, false);
    pkComposite->AddBehaviour(pkKept, false);
    Events().clear();

    // Removing also deletes, so pkRemoved must not be used after this call.
    pkComposite->RemoveBehaviour(pkRemoved);
    EXPECT_EQ(std::vector<std::string>({"removed deleted"}), Events());

    // A member bound to an object of its own leaves the composite and survives.
    CSpyObject* pkOther = NewObject("other");
    // pkOther now owns pkKept. The composite has to drop it from its list, or both would delete
    // it.
    pkKept->SetObject(pkOther);
    EXPECT_EQ(0u, pkComposite->GetNOFBehaviours());
    EXPECT_EQ(nullptr, pkKept->GetParentBehaviour());
    EXPECT_EQ(pkKept, pkOther->GetBehaviour());

    // Unbinding from nothing deletes a decorator that belongs nowhere else.
    CSpyBehaviour* pkLoose = new CSpyBehaviour("loose");
    pkComposite->AddBehaviour(pkLoose, false);
    Events().clear();
    // The member has no object of its own, so it deletes itself inside this call and pkLoose
    // dangles afterwards.
    pkLoose->SetParentBehaviour(nullptr);
    EXPECT_EQ(std::vector<std::string>({"loose deleted"}), Events());
    EXPECT_EQ(0u, pkComposite->GetNOFBehaviours());
}

TEST_F(CompositeBehaviourTest, AMemberMovedToAnotherCompositeStaysThereAlive)
{
    CGUICompositeBehaviour* pkFirst = new CGUICompositeBehaviour();
    CGUICompositeBehaviour* pkSecond = new CGUICompositeBehaviour();
    NewObject("a")->SetBehaviour(pkFirst);
    NewObject("b")->SetBehaviour(pkSecond);
    CSpyBehaviour* pkMember = new CSpyBehaviour("member");
    pkFirst->AddBehaviour(pkMember, false);
    Events().clear();

    // There is no RemoveBehaviour beforehand, as that would delete the member. Adding it elsewhere
    // moves it in one step.
    pkSecond->AddBehaviour(pkMember, false);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(0u, pkFirst->GetNOFBehaviours());
    EXPECT_EQ(1u, pkSecond->GetNOFBehaviours());
    EXPECT_EQ(pkSecond, pkMember->GetParentBehaviour());

    // The same move from the member's side: setting the parent has to update the lists of both
    // composites.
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

    CGUIBehaviourDecorator* pkClone = pkComposite->Clone();
    ASSERT_NE(nullptr, pkClone);
    EXPECT_EQ(nullptr, pkClone->GetAssociatedObject());
    CGUICompositeBehaviour* pkCompositeClone = static_cast<CGUICompositeBehaviour*>(pkClone);
    ASSERT_EQ(1u, pkCompositeClone->GetNOFBehaviours());
    // The changed name shows that the member was cloned too, not shared with the first composite.
    EXPECT_EQ("m'", static_cast<CSpyBehaviour*>(pkCompositeClone->GetBehaviour(0))->m_kName);
    EXPECT_EQ(Zt_String("GUICompositeBehaviour"), pkClone->GetStreamName());
    // No object holds the clone, so the test has to delete it.
    delete pkClone;

    CGUIBehaviourDecorator kPlain;
    CGUIBehaviourDecorator* pkPlainClone = kPlain.Clone();
    EXPECT_FALSE(pkPlainClone->IsCompositeBehaviour());
    delete pkPlainClone;
}
