#include "dynamics/animations/CGUIAnimationMove.h"

#include "core/CGUIObject.h"
#include "dynamics/animations/AnimatedAttributeStream.h"

namespace
{
const unsigned int cuiVersion = 3;
const unsigned int cuiOldestVersion = 2;
} // namespace

CGUIAnimationMove::CGUIAnimationMove() : CGUIAnimation()
{
    SetStreamName(Zt_String("GUIAnimationMove"));
    SetAnimatedAttributes(
        {CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X, CGUIEasing::EASING_NONE, 0, 0),
         CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y, CGUIEasing::EASING_NONE, 0, 0)});
}

CGUIAnimationMove::CGUIAnimationMove(CGUIObject* pkObject, CGUIEasing::EasingType_t eEasingX,
                                     CGUIEasing::EasingType_t eEasingY, float fStartX, float fStartY,
                                     float fTargetX, float fTargetY, unsigned int uiDuration,
                                     bool bFromCurrentPosition, unsigned int uiStepTime)
    : CGUIAnimation(pkObject, uiDuration, uiStepTime, false)
{
    SetStreamName(Zt_String("GUIAnimationMove"));
    if (bFromCurrentPosition && pkObject != nullptr)
    {
        fStartX = pkObject->GetRelXPos();
        fStartY = pkObject->GetRelYPos();
    }
    SetAnimatedAttributes(
        {CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X, eEasingX, fStartX, fTargetX),
         CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y, eEasingY, fStartY, fTargetY)});
}

void CGUIAnimationMove::SetStartPos(float fX, float fY)
{
    GetAnimatedAttribute(0).SetStartValue(fX);
    GetAnimatedAttribute(1).SetStartValue(fY);
}

void CGUIAnimationMove::SetTargetPos(float fX, float fY)
{
    GetAnimatedAttribute(0).SetTargetValue(fX);
    GetAnimatedAttribute(1).SetTargetValue(fY);
}

bool CGUIAnimationMove::DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                                        CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const
{
    reTarget = static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(uiIndex);
    return uiIndex < 2 && rkEntry.GetEasingType() != CGUIEasing::EASING_NONE;
}

void CGUIAnimationMove::ApplyAnimation(unsigned int uiElapsed)
{
    ApplyAttributeStep(uiElapsed);
}

void CGUIAnimationMove::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < 2; ++i)
    {
        const CGUIAnimatedAttribute& rkEntry = GetAnimatedAttribute(i);
        CGUIAnimatedAttribute::AnimatedAttribute_t eTarget;
        if (DrivesAttribute(i, rkEntry, eTarget))
        {
            SetObjectAttribute(eTarget, rkEntry.GetStartValue());
        }
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiVersion, cuiOldestVersion);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(GetStreamName());
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("XPosition");
        const CGUIAnimatedAttribute kX =
            ReadEasedEntry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X, "StartPos", "TargetPos");
        rkReader.DeleteCommentTag("/XPosition");
        rkReader.DeleteCommentTag("YPosition");
        const CGUIAnimatedAttribute kY =
            ReadEasedEntry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y, "StartPos", "TargetPos");
        rkReader.DeleteCommentTag("/YPosition");
        SetAnimatedAttributes({kX, kY});
    }
    else
    {
        const int iEasingX = rkReader.ReadInt("EasingTypeX");
        const int iEasingY = rkReader.ReadInt("EasingTypeY");
        const float fStartX = rkReader.ReadFloat("StartXPos");
        const float fStartY = rkReader.ReadFloat("StartYPos");
        const float fTargetX = rkReader.ReadFloat("TargetXPos");
        const float fTargetY = rkReader.ReadFloat("TargetYPos");
        SetAnimatedAttributes(
            {CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X,
                                   static_cast<CGUIEasing::EasingType_t>(iEasingX), fStartX, fTargetX),
             CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y,
                                   static_cast<CGUIEasing::EasingType_t>(iEasingY), fStartY, fTargetY)});
    }
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

void CGUIAnimationMove::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    rkWriter.WriteCommentTag("XPosition");
    WriteEasedEntry(GetAnimatedAttribute(0), "StartPos", "TargetPos");
    rkWriter.WriteCommentTag("/XPosition");
    rkWriter.WriteCommentTag("YPosition");
    WriteEasedEntry(GetAnimatedAttribute(1), "StartPos", "TargetPos");
    rkWriter.WriteCommentTag("/YPosition");
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
