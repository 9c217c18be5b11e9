/*
 * Checks how a composite stacks its visible children along one axis and then resizes itself to fit
 * them. A test usually fills a box from a stream, hangs three children in it and calls
 * RepositionChildren, because neither the constructors nor adding a child lays anything out.
 * Reading a stream also runs the layout, so the stream tests look at positions straight after the
 * read. The stacking numbers follow from border 10, gap 5 and extents 20, 30 and 40, which add up
 * to 120.
 */
#include "ContainerTestSupport.h"

#include "zt/CGUIException.h"

using namespace containertest;

namespace
{
using Base_t = CGUILayoutHelper::RepositionAlignment_t;

class RepositionTest : public ContainerTest
{
protected:
    // The border space has no setter: it comes in through a stream, as in a dialog.
    static void StreamBorder(CGUIRepositionCompositeObject& rkTarget, const CGUIRect& kRect, Base_t eBase,
                             float fGap, float fBorder)
    {
        // kSource starts with border 0; its written form is patched and then read into rkTarget.
        // The read also brings the rectangle, base point and gap, so the target can be default
        // constructed.
        CGUIRepositionCompositeObject kSource(nullptr, kRect, eBase, fGap, ObjectHandle_t(0));
        std::string kXML = WriteXML(kSource);
        SetElement(kXML, "BorderSpace", std::to_string(fBorder));
        ReadXML(rkTarget, kXML);
    }
    // Three children at (7, 7) whose extent along the stacking axis is 20, 30, 40.
    static void AddThree(CGUICompositeObject& rkParent, bool bAlongX)
    {
        // The extents differ so that a reversed stack gives other positions. Across the axis each
        // child has position 7 and extent 11, which lets a test see that the layout leaves that
        // direction alone.
        for (float fExtent : {20.0f, 30.0f, 40.0f})
        {
            Child(&rkParent, 7.0f, 7.0f, bAlongX ? fExtent : 11.0f, bAlongX ? 11.0f : fExtent);
        }
    }
    static float Pos(const CGUIObject* pkObject, bool bAlongX)
    {
        return bAlongX ? pkObject->GetRelXPos() : pkObject->GetRelYPos();
    }
    static float Other(const CGUIObject* pkObject, bool bAlongX)
    {
        return bAlongX ? pkObject->GetRelYPos() : pkObject->GetRelXPos();
    }
};
} // namespace

// Base points 0 and 2 stack forwards from the near edge: 10, then 10 + 20 + 5 = 35, then 35 + 30 +
// 5 = 70. Base points 1 and 3 stack backwards from the far edge of the 120 long box: 120 - 10 - 20
// = 90, then 90 - 5 - 30 = 55, then 55 - 5 - 40 = 10.
TEST_F(RepositionTest, StacksFromEachBasePointAndTakesTheStacksExtent)
{
    struct Case_t
    {
        int iBase;
        bool bAlongX;
        float afChild[3];
        float fOwnPos; // composite's position along the axis afterwards
    };
    // Composite at (100, 200), 300 x 300; border 10, gap 5.
    for (const Case_t& c : {Case_t{0, false, {10, 35, 70}, 200}, Case_t{1, false, {90, 55, 10}, 380},
                            Case_t{2, true, {10, 35, 70}, 100}, Case_t{3, true, {90, 55, 10}, 280}})
    {
        CGUIRepositionCompositeObject kBox;
        StreamBorder(kBox, CGUIRect(100, 200, 400, 500), Base_t(c.iBase), 5.0f, 10.0f);
        AddThree(kBox, c.bAlongX);
        ForgetInvalidation();
        kBox.RepositionChildren();
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(c.afChild[i], Pos(kBox.GetChild(i), c.bAlongX)) << c.iBase << " child " << i;
            EXPECT_EQ(7.0f, Other(kBox.GetChild(i), c.bAlongX)) << c.iBase;
            EXPECT_EQ(11.0f, c.bAlongX ? kBox.GetChild(i)->GetHeight() : kBox.GetChild(i)->GetWidth());
        }
        EXPECT_EQ(20.0f, c.bAlongX ? kBox.GetChild(0)->GetWidth() : kBox.GetChild(0)->GetHeight());
        EXPECT_EQ(120.0f, c.bAlongX ? kBox.GetWidth() : kBox.GetHeight()) << c.iBase;
        // With base points 0 and 2 the near edge stays put. With 1 and 3 the far edge does, so the
        // box moves as it shrinks: 200 + 300 - 120 = 380 vertically, 100 + 300 - 120 = 280
        // horizontally.
        EXPECT_EQ(c.fOwnPos, Pos(&kBox, c.bAlongX)) << c.iBase;
        // The other direction is not touched.
        EXPECT_EQ(300.0f, c.bAlongX ? kBox.GetHeight() : kBox.GetWidth()) << c.iBase;
        EXPECT_EQ(c.bAlongX ? 200.0f : 100.0f, Other(&kBox, c.bAlongX)) << c.iBase;
        EXPECT_TRUE(Invalidated()) << c.iBase;
    }
}

// An invisible child takes neither its extent nor a gap and keeps its old position. With the
// middle one hidden, the third lands at 10 + 20 + 5 = 35 and the height is 35 + 40 + 10 = 85.
TEST_F(RepositionTest, InvisibleChildrenTakeNoSpace)
{
    CGUIRepositionCompositeObject kBox;
    StreamBorder(kBox, CGUIRect(0, 0, 50, 300), Base_t(0), 5.0f, 10.0f);
    AddThree(kBox, false);
    kBox.GetChild(1)->SetInvisible(true);
    kBox.RepositionChildren();
    EXPECT_EQ(10.0f, kBox.GetChild(0)->GetRelYPos());
    EXPECT_EQ(7.0f, kBox.GetChild(1)->GetRelYPos());
    EXPECT_EQ(35.0f, kBox.GetChild(2)->GetRelYPos());
    EXPECT_EQ(85.0f, kBox.GetHeight());

    for (unsigned int i = 0; i < 3; ++i)
    {
        kBox.GetChild(i)->SetInvisible(true);
    }
    // With all children hidden only the two borders remain, 10 + 10 = 20. A box that has no
    // children at all keeps its size instead.
    kBox.RepositionChildren();
    EXPECT_EQ(20.0f, kBox.GetHeight());
    EXPECT_EQ(10.0f, kBox.GetChild(0)->GetRelYPos());
}

TEST_F(RepositionTest, NothingToStackOrNoBasePointMovesNothing)
{
    // No children: no move, no resize, no invalidation.
    CGUIRepositionCompositeObject kEmpty;
    // Base point 1 makes the unchanged position telling: a box shrunk to its two borders would
    // have moved to 6 + 60 - 20 = 46.
    StreamBorder(kEmpty, CGUIRect(5, 6, 55, 66), Base_t(1), 5.0f, 10.0f);
    ForgetInvalidation();
    kEmpty.RepositionChildren();
    EXPECT_FALSE(Invalidated());
    EXPECT_EQ(6.0f, kEmpty.GetRelYPos());
    EXPECT_EQ(60.0f, kEmpty.GetHeight());

    // The factory's composite (base point 4) and codes outside 0..3.
    std::unique_ptr<CGUIRepositionCompositeObject> pkFactoryMade(new CGUIRepositionCompositeObject());
    EXPECT_EQ(Base_t(4), pkFactoryMade->GetBasePoint());
    EXPECT_EQ(0.0f, pkFactoryMade->GetGapBetweenChildren());
    EXPECT_EQ(0.0f, pkFactoryMade->GetBorderSpace());
    CGUIRepositionCompositeObject kLow(nullptr, 0, 0, 50, 60, Base_t(-1), 5.0f, ObjectHandle_t(0));
    CGUIRepositionCompositeObject kHigh(nullptr, 0, 0, 50, 60, Base_t(7), 5.0f, ObjectHandle_t(0));
    for (CGUIRepositionCompositeObject* pkBox : {pkFactoryMade.get(), &kLow, &kHigh})
    {
        pkBox->SetWidth(50.0f);
        pkBox->SetHeight(60.0f);
        AddThree(*pkBox, false);
        pkBox->RepositionChildren();
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(7.0f, pkBox->GetChild(i)->GetRelYPos()) << pkBox->GetBasePoint();
            EXPECT_EQ(7.0f, pkBox->GetChild(i)->GetRelXPos()) << pkBox->GetBasePoint();
        }
        EXPECT_EQ(60.0f, pkBox->GetHeight()) << pkBox->GetBasePoint();
        EXPECT_EQ(50.0f, pkBox->GetWidth()) << pkBox->GetBasePoint();
    }
}

TEST_F(RepositionTest, ConstructorsTakeTheirGeometryAndDoNotLayOut)
{
    CGUICompositeObject kParent(nullptr, 0, 0, 500, 500, ObjectHandle_t(1));
    auto* pkBox = new CGUIRepositionCompositeObject(&kParent, CGUIRect(10, 20, 60, 80), Base_t(2), 3.0f,
                                                    ObjectHandle_t(9));
    EXPECT_EQ(pkBox, kParent.GetChild(0));
    EXPECT_EQ(ObjectHandle_t(9), pkBox->GetObjectID());
    EXPECT_EQ(Base_t(2), pkBox->GetBasePoint());
    EXPECT_EQ(3.0f, pkBox->GetGapBetweenChildren());
    EXPECT_EQ(0.0f, pkBox->GetBorderSpace());
    EXPECT_EQ(50.0f, pkBox->GetWidth());
    EXPECT_EQ(60.0f, pkBox->GetHeight());
    AddThree(*pkBox, true);
    // Still at 7 in spite of a valid base point: adding children does not start the stacking.
    EXPECT_EQ(7.0f, pkBox->GetChild(2)->GetRelXPos());
    EXPECT_EQ(Zt_String("GUIRepositionCompositeObject"), pkBox->GetStreamName());
}

// kSource is never laid out, so its children are written at 7 and its height as 300. The stacked
// values found afterwards can only come from the read, in the XML and in the binary form.
TEST_F(RepositionTest, RoundTripsAndLaysOutAfterReading)
{
    CGUIRepositionCompositeObject kSource;
    StreamBorder(kSource, CGUIRect(100, 200, 400, 500), Base_t(1), 5.0f, 10.0f);
    AddThree(kSource, false);
    kSource.SetObjectID(ObjectHandle_t(4));
    // Written unstacked: the reader stacks.
    for (bool bBinary : {false, true})
    {
        std::unique_ptr<CGUIObject> pkRead = facttest::RoundTrip(kSource, bBinary);
        auto* pkBox = dynamic_cast<CGUIRepositionCompositeObject*>(pkRead.get());
        ASSERT_NE(nullptr, pkBox) << bBinary;
        EXPECT_EQ(Base_t(1), pkBox->GetBasePoint());
        EXPECT_EQ(5.0f, pkBox->GetGapBetweenChildren());
        EXPECT_EQ(10.0f, pkBox->GetBorderSpace());
        EXPECT_EQ(ObjectHandle_t(4), pkBox->GetObjectID());
        ASSERT_EQ(3u, pkBox->GetNumberOfChildren());
        EXPECT_EQ(90.0f, pkBox->GetChild(0)->GetRelYPos());
        EXPECT_EQ(55.0f, pkBox->GetChild(1)->GetRelYPos());
        EXPECT_EQ(10.0f, pkBox->GetChild(2)->GetRelYPos());
        EXPECT_EQ(380.0f, pkBox->GetRelYPos());
        EXPECT_EQ(120.0f, pkBox->GetHeight());
    }
}

// Rebuilds each version's layout from one written sample. Versions 0 and 1 hold the class's own
// fields ahead of the composite part, version 2 behind it, and version 3 behind it in an element
// of their own.
TEST_F(RepositionTest, EveryOlderVersionIsReadInItsOrder)
{
    CGUIRepositionCompositeObject kSample(nullptr, 0, 0, 80, 300, Base_t(0), 0.0f, ObjectHandle_t(0));
    AddThree(kSample, false);
    const std::string kXML = WriteXML(kSample);
    // The composite part as written: from its version to the end of the children.
    const std::string::size_type uiStart = kXML.find("<ClassVersion>", kXML.find("<ClassVersion>") + 1);
    const std::string::size_type uiEnd = kXML.rfind("</Children>") + std::string("</Children>").size();
    const std::string kComposite = kXML.substr(uiStart, uiEnd - uiStart);
    const std::string kOwn = "<BasePoint>0</BasePoint><GapBetweenChildren>5</GapBetweenChildren>"
                             "<BorderSpace>10</BorderSpace>";
    for (int iVersion : {0, 1, 2, 3})
    {
        const std::string kVersion = "<ClassVersion>" + std::to_string(iVersion) + "</ClassVersion>";
        std::string kBlock;
        if (iVersion <= 1)
        {
            kBlock = kVersion + kOwn + kComposite;
        }
        else if (iVersion == 2)
        {
            kBlock = kVersion + kComposite + kOwn;
        }
        else
        {
            kBlock = kVersion + kComposite + "<GUIRepositionCompositeObject>" + kOwn +
                     "</GUIRepositionCompositeObject>";
        }
        CGUIRepositionCompositeObject kRead;
        ReadOld(kRead, kBlock);
        EXPECT_EQ(Base_t(0), kRead.GetBasePoint()) << iVersion;
        EXPECT_EQ(5.0f, kRead.GetGapBetweenChildren()) << iVersion;
        EXPECT_EQ(10.0f, kRead.GetBorderSpace()) << iVersion;
        ASSERT_EQ(3u, kRead.GetNumberOfChildren()) << iVersion;
        // 70 and 120 need both the children and the values 5 and 10 from kOwn. The layout
        // therefore has to run after both are read, whichever comes first in the stream.
        EXPECT_EQ(70.0f, kRead.GetChild(2)->GetRelYPos()) << iVersion;
        EXPECT_EQ(120.0f, kRead.GetHeight()) << iVersion;
    }

    // A newer version is refused before anything of the object is read.
    streamtest::CLogCapture kLog;
    CGUIRepositionCompositeObject kRead;
    EXPECT_THROW(ReadOld(kRead, "<ClassVersion>4</ClassVersion>" + kComposite + kOwn),
                 CGUIStreamingException);
    Registry().DeleteFactoryManager();
    // 4 is the default constructor's value; the 0 in kOwn has not arrived.
    EXPECT_EQ(Base_t(4), kRead.GetBasePoint());
    ASSERT_FALSE(kLog.m_kLines.empty());
    EXPECT_NE(std::string::npos, kLog.m_kLines[0].find("GUIRepositionCompositeObject::ReadFromStream: "
                                                       "Incompatible class version! Current version is 3"));
}
