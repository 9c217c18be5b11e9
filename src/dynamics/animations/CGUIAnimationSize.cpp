#include "dynamics/animations/CGUIAnimationSize.h"

#include "core/CGUIObject.h"
#include "dynamics/animations/AnimatedAttributeStream.h"

namespace
{
const unsigned int cuiVersion = 4;
const unsigned int cuiOldestVersion = 2;

CGUIAnimatedAttribute Entry(CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute, int iEasing, float fStart,
                            float fTarget)
{
    return CGUIAnimatedAttribute(eAttribute, static_cast<CGUIEasing::EasingType_t>(iEasing), fStart, fTarget);
}
} // namespace

CGUIAnimationSize::CGUIAnimationSize() : CGUIAnimation(), m_bKeepCenterPosition(false)
{
    SetStreamName(Zt_String("GUIAnimationSize"));
    SetAnimatedAttributes({Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH, 0, 0, 0),
                           Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT, 0, 0, 0)});
}

CGUIAnimationSize::CGUIAnimationSize(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingWidth,
                                     CGUIEasing::EasingType_t eEasingHeight, float fStartWidth,
                                     float fStartHeight, float fTargetWidth, float fTargetHeight,
                                     bool bKeepCenterPosition, unsigned int uiDuration,
                                     unsigned int uiStepTime)
    : CGUIAnimation(pkObject, uiDuration, uiStepTime, false), m_bKeepCenterPosition(bKeepCenterPosition)
{
    SetStreamName(Zt_String("GUIAnimationSize"));
    SetAnimatedAttributes(
        {Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH, eEasingWidth, fStartWidth, fTargetWidth),
         Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT, eEasingHeight, fStartHeight,
               fTargetHeight)});
}

bool CGUIAnimationSize::DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                                        CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const
{
    reTarget = static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(
        CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH + static_cast<int>(uiIndex));
    return uiIndex < 2 && rkEntry.GetEasingType() != CGUIEasing::EASING_NONE;
}

void CGUIAnimationSize::ApplyAnimation(unsigned int uiElapsed)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    const float fOldWidth = m_bKeepCenterPosition ? pkObject->GetWidth() : 0.0f;
    const float fOldHeight = m_bKeepCenterPosition ? pkObject->GetHeight() : 0.0f;
    ApplyAttributeStep(uiElapsed);
    if (m_bKeepCenterPosition)
    {
        pkObject->SetRelXPos(pkObject->GetRelXPos() - (pkObject->GetWidth() - fOldWidth) * 0.5f);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - (pkObject->GetHeight() - fOldHeight) * 0.5f);
        pkObject->InvalidateArea();
    }
}

void CGUIAnimationSize::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiVersion, cuiOldestVersion);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(GetStreamName());
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("Width");
        const CGUIAnimatedAttribute kWidth =
            ReadEasedEntry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH, "StartValue", "TargetValue");
        rkReader.DeleteCommentTag("/Width");
        rkReader.DeleteCommentTag("Height");
        const CGUIAnimatedAttribute kHeight =
            ReadEasedEntry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT, "StartValue", "TargetValue");
        rkReader.DeleteCommentTag("/Height");
        SetAnimatedAttributes({kWidth, kHeight});
    }
    else if (uiVersion == 3)
    {
        const int iEasingWidth = rkReader.ReadInt("EasingTypeWidth");
        const float fStartWidth = rkReader.ReadFloat("StartWidth");
        const float fTargetWidth = rkReader.ReadFloat("TargetWidth");
        const int iEasingHeight = rkReader.ReadInt("EasingTypeHeight");
        const float fStartHeight = rkReader.ReadFloat("StartHeight");
        const float fTargetHeight = rkReader.ReadFloat("TargetHeight");
        SetAnimatedAttributes(
            {Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH, iEasingWidth, fStartWidth, fTargetWidth),
             Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT, iEasingHeight, fStartHeight,
                   fTargetHeight)});
    }
    else
    {
        const int iEasingWidth = rkReader.ReadInt("EasingTypeWidth");
        const int iEasingHeight = rkReader.ReadInt("EasingTypeHeight");
        const float fStartWidth = rkReader.ReadFloat("StartWidth");
        const float fStartHeight = rkReader.ReadFloat("StartHeight");
        const float fTargetWidth = rkReader.ReadFloat("TargetWidth");
        const float fTargetHeight = rkReader.ReadFloat("TargetHeight");
        SetAnimatedAttributes(
            {Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH, iEasingWidth, fStartWidth, fTargetWidth),
             Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT, iEasingHeight, fStartHeight,
                   fTargetHeight)});
    }
    m_bKeepCenterPosition = rkReader.ReadBool("KeepCenterPosition");
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

void CGUIAnimationSize::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    rkWriter.WriteCommentTag("Width");
    WriteEasedEntry(GetAnimatedAttribute(0), "StartValue", "TargetValue");
    rkWriter.WriteCommentTag("/Width");
    rkWriter.WriteCommentTag("Height");
    WriteEasedEntry(GetAnimatedAttribute(1), "StartValue", "TargetValue");
    rkWriter.WriteCommentTag("/Height");
    rkWriter.WriteBool(m_bKeepCenterPosition, "KeepCenterPosition");
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
