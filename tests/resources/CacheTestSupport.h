#pragma once

#include <gtest/gtest.h>

#include "core/CGUIComponentManager.h"
#include "support/RecordingGfxWrap.h"
#include "resources/CGUIImageCache.h"
#include "resources/CGUIResourceManager.h"

// A fresh resource manager over a graphics wrapper whose images are as many bytes as
// their file names say; the cache and the manager go before the wrapper.
class CacheTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        rkRegistry.DeleteGfxWrap();
        m_pkGfx = MakeGfx<RecordingGfxWrap>();
    }
    void TearDown() override
    {
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        rkRegistry.DeleteResourceManager();
        CGUIImageCache::DeleteInstance();
        rkRegistry.DeleteGfxWrap();
    }

    // A wrapper of that type sized by names; it registers itself as the graphics wrapper.
    template <class Gfx_t> static Gfx_t* MakeGfx()
    {
        Gfx_t* pkGfx = new Gfx_t();
        pkGfx->m_bSizesFromNames = true;
        pkGfx->m_uiWidth = 800;
        pkGfx->m_uiHeight = 480;
        return pkGfx;
    }
    static CGUIResourceManager& Manager() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    static CGUIImageCache& Cache() { return *CGUIImageCache::ms_pInstance; }
    static ImageResource_t ID(int iID) { return static_cast<ImageResource_t>(iID); }
    // An image file of that many bytes.
    static Zt_String File(unsigned int uiSize) { return Zt_String(uiSize); }

    RecordingGfxWrap* m_pkGfx = nullptr;
};
