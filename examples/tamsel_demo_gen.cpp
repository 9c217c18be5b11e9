// Writes the demo's pictures, and on request its description files:
//   tamsel_demo_gen images OUTDIR        the PNG files (a build step)
//   tamsel_demo_gen descriptions OUTDIR  the lists, properties, texts, data pool and dialog
// The description files are kept in examples/demo/; run the second form after
// changing the dialog below.

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/images/CGUIImage.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "controls/values/CGUISlider.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamWriterXML.h"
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
                 [](unsigned int, unsigned int) { return 0xFF0A3C64u; });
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
    IMG_KNOB_PRESSED = -5
};

int WriteDescriptions(const std::string& kDir)
{
    // The objects measure through the wrappers; no window is shown.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    CGfxEnvSDL2::CreateInstance(1, CGUICommonEnums::IMAGETYPE_ARGB32, 480, 320, 0, false);
    if (!CGUIComponentManager::GetInstance().HasGfxEnv())
    {
        std::fprintf(stderr, "tamsel_demo_gen: no graphics environment\n");
        return 1;
    }
    CGUIComponentManager::GetInstance().GetGfxEnv().InitLayers();
    CGfxWrapVorb::CreateInstance(&CGUIComponentManager::GetInstance().GetGfxEnv());
    CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
    CGUI* pkRoot = new CGUI(0, 0, 480, 320, ObjectHandle_t(0));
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

    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 480, 320, ObjectHandle_t(1));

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

    // The button picture stretched as a nine-patch: corners kept, edges and middle scaled.
    CGUIButton* pkWide = new CGUIButton(pkDialog, 330, 10, 140, 60, Zt_String("Wide"),
                                        NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(8));
    pkWide->SetBlitType(CGUIButton::BLIT_NINEPATCH);
    pkWide->SetImages(ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON),
                      ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON));
    pkWide->GetLabel()->SetFont(FontResource_t(-1));
    pkWide->GetLabel()->SetTextColor(0xFF000000u, 0xFF000080u, 0xFF808080u, 0xFFFFFFFFu);

    bool bOK = rkResources.WriteImageResourcesToFile(Zt_String((kDir + "/images_I.xml").c_str())) &&
               rkResources.WriteFontResourcesToFile(Zt_String((kDir + "/fonts_F.xml").c_str()));
    rkServices.GetProperties().WriteGlobalPropertiesToFile(Zt_String((kDir + "/properties_P.xml").c_str()));
    bOK = bOK && rkTexts.WriteLocalisationFile(Zt_String((kDir + "/demo.lng").c_str()));
    CGUIDataPool::WriteDataPoolToFile(Zt_String((kDir + "/datapool.xml").c_str()));
    rkResources.WriteDialogToFile(Zt_String((kDir + "/D.xml").c_str()), pkDialog);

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
