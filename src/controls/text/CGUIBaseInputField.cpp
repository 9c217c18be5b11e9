/*
 * Puts a frame around a text edit and switches that edit between rest and input. At rest the edit
 * is click-through, so clicks reach the field; a click, a typing key or focus on the field leads
 * to StartEditing, which opens the edit, gives it the focus and reports the start. LoseFocus
 * closes it again, validates the text and reports the result. Borders are not stored but worked
 * out from the edit's position and size. The edit pointer is null in a default-constructed field
 * and after its child is removed, so methods test it before use.
 */
#include "controls/text/CGUIBaseInputField.h"

#include "controls/NeededChildren.h"
#include "controls/text/ArabicUTFConverter.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGUIClipboard.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Registry;

namespace
{
// Without an edit the accepted class is one that accepts nothing.
const CGUIEdit::AcceptedChars_t ceNoEditChars = CGUIEdit::AcceptedChars_t(4);
} // namespace

// Builds a field without an edit; ReadFromStream supplies one later. Until then the text getters
// return empty strings and the setters for text, borders and length do nothing.
CGUIBaseInputField::CGUIBaseInputField()
    : CGUICompositeObject(), m_pkEdit(nullptr), m_spActionCommand(), m_pkValidator()
{
    CGUIObject::SetFocussable(true);
    SetStreamName(Zt_String("GUIBaseInputField"));
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const Zt_String& kText,
                                       CGUIEdit::AcceptedChars_t eAccepted, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_pkEdit(nullptr), m_spActionCommand(),
      m_pkValidator()
{
    Init(kText, eAccepted);
}

CGUIBaseInputField::CGUIBaseInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const Zt_String& kText, CGUIEdit::AcceptedChars_t eAccepted,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_pkEdit(nullptr), m_spActionCommand(), m_pkValidator()
{
    Init(kText, eAccepted);
}

// The copy gets its own edit, but starts with no action command, no validator and no observers of
// started or finished input. The edit pointer has to be null before CopyAttributes runs, as that
// deletes whatever edit it finds there.
CGUIBaseInputField::CGUIBaseInputField(const CGUIBaseInputField& kOther)
    : CGUICompositeObject(kOther), m_pkEdit(nullptr), m_spActionCommand(), m_kInputStartedSubject(),
      m_kInputFinishedSubject(), m_pkValidator()
{
    CopyAttributes(kOther);
}

// Assignment drops this field's action command without taking over the other's, and leaves its
// validator and its input observers as they were.
CGUIBaseInputField& CGUIBaseInputField::operator=(const CGUIBaseInputField& kOther)
{
    if (this != &kOther)
    {
        CGUICompositeObject::operator=(kOther);
        m_pkEdit = nullptr;
        m_spActionCommand = NSmartPtr::SharedPtr<CGUICommand>();
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseInputField::~CGUIBaseInputField()
{
    // The edit is only forgotten here, not deleted: it was created with this field as its parent.
    m_pkEdit = nullptr;
    m_pkValidator.reset();
}

// Creates the edit inset by the default border on all four sides, hence twice the border off each
// dimension: with a border of 2, a field 100 wide would hold an edit 96 wide. Any action command
// set earlier is cleared.
void CGUIBaseInputField::Init(const Zt_String& kText, CGUIEdit::AcceptedChars_t eAccepted)
{
    CGUIObject::SetFocussable(true);
    m_spActionCommand = NSmartPtr::SharedPtr<CGUICommand>();
    m_pkEdit = new CGUIEdit(this, cfDefaultBorder, cfDefaultBorder, GetWidth() - 2.0f * cfDefaultBorder,
                            GetHeight() - 2.0f * cfDefaultBorder, kText, eAccepted, ObjectHandle_t(0));
    // The resting state: the field takes focus and clicks first, and StartEditing passes them on.
    // LoseFocus returns to these same two settings.
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
    SetStreamName(Zt_String("GUIBaseInputField"));
}

void CGUIBaseInputField::CopyAttributes(const CGUIBaseInputField& kOther)
{
    if (m_pkEdit != nullptr)
    {
        CGUIEdit* pkOld = m_pkEdit;
        // Cleared before the delete, so that nothing called while the edit is destroyed can reach
        // it through the member.
        m_pkEdit = nullptr;
        delete pkOld;
    }
    if (kOther.m_pkEdit != nullptr)
    {
        CGUIEdit* pkEdit = new CGUIEdit(*kOther.m_pkEdit);
        pkEdit->SetParent(this);
        m_pkEdit = pkEdit;
        m_pkEdit->SetFocussable(false);
        m_pkEdit->SetClickThrough(true);
        float fLeft = 0.0f;
        float fRight = 0.0f;
        float fTop = 0.0f;
        float fBottom = 0.0f;
        // The other field's borders are applied against this field's own width and height, so the
        // new edit fits this field even if the sizes differ.
        kOther.GetBorderWidths(fLeft, fRight, fTop, fBottom);
        SetBorderWidths(fLeft, fRight, fTop, fBottom);
    }
}

// ---------------------------------------------------------------------------------------------
// Text and edit

CGUIEditableText* CGUIBaseInputField::GetLabel() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetLabel() : nullptr;
}

void CGUIBaseInputField::SetLabel(CGUIEditableText* pkLabel)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetLabel(pkLabel);
    }
}

// For a bidirectional label the string is converted back through ArabicUTFConverter, so the result
// can differ from what the label holds. SetText compares against this converted form, and
// validation and the observers work with it too.
Zt_String CGUIBaseInputField::GetText() const
{
    const CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel == nullptr || pkLabel->GetText() == nullptr)
    {
        return Zt_String();
    }
    if (pkLabel->IsBidi())
    {
        return ArabicUTFConverter::GetInternTextData(*pkLabel->GetText(), true);
    }
    return *pkLabel->GetText();
}

// Text equal to the current one is not set again, which spares the edit a needless change.
void CGUIBaseInputField::SetText(const Zt_String& kText)
{
    if (m_pkEdit != nullptr && kText != GetText())
    {
        m_pkEdit->SetTextString(kText);
    }
}

// Writes straight to the label, without the comparison made in SetText. The data pool is then sent
// the value as it was passed in, not the text read back, and this happens even when there is no
// label to show it.
bool CGUIBaseInputField::SetValue(const CGUIValue& kValue)
{
    CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel != nullptr)
    {
        pkLabel->SetTextString(kValue.ToString());
        InvalidateArea();
    }
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

Zt_String CGUIBaseInputField::GetPassword() const
{
    const CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel == nullptr || pkLabel->GetPassword() == nullptr)
    {
        return Zt_String();
    }
    return *pkLabel->GetPassword();
}

// An empty character switches password mode off, any other switches it on.
void CGUIBaseInputField::SetPasswordMode(Zt_String& rkCharacter)
{
    CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel == nullptr)
    {
        return;
    }
    pkLabel->SetPasswordCharacter(rkCharacter);
    pkLabel->SetPasswordMode(!rkCharacter.IsEmpty());
    InvalidateArea();
}

void CGUIBaseInputField::SetMaxLength(int iLength)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetMaxLength(iLength);
    }
}

int CGUIBaseInputField::GetMaxLength() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetMaxLength() : 0;
}

void CGUIBaseInputField::SetAcceptedChars(CGUIEdit::AcceptedChars_t eAccepted)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->SetAcceptedChars(eAccepted);
    }
}

CGUIEdit::AcceptedChars_t CGUIBaseInputField::GetAcceptedChars() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetAcceptedChars() : ceNoEditChars;
}

void CGUIBaseInputField::SetSelectedTextColor(unsigned int uiColor)
{
    CGUIEditableText* pkLabel = GetLabel();
    if (pkLabel != nullptr)
    {
        pkLabel->SetSelectionColor(uiColor);
    }
}

unsigned int CGUIBaseInputField::GetSelectedTextColor() const
{
    const CGUIEditableText* pkLabel = GetLabel();
    return pkLabel != nullptr ? pkLabel->GetSelectionColor() : 0;
}

// The observer is registered with the edit itself, so a call made while there is no edit is
// dropped and not kept for later.
void CGUIBaseInputField::AddTextChangedObserver(CGUIObserver* pkObserver)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->AddTextChangedObserver(pkObserver);
    }
}

void CGUIBaseInputField::RemoveTextChangedObserver(CGUIObserver* pkObserver)
{
    if (m_pkEdit != nullptr)
    {
        m_pkEdit->RemoveTextChangedObserver(pkObserver);
    }
}

// ---------------------------------------------------------------------------------------------
// Borders

void CGUIBaseInputField::SetBorderWidths(float fLeft, float fRight, float fTop, float fBottom)
{
    if (m_pkEdit == nullptr)
    {
        return;
    }
    m_pkEdit->SetRelXPos(fLeft);
    m_pkEdit->SetRelYPos(fTop);
    m_pkEdit->SetWidth(GetWidth() - (fLeft + fRight));
    m_pkEdit->SetHeight(GetHeight() - (fTop + fBottom));
}

float CGUIBaseInputField::GetBorderWidthLeft() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelXPos() : 0.0f;
}

float CGUIBaseInputField::GetBorderWidthRight() const
{
    return m_pkEdit != nullptr ? GetWidth() - (m_pkEdit->GetRelXPos() + m_pkEdit->GetWidth()) : 0.0f;
}

float CGUIBaseInputField::GetBorderWidthTop() const
{
    return m_pkEdit != nullptr ? m_pkEdit->GetRelYPos() : 0.0f;
}

float CGUIBaseInputField::GetBorderWidthBottom() const
{
    return m_pkEdit != nullptr ? GetHeight() - (m_pkEdit->GetRelYPos() + m_pkEdit->GetHeight()) : 0.0f;
}

void CGUIBaseInputField::GetBorderWidths(float& rfLeft, float& rfRight, float& rfTop, float& rfBottom) const
{
    rfLeft = GetBorderWidthLeft();
    rfRight = GetBorderWidthRight();
    rfTop = GetBorderWidthTop();
    rfBottom = GetBorderWidthBottom();
}

void CGUIBaseInputField::SetWidth(const float& fWidth)
{
    if (m_pkEdit != nullptr)
    {
        // Must come before the base class call, because the right border is derived from the
        // field's old width. Going from 200 to 300 with borders 5 and 10 gives the edit 285. Were
        // the field widened first, the right border would read as 110 and the edit would stay at
        // 185.
        m_pkEdit->SetWidth(fWidth - (GetBorderWidthLeft() + GetBorderWidthRight()));
    }
    CGUICompositeObject::SetWidth(fWidth);
}

void CGUIBaseInputField::SetHeight(const float& fHeight)
{
    if (m_pkEdit != nullptr)
    {
        // As in SetWidth, the edit is resized while the old height still yields the correct bottom
        // border.
        m_pkEdit->SetHeight(fHeight - (GetBorderWidthTop() + GetBorderWidthBottom()));
    }
    CGUICompositeObject::SetHeight(fHeight);
}

// ---------------------------------------------------------------------------------------------
// Validation, observers and editing

void CGUIBaseInputField::SetValidator(CGUIValidator* pkValidator)
{
    // Passing the validator already held changes nothing; resetting an owning pointer to its own
    // object would destroy the object it is meant to keep.
    if (pkValidator != m_pkValidator.get())
    {
        m_pkValidator.reset(pkValidator);
    }
}

void CGUIBaseInputField::Validate()
{
    if (m_pkValidator == nullptr)
    {
        return;
    }
    // A working copy: Correct changes it in place, and SetText then writes it back to the edit.
    Zt_String kText = GetText();
    if (!m_pkValidator->IsValid(kText))
    {
        m_pkValidator->Correct(kText);
        SetText(kText);
    }
}

void CGUIBaseInputField::NotifyText(CGUISubject& rkSubject)
{
    rkSubject.NotifyObservers(CGUIValue(GetText(), CGUIValue::TYPE_STRING), this, 0, 0);
}

// An edit that already has the focus is left alone, so repeated clicks or keys neither select the
// text again nor report a second start.
void CGUIBaseInputField::StartEditing()
{
    if (m_pkEdit == nullptr || m_pkEdit->IsFocussed())
    {
        return;
    }
    // Both switches come before the focus request, since the edit is kept unfocussable at rest.
    m_pkEdit->SetClickThrough(false);
    m_pkEdit->SetFocussable(true);
    m_pkEdit->RequestFocus();
    // Tested again because a change of focus can run other code, and RemoveObject may have cleared
    // the pointer by then.
    if (m_pkEdit != nullptr && m_pkEdit->GetLabel() != nullptr)
    {
        m_pkEdit->GetLabel()->SelectAll();
        m_pkEdit->EnsureCursorVisible();
    }
    NotifyText(m_kInputStartedSubject);
}

// Hands focus given to the field on to its edit. If the edit has it already, or has no label,
// nothing happens.
void CGUIBaseInputField::GetFocus()
{
    CGUIObject* pkFocussed = Registry().GetEventHandler().GetFocussedObject();
    if (m_pkEdit == nullptr || pkFocussed == m_pkEdit || m_pkEdit->GetLabel() == nullptr)
    {
        return;
    }
    m_pkEdit->GetLabel()->SelectAll();
    StartEditing();
    InvalidateArea();
}

// Focus moving from the field to its own edit does not count as leaving, so input goes on and
// nothing is reported. In other cases the edit returns to rest.
void CGUIBaseInputField::LoseFocus()
{
    CGUIObject* pkFocussed = Registry().GetEventHandler().GetFocussedObject();
    if (m_pkEdit == nullptr || pkFocussed == m_pkEdit)
    {
        return;
    }
    m_pkEdit->SetFocussable(false);
    m_pkEdit->SetClickThrough(true);
    if (m_pkEdit->GetLabel() != nullptr)
    {
        m_pkEdit->GetLabel()->ResetSelection();
    }
    // Comes before the notifications, so that observers and the data pool receive the corrected
    // text.
    Validate();
    NotifyText(m_kInputFinishedSubject);
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(CGUIValue(GetText(), CGUIValue::TYPE_STRING), this, 0, 0);
    }
    InvalidateArea();
}

// Takes only clicks within the edit's area; one on the border returns false. The left and top
// edges belong to the area, the right and bottom ones do not: an edit at 10 with width 50 accepts
// 10 up to just below 60.
bool CGUIBaseInputField::DoButtonDown(const float& fX, const float& fY)
{
    if (!IsFocussable() || m_pkEdit == nullptr)
    {
        return false;
    }
    const float fLeft = m_pkEdit->GetCurrentAbsXPos();
    const float fTop = m_pkEdit->GetCurrentAbsYPos();
    if (fX >= fLeft && fX < fLeft + m_pkEdit->GetCurrentWidth() && fY >= fTop &&
        fY < fTop + m_pkEdit->GetCurrentHeight())
    {
        StartEditing();
        return true;
    }
    return false;
}

bool CGUIBaseInputField::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& /*uiModifiers*/)
{
    const int iKey = static_cast<int>(eKey);
    switch (eKey)
    {
    // Without an action command the key is left untaken, so that it can still serve elsewhere.
    case GUIKEY_ENTER:
        if (m_spActionCommand.IsNull())
        {
            return false;
        }
        Registry().GetCommandHandler().Execute(m_spActionCommand);
        return true;
    case GUIKEY_DELETE:
        // Taken so that it goes no further; the edit has done the deleting.
        return m_pkEdit != nullptr;
    case GUIKEY_SELECTALL:
        if (m_pkEdit != nullptr && m_pkEdit->GetLabel() != nullptr)
        {
            m_pkEdit->GetLabel()->SelectAll();
        }
        return m_pkEdit != nullptr;
    case GUIKEY_COPY:
        if (m_pkEdit != nullptr)
        {
            Registry().GetClipboard().PutString(m_pkEdit->GetSelectedTextString());
        }
        return m_pkEdit != nullptr;
    case GUIKEY_PASTE:
        if (m_pkEdit != nullptr)
        {
            m_pkEdit->InsertTextString(Registry().GetClipboard().GetString());
        }
        return m_pkEdit != nullptr;
    case GUIKEY_CUT:
        if (m_pkEdit != nullptr)
        {
            // Deleting returns the removed text, so one call both empties the selection and
            // supplies the clipboard.
            Registry().GetClipboard().PutString(m_pkEdit->DeleteSelectedTextString());
        }
        return m_pkEdit != nullptr;
    default:
        // Keys in this range open the edit for typing but are still reported as not taken.
        if (iKey >= 20 && iKey <= 87)
        {
            StartEditing();
        }
        return false;
    }
}

// Key releases are reported as taken, whatever the key and even without an edit.
bool CGUIBaseInputField::DoKeyUp(const GUIKeyIdentifier_t& /*eKey*/, const unsigned int& /*uiModifiers*/)
{
    return true;
}

void CGUIBaseInputField::RemoveObject(CGUIObject* pkChild)
{
    if (pkChild != nullptr && pkChild == m_pkEdit)
    {
        // Forgotten before the base class removes the child, so that the member never points to an
        // edit that is no longer part of the field.
        m_pkEdit = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkChild);
}

bool CGUIBaseInputField::DoDraw()
{
    CGfxWrap& rkGfx = Registry().GetGfxWrap();
    CGUIProperties& rkProperties = Registry().GetProperties();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(
        IsHighlighted() || IsFocussed() ? cePropHighlightedColor : cePropNormalColor));
    // The frame is the part of this full rectangle left uncovered by the second one, which is
    // inset by 1 on each side, so the order matters. For x 10 and width 100 the fills span 10 to
    // 110 and then 11 to 109.
    rkGfx.FilledRect(fX, fY, fX + fW, fY + fH);
    rkGfx.SetForegroundColor(
        rkProperties.GetGlobalColorProperty(IsGrayedOut() ? cePropGrayedOutInnerColor : cePropInnerColor));
    rkGfx.FilledRect(fX + 1.0f, fY + 1.0f, fX + fW - 1.0f, fY + fH - 1.0f);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIBaseInputField::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIFactoryManager& rkFactories = Registry().GetFactoryManager();
    // Streams before version 2 hold the command ahead of the base class data, later ones after it.
    // Reading in the wrong order would take one for the other.
    if (uiVersion < 2)
    {
        m_spActionCommand = rkFactories.LoadCommandFromStream();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        m_spActionCommand = rkFactories.LoadCommandFromStream();
    }
    // The edit is recognised by its position alone, so it has to stay the first child; another
    // child put before it would make this cast fail and an empty edit be created.
    CGUIEdit* pkEdit = GetNumberOfChildren() > 0 ? dynamic_cast<CGUIEdit*>(GetChild(0)) : nullptr;
    if (pkEdit != nullptr)
    {
        m_pkEdit = pkEdit;
        m_pkEdit->SetClickThrough(true);
        if (HasDataPoolConnector())
        {
            // Asks for an update from the data pool now that there is an edit to show the value.
            CGUIDataPool::GetUpdate(GetDataPoolConnector());
        }
    }
    else
    {
        CheckNeededChildren("CGUIBaseInputField::ReadFromStream():",
                            {{nullptr, GetNumberOfChildren() > 0 ? GetChild(0) : nullptr, "Edit",
                              "its first child, a GUIEdit", ""}},
                            "it makes an empty one in its place.");
        m_pkEdit = nullptr;
        Init(Zt_String(""), CGUIEdit::ACCEPT_ALL);
    }
}

// Writes the base class data first and the command after it, the order ReadFromStream expects from
// version 2 on. A change of this order needs a new class version and a matching branch there. The
// validator and the observers are not written here.
void CGUIBaseInputField::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter::GetInstance().WriteCommandToFile(m_spActionCommand);
    WriteStreamingFooter(bWriteClassID);
}
