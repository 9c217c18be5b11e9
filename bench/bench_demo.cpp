// The program on SDL's dummy drivers: start-up to the first presented frame of the demo
// and of a dialog of 500 objects, beside a bare SDL program that opens the same window,
// renderer and audio and presents one frame (teardown not timed on either side); a full
// redraw of the demo beside cairo drawing the same scene into an image surface: every
// fill, line, frame, curve, picture (turned, masked or tiled) and glyph that the redraw drew,
// recorded once and replayed, with both frames checked to agree.
// Run with SDL_VIDEODRIVER unset: it sets dummy.
#include "core/CGUI.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIResourceFileHandler.h"
#include "core/CGUICompositeObject.h"
#include "core/CGUIStreamWriterXML.h"
#include "runtime/CMyGUI.h"
#include "runtime/CTamselGUI.h"
#include "runtime/CTamselStartup.h"
#include "runtime/ExampleControl.h"
#include "zt/Zt_MemoryFile.h"

#include "BenchBeside.h"
#include "decoders/Ruzo.h"
#include "graphics/core/Vorb_Bitmap.h"
#include "resources/CGUIImageData.h"
#include "core/CGUIEventHandler.h"
#include "wrappers/sdl2/CGfxEnvSDL2.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The grid has 25 columns, so 500 objects make 20 rows. With steps of 19 and 16 pixels the last
// one starts at (456, 304) and ends at (474, 319), just inside the 480 by 320 dialog. A larger
// number would need a larger dialog or smaller steps.
const unsigned int cuiDialogObjects = 500;

void UseDummyDrivers()
{
    // The last argument of 1 overwrites a value already in the environment. SDL reads these
    // variables when it initialises video and audio, so this has to come before the program or the
    // bare SDL side starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A directory with a configuration and a dialog of ExampleControls in a grid.
const std::string& LargeDialogDir()
{
    // Kept for the life of the process: the benchmark asks for the directory twice per call, and
    // the library may call the benchmark more than once. Later calls return the same path without
    // writing the files again.
    static std::string s_kDir;
    if (!s_kDir.empty())
    {
        return s_kDir;
    }
    // mkdtemp writes the chosen name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char acTemplate[] = "/tmp/tamsel_bench_demo_XXXXXX";
    s_kDir = mkdtemp(acTemplate);
    std::vector<unsigned char> kBuffer(4u << 20);
    unsigned int uiSize = 0;
    {
        // The dialog, the memory file and the writer live only in this block. What outlasts it are
        // the bytes in kBuffer and their number in uiSize, which is why both are declared outside.
        CGUICompositeObject kDialog(nullptr, 0, 0, 480, 320, ObjectHandle_t(1));
        for (unsigned int i = 0; i < cuiDialogObjects; ++i)
        {
            // The product wraps at 32 bits and the shift leaves 24 of them, so the colour varies
            // from object to object while the alpha byte stays 0xFF. For i = 1 the product is
            // 0x9E3779B1 and the colour 0xFF9E3779. Handles run from 2 to 501, as the dialog has
            // 1.
            new ExampleControl(&kDialog, static_cast<float>((i % 25) * 19), static_cast<float>((i / 25) * 16),
                               18, 15, 0xFF000000u | (i * 2654435761u >> 8), 0xFF202020u, 1.0f,
                               ObjectHandle_t(i + 2));
        }
        Zt_MemoryFile kFile(kBuffer.data(), static_cast<unsigned int>(kBuffer.size()), 2);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kFile);
        kDialog.WriteToStream(true);
        // The write position after streaming is the length of the XML. The rest of the 4 MiB
        // buffer is unused and must not reach the file.
        uiSize = kFile.GetPosition();
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a start-up can read it. The dialog's XML is wrapped in the root element and version
    // that are written by hand here.
    std::ofstream(s_kDir + "/D.xml") << "<Dialog>\n<FileVersion>1</FileVersion>\n"
                                     << std::string(kBuffer.begin(), kBuffer.begin() + uiSize)
                                     << "</Dialog>\n";
    std::ifstream kDemoConfig(TAMSEL_DEMO_CONFIG);
    std::string kConfig((std::istreambuf_iterator<char>(kDemoConfig)), std::istreambuf_iterator<char>());
    // Each entry is an opening tag, the value to remove and the "<" of the closing tag. That last
    // character makes the whole value match, so a longer value that merely begins with the same
    // letters is left alone.
    for (const char* pcTag : {"<Images>I<", "<Fonts>F<", "<GeneralResources>G<", "<DataPool>datapool<",
                              "<Properties>P<", "<Language>demo<"})
    {
        const std::string kTag(pcTag);
        const size_t uiAt = kConfig.find(kTag);
        if (uiAt != std::string::npos)
        {
            const size_t uiOpenEnd = kTag.find('>') + 1;
            // Erases just the value between the tags. For "<Images>I<" the opening tag ends at 8
            // and the size is 10, so one character goes and "<Images><" stays; for
            // "<DataPool>datapool<" it is eight characters from position 10.
            kConfig.erase(uiAt + uiOpenEnd, kTag.size() - uiOpenEnd - 1);
        }
    }
    std::ofstream(s_kDir + "/TamselConfig.xml") << kConfig;
    return s_kDir;
}

// A steady clock never runs backwards, so a change of the system time during a run cannot distort
// a difference between two points.
typedef std::chrono::steady_clock Clock;

double SecondsSince(const Clock::time_point& kStart)
{
    return std::chrono::duration<double>(Clock::now() - kStart).count();
}

// One pass of the loop without its wait for input: an event is already there.
void RunPass(CMyGUI& rkRoot)
{
    // Zeroing the event first gives the fields that are not set here a defined value. The position
    // is fixed, so repeated passes report the pointer at the same place.
    SDL_Event kEvent{};
    kEvent.type = SDL_MOUSEMOTION;
    kEvent.motion.windowID = 1;
    kEvent.motion.x = 470;
    kEvent.motion.y = 310;
    SDL_PushEvent(&kEvent);
    rkRoot.RunOnce();
}

// One drawing call of the graphics wrapper, as cairo replays it.
struct DrawOp
{
    enum Kind_t
    {
        CLIP,
        FILL,
        LINE,
        FRAME,
        ELLIPSE,
        ARC,
        RING,
        POLYGON,
        IMAGE,
        TILES,
        GLYPH
    } eKind;
    // Two corners, x1, y1, x2, y2, and not a position with a size. Glyphs use just the first
    // corner and polygons none of it; their extent is in auiSource and kPoints.
    float afBox[4];
    unsigned int uiColor;
    float fLineWidth;
    // For a CLIP this says whether the rectangle was valid; for ellipses, curves and polygons it
    // chooses between filling and stroking.
    bool bFilled;
    // Arcs and rings: start, end and rotation in degrees, and the ring's width.
    float afAngles[3];
    float fRingWidth;
    // Images: the picture, its source part (tiles: columns and rows), the blit's alpha, its angle in
    // degrees and its pivot as a share of the destination; glyphs: their coverage.
    int iImage;
    unsigned int auiSource[4];
    unsigned char ucAlpha;
    float fAngle;
    float afPivot[2];
    // Index into the recorder's m_kGlyphs, and equally into the scene's list of glyph surfaces,
    // which keeps the same order.
    size_t uiGlyph;
    // Polygon corners as alternating x and y, so a triangle has six entries.
    std::vector<float> kPoints;
};

// The pixel back end, noting what it draws while recording.
class CRecordingGfxWrap : public CGfxWrapVorb
{
public:
    using CGfxWrapVorb::CGfxWrapVorb;

    void SetCliprect(const CGUIRect& kRect) override
    {
        // Clips are recorded in line with the drawing calls because each one governs the
        // operations after it. The validity goes into bFilled, and the replay takes an invalid
        // rectangle as no clip at all.
        CGfxWrapVorb::SetCliprect(kRect);
        if (m_bRecording)
        {
            DrawOp kOp = Op(DrawOp::CLIP, kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2);
            kOp.bFilled = kRect.m_bValid;
            m_kOps.push_back(kOp);
        }
    }
    void FilledRectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        // The pattern of most overrides here: the real back end draws first, recording or not, so
        // the frame on screen stays the program's own. Note then drops the operation unless
        // recording is on.
        CGfxWrapVorb::FilledRectImpl(fX1, fY1, fX2, fY2);
        Note(Op(DrawOp::FILL, fX1, fY1, fX2, fY2));
    }
    void LineImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        CGfxWrapVorb::LineImpl(fX1, fY1, fX2, fY2);
        Note(Op(DrawOp::LINE, fX1, fY1, fX2, fY2));
    }
    // One frame, not the four lines it is drawn with.
    void RectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        Note(Op(DrawOp::FRAME, fX1, fY1, fX2, fY2));
        // The back end draws the frame through LineImpl, which is overridden above, so without
        // this pause the replay would hold the frame and its lines too. The earlier state is put
        // back instead of plain true, so that a frame drawn while not recording does not switch
        // recording on.
        const bool bRecording = m_bRecording;
        m_bRecording = false;
        CGfxWrapVorb::RectImpl(fX1, fY1, fX2, fY2);
        m_bRecording = bRecording;
    }
    void EllipseImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                     const bool& bFilled) override
    {
        CGfxWrapVorb::EllipseImpl(fX1, fY1, fX2, fY2, bFilled);
        DrawOp kOp = Op(DrawOp::ELLIPSE, fX1, fY1, fX2, fY2);
        kOp.bFilled = bFilled;
        Note(kOp);
    }
    void ArcImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                 const float& fStartAngle, const float& fEndAngle, const float& fRotation,
                 const bool& bFilled) override
    {
        CGfxWrapVorb::ArcImpl(fX1, fY1, fX2, fY2, fStartAngle, fEndAngle, fRotation, bFilled);
        Note(Curve(DrawOp::ARC, fX1, fY1, fX2, fY2, 0.0f, fStartAngle, fEndAngle, fRotation, bFilled));
    }
    void RingImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                  const float& fRingWidth, const float& fStartAngle, const float& fEndAngle,
                  const float& fRotation, const bool& bFilled) override
    {
        CGfxWrapVorb::RingImpl(fX1, fY1, fX2, fY2, fRingWidth, fStartAngle, fEndAngle, fRotation, bFilled);
        Note(Curve(DrawOp::RING, fX1, fY1, fX2, fY2, fRingWidth, fStartAngle, fEndAngle, fRotation, bFilled));
    }
    void PolygonImpl(float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled) override
    {
        CGfxWrapVorb::PolygonImpl(pfCoordinates, uiFloatCount, bFilled);
        DrawOp kOp = Op(DrawOp::POLYGON, 0, 0, 0, 0);
        // The coordinates are copied, since the array is the caller's and the replay runs long
        // after this call. The count is of floats, not of points.
        kOp.kPoints.assign(pfCoordinates, pfCoordinates + uiFloatCount);
        kOp.bFilled = bFilled;
        Note(kOp);
    }
    void BlitImgExtImpl(const ImageResource_t& eImage, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                        const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fDestX,
                        const float& fDestY, const float& fDestWidth, const float& fDestHeight,
                        const unsigned char& ucAlpha, const float& fAngle, const float& fPivotX,
                        const float& fPivotY) override
    {
        CGfxWrapVorb::BlitImgExtImpl(eImage, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, fDestX, fDestY,
                                     fDestWidth, fDestHeight, ucAlpha, fAngle, fPivotX, fPivotY);
        if (m_bRecording && ImageExists(eImage))
        {
            // The destination comes as position and size and is turned into two corners here.
            // Image recomputes the size from them.
            DrawOp kOp = Op(DrawOp::IMAGE, fDestX, fDestY, fDestX + fDestWidth, fDestY + fDestHeight);
            kOp.iImage = static_cast<int>(eImage);
            kOp.auiSource[0] = uiSrcX;
            kOp.auiSource[1] = uiSrcY;
            kOp.auiSource[2] = uiSrcWidth;
            kOp.auiSource[3] = uiSrcHeight;
            kOp.ucAlpha = ucAlpha;
            kOp.fAngle = fAngle;
            kOp.afPivot[0] = fPivotX;
            kOp.afPivot[1] = fPivotY;
            m_kOps.push_back(kOp);
            // Keeps a pointer to the loaded image, not its pixels, so a CCairoScene has to be
            // built while the resources are still loaded. The map holds an image once however
            // often it is drawn.
            m_kImages[kOp.iImage] = GetImage(eImage);
        }
    }
    // Tiles the back end drew in rows; those it leaves come back one by one as images.
    bool BlitImgTilesImpl(const ImageResource_t& eImage, int iX, int iY, unsigned int uiColumns,
                          unsigned int uiRows, unsigned char ucAlpha) override
    {
        // The result must be passed on unchanged: on false the caller draws the tiles singly, and
        // those calls are recorded as images. Noting tiles in that case too would replay the area
        // twice.
        const bool bDrawn = CGfxWrapVorb::BlitImgTilesImpl(eImage, iX, iY, uiColumns, uiRows, ucAlpha);
        if (bDrawn && m_bRecording && ImageExists(eImage))
        {
            // The box spans the whole tiled area: an image 16 pixels wide in 5 columns gives a
            // width of 80. The column and row counts take the places of source width and height.
            const float fWidth = static_cast<float>(GetImgWidthImpl(eImage) * uiColumns);
            const float fHeight = static_cast<float>(GetImgHeightImpl(eImage) * uiRows);
            DrawOp kOp = Op(DrawOp::TILES, float(iX), float(iY), float(iX) + fWidth, float(iY) + fHeight);
            kOp.iImage = static_cast<int>(eImage);
            kOp.auiSource[2] = uiColumns;
            kOp.auiSource[3] = uiRows;
            kOp.ucAlpha = ucAlpha;
            m_kOps.push_back(kOp);
            m_kImages[kOp.iImage] = GetImage(eImage);
        }
        return bDrawn;
    }
    void BlitImgExtImpl(const CGUIImageData& kGlyph, const float& fX, const float& fY) override
    {
        CGfxWrapVorb::BlitImgExtImpl(kGlyph, fX, fY);
        if (m_bRecording && kGlyph.GetData() != nullptr)
        {
            // The glyph is placed on whole pixels for the replay, rounding down: 10.7 becomes 10
            // and -0.3 becomes -1.
            DrawOp kOp = Op(DrawOp::GLYPH, std::floor(fX), std::floor(fY), 0, 0);
            kOp.auiSource[2] = kGlyph.GetWidth();
            kOp.auiSource[3] = kGlyph.GetHeight();
            // Taken before the append below, so it is the index that the new entry will get.
            // Swapping the two steps would make every glyph point one past its own bytes.
            kOp.uiGlyph = m_kGlyphs.size();
            // One coverage byte per pixel, with rows packed without padding. The copy frees the
            // replay from the lifetime of the glyph object.
            m_kGlyphs.emplace_back(kGlyph.GetData(),
                                   kGlyph.GetData() + kGlyph.GetWidth() * kGlyph.GetHeight());
            m_kOps.push_back(kOp);
        }
    }

    // Switched on by FullRedraw for exactly one pass. While it is off, the wrapper only draws and
    // the lists below do not grow.
    bool m_bRecording = false;
    std::vector<DrawOp> m_kOps;
    std::map<int, Ruzo_Bitmap*> m_kImages;
    std::vector<std::vector<unsigned char>> m_kGlyphs;

private:
    DrawOp Op(DrawOp::Kind_t eKind, float fX1, float fY1, float fX2, float fY2) const
    {
        // Fields that the kind of operation does not use are zero. Colour and line width are taken
        // from the wrapper at the time of the call, so each operation stands alone and the replay
        // need not track changes of state.
        DrawOp kOp{};
        kOp.eKind = eKind;
        kOp.afBox[0] = fX1;
        kOp.afBox[1] = fY1;
        kOp.afBox[2] = fX2;
        kOp.afBox[3] = fY2;
        kOp.uiColor = GetForegroundColor();
        kOp.fLineWidth = GetLineWidth();
        return kOp;
    }
    DrawOp Curve(DrawOp::Kind_t eKind, float fX1, float fY1, float fX2, float fY2, float fRingWidth,
                 float fStartAngle, float fEndAngle, float fRotation, bool bFilled) const
    {
        DrawOp kOp = Op(eKind, fX1, fY1, fX2, fY2);
        kOp.fRingWidth = fRingWidth;
        kOp.afAngles[0] = fStartAngle;
        kOp.afAngles[1] = fEndAngle;
        kOp.afAngles[2] = fRotation;
        kOp.bFilled = bFilled;
        return kOp;
    }
    void Note(const DrawOp& rkOp)
    {
        if (m_bRecording)
        {
            m_kOps.push_back(rkOp);
        }
    }
};

// What the program does up to its first frame; the teardown is separate.
class CStartup : public NTamsel::CTamselStartup
{
public:
    // The list is taken by value because the program name is put in front of it, in the place it
    // has in an ordinary argument list. The converted strings are local and last until the
    // configuration is loaded.
    bool Configure(std::vector<std::string> kArguments)
    {
        kArguments.insert(kArguments.begin(), "Tamsel");
        std::vector<Zt_String> kStrings;
        for (const std::string& rkArgument : kArguments)
        {
            kStrings.push_back(Zt_String(rkArgument.c_str()));
        }
        ProcessCommandLine(static_cast<unsigned int>(kStrings.size()), kStrings.data());
        return LoadConfiguration();
    }
    bool Start(const std::vector<std::string>& kArguments)
    {
        // The wrappers depend on the configuration, so it is loaded first. On false no wrapper has
        // been constructed, and callers leave without calling Stop.
        if (!Configure(kArguments))
        {
            return false;
        }
        ConstructWrapperClasses();
        NTamsel::CTamselGUI::SetConfigurator(GetRuntimeConfig());
        return true;
    }
    // Puts the recording back end in the place of the one the start made, before anything is loaded.
    CRecordingGfxWrap* RecordDrawing()
    {
        // The graphics environment is kept and handed to the new wrapper; just the wrapper on top
        // of it is exchanged. Its address must be fetched before the old wrapper goes. Call this
        // after Start and before MakeRoot. FullRedraw uses the returned pointer but does not
        // delete it.
        CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
        CGfxEnv* pkEnv = &rkRegistry.GetGfxEnv();
        rkRegistry.GetGfxWrap().DeInit();
        rkRegistry.DeleteGfxWrap();
        CRecordingGfxWrap* pkWrap = new CRecordingGfxWrap(pkEnv);
        pkWrap->CreateScreen();
        return pkWrap;
    }
    std::unique_ptr<CMyGUI> MakeRoot()
    {
        // Needs a successful Start, since the size comes from the loaded configuration. The caller
        // owns the root and must destroy it before Stop takes the wrappers away.
        return std::unique_ptr<CMyGUI>(new CMyGUI(0.0f, 0.0f, static_cast<float>(GetScreenWidth()),
                                                  static_cast<float>(GetScreenHeight()), ObjectHandle_t(0)));
    }
    void Stop()
    {
        // Wrappers go first, then the resource file is unloaded, so that the next start in the
        // same process begins from a closed file.
        DestructWrapperClasses();
        CGUIComponentManager::GetInstance().GetResourceFileHandler().UnloadResourceFile();
    }
};

// The window size that the arguments' configuration asks for.
bool WindowSize(const std::vector<std::string>& kArguments, int& riWidth, int& riHeight)
{
    // Loads the configuration without constructing wrappers, so nothing but the resource file has
    // to be undone. The bare SDL side needs the size before either side has been timed. On false
    // the two outputs keep their old values.
    CStartup kRuntime;
    if (!kRuntime.Configure(kArguments))
    {
        return false;
    }
    riWidth = kRuntime.GetScreenWidth();
    riHeight = kRuntime.GetScreenHeight();
    CGUIComponentManager::GetInstance().GetResourceFileHandler().UnloadResourceFile();
    return true;
}

// Runs the body in the directory on SDL's dummy drivers, then goes back.
void InDirectory(benchmark::State& rkState, const char* pcDir, const std::function<void()>& kBody)
{
    UseDummyDrivers();
    char acOld[4096];
    // The old directory is read before the change, as it could not be found out afterwards. If
    // either call fails the body does not run and the benchmark is marked as skipped.
    if (getcwd(acOld, sizeof(acOld)) == nullptr || chdir(pcDir) != 0)
    {
        rkState.SkipWithError("no working directory");
        return;
    }
    kBody();
    if (chdir(acOld) != 0)
    {
        rkState.SkipWithError("could not go back");
    }
}

// The demo started as the program starts it, handed to the body, then stopped.
void WithDemo(benchmark::State& rkState, const std::function<void(CStartup&)>& kBody)
{
    InDirectory(rkState, "/tmp",
                [&]()
                {
                    CStartup kRuntime;
                    // The working directory is already /tmp here, so a relative resource path
                    // would be resolved from there. A failed start returns without Stop, as there
                    // are no wrappers to destroy.
                    if (!kRuntime.Start({"--resourcefile", TAMSEL_DEMO_RES}))
                    {
                        rkState.SkipWithError("start-up failed");
                        return;
                    }
                    // The body has to destroy its root before it returns, which a local unique_ptr
                    // does on every path, because Stop follows at once.
                    kBody(kRuntime);
                    kRuntime.Stop();
                });
}

// Start-up to the first frame beside the bare SDL program with the same window and audio, in the
// working directory.
void StartBesideBareSDL(benchmark::State& rkState, const std::vector<std::string>& kArguments)
{
    int iWidth = 0;
    int iHeight = 0;
    // Shared by both lambdas below. They cannot leave the timing loop on an error, so they record
    // it here and the benchmark is marked as skipped at the end.
    bool bFailed = !WindowSize(kArguments, iWidth, iHeight);
    // Where the program's time goes: configuration and back ends, the root with its dialog, the first pass.
    // The first, untimed start warms the caches and is left out of them as well.
    double adPhases[3] = {0.0, 0.0, 0.0};
    unsigned uiStarts = 0;
    const auto Program = [&]()
    {
        const Clock::time_point kStart = Clock::now();
        CStartup kRuntime;
        if (!kRuntime.Start(kArguments))
        {
            bFailed = true;
            return 0.0;
        }
        const double dStarted = SecondsSince(kStart);
        std::unique_ptr<CMyGUI> pkRoot = kRuntime.MakeRoot();
        const double dRooted = SecondsSince(kStart);
        RunPass(*pkRoot);
        const double dSeconds = SecondsSince(kStart);
        // The three points are all measured from kStart, so the phases are differences. With 30,
        // 70 and 100 ms the sums grow by 30, 40 and 30, which together are the whole start.
        if (uiStarts++ > 0)
        {
            adPhases[0] += dStarted;
            adPhases[1] += dRooted - dStarted;
            adPhases[2] += dSeconds - dRooted;
        }
        // Comes after dSeconds is taken, so teardown is not part of the result. The root goes
        // before the wrappers it draws with.
        pkRoot.reset();
        kRuntime.Stop();
        return dSeconds;
    };
    const auto BareSDL = [&]()
    {
        const Clock::time_point kStart = Clock::now();
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
        // Mix_OpenAudio returns 0 on success. The result is remembered because the device may be
        // closed only if it was opened.
        const bool bAudio = Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) == 0;
        // The window and renderer as the program makes them, and one frame presented through the renderer.
        SDL_Window* pkWindow = SDL_CreateWindow("", 0, 0, iWidth, iHeight, 0);
        SDL_Renderer* pkRenderer =
            pkWindow != nullptr ? SDL_CreateRenderer(pkWindow, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
        if (pkRenderer != nullptr && bAudio)
        {
            // The same colour, 0x336699, that QuietSpot looks for as the demo's background.
            SDL_SetRenderDrawColor(pkRenderer, 0x33, 0x66, 0x99, 0xFF);
            SDL_RenderClear(pkRenderer);
            SDL_RenderPresent(pkRenderer);
        }
        else
        {
            bFailed = true;
        }
        // The time ends with the presented frame. What follows undoes the set-up in reverse order,
        // and SDL_Quit makes the next run on either side initialise SDL afresh.
        const double dSeconds = SecondsSince(kStart);
        if (bAudio)
        {
            Mix_CloseAudio();
        }
        if (pkRenderer != nullptr)
        {
            SDL_DestroyRenderer(pkRenderer);
        }
        if (pkWindow != nullptr)
        {
            SDL_DestroyWindow(pkWindow);
        }
        SDL_Quit();
        return dSeconds;
    };
    if (!bFailed)
    {
        const BesideSeconds kSeconds = TimeBeside(rkState, Program, BareSDL);
        // Start-up time over bare SDL's, so above 1 means that the program takes longer. vs_cairo
        // in FullRedraw is the other way round.
        rkState.counters["vs_bare_sdl"] = kSeconds.ours / kSeconds.reference;
        const char* apcPhases[] = {"start_ms", "root_ms", "first_pass_ms"};
        for (int i = 0; i < 3; ++i)
        {
            // Turns the summed seconds into mean milliseconds per start. This holds as long as
            // steps counts the same starts that adPhases sums, so a change to the warm-up must be
            // made in both places.
            rkState.counters[apcPhases[i]] = adPhases[i] * 1e3 / kSeconds.steps;
        }
    }
    // Checked after the timing and not in an else branch, because either side may have failed
    // while it was being timed.
    if (bFailed)
    {
        rkState.SkipWithError("start-up failed");
    }
}

void StartToFirstFrame(benchmark::State& rkState, const std::vector<std::string>& kArguments,
                       const char* pcDir)
{
    InDirectory(rkState, pcDir, [&]() { StartBesideBareSDL(rkState, kArguments); });
}

// First: once a resource file was in use, the handler looks only into containers.
void BM_StartToFirstFrame_500Objects(benchmark::State& rkState)
{
    // The directory is built while these arguments are evaluated, which is before the working
    // directory changes and before any timing. The pointer stays valid because the string behind
    // it is static.
    StartToFirstFrame(rkState, {"--config", LargeDialogDir() + "/TamselConfig.xml"},
                      LargeDialogDir().c_str());
}
// Benchmarks run in the order of their registration, so this line has to stay above those that use
// the demo's resource file.
BENCHMARK(BM_StartToFirstFrame_500Objects)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame_Demo(benchmark::State& rkState)
{
    StartToFirstFrame(rkState, {"--resourcefile", TAMSEL_DEMO_RES}, "/tmp");
}
BENCHMARK(BM_StartToFirstFrame_Demo)->UseManualTime()->Unit(benchmark::kMillisecond);

// The recorded scene as cairo draws it: pictures and glyphs made into cairo surfaces once.
class CCairoScene
{
public:
    // The operations are copied and the pictures and glyphs converted here, so that Draw times
    // drawing alone and later passes of the recorder cannot change the scene. The scene owns its
    // surfaces through raw pointers: use it in place and do not copy it.
    CCairoScene(const CRecordingGfxWrap& rkRecord, int iWidth, int iHeight) : m_kOps(rkRecord.m_kOps)
    {
        m_pkScreen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iWidth, iHeight);
        m_pkCairo = cairo_create(m_pkScreen);
        for (const auto& rkImage : rkRecord.m_kImages)
        {
            m_kImages[rkImage.first] = Picture(*rkImage.second);
        }
        // A glyph's bytes do not tell its width and height; those are in its GLYPH operation. So
        // the list first gets one empty slot per glyph, and the loop below fills each through
        // uiGlyph. The recorder adds bytes and operation together, so no slot stays empty.
        for (const std::vector<unsigned char>& rkGlyph : rkRecord.m_kGlyphs)
        {
            m_kGlyphs.push_back(nullptr);
            (void)rkGlyph;
        }
        for (const DrawOp& rkOp : m_kOps)
        {
            if (rkOp.eKind == DrawOp::GLYPH)
            {
                m_kGlyphs[rkOp.uiGlyph] =
                    Coverage(rkRecord.m_kGlyphs[rkOp.uiGlyph], rkOp.auiSource[2], rkOp.auiSource[3]);
            }
        }
    }
    ~CCairoScene()
    {
        cairo_destroy(m_pkCairo);
        cairo_surface_destroy(m_pkScreen);
        for (const auto& rkImage : m_kImages)
        {
            cairo_surface_destroy(rkImage.second);
        }
        for (cairo_surface_t* pkGlyph : m_kGlyphs)
        {
            cairo_surface_destroy(pkGlyph);
        }
    }

    void Draw()
    {
        cairo_t* pkCairo = m_pkCairo;
        // The context lives from one Draw to the next, and the last clip of the previous frame
        // would still hold. The surface is not cleared: a pixel that no operation covers keeps
        // what it had, which at first is zero.
        cairo_reset_clip(pkCairo);
        for (const DrawOp& rkOp : m_kOps)
        {
            const float* pfBox = rkOp.afBox;
            switch (rkOp.eKind)
            {
            case DrawOp::CLIP:
                // cairo_clip can only narrow the current clip. Without the reset, a clip from 0 to
                // 100 followed by one from 200 to 300 would leave nothing visible.
                cairo_reset_clip(pkCairo);
                if (rkOp.bFilled)
                {
                    cairo_rectangle(pkCairo, pfBox[0], pfBox[1], pfBox[2] - pfBox[0], pfBox[3] - pfBox[1]);
                    cairo_clip(pkCairo);
                }
                break;
            case DrawOp::FILL:
                Color(rkOp.uiColor);
                // The second corner is exclusive: a box from 10 to 30 fills 20 pixels, 10 to 29.
                cairo_rectangle(pkCairo, pfBox[0], pfBox[1], pfBox[2] - pfBox[0], pfBox[3] - pfBox[1]);
                cairo_fill(pkCairo);
                break;
            case DrawOp::LINE:
                // From the centre of the first pixel to that of the last, both drawn whole.
                Color(rkOp.uiColor);
                cairo_set_line_width(pkCairo, rkOp.fLineWidth);
                // A square cap adds half the line width at each end. A line from 10 to 14 of width
                // 1 runs from 10.5 to 14.5 and so paints 10 to 15, which is five whole pixels.
                cairo_set_line_cap(pkCairo, CAIRO_LINE_CAP_SQUARE);
                cairo_move_to(pkCairo, pfBox[0] + 0.5, pfBox[1] + 0.5);
                cairo_line_to(pkCairo, pfBox[2] + 0.5, pfBox[3] + 0.5);
                cairo_stroke(pkCairo);
                // The cap belongs to the context and would otherwise also lengthen the open ends
                // of later strokes.
                cairo_set_line_cap(pkCairo, CAIRO_LINE_CAP_BUTT);
                break;
            case DrawOp::FRAME:
                // Through the centres of the outermost pixels, as the back end's four lines run.
                Color(rkOp.uiColor);
                cairo_set_line_width(pkCairo, rkOp.fLineWidth);
                // With a box from 10 to 20 and a line width of 1, the path runs from 10.5 to 19.5
                // and the stroke covers 10 to 20 exactly, staying inside the box.
                cairo_rectangle(pkCairo, pfBox[0] + 0.5, pfBox[1] + 0.5, pfBox[2] - pfBox[0] - 1,
                                pfBox[3] - pfBox[1] - 1);
                cairo_stroke(pkCairo);
                break;
            case DrawOp::ELLIPSE:
                Color(rkOp.uiColor);
                cairo_save(pkCairo);
                cairo_translate(pkCairo, (pfBox[0] + pfBox[2]) / 2, (pfBox[1] + pfBox[3]) / 2);
                // Scales a unit circle to the box: 10 to 50 across gives a radius of 20. The lower
                // bound of 0.5 keeps an empty box from producing a zero scale, which cairo treats
                // as an invalid matrix and which would stop all further drawing on the context.
                cairo_scale(pkCairo, std::max(0.5f, (pfBox[2] - pfBox[0]) / 2),
                            std::max(0.5f, (pfBox[3] - pfBox[1]) / 2));
                cairo_arc(pkCairo, 0, 0, 1, 0, 2 * M_PI);
                // The path survives the restore, but the scaling does not. Finish therefore
                // strokes with an even line width instead of one stretched with the ellipse.
                cairo_restore(pkCairo);
                Finish(rkOp);
                break;
            case DrawOp::ARC:
            case DrawOp::RING:
                Color(rkOp.uiColor);
                Curve(rkOp);
                Finish(rkOp);
                break;
            case DrawOp::POLYGON:
                Color(rkOp.uiColor);
                // An odd coordinate at the end is ignored. The path is empty here, as each fill or
                // stroke before it used its path up, so the first cairo_line_to acts as a move.
                for (size_t i = 0; i + 1 < rkOp.kPoints.size(); i += 2)
                {
                    cairo_line_to(pkCairo, rkOp.kPoints[i], rkOp.kPoints[i + 1]);
                }
                cairo_close_path(pkCairo);
                Finish(rkOp);
                break;
            case DrawOp::IMAGE:
                Image(rkOp);
                break;
            case DrawOp::TILES:
                Tiles(rkOp);
                break;
            case DrawOp::GLYPH:
                Color(rkOp.uiColor);
                // Paints the current colour through the glyph's coverage bytes, with the surface's
                // corner at the recorded whole pixel.
                cairo_mask_surface(pkCairo, m_kGlyphs[rkOp.uiGlyph], pfBox[0], pfBox[1]);
                break;
            }
        }
        // Pending drawing must be finished before the pixels are read directly, here and through
        // Pixels. The line below keeps the result in use, so the work cannot be optimised away.
        cairo_surface_flush(m_pkScreen);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(m_pkScreen));
    }

    // The replayed frame, drawn by Draw: 0xAARRGGBB words, premultiplied (the frame is opaque).
    const unsigned char* Pixels() const { return cairo_image_surface_get_data(m_pkScreen); }
    int Stride() const { return cairo_image_surface_get_stride(m_pkScreen); }

    size_t Turned() const
    {
        size_t uiCount = 0;
        for (const DrawOp& rkOp : m_kOps)
        {
            uiCount += rkOp.eKind == DrawOp::IMAGE && rkOp.fAngle != 0.0f ? 1 : 0;
        }
        return uiCount;
    }
    size_t Count(DrawOp::Kind_t eKind) const
    {
        size_t uiCount = 0;
        for (const DrawOp& rkOp : m_kOps)
        {
            uiCount += rkOp.eKind == eKind ? 1 : 0;
        }
        return uiCount;
    }

private:
    void Color(unsigned int uiColor)
    {
        // Colours are 0xAARRGGBB and cairo takes them unmultiplied here, unlike the pixels in
        // Picture. 0x80FF0000 gives red 1.0 at an alpha of 128 / 255, about 0.5.
        cairo_set_source_rgba(m_pkCairo, (uiColor >> 16 & 0xFF) / 255.0, (uiColor >> 8 & 0xFF) / 255.0,
                              (uiColor & 0xFF) / 255.0, (uiColor >> 24) / 255.0);
    }
    void Finish(const DrawOp& rkOp)
    {
        // Filling and stroking both clear the current path, so the next operation starts with an
        // empty one.
        if (rkOp.bFilled)
        {
            cairo_fill(m_pkCairo);
        }
        else
        {
            cairo_set_line_width(m_pkCairo, rkOp.fLineWidth);
            cairo_stroke(m_pkCairo);
        }
    }
    // The back end's outline: an ellipse in the box less a pixel, turned by the rotation, its angles
    // counter-clockwise on screen from the smaller; an arc closes at the centre, a ring along an inner
    // ellipse whose radii are less the width.
    void Curve(const DrawOp& rkOp)
    {
        const float* pfBox = rkOp.afBox;
        const double dRadiusX = std::fabs(pfBox[2] - 1 - pfBox[0]) / 2;
        const double dRadiusY = std::fabs(pfBox[3] - 1 - pfBox[1]) / 2;
        // Cairo's angles grow clockwise on screen because y points down, hence the minus signs.
        // From 0 to 90 degrees becomes 0 to -pi/2, drawn by cairo_arc_negative from the right up
        // to the top. As the smaller angle goes first, dLast is never above dFirst.
        const double dFirst = -std::min(rkOp.afAngles[0], rkOp.afAngles[1]) * M_PI / 180;
        const double dLast = -std::max(rkOp.afAngles[0], rkOp.afAngles[1]) * M_PI / 180;
        // A difference of whole turns, such as 0 to 360, makes a closed ellipse. Starting that at
        // the centre would add a spoke to the outline. A difference of zero counts as full too.
        const bool bFull = std::fmod(std::fabs(dLast - dFirst), 2 * M_PI) == 0;
        cairo_t* pkCairo = m_pkCairo;
        cairo_save(pkCairo);
        // The centre of the box less a pixel: for 10 to 31 the radius is 10 and the centre 20.
        // Taking the larger edge makes this work for swapped corners as well.
        cairo_translate(pkCairo, std::max(pfBox[0], pfBox[2] - 1) - dRadiusX,
                        std::max(pfBox[1], pfBox[3] - 1) - dRadiusY);
        cairo_rotate(pkCairo, rkOp.afAngles[2] * M_PI / 180);
        if (rkOp.eKind == DrawOp::ARC && !bFull)
        {
            cairo_move_to(pkCairo, 0, 0);
        }
        cairo_save(pkCairo);
        // The bounds keep the scale above zero for a box of one pixel. The inner save and restore
        // confine the scaling to the arc, so that the stroke is not distorted.
        cairo_scale(pkCairo, std::max(dRadiusX, 1e-3), std::max(dRadiusY, 1e-3));
        cairo_arc_negative(pkCairo, 0, 0, 1, dFirst, dLast);
        cairo_restore(pkCairo);
        if (rkOp.eKind == DrawOp::RING)
        {
            cairo_save(pkCairo);
            // The inner ellipse runs back from the last angle to the first, and cairo joins it to
            // the end of the outer one with a line. The opposite direction leaves the middle open
            // when a full ring is filled. A ring width of 12 on a radius of 10 gives the bound of
            // 1e-3, not a negative scale.
            cairo_scale(pkCairo, std::max(dRadiusX - rkOp.fRingWidth, 1e-3),
                        std::max(dRadiusY - rkOp.fRingWidth, 1e-3));
            cairo_arc(pkCairo, 0, 0, 1, dLast, dFirst);
            cairo_restore(pkCairo);
        }
        cairo_close_path(pkCairo);
        cairo_restore(pkCairo);
    }
    // The image repeated over the tiles' area.
    void Tiles(const DrawOp& rkOp)
    {
        const auto kFound = m_kImages.find(rkOp.iImage);
        if (kFound == m_kImages.end())
        {
            return;
        }
        const float* pfBox = rkOp.afBox;
        cairo_save(m_pkCairo);
        cairo_set_source_surface(m_pkCairo, kFound->second, pfBox[0], pfBox[1]);
        // Acts on the pattern that cairo_set_source_surface has just created, so it must follow
        // that call. The pattern starts at the box's corner, which puts the first tile there, and
        // the restore below drops it again.
        cairo_pattern_set_extend(cairo_get_source(m_pkCairo), CAIRO_EXTEND_REPEAT);
        cairo_rectangle(m_pkCairo, pfBox[0], pfBox[1], pfBox[2] - pfBox[0], pfBox[3] - pfBox[1]);
        // The area is a clip and not a filled path because cairo applies an extra alpha only when
        // painting or masking.
        cairo_clip(m_pkCairo);
        cairo_paint_with_alpha(m_pkCairo, rkOp.ucAlpha / 255.0);
        cairo_restore(m_pkCairo);
    }
    // Upright, or turned about its pivot as the back end's turned blit does.
    void Image(const DrawOp& rkOp)
    {
        const auto kFound = m_kImages.find(rkOp.iImage);
        // An empty source part has nothing to draw and would make the scale below divide by zero.
        // An image that was not recorded is left out.
        if (kFound == m_kImages.end() || rkOp.auiSource[2] == 0 || rkOp.auiSource[3] == 0)
        {
            return;
        }
        const float* pfBox = rkOp.afBox;
        const double dWidth = pfBox[2] - pfBox[0];
        const double dHeight = pfBox[3] - pfBox[1];
        cairo_save(m_pkCairo);
        if (rkOp.fAngle != 0.0f)
        {
            const double dPivotX = rkOp.afPivot[0] * dWidth;
            const double dPivotY = rkOp.afPivot[1] * dHeight;
            // Read from the last call up: the picture is shifted so that its pivot is at the
            // origin, turned there, then moved to the pivot's place on screen. A width of 40 with
            // a share of 0.5 puts the pivot 20 pixels in.
            cairo_translate(m_pkCairo, pfBox[0] + dPivotX, pfBox[1] + dPivotY);
            cairo_rotate(m_pkCairo, rkOp.fAngle * M_PI / 180);
            cairo_translate(m_pkCairo, -dPivotX, -dPivotY);
        }
        else
        {
            cairo_translate(m_pkCairo, pfBox[0], pfBox[1]);
        }
        cairo_rectangle(m_pkCairo, 0, 0, dWidth, dHeight);
        // The clip is set in destination pixels, so before the scaling, and after the turn, so
        // that it turns with the picture. It keeps out the parts of the image beside the source
        // rectangle.
        cairo_clip(m_pkCairo);
        cairo_scale(m_pkCairo, dWidth / rkOp.auiSource[2], dHeight / rkOp.auiSource[3]);
        // The offset counts in source pixels, so the scale must already be in force. It puts the
        // source part's first pixel at the corner: a part 16 wide shown 32 wide has a scale of 2.
        cairo_set_source_surface(m_pkCairo, kFound->second, -static_cast<double>(rkOp.auiSource[0]),
                                 -static_cast<double>(rkOp.auiSource[1]));
        if (rkOp.ucAlpha == 255)
        {
            cairo_paint(m_pkCairo);
        }
        else
        {
            cairo_paint_with_alpha(m_pkCairo, rkOp.ucAlpha / 255.0);
        }
        cairo_restore(m_pkCairo);
    }
    // The picture's pixels, premultiplied: the alpha from its 8-bit mask where it has one, else from
    // its own pixels; a picture without either is opaque.
    static cairo_surface_t* Picture(Ruzo_Bitmap& rkImage)
    {
        Vorb_Bitmap* pkColor = rkImage.m_pkColor;
        // A mask of another type than A8 is ignored, as the loop below reads one byte per pixel
        // from it. The mask is indexed with the colour picture's coordinates and so must be at
        // least as large.
        Vorb_Bitmap* pkMask = rkImage.m_pkAlpha != nullptr && rkImage.m_pkAlpha->GetType() == VORB_TYPE_A8
                                  ? rkImage.m_pkAlpha
                                  : nullptr;
        const int iWidth = static_cast<int>(pkColor->GetWidth());
        const int iHeight = static_cast<int>(pkColor->GetHeight());
        const bool bAlpha = pkColor->GetType() == VORB_TYPE_ARGB32 || pkMask != nullptr;
        cairo_surface_t* pkSurface =
            cairo_image_surface_create(bAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, iWidth, iHeight);
        unsigned char* pucTarget = cairo_image_surface_get_data(pkSurface);
        const int iStride = cairo_image_surface_get_stride(pkSurface);
        const bool bReadable = bAlpha || pkColor->GetType() == VORB_TYPE_RGB32;
        const unsigned char* pucSource =
            bReadable ? static_cast<const unsigned char*>(pkColor->Lock()) : nullptr;
        const unsigned char* pucMask =
            pkMask != nullptr ? static_cast<const unsigned char*>(pkMask->Lock()) : nullptr;
        for (int y = 0; y < iHeight; ++y)
        {
            uint32_t* puiRow = reinterpret_cast<uint32_t*>(pucTarget + static_cast<size_t>(y) * iStride);
            for (int x = 0; x < iWidth; ++x)
            {
                // Opaque grey takes the place of pixels that cannot be read, so the picture still
                // covers its area in the replay.
                uint32_t uiPixel = 0xFF808080u;
                if (pucSource != nullptr)
                {
                    // Rows are found through the pitch, which may exceed the width times four.
                    // Copying the bytes avoids reading them through a pointer of another type.
                    std::memcpy(&uiPixel, pucSource + static_cast<size_t>(y) * pkColor->GetPitch() + x * 4u,
                                4);
                }
                uint32_t uiAlpha = bAlpha ? uiPixel >> 24 : 255u;
                if (pucMask != nullptr)
                {
                    uiAlpha = pucMask[static_cast<size_t>(y) * pkMask->GetPitch() + x];
                }
                // Cairo expects colour already multiplied by alpha; adding 127 rounds the division
                // to the nearest step. A channel of 200 at alpha 128 gives 25727 / 255 = 100, and
                // at alpha 255 a channel comes out unchanged.
                const auto Scale = [uiAlpha](uint32_t uiChannel)
                { return (uiChannel * uiAlpha + 127) / 255; };
                puiRow[x] = uiAlpha << 24 | Scale(uiPixel >> 16 & 0xFF) << 16 |
                            Scale(uiPixel >> 8 & 0xFF) << 8 | Scale(uiPixel & 0xFF);
            }
        }
        if (pucSource != nullptr)
        {
            pkColor->Unlock(0, 0, 0, 0);
        }
        if (pucMask != nullptr)
        {
            pkMask->Unlock(0, 0, 0, 0);
        }
        // Tells cairo that the pixels were written past it, so that it does not go on using
        // anything it has cached for the surface.
        cairo_surface_mark_dirty(pkSurface);
        return pkSurface;
    }
    static cairo_surface_t* Coverage(const std::vector<unsigned char>& rkBytes, unsigned int uiWidth,
                                     unsigned int uiHeight)
    {
        cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(uiWidth),
                                                                static_cast<int>(uiHeight));
        unsigned char* pucTarget = cairo_image_surface_get_data(pkSurface);
        const int iStride = cairo_image_surface_get_stride(pkSurface);
        for (unsigned int y = 0; y < uiHeight; ++y)
        {
            // Copied row by row, since the source is packed while cairo pads its rows: a glyph 5
            // pixels wide has a stride of 8 in an A8 surface.
            std::memcpy(pucTarget + static_cast<size_t>(y) * iStride, &rkBytes[y * uiWidth], uiWidth);
        }
        cairo_surface_mark_dirty(pkSurface);
        return pkSurface;
    }

    std::vector<DrawOp> m_kOps;
    cairo_surface_t* m_pkScreen = nullptr;
    cairo_t* m_pkCairo = nullptr;
    std::map<int, cairo_surface_t*> m_kImages;
    std::vector<cairo_surface_t*> m_kGlyphs;
};

// The share of the program's frame whose colour differs from the replayed frame's by more than the
// given amount in some channel.
double ShareDiffering(const CCairoScene& rkScene, int iWidth, int iHeight, int iAmount)
{
    // The cast is unchecked and relies on the program having started with the SDL environment.
    CGfxEnvSDL2& rkEnv = static_cast<CGfxEnvSDL2&>(CGUIComponentManager::GetInstance().GetGfxEnv());
    SDL_Surface* pkSurface = rkEnv.GetSurface();
    const unsigned char* pucOurs = static_cast<const unsigned char*>(rkEnv.GetFrameBuffers()[0]);
    // Frames that cannot be compared count as wholly different, so FullRedraw rejects them through
    // its ordinary limit.
    if (pkSurface == nullptr || pucOurs == nullptr || pkSurface->w != iWidth || pkSurface->h != iHeight)
    {
        return 1.0;
    }
    size_t uiDiffering = 0;
    for (int y = 0; y < iHeight; ++y)
    {
        for (int x = 0; x < iWidth; ++x)
        {
            uint32_t uiOurs = 0;
            uint32_t uiCairo = 0;
            std::memcpy(&uiOurs, pucOurs + static_cast<size_t>(y) * pkSurface->pitch + x * 4u, 4);
            std::memcpy(&uiCairo, rkScene.Pixels() + static_cast<size_t>(y) * rkScene.Stride() + x * 4u, 4);
            bool bDiffers = false;
            // Compares blue, green and red and leaves alpha out. With an amount of 16, channels of
            // 0x40 and 0x50 still agree, while 0x40 and 0x51 make the pixel count, once, however
            // many channels differ.
            for (unsigned int uiShift = 0; uiShift < 24; uiShift += 8)
            {
                bDiffers = bDiffers || std::abs(static_cast<int>(uiOurs >> uiShift & 0xFF) -
                                                static_cast<int>(uiCairo >> uiShift & 0xFF)) > iAmount;
            }
            uiDiffering += bDiffers ? 1 : 0;
        }
    }
    return static_cast<double>(uiDiffering) / (static_cast<double>(iWidth) * iHeight);
}

// The left button pressed at (x1, y1), moved to (x2, y2) and let go there, a pass after each.
void Drag(CMyGUI& rkRoot, int iX1, int iY1, int iX2, int iY2)
{
    const Uint32 auiTypes[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP};
    for (Uint32 uiType : auiTypes)
    {
        SDL_Event kEvent{};
        kEvent.type = uiType;
        // SDL_Event is a union, so just the member that belongs to the type is filled in. The
        // press carries the first point, the motion and the release the second.
        if (uiType == SDL_MOUSEMOTION)
        {
            kEvent.motion.windowID = 1;
            kEvent.motion.state = SDL_BUTTON_LMASK;
            kEvent.motion.x = iX2;
            kEvent.motion.y = iY2;
            kEvent.motion.xrel = iX2 - iX1;
            kEvent.motion.yrel = iY2 - iY1;
        }
        else
        {
            kEvent.button.windowID = 1;
            kEvent.button.button = SDL_BUTTON_LEFT;
            kEvent.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            kEvent.button.x = uiType == SDL_MOUSEBUTTONDOWN ? iX1 : iX2;
            kEvent.button.y = uiType == SDL_MOUSEBUTTONDOWN ? iY1 : iY2;
        }
        SDL_PushEvent(&kEvent);
        // A pass after each event lets the program react to the press before the motion arrives,
        // as it would with a real pointer.
        rkRoot.RunOnce();
    }
}

// A full redraw of the demo beside cairo drawing what that redraw drew, after the drags given as
// x1, y1, x2, y2 (a click where both points are one). The two frames must agree: at most 2 % of the pixels
// differ by more than 16 in a channel (the libraries smooth edges and round blends differently; a
// half-transparent shade blended at a wrong strength differs by 16 to 32 over a large area).
void FullRedraw(benchmark::State& rkState, const std::vector<int>& kDrags)
{
    WithDemo(rkState,
             [&rkState, &kDrags](CStartup& rkRuntime)
             {
                 // The recorder must be in place before the root exists, as the root's resources
                 // are loaded through the wrapper.
                 CRecordingGfxWrap* pkRecorder = rkRuntime.RecordDrawing();
                 std::unique_ptr<CMyGUI> pkRoot = rkRuntime.MakeRoot();
                 RunPass(*pkRoot);
                 // Takes four numbers at a time; a remainder of fewer than four is ignored.
                 for (size_t i = 0; i + 3 < kDrags.size(); i += 4)
                 {
                     Drag(*pkRoot, kDrags[i], kDrags[i + 1], kDrags[i + 2], kDrags[i + 3]);
                 }
                 RunPass(*pkRoot);
                 // Marks the whole area for redrawing, so that the recorded pass holds the full
                 // scene and not just what changed last. The pass above leaves what the drags
                 // still had to draw out of the recording.
                 pkRoot->InvalidateArea();
                 pkRecorder->m_bRecording = true;
                 RunPass(*pkRoot);
                 // Off before the timing starts, so the timed passes neither pay for recording nor
                 // add operations.
                 pkRecorder->m_bRecording = false;
                 const int iWidth = static_cast<int>(rkRuntime.GetScreenWidth());
                 const int iHeight = static_cast<int>(rkRuntime.GetScreenHeight());
                 CCairoScene kScene(*pkRecorder, iWidth, iHeight);
                 kScene.Draw();
                 // No pass may run between the recorded one and this comparison, because the frame
                 // buffer must still show the frame that the scene replays.
                 const double dDiffering = ShareDiffering(kScene, iWidth, iHeight, 16);
                 if (dDiffering > 0.02)
                 {
                     rkState.SkipWithError("cairo's frame differs from the redraw's");
                     return;
                 }
                 const BesideSeconds kSeconds = TimeBeside(
                     rkState,
                     [&pkRoot]()
                     {
                         // The program's side also pays for handling the event that RunPass
                         // pushes, while cairo's side is drawing alone.
                         pkRoot->InvalidateArea();
                         RunPass(*pkRoot);
                     },
                     [&kScene]() { kScene.Draw(); });
                 // Cairo's time over the program's, so above 1 means that the program is faster.
                 rkState.counters["vs_cairo"] = kSeconds.reference / kSeconds.ours;
                 rkState.counters["fills"] = static_cast<double>(kScene.Count(DrawOp::FILL));
                 rkState.counters["pictures"] = static_cast<double>(kScene.Count(DrawOp::IMAGE));
                 rkState.counters["glyphs"] = static_cast<double>(kScene.Count(DrawOp::GLYPH));
                 rkState.counters["frames"] = static_cast<double>(kScene.Count(DrawOp::FRAME));
                 rkState.counters["curves"] =
                     static_cast<double>(kScene.Count(DrawOp::ARC) + kScene.Count(DrawOp::RING));
                 rkState.counters["tiles"] = static_cast<double>(kScene.Count(DrawOp::TILES));
                 rkState.counters["turned"] = static_cast<double>(kScene.Turned());
                 rkState.counters["differing"] = dDiffering;
             });
}

// The first page.
void BM_FullRedraw_Demo(benchmark::State& rkState)
{
    FullRedraw(rkState, {});
}
BENCHMARK(BM_FullRedraw_Demo)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The knob's page over the first ("Knob" toggles it), its knob turned by a drag: a turned picture.
void BM_FullRedraw_DemoKnob(benchmark::State& rkState)
{
    // Two groups of four: a click at (761, 462), then a drag from (400, 220) to (440, 180).
    FullRedraw(rkState, {761, 462, 761, 462, 400, 220, 440, 180});
}
BENCHMARK(BM_FullRedraw_DemoKnob)->UseManualTime()->Unit(benchmark::kMicrosecond);
// A spot of the first frame that shows the background over a 9 x 9 block, so that a click there
// changes nothing; false when there is none.
bool QuietSpot(int& riX, int& riY)
{
    CGfxEnvSDL2& rkEnv = static_cast<CGfxEnvSDL2&>(CGUIComponentManager::GetInstance().GetGfxEnv());
    SDL_Surface* pkSurface = rkEnv.GetSurface();
    const unsigned char* pucPixels = static_cast<const unsigned char*>(rkEnv.GetFrameBuffers()[0]);
    if (pkSurface == nullptr || pucPixels == nullptr)
    {
        return false;
    }
    const auto Background = [&](int x, int y)
    {
        uint32_t uiPixel = 0;
        std::memcpy(&uiPixel, pucPixels + static_cast<size_t>(y) * pkSurface->pitch + x * 4u, 4);
        // The top byte is masked off, so the alpha in the frame buffer does not matter.
        return (uiPixel & 0xFFFFFFu) == 0x336699u;
    };
    // Searches from the bottom right corner in steps of 5. The margin of 10 keeps the block, which
    // reaches 4 pixels each way, inside the frame without further checks.
    for (int y = pkSurface->h - 10; y >= 10; y -= 5)
    {
        for (int x = pkSurface->w - 10; x >= 10; x -= 5)
        {
            bool bQuiet = true;
            for (int i = -4; i <= 4 && bQuiet; ++i)
            {
                for (int j = -4; j <= 4 && bQuiet; ++j)
                {
                    bQuiet = Background(x + i, y + j);
                }
            }
            if (bQuiet)
            {
                riX = x;
                riY = y;
                return true;
            }
        }
    }
    return false;
}

// A click pushed by another thread while the demo's loop waits for input, to the end of the pass
// that handled it (its frame presented); passes counts the loop's passes in between.
void ClicksToFrames(benchmark::State& rkState, CStartup& rkRuntime)
{
    std::unique_ptr<CMyGUI> pkRoot = rkRuntime.MakeRoot();
    RunPass(*pkRoot);
    int iX = 0;
    int iY = 0;
    if (!QuietSpot(iX, iY))
    {
        rkState.SkipWithError("no quiet spot on the first frame");
        return;
    }
    CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
    const auto Push = [](Uint32 uiType, int iAtX, int iAtY)
    {
        // Used by the second thread for the press and by the loop's own thread for the release;
        // SDL_PushEvent may be called from any thread.
        SDL_Event kEvent{};
        kEvent.type = uiType;
        kEvent.button.windowID = 1;
        kEvent.button.button = SDL_BUTTON_LEFT;
        kEvent.button.state = uiType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        kEvent.button.x = iAtX;
        kEvent.button.y = iAtY;
        SDL_PushEvent(&kEvent);
    };
    // Until the event handler has seen the pointer there.
    const auto PassesUntilAt = [&](int iAtX)
    {
        unsigned int uiX = 0;
        unsigned int uiY = 0;
        int iPasses = 0;
        do
        {
            // Runs at least one pass even if the pointer is already there. Both coordinates must
            // match, and passes that handle something else are counted too.
            pkRoot->RunOnce();
            ++iPasses;
            rkEvents.GetLastMousePos(uiX, uiY);
        } while (static_cast<int>(uiX) != iAtX || static_cast<int>(uiY) != iY);
        return iPasses;
    };
    double dPasses = 0.0;
    int iAtX = iX;
    for (auto _ : rkState)
    {
        // Another spot each time, so that the handler's last position tells this click.
        iAtX = iAtX == iX ? iX - 1 : iX;
        // Written by the second thread and read after the join, which is what makes the read well
        // defined without a lock.
        Clock::time_point kPushed;
        std::thread kUser(
            [&]()
            {
                // The pause gives this thread time to enter its wait for input, so that waking up
                // is part of the measurement. The clock is read after it and before the push.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                kPushed = Clock::now();
                Push(SDL_MOUSEBUTTONDOWN, iAtX, iY);
            });
        dPasses += PassesUntilAt(iAtX);
        // Taken before the join, so the end of the other thread is not counted as part of the
        // answer to the click.
        const Clock::time_point kShown = Clock::now();
        kUser.join();
        rkState.SetIterationTime(std::chrono::duration<double>(kShown - kPushed).count());
        // The release returns the button to its resting state for the next click. It is neither
        // timed nor counted, and as the pointer is already at this spot, the call below needs no
        // further movement.
        Push(SDL_MOUSEBUTTONUP, iAtX, iY);
        PassesUntilAt(iAtX);
    }
    // Mean number of passes per press; 1 means that the pass which woke up also handled the click.
    rkState.counters["passes"] = dPasses / static_cast<double>(rkState.iterations());
}

void BM_ClickToFrame_Demo(benchmark::State& rkState)
{
    WithDemo(rkState, [&rkState](CStartup& rkRuntime) { ClicksToFrames(rkState, rkRuntime); });
}
// The count is fixed because each iteration sleeps for 2 ms that are not in the reported time.
// Left to choose from that time, the library would run far more iterations: at 100 microseconds a
// click, half a second takes 5000 of them, and at least 10 seconds of sleep.
BENCHMARK(BM_ClickToFrame_Demo)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
} // namespace

BENCHMARK_MAIN();
