/*
 * Tests the global property list: 19 built-in properties with the IDs -18 to 0 and dynamic ones
 * from 1 upwards, with their values, observers and XML files. The tests reach the one shared list
 * through Props(), and the fixture deletes it before and after each test, so values and observers
 * do not pass from one test to the next. Several file tests fill the list, write it, delete the
 * instance and read the file back, since the old values would otherwise hide a read that did
 * nothing. Failures are judged by the lines kept in m_kTrace as well as by the values.
 */
#include "ServiceFileTest.h"
#include "support/StreamTestSupport.h"

#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "core/CGUISubject.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "zt/CGUIException.h"

#include <vector>

namespace
{
// Lets the tests count through IDs as plain ints and also form numbers that name no property, such
// as -19.
GlobalProperty_t ID(int iID)
{
    return static_cast<GlobalProperty_t>(iID);
}

// kText comes by value, so the caller's text stays as it is. Just the first match is replaced. A
// missing kFrom marks the test as failed, but EXPECT does not leave the function, so the text
// still comes back unchanged.
std::string ReplaceOnce(std::string kText, const std::string& kFrom, const std::string& kTo)
{
    const size_t uiAt = kText.find(kFrom);
    EXPECT_NE(std::string::npos, uiAt) << kFrom;
    if (uiAt != std::string::npos)
    {
        kText.replace(uiAt, kFrom.size(), kTo);
    }
    return kText;
}

// A fresh service in the registry and the XML stream forms for each test.
class PropertiesTest : public ServiceFileTest
{
protected:
    void SetUp() override
    {
        // The base is set up first and taken down last, so the list is deleted while the base's
        // services are in place.
        ServiceFileTest::SetUp();
        CGUIProperties::DeleteInstance();
    }
    void TearDown() override
    {
        CGUIProperties::DeleteInstance();
        // These two switches belong to the resource manager, so deleting the property list does
        // not reset them. FileNameGetsSuffixAndPrefixWhenAsked turns both on, and they would
        // change how later tests look up their file names.
        Resources().SetPredictResourceFileExtension(false);
        Resources().SetAddResourceFilePrefix(false);
        ServiceFileTest::TearDown();
    }

    static CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }
    static CGUIResourceManager& Resources()
    {
        return CGUIComponentManager::GetInstance().GetResourceManager();
    }

    // Gives each built-in property a value of its own, of varied types.
    static void SetDistinctBuiltIns()
    {
        // i + 18 picks the type, so the types repeat every five IDs. -18 gets the integer -18 *
        // 1000 - 7 = -18007, -17 the float 0.25 * -17 = -4.25, -16 the text "text -16", -15 the
        // colour 0xFF000055 (100 - 15 = 85) and -14 the bool true. The tests that read files
        // compare against these numbers, so change both together.
        for (int i = -18; i <= 0; ++i)
        {
            switch ((i + 18) % 5)
            {
            case 0:
                Props().SetGlobalIntegerProperty(ID(i), i * 1000 - 7);
                break;
            case 1:
                Props().SetGlobalFloatProperty(ID(i), 0.25f * static_cast<float>(i));
                break;
            case 2:
                Props().SetGlobalTextProperty(ID(i), Zt_String(("text " + std::to_string(i)).c_str()));
                break;
            case 3:
                Props().SetGlobalColorProperty(ID(i), 0xFF000000u + static_cast<unsigned int>(i + 100));
                break;
            default:
                Props().SetGlobalBoolProperty(ID(i), true);
                break;
            }
        }
    }

    // The list's read and write calls take just a file name, so the stream objects are not handed
    // to them; having them alive as members is what gives those calls a format. ReadColor is the
    // one call made on the reader directly.
    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
};
} // namespace

TEST_F(PropertiesTest, TypedSettersAndGettersNotifyOnEverySet)
{
    // The IDs -18 to 0 are 19 slots; a fresh list holds no dynamic ones.
    EXPECT_EQ(19u, Props().GetNOFProperties());
    EXPECT_EQ(CGUIValue::TYPE_INT, Props().GetGlobalProperty(ID(-18)).GetType());
    EXPECT_EQ(0, Props().GetGlobalIntegerProperty(ID(0)));

    CountingObserver kObserver;
    Props().AddObserver(ID(-5), &kObserver);
    Props().SetGlobalColorProperty(ID(-5), 0xFF112233u);
    EXPECT_EQ(CGUIValue::TYPE_COLOR, Props().GetGlobalProperty(ID(-5)).GetType());
    EXPECT_EQ(0xFF112233u, Props().GetGlobalColorProperty(ID(-5)));
    // The same colour again still notifies: the list does not compare old and new first, so the
    // count reaches 2.
    Props().SetGlobalColorProperty(ID(-5), 0xFF112233u);
    EXPECT_EQ(2u, kObserver.m_uiCount);

    Props().SetGlobalFloatProperty(ID(-6), 1.5f);
    EXPECT_EQ(CGUIValue::TYPE_FLOAT, Props().GetGlobalProperty(ID(-6)).GetType());
    EXPECT_FLOAT_EQ(1.5f, Props().GetGlobalFloatProperty(ID(-6)));
    // Reading a value as another type converts it: 1.5 loses its fraction and gives 1, and the
    // text "42" further down gives the number 42.
    EXPECT_EQ(1, Props().GetGlobalIntegerProperty(ID(-6)));
    Props().SetGlobalBoolProperty(ID(-1), true);
    EXPECT_TRUE(Props().GetGlobalBoolProperty(ID(-1)));
    Props().SetGlobalTextProperty(ID(-2), Zt_String("42"));
    EXPECT_EQ(CGUIValue::TYPE_STRING, Props().GetGlobalProperty(ID(-2)).GetType());
    EXPECT_EQ(42, Props().GetGlobalIntegerProperty(ID(-2)));
    EXPECT_EQ("42", Std(Props().GetGlobalTextProperty(ID(-2))));
    // The last argument is the type to store, so the string "12" is converted on the way in and
    // the property ends up as an integer.
    Props().SetGlobalProperty(ID(-3), CGUIValue(Zt_String("12"), CGUIValue::TYPE_STRING),
                              CGUIValue::TYPE_INT);
    EXPECT_EQ(CGUIValue::TYPE_INT, Props().GetGlobalProperty(ID(-3)).GetType());
    EXPECT_EQ(12, Props().GetGlobalIntegerProperty(ID(-3)));

    Props().RemoveObserver(ID(-5), &kObserver);
    // The property still changes, but the count stays at 2 because the observer has been taken
    // off.
    Props().SetGlobalIntegerProperty(ID(-5), 1);
    EXPECT_EQ(2u, kObserver.m_uiCount);
}

TEST_F(PropertiesTest, InvalidIDsAreLoggedAndOnlyGetThrows)
{
    // -19 lies one below the lowest ID. 1 is less than the table size of 19, so it is refused only
    // when the slot, 1 + 18 = 19, is compared and not the bare ID. 19 is the table size itself.
    for (int iID : {-19, 19, 1})
    {
        SCOPED_TRACE(iID);
        // Cleared in each round so that a line from an earlier ID cannot satisfy the checks for
        // this one.
        m_kTrace.m_kLines.clear();
        const std::string kID = std::to_string(iID) + ".\n";
        EXPECT_THROW(Props().GetGlobalProperty(ID(iID)), CGUIException);
        EXPECT_TRUE(Logged("ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID " + kID));
        EXPECT_THROW(Props().GetGlobalIntegerProperty(ID(iID)), CGUIException);

        CountingObserver kObserver;
        // None of these four calls returns a value that could tell of the bad ID, so they log it
        // and return; an exception from one of them would fail the test.
        Props().SetGlobalIntegerProperty(ID(iID), 5);
        Props().AddObserver(ID(iID), &kObserver);
        Props().RemoveObserver(ID(iID), &kObserver);
        Props().RemoveDynamicProperty(ID(iID));
        EXPECT_TRUE(Logged("ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID " + kID));
        EXPECT_TRUE(Logged("ERROR: CGUIProperties::AddObserver: Invalid property ID " + kID));
        EXPECT_TRUE(Logged("ERROR: CGUIProperties::RemoveObserver: Invalid property ID " + kID));
        EXPECT_TRUE(Logged("ERROR: CGUIProperties::RemoveDynamicProperty: Invalid property ID " + kID));
    }
    // Setting a property beyond the end must not grow the table.
    EXPECT_EQ(19u, Props().GetNOFProperties());
}

TEST_F(PropertiesTest, DynamicPropertiesTakeTheFirstFreeID)
{
    // With 19 slots all taken, the first addition grows the table by ten to 29 and takes slot 19,
    // which is ID 1. The second fits into the new room, so the count stays at 29. GetNOFProperties
    // therefore counts slots, not properties in use.
    EXPECT_EQ(ID(1), Props().AddDynamicProperty(CGUIValue(7)));
    EXPECT_EQ(29u, Props().GetNOFProperties());
    EXPECT_EQ(ID(2), Props().AddDynamicProperty(CGUIValue(8)));
    EXPECT_EQ(29u, Props().GetNOFProperties());
    EXPECT_EQ(7, Props().GetGlobalIntegerProperty(ID(1)));

    // A reference handed out survives the table growing and the value being replaced.
    const CGUIValue& rkValue = Props().GetGlobalProperty(ID(2));
    // IDs up to 10 fill the 29 slots (10 + 18 = 28 is the last one), so adding 11 grows the table
    // to 39 while rkValue is still held.
    for (int i = 3; i <= 12; ++i)
    {
        EXPECT_EQ(ID(i), Props().AddDynamicProperty(CGUIValue(i)));
    }
    EXPECT_EQ(39u, Props().GetNOFProperties());
    // The type changes from integer to string as well, yet the value must be replaced in place:
    // callers may keep the address.
    Props().SetGlobalTextProperty(ID(2), Zt_String("replaced by a longer text"));
    EXPECT_EQ(&rkValue, &Props().GetGlobalProperty(ID(2)));
    EXPECT_EQ("replaced by a longer text", Std(rkValue.ToString()));

    CountingObserver kObserver;
    Props().AddObserver(ID(1), &kObserver);
    // Removal leaves the slot in the table, so the ID stays valid to read and gives a plain
    // unsigned value instead of an exception.
    Props().RemoveDynamicProperty(ID(1));
    EXPECT_EQ(CGUIValue::TYPE_UINT, Props().GetGlobalProperty(ID(1)).GetType());
    // A freed slot can still be set, but there is no subject left to notify. Setting it does not
    // claim it either: the next addition takes ID 1 all the same.
    Props().SetGlobalIntegerProperty(ID(1), 3);
    EXPECT_EQ(0u, kObserver.m_uiCount);
    EXPECT_EQ(ID(1), Props().AddDynamicProperty(CGUIValue(9)));
    EXPECT_EQ(9, Props().GetGlobalIntegerProperty(ID(1)));
    // Adding notifies nobody, and the old observer went with the old subject.
    EXPECT_EQ(0u, kObserver.m_uiCount);
}

TEST_F(PropertiesTest, FreedIDsAreTakenAgainLowestFirst)
{
    for (int i = 1; i <= 12; ++i)
    {
        ASSERT_EQ(ID(i), Props().AddDynamicProperty(CGUIValue(i)));
    }
    // The cases share one table and build on each other, so their order counts. With 1 to 12 in
    // use, freeing 9, 4 and 2 lets three additions take 2, 4 and 9, and the fourth opens 13. The
    // second case then ends at 14, the third at 15, and so on up to 18.
    const struct
    {
        const char* pcWhat;
        // The order of freeing must not show in the order of reuse. Freeing 5 twice must offer it
        // once: the next additions get 5 and then 16, not 5 again.
        std::vector<int> kRemoved;
        // The IDs the next additions take, in order.
        std::vector<int> kTaken;
    } akCases[] = {
        {"holes freed from the top down", {9, 4, 2}, {2, 4, 9, 13}},
        {"holes freed from the bottom up", {3, 8, 11}, {3, 8, 11, 14}},
        {"one hole freed after a higher one was taken again", {6, 1}, {1, 6, 15}},
        {"a hole freed twice", {5, 5}, {5, 16}},
        // A built-in without its subject is no free slot.
        {"a built-in removed", {-3, 7}, {7, 17}},
        {"the last one freed", {17, 16}, {16, 17, 18}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcWhat);
        for (int iID : rkCase.kRemoved)
        {
            Props().RemoveDynamicProperty(ID(iID));
        }
        for (int iID : rkCase.kTaken)
        {
            EXPECT_EQ(ID(iID), Props().AddDynamicProperty(CGUIValue(iID)));
            // Reading the value back shows that the new property replaced what the freed slot
            // held.
            EXPECT_EQ(iID, Props().GetGlobalIntegerProperty(ID(iID)));
        }
    }
    // The table grew by ten slots at a time, 19 built-ins and 18 dynamic ones now.
    EXPECT_EQ(39u, Props().GetNOFProperties());

    // A fresh start hands out the IDs from 1 again.
    Props().DeInit();
    // DeInit has to come first, to drop the 18 dynamic properties; with them in place the next ID
    // would be 19.
    Props().Init();
    EXPECT_EQ(ID(1), Props().AddDynamicProperty(CGUIValue(1)));
}

TEST_F(PropertiesTest, RemovingABuiltInLeavesItValidWithoutSubject)
{
    CountingObserver kEarly;
    CountingObserver kLate;
    Props().AddObserver(ID(-3), &kEarly);
    // The built-in loses its subject, and kEarly with it, but keeps its ID and falls back to an
    // unsigned 0.
    Props().RemoveDynamicProperty(ID(-3));
    EXPECT_EQ(CGUIValue::TYPE_UINT, Props().GetGlobalProperty(ID(-3)).GetType());
    EXPECT_EQ(0u, Props().GetGlobalProperty(ID(-3)).ToUInt());
    // This ID is valid, so the call is no error, but without a subject there is nothing to attach
    // kLate to. The set below stores 4 and reaches neither observer.
    Props().AddObserver(ID(-3), &kLate);
    Props().SetGlobalIntegerProperty(ID(-3), 4);
    EXPECT_EQ(4, Props().GetGlobalIntegerProperty(ID(-3)));
    EXPECT_EQ(0u, kEarly.m_uiCount);
    EXPECT_EQ(0u, kLate.m_uiCount);
}

TEST_F(PropertiesTest, WrittenFileRestoresTheBuiltInsOnly)
{
    SetDistinctBuiltIns();
    // This one gets ID 1 and must not turn up in the file.
    Props().AddDynamicProperty(CGUIValue(5));
    Props().WriteGlobalPropertiesToFile(ZPath("theme.xml"));
    const std::string kFile = ReadFile("theme.xml");
    EXPECT_NE(std::string::npos, kFile.find("PropID -18"));
    EXPECT_NE(std::string::npos, kFile.find("PropID 0"));
    // The minus sign keeps "PropID -1" and "PropID -18" from matching here, so a hit could come
    // just from an ID above 0 that begins with 1.
    EXPECT_EQ(std::string::npos, kFile.find("PropID 1"));

    // Copies are needed, as references into the list would not outlive the DeleteInstance below.
    std::vector<CGUIValue> kWritten;
    for (int i = -18; i <= 0; ++i)
    {
        kWritten.push_back(Props().GetGlobalProperty(ID(i)));
    }
    CGUIProperties::DeleteInstance();
    CountingObserver kObserver;
    // The observers go onto the new instance, since those of the old one went with it. One
    // observer serves all 19 IDs, so a count of 19 after the read fits one notification per
    // property.
    for (int i = -18; i <= 0; ++i)
    {
        Props().AddObserver(ID(i), &kObserver);
    }
    Props().ReadGlobalPropertiesFromFile(Zt_String("theme.xml"));
    EXPECT_EQ(19u, kObserver.m_uiCount);
    EXPECT_EQ(19u, Props().GetNOFProperties());
    EXPECT_EQ("theme.xml", Std(Props().GetPropertyFilename()));

    for (int i = -18; i <= 0; ++i)
    {
        SCOPED_TRACE(i);
        const CGUIValue& rkRead = Props().GetGlobalProperty(ID(i));
        // Adding 18 turns the IDs -18 to 0 into the positions 0 to 18.
        const CGUIValue& rkWanted = kWritten[static_cast<size_t>(i + 18)];
        EXPECT_EQ(rkWanted.GetType(), rkRead.GetType());
        EXPECT_TRUE(rkWanted == rkRead);
    }
}

TEST_F(PropertiesTest, PropertiesBeyondTheBuiltInsBecomeDynamic)
{
    Props().WriteGlobalPropertiesToFile(ZPath("base.xml"));
    std::string kFile = ReadFile("base.xml");
    // Two more properties after the 19 built-ins: IDs 1 and 2.
    const size_t uiBlockStart = kFile.find("<GlobalProp>");
    const size_t uiBlockEnd = kFile.find("</GlobalProp>") + std::string("</GlobalProp>\n").size();
    ASSERT_NE(std::string::npos, uiBlockStart);
    std::string kBlock = kFile.substr(uiBlockStart, uiBlockEnd - uiBlockStart);
    // The list is still at its defaults, so the first property holds 0; 77 makes the copies
    // recognisable.
    kBlock = ReplaceOnce(kBlock, "<PropertyValue>0</PropertyValue>", "<PropertyValue>77</PropertyValue>");
    // The count has to grow along with the blocks: 19 + 2 = 21.
    kFile = ReplaceOnce(kFile, "<PropertyCount>19</PropertyCount>", "<PropertyCount>21</PropertyCount>");
    // Both copies are the same text, so it is their position behind the 19 built-ins that makes
    // them 1 and 2, not anything written in them.
    kFile = ReplaceOnce(kFile, "</Properties>", kBlock + kBlock + "</Properties>");
    WriteFile("extra.xml", kFile);

    Props().ReadGlobalPropertiesFromFile(Zt_String("extra.xml"));
    // Two properties more than the built-ins grow the table by a whole step of ten.
    EXPECT_EQ(29u, Props().GetNOFProperties());
    EXPECT_EQ(77, Props().GetGlobalIntegerProperty(ID(1)));
    EXPECT_EQ(77, Props().GetGlobalIntegerProperty(ID(2)));
    EXPECT_EQ(ID(3), Props().AddDynamicProperty(CGUIValue(1)));
}

// Ctrl-C stops the read at its next element: the file is not blamed, and nothing more is read.
TEST_F(PropertiesTest, AReadStoppedForTheProgramsEndNamesNoFault)
{
    SetDistinctBuiltIns();
    Props().WriteGlobalPropertiesToFile(ZPath("base.xml"));
    CGUIProperties::DeleteInstance();
    m_kTrace.m_kLines.clear();
    // The stop is set on the class, not on a reader, and has to be lifted again with
    // ResumeLoading, or the reads of later tests would end early too.
    CGUIStreamReader::StopLoading();
    Props().ReadGlobalPropertiesFromFile(Zt_String("base.xml"));
    CGUIStreamReader::ResumeLoading();
    EXPECT_TRUE(m_kTrace.m_kLines.empty()) << ::testing::PrintToString(m_kTrace.m_kLines);
    // The file holds -18007 for this ID; 0 shows that the first property was not reached.
    EXPECT_EQ(0, Props().GetGlobalIntegerProperty(ID(-18)));
    EXPECT_EQ("", Std(Props().GetPropertyFilename()));
}

TEST_F(PropertiesTest, RefusedFilesChangeNothingAndAreNotRemembered)
{
    SetDistinctBuiltIns();
    Props().WriteGlobalPropertiesToFile(ZPath("good.xml"));
    const std::string kGood = ReadFile("good.xml");
    // One version below the expected 2 and one above it: older files are refused just like newer
    // ones.
    for (int iVersion : {1, 3})
    {
        WriteFile("v" + std::to_string(iVersion) + ".xml",
                  ReplaceOnce(kGood, "<FileVersion>2</FileVersion>",
                              "<FileVersion>" + std::to_string(iVersion) + "</FileVersion>"));
    }
    // Without this the list would still hold -18007, and a refused file could not be told from one
    // that was read.
    CGUIProperties::DeleteInstance();

    for (int iVersion : {1, 3})
    {
        SCOPED_TRACE(iVersion);
        m_kTrace.m_kLines.clear();
        Props().ReadGlobalPropertiesFromFile(Zt_String(("v" + std::to_string(iVersion) + ".xml").c_str()));
        // One line, at the version's line, saying the list is not read.
        EXPECT_EQ(
            std::vector<std::string>{"ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file "
                                     "version, got version " +
                                     std::to_string(iVersion) + ", expected version 2. (file 'v" +
                                     std::to_string(iVersion) + ".xml', line 2) The list is not read.\n"},
            m_kTrace.m_kLines);
        EXPECT_EQ(0, Props().GetGlobalIntegerProperty(ID(-18)));
        EXPECT_EQ("", Std(Props().GetPropertyFilename()));
    }

    // A file cut short keeps what was read before the cut.
    WriteFile("cut.xml", kGood.substr(0, kGood.find("PropID -16")));
    m_kTrace.m_kLines.clear();
    Props().ReadGlobalPropertiesFromFile(Zt_String("cut.xml"));
    EXPECT_TRUE(Logged("ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception. "
                       "Problem encountered while streaming file cut.xml"));
    // The line says what the cut loses.
    EXPECT_EQ(1u, CountLogged("ERROR: "));
    EXPECT_TRUE(Logged(") Properties -16 to "));
    EXPECT_TRUE(Logged(" of the list are not read.\n"));
    EXPECT_EQ(-18007, Props().GetGlobalIntegerProperty(ID(-18)));
    EXPECT_FLOAT_EQ(-4.25f, Props().GetGlobalFloatProperty(ID(-17)));
    // The value of -16 came before the cut, inside its comment.
    EXPECT_EQ("text -16", Std(Props().GetGlobalTextProperty(ID(-16))));
    // -15 lies behind the cut and stays at 0; the whole file would have given 0xFF000055.
    EXPECT_EQ(0u, Props().GetGlobalColorProperty(ID(-15)));
    // A file read in part is not remembered as the list's file, although its first values stay.
    EXPECT_EQ("", Std(Props().GetPropertyFilename()));

    // A count larger than the file could hold, or one beyond an int, is refused before a property
    // is read, in one line naming the file.
    for (const char* pcCount : {"2000000000", "4294967295"})
    {
        const bool bBeyondAnInt = pcCount[0] == '4';
        SCOPED_TRACE(pcCount);
        // The cut file left values behind, so each count starts on a new instance.
        CGUIProperties::DeleteInstance();
        WriteFile("count.xml", ReplaceOnce(kGood, "<PropertyCount>19</PropertyCount>",
                                           std::string("<PropertyCount>") + pcCount + "</PropertyCount>"));
        m_kTrace.m_kLines.clear();
        Props().ReadGlobalPropertiesFromFile(Zt_String("count.xml"));
        // An ASSERT, because the next checks index the first line.
        ASSERT_FALSE(m_kTrace.m_kLines.empty());
        // A result of 0 means that the line begins with these words.
        EXPECT_EQ(0u, m_kTrace.m_kLines[0].find(
                          bBeyondAnInt
                              ? "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming "
                                "exception."
                              : "ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: PropertyCount "))
            << m_kTrace.m_kLines[0];
        EXPECT_NE(std::string::npos,
                  m_kTrace.m_kLines[0].find(bBeyondAnInt ? "Could not convert input (4294967295). The "
                                                           "number lies outside -2147483648 to 2147483647. "
                                                           "(file 'count.xml', line 4)"
                                                         : "in file 'count.xml' (line "))
            << m_kTrace.m_kLines[0];
        EXPECT_EQ(1u, m_kTrace.m_kLines.size()) << ::testing::PrintToString(m_kTrace.m_kLines);
        EXPECT_EQ(0, Props().GetGlobalIntegerProperty(ID(-18)));
        EXPECT_EQ("", Std(Props().GetPropertyFilename()));
    }
}

TEST_F(PropertiesTest, FileNameGetsSuffixAndPrefixWhenAsked)
{
    m_kTrace.m_kLines.clear();
    // With both switches off the name is taken as it stands, and no file is called just "theme".
    Props().ReadGlobalPropertiesFromFile(Zt_String("theme"));
    EXPECT_TRUE(Logged("ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file theme.\n"));

    Resources().SetPredictResourceFileExtension(true);
    Resources().SetAddResourceFilePrefix(true);
    Props().SetGlobalIntegerProperty(ID(-7), 31);
    Props().WriteGlobalPropertiesToFile(ZPath("properties_theme.xml"));
    // Back to 0 after writing, so that 31 can come just from the file. The bare name "theme" now
    // has to lead to properties_theme.xml.
    Props().SetGlobalIntegerProperty(ID(-7), 0);
    Props().ReadGlobalPropertiesFromFile(Zt_String("theme"));
    EXPECT_EQ(31, Props().GetGlobalIntegerProperty(ID(-7)));
    // The name is remembered as it was given, without the prefix and suffix used to find the file.
    EXPECT_EQ("theme", Std(Props().GetPropertyFilename()));
}

TEST_F(PropertiesTest, UnopenableOutputIsLogged)
{
    // The directories in this path do not exist, so opening fails; the call logs that and returns.
    Props().WriteGlobalPropertiesToFile(ZPath("no/such/dir/p.xml"));
    EXPECT_TRUE(Logged("ERROR: CGUIProperties::WriteGlobalPropertiesToFile: Could not open file '" +
                       Path("no/such/dir/p.xml") + "'.\n"));
}

// A colour names a property that the list holds and that holds a colour (or a number of its 32
// bits); any other is named in one line, with the IDs the list holds, and its colour is refused.
TEST_F(PropertiesTest, AColourNamesOnlyAPropertyThatHoldsAColour)
{
    // ID 1 holds a colour and ID 2 a plain integer, both accepted as colours below. The table now
    // has 29 slots, so 3 to 10 lie inside it without a property and 11 lies outside; all of them
    // must get the same refusal.
    ASSERT_EQ(ID(1), Props().AddDynamicProperty(CGUIValue(Zt_String("0xFF102030"), CGUIValue::TYPE_COLOR)));
    ASSERT_EQ(ID(2), Props().AddDynamicProperty(CGUIValue(12)));
    ASSERT_EQ(Props().GetNOFProperties(), 29u) << "the table keeps IDs 3 to 10 free";
    Props().SetGlobalBoolProperty(ID(-1), true);
    Props().SetGlobalTextProperty(ID(-4), Zt_String("red"));
    Props().SetGlobalFloatProperty(ID(-6), 0.5f);
    Props().SetGlobalColorProperty(ID(-13), 0xFF00FF00u);
    // The upper end is the highest ID in use, 2, not the end of the table, 10.
    const std::string kUnlisted =
        ", which no property has (they have IDs -18 to 2): the colour stays as it was.";
    const struct
    {
        const char* pcText;
        int iKind;
        // The end of the expected line; empty when the colour is accepted and nothing may be
        // logged.
        std::string kLine;
    } akCases[] = {
        {"1", ColorValue_t::COLOR_PROPERTY, ""},
        {"2", ColorValue_t::COLOR_PROPERTY, ""},
        {"-13", ColorValue_t::COLOR_PROPERTY, ""},
        {"0xFF000010", ColorValue_t::COLOR_LITERAL, ""},
        {"3", ColorValue_t::COLOR_REFUSED, "the property ID 3" + kUnlisted},
        {"10", ColorValue_t::COLOR_REFUSED, "the property ID 10" + kUnlisted},
        {"11", ColorValue_t::COLOR_REFUSED, "the property ID 11" + kUnlisted},
        {"-1", ColorValue_t::COLOR_REFUSED,
         "the property ID -1, which holds no colour (a bool): the colour stays as it was."},
        {"-4", ColorValue_t::COLOR_REFUSED,
         "the property ID -4, which holds no colour (a string): the colour stays as it was."},
        {"-6", ColorValue_t::COLOR_REFUSED,
         "the property ID -6, which holds no colour (a float): the colour stays as it was."},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcText);
        streamtest::CMemoryStream kStream(std::string("<C>") + rkCase.pcText + "</C>");
        m_kReader.SetStreamingFile(kStream.File());
        streamtest::CLogCapture kLog;
        EXPECT_EQ(m_kReader.ReadColor("C").m_iKind, rkCase.iKind);
        // Lets go of the file before kStream is destroyed at the end of the round.
        m_kReader.ResetStreamingFile();
        if (rkCase.kLine.empty())
        {
            EXPECT_TRUE(kLog.m_kLines.empty()) << ::testing::PrintToString(kLog.m_kLines);
            continue;
        }
        ASSERT_EQ(kLog.m_kLines.size(), 1u) << ::testing::PrintToString(kLog.m_kLines);
        // Searching backwards from position 0 can match at the start alone, so this checks how the
        // line begins.
        EXPECT_EQ(kLog.m_kLines[0].rfind("ERROR: CGUIStreamReader::ReadColor: ", 0), 0u) << kLog.m_kLines[0];
        EXPECT_NE(kLog.m_kLines[0].find(" gives C " + rkCase.kLine), std::string::npos) << kLog.m_kLines[0];
    }
}
