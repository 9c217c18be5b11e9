/*
 * Implements a text row that belongs to a list box, draws itself differently while selected, and
 * saves and loads its state. The row does not attach itself to a parent: constructors and
 * SetParent hand it to the list box's AddItem, and the destructor finds the same list box again by
 * walking up the parents. Each icon ID it holds stands for one reference at the resource manager,
 * so changing, copying, loading and destroying all pair a request with a free. The selection
 * colour sits in a colour slot of its own and is lent to the background slot only while a selected
 * row is being drawn.
 */
#include "controls/containers/CGUIListItem.h"

#include "controls/containers/CGUIListBox.h"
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

// Gives 0 when no property store is registered, so an item can be built before the global colours
// exist.
unsigned int PropertyColor(GlobalProperty_t eProperty)
{
    return Registry().HasProperties() ? Registry().GetProperties().GetGlobalColorProperty(eProperty) : 0u;
}

// Moves one reference from the old image to the new one. The early return matters: freeing and
// requesting the same image could drop its last reference in between.
void SwapImage(ImageResource_t& rkHeld, const ImageResource_t& eNew)
{
    if (rkHeld == eNew)
    {
        return;
    }
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.FreeImageResource(rkHeld);
    rkHeld = eNew;
    rkResources.RequestImageResource(eNew);
}
} // namespace

CGUIListItem::CGUIListItem() : CGUITextField()
{
    Init(nullptr, 0.0f, 0.0f);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const Zt_String& kText,
                           const bool& bMultiLine, const float& fIconX, const float& fIconY,
                           const ImageResource_t& eBackground, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, kRect, kText, bMultiLine, eBackground, eID)
{
    Init(pkListBox, fIconX, fIconY);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const TextResource_t& eText,
                           const bool& bMultiLine, const float& fIconX, const float& fIconY,
                           const ImageResource_t& eBackground, const ObjectHandle_t& eID)
    : CGUITextField(nullptr, kRect, eText, bMultiLine, eBackground, eID)
{
    Init(pkListBox, fIconX, fIconY);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const float& fX, const float& fY, const float& fWidth,
                           const float& fHeight, const Zt_String& kText, const bool& bMultiLine,
                           const float& fIconX, const float& fIconY, const ImageResource_t& eBackground,
                           const ObjectHandle_t& eID)
    : CGUITextField(nullptr, fX, fY, fWidth, fHeight, kText, bMultiLine, eBackground, eID)
{
    Init(pkListBox, fIconX, fIconY);
}

CGUIListItem::CGUIListItem(CGUIListBox* pkListBox, const float& fX, const float& fY, const float& fWidth,
                           const float& fHeight, const TextResource_t& eText, const bool& bMultiLine,
                           const float& fIconX, const float& fIconY, const ImageResource_t& eBackground,
                           const ObjectHandle_t& eID)
    : CGUITextField(nullptr, fX, fY, fWidth, fHeight, eText, bMultiLine, eBackground, eID)
{
    Init(pkListBox, fIconX, fIconY);
}

// Init gets no list box, so it adds the copy to none; the caller has to do that. It must run
// before CopyAttributes, because it resets the icons, their position and the selected state.
CGUIListItem::CGUIListItem(const CGUIListItem& kOther) : CGUITextField(kOther)
{
    Init(nullptr, 0.0f, 0.0f);
    CopyAttributes(kOther);
}

CGUIListItem& CGUIListItem::operator=(const CGUIListItem& kOther)
{
    if (this != &kOther)
    {
        CGUIBaseTextField::operator=(kOther);
        CopyAttributes(kOther);
    }
    return *this;
}

CGUIListItem::~CGUIListItem()
{
    // The list box must not keep a pointer to a dying row.
    CGUIListBox* pkListBox = OwningListBox();
    // The walk up to the list box still works here, since the base classes are not destroyed until
    // this body has ended.
    if (pkListBox != nullptr)
    {
        pkListBox->ForgetItem(this);
    }
    DeInit();
}

// Meant for a freshly built item: the icon IDs are set to 0 without being freed, so a second call
// on an item with icons would lose their references. Joining the list box comes first, and a
// selected state set during AddItem is cleared again below.
void CGUIListItem::Init(CGUIListBox* pkListBox, const float& fIconX, const float& fIconY)
{
    if (pkListBox != nullptr)
    {
        pkListBox->AddItem(this, true);
    }
    m_bSelected = false;
    m_fIconX = fIconX;
    m_fIconY = fIconY;
    m_eIconNormal = ImageResource_t(0);
    m_eIconSelected = ImageResource_t(0);
    SetFocussable(true);
    AddColorProperty(INDEX_COLOR_SELECTED, false, PropertyColor(cePropNormalColor), GlobalProperty_t(0));
    SetStreamName(Zt_String("GUIListItem"));
}

// Zeroing the IDs allows a repeated call, as when an item is loaded and later destroyed, without
// giving the same reference back twice. The resource manager may already be gone at shutdown,
// hence the check.
void CGUIListItem::DeInit()
{
    if (Registry().HasResourceManager())
    {
        CGUIResourceManager& rkResources = Registry().GetResourceManager();
        rkResources.FreeImageResource(m_eIconNormal);
        rkResources.FreeImageResource(m_eIconSelected);
    }
    m_eIconNormal = ImageResource_t(0);
    m_eIconSelected = ImageResource_t(0);
}

// The list box is three levels up: item, scrolled container, clipper, list box. A missing level or
// another kind of control gives null. So does a list box whose own destructor has finished and
// whose bases are being destroyed, because the cast then no longer sees a CGUIListBox.
CGUIListBox* CGUIListItem::OwningListBox() const
{
    const CGUICompositeObject* pkContainer = GetParent();
    const CGUICompositeObject* pkClipper = pkContainer != nullptr ? pkContainer->GetParent() : nullptr;
    return pkClipper != nullptr ? dynamic_cast<CGUIListBox*>(pkClipper->GetParent()) : nullptr;
}

void CGUIListItem::SetSelected(const bool& bSelected)
{
    if (m_bSelected != bSelected)
    {
        m_bSelected = bSelected;
        InvalidateArea();
    }
}

void CGUIListItem::SetSelectedColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_SELECTED, uiColor);
}

void CGUIListItem::SetSelectedColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_SELECTED, eProperty);
}

unsigned int CGUIListItem::GetSelectedColor() const
{
    return GetColorValue(INDEX_COLOR_SELECTED);
}

void CGUIListItem::SetIconPos(const float& fX, const float& fY)
{
    m_fIconX = fX;
    m_fIconY = fY;
}

void CGUIListItem::GetIconPos(float& fX, float& fY) const
{
    fX = m_fIconX;
    fY = m_fIconY;
}

// Each slot holds its own reference, so one image used for both states is requested twice and
// later freed twice.
void CGUIListItem::SetIconImages(const ImageResource_t& eNormal, const ImageResource_t& eSelected)
{
    SwapImage(m_eIconNormal, eNormal);
    SwapImage(m_eIconSelected, eSelected);
}

void CGUIListItem::GetIconImages(ImageResource_t& eNormal, ImageResource_t& eSelected) const
{
    eNormal = m_eIconNormal;
    eSelected = m_eIconSelected;
}

void CGUIListItem::CopyAttributes(const CGUIListItem& kOther)
{
    SetIconImages(kOther.m_eIconNormal, kOther.m_eIconSelected);
    SetIconPos(kOther.m_fIconX, kOther.m_fIconY);
    // Copies the colour as it is at this moment; if the source slot follows a global colour, the
    // copy does not follow it through this call.
    AddColorProperty(INDEX_COLOR_SELECTED, false, kOther.GetSelectedColor(), GlobalProperty_t(0));
    SetSelected(kOther.m_bSelected);
}

// Accepts the list box itself or its scrolled container, whose grandparent is the list box. Either
// way AddItem does the placing. Null and any other parent are ignored, so this cannot be used to
// detach a row.
void CGUIListItem::SetParent(CGUICompositeObject* pkParent)
{
    if (pkParent == nullptr)
    {
        return;
    }
    CGUIListBox* pkListBox = dynamic_cast<CGUIListBox*>(pkParent);
    if (pkListBox == nullptr && pkParent->GetParent() != nullptr)
    {
        pkListBox = dynamic_cast<CGUIListBox*>(pkParent->GetParent()->GetParent());
    }
    if (pkListBox != nullptr)
    {
        pkListBox->AddItem(this, true);
    }
}

// A selected row borrows background slot 0 for the base class's drawing, so the colour must be put
// back right after it and before anything else reads the slot.
bool CGUIListItem::DoDraw()
{
    ImageResource_t eIcon = m_eIconNormal;
    if (m_bSelected)
    {
        // Restored as it was, so a slot bound to a global colour stays bound.
        const ColorValue_t kBackground = GetColorProperty(0);
        SetColorProperty(0, GetSelectedColor());
        CGUITextField::DoDraw();
        SetColorProperty(0, kBackground);
        eIcon = m_eIconSelected;
    }
    else
    {
        CGUITextField::DoDraw();
    }
    // ID 0 means no icon for this state. Otherwise the offset counts from the row's corner: a row
    // at (100, 40) with icon position (4, 2) draws it at (104, 42).
    if (static_cast<int>(eIcon) != 0)
    {
        Registry().GetGfxWrap().BlitImg(eIcon, GetCurrentAbsXPos() + m_fIconX,
                                        GetCurrentAbsYPos() + m_fIconY);
    }
    return false;
}

void CGUIListItem::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(CLASS_VERSION, OLDEST_CLASS_VERSION);
    // The images held so far must be freed before the reads below overwrite their IDs.
    DeInit();
    const auto ReadOwn = [&]()
    {
        m_bSelected = rkReader.ReadBool("Selected");
        if (uiVersion >= 3)
        {
            SetColorProperty(INDEX_COLOR_SELECTED, rkReader.ReadColor("SelectedColor"));
        }
        else
        {
            SetColorProperty(INDEX_COLOR_SELECTED, rkReader.ReadHex("SelectedColor"));
        }
        m_fIconX = rkReader.ReadFloat("RelXPosIcon");
        m_fIconY = rkReader.ReadFloat("RelYPosIcon");
        m_eIconSelected = rkReader.ReadImageID("IconSelected");
        m_eIconNormal = rkReader.ReadImageID("IconNormal");
    };
    // Versions 0 and 1 stored the row's own fields ahead of the text field's, later ones behind
    // them and between tags. The colour format changed separately: version 2 has the new order but
    // still a hex colour, version 3 has both changes.
    if (uiVersion < 2)
    {
        ReadOwn();
        CGUITextField::ReadFromStream();
    }
    else
    {
        CGUITextField::ReadFromStream();
        rkReader.DeleteCommentTag("GUIListItem");
        ReadOwn();
        rkReader.DeleteCommentTag("/GUIListItem");
    }
    // Reading yields bare IDs, so the references that DeInit will give back are taken here.
    CGUIResourceManager& rkResources = Registry().GetResourceManager();
    rkResources.RequestImageResource(m_eIconSelected);
    rkResources.RequestImageResource(m_eIconNormal);
}

// Writes the newest layout only. Fields must stay in the order ReadOwn takes them, with the
// selected icon before the normal one; a change of layout needs a new CLASS_VERSION and a branch
// in the reader.
void CGUIListItem::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, CONTROL_CLASS_ID, CLASS_VERSION);
    CGUITextField::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("GUIListItem");
    rkWriter.WriteBool(m_bSelected, "Selected");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTED), "SelectedColor");
    rkWriter.WriteFloat(m_fIconX, "RelXPosIcon");
    rkWriter.WriteFloat(m_fIconY, "RelYPosIcon");
    rkWriter.WriteImageID(m_eIconSelected, "IconSelected");
    rkWriter.WriteImageID(m_eIconNormal, "IconNormal");
    rkWriter.WriteCommentTag("/GUIListItem");
    WriteStreamingFooter(bWriteClassID);
}
