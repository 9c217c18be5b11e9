/*
 * Exercises the list box and its items inside a live object tree. Most tests build a list through
 * one fixture helper, drive it by mouse events or direct calls, and read back the selection, the
 * item positions or the journal of drawing calls. One observer in the fixture counts selection
 * changes over all lists of a test, so counts are either reset or compared with an earlier value.
 * Lists lie at the same place under the same root, so each is deleted before the next one is
 * clicked. Layout is brought up to date by Sync() before positions are used for a click.
 */
#include "ContainerTestSupport.h"

#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/CGUIStandardFactory.h"

#include <vector>

using namespace containertest;

namespace
{
// Modifier bits handed to the mouse events. In the clicks below, 1 extends the selection from the
// item clicked before, and 2 toggles a single item.
constexpr unsigned int cuiShift = 1u;
constexpr unsigned int cuiCtrl = 2u;

// Counts the selection changes a list box announces.
class CSelectionCounter : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // Takes the form that carries only the source. The using-declaration above keeps other
    // overloads of the base visible, which this override would otherwise hide.
    void OnNotification(const CGUIObject* pkSource) override
    {
        ++m_iCalls;
        m_pkLast = pkSource;
    }
    // Runs on over all lists of one test; a test that needs an exact number sets it back to 0
    // first.
    int m_iCalls = 0;
    // Only compared, never dereferenced, because the list it points to may already be deleted.
    const CGUIObject* m_pkLast = nullptr;
};

// A 200 x 100 list box at (0, 0) under the root; rows 200 x 20.
class ListBoxTest : public RootedContainerTest
{
protected:
    // The two global colours must be known before a list is built, because the list box copies
    // them in its constructor: -10 becomes its background and -2 its drag frame.
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        Properties().SetGlobalColorProperty(GlobalProperty_t(-10), 0xFF112233u);
        Properties().SetGlobalColorProperty(GlobalProperty_t(-2), 0x80445566u);
    }
    void TearDown() override
    {
        // The drag is dropped before the base fixture tears down, so no drag state of a test is
        // carried into that step.
        Events().SetDraggedObject(nullptr);
        RootedContainerTest::TearDown();
    }

    // Builds a list whose observer is attached before the first item arrives. The items join by
    // naming the list as parent in their constructor, although they end up as children of its
    // inner container. The caller deletes the list.
    CGUIListBox* MakeList(CGUIListBox::Mode_t eMode, bool bMultiple, bool bKeyboard,
                          const std::vector<const char*>& kTexts, float fItemWidth = 200.0f)
    {
        CGUIListBox* pkList =
            new CGUIListBox(m_pkRoot, 0.0f, 0.0f, 200.0f, 100.0f, eMode, bMultiple, ObjectHandle_t(5));
        pkList->SetUseKeyboard(bKeyboard);
        pkList->AddSelectionObserver(&m_kCounter);
        for (const char* pcText : kTexts)
        {
            new CGUIListItem(pkList, 0.0f, 0.0f, fItemWidth, 20.0f, Zt_String(pcText), false, 0.0f, 0.0f,
                             ImageResource_t(0), ObjectHandle_t(0));
        }
        Sync();
        return pkList;
    }
    // Returns the indices in the order in which they were selected, not sorted, so comparing with
    // {5, 4, 3, 2} also checks that order.
    static std::vector<unsigned int> Indices(CGUIListBox* pkList)
    {
        std::vector<unsigned int> kResult;
        // The list is kept in a local because the iterator walks it for the whole loop.
        const Zt_TListDoubleLinked<unsigned int> kList = pkList->GetSelectionIndexList();
        for (Zt_TIterator<unsigned int> kIter = kList.GetBegin(); kIter.IsInsideList(); ++kIter)
        {
            kResult.push_back(*kIter);
        }
        return kResult;
    }
    static std::vector<std::string> Texts(CGUIListBox* pkList)
    {
        std::vector<std::string> kResult;
        const Zt_TListDoubleLinked<Zt_String> kList = pkList->GetSelectedItemsStrList();
        for (Zt_TIterator<Zt_String> kIter = kList.GetBegin(); kIter.IsInsideList(); ++kIter)
        {
            kResult.push_back(streamtest::ToStd(*kIter));
        }
        return kResult;
    }
    // Clicks the middle of an item with the modifiers held.
    void ClickItem(CGUIListBox* pkList, unsigned int uiIndex, unsigned int uiModifiers = 0)
    {
        // Items may have been added or moved since the last pass; without this the rectangle read
        // next could be stale.
        Sync();
        const CGUIRect kRect = pkList->GetItem(uiIndex)->GetCurrentAbsRect();
        // The centre is cut to whole pixels, as mouse events take integers: an item from y = 40 to
        // 60 is clicked at y = 50.
        const int iX = static_cast<int>((kRect.m_fX1 + kRect.m_fX2) / 2.0f);
        const int iY = static_cast<int>((kRect.m_fY1 + kRect.m_fY2) / 2.0f);
        // Press and release at the same point make up the click. The events go through the event
        // handler, so the item is found by its position and not by its pointer.
        for (int iType : {CGUIEvent::LBUTTONDOWN, CGUIEvent::LBUTTONUP})
        {
            CGUIMouseEvent kEvent(iType, uiModifiers, iX, iY, iType != CGUIEvent::LBUTTONUP, false);
            Events().HandleEvent(&kEvent);
        }
    }

    // Passed by address to the lists that MakeList() builds, so one count covers all of them.
    CSelectionCounter m_kCounter;
};
} // namespace

TEST_F(ListBoxTest, ClicksSelectBySelectionKind)
{
    const std::vector<const char*> kFive = {"zero", "one", "two", "three", "four"};
    {
        SCOPED_TRACE("single, no keyboard");
        // Each block makes and deletes its own list; one left over would lie under or over the
        // next at (0, 0) and could take its clicks.
        CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, false, false, kFive, 40.0f);
        ClickItem(pkList, 2);
        ClickItem(pkList, 4);
        EXPECT_EQ(4, pkList->GetSelection());
        EXPECT_EQ((std::vector<unsigned int>{4}), Indices(pkList));
        EXPECT_FALSE(pkList->GetItem(2)->IsSelected());
        EXPECT_TRUE(pkList->GetItem(4)->IsSelected());
        // Only a lower bound of one call per click: how often replacing a selection is announced
        // is left open.
        EXPECT_GE(m_kCounter.m_iCalls, 2);
        EXPECT_EQ(pkList, m_kCounter.m_pkLast);
        delete pkList;
    }
    {
        SCOPED_TRACE("multiple, no keyboard");
        // The calls of the previous block are still counted, and this block expects an exact
        // number.
        m_kCounter.m_iCalls = 0;
        CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, true, false, kFive, 40.0f);
        ClickItem(pkList, 1);
        ClickItem(pkList, 3);
        // Without the keyboard a plain click toggles: the selection goes {1}, {1, 3}, {3}. That
        // makes three changes and three notifications.
        ClickItem(pkList, 1);
        EXPECT_EQ(3, pkList->GetSelection());
        EXPECT_EQ((std::vector<std::string>{"three"}), Texts(pkList));
        EXPECT_EQ(3, m_kCounter.m_iCalls);
        delete pkList;
    }
    {
        SCOPED_TRACE("multiple with keyboard");
        CGUIListBox* pkList =
            MakeList(CGUIListBox::MODE_ROWS, true, true, {"a", "b", "c", "d", "e", "f"}, 30.0f);
        ClickItem(pkList, 5);
        // Shift takes the range from the item clicked before, walking away from it: from 5 to 2
        // gives 5, 4, 3, 2. GetSelection() reports the first of these, so it stays 5.
        ClickItem(pkList, 2, cuiShift);
        EXPECT_EQ((std::vector<unsigned int>{5, 4, 3, 2}), Indices(pkList));
        EXPECT_EQ(5, pkList->GetSelection());
        EXPECT_TRUE(pkList->RequestFocusForSelection());
        // The focus goes to item 2, the end reached last, and not to item 5, which GetSelection()
        // reports.
        EXPECT_EQ(pkList->GetItem(2), Events().GetFocussedObject());
        const int iBefore = m_kCounter.m_iCalls;
        // Ctrl toggles just this item: 3 drops out of the middle and the others keep their order.
        ClickItem(pkList, 3, cuiCtrl);
        EXPECT_EQ((std::vector<unsigned int>{5, 4, 2}), Indices(pkList));
        EXPECT_FALSE(pkList->GetItem(3)->IsSelected());
        EXPECT_GT(m_kCounter.m_iCalls, iBefore);
        delete pkList;
    }
    {
        SCOPED_TRACE("single with keyboard");
        CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, false, true, kFive, 40.0f);
        ClickItem(pkList, 1);
        // Without multiple selection Shift makes no range; the click on 3 simply replaces 1.
        ClickItem(pkList, 3, cuiShift);
        EXPECT_EQ((std::vector<unsigned int>{3}), Indices(pkList));
        EXPECT_FALSE(pkList->GetItem(1)->IsSelected());
        delete pkList;
    }
}

TEST_F(ListBoxTest, SelectionCallsKeepTheirContracts)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, false, false, {"a", "b", "c"});
    // Single selection: adding replaces and reports false.
    EXPECT_FALSE(pkList->AddSelection(1));
    // Replaces index 1, so only 2 is left, yet the call still returns false.
    EXPECT_FALSE(pkList->AddSelection(2));
    EXPECT_EQ((std::vector<unsigned int>{2}), Indices(pkList));
    EXPECT_EQ("c", streamtest::ToStd(pkList->GetSelectedItemStr()));
    // Index 7 is past the last of three items: neither selecting nor releasing it changes
    // anything, and 2 stays selected.
    pkList->SetSelection(7);
    pkList->ReleaseSelection(7);
    EXPECT_EQ(2, pkList->GetSelection());
    pkList->ReleaseSelection(2);
    // With nothing selected the index is -1 and the text is empty.
    EXPECT_EQ(-1, pkList->GetSelection());
    EXPECT_EQ("", streamtest::ToStd(pkList->GetSelectedItemStr()));

    pkList->SetMultipleSelection(true);
    EXPECT_TRUE(pkList->AddSelection(0));
    // True means that the selection grew. Index 0 is already in it and index 3 lies behind the
    // last item, 2, so both calls return false.
    EXPECT_FALSE(pkList->AddSelection(0));
    EXPECT_TRUE(pkList->AddSelection(2));
    EXPECT_FALSE(pkList->AddSelection(3));
    // The list box itself is not one of its items and cannot be selected.
    EXPECT_FALSE(pkList->SelectObject(pkList));
    const int iBefore = m_kCounter.m_iCalls;
    // Items 0 and 2 are selected at this point, but clearing the list drops them without a
    // notification; an observer does not learn of it this way.
    pkList->DeleteAllItems();
    EXPECT_EQ(iBefore, m_kCounter.m_iCalls);
    EXPECT_EQ(0u, pkList->GetItemCount());
    EXPECT_EQ(-1, pkList->GetSelection());
    EXPECT_EQ(0u, pkList->GetContainer()->GetNumberOfChildren());
    delete pkList;
}

TEST_F(ListBoxTest, ItemsAreRemovedByRangeAndFoundByText)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, true, false, {"a", "b", "c", "d", "e"});
    // Index 3 is selected first on purpose: it is the one GetSelection() would report until its
    // item is removed below.
    pkList->AddSelection(3);
    pkList->AddSelection(0);
    // A range whose first index is above its last is refused, and so is one starting at 5 when the
    // last index is 4. Neither removes anything.
    EXPECT_FALSE(pkList->RemoveItems(3, 2, true));
    EXPECT_FALSE(pkList->RemoveItems(5, 9, true));
    EXPECT_EQ(5u, pkList->GetItemCount());
    // An end beyond the list is cut to the last item: 2 to 100 removes "c", "d" and "e". The
    // selected index 3 goes with them, which leaves 0 as the selection.
    EXPECT_TRUE(pkList->RemoveItems(2, 100, true));
    // The next pass visits none of the items gone.
    Sync();
    EXPECT_EQ(2u, pkList->GetItemCount());
    EXPECT_EQ(2u, pkList->GetContainer()->GetNumberOfChildren());
    EXPECT_EQ(0, pkList->GetSelection());
    EXPECT_EQ((std::vector<std::string>{"a"}), Texts(pkList));
    EXPECT_EQ(nullptr, pkList->GetItem(2));
    // GetItem() also sets the place from which GetNextItem() goes on, so the order of these calls
    // matters. After GetItem(1), the last of two, there is no next item; after GetItem(0) the next
    // is item 1.
    CGUIListItem* pkSecond = pkList->GetItem(1);
    EXPECT_EQ(nullptr, pkList->GetNextItem());
    ASSERT_NE(nullptr, pkList->GetItem(0));
    EXPECT_EQ(pkSecond, pkList->GetNextItem());
    // A null item is refused, not treated as an error that ends the test.
    EXPECT_FALSE(pkList->RemoveItem(nullptr, true));
    EXPECT_TRUE(pkList->RemoveItem(pkList->GetItem(0), true));
    Sync();
    EXPECT_EQ("b", streamtest::ToStd(*pkList->GetItem(0)->GetText()->GetText()));
    delete pkList;

    // The match that starts earliest in its text wins, and on a tie the lower index. For "an",
    // "banana" and "canal" match at position 1 but "andes" at 0, so index 1 is found; without
    // "andes" the tie gives 0. An empty search finds nothing, and case counts.
    struct Case_t
    {
        std::vector<const char*> kItems;
        const char* pcSearch;
        int iExpected;
    } const akCases[] = {
        {{"banana", "andes", "canal"}, "an", 1}, {{"banana", "canal"}, "an", 0},
        {{"xxan", "xan", "an"}, "an", 2},        {{"banana", "canal"}, "", -1},
        {{"Banana", "ANDES"}, "An", -1},         {{"banana"}, "nan", 0},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcSearch);
        CGUIListBox* pkFind = MakeList(CGUIListBox::MODE_ROWS, false, false, rkCase.kItems);
        EXPECT_EQ(rkCase.iExpected, pkFind->FindItemBySubstring(Zt_String(rkCase.pcSearch)));
        delete pkFind;
    }
    CGUIListBox* pkFind = MakeList(CGUIListBox::MODE_ROWS, false, false, {"x", "y"});
    EXPECT_EQ(1, pkFind->FindItem(Zt_String("y")));
    // Case counts here as well: "y" is at index 1, "Y" is not found.
    EXPECT_EQ(-1, pkFind->FindItem(Zt_String("Y")));
    delete pkFind;
}

TEST_F(ListBoxTest, ItemsGoneThroughOtherCodeLeaveTheList)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, true, false, {"a", "b", "c"});
    pkList->AddSelection(1);
    pkList->AddSelection(2);
    CGUIListItem* pkB = pkList->GetItem(1);
    // The item is deleted behind the list's back. The selection follows the item and not the
    // number: "c" moves from index 2 to 1 and stays selected.
    delete pkB;
    EXPECT_EQ(2u, pkList->GetItemCount());
    EXPECT_EQ((std::vector<std::string>{"c"}), Texts(pkList));
    EXPECT_EQ(1, pkList->GetSelection());

    CGUIListItem* pkC = pkList->GetItem(1);
    // Only takes the item out of the container; the object lives on and now belongs to the test.
    // It can therefore still be looked up, giving -1, and has to be deleted by hand.
    pkList->GetContainer()->RemoveObject(pkC);
    EXPECT_EQ(1u, pkList->GetItemCount());
    EXPECT_EQ(-1, pkList->GetSelection());
    EXPECT_EQ(-1, pkList->GetItemIndexOfObject(pkC));
    delete pkC;
    // Clearing must also work after this, with no selection left and without reaching for the two
    // items already gone.
    pkList->ReleaseAllSelection();
    pkList->DeleteAllItems();
    delete pkList;
}

TEST_F(ListBoxTest, ModesFlowRowsOrColumnsAndNarrowForTheBar)
{
    CGUIListBox* pkRows = MakeList(CGUIListBox::MODE_ROWS, false, false, {"a", "b", "c"}, 200.0f);
    // Three rows of 20 need 60 of the 100 available, so no bar is shown.
    EXPECT_TRUE(pkRows->GetVerticalScrollBar()->IsInvisible());
    EXPECT_EQ(20.0f, pkRows->GetItem(1)->GetRelYPos());
    EXPECT_EQ(0.0f, pkRows->GetItem(1)->GetRelXPos());
    // Four more rows make 7 x 20 = 140, more than 100. No Sync() follows: the bar, the container
    // height and the positions are expected to be right as soon as the items are constructed.
    for (const char* pcText : {"d", "e", "f", "g"})
    {
        new CGUIListItem(pkRows, 0.0f, 0.0f, 200.0f, 20.0f, Zt_String(pcText), false, 0.0f, 0.0f,
                         ImageResource_t(0), ObjectHandle_t(0));
    }
    ASSERT_FALSE(pkRows->GetVerticalScrollBar()->IsInvisible());
    EXPECT_EQ(140.0f, pkRows->GetContainer()->GetHeight());
    // Rows unified to the widest are still one per line after the narrowing.
    EXPECT_EQ(120.0f, pkRows->GetItem(6)->GetRelYPos());
    delete pkRows;

    // At most five items of height 20 fit into a column of 100, so twelve need at least three
    // columns. These are 3 x 80 = 240 wide, more than the 200 available, which brings up the
    // horizontal bar.
    CGUIListBox* pkColumns = MakeList(CGUIListBox::MODE_COLUMNS, false, false,
                                      {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, 80.0f);
    EXPECT_EQ(0.0f, pkColumns->GetItem(1)->GetRelXPos());
    EXPECT_EQ(20.0f, pkColumns->GetItem(1)->GetRelYPos());
    EXPECT_LT(0.0f, pkColumns->GetItem(11)->GetRelXPos());
    EXPECT_FALSE(pkColumns->GetHorizontalScrollBar()->IsInvisible());
    delete pkColumns;

    // Keys across the flow are taken by the list: left and right for rows, up and down for
    // columns. Keys along the flow and Enter return false.
    struct KeyCase_t
    {
        CGUIListBox::Mode_t eMode;
        GUIKeyIdentifier_t eKey;
        bool bHandled;
    } const akKeys[] = {
        {CGUIListBox::MODE_ROWS, GUIKEY_UP, false},       {CGUIListBox::MODE_ROWS, GUIKEY_DOWN, false},
        {CGUIListBox::MODE_ROWS, GUIKEY_LEFT, true},      {CGUIListBox::MODE_ROWS, GUIKEY_RIGHT, true},
        {CGUIListBox::MODE_COLUMNS, GUIKEY_LEFT, false},  {CGUIListBox::MODE_COLUMNS, GUIKEY_RIGHT, false},
        {CGUIListBox::MODE_COLUMNS, GUIKEY_UP, true},     {CGUIListBox::MODE_COLUMNS, GUIKEY_DOWN, true},
        {CGUIListBox::MODE_COLUMNS, GUIKEY_ENTER, false},
    };
    for (const KeyCase_t& rkCase : akKeys)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.eKey));
        CGUIListBox* pkList = MakeList(rkCase.eMode, false, true, {"a", "b"}, 40.0f);
        EXPECT_EQ(rkCase.bHandled, pkList->DoKeyDown(rkCase.eKey, 0));
        // The same list and key again, now with the keyboard off: even the keys taken before must
        // return false.
        pkList->SetUseKeyboard(false);
        EXPECT_FALSE(pkList->DoKeyDown(rkCase.eKey, 0));
        delete pkList;
    }
}

TEST_F(ListBoxTest, RubberBandSelectsDrawsAfterTheChildrenAndClears)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, true, true, {"a", "b", "c", "d", "e"}, 200.0f);
    pkList->SetDraggedFrameBgColor(0xFF00FF00u);
    Sync();
    // From inside row 2 down into row 4, then outside the list box's bottom.
    pkList->DoButtonDown(10.0f, 45.0f);
    // DoButtonDown() was called directly and not through a mouse event, so the pressed object is
    // set by hand before dragging.
    Events().SetPressedObject(pkList->GetContainer(), false);
    // With rows of 20, y = 45 lies in row 2 and y = 85 in row 4, so the band touches 2, 3 and 4.
    EXPECT_TRUE(pkList->DoDrag(0.0f, 0.0f, 150.0f, 85.0f));
    EXPECT_EQ((std::vector<unsigned int>{2, 3, 4}), Indices(pkList));
    // The pointer is far below the list box. The frame keeps its starting corner (10, 45), but its
    // lower edge stops at the list's bottom, 100, at the latest.
    EXPECT_TRUE(pkList->DoDrag(0.0f, 0.0f, 150.0f, 300.0f));
    const CGUIRect kFrame = pkList->GetDragFrame();
    EXPECT_EQ(10.0f, kFrame.m_fX1);
    EXPECT_EQ(45.0f, kFrame.m_fY1);
    EXPECT_LE(kFrame.m_fY2, 100.0f);

    // Empties the journal, so that what is read next comes from this one drawing pass.
    m_pkGfx->TakeJournal();
    m_pkRoot->HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
    // The size of the journal stands for "not found", which the assertion after the loop catches.
    std::size_t uiBand = kCalls.size();
    std::size_t uiLastText = 0;
    for (std::size_t i = 0; i < kCalls.size(); ++i)
    {
        // The frame colour 0xFF00FF00 appears in the journal as red 0, green 255, blue 0, alpha
        // 255. A call must follow it, because the entry after the band's colour is read below.
        if (kCalls[i] == "Color(0, 255, 0, 255)" && i + 1 < kCalls.size())
        {
            uiBand = i;
        }
        if (kCalls[i].compare(0, 5, "Glyph") == 0 || kCalls[i].compare(0, 5, "Font(") == 0)
        {
            uiLastText = i;
        }
    }
    ASSERT_LT(uiBand, kCalls.size());
    // The band is drawn over the items, so its colour must come later than the last text call.
    EXPECT_GT(uiBand, uiLastText);
    // A result of 0 means that the entry begins with this text. The lower edge is left out, as it
    // depends on the clipping.
    EXPECT_EQ(0u, kCalls[uiBand + 1].find("FilledRect(10, 45, 150, "));

    EXPECT_TRUE(pkList->DoDragEnd(0.0f, 0.0f));
    EXPECT_FALSE(pkList->GetDragFrame().m_bValid);
    // The journal was taken after the first pass, so the loop sees only this second one, in which
    // the band's colour must be gone.
    m_pkRoot->HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    for (const std::string& rkCall : m_pkGfx->TakeJournal())
    {
        EXPECT_NE("Color(0, 255, 0, 255)", rkCall);
    }
    // The pressed object is the list's own container; it is let go before the list is deleted.
    Events().SetPressedObject(nullptr, true);
    delete pkList;
}

TEST_F(ListBoxTest, StreamsRoundTripWithItemsAndOldVersionsAreRead)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, true, true, {"a", "b", "c"});
    pkList->SetBgColor(GlobalProperty_t(-10));
    pkList->SetDraggedFrameBgColor(0x12345678u);
    pkList->SetSelectedByHighlighting(true);
    pkList->SetUnifyItemSize(false);
    pkList->AddSelection(2);
    pkList->GetItem(1)->SetIconPos(3.0f, 4.0f);
    const std::string kXML = WriteXML(*pkList);
    // Rows are written as 0; the old text built below uses 1 and is read as columns.
    EXPECT_NE(std::string::npos, kXML.find("<DemonstrationMode>0</DemonstrationMode>"));
    EXPECT_NE(std::string::npos, kXML.find("<DraggedFrameColor>"));
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(*pkList, bBinary);
        CGUIListBox* pkRead = dynamic_cast<CGUIListBox*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        EXPECT_EQ(3u, pkRead->GetItemCount());
        EXPECT_EQ(2, pkRead->GetSelection());
        EXPECT_EQ("c", streamtest::ToStd(pkRead->GetSelectedItemStr()));
        EXPECT_TRUE(pkRead->IsMultipleSelection());
        EXPECT_TRUE(pkRead->GetUseKeyboard());
        EXPECT_TRUE(pkRead->GetSelectedByHighlighting());
        EXPECT_FALSE(pkRead->GetUnifyItemSize());
        EXPECT_EQ(CGUIListBox::MODE_ROWS, pkRead->GetMode());
        EXPECT_EQ(pkList->GetColorProperty(CGUIListBox::INDEX_COLOR_BACKGROUND),
                  pkRead->GetColorProperty(CGUIListBox::INDEX_COLOR_BACKGROUND));
        EXPECT_EQ(0x12345678u, pkRead->GetColorValue(CGUIListBox::INDEX_COLOR_DRAGGEDFRAME));
        float fX = 0.0f;
        float fY = 0.0f;
        pkRead->GetItem(1)->GetIconPos(fX, fY);
        EXPECT_EQ(3.0f, fX);
        EXPECT_EQ(4.0f, fY);
    }

    // Version 1: the own attributes before the scroll view part, literal colours.
    const std::string::size_type uiHeader = kXML.find("<ClassVersion>5</ClassVersion>");
    // The last opening tag starts the list box's own attributes. What lies between the version and
    // this tag is kept as the body, and the own section is cut out.
    const std::string::size_type uiOwn = kXML.rfind("<GUIListBox>");
    const std::string::size_type uiOwnEnd = kXML.find("</GUIListBox>", uiOwn);
    // 31 is the length of the version element, 30 characters, plus its line break.
    const std::string kBody = kXML.substr(uiHeader + 31, uiOwn - uiHeader - 31);
    const std::string kV1 = kXML.substr(0, uiHeader) + "<ClassVersion>1</ClassVersion>\n" +
                            "<BackgroundColor>0xFF0000FF</BackgroundColor>\n"
                            "<BackgroundColorOfDraggedFrame>0xFF00FF00</BackgroundColorOfDraggedFrame>\n"
                            "<IsMultipleSelection>false</IsMultipleSelection>\n"
                            "<SelectedByHighlighting>false</SelectedByHighlighting>\n"
                            "<DemonstrationMode>1</DemonstrationMode>\n" +
                            kBody + kXML.substr(uiOwnEnd + std::string("</GUIListBox>\n").size());
    // Reading has to create the three items found in the stream, so a factory is registered for
    // this one read and removed right after it.
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CGUIListBox kRead;
    // The version 1 text carries no keyboard setting, as the own section was cut out. The value
    // set here must therefore survive the read, although the written list had the keyboard on.
    kRead.SetUseKeyboard(false);
    ReadXML(kRead, kV1);
    Registry().DeleteFactoryManager();
    EXPECT_EQ(CGUIListBox::MODE_COLUMNS, kRead.GetMode());
    EXPECT_FALSE(kRead.IsMultipleSelection());
    EXPECT_FALSE(kRead.GetUseKeyboard());
    EXPECT_EQ(0xFF0000FFu, kRead.GetColorValue(CGUIListBox::INDEX_COLOR_BACKGROUND));
    ASSERT_EQ(3u, kRead.GetItemCount());
    // Column flow: the second item sits below the first.
    EXPECT_EQ(0.0f, kRead.GetItem(1)->GetRelXPos());
    EXPECT_LT(0.0f, kRead.GetItem(1)->GetRelYPos());
    delete pkList;
}

TEST_F(ListBoxTest, ColoursAreCopiedAtConstructionAndTheBackgroundIsFilled)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, false, false, {});
    EXPECT_EQ(0xFF112233u, pkList->GetColorValue(CGUIListBox::INDEX_COLOR_BACKGROUND));
    EXPECT_EQ(0x80445566u, pkList->GetColorValue(CGUIListBox::INDEX_COLOR_DRAGGEDFRAME));
    // Changes the global colour after the list was built: the list keeps its copy and does not
    // follow.
    Properties().SetGlobalColorProperty(GlobalProperty_t(-10), 0xFF000000u);
    EXPECT_EQ(0xFF112233u, pkList->GetColorValue(CGUIListBox::INDEX_COLOR_BACKGROUND));
    m_pkGfx->TakeJournal();
    EXPECT_TRUE(pkList->DoDraw());
    // 0xFF112233 split into its bytes: alpha 255, red 0x11 = 17, green 0x22 = 34, blue 0x33 = 51.
    EXPECT_EQ((std::vector<std::string>{"Color(17, 34, 51, 255)", "FilledRect(0, 0, 200, 100)"}),
              m_pkGfx->TakeJournal());
    EXPECT_FALSE(pkList->DoClick(0.0f, 0.0f));
    delete pkList;
}

// ---------------------------------------------------------------------------------------------
// List items

TEST_F(ListBoxTest, ItemDrawsItsSelectionColourAndKeepsItsBackground)
{
    m_pkGfx->AddImage(-60, 8, 8);
    m_pkGfx->AddImage(-61, 8, 8);
    CGUIListItem kDefault;
    EXPECT_EQ(buttontest::cuiNormal, kDefault.GetSelectedColor());
    EXPECT_FALSE(kDefault.IsSelected());

    CGUIListItem* pkItem = new CGUIListItem(nullptr, 10.0f, 20.0f, 50.0f, 20.0f, Zt_String("x"), false, 2.0f,
                                            3.0f, ImageResource_t(0), ObjectHandle_t(9));
    // Sits directly under the root and in no list box, so the selected state comes from the item
    // alone.
    m_pkRoot->AddObject(pkItem);
    Sync();
    pkItem->SetSelectedColor(0xFF0000FFu);
    pkItem->SetBackgroundColor(0xFFFFFFFFu);
    pkItem->SetSelected(true);
    m_pkGfx->TakeJournal();
    EXPECT_FALSE(pkItem->DoDraw());
    const std::vector<std::string> kCalls = m_pkGfx->TakeJournal();
    ASSERT_GE(kCalls.size(), 2u);
    // The item is selected, so the first colour set is the selection's blue and not the white
    // background. The stored background must still be white after drawing.
    EXPECT_EQ("Color(0, 0, 255, 255)", kCalls[0]);
    EXPECT_EQ(0xFFFFFFFFu, pkItem->GetBackgroundColor());

    // A bound background stays bound.
    pkItem->SetBackgroundColor(GlobalProperty_t(-12));
    pkItem->DoDraw();
    EXPECT_EQ(ColorValue_t(ColorValue_t::COLOR_PROPERTY, static_cast<unsigned int>(-12)),
              pkItem->GetColorProperty(0));

    // Icons: requested once, drawn by state at the icon offset.
    const unsigned int uiBefore = ImageRequests(-60);
    pkItem->SetIconImages(ImageResource_t(-60), ImageResource_t(-61));
    EXPECT_EQ(uiBefore + 1, ImageRequests(-60));
    // Setting the same images again must not request them a second time.
    pkItem->SetIconImages(ImageResource_t(-60), ImageResource_t(-61));
    EXPECT_EQ(uiBefore + 1, ImageRequests(-60));
    m_pkGfx->TakeJournal();
    pkItem->DoDraw();
    // The item is selected, so the second image, -61, is expected, at the item's position plus the
    // icon offset: (10 + 2, 20 + 3) = (12, 23).
    bool bBlit41 = false;
    for (const std::string& rkCall : m_pkGfx->TakeJournal())
    {
        bBlit41 = bBlit41 ||
                  (rkCall.find("-61") != std::string::npos && rkCall.find("12, 23") != std::string::npos);
    }
    EXPECT_TRUE(bBlit41);

    // The copy holds its own request for the image, which makes two. Deleting the original gives
    // back one, and the copy's stays.
    CGUIListItem kCopy(*pkItem);
    EXPECT_EQ(uiBefore + 2, ImageRequests(-60));
    EXPECT_TRUE(kCopy.IsSelected());
    EXPECT_EQ(0xFF0000FFu, kCopy.GetSelectedColor());
    float fX = 0.0f;
    float fY = 0.0f;
    kCopy.GetIconPos(fX, fY);
    EXPECT_EQ(2.0f, fX);
    EXPECT_EQ(3.0f, fY);
    delete pkItem;
    EXPECT_EQ(uiBefore + 1, ImageRequests(-60));
}

TEST_F(ListBoxTest, ItemJoinsOnlyAListBoxThroughSetParent)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, false, false, {"a"});
    CGUICompositeObject* pkPlain =
        new CGUICompositeObject(m_pkRoot, 0.0f, 200.0f, 50.0f, 50.0f, ObjectHandle_t(0));
    CGUIListItem* pkItem = new CGUIListItem();
    pkPlain->AddObject(pkItem);
    // The root is no list box, so SetParent() leaves the item where it is, and null does not
    // detach it either. AddObject() above had no such limit.
    pkItem->SetParent(m_pkRoot);
    EXPECT_EQ(pkPlain, pkItem->GetParent());
    pkItem->SetParent(nullptr);
    EXPECT_EQ(pkPlain, pkItem->GetParent());
    // Taken from its plain parent first; then SetParent() with the list's inner container is
    // accepted, and the item is appended behind "a" at index 1.
    pkPlain->RemoveObject(pkItem);
    pkItem->SetParent(pkList->GetContainer());
    EXPECT_EQ(pkList->GetContainer(), pkItem->GetParent());
    EXPECT_EQ(1, pkList->GetItemIndexOfObject(pkItem));
    // The new item takes the first item's selection colour, then its own default.
    EXPECT_EQ(2u, pkList->GetItemCount());
    delete pkList;
}

TEST_F(ListBoxTest, ItemStreamsRoundTripAndOldVersionsAreRead)
{
    CGUIListItem kItem(nullptr, 0.0f, 0.0f, 50.0f, 20.0f, Zt_String("row"), false, 1.5f, 2.5f,
                       ImageResource_t(0), ObjectHandle_t(3));
    kItem.SetSelected(true);
    // Bound to a global colour and not set as a literal, so the check after reading shows that the
    // binding resolves to the highlighted colour.
    kItem.SetSelectedColor(GlobalProperty_t(-11));
    const std::string kXML = WriteXML(kItem);
    for (bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary);
        std::unique_ptr<CGUIObject> pkLoaded = facttest::RoundTrip(kItem, bBinary);
        CGUIListItem* pkRead = dynamic_cast<CGUIListItem*>(pkLoaded.get());
        ASSERT_NE(nullptr, pkRead);
        EXPECT_TRUE(pkRead->IsSelected());
        EXPECT_EQ(buttontest::cuiHighlighted, pkRead->GetSelectedColor());
        float fX = 0.0f;
        float fY = 0.0f;
        pkRead->GetIconPos(fX, fY);
        EXPECT_EQ(1.5f, fX);
        EXPECT_EQ(2.5f, fY);
    }
    // Version 2 reads the colour as a literal.
    std::string kV2 = kXML;
    // Both version elements are 30 characters long, so the rest of the text keeps its positions.
    kV2.replace(kV2.find("<ClassVersion>3</ClassVersion>"), 30, "<ClassVersion>2</ClassVersion>");
    const std::string::size_type uiColour = kV2.find("<SelectedColor>");
    const std::string::size_type uiColourEnd =
        kV2.find("</SelectedColor>") + std::string("</SelectedColor>").size();
    // Swaps the whole colour element for a literal, the form that version 2 reads.
    kV2 = kV2.substr(0, uiColour) + "<SelectedColor>0xFF00FF00</SelectedColor>" + kV2.substr(uiColourEnd);
    CGUIListItem kRead;
    ReadOld(kRead, kV2);
    EXPECT_EQ(0xFF00FF00u, kRead.GetSelectedColor());
    EXPECT_TRUE(kRead.IsSelected());
}

TEST_F(ListBoxTest, HoverSelectsAndFocusesTheItemUnderThePointer)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, false, false, {"a", "b", "c"});
    // y = 30 is in row 1. With hover selection off, moving there selects nothing.
    Mouse(CGUIEvent::MOUSEMOVE, 50, 30);
    EXPECT_EQ(-1, pkList->GetSelection());
    pkList->SetSelectedByHighlighting(true);
    // The pointer already rests on row 1 when the option is switched on, so it first goes to row 2
    // and then enters row 1 anew.
    Mouse(CGUIEvent::MOUSEMOVE, 50, 50);
    Mouse(CGUIEvent::MOUSEMOVE, 50, 30);
    EXPECT_EQ(1, pkList->GetSelection());
    EXPECT_EQ(pkList->GetItem(1), Events().GetFocussedObject());
    // Several selected items stop the hover.
    pkList->SetMultipleSelection(true);
    pkList->AddSelection(2);
    EXPECT_FALSE(pkList->DoMouseEnter(50.0f, 10.0f));
    delete pkList;
}

TEST_F(ListBoxTest, KeyboardFocusCarriesTheSelectionAndFocusAnyReturnsToIt)
{
    CGUIListBox* pkList = MakeList(CGUIListBox::MODE_ROWS, false, true, {"a", "b", "c"});
    // As long as the mouse counts as unused, an item that gets the focus is also selected, and in
    // a single selection it replaces the one before.
    Events().SetMouseWasUsed(false);
    ASSERT_TRUE(pkList->GetItem(2)->RequestFocus());
    EXPECT_EQ(2, pkList->GetSelection());
    ASSERT_TRUE(pkList->GetItem(0)->RequestFocus());
    EXPECT_EQ((std::vector<unsigned int>{0}), Indices(pkList));
    // After the pointer, focus alone selects nothing.
    Events().SetMouseWasUsed(true);
    ASSERT_TRUE(pkList->GetItem(1)->RequestFocus());
    EXPECT_EQ(0, pkList->GetSelection());
    // Item 1 has the focus but item 0 is selected; FocusAny() goes back to the selected one.
    EXPECT_TRUE(pkList->FocusAny());
    EXPECT_EQ(pkList->GetItem(0), Events().GetFocussedObject());
    delete pkList;
}
