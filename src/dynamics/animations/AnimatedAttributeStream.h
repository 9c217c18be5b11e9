#pragma once

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/animations/CGUIAnimatedAttribute.h"

// One entry streamed as "EasingType" and its start and target values under the
// given tags, as several animations store them.
inline CGUIAnimatedAttribute ReadEasedEntry(CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute,
                                            const char* pcStartTag, const char* pcTargetTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const CGUIEasing::EasingType_t eEasing = CGUIEasing::ReadType(rkReader, "EasingType");
    const float fStart = rkReader.ReadFloat(pcStartTag);
    const float fTarget = rkReader.ReadFloat(pcTargetTag);
    return CGUIAnimatedAttribute(eAttribute, eEasing, fStart, fTarget);
}

inline void WriteEasedEntry(const CGUIAnimatedAttribute& rkEntry, const char* pcStartTag,
                            const char* pcTargetTag)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(rkEntry.GetEasingType()), "EasingType");
    rkWriter.WriteFloat(rkEntry.GetStartValue(), pcStartTag);
    rkWriter.WriteFloat(rkEntry.GetTargetValue(), pcTargetTag);
}

// Two entries, each inside its own comment tag, as the move and size animations
// store them.
inline void ReadTaggedEntries(CGUIAnimatedAttribute (&akEntries)[2], const char* const (&apcTags)[2],
                              const char* pcStartTag, const char* pcTargetTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    for (unsigned int i = 0; i < 2; ++i)
    {
        rkReader.DeleteCommentTag(apcTags[i]);
        akEntries[i] = ReadEasedEntry(akEntries[i].GetAttributeType(), pcStartTag, pcTargetTag);
        rkReader.DeleteCommentTag(Zt_String("/") + apcTags[i]);
    }
}

inline void WriteTaggedEntry(const CGUIAnimatedAttribute& rkEntry, const char* pcTag, const char* pcStartTag,
                             const char* pcTargetTag)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(pcTag);
    WriteEasedEntry(rkEntry, pcStartTag, pcTargetTag);
    rkWriter.WriteCommentTag(Zt_String("/") + pcTag);
}

// One value of an older, untagged layout: the entry it belongs to, which of its
// values it is and its tag.
struct UntaggedValue_t
{
    enum Field_t
    {
        EASING,
        START,
        TARGET
    };
    unsigned int m_uiEntry;
    Field_t m_eField;
    const char* m_pcTag;
};

// Reads the six values of two entries in the order the layout gives.
inline void ReadUntaggedEntries(CGUIAnimatedAttribute (&akEntries)[2], const UntaggedValue_t (&akLayout)[6])
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    for (const UntaggedValue_t& rkValue : akLayout)
    {
        CGUIAnimatedAttribute& rkEntry = akEntries[rkValue.m_uiEntry];
        switch (rkValue.m_eField)
        {
        case UntaggedValue_t::EASING:
            rkEntry.SetEasingType(CGUIEasing::ReadType(rkReader, rkValue.m_pcTag));
            break;
        case UntaggedValue_t::START:
            rkEntry.SetStartValue(rkReader.ReadFloat(rkValue.m_pcTag));
            break;
        case UntaggedValue_t::TARGET:
            rkEntry.SetTargetValue(rkReader.ReadFloat(rkValue.m_pcTag));
            break;
        }
    }
}
