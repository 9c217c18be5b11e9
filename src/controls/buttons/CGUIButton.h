#pragma once

#include "controls/buttons/CGUIBaseButton.h"
#include "resources/CGUINinePatch.h"

// The push button drawn from five state images: centred, as a nine-patch into the
// button or a manual rectangle, or tiled.
class CGUIButton : public CGUIBaseButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -20;
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    enum BlitType_t : int
    {
        BLIT_CENTERED = 0,
        BLIT_NINEPATCH_RECT = 1,
        BLIT_NINEPATCH = 2,
        BLIT_TILED = 3
    };

    CGUIButton();
    CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
               const float& fHeight, const Zt_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> spCommand,
               const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kLabel,
               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
               const float& fHeight, const TextResource_t& eTextID,
               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ImageResource_t& eNormal,
               const ImageResource_t& ePressed, const ImageResource_t& eHighlighted,
               const ImageResource_t& eGrayedOut, const ImageResource_t& eFocused, const ObjectHandle_t& eID);
    CGUIButton(const CGUIButton& kOther);
    CGUIButton& operator=(const CGUIButton& kOther);
    ~CGUIButton() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                   const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                   const ImageResource_t& eFocused);
    void GetImages(ImageResource_t& reNormal, ImageResource_t& rePressed, ImageResource_t& reHighlighted,
                   ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const;
    void SetStandardImages();
    void SetBlitType(const BlitType_t& eType) { m_eBlitType = eType; }
    BlitType_t GetBlitType() const { return m_eBlitType; }
    void SetBlitRect(const CGUIRect& kRect) { m_kBlitRect = kRect; }
    CGUIRect GetBlitRect() const { return m_kBlitRect; }
    void SetNinePatch(const CGUINinePatch& kBorders) { m_kNinePatch = kBorders; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

    // Applies the standard images when they are switched on, names the button and
    // resets blit type and manual rectangle.
    void Init();
    // Frees the stored images; the IDs stay stored.
    void DeInit();

protected:
    // The image of the current state: pressed, highlighted, grayed out, focused, normal.
    ImageResource_t ChooseStateImage() const;
    // Places the current image by the blit type, over the previous one when
    // bWithPrevious. With bBlendAlphas the two alphas apply to every blit; without,
    // the current image is blitted plainly and tiles take the object's alpha.
    void PlaceImages(ImageResource_t ePrevious, unsigned char ucPreviousAlpha, bool bWithPrevious,
                     ImageResource_t eCurrent, unsigned char ucCurrentAlpha, bool bBlendAlphas);

    ImageResource_t m_eNormal;
    ImageResource_t m_eHighlighted;
    ImageResource_t m_ePressed;
    ImageResource_t m_eGrayedOut;
    ImageResource_t m_eFocused;
    CGUINinePatch m_kNinePatch;
    BlitType_t m_eBlitType;
    CGUIRect m_kBlitRect;

private:
    void ClearImages();
    void RequestImages();
    void SetBlitRectFromNormal();
};
