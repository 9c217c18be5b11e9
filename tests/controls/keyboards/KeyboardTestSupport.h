/*
 * Makes keyboard layout files for the keyboard tests. Page_t values go through Build into a real
 * layout object, whose own writer gives the version 2 file, while Group1_t values are written
 * field by field as version 1. Serialise turns either into XML or binary text by running a
 * function while a writer stands as the current one. The standard data describes four pages in
 * each version, and CKeyRecorder notes the input that reaches an object.
 */
#pragma once

#include "../../support/BinaryTestWriter.h"
#include "../../support/StreamTestSupport.h"

#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIStreamWriterXML.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kbtest
{
struct Key_t
{
    unsigned int m_uiType;
    std::string m_kString;
    unsigned int m_uiCode;
    unsigned int m_uiWeight;
    std::vector<std::string> m_kSubKeys;
};
typedef std::vector<Key_t> Line_t;
struct Page_t
{
    unsigned int m_uiType;
    std::vector<Line_t> m_kLines;
};

// A version-1 row: its width and its key strings.
typedef std::pair<float, std::vector<std::string>> Row1_t;
typedef std::vector<Row1_t> Group1_t;

inline void Build(CGUIOnscreenKeyboardLayout& rkLayout, const std::vector<Page_t>& rkPages)
{
    for (const Page_t& rkPage : rkPages)
    {
        rkLayout.AddPage();
        // AddPage, AddLine and AddKey append, so each new element is fetched as the last one of
        // its list.
        KeyboardPage_t* pkPage = rkLayout.GetPage(rkLayout.GetNumberOfPages() - 1);
        pkPage->m_eType = static_cast<KeyboardPageType_t>(rkPage.m_uiType);
        for (const Line_t& rkLine : rkPage.m_kLines)
        {
            rkLayout.AddLine(pkPage);
            KeyboardLine_t* pkLine = pkPage->m_kLines[pkPage->m_kLines.GetQuantity() - 1];
            for (const Key_t& rkKey : rkLine)
            {
                rkLayout.AddKey(pkLine);
                KeyboardKey_t* pkKey = pkLine->m_kKeys[pkLine->m_kKeys.GetQuantity() - 1];
                pkKey->m_uiType = rkKey.m_uiType;
                pkKey->m_kString = Zt_String(rkKey.m_kString.c_str());
                pkKey->m_uiCode = rkKey.m_uiCode;
                // A weight is kept in 8 bits, so a value above 255 would lose its upper bits here;
                // a row can pass 255 by the sum of its weights.
                pkKey->m_ucWeight = static_cast<unsigned char>(rkKey.m_uiWeight);
                for (const std::string& rkSub : rkKey.m_kSubKeys)
                {
                    rkLayout.AddSubKey(pkKey);
                    KeyboardKey_t* pkSub =
                        pkKey->m_pkSubKeys->m_kKeys[pkKey->m_pkSubKeys->m_kKeys.GetQuantity() - 1];
                    // A sub-key gets its string and, as its code, that string's first byte: "b"
                    // gives 0x62. Its type stays as AddSubKey leaves it.
                    pkSub->m_kString = Zt_String(rkSub.c_str());
                    pkSub->m_uiCode = static_cast<unsigned char>(rkSub[0]);
                }
            }
        }
    }
}

// What fn streams through a fresh XML or binary writer. A headerless binary file is
// read big-endian and unaligned, so that is how it is written.
inline std::string Serialise(bool bXML, const std::function<void()>& fn)
{
    if (bXML)
    {
        // fn is passed no writer: WriteVersion1 finds it through CGUIStreamWriter::GetInstance, so
        // the writer has to exist before fn runs. The stream holds 64 KiB.
        streamtest::CMemoryStream kStream(1u << 16);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        fn();
        return kStream.Written();
    }
    streamtest::CBinaryTestWriter kWriter(false, 0);
    fn();
    return kWriter.Text();
}

inline void WriteVersion1(const std::vector<Group1_t>& rkGroups, int iVersion = 1)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("KeyboardLayout");
    // The version is written as given while the body keeps the version 1 form, so a file with
    // version 0 or 3 can be made for the tests that expect a refusal.
    rkWriter.WriteInt(iVersion, "Version");
    for (const Group1_t& rkGroup : rkGroups)
    {
        rkWriter.WriteCommentTag("Group");
        rkWriter.WriteInt(static_cast<int>(rkGroup.size()), "RowCount");
        for (const Row1_t& rkRow : rkGroup)
        {
            rkWriter.WriteCommentTag("Row");
            rkWriter.WriteFloat(rkRow.first, "RowWidth");
            rkWriter.WriteInt(static_cast<int>(rkRow.second.size()), "CharCount");
            for (const std::string& rkChar : rkRow.second)
            {
                rkWriter.WriteString(Zt_String(rkChar.c_str()), "Char");
            }
            rkWriter.WriteCommentTag("/Row");
        }
        rkWriter.WriteCommentTag("/Group");
    }
    rkWriter.WriteCommentTag("/KeyboardLayout");
}

inline std::string Version1File(bool bXML, const std::vector<Group1_t>& rkGroups, int iVersion = 1)
{
    return Serialise(bXML, [&]() { WriteVersion1(rkGroups, iVersion); });
}

inline std::string Version2File(bool bXML, const std::vector<Page_t>& rkPages)
{
    CGUIOnscreenKeyboardLayout kLayout;
    Build(kLayout, rkPages);
    return Serialise(bXML, [&]() { kLayout.WriteToStream(false); });
}

// The layout both keyboards are tested with, in version 1 and version 2.
inline std::vector<Group1_t> StandardGroups()
{
    // The first page has 4 + 4 + 3 = 11 keys, the others 3, 3 and 2. Width 0.8 leaves a margin
    // beside the first row.
    return {{{0.8f, {"A", "B", "C", "D"}},
             {1.0f, {"SPACE", "ENTER", "BACK", "space"}},
             {1.0f, {"abc", "123", "SYM"}}},
            {{1.0f, {"a", "b", "ABC"}}},
            {{1.0f, {"1", "2", "3"}}},
            {{1.0f, {"!", "ABC"}}}};
}

inline std::vector<Page_t> StandardPages()
{
    // The first page has 10 keys, as there is no "D" here, and "B" weighs 2, so its row is shared
    // 1 : 2 : 1. The page types run 2, 1, 3, 4 and so differ from the places of the pages.
    return {{2,
             {{{1, "A", 0x41, 1, {}}, {1, "B", 0x42, 2, {}}, {1, "C", 0x43, 1, {}}},
              {{2, "SPACE", 32, 1, {}},
               {2, "ENTER", 13, 1, {}},
               {2, "BACK", 8, 1, {}},
               {1, "space", 0x73, 1, {}}},
              {{5, "abc", 0, 1, {}}, {6, "123", 0, 1, {}}, {7, "SYM", 0, 1, {}}}}},
            {1,
             {{{1, "a", 0x61, 1, {"b", "c", "d", "e", "f", "g", "h", "i"}},
               {1, "b", 0x62, 1, {}},
               {4, "ABC", 0, 1, {}}}}},
            {3, {{{1, "1", 0x31, 1, {}}, {1, "2", 0x32, 1, {}}, {1, "3", 0x33, 1, {}}}}},
            {4, {{{1, "!", 0x21, 1, {}}, {4, "ABC", 0, 1, {}}}}}};
}

// Records the key and character events that reach an object of Base.
template <class Base> class CKeyRecorder : public Base
{
public:
    using Base::Base;
    // Returns true without calling Base, so the object itself does nothing with the key. Key 4
    // without modifiers is kept as "down 4 0".
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        m_kEvents.push_back("down " + std::to_string(static_cast<int>(eKey)) + " " +
                            std::to_string(uiModifiers));
        return true;
    }
    bool DoChar(const unsigned int& uiCharacter, const GUIKeyIdentifier_t& eKey,
                const unsigned int& uiModifiers) override
    {
        m_kEvents.push_back("char " + std::to_string(uiCharacter) + " " +
                            std::to_string(static_cast<int>(eKey)) + " " + std::to_string(uiModifiers));
        return true;
    }
    std::vector<std::string> m_kEvents;
};

inline Zt_String Suffix(bool bXML)
{
    return Zt_String(bXML ? "xml" : "bin");
}
} // namespace kbtest
