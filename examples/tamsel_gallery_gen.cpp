// Writes the gallery, an interface of every family of controls:
//   tamsel_gallery_gen images OUTDIR        its pictures, movie, sound and keyboard layout (a build step)
//   tamsel_gallery_gen descriptions OUTDIR LAYOUT  its description files, kept in examples/gallery/
//                                                 (LAYOUT: the keyboard layout the first form wrote)
// Run the second form after changing a page below and commit what it writes (the test
// gallery_descriptions_match fails while the two differ).
//
// Every page is one description file whose root has the object ID 10; the start page
// "G" is also the dialog the configuration names. A button of the start page replaces
// the shown page by its own page through a transition, and each page's Home button
// goes back the same way.

#include "ExampleFiles.h"

#include "controls/buttons/CGUIBaseButton.h"
#include "controls/buttons/CGUIBaseCheckBox.h"
#include "controls/buttons/CGUIBaseRadioButton.h"
#include "controls/buttons/CGUIBlendButton.h"
#include "controls/buttons/CGUIButton.h"
#include "controls/containers/CGUIComboBoxHeader.h"
#include "controls/containers/CGUIScrollBar.h"
#include "controls/buttons/CGUICheckBox.h"
#include "controls/buttons/CGUIIconButton.h"
#include "controls/buttons/CGUIPrimitiveButton.h"
#include "controls/buttons/CGUIRadioButton.h"
#include "controls/buttons/CGUIRadioButtonGroup.h"
#include "controls/containers/CGUIBaseMessageBox.h"
#include "controls/containers/CGUICarousel.h"
#include "controls/containers/CGUICenterFocusContainer.h"
#include "controls/containers/CGUIComboBox.h"
#include "controls/containers/CGUIExpandingComposite.h"
#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUIGroupContainer.h"
#include "controls/containers/CGUIListBox.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/containers/CGUIListItem.h"
#include "controls/containers/CGUIPageContainer.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/containers/CGUISplitContainer.h"
#include "controls/containers/CGUITabContainer.h"
#include "controls/containers/CGUITabItem.h"
#include "controls/containers/CGUITouchScrollView.h"
#include "controls/containers/CGUIWheel.h"
#include "controls/containers/CGUIWheelContainer.h"
#include "controls/display/CGUICalendar.h"
#include "controls/display/CGUIChart.h"
#include "controls/display/CGUIClock.h"
#include "controls/display/CGUIGraph.h"
#include "controls/display/CGUIPlot.h"
#include "controls/display/CGUIShape.h"
#include "controls/display/CGUIVideo.h"
#include "controls/images/CGUIAnimatedImage.h"
#include "controls/images/CGUIGeometryObject.h"
#include "controls/images/CGUIImage.h"
#include "controls/images/CGUIImageStack.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "controls/text/ArabicUTFConverter.h"
#include "controls/text/CGUIBaseInputField.h"
#include "controls/text/CGUIBaseTextField.h"
#include "controls/text/CGUIEdit.h"
#include "controls/text/CGUIInputField.h"
#include "controls/text/CGUIRichText.h"
#include "controls/text/CGUIScrollingText.h"
#include "controls/text/CGUIScrollingTextField.h"
#include "controls/text/CGUIText.h"
#include "controls/text/CGUITextField.h"
#include "controls/values/CGUIBaseSlider.h"
#include "controls/values/CGUICircularSlider.h"
#include "controls/values/CGUIGauge.h"
#include "controls/values/CGUIKnob.h"
#include "controls/values/CGUIProgressBar.h"
#include "controls/values/CGUIRadialProgressBar.h"
#include "controls/values/CGUIRadialSlider.h"
#include "controls/values/CGUIRangeSlider.h"
#include "controls/values/CGUISegmentBar.h"
#include "controls/values/CGUISlider.h"
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamWriterXML.h"
#include "resources/CGUIDataPool.h"
#include "dynamics/animations/CGUIAnimationBlinking.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "dynamics/animations/CGUIAnimationMove.h"
#include "dynamics/animations/CGUIAnimationSize.h"
#include "dynamics/behaviours/CGUIAutoRepeatBehaviour.h"
#include "dynamics/behaviours/CGUICompositeBehaviour.h"
#include "dynamics/behaviours/CGUIConditionalBehaviour.h"
#include "dynamics/behaviours/CGUIHotkeysBehaviour.h"
#include "dynamics/behaviours/CGUIMultiCmdBehaviour.h"
#include "dynamics/behaviours/CGUIMultitouchBehaviour.h"
#include "dynamics/behaviours/CGUIObjectStateBehaviour.h"
#include "dynamics/behaviours/CGUIObjectVisualsBehaviour.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/behaviours/CGUITabSwitchBehaviour.h"
#include "dynamics/behaviours/CGUIToggleBehaviour.h"
#include "dynamics/commands/CGUIAnimationChainCmds.h"
#include "dynamics/commands/CGUICallAPICmd.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUILoadAnimationsCmd.h"
#include "dynamics/commands/CGUILoadDialogCmd.h"
#include "dynamics/commands/CGUIPlaybackSoundCmd.h"
#include "dynamics/commands/CGUIQuitCmd.h"
#include "dynamics/commands/CGUISetDataPoolCmd.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUISwitchResourceSetsCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/layouters/CGUILayouterAlignToParent.h"
#include "dynamics/layouters/CGUILayouterGrid.h"
#include "dynamics/layouters/CGUILayouterList.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"
#include "dynamics/layouters/CGUILayouterReposition.h"
#include "resources/AviWriter.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/GlobalPropertyIDs.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/CSndWrap.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/CSndWrapSDL.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using examplefiles::Coverage;
using examplefiles::FromCentre;
using examplefiles::InsetText;
using examplefiles::Mix;
using examplefiles::ScrollSpeed;
using examplefiles::WithAlpha;
using examplefiles::WritePng;
typedef NSmartPtr::SharedPtr<CGUICommand> CmdPtr;

const ObjectHandle_t cePage = ObjectHandle_t(10);
const unsigned int cuiTransitionTime = 500;
// The screen's background colour in the configuration file.
const unsigned int cuiGround = 0xFF1E2A36u;
const FontResource_t ceFont = FontResource_t(-1);
const FontResource_t ceSmallFont = FontResource_t(-2);
// The rich text's bold, italic and bold-italic runs: the font back end makes no styles of its own.
const FontResource_t ceBoldFont = FontResource_t(1);
const FontResource_t ceItalicFont = FontResource_t(2);
const FontResource_t ceBoldItalicFont = FontResource_t(3);
// The sound the Commands page plays, and the data-pool entries of the Data pool page.
const int ciSound = 1;
const DataPoolResource_t ceSharedValue = DataPoolResource_t(1);
const DataPoolResource_t ceCheckValue = DataPoolResource_t(2);

// The gallery's own pictures take built-in image IDs that no control uses (image 0
// is "no image"); the IDs the controls take as their standard images get pictures of
// the gallery's theme.
enum : int
{
    IMG_PICTURE = -60,
    IMG_ICON = -61,
    IMG_FRAME_1 = -62, // to -65
    IMG_DIAL = -66,
    IMG_SEGMENT_OFF = -67,
    IMG_SEGMENT_ON = -68,
    IMG_CONTENT = -69,
    IMG_RANGE_TRACK = -70,
    IMG_RANGE_HANDLE = -71,
    IMG_RANGE_FILL = -72,
    IMG_DAY_MARKER = -73,
    IMG_CLOCK_FACE = -76
};

enum : int
{
    GEN_CLIP = -1,
    GEN_KEYBOARD_LAYOUT = -2
};

// A picture of the gallery and the built-in image IDs it stands for.
struct Picture_t
{
    const char* m_pcFile;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned int (*m_pfnPixel)(unsigned int, unsigned int);
    std::vector<int> m_kIDs;
};

bool Inside(unsigned int x, unsigned int y, unsigned int w, unsigned int h, unsigned int uiBorder)
{
    return x >= uiBorder && y >= uiBorder && x + uiBorder < w && y + uiBorder < h;
}

// A W x H plate of one colour inside an edge B pixels wide.
template <unsigned int W, unsigned int H, unsigned int B, unsigned int Inner, unsigned int Edge>
unsigned int Plate(unsigned int x, unsigned int y)
{
    return Inside(x, y, W, H, B) ? Inner : Edge;
}

// 24 x 24 boxes: framed white, or blue with a white tick.
unsigned int BoxOn(unsigned int x, unsigned int y)
{
    const int iX = static_cast<int>(x);
    const int iY = static_cast<int>(y);
    const bool bTick = (iX >= 5 && iX <= 10 && iY - iX >= 5 && iY - iX <= 8) ||
                       (iX >= 10 && iX <= 19 && iY + iX >= 25 && iY + iX <= 28);
    return !Inside(x, y, 24, 24, 2) ? 0xFF30507Au : bTick ? 0xFFFFFFFFu : 0xFF3A78C8u;
}
// 24 x 24 rings: open, or with a dot; transparent outside.
unsigned int Ring(unsigned int x, unsigned int y, bool bDot)
{
    const int iDX = static_cast<int>(x) * 2 - 23;
    const int iDY = static_cast<int>(y) * 2 - 23;
    const int iR = iDX * iDX + iDY * iDY;
    if (iR > 23 * 23)
    {
        return 0u;
    }
    if (iR > 19 * 19)
    {
        return 0xFF30507Au;
    }
    return bDot && iR < 10 * 10 ? 0xFF3A78C8u : 0xFFFFFFFFu;
}
unsigned int RadioOff(unsigned int x, unsigned int y)
{
    return Ring(x, y, false);
}
unsigned int RadioOn(unsigned int x, unsigned int y)
{
    return Ring(x, y, true);
}
// A plate shaded down from Top inside an edge B wide. Lit is a lighter plate, focussed a wider
// edge in the focus blue, so that the button under the pointer and the focussed one look apart.
template <unsigned int Top, unsigned int B, unsigned int Edge>
unsigned int ButtonPlate(unsigned int x, unsigned int y)
{
    return Inside(x, y, 100, 32, B) ? Top - (y / 4) * 0x020202u : Edge;
}
unsigned int Track(unsigned int, unsigned int y)
{
    return (y >= 10 && y < 14) ? 0xFF30507Au : 0x00000000u;
}
// A round dial with a darker rim, 120 x 120.
unsigned int Dial(unsigned int x, unsigned int y)
{
    const double dR = FromCentre(x, y, 60.0);
    return WithAlpha(Mix(0xFFE8EEF6u, 0xFF30507Au, Coverage(dR, 54.5)), Coverage(dR, 59.5));
}
// The knob's turning part, as large as the dial it turns over so that it is drawn
// unscaled: a disc with a marker line up from the centre, the dial's face around it.
unsigned int KnobTop(unsigned int x, unsigned int y)
{
    const double dR = FromCentre(x, y, 60.0);
    const bool bMarker = x >= 58 && x <= 61 && y < 52;
    return WithAlpha(bMarker ? 0xFFFFD060u : 0xFF3A78C8u, Coverage(dR, 39.5));
}
unsigned int Picture(unsigned int x, unsigned int y)
{
    static const unsigned int s_auiQuadrant[4] = {0xFFE03020u, 0xFF20B040u, 0xFF2040E0u, 0xFFF0E010u};
    return s_auiQuadrant[(x < 32 ? 0 : 1) + (y < 32 ? 0 : 2)];
}
// The picture's stand-in in the other image list: diagonal stripes.
unsigned int PictureAlt(unsigned int x, unsigned int y)
{
    return ((x + y) / 8) % 2 == 0 ? 0xFF8040C0u : 0xFF40E0D0u;
}
unsigned int Icon(unsigned int x, unsigned int y)
{
    return Ring(x, y, true) != 0 ? 0xFFF0A020u : 0u;
}
// Frames of a bar that walks across: frame n lights the n-th quarter.
template <int N> unsigned int Frame(unsigned int x, unsigned int y)
{
    return (x / 16 == static_cast<unsigned int>(N) && Inside(x, y, 64, 64, 4)) ? 0xFFF06020u : 0xFF283848u;
}
unsigned int SegmentOff(unsigned int x, unsigned int y)
{
    return Inside(x, y, 12, 24, 1) ? 0xFF404850u : 0u;
}
unsigned int SegmentOn(unsigned int x, unsigned int y)
{
    return Inside(x, y, 12, 24, 1) ? 0xFF40D060u : 0u;
}
// Coloured bands, 40 pixels each, taller and wider than a scroll view.
unsigned int Content(unsigned int x, unsigned int y)
{
    static const unsigned int s_auiBand[4] = {0xFFC04040u, 0xFF40A040u, 0xFF4040C0u, 0xFFC0A020u};
    return s_auiBand[(y / 40 + x / 100) % 4];
}
unsigned int RangeTrack(unsigned int, unsigned int y)
{
    return (y >= 9 && y < 15) ? 0xFF8090A0u : 0u;
}
unsigned int RangeFillBar(unsigned int, unsigned int)
{
    return 0xFF3A78C8u;
}
unsigned int RangeFill(unsigned int, unsigned int y)
{
    return (y >= 9 && y < 15) ? 0xFF3A78C8u : 0u;
}
// A 20 x 20 arrow button: a dark triangle pointing up (0), down (1), left (2) or right (3).
template <int D> unsigned int Arrow(unsigned int x, unsigned int y)
{
    const int iX = static_cast<int>(x);
    const int iY = static_cast<int>(y);
    const int aiAlong[4] = {iY - 5, 14 - iY, iX - 5, 14 - iX};
    const int iAlong = aiAlong[D];
    const int iAcross = (D < 2 ? iX : iY) * 2 - 19;
    const bool bArrow = iAlong >= 0 && iAlong <= 9 && (iAcross < 0 ? -iAcross : iAcross) <= iAlong;
    return !Inside(x, y, 20, 20, 1) ? 0xFF506070u : bArrow ? 0xFF203040u : 0xFFC8D0D8u;
}
unsigned int ScrollTrack(unsigned int, unsigned int)
{
    return 0xFFE4E8ECu;
}
// A light 180 x 180 clock face with a rim and a tick at every hour.
unsigned int ClockFace(unsigned int x, unsigned int y)
{
    const double dX = static_cast<double>(x) - 89.5;
    const double dY = static_cast<double>(y) - 89.5;
    const double dR = std::sqrt(dX * dX + dY * dY);
    if (dR > 89.0)
    {
        return 0u;
    }
    if (dR > 84.0)
    {
        return 0xFF30507Au;
    }
    // Distance from the nearest hour's ray, in pixels.
    const double dHour = std::atan2(dY, dX) / (3.14159265358979 / 6.0);
    const double dOff = std::fabs(dHour - std::round(dHour)) * (3.14159265358979 / 6.0) * dR;
    return dR > 70.0 && dR < 81.0 && dOff < 2.5 ? 0xFF30507Au : 0xFFE8EEF6u;
}

// The pictures in the order of the image list: the theme first, then the gallery's own.
const std::vector<Picture_t>& Pictures()
{
    static const std::vector<Picture_t> s_kPictures = {
        // Check boxes: selected -1 to -5, unselected -6 to -10.
        {"check_on.png", 24, 24, BoxOn, {-1, -2, -3, -4, -5}},
        {"check_off.png", 24, 24, Plate<24, 24, 2, 0xFFFFFFFFu, 0xFF30507Au>, {-6, -7, -8, -9, -10}},
        // Radio buttons: unselected -11 to -15, selected -16 to -20.
        {"radio_off.png", 24, 24, RadioOff, {-11, -12, -13, -14, -15}},
        {"radio_on.png", 24, 24, RadioOn, {-16, -17, -18, -19, -20}},
        // Sliders: the knob's states -21 to -23 and the track -24.
        {"slider_knob_pressed.png", 16, 24, Plate<16, 24, 1, 0xFF1C3C64u, 0xFF0A1C30u>, {-21}},
        {"slider_knob.png", 16, 24, Plate<16, 24, 1, 0xFF3A78C8u, 0xFF1C3C64u>, {-22, -23}},
        {"slider_track.png", 200, 24, Track, {-24}},
        // Buttons -25 to -29: normal, grayed out, highlighted, pressed, focussed.
        {"button.png", 100, 32, ButtonPlate<0xFFB8C8DCu, 2, 0xFF30507Au>, {-25, -26}},
        {"button_lit.png", 100, 32, ButtonPlate<0xFFD8E4F0u, 2, 0xFF30507Au>, {-27}},
        {"button_focused.png", 100, 32, ButtonPlate<0xFFB8C8DCu, 3, 0xFF3A78C8u>, {-29}},
        {"button_pressed.png", 100, 32, Plate<100, 32, 2, 0xFF6C8CB4u, 0xFF30507Au>, {-28}},
        // Progress bars: background -50, foreground -51.
        {"progress_back.png", 40, 20, Plate<40, 20, 1, 0xFFFFFFFFu, 0xFF8090A0u>, {-50}},
        {"progress_fill.png", 40, 20, RangeFillBar, {-51}},
        // Input fields -37 to -40: grayed out, focussed, highlighted, normal.
        {"field_focused.png", 40, 24, Plate<40, 24, 2, 0xFFFFFFF0u, 0xFF3A78C8u>, {-38}},
        {"field.png", 40, 24, Plate<40, 24, 1, 0xFFFFFFFFu, 0xFF8090A0u>, {-37, -39, -40}},
        // Keys and tabs -41 to -45.
        {"key.png", 40, 24, Plate<40, 24, 1, 0xFFE8ECF0u, 0xFF708090u>, {-41}},
        {"key_grayed.png", 40, 24, Plate<40, 24, 1, 0xFFC0C0C0u, 0xFF909090u>, {-42}},
        {"key_highlighted.png", 40, 24, Plate<40, 24, 1, 0xFFFFD060u, 0xFF806020u>, {-43, -44}},
        {"key_focused.png", 40, 24, Plate<40, 24, 2, 0xFFFFFFF0u, 0xFF3A78C8u>, {-45}},
        // The scroll bars' knobs, tracks and arrows, -52 to -59.
        {"scroll_knob_v.png", 20, 20, Plate<20, 20, 1, 0xFF6080A8u, 0xFF30507Au>, {-52}},
        {"scroll_track_v.png", 20, 120, ScrollTrack, {-53}},
        {"scroll_knob_h.png", 20, 20, Plate<20, 20, 1, 0xFF6080A8u, 0xFF30507Au>, {-54}},
        {"scroll_track_h.png", 120, 20, ScrollTrack, {-55}},
        {"scroll_down.png", 20, 20, Arrow<1>, {-56}},
        {"scroll_up.png", 20, 20, Arrow<0>, {-57}},
        {"scroll_right.png", 20, 20, Arrow<3>, {-58}},
        {"scroll_left.png", 20, 20, Arrow<2>, {-59}},
        // The knob: its turning part -74 and its dial -75.
        {"knob.png", 120, 120, KnobTop, {-74}},
        {"knob_dial.png", 120, 120, Dial, {-75}},
        {"picture.png", 64, 64, Picture, {IMG_PICTURE}},
        {"icon.png", 24, 24, Icon, {IMG_ICON}},
        {"frame1.png", 64, 64, Frame<0>, {IMG_FRAME_1}},
        {"frame2.png", 64, 64, Frame<1>, {IMG_FRAME_1 - 1}},
        {"frame3.png", 64, 64, Frame<2>, {IMG_FRAME_1 - 2}},
        {"frame4.png", 64, 64, Frame<3>, {IMG_FRAME_1 - 3}},
        {"dial.png", 120, 120, Dial, {IMG_DIAL}},
        {"segment_off.png", 12, 24, SegmentOff, {IMG_SEGMENT_OFF}},
        {"segment_on.png", 12, 24, SegmentOn, {IMG_SEGMENT_ON}},
        {"content.png", 400, 480, Content, {IMG_CONTENT}},
        {"range_track.png", 200, 24, RangeTrack, {IMG_RANGE_TRACK}},
        {"range_handle.png", 16, 24, Plate<16, 24, 1, 0xFF3A78C8u, 0xFF1C3C64u>, {IMG_RANGE_HANDLE}},
        {"range_fill.png", 200, 24, RangeFill, {IMG_RANGE_FILL}},
        {"day_marker.png", 24, 24, Plate<24, 24, 2, 0xFF3A78C8u, 0xFF80B0F0u>, {IMG_DAY_MARKER}},
        {"clock_face.png", 180, 180, ClockFace, {IMG_CLOCK_FACE}},
        // Only in the image list I2, in place of the picture.
        {"picture_alt.png", 64, 64, PictureAlt, {}},
    };
    return s_kPictures;
}

// A fifth of a second of 880 Hz, faded in and out: 16-bit mono PCM at 22050 Hz.
bool WriteBeep(const std::string& kPath)
{
    const unsigned int uiRate = 22050;
    const unsigned int uiSamples = uiRate / 5;
    std::vector<unsigned char> kData;
    const auto Put = [&kData](unsigned int uiValue, int iBytes)
    {
        for (int i = 0; i < iBytes; ++i)
        {
            kData.push_back(static_cast<unsigned char>((uiValue >> (8 * i)) & 0xFFu));
        }
    };
    const auto Tag = [&kData](const char* pcTag) { kData.insert(kData.end(), pcTag, pcTag + 4); };
    Tag("RIFF");
    Put(36 + uiSamples * 2, 4);
    Tag("WAVE");
    Tag("fmt ");
    Put(16, 4);
    Put(1, 2); // PCM
    Put(1, 2); // mono
    Put(uiRate, 4);
    Put(uiRate * 2, 4);
    Put(2, 2);
    Put(16, 2);
    Tag("data");
    Put(uiSamples * 2, 4);
    for (unsigned int i = 0; i < uiSamples; ++i)
    {
        const double dEdge = std::min(1.0, std::min(i, uiSamples - i) / 400.0);
        const double dWave = std::sin(2.0 * 3.14159265358979 * 880.0 * i / uiRate);
        Put(static_cast<unsigned int>(static_cast<int>(12000.0 * dEdge * dWave)) & 0xFFFFu, 2);
    }
    std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bWritten = std::fwrite(kData.data(), 1, kData.size(), pkFile) == kData.size();
    return std::fclose(pkFile) == 0 && bWritten;
}

int WriteImages(const std::string& kDir)
{
    bool bOK = true;
    for (const Picture_t& rkPicture : Pictures())
    {
        bOK = bOK && WritePng(kDir + "/" + rkPicture.m_pcFile, rkPicture.m_uiWidth, rkPicture.m_uiHeight,
                              rkPicture.m_pfnPixel);
    }
    bOK = bOK && WriteBeep(kDir + "/beep.wav");
    aviwriter::Options kOptions;
    kOptions.m_uiMicroSecondsPerFrame = 100000;
    bOK = bOK &&
          aviwriter::WriteFile(kDir + "/clip.avi",
                               aviwriter::WriteAvi(96, 72, aviwriter::PatternFrames(96, 72, 20), kOptions));
    if (!bOK)
    {
        std::fprintf(stderr, "tamsel_gallery_gen: could not write the pictures into %s\n", kDir.c_str());
        return 1;
    }
    return 0;
}

// Labels in the gallery's font and colours.
void Style(CGUIText* pkText, FontResource_t eFont = ceFont)
{
    pkText->SetFont(eFont);
    // Dark in every state: a pressed drawn button fills its inside in the light
    // highlight colour.
    pkText->SetTextColor(0xFF102030u, 0xFF102060u, 0xFF808080u, 0xFF102060u);
}

// A light caption over a control.
void Caption(CGUICompositeObject* pkPage, float fX, float fY, float fWidth, const char* pcText)
{
    CGUIBaseTextField* pkCaption =
        new CGUIBaseTextField(pkPage, fX, fY, fWidth, 18, Zt_String(pcText), false, 0u, ObjectHandle_t(0));
    Style(pkCaption->GetText(), ceSmallFont);
    pkCaption->GetText()->SetTextColor(0xFFD0DCE8u, 0xFFD0DCE8u, 0xFFD0DCE8u, 0xFFD0DCE8u);
}

CGUIBaseButton* Button(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
                       const char* pcLabel, CmdPtr spCommand, int iID)
{
    CGUIBaseButton* pkButton = new CGUIBaseButton(pkParent, fX, fY, fWidth, fHeight, Zt_String(pcLabel),
                                                  spCommand, ObjectHandle_t(iID));
    Style(pkButton->GetLabel());
    return pkButton;
}

CmdPtr GoTo(int iTransition, const char* pcFile)
{
    return CmdPtr(new CGUITransitionCmd(iTransition, cePage, Zt_String(pcFile), cuiTransitionTime));
}

// A page on its own opaque ground and under the header bar: a flip turns the page's
// picture, and the screen behind it shows only where the picture has pixels.
CGUICompositeObject* Ground()
{
    CGUICompositeObject* pkPage = new CGUICompositeObject(nullptr, 0, 0, 800, 480, cePage);
    // Edged in their own colours: no black outline round the window or under the header.
    new CGUIGeometryObject(pkPage, 0, 0, 800, 480, cuiGround, cuiGround, CGUIGeometryObject::SHAPE_RECTANGLE,
                           1.0f, true, ObjectHandle_t(0));
    new CGUIGeometryObject(pkPage, 0, 0, 800, 44, 0xFF30507Au, 0xFF30507Au,
                           CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(11));
    return pkPage;
}

// A page: the header bar with its title and the Home button, the rest left to the page.
CGUICompositeObject* Page(const char* pcTitle, int iBackTransition)
{
    CGUICompositeObject* pkPage = Ground();
    Button(pkPage, 8, 6, 90, 32, "Home", GoTo(iBackTransition, "G"), 12);
    CGUIBaseTextField* pkTitle =
        new CGUIBaseTextField(pkPage, 110, 6, 500, 32, Zt_String(pcTitle), false, 0u, ObjectHandle_t(13));
    Style(pkTitle->GetText());
    pkTitle->GetText()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    // Level with the Home button's label.
    pkTitle->GetText()->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_LEFT);
    return pkPage;
}

CGUICompositeObject* ButtonsPage()
{
    CGUICompositeObject* pkPage = Page("Buttons, check boxes and radio buttons", 4);
    Caption(pkPage, 20, 60, 230, "Drawn, picture, icon, blend, primitive");
    Button(pkPage, 20, 80, 140, 36, "Base button", CmdPtr(), 101);
    CGUIButton* pkButton =
        new CGUIButton(pkPage, 20, 126, 140, 36, Zt_String("Picture"), CmdPtr(), ObjectHandle_t(102));
    pkButton->SetBlitType(CGUIButton::BLIT_NINEPATCH);
    Style(pkButton->GetLabel());
    CGUIIconButton* pkIcon =
        new CGUIIconButton(pkPage, 20, 172, 140, 36, 8, 6, Zt_String("Icon"), CmdPtr(), ObjectHandle_t(103));
    pkIcon->SetIconImages(ImageResource_t(IMG_ICON), ImageResource_t(IMG_ICON), ImageResource_t(IMG_ICON),
                          ImageResource_t(IMG_ICON), ImageResource_t(IMG_ICON));
    Style(pkIcon->GetLabel());
    CGUIBlendButton* pkBlend =
        new CGUIBlendButton(pkPage, 20, 218, 140, 36, Zt_String("Blend"), CmdPtr(), ObjectHandle_t(104));
    Style(pkBlend->GetLabel());
    // A primitive button has no looks of its own and draws its state objects over its
    // label: a plate behind it, and a frame per state in it; under the pointer the frame
    // holds a veil that lightens the plate.
    new CGUIGeometryObject(pkPage, 20, 264, 140, 36, 0xFFB8C8DCu, 0xFFB8C8DCu,
                           CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(106));
    CGUIPrimitiveButton* pkPrimitive = new CGUIPrimitiveButton(
        pkPage, 20, 264, 140, 36, Zt_String("Primitive"), CmdPtr(), ObjectHandle_t(105));
    Style(pkPrimitive->GetLabel());
    const struct
    {
        unsigned int m_uiFill;
        unsigned int m_uiColour;
        float m_fThickness;
    } akFrames[] = {{0u, 0xFF30507Au, 2.0f},
                    {0u, 0xFF102060u, 4.0f},
                    {0x60FFFFFFu, 0xFF30507Au, 2.0f},
                    {0u, 0xFF808080u, 2.0f},
                    {0u, 0xFF3A78C8u, 3.0f}};
    for (int i = 0; i < 5; ++i)
    {
        new CGUIGeometryObject(pkPrimitive, 0, 0, 140, 36, akFrames[i].m_uiFill, akFrames[i].m_uiColour,
                               CGUIGeometryObject::SHAPE_RECTANGLE, akFrames[i].m_fThickness,
                               akFrames[i].m_uiFill != 0u, ObjectHandle_t(131 + i));
    }
    // Standard, pressed, highlighted, grayed out, focussed.
    pkPrimitive->SetHandles(ObjectHandle_t(131), ObjectHandle_t(132), ObjectHandle_t(133),
                            ObjectHandle_t(134), ObjectHandle_t(135));

    Caption(pkPage, 280, 60, 200, "Check boxes");
    new CGUIBaseCheckBox(pkPage, 280, 84, 28, 28, true, ObjectHandle_t(111));
    new CGUIBaseCheckBox(pkPage, 320, 84, 28, 28, false, ObjectHandle_t(112));
    new CGUICheckBox(pkPage, 280, 130, 24, 24, true, ObjectHandle_t(113));
    new CGUICheckBox(pkPage, 320, 130, 24, 24, false, ObjectHandle_t(114));

    Caption(pkPage, 520, 60, 200, "Radio buttons in groups");
    CGUIRadioButtonGroup* pkDrawn = new CGUIRadioButtonGroup(pkPage, 520, 84, 120, 36, ObjectHandle_t(121));
    new CGUIBaseRadioButton(pkDrawn, 0, 4, 28, 28, true, ObjectHandle_t(122));
    new CGUIBaseRadioButton(pkDrawn, 40, 4, 28, 28, false, ObjectHandle_t(123));
    new CGUIBaseRadioButton(pkDrawn, 80, 4, 28, 28, false, ObjectHandle_t(124));
    CGUIRadioButtonGroup* pkPictured =
        new CGUIRadioButtonGroup(pkPage, 520, 130, 120, 32, ObjectHandle_t(125));
    new CGUIRadioButton(pkPictured, 0, 4, 24, 24, false, ObjectHandle_t(126));
    new CGUIRadioButton(pkPictured, 40, 4, 24, 24, true, ObjectHandle_t(127));
    new CGUIRadioButton(pkPictured, 80, 4, 24, 24, false, ObjectHandle_t(128));
    return pkPage;
}

CGUICompositeObject* ValuesPage()
{
    CGUICompositeObject* pkPage = Page("Sliders, knob, gauge and bars", 5);
    const CGUIRange::Base_t eBase = CGUIRange::Base_t(0);
    Caption(pkPage, 20, 56, 220, "Sliders: drawn, picture, range");
    // The drawn sliders draw their track in dark grey: they stand on light plates.
    new CGUIGeometryObject(pkPage, 20, 78, 220, 24, 0xFFE8EEF6u, 0xFFE8EEF6u,
                           CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(212));
    new CGUIGeometryObject(pkPage, 260, 60, 24, 160, 0xFFE8EEF6u, 0xFFE8EEF6u,
                           CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(213));
    new CGUIBaseSlider(pkPage, 20, 78, 220, 24, 30, 0, 100, 1, eBase, CGUICommonEnums::Orientation_t(0),
                       ObjectHandle_t(201));
    new CGUISlider(pkPage, 20, 112, 220, 24, 60, 0, 100, 1, eBase, CGUICommonEnums::Orientation_t(0),
                   ObjectHandle_t(202));
    CGUIRangeSlider* pkRange = new CGUIRangeSlider(pkPage, 20, 146, 220, 24, ObjectHandle_t(203));
    pkRange->SetImages(ImageResource_t(IMG_RANGE_TRACK), ImageResource_t(IMG_RANGE_HANDLE),
                       ImageResource_t(IMG_RANGE_FILL));
    pkRange->SetValue(CGUIValue(20));
    pkRange->SetValue2(CGUIValue(70));
    new CGUIBaseSlider(pkPage, 260, 60, 24, 160, 40, 0, 100, 1, eBase, CGUICommonEnums::Orientation_t(1),
                       ObjectHandle_t(204));

    Caption(pkPage, 310, 56, 140, "Circular slider");
    CGUICircularSlider* pkCircular = new CGUICircularSlider(pkPage, 310, 76, 120, 120, 50, -150, 150, 3, 0,
                                                            10, 1, eBase, ObjectHandle_t(205));
    pkCircular->SetImages(ImageResource_t(IMG_DIAL), ImageResource_t(-22), ImageResource_t(-23),
                          ImageResource_t(-21), ImageResource_t(-22));
    Caption(pkPage, 460, 56, 140, "Knob");
    new CGUIKnob(pkPage, 460, 76, 120, 120, -135.0f, 135.0f, 40, 0, 100, 1, eBase, ObjectHandle_t(206));
    Caption(pkPage, 620, 56, 140, "Gauge");
    CGUIGauge* pkGauge = new CGUIGauge(pkPage, 620, 76, 120, 120, 0, 100, -120.0f, 120.0f,
                                       ImageResource_t(IMG_DIAL), 48.0f, ObjectHandle_t(207));
    pkGauge->SetNeedleColor(0xFFE04020u);
    pkGauge->SetValue(CGUIValue(65));

    Caption(pkPage, 20, 240, 220, "Progress and segment bars");
    CGUIProgressBar* pkProgress = new CGUIProgressBar(pkPage, 20, 262, 220, 20, ObjectHandle_t(208));
    pkProgress->SetValue(CGUIValue(45));
    CGUISegmentBar* pkSegments = new CGUISegmentBar(pkPage, 20, 296, 220, 24, ObjectHandle_t(209));
    pkSegments->SetImages(ImageResource_t(IMG_SEGMENT_OFF), ImageResource_t(IMG_SEGMENT_ON));
    // One segment per unit of the range, with gaps that show them apart.
    pkSegments->GetRange().SetRange(0, 10);
    pkSegments->SetGap(4.0f);
    pkSegments->SetValue(CGUIValue(7));
    Caption(pkPage, 310, 240, 300, "Radial progress bar and slider");
    CGUIRadialProgressBar* pkRadial =
        new CGUIRadialProgressBar(pkPage, 310, 262, 140, 140, ObjectHandle_t(210));
    pkRadial->SetFilledColor(0xFF3A78C8u);
    pkRadial->SetValue(CGUIValue(60));
    CGUIRadialSlider* pkRadialSlider = new CGUIRadialSlider(pkPage, 470, 262, 140, 140, ObjectHandle_t(211));
    pkRadialSlider->SetFilledColor(0xFF40B060u);
    pkRadialSlider->SetValue(CGUIValue(35));
    return pkPage;
}

void LightLetters(CGUIEditableText* pkLabel)
{
    pkLabel->SetTextColor(0xFFF0F4F8u, 0xFFFFFFFFu, 0xFF808080u, 0xFFFFFFFFu);
    pkLabel->SetSelectionColor(0xFF2C5A96u);
}

CGUICompositeObject* TextPage()
{
    CGUICompositeObject* pkPage = Page("Text, rich text, editing and input fields", 6);
    CGUIBaseTextField* pkPlain = new CGUIBaseTextField(
        pkPage, 20, 60, 360, 70,
        Zt_String("A text field breaks its lines at the words and keeps to its box, whatever the "
                  "language."),
        true, 0xFFFFFFFFu, ObjectHandle_t(301));
    Style(pkPlain->GetText());
    InsetText(pkPlain->GetText(), 8, 6);
    CGUITextField* pkRich = new CGUITextField(pkPage, 20, 140, 360, 70, Zt_String(), true, ImageResource_t(0),
                                              ObjectHandle_t(302));
    pkRich->SetText(
        new CGUIRichText(pkRich,
                         Zt_String("Rich text: <b>bold</b>, <i>italic</i>, <u>underlined</u>"
                                   "<br>and a <color 0xFFC03020>coloured</color 0xFFC03020> run."),
                         0.0f, 0.0f, false));
    Style(pkRich->GetText());
    static_cast<CGUIRichText*>(pkRich->GetText())
        ->SetRichFonts(ceFont, ceBoldFont, ceItalicFont, ceBoldItalicFont);
    InsetText(pkRich->GetText(), 8, 6);
    pkRich->SetBackgroundColor(0xFFF4F0E4u);
    CGUIScrollingTextField* pkTicker = new CGUIScrollingTextField(
        pkPage, 20, 220, 360, 32,
        Zt_String("A scrolling text field moves a line that is longer than its box."), false, true, true, 30,
        1, ImageResource_t(0), ObjectHandle_t(303));
    Style(pkTicker->GetText());
    // A scrolling text waits to be started by hand unless given a condition: here, while it is cut.
    static_cast<CGUIScrollingText*>(pkTicker->GetText())->SetAnimationMode(CGUIScrollingText::SCROLL_CUT);
    // It scrolls through a window kept off the box's ends.
    InsetText(pkTicker->GetText(), 8, 0);
    pkTicker->GetText()->SetAlignedVertical(CGUIText::ALIGNED_VCENTER);
    pkTicker->SetBackgroundColor(0xFFE4ECF4u);

    // The same greeting in Hebrew and in Arabic, from right to left. The program leaves
    // right-to-left display off, so the page holds them as they are shown: the Hebrew
    // letters in display order, the Arabic ones joined and ordered by the converter.
    Zt_String kHebrew;
    kHebrew.FromUTF8(reinterpret_cast<const unsigned char*>("\xD7\x9D\xD7\x9C\xD7\x95\xD7\xA2 "
                                                            "\xD7\x9D\xD7\x95\xD7\x9C\xD7\xA9"));
    Zt_String kLogicalArabic;
    kLogicalArabic.FromUTF8(
        reinterpret_cast<const unsigned char*>("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
                                               "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85"));
    bool bShaped = false;
    const Zt_String kArabic = ArabicUTFConverter::ConvertArabic(kLogicalArabic, bShaped);
    Caption(pkPage, 420, 56, 360, "Right to left: Hebrew and Arabic");
    CGUIBaseTextField* pkHebrew =
        new CGUIBaseTextField(pkPage, 420, 78, 360, 36, kHebrew, false, 0xFFFFFFFFu, ObjectHandle_t(304));
    CGUIBaseTextField* pkArabic =
        new CGUIBaseTextField(pkPage, 420, 122, 360, 36, kArabic, false, 0xFFFFFFFFu, ObjectHandle_t(305));
    for (CGUIBaseTextField* pkSample : {pkHebrew, pkArabic})
    {
        Style(pkSample->GetText());
        InsetText(pkSample->GetText(), 8, 0);
        pkSample->GetText()->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_RIGHT);
    }

    Caption(pkPage, 420, 180, 360, "Edit, drawn input field, input field");
    CGUIEdit* pkEdit = new CGUIEdit(pkPage, 420, 202, 360, 32, Zt_String("Edit me"), CGUIEdit::ACCEPT_ALL,
                                    ObjectHandle_t(306));
    pkEdit->SetFocussable(true);
    // The drawn fields keep their text off the frame as the picture field's border does.
    CGUIBaseInputField* pkBaseField = new CGUIBaseInputField(
        pkPage, 420, 244, 360, 36, Zt_String("Base input field"), CGUIEdit::ACCEPT_ALL, ObjectHandle_t(307));
    pkBaseField->SetBorderWidth(static_cast<float>(CGUIInputField::cuiStandardBorder));
    new CGUIInputField(pkPage, 420, 290, 360, 36, Zt_String("Input field"), CGUIEdit::ACCEPT_ALL,
                       ObjectHandle_t(308));
    for (int iID : {306, 307, 308})
    {
        CGUIObject* pkObject = pkPage->GetObjectByID(ObjectHandle_t(iID), false);
        CGUIEdit* pkField = dynamic_cast<CGUIEdit*>(pkObject);
        CGUIBaseInputField* pkInput = dynamic_cast<CGUIBaseInputField*>(pkObject);
        if (pkInput != nullptr)
        {
            pkField = pkInput->GetEdit();
        }
        if (pkField != nullptr)
        {
            Style(pkField->GetLabel());
        }
        // The drawn ones are dark: light letters, selected on a dark blue.
        if (pkField != nullptr && dynamic_cast<CGUIInputField*>(pkObject) == nullptr)
        {
            LightLetters(pkField->GetLabel());
        }
    }
    CGUIBaseInputField* pkRightToLeft =
        new CGUIBaseInputField(pkPage, 420, 336, 360, 36, kArabic, CGUIEdit::ACCEPT_ALL, ObjectHandle_t(309));
    Style(pkRightToLeft->GetEdit()->GetLabel());
    LightLetters(pkRightToLeft->GetEdit()->GetLabel());
    pkRightToLeft->SetBorderWidth(static_cast<float>(CGUIInputField::cuiStandardBorder));
    pkRightToLeft->GetEdit()->GetLabel()->SetAlignedHorizontal(CGUIText::ALIGNED_RIGHT);
    return pkPage;
}

CGUICompositeObject* ListsPage()
{
    CGUICompositeObject* pkPage = Page("Lists, combo box, scroll views and wheels", 7);
    Caption(pkPage, 20, 56, 220, "List box");
    CGUIListBox* pkList =
        new CGUIListBox(pkPage, 20, 78, 220, 190, CGUIListBox::Mode_t(0), false, ObjectHandle_t(401));
    const char* const apcFruit[] = {"Apple",      "Banana", "Cherry", "Date",
                                    "Elderberry", "Fig",    "Grape",  "Kiwi"};
    for (const char* pcFruit : apcFruit)
    {
        CGUIListItem* pkItem = new CGUIListItem(pkList, CGUIRect(0, 0, 200, 30), Zt_String(pcFruit), false, 0,
                                                0, ImageResource_t(0), ObjectHandle_t(0));
        pkItem->SetBackgroundColor(0xFFFFFFFFu);
        Style(pkItem->GetText());
        InsetText(pkItem->GetText(), 6, 0);
        pkItem->GetText()->SetAlignedVertical(CGUIText::ALIGNED_VCENTER);
    }
    ScrollSpeed(pkList, 30);
    Caption(pkPage, 260, 56, 240, "Scroll view and touch scroll view");
    CGUIScrollView* pkScroll = new CGUIScrollView(pkPage, 260, 78, 240, 190, ObjectHandle_t(402));
    new CGUIImage(pkScroll, 0, 0, 400, 480, ImageResource_t(IMG_CONTENT), false, ObjectHandle_t(0));
    ScrollSpeed(pkScroll, 40);
    CGUITouchScrollView* pkTouch = new CGUITouchScrollView(pkPage, 260, 280, 240, 180, ObjectHandle_t(403));
    pkTouch->SetTargetDirection(2);
    pkTouch->SetKineticScrollingVertical(true);
    for (int i = 0; i < 12; ++i)
    {
        const unsigned int uiShade = 0x40u + 0x10u * static_cast<unsigned int>(i);
        new CGUIGeometryObject(pkTouch, 0.0f, 40.0f * i, 220, 36,
                               0xFF000000u | uiShade << 16 | 0x8000u | 0x60u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
    }
    ScrollSpeed(pkTouch, 40);
    Caption(pkPage, 520, 56, 260, "Wheel and wheel of buttons");
    CGUIWheel* pkWheel = new CGUIWheel(pkPage, 520, 78, 100, 190, ObjectHandle_t(404));
    pkWheel->SetMinValue(0);
    pkWheel->SetMaxValue(59);
    pkWheel->SetStepSize(1);
    pkWheel->SetMinimalNumberOfDigits(2);
    pkWheel->SetFillUpString(Zt_String("0"));
    pkWheel->SetFocussedValue(Zt_String("30"));
    pkWheel->SetDefaultNodeSize(100, 36);
    pkWheel->SetEntriesColor(0xFFA0B0C0u);
    pkWheel->SetFocussedEntryColor(0xFFFFD060u);
    pkWheel->SetEntriesFont(ceFont);
    pkWheel->SetFocussedEntryFont(ceFont);
    pkWheel->SetDirection(CGUICommonEnums::ORIENTATION_VERTICAL);
    // Three whole buttons show, the current one on top; the ring holds enough buttons to
    // fill the box while it is dragged by a button's height.
    CGUIWheelContainer* pkChoices = new CGUIWheelContainer(pkPage, 640, 78, 140, 150, ObjectHandle_t(405));
    for (const char* pcChoice : {"Red", "Green", "Blue", "Yellow", "Violet"})
    {
        Button(pkChoices, 0, 0, 120, 50, pcChoice, CmdPtr(), 0);
    }
    Caption(pkPage, 520, 290, 260, "Combo box");
    CGUIComboBox* pkCombo = new CGUIComboBox(pkPage, 520, 312, 240, 32, 32, ObjectHandle_t(406));
    // The rows copy the header's label as it is when they are added: styled first.
    Style(pkCombo->GetHeaderLabel());
    pkCombo->GetHeader()->SetInputFieldBorderWidths(6, 6, 2, 2);
    Zt_String kArrow; // a black down-pointing triangle
    kArrow.FromUTF8(reinterpret_cast<const unsigned char*>("\xE2\x96\xBC"));
    pkCombo->GetHeader()->GetButton()->SetLabel(kArrow);
    CGUIText* pkArrow = pkCombo->GetHeader()->GetButton()->GetLabel();
    Style(pkArrow);
    pkArrow->SetTextWidth(32);
    pkArrow->SetTextHeight(32);
    pkArrow->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_HCENTER);
    for (const char* pcColour : {"Amber", "Blue", "Crimson", "Green", "Indigo", "Teal"})
    {
        pkCombo->AddItem(Zt_String(pcColour), true);
    }
    for (unsigned int ui = 0; ui < pkCombo->GetItemCount(); ++ui)
    {
        pkCombo->GetItem(ui)->SetBackgroundColor(0xFFFFFFFFu);
        pkCombo->GetItem(ui)->GetText()->SetRelXPos(6);
    }
    ScrollSpeed(pkCombo->GetListBox(), 32);
    pkCombo->SetSelection(1);
    return pkPage;
}

CGUICompositeObject* ContainersPage()
{
    CGUICompositeObject* pkPage = Page("Tabs, pages, carousel, split, expanding, group, message box", 8);
    CGUITabContainer* pkTabs = new CGUITabContainer(pkPage, 20, 56, 240, 150, ObjectHandle_t(501));
    // Three tabs as wide as the panel.
    pkTabs->SetButtonSize(80.0f, 26.0f);
    pkTabs->SetFontID(ceFont);
    const char* const apcTabs[] = {"One", "Two", "Three"};
    const unsigned int auiTabColors[] = {0xFFF0E8D0u, 0xFFD8F0D8u, 0xFFD8E0F8u};
    for (int i = 0; i < 3; ++i)
    {
        CGUITabItem* pkItem = new CGUITabItem(0, 0, 10, 10, Zt_String(apcTabs[i]), ObjectHandle_t(0));
        new CGUIGeometryObject(pkItem, 4, 4, 232, 112, auiTabColors[i], CGUIGeometryObject::SHAPE_RECTANGLE,
                               1.0f, true, ObjectHandle_t(0));
        pkTabs->AddObject(pkItem);
    }
    CGUIPageContainer* pkPages = new CGUIPageContainer(pkPage, 280, 56, 240, 150, ObjectHandle_t(502));
    pkPages->SetDirection(CGUICommonEnums::ORIENTATION_HORIZONTAL);
    for (unsigned int uiColor : {0xFFC04040u, 0xFF40C040u, 0xFF4040C0u})
    {
        new CGUIGeometryObject(pkPages, 0, 0, 240, 150, uiColor, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                               true, ObjectHandle_t(0));
    }
    CGUICarousel* pkRing = new CGUICarousel(pkPage, 540, 56, 240, 150, ObjectHandle_t(503));
    for (unsigned int uiColor : {0xFFF0C030u, 0xFF30C0F0u, 0xFFF030C0u, 0xFF80F080u, 0xFFF0F0F0u})
    {
        pkRing->AddObject(new CGUIGeometryObject(nullptr, 0, 0, 44, 44, uiColor,
                                                 CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true,
                                                 ObjectHandle_t(0)));
    }
    pkRing->SetRadius(80.0f);
    pkRing->SetTiltAngle(70.0f);

    CGUISplitContainer* pkSplit = new CGUISplitContainer(pkPage, 20, 226, 240, 230, ObjectHandle_t(504));
    new CGUIGeometryObject(pkSplit, 0, 0, 10, 10, 0xFFD0D0A0u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(0));
    new CGUIGeometryObject(pkSplit, 0, 0, 10, 10, 0xFFA0D0D0u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                           true, ObjectHandle_t(0));
    pkSplit->SetHandleSize(6.0f);
    pkSplit->SetHandleColor(0xFFFFFFFFu, 0xFFFFD000u);
    pkSplit->SetHandlePosition(100.0f);

    CGUIExpandingComposite* pkSection = new CGUIExpandingComposite(
        pkPage, 280, 226, 240, 110, Zt_String("Expanding section"), ObjectHandle_t(505));
    pkSection->SetFontID(ceFont);
    // The headline is a check box: without pictures it has no box to draw. An arrow
    // to the right while folded up, down while open; the label light on the ground.
    pkSection->SetImages(ImageResource_t(-58), ImageResource_t(-56));
    pkSection->GetExpandButton()->GetLabel()->SetTextColor(0xFFD0DCE8u, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                                           0xFF8090A0u);
    new CGUIGeometryObject(pkSection, 10, 40, 220, 60, 0xFFE0C080u, CGUIGeometryObject::SHAPE_ELLIPSE, 1.0f,
                           true, ObjectHandle_t(0));
    CGUIGroupContainer* pkGroup = new CGUIGroupContainer(pkPage, 280, 350, 240, 106, ObjectHandle_t(506));
    pkGroup->SetLabel(Zt_String(" Group "));
    pkGroup->SetFrameColor(0xFFFFFFFFu);
    Style(pkGroup->GetLabel());
    pkGroup->GetLabel()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    // The frame's lines lie on its margins: at 0 the right and bottom ones fall just
    // outside the container. The label sits in the top line, a little in from the left; the
    // line breaks for its measured width, which its spaces keep wider than its letters.
    // (The font is not measured here: 9 is about half the label's height.)
    pkGroup->GetLabel()->SetRelXPos(12.0f);
    pkGroup->SetFrameMargin(1.0f, 9.0f);
    new CGUIBaseCheckBox(pkGroup, 20, 40, 28, 28, true, ObjectHandle_t(0));
    new CGUIBaseCheckBox(pkGroup, 60, 40, 28, 28, false, ObjectHandle_t(0));

    // Modal, the box dims the area it was opened in, and OK takes the dimming away with it.
    CGUICompositeObject* pkNotice = new CGUICompositeObject(pkPage, 540, 226, 240, 230, ObjectHandle_t(507));
    CGUIBaseMessageBox* pkMessage =
        new CGUIBaseMessageBox(pkNotice, 20, 40, 200, 150, Zt_String("Saved."), true, ObjectHandle_t(508));
    pkMessage->SetTextFont(ceFont);
    pkMessage->SetButtonFont(ceFont);
    return pkPage;
}

// The chart's two series, a row each: the data pool binds them to the chart by its ID
// when the page is loaded (the chart streams no data of its own). The chart keeps its
// shown range inside the data's extent, which reaches a tenth above the highest value:
// the peak of 95 makes room for the range's 100, so that a drag a pixel off the
// horizontal pans by that pixel instead of snapping the range onto the data's top.
const int caaiChartSeries[2][20] = {
    {20, 45, 30, 70, 55, 95, 60, 40, 65, 50, 75, 35, 55, 80, 45, 60, 30, 70, 50, 65},
    {10, 20, 15, 30, 25, 40, 30, 20, 35, 25, 40, 15, 25, 35, 20, 30, 10, 25, 20, 30}};
const unsigned int cauiChartColors[2] = {0xFF40C0F0u, 0xFFF0A030u};

void WriteDataPool(const std::string& kDir)
{
    CGUIDataPool::SetNOFDataPoolResources(3);
    CGUIDataPool::SetQuantity(DataPoolResource_t(0), 20, 2, false);
    for (unsigned int uiRow = 0; uiRow < 2; ++uiRow)
    {
        for (unsigned int uiColumn = 0; uiColumn < 20; ++uiColumn)
        {
            CGUIDataPool::Set(DataPoolResource_t(0), CGUIValue(caaiChartSeries[uiRow][uiColumn]), uiColumn,
                              uiRow);
        }
    }
    CGUIDataPool::AutoRegister(DataPoolResource_t(0), ObjectHandle_t(601));
    // The Data pool page: one value for its slider, gauge and bar, one for its check box and lamp.
    CGUIDataPool::Set(ceSharedValue, CGUIValue(30), 0, 0);
    for (int iID : {1201, 1202, 1203})
    {
        CGUIDataPool::AutoRegister(ceSharedValue, ObjectHandle_t(iID));
    }
    CGUIDataPool::Set(ceCheckValue, CGUIValue(0), 0, 0);
    for (int iID : {1231, 1232})
    {
        CGUIDataPool::AutoRegister(ceCheckValue, ObjectHandle_t(iID));
    }
    CGUIDataPool::WriteDataPoolToFile(Zt_String((kDir + "/datapool.xml").c_str()));
}

// Light axes and labels, dim helper lines: readable on the dark page.
const unsigned int cuiAxis = 0xFFC8D4E0u;
const unsigned int cuiHelper = 0xFF3A4C5Eu;

CGUICompositeObject* DataPage()
{
    CGUICompositeObject* pkPage = Page("Chart, graph, plot, calendar, clock, shape and video", 9);
    Caption(pkPage, 20, 52, 250, "Chart: drag pans, a click selects");
    CGUIChart* pkChart = new CGUIChart(pkPage, 20, 72, 250, 170, ObjectHandle_t(601));
    pkChart->SetFont(ceSmallFont);
    pkChart->SetAxisColor(cuiAxis);
    pkChart->SetTextLabelColor(cuiAxis);
    pkChart->SetHorizontalHelperLineColor(cuiHelper);
    pkChart->SetVerticalHelperLineColor(cuiHelper);
    pkChart->SetDrawLineWidth(2.0f);
    for (unsigned int s = 0; s < 2; ++s)
    {
        pkChart->SetLineColor(s, cauiChartColors[s]);
        pkChart->SetPointColor(s, cauiChartColors[s]);
        pkChart->SetBarColor(s, cauiChartColors[s]);
    }
    pkChart->SetSelectionColor(0xFFFFFFFFu);
    pkChart->SetShowBarData(true);
    pkChart->SetPointSelectionTolerance(3.0f);
    pkChart->SetScalingXAxis(5);
    pkChart->SetScalingYAxis(5);
    // Half of the 20 positions at a time, so that dragging pans along the series.
    pkChart->SetRangeX(0, 10);
    pkChart->SetRangeY(0.0f, 100.0f);

    Caption(pkPage, 290, 52, 240, "Graph: y = f(x) from the application");
    CGUIGraph* pkGraph = new CGUIGraph(pkPage, 290, 72, 240, 170, ObjectHandle_t(602));
    pkGraph->SetFontID(ceSmallFont);
    // Grid lines off the control's edges, so that no label is cut in half there.
    pkGraph->SetScaling(0.04f, 0.04f);
    pkGraph->SetLabelSpacing(50, 50);
    pkGraph->SetAxisColor(cuiAxis);
    pkGraph->SetHelperLinesColor(cuiHelper);
    pkGraph->SetLineColor(0, cauiChartColors[1]);
    pkGraph->SetLineWidth(2.0f);

    Caption(pkPage, 550, 52, 230, "Plot: samples from the application");
    CGUIPlot* pkPlot = new CGUIPlot(pkPage, 550, 72, 230, 170, ObjectHandle_t(603));
    pkPlot->SetFontID(ceSmallFont);
    pkPlot->SetPadding(30.0f, 4.0f);
    pkPlot->SetScaling(5.0f, 0.05f);
    pkPlot->SetAxisColor(cuiAxis);
    pkPlot->SetLineColor(0, cauiChartColors[0]);
    pkPlot->SetLineWidth(2.0f);

    CGUICalendar* pkCalendar = new CGUICalendar(pkPage, 20, 256, 250, 200, ObjectHandle_t(604));
    pkCalendar->SetHeadlineHeight(24.0f);
    pkCalendar->SetDate(14, 12, 2026);
    pkCalendar->SetHeadlineFont(ceFont);
    pkCalendar->SetFont(ceSmallFont);
    pkCalendar->SetInactiveFont(ceSmallFont);
    pkCalendar->SetHeadlineColor(0xFFFFFFFFu);
    pkCalendar->SetFontColor(0xFFD0DCE8u);
    pkCalendar->SetInactiveFontColor(0xFF6C7C8Cu);
    pkCalendar->SetImages(ImageResource_t(0), ImageResource_t(IMG_DAY_MARKER));
    CGUIClock* pkClock =
        new CGUIClock(pkPage, 290, 266, 180, 180, 10, 8, 30, 0xFF203040u, 0xFF203040u, 0xFFE02020u, 50.0f,
                      75.0f, 82.0f, 5.0f, 3.0f, 1.0f, ObjectHandle_t(605));
    pkClock->SetImages(ImageResource_t(IMG_CLOCK_FACE), ImageResource_t(0), ImageResource_t(0),
                       ImageResource_t(0));
    pkClock->SetAutoStart(true);
    CGUIShape* pkShape = new CGUIShape(pkPage, 490, 266, 120, 120, ObjectHandle_t(606));
    const float afStar[10][2] = {{60, 0},  {73, 42},  {118, 42}, {82, 68}, {95, 110},
                                 {60, 84}, {25, 110}, {38, 68},  {2, 42},  {47, 42}};
    for (const float* pfPoint : afStar)
    {
        pkShape->AddPoint(CGUIPoint(pfPoint[0], pfPoint[1]));
    }
    pkShape->SetFilled(true);
    pkShape->SetColor(0xFFF0B030u);
    pkShape->SetBorderColor(0xFF805010u);
    pkShape->SetLineWidth(2.0f);
    CGUIVideo* pkVideo = new CGUIVideo(pkPage, 630, 266, 144, 108, ObjectHandle_t(607));
    pkVideo->SetMovie(GeneralResource_t(GEN_CLIP));
    pkVideo->SetLoop(true);
    pkVideo->SetShowTimeBar(true);
    pkVideo->SetAutoStart(true);
    return pkPage;
}

CGUICompositeObject* KeyboardsPage(const std::string& kLayoutPath, bool& rbOK)
{
    CGUICompositeObject* pkPage = Page("Keyboards", 10);
    CGUIInputField* pkField =
        new CGUIInputField(pkPage, 20, 56, 760, 40, Zt_String(), CGUIEdit::ACCEPT_ALL, ObjectHandle_t(701));
    Style(pkField->GetEdit()->GetLabel());
    // Streamed without keys but with the layout's ID, the button keyboard builds its
    // keys from the layout file when it is loaded; the self-drawn one reads it too.
    CGUIKeyboard* pkKeyboard =
        new CGUIKeyboard(pkPage, 20, 110, 370, 250, ObjectHandle_t(701), ObjectHandle_t(702));
    rbOK = pkKeyboard->LoadLayout(Zt_String(kLayoutPath.c_str())) && rbOK;
    pkKeyboard->SetLayout(GeneralResource_t(GEN_KEYBOARD_LAYOUT));
    pkKeyboard->RemoveAllChildren();
    pkKeyboard->SetFont(ceFont);
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(pkPage, 410, 110, 370, 250, ObjectHandle_t(703));
    pkOnscreen->SetLayoutResource(GeneralResource_t(GEN_KEYBOARD_LAYOUT));
    pkOnscreen->SetTargetObject(ObjectHandle_t(701));
    pkOnscreen->SetFont(ceFont);
    pkOnscreen->SetBackgroundColor(0xFFE0E4E8u);
    pkOnscreen->SetBackgroundColorSelected(0xFF40C0F0u);
    // A background colour drops the key image; the keys get it back for their frames.
    pkOnscreen->SetBackgroundImage(ImageResource_t(-41));
    pkOnscreen->SetAllowSubChars(true);
    Caption(pkPage, 20, 370, 760, "Click the field first: then the keys of both keyboards type into it");
    return pkPage;
}

// Images and animations: the page's transition loads the animations file and starts
// its chain, which moves, blinks and resizes three shapes until Stop.
CGUICompositeObject* AnimationsPage(AnimationHandle_t& reChain)
{
    typedef CGUIEasing::EasingType_t Easing_t;
    CGUICompositeObject* pkPage = Page("Images and animations", 11);
    Caption(pkPage, 20, 56, 300, "Image, animated image, image stack");
    new CGUIImage(pkPage, 20, 78, 64, 64, ImageResource_t(IMG_PICTURE), false, ObjectHandle_t(801));
    Zt_TArray<ImageResource_t> kFrames;
    for (int i = 0; i < 4; ++i)
    {
        kFrames.AddElement(ImageResource_t(IMG_FRAME_1 - i), true);
    }
    CGUIAnimatedImage* pkAnimated =
        new CGUIAnimatedImage(pkPage, 104, 78, 64, 64, false, 200, ObjectHandle_t(802));
    pkAnimated->SetImages(kFrames);
    pkAnimated->SetAutoStart(true);
    CGUIImageStack* pkStack = new CGUIImageStack(pkPage, 188, 78, 64, 64, 700, ObjectHandle_t(803));
    pkStack->SetImages(kFrames);
    Caption(pkPage, 280, 56, 200, "Geometry objects");
    new CGUIGeometryObject(pkPage, 280, 78, 64, 64, 0xFFF0A020u, 0xFF804000u,
                           CGUIGeometryObject::SHAPE_ELLIPSE, 3.0f, true, ObjectHandle_t(804));
    // An open shape is its outline: drawn in the border colour.
    new CGUIGeometryObject(pkPage, 360, 78, 64, 64, 0xFF40A0E0u, 0xFF40A0E0u, CGUIGeometryObject::SHAPE_RING,
                           3.0f, false, ObjectHandle_t(805));

    Caption(pkPage, 20, 170, 760,
            "An animation chain: move, blink, size; the start page's button started it");
    CGUIGeometryObject* pkRunner =
        new CGUIGeometryObject(pkPage, 20, 200, 60, 40, 0xFFE08020u, 0xFFE08020u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(811));
    CGUIGeometryObject* pkBlinker =
        new CGUIGeometryObject(pkPage, 20, 260, 60, 40, 0xFF30C050u, 0xFF30C050u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(812));
    CGUIGeometryObject* pkGrower =
        new CGUIGeometryObject(pkPage, 20, 320, 60, 40, 0xFFC050E0u, 0xFFC050E0u,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(813));
    CGUIAnimationChain* pkChain =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, true);
    CGUIAnimationMove* pkMove =
        new CGUIAnimationMove(pkRunner, Easing_t(1), Easing_t(1), 20, 200, 700, 200, 2000, false, 20);
    pkMove->SetAnimatedObjectID(pkRunner->GetObjectID());
    pkChain->AddAnimation(pkMove, 0);
    CGUIAnimationBlinking* pkBlink = new CGUIAnimationBlinking(pkBlinker, 2000, 250, 250);
    pkBlink->SetAnimatedObjectID(pkBlinker->GetObjectID());
    pkChain->AddAnimation(pkBlink, 0);
    CGUIAnimationSize* pkSize =
        // Grown, it ends 16 px above the buttons below it.
        new CGUIAnimationSize(pkGrower, Easing_t(1), Easing_t(1), 60, 40, 240, 64, false, 2000, 20);
    pkSize->SetAnimatedObjectID(pkGrower->GetObjectID());
    pkChain->AddAnimation(pkSize, 0);
    reChain = pkChain->GetID();
    Button(pkPage, 20, 400, 100, 32, "Stop",
           CmdPtr(new CGUIStopAnimationChainCmd(AnimationHandle_t(0), true)), 814);
    CmdPtr spStart(new CGUILoadAnimationsCmd(Zt_String("A"), true));
    spStart->AddAdditionalCmd(CmdPtr(new CGUIStartAnimationChainCmd(reChain)), false);
    Button(pkPage, 130, 400, 100, 32, "Start", spStart, 815);
    return pkPage;
}

// The wiring pages: each example a caption over a control that does something when
// clicked, held, typed or scrolled. Lamps are a dark disc with a lit one over it that
// commands show and hide; the dark one keeps the lamp's place drawn while it is out.
const unsigned int cuiLampOff = 0xFF404850u;
const unsigned int cuiLampOn = 0xFFFFD040u;

void Lamp(CGUICompositeObject* pkPage, float fX, float fY, int iHolderID, bool bLit)
{
    CGUICompositeObject* pkHolder =
        new CGUICompositeObject(pkPage, fX, fY, 24, 24, ObjectHandle_t(iHolderID));
    new CGUIGeometryObject(pkHolder, 0, 0, 24, 24, cuiLampOff, cuiLampOff, CGUIGeometryObject::SHAPE_ELLIPSE,
                           1.0f, true, ObjectHandle_t(0));
    CGUIGeometryObject* pkLit =
        new CGUIGeometryObject(pkHolder, 0, 0, 24, 24, cuiLampOn, cuiLampOn,
                               CGUIGeometryObject::SHAPE_ELLIPSE, 1.0f, true, ObjectHandle_t(iHolderID + 1));
    pkLit->SetInvisible(!bLit);
}

// Sets an object's visibility (and clears its other states), or with bFlip turns it over.
CmdPtr ShowCmd(int iTargetID, bool bShow, bool bFlip = false)
{
    return CmdPtr(
        new CGUISetObjectStateCmd(ObjectHandle_t(iTargetID), bFlip, false, bFlip || !bShow, false, false));
}

CGUIGeometryObject* Plate(CGUICompositeObject* pkPage, float fX, float fY, float fWidth, float fHeight,
                          unsigned int uiColour, int iID)
{
    return new CGUIGeometryObject(pkPage, fX, fY, fWidth, fHeight, uiColour, uiColour,
                                  CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(iID));
}

CGUICompositeObject* BehavioursPage()
{
    CGUICompositeObject* pkPage = Page("Behaviours: what a click, a hold, a key or the wheel does", 15);

    Caption(pkPage, 20, 52, 370, "Multi-command: point at it to light, leave to put out");
    CGUIBaseButton* pkPoint = Button(pkPage, 20, 76, 160, 36, "Point here", CmdPtr(), 1001);
    CGUIMultiCmdBehaviour* pkMulti = new CGUIMultiCmdBehaviour();
    pkMulti->SetCmdForBehaviour(ShowCmd(1003, true), BehaviourType_t(10));
    pkMulti->SetCmdForBehaviour(ShowCmd(1003, false), BehaviourType_t(11));
    pkPoint->SetBehaviour(pkMulti);
    Lamp(pkPage, 200, 82, 1002, false);

    Caption(pkPage, 410, 52, 370, "Single-command: a double click flips the lamp");
    CGUIBaseButton* pkDouble = Button(pkPage, 410, 76, 160, 36, "Double-click", CmdPtr(), 1011);
    CGUISingleCmdBehaviour* pkSingle = new CGUISingleCmdBehaviour();
    pkSingle->SetCmdForBehaviour(ShowCmd(1013, true, true), BehaviourType_t(2));
    pkDouble->SetBehaviour(pkSingle);
    Lamp(pkPage, 590, 82, 1012, false);

    Caption(pkPage, 20, 136, 760,
            "Hotkeys: L and R click these buttons once the page has the focus (a click on a button, or Tab; "
            "at start the root has it)");
    const float fTrackX = 290.0f;
    const float fTrackEnd = 562.0f;
    Button(pkPage, 20, 160, 120, 36, "L: left",
           CmdPtr(new CGUISetObjectVisualsCmd(
               ObjectHandle_t(1024), true, fTrackX, 164, true, 400, CGUIEasing::EasingType_t(1), false, 0, 0,
               false, 0, CGUIEasing::EasingType_t(0), false, 0, false, 0, CGUIEasing::EasingType_t(0))),
           1021);
    Button(pkPage, 150, 160, 120, 36, "R: right",
           CmdPtr(new CGUISetObjectVisualsCmd(
               ObjectHandle_t(1024), true, fTrackEnd, 164, true, 400, CGUIEasing::EasingType_t(1), false, 0,
               0, false, 0, CGUIEasing::EasingType_t(0), false, 0, false, 0, CGUIEasing::EasingType_t(0))),
           1022);
    Plate(pkPage, fTrackX, 172, fTrackEnd + 28 - fTrackX, 12, 0xFF30507Au, 1023);
    new CGUIGeometryObject(pkPage, fTrackX, 164, 28, 28, 0xFF40C0F0u, 0xFF40C0F0u,
                           CGUIGeometryObject::SHAPE_ELLIPSE, 1.0f, true, ObjectHandle_t(1024));
    CGUIHotkeysBehaviour* pkKeys = new CGUIHotkeysBehaviour(false);
    pkKeys->AddHotKeyMap(GUIKEY_L, 0, false, ObjectHandle_t(1021), false, CmdPtr(), true);
    pkKeys->AddHotKeyMap(GUIKEY_R, 0, false, ObjectHandle_t(1022), false, CmdPtr(), true);
    pkPage->SetBehaviour(pkKeys);

    Caption(pkPage, 20, 220, 370, "Composite: two behaviours on one button flip both lamps");
    CGUIBaseButton* pkBoth = Button(pkPage, 20, 244, 160, 36, "Flip both", CmdPtr(), 1031);
    CGUICompositeBehaviour* pkComposite = new CGUICompositeBehaviour();
    CGUISingleCmdBehaviour* pkFirst = new CGUISingleCmdBehaviour();
    pkFirst->SetCmdForBehaviour(ShowCmd(1033, true, true), BehaviourType_t(0));
    pkComposite->AddBehaviour(pkFirst, false);
    pkComposite->AddBehaviour(
        new CGUIObjectStateBehaviour(ObjectHandle_t(1035), true, false, true, false, false), false);
    pkBoth->SetBehaviour(pkComposite);
    Lamp(pkPage, 200, 250, 1032, false);
    Lamp(pkPage, 234, 250, 1034, true);

    Caption(pkPage, 410, 220, 370, "Object state: a click hides or shows the picture");
    CGUIBaseButton* pkHide = Button(pkPage, 410, 244, 160, 36, "Hide / show", CmdPtr(), 1041);
    pkHide->SetBehaviour(new CGUIObjectStateBehaviour(ObjectHandle_t(1042), true, false, true, false, false));
    new CGUIImage(pkPage, 590, 238, 48, 48, ImageResource_t(IMG_PICTURE), false, ObjectHandle_t(1042));

    Caption(pkPage, 20, 304, 370, "Auto-repeat: hold the track; clicks repeat every 0.1 s");
    Plate(pkPage, 20, 328, 300, 24, 0xFFE8EEF6u, 1052);
    CGUIBaseSlider* pkHeld = new CGUIBaseSlider(pkPage, 20, 328, 300, 24, 0, 0, 100, 1, CGUIRange::Base_t(0),
                                                CGUICommonEnums::Orientation_t(0), ObjectHandle_t(1051));
    // Each click pages the knob towards the click, here the middle of the track.
    pkHeld->SetSliderMode(CGUIBaseSlider::SLIDER_MODE_PAGE);
    pkHeld->SetScrollDistance(5);
    pkHeld->SetBehaviour(new CGUIAutoRepeatBehaviour(false, 500, 100));

    Caption(pkPage, 410, 304, 370, "Tab switch: each button shows its own panel");
    const char* const apcPanels[3] = {"Red", "Green", "Blue"};
    const unsigned int auiPanels[3] = {0xFFD04040u, 0xFF40B050u, 0xFF4060D0u};
    CGUICompositeObject* pkPanels = new CGUICompositeObject(pkPage, 650, 324, 120, 56, ObjectHandle_t(1064));
    for (int i = 0; i < 3; ++i)
    {
        CGUIBaseButton* pkTab = Button(pkPage, 410.0f + 78.0f * static_cast<float>(i), 330, 72, 32,
                                       apcPanels[i], CmdPtr(), 1061 + i);
        pkTab->SetBehaviour(new CGUITabSwitchBehaviour(ObjectHandle_t(1064), ObjectHandle_t(1065 + i)));
        Plate(pkPanels, 0, 0, 120, 56, auiPanels[i], 1065 + i)->SetInvisible(i != 0);
    }

    Caption(pkPage, 20, 388, 370, "Object visuals: Move sets place, size and alpha; Back");
    CGUIBaseButton* pkMove = Button(pkPage, 20, 412, 90, 32, "Move", CmdPtr(), 1071);
    pkMove->SetBehaviour(
        new CGUIObjectVisualsBehaviour(ObjectHandle_t(1073), true, 330, 418, true, 60, 24, true, 110));
    CGUIBaseButton* pkBack = Button(pkPage, 116, 412, 90, 32, "Back", CmdPtr(), 1072);
    pkBack->SetBehaviour(
        new CGUIObjectVisualsBehaviour(ObjectHandle_t(1073), true, 230, 410, true, 40, 40, true, 255));
    Plate(pkPage, 230, 410, 40, 40, 0xFFF08030u, 1073);

    Caption(pkPage, 410, 388, 370, "Multitouch: wheel over the square: 1 px a notch; Shift: sideways");
    Plate(pkPage, 410, 410, 370, 56, 0xFF283848u, 1081);
    CGUIGeometryObject* pkTouched = Plate(pkPage, 576, 422, 32, 32, 0xFFC050E0u, 1082);
    // A wheel notch counts as a pixel, as a two-finger scroll's pixels do, so the square moves
    // out from under a still pointer after a few dozen notches (a pinch would resize it with the
    // other gesture type).
    pkTouched->SetBehaviour(
        new CGUIMultitouchBehaviour(CGUIMultitouchBehaviour::MultitouchType_t(1), false, 0.0f));
    return pkPage;
}

// The dialog that the Commands page's load-dialog command puts on the page.
CGUICompositeObject* MessageDialog()
{
    CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(nullptr, 250, 150, 300, 150,
                                                       Zt_String("Loaded from the file PMD. OK deletes me."),
                                                       false, ObjectHandle_t(1151));
    pkBox->SetTextFont(ceFont);
    pkBox->SetButtonFont(ceFont);
    return pkBox;
}

CGUICompositeObject* CommandsPage()
{
    CGUICompositeObject* pkPage = Page("Commands: what a button can run", 16);
    typedef CGUIEasing::EasingType_t Easing_t;

    Caption(pkPage, 20, 52, 370, "Load dialog: a message box from file PMD; OK closes it");
    Button(pkPage, 20, 76, 140, 36, "Message",
           CmdPtr(new CGUILoadDialogCmd(Zt_String("PMD"), cePage, ObjectHandle_t(0))), 1101);

    Caption(pkPage, 410, 52, 370, "Play sound: sound 1 of the sounds list, beep.wav");
    Button(pkPage, 410, 76, 140, 36, "Beep", CmdPtr(new CGUIPlaybackSoundCmd(SoundResource_t(ciSound))),
           1111);

    Caption(pkPage, 20, 150, 370, "Set object state: hides or shows a group, children too");
    Button(pkPage, 20, 174, 140, 36, "Group", ShowCmd(1122, true, true), 1121);
    CGUICompositeObject* pkGroup = new CGUICompositeObject(pkPage, 180, 174, 112, 36, ObjectHandle_t(1122));
    for (int i = 0; i < 3; ++i)
    {
        new CGUIGeometryObject(pkGroup, 38.0f * static_cast<float>(i), 2, 32, 32, 0xFF40C070u, 0xFF40C070u,
                               CGUIGeometryObject::SHAPE_ELLIPSE, 1.0f, true, ObjectHandle_t(1123 + i));
    }

    Caption(pkPage, 410, 150, 370, "Switch resource sets: image list I2, then back to I");
    Button(pkPage, 410, 174, 90, 36, "Set I2",
           CmdPtr(new CGUISwitchResourceSetsCmd(RESOURCETYPE_IMAGES, Zt_String("I2"))), 1131);
    Button(pkPage, 506, 174, 90, 36, "Set I",
           CmdPtr(new CGUISwitchResourceSetsCmd(RESOURCETYPE_IMAGES, Zt_String("I"))), 1132);
    new CGUIImage(pkPage, 620, 168, 48, 48, ImageResource_t(IMG_PICTURE), false, ObjectHandle_t(1133));

    Caption(pkPage, 20, 248, 370, "Set object visuals: animates place, size and alpha");
    const struct
    {
        const char* m_pcLabel;
        float m_afPlace[4];
        unsigned char m_ucAlpha;
    } akVisuals[2] = {{"Go", {300, 280, 80, 24}, 110}, {"Back", {190, 270, 40, 40}, 255}};
    for (int i = 0; i < 2; ++i)
    {
        const float* pfPlace = akVisuals[i].m_afPlace;
        Button(pkPage, 20.0f + 76.0f * static_cast<float>(i), 272, 70, 36, akVisuals[i].m_pcLabel,
               CmdPtr(new CGUISetObjectVisualsCmd(ObjectHandle_t(1143), true, pfPlace[0], pfPlace[1], true,
                                                  600, Easing_t(1), true, pfPlace[2], pfPlace[3], true, 600,
                                                  Easing_t(1), true, akVisuals[i].m_ucAlpha, true, 600,
                                                  Easing_t(1))),
               1141 + i);
    }
    Plate(pkPage, 190, 270, 40, 40, 0xFFF08030u, 1143);

    Caption(pkPage, 410, 248, 370, "Delay: the lamp flips one second after the click");
    CmdPtr spDelay(new CGUIDelayCmd(1000));
    spDelay->AddAdditionalCmd(ShowCmd(1163, true, true), false);
    Button(pkPage, 410, 272, 140, 36, "In 1 s", spDelay, 1161);
    Lamp(pkPage, 570, 278, 1162, false);

    Caption(
        pkPage, 20, 346, 760,
        "Call the application: an application's own root answers it in its DoCallAPI; the Tamsel program's "
        "root logs:");
    Button(pkPage, 20, 370, 140, 36, "Call",
           CmdPtr(new CGUICallAPICmd(Zt_String("Hello"), Zt_String("gallery"))), 1171);
    CGUIBaseTextField* pkLogged = new CGUIBaseTextField(
        pkPage, 180, 370, 600, 36,
        Zt_String("INFO: CallApplicationAPI called with unknown API: Hello and Param: gallery"), false,
        0xFFE4ECF4u, ObjectHandle_t(1172));
    Style(pkLogged->GetText(), ceSmallFont);
    InsetText(pkLogged->GetText(), 8, 0);
    pkLogged->GetText()->SetAlignedVertical(CGUIText::ALIGNED_VCENTER);
    return pkPage;
}

CGUICompositeObject* DataPoolPage()
{
    CGUICompositeObject* pkPage = Page("Data pool: one value shared, set and tested", 17);
    const CGUIRange::Base_t eBase = CGUIRange::Base_t(0);
    Caption(
        pkPage, 20, 52, 760,
        "One data-pool entry (1) binds the slider, the gauge and the bar: drag the slider and they follow");
    new CGUISlider(pkPage, 20, 90, 300, 24, 30, 0, 100, 1, eBase, CGUICommonEnums::Orientation_t(0),
                   ObjectHandle_t(1201));
    // Angles count clockwise from the left: 0 at eight o'clock, 50 up, 100 at four o'clock.
    CGUIGauge* pkGauge = new CGUIGauge(pkPage, 360, 72, 120, 120, 0, 100, -30.0f, 210.0f,
                                       ImageResource_t(IMG_DIAL), 48.0f, ObjectHandle_t(1202));
    pkGauge->SetNeedleColor(0xFFE04020u);
    new CGUIProgressBar(pkPage, 20, 134, 300, 20, ObjectHandle_t(1203));

    Caption(pkPage, 20, 210, 760, "Set data pool: each button writes its value into entry 1");
    const int aiValues[3] = {0, 50, 100};
    for (int i = 0; i < 3; ++i)
    {
        const std::string kLabel = std::to_string(aiValues[i]);
        Button(pkPage, 20.0f + 90.0f * static_cast<float>(i), 234, 80, 36, kLabel.c_str(),
               CmdPtr(new CGUISetDataPoolCmd(ceSharedValue, CGUIValue(aiValues[i]), 0, 0)), 1211 + i);
    }

    Caption(pkPage, 20, 290, 760,
            "Conditional: the box writes entry 2; behaviours on the box and on the lamp test it for 1 and 0");
    CGUICheckBox* pkCheck = new CGUICheckBox(pkPage, 20, 316, 24, 24, false, ObjectHandle_t(1231));
    Lamp(pkPage, 60, 316, 1232, false);
    const struct
    {
        CGUIObject* m_pkObject;
        int m_iValue;
        bool m_bShow;
    } akTests[2] = {{pkCheck, 1, true}, {pkPage->GetObjectByID(ObjectHandle_t(1232), false), 0, false}};
    for (const auto& rkTest : akTests)
    {
        CGUIConditionalBehaviour* pkTest = new CGUIConditionalBehaviour();
        pkTest->SetDataPoolID(ceCheckValue);
        pkTest->SetIndex(0, 0);
        pkTest->SetOperation(CGUIConditionalBehaviour::Operation_t(2));
        pkTest->SetValue(CGUIValue(rkTest.m_iValue));
        pkTest->SetCommand(ShowCmd(1233, rkTest.m_bShow));
        rkTest.m_pkObject->SetBehaviour(pkTest);
    }

    Caption(pkPage, 20, 370, 760,
            "Toggle: clicks alternate between its True command (lamp on) and its False one (off)");
    CGUIBaseButton* pkToggle = Button(pkPage, 20, 394, 140, 36, "Toggle", CmdPtr(), 1241);
    CGUIToggleBehaviour* pkFlip = new CGUIToggleBehaviour();
    pkFlip->SetTrueCommand(ShowCmd(1243, true));
    pkFlip->SetFalseCommand(ShowCmd(1243, false));
    pkToggle->SetBehaviour(pkFlip);
    Lamp(pkPage, 180, 400, 1242, false);
    return pkPage;
}

// A coloured block of the layouts page, edged in the ground's colour so that blocks side
// by side show apart.
CGUIGeometryObject* Chip(CGUICompositeObject* pkParent, float fX, float fY, float fWidth, float fHeight,
                         unsigned int uiColour)
{
    return new CGUIGeometryObject(pkParent, fX, fY, fWidth, fHeight, uiColour, cuiGround,
                                  CGUIGeometryObject::SHAPE_RECTANGLE, 2.0f, true, ObjectHandle_t(0));
}

// A split container whose bar, dragged sideways, resizes the two panes that follow.
CGUISplitContainer* SideBySide(CGUICompositeObject* pkPage, float fX, float fY, int iID)
{
    CGUISplitContainer* pkSplit = new CGUISplitContainer(pkPage, fX, fY, 370, 124, ObjectHandle_t(iID));
    pkSplit->SetHandleOrientation(CGUICommonEnums::ORIENTATION_VERTICAL);
    pkSplit->SetHandleSize(8.0f);
    pkSplit->SetHandleEnlarge(4);
    pkSplit->SetHandleColor(0xFFFFFFFFu, 0xFFFFD000u);
    return pkSplit;
}

// A pane of a split container on a plate that a percentage layouter keeps as large as the pane.
CGUICompositeObject* Pane(CGUICompositeObject* pkSplit, unsigned int uiColour, int iID)
{
    CGUICompositeObject* pkPane = new CGUICompositeObject(pkSplit, 0, 0, 10, 10, ObjectHandle_t(iID));
    new CGUILayouterPercentage(Chip(pkPane, 0, 0, 10, 10, uiColour), 0.0f, 0.0f, 1.0f, 1.0f);
    return pkPane;
}

// Children arranged by a group layouter that first takes the whole pane.
CGUICompositeObject* Arranged(CGUICompositeObject* pkPane, int iID, unsigned int uiCount, float fWidth,
                              float fHeight)
{
    CGUICompositeObject* pkGroup = new CGUICompositeObject(pkPane, 0, 0, 10, 10, ObjectHandle_t(iID));
    static const unsigned int s_auiColours[4] = {0xFFF0A020u, 0xFF40C070u, 0xFF3A78C8u, 0xFFE05060u};
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        Chip(pkGroup, 0, (124 - fHeight) / 2, fWidth + 8.0f * static_cast<float>(i % 3), fHeight,
             s_auiColours[i % 4]);
    }
    return pkGroup;
}

// A dialog of its own, shown inside the layouts page by a fragment container.
CGUICompositeObject* FragmentDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 370, 124, ObjectHandle_t(960));
    new CGUIGeometryObject(pkDialog, 0, 0, 370, 124, 0xFFE8EEF6u, 0xFF3A78C8u,
                           CGUIGeometryObject::SHAPE_RECTANGLE, 3.0f, true, ObjectHandle_t(961));
    CGUIBaseTextField* pkText = new CGUIBaseTextField(
        pkDialog, 16, 12, 340, 28, Zt_String("This is dialog PF."), false, 0u, ObjectHandle_t(962));
    Style(pkText->GetText());
    new CGUIBaseCheckBox(pkDialog, 16, 52, 28, 28, false, ObjectHandle_t(963));
    CGUIBaseTextField* pkLabel =
        new CGUIBaseTextField(pkDialog, 54, 52, 300, 28, Zt_String("Its controls work as on a page."), false,
                              0u, ObjectHandle_t(964));
    Style(pkLabel->GetText());
    pkLabel->GetText()->SetAlignedVertical(CGUIText::ALIGNED_VCENTER);
    return pkDialog;
}

CGUICompositeObject* LayoutsPage()
{
    typedef CGUILayouterAlignToParent Align_t;
    // A cross fade of the two pages' pictures: a page coming in over this one while it is
    // still drawn would pass under layer 1, which lies over all that is drawn on the screen.
    CGUICompositeObject* pkPage = Page("Layouters; fragment, layer and centre focus containers", 0);

    Caption(pkPage, 20, 50, 370, "Drag the bar: aligned to the parent (left), percentage (right)");
    CGUISplitContainer* pkShares = SideBySide(pkPage, 20, 70, 901);
    CGUICompositeObject* pkAligned = Pane(pkShares, 0xFF2C3E50u, 902);
    const struct
    {
        Align_t::HorizontalAlignment_t m_eHorizontal;
        Align_t::VerticalAlignment_t m_eVertical;
        float m_fSize;
        unsigned int m_uiColour;
    } akAligned[] = {
        {Align_t::HORIZONTAL_ALIGNMENT_CENTER, Align_t::VERTICAL_ALIGNMENT_CENTER, 40, 0xFFF0A020u},
        {Align_t::HORIZONTAL_ALIGNMENT_RIGHT, Align_t::VERTICAL_ALIGNMENT_TOP, 24, 0xFF40C070u},
        {Align_t::HORIZONTAL_ALIGNMENT_RIGHT, Align_t::VERTICAL_ALIGNMENT_BOTTOM, 24, 0xFFE05060u}};
    for (const auto& rkAligned : akAligned)
    {
        CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(
            Chip(pkAligned, 0, 0, rkAligned.m_fSize, rkAligned.m_fSize, rkAligned.m_uiColour));
        pkAlign->SetAlignment(rkAligned.m_eHorizontal, rkAligned.m_eVertical);
    }
    CGUICompositeObject* pkShared = Pane(pkShares, 0xFF34495Eu, 903);
    new CGUILayouterPercentage(Chip(pkShared, 0, 0, 10, 10, 0xFF3A78C8u), 0.1f, 0.15f, 0.8f, 0.3f);
    new CGUILayouterPercentage(Chip(pkShared, 0, 0, 10, 10, 0xFFF0D040u), 0.1f, 0.55f, 0.4f, 0.3f);
    pkShares->SetHandlePosition(185.0f);

    Caption(pkPage, 410, 50, 370, "Drag the bar: a grid re-cuts its cells, a list re-wraps its rows");
    CGUISplitContainer* pkGroups = SideBySide(pkPage, 410, 70, 911);
    CGUICompositeObject* pkCells = Arranged(Pane(pkGroups, 0xFF2C3E50u, 912), 913, 6, 24, 24);
    new CGUILayouterGrid(pkCells, 2, 3, false, true);
    CGUICompositeObject* pkRows = Arranged(Pane(pkGroups, 0xFF34495Eu, 914), 915, 9, 24, 24);
    new CGUILayouterList(pkRows, CGUILayoutHelper::LIST_ROWS, true);
    pkGroups->SetHandlePosition(185.0f);

    Caption(pkPage, 20, 206, 370, "Drag the bar: reposition; layer 1 (right), clear where empty");
    CGUISplitContainer* pkStacks = SideBySide(pkPage, 20, 226, 921);
    CGUICompositeObject* pkStacked = Arranged(Pane(pkStacks, 0xFF2C3E50u, 922), 923, 4, 16, 40);
    CGUILayouterReposition* pkReposition =
        new CGUILayouterReposition(pkStacked, CGUILayoutHelper::REPOSITION_RIGHT, 6.0f, true);
    pkReposition->SetBorderSpace(8.0f);
    pkReposition->SetResizeObject(false);
    // Drawn into display layer 1 of the configuration, which the program lays over the page.
    CGUILayerContainer* pkLayered = new CGUILayerContainer(pkStacks, 0, 0, 10, 10, ObjectHandle_t(924));
    pkLayered->SetLayerID(1);
    new CGUIImage(pkLayered, 0, 0, 400, 480, ImageResource_t(IMG_CONTENT), false, ObjectHandle_t(925));
    pkStacks->SetHandlePosition(200.0f);

    Caption(pkPage, 410, 206, 370, "Fragment container: dialog PF, cut at its edges; click its box");
    CGUIFragmentContainer* pkFragment =
        new CGUIFragmentContainer(pkPage, 410, 226, 370, 124, ObjectHandle_t(931));
    pkFragment->SetFragmentName(Zt_String("PF"));

    Caption(pkPage, 20, 362, 760,
            "Centre focus: click a tile or drag the row; the focussed tile glides to the middle");
    CGUICompositeObject* pkWindow = new CGUICompositeObject(pkPage, 20, 382, 760, 84, ObjectHandle_t(941));
    Chip(pkWindow, 0, 0, 760, 84, 0xFF2C3E50u);
    // Tile 5 starts in the middle.
    CGUICenterFocusContainer* pkRow =
        new CGUICenterFocusContainer(pkWindow, -120, 0, 1000, 84, 380, 42, ObjectHandle_t(942));
    for (int i = 0; i < 9; ++i)
    {
        const char acLabel[2] = {static_cast<char>('1' + i), '\0'};
        // Picture buttons: their focussed look marks the tile that the row centres.
        CGUIButton* pkTile = new CGUIButton(pkRow, 10.0f + 110.0f * static_cast<float>(i), 12, 100, 60,
                                            Zt_String(acLabel), CmdPtr(), ObjectHandle_t(951 + i));
        pkTile->SetBlitType(CGUIButton::BLIT_NINEPATCH);
        Style(pkTile->GetLabel());
    }
    return pkPage;
}

struct Family_t
{
    const char* m_pcLabel;
    const char* m_pcFile;
    int m_iTransition;
};

// The families in the order of the start page; the transitions differ page by page.
const Family_t akFamilies[] = {
    {"Buttons", "PB", 4},    {"Values", "PV", 5},      {"Text", "PX", 6},       {"Lists", "PL", 7},
    {"Containers", "PC", 8}, {"Data", "PD", 9},        {"Keyboards", "PK", 10}, {"Animations", "PA", 11},
    {"Layout", "PY", 0},     {"Behaviours", "PE", 15}, {"Commands", "PM", 16},  {"Data pool", "PN", 17},
};

CGUICompositeObject* StartPage(AnimationHandle_t eChain)
{
    CGUICompositeObject* pkPage = Ground();
    // The title comes from the language file.
    CGUIBaseTextField* pkTitle =
        new CGUIBaseTextField(pkPage, 20, 6, 560, 32, TextResource_t(1), false, 0u, ObjectHandle_t(13));
    Style(pkTitle->GetText());
    pkTitle->GetText()->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    pkTitle->GetText()->SetAligned(CGUIText::ALIGNED_VCENTER, CGUIText::ALIGNED_LEFT);
    Button(pkPage, 700, 6, 90, 32, "Quit", CmdPtr(new CGUIQuitCmd()), 14);
    for (unsigned int i = 0; i < sizeof(akFamilies) / sizeof(akFamilies[0]); ++i)
    {
        const Family_t& rkFamily = akFamilies[i];
        CmdPtr spOpen = GoTo(rkFamily.m_iTransition, rkFamily.m_pcFile);
        if (std::strcmp(rkFamily.m_pcFile, "PA") == 0)
        {
            CmdPtr spLoad(new CGUILoadAnimationsCmd(Zt_String("A"), true));
            spLoad->AddAdditionalCmd(CmdPtr(new CGUIStartAnimationChainCmd(eChain)), false);
            spOpen->AddAdditionalCmd(spLoad, false);
        }
        // Three columns of four rows.
        Button(pkPage, 40.0f + 250.0f * static_cast<float>(i % 3), 64.0f + 92.0f * static_cast<float>(i / 3),
               220, 70, rkFamily.m_pcLabel, spOpen, 20 + static_cast<int>(i));
    }
    return pkPage;
}

void RegisterResources(CGUIResourceManager& rkResources)
{
    for (const Picture_t& rkPicture : Pictures())
    {
        for (int iID : rkPicture.m_kIDs)
        {
            rkResources.RegisterImageResource(Zt_String(rkPicture.m_pcFile), ImageResource_t(iID), false);
        }
    }
    rkResources.RegisterFontResource(Zt_String("DejaVuSans.ttf"), ceFont, 16, CFntWrap::GUIFont_t(0), false);
    rkResources.RegisterFontResource(Zt_String("DejaVuSans.ttf"), ceSmallFont, 11, CFntWrap::GUIFont_t(0),
                                     false);
    // The first fonts after the built-in ones, in the order of their constants.
    rkResources.KeepDynamicFonts(true);
    const bool bFontsInPlace =
        rkResources.RegisterDynamicFont(Zt_String("DejaVuSans-Bold.ttf"), 16, CFntWrap::GUIFont_t(0),
                                        false) == ceBoldFont &&
        rkResources.RegisterDynamicFont(Zt_String("DejaVuSans-Oblique.ttf"), 16, CFntWrap::GUIFont_t(0),
                                        false) == ceItalicFont &&
        rkResources.RegisterDynamicFont(Zt_String("DejaVuSans-BoldOblique.ttf"), 16, CFntWrap::GUIFont_t(0),
                                        false) == ceBoldItalicFont;
    if (!bFontsInPlace)
    {
        std::fprintf(stderr, "tamsel_gallery_gen: the rich text's fonts did not get their IDs\n");
        std::exit(1);
    }
    // The first sound after the dummy one: a sound list holds no built-in sounds to take.
    rkResources.KeepDynamicSounds(true);
    if (rkResources.RegisterDynamicSound(Zt_String("beep.wav"), false) != SoundResource_t(ciSound))
    {
        std::fprintf(stderr, "tamsel_gallery_gen: the sound did not get its ID\n");
        std::exit(1);
    }
    rkResources.RegisterGeneralResource(Zt_String("clip.avi"), GeneralResource_t(GEN_CLIP), false);
    rkResources.RegisterGeneralResource(Zt_String("keyboard_layout.xml"),
                                        GeneralResource_t(GEN_KEYBOARD_LAYOUT), false);
}

int WriteDescriptions(const std::string& kDir, const std::string& kLayoutPath)
{
    // The objects measure through the wrappers; no window is shown.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    CGfxEnvSDL2::CreateInstance(CGfxEnv::SURFACEMODE_SOFTWARE, CGUICommonEnums::IMAGETYPE_ARGB32, 800, 480, 0,
                                false);
    CGUIComponentManager& rkServices = CGUIComponentManager::GetInstance();
    if (!rkServices.HasGfxEnv())
    {
        std::fprintf(stderr, "tamsel_gallery_gen: no graphics environment\n");
        return 1;
    }
    rkServices.GetGfxEnv().InitLayers();
    CGfxWrapVorb::CreateInstance(&rkServices.GetGfxEnv());
    CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
    // The sounds list is kept by the sound wrapper, which plays nothing here.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CSndWrapSDL::CreateInstance();
    CGUI* pkRoot = new CGUI(0, 0, 800, 480, ObjectHandle_t(0));
    CGUIFactoryManager::CreateInstance();
    CGUIStreamWriterXML kWriter;
    CGUIResourceManager& rkResources = rkServices.GetResourceManager();
    RegisterResources(rkResources);
    // Controls made here take the theme's pictures as their standard images.
    rkServices.GetProperties().SetGlobalBoolProperty(GlobalProperty_t(-1), true);
    // The drawn sliders' knobs, large enough to take hold of.
    rkServices.GetProperties().SetGlobalIntegerProperty(GlobalProperty_t(-3), 20);
    // The text colour of the labels that controls make themselves (a message box's button).
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-16), 0xFF102030u);
    // The drawn buttons' colours.
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-13), 0xFFB8C8DCu);
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-12), 0xFF6C8CB4u);
    rkServices.GetProperties().SetGlobalColorProperty(GlobalProperty_t(-11), 0xFFD8E4F0u);
    CGUILocalisationHandler& rkTexts = rkServices.GetLocalisationHandler();
    rkTexts.SetNOFLocalisationTexts(2);
    rkTexts.SetText(TextResource_t(1), Zt_String("Tamsel gallery"), false);

    bool bOK = true;
    AnimationHandle_t eChain = AnimationHandle_t(0);
    CGUICompositeObject* pkAnimations = AnimationsPage(eChain);
    CGUIAnimationHandler& rkAnimations = rkServices.GetAnimationHandler();
    bOK = rkAnimations.WriteAnimationsToFile(Zt_String((kDir + "/animations_A.xml").c_str())) && bOK;
    rkAnimations.RemoveAllAnimationChains();
    rkAnimations.RemoveAllAnimations();
    rkServices.GetProperties().SetGlobalBoolProperty(GlobalProperty_t(-1), true);
    const struct
    {
        const char* m_pcFile;
        CGUICompositeObject* m_pkPage;
    } akPages[] = {{"G", StartPage(eChain)}, {"PB", ButtonsPage()},
                   {"PV", ValuesPage()},     {"PX", TextPage()},
                   {"PL", ListsPage()},      {"PC", ContainersPage()},
                   {"PD", DataPage()},       {"PK", KeyboardsPage(kLayoutPath, bOK)},
                   {"PA", pkAnimations},     {"PY", LayoutsPage()},
                   {"PF", FragmentDialog()}, {"PE", BehavioursPage()},
                   {"PM", CommandsPage()},   {"PMD", MessageDialog()},
                   {"PN", DataPoolPage()}};
    for (const auto& rkPage : akPages)
    {
        rkResources.WriteDialogToFile(Zt_String((kDir + "/" + rkPage.m_pcFile + ".xml").c_str()),
                                      rkPage.m_pkPage);
        delete rkPage.m_pkPage;
    }
    // The standard images were for making the pages: loading reads each control's own.
    rkServices.GetProperties().SetGlobalBoolProperty(GlobalProperty_t(-1), false);
    bOK = rkResources.WriteImageResourcesToFile(Zt_String((kDir + "/images_I.xml").c_str())) &&
          rkResources.WriteFontResourcesToFile(Zt_String((kDir + "/fonts_F.xml").c_str())) &&
          rkResources.WriteSoundResourcesToFile(Zt_String((kDir + "/sounds_S.xml").c_str())) &&
          rkResources.WriteGeneralResourcesToFile(Zt_String((kDir + "/other_resources_G.xml").c_str())) &&
          bOK;
    // The second image list, which the Commands page switches to and back.
    rkResources.RegisterImageResource(Zt_String("picture_alt.png"), ImageResource_t(IMG_PICTURE), false);
    bOK = rkResources.WriteImageResourcesToFile(Zt_String((kDir + "/images_I2.xml").c_str())) && bOK;
    // A text whose font is not registered takes this one: font 0 has no file and would draw nothing.
    rkServices.GetProperties().SetGlobalIntegerProperty(cePropDefaultFont, static_cast<int>(ceFont));
    rkServices.GetProperties().WriteGlobalPropertiesToFile(Zt_String((kDir + "/properties_P.xml").c_str()));
    bOK = rkTexts.WriteLocalisationFile(Zt_String((kDir + "/gallery.lng").c_str())) && bOK;
    WriteDataPool(kDir);
    CGUIFactoryManager::DeleteInstance();
    delete pkRoot;
    CSndWrap::DeleteInstance();
    CFntWrap::DeleteInstance();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    if (!bOK)
    {
        std::fprintf(stderr, "tamsel_gallery_gen: could not write every description file into %s\n",
                     kDir.c_str());
    }
    return bOK ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "images") == 0)
    {
        const std::string kDir = argv[2];
        // The keyboard layout is written with the framework's XML writer.
        const int iCode = WriteImages(kDir);
        const bool bLayout = examplefiles::WriteKeyboardLayout(kDir + "/keyboard_layout.xml");
        if (!bLayout)
        {
            std::fprintf(stderr, "tamsel_gallery_gen: could not write the keyboard layout\n");
        }
        return iCode != 0 || !bLayout ? 1 : 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "descriptions") == 0)
    {
        return WriteDescriptions(argv[2], argv[3]);
    }
    std::fprintf(stderr, "Usage: tamsel_gallery_gen images OUTDIR | descriptions OUTDIR KEYBOARD_LAYOUT\n");
    return 2;
}
