/*
 * Keeps one image for each state of an input field and draws the one that fits the current state,
 * stretched as a nine-patch over the field's rectangle. SetImages is where the constructors that
 * set images, assignment, the standard set and stream reading all end up; it takes a request on
 * each new image and gives back those held before. DeInit releases what is still held when the
 * field is destroyed. Reading accepts two stream layouts, while writing produces just the newer
 * one.
 */
#include "controls/text/CGUIInputField.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Registry;

namespace
{

void Request(ImageResource_t eImage)
{
    // Zero stands for "no image", so it takes no request; Free skips it in the same way, which
    // keeps the two calls paired for every id.
    if (eImage != ImageResource_t(0))
    {
        Registry().GetResourceManager().RequestImageResource(eImage);
    }
}

void Free(ImageResource_t eImage)
{
    if (eImage != ImageResource_t(0))
    {
        Registry().GetResourceManager().FreeImageResource(eImage);
    }
}
} // namespace

// Init is not called here, so the field has no images, whatever the standard images property says,
// until SetImages, SetStandardImages or ReadFromStream supplies them.
CGUIInputField::CGUIInputField()
    : CGUIBaseInputField(), m_kNinePatch(), m_eImageNormal(ImageResource_t(0)),
      m_eImageHighlighted(ImageResource_t(0)), m_eImageGrayedOut(ImageResource_t(0)),
      m_eImageFocussed(ImageResource_t(0))
{
    SetStreamName(Zt_String("GUIInputField"));
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const Zt_String& kText,
                               CGUIEdit::AcceptedChars_t eAccepted, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, fX, fY, fWidth, fHeight, kText, eAccepted, eID), m_kNinePatch(),
      m_eImageNormal(ImageResource_t(0)), m_eImageHighlighted(ImageResource_t(0)),
      m_eImageGrayedOut(ImageResource_t(0)), m_eImageFocussed(ImageResource_t(0))
{
    Init();
}

CGUIInputField::CGUIInputField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kText,
                               CGUIEdit::AcceptedChars_t eAccepted, const ObjectHandle_t& eID)
    : CGUIBaseInputField(pkParent, kRect, kText, eAccepted, eID), m_kNinePatch(),
      m_eImageNormal(ImageResource_t(0)), m_eImageHighlighted(ImageResource_t(0)),
      m_eImageGrayedOut(ImageResource_t(0)), m_eImageFocussed(ImageResource_t(0))
{
    Init();
}

CGUIInputField::CGUIInputField(const CGUIInputField& kOther)
    : CGUIBaseInputField(kOther), m_kNinePatch(), m_eImageNormal(ImageResource_t(0)),
      m_eImageHighlighted(ImageResource_t(0)), m_eImageGrayedOut(ImageResource_t(0)),
      m_eImageFocussed(ImageResource_t(0))
{
    // Init may already request the standard images; CopyAttributes then swaps them for those of
    // kOther through SetImages, which frees them again, so the counts stay even.
    Init();
    CopyAttributes(kOther);
}

CGUIInputField& CGUIInputField::operator=(const CGUIInputField& kOther)
{
    // CopyAttributes hands SetImages references to the members of kOther. On self-assignment
    // DeInit would zero those same members before they are stored, and the images would be lost.
    if (this != &kOther)
    {
        CGUIBaseInputField::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIInputField::~CGUIInputField()
{
    DeInit();
}

void CGUIInputField::Init()
{
    // The ids are overwritten without being freed, so this belongs in construction only. They must
    // be zero before SetStandardImages runs, because SetImages frees whatever they hold.
    m_eImageNormal = ImageResource_t(0);
    m_eImageHighlighted = ImageResource_t(0);
    m_eImageGrayedOut = ImageResource_t(0);
    m_eImageFocussed = ImageResource_t(0);
    if (Registry().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
        SetBorderWidth(static_cast<float>(cuiStandardBorder));
    }
    // The margins are set even when the standard images are off, so images supplied later are cut
    // with 10 on each side until SetNinePatch, a copy or a stream changes that.
    m_kNinePatch = CGUINinePatch(cuiStandardBorder, cuiStandardBorder, cuiStandardBorder, cuiStandardBorder);
    SetStreamName(Zt_String("GUIInputField"));
}

void CGUIInputField::DeInit()
{
    Free(m_eImageNormal);
    Free(m_eImageHighlighted);
    Free(m_eImageGrayedOut);
    Free(m_eImageFocussed);
    // With the ids back at zero, a second call, such as the destructor's after an explicit DeInit,
    // frees nothing twice.
    m_eImageNormal = ImageResource_t(0);
    m_eImageHighlighted = ImageResource_t(0);
    m_eImageGrayedOut = ImageResource_t(0);
    m_eImageFocussed = ImageResource_t(0);
}

void CGUIInputField::CopyAttributes(const CGUIInputField& kOther)
{
    // The copy takes its own requests on the images, so either field can be destroyed first.
    SetImages(kOther.m_eImageNormal, kOther.m_eImageHighlighted, kOther.m_eImageFocussed,
              kOther.m_eImageGrayedOut);
    m_kNinePatch = kOther.m_kNinePatch;
}

void CGUIInputField::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                               const ImageResource_t& eFocussed, const ImageResource_t& eGrayedOut)
{
    // Requested before the old ones go, so that an image kept is never unloaded.
    Request(eNormal);
    // If the highlighted image stays the same, its count goes from 1 to 2 here and back to 1 in
    // DeInit, never reaching 0 in between.
    Request(eHighlighted);
    Request(eFocussed);
    Request(eGrayedOut);
    DeInit();
    m_eImageNormal = eNormal;
    m_eImageHighlighted = eHighlighted;
    m_eImageFocussed = eFocussed;
    m_eImageGrayedOut = eGrayedOut;
}

void CGUIInputField::SetStandardImages()
{
    SetImages(ceImageInputFieldNormal, ceImageInputFieldHighlighted, ceImageInputFieldFocused,
              ceImageInputFieldGrayedOut);
}

bool CGUIInputField::DoDraw()
{
    ImageResource_t eImage = m_eImageNormal;
    const CGUIEdit* pkEdit = GetEdit();
    const bool bEditing = pkEdit != nullptr && pkEdit->IsFocussed();
    // The order of the tests sets the priority: highlighted, then focussed, then grayed out. A
    // highlighted field that is being edited shows the focussed image, and a grayed-out one that
    // is highlighted but not edited shows the highlighted image.
    if (IsHighlighted() && !bEditing)
    {
        eImage = m_eImageHighlighted;
    }
    // Editing moves the focus into the edit; the field shows it all the same.
    else if (IsFocussed() || bEditing)
    {
        eImage = m_eImageFocussed;
    }
    else if (IsGrayedOut())
    {
        eImage = m_eImageGrayedOut;
    }
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    Registry().GetGfxWrap().BlitImgNinePatch(
        eImage, CGUIRect(fX, fY, fX + GetCurrentWidth(), fY + GetCurrentHeight()), m_kNinePatch.GetTop(),
        m_kNinePatch.GetBottom(), m_kNinePatch.GetLeft(), m_kNinePatch.GetRight(), 255);
    return true;
}

void CGUIInputField::ReadFromStream()
{
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ImageResource_t eNormal = ImageResource_t(0);
    ImageResource_t eHighlighted = ImageResource_t(0);
    ImageResource_t eGrayedOut = ImageResource_t(0);
    ImageResource_t eFocussed = ImageResource_t(0);
    // Version 3 has the images and the nine-patch ahead of the base class data, under
    // "ImageIDStandard" for the normal image and in another order. Any other version is read as
    // the current layout.
    if (uiVersion == 3)
    {
        eNormal = rkReader.ReadImageID("ImageIDStandard");
        eFocussed = rkReader.ReadImageID("ImageIDFocussed");
        eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        m_kNinePatch.ReadFromStream();
        CGUIBaseInputField::ReadFromStream();
    }
    else
    {
        CGUIBaseInputField::ReadFromStream();
        rkReader.DeleteCommentTag("GUIInputField");
        eNormal = rkReader.ReadImageID("ImageIDNormal");
        eHighlighted = rkReader.ReadImageID("ImageIDHighlighted");
        eGrayedOut = rkReader.ReadImageID("ImageIDGrayedOut");
        eFocussed = rkReader.ReadImageID("ImageIDFocussed");
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag("/GUIInputField");
    }
    // The ids wait in locals until the whole stream is read; going through SetImages then requests
    // them and releases those the field held before.
    SetImages(eNormal, eHighlighted, eFocussed, eGrayedOut);
}

void CGUIInputField::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The base writes no class id of its own, since the header above has dealt with it. From here
    // on the order must match the second branch of ReadFromStream.
    CGUIBaseInputField::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIInputField");
    rkWriter.WriteImageID(m_eImageNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eImageHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_eImageGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eImageFocussed, "ImageIDFocussed");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUIInputField");
    WriteStreamingFooter(bWriteClassID);
}
