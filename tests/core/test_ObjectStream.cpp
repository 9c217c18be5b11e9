/*
 * Builds small GUI object trees, streams them as XML through memory and checks the written text,
 * the objects read back and the failures that bad text causes. Text comes from ObjectOfVersion,
 * which composes a block by hand for a chosen class version, or from Write, which streams a live
 * object; several tests edit that text before they read it. Load hands the text to the factory
 * manager, which creates the behaviours and layouters through CTestFactory. The streamed classes
 * reach the current reader or writer through GetInstance, so one has to exist, with its file set,
 * before the streaming call.
 */
#include "support/FactoryTestSupport.h"
#include "support/ObjectTestSupport.h"

#include "support/StreamTestSupport.h"

#include "core/CGUIFactory.h"
#include "core/CGUIFactoryManager.h"
#include "core/CGUIStreamReader.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriter.h"
#include "core/CGUIStreamWriterXML.h"
#include "zt/CGUIException.h"
#include "support/ClassIDLines.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIObject.h"

#include <sstream>

using namespace objtest;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;

namespace
{
// A behaviour with one streamed value.
class CStreamBehaviour : public CGUIBehaviourDecorator
{
public:
    // WriteToStream writes this ID and CTestFactory compares against it, which is what lets a
    // written behaviour be created again on load.
    static constexpr int BEHAVIOUR_CLASS_ID = -50;
    // The stream name becomes the enclosing element, as in <TestBehaviour>. It does not choose the
    // class on reading: ObjectOfVersion puts the same class in a GUIBehaviour element and it loads
    // by its ID.
    CStreamBehaviour() { SetStreamName(Zt_String("TestBehaviour")); }
    void WriteToStream(bool bWriteClassID) override
    {
        // Header and footer get the same flag so that they agree on whether there is an envelope
        // to close. ReadFromStream takes the parts in this order.
        WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CLASS_ID, 1);
        CGUIStreamWriter::GetInstance().WriteInt(m_iValue, "Value");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        // The version has to stay in step with the 1 that WriteToStream passes.
        ReadStreamingHeader(1, 1);
        m_iValue = CGUIStreamReader::GetInstance().ReadInt("Value");
    }
    // The event carries the value, so it also proves the order: "created with 0" would mean that
    // OnCreate ran before the value was read.
    void OnCreate() override { Record("behaviour created with " + std::to_string(m_iValue)); }
    int m_iValue = 0;
};

// A layouter with one streamed value.
class CStreamLayouter : public CGUILayouter
{
public:
    static constexpr int LAYOUTER_CLASS_ID = -60;
    // Starts without an associated object. The round-trip test checks that loading binds the
    // layouter to the object that owns it.
    CStreamLayouter() : CGUILayouter(nullptr) { SetStreamName(Zt_String("TestLayouter")); }
    bool IsDependentOnParentSize() override { return false; }
    void DoLayout(eMovedEdges_t eEdges) override
    {
        // Both the edges and the value are recorded, so a layout that ran before the value was
        // read would show up as "with 0".
        Record("layout " + std::to_string(eEdges) + " with " + std::to_string(m_iValue));
    }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_CLASS_ID, 1);
        CGUIStreamWriter::GetInstance().WriteInt(m_iValue, "Value");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        m_iValue = CGUIStreamReader::GetInstance().ReadInt("Value");
    }
    int m_iValue = 0;
};

// Adds the two streamed test classes to the plain object factory. Another ID gives null, which
// tells the caller that this factory has no such class.
class CTestFactory : public facttest::CPlainObjectFactory
{
public:
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override
    {
        return eID == CStreamBehaviour::BEHAVIOUR_CLASS_ID ? new CStreamBehaviour() : nullptr;
    }
    CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override
    {
        return eID == CStreamLayouter::LAYOUTER_CLASS_ID ? new CStreamLayouter() : nullptr;
    }
};

// Registers the test factory for each test and wraps writing and reading in one call each. Objects
// built under m_pkRoot are left to the tree, while an object returned by Load is deleted by the
// test that loaded it.
class ObjectStreamTest : public ObjectTreeTest
{
protected:
    void SetUp() override
    {
        ObjectTreeTest::SetUp();
        FactoryManager().AddUserFactory(new CTestFactory(), true);
    }

    static CGUIFactoryManager& FactoryManager()
    {
        return CGUIComponentManager::GetInstance().GetFactoryManager();
    }

    // Returns the object's full text, envelope included. The writer is not passed to the object,
    // which finds it through CGUIStreamWriter::GetInstance.
    static std::string Write(CGUIObject* pkObject)
    {
        // Declared before the writer, so it is destroyed after it and the writer's file stays
        // valid for the writer's whole life.
        CMemoryStream kStream(1u << 16);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kStream.File());
        // True adds the envelope with the class ID. Load needs it to pick the class to create.
        pkObject->WriteToStream(true);
        return kStream.Written();
    }

    // Loads one object from the text through the factory manager.
    static CGUIObject* Load(const std::string& kText)
    {
        CMemoryStream kStream(kText);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        // An exception from the load passes through to the test; the reader and the stream are
        // destroyed on the way out.
        return FactoryManager().LoadDialogFromStream();
    }

    // A plain object's block of the given class version; every version names its
    // values so that each read shows up in the result.
    static std::string ObjectOfVersion(unsigned int uiVersion)
    {
        std::ostringstream k;
        k << classid::Head("GUIObject", classid::Control(CGUIObject::CONTROL_CLASS_ID), uiVersion);
        // From version 4 on the attributes stand in a second GUIObject element inside the envelope
        // of the same name. The matching closing tag at the end is written under the same
        // condition.
        if (uiVersion >= 4)
        {
            k << "<GUIObject>\n";
        }
        k << "<XPos>1.5</XPos>\n<YPos>2</YPos>\n<Width>30</Width>\n<Height>40</Height>\n<ObjectID>12</"
             "ObjectID>\n"
             "<Focussable>false</Focussable>\n<Invisible>false</Invisible>\n<GrayedOut>true</GrayedOut>\n"
             "<Disabled>false</Disabled>\n";
        if (uiVersion >= 3)
        {
            k << "<ClickThrough>true</ClickThrough>\n";
        }
        const char* pcNeighbours =
            "<OverriddenNeighbors>true</OverriddenNeighbors>\n<NeighborRight>4</NeighborRight>\n"
            "<NeighborLeft>5</NeighborLeft>\n<NeighborTop>6</NeighborTop>\n"
            "<NeighborBottom>7</NeighborBottom>\n";
        // The place of the alpha depends on the version: before the neighbours from 6 on, after
        // them in 2 to 5, and absent in 1. The values 88, 77 and 243 differ so that a loaded alpha
        // tells which branch it came from.
        if (uiVersion >= 6)
        {
            k << "<Alpha>88</Alpha>\n" << pcNeighbours;
        }
        else
        {
            k << pcNeighbours;
            if (uiVersion == 5)
            {
                k << "<Alpha>77</Alpha>\n";
            }
            else if (uiVersion >= 2)
            {
                // Written as an int, read into a byte.
                k << "<Alpha>243</Alpha>\n";
            }
        }
        // The + binds before the <<, so the header and the literal are joined first and then
        // streamed. Layouter class ID 0 stands for "no layouter", hence the null layouter in the
        // version test.
        k << classid::Head("GUIBehaviour", classid::Behaviour(CStreamBehaviour::BEHAVIOUR_CLASS_ID), 1) +
                 "<Value>3</Value>\n</GUIBehaviour>\n"
                 "<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n";
        if (uiVersion >= 4)
        {
            k << "</GUIObject>\n";
        }
        k << "</GUIObject>\n";
        return k.str();
    }
};
} // namespace

TEST_F(ObjectStreamTest, EveryAcceptedVersionIsReadInItsOwnFieldOrder)
{
    struct Case_t
    {
        unsigned int m_uiVersion;
        int m_iAlpha;
        bool m_bClickThrough;
    };
    // Version 1 has neither an alpha nor a click-through element, so its row expects the values of
    // a fresh object, 255 and false. Version 2 adds the alpha and version 3 the click-through
    // flag.
    const Case_t kCases[] = {{1, 255, false}, {2, 243, false}, {3, 243, true}, {4, 243, true},
                             {5, 77, true},   {6, 88, true},   {7, 88, true}};
    for (const Case_t& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_uiVersion);
        // The event list outlives one pass of the loop, and the check at the end expects exactly
        // one event per version.
        Events().clear();
        CGUIObject* pkObject = Load(ObjectOfVersion(rkCase.m_uiVersion));
        ASSERT_NE(nullptr, pkObject);
        EXPECT_EQ(rkCase.m_iAlpha, pkObject->GetAlpha());
        EXPECT_EQ(rkCase.m_bClickThrough, pkObject->IsClickThrough());
        // The text holds position and size, the rectangle holds corners: 1.5 + 30 = 31.5 and 2 +
        // 40 = 42.
        EXPECT_EQ("(1.5, 2, 31.5, 42)", Rect(pkObject->GetCurrentScreenRect()));
        EXPECT_EQ(30.0f, pkObject->GetWidth());
        EXPECT_EQ(12, pkObject->GetObjectID());
        EXPECT_FALSE(pkObject->GetFocussableFlag());
        EXPECT_TRUE(pkObject->IsGrayedOut());
        EXPECT_EQ(4, pkObject->GetNeighborRight());
        EXPECT_EQ(5, pkObject->GetNeighborLeft());
        EXPECT_EQ(6, pkObject->GetNeighborTop());
        EXPECT_EQ(7, pkObject->GetNeighborBottom());
        // The text has no UUID, so a loaded object must have been given one of its own.
        EXPECT_NE(UUID_t{}, pkObject->GetUUID());
        ASSERT_NE(nullptr, pkObject->GetBehaviour());
        EXPECT_EQ(nullptr, pkObject->GetLayouter());
        // Exactly one event: the behaviour was created once, after its value 3 had been read, and
        // no layouter ran.
        EXPECT_EQ(std::vector<std::string>({"behaviour created with 3"}), Events());
        delete pkObject;
    }
}

// An alpha outside 0 to 255 would be cut to its low byte, in every version: 300 would draw at 44.
TEST_F(ObjectStreamTest, AnAlphaOutsideAByteIsRefusedWithItsLine)
{
    // One version for each place and value of the alpha in ObjectOfVersion: 243 after the
    // neighbours, 77 after them, and 88 before them.
    for (unsigned int uiVersion : {2u, 5u, 7u})
    {
        SCOPED_TRACE(uiVersion);
        std::string kText = ObjectOfVersion(uiVersion);
        // The 7 is the length of "<Alpha>". The replacement runs from there to the next '<', so
        // "243", "77" and "88" are each replaced whole.
        const size_t uiAt = kText.find("<Alpha>") + 7;
        kText.replace(uiAt, kText.find('<', uiAt) - uiAt, "300");
        CLogCapture kLog;
        EXPECT_THROW(Load(kText), CGUIStreamingException);
        ASSERT_FALSE(kLog.m_kLines.empty());
        EXPECT_NE(std::string::npos,
                  kLog.m_kLines[0].find("Could not convert input (300). The number lies outside 0 "
                                        "to 255."))
            << kLog.m_kLines[0];
    }
}

TEST_F(ObjectStreamTest, VersionsOutsideOneToSevenAreRefused)
{
    // ObjectOfVersion(0) lays its fields out like version 1 and ObjectOfVersion(8) like version 7,
    // so the version number is the only thing wrong with the text.
    for (unsigned int uiVersion : {0u, 8u})
    {
        SCOPED_TRACE(uiVersion);
        CLogCapture kLog;
        EXPECT_THROW(Load(ObjectOfVersion(uiVersion)), CGUIStreamingControlException);
        ASSERT_FALSE(kLog.m_kLines.empty());
        EXPECT_NE(std::string::npos,
                  kLog.m_kLines[0].find("GUIObject::ReadFromStream: Incompatible class version!"));
    }
}

TEST_F(ObjectStreamTest, VersionSevenIsWrittenAndReadBackWithChildrenBehaviourAndLayouter)
{
    // Children are attached through the parent argument, in order of construction: the leaf
    // becomes child 0 and the empty composite child 1, which gives the ChildCount of 2 checked
    // below.
    CGUICompositeObject* pkBox = new CGUICompositeObject(m_pkRoot, 1, 2, 300, 400, ObjectHandle_t(5));
    CGUIObject* pkLeaf = new CGUIObject(pkBox, 1.5f, 2, 3, 4, ObjectHandle_t(6));
    pkLeaf->SetNeighborLeft(ObjectHandle_t(9));
    pkLeaf->SetAlpha(17);
    pkLeaf->SetDisabled(true);
    CStreamBehaviour* pkBehaviour = new CStreamBehaviour();
    pkBehaviour->m_iValue = 21;
    pkLeaf->SetBehaviour(pkBehaviour);
    CStreamLayouter* pkLayouter = new CStreamLayouter();
    pkLayouter->m_iValue = 22;
    pkLeaf->SetLayouter(pkLayouter);
    new CGUICompositeObject(pkBox, 0, 0, 1, 1, ObjectHandle_t(7));

    const std::string kWritten = Write(pkBox);
    // The leaf's whole expected block. Floats are written with six decimals, and setting just the
    // left neighbour is enough to write all four, the others as 0.
    const std::string kLeaf =
        classid::Head("GUIObject", classid::Control(CGUIObject::CONTROL_CLASS_ID), 7) +
        "<GUIObject>\n<XPos>1.500000</XPos>\n<YPos>2.000000</YPos>\n<Width>3.000000</Width>\n"
        "<Height>4.000000</Height>\n<ObjectID>6</ObjectID>\n<Focussable>true</Focussable>\n"
        "<Invisible>false</Invisible>\n<GrayedOut>false</GrayedOut>\n"
        "<Disabled>true</Disabled>\n<ClickThrough>false</ClickThrough>\n<Alpha>17</Alpha>\n"
        "<OverriddenNeighbors>true</OverriddenNeighbors>\n<NeighborRight>0</NeighborRight>\n"
        "<NeighborLeft>9</NeighborLeft>\n<NeighborTop>0</NeighborTop>\n"
        "<NeighborBottom>0</NeighborBottom>\n<TestBehaviour>\n" +
        classid::Behaviour(CStreamBehaviour::BEHAVIOUR_CLASS_ID) +
        "<ClassVersion>1</ClassVersion>\n"
        "<Value>21</Value>\n</TestBehaviour>\n<TestLayouter>\n" +
        classid::Layouter(CStreamLayouter::LAYOUTER_CLASS_ID) +
        "<ClassVersion>1</ClassVersion>\n"
        "<Value>22</Value>\n</TestLayouter>\n</GUIObject>\n</GUIObject>\n";
    EXPECT_NE(std::string::npos, kWritten.find(kLeaf)) << kWritten;
    // Position 0 means that the text starts with the composite. Two versions follow each other: 1
    // is the composite's own, 7 belongs to the object part it writes without an envelope.
    EXPECT_EQ(0u, kWritten.find(classid::Head("GUICompositeObject",
                                              classid::Control(CGUICompositeObject::CONTROL_CLASS_ID), 1) +
                                "<ClassVersion>7</ClassVersion>\n<GUIObject>\n"))
        << kWritten;
    EXPECT_NE(std::string::npos, kWritten.find("</GUIObject>\n<Children>\n<ChildCount>2</ChildCount>\n"));
    EXPECT_NE(std::string::npos, kWritten.find("</Children>\n</GUICompositeObject>\n"));

    // Drops what building the source tree recorded, so that index 0 below belongs to the load.
    Events().clear();
    CGUIObject* pkRead = Load(kWritten);
    ASSERT_NE(nullptr, pkRead);
    ASSERT_TRUE(pkRead->IsCompositeObject());
    CGUICompositeObject* pkReadBox = static_cast<CGUICompositeObject*>(pkRead);
    ASSERT_EQ(2u, pkReadBox->GetNumberOfChildren());
    // Writing both trees again compares every streamed value at once, without a check for each
    // field.
    EXPECT_EQ(Write(pkBox), Write(pkReadBox));
    const CGUIObject* pkReadLeaf = pkReadBox->GetChild(0);
    EXPECT_EQ(pkReadBox, pkReadLeaf->GetParent());
    EXPECT_EQ(21, static_cast<CStreamBehaviour*>(pkReadLeaf->GetBehaviour())->m_iValue);
    EXPECT_EQ(pkReadLeaf, pkReadLeaf->GetLayouter()->GetAssociatedObject());
    // The layouter lays out once bound, and again when its composite adopts the child.
    ASSERT_LE(2u, Events().size());
    // The layouter's first run comes before the behaviour's OnCreate, and both already show their
    // streamed values, 22 and 21.
    EXPECT_EQ("layout 4 with 22", Events()[0]);
    EXPECT_EQ("behaviour created with 21", Events()[1]);
    delete pkRead;
}

TEST_F(ObjectStreamTest, ReadingIntoACompositeReplacesItsChildren)
{
    CGUICompositeObject* pkSource = new CGUICompositeObject(m_pkRoot, 0, 0, 10, 10, ObjectHandle_t(0));
    new CGUIObject(pkSource, 0, 0, 1, 1, ObjectHandle_t(1));
    const std::string kText = Write(pkSource);

    CGUICompositeObject* pkTarget = new CGUICompositeObject(m_pkRoot, 0, 0, 10, 10, ObjectHandle_t(0));
    // These children carry the IDs 2 and 3, while the streamed child has 1, so the ID checked at
    // the end tells a replaced child from a kept one.
    new CSpyObject(pkTarget, 0, 0, 1, 1, 2, "old");
    new CSpyObject(pkTarget, 0, 0, 1, 1, 3, "old");
    CMemoryStream kStream(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    // Reading into an existing object bypasses the factory manager, so the opening tag and the
    // class ID, which would select a class, are consumed by hand. ReadFromStream then starts at
    // the class version.
    kReader.DeleteCommentTag("GUICompositeObject");
    kReader.ReadInt("ControlClassID");
    pkTarget->ReadFromStream();
    ASSERT_EQ(1u, pkTarget->GetNumberOfChildren());
    EXPECT_EQ(1, pkTarget->GetChild(0)->GetObjectID());
}

TEST_F(ObjectStreamTest, AnUnknownChildIsSkippedInSkipModeAndFailsTheLoadOtherwise)
{
    const std::string kHead = "<GUICompositeObject>\n" +
                              classid::Control(CGUICompositeObject::CONTROL_CLASS_ID) +
                              "<ClassVersion>1</ClassVersion>\n";
    CGUICompositeObject* pkEmpty = new CGUICompositeObject(m_pkRoot, 0, 0, 10, 10, ObjectHandle_t(0));
    std::string kObjectBlock = Write(pkEmpty);
    // Cuts the written composite down to its object part, from the version 7 up to the children,
    // so that a children's part of the test's own can follow.
    kObjectBlock = kObjectBlock.substr(kObjectBlock.find("<ClassVersion>7"));
    kObjectBlock = kObjectBlock.substr(0, kObjectBlock.find("<Children>"));
    // The composite was written before this child joined it, so kObjectBlock is not affected.
    const std::string kChild = Write(new CGUIObject(pkEmpty, 0, 0, 1, 1, ObjectHandle_t(0)));
    // An ID that no class of the test's factory has.
    const int iNoClassID = -77;
    // The unknown element contains another one of the same name. A skip that stopped at the first
    // closing Mystery tag would leave the rest of the outer element in the stream and upset the
    // child after it.
    const std::string kUnknown = "<Mystery>\n" + classid::Control(iNoClassID) +
                                 "<Inner>\n<Mystery>\n"
                                 "<Deep>1</Deep>\n</Mystery>\n</Inner>\n</Mystery>\n";
    // Three children are announced and the middle one is unknown. The expected 2 shows that the
    // skipped one uses up its place in the count and that the child after it is still read.
    const std::string kText = kHead + kObjectBlock + "<Children>\n<ChildCount>3</ChildCount>\n" + kChild +
                              kUnknown + kChild + "</Children>\n</GUICompositeObject>\n";

    FactoryManager().SetSkipMode(true);
    {
        CLogCapture kLog;
        CGUIObject* pkLoaded = Load(kText);
        ASSERT_NE(nullptr, pkLoaded);
        EXPECT_EQ(2u, static_cast<CGUICompositeObject*>(pkLoaded)->GetNumberOfChildren());
        ASSERT_EQ(1u, kLog.m_kLines.size());
        EXPECT_NE(std::string::npos, kLog.m_kLines[0].find("skipped corrupted data beginning at line"));
        EXPECT_NE(std::string::npos,
                  kLog.m_kLines[0].find("ID: " + std::to_string(iNoClassID) + " Tag: Mystery"));
        delete pkLoaded;
    }

    FactoryManager().SetSkipMode(false);
    {
        CLogCapture kLog;
        EXPECT_THROW(Load(kText), CGUIStreamingControlException);
        // Named once, where it stands; the enclosing composite adds no line.
        ASSERT_EQ(1u, kLog.m_kLines.size());
        EXPECT_EQ("ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID " +
                      std::to_string(iNoClassID) +
                      " on Element 'Mystery'. No built-in or registered class has that ID.\n",
                  kLog.m_kLines[0]);
    }
}

TEST_F(ObjectStreamTest, NegativeChildCountsReadNoChildrenAndTruncatedStreamsStop)
{
    CGUICompositeObject* pkSource = new CGUICompositeObject(m_pkRoot, 0, 0, 10, 10, ObjectHandle_t(0));
    new CGUIObject(pkSource, 0, 0, 1, 1, ObjectHandle_t(1));
    new CGUIObject(pkSource, 0, 0, 1, 1, ObjectHandle_t(2));
    const std::string kText = Write(pkSource);
    const std::string kCount = "<ChildCount>2</ChildCount>\n";
    const std::size_t uiCountAt = kText.find(kCount);
    ASSERT_NE(std::string::npos, uiCountAt);

    // A negative count reads nothing and leaves the children's part to the closing tag.
    std::string kNegative =
        kText.substr(0, uiCountAt) + "<ChildCount>-5</ChildCount>\n</Children>\n" + "</GUICompositeObject>\n";
    CGUIObject* pkLoaded = Load(kNegative);
    ASSERT_NE(nullptr, pkLoaded);
    EXPECT_EQ(0u, static_cast<CGUICompositeObject*>(pkLoaded)->GetNumberOfChildren());
    delete pkLoaded;

    // A count far beyond the data ends with the streaming failure at the end of
    // the data; the children read so far stay with the composite.
    std::string kHuge = kText;
    // The offset found in kText also fits its copy. The count becomes the largest 32-bit signed
    // value, and the cut below ends the data right after the second child.
    kHuge.replace(uiCountAt, kCount.size(), "<ChildCount>2147483647</ChildCount>\n");
    kHuge = kHuge.substr(0, kHuge.find("</Children>"));
    CGUICompositeObject* pkTarget = new CGUICompositeObject(m_pkRoot, 0, 0, 10, 10, ObjectHandle_t(0));
    CMemoryStream kStream(kHuge);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    kReader.DeleteCommentTag("GUICompositeObject");
    kReader.ReadInt("ControlClassID");
    CLogCapture kLog;
    // A try block instead of EXPECT_THROW, because the exception's object is checked as well: it
    // has to be the composite that was being read.
    try
    {
        pkTarget->ReadFromStream();
        ADD_FAILURE() << "no exception";
    }
    catch (CGUIStreamingControlException& rkException)
    {
        EXPECT_EQ(pkTarget, rkException.GetObject());
    }
    EXPECT_EQ(2u, pkTarget->GetNumberOfChildren());
}

TEST_F(ObjectStreamTest, AFailureDeepInTheTreeFailsEveryEnclosingObjectWithoutLeaks)
{
    CGUICompositeObject* pkTop = new CGUICompositeObject(m_pkRoot, 0, 0, 10, 10, ObjectHandle_t(0));
    CGUICompositeObject* pkMiddle = new CGUICompositeObject(pkTop, 0, 0, 10, 10, ObjectHandle_t(0));
    new CGUIObject(pkMiddle, 0, 0, 1, 1, ObjectHandle_t(0));
    new CGUIObject(pkMiddle, 0, 0, 1, 1, ObjectHandle_t(0));
    std::string kText = Write(pkTop);
    // The middle composite's second child names a class nobody knows.
    const std::size_t uiSecondLeaf =
        kText.rfind("<GUIObject>\n" + classid::Control(CGUIObject::CONTROL_CLASS_ID));
    // Searches from the last leaf on, so only that leaf's class ID changes. The literal has to
    // match the ID written for CGUIObject; if it were not found, replace would throw
    // std::out_of_range.
    kText.replace(kText.find("-22", uiSecondLeaf), 3, "-66");

    CLogCapture kLog;
    EXPECT_THROW(Load(kText), CGUIStreamingControlException);
    // Two composites enclose the broken leaf, yet one line is logged: the failure passes through
    // them without a further message.
    ASSERT_EQ(1u, kLog.m_kLines.size());
    EXPECT_NE(std::string::npos, kLog.m_kLines[0].find("Invalid control ID -66 on Element 'GUIObject'"));
}

TEST_F(ObjectStreamTest, MissingBehavioursAndLayoutersAreWrittenAsPlaceholders)
{
    CGUIObject* pkObject = new CGUIObject(m_pkRoot, 0, 0, 1, 1, ObjectHandle_t(0));
    const std::string kText = Write(pkObject);
    // Without a behaviour or layouter the default element names are written with class ID 0. With
    // OverriddenNeighbors false the four neighbour elements are left out.
    EXPECT_NE(std::string::npos,
              kText.find("<OverriddenNeighbors>false</OverriddenNeighbors>\n<GUIBehaviour>\n"
                         "<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n<GUILayouter>\n"
                         "<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n</GUIObject>\n"));
    // Without a stream envelope only the class version and the attributes are written.
    CMemoryStream kStream(4096u);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kStream.File());
    // This is the form a composite embeds for its own object part, which is why the text has to
    // begin directly with the version.
    pkObject->WriteToStream(false);
    EXPECT_EQ(0u, kStream.Written().find("<ClassVersion>7</ClassVersion>\n<GUIObject>\n<XPos>"));
}
