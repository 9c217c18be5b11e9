/*
 * Extends the image button with the state a fade needs: two image IDs, an elapsed value, a
 * duration and a cross-fade flag. Drawing, animation and streaming are overridden, while the five
 * state images and their placement come from CGUIButton.
 */
#pragma once

#include "controls/buttons/CGUIButton.h"

// An image button that fades from the previous state image to the new one.
class CGUIBlendButton : public CGUIButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -27;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    static constexpr unsigned int BLEND_STEP_MS = 25;

    CGUIBlendButton();
    CGUIBlendButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const Zt_String& kLabel,
                    NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIBlendButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const TextResource_t& eTextID,
                    NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIBlendButton(const CGUIBlendButton& kOther);
    CGUIBlendButton& operator=(const CGUIBlendButton& kOther);
    ~CGUIBlendButton() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    void DoAnimate(const float& fFactor) override;

    // Stores the value as given, 0 included, and leaves m_fElapsed alone, so a call neither
    // restarts nor ends a fade.
    void SetBlendDuration(const unsigned int& uiMs) { m_uiBlendDuration = uiMs; }
    unsigned int GetBlendDuration() const { return m_uiBlendDuration; }
    void SetCrossFade(const bool& bCrossFade) { m_bCrossFade = bCrossFade; }
    bool GetCrossFade() const { return m_bCrossFade; }

    // Hides CGUIButton::Init rather than overriding it: the base constructor runs its own version.
    void Init();

private:
    // Both IDs start at 0, the value the button classes use for no image.
    ImageResource_t m_ePrevious = ImageResource_t(0);
    ImageResource_t m_eCurrent = ImageResource_t(0);
    float m_fElapsed = 0.0f;
    unsigned int m_uiBlendDuration = 250;
    bool m_bCrossFade = true;
};
