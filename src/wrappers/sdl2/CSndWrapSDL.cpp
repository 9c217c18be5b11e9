/*
 * Plays short sounds through SDL2_mixer from a table of slots indexed by sound ID. Loading opens a
 * file through the resource file handler, decodes it into a chunk and stores that in the slot;
 * playing looks for a free mixer channel and notes its number in the slot, which stopping, pausing
 * and resuming then rely on. The table is sized before the audio device is opened, so ID lookups
 * work even when the device could not be opened. Going down, the chunks are freed before the mixer
 * closes, and the mixer closes before SDL's audio subsystem.
 */
#include "wrappers/sdl2/CSndWrapSDL.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstring>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "zt/StringOperations.h"
#include "zt/Zt_File.h"
#include "zt/Zt_Memory.h"
#include "zt/Zt_String.h"
#include "zt/Zt_Time.h"
#include <new>

using GUIServices::LogError;

namespace
{
Zt_String IDText(const SoundResource_t& eSound)
{
    return Zt_String(static_cast<int>(eSound));
}

// Rejects -1 above all: the slots use it for "no channel", while SDL_mixer takes it to mean every
// channel, so passing it on would stop or pause all sounds at once.
bool IsChannel(int iChannel)
{
    return iChannel >= 0 && iChannel < CSndWrapSDL::ciNOFChannels;
}
} // namespace

void CSndWrapSDL::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasSndWrap())
    {
        return;
    }
    // The constructor drops the result of Init, so a wrapper whose device failed to open is
    // registered as well.
    CSndWrapSDL* pkWrap = new (std::nothrow) CSndWrapSDL();
    if (pkWrap != nullptr)
    {
        rkRegistry.SetSndWrap(pkWrap);
    }
}

CSndWrapSDL::CSndWrapSDL()
{
    Init();
}

CSndWrapSDL::~CSndWrapSDL()
{
    DeInit();
}

bool CSndWrapSDL::Init()
{
    // Comes before any audio call that can fail, so that GetEntry has a table to check IDs against
    // even after a failed start.
    if (!m_kSounds.SetQuantity(static_cast<unsigned int>(m_iNOFSounds), false))
    {
        return false;
    }
    for (unsigned int i = 0; i < m_kSounds.GetQuantity(); ++i)
    {
        m_kSounds[i] = SoundData_t();
    }

    // Starts no subsystem, and a failure is only logged: the audio subsystem below decides whether
    // Init goes on.
    if (SDL_Init(0) == -1)
    {
        LogError(Zt_String("CGfxWrapVorblinux::CSndWrapSDL: SDL_Init() failed: ") + SDL_GetError() + ".\n");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        LogError(Zt_String("CSndWrapSDL::Init: SDL sound init failed: ") + SDL_GetError() + "\n");
        return false;
    }
    // 44100 Hz, signed 16-bit little-endian, stereo, in blocks of 2048 sample frames: 2048 / 44100
    // is about 46 ms, roughly the delay before a started sound is heard.
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) != 0)
    {
        LogError(Zt_String("CSndWrapSDL::Init: SDL_mixer open failed: ") + Mix_GetError() + "\n");
        return false;
    }
    // SDL_mixer starts with 8 channels, while PlaySnd goes through ciNOFChannels of them. The call
    // returns how many there are now, so any other number is a failure.
    if (Mix_AllocateChannels(ciNOFChannels) != ciNOFChannels)
    {
        LogError(Zt_String("CSndWrapSDL::Init: mixer channel allocation failed: ") + Mix_GetError() + "\n");
        return false;
    }
    int iFrequency = 0;
    Uint16 usFormat = 0;
    int iChannels = 0;
    // Asked only to confirm that the device is open, which a result of 0 denies; the three values
    // are not used further.
    if (Mix_QuerySpec(&iFrequency, &usFormat, &iChannels) == 0)
    {
        LogError(Zt_String("CSndWrapSDL::Init: Mix_QuerySpec() failed: ") + Mix_GetError() + "\n");
        return false;
    }
    return true;
}

bool CSndWrapSDL::DeInit()
{
    // The whole table, not only the counted sounds: a smaller count leaves loaded slots
    // behind it.
    for (unsigned int i = 0; i < m_kSounds.GetQuantity(); ++i)
    {
        UnloadSnd(SoundResource_t(static_cast<int>(i)));
    }
    // After the chunks are freed, and in the reverse order of Init: first the mixer's device, then
    // the SDL subsystem beneath it.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return true;
}

// Checks against the size of the table, not the number of sounds set: after a table of 50 is set
// to 20 sounds, ID 35 still finds its slot and can be unloaded. Don't hold the pointer across
// SetNOFSounds, which resizes the table.
CSndWrapSDL::SoundData_t* CSndWrapSDL::GetEntry(const SoundResource_t& eSound)
{
    const int iID = static_cast<int>(eSound);
    if (iID < 0 || static_cast<unsigned int>(iID) >= m_kSounds.GetQuantity())
    {
        return nullptr;
    }
    return &m_kSounds[static_cast<unsigned int>(iID)];
}

bool CSndWrapSDL::SetNOFSounds(unsigned int uiCount)
{
    if (uiCount > m_kSounds.GetQuantity())
    {
        const unsigned int uiOld = m_kSounds.GetQuantity();
        if (!m_kSounds.SetQuantity(uiCount, true))
        {
            return false;
        }
        // Only the added slots are reset, since the old ones may own chunks: growing from 20 to 30
        // touches slots 20 to 29.
        for (unsigned int i = uiOld; i < uiCount; ++i)
        {
            m_kSounds[i] = SoundData_t();
        }
    }
    m_iNOFSounds = static_cast<int>(uiCount);
    return true;
}

bool CSndWrapSDL::SetVolume(unsigned char ucVolume)
{
    if (ucVolume > 100)
    {
        LogError(Zt_String("CSndWrapSDL::SetVolume: Sound level has to be between 0% and 100%.\n"));
        return false;
    }
    // Turns percent into the mixer's 0 to 128, rounded, for all channels: 50 gives 64 and 33 gives
    // 42.24, so 42.
    Mix_Volume(-1, static_cast<int>(static_cast<float>(ucVolume) / 100.0f * 128.0f + 0.5f));
    return true;
}

// A volume of -1 asks without changing; for channel -1 the mixer answers with the average of all
// channels. 0.0078125 is 1/128, so 42 gives 32.8, rounded to 33. Rounding in SetVolume is off by
// at most half a step, 0.39 percent, so a percentage set there comes back unchanged.
unsigned char CSndWrapSDL::GetVolume()
{
    return static_cast<unsigned char>(
        static_cast<int>(static_cast<float>(Mix_Volume(-1, -1)) * 0.0078125f * 100.0f + 0.5f));
}

// A slot that holds a chunk keeps it: the file is still opened, so a missing one is reported, but
// it is closed again undecoded. To replace a sound, unload it first.
void CSndWrapSDL::LoadSnd(const Zt_String& kPath, const SoundResource_t& eSound, unsigned int /*uiFlags*/)
{
    SoundData_t* pkEntry = GetEntry(eSound);
    if (pkEntry == nullptr)
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CGUIResourceFileHandler& rkFiles = rkRegistry.GetResourceFileHandler();
    // With a chunk in place the name must go on naming the file that chunk came from; PlaySnd asks
    // by this name whether the load failed.
    if (pkEntry->m_pkChunk == nullptr)
    {
        pkEntry->m_kFile = kPath;
    }
    Zt_String kWhy;
    Zt_File* pkFile = rkFiles.OpenQuietly(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT, kWhy);
    if (pkFile == nullptr)
    {
        // One line for every sound that plays the file: the file, the sound, where the list names it.
        rkFiles.ReportFailedFile(
            kPath, Zt_String("CSndWrapSDL::LoadRequestedSnd: Could not load sound with id ") +
                       IDText(eSound) + " from the file '" + StringOperations::Quoted(kPath) + "'." +
                       (kWhy.IsEmpty() ? Zt_String(" The file is not there.") : kWhy) +
                       rkRegistry.GetResourceManager().WhereListed(CGUIResourceManager::LIST_SOUNDS,
                                                                   static_cast<int>(eSound)) +
                       "\n");
        return;
    }
    if (pkEntry->m_pkChunk != nullptr)
    {
        rkFiles.Close(pkFile);
        return;
    }
    // The result can be dropped because DecodeFile reports a failure itself. The file must stay
    // open until here, as the decoder may read straight from its memory.
    DecodeFile(*pkFile, kPath, *pkEntry);
    pkFile->Reset();
    rkFiles.Close(pkFile);
}

bool CSndWrapSDL::DecodeFile(Zt_File& rkFile, const Zt_String& kPath, SoundData_t& rkEntry)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    if (!DecodeChunk(rkFile, rkEntry))
    {
        // SDL_mixer shares SDL's error text, so the messages DecodeChunk sets with SDL_SetError
        // arrive here too.
        const char* pcWhy = Mix_GetError();
        const size_t uiLength = std::strlen(pcWhy);
        // Keeps the line from ending a sentence with two full stops; the length is tested first
        // because an empty text has no last character.
        const bool bEnded = uiLength > 0 && pcWhy[uiLength - 1] == '.';
        rkFiles.ReportFailedFile(kPath, Zt_String("CSndWrapSDL::LoadSnd() : MixLoadWav() error: ") + pcWhy +
                                            (bEnded ? "" : ".") + " The file is '" +
                                            StringOperations::Quoted(kPath) + "'.\n");
        return false;
    }
    rkFiles.ForgetFailedFile(kPath);
    return true;
}

// Decodes from the file's own memory where it offers some, else from a temporary copy. Each
// failure leaves a text in SDL's error state, which DecodeFile puts into its message.
bool CSndWrapSDL::DecodeChunk(Zt_File& rkFile, SoundData_t& rkEntry)
{
    const unsigned int uiSize = rkFile.GetFilesize();
    // SDL takes the size of a memory stream as an int, so a larger one would turn negative in the
    // cast below.
    if (uiSize > static_cast<unsigned int>(INT_MAX))
    {
        SDL_SetError("The sound file is too large");
        return false;
    }
    const void* pData = rkFile.GetConstantData();
    unsigned char* pucBuffer = nullptr;
    if (pData == nullptr && uiSize > 0)
    {
        pucBuffer = static_cast<unsigned char*>(Zt_Malloc(uiSize));
        if (pucBuffer == nullptr)
        {
            SDL_OutOfMemory();
            return false;
        }
        rkFile.Reset();
        // Decoding a partly filled buffer would read uninitialised bytes.
        if (rkFile.Read8(pucBuffer, uiSize) != uiSize)
        {
            Zt_Free(pucBuffer);
            SDL_SetError("Could not read the whole sound file");
            return false;
        }
        pData = pucBuffer;
    }
    // The mixer frees the stream; a null stream (an empty file) fails the decoding.
    rkEntry.m_pkChunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(pData, static_cast<int>(uiSize)), 1);
    // The chunk has its own decoded samples by now, so the raw copy can go. The pointer is still
    // null when the file's own memory was decoded.
    Zt_Free(pucBuffer);
    return rkEntry.m_pkChunk != nullptr;
}

void CSndWrapSDL::UnloadSnd(const SoundResource_t& eSound)
{
    SoundData_t* pkEntry = GetEntry(eSound);
    if (pkEntry == nullptr)
    {
        return;
    }
    if (pkEntry->m_pkChunk != nullptr)
    {
        // A sound that never got a channel has nothing to stop: asking would log a fault.
        if (IsChannel(pkEntry->m_iChannel))
        {
            StopSnd(eSound);
        }
        // The mixer halts every channel still playing the chunk before freeing it. That matters
        // for a sound started twice, because the slot knows only its last channel.
        Mix_FreeChunk(pkEntry->m_pkChunk);
        pkEntry->m_pkChunk = nullptr;
    }
    pkEntry->m_iChannel = -1;
    // Without a file name a later PlaySnd no longer finds a failed load behind the empty slot and
    // logs it.
    pkEntry->m_kFile = Zt_String();
}

void CSndWrapSDL::WaitWhilePlaying(int iChannel)
{
    while (Mix_Playing(iChannel) != 0)
    {
        Zt_Wait(10, 0);
    }
}

// While anything is playing, the flags are tried in the order 0x10 (halt everything), 0x08 (leave
// it and start nothing), 0x04 (wait for silence), and the first one set wins: 0x18 acts as 0x10.
// With none of them the sound is mixed in. Low bits of exactly 1 make the call wait until the new
// sound has ended, so 0x05 waits both before and after.
bool CSndWrapSDL::PlaySnd(const SoundResource_t& eSound, unsigned int uiFlags)
{
    SoundData_t* pkEntry = GetEntry(eSound);
    if (pkEntry == nullptr || pkEntry->m_pkChunk == nullptr)
    {
        // A file that failed, or an ID a description named outside the list, is named already.
        const bool bNamed =
            pkEntry == nullptr
                ? CGUIResourceManager::WasNamedUnlisted(CGUIResourceManager::LIST_SOUNDS, eSound)
                : !pkEntry->m_kFile.IsEmpty() &&
                      CGUIComponentManager::GetInstance().GetResourceFileHandler().HasFailed(
                          pkEntry->m_kFile);
        if (!bNamed)
        {
            LogError(Zt_String("CSndWrapSDL::PlaySnd: Data [") + IDText(eSound) + "] was NULL.\n");
        }
        return false;
    }
    if (Mix_Playing(-1) != 0)
    {
        if ((uiFlags & 0x10) != 0)
        {
            // Before the general halt, because StopSnd also clears the channel in this slot, which
            // Mix_HaltChannel knows nothing of.
            StopSnd(eSound);
            Mix_HaltChannel(-1);
        }
        else if ((uiFlags & 0x08) != 0)
        {
            return true;
        }
        else if ((uiFlags & 0x04) != 0)
        {
            WaitWhilePlaying(-1);
        }
    }
    for (int iChannel = 0; iChannel < ciNOFChannels; ++iChannel)
    {
        // The busy test comes first, as starting on a busy channel would cut off its sound. 0
        // means no repeats, -1 no time limit; a channel that refuses is passed over for the next.
        if (Mix_Playing(iChannel) != 0 || Mix_PlayChannelTimed(iChannel, pkEntry->m_pkChunk, 0, -1) == -1)
        {
            continue;
        }
        // Replaces the channel of an earlier start: played on channel 0 and again on 1, the sound
        // can be stopped, paused and resumed only on 1.
        pkEntry->m_iChannel = iChannel;
        if ((uiFlags & 0x3) == 1)
        {
            WaitWhilePlaying(iChannel);
            pkEntry->m_iChannel = -1;
        }
        return true;
    }
    LogError(Zt_String("CSndWrapSDL::Play: No free channel left.\n"));
    return false;
}

CSndWrapSDL::SoundData_t* CSndWrapSDL::GetPlayedEntry(const SoundResource_t& eSound, const char* pcOperation)
{
    SoundData_t* pkEntry = GetEntry(eSound);
    if (pkEntry == nullptr || pkEntry->m_pkChunk == nullptr)
    {
        LogError(Zt_String("CSndWrapSDL::") + pcOperation + ": Data [" + IDText(eSound) + "] was NULL.\n");
        return nullptr;
    }
    // A valid channel number says where the sound was started, not that it still plays; the
    // callers ask the mixer for that.
    if (!IsChannel(pkEntry->m_iChannel))
    {
        LogError(Zt_String("CSndWrapSDL::") + pcOperation + ": Sound ID " + IDText(eSound) +
                 " was invalid or no channel was assigned.\n");
        return nullptr;
    }
    return pkEntry;
}

bool CSndWrapSDL::StopSnd(const SoundResource_t& eSound)
{
    SoundData_t* pkEntry = GetPlayedEntry(eSound, "StopSnd");
    if (pkEntry == nullptr || Mix_Playing(pkEntry->m_iChannel) == 0)
    {
        return false;
    }
    if (Mix_HaltChannel(pkEntry->m_iChannel) != 0)
    {
        LogError(Zt_String("GfxWrapVorblinux::StopSnd: Mix_HaltChannel() error: ") + Mix_GetError() + "\n");
        return false;
    }
    pkEntry->m_iChannel = -1;
    return true;
}

bool CSndWrapSDL::PauseSnd(const SoundResource_t& eSound)
{
    SoundData_t* pkEntry = GetPlayedEntry(eSound, "PauseSnd");
    // The mixer counts a paused channel as playing, so the pause has to be asked for separately.
    if (pkEntry == nullptr || Mix_Playing(pkEntry->m_iChannel) == 0 || Mix_Paused(pkEntry->m_iChannel) != 0)
    {
        return false;
    }
    Mix_Pause(pkEntry->m_iChannel);
    return true;
}

bool CSndWrapSDL::ResumeSnd(const SoundResource_t& eSound)
{
    SoundData_t* pkEntry = GetPlayedEntry(eSound, "ResumeSnd");
    if (pkEntry == nullptr)
    {
        return false;
    }
    // A paused channel is reported as playing too; only one that plays and isn't paused is turned
    // away.
    if (Mix_Playing(pkEntry->m_iChannel) != 0 && Mix_Paused(pkEntry->m_iChannel) == 0)
    {
        LogError(Zt_String("CSndWrapSDL::ResumeSnd: Sound ID ") + IDText(eSound) + " was already playing.\n");
        return false;
    }
    Mix_Resume(pkEntry->m_iChannel);
    return true;
}
