#pragma once

#include "core/CGUICommand.h"
#include "core/ResourceIDs.h"

#include <thread>

// Plays a sound resource; holds one request of it in the resource manager while
// it holds a sound ID it requested. The resources belong to the GUI thread: a command
// built in code makes its request in its first run, so that any thread may build it.
class CGUIPlaybackSoundCmd : public CGUICommand
{
public:
    static constexpr int COMMAND_CLASS_ID = -3;

    CGUIPlaybackSoundCmd();
    explicit CGUIPlaybackSoundCmd(SoundResource_t eSoundID);
    // The file is registered as a dynamic sound in the first run.
    explicit CGUIPlaybackSoundCmd(const Zt_String& kPath);
    // Let go on another thread than the one that requested, it hands the release over to the queue.
    ~CGUIPlaybackSoundCmd() override;

    // 0 for a command built with a path until its first run.
    SoundResource_t GetSoundID() const { return m_eSoundID; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void Do() override;

private:
    void Init();
    void Request();
    void Free();

    SoundResource_t m_eSoundID;
    // The file of a command built with a path, until its first run registers it.
    Zt_String m_kPath;
    bool m_bRequested;
    std::thread::id m_kRequestedOn;
};
