#pragma once

#include "controls/images/CGUIImage.h"
#include "controls/images/CGUIImageFrames.h"

#include <utility>

// What the animated image and the image stack share: a list of frames of which one
// is shown, chosen by index or value, and a timer that ticks at the frame delay.
class CGUIFramedImage : public CGUIImage
{
public:
    using CGUIObject::SetValue;
    bool SetValue(const CGUIValue& kValue) override;
    void StopAnimation() override;
    void StartAnimation() override;

    ImageResource_t GetImage(const unsigned int& uiIndex) const { return m_kFrames.Get(uiIndex); }
    unsigned int GetNumberOfImages() const { return m_kFrames.GetCount(); }
    unsigned int GetIndexOfVisibleImage() const { return m_uiVisibleIndex; }
    // Brought into the list; an empty list or the shown index changes nothing.
    void SetAnimationIndex(const unsigned int& uiIndex);
    // Always restarts the animation (when the delay is not 0).
    void SetFrameDelay(const unsigned int& uiDelay);
    unsigned int GetFrameDelay() const { return m_uiFrameDelay; }

protected:
    template <class... Args_t>
    CGUIFramedImage(unsigned int uiFrameDelay, Args_t&&... kImageArgs)
        : CGUIImage(std::forward<Args_t>(kImageArgs)...), m_uiFrameDelay(uiFrameDelay), m_uiVisibleIndex(0)
    {
    }

    CGUIImageFrames m_kFrames;
    unsigned int m_uiFrameDelay;
    unsigned int m_uiVisibleIndex;
};
