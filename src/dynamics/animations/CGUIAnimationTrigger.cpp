/*
 * Runs a command as one step in a sequence of animations. The first call of ApplyAnimation stops
 * the animation, and the stopped status that follows makes OnStatusChanged pass the command to the
 * command handler. Streaming stores the command between the tags of this class, after the base
 * part.
 */
#include "dynamics/animations/CGUIAnimationTrigger.h"

#include "core/CGUICommand.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const unsigned int cuiVersion = 2;
const unsigned int cuiStepTime = 25;
} // namespace

CGUIAnimationTrigger::CGUIAnimationTrigger() : CGUIAnimation(), m_spCommand()
{
    SetStreamName(Zt_String("GUIAnimationTrigger"));
}

CGUIAnimationTrigger::CGUIAnimationTrigger(NSmartPtr::SharedPtr<CGUICommand> spCommand)
    : CGUIAnimation(nullptr, 0, cuiStepTime, false), m_spCommand(spCommand)
{
    SetStreamName(Zt_String("GUIAnimationTrigger"));
}

void CGUIAnimationTrigger::ApplyAnimation(unsigned int /*uiElapsed*/)
{
    StopAnimation();
}

void CGUIAnimationTrigger::OnStatusChanged(AnimationStatus_t eStatus)
{
    // Pausing or any other status does not run the command, and a trigger without one just stops.
    // The command is handed over before the base class learns of the stop.
    if (eStatus == ANIMATION_STOPPED && !m_spCommand.IsNull())
    {
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(m_spCommand);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationTrigger::ReadFromStream()
{
    ReadStreamingHeader(cuiVersion, 0);
    CGUIAnimation::ReadFromStream();
    // Has to follow the base read, which would otherwise leave the duration from the stream in
    // place.
    SetDuration(0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(GetStreamName());
    m_spCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    rkReader.DeleteCommentTag(Zt_String("/") + GetStreamName());
}

void CGUIAnimationTrigger::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, ms_iClassID, cuiVersion);
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(GetStreamName());
    rkWriter.WriteCommandToFile(m_spCommand);
    rkWriter.WriteCommentTag(Zt_String("/") + GetStreamName());
    WriteStreamingFooter(bWriteClassID);
}
