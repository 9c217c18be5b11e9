/*
 * Keeps the texts of the loaded language in slots by ID and moves them between memory and a
 * language file, where line N holds the text of ID N. A load reads the whole file into a buffer,
 * sizes the table once, stores line by line and then names what an earlier file left past the end.
 * Writing runs the other way, from the slots through a byte buffer into one write. Fetching fills
 * numbered placeholders from fragments, which must be registered for an ID before they can be set.
 * Errors that end an operation go through one function that logs and throws.
 */
#include "resources/CGUILocalisationTable.h"

#include "zt/StringOperations.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_PlatformFile.h"

#include <cstring>
#include <utility>

using GUIServices::LogError;

const Zt_String CGUILocalisationTable::ms_kDummyTextStr;

namespace
{
// Counted in IDs, not in blocks: growing from 11 to 21 only raises the length, because the first
// block already covers IDs 0 to 63.
const unsigned int cuiGrowStep = 10;
const unsigned short cusBackslash = '\\';
const unsigned short cusLetterN = 'n';
const unsigned short cusLineFeed = 10;

// The cast to a signed number lets a negative ID show as negative in the log. The full stop and
// line feed end the message, so callers put this last.
Zt_String IDText(TextResource_t eID)
{
    return Zt_String(static_cast<int>(eID)) + ".\n";
}

// The text with every backslash followed by n turned into a line feed.
Zt_String ReplaceLineFeedEscapes(const Zt_String& kText)
{
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusText = kText.GetInternalUTF16();
    // One unit more than the text for the closing zero. The result can't be longer than the input,
    // since an escape of two units becomes one.
    Zt_TArray<unsigned short> kUnits(uiLength + 1);
    if (kUnits.GetQuantity() != uiLength + 1)
    {
        // Without memory for the copy the text is kept with its escapes as they are, rather than
        // lost.
        return kText;
    }
    unsigned int uiOut = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        // A backslash in the last position has no unit after it and is copied. Of two backslashes
        // and an n, the first is copied and the second makes the line feed with the n.
        if (pusText[i] == cusBackslash && i + 1 < uiLength && pusText[i + 1] == cusLetterN)
        {
            kUnits[uiOut++] = cusLineFeed;
            ++i;
        }
        else
        {
            kUnits[uiOut++] = pusText[i];
        }
    }
    // Each replacement shortens the output by one unit, so equal lengths mean that nothing was
    // replaced.
    if (uiOut == uiLength)
    {
        return kText;
    }
    kUnits[uiOut] = 0;
    Zt_String kResult;
    kResult.FromUTF16(&kUnits[0]);
    return kResult;
}

// Bytes put together for one write; the block grows geometrically, so a file of many lines
// costs no more than one of few long ones.
class ByteSink
{
public:
    // Reserves uiCount bytes at the end for the caller to fill and returns their start, or null
    // with the used size unchanged. The pointer holds only until the next call, which may move the
    // block.
    unsigned char* Extend(unsigned int uiCount)
    {
        // Summed in 64 bits so that a size past 32 bits is refused below instead of wrapping to a
        // small one.
        const unsigned long long ullNeeded = static_cast<unsigned long long>(m_uiUsed) + uiCount;
        if (ullNeeded > m_kBytes.GetQuantity())
        {
            const unsigned long long ullDoubled = 2ull * m_kBytes.GetQuantity();
            // With 100 bytes held and 98 used, asking for 5 needs 103 and gives 200; asking for
            // 300 needs 398, more than double, and gives just that.
            const unsigned long long ullNew = ullDoubled > ullNeeded ? ullDoubled : ullNeeded;
            if (ullNew > 0xFFFFFFFFull || !m_kBytes.SetQuantity(static_cast<unsigned int>(ullNew), true))
            {
                return nullptr;
            }
        }
        unsigned char* pucStart = &m_kBytes[0] + m_uiUsed;
        m_uiUsed += uiCount;
        return pucStart;
    }
    const unsigned char* GetBytes() const { return m_uiUsed > 0 ? &m_kBytes[0] : nullptr; }
    unsigned int GetSize() const { return m_uiUsed; }

private:
    Zt_TArray<unsigned char> m_kBytes;
    unsigned int m_uiUsed = 0;
};

// The text as UTF-8, each line feed written as backslash and n so that it stays on its line.
bool AppendEscapedUTF8(const Zt_String& kText, ByteSink& rkOut)
{
    // The block belongs to this function and has to be released on every way out.
    unsigned char* pucUTF8 = kText.ToUTF8_Alloc();
    if (pucUTF8 == nullptr)
    {
        return false;
    }
    // The first pass counts the line feeds so that the exact size can be reserved: three bytes
    // with one line feed among them take four. Looking at single bytes is enough, as no multi-byte
    // UTF-8 character contains the value of a line feed.
    unsigned int uiExtra = 0;
    unsigned int uiSize = 0;
    for (; pucUTF8[uiSize] != 0; ++uiSize)
    {
        uiExtra += pucUTF8[uiSize] == '\n' ? 1 : 0;
    }
    unsigned char* pucOut = rkOut.Extend(uiSize + uiExtra);
    if (pucOut == nullptr)
    {
        delete[] pucUTF8;
        return false;
    }
    for (unsigned int i = 0; i < uiSize; ++i)
    {
        if (pucUTF8[i] == '\n')
        {
            *pucOut++ = '\\';
            *pucOut++ = 'n';
        }
        else
        {
            *pucOut++ = pucUTF8[i];
        }
    }
    delete[] pucUTF8;
    return true;
}

bool AppendBytes(ByteSink& rkOut, const char* pcBytes, unsigned int uiCount)
{
    unsigned char* pucOut = rkOut.Extend(uiCount);
    if (pucOut == nullptr)
    {
        return false;
    }
    std::memcpy(pucOut, pcBytes, uiCount);
    return true;
}
} // namespace

// The length has to be zero before the call, which compares against it. One slot makes ID 0 valid
// for the dummy text, and the lines of a file start at ID 1.
CGUILocalisationTable::CGUILocalisationTable() : m_uiLength(0), m_uiNOFReadTexts(0)
{
    if (SetNOFLocalisationTexts(1))
    {
        GetEntry(0).m_kText.Store(ms_kDummyTextStr);
    }
}

CGUILocalisationTable::~CGUILocalisationTable() {}

// Does not return. The methods below rely on that: after a failed ID check they go on to GetEntry,
// which checks no range itself.
void CGUILocalisationTable::Fail(const Zt_String& kMessage)
{
    LogError(kMessage);
    throw CGUIException();
}

// Keeps the number of blocks at the length divided by the block size, rounded up. The length is
// set last, so a return of false leaves it as it was.
bool CGUILocalisationTable::SetNOFLocalisationTexts(unsigned int uiCount)
{
    const unsigned int uiOld = m_uiLength;
    if (uiCount == uiOld)
    {
        return true;
    }
    // Rounds up without first adding to the count, which could overflow: 64 IDs take one block, 65
    // take two.
    const unsigned int uiBlocks = uiCount / cuiBlockSize + (uiCount % cuiBlockSize != 0 ? 1 : 0);
    const unsigned int uiOldBlocks = m_kBlocks.GetQuantity();
    if (uiCount > uiOld)
    {
        // The new blocks are made before the table is touched, so running out of memory
        // leaves it as it was.
        Zt_TArray<Zt_TArray<Entry_t>> kNew(uiBlocks - uiOldBlocks);
        if (kNew.GetQuantity() != uiBlocks - uiOldBlocks)
        {
            return false;
        }
        for (unsigned int i = 0; i < kNew.GetQuantity(); ++i)
        {
            if (!kNew[i].SetQuantity(cuiBlockSize, false))
            {
                return false;
            }
        }
        // Moving a block moves only its handle: the entries stay where they are.
        if (!m_kBlocks.SetQuantity(uiBlocks, true))
        {
            return false;
        }
        for (unsigned int i = 0; i < kNew.GetQuantity(); ++i)
        {
            m_kBlocks[uiOldBlocks + i] = std::move(kNew[i]);
        }
    }
    else
    {
        if (!m_kBlocks.SetQuantity(uiBlocks, true))
        {
            return false;
        }
        // Only slots in blocks that remain need clearing. Going from 130 to 70 IDs leaves two of
        // three blocks, so IDs 70 to 127 are cleared, while 128 and 129 went with their block.
        // Without this a later growth would bring old texts back.
        const unsigned int uiEnd = uiOld < uiBlocks * cuiBlockSize ? uiOld : uiBlocks * cuiBlockSize;
        for (unsigned int uiID = uiCount; uiID < uiEnd; ++uiID)
        {
            GetEntry(uiID).Clear();
        }
    }
    m_uiLength = uiCount;
    return true;
}

void CGUILocalisationTable::LoadLocalisationFile(const Zt_String& kName, const Zt_String& kNamedAt)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Quietly: the line below names a file that is not there.
    Zt_String kWhy;
    Zt_File* pkFile = rkFiles.OpenQuietly(kName, CGUIResourceFileHandler::BUFFER_NONE, kWhy);
    bool bRead = pkFile != nullptr && pkFile->GetLastError() == Zt_File::cuiErrorNone;
    Zt_TArray<unsigned char> kBuffer;
    unsigned int uiSize = 0;
    if (bRead)
    {
        pkFile->Reset();
        const unsigned int uiFileSize = pkFile->GetFilesize();
        if (uiFileSize > 0)
        {
            bRead = kBuffer.SetQuantity(uiFileSize, false) && kBuffer.GetQuantity() == uiFileSize;
            if (bRead)
            {
                // A file that delivers less than its size is taken as far as it goes.
                uiSize = pkFile->Read8(&kBuffer[0], uiFileSize);
            }
        }
    }
    // Closed before the failure below is raised, since the exception would skip a later close.
    if (pkFile != nullptr)
    {
        rkFiles.Close(pkFile);
    }
    if (!bRead)
    {
        // The order matters: observers are told once the table is empty, so they don't fetch texts
        // of the old language, and before Fail, after which nothing here runs.
        DeleteLocalisationTable();
        CGUIComponentManager::GetInstance().GetLocalisationHandler().NotifyObservers();
        Fail(Zt_String("CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '") +
             StringOperations::Quoted(rkFiles.GetResourcePathPrefix() + kName) + "'." + kWhy + kNamedAt +
             "\n");
    }

    unsigned int uiPos = 0;
    // The UTF-8 byte order mark is skipped, or it would become part of the text of ID 1.
    if (uiSize >= 3 && kBuffer[0] == 0xEF && kBuffer[1] == 0xBB && kBuffer[2] == 0xBF)
    {
        uiPos = 3;
    }
    // Read as UTF-8 all the same, a UTF-16 file gives empty texts: the file is named once.
    const Zt_String kFile = Zt_String("CGUILocalisationTable::LoadLocalisationFile: The language file '") +
                            StringOperations::Quoted(rkFiles.GetResourcePathPrefix() + kName) + "'";
    const bool bUTF16 = uiSize >= 2 && ((kBuffer[0] == 0xFF && kBuffer[1] == 0xFE) ||
                                        (kBuffer[0] == 0xFE && kBuffer[1] == 0xFF));
    if (bUTF16)
    {
        LogError(kFile + " is UTF-16 (byte order mark " + (kBuffer[0] == 0xFF ? "FF FE" : "FE FF") +
                 "); language files are read as UTF-8.\n");
    }
    // Counts lines with such bytes, not the bytes, so that one message after the loop can cover
    // the whole file.
    unsigned int uiNotUTF8 = 0;
    unsigned int uiFirstNotUTF8 = 0;
    m_uiNOFReadTexts = 0;
    unsigned int uiID = 1;
    Zt_TArray<unsigned char> kLine;
    // The table takes the size its growth in steps would reach, in one step: growing per step
    // copies the whole table each time.
    unsigned long long ullLines = 0;
    for (unsigned int i = uiPos; i < uiSize; ++i)
    {
        ullLines += kBuffer[i] == '\n' ? 1 : 0;
    }
    // A last line without a line feed counts too: "a", line feed, "b" is two lines, with or
    // without a line feed at the end. The first condition also keeps an empty buffer from being
    // indexed.
    ullLines += uiPos < uiSize && kBuffer[uiSize - 1] != '\n' ? 1 : 0;
    const unsigned long long ullHave = m_uiLength;
    if (ullHave < ullLines + 1)
    {
        // Slot 0 needs a place besides the lines. With a length of 1 and 25 lines, 26 slots are
        // needed, which takes 3 steps and gives a length of 31; IDs 26 to 30 are then valid but
        // empty.
        const unsigned long long ullSteps = (ullLines + 1 - ullHave + cuiGrowStep - 1) / cuiGrowStep;
        const unsigned long long ullTarget = ullHave + ullSteps * cuiGrowStep;
        if (ullTarget <= 0xFFFFFFFFull)
        {
            // When this fails, the loop below grows in steps as far as memory goes.
            SetNOFLocalisationTexts(static_cast<unsigned int>(ullTarget));
        }
    }
    while (uiPos < uiSize)
    {
        unsigned int uiEnd = uiPos;
        while (uiEnd < uiSize && kBuffer[uiEnd] != '\n')
        {
            ++uiEnd;
        }
        // Taken before the carriage return is cut off, so the next line starts behind the line
        // feed. For "ab" with both line end characters, uiEnd drops from 3 to 2 while uiNext stays
        // 4.
        const unsigned int uiNext = uiEnd < uiSize ? uiEnd + 1 : uiEnd;
        // Only a carriage return directly before a line feed belongs to the line end; one that
        // ends the file stays in the text.
        if (uiEnd < uiSize && uiEnd > uiPos && kBuffer[uiEnd - 1] == '\r')
        {
            --uiEnd;
        }
        const unsigned int uiLength = uiEnd - uiPos;
        Zt_String kText;
        if (bUTF16)
        {
            // Its texts come out empty: a UTF-16 byte order mark or zero byte ends each line's text.
            if (!kLine.SetQuantity(uiLength + 1, false))
            {
                break;
            }
            for (unsigned int i = 0; i < uiLength; ++i)
            {
                kLine[i] = kBuffer[uiPos + i];
            }
            kLine[uiLength] = 0;
            kText.FromUTF8(&kLine[0]);
        }
        else
        {
            // A byte that is not UTF-8 would cost the letters after it: each is marked in its place.
            unsigned int uiLeftOut = 0;
            unsigned int uiFirst = 0;
            kText = StringOperations::TextOfUTF8(uiLength > 0 ? &kBuffer[uiPos] : nullptr, uiLength,
                                                 uiLeftOut, uiFirst, true);
            // The counter moves only for a line with such bytes, and the ID is noted only while
            // the counter was still zero, so it stays that of the first one.
            if (uiLeftOut > 0 && uiNotUTF8++ == 0)
            {
                uiFirstNotUTF8 = uiID;
            }
        }

        // Reached only when the growth in one step was not made. If memory ends here, the lines
        // stored so far stay and the rest are left out.
        if (m_uiLength < uiID + 1 && !SetNOFLocalisationTexts(m_uiLength + cuiGrowStep))
        {
            break;
        }
        Entry_t& rkEntry = GetEntry(uiID);
        // Only the text is replaced. Fragments registered for the ID stay and fill the
        // placeholders of the new language's text.
        rkEntry.m_kText.Store(ReplaceLineFeedEscapes(kText));
        rkEntry.m_bFromFile = true;
        ++m_uiNOFReadTexts;
        ++uiID;
        uiPos = uiNext;
    }
    // uiID is now one past the last line stored, which is where leftovers of an earlier file can
    // begin.
    NameTextsPastFile(uiID, kFile, kNamedAt);
    if (uiNotUTF8 > 0)
    {
        LogError(kFile + " holds bytes that are not UTF-8 in " + Zt_String(uiNotUTF8) +
                 (uiNotUTF8 == 1 ? " line" : " lines") + ", the first line " + Zt_String(uiFirstNotUTF8) +
                 "; language files are read as UTF-8.\n");
    }
}

// Only the mark is cleared; the texts stay. If the earlier file had 12 lines and this one 9,
// uiFirstPast is 10 and the line names IDs 10 to 12. The message gives the lowest and highest
// marked ID.
void CGUILocalisationTable::NameTextsPastFile(unsigned int uiFirstPast, const Zt_String& kFile,
                                              const Zt_String& kNamedAt)
{
    // Zero can stand for "none found", because the search starts at ID 1 or later.
    unsigned int uiFirst = 0;
    unsigned int uiLast = 0;
    for (unsigned int uiID = uiFirstPast; uiID < m_uiLength; ++uiID)
    {
        Entry_t& rkEntry = GetEntry(uiID);
        if (rkEntry.m_bFromFile)
        {
            // Named once: a later switch finds it as this language's.
            rkEntry.m_bFromFile = false;
            uiFirst = uiFirst == 0 ? uiID : uiFirst;
            uiLast = uiID;
        }
    }
    if (uiFirst == 0)
    {
        return;
    }
    const Zt_String kIDs = uiFirst == uiLast
                               ? Zt_String("ID ") + Zt_String(uiFirst) +
                                     " has no text in it and keeps the text of the language before it"
                               : Zt_String("IDs ") + Zt_String(uiFirst) + " to " + Zt_String(uiLast) +
                                     " have no text in it and keep the texts of the language before it";
    LogError(kFile + " holds " + Zt_String(m_uiNOFReadTexts) + (m_uiNOFReadTexts == 1 ? " text" : " texts") +
             ", fewer than the language before it: " + kIDs + "." + kNamedAt + "\n");
}

bool CGUILocalisationTable::WriteLocalisationFile(const Zt_String& kName) const
{
    const Zt_String kWriteFailure =
        Zt_String("CGUILocalisationTable::WriteLocalisationFile: Could not write text resources file '") +
        kName + "'.\n";
    Zt_PlatformFile* pkFile =
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kName, Zt_File::cuiModeWrite);
    // An object may come back without an open file, which its mode of 0 shows; it still has to be
    // deleted.
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        delete pkFile;
        LogError(Zt_String("CGUILocalisationTable::WriteLocalisationFile: Could not open file '") +
                 StringOperations::Quoted(kName) + "'.\n");
        Fail(kWriteFailure);
    }

    // The whole file is put together first, so a failed write is one check.
    ByteSink kOut;
    // The load skips this mark again.
    bool bOK = AppendBytes(kOut, "\xEF\xBB\xBF", 3);
    // Writes the stored texts, so placeholders go out as they are and not the fragments. Empty
    // slots at the end are written too: a table of length 31 gives 30 lines, and loading them
    // counts 30 texts.
    for (unsigned int uiID = 1; bOK && uiID < m_uiLength; ++uiID)
    {
        // An empty slot still takes its line, so the texts after it keep their IDs.
        const Zt_String* pkText = GetEntry(uiID).m_kText.Get();
        if (pkText != nullptr)
        {
            bOK = AppendEscapedUTF8(*pkText, kOut);
        }
        bOK = bOK && AppendBytes(kOut, "\r\n", 2);
    }
    bOK =
        bOK && pkFile->Write8(const_cast<unsigned char*>(kOut.GetBytes()), kOut.GetSize()) == kOut.GetSize();
    // Released before the check, as Fail would leave without doing it. A write shorter than the
    // buffer counts as failed.
    pkFile->Reset();
    delete pkFile;
    if (!bOK)
    {
        Fail(kWriteFailure);
    }
    return true;
}

// Starts from the stored text on each fetch, so a changed fragment shows the next time. With
// fragments "3" and "10", "{1} of {2}" comes back as "3 of 10". Without registered fragments the
// result is the stored text itself.
const Zt_String* CGUILocalisationTable::GetText(const TextResource_t& eID) const
{
    if (!IsValidID(eID))
    {
        return nullptr;
    }
    const Entry_t& rkEntry = GetEntry(static_cast<unsigned int>(eID));
    const Zt_String* pkText = rkEntry.m_kText.Get();
    const Zt_TArray<TextSlot_t>& rkFragments = rkEntry.m_kFragments;
    if (pkText == nullptr || rkFragments.GetQuantity() == 0)
    {
        return pkText;
    }
    Zt_String kResult(*pkText);
    for (unsigned int i = 0; i < rkFragments.GetQuantity(); ++i)
    {
        const Zt_String* pkFragment = rkFragments[i].Get();
        // A fragment not set yet leaves its placeholder visible in the result.
        if (pkFragment == nullptr)
        {
            continue;
        }
        // Fragments count from 0, placeholders from 1. Just the first occurrence is replaced, and
        // since the result is searched again for each fragment, a "{2}" brought in by the first
        // one is filled by the second.
        const Zt_String kPlaceholder = Zt_String("{") + Zt_String(i + 1) + "}";
        const unsigned int uiAt = kResult.Find(kPlaceholder, 0, false);
        if (uiAt == 0xFFFFFFFFu)
        {
            continue;
        }
        Zt_String kLeft;
        Zt_String kRight;
        // In "Lap {1}!" the placeholder is at 4 and three units long, so the left part is "Lap "
        // and the right part starts at 7.
        kResult.CutString(uiAt, &kLeft, nullptr);
        kResult.CutString(uiAt + kPlaceholder.GetLength(), nullptr, &kRight);
        kResult = kLeft + *pkFragment + kRight;
    }
    rkEntry.m_kFormatted.Store(kResult);
    return rkEntry.m_kFormatted.Get();
}

// Clearing the file mark keeps NameTextsPastFile from naming this text as a leftover of an earlier
// language, even when the text itself is unchanged.
void CGUILocalisationTable::SetText(TextResource_t eID, const Zt_String& kText)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::SetText: Invalid text ID ") + IDText(eID));
    }
    Entry_t& rkEntry = GetEntry(static_cast<unsigned int>(eID));
    // The application's text stays when the language changes.
    rkEntry.m_bFromFile = false;
    TextSlot_t& rkSlot = rkEntry.m_kText;
    // An unused slot is stored into even if the texts compare equal, because storing is what marks
    // it used. The comparison is with the text after its escapes were replaced.
    if (rkSlot.m_bUsed && rkSlot.m_kText == kText)
    {
        return;
    }
    rkSlot.Store(ReplaceLineFeedEscapes(kText));
}

// Takes the lowest free slot from ID 1 on, which may be one that FreeDynamicText emptied. The text
// is stored as given; escapes are not replaced as they are in SetText.
TextResource_t CGUILocalisationTable::AddDynamicText(const Zt_String& kText)
{
    unsigned int uiID = 1;
    while (uiID < m_uiLength && GetEntry(uiID).m_kText.m_bUsed)
    {
        ++uiID;
    }
    if (uiID >= m_uiLength)
    {
        // The old length is the first new ID: with 11 slots all in use the text gets ID 11 and the
        // length becomes 21.
        uiID = m_uiLength;
        if (!SetNOFLocalisationTexts(uiID + cuiGrowStep))
        {
            Fail(Zt_String("CGUILocalisationTable::AddDynamicText: Out of memory.\n"));
        }
    }
    GetEntry(uiID).m_kText.Store(kText);
    GetEntry(uiID).m_bFromFile = false;
    return static_cast<TextResource_t>(uiID);
}

// The ID may be given out again by the next AddDynamicText, so it must not be used after this.
// Registered fragments stay with the slot until UnregisterTextFragments.
void CGUILocalisationTable::FreeDynamicText(TextResource_t eID)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::FreeDynamicText: Invalid text ID ") + IDText(eID));
    }
    GetEntry(static_cast<unsigned int>(eID)).m_kText.Clear();
    GetEntry(static_cast<unsigned int>(eID)).m_bFromFile = false;
}

// Fixes how many fragments the ID can take. A second registration is logged and leaves the first
// with its fragments; to change the count, unregister first.
void CGUILocalisationTable::RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiCount)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::RegisterTextFragments: Invalid text ID ") + IDText(eID));
    }
    if (uiCount == 0)
    {
        return;
    }
    Zt_TArray<TextSlot_t>& rkFragments = GetEntry(static_cast<unsigned int>(eID)).m_kFragments;
    if (rkFragments.GetQuantity() != 0)
    {
        LogError(
            Zt_String("CGUILocalisationTable::RegisterTextFragments: TextFragments already registered for "
                      "text ID ") +
            IDText(eID));
        return;
    }
    if (!rkFragments.SetQuantity(uiCount, false))
    {
        Fail(Zt_String("CGUILocalisationTable::RegisterTextFragments: Out of memory.\n"));
    }
}

// Drops the fragments with their contents, after which GetText returns the text with its
// placeholders. A missing registration is only logged, while an invalid ID throws.
void CGUILocalisationTable::UnregisterTextFragments(const TextResource_t& eID)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::UnregisterTextFragment: Invalid text ID ") + IDText(eID));
    }
    Zt_TArray<TextSlot_t>& rkFragments = GetEntry(static_cast<unsigned int>(eID)).m_kFragments;
    if (rkFragments.GetQuantity() == 0)
    {
        LogError(
            Zt_String("CGUILocalisationTable::UnregisterTextFragment: No TextFragments registered for text "
                      "ID ") +
            IDText(eID));
        return;
    }
    rkFragments.SetQuantity(0, false);
}

// The index counts from 0, so index 0 fills "{1}". Both a missing registration and an index past
// the registered count throw. A formatted text fetched earlier changes only with the next GetText.
void CGUILocalisationTable::SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex,
                                            const Zt_String& kFragment)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::SetTextFragment: Invalid text ID ") + IDText(eID));
    }
    Zt_TArray<TextSlot_t>& rkFragments = GetEntry(static_cast<unsigned int>(eID)).m_kFragments;
    if (rkFragments.GetQuantity() == 0)
    {
        Fail(Zt_String("CGUILocalisationTable::SetTextFragment: No registered Fragments for ") + IDText(eID));
    }
    if (uiIndex >= rkFragments.GetQuantity())
    {
        Fail(Zt_String("CGUILocalisationTable::SetTextFragment: Invalid text ID ") + IDText(eID));
    }
    rkFragments[uiIndex].Store(kFragment);
}
