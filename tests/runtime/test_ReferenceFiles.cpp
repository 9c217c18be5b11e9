// The files a designer writes, as the reference page (docs/REFERENCE.md) describes them: its
// example files are read by the program's own readers and its tables held against what they
// read, so that a reader that changes fails here until the page says the same.

#include "RuntimeTestSupport.h"
#include "support/ReferencePage.h"

#include "core/CGUICommandHandler.h"
#include "core/CGUIProfiler.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIValue.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "runtime/CMyGUI.h"
#include "runtime/Configurator.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/CGUIException.h"

#include "../support/NullWrappers.h"
#include "../support/RecordingGfxWrap.h"

#include <filesystem>
#include <functional>
#include <map>
#include <set>

using namespace referencepage;
using namespace runtimetest;

namespace
{
// A tag cell of the configuration table, without its angle brackets.
std::string TagName(const std::string& kCell)
{
    EXPECT_TRUE(kCell.size() > 2 && kCell.front() == '<' && kCell.back() == '>') << kCell;
    return kCell.size() > 2 ? kCell.substr(1, kCell.size() - 2) : kCell;
}

// The configuration the table's rows make, leaving out the rows of later versions than the one
// given (and the version's own row, which is written as the version).
std::string ConfigurationOfVersion(int iVersion)
{
    std::string kFile;
    for (const Row_t& rkRow : Page("Configuration tags"))
    {
        if (Number(Cell(rkRow, 2)) > iVersion)
        {
            continue;
        }
        const std::string kTag = TagName(Cell(rkRow, 0));
        std::string kValue = Cell(rkRow, 1);
        if (kTag == "FileVersion")
        {
            kValue = std::to_string(iVersion);
        }
        kFile += kValue.empty() ? "<" + kTag + ">\n" : "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
    }
    return kFile;
}

class ReferenceFiles : public ::testing::Test
{
protected:
    // Reads the text as the configuration file and keeps what was logged.
    bool Load(const std::string& kText)
    {
        m_kDir.Write("c.xml", kText);
        try
        {
            return m_kConfig.LoadConfiguration(Zt_String("c.xml"));
        }
        catch (const CGUIException&)
        {
            return false;
        }
    }

    CScratchDir m_kDir;
    CLogCapture m_kLog;
    NTamsel::Configurator m_kConfig;
};
} // namespace

TEST_F(ReferenceFiles, TheConfigurationExampleIsTheGallerysFileAndReadsWhole)
{
    const std::string kExample = Example("The configuration file");
    EXPECT_EQ(kExample, ReadWhole(std::string(TAMSEL_GALLERY_DIR) + "/TamselConfig.xml"));
    ASSERT_TRUE(Load(kExample));
    EXPECT_TRUE(m_kLog.With("ERROR: ").empty()) << m_kLog.With("ERROR: ").front();
    EXPECT_EQ(m_kConfig.GetVersion(), 6u);
    EXPECT_EQ(m_kConfig.GetLayerCount(), 1u);
}

// The table's tags in its order, each with its example, are what the reader asks for: in every
// version from 0 on, the rows of that version and no others make a file read without a word.
TEST_F(ReferenceFiles, TheConfigurationTagsAreReadInTheTablesOrderFromTheirVersions)
{
    for (int iVersion = 0; iVersion <= NTamsel::Configurator::ciNewestVersion; ++iVersion)
    {
        NTamsel::Configurator kConfig;
        CLogCapture kLog;
        m_kDir.Write("v.xml", ConfigurationOfVersion(iVersion));
        bool bRead = false;
        try
        {
            bRead = kConfig.LoadConfiguration(Zt_String("v.xml"));
        }
        catch (const CGUIException&)
        {
        }
        EXPECT_TRUE(bRead) << "version " << iVersion;
        EXPECT_TRUE(kLog.With("ERROR: ").empty())
            << "version " << iVersion << ": " << kLog.With("ERROR: ").front();
        EXPECT_EQ(kConfig.GetVersion(), static_cast<unsigned int>(iVersion));
    }
    // A newer version than the last is refused.
    EXPECT_FALSE(Load(ConfigurationOfVersion(NTamsel::Configurator::ciNewestVersion + 1)));
}

// The examples of the newest version are the values the reader keeps.
TEST_F(ReferenceFiles, TheConfigurationExamplesAreTheValuesRead)
{
    ASSERT_TRUE(Load(ConfigurationOfVersion(NTamsel::Configurator::ciNewestVersion)));
    ASSERT_EQ(m_kConfig.GetLayerCount(), 1u);
    const LayerConfiguration_t& rkLayer = m_kConfig.GetLayerConfig(0);
    const auto Text = [](const Zt_String& k) { return ToStd(k); };
    const auto Bool = [](bool b) { return std::string(b ? "true" : "false"); };
    const auto Hex = [](unsigned int ui)
    {
        char acText[16];
        std::snprintf(acText, sizeof(acText), "0x%08X", ui);
        return std::string(acText);
    };
    const std::map<std::string, std::function<std::string()>> kRead = {
        {"FileVersion", [&] { return std::to_string(m_kConfig.GetVersion()); }},
        {"ScreenWidth", [&] { return std::to_string(m_kConfig.GetScreenWidth()); }},
        {"ScreenHeight", [&] { return std::to_string(m_kConfig.GetScreenHeight()); }},
        {"Resizable", [&] { return Bool(m_kConfig.IsWindowResizable()); }},
        {"LayerCount", [&] { return std::to_string(m_kConfig.GetLayerCount()); }},
        {"ID", [&] { return std::to_string(rkLayer.m_uiLayerID); }},
        {"Width", [&] { return std::to_string(rkLayer.m_uiWidth); }},
        {"PaddedWidth", [&] { return std::to_string(rkLayer.m_uiBufferWidth); }},
        {"Height", [&] { return std::to_string(rkLayer.m_uiHeight); }},
        {"ColorFormat", [&] { return std::to_string(rkLayer.m_eColorFormat); }},
        {"BufferCount", [&] { return std::to_string(rkLayer.m_uiBufferCount); }},
        {"ResourcePathPrefix", [&] { return Text(m_kConfig.GetResourcePathPrefix()); }},
        {"Animations", [&] { return Text(m_kConfig.GetAnimationsFileName()); }},
        {"Images", [&] { return Text(m_kConfig.GetImageFileName()); }},
        {"Fonts", [&] { return Text(m_kConfig.GetFontFileName()); }},
        {"Sounds", [&] { return Text(m_kConfig.GetSoundFileName()); }},
        {"GeneralResources", [&] { return Text(m_kConfig.GetGenResFileName()); }},
        {"DataPool", [&] { return Text(m_kConfig.GetDataPoolFileName()); }},
        {"Properties", [&] { return Text(m_kConfig.GetPropertyFileName()); }},
        {"Language", [&] { return Text(m_kConfig.GetLanguageFileName()); }},
        {"BackgroundEnabled", [&] { return Bool(m_kConfig.IsBackgroundEnabled()); }},
        {"BackgroundColor", [&] { return Hex(m_kConfig.GetBackgroundColor()); }},
        {"Dialog", [&] { return Text(m_kConfig.GetDialogFileName()); }},
        {"StreamingMode", [&] { return std::to_string(m_kConfig.GetStreamingMode()); }},
        {"ProfilingActive", [&] { return Bool(m_kConfig.IsProfilingActive()); }},
        {"MemoryAvailable", [&] { return std::to_string(m_kConfig.GetMemoryAvailable()); }},
        {"MemoryUsageWarning", [&] { return std::to_string(m_kConfig.GetMemoryUsageWarning()); }},
        {"MemoryUsageAlert", [&] { return std::to_string(m_kConfig.GetMemoryUsageAlert()); }},
        {"Font", [&] { return std::to_string(static_cast<int>(m_kConfig.GetProfilingFont())); }},
        {"GfxWrap", [&] { return std::to_string(m_kConfig.GetGfxWrap()); }},
        {"FntWrap", [&] { return std::to_string(m_kConfig.GetFntWrap()); }},
        {"FTCacheSize", [&] { return std::to_string(m_kConfig.GetFTCacheSize()); }},
        {"FTMaxFaces", [&] { return std::to_string(m_kConfig.GetFTMaxFaces()); }},
    };
    std::set<std::string> kValues;
    for (const Row_t& rkRow : Page("Configuration tags"))
    {
        const std::string kTag = TagName(Cell(rkRow, 0));
        if (Cell(rkRow, 1).empty())
        {
            continue;
        }
        kValues.insert(kTag);
        const auto kIt = kRead.find(kTag);
        if (kIt == kRead.end())
        {
            ADD_FAILURE() << "<" << kTag << "> is read into nothing the test knows";
            continue;
        }
        EXPECT_EQ(kIt->second(), Cell(rkRow, 1)) << "<" << kTag << ">";
    }
    EXPECT_EQ(kValues.size(), kRead.size()) << "a value of the reader is not on the page";
}

// Each format of the table keeps its layer; a number next to them that no format has is skipped.
TEST_F(ReferenceFiles, TheLayersColourFormatsAreKept)
{
    const std::string kConfig = Example("The configuration file");
    const std::string kFormat = "<ColorFormat>67108864</ColorFormat>";
    ASSERT_NE(kConfig.find(kFormat), std::string::npos);
    const auto WithFormat = [&](long long llFormat)
    {
        std::string kText = kConfig;
        kText.replace(kText.find(kFormat), kFormat.size(),
                      "<ColorFormat>" + std::to_string(llFormat) + "</ColorFormat>");
        NTamsel::Configurator kRead;
        m_kDir.Write("f.xml", kText);
        return kRead.LoadConfiguration(Zt_String("f.xml")) ? kRead.GetLayerCount() : 99u;
    };
    for (const Row_t& rkRow : Page("Display layers"))
    {
        const int iFormat = Number(Cell(rkRow, 0));
        EXPECT_EQ(WithFormat(iFormat), 1u) << iFormat;
    }
    for (const long long llFormat : {0LL, 16777220LL, 33554439LL, 67108869LL})
    {
        EXPECT_EQ(WithFormat(llFormat), 0u) << llFormat;
    }
}

namespace
{
// The cells of an entry, row after row, as the page writes them.
std::string EntryValues(int iID, unsigned int uiColumns, unsigned int uiRows)
{
    std::string kValues;
    for (unsigned int uiRow = 0; uiRow < uiRows; ++uiRow)
    {
        for (unsigned int uiColumn = 0; uiColumn < uiColumns; ++uiColumn)
        {
            CGUIValue kValue;
            CGUIDataPool::Get(static_cast<DataPoolResource_t>(iID), kValue, uiColumn, uiRow);
            kValues += (kValues.empty() ? "" : ", ") + ToStd(kValue.ToString());
        }
    }
    return kValues;
}

std::string Observers(int iID)
{
    std::string kObservers;
    const Zt_TListDoubleLinked<ObjectHandle_t> kList =
        CGUIDataPool::GetAutoRegisteredObservers(static_cast<DataPoolResource_t>(iID));
    for (Zt_TIterator<ObjectHandle_t> it = kList.GetBegin(); it.IsInsideList(); ++it)
    {
        kObservers += (kObservers.empty() ? "" : ", ") + std::to_string(static_cast<int>(*it));
    }
    return kObservers;
}
} // namespace

TEST_F(ReferenceFiles, TheDataPoolExampleHoldsTheTablesEntries)
{
    CGUIStreamReaderXML kReader;
    CGUIDataPool::Init();
    m_kDir.Write("pool.xml", Example("The data pool file"));
    ASSERT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("pool.xml"))) << m_kLog.m_kLines.back();
    EXPECT_TRUE(m_kLog.With("ERROR: ").empty());
    std::map<int, std::string> kRead;
    std::map<int, std::string> kWritten;
    for (const Row_t& rkRow : Page("The data pool file"))
    {
        kWritten[Number(Cell(rkRow, 0))] =
            Cell(rkRow, 1) + " x " + Cell(rkRow, 2) + " | " + Cell(rkRow, 3) + " | " + Cell(rkRow, 4);
    }
    for (unsigned int uiID = 0; uiID < CGUIDataPool::GetNOFDataPoolResources(); ++uiID)
    {
        const int iID = static_cast<int>(uiID);
        unsigned int uiColumns = 0;
        unsigned int uiRows = 0;
        CGUIDataPool::GetQuantity(static_cast<DataPoolResource_t>(iID), uiColumns, uiRows);
        kRead[iID] = std::to_string(uiColumns) + " x " + std::to_string(uiRows) + " | " +
                     EntryValues(iID, uiColumns, uiRows) + " | " + Observers(iID);
    }
    ExpectSame("The data pool file", kRead, kWritten);
    CGUIDataPool::DeInit();
}

// An entry's counts against the values it holds, read as the page's table says, and named in one
// line at the count the table gives.
TEST_F(ReferenceFiles, TheDataPoolEntrysCountsAreReadAsTheTableSays)
{
    CGUIStreamReaderXML kReader;
    CGUIDataPool::Init();
    const Table_t& rkTable = Page("Counts of an entry");
    EXPECT_FALSE(rkTable.empty());
    // RowCount stands on line 9, ColumnCount on line 10.
    const std::map<std::string, std::string> kLines = {{"RowCount", " (file 'pool.xml', line 9)\n"},
                                                       {"ColumnCount", " (file 'pool.xml', line 10)\n"}};
    for (const Row_t& rkRow : rkTable)
    {
        SCOPED_TRACE(Cell(rkRow, 0) + " x " + Cell(rkRow, 1) + ", " + Cell(rkRow, 2) + " held");
        std::string kPool =
            "<DataPool>\n<FileVersion>3</FileVersion>\n<IDofFirstEntry>0</IDofFirstEntry>\n"
            "<NumberOfEntries>1</NumberOfEntries>\n<DataPoolEntry>\n"
            "<NumberOfObservers>0</NumberOfObservers>\n<Observers>\n</Observers>\n<RowCount>" +
            std::to_string(Number(Cell(rkRow, 0))) + "</RowCount>\n<ColumnCount>" +
            std::to_string(Number(Cell(rkRow, 1))) + "</ColumnCount>\n";
        for (int i = 1; i <= Number(Cell(rkRow, 2)); ++i)
        {
            kPool += "<ClassVersion>2</ClassVersion>\n<PropertyType>0</PropertyType>\n<PropertyValue>" +
                     std::to_string(i) + "</PropertyValue>\n";
        }
        m_kDir.Write("pool.xml", kPool + "</DataPoolEntry>\n</DataPool>\n");
        m_kLog.m_kLines.clear();
        EXPECT_TRUE(CGUIDataPool::ReadDataPoolFromFile(Zt_String("pool.xml")));
        unsigned int uiColumns = 0;
        unsigned int uiRows = 0;
        CGUIDataPool::GetQuantity(static_cast<DataPoolResource_t>(0), uiColumns, uiRows);
        EXPECT_EQ(Cell(rkRow, 3), std::to_string(uiColumns) + " x " + std::to_string(uiRows));
        const std::vector<std::string> kErrors = m_kLog.With("ERROR: ");
        const auto kAt = kLines.find(Cell(rkRow, 4));
        if (kAt == kLines.end())
        {
            EXPECT_EQ(Cell(rkRow, 4), "none");
            EXPECT_TRUE(kErrors.empty()) << ::testing::PrintToString(kErrors);
            continue;
        }
        ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
        EXPECT_EQ(kErrors[0].size() - kAt->second.size(), kErrors[0].rfind(kAt->second)) << kErrors[0];
    }
    CGUIDataPool::DeInit();
}

namespace
{
// The texts of the language file's table, ⏎ standing for a line break.
std::map<int, std::string> WrittenTexts()
{
    std::map<int, std::string> kTexts;
    for (const Row_t& rkRow : Page("The language file"))
    {
        std::string kText = Cell(rkRow, 1);
        for (size_t uiAt = kText.find("⏎"); uiAt != std::string::npos; uiAt = kText.find("⏎"))
        {
            kText.replace(uiAt, std::string("⏎").size(), "\n");
        }
        kTexts[Number(Cell(rkRow, 0))] = kText;
    }
    return kTexts;
}

// The texts the language file gave, and no more: the table keeps room for further ones.
std::map<int, std::string> ReadTexts()
{
    CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    const std::string kSaid = ToStd(rkTexts.InvalidTextIDMessage("Read", static_cast<TextResource_t>(0)));
    const size_t uiAt = kSaid.find("' holds ");
    EXPECT_NE(uiAt, std::string::npos) << kSaid;
    const int iCount = uiAt == std::string::npos ? 0 : std::atoi(kSaid.c_str() + uiAt + 8);
    std::map<int, std::string> kTexts;
    for (int iID = 1; iID <= iCount; ++iID)
    {
        kTexts[iID] = ToStd(rkTexts.GetText(static_cast<TextResource_t>(iID)));
    }
    return kTexts;
}

std::string WithLineEnds(const std::string& kText, const std::string& kEnd)
{
    std::string kOut;
    for (const char c : kText)
    {
        kOut += c == '\n' ? kEnd : std::string(1, c);
    }
    return kOut;
}
} // namespace

// The example is read as the table says, with LF or CR LF line ends and with or without a byte
// order mark; a byte that is no UTF-8 is named once, with its line.
TEST_F(ReferenceFiles, TheLanguageExampleHoldsTheTablesTexts)
{
    const std::string kExample = Example("The language file");
    const std::map<int, std::string> kWritten = WrittenTexts();
    CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    const std::vector<std::string> kForms = {kExample, WithLineEnds(kExample, "\r\n"),
                                             "\xEF\xBB\xBF" + WithLineEnds(kExample, "\r\n")};
    for (const std::string& rkForm : kForms)
    {
        m_kDir.Write("x.lng", rkForm);
        CLogCapture kLog;
        rkTexts.LoadLocalisationFile(Zt_String("x"));
        EXPECT_TRUE(kLog.With("ERROR: ").empty());
        ExpectSame("The language file", ReadTexts(), kWritten);
    }
    // A byte that no UTF-8 text holds, in the second text.
    std::string kBroken = kExample;
    kBroken.insert(kBroken.find('\n') + 1, "\xFF");
    m_kDir.Write("x.lng", kBroken);
    CLogCapture kLog;
    rkTexts.LoadLocalisationFile(Zt_String("x"));
    ASSERT_EQ(kLog.With("ERROR: ").size(), 1u);
    EXPECT_NE(
        kLog.m_kLines.front().find("x.lng' holds bytes that are not UTF-8 in 1 line, the first line 2;"),
        std::string::npos)
        << kLog.m_kLines.front();
    std::map<int, std::string> kRead = ReadTexts();
    EXPECT_EQ(kRead.size(), kWritten.size());
    // That byte is the replacement character, every letter of the texts as written.
    EXPECT_EQ(kRead[2], "\xEF\xBF\xBD" + kWritten.at(2));
    kRead.erase(2);
    std::map<int, std::string> kOthers = kWritten;
    kOthers.erase(2);
    ExpectSame("The language file", kRead, kOthers);
}

namespace
{
// Takes the font slots a fonts list asks for, as the program's font wrapper does.
class CSlotsFntWrap : public RecordingFntWrap
{
public:
    using RecordingFntWrap::RecordingFntWrap;
    bool SetNOFFonts(unsigned int uiCount) override
    {
        m_uiNOFFonts = uiCount;
        return true;
    }
};

// The program's start on the page's example files: the configuration names the fonts list and
// the page, as a designer's would.
class ReferencePage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkGfx = new RecordingGfxWrap();
        m_pkGfx->m_uiWidth = 320;
        m_pkGfx->m_uiHeight = 240;
        StartTenPixelText<CSlotsFntWrap>(*m_pkGfx);
    }
    void TearDown() override
    {
        ForgetConfiguration();
        CGUIComponentManager::GetInstance().DeleteFntWrap();
        CGfxWrap::DeleteInstance();
    }

    void Configure(const std::string& kFonts, const std::string& kDialog)
    {
        ConfigFields_t kFields;
        kFields.m_kFonts = kFonts;
        kFields.m_kDialog = kDialog;
        UseConfiguration(m_kDir, m_kConfig, kFields);
    }

    std::vector<std::string> DrawnTexts(CGUIObject& rkRoot)
    {
        rkRoot.InvalidateArea();
        m_pkGfx->TakeJournal();
        m_pkGfx->RedrawGUI();
        std::vector<std::string> kTexts;
        for (const std::string& rkCall : m_pkGfx->TakeJournal("Text("))
        {
            kTexts.push_back(rkCall.substr(rkCall.rfind(", ") + 2, rkCall.size() - rkCall.rfind(", ") - 3));
        }
        return kTexts;
    }

    CScratchDir m_kDir;
    NTamsel::Configurator m_kConfig;
    RecordingGfxWrap* m_pkGfx = nullptr;
};
} // namespace

// The page's whole page, started as the program starts its first page with the fonts list the
// page gives, draws its text and its button's label, and the button's click puts the next page
// in its place.
TEST_F(ReferencePage, TheSmallestPageLoadsDrawsAndItsButtonChangesThePage)
{
    const std::string kPage = Example("The dialog file");
    m_kDir.Write("fonts_F.xml", Example("The fonts list"));
    m_kDir.Write("Start.xml", kPage);
    std::string kSecond = kPage;
    const std::string kHello = "<Text>Hello</Text>";
    ASSERT_NE(kSecond.find(kHello), std::string::npos);
    kSecond.replace(kSecond.find(kHello), kHello.size(), "<Text>Second</Text>");
    m_kDir.Write("Second.xml", kSecond);
    Configure("F", "Start");

    CLogCapture kLog;
    CMyGUI kRoot(0, 0, 320, 240, ObjectHandle_t(0));
    EXPECT_EQ(kLog.With("ERROR: "), std::vector<std::string>());
    CGUIObject* pkPage = kRoot.GetChild(0);
    ASSERT_NE(pkPage, nullptr);
    EXPECT_EQ(static_cast<int>(pkPage->GetObjectID()), 1);
    EXPECT_EQ(DrawnTexts(kRoot), (std::vector<std::string>{"Hello", "Next"}));
    // Its texts are in the font the list gives.
    EXPECT_EQ(ToStd(CGUIComponentManager::GetInstance().GetResourceManager().GetFontPath(FontResource_t(1))),
              "DejaVuSans.ttf");

    CGUIObject* pkButton = kRoot.GetObjectByID(ObjectHandle_t(3), false);
    ASSERT_NE(pkButton, nullptr);
    pkButton->DoClick(30.0f, 90.0f);
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    EXPECT_EQ(kLog.With("ERROR: "), std::vector<std::string>());
    ASSERT_NE(kRoot.GetChild(0), nullptr);
    EXPECT_EQ(kRoot.GetChild(1), nullptr);
    EXPECT_EQ(DrawnTexts(kRoot), (std::vector<std::string>{"Second", "Next"}));
}

namespace
{
// What the resource manager holds for an ID after a list was read, as "path size style" for fonts
// and "path" for the others.
struct ListCase_t
{
    const char* pcHeading;
    const char* pcFile;
    std::function<void(const Zt_String&)> kLoad;
    std::function<std::string(int)> kRead;
    std::map<int, std::string> kExpected;
};
} // namespace

// Each list's example reads without a word and gives its IDs the files it names.
TEST_F(ReferencePage, EachListsExampleGivesItsEntries)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    CGUIStreamReaderXML kReader;
    const std::vector<ListCase_t> kCases = {
        {"The images list",
         "images_x.xml",
         [&](const Zt_String& k) { rkResources.RegisterImageResourcesFromFile(k); },
         [&](int iID) { return ToStd(rkResources.GetImagePath(ImageResource_t(iID))); },
         {{1, "logo.png"}, {2, "pictures/knob.png"}}},
        {"The fonts list",
         "fonts_x.xml",
         [&](const Zt_String& k) { rkResources.RegisterFontResourcesFromFile(k); },
         [&](int iID)
         {
             const FontResource_t eID = FontResource_t(iID);
             return ToStd(rkResources.GetFontPath(eID)) + " " + std::to_string(rkResources.GetFontSize(eID)) +
                    " " + std::to_string(static_cast<int>(rkResources.GetFontStyle(eID)));
         },
         {{-2, "DejaVuSans.ttf 11 0"}, {-1, "DejaVuSans.ttf 16 0"}, {1, "DejaVuSans.ttf 24 0"}}},
        {"The sounds list",
         "sounds_x.xml",
         [&](const Zt_String& k) { rkResources.RegisterSoundResourcesFromFile(k); },
         [&](int iID) { return ToStd(rkResources.GetSoundPath(SoundResource_t(iID))); },
         {{1, "click.wav"}}},
        {"The general resources list",
         "other_resources_x.xml",
         [&](const Zt_String& k) { rkResources.RegisterGeneralResourcesFromFile(k); },
         [&](int iID) { return ToStd(rkResources.GetGeneralResourcePath(GeneralResource_t(iID))); },
         {{1, "keyboard_layout.xml"}}},
        {"The properties list",
         "properties_x.xml",
         [&](const Zt_String& k) { rkProperties.ReadGlobalPropertiesFromFile(k); },
         [&](int iID)
         {
             const CGUIValue& rkValue = rkProperties.GetGlobalProperty(GlobalProperty_t(iID));
             return std::to_string(static_cast<int>(rkValue.GetType())) + " " + ToStd(rkValue.ToString());
         },
         {{1, "3 0xff2060c0"}, {2, "0 12"}}},
    };
    CGUIComponentManager::GetInstance().SetSndWrap(new NullSndWrap());
    rkResources.SetPredictResourceFileExtension(true);
    rkResources.SetAddResourceFilePrefix(true);
    for (const ListCase_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.pcHeading);
        m_kDir.Write(rkCase.pcFile, Example(rkCase.pcHeading));
        CLogCapture kLog;
        rkCase.kLoad(Zt_String("x"));
        EXPECT_EQ(kLog.With("ERROR: "), std::vector<std::string>());
        for (const auto& rkEntry : rkCase.kExpected)
        {
            EXPECT_EQ(rkCase.kRead(rkEntry.first), rkEntry.second) << rkEntry.first;
        }
    }
    CGUIComponentManager::GetInstance().DeleteSndWrap();
}
