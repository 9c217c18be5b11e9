#pragma once

#include "controls/buttons/CCheckImageSet.h"
#include "controls/buttons/CGUIBaseRadioButton.h"

// The radio button whose box is one of ten state images, blitted as a nine-patch.
class CGUIRadioButton : public CGUIBaseRadioButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -14;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    // Never takes the standard images: streams set their own.
    CGUIRadioButton();
    CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const bool& bSelected, const ObjectHandle_t& eID);
    CGUIRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, const bool& bSelected,
                    const ObjectHandle_t& eID);
    CGUIRadioButton(const CGUIRadioButton& kSource);
    CGUIRadioButton& operator=(const CGUIRadioButton& kSource);
    ~CGUIRadioButton() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    void SetStandardImages();
    ImageResource_t GetImage(bool bSelected, CCheckImageSet::State_t eState) const
    {
        return m_kImages.Get(bSelected, eState);
    }
    void SetNinePatch(const CGUINinePatch& kBorders) { m_kImages.m_kNinePatch = kBorders; }
    const CGUINinePatch& GetNinePatch() const { return m_kImages.m_kNinePatch; }

protected:
    void DeInit();
    void ApplyStandardImagesIfWanted();

    CCheckImageSet m_kImages;
};
