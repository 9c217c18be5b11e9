/*
 * Drives a GUI resource manager through fakes and checks how images, fonts, sounds, general
 * resources and colours get IDs at run time. A registration returns a positive ID, taking a free
 * slot or growing the table by ten, and returns 0 when it is refused. The tests read results three
 * ways: the returned IDs, the journal of calls that reached the fake wrappers, and the captured
 * error log. Taking the journal empties it, so the order of takes decides which calls a later
 * expectation sees. Switches for overwriting, for requiring a file and for keeping entries change
 * the outcome and are set on the manager before the calls they affect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

#include "ResourceFakes.h"
#include "resources/CGUIGeneralResourceManager.h"

using namespace resourcetest;

namespace
{
typedef std::vector<std::string> Lines_t;

// Adds nothing to the base fixture except a suite name. GoogleTest builds a new fixture object for
// each test, and expectations such as a first ID of 1 depend on no registrations carrying over
// from another test.
class DynamicRegistrationTest : public ResourceTestBase
{
};
} // namespace

TEST_F(DynamicRegistrationTest, ImagesGrowByTenUnderTheSemaphoreTakenOnce)
{
    CGUIResourceManager& rkManager = Manager();
    std::vector<int> kIDs;
    for (int i = 0; i < 11; ++i)
    {
        // The eleven paths differ and the count is one more than a growth step, so the first call
        // and the eleventh each find no free slot.
        kIDs.push_back(rkManager.RegisterDynamicImage(Zt_String(("img" + std::to_string(i)).c_str()), false));
    }
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), kIDs);
    EXPECT_EQ(98u, m_pkGfx->GetNOFImages());
    Journal_t kGrowth;
    for (const std::string& rkCall : TakeJournal())
    {
        // Keeps only the growth entries, so other wrapper calls in the journal cannot disturb the
        // comparison.
        if (rkCall.rfind("Grow", 0) == 0)
        {
            kGrowth.push_back(rkCall);
        }
    }
    // Each entry carries the new total, not the increment: 78 images to begin with, 88 after the
    // first call and 98 after the eleventh. Both must be recorded as locked.
    EXPECT_EQ(Journal_t({"GrowImages(88, locked)", "GrowImages(98, locked)"}), kGrowth);
    // Both tables grew: the new IDs are valid everywhere.
    EXPECT_EQ(Zt_String("img10"), rkManager.GetImagePath(ImageResource_t(11)));
    EXPECT_EQ(0u, rkManager.GetImageRequestCount(ImageResource_t(20)));
    // ID 20 was never registered, yet it counts as dynamic: the test is on the range 1 to 20 that
    // two growths opened, not on whether a slot is filled. ID 0 lies outside that range.
    EXPECT_TRUE(rkManager.IsDynamicImage(ImageResource_t(20)));
    EXPECT_FALSE(rkManager.IsDynamicImage(ImageResource_t(21)));
    EXPECT_FALSE(rkManager.IsDynamicImage(ImageResource_t(0)));
    // The semaphore was given back.
    rkManager.RequestImageResource(ImageResource_t(11));
    // The journal was emptied above, so its last entry has to come from this request.
    EXPECT_EQ("LoadImg(11, img10)", m_kJournal.back());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(DynamicRegistrationTest, OverwriteFlagReusesTheIdOfAnEqualPath)
{
    CGUIResourceManager& rkManager = Manager();
    const ImageResource_t eFirst = rkManager.RegisterDynamicImage(Zt_String("same.png"), false);
    // Overwriting is still off here, so an equal path gets a second slot.
    EXPECT_EQ(2, rkManager.RegisterDynamicImage(Zt_String("same.png"), false));
    rkManager.OverwriteDynamicImages(true);
    // Slots 1 and 2 both hold this path now, and the first one is returned. The reused slot also
    // takes over the permanent flag of the new call, which the next line checks.
    EXPECT_EQ(eFirst, rkManager.RegisterDynamicImage(Zt_String("same.png"), true));
    EXPECT_TRUE(rkManager.IsImagePermanent(eFirst));

    rkManager.OverwriteDynamicFonts(true);
    const FontResource_t eFont =
        rkManager.RegisterDynamicFont(Zt_String("f.ttf"), 10, CFntWrap::FONT_BOLD, false);
    EXPECT_EQ(eFont, rkManager.RegisterDynamicFont(Zt_String("f.ttf"), 10, CFntWrap::FONT_BOLD, false));
    // Another size is another font.
    EXPECT_NE(eFont, rkManager.RegisterDynamicFont(Zt_String("f.ttf"), 11, CFntWrap::FONT_BOLD, false));

    rkManager.OverwriteDynamicSounds(true);
    const SoundResource_t eSound = rkManager.RegisterDynamicSound(Zt_String("s.wav"), false);
    EXPECT_EQ(eSound, rkManager.RegisterDynamicSound(Zt_String("s.wav"), false));
    rkManager.OverwriteDynamicGeneralResources(true);
    const GeneralResource_t eResource = rkManager.RegisterDynamicGeneralResource(Zt_String("g.bin"), false);
    EXPECT_EQ(eResource, rkManager.RegisterDynamicGeneralResource(Zt_String("g.bin"), false));
    // A different path still gets its own slot, even with overwriting on.
    EXPECT_EQ(2, rkManager.RegisterDynamicGeneralResource(Zt_String("h.bin"), false));
}

TEST_F(DynamicRegistrationTest, MustExistFlagsRefuseMissingFiles)
{
    CGUIResourceManager& rkManager = Manager();
    rkManager.DynamicImagesMustExist(true);
    rkManager.DynamicFontsMustExist(true);
    rkManager.DynamicSoundsMustExist(true);
    rkManager.DynamicGeneralResourcesMustExist(true);
    const Zt_String kMissing("/nonexistent/tamsel/missing.dat");
    EXPECT_EQ(0, rkManager.RegisterDynamicImage(kMissing, false));
    EXPECT_EQ(0, rkManager.RegisterDynamicFont(kMissing, 10, CFntWrap::FONT_NORMAL, false));
    EXPECT_EQ(0, rkManager.RegisterDynamicSound(kMissing, false));
    EXPECT_EQ(0, rkManager.RegisterDynamicGeneralResource(kMissing, false));
    // The refusal comes before any growth, so the wrappers see no call at all.
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(
        Lines_t({"ERROR: CGUIResourceManager::RegisterDynamicImage: file for dynamic image not found, but "
                 "file must exist.\n",
                 "ERROR: CGUIResourceManager::RegisterDynamicFont: file for dynamic font not found, but "
                 "file must exist.\n",
                 "ERROR: CGUIResourceManager::RegisterDynamicSound: file for dynamic sound not found, but "
                 "file must exist.\n",
                 "ERROR: CGUIResourceManager::RegisterDynamicGeneralResource: file for dynamic general "
                 "resource not found, but file must exist.\n"}),
        TakeLog());

    // mkstemp replaces the six X characters in place, so the name must be a writable array and not
    // a pointer to a literal. It also creates the file, which has to exist until the registration
    // below has run.
    char acName[] = "/tmp/tamsel_rman_XXXXXX";
    const int iFile = mkstemp(acName);
    ASSERT_NE(-1, iFile);
    ASSERT_EQ(4, write(iFile, "data", 4));
    close(iFile);
    // The ID is 1 because the refused registration before it used up no slot.
    EXPECT_EQ(1, rkManager.RegisterDynamicImage(Zt_String(acName), false));
    std::remove(acName);
}

TEST_F(DynamicRegistrationTest, FontsGrowByTenAndTheOtherNewSlotsArePermanent)
{
    CGUIResourceManager& rkManager = Manager();
    const FontResource_t eFont =
        rkManager.RegisterDynamicFont(Zt_String("f.ttf"), 16, CFntWrap::FONT_ITALIC, false);
    EXPECT_EQ(1, eFont);
    // Three fonts existed before, so one growth step gives 13 and opens IDs 1 to 10.
    EXPECT_EQ(Journal_t({"GrowFonts(13)"}), TakeJournal());
    EXPECT_FALSE(rkManager.IsFontPermanent(eFont));
    for (int iID = 2; iID <= 10; ++iID)
    {
        EXPECT_TRUE(rkManager.IsFontPermanent(FontResource_t(iID))) << iID;
        EXPECT_TRUE(rkManager.GetFontPath(FontResource_t(iID)).IsEmpty());
    }
    EXPECT_TRUE(rkManager.IsDynamicFont(FontResource_t(10)));
    EXPECT_FALSE(rkManager.IsDynamicFont(FontResource_t(11)));
    // Slot 2 was reported permanent just above and is still handed out, so the permanent flag does
    // not make an empty slot count as taken.
    EXPECT_EQ(2, rkManager.RegisterDynamicFont(Zt_String("g.ttf"), 16, CFntWrap::FONT_ITALIC, false));

    // A wrapper that refuses to grow gives no ID.
    for (int i = 0; i < 8; ++i)
    {
        // IDs 1 and 2 are in use, so eight more registrations fill 3 to 10. Overwriting is off,
        // which is why the repeated path takes a new slot each time. The next registration can
        // then succeed only by growing.
        rkManager.RegisterDynamicFont(Zt_String("h.ttf"), 16, CFntWrap::FONT_NORMAL, false);
    }
    m_pkFnt->m_bRefuseGrowth = true;
    EXPECT_EQ(0, rkManager.RegisterDynamicFont(Zt_String("i.ttf"), 16, CFntWrap::FONT_NORMAL, false));
}

TEST_F(DynamicRegistrationTest, ImageGrowthRefusedByTheWrapperGivesNoId)
{
    CGUIResourceManager& rkManager = Manager();
    m_pkGfx->m_bRefuseGrowth = true;
    EXPECT_EQ(0, rkManager.RegisterDynamicImage(Zt_String("a.png"), false));
    unsigned char aucPixels[4] = {};
    EXPECT_EQ(0, rkManager.RegisterDynamicImage(aucPixels, 1, 1, 0x4000003, false));
    // Both attempts ask for 88, which shows that the refused first growth left the image count
    // unchanged. The path and the pixel overloads go through the same growth step.
    EXPECT_EQ(Journal_t({"GrowImages(88, locked)", "GrowImages(88, locked)"}), TakeJournal());
    // An ID outside the table yields 0xFFFFFFFF as its request count, which keeps it apart from a
    // valid image with no requests.
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetImageRequestCount(ImageResource_t(1)));
}

TEST_F(DynamicRegistrationTest, IdsAreTestedAgainstBothTables)
{
    CGUIResourceManager& rkManager = Manager();
    // The wrapper's table grows without the manager's.
    ASSERT_TRUE(m_pkGfx->SetNOFImages(88));
    ASSERT_TRUE(m_pkFnt->SetNOFFonts(13));
    // Drops the growth calls just made, so the empty journal expected below speaks only for the
    // manager calls.
    TakeJournal();
    rkManager.RegisterImageResource(Zt_String("a.png"), ImageResource_t(1), false);
    rkManager.RegisterFontResource(Zt_String("a.ttf"), FontResource_t(1), 10, CFntWrap::FONT_NORMAL, false);
    rkManager.RequestImageResource(ImageResource_t(1));
    rkManager.RequestFontResource(FontResource_t(1));
    EXPECT_TRUE(TakeJournal().empty());
    // Only the two requests report an error. The registrations with the same invalid IDs leave
    // nothing in the log.
    EXPECT_EQ(Lines_t({"ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID 1.\n",
                       "ERROR: CGUIResourceManager::RequestFontResource: Invalid font ID 1.\n"}),
              TakeLog());
}

TEST_F(DynamicRegistrationTest, MemoryImagesReuseFreeAndMemorySlots)
{
    CGUIResourceManager& rkManager = Manager();
    unsigned char aucPixels[16] = {};
    const ImageResource_t eFirst = rkManager.RegisterDynamicImage(aucPixels, 2, 2, 0x4000003, false);
    EXPECT_EQ(1, eFirst);
    EXPECT_EQ(Zt_String("MEMORY"), rkManager.GetImagePath(eFirst));
    // An unrequested memory slot is taken again.
    EXPECT_EQ(eFirst, rkManager.RegisterDynamicImage(aucPixels, 1, 1, 0x4000003, false));
    rkManager.RequestImageResource(eFirst);
    // The request now holds slot 1, so its pixels must not be replaced and the next slot is used.
    EXPECT_EQ(2, rkManager.RegisterDynamicImage(aucPixels, 1, 1, 0x4000003, false));
    // A slot holding a file is not.
    rkManager.RegisterImageResource(Zt_String("f.png"), ImageResource_t(3), false);
    // Slot 1 is still requested and slot 2 is an unrequested memory image, so 2 comes back once
    // more.
    EXPECT_EQ(2, rkManager.RegisterDynamicImage(aucPixels, 1, 1, 0x4000003, false));
}

TEST_F(DynamicRegistrationTest, SoundsGeneralResourcesAndColoursFindFreeSlotsOrGrow)
{
    CGUIResourceManager& rkManager = Manager();
    EXPECT_EQ(1, rkManager.RegisterDynamicSound(Zt_String("a.wav"), false));
    EXPECT_EQ(2, rkManager.RegisterDynamicSound(Zt_String("b.wav"), false));
    // Two registrations needed a single growth, from 1 sound to 11.
    EXPECT_EQ(11u, m_pkSnd->GetNOFSounds());
    EXPECT_TRUE(rkManager.IsDynamicSound(SoundResource_t(10)));
    EXPECT_FALSE(rkManager.IsDynamicSound(SoundResource_t(0)));

    EXPECT_EQ(1, rkManager.RegisterDynamicGeneralResource(Zt_String("a.bin"), false));
    EXPECT_EQ(15u, Registry().GetGeneralResourceManager().GetNOFResources());
    EXPECT_FALSE(rkManager.IsDynamicGeneralResource(GeneralResource_t(-1)));
    EXPECT_TRUE(rkManager.IsDynamicGeneralResource(GeneralResource_t(10)));

    // Colour value 0 marks a free slot.
    EXPECT_EQ(1, rkManager.RegisterDynamicColor(3u));
    EXPECT_EQ(2, rkManager.RegisterDynamicColor(5u));
    rkManager.SetGlobalColor(ColorResource_t(1), 0u);
    EXPECT_EQ(1, rkManager.RegisterDynamicColor(7u));
    EXPECT_EQ(7u, rkManager.GetColorValue(ColorResource_t(1)));
    for (int iID = 3; iID <= 10; ++iID)
    {
        // The high bits keep every value different from 0, so each call really occupies its slot
        // and 3 to 10 are used up in order.
        EXPECT_EQ(iID, rkManager.RegisterDynamicColor(0xFF000000u + iID));
    }
    // All ten slots are taken, so this call grows the table to ID 20. The new slots start with the
    // value 0.
    EXPECT_EQ(11, rkManager.RegisterDynamicColor(0xFFFFFFFFu));
    EXPECT_EQ(0u, rkManager.GetColorValue(ColorResource_t(20)));
    TakeLog();
}

// A registered 0 looks the same as the free mark, so the value alone cannot decide whether a slot
// is free. Registering 0 holds the slot, while setting a registered colour to 0 through
// SetGlobalColor releases it.
TEST_F(DynamicRegistrationTest, DynamicColourZeroKeepsItsSlot)
{
    CGUIResourceManager& rkManager = Manager();
    const ColorResource_t eBlack = rkManager.RegisterDynamicColor(0u);
    EXPECT_EQ(1, eBlack);
    const ColorResource_t eWhite = rkManager.RegisterDynamicColor(0xFFFFFFFFu);
    EXPECT_EQ(2, eWhite);
    EXPECT_EQ(0u, rkManager.GetColorValue(eBlack));
    EXPECT_EQ(0xFFFFFFFFu, rkManager.GetColorValue(eWhite));

    // A colour set to 0 afterwards gives its slot back.
    rkManager.SetGlobalColor(eWhite, 0u);
    // Slot 2 is returned and not slot 1, although both read 0 at this point.
    EXPECT_EQ(2, rkManager.RegisterDynamicColor(0x12345678u));
    EXPECT_EQ(0u, rkManager.GetColorValue(eBlack));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(DynamicRegistrationTest, KeepFlagsForgetUnrequestedUserEntriesWhenSwitchedOff)
{
    CGUIResourceManager& rkManager = Manager();
    // Off while off: nothing happens.
    const ImageResource_t eImage = rkManager.RegisterDynamicImage(Zt_String("a.png"), true);
    rkManager.KeepDynamicImages(false);
    EXPECT_EQ(Zt_String("a.png"), rkManager.GetImagePath(eImage));

    rkManager.KeepDynamicImages(true);
    rkManager.KeepDynamicFonts(true);
    rkManager.KeepDynamicSounds(true);
    rkManager.KeepDynamicGeneralResources(true);
    const ImageResource_t eHeld = rkManager.RegisterDynamicImage(Zt_String("held.png"), false);
    // The outstanding request is what lets this entry survive the switch-off below.
    rkManager.RequestImageResource(eHeld);
    const FontResource_t eFont =
        rkManager.RegisterDynamicFont(Zt_String("f.ttf"), 9, CFntWrap::FONT_BOLD, false);
    const SoundResource_t eSound = rkManager.RegisterDynamicSound(Zt_String("s.wav"), true);
    const GeneralResource_t eResource = rkManager.RegisterDynamicGeneralResource(Zt_String("g.bin"), true);
    const Zt_String kBuiltInPath("builtin.png");
    // A negative ID is a built-in entry. It is not requested either, so it shows that switching
    // off touches only the dynamic range.
    rkManager.RegisterImageResource(kBuiltInPath, ImageResource_t(-1), true);

    // Going from on to off triggers the clearing. It also reaches the image registered before the
    // flag was switched on, and being permanent does not protect an entry.
    rkManager.KeepDynamicImages(false);
    rkManager.KeepDynamicFonts(false);
    rkManager.KeepDynamicSounds(false);
    rkManager.KeepDynamicGeneralResources(false);
    EXPECT_TRUE(rkManager.GetImagePath(eImage).IsEmpty());
    EXPECT_FALSE(rkManager.IsImagePermanent(eImage));
    EXPECT_EQ(Zt_String("held.png"), rkManager.GetImagePath(eHeld));
    EXPECT_EQ(kBuiltInPath, rkManager.GetImagePath(ImageResource_t(-1)));
    EXPECT_TRUE(rkManager.GetFontPath(eFont).IsEmpty());
    EXPECT_EQ(0u, rkManager.GetFontSize(eFont));
    EXPECT_TRUE(rkManager.GetSoundPath(eSound).IsEmpty());
    // Only the image flag clears the permanent flag.
    EXPECT_TRUE(rkManager.IsSoundPermanent(eSound));
    EXPECT_TRUE(rkManager.GetGeneralResourcePath(eResource).IsEmpty());
    EXPECT_TRUE(rkManager.IsGeneralResourcePermanent(eResource));
    // A forgotten slot is free for the next registration.
    EXPECT_EQ(eImage, rkManager.RegisterDynamicImage(Zt_String("b.png"), false));
}
