/*
 * Checks how CGUIImage draws, sizes itself, holds image requests and streams. Drawing is compared
 * with the calls recorded by the graphics wrapper, and request counts include one that the fixture
 * accounts for on each image. Controls therefore live in inner blocks where a test wants to see
 * their requests given back.
 */
#include "ImageTestSupport.h"

#include "controls/images/CGUIImage.h"

#include <memory>

using namespace imagetest;

namespace
{
class ImageTest : public ImageControlTest
{
protected:
    void SetUp() override
    {
        ImageControlTest::SetUp();
        // The first image is smaller than the controls below and suits tiling; the second is
        // larger, so centring it makes it overhang.
        m_pkGfx->AddImage(-61, 30, 20);
        m_pkGfx->AddImage(-62, 200, 80);
    }
};
} // namespace

TEST_F(ImageTest, TiledCoversTheControlFromItsCorner)
{
    CGUIImage kImage(nullptr, 10.0f, 5.0f, 100.0f, 50.0f, ImageResource_t(-61), true, ObjectHandle_t(1));
    kImage.SetBlitType(CGUIImage::BLIT_TILED);
    std::vector<std::string> kExpected;
    // The control covers 10 to 110 across and 5 to 55 down. Tiles of 30 x 20 start at its corner
    // and are recorded row by row, 4 x 3 = 12 in all. The last column and row are blitted at full
    // size although they pass the edge, for example from 100 to 130.
    for (int iY : {5, 25, 45})
    {
        for (int iX : {10, 40, 70, 100})
        {
            kExpected.push_back("Blit(-61, 0, 0, 30, 20, " + std::to_string(iX) + ", " + std::to_string(iY) +
                                ", 30, 20, 255)");
        }
    }
    EXPECT_EQ(kExpected, Drawn(kImage));

    // A translucent image takes the unscaled extended blit with its alpha.
    kImage.SetAlpha(128);
    const std::vector<std::string> kTranslucent = Drawn(kImage);
    ASSERT_EQ(12u, kTranslucent.size());
    EXPECT_EQ("Blit(-61, 0, 0, 30, 20, 100, 45, 30, 20, 128)", kTranslucent.back());
}

TEST_F(ImageTest, TiledImageOfSizeZeroDrawsNothing)
{
    // A tile of size 0 gives no step across the control, so the draw has to return without a blit.
    m_pkGfx->AddImage(-63, 0, 0);
    CGUIImage kImage(nullptr, 0.0f, 0.0f, 100.0f, 50.0f, ImageResource_t(-63), true, ObjectHandle_t(1));
    kImage.SetBlitType(CGUIImage::BLIT_TILED);
    EXPECT_TRUE(Drawn(kImage).empty());
}

TEST_F(ImageTest, CentredImageOverhangsEquallyAndOtherTypesDraw)
{
    // 200 x 80 in 100 x 50 at (10, 20): 50 over left and right, 15 over top and bottom.
    CGUIImage kImage(nullptr, 10.0f, 20.0f, 100.0f, 50.0f, ImageResource_t(-62), false, ObjectHandle_t(1));
    EXPECT_EQ(CGUIImage::BLIT_CENTERED, kImage.GetBlitType());
    // The position is 10 + (100 - 200) / 2 = -40 and 20 + (50 - 80) / 2 = 5.
    EXPECT_EQ(std::vector<std::string>{"Blit(-62, 0, 0, 200, 80, -40, 5, 200, 80, 255)"}, Drawn(kImage));

    kImage.SetStretchBlit(true);
    // GetNinePatch returns a reference, so the borders are set through it, in the order top,
    // bottom, left, right.
    kImage.GetNinePatch() = CGUINinePatch(1, 2, 3, 4);
    kImage.SetAlpha(77);
    EXPECT_EQ(std::vector<std::string>{"NinePatch(-62, 10, 20, 110, 70, 1, 2, 3, 4, 77)"}, Drawn(kImage));

    // A blit type of 3 draws nothing, yet DoDraw still reports success.
    kImage.SetBlitType(static_cast<CGUIImage::BlitType_t>(3));
    EXPECT_TRUE(Drawn(kImage).empty());
    EXPECT_TRUE(kImage.DoDraw());
    EXPECT_FALSE(kImage.IsHighlightable());
    EXPECT_FALSE(kImage.GetFocussableFlag());
}

TEST_F(ImageTest, SizeFromImageAndRequestsBalance)
{
    {
        // This constructor takes no size, so the control gets that of the image.
        CGUIImage kImage(nullptr, 3.0f, 4.0f, ImageResource_t(-62), ObjectHandle_t(1));
        EXPECT_FLOAT_EQ(200.0f, kImage.GetWidth());
        EXPECT_FLOAT_EQ(80.0f, kImage.GetHeight());
        EXPECT_EQ(2u, Requests(-62));

        // Setting the image it already has must not add a request or lose one.
        kImage.SetImage(ImageResource_t(-62), true);
        EXPECT_EQ(2u, Requests(-62));
        ForgetInvalidation();
        // A different image gives back the old request, takes a new one and resizes the control.
        kImage.SetImage(ImageResource_t(-61), true);
        EXPECT_EQ(1u, Requests(-62));
        EXPECT_EQ(2u, Requests(-61));
        EXPECT_FLOAT_EQ(30.0f, kImage.GetWidth());
        EXPECT_FLOAT_EQ(20.0f, kImage.GetHeight());

        // Copies hold their own request and leave the borders behind.
        kImage.GetNinePatch() = CGUINinePatch(9, 9, 9, 9);
        kImage.SetBlitType(CGUIImage::BLIT_TILED);
        CGUIImage kCopy(kImage);
        EXPECT_EQ(3u, Requests(-61));
        EXPECT_EQ(CGUIImage::BLIT_TILED, kCopy.GetBlitType());
        EXPECT_EQ(0u, kCopy.GetNinePatch().GetTop());
        CGUIImage kOther(nullptr, 0.0f, 0.0f, 1.0f, 1.0f, ImageResource_t(-62), true, ObjectHandle_t(2));
        // Assignment gives back kOther's request for -62. The four for -61 are then the fixture's
        // and those of kImage, kCopy and kOther.
        kOther = kImage;
        EXPECT_EQ(1u, Requests(-62));
        EXPECT_EQ(4u, Requests(-61));
    }
    EXPECT_EQ(1u, Requests(-61));
    EXPECT_EQ(1u, Requests(-62));
}

TEST_F(ImageTest, RoundTripsInXMLAndBinary)
{
    for (bool bBinary : {false, true})
    {
        {
            CGUIImage kImage(nullptr, 10.0f, 20.0f, 100.0f, 50.0f, ImageResource_t(-62), true,
                             ObjectHandle_t(4));
            kImage.SetBlitType(CGUIImage::BLIT_TILED);
            kImage.GetNinePatch() = CGUINinePatch(1, 2, 3, 4);
            kImage.SetAlpha(99);
            std::unique_ptr<CGUIObject> pkLoaded = valuetest::RoundTrip(kImage, bBinary);
            CGUIImage* pkImage = dynamic_cast<CGUIImage*>(pkLoaded.get());
            ASSERT_NE(nullptr, pkImage) << bBinary;
            EXPECT_EQ(ImageResource_t(-62), pkImage->GetImageID());
            EXPECT_EQ(CGUIImage::BLIT_TILED, pkImage->GetBlitType());
            EXPECT_EQ(2u, pkImage->GetNinePatch().GetBottom());
            EXPECT_EQ(4u, pkImage->GetNinePatch().GetRight());
            EXPECT_EQ(99, pkImage->GetAlpha());
            EXPECT_FLOAT_EQ(50.0f, pkImage->GetHeight());
            // One request each for the fixture, the source and the loaded copy.
            EXPECT_EQ(3u, Requests(-62));
        }
        EXPECT_EQ(1u, Requests(-62));
    }
}

TEST_F(ImageTest, ReadsOlderVersions)
{
    CGUIImage kSource(nullptr, 10.0f, 20.0f, 100.0f, 50.0f, ImageResource_t(-62), true, ObjectHandle_t(4));
    const std::string kObject = ObjectBlock(WriteXML(kSource));
    ASSERT_FALSE(kObject.empty());

    {
        CGUIImage kImage;
        // Version 1 data has no borders, so these must still be 7 after the first read.
        kImage.GetNinePatch() = CGUINinePatch(7, 7, 7, 7);
        ReadXML(kImage, "<ClassVersion>1</ClassVersion><ImageID>-61</ImageID><StretchBlit>false</StretchBlit>"
                        "<Alpha>66</Alpha>" +
                            kObject);
        EXPECT_EQ(ImageResource_t(-61), kImage.GetImageID());
        // Older data stores a stretch flag instead of a blit type; false is read as centred.
        EXPECT_EQ(CGUIImage::BLIT_CENTERED, kImage.GetBlitType());
        EXPECT_EQ(66, kImage.GetAlpha());
        EXPECT_EQ(7u, kImage.GetNinePatch().GetLeft());
        EXPECT_EQ(2u, Requests(-61));

        ReadXML(kImage, "<ClassVersion>3</ClassVersion>" + kObject +
                            "<GUIImage><ImageID>-62</ImageID><StretchBlit>true</StretchBlit></GUIImage>");
        EXPECT_EQ(ImageResource_t(-62), kImage.GetImageID());
        EXPECT_TRUE(kImage.GetStretchBlit());
        // Version 3 has no borders either, but here they are reset to 0 instead of being kept, and
        // the alpha goes from 66 back to 255.
        EXPECT_EQ(0u, kImage.GetNinePatch().GetLeft());
        EXPECT_EQ(255, kImage.GetAlpha());
        EXPECT_EQ(1u, Requests(-61));
        EXPECT_EQ(3u, Requests(-62));
    }
    // kSource is still alive here and holds the second request.
    EXPECT_EQ(2u, Requests(-62));
}
