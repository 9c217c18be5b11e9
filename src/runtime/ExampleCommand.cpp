/*
 * Resizes a target object around its centre by moving its corner out by the step and adding twice
 * the step to both dimensions. A static initialiser registers Create with the extension factory,
 * Create builds a command that does nothing, and ReadFromStream supplies the target and step that
 * Do uses.
 */
#include "runtime/ExampleCommand.h"

#include "core/CGUI.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "runtime/CustomExtensionFactory.h"

namespace
{
const unsigned int cuiClassVersion = 1;
const unsigned int cuiOldestClassVersion = 1;
} // namespace

bool ExampleCommand::ms_bInitialized = CustomExtensionFactory::GetInstance().RegisterCommand(
    CommandDescriptor{CommandClassID_t(CMD_EXAMPLE_UID), "CMD_CUSTOM", &ExampleCommand::Create});

ExampleCommand::ExampleCommand(ObjectHandle_t eTarget, float fStepSize)
    : CGUICommand(0, 0, true), m_eTarget(eTarget), m_fStepSize(fStepSize)
{
    SetStreamName(Zt_String("ExampleCommand"));
}

ExampleCommand::~ExampleCommand() {}

CGUICommand* ExampleCommand::Create()
{
    return new ExampleCommand(ObjectHandle_t(0), 0.0f);
}

void ExampleCommand::ReadFromStream()
{
    // The fields must be read in the order WriteToStream puts them out: target, step, then the
    // base part.
    ReadStreamingHeader(cuiClassVersion, cuiOldestClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eTarget = rkReader.ReadObjectID("TargetObjectID");
    m_fStepSize = rkReader.ReadFloat("StepSize");
    CGUICommand::ReadFromStream();
}

void ExampleCommand::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_EXAMPLE_UID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eTarget, "TargetObjectID");
    rkWriter.WriteFloat(m_fStepSize, "StepSize");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void ExampleCommand::Do()
{
    // A command fresh from Create stops here, as both its values are zero.
    if (m_eTarget == ObjectHandle_t(0) || m_fStepSize == 0.0f)
    {
        return;
    }
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(m_eTarget, false);
    if (pkObject == nullptr)
    {
        return;
    }
    const float fWidth = pkObject->GetWidth() + 2.0f * m_fStepSize;
    const float fHeight = pkObject->GetHeight() + 2.0f * m_fStepSize;
    // A step of -60 on a width of 100 gives -20, so nothing is changed at all.
    if (fWidth < 0.0f || fHeight < 0.0f)
    {
        return;
    }
    // Invalidated before and after the change, so that both the old and the new area are
    // repainted.
    pkObject->InvalidateArea();
    pkObject->SetRelXPos(pkObject->GetRelXPos() - m_fStepSize);
    pkObject->SetRelYPos(pkObject->GetRelYPos() - m_fStepSize);
    pkObject->SetWidth(fWidth);
    pkObject->SetHeight(fHeight);
    pkObject->InvalidateArea();
}
