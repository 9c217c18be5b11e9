#pragma once

#include "resources/CGUICommonEnums.h"

// Writes uiCount RGB pixels in the destination format and returns the position after
// them. b16Bit: the destination holds 2 bytes per pixel.
unsigned char* WriteVideoPixels(const unsigned char* pucRGB, unsigned int uiCount, unsigned char* pucOut,
                                bool b16Bit, CGUICommonEnums::ImageType_t eFormat);
