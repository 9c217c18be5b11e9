/*
 * Holds a keyboard layout as a tree linked by raw pointers: pages hold lines, lines hold keys, and
 * a key may hold sub-keys. The version 2 file reader builds each line with its keys and hands it
 * to a sink row by row. Sizes are not part of the file, so rects are a separate step that needs
 * the width and height.
 */
#pragma once

#include "core/CGUIRect.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"

// Page types of a layout; they differ from the keyboard's page object IDs.
enum KeyboardPageType_t : unsigned int
{
    KEYBOARD_PAGE_NONE = 0,
    KEYBOARD_PAGE_SMALL = 1,
    KEYBOARD_PAGE_CAPITAL = 2,
    KEYBOARD_PAGE_DIGITS = 3,
    KEYBOARD_PAGE_SYMBOLS = 4
};

struct KeyboardSubKeys_t;

// A key, or a sub-key offered on a long press (sub-keys have no sub-keys).
struct KeyboardKey_t
{
    KeyboardKey_t() = default;
    ~KeyboardKey_t();
    // A member-wise copy would leave two keys pointing at one m_pkSubKeys.
    KeyboardKey_t(const KeyboardKey_t&) = delete;
    KeyboardKey_t& operator=(const KeyboardKey_t&) = delete;

    // Types outside 1 to 7 are kept as read, but a type 1 or 2 key whose code is past 0x10FFFF
    // becomes type 3.
    unsigned int m_uiType = 1;
    // When empty, the key shows the character of m_uiCode.
    Zt_String m_kString;
    unsigned int m_uiCode = 0;
    // Share of the row: weights 1, 1 and 2 total 4, so the last counts for half. A row totalling 0
    // gives its keys no width.
    unsigned char m_ucWeight = 1;
    CGUIRect m_kRect;
    // Stays null when the file lists no sub-keys, so test it before use.
    KeyboardSubKeys_t* m_pkSubKeys = nullptr;
};

struct KeyboardSubKeys_t
{
    KeyboardSubKeys_t() = default;
    ~KeyboardSubKeys_t();
    KeyboardSubKeys_t(const KeyboardSubKeys_t&) = delete;
    KeyboardSubKeys_t& operator=(const KeyboardSubKeys_t&) = delete;

    // The reader sets 1 for up to five sub-keys and 2 from six on.
    unsigned int m_uiRows = 1;
    Zt_TArray<KeyboardKey_t*> m_kKeys;
};

struct KeyboardLine_t
{
    KeyboardLine_t() = default;
    ~KeyboardLine_t();
    KeyboardLine_t(const KeyboardLine_t&) = delete;
    KeyboardLine_t& operator=(const KeyboardLine_t&) = delete;

    CGUIRect m_kRect;
    Zt_TArray<KeyboardKey_t*> m_kKeys;
};

struct KeyboardPage_t
{
    KeyboardPage_t() = default;
    ~KeyboardPage_t();
    KeyboardPage_t(const KeyboardPage_t&) = delete;
    KeyboardPage_t& operator=(const KeyboardPage_t&) = delete;

    KeyboardPageType_t m_eType = KEYBOARD_PAGE_NONE;
    Zt_TArray<KeyboardLine_t*> m_kLines;
};

// The in-memory layout of the self-drawn keyboard: pages of lines of keys.
// Reads and writes through whatever stream reader or writer is active.
class CGUIOnscreenKeyboardLayout
{
public:
    CGUIOnscreenKeyboardLayout();
    virtual ~CGUIOnscreenKeyboardLayout();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);

    void Clear();
    void CalcKeyRects(const float& fWidth, const float& fHeight);

    unsigned int GetNumberOfPages() const { return m_kPages.GetQuantity(); }
    KeyboardPage_t* GetPage(const unsigned int& uiIndex) const;
    KeyboardPage_t* GetPage(KeyboardLine_t* pkLine) const;
    KeyboardPage_t* GetPage(KeyboardKey_t* pkKey) const;
    // The index is a byte, so it cannot express a page beyond 255.
    bool FindPage(const KeyboardPageType_t& eType, unsigned char& ucIndex) const;

    void AddPage();
    void AddLine(KeyboardPage_t* pkPage);
    void AddKey(KeyboardLine_t* pkLine);
    void AddSubKey(KeyboardKey_t* pkKey);

    bool DeletePage(KeyboardPage_t* pkPage);
    bool DeleteLine(KeyboardLine_t* pkLine);
    bool DeleteKey(KeyboardKey_t* pkKey);
    bool DeleteSubKey(KeyboardKey_t* pkSubKey);

    float GetWidth() const { return m_fWidth; }
    float GetHeight() const { return m_fHeight; }

private:
    CGUIOnscreenKeyboardLayout(const CGUIOnscreenKeyboardLayout&) = delete;
    CGUIOnscreenKeyboardLayout& operator=(const CGUIOnscreenKeyboardLayout&) = delete;

    Zt_TArray<KeyboardPage_t*> m_kPages;
    float m_fWidth;
    float m_fHeight;
};
