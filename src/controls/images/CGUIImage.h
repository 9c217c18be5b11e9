#pragma once

#include "core/CGUIObject.h"
#include "resources/CGUINinePatch.h"

// Shows one image resource in its rectangle. It holds one resource request for the
// image ID it stores, from taking the ID until dropping it.
class CGUIImage : public CGUIObject
{
public:
    enum BlitType_t : int
    {
        BLIT_CENTERED = 0,
        BLIT_NINEPATCH = 1,
        BLIT_TILED = 2
    };

    static constexpr int CONTROL_CLASS_ID = -18;
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIImage();
    CGUIImage(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
              const float& fHeight, const ImageResource_t& eImage, const bool& bStretch,
              const ObjectHandle_t& eID);
    CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
              const bool& bStretch, const ObjectHandle_t& eID);
    // Takes the size of the image.
    CGUIImage(CGUICompositeObject* pkParent, const float& fX, const float& fY, const ImageResource_t& eImage,
              const ObjectHandle_t& eID);
    CGUIImage(const CGUIImage& kSource);
    CGUIImage& operator=(const CGUIImage& kSource);
    ~CGUIImage() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    // A picture looks the same pressed, dragged or focussed.
    bool ShowsHighlightOrFocus() const override { return false; }

    void Init(const ImageResource_t& eImage, const bool& bStretch);
    void DeInit();
    // Does not invalidate.
    void SetImage(const ImageResource_t& eImage, const bool& bResize);
    ImageResource_t GetImageID() const { return m_eImage; }
    void SetBlitType(const BlitType_t& eType) { m_eBlitType = eType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    void SetStretchBlit(bool bStretch) { m_eBlitType = bStretch ? BLIT_NINEPATCH : BLIT_CENTERED; }
    bool GetStretchBlit() const { return m_eBlitType == BLIT_NINEPATCH; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    // The borders stay as they are.
    void CopyAttributes(const CGUIImage& kSource);

private:
    ImageResource_t m_eImage;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType;
};
