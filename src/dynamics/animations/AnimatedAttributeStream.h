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
    const CGUIEasing::EasingType_t eEasing =
        static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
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
