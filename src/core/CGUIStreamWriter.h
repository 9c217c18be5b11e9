#pragma once

#include "core/ColorValue.h"
#include "core/NSmartPtr.h"
#include "core/ResourceIDs.h"
#include "core/StreamTypes.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TArrayStack.h"

class Zt_File;
class CGUIStreamableObject;
class CGUIBehaviourDecorator;
class CGUILayouter;
class CGUICommand;
class CGUIText;
class CGUIAnimation;

// Abstract writer of a description stream; the counterpart of CGUIStreamReader.
// Values come first, the tag last.
class CGUIStreamWriter
{
public:
    typedef Zt_TArrayStack<CGUIStreamWriter*> WriterStack_t;

    CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);
    virtual ~CGUIStreamWriter();

    virtual const Zt_String& GetFileSuffix() const;

    virtual void WriteUByte(unsigned char ucValue, const char* pcTag) = 0;
    virtual void WriteByte(signed char cValue, const char* pcTag) = 0;
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag) = 0;
    virtual void WriteUShort(unsigned short usValue, const char* pcTag) = 0;
    virtual void WriteInt(int iValue, const char* pcTag) = 0;
    virtual void WriteHex(unsigned int uiValue, const char* pcTag) = 0;
    virtual void WriteColor(ColorValue_t kValue, const char* pcTag) = 0;
    virtual void WriteFloat(float fValue, const char* pcTag) = 0;
    virtual void WriteString(const Zt_String& kValue, const char* pcTag) = 0;
    virtual void WriteShort(short sValue, const char* pcTag) = 0;
    virtual void WriteBool(bool bValue, const char* pcTag) = 0;
    virtual void WriteBinary(const Zt_TArray<unsigned char>& kData, const char* pcTag) = 0;

    virtual void WriteObjectID(ObjectHandle_t eValue, const char* pcTag);
    virtual void WriteImageID(ImageResource_t eValue, const char* pcTag);
    virtual void WriteTextID(TextResource_t eValue, const char* pcTag);
    virtual void WriteFontID(FontResource_t eValue, const char* pcTag);
    virtual void WriteSoundID(SoundResource_t eValue, const char* pcTag);
    virtual void WriteAnimationChainID(AnimationHandle_t eValue, const char* pcTag);
    virtual void WriteGeneralResourceID(GeneralResource_t eValue, const char* pcTag);
    virtual void WriteDataPoolID(DataPoolResource_t eValue, const char* pcTag);
    virtual void WritePropertyID(GlobalProperty_t eValue, const char* pcTag);
    // UUIDs are never streamed: writes nothing.
    virtual void WriteUUID(UUID_t kValue, const char* pcTag);

    virtual void WriteCommentTag(const char* pcTag) = 0;
    virtual void WriteCommentTag(const Zt_String& kTag) = 0;
    virtual void WriteStreamingFileHeader(int iVersion) = 0;
    virtual bool SetFileEndianess(FileEndianess_t eFileEndianess) = 0;
    virtual bool SetFileAlignment(FileAlignment_t eFileAlignment) = 0;

    // Sub-objects that may be missing: a missing one is written as a placeholder
    // block with class ID 0, which the loaders read back as "no object". Callers pass
    // their behaviour, layouter, animation, text or command (its raw pointer).
    void WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const;
    void WriteLayouterToFile(CGUILayouter* pkLayouter) const;
    void WriteAnimationToFile(CGUIAnimation* pkAnimation) const;
    void WriteTextToFile(const CGUIText* pkText) const;
    void WriteCommandToFile(NSmartPtr::SharedPtr<CGUICommand> spCommand) const;

    static void CreateInstance();
    // The active writer; logs and throws CGUIException when there is none.
    static CGUIStreamWriter& GetInstance();
    static void DeleteInstance();

    // The file stays the caller's: it opens and closes it.
    void SetStreamingFile(Zt_File* pkFile);
    Zt_File* GetStreamingFile() const { return m_pkStreamingFile; }

    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }

    // Set when a write to the current streaming file fell short (a full disk, a file
    // not open for writing); cleared by SetStreamingFile. File writers test it before
    // they report success.
    bool HasWriteFailed() const { return m_bWriteFailed; }

protected:
    Zt_File* m_pkStreamingFile;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;
    bool m_bWriteFailed;

private:
    void WriteOptionalObject(CGUIStreamableObject* pkObject, const char* pcBlockTag,
                             const char* pcClassIDTag) const;

    CGUIStreamWriter(const CGUIStreamWriter&) = delete;
    CGUIStreamWriter& operator=(const CGUIStreamWriter&) = delete;
};
