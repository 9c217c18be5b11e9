#pragma once

#include "core/ResourceIDs.h"

class Zt_String;

// The abstract sound service: sound slots by ID (0 the dummy) with load, play, stop,
// pause, resume and a volume from 0 to 100.
class CSndWrap
{
public:
    CSndWrap();

    static void DeleteInstance();

    virtual unsigned char GetVolume() = 0;
    virtual bool PauseSnd(const SoundResource_t& eSound) = 0;
    virtual bool PlaySnd(const SoundResource_t& eSound, unsigned int uiFlags) = 0;
    virtual bool ResumeSnd(const SoundResource_t& eSound) = 0;
    virtual bool SetVolume(unsigned char ucVolume) = 0;
    virtual bool StopSnd(const SoundResource_t& eSound) = 0;
    virtual unsigned int GetNOFSounds() { return static_cast<unsigned int>(m_iNOFSounds); }
    virtual ~CSndWrap();
    virtual bool SetNOFSounds(unsigned int /*uiCount*/) { return false; }
    virtual void LoadSnd(const Zt_String& kPath, const SoundResource_t& eSound, unsigned int uiFlags) = 0;
    virtual void UnloadSnd(const SoundResource_t& eSound) = 0;

protected:
    int m_iNOFSounds;

private:
    CSndWrap(const CSndWrap&) = delete;
    CSndWrap& operator=(const CSndWrap&) = delete;
};
