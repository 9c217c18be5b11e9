#include "dynamics/commands/CGUIPlaybackSoundCmd.h"

#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CSndWrap.h"

#include <new>

using GUIServices::Resources;

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_SOUNDID = "SoundID";
// Play and return at once, leaving other sounds alone.
const unsigned int cuiPlayFlags = 2;

// Gives one request back on the GUI thread.
class CFreeSoundCmd : public CGUICommand
{
public:
    explicit CFreeSoundCmd(SoundResource_t eSoundID) : CGUICommand(0, 0, true), m_eSoundID(eSoundID) {}
    void Do() override
    {
        if (CGUIComponentManager::GetInstance().HasResourceManager())
        {
            Resources().FreeSoundResource(m_eSoundID);
        }
    }

private:
    SoundResource_t m_eSoundID;
};
} // namespace

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd()
    : CGUICommand(0, 0, true), m_eSoundID(static_cast<SoundResource_t>(0)), m_bRequested(false)
{
    Init();
}

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(SoundResource_t eSoundID)
    : CGUICommand(0, 0, true), m_eSoundID(eSoundID), m_bRequested(false)
{
    Init();
}

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(const Zt_String& kPath)
    : CGUICommand(0, 0, true), m_eSoundID(static_cast<SoundResource_t>(0)), m_kPath(kPath),
      m_bRequested(false)
{
    Init();
}

CGUIPlaybackSoundCmd::~CGUIPlaybackSoundCmd()
{
    if (!m_bRequested)
    {
        return;
    }
    if (std::this_thread::get_id() == m_kRequestedOn)
    {
        Free();
        return;
    }
    // Still queued when the loop ends, the release is dropped: the requests die with the
    // resource manager then.
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasCommandHandler())
    {
        rkRegistry.GetCommandHandler().Execute(
            NSmartPtr::SharedPtr<CGUICommand>(new (std::nothrow) CFreeSoundCmd(m_eSoundID)));
    }
}

void CGUIPlaybackSoundCmd::Init()
{
    SetStreamName(Zt_String("GUIPlaybackSoundCommand"));
}

void CGUIPlaybackSoundCmd::Request()
{
    Resources().RequestSoundResource(m_eSoundID);
    m_bRequested = true;
    m_kRequestedOn = std::this_thread::get_id();
}

void CGUIPlaybackSoundCmd::Free()
{
    // Requests die with the resource manager: a command outliving it has none to give back.
    if (m_bRequested && CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeSoundResource(m_eSoundID);
    }
    m_bRequested = false;
}

void CGUIPlaybackSoundCmd::Do()
{
    if (!m_bRequested)
    {
        if (!m_kPath.IsEmpty())
        {
            m_eSoundID = Resources().RegisterDynamicSound(m_kPath, false);
            m_kPath = Zt_String();
        }
        Request();
    }
    CGUIComponentManager::GetInstance().GetSndWrap().PlaySnd(m_eSoundID, cuiPlayFlags);
}

void CGUIPlaybackSoundCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    Free();
    // Nothing is held until the new ID is requested, so a failed read gives nothing back twice.
    m_eSoundID = static_cast<SoundResource_t>(0);
    m_kPath = Zt_String();
    const SoundResource_t eSoundID = CGUIStreamReader::GetInstance().ReadSoundID(XMLTAG_SOUNDID);
    CGUICommand::ReadFromStream();
    m_eSoundID = eSoundID;
    Request();
}

void CGUIPlaybackSoundCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteSoundID(m_eSoundID, XMLTAG_SOUNDID);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
