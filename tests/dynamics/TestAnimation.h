/*
 * Provides an animation that changes no object and only keeps what it is called with, so tests can
 * compare exact step times. In a stream its own value follows the base animation's block, and the
 * factory turns the class ID back into an instance.
 */
#pragma once

#include "core/CGUIFactory.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/animations/CGUIAnimation.h"

#include <vector>

namespace animtest
{
// An application animation: records the elapsed times it is applied with and
// streams one value of its own.
class CTestAnimation : public CGUIAnimation
{
public:
    static constexpr int ms_iClassID = 7300;

    CTestAnimation() { SetStreamName(Zt_String("TestAnimation")); }
    CTestAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime,
                   bool bDeleteAfterFinish)
        : CGUIAnimation(pkObject, uiDuration, uiStepTime, bDeleteAfterFinish)
    {
        SetStreamName(Zt_String("TestAnimation"));
    }
    static CGUIAnimation* Create() { return new CTestAnimation(); }

    // One entry per call, in call order, so both the number of steps and their times can be
    // checked.
    void ApplyAnimation(unsigned int uiElapsed) override { m_kApplied.push_back(uiElapsed); }
    void InitAttributes() override { ++m_iInits; }

    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, 1);
        // The class ID, if wanted, belongs to the header above, so the base block goes out without
        // one.
        CGUIAnimation::WriteToStream(false);
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        w.WriteCommentTag("TestAnimation");
        w.WriteInt(m_iPayload, "Payload");
        w.WriteCommentTag("/TestAnimation");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        // Reads must follow the order of the writes: header, base block, then Payload between its
        // comment tags.
        CGUIAnimation::ReadFromStream();
        CGUIStreamReader& r = CGUIStreamReader::GetInstance();
        r.DeleteCommentTag("TestAnimation");
        m_iPayload = r.ReadInt("Payload");
        r.DeleteCommentTag("/TestAnimation");
    }

    int m_iPayload = 0;
    int m_iInits = 0;
    std::vector<unsigned int> m_kApplied;
};

// Knows the test animation only.
class CTestAnimationFactory : public CGUIFactory
{
public:
    CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override
    {
        // An ID other than 7300 gives null.
        return eID == CTestAnimation::ms_iClassID ? new CTestAnimation() : nullptr;
    }
};

} // namespace animtest
