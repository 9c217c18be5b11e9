/*
 * Implements a button with rounded ends that holds a command and an optional text label. The
 * constructors and Init create the label, CopyAttributes and ReadFromStream replace it, and DeInit
 * deletes it, so the button owns it and a null pointer means that there is none. Pressing and
 * releasing just mark the area for redrawing; a click hands the command to the command handler.
 * DoDraw chooses the colour from the object's state, draws the shape and prints the label on top.
 * Resizing the button passes the change in size on to the label.
 */
#include "controls/buttons/CGUIBaseButton.h"

#include "controls/text/CGUIText.h"
#include "controls/text/OwnedLabel.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

#include <new>

using GUIServices::LogError;

namespace
{

void UseColorProperty(CGfxWrap& rkGfx, GlobalProperty_t eProperty)
{
    rkGfx.SetForegroundColor(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(eProperty));
}

// Keeps a narrower clip inside the one that was active before, so that no drawing leaks out of it:
// x from 0 to 10 within a saved 5 to 100 leaves 5 to 10.
CGUIRect Clipped(float fX1, float fY1, float fX2, float fY2, const CGUIRect& kSaved)
{
    CGUIRect kClip(fX1, fY1, fX2, fY2);
    kClip.InterSect(kSaved);
    return kClip;
}
} // namespace

CGUIBaseButton::CGUIBaseButton() : CGUIObject(), m_spCommand(), m_pkLabel(nullptr)
{
    SetStreamName(Zt_String("GUIBaseButton"));
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const Zt_String& kLabel,
                               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), m_spCommand(spCommand), m_pkLabel(nullptr)
{
    Init(kLabel);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kLabel,
                               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_spCommand(spCommand), m_pkLabel(nullptr)
{
    Init(kLabel);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const TextResource_t& eTextID,
                               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), m_spCommand(spCommand), m_pkLabel(nullptr)
{
    Init(eTextID);
}

CGUIBaseButton::CGUIBaseButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                               const TextResource_t& eTextID, NSmartPtr::SharedPtr<CGUICommand> spCommand,
                               const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), m_spCommand(spCommand), m_pkLabel(nullptr)
{
    Init(eTextID);
}

// Both members start out empty, so CopyAttributes takes its cloning branch instead of assigning to
// a label that does not exist yet.
CGUIBaseButton::CGUIBaseButton(const CGUIBaseButton& kOther)
    : CGUIObject(kOther), m_spCommand(), m_pkLabel(nullptr)
{
    CopyAttributes(kOther);
}

CGUIBaseButton& CGUIBaseButton::operator=(const CGUIBaseButton& kOther)
{
    // Needed for more than speed: on self-assignment CopyAttributes would drop the button's own
    // command.
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseButton::~CGUIBaseButton()
{
    DeInit();
}

// Checks and stores a label for Init and SetLabel. A null pointer means that the allocation failed
// and ends in an exception. SetLabel passes m_pkLabel itself, so there the final assignment
// changes nothing.
void CGUIBaseButton::NewLabel(CGUIText* pkText, bool bCentred)
{
    if (pkText == nullptr)
    {
        LogError("CGUIBaseButton::CGUIBaseButton: Allocation error.\n");
        throw CGUIException();
    }
    if (bCentred)
    {
        pkText->SetAligned(CGUIText::VerAligned_t(1), CGUIText::HorAligned_t(1));
    }
    m_pkLabel = pkText;
}

void CGUIBaseButton::Init(const Zt_String& kLabel)
{
    // Any earlier label goes first, as the pointer is about to be overwritten. An empty text thus
    // leaves the button without a label.
    DeInit();
    if (kLabel.GetLength() != 0)
    {
        NewLabel(new (std::nothrow) CGUIText(this, kLabel, 0.0f, 0.0f, true), true);
    }
    SetStreamName(Zt_String("GUIBaseButton"));
}

void CGUIBaseButton::Init(const TextResource_t& eTextID)
{
    const CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    // An ID out of range is reported, and construction goes on without a label; ID 0 is valid but
    // creates none either.
    if (!rkTexts.IsValidID(eTextID))
    {
        rkTexts.ReportInvalidTextID("CGUIBaseButton::CGUIBaseButton: The given text ID is out of range.\n");
    }
    else if (eTextID != TextResource_t(0))
    {
        DeInit();
        NewLabel(new (std::nothrow) CGUIText(this, eTextID, 0.0f, 0.0f, true), true);
    }
    SetStreamName(Zt_String("GUIBaseButton"));
}

void CGUIBaseButton::DeInit()
{
    delete m_pkLabel;
    m_pkLabel = nullptr;
}

void CGUIBaseButton::CopyAttributes(const CGUIBaseButton& kSource)
{
    // A copy never shares the source's command.
    m_spCommand = nullptr;
    if (kSource.m_pkLabel == nullptr)
    {
        // A source without a label removes this button's label too.
        DeInit();
        return;
    }
    if (m_pkLabel != nullptr)
    {
        *m_pkLabel = *kSource.m_pkLabel;
    }
    else
    {
        m_pkLabel = kSource.m_pkLabel->Clone();
        if (m_pkLabel == nullptr)
        {
            LogError("CGUIBaseButton::CopyAttributes: Allocation error.\n");
            throw CGUIException();
        }
    }
    // The label's content comes from the source, so it has to be told which button it now belongs
    // to.
    m_pkLabel->SetOwner(this);
}

void CGUIBaseButton::SetLabel(const Zt_String& kText)
{
    // Must be read before the next call, which can fill m_pkLabel; afterwards a new label could
    // not be told from an old one.
    const bool bNew = m_pkLabel == nullptr;
    if (NOwnedLabel::SetString(m_pkLabel, this, kText))
    {
        if (bNew)
        {
            // Here the label is not centred, unlike one made by Init.
            NewLabel(m_pkLabel, false);
        }
        InvalidateArea();
    }
}

void CGUIBaseButton::SetLabel(const TextResource_t& eTextID)
{
    const CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    if (!rkTexts.IsValidID(eTextID))
    {
        rkTexts.ReportInvalidTextID("CGUIBaseButton::SetLabel: The given text-ID is out of range.\n");
    }
    const bool bNew = m_pkLabel == nullptr;
    if (NOwnedLabel::SetTextID(m_pkLabel, this, eTextID))
    {
        if (bNew)
        {
            NewLabel(m_pkLabel, false);
        }
        InvalidateArea();
    }
}

void CGUIBaseButton::SetText(CGUIText* pkText)
{
    NOwnedLabel::Replace(m_pkLabel, this, pkText);
}

bool CGUIBaseButton::SetValue(const CGUIValue& kValue)
{
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextString(kValue.ToString());
        InvalidateArea();
    }
    // The connector is told of the value even when there is no label to show it.
    if (HasDataPoolConnector())
    {
        GetDataPoolConnector()->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

// The label's text width changes by the same amount as the button's. From 100 to 80, a text width
// of 90 becomes 90 - (100 - 80) = 70. The width is read back after the base call, so the label
// follows what was really set.
void CGUIBaseButton::SetWidth(const float& fWidth)
{
    const float fOld = GetWidth();
    CGUIObject::SetWidth(fWidth);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextWidth(m_pkLabel->GetTextWidth() - (fOld - GetWidth()));
    }
}

void CGUIBaseButton::SetHeight(const float& fHeight)
{
    const float fOld = GetHeight();
    CGUIObject::SetHeight(fHeight);
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->SetTextHeight(m_pkLabel->GetTextHeight() - (fOld - GetHeight()));
    }
}

bool CGUIBaseButton::DoButtonDown(const float& /*fX*/, const float& /*fY*/)
{
    InvalidateArea();
    return false;
}

bool CGUIBaseButton::DoButtonUp(const float& /*fX*/, const float& /*fY*/)
{
    InvalidateArea();
    return false;
}

// A button without a command accepts the click and does nothing.
bool CGUIBaseButton::DoClick(const float& /*fX*/, const float& /*fY*/)
{
    if (!m_spCommand.IsNull())
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_spCommand);
    }
    return false;
}

// Builds the shape from a rectangle and two ellipses, each clipped to its outer half. With fX = 0,
// fW = 100, fH = 20 and fR = 10 the rectangle covers x from 10 to 90, the left ellipse spans 0 to
// 20 but shows up to 10, and the right one spans 80 to 100 but shows from 90. The clipping keeps
// the ellipses off the middle. kSaved must be the clip active on entry, as the rectangle relies on
// it.
void CGUIBaseButton::DrawPill(const CGUIRect& kSaved, float fX, float fY, float fW, float fH, float fR) const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.FilledRect(fX + fR, fY, fX + fW - fR, fY + fH);
    rkGfx.SetCliprect(Clipped(fX, fY, fX + fR, fY + fH, kSaved));
    rkGfx.Ellipse(fX, fY, fX + 2.0f * fR, fY + fH, true);
    rkGfx.SetCliprect(Clipped(fX + fW - fR, fY, fX + fW, fY + fH, kSaved));
    rkGfx.Ellipse(fX + fW - 2.0f * fR, fY, fX + fW, fY + fH, true);
    // Without this, whatever is drawn next would be cut to the right end.
    rkGfx.SetCliprect(kSaved);
}

bool CGUIBaseButton::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    const float fR = GetHeight() * 0.5f;
    const bool bPressed = IsPressed();
    // Pressed wins over highlighted, and focus looks the same as highlighting. A grayed-out button
    // has no colour of its own here.
    UseColorProperty(rkGfx, bPressed                            ? cePropPressedColor
                            : (IsHighlighted() || IsFocussed()) ? cePropHighlightedColor
                                                                : cePropNormalColor);
    DrawPill(kSaved, fX, fY, fW, fH, fR);
    if (bPressed)
    {
        UseColorProperty(rkGfx, cePropHighlightedColor);
        // A second shape, 2 units smaller on every side, leaves the pressed colour as a rim. With
        // the numbers given at DrawPill, the left ellipse now spans 2 to 18, clipped to 2 to 10,
        // and the right one 82 to 98, clipped to 90 to 98.
        rkGfx.FilledRect(fX + fR, fY + 2.0f, fX + fW - fR, fY + fH - 2.0f);
        rkGfx.SetCliprect(Clipped(fX + 2.0f, fY + 2.0f, fX + fR, fY + fH - 2.0f, kSaved));
        rkGfx.Ellipse(fX + 2.0f, fY + 2.0f, fX + 2.0f * fR - 2.0f, fY + fH - 2.0f, true);
        rkGfx.SetCliprect(Clipped(fX + fW - fR, fY + 2.0f, fX + fW - 2.0f, fY + fH - 2.0f, kSaved));
        rkGfx.Ellipse(fX + fW - 2.0f * fR + 2.0f, fY + 2.0f, fX + fW - 2.0f, fY + fH - 2.0f, true);
        rkGfx.SetCliprect(kSaved);
    }
    // Comes last, so that the shape does not cover the text, and after the clip is restored, so
    // that the text is not cut.
    PrintLabel();
    return true;
}

void CGUIBaseButton::PrintLabel() const
{
    if (m_pkLabel != nullptr)
    {
        m_pkLabel->PrintText();
    }
}

// The order of base class, command and label is the one ReadFromStream expects from version 2 on.
// Changing it needs a new class version and a further branch there.
void CGUIBaseButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommandToFile(m_spCommand);
    rkWriter.WriteTextToFile(m_pkLabel);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBaseButton::ReadFromStream()
{
    // The label pointer is overwritten below, so the old label must be deleted first.
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    if (uiVersion >= 2)
    {
        CGUIObject::ReadFromStream();
        m_spCommand = rkFactories.LoadCommandFromStream();
        m_pkLabel = rkFactories.LoadTextFromStream();
    }
    else
    {
        // Before version 2 the command and label stood ahead of the base class data. The stream is
        // read in sequence, so the calls must follow that order.
        m_spCommand = rkFactories.LoadCommandFromStream();
        m_pkLabel = rkFactories.LoadTextFromStream();
        CGUIObject::ReadFromStream();
    }
    if (m_pkLabel != nullptr)
    {
        // The factory makes the text without knowing this button, so the owner is set here; a
        // stream without a label leaves null.
        m_pkLabel->SetOwner(this);
    }
}
