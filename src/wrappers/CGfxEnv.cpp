#include "wrappers/CGfxEnv.h"

#include "core/CGUIComponentManager.h"

namespace
{
const unsigned int cuiNoMainLayer = 0xFFFFFFFFu;
}

CGfxEnv::CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                 const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                 void** ppFrameBuffers, const bool& bResizable)
    : m_eSurfaceMode(eSurfaceMode), m_eColorFormat(eColorFormat), m_uiWidth(uiWidth), m_uiHeight(uiHeight),
      m_ucBPP(0), m_uiBufferCount(uiBufferCount), m_ppFrameBuffers(ppFrameBuffers), m_bResizable(bResizable),
      m_bManualMerge(true), m_bSupportsCopy(false), m_kName("Default"), m_uiActiveLayerID(0),
      m_uiActiveLayerIndex(0), m_pkGfxWrap(nullptr), m_uiMainLayerID(cuiNoMainLayer), m_ucGlobalAlpha(255),
      m_bVSync(true)
{
    m_ucBPP = GetBPPFromScreenFormat();
    AddMainLayer(0, false);
}

CGfxEnv::~CGfxEnv() {}

bool CGfxEnv::CreateInstance(const SurfaceMode_t& eSurfaceMode,
                             const CGUICommonEnums::ImageType_t& eColorFormat, const unsigned int& uiWidth,
                             const unsigned int& uiHeight, const unsigned int& uiBufferCount,
                             void** ppFrameBuffers, const bool& bResizable)
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxEnv())
    {
        return false;
    }
    CGfxEnv* pkEnv =
        new CGfxEnv(eSurfaceMode, eColorFormat, uiWidth, uiHeight, uiBufferCount, ppFrameBuffers, bResizable);
    if (pkEnv == nullptr)
    {
        return false;
    }
    rkRegistry.SetGfxEnv(pkEnv);
    return true;
}

void CGfxEnv::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
}

unsigned char CGfxEnv::GetBPPFromScreenFormat() const
{
    return static_cast<unsigned char>((m_eColorFormat >> 24) * 8);
}

unsigned char CGfxEnv::GetBytesPerPixel(const CGUICommonEnums::ImageType_t& eFormat) const
{
    if (eFormat >= 0x1000000 && eFormat <= 0x1000003)
    {
        return 1;
    }
    if (eFormat >= 0x2000000 && eFormat <= 0x2000003)
    {
        return 2;
    }
    if (eFormat == 0x2000004 || eFormat == 0x3000000 || eFormat == 0x3000001)
    {
        return 3;
    }
    if (eFormat >= 0x4000000 && eFormat <= 0x4000004)
    {
        return 4;
    }
    return 0;
}

void CGfxEnv::AddMainLayer(const unsigned int& uiLayerID, const bool& bOption)
{
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = uiLayerID;
    kLayer.m_bMain = true;
    kLayer.m_eColorFormat = m_eColorFormat;
    kLayer.m_uiBufferCount = m_uiBufferCount;
    if (m_ppFrameBuffers != nullptr && m_uiBufferCount >= 1)
    {
        kLayer.m_pBuffer0 = m_ppFrameBuffers[0];
        if (m_uiBufferCount >= 2)
        {
            kLayer.m_pBuffer1 = m_ppFrameBuffers[1];
        }
    }
    kLayer.m_bMainLayerOption = bOption;
    kLayer.m_uiWidth = m_uiWidth;
    kLayer.m_uiBufferWidth = m_uiWidth;
    kLayer.m_uiVisibleWidth = m_uiWidth;
    kLayer.m_uiHeight = m_uiHeight;
    kLayer.m_uiVisibleHeight = m_uiHeight;
    kLayer.m_ucAlpha = 255;
    kLayer.m_bVisible = true;
    AddLayer(kLayer);
}

bool CGfxEnv::AddLayer(const LayerConfiguration_t& kLayer)
{
    unsigned int uiIndex;
    if (GetLayerIndexForID(kLayer.m_uiLayerID, uiIndex))
    {
        return false;
    }
    if (kLayer.m_bMain)
    {
        SetMainLayerID(kLayer.m_uiLayerID);
    }
    m_kLayers.AddElement(kLayer, true);
    return true;
}

bool CGfxEnv::GetLayerIndexForID(const unsigned int& uiLayerID, unsigned int& ruiIndex) const
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].m_uiLayerID == uiLayerID)
        {
            ruiIndex = i;
            return true;
        }
    }
    return false;
}

bool CGfxEnv::GetLayerConfig(const unsigned int& uiIndex, LayerConfiguration_t& rkLayer) const
{
    if (uiIndex >= m_kLayers.GetQuantity())
    {
        return false;
    }
    rkLayer = m_kLayers[uiIndex];
    return true;
}

bool CGfxEnv::GetLayerConfigForID(const unsigned int& uiLayerID, LayerConfiguration_t& rkLayer) const
{
    unsigned int uiIndex;
    return GetLayerIndexForID(uiLayerID, uiIndex) && GetLayerConfig(uiIndex, rkLayer);
}

bool CGfxEnv::GetLayerConfigForMainLayer(LayerConfiguration_t& rkLayer) const
{
    for (unsigned int i = 0; i < m_kLayers.GetQuantity(); ++i)
    {
        if (m_kLayers[i].m_bMain)
        {
            rkLayer = m_kLayers[i];
            return true;
        }
    }
    return false;
}

void CGfxEnv::SetMainLayerID(const unsigned int& uiLayerID)
{
    if (m_uiMainLayerID == cuiNoMainLayer && uiLayerID != cuiNoMainLayer)
    {
        m_uiMainLayerID = uiLayerID;
    }
}

CGfxEnvNull::CGfxEnvNull() : CGfxEnv(1, 0x2000000, 0, 0, 1, nullptr, false) {}

CGfxEnvNull::~CGfxEnvNull() {}
