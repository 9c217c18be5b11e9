#include "ContainerTestSupport.h"

#include "controls/containers/CGUIFragmentContainer.h"
#include "core/CGUIFactoryManager.h"
#include "resources/CGUIResourceFileHandler.h"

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
    // Refused while the copy is read: the line says where in the file.
    EXPECT_EQ(std::vector<std::string>{Refusal(0, "loop.xml", ckShownAround + " (file 'loop.xml', line 60)")},
              kLog.m_kLines);
    ASSERT_EQ(0, FragmentID());
    CGUICompositeObject* pkTop = static_cast<CGUICompositeObject*>(m_pkBox->GetFragment());
    ASSERT_EQ(1u, pkTop->GetNumberOfChildren());
    CGUIFragmentContainer* pkInside = dynamic_cast<CGUIFragmentContainer*>(pkTop->GetChild(0));
    ASSERT_NE(nullptr, pkInside);
    EXPECT_EQ(nullptr, pkInside->GetFragment());
    // Linked into the tree it still finds its ancestor showing the same file.
    pkInside->SetFragmentName(Zt_String("loop.xml"));
    pkInside->LoadFragment();
    EXPECT_EQ(nullptr, pkInside->GetFragment());
    ASSERT_EQ(2u, kLog.m_kLines.size());
    EXPECT_EQ(Refusal(0, "loop.xml", ckShownAround), kLog.m_kLines[1]);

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
                          "line 60)")}),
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
