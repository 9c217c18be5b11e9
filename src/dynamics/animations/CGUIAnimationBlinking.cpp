/*
 * Shows and hides an object in turn for as long as the animation runs. Each step works out the
 * place within one on-and-off period from the elapsed time alone, so a late step does not shift
 * the rhythm. No attribute entries are used. When the run pauses or ends, the status override
 * makes the object visible, whatever the last step left.
 */
#include "dynamics/animations/CGUIAnimationBlinking.h"

#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

#include <cstdint>

namespace
{
const unsigned int cuiVersion = 2;
} // namespace

// With both times 0 the period is empty, so the object stays visible until a file supplies the
// times.
CGUIAnimationBlinking::CGUIAnimationBlinking() : CGUIAnimation(), m_uiOnTime(0), m_uiOffTime(0)
{
    SetStreamName(Zt_String("GUIAnimationBlinking"));
}

// The on time also serves as the step time of the timer. An off time of 0 means the same as the on
// time: 500 and 0 give 500 on and 500 off.
CGUIAnimationBlinking::CGUIAnimationBlinking(CGUIObject* pkObject, unsigned int uiDuration,
                                             unsigned int uiOnTime, unsigned int uiOffTime)
    : CGUIAnimation(pkObject, uiDuration, uiOnTime, false), m_uiOnTime(uiOnTime),
      m_uiOffTime(uiOffTime == 0 ? uiOnTime : uiOffTime)
{
    SetStreamName(Zt_String("GUIAnimationBlinking"));
}

void CGUIAnimationBlinking::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // 64 bits, so that the sum cannot wrap; an empty period never hides.
    const uint64_t ullPeriod = static_cast<uint64_t>(m_uiOnTime) + m_uiOffTime;
    // With 300 on and 200 off the period is 500: the object shows from 0 to 300, hides from 301 to
    // 499 and shows again at 500. The test for 0 comes first because the remainder by 0 is
    // undefined.
    const bool bHidden = ullPeriod != 0 && uiElapsed % ullPeriod > m_uiOnTime;
    pkObject->SetInvisible(bHidden);
}

void CGUIAnimationBlinking::OnStatusChanged(AnimationStatus_t eStatus)
{
    if (eStatus != ANIMATION_RUNNING && GetAnimatedObject() != nullptr)
    {
        // Comes before the base call, so observers already find the object visible.
        GetAnimatedObject()->SetInvisible(false);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationBlinking::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion < 2)
    {
        // Older files hold the times before the base block, untagged.
        m_uiOnTime = rkReader.ReadIntAs<unsigned int>("OnTime");
        m_uiOffTime = rkReader.ReadIntAs<unsigned int>("OffTime");
        // In this layout the base block comes last, so nothing is left to read after it.
        CGUIAnimation::ReadFromStream();
        return;
    }
    CGUIAnimation::ReadFromStream();
    rkReader.DeleteCommentTag(GetStreamName());
    m_uiOnTime = rkReader.ReadIntAs<unsigned int>("OnTime");
    m_uiOffTime = rkReader.ReadIntAs<unsigned int>("OffTime");
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

// Writes the version 2 layout whatever was read, so an older file changes its layout when it is
// saved again.
void CGUIAnimationBlinking::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    rkWriter.WriteInt(static_cast<int>(m_uiOnTime), "OnTime");
    rkWriter.WriteInt(static_cast<int>(m_uiOffTime), "OffTime");
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
