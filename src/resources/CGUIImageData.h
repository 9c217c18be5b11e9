#pragma once

#include "resources/CGUICommonEnums.h"
#include "resources/CSVGShape.h"

// Describes a block of decoded pixels (and optionally vector shapes) in one of the
// formats of CGUICommonEnums::ImageType_t.
class CGUIImageData
{
public:
    // Stored and returned only.
    typedef unsigned int DataType_t;
    // 0: the descriptor owns the pixel bytes and the shapes; anything else: they are borrowed.
    typedef unsigned int MemoryType_t;
    static constexpr MemoryType_t cuiMemoryOwned = 0;
    // What a copy of an owning descriptor holds: the original keeps the memory.
    static constexpr MemoryType_t cuiMemoryBorrowed = 1;

    CGUIImageData();
    // Frees pixels and shapes only when it owns them (memory type 0).
    ~CGUIImageData();
    // Copies every field, pointers included. The copy borrows what the original owns
    // (memory type cuiMemoryBorrowed), so only the original frees it; memory the target
    // owned itself is freed first.
    CGUIImageData& operator=(const CGUIImageData& kOther);

    void SetWidth(unsigned int uiWidth) { m_uiWidth = uiWidth; }
    void SetHeight(unsigned int uiHeight) { m_uiHeight = uiHeight; }
    void SetImageType(CGUICommonEnums::ImageType_t eImageType) { m_eImageType = eImageType; }
    void SetSourceAlpha(bool bSourceAlpha) { m_bSourceAlpha = bSourceAlpha; }
    void SetFiller(unsigned char ucFiller) { m_ucFiller = ucFiller; }
    // Bytes from array new; taken over when the memory type is 0.
    void SetData(unsigned char* pucData) { m_pucData = pucData; }
    void SetDataType(DataType_t eDataType) { m_eDataType = eDataType; }
    void SetMemoryType(MemoryType_t eMemoryType) { m_eMemoryType = eMemoryType; }
    // One array from array new; taken over when the memory type is 0.
    void SetDataSVG(CSVGShape* pkShapes) { m_pkShapes = pkShapes; }
    void SetShapeCount(unsigned int uiCount) { m_uiShapeCount = uiCount; }

    unsigned int GetWidth() const { return m_uiWidth; }
    unsigned int GetHeight() const { return m_uiHeight; }
    CGUICommonEnums::ImageType_t GetImageType() const { return m_eImageType; }
    bool HasSourceAlpha() const { return m_bSourceAlpha; }
    unsigned char GetFiller() const { return m_ucFiller; }
    unsigned char* GetData() const { return m_pucData; }
    DataType_t GetDataType() const { return m_eDataType; }
    MemoryType_t GetMemoryType() const { return m_eMemoryType; }
    CSVGShape* GetDataSVG() const { return m_pkShapes; }
    unsigned int GetShapeCount() const { return m_uiShapeCount; }

    // The top byte of the image type, signed.
    signed char GetBytePerPixel() const;
    // Width x height x bytes per pixel; 0 when that does not fit 32 bits (or the type gives
    // no bytes), so a buffer is never sized by a wrapped-around product.
    unsigned int GetImageSize() const;
    // By format code: IMAGETYPE_A8 (coverage) and IMAGETYPE_RGBX32 count as without alpha.
    bool HasAlpha() const;
    // Frees shapes and pixels and clears both pointers, whatever the memory type.
    void DeleteData();

private:
    CGUIImageData(const CGUIImageData&) = delete;

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    CGUICommonEnums::ImageType_t m_eImageType;
    bool m_bSourceAlpha;
    unsigned char m_ucFiller;
    unsigned char* m_pucData;
    DataType_t m_eDataType;
    MemoryType_t m_eMemoryType;
    CSVGShape* m_pkShapes;
    unsigned int m_uiShapeCount;
};
