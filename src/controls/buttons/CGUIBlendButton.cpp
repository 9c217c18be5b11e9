/*
 * Fades from one state image to the next instead of switching at once. DoDraw notices that the
 * chosen image has changed, remembers the old one, resets the elapsed time and registers for timer
 * callbacks. DoAnimate then advances that time and requests a redraw, and each DoDraw turns it
 * into the weights of both images until the duration is reached and the callback is removed. The
 * two methods share only m_fElapsed and the duration.
 */
#include "controls/buttons/CGUIBlendButton.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/GUIServices.h"
#include "dynamics/animations/CGUIEasing.h"

using GUIServices::Timer;

CGUIBlendButton::CGUIBlendButton() : CGUIButton()
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight, const Zt_String& kLabel,
                                 NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, fX, fY, fWidth, fHeight, kLabel, spCommand, eID)
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                 const float& fWidth, const float& fHeight, const TextResource_t& eTextID,
                                 NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, fX, fY, fWidth, fHeight, eTextID, spCommand, eID)
{
    Init();
}

CGUIBlendButton::CGUIBlendButton(const CGUIBlendButton& kOther)
    : CGUIButton(kOther), m_uiBlendDuration(kOther.m_uiBlendDuration), m_bCrossFade(false)
{
}

CGUIBlendButton& CGUIBlendButton::operator=(const CGUIBlendButton& kOther)
{
    if (this != &kOther)
    {
        CGUIButton::operator=(kOther);
        m_uiBlendDuration = kOther.m_uiBlendDuration;
    }
    return *this;
}

CGUIBlendButton::~CGUIBlendButton() {}

void CGUIBlendButton::Init()
{
    SetStreamName(Zt_String("GUIBlendButton"));
    m_bCrossFade = true;
}

bool CGUIBlendButton::DoDraw()
{
    const ImageResource_t eChosen = ChooseStateImage();
    if (eChosen != m_eCurrent)
    {
        m_ePrevious = m_eCurrent;
        // A change during a running blend would otherwise register a second time. The new blend
        // starts from zero with the image that was just fading in as the old one.
        Timer().RemoveAnimationCallback(this);
        m_fElapsed = 0.0f;
        // Without a duration there is nothing to fade: no callback is kept waiting.
        if (m_uiBlendDuration > 0)
        {
            Timer().AddAnimationCallback(BLEND_STEP_MS, this);
        }
        m_eCurrent = eChosen;
    }
    unsigned char ucNew = 255;
    // With no earlier image or no duration the new image is shown in full at once; the test also
    // keeps a zero duration away from the easing.
    if (m_ePrevious != ImageResource_t(0) && m_uiBlendDuration > 0)
    {
        CGUIEasing kEasing;
        // At 100 of 400 the linear easing gives 63.75, cut to 63, and a cross-fade then leaves 192
        // for the old image.
        ucNew = static_cast<unsigned char>(kEasing(CGUIEasing::EASING_LINEAR, m_fElapsed, 0.0f, 255.0f,
                                                   static_cast<float>(m_uiBlendDuration)));
    }
    // Without a cross-fade the old image keeps its full value while the new one rises.
    const unsigned char ucOld = m_bCrossFade ? static_cast<unsigned char>(255 - ucNew) : 255;
    PlaceImages(m_ePrevious, ucOld, ucNew != 255, m_eCurrent, ucNew, true);
    PrintLabel();
    return true;
}

void CGUIBlendButton::DoAnimate(const float& fFactor)
{
    // A factor of 1.5 counts as one and a half steps.
    m_fElapsed += static_cast<float>(BLEND_STEP_MS) * fFactor;
    if (m_fElapsed >= static_cast<float>(m_uiBlendDuration))
    {
        // Holding the time at the duration makes later draws compute exactly 255; a larger time
        // would give a value that does not fit an unsigned char.
        m_fElapsed = static_cast<float>(m_uiBlendDuration);
        Timer().RemoveAnimationCallback(this);
    }
    // Also needed after the last step, so that the finished state gets drawn.
    InvalidateArea();
}

void CGUIBlendButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIBlendButton");
    rkWriter.WriteInt(static_cast<int>(m_uiBlendDuration), "BlendDuration");
    rkWriter.WriteBool(m_bCrossFade, "CrossFade");
    rkWriter.WriteCommentTag("/GUIBlendButton");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIBlendButton::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 2 on the button part comes first and the own fields sit between comment tags,
    // as WriteToStream puts them.
    if (uiVersion >= 2)
    {
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag("GUIBlendButton");
        m_uiBlendDuration = rkReader.ReadIntAs<unsigned int>("BlendDuration");
        m_bCrossFade = rkReader.ReadBool("CrossFade");
        rkReader.DeleteCommentTag("/GUIBlendButton");
        return;
    }
    // Older streams hold the same two fields ahead of the button part and without tags, so the
    // reading order is reversed.
    m_uiBlendDuration = rkReader.ReadIntAs<unsigned int>("BlendDuration");
    m_bCrossFade = rkReader.ReadBool("CrossFade");
    CGUIButton::ReadFromStream();
}
