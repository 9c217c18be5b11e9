#pragma once

// Types shared by every stream form: object identity and the layout of a stream file.

// Identity of a GUI object. Generated at construction and never streamed.
struct UUID_t
{
    unsigned int m_uiData1;
    unsigned short m_usData2;
    unsigned short m_usData3;
    unsigned short m_usData4;
    unsigned char m_aucData5[6];
};

inline bool operator==(const UUID_t& a, const UUID_t& b)
{
    if (a.m_uiData1 != b.m_uiData1 || a.m_usData2 != b.m_usData2 || a.m_usData3 != b.m_usData3 ||
        a.m_usData4 != b.m_usData4)
    {
        return false;
    }
    for (unsigned int i = 0; i < 6; ++i)
    {
        if (a.m_aucData5[i] != b.m_aucData5[i])
        {
            return false;
        }
    }
    return true;
}

inline bool operator!=(const UUID_t& a, const UUID_t& b)
{
    return !(a == b);
}

// Fixed underlying type: the configured streaming mode is kept as given, beyond the two formats.
enum FileType_t : int
{
    FILETYPE_XML = 0,
    FILETYPE_BINARY = 1,
    // A configuration's mode that names no format: said so, and no reader is made.
    FILETYPE_UNKNOWN = 2
};

enum FileEndianess_t
{
    FILEENDIANESS_BIG = 0,
    FILEENDIANESS_LITTLE = 1,
    FILEENDIANESS_NOT_APPLICABLE = 255
};

enum FileAlignment_t
{
    FILEALIGNMENT_NONE = 0,
    FILEALIGNMENT_2 = 1,
    FILEALIGNMENT_4 = 2,
    FILEALIGNMENT_8 = 3,
    FILEALIGNMENT_NOT_APPLICABLE = 255
};
