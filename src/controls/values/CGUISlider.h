/*
 * Declares a slider that adds images, a nine-patch and a background margin to the value and knob
 * handling of its base class. The slider holds one reference for each image it names, so the IDs
 * are replaced as a set through SetImages or ReadFromStream and not one at a time. The remaining
 * setters change only how those images are laid out when DoDraw runs.
 */
#pragma once

#include "controls/values/CGUIBaseSlider.h"
#include "resources/CGUINinePatch.h"

// The linear slider drawn with a background image and one of four knob state
// images, optionally stretched across the slider with nine-patch blits.
class CGUISlider : public CGUIBaseSlider
{
public:
    // Written into streams by WriteToStream, so a different number would no longer match files
    // already saved.
    static constexpr int CONTROL_CLASS_ID = -16;
    // The version WriteToStream puts out. Raise it with each change of the layout and keep the
    // branches for the older versions in ReadFromStream.
    static constexpr unsigned int CLASS_VERSION = 4;
    // The lower bound handed to ReadStreamingHeader; ReadFromStream has branches from this version
    // up.
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUISlider();
    CGUISlider(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
               const float& fHeight, const int& iValue, const int& iMinimum, const int& iMaximum,
               const unsigned int& uiStep, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID);
    CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue, const int& iMinimum,
               const int& iMaximum, const unsigned int& uiStep, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID);
    CGUISlider(const CGUISlider& kOther);
    CGUISlider& operator=(const CGUISlider& kOther);
    ~CGUISlider() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    void SetStandardImages();
    void SetStretchImages(const bool& bStretch);
    void DeInit();

    ImageResource_t GetBackgroundImage() const { return m_eBackground; }
    ImageResource_t GetKnobNormalImage() const { return m_eKnobNormal; }
    ImageResource_t GetKnobHighlightedImage() const { return m_eKnobHighlighted; }
    ImageResource_t GetKnobPressedImage() const { return m_eKnobPressed; }
    ImageResource_t GetKnobGrayedOutImage() const { return m_eKnobGrayedOut; }
    bool GetStretchImages() const { return m_bStretch; }
    float GetBackgroundMargin() const { return m_fBackgroundMargin; }
    // Only stores the value, which takes effect at the next draw; SetStretchImages, in contrast,
    // invalidates the area itself.
    void SetBackgroundMargin(const float& fMargin) { m_fBackgroundMargin = fMargin; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }

private:
    void ImageDefaults();
    void CopyImageAttributes(const CGUISlider& kSource);
    void ApplyKnobImageSize();

    // The zero initialisers matter to the copy constructor, where SetImages frees the fields' old
    // contents before anything else has set them.
    ImageResource_t m_eBackground{};
    ImageResource_t m_eKnobNormal{};
    ImageResource_t m_eKnobHighlighted{};
    ImageResource_t m_eKnobPressed{};
    ImageResource_t m_eKnobGrayedOut{};
    // One patch serves both the stretched background and the knob, which is drawn with it even
    // without stretching.
    CGUINinePatch m_kNinePatch{};
    float m_fBackgroundMargin{};
    bool m_bStretch{};
};
