/*
 * Checks the handler that owns the animations: how it gives out IDs, refuses duplicates, deletes
 * animations and treats those whose object goes away. The larger part writes animations to files,
 * reads them back whole or damaged, and compares what is registered afterwards and which error
 * lines were logged. A typical file test registers animations, writes them as XML, empties the
 * handler, changes one value in the text and reads it again. Animations register themselves when
 * constructed, and lookups by ID show whether they are still there. Several expectations depend on
 * the order of the handler's list, because new IDs count on from its last entry.
 */
#include "dynamics/AnimationTestSupport.h"

#include "support/BinaryTestWriter.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "core/CGUIStreamWriterXML.h"
#include "dynamics/animations/CGUIAnimationChain.h"
#include "support/ObjectTestSupport.h"
#include "resources/CGUIResourceManager.h"
#include "runtime/RuntimeTestSupport.h"
#include "zt/CGUIException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace animtest;
using runtimetest::CLogCapture;
using runtimetest::CScratchDir;

namespace
{
typedef std::vector<int> Statuses_t;

// The IDs come in the order of the handler's list, which tests rely on to check the order of
// registration and of reading.
std::vector<unsigned int> RegisteredIDs(const CGUIObject* pkObject)
{
    std::vector<unsigned int> kIDs;
    Zt_TListDoubleLinked<CGUIAnimation*> kList = Handler().GetAnimations(pkObject);
    for (Zt_TIterator<CGUIAnimation*> kIt = kList.GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        kIDs.push_back(static_cast<unsigned int>((*kIt)->GetID()));
    }
    return kIDs;
}

// Binary mode keeps the bytes as written, so searches for a tag followed by a line break and
// counts of lines hold on every platform. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    std::stringstream kText;
    kText << kIn.rdbuf();
    return kText.str();
}

// Gives null for an unknown ID and also for an animation of another class, so callers that go on
// to use the result check it first.
CTestAnimation* Registered(unsigned int uiID)
{
    return dynamic_cast<CTestAnimation*>(Handler().GetAnimation(uiID));
}
} // namespace

TEST_F(AnimationTest, IdsCountUpFromTheLastRegisteredAnimation)
{
    CTestAnimation* pkA = new CTestAnimation();
    CTestAnimation* pkB = new CTestAnimation();
    CTestAnimation* pkC = new CTestAnimation();
    EXPECT_EQ((std::vector<int>{pkA->GetID(), pkB->GetID(), pkC->GetID()}), (std::vector<int>{1, 2, 3}));

    // Registered 1, 2, 5 with 5 last: 6.
    Handler().SetID(pkC, 5);
    EXPECT_EQ(Handler().GenerateAnimationId(), 6);
    // 5, 1, 2 with 2 last: the freed 3 is reused.
    Handler().SetID(pkA, 9);
    // A was parked on 9 so that C can take 1 and A can then take the 5 that C gave up. Exchanging
    // the two IDs directly would be refused as a collision.
    Handler().SetID(pkC, 1);
    Handler().SetID(pkA, 5);
    Handler().SetID(pkB, 7);
    Handler().SetID(pkB, 2);
    Handler().SetID(pkC, 1);
    EXPECT_EQ((std::vector<int>{pkA->GetID(), pkB->GetID(), pkC->GetID()}), (std::vector<int>{5, 2, 1}));
    Handler().RemoveAnimation(pkB);
    CTestAnimation* pkD = new CTestAnimation();
    Handler().SetID(pkD, 2);
    // Order now 5, 1, 2.
    EXPECT_EQ(Handler().GenerateAnimationId(), 3);

    // After the largest ID the count goes on at 1, never at 0.
    Handler().SetID(pkD, 0xFFFFFFFFu);
    // Counting on from the largest 32-bit value wraps to 0, which is skipped. 1 is held by C, and
    // 2 became free when D left it, so 2 is the result.
    EXPECT_EQ(static_cast<unsigned int>(Handler().GenerateAnimationId()), 2u);
}

// A refused change logs one line and leaves both animations under their old IDs. The count of
// lines stays at one after the last call, because asking for the ID an animation already has is no
// collision.
TEST_F(AnimationTest, SetIdCollisionIsLoggedAndKeepsTheOldId)
{
    CTestAnimation* pkA = new CTestAnimation();
    CTestAnimation* pkB = new CTestAnimation();
    CLogCapture kLog;
    Handler().SetID(pkB, 1);
    EXPECT_EQ(pkB->GetID(), 2);
    EXPECT_EQ(kLog.With("ERROR: ").size(), 1u);
    Handler().SetID(pkA, 1); // its own ID: nothing
    EXPECT_EQ(kLog.With("ERROR: ").size(), 1u);
    EXPECT_EQ(Handler().GetAnimation(1), pkA);
}

TEST_F(AnimationTest, ADuplicateCarriedIdIsLoggedAndTheNewcomerDeleted)
{
    CTestAnimation* pkFirst = new CTestAnimation();
    CTestAnimation* pkSecond = new CTestAnimation();
    // The recorder outlives the animation, so the deletion can be seen from its status 4 without
    // touching the dead pointer.
    CStatusRecorder kRecorder;
    pkSecond->AddObserver(&kRecorder);
    pkSecond->SetID(1); // as a file read does
    CLogCapture kLog;
    Handler().AddAnimationInternal(pkSecond);
    EXPECT_EQ(
        kLog.With("ERROR: "),
        std::vector<std::string>{"ERROR: CGUIAnimationHandler::AddAnimationInternal: The animation id 1 "
                                 "already exists. The animation will not be added.\n"});
    EXPECT_EQ(kRecorder.m_kStatuses, Statuses_t{4});
    EXPECT_EQ(Handler().GetAnimation(1), pkFirst);
    // The second animation had been registered as 2 when it was made. Neither that entry nor one
    // under 1 is left of it.
    EXPECT_EQ(RegisteredIDs(nullptr), std::vector<unsigned int>{1});
    // The same animation again changes nothing.
    Handler().AddAnimationInternal(pkFirst);
    EXPECT_EQ(RegisteredIDs(nullptr), std::vector<unsigned int>{1});
}

// The answer tells whether something was removed: true for a registered animation, false for the
// unknown ID 9. Adding null gives 0, which is not an ID the handler gives out, as its count starts
// at 1.
TEST_F(AnimationTest, RemovalByPointerAndByIdDeletesOnlyWhatIsRegistered)
{
    CTestAnimation* pkA = new CTestAnimation();
    // The pointer is dropped on purpose; the constructor registers the animation, which makes it
    // reachable as ID 2.
    new CTestAnimation();
    EXPECT_EQ(Handler().AddAnimation(nullptr), 0);
    EXPECT_FALSE(Handler().RemoveAnimation(AnimationHandle_t(9)));
    EXPECT_TRUE(Handler().RemoveAnimation(AnimationHandle_t(2)));
    EXPECT_TRUE(Handler().RemoveAnimation(pkA));
    EXPECT_EQ(Handler().GetAnimation(1), nullptr);
    EXPECT_EQ(Handler().GetAnimation(2), nullptr);
}

TEST_F(AnimationTest, ADestroyedObserverLeavesEveryAnimation)
{
    CTestAnimation* pkA = new CTestAnimation(nullptr, 100, 10, false);
    CTestAnimation* pkB = new CTestAnimation(nullptr, 100, 10, false);
    CStatusRecorder kStays;
    CStatusRecorder* pkGoes = new CStatusRecorder();
    pkA->AddObserver(pkGoes);
    pkB->AddObserver(pkGoes);
    pkB->AddObserver(&kStays);
    // The destroyed observer has to be gone from both animations, or the starts below would call
    // into freed memory. The other observer of B shows that the rest of the list still gets its
    // calls.
    delete pkGoes;
    pkA->StartAnimation();
    pkB->StartAnimation();
    EXPECT_EQ(kStays.m_kStatuses, Statuses_t{0});
}

namespace
{
class DeletionPolicyTest : public objtest::ObjectTreeTest
{
protected:
    void SetUp() override
    {
        // The tree is set up first, then the handler is dropped, so each test begins with IDs from
        // 1 and with the default deletion policy.
        objtest::ObjectTreeTest::SetUp();
        CGUIAnimationHandler::DeleteInstance();
    }
    // The animations go before the object tree, so tearing down the objects does not run a
    // deletion policy on animations left over from the test.
    void TearDown() override
    {
        CGUIAnimationHandler::DeleteInstance();
        objtest::ObjectTreeTest::TearDown();
    }

    // A running animation of a new object with ID 9, observed.
    CTestAnimation* StartOnNewObject(CStatusRecorder& rkRecorder)
    {
        m_pkObject = new objtest::CSpyObject(m_pkRoot, 0, 0, 10, 10, 9, "target");
        CTestAnimation* pkAnimation = new CTestAnimation(nullptr, 1000, 10, false);
        // The animation gets the ID alone. It looks up the object when it starts, which the check
        // of GetAnimatedObject below relies on.
        pkAnimation->SetAnimatedObjectID(ObjectHandle_t(9));
        pkAnimation->AddObserver(&rkRecorder);
        pkAnimation->StartAnimation();
        EXPECT_EQ(pkAnimation->GetAnimatedObject(), m_pkObject);
        return pkAnimation;
    }

    objtest::CSpyObject* m_pkObject = nullptr;
};
} // namespace

TEST_F(DeletionPolicyTest, StopPolicyDetachesAndTheNextStartFindsTheObjectAgain)
{
    // 7 is no policy: it acts as stopping, so no pointer outlives the object.
    for (int iPolicy : {0, 7})
    {
        Handler().SetDeletionPolicy(static_cast<CGUIAnimationHandler::DeletionPolicy_t>(iPolicy));
        CStatusRecorder kRecorder;
        CTestAnimation* pkAnimation = StartOnNewObject(kRecorder);
        delete m_pkObject;
        // The object's end stops the run, giving 2, but the animation is not deleted, so there is
        // no 4.
        EXPECT_EQ(kRecorder.m_kStatuses, (Statuses_t{0, 2})) << iPolicy;
        EXPECT_EQ(pkAnimation->GetAnimatedObject(), nullptr);
        EXPECT_EQ(Handler().GetAnimation(pkAnimation->GetID()), pkAnimation);

        // A new object takes over ID 9. The animation lost its pointer but kept the ID, so its
        // next start finds this one.
        objtest::CSpyObject* pkAgain = new objtest::CSpyObject(m_pkRoot, 0, 0, 10, 10, 9, "again");
        pkAnimation->StartAnimation();
        EXPECT_EQ(pkAnimation->GetAnimatedObject(), pkAgain);
        // Both are removed before the next round, which makes another object with ID 9 and expects
        // it to be the one that is found.
        Handler().RemoveAnimation(pkAnimation);
        delete pkAgain;
    }
}

// No policy is set here, so this is what a fresh handler does. The animation is stopped before it
// is deleted, hence 2 and then 4, and the one without this object is left alone.
TEST_F(DeletionPolicyTest, DeletePolicyDeletesTheObjectsAnimations)
{
    CStatusRecorder kRecorder;
    CTestAnimation* pkAnimation = StartOnNewObject(kRecorder);
    CTestAnimation* pkOther = new CTestAnimation();
    // Read before the object goes, since the animation is deleted together with it.
    const AnimationHandle_t eID = pkAnimation->GetID();
    EXPECT_TRUE(Handler().ObjHasAnimations(m_pkObject));
    delete m_pkObject;
    EXPECT_EQ(kRecorder.m_kStatuses, (Statuses_t{0, 2, 4}));
    EXPECT_EQ(Handler().GetAnimation(eID), nullptr);
    EXPECT_EQ(Handler().GetAnimation(pkOther->GetID()), pkOther);
}

TEST_F(DeletionPolicyTest, AnimationsOfAnObjectComeInListOrderOrReversed)
{
    objtest::CSpyObject* pkObject = new objtest::CSpyObject(m_pkRoot, 0, 0, 10, 10, 3, "o");
    new CTestAnimation(pkObject, 10, 10, false);
    new CTestAnimation(nullptr, 10, 10, false);
    new CTestAnimation(pkObject, 10, 10, false);
    EXPECT_EQ(RegisteredIDs(pkObject), (std::vector<unsigned int>{1, 3}));
    Zt_TListDoubleLinked<CGUIAnimation*> kReversed = Handler().GetAnimationsOfObject(pkObject);
    ASSERT_EQ(kReversed.GetQuantity(), 2u);
    // GetAnimations gave 1 and 3 for the same object; this call begins with 3.
    EXPECT_EQ((*kReversed.GetBegin())->GetID(), 3);
    // Here null matches nothing, although one registered animation has no object.
    EXPECT_EQ(Handler().GetAnimationsOfObject(nullptr).GetQuantity(), 0u);
    Handler().StopAllAnimations(pkObject);
    EXPECT_FALSE(Handler().ObjHasAnimations(pkObject));
    // Without an object the removal covers everything: 1, which was made for the object, as well
    // as 2, which had none.
    Handler().RemoveAllAnimations(nullptr);
    EXPECT_EQ(Handler().GetAnimation(1), nullptr);
    EXPECT_EQ(Handler().GetAnimation(2), nullptr);
}

namespace
{
// Two animations with everything the base block holds set apart from the defaults.
void RegisterTwo()
{
    CTestAnimation* pkA = new CTestAnimation(nullptr, 1500, 0, true);
    pkA->SetAnimatedObjectID(ObjectHandle_t(77));
    pkA->m_iPayload = -4;
    CTestAnimation* pkB = new CTestAnimation(nullptr, 250, 30, false);
    pkB->m_iPayload = 12;
    // The IDs run downwards in list order, so a reader that sorted the animations or numbered them
    // itself would be noticed.
    Handler().SetID(pkA, 5);
    Handler().SetID(pkB, 3);
}

void ExpectTwo()
{
    // A failed assertion leaves this function only, and the calling test goes on with its own
    // checks.
    CTestAnimation* pkA = Registered(5);
    CTestAnimation* pkB = Registered(3);
    ASSERT_NE(pkA, nullptr);
    ASSERT_NE(pkB, nullptr);
    EXPECT_EQ(pkA->GetDuration(), 1500u);
    EXPECT_EQ(pkA->GetStepTime(), 0u);
    // No object with ID 77 exists in these tests. The ID has to survive reading although it leads
    // to nothing yet.
    EXPECT_EQ(pkA->GetAnimatedObjectID(), 77);
    EXPECT_TRUE(pkA->GetDeleteAfterFinish());
    EXPECT_EQ(pkA->m_iPayload, -4);
    EXPECT_EQ(pkB->GetDuration(), 250u);
    EXPECT_EQ(pkB->GetStepTime(), 30u);
    EXPECT_EQ(pkB->GetAnimatedObjectID(), 0);
    EXPECT_FALSE(pkB->GetDeleteAfterFinish());
    EXPECT_EQ(pkB->m_iPayload, 12);
    // In file order, and later IDs count on from the last one read.
    EXPECT_EQ(RegisteredIDs(nullptr), (std::vector<unsigned int>{5, 3}));
    // 3 was read last, so the next ID is 4 and not 6, although 5 is the largest in use.
    EXPECT_EQ(Handler().GenerateAnimationId(), 4);
}

// Turns on both parts of file naming at once. With them on, "anim" is looked up as
// "animations_anim" plus the ending that fits the reader, such as .bin or .xml.
void SetNameSwitches(bool bOn)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.SetPredictResourceFileExtension(bOn);
    rkResources.SetAddResourceFilePrefix(bOn);
}

class AnimationsFileTest : public AnimationFileTest
{
protected:
    void TearDown() override
    {
        // The switches live in the resource manager and not in the handler, so deleting the
        // handler would leave them on for the tests that follow.
        SetNameSwitches(false);
        AnimationFileTest::TearDown();
    }

    // The XML file of what is registered, as written by the handler.
    std::string WriteXML()
    {
        // The writer is not passed on; the handler writes through the one that exists, which also
        // decides the format.
        CGUIStreamWriterXML kWriter;
        const std::string kPath = m_kDir.Path("written.xml");
        m_kDir.Adopt("written.xml");
        EXPECT_TRUE(Handler().WriteAnimationsToFile(Zt_String(kPath.c_str())));
        return ReadFile(kPath);
    }
    bool ReadXML(const std::string& kName, const std::string& kContent)
    {
        m_kDir.Write(kName, kContent);
        CGUIStreamReaderXML kReader;
        const bool bRead = Handler().ReadAnimationsFromFile(Zt_String(kName.c_str()));
        // Whether the read worked or failed, the reader must not keep a pointer to the file, which
        // is closed by then.
        EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
        return bRead;
    }
    void Empty() { CGUIAnimationHandler::DeleteInstance(); }

    CScratchDir m_kDir;
};

// Changes the first match alone; with animations 5 and 3 in that order, a tag both share is
// changed in animation 5. A missing text fails the test and returns the input as it was.
std::string Replaced(std::string kText, const std::string& kOld, const std::string& kNew)
{
    const size_t uiAt = kText.find(kOld);
    EXPECT_NE(uiAt, std::string::npos) << kOld;
    return uiAt == std::string::npos ? kText : kText.replace(uiAt, kOld.size(), kNew);
}
} // namespace

TEST_F(AnimationsFileTest, XmlFileRoundTripsIntoAnEmptyHandler)
{
    RegisterTwo();
    const std::string kFile = WriteXML();
    EXPECT_EQ(kFile.rfind("<Animations>\n", 0), 0u);
    // The chain count is written even when it is 0 and stands right before the closing tag.
    EXPECT_NE(kFile.find("<AnimationChainCount>0</AnimationChainCount>\n</Animations>"), std::string::npos);
    Empty();
    EXPECT_TRUE(ReadXML("anim.xml", kFile));
    ExpectTwo();
}

TEST_F(AnimationsFileTest, BinaryFileRoundTripsUnderPrefixAndSuffix)
{
    RegisterTwo();
    streamtest::CBinaryTestWriter kWriter(true, 0);
    Handler().WriteToStream();
    Empty();
    m_kDir.Write("animations_anim.bin", kWriter.Text());
    // The switches go on after the file is stored under its full name, so the short name below can
    // be resolved only by adding both prefix and ending.
    SetNameSwitches(true);
    CGUIStreamReaderBinary kReader;
    EXPECT_TRUE(Handler().ReadAnimationsFromFile(Zt_String("anim")));
    ExpectTwo();
}

// The call reports false and does not leave an empty file behind, which is checked by trying to
// open the path.
TEST_F(AnimationsFileTest, NothingRegisteredWritesNoFile)
{
    CGUIStreamWriterXML kWriter;
    const std::string kPath = m_kDir.Path("none.xml");
    EXPECT_FALSE(Handler().WriteAnimationsToFile(Zt_String(kPath.c_str())));
    EXPECT_FALSE(std::ifstream(kPath).good());
}

TEST_F(AnimationsFileTest, UnwritablePathLogsBothLinesAndThrows)
{
    // An animation is needed here: with nothing registered the handler returns false and writes no
    // file instead of throwing.
    new CTestAnimation();
    CGUIStreamWriterXML kWriter;
    CLogCapture kLog;
    // The directories on the way do not exist, so the file cannot be created. The open and the
    // write as a whole each log their own line before the exception leaves the call.
    const std::string kPath = m_kDir.Path("no/such/dir.xml");
    EXPECT_THROW(Handler().WriteAnimationsToFile(Zt_String(kPath.c_str())), CGUIException);
    EXPECT_EQ(
        kLog.With("ERROR: "),
        (std::vector<std::string>{
            "ERROR: CGUIAnimationHandler::WriteAnimationsToFile: Could not open file '" + kPath + "'.\n",
            "ERROR: CGUIAnimationHandler::WriteAnimationsToFile: Could not write animations file '" + kPath +
                "'.\n"}));
}

TEST_F(AnimationsFileTest, MissingFileIsLoggedUnderItsFullName)
{
    SetNameSwitches(true);
    CGUIStreamReaderXML kReader;
    CLogCapture kLog;
    EXPECT_FALSE(Handler().ReadAnimationsFromFile(Zt_String("gone")));
    // Filters for the handler's own line, so lines that other classes log about the missing file
    // do not matter.
    EXPECT_EQ(kLog.With("ERROR: CGUIAnimationHandler"),
              std::vector<std::string>{"ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load "
                                       "file 'animations_gone.xml'.\n"});
}

// Ctrl-C stops the read at its next element: the file is not blamed, and nothing more is read.
TEST_F(AnimationsFileTest, AReadStoppedForTheProgramsEndNamesNoFault)
{
    RegisterTwo();
    const std::string kFile = WriteXML();
    Empty();
    CLogCapture kLog;
    // The stop is static and holds for every reader, so it is lifted right after the read and
    // before the expectations. Left on, it would end the reads of later tests.
    CGUIStreamReader::StopLoading();
    const bool bRead = ReadXML("anim.xml", kFile);
    CGUIStreamReader::ResumeLoading();
    EXPECT_FALSE(bRead);
    EXPECT_EQ(Registered(5), nullptr);
    EXPECT_EQ(kLog.With("ERROR: "), std::vector<std::string>{});
}

TEST_F(AnimationsFileTest, StreamingErrorKeepsWhatWasRead)
{
    RegisterTwo();
    const std::string kFile = WriteXML();
    Empty();
    CLogCapture kLog;
    // A number refused after the animations: one line, the file's, ending in the reader's reason.
    EXPECT_FALSE(
        ReadXML("short.xml", Replaced(kFile, "<AnimationChainCount>0<", "<AnimationChainCount>1e3<")));
    ExpectTwo();
    const std::vector<std::string> kErrors = kLog.With("ERROR: ");
    ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
    EXPECT_EQ(kErrors[0].rfind("ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Caught a streaming "
                               "exception. Problem encountered while streaming file short.xml",
                               0),
              0u)
        << kErrors[0];
    EXPECT_NE(
        kErrors[0].find("CGUIStreamReaderXML::ReadInt: Could not convert input (1e3). (file 'short.xml', "
                        "line "),
        std::string::npos)
        << kErrors[0];
}

// A value refused part way ends the file: its one line says, after the reader's reason, what is not read.
TEST_F(AnimationsFileTest, AFileRefusedPartWaySaysWhatIsNotRead)
{
    RegisterTwo();
    const std::string kFile = WriteXML();
    // Each case damages a value further down the file, so more of it is kept. StepTime 30 belongs
    // to the second animation, which leaves 5 alone; the chain count comes after both.
    const struct
    {
        const char* pcFrom;
        const char* pcTo;
        std::string kEnd;
        // The animations read before the value.
        std::vector<unsigned int> kKept;
    } akCases[] = {
        {"<AnimationCount>2<",
         "<AnimationCount>x<",
         "The file is not read: no animation or chain of it is added.",
         {}},
        {"<StepTime>30<",
         "<StepTime>x<",
         "Animation 2 of the file and its animation chains are not read: the objects they would move stay "
         "still.",
         {5}},
        {"<AnimationChainCount>0<",
         "<AnimationChainCount>1e3<",
         "Its animation chains are not read: starting them does nothing.",
         {3, 5}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcTo);
        Empty();
        CLogCapture kLog;
        EXPECT_FALSE(ReadXML("part.xml", Replaced(kFile, rkCase.pcFrom, rkCase.pcTo)));
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
        // The bracket closes the place in the file, so the text is checked to be the very end of
        // the line, directly behind that place.
        const std::string kEnd = ") " + rkCase.kEnd + "\n";
        // Without this check a shorter line would make the unsigned subtraction below wrap around,
        // and substr would throw.
        ASSERT_GE(kErrors[0].size(), kEnd.size());
        EXPECT_EQ(kErrors[0].substr(kErrors[0].size() - kEnd.size()), kEnd) << kErrors[0];
        EXPECT_NE(kErrors[0].find("(file 'part.xml', line "), std::string::npos) << kErrors[0];
        std::vector<unsigned int> kKept = RegisteredIDs(nullptr);
        // The file order is 5, 3, while the cases list the IDs in ascending order.
        std::sort(kKept.begin(), kKept.end());
        EXPECT_EQ(kKept, rkCase.kKept);
    }
}

// A load-animations command reads the file at every click: each of its faults is named at the first.
TEST_F(AnimationsFileTest, AFileReadAgainAndAgainNamesEachOfItsFaultsOnce)
{
    RegisterTwo();
    // The file carries three faults: a count one too high, an unreadable chain count and an
    // unknown version. Three reads would give nine lines if each were named every time; three are
    // expected, in the order in which the faults stand in the file.
    const std::string kFile =
        Replaced(Replaced(Replaced(WriteXML(), "<AnimationCount>2<", "<AnimationCount>3<"),
                          "<AnimationChainCount>0<", "<AnimationChainCount>1e3<"),
                 "<FileVersion>1<", "<FileVersion>9<");
    CLogCapture kLog;
    for (int i = 0; i < 3; ++i)
    {
        // Emptying the handler is needed for each round. Otherwise the IDs 5 and 3 would be taken
        // and the read would add lines about duplicates.
        Handler().RemoveAllAnimationChains();
        Handler().RemoveAllAnimations();
        EXPECT_FALSE(ReadXML("again.xml", kFile));
        ExpectTwo();
    }
    const std::vector<std::string> kErrors = kLog.With("ERROR: ");
    ASSERT_EQ(kErrors.size(), 3u) << ::testing::PrintToString(kErrors);
    // The line number is the count of line breaks before the tag plus one, as lines are counted
    // from 1.
    const std::string kVersionLine = std::to_string(
        std::count(kFile.begin(), kFile.begin() + static_cast<long>(kFile.find("<FileVersion>")), '\n') + 1);
    EXPECT_EQ(
        "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: FileVersion 9, a version this program does "
        "not know (it reads versions up to 1): the file is read as version 1. (file 'again.xml', line " +
            kVersionLine + ")\n",
        kErrors[0]);
    EXPECT_NE(kErrors[1].find("AnimationCount 3, but the file holds 2 animations; it reads the 2."),
              std::string::npos)
        << kErrors[1];
    EXPECT_NE(kErrors[2].find("Could not convert input (1e3)."), std::string::npos) << kErrors[2];
}

TEST_F(AnimationsFileTest, ACountOtherThanTheEntriesIsNamedAndTheEntriesAreRead)
{
    RegisterTwo();
    const std::string kFile = WriteXML();
    const unsigned int uiLine = static_cast<unsigned int>(
        std::count(kFile.begin(), kFile.begin() + static_cast<long>(kFile.find("<AnimationCount>")), '\n') +
        1);
    // The cases go below, above and far past the two entries, up to both ends of the int range.
    // Each time the entries decide how many are read, so a wrong count costs a log line and the
    // read still returns true.
    const std::pair<const char*, std::string> akCases[] = {
        {"0", "AnimationCount 0, but the file holds 2 animations; it reads the 2."},
        {"1", "AnimationCount 1, but the file holds 2 animations; it reads the 2."},
        {"3", "AnimationCount 3, but the file holds 2 animations; it reads the 2."},
        {"2147483647", "AnimationCount 2147483647, but the file holds 2 animations; it reads the 2."},
        {"-1", "The negative AnimationCount -1; it reads the 2 animations the file holds."},
        {"-2147483648",
         "The negative AnimationCount -2147483648; it reads the 2 animations the file holds."}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.first);
        Empty();
        CLogCapture kLog;
        EXPECT_TRUE(ReadXML("count.xml", Replaced(kFile, "<AnimationCount>2<",
                                                  std::string("<AnimationCount>") + rkCase.first + "<")));
        ExpectTwo();
        EXPECT_EQ(
            kLog.With("ERROR: "),
            std::vector<std::string>{"ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: " + rkCase.second +
                                     " (file 'count.xml', line " + std::to_string(uiLine) + ")\n"});
    }
}

TEST_F(AnimationsFileTest, CountsFromTheFileSizeNothing)
{
    new CTestAnimation();
    const std::string kFile = WriteXML();
    Empty();
    // Cuts out the whole animation block, from its opening tag to the chain count, and sets the
    // count to -3. A negative count with no entries behind it must read as an empty file and still
    // succeed.
    const size_t uiFrom = kFile.find("<TestAnimation>");
    const size_t uiTo = kFile.find("<AnimationChainCount>");
    const std::string kNoAnimations =
        Replaced(kFile.substr(0, uiFrom) + kFile.substr(uiTo), "<AnimationCount>1<", "<AnimationCount>-3<");
    EXPECT_TRUE(ReadXML("negative.xml", kNoAnimations));
    EXPECT_EQ(Handler().GetAnimation(1), nullptr);
}

TEST_F(AnimationsFileTest, DuplicateIdsInTheFileKeepTheFirst)
{
    RegisterTwo();
    // The first match is the second animation's own ID, since the first one has 5. After the
    // change both carry 5.
    const std::string kFile = Replaced(WriteXML(), "<AnimationID>3<", "<AnimationID>5<");
    Empty();
    CLogCapture kLog;
    EXPECT_TRUE(ReadXML("dup.xml", kFile));
    // Named at the line of the second ID.
    const size_t uiSecond = kFile.find("<AnimationID>5<", kFile.find("<AnimationID>5<") + 1);
    ASSERT_NE(std::string::npos, uiSecond);
    const std::string kLine =
        std::to_string(1 + std::count(kFile.begin(), kFile.begin() + static_cast<long>(uiSecond), '\n'));
    EXPECT_EQ(
        kLog.With("ERROR: "),
        std::vector<std::string>{"ERROR: CGUIAnimationHandler::AddAnimationInternal: The animation id 5 "
                                 "already exists. The animation will not be added. (file 'dup.xml', line " +
                                 kLine + ")\n"});
    EXPECT_EQ(RegisteredIDs(nullptr), std::vector<unsigned int>{5});
    // The payload -4 belongs to the first animation; the refused one has 12. This tells which of
    // the two was kept.
    EXPECT_EQ(Registered(5)->m_iPayload, -4);
}

TEST_F(AnimationsFileTest, AChainCountPastTheChainsIsNamedAndTheAnimationsStay)
{
    new CTestAnimation();
    const std::string kFile = WriteXML();
    // Both values are readable integers, unlike 1e3, so the read goes on to its end and returns
    // true. The count alone is reported.
    const std::pair<const char*, const char*> akCases[] = {
        {"1", "AnimationChainCount 1, but the file holds 0 animation chains; it reads none."},
        {"-1", "The negative AnimationChainCount -1; it reads no animation chains."}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.first);
        Empty();
        CLogCapture kLog;
        EXPECT_TRUE(
            ReadXML("chains.xml", Replaced(kFile, "<AnimationChainCount>0<",
                                           std::string("<AnimationChainCount>") + rkCase.first + "<")));
        const std::vector<std::string> kErrors = kLog.With("ERROR: ");
        ASSERT_EQ(kErrors.size(), 1u) << ::testing::PrintToString(kErrors);
        EXPECT_NE(kErrors[0].find(std::string("ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: ") +
                                  rkCase.second + " (file 'chains.xml', line "),
                  std::string::npos)
            << kErrors[0];
        EXPECT_NE(Handler().GetAnimation(1), nullptr);
    }
}

TEST_F(AnimationsFileTest, LoaderReadsPlaceholdersAsNothingAndRefusesUnknownClasses)
{
    CGUIFactoryManager& rkManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    {
        // Class ID 0 marks a place without an animation and gives null with no exception, while 99
        // below names no class and is refused. The inner block ends the first reader before the
        // second one is made.
        streamtest::CMemoryStream kStream(
            std::string("<GUIAnimation>\n<AnimationClassID>0</AnimationClassID>\n</GUIAnimation>\n"));
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kStream.File());
        EXPECT_EQ(rkManager.LoadAnimationFromStream(), nullptr);
    }
    streamtest::CMemoryStream kStream(std::string(
        "<Odd>\n<AnimationClassID>99</AnimationClassID>\n<ClassVersion>1</ClassVersion>\n</Odd>\n"));
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kStream.File());
    CLogCapture kLog;
    EXPECT_THROW(rkManager.LoadAnimationFromStream(), CGUIStreamingException);
    EXPECT_EQ(kLog.With("ERROR: "),
              // One line: the failure is not told again on the way out.
              (std::vector<std::string>{
                  "ERROR: CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID 99. No built-in "
                  "or registered class has that ID.\n"}));
}

namespace
{
// The number of the line on which the text first stands.
std::string LineOf(const std::string& kFile, const std::string& kText)
{
    const size_t uiAt = kFile.find(kText);
    EXPECT_NE(uiAt, std::string::npos) << kText;
    // With the text missing, the search result is larger than the file, and the limit keeps the
    // iterator inside it, so the test fails by its expectation and not by a crash. A text on the
    // third line has two line breaks before it and gives "3".
    return std::to_string(std::count(kFile.begin(), kFile.begin() + std::min(uiAt, kFile.size()), '\n') + 1);
}
} // namespace

// Animations are read before any dialog: a missing animation shows when its chain is read, a
// missing object when the animation starts. Each is named once with its place in the file, however
// often the chain restarts or the file is read again, and the rest plays.
TEST_F(AnimationsFileTest, IdsThatNameNothingAreNamedOnceWithTheirFileAndTheRestPlays)
{
    new CTestAnimation(nullptr, 100, 10, false);
    // Animation 1 gets an object that does not exist, while 2 to 4 have none set. It later shares
    // a cyclic chain with 4, which serves as the measure of how often it should start.
    Registered(1)->SetAnimatedObjectID(ObjectHandle_t(99999));
    for (int i = 2; i <= 4; ++i)
    {
        new CTestAnimation(nullptr, 100, 10, false);
    }
    CGUIAnimationChain* pkChained = new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, false);
    pkChained->AddAnimation(Registered(2), 0);
    pkChained->AddAnimation(Registered(3), 0);
    CGUIAnimationChain* pkTogether =
        new CGUIAnimationChain(CGUIAnimationChain::OFFSET_SCHEDULED_ANIMATION, true);
    pkTogether->AddAnimation(Registered(1), 0);
    pkTogether->AddAnimation(Registered(4), 0);
    const std::string kFile =
        Replaced(WriteXML(), "<Animation>\n<AnimationID>2<", "<Animation>\n<AnimationID>77<");
    Empty();

    CLogCapture kLog;
    const std::vector<std::string> kLines{
        "ERROR: CGUIAnimationChain::ReadFromStream: Animation chain 1 names animation ID 77, which is not "
        "defined; the chain plays its other animations (file 'missing.xml', line " +
            LineOf(kFile, "<AnimationID>77<") + ").\n",
        "ERROR: CGUIAnimation: Animation 1 animates object ID 99999, which is not in the dialog; it changes "
        "nothing (file 'missing.xml', line " +
            LineOf(kFile, "<AnimatedObject>99999<") + ").\n"};
    for (int iRead = 0; iRead < 2; ++iRead)
    {
        SCOPED_TRACE(iRead);
        // Read again as the load command does, after removing what was there.
        Handler().RemoveAllAnimations();
        Handler().RemoveAllAnimationChains();
        ASSERT_TRUE(ReadXML("missing.xml", kFile));
        // The object is looked for at the start only.
        EXPECT_EQ(kLog.With("ERROR: "), std::vector<std::string>(kLines.begin(), kLines.end() - 1 + iRead));
        ASSERT_NE(Handler().GetAnimationChain(1), nullptr);
        EXPECT_EQ(Handler().GetAnimationChain(1)->GetNumberOfAnimations(), 1u);

        // The clock is not set back between the rounds, so the 350 ms count from the present time.
        const unsigned int uiFrom = Now();
        Handler().StartAllAnimationChains();
        StepTo(uiFrom + 350, 10);
        EXPECT_EQ(kLog.With("ERROR: "), kLines);
        // The chained chain plays what is left of it; the cyclic one keeps restarting both of its
        // animations, the one without an object too.
        EXPECT_EQ(Registered(3)->m_iInits, 1);
        ASSERT_FALSE(Registered(3)->m_kApplied.empty());
        EXPECT_GE(Registered(3)->m_kApplied.back(), 100u);
        // The cyclic chain repeats about every 100 ms, so 350 ms leave room for at least three
        // starts. Animation 1 must match that count exactly: a missing object does not take it out
        // of the chain.
        EXPECT_GE(Registered(4)->m_iInits, 3);
        EXPECT_EQ(Registered(1)->m_iInits, Registered(4)->m_iInits);
        EXPECT_EQ(Registered(1)->GetAnimatedObject(), nullptr);
        // The cyclic chain would go on restarting its animations, so it is stopped before the next
        // round removes and reads everything again.
        Handler().StopAllAnimationChains();
    }
}
