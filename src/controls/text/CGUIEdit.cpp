/*
 * Turns pointer, key and character input into edits of one owned label, which holds the text,
 * cursor and selection, while this code holds the rules: accepted characters, maximum length and
 * focus. Text changes made by typing, deleting, pasting or setting the text end in
 * NotifyTextChanged, which tells the observers and the data pool. After the cursor may have moved,
 * EnsureCursorVisible shifts the label sideways, so scrolling is nothing but the label's relative
 * x position. The blink runs on a timer callback that is registered while editing and must be
 * removed before the object dies.
 */
#include "controls/text/CGUIEdit.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUILocalisationHandler.h"
#include "wrappers/CGfxWrap.h"

#include <algorithm>

using GUIServices::Registry;

namespace
{
// The modifier bit that makes a press or a cursor key extend the selection instead of moving the
// cursor.
const unsigned int cuiShift = 1;

// Plain ASCII letters only, so accented or Arabic letters do not pass the alphabetic filters.
bool IsLetter(unsigned int uiCharacter)
{
    return (uiCharacter >= 'A' && uiCharacter <= 'Z') || (uiCharacter >= 'a' && uiCharacter <= 'z');
}

bool IsDigit(unsigned int uiCharacter)
{
    return uiCharacter >= '0' && uiCharacter <= '9';
}

// Besides the space this covers tab through carriage return (9 to 13). DoChar and InsertTextString
// drop units up to 31 on their own, so through them only the space gets in.
bool IsWhiteSpace(unsigned int uiCharacter)
{
    return uiCharacter == ' ' || (uiCharacter >= 9 && uiCharacter <= 13);
}
} // namespace

CGUIEdit::CGUIEdit()
    : CGUIObject(), m_pkLabel(nullptr), m_bProvisional(false), m_eAcceptedChars(ACCEPT_ALL),
      m_iMaxLength(ciDefaultMaxLength), m_bResetCursorWhenFocusLost(true)
{
    // Created in the body because the label is given this edit as its owner. It starts with zero
    // size, and Init then fits it to the edit.
    m_pkLabel = new CGUIEditableText(this, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const Zt_String& kText, AcceptedChars_t eAccepted,
                   const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), m_pkLabel(nullptr), m_bProvisional(false),
      m_eAcceptedChars(eAccepted), m_iMaxLength(ciDefaultMaxLength), m_bResetCursorWhenFocusLost(true)
{
    m_pkLabel = new CGUIEditableText(this, kText, 0.0f, 0.0f, 0.0f, false);
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                   AcceptedChars_t eAccepted, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_pkLabel(nullptr), m_bProvisional(false),
      m_eAcceptedChars(eAccepted), m_iMaxLength(ciDefaultMaxLength), m_bResetCursorWhenFocusLost(true)
{
    m_pkLabel = new CGUIEditableText(this, kText, 0.0f, 0.0f, 0.0f, false);
    Init();
}

// Observers are not taken over: the copy starts with an empty subject. The label is left null here
// so that CopyAttributes can duplicate the other edit's label without deleting anything.
CGUIEdit::CGUIEdit(const CGUIEdit& kOther)
    : CGUIObject(kOther), m_pkLabel(nullptr), m_bProvisional(false), m_eAcceptedChars(ACCEPT_ALL),
      m_kTextChangedSubject(), m_iMaxLength(ciDefaultMaxLength), m_bResetCursorWhenFocusLost(true)
{
    CopyAttributes(kOther);
}

CGUIEdit& CGUIEdit::operator=(const CGUIEdit& kOther)
{
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIEdit::~CGUIEdit()
{
    delete m_pkLabel;
    m_pkLabel = nullptr;
    // The timer holds a pointer to this object while the cursor blinks. Without the removal it
    // could call DoAnimate on a destroyed edit.
    Registry().GetTimer().RemoveAnimationCallback(this);
}

// Shared end of the constructors that create a label, which must exist by now to be sized. It also
// sets the maximum length back to the default, so a limit has to be set after construction.
void CGUIEdit::Init()
{
    if (m_pkLabel != nullptr)
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        m_pkLabel->GetRequiredOrgTextSpace(fWidth, fHeight);
        m_pkLabel->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_LEFT);
        m_pkLabel->SetTextHeight(GetHeight());
        // The label is at least as wide as the edit and wider when the text needs it. With an edit
        // of 120, text needing 80 gives 120, and text needing 300 gives 300, which
        // EnsureCursorVisible then scrolls.
        m_pkLabel->SetTextWidth(std::max(fWidth, GetWidth()));
    }
    m_bProvisional = false;
    SetFocusBoundary(true);
    m_iMaxLength = ciDefaultMaxLength;
    SetStreamName(Zt_String("GUIEdit"));
}

// Gives this edit its own copy of the other's label, since each edit deletes its label and a
// shared one would be deleted twice. The pointers can only be equal here when both are null.
void CGUIEdit::CopyAttributes(const CGUIEdit& kOther)
{
    if (m_pkLabel != kOther.m_pkLabel)
    {
        delete m_pkLabel;
        m_pkLabel = nullptr;
        if (kOther.m_pkLabel != nullptr)
        {
            m_pkLabel = new CGUIEditableText(*kOther.m_pkLabel);
            m_pkLabel->SetOwner(this);
        }
    }
    // A provisional character copied with the text becomes ordinary text here: the next typed
    // character will not replace it.
    m_bProvisional = false;
    m_eAcceptedChars = kOther.m_eAcceptedChars;
    m_iMaxLength = kOther.m_iMaxLength;
    m_bResetCursorWhenFocusLost = kOther.m_bResetCursorWhenFocusLost;
}

// ---------------------------------------------------------------------------------------------
// Text

unsigned int CGUIEdit::TextLength() const
{
    if (m_pkLabel == nullptr)
    {
        return 0;
    }
    const Zt_String* pkText = m_pkLabel->GetText();
    return pkText != nullptr ? pkText->GetLength() : 0;
}

unsigned int CGUIEdit::RoomLeft() const
{
    // Signed 64-bit arithmetic keeps the difference from wrapping. A maximum of -1 with 5 units of
    // text gives -6 and so no room, where unsigned arithmetic would give a huge number.
    const long long llRoom = static_cast<long long>(m_iMaxLength) - static_cast<long long>(TextLength());
    return llRoom > 0 ? static_cast<unsigned int>(llRoom) : 0;
}

unsigned int CGUIEdit::CursorColumn() const
{
    return m_pkLabel != nullptr ? m_pkLabel->GetCursorPosition().m_uiColumn : 0;
}

// Sends the same value to two receivers: the edit's own observers, with the parent as second
// argument, and the data pool connector, with the edit itself. A missing label or text is reported
// as an empty string.
void CGUIEdit::NotifyTextChanged()
{
    const Zt_String* pkText = m_pkLabel != nullptr ? m_pkLabel->GetText() : nullptr;
    const CGUIValue kValue(pkText != nullptr ? *pkText : Zt_String(), CGUIValue::TYPE_STRING);
    m_kTextChangedSubject.NotifyObservers(kValue, GetParent(), 0, 0);
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
}

// Cuts the text to the maximum length but does not apply the accepted-character filter, so a
// numeric edit can be given letters this way. A negative maximum counts as 0 and leaves the text
// empty.
void CGUIEdit::SetTextString(const Zt_String& kText)
{
    if (m_pkLabel == nullptr)
    {
        return;
    }
    const unsigned int uiMax = m_iMaxLength > 0 ? static_cast<unsigned int>(m_iMaxLength) : 0;
    if (kText.GetLength() > uiMax)
    {
        Zt_String kLeft;
        kText.CutString(uiMax, &kLeft, nullptr);
        m_pkLabel->SetTextString(kLeft);
    }
    else
    {
        m_pkLabel->SetTextString(kText);
    }
    NotifyTextChanged();
}

void CGUIEdit::SetTextID(const TextResource_t& eID)
{
    CGUILocalisationHandler& rkLocalisation = Registry().GetLocalisationHandler();
    if (rkLocalisation.IsValidID(eID))
    {
        // The ID is resolved here and handed on as plain text, so the length limit and the
        // notification apply to it too. An invalid ID leaves the current text as it is.
        SetTextString(rkLocalisation.GetText(eID));
    }
}

// Replaces the selection with the accepted part of the given text. A label that shows a text ID is
// left untouched.
void CGUIEdit::InsertTextString(const Zt_String& kText)
{
    if (m_pkLabel == nullptr || m_pkLabel->IsTextID())
    {
        return;
    }
    // Must come before RoomLeft is asked, so that the room freed by the selection counts for the
    // inserted text.
    m_pkLabel->DeleteSelection();
    // Pasted text passes the same filter as typed characters.
    Zt_String kAccepted;
    const unsigned int uiLength = kText.GetLength();
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    for (unsigned int i = 0; i < uiLength && pusUnits != nullptr; ++i)
    {
        const unsigned int uiUnit = pusUnits[i];
        // Control units up to 31, such as tabs and line breaks, are dropped even when all
        // characters are accepted, which keeps the text to one line.
        if (uiUnit > 31 && (m_eAcceptedChars == ACCEPT_ALL || IsCharAllowed(uiUnit)))
        {
            kAccepted += static_cast<unsigned short>(uiUnit);
        }
    }
    // What does not fit is cut from the end: with a maximum of 10 and 8 units present, "abcd"
    // becomes "ab". With no room left the text becomes empty, but the steps below still run
    // because the selection may have been deleted.
    const unsigned int uiRoom = RoomLeft();
    if (kAccepted.GetLength() > uiRoom)
    {
        Zt_String kLeft;
        if (uiRoom > 0)
        {
            kAccepted.CutString(uiRoom, &kLeft, nullptr);
        }
        kAccepted = kLeft;
    }
    m_pkLabel->Insert(kAccepted);
    EnsureCursorVisible();
    NotifyTextChanged();
}

Zt_String CGUIEdit::GetSelectedTextString() const
{
    return m_pkLabel != nullptr ? m_pkLabel->GetSelectedText() : Zt_String();
}

Zt_String CGUIEdit::DeleteSelectedTextString()
{
    if (m_pkLabel == nullptr)
    {
        return Zt_String();
    }
    // Read before the deletion, because afterwards the label no longer has this text to return.
    const Zt_String kSelected = m_pkLabel->GetSelectedText();
    m_pkLabel->DeleteSelection();
    EnsureCursorVisible();
    NotifyTextChanged();
    return kSelected;
}

void CGUIEdit::SetMaxLength(int iLength)
{
    m_iMaxLength = iLength;
    const unsigned int uiMax = iLength > 0 ? static_cast<unsigned int>(iLength) : 0;
    const unsigned int uiLength = TextLength();
    if (m_pkLabel != nullptr && uiLength > uiMax)
    {
        m_pkLabel->Delete(uiMax, uiLength, 0, 0);
    }
}

// Checks a single unit against the accepted set. A value outside the enumeration accepts nothing.
bool CGUIEdit::IsCharAllowed(unsigned int uiCharacter) const
{
    switch (m_eAcceptedChars)
    {
    case ACCEPT_ALL:
        return true;
    case ACCEPT_ALPHA:
        return IsLetter(uiCharacter) || IsWhiteSpace(uiCharacter);
    case ACCEPT_NUMERIC:
        return IsDigit(uiCharacter);
    case ACCEPT_ALPHANUMERIC:
        return IsLetter(uiCharacter) || IsDigit(uiCharacter) || IsWhiteSpace(uiCharacter);
    default:
        return false;
    }
}

// Takes ownership of the given label and deletes the previous one, except when both are the same
// object. Null does not remove the label but puts an empty one in its place, so an edit has a
// label after this call.
void CGUIEdit::SetLabel(CGUIEditableText* pkLabel)
{
    if (pkLabel != m_pkLabel)
    {
        delete m_pkLabel;
        m_pkLabel = nullptr;
    }
    if (pkLabel != nullptr)
    {
        m_pkLabel = pkLabel;
        m_pkLabel->SetOwner(this);
    }
    else
    {
        m_pkLabel = new CGUIEditableText(this, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
    }
    NotifyTextChanged();
}

// ---------------------------------------------------------------------------------------------
// Cursor and view

void CGUIEdit::EnsureCursorVisible()
{
    if (m_pkLabel == nullptr)
    {
        return;
    }
    // The cursor rectangle is absolute, so the edit's left border is made absolute too before they
    // are compared.
    float fOffset = m_pkLabel->GetRelXPos();
    const float fCursor = m_pkLabel->GetCursorAbsRect().m_fX1;
    const float fCursorWidth = m_pkLabel->GetCursorWidth();
    const float fLeft = GetCurrentRelXPos() + GetParentAbsXPos();
    const float fVisible = GetCurrentWidth();
    if (fCursor < fLeft)
    {
        // Moves the label right by the distance the cursor lies outside plus one cursor width.
        // With the border at 100, the cursor at 90 and a width of 2, the offset grows by 12.
        fOffset += fLeft - fCursor + fCursorWidth;
    }
    else if (fCursor > fLeft + fVisible)
    {
        // The mirror case: with the border at 100, a visible width of 200, the cursor at 310 and a
        // width of 2, the offset shrinks by 12.
        fOffset -= fCursor - (fLeft + fVisible) + fCursorWidth;
    }
    const float fTextWidth = m_pkLabel->GetTextWidth();
    const float fWidth = GetWidth();
    // Keeps the label from leaving a gap at either side. For a text width of 250 in an edit of
    // 200, the offset stays between -50 and 0: -80 becomes -50 and 7 becomes 0. A label that fits
    // is put back to 0.
    if (fTextWidth > fWidth)
    {
        if (fOffset + fTextWidth <= fWidth)
        {
            fOffset = fWidth - fTextWidth;
        }
        else if (fOffset > 0.0f)
        {
            fOffset = 0.0f;
        }
    }
    else
    {
        fOffset = 0.0f;
    }
    m_pkLabel->SetRelXPos(fOffset);
}

void CGUIEdit::StartCursorBlinking()
{
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetCursorVisible(true);
    }
    CGUITimer& rkTimer = Registry().GetTimer();
    // Called again on presses and cursor moves, so the old registration is removed before a new
    // one is added. The cursor is also shown at once, so it is visible right after a move.
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(cuiBlinkInterval, this);
}

void CGUIEdit::StopCursorBlinking()
{
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetCursorVisible(false);
    }
    Registry().GetTimer().RemoveAnimationCallback(this);
}

void CGUIEdit::DoAnimate(const float& /*fFactor*/)
{
    if (m_pkLabel == nullptr)
    {
        return;
    }
    m_pkLabel->ToggleCursor();
    // Only the cursor's rectangle is redrawn for a blink, not the whole edit.
    Registry().GetGfxWrap().InvalidateRect(m_pkLabel->GetCursorAbsRect());
}

// ---------------------------------------------------------------------------------------------
// Events

bool CGUIEdit::DoButtonDown(const float& fX, const float& fY)
{
    if (m_pkLabel == nullptr)
    {
        return false;
    }
    // The pointer position is made relative to the edit and turned into a column before
    // EnsureCursorVisible runs, because that call can shift the label under the pointer.
    const CGUIEditableText::CursorPos_t kPos = m_pkLabel->GetBestCursorPosition(
        fX - (GetCurrentRelXPos() + GetParentAbsXPos()), fY - (GetCurrentRelYPos() + GetParentAbsYPos()));
    EnsureCursorVisible();
    // After Enter has ended the editing, this press makes the edit focussable again. It comes
    // before the check below so that the same press also places the cursor. SetFocussable clears
    // m_bPressRefocuses, so this happens once per Enter.
    if (!IsFocussable() && m_bPressRefocuses && IsClickable())
    {
        SetFocussable(true);
        RequestFocus();
    }
    if (!IsFocussable())
    {
        return false;
    }
    const CGUIEvent* pkEvent = Registry().GetEventHandler().GetCurrentEvent();
    if (pkEvent != nullptr && (pkEvent->GetModifiers() & cuiShift) != 0)
    {
        // With shift, the selection is extended to the pressed column; otherwise the cursor is set
        // there and the selection dropped.
        m_pkLabel->ExtendSelection(kPos.m_uiColumn, 0);
    }
    else
    {
        m_pkLabel->SetCursorPosition(kPos.m_uiColumn, kPos.m_uiLine);
        m_pkLabel->ResetSelection();
    }
    StartCursorBlinking();
    InvalidateArea();
    return true;
}

bool CGUIEdit::DoDrag(const float& /*fDX*/, const float& /*fDY*/, const float& fX, const float& fY)
{
    if (m_pkLabel == nullptr)
    {
        return true;
    }
    const CGUIEditableText::CursorPos_t kPos = m_pkLabel->GetBestCursorPosition(
        fX - (GetCurrentRelXPos() + GetParentAbsXPos()), fY - (GetCurrentRelYPos() + GetParentAbsYPos()));
    if (IsFocussable())
    {
        // Dragging selects only while the edit can take the focus. Otherwise it just moves the
        // cursor, which scrolls the text through EnsureCursorVisible.
        m_pkLabel->ExtendSelection(kPos.m_uiColumn, kPos.m_uiLine);
    }
    else
    {
        m_pkLabel->SetCursorPosition(kPos.m_uiColumn, kPos.m_uiLine);
    }
    EnsureCursorVisible();
    InvalidateArea();
    return true;
}

bool CGUIEdit::DoDoubleClick(const float& /*fX*/, const float& /*fY*/)
{
    if (!IsFocussable() || m_pkLabel == nullptr)
    {
        return false;
    }
    m_pkLabel->SelectAll();
    EnsureCursorVisible();
    return true;
}

void CGUIEdit::GetFocus()
{
    StartCursorBlinking();
}

void CGUIEdit::LoseFocus()
{
    if (m_pkLabel == nullptr)
    {
        return;
    }
    m_pkLabel->ResetSelection();
    if (m_bResetCursorWhenFocusLost)
    {
        // With the cursor back at column 0, EnsureCursorVisible brings the start of the text into
        // view again.
        m_pkLabel->SetCursorPosition(0, 0);
        EnsureCursorVisible();
        StopCursorBlinking();
    }
}

// Counts calls and withdraws the permission to edit again by a press, since the caller now
// decides. Enter bypasses this override by calling the base class directly, so its own change is
// not counted.
void CGUIEdit::SetFocussable(const bool& bFocussable)
{
    ++m_uiFocussableChanges;
    m_bPressRefocuses = false;
    CGUIObject::SetFocussable(bFocussable);
}

void CGUIEdit::EndEditingByEnter()
{
    // Both values are read before the focussability changes: that call may cost the edit its
    // focus, and a call to SetFocussable made meanwhile shows up as a different count.
    const bool bHadFocus = IsFocussed();
    const unsigned int uiChanges = m_uiFocussableChanges;
    CGUIObject::SetFocussable(false);
    // An input field around the edit decides when it may edit again; on its own, a press does.
    m_bPressRefocuses = m_uiFocussableChanges == uiChanges;
    CGUIEventHandler& rkEvents = Registry().GetEventHandler();
    // Nothing to hand on if the edit had no focus, or if another object has already received it.
    if (!bHadFocus || rkEvents.GetFocussedObject() != nullptr)
    {
        return;
    }
    // Left to itself the focus would fall to the root, past the page's keys: it stays with the
    // page around the edit (the nearest ancestor below the root that takes no focus itself), so
    // the page's hotkeys go on answering while typing reaches no edit.
    CGUIObject* pkPage = GetParent();
    // For an edit in a focussable field on a page that takes no focus, the climb passes the field
    // and stops at the page. If every ancestor below the root takes focus, it ends at the root and
    // the focus is not set.
    while (pkPage != nullptr && pkPage->GetParent() != nullptr && pkPage->GetFocussableFlag())
    {
        pkPage = pkPage->GetParent();
    }
    if (pkPage != nullptr && pkPage->GetParent() != nullptr)
    {
        rkEvents.SetFocussedObject(pkPage);
    }
}

// Expects a label, as ExtendTo does; DoKeyDown checks for it before calling either.
void CGUIEdit::MoveCursor(unsigned int uiColumn)
{
    m_pkLabel->SetCursorPosition(uiColumn, 0);
}

void CGUIEdit::ExtendTo(unsigned int uiColumn)
{
    m_pkLabel->ExtendSelection(uiColumn, 0);
}

// Handles editing and cursor keys; printable characters arrive through DoChar. Returns false even
// for keys it has acted on.
bool CGUIEdit::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    if (m_pkLabel == nullptr)
    {
        return false;
    }
    // Selection, length and cursor are read once, before the switch, so each case works with the
    // state from before the key.
    const bool bShift = (uiModifiers & cuiShift) != 0;
    const bool bSelection = m_pkLabel->HasSelection();
    const unsigned int uiLength = m_pkLabel->IsTextID() ? 0 : TextLength();
    const unsigned int uiCursor = CursorColumn();
    const unsigned int uiStart = m_pkLabel->GetSelectionStart().m_uiColumn;
    const unsigned int uiEnd = m_pkLabel->GetSelectionEnd().m_uiColumn;
    switch (eKey)
    {
    case GUIKEY_ENTER:
        EndEditingByEnter();
        break;
    case GUIKEY_DOWN:
    case GUIKEY_RIGHT:
        if (bShift)
        {
            // Shift moves the end of the selection on which the cursor sits. With 2 to 5 selected,
            // the cursor at 5 extends to 6, while the cursor at 2 goes to 3 and shortens the
            // selection. The left key does the same in the other direction.
            const unsigned int uiFrom = bSelection ? (uiCursor == uiEnd ? uiEnd : uiStart) : uiCursor;
            ExtendTo(std::min(uiFrom + 1, uiLength));
            if (!bSelection)
            {
                StartCursorBlinking();
            }
        }
        else if (bSelection)
        {
            // Without shift an existing selection is left at its end instead of stepping on by
            // one: with 2 to 5 selected, the cursor goes to 5. The left key goes to 2.
            MoveCursor(uiEnd);
        }
        else
        {
            MoveCursor(std::min(uiCursor + 1, uiLength));
            StartCursorBlinking();
        }
        break;
    case GUIKEY_UP:
    case GUIKEY_LEFT:
        if (bShift)
        {
            const unsigned int uiFrom = bSelection ? (uiCursor == uiStart ? uiStart : uiEnd) : uiCursor;
            // The column is unsigned, so stepping left from 0 must be caught or it would wrap to a
            // huge value.
            ExtendTo(uiFrom > 0 ? uiFrom - 1 : 0);
            if (!bSelection)
            {
                StartCursorBlinking();
            }
        }
        else if (bSelection)
        {
            MoveCursor(uiStart);
        }
        else
        {
            MoveCursor(uiCursor > 0 ? uiCursor - 1 : 0);
            StartCursorBlinking();
        }
        break;
    case GUIKEY_ESCAPE:
        m_pkLabel->ResetSelection();
        break;
    case GUIKEY_DELETE:
        if (bSelection)
        {
            m_pkLabel->DeleteSelection();
            NotifyTextChanged();
        }
        else if (uiCursor < uiLength)
        {
            // Deletes the unit after the cursor. At the end of the text nothing is deleted and no
            // one is notified.
            m_pkLabel->Delete(uiCursor, uiCursor + 1, 0, 0);
            NotifyTextChanged();
        }
        break;
    case GUIKEY_BACKSPACE:
        if (bSelection)
        {
            m_pkLabel->DeleteSelection();
            NotifyTextChanged();
        }
        else if (uiCursor > 0)
        {
            m_pkLabel->Delete(uiCursor - 1, uiCursor, 0, 0);
            NotifyTextChanged();
        }
        break;
    case GUIKEY_HOME:
        bShift ? ExtendTo(0) : MoveCursor(0);
        break;
    case GUIKEY_END:
        bShift ? ExtendTo(uiLength) : MoveCursor(uiLength);
        break;
    default:
        break;
    }
    EnsureCursorVisible();
    InvalidateArea();
    return false;
}

bool CGUIEdit::DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                      const unsigned int& /*uiModifiers*/)
{
    // This key value marks the character as provisional: it is shown in the text, but the next
    // accepted character replaces it. Provisional characters skip the accepted-character filter;
    // the final one must pass it.
    const bool bProvisional = static_cast<int>(eKey) == 19;
    if (m_pkLabel == nullptr || uiCharacter <= 31 || (!bProvisional && !IsCharAllowed(uiCharacter)))
    {
        return false;
    }
    const bool bSelection = m_pkLabel->HasSelection();
    // Full text still takes a character when there is a selection, because deleting the selection
    // makes room.
    if (RoomLeft() == 0 && !bSelection)
    {
        return false;
    }
    if (bSelection)
    {
        m_pkLabel->DeleteSelection();
    }
    if (bProvisional || m_bProvisional)
    {
        // Takes back the pending character before the cursor. If "a" is provisional and "b"
        // follows, "a" is deleted and "b" inserted; the flag then stays set only if "b" is
        // provisional too.
        if (m_bProvisional)
        {
            const unsigned int uiCursor = CursorColumn();
            if (uiCursor > 0)
            {
                m_pkLabel->Delete(uiCursor - 1, uiCursor, 0, 0);
            }
        }
        m_bProvisional = bProvisional;
    }
    Zt_String kCharacter;
    kCharacter += static_cast<unsigned short>(uiCharacter);
    m_pkLabel->Insert(kCharacter);
    EnsureCursorVisible();
    NotifyTextChanged();
    InvalidateArea();
    return false;
}

void CGUIEdit::SetWidth(const float& fWidth)
{
    CGUIObject::SetWidth(fWidth);
    if (m_pkLabel != nullptr)
    {
        float fRequiredWidth = 0.0f;
        float fRequiredHeight = 0.0f;
        m_pkLabel->GetRequiredTextSpace(fRequiredWidth, fRequiredHeight);
        // Compared with the width read back after the base class has set it. The label keeps the
        // room its text needs even when the edit becomes narrower.
        m_pkLabel->SetTextWidth(std::max(fRequiredWidth, GetWidth()));
    }
}

void CGUIEdit::SetHeight(const float& fHeight)
{
    CGUIObject::SetHeight(fHeight);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextHeight(GetHeight());
    }
}

bool CGUIEdit::DoDraw()
{
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIEdit::ReadFromStream()
{
    // The order of the reads is the file format. Versions 2 and 3 hold the label and the edit's
    // values before the base object's data, later ones the base data first, and the comment tags
    // exist from version 5 on.
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Replaces the label with the one in the stream. A text of another type is deleted and an
    // empty editable label used instead, so the code after the switch can rely on a label being
    // there.
    auto ReadLabel = [&]()
    {
        delete m_pkLabel;
        m_pkLabel = nullptr;
        CGUIText* pkText = Registry().GetFactoryManager().LoadTextFromStream();
        CGUIEditableText* pkEditable = dynamic_cast<CGUIEditableText*>(pkText);
        if (pkEditable != nullptr)
        {
            m_pkLabel = pkEditable;
            m_pkLabel->SetOwner(this);
        }
        else
        {
            delete pkText;
            m_pkLabel = new CGUIEditableText(this, Zt_String(""), 0.0f, 0.0f, 0.0f, false);
        }
    };
    switch (uiVersion)
    {
    // Version 2 does not hold ResetCursorWhenFocusLost, so the member keeps the value it had.
    case 2:
        ReadLabel();
        m_eAcceptedChars = rkReader.ReadChoice("AcceptedCharSet", ACCEPT_ALL, ACCEPT_ALPHANUMERIC);
        m_iMaxLength = rkReader.ReadInt("MaxLength");
        CGUIObject::ReadFromStream();
        break;
    case 3:
        ReadLabel();
        m_eAcceptedChars = rkReader.ReadChoice("AcceptedCharSet", ACCEPT_ALL, ACCEPT_ALPHANUMERIC);
        m_iMaxLength = rkReader.ReadInt("MaxLength");
        m_bResetCursorWhenFocusLost = rkReader.ReadBool("ResetCursorWhenFocusLost");
        CGUIObject::ReadFromStream();
        break;
    default:
        CGUIObject::ReadFromStream();
        ReadLabel();
        if (uiVersion >= 5)
        {
            rkReader.DeleteCommentTag("GUIEdit");
        }
        m_eAcceptedChars = rkReader.ReadChoice("AcceptedCharSet", ACCEPT_ALL, ACCEPT_ALPHANUMERIC);
        m_iMaxLength = rkReader.ReadInt("MaxLength");
        m_bResetCursorWhenFocusLost = rkReader.ReadBool("ResetCursorWhenFocusLost");
        if (uiVersion >= 5)
        {
            rkReader.DeleteCommentTag("/GUIEdit");
        }
        break;
    }
    // A label narrower than the edit has nothing to scroll, so it is moved to the edit's origin
    // and given the edit's size. A wider label keeps the position and size it was read with.
    if (m_pkLabel->GetTextWidth() < GetWidth())
    {
        if (m_pkLabel->GetRelXPos() != 0.0f)
        {
            m_pkLabel->SetRelXPos(0.0f);
        }
        if (m_pkLabel->GetRelYPos() != 0.0f)
        {
            m_pkLabel->SetRelYPos(0.0f);
        }
        if (m_pkLabel->GetTextWidth() != GetWidth())
        {
            m_pkLabel->SetTextWidth(GetWidth());
        }
        if (m_pkLabel->GetTextHeight() != GetHeight())
        {
            m_pkLabel->SetTextHeight(GetHeight());
        }
    }
}

// Writes the layout that the default branch of ReadFromStream expects for version 5. A change of
// order or fields here needs a higher CLASS_VERSION and a matching branch there.
void CGUIEdit::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Called with false because the header above already deals with the class ID for the whole
    // object.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteCommentTag("GUIEdit");
    rkWriter.WriteInt(static_cast<int>(m_eAcceptedChars), "AcceptedCharSet");
    rkWriter.WriteInt(m_iMaxLength, "MaxLength");
    rkWriter.WriteBool(m_bResetCursorWhenFocusLost, "ResetCursorWhenFocusLost");
    rkWriter.WriteCommentTag("/GUIEdit");
    WriteStreamingFooter(bWriteClassID);
}
