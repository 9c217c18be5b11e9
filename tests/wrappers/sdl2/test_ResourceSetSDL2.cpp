#include <gtest/gtest.h>

#include <SDL.h>

#include <list>
#include <string>
#include <vector>

#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const CGUICommonEnums::ImageType_t ceARGB32 = 0x4000000;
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

// The SDL2 window with the graphics wrapper on it; files in memory.
class ResourceSetSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, ceARGB32, cuiWidth, cuiHeight,
                                                0, false));
        m_pkEnv = dynamic_cast<CGfxEnvSDL2*>(&Registry().GetGfxEnv());
        ASSERT_NE(nullptr, m_pkEnv);
        m_pkEnv->InitLayers();
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(m_pkEnv));
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        // The page's ground, drawn anew with every frame.
        new CGUIGeometryObject(m_pkRoot, 0, 0, cuiWidth, cuiHeight, 0xFF203040u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(2));
        AddFile("red.bmp", SolidBMP(255, 0, 0));
        AddFile("first.xml", ImageList(78, ""));
        AddFile("second.xml", ImageList(79, "red.bmp"));
    }

    void TearDown() override
    {
        delete m_pkRoot;
        Registry().DeleteResourceManager();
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

    std::vector<unsigned int> Redraw()
    {
        Registry().GetGfxWrap().InvalidateRect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        Registry().GetGfxWrap().RedrawGUI();
        return ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    }

    // The page: image ID 1, stretched over (10, 10) to (50, 40).
    CGUIImage* Page()
    {
        return new CGUIImage(m_pkRoot, 10, 10, 40, 30, ImageResource_t(1), true, ObjectHandle_t(1));
    }

    SoftwareRenderer m_kSoftware; // outlives the window
    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
    std::list<std::string> m_kContents;
    std::vector<std::string> m_kNames;
};
} // namespace

// Switching the image set redraws the page from the set now in force, at once: the page
// looks as it does when it is opened under that set. The page is opened under the first
// set before any set held its image's ID, and then under the second, which holds it.
TEST_F(ResourceSetSDL2Test, ASwitchShowsThePageAsItLooksUnderTheNewSet)
{
    CGUIStreamReaderXML kReader;
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    const char* const apcSets[] = {"first", "second"};
    CGUIImage* pkImage = nullptr;
    // By the set the page was opened under: what each switch to the other set and back
    // showed, twice.
    std::vector<std::vector<unsigned int>> akSwitched[2];
    for (int iOpened = 0; iOpened < 2; ++iOpened)
    {
        delete pkImage;
        ASSERT_TRUE(rkResources.RegisterImageResourcesFromFile(Zt_String(apcSets[iOpened]) + ".xml"));
        pkImage = Page();
        Redraw();
        for (int iSwitch = 1; iSwitch <= 4; ++iSwitch)
        {
            CGUISwitchResourceSetsCmd kSwitch(RESOURCETYPE_IMAGES,
                                              Zt_String(apcSets[(iOpened + iSwitch) % 2]));
            kSwitch.Do();
            akSwitched[iOpened].push_back(Redraw());
        }
    }
    // The page opened anew under each set.
    std::vector<unsigned int> akOpened[2];
    for (int iSet = 0; iSet < 2; ++iSet)
    {
        delete pkImage;
        ASSERT_TRUE(rkResources.RegisterImageResourcesFromFile(Zt_String(apcSets[iSet]) + ".xml"));
        pkImage = Page();
        akOpened[iSet] = Redraw();
    }
    ASSERT_EQ(0xFFFF0000u, akOpened[1][25 * cuiWidth + 30]);
    ASSERT_NE(akOpened[0], akOpened[1]);
    for (int iOpened = 0; iOpened < 2; ++iOpened)
    {
        for (int iSwitch = 1; iSwitch <= 4; ++iSwitch)
        {
            const int iSet = (iOpened + iSwitch) % 2;
            EXPECT_EQ(akOpened[iSet], akSwitched[iOpened][iSwitch - 1])
                << "opened under " << apcSets[iOpened] << ", switch " << iSwitch << " to " << apcSets[iSet];
        }
    }
}
