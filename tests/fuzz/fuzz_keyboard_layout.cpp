// Keyboard layout files through both keyboards: XML when the input starts with "<",
// else binary; then the on-screen keyboard lays the keys out and draws, pressed too.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "controls/keyboards/CGUIKeyboard.h"
#include "controls/keyboards/CGUIOnscreenKeyboard.h"
#include "zt/Zt_MemoryFile.h"

// Loads the same bytes into two keyboards in turn, each through its own memory file: first a plain
// one that only loads, then an on-screen one that is also laid out and drawn. The results of
// LoadLayout are ignored, so the press, animate, drag and release calls run even when no layout
// came out of the input. Only the key rectangles and the width wait for a layout.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pucData, size_t uiSize)
{
    fuzzsupport::InstallNullWrappers();
    std::string kBytes(reinterpret_cast<const char*>(pucData), uiSize);
    // Gives &kBytes[0] a byte of its own even for empty input; the files are told uiSize, which
    // leaves it out.
    kBytes.push_back('\0');
    const Zt_String kSuffix(uiSize > 0 && pucData[0] == '<' ? "xml" : "bin");
    {
        Zt_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(uiSize), Zt_File::cuiModeRead);
        CGUIKeyboard kKeyboard(nullptr, 0.0f, 0.0f, 480.0f, 200.0f, ObjectHandle_t(0), ObjectHandle_t(1));
        kKeyboard.LoadLayout(&kFile, kSuffix);
    }
    Zt_MemoryFile kFile(&kBytes[0], static_cast<unsigned int>(uiSize), Zt_File::cuiModeRead);
    CGUIOnscreenKeyboard kKeyboard(nullptr, 0.0f, 0.0f, 480.0f, 200.0f, ObjectHandle_t(2));
    kKeyboard.LoadLayout(&kFile, kSuffix);
    CGUIOnscreenKeyboardLayout* pkLayout = kKeyboard.GetLayout();
    if (pkLayout != nullptr)
    {
        pkLayout->CalcKeyRects(320.0f, 0.0f);
        kKeyboard.SetWidth(480.0f);
    }
    kKeyboard.SetAllowSubChars(true);
    kKeyboard.DoDraw();
    kKeyboard.DoButtonDown(20.0f, 190.0f);
    kKeyboard.DoAnimate(1.0f);
    kKeyboard.DoDraw();
    kKeyboard.DoDrag(0.0f, 0.0f, 20.0f, 150.0f);
    kKeyboard.DoDraw();
    kKeyboard.DoButtonUp(20.0f, 150.0f);
    return 0;
}
