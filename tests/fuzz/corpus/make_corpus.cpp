// Writes the seed corpus of every fuzz target with the project's own writers:
//   tamsel_fuzz_corpus <directory>
// makes <directory>/<target>/<seed> for each target of tests/fuzz.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "controls/EveryControlDialog.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "zt/CGUIBase64.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIScrollingTextField.h"
#include "zt/StringOperations.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/display/CGUICalendar.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIClock.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "controls/display/CGUIShape.h"
#include "support/FactoryTestSupport.h"
#include "dynamics/layouters/CGUILayouterAlignToParent.h"
#include "dynamics/layouters/CGUILayouterAnchor.h"
#include "dynamics/layouters/CGUILayouterGrid.h"
#include "dynamics/layouters/CGUILayouterList.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"
#include "dynamics/layouters/CGUILayouterReposition.h"
#include "core/CGUIStreamWriterXML.h"
#include "decoders/DecoderTestSupport.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/behaviours/CGUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"
#include "dynamics/behaviours/CGUIObjectStateBehaviour.h"
#include "dynamics/behaviours/CGUIObjectVisualsBehaviour.h"
#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"
#include "dynamics/commands/CGUIAnimationChainCmds.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
#include "dynamics/commands/CGUISetDataPoolCmd.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/TestAnimation.h"
#include "dynamics/animations/CGUIAnimationAttribute.h"
#include "dynamics/animations/CGUIAnimationBlinking.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/animations/CGUIAnimationMoveInOut.h"
#include "dynamics/animations/CGUIAnimationSize.h"
#include "dynamics/animations/CGUIAnimationStdGUIObject.h"
#include "dynamics/animations/CGUIAnimationTrigger.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "resources/CGUIImageCacheReplacementPolicy.h"
#include "resources/CGUILocalisationTable.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/AviWriter.h"
#include "resources/ContainerWriter.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"
#include "controls/containers/CGUICarousel.h"
#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUISplitContainer.h"
#include "resources/CGUIDataPool.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "graphics/rle/RLEImageWriter.h"
#include "controls/keyboards/KeyboardTestSupport.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"

namespace
{
namespace fs = std::filesystem;

// Root of the corpus, set once by main from its argument before the first writer runs. Seed puts
// target directories under it and Scratch puts temporary files straight into it, so nothing in
// this namespace may write before main has filled it in.
fs::path g_kRoot;
// Set to true where a seed or a table could not be written, or where a text to edit was not found,
// and never set back. Writers carry on after a failure, so one run reports as many problems as it
// can; main turns the flag into exit code 1.
bool g_bFailed = false;

// Writes one seed and makes the target's directory on demand, so a new target needs no set-up
// elsewhere. Opening the stream truncates, so a second call with the same target and name replaces
// the first seed without a word: names must differ within a target, also between writer functions
// that share one. The bytes come as a std::string with its own length, so embedded zero bytes
// reach the file.
void Seed(const std::string& kTarget, const std::string& kName, const std::string& kBytes)
{
    fs::create_directories(g_kRoot / kTarget);
    // Binary mode matters on Windows, where text mode would turn each byte 0x0A into two bytes and
    // so shift the offsets in binary seeds.
    std::ofstream kOut(g_kRoot / kTarget / kName, std::ios::binary);
    kOut << kBytes;
    // A stream that failed to open is also not good here, so this one test covers both a failed
    // open and a failed insertion.
    if (!kOut.good())
    {
        std::fprintf(stderr, "could not write seed %s/%s\n", kTarget.c_str(), kName.c_str());
        g_bFailed = true;
    }
}

// Seeds of the root with a few of its children at a time (uiPerSeed): libFuzzer mutates around
// its seeds and takes the longest as its input length, and a dialog of many controls slows every
// run. Two siblings keep the paths that read one control after another. The children are put
// back in their order afterwards.
void SeedInParts(const std::string& kTarget, const std::string& kName, CGUICompositeObject& rkRoot,
                 size_t uiPerSeed, const std::function<std::string(CGUICompositeObject&)>& kWrite)
{
    // The children are collected before the first removal, as removing while walking by index
    // would shift the positions still to be visited. While they are detached, this list is what
    // still leads to them, so a return added between here and the last loop would leave the
    // caller's root without its children.
    std::vector<CGUIObject*> kChildren;
    for (unsigned int ui = 0; ui < rkRoot.GetNumberOfChildren(); ++ui)
    {
        kChildren.push_back(rkRoot.GetChild(ui));
    }
    for (CGUIObject* pkChild : kChildren)
    {
        rkRoot.RemoveObject(pkChild);
    }
    // Rounds up, so a remainder gets a seed of its own: five children at two per seed give (5 + 1)
    // / 2 = 3 parts, holding 2, 2 and 1. A root without children computes 0 and is raised to 1, so
    // it is still written once, bare. uiPerSeed must not be 0, as it is the divisor.
    const size_t uiParts = std::max<size_t>((kChildren.size() + uiPerSeed - 1) / uiPerSeed, 1);
    for (size_t uiPart = 0; uiPart < uiParts; ++uiPart)
    {
        const size_t uiFirst = uiPart * uiPerSeed;
        // Cuts the last part short: with five children at two per seed, part 2 runs from 4 to
        // min(5, 6) = 5. With no children both bounds are 0 and the loops below do nothing.
        const size_t uiEnd = std::min(kChildren.size(), uiFirst + uiPerSeed);
        for (size_t ui = uiFirst; ui < uiEnd; ++ui)
        {
            rkRoot.AddObject(kChildren[ui]);
        }
        // The part number is added to the name only when there is more than one part: four
        // children at two per seed give name_0 and name_1, two children give plain name. Adding a
        // control to a dialog can therefore rename its seeds.
        Seed(kTarget, uiParts > 1 ? kName + "_" + std::to_string(uiPart) : kName, kWrite(rkRoot));
        // Empties the root again, so that the next part holds its own children and none of this
        // one's.
        for (size_t ui = uiFirst; ui < uiEnd; ++ui)
        {
            rkRoot.RemoveObject(kChildren[ui]);
        }
    }
    // Callers write the same tree again after this, mostly as one binary seed of the whole dialog,
    // so the root must leave here with all its children in their first order.
    for (CGUIObject* pkChild : kChildren)
    {
        rkRoot.AddObject(pkChild);
    }
}

// Writes a dialog's XML into the dialog_xml target, by default two children to a seed. What
// belongs to the root itself, such as its size or a behaviour set on it, is repeated in each part,
// and nested children travel with the direct child that holds them. pfnEdit, when given, changes
// the finished text before it is stored, for content that the tree itself does not produce.
void SeedXMLInParts(const std::string& kName, CGUICompositeObject& rkRoot, size_t uiPerSeed = 2,
                    std::string (*pfnEdit)(std::string) = nullptr)
{
    SeedInParts("dialog_xml", kName, rkRoot, uiPerSeed,
                [pfnEdit](CGUICompositeObject& rkDialog)
                {
                    const std::string kText = facttest::WriteDialogXML(rkDialog);
                    return pfnEdit != nullptr ? pfnEdit(kText) : kText;
                });
}

// Returns the whole file as bytes and deletes it. A file that is not there gives an empty string,
// and a failed removal is ignored, as the error_code overload does not throw. Binary writers below
// call it for the deletion alone and drop the result.
std::string ReadAndRemove(const fs::path& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named kBytes instead of reading the stream.
    std::string kBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    // Closed before the removal, since Windows refuses to delete a file that is still open here.
    kIn.close();
    std::error_code kError;
    fs::remove(kPath, kError);
    return kBytes;
}

// Path for a file that the project's writers fill before it is read back as a seed. It lies beside
// the target directories and not in one of them, so a file left behind by an aborted run does not
// count among a target's seeds.
std::string Scratch(const std::string& kName)
{
    return (g_kRoot / (".scratch_" + kName)).string();
}

std::string UTF8(const Zt_String& kText)
{
    return streamtest::ToStd(kText);
}

// Writes three seeds for one target, told apart by a leading byte: 0 before plain UTF-8, 1 before
// base64, 2 before escaped XML. The byte is built by count, because a literal "\0" added to a
// string ends at once and would add nothing. Each payload is the output of the matching encoder,
// or the raw text itself.
void WriteStringSeeds()
{
    // The literal is split after \x9F because a hex escape swallows all hex digits that follow,
    // and the next letter, e, is one. The text holds UTF-8 sequences of two, three and four bytes,
    // the five characters XML escapes, and a backslash followed by n rather than a line break.
    const Zt_String kText("Gr\xC3\xBC\xC3\x9F"
                          "e \xE2\x82\xAC \xF0\x9D\x84\x9E a&b <c> 'd' \"e\" \\n",
                          0, Zt_String::eUTF8);
    Seed("strings", "utf8", std::string(1, '\0') + UTF8(kText));

    const std::string kPlain = "Any bytes: \x01\x02\xFF and text";
    // Base64 turns each started group of three bytes into four characters, and one more is kept
    // for the closing zero. The 23 bytes of kPlain need 4 * ((23 + 2) / 3) + 1 = 33. The vector
    // starts zeroed, and the seed below reads it as a zero-terminated string.
    std::vector<char> kEncoded(4 * ((kPlain.size() + 2) / 3) + 1);
    CGUIBase64::Encode(kEncoded.data(), static_cast<unsigned int>(kEncoded.size()),
                       reinterpret_cast<const unsigned char*>(kPlain.data()),
                       static_cast<unsigned int>(kPlain.size()));
    Seed("strings", "base64", std::string(1, '\1') + kEncoded.data());

    // EscapeXML changes its argument in place, so it works on a copy and kText stays as it was.
    Zt_String kEscaped(kText);
    StringOperations::EscapeXML(kEscaped);
    // The tail is added after the escaping and so reaches the seed as written: an escaped
    // ampersand followed by #10;, an ordinary entity, and a character reference that ends without
    // its semicolon.
    Seed("strings", "xml", std::string(1, '\2') + UTF8(kEscaped) + "&amp;#10;&lt;&#10");
}

// Writes a localisation table through a scratch file. The table is sized to 8 first; texts then go
// to 1, 2, 4 and to 7, the last index, while 0, 3, 5 and 6 get none, so the file has gaps as well
// as entries. If the table cannot be written the flag is set and the seed still gets what the
// scratch file held, which is nothing if it never came into being.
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
    // The writer is pointed at a stream in memory, so unlike the list and property writers this
    // one needs no scratch file. The bytes are fetched with Written once the closing tag is out.
    streamtest::CMemoryStream kOut(1U << 16);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kOut.File());
    kWriter.WriteCommentTag("CacheConfig");
    kWriter.WriteStreamingFileHeader(1);
    // The count has to agree with the two blocks the loop writes. Another resolution means
    // changing this number, the array and the loop bound together.
    kWriter.WriteInt(2, "Entries");
    const char* const apcResolutions[] = {"640x480", "800x480"};
    for (int i = 0; i < 2; ++i)
    {
        // WriteCommentTag puts out a tag of the given name and nothing pairs them up: the closing
        // tag is a second call whose name starts with a slash. A block added here needs both
        // calls.
        kWriter.WriteCommentTag("ImageCacheConfig");
        kWriter.WriteString(Zt_String(apcResolutions[i]), "Resolution");
        // Gives the two blocks different sizes, 4096 for the first resolution and 8192 for the
        // second.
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
    // LayerCount states how many Layer blocks follow, so a second block needs a 2 here. The
    // fragment is a std::string of its own because it is joined to the literals on both sides
    // below.
    const std::string kLayers =
        "<Layers>\n<LayerCount>1</LayerCount>\n<Layer>\n<ID>1</ID>\n<Width>64</Width>\n"
        "<PaddedWidth>64</PaddedWidth>\n<Height>32</Height>\n"
        "<ColorFormat>67108864</ColorFormat>\n<BufferCount>2</BufferCount>\n</Layer>\n"
        "</Layers>\n";
    // Written out by hand as one text. The + signs work only because kLayers, in the middle, is a
    // std::string; the neighbouring literals are joined by the compiler, which is also how the
    // closing GfxWrap tag split over two lines becomes whole. Some elements are left empty and
    // others filled, and the profiling limits rise from 800 for the warning to 900 for the alert,
    // below the 1000 available.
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

// Puts at least one entry into each of the five lists that gs_apfnListWrites writes: images,
// fonts, sounds, general resources and colours. The entries with a negative ID name it themselves,
// while the Dynamic calls pass none. One image name holds an ampersand and angle brackets, so the
// XML form has something to escape.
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
// The position in this table is also the leading byte of the seeds, so reordering it changes which
// byte stands before which list. WriteListAndPropertiesSeeds loops to a fixed 5 and adds 5 for the
// binary forms; a sixth entry needs both numbers changed.
const ListWrite_t gs_apfnListWrites[] = {
    &CGUIResourceManager::WriteImageResourcesToFile, &CGUIResourceManager::WriteFontResourcesToFile,
    &CGUIResourceManager::WriteSoundResourcesToFile, &CGUIResourceManager::WriteGeneralResourcesToFile,
    &CGUIResourceManager::WriteColorResourcesToFile};

// Fills the resource lists of the shared registry and writes each list three times: as XML, and as
// binary in both byte orders. The global properties follow in the same three forms. That makes 15
// list seeds and 3 property seeds, all of which pass through one scratch path that is emptied
// after each write.
void WriteListAndPropertiesSeeds()
{
    CGUIComponentManager& rkRegistry = fuzzsupport::Registry();
    CGUIResourceManager& rkManager = rkRegistry.GetResourceManager();
    FillLists(rkManager);
    const std::string kPath = Scratch("list");
    for (unsigned int uiKind = 0; uiKind < 5; ++uiKind)
    {
        {
            // The writer is not handed to the manager: it takes effect by being alive during the
            // call. It therefore has to be declared before the call, and the surrounding block
            // ends its life before the binary writer is made.
            CGUIStreamWriterXML kWriter;
            (rkManager.*gs_apfnListWrites[uiKind])(Zt_String(kPath.c_str()));
            Seed("resource_lists", "xml_" + std::to_string(uiKind),
                 std::string(1, static_cast<char>(uiKind)) + ReadAndRemove(kPath));
        }
        for (const bool bLittle : {false, true})
        {
            // The second argument, the alignment, varies with the list: kinds 0 to 4 get 0, 1, 2,
            // 3 and 0. Both byte orders of one list share the same value.
            streamtest::CBinaryTestWriter kWriter(bLittle, uiKind % 4);
            (rkManager.*gs_apfnListWrites[uiKind])(Zt_String(kPath.c_str()));
            // The seed is taken from the writer's own Text, so the file at the scratch path is
            // just cleared away.
            ReadAndRemove(kPath);
            // The leading byte is the list's index plus 5: list 2 has byte 2 in its XML seed and
            // byte 7 in both binary ones. The byte order is in the seed's name but not in that
            // byte.
            Seed("resource_lists", "binary_" + std::to_string(uiKind) + (bLittle ? "_little" : "_big"),
                 std::string(1, static_cast<char>(uiKind + 5)) + kWriter.Text());
        }
    }

    {
        // The properties target has a single kind of content, so its leading byte merely separates
        // XML, 0, from binary, 1. The block keeps this writer from outliving its one use.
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
    // Drops the managers together with the entries FillLists put in, so the dialogs and animations
    // written later do not share the registry with them. rkManager refers to a deleted object from
    // here on and must not be used again.
    rkRegistry.DeleteResourceManager();
    rkRegistry.DeleteGeneralResourceManager();
}

// A root holding an object with behaviour and layouter, and a composite holding the test control.
std::unique_ptr<CGUICompositeObject> SmallDialog()
{
    // The unique_ptr holds the root alone. The other objects are tied to the tree by the parent
    // passed as first constructor argument, which is why results of new are dropped here and in
    // the dialogs below and nothing deletes them one by one. Handles are numbered by hand from 1
    // and have to stay distinct within a dialog.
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
    // The loop starts at 1 because the root is the first level: ChainDialog(8) adds seven
    // composites with handles 1 to 7. For 0 or 1 the loop does not run and the root is returned
    // alone.
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    CGUICompositeObject* pkLast = pkRoot.get();
    for (unsigned int i = 1; i < uiLevels; ++i)
    {
        // Each new composite becomes the parent of the next, which makes the tree one level deeper
        // per turn instead of wider.
        pkLast = new CGUICompositeObject(pkLast, 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(i));
    }
    return pkRoot;
}

// An object whose behaviour holds behaviours uiLevels deep.
std::unique_ptr<CGUICompositeObject> BehaviourChainDialog(unsigned int uiLevels)
{
    // Builds the chain from the outside in and hangs it on the root when it is complete. The
    // outermost behaviour is the first level, so the loop adds uiLevels - 1 inner ones, and a
    // count of 0 still gives one behaviour.
    std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
    facttest::CNestingBehaviour* pkOuter = new facttest::CNestingBehaviour();
    facttest::CNestingBehaviour* pkLast = pkOuter;
    for (unsigned int i = 1; i < uiLevels; ++i)
    {
        pkLast->m_pkInner = new facttest::CNestingBehaviour();
        // The cast back is needed to reach the next m_pkInner, and it holds because the line above
        // has just stored an object of exactly this type.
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
    // Created with an empty string; its text arrives in the next statement as a rich text object
    // that needs the field as its parent and so can be made only after it.
    CGUIBaseTextField* pkField = new CGUIBaseTextField(pkRoot.get(), 0.0f, 0.0f, 200.0f, 80.0f, Zt_String(),
                                                       true, 0x80FF0000u, static_cast<ObjectHandle_t>(2));
    // The markup nests bold inside italic and bold again, and has a colour, a break, a no-break
    // stretch and both list kinds, so the markup reader meets nested as well as single tags.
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
    // Password mode belongs to the label inside the edit, not to the edit itself, hence the way
    // through GetLabel.
    pkEdit->GetLabel()->SetPasswordMode(true);
    // The first text consists of letters alone, in keeping with the letters-only filter passed
    // beside it.
    new CGUIInputField(pkRoot.get(), 0.0f, 160.0f, 120.0f, 30.0f, Zt_String("abc"), CGUIEdit::ACCEPT_ALPHA,
                       static_cast<ObjectHandle_t>(5));
    return pkRoot;
}

// A labelled group around a stacking composite and an animated expanding section with content,
// so that the containers' readers and their child handling start from real blocks.
std::unique_ptr<CGUICompositeObject> ContainersDialog()
{
    // Only the group and the section are attached to the root; the stack and the plain objects lie
    // deeper. SeedInParts splits direct children alone, so two per seed keep this whole dialog in
    // a single XML seed.
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 400.0f, 300.0f, static_cast<ObjectHandle_t>(1)));
    CGUIGroupContainer* pkGroup =
        new CGUIGroupContainer(pkRoot.get(), 10.0f, 10.0f, 180.0f, 120.0f, static_cast<ObjectHandle_t>(2));
    pkGroup->SetLabel(Zt_String("Group"));
    pkGroup->SetFrameMargin(4.0f, 6.0f);
    pkGroup->SetAutoSize(true);
    // The stack's parent is the group, not the root, which gives the seed a container inside a
    // container. Its two objects both start at 0, 0, and their places are left to the stack.
    CGUIRepositionCompositeObject* pkStack = new CGUIRepositionCompositeObject(
        pkGroup, 8.0f, 16.0f, 100.0f, 90.0f, CGUILayoutHelper::REPOSITION_BOTTOM, 3.0f,
        static_cast<ObjectHandle_t>(3));
    new CGUIObject(pkStack, 0.0f, 0.0f, 40.0f, 20.0f, static_cast<ObjectHandle_t>(4));
    new CGUIObject(pkStack, 0.0f, 0.0f, 40.0f, 30.0f, static_cast<ObjectHandle_t>(5));
    CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(
        pkRoot.get(), 200.0f, 10.0f, 150.0f, 100.0f, Zt_String("Section"), static_cast<ObjectHandle_t>(6));
    pkSection->SetAnimated(true);
    pkSection->SetAnimationDuration(200, 300);
    new CGUIObject(pkSection, 0.0f, 0.0f, 60.0f, 25.0f, static_cast<ObjectHandle_t>(7));
    return pkRoot;
}

// Writes six dialogs, three of them as XML and all of them as binary. The small one gets four
// alignments times two byte orders, 8 binary seeds; the other five get alignment 0 in both orders,
// 2 each, so 18 in all. XML goes first, which works because SeedInParts gives the root its
// children back before the binary form is written.
void WriteDialogSeeds()
{
    // Taken from the factory rather than written as a number, so the chains stay exactly at the
    // limit and one level past it when the limit changes.
    const unsigned int uiLimit = CGUIFactoryManager::cuiMaxNestingDepth;
    // Each row owns its dialog, so all six trees stay in memory until the function ends.
    struct Dialog_t
    {
        const char* pcName;
        std::unique_ptr<CGUICompositeObject> pkRoot;
    };
    // A new row here gets binary seeds by itself. Its XML is written only if its name is also
    // added to the test in the loop.
    Dialog_t akDialogs[] = {{"small", SmallDialog()},
                            {"text_controls", TextControlsDialog()},
                            {"containers", ContainersDialog()},
                            {"nested_at_limit", ChainDialog(uiLimit)},
                            {"nested_past_limit", ChainDialog(uiLimit + 1)},
                            {"behaviours_past_limit", BehaviourChainDialog(uiLimit + 1)}};
    for (Dialog_t& rkDialog : akDialogs)
    {
        const std::string kName = rkDialog.pcName;
        // The XML of the deep chains is some 100 KB: kept out, so that the XML target runs
        // thousands of inputs a second; a shallow chain stands for them.
        if (kName == "small" || kName == "text_controls" || kName == "containers")
        {
            SeedXMLInParts(kName, *rkDialog.pkRoot);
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

// Objects carrying every command behaviour, the hotkeys, keyboard and composite
// behaviours, and every command among them, so that their readers start from real blocks.
std::unique_ptr<CGUICompositeObject> BehavioursDialog()
{
    // Commands are held by shared pointers, while behaviours are plain pointers handed to an
    // object or to another behaviour. Handles given to behaviours and commands are bare numbers
    // and are not checked here against the objects of the tree.
    typedef NSmartPtr::SharedPtr<CGUICommand> CmdPtr;
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 400.0f, 300.0f, static_cast<ObjectHandle_t>(1)));

    // The map entry gets an empty command pointer, so its reader also meets a hotkey without a
    // command. The behaviour sits on the root, so it is repeated in each XML part of this dialog.
    CGUIHotkeysBehaviour* pkHotkeys = new CGUIHotkeysBehaviour(true);
    pkHotkeys->AddHotKeyMap(static_cast<GUIKeyIdentifier_t>(1), 2, true, static_cast<ObjectHandle_t>(2),
                            false, CmdPtr(), true);
    pkRoot->SetBehaviour(pkHotkeys);

    // The quit command is added to the delay before the delay goes to the behaviour, giving a
    // command that carries a further command. The behaviour then keeps the pair under type 0.
    CmdPtr spDelay(new CGUIDelayCmd(500));
    spDelay->AddAdditionalCmd(CmdPtr(new CGUIQuitCmd()), true);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    pkSingle->SetCmdForBehaviour(spDelay, static_cast<BehaviourType_t>(0));
    CGUIObject* pkA = new CGUIObject(pkRoot.get(), 0.0f, 0.0f, 50.0f, 20.0f, static_cast<ObjectHandle_t>(2));
    pkA->SetBehaviour(pkSingle);

    // Holds two commands under types 3 and 27, so the stored types have a gap between them and do
    // not start at 0.
    CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
    pkMulti->SetCmdForBehaviour(
        CmdPtr(new CGUILoadDialogCmd(Zt_String("other"), static_cast<ObjectHandle_t>(1),
                                     static_cast<ObjectHandle_t>(2))),
        static_cast<BehaviourType_t>(3));
    pkMulti->SetCmdForBehaviour(CmdPtr(new CGUIPlaybackSoundCmd()), static_cast<BehaviourType_t>(27));
    // Only the true command is set; the toggle is written without anything having been given for
    // the other state.
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    pkToggle->SetTrueCommand(CmdPtr(new CGUICallAPICmd(Zt_String("Api"), Zt_String("on"))));
    CGUIConditionalBehaviour* pkConditional = new CGUIConditionalBehaviour();
    pkConditional->SetDataPoolID(static_cast<DataPoolResource_t>(1));
    pkConditional->SetValue(CGUIValue(1.5));
    pkConditional->SetCommand(CmdPtr(new CGUIQuitCmd()));
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    CGUIObject* pkB = new CGUIObject(pkRoot.get(), 0.0f, 30.0f, 50.0f, 20.0f, static_cast<ObjectHandle_t>(3));
    // The composite is bound to its object first and filled afterwards. The multi-command, toggle
    // and conditional behaviours thus hang on one object through it, in the order they are added.
    pkB->SetBehaviour(pkComposite);
    pkComposite->AddBehaviour(pkMulti, false);
    pkComposite->AddBehaviour(pkToggle, false);
    pkComposite->AddBehaviour(pkConditional, false);

    CGUIObject* pkC = new CGUIObject(pkRoot.get(), 0.0f, 60.0f, 50.0f, 20.0f, static_cast<ObjectHandle_t>(4));
    pkC->SetBehaviour(new CGUIKeyboardBehaviour(0x41, static_cast<ObjectHandle_t>(0)));
    return pkRoot;
}

// Pattern shared by most dialog writers below: the XML is split into parts, then the whole tree is
// written as binary once per byte order. The 0 at the end of the binary names is the alignment
// passed to WriteDialogBinary and has to be changed along with it.
void WriteBehaviourSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot = BehavioursDialog();
    SeedXMLInParts("behaviours", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("behaviours") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// Tabs with their generated buttons, a modal message box and a centre focus
// container, so that the readers that re-link sub-objects start from real blocks.
std::unique_ptr<CGUICompositeObject> ContainerControlsDialog()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 480.0f, 320.0f, static_cast<ObjectHandle_t>(1)));
    CGUITabContainer* pkTabs =
        new CGUITabContainer(pkRoot.get(), 0.0f, 0.0f, 300.0f, 150.0f, static_cast<ObjectHandle_t>(2));
    // Tab items take no parent in their constructor, so AddObject is what ties them to the
    // container. The first item has a literal text and the second a text resource ID, which covers
    // both kinds of label.
    pkTabs->AddObject(
        new CGUITabItem(0.0f, 0.0f, 10.0f, 10.0f, Zt_String("One"), static_cast<ObjectHandle_t>(3)));
    pkTabs->AddObject(
        new CGUITabItem(0.0f, 0.0f, 10.0f, 10.0f, TextResource_t(1), static_cast<ObjectHandle_t>(4)));
    pkTabs->SetCenterButtons(true);
    // The container is 400 wide and 100 high and gets a further pair of sizes, 90 and 50, before
    // its handle. One small object is placed inside, so the block is not written empty.
    CGUICenterFocusContainer* pkCenter = new CGUICenterFocusContainer(
        pkRoot.get(), 300.0f, 0.0f, 400.0f, 100.0f, 90.0f, 50.0f, static_cast<ObjectHandle_t>(5));
    new CGUIObject(pkCenter, 10.0f, 10.0f, 40.0f, 20.0f, static_cast<ObjectHandle_t>(6));
    new CGUIBaseMessageBox(pkRoot.get(), 50.0f, 40.0f, 300.0f, 150.0f, Zt_String("Saved."), true,
                           static_cast<ObjectHandle_t>(7));
    return pkRoot;
}

void WriteContainerControlSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot = ContainerControlsDialog();
    SeedXMLInParts("container_controls", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("container_controls") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// Every built-in layouter bound in a small tree, and two scroll bars moving a picture, so that
// the layouter and scroll bar readers start from real blocks.
std::unique_ptr<CGUICompositeObject> LayoutersAndScrollBarsDialog()
{
    // Layouters bind themselves to the object passed to their constructor, so their pointers are
    // dropped unless a setter is still to be called. Each of the three composites gets a layouter
    // for its children, and one child of each gets a second kind for itself: anchor, alignment and
    // percentage.
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 400.0f, 300.0f, static_cast<ObjectHandle_t>(1)));
    CGUICompositeObject* pkGrid =
        new CGUICompositeObject(pkRoot.get(), 0.0f, 0.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(2));
    CGUIObject* pkCell = new CGUIObject(pkGrid, 0.0f, 0.0f, 20.0f, 10.0f, static_cast<ObjectHandle_t>(3));
    new CGUIObject(pkGrid, 0.0f, 0.0f, 20.0f, 10.0f, static_cast<ObjectHandle_t>(4));
    // The grid gets 2 and 2 with just two children below it, so it is written with cells to spare.
    new CGUILayouterGrid(pkGrid, 2, 2, false, false);
    (new CGUILayouterAnchor(pkCell))->SetAnchors(true, false, true, true);
    CGUICompositeObject* pkList =
        new CGUICompositeObject(pkRoot.get(), 200.0f, 0.0f, 100.0f, 100.0f, static_cast<ObjectHandle_t>(5));
    CGUIObject* pkItem = new CGUIObject(pkList, 0.0f, 0.0f, 30.0f, 10.0f, static_cast<ObjectHandle_t>(6));
    new CGUILayouterList(pkList, CGUILayoutHelper::LIST_COLUMNS, false);
    (new CGUILayouterAlignToParent(pkItem))
        ->SetAlignment(CGUILayouterAlignToParent::HORIZONTAL_ALIGNMENT_CENTER,
                       CGUILayouterAlignToParent::VERTICAL_ALIGNMENT_BOTTOM);
    CGUICompositeObject* pkStack =
        new CGUICompositeObject(pkRoot.get(), 300.0f, 0.0f, 100.0f, 100.0f, static_cast<ObjectHandle_t>(7));
    CGUIObject* pkEntry = new CGUIObject(pkStack, 0.0f, 0.0f, 30.0f, 10.0f, static_cast<ObjectHandle_t>(8));
    new CGUILayouterReposition(pkStack, CGUILayoutHelper::REPOSITION_LEFT, 2.0f, true);
    new CGUILayouterPercentage(pkEntry, 0.5f, -1.0f, 0.25f, -1.0f);

    CGUICompositeObject* pkView =
        new CGUICompositeObject(pkRoot.get(), 0.0f, 100.0f, 300.0f, 200.0f, static_cast<ObjectHandle_t>(9));
    CGUIObject* pkContent =
        new CGUIObject(pkView, 0.0f, 0.0f, 500.0f, 400.0f, static_cast<ObjectHandle_t>(10));
    // A scroll bar links two siblings: it lives in the view and moves the content, which is also a
    // child of that view. The content, 500 by 400, is larger than the 300 by 200 view in both
    // directions, so both bars have something to scroll.
    CGUIScrollBar* pkVertical =
        new CGUIScrollBar(pkView, pkContent, 1, CGUIRange::BASE_MIN, CGUICommonEnums::ORIENTATION_VERTICAL,
                          static_cast<ObjectHandle_t>(11));
    // The argument is the view's extent along the bar: 200, its height, here and 300, its width,
    // for the horizontal bar. It comes before SetValue so that the value of 30 is set against the
    // recomputed range.
    pkVertical->RecalculateScrollingRange(200.0f);
    pkVertical->SetValue(CGUIValue(30));
    CGUIScrollBar* pkHorizontal =
        new CGUIScrollBar(pkView, pkContent, 1, CGUIRange::BASE_MIN, CGUICommonEnums::ORIENTATION_HORIZONTAL,
                          static_cast<ObjectHandle_t>(12));
    pkHorizontal->HideButtons(true);
    pkHorizontal->RecalculateScrollingRange(300.0f);
    return pkRoot;
}

void WriteLayouterAndScrollBarSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkDialog = LayoutersAndScrollBarsDialog();
    SeedXMLInParts("layouters_scroll_bars", *pkDialog);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("layouters_scroll_bars") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkDialog, bLittle, 0));
    }
}

// Writes the same four entries in five container forms, version 2 with alignments 4, 1 and 16 and
// versions 1 and 0 with 4. A sixth container follows with one odd entry. Version and alignment
// form the name, as in v2_align16, so two forms must not share both numbers.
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
        // The entries cover a bare name, two names with a directory, forty equal bytes, a text
        // and, in last place, an entry of size 0.
        kWriter.Add("a", std::string("first file"));
        kWriter.Add("img/a.png", std::string(40, '\x5A'));
        kWriter.Add("dialogs/main.xml", std::string("<Dialog>\n</Dialog>\n"));
        kWriter.Add("empty", std::string());
        const ContainerWriter::Bytes_t kBytes = kWriter.Build();
        // Built from iterators instead of a C string, as the container may hold zero bytes that
        // would otherwise end the seed early.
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

// Turns a byte vector into the string that Seed takes, zero bytes included. It is also given the
// results of the AVI and run-length helpers, so their byte types must stay convertible to Bytes.
std::string Text(const Bytes& kBytes)
{
    return std::string(kBytes.begin(), kBytes.end());
}

// Builds 5 by 5 images as raw samples and lets the encoders make files of them. The length of the
// samples depends on the format: 75 bytes for RGB, 100 for RGBA, 25 for palette and 50 for 16-bit
// grey. Changing the side or a colour type means keeping the matching loop bound in step.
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
        // The cast wraps at 256, so the samples spread without a table: i = 6 gives 222 and i = 7
        // gives 259, stored as 3. The other formats use other factors in the same way.
        kRgb.rows.push_back(static_cast<unsigned char>(i * 37));
    }
    Seed("image", "png_rgb", Text(EncodePng(kRgb)));

    PngImage kRgba = kRgb;
    kRgba.colorType = PNG_COLOR_TYPE_RGBA;
    kRgba.interlaced = true;
    // The copy brings the size along, which is wanted, and the 75 RGB samples, which are not.
    // Without this the RGBA data would be appended behind them.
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
    // The pixels are palette indexes here, and i % 3 keeps them within the three colours set
    // above. The transparency list has one value per colour: half, full and none.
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
    // The factor 2 stands for the two bytes of a 16-bit sample.
    for (unsigned int i = 0; i < uiSide * uiSide * 2; ++i)
    {
        kGrey.rows.push_back(static_cast<unsigned char>(i * 11));
    }
    Seed("image", "png_grey16_gamma", Text(EncodePng(kGrey)));

    Bytes kGreySamples(uiSide * uiSide);
    Bytes kColourSamples(uiSide * uiSide * 3);
    // One loop fills both sample sets. It runs over the 75 colour bytes, and the inner test stops
    // the grey set at its 25.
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
    // The 75 is spelled out because the progressive flag comes after it in the parameter list and
    // could not be reached otherwise.
    Seed("image", "jpeg_rgb_progressive",
         Text(EncodeJpeg(uiSide, uiSide, 3, JCS_RGB, kColourSamples, 75, true)));
}

// Three AVI files are made from the same three 32 by 24 frames: a plain one, one with another
// layout and a frame without tables, and one with a cut frame and a false count. The frames are
// copied before each change, so kFrames stays whole for the next file.
void WriteVideoSeeds()
{
    const std::vector<aviwriter::Bytes_t> kFrames = aviwriter::PatternFrames(32, 24, 3);
    Seed("video", "plain", Text(aviwriter::WriteAvi(32, 24, kFrames)));
    aviwriter::Options kLayout;
    kLayout.m_bJunkBeforeMovie = true;
    kLayout.m_bRecordLists = true;
    kLayout.m_pcHandler = "mjpg";
    std::vector<aviwriter::Bytes_t> kBare = kFrames;
    // Only the middle frame loses its Huffman tables; the frames on both sides keep theirs, so one
    // file mixes both kinds.
    kBare[1] = aviwriter::StripHuffmanTables(kBare[1]);
    Seed("video", "junk_records_no_tables", Text(aviwriter::WriteAvi(32, 24, kBare, kLayout)));
    aviwriter::Options kMore;
    // Nine frames are claimed in a file that holds three.
    kMore.m_uiClaimedFrames = 9;
    std::vector<aviwriter::Bytes_t> kCut = kFrames;
    // Halves the last frame, so its data stops in the middle.
    kCut[2].resize(kCut[2].size() / 2);
    Seed("video", "truncated_frame_more_claimed", Text(aviwriter::WriteAvi(32, 24, kCut, kMore)));
}

// Animations files as the handler writes them: every built-in animation, the test
// animation apart in every base attribute, and a chain of each type.
void WriteAnimationsSeeds()
{
    CGUIComponentManager& rkRegistry = fuzzsupport::Registry();
    // The two test animations differ in each argument after the null object and in their payload,
    // negative in one and positive in the other. The first also gets an animated object and the
    // second an ID of its own, 9.
    animtest::CTestAnimation* pkFirst = new animtest::CTestAnimation(nullptr, 1500, 0, true);
    pkFirst->SetAnimatedObjectID(ObjectHandle_t(77));
    pkFirst->m_iPayload = -4;
    animtest::CTestAnimation* pkSecond = new animtest::CTestAnimation(nullptr, 250, 30, false);
    pkSecond->m_iPayload = 12;
    rkRegistry.GetAnimationHandler().SetID(pkSecond, 9);
    CGUIAnimation* apkBuiltIn[] = {
        new CGUIAnimationMove(nullptr, CGUIEasing::EASING_OUT_BOUNCE, CGUIEasing::EASING_LINEAR, 1, 2, 3, 4,
                              300, false, 20),
        new CGUIAnimationSize(nullptr, CGUIEasing::EASING_IN_BACK, CGUIEasing::EASING_NONE, 5, 6, 7, 8, true,
                              200, 0),
        new CGUIAnimationMoveInOut(nullptr, CGUIEasing::EASING_IN_QUAD, CGUIEasing::EASING_OUT_ELASTIC,
                                   CGUIAnimationMoveInOut::MOVE_DIRECTION_RIGHT, true, 100, 10),
        new CGUIAnimationBlinking(nullptr, 600, 40, 60),
        new CGUIAnimationStdGUIObject(nullptr, CGUIEasing::EASING_OUT_SINE, 500, 15),
        new CGUIAnimationAttribute(nullptr, 400, CGUIAnimatedAttribute::ANIMATED_ATTRIBUTE_ALPHA,
                                   CGUIEasing::EASING_LINEAR, 0, 255),
        new CGUIAnimationTrigger(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()))};
    CGUIAnimationChain* pkChained = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, true);
    CGUIAnimationChain* pkOffsets =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    unsigned int uiOffset = 0;
    // Each of the seven animations goes into both chains. The offsets rise from 0 to 300 in the
    // first chain and fall from 300 to 0 in the second. The subtraction is unsigned and just
    // reaches 0 for the seventh: an eighth animation would compute 300 - 350 and wrap to a huge
    // offset, so the 300 must grow with the list.
    for (CGUIAnimation* pkAnimation : apkBuiltIn)
    {
        pkChained->AddAnimation(pkAnimation, uiOffset);
        pkOffsets->AddAnimation(pkAnimation, 300 - uiOffset);
        uiOffset += 50;
    }
    // Puts the first test animation in the offset chain at 0, beside the built-in animation whose
    // offset has fallen to 0. The second test animation stays outside both chains.
    pkOffsets->AddAnimation(pkFirst, 0);
    const std::string kPath = Scratch("animations");
    {
        // Same scheme as for the lists: the living writer is the one the handler uses, XML seeds
        // begin with byte 0 and binary ones with byte 1, and for binary the scratch file is thrown
        // away.
        CGUIStreamWriterXML kWriter;
        rkRegistry.GetAnimationHandler().WriteAnimationsToFile(Zt_String(kPath.c_str()));
        Seed("animations", "xml", std::string(1, '\0') + ReadAndRemove(kPath));
    }
    for (const bool bLittle : {false, true})
    {
        streamtest::CBinaryTestWriter kWriter(bLittle, bLittle ? 2 : 0);
        rkRegistry.GetAnimationHandler().WriteAnimationsToFile(Zt_String(kPath.c_str()));
        ReadAndRemove(kPath);
        Seed("animations", bLittle ? "binary_little" : "binary_big", std::string(1, '\1') + kWriter.Text());
    }
    // Removes the handler when the last form is written, so later dialogs start without these
    // animations. The pointers above must not be used after this.
    rkRegistry.DeleteAnimationHandler();
}

// A chart with several colours per series kind, so that the chart reader and its colour lists
// start from a real block.
void WriteChartSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 300.0f, 200.0f, static_cast<ObjectHandle_t>(1)));
    CGUIChart* pkChart =
        new CGUIChart(pkRoot.get(), 10.0f, 10.0f, 280.0f, 180.0f, static_cast<ObjectHandle_t>(2));
    pkChart->SetDataRepresentation(CGUIChart::REPRESENTATION_BARS);
    // Line and point colours are set at a given index, 2 and 1, while the bar colour is appended
    // to its list. The three colour lists therefore change in different places.
    pkChart->SetLineColor(2, 0xFF112233u);
    pkChart->SetPointColor(1, 0xFF445566u);
    pkChart->AddBarColor(0xFF778899u);
    pkChart->SetRangeX(5, 50);
    pkChart->SetShowBarData(true);
    SeedXMLInParts("chart", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("chart") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// A calendar, shape, clock, graph and plot; the graph and plot with twelve line colours in
// the XML form (ten are kept), so that their readers start from real blocks.
std::unique_ptr<CGUICompositeObject> DataDisplayDialog()
{
    // Five controls hang on the root, so at two per seed the XML comes in three parts, with the
    // plot alone in the last. The binary form holds all five together.
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 480.0f, 320.0f, static_cast<ObjectHandle_t>(1)));
    CGUICalendar* pkCalendar =
        new CGUICalendar(pkRoot.get(), 0.0f, 0.0f, 210.0f, 180.0f, static_cast<ObjectHandle_t>(2));
    // A date that exists only in a leap year, as 2024 is.
    pkCalendar->SetDate(29, 2, 2024);
    pkCalendar->SetMonthText(1, static_cast<TextResource_t>(3));
    CGUIShape* pkShape =
        new CGUIShape(pkRoot.get(), 220.0f, 0.0f, 60.0f, 60.0f, static_cast<ObjectHandle_t>(3));
    // Three points make the shape a triangle, and the last has a negative x, so coordinates left
    // of the origin are written too.
    pkShape->AddPoint(CGUIPoint(0.0f, 0.0f));
    pkShape->AddPoint(CGUIPoint(50.0f, 10.0f));
    pkShape->AddPoint(CGUIPoint(-20.0f, 30.0f));
    pkShape->SetRelative(true);
    pkShape->SetFilled(true);
    pkShape->SetTransformActive(true);
    CGUIClock* pkClock =
        new CGUIClock(pkRoot.get(), 290.0f, 0.0f, 100.0f, 100.0f, 10, 8, 30, static_cast<ObjectHandle_t>(4));
    pkClock->ShowShadows(true);
    CGUIGraph* pkGraph =
        new CGUIGraph(pkRoot.get(), 0.0f, 190.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(5));
    pkGraph->SetAxisStyle(0, 1);
    CGUIPlot* pkPlot =
        new CGUIPlot(pkRoot.get(), 210.0f, 190.0f, 250.0f, 100.0f, static_cast<ObjectHandle_t>(6));
    pkPlot->SetNumberOfDataSources(3);
    // Fills the ten colours each control keeps, with different bytes varying in each: at i = 9 the
    // graph gets 0xFF009090 and the plot 0xFF909000. WithTwelveLineColors counts on exactly ten
    // being written.
    for (unsigned int i = 0; i < 10; ++i)
    {
        pkGraph->SetLineColor(i, 0xFF000000u + i * 0x1010u);
        pkPlot->SetLineColor(i, 0xFF000000u + i * 0x101000u);
    }
    return pkRoot;
}

// The written line colour lists, ten each, grown to twelve.
std::string WithTwelveLineColors(std::string kText)
{
    // The match is on the exact text, with the count and the line break. If the writer's format or
    // the number of colours changes, nothing is found and the text comes back as it was, with no
    // failure reported. The two new colours go in right behind the count, before the ten written
    // ones, so the twelve promised are there.
    const std::string kTag = "<LineColors>10</LineColors>\n";
    // Searching on from the next character is enough to end the loop, since the text put in says
    // 12 and does not match again. A part without a graph or plot never enters it.
    for (std::string::size_type uiAt = kText.find(kTag); uiAt != std::string::npos;
         uiAt = kText.find(kTag, uiAt + 1))
    {
        kText.replace(uiAt, kTag.size(),
                      "<LineColors>12</LineColors>\n<Color>0xff102030</Color>\n<Color>0xff405060</Color>\n");
    }
    return kText;
}

void WriteDataDisplaySeeds()
{
    std::unique_ptr<CGUICompositeObject> pkDialog = DataDisplayDialog();
    // The edit applies to the XML alone; the binary seeds below keep their ten colours.
    SeedXMLInParts("data_display", *pkDialog, 2, WithTwelveLineColors);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("data_display") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkDialog, bLittle, 0));
    }
}

// Objects carrying the object-acting behaviours and a multi-command behaviour with the
// object, data-pool, animation and resource-set commands, so that their readers start
// from real blocks.
std::unique_ptr<CGUICompositeObject> ObjectActionsDialog()
{
    typedef NSmartPtr::SharedPtr<CGUICommand> CmdPtr;
    typedef CGUIEasing::EasingType_t Easing_t;
    // Handle 2 belongs to the first object made in the loop below, the one carrying the
    // auto-repeat behaviour. The behaviours and commands thus act on an object that is in the
    // dialog.
    const ObjectHandle_t eTarget = static_cast<ObjectHandle_t>(2);
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 400.0f, 300.0f, static_cast<ObjectHandle_t>(1)));
    CGUIAutoRepeatBehaviour* pkRepeat = new CGUIAutoRepeatBehaviour(false, 400, 50);
    pkRepeat->AddAdditionalPhase(1000, 20);
    CGUIBehaviourDecorator* apkBehaviours[] = {
        pkRepeat,
        new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MULTITOUCH_SCALE, true, 4.0f),
        new CGUIObjectStateBehaviour(eTarget, true, false, true, false, false),
        new CGUIObjectVisualsBehaviour(eTarget, true, 10.0f, 20.0f, true, 30.0f, 40.0f, true, 128),
        new CGUITabSwitchBehaviour(static_cast<ObjectHandle_t>(1), eTarget),
    };
    float fY = 0.0f;
    // Numbers the carriers 2 to 6, each 25 lower than the one before. The value left after the
    // loop, 7, becomes the handle of the object with the commands, so adding a behaviour to the
    // array moves that handle along without a clash.
    int iID = 2;
    for (CGUIBehaviourDecorator* pkBehaviour : apkBehaviours)
    {
        CGUIObject* pkObject =
            new CGUIObject(pkRoot.get(), 0.0f, fY, 50.0f, 20.0f, static_cast<ObjectHandle_t>(iID++));
        pkObject->SetBehaviour(pkBehaviour);
        fY += 25.0f;
    }
    const CmdPtr aspCommands[] = {
        CmdPtr(new CGUISetObjectStateCmd(eTarget, false, true, false, true, false)),
        CmdPtr(new CGUILoadAnimationsCmd(Zt_String("anims"), true)),
        CmdPtr(new CGUIStartAnimationChainCmd(static_cast<AnimationHandle_t>(1))),
        CmdPtr(new CGUISwitchResourceSetsCmd(RESOURCETYPE_IMAGES, Zt_String("night"))),
        CmdPtr(new CGUISetObjectVisualsCmd(eTarget, true, 10.0f, 20.0f, true, 300, Easing_t(1), true, 30.0f,
                                           40.0f, false, 0, Easing_t(0), true, 128, true, 200, Easing_t(2))),
        CmdPtr(new CGUIStopAnimationChainCmd(static_cast<AnimationHandle_t>(1), true)),
        CmdPtr(new CGUISetDataPoolCmd(static_cast<DataPoolResource_t>(1), CGUIValue(2.5), 0, 0)),
    };
    CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
    int iType = 0;
    // Gives the seven commands the types 0 to 6, one each, so no command shares a type with
    // another in the multi-command behaviour.
    for (const CmdPtr& spCommand : aspCommands)
    {
        pkMulti->SetCmdForBehaviour(spCommand, static_cast<BehaviourType_t>(iType++));
    }
    CGUIObject* pkCarrier =
        new CGUIObject(pkRoot.get(), 100.0f, 0.0f, 50.0f, 20.0f, static_cast<ObjectHandle_t>(iID));
    pkCarrier->SetBehaviour(pkMulti);
    return pkRoot;
}

void WriteObjectActionSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot = ObjectActionsDialog();
    SeedXMLInParts("object_actions", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("object_actions") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// An object whose behaviour runs a transition command, with an additional command.
void WriteTransitionCmdSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 300.0f, 200.0f, static_cast<ObjectHandle_t>(1)));
    CGUIObject* pkCard =
        new CGUIObject(pkRoot.get(), 10.0f, 10.0f, 100.0f, 60.0f, static_cast<ObjectHandle_t>(2));
    // Held as a pointer to the command base class, the type used for additional commands and by
    // the behaviour.
    NSmartPtr::SharedPtr<CGUICommand> spTransition(
        new CGUITransitionCmd(14, static_cast<ObjectHandle_t>(2), Zt_String("next"), 750u));
    // SetEasing is reached through the derived class, so the raw pointer is cast; this holds as
    // the object was created as that class just above. The easing and the additional command are
    // both in place before the behaviour gets the transition.
    static_cast<CGUITransitionCmd*>(spTransition.Get())->SetEasing(CGUIEasing::EASING_OUT_BACK);
    spTransition->AddAdditionalCmd(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()), false);
    CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
    pkBehaviour->SetCmdForBehaviour(spTransition, static_cast<BehaviourType_t>(0));
    pkCard->SetBehaviour(pkBehaviour);
    SeedXMLInParts("transition_cmd", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("transition_cmd") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}
// A wheel over a padded range and a wheel container over two children, so that both readers
// start from real blocks.
void WriteWheelSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 300.0f, 200.0f, static_cast<ObjectHandle_t>(1)));
    CGUIWheel* pkWheel =
        new CGUIWheel(pkRoot.get(), 10.0f, 10.0f, 80.0f, 100.0f, static_cast<ObjectHandle_t>(2));
    // The settings describe the values 00 to 59 in steps of 1: two digits at least, filled up with
    // "0". The focussed value is given as text and so has to be in the padded form, "00" and not
    // "0", and it is set after the range and the padding it depends on.
    pkWheel->SetMinValue(0);
    pkWheel->SetMaxValue(59);
    pkWheel->SetStepSize(1);
    pkWheel->SetMinimalNumberOfDigits(2);
    pkWheel->SetFillUpString(Zt_String("0"));
    pkWheel->SetFocussedValue(Zt_String("00"));
    pkWheel->SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
    CGUIWheelContainer* pkContainer =
        new CGUIWheelContainer(pkRoot.get(), 100.0f, 10.0f, 80.0f, 100.0f, static_cast<ObjectHandle_t>(3));
    new CGUIObject(pkContainer, 0.0f, 0.0f, 60.0f, 40.0f, static_cast<ObjectHandle_t>(4));
    new CGUIObject(pkContainer, 0.0f, 0.0f, 60.0f, 30.0f, static_cast<ObjectHandle_t>(5));
    // Comes after both children have been added, so that there is more than one position to scroll
    // to.
    pkContainer->ScrollTo(1u);
    SeedXMLInParts("wheels", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("wheels") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// Pages, a ring, a fragment, a layer and a split, each with children, so that
// their readers start from real blocks.
void WritePagedContainerSeeds()
{
    // Five different containers share one root, and two per seed spread them over three XML parts.
    // Handles are numbered by hand across all of them; 9 is left out, since the ring's objects end
    // at 8 and the fragment starts at 10.
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 480.0f, 320.0f, static_cast<ObjectHandle_t>(1)));
    CGUIPageContainer* pkPages =
        new CGUIPageContainer(pkRoot.get(), 0.0f, 0.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(2));
    pkPages->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    new CGUIObject(pkPages, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(3));
    new CGUIObject(pkPages, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(4));
    pkPages->SetIndicatorSize(8.0f, 8.0f);
    CGUICarousel* pkRing =
        new CGUICarousel(pkRoot.get(), 200.0f, 0.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(5));
    // The ring's objects are made without a parent and joined through AddObject, unlike the pages
    // above, whose children name their parent. They get the handles 6, 7 and 8.
    for (int i = 0; i < 3; ++i)
    {
        pkRing->AddObject(
            new CGUIObject(nullptr, 0.0f, 0.0f, 20.0f, 20.0f, static_cast<ObjectHandle_t>(6 + i)));
    }
    pkRing->SetTiltAngle(30.0f);
    CGUIFragmentContainer* pkFragment = new CGUIFragmentContainer(pkRoot.get(), 0.0f, 100.0f, 100.0f, 100.0f,
                                                                  static_cast<ObjectHandle_t>(10));
    // Only the name is stored with the control; no file of that name is written by this program.
    pkFragment->SetFragmentName(Zt_String("fragment.xml"));
    pkFragment->SetAutoSize(true);
    CGUILayerContainer* pkLayer =
        new CGUILayerContainer(pkRoot.get(), 100.0f, 100.0f, 100.0f, 100.0f, static_cast<ObjectHandle_t>(11));
    pkLayer->SetUserContent(true);
    new CGUIObject(pkLayer, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(12));
    CGUISplitContainer* pkSplit =
        new CGUISplitContainer(pkRoot.get(), 200.0f, 100.0f, 200.0f, 200.0f, static_cast<ObjectHandle_t>(13));
    new CGUIObject(pkSplit, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(14));
    new CGUIObject(pkSplit, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(15));
    pkSplit->SetHandleEnlarge(2);
    SeedXMLInParts("paged_containers", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("paged_containers") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

void WriteShallowDialogSeed()
{
    SeedXMLInParts("nested_8", *ChainDialog(8));
}

// A text whose value holds markup a file does not take: a CDATA section, and a character reference.
void WriteMarkupInValueSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 100.0f, 40.0f, static_cast<ObjectHandle_t>(1)));
    new CGUIBaseTextField(pkRoot.get(), 0.0f, 0.0f, 100.0f, 40.0f, Zt_String("Go"), false, 0xFF000000u,
                          static_cast<ObjectHandle_t>(2));
    // The dialog is written with a plain text and the markup is put into the finished XML, so it
    // arrives in the seed unescaped.
    const std::string kText = facttest::WriteDialogXML(*pkRoot);
    const std::string kValue = "<Text>Go</Text>";
    // Needs the element exactly as the writer puts it out. If that form changes, the function
    // reports it and writes no seed, instead of storing the same unchanged text twice.
    const std::string::size_type uiAt = kText.find(kValue);
    if (uiAt == std::string::npos)
    {
        std::fprintf(stderr, "no text value to put markup in\n");
        g_bFailed = true;
        return;
    }
    for (const char* pcValue : {"<Text><![CDATA[G<o>]]></Text>", "<Text>G&#111;</Text>"})
    {
        // Index 6 is the first character after the six of "<Text>": '<' for the CDATA section and
        // 'G' for the text whose reference &#111; stands for the letter o. The replacement works
        // on a temporary copy, so kText and uiAt are still right for the second value.
        Seed("dialog_xml", std::string("markup_in_value_") + (pcValue[6] == '<' ? "cdata" : "reference"),
             std::string(kText).replace(uiAt, kValue.size(), pcValue));
    }
}

// A pool of four entries: a number, a text, a colour table and a float with observers.
void WriteDataPoolSeeds()
{
    // The pool is reached through static calls, so Init and DeInit have to enclose all of its use
    // here. It is sized to 4 before the entries 0 to 3 are set.
    CGUIDataPool::Init();
    CGUIDataPool::SetNOFDataPoolResources(4);
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(0), CGUIValue(42), 0, 0);
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(1),
                      CGUIValue(Zt_String("a <b> & c"), CGUIValue::TYPE_STRING), 0, 0);
    CGUIDataPool::SetQuantity(static_cast<DataPoolResource_t>(2), 2, 3, false);
    // Walks the six cells of the 2 by 3 entry: i % 2 is the first index and i / 2 the second, so i
    // = 5 lands in 1, 2. The digit appended completes the colour, from 0xFF102030 to 0xFF102035;
    // it has to remain a single digit for the value to keep its length.
    for (unsigned int i = 0; i < 6; ++i)
    {
        CGUIDataPool::Set(static_cast<DataPoolResource_t>(2),
                          CGUIValue(Zt_String("0xFF10203") + Zt_String(i), CGUIValue::TYPE_COLOR), i % 2,
                          i / 2);
    }
    CGUIDataPool::Set(static_cast<DataPoolResource_t>(3), CGUIValue(2.5f), 0, 0);
    // Registers two observers on the float entry by handle alone; no objects with these handles
    // are made here.
    CGUIDataPool::AutoRegister(static_cast<DataPoolResource_t>(3), static_cast<ObjectHandle_t>(7));
    CGUIDataPool::AutoRegister(static_cast<DataPoolResource_t>(3), static_cast<ObjectHandle_t>(9));
    const std::string kPath = Scratch("datapool");
    {
        // Same three forms as for the properties: XML behind byte 0, then binary behind byte 1,
        // little-endian with alignment 2 and big-endian with 0.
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
    // Closes what Init opened, and comes after the last write because writing reads the entries.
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
        // The flags become the leading byte, in front of the markup, and four texts with three
        // values each make 12 seeds. The name shows them in decimal, so 0x2B appears as
        // markup_0_43.
        for (const unsigned char ucFlags : {0x00, 0x2B, 0xE2})
        {
            Seed("rich_text", "markup_" + std::to_string(i) + "_" + std::to_string(ucFlags),
                 std::string(1, static_cast<char>(ucFlags)) + apcMarkup[i]);
        }
    }
    // Mixes digits, letters, blanks, a tab, a line break, punctuation and characters of two and
    // three UTF-8 bytes, so a filter finds something to keep and something to drop.
    const std::string kPasted = "Paste 12 ab\tc\nd \xC3\xA4\xE8\xA1\xA8 x-y_z 3.5";
    // Steps of 5 below 16 give 0, 5, 10 and 15, in bits 0000, 0101, 1010 and 1111, so each of the
    // four bits is seen both set and clear. The cast is there because the addition is done in int.
    for (unsigned char ucFlags = 0; ucFlags < 16; ucFlags = static_cast<unsigned char>(ucFlags + 5))
    {
        // The second leading byte is a length: 0, 12 and the largest a byte can hold. With the
        // four flag values this makes 12 seeds.
        for (const unsigned char ucLength : {0x00, 0x0C, 0xFF})
        {
            Seed("pasted_text", "paste_" + std::to_string(ucFlags) + "_" + std::to_string(ucLength),
                 std::string(1, static_cast<char>(ucFlags)) + std::string(1, static_cast<char>(ucLength)) +
                     kPasted);
        }
    }
}

// BMP and TGA of every depth their decoders take, and the in-house RAW, BLU and RLE files in
// the pixel formats of every screen type.
void WriteUncompressedImageSeeds()
{
    // These seeds share the image target with those of WriteImageSeeds, so their names must not
    // meet any used there. All images are 3 by 3, and the lengths below follow from that side.
    const unsigned int uiSide = 3;
    Bytes kPalette;
    // Makes 256 entries of four bytes, 1024 in all, as a BMP colour table has them. The fourth
    // byte is 0. Only the 8-bit file below uses the table.
    for (unsigned int i = 0; i < 256; ++i)
    {
        kPalette.insert(kPalette.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                                         static_cast<unsigned char>(i * 7), 0});
    }
    for (const unsigned int uiBits : {8u, 16u, 24u, 32u})
    {
        BmpFile kBmp;
        kBmp.width = uiSide;
        // In a BMP a negative height means that the rows run from top to bottom, so the 16-bit
        // file covers that order and the others the usual one from the bottom up.
        kBmp.height = uiBits == 16 ? -static_cast<int>(uiSide) : static_cast<int>(uiSide);
        kBmp.bits = uiBits;
        kBmp.palette = uiBits == 8 ? kPalette : Bytes();
        // BMP rows are padded to a multiple of four bytes: three pixels take 3, 6, 9 and 12 bytes
        // at 8, 16, 24 and 32 bits and become 4, 8, 12 and 12. Leaving out the padding would make
        // the pixel data too short for all but the last.
        const unsigned int uiRow = ((uiSide * uiBits / 8) + 3) & ~3u;
        for (unsigned int i = 0; i < uiRow * uiSide; ++i)
        {
            kBmp.pixels.push_back(static_cast<unsigned char>(i * 41));
        }
        Seed("image", "bmp_" + std::to_string(uiBits), Text(MakeBmp(kBmp)));
    }
    // One row per TGA kind: image type 2 is true colour, 3 is grey and 1 is colour-mapped. A map
    // length other than 0 is what switches on the map fields in the loop.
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
        // Three bytes per entry to match the 24 entry bits, so 12 bytes for the mapped file and an
        // empty map for the others.
        kTga.map = Bytes(rkTga.uiMapLength * 3, 0x5A);
        kTga.width = uiSide;
        kTga.height = uiSide;
        kTga.bits = rkTga.uiBits;
        for (unsigned int i = 0; i < uiSide * uiSide * rkTga.uiBits / 8; ++i)
        {
            // In the mapped file the pixels are indexes, and the remainder by 4 keeps them inside
            // the four-entry map. For the others the remainder by 256 just keeps the value in a
            // byte.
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
        // One byte per pixel more than the colour format needs, for the alpha plane: with two-byte
        // pixels, 9 * 3 = 27 bytes, 18 of colour and 9 of alpha. The alpha format passed below is
        // the same value as in the a8 row of the table.
        for (unsigned int i = 0; i < uiSide * uiSide * (rkPlane.uiBytes + 1); ++i)
        {
            kPlanes.push_back(static_cast<unsigned char>(i * 19));
        }
        Seed("image", std::string("raw_") + rkPlane.pcName,
             Text(MakeRaw(uiSide, uiSide, rkPlane.uiFormat, 0x1000000u, kPlanes)));
    }
    Bytes kBluPlanes;
    // Five bytes per pixel, 45 in all: four of colour and one of alpha. The file with alpha is
    // given 8 + 3 * 3 * 4 = 44 as the alpha position, which moves with the side; the opaque one
    // passes 0 for both values and gets the same bytes.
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

// A scroll view and a touch scroll view with content, so that their readers start from real
// blocks holding the clipping container, the scrolled container and both bars.
void WriteScrollViewSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 480.0f, 320.0f, static_cast<ObjectHandle_t>(1)));
    CGUIScrollView* pkView =
        new CGUIScrollView(pkRoot.get(), 0.0f, 0.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(2));
    pkView->SetScrollingInertia(4.0f);
    // Larger than the 200 by 100 view in both directions, so there is content to scroll either
    // way.
    new CGUIObject(pkView, 0.0f, 0.0f, 250.0f, 300.0f, static_cast<ObjectHandle_t>(3));
    CGUITouchScrollView* pkTouch =
        new CGUITouchScrollView(pkRoot.get(), 220.0f, 0.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(4));
    pkTouch->SetTargetDirection(2);
    pkTouch->SetTargetPositionCenter(50.0f);
    pkTouch->SetKineticScrollingVertical(true);
    pkTouch->SetBounceBackFactor(0.5f);
    // Stacks four children of height 40 at 0, 40, 80 and 120. Together they are 160 high in a view
    // of 100, with handles 5 to 8.
    for (unsigned int ui = 0; ui < 4; ++ui)
    {
        new CGUIObject(pkTouch, 0.0f, 40.0f * static_cast<float>(ui), 180.0f, 40.0f,
                       static_cast<ObjectHandle_t>(5 + ui));
    }
    // One child per seed, because each view already brings its clipping container, scrolled
    // container and bars. The two views thus land in separate XML seeds.
    SeedXMLInParts("scroll_views", *pkRoot, 1);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("scroll_views") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// Run-length images as the in-house writer makes them, 8- and 16-bit, with the unused header bytes 24 to 30
// set so that the blits start clipped, translucent and magnified.
void WriteRleImageSeeds()
{
    const unsigned int uiW = 13;
    const unsigned int uiH = 9;
    std::vector<unsigned> kIndices(uiW * uiH);
    for (unsigned int i = 0; i < kIndices.size(); ++i)
    {
        // Gives the encoder different stretches among the 117 pixels. The first 20 are equal,
        // longer than a row of 13; then up to 59 each pixel differs from the one before; the rest
        // has runs of up to 17, such as 68 to 84. The largest index is 4, which the palette of
        // five colours just covers.
        kIndices[i] = i < 20 ? 1u : (i < 60 ? (i * 7u) % 5u : (i / 17u) % 4u);
    }
    const std::vector<uint32_t> kPalette = {0xFF000000u, 0x80FFFFFFu, 0xFF336699u, 0x00C08020u, 0xFF10E0F0u};
    const unsigned char aucSteer[][7] = {{128, 128, 1, 1, 255, 0, 0}, {125, 126, 3, 2, 128, 2, 1}};
    for (unsigned int uiBits : {8u, 16u})
    {
        for (unsigned int s = 0; s < 2; ++s)
        {
            // Built anew for each setting, so the bytes changed below never carry over from the
            // other one. With two index sizes and two settings this gives four seeds, from rle8_0
            // to rle16_1.
            rletest::Bytes kFile =
                rletest::RleFile(uiBits, uiW, uiH, kPalette, rletest::EncodeRuns(kIndices, uiBits),
                                 static_cast<unsigned char>(s));
            for (unsigned int i = 0; i < 7; ++i)
            {
                // Overwrites the header bytes 24 to 30, one for each of the seven values in the
                // row. A longer row would need the loop bound changed and would reach past byte
                // 30.
                kFile[24 + i] = aucSteer[s][i];
            }
            Seed("rle_image", "rle" + std::to_string(uiBits) + "_" + std::to_string(s), Text(kFile));
        }
    }
}

// Four seeds: file versions 2 and 1, each as XML and as binary. The versions are fed from
// different standard contents, pages for 2 and groups for 1, so they are not two forms of the same
// layout.
void WriteKeyboardLayoutSeeds()
{
    for (bool bXML : {true, false})
    {
        const std::string kFormat = bXML ? "xml" : "binary";
        Seed("keyboard_layout", "version2_" + kFormat, kbtest::Version2File(bXML, kbtest::StandardPages()));
        Seed("keyboard_layout", "version1_" + kFormat, kbtest::Version1File(bXML, kbtest::StandardGroups()));
    }
}

// A list box in rows with selected and plain items, and one in columns with keyboard selection,
// so that the list readers rebuild their items from real blocks.
void WriteListBoxSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 480.0f, 320.0f, static_cast<ObjectHandle_t>(1)));
    CGUIListBox* pkRows = new CGUIListBox(pkRoot.get(), 0.0f, 0.0f, 200.0f, 100.0f, CGUIListBox::MODE_ROWS,
                                          true, static_cast<ObjectHandle_t>(2));
    CGUIListBox* pkColumns =
        new CGUIListBox(pkRoot.get(), 220.0f, 0.0f, 200.0f, 100.0f, CGUIListBox::MODE_COLUMNS, false,
                        static_cast<ObjectHandle_t>(3));
    pkColumns->SetUseKeyboard(true);
    pkColumns->SetBgColor(static_cast<GlobalProperty_t>(-10));
    // Deals the items out in turn, even numbers to the rows and odd ones to the columns, four
    // each. Every third one is selected, which marks 0 and 6 in the rows and 3 in the columns, so
    // both lists mix selected and plain items. The handles run from 10 to 17, clear of those of
    // the lists.
    for (unsigned int ui = 0; ui < 8; ++ui)
    {
        CGUIListBox* pkList = ui % 2 == 0 ? pkRows : pkColumns;
        CGUIListItem* pkItem =
            new CGUIListItem(pkList, 0.0f, 0.0f, 90.0f, 30.0f, Zt_String("row ") + Zt_String(ui), false, 2.0f,
                             3.0f, ImageResource_t(0), static_cast<ObjectHandle_t>(10 + ui));
        pkItem->SetSelected(ui % 3 == 0);
    }
    // One list box per seed, since each carries four items of its own.
    SeedXMLInParts("list_boxes", *pkRoot, 1);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("list_boxes") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// A searching combo box with a selection and one that adds typed texts with a command, plus a
// header on its own, so that the readers that find header and list again start from real blocks.
void WriteComboBoxSeeds()
{
    std::unique_ptr<CGUICompositeObject> pkRoot(
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, 480.0f, 320.0f, static_cast<ObjectHandle_t>(1)));
    CGUIComboBox* pkSearch =
        new CGUIComboBox(pkRoot.get(), 10.0f, 10.0f, 200.0f, 30.0f, 30.0f, static_cast<ObjectHandle_t>(2));
    CGUIComboBox* pkAdding =
        new CGUIComboBox(pkRoot.get(), 250.0f, 10.0f, 200.0f, 30.0f, 25.0f, static_cast<ObjectHandle_t>(3));
    pkAdding->SetInputActionType(CGUIComboBox::INPUT_ADD_ITEM);
    pkAdding->SetFrameBorderColor(static_cast<GlobalProperty_t>(-9));
    pkAdding->SetFrameBorderWidth(2.0f);
    pkAdding->SetForceVisible(true);
    pkAdding->SetCommand(NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()));
    // Both boxes get four entries under different texts. This has to come before SetSelection,
    // which picks entry 2 of the searching box.
    for (unsigned int ui = 0; ui < 4; ++ui)
    {
        pkSearch->AddItem(Zt_String("item ") + Zt_String(ui), true);
        pkAdding->AddItem(Zt_String("entry ") + Zt_String(ui), true);
    }
    pkSearch->SetSelection(2);
    // Attached to the root directly, so it is read as a control without a combo box around it.
    new CGUIComboBoxHeader(pkRoot.get(), 10.0f, 200.0f, 150.0f, 30.0f, Zt_String("header"), 30.0f,
                           static_cast<ObjectHandle_t>(4));
    SeedXMLInParts("combo_boxes", *pkRoot, 1);
    for (const bool bLittle : {false, true})
    {
        Seed("dialog_binary", std::string("combo_boxes") + (bLittle ? "_little_0" : "_big_0"),
             facttest::WriteDialogBinary(*pkRoot, bLittle, 0));
    }
}

// One control of every class ID of the range, so that every reader of a control starts
// from its own block.
void WriteEveryControlSeeds()
{
    // The IDs come from the helper, so this dialog follows the range it returns and no list is
    // kept here.
    const std::vector<int> kIDs = everycontrol::RangeIDs();
    const std::unique_ptr<CGUICompositeObject> pkRoot = everycontrol::Dialog(kIDs);
    SeedXMLInParts("every_control", *pkRoot);
    for (const bool bLittle : {false, true})
    {
        // Splits the binary form too, unlike the other dialogs, because a tree with a control for
        // each ID would make a long input. The names end in two numbers then: in
        // every_control_little_0_1 the 0 is the alignment and the 1 the part.
        SeedInParts("dialog_binary", std::string("every_control") + (bLittle ? "_little_0" : "_big_0"),
                    *pkRoot, 2,
                    [bLittle](CGUICompositeObject& rkDialog)
                    { return facttest::WriteDialogBinary(rkDialog, bLittle, 0); });
    }
}

} // namespace

// Runs the writers one after another and returns 2 for a wrong call, 1 if one of them set
// g_bFailed, and 0 otherwise. A failure does not stop the run, so the seeds after it are still
// made.
int main(int iArgs, char** ppcArgs)
{
    if (iArgs != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", ppcArgs[0]);
        return 2;
    }
    g_kRoot = ppcArgs[1];
    // Made up front because scratch files go straight into the root, and the project's writers
    // open them by path alone.
    fs::create_directories(g_kRoot);
    // Comes before the first writer, so that the wrappers are in place when the registry, the
    // resource lists and the controls are used.
    fuzzsupport::InstallNullWrappers();

    WriteStringSeeds();
    WriteLanguageSeeds();
    WriteCacheSettingsSeeds();
    WriteConfigurationSeeds();
    WriteListAndPropertiesSeeds();
    WriteDialogSeeds();
    WriteBehaviourSeeds();
    WriteLayouterAndScrollBarSeeds();
    WriteContainerControlSeeds();
    WriteDataDisplaySeeds();
    WriteContainerSeeds();
    WriteImageSeeds();
    WriteVideoSeeds();
    WriteAnimationsSeeds();
    WriteChartSeeds();
    WriteObjectActionSeeds();
    WriteTransitionCmdSeeds();
    WriteWheelSeeds();
    WritePagedContainerSeeds();
    WriteShallowDialogSeed();
    WriteMarkupInValueSeeds();
    WriteDataPoolSeeds();
    WriteTextSeeds();
    WriteUncompressedImageSeeds();
    WriteScrollViewSeeds();
    WriteRleImageSeeds();
    WriteKeyboardLayoutSeeds();
    WriteListBoxSeeds();
    WriteComboBoxSeeds();
    WriteEveryControlSeeds();
    return g_bFailed ? 1 : 0;
}
