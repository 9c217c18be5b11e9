/*
 * Watches one cell of the data pool and queues a command when a comparison with a stored value
 * holds. A data-pool notification enters through ExecuteCommand, which fetches the cell, converts
 * it to the stored value's type and lets Holds decide. No earlier result is remembered, so a
 * condition that stays true queues the command again at the next notification. ReadFromStream and
 * WriteToStream must keep the same field order.
 */
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"

#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIDataPool.h"
#include <new>

namespace
{
const unsigned int cuiClassVersion = 1;
const char* const XMLTAG_DATAPOOLID = "DataPoolID";
const char* const XMLTAG_X = "X";
const char* const XMLTAG_Y = "Y";
const char* const XMLTAG_OPERATION = "Operation";
const char* const XMLTAG_PROPERTYTYPE = "PropertyType";
const char* const XMLTAG_PROPERTYVALUE = "PropertyValue";
} // namespace

// Data-pool ID 0 means none, so a new behaviour stays idle until an ID is set or read.
CGUIConditionalBehaviour::CGUIConditionalBehaviour()
    : m_eDataPoolID(static_cast<DataPoolResource_t>(0)), m_uiX(0), m_uiY(0), m_eOperation(OPERATION_EQUAL),
      m_kValue(0)
{
    SetStreamName(Zt_String("GUIConditionalBehaviour"));
}

void CGUIConditionalBehaviour::SetIndex(const unsigned int& uiX, const unsigned int& uiY)
{
    m_uiX = uiX;
    m_uiY = uiY;
}

void CGUIConditionalBehaviour::GetIndex(unsigned int& ruiX, unsigned int& ruiY) const
{
    ruiX = m_uiX;
    ruiY = m_uiY;
}

// Starts from a default-constructed object and copies only this class's own fields, nothing of the
// base classes. Returns null when the allocation fails.
CGUIBehaviourDecorator* CGUIConditionalBehaviour::Clone() const
{
    CGUIConditionalBehaviour* pkClone = new (std::nothrow) CGUIConditionalBehaviour();
    if (pkClone != nullptr)
    {
        pkClone->m_eDataPoolID = m_eDataPoolID;
        pkClone->m_uiX = m_uiX;
        pkClone->m_uiY = m_uiY;
        pkClone->m_eOperation = m_eOperation;
        pkClone->m_kValue = m_kValue;
        pkClone->m_spCommand = m_spCommand;
    }
    return pkClone;
}

// Expects kCurrent to be in the type of m_kValue already. The two inclusive cases negate the
// opposite strict comparison: with 5 stored and 5 current, 5 > 5 is false, so less-or-equal holds.
// An operation outside the enum never holds.
bool CGUIConditionalBehaviour::Holds(const CGUIValue& kCurrent) const
{
    switch (m_eOperation)
    {
    case OPERATION_LESS:
        return kCurrent < m_kValue;
    case OPERATION_LESS_OR_EQUAL:
        return !(kCurrent > m_kValue);
    case OPERATION_EQUAL:
        return kCurrent == m_kValue;
    case OPERATION_NOT_EQUAL:
        return kCurrent != m_kValue;
    case OPERATION_GREATER_OR_EQUAL:
        return !(kCurrent < m_kValue);
    case OPERATION_GREATER:
        return kCurrent > m_kValue;
    default:
        return false;
    }
}

void CGUIConditionalBehaviour::ExecuteCommand(const BehaviourType_t& eType)
{
    // Whichever entry notified, the behaviour tests its own.
    if (eType != BEHAVIOUR_ONDATAPOOL || static_cast<int>(m_eDataPoolID) == 0)
    {
        return;
    }
    CGUIValue kCurrent;
    CGUIDataPool::Get(m_eDataPoolID, kCurrent, m_uiX, m_uiY);
    // Only the local value is converted, to give both operands of Holds the same type.
    kCurrent.ConvertTo(m_kValue.GetType());
    if (Holds(kCurrent))
    {
        QueueCommand(m_spCommand);
    }
}

void CGUIConditionalBehaviour::ReadFromStream()
{
    ReadStreamingHeader(cuiClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    m_eDataPoolID = rkReader.ReadDataPoolID(XMLTAG_DATAPOOLID);
    // The wide values are kept for the cell check below: narrowed to 32 bits, 4294967296 would
    // look like index 0.
    const long long llX = rkReader.ReadWrittenUInt(XMLTAG_X);
    const long long llY = rkReader.ReadWrittenUInt(XMLTAG_Y);
    m_uiX = static_cast<unsigned int>(llX);
    m_uiY = static_cast<unsigned int>(llY);
    // ID 0 is "none".
    if (static_cast<int>(m_eDataPoolID) != 0)
    {
        CGUIDataPool::CheckNamedCell(rkReader, "CGUIConditionalBehaviour::ReadFromStream:", m_eDataPoolID,
                                     llX, llY);
    }
    m_eOperation = rkReader.ReadChoice(XMLTAG_OPERATION, OPERATION_LESS, OPERATION_GREATER);
    const CGUIValue::GUIValue_t eType = CGUIValue::ReadType(rkReader, XMLTAG_PROPERTYTYPE);
    // The value is streamed as text, so it starts as a string and is then converted to the type
    // read just before it.
    m_kValue = CGUIValue(rkReader.ReadString(XMLTAG_PROPERTYVALUE), CGUIValue::TYPE_STRING);
    m_kValue.ConvertTo(eType);
    m_spCommand = ReadCommand();
}

void CGUIConditionalBehaviour::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, cuiClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteDataPoolID(m_eDataPoolID, XMLTAG_DATAPOOLID);
    rkWriter.WriteUInt(m_uiX, XMLTAG_X);
    rkWriter.WriteUInt(m_uiY, XMLTAG_Y);
    rkWriter.WriteInt(static_cast<int>(m_eOperation), XMLTAG_OPERATION);
    rkWriter.WriteInt(static_cast<int>(m_kValue.GetType()), XMLTAG_PROPERTYTYPE);
    rkWriter.WriteString(m_kValue.ToString(), XMLTAG_PROPERTYVALUE);
    WriteCommand(m_spCommand);
    WriteStreamingFooter(bWriteClassID);
}
