/*
 * Keeps a control's font and image requests paired with releases, turns axis values into label
 * text, and manages a run of line colour slots in a colour observer. The functions hold no state
 * of their own: the caller passes in its stored ID, flag or slot count and gets it updated.
 * CalcAxisDecimals produces the flag and the decimals that AxisLabelText takes. Line colours read
 * from a stream go through SetLineColorSlot, so slots and count grow together.
 */
#include "controls/display/DisplayControlSupport.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "core/SaturatingCast.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

#include <cmath>

namespace displaycontrol
{
bool ReplaceImage(ImageResource_t& reStored, const ImageResource_t& eImage)
{
    if (reStored == eImage)
    {
        return false;
    }
    // The old ID must be freed before the assignment overwrites it, or nothing would be left to
    // free it by.
    FreeImage(reStored);
    reStored = eImage;
    Registry().GetResourceManager().RequestImageResource(eImage);
    return true;
}

bool ReplaceFont(FontResource_t& reStored, const FontResource_t& eFont)
{
    if (reStored == eFont)
    {
        return false;
    }
    FreeFont(reStored);
    reStored = eFont;
    Registry().GetResourceManager().RequestFontResource(eFont);
    return true;
}

void FreeFont(const FontResource_t& eFont)
{
    if (Registry().HasResourceManager())
    {
        Registry().GetResourceManager().FreeFontResource(eFont);
    }
}

void FreeImage(const ImageResource_t& eImage)
{
    if (Registry().HasResourceManager())
    {
        Registry().GetResourceManager().FreeImageResource(eImage);
    }
}

void CalcAxisDecimals(const unsigned int& uiLabelSpacing, const float& fScaling, bool& rbFractional,
                      unsigned char& rucDecimals)
{
    rucDecimals = 0;
    float fPower = 1.0f;
    for (unsigned char i = 1; i <= MAX_DECIMALS; ++i)
    {
        // The step is scaled by ten until it is a whole number of at least 1. Spacing 1 with
        // scaling 0.25 gives 0.25, 2.5, then 25, so two decimals. A step that never gets there,
        // such as 0, ends with seven.
        const float fStep = static_cast<float>(uiLabelSpacing) * fPower * fScaling;
        if (fStep >= 1.0f && fStep == std::floor(fStep))
        {
            return;
        }
        rucDecimals = i;
        rbFractional = true;
        fPower *= 10.0f;
    }
}

Zt_String AxisLabelText(const float& fValue, const bool& bFractional, const unsigned char& ucDecimals)
{
    if (bFractional)
    {
        return Zt_String(fValue, ucDecimals);
    }
    return Zt_String(SaturateToInt(fValue));
}

void SetLineColorSlot(CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot,
                      unsigned int& ruiCount, const unsigned int& uiIndex, const ColorValue_t& kColor)
{
    if (uiIndex >= ruiCount)
    {
        // With a count of 1, index 3 adds slots 1, 2 and 3 and makes the count 4; the requested
        // colour then replaces the black in slot 3.
        for (unsigned int i = ruiCount; i <= uiIndex; ++i)
        {
            rkSlots.AddColorProperty(uiFirstSlot + i, false, 0xFF000000u, GlobalProperty_t(0));
        }
        ruiCount = uiIndex + 1;
    }
    rkSlots.SetColorProperty(uiFirstSlot + uiIndex, kColor);
}

void RemoveLineColorSlots(CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot)
{
    for (unsigned int i = 0; i < MAX_LINE_COLORS; ++i)
    {
        rkSlots.RemoveColorProperty(uiFirstSlot + i);
    }
}

void ReadLineColors(CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot,
                    unsigned int& ruiCount)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiCount = rkReader.EntriesToRead(
        {"displaycontrol::ReadLineColors:", "a plot or graph", "LineColors", "Color", "colour"},
        rkReader.ReadInt("LineColors"));
    // Counting from zero again sends each kept entry through the adding branch of
    // SetLineColorSlot.
    ruiCount = 0;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // Read even when the entry is dropped, so that the stream stands after the whole list.
        const ColorValue_t kColor = rkReader.ReadColor("Color");
        if (i < MAX_LINE_COLORS)
        {
            SetLineColorSlot(rkSlots, uiFirstSlot, ruiCount, i, kColor);
        }
    }
}

void WriteLineColors(const CGUIColorPropertyObserver& rkSlots, const unsigned int& uiFirstSlot,
                     const unsigned int& uiCount)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The capped count is also the one written, so it matches the entries that follow.
    const unsigned int uiWritten = uiCount < MAX_LINE_COLORS ? uiCount : MAX_LINE_COLORS;
    rkWriter.WriteInt(static_cast<int>(uiWritten), "LineColors");
    for (unsigned int i = 0; i < uiWritten; ++i)
    {
        rkWriter.WriteColor(rkSlots.GetColorProperty(uiFirstSlot + i), "Color");
    }
}
} // namespace displaycontrol
