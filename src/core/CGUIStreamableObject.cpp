#include "core/CGUIStreamableObject.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CaughtException.h"
#include "zt/CGUIException.h"
#include "zt/Zt_Time.h"

#include <cstdlib>
#include <typeinfo>

const char* const CGUIStreamableObject::XMLTAG_CLASSVERSION = "ClassVersion";

void CGUIStreamableObject::WriteStreamingHeader(const bool& bWriteClassID, const char* pcClassIDTag,
                                                const int& iClassID, const unsigned int& uiVersion) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    if (bWriteClassID)
    {
        rkWriter.WriteCommentTag(m_kStreamName);
        rkWriter.WriteInt(iClassID, pcClassIDTag);
    }
    rkWriter.WriteInt(static_cast<int>(uiVersion), XMLTAG_CLASSVERSION);
}

void CGUIStreamableObject::WriteStreamingFooter(const bool& bWriteClassID) const
{
    if (bWriteClassID)
    {
        CGUIStreamWriter::GetInstance().WriteCommentTag(Zt_String("/") + m_kStreamName);
    }
}

unsigned int CGUIStreamableObject::ReadStreamingHeader(const unsigned int& uiCurrentVersion,
                                                       const unsigned int& uiOldestVersion) const
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Compared unsigned: a negative version in the file is always too new.
    const unsigned int uiVersion = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_CLASSVERSION));

    // A class read without an element of its own (a value) has no stream name: its type names it.
    const Zt_String kClass = m_kStreamName.IsEmpty() ? NCaught::ClassName(typeid(*this)) : m_kStreamName;
    Zt_String kMessage;
    if (uiVersion > uiCurrentVersion)
    {
        kMessage = kClass + "::ReadFromStream: Incompatible class version! Current version is " +
                   Zt_String(uiCurrentVersion) + ", read version is " + Zt_String(uiVersion) + ".\n";
    }
    else if (uiOldestVersion != 0 && uiVersion < uiOldestVersion)
    {
        kMessage = kClass + "::ReadFromStream: Incompatible class version! Versions before " +
                   Zt_String(uiOldestVersion) + " are not supported anymore. Current version is " +
                   Zt_String(uiCurrentVersion) + ", read version is " + Zt_String(uiVersion) + ". " +
                   "To solve this problem, please run the Dravo converter.\n";
    }
    else
    {
        return uiVersion;
    }

    // The one line of the fault, with its place: the loaders that enclose the object add none, and
    // a reader that says its failures in its own line takes it in.
    rkReader.NameFault(rkReader.Located(kMessage));
    CGUIStreamingException kException(Zt_String(), rkReader.GetLineNumber(), Zt_String(), Zt_String());
    kException.SetReported();
    throw kException;
}

UUID_t CGUIStreamableObject::GenerateUUID()
{
    // rand() is never seeded: the random parts repeat between runs, so uniqueness
    // rests on the tick count.
    const Zt_Time64 kTicks = Zt_GetTicks64();

    UUID_t kUUID;
    kUUID.m_uiData1 = kTicks.uiHigh;
    kUUID.m_usData2 = static_cast<unsigned short>(static_cast<unsigned int>(rand()) ^ (kTicks.uiLow >> 16));
    kUUID.m_usData3 = static_cast<unsigned short>(static_cast<unsigned int>(rand()) ^ kTicks.uiLow);
    kUUID.m_usData4 = static_cast<unsigned short>(rand() % 65536);
    for (unsigned int i = 0; i < 6; ++i)
    {
        kUUID.m_aucData5[i] = static_cast<unsigned char>(rand() % 256);
    }
    return kUUID;
}
