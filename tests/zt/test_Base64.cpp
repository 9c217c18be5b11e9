/*
 * Checks Base64 encoding and decoding against known pairs, refused arguments, short destinations
 * and a round trip over many lengths. The encoder returns its destination or null, and the decoder
 * returns a byte count or -1, so the tests check the result before they look at the buffer.
 */
#include "zt/CGUIBase64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
std::string Encode(const std::string& kBytes)
{
    // Each started group of three bytes gives four characters, plus one for the terminator. Four
    // bytes make two groups, so 4 * 2 + 1 = 9.
    std::vector<char> kOut(4 * ((kBytes.size() + 2) / 3) + 1, '#');
    const char* pcResult = CGUIBase64::Encode(kOut.data(), static_cast<unsigned int>(kOut.size()),
                                              reinterpret_cast<const unsigned char*>(kBytes.data()),
                                              static_cast<unsigned int>(kBytes.size()));
    EXPECT_EQ(pcResult, kOut.data());
    // The angle brackets cannot occur in Base64 text, so a refusal never equals an expected
    // encoding.
    return pcResult != nullptr ? std::string(pcResult) : std::string("<refused>");
}
} // namespace

TEST(CGUIBase64, EncodesRfc4648Vectors)
{
    const std::pair<const char*, const char*> kCases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(Encode(c.first), c.second) << c.first;
    }
    // The 24 bits split into 62, 63, 62, 63, which covers the last two characters of the alphabet.
    EXPECT_EQ(Encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
}

TEST(CGUIBase64, EncodeRefusals)
{
    const unsigned char aucData[3] = {1, 2, 3};
    char acOut[16];
    // The fill character shows below that a refused call has written nothing.
    std::memset(acOut, '#', sizeof(acOut));

    // Exactly 4 * ceil(n / 3) bytes leave no room for the terminator.
    EXPECT_EQ(CGUIBase64::Encode(acOut, 4, aucData, 3), nullptr);
    EXPECT_EQ(acOut[0], '#');
    EXPECT_EQ(CGUIBase64::Encode(acOut, 5, aucData, 3), acOut);
    // The bytes 1, 2, 3 split into the six-bit values 0, 16, 8, 3, which are A, Q, I, D.
    EXPECT_STREQ(acOut, "AQID");

    EXPECT_EQ(CGUIBase64::Encode(nullptr, 16, aucData, 3), nullptr);
    EXPECT_EQ(CGUIBase64::Encode(acOut, 16, nullptr, 3), nullptr);
    // The encoded text would need 1431655764 characters, which the stated destination size would
    // hold. The refusal therefore has to come from the length itself, before the three real bytes
    // are overrun.
    EXPECT_EQ(CGUIBase64::Encode(acOut, 0xFFFFFFFF, aucData, 0x3FFFFFFF), nullptr);
}

TEST(CGUIBase64, Decode)
{
    struct Case
    {
        const char* text;
        // The number of decoded bytes, or -1 when the text holds an invalid character.
        int result;
        const char* bytes;
    };
    const Case kCases[] = {
        {"Zm9v", 3, "foo"},    {"Zg==", 1, "f"}, {"Zm8=", 2, "fo"},       {"Zm9vYmFy", 6, "foobar"},
        {"Zm9vYg", 4, "foob"},                                            // unpadded last group
        {"Z", 0, ""},                                                     // a single character yields no byte
        {"", 0, ""},           {"=Zm9v", 0, ""}, {"Zm9v=Zm9v", 3, "foo"}, // the text ends at the first "="
        {"Zm 9v", -1, ""},                                                // blanks are invalid
        {"Zm9v\n", -1, ""},    {"Zm-v", -1, ""}, {"Zm9{", -1, ""},
    };
    for (const Case& c : kCases)
    {
        unsigned char aucOut[16] = {};
        EXPECT_EQ(CGUIBase64::Decode(aucOut, sizeof(aucOut), c.text), c.result) << c.text;
        if (c.result > 0)
        {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(aucOut), c.result), c.bytes) << c.text;
        }
    }
}

// A full destination is no error: decoding stops and returns the bytes stored so far. The 0xAA
// behind the one permitted byte must survive.
TEST(CGUIBase64, DecodeStopsAtTheDestinationSize)
{
    unsigned char aucOut[2] = {0, 0xAA};
    EXPECT_EQ(CGUIBase64::Decode(aucOut, 1, "Zm9v"), 1);
    EXPECT_EQ(aucOut[0], 'f');
    EXPECT_EQ(aucOut[1], 0xAA);
}

TEST(CGUIBase64, RoundTripsEveryByteValue)
{
    // Covers all three remainders of the length divided by 3, and so each form of padding.
    for (unsigned int uiLength = 0; uiLength < 260; ++uiLength)
    {
        std::vector<unsigned char> kBytes(uiLength);
        for (unsigned int i = 0; i < uiLength; ++i)
        {
            // Since 37 is odd, 256 consecutive indexes give 256 different bytes, so lengths from
            // 256 on contain every byte value.
            kBytes[i] = static_cast<unsigned char>((i * 37 + uiLength) & 0xFF);
        }
        std::vector<char> kText(4 * ((uiLength + 2) / 3) + 1);
        // An empty vector may hand out a null pointer, and a null source can be refused, so length
        // 0 gets a real address.
        const unsigned char aucDummy = 0;
        ASSERT_NE(CGUIBase64::Encode(kText.data(), static_cast<unsigned int>(kText.size()),
                                     uiLength > 0 ? kBytes.data() : &aucDummy, uiLength),
                  nullptr);
        ASSERT_EQ(std::strlen(kText.data()) % 4, 0u);
        // Three spare bytes let a surplus byte show up as a wrong count. An exact size would cut
        // it off unseen.
        std::vector<unsigned char> kDecoded(uiLength + 3);
        ASSERT_EQ(
            CGUIBase64::Decode(kDecoded.data(), static_cast<unsigned int>(kDecoded.size()), kText.data()),
            static_cast<int>(uiLength));
        kDecoded.resize(uiLength);
        ASSERT_EQ(kDecoded, kBytes);
    }
}
