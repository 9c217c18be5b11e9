/*
 * Shows one text on a background colour and keeps both through copying, resizing and streaming.
 * The field owns its text through a plain pointer: the constructors that take a text create it in
 * Init, SetLabel creates it on demand, SetText and AdoptText take over a finished one, and DeInit
 * deletes it. The pointer may be null, so the methods test it before use. The background is colour
 * property 0, which has to be added before it is set or read. Streams of versions 2 to 5 are read
 * by ReadBody, while WriteToStream writes only the newest layout.
 */
#include "controls/text/CGUIBaseTextField.h"

#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "resources/CGUILocalisationHandler.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

#include <new>

using GUIServices::LogError;
using GUIServices::Registry;

// Leaves the field without a text, ready for ReadFromStream, SetLabel or SetText. The colour 0 has
// no alpha, so DoDraw paints no background.
CGUIBaseTextField::CGUIBaseTextField() : CGUIObject(), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    SetStreamName(Zt_String("GUIBaseTextField"));
    AddColorProperty(0, false, 0, GlobalProperty_t(0));
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                     const float& fWidth, const float& fHeight, const Zt_String& kText,
                                     const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    // Init calls DeInit, which deletes m_pkText, so the initialiser list must have set the pointer
    // to null first.
    Init(kText, bMultiLine);
    AddColorProperty(0, false, uiBackgroundColor, GlobalProperty_t(0));
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                     const Zt_String& kText, const bool& bMultiLine,
                                     const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    Init(kText, bMultiLine);
    AddColorProperty(0, false, uiBackgroundColor, GlobalProperty_t(0));
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                     const float& fWidth, const float& fHeight, const TextResource_t& eTextID,
                                     const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, fX, fY, fWidth, fHeight, eID), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    Init(eTextID, bMultiLine);
    AddColorProperty(0, false, uiBackgroundColor, GlobalProperty_t(0));
}

CGUIBaseTextField::CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                     const TextResource_t& eTextID, const bool& bMultiLine,
                                     const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, kRect, eID), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    Init(eTextID, bMultiLine);
    AddColorProperty(0, false, uiBackgroundColor, GlobalProperty_t(0));
}

// The colour observer base starts empty instead of being copied; CopyAttributes then adds property
// 0 itself. With m_pkText null, it clones the source's text.
CGUIBaseTextField::CGUIBaseTextField(const CGUIBaseTextField& kOther)
    : CGUIObject(kOther), CGUIColorPropertyObserver(), m_pkText(nullptr)
{
    SetStreamName(Zt_String("GUIBaseTextField"));
    CopyAttributes(kOther);
}

CGUIBaseTextField& CGUIBaseTextField::operator=(const CGUIBaseTextField& kOther)
{
    if (this != &kOther)
    {
        CGUIObject::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIBaseTextField::~CGUIBaseTextField()
{
    DeInit();
}

// Can be called again on a live field: the previous text is deleted before the new one is created.
// The flag is inverted because CGUIText takes the opposite of bMultiLine.
void CGUIBaseTextField::Init(const Zt_String& kText, bool bMultiLine)
{
    SetFocussable(false);
    DeInit();
    m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, !bMultiLine);
    SetStreamName(Zt_String("GUIBaseTextField"));
}

void CGUIBaseTextField::Init(const TextResource_t& eTextID, bool bMultiLine)
{
    SetFocussable(false);
    DeInit();
    m_pkText = new CGUIText(this, eTextID, 0.0f, 0.0f, !bMultiLine);
    SetStreamName(Zt_String("GUIBaseTextField"));
}

void CGUIBaseTextField::DeInit()
{
    delete m_pkText;
    // The null makes a second call harmless, for example Init after ReadFromStream has already
    // cleared the field.
    m_pkText = nullptr;
}

// Brings the text into line with the source in three ways: no text there deletes the one here, two
// texts are assigned, and a missing one here is cloned. SetOwner then ties the result to this
// field, whichever way it came.
void CGUIBaseTextField::CopyAttributes(const CGUIBaseTextField& kOther)
{
    // A copy shows the colour the source shows now, not its binding.
    AddColorProperty(0, false, 0, GlobalProperty_t(0));
    SetColorProperty(0, kOther.GetBackgroundColor());
    if (kOther.m_pkText == nullptr)
    {
        DeInit();
        return;
    }
    if (m_pkText != nullptr)
    {
        *m_pkText = *kOther.m_pkText;
    }
    else
    {
        m_pkText = kOther.m_pkText->Clone();
        if (m_pkText == nullptr)
        {
            LogError("CGUIBaseTextField::CopyAttributes: Allocation error.\n");
            // The colour has already been taken over when this is thrown, but m_pkText is still
            // null, so the destructor has nothing to delete.
            throw CGUIException();
        }
    }
    m_pkText->SetOwner(this);
}

unsigned int CGUIBaseTextField::GetBackgroundColor() const
{
    return GetColorValue(0);
}

void CGUIBaseTextField::SetBackgroundColor(const unsigned int& uiColor)
{
    SetColorProperty(0, uiColor);
}

void CGUIBaseTextField::SetBackgroundColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(0, eProperty);
}

void CGUIBaseTextField::SetLabel(const TextResource_t& eTextID)
{
    const CGUILocalisationHandler& rkTexts = Registry().GetLocalisationHandler();
    if (!rkTexts.IsValidID(eTextID))
    {
        rkTexts.ReportInvalidTextID("CGUIBaseTextField::SetLabel: The given text ID is out of range.\n");
    }
    if (m_pkText != nullptr)
    {
        // The area is invalidated before and after the change, because the old and the new text
        // may cover different areas and both need redrawing.
        m_pkText->InvalidateArea();
        m_pkText->SetTextID(eTextID);
    }
    else
    {
        // Passes true where Init passes !bMultiLine, so a text created here matches one made with
        // bMultiLine false.
        m_pkText = new CGUIText(this, eTextID, 0.0f, 0.0f, true);
    }
    m_pkText->InvalidateArea();
}

void CGUIBaseTextField::SetLabel(const Zt_String& kText)
{
    if (m_pkText != nullptr)
    {
        m_pkText->InvalidateArea();
        m_pkText->SetTextString(kText);
    }
    else
    {
        m_pkText = new CGUIText(this, kText, 0.0f, 0.0f, true);
    }
    m_pkText->InvalidateArea();
}

void CGUIBaseTextField::SetText(CGUIText* pkText)
{
    // Setting the held text again must not delete it.
    if (pkText == m_pkText)
    {
        return;
    }
    if (m_pkText != nullptr)
    {
        // Has to happen before the delete, as the old text is the one that knows which area it
        // covered.
        m_pkText->InvalidateArea();
        delete m_pkText;
    }
    m_pkText = pkText;
    if (m_pkText != nullptr)
    {
        m_pkText->SetOwner(this);
        m_pkText->InvalidateArea();
    }
}

bool CGUIBaseTextField::SetValue(const CGUIValue& kValue)
{
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextString(kValue.ToString());
        InvalidateArea();
    }
    // Observers of the data pool are told even when there is no text to change.
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

// Changes the text width by the same amount as the field width, which keeps the difference between
// them. A field going from 100 to 120 takes a text width of 90 to 110. The old width must be read
// before the base class overwrites it.
void CGUIBaseTextField::SetWidth(const float& fWidth)
{
    const float fOld = GetWidth();
    CGUIObject::SetWidth(fWidth);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextWidth(m_pkText->GetTextWidth() + (fWidth - fOld));
    }
}

// Works like SetWidth: a field shrinking from 40 to 30 takes 10 off the text height.
void CGUIBaseTextField::SetHeight(const float& fHeight)
{
    const float fOld = GetHeight();
    CGUIObject::SetHeight(fHeight);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextHeight(m_pkText->GetTextHeight() + (fHeight - fOld));
    }
}

void CGUIBaseTextField::DrawText()
{
    if (m_pkText != nullptr)
    {
        m_pkText->PrintText();
    }
}

bool CGUIBaseTextField::DoDraw()
{
    const unsigned int uiColor = GetBackgroundColor();
    // The top eight bits are the alpha. 0x00FFFFFF gives 0 and skips the rectangle, 0x80FFFFFF
    // gives 0x80 and draws it. The text follows, so that it lies on top.
    if ((uiColor >> 24) != 0)
    {
        CGfxWrap& rkGfx = Registry().GetGfxWrap();
        rkGfx.SetForegroundColor(uiColor);
        rkGfx.FilledRect(GetCurrentAbsRect());
    }
    DrawText();
    return true;
}

// Unlike SetText this invalidates nothing and does not compare pointers. The argument must not be
// the text already held, since DeInit deletes that one first.
void CGUIBaseTextField::AdoptText(CGUIText* pkText)
{
    DeInit();
    m_pkText = pkText;
    if (m_pkText != nullptr)
    {
        m_pkText->SetOwner(this);
    }
}

// The stream is read in sequence, so each version needs its own order. Version 2 has text, colour,
// then the base object; version 3 puts the base object first; version 4 adds comment tags around
// the colour; version 5 reads the colour with ReadColor instead of ReadHex.
void CGUIBaseTextField::ReadBody(unsigned int uiVersion)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = Registry().GetFactoryManager();
    if (uiVersion == 2)
    {
        AdoptText(rkFactories.LoadTextFromStream());
        SetColorProperty(0, rkReader.ReadHex("BackgroundColor"));
        CGUIObject::ReadFromStream();
        return;
    }
    CGUIObject::ReadFromStream();
    AdoptText(rkFactories.LoadTextFromStream());
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("GUIBaseTextField");
    }
    if (uiVersion >= 5)
    {
        SetColorProperty(0, rkReader.ReadColor("BackgroundColor"));
    }
    else
    {
        SetColorProperty(0, rkReader.ReadHex("BackgroundColor"));
    }
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("/GUIBaseTextField");
    }
}

void CGUIBaseTextField::ReadFromStream()
{
    DeInit();
    ReadBody(ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION));
}

// The order here must match what ReadBody expects for CLASS_VERSION. The base object is written
// with false because this class has already written the header.
void CGUIBaseTextField::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteTextToFile(m_pkText);
    rkWriter.WriteCommentTag("GUIBaseTextField");
    // Writes the property itself, not the resolved value that GetBackgroundColor returns.
    rkWriter.WriteColor(GetColorProperty(0), "BackgroundColor");
    rkWriter.WriteCommentTag("/GUIBaseTextField");
    WriteStreamingFooter(bWriteClassID);
}
