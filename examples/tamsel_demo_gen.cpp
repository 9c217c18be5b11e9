// Writes the demo's pictures, and on request its description files:
//   tamsel_demo_gen images OUTDIR        the PNG files and the movie (a build step)
//   tamsel_demo_gen descriptions OUTDIR  the lists, properties, texts, data pool and dialog
// The description files are kept in examples/demo/; run the second form after
// changing the dialog below.

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/display/CGUIVideo.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "controls/values/CGUISlider.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamWriterXML.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "resources/CGUIDataPool.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "runtime/ExampleControl.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"
#include "resources/AviWriter.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Straight (not premultiplied) RGBA rows.
bool WritePng(const std::string& kPath, unsigned int uiWidth, unsigned int uiHeight,
              const std::function<unsigned int(unsigned int, unsigned int)>& kPixel)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = pkPng != nullptr ? png_create_info_struct(pkPng) : nullptr;
    if (pkInfo == nullptr || setjmp(png_jmpbuf(pkPng)))
    {
        png_destroy_write_struct(&pkPng, &pkInfo);
        std::fclose(pkFile);
        return false;
    }
    png_init_io(pkPng, pkFile);
    png_set_IHDR(pkPng, pkInfo, uiWidth, uiHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPng, pkInfo);
    std::vector<unsigned char> kRow(uiWidth * 4);
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            const unsigned int uiARGB = kPixel(x, y);
            kRow[x * 4 + 0] = static_cast<unsigned char>(uiARGB >> 16);
            kRow[x * 4 + 1] = static_cast<unsigned char>(uiARGB >> 8);
            kRow[x * 4 + 2] = static_cast<unsigned char>(uiARGB);
            kRow[x * 4 + 3] = static_cast<unsigned char>(uiARGB >> 24);
        }
        png_write_row(pkPng, kRow.data());
    }
    png_write_end(pkPng, nullptr);
    png_destroy_write_struct(&pkPng, &pkInfo);
    return std::fclose(pkFile) == 0;
}

// The picture: four opaque quadrants, so a screenshot shows where it landed.
unsigned int Picture(unsigned int x, unsigned int y)
{
    static const unsigned int s_auiQuadrant[4] = {0xFFE03020, 0xFF20B040, 0xFF2040E0, 0xFFF0E010};
    return s_auiQuadrant[(x < 32 ? 0 : 1) + (y < 32 ? 0 : 2)];
}

// A short Motion-JPEG movie at ten frames per second.
bool WriteClip(const std::string& kPath)
{
    aviwriter::Options kOptions;
    kOptions.m_uiMicroSecondsPerFrame = 100000;
    return aviwriter::WriteFile(kPath, aviwriter::WriteAvi(64, 48, aviwriter::PatternFrames(64, 48, 20), kOptions));
}

// A tall picture of coloured bands, 40 pixels each, for the scroll bar to move.
unsigned int ScrollContent(unsigned int, unsigned int y)
{
    static const unsigned int s_auiBand[4] = {0xFFC04040u, 0xFF40A040u, 0xFF4040C0u, 0xFFC0A020u};
    return s_auiBand[(y / 40) % 4];
}

// A 20 x 20 arrow button: a dark triangle pointing up (0), down (1), left (2) or right (3) on grey.
unsigned int Arrow(unsigned int x, unsigned int y, int iDirection)
{
    const int iX = static_cast<int>(x);
    const int iY = static_cast<int>(y);
    // Distance from the tip along the arrow, and from the centre line across it.
    const int aiAlong[4] = {iY - 5, 14 - iY, iX - 5, 14 - iX};
    const int iAlong = aiAlong[iDirection];
    const int iAcross = (iDirection < 2 ? iX : iY) * 2 - 19;
    const bool bEdge = x == 0 || y == 0 || x == 19 || y == 19;
    const bool bArrow = iAlong >= 0 && iAlong <= 9 && (iAcross < 0 ? -iAcross : iAcross) <= iAlong;
    return bEdge ? 0xFF505050u : bArrow ? 0xFF203040u : 0xFFC8C8C8u;
}

// The pictures of the scroll bar's built-in images -52 to -59 and of the content it moves.
bool WriteScrollPictures(const std::string& kDir)
{
    auto Knob = [](unsigned int, unsigned int) { return 0xFF606870u; };
    auto Track = [](unsigned int, unsigned int) { return 0xFFE4E4E4u; };
    bool bOK = WritePng(kDir + "/scroll_content.png", 100, 360, ScrollContent) &&
               WritePng(kDir + "/scrollbar_knob_v.png", 20, 20, Knob) &&
               WritePng(kDir + "/scrollbar_track_v.png", 20, 120, Track) &&
               WritePng(kDir + "/scrollbar_knob_h.png", 20, 20, Knob) &&
               WritePng(kDir + "/scrollbar_track_h.png", 120, 20, Track);
    const char* const apcArrows[4] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4 && bOK; ++i)
    {
        bOK = WritePng(kDir + "/scrollbar_" + apcArrows[i] + ".png", 20, 20,
                       [i](unsigned int x, unsigned int y) { return Arrow(x, y, i); });
    }
    return bOK;
}

int WriteImages(const std::string& kDir)
{
    const bool bOK =
        WritePng(kDir + "/picture.png", 64, 64, Picture) &&
        WritePng(kDir + "/button.png", 100, 32,
                 [](unsigned int x, unsigned int y)
                 { return (x < 2 || y < 2 || x > 97 || y > 29) ? 0xFF202020u : 0xFFB0B0B0u; }) &&
        WritePng(kDir + "/slider_track.png", 200, 24,
                 [](unsigned int, unsigned int y) { return (y >= 10 && y < 14) ? 0xFF404040u : 0xFFD8D8D8u; }) &&
        WritePng(kDir + "/slider_knob.png", 16, 24, [](unsigned int, unsigned int) { return 0xFF1060A0u; }) &&
        WritePng(kDir + "/slider_knob_pressed.png", 16, 24,
                 [](unsigned int, unsigned int) { return 0xFF0A3C64u; }) &&
        WriteClip(kDir + "/clip.avi") && WriteScrollPictures(kDir) &&
        WritePng(kDir + "/tab.png", 40, 24,
                 [](unsigned int x, unsigned int y)
                 { return (x < 1 || y < 1 || x > 38) ? 0xFF505050u : 0xFFC8C8C8u; }) &&
        WritePng(kDir + "/tab_selected.png", 40, 24,
                 [](unsigned int x, unsigned int y)
                 { return (x < 1 || y < 1 || x > 38) ? 0xFF203060u : 0xFF3070D0u; });
    if (!bOK)
    {
        std::fprintf(stderr, "tamsel_demo_gen: could not write the pictures into %s\n", kDir.c_str());
        return 1;
    }
    return 0;
}

enum : int
{
    // Image 0 is "no image".
    IMG_PICTURE = -1,
    IMG_BUTTON = -2,
    IMG_TRACK = -3,
    IMG_KNOB = -4,
    IMG_KNOB_PRESSED = -5,
    IMG_SCROLL_CONTENT = -6,
    // The tab container's own images.
    IMG_TAB = -41,
    IMG_TAB_SELECTED = -44
};

enum : int
{
    // The built-in slots are free in the demo, as for the images.
    GEN_CLIP = -1
};

int WriteDescriptions(const std::string& kDir)
{
    // The objects measure through the wrappers; no window is shown.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    CGfxEnvSDL2::CreateInstance(1, CGUICommonEnums::IMAGETYPE_ARGB32, 800, 480, 0, false);
    if (!CGUIComponentManager::GetInstance().HasGfxEnv())
    {
        std::fprintf(stderr, "tamsel_demo_gen: no graphics environment\n");
        return 1;
    }
    CGUIComponentManager::GetInstance().GetGfxEnv().InitLayers();
    CGfxWrapVorb::CreateInstance(&CGUIComponentManager::GetInstance().GetGfxEnv());
    CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
    CGUI* pkRoot = new CGUI(0, 0, 800, 480, ObjectHandle_t(0));
    CGUIFactoryManager::CreateInstance();
    CGUIStreamWriterXML kWriter;
    CGUIComponentManager& rkServices = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkServices.GetResourceManager();

    rkResources.RegisterImageResource(Zt_String("picture.png"), ImageResource_t(IMG_PICTURE), false);
    rkResources.RegisterImageResource(Zt_String("button.png"), ImageResource_t(IMG_BUTTON), false);
    rkResources.RegisterImageResource(Zt_String("slider_track.png"), ImageResource_t(IMG_TRACK), false);
    rkResources.RegisterImageResource(Zt_String("slider_knob.png"), ImageResource_t(IMG_KNOB), false);
    rkResources.RegisterImageResource(Zt_String("slider_knob_pressed.png"), ImageResource_t(IMG_KNOB_PRESSED),
                                      false);
    rkResources.RegisterGeneralResource(Zt_String("clip.avi"), GeneralResource_t(GEN_CLIP), false);
    // The scroll bar's built-in images, -52 to -59.
    const char* const apcScrollPictures[8] = {
        "scrollbar_knob_v.png", "scrollbar_track_v.png", "scrollbar_knob_h.png", "scrollbar_track_h.png",
        "scrollbar_down.png",   "scrollbar_up.png",      "scrollbar_right.png",  "scrollbar_left.png"};
    for (int i = 0; i < 8; ++i)
    {
        rkResources.RegisterImageResource(Zt_String(apcScrollPictures[i]), ImageResource_t(-52 - i), false);
    }
    rkResources.RegisterImageResource(Zt_String("scroll_content.png"), ImageResource_t(IMG_SCROLL_CONTENT),
                                      false);
    rkResources.RegisterImageResource(Zt_String("tab.png"), ImageResource_t(IMG_TAB), false);
    rkResources.RegisterImageResource(Zt_String("tab_selected.png"), ImageResource_t(IMG_TAB_SELECTED), false);
    rkResources.RegisterFontResource(Zt_String("DejaVuSans.ttf"), FontResource_t(-1), 18, CFntWrap::GUIFont_t(0),
                                     false);

    // The text colour comes from a property, as a theme would set it.
    const GlobalProperty_t eTextColor = GlobalProperty_t(-1);
    rkServices.GetProperties().SetGlobalColorProperty(eTextColor, 0xFF102040u);

    CGUILocalisationHandler& rkTexts = rkServices.GetLocalisationHandler();
    // Text 0 is the placeholder of a missing text; the file holds 1 on.
    rkTexts.SetNOFLocalisationTexts(3);
    rkTexts.SetText(TextResource_t(1), Zt_String("Hello from Tamsel"), false);
    rkTexts.SetText(TextResource_t(2), Zt_String("Quit"), false);

    CGUIDataPool::SetNOFDataPoolResources(1);
    CGUIDataPool::Set(DataPoolResource_t(0), CGUIValue(50), 0, 0);

    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 800, 480, ObjectHandle_t(1));

    CGUIButton* pkQuit = new CGUIButton(pkDialog, 10, 10, 100, 32, Zt_String("Quit"),
                                        NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()), ObjectHandle_t(2));
    pkQuit->SetBlitType(CGUIButton::BlitType_t(0));
    pkQuit->SetImages(ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON),
                      ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON));

    CGUIBaseButton* pkBase = new CGUIBaseButton(pkDialog, 120, 10, 100, 32, Zt_String("Base"),
                                                NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(3));
    for (CGUIText* pkLabel : {pkQuit->GetLabel(), pkBase->GetLabel()})
    {
        pkLabel->SetFont(FontResource_t(-1));
        pkLabel->SetTextColor(0xFF000000u, 0xFF000080u, 0xFF808080u, 0xFFFFFFFFu);
    }

    CGUITextField* pkField = new CGUITextField(pkDialog, 10, 60, 220, 48, TextResource_t(1), false,
                                               ImageResource_t(0), ObjectHandle_t(4));
    pkField->GetText()->SetFont(FontResource_t(-1));
    pkField->GetText()->SetTextColorStandard(eTextColor);
    pkField->SetBackgroundColor(0xFFFFFFFFu);

    new CGUIImage(pkDialog, 250, 60, 64, 64, ImageResource_t(IMG_PICTURE), false, ObjectHandle_t(5));

    CGUISlider* pkSlider = new CGUISlider(pkDialog, 10, 140, 200, 24, 0, 0, 100, 1, CGUIRange::Base_t(0),
                                          CGUICommonEnums::Orientation_t(0), ObjectHandle_t(6));
    pkSlider->SetImages(ImageResource_t(IMG_TRACK), ImageResource_t(IMG_KNOB), ImageResource_t(IMG_KNOB),
                        ImageResource_t(IMG_KNOB_PRESSED), ImageResource_t(IMG_KNOB));

    new ExampleControl(pkDialog, 250, 140, 60, 40, 0xFF2060C0u, 0xFFE0A000u, 4.0f, ObjectHandle_t(7));

    // The clip plays at its own size, looping, with its time bar.
    CGUIVideo* pkVideo = new CGUIVideo(pkDialog, 250, 6, 64, 48, ObjectHandle_t(100));
    pkVideo->SetMovie(GeneralResource_t(GEN_CLIP));
    pkVideo->SetLoop(true);
    pkVideo->SetShowTimeBar(true);
    pkVideo->SetAutoStart(true);
    // A vertical scroll bar moving a tall picture inside a clipping composite.
    CGUICompositeObject* pkViewer = new CGUICompositeObject(pkDialog, 340, 10, 130, 160, ObjectHandle_t(8));
    CGUICompositeObject* pkClip = new CGUICompositeObject(pkViewer, 0, 0, 110, 160, ObjectHandle_t(9));
    CGUIImage* pkContent =
        new CGUIImage(pkClip, 5, 0, 100, 360, ImageResource_t(IMG_SCROLL_CONTENT), false, ObjectHandle_t(10));
    CGUIScrollBar* pkScrollBar = new CGUIScrollBar(pkViewer, pkContent, 1, CGUIRange::Base_t(0),
                                                   CGUICommonEnums::Orientation_t(1), ObjectHandle_t(11));
    pkScrollBar->SetRelXPos(110);
    pkScrollBar->SetScrollSpeed(10);
    pkScrollBar->AdaptSliderSize();
    pkScrollBar->RecalculateScrollingRange(160);

    // A toggle: the first click loads the panel dialog "P" under the root, the next one deletes it.
    CGUIBaseButton* pkPanelToggle =
        new CGUIBaseButton(pkDialog, 250, 280, 90, 32, Zt_String("Panel"),
                           NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(40));
    CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
    pkToggle->SetTrueCommand(NSmartPtr::SharedPtr<CGUICommand>(
        new CGUILoadDialogCmd(Zt_String("P"), ObjectHandle_t(0), ObjectHandle_t(0))));
    pkToggle->SetFalseCommand(NSmartPtr::SharedPtr<CGUICommand>(
        new CGUILoadDialogCmd(Zt_String(), ObjectHandle_t(0), ObjectHandle_t(41))));
    pkPanelToggle->SetBehaviour(pkToggle);
    CGUICompositeObject* pkPanel = new CGUICompositeObject(nullptr, 350, 272, 120, 46, ObjectHandle_t(41));
    CGUIBaseButton* pkHello = new CGUIBaseButton(pkPanel, 0, 7, 120, 32, Zt_String("Hello"),
                                                 NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(42));
    for (CGUIText* pkLabel : {pkPanelToggle->GetLabel(), pkHello->GetLabel()})
    {
        pkLabel->SetFont(FontResource_t(-1));
        pkLabel->SetTextColor(0xFF000000u, 0xFF000080u, 0xFF808080u, 0xFFFFFFFFu);
    }

    // Three tab pages, coloured so that the shown one is clear.
    CGUITabContainer* pkTabs = new CGUITabContainer(pkDialog, 490, 10, 225, 120, ObjectHandle_t(30));
    pkTabs->SetButtonSize(70.0f, 24.0f);
    pkTabs->SetFontID(FontResource_t(-1));
    const char* const apcHeadlines[] = {"One", "Two", "Three"};
    const unsigned int auiPageColors[] = {0xFFF0E8D0u, 0xFFD8F0D8u, 0xFFD8E0F8u};
    for (int i = 0; i < 3; ++i)
    {
        CGUITabItem* pkPage = new CGUITabItem(0, 0, 10, 10, Zt_String(apcHeadlines[i]), ObjectHandle_t(31 + i));
        new CGUIGeometryObject(pkPage, 4, 4, 217, 88, auiPageColors[i], CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                               true, ObjectHandle_t(0));
        pkTabs->AddObject(pkPage);
    }

    // Focusable buttons in a strip wider than its window; the focussed one glides
    // to the window's centre.
    CGUICompositeObject* pkStrip = new CGUICompositeObject(pkDialog, 490, 140, 220, 110, ObjectHandle_t(34));
    CGUICenterFocusContainer* pkCenter =
        new CGUICenterFocusContainer(pkStrip, 0, 0, 400, 110, 110, 55, ObjectHandle_t(35));
    const char* const apcLetters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
    {
        CGUIBaseButton* pkLetter = new CGUIBaseButton(pkCenter, 10.0f + 95.0f * i, 35, 85, 40, Zt_String(apcLetters[i]),
                                                      NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(36 + i));
        pkLetter->GetLabel()->SetFont(FontResource_t(-1));
    }

    // A modal message box dims the small area it was opened in; OK closes it.
    CGUICompositeObject* pkNotice = new CGUICompositeObject(pkDialog, 490, 260, 150, 165, ObjectHandle_t(50));
    CGUIBaseMessageBox* pkMessage =
        new CGUIBaseMessageBox(pkNotice, 10, 30, 130, 110, Zt_String("Saved."), true, ObjectHandle_t(51));
    pkMessage->SetTextFont(FontResource_t(-1));
    pkMessage->SetButtonFont(FontResource_t(-1));
    // The button picture stretched as a nine-patch: corners kept, edges and middle scaled.
    CGUIButton* pkWide = new CGUIButton(pkDialog, 10, 167, 230, 20, Zt_String("Wide"),
                                        NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(74));
    pkWide->SetBlitType(CGUIButton::BLIT_NINEPATCH);
    pkWide->SetImages(ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON),
                      ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON));
    pkWide->GetLabel()->SetFont(FontResource_t(-1));
    pkWide->GetLabel()->SetTextColor(0xFF000000u, 0xFF000080u, 0xFF808080u, 0xFFFFFFFFu);

    // Scroll views: the toggle in the bottom row loads the page "PS" under the root, the next
    // click deletes it again.
    CGUIBaseButton* pkScrollToggle = new CGUIBaseButton(pkDialog, 417, 448, 72, 28, Zt_String("Scroll"),
                                                        NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(1100));
    CGUIToggleBehaviour* pkScrollPageToggle = new CGUIToggleBehaviour();
    pkScrollPageToggle->SetTrueCommand(NSmartPtr::SharedPtr<CGUICommand>(
        new CGUILoadDialogCmd(Zt_String("PS"), ObjectHandle_t(0), ObjectHandle_t(0))));
    pkScrollPageToggle->SetFalseCommand(NSmartPtr::SharedPtr<CGUICommand>(
        new CGUILoadDialogCmd(Zt_String(), ObjectHandle_t(0), ObjectHandle_t(1101))));
    pkScrollToggle->SetBehaviour(pkScrollPageToggle);
    pkScrollToggle->GetLabel()->SetFont(FontResource_t(-1));
    pkScrollToggle->GetLabel()->SetTextColor(0xFF000000u, 0xFF000080u, 0xFF808080u, 0xFFFFFFFFu);
    CGUICompositeObject* pkScrollPage = new CGUICompositeObject(nullptr, 0, 0, 800, 440, ObjectHandle_t(1101));
    new CGUIGeometryObject(pkScrollPage, 0, 0, 800, 440, 0xFF203040u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(0));
    // A column of rows dragged by the finger; a quick release glides on and bounces at the ends.
    CGUITouchScrollView* pkTouch = new CGUITouchScrollView(pkScrollPage, 40, 40, 240, 300, ObjectHandle_t(1102));
    pkTouch->SetTargetDirection(2);
    pkTouch->SetKineticScrollingVertical(true);
    pkTouch->SetBounceBackFactor(0.5f);
    for (int i = 0; i < 20; ++i)
    {
        const unsigned int uiShade = 0x40u + 0x0Au * static_cast<unsigned int>(i);
        new CGUIGeometryObject(pkTouch, 0.0f, 50.0f * i, 220, 46, 0xFF000000u | uiShade << 16 | 0x8000u | (0xFFu - uiShade),
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(1110 + i));
    }
    // A plain scroll view: its bars show because the picture is larger than the window.
    CGUIScrollView* pkPlain = new CGUIScrollView(pkScrollPage, 320, 40, 240, 200, ObjectHandle_t(1103));
    new CGUIImage(pkPlain, 0, 0, 100, 360, ImageResource_t(IMG_SCROLL_CONTENT), false, ObjectHandle_t(1104));
    new CGUIGeometryObject(pkPlain, 110, 20, 280, 120, 0xFFE0A040u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                           ObjectHandle_t(1105));

    bool bOK = rkResources.WriteImageResourcesToFile(Zt_String((kDir + "/images_I.xml").c_str())) &&
               rkResources.WriteFontResourcesToFile(Zt_String((kDir + "/fonts_F.xml").c_str())) &&
               rkResources.WriteGeneralResourcesToFile(Zt_String((kDir + "/other_resources_G.xml").c_str()));
    rkServices.GetProperties().WriteGlobalPropertiesToFile(Zt_String((kDir + "/properties_P.xml").c_str()));
    bOK = bOK && rkTexts.WriteLocalisationFile(Zt_String((kDir + "/demo.lng").c_str()));
    CGUIDataPool::WriteDataPoolToFile(Zt_String((kDir + "/datapool.xml").c_str()));
    rkResources.WriteDialogToFile(Zt_String((kDir + "/D.xml").c_str()), pkDialog);
    rkResources.WriteDialogToFile(Zt_String((kDir + "/P.xml").c_str()), pkPanel);
    rkResources.WriteDialogToFile(Zt_String((kDir + "/PS.xml").c_str()), pkScrollPage);

    delete pkPanel;
    delete pkScrollPage;
    delete pkDialog;
    CGUIFactoryManager::DeleteInstance();
    delete pkRoot;
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    return bOK ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "images") == 0)
    {
        return WriteImages(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "descriptions") == 0)
    {
        return WriteDescriptions(argv[2]);
    }
    std::fprintf(stderr, "Usage: tamsel_demo_gen images|descriptions OUTDIR\n");
    return 2;
}
