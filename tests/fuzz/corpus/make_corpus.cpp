// Writes the seed corpus of every fuzz target with the project's own writers:
//   tamsel_fuzz_corpus <directory>
// makes <directory>/<target>/<seed> for each target of tests/fuzz.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "controls/text/CGUIBase64.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIScrollingTextField.h"
#include "controls/text/StringOperations.h"
#include "core/FactoryTestSupport.h"
#include "core/CGUIStreamWriterXML.h"
#include "decoders/DecoderTestSupport.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUIImageCacheReplacementPolicy.h"
#include "resources/CGUILocalisationTable.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/ContainerWriter.h"

namespace
{
namespace fs = std::filesystem;

fs::path g_kRoot;
bool g_bFailed = false;

void Seed(const std::string& kTarget, const std::string& kName, const std::string& kBytes)
{
    fs::create_directories(g_kRoot / kTarget);
    std::ofstream kOut(g_kRoot / kTarget / kName, std::ios::binary);
    kOut << kBytes;
    if (!kOut.good())
    {
        std::fprintf(stderr, "could not write seed %s/%s\n", kTarget.c_str(), kName.c_str());
        g_bFailed = true;
    }
}

std::string ReadAndRemove(const fs::path& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    std::string kBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    kIn.close();
    std::error_code kError;
    fs::remove(kPath, kError);
    return kBytes;
}

std::string Scratch(const std::string& kName)
{
    return (g_kRoot / (".scratch_" + kName)).string();
}

std::string UTF8(const Zt_String& kText)
{
    return streamtest::ToStd(kText);
}

void WriteStringSeeds()
{
    const Zt_String kText("Gr\xC3\xBC\xC3\x9F"
                          "e \xE2\x82\xAC \xF0\x9D\x84\x9E a&b <c> 'd' \"e\" \\n",
                          0, Zt_String::eUTF8);
    Seed("strings", "utf8", std::string(1, '\0') + UTF8(kText));

    const std::string kPlain = "Any bytes: \x01\x02\xFF and text";
    std::vector<char> kEncoded(4 * ((kPlain.size() + 2) / 3) + 1);
    CGUIBase64::Encode(kEncoded.data(), static_cast<unsigned int>(kEncoded.size()),
                       reinterpret_cast<const unsigned char*>(kPlain.data()),
                       static_cast<unsigned int>(kPlain.size()));
    Seed("strings", "base64", std::string(1, '\1') + kEncoded.data());

    Zt_String kEscaped(kText);
    StringOperations::EscapeXML(kEscaped);
    Seed("strings", "xml", std::string(1, '\2') + UTF8(kEscaped) + "&amp;#10;&lt;&#10");
}

void WriteLanguageSeeds()
{
    CGUILocalisationTable kTable;
    kTable.SetNOFLocalisationTexts(8);
    kTable.SetText(static_cast<TextResource_t>(1), Zt_String("OK"));
    kTable.SetText(static_cast<TextResource_t>(2), Zt_String("Abbrechen"));
    kTable.SetText(
        static_cast<TextResource_t>(4),
        Zt_String("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \\n two", 0, Zt_String::eUTF8));
    kTable.SetText(static_cast<TextResource_t>(7), Zt_String("last"));
    const std::string kPath = Scratch("language");
    if (!kTable.WriteLocalisationFile(Zt_String(kPath.c_str())))
    {
        g_bFailed = true;
    }
    Seed("language", "texts", ReadAndRemove(kPath));
}

// Written with the XML writer, as the settings file is only ever XML.
void WriteCacheSettingsSeeds()
{
    streamtest::CMemoryStream kOut(1U << 16);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kOut.File());
    kWriter.WriteCommentTag("CacheConfig");
    kWriter.WriteStreamingFileHeader(1);
    kWriter.WriteInt(2, "Entries");
    const char* const apcResolutions[] = {"640x480", "800x480"};
    for (int i = 0; i < 2; ++i)
    {
        kWriter.WriteCommentTag("ImageCacheConfig");
        kWriter.WriteString(Zt_String(apcResolutions[i]), "Resolution");
        kWriter.WriteInt(4096 * (i + 1), "CacheSize");
        kWriter.WriteInt(REPLACEMENT_POLICY_FIFO, "ReplacementFree");
        kWriter.WriteInt(REPLACEMENT_POLICY_LRU, "ReplacementUsed");
        kWriter.WriteCommentTag("/ImageCacheConfig");
    }
    kWriter.WriteCommentTag("/CacheConfig");
    Seed("cache_settings", "two_resolutions", kOut.Written());
}

// A version-6 runtime configuration with one layer beside the main one.
void WriteConfigurationSeeds()
{
    const std::string kLayers =
        "<Layers>\n<LayerCount>1</LayerCount>\n<Layer>\n<ID>1</ID>\n<Width>64</Width>\n"
        "<PaddedWidth>64</PaddedWidth>\n<Height>32</Height>\n"
        "<ColorFormat>67108864</ColorFormat>\n<BufferCount>2</BufferCount>\n</Layer>\n"
        "</Layers>\n";
    Seed(
        "configuration", "version6_layer",
        "<Configuration>\n<FileVersion>6</FileVersion>\n<Display>\n<ScreenWidth>480</ScreenWidth>\n"
        "<ScreenHeight>320</ScreenHeight>\n<Resizable>false</Resizable>\n</Display>\n" +
            kLayers +
            "<ResourcePathPrefix></ResourcePathPrefix>\n<Resources>\n<Animations></Animations>\n"
            "<Images>I</Images>\n<Fonts>F</Fonts>\n<Sounds></Sounds>\n<GeneralResources></GeneralResources>\n"
            "<DataPool>datapool</DataPool>\n<Properties>P</Properties>\n<Language>demo</Language>\n"
            "</Resources>\n<BackgroundEnabled>true</BackgroundEnabled>\n"
            "<BackgroundColor>0xFF336699</BackgroundColor>\n<Dialog>D</Dialog>\n"
            "<StreamingMode>0</StreamingMode>\n<ProfilingActive>true</ProfilingActive>\n<Profiling>\n"
            "<MemoryAvailable>1000</MemoryAvailable>\n<MemoryUsageWarning>800</MemoryUsageWarning>\n"
            "<MemoryUsageAlert>900</MemoryUsageAlert>\n<Font>1</Font>\n</Profiling>\n<GfxWrap>1</"
            "GfxWrap>\n<FntWrap>0</FntWrap>\n"
            "<FTCacheSize>0</FTCacheSize>\n<FTMaxFaces>0</FTMaxFaces>\n</Configuration>\n");
}

void FillLists(CGUIResourceManager& rkManager)
{
    rkManager.RegisterImageResource(Zt_String("dir/builtin.png"), ImageResource_t(-3), true);
    rkManager.RegisterDynamicImage(Zt_String("b & <c>.png"), false);
    rkManager.RegisterFontResource(Zt_String("sans.ttf"), FontResource_t(-2), 14, CFntWrap::FONT_BOLD, true);
    rkManager.RegisterDynamicFont(Zt_String("serif.ttf"), 22, CFntWrap::FONT_ITALIC, false);
    rkManager.RegisterDynamicSound(Zt_String("click.wav"), true);
    rkManager.RegisterGeneralResource(Zt_String("kbd/layout.xml"), GeneralResource_t(-1), true);
    rkManager.RegisterDynamicGeneralResource(Zt_String("movie.avi"), false);
    rkManager.RegisterDynamicColor(0xFF102030u);
    rkManager.RegisterDynamicColor(0x80FFFFFFu);
}

// One list through the manager's own writing, with whichever writer is active.
typedef bool (CGUIResourceManager::*ListWrite_t)(const Zt_String&);
const ListWrite_t gs_apfnListWrites[] = {
    &CGUIResourceManager::WriteImageResourcesToFile, &CGUIResourceManager::WriteFontResourcesToFile,
    &CGUIResourceManager::WriteSoundResourcesToFile, &CGUIResourceManager::WriteGeneralResourcesToFile,
    &CGUIResourceManager::WriteColorResourcesToFile};

void WriteListAndPropertiesSeeds()
{
    CGUIComponentManager& rkRegistry = fuzzsupport::Registry();
    CGUIResourceManager& rkManager = rkRegistry.GetResourceManager();
    FillLists(rkManager);
    const std::string kPath = Scratch("list");
    for (unsigned int uiKind = 0; uiKind < 5; ++uiKind)
    {
        {
            CGUIStreamWriterXML kWriter;
            (rkManager.*gs_apfnListWrites[uiKind])(Zt_String(kPath.c_str()));
            Seed("resource_lists", "xml_" + std::to_string(uiKind),
                 std::string(1, static_cast<char>(uiKind)) + ReadAndRemove(kPath));
        }
        for (const bool bLittle : {false, true})
        {
            streamtest::CBinaryTestWriter kWriter(bLittle, uiKind % 4);
            (rkManager.*gs_apfnListWrites[uiKind])(Zt_String(kPath.c_str()));
            ReadAndRemove(kPath);
            Seed("resource_lists", "binary_" + std::to_string(uiKind) + (bLittle ? "_little" : "_big"),
                 std::string(1, static_cast<char>(uiKind + 5)) + kWriter.Text());
        }
    }

    {
        CGUIStreamWriterXML kWriter;
        rkRegistry.GetProperties().WriteGlobalPropertiesToFile(Zt_String(kPath.c_str()));
        Seed("properties", "xml", std::string(1, '\0') + ReadAndRemove(kPath));
    }
    for (const bool bLittle : {false, true})
    {
        streamtest::CBinaryTestWriter kWriter(bLittle, bLittle ? 2 : 0);
        rkRegistry.GetProperties().WriteGlobalPropertiesToFile(Zt_String(kPath.c_str()));
        ReadAndRemove(kPath);
        Seed("properties", bLittle ? "binary_little" : "binary_big", std::string(1, '\1') + kWriter.Text());
    }
    rkRegistry.DeleteResourceManager();
    rkRegistry.DeleteGeneralResourceManager();
}

// A root holding an object with behaviour and layouter, and a composite holding the test control.
std::unique_ptr<CGUICompositeObject> SmallDialog()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 800.0f, 480.0f, static_cast<ObjectHandle_t>(1)));
    CGUIObject* pkA =
        new CGUIObject(pkRoot.get(), 10.0f, 20.0f, 100.0f, 50.0f, static_cast<ObjectHandle_t>(2));
    pkA->SetBehaviour(new facttest::CTestBehaviour(42));
    pkA->SetLayouter(new facttest::CTestLayouter(3.5f));
    CGUICompositeObject* pkB =
        new CGUICompositeObject(pkRoot.get(), 200.0f, 0.0f, 300.0f, 300.0f, static_cast<ObjectHandle_t>(3));
    new facttest::CTestControl(pkB, 5.0f, 4, 77);
    return pkRoot;
}

// Composites nested uiLevels deep, counting the root.
std::unique_ptr<CGUICompositeObject> ChainDialog(unsigned int uiLevels)
{
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    CGUICompositeObject* pkLast = pkRoot.get();
    for (unsigned int i = 1; i < uiLevels; ++i)
    {
        pkLast = new CGUICompositeObject(pkLast, 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(i));
    }
    return pkRoot;
}

// An object whose behaviour holds behaviours uiLevels deep.
std::unique_ptr<CGUICompositeObject> BehaviourChainDialog(unsigned int uiLevels)
{
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    facttest::CNestingBehaviour* pkOuter = new facttest::CNestingBehaviour();
    facttest::CNestingBehaviour* pkLast = pkOuter;
    for (unsigned int i = 1; i < uiLevels; ++i)
    {
        pkLast->m_pkInner = new facttest::CNestingBehaviour();
        pkLast = static_cast<facttest::CNestingBehaviour*>(pkLast->m_pkInner);
    }
    pkRoot->SetBehaviour(pkOuter);
    return pkRoot;
}

// The text controls: a field labelled with marked-up rich text, a ticker, a password edit and
// an input field, so that their readers (the markup among them) start from real blocks.
std::unique_ptr<CGUICompositeObject> TextControlsDialog()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 400.0f, 300.0f, static_cast<ObjectHandle_t>(1)));
    CGUIBaseTextField* pkField = new CGUIBaseTextField(pkRoot.get(), 0.0f, 0.0f, 200.0f, 80.0f, Zt_String(),
                                                       true, 0x80FF0000u, static_cast<ObjectHandle_t>(2));
    pkField->SetText(new CGUIRichText(
        pkField,
        Zt_String("<b>bold</b> <i>it <b>both</b></i> <u>under</u> "
                  "<colorFF00FF00>green</color><br><nobr>no break</nobr><ol><li>one</li></ol>"
                  "<ul><li>two</li></ul>"),
        0.0f, 0.0f, false));
    new CGUIScrollingTextField(pkRoot.get(), 0.0f, 100.0f, 80.0f, 20.0f, Zt_String("a ticker longer than it"),
                               false, false, false, 0, 0, ImageResource_t(0), static_cast<ObjectHandle_t>(3));
    CGUIEdit* pkEdit = new CGUIEdit(pkRoot.get(), 0.0f, 130.0f, 100.0f, 20.0f, Zt_String("secret"),
                                    CGUIEdit::ACCEPT_ALL, static_cast<ObjectHandle_t>(4));
    pkEdit->GetLabel()->SetPasswordMode(true);
    new CGUIInputField(pkRoot.get(), 0.0f, 160.0f, 120.0f, 30.0f, Zt_String("abc"), CGUIEdit::ACCEPT_ALPHA,
                       static_cast<ObjectHandle_t>(5));
    return pkRoot;
}

void WriteDialogSeeds()
{
    const unsigned int uiLimit = CGUIFactoryManager::cuiMaxNestingDepth;
    struct Dialog_t
    {
        const char* pcName;
        std::unique_ptr<CGUICompositeObject> pkRoot;
    };
    Dialog_t akDialogs[] = {{"small", SmallDialog()},
                            {"text_controls", TextControlsDialog()},
                            {"nested_at_limit", ChainDialog(uiLimit)},
                            {"nested_past_limit", ChainDialog(uiLimit + 1)},
                            {"behaviours_past_limit", BehaviourChainDialog(uiLimit + 1)}};
    for (Dialog_t& rkDialog : akDialogs)
    {
        const std::string kName = rkDialog.pcName;
        // The XML of the deep chains is some 100 KB: kept out, so that the XML target runs
        // thousands of inputs a second; a shallow chain stands for them.
        if (kName == "small" || kName == "text_controls")
        {
            Seed("dialog_xml", kName, facttest::WriteDialogXML(*rkDialog.pkRoot));
        }
        for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
        {
            for (const bool bLittle : {false, true})
            {
                // Deep chains once per byte order; the small dialog in every form.
                if (kName != "small" && uiAlignment > 0)
                {
                    continue;
                }
                Seed("dialog_binary", kName + (bLittle ? "_little_" : "_big_") + std::to_string(uiAlignment),
                     facttest::WriteDialogBinary(*rkDialog.pkRoot, bLittle, uiAlignment));
            }
        }
    }
}

void WriteShallowDialogSeed()
{
    Seed("dialog_xml", "nested_8", facttest::WriteDialogXML(*ChainDialog(8)));
}

// A pool of four entries: a number, a text, a colour table and a float with observers.
void WriteDataPoolSeeds()
{
    CGUIDataPool::Init();
    CGUIDataPool::SetNOFDataPoolResources(4);
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(0), CGUIValue(42), 0, 0);
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(1),
                      CGUIValue(Zt_String("a <b> & c"), CGUIValue::TYPE_STRING), 0, 0);
    CGUIDataPool::SetQuantity(static_cast<DataPoolResource_t>(2), 2, 3, false);
    for (unsigned int i = 0; i < 6; ++i)
    {
        CGUIDataPool::Set(static_cast<DataPoolResource_t>(2),
                          CGUIValue(Zt_String("0xFF10203") + Zt_String(i), CGUIValue::TYPE_COLOR), i % 2,
                          i / 2);
    }
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(3), CGUIValue(2.5f), 0, 0);
    CGUIDataPool::AutoRegister(static_cast<DataPoolResource_t>(3), static_cast<ObjectHandle_t>(7));
    CGUIDataPool::AutoRegister(static_cast<DataPoolResource_t>(3), static_cast<ObjectHandle_t>(9));
    const std::string kPath = Scratch("datapool");
    {
        CGUIStreamWriterXML kWriter;
        CGUIDataPool::WriteDataPoolToFile(Zt_String(kPath.c_str()));
        Seed("data_pool", "xml", std::string(1, '\0') + ReadAndRemove(kPath));
    }
    for (const bool bLittle : {false, true})
    {
        streamtest::CBinaryTestWriter kWriter(bLittle, bLittle ? 2 : 0);
        CGUIDataPool::WriteDataPoolToFile(Zt_String(kPath.c_str()));
        ReadAndRemove(kPath);
        Seed("data_pool", bLittle ? "binary_little" : "binary_big", std::string(1, '\1') + kWriter.Text());
    }
    CGUIDataPool::DeInit();
}

// Markup with every tag, in single- and multi-line layouts, and text to paste in every
// filter mode.
void WriteTextSeeds()
{
    const char* const apcMarkup[] = {
        "<b>bold</b> <i>italic</i> <u>under</u> <colorFF20A040>green</colorFF20A040> plain",
        "<ul><li>one long item that wraps</li><li>two</li></ul><ol><li>a</li><li>b</li></ol>after",
        "a<nobr>no break here at all</nobr> b<br>line\\nnext \\-hyphen word",
        "<b><i>nested <u>deep</u></i></b></b> unopened </color> and <unknown>tag</unknown>",
    };
    for (unsigned int i = 0; i < sizeof(apcMarkup) / sizeof(apcMarkup[0]); ++i)
    {
        for (const unsigned char ucFlags : {0x00, 0x2B, 0xE2})
        {
            Seed("rich_text", "markup_" + std::to_string(i) + "_" + std::to_string(ucFlags),
                 std::string(1, static_cast<char>(ucFlags)) + apcMarkup[i]);
        }
    }
    const std::string kPasted = "Paste 12 ab\tc\nd \xC3\xA4\xE8\xA1\xA8 x-y_z 3.5";
    for (unsigned char ucFlags = 0; ucFlags < 16; ucFlags = static_cast<unsigned char>(ucFlags + 5))
    {
        for (const unsigned char ucLength : {0x00, 0x0C, 0xFF})
        {
            Seed("pasted_text", "paste_" + std::to_string(ucFlags) + "_" + std::to_string(ucLength),
                 std::string(1, static_cast<char>(ucFlags)) + std::string(1, static_cast<char>(ucLength)) +
                     kPasted);
        }
    }
}

void WriteContainerSeeds()
{
    struct Form_t
    {
        unsigned int uiVersion;
        unsigned int uiAlignment;
    };
    for (const Form_t& rkForm : {Form_t{2, 4}, Form_t{2, 1}, Form_t{2, 16}, Form_t{1, 4}, Form_t{0, 4}})
    {
        ContainerWriter kWriter(rkForm.uiVersion, rkForm.uiAlignment);
        kWriter.Add("a", std::string("first file"));
        kWriter.Add("img/a.png", std::string(40, '\x5A'));
        kWriter.Add("dialogs/main.xml", std::string("<Dialog>\n</Dialog>\n"));
        kWriter.Add("empty", std::string());
        const ContainerWriter::Bytes_t kBytes = kWriter.Build();
        Seed("container",
             "v" + std::to_string(rkForm.uiVersion) + "_align" + std::to_string(rkForm.uiAlignment),
             std::string(kBytes.begin(), kBytes.end()));
    }
    // An only entry of size 0 named as the current directory.
    ContainerWriter kDot(2, 4);
    kDot.Add(".", std::string());
    const ContainerWriter::Bytes_t kBytes = kDot.Build();
    Seed("container", "empty_dot_entry", std::string(kBytes.begin(), kBytes.end()));
}

std::string Text(const Bytes& kBytes)
{
    return std::string(kBytes.begin(), kBytes.end());
}

void WriteImageSeeds()
{
    // Small images of every PNG colour type and both JPEG colour spaces.
    const unsigned int uiSide = 5;
    PngImage kRgb;
    kRgb.width = uiSide;
    kRgb.height = uiSide;
    kRgb.colorType = PNG_COLOR_TYPE_RGB;
    for (unsigned int i = 0; i < uiSide * (uiSide * 3 + 0); ++i)
    {
        kRgb.rows.push_back(static_cast<unsigned char>(i * 37));
    }
    Seed("image", "png_rgb", Text(EncodePng(kRgb)));

    PngImage kRgba = kRgb;
    kRgba.colorType = PNG_COLOR_TYPE_RGBA;
    kRgba.interlaced = true;
    kRgba.rows.clear();
    for (unsigned int i = 0; i < uiSide * uiSide * 4; ++i)
    {
        kRgba.rows.push_back(static_cast<unsigned char>(i * 53));
    }
    Seed("image", "png_rgba_interlaced", Text(EncodePng(kRgba)));

    PngImage kPalette;
    kPalette.width = uiSide;
    kPalette.height = uiSide;
    kPalette.colorType = PNG_COLOR_TYPE_PALETTE;
    kPalette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    kPalette.transparency = {128, 255, 0};
    for (unsigned int i = 0; i < uiSide * uiSide; ++i)
    {
        kPalette.rows.push_back(static_cast<unsigned char>(i % 3));
    }
    Seed("image", "png_palette_transparent", Text(EncodePng(kPalette)));

    PngImage kGrey;
    kGrey.width = uiSide;
    kGrey.height = uiSide;
    kGrey.colorType = PNG_COLOR_TYPE_GRAY;
    kGrey.bitDepth = 16;
    kGrey.gamma = 0.45;
    for (unsigned int i = 0; i < uiSide * uiSide * 2; ++i)
    {
        kGrey.rows.push_back(static_cast<unsigned char>(i * 11));
    }
    Seed("image", "png_grey16_gamma", Text(EncodePng(kGrey)));

    Bytes kGreySamples(uiSide * uiSide);
    Bytes kColourSamples(uiSide * uiSide * 3);
    for (size_t i = 0; i < kColourSamples.size(); ++i)
    {
        kColourSamples[i] = static_cast<unsigned char>(i * 29);
        if (i < kGreySamples.size())
        {
            kGreySamples[i] = static_cast<unsigned char>(i * 13);
        }
    }
    Seed("image", "jpeg_grey", Text(EncodeJpeg(uiSide, uiSide, 1, JCS_GRAYSCALE, kGreySamples)));
    Seed("image", "jpeg_rgb", Text(EncodeJpeg(uiSide, uiSide, 3, JCS_RGB, kColourSamples)));
    Seed("image", "jpeg_rgb_progressive",
         Text(EncodeJpeg(uiSide, uiSide, 3, JCS_RGB, kColourSamples, 75, true)));
}

// BMP and TGA of every depth their decoders take, and the in-house RAW, BLU and RLE files in
// the pixel formats of every screen type.
void WriteUncompressedImageSeeds()
{
    const unsigned int uiSide = 3;
    Bytes kPalette;
    for (unsigned int i = 0; i < 256; ++i)
    {
        kPalette.insert(kPalette.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                                         static_cast<unsigned char>(i * 7), 0});
    }
    for (const unsigned int uiBits : {8u, 16u, 24u, 32u})
    {
        BmpFile kBmp;
        kBmp.width = uiSide;
        kBmp.height = uiBits == 16 ? -static_cast<int>(uiSide) : static_cast<int>(uiSide);
        kBmp.bits = uiBits;
        kBmp.palette = uiBits == 8 ? kPalette : Bytes();
        const unsigned int uiRow = ((uiSide * uiBits / 8) + 3) & ~3u;
        for (unsigned int i = 0; i < uiRow * uiSide; ++i)
        {
            kBmp.pixels.push_back(static_cast<unsigned char>(i * 41));
        }
        Seed("image", "bmp_" + std::to_string(uiBits), Text(MakeBmp(kBmp)));
    }
    const struct
    {
        const char* pcName;
        unsigned int uiType;
        unsigned int uiBits;
        unsigned int uiMapLength;
    } akTgas[] = {{"tga_24", 2, 24, 0}, {"tga_32", 2, 32, 0}, {"tga_grey", 3, 8, 0}, {"tga_mapped", 1, 8, 4}};
    for (const auto& rkTga : akTgas)
    {
        TgaFile kTga;
        kTga.id = {'i', 'd'};
        kTga.imageType = rkTga.uiType;
        kTga.mapType = rkTga.uiMapLength != 0 ? 1 : 0;
        kTga.mapLength = rkTga.uiMapLength;
        kTga.entryBits = rkTga.uiMapLength != 0 ? 24 : 0;
        kTga.map = Bytes(rkTga.uiMapLength * 3, 0x5A);
        kTga.width = uiSide;
        kTga.height = uiSide;
        kTga.bits = rkTga.uiBits;
        for (unsigned int i = 0; i < uiSide * uiSide * rkTga.uiBits / 8; ++i)
        {
            kTga.pixels.push_back(static_cast<unsigned char>(i * 23 % (rkTga.uiMapLength != 0 ? 4 : 256)));
        }
        Seed("image", rkTga.pcName, Text(MakeTga(kTga)));
    }
    // RAW colour planes of each format, one with an A8 alpha plane.
    const struct
    {
        const char* pcName;
        unsigned int uiFormat;
        unsigned int uiBytes;
    } akPlanes[] = {{"a8", 0x1000000u, 1},       {"grey8", 0x1000002u, 1},  {"rgb565", 0x2000000u, 2},
                    {"argb4444", 0x2000003u, 2}, {"bgra32", 0x4000003u, 4}, {"rgbx32", 0x4000004u, 4}};
    for (const auto& rkPlane : akPlanes)
    {
        Bytes kPlanes;
        for (unsigned int i = 0; i < uiSide * uiSide * (rkPlane.uiBytes + 1); ++i)
        {
            kPlanes.push_back(static_cast<unsigned char>(i * 19));
        }
        Seed("image", std::string("raw_") + rkPlane.pcName,
             Text(MakeRaw(uiSide, uiSide, rkPlane.uiFormat, 0x1000000u, kPlanes)));
    }
    Bytes kBluPlanes;
    for (unsigned int i = 0; i < uiSide * uiSide * 5; ++i)
    {
        kBluPlanes.push_back(static_cast<unsigned char>(i * 31));
    }
    Seed("image", "blu_alpha", Text(MakeBlu(uiSide, uiSide, 8 + uiSide * uiSide * 4, 1, kBluPlanes)));
    Seed("image", "blu_opaque", Text(MakeBlu(uiSide, uiSide, 0, 0, kBluPlanes)));
    for (const unsigned int uiIndexBits : {8u, 16u})
    {
        Seed("image", "rle_" + std::to_string(uiIndexBits), Text(MakeRle(uiIndexBits, 5, 3, 60, 96)));
    }
}
} // namespace

int main(int iArgs, char** ppcArgs)
{
    if (iArgs != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", ppcArgs[0]);
        return 2;
    }
    g_kRoot = ppcArgs[1];
    fs::create_directories(g_kRoot);
    fuzzsupport::InstallNullWrappers();

    WriteStringSeeds();
    WriteLanguageSeeds();
    WriteCacheSettingsSeeds();
    WriteConfigurationSeeds();
    WriteListAndPropertiesSeeds();
    WriteDialogSeeds();
    WriteShallowDialogSeed();
    WriteDataPoolSeeds();
    WriteTextSeeds();
    WriteContainerSeeds();
    WriteImageSeeds();
    WriteUncompressedImageSeeds();
    return g_bFailed ? 1 : 0;
}
