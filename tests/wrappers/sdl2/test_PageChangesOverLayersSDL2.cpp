#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/images/CGUIGeometryObject.h"
#include "core/CGUI.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUITimer.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/animations/CGUIAnimationHandler.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
#include "dynamics/commands/CGUISetObjectVisualsCmd.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/transitions/CGUITransitionBase.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "support/FactoryTestSupport.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/sdl2/ScreenSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace
{
const unsigned int cuiWidth = 120;
const unsigned int cuiHeight = 80;
const unsigned int cuiLayer = 1;
const unsigned int cuiTime = 160;
const uint32_t cuiBackdrop = 0xFF404040u;
const uint32_t cuiSourceColor = 0xFFC02020u;
const uint32_t cuiDestinationColor = 0xFF2040C0u;
const uint32_t cuiBoxColor = 0xFF20C040u;
const uint32_t cuiBoxMarkColor = 0xFFF0E020u;

const ImageResource_t ceMark = ImageResource_t(-60);
const unsigned int cuiMarkSize = 18;

// The box's mark as a picture decoded with its mask, stretched a little as a dial is.
class CPictureMark : public CGUIObject
{
public:
    explicit CPictureMark(CGUICompositeObject* pkParent, float fX = 10.0f, float fY = 5.0f)
        : CGUIObject(pkParent, fX, fY, 20.0f, 20.0f, ObjectHandle_t(0))
    {
    }
    bool DoDraw() override
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(ceMark, GetCurrentScreenRect(), true,
                                                                    255);
        return true;
    }
};

// Which page holds a box in the display layer.
enum LayerOn_t
{
    ON_SOURCE,
    ON_DESTINATION,
    ON_BOTH
};

const char* NameOf(LayerOn_t eOn)
{
    return eOn == ON_SOURCE        ? "layer on the page left"
           : eOn == ON_DESTINATION ? "layer on the page entered"
                                   : "layer on both pages";
}

typedef std::vector<unsigned int> Frame_t;

struct Rgb_t
{
    float r;
    float g;
    float b;
};

Rgb_t RgbOf(uint32_t uiColor)
{
    return Rgb_t{static_cast<float>((uiColor >> 16) & 0xFFu), static_cast<float>((uiColor >> 8) & 0xFFu),
                 static_cast<float>(uiColor & 0xFFu)};
}

Rgb_t Minus(const Rgb_t& kOne, const Rgb_t& kOther)
{
    return Rgb_t{kOne.r - kOther.r, kOne.g - kOther.g, kOne.b - kOther.b};
}

float Dot(const Rgb_t& kOne, const Rgb_t& kOther)
{
    return kOne.r * kOther.r + kOne.g * kOther.g + kOne.b * kOther.b;
}

// The squared distance of the colour from the mixes of kA and kB.
float SquaredDistanceToMixes(const Rgb_t& kP, const Rgb_t& kA, const Rgb_t& kB)
{
    const Rgb_t kEdge = Minus(kB, kA);
    const float fLength = Dot(kEdge, kEdge);
    float fT = fLength > 0.0f ? Dot(Minus(kP, kA), kEdge) / fLength : 0.0f;
    fT = fT < 0.0f ? 0.0f : (fT > 1.0f ? 1.0f : fT);
    const Rgb_t kOff = Minus(kP, Rgb_t{kA.r + fT * kEdge.r, kA.g + fT * kEdge.g, kA.b + fT * kEdge.b});
    return Dot(kOff, kOff);
}

// The same for the mixes of three colours: inside the triangle they span, or on its edges.
float SquaredDistanceToMixes(const Rgb_t& kP, const Rgb_t& kA, const Rgb_t& kB, const Rgb_t& kC)
{
    const Rgb_t kE0 = Minus(kB, kA);
    const Rgb_t kE1 = Minus(kC, kA);
    const Rgb_t kD = Minus(kP, kA);
    const float fA = Dot(kE0, kE0);
    const float fB = Dot(kE0, kE1);
    const float fC = Dot(kE1, kE1);
    const float fDet = fA * fC - fB * fB;
    if (fDet > 1e-3f)
    {
        const float fS = (fC * Dot(kD, kE0) - fB * Dot(kD, kE1)) / fDet;
        const float fT = (fA * Dot(kD, kE1) - fB * Dot(kD, kE0)) / fDet;
        if (fS >= 0.0f && fT >= 0.0f && fS + fT <= 1.0f)
        {
            const Rgb_t kOff =
                Minus(kD, Rgb_t{fS * kE0.r + fT * kE1.r, fS * kE0.g + fT * kE1.g, fS * kE0.b + fT * kE1.b});
            return Dot(kOff, kOff);
        }
    }
    return std::min({SquaredDistanceToMixes(kP, kA, kB), SquaredDistanceToMixes(kP, kB, kC),
                     SquaredDistanceToMixes(kP, kC, kA)});
}

// Whether the colour lies in the tetrahedron the four span.
bool IsInside(const Rgb_t& kP, const Rgb_t& kA, const Rgb_t& kB, const Rgb_t& kC, const Rgb_t& kD)
{
    const Rgb_t kE[3] = {Minus(kB, kA), Minus(kC, kA), Minus(kD, kA)};
    const Rgb_t kQ = Minus(kP, kA);
    // Cramer's rule for kQ = s kE0 + t kE1 + u kE2.
    auto Det = [](const Rgb_t& kX, const Rgb_t& kY, const Rgb_t& kZ)
    {
        return kX.r * (kY.g * kZ.b - kY.b * kZ.g) - kY.r * (kX.g * kZ.b - kX.b * kZ.g) +
               kZ.r * (kX.g * kY.b - kX.b * kY.g);
    };
    const float fDet = Det(kE[0], kE[1], kE[2]);
    if (std::fabs(fDet) < 1.0f)
    {
        return false;
    }
    const float fS = Det(kQ, kE[1], kE[2]) / fDet;
    const float fT = Det(kE[0], kQ, kE[2]) / fDet;
    const float fU = Det(kE[0], kE[1], kQ) / fDet;
    return fS >= 0.0f && fT >= 0.0f && fU >= 0.0f && fS + fT + fU <= 1.0f;
}

// Whether the pixel is, up to rounding, one of the colours or a mix of them: a point of their
// convex hull, which the tetrahedra of four of them fill and the triangles of three bound.
bool IsAMixOf(uint32_t uiPixel, const std::vector<uint32_t>& kColors)
{
    const float fTolerance = 6.0f;
    const Rgb_t kP = RgbOf(uiPixel);
    std::vector<Rgb_t> kRgb;
    for (uint32_t uiColor : kColors)
    {
        kRgb.push_back(RgbOf(uiColor));
    }
    const size_t n = kRgb.size();
    for (size_t i = 0; i < n; ++i)
    {
        for (size_t j = i; j < n; ++j)
        {
            for (size_t k = j; k < n; ++k)
            {
                if (SquaredDistanceToMixes(kP, kRgb[i], kRgb[j], kRgb[k]) <= fTolerance * fTolerance)
                {
                    return true;
                }
                for (size_t l = k + 1; l < n; ++l)
                {
                    if (IsInside(kP, kRgb[i], kRgb[j], kRgb[k], kRgb[l]))
                    {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

// The window with a display layer as large as the screen. A page fills the screen in its
// colour and holds a box (a frame around a square) either in a layer container or, for the
// picture the page must give, in a plain composite at the same place.
class PageChangesOverLayersSDL2Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight, cuiLayer, cuiWidth, cuiHeight);
        ASSERT_NE(nullptr, m_pkEnv);
    }

    void TearDown() override
    {
        delete m_pkRoot;
        CGUITransitionBase::ms_kUsedTransObjList.RemoveAll();
        Registry().GetEventHandler().SetDisableEventHandling(false);
        Registry().DeleteResourceManager();
        vorbtest::DeleteScreen();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }

    // A new root on a grey backdrop, its clock in steps.
    void NewRoot()
    {
        delete m_pkRoot;
        m_pkRoot = new CGUI(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight),
                            ObjectHandle_t(0));
        Registry().GetTimer().SetStepMode(true);
        Registry().GetEventHandler().SetDisableEventHandling(false);
        new CColourBox(m_pkRoot, 0, 0, cuiWidth, cuiHeight, cuiBackdrop);
        m_pkHolder = m_pkRoot;
        // The pages of the root before took the picture with them.
        if (m_bPictureMark)
        {
            LoadDiscPicture(ceMark, cuiMarkSize, true);
        }
    }

    // A page over the whole screen with its box at (iBoxX, iBoxY), 40 x 30. A page with a field
    // leaves a border of the backdrop around it and is transparent but for a field of its colour,
    // 50 x 30 at piField. A box without its ground is its mark alone, and the page shows around it.
    CGUICompositeObject* Page(int iID, uint32_t uiColor, int iBoxX, int iBoxY, bool bBox, bool bLayer,
                              const int* piField = nullptr, bool bGround = true)
    {
        CGUICompositeObject* pkPage = nullptr;
        if (piField == nullptr)
        {
            pkPage = new CGUICompositeObject(m_pkHolder, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(iID));
            new CColourBox(pkPage, 0, 0, cuiWidth, cuiHeight, uiColor);
        }
        else
        {
            pkPage =
                new CGUICompositeObject(m_pkHolder, 4, 4, cuiWidth - 8, cuiHeight - 8, ObjectHandle_t(iID));
            new CColourBox(pkPage, static_cast<float>(piField[0]), static_cast<float>(piField[1]), 50, 30,
                           uiColor);
        }
        if (!bBox)
        {
            if (m_bPictureMark && piField != nullptr)
            {
                new CPictureMark(pkPage, static_cast<float>(piField[0]), static_cast<float>(piField[1]));
            }
            return pkPage;
        }
        CGUICompositeObject* pkBox = nullptr;
        if (bLayer)
        {
            CGUILayerContainer* pkContainer =
                new CGUILayerContainer(pkPage, static_cast<float>(iBoxX), static_cast<float>(iBoxY), 40.0f,
                                       30.0f, ObjectHandle_t(iID + 1));
            pkContainer->SetLayerID(cuiLayer);
            pkBox = pkContainer;
        }
        else
        {
            pkBox = new CGUICompositeObject(pkPage, static_cast<float>(iBoxX), static_cast<float>(iBoxY),
                                            40.0f, 30.0f, ObjectHandle_t(iID + 1));
        }
        if (bGround)
        {
            new CColourBox(pkBox, 0, 0, 40, 30, cuiBoxColor);
        }
        else if (!bLayer && m_bOpaqueLayer)
        {
            // What an opaque layer shows where its content draws nothing.
            new CColourBox(pkBox, 0, 0, 40, 30, 0xFF000000u);
        }
        if (m_bPictureMark)
        {
            new CPictureMark(pkBox);
        }
        else
        {
            new CColourBox(pkBox, 12, 8, 16, 14, cuiBoxMarkColor);
        }
        return pkPage;
    }

    // The window again, its layer in the format, and the box marked by a picture of greys.
    void Reopen(CGUICommonEnums::ImageType_t eFormat, bool bOpaque)
    {
        delete m_pkRoot;
        m_pkRoot = nullptr;
        CGUITransitionBase::ms_kUsedTransObjList.RemoveAll();
        Registry().DeleteResourceManager();
        vorbtest::DeleteScreen();
        m_pkEnv = OpenPixelWindow(cuiWidth, cuiHeight, {{cuiLayer, cuiWidth, cuiHeight, eFormat}});
        ASSERT_NE(nullptr, m_pkEnv);
        m_bOpaqueLayer = bOpaque;
        m_bPictureMark = true;
    }

    // One pass of the program's drawing: what was invalidated is drawn, the layer merged.
    Frame_t Redraw()
    {
        Registry().GetGfxWrap().RedrawGUI();
        return ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    }

    // Every frame from the source page shown, through the page change of the type, to the
    // pass after its end.
    std::vector<Frame_t> Play(int iType, LayerOn_t eOn, bool bLayer, bool bFields = false,
                              bool bGround = true)
    {
        NewRoot();
        return PlayOnRoot(iType, eOn, bLayer, bFields, bGround);
    }

    // The same with both pages, their fields marked by the picture, in a holder over the whole screen: a
    // layer container, or a plain composite that shows what the layer shows where the pages draw nothing; the
    // holder at the alpha.
    std::vector<Frame_t> PlayInside(int iType, bool bLayer, unsigned char ucAlpha = 255)
    {
        NewRoot();
        if (bLayer)
        {
            CGUILayerContainer* pkContainer =
                new CGUILayerContainer(m_pkRoot, 0.0f, 0.0f, cuiWidth, cuiHeight, ObjectHandle_t(5));
            pkContainer->SetLayerID(cuiLayer);
            m_pkHolder = pkContainer;
        }
        else
        {
            m_pkHolder =
                new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, cuiWidth, cuiHeight, ObjectHandle_t(5));
            if (m_bOpaqueLayer)
            {
                new CColourBox(m_pkHolder, 0, 0, cuiWidth, cuiHeight, 0xFF000000u);
            }
        }
        m_pkHolder->SetAlpha(ucAlpha);
        return PlayOnRoot(iType, ON_SOURCE, false, true, false);
    }

    std::vector<Frame_t> PlayOnRoot(int iType, LayerOn_t eOn, bool bLayer, bool bFields, bool bGround)
    {
        static const int s_aiSourceField[] = {6, 6};
        static const int s_aiDestinationField[] = {56, 36};
        Page(10, cuiSourceColor, 10, 10, eOn != ON_DESTINATION, bLayer, bFields ? s_aiSourceField : nullptr,
             bGround);
        CGUICompositeObject* pkDestination =
            Page(20, cuiDestinationColor, bFields ? 66 : 70, bFields ? 38 : 45, eOn != ON_SOURCE, bLayer,
                 bFields ? s_aiDestinationField : nullptr, bGround);
        pkDestination->SetInvisible(true);
        std::vector<Frame_t> kFrames;
        Registry().GetGfxWrap().InvalidateRect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        kFrames.push_back(Redraw());
        pkDestination->SetInvisible(false);
        CGUITransitionCmd kChange(iType, ObjectHandle_t(10), ObjectHandle_t(20), cuiTime);
        kChange.Do();
        kFrames.push_back(Redraw());
        for (int i = 0; i < 100 && CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() != 0; ++i)
        {
            Registry().GetTimer().SetStepDuration(16);
            Registry().GetTimer().NextTick();
            Registry().GetTimer().Process();
            kFrames.push_back(Redraw());
        }
        kFrames.push_back(Redraw());
        return kFrames;
    }

    // Every frame of a page whose box, its ground left out, the visuals command fades from one alpha to
    // another, to the pass after the fade's end.
    std::vector<Frame_t> PlayFade(bool bLayer, unsigned char ucFrom, unsigned char ucTo)
    {
        NewRoot();
        Page(10, cuiSourceColor, 10, 10, true, bLayer, nullptr, false);
        CGUIObject* pkBox = m_pkRoot->GetObjectByID(ObjectHandle_t(11), false);
        pkBox->SetAlpha(ucFrom);
        Registry().GetGfxWrap().InvalidateRect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        std::vector<Frame_t> kFrames{Redraw()};
        const CGUIEasing::EasingType_t eLinear = CGUIEasing::EASING_LINEAR;
        CGUISetObjectVisualsCmd kFade(ObjectHandle_t(11), false, 0.0f, 0.0f, false, 0, eLinear, false, 0.0f,
                                      0.0f, false, 0, eLinear, true, ucTo, true, cuiTime, eLinear);
        kFade.Do();
        for (int i = 0; i < 100 && Registry().GetAnimationHandler().ObjHasAnimations(pkBox); ++i)
        {
            Registry().GetTimer().SetStepDuration(16);
            Registry().GetTimer().NextTick();
            Registry().GetTimer().Process();
            kFrames.push_back(Redraw());
        }
        EXPECT_EQ(ucTo, pkBox->GetAlpha());
        kFrames.push_back(Redraw());
        return kFrames;
    }

    // Where the frames differ first, and how.
    static std::string FirstDifference(const Frame_t& kWanted, const Frame_t& kShown,
                                       unsigned int uiTolerance)
    {
        for (size_t i = 0; i < kWanted.size() && i < kShown.size(); ++i)
        {
            if (!ColorNear(kShown[i], kWanted[i], uiTolerance))
            {
                std::ostringstream kText;
                kText << ", first at (" << i % cuiWidth << ", " << i / cuiWidth << "): 0x" << std::hex
                      << kShown[i] << " for 0x" << kWanted[i];
                return kText.str();
            }
        }
        return std::string();
    }

    // The same frames, one by one, within the tolerance.
    static void ExpectSameFrames(const std::vector<Frame_t>& kPlain, const std::vector<Frame_t>& kLayered,
                                 unsigned int uiTolerance, const std::string& kCase)
    {
        ASSERT_EQ(kPlain.size(), kLayered.size()) << kCase;
        for (size_t i = 0; i < kPlain.size(); ++i)
        {
            EXPECT_EQ(0, Differing(kPlain[i], kLayered[i], uiTolerance))
                << kCase << ": frame " << i << " of " << kPlain.size()
                << FirstDifference(kPlain[i], kLayered[i], uiTolerance);
        }
    }

    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
    // Where the pages go: the root, or a holder over the whole screen.
    CGUICompositeObject* m_pkHolder = nullptr;
    SoftwareRenderer m_kSoftware;
    bool m_bOpaqueLayer = false;
    bool m_bPictureMark = false;
};
} // namespace

// A layer container's box goes with its page through every type of page change as a plain box
// would. Where the box's content leaves its layer undrawn, the page under it shows, at rest as
// in every frame of the change.
TEST_F(PageChangesOverLayersSDL2Test, ALayerGoesWithItsPageInEveryType)
{
    for (bool bGround : {true, false})
    {
        for (int iType = 0; iType <= 23; ++iType)
        {
            for (LayerOn_t eOn : {ON_SOURCE, ON_DESTINATION, ON_BOTH})
            {
                const std::string kCase = std::string("type ") + std::to_string(iType) + ", " + NameOf(eOn) +
                                          (bGround ? "" : ", box without its ground");
                const std::vector<Frame_t> kPlain = Play(iType, eOn, false, false, bGround);
                streamtest::CLogCapture kLog;
                const std::vector<Frame_t> kLayered = Play(iType, eOn, true, false, bGround);
                ASSERT_EQ(kPlain.size(), kLayered.size()) << kCase;
                // A page change is no clash of two layer containers.
                EXPECT_EQ(std::vector<std::string>(), kLog.m_kLines) << kCase;
                // The page entered holds the layer now, and shows it.
                if (eOn != ON_SOURCE)
                {
                    EXPECT_EQ(m_pkRoot->GetObjectByID(ObjectHandle_t(21), false),
                              m_pkEnv->GetObjectForLayerID(cuiLayer))
                        << kCase;
                    EXPECT_TRUE(m_pkEnv->IsLayerVisible(cuiLayer)) << kCase;
                }
                for (size_t i = 0; i < kPlain.size(); ++i)
                {
                    EXPECT_EQ(0, Differing(kPlain[i], kLayered[i]))
                        << kCase << ": frame " << i << " of " << kPlain.size();
                }
            }
        }
    }
}

// A layer of a format without alpha goes with its page in the same way, black where its content draws
// nothing, at rest and in every frame of every type of page change; the picture on it stays.
TEST_F(PageChangesOverLayersSDL2Test, AnOpaqueLayerGoesWithItsPageBlackWhereItsContentDrawsNothing)
{
    const struct
    {
        const char* pcName;
        CGUICommonEnums::ImageType_t eFormat;
        unsigned int uiTolerance;
    } akFormats[] = {
        {"RGB565", CGUICommonEnums::IMAGETYPE_RGB565, 16},
        {"8-bit grey", CGUICommonEnums::IMAGETYPE_GREY8, 4},
        {"RGBX32", CGUICommonEnums::IMAGETYPE_RGBX32, 2},
    };
    for (const auto& rkFormat : akFormats)
    {
        ASSERT_NO_FATAL_FAILURE(Reopen(rkFormat.eFormat, true));
        for (int iType = 0; iType <= 23; ++iType)
        {
            for (LayerOn_t eOn : {ON_SOURCE, ON_DESTINATION})
            {
                const std::string kCase =
                    std::string(rkFormat.pcName) + ", type " + std::to_string(iType) + ", " + NameOf(eOn);
                const std::vector<Frame_t> kPlain = Play(iType, eOn, false, false, false);
                const std::vector<Frame_t> kLayered = Play(iType, eOn, true, false, false);
                ExpectSameFrames(kPlain, kLayered, rkFormat.uiTolerance, kCase);
            }
        }
    }
}

// Pages that change inside a layer container, on a layer of any format, show as they would outside one:
// in every frame of every type the picture on them stays, and where they draw nothing an opaque layer shows
// black, a layer with alpha the page under it.
TEST_F(PageChangesOverLayersSDL2Test, PagesChangeInsideALayerOfAnyFormatAsOutsideOne)
{
    const struct
    {
        const char* pcName;
        CGUICommonEnums::ImageType_t eFormat;
        bool bOpaque;
        bool bGrey;
        unsigned int uiTolerance;
    } akFormats[] = {
        {"RGB565", CGUICommonEnums::IMAGETYPE_RGB565, true, false, 16},
        {"8-bit grey", CGUICommonEnums::IMAGETYPE_GREY8, true, true, 4},
        {"RGBX32", CGUICommonEnums::IMAGETYPE_RGBX32, true, false, 2},
        {"ARGB32", CGUICommonEnums::IMAGETYPE_ARGB32, false, false, 0},
    };
    for (const auto& rkFormat : akFormats)
    {
        ASSERT_NO_FATAL_FAILURE(Reopen(rkFormat.eFormat, rkFormat.bOpaque));
        for (int iType = 0; iType <= 23; ++iType)
        {
            const std::string kCase = std::string(rkFormat.pcName) + ", type " + std::to_string(iType);
            std::vector<Frame_t> kPlain = PlayInside(iType, false);
            std::vector<Frame_t> kLayered = PlayInside(iType, true);
            // A grey layer holds the pages' luminance.
            for (size_t i = 0; rkFormat.bGrey && i < kPlain.size() && i < kLayered.size(); ++i)
            {
                kPlain[i] = AsGrey(kPlain[i]);
                kLayered[i] = AsGrey(kLayered[i]);
            }
            ExpectSameFrames(kPlain, kLayered, rkFormat.uiTolerance, kCase);
        }
    }
}

namespace
{
// A layer with alpha and one without, translucent. An RGB565 layer holds the page under it in 5 and 6 bits
// too, and mixes the black and the content onto it: a step more of rounding than an opaque one.
const struct
{
    const char* pcName;
    CGUICommonEnums::ImageType_t eFormat;
    bool bOpaque;
    unsigned int uiTolerance;
} akTranslucentFormats[] = {
    {"RGB565", CGUICommonEnums::IMAGETYPE_RGB565, true, 24},
    {"ARGB32", CGUICommonEnums::IMAGETYPE_ARGB32, false, 0},
};
} // namespace

// Pages that change inside a translucent layer container show as they would inside a plain composite of the
// same alpha, faded once, in every frame of a change of each kind, at rest before and after it; an opaque
// layer's black is as translucent.
TEST_F(PageChangesOverLayersSDL2Test, PagesChangeInsideATranslucentLayerAsInsideAPlainCompositeOfTheSameAlpha)
{
    // A cross-fade of pictures, a push, a flip, a dissolve, a cross-fade through the objects' alpha, an
    // entry.
    const int aiTypes[] = {0, 4, 8, 12, 13, 15};
    for (const auto& rkFormat : akTranslucentFormats)
    {
        ASSERT_NO_FATAL_FAILURE(Reopen(rkFormat.eFormat, rkFormat.bOpaque));
        for (const unsigned char ucAlpha : {60, 160})
        {
            for (const int iType : aiTypes)
            {
                const std::string kCase = std::string(rkFormat.pcName) + " at alpha " +
                                          std::to_string(ucAlpha) + ", type " + std::to_string(iType);
                const std::vector<Frame_t> kPlain = PlayInside(iType, false, ucAlpha);
                const std::vector<Frame_t> kLayered = PlayInside(iType, true, ucAlpha);
                ExpectSameFrames(kPlain, kLayered, rkFormat.uiTolerance, kCase);
            }
        }
    }
}

// A layer container that the visuals command fades shows in every frame of the fade as a plain composite
// faded so: its content and an opaque layer's black faded once, the page under them showing through.
TEST_F(PageChangesOverLayersSDL2Test, ALayerContainerFadedByTheVisualsCommandShowsAsAPlainCompositeFadedSo)
{
    for (const auto& rkFormat : akTranslucentFormats)
    {
        ASSERT_NO_FATAL_FAILURE(Reopen(rkFormat.eFormat, rkFormat.bOpaque));
        for (const auto& rkFade : {std::make_pair(255, 0), std::make_pair(60, 160)})
        {
            const std::string kCase = std::string(rkFormat.pcName) + ", from " +
                                      std::to_string(rkFade.first) + " to " + std::to_string(rkFade.second);
            const std::vector<Frame_t> kPlain = PlayFade(false, rkFade.first, rkFade.second);
            const std::vector<Frame_t> kLayered = PlayFade(true, rkFade.first, rkFade.second);
            EXPECT_GT(kPlain.size(), 5u) << kCase;
            ExpectSameFrames(kPlain, kLayered, rkFormat.uiTolerance, kCase);
        }
    }
}

// A page shown through a fragment container gives its place to the next page at the end of a change, and that
// page to the next: a page that turns over an opaque layer, after the fragment has gone, shows the layer's
// black around it in every frame, as the first one does.
TEST_F(PageChangesOverLayersSDL2Test, AFragmentsPagesTurnOnBlackInsideAnOpaqueLayer)
{
    const struct
    {
        const char* pcName;
        CGUICommonEnums::ImageType_t eFormat;
        unsigned int uiTolerance;
    } akFormats[] = {
        {"RGB565", CGUICommonEnums::IMAGETYPE_RGB565, 16},
        {"8-bit grey", CGUICommonEnums::IMAGETYPE_GREY8, 4},
        {"RGBX32", CGUICommonEnums::IMAGETYPE_RGBX32, 2},
    };
    // The first page, inset by 4 pixels where nothing draws.
    CGUICompositeObject kFirst(nullptr, 4, 4, cuiWidth - 8, cuiHeight - 8, ObjectHandle_t(10));
    new CColourBox(&kFirst, 0, 0, cuiWidth - 8, cuiHeight - 8, cuiSourceColor);
    std::string kFile = facttest::WriteDialogXML(kFirst);
    for (const auto& rkFormat : akFormats)
    {
        ASSERT_NO_FATAL_FAILURE(Reopen(rkFormat.eFormat, true));
        CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
        const unsigned int uiSavedLookup = rkFiles.m_uiLookupMode;
        rkFiles.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String("first.xml"), static_cast<unsigned int>(kFile.size()),
                                              reinterpret_cast<unsigned char*>(&kFile[0])));
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        NewRoot();
        CGUILayerContainer* pkLayer =
            new CGUILayerContainer(m_pkRoot, 0.0f, 0.0f, cuiWidth, cuiHeight, ObjectHandle_t(5));
        pkLayer->SetLayerID(cuiLayer);
        CGUIFragmentContainer* pkFragment =
            new CGUIFragmentContainer(pkLayer, 0.0f, 0.0f, cuiWidth, cuiHeight, ObjectHandle_t(6));
        pkFragment->SetFragmentName(Zt_String("first.xml"));
        Registry().GetGfxWrap().InvalidateRect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        Redraw();
        ASSERT_NE(nullptr, pkFragment->GetFragment()) << rkFormat.pcName;
        // A push hands the fragment's place to the second page, a flip the second page's to the third.
        int iFrom = 10;
        for (int iType : {4, 8})
        {
            const int iTo = iFrom + 10;
            CGUICompositeObject* pkNext =
                new CGUICompositeObject(m_pkRoot, 4, 4, cuiWidth - 8, cuiHeight - 8, ObjectHandle_t(iTo));
            new CColourBox(pkNext, 0, 0, cuiWidth - 8, cuiHeight - 8,
                           iType == 4 ? cuiDestinationColor : cuiBoxColor);
            CGUITransitionCmd kChange(iType, ObjectHandle_t(iFrom), ObjectHandle_t(iTo), cuiTime);
            kChange.Do();
            for (int i = 0; i < 100 && CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() != 0; ++i)
            {
                Registry().GetTimer().SetStepDuration(16);
                Registry().GetTimer().NextTick();
                Registry().GetTimer().Process();
                const Frame_t kFrame = Redraw();
                // The border around the pages, where a turning page uncovers more; a push moves the pages
                // over it.
                if (iType == 4)
                {
                    continue;
                }
                int iLit = 0;
                std::string kFirstLit;
                for (unsigned int y = 0; y < cuiHeight; ++y)
                {
                    for (unsigned int x = 0; x < cuiWidth; ++x)
                    {
                        const bool bBorder = x < 4 || y < 4 || x >= cuiWidth - 4 || y >= cuiHeight - 4;
                        const unsigned int uiPixel = kFrame[y * cuiWidth + x];
                        if (bBorder && !ColorNear(uiPixel, 0xFF000000u, rkFormat.uiTolerance))
                        {
                            if (iLit++ == 0)
                            {
                                std::ostringstream kText;
                                kText << " first at (" << x << ", " << y << "): 0x" << std::hex << uiPixel;
                                kFirstLit = kText.str();
                            }
                        }
                    }
                }
                EXPECT_EQ(0, iLit) << rkFormat.pcName << ", type " << iType << ", frame " << i << kFirstLit;
            }
            EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
            ASSERT_EQ(1u, pkFragment->GetNumberOfChildren()) << rkFormat.pcName;
            EXPECT_EQ(ObjectHandle_t(iTo), pkFragment->GetChild(0)->GetObjectID());
            iFrom = iTo;
        }
        delete m_pkRoot;
        m_pkRoot = nullptr;
        Registry().DeleteFactoryManager();
        rkFiles.RemoveMemoryResource(Zt_String("first.xml"));
        rkFiles.m_uiLookupMode = uiSavedLookup;
    }
}

TEST_F(PageChangesOverLayersSDL2Test, NoTypeShowsTheNewPageAheadOfItsTime)
{
    // A page drawn from its snapshot may be a step off its colours.
    const unsigned int uiTolerance = 3;
    const unsigned int uiNewPage = cuiDestinationColor;
    for (int iType = 0; iType <= 22; ++iType)
    {
        const std::vector<Frame_t> kFrames = Play(iType, ON_SOURCE, false);
        ASSERT_GT(kFrames.size(), 5u) << "type " << iType;
        // Both pages fill the screen, so at time 0 every type shows the old page alone. Frame
        // 1 is drawn after the start and before the first update, as a loaded machine draws it.
        EXPECT_EQ(0, Differing(kFrames[0], kFrames[1], uiTolerance)) << "type " << iType;
        // Then, a timer period apart, the new page covers no more of the screen than the
        // linear curve has brought in: one more column and row for the blended edges.
        for (size_t i = 2; i < 6; ++i)
        {
            const float fProgress = static_cast<float>(16 * (i - 1)) / static_cast<float>(cuiTime);
            int iNew = 0;
            for (unsigned int uiPixel : kFrames[i])
            {
                iNew += ColorNear(uiPixel, uiNewPage, uiTolerance) ? 1 : 0;
            }
            const float fShare = static_cast<float>(iNew) / static_cast<float>(cuiWidth * cuiHeight);
            EXPECT_LE(fShare, fProgress + 1.0f / cuiWidth + 1.0f / cuiHeight)
                << "type " << iType << ": frame " << i << " at " << fProgress;
        }
    }
}

TEST_F(PageChangesOverLayersSDL2Test, AnOpaquePageIsDrawnFromItsSnapshotToTheBit)
{
    // The pages fill the screen, and their snapshots (larger textures, transparent past the
    // page) are copied as they are until they turn, zoom or fade: frame 1, drawn after the start
    // and before the first update, is frame 0 exactly.
    for (int iType = 0; iType <= 22; ++iType)
    {
        const std::vector<Frame_t> kFrames = Play(iType, ON_SOURCE, false);
        ASSERT_GT(kFrames.size(), 2u) << "type " << iType;
        EXPECT_EQ(0, Differing(kFrames[0], kFrames[1])) << "type " << iType;
    }
}

TEST_F(PageChangesOverLayersSDL2Test, EveryTypeShowsOnlyThePagesAndTheBackdrop)
{
    // Both pages let the backdrop show around and through them. Every frame of every type holds
    // only their colours and the backdrop's, or mixes of them where a page is blended: nothing
    // of a colour that none of them has (the black of an empty snapshot).
    const std::vector<uint32_t> kHeld = {cuiBackdrop, cuiSourceColor, cuiDestinationColor, cuiBoxColor,
                                         cuiBoxMarkColor};
    // A frame holds few colours: each is judged once.
    std::map<uint32_t, bool> kJudged;
    for (int iType = 0; iType <= 22; ++iType)
    {
        for (bool bLayer : {false, true})
        {
            for (LayerOn_t eOn : {ON_SOURCE, ON_DESTINATION})
            {
                const std::vector<Frame_t> kFrames = Play(iType, eOn, bLayer, true);
                ASSERT_GT(kFrames.size(), 3u) << "type " << iType;
                // The old field at the start, the new one at the end, beside the boxes.
                EXPECT_EQ(cuiSourceColor, kFrames.front()[12 * cuiWidth + 57]) << "type " << iType;
                EXPECT_EQ(cuiDestinationColor, kFrames.back()[60 * cuiWidth + 63]) << "type " << iType;
                for (size_t i = 0; i < kFrames.size(); ++i)
                {
                    int iForeign = 0;
                    std::ostringstream kFirst;
                    for (size_t p = 0; p < kFrames[i].size(); ++p)
                    {
                        const uint32_t uiPixel = kFrames[i][p];
                        if (kJudged.find(uiPixel) == kJudged.end())
                        {
                            kJudged[uiPixel] = IsAMixOf(uiPixel, kHeld);
                        }
                        if (!kJudged[uiPixel] && iForeign++ == 0)
                        {
                            kFirst << " first at (" << p % cuiWidth << ", " << p / cuiWidth << "): 0x"
                                   << std::hex << kFrames[i][p];
                        }
                    }
                    EXPECT_EQ(0, iForeign) << "type " << iType << ", " << (bLayer ? "" : "no ") << NameOf(eOn)
                                           << ": frame " << i << " of " << kFrames.size() << kFirst.str();
                }
            }
        }
    }
}

namespace
{
typedef NSmartPtr::SharedPtr<CGUICommand> CmdPtr;

const int ciFirstPage = 30;
const int ciSecondPage = 40;

// How a second page change meets the first one.
enum Meet_t
{
    MEET_SAME_PASS, // one key bound twice; a key and a click in one pass
    MEET_NEXT_PASS, // a key pressed again while the page moves
    MEET_DELAYED    // a delay command whose change lands during the first one
};

const char* NameOf(Meet_t eMeet)
{
    return eMeet == MEET_SAME_PASS   ? "in the same pass"
           : eMeet == MEET_NEXT_PASS ? "a pass later"
                                     : "delayed into it";
}

const char* const cpcDialogs[] = {"P1.xml", "P2.xml", "P0.xml"};

// Three dialog files in memory: "P1" a blue page, "P2" a green one with a box in the
// display layer, "P0" an object asking for the change to "P2" with a command to follow it.
// The source page (ID 10) is built in place.
class TwoPageChangesSDL2Test : public PageChangesOverLayersSDL2Test
{
protected:
    void SetUp() override
    {
        PageChangesOverLayersSDL2Test::SetUp();
        m_uiSavedLookupMode = Files().m_uiLookupMode;
        Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        m_pkWriter.reset(new CGUIStreamWriterXML());
        m_kFiles[0] = DialogFile(ciFirstPage, 0xFF2040C0u, false);
        m_kFiles[1] = DialogFile(ciSecondPage, 0xFF20A060u, true);
        m_kFiles[2] = AskingDialogFile();
        m_pkWriter.reset();
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    void TearDown() override
    {
        m_pkAsking.reset();
        m_pkReader.reset();
        for (const char* pcDialog : cpcDialogs)
        {
            Files().RemoveMemoryResource(Zt_String(pcDialog));
        }
        Files().m_uiLookupMode = m_uiSavedLookupMode;
        PageChangesOverLayersSDL2Test::TearDown();
        Registry().DeleteFactoryManager();
    }

    static CGUIResourceFileHandler& Files() { return Registry().GetResourceFileHandler(); }

    static std::string DialogFile(int iID, uint32_t uiColor, bool bLayer)
    {
        CGUICompositeObject kPage(nullptr, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(iID));
        new CGUIGeometryObject(&kPage, 0, 0, cuiWidth, cuiHeight, uiColor,
                               CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(0));
        if (bLayer)
        {
            CGUILayerContainer* pkBox =
                new CGUILayerContainer(&kPage, 60.0f, 40.0f, 40.0f, 30.0f, ObjectHandle_t(iID + 1));
            pkBox->SetLayerID(cuiLayer);
            new CGUIGeometryObject(pkBox, 0, 0, 40, 30, 0xFFF0E020u, CGUIGeometryObject::SHAPE_RECTANGLE,
                                   1.0f, true, ObjectHandle_t(0));
        }
        return facttest::WriteDialogXML(kPage);
    }

    static CmdPtr Change(const char* pcDialog)
    {
        return CmdPtr(new CGUITransitionCmd(5, ObjectHandle_t(10), Zt_String(pcDialog), cuiTime));
    }

    // "P0": a click on object 5 changes page 10 to "P2", then greys the first page out.
    static std::string AskingDialogFile()
    {
        CGUICompositeObject kPage(nullptr, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(50));
        CGUICompositeObject* pkAsking = new CGUICompositeObject(&kPage, 0, 0, 10, 10, ObjectHandle_t(5));
        CmdPtr spChange = Change("P2");
        spChange->AddAdditionalCmd(
            CmdPtr(new CGUISetObjectStateCmd(ObjectHandle_t(ciFirstPage), true, false, false, true, false)),
            false);
        CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
        pkBehaviour->SetCmdForBehaviour(spChange, BEHAVIOUR_CLICK);
        pkAsking->SetBehaviour(pkBehaviour);
        return facttest::WriteDialogXML(kPage);
    }

    // The change "P0" asks for, read from it: the page is kept aside, out of the tree.
    CmdPtr AskedChange()
    {
        m_pkAsking.reset(Registry().GetFactoryManager().LoadDialogFromFile(Zt_String("P0")));
        const CGUIObject* pkAsking =
            m_pkAsking != nullptr
                ? static_cast<CGUICompositeObject*>(m_pkAsking.get())->GetObjectByID(ObjectHandle_t(5), false)
                : nullptr;
        const CGUISingleCmdBehaviour* pkBehaviour =
            pkAsking != nullptr ? dynamic_cast<const CGUISingleCmdBehaviour*>(pkAsking->GetBehaviour())
                                : nullptr;
        EXPECT_NE(nullptr, pkBehaviour);
        return pkBehaviour != nullptr ? pkBehaviour->GetCommand() : CmdPtr();
    }

    // One pass of the main loop: commands, animations, drawing.
    Frame_t Pass()
    {
        Registry().GetTimer().SetStepDuration(16);
        Registry().GetTimer().NextTick();
        Registry().GetCommandHandler().Process();
        Registry().GetTimer().Process();
        return Redraw();
    }

    // The page change to P1 with or without a change to P2 meeting it; every frame until
    // both would long be over.
    std::vector<Frame_t> Play(Meet_t eMeet, bool bSecond)
    {
        NewRoot();
        // A new root brings new services.
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        for (int i = 0; i < 3; ++i)
        {
            Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
            EXPECT_TRUE(Files().AddMemoryResource(Zt_String(cpcDialogs[i]),
                                                  static_cast<unsigned int>(m_kFiles[i].size()),
                                                  reinterpret_cast<unsigned char*>(&m_kFiles[i][0])));
        }
        Page(10, 0xFFC02020u, 10, 10, true, false);
        std::vector<Frame_t> kFrames;
        Registry().GetGfxWrap().InvalidateRect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        kFrames.push_back(Redraw());
        CGUICommandHandler& rkCommands = Registry().GetCommandHandler();
        const CmdPtr spSecond = bSecond ? AskedChange() : CmdPtr();
        rkCommands.Execute(Change("P1"));
        if (eMeet == MEET_SAME_PASS)
        {
            rkCommands.Execute(spSecond);
        }
        if (bSecond && eMeet == MEET_DELAYED)
        {
            CmdPtr spDelay(new CGUIDelayCmd(60));
            spDelay->AddAdditionalCmd(spSecond, false);
            rkCommands.Execute(spDelay);
        }
        kFrames.push_back(Pass());
        if (eMeet == MEET_NEXT_PASS)
        {
            rkCommands.Execute(spSecond);
        }
        for (int i = 0; i < 20; ++i)
        {
            kFrames.push_back(Pass());
        }
        return kFrames;
    }

    unsigned int m_uiSavedLookupMode = 0;
    std::string m_kFiles[3];
    std::unique_ptr<CGUIObject> m_pkAsking;
    std::unique_ptr<CGUIStreamWriterXML> m_pkWriter;
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader;
};
} // namespace

TEST_F(TwoPageChangesSDL2Test, ASecondChangeLeavesNothingAndTheFirstRunsAsAlone)
{
    for (Meet_t eMeet : {MEET_SAME_PASS, MEET_NEXT_PASS, MEET_DELAYED})
    {
        const std::vector<Frame_t> kAlone = Play(eMeet, false);
        streamtest::CLogCapture kLog;
        const std::vector<Frame_t> kMet = Play(eMeet, true);
        ASSERT_EQ(kAlone.size(), kMet.size());
        for (size_t i = 0; i < kAlone.size(); ++i)
        {
            EXPECT_EQ(0, Differing(kAlone[i], kMet[i])) << NameOf(eMeet) << ": frame " << i;
        }
        // One line, naming the page that was not loaded, what asked for it and where; nothing of it
        // is left, and what was to follow it did not run.
        ASSERT_EQ(1u, kLog.m_kLines.size()) << NameOf(eMeet);
        const std::string& rkLine = kLog.m_kLines[0];
        const std::string kStart = "ERROR: Transition source is already part of a transition. Transition is "
                                   "aborted (dialog 'P2' not loaded; its additional commands do not run) "
                                   "Object ID 5 (";
        const std::string& rkAsking = m_kFiles[2];
        const std::string kEnd =
            ") names it in a transition command. (file 'P0.xml', line " +
            std::to_string(1 + std::count(rkAsking.begin(),
                                          rkAsking.begin() + rkAsking.find("<DestDialogFileName>"), '\n')) +
            ")\n";
        EXPECT_EQ(0u, rkLine.find(kStart)) << rkLine;
        EXPECT_EQ(rkLine.size() - kEnd.size(), rkLine.rfind(kEnd)) << kEnd << "\n" << rkLine;
        ASSERT_NE(nullptr, m_pkRoot->GetObjectByID(ObjectHandle_t(ciFirstPage), false)) << NameOf(eMeet);
        EXPECT_FALSE(m_pkRoot->GetObjectByID(ObjectHandle_t(ciFirstPage), false)->IsGrayedOut())
            << NameOf(eMeet);
        EXPECT_EQ(nullptr, m_pkRoot->GetObjectByID(ObjectHandle_t(ciSecondPage), false)) << NameOf(eMeet);
        EXPECT_EQ(nullptr, m_pkEnv->GetObjectForLayerID(cuiLayer)) << NameOf(eMeet);

        // The refused page opens afterwards, its box in the layer.
        CGUICommandHandler& rkCommands = Registry().GetCommandHandler();
        rkCommands.Execute(
            CmdPtr(new CGUITransitionCmd(5, ObjectHandle_t(ciFirstPage), Zt_String("P2"), 0u)));
        Frame_t kShown;
        for (int i = 0; i < 3; ++i)
        {
            kShown = Pass();
        }
        const CGUIObject* pkBox = m_pkRoot->GetObjectByID(ObjectHandle_t(ciSecondPage + 1), false);
        ASSERT_NE(nullptr, pkBox) << NameOf(eMeet);
        EXPECT_EQ(pkBox, m_pkEnv->GetObjectForLayerID(cuiLayer)) << NameOf(eMeet);
        EXPECT_TRUE(m_pkEnv->IsLayerVisible(cuiLayer)) << NameOf(eMeet);
        EXPECT_EQ(0xFFF0E020u, kShown[55 * cuiWidth + 80]) << NameOf(eMeet);
        EXPECT_EQ(1u, kLog.m_kLines.size()) << NameOf(eMeet);
    }
}

namespace
{
const int ciLandingPage = 60;
const int ciLandingField = 61;
const int ciLandingButton = 62;
const char* const cpcLandingDialog = "P3.xml";

// Every page change of the command's types with a curve and a time, against the same page
// loaded as the start page. The page left fills the screen in red; the page entered is
// transparent but for a field and a button that greys the field out when clicked, so that
// whatever of the old page is left over shows.
class PageChangesLandSDL2Test : public TwoPageChangesSDL2Test
{
protected:
    void SetUp() override
    {
        TwoPageChangesSDL2Test::SetUp();
        m_pkReader.reset();
        m_pkWriter.reset(new CGUIStreamWriterXML());
        m_kLanding = LandingDialogFile();
        m_pkWriter.reset();
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    void TearDown() override
    {
        Files().RemoveMemoryResource(Zt_String(cpcLandingDialog));
        TwoPageChangesSDL2Test::TearDown();
    }

    static std::string LandingDialogFile()
    {
        CGUICompositeObject kPage(nullptr, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(ciLandingPage));
        new CGUIGeometryObject(&kPage, 14, 12, 60, 40, 0xFF2040C0u, CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f,
                               true, ObjectHandle_t(ciLandingField));
        CGUIGeometryObject* pkButton =
            new CGUIGeometryObject(&kPage, 84, 44, 24, 24, 0xFFF0E020u, CGUIGeometryObject::SHAPE_RECTANGLE,
                                   1.0f, true, ObjectHandle_t(ciLandingButton));
        CGUISingleCmdBehaviour* pkBehaviour = new CGUISingleCmdBehaviour();
        pkBehaviour->SetCmdForBehaviour(CmdPtr(new CGUISetObjectStateCmd(ObjectHandle_t(ciLandingField), true,
                                                                         false, false, true, false)),
                                        BEHAVIOUR_CLICK);
        pkButton->SetBehaviour(pkBehaviour);
        return facttest::WriteDialogXML(kPage);
    }

    // A new root with the factory and the landing page's file at hand.
    void NewRootWithFiles()
    {
        NewRoot();
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        EXPECT_TRUE(Files().AddMemoryResource(Zt_String(cpcLandingDialog),
                                              static_cast<unsigned int>(m_kLanding.size()),
                                              reinterpret_cast<unsigned char*>(&m_kLanding[0])));
    }

    // The landing page as the program shows it when it starts on it.
    Frame_t StartPage()
    {
        NewRootWithFiles();
        CGUIObject* pkPage = Registry().GetFactoryManager().LoadDialogFromFile(Zt_String("P3"));
        EXPECT_NE(nullptr, pkPage);
        if (pkPage != nullptr && !m_pkRoot->AddObject(pkPage))
        {
            delete pkPage;
        }
        Registry().GetGfxWrap().InvalidateRect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        return Redraw();
    }

    // The change from the red page to the landing page, pass by pass as the main loop runs
    // it; the frame drawn in the pass it ended in.
    Frame_t Land(int iType, int iEasing, unsigned int uiTime)
    {
        NewRootWithFiles();
        Page(10, cuiSourceColor, 10, 10, false, false);
        Registry().GetGfxWrap().InvalidateRect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiWidth), static_cast<float>(cuiHeight)));
        Redraw();
        CGUITransitionCmd* pkChange =
            new CGUITransitionCmd(iType, ObjectHandle_t(10), Zt_String("P3"), uiTime);
        pkChange->SetEasing(static_cast<CGUIEasing::EasingType_t>(iEasing));
        Registry().GetCommandHandler().Execute(CmdPtr(pkChange));
        Frame_t kFrame = Pass();
        for (int i = 0; i < 100 && CGUITransitionBase::ms_kUsedTransObjList.GetQuantity() != 0; ++i)
        {
            kFrame = Pass();
        }
        EXPECT_EQ(0u, CGUITransitionBase::ms_kUsedTransObjList.GetQuantity());
        return kFrame;
    }

    // A click on the landing page's button, and the pass that runs what it asks for: whether
    // it reached the page.
    bool ClickReachesThePage()
    {
        m_pkRoot->UpdateInvalidation();
        CGUIEventHandler& rkEvents = Registry().GetEventHandler();
        for (const int iType : {CGUIEvent::LBUTTONDOWN, CGUIEvent::LBUTTONUP})
        {
            CGUIMouseEvent kEvent(iType, 0, 96, 56, iType == CGUIEvent::LBUTTONDOWN, false);
            rkEvents.HandleEvent(&kEvent);
        }
        Pass();
        const CGUIObject* pkField = m_pkRoot->GetObjectByID(ObjectHandle_t(ciLandingField), false);
        return pkField != nullptr && pkField->IsGrayedOut();
    }

    // Lands with the type, curve and time; a failure names them.
    void ExpectLands(int iType, int iEasing, unsigned int uiTime, const Frame_t& kStartPage)
    {
        const std::string kCase = "type " + std::to_string(iType) + ", easing " + std::to_string(iEasing) +
                                  ", " + std::to_string(uiTime) + " ms";
        streamtest::CLogCapture kLog;
        const Frame_t kLanded = Land(iType, iEasing, uiTime);
        EXPECT_EQ(0, Differing(kStartPage, kLanded)) << kCase;
        EXPECT_EQ(nullptr, m_pkRoot->GetObjectByID(ObjectHandle_t(10), false)) << kCase;
        EXPECT_TRUE(ClickReachesThePage()) << kCase;
        EXPECT_EQ(std::vector<std::string>(), kLog.m_kLines) << kCase;
    }

    std::string m_kLanding;
};
} // namespace

// The transition types of the reference (and 23, no transition) with no curve, the linear one
// and the last one, in no time and in 300 ms: each ends on the new page, as it shows when the
// program starts on it, taking clicks.
TEST_F(PageChangesLandSDL2Test, EveryTypeEndsOnTheNewPage)
{
    const Frame_t kStartPage = StartPage();
    for (int iType = 0; iType <= 23; ++iType)
    {
        for (int iEasing : {0, 1, 41})
        {
            for (unsigned int uiTime : {0u, 300u})
            {
                ExpectLands(iType, iEasing, uiTime, kStartPage);
            }
        }
    }
}

// A curve that draws the pages where no other does ends where it was going too: one that goes
// back before the start, one that overshoots the end, one that swings about both, one that
// touches the end and bounces off it. (That every curve ends on the end value, with every
// type, the transition command's own tests hold.)
TEST_F(PageChangesLandSDL2Test, EveryKindOfCurveEndsOnTheNewPage)
{
    const Frame_t kStartPage = StartPage();
    for (int iType = 0; iType <= 23; ++iType)
    {
        for (CGUIEasing::EasingType_t eEasing :
             {CGUIEasing::EASING_IN_BACK, CGUIEasing::EASING_OUT_BACK, CGUIEasing::EASING_IN_OUT_ELASTIC,
              CGUIEasing::EASING_OUT_BOUNCE})
        {
            ExpectLands(iType, eEasing, 48u, kStartPage);
        }
    }
}
