/*
 * Commands that start and stop animation chains by passing a stored chain ID to the animation
 * handler. The ID comes from a constructor or from ReadFromStream(), and nothing happens to a
 * chain until Do() runs. The stream methods handle the command's own fields first and the base
 * command's after them, so reading and writing must keep the same field order.
 */
#include "dynamics/commands/CGUIAnimationChainCmds.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/animations/CGUIAnimationHandler.h"

namespace
{
// Goes into the header of what is written; a change to the written fields needs a higher number
// here and a branch for the old one in ReadFromStream().
const unsigned int cuiStartClassVersion = 2;
const unsigned int cuiStopClassVersion = 1;
const char* const XMLTAG_ANIMATIONCHAINID = "AnimationChainID";
const char* const XMLTAG_STARTSINGLEANIMATIONCHAIN = "StartSingleAnimationChain";
const char* const XMLTAG_STOPALLCHAINS = "StopAllChains";

// Looked up at each call and not kept, so constructing a command does not touch the handler.
CGUIAnimationHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetAnimationHandler();
}
} // namespace

CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd()
    : CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(0))
{
}

CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd(const AnimationHandle_t& eAnimationChainID)
    : CGUICommand(0, 0, true), m_eAnimationChainID(eAnimationChainID)
{
    SetStreamName(Zt_String("GUIStartAnimationChainCmd"));
}

void CGUIStartAnimationChainCmd::Do()
{
    Handler().StartAnimationChain(static_cast<unsigned int>(m_eAnimationChainID));
    SetFinished(true);
}

void CGUIStartAnimationChainCmd::ReadFromStream()
{
    // Decides on the extra flag below: a version 1 stream has it read and dropped, versions 0 and
    // 2 go straight on to the base fields.
    const unsigned int uiVersion = ReadStreamingHeader(cuiStartClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eAnimationChainID = rkReader.ReadAnimationChainID(XMLTAG_ANIMATIONCHAINID);
    if (uiVersion == 1)
    {
        // Only version 1 carries it, and it no longer means anything.
        rkReader.ReadBool(XMLTAG_STARTSINGLEANIMATIONCHAIN);
    }
    CGUICommand::ReadFromStream();
}

void CGUIStartAnimationChainCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiStartClassVersion);
    CGUIStreamWriter::GetInstance().WriteAnimationChainID(m_eAnimationChainID, XMLTAG_ANIMATIONCHAINID);
    // The header above has dealt with the class ID, so the base is told not to write one.
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd()
    : CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(0), false)
{
}

CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd(const AnimationHandle_t& eAnimationChainID,
                                                     const bool& bStopAllChains)
    : CGUICommand(0, 0, true), m_eAnimationChainID(eAnimationChainID), m_bStopAllChains(bStopAllChains)
{
    SetStreamName(Zt_String("GUIStopAnimationChainCmd"));
}

void CGUIStopAnimationChainCmd::Do()
{
    // The flag wins over the ID: with ID 5 and the flag set, all chains are stopped and 5 is not
    // looked at.
    if (m_bStopAllChains)
    {
        Handler().StopAllAnimationChains();
    }
    else
    {
        Handler().StopAnimationChain(static_cast<unsigned int>(m_eAnimationChainID));
    }
}

void CGUIStopAnimationChainCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiStopClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eAnimationChainID = rkReader.ReadAnimationChainID(XMLTAG_ANIMATIONCHAINID);
    m_bStopAllChains = rkReader.ReadBool(XMLTAG_STOPALLCHAINS);
    CGUICommand::ReadFromStream();
}

void CGUIStopAnimationChainCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiStopClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteAnimationChainID(m_eAnimationChainID, XMLTAG_ANIMATIONCHAINID);
    rkWriter.WriteBool(m_bStopAllChains, XMLTAG_STOPALLCHAINS);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
