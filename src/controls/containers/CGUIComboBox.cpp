/*
 * Runs a drop-down made of a header child and a list child, whose visibility is the open state.
 * Open finds room for the list, if need be under another parent, and Close undoes the move and
 * looks up the header's text to settle the selection. SetSelection is the path by which a choice
 * reaches the observers, the command, the header and the data pool. The list has a selection of
 * its own that can run ahead of m_iSelection while the user types or browses. Focus lost while the
 * list is open is either a reason to close or remembered and taken back later.
 */
#include "controls/containers/CGUIComboBox.h"

#include "controls/NeededChildren.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/text/CGUIEditableText.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIText.h"
#include "core/CGUI.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEvent.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUILayoutHelper.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CDataPoolEntry.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

#include <algorithm>

using GUIServices::LogError;
using GUIServices::Registry;

namespace
{
// Serves as the stream name and as the comment tag around the box's own attributes, so reader and
// writer share one text.
const char* const cpcName = "GUIComboBox";

// Gives null when no event handler is registered; callers test for that and carry on without focus
// or press information.
CGUIEventHandler* Events()
{
    return Registry().HasEventHandler() ? &Registry().GetEventHandler() : nullptr;
}

// Runs after the command that showed the combo box, once its ancestors show as well.
class CRetakeFocusCmd : public CGUICommand
{
public:
    // Holds the box through a safe pointer, because the box may be gone by the time the command
    // runs.
    explicit CRetakeFocusCmd(CGUIComboBox* pkCombo) : CGUICommand(0, 0, true), m_kCombo(pkCombo) {}
    void Do() override
    {
        // The cast holds because the constructor accepts nothing but a CGUIComboBox.
        CGUIComboBox* pkCombo = static_cast<CGUIComboBox*>(m_kCombo.Get());
        if (pkCombo != nullptr)
        {
            pkCombo->RetakeFocus();
        }
    }

private:
    CSafeGUIObjectPtr m_kCombo;
};
} // namespace

CGUIComboBox::CGUIComboBox()
    : CGUICompositeObject(), m_pkHeader(nullptr), m_pkList(nullptr), m_eInputActionType(INPUT_SEARCH),
      m_bEditing(false), m_fFrameBorderWidth(1.0f), m_fSavedX(0.0f), m_fSavedY(0.0f), m_bForceVisible(false),
      m_iSelection(-1), m_bMoved(false)
{
    Init(0.0f);
}

CGUIComboBox::CGUIComboBox(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                           const float& fWidth, const float& fHeight, const float& fButtonWidth,
                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_pkHeader(nullptr), m_pkList(nullptr),
      m_eInputActionType(INPUT_SEARCH), m_bEditing(false), m_fFrameBorderWidth(1.0f), m_fSavedX(0.0f),
      m_fSavedY(0.0f), m_bForceVisible(false), m_iSelection(-1), m_bMoved(false)
{
    Init(fButtonWidth);
}

// The input field holds this box as an observer, so the box withdraws here, while its children
// still exist; the base destructor runs after this body.
CGUIComboBox::~CGUIComboBox()
{
    LeaveHeader();
    m_kSelectionObservers.ClearObservers();
}

// Creates the header first and the list second, the same order in which ReadFromStream expects
// them as children 0 and 1. The list is inset by the frame: with a width of 100 and a border of 1
// it sits at x 1 and is 98 wide. Its height starts at 0, because Open works it out.
void CGUIComboBox::Init(const float& fButtonWidth)
{
    const unsigned int uiFrame =
        Registry().HasProperties() ? Registry().GetProperties().GetGlobalColorProperty(cePropFrameColor) : 0u;
    AddColorProperty(INDEX_FRAMECOLOR, false, uiFrame, GlobalProperty_t(0));

    const float fB = m_fFrameBorderWidth;
    m_pkHeader = new CGUIComboBoxHeader(this, 0.0f, 0.0f, GetWidth(), GetHeight(), Zt_String(), fButtonWidth,
                                        ObjectHandle_t(0));
    ObserveHeader();

    m_pkList = new CGUIListBox(this, fB, GetHeight() + fB, std::max(GetWidth() - 2.0f * fB, 0.0f), 0.0f,
                               CGUIListBox::MODE_ROWS, false, ObjectHandle_t(0));
    if (CGUIScrollBar* pkBar = m_pkList->GetVerticalScrollBar())
    {
        if (pkBar->GetUpLeftButton() != nullptr)
        {
            pkBar->GetUpLeftButton()->SetInvisible(true);
        }
        if (pkBar->GetDownRightButton() != nullptr)
        {
            pkBar->GetDownRightButton()->SetInvisible(true);
        }
    }
    m_pkList->SetSelectedByHighlighting(true);
    m_pkList->SetFocusBoundary(true);
    m_pkList->SetUseKeyboard(true);
    // Hidden means closed: IsOpen reads this state, so the box starts closed.
    m_pkList->SetInvisible(true);
    m_pkList->SetHorizontalScrollbarPolicy(CGUIScrollView::SCROLLBAR_NEVER);
    SetStreamName(Zt_String(cpcName));
}

// Tells whether both parts exist. A null message keeps the test silent, for callers to whom a
// missing part is no error.
bool CGUIComboBox::HasParts(const char* pcMessage) const
{
    if (m_pkHeader != nullptr && m_pkList != nullptr)
    {
        return true;
    }
    if (pcMessage != nullptr)
    {
        LogError(pcMessage);
    }
    return false;
}

// Registers for the start and the end of typing and remembers the field itself, so that
// LeaveHeader can withdraw without asking the header.
void CGUIComboBox::ObserveHeader()
{
    if (m_pkHeader == nullptr || m_pkHeader->GetInputField() == nullptr)
    {
        return;
    }
    m_pkHeader->AddInputStartedObserver(this);
    m_pkHeader->AddInputFinishedObserver(this);
    m_kObservedField = m_pkHeader->GetInputField();
}

void CGUIComboBox::LeaveHeader()
{
    // Asked of the field itself: a dying header has already lost it.
    CGUIInputField* pkField = static_cast<CGUIInputField*>(m_kObservedField.Get());
    if (pkField != nullptr)
    {
        pkField->RemoveInputStartedObserver(this);
        pkField->RemoveInputFinishedObserver(this);
    }
    // Cleared so that a second call does nothing; the destructor, RemoveObject and ReadFromStream
    // can all come through here.
    m_kObservedField = nullptr;
}

// Drops the pointer to a part before the base removes it, so that HasParts fails from then on and
// no method uses a part that has left. The observers go first, while the header is still known.
void CGUIComboBox::RemoveObject(CGUIObject* pkChild)
{
    if (pkChild != nullptr && pkChild == m_pkHeader)
    {
        LeaveHeader();
        m_pkHeader = nullptr;
    }
    if (pkChild != nullptr && pkChild == m_pkList)
    {
        m_pkList = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkChild);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

bool CGUIComboBox::IsOpen() const
{
    // A missing list is logged and counts as closed.
    if (m_pkList == nullptr)
    {
        LogError("CGUIComboBox::IsOpen: The list is not constructed.\n");
        return false;
    }
    return !m_pkList->IsInvisible();
}

// Works in steps that build on each other: find the room, move to a larger parent if the list
// would not fit below, size the list to its content, choose the direction, then show it. An empty
// list or one that is already open changes nothing.
void CGUIComboBox::Open()
{
    if (!HasParts("CGUIComboBox::Open: The header or the list is not constructed.\n"))
    {
        return;
    }
    const unsigned int uiCount = m_pkList->GetItemCount();
    if (uiCount == 0 || IsOpen())
    {
        return;
    }
    const float fB = m_fFrameBorderWidth;
    float fRoom = 0.0f;
    CGUICompositeObject* pkParent = GetParent();
    // A box that has already moved keeps its first saved parent and position; saving again would
    // lose the way back.
    if (m_bForceVisible && !m_bMoved && pkParent != nullptr)
    {
        // Room for up to three rows, the frame on both sides and the header. Five rows of 20 with
        // a border of 1 and a header of 24 need 60 + 2 + 24 = 86.
        const float fNeeded = static_cast<float>(std::min(uiCount, 3u)) * m_pkList->GetItem(0)->GetHeight() +
                              2.0f * fB + m_pkHeader->GetHeight();
        const float fBelow = pkParent->GetHeight() - (GetRelYPos() + GetHeight());
        fRoom = std::max(fBelow, GetRelYPos());
        CGUIEventHandler* pkEvents = Events();
        CGUICompositeObject* pkTarget = pkEvents != nullptr ? pkEvents->GetCurrentModalDialog() : nullptr;
        if (pkTarget == nullptr)
        {
            pkTarget = CGUI::ms_pkInstance;
        }
        // The new parent is the current modal dialog or, without one, the GUI root. A target
        // inside this box is refused, since the box would become its own descendant.
        if (fNeeded > fBelow && pkTarget != nullptr && !IsAncestorOf(pkTarget))
        {
            m_kSavedParent = pkParent;
            m_fSavedX = GetRelXPos();
            m_fSavedY = GetRelYPos();
            m_bMoved = true;
            // Invalidated before and after the move, so that both the old and the new place are
            // repainted.
            InvalidateArea();
            SetParent(pkTarget);
            // Converts the position so that the box stays where it is on the screen. With the old
            // parent at 300, the target at 50 and a saved x of 10, the new x is 260.
            SetRelXPos(pkParent->GetCurrentAbsXPos() - pkTarget->GetCurrentAbsXPos() + m_fSavedX);
            SetRelYPos(pkParent->GetCurrentAbsYPos() - pkTarget->GetCurrentAbsYPos() + m_fSavedY);
            fRoom =
                std::max(pkTarget->GetHeight() - (GetRelYPos() + GetHeight()), GetRelYPos() + GetHeight());
            InvalidateArea();
        }
    }
    CGUICompositeObject* pkContainer = m_pkList->GetContainer();
    if (pkContainer != nullptr)
    {
        CGUILayoutHelper::UseBoundingRectangleOfChildren(pkContainer);
        // With forced visibility DetermineListDirection reads this height as its upper limit.
        // Otherwise the room is still 0 here, and the height set there replaces it.
        m_pkList->SetHeight(std::min(pkContainer->GetHeight(), fRoom));
    }
    DetermineListDirection();
    m_pkList->SetInvisible(false);
    // Has to follow the line that shows the list, because AdjustComboBox adds the list's height
    // just for an open box.
    AdjustComboBox();
    if (GetParent() != nullptr)
    {
        GetParent()->DrawOnTop(this);
    }
    // While the user is typing the focus stays in the input field; moving it would interrupt the
    // input.
    if (!m_bEditing)
    {
        FocusAny();
    }
    InvalidateArea();
}

// Chooses whether the list hangs below or above the header and sets the list's height and the
// box's total height. With forced visibility it climbs from parent to parent until one side offers
// more than the wanted height or the top is reached. It expects a closed layout, in which the box
// is as high as its header.
void CGUIComboBox::DetermineListDirection()
{
    if (!HasParts(nullptr) || GetParent() == nullptr)
    {
        return;
    }
    const unsigned int uiCount = m_pkList->GetItemCount();
    if (uiCount == 0)
    {
        return;
    }
    const float fB = m_fFrameBorderWidth;
    // This and the bottom edge are kept in the coordinates of pkParent and shifted whenever the
    // loop climbs.
    float fY = GetRelYPos();
    float fBottom = fY + GetHeight();
    // Up to three rows and the frame: five rows of 20 with a border of 1 want 62.
    const float fWanted =
        static_cast<float>(std::min(uiCount, 3u)) * m_pkList->GetItem(0)->GetHeight() + 2.0f * fB;
    CGUICompositeObject* pkParent = GetParent();
    float fH = 0.0f;
    float fListHeight = 0.0f;
    bool bDown = false;
    for (;;)
    {
        const float fBelow = pkParent->GetHeight() - fBottom;
        const float fAbove = fY + GetHeight();
        CGUICompositeObject* pkGrandParent = pkParent->GetParent();
        if (m_bForceVisible && (fBelow > fWanted || fAbove > fWanted))
        {
            // Takes the largest room but no more than the list's content needs. With 62 wanted, 50
            // below, 200 above and a list height of 100, the result is min(200, 102) = 102; the
            // list goes up and gets 100.
            fH = std::min(std::max({fWanted, fAbove, fBelow}), 2.0f * fB + m_pkList->GetHeight());
            bDown = fBelow > fWanted;
            fListHeight = std::min(bDown ? fBelow : fAbove, fH) - 2.0f * fB;
            break;
        }
        // Without force visible, and at the top of the tree, the side with more room.
        if (!m_bForceVisible || pkGrandParent == nullptr)
        {
            // With 62 wanted, 50 below and 30 above, the height is 50, the list goes down and gets
            // 48 after the frame is taken off.
            fH = std::min(fWanted, std::max(fAbove, fBelow));
            bDown = fBelow > fAbove;
            fListHeight = fH - 2.0f * fB;
            break;
        }
        // Both offsets are added to the position, which turns it into the grandparent's
        // coordinates: y 40 in a parent at y 100 becomes 140.
        const float fParentX = pkParent->GetRelXPos();
        const float fParentY = pkParent->GetRelYPos();
        SetParent(pkGrandParent);
        SetRelXPos(GetRelXPos() + fParentX);
        SetRelYPos(GetRelYPos() + fParentY);
        fY += fParentY;
        fBottom += fParentY;
        pkParent = pkGrandParent;
    }
    if (bDown)
    {
        m_pkHeader->SetRelYPos(0.0f);
        m_pkList->SetRelYPos(m_pkHeader->GetHeight() + fB);
    }
    else
    {
        // The box moves up by the same amount as the header moves down inside it, so the header
        // stays in place on the screen. Close recognises this layout by the header lying below the
        // list.
        SetRelYPos(fY - fH);
        m_pkHeader->SetRelYPos(fH);
        m_pkList->SetRelYPos(fB);
    }
    // Less room than the frame takes shows an empty list, not a negative one.
    m_pkList->SetHeight(std::max(fListHeight, 0.0f));
    // The base version is called on purpose: this class's own SetHeight would change the header's
    // height instead.
    CGUICompositeObject::SetHeight(m_pkHeader->GetHeight() + fH);
}

// Undoes the layout of Open, hides the list, settles the selection and returns the box to its old
// parent. Calling it on a closed box does nothing, so several event handlers can close without
// asking first.
void CGUIComboBox::Close()
{
    if (!HasParts(nullptr) || !IsOpen())
    {
        return;
    }
    // Invalidated before the box shrinks, so that the area the list covered is repainted.
    InvalidateArea();
    if (m_pkHeader->GetRelYPos() > m_pkList->GetRelYPos())
    {
        m_pkHeader->SetRelYPos(0.0f);
        if (m_pkList->GetHeight() > 0.0f)
        {
            // Takes back the upward shift. A list of 60 with a border of 1 had moved the box from
            // 100 to 38, and 38 + 60 + 2 gives 100 again.
            SetRelYPos(m_pkList->GetHeight() + GetRelYPos() + 2.0f * m_fFrameBorderWidth);
        }
    }
    CGUICompositeObject::SetHeight(m_pkHeader->GetHeight());
    // Hidden before the selection is settled, so that an observer or command that calls Close
    // again returns at once.
    m_pkList->SetInvisible(true);
    m_bRetakeFocus = false;
    UpdateHeaderString();
    // Focus that has already gone elsewhere stays there: taking it back would keep the
    // focus from ever leaving an open combo box.
    CGUIEventHandler* pkEvents = Events();
    const CGUIObject* pkFocussed = pkEvents != nullptr ? pkEvents->GetFocussedObject() : nullptr;
    // The header is tested again because the selection step above can run observers and a command,
    // which may have removed it.
    if (m_pkHeader != nullptr && m_pkHeader->GetButton() != nullptr &&
        (pkFocussed == nullptr || IsAncestorOf(pkFocussed)))
    {
        m_pkHeader->GetButton()->RequestFocus();
    }
    ReturnToSavedParent();
}

// Puts the box back under the parent it had before Open moved it. The flag is cleared first, so a
// move is undone once, and if that parent is gone the box keeps its present one.
void CGUIComboBox::ReturnToSavedParent()
{
    if (!m_bMoved)
    {
        return;
    }
    m_bMoved = false;
    // The cast holds because Open stores a CGUICompositeObject here.
    CGUICompositeObject* pkSaved = static_cast<CGUICompositeObject*>(m_kSavedParent.Get());
    m_kSavedParent = nullptr;
    if (pkSaved == nullptr)
    {
        LogError("CGUIComboBox::Close: The parent before opening no longer exists; the combo box stays where "
                 "it is.\n");
        return;
    }
    InvalidateArea();
    SetRelXPos(m_fSavedX);
    SetRelYPos(m_fSavedY);
    SetParent(pkSaved);
    InvalidateArea();
}

// Derives the total height from the parts: a header of 24 with a list of 60 and a border of 1
// gives 86 when open and 24 when closed.
void CGUIComboBox::AdjustComboBox()
{
    if (!HasParts(nullptr))
    {
        return;
    }
    const float fHeader = m_pkHeader->GetHeight();
    CGUICompositeObject::SetHeight(IsOpen() ? fHeader + m_pkList->GetHeight() + 2.0f * m_fFrameBorderWidth
                                            : fHeader);
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Selection

void CGUIComboBox::SetSelection(int iIndex)
{
    if (!HasParts("CGUIComboBox::SetSelection: The header or the list is not constructed.\n"))
    {
        return;
    }
    // An index of -1 is ignored, so this method cannot clear a selection; RemoveItem and Reset
    // write the members themselves. The same index again causes no notification.
    if (iIndex == -1 || iIndex == m_iSelection)
    {
        return;
    }
    // Stored before anyone is notified, so that a nested call with the same index returns at once.
    m_iSelection = iIndex;
    m_pkList->SetSelection(static_cast<unsigned int>(iIndex));
    const Zt_String kText = m_pkList->GetSelectedItemStr();
    m_kSelectionObservers.NotifyObservers(CGUIValue(m_iSelection), this, 0, 0);
    // Selection observers hear of a changed index, but the command, the header and the data pool
    // follow just when the text differs. Two items with the same label therefore trigger the first
    // part alone.
    if (kText == m_kPreviousSelection)
    {
        return;
    }
    if (!m_spCommand.IsNull())
    {
        Registry().GetCommandHandler().Execute(m_spCommand);
    }
    m_kPreviousSelection = kText;
    // Tested again, since the observers and the command above may have removed the header.
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(kText);
    }
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(CGUIValue(kText, CGUIValue::TYPE_STRING), this, 0, 0);
    }
}

// Selects the item that fits the header's text: an exact match first, then a match by substring,
// and item 0 when neither is found.
void CGUIComboBox::UpdateHeaderString()
{
    if (!HasParts("CGUIComboBox::UpdateHeaderString: The header or the list is not constructed.\n"))
    {
        return;
    }
    const Zt_String kText = m_pkHeader->GetText();
    int iIndex = m_pkList->FindItem(kText);
    if (iIndex == -1)
    {
        iIndex = m_pkList->FindItemBySubstring(kText);
    }
    SetSelection(iIndex == -1 ? 0 : iIndex);
}

bool CGUIComboBox::FocusSelectedItem()
{
    if (!HasParts("CGUIComboBox::FocusSelectedItem: The header or the list is not constructed.\n"))
    {
        return false;
    }
    const int iIndex = m_pkList->GetSelection();
    // The sign is tested before the cast, because -1 would turn into a huge unsigned index.
    CGUIListItem* pkItem = iIndex >= 0 ? m_pkList->GetItem(static_cast<unsigned int>(iIndex)) : nullptr;
    if (pkItem == nullptr)
    {
        return false;
    }
    const bool bFocussed = pkItem->RequestFocus();
    // Has to come after the focus request, as it scrolls to whatever holds the focus.
    m_pkList->ScrollToFocussedObject();
    return bFocussed;
}

// Prefers the selected item and falls back to the header's button, so that an open box without a
// selection can still hold the focus.
bool CGUIComboBox::FocusAny()
{
    if (FocusSelectedItem())
    {
        return true;
    }
    if (m_pkHeader != nullptr && m_pkHeader->GetButton() != nullptr)
    {
        return m_pkHeader->GetButton()->RequestFocus();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Input

bool CGUIComboBox::DoChar(const unsigned int& /*uiCharacter*/, const GUIKeyIdentifier_t& /*eKey*/,
                          const unsigned int& /*uiModifiers*/)
{
    // Searching while typing belongs to INPUT_SEARCH; with INPUT_ADD_ITEM the text is dealt with
    // when the input ends.
    if (!HasParts(nullptr) || m_eInputActionType != INPUT_SEARCH)
    {
        return false;
    }
    const Zt_String kText = m_pkHeader->GetText();
    const int iIndex = m_pkList->FindItemBySubstring(kText);
    if (iIndex != -1)
    {
        // Marks the match in the list alone. m_iSelection keeps the last real choice, so observers
        // hear nothing yet and Escape can go back.
        m_pkList->SetSelection(static_cast<unsigned int>(iIndex));
        m_pkList->ScrollToObject(m_pkList->GetItem(static_cast<unsigned int>(iIndex)));
    }
    // Opens while the text is not yet exactly an item, so that the candidates can be seen.
    if (m_pkList->FindItem(kText) == -1)
    {
        Open();
    }
    return false;
}

// Receives both the start and the end of typing and tells them apart by flipping m_bEditing, which
// relies on the two notifications taking turns. When typing ends in the mode INPUT_ADD_ITEM, a new
// text becomes a new item and is selected.
void CGUIComboBox::OnNotification(const CGUIValue& /*kValue*/, const CGUIObject* pkSource,
                                  unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    if (m_pkHeader == nullptr || pkSource == nullptr || pkSource != m_pkHeader->GetChild(0))
    {
        return;
    }
    m_bEditing = !m_bEditing;
    if (m_bEditing || m_eInputActionType != INPUT_ADD_ITEM || m_pkList == nullptr)
    {
        return;
    }
    const Zt_String kText = m_pkHeader->GetText();
    // Empty text and text the list already has are not added.
    if (kText.IsEmpty() || m_pkList->FindItem(kText) != -1)
    {
        return;
    }
    CGUIListItem* pkItem =
        new CGUIListItem(nullptr, 0.0f, 0.0f, m_pkList->GetWidth(), m_pkHeader->GetHeight(), kText, false,
                         0.0f, 0.0f, ImageResource_t(0), ObjectHandle_t(0));
    const unsigned int uiCount = m_pkList->GetItemCount();
    if (uiCount > 0)
    {
        const CGUIListItem* pkLast = m_pkList->GetItem(uiCount - 1);
        pkItem->SetHeight(pkLast->GetHeight());
        // Places the new row right under the last one: a last row at y 40 with a height of 20 puts
        // it at 60.
        pkItem->SetRelYPos(pkLast->GetRelYPos() + pkLast->GetHeight());
    }
    if (!m_pkList->AddItem(pkItem, true))
    {
        // A refused item still belongs to this method and has to be deleted here.
        delete pkItem;
        return;
    }
    SetSelection(m_pkList->FindItem(kText));
    if (IsOpen())
    {
        AdjustComboBox();
    }
}

// Goes by the pressed object: the header's button toggles the list, an item in the list becomes
// the choice. In search mode a press anywhere in a header that cannot take the focus toggles as
// well.
bool CGUIComboBox::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    if (!HasParts(nullptr))
    {
        return false;
    }
    CGUIEventHandler* pkEvents = Events();
    const CGUIObject* pkPressed = pkEvents != nullptr ? pkEvents->GetPressedObject() : nullptr;
    if (pkPressed == nullptr)
    {
        return false;
    }
    const bool bButton = pkPressed == m_pkHeader->GetButton();
    const bool bHeader = m_eInputActionType == INPUT_SEARCH && m_pkHeader->IsAncestorOf(pkPressed) &&
                         !m_pkHeader->IsFocussable();
    if (bButton || bHeader)
    {
        if (IsOpen())
        {
            Close();
        }
        else
        {
            Open();
        }
        return true;
    }
    if (m_pkList->IsObjectAnItemInList(pkPressed))
    {
        // The choice comes first, so that the header can show the new text before Close looks that
        // text up.
        SetSelection(m_pkList->GetSelection());
        Close();
    }
    return false;
}

// Handles keys just while the list is open; a closed box passes them on.
bool CGUIComboBox::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& /*uiModifiers*/)
{
    if (!HasParts(nullptr) || !IsOpen())
    {
        return false;
    }
    CGUIEventHandler* pkEvents = Events();
    const CGUIObject* pkFocussed = pkEvents != nullptr ? pkEvents->GetFocussedObject() : nullptr;
    // Enter on an item clicks it; from the field (whose Enter ends the typing and drops the focus)
    // it takes the item the search marked. Escape goes back to the item chosen before. The header
    // shows the item, so that closing does not search for the typed text again.
    const bool bFromList = pkFocussed != nullptr && m_pkList->IsAncestorOf(pkFocussed);
    if (eKey == GUIKEY_ESCAPE || (eKey == GUIKEY_ENTER && !bFromList))
    {
        // Enter takes what the search marked in the list, Escape the last real choice. If item 1
        // was chosen and typing marked item 4, Enter selects 4 and Escape goes back to 1.
        const int iChosen = eKey == GUIKEY_ENTER ? m_pkList->GetSelection() : m_iSelection;
        if (iChosen >= 0)
        {
            // Set on the list directly, because on Escape the index equals m_iSelection and
            // SetSelection returns before it reaches the list.
            m_pkList->SetSelection(static_cast<unsigned int>(iChosen));
            SetSelection(iChosen);
            m_pkHeader->SetText(m_pkList->GetSelectedItemStr());
        }
        Close();
        return true;
    }
    // Moves the focus to the marked item but reports the key as unhandled, so that it can still be
    // processed further.
    if (eKey == GUIKEY_DOWN || eKey == GUIKEY_UP)
    {
        FocusSelectedItem();
    }
    return false;
}

// Closes the list when the left button goes down outside the box. The event is reported as
// unhandled, so that the press can still take effect where it landed.
bool CGUIComboBox::DoUserEvent(CGUIEvent* pkEvent)
{
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    if (pkMouse == nullptr || pkMouse->GetType() != CGUIEvent::LBUTTONDOWN)
    {
        return false;
    }
    const CGUIObject* pkFound =
        FindObject(static_cast<float>(pkMouse->GetX()), static_cast<float>(pkMouse->GetY()));
    if (pkFound == nullptr || !IsAncestorOf(pkFound))
    {
        Close();
    }
    return false;
}

// Closes when the focus has gone to an object outside. When nothing has the focus while the list
// is open, the box stays open and notes that it should take the focus back once it is shown again.
void CGUIComboBox::LoseFocus()
{
    CGUIEventHandler* pkEvents = Events();
    const CGUIObject* pkFocussed = pkEvents != nullptr ? pkEvents->GetFocussedObject() : nullptr;
    if (pkFocussed != nullptr && !IsAncestorOf(pkFocussed) && m_pkList != nullptr)
    {
        Close();
    }
    else if (pkFocussed == nullptr && m_pkList != nullptr && !m_pkList->IsInvisible())
    {
        m_bRetakeFocus = true;
    }
}

void CGUIComboBox::SetInvisible(const bool& bInvisible)
{
    CGUICompositeObject::SetInvisible(bInvisible);
    // The focus is not taken here but by a queued command, because an ancestor may still be hidden
    // at this point.
    if (!bInvisible && m_bRetakeFocus)
    {
        Registry().GetCommandHandler().Execute(NSmartPtr::SharedPtr<CGUICommand>(new CRetakeFocusCmd(this)));
    }
}

void CGUIComboBox::SetInvisible(const bool& bOwn, const bool& bChildren)
{
    CGUICompositeObject::SetInvisible(bOwn, bChildren);
    // Either overload can be the one that shows the box, so both have to queue the command.
    if (!bOwn && m_bRetakeFocus)
    {
        Registry().GetCommandHandler().Execute(NSmartPtr::SharedPtr<CGUICommand>(new CRetakeFocusCmd(this)));
    }
}

// Takes the focus back after LoseFocus has noted its loss. If the box cannot take it yet,
// m_bRetakeFocus stays set for a later attempt; a focus that is already inside the box is left
// where it is.
void CGUIComboBox::RetakeFocus()
{
    CGUIEventHandler* pkEvents = Events();
    // Still hidden (an ancestor), or shut out by a modal dialog: the next show tries again.
    if (!m_bRetakeFocus || m_pkList == nullptr || m_pkList->IsInvisible() || !IsClickable() ||
        pkEvents == nullptr || !pkEvents->IsWithinModalDialogIfAny(this))
    {
        return;
    }
    m_bRetakeFocus = false;
    const CGUIObject* pkFocussed = pkEvents->GetFocussedObject();
    if (pkFocussed == nullptr || !IsAncestorOf(pkFocussed))
    {
        FocusAny();
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing and geometry

bool CGUIComboBox::DoDraw()
{
    // The frame belongs to the open list, so a closed box draws nothing of its own here.
    if (m_pkList == nullptr || m_pkList->IsInvisible())
    {
        return false;
    }
    const float fB = m_fFrameBorderWidth;
    const CGUIRect kList = m_pkList->GetCurrentAbsRect();
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    rkGfx.SetForegroundColor(GetFrameBorderColor());
    // The filled area reaches beyond the list by the border width on all sides: a list from x 1 to
    // 99 with a border of 1 gives 0 to 100.
    rkGfx.FilledRect(CGUIRect(kList.m_fX1 - fB, kList.m_fY1 - fB, kList.m_fX2 + fB, kList.m_fY2 + fB));
    return true;
}

// Needs a list; both callers test for it first.
void CGUIComboBox::SetItemWidths(float fWidth)
{
    for (unsigned int uiIndex = 0; uiIndex < m_pkList->GetItemCount(); ++uiIndex)
    {
        m_pkList->GetItem(uiIndex)->SetWidth(fWidth);
    }
}

void CGUIComboBox::SetWidth(const float& fWidth)
{
    if (fWidth == GetWidth())
    {
        return;
    }
    // Invalidated before and after the change, so that the strip given up by a narrower box is
    // repainted too.
    InvalidateArea();
    CGUICompositeObject::SetWidth(fWidth);
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetWidth(fWidth);
    }
    if (m_pkList != nullptr)
    {
        // Clamped, because a box narrower than its two borders would otherwise give a negative
        // width.
        const float fListWidth = std::max(fWidth - 2.0f * m_fFrameBorderWidth, 0.0f);
        SetItemWidths(fListWidth);
        m_pkList->SetWidth(fListWidth);
    }
    InvalidateArea();
}

// Sets the height of the header, not of the whole box; the total then follows from AdjustComboBox.
// Methods that mean the total call the base version.
void CGUIComboBox::SetHeight(const float& fHeight)
{
    if (!HasParts(nullptr))
    {
        return;
    }
    m_pkHeader->SetHeight(fHeight);
    AdjustComboBox();
}

void CGUIComboBox::SetFrameBorderWidth(const float& fWidth)
{
    m_fFrameBorderWidth = fWidth;
    if (m_pkList != nullptr)
    {
        m_pkList->SetWidth(std::max(GetWidth() - 2.0f * fWidth, 0.0f));
        // Just the horizontal inset is corrected here; the vertical position of the list is set
        // anew by DetermineListDirection on opening.
        m_pkList->SetRelXPos(fWidth);
        SetItemWidths(m_pkList->GetWidth());
    }
    AdjustComboBox();
}

void CGUIComboBox::SetGrayedOut(const bool& bGrayedOut)
{
    CGUICompositeObject::SetGrayedOut(bGrayedOut, bGrayedOut);
}

void CGUIComboBox::SetDisabled(const bool& bDisabled)
{
    CGUICompositeObject::SetDisabled(bDisabled, bDisabled);
}

void CGUIComboBox::SetFrameBorderColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_FRAMECOLOR, uiColor);
    InvalidateArea();
}

void CGUIComboBox::SetFrameBorderColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_FRAMECOLOR, eProperty);
    InvalidateArea();
}

unsigned int CGUIComboBox::GetFrameBorderColor() const
{
    return GetColorValue(INDEX_FRAMECOLOR);
}

// ---------------------------------------------------------------------------------------------
// Items

bool CGUIComboBox::AddItem(CGUIListItem* pkItem, bool bAdjust)
{
    if (pkItem == nullptr)
    {
        return false;
    }
    if (!HasParts("CGUIComboBox::AddItem: The header or the list is not constructed.\n"))
    {
        return false;
    }
    pkItem->SetRelXPos(0.0f);
    pkItem->SetWidth(m_pkList->GetWidth());
    if (!m_pkList->AddItem(pkItem, bAdjust))
    {
        return false;
    }
    if (bAdjust)
    {
        AdjustComboBox();
    }
    return true;
}

bool CGUIComboBox::AddItem(const Zt_String& kText, bool bAdjust)
{
    CGUIInputField* pkField = m_pkHeader != nullptr ? m_pkHeader->GetInputField() : nullptr;
    if (pkField == nullptr)
    {
        LogError("CGUIComboBox::AddItem: The header or the list is not constructed.\n");
        return false;
    }
    CGUIListItem* pkItem = new CGUIListItem();
    pkItem->SetHeight(pkField->GetHeight());
    CGUIEditableText* pkFieldLabel = pkField->GetLabel();
    if (pkFieldLabel != nullptr)
    {
        // The new text is built from the field's label, so that the item takes over its look; the
        // string itself is set afterwards through SetLabel.
        CGUIText* pkText = new CGUIText(*pkFieldLabel);
        pkText->SetTextWidth(pkItem->GetWidth());
        pkText->SetRelXPos(0.0f);
        pkItem->SetText(pkText);
    }
    pkItem->SetLabel(kText);
    const bool bAdded = AddItem(pkItem, bAdjust);
    if (!bAdded)
    {
        // The overload above did not take the item, so it is deleted here.
        delete pkItem;
    }
    return bAdded;
}

bool CGUIComboBox::RemoveItem(CGUIListItem* pkItem, bool bAdjust)
{
    if (m_pkHeader == nullptr || pkItem == nullptr || m_pkList == nullptr)
    {
        return false;
    }
    // Compared before the list drops the item, while the index still leads to it. The selection is
    // cleared by hand because SetSelection ignores -1, and observers are therefore not told.
    if (m_iSelection >= 0 && m_pkList->GetItem(static_cast<unsigned int>(m_iSelection)) == pkItem)
    {
        m_pkHeader->SetText(Zt_String());
        m_kPreviousSelection = Zt_String();
        m_iSelection = -1;
    }
    if (!m_pkList->RemoveItem(pkItem, true))
    {
        return false;
    }
    if (bAdjust)
    {
        AdjustComboBox();
    }
    return true;
}

bool CGUIComboBox::RemoveItem(const Zt_String& kText, bool bAdjust)
{
    if (!HasParts("CGUIComboBox::RemoveItem: The header or the list is not constructed.\n"))
    {
        return false;
    }
    const int iIndex = m_pkList->FindItem(kText);
    if (iIndex == -1)
    {
        return false;
    }
    return RemoveItem(m_pkList->GetItem(static_cast<unsigned int>(iIndex)), bAdjust);
}

// Empties the list and forgets the selection without notifying anyone. Clearing the previous text
// as well lets the next choice count as a change even if its label is the same as before.
void CGUIComboBox::Reset()
{
    m_iSelection = -1;
    if (m_pkList != nullptr)
    {
        m_pkList->DeleteAllItems();
    }
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(Zt_String());
    }
    m_kPreviousSelection = Zt_String();
    AdjustComboBox();
}

unsigned int CGUIComboBox::GetItemCount() const
{
    return m_pkList != nullptr ? m_pkList->GetItemCount() : 0u;
}

CGUIListItem* CGUIComboBox::GetItem(unsigned int uiIndex) const
{
    return m_pkList != nullptr ? m_pkList->GetItem(uiIndex) : nullptr;
}

int CGUIComboBox::FindItem(const Zt_String& kText) const
{
    return m_pkList != nullptr ? m_pkList->FindItem(kText) : -1;
}

Zt_String CGUIComboBox::GetSelectedItemStr() const
{
    // Asks the list for its own selection, which can be ahead of m_iSelection while the user is
    // typing.
    return m_pkList != nullptr ? m_pkList->GetSelectedItemStr() : Zt_String();
}

void CGUIComboBox::SetItemSelectedColor(unsigned int uiColor)
{
    if (m_pkList != nullptr)
    {
        m_pkList->SetItemSelectedColor(uiColor);
    }
}

// ---------------------------------------------------------------------------------------------
// Header forwarding

void CGUIComboBox::SetHeaderButtonWidth(const float& fWidth)
{
    // Without a header this setter and the header setters below do nothing; the getters give an
    // empty text, 0 or null.
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetButtonWidth(fWidth);
    }
}

void CGUIComboBox::SetHeaderButtonImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                                         const ImageResource_t& eHighlighted,
                                         const ImageResource_t& eGrayedOut, const ImageResource_t& eFocused)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetButtonImages(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused);
    }
}

void CGUIComboBox::SetHeaderEditable(const bool& bEditable)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetEditable(bEditable);
    }
}

void CGUIComboBox::SetHeaderText(const Zt_String& kText)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetText(kText);
    }
}

Zt_String CGUIComboBox::GetHeaderText() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetText() : Zt_String();
}

void CGUIComboBox::SetHeaderSelectedTextColor(unsigned int uiColor)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetSelectedTextColor(uiColor);
    }
}

unsigned int CGUIComboBox::GetSelectedTextColor() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetSelectedTextColor() : 0u;
}

CGUIEditableText* CGUIComboBox::GetHeaderLabel() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetLabel() : nullptr;
}

void CGUIComboBox::SetLabel(CGUIEditableText* pkLabel)
{
    if (m_pkHeader != nullptr)
    {
        m_pkHeader->SetLabel(pkLabel);
    }
}

// ---------------------------------------------------------------------------------------------
// Data pool and streams

bool CGUIComboBox::SetValue(const CGUIValue& kValue)
{
    // Writes the text alone and leaves m_iSelection as it is; closing an open list later looks up
    // the matching item.
    SetHeaderText(kValue.ToString());
    InvalidateArea();
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

// An entry with more than one value replaces the items, one per column and taken from row 0; a
// single value becomes the header text. Three columns in one row thus give three items.
bool CGUIComboBox::SetValue(CDataPoolEntry& rkEntry)
{
    if (!HasParts(nullptr))
    {
        return false;
    }
    unsigned int uiColumns = 0;
    unsigned int uiRows = 0;
    rkEntry.GetQuantity(uiColumns, uiRows);
    // Multiplied in 64 bits, because 65536 columns by 65536 rows would wrap to 0 in 32 bits and
    // pass for a single value.
    if (static_cast<unsigned long long>(uiColumns) * uiRows > 1)
    {
        Reset();
        for (unsigned int uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
        {
            AddItem(rkEntry.Get(uiColumn, 0).ToString(), true);
        }
    }
    else
    {
        SetValue(rkEntry.Get(0, 0));
    }
    CGUIObject::SetValue(rkEntry);
    return true;
}

void CGUIComboBox::ReadFromStream()
{
    // The composite part replaces the children: the old header is about to go.
    LeaveHeader();
    // Both pointers are cleared before the composite part is read, so that no call made meanwhile
    // reaches a part that is being replaced.
    m_pkHeader = nullptr;
    m_pkList = nullptr;
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = Registry().GetFactoryManager();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    int iSelection = 0;
    // Kept in one place because the position of these attributes depends on the version: below 2
    // they come before the composite part, from 2 on behind it and between comment tags.
    const auto ReadOwn = [&]()
    {
        m_eInputActionType = rkReader.ReadChoice("InputActionType", INPUT_ADD_ITEM, INPUT_SEARCH);
        if (uiVersion >= 3)
        {
            SetColorProperty(INDEX_FRAMECOLOR, rkReader.ReadColor("FrameBackgroundColor"));
        }
        else
        {
            SetColorProperty(INDEX_FRAMECOLOR, rkReader.ReadHex("FrameBackgroundColor"));
        }
        m_fFrameBorderWidth = rkReader.ReadSize("CGUIComboBox::ReadFromStream:", "FrameBorderWidth",
                                                "its frame and its list are drawn wrong");
        // Streams before version 4 carry no selection, which leaves iSelection at 0, the first
        // item.
        if (uiVersion >= 4)
        {
            iSelection = rkReader.ReadInt("Selection");
        }
        m_spCommand = rkFactories.LoadCommandFromStream();
    };
    if (uiVersion < 2)
    {
        ReadOwn();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcName);
        ReadOwn();
        rkReader.DeleteCommentTag(Zt_String("/") + cpcName);
    }
    // The parts are found by position and type; a child of another type gives null, which the
    // other methods treat as a missing part.
    m_pkHeader = dynamic_cast<CGUIComboBoxHeader*>(GetChild(0));
    m_pkList = dynamic_cast<CGUIListBox*>(GetChild(1));
    const bool bWhole = CheckNeededChildren(
        "CGUIComboBox::ReadFromStream():",
        {{m_pkHeader, GetChild(0), "Header", "its first child, a GUIComboBoxHeader",
          "no click opens its list"},
         {m_pkList, GetChild(1), "ListBox", "its second child, a GUIListBox", "it has no choices to pick"}});
    // The observers must be registered anew, since LeaveHeader withdrew them from the old field.
    ObserveHeader();
    // Applies the width just read to the new list and its items, which the plain assignment above
    // did not do.
    SetFrameBorderWidth(m_fFrameBorderWidth);
    if (HasDataPoolConnector())
    {
        CGUIDataPool::GetUpdate(GetDataPoolConnector());
    }
    if (m_pkList != nullptr)
    {
        m_pkList->AdjustArrangement();
    }
    // A list stored as visible is closed here, which also picks an item by the header's text. The
    // stored selection comes afterwards so that it has the last word.
    Close();
    // Without its parts it has nothing to select, which its line has said already.
    if (bWhole)
    {
        // This is a normal selection: it notifies observers and can run the command that has just
        // been loaded.
        SetSelection(iSelection);
    }
}

// Writes the layout that ReadFromStream expects from the current version, with the own attributes
// behind the composite part. Their order has to match ReadOwn, and a new attribute needs a new
// class version so that older streams stay readable.
void CGUIComboBox::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcName);
    rkWriter.WriteInt(static_cast<int>(m_eInputActionType), "InputActionType");
    rkWriter.WriteColor(GetColorProperty(INDEX_FRAMECOLOR), "FrameBackgroundColor");
    rkWriter.WriteFloat(m_fFrameBorderWidth, "FrameBorderWidth");
    rkWriter.WriteInt(GetSelection(), "Selection");
    rkWriter.WriteCommandToFile(m_spCommand);
    rkWriter.WriteCommentTag(Zt_String("/") + cpcName);
    WriteStreamingFooter(bWriteClassID);
}

bool CGUIComboBox::KeepsVisibilityOf(const CGUIObject& rkChild) const
{
    // The list shows while the box is open.
    return &rkChild == m_pkList;
}
