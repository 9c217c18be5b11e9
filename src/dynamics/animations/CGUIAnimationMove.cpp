/*
 * Slides a GUI object by keeping two animated attributes, x first and y second, which the
 * constructors, the setters and the stream reader all fill. InitAttributes puts the start values
 * on the object, and each later step goes to the base class's ApplyAttributeStep. DrivesAttribute
 * tells which entries may touch the object. Streams are written in the tagged layout, while the
 * older untagged one can still be read.
 */
#include "dynamics/animations/CGUIAnimationMove.h"

#include "core/CGUIObject.h"
#include "dynamics/animations/AnimatedAttributeStream.h"

namespace
{
// Version 3 is the first with tagged entries; ReadFromStream takes version 2 through its untagged
// layout.
const unsigned int cuiVersion = 3;
const unsigned int cuiOldestVersion = 2;
// Indexed like the entries and shared by reader and writer, so both use the same tag for a
// coordinate.
const char* const cpcEntryTags[2] = {"XPosition", "YPosition"};
} // namespace

// With easing none on both entries neither coordinate is driven, and SetStartPos or SetTargetPos
// alone does not change that, since they leave the easing as it is.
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
    // The position is sampled once, here, so moving the object afterwards does not shift the
    // start. An object at x 30 starts from 30 whatever fStartX says; with a null object the passed
    // values stand.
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
    // The index itself becomes the attribute, so the entry order must match the enum. It is set
    // even when the result is false, so callers must check the result before using it.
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
        // An entry without easing is skipped: with start (0, 50) and easing on y alone, an object
        // at (30, 40) goes to (30, 50).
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
    // Filled locally and handed over together, so the animation's own entries are replaced only
    // after both have been read.
    CGUIAnimatedAttribute akEntries[2] = {
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_X, CGUIEasing::EASING_NONE, 0, 0),
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_Y, CGUIEasing::EASING_NONE, 0, 0)};
    if (uiVersion >= 3)
    {
        ReadTaggedEntries(akEntries, cpcEntryTags, "StartPos", "TargetPos");
    }
    else
    {
        // Version 2 groups the values by kind, not by coordinate. The first number in a row picks
        // the entry, so StartYPos lands in entry 1.
        static const UntaggedValue_t s_akLayout[6] = {
            {0, UntaggedValue_t::EASING, "EasingTypeX"}, {1, UntaggedValue_t::EASING, "EasingTypeY"},
            {0, UntaggedValue_t::START, "StartXPos"},    {1, UntaggedValue_t::START, "StartYPos"},
            {0, UntaggedValue_t::TARGET, "TargetXPos"},  {1, UntaggedValue_t::TARGET, "TargetYPos"}};
        ReadUntaggedEntries(akEntries, s_akLayout);
    }
    SetAnimatedAttributes({akEntries[0], akEntries[1]});
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

void CGUIAnimationMove::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    // The class ID belongs to the header written above, so the base part is written without one.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    for (unsigned int i = 0; i < 2; ++i)
    {
        WriteTaggedEntry(GetAnimatedAttribute(i), cpcEntryTags[i], "StartPos", "TargetPos");
    }
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
