/*
 * Eases up to five attributes of one object, where the slot number ties everything together: entry
 * i of the base class, m_aeAttributeTypes[i], m_abEnabled[i] and XMLTAG_ATTRIBUTES[i] all describe
 * the same attribute. InitSlots sets up this pairing for every constructor, and callers then
 * adjust easing, values and flags slot by slot or copy a whole object state as start or target.
 * During a run ApplyAnimation passes the elapsed time to ApplyAttributeStep, and DrivesAttribute
 * tells which slots take part and what they change. The stream stores all five slots in order,
 * while the older layout starts with a count.
 */
#include "dynamics/animations/CGUIAnimationStdGUIObject.h"

#include "core/CGUIObject.h"
#include "dynamics/animations/AnimatedAttributeStream.h"

// The order must match the slot numbers, because reading and writing pick the tag by slot.
const Zt_String CGUIAnimationStdGUIObject::XMLTAG_ATTRIBUTES[CGUIAnimationStdGUIObject::cuiNOFSlots] = {
    Zt_String("XPosition"), Zt_String("YPosition"), Zt_String("Width"), Zt_String("Height"),
    Zt_String("Alpha")};

namespace
{
const unsigned int cuiVersion = 2;
} // namespace

CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject() : CGUIAnimation()
{
    const CGUIEasing::EasingType_t aeLinear[cuiNOFSlots] = {
        CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR,
        CGUIEasing::EASING_LINEAR, CGUIEasing::EASING_LINEAR};
    InitSlots(aeLinear);
}

// With both ends equal there is nothing to ease between until a caller changes one of them. A null
// object leaves both ends at the 0 that InitSlots gave them, so InitSlots has to run first, also
// because the entries do not exist before it.
CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject(
    CGUIObject* pkObject, const CGUIEasing::EasingType_t& eEasingX, const CGUIEasing::EasingType_t& eEasingY,
    const CGUIEasing::EasingType_t& eEasingWidth, const CGUIEasing::EasingType_t& eEasingHeight,
    const CGUIEasing::EasingType_t& eEasingAlpha, const unsigned int& uiDuration,
    const unsigned int& uiStepTime)
    : CGUIAnimation(pkObject, uiDuration, uiStepTime, false)
{
    const CGUIEasing::EasingType_t aeEasing[cuiNOFSlots] = {eEasingX, eEasingY, eEasingWidth, eEasingHeight,
                                                            eEasingAlpha};
    InitSlots(aeEasing);
    SetStartValues(pkObject);
    SetTargetValues(pkObject);
}

CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject(CGUIObject* pkObject,
                                                     const CGUIEasing::EasingType_t& eEasing,
                                                     const unsigned int& uiDuration,
                                                     const unsigned int& uiStepTime)
    : CGUIAnimationStdGUIObject(pkObject, eEasing, eEasing, eEasing, eEasing, eEasing, uiDuration, uiStepTime)
{
}

// The list is emptied first because entries are appended, and slot i has to end up as entry i. The
// cast relies on the attribute enumeration beginning with x, y, width, height and alpha in slot
// order.
void CGUIAnimationStdGUIObject::InitSlots(const CGUIEasing::EasingType_t (&aeEasing)[cuiNOFSlots])
{
    SetStreamName(Zt_String("GUIAnimationStdGUIObject"));
    RemoveAnimatedAttributes();
    for (unsigned int i = 0; i < cuiNOFSlots; ++i)
    {
        m_aeAttributeTypes[i] = static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(i);
        m_abEnabled[i] = true;
        AddAnimatedAttribute(CGUIAnimatedAttribute(m_aeAttributeTypes[i], aeEasing[i], 0.0f, 0.0f));
    }
}

// Reads through the pointer without a test, and any slot other than 0 to 3 yields alpha. Callers
// therefore check the object and keep the slot below cuiNOFSlots.
float CGUIAnimationStdGUIObject::ObjectAttribute(const CGUIObject* pkObject, unsigned int uiSlot)
{
    switch (uiSlot)
    {
    case 0:
        return pkObject->GetRelXPos();
    case 1:
        return pkObject->GetRelYPos();
    case 2:
        return pkObject->GetWidth();
    case 3:
        return pkObject->GetHeight();
    default:
        return static_cast<float>(pkObject->GetAlpha());
    }
}

// Overwrites the start of all five slots, enabled or not; a null object leaves the old values in
// place.
void CGUIAnimationStdGUIObject::SetStartValues(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < cuiNOFSlots; ++i)
    {
        GetAnimatedAttribute(i).SetStartValue(ObjectAttribute(pkObject, i));
    }
}

// Together with SetStartValues this records a change as two snapshots. Calling SetStartValues with
// x at 10, moving the object to 60 and calling this gives slot 0 a run from 10 to 60.
void CGUIAnimationStdGUIObject::SetTargetValues(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < cuiNOFSlots; ++i)
    {
        GetAnimatedAttribute(i).SetTargetValue(ObjectAttribute(pkObject, i));
    }
}

float CGUIAnimationStdGUIObject::GetAnimatedObjectNthAttribute(const unsigned int& uiSlot) const
{
    const CGUIObject* pkObject = GetAnimatedObject();
    return pkObject == nullptr || uiSlot >= cuiNOFSlots ? 0.0f : ObjectAttribute(pkObject, uiSlot);
}

// Works whether or not the slot is enabled, as the flag matters to the animation steps alone. A
// slot above 4 changes no attribute, yet the object is still invalidated.
void CGUIAnimationStdGUIObject::SetAnimatedObjectNthAttribute(const unsigned int& uiSlot, const float& fValue)
{
    if (GetAnimatedObject() == nullptr)
    {
        return;
    }
    if (uiSlot < cuiNOFSlots)
    {
        SetObjectAttribute(m_aeAttributeTypes[uiSlot], fValue);
    }
    GetAnimatedObject()->InvalidateArea();
}

CGUIEasing::EasingType_t CGUIAnimationStdGUIObject::GetEasingForNthAttribute(const unsigned int& uiSlot)
{
    return GetAnimatedAttribute(uiSlot).GetEasingType();
}

void CGUIAnimationStdGUIObject::SetEasingForNthAttribute(const unsigned int& uiSlot,
                                                         const CGUIEasing::EasingType_t& eEasing)
{
    GetAnimatedAttribute(uiSlot).SetEasingType(eEasing);
}

float CGUIAnimationStdGUIObject::GetStartValueForNthAttribute(const unsigned int& uiSlot)
{
    return GetAnimatedAttribute(uiSlot).GetStartValue();
}

void CGUIAnimationStdGUIObject::SetStartValueForNthAttribute(const unsigned int& uiSlot, const float& fValue)
{
    GetAnimatedAttribute(uiSlot).SetStartValue(fValue);
}

float CGUIAnimationStdGUIObject::GetTargetValueForNthAttribute(const unsigned int& uiSlot)
{
    return GetAnimatedAttribute(uiSlot).GetTargetValue();
}

void CGUIAnimationStdGUIObject::SetTargetValueForNthAttribute(const unsigned int& uiSlot, const float& fValue)
{
    GetAnimatedAttribute(uiSlot).SetTargetValue(fValue);
}

// The flags are a plain array without the lookup that guards the entries, so the range is checked
// here and a slot above 4 is ignored instead of throwing.
void CGUIAnimationStdGUIObject::SetEnabledNthAttribute(const unsigned int& uiSlot, const bool& bEnabled)
{
    if (uiSlot < cuiNOFSlots)
    {
        m_abEnabled[uiSlot] = bEnabled;
    }
}

bool CGUIAnimationStdGUIObject::GetEnabledNthAttribute(const unsigned int& uiSlot) const
{
    return uiSlot < cuiNOFSlots && m_abEnabled[uiSlot];
}

// The flag alone decides. Unlike in CGUIAnimationSize, an enabled slot whose easing is EASING_NONE
// still counts as driven. reTarget stays untouched for an index above 4.
bool CGUIAnimationStdGUIObject::DrivesAttribute(unsigned int uiIndex,
                                                const CGUIAnimatedAttribute& /*rkEntry*/,
                                                CGUIAnimatedAttribute::AnimatedAttribute_t& reTarget) const
{
    if (uiIndex >= cuiNOFSlots)
    {
        return false;
    }
    reTarget = m_aeAttributeTypes[uiIndex];
    return m_abEnabled[uiIndex];
}

void CGUIAnimationStdGUIObject::ApplyAnimation(unsigned int uiElapsed)
{
    ApplyAttributeStep(uiElapsed);
}

void CGUIAnimationStdGUIObject::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiVersion, 0);
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(GetStreamName());
    if (uiVersion >= 2)
    {
        for (unsigned int i = 0; i < cuiNOFSlots; ++i)
        {
            rkReader.DeleteCommentTag(XMLTAG_ATTRIBUTES[i]);
            m_abEnabled[i] = rkReader.ReadBool("Enabled");
            // The attribute comes from the slot, not from the stream, so a loaded entry cannot end
            // up driving a different attribute.
            GetAnimatedAttribute(i) = ReadEasedEntry(m_aeAttributeTypes[i], "StartValue", "TargetValue");
            rkReader.DeleteCommentTag(Zt_String("/") + XMLTAG_ATTRIBUTES[i]);
        }
    }
    else
    {
        // More than five fail at the sixth: the entry lookup throws.
        const int iCount = rkReader.ReadInt("NumOfAttr");
        // Slots beyond the count keep the entry and flag they had: a count of 3 replaces and
        // enables slots 0 to 2 and leaves 3 and 4 alone. A count of 0 or less reads no entries.
        for (int i = 0; i < iCount; ++i)
        {
            const unsigned int uiSlot = static_cast<unsigned int>(i);
            const CGUIAnimatedAttribute kRead =
                ReadEasedEntry(uiSlot < cuiNOFSlots ? m_aeAttributeTypes[uiSlot]
                                                    : CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_NONE,
                               "StartValue", "TargetValue");
            // This lookup must come before the flag is written. For slot 5 it throws, which keeps
            // the next line from writing past the end of m_abEnabled.
            GetAnimatedAttribute(uiSlot) = kRead;
            m_abEnabled[uiSlot] = true;
        }
    }
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

void CGUIAnimationStdGUIObject::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    // Disabled slots are written too, with their values. The layout has no count, so the reader
    // expects all five.
    for (unsigned int i = 0; i < cuiNOFSlots; ++i)
    {
        rkWriter.WriteCommentTag(XMLTAG_ATTRIBUTES[i]);
        rkWriter.WriteBool(m_abEnabled[i], "Enabled");
        WriteEasedEntry(GetAnimatedAttribute(i), "StartValue", "TargetValue");
        rkWriter.WriteCommentTag(Zt_String("/") + XMLTAG_ATTRIBUTES[i]);
    }
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
