#pragma once

#include "core/ResourceIDs.h"
#include "zt/Zt_TArray.h"

// An ordered list of image IDs that holds one resource request per entry, as the
// animated image and the image stack keep their pictures.
class CGUIImageFrames
{
public:
    CGUIImageFrames() {}
    ~CGUIImageFrames() { FreeAll(); }

    unsigned int GetCount() const { return m_kFrames.GetQuantity(); }
    // 0 past the end.
    ImageResource_t Get(unsigned int uiIndex) const
    {
        return uiIndex < m_kFrames.GetQuantity() ? m_kFrames[uiIndex] : ImageResource_t(0);
    }
    const Zt_TArray<ImageResource_t>& GetList() const { return m_kFrames; }

    // Requests the new entries before the old ones are freed, so that an image in
    // both lists stays loaded.
    void Set(const Zt_TArray<ImageResource_t>& kFrames);
    // Frees every request and empties the list.
    void FreeAll();
    // Forgets the entries without freeing their requests.
    void Forget() { m_kFrames.SetQuantity(0, false); }

    // The block "Images", "NumberOfImages", one "ImageID" per entry, "/Images". The
    // list grows as the IDs are read and each is requested at once, so a failed read
    // leaves only held entries; a negative count fails as a streaming error.
    void ReadFromStream();
    void WriteToStream() const;

private:
    CGUIImageFrames(const CGUIImageFrames&) = delete;
    CGUIImageFrames& operator=(const CGUIImageFrames&) = delete;

    Zt_TArray<ImageResource_t> m_kFrames;
};
