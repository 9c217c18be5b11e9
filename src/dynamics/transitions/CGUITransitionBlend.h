#pragma once

#include "dynamics/transitions/CGUITransitionBase.h"

// Fades, shrinks or grows the source and the destination, from snapshot planes or
// through the objects' own alpha.
class CGUITransitionBlend : public CGUITransitionBase
{
public:
    enum BlendMode_t : int
    {
        BLEND_CROSS_FADE = 0,
        BLEND_FADE_OUT_IN = 1,
        BLEND_SHRINK = 2,
        BLEND_GROW = 3,
        BLEND_CROSS_FADE_OBJECT_ALPHA = 4,
        BLEND_FADE_OUT_IN_OBJECT_ALPHA = 5
    };

    CGUITransitionBlend(const unsigned int& uiTime, const BlendMode_t& eMode,
                        const CGUIEasing::EasingType_t& eEasing, const bool& bDeleteSelf);
    ~CGUITransitionBlend() override;

    BlendMode_t GetMode() const { return m_eMode; }
    bool GetUseSnapshots() const { return m_bUseSnapshots; }

protected:
    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(float fProgress) override;

private:
    // Shrink and grow: the new page grows out of the centre, drawn whole.
    bool IsZoom() const { return m_eMode == BLEND_SHRINK || m_eMode == BLEND_GROW; }
    // Both pages at their sizes for the elapsed time.
    void Zoom(float fT);
    void SetAlphaOf(CGUIObject* pkObject, float fAlpha) const;
    // A fade of two snapshots, the new page drawn right over the old at its place, is drawn in one pass
    // while paired.
    void PairPlanes(bool bPaired) const;
    // Width and height eased from the recorded size, centred on the recorded rectangle.
    static void ResizeAboutCentre(CGUIObject* pkObject, const CGUIRect& kRecorded, float fWidth,
                                  float fHeight);

    BlendMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasing;
    bool m_bUseSnapshots;
    CGUIRect m_kSourceRect;
    CGUIRect m_kDestinationRect;
};
