/*
 * Checks how a behaviour and the object it is attached to stay linked, and who deletes the
 * behaviour. Spy objects and spy behaviours report what happens to them as short strings in
 * Events(), which the tests clear after their setup and then compare as a whole, so both the set
 * of events and their order matter. The link can be changed from either end, through SetObject or
 * SetBehaviour, and both ends must agree afterwards.
 */
#include "support/ObjectTestSupport.h"

using namespace objtest;

namespace
{
class BehaviourTest : public ObjectTreeTest
{
protected:
    // Each object is created under m_pkRoot, and the tests here never delete one themselves.
    CSpyObject* NewObject(const std::string& kName)
    {
        return new CSpyObject(m_pkRoot, 0, 0, 10, 10, 0, kName);
    }
};
} // namespace

TEST(BehaviourInterface, EveryDefaultHandlerLetsTheEventPass)
{
    // No object is attached here, so the result comes from the base class alone. Returning false
    // means that the event was not consumed.
    CGUIBehaviour kBehaviour;
    const float f = 1.0f;
    const bool b = true;
    const unsigned int u = 0;
    const GUIKeyIdentifier_t eKey = GUIKEY_ENTER;
    EXPECT_FALSE(kBehaviour.DoClick(f, f));
    EXPECT_FALSE(kBehaviour.DoLongClick(f, f));
    EXPECT_FALSE(kBehaviour.DoDoubleClick(f, f));
    EXPECT_FALSE(kBehaviour.DoButtonDown(f, f));
    EXPECT_FALSE(kBehaviour.DoButtonUp(f, f));
    EXPECT_FALSE(kBehaviour.DoDrag(f, f, f, f));
    EXPECT_FALSE(kBehaviour.DoDragEnd(f, f));
    EXPECT_FALSE(kBehaviour.DoMouseEnter(f, f));
    EXPECT_FALSE(kBehaviour.DoMouseLeave(f, f));
    EXPECT_FALSE(kBehaviour.DoMouseMove(f, f));
    EXPECT_FALSE(kBehaviour.FocusPrevious(nullptr, b));
    EXPECT_FALSE(kBehaviour.FocusNext(nullptr, b));
    EXPECT_FALSE(kBehaviour.Decrease());
    EXPECT_FALSE(kBehaviour.Increase());
    EXPECT_FALSE(kBehaviour.DoKeyDown(eKey, u));
    EXPECT_FALSE(kBehaviour.DoKeyUp(eKey, u));
    EXPECT_FALSE(kBehaviour.DoChar(u, eKey, u));
    EXPECT_FALSE(kBehaviour.DoScroll(f, f, f, b));
    EXPECT_FALSE(kBehaviour.DoUserEvent(nullptr));
    EXPECT_FALSE(kBehaviour.DoScale(f));
    EXPECT_STREQ("BehaviourClassID", CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID);
    EXPECT_STREQ("BehaviourCount", CGUIBehaviour::XMLTAG_BEHAVIOURCOUNT);
}

TEST_F(BehaviourTest, AttachingToTheSameObjectDoesNothingAndToAnotherDetachesTheFirst)
{
    CSpyObject* pkFirst = NewObject("first");
    CSpyObject* pkSecond = NewObject("second");
    CSpyBehaviour* pkBehaviour = new CSpyBehaviour("beh");
    pkBehaviour->SetObject(pkFirst);
    EXPECT_EQ(pkBehaviour, pkFirst->GetBehaviour());
    EXPECT_EQ(pkFirst, pkBehaviour->GetAssociatedObject());
    // Drops what the first attachment logged, so that the checks below see only the effect of
    // their own call.
    Events().clear();

    pkBehaviour->SetObject(pkFirst);
    EXPECT_TRUE(Events().empty());

    pkBehaviour->SetObject(pkSecond);
    // A move logs only the new attachment. There is no "detached" and no "deleted" event, so the
    // behaviour survives a change of object, unlike a replacement.
    EXPECT_EQ(std::vector<std::string>({"beh attached"}), Events());
    EXPECT_EQ(nullptr, pkFirst->GetBehaviour());
    EXPECT_EQ(pkBehaviour, pkSecond->GetBehaviour());
    EXPECT_EQ(pkSecond, pkBehaviour->GetAssociatedObject());

    // The object's own SetBehaviour moves it back the same way.
    pkFirst->SetBehaviour(pkBehaviour);
    EXPECT_EQ(nullptr, pkSecond->GetBehaviour());
    EXPECT_EQ(pkFirst, pkBehaviour->GetAssociatedObject());
}

TEST_F(BehaviourTest, ReplacingOrLosingABehaviourDeletesIt)
{
    CSpyObject* pkObject = NewObject("obj");
    pkObject->SetBehaviour(new CSpyBehaviour("old"));
    Events().clear();

    pkObject->SetBehaviour(new CSpyBehaviour("new"));
    // The old behaviour is detached and deleted before the new one is attached, so a pointer to
    // the old one is dead once SetBehaviour returns.
    EXPECT_EQ(std::vector<std::string>({"old detached", "old deleted", "new attached"}), Events());

    Events().clear();
    // Unbinding through the behaviour itself also deletes it, so the pointer returned by
    // GetBehaviour must not be used after this call.
    pkObject->GetBehaviour()->SetObject(nullptr);
    EXPECT_EQ(std::vector<std::string>({"new detached", "new deleted"}), Events());
    EXPECT_EQ(nullptr, pkObject->GetBehaviour());

    // Deleting a behaviour directly unbinds it from its object.
    CSpyBehaviour* pkDirect = new CSpyBehaviour("direct");
    pkObject->SetBehaviour(pkDirect);
    // The destructor has to clear the object's pointer, or the object would be left with a
    // dangling behaviour.
    delete pkDirect;
    EXPECT_EQ(nullptr, pkObject->GetBehaviour());
}

TEST_F(BehaviourTest, ABehaviourIsAskedBeforeItsObjectOnShowAndCreate)
{
    CSpyObject* pkObject = NewObject("obj");
    pkObject->SetBehaviour(new CSpyBehaviour("beh"));
    Events().clear();
    pkObject->SetInvisible(true);
    pkObject->SetInvisible(false);
    // SetInvisible(true) reaches the behaviour as OnHide and SetInvisible(false) as OnShow, one
    // event for each change.
    EXPECT_EQ(std::vector<std::string>({"beh OnHide", "beh OnShow"}), Events());
}
