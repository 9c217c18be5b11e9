/*
 * A command whose only effect is the waiting time it sets on its base command. The constructor,
 * the reader and Do() each hand the duration to the base, while the member keeps the full value
 * for the next run and for writing.
 */
#include "dynamics/commands/CGUIDelayCmd.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"

#include <string>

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
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Read into a wider signed type so that a minus sign survives: -5 stays -5 here, but as a
    // 32-bit unsigned int it would be 4294967291.
    const long long llWritten = rkReader.ReadWrittenUInt(XMLTAG_DURATION);
    m_uiDuration = static_cast<unsigned int>(llWritten);
    // A negative delay would be read as weeks, and look as if it never ran.
    if (llWritten < 0)
    {
        GUIServices::LogError(
            rkReader.AboutObject(Zt_String("CGUIDelayCmd::ReadFromStream:"),
                                 Zt_String(("gives a delay command the negative delay " +
                                            std::to_string(llWritten) + "; it runs as a delay of 0.\n")
                                               .c_str())));
        // Replaces the wrapped value before it reaches the timer below or a later write, so the
        // command is written back with 0.
        m_uiDuration = 0;
    }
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
