/*
 * Keeps a scrollable list of items that can be selected one at a time, toggled in groups, or
 * caught with a rubber band. The items are children of the scroll container, and m_kItems is a
 * second, ordered record of them that defines the item indices. A child can leave the container by
 * other routes, so lookups first drop the items whose parent has changed. An item's own flag holds
 * its selection state; the index and text lists are caches, so call RegenerateIndexStringList
 * before reading them. Pointer and focus events reach the selection through UpdateSelection, and
 * dragging through DragAndSelectItems. Layout is redone by AdjustArrangement, which callers adding
 * or removing several items can put off with bAdjust.
 */
#include "controls/containers/CGUIListBox.h"

#include "controls/containers/CGUIListItem.h"
#include "controls/text/CGUIText.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUILayoutHelper.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

#include <algorithm>

using GUIServices::Registry;

namespace
{
// Bits of the event's modifier mask, so they are tested with & and not compared: Shift and Ctrl
// held together give 3.
constexpr unsigned int cuiShift = 1u;
constexpr unsigned int cuiCtrl = 2u;

// Falls back to 0 when no property manager is registered, so a list box can be constructed without
// one.
unsigned int PropertyColor(GlobalProperty_t eProperty)
{
    return Registry().HasProperties() ? Registry().GetProperties().GetGlobalColorProperty(eProperty) : 0u;
}

// With no event handler or no event in progress this yields 0, which callers read as no modifier
// held.
unsigned int CurrentModifiers()
{
    const CGUIEvent* pkEvent =
        Registry().HasEventHandler() ? Registry().GetEventHandler().GetCurrentEvent() : nullptr;
    return pkEvent != nullptr ? pkEvent->GetModifiers() : 0u;
}

const CGUIEvent* CurrentEvent()
{
    return Registry().HasEventHandler() ? Registry().GetEventHandler().GetCurrentEvent() : nullptr;
}

// A bar that was not created counts as hidden, so callers need no null check of their own.
bool BarShown(const CGUIScrollBar* pkBar)
{
    return pkBar != nullptr && !pkBar->IsInvisible();
}
} // namespace

CGUIListBox::CGUIListBox()
    : CGUIScrollView(), m_eMode(MODE_COLUMNS), m_bMultipleSelection(false), m_bUseKeyboard(false),
      m_fPressX(0.0f), m_fPressY(0.0f), m_bSelectionStale(true), m_bHoverSelection(false),
      m_bUnifyItemSize(true)
{
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                         const float& fHeight, const Mode_t& eMode, const bool& bMultipleSelection,
                         const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, fX, fY, fWidth, fHeight, eID), m_eMode(eMode),
      m_bMultipleSelection(bMultipleSelection), m_bUseKeyboard(false), m_fPressX(0.0f), m_fPressY(0.0f),
      m_bSelectionStale(true), m_bHoverSelection(false), m_bUnifyItemSize(true)
{
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Mode_t& eMode,
                         const bool& bMultipleSelection, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, kRect, eID), m_eMode(eMode), m_bMultipleSelection(bMultipleSelection),
      m_bUseKeyboard(false), m_fPressX(0.0f), m_fPressY(0.0f), m_bSelectionStale(true),
      m_bHoverSelection(false), m_bUnifyItemSize(true)
{
    Init();
}

// Empties the lists without deleting the items, which are children of the container.
CGUIListBox::~CGUIListBox()
{
    m_kItems.RemoveAll();
    m_kSelectionIndices.RemoveAll();
    m_kSelectionTexts.RemoveAll();
    m_kSelectionObservers.ClearObservers();
}

// Shared tail of the three constructors. It runs after their member initialisers, and the colour
// properties must exist before DoDraw or the stream code asks for them by index.
void CGUIListBox::Init()
{
    AddColorProperty(INDEX_COLOR_BACKGROUND, false, PropertyColor(cePropInnerColor), GlobalProperty_t(0));
    AddColorProperty(INDEX_COLOR_DRAGGEDFRAME, false, PropertyColor(cePropDraggedFrameColor),
                     GlobalProperty_t(0));
    ClearDragFrame();
    m_kItemCursor = m_kItems.GetBegin();
    // The clipper and the container may be null here, so both are checked before they are enabled.
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->SetDisabled(false);
    }
    if (GetContainer() != nullptr)
    {
        GetContainer()->SetDisabled(false);
    }
    SetStreamName(Zt_String("GUIListBox"));
}

// The validity flag, not the empty rectangle, is what DoPostDraw tests to decide whether a rubber
// band is drawn.
void CGUIListBox::ClearDragFrame()
{
    m_kDragFrame = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    m_kDragFrame.m_bValid = false;
}

// ---------------------------------------------------------------------------------------------
// Items

void CGUIListBox::DropDetachedItems() const
{
    const CGUICompositeObject* pkContainer = GetContainer();
    // The iterator moves on before the item is removed, because removal takes away the list node
    // it stood on. Without a container no item can still be attached, so the whole list is
    // dropped. The method is const because the getters need it: it changes the record of the
    // items, not the items.
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList();)
    {
        CGUIListItem* pkItem = *kIter;
        ++kIter;
        if (pkItem->GetParent() != pkContainer || pkContainer == nullptr)
        {
            m_kItems.Remove(pkItem);
            // Removing an item shifts the indices behind it, so cached selection indices no longer
            // fit. With 1 and 3 selected, losing item 0 makes them 0 and 2.
            m_bSelectionStale = true;
        }
    }
}

// Called by an item that is being destroyed, so the pointer serves as a search key and is not
// dereferenced. An item already taken off the list changes nothing here, which is why the deleting
// methods below can unlist first.
void CGUIListBox::ForgetItem(const CGUIListItem* pkItem)
{
    if (m_kItems.Remove(const_cast<CGUIListItem*>(pkItem)))
    {
        // The cursor may have stood on the removed node, so it goes back to the start.
        m_kItemCursor = m_kItems.GetBegin();
        MarkStale();
    }
}

// Attaches any object as a child without entering it in m_kItems, so it gets no item index here.
// AddItem and RebuildItemList make those entries.
bool CGUIListBox::AddObject(CGUIObject* pkObject)
{
    const bool bAdded = CGUIScrollView::AddObject(pkObject);
    if (bAdded)
    {
        AdjustArrangement();
    }
    return bAdded;
}

bool CGUIListBox::AddObject(CGUIListItem* pkItem, const bool& bAdjust)
{
    const bool bAdded = CGUIScrollView::AddObject(pkItem);
    if (bAdded && bAdjust)
    {
        AdjustArrangement();
    }
    return bAdded;
}

void CGUIListBox::RemoveObject(CGUIObject* pkObject)
{
    CGUIScrollView::RemoveObject(pkObject);
    // The object may have been a list item. Comparing parents finds that out without a cast and
    // marks the selection stale if so.
    DropDetachedItems();
}

// Attaches first and lists second, so a refused item leaves m_kItems untouched. Pass false for
// bAdjust when adding many items, then call AdjustArrangement once at the end.
bool CGUIListBox::AddItem(CGUIListItem* pkItem, bool bAdjust)
{
    // The container refuses an item it already holds, so no item is listed twice.
    if (pkItem == nullptr || !AddObject(pkItem, bAdjust))
    {
        return false;
    }
    m_kItems.AddAtEnd(pkItem);
    // While the list was empty the cursor stood on nothing, so the first item has to place it.
    if (m_kItems.GetQuantity() == 1)
    {
        m_kItemCursor = m_kItems.GetBegin();
    }
    // A newcomer takes the selected colour of the first item, which keeps the list uniform. For
    // the first item itself this assigns its own colour.
    pkItem->SetSelectedColor((*m_kItems.GetBegin())->GetSelectedColor());
    MarkStale();
    if (bAdjust)
    {
        AdjustArrangement();
    }
    InvalidateArea();
    return true;
}

// Deletes the item, so the caller's pointer is dangling after a true result. A null pointer or an
// object that is not in the list gives false and is left alone.
bool CGUIListBox::RemoveItem(CGUIListItem* pkItem, bool bAdjust)
{
    if (pkItem == nullptr || !IsObjectAnItemInList(pkItem))
    {
        return false;
    }
    MarkStale();
    // Unlisted before the delete, so that the dying item's call to ForgetItem finds nothing to
    // remove.
    m_kItems.Remove(pkItem);
    m_kItemCursor = m_kItems.GetBegin();
    CGUIScrollView::RemoveObject(pkItem);
    delete pkItem;
    InvalidateArea();
    if (bAdjust)
    {
        AdjustArrangement();
    }
    return true;
}

// Removes and deletes an inclusive range of indices. The upper end is clamped: with 5 items, 3 to
// 99 removes items 3 and 4. An empty list, a start past the end or a reversed range returns false
// and changes nothing.
bool CGUIListBox::RemoveItems(unsigned int uiFrom, unsigned int uiTo, bool bAdjust)
{
    DropDetachedItems();
    const unsigned int uiCount = m_kItems.GetQuantity();
    if (uiCount == 0 || uiFrom >= uiCount || uiTo < uiFrom)
    {
        return false;
    }
    const unsigned int uiLast = std::min(uiTo, uiCount - 1);
    unsigned int uiIndex = 0;
    // uiIndex counts the positions as they were before the call, since it advances for removed
    // items too. The safe iterator and the early step forward let the walk go on after the current
    // item is gone.
    for (Zt_TSafeIterator<CGUIListItem*> kIter = m_kItems.GetBeginSafe(); kIter.IsInsideList(); ++uiIndex)
    {
        CGUIListItem* pkItem = *kIter;
        ++kIter;
        if (uiIndex < uiFrom || uiIndex > uiLast)
        {
            continue;
        }
        // The base method is called directly because this class's RemoveObject would run
        // DropDetachedItems and alter m_kItems in the middle of the walk.
        CGUIScrollView::RemoveObject(pkItem);
        m_kItems.Remove(pkItem);
        delete pkItem;
    }
    m_kItemCursor = m_kItems.GetBegin();
    MarkStale();
    InvalidateArea();
    if (bAdjust)
    {
        AdjustArrangement();
    }
    return true;
}

void CGUIListBox::DeleteAllItems()
{
    DropDetachedItems();
    if (m_kItems.GetQuantity() == 0)
    {
        return;
    }
    // Emptied first: each dying item reports back through ForgetItem.
    const Zt_TListDoubleLinked<CGUIListItem*> kItems(m_kItems);
    m_kItems.RemoveAll();
    for (Zt_TIterator<CGUIListItem*> kIter = kItems.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        delete *kIter;
    }
    m_kItemCursor = m_kItems.GetBegin();
    // An empty list has an empty selection, so the caches are made to match at once and need no
    // rebuild.
    m_kSelectionIndices.RemoveAll();
    m_kSelectionTexts.RemoveAll();
    m_bSelectionStale = false;
    InvalidateArea();
}

unsigned int CGUIListBox::GetItemCount() const
{
    DropDetachedItems();
    return m_kItems.GetQuantity();
}

// Also places the cursor that GetNextItem continues from. An index out of range returns null and
// leaves the cursor as it was.
CGUIListItem* CGUIListBox::GetItem(unsigned int uiIndex)
{
    DropDetachedItems();
    if (uiIndex >= m_kItems.GetQuantity())
    {
        return nullptr;
    }
    m_kItemCursor = m_kItems.GetAt(uiIndex);
    return *m_kItemCursor;
}

// Steps before it reads: after GetItem(2) the next call returns item 3. Past the last item it
// returns null, and goes on doing so until something places the cursor again.
CGUIListItem* CGUIListBox::GetNextItem()
{
    if (DropDetachedItems(), !m_kItemCursor.IsInsideList())
    {
        return nullptr;
    }
    ++m_kItemCursor;
    return m_kItemCursor.IsInsideList() ? *m_kItemCursor : nullptr;
}

// An item without a text control, or whose control has no string, counts as having an empty text.
Zt_String CGUIListBox::ItemText(const CGUIListItem* pkItem)
{
    const CGUIText* pkText = pkItem->GetText();
    const Zt_String* pkString = pkText != nullptr ? pkText->GetText() : nullptr;
    return pkString != nullptr ? *pkString : Zt_String();
}

int CGUIListBox::FindItem(const Zt_String& kText) const
{
    DropDetachedItems();
    int iIndex = 0;
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter, ++iIndex)
    {
        if (ItemText(*kIter) == kText)
        {
            return iIndex;
        }
    }
    return -1;
}

// Prefers the item in which the text starts earliest. Searching "an" in "Banana", "Orange" and
// "and" finds positions 1, 2 and 0, so index 2 is returned. Position 0 cannot be beaten and ends
// the search.
int CGUIListBox::FindItemBySubstring(const Zt_String& kText) const
{
    DropDetachedItems();
    constexpr unsigned int cuiNone = 0xFFFFFFFFu;
    int iBest = -1;
    unsigned int uiBestPos = cuiNone;
    int iIndex = 0;
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter, ++iIndex)
    {
        const unsigned int uiPos = ItemText(*kIter).Find(kText, 0, false);
        if (uiPos == 0)
        {
            return iIndex;
        }
        // The strict comparison keeps the first of several items that match at the same position.
        // A search result equal to cuiNone can never be smaller than uiBestPos, so it does not
        // count as a match.
        if (uiPos < uiBestPos)
        {
            uiBestPos = uiPos;
            iBest = iIndex;
        }
    }
    return iBest;
}

bool CGUIListBox::IsObjectAnItemInList(const CGUIObject* pkObject) const
{
    return GetItemIndexOfObject(pkObject) >= 0;
}

// Compares pointers, so a control nested inside an item is not taken for that item and gives -1,
// as null does.
int CGUIListBox::GetItemIndexOfObject(const CGUIObject* pkObject) const
{
    DropDetachedItems();
    int iIndex = 0;
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter, ++iIndex)
    {
        if (*kIter == pkObject)
        {
            return iIndex;
        }
    }
    return -1;
}

void CGUIListBox::SetItemSelectedColor(unsigned int uiColor)
{
    DropDetachedItems();
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        (*kIter)->SetSelectedColor(uiColor);
    }
}

// ---------------------------------------------------------------------------------------------
// Selection

bool CGUIListBox::IsIndexSelected(unsigned int uiIndex) const
{
    return m_kSelectionIndices.GetFind(uiIndex).IsInsideList();
}

void CGUIListBox::RemoveFirstText(const Zt_String& kText)
{
    m_kSelectionTexts.Remove(kText);
}

// Selects exclusively in keyboard mode; otherwise it toggles the item. In single selection the
// release beforehand clears the flag, so the toggle ends in selected and choosing the same item
// again keeps it. In multiple selection a second call on the item deselects it. An index out of
// range is ignored.
void CGUIListBox::SetSelection(unsigned int uiIndex)
{
    RegenerateIndexStringList();
    CGUIListItem* pkItem = uiIndex < m_kItems.GetQuantity() ? *m_kItems.GetAt(uiIndex) : nullptr;
    if (pkItem == nullptr)
    {
        return;
    }
    if (m_bUseKeyboard)
    {
        // Releasing a selection that was not empty notifies the observers too, so they can see an
        // empty selection before the notification at the end.
        ReleaseAllSelection();
        pkItem->SetSelected(true);
    }
    else
    {
        if (!m_bMultipleSelection)
        {
            ReleaseAllSelection();
        }
        pkItem->SetSelected(!pkItem->IsSelected());
    }
    if (pkItem->IsSelected())
    {
        if (!IsIndexSelected(uiIndex))
        {
            // Appended in the order of selection, whereas a rebuild lists them in item order.
            // Selecting 4 and then 1 makes GetSelection return 4, but after a rebuild it returns
            // 1.
            m_kSelectionIndices.AddAtEnd(uiIndex);
            m_kSelectionTexts.AddAtEnd(ItemText(pkItem));
        }
    }
    else
    {
        m_kSelectionIndices.Remove(uiIndex);
        RemoveFirstText(ItemText(pkItem));
    }
    m_kSelectionObservers.NotifyObservers(this);
}

// Returns true only when a new index joined a multiple selection. In single selection the work
// goes to SetSelection and the result is false even though the selection may have changed.
bool CGUIListBox::AddSelection(unsigned int uiIndex)
{
    if (!m_bMultipleSelection)
    {
        SetSelection(uiIndex);
        return false;
    }
    // The caches must be current before IsIndexSelected is asked, and the list must be pruned
    // before the index is checked against its size.
    RegenerateIndexStringList();
    if (uiIndex >= m_kItems.GetQuantity() || IsIndexSelected(uiIndex))
    {
        return false;
    }
    CGUIListItem* pkItem = *m_kItems.GetAt(uiIndex);
    m_kSelectionIndices.AddAtEnd(uiIndex);
    pkItem->SetSelected(true);
    m_kSelectionTexts.AddAtEnd(ItemText(pkItem));
    m_kSelectionObservers.NotifyObservers(this);
    return true;
}

void CGUIListBox::ReleaseSelection(unsigned int uiIndex)
{
    RegenerateIndexStringList();
    if (uiIndex >= m_kItems.GetQuantity() || !IsIndexSelected(uiIndex))
    {
        return;
    }
    CGUIListItem* pkItem = *m_kItems.GetAt(uiIndex);
    m_kSelectionIndices.Remove(uiIndex);
    pkItem->SetSelected(false);
    RemoveFirstText(ItemText(pkItem));
    m_kSelectionObservers.NotifyObservers(this);
}

// Clears the flag on every item but notifies the observers only if something was selected, so
// repeated calls stay silent.
void CGUIListBox::ReleaseAllSelection()
{
    RegenerateIndexStringList();
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        (*kIter)->SetSelected(false);
    }
    m_kSelectionTexts.RemoveAll();
    if (m_kSelectionIndices.GetQuantity() != 0)
    {
        m_kSelectionIndices.RemoveAll();
        m_kSelectionObservers.NotifyObservers(this);
    }
}

bool CGUIListBox::SelectObject(const CGUIObject* pkObject)
{
    const int iIndex = GetItemIndexOfObject(pkObject);
    if (iIndex < 0)
    {
        return false;
    }
    SetSelection(static_cast<unsigned int>(iIndex));
    return true;
}

int CGUIListBox::GetSelection()
{
    RegenerateIndexStringList();
    return m_kSelectionIndices.GetQuantity() != 0 ? static_cast<int>(*m_kSelectionIndices.GetBegin()) : -1;
}

Zt_String CGUIListBox::GetSelectedItemStr()
{
    RegenerateIndexStringList();
    return m_kSelectionTexts.GetQuantity() != 0 ? *m_kSelectionTexts.GetBegin() : Zt_String();
}

Zt_TListDoubleLinked<unsigned int> CGUIListBox::GetSelectionIndexList()
{
    RegenerateIndexStringList();
    return m_kSelectionIndices;
}

Zt_TListDoubleLinked<Zt_String> CGUIListBox::GetSelectedItemsStrList()
{
    RegenerateIndexStringList();
    return m_kSelectionTexts;
}

// Rebuilds both caches from the items' own flags, in item order, so that entry n of one belongs to
// entry n of the other.
void CGUIListBox::RegenerateIndexStringList()
{
    // Has to come before the test of the flag, because dropping an item is one of the things that
    // set it.
    DropDetachedItems();
    if (!m_bSelectionStale)
    {
        return;
    }
    m_kSelectionIndices.RemoveAll();
    m_kSelectionTexts.RemoveAll();
    unsigned int uiIndex = 0;
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter, ++uiIndex)
    {
        if ((*kIter)->IsSelected())
        {
            m_kSelectionIndices.AddAtEnd(uiIndex);
            m_kSelectionTexts.AddAtEnd(ItemText(*kIter));
        }
    }
    m_bSelectionStale = false;
}

bool CGUIListBox::RequestFocusForSelection()
{
    RegenerateIndexStringList();
    if (m_kSelectionIndices.GetQuantity() == 0)
    {
        return false;
    }
    // The last entry is the item selected most recently, or the one furthest down the list after a
    // rebuild.
    const unsigned int uiLast = *m_kSelectionIndices.GetEnd();
    return (*m_kItems.GetAt(uiLast))->RequestFocus();
}

// Turns a pressed or focused object into a selection change. Null or an object outside the box
// clears the selection, while something inside that is not an item leaves it as it is. Modifiers
// count only in keyboard mode, and Ctrl is tested first, so Ctrl with Shift acts as Ctrl alone.
void CGUIListBox::UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent)
{
    if (pkObject == nullptr || !Contains(pkObject))
    {
        ReleaseAllSelection();
        return;
    }
    const unsigned int uiModifiers = pkEvent != nullptr ? pkEvent->GetModifiers() : 0u;
    if (!m_bUseKeyboard || (uiModifiers & (cuiShift | cuiCtrl)) == 0)
    {
        SelectObject(pkObject);
    }
    else if ((uiModifiers & cuiCtrl) != 0)
    {
        const int iIndex = GetItemIndexOfObject(pkObject);
        if (iIndex >= 0)
        {
            RegenerateIndexStringList();
            if (IsIndexSelected(static_cast<unsigned int>(iIndex)))
            {
                ReleaseSelection(static_cast<unsigned int>(iIndex));
            }
            else
            {
                AddSelection(static_cast<unsigned int>(iIndex));
            }
        }
    }
    else
    {
        // Shift selects from the first selected item to this one. With nothing selected there is
        // no starting point and nothing changes.
        const int iFrom = GetSelection();
        const int iTo = GetItemIndexOfObject(pkObject);
        if (iFrom >= 0 && iTo >= 0)
        {
            ReleaseAllSelection();
            // Walks from the starting item towards the target, in either direction: from 5 to 2 it
            // adds 5, 4, 3, 2. Item 5 thus stays first in the cache, and a following Shift
            // selection starts from it again. In single selection each step replaces the one
            // before, which leaves the target.
            const int iStep = iTo >= iFrom ? 1 : -1;
            for (int iIndex = iFrom;; iIndex += iStep)
            {
                AddSelection(static_cast<unsigned int>(iIndex));
                if (iIndex == iTo)
                {
                    break;
                }
            }
        }
    }
    InvalidateArea();
}

void CGUIListBox::AddSelectionObserver(CGUIObserver* pkObserver)
{
    m_kSelectionObservers.AddObserver(pkObserver);
}

void CGUIListBox::RemoveSelectionObserver(CGUIObserver* pkObserver)
{
    m_kSelectionObservers.RemoveObserver(pkObserver);
}

// ---------------------------------------------------------------------------------------------
// Pointer, rubber band, hover, keys and focus

bool CGUIListBox::DoButtonDown(const float& fX, const float& fY)
{
    // The press position is the fixed corner of the rubber band that DoDrag spans.
    m_fPressX = fX;
    m_fPressY = fY;
    return true;
}

bool CGUIListBox::DoDrag(const float& /*fDX*/, const float& /*fDY*/, const float& fX, const float& fY)
{
    if (!m_bMultipleSelection || m_pkClipper == nullptr)
    {
        return false;
    }
    const CGUIObject* pkDragged =
        Registry().HasEventHandler() ? Registry().GetEventHandler().GetPressedObject() : nullptr;
    // A drag that began on a scroll bar or one of its parts moves the bar and must not open a
    // rubber band.
    for (const CGUIScrollBar* pkBar : {m_pkHorizontalScrollBar, m_pkVerticalScrollBar})
    {
        if (pkBar != nullptr && pkDragged != nullptr &&
            (pkBar == pkDragged || pkBar->IsAncestorOf(pkDragged)))
        {
            return false;
        }
    }
    // Min and max put the corners in order whichever way the pointer moved: a press at (100, 80)
    // dragged to (40, 120) gives left 40, top 80, right 100, bottom 120. The result is then cut to
    // the visible part of the list.
    m_kDragFrame = CGUIRect(std::min(fX, m_fPressX), std::min(fY, m_fPressY), std::max(fX, m_fPressX),
                            std::max(fY, m_fPressY));
    m_kDragFrame.m_bValid = true;
    m_kDragFrame.InterSect(m_pkClipper->GetCurrentAbsRect());
    const CGUIObject* pkUnder = FindObject(fX, fY);
    // While the pointer is still over the pressed object, the movement does not yet select. The
    // container is excepted, since a drag begun on the empty area stays over it.
    if (pkUnder != nullptr && pkUnder == pkDragged && pkDragged != GetContainer())
    {
        return false;
    }
    // Without keyboard mode the band is drawn but selects nothing.
    if (m_bUseKeyboard)
    {
        const unsigned int uiModifiers = CurrentModifiers();
        DragAndSelectItems((uiModifiers & cuiShift) != 0, (uiModifiers & cuiCtrl) != 0);
    }
    m_pkClipper->InvalidateArea();
    return true;
}

// Runs again at each drag step. Without modifiers the selection is first cleared, so items the
// band no longer touches drop out; with Shift or Ctrl the band only adds, and AddSelection skips
// items already selected.
void CGUIListBox::DragAndSelectItems(bool bShift, bool bCtrl)
{
    DropDetachedItems();
    if (m_kItems.GetQuantity() == 0)
    {
        return;
    }
    RegenerateIndexStringList();
    if (m_kSelectionIndices.GetQuantity() != 0 && !bShift && !bCtrl)
    {
        ReleaseAllSelection();
    }
    unsigned int uiIndex = 0;
    for (Zt_TIterator<CGUIListItem*> kIter = m_kItems.GetBegin(); kIter.IsInsideList(); ++kIter, ++uiIndex)
    {
        const CGUIListItem* pkItem = *kIter;
        if (pkItem->GetCurrentAbsRect().Overlaps(m_kDragFrame))
        {
            AddSelection(uiIndex);
        }
        else if ((m_eMode == MODE_ROWS && pkItem->GetCurrentAbsYPos() > m_kDragFrame.m_fY2) ||
                 (m_eMode == MODE_COLUMNS && pkItem->GetCurrentAbsXPos() > m_kDragFrame.m_fX2))
        {
            break;
        }
    }
}

bool CGUIListBox::DoDragEnd(const float& /*fX*/, const float& /*fY*/)
{
    ClearDragFrame();
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->InvalidateArea();
    }
    return true;
}

bool CGUIListBox::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    const CGUIObject* pkPressed =
        Registry().HasEventHandler() ? Registry().GetEventHandler().GetPressedObject() : nullptr;
    // Works from the object the button went down on, not from the release position, so the
    // coordinates are not used.
    UpdateSelection(pkPressed, CurrentEvent());
    ClearDragFrame();
    return false;
}

bool CGUIListBox::DoMouseEnter(const float& /*fX*/, const float& /*fY*/)
{
    if (!m_bHoverSelection)
    {
        return false;
    }
    RegenerateIndexStringList();
    // A selection of several items is left alone, so that moving the pointer does not destroy it.
    if (m_kSelectionIndices.GetQuantity() > 1)
    {
        return false;
    }
    const CGUIObject* pkHighlighted =
        Registry().HasEventHandler() ? Registry().GetEventHandler().GetHighlightedObject() : nullptr;
    const int iIndex = GetItemIndexOfObject(pkHighlighted);
    if (iIndex >= 0)
    {
        SetSelection(static_cast<unsigned int>(iIndex));
        RequestFocusForSelection();
    }
    RequestFocusForSelection();
    return true;
}

bool CGUIListBox::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& /*uiModifiers*/)
{
    if (!m_bUseKeyboard)
    {
        return false;
    }
    FourWayFocus_t eDirection;
    bool bForward;
    const bool bColumns = m_eMode == MODE_COLUMNS;
    if (bColumns && eKey == GUIKEY_DOWN)
    {
        eDirection = FOURWAY_DOWN;
        bForward = true;
    }
    else if (bColumns && eKey == GUIKEY_UP)
    {
        eDirection = FOURWAY_UP;
        bForward = false;
    }
    else if (!bColumns && eKey == GUIKEY_LEFT)
    {
        eDirection = FOURWAY_LEFT;
        bForward = false;
    }
    else if (!bColumns && eKey == GUIKEY_RIGHT)
    {
        eDirection = FOURWAY_RIGHT;
        bForward = true;
    }
    else
    {
        return false;
    }
    // The focus is noted before and after the directional move, because comparing the two is how a
    // move that found no target is recognised.
    CGUIObject* pkBefore =
        Registry().HasEventHandler() ? Registry().GetEventHandler().GetFocussedObject() : nullptr;
    if (CGUI::ms_pkInstance != nullptr)
    {
        CGUI::ms_pkInstance->FourWayFocusNext(eDirection);
    }
    CGUIObject* pkAfter =
        Registry().HasEventHandler() ? Registry().GetEventHandler().GetFocussedObject() : nullptr;
    // The focus did not move, so it goes to the next or previous object in focus order instead.
    // With nothing focused there is no object to start from.
    if (pkBefore != nullptr && pkAfter == pkBefore)
    {
        if (bForward)
        {
            pkBefore->FocusNext(nullptr, false);
        }
        else
        {
            pkBefore->FocusPrevious(nullptr, false);
        }
    }
    return true;
}

void CGUIListBox::GetFocus()
{
    // Lets the selection follow the focus when it moved without the mouse. For the mouse DoClick
    // does this, and a second update would toggle the item back in multiple selection without
    // keyboard mode.
    if (Registry().HasEventHandler() && !Registry().GetEventHandler().MouseWasUsed())
    {
        UpdateSelection(Registry().GetEventHandler().GetFocussedObject(), CurrentEvent());
    }
    CGUIScrollView::GetFocus();
}

// Focus returns to the selected item if there is one, and otherwise the scroll view chooses.
bool CGUIListBox::FocusAny()
{
    RegenerateIndexStringList();
    if (m_kSelectionIndices.GetQuantity() == 0)
    {
        return CGUIScrollView::FocusAny();
    }
    return RequestFocusForSelection();
}

// ---------------------------------------------------------------------------------------------
// Geometry and drawing

void CGUIListBox::SetWidth(const float& fWidth)
{
    // An unchanged size skips the layout, which would otherwise run up to twice for nothing.
    if (fWidth != GetWidth())
    {
        CGUIScrollView::SetWidth(fWidth);
        AdjustArrangement();
    }
}

void CGUIListBox::SetHeight(const float& fHeight)
{
    if (fHeight != GetHeight())
    {
        CGUIScrollView::SetHeight(fHeight);
        AdjustArrangement();
    }
}

// Lays out in two passes, because whether a scroll bar is needed is known only once the items are
// placed. The first uses the full size; if the bar then shows, the second leaves room for it and
// the scroll range is computed again. A mode other than the two updates just the bars.
void CGUIListBox::AdjustArrangement()
{
    if (m_eMode == MODE_ROWS || m_eMode == MODE_COLUMNS)
    {
        const bool bRows = m_eMode == MODE_ROWS;
        const CGUIScrollBar* pkBar = bRows ? m_pkVerticalScrollBar : m_pkHorizontalScrollBar;
        bRows ? AdjustArrangementVER_EXT(false) : AdjustArrangementHOR_EXT(false);
        AdjustScrollBars();
        if (BarShown(pkBar))
        {
            bRows ? AdjustArrangementVER_EXT(true) : AdjustArrangementHOR_EXT(true);
            AdjustScrollBars();
        }
        InvalidateArea();
    }
    else
    {
        AdjustScrollBars();
    }
}

void CGUIListBox::AdjustArrangementVER_EXT(bool bNarrowed)
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
    {
        return;
    }
    float fRight = GetWidth();
    // Only the right edge gives way to the bar: a width of 200 with a bar of 16 leaves 184 for the
    // items.
    if (bNarrowed && m_pkVerticalScrollBar != nullptr)
    {
        fRight -= m_pkVerticalScrollBar->GetWidth();
    }
    CGUILayoutHelper::AdjustListArrangement(pkContainer, CGUIRect(0.0f, 0.0f, fRight, GetHeight()),
                                            m_bUnifyItemSize, CGUILayoutHelper::LIST_ROWS);
}

void CGUIListBox::AdjustArrangementHOR_EXT(bool bNarrowed)
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
    {
        return;
    }
    float fBottom = GetHeight();
    // The counterpart for columns: the horizontal bar takes its height from the bottom edge.
    if (bNarrowed && m_pkHorizontalScrollBar != nullptr)
    {
        fBottom -= m_pkHorizontalScrollBar->GetHeight();
    }
    CGUILayoutHelper::AdjustListArrangement(pkContainer, CGUIRect(0.0f, 0.0f, GetWidth(), fBottom),
                                            m_bUnifyItemSize, CGUILayoutHelper::LIST_COLUMNS);
}

void CGUIListBox::FillRect(const CGUIRect& kRect, unsigned int uiColor) const
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    // The colour is set on the shared graphics wrapper and stays set afterwards, so later drawing
    // must choose its own.
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.FilledRect(kRect);
}

bool CGUIListBox::DoDraw()
{
    FillRect(GetCurrentAbsRect(), GetColorValue(INDEX_COLOR_BACKGROUND));
    return true;
}

void CGUIListBox::DoPostDraw()
{
    // Filled after the box's own background, and before the scroll view finishes its drawing.
    if (m_bMultipleSelection && m_kDragFrame.m_bValid)
    {
        FillRect(m_kDragFrame, GetColorValue(INDEX_COLOR_DRAGGEDFRAME));
    }
    CGUIScrollView::DoPostDraw();
}

void CGUIListBox::SetBgColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_BACKGROUND, uiColor);
}

void CGUIListBox::SetBgColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_BACKGROUND, eProperty);
}

void CGUIListBox::SetDraggedFrameBgColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, uiColor);
}

void CGUIListBox::SetDraggedFrameBgColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, eProperty);
}

// ---------------------------------------------------------------------------------------------
// Streams

void CGUIListBox::RebuildItemList()
{
    m_kItems.RemoveAll();
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer != nullptr)
    {
        for (unsigned int uiChild = 0; uiChild < pkContainer->GetNumberOfChildren(); ++uiChild)
        {
            CGUIListItem* pkItem = dynamic_cast<CGUIListItem*>(pkContainer->GetChild(uiChild));
            if (pkItem != nullptr)
            {
                m_kItems.AddUniqueAtEnd(pkItem);
            }
        }
    }
    m_kItemCursor = m_kItems.GetBegin();
    MarkStale();
}

// Reads several layouts, told apart by the version. Before 2 the box's own values precede those of
// the scroll view; from 2 on they follow it between comment tags; from 5 on the tags have new
// names. The order of the reads must match the order in the stream.
void CGUIListBox::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    m_kItems.RemoveAll();
    const auto ReadColor = [&](unsigned int uiIndex, const char* pcTag)
    {
        // Colours are read with ReadColor from version 3 on, and with ReadHex before that.
        if (uiVersion >= 3)
        {
            SetColorProperty(uiIndex, rkReader.ReadColor(pcTag));
        }
        else
        {
            SetColorProperty(uiIndex, rkReader.ReadHex(pcTag));
        }
    };
    const auto ReadOld = [&]()
    {
        ReadColor(INDEX_COLOR_BACKGROUND, "BackgroundColor");
        ReadColor(INDEX_COLOR_DRAGGEDFRAME, "BackgroundColorOfDraggedFrame");
        m_bMultipleSelection = rkReader.ReadBool("IsMultipleSelection");
        // Among the old layouts only version 4 holds this value; the others keep what the object
        // already has, which is true after construction.
        if (uiVersion == 4)
        {
            m_bUnifyItemSize = rkReader.ReadBool("UnifyItemSize");
        }
        m_bHoverSelection = rkReader.ReadBool("SelectedByHighlighting");
        m_eMode = rkReader.ReadChoice("DemonstrationMode", MODE_ROWS, MODE_COLUMNS);
    };
    if (uiVersion < 2)
    {
        ReadOld();
        CGUIScrollView::ReadFromStream();
    }
    else
    {
        CGUIScrollView::ReadFromStream();
        rkReader.DeleteCommentTag("GUIListBox");
        if (uiVersion < 5)
        {
            ReadOld();
        }
        else
        {
            ReadColor(INDEX_COLOR_BACKGROUND, "BackgroundColor");
            ReadColor(INDEX_COLOR_DRAGGEDFRAME, "DraggedFrameColor");
            m_bUnifyItemSize = rkReader.ReadBool("UnifyItemSize");
            m_bMultipleSelection = rkReader.ReadBool("MultiSelection");
            m_bUseKeyboard = rkReader.ReadBool("UseKeyboard");
            m_bHoverSelection = rkReader.ReadBool("HoverSelection");
            m_eMode = rkReader.ReadChoice("DemonstrationMode", MODE_ROWS, MODE_COLUMNS);
        }
        rkReader.DeleteCommentTag("/GUIListBox");
    }
    if (GetContainer() != nullptr)
    {
        // The items have to be listed before the layout runs, and both need the children that the
        // scroll view has just read.
        RebuildItemList();
        AdjustArrangement();
    }
}

// The values are written in the order in which the newest branch of ReadFromStream takes them, so
// a change here needs the same change there and a new version.
void CGUIListBox::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Passes false because the class ID, if wanted, was already written with this class's own
    // header.
    CGUIScrollView::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIListBox");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_BACKGROUND), "BackgroundColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_DRAGGEDFRAME), "DraggedFrameColor");
    rkWriter.WriteBool(m_bUnifyItemSize, "UnifyItemSize");
    rkWriter.WriteBool(m_bMultipleSelection, "MultiSelection");
    rkWriter.WriteBool(m_bUseKeyboard, "UseKeyboard");
    rkWriter.WriteBool(m_bHoverSelection, "HoverSelection");
    rkWriter.WriteInt(static_cast<int>(m_eMode), "DemonstrationMode");
    rkWriter.WriteCommentTag("/GUIListBox");
    WriteStreamingFooter(bWriteClassID);
}
