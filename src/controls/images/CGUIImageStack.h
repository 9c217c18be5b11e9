#pragma once

#include "controls/images/CGUIFramedImage.h"

// A stack of images of which one is shown; vertical swipes and the page keys change
// it with a cross-fade in which the pictures grow, shrink and slide by a quarter of
// the height.
class CGUIImageStack : public CGUIFramedImage
{
public:
    enum Transition_t : unsigned int
    {
        TRANSITION_NONE = 0,
        TRANSITION_NEXT = 1,
        TRANSITION_PREVIOUS = 2
    };

    static constexpr int CONTROL_CLASS_ID = -46;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    // Transitions tick at this interval whatever the frame delay.
    static constexpr unsigned int TRANSITION_TICK = 20;

    CGUIImageStack();
    CGUIImageStack(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const unsigned int& uiFrameDelay, const ObjectHandle_t& eID);
    CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect, const unsigned int& uiFrameDelay,
                   const ObjectHandle_t& eID);
    ~CGUIImageStack() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    bool DoDraw() override;
    void DoAnimate(const float& fFactor) override;

    void Init();
    void DeInit();
    void SetImages(Zt_TArray<ImageResource_t>& kImages);
    void ShowNext();
    void ShowPrevious();
    void BlitScaledImage(ImageResource_t eImage, float fScale, float fOffsetY, unsigned char ucAlpha);

    Transition_t GetTransition() const { return m_eTransition; }
    float GetProgress() const { return m_fProgress; }
    float GetMaxScale() const { return m_fMaxScale; }
    float GetMinScale() const { return m_fMinScale; }
    float GetStaticScale() const { return m_fStaticScale; }
    void SetMaxScale(float fScale) { m_fMaxScale = fScale; }
    void SetMinScale(float fScale) { m_fMinScale = fScale; }
    void SetStaticScale(float fScale) { m_fStaticScale = fScale; }

private:
    CGUIImageStack(const CGUIImageStack&) = delete;
    CGUIImageStack& operator=(const CGUIImageStack&) = delete;

    void StartTransition(Transition_t eTransition);
    // The end of a transition: the shown image follows and the data pool hears of it.
    void FinishTransition();
    // Takes over what an older stream kept in an embedded animated image.
    void ReadEmbeddedAnimatedImage();

    Transition_t m_eTransition;
    float m_fProgress;
    float m_fMaxScale;
    float m_fMinScale;
    float m_fStaticScale;
    float m_fPressY;
};
