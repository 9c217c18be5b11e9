/*
 * A command without data of its own that asks the root GUI object to quit when it runs. Its stream
 * form is just the header, the base fields and the footer. A factory function lets other code
 * create one without naming the class.
 */
#include "dynamics/commands/CGUIQuitCmd.h"

#include "core/CGUI.h"
#include "core/UpperLayerCalls.h"
#include <new>

namespace
{
const unsigned int cuiQuitCmdClassVersion = 1;
const unsigned int cuiQuitCmdOldestClassVersion = 0;
} // namespace

CGUIQuitCmd::CGUIQuitCmd() : CGUICommand(0, 0, true)
{
    SetStreamName(Zt_String("GUIQuitCommand"));
}

void CGUIQuitCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiQuitCmdClassVersion, cuiQuitCmdOldestClassVersion);
    CGUICommand::ReadFromStream();
}

void CGUIQuitCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiQuitCmdClassVersion);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIQuitCmd::Do()
{
    // The root must exist; its accessor asserts so.
    CGUI::GetInstance().Quit();
}

// Returns null when memory for the command runs out; otherwise the caller takes over the new
// object.
CGUICommand* NUpperLayer::CreateQuitCommand()
{
    return new (std::nothrow) CGUIQuitCmd();
}
