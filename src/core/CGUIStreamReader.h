#pragma once

#include <atomic>
#include <climits>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/ColorValue.h"
#include "core/ReadAt.h"
#include "core/ResourceIDs.h"
#include "core/StreamTypes.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TArrayStack.h"

class Zt_File;
class CGUIObject;
class CGUIStreamingException;

// Abstract reader of a description stream. Every streamed object fetches the active
// reader (the top of the registry's reader stack) for each single value, so a reader
// is active from its construction until a newer one exists.
class CGUIStreamReader
{
public:
    typedef Zt_TArrayStack<CGUIStreamReader*> ReaderStack_t;

    CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);
    virtual ~CGUIStreamReader();

    virtual CGUIStreamReader* Clone() const = 0;
    virtual const Zt_String& GetFileSuffix() const;

    virtual unsigned char ReadUByte(const char* pcTag) = 0;
    virtual signed char ReadByte(const char* pcTag) = 0;
    virtual unsigned int ReadUInt(const char* pcTag) = 0;
    // An unsigned value as its file writes it, for the line that refuses it: a text may write it
    // negative, a binary file holds an unsigned word.
    virtual long long ReadWrittenUInt(const char* pcTag) { return ReadUInt(pcTag); }
    // The same for an unsigned byte, whose user names any other number and mends it.
    virtual int ReadWrittenUByte(const char* pcTag) { return ReadUByte(pcTag); }
    virtual int ReadInt(const char* pcTag) = 0;
    // ReadInt for a field that takes only iMin..iMax: any other value is refused as one the read
    // cannot convert, with its line, since the field would change it in silence.
    virtual int ReadIntIn(const char* pcTag, int iMin, int iMax) = 0;
    // ReadInt for a field of type T, which holds less than an int or only its positive half.
    template <typename T> T ReadIntAs(const char* pcTag)
    {
        static_assert(std::is_integral<T>::value && sizeof(T) <= sizeof(int), "an integer field");
        const long long llMin = std::numeric_limits<T>::min();
        const long long llMax = std::numeric_limits<T>::max();
        return static_cast<T>(ReadIntIn(pcTag, static_cast<int>(llMin < INT_MIN ? INT_MIN : llMin),
                                        static_cast<int>(llMax > INT_MAX ? INT_MAX : llMax)));
    }
    // A number that chooses from the list eFirst to eLast: any other is refused as ReadIntIn
    // refuses it, so that nothing draws from a choice the list lacks.
    template <typename E> E ReadChoice(const char* pcTag, E eFirst, E eLast)
    {
        return static_cast<E>(ReadChoiceIn(pcTag, static_cast<int>(eFirst), static_cast<int>(eLast)));
    }
    // The same for a list with gaps: any value it does not hold is refused, naming them all.
    template <typename E, size_t N> E ReadChoice(const char* pcTag, const E (&aeList)[N])
    {
        int aiList[N];
        for (size_t i = 0; i < N; ++i)
        {
            aiList[i] = static_cast<int>(aeList[i]);
        }
        return static_cast<E>(ReadIntAmong(pcTag, aiList, static_cast<unsigned int>(N)));
    }
    virtual unsigned int ReadHex(const char* pcTag) = 0;
    virtual ColorValue_t ReadColor(const char* pcTag) = 0;
    virtual float ReadFloat(const char* pcTag) = 0;
    // A float that is a value of its own (a data-pool or property value, a chart's axis range),
    // not a coordinate or size: any finite float.
    float ReadFloatValue(const char* pcTag);
    // A size of the object being read, as ReadFloat reads it: a negative one is kept, and named as
    // NameNegativeSize names it, at the value's place, pcEffect saying what is drawn instead (not for
    // a part a control makes itself, which carries no ID).
    float ReadSize(const char* pcOperation, const char* pcTag, const char* pcEffect);
    virtual Zt_String ReadString(const char* pcTag) = 0;
    virtual unsigned short ReadUShort(const char* pcTag) = 0;
    virtual short ReadShort(const char* pcTag) = 0;
    virtual bool ReadBool(const char* pcTag) = 0;
    virtual void ReadBinary(Zt_TArray<unsigned char>& rkData, const char* pcTag) = 0;

    virtual ObjectHandle_t ReadObjectID(const char* pcTag);
    virtual ImageResource_t ReadImageID(const char* pcTag);
    virtual TextResource_t ReadTextID(const char* pcTag);
    virtual FontResource_t ReadFontID(const char* pcTag);
    virtual SoundResource_t ReadSoundID(const char* pcTag);
    virtual GeneralResource_t ReadGeneralResourceID(const char* pcTag);
    virtual DataPoolResource_t ReadDataPoolID(const char* pcTag);
    virtual GlobalProperty_t ReadPropertyID(const char* pcTag);
    virtual AnimationHandle_t ReadAnimationChainID(const char* pcTag);
    // UUIDs are never streamed: reads nothing, returns the zero UUID.
    virtual UUID_t ReadUUID(const char* pcTag);

    // Consumes the next structural tag; a non-empty tag must match it exactly.
    virtual void DeleteCommentTag(const char* pcTag) = 0;
    virtual void DeleteCommentTag(const Zt_String& kTag) = 0;
    virtual unsigned int ReadStreamingFileHeader() = 0;

    // The object being read, while it reads: the first resource ID it names that its list lacks is
    // named in one line with the object, and the others it names so go without a line.
    class CObjectScope
    {
    public:
        // Its control ID and element, named only when a line needs them: most objects need none.
        // uiOpenedAt: where its block opened, as GetPlace() gave it.
        CObjectScope(CGUIStreamReader& rkReader, const CGUIObject* pkObject, int iControlID,
                     const Zt_String& kElement, unsigned int uiOpenedAt);
        ~CObjectScope();

    private:
        friend class CGUIStreamReader;
        CObjectScope(const CObjectScope&) = delete;
        CObjectScope& operator=(const CObjectScope&) = delete;

        CGUIStreamReader& m_rkReader;
        CObjectScope* m_pkOuter;
        const CGUIObject* m_pkObject;
        int m_iControlID;
        const Zt_String& m_rkElement;
        unsigned int m_uiOpenedAt;
        bool m_bNamed = false;
    };

    static void CreateInstance();
    // Stops the load in progress and every later one at the next element any reader reads, with
    // a CGUIStreamingStopException: the program is ending. Safe in a signal handler.
    static void StopLoading() { ms_bLoadingStopped.store(true, std::memory_order_relaxed); }
    // Lets loads run again, for a new root.
    static void ResumeLoading() { ms_bLoadingStopped.store(false, std::memory_order_relaxed); }
    static bool IsLoadingStopped() { return ms_bLoadingStopped.load(std::memory_order_relaxed); }

    // The active reader; logs and throws CGUIException when there is none.
    static CGUIStreamReader& GetInstance();
    static void DeleteInstance();

    // The file stays the caller's: it opens and closes it. Its name, when given, goes into
    // the reader's own error lines.
    void SetStreamingFile(Zt_File* pkFile, const Zt_String& kName = Zt_String());
    void ResetStreamingFile();
    Zt_File* GetStreamingFile() const { return m_pkStreamingFile; }

    unsigned int GetLineNumber() const { return m_uiLineNumber; }
    // A quiet reader fails as it would, but logs nothing: its caller names the failure, with ReportOf.
    void SetQuiet(bool bQuiet) { m_bQuiet = bQuiet; }
    // The failure's report; one this reader threw while quiet ends in the reader's own line, the
    // reason, in place of the report's line break.
    Zt_String ReportOf(const CGUIStreamingException& kFailure) const;
    // The message with the file's name and the line before its line end; as it is without a name.
    // With uiLine, that line of an XML file in place of the one being read.
    Zt_String Located(const Zt_String& kMessage, unsigned int uiLine = 0) const;
    // A fault of the file being read, in its located line: logged, or by a quiet reader kept for its
    // caller's line, as the reader's own faults are.
    void NameFault(const Zt_String& kLine) const;
    // The same, followed by who named the file being read, for a line that refuses it; with uiLine,
    // at that line of an XML file.
    Zt_String LocatedRefusal(const Zt_String& kMessage, unsigned int uiLine = 0) const;
    // While a dialog that an object of another file names is read: " Object ID 5 (...) names it in
    // a load-dialog command. (file 'D.xml', line 30)", which the lines refusing it end with.
    void SetRefusalNamer(const Zt_String& kNamer) { m_kRefusalNamer = kNamer; }
    const Zt_String& GetRefusalNamer() const { return m_kRefusalNamer; }
    // Where reading stands: the line of a text file, the byte of a binary one.
    unsigned int GetPlace() const;
    // The same at uiPlace, a place GetPlace() gave while this file was read.
    Zt_String LocatedAt(const Zt_String& kMessage, unsigned int uiPlace) const;
    // "line 30" or "byte 30", as Located names uiPlace.
    Zt_String PlaceText(unsigned int uiPlace) const;
    // Where an object read from this file opened its block, and its element (0 for an object
    // that was not read from it).
    unsigned int OpenedAt(const CGUIObject* pkObject, Zt_String* pkElement = nullptr) const;

    // An ID of a list (a CGUIResourceManager::ListKind_t) that the object being read names,
    // where its user reads it outside the resource manager: a line that finds no file for it names
    // the object.
    void NoteAsker(int iKind, int iID);

    // One line about the object being read and what it does wrong, as every such line names it:
    // "kBefore Object ID 5 (control ID -6 on Element 'GUISlider') kAfter (file 'D.xml', line 30)";
    // "The description" stands for an object outside one.
    Zt_String AboutObject(const Zt_String& kBefore, const Zt_String& kAfter) const;
    // The same, located where the object's block opened, for a fault of the block as a whole.
    Zt_String AboutWholeObject(const Zt_String& kBefore, const Zt_String& kAfter) const;
    // The same at uiPlace, a place GetPlace() or GetValuePlace() gave while this file was read.
    Zt_String AboutObjectAt(const Zt_String& kBefore, const Zt_String& kAfter, unsigned int uiPlace) const;
    // A size read as fSize under pcTag, at uiPlace: a negative one, which draws nothing in silence,
    // is named in one line about the object, pcOperation first, saying what becomes of it (pcEffect).
    void NameNegativeSize(const char* pcOperation, float fSize, const char* pcTag, const char* pcEffect,
                          unsigned int uiPlace) const;
    // The file header just read as uiVersion, past uiNewest, the newest version of its kind of file,
    // which is read as uiNewest: the line naming it at the header's place, pcOperation first; else empty.
    Zt_String UnknownVersion(const char* pcOperation, unsigned int uiVersion, unsigned int uiNewest) const;
    // Where the value just read opened: a value of an XML file may run over several lines, and its
    // tag's line is the one a designer looks for.
    virtual unsigned int GetValuePlace() const { return GetPlace(); }
    // A list of entries whose count the file gives: the operation that reads it, its owner and an
    // entry as the line calls them (no owner: the list is the file's own), the count's tag, the
    // tag each entry opens with (null: an entry is any element) and the tag after the last entry
    // (null: the list ends its element).
    struct CountedList_t
    {
        const char* pcOperation;
        const char* pcOwner;
        const char* pcCountTag;
        const char* pcEntryTag;
        const char* pcEntry;
        const char* pcNextTag = nullptr;
        // Where the count stands, as GetPlace() gave it, when reading has left its line (0: here).
        unsigned int uiCountAt = 0;
    };
    // How many entries to read of the list whose count was just read as llCount: the count, and
    // for a negative one, or one other than the file holds where its form shows them, as many as
    // the file holds (else none), named in one line about the object, so that the entries are read
    // in step with the file and no later tag is blamed. With pkLine the line is put there, not logged.
    unsigned int EntriesToRead(const CountedList_t& kList, long long llCount,
                               Zt_String* pkLine = nullptr) const;
    // Why the number written as pcText is refused by the rule every integer of a file is read by,
    // in a field of llMin to llMax: "Could not convert input (pcText)." with the reason; empty when
    // it is taken, as rllValue. With bHexDigits the digits are hexadecimal, "0x" or not.
    static Zt_String IntegerRefusal(const char* pcText, long long llMin, long long llMax, long long& rllValue,
                                    bool bHexDigits = false);
    // "Object ID 5 (control ID -6 on Element 'GUISlider')", or "The description"; with Located(),
    // what an object keeps for a line written after the file is read.
    Zt_String ObjectName() const;
    // Where the object being read names something, pcWhat as in "a load-dialog command".
    ReadAt_t NamingAt(const char* pcWhat) const;
    // The object being read, null between objects.
    const CGUIObject* GetObjectBeingRead() const
    {
        return m_pkObjectScope != nullptr ? m_pkObjectScope->m_pkObject : nullptr;
    }
    // The active reader, null when none is.
    static CGUIStreamReader* GetActive();
    const Zt_String& GetLastTagRead() const;
    // How many elements of the file are open where reading stands (0 in a binary file, which has
    // no tags).
    unsigned int GetOpenElementCount() const;
    // A tag that was not the expected one, as a sentence after a leading blank: a closing tag in
    // place of another says which element it closes; otherwise both tags. Empty without tags.
    static Zt_String DescribeTags(const CGUIStreamingException& kFailure);
    // Whether GetLastTagRead() == kTag; a name of plain ASCII is compared without decoding it.
    bool IsLastTagRead(const Zt_String& kTag) const;
    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }

protected:
    // Called before each element: one flag read, so that a huge file stops at once.
    void CheckStop() const
    {
        if (IsLoadingStopped())
        {
            ThrowStop();
        }
    }

    // The entries opening with pcEntryTag (null: any element) from here to the end of the element being read,
    // or to an element pcNextTag; -1 where the form does not show them or the element does not end.
    virtual long long EntriesAhead(const char* pcEntryTag, const char* pcNextTag) const
    {
        (void)pcEntryTag;
        (void)pcNextTag;
        return -1;
    }

    // The colour read under pcTag; one naming a property the table does not hold is named in one
    // line about the object and comes back refused, so that its slot keeps its colour.
    ColorValue_t CheckedColor(const ColorValue_t& kColor, const char* pcTag) const;

    // One ERROR line of the message, located; none while the reader is quiet.
    void LogFault(const Zt_String& kMessage, unsigned int uiLine = 0) const;
    // Logs the message, located (with uiLine, at that line of an XML file), and throws the failure
    // as reported.
    [[noreturn]] void Fail(const Zt_String& kMessage, unsigned int uiLine = 0) const;
    // Logs "kOperation: Could not convert input (kWritten)." with kWhy after it, located, and throws.
    // kWritten as the line shows it: a value read from a file quoted (StringOperations::Quoted).
    [[noreturn]] void FailConversion(const Zt_String& kOperation, const Zt_String& kWritten,
                                     const Zt_String& kWhy) const;
    // ReadChoice's work: iFirst to iLast; piList holds uiCount values in rising order.
    int ReadChoiceIn(const char* pcTag, int iFirst, int iLast);
    int ReadIntAmong(const char* pcTag, const int* piList, unsigned int uiCount);
    // While a choice is read, " The choices are 0 to 3.": what a refused text that is no number
    // in 32 bits adds, so that its line still names the list.
    Zt_String m_kChoices;
    // " The number lies outside llMin to llMax.": why a number that converts is refused.
    static Zt_String OutsideRange(long long llMin, long long llMax);
    // Why a float read is refused, or empty: a float is a coordinate, a size or a value drawn
    // from them, and within this bound their sums still fit the whole pixels they become; a value
    // of its own (ReadFloatValue) need only be finite.
    static constexpr long long cllFloatLimit = 1000000000;
    Zt_String WhyFloatIsRefused(float fValue) const;

    // bReset: exactly 128 characters; else a non-empty buffer doubles, keeping its
    // contents. False when the buffer could not be allocated (it is then unchanged).
    bool ResizeReadBuffer(bool bReset);

    Zt_File* m_pkStreamingFile;
    Zt_TArray<char> m_kReadBuffer;
    // Set while ReadFloatValue reads.
    bool m_bAnyFiniteFloat = false;
    unsigned int m_uiLineNumber;
    Zt_String m_kStreamingFileName;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;

    // The name of the tag just read, kept as its UTF-8 bytes: most names are never asked for.
    void SetLastTagRead(const char* pcName);
    // The structural tag just read: its name opens an element; with a "/" first it closes the
    // innermost open one, whatever its name, as a mismatch is the caller's to refuse.
    void EnterOrLeaveElement(const char* pcName);
    // Where the file ends, as a sentence for a read past its end: before the closing tag of the
    // innermost element still open, pcValue when a value element is being read (or null).
    Zt_String DescribeEndOfFile(const char* pcValue) const;

private:
    [[noreturn]] void ThrowStop() const;
    // The ID read; one not in the list of its kind (a CGUIResourceManager::ListKind_t) is made
    // known to the resource manager, and named in a line unless its object has one already.
    int Listed(int iKind, int iID);
    CObjectScope* m_pkObjectScope = nullptr;
    Zt_String m_kRefusalNamer;
    // Where each object read from this file opened, and its element; bounded by the file's objects.
    std::unordered_map<const CGUIObject*, std::pair<unsigned int, Zt_String>> m_kOpenings;
    bool m_bQuiet = false;
    mutable Zt_String m_kLastFault;

    static std::atomic<bool> ms_bLoadingStopped;
    static_assert(std::atomic<bool>::is_always_lock_free, "set in a signal handler");

    mutable Zt_String m_kLastTagRead;
    std::string m_kLastTagBytes;
    mutable bool m_bLastTagPending = false;
    // The names of the open elements of the file, outermost first, each ended by a null byte.
    std::string m_kOpenElements;
    bool m_bElementSeen = false;

    CGUIStreamReader(const CGUIStreamReader&) = delete;
    CGUIStreamReader& operator=(const CGUIStreamReader&) = delete;
};
