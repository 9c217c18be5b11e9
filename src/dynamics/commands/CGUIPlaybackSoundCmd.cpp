#include "dynamics/commands/CGUIPlaybackSoundCmd.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CSndWrap.h"

using GUIServices::Resources;

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_SOUNDID = "SoundID";
// Play and return at once, leaving other sounds alone.
const unsigned int cuiPlayFlags = 2;

} // namespace

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd()
    : CGUICommand(0, 0, true), m_eSoundID(static_cast<SoundResource_t>(0))
{
    Init();
}

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(SoundResource_t eSoundID)
    : CGUICommand(0, 0, true), m_eSoundID(eSoundID)
{
    Resources().RequestSoundResource(m_eSoundID);
    Init();
}

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(const Zt_String& kPath)
    : CGUICommand(0, 0, true), m_eSoundID(Resources().RegisterDynamicSound(kPath, false))
{
    Resources().RequestSoundResource(m_eSoundID);
    Init();
}

CGUIPlaybackSoundCmd::~CGUIPlaybackSoundCmd()
{
    // Requests die with the resource manager: a command outliving it has none to give back.
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeSoundResource(m_eSoundID);
    }
}

void CGUIPlaybackSoundCmd::Init()
{
    SetStreamName(Zt_String("GUIPlaybackSoundCommand"));
}

void CGUIPlaybackSoundCmd::Do()
{
    CGUIComponentManager::GetInstance().GetSndWrap().PlaySnd(m_eSoundID, cuiPlayFlags);
}

void CGUIPlaybackSoundCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    Resources().FreeSoundResource(m_eSoundID);
    // Nothing is held until the new ID is requested, so a failed read gives nothing back twice.
    m_eSoundID = static_cast<SoundResource_t>(0);
    const SoundResource_t eSoundID = CGUIStreamReader::GetInstance().ReadSoundID(XMLTAG_SOUNDID);
    CGUICommand::ReadFromStream();
    m_eSoundID = eSoundID;
    Resources().RequestSoundResource(m_eSoundID);
}

void CGUIPlaybackSoundCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteSoundID(m_eSoundID, XMLTAG_SOUNDID);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
