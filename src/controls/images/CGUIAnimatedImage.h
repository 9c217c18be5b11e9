#pragma once

#include "controls/images/CGUIFramedImage.h"

// An image that steps through a list of frames on the timer, once, in a loop or back
// and forth. The shown frame is also the object's value.
class CGUIAnimatedImage : public CGUIFramedImage
{
public:
    static constexpr int CONTROL_CLASS_ID = -41;
    static constexpr unsigned int CLASS_VERSION = 5;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;

    CGUIAnimatedImage();
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bStretch,
                      unsigned int uiFrameDelay, const ObjectHandle_t& eID);
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                      const float& fHeight, const bool& bStretch, unsigned int uiFrameDelay,
                      const ObjectHandle_t& eID);
    ~CGUIAnimatedImage() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    // One frame per call: a late tick does not catch up.
    void DoAnimate(const float& fFactor) override;

    void Init();
    void DeInit();
    void SetImages(Zt_TArray<ImageResource_t>& kFrames);
    void SetRepeat(const bool& bRepeat) { m_bRepeat = bRepeat; }
    bool GetRepeat() const { return m_bRepeat; }
    void SetAutoStart(const bool& bAutoStart) { m_bAutoStart = bAutoStart; }
    bool GetAutoStart() const { return m_bAutoStart; }
    void SetToggle(const bool& bToggle);
    bool GetToggle() const { return m_bToggle; }

private:
    CGUIAnimatedImage(const CGUIAnimatedImage&) = delete;
    CGUIAnimatedImage& operator=(const CGUIAnimatedImage&) = delete;

    // Shows the frame at the visible index, brought into the list.
    void ShowVisibleFrame();

    bool m_bRepeat;
    bool m_bAutoStart;
    bool m_bToggle;
    bool m_bForward;
};
