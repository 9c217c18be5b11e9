/*
 * Runs a text scenario against a given FreeType wrapper and turns the outcome into strings that
 * compare exactly. Run resets the registry's managers, installs the wrappers and the font, creates
 * an owner object, lets the scenario fill a record and then calls Stop, which takes the setup down
 * again. Scenarios find the owner and spacing in the fixture's members and can log an editable
 * text through RecordEditable.
 */
#pragma once

// Texts measured in DejaVu Sans through the FreeType wrapper, run in a fresh set of
// wrappers and resources each time and recorded as text, so that two runs compare to the
// last bit.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "support/RecordingGfxWrap.h"
#include "controls/text/CGUIBiDiHelper.h"
#include "controls/text/CGUIEditableText.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/DejaVuFonts.h"
#include "wrappers/freetype/CFntWrapFreeType.h"
#include "wrappers/freetype/CFreeTypeEnv.h"
#include "zt/Zt_String.h"

namespace freetypetext
{
// What a scenario leaves behind, as text, so that two runs compare at once.
typedef std::vector<std::string> Record_t;

// Hexadecimal notation keeps the exact value, where rounded decimals could make two neighbouring
// floats look equal; 0.5 typically becomes "0x1p-1".
inline std::string Bits(float fValue)
{
    char acBuffer[32];
    std::snprintf(acBuffer, sizeof(acBuffer), "%a", static_cast<double>(fValue));
    return acBuffer;
}

// Writes decimal UTF-16 units, not UTF-8 bytes: "AB" becomes "65,66,", and an empty text gives an
// empty string.
inline std::string Utf8(const Zt_String& kText)
{
    std::string kOut;
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    for (unsigned int i = 0; i < kText.GetLength(); ++i)
    {
        kOut += std::to_string(pusUnits[i]) + ",";
    }
    return kOut;
}

class CFreeTypeTextTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Covers a scenario that threw and so never reached the Stop in Run; after a normal run
        // nothing is left to delete.
        Stop();
        // Both switches are static and would otherwise carry over into the next test.
        CGUIBiDiHelper::SetActive(false);
        CFreeTypeEnv::SetDisableKerning(false);
    }

    // Runs the scenario with the font wrapper given and returns its record.
    Record_t Run(CFntWrapFreeType* pkFnt, float fSpacing, const std::function<void(Record_t&)>& fnScenario)
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteResourceFileHandler();
        m_pkGfx = new RecordingGfxWrap();
        rkRegistry.SetFntWrap(pkFnt);
        CGUIResourceManager& rkResources = rkRegistry.GetResourceManager();
        // The dynamic registration must yield ID 1, because the next call registers DejaVu Sans
        // under that same ID.
        EXPECT_EQ(1,
                  rkResources.RegisterDynamicFont(Zt_String("unused.ttf"), 8, CFntWrap::FONT_NORMAL, false));
        rkResources.RegisterFontResource(Zt_String(fonttest::Sans().c_str()), FontResource_t(1), 15,
                                         CFntWrap::FONT_NORMAL, false);
        m_pkOwner = new CGUIObject(nullptr, 0.0f, 0.0f, 120.0f, 400.0f, ObjectHandle_t(1));
        // Run does not apply the spacing itself; the scenario has to read it from here.
        m_fSpacing = fSpacing;
        Record_t kRecord;
        fnScenario(kRecord);
        Stop();
        return kRecord;
    }

    void Stop()
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        // The owner goes first, while the managers and wrappers still exist.
        delete m_pkOwner;
        m_pkOwner = nullptr;
        // A non-null m_pkGfx marks a setup that is still standing, so a repeated Stop skips the
        // registry.
        if (m_pkGfx != nullptr)
        {
            rkRegistry.DeleteResourceManager();
            rkRegistry.DeleteFntWrap();
            rkRegistry.DeleteResourceFileHandler();
            CGfxWrap::DeleteInstance();
            m_pkGfx = nullptr;
        }
    }

    // Adds two lines. "A" with one width of 8 gives "65, | 0x1p+3"; one left embedding from 0 to 3
    // and one RTL point at 4 give "turns L0-3 | 4 |", the last bar staying even when its list is
    // empty.
    static void RecordEditable(const CGUIEditableText& kText, Record_t& rkRecord)
    {
        std::string kLine = Utf8(*kText.GetText()) + " |";
        for (Zt_TIterator<float> kIt = kText.GetWidthList().GetBegin(); kIt.IsInsideList(); ++kIt)
        {
            kLine += " " + Bits(*kIt);
        }
        rkRecord.push_back(kLine);
        // Where the direction turns, newest first.
        const CGUIEditableText::BidiTurningPoint_t& rkTurns = kText.GetTurningPoints();
        std::string kTurns = "turns";
        for (Zt_TIterator<CGUIEditableText::LeftEmbedding> kIt = rkTurns.m_kLeftEmbeddings.GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            kTurns += " L" + std::to_string(kIt->m_uiStart) + "-" + std::to_string(kIt->m_uiEnd);
        }
        for (Zt_TIterator<CGUIEditableText::RightEmbedding> kIt = rkTurns.m_kRightEmbeddings.GetBegin();
             kIt.IsInsideList(); ++kIt)
        {
            kTurns += " R" + std::to_string(kIt->m_uiStart) + "-" + std::to_string(kIt->m_uiEnd);
        }
        for (const Zt_TListDoubleLinked<unsigned int>* pkPoints :
             {&rkTurns.m_kRtlTurningPoints, &rkTurns.m_kLtrTurningPoints})
        {
            kTurns += " |";
            for (Zt_TIterator<unsigned int> kIt = pkPoints->GetBegin(); kIt.IsInsideList(); ++kIt)
            {
                kTurns += " " + std::to_string(*kIt);
            }
        }
        rkRecord.push_back(kTurns);
    }

    RecordingGfxWrap* m_pkGfx = nullptr;
    CGUIObject* m_pkOwner = nullptr;
    float m_fSpacing = 0.0f;
};
} // namespace freetypetext
