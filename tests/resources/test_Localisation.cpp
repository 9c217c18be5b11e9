/*
 * Checks how language files become numbered texts and how those texts are changed, formatted with
 * fragments, written back and reported when something is wrong. Line n of a file becomes the text
 * with ID n, and slot 0 is not filled from the file. Tests of notification, file names and error
 * reporting go through the shared handler, which catches a failed load; tests of slots and
 * exceptions use a local table, which throws. Files are written to the scratch directory first and
 * then loaded by relative name, and the log is cleared just before the step whose messages are
 * compared.
 */
#include "ServiceFileTest.h"

#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUILocalisationTable.h"
#include "zt/CGUIException.h"

namespace
{
// A plain cast without a range check, so tests can also form IDs that no table holds, such as -1.
TextResource_t ID(int iID)
{
    return static_cast<TextResource_t>(iID);
}

// A fresh handler in the registry for each test.
class LocalisationTest : public ServiceFileTest
{
protected:
    // The old handler has to go before the observer is added, or the observer would be registered
    // with the instance that is about to be deleted.
    void SetUp() override
    {
        ServiceFileTest::SetUp();
        CGUILocalisationHandler::DeleteInstance();
        Handler().AddObserver(&m_kObserver);
    }
    // The handler holds a pointer to m_kObserver, so it is deleted while that member still exists,
    // and before the base class clears up.
    void TearDown() override
    {
        CGUILocalisationHandler::DeleteInstance();
        ServiceFileTest::TearDown();
    }

    static CGUILocalisationHandler& Handler()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
    // Gives "" both for an empty text and for an ID without a text. Tests that must tell the two
    // apart ask a table, whose GetText returns null for the latter.
    static std::string Text(int iID) { return Std(Handler().GetText(ID(iID))); }

    CountingObserver m_kObserver;
};
} // namespace

TEST_F(LocalisationTest, LanguageFileLinesBecomeTextsByLineNumber)
{
    // BOM, CR LF, a lone CR inside a text, an escaped line feed, an empty line, no final line end.
    WriteFile("de.lng", "\xEF\xBB\xBF"
                        "Hallo\r\n"
                        "a\rb\n"
                        "zwei\\nZeilen\r\n"
                        "\r\n"
                        "\xC3\xA4nde");
    Handler().LoadLocalisationFile(Zt_String("de.lng"));

    EXPECT_EQ("Hallo", Text(1));
    // Only a line feed, with or without a CR before it, ends a line; the lone CR stays part of the
    // text.
    EXPECT_EQ("a\rb", Text(2));
    EXPECT_EQ("zwei\nZeilen", Text(3));
    EXPECT_EQ("", Text(4));
    EXPECT_EQ("\xC3\xA4nde", Text(5));
    EXPECT_EQ("", Text(0));
    // Five lines need the IDs 0 to 5. The table starts with one slot and grows by ten, so it ends
    // at 11.
    EXPECT_EQ(11u, Handler().GetNOFLocalisationTexts());
    EXPECT_EQ(1u, m_kObserver.m_uiCount);
    EXPECT_EQ("de.lng", Std(Handler().GetLocalisationFilename()));
}

// A shorter language file empties the lines the one before it had and it lacks, in one line; the
// application's texts stay.
TEST_F(LocalisationTest, TableGrowsInStepsOfTenAndAShorterFileKeepsAndNamesTheLinesItLacks)
{
    std::string kLong;
    for (int i = 1; i <= 25; ++i)
    {
        kLong += "t" + std::to_string(i) + "\n";
    }
    WriteFile("long.lng", kLong);
    WriteFile("short.lng", "x1\r\nx2\r\nx3\r\n");

    CGUILocalisationTable kTable;
    kTable.LoadLocalisationFile(Zt_String("long.lng"));
    // 25 lines take three steps of ten on top of the first slot: 1 + 30 = 31, so the last valid ID
    // is 30.
    EXPECT_EQ(31u, kTable.GetNOFLocalisationTexts());
    EXPECT_EQ(25u, kTable.GetNOFReadTextResources());
    ASSERT_NE(nullptr, kTable.GetText(ID(25)));
    EXPECT_EQ("t25", Std(*kTable.GetText(ID(25))));
    // The spare slots of the last step are valid IDs, but have no text until one is set.
    for (int i = 26; i <= 30; ++i)
    {
        EXPECT_TRUE(kTable.IsValidID(ID(i)));
        EXPECT_EQ(nullptr, kTable.GetText(ID(i))) << i;
    }
    EXPECT_FALSE(kTable.IsValidID(ID(31)));
    EXPECT_FALSE(kTable.IsValidID(ID(-1)));

    // Two texts that do not come from the file: one replaces a line the shorter file lacks, the
    // other takes the first free slot after the 25 lines.
    kTable.SetText(ID(20), Zt_String("mine"));
    EXPECT_EQ(ID(26), kTable.AddDynamicText(Zt_String("added")));
    m_kTrace.m_kLines.clear();
    kTable.LoadLocalisationFile(Zt_String("short.lng"));
    EXPECT_EQ(3u, kTable.GetNOFReadTextResources());
    EXPECT_EQ("x3", Std(*kTable.GetText(ID(3))));
    // IDs 4 to 25 are beyond the three lines of the new file and keep what they held, which for ID
    // 20 is the text set by hand.
    for (int i = 4; i <= 25; ++i)
    {
        ASSERT_NE(nullptr, kTable.GetText(ID(i))) << i;
        EXPECT_EQ(i == 20 ? "mine" : "t" + std::to_string(i), Std(*kTable.GetText(ID(i)))) << i;
    }
    EXPECT_EQ("mine", Std(*kTable.GetText(ID(20))));
    EXPECT_EQ("added", Std(*kTable.GetText(ID(26))));
    EXPECT_EQ(31u, kTable.GetNOFLocalisationTexts());
    // The range runs from the first ID the new file lacks to the last one the earlier file filled.
    // The added text at 26 came from no file and is not named.
    EXPECT_EQ(
        std::vector<std::string>{"ERROR: CGUILocalisationTable::LoadLocalisationFile: The language file '" +
                                 m_kDir +
                                 "/short.lng' holds 3 texts, fewer than the language before it: IDs 4 "
                                 "to 25 have no text in it and keep the texts of the language before it.\n"},
        m_kTrace.m_kLines);

    // Read again, it lacks nothing more.
    m_kTrace.m_kLines.clear();
    // The comparison is with the file read last, which now has three lines as well, so nothing is
    // reported although IDs 4 to 25 still hold older texts.
    kTable.LoadLocalisationFile(Zt_String("short.lng"));
    EXPECT_EQ(std::vector<std::string>(), m_kTrace.m_kLines);
}

// Sized at once, the table still ends where growth in steps of ten would have left it, and
// writing many lines back keeps every one under its ID.
TEST_F(LocalisationTest, ManyLinesLoadAndWriteBackUnderTheirIDs)
{
    const unsigned int uiLines = 98304;
    WriteFile("feeds.lng", std::string(uiLines - 1, '\n') + "last");
    CGUILocalisationTable kTable;
    kTable.LoadLocalisationFile(Zt_String("feeds.lng"));
    EXPECT_EQ(uiLines, kTable.GetNOFReadTextResources());
    // The line count rounded up to a multiple of ten, plus slot 0: 98304 gives 98310 + 1 = 98311.
    EXPECT_EQ(1 + 10 * ((uiLines + 9) / 10), kTable.GetNOFLocalisationTexts());
    // An empty line is a text of length zero, not a missing one, so the pointer can be followed.
    EXPECT_EQ("", Std(*kTable.GetText(ID(uiLines - 1))));
    EXPECT_EQ("last", Std(*kTable.GetText(ID(uiLines))));

    ASSERT_TRUE(kTable.WriteLocalisationFile(ZPath("back.lng")));
    CGUILocalisationTable kBack;
    kBack.LoadLocalisationFile(Zt_String("back.lng"));
    // Writing covers every slot but 0, the six spare ones after "last" included. So 98310 lines
    // come back from 98311 slots.
    EXPECT_EQ(kTable.GetNOFLocalisationTexts(), kBack.GetNOFReadTextResources() + 1);
    EXPECT_EQ("last", Std(*kBack.GetText(ID(uiLines))));
}

TEST_F(LocalisationTest, LngIsAppendedOnlyToNamesWithoutADot)
{
    WriteFile("en.lng", "english");
    // Here the dot is in the folder's name, and it is enough: the file is found without an
    // extension.
    WriteFile("dir.v2/fr", "francais");

    Handler().LoadLocalisationFile(Zt_String("en"));
    EXPECT_EQ("english", Text(1));
    // The handler keeps the name as it was given, without the extension added for opening.
    EXPECT_EQ("en", Std(Handler().GetLocalisationFilename()));

    Handler().LoadLocalisationFile(Zt_String("dir.v2/fr"));
    EXPECT_EQ("francais", Text(1));
    EXPECT_EQ("dir.v2/fr", Std(Handler().GetLocalisationFilename()));
    EXPECT_EQ(2u, m_kObserver.m_uiCount);

    // The dots of "./" and ".." steps spell the way to the name, which has none.
    const std::string kFolder = m_kDir.substr(m_kDir.rfind('/') + 1);
    for (const std::string& rkSpelling :
         {std::string("./en"), std::string("sub/../en"), "../" + kFolder + "/en"})
    {
        // Loading the other file first makes sure that "english" can only come from the spelling
        // under test, not from the round before.
        Handler().LoadLocalisationFile(Zt_String("dir.v2/fr"));
        m_kTrace.m_kLines.clear();
        Handler().LoadLocalisationFile(Zt_String(rkSpelling.c_str()));
        EXPECT_EQ("english", Text(1)) << rkSpelling;
        EXPECT_EQ(rkSpelling, Std(Handler().GetLocalisationFilename()));
        EXPECT_EQ(std::vector<std::string>(), m_kTrace.m_kLines) << rkSpelling;
    }
}

TEST_F(LocalisationTest, MissingFileDeletesTheTableAndNotifiesOnce)
{
    WriteFile("en.lng", "one\ntwo");
    Handler().LoadLocalisationFile(Zt_String("en"));
    // The successful load has already notified once; only the failing one is to be counted.
    m_kObserver.m_uiCount = 0;

    Handler().LoadLocalisationFile(Zt_String("missing"));

    EXPECT_EQ(1u, m_kObserver.m_uiCount);
    // Not even slot 0 is left, unlike in a new table, so ID 0 is invalid too.
    EXPECT_EQ(0u, Handler().GetNOFLocalisationTexts());
    EXPECT_FALSE(Handler().IsValidID(ID(0)));
    EXPECT_EQ("", Text(1));
    // The name is still that of the last file that was loaded, although its texts are gone.
    EXPECT_EQ("en", Std(Handler().GetLocalisationFilename()));
    EXPECT_TRUE(Logged("ERROR: CGUILocalisationTable::LoadLocalisationFile: Could not open language file: '" +
                       m_kDir + "/missing.lng'.\n"));

    // The table itself reports the failure to its caller.
    CGUILocalisationTable kTable;
    // The handler call above returned normally for the same failure; without the handler the
    // exception reaches the caller.
    EXPECT_THROW(kTable.LoadLocalisationFile(Zt_String("missing.lng")), CGUIException);
    EXPECT_EQ(0u, kTable.GetNOFLocalisationTexts());
}

// A language file that is not there is named in one line, ended by where its name was read; its
// texts' users then show the dummy text without a line each, until a language file is read.
TEST_F(LocalisationTest, AMissingFileIsOneLineThatStandsForAllItsTexts)
{
    // Begins with a space because it is put straight after the full stop of the message.
    const Zt_String kWhere(" It is named in \"C.xml\" (line 3).");
    Handler().LoadLocalisationFile(Zt_String("missing"), kWhere);
    EXPECT_EQ(std::vector<std::string>{"ERROR: CGUILocalisationTable::LoadLocalisationFile: Could not open "
                                       "language file: '" +
                                       m_kDir + "/missing.lng'. It is named in \"C.xml\" (line 3).\n"},
              m_kTrace.m_kLines);
    m_kTrace.m_kLines.clear();
    // After a failed load the handler swallows such reports, since the one line about the file
    // already stands for them.
    Handler().ReportInvalidTextID(Zt_String("user of text 1\n"));
    EXPECT_TRUE(m_kTrace.m_kLines.empty()) << ::testing::PrintToString(m_kTrace.m_kLines);

    WriteFile("en.lng", "one");
    Handler().LoadLocalisationFile(Zt_String("en"), kWhere);
    // A successful load ends the silence. The log still holds this one line only, so the load
    // itself wrote nothing.
    Handler().ReportInvalidTextID(Zt_String("user of text 2\n"));
    EXPECT_EQ(std::vector<std::string>{"ERROR: user of text 2\n"}, m_kTrace.m_kLines);
}

// A file that is not UTF-8 is named once. A UTF-16 file's texts come out empty; in a UTF-8 file each
// byte that is not UTF-8 is the replacement character U+FFFD, and every letter around it is kept.
TEST_F(LocalisationTest, AFileThatIsNotUTF8IsNamedInOneLine)
{
    // The start shared by the expected messages. The cases load "x", so the name appears with .lng
    // added.
    const std::string kFile =
        "ERROR: CGUILocalisationTable::LoadLocalisationFile: The language file '" + m_kDir + "/x.lng'";
    const std::string kMark = "\xEF\xBF\xBD";
    const struct
    {
        const char* pcWhat;
        // The UTF-16 cases pass their length, 14, because the zero bytes in them would otherwise
        // end the string early.
        std::string kBytes;
        // Left empty where the file must load without a message.
        std::vector<std::string> kLines;
        std::vector<std::string> kTexts;
    } akCases[] = {
        {"UTF-16, little-endian",
         std::string("\xFF\xFEH\0i\0\r\0\n\0y\0o\0", 14),
         {kFile + " is UTF-16 (byte order mark FF FE); language files are read as UTF-8.\n"},
         {"", ""}},
        {"UTF-16, big-endian",
         std::string("\xFE\xFF\0H\0i\0\r\0\n\0y\0o", 14),
         {kFile + " is UTF-16 (byte order mark FE FF); language files are read as UTF-8.\n"},
         {"", ""}},
        // A sequence cut short, a byte that starts none, a well-formed line, an overlong form.
        {"lines of Latin-1 and broken sequences",
         "ok\nCaf\xE9\n\xA0x\r\n\xC3\xA4 \xF0\x9F\x98\x80\n\xC0\xAF",
         {kFile + " holds bytes that are not UTF-8 in 3 lines, the first line 2; language files are read as "
                  "UTF-8.\n"},
         {"ok", "Caf" + kMark, kMark + "x", "\xC3\xA4 ", kMark + kMark}},
        {"one such line",
         "ok\n\xFF",
         {kFile + " holds bytes that are not UTF-8 in 1 line, the first line 2; "
                  "language files are read as UTF-8.\n"},
         {"ok", kMark}},
        {"a Latin-1 line in the middle of a word",
         "Gr\xFC\xDF"
         "e button",
         {kFile + " holds bytes that are not UTF-8 in 1 line, the first line 1; "
                  "language files are read as UTF-8.\n"},
         {"Gr" + kMark + kMark + "e button"}},
        {"UTF-8 with its byte order mark",
         "\xEF\xBB\xBFok\n\xE2\x82\xAC \xF4\x8F\xBF\xBF",
         {},
         {"ok", "\xE2\x82\xAC "}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        // The same file is overwritten in each round. The case with two lines follows one with
        // five, which without the cut below would add the message about a shorter file.
        WriteFile("x.lng", rkCase.kBytes);
        // Each case's file alone: not read over the texts of the case before.
        Handler().SetNOFLocalisationTexts(1);
        m_kTrace.m_kLines.clear();
        Handler().LoadLocalisationFile(Zt_String("x"));
        EXPECT_EQ(rkCase.kLines, m_kTrace.m_kLines);
        for (size_t i = 0; i < rkCase.kTexts.size(); ++i)
        {
            EXPECT_EQ(rkCase.kTexts[i], Text(static_cast<int>(i) + 1)) << "text " << i + 1;
        }
    }
}

TEST_F(LocalisationTest, FragmentsFillTheFirstMatchingPlaceholder)
{
    const TextResource_t eID = Handler().AddDynamicText(Zt_String("{2} und {1} und {2} und {3}"));
    Handler().RegisterTextFragments(eID, 3);
    // Registering alone changes nothing: a placeholder stays as written until its fragment is set.
    EXPECT_EQ("{2} und {1} und {2} und {3}", Std(Handler().GetText(eID)));

    // Fragment indexes start at 0 and placeholders at 1, so index 0 fills {1} and index 1 fills
    // {2}.
    Handler().SetTextFragment(eID, 0, Zt_String("A"), false);
    Handler().SetTextFragment(eID, 1, Zt_String("B"), true);
    const Zt_String& rkFormatted = Handler().GetText(eID);
    // Each fragment is used once, so the second {2} stays, as does {3}, whose fragment was never
    // set.
    EXPECT_EQ("B und A und {2} und {3}", Std(rkFormatted));
    // Only the call that passed true has notified the observer.
    EXPECT_EQ(1u, m_kObserver.m_uiCount);

    // A reference handed out earlier follows the next formatting instead of dangling.
    Handler().SetTextFragment(eID, 1, Zt_String("a much longer fragment than before"), false);
    const Zt_String& rkAgain = Handler().GetText(eID);
    // The formatted text is rebuilt in the same string object, so the address stays the same even
    // when the content grows.
    EXPECT_EQ(&rkFormatted, &rkAgain);
    EXPECT_EQ("a much longer fragment than before und A und {2} und {3}", Std(rkFormatted));

    Handler().UnregisterTextFragments(eID);
    // Formatting works on a copy, so the stored text still has its placeholders and shows again
    // once the fragments are gone.
    EXPECT_EQ("{2} und {1} und {2} und {3}", Std(Handler().GetText(eID)));

    // Fragments of an ID without a text give no text.
    const TextResource_t eEmpty = Handler().AddDynamicText(Zt_String("x"));
    // Freeing removes the text but leaves the ID valid, which is why fragments can still be
    // registered for it.
    Handler().FreeDynamicText(eEmpty);
    Handler().RegisterTextFragments(eEmpty, 1);
    Handler().SetTextFragment(eEmpty, 0, Zt_String("y"), false);
    EXPECT_EQ("", Std(Handler().GetText(eEmpty)));
}

TEST_F(LocalisationTest, DynamicTextsReuseFreedSlots)
{
    CGUILocalisationTable kTable;
    for (int i = 1; i <= 9; ++i)
    {
        // A new table hands out IDs from 1 on, not 0. Nine texts fit into the first step of ten,
        // which leaves ID 10 free.
        EXPECT_EQ(ID(i), kTable.AddDynamicText(Zt_String(("d" + std::to_string(i)).c_str())));
    }
    EXPECT_EQ(11u, kTable.GetNOFLocalisationTexts());
    kTable.FreeDynamicText(ID(7));
    EXPECT_TRUE(kTable.IsValidID(ID(7)));
    EXPECT_EQ(nullptr, kTable.GetText(ID(7)));
    // The freed slot in the middle is taken before the unused ID 10.
    EXPECT_EQ(ID(7), kTable.AddDynamicText(Zt_String("again\\n")));
    // Dynamic texts are stored as given.
    EXPECT_EQ("again\\n", Std(*kTable.GetText(ID(7))));
    EXPECT_EQ(ID(10), kTable.AddDynamicText(Zt_String("d10")));
    // ID 10 was the last free slot, so this text makes the table grow from 11 to 21.
    EXPECT_EQ(ID(11), kTable.AddDynamicText(Zt_String("d11")));
    EXPECT_EQ(21u, kTable.GetNOFLocalisationTexts());

    kTable.DeleteLocalisationTable();
    // A deleted table has no slots at all, so numbering starts at 0 and the first step gives 10
    // slots instead of 11.
    EXPECT_EQ(ID(0), kTable.AddDynamicText(Zt_String("first")));
    EXPECT_EQ(10u, kTable.GetNOFLocalisationTexts());
}

TEST_F(LocalisationTest, TextsStayInPlaceWhileTheTableGrowsAndShrinkingEmptiesTheCut)
{
    CGUILocalisationTable kTable;
    const TextResource_t eFirst = kTable.AddDynamicText(Zt_String("first"));
    // The pointer is kept across growth and cuts below; it stays valid only because the table
    // never moves its text objects.
    const Zt_String* pkFirst = kTable.GetText(eFirst);
    ASSERT_NE(nullptr, pkFirst);
    // Adding a text that lives in the table while it grows many times over.
    for (int i = 0; i < 300; ++i)
    {
        // The argument refers to a text inside the table, so growing must not destroy it before it
        // has been copied.
        kTable.AddDynamicText(*pkFirst);
    }
    EXPECT_EQ(pkFirst, kTable.GetText(eFirst));
    EXPECT_EQ("first", Std(*pkFirst));
    // The first text has ID 1, and 300 more follow it.
    EXPECT_EQ("first", Std(*kTable.GetText(ID(301))));

    kTable.RegisterTextFragments(ID(200), 2);
    kTable.SetTextFragment(ID(200), 0, Zt_String("x"));
    // Leaves the IDs 0 to 149, so ID 200 is cut together with its fragments.
    ASSERT_TRUE(kTable.SetNOFLocalisationTexts(150));
    EXPECT_FALSE(kTable.IsValidID(ID(150)));
    EXPECT_EQ(pkFirst, kTable.GetText(eFirst));
    // Slots that come back after a cut are empty, fragments included.
    ASSERT_TRUE(kTable.SetNOFLocalisationTexts(400));
    EXPECT_EQ(nullptr, kTable.GetText(ID(200)));
    EXPECT_EQ(nullptr, kTable.GetText(ID(399)));
    EXPECT_EQ("first", Std(*kTable.GetText(ID(149))));
    // If the fragment "x" had survived the cut, this placeholder would be filled with it.
    kTable.SetText(ID(200), Zt_String("{1}"));
    EXPECT_EQ("{1}", Std(*kTable.GetText(ID(200))));
    // No fragments are left behind, so registering them again is not refused.
    m_kTrace.m_kLines.clear();
    kTable.RegisterTextFragments(ID(200), 1);
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
    kTable.SetTextFragment(ID(200), 0, Zt_String("y"));
    EXPECT_EQ("y", Std(*kTable.GetText(ID(200))));
}

TEST_F(LocalisationTest, SetTextReplacesEscapesAndNotifiesOnRequest)
{
    Handler().SetNOFLocalisationTexts(3);
    // SetText turns the two characters \n into a line feed, as loading a file does; AddDynamicText
    // does not.
    Handler().SetText(ID(2), Zt_String("a\\nb"), false);
    EXPECT_EQ("a\nb", Text(2));
    // Neither resizing the table nor setting a text with false notifies.
    EXPECT_EQ(0u, m_kObserver.m_uiCount);
    Handler().SetText(ID(2), Zt_String("c"), true);
    EXPECT_EQ("c", Text(2));
    EXPECT_EQ(1u, m_kObserver.m_uiCount);

    // Shrinking deletes what lies beyond; growing adds empty slots.
    Handler().SetNOFLocalisationTexts(2);
    EXPECT_FALSE(Handler().IsValidID(ID(2)));
    Handler().SetNOFLocalisationTexts(4);
    // ID 2 is back as a new slot; the "c" it held before the cut is lost.
    EXPECT_EQ("", Text(2));
}

TEST_F(LocalisationTest, InvalidIDsAreLoggedAndThrown)
{
    CGUILocalisationTable kTable;
    // The valid IDs are 0 to 2, which makes 3 the first invalid one.
    kTable.SetNOFLocalisationTexts(3);
    const struct
    {
        const char* pcMessage;
        // A plain function pointer is enough because the lambdas capture nothing; the table is
        // passed in. They all work on the same table, so what one case registers is still there
        // for the next.
        void (*pfCall)(CGUILocalisationTable&);
    } akCases[] = {
        {"CGUILocalisationTable::SetText: Invalid text ID 3.\n",
         [](CGUILocalisationTable& rkTable) { rkTable.SetText(ID(3), Zt_String("x")); }},
        {"CGUILocalisationTable::FreeDynamicText: Invalid text ID -1.\n",
         [](CGUILocalisationTable& rkTable) { rkTable.FreeDynamicText(ID(-1)); }},
        {"CGUILocalisationTable::RegisterTextFragments: Invalid text ID 5.\n",
         [](CGUILocalisationTable& rkTable) { rkTable.RegisterTextFragments(ID(5), 2); }},
        {"CGUILocalisationTable::UnregisterTextFragment: Invalid text ID 3.\n",
         [](CGUILocalisationTable& rkTable) { rkTable.UnregisterTextFragments(ID(3)); }},
        {"CGUILocalisationTable::SetTextFragment: Invalid text ID 4.\n",
         [](CGUILocalisationTable& rkTable) { rkTable.SetTextFragment(ID(4), 0, Zt_String("x")); }},
        {"CGUILocalisationTable::SetTextFragment: No registered Fragments for 1.\n",
         [](CGUILocalisationTable& rkTable) { rkTable.SetTextFragment(ID(1), 0, Zt_String("x")); }},
        {"CGUILocalisationTable::SetTextFragment: Invalid text ID 2.\n",
         [](CGUILocalisationTable& rkTable)
         {
             // Two fragments have the indexes 0 and 1. The text ID is valid here, and it is the
             // index 2 that is refused, with the message used for an invalid ID. The registration
             // stays in the table and is needed again after the loop.
             rkTable.RegisterTextFragments(ID(2), 2);
             rkTable.SetTextFragment(ID(2), 2, Zt_String("x"));
         }},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcMessage);
        m_kTrace.m_kLines.clear();
        EXPECT_THROW(kCase.pfCall(kTable), CGUIException);
        EXPECT_TRUE(Logged(std::string("ERROR: ") + kCase.pcMessage));
    }

    // Registering twice and unregistering nothing are only logged.
    m_kTrace.m_kLines.clear();
    // ID 2 has its two fragments from the last case above, so this request for five is refused and
    // only logged.
    kTable.RegisterTextFragments(ID(2), 5);
    kTable.UnregisterTextFragments(ID(1));
    // Registering zero fragments leaves nothing registered, so the call after it logs the same
    // message as the one before: two in all.
    kTable.RegisterTextFragments(ID(1), 0);
    kTable.UnregisterTextFragments(ID(1));
    EXPECT_TRUE(
        Logged("CGUILocalisationTable::RegisterTextFragments: TextFragments already registered for text "
               "ID 2.\n"));
    EXPECT_EQ(2u,
              CountLogged("CGUILocalisationTable::UnregisterTextFragment: No TextFragments registered for "
                          "text ID 1.\n"));
    // The first registration's two slots are still there.
    EXPECT_THROW(kTable.SetTextFragment(ID(2), 2, Zt_String("x")), CGUIException);
}

TEST_F(LocalisationTest, WrittenFileReadsBackUnderTheSameIDs)
{
    CGUILocalisationTable kTable;
    // IDs 0 to 4, of which 0 and 2 are given no text.
    kTable.SetNOFLocalisationTexts(5);
    kTable.SetText(ID(1), Zt_String("first"));
    kTable.SetText(ID(3), Zt_String("two\\nlines"));
    kTable.SetText(ID(4), Zt_String("\xC3\xBC", 0, Zt_String::eUTF8));

    ASSERT_TRUE(kTable.WriteLocalisationFile(ZPath("out.lng")));
    // ID 0 is not written. ID 2 becomes an empty line, without which the later texts would move
    // down by one ID. The line feed inside ID 3 is written as \n again, so that one text stays on
    // one line.
    EXPECT_EQ("\xEF\xBB\xBF"
              "first\r\n\r\ntwo\\nlines\r\n\xC3\xBC\r\n",
              ReadFile("out.lng"));

    CGUILocalisationTable kRead;
    kRead.LoadLocalisationFile(Zt_String("out.lng"));
    // The line end after the last text does not open a fifth line.
    EXPECT_EQ(4u, kRead.GetNOFReadTextResources());
    EXPECT_EQ("first", Std(*kRead.GetText(ID(1))));
    // A slot without a text does not come back as null: its empty line is read as an empty text.
    EXPECT_EQ("", Std(*kRead.GetText(ID(2))));
    EXPECT_EQ("two\nlines", Std(*kRead.GetText(ID(3))));
    EXPECT_EQ("\xC3\xBC", Std(*kRead.GetText(ID(4))));
}

TEST_F(LocalisationTest, UnwritableFileLogsBothMessagesAndThrows)
{
    CGUILocalisationTable kTable;
    // The folders in this path do not exist, so the file cannot be created.
    const Zt_String kName = ZPath("no/such/dir/out.lng");
    EXPECT_THROW(kTable.WriteLocalisationFile(kName), CGUIException);
    const std::string kStdName = Path("no/such/dir/out.lng");
    // Two messages are expected for one failure, first about opening the file and then about
    // writing it as a whole. The caller gets an exception, not the false that the return type
    // would allow.
    EXPECT_TRUE(Logged("ERROR: CGUILocalisationTable::WriteLocalisationFile: Could not open file '" +
                       kStdName + "'.\n"));
    EXPECT_TRUE(Logged("ERROR: CGUILocalisationTable::WriteLocalisationFile: Could not write text resources "
                       "file '" +
                       kStdName + "'.\n"));
}
