#pragma once

#include "resources/CGUICommonEnums.h"

class CGUIVideoData;
class Zt_File;

// Turns a movie file into a frame table and single frames into pixels. A Decode that returns
// false leaves its reason for Ruzo::GetRefusal, for the caller, who knows the file's name.
class CGUIVideoDecoder
{
public:
    virtual ~CGUIVideoDecoder() {}
    virtual bool Decode(CGUIVideoData& rkData, Zt_File* pkFile) = 0;
    virtual void DecodeFrame(unsigned char const* pucFrame, unsigned int const& uiSize,
                             unsigned char* pucDestination) = 0;
    virtual void SetBPP(unsigned char const& ucBytesPerPixel) = 0;
    virtual void SetDestinationFormat(CGUICommonEnums::ImageType_t const& eFormat) = 0;
    // The size the last DecodeFrame wrote its frame at, from the destination's top-left corner; a frame
    // smaller than the movie leaves the rest black. 0 x 0 when it wrote none.
    virtual void GetDecodedSize(unsigned int& ruiWidth, unsigned int& ruiHeight) const = 0;
};
