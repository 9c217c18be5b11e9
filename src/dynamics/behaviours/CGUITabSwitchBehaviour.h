#pragma once

#include "core/CGUIBehaviourDecorator.h"
#include "core/ReadAt.h"
#include "core/ResourceIDs.h"

// On a click, shows one child of a container and hides all the others.
class CGUITabSwitchBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr int BEHAVIOUR_CLASS_ID = -8;

    CGUITabSwitchBehaviour();
    CGUITabSwitchBehaviour(const ObjectHandle_t& eContainerID, const ObjectHandle_t& eTargetObjectID);

    CGUIBehaviourDecorator* Clone() const override;
    bool DoClick(const float& fX, const float& fY) override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;

private:
    // Once for the behaviour: the line kWhat about the IDs, with where they were read.
    // kPlace: where the ID it names stands, as ReadAt_t::m_kPlace gives it.
    void NameWhatIsNotThere(const Zt_String& kWhat, const Zt_String& kPlace);

    ObjectHandle_t m_eContainerID;
    ObjectHandle_t m_eTargetObjectID;
    // Where the target's ID stands, and where the container's.
    ReadAt_t m_kReadAt;
    Zt_String m_kContainerAt;
    bool m_bNamed = false;
};
