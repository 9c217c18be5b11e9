// Writes the demo's pictures, and on request its description files:
//   tamsel_demo_gen images OUTDIR        the PNG files and the movie (a build step)
//   tamsel_demo_gen descriptions OUTDIR  the lists, properties, texts, data pool and dialog
// The description files are kept in examples/demo/; run the second form after
// changing the dialog below and copy what it writes there (the test
// demo_descriptions_match fails while the two differ). Only TamselConfig.xml is written
// by hand: the runtime reads its configuration but has no writer for it.

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/buttons/CGUICheckBox.h"
#include "controls/display/CGUIVideo.h"
#include "controls/display/CGUICalendar.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIClock.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "controls/display/CGUIShape.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICarousel.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUIRepositionCompositeObject.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUISplitContainer.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/images/CGUIImage.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "controls/values/CGUIKnob.h"
#include "controls/values/CGUISlider.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/behaviours/CGUIObjectStateBehaviour.h"
#include "dynamics/commands/CGUIAnimationChainCmds.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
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
#include "ExampleFiles.h"

#include <png.h>

#include <cstdio>
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/text/CGUIInputField.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/Zt_MemoryFile.h"
#include "zt/Zt_PlatformFile.h"
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using examplefiles::Coverage;
using examplefiles::InsetText;
using examplefiles::Mix;
using examplefiles::ScrollSpeed;
using examplefiles::WithAlpha;
using examplefiles::WriteKeyboardLayout;
using examplefiles::WritePng;

// The drawn buttons' colours, normal, pressed and lit, as their global properties give them; the
// page buttons' pictures are painted in them too.
const unsigned int cuiButtonNormal = 0xFF4A7DB5u;
const unsigned int cuiButtonPressed = 0xFF2B4F7Au;
const unsigned int cuiButtonLit = 0xFF7FB2E5u;
// The page buttons' pictures: a pill 72 x 28 with ends of radius 14, which a nine-patch blit
// keeps round whatever the button's width.
const unsigned int cuiPillWidth = 72;
const unsigned int cuiPillHeight = 28;
const unsigned int cuiPillEnd = cuiPillHeight / 2;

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
    return aviwriter::WriteFile(kPath,
                                aviwriter::WriteAvi(64, 48, aviwriter::PatternFrames(64, 48, 20), kOptions));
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

// The knob's dial: a disc with an amber pointer at the top, clear around it, so that it
// turns inside its square.
unsigned int Dial(unsigned int x, unsigned int y)
{
    const float fX = static_cast<float>(x) - 31.5f;
    const float fY = static_cast<float>(y) - 31.5f;
    if (fX * fX + fY * fY > 31.0f * 31.0f)
    {
        return 0x00000000u;
    }
    return (fX > -3.0f && fX < 3.0f && y >= 4 && y < 30) ? 0xFFFFC040u : 0xFF1060A0u;
}

// A pill in uiFace with a rim dRim wide in uiRim, shaded at its edge.
unsigned int Pill(unsigned int x, unsigned int y, unsigned int uiFace, unsigned int uiRim, double dRim)
{
    // The distance from the line between the centres of the two round ends.
    const double dEnd = cuiPillEnd;
    const double dPointX = x + 0.5;
    const double dX = dPointX - std::min(std::max(dPointX, dEnd), cuiPillWidth - dEnd);
    const double dY = y + 0.5 - dEnd;
    const double dR = std::sqrt(dX * dX + dY * dY);
    return WithAlpha(Mix(uiFace, uiRim, Coverage(dR, dEnd - 0.5 - dRim)), Coverage(dR, dEnd - 0.5));
}

// The slider's knob, 16 x 24: a face in the colour inside a dark edge.
unsigned int SliderKnob(unsigned int x, unsigned int y, unsigned int uiFace)
{
    return (x < 1 || y < 1 || x > 14 || y > 22) ? 0xFF402000u : uiFace;
}

// An input field's frame of iEdge pixels in the colour around a white face, 40 x 24.
unsigned int Field(unsigned int x, unsigned int y, unsigned int uiEdge, unsigned int uiColor)
{
    return (x < uiEdge || y < uiEdge || x >= 40 - uiEdge || y >= 24 - uiEdge) ? uiColor : 0xFFFFFFFFu;
}

int WriteImages(const std::string& kDir)
{
    const bool bOK =
        WritePng(kDir + "/picture.png", 64, 64, Picture) &&
        WritePng(kDir + "/button.png", 100, 32,
                 [](unsigned int x, unsigned int y)
                 { return (x < 2 || y < 2 || x > 97 || y > 29) ? 0xFF202020u : 0xFFB0B0B0u; }) &&
        WritePng(kDir + "/slider_track.png", 200, 24,
                 [](unsigned int, unsigned int y)
                 { return (y >= 10 && y < 14) ? 0xFF404040u : 0xFFD8D8D8u; }) &&
        // Amber in a dark edge: apart from the grey track and from the blue ground at its ends.
        WritePng(kDir + "/slider_knob.png", 16, 24,
                 [](unsigned int x, unsigned int y) { return SliderKnob(x, y, 0xFFF0A030u); }) &&
        WritePng(kDir + "/slider_knob_pressed.png", 16, 24,
                 [](unsigned int x, unsigned int y) { return SliderKnob(x, y, 0xFFC07818u); }) &&
        WriteClip(kDir + "/clip.avi") && WriteScrollPictures(kDir) &&
        WritePng(kDir + "/tab.png", 40, 24,
                 [](unsigned int x, unsigned int y)
                 { return (x < 1 || y < 1 || x > 38) ? 0xFF505050u : 0xFFC8C8C8u; }) &&
        WritePng(kDir + "/tab_selected.png", 40, 24,
                 [](unsigned int x, unsigned int y)
                 { return (x < 1 || y < 1 || x > 38) ? 0xFF203060u : 0xFF3070D0u; }) &&
        WritePng(kDir + "/marker.png", 12, 12, [](unsigned int, unsigned int) { return 0xFFFFC040u; }) &&
        WritePng(kDir + "/key_grayed.png", 40, 24,
                 [](unsigned int x, unsigned int y)
                 { return (x < 1 || y < 1 || x > 38 || y > 22) ? 0xFF808080u : 0xFFE0E0E0u; }) &&
        WritePng(kDir + "/key_highlighted.png", 40, 24,
                 [](unsigned int x, unsigned int y)
                 { return (x < 1 || y < 1 || x > 38 || y > 22) ? 0xFF203060u : 0xFFD8E8FFu; }) &&
        WritePng(kDir + "/key_focused.png", 40, 24,
                 [](unsigned int x, unsigned int y)
                 { return (x < 1 || y < 1 || x > 38 || y > 22) ? 0xFF3070D0u : 0xFFC8C8C8u; }) &&
        WritePng(kDir + "/field.png", 40, 24,
                 [](unsigned int x, unsigned int y) { return Field(x, y, 1, 0xFF8090A0u); }) &&
        WritePng(kDir + "/field_focused.png", 40, 24,
                 [](unsigned int x, unsigned int y) { return Field(x, y, 2, 0xFF3070D0u); }) &&
        WritePng(kDir + "/dial.png", 64, 64, Dial) &&
        // The combo box's open button: the scroll bar's down arrow at 30 x 30.
        WritePng(kDir + "/drop.png", 30, 30,
                 [](unsigned int x, unsigned int y) { return Arrow(x * 2 / 3, y * 2 / 3, 1); }) &&
        WritePng(kDir + "/page.png", cuiPillWidth, cuiPillHeight,
                 [](unsigned int x, unsigned int y)
                 { return Pill(x, y, cuiButtonNormal, cuiButtonNormal, 0.0); }) &&
        WritePng(kDir + "/page_lit.png", cuiPillWidth, cuiPillHeight,
                 [](unsigned int x, unsigned int y)
                 { return Pill(x, y, cuiButtonLit, cuiButtonLit, 0.0); }) &&
        // Focussed: a rim of 2 in the lit colour around the face, apart from the lit one under the pointer.
        WritePng(kDir + "/page_focused.png", cuiPillWidth, cuiPillHeight,
                 [](unsigned int x, unsigned int y)
                 { return Pill(x, y, cuiButtonNormal, cuiButtonLit, 2.0); }) &&
        // Pressed as a drawn button is: a rim of 2 around the lit face.
        WritePng(kDir + "/page_pressed.png", cuiPillWidth, cuiPillHeight,
                 [](unsigned int x, unsigned int y)
                 { return Pill(x, y, cuiButtonLit, cuiButtonPressed, 2.0); });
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
    IMG_TAB_SELECTED = -44,
    // The calendar's marker.
    IMG_MARKER = -7,
    IMG_DIAL = -8,
    IMG_DROP = -9,
    // The page buttons' pictures, in slots that no control takes as its standard image.
    IMG_PAGE = -60,
    IMG_PAGE_LIT = -61,
    IMG_PAGE_PRESSED = -62,
    IMG_PAGE_FOCUSED = -63
};

enum : int
{
    // The built-in slots are free in the demo, as for the images.
    GEN_CLIP = -1,
    GEN_KEYBOARD_LAYOUT = -2
};

// A label in the demo's font; the colours standard, highlighted, disabled and pressed.
void StyleLabel(CGUIText* pkLabel, unsigned int uiStandard, unsigned int uiHighlighted,
                unsigned int uiGrayedOut, unsigned int uiPressed)
{
    pkLabel->SetFont(FontResource_t(-1));
    pkLabel->SetTextColor(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
}

// The demo's button label: black, navy when highlighted, grey when disabled, white when pressed.
void StyleLabel(CGUIText* pkLabel)
{
    StyleLabel(pkLabel, 0xFF000000u, 0xFF000080u, 0xFF808080u, 0xFFFFFFFFu);
}

// The demo is worked by mouse and touch: its drawn buttons take no focus, so that a clicked one is
// not left lit beside the one under the pointer.
CGUIBaseButton* Unfocussable(CGUIBaseButton* pkButton)
{
    pkButton->SetFocussable(false);
    return pkButton;
}

// The reposition composite takes its border from a description only: the container's own block is
// written, given the border and read back. Children read with it would be laid out at once, so it
// is to have none yet.
bool GiveBorderSpace(CGUIRepositionCompositeObject* pkContainer, float fBorder)
{
    std::vector<char> kBlock(4096);
    Zt_MemoryFile kOut(kBlock.data(), static_cast<unsigned int>(kBlock.size()), Zt_File::cuiModeWrite);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.SetStreamingFile(&kOut);
    pkContainer->WriteToStream(false);
    const bool bWritten = !rkWriter.HasWriteFailed();
    rkWriter.SetStreamingFile(nullptr);
    std::string kText(kBlock.data(), kOut.GetPosition());
    const std::string kNone = "<BorderSpace>0.000000</BorderSpace>";
    const std::string::size_type uiAt = kText.find(kNone);
    if (!bWritten || uiAt == std::string::npos)
    {
        return false;
    }
    kText.replace(uiAt, kNone.size(), "<BorderSpace>" + std::to_string(fBorder) + "</BorderSpace>");
    Zt_MemoryFile kIn(&kText[0], static_cast<unsigned int>(kText.size()), Zt_File::cuiModeRead);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(&kIn);
    pkContainer->ReadFromStream();
    kReader.SetStreamingFile(nullptr);
    return pkContainer->GetBorderSpace() == fBorder;
}

// The buttons that open the demo's pages, one page at a time: a button's first click loads
// the dialog pcDialog under the root, its next click deletes the loaded page iPageID again.
// While a page is open the other buttons are grayed out and take no click, so that no page
// lies over another (the Pages page draws into display layer 1, over every page) and the lit
// button is the one of the page shown; closing the page gives them back and lets go of the
// focus. A button is a check box that looks like a drawn button and is lit while selected, that
// is while its page is open: a drawn button is lit only while it has the focus, which a control
// used on the page takes.
class CPageToggles
{
public:
    // A page narrower than the dialog hides the dialog's object iHiddenID while it is open, which
    // would show beside it.
    CGUIBaseButton* Make(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
                         const char* pcLabel, int iButtonID, const char* pcDialog, int iPageID,
                         int iHiddenID = 0)
    {
        CGUICheckBox* pkButton =
            new CGUICheckBox(pkParent, fX, fY, fWidth, fHeight, false, ObjectHandle_t(iButtonID));
        pkButton->SetCheckBoxLayout(CGUIBaseCheckBox::LAYOUT_WHOLE);
        const ImageResource_t eFace = ImageResource_t(IMG_PAGE);
        const ImageResource_t eLit = ImageResource_t(IMG_PAGE_LIT);
        const ImageResource_t ePressed = ImageResource_t(IMG_PAGE_PRESSED);
        const ImageResource_t eFocused = ImageResource_t(IMG_PAGE_FOCUSED);
        // Selected, then not: focussed, highlighted, pressed, normal, grayed out. Not selected,
        // focus is a lit rim, so that only the button under the pointer is lit all over.
        pkButton->SetImages(eLit, eLit, ePressed, eLit, eLit, eFocused, eLit, ePressed, eFace, eFace);
        pkButton->SetNinePatch(CGUINinePatch(0, 0, cuiPillEnd, cuiPillEnd));
        pkButton->SetLabel(Zt_String(pcLabel));
        pkButton->GetLabel()->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_HCENTER);
        CGUIToggleBehaviour* pkToggle = new CGUIToggleBehaviour();
        pkToggle->SetTrueCommand(NSmartPtr::SharedPtr<CGUICommand>(
            new CGUILoadDialogCmd(Zt_String(pcDialog), ObjectHandle_t(0), ObjectHandle_t(0))));
        pkToggle->SetFalseCommand(NSmartPtr::SharedPtr<CGUICommand>(
            new CGUILoadDialogCmd(Zt_String(), ObjectHandle_t(0), ObjectHandle_t(iPageID))));
        pkButton->SetBehaviour(pkToggle);
        m_kToggles.push_back({iButtonID, iHiddenID, pkToggle});
        return pkButton;
    }

    // Once every button is made.
    void Exclude() const
    {
        const auto State = [](int iButtonID, bool bFocussable, bool bOff)
        {
            return NSmartPtr::SharedPtr<CGUICommand>(
                new CGUISetObjectStateCmd(ObjectHandle_t(iButtonID), false, bFocussable, false, bOff, bOff));
        };
        const auto Shown = [](int iObjectID, bool bShown)
        {
            return NSmartPtr::SharedPtr<CGUICommand>(
                new CGUISetObjectStateCmd(ObjectHandle_t(iObjectID), false, false, !bShown, false, false));
        };
        for (const Toggle_t& rkToggle : m_kToggles)
        {
            const NSmartPtr::SharedPtr<CGUICommand> spOpen = rkToggle.m_pkBehaviour->GetTrueCommand();
            const NSmartPtr::SharedPtr<CGUICommand> spClose = rkToggle.m_pkBehaviour->GetFalseCommand();
            for (const Toggle_t& rkOther : m_kToggles)
            {
                if (rkOther.m_iButtonID != rkToggle.m_iButtonID)
                {
                    spOpen->AddAdditionalCmd(State(rkOther.m_iButtonID, false, true), false);
                    spClose->AddAdditionalCmd(State(rkOther.m_iButtonID, true, false), false);
                }
            }
            if (rkToggle.m_iHiddenID != 0)
            {
                spOpen->AddAdditionalCmd(Shown(rkToggle.m_iHiddenID, false), false);
                spClose->AddAdditionalCmd(Shown(rkToggle.m_iHiddenID, true), false);
            }
            // Unfocussable for a moment: the focus goes.
            spClose->AddAdditionalCmd(State(rkToggle.m_iButtonID, false, false), false);
            spClose->AddAdditionalCmd(State(rkToggle.m_iButtonID, true, false), false);
        }
    }

private:
    struct Toggle_t
    {
        int m_iButtonID;
        int m_iHiddenID;
        CGUIToggleBehaviour* m_pkBehaviour;
    };
    std::vector<Toggle_t> m_kToggles;
};

// A page loaded under the root: a composite of the given width and 440 high on the demo's dark ground.
CGUICompositeObject* MakePage(int iID, float fWidth, int iGroundID)
{
    CGUICompositeObject* pkPage = new CGUICompositeObject(nullptr, 0, 0, fWidth, 440, ObjectHandle_t(iID));
    new CGUIGeometryObject(pkPage, 0, 0, fWidth, 440, 0xFF203040u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(iGroundID));
    return pkPage;
}

// One card of the transition page: a coloured face with a button whose transition
// command replaces the card by the one loaded from kNextFile.
CGUICompositeObject* MakeTransitionCard(int iID, unsigned int uiColor, const char* pcLabel, int iButtonID,
                                        int iTransitionType, const char* pcNextFile)
{
    CGUICompositeObject* pkCard = new CGUICompositeObject(nullptr, 250, 120, 300, 200, ObjectHandle_t(iID));
    new CGUIGeometryObject(pkCard, 0, 0, 300, 200, uiColor, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                           ObjectHandle_t(0));
    CGUIBaseButton* pkButton = Unfocussable(
        new CGUIBaseButton(pkCard, 100, 150, 100, 32, Zt_String(pcLabel),
                           NSmartPtr::SharedPtr<CGUICommand>(new CGUITransitionCmd(
                               iTransitionType, ObjectHandle_t(iID), Zt_String(pcNextFile), 600u)),
                           ObjectHandle_t(iButtonID)));
    StyleLabel(pkButton->GetLabel());
    return pkCard;
}

int WriteDescriptions(const std::string& kDir)
{
    // The objects measure through the wrappers; no window is shown.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, CGUICommonEnums::IMAGETYPE_ARGB32, 800, 480, 0,
                                false);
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
    rkResources.RegisterImageResource(Zt_String("tab_selected.png"), ImageResource_t(IMG_TAB_SELECTED),
                                      false);
    rkResources.RegisterFontResource(Zt_String("DejaVuSans.ttf"), FontResource_t(-1), 18,
                                     CFntWrap::GUIFont_t(0), false);
    rkResources.RegisterImageResource(Zt_String("marker.png"), ImageResource_t(IMG_MARKER), false);
    rkResources.RegisterImageResource(Zt_String("dial.png"), ImageResource_t(IMG_DIAL), false);
    rkResources.RegisterImageResource(Zt_String("drop.png"), ImageResource_t(IMG_DROP), false);
    rkResources.RegisterImageResource(Zt_String("page.png"), ImageResource_t(IMG_PAGE), false);
    rkResources.RegisterImageResource(Zt_String("page_lit.png"), ImageResource_t(IMG_PAGE_LIT), false);
    rkResources.RegisterImageResource(Zt_String("page_pressed.png"), ImageResource_t(IMG_PAGE_PRESSED),
                                      false);
    rkResources.RegisterImageResource(Zt_String("page_focused.png"), ImageResource_t(IMG_PAGE_FOCUSED),
                                      false);
    // The input fields' built-in images: normal, highlighted, focussed, grayed out.
    const char* const apcFieldPictures[4] = {"field.png", "field.png", "field_focused.png", "field.png"};
    for (int i = 0; i < 4; ++i)
    {
        rkResources.RegisterImageResource(Zt_String(apcFieldPictures[i]), ImageResource_t(-40 + i), false);
    }
    // The keyboard keys' built-in images not taken by the tabs, and their layout file.
    rkResources.RegisterImageResource(Zt_String("key_grayed.png"), ImageResource_t(-42), false);
    rkResources.RegisterImageResource(Zt_String("key_highlighted.png"), ImageResource_t(-43), false);
    rkResources.RegisterImageResource(Zt_String("key_focused.png"), ImageResource_t(-45), false);
    // Each key starts as a plain button, which asks for the buttons' built-in images
    // (standard, grayed out, highlighted, pressed, focussed) before it takes the keys' own.
    const char* const apcButtonPictures[] = {"tab.png", "key_grayed.png", "key_highlighted.png",
                                             "tab_selected.png", "key_focused.png"};
    for (int i = 0; i < 5; ++i)
    {
        rkResources.RegisterImageResource(Zt_String(apcButtonPictures[i]), ImageResource_t(-25 - i), false);
    }
    rkResources.RegisterGeneralResource(Zt_String("keyboard_layout.xml"),
                                        GeneralResource_t(GEN_KEYBOARD_LAYOUT), false);
    rkResources.RegisterFontResource(Zt_String("DejaVuSans.ttf"), FontResource_t(-2), 10,
                                     CFntWrap::GUIFont_t(0), false);
    // For the labels of controls too small for the demo's font: the wide button, the self-drawn keys.
    rkResources.KeepDynamicFonts(true);
    const FontResource_t eSmallFont =
        rkResources.RegisterDynamicFont(Zt_String("DejaVuSans.ttf"), 14, CFntWrap::GUIFont_t(0), false);

    // The text colour comes from a property, as a theme would set it.
    const GlobalProperty_t eTextColor = GlobalProperty_t(-1);
    rkServices.GetProperties().SetGlobalColorProperty(eTextColor, 0xFF102040u);
    // The labels that controls make themselves (a message box's button) take the
    // default text colour.
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-16), 0xFF000000u);
    // The base button's colours.
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-13), cuiButtonNormal);
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-12), cuiButtonPressed);
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-11), cuiButtonLit);

    CGUILocalisationHandler& rkTexts = rkServices.GetLocalisationHandler();
    // Text 0 is the placeholder of a missing text; the file holds 1 on.
    rkTexts.SetNOFLocalisationTexts(3);
    rkTexts.SetText(TextResource_t(1), Zt_String("Hello from Tamsel"), false);
    rkTexts.SetText(TextResource_t(2), Zt_String("Quit"), false);

    CGUIDataPool::SetNOFDataPoolResources(2);
    CGUIDataPool::Set(DataPoolResource_t(0), CGUIValue(50), 0, 0);
    // The chart's two series, a row each, bound to the chart by its ID when it is loaded.
    const int aaiSeries[2][10] = {{10, 25, 15, 30, 20, 35, 25, 40, 30, 45},
                                  {60, 75, 65, 85, 70, 90, 80, 95, 75, 88}};
    CGUIDataPool::SetQuantity(DataPoolResource_t(1), 10, 2, false);
    for (unsigned int uiRow = 0; uiRow < 2; ++uiRow)
    {
        for (unsigned int uiColumn = 0; uiColumn < 10; ++uiColumn)
        {
            CGUIDataPool::Set(DataPoolResource_t(1), CGUIValue(aaiSeries[uiRow][uiColumn]), uiColumn, uiRow);
        }
    }
    CGUIDataPool::AutoRegister(DataPoolResource_t(1), ObjectHandle_t(201));

    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 800, 480, ObjectHandle_t(1));
    CPageToggles kToggles;

    CGUIButton* pkQuit =
        new CGUIButton(pkDialog, 10, 10, 100, 32, Zt_String("Quit"),
                       NSmartPtr::SharedPtr<CGUICommand>(new CGUIQuitCmd()), ObjectHandle_t(2));
    pkQuit->SetBlitType(CGUIButton::BlitType_t(0));
    pkQuit->SetImages(ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON),
                      ImageResource_t(IMG_BUTTON), ImageResource_t(IMG_BUTTON));

    CGUIBaseButton* pkBase =
        Unfocussable(new CGUIBaseButton(pkDialog, 120, 10, 100, 32, Zt_String("Base"),
                                        NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(3)));
    for (CGUIText* pkLabel : {pkQuit->GetLabel(), pkBase->GetLabel()})
    {
        StyleLabel(pkLabel);
    }

    CGUITextField* pkField = new CGUITextField(pkDialog, 10, 60, 220, 48, TextResource_t(1), false,
                                               ImageResource_t(0), ObjectHandle_t(4));
    pkField->GetText()->SetFont(FontResource_t(-1));
    pkField->GetText()->SetTextColorStandard(eTextColor);
    InsetText(pkField->GetText(), 8, 0);
    pkField->GetText()->SetAlignedVertical(CGUIText::ALIGNED_VCENTER);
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

    // A frame broken by its label "Group", around a button.
    CGUIGroupContainer* pkGroup = new CGUIGroupContainer(pkDialog, 10, 190, 220, 110, ObjectHandle_t(20));
    pkGroup->SetFrameMargin(4, 11);
    pkGroup->SetFrameColor(0xFFF0F0F0u);
    // The frame breaks for the label's measured width: its spaces keep the line off the letters.
    pkGroup->SetLabel(Zt_String(" Group "));
    CGUIText* pkGroupLabel = pkGroup->GetLabel();
    StyleLabel(pkGroupLabel, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    pkGroupLabel->SetRelXPos(12);
    pkGroupLabel->SetTextWidth(70);
    pkGroupLabel->SetTextHeight(22);
    CGUIBaseButton* pkInside = new CGUIBaseButton(pkGroup, 16, 36, 100, 32, Zt_String("Inside"),
                                                  NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(21));
    // A section whose headline "Details" hides and shows a button below it, 8 pixels from its edges.
    CGUIExpandingComposite* pkSection =
        new CGUIExpandingComposite(pkDialog, 250, 190, 200, 78, Zt_String("Details"), ObjectHandle_t(22));
    pkSection->SetFontID(FontResource_t(-1));
    CGUICheckBox* pkHeadline = pkSection->GetExpandButton();
    StyleLabel(pkHeadline->GetLabel(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    CGUIRepositionCompositeObject* pkSectionContent = pkSection->GetContainer();
    const bool bBorderOK = GiveBorderSpace(pkSectionContent, 8.0f);
    CGUIBaseButton* pkDetail = new CGUIBaseButton(pkSection, 20, 0, 160, 40, Zt_String("Content"),
                                                  NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(23));
    // The headline row 22 high whatever its text measures here (the font file is not at hand), the content's
    // stack of 8 + 40 + 8 below it.
    pkHeadline->SetHeight(22);
    pkSectionContent->SetRelYPos(22);
    pkSectionContent->SetHeight(56);
    for (CGUIBaseButton* pkButton : {pkInside, pkDetail})
    {
        Unfocussable(pkButton);
        StyleLabel(pkButton->GetLabel(), 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF808080u, 0xFFFFFFFFu);
    }

    // A toggle: the first click loads the panel dialog "P" under the root, the next one deletes it.
    CGUIBaseButton* pkPanelToggle = kToggles.Make(pkDialog, 250, 280, 90, 32, "Panel", 40, "P", 41);
    CGUICompositeObject* pkPanel = new CGUICompositeObject(nullptr, 350, 272, 120, 46, ObjectHandle_t(41));
    CGUIBaseButton* pkHello = Unfocussable(new CGUIBaseButton(
        pkPanel, 0, 7, 120, 32, Zt_String("Hello"), NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(42)));
    for (CGUIText* pkLabel : {pkPanelToggle->GetLabel(), pkHello->GetLabel()})
    {
        StyleLabel(pkLabel);
    }

    // Three tab pages, coloured so that the shown one is clear.
    CGUITabContainer* pkTabs = new CGUITabContainer(pkDialog, 490, 10, 225, 120, ObjectHandle_t(30));
    pkTabs->SetButtonSize(70.0f, 24.0f);
    pkTabs->SetFontID(FontResource_t(-1));
    const char* const apcHeadlines[] = {"One", "Two", "Three"};
    const unsigned int auiPageColors[] = {0xFFF0E8D0u, 0xFFD8F0D8u, 0xFFD8E0F8u};
    for (int i = 0; i < 3; ++i)
    {
        CGUITabItem* pkPage =
            new CGUITabItem(0, 0, 10, 10, Zt_String(apcHeadlines[i]), ObjectHandle_t(31 + i));
        new CGUIGeometryObject(pkPage, 4, 4, 217, 88, auiPageColors[i], CGUIGeometryObject::SHAPE_RECTANGLE,
                               1.0f, true, ObjectHandle_t(0));
        pkTabs->AddObject(pkPage);
    }

    // Focusable buttons in a strip wider than its window; the focussed one glides
    // to the window's centre. Unlike the demo's other drawn buttons they take the focus, which moves the
    // strip. The window shows three whole buttons; the fourth comes into it with the focus.
    CGUICompositeObject* pkStrip = new CGUICompositeObject(pkDialog, 490, 140, 295, 110, ObjectHandle_t(34));
    CGUICenterFocusContainer* pkCenter =
        new CGUICenterFocusContainer(pkStrip, 0, 0, 400, 110, 110, 55, ObjectHandle_t(35));
    const char* const apcLetters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
    {
        CGUIBaseButton* pkLetter =
            new CGUIBaseButton(pkCenter, 10.0f + 95.0f * i, 35, 85, 40, Zt_String(apcLetters[i]),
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
    StyleLabel(pkWide->GetLabel());
    // The demo's font would fill the 20 pixels up to the picture's edges. Two pixels down: the
    // line is centred with its descent, which lifts the capitals.
    pkWide->GetLabel()->SetFont(eSmallFont);
    pkWide->GetLabel()->SetRelYPos(2);
    // The data pool's entry 1 as points: its two rows over ten positions, with value labels on
    // both axes. The time labels below the ticks end above the 440 px that the pages loaded over
    // the dialog cover; the top grid line lies 14 px below the "Data" button above the chart.
    CGUIChart* pkChart = new CGUIChart(pkDialog, 10, 332, 320, 116, ObjectHandle_t(201));
    pkChart->SetFocussable(false);
    pkChart->SetFont(FontResource_t(-2));
    pkChart->SetTextLabelColor(0xFFFFFFFFu);
    pkChart->SetAxisColor(0xFFE0E0E0u);
    pkChart->SetPointSize(8.0f);
    pkChart->SetHelperLineRepresentation(CGUICommonEnums::AxisAlignment_t(1));
    pkChart->SetHorizontalHelperLineColor(0xFF5080B0u);
    pkChart->SetVerticalHelperLineColor(0xFF5080B0u);
    // Amber and green lines and bars, the points a shade apart.
    pkChart->SetLineColor(0, 0xFFFFD040u);
    pkChart->SetPointColor(0, 0xFFFF6020u);
    pkChart->SetBarColor(0, 0xFFFFD040u);
    pkChart->AddDrawLineColor(0xFF40FF80u);
    pkChart->AddDrawPointColor(0xFF20FF60u);
    pkChart->AddBarColor(0xFF40FF80u);
    pkChart->SetRangeX(0, 10);
    pkChart->SetScalingYAxis(5);
    pkChart->SetShowBarData(true);
    pkChart->SetSelectionColor(0xFFFFFFFFu);
    pkChart->SetPointSelectionTolerance(2.0f);

    // The data displays: the "Data" button loads the dialog "DD" under the root, the next click removes it.
    CGUIBaseButton* pkDataToggle = kToggles.Make(pkDialog, 150, 302, 80, 26, "Data", 300, "DD", 301);
    StyleLabel(pkDataToggle->GetLabel());
    CGUICompositeObject* pkData = new CGUICompositeObject(nullptr, 0, 0, 480, 272, ObjectHandle_t(301));
    new CGUIGeometryObject(pkData, 0, 0, 480, 272, 0xFFF4F4F0u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(302));
    CGUICalendar* pkCalendar = new CGUICalendar(pkData, 5, 5, 210, 170, ObjectHandle_t(303));
    pkCalendar->SetHeadlineHeight(20.0f);
    pkCalendar->SetDate(14, 12, 2026);
    pkCalendar->SetImages(ImageResource_t(0), ImageResource_t(IMG_MARKER));
    pkCalendar->SetHeadlineFont(FontResource_t(-2));
    pkCalendar->SetFont(FontResource_t(-2));
    pkCalendar->SetInactiveFont(FontResource_t(-2));
    new CGUIGeometryObject(pkData, 225, 5, 130, 130, 0xFFFFFFFFu, 0xFF404040u,
                           CGUIGeometryObject::SHAPE_ELLIPSE, 2.0f, true, ObjectHandle_t(305));
    CGUIClock* pkClock =
        new CGUIClock(pkData, 225, 5, 130, 130, 10, 8, 30, 0xFF203040u, 0xFF203040u, 0xFFE02020u, 35.0f,
                      55.0f, 60.0f, 4.0f, 2.0f, 1.0f, ObjectHandle_t(304));
    pkClock->ShowShadows(true);
    pkClock->SetShadowColor(0x40000000u);
    pkClock->SetAutoStart(true);
    CGUIShape* pkShape = new CGUIShape(pkData, 370, 15, 100, 100, ObjectHandle_t(306));
    const float afStar[10][2] = {{50, 0},  {61, 35}, {98, 35}, {68, 57}, {79, 92},
                                 {50, 70}, {21, 92}, {32, 57}, {2, 35},  {39, 35}};
    for (const float* pfPoint : afStar)
    {
        pkShape->AddPoint(CGUIPoint(pfPoint[0], pfPoint[1]));
    }
    pkShape->SetFilled(true);
    pkShape->SetColor(0xFF3080C0u);
    pkShape->SetBorderColor(0xFF103050u);
    pkShape->SetLineWidth(2.0f);
    pkShape->SetTransformActive(true);
    pkShape->SetRotation(15.0f);
    // The x labels start at the grid column at or left of the graph's left edge, and the graph
    // clips what it draws: 220 wide with labels every 24 puts that column ("-15") 10 px out, so
    // that its label lies wholly outside, and the next one, "-12", wholly inside.
    CGUIGraph* pkGraph = new CGUIGraph(pkData, 5, 180, 220, 88, ObjectHandle_t(307));
    pkGraph->SetFontID(FontResource_t(-2));
    // Labels every 2 up to 4 either way, 16 px apart: "-4" stands clear of the panel's bottom edge.
    pkGraph->SetScaling(0.125f, 0.125f);
    pkGraph->SetLabelSpacing(24, 16);
    CGUIPlot* pkPlot = new CGUIPlot(pkData, 245, 180, 230, 88, ObjectHandle_t(308));
    pkPlot->SetFontID(FontResource_t(-2));
    // -2 to 2 over the 64 px inside the padding, a label every 1: "-2" clear of the panel's edge too.
    pkPlot->SetPadding(30.0f, 12.0f);
    pkPlot->SetScaling(5.0f, 0.0625f);
    pkPlot->SetLabelSpacingY(16);
    pkPlot->SetLineColor(0, 0xFF20A040u);

    // "Act": a page of objects that change themselves without application code. Move
    // loads the animations file "A" and starts its chain, Stop stops every chain, Hide
    // toggles the green box and Grow animates its size and alpha.
    typedef NSmartPtr::SharedPtr<CGUICommand> ActCmdPtr;
    typedef CGUIEasing::EasingType_t ActEasing_t;
    CGUIBaseButton* pkActToggle = kToggles.Make(pkDialog, 340, 448, 72, 28, "Act", 1090, "PA", 1000);
    CGUICompositeObject* pkActPage = MakePage(1000, 800, 1001);
    CGUIGeometryObject* pkRunner =
        new CGUIGeometryObject(pkActPage, 40, 60, 60, 40, 0xFFE08020u, CGUIGeometryObject::SHAPE_RECTANGLE,
                               1.0f, true, ObjectHandle_t(1002));
    new CGUIGeometryObject(pkActPage, 40, 260, 80, 60, 0xFF30C050u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(1003));
    CGUIAnimationChain* pkActChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, false);
    CGUIAnimationMove* pkActMoveAnimation =
        new CGUIAnimationMove(pkRunner, ActEasing_t(1), ActEasing_t(1), 40, 60, 640, 60, 1500, false, 20);
    pkActMoveAnimation->SetAnimatedObjectID(pkRunner->GetObjectID());
    pkActChain->AddAnimation(pkActMoveAnimation, 0);
    ActCmdPtr spActMove(new CGUILoadAnimationsCmd(Zt_String("A"), true));
    spActMove->AddAdditionalCmd(ActCmdPtr(new CGUIStartAnimationChainCmd(pkActChain->GetID())), false);
    const struct
    {
        const char* pcLabel;
        ActCmdPtr spCommand;
    } akActButtons[] = {
        {"Move", spActMove},
        {"Stop", ActCmdPtr(new CGUIStopAnimationChainCmd(AnimationHandle_t(0), true))},
        {"Hide", ActCmdPtr()},
        {"Grow", ActCmdPtr(new CGUISetObjectVisualsCmd(
                     ObjectHandle_t(1003), false, 0, 0, false, 0, ActEasing_t(0), true, 160, 120, true, 600,
                     ActEasing_t(1), true, 128, true, 600, ActEasing_t(1)))},
    };
    std::vector<CGUIText*> kActLabels = {pkActToggle->GetLabel()};
    for (int i = 0; i < 4; ++i)
    {
        CGUIBaseButton* pkButton = Unfocussable(new CGUIBaseButton(
            pkActPage, 40.0f + 110.0f * i, 160, 100, 32, Zt_String(akActButtons[i].pcLabel),
            akActButtons[i].spCommand, ObjectHandle_t(1010 + i)));
        kActLabels.push_back(pkButton->GetLabel());
    }
    CGUIObject* pkActHide = pkActPage->GetObjectByID(ObjectHandle_t(1012), false);
    pkActHide->SetBehaviour(
        new CGUIObjectStateBehaviour(ObjectHandle_t(1003), true, false, true, false, false));
    for (CGUIText* pkLabel : kActLabels)
    {
        StyleLabel(pkLabel);
    }
    CGUIAnimationHandler& rkActAnimations = rkServices.GetAnimationHandler();
    const bool bActOK =
        rkActAnimations.WriteAnimationsToFile(Zt_String((kDir + "/animations_A.xml").c_str()));
    rkActAnimations.RemoveAllAnimationChains();
    rkActAnimations.RemoveAllAnimations();
    rkResources.WriteDialogToFile(Zt_String((kDir + "/PA.xml").c_str()), pkActPage);
    delete pkActPage;
    // A toggle that shows a page of its own: a knob turning its round dial with its value.
    CGUIBaseButton* pkKnobToggle = kToggles.Make(pkDialog, 725, 448, 72, 28, "Knob", 1500, "PR", 1501);
    StyleLabel(pkKnobToggle->GetLabel());
    CGUICompositeObject* pkKnobPage = MakePage(1501, 800, 0);
    CGUIKnob* pkKnob = new CGUIKnob(pkKnobPage, 300, 120, 200, 200, -135.0f, 135.0f, 135, 0, 270, 1,
                                    CGUIRange::Base_t(0), ObjectHandle_t(1502));
    pkKnob->SetImages(ImageResource_t(0), ImageResource_t(IMG_DIAL));
    // Transitions: "Flip" loads page "PT" (ID 1400); its first card turns about Y into
    // the second (file "PT2"), whose button cross-fades back to a new first card ("PT1").
    CGUIBaseButton* pkFlipToggle = kToggles.Make(pkDialog, 648, 448, 72, 28, "Flip", 1490, "PT", 1400);
    StyleLabel(pkFlipToggle->GetLabel());
    CGUICompositeObject* pkTransitionPage = MakePage(1400, 800, 0);
    MakeTransitionCard(1401, 0xFFE0A030u, "Turn", 1403, 10, "PT2")->SetParent(pkTransitionPage);
    CGUICompositeObject* pkFirstCard = MakeTransitionCard(1401, 0xFFE0A030u, "Turn", 1403, 10, "PT2");
    CGUICompositeObject* pkSecondCard = MakeTransitionCard(1402, 0xFF30A0E0u, "Back", 1404, 0, "PT1");

    // The pickers' page: the "Wheel" button loads the dialog "PW" under the root, the next click removes it.
    CGUIBaseButton* pkWheelToggle = kToggles.Make(pkDialog, 494, 448, 72, 28, "Wheel", 1200, "PW", 1201);
    CGUICompositeObject* pkWheelPage = MakePage(1201, 800, 1202);
    // Minutes "00" to "59", the current one in amber in the middle.
    CGUIWheel* pkMinutes = new CGUIWheel(pkWheelPage, 100, 100, 120, 200, ObjectHandle_t(1203));
    pkMinutes->SetMinValue(0);
    pkMinutes->SetMaxValue(59);
    pkMinutes->SetStepSize(1);
    pkMinutes->SetMinimalNumberOfDigits(2);
    pkMinutes->SetFillUpString(Zt_String("0"));
    pkMinutes->SetFocussedValue(Zt_String("00"));
    pkMinutes->SetDefaultNodeSize(120, 40);
    pkMinutes->SetEntriesColor(0xFF8090A0u);
    pkMinutes->SetFocussedEntryColor(0xFFFFC040u);
    pkMinutes->SetEntriesFont(FontResource_t(-1));
    pkMinutes->SetFocussedEntryFont(FontResource_t(-1));
    pkMinutes->SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
    // Buttons to pick from, dragged up and down: three slots of 60 show, the current one in
    // the middle. The strip places each button once, from the one at the window's top on, so
    // it needs four or more to fill the window wherever a drag leaves it.
    CGUIWheelContainer* pkButtonWheel =
        new CGUIWheelContainer(pkWheelPage, 300, 110, 200, 180, ObjectHandle_t(1204));
    const char* const apcWheelButtons[] = {"One", "Two", "Three", "Four", "Five"};
    for (int i = 0; i < 5; ++i)
    {
        CGUIBaseButton* pkChoice =
            Unfocussable(new CGUIBaseButton(pkButtonWheel, 0, 0, 160, 60, Zt_String(apcWheelButtons[i]),
                                            NSmartPtr::SharedPtr<CGUICommand>(), ObjectHandle_t(1205 + i)));
        StyleLabel(pkChoice->GetLabel());
    }
    pkButtonWheel->SetTargetSnappingPosition(60.0f);
    StyleLabel(pkWheelToggle->GetLabel());
    // Bottom row: "Pages" shows a page of swiped pages, a ring, a fragment loaded from
    // "PF", a subtree drawn into display layer 1 and two panes under a split handle.
    CGUIBaseButton* pkPagesToggle = kToggles.Make(pkDialog, 571, 448, 72, 28, "Pages", 1300, "PC", 1301);
    StyleLabel(pkPagesToggle->GetLabel());
    CGUICompositeObject* pkPagesPage = MakePage(1301, 800, 1302);
    CGUIPageContainer* pkSwiped = new CGUIPageContainer(pkPagesPage, 20, 20, 240, 150, ObjectHandle_t(1303));
    pkSwiped->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    const unsigned int auiSwipedColors[] = {0xFFC04040u, 0xFF40C040u, 0xFF4040C0u};
    for (int i = 0; i < 3; ++i)
    {
        new CGUIGeometryObject(pkSwiped, 0, 0, 240, 150, auiSwipedColors[i],
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(1304 + i));
    }
    CGUICarousel* pkRing = new CGUICarousel(pkPagesPage, 280, 20, 240, 150, ObjectHandle_t(1307));
    const unsigned int auiRingColors[] = {0xFFF0C030u, 0xFF30C0F0u, 0xFFF030C0u, 0xFF80F080u, 0xFFF0F0F0u};
    for (int i = 0; i < 5; ++i)
    {
        pkRing->AddObject(new CGUIGeometryObject(nullptr, 0, 0, 40, 40, auiRingColors[i],
                                                 CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                                                 ObjectHandle_t(1308 + i)));
    }
    pkRing->SetRadius(80.0f);
    pkRing->SetTiltAngle(70.0f);
    CGUIFragmentContainer* pkFragment =
        new CGUIFragmentContainer(pkPagesPage, 540, 20, 240, 150, ObjectHandle_t(1313));
    pkFragment->SetFragmentName(Zt_String("PF"));
    CGUICompositeObject* pkFragmentTop =
        new CGUICompositeObject(nullptr, 0, 0, 240, 150, ObjectHandle_t(1320));
    new CGUIGeometryObject(pkFragmentTop, 0, 0, 240, 150, 0xFF60A0A0u, CGUIGeometryObject::SHAPE_RECTANGLE,
                           1.0f, true, ObjectHandle_t(1321));
    CGUILayerContainer* pkLayered =
        new CGUILayerContainer(pkPagesPage, 20, 200, 240, 150, ObjectHandle_t(1314));
    pkLayered->SetLayerID(1);
    new CGUIGeometryObject(pkLayered, 0, 0, 240, 150, 0xFFE0A020u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(1315));
    new CGUIGeometryObject(pkLayered, 80, 45, 80, 60, 0xFF802000u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(1316));
    CGUISplitContainer* pkPanes =
        new CGUISplitContainer(pkPagesPage, 280, 200, 240, 220, ObjectHandle_t(1317));
    new CGUIGeometryObject(pkPanes, 0, 0, 10, 10, 0xFFD0D0A0u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(1318));
    new CGUIGeometryObject(pkPanes, 0, 0, 10, 10, 0xFFA0D0D0u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(1319));
    pkPanes->SetHandleSize(6.0f);
    pkPanes->SetHandleEnlarge(3);
    pkPanes->SetHandleColor(0xFFFFFFFFu, 0xFFFFD000u);
    pkPanes->SetHandlePosition(110.0f);
    // Scroll views: the toggle in the bottom row loads the page "PS" under the root, the next
    // click deletes it again.
    CGUIBaseButton* pkScrollToggle = kToggles.Make(pkDialog, 417, 448, 72, 28, "Scroll", 1100, "PS", 1101);
    StyleLabel(pkScrollToggle->GetLabel());
    CGUICompositeObject* pkScrollPage = MakePage(1101, 800, 0);
    // A column of rows dragged by the finger; a quick release glides on and bounces at the ends.
    CGUITouchScrollView* pkTouch =
        new CGUITouchScrollView(pkScrollPage, 40, 40, 240, 300, ObjectHandle_t(1102));
    pkTouch->SetTargetDirection(2);
    pkTouch->SetKineticScrollingVertical(true);
    pkTouch->SetBounceBackFactor(0.5f);
    for (int i = 0; i < 20; ++i)
    {
        const unsigned int uiShade = 0x40u + 0x0Au * static_cast<unsigned int>(i);
        new CGUIGeometryObject(pkTouch, 0.0f, 50.0f * i, 220, 46,
                               0xFF000000u | uiShade << 16 | 0x8000u | (0xFFu - uiShade),
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(1110 + i));
    }
    ScrollSpeed(pkTouch, 50);
    // A plain scroll view: its bars show because the picture is larger than the window.
    CGUIScrollView* pkPlain = new CGUIScrollView(pkScrollPage, 320, 40, 240, 200, ObjectHandle_t(1103));
    new CGUIImage(pkPlain, 0, 0, 100, 360, ImageResource_t(IMG_SCROLL_CONTENT), false, ObjectHandle_t(1104));
    new CGUIGeometryObject(pkPlain, 110, 20, 280, 120, 0xFFE0A040u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(1105));
    // A band of the picture per step.
    ScrollSpeed(pkPlain, 40);

    // "Keys": an input field typed into by both keyboards, read from one layout file.
    CGUIBaseButton* pkKeysToggle = kToggles.Make(pkDialog, 722, 400, 72, 28, "Keys", 1690, "PK", 1600,
                                                 static_cast<int>(pkStrip->GetObjectID()));
    StyleLabel(pkKeysToggle->GetLabel());
    const std::string kLayoutPath = kDir + "/keyboard_layout.xml";
    bool bKeysOK = WriteKeyboardLayout(kLayoutPath);
    // The page leaves the column of its own button free, so that the button closes it again.
    CGUICompositeObject* pkKeysPage = MakePage(1600, 716, 1601);
    CGUIInputField* pkKeysField = new CGUIInputField(pkKeysPage, 20, 20, 676, 40, Zt_String(),
                                                     CGUIEdit::ACCEPT_ALL, ObjectHandle_t(1602));
    pkKeysField->SetStandardImages();
    pkKeysField->GetEdit()->GetLabel()->SetFont(FontResource_t(-1));
    pkKeysField->GetEdit()->GetLabel()->SetTextColor(0xFF102040u, 0xFF102040u, 0xFF808080u, 0xFF102040u);
    // Streamed without keys but with the layout ID, the button keyboard builds its keys
    // from the layout file when it is loaded.
    CGUIKeyboard* pkKeyboard =
        new CGUIKeyboard(pkKeysPage, 20, 80, 330, 220, ObjectHandle_t(1602), ObjectHandle_t(1603));
    bKeysOK = pkKeyboard->LoadLayout(Zt_String(kLayoutPath.c_str())) && bKeysOK;
    pkKeyboard->SetLayout(GeneralResource_t(GEN_KEYBOARD_LAYOUT));
    pkKeyboard->RemoveAllChildren();
    // The self-drawn one reads the layout when it is loaded.
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(pkKeysPage, 366, 80, 330, 220, ObjectHandle_t(1604));
    pkOnscreen->SetLayoutResource(GeneralResource_t(GEN_KEYBOARD_LAYOUT));
    pkOnscreen->SetTargetObject(ObjectHandle_t(1602));
    // "SYM" and "ENTER" in the demo's font would fill their keys to the frames.
    pkOnscreen->SetFont(eSmallFont);
    pkOnscreen->SetBackgroundColor(0xFFE0E0E0u);
    pkOnscreen->SetBackgroundColorSelected(0xFF40C0F0u);
    // A background colour drops the key image; the keys get it back for their frames.
    pkOnscreen->SetBackgroundImage(ImageResource_t(-42));
    pkOnscreen->SetAllowSubChars(true);
    rkResources.WriteDialogToFile(Zt_String((kDir + "/PK.xml").c_str()), pkKeysPage);
    delete pkKeysPage;
    if (!bKeysOK)
    {
        std::fprintf(stderr, "tamsel_demo_gen: could not write the keyboard layout\n");
    }

    bool bOK = rkResources.WriteImageResourcesToFile(Zt_String((kDir + "/images_I.xml").c_str())) &&
               rkResources.WriteFontResourcesToFile(Zt_String((kDir + "/fonts_F.xml").c_str())) &&
               rkResources.WriteGeneralResourcesToFile(Zt_String((kDir + "/other_resources_G.xml").c_str()));
    rkServices.GetProperties().WriteGlobalPropertiesToFile(Zt_String((kDir + "/properties_P.xml").c_str()));
    bOK = bOK && rkTexts.WriteLocalisationFile(Zt_String((kDir + "/demo.lng").c_str()));
    CGUIDataPool::WriteDataPoolToFile(Zt_String((kDir + "/datapool.xml").c_str()));
    // "List": a list box of fruit, a row selected by a click.
    CGUIBaseButton* pkListToggle = kToggles.Make(pkDialog, 722, 360, 72, 28, "List", 1790, "PL", 1700,
                                                 static_cast<int>(pkStrip->GetObjectID()));
    StyleLabel(pkListToggle->GetLabel());
    // The page leaves the column of its own button free, so that the button closes it again.
    CGUICompositeObject* pkListPage = MakePage(1700, 716, 1701);
    CGUIListBox* pkList =
        new CGUIListBox(pkListPage, 20, 20, 300, 200, CGUIListBox::Mode_t(0), false, ObjectHandle_t(1702));
    const char* const apcFruit[] = {"Apple", "Banana", "Cherry", "Date", "Elderberry", "Fig"};
    for (const char* pcFruit : apcFruit)
    {
        // As wide as the list: a selected row is marked up to the list's right edge.
        CGUIListItem* pkItem = new CGUIListItem(pkList, 0, 0, 300, 30, Zt_String(pcFruit), false, 0, 0,
                                                ImageResource_t(0), ObjectHandle_t(0));
        pkItem->SetBackgroundColor(0xFFFFFFFFu);
        pkItem->GetText()->SetFont(FontResource_t(-1));
        InsetText(pkItem->GetText(), 6, 0);
        pkItem->GetText()->SetAlignedVertical(CGUIText::ALIGNED_VCENTER);
        // A selected row draws its text in the focused colour: dark on the light selection too.
        pkItem->GetText()->SetTextColor(0xFF102040u, 0xFF102040u, 0xFF808080u, 0xFF102040u);
    }
    // Where no row covers the list, and where hidden bars would be, the list's own background.
    pkList->SetBgColor(0xFFFFFFFFu);
    // Beside the list, a combo box of colours on a white strip that shows the chosen text.
    new CGUIGeometryObject(pkListPage, 360, 20, 220, 30, 0xFFFFFFFFu, CGUIGeometryObject::SHAPE_RECTANGLE,
                           1.0f, true, ObjectHandle_t(1792));
    CGUIComboBox* pkCombo = new CGUIComboBox(pkListPage, 360, 20, 220, 30, 30, ObjectHandle_t(1791));
    CGUIInputField* pkComboField = pkCombo->GetHeader()->GetInputField();
    pkComboField->SetImages(ImageResource_t(0), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0));
    pkCombo->GetHeader()->SetInputFieldBorderWidths(6, 6, 4, 4);
    pkComboField->GetLabel()->SetFont(FontResource_t(-1));
    pkComboField->GetLabel()->SetTextColor(0xFF000000u, 0xFF000080u, 0xFF808080u, 0xFF000000u);
    pkCombo->GetHeader()->GetButton()->SetBlitType(CGUIButton::BlitType_t(0));
    pkCombo->SetHeaderButtonImages(ImageResource_t(IMG_DROP), ImageResource_t(IMG_DROP),
                                   ImageResource_t(IMG_DROP), ImageResource_t(IMG_DROP),
                                   ImageResource_t(IMG_DROP));
    pkCombo->SetFrameBorderColor(0xFFC0C0C0u);
    for (const char* pcColour : {"Red", "Green", "Blue", "Yellow"})
    {
        pkCombo->AddItem(Zt_String(pcColour), true);
    }
    for (unsigned int ui = 0; ui < pkCombo->GetItemCount(); ++ui)
    {
        pkCombo->GetItem(ui)->SetBackgroundColor(0xFFFFFFFFu);
        pkCombo->GetItem(ui)->GetText()->SetRelXPos(6);
        pkCombo->GetItem(ui)->GetText()->SetRelYPos(4);
    }
    ScrollSpeed(pkCombo->GetListBox(), 30);
    // The header shows a choice from the start.
    pkCombo->SetSelection(0);

    kToggles.Exclude();
    rkResources.WriteDialogToFile(Zt_String((kDir + "/D.xml").c_str()), pkDialog);
    // The pages that buttons of the dialog load, each a description file of its own.
    const struct
    {
        const char* m_pcFile;
        CGUIObject* m_pkPage;
    } akPages[] = {{"P", pkPanel},       {"DD", pkData},        {"PT", pkTransitionPage},
                   {"PT1", pkFirstCard}, {"PT2", pkSecondCard}, {"PR", pkKnobPage},
                   {"PW", pkWheelPage},  {"PC", pkPagesPage},   {"PF", pkFragmentTop},
                   {"PS", pkScrollPage}, {"PL", pkListPage}};
    for (const auto& rkPage : akPages)
    {
        rkResources.WriteDialogToFile(Zt_String((kDir + "/" + rkPage.m_pcFile + ".xml").c_str()),
                                      rkPage.m_pkPage);
        delete rkPage.m_pkPage;
    }
    delete pkDialog;
    CGUIFactoryManager::DeleteInstance();
    delete pkRoot;
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    if (!bBorderOK)
    {
        std::fprintf(stderr, "tamsel_demo_gen: could not give the section's container its border\n");
    }
    return bOK && bActOK && bBorderOK ? 0 : 1;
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
