/*
 * Stores a movie's file bytes, its measures and a table that gives the place of each frame's
 * compressed data. The decoder sets data and length first, then the frame count, which sizes the
 * table, and then fills the entries; playback picks a current frame and asks for its entry. The
 * table always belongs to the object, while the bytes are freed by the destructor only if the
 * ownership flag is set.
 */
#include "controls/display/CGUIVideoData.h"

#include <new>

CGUIVideoData::CGUIVideoData()
    : m_uiWidth(0), m_uiHeight(0), m_ucBytesPerPixel(0), m_uiDataLength(0), m_uiNumberOfFrames(0),
      m_uiMicroSecondsPerFrame(0), m_uiCurrentFrame(0), m_pkFrameTable(nullptr), m_uiTableSize(0),
      m_pucData(nullptr), m_bDeleteDataOnDestruction(true)
{
}

CGUIVideoData::~CGUIVideoData()
{
    if (m_bDeleteDataOnDestruction)
    {
        DeleteData();
    }
    FreeTable();
}

CGUIVideoData& CGUIVideoData::operator=(CGUIVideoData& rkOther)
{
    // Without this test, self-assignment would free the very data and table it is about to take
    // over.
    if (this == &rkOther)
    {
        return *this;
    }
    if (m_bDeleteDataOnDestruction)
    {
        DeleteData();
    }
    FreeTable();
    m_uiWidth = rkOther.m_uiWidth;
    m_uiHeight = rkOther.m_uiHeight;
    m_ucBytesPerPixel = rkOther.m_ucBytesPerPixel;
    m_uiDataLength = rkOther.m_uiDataLength;
    m_uiNumberOfFrames = rkOther.m_uiNumberOfFrames;
    m_uiMicroSecondsPerFrame = rkOther.m_uiMicroSecondsPerFrame;
    m_uiCurrentFrame = rkOther.m_uiCurrentFrame;
    m_pkFrameTable = rkOther.m_pkFrameTable;
    m_uiTableSize = rkOther.m_uiTableSize;
    m_pucData = rkOther.m_pucData;
    m_bDeleteDataOnDestruction = rkOther.m_bDeleteDataOnDestruction;
    rkOther.m_pkFrameTable = nullptr;
    rkOther.m_uiTableSize = 0;
    rkOther.m_pucData = nullptr;
    return *this;
}

void CGUIVideoData::FreeTable()
{
    delete[] m_pkFrameTable;
    m_pkFrameTable = nullptr;
    m_uiTableSize = 0;
}

void CGUIVideoData::SetNumberOfFrames(const unsigned int& uiCount)
{
    FreeTable();
    m_uiNumberOfFrames = uiCount;
    unsigned int uiEntries = uiCount;
    // Keeps a false frame count from asking for a huge table: with 800 bytes of data and a count
    // of 5000, 100 entries are made. The data length must therefore be set before this call.
    if (m_pucData != nullptr && uiEntries > m_uiDataLength / 8)
    {
        uiEntries = m_uiDataLength / 8;
    }
    if (uiEntries == 0)
    {
        return;
    }
    // The parentheses zero the entries, so a frame never filled in reads as size 0.
    m_pkFrameTable = new (std::nothrow) FrameEntry_t[uiEntries]();
    if (m_pkFrameTable != nullptr)
    {
        m_uiTableSize = uiEntries;
    }
}

void CGUIVideoData::SetCurrentFrame(const unsigned int& uiFrame)
{
    if (uiFrame < m_uiNumberOfFrames)
    {
        m_uiCurrentFrame = uiFrame;
    }
}

void CGUIVideoData::SetFrameOffset(const unsigned int& uiIndex, const unsigned int& uiOffset,
                                   const unsigned int& uiSize)
{
    if (uiIndex < m_uiNumberOfFrames && uiIndex < m_uiTableSize)
    {
        m_pkFrameTable[uiIndex].m_uiOffset = uiOffset;
        m_pkFrameTable[uiIndex].m_uiSize = uiSize;
    }
}

void CGUIVideoData::GetFrameData(unsigned int& ruiOffset, unsigned int& ruiSize) const
{
    ruiOffset = 0;
    ruiSize = 0;
    // Tested against the table and not the frame count, because a capped table can be shorter than
    // the count.
    if (m_uiCurrentFrame < m_uiTableSize)
    {
        ruiOffset = m_pkFrameTable[m_uiCurrentFrame].m_uiOffset;
        ruiSize = m_pkFrameTable[m_uiCurrentFrame].m_uiSize;
    }
}

unsigned int CGUIVideoData::GetFrameSize() const
{
    return m_uiWidth * m_uiHeight * m_ucBytesPerPixel;
}

void CGUIVideoData::DeleteData()
{
    delete[] m_pucData;
    m_pucData = nullptr;
}
