#pragma once

#include "controls/values/CGUIAbstractBar.h"
#include "resources/CGUICommonEnums.h"

// Selects a sub-range with two handles on one track: the lower handle gives the
// bar's value, the upper one a second value. Handles move in pixels and the values
// follow from their positions; the lower position is always the first value.
class CGUIRangeSlider : public CGUIAbstractBar
{
public:
    // What the last press hit.
    enum ActivePart_t : int
    {
        PART_NONE = 0,
        PART_FIRST_HANDLE = 1,
        PART_SECOND_HANDLE = 2,
        PART_RANGE_BAR = 3
    };

    static constexpr int CONTROL_CLASS_ID = -60;
    static constexpr unsigned int CLASS_VERSION = 2;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUIRangeSlider();
    CGUIRangeSlider(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                    const float& fHeight, const ObjectHandle_t& eID);
    ~CGUIRangeSlider() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDX, const float& fDY, const float& fX, const float& fY) override;
    bool DoDragEnd(const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIAbstractBar::SetValue;
    // Sets the second value without announcing it.
    virtual bool SetValue2(const CGUIValue& kValue);

    void Init();
    void DeInit();
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle,
                   const ImageResource_t& eRange);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reHandle, ImageResource_t& reRange) const;
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    float GetBackgroundMargin() const { return m_fBackgroundMargin; }
    void SetBackgroundMargin(const float& fMargin) { m_fBackgroundMargin = fMargin; }
    const CGUIRange& GetRange2() const { return m_kRange2; }

    void CalculateImageSizes();
    void CalculateHandle();
    void CalculateValues();
    void MoveHandle(const float& fDX, const float& fDY, const float& fX, const float& fY);

    int GetActivePart() const { return m_iActivePart; }
    const CGUIRect& GetFirstHandle() const { return m_kFirstHandle; }
    const CGUIRect& GetSecondHandle() const { return m_kSecondHandle; }

private:
    CGUIRangeSlider(const CGUIRangeSlider&) = delete;
    CGUIRangeSlider& operator=(const CGUIRangeSlider&) = delete;

    // The handle's offset along the track for a value; 0 when the track gives none.
    float PositionOf(int iValue, float fTravel) const;
    // The value at a handle offset; the minimum when the track gives none.
    int ValueAt(float fPosition, float fTravel) const;
    static bool Contains(const CGUIRect& kRect, float fX, float fY);
    static void SetLeft(CGUIRect& rkRect, float fLeft) { rkRect.MoveTo(fLeft, rkRect.m_fY1); }
    static void SetTop(CGUIRect& rkRect, float fTop) { rkRect.MoveTo(rkRect.m_fX1, fTop); }

    CGUICommonEnums::Orientation_t m_eOrientation{};
    ImageResource_t m_eBackgroundImage{};
    ImageResource_t m_eRangeImage{};
    ImageResource_t m_eHandleImage{};
    float m_fBackgroundMargin{};
    int m_iActivePart{};
    CGUIRect m_kFirstHandle{};
    CGUIRect m_kSecondHandle{};
    float m_fHandleWidth{};
    float m_fHandleHeight{};
    float m_fRangeImageWidth{};
    float m_fRangeImageHeight{};
    float m_fBackgroundWidth{};
    float m_fBackgroundHeight{};
    float m_fBackgroundXOffset{};
    float m_fBackgroundYOffset{};
    CGUIRect m_kRangeRect{};
    CGUIRange m_kRange2{};
    bool m_bCalculating{};
};
