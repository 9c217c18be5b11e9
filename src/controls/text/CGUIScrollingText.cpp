/*
 * Runs a text through a fixed window, with the timer's callback registration as the one record of
 * whether it scrolls. Starting saves the box's size and position along the scrolling axis as the
 * window, grows the box to the whole text and registers with the timer; stopping puts the window
 * back into the box and unregisters. While it runs, the overridden getters and setters work on the
 * window and DoAnimate moves the real position. PreparePrint re-evaluates the condition before
 * drawing and narrows the clip to the window, and PrintText restores the clip. Copies, reading and
 * writing work on the unscrolled box.
 */
#include "controls/text/CGUIScrollingText.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/GUIServices.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Timer;

// A window extent of 0 stands for no window. The cut flag starts as to be evaluated, so the first
// CheckScrollingCondition with an owner measures the text.
#define SCROLLING_DEFAULTS                                                                                   \
    m_fWindowExtent(0.0f), m_fWindowPosition(0.0f), m_eCondition(SCROLL_MANUAL), m_bScrollVertical(false),   \
        m_uiAnimationInterval(30), m_iAnimationStepSize(1), m_bIsTextCut(false), m_bCutToBeEvaluated(true),  \
        m_bMeasuring(false)

CGUIScrollingText::CGUIScrollingText()
    : CGUIText(nullptr, TextResource_t(0), 0.0f, 0.0f, true), CGUIAnimatable(), SCROLLING_DEFAULTS
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkOwner, const Zt_String& kText, const float& fX,
                                     const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, kText, fX, fY, bSingleLine), CGUIAnimatable(), SCROLLING_DEFAULTS
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkOwner, const Zt_String* pkText, const float& fX,
                                     const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, pkText, fX, fY, bSingleLine), CGUIAnimatable(), SCROLLING_DEFAULTS
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkOwner, const TextResource_t& eTextID,
                                     const float& fX, const float& fY, const bool& bSingleLine)
    : CGUIText(pkOwner, eTextID, fX, fY, bSingleLine), CGUIAnimatable(), SCROLLING_DEFAULTS
{
    Init();
}

// The base copies the source's raw box, which is the grown one while the source scrolls; the saved
// window is copied with it so that the body can undo the growth. The copy is not registered with
// the timer, whatever the source does.
CGUIScrollingText::CGUIScrollingText(const CGUIScrollingText& kOther)
    : CGUIText(kOther), CGUIAnimatable(), m_fWindowExtent(kOther.m_fWindowExtent),
      m_fWindowPosition(kOther.m_fWindowPosition), m_eCondition(kOther.m_eCondition),
      m_bScrollVertical(kOther.m_bScrollVertical), m_uiAnimationInterval(kOther.m_uiAnimationInterval),
      m_iAnimationStepSize(kOther.m_iAnimationStepSize), m_bIsTextCut(kOther.m_bIsTextCut),
      m_bCutToBeEvaluated(kOther.m_bCutToBeEvaluated), m_bMeasuring(false)
{
    // The copy is idle: it shows the source's unscrolled geometry.
    if (kOther.IsScrolling())
    {
        ApplyWindowToText();
    }
    // Cleared after ApplyWindowToText has read them.
    m_fWindowExtent = 0.0f;
    m_fWindowPosition = 0.0f;
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIText& kOther)
    : CGUIText(kOther), CGUIAnimatable(), SCROLLING_DEFAULTS
{
    Init();
}

#undef SCROLLING_DEFAULTS

CGUIScrollingText::~CGUIScrollingText()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // The timer holds a pointer to this object, so the object has to be unregistered before it
    // goes.
    if (rkRegistry.HasTimer())
    {
        rkRegistry.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIScrollingText::Init()
{
    SetStreamName(Zt_String("GUIScrollingText"));
    // The window is computed on unturned x and y axes, so a rotation is not kept, not even one
    // copied from a plain text.
    SetRotation(0);
}

// There is no flag of its own: being registered with the timer is the state. Without a timer the
// answer is false.
bool CGUIScrollingText::IsScrolling() const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    return rkRegistry.HasTimer() && rkRegistry.GetTimer().IsAnimating(this);
}

// False during measuring, so that the accessors below reach the real box although the text
// scrolls.
bool CGUIScrollingText::ScrollsHorizontally() const
{
    return !m_bMeasuring && !m_bScrollVertical && IsScrolling();
}

bool CGUIScrollingText::ScrollsVertically() const
{
    return !m_bMeasuring && m_bScrollVertical && IsScrolling();
}

float CGUIScrollingText::GetTextHeight() const
{
    return ScrollsVertically() ? m_fWindowExtent : m_fTextHeight;
}

float CGUIScrollingText::GetTextWidth() const
{
    return ScrollsHorizontally() ? m_fWindowExtent : m_fTextWidth;
}

// During horizontal scrolling a new width is meant for the window. A box of 100 that has grown to
// a text of 300 and is set to 120 gets a window of 120 and stays 300 wide.
void CGUIScrollingText::SetTextWidth(const float& fWidth)
{
    if (ScrollsHorizontally())
    {
        SetWindowExtent(fWidth);
        return;
    }
    CGUIText::SetTextWidth(fWidth);
}

void CGUIScrollingText::SetTextHeight(const float& fHeight)
{
    if (ScrollsVertically())
    {
        SetWindowExtent(fHeight);
        return;
    }
    CGUIText::SetTextHeight(fHeight);
}

// Another window can change whether the text is cut, so the next CheckScrollingCondition measures
// again.
void CGUIScrollingText::SetWindowExtent(const float& fExtent)
{
    if (fExtent != m_fWindowExtent)
    {
        m_fWindowExtent = fExtent;
        m_bCutToBeEvaluated = true;
    }
}

// Calls the base setters by name: the overrides would send the value back to the window while the
// text is still registered.
void CGUIScrollingText::ApplyWindowToText()
{
    if (m_bScrollVertical)
    {
        CGUIText::SetTextHeight(m_fWindowExtent);
        m_fRelYPos = m_fWindowPosition;
    }
    else
    {
        CGUIText::SetTextWidth(m_fWindowExtent);
        m_fRelXPos = m_fWindowPosition;
    }
}

void CGUIScrollingText::SetRelXPos(const float& fX)
{
    if (ScrollsHorizontally())
    {
        m_fWindowPosition = fX;
    }
    else
    {
        CGUIText::SetRelXPos(fX);
    }
}

float CGUIScrollingText::GetRelXPos() const
{
    return ScrollsHorizontally() ? m_fWindowPosition : m_fRelXPos;
}

void CGUIScrollingText::SetRelYPos(const float& fY)
{
    if (ScrollsVertically())
    {
        m_fWindowPosition = fY;
    }
    else
    {
        CGUIText::SetRelYPos(fY);
    }
}

float CGUIScrollingText::GetRelYPos() const
{
    return ScrollsVertically() ? m_fWindowPosition : m_fRelYPos;
}

CGUIText* CGUIScrollingText::Clone() const
{
    return new CGUIScrollingText(*this);
}

// The flag's old value is put back, so a nested call does not end the measuring of an outer one. A
// width of 0 makes the base keep the current box width.
float CGUIScrollingText::RequiredHeightOfBox()
{
    const bool bSaved = m_bMeasuring;
    m_bMeasuring = true;
    const float fHeight = GetRequiredTextHeightForWidth(0.0f);
    m_bMeasuring = bSaved;
    return fHeight;
}

// The base calls PreparePrint, which narrows the clip to the window, before it saves the clip, so
// its own restore brings back the window. The clip from before is therefore saved and put back
// here.
void CGUIScrollingText::PrintText()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    CGUIText::PrintText();
    if (kSaved.m_bValid)
    {
        rkGfx.SetCliprect(kSaved);
    }
    else
    {
        rkGfx.ResetCliprect();
    }
}

void CGUIScrollingText::AdaptText()
{
    if (IsLayoutStale())
    {
        // A new layout outdates the cut result.
        m_bCutToBeEvaluated = true;
        CGUIText::AdaptText();
    }
}

void CGUIScrollingText::PreparePrint()
{
    CGUIText::PreparePrint();
    // May start or stop the scrolling, so IsScrolling is asked after it.
    CheckScrollingCondition();
    if (m_pkOwner == nullptr || !IsScrolling())
    {
        return;
    }
    const float fOwnerX = m_pkOwner->GetCurrentAbsXPos();
    const float fOwnerY = m_pkOwner->GetCurrentAbsYPos();
    CGUIRect kWindow;
    // Along the scrolling axis the window's position and extent count, across it those of the box.
    // With the owner at x 50, a window at 10 and an extent of 100, the clip runs from 60 to 160.
    if (m_bScrollVertical)
    {
        const float fX = fOwnerX + GetRelXPos();
        const float fY = fOwnerY + m_fWindowPosition;
        kWindow = CGUIRect(fX, fY, fX + GetTextWidth(), fY + m_fWindowExtent);
    }
    else
    {
        const float fX = fOwnerX + m_fWindowPosition;
        const float fY = fOwnerY + GetRelYPos();
        kWindow = CGUIRect(fX, fY, fX + m_fWindowExtent, fY + GetTextHeight());
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    if (kClip.m_bValid)
    {
        kWindow.InterSect(kClip);
    }
    rkGfx.SetCliprect(kWindow);
}

void CGUIScrollingText::DoAnimate(const float& /*fFactor*/)
{
    // InvalidateArea works from the real position, so it is called before and after the move, once
    // for the old place and once for the new.
    InvalidateArea();
    float& rfPos = m_bScrollVertical ? m_fRelYPos : m_fRelXPos;
    const float fE = m_fWindowExtent;
    const float fP = m_fWindowPosition;
    // The position runs between one extent before and one extent after the window's position. With
    // a window of 100 at 10 and a step of 1 it falls to -91, then jumps to 110 and comes in again.
    // A negative step runs the other way and jumps to the lower end; a step of 0 stands still.
    if (fE + rfPos < fP || fE + fP < rfPos)
    {
        rfPos = m_iAnimationStepSize >= 1 ? fP + fE : fP - fE;
    }
    else
    {
        rfPos -= static_cast<float>(m_iAnimationStepSize);
    }
    InvalidateArea();
    // The focus is looked at again on the callback, so losing it stops the ticker without waiting
    // for a print.
    if (m_eCondition == SCROLL_FOCUSSED || m_eCondition == SCROLL_FOCUSSED_AND_CUT)
    {
        CheckScrollingCondition();
    }
}

// Switching to SCROLL_MANUAL leaves a running ticker running, as CheckScrollingCondition changes
// nothing in that mode.
void CGUIScrollingText::SetAnimationMode(ScrollingCondition_t eCondition)
{
    if (eCondition == m_eCondition)
    {
        return;
    }
    m_eCondition = eCondition;
    CheckScrollingCondition();
}

void CGUIScrollingText::SetAnimationActive(bool bActive)
{
    if (m_eCondition == SCROLL_MANUAL)
    {
        SetAnimationActiveInternal(bActive);
    }
}

void CGUIScrollingText::SetAnimationInterval(unsigned int uiInterval)
{
    if (uiInterval == m_uiAnimationInterval)
    {
        return;
    }
    m_uiAnimationInterval = uiInterval;
    // The interval is handed over at registration, so a running ticker has to register again.
    if (IsScrolling())
    {
        Timer().RemoveAnimationCallback(this);
        Timer().AddAnimationCallback(m_uiAnimationInterval, this);
    }
}

void CGUIScrollingText::CheckScrollingCondition()
{
    if (m_pkOwner == nullptr)
    {
        return;
    }
    // A dirty layout has not been measured yet: the box may have changed since the
    // last evaluation, and waiting for the layout would start scrolling a print late.
    if (m_bCutToBeEvaluated || IsLayoutStale())
    {
        UpdateIsTextCut();
        // Cleared after the update, as AdaptText inside it may set the flag again.
        m_bCutToBeEvaluated = false;
    }
    bool bWanted = false;
    switch (m_eCondition)
    {
    case SCROLL_ALWAYS:
        bWanted = true;
        break;
    case SCROLL_FOCUSSED:
        bWanted = m_pkOwner->IsFocussed();
        break;
    case SCROLL_CUT:
        bWanted = m_bIsTextCut;
        break;
    case SCROLL_FOCUSSED_AND_CUT:
        bWanted = m_pkOwner->IsFocussed() && m_bIsTextCut;
        break;
    default:
        return;
    }
    SetAnimationActiveInternal(bWanted);
}

// Repeated calls change nothing, as the wish is compared with the timer state. The window is taken
// from the real box before the box grows, and the timer is registered last, because from then on
// the accessors answer from the window.
void CGUIScrollingText::SetAnimationActiveInternal(bool bActive)
{
    const bool bScrolling = IsScrolling();
    if (bActive && !bScrolling)
    {
        if (m_bScrollVertical)
        {
            m_fWindowExtent = m_fTextHeight;
            m_fWindowPosition = m_fRelYPos;
            CGUIText::SetTextHeight(RequiredHeightOfBox());
        }
        else
        {
            m_fWindowExtent = m_fTextWidth;
            m_fWindowPosition = m_fRelXPos;
            float fWidth = 0.0f;
            float fHeight = 0.0f;
            GetRequiredOrgTextSpace(fWidth, fHeight);
            CGUIText::SetTextWidth(fWidth);
        }
        Timer().AddAnimationCallback(m_uiAnimationInterval, this);
    }
    else if (!bActive && bScrolling)
    {
        ResetTextPosition();
        Timer().RemoveAnimationCallback(this);
    }
}

void CGUIScrollingText::ResetTextPosition()
{
    InvalidateArea();
    // An extent of 0 means that no window was saved, and the box stays as it is.
    if (m_fWindowExtent != 0.0f)
    {
        ApplyWindowToText();
        m_fWindowExtent = 0.0f;
        m_fWindowPosition = 0.0f;
    }
    InvalidateArea();
}

void CGUIScrollingText::UpdateIsTextCut()
{
    // An idle text can use the cut flag of its own layout. A scrolling one has a grown box, so the
    // checks below compare with the window instead.
    if (!IsScrolling())
    {
        AdaptText();
        m_bIsTextCut = IsTextCut();
        return;
    }
    if (IsSingleLine())
    {
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        GetRequiredOrgTextSpace(fWidth, fHeight);
        m_bIsTextCut = GetTextWidth() < fWidth;
        return;
    }
    // The text is laid out at the window's width to see whether it needs more height than the box
    // has. If so, the grown width is put back, otherwise the box keeps the window's width.
    if (!m_bScrollVertical)
    {
        const float fBoxWidth = m_fTextWidth;
        CGUIText::SetTextWidth(GetTextWidth());
        m_bIsTextCut = GetTextHeight() < RequiredHeightOfBox();
        if (m_bIsTextCut)
        {
            CGUIText::SetTextWidth(fBoxWidth);
        }
        return;
    }
    // The box follows the height the text needs now, and the window decides whether it is cut.
    const float fRequired = RequiredHeightOfBox();
    CGUIText::SetTextHeight(fRequired);
    m_bIsTextCut = GetTextHeight() < fRequired;
}

void CGUIScrollingText::ReadFromStream()
{
    // Reading replaces the box; the window of a running scroll would no longer match it.
    SetAnimationActiveInternal(false);
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The same four values come before the base's data in streams below version 2, and after it,
    // between comment tags, from version 2 on.
    auto ReadValues = [&]()
    {
        m_eCondition = rkReader.ReadChoice("ScrollingCondition", SCROLL_ALWAYS, SCROLL_MANUAL);
        m_bScrollVertical = rkReader.ReadBool("ScrollVertical");
        m_uiAnimationInterval = rkReader.ReadIntAs<unsigned int>("AnimationInterval");
        m_iAnimationStepSize = rkReader.ReadInt("AnimationStepSize");
    };
    if (uiVersion < 2)
    {
        ReadValues();
        CGUIText::ReadFromStream();
    }
    else
    {
        CGUIText::ReadFromStream();
        rkReader.DeleteCommentTag("GUIScrollingText");
        ReadValues();
        rkReader.DeleteCommentTag("/GUIScrollingText");
    }
    // The base may have read a rotation.
    SetRotation(0);
    UpdateIsTextCut();
}

void CGUIScrollingText::WriteToStream(bool bWriteClassID)
{
    // Stopped first, so that the base writes the unscrolled size and position.
    SetAnimationActiveInternal(false);
    WriteStreamingHeader(bWriteClassID, "TextTypeID", ciTextTypeID, cuiClassVersion);
    CGUIText::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIScrollingText");
    rkWriter.WriteInt(static_cast<int>(m_eCondition), "ScrollingCondition");
    rkWriter.WriteBool(m_bScrollVertical, "ScrollVertical");
    rkWriter.WriteInt(static_cast<int>(m_uiAnimationInterval), "AnimationInterval");
    rkWriter.WriteInt(m_iAnimationStepSize, "AnimationStepSize");
    rkWriter.WriteCommentTag("/GUIScrollingText");
    WriteStreamingFooter(bWriteClassID);
}
