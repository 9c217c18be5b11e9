#pragma once

#include "core/CGUIRect.h"
#include "resources/CGUINinePatch.h"
#include "core/ResourceIDs.h"

class CGUIObject;

// The ten box images of an image check box or radio button, selected and not
// selected by state, with one resource-manager request held per stored ID.
class CCheckImageSet
{
public:
    enum State_t : unsigned int
    {
        STATE_NORMAL = 0,
        STATE_HIGHLIGHTED = 1,
        STATE_PRESSED = 2,
        STATE_GRAYEDOUT = 3,
        STATE_FOCUSSED = 4
    };

    // Tags of one stream layout: the ten IDs, selected first, each in state order.
    struct Tags_t
    {
        const char* apcCurrent[10];
        const char* apcOld[10]; // older versions, in their own order (see ReadOld)
    };

    CCheckImageSet();

    // Frees all ten, stores the new ones, requests all ten, whether changed or not.
    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    // Takes the other set's ten IDs through SetImages; the borders stay.
    void CopyImages(const CCheckImageSet& kOther);
    // Frees the stored IDs; they stay stored.
    void Free() const;
    // Forgets the stored IDs without freeing them.
    void Clear();
    ImageResource_t Get(bool bSelected, State_t eState) const
    {
        return m_aeImages[bSelected ? 0 : 1][eState];
    }
    // By state: pressed, highlighted, focussed, grayed out, normal.
    ImageResource_t Choose(const CGUIObject& rkObject, bool bSelected) const;
    // Blits the chosen image as a nine-patch into the box.
    void Draw(const CGUIObject& rkObject, bool bSelected, const CGUIRect& kBox) const;

    // The comment-tag block's inside: ten IDs and, from nine-patch versions on, the borders.
    void Write(const Tags_t& kTags);
    // Reads the ten IDs (with the borders when asked) and requests them.
    void Read(const Tags_t& kTags, bool bNinePatch);
    // The ten IDs in the old order: selected focussed, highlighted, pressed, normal,
    // grayed out, then not selected alike; requests them.
    void ReadOld(const Tags_t& kTags);

    CGUINinePatch m_kNinePatch;

private:
    void Request() const;

    // [0] selected, [1] not selected; by State_t.
    ImageResource_t m_aeImages[2][5];
};
