#pragma once

#include "controls/buttons/CGUIBaseRadioButton.h"
#include "controls/buttons/CGUIImageCheckControl.h"

// The radio button whose box is one of ten state images, blitted as a nine-patch.
class CGUIRadioButton : public CGUIImageCheckControl<CGUIBaseRadioButton>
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

    void SetStandardImages();

protected:
    void ApplyStandardImagesIfWanted();
};
