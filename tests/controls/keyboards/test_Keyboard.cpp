#include "KeyboardTestSupport.h"

#include "../text/TextTestSupport.h"

#include "controls/buttons/CGUIButton.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "resources/CGUIResourceFileHandler.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "controls/CGUIStandardFactory.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace kbtest;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// Records the key and character events it receives.
class CKeySink : public CKeyRecorder<CGUIObject>
{
public:
    CKeySink(CGUICompositeObject* pkParent, ObjectHandle_t eID) : CKeyRecorder(pkParent, 0, 0, 10, 10, eID) {}
};

class KeyboardTest : public texttest::TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        m_pkKeyboard =
            new CGUIKeyboard(m_pkRoot, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(0), ObjectHandle_t(50));
    }
    void TearDown() override
    {
        CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
        for (const std::pair<const std::string, std::string>& rkFile : m_kFiles)
        {
            rkFiles.RemoveMemoryResource(Zt_String(rkFile.first.c_str()));
        }
        if (!m_kFiles.empty())
        {
            rkFiles.m_uiLookupMode = m_uiSavedLookup;
        }
        Registry().GetEventHandler().SetFocussedObject(nullptr);
        Registry().GetCommandHandler().DeInit();
        CGUIFactoryManager::DeleteInstance();
        TextTest::TearDown();
    }

    // Serves the bytes as the file of that name, in place of one put before; files are
    // looked up in memory alone until the test ends.
    void PutFile(const std::string& kName, const std::string& kBytes)
    {
        CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
        if (m_kFiles.empty())
        {
            m_uiSavedLookup = rkFiles.m_uiLookupMode;
            rkFiles.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        }
        rkFiles.RemoveMemoryResource(Zt_String(kName.c_str()));
        std::string& rkHeld = m_kFiles[kName];
        rkHeld = kBytes;
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String(kName.c_str()),
                                              static_cast<unsigned int>(rkHeld.size()),
                                              reinterpret_cast<unsigned char*>(&rkHeld[0])));
    }

    bool Load(const std::string& kBytes, bool bXML)
    {
        CMemoryStream kStream(kBytes);
        return m_pkKeyboard->LoadLayout(kStream.File(), Suffix(bXML));
    }

    CGUICompositeObject* Page(int iID) const
    {
        return dynamic_cast<CGUICompositeObject*>(m_pkKeyboard->GetObjectByID(ObjectHandle_t(iID), false));
    }
    CGUIButton* Key(int iPage, unsigned int uiIndex) const
    {
        CGUICompositeObject* pkPage = Page(iPage);
        return pkPage != nullptr && uiIndex < pkPage->GetNumberOfChildren()
                   ? dynamic_cast<CGUIButton*>(pkPage->GetChild(uiIndex))
                   : nullptr;
    }
    static std::string Label(const CGUIButton& rkKey)
    {
        const Zt_String* pkText = rkKey.GetLabel() != nullptr ? rkKey.GetLabel()->GetText() : nullptr;
        return pkText != nullptr ? ToStd(*pkText) : std::string();
    }
    static unsigned int Code(const CGUIButton& rkKey)
    {
        const CGUIKeyboardBehaviour* pkBehaviour =
            dynamic_cast<const CGUIKeyboardBehaviour*>(rkKey.GetBehaviour());
        return pkBehaviour != nullptr ? pkBehaviour->GetKeyCode() : 0xFFFFFFFFu;
    }
    std::vector<unsigned int> PageSizes() const
    {
        std::vector<unsigned int> kSizes;
        for (int iPage = -4; iPage <= -1; ++iPage)
        {
            kSizes.push_back(Page(iPage) != nullptr ? Page(iPage)->GetNumberOfChildren() : 99u);
        }
        return kSizes;
    }
    void Click(CGUIObject* pkObject)
    {
        Registry().GetEventHandler().ExecuteClickHandler(pkObject);
        Registry().GetCommandHandler().Process();
    }

    CGUIKeyboard* m_pkKeyboard = nullptr;

private:
    std::map<std::string, std::string> m_kFiles;
    unsigned int m_uiSavedLookup = 0;
};

// The log without the resource manager's notes on images that have no file here.
std::vector<std::string> Own(const CLogCapture& rkLog)
{
    std::vector<std::string> kLines;
    for (const std::string& rkLine : rkLog.m_kLines)
    {
        if (rkLine.find("CGUIResourceManager::Request") == std::string::npos)
        {
            kLines.push_back(rkLine);
        }
    }
    return kLines;
}

void ExpectGeometry(const CGUIButton& rkKey, float fX, float fY, float fW, float fH)
{
    EXPECT_NEAR(fX, rkKey.GetRelXPos(), 0.01f);
    EXPECT_NEAR(fY, rkKey.GetRelYPos(), 0.01f);
    EXPECT_NEAR(fW, rkKey.GetWidth(), 0.01f);
    EXPECT_NEAR(fH, rkKey.GetHeight(), 0.01f);
}
} // namespace

TEST_F(KeyboardTest, BothVersionsInBothFormatsBuildFourPagesWithTheFirstShown)
{
    for (int iVersion : {1, 2})
    {
        for (bool bXML : {true, false})
        {
            SCOPED_TRACE(std::to_string(iVersion) + (bXML ? " xml" : " binary"));
            const std::string kBytes =
                iVersion == 1 ? Version1File(bXML, StandardGroups()) : Version2File(bXML, StandardPages());
            ASSERT_TRUE(Load(kBytes, bXML));
            ASSERT_EQ(4u, m_pkKeyboard->GetNumberOfChildren());
            EXPECT_EQ((std::vector<unsigned int>{iVersion == 1 ? 11u : 10u, 3, 3, 2}), PageSizes());
            EXPECT_FALSE(Page(-4)->IsInvisible());
            EXPECT_TRUE(Page(-3)->IsInvisible());
            EXPECT_TRUE(Page(-2)->IsInvisible());
            EXPECT_TRUE(Page(-1)->IsInvisible());
            // Pages fill the keyboard; keys follow their rows.
            EXPECT_EQ(400.0f, Page(-4)->GetWidth());
            EXPECT_EQ(300.0f, Page(-4)->GetHeight());
            EXPECT_FALSE(Key(-4, 0)->GetFocussableFlag());
            // Every key is placed once read, the last of each page too.
            for (int iPage = -4; iPage <= -1; ++iPage)
            {
                for (unsigned int i = 0; i < Page(iPage)->GetNumberOfChildren(); ++i)
                {
                    SCOPED_TRACE("page " + std::to_string(iPage) + " key " + std::to_string(i));
                    EXPECT_LT(0.0f, Key(iPage, i)->GetWidth());
                    EXPECT_LT(0.0f, Key(iPage, i)->GetHeight());
                }
            }
        }
    }
}

TEST_F(KeyboardTest, RowsSpreadByWidthOrWeight)
{
    ASSERT_TRUE(Load(Version1File(true, StandardGroups()), true));
    // Row width 0.8 with 4 keys: 0.2 each from 0.1; three rows of 100.
    for (unsigned int i = 0; i < 4; ++i)
    {
        ExpectGeometry(*Key(-4, i), 40.0f + 80.0f * static_cast<float>(i), 0.0f, 80.0f, 100.0f);
    }
    const CGUILayouterPercentage* pkLayouter =
        dynamic_cast<const CGUILayouterPercentage*>(Key(-4, 0)->GetLayouter());
    ASSERT_NE(nullptr, pkLayouter);
    EXPECT_FLOAT_EQ(0.1f, pkLayouter->GetXPercentage());
    EXPECT_FLOAT_EQ(0.2f, pkLayouter->GetWidthPercentage());

    ASSERT_TRUE(Load(Version2File(false, StandardPages()), false));
    // Weights 1, 2, 1: 0.25, 0.5, 0.25.
    ExpectGeometry(*Key(-4, 0), 0.0f, 0.0f, 100.0f, 100.0f);
    ExpectGeometry(*Key(-4, 1), 100.0f, 0.0f, 200.0f, 100.0f);
    ExpectGeometry(*Key(-4, 2), 300.0f, 0.0f, 100.0f, 100.0f);
    ExpectGeometry(*Key(-4, 3), 0.0f, 100.0f, 100.0f, 100.0f);
}

TEST_F(KeyboardTest, PagesGoByFilePositionAndOnlyValidTypesGetKeys)
{
    // The first block has type 1 (small letters) and still fills page -4; types 0 and 5 add no keys.
    std::vector<Page_t> kPages = StandardPages();
    kPages[0].m_uiType = 1;
    kPages[1].m_uiType = 0;
    kPages[2].m_uiType = 5;
    ASSERT_TRUE(Load(Version2File(true, kPages), true));
    EXPECT_EQ((std::vector<unsigned int>{10, 0, 0, 2}), PageSizes());

    // Blocks beyond the fourth are read and dropped, with one message.
    kPages = StandardPages();
    kPages.push_back(kPages[2]);
    kPages.push_back(kPages[2]);
    CLogCapture kLog;
    ASSERT_TRUE(Load(Version2File(false, kPages), false));
    EXPECT_EQ(4u, m_pkKeyboard->GetNumberOfChildren());
    EXPECT_EQ((std::vector<unsigned int>{10, 3, 3, 2}), PageSizes());
    ASSERT_EQ(1u, Own(kLog).size());
    EXPECT_EQ(0u, Own(kLog)[0].find("ERROR: CGUIKeyboard::LoadLayout: "));
}

TEST_F(KeyboardTest, ZeroWeightTotalGivesKeysNoWidth)
{
    std::vector<Page_t> kPages = StandardPages();
    kPages[0].m_kLines[0] = {{1, "A", 0x41, 0, {}}, {1, "B", 0x42, 0, {}}};
    kPages[0].m_kLines[1] = {{1, "C", 0x43, 128, {}}, {1, "D", 0x44, 128, {}}};
    CLogCapture kLog;
    ASSERT_TRUE(Load(Version2File(true, kPages), true));
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(0.0f, Key(-4, i)->GetWidth());
        EXPECT_TRUE(std::isfinite(Key(-4, i)->GetRelXPos()));
    }
    EXPECT_EQ(1u, Own(kLog).size());
}

TEST_F(KeyboardTest, SpecialKeyStringsBecomeSymbolsAndCodes)
{
    ASSERT_TRUE(Load(Version1File(false, StandardGroups()), false));
    struct Case_t
    {
        unsigned int m_uiIndex;
        std::string m_kLabel;
        unsigned int m_uiCode;
    };
    const Case_t akCases[] = {{0, "A", 65},
                              {4, "\xE2\x90\xA3", 32},
                              {5, "\xE2\x8F\x8E", 13},
                              {6, "\xE2\x8C\xAB", 8},
                              {7, "space", 's'}};
    for (const Case_t& rkCase : akCases)
    {
        const CGUIButton& rkKey = *Key(-4, rkCase.m_uiIndex);
        EXPECT_EQ(rkCase.m_kLabel, Label(rkKey)) << rkCase.m_uiIndex;
        EXPECT_EQ(rkCase.m_uiCode, Code(rkKey)) << rkCase.m_uiIndex;
    }
    // Keys take the keyboard's look.
    ImageResource_t aeImages[5];
    Key(-4, 0)->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ((std::vector<int>{-41, -44, -43, -42, -45}),
              (std::vector<int>{aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]}));
    EXPECT_EQ(5u, Key(-4, 0)->GetNinePatch().GetLeft());
    EXPECT_EQ(0xFF000000u, Key(-4, 0)->GetLabel()->GetTextColorStandard());
}

TEST_F(KeyboardTest, PageKeysShowTheirPageThroughQueuedCommandsAndSendNothing)
{
    ASSERT_TRUE(Load(Version1File(true, StandardGroups()), true));
    CKeySink* pkSink = new CKeySink(m_pkRoot, ObjectHandle_t(7));
    Registry().GetEventHandler().SetFocussedObject(pkSink);

    CGUIButton* pkAbc = Key(-4, 8);
    ASSERT_EQ("abc", Label(*pkAbc));
    EXPECT_EQ(nullptr, pkAbc->GetBehaviour());
    Registry().GetEventHandler().ExecuteClickHandler(pkAbc);
    // Queued: nothing changes until the command handler runs.
    EXPECT_TRUE(Page(-3)->IsInvisible());
    Registry().GetCommandHandler().Process();
    EXPECT_FALSE(Page(-3)->IsInvisible());
    EXPECT_TRUE(Page(-4)->IsInvisible());
    EXPECT_TRUE(Page(-2)->IsInvisible());

    // "ABC" on the small page leads back.
    Click(Key(-3, 2));
    EXPECT_FALSE(Page(-4)->IsInvisible());
    EXPECT_TRUE(Page(-3)->IsInvisible());
    EXPECT_TRUE(pkSink->m_kEvents.empty());

    // A character key sends through its behaviour to the focussed object.
    Click(Key(-4, 7));
    EXPECT_EQ((std::vector<std::string>{"char 115 0 0"}), pkSink->m_kEvents);
}

TEST_F(KeyboardTest, HandleKeyMapsEditingCodesToKeyPresses)
{
    CKeySink* pkFocussed = new CKeySink(m_pkRoot, ObjectHandle_t(7));
    CKeySink* pkTarget = new CKeySink(m_pkRoot, ObjectHandle_t(8));
    pkTarget->SetInvisible(true);
    Registry().GetEventHandler().SetFocussedObject(pkFocussed);
    for (unsigned int uiCode : {0x2190u, 0x2192u, 8u, 13u, 127u, 65u})
    {
        m_pkKeyboard->HandleKey(uiCode);
    }
    EXPECT_EQ((std::vector<std::string>{"down 4 0", "down 5 0", "down 11 0", "down 1 0", "down 10 0",
                                        "char 65 0 0"}),
              pkFocussed->m_kEvents);
    // A target is found even when invisible; a missing one receives nothing.
    m_pkKeyboard->SetTargetObject(ObjectHandle_t(8));
    m_pkKeyboard->HandleKey(65);
    EXPECT_EQ((std::vector<std::string>{"char 65 0 0"}), pkTarget->m_kEvents);
    m_pkKeyboard->SetTargetObject(ObjectHandle_t(999));
    m_pkKeyboard->HandleKey(65);
    EXPECT_EQ(6u, pkFocussed->m_kEvents.size());
}

TEST_F(KeyboardTest, InvalidVersionsAndBrokenFilesAreReported)
{
    ASSERT_TRUE(Load(Version1File(true, StandardGroups()), true));
    for (int iVersion : {0, 3})
    {
        CLogCapture kLog;
        EXPECT_FALSE(Load(Version1File(true, {{}, {}, {}, {}}, iVersion), true));
        EXPECT_EQ((std::vector<unsigned int>{11, 3, 3, 2}), PageSizes());
        EXPECT_EQ((std::vector<std::string>{
                      "ERROR: CGUIKeyboard::LoadLayout: Please select valid keyboard-layout.\n"}),
                  Own(kLog));
    }
    // Cut in the second group: the pages built so far stay, all visible.
    const std::string kBytes = Version1File(false, StandardGroups());
    CLogCapture kLog;
    EXPECT_FALSE(Load(kBytes.substr(0, kBytes.size() - 20), false));
    ASSERT_FALSE(Own(kLog).empty());
    EXPECT_EQ(0u,
              Own(kLog).back().find("ERROR: CGUIKeyboard::LoadLayout: Caught a streaming exception.Problem"));
    EXPECT_EQ(11u, Page(-4)->GetNumberOfChildren());
    EXPECT_FALSE(Page(-1)->IsInvisible());
    EXPECT_FALSE(Page(-3)->IsInvisible());

    // A negative count is a broken file, not a huge loop.
    std::string kNegative = Version1File(true, StandardGroups());
    kNegative.replace(kNegative.find("<RowCount>3"), 11, "<RowCount>-3");
    EXPECT_FALSE(Load(kNegative, true));
    EXPECT_FALSE(m_pkKeyboard->LoadLayout(nullptr, Zt_String("xml")));
}

TEST_F(KeyboardTest, StreamedKeyboardKeepsItsKeysAndReadsNoFile)
{
    ASSERT_TRUE(Load(Version1File(true, StandardGroups()), true));
    m_pkKeyboard->SetColors(0xFF112233u, 0xFF223344u, 0xFF334455u, 0xFF445566u);
    std::string kXML = streamtest::WriteXMLBlock(*m_pkKeyboard);
    // A layout resource that is not registered: reading it would log or throw.
    const std::string kLayoutTag = "<Layout>0</Layout>";
    ASSERT_NE(std::string::npos, kXML.find(kLayoutTag));
    kXML.replace(kXML.find(kLayoutTag), kLayoutTag.size(), "<Layout>3</Layout>");

    Registry().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CGUIStandardFactory kFactory;
    std::unique_ptr<CGUIObject> pkObject(
        kFactory.CreateControl(static_cast<ControlClassID_t>(CGUIKeyboard::CONTROL_CLASS_ID)));
    CGUIKeyboard* pkCopy = dynamic_cast<CGUIKeyboard*>(pkObject.get());
    ASSERT_NE(nullptr, pkCopy);
    CLogCapture kLog;
    try
    {
        streamtest::ReadXMLBlock(*pkCopy, kXML);
    }
    catch (CGUIException& rkException)
    {
        FAIL() << ToStd(rkException.Report()) << ::testing::PrintToString(kLog.m_kLines);
    }
    EXPECT_TRUE(Own(kLog).empty());
    EXPECT_EQ(3, static_cast<int>(pkCopy->GetLayout()));
    EXPECT_EQ(4u, pkCopy->GetNumberOfChildren());
    unsigned int auiColors[4];
    pkCopy->GetColors(auiColors[0], auiColors[1], auiColors[2], auiColors[3]);
    EXPECT_EQ(0xFF334455u, auiColors[2]);
    CGUICompositeObject* pkPage =
        dynamic_cast<CGUICompositeObject*>(pkCopy->GetObjectByID(ObjectHandle_t(-4), false));
    ASSERT_NE(nullptr, pkPage);
    ASSERT_EQ(11u, pkPage->GetNumberOfChildren());
    CGUIButton* pkKey = dynamic_cast<CGUIButton*>(pkPage->GetChild(5));
    ASSERT_NE(nullptr, pkKey);
    EXPECT_EQ("\xE2\x8F\x8E", Label(*pkKey));
    EXPECT_EQ(0xFF445566u, pkKey->GetLabel()->GetColorValue(3));
}

TEST_F(KeyboardTest, ImagesWaitForTheNextRestyle)
{
    ASSERT_TRUE(Load(Version1File(true, StandardGroups()), true));
    m_pkKeyboard->SetImages(ImageResource_t(-50), ImageResource_t(-51), ImageResource_t(-52),
                            ImageResource_t(-53), ImageResource_t(-54));
    ImageResource_t aeImages[5];
    Key(-3, 0)->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ(-41, aeImages[0]);
    m_pkKeyboard->SetFont(FontResource_t(-3));
    Key(-3, 0)->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ((std::vector<int>{-50, -52, -51, -53, -54}),
              (std::vector<int>{aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]}));
}

TEST_F(KeyboardTest, BothKeyboardsLoadTheLayoutResourceAndReportOneWithoutPath)
{
    PutFile("kb.xml", Version1File(true, StandardGroups()));
    Registry().GetResourceManager().RegisterGeneralResource(Zt_String("kb.xml"), GeneralResource_t(-1),
                                                            false);
    Registry().GetResourceManager().RegisterGeneralResource(Zt_String(), GeneralResource_t(-2), false);

    m_pkKeyboard->SetLayout(GeneralResource_t(-1));
    EXPECT_EQ((std::vector<unsigned int>{11, 3, 3, 2}), PageSizes());
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 300.0f, 400.0f, 200.0f, ObjectHandle_t(51));
    pkOnscreen->LoadLayout(GeneralResource_t(-1));
    ASSERT_NE(nullptr, pkOnscreen->GetLayout());
    EXPECT_EQ(4u, pkOnscreen->GetLayout()->GetNumberOfPages());

    CLogCapture kLog;
    m_pkKeyboard->SetLayout(GeneralResource_t(-2));
    pkOnscreen->LoadLayout(GeneralResource_t(-2));
    EXPECT_EQ(
        (std::vector<std::string>{"ERROR: layout file not found!\n", "ERROR: layout file not found!\n"}),
        Own(kLog));
    EXPECT_EQ((std::vector<unsigned int>{11, 3, 3, 2}), PageSizes());
    EXPECT_EQ(4u, pkOnscreen->GetLayout()->GetNumberOfPages());
    Registry().GetResourceManager().RegisterGeneralResource(Zt_String(), GeneralResource_t(-1), false);
}

TEST_F(KeyboardTest, DamagedLayoutFilesGiveOneLineNamingTheFileAndTheReason)
{
    const std::string kGood = Version2File(false, StandardPages());
    std::string kNegative = Version1File(true, StandardGroups());
    kNegative.replace(kNegative.find("<RowCount>3"), 11, "<RowCount>-3");
    std::string kWrongTag = Version1File(true, StandardGroups());
    kWrongTag.replace(kWrongTag.find("<RowWidth>"), 10, "<RowWidht>");
    struct Case_t
    {
        const char* m_pcName;
        std::string m_kBytes;
        const char* m_pcKeyboardReason;
        const char* m_pcOnscreenReason;
    };
    const Case_t akCases[] = {
        {"version3.xml", Version1File(true, {{}, {}, {}, {}}, 3),
         "CGUIKeyboard::LoadLayout: Please select valid "
         "keyboard-layout. (file 'version3.xml')\n",
         nullptr},
        {"version0.xml", Version1File(true, {{}, {}, {}, {}}, 0),
         "CGUIKeyboard::LoadLayout: Please select valid keyboard-layout. (file 'version0.xml')\n",
         "CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid keyboard-layout. "
         "(file "
         "'version0.xml')\n"},
        {"cut.bin", kGood.substr(0, kGood.size() / 2),
         "Caught a streaming exception.Problem encountered while streaming file 'cut.bin' (Line ",
         "Caught a streaming exception.Problem encountered while streaming file 'cut.bin' (Line "},
        {"negative.xml", kNegative, "Expected tag: RowCount of 0 or more. Read tag: RowCount -3.\n",
         "Expected tag: RowCount of 0 or more. Read tag: RowCount -3.\n"},
        {"wrongtag.xml", kWrongTag,
         "streaming file 'wrongtag.xml' (Line 6) Expected tag: RowWidth. Read tag: RowWidht.\n",
         "streaming file 'wrongtag.xml' (Line 6) Expected tag: RowWidth. Read tag: RowWidht.\n"},
    };
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 300.0f, 400.0f, 200.0f, ObjectHandle_t(51));
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        PutFile(rkCase.m_pcName, rkCase.m_kBytes);
        for (bool bOnscreen : {false, true})
        {
            const char* pcReason = bOnscreen ? rkCase.m_pcOnscreenReason : rkCase.m_pcKeyboardReason;
            CLogCapture kLog;
            if (bOnscreen)
            {
                pkOnscreen->LoadLayout(Zt_String(rkCase.m_pcName));
            }
            else
            {
                EXPECT_FALSE(m_pkKeyboard->LoadLayout(Zt_String(rkCase.m_pcName)));
            }
            if (pcReason == nullptr)
            {
                continue;
            }
            // One line, named; only the binary reader's own note of the file's end may come before it.
            const std::vector<std::string> kLines = Own(kLog);
            ASSERT_FALSE(kLines.empty());
            ASSERT_GE(1u, kLines.size() - 1);
            if (kLines.size() == 2)
            {
                EXPECT_EQ(0u, kLines[0].find("ERROR: CGUIStreamReaderBinary::")) << kLines[0];
            }
            const std::string& rkLine = kLines.back();
            EXPECT_EQ(0u, rkLine.find("ERROR: ")) << rkLine;
            EXPECT_NE(std::string::npos, rkLine.find(pcReason)) << rkLine;
            EXPECT_NE(std::string::npos, rkLine.find(std::string("'") + rkCase.m_pcName + "'")) << rkLine;
            EXPECT_EQ(rkLine.size() - 1, rkLine.find('\n')) << rkLine;
        }
    }
}
