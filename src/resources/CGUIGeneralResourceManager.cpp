#include "resources/CGUIGeneralResourceManager.h"

#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "resources/CGUIResourceFileHandler.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"

namespace
{
void LogError(const Zt_String& kMessage)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Zt_String("ERROR: "), kMessage);
}
} // namespace

CGUIGeneralResourceManager::CGUIGeneralResourceData::CGUIGeneralResourceData(const Zt_String& kPath)
    : m_pucData(nullptr), m_uiSize(0), m_bOwnsCopy(false)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zt_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT);
    if (pkFile == nullptr)
    {
        LogError(Zt_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '") + kPath +
                 "'\n");
        return;
    }
    const unsigned char* pucConstant = static_cast<const unsigned char*>(pkFile->GetConstantData());
    const unsigned int uiSize = pkFile->GetFilesize();
    if (pucConstant != nullptr)
    {
        m_pucData = pucConstant;
        m_uiSize = uiSize;
        rkFiles.Close(pkFile);
        return;
    }
    unsigned char* pucCopy = new unsigned char[uiSize > 0 ? uiSize : 1];
    if (pucCopy == nullptr || pkFile->Read8(pucCopy, uiSize) < uiSize)
    {
        // The constructor throws, so no destructor frees the copy.
        delete[] pucCopy;
        rkFiles.Close(pkFile);
        LogError(Zt_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Error reading file '") + kPath +
                 "'\n");
        throw CGUIException();
    }
    m_pucData = pucCopy;
    m_uiSize = uiSize;
    m_bOwnsCopy = true;
    rkFiles.Close(pkFile);
}

CGUIGeneralResourceManager::CGUIGeneralResourceData::~CGUIGeneralResourceData()
{
    if (m_bOwnsCopy)
    {
        delete[] m_pucData;
    }
}

CGUIGeneralResourceManager::CGUIGeneralResourceManager() : m_kResources(cuiNOFGeneralResources) {}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager() {}

void CGUIGeneralResourceManager::CreateInstance()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (!rkRegistry.HasGeneralResourceManager())
    {
        rkRegistry.SetGeneralResourceManager(new CGUIGeneralResourceManager());
    }
}

void CGUIGeneralResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
}

bool CGUIGeneralResourceManager::IsInRange(GeneralResource_t eID) const
{
    // Unsigned: IDs below -4 wrap to huge indices.
    return static_cast<unsigned int>(eID) + (cuiNOFGeneralResources - 1) < m_kResources.GetQuantity();
}

bool CGUIGeneralResourceManager::SetNOFResources(unsigned int uiCount)
{
    if (uiCount == 0)
    {
        return true;
    }
    return m_kResources.SetQuantity(uiCount, true);
}

void CGUIGeneralResourceManager::LoadResource(const Zt_String& kPath, GeneralResource_t eID)
{
    if (!IsInRange(eID))
    {
        LogError(Zt_String("CGUIGeneralResourceManager::LoadResource: Given resource ID is out of range: ") +
                 Zt_String(static_cast<int>(eID)) + "\n");
        throw CGUIException();
    }
    try
    {
        NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> kContent(new CGUIGeneralResourceData(kPath));
        m_kResources[static_cast<unsigned int>(eID) + (cuiNOFGeneralResources - 1)].m_kContent = kContent;
    }
    catch (...)
    {
        LogError(Zt_String("CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource "
                           "content from path '") +
                 kPath + "\n");
        throw CGUIException();
    }
}

void CGUIGeneralResourceManager::UnloadResource(GeneralResource_t eID)
{
    if (!IsInRange(eID))
    {
        LogError(
            Zt_String("CGUIGeneralResourceManager::UnloadResource: Given resource ID is out of range: ") +
            Zt_String(static_cast<int>(eID)) + "\n");
        throw CGUIException();
    }
    LoadedResources& rkEntry = m_kResources[static_cast<unsigned int>(eID) + (cuiNOFGeneralResources - 1)];
    if (!rkEntry.m_kContent.IsNull())
    {
        rkEntry.m_kContent = NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData>();
    }
}
