// The examples' image lists against the built-in image IDs the controls draw for each state: a
// list that swaps two states shows a greyed-out control in another state's picture.

#include "RuntimeTestSupport.h"

#include "core/CGUIStreamReaderXML.h"
#include "core/ResourceIDs.h"
#include "resources/CGUIResourceManager.h"

#include "../support/RecordingGfxWrap.h"

#include <map>

using namespace runtimetest;

namespace
{
// One example folder with the picture file name expected for each image ID listed; IDs left out
// are not checked.
struct ListCase_t
{
    std::string kFolder;
    std::map<ImageResource_t, std::string> kPictures;
};
} // namespace

// Each case copies a folder's list into a scratch directory, registers it, then asks the resource
// manager for the path stored under each ID.
TEST(ExampleImageLists, EachStateOfAControlGetsItsOwnPicture)
{
    const std::string kGallery = TAMSEL_GALLERY_DIR;
    // The demo's folder lies beside the gallery's.
    const std::string kDemo = kGallery + "/../demo";
    // Normal, highlighted and greyed-out fields share field.png and only the focused one differs.
    // For the demo only these four field states are compared.
    const ListCase_t akCases[] = {
        {kGallery,
         {{ceImageInputFieldNormal, "field.png"},
          {ceImageInputFieldHighlighted, "field.png"},
          {ceImageInputFieldFocused, "field_focused.png"},
          {ceImageInputFieldGrayedOut, "field.png"},
          {ceImageButtonHighlighted, "button_lit.png"},
          {ceImageButtonPressed, "button_pressed.png"},
          {ceImageButtonFocused, "button_focused.png"},
          {ceImageKeyGrayedOut, "key_grayed.png"},
          {ceImageKeyFocused, "key_focused.png"},
          {ceImageSliderKnobPressed, "slider_knob_pressed.png"},
          {ceImageSliderKnobNormal, "slider_knob.png"}}},
        {kDemo,
         {{ceImageInputFieldNormal, "field.png"},
          {ceImageInputFieldHighlighted, "field.png"},
          {ceImageInputFieldFocused, "field_focused.png"},
          {ceImageInputFieldGrayedOut, "field.png"}}},
    };
    CGUIStreamReaderXML kReader;
    // The list grows the wrapper's image table.
    new RecordingGfxWrap();
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (const ListCase_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.kFolder);
        CScratchDir kDir;
        // Only the list is copied, without the pictures, and it is registered below by its bare
        // name.
        kDir.Write("images_I.xml", ReadWhole(rkCase.kFolder + "/images_I.xml"));
        // Capturing starts before the registration, so an error logged while the list is read
        // fails the case even if the call returns true.
        CLogCapture kLog;
        ASSERT_TRUE(rkResources.RegisterImageResourcesFromFile(Zt_String("images_I.xml")));
        EXPECT_EQ(kLog.With("ERROR: "), std::vector<std::string>());
        for (const auto& rkEntry : rkCase.kPictures)
        {
            // The stored path is the bare file name from the list, without the example's folder. A
            // mismatch prints the numeric ID.
            EXPECT_EQ(ToStd(rkResources.GetImagePath(rkEntry.first)), rkEntry.second)
                << static_cast<int>(rkEntry.first);
        }
    }
    // No pointer to the wrapper was kept, so it is released through its class.
    CGfxWrap::DeleteInstance();
}
