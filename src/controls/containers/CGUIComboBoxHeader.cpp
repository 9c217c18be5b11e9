/*
 * Joins a text input field and a button beside it into one control that shows a text and offers a
 * button to press. The constructors that take a size build both parts through Init, while copying,
 * assigning and reading from a stream fill the same two pointers by other routes. The parts are
 * children of the composite, and RemoveObject nulls a pointer when its child goes, so the methods
 * check for null and skip a missing part. Text, label, colour, validator and observer calls go
 * straight to the input field. Child order matters: the field is child 0 and the button child 1,
 * which is how reading finds them again.
 */
#include "controls/containers/CGUIComboBoxHeader.h"

#include "controls/NeededChildren.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIEditableText.h"
#include "controls/text/CGUIInputField.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const char* const cpcName = "GUIComboBoxHeader";

// Makes this header's child match the other's: assigned when both have one, dropped
// when only this one has it, copied when only the other has it.
template <class Child_t>
void CopyChild(CGUIComboBoxHeader& rkHeader, Child_t*& rpkOwn, const Child_t* pkOther, unsigned int uiIndex)
{
    if (rpkOwn != nullptr && pkOther != nullptr)
    {
        // rpkOwn refers to the header's own member, which RemoveObject can null, so a local
        // pointer holds the child during the assignment and the member is set again afterwards.
        Child_t* pkOwn = rpkOwn;
        *pkOwn = *pkOther;
        rpkOwn = pkOwn;
        // During an assignment the child was detached beforehand; this puts it back among the
        // header's children.
        rkHeader.InsertChildAt(uiIndex, pkOwn);
    }
    else if (rpkOwn != nullptr)
    {
        Child_t* pkOwn = rpkOwn;
        // Nulled before the delete, so the member does not point to a dying object while the
        // child's destructor runs.
        rpkOwn = nullptr;
        delete pkOwn;
    }
    else if (pkOther != nullptr)
    {
        rpkOwn = new Child_t(*pkOther);
        rkHeader.InsertChildAt(uiIndex, rpkOwn);
    }
}
} // namespace

// Leaves the header without parts; reading from a stream or assigning from another header supplies
// them.
CGUIComboBoxHeader::CGUIComboBoxHeader() : CGUICompositeObject(), m_pkInputField(nullptr), m_pkButton(nullptr)
{
    SetStreamName(Zt_String(cpcName));
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                       const float& fWidth, const float& fHeight, const Zt_String& kText,
                                       const float& fButtonWidth, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eID), m_pkInputField(nullptr),
      m_pkButton(nullptr)
{
    Init(fButtonWidth, kText);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const Zt_String& kText, const float& fButtonWidth,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID), m_pkInputField(nullptr), m_pkButton(nullptr)
{
    Init(fButtonWidth, kText);
}

CGUIComboBoxHeader::CGUIComboBoxHeader(const CGUIComboBoxHeader& kOther)
    : CGUICompositeObject(kOther), m_pkInputField(nullptr), m_pkButton(nullptr)
{
    // Both members are still null here, so CopyChild either makes a new copy of a part or does
    // nothing.
    CopyAttributes(kOther);
}

CGUIComboBoxHeader& CGUIComboBoxHeader::operator=(const CGUIComboBoxHeader& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    // The composite's assignment deletes every child: the two parts step out first
    // and are assigned afterwards.
    CGUIInputField* pkField = m_pkInputField;
    CGUIButton* pkButton = m_pkButton;
    if (pkField != nullptr)
    {
        pkField->SetParent(nullptr);
    }
    if (pkButton != nullptr)
    {
        pkButton->SetParent(nullptr);
    }
    CGUICompositeObject::operator=(kOther);
    // RemoveObject may have nulled the members since the parts were detached. Restoring them lets
    // CopyAttributes assign to the existing parts instead of creating new ones.
    m_pkInputField = pkField;
    m_pkButton = pkButton;
    CopyAttributes(kOther);
    return *this;
}

CGUIComboBoxHeader::~CGUIComboBoxHeader()
{
    DeInit();
}

// Expects a header that has its size but no parts yet, since it reads GetWidth and GetHeight and
// overwrites both pointers. The field comes first because the button takes its position from it:
// with a width of 200 and a button width of 20, the field covers 0 to 180 and the button starts at
// 180.
void CGUIComboBoxHeader::Init(const float& fButtonWidth, const Zt_String& kText)
{
    m_pkInputField = new CGUIInputField(this, 0.0f, 0.0f, GetWidth() - fButtonWidth, GetHeight(), kText,
                                        CGUIEdit::AcceptedChars_t(0), ObjectHandle_t(0));
    m_pkButton =
        new CGUIButton(this, m_pkInputField->GetRelXPos() + m_pkInputField->GetWidth(), 0.0f, fButtonWidth,
                       GetHeight(), Zt_String(), NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(0));
    SetStreamName(Zt_String(cpcName));
}

void CGUIComboBoxHeader::CopyAttributes(const CGUIComboBoxHeader& kOther)
{
    CopyChild(*this, m_pkInputField, kOther.m_pkInputField, 0);
    // The field has to be copied first, as its presence decides the button's index: 1 behind a
    // field, 0 without one.
    CopyChild(*this, m_pkButton, kOther.m_pkButton, m_pkInputField != nullptr ? 1 : 0);
}

// Forgets a part before the base class removes it. The null test keeps a null argument from
// matching a part that is already missing.
void CGUIComboBoxHeader::RemoveObject(CGUIObject* pkChild)
{
    if (pkChild != nullptr && pkChild == m_pkInputField)
    {
        m_pkInputField = nullptr;
    }
    if (pkChild != nullptr && pkChild == m_pkButton)
    {
        m_pkButton = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkChild);
}

void CGUIComboBoxHeader::SetText(const Zt_String& kText)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->SetText(kText);
    }
}

// Returns a copy, which is empty when the field, its label or the label's text is missing.
Zt_String CGUIComboBoxHeader::GetText() const
{
    const CGUIEditableText* pkLabel = GetLabel();
    const Zt_String* pkText = pkLabel != nullptr ? pkLabel->GetText() : nullptr;
    return pkText != nullptr ? *pkText : Zt_String();
}

CGUIEditableText* CGUIComboBoxHeader::GetLabel() const
{
    return m_pkInputField != nullptr ? m_pkInputField->GetLabel() : nullptr;
}

// Without an input field the label is neither stored nor deleted, so it stays with the caller.
void CGUIComboBoxHeader::SetLabel(CGUIEditableText* pkLabel)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->SetLabel(pkLabel);
    }
}

void CGUIComboBoxHeader::SetInputFieldImages(const ImageResource_t& eNormal,
                                             const ImageResource_t& eHighlighted,
                                             const ImageResource_t& eFocussed,
                                             const ImageResource_t& eGrayedOut)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->SetImages(eNormal, eHighlighted, eFocussed, eGrayedOut);
    }
}

void CGUIComboBoxHeader::SetInputFieldBorderWidths(float fLeft, float fRight, float fTop, float fBottom)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->SetBorderWidths(fLeft, fRight, fTop, fBottom);
    }
}

void CGUIComboBoxHeader::SetSelectedTextColor(unsigned int uiColor)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->SetSelectedTextColor(uiColor);
    }
}

// A result of 0 can also mean that there is no input field.
unsigned int CGUIComboBoxHeader::GetSelectedTextColor() const
{
    return m_pkInputField != nullptr ? m_pkInputField->GetSelectedTextColor() : 0u;
}

void CGUIComboBoxHeader::SetValidator(CGUIValidator* pkValidator)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->SetValidator(pkValidator);
    }
}

// The header keeps no list of its own: without a field the registration is lost, and after
// ReadFromStream has brought in a new field observers must register again.
void CGUIComboBoxHeader::AddInputStartedObserver(CGUIObserver* pkObserver)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->AddInputStartedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::RemoveInputStartedObserver(CGUIObserver* pkObserver)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->RemoveInputStartedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::AddInputFinishedObserver(CGUIObserver* pkObserver)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->AddInputFinishedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::RemoveInputFinishedObserver(CGUIObserver* pkObserver)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->RemoveInputFinishedObserver(pkObserver);
    }
}

void CGUIComboBoxHeader::SetButtonImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                                         const ImageResource_t& eHighlighted,
                                         const ImageResource_t& eGrayedOut, const ImageResource_t& eFocused)
{
    if (m_pkButton != nullptr)
    {
        m_pkButton->SetImages(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused);
    }
}

// Moves the border between the parts while the header's width stays the same. In a header 200
// wide, a button width of 30 gives a field of 170 and a button at 170. Keep fWidth between 0 and
// the header's width, as the field gets the rest.
void CGUIComboBoxHeader::SetButtonWidth(const float& fWidth)
{
    if (m_pkInputField == nullptr || m_pkButton == nullptr)
    {
        return;
    }
    m_pkInputField->SetWidth(GetWidth() - fWidth);
    m_pkButton->SetWidth(fWidth);
    m_pkButton->SetRelXPos(GetWidth() - fWidth);
    InvalidateArea();
}

// The button keeps its width and the field takes up the change: going from 200 to 260 with a
// button of 20 gives a field of 240 and a button at 240. The layout uses fWidth because the base
// class receives the new width last.
void CGUIComboBoxHeader::SetWidth(const float& fWidth)
{
    if (m_pkInputField != nullptr && m_pkButton != nullptr)
    {
        m_pkInputField->SetWidth(fWidth - m_pkButton->GetWidth());
        m_pkButton->SetRelXPos(fWidth - m_pkButton->GetWidth());
    }
    CGUICompositeObject::SetWidth(fWidth);
}

// Unlike the widths, the heights do not depend on each other, so a part is resized even when the
// other is missing.
void CGUIComboBoxHeader::SetHeight(const float& fHeight)
{
    if (m_pkInputField != nullptr)
    {
        m_pkInputField->SetHeight(fHeight);
    }
    if (m_pkButton != nullptr)
    {
        m_pkButton->SetHeight(fHeight);
    }
    CGUICompositeObject::SetHeight(fHeight);
}

void CGUIComboBoxHeader::SetEditable(const bool& bEditable)
{
    if (m_pkInputField == nullptr)
    {
        return;
    }
    m_pkInputField->SetFocussable(bEditable);
    if (!bEditable)
    {
        // The edit inside the field has a focus flag of its own, which is cleared too. The cast
        // gives null when the first child is missing or of another type, and the step is skipped.
        CGUIEdit* pkEdit = dynamic_cast<CGUIEdit*>(m_pkInputField->GetChild(0));
        if (pkEdit != nullptr && pkEdit->GetFocussableFlag())
        {
            pkEdit->SetFocussable(false);
        }
    }
    InvalidateArea();
}

void CGUIComboBoxHeader::ReadFromStream()
{
    // The composite part replaces the children.
    m_pkInputField = nullptr;
    m_pkButton = nullptr;
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    // The parts are found by position and type. A child that is missing or of another type leaves
    // its pointer null, and the forwarding methods then do nothing for it.
    m_pkInputField = dynamic_cast<CGUIInputField*>(GetChild(0));
    m_pkButton = dynamic_cast<CGUIButton*>(GetChild(1));
    // Gets the cast pointer together with the raw child, so that a missing child can be told from
    // one of the wrong type.
    CheckNeededChildren(
        "CGUIComboBoxHeader::ReadFromStream():",
        {{m_pkInputField, GetChild(0), "InputField", "its first child, a GUIInputField",
          "the choice picked does not show"},
         {m_pkButton, GetChild(1), "Button", "its second child, a GUIButton", "no click opens the list"}});
}

void CGUIComboBoxHeader::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Passes false because the class ID, if wanted, was already written for this class. The footer
    // takes the same flag as the header so that the two match.
    CGUICompositeObject::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
