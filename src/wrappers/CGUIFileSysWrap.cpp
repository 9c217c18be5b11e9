/*
 * Does the path arithmetic shared by the platform file system classes: normalising, relating and
 * splitting paths. The platform class supplies the separator, the platform form of a path and the
 * absolute and drive tests through virtual calls. Normalising and relating edit a UTF-8 byte copy,
 * so they need a separator of one 7-bit character; the splitting methods work on Zt_String and all
 * end in SeparateString. CreateRelativePath and, for relative input, MakeAbsolutePath rest on
 * MakeNormalizedPlatformPath. The shared state is the current path and the drive list, whose
 * entries this class owns until DeInit.
 */
#include "wrappers/CGUIFileSysWrap.h"

#include <cstring>

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "wrappers/CGUIDirInfo.h"
#include "zt/Zt_PlatformFile.h"
#include <new>

using GUIServices::LogError;

const Zt_String CGUIFileSysWrap::ms_DirSepPOSIX("/");
const Zt_String CGUIFileSysWrap::ms_DirSepWin("\\");

namespace
{
// The UTF-8 bytes of a path, edited by erasing stretches.
class PathBytes
{
public:
    // m_pucText has to stay declared before m_uiLength: members are initialised in declaration
    // order, and the length is measured through the pointer. A null text gives length 0 and
    // IsValid() false.
    explicit PathBytes(const Zt_String& kText)
        : m_pucText(kText.ToUTF8_Alloc()),
          m_uiLength(m_pucText != nullptr ? static_cast<unsigned int>(std::strlen(CharText())) : 0)
    {
    }
    ~PathBytes() { delete[] m_pucText; }
    PathBytes(const PathBytes&) = delete;
    PathBytes& operator=(const PathBytes&) = delete;

    bool IsValid() const { return m_pucText != nullptr; }
    unsigned int GetLength() const { return m_uiLength; }
    unsigned char operator[](unsigned int uiIndex) const { return m_pucText[uiIndex]; }
    bool HasAt(unsigned int uiPos, const char* pcText) const
    {
        unsigned int uiCount = static_cast<unsigned int>(std::strlen(pcText));
        // The length test comes first, so memcmp does not read past the text.
        return uiPos + uiCount <= m_uiLength && std::memcmp(m_pucText + uiPos, pcText, uiCount) == 0;
    }
    // Position of the first occurrence at or after uiFrom; m_uiLength when there is none.
    unsigned int Find(const char* pcText, unsigned int uiFrom) const
    {
        for (unsigned int uiPos = uiFrom; uiPos < m_uiLength; ++uiPos)
        {
            if (HasAt(uiPos, pcText))
            {
                return uiPos;
            }
        }
        return m_uiLength;
    }
    void Erase(unsigned int uiPos, unsigned int uiCount)
    {
        // The extra byte moves the terminating zero along, so the buffer stays a C string for
        // ToString. The caller keeps uiPos + uiCount within the length.
        std::memmove(m_pucText + uiPos, m_pucText + uiPos + uiCount, m_uiLength - uiPos - uiCount + 1);
        m_uiLength -= uiCount;
    }
    Zt_String ToString(unsigned int uiFrom = 0) const
    {
        return uiFrom < m_uiLength ? Zt_String(CharText() + uiFrom, 0, Zt_String::eUTF8) : Zt_String("");
    }
    const unsigned char* GetText() const { return m_pucText; }

private:
    const char* CharText() const { return reinterpret_cast<const char*>(m_pucText); }

    unsigned char* m_pucText;
    unsigned int m_uiLength;
};

// The characters from uiStart up to uiEnd (exclusive).
Zt_String Slice(const Zt_String& kText, unsigned int uiStart, unsigned int uiEnd)
{
    // The difference is unsigned and would wrap if uiEnd lay below uiStart. Equal bounds occur
    // when a separator is the first or last character of a text.
    return uiEnd > uiStart ? kText.SubString(uiStart, uiEnd - uiStart) : Zt_String("");
}

} // namespace

CGUIFileSysWrap::CGUIFileSysWrap() : m_kCurrentPath(), m_kDriveList() {}

CGUIFileSysWrap::~CGUIFileSysWrap()
{
    DeInit();
}

void CGUIFileSysWrap::DeInit()
{
    // The list holds plain pointers, so each entry is deleted before the list is emptied. Emptying
    // it lets the destructor call this again after an explicit DeInit without deleting twice.
    for (Zt_TIterator<CGUIDirInfo*> kIter = m_kDriveList.GetBegin(); kIter.IsInsideList(); ++kIter)
    {
        delete *kIter;
    }
    m_kDriveList.RemoveAll();
}

unsigned char CGUIFileSysWrap::GetSeparatorByte() const
{
    const Zt_String& kSeparator = GetDirSeparator();
    if (kSeparator.GetLength() != 1)
    {
        return 0;
    }
    unsigned short usUnit = kSeparator.GetInternalUTF16()[0];
    // A value below 0x80 is a single byte in UTF-8 and does not occur inside a longer sequence, so
    // callers can compare byte by byte without splitting a character.
    return usUnit > 0 && usUnit < 0x80 ? static_cast<unsigned char>(usUnit) : 0;
}

void CGUIFileSysWrap::SeparateString(const Zt_String& kText, Zt_String& kLeft, Zt_String& kRight,
                                     const Zt_String& kSeparator, bool bAtFirst) const
{
    // This has to equal what Zt_String::Find returns for a miss, since the test below compares
    // against it.
    const unsigned int uiNotFound = 0xFFFFFFFF;
    unsigned int uiLength = kText.GetLength();
    unsigned int uiPos = uiNotFound;
    if (bAtFirst)
    {
        uiPos = kText.Find(kSeparator, 0, false);
    }
    else
    {
        if (kSeparator.IsEmpty())
        {
            LogError("CGUIFileSysWrap::SeparateString: The length of separator is 0.\n");
        }
        else if (uiLength > 0)
        {
            // The text is not empty here, so uiLength - 1 cannot wrap.
            uiPos = kText.Find(kSeparator.GetCharacterAt(0), uiLength - 1, true);
        }
    }
    // The parts may alias the text.
    Zt_String kNewLeft(kText);
    Zt_String kNewRight("");
    if (uiPos != uiNotFound)
    {
        // Splitting "a/b/c" at the last "/" finds position 3 and gives "a/b" and "c"; the
        // separator itself lands in neither part.
        kNewLeft = Slice(kText, 0, uiPos);
        kNewRight = Slice(kText, uiPos + 1, uiLength);
    }
    kLeft = kNewLeft;
    kRight = kNewRight;
}

bool CGUIFileSysWrap::MakeNormalizedPlatformPath(const Zt_String& kPath, Zt_String& kResult) const
{
    const unsigned char ucSep = GetSeparatorByte();
    if (ucSep == 0)
    {
        return false;
    }
    // The platform form comes first, because the steps below look for a single kind of separator.
    PathBytes kText(MakePlatformPath(kPath));
    if (!kText.IsValid())
    {
        return false;
    }
    // An empty path stays empty, unlike one whose segments cancel out, which becomes "." or the
    // root further down.
    if (kText.GetLength() == 0)
    {
        kResult = Zt_String("");
        return true;
    }
    const char acDotSep[3] = {'.', static_cast<char>(ucSep), 0};
    const char acSepDotSep[4] = {static_cast<char>(ucSep), '.', static_cast<char>(ucSep), 0};
    const char acSepDot[3] = {static_cast<char>(ucSep), '.', 0};
    // The root separator is never removed: ".." at the root stays at the root.
    const bool bAbsolute = kText[0] == ucSep;

    if (kText.HasAt(0, acDotSep))
    {
        kText.Erase(0, 2);
    }
    // The search resumes at the same position because the separator left there may open another
    // match: "a/././b" becomes "a/./b", then "a/b".
    for (unsigned int uiPos = kText.Find(acSepDotSep, 0); uiPos < kText.GetLength();
         uiPos = kText.Find(acSepDotSep, uiPos))
    {
        kText.Erase(uiPos, 2);
    }
    // The length test keeps the subtraction from wrapping. "/." becomes empty here and is restored
    // to the root at the end, which is why bAbsolute was taken before any erasing.
    if (kText.GetLength() > 1 && kText.HasAt(kText.GetLength() - 2, acSepDot))
    {
        kText.Erase(kText.GetLength() - 2, 2);
    }

    // A ".." segment at the scan start has nothing to cancel: a relative path keeps it and
    // scans on behind it, an absolute one drops it.
    unsigned int uiStart = bAbsolute ? 1 : 0;
    auto PassLeadingParents = [&]()
    {
        while (kText.HasAt(uiStart, ".."))
        {
            unsigned int uiAfter = uiStart + 2;
            // A name such as "..x" only begins with two dots and is an ordinary segment.
            if (uiAfter < kText.GetLength() && kText[uiAfter] != ucSep)
            {
                break;
            }
            while (uiAfter < kText.GetLength() && kText[uiAfter] == ucSep)
            {
                ++uiAfter;
            }
            if (bAbsolute)
            {
                kText.Erase(uiStart, uiAfter - uiStart);
            }
            else
            {
                uiStart = uiAfter;
            }
        }
    };
    PassLeadingParents();

    unsigned int uiPos = kText.Find("..", uiStart);
    while (uiPos < kText.GetLength())
    {
        const unsigned int uiAfter = uiPos + 2;
        const bool bEndsSegment = uiAfter == kText.GetLength() || kText[uiAfter] == ucSep;
        // Dots inside a name, as in "a..b" or "..x", are no parent segment; the search moves on by
        // one byte. Testing uiPos == 0 first keeps the index before it from wrapping.
        if (uiPos == 0 || kText[uiPos - 1] != ucSep || !bEndsSegment)
        {
            uiPos = kText.Find("..", uiPos + 1);
            continue;
        }
        // A cancellation can move a further ".." to the scan start. In "../a/../../b" the start is
        // 3; removing "a/../" leaves "../../b" with ".." at 3, which is then passed and the start
        // becomes 6.
        if (uiPos == uiStart)
        {
            PassLeadingParents();
            uiPos = kText.Find("..", uiStart);
            continue;
        }
        // The separator that opens the cancelled segment.
        unsigned int uiOpen = kText.GetLength();
        // The byte before ".." is the separator closing the segment, so the decrement comes before
        // the first look. The lower bound keeps the search behind uiStart, protecting the root
        // separator and the parents already passed.
        for (unsigned int uiBack = uiPos - 1; uiBack > uiStart + 1;)
        {
            --uiBack;
            if (kText[uiBack] == ucSep)
            {
                uiOpen = uiBack;
                break;
            }
        }
        if (uiOpen < kText.GetLength())
        {
            // The opening separator goes and the one after ".." stays: in "a/b/../c" uiOpen is 1
            // and uiAfter is 6, so five bytes go and "a/c" remains.
            kText.Erase(uiOpen, uiAfter - uiOpen);
            uiPos = kText.Find("..", uiOpen);
        }
        else
        {
            // The cancelled segment begins at the scan start with no separator of its own to
            // remove, so the one after ".." goes instead. "/a/../b" loses bytes 1 to 5 and becomes
            // "/b".
            const unsigned int uiEnd = uiAfter < kText.GetLength() ? uiAfter + 1 : uiAfter;
            kText.Erase(uiStart, uiEnd - uiStart);
            uiPos = kText.Find("..", uiStart);
        }
    }

    // Everything cancelled out: "a/.." becomes "." and "/." becomes the root.
    if (kText.GetLength() == 0)
    {
        kResult = bAbsolute ? GetDirSeparator() : Zt_String(".");
    }
    else
    {
        kResult = kText.ToString();
    }
    return true;
}

// Normalises both paths, then compares them byte by byte. Either one path contains the other, or
// both part below a common directory. kResult is written only on success.
bool CGUIFileSysWrap::CreateRelativePath(const Zt_String& kBase, const Zt_String& kTarget,
                                         Zt_String& kResult) const
{
    Zt_String kNormBase;
    Zt_String kNormTarget;
    if (!MakeNormalizedPlatformPath(kBase, kNormBase) || !MakeNormalizedPlatformPath(kTarget, kNormTarget))
    {
        return false;
    }
    const unsigned char ucSep = GetSeparatorByte();
    if (ucSep == 0)
    {
        return false;
    }
    const char acSep[2] = {static_cast<char>(ucSep), 0};
    PathBytes kBaseBytes(kNormBase);
    PathBytes kTargetBytes(kNormTarget);
    if (!kBaseBytes.IsValid() || !kTargetBytes.IsValid())
    {
        return false;
    }
    const unsigned int uiBaseLength = kBaseBytes.GetLength();
    const unsigned int uiTargetLength = kTargetBytes.GetLength();
    const unsigned int uiShorter = uiBaseLength < uiTargetLength ? uiBaseLength : uiTargetLength;
    unsigned int uiDiff = 0;
    while (uiDiff < uiShorter && kBaseBytes[uiDiff] == kTargetBytes[uiDiff])
    {
        ++uiDiff;
    }

    if (uiDiff == uiShorter)
    {
        const bool bBaseLonger = uiBaseLength > uiTargetLength;
        const PathBytes& kLonger = bBaseLonger ? kBaseBytes : kTargetBytes;
        // The longer path must go on with a separator, otherwise "/ab" would count as lying inside
        // "/a".
        if (uiShorter == kLonger.GetLength() || kLonger[uiShorter] == ucSep)
        {
            kResult = Zt_String("");
            if (bBaseLonger)
            {
                // Each separator left in the base is one level to climb: from "/a/b/c" to "/a"
                // gives "../..".
                for (unsigned int uiPos = uiShorter; uiPos < uiBaseLength; ++uiPos)
                {
                    if (kBaseBytes[uiPos] == ucSep)
                    {
                        if (!kResult.IsEmpty())
                        {
                            kResult += acSep;
                        }
                        kResult += "..";
                    }
                }
            }
            else
            {
                // The rest of the target still starts with its separator, so "/a" to "/a/b" gives
                // "./b", and equal paths give ".".
                kResult = Zt_String(".") + kTargetBytes.ToString(uiShorter);
            }
            return true;
        }
    }

    // The base length stands for "no common separator". Only a separator counts as a parting
    // point, since equal bytes may end inside a name: "/a/b/c" and "/a/bd/e" agree for four bytes,
    // but part at position 2.
    unsigned int uiCommon = uiBaseLength;
    for (unsigned int uiPos = 0; uiPos < uiDiff && uiPos < uiBaseLength; ++uiPos)
    {
        if (kBaseBytes[uiPos] == ucSep)
        {
            uiCommon = uiPos;
        }
    }
    // Position 0 is the root separator, so "/a" and "/b" are refused.
    if (uiCommon == uiBaseLength || uiCommon == 0)
    {
        return false;
    }
    kResult = Zt_String("");
    // Counting starts at the common separator itself, one step up for each. In the example above
    // those at 2 and 4 give "../../", and the target's rest makes it "../../bd/e".
    for (unsigned int uiPos = uiCommon; uiPos < uiBaseLength; ++uiPos)
    {
        if (kBaseBytes[uiPos] == ucSep)
        {
            kResult += "..";
            kResult += acSep;
        }
    }
    kResult += kTargetBytes.ToString(uiCommon + 1);
    return true;
}

Zt_String CGUIFileSysWrap::MakeDirectoryPath(const Zt_String& kPath) const
{
    const Zt_String& kSeparator = GetDirSeparator();
    unsigned int uiLength = kPath.GetLength();
    // An empty path is returned as it is, because a lone separator would turn it into the root.
    if (uiLength == 0 || kPath.GetCharacterAt(uiLength - 1) == kSeparator)
    {
        return kPath;
    }
    return kPath + kSeparator;
}

Zt_PlatformFile* CGUIFileSysWrap::OpenPlatformFile(const Zt_String& kPath, unsigned int uiMode) const
{
    unsigned char* pucPath = kPath.ToUTF8_Alloc();
    Zt_PlatformFile* pkFile = nullptr;
    if (pucPath != nullptr)
    {
        pkFile = new (std::nothrow) Zt_PlatformFile(reinterpret_cast<const char*>(pucPath), uiMode);
        // The UTF-8 copy belongs to this method and is gone once the file object is built, so that
        // object must not keep the pointer.
        delete[] pucPath;
    }
    if (pkFile == nullptr)
    {
        // Callers rely on a file object; this one reports itself as not open.
        pkFile = new (std::nothrow) Zt_PlatformFile(nullptr, 0);
    }
    return pkFile;
}

// Fallback for a platform class that does not override it.
long long CGUIFileSysWrap::GetFileDateTime(const Zt_String&) const
{
    return -1;
}

long long CGUIFileSysWrap::GetFileSize(const Zt_String&) const
{
    return -1;
}

// An absolute path is passed through without normalising. A relative one is joined to the current
// path first: with "/data" as current path, "../a" gives "/a".
bool CGUIFileSysWrap::MakeAbsolutePath(const Zt_String& kPath, Zt_String& kResult) const
{
    if (IsStrAbsolute(kPath))
    {
        kResult = kPath;
        return true;
    }
    return MakeNormalizedPlatformPath(m_kCurrentPath + GetDirSeparator() + kPath, kResult);
}

// Expects zero-terminated text; null counts as no separators, even when the separator itself is
// unusable.
int CGUIFileSysWrap::CountNumberOfSeparators(const unsigned char* pucText) const
{
    if (pucText == nullptr)
    {
        return 0;
    }
    const unsigned char ucSep = GetSeparatorByte();
    if (ucSep == 0)
    {
        return -1;
    }
    int iCount = 0;
    for (; *pucText != 0; ++pucText)
    {
        iCount += *pucText == ucSep ? 1 : 0;
    }
    return iCount;
}

// "a/b/c" gives "a/b". A path without a separator, or ending in one, gives an empty text, and a
// drive is returned whole.
Zt_String CGUIFileSysWrap::GetPath(const Zt_String& kPath) const
{
    if (IsDrive(kPath))
    {
        return kPath;
    }
    Zt_String kLeft;
    Zt_String kRight;
    SeparateString(MakePlatformPath(kPath), kLeft, kRight, GetDirSeparator(), false);
    return kRight.IsEmpty() ? Zt_String("") : kLeft;
}

// When nothing follows the last separator, or there is none, the path comes back as given and not
// in its platform form.
Zt_String CGUIFileSysWrap::GetFileName(const Zt_String& kPath) const
{
    Zt_String kLeft;
    Zt_String kRight;
    SeparateString(MakePlatformPath(kPath), kLeft, kRight, GetDirSeparator(), false);
    return kRight.IsEmpty() ? kPath : kRight;
}

// Only the last dot splits: "a.tar.gz" gives "a.tar", and ".x" gives an empty text.
Zt_String CGUIFileSysWrap::GetFileBaseName(const Zt_String& kPath) const
{
    Zt_String kLeft;
    Zt_String kRight;
    SeparateString(GetFileName(kPath), kLeft, kRight, Zt_String("."), false);
    return kLeft;
}

// The file name is cut out first, so the dot in "a.b/c" does not count and the suffix is empty.
// "a.tar.gz" gives "gz", without the dot.
Zt_String CGUIFileSysWrap::GetFileSuffix(const Zt_String& kPath) const
{
    Zt_String kLeft;
    Zt_String kRight;
    SeparateString(GetFileName(kPath), kLeft, kRight, Zt_String("."), false);
    return kRight;
}
