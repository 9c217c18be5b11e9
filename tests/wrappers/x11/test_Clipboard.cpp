/*
 * Checks CGUIClipboard from both ends of the X selection protocol, and by itself when there is no
 * display. Peer plays the requestor on its own connection: it converts CLIPBOARD, follows
 * incremental transfers and returns what it saw as an Answer. PeerOwner plays the other side,
 * holding the selection and serving a text from a thread while the clipboard reads it. Offer puts
 * a text and waits until the selection has changed hands, so that a peer asking next meets the new
 * owner. Thread counts taken against a base value show whether the clipboard's owner threads start
 * and end as expected.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

#include "support/TraceRecorder.h"
#include "wrappers/CGUIClipboard.h"

namespace
{
Zt_String FromUTF8(const std::string& kText)
{
    Zt_String kResult;
    // The text is handed over as a C string, so it would end at a zero byte; the texts offered
    // through here hold none.
    kResult.FromUTF8(reinterpret_cast<const unsigned char*>(kText.c_str()));
    return kResult;
}

// A text of the given UTF-8 byte size whose every chunk differs, with a
// non-ASCII character at the start.
std::string LongText(size_t uiBytes)
{
    std::string kText = "\xC3\xA4";
    while (kText.size() < uiBytes)
    {
        // The letter follows from the byte's position: byte 2 is 'c', byte 26 is 'a' again. The
        // result has exactly uiBytes bytes as long as at least 2 are asked for, because the first
        // character already takes two.
        kText += static_cast<char>('a' + kText.size() % 26);
    }
    return kText;
}

// Threads of this process: the clipboard's owner threads are the only ones the
// tests start besides the peer owner.
int ThreadCount()
{
    int iCount = 0;
    DIR* pkDir = opendir("/proc/self/task");
    if (pkDir == nullptr)
    {
        return -1;
    }
    while (dirent* pkEntry = readdir(pkDir))
    {
        // The directory holds one entry per thread, named by its number, besides "." and "..". The
        // main thread is among them, which is why the tests compare with a base count and not with
        // zero.
        if (pkEntry->d_name[0] != '.')
        {
            ++iCount;
        }
    }
    closedir(pkDir);
    return iCount;
}

// Polls until the thread count is the expected one or two seconds have passed;
// a joined thread may still be listed for a moment.
int WaitForThreadCount(int iExpected)
{
    auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int iCount = ThreadCount();
    while (iCount != iExpected && std::chrono::steady_clock::now() < kDeadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        iCount = ThreadCount();
    }
    // The last count is returned whether it matched or not, so the caller's EXPECT_EQ reports the
    // real number after a timeout.
    return iCount;
}

// A busy server now and then refuses a connection.
Display* OpenDisplay()
{
    Display* pkDisplay = nullptr;
    // Five tries with a pause of 50 ms after each failed one: a missing server costs about a
    // quarter of a second and yields null, which callers have to check.
    for (int i = 0; i < 5 && pkDisplay == nullptr; ++i)
    {
        pkDisplay = XOpenDisplay(nullptr);
        if (pkDisplay == nullptr)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return pkDisplay;
}

// Waits up to two seconds for an event of the type on the window.
bool NextEvent(Display* pkDisplay, Window ulWindow, int iType, XEvent& rkEvent)
{
    auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < kDeadline)
    {
        // Xlib may already have read events into its own queue, where poll on the socket can't see
        // them, so the queue is emptied before waiting. XPending also sends buffered requests when
        // the queue is empty; Convert relies on that, as it doesn't flush. Events that don't match
        // are dropped for good, so a caller can't wait later for one that arrived earlier.
        while (XPending(pkDisplay) > 0)
        {
            XNextEvent(pkDisplay, &rkEvent);
            if (rkEvent.type == iType && rkEvent.xany.window == ulWindow)
            {
                return true;
            }
        }
        pollfd kPoll = {ConnectionNumber(pkDisplay), POLLIN, 0};
        // The short timeout brings the loop back to its deadline even when nothing arrives.
        poll(&kPoll, 1, 20);
    }
    return false;
}

// One property as read from a window. The type stays None when the property doesn't exist; format
// 8 fills m_kBytes, format 32 fills m_kLongs.
struct Property
{
    Atom m_ulType = None;
    int m_iFormat = 0;
    std::string m_kBytes;
    std::vector<unsigned long> m_kLongs;
};

Property ReadProperty(Display* pkDisplay, Window ulWindow, Atom ulProperty)
{
    Property kResult;
    unsigned long ulItems = 0;
    unsigned long ulLeft = 0;
    unsigned char* pucData = nullptr;
    // The length counts 4-byte units, so the limit is about 512 MB and a property comes in one
    // read. Delete is False: removing the property is the signal for the next chunk in an
    // incremental transfer, and callers give it themselves when they are ready.
    XGetWindowProperty(pkDisplay, ulWindow, ulProperty, 0, 0x7FFFFFF, False, AnyPropertyType,
                       &kResult.m_ulType, &kResult.m_iFormat, &ulItems, &ulLeft, &pucData);
    if (pucData != nullptr)
    {
        if (kResult.m_iFormat == 8)
        {
            kResult.m_kBytes.assign(reinterpret_cast<char*>(pucData), ulItems);
        }
        else if (kResult.m_iFormat == 32)
        {
            // Xlib delivers format 32 items as an array of long, 8 bytes apiece on 64-bit Linux,
            // so reading them as 32-bit integers would go wrong.
            const unsigned long* pulData = reinterpret_cast<unsigned long*>(pucData);
            kResult.m_kLongs.assign(pulData, pulData + ulItems);
        }
        XFree(pucData);
    }
    return kResult;
}

// What a requestor sees of one conversion of CLIPBOARD.
struct Answer
{
    // False when no SelectionNotify came within NextEvent's two seconds. When it is true and
    // m_ulProperty is None, the owner refused the conversion.
    bool m_bNotified = false;
    Atom m_ulProperty = None;
    Property m_kFirst;
    // Incremental transfers: the size of every chunk, the ending empty one included.
    std::vector<size_t> m_kChunks;
    // The whole text, whichever way it came. For an incremental transfer it starts empty, since
    // the INCR property has format 32 and thus no bytes, and grows by each chunk.
    std::string m_kText;
};

// Another X client on a connection of its own.
class Peer
{
public:
    // Without a connection the constructor leaves m_pkDisplay null, and the other methods must not
    // be called then; the fixture asserts this in SetUp.
    Peer()
    {
        m_pkDisplay = OpenDisplay();
        if (m_pkDisplay == nullptr)
        {
            return;
        }
        m_ulWindow = XCreateSimpleWindow(m_pkDisplay, DefaultRootWindow(m_pkDisplay), 0, 0, 1, 1, 0, 0, 0);
        // Chunks of an incremental transfer are announced only by PropertyNotify, which needs this
        // mask. SelectionNotify arrives without one.
        XSelectInput(m_pkDisplay, m_ulWindow, PropertyChangeMask);
        m_ulClipboard = Intern("CLIPBOARD");
        m_ulProperty = Intern("PEER_OUT");
        XSync(m_pkDisplay, False);
    }
    ~Peer()
    {
        if (m_pkDisplay != nullptr)
        {
            XCloseDisplay(m_pkDisplay);
        }
    }

    Atom Intern(const char* pcName) { return XInternAtom(m_pkDisplay, pcName, False); }

    // The owner's chunk size: a quarter of the largest request.
    size_t ChunkSize()
    {
        // The extended limit is 0 when the server lacks big requests, and the plain one counts
        // then: 65535 / 4 = 16383. The tests expect exact chunk sizes, so this has to stay the
        // same calculation as the owner's.
        long lSize = XExtendedMaxRequestSize(m_pkDisplay) / 4;
        return static_cast<size_t>(lSize != 0 ? lSize : XMaxRequestSize(m_pkDisplay) / 4);
    }

    // Converts CLIPBOARD; with bFollow an incremental transfer is read to its end.
    Answer Convert(Atom ulTarget, bool bFollow = true)
    {
        Answer kAnswer;
        // Removes what an earlier conversion left, so that an old value can't be taken for the new
        // answer.
        XDeleteProperty(m_pkDisplay, m_ulWindow, m_ulProperty);
        XConvertSelection(m_pkDisplay, m_ulClipboard, ulTarget, m_ulProperty, m_ulWindow, CurrentTime);
        XEvent kEvent;
        if (!NextEvent(m_pkDisplay, m_ulWindow, SelectionNotify, kEvent))
        {
            return kAnswer;
        }
        kAnswer.m_bNotified = true;
        kAnswer.m_ulProperty = kEvent.xselection.property;
        if (kAnswer.m_ulProperty == None)
        {
            return kAnswer;
        }
        kAnswer.m_kFirst = ReadProperty(m_pkDisplay, m_ulWindow, m_ulProperty);
        kAnswer.m_kText = kAnswer.m_kFirst.m_kBytes;
        // With bFollow false the INCR property stays in place. The owner is then left waiting for
        // its deletion, which the tests use to stall a transfer.
        if (kAnswer.m_kFirst.m_ulType != Intern("INCR") || !bFollow)
        {
            return kAnswer;
        }
        FollowIncrement(kAnswer);
        return kAnswer;
    }

    // Reads an announced transfer chunk by chunk. The INCR property's own PropertyNotify came
    // before the SelectionNotify and was dropped while Convert waited for that, so the first new
    // value seen here is the first chunk.
    void FollowIncrement(Answer& rkAnswer)
    {
        // Deleting the INCR property tells the owner to begin; each deletion further down asks for
        // the next chunk.
        XDeleteProperty(m_pkDisplay, m_ulWindow, m_ulProperty);
        XFlush(m_pkDisplay);
        for (;;)
        {
            XEvent kEvent;
            if (!NextEvent(m_pkDisplay, m_ulWindow, PropertyNotify, kEvent))
            {
                // No real chunk has this size, so a transfer that broke off can't match an
                // expected chunk list.
                rkAnswer.m_kChunks.push_back(size_t(-1));
                return;
            }
            // This client's own deletions are reported as well, with the state PropertyDelete, and
            // must not be read as chunks.
            if (kEvent.xproperty.state != PropertyNewValue || kEvent.xproperty.atom != m_ulProperty)
            {
                continue;
            }
            Property kChunk = ReadProperty(m_pkDisplay, m_ulWindow, m_ulProperty);
            EXPECT_EQ(kChunk.m_ulType, XA_STRING);
            rkAnswer.m_kChunks.push_back(kChunk.m_kBytes.size());
            rkAnswer.m_kText += kChunk.m_kBytes;
            XDeleteProperty(m_pkDisplay, m_ulWindow, m_ulProperty);
            XFlush(m_pkDisplay);
            // An empty chunk ends the transfer. It is recorded and deleted like the others before
            // the loop is left.
            if (kChunk.m_kBytes.empty())
            {
                return;
            }
        }
    }

    Display* m_pkDisplay = nullptr;
    Window m_ulWindow = 0;
    Atom m_ulClipboard = None;
    Atom m_ulProperty = None;
};

// Owns CLIPBOARD on a connection of its own and serves a text as STRING, in
// chunks of the given size when it is longer, or leaves requests unanswered.
class PeerOwner
{
public:
    PeerOwner(std::string kText, size_t uiChunk, bool bAnswer = true)
        : m_kText(std::move(kText)), m_uiChunk(uiChunk), m_bAnswer(bAnswer), m_bStop(false)
    {
        m_pkDisplay = OpenDisplay();
        if (m_pkDisplay == nullptr)
        {
            ADD_FAILURE() << "no connection to the X server";
            return;
        }
        m_ulWindow = XCreateSimpleWindow(m_pkDisplay, DefaultRootWindow(m_pkDisplay), 0, 0, 1, 1, 0, 0, 0);
        m_ulIncr = XInternAtom(m_pkDisplay, "INCR", False);
        // The selection is taken before the constructor returns, and XSync waits until the server
        // has done it, so a test may read the clipboard right away. From the start of the thread
        // until the join, only Serve uses the connection.
        XSetSelectionOwner(m_pkDisplay, XInternAtom(m_pkDisplay, "CLIPBOARD", False), m_ulWindow,
                           CurrentTime);
        XSync(m_pkDisplay, False);
        m_kThread = std::thread([this] { Serve(); });
    }
    ~PeerOwner()
    {
        // A failed connection started no thread, so there is nothing to join. Otherwise the thread
        // has to end before its connection is closed; closing destroys the window and with it the
        // ownership of CLIPBOARD.
        if (m_pkDisplay != nullptr)
        {
            m_bStop = true;
            m_kThread.join();
            XCloseDisplay(m_pkDisplay);
        }
    }

private:
    // Answers requests until told to stop, with at most one incremental transfer at a time. The
    // locals hold that transfer's state: where it goes, how far it has come and whether it is
    // running.
    void Serve()
    {
        Window ulRequestor = 0;
        Atom ulProperty = None;
        size_t uiPosition = 0;
        bool bIncremental = false;
        while (!m_bStop)
        {
            pollfd kPoll = {ConnectionNumber(m_pkDisplay), POLLIN, 0};
            // Waking every 10 ms lets the loop notice m_bStop while no events come.
            poll(&kPoll, 1, 10);
            while (XPending(m_pkDisplay) > 0)
            {
                XEvent kEvent;
                XNextEvent(m_pkDisplay, &kEvent);
                // A request that arrives with m_bAnswer false, or during an incremental transfer,
                // is taken off the queue and gets no reply.
                if (kEvent.type == SelectionRequest && m_bAnswer && !bIncremental)
                {
                    const XSelectionRequestEvent& rkRequest = kEvent.xselectionrequest;
                    ulRequestor = rkRequest.requestor;
                    ulProperty = rkRequest.property;
                    if (m_kText.size() > m_uiChunk)
                    {
                        long lSize = static_cast<long>(m_kText.size());
                        // The INCR property carries the total size as one format 32 item, for
                        // which Xlib expects a long.
                        XChangeProperty(m_pkDisplay, ulRequestor, ulProperty, m_ulIncr, 32, PropModeReplace,
                                        reinterpret_cast<unsigned char*>(&lSize), 1);
                        // Property changes on the requestor's window have to be selected before
                        // the notification goes out. Otherwise the requestor could delete the INCR
                        // property unseen, and both sides would wait for each other.
                        XSelectInput(m_pkDisplay, ulRequestor, PropertyChangeMask);
                        bIncremental = true;
                        uiPosition = 0;
                    }
                    else
                    {
                        XChangeProperty(m_pkDisplay, ulRequestor, ulProperty, XA_STRING, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(m_kText.data()),
                                        static_cast<int>(m_kText.size()));
                    }
                    // Sent only after the property is written, because the requestor reads it as
                    // soon as this event arrives.
                    XEvent kNotify = {};
                    kNotify.xselection.type = SelectionNotify;
                    kNotify.xselection.requestor = ulRequestor;
                    kNotify.xselection.selection = rkRequest.selection;
                    kNotify.xselection.target = rkRequest.target;
                    kNotify.xselection.property = ulProperty;
                    kNotify.xselection.time = rkRequest.time;
                    XSendEvent(m_pkDisplay, ulRequestor, False, NoEventMask, &kNotify);
                    XFlush(m_pkDisplay);
                }
                else if (kEvent.type == PropertyNotify && bIncremental &&
                         kEvent.xproperty.window == ulRequestor && kEvent.xproperty.atom == ulProperty &&
                         kEvent.xproperty.state == PropertyDelete)
                {
                    // The rest of the text, capped at one chunk. 50018 bytes in chunks of 4000 go
                    // out as twelve full chunks, one of 2018 and an empty one. The empty write is
                    // the end mark, and bIncremental drops only after it.
                    size_t uiCount = uiPosition < m_kText.size() ? m_kText.size() - uiPosition : 0;
                    uiCount = uiCount < m_uiChunk ? uiCount : m_uiChunk;
                    XChangeProperty(m_pkDisplay, ulRequestor, ulProperty, XA_STRING, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(m_kText.data() + uiPosition),
                                    static_cast<int>(uiCount));
                    uiPosition += uiCount;
                    bIncremental = uiCount != 0;
                    XFlush(m_pkDisplay);
                }
            }
        }
    }

    std::string m_kText;
    size_t m_uiChunk;
    bool m_bAnswer;
    // Set by the destructor and read by the serving thread, hence atomic.
    std::atomic<bool> m_bStop;
    Display* m_pkDisplay;
    Window m_ulWindow;
    Atom m_ulIncr;
    std::thread m_kThread;
};

// 18 bytes of UTF-8 with two-byte and three-byte characters. The literal is split because the "e"
// after \x9F would otherwise be read as another hex digit.
const std::string kNonASCII = "Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC";

// ---------------------------------------------------------------------------------------------
// Without an X server

class ClipboardWithoutX : public testing::Test
{
protected:
    // Hides DISPLAY so that the clipboard can't connect. The value is copied first, since the
    // pointer from getenv need not outlive unsetenv, and the flag tells an unset variable from an
    // empty one.
    void SetUp() override
    {
        const char* pcDisplay = std::getenv("DISPLAY");
        if (pcDisplay != nullptr)
        {
            m_kDisplay = pcDisplay;
            m_bHadDisplay = true;
        }
        unsetenv("DISPLAY");
    }
    void TearDown() override
    {
        if (m_bHadDisplay)
        {
            setenv("DISPLAY", m_kDisplay.c_str(), 1);
        }
    }

    std::string m_kDisplay;
    bool m_bHadDisplay = false;
};

TEST_F(ClipboardWithoutX, KeepsTheTextInsideTheProgram)
{
    testing::internal::CaptureStdout();
    CGUIClipboard kClipboard;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Can't connect to X server.\n");

    EXPECT_EQ(Utf8Text(kClipboard.GetString()), "");
    kClipboard.PutString(FromUTF8(kNonASCII));
    EXPECT_EQ(Utf8Text(kClipboard.GetString()), kNonASCII);
    kClipboard.PutString(FromUTF8("second"));
    EXPECT_EQ(Utf8Text(kClipboard.GetString()), "second");
    kClipboard.ClearClipboard();
    EXPECT_TRUE(kClipboard.GetString().IsEmpty());
}

TEST_F(ClipboardWithoutX, RegistryCreatesOneClipboard)
{
    testing::internal::CaptureStdout();
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    // Drops a clipboard an earlier test may have created, so that the one made below prints its
    // error line inside the capture.
    rkRegistry.DeleteClipboard();
    CGUIClipboard& rkFirst = rkRegistry.GetClipboard();
    // With a clipboard already there, CreateInstance must leave it alone. The single error line
    // checked at the end shows that only one was ever constructed.
    CGUIClipboard::CreateInstance();
    EXPECT_EQ(&rkRegistry.GetClipboard(), &rkFirst);
    rkFirst.PutString(FromUTF8("kept"));
    EXPECT_EQ(Utf8Text(rkRegistry.GetClipboard().GetString()), "kept");
    CGUIClipboard::DeleteInstance();
    EXPECT_FALSE(rkRegistry.HasClipboard());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Can't connect to X server.\n");
}

// ---------------------------------------------------------------------------------------------
// Under an X server

class ClipboardX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X server: run under xvfb-run";
        ASSERT_NE(m_kPeer.m_pkDisplay, nullptr);
        // Counted before the clipboard exists, so its owner threads come on top of this number.
        m_iBaseThreads = ThreadCount();
        m_pkClipboard.reset(new CGUIClipboard());
    }

    Window Owner() { return XGetSelectionOwner(m_kPeer.m_pkDisplay, m_kPeer.m_ulClipboard); }

    // PutString gives the new owner thread a fixed moment to take the selection; on
    // a loaded machine it may need longer.
    void WaitForNewOwner(Window ulPrevious)
    {
        auto kDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while ((Owner() == ulPrevious || Owner() == None) && std::chrono::steady_clock::now() < kDeadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The owner is read before PutString: afterwards the new window might already be in place, and
    // the wait would look for a change that had happened. This presumes that each new text is
    // owned by another window. After two seconds the wait gives up silently, and the test's own
    // checks have to catch it.
    void Offer(const std::string& kText)
    {
        Window ulPrevious = Owner();
        m_pkClipboard->PutString(FromUTF8(kText));
        WaitForNewOwner(ulPrevious);
    }

    Peer m_kPeer;
    int m_iBaseThreads = 0;
    std::unique_ptr<CGUIClipboard> m_pkClipboard;
};

TEST_F(ClipboardX11, OffersTargetsAndString)
{
    Offer(kNonASCII);

    Answer kTargets = m_kPeer.Convert(m_kPeer.Intern("TARGETS"));
    ASSERT_TRUE(kTargets.m_bNotified);
    EXPECT_EQ(kTargets.m_ulProperty, m_kPeer.m_ulProperty);
    EXPECT_EQ(kTargets.m_kFirst.m_ulType, XA_ATOM);
    EXPECT_EQ(kTargets.m_kFirst.m_iFormat, 32);
    // Compared as a whole, so the order matters too: TARGETS first, then STRING.
    EXPECT_EQ(kTargets.m_kFirst.m_kLongs, (std::vector<unsigned long>{m_kPeer.Intern("TARGETS"), XA_STRING}));

    // Whatever else is asked for, the UTF-8 bytes come as STRING.
    for (const char* pcTarget : {"STRING", "UTF8_STRING", "TEXT"})
    {
        SCOPED_TRACE(pcTarget);
        Answer kText = m_kPeer.Convert(m_kPeer.Intern(pcTarget));
        ASSERT_TRUE(kText.m_bNotified);
        EXPECT_EQ(kText.m_ulProperty, m_kPeer.m_ulProperty);
        EXPECT_EQ(kText.m_kFirst.m_ulType, XA_STRING);
        EXPECT_EQ(kText.m_kFirst.m_iFormat, 8);
        EXPECT_EQ(kText.m_kText, kNonASCII);
    }
}

TEST_F(ClipboardX11, SendsLongTextsIncrementally)
{
    // The limit is inclusive: a text of exactly uiChunk bytes goes whole, and one byte more starts
    // an incremental transfer of uiChunk, 1 and the ending 0.
    const size_t uiChunk = m_kPeer.ChunkSize();
    struct Case
    {
        size_t m_uiBytes;
        std::vector<size_t> m_kChunks; // empty: sent whole
    } akCases[] = {
        {uiChunk, {}},
        {uiChunk + 1, {uiChunk, 1, 0}},
        {2 * uiChunk + 7, {uiChunk, uiChunk, 7, 0}},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_uiBytes);
        std::string kText = LongText(rkCase.m_uiBytes);
        Offer(kText);
        Answer kAnswer = m_kPeer.Convert(XA_STRING);
        ASSERT_TRUE(kAnswer.m_bNotified);
        if (rkCase.m_kChunks.empty())
        {
            EXPECT_EQ(kAnswer.m_kFirst.m_ulType, XA_STRING);
        }
        else
        {
            EXPECT_EQ(kAnswer.m_kFirst.m_ulType, m_kPeer.Intern("INCR"));
            EXPECT_EQ(kAnswer.m_kFirst.m_iFormat, 32);
        }
        EXPECT_EQ(kAnswer.m_kChunks, rkCase.m_kChunks);
        // EXPECT_TRUE on the comparison keeps a mismatch from printing the whole long text.
        EXPECT_TRUE(kAnswer.m_kText == kText);
    }
}

// The clipboard under test is never given a text here, so whatever it returns has come from the
// other client. Each round's owner is destroyed at the end of the round and the next one takes the
// selection anew.
TEST_F(ClipboardX11, ReadsAnotherOwnersText)
{
    struct Case
    {
        std::string m_kText;
        size_t m_uiChunk;
    } akCases[] = {
        {kNonASCII, 4096},
        {kNonASCII + LongText(50000), 4000},
        {kNonASCII + LongText(12000), 4000}, // ends on a full chunk
        {"", 4096},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_kText.size());
        PeerOwner kOwner(rkCase.m_kText, rkCase.m_uiChunk);
        EXPECT_TRUE(Utf8Text(m_pkClipboard->GetString()) == rkCase.m_kText);
    }
}

// Bytes that are not UTF-8 in another program's text cost only themselves, in one line, and not the
// whole paste.
TEST_F(ClipboardX11, PastesWhatIsTextOfAnAnswerHoldingBytesThatAreNotUTF8)
{
    // Positions in the expected line count from 0 in the offered bytes: in "caf\xE9" the E9 is
    // byte 3. Several bad bytes share one line that names the first of them; a null m_pcLine means
    // no error line at all.
    struct Case
    {
        std::string m_kOffered;
        std::string m_kPasted;
        const char* m_pcLine;
    } akCases[] = {
        // A Latin-1 "é" and a lone continuation byte.
        {"caf\xE9 au " + kNonASCII + "\x80!", "caf au " + kNonASCII + "!",
         "ERROR: CGUIClipboard::GetString: The pasted text holds 2 bytes that are not UTF-8, the first E9 at "
         "byte 3: they are left out, and the rest is pasted."},
        // A sequence cut short at the end.
        {"ab\xC3", "ab",
         "ERROR: CGUIClipboard::GetString: The pasted text holds 1 byte that is not UTF-8, C3 at byte 2: it "
         "is "
         "left out, and the rest is pasted."},
        // A zero byte ends no paste.
        {std::string("ab\0cd", 5), "abcd",
         "ERROR: CGUIClipboard::GetString: The pasted text holds 1 byte that is not UTF-8, 00 at byte 2: it "
         "is left out, and the rest is pasted."},
        {kNonASCII, kNonASCII, nullptr},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_kPasted);
        TraceRecorder kTrace;
        PeerOwner kOwner(rkCase.m_kOffered, 4096);
        EXPECT_EQ(rkCase.m_kPasted, Utf8Text(m_pkClipboard->GetString()));
        std::vector<std::string> kErrors;
        for (const std::string& rkLine : kTrace.m_kLines)
        {
            // rfind from position 0 tests for a prefix, so other trace lines don't count.
            if (rkLine.rfind("ERROR", 0) == 0)
            {
                kErrors.push_back(rkLine);
            }
        }
        EXPECT_EQ(rkCase.m_pcLine != nullptr ? std::vector<std::string>{std::string(rkCase.m_pcLine) + "\n"}
                                             : std::vector<std::string>(),
                  kErrors);
    }
}

// The clipboard is owner and requestor at once here. The second text is 10 bytes over the chunk
// size, so both halves of an incremental transfer run within one object.
TEST_F(ClipboardX11, ReadsItsOwnTextBackThroughTheServer)
{
    for (const std::string& rkText : {kNonASCII, LongText(m_kPeer.ChunkSize() + 10)})
    {
        SCOPED_TRACE(rkText.size());
        Offer(rkText);
        EXPECT_TRUE(Utf8Text(m_pkClipboard->GetString()) == rkText);
    }
    Window ulPrevious = Owner();
    // Clearing is expected to offer an empty text, not to give the selection up: a new owner
    // appears, and the peer still gets a STRING answer, with no bytes.
    m_pkClipboard->ClearClipboard();
    WaitForNewOwner(ulPrevious);
    EXPECT_TRUE(m_pkClipboard->GetString().IsEmpty());
    Answer kAnswer = m_kPeer.Convert(XA_STRING);
    EXPECT_EQ(kAnswer.m_kFirst.m_ulType, XA_STRING);
    EXPECT_EQ(kAnswer.m_kText, "");
}

TEST_F(ClipboardX11, GivesTheEmptyTextWithoutAnAnswer)
{
    // No owner at all: the server refuses at once.
    XSetSelectionOwner(m_kPeer.m_pkDisplay, m_kPeer.m_ulClipboard, None, CurrentTime);
    XSync(m_kPeer.m_pkDisplay, False);
    EXPECT_TRUE(m_pkClipboard->GetString().IsEmpty());

    // An owner that never answers: given up after a few seconds.
    {
        PeerOwner kSilent("never sent", 4096, false);
        auto kStart = std::chrono::steady_clock::now();
        EXPECT_TRUE(m_pkClipboard->GetString().IsEmpty());
        // A loose upper bound: it catches a read that hangs, not the exact waiting time.
        EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(10));
    }

    // The abandoned conversion does not disturb the next one.
    PeerOwner kOwner("after the silence", 4096);
    EXPECT_EQ(Utf8Text(m_pkClipboard->GetString()), "after the silence");
}

TEST_F(ClipboardX11, NewTextEndsThePreviousOwner)
{
    Offer("first");
    EXPECT_EQ(WaitForThreadCount(m_iBaseThreads + 1), m_iBaseThreads + 1);
    Offer("second");
    // The count returns to one above the base only if the thread that offered "first" has ended.
    EXPECT_EQ(WaitForThreadCount(m_iBaseThreads + 1), m_iBaseThreads + 1);
    EXPECT_EQ(m_kPeer.Convert(XA_STRING).m_kText, "second");

    // Another client taking the selection ends the owner as well.
    {
        PeerOwner kOther("other", 4096);
        EXPECT_EQ(WaitForThreadCount(m_iBaseThreads + 1), m_iBaseThreads + 1); // the peer owner's
    }
    // The peer's thread has been joined by now, so the base count is reached only if the
    // clipboard's own owner thread ended on losing the selection.
    EXPECT_EQ(WaitForThreadCount(m_iBaseThreads), m_iBaseThreads);
    Offer("third");
    EXPECT_EQ(m_kPeer.Convert(XA_STRING).m_kText, "third");
}

TEST_F(ClipboardX11, DestructionEndsRunningOwners)
{
    TraceRecorder kTrace;
    Offer("idle owner");
    EXPECT_EQ(ThreadCount(), m_iBaseThreads + 1);
    m_pkClipboard.reset();
    EXPECT_EQ(WaitForThreadCount(m_iBaseThreads), m_iBaseThreads);
    EXPECT_EQ(XGetSelectionOwner(m_kPeer.m_pkDisplay, m_kPeer.m_ulClipboard), static_cast<Window>(None));

    // One owner stalled in an incremental transfer that already lost the selection,
    // and the owner that took it.
    m_pkClipboard.reset(new CGUIClipboard());
    Offer(LongText(m_kPeer.ChunkSize() * 2));
    // Stops after the INCR announcement. Deleting the property below asks for the first chunk,
    // which nobody collects, so the owner is caught in the middle of its transfer.
    Answer kStalled = m_kPeer.Convert(XA_STRING, false);
    EXPECT_EQ(kStalled.m_kFirst.m_ulType, m_kPeer.Intern("INCR"));
    XDeleteProperty(m_kPeer.m_pkDisplay, m_kPeer.m_ulWindow, m_kPeer.m_ulProperty);
    XSync(m_kPeer.m_pkDisplay, False);
    Offer("newer");
    // The stalled owner has lost the selection but still has a transfer open, so its thread lives
    // on beside the new one.
    EXPECT_EQ(WaitForThreadCount(m_iBaseThreads + 2), m_iBaseThreads + 2);
    auto kStart = std::chrono::steady_clock::now();
    m_pkClipboard.reset();
    // The destructor has to wake the stalled owner; waiting out a transfer timeout of seconds
    // would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(1));
    EXPECT_EQ(WaitForThreadCount(m_iBaseThreads), m_iBaseThreads);
    // Nothing was cancelled, and each owner's stack below the system's minimum was
    // raised to it without a line.
    EXPECT_EQ(kTrace.m_kLines, std::vector<std::string>());
}

// Writing to a destroyed window raises an X error, and Xlib's default handler ends the program on
// one. The owner has to get past that and still serve the next requestor, for a whole text and for
// an incremental one.
TEST_F(ClipboardX11, SurvivesRequestorsThatVanish)
{
    const std::string kLong = LongText(m_kPeer.ChunkSize() + 100);
    for (const std::string& rkText : {kNonASCII, kLong})
    {
        SCOPED_TRACE(rkText.size());
        Offer(rkText);
        // The request names a window that is gone before the owner answers.
        Window ulGone = XCreateSimpleWindow(m_kPeer.m_pkDisplay, m_kPeer.m_ulWindow, 0, 0, 1, 1, 0, 0, 0);
        XConvertSelection(m_kPeer.m_pkDisplay, m_kPeer.m_ulClipboard, XA_STRING, m_kPeer.m_ulProperty, ulGone,
                          CurrentTime);
        XDestroyWindow(m_kPeer.m_pkDisplay, ulGone);
        XSync(m_kPeer.m_pkDisplay, False);
        // Asks the same owner again, without a new Offer, so it must have outlived the failed
        // request.
        EXPECT_TRUE(m_kPeer.Convert(XA_STRING).m_kText == rkText);
    }

    // A requestor that goes away in the middle of an incremental transfer.
    Peer kLeaving;
    // The long text from the loop's last round is still on offer, so this conversion starts an
    // incremental transfer and leaves it at the announcement.
    Answer kStarted = kLeaving.Convert(XA_STRING, false);
    EXPECT_EQ(kStarted.m_kFirst.m_ulType, kLeaving.Intern("INCR"));
    // Only the window goes; the connection stays open until kLeaving is destroyed. The owner is
    // waiting for a deletion on that window and must not let this keep the other peer from its
    // text.
    XDestroyWindow(kLeaving.m_pkDisplay, kLeaving.m_ulWindow);
    XSync(kLeaving.m_pkDisplay, False);
    EXPECT_TRUE(m_kPeer.Convert(XA_STRING).m_kText == kLong);
}
} // namespace
