/*
 * Gives the Vorb tests a screen in ordinary memory and two ways to look at drawing: by pixels or
 * by calls. VorbFixture registers a HeapGfxEnv, creates the wrapper over it and takes both down
 * after the test; what the wrapper draws on its screen can then be read from m_kPixels. Where the
 * calls matter instead, a test makes a RecordingScreen the render bitmap and inspects its list of
 * calls. MakeWrap has to run before OpenScreen or anything else that uses m_pkWrap.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/CGUIComponentManager.h"
#include "graphics/core/Vorb_Screen.h"
#include "wrappers/CGfxEnv.h"
#include "wrappers/vorb/CGfxWrapVorb.h"

namespace vorbtest
{
// An environment over a heap frame buffer that records the hooks of a refresh.
class HeapGfxEnv : public CGfxEnv
{
public:
    // The base constructor runs before the members exist, so m_apBuffers holds no addresses yet
    // when it is handed over. The body fills it in once m_kPixels is allocated and reports it
    // again through UpdateMainLayer. The count of 1 matches the single frame buffer; the second
    // entry is null.
    HeapGfxEnv(unsigned int uiWidth, unsigned int uiHeight, CGUICommonEnums::ImageType_t eFormat = 0x4000003)
        : CGfxEnv(CGfxEnv::SURFACEMODE_SOFTWARE, eFormat, uiWidth, uiHeight, 1, m_apBuffers, false),
          m_kPixels(static_cast<std::size_t>(uiWidth) * uiHeight, 0u)
    {
        m_apBuffers[0] = m_kPixels.data();
        m_apBuffers[1] = nullptr;
        UpdateMainLayer(eFormat, uiWidth, uiHeight, 1, m_apBuffers);
    }

    bool UpdateLayerBuffers(const unsigned int& uiLayerID, void* pRenderBuffer, void* pDisplayBuffer,
                            const unsigned int& uiWidth, const unsigned int& uiHeight) override
    {
        // An 800x480 report for layer 0 is recorded as "Buffers(0, 800x480)". The two pointers go
        // to lists of their own, since addresses differ from run to run and could not be part of
        // an expected string.
        m_kCalls.push_back("Buffers(" + std::to_string(uiLayerID) + ", " + std::to_string(uiWidth) + "x" +
                           std::to_string(uiHeight) + ")");
        m_kReportedRender.push_back(pRenderBuffer);
        m_kReportedDisplay.push_back(pDisplayBuffer);
        return CGfxEnv::UpdateLayerBuffers(uiLayerID, pRenderBuffer, pDisplayBuffer, uiWidth, uiHeight);
    }
    // Only the record is made here; the base's EndOfRefresh is not called.
    void EndOfRefresh() override { m_kCalls.push_back("End"); }
    void SetManualMerge(bool bOn) { m_bManualMerge = bOn; }
    void SetSupportsCopy(bool bOn) { m_bSupportsCopy = bOn; }

    // Rows lie one after the other without padding: at 800 pixels a row, (30, 20) is index 20 *
    // 800 + 30 = 16030. The coordinates must lie within the frame, as the index is not checked.
    uint32_t Pixel(unsigned int uiX, unsigned int uiY) const { return m_kPixels[uiY * m_uiWidth + uiX]; }

    void* m_apBuffers[2];
    // One 32-bit word per pixel, whatever format was passed. It must keep its size after
    // construction, because m_apBuffers[0] points into it.
    std::vector<uint32_t> m_kPixels;
    std::vector<std::string> m_kCalls;
    std::vector<void*> m_kReportedRender;
    std::vector<void*> m_kReportedDisplay;
};

// Takes down the graphics wrapper, then the environment it draws into.
inline void DeleteScreen()
{
    CGUIComponentManager& rkRegistry = CGUIComponentManager::GetInstance();
    if (rkRegistry.HasGfxWrap())
    {
        // GetGfxWrap returns a reference, so it is asked for only when there is a wrapper. A test
        // may have called DeInit itself already, in which case this is the second call.
        rkRegistry.GetGfxWrap().DeInit();
    }
    rkRegistry.DeleteGfxWrap();
    rkRegistry.DeleteGfxEnv();
}

// The environment and the wrapper over it, registered for the test and removed after.
class VorbFixture : public ::testing::Test
{
protected:
    // Registers the environment and creates the wrapper over it. CreateInstance only reports
    // success, so the wrapper is fetched from the registry, and the cast gives null if another
    // kind is registered there. The assertions leave just this method, but a fatal failure during
    // SetUp also keeps googletest from running the test body.
    void MakeWrap(HeapGfxEnv* pkEnv)
    {
        m_pkEnv = pkEnv;
        CGUIComponentManager::GetInstance().SetGfxEnv(pkEnv);
        ASSERT_TRUE(CGfxWrapVorb::CreateInstance(pkEnv));
        m_pkWrap = dynamic_cast<CGfxWrapVorb*>(&CGUIComponentManager::GetInstance().GetGfxWrap());
        ASSERT_NE(nullptr, m_pkWrap);
    }
    void TearDown() override { DeleteScreen(); }
    // The whole screen is the area being drawn.
    void OpenScreen()
    {
        // Has to come first, as the clip rectangle is read back from the invalidated one.
        m_pkWrap->SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(m_pkEnv->GetWidth()),
                                     static_cast<float>(m_pkEnv->GetHeight()));
        m_pkWrap->SetCliprect(m_pkWrap->GetInvalidatedRect());
    }

    HeapGfxEnv* m_pkEnv = nullptr;
    CGfxWrapVorb* m_pkWrap = nullptr;
};

// A screen of library memory that records the drawing calls it gets, then draws them.
class RecordingScreen : public Vorb_Screen
{
public:
    // One recorded call. m_kArgs holds the numeric arguments in the order of the parameters, with
    // bitmaps and other pointers kept apart, so a test can compare the numbers with a plain list.
    // The pointers are borrowed and serve to check identity.
    struct Call_t
    {
        std::string m_kName;
        std::vector<float> m_kArgs;
        Vorb_Bitmap* m_pkSource = nullptr;
        Vorb_Bitmap* m_pkMask = nullptr;
        const void* m_pPointer = nullptr;
    };

    RecordingScreen(Vorb* pkLibrary, unsigned int uiWidth, unsigned int uiHeight)
        : Vorb_Screen(pkLibrary, 1, VORB_TYPE_ARGB32, uiWidth, uiHeight)
    {
        // No buffer address is supplied, so the memory comes from the library. The screen is
        // locked here and stays so, ready to be drawn to.
        void* apBuffers[1] = {nullptr};
        Init(1, apBuffers, false);
        Lock();
    }

    // Like the other drawing overrides below, this one records its arguments and does not call
    // Vorb_Screen, so the bitmap keeps its pixels.
    void Blit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
              int dstY, unsigned flags, unsigned char alpha, unsigned key) override
    {
        Add("Blit", {F(width), F(height), F(srcX), F(srcY), F(dstX), F(dstY), F(flags), F(alpha), F(key)},
            src);
    }
    void BlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                   unsigned srcY, int dstX, int dstY, unsigned flags, unsigned char alpha) override
    {
        Add("BlitAlpha", {F(width), F(height), F(srcX), F(srcY), F(dstX), F(dstY), F(flags), F(alpha)}, src,
            mask);
    }
    void StretchBlit(Vorb_Bitmap* src, unsigned srcWidth, unsigned srcHeight, unsigned srcX, unsigned srcY,
                     unsigned dstWidth, unsigned dstHeight, int dstX, int dstY, unsigned flags,
                     unsigned char alpha, unsigned key) override
    {
        Add("StretchBlit",
            {F(srcWidth), F(srcHeight), F(srcX), F(srcY), F(dstWidth), F(dstHeight), F(dstX), F(dstY),
             F(flags), F(alpha), F(key)},
            src);
    }
    void StretchBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned srcWidth, unsigned srcHeight,
                          unsigned srcX, unsigned srcY, unsigned dstWidth, unsigned dstHeight, int dstX,
                          int dstY, unsigned flags, unsigned char alpha) override
    {
        Add("StretchBlitAlpha",
            {F(srcWidth), F(srcHeight), F(srcX), F(srcY), F(dstWidth), F(dstHeight), F(dstX), F(dstY),
             F(flags), F(alpha)},
            src, mask);
    }
    void RotBlit(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, float dstX,
                 float dstY, float angle, unsigned flags, float scaleX, float scaleY, float pivotX,
                 float pivotY, unsigned char alpha, unsigned key) override
    {
        Add("RotBlit",
            {F(width), F(height), F(srcX), F(srcY), dstX, dstY, angle, F(flags), scaleX, scaleY, pivotX,
             pivotY, F(alpha), F(key)},
            src);
    }
    void RotBlitAlpha(Vorb_Bitmap* src, Vorb_Bitmap* mask, unsigned width, unsigned height, unsigned srcX,
                      unsigned srcY, float dstX, float dstY, float angle, unsigned flags, float scaleX,
                      float scaleY, float pivotX, float pivotY, unsigned char alpha) override
    {
        Add("RotBlitAlpha",
            {F(width), F(height), F(srcX), F(srcY), dstX, dstY, angle, F(flags), scaleX, scaleY, pivotX,
             pivotY, F(alpha)},
            src, mask);
    }
    void BlitColor(Vorb_Bitmap* src, unsigned width, unsigned height, unsigned srcX, unsigned srcY, int dstX,
                   int dstY, unsigned colour, unsigned flags, unsigned char alpha) override
    {
        Add("BlitColor",
            {F(width), F(height), F(srcX), F(srcY), F(dstX), F(dstY), F(colour), F(flags), F(alpha)}, src);
        // The source may be a short-lived bitmap, so its type, pitch and memory address are noted
        // during the call: the first two as m_kArgs[9] and [10], behind the nine arguments.
        m_kCalls.back().m_kArgs.push_back(F(src->GetType()));
        m_kCalls.back().m_kArgs.push_back(F(src->GetPitch()));
        m_kCalls.back().m_pPointer = src->GetMemory();
    }
    void DrawLine(const Vorb_Vector2& from, const Vorb_Vector2& to, unsigned colour, unsigned flags,
                  float width1, float width2) override
    {
        Add("DrawLine", {from.x, from.y, to.x, to.y, F(colour), F(flags), width1, width2});
    }
    void DrawPolygon(const Vorb_Coord2D* vertices, unsigned count, unsigned colour, unsigned flags) override
    {
        // The vertices are copied behind count, colour and flags, as the caller's array may be
        // gone when the test looks. Vertex i is at 3 + 2 * i, so a triangle gives 9 values.
        std::vector<float> kArgs = {F(count), F(colour), F(flags)};
        for (unsigned i = 0; i < count; ++i)
        {
            kArgs.push_back(vertices[i].x);
            kArgs.push_back(vertices[i].y);
        }
        Add("DrawPolygon", kArgs);
        m_kCalls.back().m_pPointer = vertices;
    }
    void DrawPrimitive(Vorb_Primitive* primitive, unsigned flags) override
    {
        // This overload has no colour parameter; the colour is taken from the render state at the
        // time of the call.
        Add("DrawPrimitive", {F(flags), F(ColourState())});
        m_kCalls.back().m_pPointer = primitive;
    }
    void DrawPrimitive(Vorb_Primitive* primitive, const Vorb_Matrix3& matrix, const Vorb_Vector3& translation,
                       unsigned flags) override
    {
        // A name of its own tells this overload from the other. Of the 3x3 matrix just the
        // diagonal is kept: half a turn about the z axis shows as -1, -1, 1.
        Add("DrawPrimitive3",
            {F(flags), matrix.m[0], matrix.m[4], matrix.m[8], translation.x, translation.y, translation.z});
        m_kCalls.back().m_pPointer = primitive;
        if (m_pkStateSource != nullptr)
        {
            // The state is copied during the draw because the caller may change it right
            // afterwards, as the plane does when it switches texturing off. Four switches and
            // values are followed by nine texture parameters, 13 in all; a later draw replaces
            // them.
            Vorb_RenderState& rkState = m_pkStateSource->GetRenderState();
            m_kStateAtDraw.clear();
            m_kStateAtDraw.push_back(F(rkState.Get(Vorb_RenderState::RS_TEXTURE_ENABLE).m_b));
            m_kStateAtDraw.push_back(F(rkState.Get(Vorb_RenderState::RS_TEXTURE_MAPPING).m_i));
            m_kStateAtDraw.push_back(F(rkState.Get(Vorb_RenderState::RS_ALPHA_ENABLE).m_b));
            m_kStateAtDraw.push_back(F(rkState.Get(Vorb_RenderState::RS_ALPHA).m_i));
            for (unsigned i = 0; i < 9; ++i)
            {
                m_kStateAtDraw.push_back(rkState.Get(Vorb_RenderState::RS_TEXTURE_PARAM + i).m_f);
            }
            m_pStateTexture = rkState.Get(Vorb_RenderState::RS_TEXTURE).m_p;
        }
        // Taken from this screen and not from m_pkStateSource, also when that is null.
        m_kViewAtDraw = {GetScale().x, GetScale().y, GetOffset().x, GetOffset().y, GetFieldOfView()};
    }
    void DrawDot(float x, float y, float radius, unsigned colour, unsigned flags) override
    {
        Add("DrawDot", {x, y, radius, F(colour), F(flags)});
    }
    void FillRect(unsigned width, unsigned height, int x, int y, unsigned colour, unsigned flags) override
    {
        Add("FillRect", {F(width), F(height), F(x), F(y), F(colour), F(flags)});
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> kNames;
        for (const Call_t& rkCall : m_kCalls)
        {
            kNames.push_back(rkCall.m_kName);
        }
        return kNames;
    }

    std::vector<Call_t> m_kCalls;
    // The screen whose render state is captured, which may be another than the one drawn to; null
    // captures none.
    Vorb_Screen* m_pkStateSource = nullptr;
    std::vector<float> m_kStateAtDraw;
    void* m_pStateTexture = nullptr;
    std::vector<float> m_kViewAtDraw;

private:
    // Floats hold integers exactly up to 16777216. A larger colour is rounded, 0xFF000001 to
    // 0xFF000000 for example, so expected colours must go through the same conversion.
    template <class T> static float F(T value) { return static_cast<float>(value); }
    // The value is a signed int, so 0xFF000000 is recorded as -16777216, while a colour passed as
    // an unsigned argument stays positive.
    int ColourState() { return GetRenderState().Get(Vorb_RenderState::RS_COLOR).m_i; }
    // Appends one call. Overrides that add more to it do so through m_kCalls.back(), so they must
    // call this first.
    void Add(const char* pcName, std::vector<float> kArgs, Vorb_Bitmap* pkSource = nullptr,
             Vorb_Bitmap* pkMask = nullptr)
    {
        Call_t kCall;
        kCall.m_kName = pcName;
        kCall.m_kArgs = std::move(kArgs);
        kCall.m_pkSource = pkSource;
        kCall.m_pkMask = pkMask;
        m_kCalls.push_back(kCall);
    }
};
} // namespace vorbtest
