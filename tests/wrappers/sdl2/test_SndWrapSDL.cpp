#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "support/ScratchDir.h"
#include "support/TraceRecorder.h"
#include "support/WavWriter.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "resources/ContainerWriter.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "wrappers/sdl2/CSndWrapSDL.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_String.h"
#include "zt/Zt_Time.h"

namespace
{
typedef ContainerWriter::Bytes_t Bytes_t;

// The mixer's own format, so that a decoded chunk holds exactly the file's samples.
const unsigned int cuiRate = wavwriter::cuiRate;
const unsigned int cuiShortFrames = cuiRate / 50; // 20 ms: finishes within a few mixer passes
const unsigned int cuiMediumFrames = cuiRate / 4; // outlasts the calls that follow its start
const unsigned int cuiLongFrames = cuiRate * 10;  // never finishes within a test

using wavwriter::MakeWav;

// Opens the table to the tests.
class TestSndWrap : public CSndWrapSDL
{
public:
    using CSndWrapSDL::DecodeFile;
    using CSndWrapSDL::m_kSounds;

    const SoundData_t& Entry(int iID) { return m_kSounds[static_cast<unsigned int>(iID)]; }
    int Channel(int iID) { return Entry(iID).m_iChannel; }
    bool IsLoaded(int iID) { return Entry(iID).m_pkChunk != nullptr; }
};

// A file that claims more bytes than it can deliver.
class ShortFile : public Zt_MemoryFile
{
public:
    ShortFile(Bytes_t& rkData, unsigned int uiMissing)
        : Zt_MemoryFile(rkData.data(), static_cast<unsigned int>(rkData.size()) - uiMissing,
                        Zt_File::cuiModeRead),
          m_uiClaimed(static_cast<unsigned int>(rkData.size()))
    {
    }
    unsigned int GetFilesize() override { return m_uiClaimed; }

private:
    unsigned int m_uiClaimed;
};

const SoundResource_t eShort = SoundResource_t(1);
const SoundResource_t eLong = SoundResource_t(2);
const SoundResource_t eOther = SoundResource_t(3);

// A scratch directory with a short, a medium and a long sound on disk, a fresh resource file handler
// and a wrapper with sounds 1 (short) and 2 (long) loaded and 3 free.
class SndWrapSDLTest : public ::testing::Test, protected ScratchDir
{
protected:
    SndWrapSDLTest() : ScratchDir("tamsel_snd") {}
    void SetUp() override
    {
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path("short.wav"), MakeWav(cuiShortFrames)));
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path("medium.wav"), MakeWav(cuiMediumFrames)));
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path("long.wav"), MakeWav(cuiLongFrames)));
        Handler().SetResourcePathPrefix(Zt_String((m_kDir + "/").c_str()));

        m_pkSnd = new TestSndWrap();
        ASSERT_TRUE(m_pkSnd->SetNOFSounds(4));
        m_pkSnd->LoadSnd(Zt_String("short.wav"), eShort, 0);
        m_pkSnd->LoadSnd(Zt_String("long.wav"), eLong, 0);
        ASSERT_TRUE(m_pkSnd->IsLoaded(1));
        ASSERT_TRUE(m_pkSnd->IsLoaded(2));
        m_kTrace.m_kLines.clear();
    }
    void TearDown() override
    {
        delete m_pkSnd;
        CGUIComponentManager::GetInstance().DeleteResourceFileHandler();
    }

    static CGUIResourceFileHandler& Handler()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler();
    }

    // Waits for the mixer to finish the channel; a generous bound only guards against a hang.
    static bool WaitUntilSilent(int iChannel)
    {
        for (int i = 0; i < 1000 && Mix_Playing(iChannel) != 0; ++i)
        {
            Zt_Wait(10, 0);
        }
        return Mix_Playing(iChannel) == 0;
    }

    std::vector<std::string> TakeLines()
    {
        std::vector<std::string> kLines;
        kLines.swap(m_kTrace.m_kLines);
        return kLines;
    }

    TraceRecorder m_kTrace;
    TestSndWrap* m_pkSnd = nullptr;
};
} // namespace

TEST_F(SndWrapSDLTest, VolumeIsScaledToTheMixerAndBack)
{
    const struct
    {
        unsigned char ucPercent;
        int iMixer;
    } akSet[] = {{100, 128}, {50, 64}, {1, 1}, {0, 0}, {75, 96}};
    for (const auto& kCase : akSet)
    {
        SCOPED_TRACE(static_cast<int>(kCase.ucPercent));
        EXPECT_TRUE(m_pkSnd->SetVolume(kCase.ucPercent));
        EXPECT_EQ(kCase.iMixer, Mix_Volume(-1, -1));
        EXPECT_EQ(kCase.iMixer, Mix_Volume(15, -1));
    }

    EXPECT_FALSE(m_pkSnd->SetVolume(101));
    EXPECT_FALSE(m_pkSnd->SetVolume(255));
    EXPECT_EQ(96, Mix_Volume(-1, -1));
    const std::string kRefused =
        "ERROR: CSndWrapSDL::SetVolume: Sound level has to be between 0% and 100%.\n";
    EXPECT_EQ(std::vector<std::string>({kRefused, kRefused}), TakeLines());

    const struct
    {
        int iMixer;
        unsigned char ucPercent;
    } akGet[] = {{64, 50}, {128, 100}, {1, 1}, {0, 0}, {127, 99}, {100, 78}};
    for (const auto& kCase : akGet)
    {
        SCOPED_TRACE(kCase.iMixer);
        Mix_Volume(-1, kCase.iMixer);
        EXPECT_EQ(kCase.ucPercent, m_pkSnd->GetVolume());
    }
}

TEST_F(SndWrapSDLTest, SoundsLoadFromDiskAndFromContainerMemory)
{
    // The chunk holds the file's samples unchanged, since they are in the mixer's format.
    EXPECT_EQ(cuiShortFrames * 4, m_pkSnd->Entry(1).m_pkChunk->alen);
    EXPECT_EQ(cuiLongFrames * 4, m_pkSnd->Entry(2).m_pkChunk->alen);

    ContainerWriter kWriter;
    kWriter.Add("packed/other.wav", MakeWav(1000));
    const Bytes_t kContainer = kWriter.Build();
    ASSERT_TRUE(Handler().SetResourceData(kContainer.data()));
    Handler().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_CONTAINERS_FIRST;
    m_pkSnd->LoadSnd(Zt_String("packed/other.wav"), eOther, 0);
    ASSERT_TRUE(m_pkSnd->IsLoaded(3));
    EXPECT_EQ(1000u * 4, m_pkSnd->Entry(3).m_pkChunk->alen);
    EXPECT_TRUE(TakeLines().empty());

    // The chunk owns its samples: it plays after the container is gone.
    ASSERT_TRUE(Handler().RemoveResourceData(kContainer.data()));
    EXPECT_TRUE(m_pkSnd->PlaySnd(eOther, 2));
    EXPECT_EQ(0, m_pkSnd->Channel(3));
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(SndWrapSDLTest, FailedLoadsLeaveTheTableAsItWas)
{
    const std::string kMixPrefix = "ERROR: CSndWrapSDL::LoadSnd() : MixLoadWav() error: ";

    m_pkSnd->LoadSnd(Zt_String("missing.wav"), eOther, 0);
    EXPECT_FALSE(m_pkSnd->IsLoaded(3));
    std::vector<std::string> kLines = TakeLines();
    EXPECT_EQ(std::vector<std::string>{"ERROR: CSndWrapSDL::LoadRequestedSnd: Could not load sound with id 3 "
                                       "from the file 'missing.wav'. The file is not there.\n"},
              kLines);

    // A second load of a loaded ID keeps the first chunk, even from another file.
    const Mix_Chunk* pkFirst = m_pkSnd->Entry(1).m_pkChunk;
    m_pkSnd->LoadSnd(Zt_String("long.wav"), eShort, 0);
    EXPECT_EQ(pkFirst, m_pkSnd->Entry(1).m_pkChunk);
    EXPECT_EQ(cuiShortFrames * 4, m_pkSnd->Entry(1).m_pkChunk->alen);
    EXPECT_TRUE(TakeLines().empty());

    const Bytes_t kWav = MakeWav(100);
    const struct
    {
        const char* pcName;
        Bytes_t kBytes;
    } akNotAudio[] = {
        {"text.wav", Bytes_t({'n', 'o', ' ', 's', 'o', 'u', 'n', 'd', ' ', 'h', 'e', 'r', 'e'})},
        {"cut.wav", Bytes_t(kWav.begin(), kWav.begin() + 30)},
    };
    for (const auto& kCase : akNotAudio)
    {
        SCOPED_TRACE(kCase.pcName);
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path(kCase.pcName), kCase.kBytes));
        m_pkSnd->LoadSnd(Zt_String(kCase.pcName), eOther, 0);
        EXPECT_FALSE(m_pkSnd->IsLoaded(3));
        kLines = TakeLines();
        ASSERT_EQ(1u, kLines.size());
        EXPECT_EQ(0u, kLines[0].rfind(kMixPrefix, 0)) << kLines[0];
        EXPECT_GT(kLines[0].size(), kMixPrefix.size() + 1);
    }

    // After all that, a good file still loads into the slot.
    m_pkSnd->LoadSnd(Zt_String("short.wav"), eOther, 0);
    EXPECT_TRUE(m_pkSnd->IsLoaded(3));
}

TEST_F(SndWrapSDLTest, ABadFileIsNamedInOneLineForAllItsSoundsAndPlays)
{
    ASSERT_TRUE(m_pkSnd->SetNOFSounds(6));
    const struct
    {
        const char* pcName;
        Bytes_t kBytes;
        std::vector<std::string> kWords;
    } akCases[] = {
        {"empty.wav",
         Bytes_t(),
         {"ERROR: CSndWrapSDL::LoadRequestedSnd: Could not load sound with id 3 from the file 'empty.wav'. "
          "The "
          "file '",
          "empty.wav' exists but is empty.\n"}},
        {"noise.wav",
         Bytes_t(3000, 0x5A),
         {"ERROR: CSndWrapSDL::LoadSnd() : MixLoadWav() error: ", ". The file is 'noise.wav'.\n"}},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path(kCase.pcName), kCase.kBytes));
        for (int iID : {3, 4, 5})
        {
            m_pkSnd->LoadSnd(Zt_String(kCase.pcName), SoundResource_t(iID), 0);
            EXPECT_FALSE(m_pkSnd->IsLoaded(iID));
            EXPECT_FALSE(m_pkSnd->PlaySnd(SoundResource_t(iID), 2));
        }
        std::vector<std::string> kLines = TakeLines();
        ASSERT_EQ(1u, kLines.size()) << ::testing::PrintToString(kLines);
        for (const std::string& rkWord : kCase.kWords)
        {
            EXPECT_NE(std::string::npos, kLines[0].find(rkWord)) << kLines[0];
        }

        // Unloaded, the sound is no longer the file's: playing it is an error of the caller.
        m_pkSnd->UnloadSnd(SoundResource_t(3));
        EXPECT_FALSE(m_pkSnd->PlaySnd(SoundResource_t(3), 2));
        EXPECT_EQ(std::vector<std::string>({"ERROR: CSndWrapSDL::PlaySnd: Data [3] was NULL.\n"}),
                  TakeLines());

        // Mended, the file loads; when it fails again, that is named again.
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path(kCase.pcName), MakeWav(100)));
        m_pkSnd->LoadSnd(Zt_String(kCase.pcName), SoundResource_t(3), 0);
        EXPECT_TRUE(m_pkSnd->IsLoaded(3));
        m_pkSnd->UnloadSnd(SoundResource_t(3));
        // The sound never played: it is unloaded without a word.
        EXPECT_TRUE(TakeLines().empty());
        ASSERT_TRUE(ContainerWriter::WriteBytes(Path(kCase.pcName), kCase.kBytes));
        m_pkSnd->LoadSnd(Zt_String(kCase.pcName), SoundResource_t(3), 0);
        EXPECT_EQ(1u, TakeLines().size());
        for (int iID : {3, 4, 5})
        {
            m_pkSnd->UnloadSnd(SoundResource_t(iID));
        }
    }

    // A file that is not there is named in one line, with the first of its sounds.
    for (int iID : {3, 4})
    {
        m_pkSnd->LoadSnd(Zt_String("gone.wav"), SoundResource_t(iID), 0);
        const std::vector<std::string> kLines = TakeLines();
        EXPECT_EQ(iID == 3 ? std::vector<std::string>{"ERROR: CSndWrapSDL::LoadRequestedSnd: Could not load "
                                                      "sound with id 3 from the file 'gone.wav'. The file is "
                                                      "not there.\n"}
                           : std::vector<std::string>{},
                  kLines);
    }
}

TEST_F(SndWrapSDLTest, ShortReadFailsTheLoadInsteadOfDecodingTheGap)
{
    Bytes_t kWav = MakeWav(2000);
    ShortFile kFile(kWav, 400);
    CSndWrapSDL::SoundData_t kEntry;
    EXPECT_FALSE(m_pkSnd->DecodeFile(kFile, Zt_String("short.wav"), kEntry));
    EXPECT_EQ(nullptr, kEntry.m_pkChunk);
    const std::vector<std::string> kLines = TakeLines();
    ASSERT_EQ(1u, kLines.size());
    EXPECT_EQ(0u, kLines[0].rfind("ERROR: CSndWrapSDL::LoadSnd() : MixLoadWav() error: ", 0)) << kLines[0];

    // The same file read whole decodes.
    ShortFile kWhole(kWav, 0);
    EXPECT_TRUE(m_pkSnd->DecodeFile(kWhole, Zt_String("short.wav"), kEntry));
    ASSERT_NE(nullptr, kEntry.m_pkChunk);
    EXPECT_EQ(2000u * 4, kEntry.m_pkChunk->alen);
    Mix_FreeChunk(kEntry.m_pkChunk);
}

TEST_F(SndWrapSDLTest, IDsThatHoldNoSoundAreRefusedByEveryOperation)
{
    // 3 is inside the table but empty; 4 and 9 lie beyond it, -1 before it.
    for (int iID : {3, 4, 9, -1})
    {
        SCOPED_TRACE(iID);
        const SoundResource_t eID = SoundResource_t(iID);
        const std::string kID = std::to_string(iID);
        EXPECT_FALSE(m_pkSnd->PlaySnd(eID, 0));
        EXPECT_FALSE(m_pkSnd->StopSnd(eID));
        EXPECT_FALSE(m_pkSnd->PauseSnd(eID));
        EXPECT_FALSE(m_pkSnd->ResumeSnd(eID));
        const std::vector<std::string> kExpected = {
            "ERROR: CSndWrapSDL::PlaySnd: Data [" + kID + "] was NULL.\n",
            "ERROR: CSndWrapSDL::StopSnd: Data [" + kID + "] was NULL.\n",
            "ERROR: CSndWrapSDL::PauseSnd: Data [" + kID + "] was NULL.\n",
            "ERROR: CSndWrapSDL::ResumeSnd: Data [" + kID + "] was NULL.\n",
        };
        EXPECT_EQ(kExpected, TakeLines());
    }
    EXPECT_EQ(0, Mix_Playing(-1));

    // Outside the table, load and unload do nothing at all.
    for (int iID : {4, 9, -1})
    {
        m_pkSnd->LoadSnd(Zt_String("short.wav"), SoundResource_t(iID), 0);
        m_pkSnd->UnloadSnd(SoundResource_t(iID));
    }
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(4u, m_pkSnd->m_kSounds.GetQuantity());
}

TEST_F(SndWrapSDLTest, PlayTakesTheFirstFreeChannelUntilAllAreBusy)
{
    for (unsigned int uiFlags : {0u, 2u, 3u, 0x22u})
    {
        SCOPED_TRACE(uiFlags);
        ASSERT_TRUE(m_pkSnd->PlaySnd(eLong, uiFlags));
    }
    EXPECT_EQ(3, m_pkSnd->Channel(2));
    EXPECT_EQ(4, Mix_Playing(-1));
    for (int i = 4; i < CSndWrapSDL::ciNOFChannels; ++i)
    {
        ASSERT_TRUE(m_pkSnd->PlaySnd(eLong, 2));
    }
    EXPECT_EQ(15, m_pkSnd->Channel(2));
    EXPECT_TRUE(TakeLines().empty());

    EXPECT_FALSE(m_pkSnd->PlaySnd(eShort, 2));
    EXPECT_EQ(-1, m_pkSnd->Channel(1));
    EXPECT_EQ(std::vector<std::string>({"ERROR: CSndWrapSDL::Play: No free channel left.\n"}), TakeLines());

    // A freed channel is taken again.
    ASSERT_EQ(0, Mix_HaltChannel(7));
    EXPECT_TRUE(m_pkSnd->PlaySnd(eShort, 2));
    EXPECT_EQ(7, m_pkSnd->Channel(1));
}

TEST_F(SndWrapSDLTest, FlagsDecideWhatHappensWhileSomethingPlays)
{
    // 0x08: nothing new starts while a sound plays, and the call still succeeds.
    ASSERT_TRUE(m_pkSnd->PlaySnd(eLong, 2));
    EXPECT_TRUE(m_pkSnd->PlaySnd(eShort, 0x08 | 2));
    EXPECT_EQ(-1, m_pkSnd->Channel(1));
    EXPECT_EQ(1, Mix_Playing(-1));

    // 0x10: the sound's own channel and every other one are halted before it starts.
    m_pkSnd->LoadSnd(Zt_String("long.wav"), eOther, 0);
    ASSERT_TRUE(m_pkSnd->PlaySnd(eOther, 2));
    ASSERT_EQ(1, m_pkSnd->Channel(3));
    ASSERT_EQ(2, Mix_Playing(-1));
    EXPECT_TRUE(m_pkSnd->PlaySnd(eLong, 0x10 | 0x08 | 2));
    EXPECT_EQ(1, Mix_Playing(-1));
    EXPECT_EQ(0, m_pkSnd->Channel(2));
    EXPECT_NE(0, Mix_Playing(0));
    EXPECT_TRUE(TakeLines().empty());
    // The others keep their channel numbers, now silent.
    EXPECT_FALSE(m_pkSnd->StopSnd(eOther));
    EXPECT_EQ(1, m_pkSnd->Channel(3));
    EXPECT_TRUE(TakeLines().empty());

    // 0x10 for a sound without a channel reports that on its way.
    EXPECT_TRUE(m_pkSnd->PlaySnd(eShort, 0x10 | 2));
    EXPECT_EQ(std::vector<std::string>(
                  {"ERROR: CSndWrapSDL::StopSnd: Sound ID 1 was invalid or no channel was assigned.\n"}),
              TakeLines());
    EXPECT_EQ(0, m_pkSnd->Channel(1));
    EXPECT_EQ(0, Mix_Playing(1));
}

TEST_F(SndWrapSDLTest, FlagsOnlyMatterWhileSomethingPlays)
{
    // Nothing plays: 0x08 plays normally and 0x10 stops nothing.
    EXPECT_TRUE(m_pkSnd->PlaySnd(eLong, 0x08 | 2));
    EXPECT_EQ(0, m_pkSnd->Channel(2));
    ASSERT_EQ(0, Mix_HaltChannel(-1));
    EXPECT_TRUE(m_pkSnd->PlaySnd(eLong, 0x10 | 2));
    EXPECT_EQ(0, m_pkSnd->Channel(2));
    EXPECT_EQ(1, Mix_Playing(-1));
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(SndWrapSDLTest, BlockingPlaysReturnWhenTheChannelsAreSilent)
{
    // Low bits 1: back when the sound has finished, with its channel given up.
    for (unsigned int uiFlags : {1u, 0x21u})
    {
        SCOPED_TRACE(uiFlags);
        EXPECT_TRUE(m_pkSnd->PlaySnd(eShort, uiFlags));
        EXPECT_EQ(0, Mix_Playing(-1));
        EXPECT_EQ(-1, m_pkSnd->Channel(1));
    }
    EXPECT_TRUE(TakeLines().empty());

    // 0x04: waits for every channel, so the new sound gets channel 0 again.
    m_pkSnd->LoadSnd(Zt_String("medium.wav"), eOther, 0);
    ASSERT_TRUE(m_pkSnd->PlaySnd(eOther, 2));
    ASSERT_EQ(0, m_pkSnd->Channel(3));
    EXPECT_TRUE(m_pkSnd->PlaySnd(eLong, 0x04 | 2));
    EXPECT_EQ(0, m_pkSnd->Channel(2));
    EXPECT_EQ(1, Mix_Playing(-1));
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(SndWrapSDLTest, StopPauseAndResumeFollowTheChannel)
{
    const std::string kNoChannel = " was invalid or no channel was assigned.\n";

    // Loaded but never played.
    EXPECT_FALSE(m_pkSnd->StopSnd(eLong));
    EXPECT_FALSE(m_pkSnd->PauseSnd(eLong));
    EXPECT_FALSE(m_pkSnd->ResumeSnd(eLong));
    EXPECT_EQ(std::vector<std::string>({"ERROR: CSndWrapSDL::StopSnd: Sound ID 2" + kNoChannel,
                                        "ERROR: CSndWrapSDL::PauseSnd: Sound ID 2" + kNoChannel,
                                        "ERROR: CSndWrapSDL::ResumeSnd: Sound ID 2" + kNoChannel}),
              TakeLines());

    // Playing.
    ASSERT_TRUE(m_pkSnd->PlaySnd(eLong, 2));
    ASSERT_TRUE(m_pkSnd->PlaySnd(eShort, 2));
    const int iChannel = m_pkSnd->Channel(2);
    ASSERT_EQ(0, iChannel);
    ASSERT_EQ(1, m_pkSnd->Channel(1));
    EXPECT_FALSE(m_pkSnd->ResumeSnd(eLong));
    EXPECT_EQ(std::vector<std::string>({"ERROR: CSndWrapSDL::ResumeSnd: Sound ID 2 was already playing.\n"}),
              TakeLines());
    EXPECT_TRUE(m_pkSnd->PauseSnd(eLong));
    EXPECT_EQ(1, Mix_Paused(iChannel));
    EXPECT_FALSE(m_pkSnd->PauseSnd(eLong));
    EXPECT_TRUE(m_pkSnd->ResumeSnd(eLong));
    EXPECT_EQ(0, Mix_Paused(iChannel));
    EXPECT_NE(0, Mix_Playing(iChannel));
    EXPECT_TRUE(TakeLines().empty());

    // A paused sound stops too.
    EXPECT_TRUE(m_pkSnd->PauseSnd(eLong));
    EXPECT_TRUE(m_pkSnd->StopSnd(eLong));
    EXPECT_EQ(0, Mix_Playing(iChannel));
    EXPECT_EQ(-1, m_pkSnd->Channel(2));
    EXPECT_FALSE(m_pkSnd->StopSnd(eLong));
    EXPECT_EQ(std::vector<std::string>({"ERROR: CSndWrapSDL::StopSnd: Sound ID 2" + kNoChannel}),
              TakeLines());

    // Finished on its own: the channel is kept but silent.
    ASSERT_TRUE(WaitUntilSilent(1));
    EXPECT_EQ(1, m_pkSnd->Channel(1));
    EXPECT_FALSE(m_pkSnd->StopSnd(eShort));
    EXPECT_FALSE(m_pkSnd->PauseSnd(eShort));
    EXPECT_TRUE(m_pkSnd->ResumeSnd(eShort));
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(0, Mix_Playing(-1));
}

TEST_F(SndWrapSDLTest, UnloadStopsTheSoundAndFreesItsSlot)
{
    ASSERT_TRUE(m_pkSnd->PlaySnd(eLong, 2));
    m_pkSnd->UnloadSnd(eLong);
    EXPECT_FALSE(m_pkSnd->IsLoaded(2));
    EXPECT_EQ(-1, m_pkSnd->Channel(2));
    EXPECT_EQ(0, Mix_Playing(-1));

    // An empty slot is left alone, and an unloaded one can be loaded again.
    m_pkSnd->UnloadSnd(eOther);
    EXPECT_TRUE(TakeLines().empty());
    // A loaded sound that never played is unloaded without a word: a page that offers a
    // sound and is left unplayed is no fault.
    m_pkSnd->LoadSnd(Zt_String("short.wav"), eOther, 0);
    ASSERT_TRUE(m_pkSnd->IsLoaded(static_cast<int>(eOther)));
    m_pkSnd->UnloadSnd(eOther);
    EXPECT_FALSE(m_pkSnd->IsLoaded(static_cast<int>(eOther)));
    EXPECT_TRUE(TakeLines().empty());
    m_pkSnd->LoadSnd(Zt_String("short.wav"), eLong, 0);
    EXPECT_TRUE(m_pkSnd->IsLoaded(2));
    EXPECT_EQ(cuiShortFrames * 4, m_pkSnd->Entry(2).m_pkChunk->alen);
}

TEST_F(SndWrapSDLTest, SoundCountGrowsTheTableButNeverShrinksIt)
{
    EXPECT_EQ(4u, m_pkSnd->GetNOFSounds());
    EXPECT_TRUE(m_pkSnd->SetNOFSounds(6));
    EXPECT_EQ(6u, m_pkSnd->GetNOFSounds());
    ASSERT_EQ(6u, m_pkSnd->m_kSounds.GetQuantity());
    for (int iID : {4, 5})
    {
        EXPECT_EQ(-1, m_pkSnd->Channel(iID));
        EXPECT_FALSE(m_pkSnd->IsLoaded(iID));
    }
    EXPECT_TRUE(m_pkSnd->IsLoaded(1));
    EXPECT_TRUE(m_pkSnd->IsLoaded(2));

    m_pkSnd->LoadSnd(Zt_String("short.wav"), SoundResource_t(5), 0);
    ASSERT_TRUE(m_pkSnd->PlaySnd(eLong, 2));
    EXPECT_TRUE(m_pkSnd->SetNOFSounds(2));
    EXPECT_EQ(2u, m_pkSnd->GetNOFSounds());
    EXPECT_EQ(6u, m_pkSnd->m_kSounds.GetQuantity());
    EXPECT_TRUE(m_pkSnd->IsLoaded(5));
    EXPECT_EQ(0, m_pkSnd->Channel(2));
    EXPECT_NE(0, Mix_Playing(0));

    // Shutting down frees the slots past the count as well (the leak checker watches).
    ASSERT_TRUE(m_pkSnd->DeInit());
    for (int iID = 0; iID < 6; ++iID)
    {
        EXPECT_FALSE(m_pkSnd->IsLoaded(iID));
    }
    // Sounds that never played (1 and 5) go quietly: there was nothing to stop.
    EXPECT_TRUE(TakeLines().empty());
    // The destructor closes the device a second time, which must be harmless.
}

TEST(SndWrapSDLInstanceTest, OneWrapperIsRegistered)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkRegistry.HasSndWrap());
    CSndWrapSDL::CreateInstance();
    ASSERT_TRUE(rkRegistry.HasSndWrap());
    CSndWrap* pkFirst = &rkRegistry.GetSndWrap();
    EXPECT_NE(nullptr, dynamic_cast<CSndWrapSDL*>(pkFirst));
    EXPECT_EQ(1u, pkFirst->GetNOFSounds());
    CSndWrapSDL::CreateInstance();
    EXPECT_EQ(pkFirst, &rkRegistry.GetSndWrap());
    EXPECT_TRUE(pkFirst->SetVolume(50));
    EXPECT_EQ(50, pkFirst->GetVolume());
    CSndWrap::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasSndWrap());
}

TEST_F(SndWrapSDLTest, ResourceManagerLoadsAndReleasesThroughTheRegisteredWrapper)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CSndWrapSDL::CreateInstance();
    ASSERT_TRUE(rkRegistry.HasSndWrap());
    CSndWrap& rkSnd = rkRegistry.GetSndWrap();
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();

    const SoundResource_t eID = rkResources.RegisterDynamicSound(Zt_String("long.wav"), false);
    ASSERT_NE(0, static_cast<int>(eID));
    EXPECT_LT(static_cast<unsigned int>(eID), rkSnd.GetNOFSounds());
    EXPECT_FALSE(rkSnd.PlaySnd(eID, 2));
    rkResources.RequestSoundResource(eID);
    EXPECT_TRUE(rkSnd.PlaySnd(eID, 2));
    EXPECT_EQ(1, Mix_Playing(-1));
    const std::string kID = std::to_string(static_cast<int>(eID));
    EXPECT_EQ(std::vector<std::string>({"ERROR: CSndWrapSDL::PlaySnd: Data [" + kID + "] was NULL.\n"}),
              TakeLines());

    // The last release unloads the sound, which stops it.
    rkResources.FreeSoundResource(eID);
    EXPECT_EQ(0, Mix_Playing(-1));
    EXPECT_FALSE(rkSnd.PlaySnd(eID, 2));

    rkRegistry.DeleteResourceManager();
    CSndWrap::DeleteInstance();
}

TEST_F(SndWrapSDLTest, APlaybackCommandStartsItsSoundAndReturnsAtOnce)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    rkRegistry.SetSndWrap(m_pkSnd);
    {
        CGUIPlaybackSoundCmd kCommand(Zt_String("medium.wav"));
        kCommand.Do();
        const SoundResource_t eID = kCommand.GetSoundID();
        ASSERT_NE(0, static_cast<int>(eID));
        ASSERT_TRUE(m_pkSnd->IsLoaded(eID));
        const int iChannel = m_pkSnd->Channel(eID);
        ASSERT_GE(iChannel, 0);
        // Returned while the sound still plays: it did not wait for it.
        EXPECT_NE(0, Mix_Playing(iChannel));
        EXPECT_TRUE(WaitUntilSilent(iChannel));
    }
    rkRegistry.DeleteResourceManager();
    rkRegistry.SetSndWrap(nullptr);
    EXPECT_EQ(std::vector<std::string>(), TakeLines());
}

// An ID a description named outside the sound list is named in that line: playing it adds none,
// while another ID outside the table still has its line.
TEST_F(SndWrapSDLTest, PlayingAnIDADescriptionNamedOutsideTheListAddsNoLine)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.NoteUnlisted(CGUIResourceManager::LIST_SOUNDS, 9, Zt_String("Object 1"));
    EXPECT_FALSE(m_pkSnd->PlaySnd(SoundResource_t(9), 0));
    EXPECT_EQ(std::vector<std::string>{}, TakeLines());
    EXPECT_FALSE(m_pkSnd->PlaySnd(SoundResource_t(8), 0));
    EXPECT_EQ(std::vector<std::string>{"ERROR: CSndWrapSDL::PlaySnd: Data [8] was NULL.\n"}, TakeLines());
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}
