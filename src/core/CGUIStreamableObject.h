#pragma once

#include "core/StreamTypes.h"
#include "zt/Zt_String.h"

// Base of every class that reads and writes itself. A streamed object is written as
// its opening tag (the stream name), its class ID, "ClassVersion", the attributes of
// each class from the base down, and its closing tag.
class CGUIStreamableObject
{
public:
    static const char* const XMLTAG_CLASSVERSION;

    CGUIStreamableObject() {}
    virtual ~CGUIStreamableObject() {}

    virtual void ReadFromStream() {}
    // bWriteClassID asks for the envelope: opening tag, class ID and closing tag.
    // A subclass writes its base class's attributes with the base's WriteToStream(false).
    virtual void WriteToStream(bool bWriteClassID) { (void)bWriteClassID; }

    void SetStreamName(const Zt_String& kName) { m_kStreamName = kName; }
    const Zt_String& GetStreamName() const { return m_kStreamName; }

    void WriteStreamingHeader(const bool& bWriteClassID, const char* pcClassIDTag, const int& iClassID,
                              const unsigned int& uiVersion) const;
    void WriteStreamingFooter(const bool& bWriteClassID) const;

    // Reads "ClassVersion" (the loader has consumed the opening tag and the class
    // ID) and returns it; outside oldest..current it logs and throws
    // CGUIStreamingException. An oldest version of 0 accepts everything up to current.
    unsigned int ReadStreamingHeader(const unsigned int& uiCurrentVersion,
                                     const unsigned int& uiOldestVersion) const;

    static UUID_t GenerateUUID();

protected:
    Zt_String m_kStreamName;
};
