/*
 * Passes two strings, an API name and its parameter, to the root GUI object when the command runs.
 * They are set by a constructor or read from a stream, and the command neither checks nor
 * interprets them. The stream methods treat the name, the parameter and then the base fields in
 * that same order.
 */
#include "dynamics/commands/CGUICallAPICmd.h"

#include "core/CGUI.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_APPLICATIONAPI = "ApplicationAPI";
const char* const XMLTAG_PARAMETER = "Parameter";
} // namespace

// Starts with both strings empty, for a command that ReadFromStream() fills afterwards.
CGUICallAPICmd::CGUICallAPICmd() : CGUICallAPICmd(Zt_String(), Zt_String()) {}

CGUICallAPICmd::CGUICallAPICmd(const Zt_String& kApplicationAPI, const Zt_String& kParameter)
    : CGUICommand(0, 0, true), m_kApplicationAPI(kApplicationAPI), m_kParameter(kParameter)
{
    SetStreamName(Zt_String("GUICallAPICmd"));
}

void CGUICallAPICmd::Do()
{
    CGUI::GetInstance().DoCallAPI(m_kApplicationAPI, m_kParameter);
}

void CGUICallAPICmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_kApplicationAPI = rkReader.ReadString(XMLTAG_APPLICATIONAPI);
    m_kParameter = rkReader.ReadString(XMLTAG_PARAMETER);
    CGUICommand::ReadFromStream();
}

void CGUICallAPICmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteString(m_kApplicationAPI, XMLTAG_APPLICATIONAPI);
    rkWriter.WriteString(m_kParameter, XMLTAG_PARAMETER);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
