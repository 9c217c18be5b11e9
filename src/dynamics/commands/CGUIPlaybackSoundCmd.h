#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"

// Plays a sound resource; holds one request of it in the resource manager while
// it holds a sound ID it requested.
class CGUIPlaybackSoundCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -3;

    CGUIPlaybackSoundCmd();
    explicit CGUIPlaybackSoundCmd(SoundResource_t eSoundID);
    // Registers the file as a dynamic sound.
    explicit CGUIPlaybackSoundCmd(const Zt_String& kPath);
    ~CGUIPlaybackSoundCmd() override;

    SoundResource_t GetSoundID() const { return m_eSoundID; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    void Init();

    SoundResource_t m_eSoundID;
};
