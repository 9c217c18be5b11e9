/*
 * Holds the part of stream reading that does not depend on the file format: which reader is
 * active, the checks on IDs, numbers, colours and entry counts, and the wording and logging of
 * faults. Typed reads take a raw number from ReadInt or ReadFloat and then check or cast it.
 * Messages are put together from the object scope on top, which names the object being read, and
 * from the current line or byte. Fail logs a fault and throws, while milder findings are logged or
 * returned and reading goes on. SetStreamingFile has to come before reading, since it resets the
 * place, the open elements and the remembered objects.
 */
#include "core/CGUIStreamReader.h"

#include "zt/Zt_Printf.h"
#include "zt/Zt_ScopedFlag.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/CGUI.h"
#include "core/CGUIActiveStreamStack.h"
#include "core/GUIServices.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIObject.h"
#include "core/CGUITrace.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "zt/CGUIException.h"
#include "zt/StringOperations.h"
#include "zt/Zt_File.h"

namespace
{
// The stack itself is kept by the component manager; this type only reaches it through the two
// accessors, so the readers made here and GetInstance work on the same stack.
typedef CGUIActiveStreamStack<CGUIStreamReader, &CGUIComponentManager::GetStreamReaderStack,
                              &CGUIComponentManager::SetStreamReaderStack>
    ActiveStack_t;
} // namespace

// One flag for all readers. Being atomic, it can be set from another thread without a data race.
std::atomic<bool> CGUIStreamReader::ms_bLoadingStopped(false);

void CGUIStreamReader::ThrowStop() const
{
    throw CGUIStreamingStopException(m_kStreamingFileName, m_uiLineNumber);
}

CGUIStreamReader::CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkStreamingFile(nullptr), m_kReadBuffer(), m_uiLineNumber(1), m_eFileType(eFileType),
      m_eFileEndianess(eFileEndianess), m_eFileAlignment(eFileAlignment), m_kLastTagRead()
{
    // Constructing a reader already makes it the active one, so the latest reader constructed is
    // what GetInstance finds until it is removed.
    ActiveStack_t::Push(this);
}

CGUIStreamReader::~CGUIStreamReader()
{
    ActiveStack_t::Remove(
        this, "CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. "
              "Will try to find and clean it up inside the stack, nevertheless this is a bug and should be "
              "fixed.\n");
}

const Zt_String& CGUIStreamReader::GetFileSuffix() const
{
    // Static because a reference is returned: it has to outlive the call.
    static const Zt_String kNoSuffix;
    return kNoSuffix;
}

ObjectHandle_t CGUIStreamReader::ReadObjectID(const char* pcTag)
{
    return static_cast<ObjectHandle_t>(ReadInt(pcTag));
}

// Scopes nest like the objects in the file: each one remembers the scope it covers and the
// destructor puts that one back, so they must end in reverse order. The element name is kept by
// reference and must outlive the scope.
CGUIStreamReader::CObjectScope::CObjectScope(CGUIStreamReader& rkReader, const CGUIObject* pkObject,
                                             int iControlID, const Zt_String& kElement,
                                             unsigned int uiOpenedAt)
    : m_rkReader(rkReader), m_pkOuter(rkReader.m_pkObjectScope), m_pkObject(pkObject),
      m_iControlID(iControlID), m_rkElement(kElement), m_uiOpenedAt(uiOpenedAt)
{
    rkReader.m_pkObjectScope = this;
    // This entry holds its own copy of the name and is not taken out when the scope ends, so
    // OpenedAt still answers for an object that has been read completely, until the streaming file
    // is set or reset.
    rkReader.m_kOpenings[pkObject] = std::make_pair(uiOpenedAt, kElement);
}

CGUIStreamReader::CObjectScope::~CObjectScope()
{
    m_rkReader.m_pkObjectScope = m_pkOuter;
}

// Records with the resource manager which object asks for a resource, and where. Nothing is
// recorded outside an object, for ID 0, without a resource manager, or for an ID that is not
// listed.
void CGUIStreamReader::NoteAsker(int iKind, int iID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    const CGUIResourceManager::ListKind_t eKind = static_cast<CGUIResourceManager::ListKind_t>(iKind);
    if (m_pkObjectScope != nullptr && iID != 0 && rkRegistry.HasResourceManager() &&
        rkRegistry.GetResourceManager().IsListed(eKind, iID))
    {
        rkRegistry.GetResourceManager().NoteAsker(eKind, iID, Located(ObjectName() + " asks for it."));
    }
}

// Checks an ID against the resource list of its kind and returns it unchanged in either case, so
// an unlisted ID is reported but does not stop the reading. Without a resource manager there is no
// list to check against.
int CGUIStreamReader::Listed(int iKind, int iID)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    const CGUIResourceManager::ListKind_t eKind = static_cast<CGUIResourceManager::ListKind_t>(iKind);
    if (!rkRegistry.HasResourceManager())
    {
        return iID;
    }
    CObjectScope* pkScope = m_pkObjectScope;
    CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
    if (rkResources.IsListed(eKind, iID))
    {
        // Its request, which may find no file for it, names no object: it is named here.
        NoteAsker(iKind, iID);
        return iID;
    }
    // The error line is written once for each object scope: the first unlisted ID sets m_bNamed,
    // and later ones in the same scope are only noted, without an object name. Outside a scope
    // there is nowhere to remember this, so each unlisted ID is logged.
    if (pkScope == nullptr || !pkScope->m_bNamed)
    {
        rkRegistry.GetTrace().Log(Zt_String("ERROR: "), Located(rkRegistry.GetResourceManager().NoteUnlisted(
                                                            eKind, iID, ObjectName())));
    }
    else
    {
        rkRegistry.GetResourceManager().NoteUnlisted(eKind, iID, Zt_String());
    }
    if (pkScope != nullptr)
    {
        pkScope->m_bNamed = true;
    }
    return iID;
}

ImageResource_t CGUIStreamReader::ReadImageID(const char* pcTag)
{
    return static_cast<ImageResource_t>(Listed(CGUIResourceManager::LIST_IMAGES, ReadInt(pcTag)));
}

// Text, data pool, property and animation IDs are cast as they are read; they do not pass through
// Listed.
TextResource_t CGUIStreamReader::ReadTextID(const char* pcTag)
{
    return static_cast<TextResource_t>(ReadInt(pcTag));
}

FontResource_t CGUIStreamReader::ReadFontID(const char* pcTag)
{
    return static_cast<FontResource_t>(Listed(CGUIResourceManager::LIST_FONTS, ReadInt(pcTag)));
}

SoundResource_t CGUIStreamReader::ReadSoundID(const char* pcTag)
{
    return static_cast<SoundResource_t>(Listed(CGUIResourceManager::LIST_SOUNDS, ReadInt(pcTag)));
}

GeneralResource_t CGUIStreamReader::ReadGeneralResourceID(const char* pcTag)
{
    return static_cast<GeneralResource_t>(
        Listed(CGUIResourceManager::LIST_GENERAL_RESOURCES, ReadInt(pcTag)));
}

DataPoolResource_t CGUIStreamReader::ReadDataPoolID(const char* pcTag)
{
    return static_cast<DataPoolResource_t>(ReadInt(pcTag));
}

GlobalProperty_t CGUIStreamReader::ReadPropertyID(const char* pcTag)
{
    return static_cast<GlobalProperty_t>(ReadInt(pcTag));
}

AnimationHandle_t CGUIStreamReader::ReadAnimationChainID(const char* pcTag)
{
    return static_cast<AnimationHandle_t>(ReadInt(pcTag));
}

UUID_t CGUIStreamReader::ReadUUID(const char* pcTag)
{
    (void)pcTag;
    UUID_t kUUID = {};
    return kUUID;
}

void CGUIStreamReader::CreateInstance()
{
    ActiveStack_t::Create();
}

CGUIStreamReader& CGUIStreamReader::GetInstance()
{
    return ActiveStack_t::Top(
        "CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to be "
        "initialized before requesting the active stream reader.\n");
}

void CGUIStreamReader::DeleteInstance()
{
    ActiveStack_t::Delete();
}

void CGUIStreamReader::SetStreamingFile(Zt_File* pkFile, const Zt_String& kName)
{
    m_pkStreamingFile = pkFile;
    m_kStreamingFileName = kName;
    m_kOpenElements.clear();
    m_bElementSeen = false;
    if (pkFile != nullptr)
    {
        pkFile->SetEndian(4);
    }
    m_uiLineNumber = 1;
    // The openings are keyed by object address. Entries left from an earlier file could be taken
    // for those of a new object that happens to get the same address.
    m_kOpenings.clear();
}

void CGUIStreamReader::ResetStreamingFile()
{
    m_pkStreamingFile = nullptr;
    m_kStreamingFileName = Zt_String();
    m_uiLineNumber = 1;
    m_kOpenElements.clear();
    m_bElementSeen = false;
    m_kOpenings.clear();
}

unsigned int CGUIStreamReader::GetPlace() const
{
    // A binary file has no lines: the byte where reading stopped takes their place.
    return m_eFileType == FILETYPE_BINARY && m_pkStreamingFile != nullptr ? m_pkStreamingFile->GetPosition()
                                                                          : m_uiLineNumber;
}

Zt_String CGUIStreamReader::PlaceText(unsigned int uiPlace) const
{
    const bool bBinary = m_eFileType == FILETYPE_BINARY && m_pkStreamingFile != nullptr;
    return Zt_String(bBinary ? "byte " : "line ") + Zt_String(uiPlace);
}

Zt_String CGUIStreamReader::Located(const Zt_String& kMessage, unsigned int uiLine) const
{
    // A binary file has no lines: its byte stands, whatever line is asked for.
    const bool bBinary = m_eFileType == FILETYPE_BINARY && m_pkStreamingFile != nullptr;
    return LocatedAt(kMessage, uiLine != 0 && !bBinary ? uiLine : GetPlace());
}

Zt_String CGUIStreamReader::LocatedAt(const Zt_String& kMessage, unsigned int uiPlace) const
{
    if (m_kStreamingFileName.IsEmpty())
    {
        return kMessage;
    }
    const unsigned int uiLength = kMessage.GetLength();
    const bool bLineEnd = uiLength > 0 && kMessage.GetCharacterUTF32At(uiLength - 1) == '\n';
    return kMessage.SubString(0, bLineEnd ? uiLength - 1 : uiLength) + " (file '" +
           StringOperations::Quoted(m_kStreamingFileName) + "', " + PlaceText(uiPlace) + ")" +
           (bLineEnd ? "\n" : "");
}

// Returns 0 for an object that was not opened in this file, and then leaves pkElement untouched.
unsigned int CGUIStreamReader::OpenedAt(const CGUIObject* pkObject, Zt_String* pkElement) const
{
    const auto kIt = m_kOpenings.find(pkObject);
    if (kIt == m_kOpenings.end())
    {
        return 0;
    }
    if (pkElement != nullptr)
    {
        *pkElement = kIt->second.second;
    }
    return kIt->second.first;
}

Zt_String CGUIStreamReader::LocatedRefusal(const Zt_String& kMessage, unsigned int uiLine) const
{
    const Zt_String kLocated = Located(kMessage, uiLine);
    const unsigned int uiLength = kLocated.GetLength();
    // The namer has to stay on the same log line, so it goes before a closing line end; without
    // one it is simply appended.
    if (m_kRefusalNamer.IsEmpty() || uiLength == 0 || kLocated.GetCharacterUTF32At(uiLength - 1) != '\n')
    {
        return kLocated + m_kRefusalNamer;
    }
    return kLocated.SubString(0, uiLength - 1) + m_kRefusalNamer + "\n";
}

void CGUIStreamReader::LogFault(const Zt_String& kMessage, unsigned int uiLine) const
{
    NameFault(LocatedRefusal(kMessage, uiLine));
}

void CGUIStreamReader::NameFault(const Zt_String& kLine) const
{
    // Kept even when quiet, since ReportOf later adds the line that was not logged.
    m_kLastFault = kLine;
    if (!m_bQuiet)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), m_kLastFault);
    }
}

// The reason in kWhy is put directly behind the full stop, so it has to bring its own leading
// space, as the texts of OutsideRange do.
void CGUIStreamReader::FailConversion(const Zt_String& kOperation, const Zt_String& kWritten,
                                      const Zt_String& kWhy) const
{
    Fail(kOperation + ": Could not convert input (" + kWritten + ")." + kWhy + "\n");
}

// Logs the fault first and then throws; it does not return. The exception is marked as reported so
// that whoever catches it can tell that the fault has already been through LogFault.
void CGUIStreamReader::Fail(const Zt_String& kMessage, unsigned int uiLine) const
{
    LogFault(kMessage, uiLine);
    // A binary file has no lines, so a line passed in is ignored for it and the exception carries
    // the reader's own line number.
    const bool bAtLine = uiLine != 0 && m_eFileType != FILETYPE_BINARY;
    CGUIStreamingException kException(Zt_String(), bAtLine ? uiLine : m_uiLineNumber, Zt_String(),
                                      Zt_String());
    kException.SetReported();
    throw kException;
}

namespace
{
// Sets the text for as long as it lives, and empties it after.
class CChoicesScope
{
public:
    // The text in the reader is changed for the length of one read, and the destructor empties it
    // even when that read throws. Scopes must not nest, because the inner one would leave the text
    // empty for the outer.
    CChoicesScope(Zt_String& rkChoices, const std::string& kList) : m_rkChoices(rkChoices)
    {
        m_rkChoices = Zt_String((" The choices are" + kList + ".").c_str());
    }
    ~CChoicesScope() { m_rkChoices = Zt_String(); }

private:
    Zt_String& m_rkChoices;
};
} // namespace

int CGUIStreamReader::ReadChoiceIn(const char* pcTag, int iFirst, int iLast)
{
    const CChoicesScope kChoices(m_kChoices, " " + std::to_string(iFirst) + " to " + std::to_string(iLast));
    return ReadIntIn(pcTag, iFirst, iLast);
}

// Reads an integer that must be one of the listed numbers. The list needs at least one entry and
// has to be in ascending order, because its first and last entries serve as the range for
// ReadIntIn. With 1, 2, 4 a 7 fails in that range check, while a 3 passes it and is refused after
// the search below.
int CGUIStreamReader::ReadIntAmong(const char* pcTag, const int* piList, unsigned int uiCount)
{
    std::string kList;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // Builds the list with a leading space: 1, 2, 4 becomes " 1, 2 or 4", and a single entry
        // gets no "or".
        kList += (i == 0 ? " " : i + 1 == uiCount ? " or " : ", ") + std::to_string(piList[i]);
    }
    int iValue = 0;
    {
        const CChoicesScope kChoices(m_kChoices, kList);
        iValue = ReadIntIn(pcTag, piList[0], piList[uiCount - 1]);
    }
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (piList[i] == iValue)
        {
            return iValue;
        }
    }
    FailConversion(Zt_String(m_eFileType == FILETYPE_XML ? "CGUIStreamReaderXML::ReadInt"
                                                         : "CGUIStreamReaderBinary::ReadInt"),
                   Zt_String(iValue), Zt_String((" The number is none of" + kList + ".").c_str()));
}

// For the length of this read WhyFloatIsRefused lets any finite number through instead of holding
// it to the limit of cllFloatLimit.
float CGUIStreamReader::ReadFloatValue(const char* pcTag)
{
    const Zt_ScopedFlag kAnyFinite(m_bAnyFiniteFloat);
    return ReadFloat(pcTag);
}

float CGUIStreamReader::ReadSize(const char* pcOperation, const char* pcTag, const char* pcEffect)
{
    const float fSize = ReadFloat(pcTag);
    // As for an object's own size: the parts a control makes itself carry no ID, and may stand at a
    // negative size where their control is smaller than they need.
    const CGUIObject* pkObject = GetObjectBeingRead();
    // A negative size is only reported and still returned as read. Outside an object it is
    // reported too; within one, the object's ID must already be set for this test to tell the two
    // cases apart.
    if (pkObject == nullptr || pkObject->GetObjectID() != ObjectHandle_t(0))
    {
        NameNegativeSize(pcOperation, fSize, pcTag, pcEffect, GetValuePlace());
    }
    return fSize;
}

Zt_String CGUIStreamReader::WhyFloatIsRefused(float fValue) const
{
    if (m_bAnyFiniteFloat)
    {
        return std::isfinite(fValue) ? Zt_String()
                                     : Zt_String(" The number lies outside the range of a float.");
    }
    // Also true of NaN.
    if (!(std::fabs(fValue) <= static_cast<float>(cllFloatLimit)))
    {
        return OutsideRange(-cllFloatLimit, cllFloatLimit);
    }
    return Zt_String();
}

// Starts with a space so that it can follow a finished sentence, for example " The number lies
// outside 0 to 255."
Zt_String CGUIStreamReader::OutsideRange(long long llMin, long long llMax)
{
    return Zt_String(
        (" The number lies outside " + std::to_string(llMin) + " to " + std::to_string(llMax) + ".").c_str());
}

// Returns an empty string when the text is a whole number from llMin to llMax, and otherwise the
// reason for refusing it. rllValue may have been written even on a refusal, so callers must look
// at the returned text first.
Zt_String CGUIStreamReader::IntegerRefusal(const char* pcText, long long llMin, long long llMax,
                                           long long& rllValue, bool bHexDigits)
{
    // Made only for a refusal: every integer of a page comes this way.
    const auto Refused = [pcText]
    { return Zt_String("Could not convert input (") + StringOperations::Quoted(pcText) + ")."; };
    if (!StringOperations::ParseWholeInteger(pcText, rllValue, bHexDigits))
    {
        return Refused();
    }
    // The window spans signed and unsigned 32-bit numbers together, from -2147483648 to
    // 4294967295; which of the two is meant is settled by the caller's limits below. 4294967296 is
    // refused here, 300 with limits of 0 to 255 only there.
    if (rllValue < INT_MIN || rllValue > static_cast<long long>(UINT_MAX))
    {
        // Decimal-looking digits are easily taken for a decimal number that fits.
        return Refused() + (bHexDigits ? " The number, read in hexadecimal digits, does not fit in 32 bits."
                                       : " The number does not fit in 32 bits.");
    }
    if (rllValue < llMin || rllValue > llMax)
    {
        return Refused() + OutsideRange(llMin, llMax);
    }
    return Zt_String();
}

Zt_String CGUIStreamReader::ReportOf(const CGUIStreamingException& kFailure) const
{
    const Zt_String kReport = kFailure.Report();
    const unsigned int uiLength = kReport.GetLength();
    // The last fault is added only if it was held back by a quiet reader and the exception went
    // through Fail. A reader that is not quiet has logged the line already, and adding it would
    // say it twice. It takes the place of the report's closing line end.
    if (!m_bQuiet || !kFailure.IsReported() || m_kLastFault.IsEmpty() || uiLength == 0 ||
        kReport.GetCharacterUTF32At(uiLength - 1) != '\n')
    {
        return kReport;
    }
    return kReport.SubString(0, uiLength - 1) + m_kLastFault;
}

// Names the object of the innermost scope; outside a scope the subject of the sentence is the
// description as a whole.
Zt_String CGUIStreamReader::ObjectName() const
{
    const CObjectScope* pkScope = m_pkObjectScope;
    return pkScope != nullptr
               ? Zt_String("Object ID ") + Zt_String(static_cast<int>(pkScope->m_pkObject->GetObjectID())) +
                     " (" + CGUIFactoryManager::ControlName(pkScope->m_iControlID, pkScope->m_rkElement) + ")"
               : Zt_String("The description");
}

// Captures object, place and holder as they are now, because the scope and the place move on as
// reading continues.
ReadAt_t CGUIStreamReader::NamingAt(const char* pcWhat) const
{
    return {Zt_String(" ") + ObjectName() + " names it in " + pcWhat + ".", Located(Zt_String()),
            GetObjectBeingRead()};
}

bool ReadAt_t::HolderGone() const
{
    // Only the address is handed over for the check; the holder is not dereferenced here, as it
    // may no longer exist. A place noted without a holder never counts as gone.
    return m_pkHolder != nullptr && !CGUI::GetInstance().HoldsAddress(m_pkHolder);
}

Zt_String CGUIStreamReader::AboutObject(const Zt_String& kBefore, const Zt_String& kAfter) const
{
    return Located(kBefore + " " + ObjectName() + " " + kAfter);
}

Zt_String CGUIStreamReader::AboutObjectAt(const Zt_String& kBefore, const Zt_String& kAfter,
                                          unsigned int uiPlace) const
{
    return LocatedAt(kBefore + " " + ObjectName() + " " + kAfter, uiPlace);
}

void CGUIStreamReader::NameNegativeSize(const char* pcOperation, float fSize, const char* pcTag,
                                        const char* pcEffect, unsigned int uiPlace) const
{
    if (fSize < 0.0f)
    {
        char acSize[32];
        Zt_snprintf(acSize, sizeof(acSize), "%g", static_cast<double>(fSize));
        GUIServices::LogError(AboutObjectAt(
            Zt_String(pcOperation),
            Zt_String("has the negative ") + pcTag + " " + acSize + ": " + pcEffect + ".\n", uiPlace));
    }
}

Zt_String CGUIStreamReader::UnknownVersion(const char* pcOperation, unsigned int uiVersion,
                                           unsigned int uiNewest) const
{
    // An empty result means the version is known. With 3 as the newest, version 5 yields a line
    // saying that the file is read as version 3; the line is returned, not logged.
    if (uiVersion <= uiNewest)
    {
        return Zt_String();
    }
    return LocatedAt(Zt_String(pcOperation) + " FileVersion " + Zt_String(static_cast<int>(uiVersion)) +
                         ", a version this program does not know (it reads versions up to " +
                         Zt_String(uiNewest) + "): the file is read as version " + Zt_String(uiNewest) +
                         ".\n",
                     GetValuePlace());
}

Zt_String CGUIStreamReader::AboutWholeObject(const Zt_String& kBefore, const Zt_String& kAfter) const
{
    const Zt_String kLine = kBefore + " " + ObjectName() + " " + kAfter;
    // Points to where the object was opened, since by now reading may have moved far beyond it.
    return m_pkObjectScope != nullptr ? LocatedAt(kLine, m_pkObjectScope->m_uiOpenedAt) : Located(kLine);
}

// Decides how many entries of a list to read when its written count may not match the file. A
// negative result of EntriesAhead means the entries cannot be counted beforehand. A count of 5
// with 3 entries in the file returns 3 and a message; a count of -1 with entries that cannot be
// counted returns 0.
unsigned int CGUIStreamReader::EntriesToRead(const CountedList_t& kList, long long llCount,
                                             Zt_String* pkLine) const
{
    // Where the form does not show the entries, a count that is not negative is taken: a file
    // holding other entries fails where they part, in the reader's own line.
    const long long llHeld = EntriesAhead(kList.pcEntryTag, kList.pcNextTag);
    if (llCount >= 0 && (llHeld < 0 || llHeld == llCount))
    {
        return static_cast<unsigned int>(llCount);
    }
    const long long llRead = std::max(0LL, llHeld);
    std::string kEntries = kList.pcEntry;
    if (llRead != 1)
    {
        // "entry", "entries"; "key", "keys".
        const bool bIes = kEntries.size() > 1 && kEntries.back() == 'y' &&
                          std::string("aeiou").find(kEntries[kEntries.size() - 2]) == std::string::npos;
        kEntries = bIes ? kEntries.substr(0, kEntries.size() - 1) + "ies" : kEntries + "s";
    }
    const std::string kCount = std::string(kList.pcCountTag) + " " + std::to_string(llCount);
    const std::string kRead = std::to_string(llRead);
    const std::string kWhat =
        llCount >= 0 ? kCount + ", but the file holds " + kRead + " " + kEntries +
                           (llRead == 0 ? "; it reads none." : "; it reads the " + kRead + ".")
        : llRead == 0
            ? "the negative " + kCount + "; it reads no " + kEntries + "."
            : "the negative " + kCount + "; it reads the " + kRead + " " + kEntries + " the file holds.";
    // A list of the file itself names no object.
    const Zt_String kMessage =
        kList.pcOwner != nullptr
            ? Zt_String(kList.pcOperation) + " " + ObjectName() + " " +
                  Zt_String((std::string("gives ") + kList.pcOwner + " " + kWhat).c_str())
            : Zt_String(kList.pcOperation) + " " +
                  Zt_String((char(std::toupper(kWhat[0])) + kWhat.substr(1)).c_str());
    // Without a noted place for the count, the place reached so far is given.
    const Zt_String kLine = LocatedAt(kMessage, kList.uiCountAt != 0 ? kList.uiCountAt : GetPlace());
    // A caller that passes pkLine gets the message and has to log it itself; it is left untouched
    // when the count is accepted.
    if (pkLine != nullptr)
    {
        *pkLine = kLine + "\n";
    }
    else
    {
        CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), kLine + "\n");
    }
    return static_cast<unsigned int>(llRead);
}

// Checks a colour given as a property ID and passes any other kind through, as it does when there
// are no properties to look in. A bad ID is logged and comes back as COLOR_REFUSED with its number
// kept, so the caller has to test the kind before using the value.
ColorValue_t CGUIStreamReader::CheckedColor(const ColorValue_t& kColor, const char* pcTag) const
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    const GlobalProperty_t eID = static_cast<GlobalProperty_t>(static_cast<int>(kColor.m_uiValue));
    if (kColor.m_iKind != ColorValue_t::COLOR_PROPERTY || !rkRegistry.HasProperties())
    {
        return kColor;
    }
    const CGUIProperties& rkProperties = rkRegistry.GetProperties();
    const CGUIValue* pkValue = rkProperties.FindHeldValue(eID);
    Zt_String kWhy;
    if (pkValue == nullptr)
    {
        kWhy = Zt_String(", which no property has (they have IDs ") +
               Zt_String(1 - static_cast<int>(cuiNOFGlobalProperties)) + " to " +
               Zt_String(rkProperties.GetLastHeldID()) + ")";
    }
    else
    {
        // A colour is a 32-bit word: a property of another type gives no colour a designer meant.
        switch (pkValue->GetType())
        {
        case CGUIValue::TYPE_COLOR:
        case CGUIValue::TYPE_INT:
        case CGUIValue::TYPE_UINT:
            return kColor;
        default:
            kWhy = Zt_String(", which holds no colour (a ") + CGUIValue::TypeName(pkValue->GetType()) + ")";
        }
    }
    rkRegistry.GetTrace().Log(Zt_String("ERROR: "),
                              AboutObject(Zt_String("CGUIStreamReader::ReadColor:"),
                                          Zt_String("gives ") + pcTag + " the property ID " +
                                              Zt_String(static_cast<int>(eID)) + kWhy +
                                              ": the colour stays as it was.") +
                                  "\n");
    return ColorValue_t(ColorValue_t::COLOR_REFUSED, kColor.m_uiValue);
}

// Returns null when there is no reader; the stack is checked first so that GetInstance is called
// only with a reader on it.
CGUIStreamReader* CGUIStreamReader::GetActive()
{
    const CGUIComponentManager::StreamReaderStack_t* pkReaders =
        CGUIComponentManager::GetInstance().GetStreamReaderStack();
    return pkReaders != nullptr && pkReaders->GetQuantity() != 0 ? &GetInstance() : nullptr;
}

const Zt_String& CGUIStreamReader::GetLastTagRead() const
{
    // The bytes are turned into a string on the first request and the result is kept, so tags that
    // nobody asks for by name cost no decoding.
    if (m_bLastTagPending)
    {
        m_kLastTagRead = Zt_String(m_kLastTagBytes.c_str(), 0, Zt_String::eUTF8);
        m_bLastTagPending = false;
    }
    return m_kLastTagRead;
}

namespace
{
// True if a byte has its top bit set. The mask tests that bit in all eight bytes at once, whatever
// the byte order, and memcpy allows for an unaligned start. Of 19 bytes, two words cover 16 and
// the last loop takes 3.
bool HasNonASCII(const char* pcBytes, size_t uiCount)
{
    // Eight bytes at a time: skipping compares every tag of a long block.
    size_t ui = 0;
    for (; ui + sizeof(uint64_t) <= uiCount; ui += sizeof(uint64_t))
    {
        uint64_t ulWord = 0;
        std::memcpy(&ulWord, pcBytes + ui, sizeof(ulWord));
        if ((ulWord & 0x8080808080808080ULL) != 0)
        {
            return true;
        }
    }
    for (; ui < uiCount; ++ui)
    {
        if ((static_cast<unsigned char>(pcBytes[ui]) & 0x80) != 0)
        {
            return true;
        }
    }
    return false;
}
} // namespace

// Compares the last tag without decoding it where possible. Plain ASCII is compared unit by byte;
// a name with other bytes is decoded, because there the two lengths need not agree.
bool CGUIStreamReader::IsLastTagRead(const Zt_String& kTag) const
{
    if (!m_bLastTagPending)
    {
        return m_kLastTagRead == kTag;
    }
    const size_t uiBytes = m_kLastTagBytes.size();
    const size_t uiUnits = kTag.GetSize() / sizeof(Zt_UTF16);
    // Decoding makes at most one unit of a byte, and exactly one of an ASCII byte.
    if (uiUnits > uiBytes)
    {
        return false;
    }
    const char* pcBytes = m_kLastTagBytes.data();
    if (HasNonASCII(pcBytes, uiBytes))
    {
        return GetLastTagRead() == kTag;
    }
    if (uiUnits != uiBytes)
    {
        return false;
    }
    // Both lengths are equal from here on, so one index serves both.
    const Zt_UTF16* pusUnits = kTag.GetInternalUTF16();
    for (size_t ui = 0; ui < uiBytes; ++ui)
    {
        if (pusUnits[ui] != static_cast<unsigned char>(pcBytes[ui]))
        {
            return false;
        }
    }
    return true;
}

void CGUIStreamReader::SetLastTagRead(const char* pcName)
{
    // Copies the name, so the caller's buffer may be reused at once. Setting the pending flag
    // makes the string decoded earlier out of date.
    m_kLastTagBytes.assign(pcName);
    m_bLastTagPending = true;
    m_bElementSeen = true;
}

namespace
{
// Where the innermost of the names, each ended by a null byte, begins.
size_t InnermostStart(const std::string& kNames)
{
    // Past the null byte that ends the name before it; npos + 1 wraps to the start.
    return kNames.size() < 2 ? 0 : kNames.rfind('\0', kNames.size() - 2) + 1;
}
} // namespace

unsigned int CGUIStreamReader::GetOpenElementCount() const
{
    // Each open name ends with one null byte, so counting those counts the elements.
    return static_cast<unsigned int>(std::count(m_kOpenElements.begin(), m_kOpenElements.end(), '\0'));
}

void CGUIStreamReader::EnterOrLeaveElement(const char* pcName)
{
    if (pcName[0] != '/')
    {
        m_kOpenElements.append(pcName, std::strlen(pcName) + 1);
    }
    else
    {
        // A closing tag drops the innermost name without comparing the two. With nothing open the
        // start is 0 and the list simply stays empty.
        m_kOpenElements.resize(InnermostStart(m_kOpenElements));
    }
}

Zt_String CGUIStreamReader::DescribeEndOfFile(const char* pcValue) const
{
    if (pcValue == nullptr && m_kOpenElements.empty())
    {
        return Zt_String(m_bElementSeen ? "The file ends after its last element."
                                        : "The file ends before its first whole tag.");
    }
    // The pointer into the list can be used as a C string because the innermost name ends with its
    // own null byte.
    const char* pcName =
        pcValue != nullptr ? pcValue : m_kOpenElements.c_str() + InnermostStart(m_kOpenElements);
    return Zt_String("The file ends before the closing tag of \"<") + StringOperations::Quoted(pcName) +
           ">\".";
}

Zt_String CGUIStreamReader::DescribeTags(const CGUIStreamingException& kFailure)
{
    const Zt_String& kExpected = kFailure.GetExpectedTag();
    const Zt_String& kRead = kFailure.GetReadTag();
    const bool bClosings = !kExpected.IsEmpty() && !kRead.IsEmpty() &&
                           kExpected.GetCharacterUTF32At(0) == '/' && kRead.GetCharacterUTF32At(0) == '/';
    // For two closing tags one sentence says it all: expecting "/a" and reading "/b" gives "</b>"
    // closes "<a>", with the slash of the expected tag cut off. In other cases each tag that is
    // present gets its own sentence.
    if (bClosings)
    {
        return Zt_String(" \"<") + StringOperations::Quoted(kRead) + ">\" closes \"<" +
               StringOperations::Quoted(kExpected.SubString(1, kExpected.GetLength() - 1)) + ">\".";
    }
    Zt_String kTags;
    if (!kExpected.IsEmpty())
    {
        kTags += Zt_String(" Expected tag '") + StringOperations::Quoted(kExpected) + "'.";
    }
    if (!kRead.IsEmpty())
    {
        kTags += Zt_String(" Read tag '") + StringOperations::Quoted(kRead) + "'.";
    }
    return kTags;
}

bool CGUIStreamReader::ResizeReadBuffer(bool bReset)
{
    if (bReset)
    {
        return m_kReadBuffer.SetQuantity(128, false);
    }
    const unsigned int uiQuantity = m_kReadBuffer.GetQuantity();
    // An empty buffer stays empty, as doubling 0 gains nothing; it takes a reset to give it its
    // first size.
    if (uiQuantity == 0)
    {
        return true;
    }
    // Beyond this the doubling below would overflow a 32-bit unsigned int; 0x7FFFFFFF itself still
    // gives 0xFFFFFFFE.
    if (uiQuantity > 0x7FFFFFFF)
    {
        return false;
    }
    return m_kReadBuffer.SetQuantity(uiQuantity * 2, true);
}
