/*
 * Stores a value in one cell of a data pool, addressed by pool ID, X and Y, when the command runs.
 * The reader accepts two layouts, which differ in where the value stands and how it is encoded,
 * while the writer produces only the newer one. There the value travels as a type number and a
 * text, which the reader joins again.
 */
#include "dynamics/commands/CGUISetDataPoolCmd.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIDataPool.h"

namespace
{
const unsigned int cuiClassVersion = 2;
const char* const XMLTAG_DATAPOOLID = "DataPoolID";
const char* const XMLTAG_X = "X";
const char* const XMLTAG_Y = "Y";
const char* const XMLTAG_PROPERTYTYPE = "PropertyType";
const char* const XMLTAG_PROPERTYVALUE = "PropertyValue";
} // namespace

CGUISetDataPoolCmd::CGUISetDataPoolCmd()
    : CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(0), CGUIValue(0), 0, 0)
{
}

CGUISetDataPoolCmd::CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue,
                                       const unsigned int& uiX, const unsigned int& uiY)
    : CGUICommand(0, 0, true), m_eDataPoolID(eDataPoolID), m_kValue(kValue), m_uiX(uiX), m_uiY(uiY)
{
    SetStreamName(Zt_String("GUISetDataPoolCmd"));
}

void CGUISetDataPoolCmd::Do()
{
    CGUIDataPool::Set(m_eDataPoolID, m_kValue, m_uiX, m_uiY);
}

void CGUISetDataPoolCmd::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eDataPoolID = rkReader.ReadDataPoolID(XMLTAG_DATAPOOLID);
    long long llX = 0;
    long long llY = 0;
    // Older streams hold the value first, in CGUIValue's own format, and the coordinates after it;
    // the other branch has the coordinates first.
    if (uiVersion < 2)
    {
        m_kValue.ReadFromStream();
        llX = rkReader.ReadWrittenUInt(XMLTAG_X);
        llY = rkReader.ReadWrittenUInt(XMLTAG_Y);
    }
    else
    {
        llX = rkReader.ReadWrittenUInt(XMLTAG_X);
        llY = rkReader.ReadWrittenUInt(XMLTAG_Y);
        const CGUIValue::GUIValue_t eType = CGUIValue::ReadType(rkReader, XMLTAG_PROPERTYTYPE);
        CGUIValue kValue(rkReader.ReadString(XMLTAG_PROPERTYVALUE), CGUIValue::TYPE_STRING);
        // The text becomes a typed value again: an integer 42 is written as its type and the text
        // 42, read as a string and converted here.
        kValue.ConvertTo(eType);
        m_kValue = kValue;
    }
    m_uiX = static_cast<unsigned int>(llX);
    m_uiY = static_cast<unsigned int>(llY);
    // Gets the coordinates as read, before the cast to unsigned: a written -1 is still -1 here,
    // while a 32-bit m_uiX already holds 4294967295.
    CGUIDataPool::CheckNamedCell(rkReader, "CGUISetDataPoolCmd::ReadFromStream:", m_eDataPoolID, llX, llY);
    CGUICommand::ReadFromStream();
}

void CGUISetDataPoolCmd::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, COMMAND_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteDataPoolID(m_eDataPoolID, XMLTAG_DATAPOOLID);
    rkWriter.WriteUInt(m_uiX, XMLTAG_X);
    rkWriter.WriteUInt(m_uiY, XMLTAG_Y);
    rkWriter.WriteInt(static_cast<int>(m_kValue.GetType()), XMLTAG_PROPERTYTYPE);
    rkWriter.WriteString(m_kValue.ToString(), XMLTAG_PROPERTYVALUE);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
