#include "dynamics/commands/CGUIDelayCmd.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_DURATION = "Duration";
} // namespace

CGUIDelayCmd::CGUIDelayCmd() : CGUIDelayCmd(0) {}

CGUIDelayCmd::CGUIDelayCmd(unsigned int uiDuration)
    : CGUICommand(0, uiDuration, true), m_uiDuration(uiDuration)
{
    SetStreamName(Zt_String("GUIDelayCmd"));
}

void CGUIDelayCmd::Do()
{
    SetFinished(true);
    SetTimeUntilNextExecution(m_uiDuration);
}

void CGUIDelayCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    m_uiDuration = CGUIStreamReader::GetInstance().ReadUInt(XMLTAG_DURATION);
    SetTimeUntilNextExecution(m_uiDuration);
    CGUICommand::ReadFromStream();
}

void CGUIDelayCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter::GetInstance().WriteUInt(m_uiDuration, XMLTAG_DURATION);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
