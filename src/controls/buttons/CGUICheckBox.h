/*
 * A thin layer over CGUIImageCheckControl, which takes CGUIBaseCheckBox as its template argument.
 * Only construction, the standard images and the stream identity are handled here.
 */
#pragma once

#include "controls/buttons/CGUIBaseCheckBox.h"
#include "controls/buttons/CGUIImageCheckControl.h"

// The check box whose box is one of ten state images, blitted as a nine-patch.
class CGUICheckBox : public CGUIImageCheckControl<CGUIBaseCheckBox>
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

    // Replaces all ten images at once and can be called at any time, whatever the global property
    // for standard images says.
    void SetStandardImages();

protected:
    // Clears the present images first, so it discards any set before.
    void Init();
};
