/*
 * Scans a text for units in three fixed ranges and stops at the first hit, but reports false at
 * once while the process-wide switch is off.
 */
#include "controls/text/CGUIBiDiHelper.h"

bool CGUIBiDiHelper::ms_bActive = false;

bool CGUIBiDiHelper::IsBiDi(const Zt_String& kText)
{
    if (!ms_bActive)
    {
        return false;
    }
    const Zt_UTF16* pusUnits = kText.GetInternalUTF16();
    const unsigned int uiLength = kText.GetLength();
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusUnits[i];
        if ((usUnit >= 0x0590 && usUnit <= 0x05FE) || (usUnit >= 0x0600 && usUnit <= 0x06FE) ||
            (usUnit >= 0xFE80 && usUnit <= 0xFEF3))
        {
            return true;
        }
    }
    // An empty text also ends here.
    return false;
}
