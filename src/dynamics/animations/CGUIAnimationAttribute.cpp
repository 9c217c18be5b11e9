/*
 * Eases a single attribute of an object and streams that setting. Each timer step comes in through
 * ApplyAnimation and goes to the base's ApplyAttributeStep, which asks DrivesAttribute about each
 * entry; only the first can pass. Both constructors add one entry and ReadFromStream replaces it,
 * so index 0 exists whenever WriteToStream asks for it.
 */
#include "dynamics/animations/CGUIAnimationAttribute.h"

#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const unsigned int cuiVersion = 1;
const unsigned int cuiStepTime = 10;
} // namespace

CGUIAnimationAttribute::CGUIAnimationAttribute() : CGUIAnimation()
{
    SetStreamName(Zt_String("GUIAnimationAttribute"));
    // An inert entry that keeps index 0 valid, so writing before reading does not throw. Its
    // easing type of NONE keeps it from being applied.
    AddAnimatedAttribute(CGUIAnimatedAttribute());
}

CGUIAnimationAttribute::CGUIAnimationAttribute(CGUIObject* pkObject, const unsigned int& uiDuration,
                                               const CGUIAnimatedAttribute::AnimatedAttribute_t& eAttribute,
                                               const CGUIEasing::EasingType_t& eEasing, const float& fStart,
                                               const float& fTarget)
    : CGUIAnimation(pkObject, uiDuration, cuiStepTime, false)
{
    SetStreamName(Zt_String("GUIAnimationAttribute"));
    AddAnimatedAttribute(CGUIAnimatedAttribute(eAttribute, eEasing, fStart, fTarget));
}

bool CGUIAnimationAttribute::DrivesAttribute(unsigned int uiIndex, const CGUIAnimatedAttribute& rkEntry,
                                             CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const
{
    // The target is set even when the result is false. An entry with an easing type but attribute
    // NONE passes, and SetObjectAttribute then ignores it.
    reTarget = rkEntry.GetAttributeType();
    return uiIndex == 0 && rkEntry.GetEasingType() != CGUIEasing::EASING_NONE;
}

void CGUIAnimationAttribute::ApplyAnimation(unsigned int uiElapsed)
{
    ApplyAttributeStep(uiElapsed);
}

// Shows the object before the observers are told, so an observer that hides it in response has the
// last word.
void CGUIAnimationAttribute::OnStatusChanged(AnimationStatus_t eStatus)
{
    if (eStatus != ANIMATION_RUNNING && GetAnimatedObject() != nullptr)
    {
        GetAnimatedObject()->SetInvisible(false);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationAttribute::ReadFromStream()
{
    // This class's header comes before the base block and its own tagged values after it, the
    // order in which WriteToStream nests them.
    ReadStreamingHeader(cuiVersion, 0);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(GetStreamName());
    // The two bounds are the lowest and highest enum values, so an attribute added after ALPHA
    // needs a new upper bound here.
    const CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute =
        rkReader.ReadChoice("TargetAttribute", CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_NONE,
                            CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA);
    const CGUIEasing::EasingType_t eEasing = CGUIEasing::ReadType(rkReader, "EasingType");
    const float fStart = rkReader.ReadFloat("StartValue");
    const float fTarget = rkReader.ReadFloat("TargetValue");
    // Replaces the constructor's entry. If this one were merely added it would get index 1, which
    // DrivesAttribute turns down.
    SetAnimatedAttributes({CGUIAnimatedAttribute(eAttribute, eEasing, fStart, fTarget)});
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

void CGUIAnimationAttribute::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    // The class ID is already out with the header above, so the base block is written without one.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The tags are made from the stream name set in the constructors, so another name also changes
    // the written file.
    rkWriter.WriteCommentTag(GetStreamName());
    const CGUIAnimatedAttribute& rkEntry = GetAnimatedAttribute(0);
    rkWriter.WriteInt(static_cast<int>(rkEntry.GetAttributeType()), "TargetAttribute");
    rkWriter.WriteInt(static_cast<int>(rkEntry.GetEasingType()), "EasingType");
    rkWriter.WriteFloat(rkEntry.GetStartValue(), "StartValue");
    rkWriter.WriteFloat(rkEntry.GetTargetValue(), "TargetValue");
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
