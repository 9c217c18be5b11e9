#pragma once

// JPEG frames of a movie, decoded one at a time from memory. Each frame is read after a table stream, a
// small JPEG whose tables stand in for the ones the frame leaves out (Motion-JPEG frames usually carry no
// Huffman tables); tables in the frame replace them.

// How the pixels of a frame are laid out in the caller's buffer, rows of the movie's width after each other
// without padding. The 32-bit layouts are named by their bytes in memory order, X being 255.
enum Ruzo_FrameLayout
{
    // One byte: 0.299 R + 0.587 G + 0.114 B in single precision (the first two products summed first),
    // truncated.
    RUZO_FRAME_GREY8,
    RUZO_FRAME_RGB24,
    RUZO_FRAME_BGR24,
    RUZO_FRAME_XRGB32,
    RUZO_FRAME_XBGR32,
    RUZO_FRAME_RGBX32,
    RUZO_FRAME_BGRX32,
    // Host-order RGB565 words.
    RUZO_FRAME_RGB565,
    // Words of 0: a 16-bit format the frames are not converted to.
    RUZO_FRAME_ZERO16,
    // Four bytes 0xFF: a 32-bit format the frames are not converted to.
    RUZO_FRAME_FF32,
};

// Writes count RGB pixels in the layout and returns the position after them.
unsigned char* Ruzo_WriteFrameRow(Ruzo_FrameLayout layout, const unsigned char* rgb, unsigned count,
                                  unsigned char* out);

// A frame's compressed data and the table stream read before it.
struct Ruzo_JpegFrameSource
{
    const unsigned char* m_pucTables;
    unsigned m_uiTablesLength;
    const unsigned char* m_pucFrame;
    unsigned m_uiFrameLength;
};

// What a frame's own header says.
struct Ruzo_JpegFrameHeader
{
    unsigned m_uiWidth;
    unsigned m_uiHeight;
    // The fewest bytes a frame of this header can be coded in: a frame that claims more pixels than its
    // data can code only makes the caller allocate for them.
    unsigned long long m_ullFewestBytes;
    // The library's reason when the header could not be read.
    char m_acError[200];
};

// Reads the frame's header. False, with the library's reason in the header, when it cannot be read.
bool Ruzo_ReadJpegFrameHeader(const Ruzo_JpegFrameSource& source, Ruzo_JpegFrameHeader& header);

// Where a frame goes: frames larger than the movie, or not in colour, are left undone; a smaller one is
// written at its own size into the top-left corner, the rest of the movie's picture made black. Row holds
// 4 bytes per pixel of the widest frame.
struct Ruzo_JpegFrameTarget
{
    unsigned m_uiMaxWidth;
    unsigned m_uiMaxHeight;
    unsigned char* m_pucRow;
    unsigned char* m_pucDestination;
    Ruzo_FrameLayout m_eLayout;
};

// Decodes the frame with the floating-point IDCT. Damaged data ends the frame where it fails: the rows
// before stay written, and the next frame decodes as usual. False, with the reason for Ruzo::GetRefusal,
// when the frame was left undone or ended early. Width and height: the size the frame is written at, 0 x 0
// when it was left undone.
bool Ruzo_DecodeJpegFrame(const Ruzo_JpegFrameSource& source, const Ruzo_JpegFrameTarget& target,
                          unsigned& width, unsigned& height);
