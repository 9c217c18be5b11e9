/*
 * Adds a configured step to a data-pool entry each time the command runs, and logs the new count.
 * A static initializer registers the class with the extension factory, whose descriptor carries
 * Create. Reading from the stream then replaces the constructor's entry 0 and step 1, and Do works
 * with those two values.
 */
#include "CCountCmd.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "resources/CGUIDataPool.h"
#include "runtime/CustomExtensionFactory.h"

namespace
{
const unsigned int cuiClassVersion = 1;

// Registration happens as a side effect of initializing this constant; nothing reads the flag
// itself, hence maybe_unused.
[[maybe_unused]] const bool cbRegistered = CustomExtensionFactory::GetInstance().RegisterCommand(
    CommandDescriptor{CommandClassID_t(CCountCmd::ckClassID), "CountCmd", &CCountCmd::Create});
} // namespace

// Priority 0, due at once, finished after each run.
CCountCmd::CCountCmd() : CGUICommand(0, 0, true), m_iEntry(0), m_iStep(1)
{
    SetStreamName(Zt_String("CountCmd"));
}

CGUICommand* CCountCmd::Create()
{
    return new CCountCmd();
}

void CCountCmd::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, cuiClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_iEntry = rkReader.ReadInt("DataPoolID");
    m_iStep = rkReader.ReadInt("Step");
    // The block every command ends with: its additional commands.
    CGUICommand::ReadFromStream();
}

void CCountCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, ckClassID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Entry, step and then the base block: ReadFromStream takes them in this same order, so change
    // both together.
    rkWriter.WriteInt(m_iEntry, "DataPoolID");
    rkWriter.WriteInt(m_iStep, "Step");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CCountCmd::Do()
{
    const DataPoolResource_t eEntry = static_cast<DataPoolResource_t>(m_iEntry);
    CGUIValue kCount;
    CGUIDataPool::Get(eEntry, kCount, 0, 0);
    // An entry at 3 with step 1 becomes 4; a negative step counts down.
    const int iCount = kCount.ToInt() + m_iStep;
    CGUIDataPool::Set(eEntry, CGUIValue(iCount), 0, 0);
    CGUIComponentManager::GetInstance().GetTrace().Log(
        Zt_String("INFO: "), Zt_String("application: counted ") + Zt_String(iCount) + Zt_String("\n"));
}
