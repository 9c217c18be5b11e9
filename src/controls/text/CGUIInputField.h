/*
 * Declares a field that owns one request for each nonzero image id it holds, which is why copying,
 * assignment and destruction are all written out. The getters return plain ids and pass on no
 * request, so a caller that keeps one longer than the field must request it itself.
 */
#pragma once

#include "controls/text/CGUIBaseInputField.h"
#include "resources/CGUINinePatch.h"

// An input field drawn with one of four nine-patch state images.
class CGUIInputField : public CGUIBaseInputField
{
public:
    static constexpr int CONTROL_CLASS_ID = -40;
    // WriteToStream stores this number. A changed layout needs a higher one and a branch of its
    // own in ReadFromStream, which singles out version 3 alone.
    static constexpr unsigned int CLASS_VERSION = 4;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 3;
    static constexpr unsigned int cuiStandardBorder = 10;

    CGUIInputField();
    CGUIInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const Zt_String& kText, CGUIEdit::AcceptedChars_t eAccepted,
                   const ObjectHandle_t& eID);
    CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                   CGUIEdit::AcceptedChars_t eAccepted, const ObjectHandle_t& eID);
    CGUIInputField(const CGUIInputField& kOther);
    CGUIInputField& operator=(const CGUIInputField& kOther);
    ~CGUIInputField() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;

    // The focussed image comes before the grayed-out one here, unlike in the member order; swapped
    // arguments would still compile.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                   const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut);
    void SetStandardImages();
    ImageResource_t GetImageNormal() const { return m_eImageNormal; }
    ImageResource_t GetImageHighlighted() const { return m_eImageHighlighted; }
    ImageResource_t GetImageGrayedOut() const { return m_eImageGrayedOut; }
    ImageResource_t GetImageFocussed() const { return m_eImageFocussed; }
    void SetNinePatch(const CGUINinePatch& kNinePatch) { m_kNinePatch = kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    void DeInit();

protected:
    void Init();
    void CopyAttributes(const CGUIInputField& kOther);

private:
    CGUINinePatch m_kNinePatch;
    ImageResource_t m_eImageNormal;
    ImageResource_t m_eImageHighlighted;
    ImageResource_t m_eImageGrayedOut;
    ImageResource_t m_eImageFocussed;
};
