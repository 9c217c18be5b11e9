/*
 * Follows a message through the trace, from the text of the line to the outputs that receive it,
 * including encodings, suppression, a log file that cannot be opened and two threads logging at
 * once. Outputs are observers of the trace, so most tests attach a recorder, log something and
 * compare the captured lines. The trace is one shared instance that the component manager makes on
 * demand, and the fixture deletes it before and after each test. A log file's content is compared
 * only after the trace is deleted, because that closes the file.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

#include "support/ScratchDir.h"
#include "support/TraceRecorder.h"
#include "core/CGUIComponentManager.h"
#include "core/CGUITrace.h"
#include "zt/Zt_Output.h"

namespace
{
// Fetched anew on each call, because tests and fixture delete the trace and a stored reference
// would then dangle.
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

// Each test starts with a fresh trace without outputs and leaves none behind.
class TraceTest : public ::testing::Test, protected ScratchDir
{
protected:
    TraceTest() : ScratchDir("tamsel_trace") {}
    void SetUp() override { CGUIComponentManager::GetInstance().DeleteTrace(); }
    // Closes the log file before its directory is removed.
    void TearDown() override { CGUIComponentManager::GetInstance().DeleteTrace(); }
};
} // namespace

TEST_F(TraceTest, LineStartsWithFileAndLineOnlyWhenBothAreGiven)
{
    struct Case
    {
        const char* pcFile;
        const char* pcLine;
        const char* pcExpected;
    };
    const Case akCases[] = {
        {"", "", "ERROR: CGUIObject::Foo: broken.\n"},
        {"object.cpp", "42", "object.cpp(42): ERROR: CGUIObject::Foo: broken.\n"},
        {"object.cpp", "", "ERROR: CGUIObject::Foo: broken.\n"},
        {"", "42", "ERROR: CGUIObject::Foo: broken.\n"},
    };
    TraceRecorder kRecorder;
    for (const Case& rkCase : akCases)
    {
        Trace().Log("ERROR: ", "CGUIObject::Foo: broken.\n", rkCase.pcFile, rkCase.pcLine);
    }
    // The loop below indexes up to 3, so a missing line has to end the test here.
    ASSERT_EQ(4u, kRecorder.m_kLines.size());
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(akCases[i].pcExpected, kRecorder.m_kLines[i]) << "case " << i;
    }

    // Called without file and line, Log writes no position either.
    Trace().Log("INFO: ", "started\n");
    EXPECT_EQ("INFO: started\n", kRecorder.m_kLines.back());
}

TEST_F(TraceTest, AMessageBeginningWithABlankShowsOneBlankAfterItsTagUnlessItIsIndented)
{
    struct Case
    {
        const char* pcPrefix;
        const char* pcMessage;
        const char* pcExpected;
    };
    const Case akCases[] = {
        {"ERROR: ", " Transition source is already part of a transition. Transition is aborted \n",
         "ERROR: Transition source is already part of a transition. Transition is aborted \n"},
        {"INFO: ", " CallApplicationAPI called with API: Example \n",
         "INFO: CallApplicationAPI called with API: Example \n"},
        {"INFO: ", "started\n", "INFO: started\n"},
        {"ERROR:", " no blank of its own\n", "ERROR: no blank of its own\n"},
        {"", " nothing before\n", " nothing before\n"},
    };
    TraceRecorder kRecorder;
    for (const Case& rkCase : akCases)
    {
        // The message's leading blank is dropped only when the prefix already ends in one. "ERROR:
        // " and " Transition" share a single blank, while "ERROR:" or an empty prefix leaves the
        // message's own blank in place.
        Trace().LogSingleBlank(rkCase.pcPrefix, rkCase.pcMessage);
    }
    ASSERT_EQ(sizeof(akCases) / sizeof(akCases[0]), kRecorder.m_kLines.size());
    for (size_t i = 0; i < kRecorder.m_kLines.size(); ++i)
    {
        EXPECT_EQ(akCases[i].pcExpected, kRecorder.m_kLines[i]) << "case " << i;
    }
    // Through Log an indented line keeps every blank, as the usage text and a tree dump need.
    Trace().Log("INFO: ", "     --help: print this message\n");
    EXPECT_EQ("INFO:      --help: print this message\n", kRecorder.m_kLines.back());
}

TEST_F(TraceTest, FileGetsLatin1AndStandardOutputUtf8)
{
    const std::string kLog = Path("first.log");
    Trace().CreateFileTrace(kLog.c_str());
    Trace().CreateDebuggerTrace();
    Trace().CreateStdOutTrace();

    // "caf\u00e9 \u20ac" : the euro sign has no Latin-1 form.
    const unsigned short ausText[] = {'c', 'a', 'f', 0xE9, ' ', 0x20AC, '\n', 0};
    // Capturing must begin before the first message, or that line would go to the real standard
    // output.
    testing::internal::CaptureStdout();
    Trace().Log("INFO: ", Zt_String(ausText, 0));
    Trace().Log("ERROR: ", "second\n");
    // Text still held in the stdio buffer would be missing from the capture.
    fflush(stdout);
    std::string kStdOut = testing::internal::GetCapturedStdout();

    // In UTF-8 the accented letter takes the two bytes C3 A9 and the euro sign the three bytes E2
    // 82 AC.
    EXPECT_EQ("INFO: caf\xC3\xA9 \xE2\x82\xAC\nERROR: second\n", kStdOut);
    CGUIComponentManager::GetInstance().DeleteTrace();
    // In Latin-1 the accented letter is the single byte E9. The euro sign is left out without a
    // substitute, so the blank before it ends the line.
    EXPECT_EQ("INFO: caf\xE9 \nERROR: second\n", ReadFile("first.log"));
}

TEST_F(TraceTest, SecondOutputOfAKindIsIgnored)
{
    const std::string kFirst = Path("first.log");
    const std::string kSecond = Path("second.log");
    Trace().CreateFileTrace(kFirst.c_str());
    Trace().CreateFileTrace(kSecond.c_str());
    Trace().CreateStdOutTrace();
    // A second standard output would print the line below twice.
    Trace().CreateStdOutTrace();

    testing::internal::CaptureStdout();
    Trace().Log("INFO: ", "once\n");
    fflush(stdout);
    EXPECT_EQ("INFO: once\n", testing::internal::GetCapturedStdout());

    CGUIComponentManager::GetInstance().DeleteTrace();
    EXPECT_EQ("INFO: once\n", ReadFile("first.log"));
    // access returns 0 for an existing file, so the ignored call must not even have created one.
    EXPECT_NE(0, access(kSecond.c_str(), F_OK));
}

TEST_F(TraceTest, AnyStateButActiveSuppressesOutput)
{
    TraceRecorder kRecorder;
    EXPECT_EQ(CGUITrace::GUITRACE_ACTIVE, Trace().GetTraceActive());
    Trace().SetTraceActive(CGUITrace::GUITRACE_INACTIVE);
    Trace().Log("INFO: ", "dropped\n");
    // A state other than GUITRACE_ACTIVE must silence the trace, even one cast from a plain
    // number.
    Trace().SetTraceActive(static_cast<CGUITrace::GUITraceActivation_t>(2));
    Trace().Log("INFO: ", "dropped too\n");
    EXPECT_TRUE(kRecorder.m_kLines.empty());

    Trace().SetTraceActive(CGUITrace::GUITRACE_ACTIVE);
    Trace().Log("INFO: ", "back\n");
    // The two dropped messages were not kept for later; only the one logged after switching back
    // arrives.
    ASSERT_EQ(1u, kRecorder.m_kLines.size());
    EXPECT_EQ("INFO: back\n", kRecorder.m_kLines[0]);
}

TEST_F(TraceTest, UnopenableLogFileIsReportedOnceThroughTheOtherOutputs)
{
    // The parent directories are not created, so opening the file fails.
    const std::string kLog = Path("missing/dir/x.log");
    Trace().CreateFileTrace(kLog.c_str());
    Trace().CreateDebuggerTrace();

    // Nothing else attached yet: the report waits.
    Trace().Log("INFO: ", "lost\n");

    TraceRecorder kRecorder;
    Trace().Log("INFO: ", "one\n");
    Trace().Log("INFO: ", "two\n");

    const std::vector<std::string> kExpected = {
        "ERROR: CGUITrace::CreateFileTrace: Could not open log file '" + kLog + "'.\n", "INFO: one\n",
        "INFO: two\n"};
    // The waiting report comes out with the first message after the recorder is attached, ahead of
    // that message, and is not repeated with the second. The message logged before is lost.
    EXPECT_EQ(kExpected, kRecorder.m_kLines);
}

TEST_F(TraceTest, MessageLoggedWhileAnotherThreadLogsIsDropped)
{
    // An output that holds the first writer inside Log until the main thread has tried.
    class BlockingOutput : public CGUIObserver
    {
    public:
        void OnNotification(const Zt_String& kMessage) override
        {
            std::unique_lock<std::mutex> kLock(m_kMutex);
            m_iCalls++;
            m_kLast = Utf8Text(kMessage);
            m_bInside = true;
            m_kChanged.notify_all();
            // Waiting gives up the mutex, so the main thread can read the fields while the writer
            // is still held inside Log.
            m_kChanged.wait(kLock, [this] { return m_bRelease; });
        }
        using CGUIObserver::OnNotification;

        std::mutex m_kMutex;
        std::condition_variable m_kChanged;
        bool m_bInside = false;
        bool m_bRelease = false;
        int m_iCalls = 0;
        std::string m_kLast;
    };

    BlockingOutput kOutput;
    Trace().AddObserver(&kOutput);
    std::thread kWriter([] { Trace().Log("INFO: ", "from the writer\n"); });
    {
        std::unique_lock<std::mutex> kLock(kOutput.m_kMutex);
        // Without this wait the main thread could log first and block inside the output itself,
        // with nobody left to release it.
        kOutput.m_kChanged.wait(kLock, [&] { return kOutput.m_bInside; });
    }

    // Returns at once (the output is still blocked) and is never written.
    Trace().Log("INFO: ", "from main\n");
    {
        std::lock_guard<std::mutex> kLock(kOutput.m_kMutex);
        EXPECT_EQ(1, kOutput.m_iCalls);
        // Set under the mutex, so the writer cannot miss the wake-up between testing the flag and
        // going to sleep.
        kOutput.m_bRelease = true;
        kOutput.m_kChanged.notify_all();
    }
    // After the join no other thread touches the output, so its fields can be read without the
    // mutex.
    kWriter.join();
    EXPECT_EQ(1, kOutput.m_iCalls);
    EXPECT_EQ("INFO: from the writer\n", kOutput.m_kLast);

    // The trace is free again afterwards.
    Trace().Log("INFO: ", "later\n");
    // m_bRelease is still true, so this call passes through the output without blocking.
    EXPECT_EQ(2, kOutput.m_iCalls);
    Trace().RemoveObserver(&kOutput);
}

TEST_F(TraceTest, DeleteInstanceEmptiesTheRegistrySlot)
{
    // This call is needed to create the trace, since HasTrace only looks for one.
    Trace();
    EXPECT_TRUE(CGUIComponentManager::GetInstance().HasTrace());
    CGUITrace::DeleteInstance();
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasTrace());
    CGUITrace::CreateInstance();
    EXPECT_TRUE(CGUIComponentManager::GetInstance().HasTrace());
}

TEST_F(TraceTest, BaseLibraryErrorsArriveAsErrorLines)
{
    TraceRecorder kRecorder;
    Zt_ReportError("StringOperations::ReplaceAll: Out of memory.\n");
    ASSERT_EQ(1u, kRecorder.m_kLines.size());
    // The report reaches the trace without a direct call on it and gains the error prefix on the
    // way.
    EXPECT_EQ("ERROR: StringOperations::ReplaceAll: Out of memory.\n", kRecorder.m_kLines[0]);
    Trace().RemoveObserver(&kRecorder);
}
