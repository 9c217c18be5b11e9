#pragma once

#include "core/CGUICompositeObject.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"

class CGUIButton;
class CGUIEditableText;
class CGUIInputField;
class CGUIObserver;
class CGUIValidator;

// The always visible part of a combo box: an input field showing the selected text
// and, at its right, the button that opens and closes the list. It keeps the two
// side by side and forwards text, images, colours and input notifications to them.
class CGUIComboBoxHeader : public CGUICompositeObject
{
public:
    static constexpr int CONTROL_CLASS_ID = -33;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;

    // Without children: they come from the stream.
    CGUIComboBoxHeader();
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const Zt_String& kText, const float& fButtonWidth,
                       const ObjectHandle_t& eID);
    CGUIComboBoxHeader(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                       const float& fButtonWidth, const ObjectHandle_t& eID);
    CGUIComboBoxHeader(const CGUIComboBoxHeader& kOther);
    CGUIComboBoxHeader& operator=(const CGUIComboBoxHeader& kOther);
    ~CGUIComboBoxHeader() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    // A child taken out (or deleted) is forgotten.
    void RemoveObject(CGUIObject* pkChild) override;

    virtual void SetText(const Zt_String& kText);
    Zt_String GetText() const;
    CGUIEditableText* GetLabel() const;
    void SetLabel(CGUIEditableText* pkLabel);

    void SetInputFieldImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                             const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    void SetInputFieldBorderWidths(float fLeft, float fRight, float fTop, float fBottom);
    void SetSelectedTextColor(unsigned int uiColor);
    unsigned int GetSelectedTextColor() const;
    void SetValidator(CGUIValidator* pkValidator);
    void AddInputStartedObserver(CGUIObserver* pkObserver);
    void RemoveInputStartedObserver(CGUIObserver* pkObserver);
    void AddInputFinishedObserver(CGUIObserver* pkObserver);
    void RemoveInputFinishedObserver(CGUIObserver* pkObserver);

    void SetButtonImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                         const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                         const ImageResource_t& eFocused);
    void SetButtonWidth(const float& fWidth);
    void SetEditable(const bool& bEditable);

    CGUIInputField* GetInputField() const { return m_pkInputField; }
    CGUIButton* GetButton() const { return m_pkButton; }

    void Init(const float& fButtonWidth, const Zt_String& kText);
    void DeInit() {}
    void CopyAttributes(const CGUIComboBoxHeader& kOther);

private:
    CGUIInputField* m_pkInputField;
    CGUIButton* m_pkButton;
};
