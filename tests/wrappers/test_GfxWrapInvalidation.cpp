/*
 * Checks how a graphics wrapper collects areas to redraw, cuts clip rectangles, hands out bitmap
 * planes and switches the drawing target. The wrapper under test builds planes that fill their
 * bytes with a known pattern and note the current target in a static member, which tests read
 * after GetBitmapPlaneData. Rectangles are compared as text in list order, so an expectation
 * covers both the coordinates and the sequence. The fixture creates a new wrapper for each test
 * and calls DeInit before DeleteInstance.
 */
#include <gtest/gtest.h>

#include "core/CGUIComponentManager.h"
#include "core/CGUIObject.h"
#include "core/CGUITrace.h"
#include "support/RecordingGfxWrap.h"
#include "support/TraceRecorder.h"
#include "wrappers/CGUIBitmapPlane.h"

#include <string>
#include <vector>

namespace
{
// A plane of 4 bytes per pixel that fills its data with the byte index and notes
// where drawing went while it did.
class FillingPlane : public CGUIBitmapPlane
{
public:
    FillingPlane(unsigned int uiID, const CGUIObject& kOwner, float fWidth, float fHeight)
        : CGUIBitmapPlane(uiID, kOwner, fWidth, fHeight)
    {
        m_ucBytesPerPixel = 4;
    }
    void GetData(Zt_TArray<unsigned char>* pkTarget) override
    {
        // Each side is cut to a whole number before multiplying, so a width of 3.9 and a height of
        // 2 give 3 * 2 * 4 = 24 bytes. The array is written by index and not resized here, so the
        // caller must have sized it for the same count.
        const unsigned int uiSize =
            static_cast<unsigned int>(m_fWidth) * static_cast<unsigned int>(m_fHeight) * 4;
        for (unsigned int i = 0; i < uiSize; ++i)
        {
            (*pkTarget)[i] = static_cast<unsigned char>(i);
        }
        // Noted while the data is being filled, because the wrapper is back at its earlier target
        // by the time GetBitmapPlaneData returns.
        ms_uiTargetWhileFilling = CGUIComponentManager::GetInstance().GetGfxWrap().GetTargetBitmapID();
    }

    // Static so that a test can preset and read it without a pointer to the plane, which the
    // wrapper creates itself.
    static unsigned int ms_uiTargetWhileFilling;
};
unsigned int FillingPlane::ms_uiTargetWhileFilling = 0;

class FillingPlaneGfxWrap : public RecordingGfxWrap
{
public:
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& kOwner,
                                              const float& fWidth, const float& fHeight) override
    {
        return new FillingPlane(uiID, kOwner, fWidth, fHeight);
    }
};

class GfxWrapInvalidationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkWrap = new FillingPlaneGfxWrap();
        m_pkWrap->m_uiWidth = 800;
        m_pkWrap->m_uiHeight = 480;
    }
    void TearDown() override
    {
        m_pkWrap->DeInit();
        CGfxWrap::DeleteInstance();
    }

    std::vector<std::string> Rects() const
    {
        std::vector<std::string> kResult;
        for (Zt_TIterator<CGUIRect> kIt = m_pkWrap->GetInvalidatedRects().GetBegin(); kIt.IsInsideList();
             ++kIt)
        {
            kResult.push_back(Describe(*kIt));
        }
        return kResult;
    }

    static std::string Describe(const CGUIRect& kRect)
    {
        // The casts drop fractions, so 3.9 reads as 3. An invalid rectangle gains a suffix, so its
        // text cannot equal that of a valid one with the same corners.
        return std::to_string(static_cast<int>(kRect.m_fX1)) + "," +
               std::to_string(static_cast<int>(kRect.m_fY1)) + "," +
               std::to_string(static_cast<int>(kRect.m_fX2)) + "," +
               std::to_string(static_cast<int>(kRect.m_fY2)) + (kRect.m_bValid ? "" : " invalid");
    }

    RecordingGfxWrap* m_pkWrap = nullptr;
};
} // namespace

TEST_F(GfxWrapInvalidationTest, OverlappingAreasMergeTransitivelyAndTouchingOnesStaySeparate)
{
    struct Case_t
    {
        const char* m_pcName;
        std::vector<CGUIRect> m_kAdded;
        std::vector<std::string> m_kExpected;
    };
    // "touching" shares just the edge x = 10, which does not count as overlap. In "bridged" the
    // third area spans 5 to 25 and cuts into both 0-10 and 20-30, so a single 0-30 remains. In
    // "inside moves to the end" the union is still 0,0,50,50, but it is listed behind
    // 100,0,110,10. The last case has x1 = x2 = 10 and so no width.
    const std::vector<Case_t> kCases = {
        {"touching", {CGUIRect(0, 0, 10, 10), CGUIRect(10, 0, 20, 10)}, {"0,0,10,10", "10,0,20,10"}},
        {"bridged", {CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 10), CGUIRect(5, 0, 25, 10)}, {"0,0,30,10"}},
        {"chain found by restarting",
         {CGUIRect(0, 0, 10, 10), CGUIRect(20, 0, 30, 10), CGUIRect(40, 0, 50, 10), CGUIRect(8, 0, 42, 10)},
         {"0,0,50,10"}},
        {"inside moves to the end",
         {CGUIRect(0, 0, 50, 50), CGUIRect(100, 0, 110, 10), CGUIRect(5, 5, 10, 10)},
         {"100,0,110,10", "0,0,50,50"}},
        {"invalid ignored", {CGUIRect(10, 10, 10, 20)}, {}},
    };
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        m_pkWrap->ResetInvalidation();
        for (const CGUIRect& rkRect : rkCase.m_kAdded)
        {
            m_pkWrap->InvalidateRect(rkRect);
        }
        EXPECT_EQ(rkCase.m_kExpected, Rects());
    }
    EXPECT_FALSE(m_pkWrap->GetInvalidatedRect().m_bValid);
}

TEST_F(GfxWrapInvalidationTest, ManyApartAreasStayFewAndStillCoverEveryArea)
{
    // Tiles of 3 x 3 on a grid of 4: none overlaps another, so none merges by overlap.
    std::vector<CGUIRect> kTiles;
    for (unsigned int i = 0; i < 1000; ++i)
    {
        // Tile 999 is in column 199 and row 4, so it runs from 796,16 to 799,19. Neighbours stay 1
        // apart.
        const float fX = static_cast<float>(i % 200 * 4);
        const float fY = static_cast<float>(i / 200 * 4);
        kTiles.push_back(CGUIRect(fX, fY, fX + 3, fY + 3));
        m_pkWrap->InvalidateRect(kTiles.back());
    }
    const Zt_TListDoubleLinked<CGUIRect>& rkList = m_pkWrap->GetInvalidatedRects();
    // With no overlaps to shorten the list, the limit can be kept only by joining areas that lie
    // apart.
    EXPECT_LE(rkList.GetQuantity(), CGfxWrap::MOST_INVALIDATED_RECTS);
    for (const CGUIRect& rkTile : kTiles)
    {
        bool bCovered = false;
        for (Zt_TIterator<CGUIRect> kIt = rkList.GetBegin(); kIt.IsInsideList() && !bCovered; ++kIt)
        {
            // InterSect changes the rectangle it is called on, so a copy is cut. The texts match
            // when the cut took nothing away, meaning that a single listed area holds the whole
            // tile; a tile split between two areas would not count.
            CGUIRect kCut = rkTile;
            bCovered = kCut.InterSect(*kIt).m_bValid && Describe(kCut) == Describe(rkTile);
        }
        ASSERT_TRUE(bCovered) << Describe(rkTile);
    }
    for (Zt_TIterator<CGUIRect> kIt = rkList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        Zt_TIterator<CGUIRect> kOther = kIt;
        for (++kOther; kOther.IsInsideList(); ++kOther)
        {
            EXPECT_FALSE(kIt->Overlaps(*kOther)) << Describe(*kIt) << " and " << Describe(*kOther);
        }
    }
    // The grid's bounding rectangle holds nothing else, so it is not drawn more than it must.
    CGUIRect kUnion;
    kUnion.m_bValid = false;
    for (Zt_TIterator<CGUIRect> kIt = rkList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kUnion.Union(*kIt);
    }
    EXPECT_EQ("0,0,799,19", Describe(kUnion));
}

TEST_F(GfxWrapInvalidationTest, ClipRectanglesAreCutToTheAreaBeingDrawn)
{
    m_pkWrap->SetInvalidatedRect(0, 0, 100, 100);
    m_pkWrap->SetCliprect(CGUIRect(50, 50, 200, 200));
    CGUIRect kClip;
    m_pkWrap->GetCliprect(kClip);
    EXPECT_EQ("50,50,100,100", Describe(kClip));
    // Lies wholly outside 0,0,100,100, so nothing is left and the clip rectangle becomes invalid.
    m_pkWrap->SetCliprect(CGUIRect(150, 150, 200, 200));
    m_pkWrap->GetCliprect(kClip);
    EXPECT_FALSE(kClip.m_bValid);
}

TEST_F(GfxWrapInvalidationTest, PlaneIDsAreReusedAndMissingPlanesAnswerWithTheDummy)
{
    TraceRecorder kTrace;
    CGUIObject kOwner(nullptr, 0, 0, 100, 50, ObjectHandle_t(0));
    EXPECT_EQ(1u, m_pkWrap->CreateBitmapPlane(kOwner, 100, 50));
    EXPECT_EQ(2u, m_pkWrap->CreateBitmapPlane(kOwner, 10, 10));
    m_pkWrap->DeleteBitmapPlane(1);
    // ID 1 is free again and is taken before 3. The width of 20 shows that the ID now leads to the
    // new plane, not to the deleted one of width 100.
    EXPECT_EQ(1u, m_pkWrap->CreateBitmapPlane(kOwner, 20, 20));
    EXPECT_EQ(20.0f, m_pkWrap->GetBitmapPlane(1)->GetWidth());

    // ID 0 yields the dummy silently, while the unknown ID 5 yields it along with exactly one
    // trace line.
    const std::size_t uiLines = kTrace.m_kLines.size();
    EXPECT_EQ(0u, m_pkWrap->GetBitmapPlane(0)->GetID());
    EXPECT_EQ(uiLines, kTrace.m_kLines.size());
    EXPECT_EQ(0u, m_pkWrap->GetBitmapPlane(5)->GetID());
    ASSERT_EQ(uiLines + 1, kTrace.m_kLines.size());
    EXPECT_NE(std::string::npos,
              kTrace.m_kLines.back().find("You tried to access a bitmap-plane that does not exist"));

    // The plane distance for an 800 pixel wide screen and 50 degrees.
    EXPECT_NEAR(857.8f, m_pkWrap->GetBitmapPlane(2)->Get2DPlaneDistance(), 0.1f);
    // Half the width is 400, and 400 / tan(25 degrees) is about 857.8. A new plane's Z equals this
    // distance exactly.
    EXPECT_EQ(m_pkWrap->GetBitmapPlane(2)->Get2DPlaneDistance(), m_pkWrap->GetBitmapPlane(2)->GetZ());

    m_pkWrap->DeleteBitmapPlanes(&kOwner);
    EXPECT_EQ(0u, m_pkWrap->GetBitmapPlane(2)->GetID());
}

TEST_F(GfxWrapInvalidationTest, DrawingIntoPlanesKeepsTheScreensRectanglesForTheReturn)
{
    CGUIObject kOwner(nullptr, 0, 0, 100, 50, ObjectHandle_t(0));
    const unsigned int uiFirst = m_pkWrap->CreateBitmapPlane(kOwner, 100, 50);
    const unsigned int uiSecond = m_pkWrap->CreateBitmapPlane(kOwner, 30, 20);
    m_pkWrap->SetInvalidatedRect(10, 10, 300, 200);
    m_pkWrap->SetCliprect(CGUIRect(20, 20, 40, 40));

    // The screen is already the target, so DrawToScreen returns false, whereas DrawToBitmap(0)
    // returns true in the same state. The two results cannot be read alike.
    EXPECT_FALSE(m_pkWrap->DrawToScreen());
    EXPECT_TRUE(m_pkWrap->DrawToBitmap(0));
    EXPECT_TRUE(m_pkWrap->DrawToBitmap(uiFirst));
    EXPECT_EQ(uiFirst, m_pkWrap->GetTargetBitmapID());
    EXPECT_EQ("0,0,100,50", Describe(m_pkWrap->GetInvalidatedRect()));
    EXPECT_TRUE(m_pkWrap->DrawToBitmap(uiFirst));
    EXPECT_FALSE(m_pkWrap->DrawToBitmap(9));
    EXPECT_EQ(uiFirst, m_pkWrap->GetTargetBitmapID());

    // From one plane straight to another and back to the screen.
    EXPECT_TRUE(m_pkWrap->DrawToBitmap(uiSecond));
    EXPECT_EQ("0,0,30,20", Describe(m_pkWrap->GetInvalidatedRect()));
    // The screen's rectangles must be kept on the first switch away from it and not overwritten
    // when going from plane to plane; otherwise 0,0,100,50 would come back here.
    EXPECT_TRUE(m_pkWrap->DrawToBitmap(0));
    EXPECT_EQ(0u, m_pkWrap->GetTargetBitmapID());
    EXPECT_EQ("10,10,300,200", Describe(m_pkWrap->GetInvalidatedRect()));
    CGUIRect kClip;
    m_pkWrap->GetCliprect(kClip);
    EXPECT_EQ("20,20,40,40", Describe(kClip));
}

TEST_F(GfxWrapInvalidationTest, PlaneDataIsReadFromThePlaneAndDrawingGoesBack)
{
    CGUIObject kOwner(nullptr, 0, 0, 100, 50, ObjectHandle_t(0));
    const unsigned int uiSmall = m_pkWrap->CreateBitmapPlane(kOwner, 3.9f, 2);
    const unsigned int uiOther = m_pkWrap->CreateBitmapPlane(kOwner, 10, 10);
    m_pkWrap->SetInvalidatedRect(10, 10, 300, 200);

    for (unsigned int uiTarget : {0u, uiOther})
    {
        SCOPED_TRACE(uiTarget);
        m_pkWrap->DrawToBitmap(uiTarget);
        // 99 is no plane ID in this test, so the value left by the previous round cannot pass for
        // a fresh one.
        FillingPlane::ms_uiTargetWhileFilling = 99;
        Zt_TArray<unsigned char>* pkData = m_pkWrap->GetBitmapPlaneData(uiSmall);
        ASSERT_NE(nullptr, pkData);
        // (int)3.9 x 2 pixels of 4 bytes.
        ASSERT_EQ(24u, pkData->GetQuantity());
        EXPECT_EQ(0, (*pkData)[0]);
        EXPECT_EQ(23, (*pkData)[23]);
        delete pkData;
        EXPECT_EQ(uiSmall, FillingPlane::ms_uiTargetWhileFilling);
        EXPECT_EQ(uiTarget, m_pkWrap->GetTargetBitmapID());
    }
    m_pkWrap->DrawToScreen();
    EXPECT_EQ("10,10,300,200", Describe(m_pkWrap->GetInvalidatedRect()));

    // A plane whose byte count does not fit 32 bits gets no buffer and is not
    // asked to fill one.
    const unsigned int uiHuge = m_pkWrap->CreateBitmapPlane(kOwner, 70000, 70000);
    FillingPlane::ms_uiTargetWhileFilling = 99;
    Zt_TArray<unsigned char>* pkData = m_pkWrap->GetBitmapPlaneData(uiHuge);
    ASSERT_NE(nullptr, pkData);
    EXPECT_EQ(0u, pkData->GetQuantity());
    EXPECT_EQ(99u, FillingPlane::ms_uiTargetWhileFilling);
    EXPECT_EQ(0u, m_pkWrap->GetTargetBitmapID());
    delete pkData;
}
