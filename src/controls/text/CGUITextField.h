/*
 * Declares a text field that holds one background image and the borders used to stretch it. The
 * public streaming methods deal with the header and footer and leave the fields to the protected
 * body methods, which a derived class can call under a header of its own. Init suits a field
 * without an image, SetBackgroundImage exchanges one, and DeInit gives it up.
 */
#pragma once

#include "controls/text/CGUIBaseTextField.h"
#include "resources/CGUINinePatch.h"

// A text field whose background may be an image stretched as a nine-patch.
class CGUITextField : public CGUIBaseTextField
{
public:
    static constexpr int CONTROL_CLASS_ID = -43;
    // Written to each stream header; raise it whenever WriteTextFieldBody changes its layout.
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;

    CGUITextField();
    CGUITextField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                  const float& fHeight, const Zt_String& kText, const bool& bMultiLine,
                  const ImageResource_t& eImage, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                  const bool& bMultiLine, const ImageResource_t& eImage, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                  const float& fHeight, const TextResource_t& eTextID, const bool& bMultiLine,
                  const ImageResource_t& eImage, const ObjectHandle_t& eID);
    CGUITextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                  const bool& bMultiLine, const ImageResource_t& eImage, const ObjectHandle_t& eID);
    CGUITextField(const CGUITextField& kOther);
    CGUITextField& operator=(const CGUITextField& kOther);
    ~CGUITextField() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    void Init(const ImageResource_t& eImage);
    void DeInit();
    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    // Only stores the borders; they show the next time DoDraw runs with an image set.
    void SetNinePatch(const CGUINinePatch& kBorders) { m_kNinePatch = kBorders; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    // The field's part of the stream without its class header and footer.
    void ReadTextFieldBody(unsigned int uiVersion);
    void WriteTextFieldBody();

    // Change it only together with a matching request and release, as SetBackgroundImage does.
    ImageResource_t m_eBackgroundImage;
    // Used for drawing only while an image is set, but streamed either way.
    CGUINinePatch m_kNinePatch;
};
