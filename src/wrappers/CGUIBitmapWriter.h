#pragma once

#include "resources/CGUICommonEnums.h"
#include "zt/Zt_String.h"

// Writes pictures as uncompressed 32-bit BMP files: screenshots, bitmap planes and raw
// pixel buffers. The only state is the number of the next free file name.
class CGUIBitmapWriter
{
public:
    // The whole interface, to the next free file name for the prefix.
    static void CreateScreenshot(const Zt_String& kPrefix);
    static void WriteBitmapPlaneToBMP(const Zt_String& kPath, const unsigned int& uiPlaneID);
    // Rows of width pixels, bytesPerPixel apart, top row first.
    static void WriteBufferToBMP(const Zt_String& kPrefix, unsigned char* pucBuffer,
                                 const unsigned int& uiWidth, const unsigned int& uiHeight,
                                 const unsigned int& uiBytesPerPixel,
                                 const CGUICommonEnums::ImageType_t& eType);
    // prefix_N.bmp with the first N from the counter on that names no file; the counter
    // stays at N.
    static Zt_String GetFreeFilename(const Zt_String& kPrefix);
    // The pixel block (blue, green, red, alpha per pixel, bottom row first), freed by the
    // caller with delete[]; null and size 0 without data or when it would not fit a file.
    static unsigned char* CreateBMPData(unsigned char* pucData, const unsigned int& uiWidth,
                                        const unsigned int& uiHeight, const unsigned int& uiBytesPerPixel,
                                        const CGUICommonEnums::ImageType_t& eType, const bool& bRowsBottomUp,
                                        unsigned int& ruiSize);
    static void WriteBMP(const Zt_String& kPath, unsigned char* pucPixels, const unsigned int& uiWidth,
                         const unsigned int& uiHeight);

    static unsigned int GetCounter() { return siCount; }

private:
    static unsigned int siCount;
};
