/*
 * Supplies the half of description-stream writing that does not depend on the format. Handles and
 * IDs are cast to int and passed to the virtual WriteInt, so a concrete format mainly implements
 * the primitive values. A writer becomes the active one on construction and leaves the stack on
 * destruction, so nested writers are to be destroyed in reverse order. Streamed objects fetch the
 * active writer through GetInstance rather than receive it as a parameter.
 */
#include "core/CGUIStreamWriter.h"

#include "core/CGUIActiveStreamStack.h"
#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICommand.h"
#include "core/CGUILayouter.h"
#include "core/CGUIStreamableObject.h"
#include "core/UpperLayerCalls.h"
#include "zt/Zt_File.h"

namespace
{
typedef CGUIActiveStreamStack<CGUIStreamWriter, &CGUIComponentManager::GetStreamWriterStack,
                              &CGUIComponentManager::SetStreamWriterStack>
    ActiveStack_t;
} // namespace

CGUIStreamWriter::CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkStreamingFile(nullptr), m_eFileType(eFileType), m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment), m_bWriteFailed(false)
{
    // The pointer is on the stack before the derived constructor body has run, so nothing may
    // write through GetInstance until construction is complete.
    ActiveStack_t::Push(this);
}

CGUIStreamWriter::~CGUIStreamWriter()
{
    ActiveStack_t::Remove(
        this, "CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of the stack. "
              "Will try to find and clean it up inside the stack, nevertheless this is a bug and should be "
              "fixed.\n");
}

const Zt_String& CGUIStreamWriter::GetFileSuffix() const
{
    // Static because a reference is returned; a local string would be gone by the time the caller
    // reads it.
    static const Zt_String kNoSuffix;
    return kNoSuffix;
}

void CGUIStreamWriter::WriteObjectID(ObjectHandle_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteImageID(ImageResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteTextID(TextResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteFontID(FontResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteSoundID(SoundResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteAnimationChainID(AnimationHandle_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteGeneralResourceID(GeneralResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteDataPoolID(DataPoolResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WritePropertyID(GlobalProperty_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

// No element is produced, not even an empty one, so a reader that matches tags by position must
// not expect one here.
void CGUIStreamWriter::WriteUUID(UUID_t kValue, const char* pcTag)
{
    (void)kValue;
    (void)pcTag;
}

void CGUIStreamWriter::WriteOptionalObject(CGUIStreamableObject* pkObject, const char* pcBlockTag,
                                           const char* pcClassIDTag) const
{
    // An existing object writes its own envelope, so both tag arguments matter only when it is
    // missing.
    if (pkObject != nullptr)
    {
        pkObject->WriteToStream(true);
        return;
    }
    // The active writer, like every WriteToStream, not necessarily this one.
    CGUIStreamWriter& rkWriter = GetInstance();
    // A null layouter gives three XML lines: the GUILayouter opening tag, LayouterClassID with the
    // value 0, and the closing tag. The reader goes by position, so none of them may be left out.
    rkWriter.WriteCommentTag(pcBlockTag);
    rkWriter.WriteInt(0, pcClassIDTag);
    rkWriter.WriteCommentTag(Zt_String("/") + pcBlockTag);
}

void CGUIStreamWriter::WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const
{
    WriteOptionalObject(pkBehaviour, "GUIBehaviour", "BehaviourClassID");
}

void CGUIStreamWriter::WriteLayouterToFile(CGUILayouter* pkLayouter) const
{
    WriteOptionalObject(pkLayouter, "GUILayouter", "LayouterClassID");
}

void CGUIStreamWriter::WriteAnimationToFile(CGUIAnimation* pkAnimation) const
{
    WriteOptionalObject(NUpperLayer::Streamable(pkAnimation), "GUIAnimation",
                        NUpperLayer::AnimationClassIDTag());
}

void CGUIStreamWriter::WriteTextToFile(const CGUIText* pkText) const
{
    // Writing does not change the text; WriteToStream is not const only for its hooks.
    WriteOptionalObject(NUpperLayer::Streamable(const_cast<CGUIText*>(pkText)), "GUIText",
                        NUpperLayer::TextTypeIDTag());
}

void CGUIStreamWriter::WriteCommandToFile(NSmartPtr::SharedPtr<CGUICommand> spCommand) const
{
    // The parameter is held by value, which keeps the command alive while its raw pointer is in
    // use.
    WriteOptionalObject(spCommand.Get(), "GUICommand", "CommandClassID");
}

void CGUIStreamWriter::CreateInstance()
{
    ActiveStack_t::Create();
}

CGUIStreamWriter& CGUIStreamWriter::GetInstance()
{
    // The reference is to the writer on top at this moment; don't keep it across code that creates
    // or destroys writers.
    return ActiveStack_t::Top(
        "CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs to be "
        "initialized before requesting the active stream writer.\n");
}

void CGUIStreamWriter::DeleteInstance()
{
    ActiveStack_t::Delete();
}

void CGUIStreamWriter::SetStreamingFile(Zt_File* pkFile)
{
    m_pkStreamingFile = pkFile;
    // This discards the result for the previous file, so read HasWriteFailed before setting
    // another file or null.
    m_bWriteFailed = false;
    if (pkFile != nullptr)
    {
        // Any setting other than little-endian gets 4, including the not-applicable one of the XML
        // writer.
        pkFile->SetEndian(m_eFileEndianess == FILEENDIANESS_LITTLE ? 8 : 4);
    }
}
