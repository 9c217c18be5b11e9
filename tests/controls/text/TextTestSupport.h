/*
 * Sets up what text tests share: an object tree over recording graphics and font wrappers, a small
 * language table and the global text defaults. A test places texts below m_pkOwner, lets them lay
 * out or draw, and then reads lines, hyphenation marks or the drawing journal back as plain
 * strings. SteppedTextTest adds a timer that moves on only when Tick is called. The registry, the
 * localisation handler and the static hyphen and ellipsis strings are shared by the whole process,
 * so SetUp gives them known values and TearDown removes what must not reach the next test.
 */
#pragma once

#include "support/ObjectTestSupport.h"
#include "support/StreamTestSupport.h"

#include "controls/text/CGUIBiDiHelper.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIObserver.h"
#include "core/CGUITimer.h"
#include "core/CGUIValue.h"
#include "resources/CGUILocalisationHandler.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"

#include <string>
#include <vector>

namespace texttest
{
// A cast instead of a named constant, so that tests can write negative property IDs such as -8
// directly.
inline GlobalProperty_t Prop(int iID)
{
    return static_cast<GlobalProperty_t>(iID);
}

inline TextResource_t TextID(int iID)
{
    return static_cast<TextResource_t>(iID);
}

inline std::string Std(const Zt_String& kText)
{
    return RecordingGfxWrap::Utf8(kText);
}

// A text whose protected state the tests may set.
class COpenText : public CGUIText
{
public:
    using CGUIText::CGUIText;
    // Assigns the protected members without any layout in between, so the offsets stay exactly
    // what the test passed.
    void SetPrintOffset(float fX, float fY)
    {
        m_fPrintOffsetX = fX;
        m_fPrintOffsetY = fY;
    }
};

// Root 800 x 600 with an owner at (100, 50) of 200 x 100, the recording wrappers with
// 10 px per character and 10 px per line, ten texts in the language and the text
// defaults in the global properties.
class TextTest : public objtest::ObjectTreeTest
{
protected:
    void SetUp() override
    {
        // The base goes first because m_pkGfx and m_pkRoot, used below, are inherited from it.
        ObjectTreeTest::SetUp();
        m_pkGfx->ResetInvalidation();
        m_pkFnt = StartTenPixelText(*m_pkGfx);

        Properties().SetGlobalIntegerProperty(Prop(-8), -1);
        Properties().SetGlobalColorProperty(Prop(-16), 0xFF102030u);
        Properties().SetGlobalFloatProperty(Prop(-6), 0.0f);
        Properties().SetGlobalIntegerProperty(Prop(-17), 0);

        // Texts set by an earlier test go with the old instance. The table is then sized to 10
        // entries before IDs 1 and 2 are filled.
        CGUILocalisationHandler::DeleteInstance();
        Localisation().SetNOFLocalisationTexts(10);
        Localisation().SetText(TextID(1), Zt_String("Hello"), false);
        Localisation().SetText(TextID(2), Zt_String("Hallo Welt"), false);

        // Hangs below m_pkRoot and is not deleted on its own; TearDown deletes only the root.
        m_pkOwner = new objtest::CSpyObject(m_pkRoot, 100.0f, 50.0f, 200.0f, 100.0f, 1, "owner");
        CGUIText::ms_kHyphen = Zt_String("-");
        CGUIText::ms_kEllipsis = Zt_String("...");
        // Off by default, so that a test which needs right-to-left handling must switch it on
        // itself.
        CGUIBiDiHelper::SetActive(false);
    }

    void TearDown() override
    {
        CGUIBiDiHelper::SetActive(false);
        CGUILocalisationHandler::DeleteInstance();
        // The tree goes before the font wrapper, because texts in it may still refer to fonts. The
        // pointer is cleared so that the base TearDown finds no dangling root.
        delete m_pkRoot;
        m_pkRoot = nullptr;
        Registry().DeleteFntWrap();
        ObjectTreeTest::TearDown();
    }

    static CGUIComponentManager& Registry() { return CGUIComponentManager::GetInstance(); }
    static CGUIProperties& Properties() { return Registry().GetProperties(); }
    static CGUILocalisationHandler& Localisation() { return Registry().GetLocalisationHandler(); }
    static unsigned int FontRequests(int iFont)
    {
        return Registry().GetResourceManager().GetFontRequestCount(static_cast<FontResource_t>(iFont));
    }

    static std::vector<std::string> Lines(const CGUIText& kText)
    {
        std::vector<std::string> kLines;
        // An empty list ends the loop at once and gives an empty vector.
        for (Zt_TIterator<CGUIText::ExtendedString_t> kIt = kText.GetLines().GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            kLines.push_back(Std(kIt->m_kString));
        }
        return kLines;
    }

    static std::vector<unsigned int> Marks(const CGUIText& kText)
    {
        std::vector<unsigned int> kMarks;
        for (Zt_TIterator<unsigned int> kIt = kText.GetHyphenationMarks().GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            kMarks.push_back(*kIt);
        }
        return kMarks;
    }

    // Only the drawn texts of the journal, emptied.
    std::vector<std::string> TakeTexts()
    {
        std::vector<std::string> kTexts;
        // Taking the journal empties it, so calls other than Text and Color are lost here; a test
        // that needs them must read the journal first.
        for (const std::string& kCall : m_pkGfx->TakeJournal())
        {
            // With start position 0, rfind matches only at the beginning, which makes it a prefix
            // test.
            if (kCall.rfind("Text(", 0) == 0 || kCall.rfind("Color(", 0) == 0)
            {
                kTexts.push_back(kCall);
            }
        }
        return kTexts;
    }

    RecordingFntWrap* m_pkFnt = nullptr;
    objtest::CSpyObject* m_pkOwner = nullptr;
};

// The text fixture with a fresh timer in step mode: one step per tick.
class SteppedTextTest : public TextTest
{
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        // Deleted after the base SetUp, so the step mode below applies to a new timer without
        // registrations from earlier tests.
        Registry().DeleteTimer();
        Timer().SetStepMode(true);
    }
    void TearDown() override
    {
        // Objects in the tree may still be known to the timer, so they are destroyed before it.
        TextTest::TearDown();
        Registry().DeleteTimer();
    }

    static CGUITimer& Timer() { return Registry().GetTimer(); }
    static void Tick(unsigned int uiCount = 1)
    {
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            // The tick must be advanced before Process, which then works on the new time.
            Timer().NextTick();
            Timer().Process();
        }
    }
};

// Records every text announced with the object that announced it.
class CTextRecorder : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject* pkSource, unsigned int,
                        unsigned int) override
    {
        m_kTexts.push_back(Std(kValue.ToString()));
        m_kSources.push_back(pkSource);
        m_kTypes.push_back(static_cast<int>(kValue.GetType()));
    }
    // The three vectors grow together: the same index in each describes one announcement. The
    // source pointers are not owned and serve only for comparison.
    std::vector<std::string> m_kTexts;
    std::vector<const CGUIObject*> m_kSources;
    std::vector<int> m_kTypes;
};
} // namespace texttest
