/*
 * Declares a scroll view that keeps its own list of row pointers beside the child tree, plus a
 * record of which rows are selected. A list item joins through AddItem, called from its
 * constructor or when it is given a parent, and its destructor reports through ForgetItem so that
 * no pointer outlives the row. The selection is recorded by index and by text, so a change to the
 * rows or the selection concerns both records. Switching one of the inline flags neither
 * rearranges nor repaints, while a colour change asks for a repaint.
 */
#pragma once

#include "controls/containers/CGUIScrollView.h"
#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIEvent.h"
#include "core/CGUISubject.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

// A forward declaration is enough because this header handles rows by pointer alone. The item
// header declares CGUIListBox the same way, so neither has to include the other.
class CGUIListItem;
class CGUIObserver;

// A scroll view whose scrolled container holds list items, flowed in rows or columns,
// with single or multiple selection by click, modifiers, rubber band, hover or keys.
class CGUIListBox : public CGUIScrollView, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -35;
    static constexpr unsigned int CLASS_VERSION = 5;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int INDEX_COLOR_BACKGROUND = 0;
    static constexpr unsigned int INDEX_COLOR_DRAGGEDFRAME = 1;

    enum Mode_t : int
    {
        MODE_ROWS = 0,
        MODE_COLUMNS = 1
    };

    CGUIListBox();
    CGUIListBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                const float& fHeight, const Mode_t& eMode, const bool& bMultipleSelection,
                const ObjectHandle_t& eID);
    CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Mode_t& eMode,
                const bool& bMultipleSelection, const ObjectHandle_t& eID);
    // Not copyable: a copy would hold pointers to the same rows, yet a row finds one list box by
    // walking up its parents, so the copy would not hear that a row was destroyed.
    CGUIListBox(const CGUIListBox&) = delete;
    CGUIListBox& operator=(const CGUIListBox&) = delete;
    ~CGUIListBox() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    bool DoMouseEnter(const float& fX, const float& fY) override;
    void GetFocus() override;
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool FocusAny() override;
    bool DoDraw() override;
    bool AddObject(CGUIObject* pkObject) override;
    // Chosen only when the second argument is given; a call with an item alone goes to the
    // override above, since a list item converts to CGUIObject.
    bool AddObject(CGUIListItem* pkItem, const bool& bAdjust);
    void RemoveObject(CGUIObject* pkObject) override;
    void DoPostDraw() override;
    void OnColorPropertyChange() override { InvalidateArea(); }

    void Init();

    // Items
    bool AddItem(CGUIListItem* pkItem, bool bAdjust);
    bool RemoveItem(CGUIListItem* pkItem, bool bAdjust);
    bool RemoveItems(unsigned int uiFrom, unsigned int uiTo, bool bAdjust);
    void DeleteAllItems();
    unsigned int GetItemCount() const;
    CGUIListItem* GetItem(unsigned int uiIndex);
    CGUIListItem* GetNextItem();
    int FindItem(const Zt_String& kText) const;
    int FindItemBySubstring(const Zt_String& kText) const;
    bool IsObjectAnItemInList(const CGUIObject* pkObject) const;
    int GetItemIndexOfObject(const CGUIObject* pkObject) const;
    void SetItemSelectedColor(unsigned int uiColor);

    // Selection
    void SetSelection(unsigned int uiIndex);
    bool AddSelection(unsigned int uiIndex);
    void ReleaseSelection(unsigned int uiIndex);
    void ReleaseAllSelection();
    bool SelectObject(const CGUIObject* pkObject);
    int GetSelection();
    Zt_String GetSelectedItemStr();
    Zt_TListDoubleLinked<unsigned int> GetSelectionIndexList();
    Zt_TListDoubleLinked<Zt_String> GetSelectedItemsStrList();
    void RegenerateIndexStringList();
    bool RequestFocusForSelection();
    void UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent);
    void DragAndSelectItems(bool bShift, bool bCtrl);
    void AddSelectionObserver(CGUIObserver* pkObserver);
    void RemoveSelectionObserver(CGUIObserver* pkObserver);

    // Settings
    void SetMultipleSelection(const bool& bMultiple) { m_bMultipleSelection = bMultiple; }
    bool IsMultipleSelection() const { return m_bMultipleSelection; }
    void SetUseKeyboard(const bool& bUse) { m_bUseKeyboard = bUse; }
    bool GetUseKeyboard() const { return m_bUseKeyboard; }
    void SetSelectedByHighlighting(const bool& bHover) { m_bHoverSelection = bHover; }
    bool GetSelectedByHighlighting() const { return m_bHoverSelection; }
    // Stores the flag only: this call does not touch the size of rows already in the list.
    void SetUnifyItemSize(const bool& bUnify) { m_bUnifyItemSize = bUnify; }
    bool GetUnifyItemSize() const { return m_bUnifyItemSize; }
    Mode_t GetMode() const { return m_eMode; }
    void SetBgColor(const unsigned int& uiColor);
    void SetBgColor(const GlobalProperty_t& eProperty);
    void SetDraggedFrameBgColor(const unsigned int& uiColor);
    void SetDraggedFrameBgColor(const GlobalProperty_t& eProperty);
    // Hands out a reference to the live rectangle, so copy it if the value must outlast the next
    // change of the frame.
    const CGUIRect& GetDragFrame() const { return m_kDragFrame; }

    // Geometry
    void AdjustArrangement();
    void AdjustArrangementVER_EXT(bool bNarrowed);
    void AdjustArrangementHOR_EXT(bool bNarrowed);

    // An item below the scrolled container is going away: forget it.
    void ForgetItem(const CGUIListItem* pkItem);

protected:
    // Its items are those of the scrolled container.
    const char* LossWithoutContainer() const override
    {
        return "its content does not scroll; it holds no items, so no click selects one";
    }

private:
    // Drops items that other code moved out of the scrolled container.
    void DropDetachedItems() const;
    void MarkStale() { m_bSelectionStale = true; }
    bool IsIndexSelected(unsigned int uiIndex) const;
    static Zt_String ItemText(const CGUIListItem* pkItem);
    void RemoveFirstText(const Zt_String& kText);
    void FillRect(const CGUIRect& kRect, unsigned int uiColor) const;
    void ClearDragFrame();
    void RebuildItemList();

    // Mutable because the const DropDetachedItems takes rows out of it, which lets const queries
    // tidy the list too.
    mutable Zt_TListDoubleLinked<CGUIListItem*> m_kItems;
    // Positions, not pointers, so they go out of date when rows before them come or go: a stored 4
    // means a different row once row 1 has been removed.
    Zt_TListDoubleLinked<unsigned int> m_kSelectionIndices;
    Zt_TListDoubleLinked<Zt_String> m_kSelectionTexts;
    Mode_t m_eMode;
    bool m_bMultipleSelection;
    bool m_bUseKeyboard;
    CGUIRect m_kDragFrame;
    float m_fPressX;
    float m_fPressY;
    mutable bool m_bSelectionStale;
    // Declared after m_kItems, so it is destroyed before that list.
    Zt_TIterator<CGUIListItem*> m_kItemCursor;
    bool m_bHoverSelection;
    bool m_bUnifyItemSize;
    CGUISubject m_kSelectionObservers;
};
