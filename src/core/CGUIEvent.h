#pragma once

// Key identifiers carried by keyboard events. The letters keep their own values
// except with Control as the only modifier, where A, C, V and X arrive as
// GUIKEY_SELECTALL, GUIKEY_COPY, GUIKEY_PASTE and GUIKEY_CUT instead. The symbol
// keys are their ASCII code plus 24.
enum GUIKeyIdentifier_t : int
{
    GUIKEY_NONE = 0,
    GUIKEY_ENTER = 1,
    GUIKEY_DOWN = 2,
    GUIKEY_UP = 3,
    GUIKEY_LEFT = 4,
    GUIKEY_RIGHT = 5,
    GUIKEY_PAGEDOWN = 6,
    GUIKEY_PAGEUP = 7,
    GUIKEY_ESCAPE = 8,
    GUIKEY_INSERT = 9,
    GUIKEY_DELETE = 10,
    GUIKEY_BACKSPACE = 11,
    GUIKEY_TAB = 12,
    GUIKEY_HOME = 13,
    GUIKEY_END = 14,
    GUIKEY_SELECTALL = 15,
    GUIKEY_COPY = 16,
    GUIKEY_PASTE = 17,
    GUIKEY_CUT = 18,

    GUIKEY_A = 20,
    GUIKEY_B,
    GUIKEY_C,
    GUIKEY_D,
    GUIKEY_E,
    GUIKEY_F,
    GUIKEY_G,
    GUIKEY_H,
    GUIKEY_I,
    GUIKEY_J,
    GUIKEY_K,
    GUIKEY_L,
    GUIKEY_M,
    GUIKEY_N,
    GUIKEY_O,
    GUIKEY_P,
    GUIKEY_Q,
    GUIKEY_R,
    GUIKEY_S,
    GUIKEY_T,
    GUIKEY_U,
    GUIKEY_V,
    GUIKEY_W,
    GUIKEY_X,
    GUIKEY_Y,
    GUIKEY_Z = 45,

    GUIKEY_0 = 46,
    GUIKEY_1,
    GUIKEY_2,
    GUIKEY_3,
    GUIKEY_4,
    GUIKEY_5,
    GUIKEY_6,
    GUIKEY_7,
    GUIKEY_8,
    GUIKEY_9 = 55,

    GUIKEY_SPACE = 56,
    GUIKEY_EXCLAMATIONMARK = 57,
    GUIKEY_QUOTATIONMARK = 58,
    GUIKEY_NUMBERSIGN = 59,
    GUIKEY_DOLLAR = 60,
    GUIKEY_AMPERSAND = 62,
    GUIKEY_APOSTROPHE = 63,
    GUIKEY_LEFTPARENTHESIS = 64,
    GUIKEY_RIGHTPARENTHESIS = 65,
    GUIKEY_ASTERISK = 66,
    GUIKEY_PLUS = 67,
    GUIKEY_COMMA = 68,
    GUIKEY_MINUS = 69,
    GUIKEY_PERIOD = 70,
    GUIKEY_SLASH = 71,

    GUIKEY_F1 = 88,
    GUIKEY_F2,
    GUIKEY_F3,
    GUIKEY_F4,
    GUIKEY_F5,
    GUIKEY_F6,
    GUIKEY_F7,
    GUIKEY_F8,
    GUIKEY_F9,
    GUIKEY_F10 = 97
};

// An input event; it belongs to the input media queue once added and to the loop
// pass that fetched it afterwards.
class CGUIEvent
{
public:
    // Type codes; the gaps (3, 8, 11 to 13) are reserved and reach only the user
    // event handler.
    enum EventType_t : int
    {
        KEYDOWN = 0,
        KEYUP = 1,
        CHAR = 2,
        MOUSEMOVE = 4,
        MOUSEWHEEL = 5,
        LBUTTONUP = 6,
        LBUTTONDOWN = 7,
        RBUTTONUP = 9,
        RBUTTONDOWN = 10,
        GESTURE = 14,
        // Reserved codes that count as keyboard codes in modal loops.
        RESERVED_KEYBOARD_12 = 12,
        RESERVED_KEYBOARD_13 = 13
    };

    // Modifier bits; either the left or the right key sets its bit.
    enum Modifier_t : unsigned int
    {
        MODIFIER_SHIFT = 1,
        MODIFIER_CONTROL = 2,
        MODIFIER_ALT = 4,
        MODIFIER_SYSTEM = 8
    };

    CGUIEvent(const int& iType, const unsigned int& uiModifiers)
        : m_iType(iType), m_uiModifiers(uiModifiers), m_uiTime(0), m_bTimed(false)
    {
    }
    virtual ~CGUIEvent();

    int GetType() const { return m_iType; }
    unsigned int GetModifiers() const { return m_uiModifiers; }

    // When the input happened, on the timer's clock. The loop may get to an event long
    // after; one without a time counts as happening when it is handled.
    void SetTime(unsigned int uiTime)
    {
        m_uiTime = uiTime;
        m_bTimed = true;
    }
    bool HasTime() const { return m_bTimed; }
    unsigned int GetTime() const { return m_uiTime; }

private:
    int m_iType;
    unsigned int m_uiModifiers;
    unsigned int m_uiTime;
    bool m_bTimed;
};

// Key pressed (KEYDOWN), released (KEYUP) or a character typed (CHAR).
class CGUIKeyboardEvent : public CGUIEvent
{
public:
    // The character is one UTF-16 code unit and only meaningful for CHAR; a CHAR
    // event carries GUIKEY_NONE.
    CGUIKeyboardEvent(const int& iType, const unsigned int& uiModifiers, const unsigned int& uiCharacter,
                      const GUIKeyIdentifier_t& eKey)
        : CGUIEvent(iType, uiModifiers), m_uiCharacter(uiCharacter), m_eKey(eKey)
    {
    }

    unsigned int GetCharacter() const { return m_uiCharacter; }
    GUIKeyIdentifier_t GetKeyIdentifier() const { return m_eKey; }

private:
    unsigned int m_uiCharacter;
    GUIKeyIdentifier_t m_eKey;
};

// Pointer move, wheel and button events, in screen coordinates.
class CGUIMouseEvent : public CGUIEvent
{
public:
    // The wheel delta is for MOUSEWHEEL only: wheel steps as the platform reports
    // them, or the pixels of a two-finger scroll.
    CGUIMouseEvent(const int& iType, const unsigned int& uiModifiers, const int& iX, const int& iY,
                   const bool& bLeftButton, const bool& bRightButton, const float& fWheelDelta = 0.0f)
        : CGUIEvent(iType, uiModifiers), m_iX(iX), m_iY(iY), m_bLeftButton(bLeftButton),
          m_bRightButton(bRightButton), m_fWheelDelta(fWheelDelta)
    {
    }

    int GetX() const { return m_iX; }
    int GetY() const { return m_iY; }
    bool GetLeftButton() const { return m_bLeftButton; }
    bool GetRightButton() const { return m_bRightButton; }
    float GetWheelDelta() const { return m_fWheelDelta; }

private:
    int m_iX;
    int m_iY;
    bool m_bLeftButton;
    bool m_bRightButton;
    float m_fWheelDelta;
};

// A two-finger pinch; always of type GESTURE without modifiers.
class CGUIGestureEvent : public CGUIEvent
{
public:
    // (iX, iY): where the first finger went down. fScale: change of the finger
    // distance in pixels since the previous event of the same pinch, positive when
    // the fingers move apart. The spans: average distance of the fingers from
    // their centre on each axis.
    CGUIGestureEvent(const int& iX, const int& iY, const float& fScale, const float& fSpanX,
                     const float& fSpanY)
        : CGUIEvent(GESTURE, 0), m_iX(iX), m_iY(iY), m_fScale(fScale), m_fSpanX(fSpanX), m_fSpanY(fSpanY)
    {
    }

    int GetX() const { return m_iX; }
    int GetY() const { return m_iY; }
    float GetScale() const { return m_fScale; }
    float GetSpanX() const { return m_fSpanX; }
    float GetSpanY() const { return m_fSpanY; }

private:
    int m_iX;
    int m_iY;
    float m_fScale;
    float m_fSpanX;
    float m_fSpanY;
};
