#pragma once

#include "core/CGUICompositeObject.h"
#include "zt/Zt_String.h"

class CGUIBaseButton;
class CGUIBaseTextField;
class CGUIGeometryObject;

// A text with an "OK" button in a white box that can be dragged within the parent.
// Modal, it covers the parent with a dimming layer. It holds on to the focus and
// deletes itself when OK is clicked.
class CGUIBaseMessageBox : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -7;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;

    CGUIBaseMessageBox();
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const Zt_String& kText, const bool& bModal,
                       const ObjectHandle_t& eID);
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                       const bool& bModal, const ObjectHandle_t& eID);
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const TextResource_t& eTextID, const bool& bModal,
                       const ObjectHandle_t& eID);
    ~CGUIBaseMessageBox() override;

    void Init(const float& fX, const float& fY, const float& fWidth, const float& fHeight,
              const bool& bModal);

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool ClaimFocus() override;

    // Each does nothing, or gives 0 or "", when the part it concerns is missing.
    void SetText(const Zt_String& kText);
    void SetText(const TextResource_t& eTextID);
    Zt_String GetText() const;
    void SetTextColor(unsigned int uiColor);
    unsigned int GetTextColor() const;
    void SetTextFont(const FontResource_t& eFont);
    FontResource_t GetTextFont() const;
    void SetBackgroundColor(unsigned int uiColor);
    unsigned int GetBackgroundColor() const;
    void SetButtonFont(const FontResource_t& eFont);
    FontResource_t GetButtonFont() const;

    bool IsModal() const { return m_bModal; }

private:
    // What is dragged: the box when modal, else the message box itself.
    CGUIObject* GetDragTarget() const;
    // After reading: the parts at the places where Init puts them, or null.
    void FindParts();

    CGUIGeometryObject* m_pkBackground;
    CGUICompositeObject* m_pkBox;
    CGUIBaseTextField* m_pkTextField;
    CGUIBaseButton* m_pkOKButton;
    bool m_bModal;
    float m_fDragOffsetX;
    float m_fDragOffsetY;
};
