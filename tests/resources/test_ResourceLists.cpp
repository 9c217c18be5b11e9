/*
 * Checks how a resource manager writes its lists of images, fonts, sounds, general resources and
 * colours to file and reads them back, including what it logs when a list is damaged or odd. A
 * test makes a list, either by filling a manager and letting it write, or by building XML text by
 * hand, and then reads it, often into a renewed manager. The outcome is judged through the
 * manager's getters, a second writing, the captured log and a journal of wrapper calls. TakeLog
 * and TakeJournal empty what they return, so a test calls them before a step to see just what that
 * step adds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceFakes.h"
#include "support/ScratchDir.h"
#include "support/BinaryTestWriter.h"
#include "core/CGUIStreamReaderBinary.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIResourceFileHandler.h"

using namespace resourcetest;

namespace
{
// Log lines are compared as whole vectors, so text, order and number are checked together and an
// extra line fails the test.
typedef std::vector<std::string> Lines_t;

// One list record in the XML form, fields as (tag, text) pairs.
struct Record_t
{
    // A vector keeps the fields in the order given, which is the order they are written in; a tag
    // may also be misspelt on purpose, as one test below does.
    std::vector<std::pair<std::string, std::string>> kFields;
};

// Files live in a scratch directory that doubles as the path prefix of the resource file handler.
// Reads therefore take a bare name such as "first.xml", while the manager's write methods are
// given the full path from Path().
class ResourceListTest : public ResourceTestBase, protected ScratchDir
{
protected:
    ResourceListTest() : ScratchDir("tamsel_lists") {}
    void SetUp() override
    {
        // The base is set up before the prefix is put on its registry's handler; TearDown undoes
        // the two in the opposite order.
        ResourceTestBase::SetUp();
        Registry().GetResourceFileHandler().SetResourcePathPrefix(Zt_String(m_kDir.c_str()));
    }
    void TearDown() override
    {
        // The prefix is emptied while the base's set-up still stands, so that no later test looks
        // for its files in this test's directory.
        Registry().GetResourceFileHandler().SetResourcePathPrefix(Zt_String());
        ResourceTestBase::TearDown();
    }

    // A list as the XML writer lays it out; records may be fewer than the count.
    static std::string MakeList(const std::string& kTag, const std::string& kRecordTag, int iVersion,
                                const std::string& kFirstTag, int iFirst, const std::string& kCountTag,
                                int iCount, const std::vector<Record_t>& kRecords, bool bClosed = true)
    {
        std::string kText = "<" + kTag + ">\n<FileVersion>" + std::to_string(iVersion) + "</FileVersion>\n";
        kText += "<" + kFirstTag + ">" + std::to_string(iFirst) + "</" + kFirstTag + ">\n";
        kText += "<" + kCountTag + ">" + std::to_string(iCount) + "</" + kCountTag + ">\n";
        for (const Record_t& rkRecord : kRecords)
        {
            // Tags and texts go in as they are, without escaping, so a caller must pass text that
            // is already valid inside XML. The record tag and the count are independent of each
            // other, which lets a test make them disagree.
            kText += "<" + kRecordTag + ">\n";
            for (const auto& rkField : rkRecord.kFields)
            {
                kText += "<" + rkField.first + ">" + rkField.second + "</" + rkField.first + ">\n";
            }
            kText += "</" + kRecordTag + ">\n";
        }
        // Without the closing tag the text ends right after the last record, like a file cut
        // short.
        if (bClosed)
        {
            kText += "</" + kTag + ">\n";
        }
        return kText;
    }

    // Builds one record per ID, in rising order. The flag follows the parity of the ID, so
    // neighbours differ: ImageRecords(-77, 2) gives img-77.png, not permanent, and img-76.png,
    // permanent. A count of 0 gives no records.
    static std::vector<Record_t> ImageRecords(int iFirst, int iCount)
    {
        std::vector<Record_t> kRecords;
        for (int iID = iFirst; iID < iFirst + iCount; ++iID)
        {
            // An odd negative ID leaves a remainder of -1, not 1, so the test is against 0, which
            // holds for both signs.
            kRecords.push_back({{{"ImagePath", "img" + std::to_string(iID) + ".png"},
                                 {"Permanent", iID % 2 == 0 ? "true" : "false"},
                                 {"Comment", "ImageID " + std::to_string(iID)}}});
        }
        return kRecords;
    }

    // The search resumes one character after the last hit, so overlapping occurrences would be
    // counted too. The callers pass whole tags or runs of tags, which cannot overlap themselves.
    static size_t Count(const std::string& kText, const std::string& kPart)
    {
        size_t uiCount = 0;
        for (size_t uiPos = kText.find(kPart); uiPos != std::string::npos;
             uiPos = kText.find(kPart, uiPos + 1))
        {
            ++uiCount;
        }
        return uiCount;
    }

    // A fresh manager over the same wrappers.
    CGUIResourceManager& RenewManager()
    {
        // References obtained from Manager() before this call must not be used afterwards. The
        // tests finish with rkFirst before they ask for rkSecond for this reason.
        Registry().DeleteResourceManager();
        return Manager();
    }
};

// Every list kind: how to fill a manager, write the list and read it back.
struct Kind_t
{
    // Shown by SCOPED_TRACE, so a failure inside a loop over the kinds tells which list it
    // concerns.
    const char* pcName;
    // Registers a few entries that differ in ID, flag or value, so that a list mixing them up
    // would not come out the same.
    std::function<void(CGUIResourceManager&)> kFill;
    // Takes the full path of the file, as the prefix of the handler is meant for reads.
    std::function<bool(CGUIResourceManager&, const Zt_String&)> kWrite;
    // Takes the bare name, which the handler's prefix completes; the result is false when the list
    // could not be read.
    std::function<bool(CGUIResourceManager&, const Zt_String&)> kRead;
};

// The order of the entries matters: the test of later versions takes the first four by index and
// pairs them with method names. Colours must stay last, because their reader refuses an unknown
// version instead of reading on. The table is built once, on first use, and the callers share it
// by reference.
const std::vector<Kind_t>& ListKinds()
{
    static const std::vector<Kind_t> kKinds = {
        {"images",
         [](CGUIResourceManager& rkManager)
         {
             // -77 is the lowest image ID, so this entry sits at the very start of the written
             // range.
             rkManager.RegisterImageResource(Zt_String("dir/builtin.png"), ImageResource_t(-77), true);
             // The characters & and < have a meaning in XML, so this name comes back intact just
             // when writer and reader agree on escaping.
             rkManager.RegisterImageResource(Zt_String("b & <c>.png"), ImageResource_t(-1), false);
             rkManager.RegisterDynamicImage(Zt_String("user.png"), true);
         },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.WriteImageResourcesToFile(kName); },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.RegisterImageResourcesFromFile(kName); }},
        {"fonts",
         [](CGUIResourceManager& rkManager)
         {
             // A built-in font with a fixed ID next to one whose ID the manager picks; the second
             // joins two styles, so a list that kept a single style would be noticed.
             rkManager.RegisterFontResource(Zt_String("sans.ttf"), FontResource_t(-2), 14,
                                            CFntWrap::FONT_BOLD, true);
             rkManager.RegisterDynamicFont(Zt_String("serif.ttf"), 22,
                                           CFntWrap::GUIFont_t(CFntWrap::FONT_ITALIC | CFntWrap::FONT_BOLD),
                                           false);
         },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.WriteFontResourcesToFile(kName); },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.RegisterFontResourcesFromFile(kName); }},
        {"sounds",
         [](CGUIResourceManager& rkManager)
         {
             // Sound IDs start at 0, so there is no negative built-in ID to fill here; both
             // entries get their IDs from the manager.
             rkManager.RegisterDynamicSound(Zt_String("click.wav"), true);
             rkManager.RegisterDynamicSound(Zt_String("beep.wav"), false);
         },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.WriteSoundResourcesToFile(kName); },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.RegisterSoundResourcesFromFile(kName); }},
        {"general resources",
         [](CGUIResourceManager& rkManager)
         {
             // -4 is the first general resource ID, the counterpart of -77 for images.
             rkManager.RegisterGeneralResource(Zt_String("kbd/layout.xml"), GeneralResource_t(-4), true);
             rkManager.RegisterDynamicGeneralResource(Zt_String("movie.avi"), false);
         },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.WriteGeneralResourcesToFile(kName); },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.RegisterGeneralResourcesFromFile(kName); }},
        {"colours",
         [](CGUIResourceManager& rkManager)
         {
             // Colours carry a value instead of a path and have no permanent flag. Both values lie
             // above 2147483647, so they would not survive a reader that parsed them as signed
             // 32-bit numbers.
             rkManager.RegisterDynamicColor(0xFF102030u);
             rkManager.RegisterDynamicColor(0x80FFFFFFu);
         },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.WriteColorResourcesToFile(kName); },
         [](CGUIResourceManager& rkManager, const Zt_String& kName)
         { return rkManager.RegisterColorResourcesFromFile(kName); }},
    };
    return kKinds;
}
} // namespace

// Writes a filled manager, reads the file into a renewed one and writes that one again. Equal
// files mean that the reader restored whatever the writer puts out, without a getter for each
// kind. An entry the writer itself dropped would go unseen here; ValuesSurviveTheRoundTrip covers
// that side.
TEST_F(ResourceListTest, EveryListReadsBackAsWritten)
{
    const std::vector<Kind_t>& kKinds = ListKinds();
    for (const Kind_t& rkKind : kKinds)
    {
        SCOPED_TRACE(rkKind.pcName);
        CGUIResourceManager& rkFirst = RenewManager();
        rkKind.kFill(rkFirst);
        ASSERT_TRUE(rkKind.kWrite(rkFirst, Zt_String(Path("first.xml").c_str())));

        // The renewed manager holds none of the filled entries, so whatever shows up in the second
        // file came through the first.
        CGUIResourceManager& rkSecond = RenewManager();
        EXPECT_TRUE(rkKind.kRead(rkSecond, Zt_String("first.xml")));
        ASSERT_TRUE(rkKind.kWrite(rkSecond, Zt_String(Path("second.xml").c_str())));
        const std::string kFirst = ReadFile("first.xml");
        EXPECT_EQ(kFirst, ReadFile("second.xml"));
        // Two empty files would be equal as well, so a minimum size makes the comparison mean
        // something.
        EXPECT_GT(kFirst.size(), 100u);
        EXPECT_TRUE(TakeLog().empty());
    }
}

// A list of a version this program does not know is named in one line at its version's line, and
// read as the version it knows: the same entries as before.
TEST_F(ResourceListTest, AListOfALaterVersionIsNamedAtItsLineAndReadAsVersionOne)
{
    // These names stand in the order of ListKinds() and appear in the expected messages. There is
    // none for colours, whose reader is tested apart because it refuses such a list.
    const char* const apcReads[] = {"RegisterImageResourcesFromFile", "RegisterFontResourcesFromFile",
                                    "RegisterSoundResourcesFromFile", "RegisterGeneralResourcesFromFile"};
    for (size_t i = 0; i < 4; ++i)
    {
        const Kind_t& rkKind = ListKinds()[i];
        SCOPED_TRACE(rkKind.pcName);
        CGUIResourceManager& rkFirst = RenewManager();
        rkKind.kFill(rkFirst);
        ASSERT_TRUE(rkKind.kWrite(rkFirst, Zt_String(Path("first.xml").c_str())));
        std::string kList = ReadFile("first.xml");
        const size_t uiVersion = kList.find("<FileVersion>1<");
        ASSERT_NE(std::string::npos, uiVersion);
        // 15 is the length of the text searched for, and the replacement is equally long, so the
        // rest of the list keeps its place.
        kList.replace(uiVersion, 15, "<FileVersion>9<");
        WriteFile("later.xml", kList);
        // The line is the number of line breaks before the tag plus one: with just the root tag's
        // line ahead, that is 1 + 1 = 2. Counting it keeps the test independent of the writer's
        // exact layout.
        const size_t uiLine = static_cast<size_t>(std::count(
                                  kList.begin(), kList.begin() + static_cast<long>(uiVersion), '\n')) +
                              1;

        CGUIResourceManager& rkSecond = RenewManager();
        // Drops whatever the steps so far have logged, so that the single line expected below can
        // come from the read alone.
        TakeLog();
        EXPECT_TRUE(rkKind.kRead(rkSecond, Zt_String("later.xml")));
        EXPECT_EQ(
            Lines_t({std::string("ERROR: CGUIResourceManager::") + apcReads[i] +
                     ": FileVersion 9, a version this program does not know (it reads versions up to 1): "
                     "the file is read as version 1. (file 'later.xml', line " +
                     std::to_string(uiLine) + ")\n"}),
            TakeLog());
        // The second file is compared with the untouched first one, not with the altered list, so
        // it must carry version 1 again as well as the same entries.
        ASSERT_TRUE(rkKind.kWrite(rkSecond, Zt_String(Path("second.xml").c_str())));
        EXPECT_EQ(ReadFile("first.xml"), ReadFile("second.xml"));
    }
}

// Ctrl-C stops the read at its next element: the list is not blamed.
TEST_F(ResourceListTest, AReadStoppedForTheProgramsEndNamesNoFault)
{
    for (const Kind_t& rkKind : ListKinds())
    {
        SCOPED_TRACE(rkKind.pcName);
        CGUIResourceManager& rkFirst = RenewManager();
        rkKind.kFill(rkFirst);
        ASSERT_TRUE(rkKind.kWrite(rkFirst, Zt_String(Path("first.xml").c_str())));
        CGUIResourceManager& rkSecond = RenewManager();
        TakeLog();
        // The stop is a static switch of the reader, not bound to this manager or file, and holds
        // until ResumeLoading is called. The result is kept in a variable and checked after the
        // switch is back, so that nothing can leave the test between the two calls and stop the
        // reads of later tests.
        CGUIStreamReader::StopLoading();
        const bool bRead = rkKind.kRead(rkSecond, Zt_String("first.xml"));
        CGUIStreamReader::ResumeLoading();
        EXPECT_FALSE(bRead);
        EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    }
}

// The same round trip as for XML, but through binary streams in three layouts that vary byte order
// and alignment. The comparison is between the bytes collected by the test writer, not between
// files the manager wrote.
TEST_F(ResourceListTest, EveryListReadsBackFromTheBinaryForm)
{
    struct Form_t
    {
        bool bLittle;
        unsigned int uiAlignment;
    };
    // Covers both byte orders, no alignment, and an alignment of 3, which is no power of two, so
    // padding computed with a bit mask would show up.
    for (const Form_t& rkForm : {Form_t{false, 0}, Form_t{true, 2}, Form_t{false, 3}})
    {
        for (const Kind_t& rkKind : ListKinds())
        {
            SCOPED_TRACE(std::string(rkKind.pcName) + (rkForm.bLittle ? " little" : " big") + " alignment " +
                         std::to_string(rkForm.uiAlignment));
            CGUIResourceManager& rkFirst = RenewManager();
            rkKind.kFill(rkFirst);
            std::string kFirst;
            {
                // The writer is handed to nobody: it takes effect by being alive while the manager
                // writes. The inner block ends its life before the read begins, and the text must
                // be fetched before that.
                streamtest::CBinaryTestWriter kWriter(rkForm.bLittle, rkForm.uiAlignment);
                ASSERT_TRUE(rkKind.kWrite(rkFirst, Zt_String(Path("ignored.bin").c_str())));
                kFirst = kWriter.Text();
            }
            // The collected bytes are put into a file by the test itself, as the reader needs one
            // to open; the path given to the write call is not used again.
            WriteFile("first.bin", kFirst);

            CGUIResourceManager& rkSecond = RenewManager();
            {
                // Like the writer, the binary reader works by existing during the call, and its
                // block ends it before the second writing starts.
                CGUIStreamReaderBinary kReader;
                EXPECT_TRUE(rkKind.kRead(rkSecond, Zt_String("first.bin")));
            }
            // Must use the same byte order and alignment as the first writer, or equal entries
            // would give different bytes.
            streamtest::CBinaryTestWriter kWriter(rkForm.bLittle, rkForm.uiAlignment);
            ASSERT_TRUE(rkKind.kWrite(rkSecond, Zt_String(Path("ignored.bin").c_str())));
            EXPECT_EQ(kFirst, kWriter.Text());
            EXPECT_GT(kFirst.size(), 20u);
            EXPECT_TRUE(TakeLog().empty());
        }
    }
}

// Looks at single values through the getters. Comparing two writings cannot find a value the
// writer leaves out, since it would be missing from both; here it would come back wrong.
TEST_F(ResourceListTest, ValuesSurviveTheRoundTrip)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RegisterImageResource(Zt_String("b & <c>.png"), ImageResource_t(-1), true);
    // The manager picks the IDs of dynamic entries, so they are kept and used to query the other
    // manager. That works because a list restores its entries under the IDs they had: the first ID
    // plus the position in the list.
    const ImageResource_t eImage = rkManager.RegisterDynamicImage(Zt_String("user.png"), true);
    const FontResource_t eFont =
        rkManager.RegisterDynamicFont(Zt_String("serif.ttf"), 22, CFntWrap::FONT_ITALIC, false);
    const GeneralResource_t eResource =
        rkManager.RegisterDynamicGeneralResource(Zt_String("movie.avi"), true);
    const ColorResource_t eColor = rkManager.RegisterDynamicColor(0xFF102030u);
    ASSERT_TRUE(rkManager.WriteImageResourcesToFile(Zt_String(Path("i.xml").c_str())));
    ASSERT_TRUE(rkManager.WriteFontResourcesToFile(Zt_String(Path("f.xml").c_str())));
    ASSERT_TRUE(rkManager.WriteGeneralResourcesToFile(Zt_String(Path("g.xml").c_str())));
    ASSERT_TRUE(rkManager.WriteColorResourcesToFile(Zt_String(Path("c.xml").c_str())));

    // From here on nothing but the four files can supply the values checked.
    CGUIResourceManager& rkFresh = RenewManager();
    ASSERT_TRUE(rkFresh.RegisterImageResourcesFromFile(Zt_String("i.xml")));
    ASSERT_TRUE(rkFresh.RegisterFontResourcesFromFile(Zt_String("f.xml")));
    ASSERT_TRUE(rkFresh.RegisterGeneralResourcesFromFile(Zt_String("g.xml")));
    ASSERT_TRUE(rkFresh.RegisterColorResourcesFromFile(Zt_String("c.xml")));
    EXPECT_EQ(Zt_String("b & <c>.png"), rkFresh.GetImagePath(ImageResource_t(-1)));
    EXPECT_TRUE(rkFresh.IsImagePermanent(ImageResource_t(-1)));
    EXPECT_EQ(Zt_String("user.png"), rkFresh.GetImagePath(eImage));
    EXPECT_TRUE(rkFresh.IsImagePermanent(eImage));
    // -2 was never registered, yet lies inside the written range, so it was read back as an entry
    // without a path that is not permanent.
    EXPECT_FALSE(rkFresh.IsImagePermanent(ImageResource_t(-2)));
    EXPECT_EQ(Zt_String("serif.ttf"), rkFresh.GetFontPath(eFont));
    EXPECT_EQ(22u, rkFresh.GetFontSize(eFont));
    EXPECT_EQ(CFntWrap::FONT_ITALIC, rkFresh.GetFontStyle(eFont));
    EXPECT_FALSE(rkFresh.IsFontPermanent(eFont));
    EXPECT_EQ(Zt_String("movie.avi"), rkFresh.GetGeneralResourcePath(eResource));
    EXPECT_TRUE(rkFresh.IsGeneralResourcePermanent(eResource));
    EXPECT_EQ(0xFF102030u, rkFresh.GetColorValue(eColor));
    // The stored name is the one passed to the read, without the directory the handler puts in
    // front.
    EXPECT_EQ(Zt_String("i.xml"), rkFresh.GetImagesFilename());
    EXPECT_EQ(Zt_String("f.xml"), rkFresh.GetFontsFilename());
    EXPECT_EQ(Zt_String("g.xml"), rkFresh.GetGeneralResourcesFilename());
    // No sound list was read, so its name must stay empty although the other kinds have theirs.
    EXPECT_TRUE(rkFresh.GetSoundsFilename().IsEmpty());
}

// Most of the checks use files that do not exist, because the error message then shows the name
// the manager built. A last part creates a file under such a built name and reads it.
TEST_F(ResourceListTest, NamesGetTheKindPrefixAndTheReaderSuffix)
{
    CGUIResourceManager& rkManager = Manager();
    struct Case_t
    {
        // Switches the guessed extension: with it "f" becomes "f.xml", without it the name keeps
        // the form given.
        bool bPredict;
        // Switches the prefix of the kind, which goes in front of the whole name, directories
        // included: "res/imgs" becomes "images_res/imgs.xml".
        bool bPrefix;
        std::function<bool()> kRead;
        std::string kMessage;
    };
    // The two switches are tried apart and together. Without the guess "snd" becomes "sounds_snd";
    // without the prefix "res/imgs" becomes "res/imgs.xml". Colours have no prefix, so "pal"
    // becomes "pal.xml" even with the switch on.
    const std::vector<Case_t> kCases = {
        {true, true, [&] { return rkManager.RegisterImageResourcesFromFile(Zt_String("res/imgs")); },
         "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Could not load file "
         "'images_res/imgs.xml'.\n"},
        {true, false, [&] { return rkManager.RegisterImageResourcesFromFile(Zt_String("res/imgs")); },
         "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Could not load file 'res/imgs.xml'.\n"},
        {false, true, [&] { return rkManager.RegisterSoundResourcesFromFile(Zt_String("snd")); },
         "ERROR: CGUIResourceManager::RegisterSoundResourcesFromFile: Could not load file 'sounds_snd'.\n"},
        {true, true, [&] { return rkManager.RegisterGeneralResourcesFromFile(Zt_String("all")); },
         "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Could not load file "
         "'other_resources_all.xml'.\n"},
        {true, true, [&] { return rkManager.RegisterColorResourcesFromFile(Zt_String("pal")); },
         "ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: Could not load file 'pal.xml'.\n"},
        // The font message has no full stop.
        {true, true, [&] { return rkManager.RegisterFontResourcesFromFile(Zt_String("f")); },
         "ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Could not load file 'fonts_f.xml'\n"},
    };
    for (const Case_t& rkCase : kCases)
    {
        // Both switches stay set on the manager from one case to the next, so each case sets the
        // pair anew.
        rkManager.SetPredictResourceFileExtension(rkCase.bPredict);
        rkManager.SetAddResourceFilePrefix(rkCase.bPrefix);
        EXPECT_FALSE(rkCase.kRead());
        EXPECT_EQ(Lines_t({rkCase.kMessage}), TakeLog());
    }

    // Found under its built name; the stored name is the one given.
    rkManager.SetPredictResourceFileExtension(true);
    rkManager.SetAddResourceFilePrefix(true);
    // The prefix joins the first directory of the name, so the file has to lie in a directory
    // called images_res.
    WriteFile("images_res/imgs.xml",
              MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 2, ImageRecords(-77, 2)));
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("res/imgs")));
    EXPECT_EQ(Zt_String("res/imgs"), rkManager.GetImagesFilename());
    // The list starts at -77, so its second record belongs to -76, an even ID and therefore
    // permanent in ImageRecords.
    EXPECT_EQ(Zt_String("img-76.png"), rkManager.GetImagePath(ImageResource_t(-76)));
    EXPECT_TRUE(rkManager.IsImagePermanent(ImageResource_t(-76)));
    EXPECT_FALSE(rkManager.IsImagePermanent(ImageResource_t(-77)));
    EXPECT_TRUE(TakeLog().empty());
}

// The table covers the IDs from -77 up to the last one the list names: 78 entries end at ID 0, and
// 80 entries end at ID 2.
TEST_F(ResourceListTest, ImageListRangeDecidesTheTableSize)
{
    CGUIResourceManager& rkManager = Manager();
    WriteFile("builtin.xml",
              MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 78, ImageRecords(-77, 78)));
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("builtin.xml")));
    EXPECT_EQ(78u, m_pkGfx->GetNOFImages());
    EXPECT_EQ(Zt_String("img-77.png"), rkManager.GetImagePath(ImageResource_t(-77)));
    EXPECT_EQ(Zt_String("img-1.png"), rkManager.GetImagePath(ImageResource_t(-1)));
    // The record of the dummy has no effect.
    EXPECT_TRUE(rkManager.GetImagePath(ImageResource_t(0)).IsEmpty());

    // Clears the journal, so that its front below is the first wrapper call caused by the second
    // list.
    TakeJournal();
    WriteFile("more.xml",
              MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 80, ImageRecords(-77, 80)));
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("more.xml")));
    EXPECT_EQ(80u, m_pkGfx->GetNOFImages());
    // Growing has to come before any image of the list is touched, because the new IDs 1 and 2
    // have no place in the table until then.
    EXPECT_EQ("GrowImages(80, locked)", TakeJournal().front());
    EXPECT_EQ(Zt_String("img1.png"), rkManager.GetImagePath(ImageResource_t(1)));
    EXPECT_EQ(Zt_String("img2.png"), rkManager.GetImagePath(ImageResource_t(2)));
    // ID 3 is the first one past the table; the count for an ID without an entry is this all-ones
    // value and not 0, which would mean an entry nobody requests.
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetImageRequestCount(ImageResource_t(3)));
    TakeLog();
}

// An image that has been requested is replaced while in use: its old picture is unloaded, the new
// path is loaded at once, and the holder keeps its request.
TEST_F(ResourceListTest, ReadingAListReplacesImagesInUseAtOnce)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RegisterImageResource(Zt_String("old.png"), ImageResource_t(-76), false);
    rkManager.RequestImageResource(ImageResource_t(-76));
    TakeJournal();
    WriteFile("l.xml",
              MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 2, ImageRecords(-77, 2)));
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("l.xml")));
    // Both IDs of the list are unloaded first, even -77, which nobody requested. A load follows
    // for -76 alone, as it has the one open request.
    EXPECT_EQ(Journal_t({"UnloadImg(-77)", "UnloadImg(-76)", "LoadImg(-76, img-76.png)"}), TakeJournal());
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(ImageResource_t(-76)));
}

// Takes three damaged lists in turn, and then a good one, through the same manager. What was read
// before the damage stays, the log gets one line that names the IDs lost, and the next read is not
// disturbed.
TEST_F(ResourceListTest, ShortOrMisTaggedListsStopWithTheStreamingError)
{
    CGUIResourceManager& rkManager = Manager();
    // Five records are announced from -77, so the range ends at -73; three are there, for -77 to
    // -75. That leaves -74 to -73 as the IDs to be reported.
    WriteFile("short.xml", MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 5,
                                    ImageRecords(-77, 3), false));
    EXPECT_FALSE(rkManager.RegisterImageResourcesFromFile(Zt_String("short.xml")));
    // One line: the manager's, ended by the stream layer's reason.
    const Lines_t kLog = TakeLog();
    ASSERT_EQ(1u, kLog.size()) << ::testing::PrintToString(kLog);
    const std::string kPrefix =
        "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Caught a streaming "
        "exception. Problem encountered while streaming file short.xml (Line ";
    // The comparison stops before the number of the line, so this check does not pin it down.
    EXPECT_EQ(kPrefix, kLog[0].substr(0, kPrefix.size()));
    EXPECT_NE(std::string::npos, kLog[0].find("(file 'short.xml', line ")) << kLog[0];
    EXPECT_EQ('\n', kLog[0].back());
    EXPECT_EQ(1, std::count(kLog[0].begin(), kLog[0].end(), '\n')) << kLog[0];
    // It says what the list loses.
    const std::string kLost = ") Image IDs -74 to -73 of the list are not read.\n";
    // The last occurrence has to start exactly that many characters before the end, which means
    // that the message ends with this text.
    EXPECT_EQ(kLog[0].size() - kLost.size(), kLog[0].rfind(kLost)) << kLog[0];
    // The records before the fault stay registered; the name is not stored.
    EXPECT_EQ(Zt_String("img-75.png"), rkManager.GetImagePath(ImageResource_t(-75)));
    // The first of the lost IDs keeps an empty path, as its record never came.
    EXPECT_TRUE(rkManager.GetImagePath(ImageResource_t(-74)).IsEmpty());
    EXPECT_TRUE(rkManager.GetImagesFilename().IsEmpty());

    // A wrong tag names what was expected; the general resource message has its blank.
    std::vector<Record_t> kRecords = {
        {{{"ResourcePath", "a.bin"}, {"Permanent", "false"}, {"Comment", "x"}}},
        {{{"ResourcePaht", "b.bin"}, {"Permanent", "false"}, {"Comment", "y"}}}};
    // The second record has its letters swapped on purpose. The first belongs to -4 and is
    // complete, so -3 is the one ID lost and the message speaks of it in the singular.
    WriteFile("bad.xml", MakeList("GeneralResources", "Resource", 1, "IDofFirstResource", -4, "ResourceCount",
                                  2, kRecords));
    EXPECT_FALSE(rkManager.RegisterGeneralResourcesFromFile(Zt_String("bad.xml")));
    const Lines_t kBad = TakeLog();
    ASSERT_EQ(1u, kBad.size());
    const std::string kBadPrefix =
        "ERROR: CGUIResourceManager::RegisterGeneralResourcesFromFile: Caught a "
        "streaming exception. Problem encountered while streaming file bad.xml (Line ";
    EXPECT_EQ(kBadPrefix, kBad[0].substr(0, kBadPrefix.size()));
    // The keyboards and videos that ask for an ID not read say nothing: the list's line names them.
    EXPECT_NE(std::string::npos,
              kBad[0].find("Expected tag: ResourcePath. Read tag: ResourcePaht. General "
                           "resource ID -3 of the list is not read. A keyboard whose layout "
                           "it would give shows no keys, and a video it would give plays "
                           "nothing.\n"))
        << kBad[0];
    EXPECT_EQ(Zt_String("a.bin"), rkManager.GetGeneralResourcePath(GeneralResource_t(-4)));

    // A record registered before its closing tag fails is not among those lost.
    std::string kTail =
        MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 2, ImageRecords(-77, 2));
    // The search finds the closing tag of the first record, and 8 is its length. The record's
    // fields come before it, so -77 is already registered when the read stops, and the loss starts
    // at -76.
    kTail.replace(kTail.find("</Image>"), 8, "</Imag>");
    WriteFile("tail.xml", kTail);
    EXPECT_FALSE(rkManager.RegisterImageResourcesFromFile(Zt_String("tail.xml")));
    const Lines_t kTailLog = TakeLog();
    ASSERT_EQ(1u, kTailLog.size());
    EXPECT_NE(std::string::npos, kTailLog[0].find("Read tag: /Imag. Image ID -76 of the list is not read.\n"))
        << kTailLog[0];
    EXPECT_EQ(Zt_String("img-77.png"), rkManager.GetImagePath(ImageResource_t(-77)));

    // The reader is left as it was found: a following list reads.
    WriteFile("good.xml",
              MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 1, ImageRecords(-77, 1)));
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("good.xml")));
    // The reader must not keep hold of a file after a read, whether that read failed or succeeded.
    EXPECT_EQ(nullptr, m_pkReader->GetStreamingFile());
}

// Unlike the other kinds, a colour list of an unknown version is not read at all. The same records
// are offered first as version 2 and then as version 1, so nothing but the version can make the
// difference.
TEST_F(ResourceListTest, ColourListOfAnotherVersionIsRefused)
{
    CGUIResourceManager& rkManager = Manager();
    std::vector<Record_t> kRecords = {{{{"Value", "0x00000000"}, {"Comment", "ColorID 0"}}},
                                      {{{"Value", "0xFF00FF00"}, {"Comment", "ColorID 1"}}}};
    WriteFile("pal2.xml", MakeList("Colors", "Color", 2, "IDofFirstColor", 0, "ColorCount", 2, kRecords));
    EXPECT_FALSE(rkManager.RegisterColorResourcesFromFile(Zt_String("pal2.xml")));
    // The refusal takes three lines: the reason, the general failure, and the file with the line
    // of the version, which MakeList puts second.
    EXPECT_EQ(
        Lines_t({"ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: Invalid file version 2.\n",
                 "ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: Could not read color "
                 "resources.\n",
                 "ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: The file is 'pal2.xml' (line "
                 "2).\n"}),
        TakeLog());
    // The refused list holds a value for ID 1, so 0 here shows that none of its records was taken.
    EXPECT_EQ(0u, rkManager.GetColorValue(ColorResource_t(1)));
    TakeLog();

    WriteFile("pal1.xml", MakeList("Colors", "Color", 1, "IDofFirstColor", 0, "ColorCount", 2, kRecords));
    EXPECT_TRUE(rkManager.RegisterColorResourcesFromFile(Zt_String("pal1.xml")));
    EXPECT_EQ(0xFF00FF00u, rkManager.GetColorValue(ColorResource_t(1)));
}

// A range the tables cannot take is refused whole, in one line that says why, with the file
// and the line of the count.
TEST_F(ResourceListTest, ImplausibleRangesAreReadErrorsAndGrowNothing)
{
    CGUIResourceManager& rkManager = Manager();
    struct Case_t
    {
        std::string kText;
        std::function<bool()> kRead;
        std::string kMessage;
    };
    // The messages are built from a beginning per kind, a reason and a place, so that a case
    // spells out just its own reason.
    const std::string kImageError =
        "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Error while reading images from file. ";
    const std::string kSoundError =
        "ERROR: CGUIResourceManager::RegisterSoundResourcesFromFile: Could not read sound resources. ";
    const std::string kColorError =
        "ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: Could not read color resources. ";
    // At the line of the value refused: the first ID stands on line 3, the count on line 4.
    const std::string kWhere = " The file is 'r.xml' (line 4).\n";
    const std::string kAtFirst = " The file is 'r.xml' (line 3).\n";
    // Shared by the image cases. It captures the manager by reference and always reads "r.xml",
    // which the loop rewrites before each call.
    auto kImages = [&] { return rkManager.RegisterImageResourcesFromFile(Zt_String("r.xml")); };
    // The lists have no records, since the range must be refused before one is looked for. The
    // last ID is first + count - 1: 2147483600 + 100 - 1 = 2147483699, which no longer fits a
    // signed 32-bit number and must still be printed correctly. 1 + 65536 - 1 = 65536 is just one
    // past the limit, and a first ID below the lowest is refused whatever the count.
    const std::vector<Case_t> kCases = {
        {MakeList("Images", "Image", 1, "IDofFirstImage", -78, "ImageCount", 1, {}), kImages,
         kImageError + "Its IDofFirstImage -78 lies below the lowest ID, -77." + kAtFirst},
        {MakeList("Images", "Image", 1, "IDofFirstImage", 2147483600, "ImageCount", 100, {}), kImages,
         kImageError +
             "Its ImageCount 100 from ID 2147483600 runs to ID 2147483699, past the limit of 65535 entries "
             "above ID 0." +
             kWhere},
        {MakeList("Images", "Image", 1, "IDofFirstImage", 1, "ImageCount", 65536, {}), kImages,
         kImageError +
             "Its ImageCount 65536 from ID 1 runs to ID 65536, past the limit of 65535 entries above ID 0." +
             kWhere},
        {MakeList("Sounds", "Sound", 1, "IDofFirstSound", -1, "SoundCount", 2, {}),
         [&] { return rkManager.RegisterSoundResourcesFromFile(Zt_String("r.xml")); },
         kSoundError + "Its IDofFirstSound -1 lies below the lowest ID, 0." + kAtFirst},
        {MakeList("Colors", "Color", 1, "IDofFirstColor", 0, "ColorCount", 2147483647, {}),
         [&] { return rkManager.RegisterColorResourcesFromFile(Zt_String("r.xml")); },
         kColorError +
             "Its ColorCount 2147483647 from ID 0 runs to ID 2147483646, past the limit of 65535 "
             "entries above ID 0." +
             kWhere},
    };
    for (const Case_t& rkCase : kCases)
    {
        WriteFile("r.xml", rkCase.kText);
        EXPECT_FALSE(rkCase.kRead());
        EXPECT_EQ(Lines_t({rkCase.kMessage}), TakeLog());
    }
    // No wrapper call at all was made, so no table was grown first and then given up.
    EXPECT_TRUE(TakeJournal().empty());
    // The tables keep their starting sizes: 78 images for -77 to 0, and one sound for ID 0.
    EXPECT_EQ(78u, m_pkGfx->GetNOFImages());
    EXPECT_EQ(1u, m_pkSnd->GetNOFSounds());
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetImageRequestCount(ImageResource_t(1)));
    TakeLog();

    // The largest range allowed still reads: 65,535 user IDs.
    WriteFile("r.xml", MakeList("Sounds", "Sound", 1, "IDofFirstSound", 65535, "SoundCount", 1,
                                {{{{"SoundPath", "last.wav"}, {"Permanent", "false"}, {"Comment", ""}}}}));
    // The last ID is 65535 + 1 - 1 = 65535, exactly at the limit, and one entry is enough to reach
    // it because the list starts there.
    EXPECT_TRUE(rkManager.RegisterSoundResourcesFromFile(Zt_String("r.xml")));
    EXPECT_EQ(Zt_String("last.wav"), rkManager.GetSoundPath(SoundResource_t(65535)));
}

// A negative count is named at its line, as any count other than the records held, and the list
// is read as the file holds it.
TEST_F(ResourceListTest, ANegativeCountIsNamedAndTheRecordsHeldAreRead)
{
    CGUIResourceManager& rkManager = Manager();
    // The smallest int is written as -2147483647 - 1 because 2147483648 itself does not fit an
    // int. That value has no positive counterpart, so a reader that merely flipped the sign would
    // go wrong on it.
    const struct
    {
        int iCount;
        // The number of records really put into the file, which decides both the wording of the
        // message and what can be read back.
        unsigned int uiHeld;
        const char* pcSaid;
    } akCases[] = {
        {-1, 2, "The negative ImageCount -1; it reads the 2 images the file holds."},
        {-2147483647 - 1, 2, "The negative ImageCount -2147483648; it reads the 2 images the file holds."},
        {-1, 0, "The negative ImageCount -1; it reads no images."},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iCount);
        WriteFile("r.xml", MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", rkCase.iCount,
                                    ImageRecords(-77, static_cast<int>(rkCase.uiHeld))));
        // A negative count is logged as an error, and yet the read counts as a success.
        EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("r.xml")));
        EXPECT_EQ(Lines_t({std::string("ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: ") +
                           rkCase.pcSaid + " (file 'r.xml', line 4)\n"}),
                  TakeLog());
        // With two records the second one is for -76. The last case holds none, and -76 loses its
        // path although the earlier cases set it, because the manager is the same and a new list
        // takes away what earlier lists gave.
        EXPECT_EQ(rkCase.uiHeld == 0 ? Zt_String() : Zt_String("img-76.png"),
                  rkManager.GetImagePath(ImageResource_t(-76)));
    }
}

// Nothing has been registered, so the lists show the entries a manager starts with: they have no
// path but are written all the same, up to and including ID 0.
TEST_F(ResourceListTest, WrittenListsOfAFreshManagerCoverTheBuiltInIds)
{
    CGUIResourceManager& rkManager = Manager();
    ASSERT_TRUE(rkManager.WriteImageResourcesToFile(Zt_String(Path("images.xml").c_str())));
    const std::string kImages = ReadFile("images.xml");
    // A position of 0 means that the file begins with this text, which fixes the header and the
    // first record to the letter.
    EXPECT_EQ(0u,
              kImages.find("<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>-77</IDofFirstImage>\n"
                           "<ImageCount>78</ImageCount>\n<Image>\n<ImagePath></ImagePath>\n"
                           "<Permanent>false</Permanent>\n<Comment>ImageID -77</Comment>\n</Image>\n"));
    // Ties the number of records to the announced count: -77 to 0 makes 78, each without a path
    // and not permanent.
    EXPECT_EQ(78u, Count(kImages, "<Image>\n<ImagePath></ImagePath>\n<Permanent>false</Permanent>"));
    EXPECT_NE(std::string::npos, kImages.find("<Comment>ImageID 0</Comment>\n</Image>\n</Images>\n"));

    ASSERT_TRUE(rkManager.WriteFontResourcesToFile(Zt_String(Path("fonts.xml").c_str())));
    const std::string kFonts = ReadFile("fonts.xml");
    // Three fonts stand for -2, -1 and 0. Unlike the images, empty font entries are written as
    // permanent.
    EXPECT_EQ(3u, Count(kFonts, "<FontPath></FontPath>\n<FontSize>0</FontSize>\n<FontStyle>0</FontStyle>\n"
                                "<Permanent>true</Permanent>"));
    EXPECT_NE(std::string::npos, kFonts.find("<IDofFirstFont>-2</IDofFirstFont>\n<FontCount>3</FontCount>"));

    ASSERT_TRUE(rkManager.WriteColorResourcesToFile(Zt_String(Path("colors.xml").c_str())));
    EXPECT_NE(std::string::npos, ReadFile("colors.xml").find("<Comment>ColorID 0</Comment>"));
    ASSERT_TRUE(rkManager.WriteGeneralResourcesToFile(Zt_String(Path("other.xml").c_str())));
    // Five entries are the general resources -4 to 0.
    EXPECT_EQ(5u, Count(ReadFile("other.xml"), "<Resource>"));
    EXPECT_TRUE(TakeLog().empty());
}

// A write that fails throws a CGUIException besides logging, so a caller cannot rely on the return
// value alone to learn of it.
TEST_F(ResourceListTest, FailedWritesAreLoggedAndThrown)
{
    CGUIResourceManager& rkManager = Manager();
    const std::string kName = Path("missing/dir/images.xml");
    // The directory does not exist, so the file cannot even be opened; that is why two lines
    // follow, the cause and the general failure.
    EXPECT_THROW(rkManager.WriteImageResourcesToFile(Zt_String(kName.c_str())), CGUIException);
    EXPECT_EQ(
        Lines_t(
            {"ERROR: CGUIResourceManager::WriteImageResourcesToFile: Could not open file '" + kName + "'.\n",
             "ERROR: CGUIResourceManager::WriteImageResourcesToFile: Could not write image resources "
             "file '" +
                 kName + "'.\n"}),
        TakeLog());
    EXPECT_THROW(rkManager.WriteColorResourcesToFile(Zt_String(kName.c_str())), CGUIException);
    EXPECT_EQ(
        "ERROR: CGUIResourceManager::WriteColorResourcesToFile: Could not write color resources file '" +
            kName + "'.\n",
        TakeLog().back());

    // A device that takes no data: the file opens but the writes fall short.
    if (std::filesystem::exists("/dev/full"))
    {
        // /dev/full is a Linux device that can be opened but answers writes with "no space left".
        // Where it does not exist, this part is passed over.
        EXPECT_THROW(rkManager.WriteImageResourcesToFile(Zt_String("/dev/full")), CGUIException);
        EXPECT_EQ(
            "ERROR: CGUIResourceManager::WriteImageResourcesToFile: Could not write image resources file "
            "'/dev/full'.\n",
            TakeLog().back());
        // After the exception the writer must have let go of its file, or the next list would
        // start from a half-finished state.
        EXPECT_EQ(nullptr, m_pkWriter->GetStreamingFile());
        // A list small enough to stay in the file's buffer fails all the same.
        EXPECT_THROW(rkManager.WriteSoundResourcesToFile(Zt_String("/dev/full")), CGUIException);
        // There is one line here, against two for the missing directory, since the open succeeds
        // and just the general failure is left to report. Data still in the buffer meets the
        // device when it is flushed, so the result of that step has to be checked as well.
        EXPECT_EQ(
            Lines_t({"ERROR: CGUIResourceManager::WriteSoundResourcesToFile: Could not write sound resources "
                     "file '/dev/full'.\n"}),
            TakeLog());
    }
}

TEST_F(ResourceListTest, AListThatCouldNotBeReadIsNamedOnceNotAgainForEachIdItLeftWithoutAPath)
{
    CGUIResourceManager& rkManager = Manager();
    // Damaged inside, and not there at all.
    WriteFile("images.xml", MakeList("Images", "Image", 1, "IDofFirstImage", -78, "ImageCount", 1, {}));
    // The first ID -78 lies one below the lowest, so the file is found but its range is refused.
    EXPECT_FALSE(rkManager.RegisterImageResourcesFromFile(Zt_String("images.xml")));
    EXPECT_FALSE(rkManager.RegisterGeneralResourcesFromFile(Zt_String("absent.xml")));
    // The refusal with the file's name and line, the missing file.
    EXPECT_EQ(2u, TakeLog().size());
    // Requests eight image IDs, none of which has a path. General resources start at -4, so lower
    // IDs are raised to it: -10 to -4 ask for -4, and -3 asks for itself. Both kinds must stay
    // silent, as the failure of their lists has been logged already.
    for (int iID = -10; iID <= -3; ++iID)
    {
        rkManager.RequestImageResource(ImageResource_t(iID));
        rkManager.RequestGeneralResource(GeneralResource_t(iID < -4 ? -4 : iID));
    }
    EXPECT_TRUE(TakeLog().empty());

    // Once a list is read, an ID it leaves without a path is said again.
    WriteFile("images.xml", MakeList("Images", "Image", 1, "IDofFirstImage", 0, "ImageCount", 0, {}));
    // A list of no entries still counts as read, which ends the silence for images without giving
    // any ID a path.
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("images.xml")));
    // -20 lies outside the IDs requested above, so this is its first request.
    rkManager.RequestImageResource(ImageResource_t(-20));
    EXPECT_EQ(Lines_t({"ERROR: CGUIResourceManager::RequestImageResource: No path is set for image ID -20. "
                       "Could not load image.\n"}),
              TakeLog());
}

// A holder may name an ID before any list holds it: its request waits for the list that
// brings the ID, which then loads the image at once; a released request is no holder.
TEST_F(ResourceListTest, RequestsOfIDsBeyondTheTablesAreServedWhenAListBringsThem)
{
    const struct
    {
        const char* pcWhat;
        // The releases never exceed the requests, so the difference is the number of holders left
        // when the list arrives.
        int iRequests;
        int iReleases;
    } akCases[] = {{"held", 1, 0}, {"held twice, released once", 2, 1}, {"released", 1, 1}};
    int iCase = 0;
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        CGUIResourceManager& rkManager = Manager();
        // Each case an ID of its own, beyond what the lists so far held.
        const int iID = 1 + 2 * iCase++;
        for (int i = 0; i < rkCase.iRequests; ++i)
        {
            // The ID is past the end of the table at this point, so the request has no entry to go
            // to and must be remembered until one exists.
            rkManager.RequestImageResource(ImageResource_t(iID));
        }
        for (int i = 0; i < rkCase.iReleases; ++i)
        {
            rkManager.FreeImageResource(ImageResource_t(iID));
        }
        // Requests and releases may have left traces of their own; what is looked at below must
        // come from reading the list.
        TakeJournal();
        TakeLog();
        const std::string kName = "l" + std::to_string(iID) + ".xml";
        // The list reaches one ID past the one requested: for ID 1 it has 80 entries, -77 to 2.
        // The next case uses ID 3, the first beyond that, and its 82 entries end at 4, so ID 5 is
        // new again in the last case.
        WriteFile(kName, MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 78 + iID + 1,
                                  ImageRecords(-77, 78 + iID + 1)));
        EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String(kName.c_str())));
        const unsigned int uiHeld = static_cast<unsigned int>(rkCase.iRequests - rkCase.iReleases);
        // The count must be carried over into the new entry: 1 for "held", 2 - 1 = 1 for "held
        // twice, released once", and 0 for "released", not the all-ones value of an ID without an
        // entry.
        EXPECT_EQ(uiHeld, rkManager.GetImageRequestCount(ImageResource_t(iID)));
        const Journal_t kJournal = TakeJournal();
        const std::string kLoad = "LoadImg(" + std::to_string(iID) + ", img" + std::to_string(iID) + ".png)";
        // The image is loaded exactly when a holder is left. The journal is searched instead of
        // compared whole, since the list also causes calls for other IDs.
        EXPECT_EQ(uiHeld != 0, std::find(kJournal.begin(), kJournal.end(), kLoad) != kJournal.end());
    }
    TakeLog();
}

// The list read last is the set in force: what an earlier list gave beyond its range is
// unloaded and forgotten; images registered by the program itself stay.
TEST_F(ResourceListTest, AListTakesAwayWhatEarlierListsGaveOutsideItsRange)
{
    CGUIResourceManager& rkManager = Manager();
    // 81 entries from -77 reach ID 3; the short list's 79 end at ID 1. IDs 2 and 3 are thus the
    // ones the second list leaves out.
    WriteFile("long.xml",
              MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 81, ImageRecords(-77, 81)));
    WriteFile("short.xml",
              MakeList("Images", "Image", 1, "IDofFirstImage", -77, "ImageCount", 79, ImageRecords(-77, 79)));
    ASSERT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("long.xml")));
    // Gives ID 2 a holder, so that its image is in use when the short list drops it.
    rkManager.RequestImageResource(ImageResource_t(2));
    // ID 3 came from the long list too, but registering it here makes it the program's own, which
    // takes it out of the reach of later lists.
    rkManager.RegisterImageResource(Zt_String("own.png"), ImageResource_t(3), false);
    TakeJournal();
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("short.xml")));
    const Journal_t kJournal = TakeJournal();
    EXPECT_NE(std::find(kJournal.begin(), kJournal.end(), "UnloadImg(2)"), kJournal.end());
    EXPECT_TRUE(rkManager.GetImagePath(ImageResource_t(2)).IsEmpty());
    // Losing the image does not lose the request: the count stays at 1, and it is this count that
    // lets the long list load the image again further down.
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(ImageResource_t(2)));
    EXPECT_EQ(Zt_String("img1.png"), rkManager.GetImagePath(ImageResource_t(1)));
    EXPECT_EQ(Zt_String("own.png"), rkManager.GetImagePath(ImageResource_t(3)));
    // Read again, the longer list brings the image back to its holder.
    EXPECT_TRUE(rkManager.RegisterImageResourcesFromFile(Zt_String("long.xml")));
    // The holder of ID 2 has not asked again since its first request, so the load found here comes
    // from reading the list alone.
    const Journal_t kBack = TakeJournal();
    EXPECT_NE(std::find(kBack.begin(), kBack.end(), "LoadImg(2, img2.png)"), kBack.end());
    TakeLog();
}
