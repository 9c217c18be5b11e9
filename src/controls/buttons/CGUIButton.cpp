/*
 * Draws a push button from one of five state images and keeps its requests to the resource manager
 * balanced. Each nonzero stored ID stands for one request, made when the ID is stored and given
 * back when SetImages replaces it or DeInit runs. Drawing picks an image by state and hands it to
 * PlaceImages, which blits it as m_eBlitType says. Streaming writes the newest layout and reads
 * versions 1 to 4, whose parts come in different orders.
 */
#include "controls/buttons/CGUIButton.h"

#include "controls/StateChoice.h"
#include "controls/TileGrid.h"
#include "controls/images/ImageTiling.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Gfx;

namespace
{

// Adds one request for a nonzero ID; FreeImage must later give back exactly one for it.
void RequestImage(ImageResource_t eImage)
{
    if (eImage != ImageResource_t(0))
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(eImage);
    }
}

void FreeImage(ImageResource_t eImage)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // A button may be destroyed when there is no resource manager any more; the destructor reaches
    // this point through DeInit, and then there is nothing to give back.
    if (eImage != ImageResource_t(0) && rkRegistry.HasResourceManager())
    {
        rkRegistry.GetResourceManager().FreeImageResource(eImage);
    }
}
} // namespace

CGUIButton::CGUIButton() : CGUIBaseButton()
{
    // Has to come before Init: the image fields have no initialisers, and SetImages, which Init
    // may reach, compares and frees whatever they hold.
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const Zt_String& kLabel,
                       NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, fX, fY, fWidth, fHeight, kLabel, spCommand, eID)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zt_String& kLabel,
                       NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, kLabel, spCommand, eID)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const TextResource_t& eTextID,
                       NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, fX, fY, fWidth, fHeight, eTextID, spCommand, eID)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                       NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, kRect, eTextID, spCommand, eID)
{
    ClearImages();
    Init();
}

CGUIButton::CGUIButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                       NSmartPtr::SharedPtr<CGUICommand> spCommand, const ImageResource_t& eNormal,
                       const ImageResource_t& ePressed, const ImageResource_t& eHighlighted,
                       const ImageResource_t& eGrayedOut, const ImageResource_t& eFocused,
                       const ObjectHandle_t& eID)
    : CGUIBaseButton(pkParent, fX, fY, 0.0f, 0.0f, TextResource_t(0), spCommand, eID)
{
    // Without Init: the standard images never replace the given ones.
    ClearImages();
    // The other constructors get their name from Init, so it is set by hand here.
    SetStreamName(Zt_String("GUIButton"));
    SetImages(eNormal, ePressed, eHighlighted, eGrayedOut, eFocused);
    // The base was built with a size of 0 by 0; the button now takes the size of its normal image,
    // so an image of 64 by 32 gives a button of 64 by 32.
    SetWidth(static_cast<float>(Gfx().GetImgWidth(m_eNormal)));
    SetHeight(static_cast<float>(Gfx().GetImgHeight(m_eNormal)));
    m_eBlitType = BLIT_NINEPATCH;
}

CGUIButton::CGUIButton(const CGUIButton& kOther) : CGUIBaseButton(kOther)
{
    ClearImages();
    Init();
    // Replaces what Init stored: where an ID differs, the standard image is freed and the source's
    // image requested. The copy thus holds requests of its own, and either button can be destroyed
    // first.
    SetImages(kOther.m_eNormal, kOther.m_ePressed, kOther.m_eHighlighted, kOther.m_eGrayedOut,
              kOther.m_eFocused);
}

CGUIButton& CGUIButton::operator=(const CGUIButton& kOther)
{
    if (this != &kOther)
    {
        CGUIBaseButton::operator=(kOther);
        // Goes through SetImages instead of copying the fields, so that the old images are given
        // back and the new ones requested.
        SetImages(kOther.m_eNormal, kOther.m_ePressed, kOther.m_eHighlighted, kOther.m_eGrayedOut,
                  kOther.m_eFocused);
        m_kNinePatch = kOther.m_kNinePatch;
    }
    return *this;
}

CGUIButton::~CGUIButton()
{
    DeInit();
}

// Zeroes the IDs without freeing them, so it suits only a button that holds no requests yet. The
// constructors are its only callers.
void CGUIButton::ClearImages()
{
    m_eNormal = m_eHighlighted = m_ePressed = m_eGrayedOut = m_eFocused = ImageResource_t(0);
    m_kNinePatch = CGUINinePatch();
    m_eBlitType = BLIT_NINEPATCH;
    m_kBlitRect = CGUIRect();
}

void CGUIButton::Init()
{
    // With the property off, the stored images stay as they are; in a new button they are all 0.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
    SetStreamName(Zt_String("GUIButton"));
    m_eBlitType = BLIT_NINEPATCH;
    // Needed when the standard images are off; otherwise SetImages has already done it.
    SetBlitRectFromNormal();
}

// Makes the manual rectangle the size of the normal image, relative to the button's top left
// corner. An image of 48 by 20 gives (0, 0, 48, 20); without a normal image the rectangle is empty
// and the graphics wrapper is not asked.
void CGUIButton::SetBlitRectFromNormal()
{
    if (m_eNormal == ImageResource_t(0))
    {
        m_kBlitRect = CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    m_kBlitRect = CGUIRect(0.0f, 0.0f, static_cast<float>(Gfx().GetImgWidth(m_eNormal)),
                           static_cast<float>(Gfx().GetImgHeight(m_eNormal)));
}

// Gives back one request per field, so an image used for two states is freed twice, as it was
// requested twice. Since the IDs stay stored, the fields must be zeroed or refilled before DeInit
// runs again, as ReadFromStream does.
void CGUIButton::DeInit()
{
    for (ImageResource_t eImage : {m_eNormal, m_eHighlighted, m_ePressed, m_eGrayedOut, m_eFocused})
    {
        FreeImage(eImage);
    }
}

// Does not check for requests already made, so it belongs only after all five fields were filled
// with IDs not yet requested.
void CGUIButton::RequestImages()
{
    for (ImageResource_t eImage : {m_eNormal, m_eHighlighted, m_ePressed, m_eGrayedOut, m_eFocused})
    {
        RequestImage(eImage);
    }
}

void CGUIButton::SetImages(const ImageResource_t& eNormal, const ImageResource_t& ePressed,
                           const ImageResource_t& eHighlighted, const ImageResource_t& eGrayedOut,
                           const ImageResource_t& eFocused)
{
    // Copies first: the arguments may be this button's own fields.
    const ImageResource_t aeNew[5] = {eNormal, ePressed, eHighlighted, eGrayedOut, eFocused};
    // Must list the fields in the order of aeNew: pressed comes before highlighted here, the
    // reverse of the order used for streaming.
    ImageResource_t* apeStored[5] = {&m_eNormal, &m_ePressed, &m_eHighlighted, &m_eGrayedOut, &m_eFocused};
    for (unsigned int i = 0; i < 5; ++i)
    {
        // An unchanged ID keeps its request. Changing only the pressed image from 7 to 9 frees 7
        // and requests 9, and leaves the other four alone. Swapping normal A and pressed B frees
        // A, requests B, frees B and requests A, which again leaves one request for each.
        if (*apeStored[i] != aeNew[i])
        {
            FreeImage(*apeStored[i]);
            *apeStored[i] = aeNew[i];
            RequestImage(aeNew[i]);
        }
    }
    // Runs even when no ID has changed, so a rectangle given to SetBlitRect is lost here. Call
    // SetBlitRect after SetImages.
    SetBlitRectFromNormal();
}

void CGUIButton::GetImages(ImageResource_t& reNormal, ImageResource_t& rePressed,
                           ImageResource_t& reHighlighted, ImageResource_t& reGrayedOut,
                           ImageResource_t& reFocused) const
{
    reNormal = m_eNormal;
    rePressed = m_ePressed;
    reHighlighted = m_eHighlighted;
    reGrayedOut = m_eGrayedOut;
    reFocused = m_eFocused;
}

void CGUIButton::SetStandardImages()
{
    SetImages(ceImageButtonNormal, ceImageButtonPressed, ceImageButtonHighlighted, ceImageButtonGrayedOut,
              ceImageButtonFocused);
    // SetImages does not touch the borders. These stay in force for images set later, until
    // SetNinePatch replaces them.
    m_kNinePatch = CGUINinePatch(5, 5, 5, 5);
}

ImageResource_t CGUIButton::ChooseStateImage() const
{
    return ChooseButtonState(*this, m_eNormal, m_ePressed, m_eHighlighted, m_eGrayedOut, m_eFocused);
}

void CGUIButton::PlaceImages(ImageResource_t ePrevious, unsigned char ucPreviousAlpha, bool bWithPrevious,
                             ImageResource_t eCurrent, unsigned char ucCurrentAlpha, bool bBlendAlphas)
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    // The size of the current image is used for the previous one too, so both are given the same
    // place and the same tile grid during a blend.
    const float fIW = static_cast<float>(rkGfx.GetImgWidth(eCurrent));
    const float fIH = static_cast<float>(rkGfx.GetImgHeight(eCurrent));
    switch (m_eBlitType)
    {
    case BLIT_CENTERED:
    {
        // A button at x 20 with width 100 and an image 40 wide gives 20 + (100 - 40) * 0.5 = 50.
        // An image wider than the button gets a negative offset and sticks out equally on both
        // sides: with width 140 it starts at 0.
        const float fLeft = fX + (fW - fIW) * 0.5f;
        const float fTop = fY + (fH - fIH) * 0.5f;
        if (!bBlendAlphas)
        {
            rkGfx.BlitImg(eCurrent, fLeft, fTop);
            break;
        }
        if (bWithPrevious)
        {
            rkGfx.BlitImgExt(ePrevious, fLeft, fTop, fIW, fIH, false, ucPreviousAlpha);
        }
        rkGfx.BlitImgExt(eCurrent, fLeft, fTop, fIW, fIH, false, ucCurrentAlpha);
        break;
    }
    case BLIT_NINEPATCH_RECT:
    case BLIT_NINEPATCH:
    {
        CGUIRect kArea(fX, fY, fX + fW, fY + fH);
        if (m_eBlitType == BLIT_NINEPATCH_RECT)
        {
            // The manual rectangle is relative to the button, so a copy is moved to the screen
            // position. For a button at (100, 200), (10, 5, 60, 25) becomes (110, 205, 160, 225);
            // the stored rectangle stays unchanged.
            kArea = m_kBlitRect;
            kArea.Move(fX, fY);
        }
        // The nine-patch types use the alphas whatever bBlendAlphas says, so a caller that wants
        // no blending must pass 255, as DoDraw does.
        if (bWithPrevious)
        {
            rkGfx.BlitImgNinePatch(ePrevious, kArea, m_kNinePatch, ucPreviousAlpha);
        }
        rkGfx.BlitImgNinePatch(eCurrent, kArea, m_kNinePatch, ucCurrentAlpha);
        break;
    }
    case BLIT_TILED:
    {
        if (!bBlendAlphas)
        {
            TileImage(rkGfx, eCurrent, fX, fY, fW, fH, GetAlpha());
            break;
        }
        CGUIRect kRedraw;
        rkGfx.GetCliprect(kRedraw);
        ForEachTile(fX, fY, fW, fH, fIW, fIH, kRedraw,
                    [&](float fTileX, float fTileY)
                    {
                        // Within each tile the previous image goes first, so that the current one
                        // lies on top.
                        if (bWithPrevious)
                        {
                            rkGfx.BlitImgExt(ePrevious, fTileX, fTileY, fIW, fIH, false, ucPreviousAlpha);
                        }
                        rkGfx.BlitImgExt(eCurrent, fTileX, fTileY, fIW, fIH, false, ucCurrentAlpha);
                    });
        break;
    }
    // SetBlitType does not check its value; one outside the four types draws no image, though
    // DoDraw still prints the label.
    default:
        break;
    }
}

bool CGUIButton::DoDraw()
{
    // No previous image and no blending. The label follows afterwards so that it lies over the
    // image.
    PlaceImages(ImageResource_t(0), 255, false, ChooseStateImage(), 255, false);
    PrintLabel();
    return true;
}

void CGUIButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // Passing false leaves the class ID to the outermost class, so it is written at most once per
    // object.
    CGUIBaseButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIButton");
    // The order from here on is the one ReadFromStream expects for version 4. A change to it needs
    // a new CLASS_VERSION and another branch there.
    rkWriter.WriteImageID(m_eNormal, "ImageIDNormal");
    rkWriter.WriteImageID(m_eHighlighted, "ImageIDHighlighted");
    rkWriter.WriteImageID(m_ePressed, "ImageIDPressed");
    rkWriter.WriteImageID(m_eGrayedOut, "ImageIDGrayedOut");
    rkWriter.WriteImageID(m_eFocused, "ImageIDFocused");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(static_cast<int>(m_eBlitType), "ButtonBlitType");
    rkWriter.WriteCommentTag("ManualLayout");
    rkWriter.WriteFloat(m_kBlitRect.m_fX1, "X");
    rkWriter.WriteFloat(m_kBlitRect.m_fY1, "Y");
    // Size is stored instead of the far corner: (10, 5, 60, 25) is written as 10, 5, 50, 20, and
    // the reader adds position and size again.
    rkWriter.WriteFloat(m_kBlitRect.m_fX2 - m_kBlitRect.m_fX1, "Width");
    rkWriter.WriteFloat(m_kBlitRect.m_fY2 - m_kBlitRect.m_fY1, "Height");
    rkWriter.WriteCommentTag("/ManualLayout");
    rkWriter.WriteCommentTag("/GUIButton");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIButton::ReadFromStream()
{
    DeInit();
    // DeInit leaves the IDs stored. Without this reset, a read that fails later would make the
    // destructor free them a second time.
    m_eNormal = m_eHighlighted = m_ePressed = m_eGrayedOut = m_eFocused = ImageResource_t(0);
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Read IDs are stored and requested together, so that a stream failing half-way
    // leaves no unrequested ID behind for the destructor to free.
    ImageResource_t aeRead[5];
    const auto kStore = [this, &aeRead]()
    {
        m_eNormal = aeRead[0];
        m_eHighlighted = aeRead[1];
        m_ePressed = aeRead[2];
        m_eGrayedOut = aeRead[3];
        m_eFocused = aeRead[4];
        RequestImages();
    };
    // From version 3 on, the base class part comes before the images; in older streams it comes
    // last.
    if (uiVersion >= 3)
    {
        CGUIBaseButton::ReadFromStream();
        rkReader.DeleteCommentTag("GUIButton");
        aeRead[0] = rkReader.ReadImageID("ImageIDNormal");
        aeRead[1] = rkReader.ReadImageID("ImageIDHighlighted");
        aeRead[2] = rkReader.ReadImageID("ImageIDPressed");
        aeRead[3] = rkReader.ReadImageID("ImageIDGrayedOut");
        aeRead[4] = rkReader.ReadImageID("ImageIDFocused");
        m_kNinePatch.ReadFromStream();
        // Version 3 has neither blit type nor manual rectangle, so both keep the values they had
        // before the read.
        if (uiVersion >= 4)
        {
            // The two bounds are the first and last blit type; a type added after BLIT_TILED needs
            // a new upper bound here.
            m_eBlitType = rkReader.ReadChoice("ButtonBlitType", BLIT_CENTERED, BLIT_TILED);
            rkReader.DeleteCommentTag("ManualLayout");
            const float fX = rkReader.ReadFloat("X");
            const float fY = rkReader.ReadFloat("Y");
            const float fW = rkReader.ReadSize("CGUIButton::ReadFromStream:", "Width",
                                               "its image is drawn wrong or not at all");
            const float fH = rkReader.ReadSize("CGUIButton::ReadFromStream:", "Height",
                                               "its image is drawn wrong or not at all");
            m_kBlitRect = CGUIRect(fX, fY, fX + fW, fY + fH);
            rkReader.DeleteCommentTag("/ManualLayout");
        }
        rkReader.DeleteCommentTag("/GUIButton");
        kStore();
        return;
    }
    // Versions 1 and 2 start with the images and name the normal one differently.
    aeRead[0] = rkReader.ReadImageID("ImageIDStandard");
    aeRead[1] = rkReader.ReadImageID("ImageIDHighlighted");
    aeRead[2] = rkReader.ReadImageID("ImageIDPressed");
    aeRead[3] = rkReader.ReadImageID("ImageIDGrayedOut");
    aeRead[4] = rkReader.ReadImageID("ImageIDFocused");
    // All five IDs are known by now, so they are stored before the rest is read. Should a later
    // read fail, the destructor finds IDs that were really requested.
    kStore();
    // Version 1 has no borders; the present ones stay.
    if (uiVersion >= 2)
    {
        m_kNinePatch.ReadFromStream();
    }
    CGUIBaseButton::ReadFromStream();
}
