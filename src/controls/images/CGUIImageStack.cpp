/*
 * Shows a stack of images in which two neighbours are blended, scaled and shifted while one gives
 * way to the other. Keys, drags and the Show methods lead to StartTransition, which registers a
 * timer callback; DoAnimate then moves the progress on each tick, and FinishTransition removes the
 * callback and tells the observers. DoDraw derives both pictures from the visible index and the
 * progress, so these two have to be changed together. The frame delay is the length of a whole
 * transition here, not the time per image.
 */
#include "controls/images/CGUIImageStack.h"

#include "controls/images/CGUIAnimatedImage.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "core/GUIServices.h"
#include "resources/CDataPoolConnector.h"
#include "wrappers/CGfxWrap.h"

#include <cmath>
#include <limits>

using GUIServices::Timer;

namespace
{
const unsigned int cuiKeyPageDown = 6;
const unsigned int cuiKeyPageUp = 7;
} // namespace

CGUIImageStack::CGUIImageStack()
    : CGUIFramedImage(0), m_eTransition(TRANSITION_NONE), m_fProgress(0.0f), m_fMaxScale(1.0f),
      m_fMinScale(0.15f), m_fStaticScale(0.5f), m_fPressY(0.0f)
{
    Init();
}

CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const unsigned int& uiFrameDelay,
                               const ObjectHandle_t& eID)
    : CGUIFramedImage(uiFrameDelay, pkParent, fX, fY, fWidth, fHeight, ImageResource_t(0), false, eID),
      m_eTransition(TRANSITION_NONE), m_fProgress(0.0f), m_fMaxScale(1.0f), m_fMinScale(0.15f),
      m_fStaticScale(0.5f), m_fPressY(0.0f)
{
    Init();
}

CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                               const unsigned int& uiFrameDelay, const ObjectHandle_t& eID)
    : CGUIFramedImage(uiFrameDelay, pkParent, kRect, ImageResource_t(0), false, eID),
      m_eTransition(TRANSITION_NONE), m_fProgress(0.0f), m_fMaxScale(1.0f), m_fMinScale(0.15f),
      m_fStaticScale(0.5f), m_fPressY(0.0f)
{
    Init();
}

CGUIImageStack::~CGUIImageStack()
{
    DeInit();
}

void CGUIImageStack::Init()
{
    m_kFrames.Forget();
    SetFocussable(true);
    SetDisabled(false);
    Timer().RemoveAnimationCallback(this);
    SetStreamName(Zt_String("GUIImageStack"));
}

void CGUIImageStack::DeInit()
{
    StopAnimation();
    // Emptied as well, so that a read that fails later frees nothing twice.
    m_kFrames.FreeAll();
}

void CGUIImageStack::SetImages(Zt_TArray<ImageResource_t>& kImages)
{
    m_kFrames.Set(kImages);
    // Brings the index back when the new list is too short for it: index 5 with 3 images becomes
    // 2.
    SetAnimationIndex(m_uiVisibleIndex);
}

// Both directions use the same drawing. At progress 100 DoDraw shows the image before the visible
// one at rest, so going forward moves the index first and runs from 100 down to 0, which starts
// without a jump. Going back runs from 0 up to 100 and moves the index at the end.
void CGUIImageStack::StartTransition(Transition_t eTransition)
{
    if (m_kFrames.GetCount() < 2 || IsAnimating())
    {
        return;
    }
    m_eTransition = eTransition;
    if (eTransition == TRANSITION_NEXT)
    {
        m_fProgress = 100.0f;
        m_uiVisibleIndex = (m_uiVisibleIndex + 1) % m_kFrames.GetCount();
    }
    else
    {
        m_fProgress = 0.0f;
    }
    Timer().AddAnimationCallback(TRANSITION_TICK, this);
}

void CGUIImageStack::ShowNext()
{
    StartTransition(TRANSITION_NEXT);
}

void CGUIImageStack::ShowPrevious()
{
    StartTransition(TRANSITION_PREVIOUS);
}

// Expects index and progress to be final already. SetImage keeps the base image's ID in line with
// the visible frame. The callback is removed before the observers are told, so that one added in
// response would not be removed here.
void CGUIImageStack::FinishTransition()
{
    Timer().RemoveAnimationCallback(this);
    SetImage(m_kFrames.Get(m_uiVisibleIndex), false);
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(m_uiVisibleIndex), this, 0, 0);
    }
}

// The step is the share of the transition that one tick covers, in percent. If the tick were 20
// and the delay 400, a factor of 1 would give 5, so 20 ticks would make up the whole way.
void CGUIImageStack::DoAnimate(const float& fFactor)
{
    // A delay of 0 ends the transition at the first tick.
    const float fStep = m_uiFrameDelay == 0 ? std::numeric_limits<float>::infinity()
                                            : static_cast<float>(TRANSITION_TICK) * fFactor * 100.0f /
                                                  static_cast<float>(m_uiFrameDelay);
    if (m_eTransition == TRANSITION_NEXT)
    {
        m_fProgress -= fStep;
        if (m_fProgress <= 0.0f)
        {
            m_fProgress = 0.0f;
            FinishTransition();
        }
    }
    else
    {
        m_fProgress += fStep;
        if (m_eTransition == TRANSITION_PREVIOUS && m_fProgress >= 100.0f)
        {
            m_fProgress = 0.0f;
            // Steps back with wrap-around, from 0 to 3 in a list of 4. The count is checked as
            // well because the list may have been emptied meanwhile, and 0 - 1 would wrap to a
            // huge unsigned index.
            if (m_uiVisibleIndex == 0)
            {
                m_uiVisibleIndex = m_kFrames.GetCount() > 1 ? m_kFrames.GetCount() - 1 : 0;
            }
            else
            {
                --m_uiVisibleIndex;
            }
            FinishTransition();
        }
    }
    InvalidateArea();
}

bool CGUIImageStack::DoButtonDown(const float&, const float& fY)
{
    m_fPressY = fY;
    return true;
}

bool CGUIImageStack::DoDrag(const float&, const float&, const float&, const float& fY)
{
    // A drag of more than half the height counts as one step: at a height of 200, moving down by
    // 101 shows the previous image and up by 101 the next. The start point then moves to the
    // current position, so a longer drag has to cover another half height.
    const float fDistance = fY - m_fPressY;
    const float fHalf = GetCurrentHeight() / 2.0f;
    if (fDistance > fHalf)
    {
        m_fPressY = fY;
        ShowPrevious();
    }
    else if (-fDistance > fHalf)
    {
        m_fPressY = fY;
        ShowNext();
    }
    return true;
}

bool CGUIImageStack::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int&)
{
    if (m_kFrames.GetCount() < 2)
    {
        return false;
    }
    const unsigned int uiKey = static_cast<unsigned int>(eKey);
    if (uiKey == cuiKeyPageDown)
    {
        ShowPrevious();
    }
    else if (uiKey == cuiKeyPageUp)
    {
        ShowNext();
    }
    else
    {
        return false;
    }
    // A transition already running goes on at the tick interval.
    Timer().RemoveAnimationCallback(this);
    Timer().AddAnimationCallback(TRANSITION_TICK, this);
    return true;
}

void CGUIImageStack::BlitScaledImage(ImageResource_t eImage, float fScale, float fOffsetY,
                                     unsigned char ucAlpha)
{
    const CGUIRect kArea = GetCurrentAbsRect();
    const float fWidth = fScale * GetCurrentWidth();
    const float fHeight = fScale * GetCurrentHeight();
    // Centres the scaled image before the offset is added: at width 200 and scale 0.5 it is 100
    // wide and starts 50 from the left edge.
    const float fX = kArea.m_fX1 + GetCurrentWidth() / 2.0f - fWidth / 2.0f;
    const float fY = kArea.m_fY1 + GetCurrentHeight() / 2.0f - fHeight / 2.0f + fOffsetY;
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(eImage, fX, fY, fWidth, fHeight, true,
                                                                ucAlpha);
}

bool CGUIImageStack::DoDraw()
{
    const unsigned int uiCount = m_kFrames.GetCount();
    if (uiCount == 0)
    {
        return false;
    }
    // Only a transition keeps the progress within 0 to 100; a periodic run at rest
    // would let it grow, and the picture stays that of the nearer end.
    const float fProgress = m_fProgress < 0.0f ? 0.0f : (m_fProgress > 100.0f ? 100.0f : m_fProgress);
    const float fQuarter = GetCurrentHeight() / 4.0f;
    // Falls from a quarter of the height to 0 as the progress rises. At height 400 and progress 25
    // it is 75, so the previous image sits 75 above the centre and the visible one 25 below.
    const float fLift = fQuarter - fProgress * fQuarter / 100.0f;
    const unsigned int uiVisible = m_uiVisibleIndex % uiCount;
    const unsigned int uiPrevious = uiVisible == 0 ? uiCount - 1 : uiVisible - 1;
    // The two alpha values add up to 255: progress 50 gives 127 for the previous image and 128 for
    // the visible one. At rest, with progress 0, they are 0 and 255.
    const unsigned char ucAlpha =
        static_cast<unsigned char>((255 * static_cast<int>(std::trunc(fProgress))) / 100);
    BlitScaledImage(m_kFrames.Get(uiPrevious),
                    m_fMinScale + (m_fStaticScale - m_fMinScale) * fProgress / 100.0f, -fLift, ucAlpha);
    BlitScaledImage(m_kFrames.Get(uiVisible),
                    m_fStaticScale + (m_fMaxScale - m_fStaticScale) * fProgress / 100.0f, fQuarter - fLift,
                    static_cast<unsigned char>(255 - ucAlpha));
    return true;
}

void CGUIImageStack::ReadEmbeddedAnimatedImage()
{
    CGUIAnimatedImage kTemporary;
    kTemporary.ReadFromStream();
    SetRelXPos(kTemporary.GetRelXPos());
    SetRelYPos(kTemporary.GetRelYPos());
    SetWidth(kTemporary.GetWidth());
    SetHeight(kTemporary.GetHeight());
    SetObjectID(kTemporary.GetObjectID());
    SetFocussable(kTemporary.GetFocussableFlag());
    SetInvisible(kTemporary.IsInvisible());
    SetGrayedOut(kTemporary.IsGrayedOut());
    SetDisabled(kTemporary.IsDisabled());
    SetClickThroughFlag(kTemporary.IsClickThrough());
    SetAlpha(kTemporary.GetAlpha());
    CGUIBehaviourDecorator* pkBehaviour = kTemporary.GetBehaviour();
    // Detached from the temporary before it is attached here, so that both do not hold the same
    // behaviour when the temporary is destroyed.
    kTemporary.SetBehaviour(nullptr);
    SetBehaviour(pkBehaviour);
    CGUILayouter* pkLayouter = kTemporary.GetLayouter();
    if (pkLayouter != nullptr)
    {
        // Taking it over leaves the temporary without it.
        SetLayouter(pkLayouter);
    }
    Zt_TArray<ImageResource_t> kImages;
    for (unsigned int i = 0; i < kTemporary.GetNumberOfImages(); ++i)
    {
        kImages.AddElement(kTemporary.GetImage(i), true);
    }
    m_kFrames.Set(kImages);
    m_uiFrameDelay = kTemporary.GetFrameDelay();
    SetStretchBlit(true);
}

// Version 3 has a block of its own; version 2 embeds a whole animated image and puts the scales
// after it, and older versions put them before it. The CGUIImage block is not read in version 3,
// as the pictures come from the frame list.
void CGUIImageStack::ReadFromStream()
{
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_fProgress = 0.0f;
    if (uiVersion == 3)
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag("GUIImageStack");
        m_kFrames.ReadFromStream();
        m_uiFrameDelay = rkReader.ReadIntAs<unsigned int>("FrameDelay");
        m_fMaxScale = rkReader.ReadFloat("MaxScale");
        m_fMinScale = rkReader.ReadFloat("MinScale");
        m_fStaticScale = rkReader.ReadFloat("StaticScale");
        rkReader.DeleteCommentTag("/GUIImageStack");
    }
    else if (uiVersion == 2)
    {
        ReadEmbeddedAnimatedImage();
        rkReader.DeleteCommentTag("GUIImageStack");
        m_fMaxScale = rkReader.ReadFloat("MaxScale");
        m_fMinScale = rkReader.ReadFloat("MinScale");
        m_fStaticScale = rkReader.ReadFloat("StaticScale");
        rkReader.DeleteCommentTag("/GUIImageStack");
    }
    else
    {
        m_fMaxScale = rkReader.ReadFloat("MaxScale");
        m_fMinScale = rkReader.ReadFloat("MinScale");
        m_fStaticScale = rkReader.ReadFloat("StaticScale");
        ReadEmbeddedAnimatedImage();
    }
    m_uiVisibleIndex = 0;
    // Leaves the stack at rest; the delay just read takes effect with the next transition.
    Timer().RemoveAnimationCallback(this);
}

// Writes the layout of the version 3 read branch, so the order here and there has to change
// together.
void CGUIImageStack::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIImageStack");
    m_kFrames.WriteToStream();
    rkWriter.WriteInt(static_cast<int>(m_uiFrameDelay), "FrameDelay");
    rkWriter.WriteFloat(m_fMaxScale, "MaxScale");
    rkWriter.WriteFloat(m_fMinScale, "MinScale");
    rkWriter.WriteFloat(m_fStaticScale, "StaticScale");
    rkWriter.WriteCommentTag("/GUIImageStack");
    WriteStreamingFooter(bWriteClassID);
}
