// The unscaled ARGB32 operations over a 1920×1080 frame beside pixman. Each benchmark times one Vorb call
// and the matching pixman call within the same iteration, in alternating order, onto destinations of their
// own, and reports both rates in megapixels per second and their ratio (above 1: Vorb is faster). The
// reported time is Vorb's. The argument is the row level Vorb runs at (1 SSE2, 2 AVX2, where the processor
// has it).
//
// Content: sources of uniformly random bytes (random alpha, random coverage), so neither library finds
// whole blocks to copy or skip; the fill is opaque. Beside the random alpha, BlitAlpha also draws what
// interfaces blit most: icons, mostly opaque or transparent. The full-colour 48×48 icons of Debian's
// Adwaita theme, decoded by our PNG decoder, are laid edge to edge over the frame; without the theme that
// benchmark is skipped. pixman takes its sources premultiplied, so it blends premultiplied copies of the same
// pixels; before timing, each blend's output is checked against pixman's.

#include "BenchPixman.h"
#include "BenchRuzo.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_ARGB32Rows.h"
#include "graphics/core/Vorb_BitmapARGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdlib>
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

// A copy of an ARGB32 bitmap with each colour channel multiplied by its alpha, rounded: what pixman reads.
Vorb_BitmapARGB32* Premultiplied(const Vorb_Bitmap* from)
{
    Vorb_BitmapARGB32* to = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
    const unsigned char* in = static_cast<const unsigned char*>(from->GetMemory());
    unsigned char* out = static_cast<unsigned char*>(to->GetMemory());
    for (unsigned y = 0; y < kHeight; ++y)
    {
        for (unsigned x = 0; x < 4 * kWidth; x += 4)
        {
            const unsigned char* p = in + y * from->GetPitch() + x;
            unsigned char* q = out + y * to->GetPitch() + x;
            const unsigned alpha = p[3];
            for (unsigned c = 0; c < 3; ++c)
            {
                q[c] = static_cast<unsigned char>((p[c] * alpha + 127) / 255);
            }
            q[3] = p[3];
        }
    }
    return to;
}

// The largest difference of one channel between two ARGB32 frames.
unsigned MostApart(const Vorb_Bitmap* a, const Vorb_Bitmap* b)
{
    unsigned most = 0;
    for (unsigned y = 0; y < kHeight; ++y)
    {
        const unsigned char* p = static_cast<const unsigned char*>(a->GetMemory()) + y * a->GetPitch();
        const unsigned char* q = static_cast<const unsigned char*>(b->GetMemory()) + y * b->GetPitch();
        for (unsigned x = 0; x < 4 * kWidth; ++x)
        {
            most = std::max(most, static_cast<unsigned>(std::abs(p[x] - q[x])));
        }
    }
    return most;
}

// Our straight-alpha blend moves each channel by 2(a >> 1)/256 of the way and truncates, pixman's
// premultiplied one by a/255 with two roundings: at a = 255 the weights differ by 2/255 of a step of up to
// 255 (2), truncation adds up to 1 and pixman's roundings 1.
const unsigned kBlendTolerance = 4;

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

        premultipliedSource = Premultiplied(source);
        premultipliedIcons = Premultiplied(icons);
        pSource = WrapBits(PIXMAN_a8r8g8b8, source);
        pPremultipliedSource = WrapBits(PIXMAN_a8r8g8b8, premultipliedSource);
        pIcons = WrapBits(PIXMAN_a8r8g8b8, premultipliedIcons);
        pDst = WrapBits(PIXMAN_a8r8g8b8, pixmanDst);
        pCoverage = WrapBits(PIXMAN_a8, coverage);
        pSolid = SolidFill(0xFF3060C0u);
        memory.assign(size_t(kWidth) * kHeight * 4, 0);
        Reset();
    }

    ~Frame()
    {
        pixman_image_unref(pSource);
        pixman_image_unref(pIcons);
        pixman_image_unref(pPremultipliedSource);
        icons->Release();
        premultipliedIcons->Release();
        premultipliedSource->Release();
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
    Vorb_BitmapARGB32* premultipliedSource;
    Vorb_BitmapARGB32* icons;
    Vorb_BitmapARGB32* premultipliedIcons;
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

// BlitAlpha of an ARGB32 frame by its own alpha beside pixman's OVER of its premultiplied copy, the
// outputs compared first.
void BlendBeside(benchmark::State& state, Frame& f, Vorb_Bitmap* ours, pixman_image_t* premultiplied)
{
    const auto vorb = [&f, ours]
    { f.vorbDst->BlitAlpha(ours, nullptr, kWidth, kHeight, 0, 0, 0, 0, 0, 255); };
    const auto pixman = [&f, premultiplied] { Composite(PIXMAN_OP_OVER, premultiplied, nullptr, f.pDst); };
    if (Vorb_ARGB32Rows::SetLevel(static_cast<Vorb_ARGB32Rows::Level>(state.range(0))))
    {
        f.Reset();
        vorb();
        pixman();
        const unsigned apart = MostApart(f.vorbDst, f.pixmanDst);
        Vorb_ARGB32Rows::SetLevel(Vorb_ARGB32Rows::GetWidestLevel());
        if (apart > kBlendTolerance)
        {
            state.SkipWithError(("outputs differ by up to " + std::to_string(apart)).c_str());
            return;
        }
    }
    FrameBeside(state, f, kPixels, vorb, pixman);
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

// A copy and a fill run at the memory's pace: memcpy and memset of as many bytes, into memory of their
// own, are timed beside them ("of_memory" above 1: ours is faster).
void BM_Blit_Opaque(benchmark::State& state)
{
    Frame& f = SharedFrame<Frame>();
    FrameBeside(
        state, f, kPixels, [&f] { f.vorbDst->Blit(f.source, kWidth, kHeight, 0, 0, 0, 0, 0, 255, 0); },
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
        state, f, kPixels, [&f] { f.vorbDst->FillRect(kWidth, kHeight, 0, 0, 0xFF3060C0u, 0); },
        [&f]
        {
            pixman_fill(static_cast<uint32_t*>(f.pixmanDst->GetMemory()), int(kWidth), 32, 0, 0, kWidth,
                        kHeight, 0xFF3060C0u);
        },
        [&f]
        {
            std::memset(f.memory.data(), 0x5A, f.memory.size());
            benchmark::ClobberMemory();
        },
        "memset_Mpx/s");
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
