/*
 * Fills the animation handler from a file when the command runs, after emptying it first if asked
 * to. A load that fails or throws marks the run as refused. Reading from a stream also records
 * where the command was found, which a later run passes to the handler.
 */
#include "dynamics/commands/CGUILoadAnimationsCmd.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "dynamics/animations/CGUIAnimationHandler.h"

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_ANIMATIONSFILENAME = "AnimationsFileName";
const char* const XMLTAG_DELETEEXISTINGANIMATIONS = "DeleteExistingAnimations";
} // namespace

// Deleting is on by default, so a default-built command that is run as it stands empties the
// handler and loads nothing.
CGUILoadAnimationsCmd::CGUILoadAnimationsCmd() : CGUILoadAnimationsCmd(Zt_String(), true) {}

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd(const Zt_String& kAnimationsFileName,
                                             bool bDeleteExistingAnimations)
    : CGUICommand(0, 0, true), m_kAnimationsFileName(kAnimationsFileName),
      m_bDeleteExistingAnimations(bDeleteExistingAnimations)
{
    SetStreamName(Zt_String("GUILoadAnimationsCommand"));
}

void CGUILoadAnimationsCmd::Do()
{
    // The handler logs its own failures; nothing may escape into the queue.
    try
    {
        CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
        // Happens before the file is read, so a load that fails afterwards does not bring the old
        // chains and animations back.
        if (m_bDeleteExistingAnimations)
        {
            rkHandler.RemoveAllAnimationChains();
            rkHandler.RemoveAllAnimations();
        }
        // What was to follow would start chains that the file did not bring. One made in code has no
        // place to name.
        if (!m_kAnimationsFileName.IsEmpty() &&
            !rkHandler.ReadAnimationsFromFile(
                m_kAnimationsFileName, m_kReadAt.m_kPlace.IsEmpty() ? Zt_String() : NamedBy(m_kReadAt, true)))
        {
            // Reached only with a file name given: an empty one is no failure, and the run then
            // ends after the optional removal.
            SetRefused();
        }
    }
    catch (...)
    {
        SetRefused();
    }
}

void CGUILoadAnimationsCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kAnimationsFileName = rkReader.ReadString(XMLTAG_ANIMATIONSFILENAME);
    // Noted while the command is being read, since Do() runs later and needs the place for its
    // message.
    m_kReadAt = ReadAt("a load-animations command");
    m_bDeleteExistingAnimations = rkReader.ReadBool(XMLTAG_DELETEEXISTINGANIMATIONS);
    CGUICommand::ReadFromStream();
}

void CGUILoadAnimationsCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kAnimationsFileName, XMLTAG_ANIMATIONSFILENAME);
    rkWriter.WriteBool(m_bDeleteExistingAnimations, XMLTAG_DELETEEXISTINGANIMATIONS);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
