/*
 * Checks how the factory manager turns a dialog file into a tree of objects, and which lines it
 * logs when that fails. Most tests write a dialog to a string, put it into the resource handler as
 * a memory file, construct a stream reader and load by name while a log capture collects the
 * lines. The reader is not passed to the manager: constructing it is enough, so it has to exist
 * before the load. Manager, handler settings, reader and the failure switches of the test classes
 * are shared state, which the fixture resets around each test. Its last step compares the live
 * object counters with zero, so a leaked test object fails the test.
 */
#include "support/FactoryTestSupport.h"

#include "controls/CGUIStandardFactory.h"
#include "core/CGUIStreamReaderBinary.h"
#include "core/CGUIStreamReaderXML.h"
#include "resources/CGUIResourceFileHandler.h"
#include "support/ClassIDLines.h"
#include "support/ThrowKinds.h"
#include "core/CGUICommand.h"
#include "core/CGUIObject.h"
#include "dynamics/commands/CGUIDelayCmd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace facttest;
using streamtest::CLogCapture;
using streamtest::CMemoryStream;

namespace
{
CGUIResourceFileHandler& Handler()
{
    return CGUIComponentManager::GetInstance().GetResourceFileHandler();
}

// A fresh factory manager with the standard factory and the test application
// factory, files served from memory only, and global property -1 switched on.
class FactoryManagerTest : public testing::Test
{
protected:
    // Deleting the instance first drops factories that an earlier test may have added. The lookup
    // mode is saved before it is changed, so TearDown can put it back. The three failure switches
    // are static, so a value left set by one test would otherwise reach the next.
    void SetUp() override
    {
        CGUIFactoryManager::DeleteInstance();
        CGUIFactoryManager::CreateInstance();
        m_uiSavedLookupMode = Handler().m_uiLookupMode;
        Handler().m_uiLookupMode = CGUIResourceFileHandler::LOOKUP_MEMORY_ONLY;
        SetStandardImages(true);
        CTestControl::ms_eFailure = READ_OK;
        CTestBehaviour::ms_eFailure = READ_OK;
        CTestLayouter::ms_eFailure = READ_OK;
    }

    // Runs after the test body's locals are destroyed, so trees held there by unique_ptr are
    // already gone when the counters are read. The memory files are removed while m_kContents
    // still owns their bytes, since the fixture's members are destroyed after this method.
    void TearDown() override
    {
        for (const std::string& kName : m_kFileNames)
        {
            Handler().RemoveMemoryResource(Zt_String(kName.c_str()));
        }
        Handler().m_uiLookupMode = m_uiSavedLookupMode;
        CGUIFactoryManager::DeleteInstance();
        SetStandardImages(false);
        EXPECT_EQ(CTestControl::ms_iLive, 0);
        EXPECT_EQ(CTestBehaviour::ms_iLive, 0);
        EXPECT_EQ(CTestLayouter::ms_iLive, 0);
    }

    // The order matters, because the manager asks its factories in the order they were added: the
    // standard factory first, then the test application's. The test classes are registered before
    // the second factory is handed over.
    void AddStandardFactories()
    {
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        CTestAppFactory* pkApp = new CTestAppFactory();
        pkApp->RegisterTestClasses();
        Manager().AddUserFactory(pkApp, true);
    }

    // The handler is given the address of the stored copy, not of the argument, which may be a
    // temporary. The name is noted for TearDown after the handler has accepted the file; a failed
    // ASSERT_TRUE leaves this helper early but does not end the calling test.
    void AddFile(const std::string& kName, const std::string& kContent)
    {
        m_kContents.push_back(std::make_unique<std::string>(kContent));
        std::string& rkStored = *m_kContents.back();
        ASSERT_TRUE(Handler().AddMemoryResource(Zt_String(kName.c_str()),
                                                static_cast<unsigned int>(rkStored.size()),
                                                reinterpret_cast<unsigned char*>(&rkStored[0])));
        m_kFileNames.push_back(kName);
    }

    // root (composite 1) holds A (object 2, with behaviour and layouter) and B
    // (composite 3), which holds C (test control 4).
    static std::unique_ptr<CGUICompositeObject> BuildDialog()
    {
        // Each child is given its parent in the constructor and joins the tree that way, so the
        // raw pointers need no delete here: destroying the returned root takes the whole tree with
        // it. The numbers are distinct so that ExpectDialog can tell the objects and their values
        // apart.
        std::unique_ptr<CGUICompositeObject> pkRoot(
            new CGUICompositeObject(nullptr, 0.0f, 0.0f, 800.0f, 480.0f, static_cast<ObjectHandle_t>(1)));
        CGUIObject* pkA =
            new CGUIObject(pkRoot.get(), 10.0f, 20.0f, 100.0f, 50.0f, static_cast<ObjectHandle_t>(2));
        pkA->SetBehaviour(new CTestBehaviour(42));
        pkA->SetLayouter(new CTestLayouter(3.5f));
        CGUICompositeObject* pkB = new CGUICompositeObject(pkRoot.get(), 200.0f, 0.0f, 300.0f, 300.0f,
                                                           static_cast<ObjectHandle_t>(3));
        // The result of new is not kept because pkB, passed as the parent, takes the control in;
        // ExpectDialog finds it again as the single child of object 3.
        new CTestControl(pkB, 5.0f, 4, 77);
        return pkRoot;
    }

    // Compares a loaded tree with the values from BuildDialog, so the two must be changed
    // together. A null argument is reported as a failure and not dereferenced, because
    // dynamic_cast of null gives null. A failed ASSERT returns from this helper, after which the
    // calling test goes on.
    static void ExpectDialog(CGUIObject* pkLoaded)
    {
        CGUICompositeObject* pkRoot = dynamic_cast<CGUICompositeObject*>(pkLoaded);
        ASSERT_NE(pkRoot, nullptr);
        EXPECT_EQ(pkRoot->GetObjectID(), 1);
        EXPECT_EQ(pkRoot->GetWidth(), 800.0f);
        EXPECT_EQ(pkRoot->GetBehaviour(), nullptr);
        EXPECT_EQ(pkRoot->GetLayouter(), nullptr);
        ASSERT_EQ(pkRoot->GetNumberOfChildren(), 2U);

        CGUIObject* pkA = pkRoot->GetChild(0);
        {
            // Through a reference, typeid gives the class the object really has. The match must be
            // exact: a dynamic_cast to CGUIObject would also accept a derived class such as the
            // test control.
            const auto& rkDynamic = *pkA;
            EXPECT_EQ(typeid(rkDynamic), typeid(CGUIObject));
        }
        EXPECT_EQ(pkA->GetObjectID(), 2);
        EXPECT_EQ(pkA->GetRelXPos(), 10.0f);
        EXPECT_EQ(pkA->GetRelYPos(), 20.0f);
        EXPECT_EQ(pkA->GetHeight(), 50.0f);
        EXPECT_EQ(pkA->GetParent(), pkRoot);
        CTestBehaviour* pkBehaviour = dynamic_cast<CTestBehaviour*>(pkA->GetBehaviour());
        ASSERT_NE(pkBehaviour, nullptr);
        EXPECT_EQ(pkBehaviour->m_iValue, 42);
        EXPECT_EQ(pkBehaviour->GetAssociatedObject(), pkA);
        CTestLayouter* pkLayouter = dynamic_cast<CTestLayouter*>(pkA->GetLayouter());
        ASSERT_NE(pkLayouter, nullptr);
        EXPECT_EQ(pkLayouter->m_fGap, 3.5f);
        EXPECT_EQ(pkLayouter->GetAssociatedObject(), pkA);

        CGUICompositeObject* pkB = dynamic_cast<CGUICompositeObject*>(pkRoot->GetChild(1));
        ASSERT_NE(pkB, nullptr);
        EXPECT_EQ(pkB->GetObjectID(), 3);
        EXPECT_EQ(pkB->GetBehaviour(), nullptr);
        ASSERT_EQ(pkB->GetNumberOfChildren(), 1U);
        CTestControl* pkC = dynamic_cast<CTestControl*>(pkB->GetChild(0));
        ASSERT_NE(pkC, nullptr);
        EXPECT_EQ(pkC->GetObjectID(), 4);
        EXPECT_EQ(pkC->GetRelXPos(), 5.0f);
        EXPECT_EQ(pkC->m_iPayload, 77);
    }

    static std::vector<std::string> ErrorLines(const CLogCapture& kLog)
    {
        std::vector<std::string> kLines;
        for (const std::string& kLine : kLog.m_kLines)
        {
            if (kLine.rfind("ERROR: ", 0) == 0)
            {
                kLines.push_back(kLine);
            }
        }
        return kLines;
    }

    // 1 plus the line feeds before the text's first occurrence of kMarker.
    static unsigned int LineOf(const std::string& kText, const std::string& kMarker)
    {
        // For the text "a\nb" and the marker "b" the position is 2, one line feed lies before it,
        // and the result is 2. The marker has to occur in the text; the callers look for one they
        // have just put there.
        const size_t uiAt = kText.find(kMarker);
        EXPECT_NE(uiAt, std::string::npos) << kMarker;
        return 1U + static_cast<unsigned int>(std::count(kText.begin(), kText.begin() + uiAt, '\n'));
    }

    unsigned int m_uiSavedLookupMode = 0;
    // Owns the bytes behind the memory files. Each string has its own heap object because a short
    // string may keep its characters inside itself: in a vector of plain strings they would move
    // when the vector grows, and the address given to the handler would dangle.
    std::vector<std::unique_ptr<std::string>> m_kContents;
    std::vector<std::string> m_kFileNames;
};

// One way of writing the test dialog. Byte order and alignment count for the binary form alone;
// the XML writer is not given them.
struct Form_t
{
    bool bBinary;
    bool bLittle;
    unsigned int uiAlignment;
};

class FactoryManagerFormTest : public FactoryManagerTest, public testing::WithParamInterface<Form_t>
{
protected:
    // The test dialog in the form.
    static std::string WrittenDialog(const Form_t& rkForm)
    {
        // The original tree is destroyed on return and just its bytes are handed on, so whatever
        // the test finds afterwards comes from loading.
        std::unique_ptr<CGUICompositeObject> pkOriginal = BuildDialog();
        return rkForm.bBinary ? WriteDialogBinary(*pkOriginal, rkForm.bLittle, rkForm.uiAlignment)
                              : WriteDialogXML(*pkOriginal);
    }
};
} // namespace

TEST_P(FactoryManagerFormTest, LoadsTheDialogWrittenByATest)
{
    const Form_t kForm = GetParam();
    AddStandardFactories();
    const std::string kFile = WrittenDialog(kForm);
    // Made after the dialog is written and held for the whole load. It also decides which file is
    // found: the test asks for "main", and the reader's suffix turns that into main.bin or
    // main.xml.
    std::unique_ptr<CGUIStreamReader> pkReader;
    if (kForm.bBinary)
    {
        pkReader.reset(new CGUIStreamReaderBinary());
        AddFile("main.bin", kFile);
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderXML());
        AddFile("main.xml", kFile);
    }

    // Cleared after the original dialog was built, so the list holds constructions from the load
    // alone. The dialog has one test control, hence the single entry expected below.
    CTestControl::ms_kConstructionValues.clear();
    CLogCapture kLog;
    std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(Zt_String("main")));
    // The part after << is evaluated when the expectation fails, which is when there is a first
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(kLog.m_kLines.empty()) << kLog.m_kLines.front();
    ExpectDialog(pkLoaded.get());
    // The reader is not left holding the closed file, and the name is forgotten.
    EXPECT_EQ(pkReader->GetStreamingFile(), nullptr);
    EXPECT_TRUE(Manager().GetFileName().IsEmpty());
    // Property -1 was off while the control was constructed, and is on again.
    EXPECT_EQ(CTestControl::ms_kConstructionValues, std::vector<bool>{false});
    EXPECT_TRUE(StandardImages());
}

// A load stopped for the program's end is no fault of the dialog: nothing is logged.
TEST_P(FactoryManagerFormTest, ADialogWhoseLoadIsStoppedIsNotBlamed)
{
    const Form_t kForm = GetParam();
    AddStandardFactories();
    const std::string kFile = WrittenDialog(kForm);
    std::unique_ptr<CGUIStreamReader> pkReader(
        kForm.bBinary ? static_cast<CGUIStreamReader*>(new CGUIStreamReaderBinary())
                      : new CGUIStreamReaderXML());
    AddFile(kForm.bBinary ? "main.bin" : "main.xml", kFile);
    CLogCapture kLog;
    // A static switch, not tied to pkReader, so it would affect later tests too. It is set after
    // everything is prepared and released straight after the load, before the expectations.
    CGUIStreamReader::StopLoading();
    std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(Zt_String("main")));
    CGUIStreamReader::ResumeLoading();
    EXPECT_EQ(pkLoaded, nullptr);
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{});
    EXPECT_EQ(pkReader->GetStreamingFile(), nullptr);
}

// Nine forms: XML once, with its two unused fields at false and 0, and binary in both byte orders
// with each alignment from 0 to 3, which makes eight.
INSTANTIATE_TEST_SUITE_P(AllForms, FactoryManagerFormTest,
                         testing::Values(Form_t{false, false, 0}, Form_t{true, false, 0},
                                         Form_t{true, true, 0}, Form_t{true, false, 1}, Form_t{true, true, 1},
                                         Form_t{true, false, 2}, Form_t{true, true, 2},
                                         Form_t{true, false, 3}, Form_t{true, true, 3}));

TEST_F(FactoryManagerTest, NameWithTheReadersSuffixIsTriedFirst)
{
    AddStandardFactories();
    // The dialogs differ in the ID of their root, so the number that comes back tells which file
    // was opened.
    auto kDialogWithID = [](int iID, bool bBinary)
    {
        CGUIObject kRoot(nullptr, 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(iID));
        return bBinary ? WriteDialogBinary(kRoot, true, 2) : WriteDialogXML(kRoot);
    };
    // 0 stands for a load that returned nothing; it cannot be mistaken for one of the files, whose
    // roots are 11, 12 and 13.
    auto kLoadID = [](const char* pcPath)
    {
        std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(Zt_String(pcPath)));
        return pkLoaded ? static_cast<int>(pkLoaded->GetObjectID()) : 0;
    };

    AddFile("main", kDialogWithID(11, false));
    {
        CGUIStreamReaderXML kReader;
        EXPECT_EQ(kLoadID("main"), 11); // main.xml does not exist: main itself
        AddFile("main.xml", kDialogWithID(12, false));
        EXPECT_EQ(kLoadID("main"), 12);
        EXPECT_EQ(kLoadID("main.xml"), 12); // main.xml.xml does not exist
    }
    {
        // The XML reader of the block above is gone before this one is made. The files main and
        // main.xml are still there, but with a binary reader the same name now leads to main.bin,
        // so 13 is expected.
        CGUIStreamReaderBinary kReader;
        AddFile("main.bin", kDialogWithID(13, true));
        EXPECT_EQ(kLoadID("main"), 13);
    }

    CGUIStreamReaderXML kReader;
    CLogCapture kLog;
    // A file that cannot be opened throws, while a file that opens but cannot be read as a dialog
    // gives null. The line names the path as the caller passed it, without the suffix that was
    // tried first.
    EXPECT_THROW(Manager().LoadDialogFromFile(Zt_String("missing")), CGUIException);
    EXPECT_EQ(kLog.m_kLines,
              std::vector<std::string>{
                  "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'missing'.\n"});
    EXPECT_TRUE(Manager().GetFileName().IsEmpty());
}

TEST_F(FactoryManagerTest, FailureChainsLogTheirLinesAndLoadNothing)
{
    AddStandardFactories();
    CGUIStreamReaderXML kReader;
    const std::string kGood = "<Dialog>\n<FileVersion>1</FileVersion>\n";

    struct Case
    {
        const char* pcName;
        std::string kContent;
        // Leaves the manager without factories. This is the one case with a chain of lines: four,
        // as each stage on the way out adds its own. The other cases log a single line that names
        // the place.
        bool bEmptyFactoryList;
        std::vector<std::string> kLines;
    };
    const Case akCases[] = {
        {"unknown class",
         kGood + "<Bogus>\n<ControlClassID>555</ControlClassID>\n",
         false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 555 on Element 'Bogus'. No "
          "built-in or registered class has that ID. (file 'f.xml', line 4)\n"}},
        {"class ID 0",
         kGood + "<Nothing>\n<ControlClassID>0</ControlClassID>\n",
         false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 0 on Element 'Nothing'. No "
          "built-in or registered class has that ID. (file 'f.xml', line 4)\n"}},
        {"empty factory list",
         kGood + "<Root>\n" + classid::Control(CGUIObject::CONTROL_CLASS_ID),
         true,
         {"ERROR: CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory list. "
          "Please "
          "create and add at least the standard factory.\n",
          "ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n",
          "ERROR: CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
          "file.\n",
          "ERROR: CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file "
          "'f.xml'.\n"}},
        {"file version 2",
         "<Dialog>\n<FileVersion>2</FileVersion>\n",
         false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromFile: Invalid file version 2. (file 'f.xml', line 2)\n"}},
        {"not a dialog",
         "<Dialogue>\n<FileVersion>1</FileVersion>\n",
         false,
         {"ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. Expected tag 'Dialog'. "
          "Read tag 'Dialogue'. (file 'f.xml', line 1)\n"}},
        {"file ends early",
         kGood + "<Root>\n<ControlClassID>-2",
         false,
         // The reader's own line names the file and the line, and is the only one.
         {"ERROR: Error while reading file. Zt_File error code: 4. The file ends before the closing tag of "
          "\"<ControlClassID>\". (file 'f.xml', line 4)\n"}},
    };
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        // Each case needs a manager whose list holds just what the case asks for, so it is rebuilt
        // in the loop. The reader is made once and serves all the managers in turn.
        CGUIFactoryManager::DeleteInstance();
        CGUIFactoryManager::CreateInstance();
        if (!kCase.bEmptyFactoryList)
        {
            AddStandardFactories();
        }
        // The name is still taken by the previous case's content and has to be freed before it is
        // used again. On the first pass there is nothing to remove.
        Handler().RemoveMemoryResource(Zt_String("f.xml"));
        AddFile("f.xml", kCase.kContent);
        CLogCapture kLog;
        EXPECT_EQ(Manager().LoadDialogFromFile(Zt_String("f")), nullptr);
        EXPECT_EQ(kLog.m_kLines, kCase.kLines);
        // A failed load must leave nothing behind that the next would meet: no file in the reader,
        // no file name in the manager, and the global property back on.
        EXPECT_EQ(kReader.GetStreamingFile(), nullptr);
        EXPECT_TRUE(Manager().GetFileName().IsEmpty());
        EXPECT_TRUE(StandardImages());
    }
}

TEST_F(FactoryManagerTest, RefusedBinaryHeaderShowsAsVersionMinusOne)
{
    AddStandardFactories();
    CGUIStreamReaderBinary kReader;
    // The length is passed because the data contains zero bytes: without it the string would end
    // after the first byte. All 4 bytes have been read when the header is refused, which is why
    // the line says byte 4.
    AddFile("b.bin", std::string("\x02\x00\x00\x01", 4));
    CLogCapture kLog;
    EXPECT_EQ(Manager().LoadDialogFromFile(Zt_String("b")), nullptr);
    EXPECT_EQ(
        kLog.m_kLines,
        (std::vector<std::string>{
            "ERROR: Streaming header could not be loaded, unknown file endianess (file 'b.bin', byte 4)\n"}));
}

TEST_F(FactoryManagerTest, MisspeltClassTagDeepInTheTreeFailsEveryEnclosingObject)
{
    AddStandardFactories();
    std::string kFile;
    {
        std::unique_ptr<CGUICompositeObject> pkOriginal = BuildDialog();
        kFile = WriteDialogXML(*pkOriginal);
    }
    // The tag name occurs more than once in the control's element. Looking for it together with
    // the Payload tag picks the one that opens the class's own block, after the class ID has been
    // read.
    const size_t uiClassTag = kFile.find("<TestControl>\n<Payload>");
    ASSERT_NE(uiClassTag, std::string::npos);
    // "<TestControl>" has 13 characters and so has its replacement. The line is then looked up in
    // the changed text, so the expected message follows the layout of the written file and needs
    // no fixed number.
    kFile.replace(uiClassTag, 13, "<TestKontrol>");
    const unsigned int uiLine = LineOf(kFile, "<TestKontrol>");
    AddFile("m.xml", kFile);

    CGUIStreamReaderXML kReader;
    CLogCapture kLog;
    EXPECT_EQ(Manager().LoadDialogFromFile(Zt_String("m")), nullptr);
    EXPECT_EQ(
        kLog.m_kLines,
        // One line, at the fault: the class is known, its reading failed. The enclosing objects add none.
        (std::vector<std::string>{
            "ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not read control ID 7100 on Element "
            "'TestControl'. Expected tag 'TestControl'. Read tag 'TestKontrol'. (file 'm.xml', line " +
            std::to_string(uiLine) + ")\n"}));
    // TearDown checks that nothing of the partly built tree is left.
}

TEST_F(FactoryManagerTest, StandardImagesPropertyIsOffOnlyWhileControlsAreConstructed)
{
    // A factory that fails for one ID, after noting the property.
    class CThrowingFactory : public CGUIFactory
    {
    public:
        // Notes the property on each request, then either throws or passes. The thrown int is no
        // exception class, so the log can say no more than "unknown type". Null for other IDs
        // makes the manager go on to the next factory.
        CGUIObject* CreateControl(const ControlClassID_t& eID) override
        {
            m_kSeen.push_back(StandardImages());
            if (eID == 9999)
            {
                throw 1;
            }
            return nullptr;
        }
        std::vector<bool> m_kSeen;
    };
    // The raw pointer is kept after the hand-over to read m_kSeen later, so the manager must not
    // be rebuilt within this test. Added before the standard factories, this factory is asked
    // first for every control.
    CThrowingFactory* pkFirst = new CThrowingFactory();
    Manager().AddUserFactory(pkFirst, true);
    AddStandardFactories();

    CGUIStreamReaderXML kReader;
    std::string kFile;
    {
        std::unique_ptr<CGUICompositeObject> pkOriginal = BuildDialog();
        kFile = WriteDialogXML(*pkOriginal);
    }
    AddFile("ok.xml", kFile);
    CTestControl::ms_kConstructionValues.clear();
    std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(Zt_String("ok")));
    ASSERT_NE(pkLoaded, nullptr);
    // Four controls, each asked of the first factory and then of the next.
    EXPECT_EQ(pkFirst->m_kSeen, std::vector<bool>(4, false));
    EXPECT_EQ(CTestControl::ms_kConstructionValues, std::vector<bool>{false});
    EXPECT_TRUE(StandardImages());

    AddFile("throws.xml",
            "<Dialog>\n<FileVersion>1</FileVersion>\n<Root>\n<ControlClassID>9999</ControlClassID>\n");
    CLogCapture kLog;
    EXPECT_EQ(Manager().LoadDialogFromFile(Zt_String("throws")), nullptr);
    // The property has to come back on even though the constructor call was left by an exception.
    EXPECT_TRUE(StandardImages());
    EXPECT_EQ(kLog.m_kLines,
              (std::vector<std::string>{
                  "ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not make control ID 9999 "
                  "on Element 'Root': its constructor threw an exception of unknown type. (file "
                  "'throws.xml', line 4)\n"}));

    // A saved value other than a plain bool comes back as it was.
    CGUIComponentManager::GetInstance().GetProperties().SetGlobalProperty(static_cast<GlobalProperty_t>(-1),
                                                                          CGUIValue(7));
    EXPECT_EQ(Manager().LoadDialogFromFile(Zt_String("throws")), nullptr);
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetProperties().GetGlobalProperty(
                  static_cast<GlobalProperty_t>(-1)),
              CGUIValue(7));
}

TEST_F(FactoryManagerTest, FactoriesAreAskedInTheOrderTheyWereAdded)
{
    // Adds nothing to the test control and reads the same data; its type alone shows which factory
    // made the object.
    class CMarkedControl : public CTestControl
    {
    };
    // Knows the test control's ID too; knows no behaviours.
    class CControlsOnlyFactory : public CGUIFactory
    {
    public:
        CGUIObject* CreateControl(const ControlClassID_t& eID) override
        {
            return eID == CTestControl::ms_iClassID ? new CMarkedControl() : nullptr;
        }
    };

    // Loads one control with a behaviour from a manager that has both factories in the chosen
    // order. The order is fixed by adding, so each call builds a new manager. The stream and the
    // reader end with the call; the loaded object does not depend on them and is returned.
    auto kLoad = [](bool bControlsOnlyFirst)
    {
        CGUIFactoryManager::DeleteInstance();
        CGUIFactoryManager::CreateInstance();
        CGUIFactory* pkControlsOnly = new CControlsOnlyFactory();
        CTestAppFactory* pkApp = new CTestAppFactory();
        pkApp->RegisterTestClasses();
        Manager().AddUserFactory(bControlsOnlyFirst ? pkControlsOnly : pkApp, true);
        Manager().AddUserFactory(bControlsOnlyFirst ? pkApp : pkControlsOnly, true);
        CTestControl kControl(nullptr, 0.0f, 1, 2);
        kControl.SetBehaviour(new CTestBehaviour(3));
        CMemoryStream kStream(WriteDialogXML(kControl));
        CGUIStreamReaderXML kReader;
        return std::unique_ptr<CGUIObject>(Manager().LoadDialogFromFile(kStream.File()));
    };

    std::unique_ptr<CGUIObject> pkLoaded = kLoad(true);
    ASSERT_NE(pkLoaded, nullptr);
    {
        const auto& rkDynamic = *pkLoaded;
        EXPECT_EQ(typeid(rkDynamic), typeid(CMarkedControl));
    }
    // The first factory is passed over for behaviours.
    ASSERT_NE(dynamic_cast<CTestBehaviour*>(pkLoaded->GetBehaviour()), nullptr);
    EXPECT_EQ(static_cast<CTestBehaviour*>(pkLoaded->GetBehaviour())->m_iValue, 3);

    // The call on the right runs first, so the object from the first load is still alive while its
    // manager is deleted and is destroyed afterwards by the assignment. Objects must therefore not
    // need the manager that made them.
    pkLoaded = kLoad(false);
    ASSERT_NE(pkLoaded, nullptr);
    {
        const auto& rkDynamic = *pkLoaded;
        EXPECT_EQ(typeid(rkDynamic), typeid(CTestControl));
    }
}

TEST_F(FactoryManagerTest, NullFactoryIsRefused)
{
    CLogCapture kLog;
    Manager().AddUserFactory(nullptr, true);
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{
                                 "ERROR: CGUIFactoryManager::AddUserFactory: Factory pointer is NULL.\n"});
    // SetUp adds no factory, so the count check still throws here if the null was refused and not
    // stored.
    EXPECT_THROW(Manager().CheckNofFactoryEntries(), CGUIException);
}

TEST_F(FactoryManagerTest, PartlyReadObjectsAreDeleted)
{
    AddStandardFactories();
    std::string kFile;
    {
        std::unique_ptr<CGUICompositeObject> pkOriginal = BuildDialog();
        kFile = WriteDialogXML(*pkOriginal);
    }
    // One line each, where the reading failed; the enclosing objects add none.
    struct Case
    {
        const char* pcName;
        // Points to the static switch of the class that is to fail, so that one loop can drive
        // different classes.
        ReadFailure_t* peFailure;
        ReadFailure_t eFailure;
        std::vector<std::string> kLines;
    };
    // The line numbers 112 and 49 come from the written form of BuildDialog's tree. A change to
    // that tree or to what the classes write moves them, and the expected texts have to follow.
    const Case akCases[] = {
        {"control",
         &CTestControl::ms_eFailure,
         READ_STREAMING_EXCEPTION,
         {"ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not read control ID 7100 on Element "
          "'TestControl'. (file 'd.xml', line 112)\n"}},
        // Whoever catches a control exception owns what it carries.
        {"control with a stray object",
         &CTestControl::ms_eFailure,
         READ_STRAY_OBJECT,
         {"ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not read control ID 7100 on Element "
          "'TestControl'. (file 'd.xml', line 112)\n"}},
        {"behaviour",
         &CTestBehaviour::ms_eFailure,
         READ_STREAMING_EXCEPTION,
         {"ERROR: CGUIFactoryManager::LoadBehaviourFromStream: Could not read behaviour ID 7002 on Element "
          "'TestBehaviour'. (file 'd.xml', line 49)\n"}},
    };
    // One file and one reader serve all cases, since the data is good and the switches alone make
    // the reading fail.
    AddFile("d.xml", kFile);
    CGUIStreamReaderXML kReader;
    for (const Case& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        *kCase.peFailure = kCase.eFailure;
        CLogCapture kLog;
        EXPECT_EQ(Manager().LoadDialogFromFile(Zt_String("d")), nullptr);
        *kCase.peFailure = READ_OK;
        EXPECT_EQ(kLog.m_kLines, kCase.kLines);
        // Checked right after each load, not just in TearDown. When control C fails, A has been
        // read already with its behaviour and layouter, and these have to go together with the
        // rest of the tree.
        EXPECT_EQ(CTestControl::ms_iLive, 0);
        EXPECT_EQ(CTestBehaviour::ms_iLive, 0);
        EXPECT_EQ(CTestLayouter::ms_iLive, 0);
    }
}

// An own control whose reading throws is kept as far as it was read, and named.
TEST_F(FactoryManagerTest, OtherFailuresOfAControlsOwnReadingKeepTheObjectAndAreNamed)
{
    AddStandardFactories();
    CTestControl kOriginal(nullptr, 2.0f, 9, 31);
    AddFile("c.xml", WriteDialogXML(kOriginal));
    CGUIStreamReaderXML kReader;
    // Unlike a streaming exception, which costs the whole page, this kind leaves the object in
    // place. Payload 31 and ID 9 were read before the throw, so both must be found in the result.
    // The switch stays set until the next SetUp resets it.
    CTestControl::ms_eFailure = READ_OTHER_EXCEPTION;
    CLogCapture kLog;
    std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(Zt_String("c")));
    ASSERT_NE(dynamic_cast<CTestControl*>(pkLoaded.get()), nullptr);
    EXPECT_EQ(static_cast<CTestControl*>(pkLoaded.get())->m_iPayload, 31);
    EXPECT_EQ(pkLoaded->GetObjectID(), 9);
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{
                                 "ERROR: CGUIFactoryManager::LoadDialogFromStream: Object ID 9 (control ID "
                                 "7100 on Element 'TestControl') threw an exception of unknown type while "
                                 "it was read; it keeps what it had read. (file 'c.xml', line 28)\n"});
}

// An own behaviour or layouter whose reading throws is kept as far as it was read, as a control is,
// and the page is made whole after its block.
TEST_F(FactoryManagerTest, OtherFailuresOfABehavioursOrLayoutersOwnReadingKeepItAndThePage)
{
    AddStandardFactories();
    std::string kFile;
    {
        std::unique_ptr<CGUICompositeObject> pkOriginal = BuildDialog();
        kFile = WriteDialogXML(*pkOriginal);
    }
    AddFile("d.xml", kFile);
    CGUIStreamReaderXML kReader;
    const struct
    {
        const char* m_pcName;
        ReadFailure_t* m_peFailure;
        std::string m_kLine;
    } akCases[] = {
        {"behaviour", &CTestBehaviour::ms_eFailure,
         "ERROR: CGUIFactoryManager::LoadBehaviourFromStream: The behaviour ID 7002 on Element "
         "'TestBehaviour' "
         "threw an exception of unknown type while it was read; it keeps what it had read. (file 'd.xml', "
         "line "
         "49)\n"},
        {"layouter", &CTestLayouter::ms_eFailure,
         "ERROR: CGUIFactoryManager::LoadLayouterFromStream: The layouter ID 7001 on Element 'TestLayouter' "
         "threw an exception of unknown type while it was read; it keeps what it had read. (file 'd.xml', "
         "line "
         "56)\n"},
    };
    // Live counts of a page loaded without trouble, in the order control, behaviour, layouter.
    // They are measured here and not written down as numbers. The inner block destroys that page
    // before the cases run, otherwise its objects would be counted again with each case.
    int aiWhole[3];
    {
        std::unique_ptr<CGUIObject> pkWhole(Manager().LoadDialogFromFile(Zt_String("d")));
        ASSERT_NE(pkWhole, nullptr);
        aiWhole[0] = CTestControl::ms_iLive;
        aiWhole[1] = CTestBehaviour::ms_iLive;
        aiWhole[2] = CTestLayouter::ms_iLive;
    }
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        *rkCase.m_peFailure = READ_OTHER_EXCEPTION;
        CLogCapture kLog;
        std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(Zt_String("d")));
        *rkCase.m_peFailure = READ_OK;
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{rkCase.m_kLine});
        // Equal counts show that the failing object was kept and that the objects after it, the
        // test control among them, were still read.
        EXPECT_EQ(aiWhole[0], CTestControl::ms_iLive);
        EXPECT_EQ(aiWhole[1], CTestBehaviour::ms_iLive);
        EXPECT_EQ(aiWhole[2], CTestLayouter::ms_iLive);
    }
}

TEST_F(FactoryManagerTest, FileWithoutNameAndNullFile)
{
    AddStandardFactories();
    CGUIStreamReaderXML kReader;
    // This file is handed over as an open stream and has no name, so the messages fall back to the
    // text 'Unknown, user file'. The class ID stands on the fourth line of the string.
    CMemoryStream kStream(
        std::string("<Dialog>\n<FileVersion>1</FileVersion>\n<X>\n<ControlClassID>1</ControlClassID>\n"));
    CLogCapture kLog;
    EXPECT_EQ(Manager().LoadDialogFromFile(kStream.File()), nullptr);
    EXPECT_EQ(kLog.m_kLines,
              std::vector<std::string>{"ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid "
                                       "control ID 1 on Element 'X'. No built-in or registered class "
                                       "has that ID. (file 'Unknown, user "
                                       "file', line 4)\n"});
    EXPECT_TRUE(Manager().GetFileName().IsEmpty());

    kLog.m_kLines.clear();
    // The cast picks the overload that takes a file pointer. A null pointer is answered with a
    // line and a null result, without the exception that a missing file name causes.
    EXPECT_EQ(Manager().LoadDialogFromFile(static_cast<Zt_File*>(nullptr)), nullptr);
    EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{
                                 "ERROR: CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n"});
}

TEST_F(FactoryManagerTest, TruncatedBinaryDialogLoadsNothing)
{
    AddStandardFactories();
    std::string kFile;
    {
        std::unique_ptr<CGUICompositeObject> pkOriginal = BuildDialog();
        kFile = WriteDialogBinary(*pkOriginal, true, 2);
    }
    CGUIStreamReaderBinary kReader;
    // Every cut of the file fails cleanly, whatever value it splits.
    for (size_t uiLength = 0; uiLength < kFile.size(); uiLength += 7)
    {
        SCOPED_TRACE(uiLength);
        CMemoryStream kStream(kFile.substr(0, uiLength));
        CLogCapture kLog;
        EXPECT_EQ(Manager().LoadDialogFromFile(kStream.File()), nullptr);
        ASSERT_FALSE(kLog.m_kLines.empty());
        // Just the first line is compared, as the enclosing stages may add theirs after it, and it
        // must give the cause.
        EXPECT_NE(kLog.m_kLines.front().find("Unexpected end of file"), std::string::npos)
            << kLog.m_kLines.front();
        EXPECT_EQ(CTestControl::ms_iLive, 0);
        EXPECT_EQ(CTestBehaviour::ms_iLive, 0);
        EXPECT_EQ(CTestLayouter::ms_iLive, 0);
    }
}

TEST_F(FactoryManagerTest, SkipModeSkipsAnObjectNobodyKnows)
{
    AddStandardFactories();
    std::string kFile;
    {
        std::unique_ptr<CGUICompositeObject> pkOriginal = BuildDialog();
        kFile = WriteDialogXML(*pkOriginal);
    }
    const size_t uiAt = kFile.find("<ControlClassID>7100</ControlClassID>");
    ASSERT_NE(uiAt, std::string::npos);
    // The replaced text is 37 characters long: 16 for the opening tag, 4 for the number and 17 for
    // the closing tag. The new number has one digit less, so the text shrinks, but no line feed is
    // touched and the line numbers stay.
    kFile.replace(uiAt, 37, "<ControlClassID>555</ControlClassID>");
    const unsigned int uiLine = LineOf(kFile, "<ControlClassID>555");
    CMemoryStream kStream(kFile);
    CGUIStreamReaderXML kReader;
    // Set on the manager before the load. Without it an unknown class ID makes the whole load
    // return null, as the failure cases above show; with it the element is passed over up to its
    // end.
    Manager().SetSkipMode(true);
    CLogCapture kLog;
    std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(kStream.File()));
    EXPECT_EQ(kLog.m_kLines,
              std::vector<std::string>{"ERROR: CGUIFactoryManager::LoadDialogFromStream: skipped "
                                       "corrupted data beginning at line " +
                                       std::to_string(uiLine) + " ID: 555 Tag: TestControl\n"});
    CGUICompositeObject* pkRoot = dynamic_cast<CGUICompositeObject*>(pkLoaded.get());
    ASSERT_NE(pkRoot, nullptr);
    // Just object C is lost. The root keeps both children, A still has its behaviour, and B is
    // present but empty because C was its single child.
    ASSERT_EQ(pkRoot->GetNumberOfChildren(), 2U);
    EXPECT_NE(pkRoot->GetChild(0)->GetBehaviour(), nullptr);
    CGUICompositeObject* pkB = dynamic_cast<CGUICompositeObject*>(pkRoot->GetChild(1));
    ASSERT_NE(pkB, nullptr);
    EXPECT_EQ(pkB->GetNumberOfChildren(), 0U);
}

TEST_F(FactoryManagerTest, NestingDeeperThan256LevelsFails)
{
    AddStandardFactories();
    // A chain of composites, uiLevels deep counting the root.
    auto kChain = [](unsigned int uiLevels)
    {
        // The root is level 1, so the loop starts at 1 and adds uiLevels - 1 composites, each
        // inside the last: kChain(256) makes the root and 255 more.
        std::unique_ptr<CGUICompositeObject> pkRoot(new CGUICompositeObject());
        CGUICompositeObject* pkLast = pkRoot.get();
        for (unsigned int i = 1; i < uiLevels; ++i)
        {
            pkLast = new CGUICompositeObject(pkLast, 0.0f, 0.0f, 1.0f, 1.0f, static_cast<ObjectHandle_t>(i));
        }
        return WriteDialogBinary(*pkRoot, false, 0);
    };
    CGUIStreamReaderBinary kReader;
    {
        // 256 is the deepest tree that loads, and the 257 below is the first that does not, so the
        // pair pins the limit from both sides.
        CMemoryStream kStream(kChain(256));
        std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(kStream.File()));
        ASSERT_NE(pkLoaded, nullptr);
        // Counts the root as 1 and adds one for each step down to a first child, ending at the
        // composite without children. The static casts hold because the chain consists of
        // composites alone.
        unsigned int uiDepth = 1;
        for (CGUIObject* pkObject = pkLoaded.get();
             static_cast<CGUICompositeObject*>(pkObject)->GetNumberOfChildren() > 0; ++uiDepth)
        {
            pkObject = static_cast<CGUICompositeObject*>(pkObject)->GetChild(0);
        }
        EXPECT_EQ(uiDepth, 256U);
    }
    CMemoryStream kStream(kChain(257));
    CLogCapture kLog;
    EXPECT_EQ(Manager().LoadDialogFromFile(kStream.File()), nullptr);
    // One line: the enclosing levels add none.
    ASSERT_EQ(kLog.m_kLines.size(), 1U);
    // rfind with position 0 tests whether the line begins with this text. The comparison ends
    // before the byte number, so it does not depend on how many bytes the levels take up. The
    // element name is empty because this is a binary file.
    EXPECT_EQ(kLog.m_kLines[0].rfind(
                  "ERROR: CGUIFactoryManager::LoadDialogFromStream: Objects nested deeper than 256 "
                  "levels on Element ''. (file 'Unknown, user file', byte ",
                  0),
              0U);
}

TEST_F(FactoryManagerTest, BehavioursNestedDeeperThan256LevelsFail)
{
    AddStandardFactories();
    auto kChain = [](unsigned int uiLevels)
    {
        // The outermost behaviour is level 1 and lives on the stack; the loop hangs uiLevels - 1
        // more below it through m_pkInner, as the composite chain above does with children.
        CNestingBehaviour kOuter;
        CNestingBehaviour* pkLast = &kOuter;
        for (unsigned int i = 1; i < uiLevels; ++i)
        {
            pkLast->m_pkInner = new CNestingBehaviour();
            pkLast = static_cast<CNestingBehaviour*>(pkLast->m_pkInner);
        }
        streamtest::CMemoryStream kOut(1U << 20);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kOut.File());
        kOuter.WriteToStream(true);
        return kOut.Written();
    };
    CGUIStreamReaderXML kReader;
    {
        CMemoryStream kStream(kChain(256));
        // LoadBehaviourFromStream reads from whatever file the reader holds, so the test has to
        // set it itself, which LoadDialogFromFile does for the other tests.
        kReader.SetStreamingFile(kStream.File());
        std::unique_ptr<CGUIBehaviourDecorator> pkLoaded(Manager().LoadBehaviourFromStream());
        ASSERT_NE(dynamic_cast<CNestingBehaviour*>(pkLoaded.get()), nullptr);
    }
    CMemoryStream kStream(kChain(257));
    kReader.SetStreamingFile(kStream.File());
    CLogCapture kLog;
    // At this level the failure comes out as an exception. LoadDialogFromFile is what turns such
    // failures into a null result, and it is not involved here.
    EXPECT_THROW(Manager().LoadBehaviourFromStream(), CGUIStreamingException);
    // No LoadDialogFromFile is there to clean up, so the file is taken from the reader by hand
    // after the throw.
    kReader.ResetStreamingFile();
    EXPECT_EQ(kLog.m_kLines,
              std::vector<std::string>{"ERROR: CGUIFactoryManager::LoadBehaviourFromStream: Objects "
                                       "nested deeper than 256 levels on Element "
                                       "'NestingBehaviour'.\n"});
}

namespace
{
// Where an own class of the table below throws.
enum ThrowPlace_t
{
    THROW_NOWHERE,
    THROW_IN_CONSTRUCTOR,
    // After its own block's opening tag, before its value.
    THROW_INSIDE_ITS_BLOCK,
    // After its last tag.
    THROW_AFTER_ITS_BLOCK
};
// Global because the factory makes the objects in the middle of a load, where a test cannot reach
// them to set a member. It has to be THROW_NOWHERE whenever a test builds a CThrowingBar itself.
ThrowPlace_t g_eThrowPlace = THROW_NOWHERE;
// Has to be set before g_eThrowPlace names a place: calling an empty std::function throws
// std::bad_function_call, which would be taken for the exception under test.
std::function<void()> g_kThrow;

void ThrowAt(ThrowPlace_t ePlace)
{
    if (g_eThrowPlace == ePlace)
    {
        g_kThrow();
    }
}

// An own control with one value of its own, as an application writes one.
class CThrowingBar : public CGUIObject
{
public:
    static constexpr int ms_iClassID = 7300;
    CThrowingBar()
    {
        SetStreamName(Zt_String("ThrowingBar"));
        // Comes last in the constructor. An object whose constructor throws is never complete: its
        // base part is destroyed, new gives the memory back, and the manager has no object to
        // keep.
        ThrowAt(THROW_IN_CONSTRUCTOR);
    }
    static CGUIObject* Create() { return new CThrowingBar(); }
    void WriteToStream(bool bWriteClassID) override
    {
        // The order written here is the order ReadFromStream expects: header with class ID and
        // version 1, the base part without a class ID, then the class's own block with Level 3.
        WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ms_iClassID, 1);
        CGUIObject::WriteToStream(false);
        WriteValueBlock("ThrowingBar", "Level", 3);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUIObject::ReadFromStream();
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        rkReader.DeleteCommentTag("ThrowingBar");
        // The base part is complete here, including the object ID, so the message can name object
        // 20 and the page can find it again. m_iLevel has not been read and keeps its 0.
        ThrowAt(THROW_INSIDE_ITS_BLOCK);
        m_iLevel = rkReader.ReadInt("Level");
        rkReader.DeleteCommentTag("/ThrowingBar");
        ThrowAt(THROW_AFTER_ITS_BLOCK);
    }
    int m_iLevel = 0;
};

// An own command whose reading throws.
class CThrowingCmd : public CGUICommand
{
public:
    static constexpr int ms_iClassID = 7301;
    CThrowingCmd() : CGUICommand(0, 0, true) {}
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        // Just the header has been read, so Step and the base command's part are still ahead in
        // the file. To reach the next command the manager has to pass over them.
        ThrowAt(THROW_INSIDE_ITS_BLOCK);
        CGUIStreamReader::GetInstance().ReadInt("Step");
        CGUICommand::ReadFromStream();
    }
    void Do() override {}
};

// The throwing command's block, and a built-in command's after it.
const std::string ckThrowingCmd = "<ThrowingCmd>\n<CommandClassID>7301</CommandClassID>\n<ClassVersion>1</"
                                  "ClassVersion>\n<Step>1</Step>\n<ClassVersion>1</ClassVersion>\n"
                                  "<AdditionalCmdCount>0</AdditionalCmdCount>\n</ThrowingCmd>\n";
// The 7 in Duration is what the tests look for: it comes out right when reading resumed exactly at
// this block's start. The second ClassVersion and the count belong to the base command's part.
const std::string ckDelayCmd = "<GUIDelayCmd>\n<CommandClassID>-10</CommandClassID>\n<ClassVersion>1</"
                               "ClassVersion>\n<Duration>7</Duration>\n<ClassVersion>1</ClassVersion>\n"
                               "<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUIDelayCmd>\n";

// Makes the two throwing classes and gives null for other IDs, so they are left to the other
// factories. For the remaining kinds the base class's null answer applies.
class CThrowingClassesFactory : public CGUIFactory
{
public:
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        return eID == CThrowingBar::ms_iClassID ? CThrowingBar::Create() : nullptr;
    }
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        return eID == CThrowingCmd::ms_iClassID ? new CThrowingCmd() : nullptr;
    }
};
} // namespace

// Whatever an own control or command throws while a page is made is named in one line with the
// class, the file and the line; a control that throws while it reads keeps what it had read and
// the page goes on after its block where the file shows it.
TEST_F(FactoryManagerTest, WhatAnOwnClassThrowsIsNamedInOneLine)
{
    AddStandardFactories();
    Manager().AddUserFactory(new CThrowingClassesFactory(), true);
    std::string kXML;
    std::string kBinary;
    {
        CGUICompositeObject kPage(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(1));
        // The bar is made while g_eThrowPlace is THROW_NOWHERE, so building and writing the page
        // goes through. Its constructor takes no parent, so AddObject puts it in. Object 21
        // follows it in the file and later proves that reading went on behind the bar.
        CThrowingBar* pkBar = new CThrowingBar();
        pkBar->SetObjectID(ObjectHandle_t(20));
        kPage.AddObject(pkBar);
        new CGUIObject(&kPage, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(21));
        kXML = WriteDialogXML(kPage);
        kBinary = WriteDialogBinary(kPage, false, 0);
    }
    AddFile("bar.xml", kXML);
    AddFile("bar.bin", kBinary);
    // Each entry pairs a function that throws with the words the log is expected to use for it, so
    // the places below are tried with every kind of exception in the list.
    const std::vector<ThrowKind_t> akKinds = ThrowKinds("bad colour");
    const std::string kControl = "ERROR: CGUIFactoryManager::LoadDialogFromStream: ";
    const std::string kBar = "Object ID 20 (control ID 7300 on Element 'ThrowingBar') threw ";
    const std::string kBinaryBar = "Object ID 20 (control ID 7300) threw ";
    for (const auto& rkKind : akKinds)
    {
        SCOPED_TRACE(rkKind.m_pcKind);
        g_kThrow = rkKind.m_kThrow;
        const struct
        {
            ThrowPlace_t m_ePlace;
            bool m_bBinary;
            // Empty when the page is not made.
            bool m_bMade;
            std::string m_kLine;
        } akPlaces[] = {
            {THROW_IN_CONSTRUCTOR, false, false,
             kControl + "Could not make control ID 7300 on Element 'ThrowingBar': its constructor threw " +
                 rkKind.m_kWhat + ". (file 'bar.xml', line 30)\n"},
            {THROW_INSIDE_ITS_BLOCK, false, true,
             kControl + kBar + rkKind.m_kWhat +
                 " while it was read; it keeps what it had read. (file 'bar.xml', line 53)\n"},
            {THROW_AFTER_ITS_BLOCK, false, true,
             kControl + kBar + rkKind.m_kWhat +
                 " while it was read; it keeps what it had read. (file 'bar.xml', line 55)\n"},
            {THROW_INSIDE_ITS_BLOCK, true, false,
             kControl + kBinaryBar + rkKind.m_kWhat +
                 " while it was read; a binary file shows no end of its block, so the rest cannot be read. "
                 "(file 'bar.bin', byte 138)\n"},
        };
        for (const auto& rkPlace : akPlaces)
        {
            SCOPED_TRACE(rkPlace.m_ePlace);
            SCOPED_TRACE(rkPlace.m_bBinary);
            std::unique_ptr<CGUIStreamReader> pkReader;
            if (rkPlace.m_bBinary)
            {
                pkReader.reset(new CGUIStreamReaderBinary());
            }
            else
            {
                pkReader.reset(new CGUIStreamReaderXML());
            }
            // Set just before the load and withdrawn right after it, so that no object made
            // outside the load throws, even when an assertion below ends the test early.
            g_eThrowPlace = rkPlace.m_ePlace;
            CLogCapture kLog;
            std::unique_ptr<CGUIObject> pkPage(Manager().LoadDialogFromFile(Zt_String("bar")));
            g_eThrowPlace = THROW_NOWHERE;
            EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{rkPlace.m_kLine});
            // Compared with the expected outcome in both directions: a page that appears where
            // none should is a failure too. The assertion also guards the block below, which uses
            // pkPage without a further check.
            ASSERT_EQ(pkPage != nullptr, rkPlace.m_bMade);
            if (rkPlace.m_bMade)
            {
                // The objects after the bar are read as the file holds them.
                EXPECT_NE(dynamic_cast<CThrowingBar*>(pkPage->GetObjectByID(ObjectHandle_t(20), false)),
                          nullptr);
                ASSERT_NE(pkPage->GetObjectByID(ObjectHandle_t(21), false), nullptr);
                EXPECT_EQ(pkPage->GetObjectByID(ObjectHandle_t(21), false)->GetWidth(), 10.0f);
            }
        }

        // An own command keeps what it had read, as a control does, and reading goes on after its
        // block: the command after it is read as the file holds it.
        CMemoryStream kIn(ckThrowingCmd + ckDelayCmd);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kIn.File(), Zt_String("cmd.xml"));
        g_eThrowPlace = THROW_INSIDE_ITS_BLOCK;
        CLogCapture kLog;
        // The returned pointer is a temporary that lives to the end of this statement, long enough
        // for the type check. The next command is used in several statements and so is held in
        // spNext.
        EXPECT_NE(dynamic_cast<CThrowingCmd*>(Manager().LoadCommandFromStream().Get()), nullptr);
        g_eThrowPlace = THROW_NOWHERE;
        EXPECT_EQ(kLog.m_kLines,
                  std::vector<std::string>{
                      "ERROR: CGUIFactoryManager::LoadCommandFromStream: The command ID 7301 on "
                      "Element 'ThrowingCmd' threw " +
                      rkKind.m_kWhat +
                      " while it was read; it keeps what it had read. (file "
                      "'cmd.xml', line 3)\n"});
        NSmartPtr::SharedPtr<CGUICommand> spNext = Manager().LoadCommandFromStream();
        ASSERT_NE(dynamic_cast<CGUIDelayCmd*>(spNext.Get()), nullptr);
        EXPECT_EQ(7u, static_cast<CGUIDelayCmd*>(spNext.Get())->GetDuration());
    }
    g_kThrow = nullptr;
}

// A bare CGUIException is the framework's own, thrown once its cause is logged: from an own class's
// reading it adds no line, and the object keeps what it had read and the page is read on, for a
// control, a command, a behaviour and a layouter alike.
TEST_F(FactoryManagerTest, ABareCGUIExceptionFromAnOwnClasssReadingKeepsItAndThePageWithoutALine)
{
    AddStandardFactories();
    Manager().AddUserFactory(new CThrowingClassesFactory(), true);
    {
        // Both dialogs are built, written and destroyed within this block. That matters for the
        // live counts at the end, where the behaviour and layouter of pkDialog would otherwise be
        // counted too and give 2.
        CGUICompositeObject kPage(nullptr, 0.0f, 0.0f, 100.0f, 100.0f, ObjectHandle_t(1));
        CThrowingBar* pkBar = new CThrowingBar();
        pkBar->SetObjectID(ObjectHandle_t(20));
        kPage.AddObject(pkBar);
        new CGUIObject(&kPage, 0.0f, 0.0f, 10.0f, 10.0f, ObjectHandle_t(21));
        AddFile("bar.xml", WriteDialogXML(kPage));
        std::unique_ptr<CGUICompositeObject> pkDialog = BuildDialog();
        AddFile("d.xml", WriteDialogXML(*pkDialog));
    }
    CGUIStreamReaderXML kReader;
    // Thrown without any text. The empty log expected in each part below is what sets it apart
    // from the exception kinds of the test before, which each add a line.
    g_kThrow = [] { throw CGUIException(); };

    // Holds for the control and the command, which share this switch. Behaviour and layouter have
    // switches of their own and follow in the loop further down.
    g_eThrowPlace = THROW_INSIDE_ITS_BLOCK;
    {
        SCOPED_TRACE("control");
        CLogCapture kLog;
        std::unique_ptr<CGUIObject> pkPage(Manager().LoadDialogFromFile(Zt_String("bar")));
        EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{});
        ASSERT_NE(pkPage, nullptr);
        EXPECT_NE(dynamic_cast<CThrowingBar*>(pkPage->GetObjectByID(ObjectHandle_t(20), false)), nullptr);
        ASSERT_NE(pkPage->GetObjectByID(ObjectHandle_t(21), false), nullptr);
        EXPECT_EQ(pkPage->GetObjectByID(ObjectHandle_t(21), false)->GetWidth(), 10.0f);
    }
    {
        SCOPED_TRACE("command");
        CMemoryStream kIn(ckThrowingCmd + ckDelayCmd);
        kReader.SetStreamingFile(kIn.File(), Zt_String("cmd.xml"));
        CLogCapture kLog;
        EXPECT_NE(dynamic_cast<CThrowingCmd*>(Manager().LoadCommandFromStream().Get()), nullptr);
        EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{});
        NSmartPtr::SharedPtr<CGUICommand> spNext = Manager().LoadCommandFromStream();
        ASSERT_NE(dynamic_cast<CGUIDelayCmd*>(spNext.Get()), nullptr);
        EXPECT_EQ(7u, static_cast<CGUIDelayCmd*>(spNext.Get())->GetDuration());
        // kIn ends with this block while the reader lives on, so the reader has to let go of the
        // file first. The loads in the loop below use the same reader.
        kReader.ResetStreamingFile();
    }
    g_eThrowPlace = THROW_NOWHERE;
    g_kThrow = nullptr;

    // A dialog is loaded once with each switch set. The switch is back at READ_OK before the
    // checks, so an assertion that ends the test does not leave it on.
    for (ReadFailure_t* peFailure : {&CTestBehaviour::ms_eFailure, &CTestLayouter::ms_eFailure})
    {
        SCOPED_TRACE(peFailure == &CTestBehaviour::ms_eFailure ? "behaviour" : "layouter");
        *peFailure = READ_BARE_EXCEPTION;
        CLogCapture kLog;
        std::unique_ptr<CGUIObject> pkLoaded(Manager().LoadDialogFromFile(Zt_String("d")));
        *peFailure = READ_OK;
        EXPECT_EQ(kLog.m_kLines, std::vector<std::string>{});
        ASSERT_NE(pkLoaded, nullptr);
        // BuildDialog puts one behaviour and one layouter on A and no others in the tree. A count
        // of 1 each therefore means that the one that threw was kept, and that the page of the
        // previous pass is gone.
        EXPECT_EQ(CTestBehaviour::ms_iLive, 1);
        EXPECT_EQ(CTestLayouter::ms_iLive, 1);
    }
}
