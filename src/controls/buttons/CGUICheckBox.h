#pragma once

#include "controls/buttons/CCheckImageSet.h"
#include "controls/buttons/CGUIBaseCheckBox.h"

// The check box whose box is one of ten state images, blitted as a nine-patch.
class CGUICheckBox : public CGUIBaseCheckBox
{
public:
    static constexpr int CONTROL_CLASS_ID = -25;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUICheckBox();
    CGUICheckBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, const bool& bSelected, const ObjectHandle_t& eID);
    CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                 const ObjectHandle_t& eID);
    CGUICheckBox(const CGUICheckBox& kSource);
    CGUICheckBox& operator=(const CGUICheckBox& kSource);
    ~CGUICheckBox() override;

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
    void Init();
    void DeInit();

    CCheckImageSet m_kImages;
};
