#pragma once

// How a colour slot is set: a literal ARGB colour or a global colour property.
struct ColorValue_t
{
    enum ColorKind_t
    {
        // A property ID that names no property, refused when read.
        COLOR_REFUSED = -1,
        COLOR_LITERAL = 0,
        COLOR_PROPERTY = 1
    };

    ColorValue_t() : m_iKind(COLOR_LITERAL), m_uiValue(0) {}

    ColorValue_t(int iKind, unsigned int uiValue) : m_iKind(iKind), m_uiValue(uiValue) {}

    bool operator==(const ColorValue_t& other) const
    {
        return m_iKind == other.m_iKind && m_uiValue == other.m_uiValue;
    }

    bool operator!=(const ColorValue_t& other) const { return !(*this == other); }

    // 0 literal colour, 1 global property; other values are kept as read and ignored by the slots.
    int m_iKind;
    // ARGB colour for a literal, the property ID (as unsigned) for a property.
    unsigned int m_uiValue;
};
