/*
 * Gives a text field a ticker as its text. Apart from the copy constructor, the constructors build
 * the base field first and then call Init, which replaces the text the base made by a
 * CGUIScrollingText built from it. Later calls reach the ticker through ScrollingText, which
 * checks the type at run time, so they have no effect on a field whose text is missing or of
 * another type. Reading and writing put this class's own header in front of the base's stream
 * data.
 */
#include "controls/text/CGUIScrollingTextField.h"

#include "controls/text/CGUIScrollingText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITimer.h"

CGUIScrollingTextField::CGUIScrollingTextField() : CGUITextField()
{
    Init(false, false, 30, 1);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& fX,
                                               const float& fY, const float& fWidth, const float& fHeight,
                                               const Zt_String& kText, const bool& bMultiLine,
                                               const bool& bFlag1, const bool& bFlag2, const int& iValue1,
                                               const int& iValue2, const ImageResource_t& eImage,
                                               const ObjectHandle_t& eID)
    : CGUITextField(pkParent, fX, fY, fWidth, fHeight, kText, bMultiLine, eImage, eID)
{
    Init(bFlag1, bFlag2, iValue1, iValue2);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const Zt_String& kText, const bool& bMultiLine,
                                               const bool& bFlag1, const bool& bFlag2, const int& iValue1,
                                               const int& iValue2, const ImageResource_t& eImage,
                                               const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect, kText, bMultiLine, eImage, eID)
{
    Init(bFlag1, bFlag2, iValue1, iValue2);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& fX,
                                               const float& fY, const float& fWidth, const float& fHeight,
                                               const TextResource_t& eTextID, const bool& bMultiLine,
                                               const bool& bFlag1, const bool& bFlag2, const int& iValue1,
                                               const int& iValue2, const ImageResource_t& eImage,
                                               const ObjectHandle_t& eID)
    : CGUITextField(pkParent, fX, fY, fWidth, fHeight, eTextID, bMultiLine, eImage, eID)
{
    Init(bFlag1, bFlag2, iValue1, iValue2);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const TextResource_t& eTextID, const bool& bMultiLine,
                                               const bool& bFlag1, const bool& bFlag2, const int& iValue1,
                                               const int& iValue2, const ImageResource_t& eImage,
                                               const ObjectHandle_t& eID)
    : CGUITextField(pkParent, kRect, eTextID, bMultiLine, eImage, eID)
{
    Init(bFlag1, bFlag2, iValue1, iValue2);
}

// Init is not called here: the text stays as the base copy made it.
CGUIScrollingTextField::CGUIScrollingTextField(const CGUIScrollingTextField& kOther) : CGUITextField(kOther)
{
    SetStreamName(Zt_String("GUIScrollingTextField"));
}

CGUIScrollingTextField& CGUIScrollingTextField::operator=(const CGUIScrollingTextField& kOther)
{
    CGUITextField::operator=(kOther);
    return *this;
}

// The static type of m_pkText selects the constructor that takes a plain text, so a second Init
// gives a ticker with the default mode, interval and step, whatever the old one had.
void CGUIScrollingTextField::Init(bool /*bFlag1*/, bool /*bFlag2*/, int /*iValue1*/, int /*iValue2*/)
{
    SetStreamName(Zt_String("GUIScrollingTextField"));
    if (m_pkText != nullptr)
    {
        CGUIScrollingText* pkScrolling = new CGUIScrollingText(*m_pkText);
        // pkScrolling is still used after this call, so SetText has to keep this very object.
        SetText(pkScrolling);
        pkScrolling->SetRotation(0);
    }
}

// Null when there is no text or it is not a ticker; dynamic_cast accepts a null pointer.
CGUIScrollingText* CGUIScrollingTextField::ScrollingText() const
{
    return dynamic_cast<CGUIScrollingText*>(m_pkText);
}

// Takes effect in the ticker's manual mode, which is its default; in the other modes the ticker
// ignores the call.
void CGUIScrollingTextField::SetAnimationActive(bool bActive)
{
    if (CGUIScrollingText* pkText = ScrollingText())
    {
        pkText->SetAnimationActive(bActive);
    }
}

void CGUIScrollingTextField::SetScrollVertical(bool bVertical)
{
    if (CGUIScrollingText* pkText = ScrollingText())
    {
        pkText->SetScrollVertical(bVertical);
    }
}

// Tells whether the timer drives the ticker now, not what was last asked for.
bool CGUIScrollingTextField::GetAnimationActive() const
{
    CGUIScrollingText* pkText = ScrollingText();
    return pkText != nullptr && pkText->IsScrolling();
}

void CGUIScrollingTextField::ReadFromStream()
{
    ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUITextField::ReadFromStream();
    // The text's stream data may carry a rotation, which a ticker does not use.
    if (m_pkText != nullptr)
    {
        m_pkText->SetRotation(0);
    }
}

void CGUIScrollingTextField::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The class ID is a matter of the header above, so the base is told not to write one.
    CGUITextField::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
