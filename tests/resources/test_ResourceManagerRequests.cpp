/*
 * Drives the resource manager through its public calls and checks two records after them: a
 * journal of the calls that reach the wrappers or the image cache, and the log of error lines.
 * Taking either record also empties it, so a test drains what its setup caused before it compares.
 * IDs are signed: negative ones and 0 exist from the start, positive ones come into being when a
 * resource is registered at run time. The tests follow a resource from registration through
 * counted requests and releases to unloading, and the last one covers IDs that a description names
 * although no list holds them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ResourceFakes.h"
#include "resources/CGUIGeneralResourceManager.h"
#include "resources/CGUIGeneralResourceObserver.h"
#include "wrappers/CGfxWrap.h"
#include "zt/CGUIException.h"

using namespace resourcetest;

namespace
{
// Log lines are compared as a whole ordered list, so an extra line or a swapped pair fails a test
// just as a missing line does.
typedef std::vector<std::string> Lines_t;

// Adds nothing to the base; it gives these tests a suite name of their own. GoogleTest builds a
// new fixture object for each test, so members such as the journal do not carry over.
class ResourceManagerTest : public ResourceTestBase
{
};

// Valid without any registration, because the image table spans -77 to 0 from the start. It has no
// path until a test registers one.
const ImageResource_t eBuiltInImage = ImageResource_t(-5);
} // namespace

// Pins the edges of the initial tables. A count query answers 0 for an unused entry but 0xFFFFFFFF
// for an ID outside the table, so the pair 0 and 1 shows that each table ends at ID 0 before
// anything is registered.
TEST_F(ResourceManagerTest, FreshManagerHasTheBuiltInTables)
{
    CGUIResourceManager& rkManager = Manager();
    EXPECT_EQ(0u, rkManager.GetImageRequestCount(ImageResource_t(-77)));
    EXPECT_EQ(0u, rkManager.GetImageRequestCount(ImageResource_t(0)));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetImageRequestCount(ImageResource_t(1)));
    // Both ends of the font table, -2 and 0, are already permanent. This is why releasing a
    // built-in font unloads nothing and why DeInit unloads fonts nobody requested.
    EXPECT_TRUE(rkManager.IsFontPermanent(FontResource_t(-2)));
    EXPECT_TRUE(rkManager.IsFontPermanent(FontResource_t(0)));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetFontRequestCount(FontResource_t(1)));
    EXPECT_EQ(0u, rkManager.GetSoundRequestCount(SoundResource_t(0)));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetSoundRequestCount(SoundResource_t(1)));
    EXPECT_EQ(0u, rkManager.GetGeneralResourceRequestCount(GeneralResource_t(-4)));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetGeneralResourceRequestCount(GeneralResource_t(1)));
    EXPECT_EQ(0u, rkManager.GetColorValue(ColorResource_t(0)));
    EXPECT_FALSE(rkManager.GetPredictResourceFileExtension());
    EXPECT_FALSE(rkManager.GetAddResourceFilePrefix());
    EXPECT_TRUE(rkManager.GetImagesFilename().IsEmpty());
    // The count queries for ID 1 log out-of-range errors. They are expected here and dropped,
    // since the exact texts are checked in another test.
    TakeLog();
}

// The wrapper is called only when the count leaves 0 or a release ends at 0; the requests and
// releases in between change nothing but the number.
TEST_F(ResourceManagerTest, ImageRequestsAreCountedAndReleasesUnloadAtZero)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RegisterImageResource(Zt_String("a.png"), eBuiltInImage, false);
    // Registering a path already journals an unload of the slot, even with nothing loaded, so that
    // entry is removed before the requests are judged.
    TakeJournal();

    // The count runs 1, 2, 1. Only the step from 0 to 1 loads, and the release from 2 to 1 must
    // not unload, since one user still holds the image.
    rkManager.RequestImageResource(eBuiltInImage);
    rkManager.RequestImageResource(eBuiltInImage);
    rkManager.FreeImageResource(eBuiltInImage);
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(eBuiltInImage));
    EXPECT_EQ(Journal_t({"LoadImg(-5, a.png)"}), TakeJournal());

    // The first release takes the count from 1 to 0; the second finds it at 0. An unsigned count
    // that went down once more would wrap to 0xFFFFFFFF, which is also the answer for an invalid
    // ID.
    rkManager.FreeImageResource(eBuiltInImage);
    rkManager.FreeImageResource(eBuiltInImage);
    // A release at count 0 unloads again and the count stays 0.
    EXPECT_EQ(0u, rkManager.GetImageRequestCount(eBuiltInImage));
    EXPECT_EQ(Journal_t({"UnloadImg(-5)", "UnloadImg(-5)"}), TakeJournal());
    // A built-in image keeps its path.
    EXPECT_EQ(Zt_String("a.png"), rkManager.GetImagePath(eBuiltInImage));
    EXPECT_TRUE(TakeLog().empty());
}

// ID 0 stands for no resource: callers may pass it without a check of their own. Requests,
// releases and registrations under it leave no journal entry, no log line and no stored value.
TEST_F(ResourceManagerTest, IdZeroIsAcceptedEverywhereAndDoesNothing)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RequestImageResource(ImageResource_t(0));
    rkManager.RequestFontResource(FontResource_t(0));
    rkManager.RequestSoundResource(SoundResource_t(0));
    rkManager.RequestGeneralResource(GeneralResource_t(0));
    rkManager.FreeImageResource(ImageResource_t(0));
    rkManager.FreeFontResource(FontResource_t(0));
    rkManager.FreeSoundResource(SoundResource_t(0));
    rkManager.FreeGeneralResource(GeneralResource_t(0));
    rkManager.RegisterImageResource(Zt_String("x.png"), ImageResource_t(0), true);
    rkManager.RegisterFontResource(Zt_String("x.ttf"), FontResource_t(0), 12, CFntWrap::FONT_BOLD, false);
    rkManager.RegisterSoundResource(Zt_String("x.wav"), SoundResource_t(0), true);
    rkManager.RegisterGeneralResource(Zt_String("x.bin"), GeneralResource_t(0), true);
    rkManager.RegisterColorResource(0xFF00FF00u, ColorResource_t(0));
    // The null pixel pointer goes no further than the manager, because ID 0 is dropped first; a
    // forwarded call would show up in the journal.
    rkManager.RefreshImageResource(ImageResource_t(0), nullptr);

    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(TakeLog().empty());
    // A count of 0 rather than 0xFFFFFFFF shows that ID 0 lies inside the table and that the
    // request above did not raise it. The paths and the colour registered under it were discarded
    // as well.
    EXPECT_EQ(0u, rkManager.GetImageRequestCount(ImageResource_t(0)));
    EXPECT_EQ(0u, rkManager.GetFontRequestCount(FontResource_t(0)));
    EXPECT_TRUE(rkManager.GetImagePath(ImageResource_t(0)).IsEmpty());
    EXPECT_TRUE(rkManager.GetFontPath(FontResource_t(0)).IsEmpty());
    EXPECT_EQ(0u, rkManager.GetColorValue(ColorResource_t(0)));
}

// Unlike ID 0, an ID outside the table is an error: the call logs one line and stops before any
// wrapper is reached.
TEST_F(ResourceManagerTest, InvalidIdsAreRefusedWithTheirMessages)
{
    CGUIResourceManager& rkManager = Manager();
    // Pairs a call with the exact line it must log. The callables hold the manager by reference,
    // so they have to run inside this test.
    struct Case_t
    {
        std::function<void()> kCall;
        std::string kMessage;
    };
    // The IDs sit one step past a table edge: image -78 is below -77, font -3 below -2, sound -1
    // below 0, general resource -5 below -4, and 1 is above a table without user entries. The
    // request messages for sounds and general resources carry no ID, unlike the others.
    const std::vector<Case_t> kCases = {
        {[&] { rkManager.RequestImageResource(ImageResource_t(-78)); },
         "ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID -78.\n"},
        {[&] { rkManager.RequestImageResource(ImageResource_t(1)); },
         "ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID 1.\n"},
        {[&] { rkManager.FreeImageResource(ImageResource_t(1)); },
         "ERROR: CGUIResourceManager::FreeImageResource: Invalid image ID 1.\n"},
        {[&] { rkManager.RequestFontResource(FontResource_t(-3)); },
         "ERROR: CGUIResourceManager::RequestFontResource: Invalid font ID -3.\n"},
        {[&] { rkManager.FreeFontResource(FontResource_t(1)); },
         "ERROR: CGUIResourceManager::FreeFontResource: Invalid font ID 1.\n"},
        {[&] { rkManager.RequestSoundResource(SoundResource_t(-1)); },
         "ERROR: CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n"},
        {[&] { rkManager.FreeSoundResource(SoundResource_t(1)); },
         "ERROR: CGUIResourceManager::FreeSoundResource: Invalid sound ID 1.\n"},
        {[&] { rkManager.RequestGeneralResource(GeneralResource_t(-5)); },
         "ERROR: CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n"},
        {[&] { rkManager.FreeGeneralResource(GeneralResource_t(1)); },
         "ERROR: CGUIResourceManager::FreeGeneralResource: Invalid general resource ID 1.\n"},
    };
    for (const Case_t& rkCase : kCases)
    {
        rkCase.kCall();
        // The log is taken after every call, so a line cannot be credited to the wrong case and a
        // second line from the same call fails the comparison.
        EXPECT_EQ(Lines_t({rkCase.kMessage}), TakeLog());
    }
    EXPECT_TRUE(TakeJournal().empty());
}

// An out-of-range query must still return something usable: an empty path, false, size or style 0,
// or 0xFFFFFFFF for a count. For a colour the default is 0, the same value ID 0 gives, so only the
// log line tells the two apart.
TEST_F(ResourceManagerTest, QueriesOutOfRangeLogAndGiveTheirDefaults)
{
    CGUIResourceManager& rkManager = Manager();
    const ImageResource_t eImage = ImageResource_t(1);
    const FontResource_t eFont = FontResource_t(-3);
    const SoundResource_t eSound = SoundResource_t(1);
    const GeneralResource_t eResource = GeneralResource_t(1);
    const ColorResource_t eColor = ColorResource_t(1);

    EXPECT_TRUE(rkManager.GetImagePath(eImage).IsEmpty());
    EXPECT_FALSE(rkManager.IsImagePermanent(eImage));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetImageRequestCount(eImage));
    EXPECT_EQ(0u, rkManager.GetFontSize(eFont));
    EXPECT_TRUE(rkManager.GetFontPath(eFont).IsEmpty());
    // The setter returns nothing, so its log line is the only evidence that it refused the ID. The
    // style read back afterwards is the default and not FONT_ITALIC.
    rkManager.SetFontStyle(eFont, CFntWrap::FONT_ITALIC);
    EXPECT_EQ(0u, static_cast<unsigned int>(rkManager.GetFontStyle(eFont)));
    EXPECT_FALSE(rkManager.IsFontPermanent(eFont));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetFontRequestCount(eFont));
    EXPECT_TRUE(rkManager.GetSoundPath(eSound).IsEmpty());
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetSoundRequestCount(eSound));
    EXPECT_FALSE(rkManager.IsSoundPermanent(eSound));
    EXPECT_TRUE(rkManager.GetGeneralResourcePath(eResource).IsEmpty());
    EXPECT_FALSE(rkManager.IsGeneralResourcePermanent(eResource));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetGeneralResourceRequestCount(eResource));
    EXPECT_EQ(0u, rkManager.GetColorValue(eColor));

    // The order here must match the order of the queries above; a query added there needs its line
    // at the same position.
    const Lines_t kExpected = {
        "ERROR: CGUIResourceManager::GetImagePath: image ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::IsImagePermanent: image ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::GetImageRequestCount: image ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::GetFontSize: font ID -3 is out of range.\n",
        "ERROR: CGUIResourceManager::GetFontPath: font ID -3 is out of range.\n",
        "ERROR: CGUIResourceManager::SetFontStyle: font ID -3 is out of range.\n",
        "ERROR: CGUIResourceManager::GetFontStyle: font ID -3 is out of range.\n",
        "ERROR: CGUIResourceManager::IsFontPermanent: font ID -3 is out of range.\n",
        "ERROR: CGUIResourceManager::GetFontRequestCount: font ID -3 is out of range.\n",
        "ERROR: CGUIResourceManager::GetSoundPath: sound ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::GetSoundRequestCount: sound ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::IsSoundPermanent: sound ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::GetGeneralResourcePath: resource ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::IsGeneralResourcePermanent: resource ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::GetGeneralResourceRequestCount: resource ID 1 is out of range.\n",
        "ERROR: CGUIResourceManager::GetColorValue: resource ID 1 is out of range.\n",
    };
    EXPECT_EQ(kExpected, TakeLog());
}

// A request for an entry without a path loads nothing but is still counted. The difference is in
// the log: a built-in ID complains, a user ID stays silent.
TEST_F(ResourceManagerTest, MissingPathsAreReportedOnlyForBuiltInIds)
{
    CGUIResourceManager& rkManager = Manager();
    // Nothing has registered this image, so its entry is valid but has no path. The count still
    // rises to 1, which keeps a later release in balance.
    rkManager.RequestImageResource(eBuiltInImage);
    EXPECT_EQ(Lines_t({"ERROR: CGUIResourceManager::RequestImageResource: No path is set for image ID -5. "
                       "Could not load image.\n"}),
              TakeLog());
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(eBuiltInImage));

    rkManager.RequestGeneralResource(GeneralResource_t(-2));
    EXPECT_EQ(
        Lines_t({"ERROR: CGUIResourceManager::RequestGeneralResource: No path is set for resource ID -2. "
                 "Could not load resource.\n"}),
        TakeLog());
    EXPECT_EQ(1u, rkManager.GetGeneralResourceRequestCount(GeneralResource_t(-2)));

    // User IDs without a path are counted silently.
    const ImageResource_t eImage = rkManager.RegisterDynamicImage(Zt_String("u.png"), false);
    // Registering first makes the user IDs valid; registering again with an empty path then clears
    // the path but keeps the ID in range. An ID never handed out would be refused as invalid
    // instead.
    const SoundResource_t eSound = rkManager.RegisterDynamicSound(Zt_String("u.wav"), false);
    const GeneralResource_t eResource = rkManager.RegisterDynamicGeneralResource(Zt_String("u.bin"), false);
    rkManager.RegisterImageResource(Zt_String(), eImage, false);
    rkManager.RegisterSoundResource(Zt_String(), eSound, false);
    rkManager.RegisterGeneralResource(Zt_String(), eResource, false);
    // The registrations may have left entries of their own. Both records are emptied so that the
    // silence checked below belongs to the three requests alone.
    TakeLog();
    TakeJournal();
    rkManager.RequestImageResource(eImage);
    rkManager.RequestSoundResource(eSound);
    rkManager.RequestGeneralResource(eResource);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(eImage));
    EXPECT_EQ(1u, rkManager.GetSoundRequestCount(eSound));
    EXPECT_EQ(1u, rkManager.GetGeneralResourceRequestCount(eResource));
}

// Permanent means that a release does not unload. It does not protect the path of a user image,
// which is dropped at count 0 unless the keep flag is set; a built-in image keeps its path either
// way.
TEST_F(ResourceManagerTest, PermanentImagesStayLoadedYetUserImagesForgetTheirPath)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RegisterImageResource(Zt_String("p.png"), eBuiltInImage, true);
    const ImageResource_t eUser = rkManager.RegisterDynamicImage(Zt_String("u.png"), true);
    // The first image registered at run time gets ID 1. The journal texts below contain that
    // number, so the test stops here if it differs.
    ASSERT_EQ(1, eUser);
    TakeJournal();

    rkManager.RequestImageResource(eBuiltInImage);
    rkManager.RequestImageResource(eUser);
    rkManager.FreeImageResource(eBuiltInImage);
    rkManager.FreeImageResource(eUser);
    // Two loads and no unload, although both counts are back at 0: the permanent flag held for the
    // built-in and the user image alike.
    EXPECT_EQ(Journal_t({"LoadImg(-5, p.png)", "LoadImg(1, u.png)"}), TakeJournal());
    EXPECT_EQ(Zt_String("p.png"), rkManager.GetImagePath(eBuiltInImage));
    // Keep is off: the user image loses its path although it stays loaded.
    EXPECT_TRUE(rkManager.GetImagePath(eUser).IsEmpty());

    // With an image cache, a permanent image is only marked free.
    InstallCache();
    rkManager.RequestImageResource(eBuiltInImage);
    rkManager.FreeImageResource(eBuiltInImage);
    // The count was 0 again, so the request loads once more, now through the cache instead of the
    // wrapper. The release then journals CacheMarkAsFree where a non-permanent image would give
    // CacheUnload.
    EXPECT_EQ(Journal_t({"CacheLoad(-5, p.png)", "CacheMarkAsFree(-5)"}), TakeJournal());
}

// With the flag on, a released user image can be requested again under its old ID. With it off,
// the path would be gone and the second request would have nothing to load.
TEST_F(ResourceManagerTest, KeepFlagKeepsReleasedUserImagePaths)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.KeepDynamicImages(true);
    const ImageResource_t eUser = rkManager.RegisterDynamicImage(Zt_String("u.png"), false);
    rkManager.RequestImageResource(eUser);
    rkManager.FreeImageResource(eUser);
    EXPECT_EQ(Zt_String("u.png"), rkManager.GetImagePath(eUser));
    rkManager.RequestImageResource(eUser);
    // Only the newest entry matters; registration and the first request and release have put
    // others before it.
    EXPECT_EQ("LoadImg(1, u.png)", m_kJournal.back());
}

// Fonts and sounds follow the same counting as images, with two differences visible in the
// journal: a sound slot is unloaded before it is loaded, and a permanent sound keeps its path
// after release.
TEST_F(ResourceManagerTest, FontsSoundsAndGeneralResourcesLoadOnFirstRequestAndUnloadUnlessPermanent)
{
    CGUIResourceManager& rkManager = Manager();
    const FontResource_t eFont =
        rkManager.RegisterDynamicFont(Zt_String("f.ttf"), 12, CFntWrap::FONT_BOLD, false);
    const SoundResource_t eSound = rkManager.RegisterDynamicSound(Zt_String("s.wav"), false);
    const SoundResource_t eKeptSound = rkManager.RegisterDynamicSound(Zt_String("k.wav"), true);
    TakeJournal();

    rkManager.RequestFontResource(eFont);
    rkManager.RequestFontResource(eFont);
    rkManager.RequestSoundResource(eSound);
    rkManager.RequestSoundResource(eKeptSound);
    // The second font request adds no entry, since the count only goes from 1 to 2. Each sound
    // gives an unload and a load, because the slot is cleared before the new file goes in.
    EXPECT_EQ(Journal_t({"LoadFont(1)", "UnloadSnd(1)", "LoadSnd(1, s.wav, 0)", "UnloadSnd(2)",
                         "LoadSnd(2, k.wav, 0)"}),
              TakeJournal());
    EXPECT_EQ(12u, rkManager.GetFontSize(eFont));
    EXPECT_EQ(CFntWrap::FONT_BOLD, rkManager.GetFontStyle(eFont));

    // This takes the font from 2 to 1, so the journal must stay empty; the next release reaches 0
    // and unloads it.
    rkManager.FreeFontResource(eFont);
    EXPECT_TRUE(TakeJournal().empty());
    rkManager.FreeFontResource(eFont);
    rkManager.FreeSoundResource(eSound);
    rkManager.FreeSoundResource(eKeptSound);
    // Sound 2 is missing on purpose: it is permanent, so its release to 0 unloads nothing.
    EXPECT_EQ(Journal_t({"UnloadFont(1)", "UnloadSnd(1)"}), TakeJournal());
    // Released user entries forget their paths; the permanent sound keeps its own.
    EXPECT_TRUE(rkManager.GetFontPath(eFont).IsEmpty());
    // The whole font entry is reset, not just its path: the size registered as 12 reads 0 again. A
    // new registration is needed before the ID is useful.
    EXPECT_EQ(0u, rkManager.GetFontSize(eFont));
    EXPECT_TRUE(rkManager.GetSoundPath(eSound).IsEmpty());
    EXPECT_EQ(Zt_String("k.wav"), rkManager.GetSoundPath(eKeptSound));

    // The built-in fonts are permanent from the start: released, nothing unloads.
    rkManager.RequestFontResource(FontResource_t(-1));
    rkManager.FreeFontResource(FontResource_t(-1));
    // No path was registered for this font, yet the request goes to the font wrapper and logs
    // nothing. An image in the same state would log a missing path.
    EXPECT_EQ(Journal_t({"LoadFont(-1)"}), TakeJournal());
    EXPECT_TRUE(TakeLog().empty());
}

// A file that cannot be opened costs a log line, not an exception. Callers can therefore pair
// requests and releases without knowing whether the load worked.
TEST_F(ResourceManagerTest, GeneralResourceFailuresStayInsideTheManager)
{
    CGUIResourceManager& rkManager = Manager();
    const GeneralResource_t eResource =
        rkManager.RegisterDynamicGeneralResource(Zt_String("/nonexistent/tamsel/r.bin"), true);
    ASSERT_EQ(1, eResource);
    TakeLog();

    // The general resource manager reports the missing file; the request counts.
    EXPECT_NO_THROW(rkManager.RequestGeneralResource(eResource));
    EXPECT_EQ(Lines_t({"ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file "
                       "'/nonexistent/tamsel/r.bin'. The file is not there.\n"}),
              TakeLog());
    // The failed load still counts as one request. Otherwise the release that follows would have
    // no request to balance it.
    EXPECT_EQ(1u, rkManager.GetGeneralResourceRequestCount(eResource));
    EXPECT_NO_THROW(rkManager.FreeGeneralResource(eResource));
    // The resource was registered as permanent, and its path survives the release even though the
    // file was never opened.
    EXPECT_EQ(Zt_String("/nonexistent/tamsel/r.bin"), rkManager.GetGeneralResourcePath(eResource));
}

// Covers a cache that throws in the middle of a release or a request: the exception is caught
// inside the manager and the count still moves as usual.
TEST_F(ResourceManagerTest, ImageCacheExceptionsNeverLeaveARelease)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RegisterImageResource(Zt_String("a.png"), eBuiltInImage, false);
    InstallCache();
    TakeJournal();
    rkManager.RequestImageResource(eBuiltInImage);
    // Set only after the first request, so that the image starts out properly loaded and counted.
    // From here on the cache calls are made, and journalled, but fail.
    m_pkCache->m_bThrow = true;
    EXPECT_NO_THROW(rkManager.FreeImageResource(eBuiltInImage));
    EXPECT_NO_THROW(rkManager.RequestImageResource(eBuiltInImage));
    // The count went 1, 0, 1. Had the failed unload left it at 1, the second request would have
    // raised it to 2 and the journal would lack the second CacheLoad.
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(eBuiltInImage));
    EXPECT_EQ(Journal_t({"CacheLoad(-5, a.png)", "CacheUnload(-5)", "CacheLoad(-5, a.png)"}), TakeJournal());
}

// Registering over an existing image always clears the old one from the wrapper, but loads the new
// path only when the count is above 0.
TEST_F(ResourceManagerTest, ReRegisteringAnImageReplacesItOnlyWhenInUse)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RegisterImageResource(Zt_String("old.png"), eBuiltInImage, false);
    rkManager.RegisterImageResource(Zt_String("new.png"), eBuiltInImage, false);
    // Two registrations at count 0 give two unloads and no load; new.png waits for its first
    // request.
    EXPECT_EQ(Journal_t({"UnloadImg(-5)", "UnloadImg(-5)"}), TakeJournal());

    rkManager.RequestImageResource(eBuiltInImage);
    rkManager.RegisterImageResource(Zt_String("newer.png"), eBuiltInImage, true);
    // The image is in use at count 1, so newer.png replaces new.png at once. The holder keeps its
    // single request and need not ask again.
    EXPECT_EQ(Journal_t({"LoadImg(-5, new.png)", "UnloadImg(-5)", "LoadImg(-5, newer.png)"}), TakeJournal());
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(eBuiltInImage));
    EXPECT_TRUE(rkManager.IsImagePermanent(eBuiltInImage));

    // An empty path only unloads.
    rkManager.RegisterImageResource(Zt_String(), eBuiltInImage, false);
    EXPECT_EQ(Journal_t({"UnloadImg(-5)"}), TakeJournal());

    // Pixel data in memory is loaded whatever the count, under the path "MEMORY".
    unsigned char aucPixels[16] = {};
    rkManager.RegisterImageResource(aucPixels, 2, 2, 0x4000003, ImageResource_t(-6), false);
    // Nobody requested image -6, yet its data is loaded at once. A file can be read again from its
    // path on a later request, while a caller's pixel buffer cannot be found through the text
    // "MEMORY".
    EXPECT_EQ(Journal_t({"UnloadImg(-6)", "LoadImgData(-6, 2, 2)"}), TakeJournal());
    EXPECT_EQ(Zt_String("MEMORY"), rkManager.GetImagePath(ImageResource_t(-6)));

    // With an image cache the cache unloads and preloads.
    InstallCache();
    rkManager.RegisterImageResource(Zt_String("cached.png"), eBuiltInImage, false);
    // The wrapper sees neither call once a cache is installed. The new path is handed over with a
    // preload rather than a full load.
    EXPECT_EQ(Journal_t({"CacheUnload(-5)", "CachePreload(-5, cached.png)"}), TakeJournal());

    // Out of range: silent.
    rkManager.RegisterImageResource(Zt_String("x.png"), ImageResource_t(1), false);
    rkManager.RegisterImageResource(Zt_String("x.png"), ImageResource_t(-78), false);
    // IDs 1 and -78 lie just beyond the two ends of the table. Registration ignores them without a
    // word, whereas a request for the same IDs logs an error.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(TakeLog().empty());
}

// The same replacement rule for the other kinds. They differ at count 0: a font registration
// touches no wrapper, a sound registration clears the slot, and a general resource does not open
// its file.
TEST_F(ResourceManagerTest, ReRegisteringFontsSoundsAndGeneralResources)
{
    CGUIResourceManager& rkManager = Manager();
    const FontResource_t eFont = FontResource_t(-1);
    rkManager.RegisterFontResource(Zt_String("a.ttf"), eFont, 10, CFntWrap::FONT_NORMAL, false);
    EXPECT_TRUE(TakeJournal().empty());
    rkManager.RequestFontResource(eFont);
    rkManager.RegisterFontResource(Zt_String("b.ttf"), eFont, 14, CFntWrap::FONT_ITALIC, true);
    // The first LoadFont comes from the request. The registration that follows finds the font in
    // use, so it unloads the old font and loads the new one under the same ID.
    EXPECT_EQ(Journal_t({"LoadFont(-1)", "UnloadFont(-1)", "LoadFont(-1)"}), TakeJournal());
    EXPECT_EQ(Zt_String("b.ttf"), rkManager.GetFontPath(eFont));
    EXPECT_EQ(14u, rkManager.GetFontSize(eFont));
    rkManager.SetFontStyle(eFont, CFntWrap::FONT_BOLD);
    EXPECT_EQ(CFntWrap::FONT_BOLD, rkManager.GetFontStyle(eFont));
    // Changing the style only updates the stored entry; the font in use is not reloaded.
    EXPECT_TRUE(TakeJournal().empty());

    const SoundResource_t eSound = rkManager.RegisterDynamicSound(Zt_String("a.wav"), false);
    // The first sound registered at run time makes the wrapper enlarge its table before slot 1 is
    // cleared. Growth has to come first, as the slot would not exist otherwise.
    EXPECT_EQ(Journal_t({"GrowSounds(11)", "UnloadSnd(1)"}), TakeJournal());
    rkManager.RequestSoundResource(eSound);
    rkManager.RegisterSoundResource(Zt_String("b.wav"), eSound, false);
    // The first pair belongs to the request and loads a.wav; the second belongs to the
    // registration and swaps in b.wav while the count stays 1.
    EXPECT_EQ(Journal_t({"UnloadSnd(1)", "LoadSnd(1, a.wav, 0)", "UnloadSnd(1)", "LoadSnd(1, b.wav, 0)"}),
              TakeJournal());
    EXPECT_EQ(1u, rkManager.GetSoundRequestCount(eSound));

    rkManager.RegisterGeneralResource(Zt_String("/nonexistent/tamsel/g.bin"), GeneralResource_t(-1), true);
    // Registering at count 0 opens no file, so the missing path goes unnoticed until the request
    // below.
    EXPECT_TRUE(TakeLog().empty());
    rkManager.RequestGeneralResource(GeneralResource_t(-1));
    rkManager.RegisterGeneralResource(Zt_String("/nonexistent/tamsel/h.bin"), GeneralResource_t(-1), true);
    // One failure per file: the request tries g.bin, and since the count is then 1, the new
    // registration tries h.bin at once. A failed load thus does not stop a later replacement.
    EXPECT_EQ(Lines_t({"ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file "
                       "'/nonexistent/tamsel/g.bin'. The file is not there.\n",
                       "ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file "
                       "'/nonexistent/tamsel/h.bin'. The file is not there.\n"}),
              TakeLog());
}

// Colours have no counts and no loading, so a write takes effect immediately, whether it comes
// from SetGlobalColor or from a new registration.
TEST_F(ResourceManagerTest, ColoursAreStoredOnlyInsideTheTable)
{
    CGUIResourceManager& rkManager = Manager();
    const ColorResource_t eColor = rkManager.RegisterDynamicColor(0xFF112233u);
    ASSERT_EQ(1, eColor);
    rkManager.SetGlobalColor(eColor, 0xFF445566u);
    EXPECT_EQ(0xFF445566u, rkManager.GetColorValue(eColor));
    rkManager.RegisterColorResource(0xFF778899u, eColor);
    EXPECT_EQ(0xFF778899u, rkManager.GetColorValue(eColor));
    // Writes to 11 and -1 fall outside the table and are dropped without a log line. ID 0 is
    // inside but reserved, so it keeps the value 0 instead of taking 1.
    rkManager.SetGlobalColor(ColorResource_t(11), 1u);
    rkManager.SetGlobalColor(ColorResource_t(-1), 1u);
    rkManager.SetGlobalColor(ColorResource_t(0), 1u);
    EXPECT_EQ(0u, rkManager.GetColorValue(ColorResource_t(0)));
    EXPECT_TRUE(TakeLog().empty());
}

// Only the ID is tested, not the state of the image: -77 was neither registered nor requested and
// its refresh is still passed on, while 1 and -78 are stopped by the manager.
TEST_F(ResourceManagerTest, RefreshGoesToTheWrapperForValidIdsOnly)
{
    CGUIResourceManager& rkManager = Manager();
    unsigned char aucPixels[4] = {};
    rkManager.RefreshImageResource(ImageResource_t(-77), aucPixels);
    rkManager.RefreshImageResource(ImageResource_t(1), aucPixels);
    rkManager.RefreshImageResource(ImageResource_t(-78), aucPixels);
    EXPECT_EQ(Journal_t({"RefreshImage(-77)"}), TakeJournal());
}

// The three images cover the cases DeInit must tell apart: permanent but never requested,
// requested but not permanent, and neither of the two.
TEST_F(ResourceManagerTest, DeInitUnloadsPermanentAndRequestedEntriesAndDeletesTheGeneralResources)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.RegisterImageResource(Zt_String("p.png"), ImageResource_t(-7), true);
    rkManager.RegisterImageResource(Zt_String("r.png"), ImageResource_t(-6), false);
    rkManager.RegisterImageResource(Zt_String("idle.png"), ImageResource_t(-5), false);
    rkManager.RequestImageResource(ImageResource_t(-6));
    const SoundResource_t eSound = rkManager.RegisterDynamicSound(Zt_String("s.wav"), true);
    rkManager.RegisterGeneralResource(Zt_String("/nonexistent/tamsel/g.bin"), GeneralResource_t(-3), true);
    // Makes sure there is a general resource manager to delete; without this check the matching
    // test after DeInit could pass without proving anything.
    ASSERT_TRUE(Registry().HasGeneralResourceManager());
    TakeJournal();
    TakeLog();

    rkManager.DeInit();
    // Images go first, then fonts, then sounds, each in rising ID order. Image -5 is absent
    // because it is idle, and the three built-in fonts appear because they are permanent from the
    // start.
    EXPECT_EQ(Journal_t({"UnloadImg(-7)", "UnloadImg(-6)", "UnloadFont(-2)", "UnloadFont(-1)",
                         "UnloadFont(0)", "UnloadSnd(1)"}),
              TakeJournal());
    EXPECT_FALSE(Registry().HasGeneralResourceManager());
    // The tables are gone.
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetImageRequestCount(ImageResource_t(-6)));
    // The sound ID handed out before DeInit is now out of range, so an ID must not be kept across
    // it.
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetSoundRequestCount(eSound));
    TakeLog();

    // Init makes it usable again.
    rkManager.Init();
    EXPECT_EQ(0u, rkManager.GetImageRequestCount(ImageResource_t(-6)));
    // Init brings back the built-in entries but not what was registered in them: the path p.png is
    // gone and has to be registered again.
    EXPECT_TRUE(rkManager.GetImagePath(ImageResource_t(-7)).IsEmpty());
}

namespace
{
// Gives the observer calls below a valid object to pass. It ignores notifications, since only the
// handling of the ID is under test.
class CNoObserver : public CGUIGeneralResourceObserver
{
public:
    void OnResourceChange() override {}
};
} // namespace

// An ID a description names outside its list is named once, in the words of its request; its
// later uses, and those of the services that hold the kind, say nothing. Other IDs still do.
TEST_F(ResourceManagerTest, AnIDADescriptionNamesOutsideItsListIsNamedOnceThenItsUsesAreQuiet)
{
    CGUIResourceManager& rkManager = Manager();
    CNoObserver kObserver;
    // Some services throw in addition to logging. Swallowing CGUIException lets the remaining uses
    // in a case run; another exception type would still fail the test.
    const auto Catching = [](const std::function<void()>& kCall)
    {
        try
        {
            kCall();
        }
        catch (const CGUIException&)
        {
        }
    };
    struct Case_t
    {
        CGUIResourceManager::ListKind_t eKind;
        // An ID at the low end of the built-in list, as a counterpart to the unlisted one.
        int iListed;
        int iUnlisted;
        // The text NoteUnlisted returns, without the "ERROR: " prefix that logged lines carry. It
        // joins the message of a failed request with the object that named the ID.
        std::string kLine;
        // Every use of the ID that complains of an ID outside the list.
        std::function<void(int)> kUse;
    };
    // The unlisted IDs are chosen so that the next higher one is outside the list too, because the
    // loop also uses that one: -499 for images, 10 for fonts, 5 for sounds and -76 for general
    // resources.
    const std::vector<Case_t> kCases = {
        {CGUIResourceManager::LIST_IMAGES, -77, -500,
         "CGUIResourceManager::RequestImageResource: Invalid image ID -500. Object 7 names image ID -500, "
         "which "
         "is not in its list.\n",
         [&](int iID)
         {
             const ImageResource_t eID = ImageResource_t(iID);
             rkManager.RequestImageResource(eID);
             rkManager.FreeImageResource(eID);
             rkManager.GetImagePath(eID);
             rkManager.GetImageRequestCount(eID);
             rkManager.IsImagePermanent(eID);
             // The wrapper is asked as well as the manager, because it checks image IDs itself and
             // must fall silent for a named ID too.
             CGfxWrap& rkGfx = Registry().GetGfxWrap();
             rkGfx.GetImgWidth(eID);
             rkGfx.GetImgHeight(eID);
             rkGfx.BlitImgExt(eID, 0.0f, 0.0f, 10.0f, 10.0f, false, 255);
         }},
        {CGUIResourceManager::LIST_FONTS, -2, 9,
         "CGUIResourceManager::RequestFontResource: Invalid font ID 9. Object 7 names font ID 9, which is "
         "not in "
         "its list.\n",
         [&](int iID)
         {
             const FontResource_t eID = FontResource_t(iID);
             rkManager.RequestFontResource(eID);
             rkManager.FreeFontResource(eID);
             rkManager.GetFontSize(eID);
             rkManager.GetFontPath(eID);
             Catching([&] { Registry().GetFntWrap().SetFont(eID); });
         }},
        {CGUIResourceManager::LIST_SOUNDS, 0, 4,
         "CGUIResourceManager::RequestSoundResource: Invalid sound ID. Object 7 names sound ID 4, which is "
         "not "
         "in its list.\n",
         [&](int iID)
         {
             const SoundResource_t eID = SoundResource_t(iID);
             rkManager.RequestSoundResource(eID);
             rkManager.FreeSoundResource(eID);
             rkManager.GetSoundPath(eID);
         }},
        {CGUIResourceManager::LIST_GENERAL_RESOURCES, -4, -77,
         "CGUIResourceManager::RequestGeneralResource: Invalid resource ID. Object 7 names general resource "
         "ID "
         "-77, which is not in its list.\n",
         [&](int iID)
         {
             const GeneralResource_t eID = GeneralResource_t(iID);
             rkManager.RequestGeneralResource(eID);
             rkManager.FreeGeneralResource(eID);
             rkManager.GetGeneralResourcePath(eID);
             CGUIGeneralResourceManager& rkResources = Registry().GetGeneralResourceManager();
             Catching([&] { rkResources.AddObserver(eID, &kObserver); });
             Catching([&] { rkResources.RemoveObserver(eID, &kObserver); });
         }},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.kLine);
        EXPECT_TRUE(rkManager.IsListed(rkCase.eKind, 0));
        EXPECT_TRUE(rkManager.IsListed(rkCase.eKind, rkCase.iListed));
        EXPECT_FALSE(rkManager.IsListed(rkCase.eKind, rkCase.iUnlisted));
        rkCase.kUse(rkCase.iUnlisted);
        // Remembers how many lines the uses produce while the ID is still unknown. The same number
        // is expected later for a neighbouring ID that nobody named.
        const size_t uiLoud = TakeLog().size();
        EXPECT_GE(uiLoud, 3u);

        EXPECT_EQ(Zt_String(rkCase.kLine.c_str()),
                  rkManager.NoteUnlisted(rkCase.eKind, rkCase.iUnlisted, Zt_String("Object 7")));
        // Asked without a manager object, so other services can look up the record before they
        // decide to log.
        EXPECT_TRUE(CGUIResourceManager::WasNamedUnlisted(rkCase.eKind, rkCase.iUnlisted));
        rkCase.kUse(rkCase.iUnlisted);
        // The very calls that logged at least three lines before now log none. NoteUnlisted
        // returned its message instead of logging it, so the list is empty here.
        EXPECT_EQ(Lines_t(), TakeLog());
        // The next ID outside the list was named by nobody.
        rkCase.kUse(rkCase.iUnlisted + 1);
        // An equal line count proves that the silence is tied to the one named ID and not to the
        // kind as a whole.
        EXPECT_EQ(uiLoud, TakeLog().size());
    }
    // An image an application registers after the description named its ID is used as any other.
    EXPECT_EQ(
        Zt_String("CGUIResourceManager::RequestImageResource: Invalid image ID 1. Object 8 names image ID "
                  "1, which is not in its list.\n"),
        rkManager.NoteUnlisted(CGUIResourceManager::LIST_IMAGES, 1, Zt_String("Object 8")));
    TakeJournal();
    // No user image existed before, so the new one gets ID 1, the ID named just above. Being named
    // must not block the ID once it is in the list.
    ASSERT_EQ(ImageResource_t(1), rkManager.RegisterDynamicImage(Zt_String("late.png"), false));
    EXPECT_TRUE(rkManager.IsListed(CGUIResourceManager::LIST_IMAGES, 1));
    rkManager.RequestImageResource(ImageResource_t(1));
    EXPECT_EQ(1u, rkManager.GetImageRequestCount(ImageResource_t(1)));
    const Journal_t kJournal = TakeJournal();
    // Searched for rather than compared as a whole, because registering the image leaves entries
    // in the journal too.
    EXPECT_NE(std::find(kJournal.begin(), kJournal.end(), "LoadImg(1, late.png)"), kJournal.end());
    EXPECT_EQ(Lines_t(), TakeLog());
    rkManager.FreeImageResource(ImageResource_t(1));

    // A font so named selects no font, whose texts draw nothing, and the frame goes on.
    CFntWrap& rkFonts = Registry().GetFntWrap();
    // A valid font is selected first, so that reading back ID 0 below shows the selection was
    // really cleared and not merely never set.
    rkFonts.SetFont(FontResource_t(-2));
    EXPECT_NO_THROW(rkFonts.SetFont(FontResource_t(9)));
    EXPECT_EQ(FontResource_t(0), rkFonts.GetFont());
    // Font 10 is just as far outside the list but was never named, so selecting it still throws.
    EXPECT_THROW(rkFonts.SetFont(FontResource_t(10)), CGUIException);
    TakeLog();
    // Each kind keeps its own: image ID -77 is in the list, and font ID -500 was never named.
    EXPECT_FALSE(CGUIResourceManager::WasNamedUnlisted(CGUIResourceManager::LIST_FONTS, -500));
    // A restart forgets the named IDs: image -500 was recorded in the loop and is unknown
    // afterwards. The record is reached through static calls, so this also keeps it from affecting
    // later tests.
    rkManager.DeInit();
    rkManager.Init();
    EXPECT_FALSE(CGUIResourceManager::WasNamedUnlisted(CGUIResourceManager::LIST_IMAGES, -500));
    TakeLog();
    TakeJournal();
}
