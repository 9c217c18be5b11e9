/*
 * Keeps one entry per resource ID and decides when the file, pixels or colour behind that ID is
 * loaded, reloaded and released. The four file kinds run through the same templates: KindInfo_t
 * holds what differs between them, Kind_t ties it to the manager's table and flags, and Register,
 * Request and Free work on that pair. Registering a file only records it unless the ID is already
 * requested; the first request loads it, and the last release unloads it unless it is permanent.
 * An ID is usable only when both the entry table here and the count in the service that holds the
 * data cover it, so FindDynamicSlot and GrowForList enlarge both. List files go through the same
 * registration, and requests for IDs out of range wait in m_akPendingRequests until the range
 * covers them.
 */
#include "resources/CGUIResourceManager.h"

#include "zt/StringOperations.h"
#include <memory>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUITrace.h"
#include "core/GUIServices.h"
#include "resources/CGUIBackgroundImageLoader.h"
#include "resources/FontGeneration.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIImageCache.h"
#include "resources/CGUIResourceFileHandler.h"
#include "wrappers/CGUIFileSysWrap.h"
#include "wrappers/CGfxWrap.h"
#include "wrappers/CSndWrap.h"
#include "zt/CGUIException.h"
#include "zt/Zt_File.h"
#include "zt/Zt_PlatformFile.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

using GUIServices::Gfx;
using GUIServices::LogError;
using GUIServices::Registry;

namespace
{
// Dynamic registration grows a table by this many entries at a time.
const unsigned int cuiDynamicGrowth = 10;
// A list file may name at most this many user entries; anything larger is a broken
// file, not a table to allocate.
const long long cllMaxUserEntries = 65535;
// The largest font size a list may give, in pixels: a glyph bitmap stays a few megabytes.
const int ciMaxFontSize = 4096;

CSndWrap& Snd()
{
    return Registry().GetSndWrap();
}

CGUIGeneralResourceManager& GeneralResources()
{
    return Registry().GetGeneralResourceManager();
}

Zt_String IDText(int iID)
{
    return Zt_String(iID);
}

// Unsigned on purpose: an ID below the lowest built-in one wraps to a huge index.
unsigned int IndexOf(int iID, unsigned int uiNOF)
{
    // With uiNOF 100, ID -99 gives index 0, ID 0 gives 99 and ID 1, the first dynamic one, gives
    // 100. ID -100 wraps to 0xFFFFFFFF, which the callers' comparison with a table or service size
    // then rejects, so no separate test for a lower bound is needed.
    return static_cast<unsigned int>(iID) + (uiNOF - 1);
}

// The inverse of IndexOf. With uiNOF 100, index 105 gives ID 6; index 0 wraps below zero in
// unsigned arithmetic, and the cast turns that into -99.
int IDOf(unsigned int uiIndex, unsigned int uiNOF)
{
    return static_cast<int>(uiIndex - (uiNOF - 1));
}

unsigned int Smaller(unsigned int uiA, unsigned int uiB)
{
    return uiA < uiB ? uiA : uiB;
}

typedef CGUIResourceManager::PathEntry_t PathEntry_t;
typedef CGUIResourceManager::FontEntry_t FontEntry_t;

void Forget(PathEntry_t& rkEntry)
{
    rkEntry.ForgetPath();
}

// Chosen by entry type, so the templates can call Forget without knowing the kind. A font's size
// and style go with its path, because they describe the file that is being dropped.
void Forget(FontEntry_t& rkEntry)
{
    rkEntry.ForgetPath();
    rkEntry.m_uiSize = 0;
    rkEntry.m_eStyle = CFntWrap::GUIFont_t(0);
}

// Grows a table keeping its entries; new entries are zero: no path, no requests.
template <class T> void GrowTable(Zt_TArray<T>& rkTable, unsigned int uiCount)
{
    // A table that is large enough already is left alone, so this never shrinks one. Failure is
    // thrown rather than returned: the callers run inside ReadListFile, which turns an exception
    // into a failed list.
    if (uiCount > rkTable.GetQuantity() && !rkTable.SetQuantity(uiCount, true))
    {
        throw CGUIException();
    }
}

typedef CGUIResourceManager::ListKind_t ListKind_t;

// How the queries name each kind, by ListKind_t.
const char* const gapcQueryWords[] = {"image", "font", "sound", "resource", "resource"};

// Looks up an entry for the query methods. Only the table bounds the ID, not the service's count,
// and ID 0 is accepted because it has a slot at uiNOF - 1. An ID out of range is logged and gives
// null, except that one already reported through NoteUnlisted is passed over in silence so the
// same mistake isn't logged at each query.
template <class T>
T* FindQueryEntry(Zt_TArray<T>& rkTable, int iID, unsigned int uiNOF, const char* pcOperation,
                  ListKind_t eKind)
{
    const unsigned int uiIndex = IndexOf(iID, uiNOF);
    if (uiIndex < rkTable.GetQuantity())
    {
        return &rkTable[uiIndex];
    }
    if (!CGUIResourceManager::WasNamedUnlisted(eKind, iID))
    {
        LogError(Zt_String("CGUIResourceManager::") + pcOperation + ": " + gapcQueryWords[eKind] + " ID " +
                 IDText(iID) + " is out of range.\n");
    }
    return nullptr;
}

// An ID out of range gives an empty path, the same as a listed entry without one; only the logged
// line tells the two apart.
template <class T>
Zt_String QueryPath(Zt_TArray<T>& rkTable, int iID, unsigned int uiNOF, const char* pcOperation,
                    ListKind_t eKind)
{
    const T* pkEntry = FindQueryEntry(rkTable, iID, uiNOF, pcOperation, eKind);
    return pkEntry != nullptr ? pkEntry->m_kPath : Zt_String();
}

template <class T>
bool QueryPermanent(Zt_TArray<T>& rkTable, int iID, unsigned int uiNOF, const char* pcOperation,
                    ListKind_t eKind)
{
    const T* pkEntry = FindQueryEntry(rkTable, iID, uiNOF, pcOperation, eKind);
    return pkEntry != nullptr && pkEntry->m_bPermanent;
}

// 0xFFFFFFFF out of range.
template <class T>
unsigned int QueryRequestCount(Zt_TArray<T>& rkTable, int iID, unsigned int uiNOF, const char* pcOperation,
                               ListKind_t eKind)
{
    const T* pkEntry = FindQueryEntry(rkTable, iID, uiNOF, pcOperation, eKind);
    // The large value matters to callers that compare with 0: IsLoadedAndUnrequested and
    // PrefetchNow then take an unknown image for a requested one and don't unload it.
    return pkEntry != nullptr ? static_cast<unsigned int>(pkEntry->m_iRequestCount) : 0xFFFFFFFFu;
}

// Services report their own failures before they throw; a release must never throw
// out of a control's destructor, so the manager stops such exceptions here.
template <class F> void CallService(F kCall)
{
    // Only CGUIException is stopped here; an exception of another type still passes to the caller.
    try
    {
        kCall();
    }
    catch (const CGUIException&)
    {
    }
}

// The service that holds one kind's data: its count bounds the kind's IDs.
struct KindService_t
{
    // Whether the registry holds the service; asking for a missing one ends the program.
    bool (*pfnIsThere)();
    unsigned int (*pfnGetCount)();
    // Returns false when the service refuses to grow; FindDynamicSlot then gives up before it
    // touches the table.
    bool (*pfnSetCount)(unsigned int);
    // Unregistered font slots count as permanent, like the built-in ones.
    bool bFreeSlotsPermanent;
};

const KindService_t gkImageService = {
    [] { return Registry().HasGfxWrap(); }, [] { return Gfx().GetNOFImages(); },
    // SetNOFImages holds "GfxWrapSemaphore" around the growth,
    // once; the semaphore is not recursive.
    [](unsigned int uiCount) { return Gfx().SetNOFImages(uiCount); }, false};
const KindService_t gkFontService = {[] { return Registry().HasGfxWrap(); },
                                     [] { return Gfx().GetNOFFonts(); },
                                     [](unsigned int uiCount) { return Gfx().SetNOFFonts(uiCount); }, true};
const KindService_t gkSoundService = {
    [] { return Registry().HasSndWrap(); }, [] { return Snd().GetNOFSounds(); },
    [](unsigned int uiCount) { return Snd().SetNOFSounds(uiCount); }, false};
const KindService_t gkGeneralService = {
    // Made on first use.
    [] { return true; }, [] { return GeneralResources().GetNOFResources(); },
    [](unsigned int uiCount) { return GeneralResources().SetNOFResources(uiCount); }, false};

// Takes a first index so that growth marks the new entries alone. Entries before it keep the flag
// their registration gave them.
template <class T> void MarkPermanentFrom(Zt_TArray<T>& rkTable, unsigned int uiFirst)
{
    for (unsigned int i = uiFirst; i < rkTable.GetQuantity(); ++i)
    {
        rkTable[i].m_bPermanent = true;
    }
}

// Unloads what a permanent or requested entry holds, while the service is there, and
// deletes every path.
template <class T, class UnloadF>
void UnloadTable(Zt_TArray<T>& rkTable, unsigned int uiNOF, bool bServiceThere, UnloadF kUnload)
{
    for (unsigned int i = 0; i < rkTable.GetQuantity(); ++i)
    {
        T& rkEntry = rkTable[i];
        // The service test sits inside the loop instead of skipping it, because the paths have to
        // go even when there is no service left to unload from.
        if ((rkEntry.m_bPermanent || rkEntry.m_iRequestCount > 0) && bServiceThere)
        {
            kUnload(IDOf(i, uiNOF));
        }
        rkEntry.ForgetPath();
    }
}

// The index of an ID that both the service and the table hold; false for ID 0, and
// after kInvalid for one out of range.
template <class T, class InvalidF>
bool FindIndex(const Zt_TArray<T>& rkTable, int iID, unsigned int uiNOF, const KindService_t& rkService,
               unsigned int& ruiIndex, InvalidF kInvalid)
{
    // ID 0 stands for no resource. It is refused without calling kInvalid, so requesting or
    // freeing it logs nothing.
    if (iID == 0)
    {
        return false;
    }
    ruiIndex = IndexOf(iID, uiNOF);
    // Service and table grow separately, so both bounds count: with a table of 120 entries and a
    // service count of 110, index 115 is refused. The index has been written by then, so callers
    // may use it only after a true result.
    if (ruiIndex >= rkService.pfnGetCount() || ruiIndex >= rkTable.GetQuantity())
    {
        kInvalid();
        return false;
    }
    return true;
}

// The silent variant, for callers to whom an ID out of range is an ordinary case, such as Register
// and TakePendingRequests.
template <class T>
bool FindIndex(const Zt_TArray<T>& rkTable, int iID, unsigned int uiNOF, const KindService_t& rkService,
               unsigned int& ruiIndex)
{
    return FindIndex(rkTable, iID, uiNOF, rkService, ruiIndex, [] {});
}

bool IsDynamicIndex(int iID, unsigned int uiNOF, const KindService_t& rkService)
{
    // Dynamic IDs are those from 1 up, at index uiNOF and beyond. An ID below the lowest built-in
    // one wraps to an index that passes the first test, and it is the comparison with the
    // service's count that turns it away.
    const unsigned int uiIndex = IndexOf(iID, uiNOF);
    return uiIndex >= uiNOF && uiIndex < rkService.pfnGetCount();
}

// Sets a kind's keep flag; when it goes off, user entries nobody requests are
// forgotten at once.
template <class T, class ForgetF>
void SetKeepDynamic(bool& rbKeep, bool bKeep, Zt_TArray<T>& rkTable, unsigned int uiNOF,
                    const KindService_t& rkService, ForgetF kForget)
{
    if (bKeep == rbKeep)
    {
        return;
    }
    rbKeep = bKeep;
    if (bKeep)
    {
        return;
    }
    // Starts at uiNOF, so built-in entries keep their paths whatever the flag says. Entries still
    // requested are left to Free, which forgets them at their last release now that the flag is
    // off.
    const unsigned int uiEnd = Smaller(rkService.pfnGetCount(), rkTable.GetQuantity());
    for (unsigned int i = uiNOF; i < uiEnd; ++i)
    {
        if (rkTable[i].m_iRequestCount == 0)
        {
            kForget(rkTable[i]);
        }
    }
}

// Tests for the slot a dynamic registration reuses.
struct HasPathOf_t
{
    // Held by reference, so the test must not outlive the path it was made from. RegisterDynamic
    // uses it only during the call.
    const Zt_String& rkPath;
    template <class T> bool operator()(const T& rkEntry) const
    {
        return rkEntry.m_bHasPath && rkEntry.m_kPath == rkPath;
    }
};
// A slot without a path can still be requested, for example through a pending request. Such a slot
// isn't free: giving it out would show its holder somebody else's resource.
struct IsUnused_t
{
    template <class T> bool operator()(const T& rkEntry) const
    {
        return !rkEntry.m_bHasPath && rkEntry.m_iRequestCount == 0;
    }
};

// The index a dynamic registration takes: with bOverwrite the first user entry kMatches
// accepts, else the first kIsFree accepts, else the first of a growth step added to the
// service and the table. False when either refuses to grow.
template <class T, class MatchF, class FreeF>
bool FindDynamicSlot(Zt_TArray<T>& rkTable, unsigned int uiNOF, const KindService_t& rkService,
                     bool bOverwrite, MatchF kMatches, FreeF kIsFree, unsigned int& ruiIndex)
{
    const unsigned int uiCount = rkService.pfnGetCount();
    const unsigned int uiEnd = Smaller(uiCount, rkTable.GetQuantity());
    // User entries exist only past uiNOF; with none there is nothing to reuse and the search goes
    // straight to growing.
    if (uiCount > uiNOF)
    {
        // With bOverwrite off the loop ends before its first test. A match is taken even while it
        // is requested, and the registration that follows then reloads it for its holders under
        // the same ID.
        for (unsigned int i = uiNOF; bOverwrite && i < uiEnd; ++i)
        {
            if (kMatches(rkTable[i]))
            {
                ruiIndex = i;
                return true;
            }
        }
        // Runs after the search for a match has covered the whole range, so that a free slot early
        // in the table doesn't hide the same path further on.
        for (unsigned int i = uiNOF; i < uiEnd; ++i)
        {
            if (kIsFree(rkTable[i]))
            {
                ruiIndex = i;
                return true;
            }
        }
    }
    // The first test keeps the sum from wrapping round to a small count. The service grows before
    // the table, so a refusal here leaves the table as it was.
    if (uiCount > 0xFFFFFFFFu - cuiDynamicGrowth || !rkService.pfnSetCount(uiCount + cuiDynamicGrowth))
    {
        return false;
    }
    const unsigned int uiNewCount = rkService.pfnGetCount();
    const unsigned int uiOldTable = rkTable.GetQuantity();
    // The table may be ahead of the service already, since list reading grows the table first;
    // then it needs no growth and its entries keep their flags.
    if (uiNewCount > uiOldTable)
    {
        if (!rkTable.SetQuantity(uiNewCount, true))
        {
            return false;
        }
        if (rkService.bFreeSlotsPermanent)
        {
            MarkPermanentFrom(rkTable, uiOldTable);
        }
    }
    // The first of the added entries: a service that held 120 holds 130 now, and the slot is index
    // 120. The other nine stay free for later registrations, which find them in the search above.
    ruiIndex = uiNewCount - cuiDynamicGrowth;
    return true;
}

// Grows the table, then the service, to hold uiEnd entries. Each grows on its own, so
// that a manager made after the wrappers grew (a second manager in one process) holds
// the whole range as well.
template <class T> void GrowForList(Zt_TArray<T>& rkTable, const KindService_t& rkService, unsigned int uiEnd)
{
    // Taken before the growth, because afterwards the new entries could not be told from the old
    // ones, whose permanent flags must stay as they were registered.
    const unsigned int uiOld = rkTable.GetQuantity();
    GrowTable(rkTable, uiEnd);
    if (rkService.bFreeSlotsPermanent)
    {
        MarkPermanentFrom(rkTable, uiOld);
    }
    if (rkService.pfnGetCount() < uiEnd)
    {
        rkService.pfnSetCount(uiEnd);
    }
}

template <class T>
void WritePathRecord(CGUIStreamWriter& rkWriter, const Zt_TArray<T>& rkTable, unsigned int uiIndex,
                     const char* pcPathTag)
{
    // The count being written comes from the service, which may exceed the table. Such an index
    // gives an empty path and false instead of a read past the end.
    const bool bInTable = uiIndex < rkTable.GetQuantity();
    rkWriter.WriteString(bInTable ? rkTable[uiIndex].m_kPath : Zt_String(), pcPathTag);
    rkWriter.WriteBool(bInTable && rkTable[uiIndex].m_bPermanent, "Permanent");
}

// The words and tags of one kind's list file. ReadListFile and WriteListFile use the same row,
// which keeps the tags they expect and produce in step. A change to a tag here therefore changes
// the format in both directions.
struct ListFormat_t
{
    const char* pcReadOperation;
    const char* pcWriteOperation;
    // Put before the file name when m_bAddResourceFilePrefix is set; null means the kind has no
    // prefix, as with colours.
    const char* pcPrefix;
    const char* pcListTag;
    const char* pcListEndTag;
    const char* pcFirstIDTag;
    const char* pcCountTag;
    const char* pcRecordTag;
    const char* pcRecordEndTag;
    const char* pcCommentWord;
    // Closes the quotation mark opened before the file name, so it has to begin with one.
    const char* pcNotFoundEnd;
    const char* pcStreamingText;
    // Has to end with a newline: ReadListFile cuts off the last character when it continues the
    // line with the reason for a refusal.
    const char* pcReadError;
    const char* pcWrittenWhat;
    unsigned int uiNOF;
    // Null for colours, which live in the table alone.
    const KindService_t* pkService;
};

// Indexed by CGUIResourceManager::ListKind_t. The messages differ between kinds in
// small ways (a missing full stop, a trailing blank): each kind's are kept exactly.
const ListFormat_t gakListFormats[] = {
    {"RegisterImageResourcesFromFile", "WriteImageResourcesToFile", "images_", "Images", "/Images",
     "IDofFirstImage", "ImageCount", "Image", "/Image", "ImageID ", "'.\n", "Caught a streaming exception. ",
     "Error while reading images from file.\n", "image resources file", cuiNOFImageResources,
     &gkImageService},
    {"RegisterFontResourcesFromFile", "WriteFontResourcesToFile", "fonts_", "Fonts", "/Fonts",
     "IDofFirstFont", "FontCount", "Font", "/Font", "FontID ", "'\n", "Caught a streaming exception. ",
     "Could not read font resources.\n", "font resources file", cuiNOFFontResources, &gkFontService},
    {"RegisterSoundResourcesFromFile", "WriteSoundResourcesToFile", "sounds_", "Sounds", "/Sounds",
     "IDofFirstSound", "SoundCount", "Sound", "/Sound", "SoundID ", "'.\n", "Caught a streaming exception. ",
     "Could not read sound resources.\n", "sound resources file", cuiNOFSoundResources, &gkSoundService},
    {"RegisterGeneralResourcesFromFile", "WriteGeneralResourcesToFile", "other_resources_",
     "GeneralResources", "/GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", "/Resource",
     "ResourceID ", "'.\n", "Caught a streaming exception. ", "Could not read general resources.\n",
     "general resources file", cuiNOFGeneralResources, &gkGeneralService},
    {"RegisterColorResourcesFromFile", "WriteColorResourcesToFile", nullptr, "Colors", "/Colors",
     "IDofFirstColor", "ColorCount", "Color", "/Color", "ColorID ", "'.\n", "Caught a streaming exception. ",
     "Could not read color resources.\n", "color resources file", cuiNOFColorResources, nullptr},
};

// What differs between the kinds of file resource; the steps are the same for all.
struct KindInfo_t
{
    // Also the index into the manager's arrays of pending requests, askers and unlisted IDs, so it
    // has to match the table that Kind_t carries.
    ListKind_t eList;
    // The kind's name in the line about an ID a description names outside the list.
    const char* pcNamedWhat;
    unsigned int uiNOF;
    // Dereferenced without a test, so each function that makes a kind has to set it.
    const KindService_t* pkService;
    // Completes "Request", "Free" and "RegisterDynamic" to operation names.
    const char* pcOperation;
    // The complaint about an ID out of range at a request. The flag after it decides whether the
    // ID's number is added; at a release the number is added for all kinds.
    const char* pcRequestInvalid;
    bool bRequestInvalidNamesID;
    const char* pcFreeInvalid;
    // Null: a built-in ID without a path is requested silently.
    const char* pcNoPathWhat;
    const char* pcNoPathEnd;
    // Fonts load by ID: the font wrapper reads path, size and style back.
    bool bLoadsWithoutPath;
    // Fonts unload before the new path is stored, and only when one was set.
    bool bUnloadsBeforeStoring;
    // An image registered with an empty path is not loaded.
    bool bEmptyPathLoadsNothing;
    // A released user image forgets its path even when it stays loaded as permanent.
    bool bForgetsPermanent;
    // The first request of an entry.
    void (*pfnLoad)(int iID, const Zt_String& kPath);
    // A registration while the entry is requested.
    void (*pfnReload)(int iID, const Zt_String& kPath);
    // Called for IDs that may hold nothing: Free calls it for an entry nobody requested, and
    // Register for one that is being registered for the first time.
    void (*pfnUnload)(int iID);
    // The last release of a permanent entry; null: nothing.
    void (*pfnKeepLoaded)(int iID);
};

// The line about a listed ID without a path, which a request logs instead of loading it.
Zt_String NoPathLine(const KindInfo_t& rkInfo, int iID)
{
    // The line ends with the newline from pcNoPathEnd; Request cuts that off to add where the ID
    // is listed and who asked for it.
    return Zt_String("CGUIResourceManager::Request") + rkInfo.pcOperation + ": No path is set for " +
           rkInfo.pcNoPathWhat + " ID " + IDText(iID) + rkInfo.pcNoPathEnd;
}

// Whether a request of the ID, listed without a path, names it: a dynamic ID may get one later,
// and a list that failed has said so already.
template <class Kind> bool WouldNameNoPath(const Kind& rkKind, int iID)
{
    return rkKind.rkInfo.pcNoPathWhat != nullptr && !rkKind.IsDynamic(iID) && !rkKind.rbListFailed;
}

// Null while no image cache exists. The image functions ask again at each call instead of
// remembering the answer.
CGUIImageCache* Cache()
{
    return CGUIImageCache::ms_pInstance;
}

// Goes through the cache while there is one and to the graphics wrapper otherwise. Loading and
// reloading below make the same choice, so within one setup an image is loaded and released along
// the same route.
void UnloadImageData(int iID)
{
    if (Cache() != nullptr)
    {
        CallService([&] { Cache()->UnloadSpecificImage(ImageResource_t(iID)); });
    }
    else
    {
        Gfx().UnloadImg(ImageResource_t(iID));
    }
}

// The empty braces zero the whole structure first, so a flag or function pointer not set here is
// false or null. That holds for the other three kinds as well, and the templates rely on null
// meaning that the step is left out.
KindInfo_t MakeImageKind()
{
    KindInfo_t kKind = {};
    kKind.eList = CGUIResourceManager::LIST_IMAGES;
    kKind.pcNamedWhat = "image";
    kKind.uiNOF = cuiNOFImageResources;
    kKind.pkService = &gkImageService;
    kKind.pcOperation = "ImageResource";
    kKind.pcRequestInvalid = "Invalid image ID";
    kKind.bRequestInvalidNamesID = true;
    kKind.pcFreeInvalid = "Invalid image ID";
    kKind.pcNoPathWhat = "image";
    kKind.pcNoPathEnd = ". Could not load image.\n";
    kKind.bEmptyPathLoadsNothing = true;
    kKind.bForgetsPermanent = true;
    kKind.pfnLoad = [](int iID, const Zt_String& kPath)
    {
        if (Cache() != nullptr)
        {
            CallService([&] { Cache()->LoadImg(kPath, ImageResource_t(iID)); });
        }
        else
        {
            Gfx().LoadImg(kPath, ImageResource_t(iID));
        }
    };
    // Runs only from Register, which has unloaded the old image and stored the new path by then.
    kKind.pfnReload = [](int iID, const Zt_String& kPath)
    {
        if (Cache() != nullptr)
        {
            CallService([&] { Cache()->PreloadImg(kPath, ImageResource_t(iID)); });
        }
        else
        {
            Gfx().LoadImg(kPath, ImageResource_t(iID));
        }
    };
    kKind.pfnUnload = UnloadImageData;
    // Without a cache there is nothing to mark: the permanent image simply stays loaded in the
    // graphics wrapper.
    kKind.pfnKeepLoaded = [](int iID)
    {
        if (Cache() != nullptr)
        {
            CallService([&] { Cache()->MarkAsFree(ImageResource_t(iID)); });
        }
    };
    return kKind;
}

// LoadFont receives the ID alone, so the order in Register matters for fonts: the old font is
// unloaded while its entry still describes it, and path, size and style are stored before the
// reload. With no pcNoPathWhat set, a request for a font without a path is logged nowhere in this
// manager. With no pfnKeepLoaded, the last release of a permanent font does nothing.
KindInfo_t MakeFontKind()
{
    KindInfo_t kKind = {};
    kKind.eList = CGUIResourceManager::LIST_FONTS;
    kKind.pcNamedWhat = "font";
    kKind.uiNOF = cuiNOFFontResources;
    kKind.pkService = &gkFontService;
    kKind.pcOperation = "FontResource";
    kKind.pcRequestInvalid = "Invalid font ID";
    kKind.bRequestInvalidNamesID = true;
    kKind.pcFreeInvalid = "Invalid font ID";
    kKind.bLoadsWithoutPath = true;
    kKind.bUnloadsBeforeStoring = true;
    kKind.pfnLoad = [](int iID, const Zt_String&) { Gfx().LoadFont(FontResource_t(iID)); };
    kKind.pfnReload = kKind.pfnLoad;
    kKind.pfnUnload = [](int iID) { Gfx().UnloadFont(FontResource_t(iID)); };
    return kKind;
}

// The first load clears the slot before filling it. The reload doesn't, because Register has just
// unloaded the ID. A sound without a path is requested in silence, since pcNoPathWhat stays null.
KindInfo_t MakeSoundKind()
{
    KindInfo_t kKind = {};
    kKind.eList = CGUIResourceManager::LIST_SOUNDS;
    kKind.pcNamedWhat = "sound";
    kKind.uiNOF = cuiNOFSoundResources;
    kKind.pkService = &gkSoundService;
    kKind.pcOperation = "SoundResource";
    kKind.pcRequestInvalid = "Invalid sound ID";
    kKind.pcFreeInvalid = "Invalid sound ID";
    kKind.pfnLoad = [](int iID, const Zt_String& kPath)
    {
        Snd().UnloadSnd(SoundResource_t(iID));
        Snd().LoadSnd(kPath, SoundResource_t(iID), 0);
    };
    kKind.pfnReload = [](int iID, const Zt_String& kPath) { Snd().LoadSnd(kPath, SoundResource_t(iID), 0); };
    kKind.pfnUnload = [](int iID) { Snd().UnloadSnd(SoundResource_t(iID)); };
    return kKind;
}

// Loads like a sound, with the slot cleared first, but inside CallService. Both calls share one
// guard, so when the unload throws, the load is skipped as well.
KindInfo_t MakeGeneralKind()
{
    KindInfo_t kKind = {};
    kKind.eList = CGUIResourceManager::LIST_GENERAL_RESOURCES;
    kKind.pcNamedWhat = "general resource";
    kKind.uiNOF = cuiNOFGeneralResources;
    kKind.pkService = &gkGeneralService;
    kKind.pcOperation = "GeneralResource";
    kKind.pcRequestInvalid = "Invalid resource ID";
    kKind.pcFreeInvalid = "Invalid general resource ID";
    kKind.pcNoPathWhat = "resource";
    kKind.pcNoPathEnd = ". Could not load resource.\n";
    kKind.pfnLoad = [](int iID, const Zt_String& kPath)
    {
        CallService(
            [&]
            {
                GeneralResources().UnloadResource(GeneralResource_t(iID));
                GeneralResources().LoadResource(kPath, GeneralResource_t(iID));
            });
    };
    kKind.pfnReload = [](int iID, const Zt_String& kPath)
    { CallService([&] { GeneralResources().LoadResource(kPath, GeneralResource_t(iID)); }); };
    kKind.pfnUnload = [](int iID)
    { CallService([&] { GeneralResources().UnloadResource(GeneralResource_t(iID)); }); };
    return kKind;
}

// These live as long as the program, because each Kind_t holds a reference to one of them instead
// of a copy.
const KindInfo_t gkImageKind = MakeImageKind();
const KindInfo_t gkFontKind = MakeFontKind();
const KindInfo_t gkSoundKind = MakeSoundKind();
const KindInfo_t gkGeneralKind = MakeGeneralKind();
} // namespace

// One kind's table, flags and description, bundled so that Request, Free and Register can be
// written once. It holds only references into the manager, so it is cheap to make for each call,
// sees changes at once, and must not outlive the manager.
template <class Entry> struct CGUIResourceManager::Kind_t
{
    Zt_TArray<Entry>& rkTable;
    bool& rbKeep;
    bool& rbOverwrite;
    bool& rbMustExist;
    const KindInfo_t& rkInfo;
    const bool& rbListFailed;

    // Needs the service, since the upper bound is the service's count and not the table's size.
    bool IsDynamic(int iID) const { return IsDynamicIndex(iID, rkInfo.uiNOF, *rkInfo.pkService); }

    // The ID's index when both the service and the table hold it; logs the given
    // complaint about any other ID but 0 that no description named already.
    bool Find(int iID, unsigned int& ruiIndex, const char* pcVerb, const char* pcInvalid, bool bNamesID) const
    {
        return FindIndex(rkTable, iID, rkInfo.uiNOF, *rkInfo.pkService, ruiIndex,
                         [&]
                         {
                             if (!WasNamedUnlisted(rkInfo.eList, iID))
                             {
                                 LogError(Invalid(iID, pcVerb, pcInvalid, bNamesID) + "\n");
                             }
                         });
    }

    // Builds the line from its parts: verb "Request" with the image kind and ID 500 gives
    // "CGUIResourceManager::RequestImageResource: Invalid image ID 500." There is no newline, so
    // that NoteUnlisted can go on with a second sentence.
    Zt_String Invalid(int iID, const char* pcVerb, const char* pcInvalid, bool bNamesID) const
    {
        return Zt_String("CGUIResourceManager::") + pcVerb + rkInfo.pcOperation + ": " + pcInvalid +
               (bNamesID ? Zt_String(" ") + IDText(iID) : Zt_String()) + ".";
    }
};

// Turns a run-time kind into the matching typed Kind_t and passes it to kDo, which has to be
// generic because the entry type differs. Colours have no Kind_t: kDo isn't called for them and
// the result is true, so callers that fill a variable inside kDo need a sensible starting value.
template <class F> bool CGUIResourceManager::WithKind(ListKind_t eKind, F kDo)
{
    switch (eKind)
    {
    case LIST_IMAGES:
        return kDo(ImageKind());
    case LIST_FONTS:
        return kDo(FontKind());
    case LIST_SOUNDS:
        return kDo(SoundKind());
    case LIST_GENERAL_RESOURCES:
        return kDo(GeneralKind());
    default:
        return true;
    }
}

// Tells whether an ID can be used, for a caller that wants to report a bad one itself. ID 0,
// colours, and a kind whose service isn't there all count as listed, since there is nothing to
// complain about or no range to compare with.
bool CGUIResourceManager::IsListed(ListKind_t eKind, int iID)
{
    return WithKind(eKind,
                    [&](const auto& rkKind)
                    {
                        const KindService_t& rkService = *rkKind.rkInfo.pkService;
                        unsigned int uiIndex = 0;
                        // The order matters: FindIndex asks the service for its count, and that is
                        // allowed only once pfnIsThere has said yes.
                        return iID == 0 || !rkService.pfnIsThere() ||
                               FindIndex(rkKind.rkTable, iID, rkKind.rkInfo.uiNOF, rkService, uiIndex);
                    });
}

// Returns the complaint instead of logging it, so that the caller can place it, and remembers the
// ID. From then on Find and the queries stay silent about it, which leaves one line for one
// mistake. Colours give an empty line.
Zt_String CGUIResourceManager::NoteUnlisted(ListKind_t eKind, int iID, const Zt_String& kNamer)
{
    Zt_String kLine;
    WithKind(eKind,
             [&](const auto& rkKind)
             {
                 const KindInfo_t& rkInfo = rkKind.rkInfo;
                 // The words of the ID's first use, the request.
                 kLine =
                     rkKind.Invalid(iID, "Request", rkInfo.pcRequestInvalid, rkInfo.bRequestInvalidNamesID) +
                     " " + kNamer + " names " + rkInfo.pcNamedWhat + " ID " + IDText(iID) +
                     ", which is not in its list.\n";
                 return true;
             });
    // The arrays of sets and maps cover the file kinds only; a colour must not be used as an index
    // into them.
    if (eKind <= LIST_GENERAL_RESOURCES)
    {
        m_akNamedUnlisted[eKind].insert(iID);
    }
    return kLine;
}

// Remembers who first asked for an ID, so that Request can name that object if the ID turns out to
// have no path. It has to be called before the request: afterwards the count is above 0 and
// nothing is stored. A second asker doesn't replace the first.
void CGUIResourceManager::NoteAsker(ListKind_t eKind, int iID, const Zt_String& kAsker)
{
    // An ID held already has had its first request.
    WithKind(eKind,
             [&](const auto& rkKind)
             {
                 unsigned int uiIndex = 0;
                 if (rkKind.rkInfo.pkService->pfnIsThere() &&
                     FindIndex(rkKind.rkTable, iID, rkKind.rkInfo.uiNOF, *rkKind.rkInfo.pkService, uiIndex) &&
                     rkKind.rkTable[uiIndex].m_iRequestCount == 0 && m_akAskers[eKind].count(iID) == 0)
                 {
                     m_akAskers[eKind][iID] = kAsker;
                 }
                 return true;
             });
}

// The text begins with a blank so that it can be appended to a sentence; it is empty when nobody
// was noted.
Zt_String CGUIResourceManager::AskerOf(ListKind_t eKind, int iID) const
{
    if (eKind > LIST_GENERAL_RESOURCES)
    {
        return Zt_String();
    }
    const auto kAsker = m_akAskers[eKind].find(iID);
    return kAsker == m_akAskers[eKind].end() ? Zt_String() : Zt_String(" ") + kAsker->second;
}

// Goes through the registry because the query helpers that call it have no manager at hand. The
// registry is asked first whether it holds a manager; without one the answer is false and the
// complaint is logged normally.
bool CGUIResourceManager::WasNamedUnlisted(ListKind_t eKind, int iID)
{
    CGUIComponentManager& rkRegistry = Registry();
    return eKind <= LIST_GENERAL_RESOURCES && rkRegistry.HasResourceManager() &&
           rkRegistry.GetResourceManager().m_akNamedUnlisted[eKind].count(iID) != 0;
}

// The order follows the fields of Kind_t: table, keep, overwrite, must exist, description, list
// failed. The flags in the middle share one type, so swapping two of them here would still
// compile. The same holds for the three functions below.
CGUIResourceManager::Kind_t<CGUIResourceManager::ImageEntry_t> CGUIResourceManager::ImageKind()
{
    return {m_kImageEntries,           m_bKeepDynamicImages, m_bOverwriteDynamicImages,
            m_bDynamicImagesMustExist, gkImageKind,          m_abListFailed[LIST_IMAGES]};
}

CGUIResourceManager::Kind_t<CGUIResourceManager::FontEntry_t> CGUIResourceManager::FontKind()
{
    return {m_kFontEntries,           m_bKeepDynamicFonts, m_bOverwriteDynamicFonts,
            m_bDynamicFontsMustExist, gkFontKind,          m_abListFailed[LIST_FONTS]};
}

CGUIResourceManager::Kind_t<CGUIResourceManager::SoundEntry_t> CGUIResourceManager::SoundKind()
{
    return {m_kSoundEntries,           m_bKeepDynamicSounds, m_bOverwriteDynamicSounds,
            m_bDynamicSoundsMustExist, gkSoundKind,          m_abListFailed[LIST_SOUNDS]};
}

CGUIResourceManager::Kind_t<CGUIResourceManager::GeneralResourceEntry_t> CGUIResourceManager::GeneralKind()
{
    return {m_kGeneralResourceEntries,
            m_bKeepDynamicGeneralResources,
            m_bOverwriteDynamicGeneralResources,
            m_bDynamicGeneralResourcesMustExist,
            gkGeneralKind,
            m_abListFailed[LIST_GENERAL_RESOURCES]};
}

template <class Entry> void CGUIResourceManager::Request(const Kind_t<Entry>& rkKind, int iID)
{
    const KindInfo_t& rkInfo = rkKind.rkInfo;
    unsigned int uiIndex = 0;
    // An ID out of range is still counted. A list or a dynamic registration may extend the range
    // later, and TakePendingRequests then credits the entry with requests made too early. ID 0
    // isn't counted, as it never gets a resource.
    if (!rkKind.Find(iID, uiIndex, "Request", rkInfo.pcRequestInvalid, rkInfo.bRequestInvalidNamesID))
    {
        if (iID != 0)
        {
            ++m_akPendingRequests[rkInfo.eList][iID];
        }
        return;
    }
    const Entry& rkEntry = rkKind.rkTable[uiIndex];
    // Only the first request loads; later ones just raise the count. The count rises even when
    // there was no path to load, so that a later registration finds the entry requested and loads
    // the file at once.
    if (rkEntry.m_iRequestCount == 0)
    {
        if (rkInfo.bLoadsWithoutPath || rkEntry.HasUsablePath())
        {
            // The load may register the ID anew.
            const Zt_String kPath(rkEntry.m_kPath);
            rkInfo.pfnLoad(iID, kPath);
        }
        else if (WouldNameNoPath(rkKind, iID))
        {
            // The line names where the list gives the ID no path, and the object that asked for it,
            // where a description did.
            const Zt_String kLine = NoPathLine(rkInfo, iID);
            // Cuts the newline from the end of the line, then adds the place in the list and the
            // asker. Either may be empty.
            LogError(kLine.SubString(0, kLine.GetLength() - 1) + WhereListed(rkInfo.eList, iID) +
                     AskerOf(rkInfo.eList, iID) + "\n");
        }
        // The font wrapper names a font without a file at its first use, after the request.
        if (rkInfo.eList <= LIST_GENERAL_RESOURCES && rkInfo.pcNoPathWhat != nullptr)
        {
            m_akAskers[rkInfo.eList].erase(iID);
        }
    }
    // Looked up again rather than through rkEntry, since the load may have reached the manager and
    // changed the table. Counting after the load also means that a registration made from within
    // it still sees the count 0 and doesn't start a reload.
    ++rkKind.rkTable[uiIndex].m_iRequestCount;
}

template <class Entry> void CGUIResourceManager::Free(const Kind_t<Entry>& rkKind, int iID)
{
    const KindInfo_t& rkInfo = rkKind.rkInfo;
    unsigned int uiIndex = 0;
    // The counterpart to the pending count in Request: a holder that goes away before its ID
    // exists takes its request back. At zero the record is erased, so that a later registration
    // doesn't credit the entry with holders that are gone. ID 0 is never found here.
    if (!rkKind.Find(iID, uiIndex, "Free", rkInfo.pcFreeInvalid, true))
    {
        std::map<int, int>& rkPending = m_akPendingRequests[rkInfo.eList];
        const auto kIt = rkPending.find(iID);
        if (kIt != rkPending.end() && --kIt->second == 0)
        {
            rkPending.erase(kIt);
        }
        return;
    }
    Entry& rkEntry = rkKind.rkTable[uiIndex];
    // Stops at 0, so a release without a request can't make the count negative, which would
    // swallow a later request.
    if (rkEntry.m_iRequestCount > 0)
    {
        --rkEntry.m_iRequestCount;
    }
    // Also when nobody requested it: a release always unloads an unused entry.
    if (rkEntry.m_iRequestCount != 0)
    {
        return;
    }
    // Copied before the service is called, because the unload may change the entry and the
    // decision below has to follow the state at the release.
    const bool bPermanent = rkEntry.m_bPermanent;
    if (!bPermanent)
    {
        rkInfo.pfnUnload(iID);
    }
    else if (rkInfo.pfnKeepLoaded != nullptr)
    {
        rkInfo.pfnKeepLoaded(iID);
    }
    // Only user entries give up their path, and only with the keep flag off; a built-in ID keeps
    // its path for the next request. A permanent entry keeps its path too, except for images. The
    // bound is tested again because the unload may have reached the manager.
    if (uiIndex >= rkInfo.uiNOF && uiIndex < rkKind.rkTable.GetQuantity() && !rkKind.rbKeep &&
        (!bPermanent || rkInfo.bForgetsPermanent))
    {
        Forget(rkKind.rkTable[uiIndex]);
    }
}

// Moves requests made before an ID existed into the entry's own count. It has to run after the
// range has grown and before the registration, because Register reloads only for entries whose
// count is above 0. Two early requests for ID 7 become a count of 2 as soon as 7 is in range, and
// the registration then loads the file for both holders.
template <class Entry> void CGUIResourceManager::TakePendingRequests(const Kind_t<Entry>& rkKind)
{
    const KindInfo_t& rkInfo = rkKind.rkInfo;
    std::map<int, int>& rkPending = m_akPendingRequests[rkInfo.eList];
    for (auto kIt = rkPending.begin(); kIt != rkPending.end();)
    {
        unsigned int uiIndex = 0;
        // Still out of range: the request stays and waits for a later growth.
        if (!FindIndex(rkKind.rkTable, kIt->first, rkInfo.uiNOF, *rkInfo.pkService, uiIndex))
        {
            ++kIt;
            continue;
        }
        rkKind.rkTable[uiIndex].m_iRequestCount += kIt->second;
        // Erasing returns the next position; the erased iterator must not be advanced.
        kIt = rkPending.erase(kIt);
    }
}

// Clears what an earlier list registered outside the index range [uiBegin, uiEnd) of the list just
// read. If the old list reached index 119 and the new one ends at 110, indices 110 to 119 are
// unloaded and forgotten. Entries registered by a direct call aren't marked as listed and stay.
// Request counts stay as well, so the holders' later releases still balance.
template <class Entry>
void CGUIResourceManager::ForgetOtherListsEntries(const Kind_t<Entry>& rkKind, unsigned int uiBegin,
                                                  unsigned int uiEnd)
{
    const KindInfo_t& rkInfo = rkKind.rkInfo;
    for (unsigned int i = 0; i < rkKind.rkTable.GetQuantity(); ++i)
    {
        Entry& rkEntry = rkKind.rkTable[i];
        if (!rkEntry.m_bListed || (i >= uiBegin && i < uiEnd))
        {
            continue;
        }
        rkEntry.m_bListed = false;
        if (rkEntry.m_bHasPath)
        {
            rkInfo.pfnUnload(IDOf(i, rkInfo.uiNOF));
            // Looked up anew: unloading may reach the manager.
            Forget(rkKind.rkTable[i]);
        }
    }
}

// Stores a new path for an ID and swaps the loaded data for those who hold it. An ID out of range
// is ignored without a log line. kStore fills in whatever a kind keeps beside the path, before any
// reload reads it.
template <class Entry, class StoreF>
void CGUIResourceManager::Register(const Kind_t<Entry>& rkKind, const Zt_String& kPath, int iID,
                                   bool bPermanent, StoreF kStore)
{
    const KindInfo_t& rkInfo = rkKind.rkInfo;
    unsigned int uiIndex = 0;
    if (!FindIndex(rkKind.rkTable, iID, rkInfo.uiNOF, *rkInfo.pkService, uiIndex))
    {
        return;
    }
    // The given path may be the entry's own.
    const Zt_String kNewPath(kPath);
    // A font is unloaded while its old path, size and style are still in the entry. The other
    // kinds are unloaded after the new values are stored.
    if (rkInfo.bUnloadsBeforeStoring && rkKind.rkTable[uiIndex].m_bHasPath)
    {
        rkInfo.pfnUnload(iID);
    }
    // The reference is taken only after the unload above, which may reach the manager and change
    // the table.
    Entry& rkEntry = rkKind.rkTable[uiIndex];
    rkEntry.SetPath(kNewPath);
    rkEntry.m_bPermanent = bPermanent;
    // A list's reader marks its records again.
    rkEntry.m_bListed = false;
    kStore(rkEntry);
    if (!rkInfo.bUnloadsBeforeStoring)
    {
        rkInfo.pfnUnload(iID);
    }
    // The old image is gone at this point, so registering an empty path leaves the ID blank, also
    // for those who hold it.
    if (rkInfo.bEmptyPathLoadsNothing && kNewPath.IsEmpty())
    {
        return;
    }
    // Holders of the ID see the new file at once.
    if (rkKind.rkTable[uiIndex].m_iRequestCount > 0)
    {
        rkInfo.pfnReload(iID, kNewPath);
    }
}

// Returns the new ID, or 0 when the file is missing or no slot can be had. The file is tested
// first so that a missing one doesn't enlarge the service and the table.
template <class Entry, class MatchF, class RegisterF>
int CGUIResourceManager::RegisterDynamic(const Kind_t<Entry>& rkKind, const Zt_String& kPath,
                                         const char* pcOperation, const char* pcWhat, MatchF kMatches,
                                         RegisterF kRegister)
{
    const KindInfo_t& rkInfo = rkKind.rkInfo;
    unsigned int uiIndex = 0;
    if (IsDynamicFileMissing(rkKind.rbMustExist, kPath, pcOperation, pcWhat) ||
        !FindDynamicSlot(rkKind.rkTable, rkInfo.uiNOF, *rkInfo.pkService, rkKind.rbOverwrite, kMatches,
                         IsUnused_t(), uiIndex))
    {
        return 0;
    }
    // Finding a slot may have grown the range over IDs requested earlier; their counts have to be
    // in place before kRegister runs, or the new resource would not be loaded for them.
    TakePendingRequests(rkKind);
    const int iID = IDOf(uiIndex, rkInfo.uiNOF);
    kRegister(iID);
    return iID;
}

// Init sets the same flags again, because it also brings a used manager back to its starting
// state. It throws CGUIException when the tables can't be made, and then no manager exists.
CGUIResourceManager::CGUIResourceManager()
    : m_pkBackgroundImageLoader(), m_bKeepDynamicImages(false), m_bOverwriteDynamicImages(false),
      m_bDynamicImagesMustExist(false), m_bKeepDynamicSounds(false), m_bOverwriteDynamicSounds(false),
      m_bDynamicSoundsMustExist(false), m_bKeepDynamicFonts(false), m_bOverwriteDynamicFonts(false),
      m_bDynamicFontsMustExist(false), m_bKeepDynamicGeneralResources(false),
      m_bOverwriteDynamicGeneralResources(false), m_bDynamicGeneralResourcesMustExist(false),
      m_bPredictResourceFileExtension(false), m_bAddResourceFilePrefix(false)
{
    Init();
}

CGUIResourceManager::~CGUIResourceManager()
{
    DeInit();
}

TAMSEL_REGISTRY_SERVICE(CGUIResourceManager, ResourceManager)

void CGUIResourceManager::Init()
{
    // Drops the entries and flags without unloading anything; that is the work of DeInit, which
    // has to come first when resources are loaded.
    m_pkBackgroundImageLoader.reset();
    m_kImagesFilename.Empty();
    m_kFontsFilename.Empty();
    m_kSoundsFilename.Empty();
    m_kGeneralResourcesFilename.Empty();
    m_bKeepDynamicImages = m_bOverwriteDynamicImages = m_bDynamicImagesMustExist = false;
    m_bKeepDynamicSounds = m_bOverwriteDynamicSounds = m_bDynamicSoundsMustExist = false;
    m_bKeepDynamicFonts = m_bOverwriteDynamicFonts = m_bDynamicFontsMustExist = false;
    m_bKeepDynamicGeneralResources = m_bOverwriteDynamicGeneralResources = false;
    m_bDynamicGeneralResourcesMustExist = false;
    m_bPredictResourceFileExtension = false;
    m_bAddResourceFilePrefix = false;

    // Emptied before they are sized, so that entries from an earlier use don't survive in the
    // slots of the built-in IDs.
    m_kImageEntries.SetQuantity(0, false);
    m_kFontEntries.SetQuantity(0, false);
    m_kSoundEntries.SetQuantity(0, false);
    m_kGeneralResourceEntries.SetQuantity(0, false);
    m_kColorEntries.SetQuantity(0, false);

    // Each table starts with the built-in range only. Dynamic entries are added behind it by
    // FindDynamicSlot, RegisterDynamicColor or a list.
    if (!m_kImageEntries.SetQuantity(cuiNOFImageResources, false) ||
        !m_kFontEntries.SetQuantity(cuiNOFFontResources, false) ||
        !m_kSoundEntries.SetQuantity(cuiNOFSoundResources, false) ||
        !m_kGeneralResourceEntries.SetQuantity(cuiNOFGeneralResources, false) ||
        !m_kColorEntries.SetQuantity(cuiNOFColorResources, false))
    {
        LogError("CGUIResourceManager: Could not initialize image, sound, font and general resource entry "
                 "buffers.\n");
        throw CGUIException();
    }
    // Matches bFreeSlotsPermanent in the font service: a font counts as permanent until a
    // registration says otherwise.
    MarkPermanentFrom(m_kFontEntries, 0);
}

void CGUIResourceManager::DeInit()
{
    // The background loader goes first, before the images it prefetches are unloaded and their
    // entries dropped.
    m_pkBackgroundImageLoader.reset();
    for (std::set<int>& rkNamed : m_akNamedUnlisted)
    {
        // Notes and pending counts refer to IDs of the range that ends here; kept, they would
        // silence complaints or credit requests after a new Init.
        rkNamed.clear();
    }
    for (std::map<int, int>& rkPending : m_akPendingRequests)
    {
        rkPending.clear();
    }
    for (std::map<int, Zt_String>& rkAskers : m_akAskers)
    {
        rkAskers.clear();
    }

    // Without a wrapper nothing can be loaded in it, and asking the registry for a
    // missing wrapper ends the program.
    CGUIComponentManager& rkRegistry = Registry();
    UnloadTable(m_kImageEntries, cuiNOFImageResources, rkRegistry.HasGfxWrap(),
                [&](int iID) { rkRegistry.GetGfxWrap().UnloadImg(ImageResource_t(iID)); });
    UnloadTable(m_kFontEntries, cuiNOFFontResources, rkRegistry.HasGfxWrap() && rkRegistry.HasFntWrap(),
                [&](int iID) { rkRegistry.GetGfxWrap().UnloadFont(FontResource_t(iID)); });
    UnloadTable(m_kSoundEntries, cuiNOFSoundResources, rkRegistry.HasSndWrap(),
                [&](int iID) { rkRegistry.GetSndWrap().UnloadSnd(SoundResource_t(iID)); });
    // Asks the registry directly instead of gkGeneralService, whose test is always true because
    // the manager is made on first use. Going that way would create one just to empty it.
    UnloadTable(m_kGeneralResourceEntries, cuiNOFGeneralResources, rkRegistry.HasGeneralResourceManager(),
                [&](int iID) {
                    CallService(
                        [&]
                        { rkRegistry.GetGeneralResourceManager().UnloadResource(GeneralResource_t(iID)); });
                });
    // Comes after the table has been unloaded, since the unloads above still need the instance.
    CGUIGeneralResourceManager::DeleteInstance();

    m_kImageEntries.SetQuantity(0, false);
    m_kFontEntries.SetQuantity(0, false);
    m_kSoundEntries.SetQuantity(0, false);
    m_kGeneralResourceEntries.SetQuantity(0, false);
    m_kColorEntries.SetQuantity(0, false);
}

// ---------------------------------------------------------------------------------
// Registration under a given ID

void CGUIResourceManager::RegisterImageResource(const Zt_String& kPath, ImageResource_t eID, bool bPermanent)
{
    Register(ImageKind(), kPath, eID, bPermanent, [](ImageEntry_t&) {});
}

// Unlike a file, pixels are handed to the graphics wrapper at once, whether or not the ID is
// requested, because the entry has nothing from which they could be loaded later.
void CGUIResourceManager::RegisterImageResource(void* pPixels, const unsigned int& uiWidth,
                                                const unsigned int& uiHeight, const unsigned int& uiImageType,
                                                ImageResource_t eID, bool bPermanent)
{
    unsigned int uiIndex = 0;
    if (!FindIndex(m_kImageEntries, eID, cuiNOFImageResources, gkImageService, uiIndex))
    {
        return;
    }
    ImageEntry_t& rkEntry = m_kImageEntries[uiIndex];
    // A marker in place of a path. RegisterDynamicImage compares with the same word to recognise
    // slots that held pixels, so the two have to stay alike.
    rkEntry.SetPath(Zt_String("MEMORY"));
    rkEntry.m_bPermanent = bPermanent;
    UnloadImageData(eID);
    Gfx().LoadImg(pPixels, uiWidth, uiHeight, uiImageType, eID);
}

void CGUIResourceManager::RegisterFontResource(const Zt_String& kPath, FontResource_t eID,
                                               unsigned int uiSize, const CFntWrap::GUIFont_t& eStyle,
                                               bool bPermanent)
{
    // The style may live in the table that the registration changes.
    const CFntWrap::GUIFont_t eNewStyle = eStyle;
    // Tells holders of CFontGeneration that font data they derived may be out of date. It rises
    // with each call, even when the ID turns out to be out of range.
    ++m_uiFontGeneration;
    Register(FontKind(), kPath, eID, bPermanent,
             [&](FontEntry_t& rkEntry)
             {
                 rkEntry.m_uiSize = uiSize;
                 rkEntry.m_eStyle = eNewStyle;
             });
}

void CGUIResourceManager::RegisterSoundResource(const Zt_String& kPath, SoundResource_t eID, bool bPermanent)
{
    Register(SoundKind(), kPath, eID, bPermanent, [](SoundEntry_t&) {});
}

void CGUIResourceManager::RegisterGeneralResource(const Zt_String& kPath, GeneralResource_t eID,
                                                  bool bPermanent)
{
    Register(GeneralKind(), kPath, eID, bPermanent, [](GeneralResourceEntry_t&) {});
}

void CGUIResourceManager::RegisterColorResource(const unsigned int& uiValue, ColorResource_t eID)
{
    SetGlobalColor(eID, uiValue);
}

void CGUIResourceManager::SetGlobalColor(const ColorResource_t& eID, unsigned int uiValue)
{
    // The ID itself serves as the index here. ID 0, negative IDs and those past the table are
    // ignored without a log line.
    if (eID > 0 && static_cast<unsigned int>(eID) < m_kColorEntries.GetQuantity())
    {
        ColorEntry_t& rkEntry = m_kColorEntries[static_cast<unsigned int>(eID)];
        rkEntry.m_uiValue = uiValue;
        // Setting the value 0 gives the slot back, so in the dynamic range RegisterDynamicColor
        // may hand it out again.
        rkEntry.m_bTaken = uiValue != 0;
    }
}

// ---------------------------------------------------------------------------------
// Dynamic registration

bool CGUIResourceManager::IsFileAvailable(const Zt_String& kPath) const
{
    // Tests by opening the file through the resource file handler, so it covers whatever places
    // that handler looks in. The file is closed again at once; a file that opens with an error
    // counts as missing.
    CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
    Zt_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFER_DEFAULT);
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bAvailable = pkFile->GetLastError() == 0;
    rkFiles.Close(pkFile);
    return bAvailable;
}

bool CGUIResourceManager::IsDynamicFileMissing(bool bMustExist, const Zt_String& kPath,
                                               const char* pcOperation, const char* pcWhat) const
{
    // The file is opened only when the flag asks for it, so without the flag a registration costs
    // no file access and a missing file shows at the load.
    if (!bMustExist || IsFileAvailable(kPath))
    {
        return false;
    }
    LogError(Zt_String("CGUIResourceManager::") + pcOperation + ": file for dynamic " + pcWhat +
             " not found, but file must exist.\n");
    return true;
}

// The path test is used only when overwriting dynamic images is switched on. Then registering the
// same path twice gives the same ID; otherwise each call takes a free slot.
ImageResource_t CGUIResourceManager::RegisterDynamicImage(const Zt_String& kPath, bool bPermanent)
{
    return ImageResource_t(
        RegisterDynamic(ImageKind(), kPath, "RegisterDynamicImage", "image", HasPathOf_t{kPath},
                        [&](int iID) { RegisterImageResource(kPath, ImageResource_t(iID), bPermanent); }));
}

ImageResource_t CGUIResourceManager::RegisterDynamicImage(void* pPixels, const unsigned int& uiWidth,
                                                          const unsigned int& uiHeight,
                                                          const unsigned int& uiImageType, bool bPermanent)
{
    // Pixels have no path to match; a slot that held pixels before is free.
    const Zt_String kMemory("MEMORY");
    // A pixel image nobody has requested is free to the next pixel registration. A caller that
    // wants to keep the ID has to request it before registering more pixels, or the second call
    // returns the same ID with the new picture.
    const auto kIsFree = [&](const ImageEntry_t& rkEntry)
    { return rkEntry.m_iRequestCount == 0 && (!rkEntry.m_bHasPath || rkEntry.m_kPath == kMemory); };
    unsigned int uiIndex = 0;
    // With overwriting off, the first test is never called; it is passed only because the template
    // needs one.
    if (!FindDynamicSlot(m_kImageEntries, cuiNOFImageResources, gkImageService, false, kIsFree, kIsFree,
                         uiIndex))
    {
        return ImageResource_t(0);
    }
    const ImageResource_t eID = ImageResource_t(IDOf(uiIndex, cuiNOFImageResources));
    RegisterImageResource(pPixels, uiWidth, uiHeight, uiImageType, eID, bPermanent);
    return eID;
}

FontResource_t CGUIResourceManager::RegisterDynamicFont(const Zt_String& kPath, unsigned int uiSize,
                                                        const CFntWrap::GUIFont_t& eStyle, bool bPermanent)
{
    const CFntWrap::GUIFont_t eNewStyle = eStyle;
    // Size and style belong to the match: the same file at 12 and at 16 pixels is two fonts with
    // two IDs, even when overwriting is on.
    const auto kMatches = [&](const FontEntry_t& rkEntry)
    { return HasPathOf_t{kPath}(rkEntry) && rkEntry.m_uiSize == uiSize && rkEntry.m_eStyle == eNewStyle; };
    return FontResource_t(RegisterDynamic(
        FontKind(), kPath, "RegisterDynamicFont", "font", kMatches,
        [&](int iID) { RegisterFontResource(kPath, FontResource_t(iID), uiSize, eNewStyle, bPermanent); }));
}

SoundResource_t CGUIResourceManager::RegisterDynamicSound(const Zt_String& kPath, bool bPermanent)
{
    return SoundResource_t(
        RegisterDynamic(SoundKind(), kPath, "RegisterDynamicSound", "sound", HasPathOf_t{kPath},
                        [&](int iID) { RegisterSoundResource(kPath, SoundResource_t(iID), bPermanent); }));
}

GeneralResource_t CGUIResourceManager::RegisterDynamicGeneralResource(const Zt_String& kPath, bool bPermanent)
{
    return GeneralResource_t(RegisterDynamic(
        GeneralKind(), kPath, "RegisterDynamicGeneralResource", "general resource", HasPathOf_t{kPath},
        [&](int iID) { RegisterGeneralResource(kPath, GeneralResource_t(iID), bPermanent); }));
}

ColorResource_t CGUIResourceManager::RegisterDynamicColor(const unsigned int& uiValue)
{
    // Copied because the reference may point into the colour table, which the growth below may
    // move.
    const unsigned int uiValueCopy = uiValue;
    const unsigned int uiCount = m_kColorEntries.GetQuantity();
    unsigned int uiIndex = cuiNOFColorResources;
    // Looks for the first slot given back, starting behind the built-in colours. When it ends at
    // uiCount, all of them are taken.
    while (uiIndex < uiCount && m_kColorEntries[uiIndex].m_bTaken)
    {
        ++uiIndex;
    }
    // The index is returned as an int, hence the limit at 0x7FFFFFFF. With 20 entries all taken,
    // the table grows to 30 and the colour gets slot 20.
    if (uiIndex == uiCount && (uiCount > 0x7FFFFFFFu - cuiDynamicGrowth ||
                               !m_kColorEntries.SetQuantity(uiCount + cuiDynamicGrowth, true)))
    {
        return ColorResource_t(0);
    }
    // Taken even for the value 0, which the next registration must not hand out again.
    m_kColorEntries[uiIndex].m_uiValue = uiValueCopy;
    m_kColorEntries[uiIndex].m_bTaken = true;
    return ColorResource_t(static_cast<int>(uiIndex));
}

void CGUIResourceManager::KeepDynamicImages(bool bKeep)
{
    // For images the permanent flag goes together with the path; the other kinds below drop only
    // what Forget clears.
    SetKeepDynamic(m_bKeepDynamicImages, bKeep, m_kImageEntries, cuiNOFImageResources, gkImageService,
                   [](ImageEntry_t& rkEntry)
                   {
                       Forget(rkEntry);
                       rkEntry.m_bPermanent = false;
                   });
}

void CGUIResourceManager::KeepDynamicFonts(bool bKeep)
{
    SetKeepDynamic(m_bKeepDynamicFonts, bKeep, m_kFontEntries, cuiNOFFontResources, gkFontService,
                   [](FontEntry_t& rkEntry) { Forget(rkEntry); });
}

void CGUIResourceManager::KeepDynamicSounds(bool bKeep)
{
    SetKeepDynamic(m_bKeepDynamicSounds, bKeep, m_kSoundEntries, cuiNOFSoundResources, gkSoundService,
                   [](SoundEntry_t& rkEntry) { Forget(rkEntry); });
}

void CGUIResourceManager::KeepDynamicGeneralResources(bool bKeep)
{
    SetKeepDynamic(m_bKeepDynamicGeneralResources, bKeep, m_kGeneralResourceEntries, cuiNOFGeneralResources,
                   gkGeneralService, [](GeneralResourceEntry_t& rkEntry) { Forget(rkEntry); });
}

bool CGUIResourceManager::IsDynamicImage(ImageResource_t eID)
{
    return IsDynamicIndex(eID, cuiNOFImageResources, gkImageService);
}

bool CGUIResourceManager::IsDynamicFont(FontResource_t eID)
{
    return IsDynamicIndex(eID, cuiNOFFontResources, gkFontService);
}

bool CGUIResourceManager::IsDynamicSound(SoundResource_t eID)
{
    return IsDynamicIndex(eID, cuiNOFSoundResources, gkSoundService);
}

bool CGUIResourceManager::IsDynamicGeneralResource(GeneralResource_t eID)
{
    return IsDynamicIndex(eID, cuiNOFGeneralResources, gkGeneralService);
}

// ---------------------------------------------------------------------------------
// Requests and releases

void CGUIResourceManager::RequestImageResource(ImageResource_t eID)
{
    Request(ImageKind(), eID);
}

void CGUIResourceManager::RequestFontResource(FontResource_t eID)
{
    Request(FontKind(), eID);
}

void CGUIResourceManager::RequestSoundResource(SoundResource_t eID)
{
    Request(SoundKind(), eID);
}

void CGUIResourceManager::RequestGeneralResource(GeneralResource_t eID)
{
    Request(GeneralKind(), eID);
}

// Unloads without looking at the request count, so callers test that first, as PrefetchNow does.
void CGUIResourceManager::UnloadImage(ImageResource_t eID)
{
    const unsigned int uiIndex = IndexOf(eID, cuiNOFImageResources);
    if (uiIndex >= m_kImageEntries.GetQuantity())
    {
        return;
    }
    // A permanent image isn't unloaded; the cache, if there is one, is told that it is free.
    // pfnKeepLoaded is set for images, so no test for null is needed here.
    if (m_kImageEntries[uiIndex].m_bPermanent)
    {
        gkImageKind.pfnKeepLoaded(eID);
        return;
    }
    UnloadImageData(eID);
    // The same rule as in Free: a dynamic image loses its path with its data unless dynamic images
    // are kept.
    if (uiIndex >= cuiNOFImageResources && !m_bKeepDynamicImages)
    {
        Forget(m_kImageEntries[uiIndex]);
    }
}

void CGUIResourceManager::FreeImageResource(ImageResource_t eID)
{
    Free(ImageKind(), eID);
}

void CGUIResourceManager::FreeFontResource(FontResource_t eID)
{
    Free(FontKind(), eID);
}

void CGUIResourceManager::FreeSoundResource(SoundResource_t eID)
{
    Free(SoundKind(), eID);
}

void CGUIResourceManager::FreeGeneralResource(GeneralResource_t eID)
{
    Free(GeneralKind(), eID);
}

void CGUIResourceManager::RefreshImageResource(const ImageResource_t& eID, void* pPixels)
{
    // Used only for the range check; the new pixels go straight to the wrapper, and the entry with
    // its path and count stays as it is.
    unsigned int uiIndex = 0;
    if (!FindIndex(m_kImageEntries, eID, cuiNOFImageResources, gkImageService, uiIndex))
    {
        return;
    }
    Gfx().RefreshImage(eID, pPixels);
}

// ---------------------------------------------------------------------------------
// Background prefetching

CGUIResourceManager::CGUIBackgroundImageLoader* CGUIResourceManager::GetBackgroundImageLoader()
{
    if (m_pkBackgroundImageLoader == nullptr)
    {
        // Made at the first use, so a program that never prefetches has no loader. Without memory
        // the result is null, and callers have to allow for that.
        m_pkBackgroundImageLoader.reset(new (std::nothrow) CGUIBackgroundImageLoader());
    }
    return m_pkBackgroundImageLoader.get();
}

bool CGUIResourceManager::IsLoadedAndUnrequested(ImageResource_t eID)
{
    // The order of the tests matters: the wrapper is asked about an image only after the ID is
    // known to lie within its count. The request count comes last, because it logs an ID that the
    // table doesn't hold.
    return eID != 0 && IndexOf(eID, cuiNOFImageResources) < Gfx().GetNOFImages() && Gfx().ImageExists(eID) &&
           GetImageRequestCount(eID) == 0;
}

void CGUIResourceManager::AddToPrefetchQueue(ImageResource_t eID)
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    // Looked up here and handed over, so the loader receives the path as it is at the time of
    // queuing.
    const Zt_String kPath = GetImagePath(eID);
    if (pkLoader != nullptr)
    {
        pkLoader->AddImageToPrefetchList(eID, kPath);
    }
}

bool CGUIResourceManager::RemoveFromPrefetchQueue(ImageResource_t eID)
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    const Zt_String kPath = GetImagePath(eID);
    // True only when the image was still waiting. After false it may be loaded already or on its
    // way, which the steps below deal with.
    if (pkLoader != nullptr && pkLoader->RemoveImageFromPrefetchList(eID, kPath))
    {
        return true;
    }
    // Never queued, or the thread has taken it already: once loaded and still not
    // requested, the next PrefetchNow unloads it.
    if (IsLoadedAndUnrequested(eID))
    {
        m_kUnloadQueue.Add(eID);
    }
    return false;
}

unsigned int CGUIResourceManager::GetNofImagesInPrefetchList()
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    return pkLoader != nullptr ? pkLoader->GetNofImages() : 0;
}

void CGUIResourceManager::SetPrefetchDelay(unsigned int uiDelay)
{
    CGUIBackgroundImageLoader* pkLoader = GetBackgroundImageLoader();
    if (pkLoader != nullptr)
    {
        pkLoader->SetDelay(uiDelay);
    }
}

void CGUIResourceManager::PrefetchNow()
{
    // Without a loader nothing was ever prefetched. The unload queue can't hold anything either,
    // since RemoveFromPrefetchQueue asks for the loader before it adds to the queue.
    if (m_pkBackgroundImageLoader == nullptr)
    {
        return;
    }
    // The gate is opened only with images waiting, so an idle pass doesn't start the loader for
    // nothing.
    if (m_pkBackgroundImageLoader->GetNofImages() != 0)
    {
        m_pkBackgroundImageLoader->OpenGate();
    }
    // The safe iterator is needed because nodes are removed from the list during the walk.
    for (Zt_TSafeIterator<ImageResource_t> kIt = m_kUnloadQueue.GetBeginSafe(); kIt.IsInsideList(); ++kIt)
    {
        if (kIt.GetNode() == nullptr)
        {
            continue;
        }
        const ImageResource_t eID = *kIt;
        if (eID == 0 || IndexOf(eID, cuiNOFImageResources) >= Gfx().GetNOFImages())
        {
            continue;
        }
        // Tested again, since the image may have been requested after it was queued. In that case
        // it isn't unloaded but only leaves the queue below, and its holder's release takes care
        // of it.
        if (Gfx().ImageExists(eID) && GetImageRequestCount(eID) == 0)
        {
            // The thread may be loading it right now; a later pass unloads it.
            if (eID == m_pkBackgroundImageLoader->GetLoadingID())
            {
                continue;
            }
            UnloadImage(eID);
        }
        m_kUnloadQueue.Remove(kIt.GetNode());
    }
}

// ---------------------------------------------------------------------------------
// Queries

Zt_String CGUIResourceManager::GetImagePath(const ImageResource_t& eID)
{
    return QueryPath(m_kImageEntries, eID, cuiNOFImageResources, "GetImagePath", LIST_IMAGES);
}

Zt_String CGUIResourceManager::GetFontPath(const FontResource_t& eID)
{
    return QueryPath(m_kFontEntries, eID, cuiNOFFontResources, "GetFontPath", LIST_FONTS);
}

Zt_String CGUIResourceManager::GetSoundPath(const SoundResource_t& eID)
{
    return QueryPath(m_kSoundEntries, eID, cuiNOFSoundResources, "GetSoundPath", LIST_SOUNDS);
}

Zt_String CGUIResourceManager::GetGeneralResourcePath(const GeneralResource_t& eID)
{
    return QueryPath(m_kGeneralResourceEntries, eID, cuiNOFGeneralResources, "GetGeneralResourcePath",
                     LIST_GENERAL_RESOURCES);
}

unsigned int CGUIResourceManager::GetFontSize(const FontResource_t& eID)
{
    FontEntry_t* pkEntry =
        FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "GetFontSize", LIST_FONTS);
    // Gives 0 for an entry without a path as well as for an ID out of range, so a size is reported
    // only along with a font file.
    return pkEntry != nullptr && pkEntry->m_bHasPath ? pkEntry->m_uiSize : 0;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(const FontResource_t& eID)
{
    FontEntry_t* pkEntry =
        FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "GetFontStyle", LIST_FONTS);
    return pkEntry != nullptr && pkEntry->m_bHasPath ? pkEntry->m_eStyle : CFntWrap::GUIFont_t(0);
}

void CGUIResourceManager::SetFontStyle(const FontResource_t& eID, const CFntWrap::GUIFont_t& eStyle)
{
    FontEntry_t* pkEntry =
        FindQueryEntry(m_kFontEntries, eID, cuiNOFFontResources, "SetFontStyle", LIST_FONTS);
    if (pkEntry != nullptr)
    {
        // Changes only the stored style. A font that is loaded already isn't reloaded and the font
        // generation doesn't rise, so the new style counts from the next time the entry is read.
        pkEntry->m_eStyle = eStyle;
    }
}

bool CGUIResourceManager::IsImagePermanent(const ImageResource_t& eID)
{
    return QueryPermanent(m_kImageEntries, eID, cuiNOFImageResources, "IsImagePermanent", LIST_IMAGES);
}

bool CGUIResourceManager::IsFontPermanent(const FontResource_t& eID)
{
    return QueryPermanent(m_kFontEntries, eID, cuiNOFFontResources, "IsFontPermanent", LIST_FONTS);
}

bool CGUIResourceManager::IsSoundPermanent(const SoundResource_t& eID)
{
    return QueryPermanent(m_kSoundEntries, eID, cuiNOFSoundResources, "IsSoundPermanent", LIST_SOUNDS);
}

bool CGUIResourceManager::IsGeneralResourcePermanent(const GeneralResource_t& eID)
{
    return QueryPermanent(m_kGeneralResourceEntries, eID, cuiNOFGeneralResources,
                          "IsGeneralResourcePermanent", LIST_GENERAL_RESOURCES);
}

unsigned int CGUIResourceManager::GetImageRequestCount(const ImageResource_t& eID)
{
    return QueryRequestCount(m_kImageEntries, eID, cuiNOFImageResources, "GetImageRequestCount", LIST_IMAGES);
}

unsigned int CGUIResourceManager::GetFontRequestCount(const FontResource_t& eID)
{
    return QueryRequestCount(m_kFontEntries, eID, cuiNOFFontResources, "GetFontRequestCount", LIST_FONTS);
}

unsigned int CGUIResourceManager::GetSoundRequestCount(const SoundResource_t& eID)
{
    return QueryRequestCount(m_kSoundEntries, eID, cuiNOFSoundResources, "GetSoundRequestCount", LIST_SOUNDS);
}

unsigned int CGUIResourceManager::GetGeneralResourceRequestCount(const GeneralResource_t& eID)
{
    return QueryRequestCount(m_kGeneralResourceEntries, eID, cuiNOFGeneralResources,
                             "GetGeneralResourceRequestCount", LIST_GENERAL_RESOURCES);
}

unsigned int CGUIResourceManager::GetColorValue(const ColorResource_t& eID)
{
    ColorEntry_t* pkEntry =
        FindQueryEntry(m_kColorEntries, eID, cuiNOFColorResources, "GetColorValue", LIST_COLORS);
    // The value 0 is also a colour that can be registered, so it doesn't prove that the ID is
    // unknown; the log line does.
    return pkEntry != nullptr ? pkEntry->m_uiValue : 0;
}

// ---------------------------------------------------------------------------------
// List files

bool CGUIResourceManager::RegisterImageResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy)
{
    return ReadListFile(LIST_IMAGES, kName, kNamedBy);
}

bool CGUIResourceManager::RegisterFontResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy)
{
    return ReadListFile(LIST_FONTS, kName, kNamedBy);
}

bool CGUIResourceManager::RegisterSoundResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy)
{
    return ReadListFile(LIST_SOUNDS, kName, kNamedBy);
}

bool CGUIResourceManager::RegisterGeneralResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy)
{
    return ReadListFile(LIST_GENERAL_RESOURCES, kName, kNamedBy);
}

bool CGUIResourceManager::RegisterColorResourcesFromFile(const Zt_String& kName)
{
    return ReadListFile(LIST_COLORS, kName, Zt_String());
}

namespace
{
// Who is left without the IDs a list does not read, where no line names them when they ask: the
// keyboards and videos find no file for a general resource in silence.
Zt_String LeftWithout(CGUIResourceManager::ListKind_t eKind)
{
    return eKind == CGUIResourceManager::LIST_GENERAL_RESOURCES
               ? Zt_String(
                     " A keyboard whose layout it would give shows no keys, and a video it would give plays "
                     "nothing.")
               : Zt_String();
}
} // namespace

// Opens a list, reads its head, makes room for the range it announces, registers record by record,
// and then drops what an earlier list had registered outside that range. Returns false after any
// failure, with the reason logged; records registered before the failure stay. The reader is a
// shared instance, so its file and quiet mode are reset on each way out once they have been set.
bool CGUIResourceManager::ReadListFile(ListKind_t eKind, const Zt_String& kName, const Zt_String& kNamedBy)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const Zt_String kOperation = Zt_String("CGUIResourceManager::") + rkFormat.pcReadOperation + ": ";

    // Set before anything can fail, so that each early return leaves it standing. While it is set,
    // requests for IDs without a path aren't logged one by one, since the failed list has been
    // reported already.
    m_abListFailed[eKind] = true;
    CGUIStreamReader* pkReader = nullptr;
    try
    {
        pkReader = &CGUIStreamReader::GetInstance();
    }
    catch (...)
    {
        LogError(kOperation + rkFormat.pcReadError);
        return false;
    }

    // The suffix is added first and the prefix put in front afterwards: the name "menu" for an
    // image list becomes "images_menu" followed by the reader's suffix. Messages use this full
    // name, whereas the manager remembers the name as it was given.
    Zt_String kOpenName(kName);
    if (m_bPredictResourceFileExtension)
    {
        kOpenName += pkReader->GetFileSuffix();
    }
    if (m_bAddResourceFilePrefix && rkFormat.pcPrefix != nullptr)
    {
        kOpenName = Zt_String(rkFormat.pcPrefix) + kOpenName;
    }

    CGUIResourceFileHandler& rkFiles = Registry().GetResourceFileHandler();
    // Named by whoever read its name, the line goes on after a full stop.
    Zt_File* pkFile =
        rkFiles.OpenNamed(kOpenName,
                          kOperation + "Could not load file '" + StringOperations::Quoted(kOpenName) +
                              (kNamedBy.IsEmpty() ? rkFormat.pcNotFoundEnd : "'.\n"),
                          kNamedBy.IsEmpty() ? kNamedBy : kNamedBy + LeftWithout(eKind));
    if (pkFile == nullptr)
    {
        return false;
    }

    bool bRead = false;
    // A refusal logged in full where it arose.
    bool bReported = false;
    // The records from the one being read to the list's end are lost with a failure.
    unsigned int uiBegin = 0;
    unsigned int uiEnd = 0;
    bool bInRecords = false;
    unsigned int uiReading = 0;
    // The record being read was registered: what fails after it in the record loses nothing.
    bool bTaken = false;
    pkReader->SetStreamingFile(pkFile, kOpenName);
    // The reader's reason goes into the list's own line: one line for the fault.
    pkReader->SetQuiet(true);
    try
    {
        pkReader->DeleteCommentTag(rkFormat.pcListTag);
        const unsigned int uiVersion = pkReader->ReadStreamingFileHeader();
        // Colour lists are read in version 1 only. For the other kinds an unknown version is
        // logged and the reading goes on.
        if (eKind == LIST_COLORS && uiVersion != 1)
        {
            LogError(kOperation + "Invalid file version " + Zt_String(uiVersion) + ".\n");
            throw CGUIException();
        }
        const Zt_String kVersion = pkReader->UnknownVersion(
            (std::string("CGUIResourceManager::") + rkFormat.pcReadOperation + ":").c_str(), uiVersion, 1);
        if (!kVersion.IsEmpty())
        {
            LogError(kVersion);
        }
        const int iFirstID = pkReader->ReadInt(rkFormat.pcFirstIDTag);
        const unsigned int uiFirstIDLine = pkReader->GetLineNumber();
        const int iCount = pkReader->ReadInt(rkFormat.pcCountTag);
        const unsigned int uiCountLine = pkReader->GetLineNumber();
        // A count past the list's limit is refused before the records are looked at.
        Zt_String kRefusal =
            iCount < 0 ? Zt_String() : PrepareListRange(eKind, iFirstID, iCount, uiBegin, uiEnd);
        // Runs when the announced range is acceptable or the count is negative. The check before
        // it comes first so that an absurd count is refused without searching the file for
        // records.
        if (kRefusal.IsEmpty())
        {
            // A count other than the records held, or a negative one, is named, and the records are read.
            std::string kEntry = rkFormat.pcRecordTag;
            std::transform(kEntry.begin(), kEntry.end(), kEntry.begin(),
                           [](char c)
                           { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
            const std::string kReading =
                std::string("CGUIResourceManager::") + rkFormat.pcReadOperation + ":";
            const int iHeld = static_cast<int>(pkReader->EntriesToRead(
                {kReading.c_str(), nullptr, rkFormat.pcCountTag, rkFormat.pcRecordTag, kEntry.c_str()},
                iCount));
            // The range is prepared again for the records really there: a count of 50 with 48
            // records held gives a range of 48. Tables grown for the larger number stay that size,
            // as nothing here shrinks them. After a negative count this is the first call that
            // sets the range.
            if (iHeld != iCount)
            {
                kRefusal = PrepareListRange(eKind, iFirstID, iHeld, uiBegin, uiEnd);
            }
        }
        if (!kRefusal.IsEmpty())
        {
            // Named where the value it refuses stands: a first ID below the lowest, or the count.
            const bool bFirstID = iFirstID < -static_cast<long long>(rkFormat.uiNOF - 1);
            LogError(kOperation +
                     Zt_String(rkFormat.pcReadError,
                               static_cast<unsigned int>(std::strlen(rkFormat.pcReadError)) - 1) +
                     " " + kRefusal + " The file is '" + StringOperations::Quoted(kOpenName) + "' (line " +
                     Zt_String(bFirstID ? uiFirstIDLine : uiCountLine) + ")." + LeftWithout(eKind) + "\n");
            // Keeps the general handler below from logging a second, vaguer line about the same
            // failure.
            bReported = true;
            throw CGUIException();
        }
        // The range is final and the tables have grown, so early requests for IDs the list brings
        // can be credited. This has to come before the records, whose registration loads files
        // only for requested entries.
        WithKind(eKind,
                 [&](const auto& rkKind)
                 {
                     TakePendingRequests(rkKind);
                     return true;
                 });
        bInRecords = true;
        for (unsigned int uiIndex = uiBegin; uiIndex < uiEnd; ++uiIndex)
        {
            // Kept outside the try block's scope for the handler below, which works out from it
            // and bTaken which records are missing.
            uiReading = uiIndex;
            bTaken = false;
            const int iID = IDOf(uiIndex, rkFormat.uiNOF);
            const unsigned int uiPathAt = ReadListRecord(eKind, *pkReader, iID, bTaken);
            WithKind(eKind,
                     [&](const auto& rkKind)
                     {
                         // The dummy ID takes no record.
                         if (iID != 0 && uiIndex < rkKind.rkTable.GetQuantity())
                         {
                             // Set after the registration, which clears the mark. The place text
                             // stays with the entry so that Request can say where the list names
                             // an ID without a path.
                             rkKind.rkTable[uiIndex].m_bListed = true;
                             rkKind.rkTable[uiIndex].m_kListedAt =
                                 Zt_String(" The list '") + StringOperations::Quoted(kOpenName) +
                                 "' names it at " + pkReader->PlaceText(uiPathAt) + ".";
                         }
                         return true;
                     });
        }
        // All records are in. If the closing tag fails now, the handler computes uiEnd as the
        // first lost record and so reports none as lost.
        uiReading = uiEnd;
        bTaken = false;
        pkReader->DeleteCommentTag(rkFormat.pcListEndTag);
        // The list read is the set in force: an ID it lacks draws nothing, as at the start.
        WithKind(eKind,
                 [&](const auto& rkKind)
                 {
                     ForgetOtherListsEntries(rkKind, uiBegin, uiEnd);
                     return true;
                 });

        switch (eKind)
        {
        case LIST_IMAGES:
            m_kImagesFilename = kName;
            break;
        case LIST_FONTS:
            m_kFontsFilename = kName;
            break;
        case LIST_SOUNDS:
            m_kSoundsFilename = kName;
            break;
        case LIST_GENERAL_RESOURCES:
            m_kGeneralResourcesFilename = kName;
            break;
        case LIST_COLORS:
            break;
        }
        // Kept for AboutListRead. An empty range is worded on its own, because its last ID would
        // otherwise lie before its first.
        m_akAboutListRead[eKind] =
            Zt_String("The list '") + StringOperations::Quoted(kOpenName) + "' gives " +
            (uiBegin == uiEnd ? Zt_String("no ID.")
                              : Zt_String("IDs ") + Zt_String(IDOf(uiBegin, rkFormat.uiNOF)) + " to " +
                                    Zt_String(IDOf(uiEnd - 1, rkFormat.uiNOF)) + ".");
        bRead = true;
    }
    catch (const CGUIStreamingStopException&)
    {
        // Ctrl-C: nothing is wrong with the file.
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetFileName(kOpenName);
        Zt_String kReport = pkReader->ReportOf(rkException);
        // A report the reader completed ends its line already.
        while (!kReport.IsEmpty() && (kReport.GetCharacterUTF32At(kReport.GetLength() - 1) == '\n' ||
                                      kReport.GetCharacterUTF32At(kReport.GetLength() - 1) == ' '))
        {
            kReport = kReport.SubString(0, kReport.GetLength() - 1);
        }
        // A record counts as lost unless it was registered before the failure. In a list ending at
        // index 10, a fault in the path of record 4 loses 4 to 9; a fault in the comment of record
        // 4 loses only 5 to 9. A fault before the first record loses the list as a whole.
        const unsigned int uiLostFrom = uiReading + (bTaken ? 1 : 0);
        const Zt_String kLost = !bInRecords          ? Zt_String(" The list is not read.")
                                : uiLostFrom < uiEnd ? Zt_String(" ") + LostRecords(eKind, uiLostFrom, uiEnd)
                                                     : Zt_String();
        LogError(kOperation + rkFormat.pcStreamingText + kReport + kLost +
                 (kLost.IsEmpty() ? Zt_String() : LeftWithout(eKind)) + "\n");
    }
    catch (...)
    {
        // Also reached by a refused file version and by a table that could not grow, so the text
        // is general and the file and line follow separately.
        if (!bReported)
        {
            LogError(kOperation + rkFormat.pcReadError);
            // The line above names no file.
            LogError(kOperation + "The file is '" + StringOperations::Quoted(kOpenName) + "' (line " +
                     Zt_String(pkReader->GetLineNumber()) + ").\n");
        }
    }
    // Common to success and failure. The reader lets go of the file before it is closed, so that
    // the shared instance doesn't keep a pointer to a closed file.
    pkReader->SetQuiet(false);
    pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
    // Stays set after an interrupted read too, although no error is logged for that case.
    m_abListFailed[eKind] = !bRead;
    return bRead;
}

// The sentence that ReadListFile stored with the entry, with its leading blank, or empty for an ID
// no list has named. The index is computed in 64 bits, so an ID below the lowest gives a negative
// number that the range test can see.
Zt_String CGUIResourceManager::WhereListed(ListKind_t eKind, int iID)
{
    Zt_String kPlace;
    WithKind(eKind,
             [&](const auto& rkKind)
             {
                 const long long llIndex = static_cast<long long>(iID) + rkKind.rkInfo.uiNOF - 1;
                 if (llIndex >= 0 && llIndex < static_cast<long long>(rkKind.rkTable.GetQuantity()))
                 {
                     kPlace = rkKind.rkTable[static_cast<unsigned int>(llIndex)].m_kListedAt;
                 }
                 return true;
             });
    return kPlace;
}

// Names the IDs of the index range [uiFrom, uiEnd). The range must not be empty, as the last ID is
// taken from uiEnd - 1. A range of one gets the singular sentence.
Zt_String CGUIResourceManager::LostRecords(ListKind_t eKind, unsigned int uiFrom, unsigned int uiEnd)
{
    static const char* const apcKinds[] = {"Image", "Font", "Sound", "General resource", "Colour"};
    const unsigned int uiNOF = gakListFormats[eKind].uiNOF;
    const Zt_String kLast = Zt_String(IDOf(uiEnd - 1, uiNOF));
    return Zt_String(apcKinds[eKind]) + (uiFrom + 1 == uiEnd
                                             ? Zt_String(" ID ") + kLast + " of the list is not read."
                                             : Zt_String(" IDs ") + Zt_String(IDOf(uiFrom, uiNOF)) + " to " +
                                                   kLast + " of the list are not read.");
}

Zt_String CGUIResourceManager::AboutListRead(ListKind_t eKind) const
{
    return eKind <= LIST_COLORS ? m_akAboutListRead[eKind] : Zt_String();
}

// Turns the first ID and the count from a list's head into the index range [ruiBegin, ruiEnd) and
// makes room for it. Returns the reason for a refusal, or an empty string on success. On a refusal
// the two results aren't written and nothing has grown.
Zt_String CGUIResourceManager::PrepareListRange(ListKind_t eKind, int iFirstID, int iCount,
                                                unsigned int& ruiBegin, unsigned int& ruiEnd)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const unsigned int uiNOF = rkFormat.uiNOF;
    // Checked before anything grows: the numbers come from the file.
    const long long llLowestID = -static_cast<long long>(uiNOF - 1);
    // Computed in 64 bits, so that extreme numbers from the file can't wrap into a valid range.
    // With uiNOF 100, first ID -99 and count 120, the range is 0 to 120 and the last ID is 20.
    const long long llBegin = static_cast<long long>(iFirstID) + (uiNOF - 1);
    const long long llEnd = llBegin + iCount;
    if (iFirstID < llLowestID)
    {
        return Zt_String("Its ") + rkFormat.pcFirstIDTag + " " + Zt_String(iFirstID) +
               " lies below the lowest ID, " + Zt_String(static_cast<int>(llLowestID)) + ".";
    }
    // The highest index allowed belongs to ID 65535. The last ID of the list is llEnd - uiNOF,
    // which is the number the message gives.
    if (llEnd > static_cast<long long>(uiNOF) + cllMaxUserEntries)
    {
        return Zt_String("Its ") + rkFormat.pcCountTag + " " + Zt_String(iCount) + " from ID " +
               Zt_String(iFirstID) + " runs to ID " + Zt_String(std::to_string(llEnd - uiNOF).c_str()) +
               ", past the limit of " + Zt_String(std::to_string(cllMaxUserEntries).c_str()) +
               " entries above ID 0.";
    }
    ruiBegin = static_cast<unsigned int>(llBegin);
    ruiEnd = static_cast<unsigned int>(llEnd);

    switch (eKind)
    {
    case LIST_IMAGES:
        GrowForList(m_kImageEntries, gkImageService, ruiEnd);
        break;
    case LIST_FONTS:
        GrowForList(m_kFontEntries, gkFontService, ruiEnd);
        break;
    case LIST_SOUNDS:
        GrowForList(m_kSoundEntries, gkSoundService, ruiEnd);
        break;
    case LIST_GENERAL_RESOURCES:
        GrowForList(m_kGeneralResourceEntries, gkGeneralService, ruiEnd);
        break;
    case LIST_COLORS:
        // Colours have no service, so only their table grows.
        GrowTable(m_kColorEntries, ruiEnd);
        break;
    }
    return Zt_String();
}

// Reads one record and registers it under iID, which comes from the record's position and not from
// the file. The fields have to be read in the order WriteListRecord writes them. Returns the place
// just after the path was read, for messages about it; a colour has no path and gives 0.
unsigned int CGUIResourceManager::ReadListRecord(ListKind_t eKind, CGUIStreamReader& rkReader, int iID,
                                                 bool& rbTaken)
{
    unsigned int uiPathAt = 0;
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const CGUIFileSysWrap& rkFileSystem = CGUIFileSysWrap::GetInstance();
    rkReader.DeleteCommentTag(rkFormat.pcRecordTag);
    switch (eKind)
    {
    case LIST_IMAGES:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("ImagePath"));
        uiPathAt = rkReader.GetPlace();
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterImageResource(kPath, ImageResource_t(iID), bPermanent);
        break;
    }
    case LIST_FONTS:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("FontPath"));
        uiPathAt = rkReader.GetPlace();
        // Size 0 draws dots and a negative one no text at all; an entry without a file is
        // written with 0.
        const int iSize = rkReader.ReadIntIn("FontSize", kPath.IsEmpty() ? 0 : 1, ciMaxFontSize);
        // The styles a list may give. Bold and italic together are a combination of two flags, so
        // it has to be listed as a value of its own.
        static const CFntWrap::GUIFont_t caeStyles[] = {
            CFntWrap::FONT_NORMAL, CFntWrap::FONT_ITALIC, CFntWrap::FONT_BOLD,
            static_cast<CFntWrap::GUIFont_t>(CFntWrap::FONT_BOLD | CFntWrap::FONT_ITALIC)};
        const CFntWrap::GUIFont_t eStyle = rkReader.ReadChoice("FontStyle", caeStyles);
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterFontResource(kPath, FontResource_t(iID), static_cast<unsigned int>(iSize), eStyle,
                             bPermanent);
        break;
    }
    case LIST_SOUNDS:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("SoundPath"));
        uiPathAt = rkReader.GetPlace();
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterSoundResource(kPath, SoundResource_t(iID), bPermanent);
        break;
    }
    case LIST_GENERAL_RESOURCES:
    {
        const Zt_String kPath = rkFileSystem.MakePlatformPath(rkReader.ReadString("ResourcePath"));
        uiPathAt = rkReader.GetPlace();
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterGeneralResource(kPath, GeneralResource_t(iID), bPermanent);
        break;
    }
    case LIST_COLORS:
    {
        const unsigned int uiValue = rkReader.ReadHex("Value");
        RegisterColorResource(uiValue, ColorResource_t(iID));
        break;
    }
    }
    // Set only after the registration: if the comment or the closing tag fails, the resource
    // itself is in place, and ReadListFile must not report it as lost.
    rbTaken = true;
    // The comment is there for people who read the file. It is read only to move past it.
    rkReader.ReadString("Comment");
    rkReader.DeleteCommentTag(rkFormat.pcRecordEndTag);
    return uiPathAt;
}

bool CGUIResourceManager::WriteImageResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_IMAGES, kName);
}

bool CGUIResourceManager::WriteFontResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_FONTS, kName);
}

bool CGUIResourceManager::WriteSoundResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_SOUNDS, kName);
}

bool CGUIResourceManager::WriteGeneralResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_GENERAL_RESOURCES, kName);
}

bool CGUIResourceManager::WriteColorResourcesToFile(const Zt_String& kName)
{
    return WriteListFile(LIST_COLORS, kName);
}

// The number of records a list is written with. For file kinds it is the service's count, which
// may be larger than the table; WriteListRecord allows for that.
unsigned int CGUIResourceManager::GetListCount(ListKind_t eKind)
{
    const KindService_t* pkService = gakListFormats[eKind].pkService;
    return pkService != nullptr ? pkService->pfnGetCount() : m_kColorEntries.GetQuantity();
}

// Writes the whole range of a kind, built-in and dynamic, so that ReadListFile can restore it. It
// either returns true or throws CGUIException after logging; it doesn't return false.
bool CGUIResourceManager::WriteListFile(ListKind_t eKind, const Zt_String& kName)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const Zt_String kOperation = Zt_String("CGUIResourceManager::") + rkFormat.pcWriteOperation + ": ";
    try
    {
        const unsigned int uiCount = GetListCount(eKind);
        std::unique_ptr<Zt_PlatformFile> pkFile(
            CGUIFileSysWrap::GetInstance().OpenPlatformFile(kName, Zt_File::cuiModeWrite));
        if (!pkFile || (pkFile->GetMode() & Zt_File::cuiModeWrite) == 0)
        {
            LogError(kOperation + "Could not open file '" + StringOperations::Quoted(kName) + "'.\n");
            throw CGUIException();
        }
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        // The writer is shared and the file belongs to this call, so the writer has to let go of
        // it on each way out, before the file is destroyed. That is why an inner try block
        // surrounds the writing.
        rkWriter.SetStreamingFile(pkFile.get());
        try
        {
            rkWriter.WriteCommentTag(rkFormat.pcListTag);
            rkWriter.WriteStreamingFileHeader(1);
            // The list starts at the lowest built-in ID: with uiNOF 100 and a count of 110, the
            // first ID is -99 and the last record is ID 10.
            rkWriter.WriteInt(-static_cast<int>(rkFormat.uiNOF - 1), rkFormat.pcFirstIDTag);
            rkWriter.WriteInt(static_cast<int>(uiCount), rkFormat.pcCountTag);
            for (unsigned int uiIndex = 0; uiIndex < uiCount; ++uiIndex)
            {
                WriteListRecord(eKind, rkWriter, uiIndex);
            }
            rkWriter.WriteCommentTag(rkFormat.pcListEndTag);
            // A short write must not pass for a complete list; bytes still buffered
            // are pushed out first, so that a full disk shows before the file closes.
            if (rkWriter.HasWriteFailed() || !pkFile->Seek(0, 1))
            {
                throw CGUIException();
            }
        }
        catch (...)
        {
            // The exception goes on to the outer handler, which logs the file's name.
            rkWriter.SetStreamingFile(nullptr);
            throw;
        }
        rkWriter.SetStreamingFile(nullptr);
        return true;
    }
    catch (...)
    {
        // Covers each failure above, including one while opening, so a file that can't be opened
        // gives two lines: the cause, and then what could not be written.
        LogError(kOperation + "Could not write " + rkFormat.pcWrittenWhat + " '" +
                 StringOperations::Quoted(kName) + "'.\n");
        throw CGUIException();
    }
}

// Writes one record with the tags and the field order that ReadListRecord expects. The ID appears
// only in the comment, since the reader derives it from the position.
void CGUIResourceManager::WriteListRecord(ListKind_t eKind, CGUIStreamWriter& rkWriter, unsigned int uiIndex)
{
    const ListFormat_t& rkFormat = gakListFormats[eKind];
    const int iID = IDOf(uiIndex, rkFormat.uiNOF);
    rkWriter.WriteCommentTag(rkFormat.pcRecordTag);
    // Entries beyond a table (a service that grew alone) are written as empty ones.
    switch (eKind)
    {
    case LIST_IMAGES:
        WritePathRecord(rkWriter, m_kImageEntries, uiIndex, "ImagePath");
        break;
    case LIST_FONTS:
    {
        const bool bInTable = uiIndex < m_kFontEntries.GetQuantity();
        const bool bHasPath = bInTable && m_kFontEntries[uiIndex].m_bHasPath;
        rkWriter.WriteString(bHasPath ? m_kFontEntries[uiIndex].m_kPath : Zt_String(), "FontPath");
        // A font without a path gets size 0 and style 0. The reader accepts size 0 for an empty
        // path only, so the two have to go together.
        rkWriter.WriteInt(bHasPath ? static_cast<int>(m_kFontEntries[uiIndex].m_uiSize) : 0, "FontSize");
        rkWriter.WriteInt(bHasPath ? static_cast<int>(m_kFontEntries[uiIndex].m_eStyle) : 0, "FontStyle");
        rkWriter.WriteBool(bInTable && m_kFontEntries[uiIndex].m_bPermanent, "Permanent");
        break;
    }
    case LIST_SOUNDS:
        WritePathRecord(rkWriter, m_kSoundEntries, uiIndex, "SoundPath");
        break;
    case LIST_GENERAL_RESOURCES:
        WritePathRecord(rkWriter, m_kGeneralResourceEntries, uiIndex, "ResourcePath");
        break;
    case LIST_COLORS:
        // Needs no test against the table's size, because the number of colours written is that
        // size.
        rkWriter.WriteHex(m_kColorEntries[uiIndex].m_uiValue, "Value");
        break;
    }
    rkWriter.WriteString(Zt_String(rkFormat.pcCommentWord) + IDText(iID), "Comment");
    rkWriter.WriteCommentTag(rkFormat.pcRecordEndTag);
}

void CGUIResourceManager::WriteDialogToFile(const Zt_String& kName, CGUIObject* pkRoot)
{
    // Tested before the file is opened, so that a null dialog doesn't overwrite an existing file
    // with an empty one.
    if (pkRoot == nullptr)
    {
        LogError("CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog pointer is "
                 "NULL.\n");
        return;
    }
    std::unique_ptr<Zt_PlatformFile> pkFile(
        CGUIFileSysWrap::GetInstance().OpenPlatformFile(kName, Zt_File::cuiModeWrite));
    if (!pkFile || (pkFile->GetMode() & Zt_File::cuiModeWrite) == 0)
    {
        LogError(Zt_String("CGUIResourceManager::WriteDialogToFile: Could not open file '") +
                 StringOperations::Quoted(kName) + "'.\n");
        throw CGUIException();
    }
    try
    {
        WriteDialogToFile(pkFile.get(), pkRoot);
    }
    catch (...)
    {
        LogError(Zt_String("CGUIResourceManager::WriteDialogToFile: Could not write file '") +
                 StringOperations::Quoted(kName) + "'.\n");
        // Whatever went wrong leaves here as CGUIException. The file is closed by its pointer, and
        // the inner function has detached the writer from it already.
        throw CGUIException();
    }
}

// Writes to a file the caller owns and doesn't close it. After success the file is back at its
// beginning. A null root gives a file with only the header and the two tags, whereas a null file
// ends in an exception.
void CGUIResourceManager::WriteDialogToFile(Zt_File* pkFile, CGUIObject* pkRoot)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.SetStreamingFile(pkFile);
    try
    {
        rkWriter.WriteCommentTag("Dialog");
        rkWriter.WriteStreamingFileHeader(1);
        if (pkRoot != nullptr)
        {
            pkRoot->WriteToStream(true);
        }
        rkWriter.WriteCommentTag("/Dialog");
        // A dialog that did not reach the file must not pass for a written one; the
        // rewind also pushes out buffered bytes, so a full disk shows here.
        if (rkWriter.HasWriteFailed() || pkFile == nullptr || !pkFile->Reset())
        {
            throw CGUIException();
        }
    }
    catch (...)
    {
        // Detaches the shared writer before the exception leaves, as the caller may destroy the
        // file while handling it.
        rkWriter.SetStreamingFile(nullptr);
        throw CGUIException();
    }
    rkWriter.SetStreamingFile(nullptr);
}

// Returns true once after fonts were registered, however many there were: a holder that remembers
// 3 while the manager is at 5 gets true, remembers 5, and gets false at the next call. Each holder
// compares its own number, so one asking doesn't use up the change for another.
bool CFontGeneration::Renew()
{
    const unsigned int uiFonts = GUIServices::Resources().GetFontGeneration();
    const bool bRenewed = uiFonts != m_uiGeneration;
    m_uiGeneration = uiFonts;
    return bRenewed;
}
