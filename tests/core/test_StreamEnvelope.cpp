/*
 * Checks how stream readers and writers register themselves on a shared stack and how the pieces
 * around a streamed object behave. Constructing a reader or writer pushes it, GetInstance hands
 * out the newest one, and destroying it takes it off again, so every test here depends on earlier
 * ones leaving the stacks as they found them. Objects such as the small behaviour below receive no
 * stream argument and go through whichever reader or writer is on top. The later tests cover
 * version errors, placeholders for null sub-objects, line counting, exception texts, UUIDs and
 * stopping a load.
 */
#include "support/StreamTestSupport.h"

#include "core/CGUIBehaviourDecorator.h"
#include "core/CGUICommand.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUIStreamableObject.h"
#include "zt/CGUIException.h"
#include "support/ClassIDLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// Log lines are compared whole, so the severity prefix and the closing line feed belong to the
// expected text.
const char* const kReaderNotOnTop =
    "ERROR: CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. "
    "Will try "
    "to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";
const char* const kWriterNotOnTop =
    "ERROR: CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of the stack. "
    "Will try "
    "to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";

// Counts the readers now on the stack. Tests take this as a base and compare against base plus
// their own readers.
unsigned int ReaderCount()
{
    // Makes sure a stack exists, because the registry returns null for it after DeleteInstance and
    // the next line would dereference that. Readers already on an existing stack stay there.
    CGUIStreamReader::CreateInstance();
    return CGUIComponentManager::GetInstance().GetStreamReaderStack()->GetQuantity();
}

unsigned int WriterCount()
{
    // Same precondition as in ReaderCount: the stack must exist before its quantity is asked for.
    CGUIStreamWriter::CreateInstance();
    return CGUIComponentManager::GetInstance().GetStreamWriterStack()->GetQuantity();
}

// Smallest behaviour that can be streamed: it has no attributes, so its output is just the
// envelope of tags, class ID and version.
class CNamedBehaviour : public CGUIBehaviourDecorator
{
public:
    // Any ID: the writer takes it from the object as it is.
    static constexpr int BEHAVIOUR_CLASS_ID = -6;
    // The stream name serves twice: it becomes the element's tag when writing and the prefix of
    // the log line when a version is refused.
    explicit CNamedBehaviour(const char* pcName) { SetStreamName(Zt_String(pcName)); }
    void WriteToStream(bool bWriteClassID) override
    {
        // Header and footer must get the same flag, since with true the header opens a tag that
        // the footer has to close.
        WriteStreamingHeader(bWriteClassID, "BehaviourClassID", BEHAVIOUR_CLASS_ID, 1);
        WriteStreamingFooter(bWriteClassID);
    }
};
} // namespace

TEST(StreamEnvelope, NewestReaderIsActiveUntilDestroyed)
{
    // Taken before the first reader is built, so the later counts hold whatever is already on the
    // stack.
    const unsigned int uiBase = ReaderCount();
    CLogCapture kLog;
    {
        CGUIStreamReaderXML kA;
        EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kA);
        {
            // A clone registers itself like any constructed reader, so it covers kA until the
            // inner block ends and unique_ptr deletes it.
            std::unique_ptr<CGUIStreamReader> pkB(kA.Clone());
            ASSERT_NE(pkB, nullptr);
            EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkB.get());
            EXPECT_EQ(&CGUIComponentManager::GetInstance().GetStreamReader(), pkB.get());
            EXPECT_EQ(ReaderCount(), uiBase + 2);
        }
        // Destroying the top reader uncovers the one below, which becomes active again without a
        // log line.
        EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kA);
    }
    EXPECT_EQ(ReaderCount(), uiBase);
    EXPECT_TRUE(kLog.m_kLines.empty());
}

TEST(StreamEnvelope, DestroyingAReaderBelowTheTopRepairsTheStack)
{
    const unsigned int uiBase = ReaderCount();
    CLogCapture kLog;
    // Raw pointers, because the test has to pick the order of destruction; locals would go in
    // reverse order and never hit the repair.
    auto* pkA = new CGUIStreamReaderXML();
    auto* pkB = new CGUIStreamReaderXML();
    auto* pkC = new CGUIStreamReaderXML();
    // A is the lowest of the three, at index uiBase. Removing it must close the gap: B moves from
    // uiBase + 1 to uiBase and C from uiBase + 2 to uiBase + 1.
    delete pkA;
    ASSERT_EQ(kLog.m_kLines.size(), 1u);
    EXPECT_EQ(kLog.m_kLines[0], kReaderNotOnTop);
    // B and C keep their order; C is still active.
    CGUIComponentManager::StreamReaderStack_t* pkStack =
        CGUIComponentManager::GetInstance().GetStreamReaderStack();
    // An assertion rather than an expectation, as the two lines after it index up to uiBase + 1.
    ASSERT_EQ(pkStack->GetQuantity(), uiBase + 2);
    EXPECT_EQ((*pkStack)[uiBase], pkB);
    EXPECT_EQ((*pkStack)[uiBase + 1], pkC);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkC);
    // From here on the top goes first, C and then B, so the log must stay at the single line from
    // deleting A.
    delete pkC;
    delete pkB;
    EXPECT_EQ(kLog.m_kLines.size(), 1u);
    EXPECT_EQ(ReaderCount(), uiBase);
}

TEST(StreamEnvelope, WriterStackBehavesAlike)
{
    const unsigned int uiBase = WriterCount();
    CLogCapture kLog;
    auto* pkA = new CGUIStreamWriterXML();
    auto* pkB = new CGUIStreamWriterXML();
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkB);
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetStreamWriter(), pkB);
    // With two writers the lower one is deleted first, so the writer stack has to search below its
    // top just as the reader stack does.
    delete pkA;
    ASSERT_EQ(kLog.m_kLines.size(), 1u);
    EXPECT_EQ(kLog.m_kLines[0], kWriterNotOnTop);
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkB);
    EXPECT_EQ(WriterCount(), uiBase + 1);
    delete pkB;
    EXPECT_EQ(WriterCount(), uiBase);
}

TEST(StreamEnvelope, GetInstanceWithoutReaderOrWriterThrows)
{
    // Needs truly empty stacks, not just a known base: with one reader left over, GetInstance
    // would return it instead of throwing. The call also creates the stack, so the first throws
    // below come from an empty stack and not from a missing one.
    ASSERT_EQ(ReaderCount(), 0u);
    ASSERT_EQ(WriterCount(), 0u);
    CLogCapture kLog;
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    EXPECT_THROW(CGUIStreamWriter::GetInstance(), CGUIException);
    ASSERT_EQ(kLog.m_kLines.size(), 2u);
    EXPECT_EQ(kLog.m_kLines[0],
              "ERROR: CGUIStreamReader::GetInstance: No reader initialized. At least one reader "
              "needs to be initialized before requesting the active stream reader.\n");
    EXPECT_EQ(kLog.m_kLines[1],
              "ERROR: CGUIStreamWriter::GetInstance: No writer initialized. At least one writer "
              "needs to be initialized before requesting the active stream writer.\n");

    // GetInstance creates the stack when the registry has none.
    CGUIStreamReader::DeleteInstance();
    // Now the stack itself is gone. GetInstance still throws, as a newly made stack holds no
    // reader, but it leaves that stack behind.
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetStreamReaderStack(), nullptr);
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    EXPECT_NE(CGUIComponentManager::GetInstance().GetStreamReaderStack(), nullptr);
}

TEST(StreamEnvelope, ReaderIsPoppedWhenLoadingThrows)
{
    const unsigned int uiBase = ReaderCount();
    // The version element sits on the second line, which is the line the exception has to name.
    CMemoryStream kStream(std::string("<Dialog>\n<ClassVersion>9</ClassVersion>\n"));
    CNamedBehaviour kObject("GUIThing");
    CLogCapture kLog;
    try
    {
        // Declared inside the try block so that unwinding destroys it before the handler runs; the
        // count after the handler shows it left the stack.
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        // The header read below starts at the version element, so the opening tag has to be
        // consumed first.
        kReader.DeleteCommentTag("Dialog");
        // The accepted range is 0 to 1, so the 9 in the data is too new and the call throws after
        // logging.
        kObject.ReadStreamingHeader(1, 0);
        ADD_FAILURE() << "version 9 accepted";
    }
    catch (const CGUIStreamingException& e)
    {
        EXPECT_EQ(e.GetLine(), 2u);
    }
    EXPECT_EQ(ReaderCount(), uiBase);
    ASSERT_EQ(kLog.m_kLines.size(), 1u);
    EXPECT_EQ(kLog.m_kLines[0],
              "ERROR: GUIThing::ReadFromStream: Incompatible class version! Current version is "
              "1, read version is 9.\n");
}

TEST(StreamEnvelope, MissingSubObjectsBecomePlaceholders)
{
    CMemoryStream kStream(4096);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    // A null pointer still yields an element with class ID 0 and no version, so the place of the
    // sub-object in the file stays filled. Text uses TextTypeID where the others use a class ID
    // tag.
    kWriter.WriteBehaviourToFile(nullptr);
    kWriter.WriteLayouterToFile(nullptr);
    kWriter.WriteAnimationToFile(nullptr);
    kWriter.WriteTextToFile(nullptr);
    kWriter.WriteCommandToFile(nullptr);
    // The name given here replaces the generic GUIBehaviour tag that the null case gets.
    CNamedBehaviour kPresent("GUISingleCmdBehaviour");
    kWriter.WriteBehaviourToFile(&kPresent);
    EXPECT_EQ(kStream.Written(), "<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n"
                                 "<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n"
                                 "<GUIAnimation>\n<AnimationClassID>0</AnimationClassID>\n</GUIAnimation>\n"
                                 "<GUIText>\n<TextTypeID>0</TextTypeID>\n</GUIText>\n"
                                 "<GUICommand>\n<CommandClassID>0</CommandClassID>\n</GUICommand>\n"
                                 "<GUISingleCmdBehaviour>\n" +
                                     classid::Behaviour(CNamedBehaviour::BEHAVIOUR_CLASS_ID) +
                                     "<ClassVersion>1</ClassVersion>\n</GUISingleCmdBehaviour>\n");
}

TEST(StreamEnvelope, StreamingFileAndLineReset)
{
    CMemoryStream kStream(std::string("\n\n<A>1</A>\n"));
    CGUIStreamReaderXML kReader;
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
    kReader.SetStreamingFile(kStream.File());
    EXPECT_EQ(kReader.GetStreamingFile(), kStream.File());
    EXPECT_EQ(kReader.ReadInt("A"), 1);
    EXPECT_EQ(kReader.GetLineNumber(), 3u);
    // Detaching the file also puts the line number back to 1, so a reader used again does not go
    // on counting from the previous file.
    kReader.ResetStreamingFile();
    EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
    EXPECT_EQ(kReader.GetLineNumber(), 1u);
}

TEST(StreamEnvelope, Exceptions)
{
    EXPECT_EQ(ToStd(CGUIException().Report()), "A CGUIException is thrown: ");
    EXPECT_EQ(ToStd(CGUIStackUnderflowException().Report()), "A CGUIException is thrown: ");

    // The arguments are file name, line, expected tag and read tag. An empty tag drops its whole
    // sentence from the report, here the one for the expected tag.
    const CGUIStreamingException kOnlyRead(Zt_String("dlg.xml"), 12, Zt_String(), Zt_String("Foo"));
    EXPECT_EQ(ToStd(kOnlyRead.Report()),
              "Problem encountered while streaming file dlg.xml (Line 12) Read tag: Foo. \n");
    const CGUIStreamingException kBoth(Zt_String("a"), 3, Zt_String("Bar"), Zt_String("Foo"));
    EXPECT_EQ(ToStd(kBoth.Report()),
              "Problem encountered while streaming file a (Line 3) Expected tag: Bar. Read tag: Foo. \n");

    // A control exception made from a streaming exception carries no object; the
    // object travels with copies and the catcher may set the file name.
    CGUIStreamingControlException kControl(kBoth);
    EXPECT_EQ(kControl.GetObject(), nullptr);
    EXPECT_EQ(ToStd(kControl.Report()), ToStd(kBoth.Report()));
    // Merely a distinct non-null address to compare with. It is not a real CGUIObject and must not
    // be dereferenced.
    CGUIObject* pkObject = reinterpret_cast<CGUIObject*>(&kControl);
    CGUIStreamingControlException kWithObject(Zt_String(), 5, Zt_String(), Zt_String(), pkObject);
    CGUIStreamingControlException kCopy(kWithObject);
    EXPECT_EQ(kCopy.GetObject(), pkObject);
    kCopy.SetFileName(Zt_String("file.xml"));
    EXPECT_EQ(ToStd(kCopy.Report()), "Problem encountered while streaming file file.xml (Line 5) \n");
    kControl = kCopy;
    EXPECT_EQ(kControl.GetObject(), pkObject);
    EXPECT_EQ(kControl.GetLine(), 5u);

    try
    {
        // Caught by reference to the base class, so the full text appears only if Report is
        // dispatched to the thrown type; the base version would give its fixed sentence.
        throw CGUIStreamingControlException(kBoth);
    }
    catch (const CGUIException& e)
    {
        EXPECT_EQ(ToStd(e.Report()), ToStd(kBoth.Report()));
    }
}

TEST(StreamEnvelope, UUIDsDifferByTheirRandomParts)
{
    const UUID_t kFirst = CGUIStreamableObject::GenerateUUID();
    const UUID_t kSecond = CGUIStreamableObject::GenerateUUID();
    EXPECT_TRUE(kFirst != kSecond);
    const UUID_t kZero = {};
    EXPECT_TRUE(kFirst != kZero);
    EXPECT_EQ(sizeof(UUID_t), 16u);
}

// The program's end stops a load at the next element, in either format, and blames no file.
TEST(StreamReaderStop, StopsTheLoadAtTheNextElementWithoutBlamingTheFile)
{
    for (const bool bBinary : {false, true})
    {
        SCOPED_TRACE(bBinary ? "binary" : "XML");
        // The explicit length 8 is needed because the data starts with a zero byte, at which a
        // plain C string would end. It holds the numbers 1 and 2 as four bytes each, high byte
        // first.
        CMemoryStream kStream(bBinary ? std::string("\0\0\0\1\0\0\0\2", 8)
                                      : std::string("<A>1</A>\n<B>2</B>\n"));
        // The two reader types are unrelated pointers to the conditional operator, so one branch
        // is cast to the base and the other converts to it.
        std::unique_ptr<CGUIStreamReader> pkReader(
            bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary())
                    : new CGUIStreamReaderXML());
        pkReader->SetStreamingFile(kStream.File(), Zt_String("big.xml"));
        EXPECT_EQ(pkReader->ReadInt("A"), 1);
        // Static, so it concerns loading as a whole and not this one reader. The first value was
        // read before it and is kept.
        CGUIStreamReader::StopLoading();
        bool bStopped = false;
        try
        {
            pkReader->ReadInt("B");
        }
        catch (const CGUIStreamingStopException& rkStop)
        {
            // Recorded so that a ReadInt which simply returns is noticed, since the checks in this
            // handler would then be skipped.
            bStopped = true;
            // Those who pass it on add no line; those who tell it say why.
            EXPECT_TRUE(rkStop.IsReported());
            EXPECT_EQ(ToStd(rkStop.Report()),
                      " Reading 'big.xml' stopped at line 1: the program was interrupted.\n");
        }
        EXPECT_TRUE(bStopped);
        // Must come before the next pass, whose first ReadInt would otherwise be stopped too.
        CGUIStreamReader::ResumeLoading();
        pkReader->ResetStreamingFile();
    }
}
