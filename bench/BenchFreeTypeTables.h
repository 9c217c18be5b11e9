#pragma once

#include "wrappers/freetype/CFntWrapFreeType.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

// FreeType called directly on the wrapper's current font: the same cache instance, face and size the
// wrapper uses, so both find the same glyphs cached; the glyph indices and pair kernings of the first 128
// characters are kept in tables, as the wrapper keeps them, and looked up in FreeType beyond.
struct FreeTypeTables
{
    void PrepareTables()
    {
        m_kType.face_id = CFntWrapFreeType::ms_kCurFTFontAttributes.face_id;
        m_kType.width = CFntWrapFreeType::ms_kCurFTFontAttributes.width;
        m_kType.height = CFntWrapFreeType::ms_kCurFTFontAttributes.height;
        m_kType.flags = FT_LOAD_NO_BITMAP;
        m_pkFace = CFntWrapFreeType::ms_kCurFTFont->face;
        m_bKerning = FT_HAS_KERNING(m_pkFace);
        for (unsigned int i = 0; i < 128; ++i)
        {
            m_auiGlyph[i] = FT_Get_Char_Index(m_pkFace, i);
        }
        for (unsigned int i = 0; i < 128; ++i)
        {
            for (unsigned int j = 0; j < 128; ++j)
            {
                FT_Vector kDelta = {0, 0};
                const bool bKern =
                    m_bKerning && m_auiGlyph[i] != 0 && m_auiGlyph[j] != 0 &&
                    FT_Get_Kerning(m_pkFace, m_auiGlyph[i], m_auiGlyph[j], FT_KERNING_DEFAULT, &kDelta) == 0;
                m_aiKerning[i][j] = bKern ? static_cast<int>((kDelta.x + 63) >> 6) : 0;
            }
        }
    }

    FT_UInt Glyph(unsigned short usUnit) const
    {
        return usUnit < 128 ? m_auiGlyph[usUnit] : FT_Get_Char_Index(m_pkFace, usUnit);
    }

    int Kerning(unsigned short usPrevious, unsigned short usUnit, FT_UInt uiPrevious, FT_UInt uiGlyph) const
    {
        if (usPrevious < 128 && usUnit < 128)
        {
            return m_aiKerning[usPrevious][usUnit];
        }
        FT_Vector kDelta;
        if (m_bKerning && uiPrevious != 0 && uiGlyph != 0 &&
            FT_Get_Kerning(m_pkFace, uiPrevious, uiGlyph, FT_KERNING_DEFAULT, &kDelta) == 0)
        {
            return static_cast<int>((kDelta.x + 63) >> 6);
        }
        return 0;
    }

    FTC_ImageTypeRec m_kType;
    FT_Face m_pkFace = nullptr;
    bool m_bKerning = false;
    FT_UInt m_auiGlyph[128] = {};
    int m_aiKerning[128][128] = {};
};
