/*
 * Puts an icon on top of the image button, chosen from five state icons of its own. The icons
 * follow the same rule as the button images: one request for each nonzero stored ID, given back on
 * replacement or in DeInit. Constructors clear the icon fields before anything else, then set
 * position and images. Drawing and streaming call the CGUIButton versions and add the icon's part,
 * in an order that depends on the stream version.
 */
#include "controls/buttons/CGUIIconButton.h"

#include "controls/StateChoice.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

namespace
{
void RequestIcon(ImageResource_t eImage)
{
    if (eImage != ImageResource_t(0))
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RequestImageResource(eImage);
    }
}

void FreeIcon(ImageResource_t eImage)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Without a resource manager there is nothing left to give back, so a button can still be
    // destroyed then.
    if (eImage != ImageResource_t(0) && rkRegistry.HasResourceManager())
    {
        rkRegistry.GetResourceManager().FreeImageResource(eImage);
    }
}
} // namespace

CGUIIconButton::CGUIIconButton() : CGUIButton()
{
    ClearIcons();
    // Five zeros request nothing; the call is made for the alpha and for the name, which replaces
    // the one the CGUIButton constructor set.
    Init(ImageResource_t(0), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0));
}

// Common end of the constructors that take an icon position. The position must be set after
// ClearIcons, which zeroes it; Init leaves it alone.
void CGUIIconButton::InitAt(float fIconX, float fIconY)
{
    ClearIcons();
    SetIconPos(fIconX, fIconY);
    Init(ImageResource_t(0), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0), ImageResource_t(0));
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const float& fIconX,
                               const float& fIconY, const Zt_String& kLabel,
                               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, fX, fY, fWidth, fHeight, kLabel, spCommand, eID)
{
    InitAt(fIconX, fIconY);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& fIconX,
                               const float& fIconY, const Zt_String& kLabel,
                               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect, kLabel, spCommand, eID)
{
    InitAt(fIconX, fIconY);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const float& fX, const float& fY,
                               const float& fWidth, const float& fHeight, const float& fIconX,
                               const float& fIconY, const TextResource_t& eTextID,
                               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, fX, fY, fWidth, fHeight, eTextID, spCommand, eID)
{
    InitAt(fIconX, fIconY);
}

CGUIIconButton::CGUIIconButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const float& fIconX,
                               const float& fIconY, const TextResource_t& eTextID,
                               NSmartPtr::SharedPtr<CGUICommand> spCommand, const ObjectHandle_t& eID)
    : CGUIButton(pkParent, kRect, eTextID, spCommand, eID)
{
    InitAt(fIconX, fIconY);
}

CGUIIconButton::CGUIIconButton(const CGUIIconButton& kOther) : CGUIButton(kOther)
{
    // Without Init: the copy keeps the name its image-button copy gave it.
    ClearIcons();
    // Relies on the icon fields being zeroed first, since SetIconImages frees each stored ID that
    // differs from the new one.
    CopyAttributes(kOther);
}

CGUIIconButton& CGUIIconButton::operator=(const CGUIIconButton& kOther)
{
    if (this != &kOther)
    {
        // Takes over the button images with their requests; the icon part follows separately.
        CGUIButton::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIIconButton::~CGUIIconButton()
{
    // Frees only the icons. The CGUIButton destructor runs next and frees the state images with
    // its own DeInit.
    DeInit();
}

// Forgets the IDs without freeing them, so it may run only while no icon is requested.
void CGUIIconButton::ClearIcons()
{
    m_eIconNormal = m_eIconHighlighted = m_eIconPressed = m_eIconGrayedOut = m_eIconFocused =
        ImageResource_t(0);
    m_fIconX = m_fIconY = 0.0f;
    m_ucIconAlpha = 255;
}

// Stores the new IDs without freeing the old ones, so the icon fields must hold no requests when
// it is called. To change the icons of a button in use, call SetIconImages.
void CGUIIconButton::Init(ImageResource_t eNormal, ImageResource_t ePressed, ImageResource_t eHighlighted,
                          ImageResource_t eGrayedOut, ImageResource_t eFocused)
{
    m_eIconNormal = eNormal;
    m_eIconPressed = ePressed;
    m_eIconHighlighted = eHighlighted;
    m_eIconGrayedOut = eGrayedOut;
    m_eIconFocused = eFocused;
    for (ImageResource_t eIcon : {eNormal, ePressed, eHighlighted, eGrayedOut, eFocused})
    {
        RequestIcon(eIcon);
    }
    m_ucIconAlpha = 255;
    SetStreamName(Zt_String("GUIIconButton"));
}

// The IDs stay stored, so the fields must be zeroed or refilled before a second call, as
// ReadFromStream does.
void CGUIIconButton::DeInit()
{
    for (ImageResource_t eIcon :
         {m_eIconNormal, m_eIconPressed, m_eIconHighlighted, m_eIconGrayedOut, m_eIconFocused})
    {
        FreeIcon(eIcon);
    }
}

void CGUIIconButton::CopyAttributes(const CGUIIconButton& kSource)
{
    // The setter makes requests for this button's own use, so source and copy can be destroyed in
    // either order.
    SetIconImages(kSource.m_eIconNormal, kSource.m_eIconPressed, kSource.m_eIconHighlighted,
                  kSource.m_eIconGrayedOut, kSource.m_eIconFocused);
    SetIconPos(kSource.m_fIconX, kSource.m_fIconY);
    m_ucIconAlpha = kSource.m_ucIconAlpha;
}

void CGUIIconButton::SetIconImages(ImageResource_t eNormal, ImageResource_t ePressed,
                                   ImageResource_t eHighlighted, ImageResource_t eGrayedOut,
                                   ImageResource_t eFocused)
{
    const ImageResource_t aeNew[5] = {eNormal, ePressed, eHighlighted, eGrayedOut, eFocused};
    // The order has to match aeNew, with pressed before highlighted.
    ImageResource_t* apeStored[5] = {&m_eIconNormal, &m_eIconPressed, &m_eIconHighlighted, &m_eIconGrayedOut,
                                     &m_eIconFocused};
    for (unsigned int i = 0; i < 5; ++i)
    {
        // Only changed icons are touched. Setting a grayed out icon 12 where there was none calls
        // FreeIcon with 0, which does nothing, and then requests 12; the other four keep their
        // requests.
        if (*apeStored[i] != aeNew[i])
        {
            FreeIcon(*apeStored[i]);
            *apeStored[i] = aeNew[i];
            RequestIcon(aeNew[i]);
        }
    }
}

void CGUIIconButton::GetIconImages(ImageResource_t& reNormal, ImageResource_t& rePressed,
                                   ImageResource_t& reHighlighted, ImageResource_t& reGrayedOut,
                                   ImageResource_t& reFocused) const
{
    reNormal = m_eIconNormal;
    rePressed = m_eIconPressed;
    reHighlighted = m_eIconHighlighted;
    reGrayedOut = m_eIconGrayedOut;
    reFocused = m_eIconFocused;
}

bool CGUIIconButton::DoDraw()
{
    // Draws state image and label first, so the icon lies over both.
    CGUIButton::DoDraw();
    const ImageResource_t eIcon = ChooseButtonState(*this, m_eIconNormal, m_eIconPressed, m_eIconHighlighted,
                                                    m_eIconGrayedOut, m_eIconFocused);
    // No icon for this state: the button is already drawn, so this counts as a normal draw.
    if (eIcon == ImageResource_t(0))
    {
        return true;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The icon position is an offset from the button's top left corner: a button at (100, 50) with
    // an icon position of (8, 4) draws at (108, 54). The icon keeps its own size, and
    // m_ucIconAlpha affects neither button image nor label.
    rkGfx.BlitImgExt(eIcon, GetCurrentAbsXPos() + m_fIconX, GetCurrentAbsYPos() + m_fIconY,
                     static_cast<float>(rkGfx.GetImgWidth(eIcon)),
                     static_cast<float>(rkGfx.GetImgHeight(eIcon)), false, m_ucIconAlpha);
    return true;
}

void CGUIIconButton::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    // The button's part comes first and without a class ID, which the header above has already
    // dealt with.
    CGUIButton::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIIconButton");
    rkWriter.WriteFloat(m_fIconX, "IconPosX");
    rkWriter.WriteFloat(m_fIconY, "IconPosY");
    // These IDs go in the order normal, highlighted, pressed, grayed out, focused, and
    // ReadFromStream must take them in the same order.
    rkWriter.WriteImageID(m_eIconNormal, "IconIDNormal");
    rkWriter.WriteImageID(m_eIconHighlighted, "IconIDHighlighted");
    rkWriter.WriteImageID(m_eIconPressed, "IconIDPressed");
    rkWriter.WriteImageID(m_eIconGrayedOut, "IconIDGrayedOut");
    rkWriter.WriteImageID(m_eIconFocused, "IconIDFocussed");
    rkWriter.WriteInt(static_cast<int>(m_ucIconAlpha), "IconAlpha");
    rkWriter.WriteCommentTag("/GUIIconButton");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIIconButton::ReadFromStream()
{
    DeInit();
    // DeInit has freed these IDs but not forgotten them; if a read below fails, the destructor
    // must find zeros.
    m_eIconNormal = m_eIconHighlighted = m_eIconPressed = m_eIconGrayedOut = m_eIconFocused =
        ImageResource_t(0);
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Locals take the IDs while reading; both branches fill all five before they are used.
    ImageResource_t eNormal, eHighlighted, ePressed, eGrayedOut, eFocused;
    // This is the version of the icon part alone; CGUIButton::ReadFromStream reads a header with
    // its own version.
    if (uiVersion >= 3)
    {
        CGUIButton::ReadFromStream();
        rkReader.DeleteCommentTag("GUIIconButton");
        m_fIconX = rkReader.ReadFloat("IconPosX");
        m_fIconY = rkReader.ReadFloat("IconPosY");
        eNormal = rkReader.ReadImageID("IconIDNormal");
        eHighlighted = rkReader.ReadImageID("IconIDHighlighted");
        ePressed = rkReader.ReadImageID("IconIDPressed");
        eGrayedOut = rkReader.ReadImageID("IconIDGrayedOut");
        eFocused = rkReader.ReadImageID("IconIDFocussed");
        m_ucIconAlpha = rkReader.ReadIntAs<unsigned char>("IconAlpha");
        rkReader.DeleteCommentTag("/GUIIconButton");
    }
    else
    {
        m_fIconX = rkReader.ReadFloat("IconPosX");
        m_fIconY = rkReader.ReadFloat("IconPosY");
        // Streams before version 3 use other tag names and another order: pressed, normal,
        // focused, grayed out, highlighted.
        ePressed = rkReader.ReadImageID("IconPressed");
        eNormal = rkReader.ReadImageID("IconNormal");
        eFocused = rkReader.ReadImageID("IconFocussed");
        eGrayedOut = rkReader.ReadImageID("IconGreyedOut");
        eHighlighted = rkReader.ReadImageID("IconHighlighted");
        m_ucIconAlpha = rkReader.ReadIntAs<unsigned char>("IconAlpha");
        // Here the button part follows the icon part. The icon IDs are still held in locals, so a
        // failure in this call leaves no unrequested icon for the destructor to free.
        CGUIButton::ReadFromStream();
    }
    // Stored and requested together: a failed read leaves nothing unbalanced.
    m_eIconNormal = eNormal;
    m_eIconHighlighted = eHighlighted;
    m_eIconPressed = ePressed;
    m_eIconGrayedOut = eGrayedOut;
    m_eIconFocused = eFocused;
    for (ImageResource_t eIcon : {eNormal, eHighlighted, ePressed, eGrayedOut, eFocused})
    {
        // One request per field, so an icon used for several states is requested once for each,
        // just as DeInit frees it.
        RequestIcon(eIcon);
    }
}
