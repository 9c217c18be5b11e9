/*
 * Steps an image control through a list of frames. DoAnimate derives the next index from the
 * visible one, the direction flag and the repeat and toggle settings, then hands it to
 * SetAnimationIndex. The destructor and ReadFromStream both go through DeInit, which stops the
 * animation before the list is emptied. ReadFromStream accepts four stream layouts, chosen by
 * version, while WriteToStream produces only the newest.
 */
#include "controls/images/CGUIAnimatedImage.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "resources/CDataPoolConnector.h"

CGUIAnimatedImage::CGUIAnimatedImage()
    : CGUIFramedImage(0), m_bRepeat(true), m_bAutoStart(true), m_bToggle(false), m_bForward(true)
{
    Init();
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                     const bool& bStretch, unsigned int uiFrameDelay,
                                     const ObjectHandle_t& eID)
    : CGUIFramedImage(uiFrameDelay, pkParent, kRect, ImageResource_t(0), bStretch, eID), m_bRepeat(true),
      m_bAutoStart(true), m_bToggle(false), m_bForward(true)
{
    Init();
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                                     const float& fWidth, const float& fHeight, const bool& bStretch,
                                     unsigned int uiFrameDelay, const ObjectHandle_t& eID)
    : CGUIFramedImage(uiFrameDelay, pkParent, fX, fY, fWidth, fHeight, ImageResource_t(0), bStretch, eID),
      m_bRepeat(true), m_bAutoStart(true), m_bToggle(false), m_bForward(true)
{
    Init();
}

CGUIAnimatedImage::~CGUIAnimatedImage()
{
    DeInit();
}

void CGUIAnimatedImage::Init()
{
    m_kFrames.Forget();
    SetStreamName(Zt_String("GUIAnimatedImage"));
}

void CGUIAnimatedImage::DeInit()
{
    StopAnimation();
    // Emptied as well, so that a read that fails later frees nothing twice.
    m_kFrames.FreeAll();
}

void CGUIAnimatedImage::SetImages(Zt_TArray<ImageResource_t>& kFrames)
{
    m_kFrames.Set(kFrames);
    ShowVisibleFrame();
}

void CGUIAnimatedImage::ShowVisibleFrame()
{
    // An empty list leaves the current image and index alone, and must not reach the modulo below,
    // which would divide by zero.
    if (m_kFrames.GetCount() == 0)
    {
        return;
    }
    // After a switch to a shorter list the old index may be too large: index 7 with 3 frames
    // becomes 1.
    m_uiVisibleIndex %= m_kFrames.GetCount();
    SetImage(m_kFrames.Get(m_uiVisibleIndex), false);
    InvalidateArea();
}

void CGUIAnimatedImage::SetToggle(const bool& bToggle)
{
    if (bToggle == m_bToggle)
    {
        return;
    }
    m_bToggle = bToggle;
    // Only toggling runs the frames backwards. Without this reset, a plain loop would keep
    // counting down until it passed frame 0.
    if (!bToggle)
    {
        m_bForward = true;
    }
}

void CGUIAnimatedImage::DoAnimate(const float&)
{
    // Signed 64-bit values let a step back from frame 0 show up as -1 in the range check, where an
    // unsigned index would wrap.
    const long long llCount = m_kFrames.GetCount();
    if (llCount == 0)
    {
        StopAnimation();
        return;
    }
    const long long llVisible = m_uiVisibleIndex;
    long long llNext = m_bForward ? llVisible + 1 : llVisible - 1;
    if (llNext >= llCount || llNext < 0)
    {
        if (!m_bRepeat)
        {
            // The step is left as it is and still goes to SetAnimationIndex below: 3 at the end of
            // a list of 3 frames.
            StopAnimation();
        }
        else if (m_bToggle)
        {
            // The turn steps away from the end frame at once, so it is not shown twice: 3 frames
            // run 0, 1, 2, 1, 0, 1.
            const bool bWasForward = m_bForward;
            m_bForward = !m_bForward;
            llNext = bWasForward ? llVisible - 1 : llVisible + 1;
        }
        else
        {
            m_bForward = true;
            llNext = 0;
        }
    }
    // A step below 0 wraps as an unsigned index.
    SetAnimationIndex(static_cast<unsigned int>(llNext));
    InvalidateArea();
}

bool CGUIAnimatedImage::DoDraw()
{
    // ID 0 means there is no image to draw; the result is true either way.
    if (GetImageID() != ImageResource_t(0))
    {
        CGUIImage::DoDraw();
    }
    return true;
}

void CGUIAnimatedImage::ReadFromStream()
{
    DeInit();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 2 keeps the frames and settings ahead of the image part and has no comment tags. It
    // holds no auto-start or toggle entry, so those two members keep their values.
    if (uiVersion == 2)
    {
        m_kFrames.ReadFromStream();
        m_uiFrameDelay = rkReader.ReadIntAs<unsigned int>("FrameDelay");
        m_bRepeat = rkReader.ReadBool("Repeat");
        CGUIImage::ReadFromStream();
    }
    else
    {
        // Version 5 stores just the object part, so the blit type follows as its own entry further
        // down; versions 3 and 4 store the full image part.
        if (uiVersion == 5)
        {
            CGUIObject::ReadFromStream();
        }
        else
        {
            CGUIImage::ReadFromStream();
        }
        rkReader.DeleteCommentTag("GUIAnimatedImage");
        m_kFrames.ReadFromStream();
        // Version 3 puts the frame delay first and has no toggle entry, so toggling is switched
        // off; versions 4 and 5 put the delay last.
        if (uiVersion == 3)
        {
            m_uiFrameDelay = rkReader.ReadIntAs<unsigned int>("FrameDelay");
            m_bRepeat = rkReader.ReadBool("Repeat");
            m_bAutoStart = rkReader.ReadBool("AutoStart");
            m_bToggle = false;
        }
        else
        {
            if (uiVersion == 5)
            {
                SetBlitType(rkReader.ReadChoice("BlitType", BLIT_CENTERED, BLIT_TILED));
            }
            m_bAutoStart = rkReader.ReadBool("AutoStart");
            m_bRepeat = rkReader.ReadBool("Repeat");
            m_bToggle = rkReader.ReadBool("Toggle");
            m_uiFrameDelay = rkReader.ReadIntAs<unsigned int>("FrameDelay");
        }
        rkReader.DeleteCommentTag("/GUIAnimatedImage");
    }
    m_uiVisibleIndex = 0;
    // The version 5 layout skips the image part, so the shown image has to be taken from the frame
    // list, starting at the index just reset.
    if (uiVersion == 5)
    {
        ShowVisibleFrame();
    }
    // Starting comes last, once the frames, delay and flags have been read.
    if (m_bAutoStart)
    {
        StartAnimation();
    }
}

void CGUIAnimatedImage::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The object part is written instead of the image part, and the entries below follow the order
    // in which ReadFromStream takes version 5. A change here needs a new version number and a
    // matching branch there.
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIAnimatedImage");
    m_kFrames.WriteToStream();
    rkWriter.WriteInt(static_cast<int>(GetBlitType()), "BlitType");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteBool(m_bRepeat, "Repeat");
    rkWriter.WriteBool(m_bToggle, "Toggle");
    rkWriter.WriteInt(static_cast<int>(m_uiFrameDelay), "FrameDelay");
    rkWriter.WriteCommentTag("/GUIAnimatedImage");
    WriteStreamingFooter(bWriteClassID);
}
