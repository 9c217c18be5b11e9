#pragma once

#include "core/ResourceIDs.h"
#include "wrappers/CFntWrap.h"
#include "zt/Zt_String.h"
#include "zt/Zt_TArray.h"
#include "zt/Zt_TListDoubleLinked.h"
#include <map>
#include <memory>
#include <set>

class CGUIObject;
class CGUIStreamReader;
class CGUIStreamWriter;
class Zt_File;

// The resource tables: file paths and request counts of images, fonts, sounds,
// general resources and colours by ID. Requests and releases become load and unload
// calls on the service that holds the data. GUI thread only; no lock of its own.
class CGUIResourceManager
{
public:
    class CGUIBackgroundImageLoader;

    // The kinds of list file, in the order of the format table; the first four are also the
    // kinds of resource ID a description names.
    enum ListKind_t
    {
        LIST_IMAGES = 0,
        LIST_FONTS = 1,
        LIST_SOUNDS = 2,
        LIST_GENERAL_RESOURCES = 3,
        LIST_COLORS = 4
    };

    // A table entry owns its path by value. Having no path differs from having an
    // empty one.
    struct PathEntry_t
    {
        Zt_String m_kPath;
        bool m_bHasPath = false;
        int m_iRequestCount = 0;
        bool m_bPermanent = false;
        // The path came from a list file: a list read later that lacks the ID takes it away.
        bool m_bListed = false;
        // Where the list gave the path, as a sentence for the line about its file; empty for a path
        // set in code.
        Zt_String m_kListedAt;

        void SetPath(const Zt_String& kPath)
        {
            m_kPath = kPath;
            m_bHasPath = true;
            m_kListedAt.Empty();
        }
        void ForgetPath()
        {
            m_kPath.Empty();
            m_bHasPath = false;
        }
        // A path that can be loaded: set and not empty.
        bool HasUsablePath() const { return m_bHasPath && !m_kPath.IsEmpty(); }
    };
    typedef PathEntry_t ImageEntry_t;
    typedef PathEntry_t SoundEntry_t;
    typedef PathEntry_t GeneralResourceEntry_t;
    struct FontEntry_t : PathEntry_t
    {
        unsigned int m_uiSize = 0;
        CFntWrap::GUIFont_t m_eStyle = CFntWrap::GUIFont_t(0);
    };

    CGUIResourceManager();
    ~CGUIResourceManager();

    static void CreateInstance();
    static void DeleteInstance();

    // Logs and throws CGUIException when a table cannot be sized.
    void Init();
    // Unloads what is permanent or requested, forgets every path and deletes the
    // general resource manager.
    void DeInit();

    void RegisterImageResource(const Zt_String& kPath, ImageResource_t eID, bool bPermanent);
    void RegisterImageResource(void* pPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                               const unsigned int& uiImageType, ImageResource_t eID, bool bPermanent);
    void RegisterFontResource(const Zt_String& kPath, FontResource_t eID, unsigned int uiSize,
                              const CFntWrap::GUIFont_t& eStyle, bool bPermanent);
    void RegisterSoundResource(const Zt_String& kPath, SoundResource_t eID, bool bPermanent);
    void RegisterGeneralResource(const Zt_String& kPath, GeneralResource_t eID, bool bPermanent);
    void RegisterColorResource(const unsigned int& uiValue, ColorResource_t eID);
    void SetGlobalColor(const ColorResource_t& eID, unsigned int uiValue);

    // Each returns the ID used, 0 on failure.
    ImageResource_t RegisterDynamicImage(const Zt_String& kPath, bool bPermanent);
    ImageResource_t RegisterDynamicImage(void* pPixels, const unsigned int& uiWidth,
                                         const unsigned int& uiHeight, const unsigned int& uiImageType,
                                         bool bPermanent);
    FontResource_t RegisterDynamicFont(const Zt_String& kPath, unsigned int uiSize,
                                       const CFntWrap::GUIFont_t& eStyle, bool bPermanent);
    SoundResource_t RegisterDynamicSound(const Zt_String& kPath, bool bPermanent);
    GeneralResource_t RegisterDynamicGeneralResource(const Zt_String& kPath, bool bPermanent);
    ColorResource_t RegisterDynamicColor(const unsigned int& uiValue);

    void KeepDynamicImages(bool bKeep);
    void KeepDynamicFonts(bool bKeep);
    void KeepDynamicSounds(bool bKeep);
    void KeepDynamicGeneralResources(bool bKeep);
    void OverwriteDynamicImages(bool bOverwrite) { m_bOverwriteDynamicImages = bOverwrite; }
    void OverwriteDynamicFonts(bool bOverwrite) { m_bOverwriteDynamicFonts = bOverwrite; }
    void OverwriteDynamicSounds(bool bOverwrite) { m_bOverwriteDynamicSounds = bOverwrite; }
    void OverwriteDynamicGeneralResources(bool bOverwrite)
    {
        m_bOverwriteDynamicGeneralResources = bOverwrite;
    }
    void DynamicImagesMustExist(bool bMustExist) { m_bDynamicImagesMustExist = bMustExist; }
    void DynamicFontsMustExist(bool bMustExist) { m_bDynamicFontsMustExist = bMustExist; }
    void DynamicSoundsMustExist(bool bMustExist) { m_bDynamicSoundsMustExist = bMustExist; }
    void DynamicGeneralResourcesMustExist(bool bMustExist)
    {
        m_bDynamicGeneralResourcesMustExist = bMustExist;
    }

    bool IsDynamicImage(ImageResource_t eID);
    bool IsDynamicFont(FontResource_t eID);
    bool IsDynamicSound(SoundResource_t eID);
    bool IsDynamicGeneralResource(GeneralResource_t eID);

    // A request is counted even when loading fails, so that a release balances it.
    void RequestImageResource(ImageResource_t eID);
    void RequestFontResource(FontResource_t eID);
    void RequestSoundResource(SoundResource_t eID);
    void RequestGeneralResource(GeneralResource_t eID);
    // Never throws: releases run in destructors of controls.
    void FreeImageResource(ImageResource_t eID);
    void FreeFontResource(FontResource_t eID);
    void FreeSoundResource(SoundResource_t eID);
    void FreeGeneralResource(GeneralResource_t eID);
    void RefreshImageResource(const ImageResource_t& eID, void* pPixels);

    // Background prefetching. Each of the first four creates the loader and starts its
    // thread; PrefetchNow, called once per main-loop pass, never does.
    void AddToPrefetchQueue(ImageResource_t eID);
    // True when the image was still queued and has been taken out.
    bool RemoveFromPrefetchQueue(ImageResource_t eID);
    unsigned int GetNofImagesInPrefetchList();
    void SetPrefetchDelay(unsigned int uiDelay);
    void PrefetchNow();

    Zt_String GetImagePath(const ImageResource_t& eID);
    Zt_String GetFontPath(const FontResource_t& eID);
    // The font list could not be read and has been named: its fonts go without a file silently.
    bool HasFontListFailed() const { return m_abListFailed[LIST_FONTS]; }
    // The IDs the last list of the kind read gave, as a sentence ("The list 'fonts_F.xml' gives
    // IDs 12 to 24."); empty while none was read. Where an ID without a file came from.
    Zt_String AboutListRead(ListKind_t eKind) const;
    // Where the list read gave the ID of the kind its path: " The list 'sounds_S.xml' names it at
    // line 11."; empty for an ID no list gave a path.
    Zt_String WhereListed(ListKind_t eKind, int iID);
    // Whether the last reading of the list of the kind failed: what it lost, it has named.
    bool HasListFailed(ListKind_t eKind) const { return m_abListFailed[eKind]; }
    Zt_String GetSoundPath(const SoundResource_t& eID);
    Zt_String GetGeneralResourcePath(const GeneralResource_t& eID);
    unsigned int GetFontSize(const FontResource_t& eID);
    // Counts the registrations of font files: a text laid out under another count lays itself
    // out again.
    unsigned int GetFontGeneration() const { return m_uiFontGeneration; }
    CFntWrap::GUIFont_t GetFontStyle(const FontResource_t& eID);
    void SetFontStyle(const FontResource_t& eID, const CFntWrap::GUIFont_t& eStyle);
    bool IsImagePermanent(const ImageResource_t& eID);
    bool IsFontPermanent(const FontResource_t& eID);
    bool IsSoundPermanent(const SoundResource_t& eID);
    bool IsGeneralResourcePermanent(const GeneralResource_t& eID);
    // 0xFFFFFFFF when the ID is out of range.
    unsigned int GetImageRequestCount(const ImageResource_t& eID);
    unsigned int GetFontRequestCount(const FontResource_t& eID);
    unsigned int GetSoundRequestCount(const SoundResource_t& eID);
    unsigned int GetGeneralResourceRequestCount(const GeneralResource_t& eID);
    unsigned int GetColorValue(const ColorResource_t& eID);

    void SetPredictResourceFileExtension(const bool& bPredict) { m_bPredictResourceFileExtension = bPredict; }
    bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    void SetAddResourceFilePrefix(const bool& bAdd) { m_bAddResourceFilePrefix = bAdd; }
    bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }
    // The names given to the last lists read without error, before prefix and suffix.
    Zt_String GetImagesFilename() const { return m_kImagesFilename; }
    Zt_String GetFontsFilename() const { return m_kFontsFilename; }
    Zt_String GetSoundsFilename() const { return m_kSoundsFilename; }
    Zt_String GetGeneralResourcesFilename() const { return m_kGeneralResourcesFilename; }

    // Whether the list of a kind of file resource holds the ID; 0, and any ID while the service
    // that holds the kind is missing, count as held.
    bool IsListed(ListKind_t eKind, int iID);
    // A description names an ID its list lacks: the line that says so, kNamer being who names
    // it. The ID's later uses go without a line, until the manager is shut down.
    Zt_String NoteUnlisted(ListKind_t eKind, int iID, const Zt_String& kNamer);
    // Whether a description named the ID of that kind outside its list (then already in a line).
    static bool WasNamedUnlisted(ListKind_t eKind, int iID);
    // A description's object asks for the ID of a file resource: kAsker, "Object ID 5 (...) asks
    // for it. (file 'D.xml', line 30)", ends the line of a request that finds no file for it. The
    // first asker is kept until the first request.
    void NoteAsker(ListKind_t eKind, int iID, const Zt_String& kAsker);
    // The first asker of that ID, after a blank, while its first request runs; empty for none.
    Zt_String AskerOf(ListKind_t eKind, int iID) const;

    // List files, read with the active stream reader: true when the whole file was
    // read. Records read before a fault stay registered.
    bool RegisterImageResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy = Zt_String());
    bool RegisterFontResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy = Zt_String());
    bool RegisterSoundResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy = Zt_String());
    bool RegisterGeneralResourcesFromFile(const Zt_String& kName, const Zt_String& kNamedBy = Zt_String());
    bool RegisterColorResourcesFromFile(const Zt_String& kName);
    // Write the whole table with the active stream writer; a failure is logged and
    // thrown as CGUIException.
    bool WriteImageResourcesToFile(const Zt_String& kName);
    bool WriteFontResourcesToFile(const Zt_String& kName);
    bool WriteSoundResourcesToFile(const Zt_String& kName);
    bool WriteGeneralResourcesToFile(const Zt_String& kName);
    bool WriteColorResourcesToFile(const Zt_String& kName);

    // Writes the tree under pkRoot into a new file of that name; a null root is
    // logged and nothing is written. A failed write is logged and thrown.
    void WriteDialogToFile(const Zt_String& kName, CGUIObject* pkRoot);
    // Writes into an open file that stays the caller's, and sets its position back to
    // the start; a failed write throws CGUIException.
    void WriteDialogToFile(Zt_File* pkFile, CGUIObject* pkRoot);

private:
    CGUIResourceManager(const CGUIResourceManager&) = delete;
    CGUIResourceManager& operator=(const CGUIResourceManager&) = delete;

    // A colour slot is taken by its registration, whatever the value; setting a
    // colour to 0 gives its slot free again.
    struct ColorEntry_t
    {
        unsigned int m_uiValue = 0;
        bool m_bTaken = false;
    };

    // One kind of file resource (images, fonts, sounds, general resources): its table,
    // its flags and what its service does. Defined where the generic code lives.
    template <class Entry> struct Kind_t;
    Kind_t<ImageEntry_t> ImageKind();
    Kind_t<FontEntry_t> FontKind();
    Kind_t<SoundEntry_t> SoundKind();
    Kind_t<GeneralResourceEntry_t> GeneralKind();
    // Calls kDo with the kind of file resource eKind names; true for colours.
    template <class F> bool WithKind(ListKind_t eKind, F kDo);
    template <class Entry> void Request(const Kind_t<Entry>& rkKind, int iID);
    template <class Entry> void Free(const Kind_t<Entry>& rkKind, int iID);
    // Requests of IDs the tables did not hold yet become the entries' own once they do.
    template <class Entry> void TakePendingRequests(const Kind_t<Entry>& rkKind);
    // After a list of the range [uiBegin, uiEnd) was read whole: what earlier lists gave
    // outside it is unloaded and forgotten.
    template <class Entry>
    void ForgetOtherListsEntries(const Kind_t<Entry>& rkKind, unsigned int uiBegin, unsigned int uiEnd);
    // Stores path and flag under the ID and reloads a requested entry; kStore adds
    // the kind's own fields.
    template <class Entry, class StoreF>
    void Register(const Kind_t<Entry>& rkKind, const Zt_String& kPath, int iID, bool bPermanent,
                  StoreF kStore);
    template <class Entry, class MatchF, class RegisterF>
    int RegisterDynamic(const Kind_t<Entry>& rkKind, const Zt_String& kPath, const char* pcOperation,
                        const char* pcWhat, MatchF kMatches, RegisterF kRegister);

    // Unloads an image whose last request went (a permanent one stays loaded).
    void UnloadImage(ImageResource_t eID);

    bool IsFileAvailable(const Zt_String& kPath) const;
    // The loader, made on first use; null when it could not be made.
    CGUIBackgroundImageLoader* GetBackgroundImageLoader();
    // Whether the wrapper holds a loaded image under the ID that nobody requests.
    bool IsLoadedAndUnrequested(ImageResource_t eID);
    // Logs when the kind's files must exist and the path names none.
    bool IsDynamicFileMissing(bool bMustExist, const Zt_String& kPath, const char* pcOperation,
                              const char* pcWhat) const;

    bool ReadListFile(ListKind_t eKind, const Zt_String& kName, const Zt_String& kNamedBy);
    // Checks the range a list names and grows the tables to hold it; a range that is refused
    // grows nothing and gives the sentence that says why.
    // What a list that fails while its records of indices uiFrom to uiEnd - 1 (uiFrom below uiEnd)
    // are due loses, as a sentence: "Font IDs -2 to 10 of the list are not read."
    static Zt_String LostRecords(ListKind_t eKind, unsigned int uiFrom, unsigned int uiEnd);
    Zt_String PrepareListRange(ListKind_t eKind, int iFirstID, int iCount, unsigned int& ruiBegin,
                               unsigned int& ruiEnd);
    // The place of the record's path in the file (0 for a colour); rbTaken is set once the record is
    // registered.
    unsigned int ReadListRecord(ListKind_t eKind, CGUIStreamReader& rkReader, int iID, bool& rbTaken);
    bool WriteListFile(ListKind_t eKind, const Zt_String& kName);
    void WriteListRecord(ListKind_t eKind, CGUIStreamWriter& rkWriter, unsigned int uiIndex);
    unsigned int GetListCount(ListKind_t eKind);

    std::unique_ptr<CGUIBackgroundImageLoader> m_pkBackgroundImageLoader;
    Zt_TArray<ImageEntry_t> m_kImageEntries;
    Zt_TArray<FontEntry_t> m_kFontEntries;
    Zt_TArray<SoundEntry_t> m_kSoundEntries;
    Zt_TArray<GeneralResourceEntry_t> m_kGeneralResourceEntries;
    Zt_TArray<ColorEntry_t> m_kColorEntries;
    Zt_TListDoubleLinked<ImageResource_t> m_kUnloadQueue;

    Zt_String m_kImagesFilename;
    bool m_bKeepDynamicImages;
    bool m_bOverwriteDynamicImages;
    bool m_bDynamicImagesMustExist;
    Zt_String m_kSoundsFilename;
    bool m_bKeepDynamicSounds;
    bool m_bOverwriteDynamicSounds;
    bool m_bDynamicSoundsMustExist;
    Zt_String m_kFontsFilename;
    bool m_bKeepDynamicFonts;
    bool m_bOverwriteDynamicFonts;
    bool m_bDynamicFontsMustExist;
    Zt_String m_kGeneralResourcesFilename;
    bool m_bKeepDynamicGeneralResources;
    bool m_bOverwriteDynamicGeneralResources;
    bool m_bDynamicGeneralResourcesMustExist;
    // A list that could not be read was named once: its IDs then go without a path silently.
    bool m_abListFailed[LIST_COLORS + 1] = {};
    Zt_String m_akAboutListRead[LIST_COLORS + 1];
    // IDs of each kind of file resource that descriptions named outside their lists.
    std::set<int> m_akNamedUnlisted[LIST_GENERAL_RESOURCES + 1];
    // The first object of a description that asked for each ID of each kind.
    std::map<int, Zt_String> m_akAskers[LIST_GENERAL_RESOURCES + 1];
    // Holders of IDs outside the tables, by kind and ID: a list read later may bring the ID.
    std::map<int, int> m_akPendingRequests[LIST_GENERAL_RESOURCES + 1];

    bool m_bPredictResourceFileExtension;
    bool m_bAddResourceFilePrefix;
    unsigned int m_uiFontGeneration = 0;
};
