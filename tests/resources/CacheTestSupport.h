#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "resources/CGUIImageCache.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"

// A graphics wrapper whose images are sizes by file name ("400" loads 400 bytes, a
// name that is no number fails). It records loads and unloads and guards its state
// with a lock of its own, because the loader thread loads while the test thread asks.
class SizedGfxWrap : public CGfxWrap
{
public:
    unsigned int GetVirtualScreenWidth() override { return m_uiWidth; }
    unsigned int GetVirtualScreenHeight() override { return m_uiHeight; }
    unsigned int GetPhysicalScreenWidth() override { return m_uiWidth; }
    unsigned int GetPhysicalScreenHeight() override { return m_uiHeight; }
    bool ImageExists(ImageResource_t eImage) const override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kSizes.count(eImage) != 0;
    }
    void Line(const float&, const float&, const float&, const float&) override {}
    void Rect(const float&, const float&, const float&, const float&) override {}
    void FilledRect(const float&, const float&, const float&, const float&) override {}
    void Ellipse(const float&, const float&, const float&, const float&, const bool&) override {}
    void Arc(const float&, const float&, const float&, const float&, const float&, const float&, const float&,
             const bool&) override
    {
    }
    void Ring(const float&, const float&, const float&, const float&, const float&, const float&,
              const float&, const float&, const bool&) override
    {
    }
    void Polygon(float*, const unsigned int&, const bool&) override {}
    void Refresh(RefreshCall_t) override {}
    bool SetNOFImagesImpl(unsigned int uiCount) override
    {
        m_uiNOFImages = uiCount;
        return true;
    }
    void LoadImgImpl(const Zt_String& kPath, const ImageResource_t& eImage) override
    {
        unsigned char* pucText = kPath.ToUTF8_Alloc();
        const std::string kName(pucText != nullptr ? reinterpret_cast<char*>(pucText) : "");
        delete[] pucText;
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kJournal.push_back("load " + std::to_string(eImage));
        const unsigned long ulSize = std::strtoul(kName.c_str(), nullptr, 10);
        if (ulSize != 0)
        {
            m_kSizes[eImage] = static_cast<unsigned int>(ulSize);
        }
    }
    void LoadImgImpl(void*, const unsigned int&, const unsigned int&, const unsigned int&,
                     const ImageResource_t&) override
    {
    }
    void UnloadImg(const ImageResource_t& eImage) override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kJournal.push_back("unload " + std::to_string(eImage));
        m_kSizes.erase(eImage);
    }
    unsigned int GetImageSize(const ImageResource_t& eImage) const override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        auto kIt = m_kSizes.find(eImage);
        return kIt != m_kSizes.end() ? kIt->second : 0;
    }
    unsigned int GetImgWidthImpl(const ImageResource_t&) const override { return 0; }
    unsigned int GetImgHeightImpl(const ImageResource_t&) const override { return 0; }
    void BlitImgExtImpl(const ImageResource_t&, const unsigned int&, const unsigned int&, const unsigned int&,
                        const unsigned int&, const float&, const float&, const float&, const float&,
                        const unsigned char&, const float&, const float&, const float&) override
    {
    }
    void BlitImgExtImpl(const CGUIImageData&, const float&, const float&) override {}
    void SetForegroundColorImpl(const unsigned char&, const unsigned char&, const unsigned char&,
                                const unsigned char&) override
    {
    }

    // Changes a loaded image's size behind the cache's back.
    void Resize(ImageResource_t eImage, unsigned int uiSize)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kSizes[eImage] = uiSize;
    }
    std::vector<std::string> TakeJournal()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        std::vector<std::string> kCalls;
        kCalls.swap(m_kJournal);
        return kCalls;
    }
    std::set<int> Loaded() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        std::set<int> kIDs;
        for (const auto& rkEntry : m_kSizes)
        {
            kIDs.insert(rkEntry.first);
        }
        return kIDs;
    }

    unsigned int m_uiWidth = 800;
    unsigned int m_uiHeight = 480;

private:
    mutable std::mutex m_kMutex;
    std::map<int, unsigned int> m_kSizes;
    std::vector<std::string> m_kJournal;
};

// A fresh resource manager over a sized graphics wrapper; the cache and the manager
// go before the wrapper.
class CacheTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteGfxWrap();
        m_pkGfx = new SizedGfxWrap();
    }
    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        CGUIImageCache::DeleteInstance();
        rkRegistry.DeleteGfxWrap();
    }

    static CGUIResourceManager& Manager() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    static CGUIImageCache& Cache() { return *CGUIImageCache::ms_pInstance; }
    static ImageResource_t ID(int iID) { return static_cast<ImageResource_t>(iID); }
    // An image file of that many bytes.
    static Zt_String File(unsigned int uiSize) { return Zt_String(uiSize); }

    SizedGfxWrap* m_pkGfx = nullptr;
};
