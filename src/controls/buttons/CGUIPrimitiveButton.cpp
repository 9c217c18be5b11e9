#include "controls/buttons/CGUIPrimitiveButton.h"

#include "controls/text/CGUIText.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUILocalisationHandler.h"
#include "zt/CGUIException.h"

#include <new>

using GUIServices::LogError;

namespace
{
CGUIText* CentredLabel(CGUIText* pkText)
{
    if (pkText == nullptr)
    {
        LogError("CGUIPrimitiveButton::Init: Allocation error.\n");
        throw CGUIException();
    }
    pkText->SetAligned(CGUIText::VerAligned_t(1), CGUIText::HorAligned_t(1));
    return pkText;
}
} // namespace

CGUIPrimitiveButton::CGUIPrimitiveButton() : CGUICompositeObject()
{
    Defaults();
    SetStreamName(Zt_String("GUIPrimitiveButton"));
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                         const float& fWidth, const float& fHeight, const Zt_String& kLabel,
                                         NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                         const ObjectHandle_t& eObjectID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eObjectID)
{
    Defaults();
    m_spCommand = spCommand;
    Init(kLabel);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const Zt_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                         const ObjectHandle_t& eObjectID)
    : CGUICompositeObject(pkParent, kRect, eObjectID)
{
    Defaults();
    m_spCommand = spCommand;
    Init(kLabel);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                         const float& fWidth, const float& fHeight,
                                         const TextResource_t& eLabelID,
                                         NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                         const ObjectHandle_t& eObjectID)
    : CGUICompositeObject(pkParent, fX, fY, fWidth, fHeight, eObjectID)
{
    Defaults();
    m_spCommand = spCommand;
    Init(eLabelID);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const TextResource_t& eLabelID,
                                         NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                         const ObjectHandle_t& eObjectID)
    : CGUICompositeObject(pkParent, kRect, eObjectID)
{
    Defaults();
    m_spCommand = spCommand;
    Init(eLabelID);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                         const TextResource_t& eLabelID,
                                         NSmartPtr::SharedPtr<CGUICommand> spCommand,
                                         const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                                         const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                                         const ObjectHandle_t& eFocused, const ObjectHandle_t& eObjectID)
    : CGUICompositeObject(pkParent, fX, fY, 0.0f, 0.0f, eObjectID)
{
    Defaults();
    m_spCommand = spCommand;
    m_eStandard = eStandard;
    m_ePressed = ePressed;
    m_eHighlighted = eHighlighted;
    m_eGrayedOut = eGrayedOut;
    m_eFocused = eFocused;
    Init(eLabelID);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(const CGUIPrimitiveButton& kOther) : CGUICompositeObject(kOther)
{
    Defaults();
    m_eStandard = kOther.m_eStandard;
    m_ePressed = kOther.m_ePressed;
    m_eHighlighted = kOther.m_eHighlighted;
    m_eGrayedOut = kOther.m_eGrayedOut;
    m_eFocused = kOther.m_eFocused;
    const Zt_String* pkText = kOther.m_pkLabel != nullptr ? kOther.m_pkLabel->GetText() : nullptr;
    Init(pkText != nullptr ? *pkText : Zt_String());
}

CGUIPrimitiveButton& CGUIPrimitiveButton::operator=(const CGUIPrimitiveButton& kOther)
{
    if (this != &kOther)
    {
        // The object attributes only: the children stay.
        CGUIObject::operator=(kOther);
        m_eStandard = kOther.m_eStandard;
        m_ePressed = kOther.m_ePressed;
        m_eHighlighted = kOther.m_eHighlighted;
        m_eGrayedOut = kOther.m_eGrayedOut;
        m_eFocused = kOther.m_eFocused;
        CGUIText* pkCopy = nullptr;
        if (kOther.m_pkLabel != nullptr)
        {
            pkCopy = kOther.m_pkLabel->Clone();
            if (pkCopy == nullptr)
            {
                LogError("CGUIPrimitiveButton::operator=: Allocation error.\n");
                throw CGUIException();
            }
            pkCopy->SetOwner(this);
        }
        m_pkLabel.reset(pkCopy);
    }
    return *this;
}

CGUIPrimitiveButton::~CGUIPrimitiveButton()
{
    DeInit();
}

void CGUIPrimitiveButton::Defaults()
{
    m_eState = STATE_STANDARD;
    m_eStandard = m_ePressed = m_eHighlighted = m_eGrayedOut = m_eFocused = ObjectHandle_t(0);
    m_pkLabel.reset();
}

void CGUIPrimitiveButton::Init(const Zt_String& kText)
{
    m_pkLabel.reset();
    if (kText.GetLength() != 0)
    {
        m_pkLabel.reset(CentredLabel(new (std::nothrow) CGUIText(this, kText, 0.0f, 0.0f, true)));
    }
    SetStreamName(Zt_String("GUIPrimitiveButton"));
}

void CGUIPrimitiveButton::Init(const TextResource_t& eTextID)
{
    const CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    if (!rkTexts.IsValidID(eTextID))
    {
        rkTexts.ReportInvalidTextID("CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n");
    }
    else if (eTextID != TextResource_t(0))
    {
        m_pkLabel.reset();
        m_pkLabel.reset(CentredLabel(new (std::nothrow) CGUIText(this, eTextID, 0.0f, 0.0f, true)));
    }
    SetButtonState();
    SetStreamName(Zt_String("GUIPrimitiveButton"));
}

void CGUIPrimitiveButton::DeInit()
{
    RemoveAllChildren();
    m_pkLabel.reset();
}

void CGUIPrimitiveButton::SetHandles(ObjectHandle_t eStandard, ObjectHandle_t ePressed,
                                     ObjectHandle_t eHighlighted, ObjectHandle_t eGrayedOut,
                                     ObjectHandle_t eFocused)
{
    m_eStandard = eStandard;
    m_ePressed = ePressed;
    m_eHighlighted = eHighlighted;
    m_eGrayedOut = eGrayedOut;
    m_eFocused = eFocused;
    SetButtonState();
}

void CGUIPrimitiveButton::GetHandles(ObjectHandle_t& reStandard, ObjectHandle_t& rePressed,
                                     ObjectHandle_t& reHighlighted, ObjectHandle_t& reGrayedOut,
                                     ObjectHandle_t& reFocused) const
{
    reStandard = m_eStandard;
    rePressed = m_ePressed;
    reHighlighted = m_eHighlighted;
    reGrayedOut = m_eGrayedOut;
    reFocused = m_eFocused;
}

void CGUIPrimitiveButton::SetButtonState()
{
    CGUIObject* pkStandard = GetObjectByID(m_eStandard, false);
    CGUIObject* pkPressed = GetObjectByID(m_ePressed, false);
    CGUIObject* pkHighlighted = GetObjectByID(m_eHighlighted, false);
    CGUIObject* pkGrayedOut = GetObjectByID(m_eGrayedOut, false);
    CGUIObject* pkFocussed = GetObjectByID(m_eFocused, false);
    const ButtonState_t eShown =
        (m_eState >= STATE_PRESSED && m_eState <= STATE_FOCUSSED) ? m_eState : STATE_STANDARD;
    const struct
    {
        CGUIObject* m_pkObject;
        ButtonState_t m_eState;
    } akOrder[5] = {{pkPressed, STATE_PRESSED},
                    {pkHighlighted, STATE_HIGHLIGHTED},
                    {pkStandard, STATE_STANDARD},
                    {pkGrayedOut, STATE_GRAYEDOUT},
                    {pkFocussed, STATE_FOCUSSED}};
    for (const auto& rkEntry : akOrder)
    {
        if (rkEntry.m_pkObject != nullptr)
        {
            rkEntry.m_pkObject->SetInvisible(rkEntry.m_eState != eShown);
        }
    }
}

void CGUIPrimitiveButton::ChangeState(ButtonState_t eState)
{
    m_eState = eState;
    SetButtonState();
}

bool CGUIPrimitiveButton::DoButtonDown(const float& /*fX*/, const float& /*fY*/)
{
    ChangeState(STATE_PRESSED);
    return false;
}

bool CGUIPrimitiveButton::DoButtonUp(const float& /*fX*/, const float& /*fY*/)
{
    ChangeState(IsHighlighted() ? STATE_HIGHLIGHTED : STATE_STANDARD);
    return false;
}

bool CGUIPrimitiveButton::DoMouseEnter(const float& /*fX*/, const float& /*fY*/)
{
    ChangeState(IsPressed() ? STATE_PRESSED : STATE_HIGHLIGHTED);
    return false;
}

bool CGUIPrimitiveButton::DoMouseLeave(const float& /*fX*/, const float& /*fY*/)
{
    ChangeState(IsFocussed() ? STATE_FOCUSSED : STATE_STANDARD);
    return false;
}

bool CGUIPrimitiveButton::DoDrag(const float& /*fDX*/, const float& /*fDY*/, const float& /*fX*/,
                                 const float& /*fY*/)
{
    return false;
}

bool CGUIPrimitiveButton::DoDragEnd(const float& /*fX*/, const float& /*fY*/)
{
    return false;
}

bool CGUIPrimitiveButton::DoMouseMove(const float& /*fX*/, const float& /*fY*/)
{
    return false;
}

void CGUIPrimitiveButton::GetFocus()
{
    ChangeState(IsHighlighted() ? STATE_HIGHLIGHTED : STATE_FOCUSSED);
}

void CGUIPrimitiveButton::LoseFocus()
{
    ChangeState(IsHighlighted() ? STATE_HIGHLIGHTED : STATE_STANDARD);
}

void CGUIPrimitiveButton::SetGrayedOut(const bool& bGrayedOut)
{
    CGUIObject::SetGrayedOut(bGrayedOut);
    if (bGrayedOut)
    {
        ChangeState(STATE_GRAYEDOUT);
    }
    else if (IsHighlighted())
    {
        ChangeState(STATE_HIGHLIGHTED);
    }
    else if (IsPressed())
    {
        ChangeState(STATE_PRESSED);
    }
    else if (IsFocussed())
    {
        ChangeState(STATE_FOCUSSED);
    }
    else
    {
        ChangeState(STATE_STANDARD);
    }
}

bool CGUIPrimitiveButton::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    if (!m_spCommand.IsNull())
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_spCommand);
    }
    return false;
}

bool CGUIPrimitiveButton::DoDraw()
{
    CGUICompositeObject::DoDraw();
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
    return true;
}

void CGUIPrimitiveButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIPrimitiveButton");
    rkWriter.WriteCommandToFile(m_spCommand);
    rkWriter.WriteTextToFile(m_pkLabel.get());
    rkWriter.WriteObjectID(m_eStandard, "Standard");
    rkWriter.WriteObjectID(m_ePressed, "Pressed");
    rkWriter.WriteObjectID(m_eHighlighted, "Highlighted");
    rkWriter.WriteObjectID(m_eGrayedOut, "GrayedOut");
    rkWriter.WriteObjectID(m_eFocused, "Focused");
    rkWriter.WriteCommentTag("/GUIPrimitiveButton");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIPrimitiveButton::ReadFromStream()
{
    DeInit();
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    rkReader.DeleteCommentTag("GUIPrimitiveButton");
    m_spCommand = rkFactories.LoadCommandFromStream();
    m_pkLabel.reset(rkFactories.LoadTextFromStream());
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetOwner(this);
    }
    m_eStandard = rkReader.ReadObjectID("Standard");
    m_ePressed = rkReader.ReadObjectID("Pressed");
    m_eHighlighted = rkReader.ReadObjectID("Highlighted");
    m_eGrayedOut = rkReader.ReadObjectID("GrayedOut");
    m_eFocused = rkReader.ReadObjectID("Focused");
    rkReader.DeleteCommentTag("/GUIPrimitiveButton");
    ChangeState(IsGrayedOut() ? STATE_GRAYEDOUT : STATE_STANDARD);
}

bool CGUIPrimitiveButton::KeepsVisibilityOf(const CGUIObject& rkChild) const
{
    // The face of the current state alone shows.
    const ObjectHandle_t eID = rkChild.GetObjectID();
    return eID != ObjectHandle_t(0) && (eID == m_eStandard || eID == m_ePressed || eID == m_eHighlighted ||
                                        eID == m_eGrayedOut || eID == m_eFocused);
}
