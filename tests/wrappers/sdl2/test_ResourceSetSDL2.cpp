#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIText.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const unsigned int cuiWidth = 80;
const unsigned int cuiHeight = 60;

// A 4 x 4 BMP of one opaque colour, 24 bits a pixel.
std::string SolidBMP(unsigned char ucRed, unsigned char ucGreen, unsigned char ucBlue)
{
    std::string kBytes = "BM";
    const auto Word = [&kBytes](unsigned int uiValue, int iBytes)
    {
        for (int i = 0; i < iBytes; ++i)
        {
            kBytes += static_cast<char>((uiValue >> (8 * i)) & 0xFF);
        }
    };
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
        const std::string kPath = i + 1 == uiCount && i > 77 ? kLastPath : "";
        kList += "<Image>\n<ImagePath>" + kPath + "</ImagePath>\n<Permanent>false</Permanent>\n<Comment>" +
                 std::to_string(static_cast<int>(i) - 77) + "</Comment>\n</Image>\n";
    }
    return kList + "</Images>\n";
}

// A font list of IDs -2 to 1: font 1 is DejaVu Sans in the size given.
std::string FontList(unsigned int uiSize)
{
    std::string kList = "<Fonts>\n<FileVersion>1</FileVersion>\n<IDofFirstFont>-2</IDofFirstFont>\n"
                        "<FontCount>4</FontCount>\n";
    for (int iID = -2; iID <= 1; ++iID)
    {
        const bool bOwn = iID == 1;
        kList += "<Font>\n<FontPath>" + (bOwn ? fonttest::FindDejaVuFont("DejaVuSans.ttf") : std::string()) +
                 "</FontPath>\n<FontSize>" + std::to_string(bOwn ? uiSize : 0) +
                 "</FontSize>\n<FontStyle>0</FontStyle>\n<Permanent>false</Permanent>\n<Comment>" +
                 std::to_string(iID) + "</Comment>\n</Font>\n";
    }
    return kList + "</Fonts>\n";
}

// The SDL2 window with the graphics wrapper on it; files in memory.
class ResourceSetSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight);
        ASSERT_NE(nullptr, m_pkEnv);
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        // The page's ground, drawn anew with every frame.
        new CGUIGeometryObject(m_pkRoot, 0, 0, cuiWidth, cuiHeight, 0xFF203040u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(2));
        AddFile("red.bmp", SolidBMP(255, 0, 0));
        AddFile("first.xml", ImageList(78, ""));
        AddFile("second.xml", ImageList(79, "red.bmp"));
        AddFile("small.xml", FontList(12));
        AddFile("large.xml", FontList(30));
    }

    void TearDown() override
    {
        delete m_pkRoot;
        Registry().DeleteResourceManager();
        Registry().DeleteFntWrap();
        for (const std::string& rkName : m_kNames)
        {
            Registry().GetResourceFileHandler().RemoveMemoryResource(Zt_String(rkName.c_str()));
        }
        vorbtest::DeleteScreen();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    void AddFile(const std::string& kName, const std::string& kContent)
    {
        m_kContents.push_back(kContent);
        std::string& rkStored = m_kContents.back();
        ASSERT_TRUE(Registry().GetResourceFileHandler().AddMemoryResource(
            Zt_String(kName.c_str()), static_cast<unsigned int>(rkStored.size()),
            reinterpret_cast<unsigned char*>(&rkStored[0])));
        m_kNames.push_back(kName);
    }

    std::vector<unsigned int> Redraw() { return RedrawWindow(*m_pkEnv, cuiWidth, cuiHeight); }

    // A page opened under the first of the two sets, switched to the other set and back
    // twice, then opened under the second and switched likewise: each switch shows the page
    // as it looks opened anew under the set switched to.
    void ExpectSwitchesShowTheSetInForce(ResourceType_t eType, const char* const (&apcSets)[2],
                                         const std::function<CGUIObject*()>& kPage)
    {
        CGUIStreamReaderXML kReader;
        const auto Read = [eType](const char* pcSet)
        {
            CGUISwitchResourceSetsCmd kSwitch(eType, Zt_String(pcSet));
            kSwitch.Do();
        };
        CGUIObject* pkPage = nullptr;
        std::vector<std::vector<unsigned int>> akSwitched[2];
        for (int iOpened = 0; iOpened < 2; ++iOpened)
        {
            delete pkPage;
            Read(apcSets[iOpened]);
            pkPage = kPage();
            Redraw();
            for (int iSwitch = 1; iSwitch <= 4; ++iSwitch)
            {
                Read(apcSets[(iOpened + iSwitch) % 2]);
                akSwitched[iOpened].push_back(Redraw());
            }
        }
        std::vector<unsigned int> akOpened[2];
        for (int iSet = 0; iSet < 2; ++iSet)
        {
            delete pkPage;
            Read(apcSets[iSet]);
            pkPage = kPage();
            akOpened[iSet] = Redraw();
        }
        delete pkPage;
        ASSERT_NE(akOpened[0], akOpened[1]);
        for (int iOpened = 0; iOpened < 2; ++iOpened)
        {
            for (int iSwitch = 1; iSwitch <= 4; ++iSwitch)
            {
                const int iSet = (iOpened + iSwitch) % 2;
                EXPECT_EQ(akOpened[iSet], akSwitched[iOpened][iSwitch - 1])
                    << "opened under " << apcSets[iOpened] << ", switch " << iSwitch << " to "
                    << apcSets[iSet];
            }
        }
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
    std::list<std::string> m_kContents;
    std::vector<std::string> m_kNames;
};
} // namespace

// An image set: the first lacks the image's ID, which the page names before any set held it.
TEST_F(ResourceSetSDL2Test, AnImageSetSwitchShowsThePageAsItLooksUnderTheNewSet)
{
    const char* const apcSets[2] = {"first", "second"};
    ExpectSwitchesShowTheSetInForce(
        RESOURCETYPE_IMAGES, apcSets,
        [this]
        { return new CGUIImage(m_pkRoot, 10, 10, 40, 30, ImageResource_t(1), true, ObjectHandle_t(1)); });
}

// A font set that gives the text's font another size.
TEST_F(ResourceSetSDL2Test, AFontSetSwitchShowsThePageAsItLooksUnderTheNewSet)
{
    ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
    const char* const apcSets[2] = {"small", "large"};
    ExpectSwitchesShowTheSetInForce(
        RESOURCETYPE_FONTS, apcSets,
        [this]
        {
            CGUIBaseTextField* pkText =
                new CGUIBaseTextField(m_pkRoot, 4, 4, 72, 52, Zt_String("Ag"), false, 0u, ObjectHandle_t(1));
            pkText->GetText()->SetFont(FontResource_t(1));
            pkText->GetText()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
            return pkText;
        });
}
