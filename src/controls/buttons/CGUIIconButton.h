#pragma once

#include "controls/buttons/CGUIButton.h"

// An image button with one of five state icons drawn over image and label.
class CGUIIconButton : public CGUIButton
{
public:
    static constexpr int CONTROL_CLASS_ID = -2;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;

    CGUIIconButton();
    CGUIIconButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const float& fIconX, const float& fIconY, const Zt_String& kLabel,
                   NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& fIconX,
                   const float& fIconY, const Zt_String& kLabel, NSmartPtr::SharedPtr<CGUICommand> spCommand,
                   const ObjectHandle_t& eID);
    CGUIIconButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const float& fIconX, const float& fIconY,
                   const TextResource_t& eTextID, NSmartPtr::SharedPtr<CGUICommand> spCommand,
                   const ObjectHandle_t& eID);
    CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& fIconX,
                   const float& fIconY, const TextResource_t& eTextID,
                   NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID);
    CGUIIconButton(const CGUIIconButton& kOther);
    CGUIIconButton& operator=(const CGUIIconButton& kOther);
    ~CGUIIconButton() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    void SetIconImages(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                       ImageResource_t eGrayedOut, ImageResource_t eFocused);
    void GetIconImages(ImageResource_t& reNormal, ImageResource_t& rePressed, ImageResource_t& reHighlighted,
                       ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const;
    void SetIconPos(const float& fX, const float& fY)
    {
        m_fIconX = fX;
        m_fIconY = fY;
    }
    void GetIconPos(float& rfX, float& rfY) const
    {
        rfX = m_fIconX;
        rfY = m_fIconY;
    }
    void SetIconAlpha(const unsigned char& ucAlpha) { m_ucIconAlpha = ucAlpha; }
    unsigned char GetIconAlpha() const { return m_ucIconAlpha; }

    // Stores and requests the five icons without freeing the held ones.
    void Init(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
              ImageResource_t eGrayedOut, ImageResource_t eFocused);
    // Frees the stored icons; the IDs stay stored.
    void DeInit();
    void CopyAttributes(const CGUIIconButton& kSource);

private:
    void ClearIcons();
    // What every constructor with an icon position runs after the button part.
    void InitAt(float fIconX, float fIconY);

    ImageResource_t m_eIconNormal;
    ImageResource_t m_eIconHighlighted;
    ImageResource_t m_eIconPressed;
    ImageResource_t m_eIconGrayedOut;
    ImageResource_t m_eIconFocused;
    float m_fIconX;
    float m_fIconY;
    unsigned char m_ucIconAlpha;
};
