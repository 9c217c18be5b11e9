#pragma once

// A movie held in memory: the whole file, its size and timing, and where each frame's
// compressed data lies in it.
class CGUIVideoData
{
public:
    struct FrameEntry_t
    {
        unsigned int m_uiOffset;
        unsigned int m_uiSize;
    };

    CGUIVideoData();
    ~CGUIVideoData();

    // Takes every field over, pointers and ownership flag included; the source keeps
    // its numbers but gives up its table and data, so that nothing is freed twice.
    CGUIVideoData& operator=(CGUIVideoData& rkOther);

    void SetWidth(const unsigned int& uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(const unsigned int& uiHeight) { m_uiHeight = uiHeight; }
    void SetBytesPerPixel(const unsigned char& ucBytesPerPixel) { m_ucBytesPerPixel = ucBytesPerPixel; }
    // Does not free the data held before.
    void SetData(unsigned char* pucData) { m_pucData = pucData; }
    void SetDataLength(const unsigned int& uiLength) { m_uiDataLength = uiLength; }
    // Replaces the frame table by uiCount empty entries. While data is set, the table
    // holds at most one entry per 8 bytes of it (no chunk is smaller); the count is
    // kept whole and the entries past the table stay empty.
    void SetNumberOfFrames(const unsigned int& uiCount);
    void SetMicroSecondsPerFrame(const unsigned int& uiMicroSeconds)
    {
        m_uiMicroSecondsPerFrame = uiMicroSeconds;
    }
    // Ignored unless below the number of frames.
    void SetCurrentFrame(const unsigned int& uiFrame);
    // Ignored past the table.
    void SetFrameOffset(const unsigned int& uiIndex, const unsigned int& uiOffset,
                        const unsigned int& uiSize);
    void SetDeleteDataOnDestruction(const bool& bDelete) { m_bDeleteDataOnDestruction = bDelete; }

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    unsigned char* GetData() const { return m_pucData; }
    unsigned char GetBytePerPixel() const { return m_ucBytesPerPixel; }
    bool GetDeleteDataOnDestruction() const { return m_bDeleteDataOnDestruction; }
    unsigned int GetDataLength() const { return m_uiDataLength; }
    unsigned int GetNumberOfFrames() const { return m_uiNumberOfFrames; }
    unsigned int GetMicroSecondsPerFrame() const { return m_uiMicroSecondsPerFrame; }
    unsigned int GetCurrentFrame() const { return m_uiCurrentFrame; }
    // The current frame's entry; 0 and 0 without one.
    void GetFrameData(unsigned int& ruiOffset, unsigned int& ruiSize) const;
    unsigned int GetFrameSize() const;
    // False when the last SetNumberOfFrames could not allocate its table.
    bool HasFrameTable() const { return m_uiTableSize > 0 || m_uiNumberOfFrames == 0; }

    void DeleteData();

private:
    CGUIVideoData(const CGUIVideoData&) = delete;

    void FreeTable();

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned char m_ucBytesPerPixel;
    unsigned int m_uiDataLength;
    unsigned int m_uiNumberOfFrames;
    unsigned int m_uiMicroSecondsPerFrame;
    unsigned int m_uiCurrentFrame;
    FrameEntry_t* m_pkFrameTable;
    unsigned int m_uiTableSize;
    unsigned char* m_pucData;
    bool m_bDeleteDataOnDestruction;
};
