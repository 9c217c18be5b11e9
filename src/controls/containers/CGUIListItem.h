/*
 * Declares a text field that acts as one row of a list box and carries what the selected state
 * needs: a flag, a second colour and two icons. Membership is not stored: the owning list box is
 * looked up through the parents whenever it is needed, so it cannot disagree with the tree.
 * Copying takes over the look and the selected state and acquires separate image references.
 */
#pragma once

#include "controls/text/CGUITextField.h"

class CGUIListBox;

// One row of a list box: a text field with a selected state, a selection colour that
// replaces the background while selected, and an icon per state.
class CGUIListItem : public CGUITextField
{
public:
    static constexpr int CONTROL_CLASS_ID = -34;
    static constexpr unsigned int CLASS_VERSION = 3;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 0;
    // Slot 0 is the background that DoDraw replaces for a selected row, so this colour needs a
    // slot of its own.
    static constexpr unsigned int INDEX_COLOR_SELECTED = 1;

    CGUIListItem();
    CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const Zt_String& kText,
                 const bool& bMultiLine, const float& fIconX, const float& fIconY,
                 const ImageResource_t& eBackground, const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkListBox, const CGUIRect& kRect, const TextResource_t& eText,
                 const bool& bMultiLine, const float& fIconX, const float& fIconY,
                 const ImageResource_t& eBackground, const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkListBox, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, const Zt_String& kText, const bool& bMultiLine, const float& fIconX,
                 const float& fIconY, const ImageResource_t& eBackground, const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkListBox, const float& fX, const float& fY, const float& fWidth,
                 const float& fHeight, const TextResource_t& eText, const bool& bMultiLine,
                 const float& fIconX, const float& fIconY, const ImageResource_t& eBackground,
                 const ObjectHandle_t& eID);
    CGUIListItem(const CGUIListItem& kOther);
    CGUIListItem& operator=(const CGUIListItem& kOther);
    ~CGUIListItem() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void SetParent(CGUICompositeObject* pkParent) override;
    bool DoDraw() override;

    void Init(CGUIListBox* pkListBox, const float& fIconX, const float& fIconY);
    // Gives back both icon references and clears the IDs; it does not take the item out of its
    // list box.
    void DeInit();
    void SetSelected(const bool& bSelected);
    bool IsSelected() const { return m_bSelected; }
    void SetSelectedColor(const unsigned int& uiColor);
    void SetSelectedColor(const GlobalProperty_t& eProperty);
    unsigned int GetSelectedColor() const;
    void SetIconPos(const float& fX, const float& fY);
    void GetIconPos(float& fX, float& fY) const;
    void SetIconImages(const ImageResource_t& eNormal, const ImageResource_t& eSelected);
    void GetIconImages(ImageResource_t& eNormal, ImageResource_t& eSelected) const;
    // Covers only what this class adds. Text and the rest of the base state are left to the base
    // class's copy operations.
    void CopyAttributes(const CGUIListItem& kOther);

private:
    // The list box whose scrolled container holds the item, if any.
    CGUIListBox* OwningListBox() const;

    // Set before Init runs: a list box given to the constructor already sees the item.
    bool m_bSelected = false;
    // A nonzero ID is a reference this item must free, so change it through SetIconImages rather
    // than by plain assignment.
    ImageResource_t m_eIconNormal = ImageResource_t(0);
    ImageResource_t m_eIconSelected = ImageResource_t(0);
    // Offset from the row's top left corner, so the icon moves along with the row.
    float m_fIconX = 0.0f;
    float m_fIconY = 0.0f;
};
