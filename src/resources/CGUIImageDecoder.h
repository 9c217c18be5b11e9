#pragma once

#include "resources/CGUICommonEnums.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TListDoubleLinked.h"

class CGUIImageData;
class Zt_File;

// An image decoder that the image loader tries on files. A concrete decoder fills its
// extension list and marks the formats it can deliver.
class CGUIImageDecoder
{
public:
    // One known format and whether this decoder delivers it.
    struct ImageTypeSupport_t
    {
        CGUICommonEnums::ImageType_t m_eImageType;
        bool m_bSupported;
    };

    static const unsigned int cuiNOFImageTypes = 19;

    CGUIImageDecoder();
    virtual ~CGUIImageDecoder();

    // Fills rkImage from the file, which starts at its first byte; true on success.
    virtual bool DecodeFile(CGUIImageData& rkImage, Zt_File* pkFile) = 0;

    Zt_TListDoubleLinked<Zt_String>& GetSupportedFileExtensions() { return m_kSupportedFileExtensions; }

    // Writes one colour, given as the source pixel's bytes read big-endian, uiCount times in
    // the destination format at ruiPosition and moves the position on. Equal formats write
    // nothing and move by ucPixelSize once. Only the grey destination writes a single byte
    // whatever the count. The 16-bit destinations are little-endian words.
    void WriteConvertedColor(const unsigned int& uiColor, const CGUICommonEnums::ImageType_t& eSource,
                             const CGUICommonEnums::ImageType_t& eDestination, unsigned char* pucBuffer,
                             unsigned int& ruiPosition, const unsigned char& ucPixelSize,
                             const unsigned int& uiCount);
    // The same into a buffer of uiBufferSize bytes: the position moves on as above, but no byte
    // at or past the end is written.
    void WriteConvertedColor(const unsigned int& uiColor, const CGUICommonEnums::ImageType_t& eSource,
                             const CGUICommonEnums::ImageType_t& eDestination, unsigned char* pucBuffer,
                             unsigned int uiBufferSize, unsigned int& ruiPosition,
                             const unsigned char& ucPixelSize, const unsigned int& uiCount);

protected:
    // The known codes in ascending order, none supported until the concrete decoder says so.
    ImageTypeSupport_t m_aSupportedImageTypes[cuiNOFImageTypes];
    Zt_TListDoubleLinked<Zt_String> m_kSupportedFileExtensions;

private:
    CGUIImageDecoder(const CGUIImageDecoder&) = delete;
    CGUIImageDecoder& operator=(const CGUIImageDecoder&) = delete;
};
