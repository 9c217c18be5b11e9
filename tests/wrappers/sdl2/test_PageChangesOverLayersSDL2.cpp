#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "controls/containers/CGUILayerContainer.h"
#include "controls/images/CGUIGeometryObject.h"
#include "core/CGUI.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUITimer.h"
#include "dynamics/behaviours/CGUISingleCmdBehaviour.h"
#include "dynamics/commands/CGUIDelayCmd.h"
#include "dynamics/commands/CGUISetObjectStateCmd.h"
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
        new CColourBox(m_pkRoot, 0, 0, cuiWidth, cuiHeight, 0xFF404040u);
    }

    // A page over the whole screen with its box at (iBoxX, iBoxY), 40 x 30.
    CGUICompositeObject* Page(int iID, uint32_t uiColor, int iBoxX, int iBoxY, bool bBox, bool bLayer)
    {
        CGUICompositeObject* pkPage =
            new CGUICompositeObject(m_pkRoot, 0, 0, cuiWidth, cuiHeight, ObjectHandle_t(iID));
        new CColourBox(pkPage, 0, 0, cuiWidth, cuiHeight, uiColor);
        if (!bBox)
        {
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
        new CColourBox(pkBox, 0, 0, 40, 30, 0xFF20C040u);
        new CColourBox(pkBox, 12, 8, 16, 14, 0xFFF0E020u);
        return pkPage;
    }

    // One pass of the program's drawing: what was invalidated is drawn, the layer merged.
    Frame_t Redraw()
    {
        Registry().GetGfxWrap().RedrawGUI();
        return ReadScreen(*m_pkEnv, cuiWidth, cuiHeight);
    }

    // Every frame from the source page shown, through the page change of the type, to the
    // pass after its end.
    std::vector<Frame_t> Play(int iType, LayerOn_t eOn, bool bLayer)
    {
        NewRoot();
        Page(10, 0xFFC02020u, 10, 10, eOn != ON_DESTINATION, bLayer);
        CGUICompositeObject* pkDestination = Page(20, 0xFF2040C0u, 70, 45, eOn != ON_SOURCE, bLayer);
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

    static int Differing(const Frame_t& kOne, const Frame_t& kOther, unsigned int uiTolerance = 0)
    {
        int iCount = 0;
        for (size_t i = 0; i < kOne.size() && i < kOther.size(); ++i)
        {
            iCount += ColorNear(kOne[i], kOther[i], uiTolerance) ? 0 : 1;
        }
        return iCount;
    }

    CGfxEnvSDL2* m_pkEnv = nullptr;
    CGUI* m_pkRoot = nullptr;
    SoftwareRenderer m_kSoftware;
};
} // namespace

TEST_F(PageChangesOverLayersSDL2Test, ALayerGoesWithItsPageInEveryType)
{
    for (int iType = 0; iType <= 23; ++iType)
    {
        for (LayerOn_t eOn : {ON_SOURCE, ON_DESTINATION, ON_BOTH})
        {
            const std::vector<Frame_t> kPlain = Play(iType, eOn, false);
            streamtest::CLogCapture kLog;
            const std::vector<Frame_t> kLayered = Play(iType, eOn, true);
            ASSERT_EQ(kPlain.size(), kLayered.size()) << "type " << iType << ", " << NameOf(eOn);
            // A page change is no clash of two layer containers.
            EXPECT_EQ(std::vector<std::string>(), kLog.m_kLines) << "type " << iType << ", " << NameOf(eOn);
            // The page entered holds the layer now, and shows it.
            if (eOn != ON_SOURCE)
            {
                EXPECT_EQ(m_pkRoot->GetObjectByID(ObjectHandle_t(21), false),
                          m_pkEnv->GetObjectForLayerID(cuiLayer))
                    << "type " << iType << ", " << NameOf(eOn);
                EXPECT_TRUE(m_pkEnv->IsLayerVisible(cuiLayer)) << "type " << iType << ", " << NameOf(eOn);
            }
            for (size_t i = 0; i < kPlain.size(); ++i)
            {
                EXPECT_EQ(0, Differing(kPlain[i], kLayered[i]))
                    << "type " << iType << ", " << NameOf(eOn) << ": frame " << i << " of " << kPlain.size();
            }
        }
    }
}

TEST_F(PageChangesOverLayersSDL2Test, NoTypeShowsTheNewPageAheadOfItsTime)
{
    // A page drawn from its snapshot may be a step off its colours.
    const unsigned int uiTolerance = 3;
    const unsigned int uiNewPage = 0xFF2040C0u;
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
