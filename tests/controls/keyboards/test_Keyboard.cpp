/*
 * Checks the push-button keyboard, and the self-drawn on-screen one beside it, against layout
 * files in both versions and formats. Layouts are handed over as a nameless stream through Load or
 * as a named memory file through PutFile, and the outcome is read from the child buttons, the
 * layout object and the captured log. Which faults are logged depends on the file name, its
 * contents and who read it before, so names and the order of loads matter. Clicks queue commands,
 * which take effect once the command handler runs.
 */
#include "KeyboardTestSupport.h"

#include "../text/TextTestSupport.h"
#include "support/ReferencePage.h"

#include "controls/buttons/CGUIButton.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "resources/CGUIResourceFileHandler.h"
#include "core/CGUICommandHandler.h"
#include "core/CGUIEventHandler.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamReaderXML.h"
#include "controls/CGUIStandardFactory.h"
#include "dynamics/behaviours/CGUIKeyboardBehaviour.h"
#include "dynamics/layouters/CGUILayouterPercentage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

using namespace kbtest;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;
using streamtest::ToStd;

namespace
{
// The log without the resource manager's notes on images that have no file here.
std::vector<std::string> Own(const CLogCapture& rkLog)
{
    std::vector<std::string> kLines;
    for (const std::string& rkLine : rkLog.m_kLines)
    {
        // The match also drops lines of CGUIResourceManager::RequestGeneralResource, as they
        // contain the same words. A test that expects such a line has to look at m_kLines itself.
        if (rkLine.find("CGUIResourceManager::Request") == std::string::npos)
        {
            kLines.push_back(rkLine);
        }
    }
    return kLines;
}

// Records the key and character events it receives.
class CKeySink : public CKeyRecorder<CGUIObject>
{
public:
    // Ten by ten pixels at the parent's origin; the tests reach it through focus or its ID, not by
    // its place.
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
        // The memory files are withdrawn first, while m_kFiles still holds the bytes they point
        // to. The focus is cleared before the base TearDown, since the focussed object may be a
        // sink made by the test.
        CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
        for (const std::pair<const std::string, std::string>& rkFile : m_kFiles)
        {
            rkFiles.RemoveMemoryResource(Zt_String(rkFile.first.c_str()));
        }
        // The lookup mode was saved by the first PutFile; without one there is no saved value to
        // put back.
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
        // An empty map marks the first file of the test. Saving the mode on a later call would
        // store LOOKUP_MEMORY_ONLY as the mode to go back to.
        if (m_kFiles.empty())
        {
            m_uiSavedLookup = rkFiles.m_uiLookupMode;
            rkFiles.m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        }
        // The old entry goes before the held string changes, because the file handler was given a
        // pointer into that string.
        rkFiles.RemoveMemoryResource(Zt_String(kName.c_str()));
        std::string& rkHeld = m_kFiles[kName];
        rkHeld = kBytes;
        // The registered pointer stays good while further files are put: a std::map does not move
        // its elements when others are added.
        ASSERT_TRUE(rkFiles.AddMemoryResource(Zt_String(kName.c_str()),
                                              static_cast<unsigned int>(rkHeld.size()),
                                              reinterpret_cast<unsigned char*>(&rkHeld[0])));
    }

    bool Load(const std::string& kBytes, bool bXML)
    {
        // The stream has no file name, so lines logged during this load name no file. The suffix
        // alone tells the keyboard which format to read.
        CMemoryStream kStream(kBytes);
        return m_pkKeyboard->LoadLayout(kStream.File(), Suffix(bXML));
    }

    CGUICompositeObject* Page(int iID) const
    {
        // Pages are children with the IDs -4 for the first to -1 for the fourth, so page n of a
        // file is Page(n - 5). The result is null when there is no such page.
        return dynamic_cast<CGUICompositeObject*>(m_pkKeyboard->GetObjectByID(ObjectHandle_t(iID), false));
    }
    CGUIButton* Key(int iPage, unsigned int uiIndex) const
    {
        CGUICompositeObject* pkPage = Page(iPage);
        // Null for a missing page, an index past the last key or a child that is no button. Keys
        // are numbered through the page, row after row: in the standard layout of version 1 the
        // second row starts at 4.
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
        // A key without a keyboard behaviour, such as a page key, gives 0xFFFFFFFF, which no
        // expected code equals.
        return pkBehaviour != nullptr ? pkBehaviour->GetKeyCode() : 0xFFFFFFFFu;
    }
    std::vector<unsigned int> PageSizes() const
    {
        std::vector<unsigned int> kSizes;
        for (int iPage = -4; iPage <= -1; ++iPage)
        {
            // 99 marks a page that does not exist and so differs from 0, a page without keys.
            kSizes.push_back(Page(iPage) != nullptr ? Page(iPage)->GetNumberOfChildren() : 99u);
        }
        return kSizes;
    }
    // The one page shown, 0 when none or more than one is; it must hold keys.
    int VisiblePage() const
    {
        int iShown = 0;
        for (int iPage = -4; iPage <= -1; ++iPage)
        {
            if (Page(iPage) != nullptr && !Page(iPage)->IsInvisible())
            {
                // The first page shown sets iShown; a second one turns it into 99, and it stays 99
                // for any further one.
                iShown = iShown == 0 ? iPage : 99;
            }
        }
        // The order of the conditions matters: 0 and 99 are sorted out before Page(iShown) is
        // used, as no page has these IDs.
        EXPECT_TRUE(iShown != 0 && iShown != 99 && Page(iShown)->GetNumberOfChildren() > 0) << iShown;
        return iShown == 99 ? 0 : iShown;
    }
    void ShowOnly(int iShown)
    {
        for (int iPage = -4; iPage <= -1; ++iPage)
        {
            // Page is not checked for null here, so a layout with its four pages has to be loaded
            // before.
            Page(iPage)->SetInvisible(iPage != iShown);
        }
    }
    void Click(CGUIObject* pkObject)
    {
        // A page key's click handler just queues its command; Process carries it out, so the pages
        // have changed when this returns.
        Registry().GetEventHandler().ExecuteClickHandler(pkObject);
        Registry().GetCommandHandler().Process();
    }

    // Reads the bytes with both keyboards, the on-screen one first or second, served under a name of
    // their own for the order, which it returns. The first names each fault in one line with the
    // file; the second adds none.
    std::string LoadWithBoth(CGUIOnscreenKeyboard& rkOnscreen, const std::string& kBase, bool bXML,
                             const std::string& kBytes, bool bOnscreenFirst,
                             const std::vector<std::string>& kFaults)
    {
        // A fault is logged once per file, so a second order of reading under the same name would
        // log nothing. The base "full" in XML becomes "full-onscreen.xml" or "full-buttons.xml".
        const std::string kName =
            kBase + (bOnscreenFirst ? "-onscreen" : "-buttons") + (bXML ? ".xml" : ".bin");
        SCOPED_TRACE(kName);
        PutFile(kName, kBytes);
        // The list holds both values in the order asked for: true, false when the on-screen
        // keyboard reads first, and false, true otherwise.
        for (bool bOnscreen : {bOnscreenFirst, !bOnscreenFirst})
        {
            CLogCapture kLog;
            EXPECT_TRUE(bOnscreen ? rkOnscreen.LoadLayout(Zt_String(kName.c_str()))
                                  : m_pkKeyboard->LoadLayout(Zt_String(kName.c_str())));
            std::vector<std::string> kExpected;
            // Just the first reader is expected to name the faults; for the second the expected
            // list stays empty.
            if (bOnscreen == bOnscreenFirst)
            {
                for (const std::string& rkFault : kFaults)
                {
                    kExpected.push_back(rkFault + " (file '" + kName + "')\n");
                }
            }
            EXPECT_EQ(kExpected, Own(kLog));
        }
        return kName;
    }

    CGUIKeyboard* m_pkKeyboard = nullptr;

private:
    // Owns the bytes of the files put. The file handler works on these strings, so an entry has to
    // stay as long as its file is registered.
    std::map<std::string, std::string> m_kFiles;
    unsigned int m_uiSavedLookup = 0;
};

void ExpectGeometry(const CGUIButton& rkKey, float fX, float fY, float fW, float fH)
{
    // Places are relative to the parent page. The hundredth of a pixel allows for rounding in the
    // percentages.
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
            // The same keyboard reads four files one after another, so each pass also checks that
            // the pages of the load before are replaced and not added to.
            const std::string kBytes =
                iVersion == 1 ? Version1File(bXML, StandardGroups()) : Version2File(bXML, StandardPages());
            ASSERT_TRUE(Load(kBytes, bXML));
            ASSERT_EQ(4u, m_pkKeyboard->GetNumberOfChildren());
            // Version 1 has one key more on its first page, the "D" of the first row.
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
        // Width 0.8 leaves 0.2, half of it on each side: 0.1 * 400 = 40 is the first left edge and
        // 0.2 * 400 = 80 the width of a key.
        ExpectGeometry(*Key(-4, i), 40.0f + 80.0f * static_cast<float>(i), 0.0f, 80.0f, 100.0f);
    }
    const CGUILayouterPercentage* pkLayouter =
        dynamic_cast<const CGUILayouterPercentage*>(Key(-4, 0)->GetLayouter());
    ASSERT_NE(nullptr, pkLayouter);
    // The shares are kept as fractions by the key's layouter, so the row keeps its proportions
    // when the page changes its size.
    EXPECT_FLOAT_EQ(0.1f, pkLayouter->GetXPercentage());
    EXPECT_FLOAT_EQ(0.2f, pkLayouter->GetWidthPercentage());

    ASSERT_TRUE(Load(Version2File(false, StandardPages()), false));
    // Weights 1, 2, 1: 0.25, 0.5, 0.25.
    ExpectGeometry(*Key(-4, 0), 0.0f, 0.0f, 100.0f, 100.0f);
    ExpectGeometry(*Key(-4, 1), 100.0f, 0.0f, 200.0f, 100.0f);
    ExpectGeometry(*Key(-4, 2), 300.0f, 0.0f, 100.0f, 100.0f);
    // Key 3 is the first of the second row, whose four keys weigh 1 each: a quarter of 400 wide
    // and one row of 100 down.
    ExpectGeometry(*Key(-4, 3), 0.0f, 100.0f, 100.0f, 100.0f);
}

namespace
{
// 1 + the line feeds before the nth (from 0) occurrence of kWhat.
unsigned int LineOf(const std::string& kText, const std::string& kWhat, unsigned int uiNth = 0)
{
    size_t uiAt = kText.find(kWhat);
    for (unsigned int i = 0; i < uiNth && uiAt != std::string::npos; ++i)
    {
        // The search goes on one character after the last find, or it would find the same place
        // again.
        uiAt = kText.find(kWhat, uiAt + 1);
    }
    EXPECT_NE(std::string::npos, uiAt) << kWhat;
    // Line numbers start at 1, so 0 cannot match a line that a log entry names.
    return uiAt == std::string::npos
               ? 0u
               : 1u + static_cast<unsigned int>(std::count(kText.begin(), kText.begin() + uiAt, '\n'));
}
} // namespace

// Pages fill by their place in the file whatever their Type; a page of a Type outside 1 to 4 gets no
// keys. Whatever the order, the Types or where the file breaks off, one page with keys shows, each
// page key shows a page with keys and never hides the one it shows, the page shown first is
// reached again from every page, and what is dropped is named once per keyboard.
TEST_F(KeyboardTest, EveryPageOrderTypeAndBreakLeavesKeysAndAWayBack)
{
    std::vector<Page_t> kSmallFirst = StandardPages();
    // The second page, with the small letters, now comes first in the file.
    std::swap(kSmallFirst[0], kSmallFirst[1]);
    std::vector<Page_t> kType0First = StandardPages();
    kType0First[0].m_uiType = 0;
    std::vector<Page_t> kTypes = StandardPages();
    // The types become 1, 0, 5 and 4: one that does not fit its place, two that a GUIKeyboard does
    // not fill, and the fourth left as it was.
    kTypes[0].m_uiType = 1;
    kTypes[1].m_uiType = 0;
    kTypes[2].m_uiType = 5;
    std::vector<Page_t> kSix = StandardPages();
    // Pages 5 and 6 are copies of the third page and go beyond the four that the keyboard has.
    kSix.push_back(kSix[2]);
    kSix.push_back(kSix[2]);
    // The cut below looks for the second "<Page>" and then for the first "<Weight>" after it, so
    // the text ends within a key that has its type, string and code but no weight.
    const std::string kWhole = Version2File(true, StandardPages());
    // Broken off inside the second page's first key.
    const std::string kCut =
        kWhole.substr(0, kWhole.find("<Weight>", kWhole.find("<Page>", kWhole.find("<Page>") + 1)));
    const std::string kPrefix = "ERROR: CGUIKeyboard::LoadLayout: ";
    struct Case_t
    {
        const char* m_pcName;
        std::string m_kBytes;
        bool m_bRead;
        std::vector<unsigned int> m_kSizes;
        int m_iShown;
        // The own lines expected, in order. An empty text matches the start of any line, so the
        // case that breaks off asks for one line without fixing its words.
        std::vector<std::string> m_kLines;
    };
    const std::string kSmall = Version2File(true, kSmallFirst);
    const std::string kType0 = Version2File(true, kType0First);
    const std::string kTyped = Version2File(true, kTypes);
    const std::string kSixPages = Version2File(true, kSix);
    // Builds the ending of a log line from the file and the line number, so that the numbers
    // follow the text made above and not a count by hand.
    const auto At = [](const char* pcName, unsigned int uiLine)
    { return std::string(" (file '") + pcName + "', line " + std::to_string(uiLine) + ")\n"; };
    // For a page's Type the expected line is that of "<Page>" plus 1, as the Type stands right
    // below the tag.
    const Case_t akCases[] = {
        {"standard.xml", kWhole, true, {10, 3, 3, 2}, -4, {}},
        // The small letters first: their "ABC" and the capitals' "abc" would each hide their own page.
        {"small-first.xml",
         kSmall,
         true,
         {3, 10, 3, 2},
         -4,
         {kPrefix + "The key 'ABC' of page 1 shows page 1, the page that holds it: it does nothing." +
              At("small-first.xml", LineOf(kSmall, "<String>ABC</String>")),
          kPrefix + "The key 'abc' of page 2 shows page 2, the page that holds it: it does nothing." +
              At("small-first.xml", LineOf(kSmall, "<String>abc</String>"))}},
        // A first page of Type 0 gets no keys: the second shows first, and the "ABC" keys lead to it.
        {"type0-first.xml",
         kType0,
         true,
         {0, 3, 3, 2},
         -3,
         {
             kPrefix +
                 "Page 1 has Type 0, none of the page types 1 to 4 that a GUIKeyboard fills: none of its 10 "
                 "keys "
                 "is shown." +
                 At("type0-first.xml", LineOf(kType0, "<Page>") + 1),
         }},
        {"types.xml",
         kTyped,
         true,
         {10, 0, 0, 2},
         -4,
         {"ERROR: KeyboardLayoutFile::ReadVersion2: Page 3 has Type 5 (line " +
              std::to_string(LineOf(kTyped, "<Page>", 2) + 1) +
              "), none of the page types 0 to 4; no page key leads to it, and a GUIKeyboard shows no "
              "keys on it. (file 'types.xml')\n",
          kPrefix +
              "Page 2 has Type 0, none of the page types 1 to 4 that a GUIKeyboard fills: none of its 3 keys "
              "is shown." +
              At("types.xml", LineOf(kTyped, "<Page>", 1) + 1)}},
        {"six.xml",
         kSixPages,
         true,
         {10, 3, 3, 2},
         -4,
         {kPrefix + "More than four pages; the pages beyond the fourth are dropped." +
          At("six.xml", LineOf(kSixPages, "<Page>", 4) + 1)}},
        // Broken off on page 2: page 1 shows alone, and its page keys lead to no page left unread.
        {"cut.xml", kCut, false, {10, 0, 0, 0}, -4, {""}},
    };
    CKeySink* pkSink = new CKeySink(m_pkRoot, ObjectHandle_t(7));
    Registry().GetEventHandler().SetFocussedObject(pkSink);
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        PutFile(rkCase.m_pcName, rkCase.m_kBytes);
        {
            CLogCapture kLog;
            EXPECT_EQ(rkCase.m_bRead, m_pkKeyboard->LoadLayout(Zt_String(rkCase.m_pcName)));
            EXPECT_EQ(rkCase.m_kSizes, PageSizes());
            const std::vector<std::string> kLines = Own(kLog);
            EXPECT_EQ(rkCase.m_kLines.size(), kLines.size()) << ::testing::PrintToString(kLines);
            // Stops at the shorter list: the counts were compared with EXPECT, so the test goes on
            // even when they differ.
            for (size_t i = 0; i < std::min(kLines.size(), rkCase.m_kLines.size()); ++i)
            {
                // A line of a break is the reader's; the others are whole.
                EXPECT_EQ(0u, kLines[i].find(rkCase.m_kLines[i])) << kLines[i];
                // An expected text with a file ending must equal the whole line; the one without
                // it was compared from its start alone.
                EXPECT_TRUE(rkCase.m_kLines[i].find(" (file '") == std::string::npos ||
                            kLines[i] == rkCase.m_kLines[i])
                    << kLines[i];
            }
        }
        // One page shows, and from it every page key leads to one page with keys, and back.
        std::map<int, std::set<int>> kLeadsTo;
        // Walks the pages as a graph: from the page shown, each page key is clicked and the page
        // it brings up is put on the list. kLeadsTo ends up with the direct targets of each page
        // reached.
        std::vector<int> kToVisit{VisiblePage()};
        EXPECT_EQ(rkCase.m_iShown, kToVisit[0]);
        while (!kToVisit.empty())
        {
            const int iPage = kToVisit.back();
            kToVisit.pop_back();
            // 0 stands for a page that VisiblePage has already reported. A page already in
            // kLeadsTo is done, which ends the walk although pages lead back to each other.
            if (iPage == 0 || !kLeadsTo.insert({iPage, {}}).second)
            {
                continue;
            }
            for (unsigned int i = 0; i < Page(iPage)->GetNumberOfChildren(); ++i)
            {
                // Page keys work through a command; a key without one types and leads nowhere.
                if (Key(iPage, i)->GetCommand() == nullptr)
                {
                    continue;
                }
                // The click before may have changed the page, so each one starts with the holder
                // of the key as the one page shown.
                ShowOnly(iPage);
                Click(Key(iPage, i));
                const int iShown = VisiblePage();
                EXPECT_NE(0, iShown) << "key " << Label(*Key(iPage, i)) << " of page " << iPage;
                kLeadsTo[iPage].insert(iShown);
                kToVisit.push_back(iShown);
            }
        }
        for (const auto& rkPage : kLeadsTo)
        {
            std::set<int> kReached{rkPage.first};
            // Adds the targets of the pages reached until a round adds nothing. From -3 the first
            // round may add -4, and the next one what -4 leads to.
            for (size_t uiBefore = 0; uiBefore != kReached.size();)
            {
                uiBefore = kReached.size();
                // Loops over a copy, so the pages found in this round are followed in the next one
                // and the size tells when nothing new came.
                for (int iPage : std::set<int>(kReached))
                {
                    kReached.insert(kLeadsTo[iPage].begin(), kLeadsTo[iPage].end());
                }
            }
            EXPECT_EQ(1u, kReached.count(rkCase.m_iShown)) << "no way back from page " << rkPage.first;
        }
        // A key of the page shown types.
        pkSink->m_kEvents.clear();
        // The walk leaves some other page visible, so the expected one is shown again before its
        // first key is clicked.
        ShowOnly(rkCase.m_iShown);
        Click(Key(rkCase.m_iShown, 0));
        EXPECT_EQ(1u, pkSink->m_kEvents.size());

        // Read again by the same keyboard nothing is named again; another keyboard names its own.
        if (rkCase.m_bRead)
        {
            CLogCapture kLog;
            EXPECT_TRUE(m_pkKeyboard->LoadLayout(Zt_String(rkCase.m_pcName)));
            EXPECT_EQ(std::vector<std::string>(), Own(kLog));
            // This keyboard has no parent, so the test owns it through the pointer.
            std::unique_ptr<CGUIKeyboard> pkOther(
                new CGUIKeyboard(nullptr, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(0), ObjectHandle_t(52)));
            EXPECT_TRUE(pkOther->LoadLayout(Zt_String(rkCase.m_pcName)));
            std::vector<std::string> kOwn;
            for (const std::string& rkLine : rkCase.m_kLines)
            {
                // Lines with the keyboard's own prefix are due again for each keyboard. Those of
                // KeyboardLayoutFile belong to the file and were named at its first read.
                if (rkLine.find(kPrefix) == 0)
                {
                    kOwn.push_back(rkLine);
                }
            }
            EXPECT_EQ(kOwn, Own(kLog));
        }
    }
}

// Two keyboards whose pages name one layout that cannot be read: each is named once, in its own line.
TEST_F(KeyboardTest, EveryKeyboardOfARefusedLayoutIsNamed)
{
    const std::string kWhole = Version2File(true, StandardPages());
    const struct
    {
        const char* m_pcName;
        // The start of the picture holds zero bytes, so it is built with its length of 16; without
        // the length the string would end at the first of them.
        std::string m_kBytes;
        const char* m_pcRefusal;
    } akCases[] = {{"key.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + std::string(64, '\x01'),
                    "The file is a PNG picture, no keyboard layout; it is not read"},
                   {"cut-for-two.xml", kWhole.substr(0, kWhole.size() / 2), "Caught a streaming exception."}};
    int iResource = -1;
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        PutFile(rkCase.m_pcName, rkCase.m_kBytes);
        // Each case takes an ID of its own, -1 and then -2, so the second file is not mixed up
        // with the first.
        const GeneralResource_t eLayout = GeneralResource_t(iResource--);
        Registry().GetResourceManager().RegisterGeneralResource(Zt_String(rkCase.m_pcName), eLayout, false);
        CGUIKeyboard* apkKeyboards[] = {
            new CGUIKeyboard(m_pkRoot, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(0), ObjectHandle_t(60)),
            new CGUIKeyboard(m_pkRoot, 0.0f, 0.0f, 400.0f, 300.0f, ObjectHandle_t(0), ObjectHandle_t(61))};
        // The page that names the layout, as its reader stands while it reads each keyboard.
        CMemoryStream kPage(std::string("<GUIKeyboard>\n<Layout>1</Layout>\n"));
        // Stands in for the page that is being read while the keyboards load. Its name P.xml is
        // what the expected lines end with.
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kPage.File(), Zt_String("P.xml"));
        const Zt_String kElement("GUIKeyboard");
        CLogCapture kLog;
        for (CGUIKeyboard* pkKeyboard : apkKeyboards)
        {
            // The scope tells the reader which object it is at; the words about the object, its
            // control ID -5 and its element in the expected line come from there. It ends with
            // each turn, so the next keyboard gets its own.
            CGUIStreamReader::CObjectScope kScope(kReader, pkKeyboard, -5, kElement, 1);
            pkKeyboard->SetLayout(eLayout);
        }
        // And again: nothing more.
        for (CGUIKeyboard* pkKeyboard : apkKeyboards)
        {
            // The second round goes straight to LoadLayout with the same resource, and the count
            // of two lines below still has to hold.
            CGUIStreamReader::CObjectScope kScope(kReader, pkKeyboard, -5, kElement, 1);
            pkKeyboard->LoadLayout(eLayout);
        }
        // The reader lets go of the page's stream before both go out of scope.
        kReader.ResetStreamingFile();
        std::vector<std::string> kLines;
        for (const std::string& rkLine : Own(kLog))
        {
            // Just the lines with the refusal are counted, so other notes logged on the way do not
            // disturb the count.
            if (rkLine.find(rkCase.m_pcRefusal) != std::string::npos)
            {
                kLines.push_back(rkLine);
            }
        }
        ASSERT_EQ(2u, kLines.size()) << ::testing::PrintToString(kLines);
        for (unsigned int i = 0; i < 2; ++i)
        {
            EXPECT_NE(std::string::npos, kLines[i].find("'" + std::string(rkCase.m_pcName) + "'"))
                << kLines[i];
            // The first line must name the keyboard 60 and the second 61, which shows that each
            // keyboard has its own line and in the order of loading.
            EXPECT_NE(std::string::npos,
                      kLines[i].find(" Object ID " + std::to_string(60 + i) +
                                     " (control ID -5 on Element 'GUIKeyboard') loads it. (file 'P.xml'"))
                << kLines[i];
        }
        // Deleted within the loop, so the next case can make two new keyboards with the same IDs
        // under the same root.
        delete apkKeyboards[0];
        delete apkKeyboards[1];
        Registry().GetResourceManager().RegisterGeneralResource(Zt_String(), eLayout, false);
    }
}

// A value that would be drawn wrong is drawn as written or named in one line with the file and the
// line, saying what is drawn instead; both keyboards read it so.
TEST_F(KeyboardTest, KeyValuesThatWouldDrawWrongAreNamedWithWhatIsDrawn)
{
    const std::string kFile = Version2File(true, StandardPages());
    const auto Edited = [&](const std::string& kFrom, const std::string& kTo)
    {
        // Changes the first occurrence alone. The text has to be there: for a text that is not
        // found, replace throws std::out_of_range.
        std::string kEdited = kFile;
        kEdited.replace(kEdited.find(kFrom), kFrom.size(), kTo);
        return kEdited;
    };
    // The sub-keys of "a" on page 2; the fourth is "e".
    const std::string kSubKeyE = "<Type>1</Type>\n<String>e</String>\n<Code>0x00000065</Code>";
    const struct
    {
        const char* m_pcName;
        std::string m_kBytes;
        const char* m_pcLine;   // the line's words; null: none
        const char* m_pcLineOf; // the file's text on the line named
        int m_iPage;            // where the key stands: page 1 to 2, line, key, sub-key (-1: the key)
        unsigned int m_uiLine, m_uiKey;
        int m_iSubKey;
        // The string as the layout holds it after reading, which differs from the file where
        // breaks and blanks were taken out.
        const char* m_pcDrawn;  // the on-screen keyboard's label
        unsigned int m_uiType;  // the on-screen keyboard's type
        const char* m_pcButton; // the push-button keyboard's label, for a key of page 1
    } akCases[] = {
        {"two-lines.xml", Edited("<String>B</String>", "<String>Q\nQ</String>"),
         "KeyboardLayoutFile::ReadVersion2: A key's String runs over 2 lines (line ", "<String>Q", 1, 0, 1,
         -1, "Q Q", 1, "Q Q"},
        {"indented.xml", Edited("<String>B</String>", "<String>\n    Q  \r\n</String>"),
         "KeyboardLayoutFile::ReadVersion2: A key's String runs over 3 lines (line ", "<String>\n    Q", 1, 0,
         1, -1, "Q", 1, "Q"},
        {"control-sub-key.xml",
         Edited(kSubKeyE, "<Type>2</Type>\n<String></String>\n<Code>0x00000008</Code>"),
         "KeyboardLayoutFile::ReadVersion2: A sub-key of Type 2 has no String, and its Code 0x00000008 "
         "(line ",
         "<Code>0x00000008</Code>\n</SubKey>", 2, 0, 0, 3, "\b", 2, nullptr},
        {"page-sub-key.xml", Edited(kSubKeyE, "<Type>4</Type>\n<String></String>\n<Code>0x00000000</Code>"),
         "KeyboardLayoutFile::ReadVersion2: A sub-key of Type 4 has no String, and its Code 0x00000000 "
         "(line ",
         "<Code>0x00000000</Code>\n</SubKey>", 2, 0, 0, 3, "", 4, nullptr},
        {"named-page-sub-key.xml",
         Edited(kSubKeyE, "<Type>4</Type>\n<String>ABC</String>\n<Code>0x00000000</Code>"), nullptr, nullptr,
         2, 0, 0, 3, "ABC", 4, nullptr},
        {"past-unicode.xml",
         Edited("<String>B</String>\n<Code>0x00000042</Code>", "<String></String>\n<Code>0x00110042</Code>"),
         "KeyboardLayoutFile::ReadVersion2: A key has Code 0x00110042 (line ", "<Code>0x00110042", 1, 0, 1,
         -1, "", 3, ""},
        {"past-unicode-string.xml", Edited("<Code>0x00000042</Code>", "<Code>0xFFFFFFFF</Code>"),
         "KeyboardLayoutFile::ReadVersion2: A key has Code 0xFFFFFFFF (line ", "<Code>0xFFFFFFFF", 1, 0, 1,
         -1, "B", 3, "B"},
    };
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 300.0f, 400.0f, 200.0f, ObjectHandle_t(51));
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        PutFile(rkCase.m_pcName, rkCase.m_kBytes);
        // One capture spans both loads, so a line repeated by the second keyboard would break the
        // count of one.
        CLogCapture kLog;
        EXPECT_TRUE(pkOnscreen->LoadLayout(Zt_String(rkCase.m_pcName)));
        EXPECT_TRUE(m_pkKeyboard->LoadLayout(Zt_String(rkCase.m_pcName)));
        const std::vector<std::string> kLines = Own(kLog);
        if (rkCase.m_pcLine == nullptr)
        {
            EXPECT_EQ(std::vector<std::string>(), kLines);
        }
        else
        {
            // One line, for both keyboards, at the value's line.
            ASSERT_EQ(1u, kLines.size()) << ::testing::PrintToString(kLines);
            // The line has to start with the words of the case, followed by the number of the line
            // where the value stands and the closing bracket.
            EXPECT_EQ(0u, kLines[0].find(std::string("ERROR: ") + rkCase.m_pcLine +
                                         std::to_string(LineOf(rkCase.m_kBytes, rkCase.m_pcLineOf)) + ")"))
                << kLines[0];
            EXPECT_NE(std::string::npos, kLines[0].find(std::string(" (file '") + rkCase.m_pcName + "')\n"))
                << kLines[0];
            const std::string kDrawn = rkCase.m_pcDrawn;
            // An empty string and a backspace are both said to be drawn blank. The two values with
            // line breaks are quoted as they come out, "Q" or "Q Q", and any other string is
            // quoted as the String it is.
            EXPECT_NE(std::string::npos,
                      kLines[0].find(kDrawn.empty()    ? std::string("drawn blank.")
                                     : kDrawn == "\b"  ? std::string("drawn blank.")
                                     : kDrawn == "Q"   ? std::string("as 'Q'.")
                                     : kDrawn == "Q Q" ? std::string("as 'Q Q'.")
                                                       : "as its String '" + kDrawn + "'."))
                << kLines[0];
        }
        // Cases count pages from 1 and the layout from 0, while row, key and sub-key are indexes
        // already.
        const KeyboardLine_t& rkLine = *pkOnscreen->GetLayout()
                                            ->GetPage(static_cast<unsigned int>(rkCase.m_iPage - 1))
                                            ->m_kLines[rkCase.m_uiLine];
        const KeyboardKey_t* pkKey = rkLine.m_kKeys[rkCase.m_uiKey];
        if (rkCase.m_iSubKey >= 0)
        {
            pkKey = pkKey->m_pkSubKeys->m_kKeys[static_cast<unsigned int>(rkCase.m_iSubKey)];
        }
        EXPECT_EQ(rkCase.m_pcDrawn, ToStd(pkKey->m_kString));
        EXPECT_EQ(rkCase.m_uiType, pkKey->m_uiType);
        if (rkCase.m_pcButton != nullptr)
        {
            // The index within the row serves as the index within the page, as the cases with a
            // button label are on the first row.
            const CGUIButton& rkButton = *Key(-4, rkCase.m_uiKey);
            EXPECT_EQ(rkCase.m_pcButton, Label(rkButton));
            // The code sent is the first character of the label, 'Q' for "Q Q", and 0 for a key
            // drawn blank.
            EXPECT_EQ(*rkCase.m_pcButton == '\0' ? 0u : static_cast<unsigned int>(rkCase.m_pcButton[0]),
                      Code(rkButton));
        }
    }
}

// A key or sub-key of a type no key has is named once for the file, at its line, and read as written.
TEST_F(KeyboardTest, AKeyTypeNoKeyHasIsNamedAndTheKeyRead)
{
    const struct
    {
        unsigned int uiKey;
        unsigned int uiSub;
        const char* pcNamed;
    } akCases[] = {
        {0, 1, "A key has Type 0 (line "},
        {8, 1, "A key has Type 8 (line "},
        {99, 1, "A key has Type 99 (line "},
        {1, 4294967295u, "A sub-key has Type 4294967295 (line "},
        {7, 3, nullptr},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.uiKey);
        std::vector<Page_t> kPages = StandardPages();
        // The second key of the first row gets the type under test and one sub-key. The last case,
        // 7 and 3, stays within the types known and so expects no line.
        kPages[0].m_kLines[0][1].m_uiType = rkCase.uiKey;
        kPages[0].m_kLines[0][1].m_kSubKeys = {"x"};
        CGUIOnscreenKeyboardLayout kLayout;
        Build(kLayout, kPages);
        // Key_t has no type for a sub-key, so it is set on the built layout before the layout is
        // written.
        kLayout.GetPage(0u)->m_kLines[0]->m_kKeys[1]->m_pkSubKeys->m_kKeys[0]->m_uiType = rkCase.uiSub;
        const std::string kFile = Serialise(true, [&]() { kLayout.WriteToStream(false); });
        CLogCapture kLog;
        ASSERT_TRUE(Load(kFile, true));
        // The key of the unknown type still counts: the first page keeps its 10 keys.
        EXPECT_EQ((std::vector<unsigned int>{10, 3, 3, 2}), PageSizes());
        const std::vector<std::string> kLines = Own(kLog);
        if (rkCase.pcNamed == nullptr)
        {
            EXPECT_TRUE(kLines.empty()) << ::testing::PrintToString(kLines);
            continue;
        }
        ASSERT_EQ(1u, kLines.size()) << ::testing::PrintToString(kLines);
        EXPECT_NE(std::string::npos,
                  kLines[0].find(std::string("ERROR: KeyboardLayoutFile::ReadVersion2: ") + rkCase.pcNamed))
            << kLines[0];
        EXPECT_NE(std::string::npos,
                  kLines[0].find("), none of the key types 1 to 7; an on-screen keyboard makes "
                                 "it a key that does nothing."))
            << kLines[0];
    }
}

TEST_F(KeyboardTest, ZeroWeightTotalGivesKeysNoWidth)
{
    std::vector<Page_t> kPages = StandardPages();
    // Two rows in which each key weighs 0, so that one line per row can be told from one per key
    // or one per page.
    kPages[0].m_kLines[0] = {{1, "A", 0x41, 0, {}}, {1, "B", 0x42, 0, {}}};
    kPages[0].m_kLines[1] = {{1, "C", 0x43, 0, {}}, {1, "D", 0x44, 0, {}}};
    CLogCapture kLog;
    ASSERT_TRUE(Load(Version2File(true, kPages), true));
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(0.0f, Key(-4, i)->GetWidth());
        // Sharing a row by a total of 0 would divide by zero; the position has to be a real number
        // even though the width is 0.
        EXPECT_TRUE(std::isfinite(Key(-4, i)->GetRelXPos()));
    }
    // One line per row; a file handed over without a name is not named.
    EXPECT_EQ(
        (std::vector<std::string>{"ERROR: KeyboardLayoutFile::ReadVersion2: Row weights add up to 0; its "
                                  "keys get no width. Every key of row 1 of page 1 weighs 0.\n",
                                  "ERROR: KeyboardLayoutFile::ReadVersion2: Row weights add up to 0; its "
                                  "keys get no width. Every key of row 2 of page 1 weighs 0.\n"}),
        Own(kLog));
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
    // "SPACE", "ENTER" and "BACK" in capitals, keys 4 to 6, become control keys with a symbol and
    // the codes 32, 13 and 8. The small "space" at 7 is a plain key: it keeps its label and sends
    // its first letter.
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

    // The first page has rows of 4, 4 and 3 keys in version 1, so index 8 is the first key of the
    // third row.
    CGUIButton* pkAbc = Key(-4, 8);
    ASSERT_EQ("abc", Label(*pkAbc));
    EXPECT_EQ(nullptr, pkAbc->GetBehaviour());
    // Calls the click handler without Click, whose Process would hide that the command is queued
    // first.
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
    // Neither of the two page keys has sent anything to the focussed object.
    EXPECT_TRUE(pkSink->m_kEvents.empty());

    // A character key sends through its behaviour to the focussed object.
    Click(Key(-4, 7));
    // 115 is 's', the first letter of the label "space"; the key and the modifiers are 0.
    EXPECT_EQ((std::vector<std::string>{"char 115 0 0"}), pkSink->m_kEvents);
}

TEST_F(KeyboardTest, HandleKeyMapsEditingCodesToKeyPresses)
{
    CKeySink* pkFocussed = new CKeySink(m_pkRoot, ObjectHandle_t(7));
    CKeySink* pkTarget = new CKeySink(m_pkRoot, ObjectHandle_t(8));
    pkTarget->SetInvisible(true);
    Registry().GetEventHandler().SetFocussedObject(pkFocussed);
    // The first five codes arrive as key presses with the key numbers 4, 5, 11, 1 and 10, and 65
    // arrives as a character.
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
    // Still the six events from the loop: with a target set, the focussed object gets nothing,
    // even when the target does not exist.
    EXPECT_EQ(6u, pkFocussed->m_kEvents.size());
}

TEST_F(KeyboardTest, InvalidVersionsAndBrokenFilesAreReported)
{
    // A good layout comes first, so that a refused file can be seen to leave the 11, 3, 3 and 2
    // keys in place.
    ASSERT_TRUE(Load(Version1File(true, StandardGroups()), true));
    for (int iVersion : {0, 3})
    {
        CLogCapture kLog;
        EXPECT_FALSE(Load(Version1File(true, {{}, {}, {}, {}}, iVersion), true));
        EXPECT_EQ((std::vector<unsigned int>{11, 3, 3, 2}), PageSizes());
        EXPECT_EQ((std::vector<std::string>{"ERROR: CGUIKeyboard::LoadLayout: Please select valid "
                                            "keyboard-layout. Version " +
                                            std::to_string(iVersion) +
                                            " is neither 1 nor 2; the layout is not read. It keeps the keys "
                                            "it had.\n"}),
                  Own(kLog));
    }
    // Cut in the last group: the pages built so far stay, the first shown alone.
    const std::string kBytes = Version1File(false, StandardGroups());
    CLogCapture kLog;
    // Twenty bytes less at the end leave the file without the rest of its last group; LoadLayout
    // returns false but keeps what was read before.
    EXPECT_FALSE(Load(kBytes.substr(0, kBytes.size() - 20), false));
    ASSERT_FALSE(Own(kLog).empty());
    EXPECT_EQ(
        0u, Own(kLog).front().find("ERROR: CGUIKeyboard::LoadLayout: Caught a streaming exception. Problem"));
    EXPECT_EQ(11u, Page(-4)->GetNumberOfChildren());
    EXPECT_EQ(-4, VisiblePage());

    // A negative count is named at its line, and the rows the file holds are read: no huge loop.
    std::string kNegative = Version1File(true, StandardGroups());
    // Eleven characters, the tag of ten and the digit, are replaced. The first match is the count
    // of the first group, which really holds three rows.
    kNegative.replace(kNegative.find("<RowCount>3"), 11, "<RowCount>-3");
    {
        CLogCapture kNamed;
        EXPECT_TRUE(Load(kNegative, true));
        EXPECT_EQ((std::vector<unsigned int>{11, 3, 3, 2}), PageSizes());
        const std::vector<std::string> kLines = Own(kNamed);
        ASSERT_EQ(1u, kLines.size()) << ::testing::PrintToString(kLines);
        EXPECT_NE(
            std::string::npos,
            kLines[0].find("KeyboardLayoutFile::ReadCount: The negative RowCount -3; it reads the 3 rows "
                           "the file holds."))
            << kLines[0];
    }
    // Without a file there is nothing to read, and the load is refused with false.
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
    // The ID 3 takes the place of the 0 written for a layout that came from a stream. The copy has
    // to take its keys from the streamed children and merely remember the ID.
    kXML.replace(kXML.find(kLayoutTag), kLayoutTag.size(), "<Layout>3</Layout>");

    // The pages and buttons inside the block are created while the keyboard reads itself, for
    // which the manager needs a factory that knows them. The keyboard itself comes from kFactory,
    // and TearDown deletes the manager.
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
        // Reports the reader's own words together with the log; an exception that left the test
        // would show neither.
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
    // Child 5 is the "ENTER" key, the second of the second row.
    CGUIButton* pkKey = dynamic_cast<CGUIButton*>(pkPage->GetChild(5));
    ASSERT_NE(nullptr, pkKey);
    EXPECT_EQ("\xE2\x8F\x8E", Label(*pkKey));
    // Index 3 is the fourth colour set above: the look came through the stream on the key too, not
    // just on the keyboard.
    EXPECT_EQ(0xFF445566u, pkKey->GetLabel()->GetColorValue(3));
}

TEST_F(KeyboardTest, ImagesWaitForTheNextRestyle)
{
    ASSERT_TRUE(Load(Version1File(true, StandardGroups()), true));
    // Stores the images in the keyboard without touching the keys, which still show -41 below.
    m_pkKeyboard->SetImages(ImageResource_t(-50), ImageResource_t(-51), ImageResource_t(-52),
                            ImageResource_t(-53), ImageResource_t(-54));
    ImageResource_t aeImages[5];
    Key(-3, 0)->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    EXPECT_EQ(-41, aeImages[0]);
    // Setting the font restyles the keys, and this brings the images stored before to them.
    m_pkKeyboard->SetFont(FontResource_t(-3));
    Key(-3, 0)->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    // The second and third images change places between the keyboard's order and the button's: -51
    // and -52 go in and -52 and -51 come out.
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
    // The ID -2 has no path, so neither keyboard gets a file to read. Both keep the layout loaded
    // through -1, as the counts below show.
    m_pkKeyboard->SetLayout(GeneralResource_t(-2));
    pkOnscreen->LoadLayout(GeneralResource_t(-2));
    // The request names the ID without a file, once for each keyboard, and nothing else does.
    EXPECT_EQ(
        (std::vector<std::string>(2, "ERROR: CGUIResourceManager::RequestGeneralResource: No path is set "
                                     "for resource ID -2. Could not load resource.\n")),
        kLog.m_kLines);
    EXPECT_EQ((std::vector<unsigned int>{11, 3, 3, 2}), PageSizes());
    EXPECT_EQ(4u, pkOnscreen->GetLayout()->GetNumberOfPages());
    // Takes the path back from the ID, as the file kb.xml goes with the end of this test.
    Registry().GetResourceManager().RegisterGeneralResource(Zt_String(), GeneralResource_t(-1), false);
}

TEST_F(KeyboardTest, DamagedLayoutFilesGiveOneLineNamingTheFileAndTheReason)
{
    const std::string kGood = Version2File(false, StandardPages());
    std::string kWrongTag = Version1File(true, StandardGroups());
    kWrongTag.replace(kWrongTag.find("<RowWidth>"), 10, "<RowWidht>");
    struct Case_t
    {
        const char* m_pcName;
        std::string m_kBytes;
        // Part of the one line expected. Null means that the log is not looked at, and an empty
        // text that nothing may be logged.
        const char* m_pcKeyboardReason;
        const char* m_pcOnscreenReason;
    };
    const Case_t akCases[] = {
        // The version is named at its line.
        {"version3.xml", Version1File(true, {{}, {}, {}, {}}, 3),
         "CGUIKeyboard::LoadLayout: Please select valid keyboard-layout. Version 3 is neither 1 nor 2; the "
         "layout is not read. (file 'version3.xml', line 2) It keeps the keys it had.\n",
         nullptr},
        {"version0.xml", Version1File(true, {{}, {}, {}, {}}, 0),
         "CGUIKeyboard::LoadLayout: Please select valid keyboard-layout. Version 0 is neither 1 nor 2; the "
         "layout is not read. (file 'version0.xml', line 2) It keeps the keys it had.\n",
         "CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select valid keyboard-layout. "
         "Version 0 holds no layout. (file 'version0.xml', line 2) It shows \"No Layout Loaded\".\n"},
        // A file that fails to read is named once, by the first keyboard that reads it, with the reader's
        // own reason; "" expects no line.
        {"cut.bin", kGood.substr(0, kGood.size() / 2),
         "Caught a streaming exception. Problem encountered while streaming file 'cut.bin' (Line 1) "
         "CGUIStreamReaderBinary::ReadUInt: Unexpected end of file. Zt_File error code: 4 (file 'cut.bin', "
         "byte ",
         ""},
        // A picture named as a layout is named once for what it is, not read as numbers.
        {"picture.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + std::string(64, '\x01'),
         "KeyboardLayoutFile: The file is a PNG picture, no keyboard layout; it is not read: an "
         "OnScreenKeyboard "
         "that loads it shows \"No Layout Loaded\", a GUIKeyboard keeps the keys it had. (file "
         "'picture.png')\n",
         ""},
        {"wrongtag.xml", kWrongTag,
         "streaming file 'wrongtag.xml' (Line 6) Expected tag: RowWidth. Read tag: RowWidht. The layout is "
         "not "
         "read from there on: an OnScreenKeyboard that loads it shows \"No Layout Loaded\", a GUIKeyboard "
         "the "
         "keys read before.\n",
         ""},
    };
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 300.0f, 400.0f, 200.0f, ObjectHandle_t(51));
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        PutFile(rkCase.m_pcName, rkCase.m_kBytes);
        // The push-button keyboard reads first, so a fault that belongs to the file is named there
        // and the on-screen keyboard stays quiet about it.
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
                // The result is checked for the push-button keyboard alone, which refuses each of
                // these files.
                EXPECT_FALSE(m_pkKeyboard->LoadLayout(Zt_String(rkCase.m_pcName)));
            }
            if (pcReason == nullptr)
            {
                continue;
            }
            const std::vector<std::string> kLines = Own(kLog);
            if (*pcReason == '\0')
            {
                EXPECT_TRUE(kLines.empty()) << kLines[0];
                continue;
            }
            // One line, named.
            ASSERT_EQ(1u, kLines.size()) << ::testing::PrintToString(kLines);
            const std::string& rkLine = kLines.back();
            EXPECT_EQ(0u, rkLine.find("ERROR: ")) << rkLine;
            EXPECT_NE(std::string::npos, rkLine.find(pcReason)) << rkLine;
            EXPECT_NE(std::string::npos, rkLine.find(std::string("'") + rkCase.m_pcName + "'")) << rkLine;
            // The first line feed is the last character, so the entry is really a single line.
            EXPECT_EQ(rkLine.size() - 1, rkLine.find('\n')) << rkLine;
        }
    }
}

// Reading stopped by the program's end (Ctrl-C) says nothing, in either keyboard: nothing is wrong
// with the file.
TEST_F(KeyboardTest, ALoadStoppedByTheProgramsEndSaysNothing)
{
    PutFile("layout.xml", Version2File(true, StandardPages()));
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 300.0f, 400.0f, 200.0f, ObjectHandle_t(51));
    for (bool bOnscreen : {false, true})
    {
        SCOPED_TRACE(bOnscreen ? "on-screen keyboard" : "keyboard");
        CLogCapture kLog;
        // The stop is a static switch and holds for every reader. It is lifted right after the
        // load, before the checks, so the next pass starts as usual.
        CGUIStreamReader::StopLoading();
        const bool bRead = bOnscreen ? pkOnscreen->LoadLayout(Zt_String("layout.xml"))
                                     : m_pkKeyboard->LoadLayout(Zt_String("layout.xml"));
        CGUIStreamReader::ResumeLoading();
        EXPECT_FALSE(bRead);
        EXPECT_EQ(Own(kLog), std::vector<std::string>());
    }
    // The same file loads once the program goes on.
    EXPECT_TRUE(pkOnscreen->LoadLayout(Zt_String("layout.xml")));
    EXPECT_TRUE(m_pkKeyboard->LoadLayout(Zt_String("layout.xml")));
}

namespace
{
struct Box_t
{
    float m_fX1, m_fY1, m_fX2, m_fY2;
};

Box_t BoxOf(const CGUIObject& rkObject)
{
    return {rkObject.GetRelXPos(), rkObject.GetRelYPos(), rkObject.GetRelXPos() + rkObject.GetWidth(),
            rkObject.GetRelYPos() + rkObject.GetHeight()};
}

Box_t BoxOf(const CGUIRect& kRect)
{
    return {kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2};
}

// Keys side by side from the row's left to its right, each inside the row and as wide as its
// weight's share of it. A hundredth of a pixel is left for the running sum of float widths.
void ExpectShares(const std::vector<Box_t>& rkKeys, const std::vector<unsigned int>& rkWeights,
                  const Box_t& kRow)
{
    // Ends the helper when the counts differ, as the loop uses one index for keys and weights. The
    // weights must not add up to 0, since the shares are divided by their total.
    ASSERT_EQ(rkWeights.size(), rkKeys.size());
    const float fSlack = 0.01f;
    float fTotal = 0.0f;
    for (unsigned int uiWeight : rkWeights)
    {
        // Added up as float, so the total does not wrap at 256 as one kept in 8 bits would.
        fTotal += static_cast<float>(uiWeight);
    }
    float fLeft = kRow.m_fX1;
    for (size_t i = 0; i < rkKeys.size(); ++i)
    {
        SCOPED_TRACE("key " + std::to_string(i));
        const Box_t& rkKey = rkKeys[i];
        EXPECT_LE(kRow.m_fX1 - fSlack, rkKey.m_fX1);
        EXPECT_GE(kRow.m_fX2 + fSlack, rkKey.m_fX2);
        EXPECT_NEAR(kRow.m_fY1, rkKey.m_fY1, fSlack);
        EXPECT_NEAR(kRow.m_fY2, rkKey.m_fY2, fSlack);
        EXPECT_NEAR(fLeft, rkKey.m_fX1, fSlack);
        EXPECT_NEAR((kRow.m_fX2 - kRow.m_fX1) * static_cast<float>(rkWeights[i]) / fTotal,
                    rkKey.m_fX2 - rkKey.m_fX1, fSlack);
        // Takes the edge really measured and not the one expected, so a gap or an overlap shows at
        // the key where it starts.
        fLeft = rkKey.m_fX2;
    }
    // The last key has to reach the right edge: the shares fill the row with nothing left over.
    EXPECT_NEAR(kRow.m_fX2, fLeft, fSlack);
}

// Left edges and widths of a row's keys over a span as the weight total kept in 8 bits gave
// them: the unit is the span over the total, and each key starts where the one before ends.
std::vector<std::pair<float, float>> EightBitShares(const std::vector<unsigned int>& rkWeights, float fSpan)
{
    unsigned char ucTotal = 0;
    for (unsigned int uiWeight : rkWeights)
    {
        // Wraps at 256: 128 + 128 would give 0 and 30 keys of weight 10 would give 300 - 256 = 44.
        // The result is therefore used for rows of up to 255 alone.
        ucTotal = static_cast<unsigned char>(ucTotal + uiWeight);
    }
    // The unit is worked out once and then multiplied. Dividing anew for each key could round
    // differently, and the callers compare to the bit.
    const float fUnit = fSpan / static_cast<float>(ucTotal);
    std::vector<std::pair<float, float>> kShares;
    float fX = 0.0f;
    for (unsigned int uiWeight : rkWeights)
    {
        const float fWidth = static_cast<float>(uiWeight) * fUnit;
        kShares.emplace_back(fX, fWidth);
        fX += fWidth;
    }
    return kShares;
}
} // namespace

TEST_F(KeyboardTest, RowsWeighingPast255KeepEveryKeyInItsShareAndAreNamedOnceForBothKeyboards)
{
    struct Case_t
    {
        const char* m_pcName;
        bool m_bXML;
        // The row replaced in the standard pages.
        unsigned int m_uiPage;
        unsigned int m_uiLine;
        std::vector<unsigned int> m_kWeights;
        // What the line says of the row; null: the row is within the format.
        const char* m_pcRow;
    };
    // The first row weighs 3 + 7 + 11 + 13 + 221 = 255, the most that fits. The others weigh 256,
    // 300 and 257 and pass the limit with two, thirty and 257 keys.
    const Case_t akCases[] = {
        {"full", true, 0, 0, {3, 7, 11, 13, 221}, nullptr},
        {"halves", false, 0, 2, {128, 128}, "row 3 of page 1 add up to 256"},
        {"thirty", true, 0, 1, std::vector<unsigned int>(30, 10), "row 2 of page 1 add up to 300"},
        {"many", false, 1, 0, std::vector<unsigned int>(257, 1), "row 1 of page 2 add up to 257"},
    };
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 300.0f, 400.0f, 200.0f, ObjectHandle_t(51));
    for (const Case_t& rkCase : akCases)
    {
        std::vector<Page_t> kPages = StandardPages();
        Line_t& rkRow = kPages[rkCase.m_uiPage].m_kLines[rkCase.m_uiLine];
        rkRow.clear();
        for (unsigned int uiWeight : rkCase.m_kWeights)
        {
            // Each key gets the same string and code, as just the weights matter here.
            rkRow.push_back({1, "k", 'k', uiWeight, {}});
        }
        const std::string kBytes = Version2File(rkCase.m_bXML, kPages);
        // The row's first key among its page's keys on the button keyboard.
        unsigned int uiFirst = 0;
        // Keys are numbered through the page, so the rows above are counted: 3 + 4 = 7 for the
        // third row and 3 for the second.
        for (unsigned int uiLine = 0; uiLine < rkCase.m_uiLine; ++uiLine)
        {
            uiFirst += static_cast<unsigned int>(kPages[rkCase.m_uiPage].m_kLines[uiLine].size());
        }
        const float fLines = static_cast<float>(kPages[rkCase.m_uiPage].m_kLines.size());
        const float fLine = static_cast<float>(rkCase.m_uiLine);

        for (bool bOnscreenFirst : {false, true})
        {
            std::vector<std::string> kFaults;
            if (rkCase.m_pcRow != nullptr)
            {
                kFaults.push_back(
                    std::string("ERROR: KeyboardLayoutFile::ReadVersion2: The key weights of ") +
                    rkCase.m_pcRow + ", more than 255; its keys share the row by their weights.");
            }
            // The name returned becomes the trace, so a failure below tells which file and which
            // order of reading it came from.
            SCOPED_TRACE(
                LoadWithBoth(*pkOnscreen, rkCase.m_pcName, rkCase.m_bXML, kBytes, bOnscreenFirst, kFaults));

            // The button keyboard: the page fills the keyboard, 400 x 300.
            std::vector<Box_t> kKeys;
            for (size_t i = 0; i < rkCase.m_kWeights.size(); ++i)
            {
                const CGUIButton* pkKey =
                    Key(-4 + static_cast<int>(rkCase.m_uiPage), uiFirst + static_cast<unsigned int>(i));
                ASSERT_NE(nullptr, pkKey);
                kKeys.push_back(BoxOf(*pkKey));
            }
            // The rows share the height evenly: row 3 of 3 goes from 300 * 2 / 3 = 200 to 300.
            ExpectShares(kKeys, rkCase.m_kWeights,
                         {0.0f, 300.0f * fLine / fLines, 400.0f, 300.0f * (fLine + 1.0f) / fLines});

            // The self-drawn keyboard, 400 x 200, also after a change of width.
            ASSERT_NE(nullptr, pkOnscreen->GetLayout());
            const KeyboardLine_t& rkLine =
                *pkOnscreen->GetLayout()->GetPage(rkCase.m_uiPage)->m_kLines[rkCase.m_uiLine];
            for (float fWidth : {400.0f, 250.0f})
            {
                CLogCapture kLog;
                // A new width lays the rows out again from the stored weights. That must give
                // right shares and must not log the fault a second time.
                pkOnscreen->SetWidth(fWidth);
                EXPECT_TRUE(Own(kLog).empty());
                kKeys.clear();
                for (unsigned int i = 0; i < rkLine.m_kKeys.GetQuantity(); ++i)
                {
                    kKeys.push_back(BoxOf(rkLine.m_kKeys[i]->m_kRect));
                }
                EXPECT_EQ(fWidth, rkLine.m_kRect.m_fX2);
                ExpectShares(kKeys, rkCase.m_kWeights, BoxOf(rkLine.m_kRect));
            }
            // Back to the first width, which the next load and the comparison in pixels below
            // count on.
            pkOnscreen->SetWidth(400.0f);

            if (rkCase.m_pcRow == nullptr)
            {
                // Within the format the rows are laid out as they always were, to the bit.
                const std::vector<std::pair<float, float>> kFractions =
                    EightBitShares(rkCase.m_kWeights, 1.0f);
                const std::vector<std::pair<float, float>> kPixels =
                    EightBitShares(rkCase.m_kWeights, 400.0f);
                // Compared with EXPECT_EQ and not with a tolerance. The push-button keyboard works
                // in fractions of 1 and the self-drawn one in pixels of 400, so each has its own
                // expected list.
                for (size_t i = 0; i < rkCase.m_kWeights.size(); ++i)
                {
                    SCOPED_TRACE("key " + std::to_string(i));
                    const CGUILayouterPercentage* pkLayouter = dynamic_cast<const CGUILayouterPercentage*>(
                        Key(-4 + static_cast<int>(rkCase.m_uiPage), uiFirst + static_cast<unsigned int>(i))
                            ->GetLayouter());
                    ASSERT_NE(nullptr, pkLayouter);
                    EXPECT_EQ(kFractions[i].first, pkLayouter->GetXPercentage());
                    EXPECT_EQ(kFractions[i].second, pkLayouter->GetWidthPercentage());
                    const CGUIRect& rkRect = rkLine.m_kKeys[static_cast<unsigned int>(i)]->m_kRect;
                    EXPECT_EQ(kPixels[i].first, rkRect.m_fX1);
                    EXPECT_EQ(kPixels[i].first + kPixels[i].second, rkRect.m_fX2);
                }
            }
        }
    }

    // A file mended and broken again is named again.
    const struct
    {
        const char* m_pcWhat;
        unsigned int m_uiWeight;
        // 30 keys of weight 8 make 240 and are within the limit; with weight 10 they make 300 and
        // give one line.
        size_t m_uiLines;
    } akVersions[] = {{"mended", 8, 0}, {"broken again", 10, 1}};
    for (const auto& rkVersion : akVersions)
    {
        SCOPED_TRACE(rkVersion.m_pcWhat);
        std::vector<Page_t> kPages = StandardPages();
        kPages[0].m_kLines[1] = Line_t(30, {1, "k", 'k', rkVersion.m_uiWeight, {}});
        // The name is the one LoadWithBoth gave the case "thirty" with the push buttons first, so
        // its fault has been named already. Reading the mended file in between is what lets the
        // same fault be named again.
        PutFile("thirty-buttons.xml", Version2File(true, kPages));
        CLogCapture kLog;
        ASSERT_TRUE(m_pkKeyboard->LoadLayout(Zt_String("thirty-buttons.xml")));
        EXPECT_EQ(rkVersion.m_uiLines, Own(kLog).size());
    }
}

TEST_F(KeyboardTest, WeightlessRowsAndPagesWithoutKeysAreNamedOnceForBothKeyboards)
{
    const std::string kV2 = "ERROR: KeyboardLayoutFile::ReadVersion2: ";
    const std::string kWeightless = "Row weights add up to 0; its keys get no width. Every key of row ";
    const std::string kEmpty = "; the page shows no keys.";
    std::vector<Page_t> kWeightlessPages = StandardPages();
    // Four keys that weigh 0 in the second row; the other rows of the page keep their weights.
    kWeightlessPages[0].m_kLines[1] = Line_t(4, {1, "k", 'k', 0, {}});
    std::vector<Page_t> kOnlyRowEmpty = StandardPages();
    // Three ways for a page to show no key: one empty row, no row at all and several empty rows.
    // Each has its own wording in the log.
    kOnlyRowEmpty[1].m_kLines = {Line_t()};
    std::vector<Page_t> kNoRow = StandardPages();
    kNoRow[2].m_kLines.clear();
    std::vector<Page_t> kRowsEmpty = StandardPages();
    kRowsEmpty[3].m_kLines = {Line_t(), Line_t()};
    // Two faults on different pages of one file, to see that each gets its line, in the order of
    // the pages.
    std::vector<Page_t> kBoth = kWeightlessPages;
    kBoth[1].m_kLines = {Line_t()};
    // A row without keys on a page with keys is a gap in the page, not a fault.
    std::vector<Page_t> kGap = StandardPages();
    kGap[0].m_kLines.insert(kGap[0].m_kLines.begin() + 1, Line_t());
    std::vector<Group1_t> kGroups = StandardGroups();
    kGroups[1] = {{1.0f, {}}};
    struct Case_t
    {
        const char* m_pcName;
        bool m_bXML;
        std::string m_kBytes;
        std::vector<std::string> m_kLines;
    };
    // The texts stop before the file name, since LoadWithBoth adds the ending with the name it has
    // made.
    const Case_t akCases[] = {
        {"weightless",
         true,
         Version2File(true, kWeightlessPages),
         {kV2 + kWeightless + "2 of page 1 weighs 0."}},
        {"only-row-empty",
         false,
         Version2File(false, kOnlyRowEmpty),
         {kV2 + "Row 1 of page 2, its only row, holds no key" + kEmpty}},
        {"no-row", true, Version2File(true, kNoRow), {kV2 + "Page 3 has no row" + kEmpty}},
        {"rows-empty",
         false,
         Version2File(false, kRowsEmpty),
         {kV2 + "None of the 2 rows of page 4 holds a key" + kEmpty}},
        {"both",
         true,
         Version2File(true, kBoth),
         {kV2 + kWeightless + "2 of page 1 weighs 0.",
          kV2 + "Row 1 of page 2, its only row, holds no key" + kEmpty}},
        {"gap", true, Version2File(true, kGap), {}},
        {"version1",
         true,
         Version1File(true, kGroups),
         {"ERROR: KeyboardLayoutFile::ReadVersion1: Row 1 of page 2, its only row, holds no key" + kEmpty}},
    };
    CGUIOnscreenKeyboard* pkOnscreen =
        new CGUIOnscreenKeyboard(m_pkRoot, 0.0f, 300.0f, 400.0f, 200.0f, ObjectHandle_t(51));
    for (const Case_t& rkCase : akCases)
    {
        for (bool bOnscreenFirst : {false, true})
        {
            LoadWithBoth(*pkOnscreen, rkCase.m_pcName, rkCase.m_bXML, rkCase.m_kBytes, bOnscreenFirst,
                         rkCase.m_kLines);
        }
    }
}

// The reference page's table of what a push-button key shows and does, held against the keys a layout
// makes: each String on a page it does not show, with a key of its own on every page.
TEST_F(KeyboardTest, KeysAreWhatTheReferencePagesTableSays)
{
    // The rows come from the reference page, so a change there or in the keyboard has to be made
    // in both. The count makes sure that no row is lost unnoticed.
    const referencepage::Table_t& rkTable = referencepage::Page("A GUIKeyboard's keys");
    EXPECT_EQ(8u, rkTable.size());
    const std::vector<std::string> kOrdinals = {"first", "second", "third", "fourth"};
    CKeySink* pkSink = new CKeySink(m_pkRoot, ObjectHandle_t(7));
    Registry().GetEventHandler().SetFocussedObject(pkSink);
    for (const referencepage::Row_t& rkRow : rkTable)
    {
        const std::string kCell = referencepage::Cell(rkRow, 0);
        // The String is the last word of the first cell, after its last blank.
        const std::string kString = kCell.substr(kCell.find_last_of(' ') + 1);
        SCOPED_TRACE(kString);
        // "ABC" shows the first page: it stands on the second.
        const bool bSecond = kString == "ABC";
        // The key under test stands first on its page. The other letters are fillers that give
        // each page a key, as VisiblePage demands one on the page shown.
        ASSERT_TRUE(Load(Version1File(true, {{{1.0f, {bSecond ? "q" : kString, "q"}}},
                                             {{1.0f, {bSecond ? kString : "r", "r"}}},
                                             {{1.0f, {"s"}}},
                                             {{1.0f, {"t"}}}}),
                         true));
        const int iHolder = bSecond ? -3 : -4;
        CGUIButton& rkKey = *Key(iHolder, 0);
        const std::string kLabel = referencepage::Cell(rkRow, 1);
        // The words "the String" in the table mean that the label is the text itself; anything
        // else is the label to expect.
        EXPECT_EQ(kLabel == "the String" ? kString : kLabel, Label(rkKey));
        const std::string kClick = referencepage::Cell(rkRow, 2);
        const size_t uiShows = kClick.find("shows the ");
        if (uiShows == 0)
        {
            // "shows the " has 10 characters, so the word from there to the next blank is the
            // ordinal. "second" is at index 1 and gives the page -3.
            const std::string kOrdinal = kClick.substr(10, kClick.find(' ', 10) - 10);
            const auto kIt = std::find(kOrdinals.begin(), kOrdinals.end(), kOrdinal);
            ASSERT_NE(kOrdinals.end(), kIt) << kClick;
            ShowOnly(iHolder);
            Click(&rkKey);
            EXPECT_EQ(-4 + static_cast<int>(kIt - kOrdinals.begin()), VisiblePage());
            EXPECT_EQ(nullptr, rkKey.GetBehaviour());
            continue;
        }
        const size_t uiCode = kClick.find("sends the code ");
        ASSERT_EQ(0u, uiCode) << kClick;
        const std::string kNumber = kClick.substr(15);
        // "sends the code " has 15 characters. A rest that starts with "of" stands for the code of
        // the String's first character; otherwise it has to start with a number, or std::stoul
        // throws.
        EXPECT_EQ(kNumber.compare(0, 2, "of") == 0 ? static_cast<unsigned int>(kString[0])
                                                   : static_cast<unsigned int>(std::stoul(kNumber)),
                  Code(rkKey));
    }
}
