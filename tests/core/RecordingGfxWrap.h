/*
 * Turns drawing calls into lines of text such as "Line(20, 20, 200, 20)" and collects them in
 * m_kCalls. The font wrapper appends to the same list of the graphics wrapper it was given, so a
 * test can check the order of text and primitives. The graphics wrapper also remembers which
 * images were loaded and with what size, and answers later queries from that. Nothing here empties
 * the list; that is left to its user.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "wrappers/CFntWrap.h"
#include "wrappers/CGfxWrap.h"
#include "zt/Zt_String.h"

// A graphics wrapper that draws nothing and records every back-end call as text, so
// tests can check what the framework asked of it.
class RecordingGfxWrap : public CGfxWrap
{
public:
    // The rectangle forms stay callable on the recording type.
    using CGfxWrap::Arc;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Polygon;
    using CGfxWrap::Rect;
    using CGfxWrap::Ring;

    // Virtual and physical size come from the same two fields, so they are equal, and both are 0
    // until a test sets them.
    unsigned int GetVirtualScreenWidth() override { return m_uiWidth; }
    unsigned int GetVirtualScreenHeight() override { return m_uiHeight; }
    unsigned int GetPhysicalScreenWidth() override { return m_uiWidth; }
    unsigned int GetPhysicalScreenHeight() override { return m_uiHeight; }
    // An image exists once one of the LoadImgImpl() forms has run for it; nothing here takes it
    // out again.
    bool ImageExists(ImageResource_t eImage) const override { return m_kLoaded.count(eImage) != 0; }

    void Line(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        Record("Line", {fX1, fY1, fX2, fY2});
    }
    void Rect(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        Record("Rect", {fX1, fY1, fX2, fY2});
    }
    void FilledRect(const float& fX1, const float& fY1, const float& fX2, const float& fY2) override
    {
        Record("FilledRect", {fX1, fY1, fX2, fY2});
    }
    void Ellipse(const float& fX1, const float& fY1, const float& fX2, const float& fY2,
                 const bool& bFilled) override
    {
        Record(bFilled ? "FilledEllipse" : "Ellipse", {fX1, fY1, fX2, fY2});
    }
    void Arc(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fStart,
             const float& fEnd, const float& fRotation, const bool& bFilled) override
    {
        Record(bFilled ? "FilledArc" : "Arc", {fX1, fY1, fX2, fY2, fStart, fEnd, fRotation});
    }
    void Ring(const float& fX1, const float& fY1, const float& fX2, const float& fY2, const float& fWidth,
              const float& fStart, const float& fEnd, const float& fRotation, const bool& bFilled) override
    {
        Record(bFilled ? "FilledRing" : "Ring", {fX1, fY1, fX2, fY2, fWidth, fStart, fEnd, fRotation});
    }
    // "Polygon(count: x, y, ...)" with the float count first.
    void Polygon(float* pfCoordinates, const unsigned int& uiFloatCount, const bool& bFilled) override
    {
        // For a triangle's six floats Record() leaves "Polygon(6)". The closing bracket is taken
        // off, the coordinates are added and the bracket is put back. With a count of 0 the text
        // stays "Polygon(0)" and pfCoordinates is not read.
        Record(bFilled ? "FilledPolygon" : "Polygon", {static_cast<float>(uiFloatCount)});
        std::string& rkCall = m_kCalls.back();
        rkCall.pop_back();
        for (unsigned int i = 0; i < uiFloatCount; ++i)
        {
            rkCall += (i == 0 ? ": " : ", ") + Number(pfCoordinates[i]);
        }
        rkCall += ")";
    }
    // Recorded as "Refresh(kind)" only when asked for.
    void Refresh(RefreshCall_t eKind) override
    {
        if (m_bRecordRefresh)
        {
            Record("Refresh", {static_cast<float>(eKind)});
        }
    }

    bool SetNOFImagesImpl(unsigned int uiCount) override
    {
        // The count only grows: an equal or smaller one is refused with false and leaves the old
        // count in place.
        if (uiCount <= m_uiNOFImages)
        {
            return false;
        }
        m_uiNOFImages = uiCount;
        return true;
    }
    void LoadImgImpl(const Zt_String&, const ImageResource_t& eImage) override
    {
        // This form is given no size, so width and height read 0 for the image unless it was also
        // loaded from data.
        Record("LoadImg", {static_cast<float>(eImage)});
        m_kLoaded.insert(eImage);
    }
    void LoadImgImpl(void*, const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int&,
                     const ImageResource_t& eImage) override
    {
        // Loading the same image again replaces its size. The pixel data is not read.
        Record("LoadImgData",
               {static_cast<float>(eImage), static_cast<float>(uiWidth), static_cast<float>(uiHeight)});
        m_kLoaded.insert(eImage);
        m_kSizes[eImage] = std::make_pair(uiWidth, uiHeight);
    }
    unsigned int GetImageSize(const ImageResource_t&) const override { return 0; }
    unsigned int GetImgWidthImpl(const ImageResource_t& eImage) const override
    {
        // find() is used because operator[] would add an entry, which a const method cannot do. An
        // image without a known size measures 0.
        auto kIt = m_kSizes.find(eImage);
        return kIt != m_kSizes.end() ? kIt->second.first : 0;
    }
    unsigned int GetImgHeightImpl(const ImageResource_t& eImage) const override
    {
        auto kIt = m_kSizes.find(eImage);
        return kIt != m_kSizes.end() ? kIt->second.second : 0;
    }
    void BlitImgExtImpl(const ImageResource_t& eImage, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                        const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& fDestX,
                        const float& fDestY, const float& fDestWidth, const float& fDestHeight,
                        const unsigned char& ucAlpha, const float&, const float&, const float&) override
    {
        // The numbers are the image, the source rectangle, the destination rectangle and alpha.
        // The three unnamed floats are left out, so a test cannot check them here.
        Record("Blit", {static_cast<float>(eImage), static_cast<float>(uiSrcX), static_cast<float>(uiSrcY),
                        static_cast<float>(uiSrcWidth), static_cast<float>(uiSrcHeight), fDestX, fDestY,
                        fDestWidth, fDestHeight, static_cast<float>(ucAlpha)});
    }
    void BlitImgExtImpl(const CGUIImageData&, const float& fX, const float& fY) override
    {
        Record("Glyph", {fX, fY});
    }
    void SetForegroundColorImpl(const unsigned char& ucRed, const unsigned char& ucGreen,
                                const unsigned char& ucBlue, const unsigned char& ucAlpha) override
    {
        // Packed as alpha, red, green and blue from the top byte down: red 16, green 32, blue 48
        // and alpha 255 give 0xFF102030. The casts come before the shifts because an unsigned char
        // would be promoted to int, where 255 << 24 does not fit.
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
        // The base class is called whatever m_bRecordClip says, so the clip rectangle is passed on
        // even when no text is recorded.
        CGfxWrap::SetCliprect(kRect);
        if (m_bRecordClip)
        {
            Record("Clip", {kRect.m_fX1, kRect.m_fY1, kRect.m_fX2, kRect.m_fY2});
            if (!kRect.m_bValid)
            {
                m_kCalls.back() += " invalid";
            }
        }
    }

    std::vector<std::string> m_kCalls;
    bool m_bRecordClip = false;
    bool m_bRecordRefresh = false;
    unsigned int m_uiWidth = 0;
    unsigned int m_uiHeight = 0;

    // Joins name and numbers as "Name(1, 2.5)". The opening bracket is the first separator, so
    // kArgs must hold at least one number. Image ids arrive as floats, which hold whole numbers
    // exactly up to 16777216.
    void Record(const char* pcName, std::initializer_list<float> kArgs)
    {
        std::string kCall = pcName;
        const char* pcSeparator = "(";
        for (float fArg : kArgs)
        {
            kCall += pcSeparator;
            kCall += Number(fArg);
            pcSeparator = ", ";
        }
        kCall += ")";
        m_kCalls.push_back(kCall);
    }

    static std::string Number(float fValue)
    {
        // std::to_string writes six decimals: 16 becomes "16.000000", is cut to "16." and then
        // loses the point. The zeros of 100 are kept because the search stops at the point, and 0
        // ends as "0". Differences below the sixth decimal are lost.
        std::string kNumber = std::to_string(fValue);
        kNumber.erase(kNumber.find_last_not_of('0') + 1);
        if (!kNumber.empty() && kNumber.back() == '.')
        {
            kNumber.pop_back();
        }
        return kNumber;
    }

private:
    std::set<int> m_kLoaded;
    std::map<int, std::pair<unsigned int, unsigned int>> m_kSizes;
};

// A font wrapper that draws nothing and records its calls into a recording graphics
// wrapper's list, so text lands in order with the primitives. Every text measures
// m_fCharWidth per character by m_fHeight.
class RecordingFntWrap : public CFntWrap
{
public:
    // Only a reference is kept, so the graphics wrapper must outlive this object.
    explicit RecordingFntWrap(RecordingGfxWrap& rkGfx) : m_rkGfx(rkGfx) {}

    void Text(const float& fX, const float& fY, const Zt_String* pkText) override
    {
        // A null text is recorded as an empty one. The text is added without quotes, so a comma
        // inside it looks like a separator.
        m_rkGfx.m_kCalls.push_back("Text(" + Number(fX) + ", " + Number(fY) + ", " + Utf8(pkText) + ")");
    }
    void SetFont(const FontResource_t& eFont) override
    {
        // The base class is called as well as the list, and SetFontSpacing() does the same.
        // LoadFont() and UnloadFont() just record.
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
        // With the default cell of 8 x 12, five characters measure 40 x 12. A null text has no
        // width but still the full height.
        rfWidth = m_fCharWidth * static_cast<float>(pkText != nullptr ? pkText->GetLength() : 0);
        rfHeight = m_fHeight;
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

private:
    // Trims like RecordingGfxWrap::Number(), so text positions and primitive coordinates have the
    // same form in the list.
    static std::string Number(float f)
    {
        std::string k = std::to_string(f);
        k.erase(k.find_last_not_of('0') + 1);
        if (!k.empty() && k.back() == '.')
        {
            k.pop_back();
        }
        return k;
    }
    static std::string Utf8(const Zt_String* pkText)
    {
        if (pkText == nullptr)
        {
            return std::string();
        }
        // The buffer from ToUTF8_Alloc() belongs to this method, so it is copied into the string
        // before delete[] frees it. A null buffer gives an empty string, and delete[] accepts
        // null.
        unsigned char* pucText = pkText->ToUTF8_Alloc();
        std::string kText = pucText != nullptr ? reinterpret_cast<char*>(pucText) : "";
        delete[] pucText;
        return kText;
    }

    RecordingGfxWrap& m_rkGfx;
};
