#pragma once

// Playing the program in a real X server (Xvfb, no window manager): the program runs in
// a child process with SDL's X11 driver, the test process plays input through XTest
// and reads back the screenshots F1 writes.

#include "DemoSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace demotest
{
// Windows come and go while the program starts: a query on a gone one is no failure.
inline int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The program's window: the viewable top-level window of the demo's size; its place, and itself
// when asked.
inline bool FindWindow(Display* pkDisplay, int& riX, int& riY, Window* pkFound = nullptr)
{
    Window kRoot = DefaultRootWindow(pkDisplay);
    Window kParent = 0;
    Window* pkChildren = nullptr;
    unsigned int uiCount = 0;
    if (XQueryTree(pkDisplay, kRoot, &kRoot, &kParent, &pkChildren, &uiCount) == 0)
    {
        return false;
    }
    bool bFound = false;
    for (unsigned int i = 0; i < uiCount && !bFound; ++i)
    {
        XWindowAttributes kAttributes;
        if (XGetWindowAttributes(pkDisplay, pkChildren[i], &kAttributes) != 0 &&
            kAttributes.map_state == IsViewable && kAttributes.width == 800 && kAttributes.height == 480)
        {
            Window kIgnored = 0;
            bFound = XTranslateCoordinates(pkDisplay, pkChildren[i], kRoot, 0, 0, &riX, &riY, &kIgnored) != 0;
            if (bFound && pkFound != nullptr)
            {
                *pkFound = pkChildren[i];
            }
        }
    }
    XFree(pkChildren);
    return bFound;
}

// Whether the program has taken the input sent to it: its main thread sleeps in a wait for
// input from the X server (a poll on its connection, the only file it polls), so it has read
// all that came and handled what it read; or it has ended. False while it runs or sleeps
// elsewhere.
inline bool WaitsOnX(pid_t iProgram)
{
    const std::string kProc = "/proc/" + std::to_string(iProgram);
    std::ifstream kStat(kProc + "/stat");
    std::string kLine;
    std::getline(kStat, kLine);
    const size_t uiName = kLine.rfind(')');
    if (uiName == std::string::npos || kLine.compare(uiName, 3, ") Z") == 0)
    {
        return true;
    }
    if (kLine.compare(uiName, 3, ") S") != 0)
    {
        return false;
    }
    // Where the call is not to be read, sleeping is the sign; "running" is no number.
    std::ifstream kSyscall(kProc + "/syscall");
    if (!kSyscall.is_open())
    {
        return true;
    }
    long lCall = -1;
    if (!(kSyscall >> lCall))
    {
        return false;
    }
#ifdef SYS_poll
    if (lCall == SYS_poll)
    {
        return true;
    }
#endif
    return lCall == SYS_ppoll;
}

class CXTestPlayer
{
public:
    CXTestPlayer(Display* pkDisplay, pid_t iProgram) : m_pkDisplay(pkDisplay), m_iProgram(iProgram) {}

    void MoveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_pkDisplay, -1, m_iX + x, m_iY + y, CurrentTime);
        Settle();
    }
    void Button(bool bDown)
    {
        XTestFakeButtonEvent(m_pkDisplay, 1, bDown ? True : False, CurrentTime);
        Settle();
    }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        Button(true);
        Button(false);
    }
    // A drag with the first button, in iSteps moves from the first point to the second.
    void Drag(int x0, int y0, int x1, int y1, int iSteps = 8)
    {
        std::vector<std::pair<int, int>> kPath;
        for (int i = 0; i <= iSteps; ++i)
        {
            kPath.emplace_back(x0 + (x1 - x0) * i / iSteps, y0 + (y1 - y0) * i / iSteps);
        }
        DragAlong(kPath);
    }
    // A drag with the first button, pressed at the first point and let go at the last.
    void DragAlong(const std::vector<std::pair<int, int>>& kPath)
    {
        MoveTo(kPath.front().first, kPath.front().second);
        Button(true);
        for (size_t i = 1; i < kPath.size(); ++i)
        {
            MoveTo(kPath[i].first, kPath[i].second);
        }
        Button(false);
    }
    // Wheel notches at the pointer: X buttons 4 (away from the user) and 5 (towards).
    void Wheel(int iNotches)
    {
        const unsigned int uiButton = iNotches > 0 ? 4 : 5;
        for (int i = 0; i < std::abs(iNotches); ++i)
        {
            XTestFakeButtonEvent(m_pkDisplay, uiButton, True, CurrentTime);
            XTestFakeButtonEvent(m_pkDisplay, uiButton, False, CurrentTime);
            Settle();
        }
    }
    // Plain characters typed one key at a time (letters, digits, space).
    void Type(const std::string& kText)
    {
        for (char c : kText)
        {
            const bool bUpper = c >= 'A' && c <= 'Z';
            const KeySym uiKey = c == ' ' ? XK_space : static_cast<KeySym>(bUpper ? c - 'A' + 'a' : c);
            if (bUpper)
            {
                XTestFakeKeyEvent(m_pkDisplay, XKeysymToKeycode(m_pkDisplay, XK_Shift_L), True, CurrentTime);
            }
            Key(uiKey);
            if (bUpper)
            {
                XTestFakeKeyEvent(m_pkDisplay, XKeysymToKeycode(m_pkDisplay, XK_Shift_L), False, CurrentTime);
                Settle();
            }
        }
    }
    // The key with Control held until its effect is seen: the program reads the modifiers
    // when it handles a key, not as they were when the key was pressed. False when unseen.
    bool CtrlKey(KeySym uiKey, const std::function<bool()>& kSeen)
    {
        Hold(XK_Control_L, true);
        Key(uiKey);
        const bool bSeen = WaitFor(kSeen);
        Hold(XK_Control_L, false);
        return bSeen;
    }
    // A key pressed or let go alone, such as a modifier to hold while other input is sent; let
    // go only once that input's effect is seen, for the reason above.
    void Hold(KeySym uiKey, bool bDown)
    {
        XTestFakeKeyEvent(m_pkDisplay, XKeysymToKeycode(m_pkDisplay, uiKey), bDown ? True : False,
                          CurrentTime);
        Settle();
    }
    void Key(KeySym uiKey)
    {
        const KeyCode ucCode = XKeysymToKeycode(m_pkDisplay, uiKey);
        XTestFakeKeyEvent(m_pkDisplay, ucCode, True, CurrentTime);
        XTestFakeKeyEvent(m_pkDisplay, ucCode, False, CurrentTime);
        Settle();
    }

    int m_iX = 0;
    int m_iY = 0;
    // F1 until the program has written its next screenshot, polling the given number of
    // times 10 ms; its path, or empty. Set by the run that plays.
    std::function<std::string(int)> m_kShoot;

private:
    // The program takes one event a pass, and merges moves that wait together and reads keys
    // with the modifiers as they are when it handles them: each event is taken by the server
    // and by the program before the next is sent or the window read. The second round trip
    // comes after the server has written the first one's events to the program. A program
    // that does not wait (a busy pass, a transition drawing frame after frame) is given two
    // seconds, as it drops input then anyway.
    void Settle()
    {
        XSync(m_pkDisplay, False);
        XSync(m_pkDisplay, False);
        const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (m_iProgram > 0 && !WaitsOnX(m_iProgram) && std::chrono::steady_clock::now() < kEnd)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Display* m_pkDisplay;
    pid_t m_iProgram;
};

// The program on a container, played from this process through XTest once its window
// is there.
class CX11Run : public CDemoRun
{
protected:
    // Runs the program on the container and plays it; the play says whether it got to
    // the end, which it must. The program must end with 0 and log no error; the log is
    // returned.
    std::string Play(const char* pcContainer, const std::function<bool(CXTestPlayer&)>& kPlay)
    {
        Display* pkDisplay = XOpenDisplay(nullptr);
        EXPECT_NE(pkDisplay, nullptr) << "no X server";
        if (pkDisplay == nullptr)
        {
            return std::string();
        }
        XSetErrorHandler(IgnoreXError);
        int iEventBase = 0, iErrorBase = 0, iMajor = 0, iMinor = 0;
        EXPECT_TRUE(XTestQueryExtension(pkDisplay, &iEventBase, &iErrorBase, &iMajor, &iMinor));
        setenv("SDL_VIDEODRIVER", "x11", 1);
        bool bPlayed = false;
        const int iCode =
            Run({"--resourcefile", pcContainer}, nullptr,
                [&]
                {
                    CXTestPlayer kPlayer(pkDisplay, m_iChild);
                    kPlayer.m_kShoot = [this, &kPlayer](int iPolls) { return Shoot(kPlayer, iPolls); };
                    bPlayed = WaitFor([&] { return FindWindow(pkDisplay, kPlayer.m_iX, kPlayer.m_iY); }) &&
                              kPlay(kPlayer);
                });
        // Ended by its alarm when the player gave up.
        XCloseDisplay(pkDisplay);
        EXPECT_TRUE(bPlayed);
        return ExpectCleanEnd(iCode);
    }

    // Waits until the program has handled the input sent so far and runs no page
    // transition: it drops keys during one, so a screenshot it writes says both. The
    // window is let come to rest first, as a key sent into a transition costs a retry.
    // False when no screenshot came.
    bool Handled(CXTestPlayer& rkPlayer);

    // Once the program takes input (a first screenshot comes), clicks the middle of the
    // rectangle and waits until that is handled, the pointer resting at (iRestX, iRestY)
    // before and after the click. False when a screenshot did not come.
    bool ClickOnceUp(CXTestPlayer& rkPlayer, const int (&raiRect)[4], int iRestX, int iRestY)
    {
        if (!ClickOnceTakingInput(rkPlayer, raiRect[0] + raiRect[2] / 2, raiRect[1] + raiRect[3] / 2, iRestX,
                                  iRestY))
        {
            return false;
        }
        rkPlayer.MoveTo(iRestX, iRestY);
        return Handled(rkPlayer);
    }

    // Once the program takes input (a first screenshot comes, the pointer resting at
    // (iRestX, iRestY)), clicks (x, y). False when no screenshot came.
    bool ClickOnceTakingInput(CXTestPlayer& rkPlayer, int x, int y, int iRestX, int iRestY)
    {
        rkPlayer.MoveTo(iRestX, iRestY);
        if (Shoot(rkPlayer, 500).empty())
        {
            return false;
        }
        rkPlayer.Click(x, y);
        return true;
    }

    // F1 until the next screenshot is there whole, polling iPolls times 10 ms after each
    // press (a key sent while the program starts is lost); its path, or empty. A press
    // that seemed lost may only have been slow: its shot is waited for (as long again) and
    // the newest returned, so that it cannot pass for the next shot.
    std::string Shoot(CXTestPlayer& rkPlayer, int iPolls)
    {
        const auto Name = [this](int i) { return Path("screenshot_" + std::to_string(i) + ".bmp"); };
        const int iFirst = Screenshots();
        Screenshot_t kLoaded;
        for (int iPressed = 1; iPressed <= 6; ++iPressed)
        {
            rkPlayer.Key(XK_F1);
            for (int i = 0; i < iPolls && !kLoaded.Load(Name(iFirst)); ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (kLoaded.Load(Name(iFirst)))
            {
                int iLast = iFirst;
                for (int i = 0; i < iPolls && iLast + 1 < iFirst + iPressed; ++i)
                {
                    if (kLoaded.Load(Name(iLast + 1)))
                    {
                        ++iLast;
                    }
                    else
                    {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                }
                return Name(iLast);
            }
        }
        return std::string();
    }
};
// The x, y, width and height an XML description file gives the object with this ID
// (relative to its parent), from the four lines before its "ObjectID"; false when absent.
inline bool ObjectRect(const std::string& kPath, int iObjectID, int (&raiRect)[4])
{
    std::ifstream kFile(kPath);
    const char* const apcTags[4] = {"<XPos>", "<YPos>", "<Width>", "<Height>"};
    const std::string kID = "<ObjectID>" + std::to_string(iObjectID) + "</ObjectID>";
    float afLast[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string kLine;
    while (std::getline(kFile, kLine))
    {
        for (int i = 0; i < 4; ++i)
        {
            const std::string kTag = apcTags[i];
            if (kLine.compare(0, kTag.size(), kTag) == 0)
            {
                afLast[i] = std::strtof(kLine.c_str() + kTag.size(), nullptr);
            }
        }
        if (kLine.compare(0, kID.size(), kID) == 0)
        {
            for (int i = 0; i < 4; ++i)
            {
                raiRect[i] = static_cast<int>(afLast[i]);
            }
            return true;
        }
    }
    return false;
}
} // namespace demotest

// Where a page file places its controls, so that plays follow the generator's layout.
namespace demotest
{
struct PlacedControl_t
{
    int m_iClassID = 0;
    int m_iObjectID = 0;
    int m_aiRect[4] = {0, 0, 0, 0}; // x, y, width, height
};

// The direct children of a page file's root object, read from the file's lines: each
// object opens with a bare tag and names its class on the next line; its place is the
// first rectangle of its "GUIObject" block.
inline std::vector<PlacedControl_t> PlacedControls(const std::string& kPath)
{
    std::ifstream kFile(kPath);
    std::vector<PlacedControl_t> kControls;
    std::vector<std::string> kOpen;
    std::string kLine;
    const char* const apcRect[4] = {"XPos", "YPos", "Width", "Height"};
    while (std::getline(kFile, kLine))
    {
        if (!kLine.empty() && kLine.back() == '\r')
        {
            kLine.pop_back();
        }
        const size_t uiClose = kLine.find('>');
        if (kLine.size() < 3 || kLine[0] != '<' || uiClose == std::string::npos)
        {
            continue;
        }
        if (uiClose + 1 == kLine.size())
        {
            if (kLine[1] == '/')
            {
                if (!kOpen.empty())
                {
                    kOpen.pop_back();
                }
            }
            else
            {
                kOpen.push_back(kLine.substr(1, uiClose - 1));
            }
            continue;
        }
        const std::string kTag = kLine.substr(1, uiClose - 1);
        const std::string kValue = kLine.substr(uiClose + 1, kLine.find('<', uiClose) - uiClose - 1);
        // Dialog, root object, Children, child object.
        if (kOpen.size() == 4 && kOpen[2] == "Children" && kTag == "ControlClassID")
        {
            kControls.emplace_back();
            kControls.back().m_iClassID = std::atoi(kValue.c_str());
        }
        if (kOpen.size() == 5 && kOpen[2] == "Children" && kOpen[4] == "GUIObject" && !kControls.empty())
        {
            for (int i = 0; i < 4; ++i)
            {
                if (kTag == apcRect[i])
                {
                    kControls.back().m_aiRect[i] = static_cast<int>(std::atof(kValue.c_str()));
                }
            }
            if (kTag == "ObjectID")
            {
                kControls.back().m_iObjectID = std::atoi(kValue.c_str());
            }
        }
    }
    return kControls;
}

inline const PlacedControl_t* FindPlaced(const std::vector<PlacedControl_t>& kControls, int iObjectID)
{
    for (const PlacedControl_t& rkControl : kControls)
    {
        if (rkControl.m_iObjectID == iObjectID)
        {
            return &rkControl;
        }
    }
    return nullptr;
}
} // namespace demotest

namespace demotest
{
// The program's window as the X server holds it now, read from the screen: unlike F1,
// this sees frames while the program ignores input (during a page transition).
inline bool GrabWindow(const CXTestPlayer& rkPlayer, Screenshot_t& rkShot)
{
    Display* pkDisplay = XOpenDisplay(nullptr);
    if (pkDisplay == nullptr)
    {
        return false;
    }
    XImage* pkImage = XGetImage(pkDisplay, DefaultRootWindow(pkDisplay), rkPlayer.m_iX, rkPlayer.m_iY, 800,
                                480, AllPlanes, ZPixmap);
    if (pkImage != nullptr)
    {
        rkShot.m_iWidth = pkImage->width;
        rkShot.m_iHeight = pkImage->height;
        rkShot.m_kPixels.resize(static_cast<size_t>(pkImage->width) * pkImage->height);
        // Xvfb's depth 24 holds a pixel in 32 bits of the machine's order: rows are copied
        // whole, as a call per pixel made a read take tens of milliseconds.
        const uint16_t usOne = 1;
        const bool bLittle = *reinterpret_cast<const unsigned char*>(&usOne) == 1;
        const bool bDirect = pkImage->bits_per_pixel == 32 &&
                             pkImage->byte_order == (bLittle ? LSBFirst : MSBFirst) &&
                             pkImage->red_mask == 0xFF0000u && pkImage->blue_mask == 0xFFu;
        for (int y = 0; y < pkImage->height; ++y)
        {
            uint32_t* puiRow = &rkShot.m_kPixels[static_cast<size_t>(y) * pkImage->width];
            if (bDirect)
            {
                std::memcpy(puiRow, pkImage->data + static_cast<size_t>(y) * pkImage->bytes_per_line,
                            static_cast<size_t>(pkImage->width) * 4);
                for (int x = 0; x < pkImage->width; ++x)
                {
                    puiRow[x] &= 0xFFFFFFu;
                }
                continue;
            }
            for (int x = 0; x < pkImage->width; ++x)
            {
                puiRow[x] = static_cast<uint32_t>(XGetPixel(pkImage, x, y)) & 0xFFFFFFu;
            }
        }
        XDestroyImage(pkImage);
    }
    XCloseDisplay(pkDisplay);
    return pkImage != nullptr;
}

} // namespace demotest

namespace demotest
{
// Where a description file places the object with the given (non-zero) ID on the
// screen: its rectangle (x, y, width, height) from its "GUIObject" block, moved by the
// blocks of the objects that enclose it. False when the file has no such object.
inline bool PlaceOf(const std::string& kPath, int iObjectID, int aiRect[4])
{
    struct Open_t
    {
        std::string m_kTag;
        float m_afRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };
    const char* const apcRect[4] = {"XPos", "YPos", "Width", "Height"};
    std::ifstream kFile(kPath);
    std::vector<Open_t> kOpen;
    std::string kLine;
    while (std::getline(kFile, kLine))
    {
        const size_t uiClose = kLine.find('>');
        if (kLine.size() < 3 || kLine[0] != '<' || uiClose == std::string::npos)
        {
            continue;
        }
        if (kLine.find('<', uiClose) == std::string::npos)
        {
            if (kLine[1] == '/' && !kOpen.empty())
            {
                kOpen.pop_back();
            }
            else if (kLine[1] != '/')
            {
                kOpen.push_back({kLine.substr(1, uiClose - 1)});
            }
            continue;
        }
        if (kOpen.size() < 2 || kOpen.back().m_kTag != "GUIObject")
        {
            continue;
        }
        const std::string kTag = kLine.substr(1, uiClose - 1);
        const float fValue = static_cast<float>(std::atof(kLine.c_str() + uiClose + 1));
        Open_t& rkObject = kOpen[kOpen.size() - 2];
        for (int i = 0; i < 4; ++i)
        {
            if (kTag == apcRect[i])
            {
                rkObject.m_afRect[i] = fValue;
            }
        }
        if (kTag == "ObjectID" && static_cast<int>(fValue) == iObjectID)
        {
            float fX = 0.0f;
            float fY = 0.0f;
            for (const Open_t& rkEnclosing : kOpen)
            {
                fX += rkEnclosing.m_afRect[0];
                fY += rkEnclosing.m_afRect[1];
            }
            const float afRect[4] = {fX, fY, rkObject.m_afRect[2], rkObject.m_afRect[3]};
            for (int i = 0; i < 4; ++i)
            {
                aiRect[i] = static_cast<int>(afRect[i]);
            }
            return true;
        }
    }
    return false;
}
// A rectangle of the window, as a description file places an object.
struct Rect_t
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int CentreX() const { return x + w / 2; }
    int CentreY() const { return y + h / 2; }
};

// PlaceOf as a rectangle; a missing object fails the test.
inline Rect_t PlaceRect(const std::string& kPath, int iObjectID)
{
    int aiRect[4] = {0, 0, 0, 0};
    EXPECT_TRUE(PlaceOf(kPath, iObjectID, aiRect)) << kPath << ": no object " << iObjectID;
    Rect_t kRect;
    kRect.x = aiRect[0];
    kRect.y = aiRect[1];
    kRect.w = aiRect[2];
    kRect.h = aiRect[3];
    return kRect;
}

#ifdef TAMSEL_GALLERY_DIR
// A page's description file in the gallery ("G" the start page).
inline std::string GalleryFile(const std::string& kPage)
{
    return std::string(TAMSEL_GALLERY_DIR) + "/" + kPage + ".xml";
}

// The start page's button that opens the page: the last object the start page's file names
// before the page's file name; a page that no button opens fails the test.
inline Rect_t GalleryOpener(const std::string& kPage)
{
    std::ifstream kFile(GalleryFile("G"));
    const std::string kIDTag = "<ObjectID>";
    const std::string kDestination = "<DestDialogFileName>" + kPage + "<";
    int iLastID = 0;
    std::string kLine;
    while (std::getline(kFile, kLine))
    {
        if (kLine.compare(0, kIDTag.size(), kIDTag) == 0)
        {
            iLastID = std::atoi(kLine.c_str() + kIDTag.size());
        }
        if (kLine.compare(0, kDestination.size(), kDestination) == 0)
        {
            return PlaceRect(GalleryFile("G"), iLastID);
        }
    }
    ADD_FAILURE() << "no button of the start page opens " << kPage;
    return Rect_t();
}
#endif

// The window as it is now, read until it fulfils the condition; false after iMilliseconds
// (a minute by default: a deadline, reached only by a failing wait). Between reads the player
// rests twice as long as the last read took, 50 ms at least: reads of a busy machine must not
// take the time the program needs.
inline bool GrabUntil(const CXTestPlayer& rkPlayer, Screenshot_t& rkShot,
                      const std::function<bool(const Screenshot_t&)>& kCondition, int iMilliseconds = 60000)
{
    const auto kEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    for (;;)
    {
        const auto kRead = std::chrono::steady_clock::now();
        if (GrabWindow(rkPlayer, rkShot) && rkShot.m_iWidth == 800 && kCondition(rkShot))
        {
            return true;
        }
        const auto kNow = std::chrono::steady_clock::now();
        if (kNow >= kEnd)
        {
            return false;
        }
        std::this_thread::sleep_for(
            std::max<std::chrono::steady_clock::duration>(2 * (kNow - kRead), std::chrono::milliseconds(50)));
    }
}

// The pixels of the box that differ between two shots of the window.
inline int Differing(const Screenshot_t& rkOne, const Screenshot_t& rkOther, const Rect_t& kBox)
{
    int iCount = 0;
    for (int y = kBox.y; y < kBox.y + kBox.h; ++y)
    {
        for (int x = kBox.x; x < kBox.x + kBox.w; ++x)
        {
            iCount += rkOne.At(x, y) != rkOther.At(x, y) ? 1 : 0;
        }
    }
    return iCount;
}

// A condition for GrabUntil: the box read alike (fewer than iChanged pixels apart) three
// times in a row over a fifth of a second or more, so what moves there has come to rest. Reads
// close together are not enough: a busy machine may show a frame of a move for longer than a
// read.
inline std::function<bool(const Screenshot_t&)> AtRest(const Rect_t& kBox, int iChanged = 1)
{
    const auto pkLast = std::make_shared<Screenshot_t>();
    const auto piAlike = std::make_shared<int>(0);
    const auto pkSince = std::make_shared<std::chrono::steady_clock::time_point>();
    return [pkLast, piAlike, pkSince, kBox, iChanged](const Screenshot_t& rkShot)
    {
        const auto kNow = std::chrono::steady_clock::now();
        const bool bAlike =
            pkLast->m_iWidth == rkShot.m_iWidth && Differing(rkShot, *pkLast, kBox) < iChanged;
        *piAlike = bAlike ? *piAlike + 1 : 0;
        if (!bAlike)
        {
            *pkSince = kNow;
        }
        *pkLast = rkShot;
        return *piAlike >= 2 && kNow - *pkSince >= std::chrono::milliseconds(200);
    };
}

// The shift (-80 to 80 pixels) under which the box of the second shot matches the first
// best: positive when the content moved up, negative when it moved down.
inline int VerticalShift(const Screenshot_t& kBefore, const Screenshot_t& kAfter, int x0, int y0, int x1,
                         int y1)
{
    int iBest = 0;
    long lBestMismatch = -1;
    for (int iShift = -80; iShift <= 80; ++iShift)
    {
        const int iFrom = std::max(y0, y0 - iShift);
        const int iTo = std::min(y1, y1 - iShift);
        if (iTo - iFrom < 8)
        {
            continue;
        }
        long lMismatch = 0;
        for (int y = iFrom; y < iTo; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                lMismatch += kAfter.At(x, y) != kBefore.At(x, y + iShift) ? 1 : 0;
            }
        }
        // Per compared row, so that a large shift is not favoured for comparing less.
        lMismatch = lMismatch * 100 / (iTo - iFrom);
        if (lBestMismatch < 0 || lMismatch < lBestMismatch)
        {
            lBestMismatch = lMismatch;
            iBest = iShift;
        }
    }
    return iBest;
}

inline int Brightness(uint32_t uiPixel)
{
    return static_cast<int>(((uiPixel >> 16) & 0xFFu) + ((uiPixel >> 8) & 0xFFu) + (uiPixel & 0xFFu)) / 3;
}

// Text on a light ground, and text on a dark one.
inline bool DarkInk(uint32_t uiPixel)
{
    return Brightness(uiPixel) < 0x60;
}

inline bool LightInk(uint32_t uiPixel)
{
    return Brightness(uiPixel) > 0xB0;
}

// The first and last column, and the first and last row, of the box whose pixels pass the
// test; all -1 when none does.
struct Extent_t
{
    int m_iLeft = -1;
    int m_iRight = -1;
    int m_iTop = -1;
    int m_iBottom = -1;
    int m_iCount = 0;
};

inline Extent_t ExtentOf(const Screenshot_t& rkShot, const Rect_t& kBox,
                         const std::function<bool(uint32_t)>& kTest)
{
    Extent_t kExtent;
    for (int y = std::max(0, kBox.y); y < std::min(rkShot.m_iHeight, kBox.y + kBox.h); ++y)
    {
        for (int x = std::max(0, kBox.x); x < std::min(rkShot.m_iWidth, kBox.x + kBox.w); ++x)
        {
            if (!kTest(rkShot.At(x, y)))
            {
                continue;
            }
            kExtent.m_iLeft = kExtent.m_iLeft < 0 ? x : std::min(kExtent.m_iLeft, x);
            kExtent.m_iRight = std::max(kExtent.m_iRight, x);
            kExtent.m_iTop = kExtent.m_iTop < 0 ? y : kExtent.m_iTop;
            kExtent.m_iBottom = y;
            ++kExtent.m_iCount;
        }
    }
    return kExtent;
}

// The text in the box (the pixels that pass kInk) keeps iMargin clear pixels or more to each
// of the box's edges.
inline void ExpectInkInside(const Screenshot_t& rkShot, const Rect_t& kBox,
                            const std::function<bool(uint32_t)>& kInk, int iMargin, const std::string& kWhat)
{
    const Extent_t kExtent = ExtentOf(rkShot, kBox, kInk);
    ASSERT_GT(kExtent.m_iCount, 30) << kWhat << " shows no text";
    EXPECT_GE(kExtent.m_iLeft - kBox.x, iMargin) << kWhat << ": left";
    EXPECT_GE(kBox.x + kBox.w - 1 - kExtent.m_iRight, iMargin) << kWhat << ": right";
    EXPECT_GE(kExtent.m_iTop - kBox.y, iMargin) << kWhat << ": top";
    EXPECT_GE(kBox.y + kBox.h - 1 - kExtent.m_iBottom, iMargin) << kWhat << ": bottom";
}

// The clear pixels, on the row iLineY of a frame's top line, between the line and the label
// that breaks it, on the side nearer to the label: the label is the ink of the box off that
// row, the line the runs of four or more line pixels on it. -1 without a label or a line.
inline int LabelClearance(const Screenshot_t& rkShot, const Rect_t& kBox, int iLineY,
                          const std::function<bool(uint32_t)>& kInk,
                          const std::function<bool(uint32_t)>& kLine)
{
    int iLeft = kBox.x + kBox.w;
    int iRight = -1;
    for (const Rect_t& kPart : {Rect_t{kBox.x, kBox.y, kBox.w, iLineY - kBox.y},
                                Rect_t{kBox.x, iLineY + 1, kBox.w, kBox.y + kBox.h - iLineY - 1}})
    {
        const Extent_t kLabel = ExtentOf(rkShot, kPart, kInk);
        if (kLabel.m_iCount > 0)
        {
            iLeft = std::min(iLeft, kLabel.m_iLeft);
            iRight = std::max(iRight, kLabel.m_iRight);
        }
    }
    if (iRight < 0)
    {
        return -1;
    }
    const auto LineAt = [&](int x, int iStep)
    {
        for (int i = 0; i < 4; ++i)
        {
            if (!kLine(rkShot.At(x + i * iStep, iLineY)))
            {
                return false;
            }
        }
        return true;
    };
    int iLineEnd = iLeft - 1;
    while (iLineEnd >= kBox.x + 3 && !LineAt(iLineEnd, -1))
    {
        --iLineEnd;
    }
    int iLineStart = iRight + 1;
    while (iLineStart < kBox.x + kBox.w - 3 && !LineAt(iLineStart, 1))
    {
        ++iLineStart;
    }
    if (iLineEnd < kBox.x + 3 || iLineStart >= kBox.x + kBox.w - 3)
    {
        return -1;
    }
    return std::min(iLeft - iLineEnd - 1, iLineStart - iRight - 1);
}

// A page button of the demo is lit while its page is open: the middle of its pill, left of
// the label, shows the buttons' lit colour.
inline bool DemoPageButtonLit(const Screenshot_t& rkShot, const Rect_t& kButton)
{
    const int iLit = CountNear(rkShot, kButton.x + 6, kButton.y + 6, kButton.x + 14,
                               kButton.y + kButton.h - 6, 0x7FB2E5u, 8);
    return iLit > 8 * (kButton.h - 12) / 2;
}

inline bool CX11Run::Handled(CXTestPlayer& rkPlayer)
{
    // Three seconds at most, and a twentieth of the window may change: a page may play
    // on for ever, where a transition moves it all.
    Screenshot_t kFrame;
    GrabUntil(rkPlayer, kFrame, AtRest({0, 0, 800, 480}, 800 * 480 / 20), 3000);
    return !Shoot(rkPlayer, 300).empty();
}

// The window read until it fulfils the condition (none: any) with the box at rest, and
// the box still so after the program has handled two screenshot keys: a busy machine may
// hold a frame of a move for many reads, but not through two passes of the program's
// loop, which run the due steps of its animations before drawing. A glide's steps of less
// than a pixel leave the window as it was through both: such a move needs a condition that
// sees where it ends. False when that does not come.
inline bool GrabAtRest(CXTestPlayer& rkPlayer, Screenshot_t& rkShot, const Rect_t& kBox,
                       const std::function<bool(const Screenshot_t&)>& kCondition = nullptr)
{
    for (int iTry = 0; iTry < 10; ++iTry)
    {
        const auto kRest = AtRest(kBox);
        if (!GrabUntil(rkPlayer, rkShot,
                       [&](const Screenshot_t& rkNow)
                       { return kRest(rkNow) && (!kCondition || kCondition(rkNow)); }))
        {
            return false;
        }
        // The second key's shot shows the frame drawn after the first key's pass.
        Screenshot_t kLater;
        if (rkPlayer.m_kShoot(300).empty() || !kLater.Load(rkPlayer.m_kShoot(300)))
        {
            return false;
        }
        if (kLater.m_iWidth == rkShot.m_iWidth && Differing(kLater, rkShot, kBox) == 0)
        {
            return true;
        }
    }
    return false;
}
} // namespace demotest
