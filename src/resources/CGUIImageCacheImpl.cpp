/*
 * Loads images through the graphics wrapper and tracks them in a used and a free list, whose byte
 * totals together are held against the size limit. When LoadImg misses, it loads first and then
 * evicts, taking from the free policy before the used one; PreloadImg gives up instead of
 * evicting. MarkAsUsed and MarkAsFree move images between the lists, and access reports from the
 * wrapper bump or load them. Unless both lists exist, these operations return without touching the
 * wrapper. ReadCacheSettingsFromFile replaces both policies, and normally the limit, with the
 * entry for the current virtual screen size.
 */
#include "resources/CGUIImageCacheImpl.h"

#include "zt/StringOperations.h"
#include <memory>

#include "core/CGUIComponentManager.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIImageCacheReplacementManagerImpl.h"
#include "resources/CGUIResourceFileHandler.h"
#include "resources/CGUIResourceManager.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"
#include <new>

using GUIServices::Gfx;
using GUIServices::LogError;
using GUIServices::Registry;

namespace
{
const int ciFileVersion = 1;
const int ciFirstBuiltInImage = -77;

// A new list under a policy of the type; null for an unknown type.
CGUIImageCacheReplacementPolicy* NewPolicy(int iType)
{
    // The type comes as a plain number from the settings file, so it is checked before the cast to
    // the enum.
    if (iType < REPLACEMENT_POLICY_DUMMY || iType > REPLACEMENT_POLICY_LRU)
    {
        return nullptr;
    }
    CGUIImageCacheReplacementManager* pkList = new (std::nothrow) CGUIImageCacheReplacementManagerImpl();
    CGUIImageCacheReplacementPolicy* pkPolicy =
        CGUIImageCacheReplacementPolicy::CreateReplacementPolicyForType(
            static_cast<ReplacementPolicyType_t>(iType), pkList);
    // A policy owns its list, so the list is deleted here only when no policy was made to take it
    // over.
    if (pkPolicy == nullptr)
    {
        delete pkList;
    }
    return pkPolicy;
}
} // namespace

CGUIImageCacheImpl::CGUIImageCacheImpl(unsigned int uiLimit, CGUIImageCacheReplacementPolicy* pkUsedPolicy,
                                       CGUIImageCacheReplacementPolicy* pkFreePolicy)
    : m_eLastAccessedImage(ImageResource_t(0))
{
    m_uiSizeLimit = uiLimit;
    m_pkUsedPolicy.reset(pkUsedPolicy);
    m_pkFreePolicy.reset(pkFreePolicy);
    m_pkUsedList = pkUsedPolicy != nullptr ? pkUsedPolicy->GetImageCacheReplacementManager() : nullptr;
    m_pkFreeList = pkFreePolicy != nullptr ? pkFreePolicy->GetImageCacheReplacementManager() : nullptr;
}

CGUIImageCacheImpl::~CGUIImageCacheImpl()
{
    // Without a wrapper there is nothing to unload, and asking for it ends the program.
    if (Registry().HasGfxWrap())
    {
        // A limit of 0 makes the base class ask FreeSpace for the whole current usage. This must
        // happen in this destructor, because in the base destructor the overrides it calls would
        // no longer be reachable. The policies are still needed to choose images, so they are
        // deleted afterwards.
        SetCacheSizeLimit(0);
    }
    DeletePolicies();
}

unsigned int CGUIImageCacheImpl::GetCurrentMemoryUsage()
{
    CLockGuard kGuard(m_kLock);
    return GetFreeListSize() + GetUsedListSize();
}

unsigned int CGUIImageCacheImpl::GetImageSize(const ImageResource_t& eImage)
{
    return Gfx().GetImageSize(eImage);
}

unsigned int CGUIImageCacheImpl::LoadIntoWrapper(const Zt_String& kPath, const ImageResource_t& eImage,
                                                 bool bMayEvict)
{
    CGfxWrap& rkGfx = Gfx();
    // The image is loaded before room is made, since its size is asked of the wrapper only once it
    // is there. It is in neither list yet, so the eviction below cannot pick it.
    rkGfx.LoadImg(kPath, eImage);
    const unsigned int uiSize = rkGfx.GetImageSize(eImage);
    if (uiSize == 0)
    {
        // The wrapper has reported why it could not load the image.
        return 0;
    }
    const unsigned int uiUsage = GetCurrentMemoryUsage();
    // Usage at or above the limit counts as no room, which keeps the unsigned subtraction from
    // wrapping around.
    const unsigned int uiRoom = uiUsage < m_uiSizeLimit ? m_uiSizeLimit - uiUsage : 0;
    if (uiSize > uiRoom)
    {
        // The sum is formed in 64 bits because usage plus size may exceed 32 bits. With 900 bytes
        // used, a limit of 1000 and an image of 300, the room is 100 and 900 + 300 - 1000 = 200
        // bytes must go.
        const unsigned long long ullNeeded = static_cast<unsigned long long>(uiUsage) + uiSize -
                                             static_cast<unsigned long long>(m_uiSizeLimit);
        const unsigned int uiNeeded =
            ullNeeded > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(ullNeeded);
        if (!bMayEvict || !FreeSpace(uiNeeded))
        {
            // The image is taken out of the wrapper again, otherwise it would occupy memory that
            // no list counts. Images evicted before FreeSpace failed stay evicted.
            rkGfx.UnloadImg(eImage);
            return 0;
        }
    }
    return uiSize;
}

bool CGUIImageCacheImpl::LoadImg(const Zt_String& kPath, const ImageResource_t& eImage)
{
    CLockGuard kGuard(m_kLock);
    if (!HasLists())
    {
        return false;
    }
    if (m_pkUsedList->Contains(eImage))
    {
        return true;
    }
    if (m_pkFreeList->Contains(eImage))
    {
        // The image is still in the wrapper, so moving it to the used list replaces a reload.
        MarkAsUsed(eImage);
        return true;
    }
    if (LoadIntoWrapper(kPath, eImage, true) == 0)
    {
        return false;
    }
    AddToUsedList(eImage);
    return true;
}

bool CGUIImageCacheImpl::PreloadImg(const Zt_String& kPath, const ImageResource_t& eImage)
{
    CLockGuard kGuard(m_kLock);
    if (!HasLists())
    {
        return false;
    }
    if (m_pkUsedList->Contains(eImage) || m_pkFreeList->Contains(eImage))
    {
        return true;
    }
    if (LoadIntoWrapper(kPath, eImage, false) == 0)
    {
        return false;
    }
    AddToFreeList(eImage);
    return true;
}

bool CGUIImageCacheImpl::FreeSpace(unsigned int uiBytes)
{
    CLockGuard kGuard(m_kLock);
    if (!HasLists())
    {
        return false;
    }
    unsigned long long ullEvicted = 0;
    // Whole images are evicted, so more than asked may go: for 200 bytes, images of 150 and 80
    // free 230. A size of 0 ends the loop with false, as no progress would be made.
    while (ullEvicted < uiBytes)
    {
        const unsigned int uiSize = UnloadImage();
        if (uiSize == 0)
        {
            return false;
        }
        ullEvicted += uiSize;
    }
    return true;
}

unsigned int CGUIImageCacheImpl::UnloadImage()
{
    // Free images go first; a used one is taken only when the free policy offers none. ID 0 stands
    // for no image, which works because the lists never hold it.
    ImageResource_t eImage = m_pkFreePolicy->Remove();
    if (eImage == 0)
    {
        eImage = m_pkUsedPolicy->Remove();
    }
    if (eImage == 0)
    {
        return 0;
    }
    CGfxWrap& rkGfx = Gfx();
    // The size must be read before the unload, while the wrapper still has the image.
    const unsigned int uiSize = rkGfx.GetImageSize(eImage);
    rkGfx.UnloadImg(eImage);
    if (m_eLastAccessedImage == eImage)
    {
        m_eLastAccessedImage = ImageResource_t(0);
    }
    return uiSize;
}

void CGUIImageCacheImpl::MarkAsUsed(const ImageResource_t& eImage)
{
    CLockGuard kGuard(m_kLock);
    if (HasLists() && m_pkFreeList->Contains(eImage))
    {
        // The image leaves one list before it enters the other, so its bytes are never counted
        // twice.
        RemoveFromFreeList(eImage);
        AddToUsedList(eImage);
    }
}

void CGUIImageCacheImpl::MarkAsFree(const ImageResource_t& eImage)
{
    CLockGuard kGuard(m_kLock);
    if (HasLists() && m_pkUsedList->Contains(eImage))
    {
        RemoveFromUsedList(eImage);
        AddToFreeList(eImage);
    }
}

bool CGUIImageCacheImpl::UnloadSpecificImage(const ImageResource_t& eImage)
{
    CLockGuard kGuard(m_kLock);
    if (!HasLists())
    {
        return false;
    }
    bool bCached = true;
    if (m_pkUsedList->Contains(eImage))
    {
        RemoveFromUsedList(eImage);
    }
    else if (m_pkFreeList->Contains(eImage))
    {
        RemoveFromFreeList(eImage);
    }
    else
    {
        bCached = false;
    }
    // The wrapper is told to unload the image even if neither list held it; the result only says
    // whether it was cached.
    Gfx().UnloadImg(eImage);
    return bCached;
}

void CGUIImageCacheImpl::CopyCacheContents(CGUIImageCacheReplacementPolicy* pkFrom,
                                           CGUIImageCacheReplacementPolicy* pkTo)
{
    CLockGuard kGuard(m_kLock);
    // Copying a policy into itself would never run dry.
    if (pkFrom == nullptr || pkTo == nullptr || pkFrom == pkTo)
    {
        return;
    }
    // Each Remove takes an image out of the old policy, and ID 0 ends the transfer. The images
    // stay loaded in the wrapper, which supplies their sizes for the new policy.
    for (ImageResource_t eImage = pkFrom->Remove(); eImage != 0; eImage = pkFrom->Remove())
    {
        pkTo->Add(eImage, Gfx().GetImageSize(eImage));
    }
}

void CGUIImageCacheImpl::NotifyImageAccessInternal(const ImageResource_t& eImage)
{
    CLockGuard kGuard(m_kLock);
    // Repeated reports of one image stop here, which spares the path and list lookups. As the ID
    // is stored before any loading, a failed load is not tried again while the same image keeps
    // being reported.
    if (!HasLists() || eImage == m_eLastAccessedImage)
    {
        return;
    }
    m_eLastAccessedImage = eImage;
    // IDs from -77 to 0 pass without a path. Any other ID, such as 5 or -78, is ignored when the
    // resource manager has no path for it.
    const bool bBuiltIn = eImage >= ciFirstBuiltInImage && eImage <= 0;
    if (!bBuiltIn && Registry().GetResourceManager().GetImagePath(eImage).IsEmpty())
    {
        return;
    }
    if (m_pkUsedList->Contains(eImage))
    {
        // Only used images are bumped; one in the free list stays there until LoadImg or
        // MarkAsUsed moves it.
        m_pkUsedPolicy->Bump(eImage);
    }
    else if (!m_pkFreeList->Contains(eImage))
    {
        LoadImg(Registry().GetResourceManager().GetImagePath(eImage), eImage);
    }
}

void CGUIImageCacheImpl::AddToUsedList(const ImageResource_t& eImage)
{
    m_pkUsedPolicy->Add(eImage, Gfx().GetImageSize(eImage));
    // Adding counts as an access, so a report of the same image directly afterwards returns early
    // instead of bumping it.
    m_eLastAccessedImage = eImage;
}

void CGUIImageCacheImpl::AddToFreeList(const ImageResource_t& eImage)
{
    m_pkFreePolicy->Add(eImage, Gfx().GetImageSize(eImage));
}

void CGUIImageCacheImpl::RemoveFromUsedList(const ImageResource_t& eImage)
{
    m_pkUsedList->Remove(eImage);
    if (m_eLastAccessedImage == eImage)
    {
        // Forgetting the ID lets the next report of this image be handled in full rather than
        // dropped as a repeat.
        m_eLastAccessedImage = ImageResource_t(0);
    }
}

void CGUIImageCacheImpl::RemoveFromFreeList(const ImageResource_t& eImage)
{
    m_pkFreeList->Remove(eImage);
}

void CGUIImageCacheImpl::ReadSettings(CGUIStreamReader& rkReader, const Zt_String& kKey, int& riCacheSize,
                                      int& riFree, int& riUsed, bool& rbFound)
{
    rkReader.DeleteCommentTag("CacheConfig");
    const int iVersion = static_cast<int>(rkReader.ReadStreamingFileHeader());
    if (iVersion != ciFileVersion)
    {
        LogError(Zt_String("CGUIImageCacheImpl::ReadCacheSettingsFromFile: Invalid file version ") +
                 Zt_String(iVersion) + ".\n");
        throw CGUIException();
    }
    // A count beyond the file's contents ends at the reader's end-of-file exception.
    const int iEntries = rkReader.ReadInt("Entries");
    // The reads must follow the order of the fields in the file. Entries for other resolutions are
    // read through as well, because the stream has to reach the closing tag. A count of 0 or less
    // reads none and leaves rbFound unset.
    for (int i = 0; i < iEntries; ++i)
    {
        rkReader.DeleteCommentTag("ImageCacheConfig");
        const Zt_String kResolution = rkReader.ReadString("Resolution");
        const int iCacheSize = rkReader.ReadInt("CacheSize");
        const int iFree = rkReader.ReadInt("ReplacementFree");
        const int iUsed = rkReader.ReadInt("ReplacementUsed");
        rkReader.DeleteCommentTag("/ImageCacheConfig");
        // The search goes on after a match, so the last of several entries for one resolution
        // wins.
        if (kResolution == kKey)
        {
            riCacheSize = iCacheSize;
            riFree = iFree;
            riUsed = iUsed;
            rbFound = true;
        }
    }
    rkReader.DeleteCommentTag("/CacheConfig");
}

bool CGUIImageCacheImpl::ReadCacheSettingsFromFile(const Zt_String& kPath)
{
    CLockGuard kGuard(m_kLock);
    // Replacing the policies would lose track of images still listed, so a cache holding any bytes
    // refuses and keeps its settings.
    if ((m_pkFreePolicy != nullptr || m_pkUsedPolicy != nullptr) && GetCurrentMemoryUsage() > 0)
    {
        return false;
    }
    // The old policies are gone from here on, so any later failure leaves the cache without lists
    // until a settings file is read successfully.
    DeletePolicies();

    // Settings files are XML whatever the interface's stream format is.
    CGUIStreamReaderXML kReader;
    CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
    Zt_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT);
    if (pkFile == nullptr)
    {
        LogError(Zt_String("CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not load file '") +
                 StringOperations::Quoted(kPath) + "'\n");
        throw CGUIException();
    }

    try
    {
        kReader.SetStreamingFile(pkFile);
        CGfxWrap& rkGfx = Gfx();
        // The key joins width and height, so a virtual screen of 800 by 480 looks for an entry
        // named "800x480".
        const Zt_String kKey =
            Zt_String(rkGfx.GetVirtualScreenWidth()) + "x" + Zt_String(rkGfx.GetVirtualScreenHeight());
        int iCacheSize = 0;
        int iFree = 0;
        int iUsed = 0;
        bool bFound = false;
        ReadSettings(kReader, kKey, iCacheSize, iFree, iUsed, bFound);
        if (!bFound || iCacheSize == 0)
        {
            LogError(
                Zt_String(
                    "CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not read cache settings for ") +
                kKey + ".\n");
            throw CGUIException();
        }
        // Both policies are held locally until both are known to be valid; if one type is unknown,
        // the other policy is deleted with its list when the exception leaves the block.
        std::unique_ptr<CGUIImageCacheReplacementPolicy> kFree(NewPolicy(iFree));
        std::unique_ptr<CGUIImageCacheReplacementPolicy> kUsed(NewPolicy(iUsed));
        if (kFree == nullptr || kUsed == nullptr)
        {
            LogError(Zt_String(
                "CGUIImageCacheImpl::ReadCacheSettingsFromFile: Invalid replacement policy type.\n"));
            throw CGUIException();
        }
        // A size of 0 was rejected above, so only a negative one gets past this test; it keeps the
        // previous limit but still installs the policies.
        if (iCacheSize > 0)
        {
            m_uiSizeLimit = static_cast<unsigned int>(iCacheSize);
        }
        // The list pointers are fetched before the moves, which leave kFree and kUsed empty.
        m_pkFreeList = kFree->GetImageCacheReplacementManager();
        m_pkUsedList = kUsed->GetImageCacheReplacementManager();
        m_pkFreePolicy = std::move(kFree);
        m_pkUsedPolicy = std::move(kUsed);
    }
    catch (...)
    {
        // The reader lets go of the file before the handler closes it, here and on success.
        // Whatever was caught, callers get a CGUIException, and this general line follows any more
        // specific one in the log.
        kReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        LogError("CGUIImageCacheImpl::ReadCacheSettingsFromFile: Could not read cache settings.\n");
        throw CGUIException();
    }
    kReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    return true;
}
