/*
 * Checks how Configurator turns an XML configuration file into settings: which elements the file
 * versions carry, which values stand before and after a read, and which log lines and exceptions a
 * faulty file gives. A text is written into the fixture's scratch directory, loaded by its bare
 * name and read back through the getters. Where a message matters, a CLogCapture is made before
 * the load and its lines are mostly compared whole, so wording, file name and line number are all
 * pinned. A missing file is told by the return value, a damaged one by CGUIStreamingException, and
 * a layer that cannot be used by a log line while the load still succeeds.
 */
#include "RuntimeTestSupport.h"

#include "runtime/Configurator.h"
#include "zt/CGUIException.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace runtimetest;
using NTamsel::Configurator;

namespace
{
// Googletest builds a new fixture for each test, so neither files nor settings pass from one test
// to the next. Within a test Load may be called again: it writes c.xml anew and reads into the
// same m_kConfig.
class ConfiguratorTest : public ::testing::Test
{
protected:
    // Loads the text as "c.xml" from the scratch directory.
    bool Load(const std::string& kContent)
    {
        // The file is written first and then loaded without its directory, so the load depends on
        // bare names being found in the scratch directory.
        m_kDir.Write("c.xml", kContent);
        return m_kConfig.LoadConfiguration(Zt_String("c.xml"));
    }

    // Declared before m_kConfig, so it is built first and destroyed last: the folder is there for
    // as long as the Configurator is.
    CScratchDir m_kDir;
    Configurator m_kConfig;
};

// The flat layout, without Display, Layers or Resources blocks and without Resizable and
// Animations. Most values differ from element to element, so a getter that returned a neighbour's
// value would show. FileVersion has to stay ahead of StreamingMode, which holds a 1 as well: a
// test below changes the first ">1<" it finds.
const char* const cpcVersion1 = "<Configuration>\n"
                                "<FileVersion>1</FileVersion>\n"
                                "<ScreenWidth>800</ScreenWidth>\n"
                                "<ScreenHeight>480</ScreenHeight>\n"
                                "<ResourcePathPrefix>res</ResourcePathPrefix>\n"
                                "<Images>img</Images>\n"
                                "<Fonts>fnt</Fonts>\n"
                                "<Sounds>snd</Sounds>\n"
                                "<GeneralResources>gen</GeneralResources>\n"
                                "<DataPool>pool</DataPool>\n"
                                "<Properties>prop</Properties>\n"
                                "<Language>en</Language>\n"
                                "<BackgroundEnabled>true</BackgroundEnabled>\n"
                                "<BackgroundColor>0x80FF0000</BackgroundColor>\n"
                                "<Dialog>main</Dialog>\n"
                                "<StreamingMode>1</StreamingMode>\n"
                                "</Configuration>\n";
} // namespace

TEST_F(ConfiguratorTest, DefaultsBeforeAnythingIsRead)
{
    EXPECT_EQ(m_kConfig.GetVersion(), 0u);
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 0);
    EXPECT_FALSE(m_kConfig.IsWindowResizable());
    EXPECT_FALSE(m_kConfig.IsBackgroundEnabled());
    // Alpha stands in the top byte, so the colour before any read is opaque black, not 0.
    EXPECT_EQ(m_kConfig.GetBackgroundColor(), 0xFF000000u);
    EXPECT_EQ(m_kConfig.GetGfxWrap(), 1u);
    EXPECT_EQ(m_kConfig.GetLayerCount(), 0u);
    // An empty name reads nothing and succeeds.
    CLogCapture kLog;
    EXPECT_TRUE(m_kConfig.LoadConfiguration(Zt_String()));
    EXPECT_TRUE(kLog.m_kLines.empty());
    EXPECT_EQ(m_kConfig.GetVersion(), 0u);
}

// What version 1 has no element for keeps its value from before the read: not resizable, no
// layers, an empty animations name. The load succeeds all the same.
TEST_F(ConfiguratorTest, VersionOneHasNoBlocksNoResizableAndNoAnimations)
{
    ASSERT_TRUE(Load(cpcVersion1));
    EXPECT_EQ(m_kConfig.GetVersion(), 1u);
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 800);
    EXPECT_EQ(m_kConfig.GetScreenHeight(), 480);
    EXPECT_FALSE(m_kConfig.IsWindowResizable());
    EXPECT_EQ(m_kConfig.GetLayerCount(), 0u);
    EXPECT_TRUE(m_kConfig.GetAnimationsFileName().IsEmpty());
    EXPECT_EQ(ToStd(m_kConfig.GetResourcePathPrefix()), "res");
    EXPECT_EQ(ToStd(m_kConfig.GetImageFileName()), "img");
    EXPECT_EQ(ToStd(m_kConfig.GetFontFileName()), "fnt");
    EXPECT_EQ(ToStd(m_kConfig.GetSoundFileName()), "snd");
    EXPECT_EQ(ToStd(m_kConfig.GetGenResFileName()), "gen");
    EXPECT_EQ(ToStd(m_kConfig.GetDataPoolFileName()), "pool");
    EXPECT_EQ(ToStd(m_kConfig.GetPropertyFileName()), "prop");
    EXPECT_EQ(ToStd(m_kConfig.GetLanguageFileName()), "en");
    EXPECT_TRUE(m_kConfig.IsBackgroundEnabled());
    // The alpha byte 0x80 of the file's 0x80FF0000 comes back unchanged: eight hex digits are
    // taken as written.
    EXPECT_EQ(m_kConfig.GetBackgroundColor(), 0x80FF0000u);
    EXPECT_EQ(ToStd(m_kConfig.GetDialogFileName()), "main");
    EXPECT_EQ(m_kConfig.GetStreamingMode(), 1);
    EXPECT_FALSE(m_kConfig.IsProfilingActive());
}

TEST_F(ConfiguratorTest, VersionZeroReadsLikeVersionOne)
{
    std::string kText = cpcVersion1;
    // The first ">1<" is the value of FileVersion; the StreamingMode of 1 further down is left
    // alone.
    kText.replace(kText.find(">1<"), 3, ">0<");
    ASSERT_TRUE(Load(kText));
    EXPECT_EQ(m_kConfig.GetVersion(), 0u);
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 800);
    EXPECT_EQ(ToStd(m_kConfig.GetDialogFileName()), "main");
}

// Resizable follows ScreenHeight and Animations comes before Images, still in the flat layout. The
// empty elements show that a name may be empty as long as its element stands in its place.
TEST_F(ConfiguratorTest, VersionFourCarriesResizableAndAnimationsWithoutBlocks)
{
    ASSERT_TRUE(
        Load("<Configuration>\n<FileVersion>4</FileVersion>\n<ScreenWidth>10</ScreenWidth>\n"
             "<ScreenHeight>20</ScreenHeight>\n<Resizable>true</Resizable>\n"
             "<ResourcePathPrefix></ResourcePathPrefix>\n<Animations>anim</Animations>\n"
             "<Images></Images>\n<Fonts></Fonts>\n<Sounds></Sounds>\n"
             "<GeneralResources></GeneralResources>\n<DataPool></DataPool>\n"
             "<Properties></Properties>\n<Language></Language>\n"
             "<BackgroundEnabled>false</BackgroundEnabled>\n<BackgroundColor>0xFF00FF00</BackgroundColor>\n"
             "<Dialog>d</Dialog>\n<StreamingMode>0</StreamingMode>\n</Configuration>\n"));
    EXPECT_EQ(m_kConfig.GetVersion(), 4u);
    EXPECT_TRUE(m_kConfig.IsWindowResizable());
    EXPECT_EQ(ToStd(m_kConfig.GetAnimationsFileName()), "anim");
    EXPECT_FALSE(m_kConfig.IsBackgroundEnabled());
    EXPECT_EQ(m_kConfig.GetBackgroundColor(), 0xFF00FF00u);
}

TEST_F(ConfiguratorTest, VersionFiveReadsTwoLayersWithTheStrideFromThePaddedWidth)
{
    ASSERT_TRUE(
        Load("<Configuration>\n<FileVersion>5</FileVersion>\n<Display>\n<ScreenWidth>640</ScreenWidth>\n"
             "<ScreenHeight>480</ScreenHeight>\n<Resizable>false</Resizable>\n</Display>\n<Layers>\n"
             "<LayerCount>2</LayerCount>\n"
             "<Layer>\n<ID>0</ID>\n<Width>640</Width>\n<PaddedWidth>640</PaddedWidth>\n"
             "<Height>480</Height>\n<ColorFormat>67108864</ColorFormat>\n<BufferCount>2</BufferCount>\n"
             "</Layer>\n"
             "<Layer>\n<ID>7</ID>\n<Width>100</Width>\n<PaddedWidth>128</PaddedWidth>\n"
             "<Height>50</Height>\n<ColorFormat>33554432</ColorFormat>\n<BufferCount>1</BufferCount>\n"
             "</Layer>\n</Layers>\n<ResourcePathPrefix></ResourcePathPrefix>\n<Resources>\n"
             "<Animations></Animations>\n<Images>i</Images>\n<Fonts></Fonts>\n<Sounds></Sounds>\n"
             "<GeneralResources></GeneralResources>\n<DataPool></DataPool>\n<Properties></Properties>\n"
             "<Language></Language>\n</Resources>\n<BackgroundEnabled>true</BackgroundEnabled>\n"
             "<BackgroundColor>0xFF000000</BackgroundColor>\n<Dialog>d</Dialog>\n"
             "<StreamingMode>0</StreamingMode>\n<ProfilingActive>false</ProfilingActive>\n"
             "<GfxWrap>3</GfxWrap>\n<FntWrap>4</FntWrap>\n<FTCacheSize>5</FTCacheSize>\n"
             "<FTMaxFaces>6</FTMaxFaces>\n</Configuration>\n"));
    ASSERT_EQ(m_kConfig.GetLayerCount(), 2u);
    // The first layer has Width and PaddedWidth both 640, so it cannot tell them apart. The
    // second, with 100 and 128, shows that m_uiBufferWidth is taken from PaddedWidth.
    const LayerConfiguration_t& rkFirst = m_kConfig.GetLayerConfig(0);
    EXPECT_EQ(rkFirst.m_uiLayerID, 0u);
    EXPECT_EQ(rkFirst.m_uiWidth, 640u);
    EXPECT_EQ(rkFirst.m_uiBufferWidth, 640u);
    EXPECT_EQ(rkFirst.m_uiHeight, 480u);
    // The file gives the format in decimal: 67108864 is 0x4000000, and the second layer's 33554432
    // is 0x2000000.
    EXPECT_EQ(rkFirst.m_eColorFormat, 0x4000000u);
    EXPECT_EQ(rkFirst.m_uiBufferCount, 2u);
    const LayerConfiguration_t& rkSecond = m_kConfig.GetLayerConfig(1);
    EXPECT_EQ(rkSecond.m_uiLayerID, 7u);
    EXPECT_EQ(rkSecond.m_uiWidth, 100u);
    EXPECT_EQ(rkSecond.m_uiBufferWidth, 128u);
    EXPECT_EQ(rkSecond.m_uiHeight, 50u);
    EXPECT_EQ(rkSecond.m_eColorFormat, 0x2000000u);
    EXPECT_EQ(rkSecond.m_uiBufferCount, 1u);
    // The file has no elements for these fields. After a read a layer is opaque, invisible, not
    // the main one, and its buffer pointers are null.
    EXPECT_FALSE(rkSecond.m_bMain);
    EXPECT_EQ(rkSecond.m_ucAlpha, 255);
    EXPECT_EQ(rkSecond.m_pBuffer0, nullptr);
    EXPECT_EQ(rkSecond.m_pRenderBuffer, nullptr);
    EXPECT_FALSE(rkSecond.m_bVisible);
    // Read and kept, though nothing acts on them.
    EXPECT_EQ(m_kConfig.GetGfxWrap(), 3u);
    EXPECT_EQ(m_kConfig.GetFntWrap(), 4u);
    EXPECT_EQ(m_kConfig.GetFTCacheSize(), 5u);
    EXPECT_EQ(m_kConfig.GetFTMaxFaces(), 6u);
    EXPECT_FALSE(m_kConfig.IsProfilingActive());
}

TEST_F(ConfiguratorTest, ProfilingBlockGainsItsFontInVersionSix)
{
    ConfigFields_t kFields;
    kFields.m_bProfiling = true;
    kFields.m_kVersion = "5";
    ASSERT_TRUE(Load(BuildConfig(kFields)));
    EXPECT_TRUE(m_kConfig.IsProfilingActive());
    EXPECT_EQ(m_kConfig.GetMemoryAvailable(), 1000u);
    EXPECT_EQ(m_kConfig.GetMemoryUsageWarning(), 600u);
    EXPECT_EQ(m_kConfig.GetMemoryUsageAlert(), 900u);
    // The same fields written as version 5 carry no font, so the getter gives 0; as version 6 they
    // give 3, while the memory limits are read from both.
    EXPECT_EQ(static_cast<int>(m_kConfig.GetProfilingFont()), 0);

    // A second object and a second file, so that nothing read as version 5 can stand in for what
    // version 6 should supply.
    Configurator kSix;
    kFields.m_kVersion = "6";
    m_kDir.Write("six.xml", BuildConfig(kFields));
    ASSERT_TRUE(kSix.LoadConfiguration(Zt_String("six.xml")));
    EXPECT_EQ(static_cast<int>(kSix.GetProfilingFont()), 3);
    EXPECT_EQ(kSix.GetMemoryUsageAlert(), 900u);
}

TEST_F(ConfiguratorTest, ForeignVersionsAreRefusedInOneLineWithTheFileAndTheNewestVersion)
{
    // Both values lie just outside the accepted range of 0 to 6, one at each end.
    for (const char* pcVersion : {"7", "-1"})
    {
        SCOPED_TRACE(pcVersion);
        ConfigFields_t kFields;
        kFields.m_kVersion = pcVersion;
        m_kDir.Write("c.xml", BuildConfig(kFields));
        // Made anew in each round: the 0 expected for width and version below proves that a
        // refused file stores neither, which an earlier load would hide.
        Configurator kConfig;
        CLogCapture kLog;
        EXPECT_THROW(kConfig.LoadConfiguration(Zt_String("c.xml")), CGUIStreamingException);
        EXPECT_EQ(kLog.m_kLines,
                  std::vector<std::string>{std::string("ERROR: Configurator::LoadConfiguration: Invalid file "
                                                       "version ") +
                                           pcVersion +
                                           ". This program reads versions 0 to 6. (file 'c.xml', "
                                           "line 2)\n"});
        // Nothing after the version was taken.
        EXPECT_EQ(kConfig.GetScreenWidth(), 0);
        EXPECT_EQ(kConfig.GetVersion(), 0u);
    }
}

// A file that cannot be opened is told by false and not by an exception. Other lines may come
// before the Configurator's own, so the last line is compared and the Configurator's lines are
// counted separately.
TEST_F(ConfiguratorTest, MissingFileIsOneErrorLineAndFalse)
{
    CLogCapture kLog;
    EXPECT_FALSE(m_kConfig.LoadConfiguration(Zt_String("absent.xml")));
    ASSERT_FALSE(kLog.m_kLines.empty());
    EXPECT_EQ(kLog.m_kLines.back(),
              "ERROR: Configurator::LoadConfiguration: Could not open file \"absent.xml\".\n");
    EXPECT_EQ(kLog.With("ERROR: Configurator").size(), 1u);
}

TEST_F(ConfiguratorTest, MisplacedTagThrowsAndKeepsWhatWasRead)
{
    // "Resizable" before "ScreenHeight".
    CLogCapture kLog;
    EXPECT_THROW(Load("<Configuration>\n<FileVersion>2</FileVersion>\n<ScreenWidth>99</ScreenWidth>\n"
                      "<Resizable>true</Resizable>\n<ScreenHeight>1</ScreenHeight>\n"),
                 CGUIStreamingException);
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 99);
    EXPECT_EQ(m_kConfig.GetVersion(), 2u);
    EXPECT_EQ(kLog.m_kLines,
              std::vector<std::string>{"ERROR: Configurator::LoadConfiguration: Caught an exception "
                                       "while reading the configuration file. Expected tag "
                                       "'ScreenHeight'. Read tag 'Resizable'. (file 'c.xml', line 4)\n"});
    // The file was closed again: it can be replaced and read.
    ConfigFields_t kFields;
    EXPECT_TRUE(Load(BuildConfig(kFields)));
    // 320 is the width that BuildConfig writes by default; it replaces the 99 left by the failed
    // load.
    EXPECT_EQ(m_kConfig.GetScreenWidth(), 320);
}

TEST_F(ConfiguratorTest, DamagedFileIsNamedInOneLineWithItsLineAndWhatIsWrong)
{
    const std::string kWhole = BuildConfig(ConfigFields_t());
    // Changes the first place where kFrom stands in a copy of the whole file. kFrom has to occur
    // there, since replace throws for a position past the end.
    auto Replaced = [&kWhole](const std::string& kFrom, const std::string& kTo)
    {
        std::string kText = kWhole;
        return kText.replace(kText.find(kFrom), kFrom.size(), kTo);
    };
    // Each pair is a damaged text and the whole message after "ERROR: ". The second text is cut 20
    // characters from the start of <BackgroundColor>: 17 for the tag and 3 of its value, so the
    // element is open when the file ends.
    const std::pair<std::string, std::string> kCases[] = {
        {kWhole.substr(0, kWhole.find("</Layers>")),
         "Error while reading file. Zt_File error code: 4. The file ends before the closing tag of "
         "\"<Layers>\". (file 'c.xml', line 10)"},
        {kWhole.substr(0, kWhole.find("<BackgroundColor>") + 20),
         "Error while reading file. Zt_File error code: 4. The file ends before the closing tag of "
         "\"<BackgroundColor>\". (file 'c.xml', line 23)"},
        {Replaced("</Display>", "</Wrong>"),
         "Configurator::LoadConfiguration: Caught an exception while reading the configuration file. "
         "\"</Wrong>\" closes \"<Display>\". (file 'c.xml', line 7)"},
        {Replaced("<LayerCount>0<", "<LayerCount>none<"),
         "CGUIStreamReaderXML::ReadUInt: Could not convert input (none). (file 'c.xml', line 9)"},
    };
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.second);
        Configurator kConfig;
        m_kDir.Write("c.xml", rkCase.first);
        CLogCapture kLog;
        EXPECT_THROW(kConfig.LoadConfiguration(Zt_String("c.xml")), CGUIStreamingException);
        EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{"ERROR: " + rkCase.second + "\n"});
    }
}

TEST_F(ConfiguratorTest, PrefixOfAFolderThatIsNotThereIsTheFaultUnlessAResourceFileIsGiven)
{
    const std::string kMissing = m_kDir.Path("nosuchdir") + "/";
    // Asserted, as the rows below need the folder and the link. A row that failed for want of them
    // would look like a fault of the prefix check.
    ASSERT_EQ(0, mkdir(m_kDir.Path("sub").c_str(), 0700));
    ASSERT_EQ(0, symlink(m_kDir.Path("sub").c_str(), m_kDir.Path("link").c_str()));
    m_kDir.Write("file", "x");
    m_kDir.Adopt("link");
    m_kDir.Adopt("sub");
    // The flag says whether a fault is expected. A plain file counts like a missing folder, and a
    // slash at the end makes no difference for a folder that exists.
    const std::pair<std::string, bool> kCases[] = {
        {"", false},
        {m_kDir.Path("sub"), false},
        {m_kDir.Path("sub") + "/", false},
        // Files are opened through a link as through the folder.
        {m_kDir.Path("link"), false},
        {kMissing, true},
        {m_kDir.Path("file"), true},
    };
    for (const auto& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.first);
        ConfigFields_t kFields;
        kFields.m_kPrefix = rkCase.first;
        CLogCapture kLog;
        ASSERT_TRUE(Load(BuildConfig(kFields)));
        // The runtime names it, before any file the configuration names is read.
        EXPECT_TRUE(kLog.m_kLines.empty());
        // The load above has succeeded even for a bad prefix: the fault is kept as a text for the
        // caller to ask for, with the file and the line of the prefix.
        EXPECT_EQ(ToStd(m_kConfig.GetResourcePathFault()),
                  rkCase.second
                      ? "Configurator::LoadConfiguration: \"c.xml\" (line 11): ResourcePathPrefix '" +
                            rkCase.first + "' names a folder that is not there.\n"
                      : "");
    }
    // A resource file may hold every file the configuration names.
    ASSERT_TRUE(CScratchDir::Files().SetResourceFile(Zt_String(TAMSEL_RUNTIME_PACKED), true));
    ConfigFields_t kFields;
    kFields.m_kPrefix = kMissing;
    // The result is kept and the resource file unloaded before the assertion. A failing ASSERT
    // leaves the test at once, and the shared file handler would keep the resource file for the
    // tests after it.
    const bool bLoaded = Load(BuildConfig(kFields));
    CScratchDir::Files().UnloadResourceFile();
    ASSERT_TRUE(bLoaded);
    EXPECT_TRUE(m_kConfig.GetResourcePathFault().IsEmpty());
}

TEST_F(ConfiguratorTest, LayersThatCannotDescribeABufferAreSkippedByID)
{
    ConfigFields_t kFields;
    // A row is ID, Width, PaddedWidth, Height, ColorFormat and BufferCount, as text, so that a row
    // can hold what no unsigned field could. The last row has to stay the valid one, as the loop
    // below leaves it out.
    kFields.m_kLayers = {
        {"1", "100", "99", "10", "67108864", "1"},        // stride below width
        {"2", "0", "0", "10", "67108864", "1"},           // no width
        {"3", "10", "10", "0", "67108864", "1"},          // no height
        {"4", "10", "10", "10", "67108864", "0"},         // no buffer
        {"5", "10", "10", "10", "67108864", "9"},         // too many buffers
        {"-6", "10", "10", "10", "1234", "1"},            // unknown format
        {"7", "10", "10", "2147483648", "67108864", "1"}, // more than a bitmap holds
        {"9", "10", "10", "10", "16777216", "1"},         // a format no screen is drawn in
        // Negative numbers skip the layer as 0 does, named as written.
        {"10", "-5", "10", "10", "67108864", "1"},
        {"11", "10", "-5", "10", "67108864", "1"},
        {"12", "10", "10", "-5", "67108864", "1"},
        {"13", "10", "10", "10", "-1", "1"},
        {"14", "10", "10", "10", "67108864", "-1"},
        {"8", "10", "16", "10", "16777218", "8"}, // fine
    };
    CLogCapture kLog;
    ASSERT_TRUE(Load(BuildConfig(kFields)));
    // The layer kept has a PaddedWidth of 16 above its Width of 10 and 8 buffers, the highest
    // count accepted.
    ASSERT_EQ(m_kConfig.GetLayerCount(), 1u);
    EXPECT_EQ(m_kConfig.GetLayerConfig(0).m_uiLayerID, 8u);
    EXPECT_EQ(m_kConfig.GetLayerConfig(0).m_uiBufferCount, 8u);
    // Each by the line of its ID, which is given as written, with its reason; a layer takes eight
    // lines from line 10.
    const char* const apcWhy[] = {
        ": its PaddedWidth 99 is below its Width 100",
        ": its Width is 0",
        ": its Height is 0",
        ": its BufferCount 0 is not 1 to 8",
        ": its BufferCount 9 is not 1 to 8",
        ": its ID -6 is negative; its ColorFormat 1234 is none of the colour formats a layer is drawn in "
        "(16777218, 33554432, 50331648, 67108864 to 67108868)",
        ": its PaddedWidth 10 x Height 2147483648 is more than the 536870911 pixels a layer holds",
        ": its ColorFormat 16777216 is none of the colour formats a layer is drawn in (16777218, 33554432, "
        "50331648, 67108864 to 67108868)",
        ": its Width -5 is negative",
        ": its PaddedWidth -5 is negative",
        ": its Height -5 is negative",
        ": its ColorFormat -1 is none of the colour formats a layer is drawn in (16777218, 33554432, "
        "50331648, 67108864 to 67108868)",
        ": its BufferCount -1 is not 1 to 8"};
    std::vector<std::string> kExpected;
    for (int i = 1; i < static_cast<int>(kFields.m_kLayers.size()); ++i)
    {
        kExpected.push_back("ERROR: Configurator::LoadConfiguration: \"c.xml\" (line " +
                            std::to_string(3 + 8 * i) + "): Skipped invalid layer " +
                            kFields.m_kLayers[static_cast<size_t>(i - 1)][0] + apcWhy[i - 1] + ".\n");
    }
    EXPECT_EQ(kLog.m_kLines, kExpected);
}

TEST_F(ConfiguratorTest, LayersTheWindowWillNotAddAreNamedAndKeptAsRead)
{
    ConfigFields_t kFields;
    kFields.m_kLayers = {
        {"0", "10", "10", "10", "67108864", "1"},  // the window's own ID
        {"7", "10", "10", "10", "67108864", "1"},  // fine
        {"7", "20", "20", "20", "67108864", "1"},  // given twice
        {"-7", "10", "10", "10", "67108864", "1"}, // no ID a layer takes, not 4294967289
    };
    CLogCapture kLog;
    ASSERT_TRUE(Load(BuildConfig(kFields)));
    // Layer 0 and the second layer 7 are named in the log but stay in the list, so a later index
    // still fits the file. The layer with a negative ID is the one left out.
    ASSERT_EQ(m_kConfig.GetLayerCount(), 3u);
    EXPECT_EQ(m_kConfig.GetLayerConfig(0).m_uiLayerID, 0u);
    EXPECT_EQ(m_kConfig.GetLayerConfig(2).m_uiWidth, 20u);
    const std::string kAt = "ERROR: Configurator::LoadConfiguration: \"c.xml\" (line ";
    EXPECT_EQ(kLog.m_kLines,
              (std::vector<std::string>{kAt + "11): Layer 0 is the window itself: this layer is not added.\n",
                                        kAt + "27): Layer 7 is given twice: only the first is added.\n",
                                        kAt + "35): Skipped invalid layer -7: its ID -7 is negative.\n"}));
}

TEST_F(ConfiguratorTest, ALayerCountOtherThanTheLayersIsNamedAndTheLayersAreRead)
{
    ConfigFields_t kFields;
    kFields.m_kLayers = {{"1", "10", "10", "10", "67108864", "1"}};
    const std::string kGood = BuildConfig(kFields);
    const size_t uiAt = kGood.find("<LayerCount>1<");
    ASSERT_NE(uiAt, std::string::npos);
    // Counts the line ends before the element and adds 1, so the expected line follows the file
    // that BuildConfig writes.
    const std::string kLine =
        std::to_string(std::count(kGood.begin(), kGood.begin() + static_cast<long>(uiAt), '\n') + 1);
    // The count is compared with what the file holds and does not steer the reading: too few, too
    // many and the largest 32-bit number each give one line and the one layer.
    for (const std::string kCount : {"0", "2", "4294967295"})
    {
        SCOPED_TRACE(kCount);
        std::string kText = kGood;
        // 14 characters are "<LayerCount>" with its 12, the digit 1 and the "<" after it.
        kText.replace(uiAt, 14, "<LayerCount>" + kCount + "<");
        m_kDir.Write("c.xml", kText);
        Configurator kConfig;
        CLogCapture kLog;
        EXPECT_TRUE(kConfig.LoadConfiguration(Zt_String("c.xml")));
        ASSERT_EQ(kConfig.GetLayerCount(), 1u);
        EXPECT_EQ(kConfig.GetLayerConfig(0).m_uiLayerID, 1u);
        EXPECT_EQ(kLog.m_kLines,
                  std::vector<std::string>{"ERROR: Configurator::LoadConfiguration: LayerCount " + kCount +
                                           ", but the file holds 1 layer; it reads the 1. "
                                           "(file 'c.xml', line " +
                                           kLine + ")\n"});
    }
}

TEST_F(ConfiguratorTest, LayerIndexOutOfRangeLogsAndThrows)
{
    ConfigFields_t kFields;
    kFields.m_kLayers = {{"1", "10", "10", "10", "67108864", "1"}};
    ASSERT_TRUE(Load(BuildConfig(kFields)));
    CLogCapture kLog;
    // Index 0 is the last valid one for a single layer and adds nothing to the log; index 1, equal
    // to the count, is the first refused.
    EXPECT_NO_THROW(m_kConfig.GetLayerConfig(0));
    EXPECT_THROW(m_kConfig.GetLayerConfig(1), CGUIException);
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{
                                 "ERROR: Configurator::GetLayerConfig: requested index is out of bounds.\n"});
}
