// The string conversions that outside text passes through: UTF-8 decoding and encoding,
// Base64 and the XML entities. The first byte picks the conversion.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zt/CGUIBase64.h"
#include "zt/StringOperations.h"
#include "zt/Zt_String.h"

namespace
{
// The UTF-8 of a string, as the callers of ToUTF8 size it.
std::string ToUTF8(const Zt_String& kText)
{
    const unsigned int uiSize = kText.ToUTF8(nullptr);
    std::vector<unsigned char> kBuffer(uiSize + 1);
    kText.ToUTF8(kBuffer.data());
    return std::string(reinterpret_cast<const char*>(kBuffer.data()), uiSize);
}

void Check(bool bHolds)
{
    if (!bHolds)
    {
        std::abort();
    }
}

void FuzzUTF8(const std::string& kText)
{
    Zt_String kString;
    kString.FromUTF8(reinterpret_cast<const unsigned char*>(kText.c_str()));
    const std::string kEncoded = ToUTF8(kString);
    unsigned char* pucAlloc = kString.ToUTF8_Alloc();
    Check(pucAlloc != nullptr && kEncoded == reinterpret_cast<const char*>(pucAlloc));
    delete[] pucAlloc;
    // Measuring and counting stay within the text however it ends.
    kString.GetLengthUTF8(reinterpret_cast<const unsigned char*>(kText.c_str()));
    kString.GetSizeUTF8(reinterpret_cast<const unsigned char*>(kText.c_str()));
    // Whatever the encoder wrote decodes to the same units.
    Zt_String kAgain;
    kAgain.FromUTF8(reinterpret_cast<const unsigned char*>(kEncoded.c_str()));
    Check(ToUTF8(kAgain) == kEncoded);
    // The counted constructor stops at the count or the terminator.
    Zt_String kCounted(kText.c_str(), static_cast<unsigned int>(kText.size() % 17), Zt_String::eUTF8);
    for (unsigned int i = 0; i < kString.GetLength() && i < 64; ++i)
    {
        kString.GetCharacterUTF32At(i);
    }
}

void FuzzBase64(const std::string& kText, const uint8_t* pucData, size_t uiSize)
{
    // Decoding arbitrary text into a buffer that may be too small writes no further.
    std::vector<unsigned char> kSmall(kText.size() / 2 + 1);
    CGUIBase64::Decode(kSmall.data(), static_cast<unsigned int>(kSmall.size()), kText.c_str());
    std::vector<unsigned char> kDecoded(kText.size() + 1);
    const int iDecoded =
        CGUIBase64::Decode(kDecoded.data(), static_cast<unsigned int>(kDecoded.size()), kText.c_str());
    Check(iDecoded >= -1 && iDecoded <= static_cast<int>(kDecoded.size()));

    // Any bytes survive the round trip.
    std::vector<char> kEncoded(4 * ((uiSize + 2) / 3) + 1);
    const char* pcEncoded =
        CGUIBase64::Encode(kEncoded.data(), static_cast<unsigned int>(kEncoded.size()),
                           uiSize > 0 ? pucData : kSmall.data(), static_cast<unsigned int>(uiSize));
    Check(pcEncoded != nullptr && std::strlen(pcEncoded) == kEncoded.size() - 1);
    std::vector<unsigned char> kBack(uiSize + 1);
    const int iBack = CGUIBase64::Decode(kBack.data(), static_cast<unsigned int>(kBack.size()), pcEncoded);
    Check(iBack == static_cast<int>(uiSize) &&
          (uiSize == 0 || std::memcmp(kBack.data(), pucData, uiSize) == 0));
}

void FuzzXML(const std::string& kText)
{
    Zt_String kString;
    kString.FromUTF8(reinterpret_cast<const unsigned char*>(kText.c_str()));
    Zt_String kUnescaped(kString);
    StringOperations::UnescapeXML(kUnescaped);
    // Escaping is undone exactly, whatever the text holds. An overlong UTF-8 zero (0xC0 0x80)
    // decodes to a zero unit inside the text, which every unit-by-unit operation takes as
    // its end: such a text has no round trip to keep.
    const unsigned short* pusUnits = kString.GetInternalUTF16();
    for (unsigned int i = 0; i < kString.GetLength(); ++i)
    {
        if (pusUnits[i] == 0)
        {
            return;
        }
    }
    Zt_String kRoundTrip(kString);
    StringOperations::EscapeXML(kRoundTrip);
    StringOperations::UnescapeXML(kRoundTrip);
    Check(kRoundTrip == kString);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    if (uiSize == 0)
    {
        return 0;
    }
    const uint8_t ucMode = pucData[0];
    ++pucData;
    --uiSize;
    // The readers hand on terminated text: a NUL inside ends it early, as it would for them.
    const std::string kText(reinterpret_cast<const char*>(pucData), uiSize);
    switch (ucMode % 3)
    {
    case 0:
        FuzzUTF8(kText);
        break;
    case 1:
        FuzzBase64(kText, pucData, uiSize);
        break;
    default:
        FuzzXML(kText);
        break;
    }
    return 0;
}
