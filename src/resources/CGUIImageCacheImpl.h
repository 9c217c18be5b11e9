#pragma once

#include "resources/CGUIImageCache.h"

class CGUIStreamReader;

class CGUIImageCacheImpl : public CGUIImageCache
{
public:
    // Both policies may be null; the cache then has no lists and does nothing.
    CGUIImageCacheImpl(unsigned int uiLimit, CGUIImageCacheReplacementPolicy* pkUsedPolicy,
                       CGUIImageCacheReplacementPolicy* pkFreePolicy);
    // Evicts what the policies allow, then deletes them.
    ~CGUIImageCacheImpl() override;

    bool ReadCacheSettingsFromFile(const Zt_String& kPath) override;
    unsigned int GetCurrentMemoryUsage() override;
    unsigned int GetImageSize(const ImageResource_t& eImage) override;
    bool FreeSpace(unsigned int uiBytes) override;
    bool LoadImg(const Zt_String& kPath, const ImageResource_t& eImage) override;
    bool PreloadImg(const Zt_String& kPath, const ImageResource_t& eImage) override;
    void MarkAsUsed(const ImageResource_t& eImage) override;
    void MarkAsFree(const ImageResource_t& eImage) override;
    bool UnloadSpecificImage(const ImageResource_t& eImage) override;
    void CopyCacheContents(CGUIImageCacheReplacementPolicy* pkFrom,
                           CGUIImageCacheReplacementPolicy* pkTo) override;
    void NotifyImageAccessInternal(const ImageResource_t& eImage) override;

private:
    bool HasLists() const { return m_pkFreeList != nullptr && m_pkUsedList != nullptr; }
    // Loads through the graphics wrapper and makes room as the caller allows; the
    // size of the loaded image, 0 when it is not loaded.
    unsigned int LoadIntoWrapper(const Zt_String& kPath, const ImageResource_t& eImage, bool bMayEvict);
    void AddToUsedList(const ImageResource_t& eImage);
    void AddToFreeList(const ImageResource_t& eImage);
    void RemoveFromUsedList(const ImageResource_t& eImage);
    void RemoveFromFreeList(const ImageResource_t& eImage);
    // Evicts one image; its size, 0 when nothing was evicted.
    unsigned int UnloadImage();
    void ReadSettings(CGUIStreamReader& rkReader, const Zt_String& kKey, int& riCacheSize, int& riFree,
                      int& riUsed, bool& rbFound);

    ImageResource_t m_eLastAccessedImage;
};
