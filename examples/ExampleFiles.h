#pragma once

// What the example generators write alike: PNG pictures and the shading of their round
// edges, the keyboard layout file, the scroll views' step and the margin of a text inside
// its control.

#include "controls/containers/CGUIScrollBar.h"
#include "controls/containers/CGUIScrollView.h"
#include "controls/keyboards/CGUIOnscreenKeyboardLayout.h"
#include "controls/text/CGUIText.h"
#include "core/CGUIObject.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamWriterXML.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "zt/Zt_PlatformFile.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace examplefiles
{
// Straight (not premultiplied) RGBA rows.
inline bool WritePng(const std::string& kPath, unsigned int uiWidth, unsigned int uiHeight,
                     const std::function<unsigned int(unsigned int, unsigned int)>& kPixel)
{
    FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = pkPng != nullptr ? png_create_info_struct(pkPng) : nullptr;
    if (pkInfo == nullptr || setjmp(png_jmpbuf(pkPng)))
    {
        png_destroy_write_struct(&pkPng, &pkInfo);
        std::fclose(pkFile);
        return false;
    }
    png_init_io(pkPng, pkFile);
    png_set_IHDR(pkPng, pkInfo, uiWidth, uiHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(pkPng, pkInfo);
    std::vector<unsigned char> kRow(uiWidth * 4);
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            const unsigned int uiARGB = kPixel(x, y);
            kRow[x * 4 + 0] = static_cast<unsigned char>(uiARGB >> 16);
            kRow[x * 4 + 1] = static_cast<unsigned char>(uiARGB >> 8);
            kRow[x * 4 + 2] = static_cast<unsigned char>(uiARGB);
            kRow[x * 4 + 3] = static_cast<unsigned char>(uiARGB >> 24);
        }
        png_write_row(pkPng, kRow.data());
    }
    png_write_end(pkPng, nullptr);
    png_destroy_write_struct(&pkPng, &pkInfo);
    return std::fclose(pkFile) == 0;
}

// The keyboards' layout: four pages of rows of key strings; page keys by their strings.
inline bool WriteKeyboardLayout(const std::string& kPath)
{
    const struct
    {
        KeyboardPageType_t eType;
        std::vector<std::string> kRows;
    } akPages[] = {{KEYBOARD_PAGE_CAPITAL, {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}},
                   {KEYBOARD_PAGE_SMALL, {"qwertyuiop", "asdfghjkl", "zxcvbnm"}},
                   {KEYBOARD_PAGE_DIGITS, {"1234567890", "-/:;()$&@", ".,?!'\"+*"}},
                   {KEYBOARD_PAGE_SYMBOLS, {"[]{}#%^*+=", "_|~<>", ".,?!'"}}};
    const struct
    {
        const char* pcString;
        unsigned int uiType;
        unsigned int uiCode;
        unsigned char ucWeight;
    } akBottom[] = {{"ABC", 4, 0, 2}, {"abc", 5, 0, 2},    {"123", 6, 0, 2},
                    {"SYM", 7, 0, 2}, {"SPACE", 2, 32, 6}, {"ENTER", 2, 13, 3}};
    CGUIOnscreenKeyboardLayout kLayout;
    for (const auto& rkPage : akPages)
    {
        kLayout.AddPage();
        KeyboardPage_t* pkPage = kLayout.GetPage(kLayout.GetNumberOfPages() - 1);
        pkPage->m_eType = rkPage.eType;
        for (unsigned int uiRow = 0; uiRow <= rkPage.kRows.size(); ++uiRow)
        {
            kLayout.AddLine(pkPage);
            KeyboardLine_t* pkLine = pkPage->m_kLines[uiRow];
            const auto AddKey = [&](const Zt_String& kString, unsigned int uiType, unsigned int uiCode,
                                    unsigned char ucWeight)
            {
                kLayout.AddKey(pkLine);
                KeyboardKey_t* pkKey = pkLine->m_kKeys[pkLine->m_kKeys.GetQuantity() - 1];
                pkKey->m_kString = kString;
                pkKey->m_uiType = uiType;
                pkKey->m_uiCode = uiCode;
                pkKey->m_ucWeight = ucWeight;
            };
            if (uiRow < rkPage.kRows.size())
            {
                for (char cKey : rkPage.kRows[uiRow])
                {
                    AddKey(Zt_String(&cKey, 1), 1, static_cast<unsigned char>(cKey), 1);
                }
                if (uiRow == 2)
                {
                    AddKey(Zt_String("BACK"), 2, 8, 2);
                }
                continue;
            }
            for (const auto& rkKey : akBottom)
            {
                // No page key leads to its own page.
                static const unsigned int auiLeadsTo[] = {2, 1, 3, 4};
                if (rkKey.uiType < 4 ||
                    auiLeadsTo[rkKey.uiType - 4] != static_cast<unsigned int>(rkPage.eType))
                {
                    AddKey(Zt_String(rkKey.pcString), rkKey.uiType, rkKey.uiCode, rkKey.ucWeight);
                }
            }
        }
    }
    Zt_PlatformFile* pkFile = CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(
        Zt_String(kPath.c_str()), Zt_File::cuiModeWrite);
    if (pkFile == nullptr || pkFile->GetMode() == 0)
    {
        delete pkFile;
        return false;
    }
    bool bWritten = false;
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(pkFile);
        kLayout.WriteToStream(false);
        bWritten = !kWriter.HasWriteFailed();
        kWriter.SetStreamingFile(nullptr);
    }
    delete pkFile;
    return bWritten;
}

// Round pictures are measured from the pixel centres, so that they are as wide at
// their top as at their sides, and their edges are shaded by how much of a pixel they
// cover instead of ending in steps.
inline double FromCentre(unsigned int x, unsigned int y, double dCentre)
{
    const double dX = x + 0.5 - dCentre;
    const double dY = y + 0.5 - dCentre;
    return std::sqrt(dX * dX + dY * dY);
}
inline double Coverage(double dDistance, double dRadius)
{
    const double dCovered = dRadius - dDistance + 0.5;
    return dCovered < 0.0 ? 0.0 : (dCovered > 1.0 ? 1.0 : dCovered);
}
inline unsigned int Mix(unsigned int uiInner, unsigned int uiOuter, double dInner)
{
    unsigned int uiMixed = 0u;
    for (int iShift = 0; iShift < 32; iShift += 8)
    {
        const double dChannel =
            ((uiInner >> iShift) & 0xFFu) * dInner + ((uiOuter >> iShift) & 0xFFu) * (1.0 - dInner);
        uiMixed |= static_cast<unsigned int>(dChannel + 0.5) << iShift;
    }
    return uiMixed;
}
inline unsigned int WithAlpha(unsigned int uiColour, double dAlpha)
{
    return (uiColour & 0x00FFFFFFu) | (static_cast<unsigned int>(255.0 * dAlpha + 0.5) << 24);
}

// Both bars of a scroll view step by uiPixels: an arrow or a wheel notch moves by a row,
// not by the default pixel.
inline void ScrollSpeed(CGUIScrollView* pkView, unsigned int uiPixels)
{
    for (CGUIScrollBar* pkBar : {pkView->GetVerticalScrollBar(), pkView->GetHorizontalScrollBar()})
    {
        if (pkBar != nullptr)
        {
            pkBar->SetScrollSpeed(uiPixels);
        }
    }
}

// The text keeps fX pixels off the left and right edges of the control that owns it and fY off
// its top and bottom, clear of a frame or the edge of a coloured face.
inline void InsetText(CGUIText* pkText, float fX, float fY)
{
    const CGUIObject* pkOwner = pkText->GetOwner();
    pkText->SetRelXPos(fX);
    pkText->SetRelYPos(fY);
    pkText->SetTextWidth(pkOwner->GetWidth() - 2.0f * fX);
    pkText->SetTextHeight(pkOwner->GetHeight() - 2.0f * fY);
}
} // namespace examplefiles
