#pragma once

#include "core/CGUICommand.h"

// The resource table a resource-set switch reloads; other values do nothing.
enum ResourceType_t : int
{
    RESOURCETYPE_IMAGES = 0,
    RESOURCETYPE_FONTS = 1,
    RESOURCETYPE_SOUNDS = 2,
    RESOURCETYPE_TEXTS = 3,
    RESOURCETYPE_GLOBALPROPERTIES = 4,
    RESOURCETYPE_GENERALRESOURCES = 5
};

// Reloads one kind of resource table from another list file (a night theme, a
// language).
class CGUISwitchResourceSetsCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -8;

    CGUISwitchResourceSetsCmd();
    CGUISwitchResourceSetsCmd(ResourceType_t eResourceType, Zt_String kResourceSetName);

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    void Switch();

    ResourceType_t m_eResourceType;
    Zt_String m_kResourceSetName;
    // For the lines about the language file it names.
    ReadAt_t m_kReadAt;
};
