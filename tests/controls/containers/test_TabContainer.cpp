/*
 * Checks a tab container from the outside: where it puts its button box and client area, how it
 * generates one radio button per page, and how clicks, edits, removals and streams change both.
 * The pages live in the client area and the buttons in the box, matched by index, and a behaviour
 * on each button switches the pages. Most tests build a live container under the fixture's root
 * and compare short strings for geometry, visibility, selection and label text. The stream tests
 * write such objects, sometimes edit the XML text by hand, and read the result into fresh objects.
 */
#include "ContainerTestSupport.h"

#include "controls/buttons/CGUIRadioButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUITabClientArea.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/containers/CGUITabItemBehaviour.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "resources/CGUILocalisationHandler.h"

#include <functional>
#include <memory>

#include <vector>

using namespace containertest;

namespace
{
// The static helpers condense container state into strings or vectors, so one comparison covers
// every button or page and a failure prints the whole picture.
class TabTest : public RootedContainerTest
{
protected:
    // A container at (10, 10) under the root with the given number of pages
    // ("Page 0", "Page 1", ...).
    CGUITabContainer* MakeTabs(float fWidth, float fHeight, unsigned int uiPages)
    {
        // The offset of 10 matters to tests that click: screen coordinates are box coordinates
        // plus 10 in both directions. Object ID 5 is the one the state command in the click test
        // addresses.
        CGUITabContainer* pkTabs =
            new CGUITabContainer(m_pkRoot, 10.0f, 10.0f, fWidth, fHeight, ObjectHandle_t(5));
        for (unsigned int i = 0; i < uiPages; ++i)
        {
            // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The
            // page's own 10x10 size does not last, since pages are stretched to the client area.
            EXPECT_TRUE(pkTabs->AddObject(new CGUITabItem(0.0f, 0.0f, 10.0f, 10.0f,
                                                          Zt_String(("Page " + std::to_string(i)).c_str()),
                                                          ObjectHandle_t(100 + i))));
        }
        return pkTabs;
    }
    // Expects uiIndex to name an existing button. The cast gives null for a child of another type,
    // and callers use the result directly.
    static CGUIRadioButton* Button(const CGUITabContainer* pkTabs, unsigned int uiIndex)
    {
        return dynamic_cast<CGUIRadioButton*>(pkTabs->GetButtonBox()->GetChild(uiIndex));
    }
    // Positions are relative to the button box and listed in child order, which is also page
    // order.
    static std::vector<std::string> Buttons(const CGUITabContainer* pkTabs)
    {
        std::vector<std::string> kResult;
        for (unsigned int i = 0; i < pkTabs->GetButtonBox()->GetNumberOfChildren(); ++i)
        {
            kResult.push_back(Geometry(pkTabs->GetButtonBox()->GetChild(i)));
        }
        return kResult;
    }
    // "v" for a visible page, "-" for a hidden one.
    static std::string Pages(const CGUITabContainer* pkTabs)
    {
        std::string kResult;
        for (unsigned int i = 0; i < pkTabs->GetClientArea()->GetNumberOfChildren(); ++i)
        {
            kResult += pkTabs->GetClientArea()->GetChild(i)->IsInvisible() ? "-" : "v";
        }
        return kResult;
    }
    // "x" for a selected button, "o" for one that is not. Kept apart from Pages because the two
    // may differ: after a page is shown by index in code, the selected button stays where it was.
    static std::string Selected(const CGUITabContainer* pkTabs)
    {
        std::string kResult;
        for (unsigned int i = 0; i < pkTabs->GetButtonBox()->GetNumberOfChildren(); ++i)
        {
            kResult += Button(pkTabs, i)->IsSelected() ? "x" : "o";
        }
        return kResult;
    }
    static std::string Label(const CGUIRadioButton* pkButton)
    {
        return streamtest::ToStd(*pkButton->GetLabel()->GetText());
    }
};
} // namespace

TEST_F(TabTest, SubObjectsArePlacedAtTheButtonSide)
{
    // No pages, so only the two sub-objects are laid out and the box has nothing in it.
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 0);
    ASSERT_EQ(2u, pkTabs->GetNumberOfChildren());
    // The child order, box first and client area second, is also the order in which they are
    // streamed, so loading depends on it.
    EXPECT_EQ(pkTabs->GetButtonBox(), pkTabs->GetChild(0));
    EXPECT_EQ(pkTabs->GetClientArea(), pkTabs->GetChild(1));
    EXPECT_EQ("GUITabButtonBox", streamtest::ToStd(pkTabs->GetButtonBox()->GetStreamName()));
    EXPECT_EQ("GUITabClientArea", streamtest::ToStd(pkTabs->GetClientArea()->GetStreamName()));
    EXPECT_EQ(pkTabs, pkTabs->GetClientArea()->GetContainer());
    EXPECT_EQ(0u, pkTabs->GetButtonBox()->GetNumberOfChildren());

    struct Case_t
    {
        CGUICommonEnums::Alignment_t ePosition;
        std::string kBox;
        std::string kArea;
    };
    // Worked from 300x200 with buttons of 100x20. A row takes 20 of the height and leaves 180, a
    // column takes 100 of the width and leaves 200. The far sides start at 200 - 20 = 180 and 300
    // - 100 = 200. The order counts: the last row expects what the one before it left behind.
    const Case_t akCases[] = {
        {0, "0,0 300x20", "0,20 300x180"},
        {3, "200,0 100x200", "0,0 200x200"},
        {1, "0,180 300x20", "0,0 300x180"},
        {2, "0,0 100x200", "100,0 200x200"},
        // Unknown sides leave both where they are.
        {7, "0,0 100x200", "100,0 200x200"},
    };
    for (const Case_t& rkCase : akCases)
    {
        pkTabs->SetButtonPosition(rkCase.ePosition);
        // The value is stored even when it names no known side and moves nothing, as with 7.
        EXPECT_EQ(rkCase.ePosition, pkTabs->GetButtonPosition());
        EXPECT_EQ(rkCase.kBox, Geometry(pkTabs->GetButtonBox())) << rkCase.ePosition;
        EXPECT_EQ(rkCase.kArea, Geometry(pkTabs->GetClientArea())) << rkCase.ePosition;
    }
    // The box follows a resize.
    pkTabs->SetButtonPosition(0);
    pkTabs->SetHeight(100.0f);
    // 100 high less the 20 of the button row leaves 80.
    EXPECT_EQ("0,20 300x80", Geometry(pkTabs->GetClientArea()));
}

TEST_F(TabTest, ButtonsAreLaidOutInARowOrColumn)
{
    // Three buttons of 100 fill the width of 300 exactly, so nothing is left over to distribute
    // yet.
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 3);
    EXPECT_EQ(3u, pkTabs->GetNumberOfTabs());
    EXPECT_EQ((std::vector<std::string>{"0,0 100x20", "100,0 100x20", "200,0 100x20"}), Buttons(pkTabs));
    // Every page fills the client area.
    EXPECT_EQ("0,0 300x180", Geometry(pkTabs->GetClientArea()->GetChild(2)));

    // Widening to 400 leaves 100 spare beside the three buttons. Centring puts half of it, 50,
    // before the first one.
    pkTabs->SetWidth(400.0f);
    pkTabs->SetCenterButtons(true);
    EXPECT_EQ((std::vector<std::string>{"50,0 100x20", "150,0 100x20", "250,0 100x20"}), Buttons(pkTabs));

    pkTabs->SetCenterButtons(false);
    pkTabs->SetWidth(350.0f);
    // The share is 350 / 3, about 116.7, and comes out as 117. Offsets are multiples of that whole
    // width, so the row ends at 351, one past the box. The height stays at 20.
    pkTabs->SetButtonAutoSize(true);
    EXPECT_EQ((std::vector<std::string>{"0,0 117x20", "117,0 117x20", "234,0 117x20"}), Buttons(pkTabs));
    // The maximum cuts the share from 117 to 80, so the second button starts at 80. The maximum
    // height of 50 does not stretch the 20.
    pkTabs->SetButtonMaxSize(80.0f, 50.0f);
    EXPECT_EQ("80,0 80x20", Geometry(Button(pkTabs, 1)));
    // A width far beyond any integer still shares, up to the maximum.
    pkTabs->SetWidth(1e32f);
    // Converting a float of this size to an integer is undefined in C++, so the limit has to apply
    // before the share is turned into a whole number.
    EXPECT_EQ("80,0 80x20", Geometry(Button(pkTabs, 1)));
    pkTabs->SetWidth(350.0f);
    // The stored size stays.
    float fWidth = 0.0f;
    float fHeight = 0.0f;
    // Auto-sizing changes only the geometry of the buttons. The configured size still reads 100x20
    // while they are drawn 80 wide.
    pkTabs->GetButtonSize(fWidth, fHeight);
    EXPECT_EQ(100.0f, fWidth);
    EXPECT_EQ(20.0f, fHeight);
}

TEST_F(TabTest, ColumnButtonsShareTheHeightAndCentre)
{
    // Two buttons share the height of 200, giving 100 each, which the maximum cuts to 50. The
    // width remains 100 although 200 is allowed: along the other axis the maximum is no target.
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 2);
    pkTabs->SetButtonPosition(2);
    pkTabs->SetButtonAutoSize(true);
    pkTabs->SetButtonMaxSize(200.0f, 50.0f);
    EXPECT_EQ((std::vector<std::string>{"0,0 100x50", "0,50 100x50"}), Buttons(pkTabs));
    // The two buttons use 100 of the 200, so the column starts at half of the remaining 100.
    pkTabs->SetCenterButtons(true);
    EXPECT_EQ((std::vector<std::string>{"0,50 100x50", "0,100 100x50"}), Buttons(pkTabs));
    // Right side: the box sits at the right edge; the buttons stay relative to it.
    pkTabs->SetButtonPosition(3);
    EXPECT_EQ("200,0 100x200", Geometry(pkTabs->GetButtonBox()));
    EXPECT_EQ((std::vector<std::string>{"0,50 100x50", "0,100 100x50"}), Buttons(pkTabs));
}

TEST_F(TabTest, ButtonsTakeTheLooksOfContainerAndPage)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 2);
    // Ten different numbers, so that any two swapped states show up. The first five are read back
    // with false and the last five with true, each in the order normal, highlighted, pressed,
    // focussed, grayed out.
    pkTabs->SetButtonImages(ImageResource_t(1), ImageResource_t(2), ImageResource_t(3), ImageResource_t(4),
                            ImageResource_t(5), ImageResource_t(6), ImageResource_t(7), ImageResource_t(8),
                            ImageResource_t(9), ImageResource_t(10));
    pkTabs->GetNinePatch() = CGUINinePatch(1, 2, 3, 4);
    // The colours go in as standard, highlighted, pressed, grayed out. The second is a property
    // reference: the ID -13 travels as an unsigned value and is turned back into -13 when looked
    // up.
    pkTabs->SetButtonTextColor(ColorValue_t(0, 0xFF00FF00u), ColorValue_t(1, static_cast<unsigned int>(-13)),
                               ColorValue_t(0, 0xFF0000FFu), ColorValue_t(0, 0xFF777777u));
    pkTabs->SetFontID(FontResource_t(3));
    pkTabs->GetClientArea()->GetChild(1)->SetGrayedOut(true);
    static_cast<CGUITabItem*>(pkTabs->GetClientArea()->GetChild(0))->SetText(TextResource_t(2));
    // Brings over the nine-patch written through its reference and the changes made directly on
    // the pages, so the checks below do not depend on which setters update the buttons themselves.
    pkTabs->RefreshButtons();

    typedef CCheckImageSet S;
    // Fetched after the refresh, so that the pointer cannot belong to a button the update has
    // replaced.
    CGUIRadioButton* pkButton = Button(pkTabs, 1);
    const std::vector<int> kImages = {static_cast<int>(pkButton->GetImage(false, S::STATE_NORMAL)),
                                      static_cast<int>(pkButton->GetImage(false, S::STATE_HIGHLIGHTED)),
                                      static_cast<int>(pkButton->GetImage(false, S::STATE_PRESSED)),
                                      static_cast<int>(pkButton->GetImage(false, S::STATE_FOCUSSED)),
                                      static_cast<int>(pkButton->GetImage(false, S::STATE_GRAYEDOUT)),
                                      static_cast<int>(pkButton->GetImage(true, S::STATE_NORMAL)),
                                      static_cast<int>(pkButton->GetImage(true, S::STATE_HIGHLIGHTED)),
                                      static_cast<int>(pkButton->GetImage(true, S::STATE_PRESSED)),
                                      static_cast<int>(pkButton->GetImage(true, S::STATE_FOCUSSED)),
                                      static_cast<int>(pkButton->GetImage(true, S::STATE_GRAYEDOUT))};
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), kImages);
    // The nine-patch arguments do not start with the left side: the third comes back as left and
    // the second as bottom.
    EXPECT_EQ(3u, pkButton->GetNinePatch().GetLeft());
    EXPECT_EQ(2u, pkButton->GetNinePatch().GetBottom());
    EXPECT_EQ(CGUIBaseCheckBox::LAYOUT_WHOLE, pkButton->GetCheckBoxLayout());
    EXPECT_EQ("Page 1", Label(pkButton));
    EXPECT_EQ("Bye", Label(Button(pkTabs, 0)));
    CGUIText* pkLabel = pkButton->GetLabel();
    EXPECT_EQ(FontResource_t(3), pkLabel->GetFont());
    // The label's text area equals the button size, which makes the centred alignment relative to
    // the whole button.
    EXPECT_EQ(100.0f, pkLabel->GetTextWidth());
    EXPECT_EQ(20.0f, pkLabel->GetTextHeight());
    EXPECT_EQ(CGUIText::ALIGNED_HCENTER, pkLabel->GetAlignedHorizontal());
    EXPECT_EQ(CGUIText::ALIGNED_VCENTER, pkLabel->GetAlignedVertical());
    EXPECT_EQ(0xFF00FF00u, pkLabel->GetTextColorStandard());
    EXPECT_EQ(0xFF0000FFu, pkLabel->GetTextColorPressed());
    EXPECT_EQ(0xFF777777u, pkLabel->GetTextColorGrayedOut());
    // Kind 1 follows the global property named by the value.
    EXPECT_EQ(buttontest::cuiNormal, pkLabel->GetTextColorHighlighted());
    // No refresh follows. The label must hold the reference to the property and not a colour
    // copied when the button was made.
    Properties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFF654321u);
    EXPECT_EQ(0xFF654321u, pkLabel->GetTextColorHighlighted());
    // The gray state belongs to the single page, so only the button with the same index takes it.
    EXPECT_TRUE(pkButton->IsGrayedOut());
    EXPECT_FALSE(Button(pkTabs, 0)->IsGrayedOut());
    EXPECT_EQ("xo", Selected(pkTabs));

    CGUITabItemBehaviour* pkBehaviour = dynamic_cast<CGUITabItemBehaviour*>(pkButton->GetBehaviour());
    ASSERT_NE(nullptr, pkBehaviour);
    // Index and container are what a click works with: the behaviour shows the child with this
    // index in the container and hides the others.
    EXPECT_EQ(1u, pkBehaviour->GetIndex());
    EXPECT_EQ(pkTabs->GetClientArea(), pkBehaviour->GetContainer());
}

TEST_F(TabTest, AClickedTabStaysTheCurrentOne)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 3);
    EXPECT_EQ("v--", Pages(pkTabs));
    EXPECT_EQ("xoo", Selected(pkTabs));
    // The third button lies at (210..310, 10..30) on the screen.
    Click(250, 20);
    // One click must move three things together: the stored index, the visible page and the
    // selected button.
    EXPECT_EQ(2u, pkTabs->GetCurrentTabIndex());
    EXPECT_EQ("--v", Pages(pkTabs));
    EXPECT_EQ("oox", Selected(pkTabs));

    // Whatever updates the buttons, hides and shows the container, or writes it keeps the tab.
    CGUISetObjectStateCmd kToggle(ObjectHandle_t(5), true, false, true, false, false);
    // The steps build on each other. Nothing is reset between them, so the tab has to survive the
    // whole sequence. The toggle runs twice because one call alone would leave the container
    // hidden.
    const std::function<void()> akKeeping[] = {[pkTabs]() { pkTabs->SetWidth(320.0f); },
                                               [pkTabs]() { pkTabs->SetHeight(180.0f); },
                                               [&kToggle]()
                                               {
                                                   kToggle.Do();
                                                   kToggle.Do();
                                               },
                                               [pkTabs]() { WriteXML(*pkTabs); }};
    for (const std::function<void()>& rkKeeping : akKeeping)
    {
        rkKeeping();
        EXPECT_FALSE(pkTabs->IsInvisible());
        EXPECT_EQ(2u, pkTabs->GetCurrentTabIndex());
        EXPECT_EQ("--v", Pages(pkTabs));
        EXPECT_EQ("oox", Selected(pkTabs));
    }
    // What is written, and so read back, is the tab clicked.
    std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkTabs, false);
    CGUITabContainer* pkRead = dynamic_cast<CGUITabContainer*>(pkLoaded.get());
    ASSERT_NE(nullptr, pkRead);
    EXPECT_EQ(2u, pkRead->GetCurrentTabIndex());
    EXPECT_EQ("--v", Pages(pkRead));
    EXPECT_EQ("oox", Selected(pkRead));

    // Showing a page in code leaves the buttons alone.
    pkTabs->SetCurrentTabIndex(1);
    EXPECT_EQ(1u, pkTabs->GetCurrentTabIndex());
    // Here page and button differ on purpose: the second page shows while the third button remains
    // selected.
    EXPECT_EQ("-v-", Pages(pkTabs));
    EXPECT_EQ("oox", Selected(pkTabs));
    // Past the last page nothing changes.
    pkTabs->SetCurrentTabIndex(3);
    // With three pages the valid indices are 0 to 2. An index of 3 is ignored, not cut down to 2,
    // which would have shown the last page.
    EXPECT_EQ(1u, pkTabs->GetCurrentTabIndex());
    EXPECT_EQ("-v-", Pages(pkTabs));
}

TEST_F(TabTest, BehaviourSwitchesChildrenAndLetsTheClickGoOn)
{
    // A plain composite serves as the container, which shows that the behaviour needs only
    // children to switch and no tab container around them.
    CGUICompositeObject kArea(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(1));
    for (int i = 0; i < 3; ++i)
    {
        // The constructor attaches the object to kArea, so the pointer is not kept.
        new CGUIObject(&kArea, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(2 + i));
    }
    struct Case_t
    {
        unsigned int uiIndex;
        std::vector<bool> kInvisible;
    };
    // Index 1 leaves only the middle child visible. Index 5 matches none of the three, so all are
    // hidden, including the one the first case left visible. This differs from SetCurrentTabIndex,
    // which ignores an index past the end.
    for (const Case_t& rkCase : {Case_t{1, {true, false, true}}, Case_t{5, {true, true, true}}})
    {
        CGUITabItemBehaviour kBehaviour(rkCase.uiIndex);
        kBehaviour.SetContainer(&kArea);
        // The result is false even though the children were switched. The click is not reported as
        // used up, so the button can still select itself.
        EXPECT_FALSE(kBehaviour.DoClick(0.0f, 0.0f));
        std::vector<bool> kSeen;
        for (unsigned int i = 0; i < 3; ++i)
        {
            kSeen.push_back(kArea.GetChild(i)->IsInvisible());
        }
        EXPECT_EQ(rkCase.kInvisible, kSeen) << rkCase.uiIndex;
    }
    // Without a container nothing happens.
    CGUITabItemBehaviour kLoose;
    EXPECT_EQ(0u, kLoose.GetIndex());
    EXPECT_FALSE(kLoose.DoClick(0.0f, 0.0f));
    EXPECT_EQ("GUITabItemBehaviour", streamtest::ToStd(kLoose.GetStreamName()));
}

TEST_F(TabTest, OnlyTabItemsBecomePages)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 1);
    CGUIObject kPlain(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(9));
    // The object is on the stack, so it must never become a child. The parent check below confirms
    // that the refused calls left it unattached.
    EXPECT_THROW(pkTabs->AddObject(&kPlain), CGUIIllegalChildException);
    EXPECT_THROW(pkTabs->GetClientArea()->AddObject(&kPlain), CGUIIllegalChildException);
    EXPECT_THROW(pkTabs->GetClientArea()->AddObject(static_cast<CGUIObject*>(nullptr)),
                 CGUIIllegalChildException);
    EXPECT_EQ(nullptr, kPlain.GetParent());
    // The casts choose the overload, and the overloads differ: a null tab item given to the
    // container returns false, while a null plain object given to the client area throws.
    EXPECT_FALSE(pkTabs->AddObject(static_cast<CGUITabItem*>(nullptr)));
    // The client area itself is refused.
    EXPECT_FALSE(pkTabs->AddObject(static_cast<CGUIObject*>(pkTabs->GetClientArea())));
    // Pages are not direct children of the container. The count stays at box plus client area
    // however many pages there are.
    EXPECT_EQ(2u, pkTabs->GetNumberOfChildren());

    // Items added through the client area, in either form, regenerate the buttons.
    pkTabs->GetClientArea()->AddObject(static_cast<CGUIObject*>(new CGUITabItem()));
    EXPECT_EQ(2u, pkTabs->GetButtonBox()->GetNumberOfChildren());
    // The text is the default headline of an item constructed without arguments. The new page
    // arrives hidden because the first tab is still current.
    EXPECT_EQ("Headline", Label(Button(pkTabs, 1)));
    EXPECT_EQ("v-", Pages(pkTabs));
}

TEST_F(TabTest, RemovingAndDeletingPages)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 3);
    CGUIObject* pkSecond = pkTabs->GetClientArea()->GetChild(1);
    // Through the container only the button at the same index goes.
    pkTabs->RemoveObject(pkSecond);
    // The page is still a child of the client area, so three pages face two buttons until the next
    // update.
    EXPECT_EQ(pkTabs->GetClientArea(), pkSecond->GetParent());
    EXPECT_EQ(3u, pkTabs->GetClientArea()->GetNumberOfChildren());
    EXPECT_EQ(2u, pkTabs->GetButtonBox()->GetNumberOfChildren());
    // The next update makes up for it.
    pkTabs->RefreshButtons();
    EXPECT_EQ(3u, pkTabs->GetButtonBox()->GetNumberOfChildren());
    EXPECT_EQ("Page 1", Label(Button(pkTabs, 1)));

    // A deleted page takes its button with it.
    delete pkSecond;
    // Deletion needs no refresh call: the page leaves the client area, the buttons are laid out
    // anew, and "Page 2" moves up to index 1.
    EXPECT_EQ(2u, pkTabs->GetNumberOfTabs());
    EXPECT_EQ((std::vector<std::string>{"0,0 100x20", "100,0 100x20"}), Buttons(pkTabs));
    EXPECT_EQ("Page 2", Label(Button(pkTabs, 1)));

    // Without its client area the container forgets it and adds items nowhere.
    CGUITabClientArea* pkArea = pkTabs->GetClientArea();
    pkTabs->RemoveObject(pkArea);
    // Removing the area does not delete it, so the test takes over ownership here. Both directions
    // of the link must already be cleared, as the next two checks show.
    std::unique_ptr<CGUITabClientArea> pkOwned(pkArea);
    EXPECT_EQ(nullptr, pkTabs->GetClientArea());
    EXPECT_EQ(nullptr, pkArea->GetContainer());
    // The buttons no longer switch the pages of the area that left.
    pkOwned.reset();
    // The area is destroyed by now, so a behaviour still pointing at it would reach freed memory.
    // At x 150 the click lands at 140 in the box, on the second button, which selects itself
    // without switching anything.
    Click(150, 20);
    EXPECT_EQ(nullptr, static_cast<CGUITabItemBehaviour*>(Button(pkTabs, 1)->GetBehaviour())->GetContainer());
    EXPECT_TRUE(Button(pkTabs, 1)->IsSelected());
    std::unique_ptr<CGUITabItem> pkItem(new CGUITabItem());
    // The call reports success although the item gets no parent. Ownership therefore stays with
    // pkItem, which frees it.
    EXPECT_TRUE(pkTabs->AddObject(pkItem.get()));
    EXPECT_EQ(nullptr, pkItem->GetParent());
    // Both calls must cope with a null client area, and the existing buttons are left in place.
    pkTabs->SetCurrentTabIndex(0);
    pkTabs->UpdateTabButtons();
    EXPECT_EQ(2u, pkTabs->GetButtonBox()->GetNumberOfChildren());
}

TEST_F(TabTest, TabItemHeadlines)
{
    CGUITabItem kDefault;
    EXPECT_EQ("Headline", streamtest::ToStd(kDefault.GetText()));
    // An ID of -1 marks a headline given as a literal. Setting an ID instead makes GetText look
    // the text up in the language table.
    EXPECT_EQ(TextResource_t(-1), kDefault.GetTextID());
    EXPECT_EQ("GUITabItem", streamtest::ToStd(kDefault.GetStreamName()));
    kDefault.SetText(TextResource_t(1));
    EXPECT_EQ("Hello", streamtest::ToStd(kDefault.GetText()));
    kDefault.SetText(Zt_String("Mine"));
    EXPECT_EQ("Mine", streamtest::ToStd(kDefault.GetText()));
    // The rectangle is given by its corners, so (1, 2) to (11, 22) means a size of 10x20.
    CGUITabItem kByID(CGUIRect(1.0f, 2.0f, 11.0f, 22.0f), TextResource_t(2), ObjectHandle_t(4));
    EXPECT_EQ("Bye", streamtest::ToStd(kByID.GetText()));
    EXPECT_EQ("1,2 10x20", Geometry(&kByID));
    EXPECT_EQ(ObjectHandle_t(4), kByID.GetObjectID());
}

TEST_F(TabTest, ButtonLabelsFollowTheLanguage)
{
    CGUILocalisationHandler::DeleteInstance();
    // Taken after DeleteInstance, since a reference from before would refer to the deleted
    // handler. The table is then sized before a text is set: 4 entries allow the ID 1 used here.
    CGUILocalisationHandler& rkLanguage = Registry().GetLocalisationHandler();
    rkLanguage.SetNOFLocalisationTexts(4);
    rkLanguage.SetText(TextResource_t(1), Zt_String("Seite"), false);
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 2);
    dynamic_cast<CGUITabItem*>(pkTabs->GetClientArea()->GetChild(1))->SetText(TextResource_t(1));
    pkTabs->RefreshButtons();
    EXPECT_EQ("Seite", Label(Button(pkTabs, 1)));
    rkLanguage.SetText(TextResource_t(1), Zt_String("Page"), true);
    // RefreshButtons is not called after the change, so the label itself has to follow the text
    // ID.
    EXPECT_EQ("Page", Label(Button(pkTabs, 1)));
    // A literal stays as it is.
    EXPECT_EQ("Page 0", Label(Button(pkTabs, 0)));
}

TEST_F(TabTest, TabItemReadsEveryVersion)
{
    CGUITabItem kItem(0.0f, 0.0f, 10.0f, 10.0f, Zt_String("Settings"), ObjectHandle_t(3));
    const std::string kWritten = WriteXML(kItem);
    // A literal is written as the ID -1 together with its text, so the reader can tell it from an
    // ID.
    EXPECT_NE(std::string::npos, kWritten.find("<TextID>-1</TextID>"));
    EXPECT_NE(std::string::npos, kWritten.find("<Text>Settings</Text>"));

    CGUITabItem kRead;
    ReadXML(kRead, kWritten);
    EXPECT_EQ("Settings", streamtest::ToStd(kRead.GetText()));
    EXPECT_EQ(TextResource_t(-1), kRead.GetTextID());

    // A text ID is written without the literal and read back as the ID.
    kItem.SetText(TextResource_t(2));
    const std::string kByID = WriteXML(kItem);
    EXPECT_EQ(std::string::npos, kByID.find("<Text>"));
    // kRead still holds the literal "Settings" from before, so this also shows that a loaded ID
    // replaces an older literal.
    ReadXML(kRead, kByID);
    EXPECT_EQ(TextResource_t(2), kRead.GetTextID());
    EXPECT_EQ("Bye", streamtest::ToStd(kRead.GetText()));

    // Version 1: the literal first, then the ID; ID 0 with a literal means the literal.
    std::string kOld = kWritten;
    ReplaceElement(kOld, "ClassVersion", "<ClassVersion>1</ClassVersion>");
    // The order is turned round in two steps. Replacing the ID by a copy of the literal leaves two
    // text elements, then rfind picks the second and makes it the ID 0. The literal now comes
    // first.
    ReplaceElement(kOld, "TextID", "<Text>Settings</Text>");
    const std::string::size_type uiText = kOld.rfind("<Text>Settings</Text>");
    kOld.replace(uiText, std::string("<Text>Settings</Text>").size(), "<TextID>0</TextID>");
    ReadXML(kRead, kOld);
    // The item held ID 2 before, so -1 shows that the ID was reset and not just left alone.
    EXPECT_EQ(TextResource_t(-1), kRead.GetTextID());
    EXPECT_EQ("Settings", streamtest::ToStd(kRead.GetText()));

    // An unknown ID is logged, with where it was looked for, and replaced by 0.
    std::string kUnknown = kByID;
    ReplaceElement(kUnknown, "TextID", "<TextID>77</TextID>");
    // Has to exist before the read, because it collects the lines logged from here on.
    streamtest::CLogCapture kLog;
    ReadXML(kRead, kUnknown);
    EXPECT_EQ(TextResource_t(0), kRead.GetTextID());
    bool bLogged = false;
    for (const std::string& rkLine : kLog.m_kLines)
    {
        // Searches for a fragment in any line, so a prefix or further log lines do not matter.
        bLogged =
            bLogged ||
            rkLine.find("ERROR: CGUITabItem::ReadFromStream: Encountered invalid text ID 77. No language "
                        "file is loaded.") != std::string::npos;
    }
    EXPECT_TRUE(bLogged);
}

TEST_F(TabTest, ItemsAndClientAreaRoundTripOnTheirOwn)
{
    CGUITabClientArea kArea(nullptr, 0.0f, 0.0f, 200.0f, 100.0f, ObjectHandle_t(6));
    EXPECT_EQ(nullptr, kArea.GetContainer());
    kArea.AddObject(new CGUITabItem(0.0f, 0.0f, 10.0f, 10.0f, Zt_String("Settings"), ObjectHandle_t(7)));
    kArea.AddObject(new CGUITabItem(0.0f, 0.0f, 10.0f, 10.0f, TextResource_t(1), ObjectHandle_t(8)));
    // Places an object inside the second page, so the round trip also covers the content of a page
    // and not only its headline.
    new CGUIObject(static_cast<CGUITabItem*>(kArea.GetChild(1)), 1.0f, 2.0f, 3.0f, 4.0f, ObjectHandle_t(9));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(kArea, bBinary);
        CGUITabClientArea* pkRead = dynamic_cast<CGUITabClientArea*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        ASSERT_EQ(2u, pkRead->GetNumberOfChildren());
        CGUITabItem* pkFirst = dynamic_cast<CGUITabItem*>(pkRead->GetChild(0));
        CGUITabItem* pkSecond = dynamic_cast<CGUITabItem*>(pkRead->GetChild(1));
        ASSERT_NE(nullptr, pkFirst);
        ASSERT_NE(nullptr, pkSecond);
        EXPECT_EQ("Settings", streamtest::ToStd(pkFirst->GetText()));
        EXPECT_EQ(TextResource_t(1), pkSecond->GetTextID());
        EXPECT_EQ(1u, pkSecond->GetNumberOfChildren());
        EXPECT_EQ(ObjectHandle_t(9), pkSecond->GetChild(0)->GetObjectID());
    }
    // A client area of a newer version is refused by the envelope.
    std::string kNewer = WriteXML(kArea);
    // 30 is the length of the version element. Were the element not found, replace would throw
    // std::out_of_range here, outside EXPECT_ANY_THROW, so the test could not pass for the wrong
    // reason.
    kNewer.replace(kNewer.find("<ClassVersion>1</ClassVersion>"), 30, "<ClassVersion>2</ClassVersion>");
    CGUITabClientArea kRead;
    EXPECT_ANY_THROW(ReadXML(kRead, kNewer));
}

TEST_F(TabTest, ContainerRoundTripsAndRegeneratesItsButtons)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 3);
    pkTabs->SetButtonPosition(1);
    pkTabs->SetButtonSize(90.0f, 25.0f);
    pkTabs->SetButtonMaxSize(150.0f, 40.0f);
    pkTabs->SetCenterButtons(true);
    pkTabs->SetFontID(FontResource_t(2));
    pkTabs->SetButtonTextColor(ColorValue_t(0, 0xFF010203u), ColorValue_t(1, static_cast<unsigned int>(-13)),
                               ColorValue_t(0, 0xFF040506u), ColorValue_t(0, 0xFF070809u));
    pkTabs->GetNinePatch() = CGUINinePatch(6, 7, 8, 9);
    // Set by index and not by a click. The loaded copies must show this tab both as the visible
    // page and as the selected button.
    pkTabs->SetCurrentTabIndex(2);
    pkTabs->RefreshButtons();

    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkTabs, bBinary);
        CGUITabContainer* pkRead = dynamic_cast<CGUITabContainer*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead) << bBinary;
        ASSERT_EQ(2u, pkRead->GetNumberOfChildren());
        EXPECT_EQ(pkRead->GetChild(0), pkRead->GetButtonBox());
        EXPECT_EQ(pkRead->GetChild(1), pkRead->GetClientArea());
        // The link from client area to container has to be set up again in the loaded object and
        // must point to the copy, not to the container that was written.
        EXPECT_EQ(pkRead, pkRead->GetClientArea()->GetContainer());
        EXPECT_EQ(1u, pkRead->GetButtonPosition());
        EXPECT_EQ(2u, pkRead->GetCurrentTabIndex());
        EXPECT_EQ(3u, pkRead->GetNumberOfTabs());
        EXPECT_TRUE(pkRead->GetCenterButtons());
        EXPECT_EQ(FontResource_t(2), pkRead->GetFontID());
        EXPECT_EQ(9u, pkRead->GetNinePatch().GetRight());
        ColorValue_t akColors[4];
        pkRead->GetButtonTextColor(akColors[0], akColors[1], akColors[2], akColors[3]);
        // The property reference survives as kind and ID. Writing the resolved colour instead
        // would cut the tie to the property.
        EXPECT_EQ(ColorValue_t(1, static_cast<unsigned int>(-13)), akColors[1]);
        EXPECT_EQ(ColorValue_t(0, 0xFF070809u), akColors[3]);
        float fMaxW = 0.0f;
        float fMaxH = 0.0f;
        pkRead->GetButtonMaxSize(fMaxW, fMaxH);
        EXPECT_EQ(150.0f, fMaxW);
        EXPECT_EQ(40.0f, fMaxH);
        // With the buttons at the bottom the box starts at 200 - 25 = 175. Three buttons of 90 use
        // 270 of the 300, so centring starts them at 15, then 105 and 195. The maximum size has no
        // say without auto-sizing.
        EXPECT_EQ("0,175 300x25", Geometry(pkRead->GetButtonBox()));
        EXPECT_EQ((std::vector<std::string>{"15,0 90x25", "105,0 90x25", "195,0 90x25"}), Buttons(pkRead));
        EXPECT_EQ("--v", Pages(pkRead));
        EXPECT_EQ("oox", Selected(pkRead));
        EXPECT_EQ("Page 1", Label(Button(pkRead, 1)));
        for (unsigned int i = 0; i < 3; ++i)
        {
            // Behaviours are not part of the written XML, so loading has to give each button a new
            // one.
            EXPECT_NE(nullptr, dynamic_cast<CGUITabItemBehaviour*>(Button(pkRead, i)->GetBehaviour()));
        }
    }
}

// A label colour naming a property the table lacks is named in one line; the colour stays as it was.
TEST_F(TabTest, ALabelColourOfNoPropertyKeepsTheColourItHad)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 2);
    pkTabs->SetButtonTextColor(ColorValue_t(0, 0xFF010203u), ColorValue_t(0, 0xFF040506u),
                               ColorValue_t(0, 0xFF070809u), ColorValue_t(0, 0xFF0A0B0Cu));
    std::string kText = WriteXML(*pkTabs);
    // The container's own block, after its children's labels.
    const std::string::size_type uiOwn = kText.rfind("<GUITabContainer>");
    // The labels inside the buttons have colour elements of their own, so only the tail from the
    // last container tag on is edited.
    std::string kOwn = kText.substr(uiOwn);
    SetElement(kOwn, "TextColorHighlighted", "2147483647");
    kText = kText.substr(0, uiOwn) + kOwn;
    CGUITabContainer kRead;
    // Each colour differs from the others and from those in the file, so a colour that was kept
    // can be told from one that was read.
    kRead.SetButtonTextColor(ColorValue_t(0, 0xFF111111u), ColorValue_t(0, 0xFF222222u),
                             ColorValue_t(0, 0xFF333333u), ColorValue_t(0, 0xFF444444u));
    // Registered so that the reader can create the child objects named in the text, and taken down
    // again once the read is done.
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    streamtest::CLogCapture kLog;
    streamtest::ReadXMLBlock(kRead, kText, "tabs.xml");
    Registry().DeleteFactoryManager();
    const std::vector<std::string> kErrors = kLog.With("ERROR: ");
    // An assertion, because the checks below index the first entry. Exactly one line also means
    // the bad value caused no further errors.
    ASSERT_EQ(1u, kErrors.size()) << ::testing::PrintToString(kErrors);
    EXPECT_NE(std::string::npos,
              kErrors[0].find("gives TextColorHighlighted the property ID 2147483647, which no "
                              "property has"))
        << kErrors[0];
    EXPECT_NE(std::string::npos, kErrors[0].find("(file 'tabs.xml', line ")) << kErrors[0];
    ColorValue_t akColors[4];
    kRead.GetButtonTextColor(akColors[0], akColors[1], akColors[2], akColors[3]);
    EXPECT_EQ(ColorValue_t(0, 0xFF010203u), akColors[0]);
    // Only the colour with the unknown property keeps its earlier value. Its neighbours, read
    // before and after it, come from the file, so the error does not stop the read.
    EXPECT_EQ(ColorValue_t(0, 0xFF222222u), akColors[1]);
    EXPECT_EQ(ColorValue_t(0, 0xFF070809u), akColors[2]);
}

TEST_F(TabTest, WritingLeavesNoBehaviourInTheFileAndTheButtonsWorking)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 3);
    const std::string kXML = WriteXML(*pkTabs);
    // Behaviours exist only at run time. The box itself is written, but the file must not name
    // what the container recreates on loading.
    EXPECT_EQ(std::string::npos, kXML.find("GUITabItemBehaviour"));
    EXPECT_NE(std::string::npos, kXML.find("<GUITabButtonBox>"));
    EXPECT_NE(std::string::npos, kXML.find("<CenterButtons>"));
    // The live buttons still switch pages.
    Click(150, 20);
    // The click lands at 140 in the box, on the second button. It shows that writing did not take
    // the behaviours off the live buttons.
    EXPECT_EQ("-v-", Pages(pkTabs));
}

TEST_F(TabTest, OldAndOddStreams)
{
    CGUITabContainer* pkTabs = MakeTabs(300.0f, 200.0f, 2);
    // Centring and font are set away from the values expected after the old read, so falling back
    // to false and -1 cannot be mistaken for values taken from the file.
    pkTabs->SetCenterButtons(true);
    pkTabs->SetFontID(FontResource_t(4));
    const std::string kXML = WriteXML(*pkTabs);
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);

    // Version 1 lacks "CenterButtons" and "FontID" in the own block.
    std::string kOld = kXML;
    const std::string::size_type uiVersion = kOld.find("<ClassVersion>2</ClassVersion>");
    ASSERT_NE(std::string::npos, uiVersion);
    kOld.replace(uiVersion, 30, "<ClassVersion>1</ClassVersion>");
    const std::string::size_type uiOwn = kOld.rfind("<GUITabContainer>");
    std::string kOwn = kOld.substr(uiOwn);
    // Limited to the container's own block, because elements of the same name may also occur in
    // the children written before it.
    ReplaceElement(kOwn, "CenterButtons", "");
    ReplaceElement(kOwn, "FontID", "");
    kOld = kOld.substr(0, uiOwn) + kOwn;
    CGUITabContainer kRead;
    ReadXML(kRead, kOld);
    EXPECT_FALSE(kRead.GetCenterButtons());
    EXPECT_EQ(FontResource_t(-1), kRead.GetFontID());
    EXPECT_EQ(2u, kRead.GetNumberOfTabs());
    // Two buttons take 200 of the 300. Starting at 0 and not at 50 confirms that centring is off
    // in the layout as well.
    EXPECT_EQ((std::vector<std::string>{"0,0 100x20", "100,0 100x20"}), Buttons(&kRead));

    // A first child that is no radio group: a new box comes in addition.
    std::string kOdd = kXML;
    const std::string::size_type uiBox = kOdd.find("<GUITabButtonBox>");
    // 18 is the length of the closing tag, so the cut covers the complete button box element.
    const std::string::size_type uiBoxEnd = kOdd.find("</GUITabButtonBox>") + 18;
    CGUIObject kPlain(nullptr, 0.0f, 0.0f, 5.0f, 5.0f, ObjectHandle_t(77));
    kOdd.replace(uiBox, uiBoxEnd - uiBox, WriteXML(kPlain));
    CGUITabContainer kOddRead;
    ReadXML(kOddRead, kOdd);
    Registry().DeleteFactoryManager();
    // The foreign object keeps place 0 and the client area place 1, so the new box is appended at
    // 2. Code must therefore use GetButtonBox and not rely on child 0 being the box.
    ASSERT_EQ(3u, kOddRead.GetNumberOfChildren());
    EXPECT_EQ(ObjectHandle_t(77), kOddRead.GetChild(0)->GetObjectID());
    EXPECT_EQ(kOddRead.GetChild(2), kOddRead.GetButtonBox());
    EXPECT_EQ(&kOddRead, kOddRead.GetClientArea()->GetContainer());
    // The new box starts empty, so two buttons mean that they were generated from the pages that
    // were read.
    EXPECT_EQ(2u, kOddRead.GetButtonBox()->GetNumberOfChildren());
}
