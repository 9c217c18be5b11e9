/*
 * Steps an object's width and height between stored start and target values and moves these
 * settings to and from a stream. Both constructors and ReadFromStream hand the base class two
 * entries, width first and height second, and the other methods rely on that order:
 * DrivesAttribute turns the index into the attribute, and WriteToStream picks the tag by it.
 * ApplyAnimation leaves the sizing to ApplyAttributeStep and adds the shift that holds the centre.
 * Reading knows three layouts, while writing produces the newest one.
 */
#include "dynamics/animations/CGUIAnimationSize.h"

#include "core/CGUIObject.h"
#include "dynamics/animations/AnimatedAttributeStream.h"

namespace
{
const unsigned int cuiVersion = 4;
const unsigned int cuiOldestVersion = 2;
const char* const cpcEntryTags[2] = {"Width", "Height"};

// The easing arrives as an int so that callers can pass a plain 0, which would not convert to the
// enumeration by itself.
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

// The target follows from the index, not from the attribute stored in the entry, so width and
// height must stay neighbours in the enumeration. reTarget is written before the index is checked;
// it has a meaning only when the result is true.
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
    // The old size has to be taken before the step overwrites it.
    const float fOldWidth = m_bKeepCenterPosition ? pkObject->GetWidth() : 0.0f;
    const float fOldHeight = m_bKeepCenterPosition ? pkObject->GetHeight() : 0.0f;
    ApplyAttributeStep(uiElapsed);
    if (m_bKeepCenterPosition)
    {
        // Half of the growth is taken off the position. A width going from 100 to 120 moves x from
        // 50 to 40, so the centre stays at 100. The size is read back from the object, so an axis
        // that did not change gives a difference of 0 and no shift.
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
    CGUIAnimatedAttribute akEntries[2] = {Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_WIDTH, 0, 0, 0),
                                          Entry(CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_HEIGHT, 0, 0, 0)};
    if (uiVersion >= 4)
    {
        ReadTaggedEntries(akEntries, cpcEntryTags, "StartValue", "TargetValue");
    }
    else
    {
        // Version 3 keeps each entry together, version 2 each kind of value.
        static const UntaggedValue_t s_akLayout3[6] = {
            {0, UntaggedValue_t::EASING, "EasingTypeWidth"}, {0, UntaggedValue_t::START, "StartWidth"},
            {0, UntaggedValue_t::TARGET, "TargetWidth"},     {1, UntaggedValue_t::EASING, "EasingTypeHeight"},
            {1, UntaggedValue_t::START, "StartHeight"},      {1, UntaggedValue_t::TARGET, "TargetHeight"}};
        static const UntaggedValue_t s_akLayout2[6] = {
            {0, UntaggedValue_t::EASING, "EasingTypeWidth"}, {1, UntaggedValue_t::EASING, "EasingTypeHeight"},
            {0, UntaggedValue_t::START, "StartWidth"},       {1, UntaggedValue_t::START, "StartHeight"},
            {0, UntaggedValue_t::TARGET, "TargetWidth"},     {1, UntaggedValue_t::TARGET, "TargetHeight"}};
        // Anything below 4 other than 3 is read in the version 2 order. Each row names the entry,
        // the kind of value and its tag, and the rows stand in stream order.
        ReadUntaggedEntries(akEntries, uiVersion == 3 ? s_akLayout3 : s_akLayout2);
    }
    SetAnimatedAttributes({akEntries[0], akEntries[1]});
    m_bKeepCenterPosition = rkReader.ReadBool("KeepCenterPosition");
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

void CGUIAnimationSize::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    // A class ID, if wanted, belongs to the header of this class, so the base part is told to
    // leave it out.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    for (unsigned int i = 0; i < 2; ++i)
    {
        WriteTaggedEntry(GetAnimatedAttribute(i), cpcEntryTags[i], "StartValue", "TargetValue");
    }
    rkWriter.WriteBool(m_bKeepCenterPosition, "KeepCenterPosition");
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
