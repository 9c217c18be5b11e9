/*
 * Describes an image by its dimensions, format and pointers to pixels and shapes, and frees that
 * memory on destruction only if the memory type marks it as owned. Assignment copies the pointers
 * and not the contents, so a copy's data is good only while the original keeps it. The format code
 * drives both the size calculation and the alpha test.
 */
#include "resources/CGUIImageData.h"

// Starts as an owner with null pointers, so the destructor has nothing to free until data is set.
CGUIImageData::CGUIImageData()
    : m_uiWidth(0), m_uiHeight(0), m_eImageType(CGUICommonEnums::IMAGETYPE_RGBA32), m_bSourceAlpha(false),
      m_ucFiller(0xFF), m_pucData(nullptr), m_eDataType(0), m_eMemoryType(cuiMemoryOwned),
      m_pkShapes(nullptr), m_uiShapeCount(0)
{
}

CGUIImageData::~CGUIImageData()
{
    if (m_eMemoryType == cuiMemoryOwned)
    {
        DeleteData();
    }
}

CGUIImageData& CGUIImageData::operator=(const CGUIImageData& kOther)
{
    if (this == &kOther)
    {
        return *this;
    }
    if (m_eMemoryType == cuiMemoryOwned)
    {
        // What both share stays with the original.
        if (m_pkShapes == kOther.m_pkShapes)
        {
            m_pkShapes = nullptr;
        }
        if (m_pucData == kOther.m_pucData)
        {
            m_pucData = nullptr;
        }
        DeleteData();
    }
    m_uiWidth = kOther.m_uiWidth;
    m_uiHeight = kOther.m_uiHeight;
    m_eImageType = kOther.m_eImageType;
    m_bSourceAlpha = kOther.m_bSourceAlpha;
    m_ucFiller = kOther.m_ucFiller;
    m_pucData = kOther.m_pucData;
    m_eDataType = kOther.m_eDataType;
    m_eMemoryType = kOther.m_eMemoryType == cuiMemoryOwned ? cuiMemoryBorrowed : kOther.m_eMemoryType;
    m_pkShapes = kOther.m_pkShapes;
    m_uiShapeCount = kOther.m_uiShapeCount;
    return *this;
}

signed char CGUIImageData::GetBytePerPixel() const
{
    return static_cast<signed char>(m_eImageType >> 24);
}

unsigned int CGUIImageData::GetImageSize() const
{
    const signed char cBytes = GetBytePerPixel();
    // A top byte of 0xFF reads as -1, which would turn into a huge unsigned factor below, so
    // counts of zero and less end here.
    if (cBytes <= 0)
    {
        return 0;
    }
    // Checked in two steps so that the 64-bit products cannot wrap either.
    const unsigned long long ullPixels =
        static_cast<unsigned long long>(m_uiWidth) * static_cast<unsigned long long>(m_uiHeight);
    if (ullPixels > 0xFFFFFFFFull)
    {
        return 0;
    }
    const unsigned long long ullSize = ullPixels * static_cast<unsigned long long>(cBytes);
    // 40000 x 30000 pixels pass the first check, but at 4 bytes each they need 4,800,000,000
    // bytes, above 4,294,967,295, so the result is 0.
    return ullSize > 0xFFFFFFFFull ? 0 : static_cast<unsigned int>(ullSize);
}

bool CGUIImageData::HasAlpha() const
{
    typedef CGUICommonEnums E;
    // Relies on the numeric order of the codes: a new code placed inside either range counts as
    // having alpha.
    return (m_eImageType >= E::IMAGETYPE_ARGB1555 && m_eImageType <= E::IMAGETYPE_16BIT_4) ||
           (m_eImageType >= E::IMAGETYPE_ARGB32 && m_eImageType <= E::IMAGETYPE_BGRA32);
}

void CGUIImageData::DeleteData()
{
    // The array delete runs every shape's destructor, which frees its own storage.
    delete[] m_pkShapes;
    m_pkShapes = nullptr;
    delete[] m_pucData;
    m_pucData = nullptr;
}
