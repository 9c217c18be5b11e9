#include "ContainerTestSupport.h"

#include "controls/containers/CGUIFragmentContainer.h"
#include "controls/containers/CGUILayerContainer.h"
#include "controls/images/CGUIGeometryObject.h"
#include "wrappers/CGfxEnv.h"
#include "core/CGUIFactoryManager.h"
#include "dynamics/commands/CGUITransitionCmd.h"
#include "dynamics/transitions/CGUITransitionBase.h"
#include "resources/CGUIResourceFileHandler.h"

#include <algorithm>
#include <iterator>

using namespace containertest;

namespace
{
CGUIResourceFileHandler& Files()
{
    return CGUIComponentManager::GetInstance().GetResourceFileHandler();
}

// Root -> panel 5 -> inner 6 -> fragment container 7 (100 x 50 at (10, 20));
// dialog files in memory, read through the standard factory.
class FragmentTest : public RootedContainerTest
{
protected:
    void SetUp() override
    {
        RootedContainerTest::SetUp();
        m_uiSavedLookupMode = Files().m_uiLookupMode;
        Files().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        m_pkPanel = new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(5));
        m_pkInner = new CGUICompositeObject(m_pkPanel, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(6));
        m_pkBox = new CGUIFragmentContainer(m_pkInner, 10.0f, 20.0f, 100.0f, 50.0f, ObjectHandle_t(7));
        AddDialog("frag.xml", 20, 320.0f, 100.0f);
        AddDialog("grand.xml", 5, 10.0f, 10.0f);
        AddDialog("self.xml", 7, 10.0f, 10.0f);
        AddDialog("zero.xml", 0, 10.0f, 10.0f);
        // A dialog holding a fragment container that shows this very dialog.
        CGUICompositeObject kLoop(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(0));
        CGUIFragmentContainer* pkInside =
            new CGUIFragmentContainer(&kLoop, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(0));
        pkInside->SetFragmentName(Zt_String("loop.xml"));
        AddFile("loop.xml", facttest::WriteDialogXML(kLoop));
    }
    void TearDown() override
    {
        for (const std::string& rkName : m_kNames)
        {
            Files().RemoveMemoryResource(Zt_String(rkName.c_str()));
        }
        Files().m_uiLookupMode = m_uiSavedLookupMode;
        Registry().DeleteFactoryManager();
        RootedContainerTest::TearDown();
    }
    void AddFile(const std::string& kName, const std::string& kContent)
    {
        m_kContents.push_back(std::make_unique<std::string>(kContent));
        std::string& rkStored = *m_kContents.back();
        ASSERT_TRUE(Files().AddMemoryResource(Zt_String(kName.c_str()),
                                              static_cast<unsigned int>(rkStored.size()),
                                              reinterpret_cast<unsigned char*>(&rkStored[0])));
        m_kNames.push_back(kName);
    }
    // A composite with one plain child.
    void AddDialog(const std::string& kName, int iID, float fWidth, float fHeight)
    {
        CGUICompositeObject kTop(nullptr, 0.0f, 0.0f, fWidth, fHeight, ObjectHandle_t(iID));
        Child(&kTop, 1.0f, 1.0f, 5.0f, 5.0f);
        AddFile(kName, facttest::WriteDialogXML(kTop));
    }
    int FragmentID() const
    {
        return m_pkBox->GetFragment() != nullptr ? static_cast<int>(m_pkBox->GetFragment()->GetObjectID())
                                                 : -1;
    }

    CGUICompositeObject* m_pkPanel = nullptr;
    CGUICompositeObject* m_pkInner = nullptr;
    CGUIFragmentContainer* m_pkBox = nullptr;
    unsigned int m_uiSavedLookupMode = 0;
    std::vector<std::unique_ptr<std::string>> m_kContents;
    std::vector<std::string> m_kNames;
};

// The refusal's line: the fixed words first, then the container, its dialog and why.
std::string Refusal(int iID, const std::string& kDialog, const std::string& kWhy)
{
    return "ERROR: CGUIFragmentContainer::SetFragmentName: Recursion detected. The fragment container with "
           "object ID " +
           std::to_string(iID) + " names the dialog '" + kDialog + "'. " + kWhy + "\n";
}

const std::string ckShownAround = "The dialog is shown around the container already.";
} // namespace

TEST_F(FragmentTest, WithoutANameDrawsThePlaceholderAndLoadsNothing)
{
    EXPECT_EQ("GUIFragmentContainer", streamtest::ToStd(m_pkBox->GetStreamName()));
    EXPECT_STREQ("FragmentFileName", CGUIFragmentContainer::XMLTAG_FRAGMENTFILENAME);
    Sync();
    // Under a translucent parent the alpha is scaled once: 255 * 102 / 255.
    for (int iAlpha : {255, 102})
    {
        m_pkGfx->SetDrawingAlpha(static_cast<unsigned char>(iAlpha));
        m_pkGfx->TakeJournal();
        EXPECT_TRUE(m_pkBox->DoDraw());
        const std::string kAlpha = std::to_string(iAlpha) + ")";
        EXPECT_EQ((std::vector<std::string>{"Color(68, 255, 17, " + kAlpha, "FilledRect(10, 20, 110, 70)",
                                            "Color(255, 102, 170, " + kAlpha, "Line(10, 20, 110, 70)",
                                            "Line(110, 20, 10, 70)"}),
                  Drawn())
            << iAlpha;
    }
    m_pkGfx->SetDrawingAlpha(255);
    EXPECT_EQ(nullptr, m_pkBox->GetFragment());
    EXPECT_EQ(0u, m_pkBox->GetNumberOfChildren());
}

TEST_F(FragmentTest, NameLoadsAtTheFirstDrawAsTheOnlyChild)
{
    Child(m_pkBox, 0.0f, 0.0f, 5.0f, 5.0f);
    m_pkBox->SetFragmentName(Zt_String("frag.xml"));
    EXPECT_EQ(nullptr, m_pkBox->GetFragment());
    EXPECT_EQ(1u, m_pkBox->GetNumberOfChildren());
    m_pkGfx->TakeJournal();
    m_pkBox->DoDraw();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(20, FragmentID());
    ASSERT_EQ(1u, m_pkBox->GetNumberOfChildren());
    EXPECT_EQ(m_pkBox->GetFragment(), m_pkBox->GetChild(0));

    // Another name leaves the shown fragment: only LoadFragment loads it.
    m_pkBox->SetFragmentName(Zt_String("zero.xml"));
    m_pkBox->DoDraw();
    EXPECT_EQ(20, FragmentID());
    m_pkBox->LoadFragment();
    EXPECT_EQ(0, FragmentID());
    EXPECT_EQ(1u, m_pkBox->GetNumberOfChildren());
}

TEST_F(FragmentTest, AncestorIDsAndFilesBeingShownAreRefused)
{
    struct Case_t
    {
        const char* pcFile;
        int iLoaded;
        bool bRefused;
    };
    const Case_t akCases[] = {
        {"grand.xml", -1, true}, {"self.xml", 7, false}, {"zero.xml", 0, false}, {"frag.xml", 20, false}};
    for (const Case_t& rkCase : akCases)
    {
        streamtest::CLogCapture kLog;
        m_pkBox->SetFragmentName(Zt_String(rkCase.pcFile));
        m_pkBox->LoadFragment();
        EXPECT_EQ(rkCase.iLoaded, FragmentID()) << rkCase.pcFile;
        EXPECT_EQ(rkCase.bRefused ? std::vector<std::string>{Refusal(7, rkCase.pcFile,
                                                                     "Its top object has the object ID 5 "
                                                                     "of an object around the container.")}
                                  : std::vector<std::string>{},
                  kLog.m_kLines)
            << rkCase.pcFile;
    }

    // A dialog that shows itself stops at the first repeat.
    streamtest::CLogCapture kLog;
    m_pkBox->SetFragmentName(Zt_String("loop.xml"));
    m_pkBox->LoadFragment();
    // Refused while the copy is read: the line says where in the file, at its FragmentFileName.
    EXPECT_EQ(std::vector<std::string>{Refusal(0, "loop.xml", ckShownAround + " (file 'loop.xml', line 58)")},
              kLog.m_kLines);
    ASSERT_EQ(0, FragmentID());
    CGUICompositeObject* pkTop = static_cast<CGUICompositeObject*>(m_pkBox->GetFragment());
    ASSERT_EQ(1u, pkTop->GetNumberOfChildren());
    CGUIFragmentContainer* pkInside = dynamic_cast<CGUIFragmentContainer*>(pkTop->GetChild(0));
    ASSERT_NE(nullptr, pkInside);
    EXPECT_EQ(nullptr, pkInside->GetFragment());
    // Linked into the tree it still finds its ancestor showing the same file, by any spelling.
    for (const char* pcSpelling : {"loop.xml", "./loop.xml", "x/..//loop.xml"})
    {
        kLog.m_kLines.clear();
        pkInside->SetFragmentName(Zt_String(pcSpelling));
        pkInside->LoadFragment();
        EXPECT_EQ(nullptr, pkInside->GetFragment());
        EXPECT_EQ(std::vector<std::string>{Refusal(0, pcSpelling, ckShownAround)}, kLog.m_kLines);
    }

    // A missing file: the root's line, no children left.
    m_pkBox->SetFragmentName(Zt_String("missing.xml"));
    m_pkBox->LoadFragment();
    EXPECT_EQ(nullptr, m_pkBox->GetFragment());
    EXPECT_EQ(0u, m_pkBox->GetNumberOfChildren());
}

TEST_F(FragmentTest, AutoSizeTakesTheFragmentsSizeAndKeepsIt)
{
    m_pkBox->SetAutoSize(true);
    m_pkBox->SetWidth(60.0f);
    EXPECT_FLOAT_EQ(60.0f, m_pkBox->GetWidth());
    m_pkBox->SetFragmentName(Zt_String("frag.xml"));
    m_pkBox->DoDraw();
    EXPECT_FLOAT_EQ(320.0f, m_pkBox->GetWidth());
    EXPECT_FLOAT_EQ(100.0f, m_pkBox->GetHeight());
    m_pkBox->SetWidth(500.0f);
    m_pkBox->SetHeight(500.0f);
    EXPECT_FLOAT_EQ(320.0f, m_pkBox->GetWidth());
    EXPECT_FLOAT_EQ(100.0f, m_pkBox->GetHeight());
}

TEST_F(FragmentTest, ReadingReloadsTheFragmentInPlaceOfTheStreamedCopy)
{
    m_pkBox->SetAutoSize(true);
    m_pkBox->SetFragmentName(Zt_String("frag.xml"));
    m_pkBox->LoadFragment();
    const std::string kXML = WriteXML(*m_pkBox);
    EXPECT_NE(std::string::npos, kXML.find("<FragmentFileName>frag.xml</FragmentFileName>"));
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkCopy = facttest::LoadDialog(
            bBinary ? facttest::WriteDialogBinary(*m_pkBox, true, 0) : facttest::WriteDialogXML(*m_pkBox),
            bBinary);
        Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        CGUIFragmentContainer* pkBox = dynamic_cast<CGUIFragmentContainer*>(pkCopy.get());
        ASSERT_NE(nullptr, pkBox) << bBinary;
        EXPECT_TRUE(pkBox->GetAutoSize());
        EXPECT_EQ("frag.xml", streamtest::ToStd(pkBox->GetFragmentName()));
        ASSERT_NE(nullptr, pkBox->GetFragment());
        EXPECT_EQ(1u, pkBox->GetNumberOfChildren());
        EXPECT_EQ(pkBox->GetFragment(), pkBox->GetChild(0));
    }
    // Version 0 reads alike.
    std::string kOld = kXML;
    SetElement(kOld, "ClassVersion", "0");
    CGUIFragmentContainer kRead;
    ReadOld(kRead, kOld);
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    EXPECT_TRUE(kRead.GetAutoSize());
    ASSERT_NE(nullptr, kRead.GetFragment());
    EXPECT_EQ(20, static_cast<int>(kRead.GetFragment()->GetObjectID()));

    // Without a name the streamed children stay as ordinary children.
    CGUIFragmentContainer kPlain;
    Child(&kPlain, 0.0f, 0.0f, 5.0f, 5.0f);
    std::unique_ptr<CGUIObject> pkCopy = valuetest::RoundTrip(kPlain, false);
    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CGUIFragmentContainer* pkBox = dynamic_cast<CGUIFragmentContainer*>(pkCopy.get());
    ASSERT_NE(nullptr, pkBox);
    EXPECT_EQ(1u, pkBox->GetNumberOfChildren());
    EXPECT_EQ(nullptr, pkBox->GetFragment());
}

TEST_F(FragmentTest, DeepChainsOfDistinctFilesStopAtTheNestingCap)
{
    // n0 shows n1, which shows n2, and so on past the cap.
    const unsigned int uiFiles = CGUIFragmentContainer::MAX_NESTING + 4;
    for (unsigned int i = 0; i < uiFiles; ++i)
    {
        CGUICompositeObject kTop(nullptr, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(0));
        CGUIFragmentContainer* pkInside =
            new CGUIFragmentContainer(&kTop, 0.0f, 0.0f, 50.0f, 50.0f, ObjectHandle_t(0));
        pkInside->SetFragmentName(Zt_String(("n" + std::to_string(i + 1) + ".xml").c_str()));
        AddFile("n" + std::to_string(i) + ".xml", facttest::WriteDialogXML(kTop));
    }
    streamtest::CLogCapture kLog;
    m_pkBox->SetFragmentName(Zt_String("n0.xml"));
    m_pkBox->LoadFragment();
    EXPECT_EQ((std::vector<std::string>{
                  Refusal(0, "n" + std::to_string(CGUIFragmentContainer::MAX_NESTING) + ".xml",
                          "Fragments nest 16 deep there, the most they may. (file 'n15.xml', "
                          "line 58)")}),
              kLog.m_kLines);
    unsigned int uiDepth = 0;
    CGUIFragmentContainer* pkLevel = m_pkBox;
    while (pkLevel->GetFragment() != nullptr)
    {
        ++uiDepth;
        pkLevel = static_cast<CGUIFragmentContainer*>(
            static_cast<CGUICompositeObject*>(pkLevel->GetFragment())->GetChild(0));
    }
    EXPECT_EQ(CGUIFragmentContainer::MAX_NESTING, uiDepth);
}

namespace
{
// A page of its own file: a layer container of layer 1 and fragment container 7 naming
// kFragment. Written with no environment around, so that making it registers nothing.
std::string PageNaming(const std::string& kFragment)
{
    CGUICompositeObject kPage(nullptr, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(50));
    CGUILayerContainer* pkLayered =
        new CGUILayerContainer(&kPage, 0.0f, 0.0f, 60.0f, 40.0f, ObjectHandle_t(51));
    pkLayered->SetLayerID(1);
    CGUIFragmentContainer* pkBox =
        new CGUIFragmentContainer(&kPage, 100.0f, 120.0f, 100.0f, 50.0f, ObjectHandle_t(7));
    pkBox->SetFragmentName(Zt_String(kFragment.c_str()));
    pkBox->SetAutoSize(true);
    return facttest::WriteDialogXML(kPage);
}

// Pages read as the program reads them, on a screen with layer 1.
class FragmentPageTest : public FragmentTest
{
protected:
    void SetUp() override
    {
        FragmentTest::SetUp();
        AddFile("plain.xml", PageNaming(""));
        AddFile("page.xml", PageNaming("page.xml"));
        AddFile("bare.xml", PageNaming("bare"));
        AddFile("dotted.xml", PageNaming("./dotted"));
        AddFile("folded.xml", PageNaming("sub/..//folded.xml"));
        AddFile("there.xml", PageNaming("back.xml"));
        AddFile("missing.xml", PageNaming("NoSuchDialog"));
        AddFile("long.xml", PageNaming(std::string(1000000, 'N')));
        // A dialog whose fragment container names the page that shows it.
        CGUICompositeObject kBack(nullptr, 0.0f, 0.0f, 80.0f, 40.0f, ObjectHandle_t(60));
        (new CGUIFragmentContainer(&kBack, 0.0f, 0.0f, 80.0f, 40.0f, ObjectHandle_t(61)))
            ->SetFragmentName(Zt_String("there.xml"));
        AddFile("back.xml", facttest::WriteDialogXML(kBack));
        m_pkEnv = new LayeredGfxEnv({1u});
        m_pkEnv->SetGfxWrap(m_pkGfx);
        Registry().SetGfxEnv(m_pkEnv);
    }
    void TearDown() override
    {
        FragmentTest::TearDown();
        Registry().DeleteGfxEnv();
    }
    // The page loaded as the root loads a dialog, shown under the root and drawn: what was
    // drawn.
    std::vector<std::string> Show(const char* pcPage, std::unique_ptr<CGUIObject>& rpkPage)
    {
        bool bSnapshot = false;
        unsigned int uiPlane = 0;
        rpkPage.reset(m_pkRoot->LoadDialog(Zt_String(pcPage), bSnapshot, uiPlane));
        if (rpkPage == nullptr)
        {
            return {};
        }
        m_pkPanel->SetInvisible(true);
        rpkPage->SetParent(m_pkRoot);
        Sync();
        m_pkGfx->TakeJournal();
        m_pkGfx->InvalidateRect(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
        m_pkRoot->HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
        return Drawn();
    }
    static unsigned int LayerContainers(const CGUIObject* pkObject)
    {
        const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(pkObject);
        unsigned int uiCount = dynamic_cast<const CGUILayerContainer*>(pkObject) != nullptr ? 1 : 0;
        for (unsigned int i = 0; pkComposite != nullptr && i < pkComposite->GetNumberOfChildren(); ++i)
        {
            uiCount += LayerContainers(pkComposite->GetChild(i));
        }
        return uiCount;
    }

    LayeredGfxEnv* m_pkEnv = nullptr;
};
} // namespace

// A page that shows itself through a fragment, by its own name or through another dialog:
// the copy is refused before it is read, so it draws nothing and registers no layer; the
// page looks as with a container that names nothing, and one line says why.
TEST_F(FragmentPageTest, APageNamedInsideItselfIsRefusedBeforeItIsRead)
{
    std::unique_ptr<CGUIObject> pkPlain;
    const std::vector<std::string> kPlain = Show("plain.xml", pkPlain);
    ASSERT_FALSE(kPlain.empty());
    pkPlain.reset();
    const struct
    {
        const char* pcPage;
        std::string kLine;
    } akCases[] = {
        {"page.xml", Refusal(7, "page.xml", ckShownAround + " (file 'page.xml', line ")},
        {"bare.xml", Refusal(7, "bare", ckShownAround + " (file 'bare.xml', line ")},
        // Other spellings of the page's own name.
        {"dotted.xml", Refusal(7, "./dotted", ckShownAround + " (file 'dotted.xml', line ")},
        {"folded.xml", Refusal(7, "sub/..//folded.xml", ckShownAround + " (file 'folded.xml', line ")},
        {"there.xml", Refusal(61, "there.xml", ckShownAround + " (file 'back.xml', line ")},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcPage);
        for (int iVisit = 0; iVisit < 2; ++iVisit)
        {
            streamtest::CLogCapture kLog;
            std::unique_ptr<CGUIObject> pkPage;
            const std::vector<std::string> kDrawn = Show(rkCase.pcPage, pkPage);
            ASSERT_NE(nullptr, pkPage);
            ASSERT_EQ(1u, kLog.m_kLines.size()) << ::testing::PrintToString(kLog.m_kLines);
            EXPECT_EQ(0u, kLog.m_kLines[0].find(rkCase.kLine.substr(0, rkCase.kLine.size() - 1)))
                << kLog.m_kLines[0];
            EXPECT_EQ(1u, LayerContainers(pkPage.get()));
            EXPECT_EQ(m_pkEnv->GetObjectForLayerID(1),
                      static_cast<CGUICompositeObject*>(pkPage.get())->GetChild(0));
            if (std::string(rkCase.pcPage) != "there.xml")
            {
                EXPECT_EQ(kPlain, kDrawn);
            }
        }
    }
}

// A dialog that cannot be opened: one line, with the container and where the page names it;
// a name of a million characters is cut as every line cuts what it quotes.
TEST_F(FragmentPageTest, AMissingDialogIsNamedInOneLineWithItsContainer)
{
    std::unique_ptr<CGUIObject> pkPlain;
    const std::vector<std::string> kPlain = Show("plain.xml", pkPlain);
    pkPlain.reset();
    const struct
    {
        const char* pcPage;
        std::string kQuoted;
    } akCases[] = {
        {"missing.xml", "NoSuchDialog"},
        {"long.xml", std::string(200, 'N') + "... (1000000 characters)"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcPage);
        streamtest::CLogCapture kLog;
        std::unique_ptr<CGUIObject> pkPage;
        const std::vector<std::string> kDrawn = Show(rkCase.pcPage, pkPage);
        ASSERT_NE(nullptr, pkPage);
        const std::string kStart =
            "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file '" + rkCase.kQuoted +
            "'. The fragment container with object ID 7 names it. (file '" + rkCase.pcPage + "', line ";
        ASSERT_EQ(1u, kLog.m_kLines.size()) << ::testing::PrintToString(kLog.m_kLines);
        EXPECT_EQ(0u, kLog.m_kLines[0].find(kStart)) << kLog.m_kLines[0];
        EXPECT_LT(kLog.m_kLines[0].size(), kStart.size() + 10);
        EXPECT_EQ(kPlain, kDrawn);
    }
}

// A fragment is a child like any other: a composite cuts its children at its edges, so a
// fragment larger than its container is cut there, unless the container takes its size.
TEST_F(FragmentTest, AFragmentLargerThanItsContainerIsCutAtItsEdges)
{
    CGUICompositeObject kWide(nullptr, 0.0f, 0.0f, 320.0f, 100.0f, ObjectHandle_t(30));
    new CGUIGeometryObject(&kWide, 0.0f, 0.0f, 320.0f, 100.0f, 0xFF3A78C8u,
                           CGUIGeometryObject::SHAPE_RECTANGLE, 1.0f, true, ObjectHandle_t(31));
    AddFile("wide.xml", facttest::WriteDialogXML(kWide));
    for (bool bAutoSize : {false, true})
    {
        SCOPED_TRACE(bAutoSize ? "auto size" : "fixed size");
        m_pkBox->SetWidth(100.0f);
        m_pkBox->SetHeight(50.0f);
        m_pkBox->SetAutoSize(bAutoSize);
        m_pkBox->SetFragmentName(Zt_String("wide.xml"));
        m_pkBox->LoadFragment();
        ASSERT_NE(nullptr, m_pkBox->GetFragment());
        Sync();
        m_pkGfx->m_bRecordClip = true;
        m_pkGfx->TakeJournal();
        m_pkGfx->InvalidateRect(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
        m_pkRoot->HandleDraw(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
        m_pkGfx->m_bRecordClip = false;
        const std::vector<std::string> kDrawn = Drawn();
        const auto kFill = std::find(kDrawn.begin(), kDrawn.end(), "FilledRect(10, 20, 330, 120)");
        ASSERT_NE(kDrawn.end(), kFill) << ::testing::PrintToString(kDrawn);
        const auto kClip =
            std::find_if(std::make_reverse_iterator(kFill), kDrawn.rend(),
                         [](const std::string& rkCall) { return rkCall.compare(0, 5, "Clip(") == 0; });
        ASSERT_NE(kDrawn.rend(), kClip);
        EXPECT_EQ(bAutoSize ? "Clip(10, 20, 330, 120)" : "Clip(10, 20, 110, 70)", *kClip);
    }
}

// A page change that starts from the fragment puts the page it enters in the fragment's place and deletes the
// fragment at its end. The container shows that page then: its placeholder stays out from under it, where a
// page that turns or shrinks would uncover it, as it stays out from under the fragment. A container left with
// nothing at all marks itself again.
TEST_F(FragmentTest, APageThatReplacedTheFragmentHasNoPlaceholderUnderIt)
{
    m_pkBox->SetFragmentName(Zt_String("frag.xml"));
    m_pkBox->LoadFragment();
    ASSERT_EQ(20, FragmentID());
    // Flips, a push and a blend.
    const int aiTypes[] = {8, 4, 11, 0};
    int iID = 30;
    for (int iType : aiTypes)
    {
        SCOPED_TRACE("type " + std::to_string(iType));
        CGUIObject* pkShown = m_pkBox->GetChild(0);
        new CGUICompositeObject(m_pkRoot, 0.0f, 0.0f, 100.0f, 50.0f, ObjectHandle_t(iID));
        CGUITransitionCmd kChange(iType, pkShown->GetObjectID(), ObjectHandle_t(iID), 200);
        kChange.Do();
        Sync();
        // In the change, and after it.
        for (unsigned int uiChildren : {2u, 1u})
        {
            ASSERT_EQ(uiChildren, m_pkBox->GetNumberOfChildren());
            m_pkGfx->TakeJournal();
            EXPECT_TRUE(m_pkBox->DoDraw());
            EXPECT_EQ(std::vector<std::string>(), Drawn()) << uiChildren << " children";
            CGUITransitionBase::FinishAll();
        }
        EXPECT_EQ(nullptr, m_pkBox->GetFragment());
        EXPECT_EQ(ObjectHandle_t(iID), m_pkBox->GetChild(0)->GetObjectID());
        iID += 10;
    }
    delete m_pkBox->GetChild(0);
    m_pkGfx->TakeJournal();
    m_pkBox->DoDraw();
    const std::vector<std::string> kDrawn = Drawn();
    ASSERT_EQ(5u, kDrawn.size()) << ::testing::PrintToString(kDrawn);
    EXPECT_EQ("FilledRect(10, 20, 110, 70)", kDrawn[1]);
}
