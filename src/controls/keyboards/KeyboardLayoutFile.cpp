#include "controls/keyboards/KeyboardLayoutFile.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIGeneralResourceInterpreter.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/StringOperations.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace KeyboardLayoutFile
{
void Fail(CGUIStreamReader& rkReader, const char* pcTag)
{
    throw CGUIStreamingException(Zt_String(), rkReader.GetLineNumber(), Zt_String(pcTag),
                                 rkReader.GetLastTagRead());
}

int ReadHeader(CGUIStreamReader& rkReader)
{
    rkReader.DeleteCommentTag("KeyboardLayout");
    return rkReader.ReadInt("Version");
}

namespace
{
// The object whose page asks for the layout being read, as its lines name it; empty outside a page.
Zt_String& CurrentLoader()
{
    static Zt_String s_kLoader;
    return s_kLoader;
}

unsigned int& NamedAtPlace()
{
    static unsigned int s_uiPlace = 0;
    return s_uiPlace;
}
} // namespace

CNamedAt::CNamedAt(unsigned int uiPlace) : m_uiPrevious(NamedAtPlace())
{
    NamedAtPlace() = uiPlace;
}

CNamedAt::~CNamedAt()
{
    NamedAtPlace() = m_uiPrevious;
}

unsigned int ReadCount(CGUIStreamReader& rkReader, const char* pcTag, const char* pcEntryTag,
                       const char* pcEntry)
{
    // A negative count, or one other than the entries held, is named; the entries are read as held.
    const int iCount = rkReader.ReadInt(pcTag);
    // Every keyboard reads its layout: the place of a count is named once, with the first to read it.
    static std::set<Zt_String> s_kNamed;
    Zt_String kLine;
    const unsigned int uiCount = rkReader.EntriesToRead(
        {"KeyboardLayoutFile::ReadCount:", nullptr, pcTag, pcEntryTag, pcEntry}, iCount, &kLine);
    if (!kLine.IsEmpty() && s_kNamed.insert(kLine).second)
    {
        GUIServices::LogError(CurrentLoader().IsEmpty()
                                  ? kLine
                                  : kLine.SubString(0, kLine.GetLength() - 1) + " " + CurrentLoader() + "\n");
    }
    return uiCount;
}

unsigned int WeightTotal(const Zt_TArray<KeyboardKey_t*>& rkKeys)
{
    // Wrapping would take a row of more than 16 million keys of weight 255.
    unsigned int uiTotal = 0;
    for (unsigned int i = 0; i < rkKeys.GetQuantity(); ++i)
    {
        uiTotal += rkKeys[i]->m_ucWeight;
    }
    return uiTotal;
}

namespace
{
template <typename T> T* NewOrFail(CGUIStreamReader& rkReader)
{
    T* pkItem = new (std::nothrow) T();
    if (pkItem == nullptr)
    {
        Fail(rkReader, "");
    }
    return pkItem;
}

// The most the weights of one row may add up to in the file.
constexpr unsigned int cuiMaxRowWeight = 255;

// Key types: 1 a character, 2 a control key, 3 a key that does nothing, 4 to 7 the page keys.
constexpr unsigned int cuiFirstKeyType = 1;
constexpr unsigned int cuiInertKeyType = 3;
constexpr unsigned int cuiLastKeyType = 7;
constexpr unsigned int cuiLastCharacter = 0x10FFFF;

Zt_String Hex(unsigned int uiValue)
{
    char acText[16];
    std::snprintf(acText, sizeof(acText), "0x%08X", uiValue);
    return Zt_String(acText);
}

// What is wrong in a file: the kind, the page and the row (0 for a page).
enum FaultKind_t
{
    FAULT_HEAVY_ROW,
    FAULT_WEIGHTLESS_ROW,
    FAULT_KEYLESS_PAGE,
    FAULT_PAGE_TYPE,
    FAULT_KEY_TYPE,
    FAULT_BROKEN_STRING,
    FAULT_NO_CHARACTER
};
typedef std::tuple<FaultKind_t, unsigned int, unsigned int> Fault_t;
typedef std::set<Fault_t> FaultSet_t;

// Faults that were named, by file: both keyboards read one file, and each fault is told
// once. A file read to its end keeps only the faults it still has, so that a fault mended
// and made again is told again.
std::map<Zt_String, FaultSet_t>& NamedFaults()
{
    static std::map<Zt_String, FaultSet_t> s_kFaults;
    return s_kFaults;
}

// The lines that named why a file could not be read to its end, by file, each with the object that
// loads the file: each is said once for each object, and once for all the readers that no object
// of a page loads, until the file is read to its end.
std::map<Zt_String, std::set<Zt_String>>& NamedFailures()
{
    static std::map<Zt_String, std::set<Zt_String>> s_kFailures;
    return s_kFailures;
}

class CFaults
{
public:
    explicit CFaults(const char* pcPrefix) : m_pcPrefix(pcPrefix), m_kName(CFileName::Current()) {}

    void CheckRow(unsigned int uiPage, unsigned int uiRow, const KeyboardLine_t& rkLine)
    {
        const unsigned int uiTotal = WeightTotal(rkLine.m_kKeys);
        if (uiTotal > cuiMaxRowWeight)
        {
            Name(Fault_t(FAULT_HEAVY_ROW, uiPage, uiRow),
                 Zt_String("The key weights of row ") + Zt_String(uiRow + 1) + " of page " +
                     Zt_String(uiPage + 1) + " add up to " + Zt_String(uiTotal) + ", more than " +
                     Zt_String(cuiMaxRowWeight) + "; its keys share the row by their weights.\n");
        }
        else if (uiTotal == 0 && rkLine.m_kKeys.GetQuantity() > 0)
        {
            Name(Fault_t(FAULT_WEIGHTLESS_ROW, uiPage, uiRow),
                 Zt_String("Row weights add up to 0; its keys get no width. Every key of row ") +
                     Zt_String(uiRow + 1) + " of page " + Zt_String(uiPage + 1) + " weighs 0.\n");
        }
    }

    // A page without keys shows nothing, and has no page key to leave it by.
    void CheckPage(unsigned int uiPage, unsigned int uiRowCount, bool bHoldsKeys)
    {
        if (bHoldsKeys)
        {
            return;
        }
        const Zt_String kPage = Zt_String(uiPage + 1);
        const Zt_String kWhat = uiRowCount == 0 ? Zt_String("Page ") + kPage + " has no row"
                                : uiRowCount == 1
                                    ? Zt_String("Row 1 of page ") + kPage + ", its only row, holds no key"
                                    : Zt_String("None of the ") + Zt_String(uiRowCount) + " rows of page " +
                                          kPage + " holds a key";
        Name(Fault_t(FAULT_KEYLESS_PAGE, uiPage, 0), kWhat + "; the page shows no keys.\n");
    }

    // A type no page has is read, as the file holds it.
    void CheckPageType(unsigned int uiPage, unsigned int uiType, unsigned int uiLine)
    {
        if (uiType > static_cast<unsigned int>(KEYBOARD_PAGE_SYMBOLS))
        {
            Name(Fault_t(FAULT_PAGE_TYPE, uiPage, 0),
                 Zt_String("Page ") + Zt_String(uiPage + 1) + " has Type " + Zt_String(uiType) + " (line " +
                     Zt_String(uiLine) + "), none of the page types 0 to " +
                     Zt_String(static_cast<unsigned int>(KEYBOARD_PAGE_SYMBOLS)) +
                     "; no page key leads to it, and a GUIKeyboard shows no keys on it.\n");
        }
    }

    // A type no key has makes a key that does nothing: the first of a file is named.
    void CheckKeyType(const char* pcKey, unsigned int uiType, unsigned int uiLine)
    {
        if (uiType < cuiFirstKeyType || uiType > cuiLastKeyType)
        {
            Name(Fault_t(FAULT_KEY_TYPE, 0, 0),
                 Zt_String(pcKey) + " has Type " + Zt_String(uiType) + " (line " + Zt_String(uiLine) +
                     "), none of the key types " + Zt_String(cuiFirstKeyType) + " to " +
                     Zt_String(cuiLastKeyType) +
                     "; an on-screen keyboard makes it a key that does nothing.\n");
        }
    }

    // A String over several lines would be drawn with a box for each line break: it is drawn on one
    // line, each break with the blanks around it as one space, none at either end.
    Zt_String CheckString(const char* pcKey, const char* pcTag, const Zt_String& kString, unsigned int uiLine)
    {
        const unsigned short* pusText = kString.GetInternalUTF16();
        const auto IsBreak = [](unsigned short usUnit) { return usUnit == '\n' || usUnit == '\r'; };
        if (std::none_of(pusText, pusText + kString.GetLength(), IsBreak))
        {
            return kString;
        }
        const auto IsBlank = [&](unsigned short usUnit)
        { return usUnit == ' ' || usUnit == '\t' || IsBreak(usUnit); };
        std::vector<unsigned short> kLine;
        unsigned int uiLines = 1;
        bool bBreak = false;
        for (unsigned int i = 0; i < kString.GetLength(); ++i)
        {
            // A CR LF pair ends one line.
            const bool bLineEnd =
                pusText[i] == '\n' ||
                (pusText[i] == '\r' && (i + 1 == kString.GetLength() || pusText[i + 1] != '\n'));
            uiLines += bLineEnd ? 1 : 0;
            if (IsBreak(pusText[i]))
            {
                // The blanks before the break go with it.
                while (!kLine.empty() && IsBlank(kLine.back()))
                {
                    kLine.pop_back();
                }
                bBreak = true;
                continue;
            }
            if (bBreak && IsBlank(pusText[i]))
            {
                continue;
            }
            if (bBreak && !kLine.empty())
            {
                kLine.push_back(' ');
            }
            bBreak = false;
            kLine.push_back(pusText[i]);
        }
        const Zt_String kOneLine =
            kLine.empty() ? Zt_String() : Zt_String(kLine.data(), static_cast<unsigned int>(kLine.size()));
        Name(Fault_t(FAULT_BROKEN_STRING, uiLine, 0),
             Zt_String(pcKey) + "'s " + pcTag + " runs over " + Zt_String(uiLines) + " lines (line " +
                 Zt_String(uiLine) + "): it is drawn on one line, as '" + StringOperations::Quoted(kOneLine) +
                 "'.\n");
        return kOneLine;
    }

    // A code past U+10FFFF is no character: the key types nothing. A key without a String shows the
    // character of its Code, and a control code or none shows blank.
    void CheckCode(const char* pcKey, KeyboardKey_t& rkKey, unsigned int uiLine)
    {
        const unsigned int uiCode = rkKey.m_uiCode;
        const bool bTyping = rkKey.m_uiType == 1 || rkKey.m_uiType == 2;
        if (uiCode > cuiLastCharacter && bTyping)
        {
            Name(Fault_t(FAULT_NO_CHARACTER, uiLine, 0),
                 Zt_String(pcKey) + " has Code " + Hex(uiCode) + " (line " + Zt_String(uiLine) +
                     "), past U+10FFFF, which is no character: an OnScreenKeyboard's key types nothing" +
                     (rkKey.m_kString.IsEmpty() ? Zt_String(" and is drawn blank.\n")
                                                : Zt_String(" and is drawn as its String '") +
                                                      StringOperations::Quoted(rkKey.m_kString) + "'.\n"));
            rkKey.m_uiType = cuiInertKeyType;
            return;
        }
        const bool bShown = uiCode >= 0x20 && uiCode != 0x7F && (uiCode < 0x80 || uiCode >= 0xA0) &&
                            uiCode <= cuiLastCharacter;
        // A key that does nothing may stand blank on purpose, as a gap.
        if (rkKey.m_kString.IsEmpty() && !bShown && rkKey.m_uiType != cuiInertKeyType &&
            rkKey.m_uiType >= cuiFirstKeyType && rkKey.m_uiType <= cuiLastKeyType)
        {
            Name(Fault_t(FAULT_NO_CHARACTER, uiLine, 0),
                 Zt_String(pcKey) + " of Type " + Zt_String(rkKey.m_uiType) +
                     " has no String, and its Code " + Hex(uiCode) + " (line " + Zt_String(uiLine) +
                     ") is no character to show: it is drawn blank.\n");
        }
    }

    void ReadThrough()
    {
        if (m_kName.IsEmpty())
        {
            return;
        }
        NamedFailures().erase(m_kName);
        if (m_kFound.empty())
        {
            NamedFaults().erase(m_kName);
        }
        else
        {
            NamedFaults()[m_kName].swap(m_kFound);
        }
    }

private:
    void Name(const Fault_t& kFault, const Zt_String& kMessage)
    {
        if (!m_kFound.insert(kFault).second)
        {
            return;
        }
        // A file handed over without a name cannot be told apart: each reading says it.
        if (m_kName.IsEmpty() || NamedFaults()[m_kName].insert(kFault).second)
        {
            LogNamedError(Zt_String(m_pcPrefix) + kMessage);
        }
    }

    const char* m_pcPrefix;
    Zt_String m_kName;
    FaultSet_t m_kFound;
};

// Sub-keys are shown in two rows from six on.
constexpr unsigned int cuiSubKeysInOneRow = 5;

std::unique_ptr<KeyboardKey_t> ReadSubKey(CGUIStreamReader& rkReader, CFaults& rkFaults)
{
    std::unique_ptr<KeyboardKey_t> pkSubKey(NewOrFail<KeyboardKey_t>(rkReader));
    rkReader.DeleteCommentTag("SubKey");
    pkSubKey->m_uiType = rkReader.ReadUInt("Type");
    rkFaults.CheckKeyType("A sub-key", pkSubKey->m_uiType, rkReader.GetLineNumber());
    const Zt_String kString = rkReader.ReadString("String");
    pkSubKey->m_kString = rkFaults.CheckString("A sub-key", "String", kString, rkReader.GetValuePlace());
    pkSubKey->m_uiCode = rkReader.ReadHex("Code");
    rkFaults.CheckCode("A sub-key", *pkSubKey, rkReader.GetLineNumber());
    rkReader.DeleteCommentTag("/SubKey");
    return pkSubKey;
}

std::unique_ptr<KeyboardKey_t> ReadKey(CGUIStreamReader& rkReader, CFaults& rkFaults, unsigned int& ruiPlace)
{
    std::unique_ptr<KeyboardKey_t> pkKey(NewOrFail<KeyboardKey_t>(rkReader));
    rkReader.DeleteCommentTag("Key");
    pkKey->m_uiType = rkReader.ReadUInt("Type");
    rkFaults.CheckKeyType("A key", pkKey->m_uiType, rkReader.GetLineNumber());
    const Zt_String kString = rkReader.ReadString("String");
    ruiPlace = rkReader.GetValuePlace();
    pkKey->m_kString = rkFaults.CheckString("A key", "String", kString, ruiPlace);
    pkKey->m_uiCode = rkReader.ReadHex("Code");
    rkFaults.CheckCode("A key", *pkKey, rkReader.GetLineNumber());
    pkKey->m_ucWeight = rkReader.ReadUByte("Weight");
    const unsigned int uiSubKeys = ReadCount(rkReader, "NumSubKeys", "SubKey", "sub-key");
    if (uiSubKeys > 0)
    {
        pkKey->m_pkSubKeys = NewOrFail<KeyboardSubKeys_t>(rkReader);
        pkKey->m_pkSubKeys->m_uiRows = uiSubKeys <= cuiSubKeysInOneRow ? 1 : 2;
        for (unsigned int i = 0; i < uiSubKeys; ++i)
        {
            std::unique_ptr<KeyboardKey_t> pkSubKey = ReadSubKey(rkReader, rkFaults);
            Append(rkReader, pkKey->m_pkSubKeys->m_kKeys, pkSubKey.get());
            pkSubKey.release();
        }
    }
    rkReader.DeleteCommentTag("/Key");
    return pkKey;
}
} // namespace

void ReadVersion1(CGUIStreamReader& rkReader, CVersion1Sink& rkSink)
{
    CFaults kFaults("KeyboardLayoutFile::ReadVersion1: ");
    for (unsigned int uiGroup = 0; uiGroup < cuiVersion1Groups; ++uiGroup)
    {
        rkReader.DeleteCommentTag("Group");
        const unsigned int uiRowCount = ReadCount(rkReader, "RowCount", "Row", "row");
        rkSink.OnGroup(uiGroup, uiRowCount);
        bool bHoldsKeys = false;
        for (unsigned int uiRow = 0; uiRow < uiRowCount; ++uiRow)
        {
            rkReader.DeleteCommentTag("Row");
            const float fRowWidth = rkReader.ReadFloat("RowWidth");
            const unsigned int uiCharCount = ReadCount(rkReader, "CharCount", "Char", "character");
            Zt_TArray<Zt_String> kChars;
            std::vector<unsigned int> kPlaces;
            for (unsigned int uiChar = 0; uiChar < uiCharCount; ++uiChar)
            {
                const Zt_String kChar = rkReader.ReadString("Char");
                kPlaces.push_back(rkReader.GetValuePlace());
                Append(rkReader, kChars, kFaults.CheckString("A key", "Char", kChar, kPlaces.back()));
            }
            rkReader.DeleteCommentTag("/Row");
            bHoldsKeys = bHoldsKeys || uiCharCount > 0;
            rkSink.OnRow(uiGroup, uiRowCount, uiRow, fRowWidth, kChars, kPlaces);
        }
        rkReader.DeleteCommentTag("/Group");
        kFaults.CheckPage(uiGroup, uiRowCount, bHoldsKeys);
        rkSink.OnGroupEnd(uiGroup);
    }
    kFaults.ReadThrough();
}

void ReadVersion2(CGUIStreamReader& rkReader, CVersion2Sink& rkSink)
{
    const unsigned int uiPages = ReadCount(rkReader, "Pages", "Page", "page");
    CFaults kFaults("KeyboardLayoutFile::ReadVersion2: ");
    for (unsigned int uiPage = 0; uiPage < uiPages; ++uiPage)
    {
        rkReader.DeleteCommentTag("Page");
        const unsigned int uiType = rkReader.ReadUInt("Type");
        const unsigned int uiTypePlace = rkReader.GetValuePlace();
        kFaults.CheckPageType(uiPage, uiType, rkReader.GetLineNumber());
        const unsigned int uiRowCount = ReadCount(rkReader, "Rows", "Row", "row");
        rkSink.OnPage(uiPage, uiType, uiRowCount, uiTypePlace);
        bool bHoldsKeys = false;
        for (unsigned int uiRow = 0; uiRow < uiRowCount; ++uiRow)
        {
            rkReader.DeleteCommentTag("Row");
            const unsigned int uiKeys = ReadCount(rkReader, "NumKeys", "Key", "key");
            std::unique_ptr<KeyboardLine_t> pkLine(NewOrFail<KeyboardLine_t>(rkReader));
            std::vector<unsigned int> kPlaces;
            for (unsigned int uiKey = 0; uiKey < uiKeys; ++uiKey)
            {
                unsigned int uiPlace = 0;
                std::unique_ptr<KeyboardKey_t> pkKey = ReadKey(rkReader, kFaults, uiPlace);
                kPlaces.push_back(uiPlace);
                Append(rkReader, pkLine->m_kKeys, pkKey.get());
                pkKey.release();
            }
            rkReader.DeleteCommentTag("/Row");
            kFaults.CheckRow(uiPage, uiRow, *pkLine);
            bHoldsKeys = bHoldsKeys || uiKeys > 0;
            rkSink.OnRow(uiPage, uiRowCount, uiRow, std::move(pkLine), kPlaces);
        }
        rkReader.DeleteCommentTag("/Page");
        kFaults.CheckPage(uiPage, uiRowCount, bHoldsKeys);
        rkSink.OnPageEnd(uiPage);
    }
    kFaults.ReadThrough();
}

namespace
{
Zt_String NameNote();

// The kind of picture or movie the file's first bytes show, which a binary reader would take for a
// layout's numbers; null for any other file. The file is left at its start.
const char* PictureKind(Zt_File& rkFile)
{
    unsigned char aucHead[4] = {0, 0, 0, 0};
    const unsigned int uiRead = rkFile.Read8(aucHead, 4);
    rkFile.Reset();
    const auto Starts = [&](const char* pcMagic, unsigned int uiLength)
    { return uiRead >= uiLength && std::memcmp(aucHead, pcMagic, uiLength) == 0; };
    return Starts("\x89PNG", 4)        ? "a PNG picture"
           : Starts("\xFF\xD8\xFF", 3) ? "a JPEG picture"
           : Starts("GIF8", 4)         ? "a GIF picture"
           : Starts("BM", 2)           ? "a BMP picture"
           : Starts("RIFF", 4)         ? "a RIFF file (a movie or a sound)"
                                       : nullptr;
}
} // namespace

CReaderScope::CReaderScope(Zt_File* pkFile, const Zt_String& kSuffix) : m_pkReader(nullptr), m_pkFile(pkFile)
{
    // A picture read as a layout would give a line for every number it seems to hold: it is named once.
    const char* pcPicture =
        pkFile != nullptr && !(kSuffix == Zt_String("xml")) ? PictureKind(*pkFile) : nullptr;
    if (pcPicture != nullptr)
    {
        const Zt_String kLine =
            Zt_String("KeyboardLayoutFile: The file is ") + pcPicture +
            ", no keyboard layout; it is not read: an OnScreenKeyboard that loads it shows \"No "
            "Layout Loaded\", a GUIKeyboard keeps the keys it had." +
            NameNote();
        if (CFileName::Current().IsEmpty() ||
            NamedFailures()[CFileName::Current()].insert(kLine + Loader()).second)
        {
            LogError(kLine + Loader() + "\n");
        }
        return;
    }
    if (kSuffix == Zt_String("xml"))
    {
        m_pkReader = new (std::nothrow) CGUIStreamReaderXML();
    }
    else
    {
        m_pkReader = new (std::nothrow) CGUIStreamReaderBinary();
    }
    if (m_pkReader != nullptr && m_pkFile != nullptr)
    {
        // The reader's line goes into the keyboard's, said once for all the readers of the file.
        m_pkReader->SetStreamingFile(m_pkFile, CFileName::Current());
        m_pkReader->SetQuiet(true);
    }
}

CReaderScope::~CReaderScope()
{
    if (m_pkReader != nullptr)
    {
        m_pkReader->ResetStreamingFile();
    }
    if (m_pkFile != nullptr)
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(m_pkFile);
    }
    delete m_pkReader;
}

namespace
{
// Gives the request back however the interpretation ends.
class CRequestGuard
{
public:
    explicit CRequestGuard(GeneralResource_t eID) : m_eID(eID)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RequestGeneralResource(m_eID);
    }
    ~CRequestGuard() { CGUIComponentManager::GetInstance().GetResourceManager().FreeGeneralResource(m_eID); }
    CRequestGuard(const CRequestGuard&) = delete;
    CRequestGuard& operator=(const CRequestGuard&) = delete;

private:
    GeneralResource_t m_eID;
};
} // namespace

void CLayoutWatch::Watch(GeneralResource_t eID)
{
    if (eID == m_eID)
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (static_cast<int>(m_eID) != 0)
    {
        rkRegistry.GetGeneralResourceManager().RemoveObserver(m_eID, this);
        rkRegistry.GetResourceManager().FreeGeneralResource(m_eID);
    }
    m_eID = GeneralResource_t(0);
    const unsigned int uiIndex = static_cast<unsigned int>(eID) + cuiNOFGeneralResources - 1;
    // An ID without a file has been named where it was loaded.
    if (static_cast<int>(eID) == 0 || uiIndex >= rkRegistry.GetGeneralResourceManager().GetNOFResources() ||
        rkRegistry.GetResourceManager().GetGeneralResourcePath(eID).IsEmpty())
    {
        return;
    }
    // Requested first: its loading tells no one yet.
    rkRegistry.GetResourceManager().RequestGeneralResource(eID);
    rkRegistry.GetGeneralResourceManager().AddObserver(eID, this);
    m_eID = eID;
}

void LoadResource(GeneralResource_t eID, MakeInterpreter_t pfnMake, void* pkOwner)
{
    if (static_cast<int>(eID) == 0)
    {
        return;
    }
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    CRequestGuard kRequest(eID);
    const Zt_String kPath = rkRegistry.GetResourceManager().GetGeneralResourcePath(eID);
    if (kPath.IsEmpty())
    {
        // The request has named the ID without a file, or a list that failed the IDs it lost, with
        // the keyboard that asks for it.
        return;
    }
    const CFileName kName(kPath);
    // Read while the object's page is: its reader names the object.
    const CGUIStreamReader* pkPage = CGUIStreamReader::GetActive();
    const Zt_String kPrevious = CurrentLoader();
    struct CRestore
    {
        const Zt_String& m_rkPrevious;
        ~CRestore() { CurrentLoader() = m_rkPrevious; }
    } kRestore{kPrevious};
    const Zt_String kLoads = pkPage != nullptr ? pkPage->ObjectName() + " loads it." : Zt_String();
    CurrentLoader() = pkPage == nullptr || pkPage->GetObjectBeingRead() == nullptr ? Zt_String()
                      : NamedAtPlace() != 0 ? pkPage->LocatedAt(kLoads, NamedAtPlace())
                                            : pkPage->Located(kLoads);
    std::unique_ptr<CGUIGeneralResourceInterpreter> pkInterpreter =
        pfnMake(pkOwner, rkRegistry.GetFileSystem().GetFileSuffix(kPath));
    if (pkInterpreter != nullptr)
    {
        rkRegistry.GetGeneralResourceManager().ApplyInterpreter(eID, *pkInterpreter);
    }
}

namespace
{
Zt_String& CurrentName()
{
    static Zt_String s_kName;
    return s_kName;
}

// Without its line breaks, as spaces, and without trailing spaces or line break.
Zt_String OneLine(const Zt_String& kText)
{
    const unsigned short* pusText = kText.GetInternalUTF16();
    std::vector<unsigned short> kLine;
    for (unsigned int i = 0; i < kText.GetLength(); ++i)
    {
        const bool bBreak = pusText[i] == '\n';
        if (!bBreak || kLine.empty() || kLine.back() != ' ')
        {
            kLine.push_back(bBreak ? ' ' : pusText[i]);
        }
    }
    while (!kLine.empty() && kLine.back() == ' ')
    {
        kLine.pop_back();
    }
    return kLine.empty() ? Zt_String() : Zt_String(kLine.data(), static_cast<unsigned int>(kLine.size()));
}

Zt_String NameNote()
{
    return CurrentName().IsEmpty() ? Zt_String()
                                   : Zt_String(" (file '") + StringOperations::Quoted(CurrentName()) + "')";
}
} // namespace

CFileName::CFileName(const Zt_String& kName) : m_kPrevious(CurrentName())
{
    CurrentName() = kName;
}

CFileName::~CFileName()
{
    CurrentName() = m_kPrevious;
}

const Zt_String& CFileName::Current()
{
    return CurrentName();
}

Zt_String Loader()
{
    return CurrentLoader().IsEmpty() ? Zt_String() : Zt_String(" ") + CurrentLoader();
}

namespace
{
// The line, unless a reader of the file said it before for the same object, whatever its prefix;
// then what the keyboards are left with, and the object whose page loads the file.
void NameFailure(const Zt_String& kPrefix, const Zt_String& kLine)
{
    if (CurrentName().IsEmpty() || NamedFailures()[CurrentName()].insert(kLine + Loader()).second)
    {
        LogError(kPrefix + kLine +
                 " The layout is not read from there on: an OnScreenKeyboard that loads it shows \"No Layout "
                 "Loaded\", a GUIKeyboard the keys read before." +
                 Loader() + "\n");
    }
}
} // namespace

void LogStreamingFailure(const char* pcPrefix, CGUIStreamingException& rkException)
{
    if (!CurrentName().IsEmpty())
    {
        rkException.SetFileName(Zt_String("'") + StringOperations::Quoted(CurrentName()) + "'");
    }
    // The quiet reader's own line says why.
    const CGUIStreamReader* pkReader = CGUIStreamReader::GetActive();
    NameFailure(Zt_String(pcPrefix),
                Zt_String("Caught a streaming exception. ") +
                    OneLine(pkReader != nullptr ? pkReader->ReportOf(rkException) : rkException.Report()));
}

void LogReadFailure(const char* pcPrefix)
{
    NameFailure(Zt_String(pcPrefix), Zt_String("Could not read layout.") + NameNote());
}

void LogNamedError(const Zt_String& kMessage)
{
    LogError(OneLine(kMessage) + NameNote() + "\n");
}
} // namespace KeyboardLayoutFile
