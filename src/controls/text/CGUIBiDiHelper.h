#pragma once

#include "zt/Zt_String.h"

// The process-wide switch for right-to-left text. While it is on, texts are shaped and put
// into display order before they are stored. Off at start; only an application turns it on.
class CGUIBiDiHelper
{
public:
    static void SetActive(const bool& bActive) { ms_bActive = bActive; }
    static bool IsActive() { return ms_bActive; }

    // Whether the text holds Hebrew or Arabic units worth the bidirectional handling; always
    // false while the switch is off.
    static bool IsBiDi(const Zt_String& kText);

private:
    static bool ms_bActive;
};
