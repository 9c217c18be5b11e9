/*
 * Draws a linear slider from a background image and a knob image per state, and keeps the image
 * references it holds balanced. SetImages exchanges a whole set of images, ReadFromStream does so
 * around the stream reads, and the destructor gives the last set back through DeInit. Both ways of
 * replacing images also take the knob size from the normal knob image. DoDraw paints the
 * background first, then the knob at the rectangle the base class computes, which it leaves in
 * m_kKnobRect in absolute coordinates.
 */
#include "controls/values/CGUISlider.h"

#include "controls/StateChoice.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/GUIServices.h"
#include "resources/CGUIProperties.h"
#include "resources/CGUIResourceManager.h"
#include "resources/GlobalPropertyIDs.h"
#include "wrappers/CGfxWrap.h"

using GUIServices::Gfx;
using GUIServices::Resources;

CGUISlider::CGUISlider() : CGUIBaseSlider()
{
    ImageDefaults();
}

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                       const float& fHeight, const int& iValue, const int& iMinimum, const int& iMaximum,
                       const unsigned int& uiStep, const CGUIRange::Base_t& eBase,
                       const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, fX, fY, fWidth, fHeight, iValue, iMinimum, iMaximum, uiStep, eBase,
                     eOrientation, eID)
{
    ImageDefaults();
}

CGUISlider::CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue,
                       const int& iMinimum, const int& iMaximum, const unsigned int& uiStep,
                       const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                       const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, kRect, iValue, iMinimum, iMaximum, uiStep, eBase, eOrientation, eID)
{
    ImageDefaults();
}

CGUISlider::CGUISlider(const CGUISlider& kOther) : CGUIBaseSlider(kOther)
{
    // The image fields still hold 0 from their initialisers here, so the old set that SetImages
    // frees holds none of the source's images.
    CopyImageAttributes(kOther);
}

CGUISlider& CGUISlider::operator=(const CGUISlider& kOther)
{
    if (this != &kOther)
    {
        // The base part goes first, so that the knob size SetImages takes from the copied images
        // is the one that stands at the end.
        CGUIBaseSlider::operator=(kOther);
        CopyImageAttributes(kOther);
    }
    return *this;
}

CGUISlider::~CGUISlider()
{
    DeInit();
}

void CGUISlider::ImageDefaults()
{
    SetStreamName(Zt_String("GUISlider"));
    m_bStretch = false;
    m_fBackgroundMargin = 0.0f;
    // Must come before SetStandardImages: SetImages frees whatever IDs the fields hold.
    m_eBackground = m_eKnobNormal = m_eKnobHighlighted = m_eKnobPressed = m_eKnobGrayedOut =
        ImageResource_t(0);
    // Without this property the slider starts with all images at 0 and the knob size stays as the
    // base constructor left it.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(cePropStandardImages))
    {
        SetStandardImages();
    }
    m_kNinePatch = CGUINinePatch();
}

void CGUISlider::CopyImageAttributes(const CGUISlider& kSource)
{
    // Goes through SetImages rather than copying the IDs, so that this slider holds references of
    // its own and each of the two can free its set without regard to the other.
    SetImages(kSource.m_eBackground, kSource.m_eKnobNormal, kSource.m_eKnobHighlighted,
              kSource.m_eKnobPressed, kSource.m_eKnobGrayedOut);
    m_kNinePatch = kSource.m_kNinePatch;
    m_fBackgroundMargin = kSource.m_fBackgroundMargin;
    m_bStretch = kSource.m_bStretch;
}

// The normal image alone sets the size, so the knob keeps its size when its state changes. Call it
// once that image has been requested.
void CGUISlider::ApplyKnobImageSize()
{
    SetKnobSizeVertical(static_cast<float>(Gfx().GetImgHeight(m_eKnobNormal)));
    SetKnobSizeHorizontal(static_cast<float>(Gfx().GetImgWidth(m_eKnobNormal)));
}

void CGUISlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                           const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                           const ImageResource_t& eKnobGrayedOut)
{
    // Copies first: the arguments may be this slider's own fields.
    const ImageResource_t aeNew[5] = {eBackground, eKnobNormal, eKnobHighlighted, eKnobPressed,
                                      eKnobGrayedOut};
    const ImageResource_t aeOld[5] = {m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed,
                                      m_eKnobGrayedOut};
    // The new images are requested before the old ones are freed. An image that is in both sets,
    // as when only the knob changes, therefore never loses its last reference in between.
    for (const ImageResource_t eImage : aeNew)
    {
        Resources().RequestImageResource(eImage);
    }
    // Measured from the new ID, because m_eKnobNormal still names the old image at this point;
    // ApplyKnobImageSize would read the wrong one.
    SetKnobSizeVertical(static_cast<float>(Gfx().GetImgHeight(aeNew[1])));
    SetKnobSizeHorizontal(static_cast<float>(Gfx().GetImgWidth(aeNew[1])));
    for (const ImageResource_t eImage : aeOld)
    {
        Resources().FreeImageResource(eImage);
    }
    // The fields change last, so a request that throws leaves them naming the old set.
    m_eBackground = aeNew[0];
    m_eKnobNormal = aeNew[1];
    m_eKnobHighlighted = aeNew[2];
    m_eKnobPressed = aeNew[3];
    m_eKnobGrayedOut = aeNew[4];
}

void CGUISlider::SetStandardImages()
{
    // The standard set has no grayed-out knob, so that ID is 0.
    SetImages(ceImageSliderBackground, ceImageSliderKnobNormal, ceImageSliderKnobHighlighted,
              ceImageSliderKnobPressed, ImageResource_t(0));
}

void CGUISlider::SetStretchImages(const bool& bStretch)
{
    if (bStretch != m_bStretch)
    {
        m_bStretch = bStretch;
        InvalidateArea();
    }
}

// Gives back the five references but leaves the IDs in the fields. A caller that goes on using the
// slider has to overwrite them, as ReadFromStream does, or the destructor would free them a second
// time.
void CGUISlider::DeInit()
{
    ImageResource_t* apeImages[5] = {&m_eBackground, &m_eKnobNormal, &m_eKnobHighlighted, &m_eKnobPressed,
                                     &m_eKnobGrayedOut};
    // A slider can outlive the resource manager at shutdown; there is nothing left to give the
    // images back to then.
    if (!CGUIComponentManager::GetInstance().HasResourceManager())
    {
        return;
    }
    for (ImageResource_t* peImage : apeImages)
    {
        Resources().FreeImageResource(*peImage);
    }
}

// Returns false, with m_kKnobRect untouched, when the orientation is neither horizontal nor
// vertical.
bool CGUISlider::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float fX = GetCurrentAbsXPos();
    const float fY = GetCurrentAbsYPos();
    const float fW = GetCurrentWidth();
    const float fH = GetCurrentHeight();
    const float fM = m_fBackgroundMargin;
    const float fIW = static_cast<float>(rkGfx.GetImgWidth(m_eBackground));
    const float fIH = static_cast<float>(rkGfx.GetImgHeight(m_eBackground));
    if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
    {
        if (m_bStretch)
        {
            rkGfx.BlitImgNinePatch(m_eBackground, CGUIRect(fX + fM, fY, fX + fW - fM, fY + fH), m_kNinePatch,
                                   255);
        }
        else
        {
            // Keeps the image's own height and centres it: with a slider height of 40 and an image
            // height of 10 it starts at fY + 15. The margin comes off both ends, so a width of 200
            // with a margin of 8 leaves 184.
            rkGfx.BlitImgExt(m_eBackground, fX + fM, fY + fH / 2.0f - fIH / 2.0f, fW - 2.0f * fM, fIH, true,
                             255);
        }
    }
    else if (m_eOrientation == CGUICommonEnums::ORIENTATION_VERTICAL)
    {
        if (m_bStretch)
        {
            rkGfx.BlitImgNinePatch(m_eBackground, CGUIRect(fX, fY, fX + fW, fY + fH), m_kNinePatch, 255);
        }
        else
        {
            // The horizontal case with the axes exchanged: centred across the width, with the
            // margin taken off top and bottom.
            rkGfx.BlitImgExt(m_eBackground, fX + fW / 2.0f - fIW / 2.0f, fY + fM, fIW, fH - 2.0f * fM, true,
                             255);
        }
    }
    else
    {
        return false;
    }
    m_kKnobRect = CalculateKnobRect();
    // The computed rectangle is relative to the slider. For a slider at x 10, a knob from 30 to 50
    // moves to 40 to 60.
    m_kKnobRect.Move(fX, fY);
    const ImageResource_t eKnob =
        ChooseByState(*this, m_eKnobNormal, m_eKnobPressed, m_eKnobHighlighted, m_eKnobGrayedOut);
    // Stretching widens the knob across the slider only; its position and length along the sliding
    // axis stay as computed.
    if (m_bStretch)
    {
        if (m_eOrientation == CGUICommonEnums::ORIENTATION_HORIZONTAL)
        {
            m_kKnobRect.m_fY1 = fY;
            m_kKnobRect.m_fY2 = fY + fH;
        }
        else
        {
            m_kKnobRect.m_fX1 = fX;
            m_kKnobRect.m_fX2 = fX + fW;
        }
        // The edges were written directly, so the valid flag has to be worked out again; a slider
        // without height or width makes the rectangle invalid.
        m_kKnobRect.m_bValid = m_kKnobRect.m_fX1 < m_kKnobRect.m_fX2 && m_kKnobRect.m_fY1 < m_kKnobRect.m_fY2;
    }
    rkGfx.BlitImgNinePatch(eKnob, m_kKnobRect, m_kNinePatch, 255);
    return true;
}

void CGUISlider::ReadFromStream()
{
    DeInit();
    // The references are gone, so the fields must not name those images any longer. The zeros also
    // stand for the grayed-out image in streams older than version 3, which do not hold one.
    m_eBackground = m_eKnobNormal = m_eKnobHighlighted = m_eKnobPressed = m_eKnobGrayedOut =
        ImageResource_t(0);
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The order of the reads is the stream format. From version 3 on the base part comes first and
    // the slider's own part lies between comment tags; before that the own part came first and the
    // base part last.
    if (uiVersion >= 3)
    {
        CGUIBaseSlider::ReadFromStream();
        rkReader.DeleteCommentTag("GUISlider");
        m_eBackground = rkReader.ReadImageID("ImageIDBackground");
        m_eKnobNormal = rkReader.ReadImageID("ImageIDKnobNormal");
        m_eKnobHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
        m_eKnobPressed = rkReader.ReadImageID("ImageIDKnobPressed");
        m_eKnobGrayedOut = rkReader.ReadImageID("ImageIDKnobGrayedOut");
        m_fBackgroundMargin = rkReader.ReadFloat("BackgroundMargin");
        // Version 3 has no such entry, and m_bStretch then keeps its present value.
        if (uiVersion >= 4)
        {
            m_bStretch = rkReader.ReadBool("Stretch");
        }
        m_kNinePatch.ReadFromStream();
        rkReader.DeleteCommentTag("/GUISlider");
    }
    else
    {
        m_eBackground = rkReader.ReadImageID("ImageIDBackground");
        m_eKnobNormal = rkReader.ReadImageID("ImageIDKnobNormal");
        m_eKnobHighlighted = rkReader.ReadImageID("ImageIDKnobHighlighted");
        m_eKnobPressed = rkReader.ReadImageID("ImageIDKnobPressed");
        m_fBackgroundMargin = rkReader.ReadFloat("BackgroundMargin");
        // Version 1 holds no nine-patch data, so m_kNinePatch stays as it is.
        if (uiVersion == 2)
        {
            m_kNinePatch.ReadFromStream();
        }
        CGUIBaseSlider::ReadFromStream();
    }
    // Reading only stored the IDs. These requests take the references that DeInit gives back
    // later.
    for (const ImageResource_t eImage :
         {m_eBackground, m_eKnobNormal, m_eKnobHighlighted, m_eKnobPressed, m_eKnobGrayedOut})
    {
        Resources().RequestImageResource(eImage);
    }
    // Comes after both the base part and the requests, so that the loaded normal image decides the
    // knob size.
    ApplyKnobImageSize();
}

// Writes the layout that ReadFromStream expects for CLASS_VERSION. An entry added, dropped or
// moved here needs a new version number and a matching branch there.
void CGUISlider::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUIBaseSlider::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUISlider");
    rkWriter.WriteImageID(m_eBackground, "ImageIDBackground");
    rkWriter.WriteImageID(m_eKnobNormal, "ImageIDKnobNormal");
    rkWriter.WriteImageID(m_eKnobHighlighted, "ImageIDKnobHighlighted");
    rkWriter.WriteImageID(m_eKnobPressed, "ImageIDKnobPressed");
    rkWriter.WriteImageID(m_eKnobGrayedOut, "ImageIDKnobGrayedOut");
    rkWriter.WriteFloat(m_fBackgroundMargin, "BackgroundMargin");
    rkWriter.WriteBool(m_bStretch, "Stretch");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag("/GUISlider");
    WriteStreamingFooter(bWriteClassID);
}
