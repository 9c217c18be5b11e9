/*
 * Checks an on-screen keyboard layout from the outside: how it divides a given size among lines
 * and keys, how it is written and read back in XML and binary, how older, newer and broken files
 * are taken, and how elements are found, added and deleted. Most tests fill a layout with Build,
 * turn it into bytes with Serialise and hand those bytes to Read, which sets up the matching
 * stream reader around the call. KeyAt and ExpectRect then look at single keys. Pages, lines and
 * keys are addressed by position, so an index used after a deletion names a different element than
 * before.
 */
#include "KeyboardTestSupport.h"

#include "support/ReferencePage.h"
#include "support/StreamTestSupport.h"

#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "zt/CGUIException.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kbtest;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// Reads the bytes into the layout with the reader the format needs.
void Read(CGUIOnscreenKeyboardLayout& rkLayout, bool bXML, const std::string& kBytes)
{
    // Declared ahead of the reader, so it is destroyed after it: the reader's file stays valid for
    // the reader's whole life.
    CMemoryStream kStream(kBytes);
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (bXML)
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    // ReadFromStream takes no argument, so the reader has to exist and hold its file before the
    // layout is asked to read.
    pkReader->SetStreamingFile(kStream.File());
    try
    {
        rkLayout.ReadFromStream();
    }
    catch (...)
    {
        // The file is taken from the reader on the failing path too, before the stream behind it
        // goes away. The exception then travels on unchanged, because the test for broken files
        // expects its exact type.
        pkReader->ResetStreamingFile();
        throw;
    }
    pkReader->ResetStreamingFile();
}

// Gives a reference into the layout itself, so changes made through it are changes to the layout,
// and it must not be used after its key is deleted. The indices are not checked here; callers use
// positions they built or have asserted before.
KeyboardKey_t& KeyAt(const CGUIOnscreenKeyboardLayout& rkLayout, unsigned int uiPage, unsigned int uiLine,
                     unsigned int uiKey)
{
    return *rkLayout.GetPage(uiPage)->m_kLines[uiLine]->m_kKeys[uiKey];
}

// Each edge is a separate non-fatal check, so one wrong rectangle shows all its wrong edges at
// once. The comparison allows for float rounding.
void ExpectRect(const CGUIRect& kRect, float fLeft, float fTop, float fRight, float fBottom)
{
    EXPECT_FLOAT_EQ(fLeft, kRect.m_fX1);
    EXPECT_FLOAT_EQ(fTop, kRect.m_fY1);
    EXPECT_FLOAT_EQ(fRight, kRect.m_fX2);
    EXPECT_FLOAT_EQ(fBottom, kRect.m_fY2);
}
} // namespace

TEST(OnscreenKeyboardLayout, WeightsShareTheWidthAndLinesTheHeight)
{
    CGUIOnscreenKeyboardLayout kLayout;
    // A page is its type followed by its lines, and a key is type, string, code, weight and
    // sub-keys. The weights of the first line add up to 1 + 2 + 1 = 4, and the third line is left
    // empty on purpose.
    Build(kLayout, {{2,
                     {{{1, "A", 0x41, 1, {}}, {1, "B", 0x42, 2, {}}, {1, "C", 0x43, 1, {}}},
                      {{1, "D", 0x44, 1, {}}},
                      {}}}});
    // Three lines share the height, 150 / 3 = 50 each. In the first line one share of the width is
    // 400 / 4 = 100, so B with weight 2 runs from 100 to 300.
    kLayout.CalcKeyRects(400.0f, 150.0f);
    ExpectRect(KeyAt(kLayout, 0, 0, 0).m_kRect, 0, 0, 100, 50);
    ExpectRect(KeyAt(kLayout, 0, 0, 1).m_kRect, 100, 0, 300, 50);
    ExpectRect(KeyAt(kLayout, 0, 0, 2).m_kRect, 300, 0, 400, 50);
    // D is alone in its line and takes the full width whatever its weight is, as 1 of 1 share.
    ExpectRect(KeyAt(kLayout, 0, 1, 0).m_kRect, 0, 50, 400, 100);
    // A line without keys still gets its band.
    ExpectRect(kLayout.GetPage(0u)->m_kLines[2]->m_kRect, 0, 100, 400, 150);

    // Deleting lays the rest out again over the stored size.
    EXPECT_TRUE(kLayout.DeleteKey(&KeyAt(kLayout, 0, 0, 1)));
    // Without B the weights add up to 2, so a share grows to 400 / 2 = 200. Index 1 now names C,
    // which moved up into the free place.
    ExpectRect(KeyAt(kLayout, 0, 0, 0).m_kRect, 0, 0, 200, 50);
    ExpectRect(KeyAt(kLayout, 0, 0, 1).m_kRect, 200, 0, 400, 50);
    // The size given to CalcKeyRects is kept by the layout; the new arrangement after the deletion
    // depends on it, as no size is passed to DeleteKey.
    EXPECT_EQ(400.0f, kLayout.GetWidth());
    EXPECT_EQ(150.0f, kLayout.GetHeight());
}

TEST(OnscreenKeyboardLayout, WeightsPast255ShareTheWidthAndZeroGivesNoWidth)
{
    // 0 weights: no division by zero. 200 + 56 and 200 + 57 pass what 8 bits hold, and
    // still share the line.
    CGUIOnscreenKeyboardLayout kLayout;
    // The sums of the three lines are 0, 256 and 257. Held in 8 bits, the last two would become 0
    // and 1, and the shares would come out wrong.
    Build(kLayout, {{2,
                     {{{1, "A", 0x41, 0, {}}},
                      {{1, "B", 0x42, 200, {}}, {1, "C", 0x43, 56, {}}},
                      {{1, "D", 0x44, 200, {}}, {1, "E", 0x45, 57, {}}}}}});
    kLayout.CalcKeyRects(300.0f, 90.0f);
    // With a weight sum of 0 the key gets a left and right edge of 0, but it still has the height
    // of its line, 90 / 3 = 30.
    ExpectRect(KeyAt(kLayout, 0, 0, 0).m_kRect, 0, 0, 0, 30);
    // 300 * 200 / 256 = 234.375 for B, and C with 56 shares takes what is left up to 300.
    ExpectRect(KeyAt(kLayout, 0, 1, 0).m_kRect, 0, 30, 234.375f, 60);
    ExpectRect(KeyAt(kLayout, 0, 1, 1).m_kRect, 234.375f, 30, 300, 60);
    // 200 of 257 shares of 300 is about 233.46, no round number, so the expected value is computed
    // rather than written out.
    ExpectRect(KeyAt(kLayout, 0, 2, 0).m_kRect, 0, 60, 300.0f * 200.0f / 257.0f, 90);
    ExpectRect(KeyAt(kLayout, 0, 2, 1).m_kRect, 300.0f * 200.0f / 257.0f, 60, 300, 90);
}

TEST(OnscreenKeyboardLayout, WrittenLayoutReadsBackInBothFormats)
{
    for (bool bXML : {true, false})
    {
        SCOPED_TRACE(bXML ? "xml" : "binary");
        CGUIOnscreenKeyboardLayout kSource;
        Build(kSource, StandardPages());
        // WriteToStream takes no target, so Serialise runs it inside a lambda with a writer of the
        // wanted format and gives back the bytes.
        const std::string kBytes = Serialise(bXML, [&]() { kSource.WriteToStream(false); });
        CGUIOnscreenKeyboardLayout kRead;
        Read(kRead, bXML, kBytes);
        // The counts are asserted at each level before the loops go down, since the indices come
        // from the source and would run past the end of a shorter copy.
        ASSERT_EQ(kSource.GetNumberOfPages(), kRead.GetNumberOfPages());
        for (unsigned int uiPage = 0; uiPage < kSource.GetNumberOfPages(); ++uiPage)
        {
            const KeyboardPage_t& rkA = *kSource.GetPage(uiPage);
            const KeyboardPage_t& rkB = *kRead.GetPage(uiPage);
            EXPECT_EQ(rkA.m_eType, rkB.m_eType);
            ASSERT_EQ(rkA.m_kLines.GetQuantity(), rkB.m_kLines.GetQuantity());
            for (unsigned int uiLine = 0; uiLine < rkA.m_kLines.GetQuantity(); ++uiLine)
            {
                ASSERT_EQ(rkA.m_kLines[uiLine]->m_kKeys.GetQuantity(),
                          rkB.m_kLines[uiLine]->m_kKeys.GetQuantity());
                for (unsigned int uiKey = 0; uiKey < rkA.m_kLines[uiLine]->m_kKeys.GetQuantity(); ++uiKey)
                {
                    const KeyboardKey_t& rkKa = *rkA.m_kLines[uiLine]->m_kKeys[uiKey];
                    const KeyboardKey_t& rkKb = *rkB.m_kLines[uiLine]->m_kKeys[uiKey];
                    EXPECT_EQ(rkKa.m_uiType, rkKb.m_uiType);
                    EXPECT_EQ(ToStd(rkKa.m_kString), ToStd(rkKb.m_kString));
                    EXPECT_EQ(rkKa.m_uiCode, rkKb.m_uiCode);
                    EXPECT_EQ(rkKa.m_ucWeight, rkKb.m_ucWeight);
                    // Both keys must agree on having sub-keys at all before either pointer is
                    // followed. A key without sub-keys holds a null pointer, not an empty list.
                    ASSERT_EQ(rkKa.m_pkSubKeys == nullptr, rkKb.m_pkSubKeys == nullptr);
                    if (rkKa.m_pkSubKeys != nullptr)
                    {
                        ASSERT_EQ(rkKa.m_pkSubKeys->m_kKeys.GetQuantity(),
                                  rkKb.m_pkSubKeys->m_kKeys.GetQuantity());
                        for (unsigned int i = 0; i < rkKa.m_pkSubKeys->m_kKeys.GetQuantity(); ++i)
                        {
                            EXPECT_EQ(ToStd(rkKa.m_pkSubKeys->m_kKeys[i]->m_kString),
                                      ToStd(rkKb.m_pkSubKeys->m_kKeys[i]->m_kString));
                            EXPECT_EQ(rkKa.m_pkSubKeys->m_kKeys[i]->m_uiCode,
                                      rkKb.m_pkSubKeys->m_kKeys[i]->m_uiCode);
                        }
                    }
                }
            }
        }
    }
}

TEST(OnscreenKeyboardLayout, EmptyStringsTakeTheCodeAndSubKeyRowsFollowTheCount)
{
    CGUIOnscreenKeyboardLayout kSource;
    // Five and six sub-keys stand on either side of the limit at which a second row starts. The
    // first key has an empty string and the code 0x41.
    Build(kSource, {{1,
                     {{{1, "", 0x41, 1, {"1", "2", "3", "4", "5"}},
                       {1, "b", 0x62, 1, {"1", "2", "3", "4", "5", "6"}}}}}});
    // The label is emptied after Build, which leaves the sub-key's code as it was, so reading has
    // something to make the label from.
    kSource.GetPage(0u)->m_kLines[0]->m_kKeys[0]->m_pkSubKeys->m_kKeys[0]->m_kString = Zt_String();
    const std::string kBytes = Serialise(true, [&]() { kSource.WriteToStream(false); });
    EXPECT_NE(std::string::npos, kBytes.find("<Version>2</Version>"));

    CGUIOnscreenKeyboardLayout kRead;
    Read(kRead, true, kBytes);
    // 0x41 is the code of A, and that letter becomes the label where the file holds an empty
    // string. The emptied sub-key gets its 1 back in the same way.
    EXPECT_EQ("A", ToStd(KeyAt(kRead, 0, 0, 0).m_kString));
    EXPECT_EQ("1", ToStd(KeyAt(kRead, 0, 0, 0).m_pkSubKeys->m_kKeys[0]->m_kString));
    // Up to five sub-keys make one row, and the sixth opens a second one.
    EXPECT_EQ(1u, KeyAt(kRead, 0, 0, 0).m_pkSubKeys->m_uiRows);
    EXPECT_EQ(2u, KeyAt(kRead, 0, 0, 1).m_pkSubKeys->m_uiRows);
    EXPECT_EQ(6u, KeyAt(kRead, 0, 0, 1).m_pkSubKeys->m_kKeys.GetQuantity());
}

TEST(OnscreenKeyboardLayout, VersionOneKeyStringsMapToTypesCodesAndLabels)
{
    struct Case_t
    {
        const char* m_pcString;
        unsigned int m_uiType;
        unsigned int m_uiCode;
        std::string m_kLabel;
    };
    // Case matters in these strings: SPACE in capitals is the special key with code 32, while
    // space in small letters is a plain key that keeps its whole text as label and takes the code
    // of its first letter. The strings abc, ABC, 123 and SYM get types of their own and the code
    // 0.
    const Case_t akCases[] = {{"abc", 5, 0, "abc"},           {"ABC", 4, 0, "ABC"},
                              {"123", 6, 0, "123"},           {"SYM", 7, 0, "SYM"},
                              {"SPACE", 2, 32, "Space"},      {"ENTER", 2, 13, "\xE2\x8F\x8E"},
                              {"BACK", 2, 8, "\xE2\x8C\xAB"}, {"space", 1, 's', "space"}};
    std::vector<std::string> kStrings;
    for (const Case_t& rkCase : akCases)
    {
        kStrings.push_back(rkCase.m_pcString);
    }
    for (bool bXML : {true, false})
    {
        SCOPED_TRACE(bXML ? "xml" : "binary");
        CGUIOnscreenKeyboardLayout kLayout;
        // The four groups hold one row, none, one row and none. The two empty ones must still
        // become pages, because a page gets its type from its position in the file.
        Read(kLayout, bXML, Version1File(bXML, {{{0.5f, kStrings}}, {}, {{1.0f, {"1"}}}, {}}));
        ASSERT_EQ(4u, kLayout.GetNumberOfPages());
        const KeyboardPageType_t aeTypes[] = {KEYBOARD_PAGE_CAPITAL, KEYBOARD_PAGE_SMALL,
                                              KEYBOARD_PAGE_DIGITS, KEYBOARD_PAGE_SYMBOLS};
        for (unsigned int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(aeTypes[i], kLayout.GetPage(i)->m_eType);
        }
        // 9 is no index of a four-page layout, so the check for 2 shows that FindPage wrote the
        // variable.
        unsigned char ucIndex = 9;
        EXPECT_TRUE(kLayout.FindPage(KEYBOARD_PAGE_DIGITS, ucIndex));
        EXPECT_EQ(2, ucIndex);
        for (unsigned int i = 0; i < kStrings.size(); ++i)
        {
            const KeyboardKey_t& rkKey = KeyAt(kLayout, 0, 0, i);
            EXPECT_EQ(akCases[i].m_uiType, rkKey.m_uiType) << akCases[i].m_pcString;
            EXPECT_EQ(akCases[i].m_uiCode, rkKey.m_uiCode) << akCases[i].m_pcString;
            EXPECT_EQ(akCases[i].m_kLabel, ToStd(rkKey.m_kString)) << akCases[i].m_pcString;
            EXPECT_EQ(1, rkKey.m_ucWeight);
        }
        // The row width is not used: every line spans the whole width.
        kLayout.CalcKeyRects(80.0f, 10.0f);
        // Eight keys of weight 1 get 80 / 8 = 10 each, so the last one ends at 80. It would end
        // elsewhere if the 0.5 written for the row counted.
        EXPECT_FLOAT_EQ(80.0f, KeyAt(kLayout, 0, 0, 7).m_kRect.m_fX2);
    }
}

TEST(OnscreenKeyboardLayout, VersionZeroIsRefusedAndHigherVersionsReadAsTwo)
{
    {
        CLogCapture kLog;
        CGUIOnscreenKeyboardLayout kLayout;
        // The layout is filled first, so that 0 pages afterwards shows that refusing a file also
        // drops what was loaded before.
        Build(kLayout, StandardPages());
        Read(kLayout, true, Version1File(true, StandardGroups(), 0));
        EXPECT_EQ(0u, kLayout.GetNumberOfPages());
        // Asserted, because the next check reads the first line of the log.
        ASSERT_EQ(1u, kLog.m_kLines.size());
        EXPECT_EQ("ERROR: CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid "
                  "keyboard-layout. Version 0 holds no layout. It shows \"No Layout Loaded\".\n",
                  kLog.m_kLines[0]);
    }
    CGUIOnscreenKeyboardLayout kSource;
    Build(kSource, StandardPages());
    std::string kBytes = Serialise(true, [&]() { kSource.WriteToStream(false); });
    // The tag with its one-digit number is 20 characters long, and the replacement has the same
    // length. If the writer no longer wrote version 2, find would give npos and replace would
    // throw.
    kBytes.replace(kBytes.find("<Version>2</Version>"), 20, "<Version>7</Version>");
    CGUIOnscreenKeyboardLayout kRead;
    Read(kRead, true, kBytes);
    EXPECT_EQ(4u, kRead.GetNumberOfPages());
}

TEST(OnscreenKeyboardLayout, BrokenFilesRaiseTheStreamingExceptionKeepingCompletePagesAndNegativeCountsRead)
{
    CGUIOnscreenKeyboardLayout kSource;
    Build(kSource, StandardPages());
    const std::string kBytes = Serialise(false, [&]() { kSource.WriteToStream(false); });
    // Cut inside the second page.
    CGUIOnscreenKeyboardLayout kShort;
    // Read passes the exception on, and kShort keeps what was read up to that point.
    EXPECT_THROW(Read(kShort, false, kBytes.substr(0, kBytes.size() - 30)), CGUIStreamingException);
    // Pages that were complete before the cut stay, but not all four. The exact number is left
    // open, as it depends on how many bytes each page takes.
    EXPECT_GE(kShort.GetNumberOfPages(), 1u);
    EXPECT_LT(kShort.GetNumberOfPages(), 4u);

    // A negative count, each in its own tag, is named and the entries are read as the file holds
    // them: the layout read is the one written.
    const std::string kWritten = Serialise(true, [&]() { kSource.WriteToStream(false); });
    for (const char* pcTag : {"Pages", "Rows", "NumKeys", "NumSubKeys"})
    {
        SCOPED_TRACE(pcTag);
        std::string kXML = kWritten;
        // The first sub-key count that is not 0 ("-0" would still be 0).
        const std::string kOpen =
            std::string("<") + pcTag + (std::string(pcTag) == "NumSubKeys" ? ">8" : ">");
        // For NumSubKeys the search text ends in the digit 8, for the others in the closing
        // bracket of the tag.
        const size_t uiAt = kXML.find(kOpen);
        ASSERT_NE(std::string::npos, uiAt);
        // The minus goes directly before the number. The 8 is part of the search text for
        // NumSubKeys, so the place is one character back there: ">8" becomes ">-8".
        kXML.insert(uiAt + kOpen.size() - (std::string(pcTag) == "NumSubKeys" ? 1 : 0), "-");
        CGUIOnscreenKeyboardLayout kNegative;
        EXPECT_NO_THROW(Read(kNegative, true, kXML));
        // Writing the layout again must give the very text it came from, which compares every
        // written value at once.
        EXPECT_EQ(kWritten, Serialise(true, [&]() { kNegative.WriteToStream(false); }));
    }
    std::string kV1 = Version1File(true, StandardGroups());
    CGUIOnscreenKeyboardLayout kPlain;
    Read(kPlain, true, kV1);
    // The search text is 12 characters long, tag and digit, and its replacement is one longer.
    // Just the first match is changed.
    kV1.replace(kV1.find("<CharCount>4"), 12, "<CharCount>-4");
    CGUIOnscreenKeyboardLayout kNegative;
    EXPECT_NO_THROW(Read(kNegative, true, kV1));
    // A version 1 file is written again as the current version, so it cannot be compared with its
    // own text. The same file with its positive count serves as the measure instead.
    EXPECT_EQ(Serialise(true, [&]() { kPlain.WriteToStream(false); }),
              Serialise(true, [&]() { kNegative.WriteToStream(false); }));
}

TEST(OnscreenKeyboardLayout, EditingFindsElementsByIdentity)
{
    CGUIOnscreenKeyboardLayout kLayout;
    Build(kLayout, StandardPages());
    // The reference stays good through the sub-key deletions below, since the key itself is not
    // deleted.
    KeyboardKey_t& rkWithSubs = KeyAt(kLayout, 1, 0, 0);
    KeyboardKey_t* pkSub = rkWithSubs.m_pkSubKeys->m_kKeys[3];
    // GetPage takes either an index or a pointer to an element, and for the pointer it gives the
    // page that holds it, even from a sub-key two levels down.
    EXPECT_EQ(kLayout.GetPage(1u), kLayout.GetPage(pkSub));
    EXPECT_EQ(kLayout.GetPage(2u), kLayout.GetPage(kLayout.GetPage(2u)->m_kLines[0]));

    // These live on the stack and were never added to the layout. A deletion that did not look for
    // them first would free memory that was not allocated.
    KeyboardKey_t kForeign;
    KeyboardLine_t kForeignLine;
    KeyboardPage_t kForeignPage;
    EXPECT_FALSE(kLayout.DeleteKey(&kForeign));
    EXPECT_FALSE(kLayout.DeleteSubKey(&kForeign));
    EXPECT_FALSE(kLayout.DeleteLine(&kForeignLine));
    EXPECT_FALSE(kLayout.DeletePage(&kForeignPage));
    EXPECT_FALSE(kLayout.DeleteKey(nullptr));
    EXPECT_EQ(nullptr, kLayout.GetPage(&kForeign));
    // A sub-key is not a key of a line.
    EXPECT_FALSE(kLayout.DeleteKey(pkSub));

    EXPECT_TRUE(kLayout.DeleteSubKey(pkSub));
    // Eight sub-keys became seven, and the one after the deleted moved to index 3. pkSub points to
    // a deleted key from here on.
    ASSERT_EQ(7u, rkWithSubs.m_pkSubKeys->m_kKeys.GetQuantity());
    EXPECT_EQ("f", ToStd(rkWithSubs.m_pkSubKeys->m_kKeys[3]->m_kString));
    // Deleting the last sub-key also removes the list and sets the pointer to null, which is what
    // ends this loop.
    while (rkWithSubs.m_pkSubKeys != nullptr)
    {
        ASSERT_TRUE(kLayout.DeleteSubKey(rkWithSubs.m_pkSubKeys->m_kKeys[0]));
    }

    EXPECT_TRUE(kLayout.DeletePage(kLayout.GetPage(0u)));
    ASSERT_EQ(3u, kLayout.GetNumberOfPages());
    // The remaining pages move up by one, so the small letters now stand at index 0.
    EXPECT_EQ(KEYBOARD_PAGE_SMALL, kLayout.GetPage(0u)->m_eType);
    // A failed search must leave the caller's variable alone, so it starts at a value that can be
    // recognised.
    unsigned char ucIndex = 7;
    EXPECT_FALSE(kLayout.FindPage(KEYBOARD_PAGE_CAPITAL, ucIndex));
    EXPECT_EQ(7, ucIndex);
    // Three pages are left, so index 3 is one past the end: the answer is null and not an access
    // out of range.
    EXPECT_EQ(nullptr, kLayout.GetPage(3u));

    // New elements carry the defaults.
    kLayout.AddPage();
    // A new page goes to the end, so the index that gave null above now finds it.
    KeyboardPage_t* pkPage = kLayout.GetPage(3u);
    EXPECT_EQ(KEYBOARD_PAGE_NONE, pkPage->m_eType);
    kLayout.AddLine(pkPage);
    kLayout.AddKey(pkPage->m_kLines[0]);
    KeyboardKey_t& rkNew = *pkPage->m_kLines[0]->m_kKeys[0];
    EXPECT_EQ(1u, rkNew.m_uiType);
    EXPECT_EQ(1, rkNew.m_ucWeight);
    EXPECT_EQ(0u, rkNew.m_uiCode);
    EXPECT_EQ(nullptr, rkNew.m_pkSubKeys);
    // The first sub-key makes the list that holds it, with one row.
    kLayout.AddSubKey(&rkNew);
    EXPECT_EQ(1u, rkNew.m_pkSubKeys->m_uiRows);
}

// The reference page's layout file, read as a designer's file is: its page, keys, weights and the
// sub-keys of its E, labelled by their codes.
TEST(OnscreenKeyboardLayout, TheReferencePagesExampleGivesItsKeysAndSubKeys)
{
    // Set up before the read, so that a complaint about the example would be caught and printed.
    CLogCapture kLog;
    CGUIOnscreenKeyboardLayout kLayout;
    Read(kLayout, true, referencepage::Example("The keyboard layout file"));
    EXPECT_TRUE(kLog.m_kLines.empty()) << ::testing::PrintToString(kLog.m_kLines);
    ASSERT_EQ(1u, kLayout.GetNumberOfPages());
    EXPECT_EQ(KEYBOARD_PAGE_CAPITAL, kLayout.GetPage(0u)->m_eType);
    ASSERT_EQ(2u, kLayout.GetPage(0u)->m_kLines.GetQuantity());
    const struct
    {
        unsigned int uiLine;
        unsigned int uiKey;
        unsigned int uiType;
        const char* pcString;
        unsigned int uiCode;
        unsigned int uiWeight;
        std::vector<std::string> kSubKeys;
    } akKeys[] = {
        {0, 0, 1, "Q", 0x51, 1, {}},
        {0, 1, 1, "W", 0x57, 1, {}},
        {0, 2, 1, "E", 0x45, 1, {"\xC3\x89", "\xC3\x88"}},
        {1, 0, 2, "SPACE", 0x20, 2, {}},
        {1, 1, 2, "DEL", 0x08, 1, {}},
    };
    for (const auto& rkKey : akKeys)
    {
        SCOPED_TRACE(rkKey.pcString);
        // KeyAt does not check its indices, so a line that is too short stops the test here.
        ASSERT_LT(rkKey.uiKey, kLayout.GetPage(0u)->m_kLines[rkKey.uiLine]->m_kKeys.GetQuantity());
        const KeyboardKey_t& rkRead = KeyAt(kLayout, 0, rkKey.uiLine, rkKey.uiKey);
        EXPECT_EQ(rkKey.uiType, rkRead.m_uiType);
        EXPECT_EQ(rkKey.pcString, ToStd(rkRead.m_kString));
        EXPECT_EQ(rkKey.uiCode, rkRead.m_uiCode);
        EXPECT_EQ(rkKey.uiWeight, rkRead.m_ucWeight);
        // The labels are gathered into a list first. A key with no sub-key list leaves it empty,
        // which equals the empty list in the table.
        std::vector<std::string> kSubKeys;
        for (unsigned int i = 0;
             rkRead.m_pkSubKeys != nullptr && i < rkRead.m_pkSubKeys->m_kKeys.GetQuantity(); ++i)
        {
            kSubKeys.push_back(ToStd(rkRead.m_pkSubKeys->m_kKeys[i]->m_kString));
        }
        EXPECT_EQ(rkKey.kSubKeys, kSubKeys);
    }
    // Up to five sub-keys stand in one row.
    ASSERT_NE(nullptr, KeyAt(kLayout, 0, 0, 2).m_pkSubKeys);
    EXPECT_EQ(1u, KeyAt(kLayout, 0, 0, 2).m_pkSubKeys->m_uiRows);
}
