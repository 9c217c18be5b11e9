// Rich-text markup parsed, laid out and printed with a font that measures. The first byte sets
// the single-line flag, the alignments and the width the text is broken at; the rest is the
// markup in UTF-8. The text has fonts (two system font IDs of the null font wrapper): without
// any, the markup would never be parsed.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "controls/text/CGUIRichText.h"
#include "core/CGUIObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    if (uiSize == 0)
    {
        return 0;
    }
    fuzzsupport::InstallMeasuringFont();
    const uint8_t ucFlags = pucData[0];
    const Zt_String kText = fuzzsupport::TextOf(pucData + 1, uiSize - 1);

    CGUIObject kOwner(nullptr, 10.0f, 20.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(1));
    std::unique_ptr<CGUIRichText> pkText(new CGUIRichText(&kOwner, kText, 0.0f, 0.0f, (ucFlags & 1) != 0));
    pkText->SetRichFonts(FontResource_t(-1), FontResource_t(-2), FontResource_t(-2), FontResource_t(-1));
    pkText->SetAlignedHorizontal(static_cast<CGUIText::HorAligned_t>((ucFlags >> 1) % 3));
    pkText->SetAlignedVertical(static_cast<CGUIText::VerAligned_t>((ucFlags >> 3) % 3));
    pkText->SetTextWidth(static_cast<float>(ucFlags >> 5) * 30.0f + 1.0f);
    pkText->PrintText();
    // A copy lays its fragments out again.
    CGUIRichText kCopy(*pkText);
    kCopy.PrintText();
    return 0;
}
