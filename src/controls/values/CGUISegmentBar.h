/*
 * Declares a bar whose settings and computed layout are kept apart. The setters store what was
 * asked for, and UpdateValues turns it into the drawn size, step and count that painting and
 * pointer input use. The images are held as resources, from SetImages or ReadFromStream until
 * DeInit, and copying is disabled so that two bars cannot release the same hold.
 */
#pragma once

#include "controls/values/CGUIAbstractBar.h"
#include "resources/CGUICommonEnums.h"
#include "resources/CGUINinePatch.h"

// A row or column of equal segments: those before the value in the active image,
// the rest in the inactive one. A press or drag sets the segment under the pointer.
class CGUISegmentBar : public CGUIAbstractBar
{
public:
    static constexpr int CONTROL_CLASS_ID = -57;
    static constexpr unsigned int CLASS_VERSION = 1;
    static constexpr unsigned int OLDEST_CLASS_VERSION = 1;

    CGUISegmentBar();
    CGUISegmentBar(CGUICompositeObject* pkParent, const float& fX, const float& fY, const float& fWidth,
                   const float& fHeight, const ObjectHandle_t& eID);
    ~CGUISegmentBar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& fX, const float& fY) override;
    bool DoButtonDown(const float& fX, const float& fY) override;
    bool DoDrag(const float& fDeltaX, const float& fDeltaY, const float& fX, const float& fY) override;
    void SetWidth(const float& fWidth) override;
    void SetHeight(const float& fHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    bool OnValueChange() override;

    void Init();
    void DeInit();
    void SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive);
    void GetImages(ImageResource_t& reInactive, ImageResource_t& reActive) const;
    CGUINinePatch GetNinePatch() const { return m_kNinePatch; }
    // Stored only: the layout does not depend on the borders, and no redraw is requested here.
    void SetNinePatch(const CGUINinePatch& kBorders) { m_kNinePatch = kBorders; }
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    void SetAutoStretch(const bool& bAutoStretch);
    bool GetAutoStretch() const { return m_bAutoStretch; }
    void SetMargin(const float& fX, const float& fY);
    void GetMargin(float& rfX, float& rfY) const;
    void SetSegmentSize(const float& fWidth, const float& fHeight);
    void GetSegmentSize(float& rfWidth, float& rfHeight) const;
    void SetGap(const float& fGap);
    float GetGap() const { return m_fGap; }
    // Recomputes the layout and invalidates the control; needed after any change to its inputs.
    void UpdateValues();
    // Takes absolute coordinates, the same kind that the pointer handlers receive.
    void CalculateValue(const float& fX, const float& fY);

    // The computed layout.
    float GetDrawnSegmentWidth() const { return m_fSegWidth; }
    float GetDrawnSegmentHeight() const { return m_fSegHeight; }
    float GetStepX() const { return m_fStepX; }
    float GetStepY() const { return m_fStepY; }
    unsigned int GetSegmentCount() const { return m_uiSegmentCount; }

private:
    CGUISegmentBar(const CGUISegmentBar&) = delete;
    CGUISegmentBar& operator=(const CGUISegmentBar&) = delete;

    // The corner is that of segment 0, margins included; the index is multiplied by the step to
    // place the others.
    void DrawSegment(long long llIndex, float fCornerX, float fCornerY);

    CGUICommonEnums::Orientation_t m_eOrientation{};
    ImageResource_t m_eInactiveImage{};
    ImageResource_t m_eActiveImage{};
    CGUINinePatch m_kNinePatch{};
    bool m_bAutoStretch{};
    float m_fMarginX{};
    float m_fMarginY{};
    // The requested size, used for drawing only while auto stretch is off.
    float m_fSegmentWidth{};
    float m_fSegmentHeight{};
    float m_fGap{};
    // The size really drawn: the requested one, or the share computed by stretching.
    float m_fSegWidth{};
    float m_fSegHeight{};
    // The distance from one segment's start to the next. Only the component along the orientation
    // is used, the other being 0.
    float m_fStepX{};
    float m_fStepY{};
    // Maximum minus minimum of the range as of the last UpdateValues; 0 draws nothing.
    unsigned int m_uiSegmentCount{};
};
