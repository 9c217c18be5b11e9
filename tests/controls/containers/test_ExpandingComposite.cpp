/*
 * These tests drive a collapsible section, a headline check box stacked above a container, and
 * check its geometry, state and streamed form. The fixture gives the section a parent whose
 * layouter logs edge codes, so a test can count how often a toggle reports a size change.
 * Collapsing changes the section's own height and leaves the container's height alone; with
 * animation on, the change is spread over timer callbacks that a test triggers one by one. The
 * later tests write sections out, in places edit the XML by hand, and read them back to see which
 * parts and fields survive.
 */
#include "ContainerTestSupport.h"

#include "controls/buttons/CGUICheckBox.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"

using namespace containertest;

namespace
{
// Notes every edge code it is told to lay out for.
class CRecordingLayouter : public CGUILayouter
{
public:
    // Keeps a reference to the caller's vector, so that vector has to outlive the layouter.
    explicit CRecordingLayouter(CGUIObject* pkObject, std::vector<int>& rkEdges)
        : CGUILayouter(pkObject), m_rkEdges(rkEdges)
    {
    }
    bool IsDependentOnParentSize() override { return false; }
    // Moves and resizes nothing, so the positions and heights a test reads come from the section
    // itself. The cast to int lets the log be compared with plain number lists.
    void DoLayout(eMovedEdges_t eEdges) override { m_rkEdges.push_back(static_cast<int>(eEdges)); }
    std::vector<int>& m_rkEdges;
};

// Sections made here hang under m_pkParent, and no test deletes them itself. Sections built on the
// stack get a null parent and therefore leave nothing in m_kEdges.
class ExpandingTest : public ContainerTest
{
protected:
    void SetUp() override
    {
        ContainerTest::SetUp();
        // The headline measures 20 px.
        m_pkFnt->m_fHeight = 20.0f;
        // With 25 ms per step, a 500 ms animation takes 20 callbacks and a 100 ms one takes 4. The
        // expected heights below rest on this step.
        Timer().SetStepDuration(25);
        m_pkParent.reset(new CGUICompositeObject(nullptr, 0, 0, 400, 400, ObjectHandle_t(1)));
        m_pkParent->SetLayouter(new CRecordingLayouter(m_pkParent.get(), m_kEdges));
    }
    void TearDown() override
    {
        // The parent has to go here and not with the fixture's members: m_kEdges is declared after
        // m_pkParent and would be destroyed first, leaving the layouter with a dangling reference.
        m_pkParent.reset();
        ContainerTest::TearDown();
    }

    // 100 wide, 140 high: a 20-px headline over a 120-px container.
    CGUIExpandingComposite* MakeSection()
    {
        auto* pkSection = new CGUIExpandingComposite(m_pkParent.get(), 10, 20, 100, 140, Zt_String("Section"),
                                                     ObjectHandle_t(7));
        // Only what the toggles tell counts.
        m_kEdges.clear();
        return pkSection;
    }
    // Reads the check mark, which is separate from IsExpanded(), so tests compare both. The button
    // is dereferenced without a check: call this only while the section still has one.
    static bool Selected(const CGUIExpandingComposite& rkSection)
    {
        return rkSection.GetExpandButton()->IsSelected();
    }
    // Goes straight to the button's behaviour, the same object a toggle by click depends on, and
    // expects the click to be reported as consumed. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    static void Click(CGUIExpandingComposite& rkSection)
    {
        CGUIBehaviourDecorator* pkBehaviour = rkSection.GetExpandButton()->GetBehaviour();
        ASSERT_NE(nullptr, pkBehaviour);
        EXPECT_TRUE(pkBehaviour->DoClick(1.0f, 1.0f));
    }

    std::unique_ptr<CGUICompositeObject> m_pkParent;
    // One entry per layout call on the parent, in order of arrival.
    std::vector<int> m_kEdges;
};
} // namespace

// Pins down the state right after construction: expanded, button as child 0 and container as child
// 1. The container gets what the headline leaves over, 140 - 20 = 120 px, and starts at y = 20.
TEST_F(ExpandingTest, NewSectionBuildsItsButtonAndContainer)
{
    CGUIExpandingComposite* pkSection = MakeSection();
    EXPECT_EQ(Zt_String("GUIExpandingComposite"), pkSection->GetStreamName());
    EXPECT_EQ(Zt_String("Section"), pkSection->GetHeadline());
    EXPECT_TRUE(pkSection->IsExpanded());
    ASSERT_EQ(2u, pkSection->GetNumberOfChildren());

    CGUICheckBox* pkButton = pkSection->GetExpandButton();
    ASSERT_NE(nullptr, pkButton);
    EXPECT_EQ(pkButton, pkSection->GetChild(0));
    EXPECT_EQ(Zt_String("ExpandButton"), pkButton->GetStreamName());
    EXPECT_EQ(ObjectHandle_t(0), pkButton->GetObjectID());
    EXPECT_TRUE(pkButton->IsSelected());
    EXPECT_EQ(0.0f, pkButton->GetRelXPos());
    EXPECT_EQ(0.0f, pkButton->GetRelYPos());
    EXPECT_EQ(100.0f, pkButton->GetWidth());
    EXPECT_EQ(20.0f, pkButton->GetHeight());
    ASSERT_NE(nullptr, pkButton->GetLabel());
    EXPECT_EQ(Zt_String("Section"), *pkButton->GetLabel()->GetText());
    EXPECT_NE(nullptr, dynamic_cast<CGUIExpandingCompositeBehaviour*>(pkButton->GetBehaviour()));

    CGUIRepositionCompositeObject* pkContainer = pkSection->GetContainer();
    ASSERT_NE(nullptr, pkContainer);
    EXPECT_EQ(pkContainer, pkSection->GetChild(1));
    EXPECT_EQ(Zt_String("Container"), pkContainer->GetStreamName());
    EXPECT_EQ(ObjectHandle_t(0), pkContainer->GetObjectID());
    EXPECT_EQ(CGUILayoutHelper::REPOSITION_TOP, pkContainer->GetBasePoint());
    EXPECT_EQ(0.0f, pkContainer->GetGapBetweenChildren());
    EXPECT_EQ(0.0f, pkContainer->GetRelXPos());
    EXPECT_EQ(20.0f, pkContainer->GetRelYPos());
    EXPECT_EQ(100.0f, pkContainer->GetWidth());
    EXPECT_EQ(120.0f, pkContainer->GetHeight());

    // Content goes into the container while the section holds just its parts.
    CGUIObject* pkContent = Child(pkSection, 0, 0, 50, 30);
    EXPECT_EQ(pkContainer, pkContent->GetParent());
    EXPECT_EQ(2u, pkSection->GetNumberOfChildren());

    // Starting from 0 shows that the 500s were really written by the call.
    unsigned int uiCollapse = 0;
    unsigned int uiExpand = 0;
    pkSection->GetAnimationDuration(uiCollapse, uiExpand);
    EXPECT_EQ(500u, uiCollapse);
    EXPECT_EQ(500u, uiExpand);
    EXPECT_FALSE(pkSection->GetAnimated());
    EXPECT_EQ(FontResource_t(0), pkSection->GetFontID());
}

// The button takes the measured headline height but never less than 16 px, and the container
// begins where the button ends. So 12 gives 16, 16 stays 16 and 24 stays 24.
TEST_F(ExpandingTest, ButtonIsAtLeastSixteenPixelsHigh)
{
    for (float fHeadline : {12.0f, 16.0f, 24.0f})
    {
        m_pkFnt->m_fHeight = fHeadline;
        CGUIExpandingComposite kSection(nullptr, 0, 0, 80, 100, Zt_String("H"), ObjectHandle_t(0));
        const float fButton = fHeadline < 16.0f ? 16.0f : fHeadline;
        EXPECT_EQ(fButton, kSection.GetExpandButton()->GetHeight()) << fHeadline;
        EXPECT_EQ(fButton, kSection.GetContainer()->GetRelYPos()) << fHeadline;
    }
    // A new font is measured through the label.
    CGUIExpandingComposite kSection(nullptr, 0, 0, 80, 100, Zt_String("H"), ObjectHandle_t(0));
    // The font still measures 24 px from the loop's last pass when this section is built. Raising
    // the value alone tells the section nothing; SetFontID makes it measure again, which grows the
    // button to 30 and pushes the container down to y = 30.
    m_pkFnt->m_fHeight = 30.0f;
    kSection.SetFontID(FontResource_t(-1));
    EXPECT_EQ(FontResource_t(-1), kSection.GetFontID());
    EXPECT_EQ(FontResource_t(-1), kSection.GetExpandButton()->GetLabel()->GetFont());
    EXPECT_EQ(30.0f, kSection.GetExpandButton()->GetHeight());
    EXPECT_EQ(30.0f, kSection.GetContainer()->GetRelYPos());
}

TEST_F(ExpandingTest, ToggleAtOnceTellsTheParentsLayouter)
{
    CGUIExpandingComposite* pkSection = MakeSection();
    // Clears what building the section left behind, so that Invalidated() further down can only
    // answer for the click.
    m_pkParent->UpdateInvalidation();
    ForgetInvalidation();
    Click(*pkSection);
    EXPECT_EQ(20.0f, pkSection->GetHeight());
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(Selected(*pkSection));
    // One toggle makes one layout call. The code is 1 for collapsing as well as for expanding, as
    // the second click shows.
    EXPECT_EQ(std::vector<int>{1}, m_kEdges);
    EXPECT_TRUE(Invalidated());
    // The container keeps its size: the content is cut off.
    EXPECT_EQ(120.0f, pkSection->GetContainer()->GetHeight());

    Click(*pkSection);
    EXPECT_EQ(140.0f, pkSection->GetHeight());
    EXPECT_TRUE(pkSection->IsExpanded());
    EXPECT_TRUE(Selected(*pkSection));
    EXPECT_EQ((std::vector<int>{1, 1}), m_kEdges);
}

TEST_F(ExpandingTest, AnimatedCollapseShowsTheStateAtTheEnd)
{
    m_pkGfx->SetNOFImages(128);
    m_pkGfx->AddImage(-51, 8u, 8u);
    m_pkGfx->AddImage(-52, 8u, 8u);
    CGUIExpandingComposite* pkSection = MakeSection();
    pkSection->SetImages(ImageResource_t(-51), ImageResource_t(-52));
    // The image the headline button blits.
    const auto Shown = [this, pkSection]
    {
        CGUICheckBox* pkButton = pkSection->GetExpandButton();
        pkButton->UpdateInvalidation();
        m_pkGfx->TakeJournal();
        pkButton->DoDraw();
        const std::vector<std::string> kBlits = m_pkGfx->TakeJournal("NinePatch(");
        return kBlits.empty() ? std::string() : kBlits[0].substr(0, kBlits[0].find(','));
    };
    EXPECT_EQ("NinePatch(-52", Shown());
    pkSection->SetAnimated(true);
    // Expand() toggles: called on an expanded section, it collapses it.
    pkSection->Expand();
    EXPECT_TRUE(Timer().IsAnimating(pkSection));
    // The 120 px of container height are spread over 500 / 25 = 20 callbacks, 6 px each. After
    // callback 19 the height is 140 - 114 = 26 and the section still counts as expanded; flag,
    // check mark and image change together at callback 20.
    for (int i = 1; i < 20; ++i)
    {
        Tick();
        ASSERT_TRUE(pkSection->IsExpanded()) << i;
        ASSERT_TRUE(Selected(*pkSection)) << i;
        ASSERT_EQ("NinePatch(-52", Shown()) << i;
        // Linear: 6 px less per 25 ms.
        ASSERT_EQ(140.0f - 6.0f * static_cast<float>(i), pkSection->GetHeight()) << i;
    }
    Tick();
    EXPECT_EQ(20.0f, pkSection->GetHeight());
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(Selected(*pkSection));
    EXPECT_EQ("NinePatch(-51", Shown());
    EXPECT_FALSE(Timer().IsAnimating(pkSection));
    // The parent's layouter is called at each animation step, not just at the end: 20 callbacks,
    // 20 entries.
    EXPECT_EQ(20u, m_kEdges.size());
    EXPECT_EQ(120.0f, pkSection->GetContainer()->GetHeight());

    // Expanding back, with its own duration (100 ms: 4 callbacks).
    pkSection->SetAnimationDuration(500, 100);
    pkSection->Expand();
    for (int i = 1; i <= 4; ++i)
    {
        Tick();
        EXPECT_EQ(20.0f + 30.0f * static_cast<float>(i), pkSection->GetHeight()) << i;
        EXPECT_EQ(i == 4, pkSection->IsExpanded()) << i;
    }
    EXPECT_FALSE(Timer().IsAnimating(pkSection));
    EXPECT_TRUE(Selected(*pkSection));

    // The catch-up factor scales the step: 50 ms late is two steps at once.
    pkSection->Expand();
    // Called directly instead of through Tick() to choose the factor. The collapse duration is
    // still 500 ms, so a step is 6 px and factor 2 gives 140 - 12 = 128.
    pkSection->DoAnimate(2.0f);
    EXPECT_EQ(128.0f, pkSection->GetHeight());
    // The collapse is still under way, so its callback is taken off by hand before the fixture
    // tears the section down.
    Timer().RemoveAnimationCallback(pkSection);
}

TEST_F(ExpandingTest, AnimationsThatEndAtOnce)
{
    // Expanding an empty container ends at the first callback, collapsed.
    CGUIExpandingComposite* pkEmpty =
        new CGUIExpandingComposite(m_pkParent.get(), 0, 0, 100, 20, Zt_String("E"), ObjectHandle_t(0));
    EXPECT_EQ(0.0f, pkEmpty->GetContainer()->GetHeight());
    pkEmpty->SetAnimated(true);
    EXPECT_TRUE(pkEmpty->IsExpanded());
    // The first pass starts expanded, the second collapsed. Both end collapsed at 20 px, because
    // the open and closed heights are the same.
    for (int iToggle = 0; iToggle < 2; ++iToggle)
    {
        pkEmpty->Expand();
        Tick();
        EXPECT_FALSE(pkEmpty->IsExpanded()) << iToggle;
        EXPECT_FALSE(pkEmpty->GetExpandButton()->IsSelected()) << iToggle;
        EXPECT_FALSE(Timer().IsAnimating(pkEmpty)) << iToggle;
        EXPECT_EQ(20.0f, pkEmpty->GetHeight()) << iToggle;
    }

    // No duration: the end value at the first callback.
    CGUIExpandingComposite* pkSection = MakeSection();
    pkSection->SetAnimated(true);
    // A duration of 0 gives no step size to work with, so the first callback has to cover the full
    // 120 px, in both directions.
    pkSection->SetAnimationDuration(0, 0);
    pkSection->Expand();
    Tick();
    EXPECT_EQ(20.0f, pkSection->GetHeight());
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_FALSE(Timer().IsAnimating(pkSection));
    pkSection->Expand();
    Tick();
    EXPECT_EQ(140.0f, pkSection->GetHeight());
    EXPECT_TRUE(pkSection->IsExpanded());
}

TEST_F(ExpandingTest, PartsFollowTheSectionsWidthAndImages)
{
    CGUIExpandingComposite* pkSection = MakeSection();
    pkSection->SetWidth(150.0f);
    EXPECT_EQ(150.0f, pkSection->GetExpandButton()->GetWidth());
    // The container keeps its width.
    EXPECT_EQ(100.0f, pkSection->GetContainer()->GetWidth());

    pkSection->SetImages(ImageResource_t(-51), ImageResource_t(-52));
    ImageResource_t eCollapsed = ImageResource_t(0);
    ImageResource_t eExpanded = ImageResource_t(0);
    pkSection->GetImages(eCollapsed, eExpanded);
    EXPECT_EQ(ImageResource_t(-51), eCollapsed);
    EXPECT_EQ(ImageResource_t(-52), eExpanded);
    // The expanded image belongs to the checked button and the collapsed one to the unchecked
    // button, the same for states 0 to 4.
    for (int iState = 0; iState < 5; ++iState)
    {
        const auto eState = CCheckImageSet::State_t(iState);
        EXPECT_EQ(ImageResource_t(-52), pkSection->GetExpandButton()->GetImage(true, eState)) << iState;
        EXPECT_EQ(ImageResource_t(-51), pkSection->GetExpandButton()->GetImage(false, eState)) << iState;
    }

    pkSection->SetHeadline(Zt_String("Renamed"));
    EXPECT_EQ(Zt_String("Renamed"), *pkSection->GetExpandButton()->GetLabel()->GetText());

    // Content changed by the application: stacked again, the height fitted.
    Child(pkSection, 0, 0, 50, 30);
    Child(pkSection, 0, 0, 50, 45);
    pkSection->AdjustContainer();
    EXPECT_EQ(30.0f, pkSection->GetContainer()->GetChild(1)->GetRelYPos());
    EXPECT_EQ(75.0f, pkSection->GetContainer()->GetHeight());
    EXPECT_EQ(95.0f, pkSection->GetHeight());
    // Fitting the container must not reopen a collapsed section: its height stays at the
    // headline's 20 px.
    pkSection->Expand();
    pkSection->AdjustContainer();
    EXPECT_EQ(20.0f, pkSection->GetHeight());
}

TEST_F(ExpandingTest, RoundTripsAndTakesTheStreamedParts)
{
    CGUIExpandingComposite* pkSection = MakeSection();
    pkSection->SetImages(ImageResource_t(-51), ImageResource_t(-52));
    pkSection->SetAnimated(true);
    pkSection->SetAnimationDuration(300, 200);
    Child(pkSection, 0, 0, 50, 30);
    // Runs the same checks through both stream formats. The durations 300 and 200 differ from the
    // default 500 and from each other, so lost or swapped values would show.
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkRead = facttest::RoundTrip(*pkSection, bBinary);
        auto* pkCopy = dynamic_cast<CGUIExpandingComposite*>(pkRead.get());
        ASSERT_NE(nullptr, pkCopy) << bBinary;
        EXPECT_EQ(Zt_String("Section"), pkCopy->GetHeadline());
        EXPECT_TRUE(pkCopy->GetAnimated());
        unsigned int uiCollapse = 0;
        unsigned int uiExpand = 0;
        pkCopy->GetAnimationDuration(uiCollapse, uiExpand);
        EXPECT_EQ(300u, uiCollapse);
        EXPECT_EQ(200u, uiExpand);
        ImageResource_t eCollapsed = ImageResource_t(0);
        ImageResource_t eExpanded = ImageResource_t(0);
        pkCopy->GetImages(eCollapsed, eExpanded);
        EXPECT_EQ(ImageResource_t(-51), eCollapsed);
        EXPECT_EQ(ImageResource_t(-52), eExpanded);
        // The streamed parts are used, with the content in the container.
        ASSERT_EQ(2u, pkCopy->GetNumberOfChildren());
        EXPECT_EQ(pkCopy->GetChild(0), pkCopy->GetExpandButton());
        EXPECT_EQ(pkCopy->GetChild(1), pkCopy->GetContainer());
        ASSERT_NE(nullptr, pkCopy->GetContainer());
        EXPECT_EQ(1u, pkCopy->GetContainer()->GetNumberOfChildren());
        EXPECT_EQ(ImageResource_t(-52),
                  pkCopy->GetExpandButton()->GetImage(true, CCheckImageSet::State_t(3)));
        // The read section toggles through its new click behaviour.
        pkCopy->SetAnimated(false);
        Click(*pkCopy);
        EXPECT_FALSE(pkCopy->IsExpanded());
        EXPECT_EQ(20.0f, pkCopy->GetHeight());
    }
}

TEST_F(ExpandingTest, WritingLeavesTheButtonWorkingAndTheFileWithoutBehaviour)
{
    CGUIExpandingComposite* pkSection = MakeSection();
    const std::string kXML = WriteXML(*pkSection);
    // The button is written without a behaviour.
    const std::string::size_type uiButton = kXML.find("<ExpandButton>");
    ASSERT_NE(std::string::npos, uiButton);
    const std::string::size_type uiBehaviour = kXML.find("<BehaviourClassID>", uiButton);
    ASSERT_NE(std::string::npos, uiBehaviour);
    EXPECT_EQ(0u, kXML.compare(uiBehaviour, 38, "<BehaviourClassID>0</BehaviourClassID>"));
    EXPECT_EQ(std::string::npos, kXML.find("ExpandingCompositeBehaviour"));
    // The live one still toggles.
    Click(*pkSection);
    EXPECT_FALSE(pkSection->IsExpanded());
    Click(*pkSection);
    EXPECT_TRUE(pkSection->IsExpanded());
}

TEST_F(ExpandingTest, OtherChildCountsGetNewPartsInAddition)
{
    CGUIExpandingComposite* pkSection = MakeSection();
    // One child: the button alone. The deleted container is forgotten at once,
    // so toggles and content no longer reach it.
    delete pkSection->GetContainer();
    ASSERT_EQ(1u, pkSection->GetNumberOfChildren());
    EXPECT_EQ(nullptr, pkSection->GetContainer());
    // Without a container there is no height to take away, so the flag changes while the height
    // stays at 140. The second call sets the flag back before the section is written.
    pkSection->Expand();
    EXPECT_FALSE(pkSection->IsExpanded());
    EXPECT_EQ(140.0f, pkSection->GetHeight());
    pkSection->Expand();
    std::unique_ptr<CGUIObject> pkOne = facttest::RoundTrip(*pkSection, false);
    auto* pkRead = dynamic_cast<CGUIExpandingComposite*>(pkOne.get());
    ASSERT_NE(nullptr, pkRead);
    // A single streamed child is not taken as a set of parts. It stays as child 0, and a new
    // button and container follow as children 1 and 2.
    ASSERT_EQ(3u, pkRead->GetNumberOfChildren());
    EXPECT_EQ(pkRead->GetChild(1), pkRead->GetExpandButton());
    EXPECT_EQ(pkRead->GetChild(2), pkRead->GetContainer());

    // Three children: two more.
    Child(pkRead, 0, 0, 5, 5);
    EXPECT_EQ(4u, pkRead->GetNumberOfChildren());
    std::unique_ptr<CGUIObject> pkFour = facttest::RoundTrip(*pkRead, true);
    auto* pkReadAgain = dynamic_cast<CGUIExpandingComposite*>(pkFour.get());
    ASSERT_NE(nullptr, pkReadAgain);
    EXPECT_EQ(6u, pkReadAgain->GetNumberOfChildren());
    EXPECT_EQ(pkReadAgain->GetChild(4), pkReadAgain->GetExpandButton());
    EXPECT_EQ(pkReadAgain->GetChild(5), pkReadAgain->GetContainer());
}

TEST_F(ExpandingTest, ToggleTouchesOnlyThePartsThatExist)
{
    // Two children of other classes: neither part is taken.
    CGUICompositeObject kForeign(nullptr, 0, 0, 100, 60, ObjectHandle_t(0));
    Child(&kForeign, 0, 0, 100, 20);
    Child(&kForeign, 0, 20, 100, 40);
    std::string kXML = WriteXML(kForeign);
    CGUIExpandingComposite kSample(nullptr, 0, 0, 100, 60, Zt_String("S"), ObjectHandle_t(0));
    const std::string kOwn = WriteXML(kSample);
    const std::string::size_type uiOwn = kOwn.rfind("<GUIExpandingComposite>");
    // The composite's block with the section's own block after it.
    kXML = "<ClassVersion>2</ClassVersion>" + kXML.substr(kXML.find("<ClassVersion>"));
    kXML = kXML.substr(0, kXML.rfind("</GUICompositeObject>")) + kOwn.substr(uiOwn);
    CGUIExpandingComposite kSection;
    ReadOld(kSection, kXML);
    ASSERT_EQ(2u, kSection.GetNumberOfChildren());
    EXPECT_EQ(nullptr, kSection.GetExpandButton());
    EXPECT_EQ(nullptr, kSection.GetContainer());
    // Each call from here on meets null parts. The flag still toggles, but the height stays at 60
    // as there is no container to hide.
    kSection.Expand();
    EXPECT_FALSE(kSection.IsExpanded());
    EXPECT_EQ(60.0f, kSection.GetHeight());
    kSection.SetAnimated(true);
    // Started from the collapsed state, the animated toggle is through after a single callback.
    kSection.Expand();
    Tick();
    EXPECT_TRUE(kSection.IsExpanded());
    // These setters normally pass their value on to the button or container. Here they must skip
    // the absent parts and also not create any, which the unchanged count of 2 confirms.
    kSection.SetWidth(70.0f);
    kSection.SetHeadline(Zt_String("X"));
    kSection.SetFontID(FontResource_t(-1));
    kSection.SetImages(ImageResource_t(-51), ImageResource_t(-52));
    kSection.AdjustContainer();
    EXPECT_EQ(2u, kSection.GetNumberOfChildren());
    // Content added then goes to the section itself.
    Child(&kSection, 0, 0, 5, 5);
    EXPECT_EQ(3u, kSection.GetNumberOfChildren());
}

TEST_F(ExpandingTest, ClickBehaviourConsumesEveryClick)
{
    CGUIExpandingComposite* pkSection = MakeSection();
    // A button taken out of its section: the click is consumed and toggles nothing.
    CGUICheckBox* pkButton = pkSection->GetExpandButton();
    // Removing the button detaches it without deleting it, and the section forgets it at once. Its
    // new parent is a plain composite, so the behaviour finds no section above the button; neither
    // the check mark nor the section's flag may change.
    pkSection->RemoveObject(pkButton);
    EXPECT_EQ(nullptr, pkSection->GetExpandButton());
    m_pkParent->AddObject(pkButton);
    CGUIBehaviourDecorator* pkBehaviour = pkButton->GetBehaviour();
    ASSERT_NE(nullptr, pkBehaviour);
    EXPECT_TRUE(pkBehaviour->DoClick(1.0f, 1.0f));
    EXPECT_TRUE(pkButton->IsSelected());
    EXPECT_TRUE(pkSection->IsExpanded());
    // Without any object.
    CGUIExpandingCompositeBehaviour kLoose;
    EXPECT_TRUE(kLoose.DoClick(1.0f, 1.0f));
}

TEST_F(ExpandingTest, VersionOneKeepsTheOtherFields)
{
    CGUIExpandingComposite kSample(nullptr, 0, 0, 100, 60, Zt_String("Old"), ObjectHandle_t(0));
    std::string kXML = WriteXML(kSample);
    // Cut the version-2 attributes out.
    const std::string::size_type uiFrom = kXML.find("<FontID>", kXML.rfind("<Headline>"));
    const std::string::size_type uiTo = kXML.rfind("</Animation>") + std::string("</Animation>").size();
    kXML.erase(uiFrom, uiTo - uiFrom);
    // The 30 characters are the length of the whole version element, and the first one found is
    // replaced.
    kXML.replace(kXML.find("<ClassVersion>2</ClassVersion>"), 30, "<ClassVersion>1</ClassVersion>");

    CGUIExpandingComposite kSection(nullptr, 0, 0, 100, 60, Zt_String("New"), ObjectHandle_t(0));
    // These values differ from the defaults and are absent from the edited stream. Finding them
    // again after the read shows that version 1 leaves such fields as they were, while the
    // headline changes from "New" to "Old".
    kSection.SetImages(ImageResource_t(-51), ImageResource_t(-52));
    kSection.SetAnimated(true);
    kSection.SetAnimationDuration(10, 20);
    ReadOld(kSection, kXML);
    EXPECT_EQ(Zt_String("Old"), kSection.GetHeadline());
    EXPECT_TRUE(kSection.GetAnimated());
    unsigned int uiCollapse = 0;
    unsigned int uiExpand = 0;
    kSection.GetAnimationDuration(uiCollapse, uiExpand);
    EXPECT_EQ(10u, uiCollapse);
    EXPECT_EQ(20u, uiExpand);
    ImageResource_t eCollapsed = ImageResource_t(0);
    ImageResource_t eExpanded = ImageResource_t(0);
    kSection.GetImages(eCollapsed, eExpanded);
    EXPECT_EQ(ImageResource_t(-51), eCollapsed);
    EXPECT_EQ(ImageResource_t(-52), eExpanded);
    ASSERT_NE(nullptr, kSection.GetExpandButton());
    // The stream was written by a section that never had these images, yet the button in use after
    // the read shows the kept collapsed image.
    EXPECT_EQ(ImageResource_t(-51), kSection.GetExpandButton()->GetImage(false, CCheckImageSet::State_t(3)));

    // Version 0 is too old.
    SetElement(kXML, "ClassVersion", "0");
    EXPECT_THROW(ReadOld(kSection, kXML), CGUIStreamingException);
    Registry().DeleteFactoryManager();
}

TEST_F(ExpandingTest, StandardFactoryMakesTheThreeClasses)
{
    CGUIStandardFactory kFactory;
    // CreateControl hands back a raw pointer, which the test takes over at once. The casts below
    // then prove that each class ID leads to its own class.
    std::unique_ptr<CGUIObject> pkReposition(
        kFactory.CreateControl(ControlClassID_t(CGUIRepositionCompositeObject::CONTROL_CLASS_ID)));
    std::unique_ptr<CGUIObject> pkGroup(
        kFactory.CreateControl(ControlClassID_t(CGUIGroupContainer::CONTROL_CLASS_ID)));
    std::unique_ptr<CGUIObject> pkSection(
        kFactory.CreateControl(ControlClassID_t(CGUIExpandingComposite::CONTROL_CLASS_ID)));
    EXPECT_NE(nullptr, dynamic_cast<CGUIRepositionCompositeObject*>(pkReposition.get()));
    EXPECT_NE(nullptr, dynamic_cast<CGUIGroupContainer*>(pkGroup.get()));
    auto* pkExpanding = dynamic_cast<CGUIExpandingComposite*>(pkSection.get());
    ASSERT_NE(nullptr, pkExpanding);
    // A section from the factory needs no further set-up: it has a default headline and both parts
    // already.
    EXPECT_EQ(Zt_String("Headline"), pkExpanding->GetHeadline());
    EXPECT_EQ(2u, pkExpanding->GetNumberOfChildren());
}
