// The rotated ARGB32 blit beside pixman: a 512×512 picture turned by 30 degrees about its centre at scales
// 1.0 and 1.5, bilinear, at global alpha 255 and 128, into the middle of a 1920×1080 destination. Rates are
// in megapixels of the turned picture per second; the ratio is above 1 when Vorb is faster. The first
// argument is the row level (1 SSE2, 2 AVX2), the second the scale in tenths; the walk over the rows is
// scalar, its spans run at the row level.
//
// pixman does the same work: SRC where Vorb writes the sample (alpha 255), OVER with a half mask where it
// lays the sample over (alpha 128); pad repeat, as Vorb holds samples on the picture's border; only the rows
// of pixels Vorb's outline covers, as the destination's clip; and Vorb's sample positions, through one
// affine transform per piece of the outline's left border (Frame::Turn). Before timing, every pixel but the
// first of each row must agree within kRounding, those first ones are counted (edge_px_apart), and Vorb's
// positions must lie on the turn the arguments ask for.
//
// Content: random bytes, so that neither library finds whole blocks to copy or skip. At alpha 128 the
// picture is opaque (OpaqueCopy): Vorb filters straight colours and pixman premultiplied ones; neither
// side's blend skips work for an opaque source under a half alpha.

#include "BenchPixman.h"
#include "graphics/core/Vorb.h"
#include "graphics/core/Vorb_BitmapARGB32.h"
#include "graphics/rotated/Vorb_RotBlit.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
const unsigned kSrc = 512;
const unsigned kWidth = 1920;
const unsigned kHeight = 1080;
const double kAngle = 30.0 * M_PI / 180.0;
const float kCentreX = kWidth / 2.0f;
const float kCentreY = kHeight / 2.0f;
// Both weigh bilinear samples with 7 bits but round apart by a unit, and pixman's 16.16 matrix puts its
// samples up to half a weight step from Vorb's: the allowance of the scaled bilinear blits.
const unsigned kRounding = 5;

// The pixels of one row that Vorb's outline covers, from `start` to before `end`.
struct Span
{
    int row;
    int start;
    int end;
};

// a / b to the nearest whole number, b > 0.
int64_t Nearest(int64_t a, int64_t b)
{
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

// One piece of Vorb's left border: pixman's destination clipped to its rows, and the random and the opaque
// picture under its transform.
struct Piece
{
    pixman_image_t* dst;
    pixman_image_t* picture[2];
};

struct Frame
{
    Frame()
    {
        Vorb::Init();
        std::mt19937 random(1);
        source = new Vorb_BitmapARGB32(nullptr, kSrc, kSrc, false, nullptr);
        opaque = new Vorb_BitmapARGB32(nullptr, kSrc, kSrc, false, nullptr);
        vorbDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        pixmanDst = new Vorb_BitmapARGB32(nullptr, kWidth, kHeight, false, nullptr);
        FillRandom(source, random);
        OpaqueCopy(source, opaque);
        pHalf = SolidFill(0x80000000u);
        Reset();
    }

    ~Frame()
    {
        Drop();
        pixman_image_unref(pHalf);
        source->Release();
        opaque->Release();
        vorbDst->Release();
        pixmanDst->Release();
        Vorb::Exit();
    }

    void Reset()
    {
        vorbDst->Clear(0xFF406080u);
        pixmanDst->Clear(0xFF406080u);
    }

    // Vorb's blit of `picture` at the given scale and alpha.
    void Ours(Vorb_BitmapARGB32* picture, double scale, unsigned char alpha)
    {
        vorbDst->RotBlit(picture, kSrc, kSrc, 0, 0, kCentreX, kCentreY, float(kAngle), VORB_FLAG_BILINEAR,
                         float(scale), float(scale), 0.5f, 0.5f, alpha, 0);
    }

    // Sets pixman up for the turn at `scale`, one composite per piece of Vorb's left border: its rows of
    // pixels under Vorb's outline become the destination's clip, and its transform puts each pixel's sample
    // where Vorb does. Vorb steps along a row by its own 16.16 steps, which pixman takes as they are, and
    // from row to row by the piece's own truncated 16.16 steps, so that the pieces' samples lie on lines a
    // few thousandths of a pixel apart; pixman samples a pixel at its centre, half a source pixel before the
    // pixel it reads. Fails where Vorb's samples stray from the turn itself (pixel x of row r at the point
    // (x, r + 1) of the picture's corners turned about the pivot, with steps shortened so that the last
    // sample lands on the last source pixel) by more than its 16.16 steps explain.
    bool Turn(double scale, std::string& fault)
    {
        Drop();
        spans.clear();
        Vorb_RotBlitSetup setup;
        if (!setup.Calc(vorbDst, kSrc, kSrc, 0, 0, kCentreX, kCentreY, float(kAngle), VORB_FLAG_BILINEAR,
                        float(scale), float(scale), 0.5f, 0.5f))
        {
            fault = "Vorb draws nothing";
            return false;
        }
        // Per row with pixels past its first: u and v at x = 0 on Vorb's steps, in 16.16.
        struct Start
        {
            int row;
            int64_t u;
            int64_t v;
        };
        std::vector<Start> starts;
        double farthest = 0.0;
        auto first = [this](int x, int row, int, int, bool) { spans.push_back({row, x, x + 1}); };
        auto rest = [&](int x, int end, int row, int64_t u, int64_t v)
        {
            spans.back().end = end;
            const Start start = {row, u - int64_t(x) * setup.uStep, v - int64_t(x) * setup.vStep};
            starts.push_back(start);
            for (const int at : {x, end - 1})
            {
                double expectedU = 0.0;
                double expectedV = 0.0;
                SourceAt(scale, at, row + 1.0, expectedU, expectedV);
                const double offU = (double(start.u) + double(at) * setup.uStep) / 65536.0 - expectedU;
                const double offV = (double(start.v) + double(at) * setup.vStep) / 65536.0 - expectedV;
                farthest = std::max(farthest, std::max(std::fabs(offU), std::fabs(offV)));
            }
        };
        Vorb_RotWalkSpans(setup, vorbDst, first, rest);
        // A 16.16 step may be 2^-15 short and is taken a thousand times and more.
        if (farthest > 1.0 / 16)
        {
            fault = "Vorb samples " + std::to_string(farthest) + " source pixels from the turn";
            return false;
        }
        for (int k = 0; k < setup.leftCount; ++k)
        {
            const int from = setup.left[k].iRow;
            const int to = k + 1 < setup.leftCount ? setup.left[k + 1].iRow : setup.endRow;
            std::vector<Start> own;
            std::copy_if(starts.begin(), starts.end(), std::back_inserter(own),
                         [from, to](const Start& s) { return s.row >= from && s.row < to; });
            std::vector<pixman_box32_t> boxes;
            for (const Span& s : spans)
            {
                if (s.row >= from && s.row < to)
                {
                    boxes.push_back({s.start, s.row, s.end, s.row + 1});
                }
            }
            if (own.empty())
            {
                // Rows of one pixel each, a first one: nothing to compare there.
                continue;
            }
            // pixman's row steps, a 16.16 matrix's nearest to Vorb's, which are not whole 16.16 units (Vorb
            // moves the border's x and u by steps of their own), and its start halfway between the rows'
            // farthest starts off them.
            const Start& top = own.front();
            const int64_t rows = own.back().row - top.row;
            const int64_t uRow = rows != 0 ? Nearest(own.back().u - top.u, rows) : 0;
            const int64_t vRow = rows != 0 ? Nearest(own.back().v - top.v, rows) : 0;
            int64_t low[2] = {INT64_MAX, INT64_MAX};
            int64_t high[2] = {INT64_MIN, INT64_MIN};
            for (const Start& s : own)
            {
                const int64_t off[2] = {s.u - top.u - (s.row - top.row) * uRow,
                                        s.v - top.v - (s.row - top.row) * vRow};
                for (int i = 0; i < 2; ++i)
                {
                    low[i] = std::min(low[i], off[i]);
                    high[i] = std::max(high[i], off[i]);
                }
            }
            const int64_t apart = std::max(high[0] - low[0], high[1] - low[1]) / 2;
            // Within half a 7-bit weight step.
            if (apart > 1 << 8)
            {
                fault = "Vorb's rows start " + std::to_string(double(apart) / 65536.0) +
                        " source pixels off their piece's line";
                return false;
            }
            const int64_t u0 = top.u - top.row * uRow + (low[0] + high[0]) / 2;
            const int64_t v0 = top.v - top.row * vRow + (low[1] + high[1]) / 2;
            // pixman's point (x + 1/2, r + 1/2) samples where Vorb's (x, r) does, plus half a source pixel.
            const int64_t half = pixman_fixed_1 / 2;
            const pixman_transform_t transform = {
                {{setup.uStep, pixman_fixed_t(uRow), pixman_fixed_t(u0 - setup.uStep / 2 - uRow / 2 + half)},
                 {setup.vStep, pixman_fixed_t(vRow), pixman_fixed_t(v0 - setup.vStep / 2 - vRow / 2 + half)},
                 {0, 0, pixman_fixed_1}}};
            Piece piece;
            piece.dst = WrapBits(PIXMAN_a8r8g8b8, pixmanDst);
            pixman_region32_t region;
            pixman_region32_init_rects(&region, boxes.data(), int(boxes.size()));
            pixman_image_set_clip_region32(piece.dst, &region);
            pixman_region32_fini(&region);
            Vorb_BitmapARGB32* const pictures[2] = {source, opaque};
            for (int i = 0; i < 2; ++i)
            {
                // Both sides filter the stored bytes: under SRC, or of an opaque picture.
                piece.picture[i] = WrapBits(PIXMAN_a8r8g8b8, pictures[i]);
                pixman_image_set_filter(piece.picture[i], PIXMAN_FILTER_BILINEAR, nullptr, 0);
                pixman_image_set_repeat(piece.picture[i], PIXMAN_REPEAT_PAD);
                pixman_image_set_transform(piece.picture[i], &transform);
            }
            pieces.push_back(piece);
        }
        if (pieces.empty())
        {
            fault = "Vorb's rows leave nothing to compare";
            return false;
        }
        return true;
    }

    void Drop()
    {
        for (const Piece& piece : pieces)
        {
            pixman_image_unref(piece.dst);
            pixman_image_unref(piece.picture[0]);
            pixman_image_unref(piece.picture[1]);
        }
        pieces.clear();
    }

    // The source position, in pixels, that the turn at `scale` gives the destination point (x, y).
    static void SourceAt(double scale, double x, double y, double& u, double& v)
    {
        const double c = std::cos(kAngle);
        const double s = std::sin(kAngle);
        const double side = kSrc * scale;
        // The picture's top left corner, half its turned sides before the pivot.
        const double x0 = kCentreX - 0.5 * side * c + 0.5 * side * s;
        const double y0 = kCentreY - 0.5 * side * s - 0.5 * side * c;
        const double shortened = double(kSrc - 1) / kSrc / scale;
        u = shortened * (c * (x - x0) + s * (y - y0));
        v = shortened * (-s * (x - x0) + c * (y - y0));
    }

    Vorb_BitmapARGB32* source;
    Vorb_BitmapARGB32* opaque;
    Vorb_BitmapARGB32* vorbDst;
    Vorb_BitmapARGB32* pixmanDst;
    pixman_image_t* pHalf;
    std::vector<Span> spans;
    std::vector<Piece> pieces;
};

// The pixel at (x, row) of an ARGB32 bitmap.
uint32_t* PixelAt(Vorb_Bitmap* b, int x, int row)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(b->GetMemory()) +
                                       size_t(row) * b->GetPitch()) +
           x;
}

void Rotated(benchmark::State& state, unsigned char alpha)
{
    Frame* f = &SharedFrame<Frame>();
    const double scale = state.range(1) / 10.0;
    const double side = kSrc * scale;
    std::string fault;
    if (!f->Turn(scale, fault))
    {
        state.SkipWithError(fault.c_str());
        return;
    }
    Vorb_BitmapARGB32* picture = alpha == 255 ? f->source : f->opaque;
    const int which = alpha == 255 ? 0 : 1;
    PixelsBeside(
        state, side * side, [f] { f->Reset(); },
        [f, picture, scale, alpha] { f->Ours(picture, scale, alpha); },
        [f, which, alpha]
        {
            for (const Piece& piece : f->pieces)
            {
                Composite(alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, piece.picture[which],
                          alpha == 255 ? nullptr : f->pHalf, piece.dst);
            }
        },
        [f, &state]
        {
            // The first pixel of each row samples the outline's own crossing of the row, up to a step from
            // the pixel's position: those are counted apart and left out (pixman's takes Vorb's value).
            size_t edges = 0;
            for (const Span& s : f->spans)
            {
                const uint32_t ours = *PixelAt(f->vorbDst, s.start, s.row);
                uint32_t* theirs = PixelAt(f->pixmanDst, s.start, s.row);
                edges += *theirs != ours ? 1 : 0;
                *theirs = ours;
            }
            state.counters["edge_px_apart"] = double(edges);
            return Differing(f->vorbDst, f->pieces.front().dst, kRounding);
        });
}

void BM_Rotated_Opaque(benchmark::State& state)
{
    Rotated(state, 255);
}

void BM_Rotated_Alpha128(benchmark::State& state)
{
    Rotated(state, 128);
}
} // namespace

BENCHMARK(BM_Rotated_Opaque)->ArgsProduct({{1, 2}, {10, 15}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotated_Alpha128)
    ->ArgsProduct({{1, 2}, {10, 15}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
