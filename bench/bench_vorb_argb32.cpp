// The unscaled ARGB32 operations over a 1920×1080 frame beside pixman. Each benchmark times one Vorb call
// and the matching pixman call within the same iteration, in alternating order, onto destinations of their
// own, and reports both rates in megapixels per second and their ratio (above 1: Vorb is faster). The
// reported time is both sides' together. The argument is the row level Vorb runs at (1 SSE2, 2 AVX2, where
// the processor has it).
//
// Content: sources of uniformly random bytes (random alpha, random coverage), so neither library finds
// whole blocks to copy or skip; the fill is opaque. Beside the random alpha, BlitAlpha also draws what
// interfaces blit most: icons, mostly opaque or transparent. The full-colour 48×48 icons of Debian's
// Adwaita theme, decoded by our PNG decoder, are laid edge to edge over the frame; without the theme that
// benchmark is skipped.

#include "BenchPixman.h"
#include "BenchRuzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const double kPixels = double(kWidth) * kHeight;

// A bitmap of plain memory for the sources Vorb has no format class for yet (A8).
class PlainA8 : public Vorb_Bitmap
{
public:
    PlainA8(unsigned width, unsigned height, void* memory) : Vorb_Bitmap(width, height, true)
    {
        m_uiType = VORB_TYPE_A8;
        m_uiPitch = width;
        m_pvMemory = memory;
    }
    void* Lock() override { return m_pvMemory; }
    void Unlock(unsigned, unsigned, unsigned, unsigned) override {}
    void DrawLine(const Vorb_Vector2&, const Vorb_Vector2&, unsigned, unsigned, float, float) override {}
    void DrawPolygon(const Vorb_Coord2D*, unsigned, unsigned, unsigned) override {}
    void Clear(unsigned) override {}
    void FillRect(unsigned, unsigned, int, int, unsigned, unsigned) override {}
};

const char* const kIconFolder = "/usr/share/icons/Adwaita/48x48/legacy/";
const unsigned kIcon = 48;
const unsigned kIconsUsed = 64;

// The first kIconsUsed full-colour icons of the folder in name order, decoded to ARGB32.
std::vector<Vorb_Bitmap*> LoadIcons()
{
    std::vector<std::string> names;
    if (DIR* folder = opendir(kIconFolder))
    {
        while (const dirent* entry = readdir(folder))
        {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 &&
                name.find("symbolic") == std::string::npos)
            {
                names.push_back(name);
            }
        }
        closedir(folder);
    }
    std::sort(names.begin(), names.end());
    std::vector<Vorb_Bitmap*> icons;
    for (const std::string& name : names)
    {
        std::ifstream in(kIconFolder + name, std::ios::binary);
        Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Zt_MemoryFile input(file.data(), static_cast<unsigned>(file.size()), Zt_File::cuiModeRead);
        Vorb_Bitmap* icon = Ruzo::Load_Img(&input, DecodingScreen(), VORB_TYPE_ARGB32, 0, 0, 0);
        if (icon == nullptr)
        {
            continue;
        }
        if (icon->GetWidth() != kIcon || icon->GetHeight() != kIcon || icon->GetType() != VORB_TYPE_ARGB32)
        {
            icon->Release();
            continue;
        }
        icons.push_back(icon);
        if (icons.size() == kIconsUsed)
        {
            break;
        }
    }
    return icons;
}

// The icons edge to edge in rows over the whole frame, cycling through them; false without icons.
bool LayIcons(Vorb_BitmapARGB32* frame)
{
    const std::vector<Vorb_Bitmap*> icons = LoadIcons();
    if (icons.empty())
    {
        return false;
    }
    unsigned char* const memory = static_cast<unsigned char*>(frame->GetMemory());
    const size_t pitch = frame->GetPitch();
    size_t next = 0;
    for (unsigned y = 0; y < kHeight; y += kIcon)
    {
        for (unsigned x = 0; x < kWidth; x += kIcon, ++next)
        {
            const Vorb_Bitmap* icon = icons[next % icons.size()];
            const unsigned char* from = static_cast<const unsigned char*>(icon->GetMemory());
            const unsigned columns = std::min(kIcon, kWidth - x);
            for (unsigned row = 0; row < kIcon && y + row < kHeight; ++row)
            {
                std::memcpy(memory + (y + row) * pitch + size_t(x) * 4, from + row * icon->GetPitch(),
                            size_t(columns) * 4);
            }
        }
    }
    for (Vorb_Bitmap* icon : icons)
    {
        icon->Release();
    }
    return true;
}

struct Frame
{
    Frame()
    {
        Vorb::Init();
        std::mt19937 random(1);
        source = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        vorbDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        pixmanDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        FillRandom(source, random);
        icons = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        hasIcons = LayIcons(icons);
        coverageBytes = new unsigned char[size_t(kWidth) * kHeight];
        FillRandom(coverageBytes, size_t(kWidth) * kHeight, random);
        coverage = new PlainA8(kWidth, kHeight, coverageBytes);

        pSource = WrapBits(PIXMAN_a8r8g8b8, source);
        // pixman blends premultiplied colours: it gets copies of the same pixels in its form.
        pPremultipliedSource = PremultipliedCopy(source);
        pIcons = PremultipliedCopy(icons);
        pDst = WrapBits(PIXMAN_a8r8g8b8, pixmanDst);
        pCoverage = WrapBits(PIXMAN_a8, coverage);
        pSolid = SolidFill(0xFF3060C0u);
        memory.assign(size_t(kWidth) * kHeight * 4, 0);
        Reset();
    }

    ~Frame()
    {
        pixman_image_unref(pSource);
        pixman_image_unref(pPremultipliedSource);
        pixman_image_unref(pIcons);
        icons->Release();
        pixman_image_unref(pDst);
        pixman_image_unref(pCoverage);
        pixman_image_unref(pSolid);
        source->Release();
        vorbDst->Release();
        pixmanDst->Release();
        coverage->Release();
        delete[] coverageBytes;
        Vorb::Exit();
    }

    void Reset()
    {
        vorbDst->Clear(0xFF406080u);
        pixmanDst->Clear(0xFF406080u);
    }

    Vorb_BitmapARGB32* source;
    Vorb_BitmapARGB32* icons;
    bool hasIcons;
    pixman_image_t* pIcons;
    Vorb_BitmapARGB32* vorbDst;
    Vorb_BitmapARGB32* pixmanDst;
    unsigned char* coverageBytes;
    PlainA8* coverage;
    pixman_image_t* pSource;
    pixman_image_t* pPremultipliedSource;
    pixman_image_t* pDst;
    pixman_image_t* pCoverage;
    pixman_image_t* pSolid;
    // Where memcpy and memset write.
    std::vector<unsigned char> memory;
};

// BlitAlpha of an ARGB32 frame by its own alpha beside pixman's OVER of its premultiplied copy.
void BlendBeside(benchmark::State& state, Frame& f, Vorb_Bitmap* ours, pixman_image_t* premultiplied)
{
    FrameBeside(
        state, f, kPixels, f.vorbDst, f.pDst,
        [&f, ours] { f.vorbDst->BlitAlpha(ours, nullptr, kWidth, kHeight, 0, 0, 0, 0, 0, 255); },
        [&f, premultiplied] { Composite(PIXMAN_OP_OVER, premultiplied, nullptr, f.pDst); });
}

void BM_BlitAlpha_OwnAlpha(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlendBeside(state, f, f.source, f.pPremultipliedSource);
}

void BM_BlitAlpha_Icons(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    if (!f.hasIcons)
    {
        state.SkipWithError("no icons in /usr/share/icons/Adwaita/48x48/legacy");
        return;
    }
    BlendBeside(state, f, f.icons, f.pIcons);
}

// A copy and a fill run at the memory's pace: memcpy, and the faster of memset and a plain loop of vector
// stores, of as many bytes into memory of their own, are timed beside them ("of_memory" above 1: ours is
// faster).
void BM_Blit_Opaque(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FrameBeside(
        state, f, kPixels, f.vorbDst, f.pDst,
        [&f] { f.vorbDst->Blit(f.source, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); },
        [&f] { Composite(PIXMAN_OP_SRC, f.pSource, nullptr, f.pDst); },
        [&f]
        {
            std::memcpy(f.memory.data(), f.source->GetMemory(), f.memory.size());
            benchmark::ClobberMemory();
        },
        "memcpy_Mpx/s");
}

void BM_FillRect_Opaque(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FrameBeside(
        state, f, kPixels, f.vorbDst, f.pDst,
        [&f] { f.vorbDst->FillRect(kWidth, kHeight, 0, 0, 0xFF3060C0u, 0); },
        [&f]
        {
            pixman_fill(static_cast<uint32_t*>(f.pixmanDst->GetMemory()), int(kWidth), 32, 0, 0, kWidth,
                        kHeight, 0xFF3060C0u);
        },
        FasterFill(f.memory), "memory_fill_Mpx/s");
}

void BM_BlitColor_A8(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    BlitColorA8(state, f, f.vorbDst, f.pDst);
}
} // namespace

BENCHMARK(BM_BlitAlpha_OwnAlpha)->Apply(AtRowLevels);
BENCHMARK(BM_BlitAlpha_Icons)->Apply(AtRowLevels);
BENCHMARK(BM_Blit_Opaque)->Apply(AtRowLevels);
BENCHMARK(BM_FillRect_Opaque)->Apply(AtRowLevels);
BENCHMARK(BM_BlitColor_A8)->Apply(AtRowLevels);

BENCHMARK_MAIN();
