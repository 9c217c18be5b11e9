#pragma once

#include "wrappers/CSndWrap.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

struct Mix_Chunk;
class Zt_File;

// Sounds decoded by SDL2_mixer into chunks and played on 16 mixer channels under one
// global volume.
class CSndWrapSDL : public CSndWrap
{
public:
    // One sound slot.
    struct SoundData_t
    {
        // The channel the sound was last started on, kept after it finished; -1 = none.
        int m_iChannel = -1;
        // Owned; null = not loaded.
        Mix_Chunk* m_pkChunk = nullptr;
        // The file a load of the empty slot last tried, kept until unloading: the file handler
        // knows whether it failed, and a failed file is named once, not at every play.
        Zt_String m_kFile;
    };

    static const int ciNOFChannels = 16;

    // Does nothing when the registry already holds a sound wrapper.
    static void CreateInstance();

    CSndWrapSDL();
    ~CSndWrapSDL() override;

    // Opens the audio device; a failure is logged and leaves the wrapper silent.
    bool Init();
    // Unloads every sound and closes the audio device.
    bool DeInit();

    unsigned char GetVolume() override;
    bool PauseSnd(const SoundResource_t& eSound) override;
    bool PlaySnd(const SoundResource_t& eSound, unsigned int uiFlags) override;
    bool ResumeSnd(const SoundResource_t& eSound) override;
    bool SetVolume(unsigned char ucVolume) override;
    bool StopSnd(const SoundResource_t& eSound) override;
    // Grows the table when needed; it never shrinks.
    bool SetNOFSounds(unsigned int uiCount) override;
    void LoadSnd(const Zt_String& kPath, const SoundResource_t& eSound, unsigned int uiFlags) override;
    void UnloadSnd(const SoundResource_t& eSound) override;

protected:
    // Decodes the whole file, opened as kPath, into the slot's chunk; false when nothing came out,
    // logged unless a line has named the file.
    bool DecodeFile(Zt_File& rkFile, const Zt_String& kPath, SoundData_t& rkEntry);
    // Null for an ID outside the table.
    SoundData_t* GetEntry(const SoundResource_t& eSound);

    Zt_TArray<SoundData_t> m_kSounds;

private:
    // The entry when the sound is loaded and has a valid channel; otherwise logs with the
    // operation's name and returns null.
    SoundData_t* GetPlayedEntry(const SoundResource_t& eSound, const char* pcOperation);
    // Waits on the GUI thread until the channel (-1: every channel) is silent.
    static void WaitWhilePlaying(int iChannel);
    // DecodeFile without the message; SDL's error text tells why it failed.
    static bool DecodeChunk(Zt_File& rkFile, SoundData_t& rkEntry);
};
