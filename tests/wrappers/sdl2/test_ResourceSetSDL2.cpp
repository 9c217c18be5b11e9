/*
 * Checks that switching a resource set while a page is open leaves the window showing pixel for
 * pixel what a page opened afresh under that set shows. Small builders write the list files and a
 * bitmap as strings, and the fixture registers these as files in memory, opens an 80 x 60 window
 * and creates the font and sound wrappers. Each test hands a resource type, two set names and a
 * function that builds a page to ExpectSwitchesShowTheSetInForce, which does the switching and
 * comparing. That function must build a new page under m_pkRoot on each call, since the routine
 * deletes pages and asks for new ones.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "controls/buttons/CGUICheckBox.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"
#include "controls/display/CGUIChart.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "controls/images/CGUIImage.h"
#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIText.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "controls/keyboards/KeyboardTestSupport.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/CSndWrapSDL.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
// The window, the root object and the pages share this size, and FrameDifference turns a pixel's
// index into coordinates with the width, so frames must be read back at exactly this size.
const unsigned int cuiWidth = 80;
const unsigned int cuiHeight = 60;

// A 4 x 4 BMP of one opaque colour, 24 bits a pixel.
std::string SolidBMP(unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue)
{
    std::string kBytes = "BM";
    // Appends a value low byte first, as BMP headers store numbers, whatever the byte order of the
    // machine: Word(102, 4) adds 66 00 00 00 in hex, and Word(24, 2) adds 18 00.
    const auto Word = [&kBytes](unsigned int uiValue, int iBytes)
    {
        for (int i = 0; i < iBytes; ++i)
        {
            kBytes += static_cast<char>((uiValue >> (8 * i)) & 0xFF);
        }
    };
    // The file's size: 14 bytes of file header and 40 of info header make 54, and 4 rows of 4
    // pixels at 3 bytes make 48, so 102 in all. The third word repeats the 54 as the offset of the
    // pixels, so a change to a header or to the picture's size must be carried through these
    // numbers.
    Word(54 + 48, 4);
    Word(0, 4);
    Word(54, 4);
    Word(40, 4);
    Word(4, 4);
    Word(4, 4);
    Word(1, 2);
    Word(24, 2);
    Word(0, 4);
    Word(48, 4);
    Word(2835, 4);
    Word(2835, 4);
    Word(0, 4);
    Word(0, 4);
    // A row takes 4 * 3 = 12 bytes, already a multiple of four, so the padding BMP asks for at a
    // row's end is not needed. Another width could need it. The bottom-up order of rows makes no
    // difference with one colour.
    for (int i = 0; i < 16; ++i)
    {
        kBytes += static_cast<char>(ucBlue);
        kBytes += static_cast<char>(ucGreen);
        kBytes += static_cast<char>(ucRed);
    }
    return kBytes;
}

// An image list from ID -77 on, every entry without a file but the last, which is ID 1
// when the list holds 79 entries.
std::string ImageList(unsigned int uiCount, const std::string& kLastPath)
{
    std::string kList = "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>-77</IDofFirstImage>\n"
                        "<ImageCount>" +
                        std::to_string(uiCount) + "</ImageCount>\n";
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // An entry's ID is i - 77. With 78 entries the last has i = 77, ID 0, and stays without a
        // path; with 79 the last has i = 78, ID 1, and gets kLastPath. The test on i > 77 is what
        // keeps the shorter list free of files even if a path is passed.
        const std::string kPath = i + 1 == uiCount && i > 77 ? kLastPath : "";
        kList += "<Image>\n<ImagePath>" + kPath + "</ImagePath>\n<Permanent>false</Permanent>\n<Comment>" +
                 std::to_string(static_cast<int>(i) - 77) + "</Comment>\n</Image>\n";
    }
    return kList + "</Images>\n";
}

// A font list of IDs -2 to 3: fonts 1, 2 and 3 are DejaVu Sans, its bold and its oblique in the
// size given.
std::string FontList(unsigned int uiSize)
{
    const char* const apcFiles[3] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf"};
    std::string kList = "<Fonts>\n<FileVersion>1</FileVersion>\n<IDofFirstFont>-2</IDofFirstFont>\n"
                        "<FontCount>6</FontCount>\n";
    // The bounds must agree with the header above, which announces six fonts from ID -2 on.
    for (int iID = -2; iID <= 3; ++iID)
    {
        const bool bOwn = iID >= 1;
        // The file table is indexed only for IDs 1 to 3, as the conditional evaluates just the
        // branch it takes; IDs -2 to 0 would index before its start. Those entries get an empty
        // path and size 0.
        kList += "<Font>\n<FontPath>" + (bOwn ? fonttest::FindDejaVuFont(apcFiles[iID - 1]) : std::string()) +
                 "</FontPath>\n<FontSize>" + std::to_string(bOwn ? uiSize : 0) +
                 "</FontSize>\n<FontStyle>0</FontStyle>\n<Permanent>false</Permanent>\n<Comment>" +
                 std::to_string(iID) + "</Comment>\n</Font>\n";
    }
    return kList + "</Fonts>\n";
}

// A properties list of the one colour property -16.
std::string PropertyList(const char* pcColor)
{
    return std::string("<Properties>\n<FileVersion>2</FileVersion>\n<IDofFirstProp>-16</IDofFirstProp>\n"
                       "<PropertyCount>1</PropertyCount>\n<GlobalProp>\n<ClassVersion>2</ClassVersion>\n"
                       "<PropertyType>3</PropertyType>\n<PropertyValue>") +
           pcColor + "</PropertyValue>\n<Comment>PropID -16</Comment>\n</GlobalProp>\n</Properties>\n";
}

// A list of the kind's IDs -4 to 0 (or of ID 0 alone) whose entry at the ID given names the path.
std::string PathList(const char* pcKind, const char* pcEntry, int iFirst, int iPathID,
                     const std::string& kPath)
{
    // The count follows from the first ID because the list ends at ID 0: from -4 it is 1 - (-4) =
    // 5 entries, from 0 it is 1. pcKind names the outer element and pcEntry the element of one
    // entry, which also forms the names of the ID, count and path elements.
    std::string kList = std::string("<") + pcKind + ">\n<FileVersion>1</FileVersion>\n<IDofFirst" + pcEntry +
                        ">" + std::to_string(iFirst) + "</IDofFirst" + pcEntry + ">\n<" + pcEntry + "Count>" +
                        std::to_string(1 - iFirst) + "</" + pcEntry + "Count>\n";
    for (int iID = iFirst; iID <= 0; ++iID)
    {
        kList += std::string("<") + pcEntry + ">\n<" + pcEntry + "Path>" + (iID == iPathID ? kPath : "") +
                 "</" + pcEntry + "Path>\n<Permanent>false</Permanent>\n<Comment>" + std::to_string(iID) +
                 "</Comment>\n</" + pcEntry + ">\n";
    }
    return kList + "</" + pcKind + ">\n";
}

// A text field of font 1 in white, aligned as given.
CGUIBaseTextField* WhiteText(CGUIBaseTextField* pkText, CGUITextAlignment::HorAligned_t eAligned)
{
    pkText->GetText()->SetFont(FontResource_t(1));
    pkText->GetText()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    pkText->GetText()->SetAlignedHorizontal(eAligned);
    return pkText;
}

// Texts of font 1 left, centred and right in boxes of the page's width, one under another,
// each made by kText under the composite returned at the height given.
typedef std::function<CGUIBaseTextField*(CGUICompositeObject*, float)> MakeText_t;
CGUIObject* AlignedTexts(CGUICompositeObject* pkPage, const MakeText_t& kText)
{
    // The composite is handle 1 and its children are the three texts alone, in the order left,
    // centred, right. The colour page relies on this when it fetches them by index.
    CGUICompositeObject* pkTexts =
        new CGUICompositeObject(pkPage, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(1));
    const CGUITextAlignment::HorAligned_t aeAligned[3] = {CGUITextAlignment::ALIGNED_LEFT,
                                                          CGUITextAlignment::ALIGNED_HCENTER,
                                                          CGUITextAlignment::ALIGNED_RIGHT};
    // The tops lie at 2, 21 and 40. With boxes 18 high, as the callers make them, the last ends at
    // 58, inside the 60 rows of the page, with one row free between neighbours.
    for (int i = 0; i < 3; ++i)
    {
        WhiteText(kText(pkTexts, 2.0f + 19.0f * static_cast<float>(i)), aeAligned[i]);
    }
    return pkTexts;
}

// Empty for equal frames, else how many pixels differ and where the first lies.
std::string FrameDifference(const std::vector<unsigned int>& kExpected,
                            const std::vector<unsigned int>& kActual)
{
    // Sizes are compared first, since the loop below indexes both frames by the length of the
    // expected one.
    if (kExpected.size() != kActual.size())
    {
        return "frames of " + std::to_string(kExpected.size()) + " and " + std::to_string(kActual.size()) +
               " pixels";
    }
    std::string kFirst;
    unsigned int uiCount = 0;
    for (size_t i = 0; i < kExpected.size(); ++i)
    {
        if (kExpected[i] != kActual[i])
        {
            // The counter goes up for each differing pixel, but the place is noted only for the
            // first. Frames are stored row by row, so at a width of 80 the index 1234 gives column
            // 1234 % 80 = 34 and row 1234 / 80 = 15.
            if (uiCount++ == 0)
            {
                kFirst =
                    " first at (" + std::to_string(i % cuiWidth) + ", " + std::to_string(i / cuiWidth) + ")";
            }
        }
    }
    return uiCount == 0 ? std::string() : std::to_string(uiCount) + " pixels differ," + kFirst;
}

// The SDL2 window with the graphics wrapper on it; files in memory.
class ResourceSetSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window comes first, as the objects and wrappers made below draw and load through it.
        // If it fails to open, the assertion leaves SetUp, the test body is skipped and TearDown
        // still runs, with m_pkRoot still null.
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight);
        ASSERT_NE(nullptr, m_pkEnv);
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        // The page's ground, drawn anew with every frame.
        new CGUIGeometryObject(m_pkRoot, 0, 0, cuiWidth, cuiHeight, 0xFF203040u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(2));
        AddFile("red.bmp", SolidBMP(255, 0, 0));
        // This list ends at ID 0 and the next one at ID 1, so image 1 exists only under the second
        // set.
        AddFile("first.xml", ImageList(78, ""));
        AddFile("second.xml", ImageList(79, "red.bmp"));
        // The two font lists name the same files under the same IDs and differ only in size, so a
        // page that keeps the old measurements after a switch shows it in the placing of its
        // glyphs.
        AddFile("small.xml", FontList(12));
        AddFile("large.xml", FontList(30));
        AddFile("en.lng", "Hi\n");
        AddFile("de.lng", "Guten Tag\n");
        AddFile("day.xml", PropertyList("0xFF00C000"));
        AddFile("night.xml", PropertyList("0xFFC00000"));
        // The sound lists differ only in the path of sound 0, which the page of the sound case
        // does not use, so that case expects the same picture under both sets.
        AddFile("quiet.xml", PathList("Sounds", "Sound", 0, 0, "quiet.wav"));
        AddFile("loud.xml", PathList("Sounds", "Sound", 0, 0, "loud.wav"));
        // Both lists give general resource -2 a file, a keyboard layout in each case, and leave
        // the other four IDs without a path.
        AddFile("letters.xml", PathList("GeneralResources", "Resource", -4, -2, "abc.xml"));
        AddFile("digits.xml", PathList("GeneralResources", "Resource", -4, -2, "123.xml"));
        AddFile("abc.xml", kbtest::Version2File(true, kbtest::StandardPages()));
        AddFile("123.xml",
                kbtest::Version2File(true, {{2, {{{1, "1", 0x31, 1, {}}, {1, "2", 0x32, 3, {}}}}}}));
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CSndWrapSDL::CreateInstance();
        // As the program keeps them: a page closed leaves the IDs of its resources their files.
        CGUIResourceManager& rkResources = Registry().GetResourceManager();
        rkResources.KeepDynamicImages(true);
        rkResources.KeepDynamicFonts(true);
        rkResources.KeepDynamicSounds(true);
        rkResources.KeepDynamicGeneralResources(true);
    }

    void TearDown() override
    {
        // The objects go before the managers and wrappers whose resources they use, and the screen
        // goes last. Registry() is one instance for the whole program, so what is left in it here
        // would reach the next test.
        delete m_pkRoot;
        Registry().DeleteResourceManager();
        Registry().DeleteFntWrap();
        Registry().DeleteSndWrap();
        Registry().DeleteProperties();
        Registry().DeleteLocalisationHandler();
        // The files are withdrawn while m_kContents still holds their bytes; the fixture's members
        // are destroyed only after TearDown returns.
        for (const std::string& rkName : m_kNames)
        {
            Registry().GetResourceFileHandler().RemoveMemoryResource(Zt_String(rkName.c_str()));
        }
        vorbtest::DeleteScreen();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    // Registers a string as a file in memory. A refusal is a fatal failure, which leaves only this
    // function: SetUp goes on, but the test body does not run, and the name is not recorded for
    // removal.
    void AddFile(const std::string& kName, const std::string& kContent)
    {
        // The stored copy is what gets registered, since callers pass temporaries such as the
        // result of SolidBMP that are gone when the call ends.
        m_kContents.push_back(kContent);
        std::string& rkStored = m_kContents.back();
        ASSERT_TRUE(Registry().GetResourceFileHandler().AddMemoryResource(
            Zt_String(kName.c_str()), static_cast<unsigned int>(rkStored.size()),
            reinterpret_cast<unsigned char*>(&rkStored[0])));
        m_kNames.push_back(kName);
    }

    std::vector<unsigned int> Redraw() { return RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight); }
    // A pass that draws only what the objects asked for, as with a pointer left still.
    std::vector<unsigned int> Update()
    {
        // Unlike Redraw, this exposes a control that takes over a new set without asking to be
        // drawn: its old pixels stay in the window and the comparison fails.
        Registry().GetGfxWrap().RedrawGUI();
        return ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    }

    // A page opened under the first of the two sets, switched to the other set and back
    // twice, then opened under the second and switched likewise: each switch shows the page
    // as it looks opened anew under the set switched to.
    void ExpectSwitchesShowTheSetInForce(ResourceType_t eType, const char* const (&apcSets)[2],
                                         const std::function<CGUIObject*()>& kPage,
                                         bool bSetsLookAlike = false)
    {
        const auto Read = [eType](const char* pcSet)
        {
            CGUISwitchResourceSetsCmd kSwitch(eType, Zt_String(pcSet));
            kSwitch.Do();
        };
        CGUIObject* pkPage = nullptr;
        // Holds the frames after each switch, first for the page opened under set 0, then for the
        // one opened under set 1. They are kept until the frames to compare them with have been
        // made.
        std::vector<std::vector<unsigned int>> akSwitched[2];
        for (int iOpened = 0; iOpened < 2; ++iOpened)
        {
            // The old page goes before the set is read, so the new one is built entirely under
            // that set. On the first pass the pointer is null and the delete does nothing.
            delete pkPage;
            Read(apcSets[iOpened]);
            pkPage = kPage();
            Redraw();
            // Opened under set 0 the page passes through sets 1, 0, 1, 0; opened under set 1,
            // through 0, 1, 0, 1. Going to each set twice also catches state that survives the
            // first round trip. The same page object lives through all four switches.
            for (int iSwitch = 1; iSwitch <= 4; ++iSwitch)
            {
                Read(apcSets[(iOpened + iSwitch) % 2]);
                akSwitched[iOpened].push_back(Update());
            }
        }
        // The frames to measure against: each set is read with no page open, then the page is
        // built and drawn whole. They are also compared with each other, since a page that looked
        // alike under both sets would let a switch without effect pass.
        std::vector<unsigned int> akOpened[2];
        for (int iSet = 0; iSet < 2; ++iSet)
        {
            delete pkPage;
            Read(apcSets[iSet]);
            pkPage = kPage();
            akOpened[iSet] = Redraw();
        }
        delete pkPage;
        // Sounds leave the page as it was.
        ASSERT_EQ(bSetsLookAlike, akOpened[0] == akOpened[1]);
        for (int iOpened = 0; iOpened < 2; ++iOpened)
        {
            for (int iSwitch = 1; iSwitch <= 4; ++iSwitch)
            {
                // The same formula as in the switching loop, so each recorded frame meets the
                // reference of the set in force at that moment. Switch 1 is stored at index 0.
                const int iSet = (iOpened + iSwitch) % 2;
                EXPECT_EQ("", FrameDifference(akOpened[iSet], akSwitched[iOpened][iSwitch - 1]))
                    << "opened under " << apcSets[iOpened] << ", switch " << iSwitch << " to "
                    << apcSets[iSet];
            }
        }
    }

    SoftwareRenderer m_kSoftware;  // outlives the window
    CGUIStreamReaderXML m_kReader; // reads the lists
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
    // A list, because its elements stay where they are as more are added. In a vector, growth
    // could move the strings and leave the registered pointers dangling.
    std::list<std::string> m_kContents;
    std::vector<std::string> m_kNames;
};
} // namespace

// An image set: the first lacks the image's ID, which the page names before any set held it.
TEST_F(ResourceSetSDL2Test, AnImageSetSwitchShowsThePageAsItLooksUnderTheNewSet)
{
    // Under the first set image 1 lies past the end of the list, so the page shows only its ground
    // there; under the second it is the red bitmap. Set names are given without the .xml their
    // files are registered with.
    const char* const apcSets[2] = {"first", "second"};
    ExpectSwitchesShowTheSetInForce(
        RESOURCETYPE_IMAGES, apcSets,
        [this]
        { return new CGUIImage(m_pkRoot, 10, 10, 40, 30, ImageResource_t(1), true, ObjectHandle_t(1)); });
}

// A font set that gives the texts' font another size: centred and right-aligned texts are
// placed for the size in force.
TEST_F(ResourceSetSDL2Test, AFontSetSwitchShowsThePageAsItLooksUnderTheNewSet)
{
    const char* const apcSets[2] = {"small", "large"};
    ExpectSwitchesShowTheSetInForce(RESOURCETYPE_FONTS, apcSets,
                                    [this]
                                    {
                                        // The boxes stay 18 high under both sets while the font
                                        // goes from size 12 to 30, so only the text's size and
                                        // place within its box can change between the frames.
                                        return AlignedTexts(m_pkRoot,
                                                            [](CGUICompositeObject* pkParent, float fY)
                                                            {
                                                                return new CGUIBaseTextField(
                                                                    pkParent, 0, fY, cuiWidth, 18,
                                                                    Zt_String("Ag"), false, 0u,
                                                                    ObjectHandle_t(0));
                                                            });
                                    });
}

// Controls that measure their fonts beyond their texts' lines: an expanding section's headline,
// which places its content, a rich text's bold and italic runs side by side, a chart's
// margins around its labels, and an edit's glyphs under its selection, alone and in an
// input field.
TEST_F(ResourceSetSDL2Test, AFontSetSwitchMeasuresAgainWhatControlsMeasuredInTheOldFonts)
{
    const auto Chart = [this]
    {
        CGUIChart* pkChart = new CGUIChart(m_pkRoot, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(1));
        pkChart->SetFont(FontResource_t(1));
        pkChart->SetTextLabelColor(0xFFFFFFFFu);
        // Values of unequal size give the chart labels to draw, and the room it leaves for them
        // depends on the font.
        for (float fValue : {40.0f, 90.0f, 10.0f, 70.0f})
        {
            pkChart->AddData(fValue, 0);
        }
        return static_cast<CGUIObject*>(pkChart);
    };
    // The whole text selected, which shows how wide the edit measured each glyph.
    const auto Selected = [](CGUIEdit* pkEdit)
    {
        CGUIEditableText* pkLabel = pkEdit->GetLabel();
        pkLabel->SetFont(FontResource_t(1));
        pkLabel->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        pkLabel->SetSelectionColor(0xFF00C000u);
        pkLabel->SetSelection(1, 3);
    };
    // The edit is tested by itself and, below, inside an input field, because in the second case
    // the switch has to reach it through the control that holds it.
    const auto Edit = [this, Selected]
    {
        CGUIEdit* pkEdit = new CGUIEdit(m_pkRoot, 0, 0, cuiWidth, cuiHeight, Zt_String("AgAg"),
                                        CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1));
        Selected(pkEdit);
        return static_cast<CGUIObject*>(pkEdit);
    };
    const auto Field = [this, Selected]
    {
        CGUIBaseInputField* pkField = new CGUIBaseInputField(
            m_pkRoot, 0, 0, cuiWidth, cuiHeight, Zt_String("AgAg"), CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1));
        Selected(pkField->GetEdit());
        return static_cast<CGUIObject*>(pkField);
    };
    const auto Section = [this]
    {
        CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(m_pkRoot, 0, 0, cuiWidth, cuiHeight,
                                                                       Zt_String("Ag"), ObjectHandle_t(1));
        pkSection->SetFontID(FontResource_t(1));
        pkSection->GetExpandButton()->GetLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                                               0xFFFFFFFFu);
        // A green bar as the section's content makes the headline's measured height visible: were
        // that height kept from the old font, the bar would lie in the wrong rows.
        new CGUIGeometryObject(pkSection->GetContainer(), 0, 0, cuiWidth, 10, 0xFF00C000u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
        return static_cast<CGUIObject*>(pkSection);
    };
    const auto Rich = [this]
    {
        CGUIBaseTextField* pkField = new CGUIBaseTextField(m_pkRoot, 0, 0, cuiWidth, cuiHeight, Zt_String(""),
                                                           false, 0u, ObjectHandle_t(1));
        // The runs use fonts 1, 2 and 3 in turn, and each begins where the one before it ends, so
        // a single stale width shifts the glyphs after it. The field starts with an empty text,
        // which SetText then replaces with this one.
        CGUIRichText* pkRich =
            new CGUIRichText(pkField, Zt_String("A<b>gA</b><i>gA</i>g"), 0.0f, 0.0f, false);
        pkRich->SetRichFonts(FontResource_t(1), FontResource_t(2), FontResource_t(3), FontResource_t(0));
        pkRich->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        pkField->SetText(pkRich);
        return static_cast<CGUIObject*>(pkField);
    };
    const char* const apcSets[2] = {"small", "large"};
    const struct
    {
        const char* m_pcName;
        std::function<CGUIObject*()> m_kPage;
    } akPages[] = {
        {"section", Section}, {"rich text", Rich}, {"chart", Chart}, {"edit", Edit}, {"input field", Field}};
    // Each control goes through the full series of switches by itself, and the trace puts its name
    // into a failure's message.
    for (const auto& rkPage : akPages)
    {
        SCOPED_TRACE(rkPage.m_pcName);
        ExpectSwitchesShowTheSetInForce(RESOURCETYPE_FONTS, apcSets, rkPage.m_kPage);
    }
}

// The other kinds: a language, properties, sounds and general resources.
TEST_F(ResourceSetSDL2Test, EachKindOfSetSwitchedShowsThePageAsItLooksUnderTheNewSet)
{
    // Turns a function that makes one text into one that builds a whole page. The inner lambda
    // captures kText by value, since it is called long after TextsOf has returned and a reference
    // to the parameter would then dangle.
    const auto TextsOf = [this](const std::function<CGUIBaseTextField*(CGUICompositeObject*, float)>& kText)
    { return [this, kText] { return AlignedTexts(m_pkRoot, kText); }; };
    const auto Plain = [](CGUICompositeObject* pkParent, float fY)
    {
        return new CGUIBaseTextField(pkParent, 0, fY, cuiWidth, 18, Zt_String("Ag"), false, 0u,
                                     ObjectHandle_t(0));
    };
    // The language files hold one line each, "Hi" and "Guten Tag". Their widths differ, so the
    // centred and right-aligned texts have to be placed anew as well as drawn anew.
    const auto Localised = [](CGUICompositeObject* pkParent, float fY)
    {
        return new CGUIBaseTextField(pkParent, 0, fY, cuiWidth, 18, TextResource_t(1), false, 0u,
                                     ObjectHandle_t(0));
    };
    // Texts and a ground in the colour of property -16.
    const auto Coloured = [this, Plain]
    {
        CGUICompositeObject* pkPage =
            new CGUICompositeObject(m_pkRoot, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(4));
        // The ground covers the right half of the page, from x = 40 to 80. It starts out black and
        // gets the property's colour below, so both a filled shape and texts depend on the
        // property.
        CGUIGeometryObject* pkGround =
            new CGUIGeometryObject(pkPage, 40, 0, 40, cuiHeight, 0xFF000000u,
                                   CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(3));
        pkGround->SetColor(GlobalProperty_t(-16));
        // The cast back is valid because AlignedTexts builds a CGUICompositeObject and only
        // returns it as the base type. The casts in the loop hold because its children are the
        // three text fields made by Plain.
        const CGUICompositeObject* pkTexts = static_cast<CGUICompositeObject*>(AlignedTexts(pkPage, Plain));
        for (unsigned int i = 0; i < 3; ++i)
        {
            static_cast<CGUIBaseTextField*>(pkTexts->GetChild(i))
                ->GetText()
                ->SetTextColorStandard(GlobalProperty_t(-16));
        }
        return static_cast<CGUIObject*>(pkPage);
    };
    // Both keyboards read the layout of general resource -2.
    const auto Keyboards = [this]
    {
        CGUICompositeObject* pkPage =
            new CGUICompositeObject(m_pkRoot, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(4));
        // The two keyboards share the page without overlapping: this one takes rows 0 to 29 and
        // the other rows 30 to 59, so a difference's row tells which of them failed to follow the
        // switch.
        CGUIOnscreenKeyboard* pkOnscreen =
            new CGUIOnscreenKeyboard(pkPage, 0, 0, cuiWidth, 30, ObjectHandle_t(5));
        pkOnscreen->SetFont(FontResource_t(1));
        pkOnscreen->SetFontColor(0xFFFFFFFFu);
        pkOnscreen->SetLayoutResource(GeneralResource_t(-2));
        pkOnscreen->LoadLayout(GeneralResource_t(-2));
        CGUIKeyboard* pkKeys =
            new CGUIKeyboard(pkPage, 0, 30, cuiWidth, 30, ObjectHandle_t(0), ObjectHandle_t(6));
        pkKeys->SetFont(FontResource_t(1));
        pkKeys->SetColors(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        pkKeys->SetLayout(GeneralResource_t(-2));
        return static_cast<CGUIObject*>(pkPage);
    };
    const struct
    {
        ResourceType_t m_eType;
        // An array of exactly two, as ExpectSwitchesShowTheSetInForce takes its sets by reference
        // to such an array.
        const char* m_apcSets[2];
        std::function<CGUIObject*()> m_kPage;
        bool m_bLookAlike;
    } akCases[] = {
        {RESOURCETYPE_TEXTS, {"en", "de"}, TextsOf(Localised), false},
        {RESOURCETYPE_GLOBALPROPERTIES, {"day", "night"}, Coloured, false},
        {RESOURCETYPE_SOUNDS, {"quiet", "loud"}, TextsOf(Plain), true},
        {RESOURCETYPE_GENERALRESOURCES, {"letters", "digits"}, Keyboards, false},
    };
    // Texts and keys are drawn in font 1.
    CGUISwitchResourceSetsCmd(RESOURCETYPE_FONTS, Zt_String("small")).Do();
    // The font set read above stays in force throughout, as no case here switches fonts. Each case
    // leaves its second set loaded, which does not disturb the next, since that one switches
    // another kind and reads its own sets first.
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_apcSets[0]);
        ExpectSwitchesShowTheSetInForce(rkCase.m_eType, rkCase.m_apcSets, rkCase.m_kPage,
                                        rkCase.m_bLookAlike);
    }
}
