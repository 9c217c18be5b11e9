/*
 * Holds a keyboard layout as a tree of pages, lines, keys and optional sub-keys, in which each
 * parent deletes its children. Reading passes through a sink that builds one page at a time and
 * turns both file versions into the same tree; writing emits version 2. Key rectangles are derived
 * data: CalcKeyRects works them out from the tree and the last known size. The delete methods run
 * it again, but reading and the add methods do not, so their callers must.
 */
#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"

#include "controls/keyboards/KeyboardLayoutFile.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"

namespace
{
// Leaves the array empty, so a second call finds nothing to delete. Clear relies on this, as it
// runs before a load and again in the destructor.
template <typename T> void DeleteAll(Zt_TArray<T*>& rkItems)
{
    for (unsigned int i = 0; i < rkItems.GetQuantity(); ++i)
    {
        delete rkItems[i];
    }
    rkItems.SetQuantity(0, false);
}

// Removes and deletes the item, keeping the order of the rest.
template <typename T> bool RemoveItem(Zt_TArray<T*>& rkItems, T* pkItem)
{
    const unsigned int uiCount = rkItems.GetQuantity();
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (rkItems[i] == pkItem)
        {
            // Moves the later pointers one place down. Removing B from A B C D gives A C D D, and
            // the smaller quantity then drops the doubled last entry.
            for (unsigned int j = i + 1; j < uiCount; ++j)
            {
                rkItems[j - 1] = rkItems[j];
            }
            rkItems.SetQuantity(uiCount - 1, true);
            // Reached on a match alone, so an item this array does not hold is left undeleted. The
            // return must follow, because uiCount no longer fits the array.
            delete pkItem;
            return true;
        }
    }
    return false;
}

// Compares addresses, not contents, so another key with the same text and code does not match, and
// pkItem itself is not dereferenced.
template <typename T> bool Holds(const Zt_TArray<T*>& rkItems, const T* pkItem)
{
    for (unsigned int i = 0; i < rkItems.GetQuantity(); ++i)
    {
        if (rkItems[i] == pkItem)
        {
            return true;
        }
    }
    return false;
}

// The length is passed explicitly because usUnit is a lone local with no terminator behind it.
Zt_String SingleUnit(unsigned int uiCode)
{
    const unsigned short usUnit = static_cast<unsigned short>(uiCode);
    return Zt_String(&usUnit, 1);
}

// Gives 0 for an empty String instead of indexing its buffer. For longer text the first unit alone
// counts: ".com" gives 46, the full stop.
unsigned int FirstUnit(const Zt_String& kText)
{
    return kText.IsEmpty() ? 0u : kText.GetInternalUTF16()[0];
}

// The character of the code; a code past U+10FFFF, which is none, leaves the String empty.
void FillEmptyString(KeyboardKey_t& rkKey)
{
    // A String that came with the key wins; the code is used just for keys without one, so code 65
    // with no String becomes "A".
    if (rkKey.m_kString.IsEmpty() && rkKey.m_uiCode <= 0x10FFFF)
    {
        rkKey.m_kString = SingleUnit(rkKey.m_uiCode);
    }
}

struct Version1Key_t
{
    const char* m_pcString;
    unsigned int m_uiType;
    unsigned int m_uiCode;
    unsigned short m_usLabel; // 0: the label is the key string
    const char* m_pcLabel;
};

// Maps the named keys of version 1 to type, code and label. "SPACE" becomes type 2 with code 32
// and the label "Space", "ENTER" becomes type 2 with code 13 and the character 0x23CE, and "abc"
// becomes type 5 with code 0 and keeps its own text.
const Version1Key_t s_akVersion1Keys[] = {{"abc", 5, 0, 0, nullptr},      {"ABC", 4, 0, 0, nullptr},
                                          {"123", 6, 0, 0, nullptr},      {"SYM", 7, 0, 0, nullptr},
                                          {"SPACE", 2, 32, 0, "Space"},   {"ENTER", 2, 13, 0x23CE, nullptr},
                                          {"BACK", 2, 8, 0x232B, nullptr}};

// Version-1 groups are the pages in this type order.
const KeyboardPageType_t s_aeVersion1PageTypes[KeyboardLayoutFile::cuiVersion1Groups] = {
    KEYBOARD_PAGE_CAPITAL, KEYBOARD_PAGE_SMALL, KEYBOARD_PAGE_DIGITS, KEYBOARD_PAGE_SYMBOLS};

// Searches the table for the whole string and stops at the first match. A string that is not
// listed becomes an ordinary character key.
void MapVersion1Key(const Zt_String& kString, KeyboardKey_t& rkKey)
{
    for (const Version1Key_t& rkEntry : s_akVersion1Keys)
    {
        if (kString == Zt_String(rkEntry.m_pcString))
        {
            rkKey.m_uiType = rkEntry.m_uiType;
            rkKey.m_uiCode = rkEntry.m_uiCode;
            // The label is taken in this order: the single character, the label text, the matched
            // string itself.
            rkKey.m_kString = rkEntry.m_usLabel != 0         ? SingleUnit(rkEntry.m_usLabel)
                              : rkEntry.m_pcLabel != nullptr ? Zt_String(rkEntry.m_pcLabel)
                                                             : kString;
            return;
        }
    }
    // Type 1 carries the first unit as its code and the whole string as its label, so "a" gives
    // code 97 and label "a".
    rkKey.m_uiType = 1;
    rkKey.m_uiCode = FirstUnit(kString);
    rkKey.m_kString = kString;
}

// Pages are appended to the layout only when complete.
class CLayoutSink : public KeyboardLayoutFile::CVersion1Sink, public KeyboardLayoutFile::CVersion2Sink
{
public:
    // Both arguments are kept by reference, so the reader and the page array must outlive the
    // sink.
    CLayoutSink(CGUIStreamReader& rkReader, Zt_TArray<KeyboardPage_t*>& rkPages)
        : m_rkReader(rkReader), m_rkPages(rkPages)
    {
    }

    // uiGroup indexes the page-type table directly, so it must be below cuiVersion1Groups.
    void OnGroup(unsigned int uiGroup, unsigned int) override { Begin(s_aeVersion1PageTypes[uiGroup]); }
    // Version 1 delivers a row as bare strings, so type, code and label are worked out here, while
    // the weight stays as a new key has it.
    void OnRow(unsigned int, unsigned int, unsigned int, float, const Zt_TArray<Zt_String>& rkChars,
               const std::vector<unsigned int>&) override
    {
        std::unique_ptr<KeyboardLine_t> pkLine(new KeyboardLine_t());
        for (unsigned int i = 0; i < rkChars.GetQuantity(); ++i)
        {
            std::unique_ptr<KeyboardKey_t> pkKey(new KeyboardKey_t());
            MapVersion1Key(rkChars[i], *pkKey);
            // The unique_ptr keeps the key until Append has returned, so an exception thrown there
            // frees the key instead of leaking it. AddLine and End release in the same order for
            // the same reason.
            KeyboardLayoutFile::Append(m_rkReader, pkLine->m_kKeys, pkKey.get());
            pkKey.release();
        }
        AddLine(std::move(pkLine));
    }
    void OnGroupEnd(unsigned int) override { End(); }

    // Version 2 stores the page type itself, as WriteToStream writes it, so a cast replaces the
    // table that version 1 groups need.
    void OnPage(unsigned int, unsigned int uiType, unsigned int, unsigned int) override
    {
        Begin(static_cast<KeyboardPageType_t>(uiType));
    }
    // Version 2 delivers finished lines, so all that is left is to fill empty Strings, in the keys
    // and one level down in their sub-keys. Ownership of the line comes in with the unique_ptr and
    // moves on to the page.
    void OnRow(unsigned int, unsigned int, unsigned int, std::unique_ptr<KeyboardLine_t> pkLine,
               const std::vector<unsigned int>&) override
    {
        for (unsigned int i = 0; i < pkLine->m_kKeys.GetQuantity(); ++i)
        {
            KeyboardKey_t& rkKey = *pkLine->m_kKeys[i];
            FillEmptyString(rkKey);
            if (rkKey.m_pkSubKeys != nullptr)
            {
                for (unsigned int j = 0; j < rkKey.m_pkSubKeys->m_kKeys.GetQuantity(); ++j)
                {
                    FillEmptyString(*rkKey.m_pkSubKeys->m_kKeys[j]);
                }
            }
        }
        AddLine(std::move(pkLine));
    }
    void OnPageEnd(unsigned int) override { End(); }

private:
    void Begin(KeyboardPageType_t eType)
    {
        // Also discards a page that was begun but not ended, so its lines cannot slip into the new
        // one.
        m_pkPage.reset(new KeyboardPage_t());
        m_pkPage->m_eType = eType;
    }
    void AddLine(std::unique_ptr<KeyboardLine_t> pkLine)
    {
        KeyboardLayoutFile::Append(m_rkReader, m_pkPage->m_kLines, pkLine.get());
        pkLine.release();
    }
    void End()
    {
        // Until this point m_pkPage owns the page. If reading breaks off inside a page, the
        // partial one is deleted with the sink, while pages ended earlier stay in the layout.
        KeyboardLayoutFile::Append(m_rkReader, m_rkPages, m_pkPage.get());
        m_pkPage.release();
    }

    CGUIStreamReader& m_rkReader;
    Zt_TArray<KeyboardPage_t*>& m_rkPages;
    std::unique_ptr<KeyboardPage_t> m_pkPage;
};
} // namespace

KeyboardKey_t::~KeyboardKey_t()
{
    // Null for a key without sub-keys, which delete accepts, so no test is needed.
    delete m_pkSubKeys;
}

KeyboardSubKeys_t::~KeyboardSubKeys_t()
{
    DeleteAll(m_kKeys);
}

KeyboardLine_t::~KeyboardLine_t()
{
    DeleteAll(m_kKeys);
}

KeyboardPage_t::~KeyboardPage_t()
{
    // Starts the chain of deletion: each line deletes its keys, and each key its sub-keys.
    DeleteAll(m_kLines);
}

// The size stays zero until CalcKeyRects receives one that is not, and rectangles worked out
// before that have no extent.
CGUIOnscreenKeyboardLayout::CGUIOnscreenKeyboardLayout() : m_fWidth(0.0f), m_fHeight(0.0f) {}

CGUIOnscreenKeyboardLayout::~CGUIOnscreenKeyboardLayout()
{
    Clear();
}

void CGUIOnscreenKeyboardLayout::Clear()
{
    DeleteAll(m_kPages);
}

void CGUIOnscreenKeyboardLayout::ReadFromStream()
{
    // The old pages go before the header is read, so a failed load does not leave the former
    // layout in place.
    Clear();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const int iVersion = KeyboardLayoutFile::ReadHeader(rkReader);
    CLayoutSink kSink(rkReader, m_kPages);
    if (iVersion == 1)
    {
        KeyboardLayoutFile::ReadVersion1(rkReader, kSink);
    }
    else if (iVersion == 0)
    {
        KeyboardLayoutFile::LogError(
            rkReader.Located(
                Zt_String("CGUIOnscreenKeyboard::LoadLayout: Invalid file contents. Please select "
                          "valid keyboard-layout. Version 0 holds no layout.")) +
            KeyboardLayoutFile::Loader() + " It shows \"No Layout Loaded\".\n");
        // Leaves the layout without pages and returns before the closing tag is consumed.
        return;
    }
    else
    {
        KeyboardLayoutFile::ReadVersion2(rkReader, kSink);
    }
    // Shared by versions 1 and 2. The tag text must match the one WriteToStream puts at the end.
    rkReader.DeleteCommentTag("/KeyboardLayout");
}

// The order of the calls is the file format, and each count stands before its items so that a
// reader knows how many follow. A layout read from version 1 comes out as version 2, with the
// mapped types, codes and labels.
void CGUIOnscreenKeyboardLayout::WriteToStream(bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("KeyboardLayout");
    rkWriter.WriteUInt(2, "Version");
    rkWriter.WriteUInt(m_kPages.GetQuantity(), "Pages");
    for (unsigned int uiPage = 0; uiPage < m_kPages.GetQuantity(); ++uiPage)
    {
        const KeyboardPage_t& rkPage = *m_kPages[uiPage];
        rkWriter.WriteCommentTag("Page");
        rkWriter.WriteUInt(rkPage.m_eType, "Type");
        rkWriter.WriteUInt(rkPage.m_kLines.GetQuantity(), "Rows");
        for (unsigned int uiLine = 0; uiLine < rkPage.m_kLines.GetQuantity(); ++uiLine)
        {
            const KeyboardLine_t& rkLine = *rkPage.m_kLines[uiLine];
            rkWriter.WriteCommentTag("Row");
            rkWriter.WriteUInt(rkLine.m_kKeys.GetQuantity(), "NumKeys");
            for (unsigned int uiKey = 0; uiKey < rkLine.m_kKeys.GetQuantity(); ++uiKey)
            {
                const KeyboardKey_t& rkKey = *rkLine.m_kKeys[uiKey];
                // A missing sub-key container and an empty one are both written as 0, so the file
                // does not tell them apart.
                const unsigned int uiSubKeys =
                    rkKey.m_pkSubKeys != nullptr ? rkKey.m_pkSubKeys->m_kKeys.GetQuantity() : 0;
                rkWriter.WriteCommentTag("Key");
                rkWriter.WriteUInt(rkKey.m_uiType, "Type");
                rkWriter.WriteString(rkKey.m_kString, "String");
                rkWriter.WriteHex(rkKey.m_uiCode, "Code");
                rkWriter.WriteUByte(rkKey.m_ucWeight, "Weight");
                rkWriter.WriteUInt(uiSubKeys, "NumSubKeys");
                for (unsigned int uiSub = 0; uiSub < uiSubKeys; ++uiSub)
                {
                    // A sub-key is written with type, String and code, without weight or further
                    // sub-keys; a value set there would not survive saving.
                    const KeyboardKey_t& rkSubKey = *rkKey.m_pkSubKeys->m_kKeys[uiSub];
                    rkWriter.WriteCommentTag("SubKey");
                    rkWriter.WriteUInt(rkSubKey.m_uiType, "Type");
                    rkWriter.WriteString(rkSubKey.m_kString, "String");
                    rkWriter.WriteHex(rkSubKey.m_uiCode, "Code");
                    rkWriter.WriteCommentTag("/SubKey");
                }
                rkWriter.WriteCommentTag("/Key");
            }
            rkWriter.WriteCommentTag("/Row");
        }
        rkWriter.WriteCommentTag("/Page");
    }
    rkWriter.WriteCommentTag("/KeyboardLayout");
}

// Lays out all pages, not just the visible one, with 0, 0 as the top left corner. A zero argument
// keeps the stored size, which lets the delete methods pass 0, 0 to lay out again. Sub-keys get no
// rectangle here.
void CGUIOnscreenKeyboardLayout::CalcKeyRects(const float& fWidth, const float& fHeight)
{
    if (fWidth != 0.0f)
    {
        m_fWidth = fWidth;
    }
    if (fHeight != 0.0f)
    {
        m_fHeight = fHeight;
    }
    for (unsigned int uiPage = 0; uiPage < m_kPages.GetQuantity(); ++uiPage)
    {
        KeyboardPage_t& rkPage = *m_kPages[uiPage];
        const unsigned int uiLines = rkPage.m_kLines.GetQuantity();
        const float fLineHeight = uiLines > 0 ? m_fHeight / static_cast<float>(uiLines) : 0.0f;
        for (unsigned int uiLine = 0; uiLine < uiLines; ++uiLine)
        {
            KeyboardLine_t& rkLine = *rkPage.m_kLines[uiLine];
            const float fTop = static_cast<float>(uiLine) * fLineHeight;
            const float fBottom = fTop + fLineHeight;
            const unsigned int uiTotal = KeyboardLayoutFile::WeightTotal(rkLine.m_kKeys);
            // A zero total would divide by zero: such keys get no width.
            const float fUnit = uiTotal > 0 ? m_fWidth / static_cast<float>(uiTotal) : 0.0f;
            float fX = 0.0f;
            for (unsigned int uiKey = 0; uiKey < rkLine.m_kKeys.GetQuantity(); ++uiKey)
            {
                KeyboardKey_t& rkKey = *rkLine.m_kKeys[uiKey];
                // Width follows weight. At width 300 and a weight total of 6 the unit is 50, so
                // weights 1, 1, 2, 2 give widths 50, 50, 100, 100, and each key starts where the
                // one before it ended.
                const float fKeyWidth = static_cast<float>(rkKey.m_ucWeight) * fUnit;
                rkKey.m_kRect.Assign(fX, fTop, fX + fKeyWidth, fBottom);
                fX += fKeyWidth;
            }
            // Spans the full width even when the line has no keys or their weights are zero.
            rkLine.m_kRect.Assign(0.0f, fTop, m_fWidth, fBottom);
        }
    }
}

// An index past the end gives null, so callers can pass an unchecked index but must test the
// result.
KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(const unsigned int& uiIndex) const
{
    return uiIndex < m_kPages.GetQuantity() ? m_kPages[uiIndex] : nullptr;
}

KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(KeyboardLine_t* pkLine) const
{
    for (unsigned int i = 0; i < m_kPages.GetQuantity(); ++i)
    {
        if (pkLine != nullptr && Holds(m_kPages[i]->m_kLines, pkLine))
        {
            return m_kPages[i];
        }
    }
    return nullptr;
}

// Finds the page by the key's address, whether it is a key of a line or a sub-key below one; a key
// from another layout gives null.
KeyboardPage_t* CGUIOnscreenKeyboardLayout::GetPage(KeyboardKey_t* pkKey) const
{
    if (pkKey == nullptr)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < m_kPages.GetQuantity(); ++i)
    {
        const KeyboardPage_t& rkPage = *m_kPages[i];
        for (unsigned int j = 0; j < rkPage.m_kLines.GetQuantity(); ++j)
        {
            const Zt_TArray<KeyboardKey_t*>& rkKeys = rkPage.m_kLines[j]->m_kKeys;
            for (unsigned int k = 0; k < rkKeys.GetQuantity(); ++k)
            {
                if (rkKeys[k] == pkKey ||
                    (rkKeys[k]->m_pkSubKeys != nullptr && Holds(rkKeys[k]->m_pkSubKeys->m_kKeys, pkKey)))
                {
                    return m_kPages[i];
                }
            }
        }
    }
    return nullptr;
}

// With several pages of one type the first wins. ucIndex is left untouched when false is returned,
// so the caller's earlier value survives.
bool CGUIOnscreenKeyboardLayout::FindPage(const KeyboardPageType_t& eType, unsigned char& ucIndex) const
{
    for (unsigned int i = 0; i < m_kPages.GetQuantity(); ++i)
    {
        if (m_kPages[i]->m_eType == eType)
        {
            ucIndex = static_cast<unsigned char>(i);
            return true;
        }
    }
    return false;
}

void CGUIOnscreenKeyboardLayout::AddPage()
{
    m_kPages.AddElement(new KeyboardPage_t(), true);
}

// The new line changes the height share of its neighbours too, so the rectangles of the whole page
// are out of date until CalcKeyRects runs.
void CGUIOnscreenKeyboardLayout::AddLine(KeyboardPage_t* pkPage)
{
    if (pkPage != nullptr)
    {
        pkPage->m_kLines.AddElement(new KeyboardLine_t(), true);
    }
}

// The new key has no place yet, and its weight changes the widths of the whole line; both wait for
// the next CalcKeyRects.
void CGUIOnscreenKeyboardLayout::AddKey(KeyboardLine_t* pkLine)
{
    if (pkLine != nullptr)
    {
        pkLine->m_kKeys.AddElement(new KeyboardKey_t(), true);
    }
}

void CGUIOnscreenKeyboardLayout::AddSubKey(KeyboardKey_t* pkKey)
{
    if (pkKey == nullptr)
    {
        return;
    }
    // The container is made with the first sub-key, so a plain key keeps a null pointer.
    // DeleteSubKey reverses this with the last one.
    if (pkKey->m_pkSubKeys == nullptr)
    {
        pkKey->m_pkSubKeys = new KeyboardSubKeys_t();
    }
    pkKey->m_pkSubKeys->m_kKeys.AddElement(new KeyboardKey_t(), true);
}

// On true the page is gone with its lines and keys, and pkPage and pointers to these must not be
// used again. On false nothing has changed.
bool CGUIOnscreenKeyboardLayout::DeletePage(KeyboardPage_t* pkPage)
{
    if (pkPage == nullptr || !RemoveItem(m_kPages, pkPage))
    {
        return false;
    }
    CalcKeyRects(0.0f, 0.0f);
    return true;
}

bool CGUIOnscreenKeyboardLayout::DeleteLine(KeyboardLine_t* pkLine)
{
    // GetPage gives null both for a null line and for one this layout does not hold, so the test
    // below covers both cases.
    KeyboardPage_t* pkPage = GetPage(pkLine);
    if (pkPage == nullptr || !RemoveItem(pkPage->m_kLines, pkLine))
    {
        return false;
    }
    CalcKeyRects(0.0f, 0.0f);
    return true;
}

// Looks at the keys of lines alone. A sub-key gives false here and has to go through DeleteSubKey.
bool CGUIOnscreenKeyboardLayout::DeleteKey(KeyboardKey_t* pkKey)
{
    // The null test sits in the loop condition, so a null key skips the search and returns false.
    for (unsigned int i = 0; pkKey != nullptr && i < m_kPages.GetQuantity(); ++i)
    {
        KeyboardPage_t& rkPage = *m_kPages[i];
        for (unsigned int j = 0; j < rkPage.m_kLines.GetQuantity(); ++j)
        {
            if (RemoveItem(rkPage.m_kLines[j]->m_kKeys, pkKey))
            {
                // The remaining keys widen to fill the line: at width 300, dropping a weight of 1
                // from a total of 6 raises the unit from 50 to 60.
                CalcKeyRects(0.0f, 0.0f);
                return true;
            }
        }
    }
    return false;
}

bool CGUIOnscreenKeyboardLayout::DeleteSubKey(KeyboardKey_t* pkSubKey)
{
    for (unsigned int i = 0; pkSubKey != nullptr && i < m_kPages.GetQuantity(); ++i)
    {
        KeyboardPage_t& rkPage = *m_kPages[i];
        for (unsigned int j = 0; j < rkPage.m_kLines.GetQuantity(); ++j)
        {
            Zt_TArray<KeyboardKey_t*>& rkKeys = rkPage.m_kLines[j]->m_kKeys;
            for (unsigned int k = 0; k < rkKeys.GetQuantity(); ++k)
            {
                KeyboardKey_t& rkKey = *rkKeys[k];
                if (rkKey.m_pkSubKeys != nullptr && RemoveItem(rkKey.m_pkSubKeys->m_kKeys, pkSubKey))
                {
                    // With its last sub-key gone the container goes too, so that a null pointer
                    // again marks a key without sub-keys.
                    if (rkKey.m_pkSubKeys->m_kKeys.GetQuantity() == 0)
                    {
                        delete rkKey.m_pkSubKeys;
                        rkKey.m_pkSubKeys = nullptr;
                    }
                    CalcKeyRects(0.0f, 0.0f);
                    return true;
                }
            }
        }
    }
    return false;
}
