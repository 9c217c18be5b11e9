/*
 * Declares a display-only control that joins a positioned object with a set of colour properties
 * and one owned text. The text can come from a string, from a text resource ID or from a finished
 * CGUIText. Derived fields reuse the protected part to load the common stream body and to draw the
 * text over their own background.
 */
#pragma once

#include "core/CGUIColorPropertyObserver.h"
#include "core/CGUIObject.h"
#include "core/ResourceIDs.h"
#include "zt/Zt_String.h"

class CGUIText;
class CGUIValue;

// A static label on an optional plain background colour. It takes no input; a value
// handed to SetValue becomes its text, so it also serves as a data-pool display.
class CGUIBaseTextField : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int CONTROL_CLASS_ID = -13;
    static constexpr unsigned int CLASS_VERSION = 5;
    // ReadBody tells the versions from this one up to CLASS_VERSION apart, so raising either
    // constant means revisiting its branches.
    static constexpr unsigned int OLDEST_CLASS_VERSION = 2;

    CGUIBaseTextField();
    CGUIBaseTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                      const float& fHeight, const Zt_String& kText, const bool& bMultiLine,
                      const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                      const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                      const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                      const float& fHeight, const TextResource_t& eTextID, const bool& bMultiLine,
                      const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                      const bool& bMultiLine, const unsigned int& uiBackgroundColor,
                      const ObjectHandle_t& eID);
    CGUIBaseTextField(const CGUIBaseTextField& kOther);
    CGUIBaseTextField& operator=(const CGUIBaseTextField& kOther);
    ~CGUIBaseTextField() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    // This overload would hide the inherited ones; the using-declaration below brings them back.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    bool DoDraw() override;

    void Init(const Zt_String& kText, bool bMultiLine);
    void Init(const TextResource_t& eTextID, bool bMultiLine);
    // Deletes the text and leaves the field usable without one.
    void DeInit();
    void CopyAttributes(const CGUIBaseTextField& kOther);

    unsigned int GetBackgroundColor() const;
    void SetBackgroundColor(const unsigned int& uiColor);
    void SetBackgroundColor(const GlobalProperty_t& eProperty);
    void SetLabel(const TextResource_t& eTextID);
    void SetLabel(const Zt_String& kText);
    // The field takes ownership; null removes the text.
    void SetText(CGUIText* pkText);
    // The field stays the owner. The pointer is null without a text and ends with the next Init,
    // SetText or ReadFromStream.
    CGUIText* GetText() const { return m_pkText; }

protected:
    // Takes ownership like SetText, but without redrawing, for use while loading.
    void AdoptText(CGUIText* pkText);
    // The parts of the stream after the class header, shared with the derived fields.
    void ReadBody(unsigned int uiVersion);
    void DrawText();

    // Owned and possibly null; deleted by DeInit.
    CGUIText* m_pkText;
};
