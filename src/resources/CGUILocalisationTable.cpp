#include "resources/CGUILocalisationTable.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_PlatformFile.h"

#include <cstring>
#include <utility>
#include <new>

const Zt_String CGUILocalisationTable::ms_kDummyTextStr;

namespace
{
const unsigned int cuiGrowStep = 10;
const unsigned short cusBackslash = '\\';
const unsigned short cusLetterN = 'n';
const unsigned short cusLineFeed = 10;

void LogError(const Zt_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), kMessage);
}

Zt_String IDText(TextResource_t eID)
{
    return Zt_String(static_cast<int>(eID)) + ".\n";
}

// The text with every backslash followed by n turned into a line feed.
Zt_String ReplaceLineFeedEscapes(const Zt_String& kText)
{
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusText = kText.GetInternalUTF16();
    Zt_TArray<unsigned short> kUnits(uiLength + 1);
    if (kUnits.GetQuantity() != uiLength + 1)
    {
        return kText;
    }
    unsigned int uiOut = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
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
    unsigned char* Extend(unsigned int uiCount)
    {
        const unsigned long long ullNeeded = static_cast<unsigned long long>(m_uiUsed) + uiCount;
        if (ullNeeded > m_kBytes.GetQuantity())
        {
            const unsigned long long ullDoubled = 2ull * m_kBytes.GetQuantity();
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
    unsigned char* pucUTF8 = kText.ToUTF8_Alloc();
    if (pucUTF8 == nullptr)
    {
        return false;
    }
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

CGUILocalisationTable::CGUILocalisationTable() : m_uiNOFReadTexts(0)
{
    if (SetNOFLocalisationTexts(1))
    {
        StoreText(m_kTexts[0], ms_kDummyTextStr);
    }
}

CGUILocalisationTable::~CGUILocalisationTable()
{
    DeleteLocalisationTable();
}

void CGUILocalisationTable::Fail(const Zt_String& kMessage)
{
    LogError(kMessage);
    throw CGUIException();
}

bool CGUILocalisationTable::StoreText(Zt_String*& rpkSlot, const Zt_String& kText)
{
    if (rpkSlot != nullptr)
    {
        *rpkSlot = kText;
        return true;
    }
    rpkSlot = new (std::nothrow) Zt_String(kText);
    return rpkSlot != nullptr;
}

void CGUILocalisationTable::DeleteFragments(Fragments_t*& rpkFragments)
{
    if (rpkFragments == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < rpkFragments->GetQuantity(); ++i)
    {
        delete (*rpkFragments)[i];
    }
    delete rpkFragments;
    rpkFragments = nullptr;
}

bool CGUILocalisationTable::SetNOFLocalisationTexts(unsigned int uiCount)
{
    const unsigned int uiOld = m_kTexts.GetQuantity();
    if (uiCount == uiOld)
    {
        return true;
    }
    // All three arrays are built before any is touched, so they never differ in length.
    Zt_TArray<Zt_String*> kTexts(uiCount);
    Zt_TArray<Fragments_t*> kFragments(uiCount);
    Zt_TArray<Zt_String*> kFormatted(uiCount);
    if (kTexts.GetQuantity() != uiCount || kFragments.GetQuantity() != uiCount ||
        kFormatted.GetQuantity() != uiCount)
    {
        return false;
    }
    for (unsigned int i = 0; i < uiOld; ++i)
    {
        if (i < uiCount)
        {
            kTexts[i] = m_kTexts[i];
            kFragments[i] = m_kFragments[i];
            kFormatted[i] = m_kFormattedTexts[i];
        }
        else
        {
            delete m_kTexts[i];
            DeleteFragments(m_kFragments[i]);
            delete m_kFormattedTexts[i];
        }
    }
    m_kTexts = std::move(kTexts);
    m_kFragments = std::move(kFragments);
    m_kFormattedTexts = std::move(kFormatted);
    return true;
}

void CGUILocalisationTable::LoadLocalisationFile(const Zt_String& kName)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zt_File* pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFER_NONE);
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
    if (pkFile != nullptr)
    {
        rkFiles.Close(pkFile);
    }
    if (!bRead)
    {
        DeleteLocalisationTable();
        CGUIComponentManager::GetInstance().GetLocalisationHandler().NotifyObservers();
        Fail(Zt_String("CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '") +
             rkFiles.GetResourcePathPrefix() + kName + "'.\n");
    }

    unsigned int uiPos = 0;
    if (uiSize >= 3 && kBuffer[0] == 0xEF && kBuffer[1] == 0xBB && kBuffer[2] == 0xBF)
    {
        uiPos = 3;
    }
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
    ullLines += uiPos < uiSize && kBuffer[uiSize - 1] != '\n' ? 1 : 0;
    const unsigned long long ullHave = m_kTexts.GetQuantity();
    if (ullHave < ullLines + 1)
    {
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
        const unsigned int uiNext = uiEnd < uiSize ? uiEnd + 1 : uiEnd;
        if (uiEnd < uiSize && uiEnd > uiPos && kBuffer[uiEnd - 1] == '\r')
        {
            --uiEnd;
        }
        const unsigned int uiLength = uiEnd - uiPos;
        if (!kLine.SetQuantity(uiLength + 1, false))
        {
            break;
        }
        for (unsigned int i = 0; i < uiLength; ++i)
        {
            kLine[i] = kBuffer[uiPos + i];
        }
        kLine[uiLength] = 0;
        Zt_String kText;
        kText.FromUTF8(&kLine[0]);

        if (m_kTexts.GetQuantity() < uiID + 1 &&
            !SetNOFLocalisationTexts(m_kTexts.GetQuantity() + cuiGrowStep))
        {
            break;
        }
        if (!StoreText(m_kTexts[uiID], ReplaceLineFeedEscapes(kText)))
        {
            break;
        }
        ++m_uiNOFReadTexts;
        ++uiID;
        uiPos = uiNext;
    }
}

bool CGUILocalisationTable::WriteLocalisationFile(const Zt_String& kName) const
{
    const Zt_String kWriteFailure =
        Zt_String("CGUILocalisationTable::WriteLocalisationFile: Could not write text resources file '") +
        kName + "'.\n";
    Zt_PlatformFile* pkFile = CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kName, Zt_File::cuiModeWrite);
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        delete pkFile;
        LogError(Zt_String("CGUILocalisationTable::WriteLocalisationFile: Could not open file '") + kName +
                 "'.\n");
        Fail(kWriteFailure);
    }

    // The whole file is put together first, so a failed write is one check.
    ByteSink kOut;
    bool bOK = AppendBytes(kOut, "\xEF\xBB\xBF", 3);
    for (unsigned int uiID = 1; bOK && uiID < m_kTexts.GetQuantity(); ++uiID)
    {
        // An empty slot still takes its line, so the texts after it keep their IDs.
        if (m_kTexts[uiID] != nullptr)
        {
            bOK = AppendEscapedUTF8(*m_kTexts[uiID], kOut);
        }
        bOK = bOK && AppendBytes(kOut, "\r\n", 2);
    }
    bOK =
        bOK && pkFile->Write8(const_cast<unsigned char*>(kOut.GetBytes()), kOut.GetSize()) == kOut.GetSize();
    pkFile->Reset();
    delete pkFile;
    if (!bOK)
    {
        Fail(kWriteFailure);
    }
    return true;
}

const Zt_String* CGUILocalisationTable::GetText(const TextResource_t& eID) const
{
    if (!IsValidID(eID))
    {
        return nullptr;
    }
    const unsigned int uiID = static_cast<unsigned int>(eID);
    const Zt_String* pkText = m_kTexts[uiID];
    const Fragments_t* pkFragments = m_kFragments[uiID];
    if (pkText == nullptr || pkFragments == nullptr)
    {
        return pkText;
    }
    Zt_String kResult(*pkText);
    for (unsigned int i = 0; i < pkFragments->GetQuantity(); ++i)
    {
        const Zt_String* pkFragment = (*pkFragments)[i];
        if (pkFragment == nullptr)
        {
            continue;
        }
        const Zt_String kPlaceholder = Zt_String("{") + Zt_String(i + 1) + "}";
        const unsigned int uiAt = kResult.Find(kPlaceholder, 0, false);
        if (uiAt == 0xFFFFFFFFu)
        {
            continue;
        }
        Zt_String kLeft;
        Zt_String kRight;
        kResult.CutString(uiAt, &kLeft, nullptr);
        kResult.CutString(uiAt + kPlaceholder.GetLength(), nullptr, &kRight);
        kResult = kLeft + *pkFragment + kRight;
    }
    if (!StoreText(m_kFormattedTexts[uiID], kResult))
    {
        return pkText;
    }
    return m_kFormattedTexts[uiID];
}

void CGUILocalisationTable::SetText(TextResource_t eID, const Zt_String& kText)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::SetText: Invalid text ID ") + IDText(eID));
    }
    Zt_String*& rpkSlot = m_kTexts[static_cast<unsigned int>(eID)];
    if (rpkSlot != nullptr && *rpkSlot == kText)
    {
        return;
    }
    StoreText(rpkSlot, ReplaceLineFeedEscapes(kText));
}

TextResource_t CGUILocalisationTable::AddDynamicText(const Zt_String& kText)
{
    unsigned int uiID = 1;
    while (uiID < m_kTexts.GetQuantity() && m_kTexts[uiID] != nullptr)
    {
        ++uiID;
    }
    if (uiID >= m_kTexts.GetQuantity())
    {
        uiID = m_kTexts.GetQuantity();
        if (!SetNOFLocalisationTexts(uiID + cuiGrowStep))
        {
            Fail(Zt_String("CGUILocalisationTable::AddDynamicText: Out of memory.\n"));
        }
    }
    if (!StoreText(m_kTexts[uiID], kText))
    {
        Fail(Zt_String("CGUILocalisationTable::AddDynamicText: Out of memory.\n"));
    }
    return static_cast<TextResource_t>(uiID);
}

void CGUILocalisationTable::FreeDynamicText(TextResource_t eID)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::FreeDynamicText: Invalid text ID ") + IDText(eID));
    }
    Zt_String*& rpkSlot = m_kTexts[static_cast<unsigned int>(eID)];
    delete rpkSlot;
    rpkSlot = nullptr;
}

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
    Fragments_t*& rpkFragments = m_kFragments[static_cast<unsigned int>(eID)];
    if (rpkFragments != nullptr)
    {
        LogError(
            Zt_String("CGUILocalisationTable::RegisterTextFragments: TextFragments already registered for "
                      "text ID ") +
            IDText(eID));
        return;
    }
    Fragments_t* pkFragments = new (std::nothrow) Fragments_t(uiCount);
    if (pkFragments == nullptr || pkFragments->GetQuantity() != uiCount)
    {
        delete pkFragments;
        Fail(Zt_String("CGUILocalisationTable::RegisterTextFragments: Out of memory.\n"));
    }
    rpkFragments = pkFragments;
}

void CGUILocalisationTable::UnregisterTextFragments(const TextResource_t& eID)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::UnregisterTextFragment: Invalid text ID ") + IDText(eID));
    }
    Fragments_t*& rpkFragments = m_kFragments[static_cast<unsigned int>(eID)];
    if (rpkFragments == nullptr)
    {
        LogError(
            Zt_String("CGUILocalisationTable::UnregisterTextFragment: No TextFragments registered for text "
                      "ID ") +
            IDText(eID));
        return;
    }
    DeleteFragments(rpkFragments);
}

void CGUILocalisationTable::SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex,
                                            const Zt_String& kFragment)
{
    if (!IsValidID(eID))
    {
        Fail(Zt_String("CGUILocalisationTable::SetTextFragment: Invalid text ID ") + IDText(eID));
    }
    Fragments_t* pkFragments = m_kFragments[static_cast<unsigned int>(eID)];
    if (pkFragments == nullptr)
    {
        Fail(Zt_String("CGUILocalisationTable::SetTextFragment: No registered Fragments for ") + IDText(eID));
    }
    if (uiIndex >= pkFragments->GetQuantity())
    {
        Fail(Zt_String("CGUILocalisationTable::SetTextFragment: Invalid text ID ") + IDText(eID));
    }
    if (!StoreText((*pkFragments)[uiIndex], kFragment))
    {
        Fail(Zt_String("CGUILocalisationTable::SetTextFragment: Out of memory.\n"));
    }
}
