/*
 * Declares the bar control together with the two settings that shape it, its type and its loop
 * mode. The type decides whether the timer drives the value, while the loop mode affects both
 * stepping and drawing, so the two have to be chosen together. The bar area is a rectangle of its
 * own inside the control and can be smaller than it, which leaves room for a frame in the
 * background image.
 */
#pragma once

#include "controls/values/CGUIAbstractBar.h"
#include "core/CGUIColorPropertyObserver.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUINinePatch.h"

// Shows the range's value as a fill of its bar area (an image revealed, stretched
// or tiled, or a colour), or as an activity bar whose pattern the timer scrolls.
class CGUIProgressBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    // These numbers are written to the stream, as are those of LoopMode_t, so renumbering them
    // would change the meaning of saved bars.
    enum ProgressBarType_t : int
    {
        PROGRESSBAR_NORMAL = 0,
        PROGRESSBAR_ACTIVITY = 1
    };

    // How an activity bar wraps at the ends and how a fill places its image.
    enum LoopMode_t : int
    {
        // An activity bar treats both ends as one position and skips one of them; its pattern
        // scrolls.
        LOOP_WRAP_EXACT = 0,
        // An activity bar turns round when it lands on an end.
        LOOP_PING_PONG = 1,
        // The default. The value wraps only after it has passed an end, and the image is uncovered
        // or stretched by the fill.
        LOOP_WRAP_PAST = 2,
        // Steps like LOOP_WRAP_PAST, but the fill repeats the image at its own size along the bar.
        LOOP_TILED = 3
    };

    static constexpr int CONTROL_CLASS_ID = -1;
    static constexpr unsigned int CLASS_VERSION = 7;
    // ReadFromStream still has branches for this version; they can go only if this number is
    // raised.
    static constexpr unsigned int OLDEST_CLASS_VERSION = 5;
    static constexpr unsigned int DEFAULT_COLOR = 0xFF1177FFu;

    CGUIProgressBar();
    CGUIProgressBar(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const ImageResource_t& eBackground,
                    const ImageResource_t& eForeground, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eBackground,
                    const ImageResource_t& eForeground, const ObjectHandle_t& eID);
    CGUIProgressBar(const CGUIProgressBar& kSource);
    CGUIProgressBar& operator=(const CGUIProgressBar& kSource);
    ~CGUIProgressBar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool Decrease() override;
    bool Increase() override;
    // Resizing the control resizes the bar area with it, by the same number of pixels and not in
    // proportion.
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    void DoAnimate(const float& fFactor) override;
    virtual void DrawTypeNormalBar();
    virtual void DrawTypeActivityBar();

    // Takes the foreground first, unlike the constructors, which take the background first.
    void Init(const ImageResource_t& eForeground, const ImageResource_t& eBackground);
    void DeInit();
    void SetImages(ImageResource_t eForeground, ImageResource_t eBackground);
    ImageResource_t GetForegroundImage() const { return m_eForegroundImage; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    void SetTypeOfProgressBar(ProgressBarType_t eType);
    ProgressBarType_t GetTypeOfProgressBar() const { return m_eProgressBarType; }
    // Stored without a check. IncrementValue treats a number outside LoopMode_t like
    // LOOP_WRAP_PAST.
    void SetLoopMode(int iLoopMode) { m_iLoopMode = iLoopMode; }
    int GetLoopMode() const { return m_iLoopMode; }
    // Does not touch the bar area, so a size set earlier by SetFullRangeSize stays on the axis it
    // was set for.
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation) { m_eOrientation = eOrientation; }
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    bool IsForward() const { return m_bForward; }
    void SetFullRangeSize(const float& fSize);
    void SetBarXPos(const float& fX);
    void SetBarYPos(const float& fY);
    void SetBarWidth(const float& fWidth);
    void SetBarHeight(const float& fHeight);
    float GetBarXPos() const { return m_fBarX; }
    float GetBarWidth() const { return m_fBarWidth; }
    float GetBarHeight() const { return m_fBarHeight; }
    void SetNinePatch(const CGUINinePatch& kBorders) { m_kNinePatch = kBorders; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    bool IncrementValue(bool bUp);
    void SetForegroundColor(const unsigned int& uiColor);
    void SetForegroundColor(const GlobalProperty_t& eProperty);
    unsigned int GetForegroundColor() const;
    void CopyAttributes(const CGUIProgressBar& kSource);

private:
    // The bar area on the screen.
    CGUIRect BarArea() const;
    // The filled part of the bar area on the screen.
    CGUIRect FillRect() const;

    // Ids of images this bar holds; 0 means none. Change them through SetImages so that requests
    // and releases stay balanced.
    ImageResource_t m_eBackgroundImage{};
    ImageResource_t m_eForegroundImage{};
    CGUICommonEnums::Orientation_t m_eOrientation{};
    // Offset of the bar area from the control's top left corner, not a screen position.
    float m_fBarX{};
    float m_fBarY{};
    float m_fBarWidth{};
    float m_fBarHeight{};
    ProgressBarType_t m_eProgressBarType{};
    int m_iLoopMode{};
    // The direction Increase takes. Ping-pong stepping flips it, and setting the activity type
    // makes it true again.
    bool m_bForward{};
    CGUINinePatch m_kNinePatch{};
};
