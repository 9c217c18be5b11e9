#pragma once

#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "controls/text/CGUIText.h"
#include "Utf8Text.h"
#include "core/CGUIComponentManager.h"
#include "resources/CGUIImageData.h"
#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_String.h"

// The one graphics wrapper of the tests: it draws nothing and records every back-end
// call as text into a journal, its own or one shared with other fakes, so tests can
// check what the framework asked of it and in which order. Image state is guarded by
// a lock of its own, because a loader thread loads while the test thread asks.
class RecordingGfxWrap : public CGfxWrap
{
public:
    RecordingGfxWrap() : m_kCalls(m_kOwnCalls) {}
    explicit RecordingGfxWrap(std::vector<std::string>& rkJournal) : m_kCalls(rkJournal) {}

    unsigned int GetVirtualScreenWidth() override { return m_uiWidth; }
    unsigned int GetVirtualScreenHeight() override { return m_uiHeight; }
    unsigned int GetPhysicalScreenWidth() override { return m_uiWidth; }
    unsigned int GetPhysicalScreenHeight() override { return m_uiHeight; }
    bool ImageExists(ImageResource_t eImage) const override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_kImages.count(eImage) != 0;
    }

    void LineImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        Record("Line", {fX1, fY1, fX2, fY2});
    }
    void RectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        Record("Rect", {fX1, fY1, fX2, fY2});
    }
    void FilledRectImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        Record("FilledRect", {fX1, fY1, fX2, fY2});
    }
    void EllipseImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                     const bool& bFilled) override
    {
        Record(bFilled ? "FilledEllipse" : "Ellipse", {fX1, fY1, fX2, fY2});
    }
    void ArcImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fStart,
                 const float& fEnd, const float& fRotation, const bool& bFilled) override
    {
        Record(bFilled ? "FilledArc" : "Arc", {fX1, fY1, fX2, fY2, fStart, fEnd, fRotation});
    }
    void RingImpl(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fWidth,
                  const float& fStart, const float& fEnd, const float& fRotation,
                  const bool& bFilled) override
    {
        Record(bFilled ? "FilledRing" : "Ring", {fX1, fY1, fX2, fY2, fWidth, fStart, fEnd, fRotation});
    }
    // "Polygon(count: x, y, ...)" with the float count first.
    void PolygonImpl(float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled) override
    {
        std::string kCall =
            std::string(bFilled ? "FilledPolygon" : "Polygon") + "(" + std::to_string(uiFloatCount);
        for (unsigned int i = 0; i < uiFloatCount; ++i)
        {
            kCall += (i == 0 ? ": " : ", ") + Number(pfCoordinates[i]);
        }
        Push(kCall + ")");
    }
    // Recorded as "Refresh(kind)" only when asked for.
    void Refresh(RefreshCall_t eKind) override
    {
        if (m_bRecordRefresh)
        {
            Record("Refresh", {static_cast<float>(eKind)});
        }
    }

    // Growth is recorded only when asked for, as "GrowImages(count, locked)" with
    // "unlocked" when the caller does not hold the (non-recursive) image semaphore.
    bool SetNOFImagesImpl(unsigned int uiCount) override
    {
        if (m_bRecordGrowth)
        {
            const bool bHeld = !m_kImageSemaphore.Enter(0);
            if (!bHeld)
            {
                m_kImageSemaphore.Leave();
            }
            Push("GrowImages(" + std::to_string(uiCount) + (bHeld ? ", locked)" : ", unlocked)"));
        }
        if (m_bRefuseGrowth || uiCount <= m_uiNOFImages)
        {
            return false;
        }
        m_uiNOFImages = uiCount;
        return true;
    }
    // "LoadImg(id, path)". With m_bSizesFromNames an image's byte size is its file
    // name ("400" loads 400 bytes) and a name that is no number fails to load.
    void LoadImgImpl(const Zt_String& kPath, const ImageResource_t& eImage) override
    {
        const std::string kName = Utf8(kPath);
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kCalls.push_back("LoadImg(" + std::to_string(eImage) + ", " + kName + ")");
        const unsigned long ulSize = std::strtoul(kName.c_str(), nullptr, 10);
        if (!m_bSizesFromNames || ulSize != 0)
        {
            m_kImages[eImage] = Image_t{0, 0, static_cast<unsigned int>(ulSize)};
        }
    }
    // "LoadImgData(id, width, height)".
    void LoadImgImpl(void*, const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int&,
                     const ImageResource_t& eImage) override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kCalls.push_back("LoadImgData(" + std::to_string(eImage) + ", " + std::to_string(uiWidth) + ", " +
                           std::to_string(uiHeight) + ")");
        m_kImages[eImage] = Image_t{uiWidth, uiHeight, 0};
    }
    // "UnloadImg(id)".
    void UnloadImg(const ImageResource_t& eImage) override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kCalls.push_back("UnloadImg(" + std::to_string(eImage) + ")");
        m_kImages.erase(eImage);
    }
    // "RefreshImage(id)".
    void RefreshImage(const ImageResource_t& eImage, void*) override
    {
        Push("RefreshImage(" + std::to_string(eImage) + ")");
    }
    unsigned int GetImageSize(const ImageResource_t& eImage) const override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        auto kIt = m_kImages.find(eImage);
        return kIt != m_kImages.end() ? kIt->second.m_uiBytes : 0;
    }
    unsigned int GetImgWidthImpl(const ImageResource_t& eImage) const override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        auto kIt = m_kImages.find(eImage);
        return kIt != m_kImages.end() ? kIt->second.m_uiWidth : 0;
    }
    unsigned int GetImgHeightImpl(const ImageResource_t& eImage) const override
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        auto kIt = m_kImages.find(eImage);
        return kIt != m_kImages.end() ? kIt->second.m_uiHeight : 0;
    }
    void BlitImgExtImpl(const ImageResource_t& eImage, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                        const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fDestX,
                        const float& fDestY, const float& fDestWidth, const float& fDestHeight,
                        const unsigned char& ucAlpha, const float&, const float&, const float&) override
    {
        Record("Blit", {static_cast<float>(eImage), static_cast<float>(uiSrcX), static_cast<float>(uiSrcY),
                        static_cast<float>(uiSrcWidth), static_cast<float>(uiSrcHeight), fDestX, fDestY,
                        fDestWidth, fDestHeight, static_cast<float>(ucAlpha)});
    }
    // "Glyph(x, y)"; the image itself is copied into m_kGlyphs.
    void BlitImgExtImpl(const CGUIImageData& kGlyph, const float& fX, const float& fY) override
    {
        Record("Glyph", {fX, fY});
        Glyph_t kCopy{
            fX, fY, kGlyph.GetWidth(), kGlyph.GetHeight(), kGlyph.GetImageType(), kGlyph.GetMemoryType(), {}};
        if (kGlyph.GetData() != nullptr)
        {
            kCopy.m_kPixels.assign(kGlyph.GetData(),
                                   kGlyph.GetData() + kGlyph.GetWidth() * kGlyph.GetHeight());
        }
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kGlyphs.push_back(kCopy);
    }
    void SetForegroundColorImpl(const unsigned char& ucRed, const unsigned char& ucGreen,
                                const unsigned char& ucBlue, const unsigned char& ucAlpha) override
    {
        m_uiForegroundColor = (static_cast<unsigned int>(ucAlpha) << 24) |
                              (static_cast<unsigned int>(ucRed) << 16) |
                              (static_cast<unsigned int>(ucGreen) << 8) | ucBlue;
        Record("Color", {static_cast<float>(ucRed), static_cast<float>(ucGreen), static_cast<float>(ucBlue),
                         static_cast<float>(ucAlpha)});
    }

    // Clip changes are recorded only when asked for, as "Clip(x1, y1, x2, y2)" with
    // " invalid" after an invalid rectangle.
    void SetCliprect(const CGUIRect& kRect) override
    {
        CGfxWrap::SetCliprect(kRect);
        if (m_bRecordClip)
        {
            Push(Call("Clip", {kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2}) +
                 (kRect.m_bValid ? "" : " invalid"));
        }
    }

    // Changes a loaded image's byte size behind the cache's back.
    void Resize(ImageResource_t eImage, unsigned int uiBytes)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kImages[eImage].m_uiBytes = uiBytes;
    }
    // The calls so far; the journal is emptied.
    std::vector<std::string> TakeJournal()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        std::vector<std::string> kCalls;
        kCalls.swap(m_kCalls);
        return kCalls;
    }
    // The calls so far whose name starts with the prefix; the whole journal is emptied.
    std::vector<std::string> TakeJournal(const std::string& kPrefix) { return Only(TakeJournal(), kPrefix); }
    // The calls of a journal whose name starts with the prefix.
    static std::vector<std::string> Only(const std::vector<std::string>& kCalls, const std::string& kPrefix)
    {
        std::vector<std::string> kResult;
        for (const std::string& rkCall : kCalls)
        {
            if (rkCall.compare(0, kPrefix.size(), kPrefix) == 0)
            {
                kResult.push_back(rkCall);
            }
        }
        return kResult;
    }
    // The IDs of the images loaded now.
    std::set<int> Loaded() const
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        std::set<int> kIDs;
        for (const auto& rkEntry : m_kImages)
        {
            kIDs.insert(rkEntry.first);
        }
        return kIDs;
    }

    // A glyph as it was handed over: position, size, type and coverage bytes.
    struct Glyph_t
    {
        float m_fX;
        float m_fY;
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        unsigned int m_uiImageType;
        unsigned int m_uiMemoryType;
        std::vector<unsigned char> m_kPixels;
    };

private:
    std::vector<std::string> m_kOwnCalls;

public:
    std::vector<Glyph_t> m_kGlyphs;
    std::vector<std::string>& m_kCalls;
    bool m_bRecordClip = false;
    bool m_bRecordRefresh = false;
    bool m_bRecordGrowth = false;
    bool m_bRefuseGrowth = false;
    bool m_bSizesFromNames = false;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;

    void Record(const char* pcName, std::initializer_list<float> kArgs) { Push(Call(pcName, kArgs)); }

    static std::string Call(const char* pcName, std::initializer_list<float> kArgs)
    {
        std::string kCall = pcName;
        const char* pcSeparator = "(";
        for (float fArg : kArgs)
        {
            kCall += pcSeparator;
            kCall += Number(fArg);
            pcSeparator = ", ";
        }
        return kCall + ")";
    }

    static std::string Number(float fValue)
    {
        std::string kNumber = std::to_string(fValue);
        kNumber.erase(kNumber.find_last_not_of('0') + 1);
        if (!kNumber.empty() && kNumber.back() == '.')
        {
            kNumber.pop_back();
        }
        return kNumber;
    }

    static std::string Utf8(const Zt_String& kText) { return Utf8Text(kText); }

private:
    struct Image_t
    {
        unsigned int m_uiWidth;
        unsigned int m_uiHeight;
        unsigned int m_uiBytes;
    };

    void Push(const std::string& kCall)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_kCalls.push_back(kCall);
    }

    mutable std::mutex m_kMutex;
    std::map<int, Image_t> m_kImages;
};

// A font wrapper that draws nothing and records its calls into a recording graphics
// wrapper's list, so text lands in order with the primitives. Every text measures
// m_fCharWidth per character by m_fHeight.
class RecordingFntWrap : public CFntWrap
{
public:
    explicit RecordingFntWrap(RecordingGfxWrap& rkGfx) : m_rkGfx(rkGfx) {}

    // The fonts -2 to uiCount - 3 are known, as after a fonts list that gives them.
    void SetFontCount(unsigned int uiCount) { m_uiNOFFonts = uiCount; }

    void Text(const float& fX, const float& fY, const Zt_String* pkText) override
    {
        m_rkGfx.m_kCalls.push_back("Text(" + Number(fX) + ", " + Number(fY) + ", " + Utf8(pkText) + ")");
    }
    void SetFont(const FontResource_t& eFont) override
    {
        CFntWrap::SetFont(eFont);
        m_rkGfx.m_kCalls.push_back("Font(" + std::to_string(static_cast<int>(eFont)) + ")");
    }
    void SetFontSpacing(const float& fSpacing) override
    {
        CFntWrap::SetFontSpacing(fSpacing);
        m_rkGfx.m_kCalls.push_back("Spacing(" + Number(fSpacing) + ")");
    }
    void RequiredSpace(const Zt_String* pkText, float& rfWidth, float& rfHeight) override
    {
        ++m_uiMeasurements;
        rfWidth = m_fCharWidth * static_cast<float>(pkText != nullptr ? pkText->GetLength() : 0);
        rfHeight = m_fHeight;
    }
    // Whole characters of m_fCharWidth: the head that fits, or with bFromEnd the
    // start of the tail that fits (0 when everything fits).
    void FittingNumChars(const Zt_String* pkText, float fWidth, unsigned int& ruiCount,
                         const bool& bFromEnd) override
    {
        ++m_uiMeasurements;
        const unsigned int uiLength = pkText != nullptr ? pkText->GetLength() : 0;
        const float fFit = m_fCharWidth > 0.0f ? fWidth / m_fCharWidth : static_cast<float>(uiLength);
        unsigned int uiFit = fFit <= 0.0f ? 0 : static_cast<unsigned int>(fFit);
        if (uiFit > uiLength)
        {
            uiFit = uiLength;
        }
        ruiCount = bFromEnd ? uiLength - uiFit : uiFit;
    }
    float GetTextXPosAdjustment(CGUIText::HorAligned_t eAligned) override
    {
        return eAligned == CGUIText::ALIGNED_RIGHT ? m_fRightAdjustment : 0.0f;
    }
    float GetTextYPosAdjustment(CGUIText::VerAligned_t eAligned) override
    {
        return eAligned == CGUIText::ALIGNED_BOTTOM ? m_fBottomAdjustment : 0.0f;
    }

    // Loads and unloads are recorded as "LoadFont(id)" and "UnloadFont(id)".
    void LoadFont(const FontResource_t& eFont) override
    {
        m_rkGfx.m_kCalls.push_back("LoadFont(" + std::to_string(static_cast<int>(eFont)) + ")");
    }
    void UnloadFont(const FontResource_t& eFont) override
    {
        m_rkGfx.m_kCalls.push_back("UnloadFont(" + std::to_string(static_cast<int>(eFont)) + ")");
    }
    int GetAscender() override { return m_iAscender; }
    int GetDescender() override { return m_iDescender; }
    int GetInternalLeading() override { return m_iInternalLeading; }
    // Every glyph is one character cell.
    void GetGlyphMetrics(char, GlyphMetrics_t& rkMetrics) override
    {
        rkMetrics.m_fWidth = m_fCharWidth;
        rkMetrics.m_fHeight = m_fHeight;
    }

    float m_fCharWidth = 8.0f;
    float m_fHeight = 12.0f;
    int m_iAscender = 0;
    int m_iDescender = 0;
    int m_iInternalLeading = 0;
    // Position corrections for right and bottom alignment; 0 for the others.
    float m_fRightAdjustment = 0.0f;
    float m_fBottomAdjustment = 0.0f;
    // RequiredSpace and FittingNumChars calls so far.
    unsigned int m_uiMeasurements = 0;

private:
    static std::string Number(float f) { return RecordingGfxWrap::Number(f); }
    static std::string Utf8(const Zt_String* pkText)
    {
        return pkText != nullptr ? RecordingGfxWrap::Utf8(*pkText) : std::string();
    }

    RecordingGfxWrap& m_rkGfx;
};

// A registered font wrapper of 10 px per character and per line over rkGfx, whose whole
// 800 x 600 screen is open for drawing at full alpha.
template <class Fnt_t = RecordingFntWrap> Fnt_t* StartTenPixelText(RecordingGfxWrap& rkGfx)
{
    Fnt_t* pkFnt = new Fnt_t(rkGfx);
    pkFnt->m_fCharWidth = 10.0f;
    pkFnt->m_fHeight = 10.0f;
    CGUIComponentManager::GetInstance().SetFntWrap(pkFnt);
    rkGfx.SetInvalidatedRect(0.0f, 0.0f, 800.0f, 600.0f);
    rkGfx.SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 600.0f));
    rkGfx.SetDrawingAlpha(255);
    return pkFnt;
}
